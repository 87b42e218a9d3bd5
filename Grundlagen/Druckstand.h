#pragma once
// What a control print showed, part by part under the names the window shows them by, so that a
// file made after the print can be held to it: the payment-order file to its transfer list, the
// insurers' exchange file to its receipt. A part changed since the print takes back the print's
// release; the action that makes the file names what changed and asks for the print again.
#include <QString>
#include <QStringList>

#include <vector>

namespace Druckstand {

struct Teil {
    QString name;        // as the window shows it: "Erstellzeit", "Abbuchungsdatum"
    QString text;        // what the print showed of it
    bool zeigen = true;  // named with its texts; false for a part too long to quote (the payees)
};
using Stand = std::vector<Teil>;

// The parts of `jetzt` whose text is not the one `gedruckt` showed, one line each:
// 'Erstellzeit: "08:30" im Ausdruck, jetzt "09:15"', or the name alone for a part not quoted. A
// part missing on either side counts as changed. Empty: the print shows what would be made now.
QStringList Abweichungen(const Stand& gedruckt, const Stand& jetzt);

} // namespace Druckstand
