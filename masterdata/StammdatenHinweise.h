#pragma once
// The short hints of the employee window, by hint number: what the help pane shows when a field
// gets the focus. Number 0 is the empty hint; a number without a text shows nothing either.
#include <QString>

namespace StammdatenHinweise {

QString Hinweis(int nummer);

} // namespace StammdatenHinweise
