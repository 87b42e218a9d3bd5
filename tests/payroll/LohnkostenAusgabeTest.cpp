// What leaves the program from the labour-cost window: the text export of both lists in both
// modes (golden files, byte for byte), the refusal of a list without data, the write beside the
// target; and the prints as recorded operations (golden listings): the employee list over three
// pages with its carry lines, the cost-centre overview, the comparison in portrait, the titles.
#include "Dateien.h"
#include "OrvTest.h"
#include "../print/Druckliste.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/Lohnkosten.h"
#include "payroll/LohnkostenAusgabe.h"
#include "payroll/LohnkostenDruck.h"
#include "payroll/Lohnkostenvergleich.h"
#include "print/Drucker.h"
#include "print/Listendruck.h"
#include "print/basDrucker.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QFile>

namespace {

using Lohnkosten::Kostenzeile;

Kostenzeile Zeile(int dn, double lfd, double sz, const QString& diverse)
{
    Kostenzeile z;
    z.dnNummer = dn;
    z.lfd = lfd;
    z.sz = sz;
    z.kosten = basLohnkonten::KostenlisteLesen(diverse);
    return z;
}

QString Name(int n)
{
    if (n == 31)
        return QStringLiteral("0031 Müller Anna");
    return QStringLiteral("%1 Berger Karl").arg(n, 4, 10, QLatin1Char('0'));
}

// 31: 1.234,56 current pay, employer 100,00, 160 hours, all on centre 12;
// 32: 7.000,00 current pay, 1.000,00 special payments, employer 300,00, 160 hours, half 12, half 15.
std::vector<Kostenzeile> Beispiel()
{
    return {Zeile(31, 1234.56, 0, QStringLiteral("10000++16000++++12+10000+")),
            Zeile(32, 7000, 1000, QStringLiteral("30000++16000++++12+5000+15+5000+"))};
}

Listendruck::Tabelle Tabelle(const QString& kopf, const QStringList& zeilen)
{
    return Listendruck::Tabelle(QString(), QStringList{kopf} + zeilen);
}

const QString kKopfDN = QStringLiteral("Dienstnehmer\tlfd.Bezug\tSonderzlg.\tBRUTTO\tDG-Anteile\tKOSTEN\t%\tStunden\tKost.p.Std.\t");
const QString kKopfKoSt = QStringLiteral("Kostenstelle\tlfd.Bezug\tSonderzlg.\tBRUTTO\tDG-Anteile\tKOSTEN\t%\tStunden\tKost.p.Std.\t");

QString KoStName(int n) { return n == 12 ? QStringLiteral("Werkstatt") : QStringLiteral("Büro"); }

TEST(LohnkostenAusgabe, BeideListenInBeidenArten)
{
    const auto dn = Tabelle(kKopfDN, Lohnkosten::NachDienstnehmern(Beispiel(), 0, Name));
    const auto koSt = Tabelle(kKopfKoSt, Lohnkosten::NachKostenstellen(Beispiel(), KoStName));
    // 31: costs 1.334,56 of 9.634,56 = 13,85 %; "123456" for 1.234,56, "16000" for 160 hours, "" for 0
    EXPECT_TRUE(orvtest::WieErwartet(LohnkostenAusgabe::Inhalt(dn, false), QStringLiteral("Lohnkosten.txt")));
    EXPECT_TRUE(orvtest::WieErwartet(LohnkostenAusgabe::Inhalt(dn, true), QStringLiteral("Lohnkosten_x100.txt")));
    EXPECT_TRUE(orvtest::WieErwartet(LohnkostenAusgabe::Inhalt(koSt, false), QStringLiteral("NachKostenstellen.txt")));
    EXPECT_TRUE(orvtest::WieErwartet(LohnkostenAusgabe::Inhalt(koSt, true), QStringLiteral("NachKostenstellen_x100.txt")));
    const QByteArray b = LohnkostenAusgabe::Inhalt(dn, true);
    EXPECT_TRUE(b.startsWith("0031 M\xFCller Anna\t123456\t\t123456\t10000\t133456\t")) << "Windows-1252, x100";
    EXPECT_TRUE(b.endsWith("\t\r\n"));
    EXPECT_FALSE(b.contains("SUMMEN")) << "the sums line is not written";
    EXPECT_EQ(b.count("\r\n"), 2);
}

TEST(LohnkostenAusgabe, ProzentUndStundenMal100)
{
    // one line of the grid as shown: 12,5 % -> "1250", 160 hours -> "16000"
    const auto t = Tabelle(kKopfDN, {QStringLiteral("0007 X\t1.234,56\t\t1.234,56\t\t1.234,56\t12,50\t160,00\t7,72\t"),
                                     QStringLiteral("SUMMEN\t")});
    EXPECT_EQ(LohnkostenAusgabe::Inhalt(t, true), QByteArray("0007 X\t123456\t\t123456\t\t123456\t1250\t16000\t772\t\r\n"));
    EXPECT_EQ(LohnkostenAusgabe::Inhalt(t, false),
              QByteArray("0007 X\t1.234,56\t\t1.234,56\t\t1.234,56\t12,50\t160,00\t7,72\t\r\n"));
    // a character Windows-1252 lacks becomes "?"
    const auto polnisch = Tabelle(kKopfDN, {QStringLiteral("0008 Łukasz\t1,00\t"), QStringLiteral("SUMMEN\t")});
    EXPECT_TRUE(LohnkostenAusgabe::Inhalt(polnisch, false).startsWith("0008 ?ukasz\t1,00\t"));
}

TEST(LohnkostenAusgabe, NurSummenzeileIstKeineAusgabe)
{
    EXPECT_FALSE(LohnkostenAusgabe::HatDaten(Tabelle(kKopfDN, {QStringLiteral("SUMMEN\t")})));
    EXPECT_FALSE(LohnkostenAusgabe::HatDaten(Tabelle(kKopfDN, {})));
    EXPECT_TRUE(LohnkostenAusgabe::HatDaten(Tabelle(kKopfDN, Lohnkosten::NachDienstnehmern(Beispiel(), 0, Name))));
}

class LohnkostenDatei : public orvtest::OrvTest {};

TEST_F(LohnkostenDatei, GeschriebenNebenDemZielUndUmbenannt)
{
    const QString ziel = pfad(QStringLiteral("Lohnkosten.txt"));
    ASSERT_TRUE(orvtest::DateiSchreiben(ziel, "alt"));
    LohnkostenAusgabe::Schreiben(ziel, QByteArray("neu\r\n"));
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), QByteArray("neu\r\n"));
    // a directory that does not exist: the error, and nothing written
    EXPECT_THROW(LohnkostenAusgabe::Schreiben(pfad(QStringLiteral("fehlt/Lohnkosten.txt")), QByteArray("x")),
                 vb::Laufzeitfehler);
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("fehlt/Lohnkosten.txt"))));
}

