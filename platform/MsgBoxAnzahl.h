#pragma once
// How many messages vb::MsgBox has shown so far in this process: a caller that hands control to
// other code (an input field's host check) sees by the difference whether that code has told the
// user anything. Kept apart from MsgBox.h, which nearly every file includes.
namespace vb {

unsigned long MsgBoxAnzahl();

} // namespace vb
