#pragma once
// How the users reach the support team: telephone, fax, office hours and e-mail address, kept
// by the installation in the settings (section "Support", values "Telefon", "Fax", "Buerozeiten",
// "EMail"). A value that is not set stays empty.
#include <QString>

namespace Supportkontakt {

struct Kontakt {
    QString telefon, fax, buerozeiten, email;
};

Kontakt Lesen();

} // namespace Supportkontakt