// ---- prints

QString Auflistung(const druck::Druckauftrag& a)
{
    QString s = QStringLiteral("Format %1\n").arg(a.format.ausrichtung == 2 ? QStringLiteral("quer") : QStringLiteral("hoch"));
    for (size_t i = 0; i < a.seiten.size(); ++i) {
        s += QStringLiteral("Seite %1\n").arg(i + 1);
        for (const druck::Operation& o : a.seiten[i].operationen) {
            if (o.art == druck::Art::Text)
                s += QStringLiteral("T %1 %2 %3%4 \"%5\"\n")
                         .arg(orvtest::zahl(o.p1.x()), orvtest::zahl(o.p1.y()))
                         .arg(o.schrift.punkte)
                         .arg(o.schrift.fett ? QStringLiteral(" fett") : QString(), o.text);
            else
                s += QStringLiteral("L %1 %2 %3 %4\n")
                         .arg(orvtest::zahl(o.p1.x()), orvtest::zahl(o.p1.y()), orvtest::zahl(o.p2.x()), orvtest::zahl(o.p2.y()));
        }
    }
    return s;
}

class LohnkostenDruckTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        m_liste.emplace();
    }
    void TearDown() override
    {
        m_liste.reset();
        OrvTest::TearDown();
    }
    std::optional<orvtest::Listendruckumgebung> m_liste;
    QString drucken(LohnkostenDruck::Liste liste, const Listendruck::Tabelle& t, const LohnkostenDruck::Titelangaben& titel)
    {
        EXPECT_TRUE(LohnkostenDruck::Drucken(m_dru, liste, t, titel));
        EXPECT_EQ(m_dru.NichtGedruckteTexte(), 0) << "no text may be dropped at the bottom of a page";
        return Auflistung(m_dru.Auftrag());
    }
    Drucker m_dru;
};

LohnkostenDruck::Titelangaben Titel(int von, int bis, const QString& vonText, int gruppe, int kostenstelle = 0)
{
    LohnkostenDruck::Titelangaben t;
    t.jahr = 2007;
    t.vonMonat = von;
    t.bisMonat = bis;
    t.vonMonatText = vonText;
    t.gruppe = gruppe;
    t.kostenstelle = kostenstelle;
    t.kostenstelleText = QString::number(kostenstelle);
    t.kostenstellenName = QStringLiteral("Werkstatt");
    return t;
}

