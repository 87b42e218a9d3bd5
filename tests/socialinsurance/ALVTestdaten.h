/*
 * Provides the database contents on which the unemployment-insurance tests run. SetUp must come
 * first, as it creates the folder and loads the insurance values; a derived fixture then calls
 * personen for the master data and alv for the payroll rows. personen also refreshes the index in
 * memory, while alv just adds rows.
 */
#pragma once
// The folder of the unemployment-insurance tests: a folder of 2007, employees with sex, birth date
// (in the insurance number), periods and exit, and payroll rows of account "123" written with
// bound values (tests/yearend/Jahrestestdaten.h).
#include "../yearend/Jahrestestdaten.h"

#include "payroll/basKrankenkassen.h"

namespace orvtest {

// Brace lists follow the constructor's order and may stop after the insurance number. To set the
// group alone, the two before it are passed as {}, as in {}, {}, 10.
struct ALVPerson {
    ALVPerson(int n, QString z, QString v, bool m, QString vers, QString p = QString(), QDate aus = QDate(), int gruppe = 1)
        : dn(n), zuname(std::move(z)), vorname(std::move(v)), mann(m), versNr(std::move(vers)), perioden(std::move(p)),
          austritt(aus), svGruppe(gruppe)
    {
    }
    int dn = 1;
    QString zuname;
    QString vorname;
    bool mann = true;
    QString versNr;  // "1234" + ddmmyy
    QString perioden;  // empty: one open period from 01.01.2004
    QDate austritt{};
    int svGruppe = 1;
};

class ALVTest : public Jahrestest {
protected:
    void SetUp() override
    {
        Jahrestest::SetUp();
        ordnerAnlegen(2007);
        basKrankenkassen::SVWerteLaden();
    }
    // Periods that are given are stored as they stand; the exit is not worked into them. The index
    // is read once after the loop, so employees inserted in any other way need another
    // StammdatenEinlesen.
    static void personen(const std::vector<ALVPerson>& liste)
    {
        Datenbank db(gVerbindungOrdnerDB);
        for (const ALVPerson& p : liste) {
            StammdatenZeile z = StammdatenZeilen::NeueZeile(p.dn);
            z.Betrieb = 1;
            z.Zuname = p.zuname;
            z.Vorname = p.vorname;
            z.Versicherungsnummer = p.versNr;
            z.Einstellungen[52] = p.mann ? QLatin1Char('1') : QLatin1Char('0');
            z.Strasse = QStringLiteral("Ring 1");
            z.PLZ = QStringLiteral("1010");
            z.Ort = QStringLiteral("Wien");
            z.SVGruppe = p.svGruppe;
            z.Beschaeftigungsart = 1;
            z.BeschaeftigungNummer = 1;
            z.Eintrittsdatum = QDate(2004, 1, 1);
            z.Austrittsdatum = p.austritt;
            z.Unterbrechungen = p.perioden.isEmpty() ? Periode(1, QDate(2004, 1, 1), p.austritt) : p.perioden;
            StammdatenZeilen::Einfuegen(db, z);
        }
        basStammdaten::StammdatenEinlesen(db);
    }
    // A row of account "123": employee, year, month, group and base, further columns as given.
    static void alv(int dn, int jahr, int monat, int gruppe, double basis, const Spaltenwerte& weitere = {})
    {
        Spaltenwerte w = {{QStringLiteral("DNNummer"), dn},
                          {QStringLiteral("Jahr"), jahr},
                          {QStringLiteral("Monat"), monat},
                          {QStringLiteral("SVGruppe"), gruppe},
                          {QStringLiteral("BemessungSVlfd"), basis},
                          {QStringLiteral("ProgrammVersion"), QStringLiteral("20061")}};
        // A given column overwrites the default of the same name, otherwise it is appended, so no
        // column occurs twice. ProgrammVersion "20072", for example, takes the place of "20061".
        for (const auto& x : weitere) {
            bool ersetzt = false;
            for (auto& a : w)
                if (a.first == x.first) {
                    a.second = x.second;
                    ersetzt = true;
                }
            if (!ersetzt)
                w.push_back(x);
        }
        zeile(w);
    }
};

} // namespace orvtest
