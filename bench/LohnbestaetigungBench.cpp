// The wage confirmation's "&Weiter": the 15 months of a period (January of the year before to
// March of the payroll year) read from a folder of 500 employees with two years of stored months
// (12,000 rows), their amounts with pay lines, and the page drawn into the preview.
#include "Testdatenbanken.h"
#include "accounts/Lohnbestaetigung.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "platform/Druckflaeche.h"
#include "print/Drucker.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kDienstnehmer = 500;
constexpr int kJahr = 2010;

struct Ordner {
    QTemporaryDir dir;
    // Builds the folder in a fixed order: the databases first, then the rows, then the test
    // printer. The loops store 500 employees x 2 years x 12 months = 12,000 rows.
    Ordner()
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(dir.path() + u'/', 1, kJahr);
        Datenbank db(gVerbindungOrdnerDB);
        const int stammdatenID = db.wert(QStringLiteral("SELECT MIN(\"ID\") FROM \"Stammdaten\"")).toInt();
        // One transaction spans all inserts and is confirmed once after the loops, so the rows are
        // not committed one by one.
        Transaktion t(db);
        QSqlQuery q(db.db());
        q.prepare(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"StammdatenID\", \"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\", "
                                 "\"BeschäftigungNummer\", \"Bearbeitungsart\", \"Gehalt\", \"SVLfd\", \"LohnsteuerLfd\", "
                                 "\"BruttoSZ\", \"SVSZ\", \"Einstellungen\", \"Lohnarten\") "
                                 "VALUES (?, ?, 1, ?, ?, 1, '1', 2000, 360, 150, ?, ?, ?, ?)"));
        // 31 zeros, a one and 40 zeros make 72 characters, with the one at index 31.
        const QString einstellungen = QString(31, u'0') + u'1' + QString(40, u'0');
        // Four pay lines, each ended by # and with its fields parted by *. An empty field keeps
        // its separators, as in 300*5000**.
        const QString lohnarten = QStringLiteral("100*1000*1500*#300*5000**#305*12000**#510*3000**#");
        for (int dn = 1; dn <= kDienstnehmer; ++dn)
            for (int jahr = kJahr - 1; jahr <= kJahr; ++jahr)
                for (int monat = 1; monat <= 12; ++monat) {
                    q.bindValue(0, stammdatenID);
                    q.bindValue(1, dn);
                    q.bindValue(2, jahr);
                    q.bindValue(3, monat);
                    // Only June and December (6 % 6 and 12 % 6 are 0) carry these two amounts; the
                    // other ten months store 0.
                    q.bindValue(4, monat % 6 == 0 ? 2000 : 0);
                    q.bindValue(5, monat % 6 == 0 ? 340 : 0);
                    q.bindValue(6, einstellungen);
                    q.bindValue(7, lohnarten);
                    q.exec();
                }
        t.bestaetigen();
        druck::Seitenformat f;
        f.randLinks = f.randOben = f.randRechts = f.randUnten = 4;
        druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Benchdrucker"), f);
        gDruckername = QStringLiteral("Benchdrucker");
    }
};

// The folder is built on the first call and kept until the program ends, so the 12,000 inserts
// happen once, outside the timing loop.
Ordner& ordner()
{
    static std::unique_ptr<Ordner> o = std::make_unique<Ordner>();
    return *o;
}

} // namespace

static void BM_Lohnbestaetigung_Weiter15MonateMitVorschau(benchmark::State& state)
{
    ordner();
    Drucker dru;
    Lohnbestaetigung::Seite s;
    s.briefkopf = QStringLiteral("{\\rtf1 \\pard\\qc\\b Orv GmbH.\\b0\\par Hauptstraße 1, 1010 Wien}");
    s.empfaenger = QStringLiteral("Finanzamt Wien");
    s.einleitung = QStringLiteral("Wir bestätigen hiermit, dass Herr Max Muster folgende Bezüge erhalten hat:");
    s.schluss = QStringLiteral("Mit freundlichen Grüßen\r\nOrv GmbH.");
    s.ausstellungsdatum = QStringLiteral("15.03.2010");
    s.firmaOrt = QStringLiteral("Wien");
    int dn = 0;
    for (auto _ : state) {
        // Steps through the employees 1 to 500 and then starts again, since 500 % 500 + 1 = 1.
        // Successive passes thus read different rows.
        dn = dn % kDienstnehmer + 1;
        // January 2009 to March 2010 gives 12 + 3 = 15 months. The list is made anew in each pass,
        // so no amounts of the previous employee stay in it.
        s.monate = Lohnbestaetigung::Monate({1, kJahr - 1, 3, kJahr}, kJahr);
        {
            // Opening the connection belongs to the measured time. The block closes it before the
            // page is drawn.
            Datenbank db(gVerbindungOrdnerDB);
            Lohnbestaetigung::BetraegeLesen(s.monate, dn, 1, true, db);
        }
        benchmark::DoNotOptimize(Lohnbestaetigung::Drucken(dru, true, s));
    }
}
BENCHMARK(BM_Lohnbestaetigung_Weiter15MonateMitVorschau)->Unit(benchmark::kMillisecond);
