#pragma once
// The one question before work the clerk typed and did not store yet goes, with the window or with
// the next record (the sick notes ticked and not noted, a pay type edited and not saved).
#include <QString>

class QWidget;

namespace Feldwert {
// The question before work the clerk typed and did not store yet goes (with the window, or with
// the next record): true on "Ja", the work may go; else `zeigen` comes to the front as Zeigen
// brings it and the work stays. A `zeigen` that does not take its text is named in front of the
// question, its text being part of what would go.
bool VerwerfenFragen(const QString& frage, QWidget* zeigen, const QString& titel = QString());
} // namespace Feldwert
