#pragma once
// The PDF device's file name for a print job's title (without ".pdf"). Letters of every script and
// blanks stay; what a Linux, FAT or Windows file system refuses or hides goes: "/", "\", ":", "*",
// "?", '"', "<", ">" and "|" become "-", control characters (NUL included) a blank, leading dots
// and blanks and trailing ones are dropped, and the name is cut to whole characters of at most 200
// bytes, leaving room for " (12).pdf". Nothing left: "Orv".
#include <QString>

namespace druck {
QString PdfDateiname(const QString& titel);
}
