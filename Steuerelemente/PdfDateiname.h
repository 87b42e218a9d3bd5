#pragma once
// The PDF device's file name for a print job's title (without ".pdf"). Letters of every script,
// blanks, ":" and the like stay; only what a Linux file system refuses or hides goes: "/" becomes
// "-", control characters (NUL included) a blank, leading dots and blanks are dropped, and the name
// is cut to whole characters of at most 200 bytes, leaving room for " (12).pdf". Nothing left: "Orv".
#include <QString>

namespace druck {
QString PdfDateiname(const QString& titel);
}
