/*
 * Gives the tests a known pay-type catalogue and a small database to write to and read from. The
 * fixture saves the global pay-type names and groups, clears them for the test and puts them back
 * afterwards. Tests that need rows call ordnerAnlegen first, then zeileAnlegen for each row and
 * lesen to get them back through the real list query; tests that only print can do without the
 * folder. Writing and reading each open their own connection to the folder's database.
 */
#pragma once
// What the gross and net list tests share: a folder of 2010 (accounting month 5, whole
// enterprise), a pay-type catalogue of the test's choosing, rows of `Lohnkonten` written with the
// columns a test names, and the plain name of an employee cell.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/basLohnarten.h"
#include "monthend/BruttoNettolisten.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace orvtest {

inline QString BNName(int dn) { return QStringLiteral("%1 DN").arg(dn, 4, 10, QLatin1Char('0')); }

using Spaltenwerte = std::vector<std::pair<QString, QVariant>>;

class BruttoNettoTest : public OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        m_bezeichnung = gLohnartBezeichnung;
        m_gruppe = gLohnartGruppe;
        gLohnartBezeichnung.fill(QString());
        gLohnartGruppe.fill(0);
    }
    void TearDown() override
    {
        gLohnartBezeichnung = m_bezeichnung;
        gLohnartGruppe = m_gruppe;
        OrvTest::TearDown();
    }
    // Not part of SetUp, so a derived fixture that needs the database calls it itself. Firm 0
    // means no limit to one firm.
    void ordnerAnlegen()
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 5;
        gBetrieb = 0;
    }
    // One row of May 2010, firm 1, worker, employment 1, unless the columns say otherwise.
    static void zeileAnlegen(const Spaltenwerte& werte)
    {
        Spaltenwerte alle = {{QStringLiteral("Jahr"), 2010},
                             {QStringLiteral("Monat"), 5},
                             {QStringLiteral("Betrieb"), 1},
                             {QStringLiteral("DNGruppe"), 1},
                             {QString::fromUtf8("Beschäftigungsart"), 1},
                             {QString::fromUtf8("BeschäftigungNummer"), 1}};
        // A named column replaces its default, for instance month 4 instead of 5, because an
        // INSERT may not name a column twice. Other columns are appended.
        for (const auto& [spalte, wert] : werte) {
            bool ersetzt = false;
            for (auto& a : alle)
                if (a.first == spalte) {
                    a.second = wert;
                    ersetzt = true;
                }
            if (!ersetzt)
                alle.emplace_back(spalte, wert);
        }
        QStringList namen, fragen;
        for (const auto& a : alle) {
            namen << u'"' + a.first + u'"';
            fragen << QStringLiteral("?");
        }
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("INSERT INTO Lohnkonten (%1) VALUES (%2)").arg(namen.join(u','), fragen.join(u',')));
        // Bound in the order in which the names were collected; an empty QVariant is stored as
        // Null.
        for (const auto& a : alle)
            q.bind(a.second);
        q.ausfuehren();
    }
    // Reads May 2010 only, so rows a test writes for another month or year must not come back.
    static std::vector<BruttoNettolisten::Zeile> lesen(BruttoNettolisten::Liste l,
                                                       BruttoNettolisten::Gruppe g = Lohnkontenabfrage::Alle,
                                                       int betrieb = 0)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return BruttoNettolisten::Lesen(db, l, {2010, 5, g, betrieb});
    }

private:
    Lohnartenarray<QString> m_bezeichnung;
    Lohnartenarray<int16_t> m_gruppe;
};

} // namespace orvtest
