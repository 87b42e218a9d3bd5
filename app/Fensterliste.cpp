// The list of the program's windows. Here the layers meet: a window's factory gives it what it
// needs from the layers above the one it lives in, so that the window itself includes none of them.
//
// A new window adds one line (the system's window name, the factory, the pre-check where the
// window has one), e.g.
//   Fensterverwaltung::Registrieren(QStringLiteral("frmStammdaten"), [] { return new frmStammdaten; },
//                                   [](QWidget* w, QString& t) { return static_cast<frmStammdaten*>(w)->VorFormLoad(t); });
#include "app/Fensterliste.h"

#include "app/Formulare/Fensterverwaltung.h"
#include "app/Formulare/frmStaatentabelle.h"
#include "payroll/basKrankenkassen.h"

void FensterRegistrieren()
{
    using Fensterverwaltung::Registrieren;

    // The country picker of the nationality field: its opener loads it (Fensterverwaltung::Laden),
    // connects StaatAusgewaehlt, shows it modally and unloads it again. The names are those of the
    // statutory country table.
    Registrieren(QStringLiteral("frmStaatentabelle"), [] {
        return new frmStaatentabelle([](int nummer, int laenge) {
            return basKrankenkassen::StaatBezeichnung(nummer, laenge, false);
        });
    });
}
