#pragma once
// The fixture of the folder and user tests: a working directory with a fresh general database and
// folder 1, the memory copies of `OrdnerBenutzer` loaded as the start routine loads them.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "admin/Anmeldung.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basSchutzwort.h"

#include <QVariant>

namespace admintest {

class AdminTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gOrdner = 1;
        gBenutzer = 1;
        speicherLaden();
    }

    // The memory copies from the table, as the start routine fills them.
    static void speicherLaden()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        Abfrage a(db, QStringLiteral("SELECT \"ID\", \"Bezeichnung\", \"Benutzer\", \"Zuname\", \"Schutzwort\", "
                                     "\"Einstellungen\", \"Allgemeines\" FROM \"OrdnerBenutzer\""));
        a.ausfuehren();
        while (a.naechste()) {
            const size_t n = size_t(a.wert(0).toInt());
            gOrdnerBezeichnung[n] = a.wert(1).toString();
            gOrdnerZugriff[n] = a.wert(2).toString();
            if (n <= 100) {
                gBenutzerName[n] = a.wert(3).toString();
                gBenutzerSchutzwort[n] = a.wert(4).toString();
                gBenutzerEinstellungen[n] = a.wert(5).toString();
            }
            if (n == 1)
                gOhneSchutzwort = int16_t(a.wert(6).toInt());
        }
    }

    // One column of a row of `OrdnerBenutzer`.
    static QVariant spalte(int id, const char* name)
    {
        Datenbank db(gVerbindungAllgemeinDB);
        return db.wert(QStringLiteral("SELECT \"%1\" FROM \"OrdnerBenutzer\" WHERE \"ID\" = ?").arg(QString::fromUtf8(name)), {id});
    }

    // The administrator's proof, as the login gives it for the master word.
    static Administratorfreigabe freigabe() { return *Anmeldepruefung::Pruefen(1, QStringLiteral("TEV72")).freigabe; }
};

} // namespace admintest
