/*
 * Builds the large payroll folder in a temporary directory and makes it the open folder of the
 * program. The constructor creates the databases, writes the employees and keeps their row IDs,
 * then writes 1,000 x 10 x 12 = 120,000 account rows that refer to those IDs, all in one
 * transaction. The account columns are read from the table itself, so a new column is filled
 * without a change here. The constructor sets part of the global context only; oeffnen() has to
 * follow before code that relies on the open folder runs.
 */
#include "Ordner1000.h"

#include "Testdatenbanken.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/basOrdnerOeffnen.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "platform/Datum.h"
#include "platform/MsgBox.h"

#include <vector>

namespace bench {

Ordner1000::Ordner1000()
{
    // Answers each message box with its default, so that no dialog stops the run to wait for a
    // user.
    vb::MsgBoxResponderSetzen([](const vb::MsgBoxAufruf& a) { return vb::MsgBoxStandardantwort(a.stil); });
    arbeitsverzeichnis = verzeichnis.path() + QStringLiteral("/");
    // The reset comes before the globals below are set, as it would otherwise undo them.
    KontextZuruecksetzen();
    gArbeitsverzeichnis = arbeitsverzeichnis;
    gComputername = QStringLiteral("BENCH");
    gProgrammjahr = 2010;
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis, 1, 2010);
    basHardwareinformationen::UnterverzeichnisseAnlegen(arbeitsverzeichnis);

    Datenbank db(gVerbindungOrdnerDB);
    Transaktion t(db);
    db.ausfuehren(QStringLiteral("DELETE FROM \"Stammdaten\""));
    Abfrage dn(db, QStringLiteral("INSERT INTO \"Stammdaten\" (\"DNNummer\", \"BeschäftigungNummer\", \"Beschäftigungsart\", "
                                  "\"Betrieb\", \"Zuname\", \"Vorname\", \"Versicherungsnummer\", \"Eintrittsdatum\", \"SVGruppe\", "
                                  "\"Gehalt\") VALUES (?, 1, 1, ?, ?, 'Vorname', '1234010170', ?, 1, 2345.67)"));
    std::vector<qlonglong> ids;
    for (int n = 1; n <= kDienstnehmer; ++n) {
        // The company cycles through 1 to 3: employee 1 is in company 2, employee 2 in company 3
        // and employee 3 in company 1.
        dn.bind({n, 1 + n % 3, QStringLiteral("Zuname%1").arg(n), vb::DatumAlsSerial(QDate(2001, 1, 1))}).ausfuehren();
        // Read straight after each insertion, so that ids[n - 1] is the row of employee n.
        ids.push_back(dn.letzteId().toLongLong());
    }
    dn.beenden();

    // Every column of Lohnkonten but its counter.
    QStringList spalten;
    QVariantList vorlage;
    int dnPos = -1, betriebPos = -1, jahrPos = -1, monatPos = -1, idPos = -1;
    {
        Abfrage a(db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"));
        a.bind(QVariantList{QStringLiteral("Lohnkonten")}).ausfuehren();
        while (a.naechste()) {
            // A value other than 0 in "pk" marks the primary key, which the database numbers
            // itself.
            if (a.wert(2).toInt() != 0)
                continue;
            const QString name = a.wert(0).toString();
            const QString typ = a.wert(1).toString().toUpper();
            // The index is taken before the filler is appended. Names and fillers grow in step, so
            // it is valid for both lists.
            const int i = int(vorlage.size());
            if (name == QLatin1String("DNNummer")) dnPos = i;
            if (name == QLatin1String("Betrieb")) betriebPos = i;
            if (name == QLatin1String("Jahr")) jahrPos = i;
            if (name == QLatin1String("Monat")) monatPos = i;
            if (name == QLatin1String("StammdatenID")) idPos = i;
            spalten << Bezeichner(name);
            // Fillers depend on the column index: column 7 gets 1 as INTEGER and 130.45 as REAL.
            // Other types get a text of x, eight long or shorter if the column definition allows
            // less, so a text column of size 3 gets "xxx".
            if (typ.startsWith(QLatin1String("INTEGER")))
                vorlage << (i % 3);
            else if (typ.startsWith(QLatin1String("REAL")))
                vorlage << 123.45 + i;
            else {
                const basDatenbanken::SpaltenDef* d = basDatenbanken::OrdnerSpalte(QStringLiteral("Lohnkonten"), name);
                const int laenge = (d && d->typ == basDatenbanken::dbText && d->groesse > 0) ? qMin<int>(d->groesse, 8) : 8;
                vorlage << QString(laenge, QLatin1Char('x'));
            }
        }
    }
    QStringList fragen;
    for (int i = 0; i < spalten.size(); ++i)
        fragen << QStringLiteral("?");
    Abfrage lk(db, QStringLiteral("INSERT INTO \"Lohnkonten\" (%1) VALUES (%2)")
                       .arg(spalten.join(QStringLiteral(", ")), fragen.join(QStringLiteral(", "))));
    for (int n = 1; n <= kDienstnehmer; ++n)
        for (int jahr = kErstesJahr; jahr < kErstesJahr + kJahre; ++jahr)
            for (int monat = 1; monat <= 12; ++monat) {
                // A copy of the fillers, in which only the key columns are replaced.
                // "StammdatenID" is optional, while the other four must have been found above, as
                // their positions are used without a test.
                QVariantList werte = vorlage;
                werte[dnPos] = n;
                // The same formula as for the employee's own row, so both tables name the same
                // company.
                werte[betriebPos] = 1 + n % 3;
                werte[jahrPos] = jahr;
                werte[monatPos] = monat;
                if (idPos >= 0)
                    werte[idPos] = ids[size_t(n - 1)];
                lk.bind(werte).ausfuehren();
            }
    lk.beenden();
    t.bestaetigen();
}

// The globals come first because the opening call takes no argument and depends on them. The
// payroll month is not set here, so a caller that needs one sets it afterwards.
void Ordner1000::oeffnen()
{
    gArbeitsverzeichnis = arbeitsverzeichnis;
    gOrdner = 1;
    gAbrechnungsjahr = 2010;
    gInKopie = false;
    basOrdnerOeffnen::OrdnerDatenbankOeffnen();
}

} // namespace bench
