// The annual-sums file and print as golden files: an empty year (the rows shown always), a full
// year (pay type 7 as "07 …", the sections in their fixed order, a row whose months cancel with
// an empty sum), no box ticked; and the pages: page 2 with "Seite : 2", the break rules at 194
// and 170, the month columns, cut captions and "-" for a zero month.
#include "Dateien.h"
#include "Jahressummendaten.h"
#include "OrvTest.h"
#include "../print/Druckertest.h"

#include "platform/Pfade.h"
#include "platform/vb.h"
#include "print/basDrucker.h"
#include "yearend/JahressummenDatei.h"
#include "yearend/JahressummenDruck.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Jahressummen;
using namespace JahressummenDatei;

namespace {

// A year with a value in every section: pay items, pay types, special payments, bases, deductions.
Tabellen vollesJahr()
{
    std::vector<Zeile> r;
    for (int m = 1; m <= 12; ++m) {
        Zeile z = orvtest::Jahreszeile(m);
        z.Gehalt = 2000 + m;
        z.BruttoLfd = 2000 + m;
        z.Netto = 1400;
        z.BemessungSVlfd = 2000;
        z.SVLfd = 361.20;
        z.LohnsteuerLfd = 150.55;
        z.BemessungDB = z.BemessungDZ = z.BemessungKommunalsteuer = 2000;
        z.Mitarbeitervorsorgebeitrag = 2000;
        z.Lohnarten = QStringLiteral("7*100*5000*#33*100*1234*#");
        // a benefit booked and taken back: months that cancel
        z.Lohnarten += m == 3 ? QStringLiteral("401*5000**#") : m == 4 ? QStringLiteral("401*-5000**#") : QString();
        if (m == 6)
            z.UZ = 2000;
        if (m == 11)
            z.WR = 2000;
        r.push_back(z);
    }
    return Berechnen(r, orvtest::Jahreseinstellungen());
}

class JahressummenAusgabe : public orvtest::ListendruckerTest {
protected:
    void SetUp() override
    {
        ListendruckerTest::SetUp();
        gAbrechnungsjahr = 2010;
        m_werte.emplace();
    }
    void TearDown() override
    {
        m_werte.reset();
        ListendruckerTest::TearDown();
    }
    QString drucken(const Tabellen& t, const Auswahl& a, const JahressummenDruck::Kopf& k)
    {
        uint8_t z = 0;
        EXPECT_TRUE(basDrucker::DruckBeginnen(*dru, true, 1, 0, z));
        JahressummenDruck::Zeichnen(*dru, t, a, k);
        EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
        return orvtest::Auflistung(dru->Auftrag());
    }
    std::optional<orvtest::Jahressummenwerte> m_werte;
};

TEST_F(JahressummenAusgabe, LeeresJahr)
{
    const QByteArray b = Inhalt(Berechnen({}, orvtest::Jahreseinstellungen()), Auswahl{});
    EXPECT_TRUE(orvtest::WieErwartet(b, QStringLiteral("JahressummenLeer.txt")));
    // heading, 48, 49, 50 to 52, 60 to 63, 65, 66: each with 13 empty amount fields
    const QList<QByteArray> zeilen = b.split('\n');
    EXPECT_EQ(zeilen.size(), 12 + 1) << "eleven rows and the heading";
    EXPECT_TRUE(zeilen[1].startsWith("Brutto lfd. Abrechnungen\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r"));
}

TEST_F(JahressummenAusgabe, KeinKaestchenNurUeberschrift)
{
    const QByteArray b = Inhalt(vollesJahr(), Auswahl{false, false, false, false});
    EXPECT_EQ(b, QByteArray("Bezeichnung\tJ\xe4nner\tFeber\tM\xe4rz\tApril\tMai\tJuni\tJuli\tAugust\tSeptember\tOktober\t"
                            "November\tDezember\tSumme\t\r\n"));
}

TEST_F(JahressummenAusgabe, VollesJahr)
{
    const Tabellen t = vollesJahr();
    EXPECT_TRUE(orvtest::WieErwartet(Inhalt(t, Auswahl{}), QStringLiteral("JahressummenVoll.txt")));
}

TEST_F(JahressummenAusgabe, SchreibenErsetztNurVollstaendig)
{
    const QString datei = pfad(QStringLiteral("Jahressummen2010.txt"));
    ASSERT_TRUE(orvtest::DateiSchreiben(datei, "alt"));
    Schreiben(datei, vollesJahr(), Auswahl{});
    EXPECT_EQ(orvtest::Dateiinhalt(datei), Inhalt(vollesJahr(), Auswahl{}));
    // a directory that is not there: the error, nothing written
    EXPECT_THROW(Schreiben(datei + QStringLiteral("/fehlt/x.txt"), vollesJahr(), Auswahl{}), vb::Laufzeitfehler);
}

TEST_F(JahressummenAusgabe, DruckLeeresJahr)
{
    const JahressummenDruck::Kopf k{2010, 1, Gruppe::Alle, 0};
    EXPECT_TRUE(orvtest::WieErwartet(drucken(Berechnen({}, orvtest::Jahreseinstellungen()), Auswahl{}, k).toUtf8(),
                                     QStringLiteral("JahressummenDruckLeer.txt")));
}

TEST_F(JahressummenAusgabe, DruckVollesJahrMitFirmaUndArbeitern)
{
    const JahressummenDruck::Kopf k{2010, 3, Gruppe::Arbeiter, 1};
    const QString l = drucken(vollesJahr(), Auswahl{}, k);
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("JahressummenDruckVoll.txt")));
    EXPECT_TRUE(l.contains(QStringLiteral("\"Summierung Arbeiter für das Jahr: 2010\"")));
    EXPECT_TRUE(l.contains(QStringLiteral("\"Ordner: 3, Betrieb: 1, Erste GmbH\"")));
}

