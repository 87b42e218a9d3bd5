#pragma once
// The one question before work the clerk typed and did not store yet goes, with the window or with
// the next record (the sick notes ticked and not noted, a pay type edited and not saved), and the
// one question whether it is saved first.
#include <QString>

class QWidget;

namespace Feldwert {
// The question before work the clerk typed and did not store yet goes (with the window, or with
// the next record): true on "Ja", the work may go; else `zeigen` comes to the front as Zeigen
// brings it and the work stays. A `zeigen` that does not take its text is named in front of the
// question, its text being part of what would go.
bool VerwerfenFragen(const QString& frage, QWidget* zeigen, const QString& titel = QString());
// The question whether the work is saved before it goes ("Ja" saves, "Nein" drops it, "Abbrechen"
// stays): vb::vbYes, vbNo or vbCancel. A `verweigert` field that does not take its text is named in
// front of the question as VerwerfenFragen names it (the window's first such field, as its save
// would name it). "Ja" cannot save while it refuses: the answer is then vbCancel, without the
// save's second box for the same field; on vbCancel it comes to the front as Zeigen brings it.
int SpeichernFragen(const QString& frage, QWidget* verweigert, const QString& titel = QString());
} // namespace Feldwert
