#pragma once
// Rich text as the program stores and exchanges it: the RTF subset that its stored texts are written in
// (font and colour tables, bold, italic, underline, colour, size, paragraphs, alignment, "\'xx" and
// "\u" escapes), read into and written from a QTextDocument. Every rich-text pane, stored note,
// letter and help text goes through these functions, so a text written here reads back the same.
#include <QString>

class QTextBlockFormat;
class QTextCursor;
class QTextDocument;

namespace rtf {

// True when the text is RTF (starts with "{\rtf", blanks before it allowed).
bool IstRtf(const QString& text);

// Replaces the content of the document by the RTF text. Control words outside the subset are
// skipped, unknown destinations ("{\*\...}", pictures, style sheets, info) ignored with their
// content. A text that is not RTF is taken as plain text. False (and the reason in fehler) when the
// braces do not balance; what was read up to that point stays in the document.
bool RtfLesen(const QString& rtf, QTextDocument& dokument, QString* fehler = nullptr);

// The document as RTF: a font table of the fonts used, a colour table of the colours used (entry 0
// the automatic colour), one "\pard" paragraph per block with its alignment, and per fragment its
// font, size (half points), bold, italic, underline and colour. Characters of Windows-1252 beyond
// ASCII are written as "\'xx", all others as "\uN?".
QString RtfSchreiben(const QTextDocument& dokument);

// Shortcuts: the plain text of an RTF text (paragraphs separated by "\n"), and an RTF text of a
// plain text in one font ("Arial" 10 pt when none is given).
QString TextAusRtf(const QString& rtf);
// Inserts an RTF text (or plain text) at the cursor, replacing its selection, with its formats;
// false when the braces do not balance (what was read is inserted all the same).
bool RtfEinfuegen(const QString& rtf, QTextCursor& cursor);

// A paragraph's one tab stop ("\txN", N in twips): a stored letter sets at most one per paragraph.
// In the document the position is in Qt's pixels of 1/96 inch (twips / 15), which the layout scales
// to the device it lays out for (screen or print); 0 removes the stop.
void TabulatorSetzen(QTextBlockFormat& absatz, int twips);
int TabulatorTwips(const QTextBlockFormat& absatz);  // 0 when the paragraph has none

QString RtfAusText(const QString& text, const QString& schrift = QStringLiteral("Arial"), double punkte = 10);

} // namespace rtf
