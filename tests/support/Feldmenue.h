#pragma once
// The clerk's context menu of an input field, used as he uses it: a right click on the field opens
// it, a click chooses an entry. And a text dropped on the field, as from another program.
#include <QString>

class QMenu;
class QWidget;

namespace orvtest {

// The menu a right click on the field opens (an input field or its inner box); nullptr when none.
QMenu* FeldmenueOeffnen(QWidget* feld);
// Opens the field's menu and clicks the entry whose caption, without its access key, is `eintrag`
// ("Einfügen", "Ausschneiden", "Löschen", "Rückgängig"). False, with the menu closed, when the
// menu has no such entry or it is greyed.
bool FeldmenueWaehlen(QWidget* feld, const QString& eintrag);
// The captions of the menu's entries that can be chosen now (access keys removed).
QStringList FeldmenueEintraege(QWidget* feld);
// `text` dragged onto the middle of the field and dropped there.
void TextFallenLassen(QWidget* feld, const QString& text);

} // namespace orvtest
