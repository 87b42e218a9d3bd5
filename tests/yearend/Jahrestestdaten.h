/*
 * Builds a year folder in the test's working directory and fills it with employees, payroll rows
 * and firm data, so that year-end code runs against real tables. ordnerAnlegen must come first: it
 * creates the databases that anlegen and zeile open and sets the payroll year that zeile writes by
 * default. anlegen stores employees and then reloads the master data, while firma changes only the
 * global arrays and no table. monate goes through zeile, so payroll rows for one month or for many
 * are written the same way.
 */
#pragma once
// What the year-end tests share: the folder of 2010 (or another year), employees made from a new
// master-data row with their employment periods, and `Lohnkonten` rows written with bound values
// from the columns a test names (one routine for every row of the year).
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"

#include <QDate>
#include <QStringList>
#include <utility>
#include <vector>

namespace orvtest {

using Spaltenwerte = std::vector<std::pair<QString, QVariant>>;

// One employment period of the periods text: number, entry, exit (none: open).
inline QString Periode(int nr, const QDate& von, const QDate& bis = QDate())
{
    // A missing exit is written as 0: Periode(1, QDate(2005, 1, 1)) gives "1+", the number of the
    // entry date, then "+0+J++#".
    return QStringLiteral("%1+%2+%3+J++#")
        .arg(nr)
        .arg(basSubAllg::DatumAlsZahl(von))
        .arg(bis.isValid() ? basSubAllg::DatumAlsZahl(bis) : 0);
}

// Settings text of a payroll row: character 32 "1" (wage slip due), 33 the fixed-rate mark.
inline QString Einstellungen(char festerSatz = '0', char lohnzettel = '1', char alleinverdiener = '0')
{
    // Characters are counted from 1 but indexed from 0, so character 32 is e[31]. The sole-earner
    // mark is character 31, and the remaining characters stay "0".
    QString e(60, u'0');
    e[30] = QLatin1Char(alleinverdiener);
    e[31] = QLatin1Char(lohnzettel);
    e[32] = QLatin1Char(festerSatz);
    return e;
}

struct Person {
    Person(int n = 1, QString z = QStringLiteral("Muster"), QString v = QStringLiteral("Eva"), QString p = QString(),
           QString vers = QStringLiteral("1234150385"), int art = 1, QDate aus = QDate())
        : dn(n), zuname(std::move(z)), vorname(std::move(v)), perioden(std::move(p)), versNr(std::move(vers)),
          beschaeftigungsart(art), austritt(aus)
    {
    }
    int dn;
    QString zuname;
    QString vorname;
    // Left empty, it makes anlegen derive a single period from 1 January 2005 to the exit date.
    QString perioden;
    QString versNr;
    int beschaeftigungsart;
    // A null date means still employed: the derived period then stays open.
    QDate austritt;
};

// There is no SetUp here, so a derived fixture calls ordnerAnlegen in its own SetUp, after the
// base class has been set up.
class Jahrestest : public OrvTest {
protected:
    void ordnerAnlegen(int16_t jahr = 2010)
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, jahr);
        gAbrechnungsjahr = jahr;
        gAbrechnungsmonat = 12;
        gBetrieb = 1;
        gMaxDNNummer = 9899;
        basStammdaten::IndexLeeren();
    }
    static void anlegen(const std::vector<Person>& personen)
    {
        Datenbank db(gVerbindungOrdnerDB);
        for (const Person& p : personen) {
            StammdatenZeile z = StammdatenZeilen::NeueZeile(p.dn);
            z.Betrieb = 1;
            z.Zuname = p.zuname;
            z.Vorname = p.vorname;
            z.Versicherungsnummer = p.versNr;
            z.Strasse = QStringLiteral("Ring 1");
            z.PLZ = QStringLiteral("1010");
            z.Ort = QStringLiteral("Wien");
            z.Landeskennzeichen = QStringLiteral("A");
            z.SVGruppe = 1;
            z.Beschaeftigungsart = p.beschaeftigungsart;
            z.BeschaeftigungNummer = 1;
            // The same date starts the derived period below; a test that passes its own periods
            // text still gets this entry date in the row.
            z.Eintrittsdatum = QDate(2005, 1, 1);
            z.Austrittsdatum = p.austritt;
            z.Unterbrechungen = p.perioden.isEmpty() ? Periode(1, QDate(2005, 1, 1), p.austritt) : p.perioden;
            StammdatenZeilen::Einfuegen(db, z);
        }
        // Runs after the last insert, because employees added later would not be in the master
        // data read here.
        basStammdaten::StammdatenEinlesen(db);
    }
    // One row of the year: employee 1, employment 1, January, worker, fund 11 account "123",
    // tax office 7 and tax number 1234567, unless the columns say otherwise.
    static void zeile(const Spaltenwerte& werte)
    {
        Spaltenwerte alle = {{QStringLiteral("Jahr"), int(gAbrechnungsjahr)},
                             {QStringLiteral("Monat"), 1},
                             {QStringLiteral("DNNummer"), 1},
                             {QStringLiteral("Betrieb"), 1},
                             {QStringLiteral("DNGruppe"), 1},
                             {QString::fromUtf8("Beschäftigungsart"), 1},
                             {QString::fromUtf8("BeschäftigungNummer"), 1},
                             {QStringLiteral("SVGruppe"), 1},
                             {QStringLiteral("Krankenkasse"), 11},
                             {QStringLiteral("KrankenkasseKontonummer"), QStringLiteral("123")},
                             {QStringLiteral("Finanzamt"), 7},
                             {QStringLiteral("Steuernummer"), 1234567},
                             {QStringLiteral("Einstellungen"), Einstellungen()}};
        // A named column replaces its default, another one is appended: Monat 5 and Gehalt 2000
        // turn the 13 defaults into 14 columns. Names are compared exactly, and if one is given
        // twice the later value wins.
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
        // The placeholders carry no names, so the values must be bound in the order in which the
        // column list was built from the same vector.
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("INSERT INTO \"Lohnkonten\" (%1) VALUES (%2)").arg(namen.join(u','), fragen.join(u',')));
        for (const auto& a : alle)
            q.bind(a.second);
        q.ausfuehren();
    }
    // The same row for each of the months.
    static void monate(int von, int bis, const Spaltenwerte& werte)
    {
        for (int m = von; m <= bis; ++m) {
            Spaltenwerte w = werte;
            // Appended last, so it wins over a month already named in the given columns. Both ends
            // of the range count, and a start after the end writes nothing.
            w.emplace_back(QStringLiteral("Monat"), m);
            zeile(w);
        }
    }
    static void firma(int b, int finanzamt, int32_t steuernummer)
    {
        // The tax office is narrowed to eight bits, so only 0 to 255 survive unchanged.
        gFinanzamtnummer[size_t(b)] = uint8_t(finanzamt);
        gSteuernummer[size_t(b)] = steuernummer;
        gFirmenname[size_t(b)] = QStringLiteral("Muster GmbH");
        gFirmenname2[size_t(b)] = QStringLiteral("Filiale Wien");
        gFirmaStrasse[size_t(b)] = QStringLiteral("Hauptstraße 5");
        gFirmaPLZ[size_t(b)] = QStringLiteral("1010");
        gFirmaOrt[size_t(b)] = QStringLiteral("Wien");
        gFirmaTelefon[size_t(b)] = QStringLiteral("01 555 12");
        gFirmaFax[size_t(b)] = QStringLiteral("01 555 13");
    }
};

} // namespace orvtest
