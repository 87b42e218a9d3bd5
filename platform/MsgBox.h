#pragma once
// The one way the program shows a message box. The button, icon and answer codes are those of the
// BASIC runtime, so a call reads like the system's own description ("Yes/No with the question icon").
// Tests install a responder that records each message and answers from a script.
#include <QString>
#include <functional>

namespace vb {

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct MsgBoxAufruf {
    QString text;
    int stil = vbOKOnly;   // buttons + icon + default button
    QString titel;         // as the caller gave it ("" = the program's name)
    int buttons() const { return stil & 0x0F; }
    int icon() const { return stil & 0x70; }
    int standardButton() const { return (stil & 0x300) >> 8; }
};

using MsgBoxResponder = std::function<int(const MsgBoxAufruf&)>;

// Shows the message and returns the answer (vbOK, vbYes, ...).
int MsgBox(const QString& text, int stil = vbOKOnly, const QString& titel = QString());

// Replaces the real box (tests); an empty function restores it. Returns the previous one.
MsgBoxResponder MsgBoxResponderSetzen(MsgBoxResponder responder);

// The answer the default button gives, as a box closed with Enter would.
int MsgBoxStandardantwort(int stil);

} // namespace vb