TEST(LohnkostenDruckTitel, Titel)
{
    using L = LohnkostenDruck::Liste;
    EXPECT_EQ(LohnkostenDruck::Titel(L::Dienstnehmer, Titel(3, 3, QStringLiteral("03"), 0)) + QStringLiteral(" / ")
                  + LohnkostenDruck::Gruppentext(0),
              QStringLiteral("Lohnkosten nach Dienstnehmern Monat: 03, Jahr: 2007 / Alle DN"));
    EXPECT_EQ(LohnkostenDruck::Titel(L::Kostenstellen, Titel(1, 12, QString(), 1, 12)) + QStringLiteral(" / ")
                  + LohnkostenDruck::Gruppentext(1),
              QStringLiteral("Lohnkosten nach Kostenstellen Monate: 1 - 12 Jahr: 2007 / Nur Arbeiter"));
    EXPECT_EQ(LohnkostenDruck::Titel(L::Dienstnehmer, Titel(1, 12, QString(), 2, 12)),
              QStringLiteral("Lohnkosten nach Dienstnehmern Monate: 1 - 12 Jahr: 2007, Kostenstelle: 12 Werkstatt"));
    EXPECT_EQ(LohnkostenDruck::Titel(L::Vergleich, Titel(1, 12, QString(), 2, 12)),
              QStringLiteral("Lohnkosten nach Kostenstellen Monate: 1 - 12 Jahr: 2007, KoSt.: 12 Werkstatt"));
    EXPECT_EQ(LohnkostenDruck::Titel(L::Vergleich, Titel(5, 5, QStringLiteral("05"), 2)),
              QStringLiteral("Lohnkosten nach Kostenstellen - Dreijahresvergleich Monat: 05, Jahr: 2007"));
    EXPECT_EQ(LohnkostenDruck::Gruppentext(2), QStringLiteral("Nur Angestellte"));
}

TEST_F(LohnkostenDruckTest, DienstnehmerlisteUeberDreiSeiten)
{
    std::vector<Kostenzeile> zeilen;
    for (int dn = 1; dn <= 100; ++dn)  // 39 rows a page: rows at y 33 to 185 on page 1
        zeilen.push_back(Zeile(dn, 1000 + dn, 0, QStringLiteral("10000++16000++++")));
    const auto t = Tabelle(kKopfDN, Lohnkosten::NachDienstnehmern(zeilen, 0, Name));
    const QString l = drucken(LohnkostenDruck::Liste::Dienstnehmer, t, Titel(3, 3, QStringLiteral("03"), 0));
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("LohnkostenDruck_Dienstnehmer.txt")));
    EXPECT_EQ(m_dru.Auftrag().seiten.size(), 3u);
    EXPECT_TRUE(l.contains(QStringLiteral("\"Seite: 2\"")));
    EXPECT_TRUE(l.contains(QStringLiteral("fett \"SUMMEN\"")));
}

TEST_F(LohnkostenDruckTest, UebersichtUndVergleichOhneSenkrechteStriche)
{
    const auto koSt = Tabelle(kKopfKoSt, Lohnkosten::NachKostenstellen(Beispiel(), KoStName));
    EXPECT_TRUE(orvtest::WieErwartet(drucken(LohnkostenDruck::Liste::Kostenstellen, koSt, Titel(1, 12, QString(), 1)).toUtf8(),
                                     QStringLiteral("LohnkostenDruck_Kostenstellen.txt")));
    gOhneSenkrechteStriche = 1;
    Lohnkostenvergleich::Summen s{};
    s[0][0] = 1000;
    s[1][0] = 1250;
    s[2][0] = 1000;
    s[0][14] = s[0][0];
    s[1][14] = s[1][0];
    s[2][14] = s[2][0];
    const auto v = Tabelle(QStringLiteral("Bezeichnung\t2005\t2006\t+ / -\t2007\t+ / -\t"), Lohnkostenvergleich::Zeilen(s));
    const QString l = drucken(LohnkostenDruck::Liste::Vergleich, v, Titel(3, 3, QStringLiteral("03"), 0, 12));
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("LohnkostenDruck_Vergleich.txt")));
    EXPECT_TRUE(l.startsWith(QStringLiteral("Format hoch")));
    EXPECT_FALSE(l.contains(QStringLiteral("Übertrag")));
}

} // namespace