// Rows enough for two pages: every pay type 1 to 59 with a name and an amount. The break rule:
// a row ending at 194 or above stays, the next page starts with the header and "Seite : 2".
TEST_F(JahressummenAusgabe, ZweiteSeite)
{
    Tabellen t;
    for (int n = 1; n <= 40; ++n) {
        gLohnartBezeichnung[size_t(n)] = QStringLiteral("Lohnart %1").arg(n);
        gLohnartGruppe[size_t(n)] = 1;
        t.Lohnartensummen[size_t(n)][size_t(1 + n % 12)] = 10.0 * n;
    }
    const QString l = drucken(t, Auswahl{true, false, false, false}, {2010, 1, Gruppe::Alle, 0});
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("JahressummenDruckSeiten.txt")));
    EXPECT_FALSE(l.section(QStringLiteral("Seite 2\n"), 0, 0).contains(QStringLiteral("Seite : ")));
    EXPECT_TRUE(l.section(QStringLiteral("Seite 2\n"), 1).contains(QStringLiteral("\"Seite : 2\"")));
}

// Rows of 9 mm from y 35; a group end and the next heading take 4 mm each. With 5 named pay types
// (group 1: 7 rows, to y 98), group 3 (3 rows) and group 4 starting at y 59 + 9 x 10 = 149, the
// fifth row of group 4 ends exactly at 194 and the sixth still starts on page 1; after it the page
// breaks, and the seventh row opens page 2 at y 30.
TEST_F(JahressummenAusgabe, ZeileEndetGenauBei194)
{
    Tabellen t;
    for (int n = 1; n <= 5; ++n) {
        gLohnartBezeichnung[size_t(n)] = QStringLiteral("Lohnart %1").arg(n);
        gLohnartGruppe[size_t(n)] = 1;
        t.Lohnartensummen[size_t(n)][1] = n;
    }
    t.Postensummen[80][1] = 12;
    const QString l = drucken(t, Auswahl{}, {2010, 1, Gruppe::Alle, 0});
    const QString seite1 = l.section(QStringLiteral("Seite 2\n"), 0, 0);
    const QString seite2 = l.section(QStringLiteral("Seite 2\n"), 1);
    EXPECT_TRUE(seite1.contains(QStringLiteral("T   15.00  185.00 Arial 8 \"Lohnsteuer lfd.Bezüge\"")) ) << seite1.toStdString();
    EXPECT_TRUE(seite1.contains(QStringLiteral("T   15.00  194.00 Arial 8 \"Lohnsteuer SZ\""))) << "ends at 203: the next row breaks";
    EXPECT_TRUE(seite2.contains(QStringLiteral("T   15.00   30.00 Arial 8 \"Gewerkschaftsbeiträge\"")));
}

// 16 rows in group 1 end at 35 + 144 = 179, above 170: the group end breaks the page and the next
// heading stands at y 30 of page 2.
TEST_F(JahressummenAusgabe, GruppenendeUeber170Bricht)
{
    Tabellen t;
    for (int n = 1; n <= 14; ++n) {
        gLohnartBezeichnung[size_t(n)] = QStringLiteral("Lohnart %1").arg(n);
        gLohnartGruppe[size_t(n)] = 1;
        t.Lohnartensummen[size_t(n)][2] = n;
    }
    const QString l = drucken(t, Auswahl{true, true, false, false}, {2010, 1, Gruppe::Alle, 0});
    const QString seite2 = l.section(QStringLiteral("Seite 2\n"), 1);
    EXPECT_TRUE(seite2.contains(QStringLiteral("T   15.00   30.00 Arial 10 fett \"Sonderzahlungen:\""))) << seite2.toStdString();
    EXPECT_TRUE(seite2.contains(QStringLiteral("\"Seite : 2\"")));
}

TEST(JahressummenDruckSpalten, RechteKantenDerMonate)
{
    const double kanten[] = {72, 91, 110, 129, 148, 167, 186, 205, 224, 243, 262, 281};
    for (int m = 1; m <= 12; ++m)
        EXPECT_DOUBLE_EQ(JahressummenDruck::Spalte(m), kanten[m - 1]) << m;
}

} // namespace
