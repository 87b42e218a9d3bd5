// The employment-terms letter: the 24 composed lines written out for the cases that change them,
// the pay-day wording, the vacation entitlement and the provision start as tables, the lines put
// into a document (formats and tab stops), and the print (one job per copy, the letter in a PDF).
#include "OrvTest.h"
#include "../print/Druckertest.h"

#include "accounts/Dienstzettel.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "platform/Rtf.h"
#include "print/Drucker.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using namespace Dienstzettel;

QString U(const char* s) { return QString::fromUtf8(s); }

// Options with the pay day at positions 87 and 88.
QString einstellungen(const char* zahltag)
{
    QString e(100, u'0');
    // Index 86 counts from zero, hence position 87. The argument must be exactly two characters
    // long, or the string would no longer have 100 and later positions would shift.
    e.replace(86, 2, QString::fromLatin1(zahltag));
    return e;
}

// Dr. Max Muster: exit on 30.06.2010, workplace 3, salary 2,500, pay day 15, 25 days' vacation,
// provision from 01.03.2005 in employment 1.
Daten mann()
{
    Daten d;
    // Indexes 0 to 26 can be read; the entries not set below stay empty strings.
    QStringList f(27);
    f[0] = einstellungen("15");
    f[2] = U("1010");
    f[3] = U("Wien");
    f[4] = U("Ring 1");
    f[6] = U("Buchhalter");
    f[7] = U("Dr.");
    f[8] = U("Herr");
    f[13] = U("3");
    f[14] = U("2500");
    f[15] = U("0");
    f[16] = U("Handel");
    d.allgemein = f;
    d.zuname = U("Muster");
    d.nameMitTitel = U("Dr. Muster Max");
    // The third section between "#" starts with "M" and lists employment, "+", date number and
    // "*". Employment 2 has a date of its own, so taking the wrong entry would print 01.01.2008
    // where the letter expects 01.03.2005.
    d.diverses = U("0#0#M1+%1*2+%2*#").arg(basSubAllg::DatumAlsZahl(QDate(2005, 3, 1)))
                     .arg(basSubAllg::DatumAlsZahl(QDate(2008, 1, 1)));
    d.beschaeftigungNummer = 1;
    d.eintritt = QDate(2005, 3, 1);
    d.austritt = QDate(2010, 6, 30);
    d.stundenMonatlich = 173.2;
    // The key is "ID" plus the number in f[13], so "3" finds "ID3" and prints "Wien Mitte".
    d.arbeitsorte = {{U("ID3"), U("Wien Mitte")}};
    d.urlaubsanspruch = 25;
    d.firmaOrt = U("Wien");
    d.firmaDVRNummer = 12345;
    d.firmenname = U("Orv GmbH.");
    // The day is fixed so that the letter's date line reads 15.03.2010 on whatever day the test
    // runs.
    d.heute = QDate(2010, 3, 15);
    d.abrechnungsjahr = 2010;
    d.folgemonat = true;
    return d;
}

// Anna Berger: no title, no exit, salary 0, hourly rate 12.50, pay day "00", unknown workplace 7,
// no vacation entitlement, no provision start stored.
Daten frau()
{
    // Starts from mann() and changes just the values that lead to another wording; address, entry
    // date, hours and firm stay equal in both letters.
    Daten d = mann();
    d.allgemein[0] = einstellungen("00");
    d.allgemein[7].clear();
    d.allgemein[8] = U("Frau");
    // The form of address also picks the salutation: "Frau" gives "Sehr geehrte", "Herr" gives
    // "Sehr geehrter".
    d.allgemein[13] = U("7");
    d.allgemein[14] = U("0");
    // With the salary at 0 the letter falls back on this hourly rate. It is stored with a decimal
    // comma and printed with two decimals, "12,5" as "12,50".
    d.allgemein[15] = U("12,5");
    d.allgemein[16].clear();
    d.zuname = U("Berger");
    d.nameMitTitel = U("Berger Anna");
    d.diverses = U("0#0#M#");
    // An invalid QDate stands for no exit and prints as "---".
    d.austritt = QDate();
    d.urlaubsanspruch = 0;
    d.folgemonat = false;
    return d;
}

// Builds an expected line; the defaults are plain 11 point text without a tab stop. The arguments
// are not in the order of Zeile's fields: z("Dienstzettel\r\n", 0, 2, 18, 2) means tab 0, style 2,
// size 18, alignment 2.
Zeile z(const char* text, int tab = 0, int stil = 0, int groesse = 11, int ausrichtung = 0)
{
    return Zeile{U(text), ausrichtung, groesse, stil, tab};
}

// Compares field by field and adds the line's index, so one run shows every differing line instead
// of stopping at the first.
void vergleichen(const Brief& ist, const std::vector<Zeile>& soll)
{
    // This has to be an ASSERT, as the loop below would otherwise read past the end of a shorter
    // list. It leaves this function only, not the calling test.
    ASSERT_EQ(soll.size(), size_t(kZeilen));
    for (int i = 0; i < kZeilen; ++i) {
        const Zeile& a = ist[i];
        const Zeile& b = soll[size_t(i)];
        EXPECT_EQ(a.text, b.text) << "Zeile " << i;
        EXPECT_EQ(a.ausrichtung, b.ausrichtung) << "Zeile " << i;
        EXPECT_EQ(a.schriftgroesse, b.schriftgroesse) << "Zeile " << i;
        EXPECT_EQ(a.schriftstil, b.schriftstil) << "Zeile " << i;
        EXPECT_EQ(a.tabulator, b.tabulator) << "Zeile " << i;
    }
}

TEST(DienstzettelZusammenstellen, MannMitTitelUndAustritt)
{
    // The formatting of raw values shows here: 12345 becomes the seven-digit 0012345, 2500 becomes
    // 2.500,00 and 173.2 becomes 173,2. Tab stop 5500 is set on the first line and 3800 from
    // "Beginn" on. The last line carries size 0, unlike the 11 of the ordinary lines.
    vergleichen(Zusammenstellen(0, mann()),
                {z("Herr\r\n", 5500), z("Dr. Muster Max", 0, 1), z(""), z("Ring 1"), z("1010 Wien\r\n"),
                 z("\tWien, 15.03.2010\r\n\tDVR-Nr.: 0012345\r\n\r\n\r\n\r\n"), z("Sehr geehrter Herr Dr. Muster!\r\n"),
                 z("Im beiderseitigen Einvernehmen überreichen wir Ihnen folgenden\r\n"),
                 z("Dienstzettel\r\n", 0, 2, 18, 2),
                 z("Beginn des Dienstverhältnisses:\t01.03.2005", 3800),
                 z("Ende des Dienstverhältnisses:\t30.06.2010", 3800), z("Kündigungsfrist:\t", 3800),
                 z("gewöhnlicher Arbeitsort:\tWien Mitte", 3800), z("Gehalt-/Lohnschema:\t", 3800),
                 z("vorgesehene Verwendung:\tBuchhalter", 3800), z("Anfangsbezug:\t2.500,00", 3800),
                 z("Entgelt fällig am:\t15. des Folgemonats", 3800), z("Urlaubsanspruch:\t25,00 Tage", 3800),
                 z("monatliche Arbeitszeit:\t173,2 Stunden", 3800),
                 z("zugrundeliegender Kollektivvertrag:\tHandel", 3800),
                 z("Mitarbeitervorsorgebeitrag ab:\t01.03.2005\r\n\r\n", 3800),
                 z("Wir ersuchen um Kenntnisnahme.\r\n\r\n"), z("Mit freundlichen Grüßen"), z("Orv GmbH.", 0, 1, 0)});
}

TEST(DienstzettelZusammenstellen, FrauOhneTitel_Gehalt0_Stundensatz12Komma50)
{
    // Values that are absent leave the caption and its tab in place with nothing after them, as
    // for workplace 7, the vacation, the agreement and the provision start. The line count
    // therefore stays the same, whatever the employee's data lack.
    vergleichen(Zusammenstellen(0, frau()),
                {z("Frau\r\n", 5500), z("Berger Anna", 0, 1), z(""), z("Ring 1"), z("1010 Wien\r\n"),
                 z("\tWien, 15.03.2010\r\n\tDVR-Nr.: 0012345\r\n\r\n\r\n\r\n"), z("Sehr geehrte Frau Berger!\r\n"),
                 z("Im beiderseitigen Einvernehmen überreichen wir Ihnen folgenden\r\n"),
                 z("Dienstzettel\r\n", 0, 2, 18, 2),
                 z("Beginn des Dienstverhältnisses:\t01.03.2005", 3800),
                 z("Ende des Dienstverhältnisses:\t---", 3800), z("Kündigungsfrist:\t", 3800),
                 z("gewöhnlicher Arbeitsort:\t", 3800), z("Gehalt-/Lohnschema:\t", 3800),
                 z("vorgesehene Verwendung:\tBuchhalter", 3800), z("Anfangsbezug:\t12,50", 3800),
                 z("Entgelt fällig am:\tLetzten des Monats", 3800), z("Urlaubsanspruch:\t", 3800),
                 z("monatliche Arbeitszeit:\t173,2 Stunden", 3800), z("zugrundeliegender Kollektivvertrag:\t", 3800),
                 z("Mitarbeitervorsorgebeitrag ab:\t\r\n\r\n", 3800),
                 z("Wir ersuchen um Kenntnisnahme.\r\n\r\n"), z("Mit freundlichen Grüßen"), z("Orv GmbH.", 0, 1, 0)});
}

TEST(DienstzettelZusammenstellen, AenderungEndetMitNeunLeerenZeilen)
{
    vergleichen(Zusammenstellen(1, mann()),
                {z("Herr\r\n", 5500), z("Dr. Muster Max", 0, 1), z(""), z("Ring 1"), z("1010 Wien\r\n"),
                 z("\tWien, 15.03.2010\r\n\tDVR-Nr.: 0012345\r\n\r\n\r\n\r\n"), z("Sehr geehrter Herr Dr. Muster!\r\n"),
                 z("Der mit Ihnen abgeschlossene Dienstvertrag wird einvernehmlich wie folgt abgeändert:\r\n\r\n"),
                 z("\r\n"), z("\r\n"), z("\r\n"), z("\r\n"), z("Wir ersuchen um Kenntnisnahme.\r\n\r\n"),
                 z("Mit freundlichen Grüßen"), z("Orv GmbH.", 0, 1), z(""), z(""), z(""), z(""), z(""), z(""), z(""),
                 z(""), z("", 0, 0, 0)});
}

TEST(DienstzettelZusammenstellen, Abrechnungsjahr2002OhneVorsorgedatum)
{
    Daten d = mann();
    d.abrechnungsjahr = 2002;
    EXPECT_EQ(Zusammenstellen(0, d)[20].text, U("Mitarbeitervorsorgebeitrag ab:\t\r\n\r\n"));
}

// One pay-day case: the two stored characters, the following-month option and the wording expected
// from both.
struct ZahltagFall {
    const char* name;
    const char* stellen;
    bool folgemonat;
    const char* wert;
};
// Without this, GoogleTest would print the struct as raw bytes in a failure message.
void PrintTo(const ZahltagFall& f, std::ostream* os) { *os << f.name; }
class ZahltagTest : public ::testing::TestWithParam<ZahltagFall> {};
TEST_P(ZahltagTest, Wortlaut)
{
    EXPECT_EQ(Zahltag(einstellungen(GetParam().stellen), GetParam().folgemonat), U(GetParam().wert));
}
// The option chooses "des Monats" or "des Folgemonats" independently of the day. A day is printed
// as stored, so "05" keeps its zero, while "00" and two blanks both give "Letzten".
INSTANTIATE_TEST_SUITE_P(Faelle, ZahltagTest,
                         ::testing::Values(ZahltagFall{"Tag15_Folgemonat", "15", true, "15. des Folgemonats"},
                                           ZahltagFall{"Tag15_Monat", "15", false, "15. des Monats"},
                                           ZahltagFall{"Tag05_WieGespeichert", "05", false, "05. des Monats"},
                                           ZahltagFall{"Tag00_LetztenDesMonats", "00", false, "Letzten des Monats"},
                                           ZahltagFall{"Leer_LetztenDesFolgemonats", "  ", true, "Letzten des Folgemonats"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DienstzettelWerte, UrlaubsanspruchTageOderStunden)
{
    // The unit follows from the size of the number alone: 25 and 50 read as days, 200 as hours,
    // and 0 gives empty text instead of "0,00 Tage".
    EXPECT_EQ(Urlaubsanspruch(0), U(""));
    EXPECT_EQ(Urlaubsanspruch(25), U("25,00 Tage"));
    EXPECT_EQ(Urlaubsanspruch(50), U("50,00 Tage"));
    EXPECT_EQ(Urlaubsanspruch(200), U("200,00 Stunden"));
}

TEST(DienstzettelWerte, UrlaubsanspruchSpaetestesJahrMitWertDerBeschaeftigung)
{
    // Records: employment < year < sick < accident < doctor < vacation < partial < carried over >
    const QString text = U("1<2008<1200<0<0<2500<0<0>1<2009<1200<0<0<0<0<0>1<2011<0<0<0<3000<0<0>"
                           "2<2010<0<0<0<2200<0<0>");
    // Vacation is the sixth field and is stored in hundredths, so 2500 means 25. Employment 1
    // asked for 2010 passes over 2011 as too late and 2009 as 0, and takes 2008.
    EXPECT_DOUBLE_EQ(UrlaubsanspruchAusAnspruechen(text, 1, 2010), 25);  // 2009 holds 0, 2011 is later
    EXPECT_DOUBLE_EQ(UrlaubsanspruchAusAnspruechen(text, 2, 2010), 22);
    // 2007 lies before the first record of employment 1, and employment 3 below has no record;
    // both give 0 rather than an error.
    EXPECT_DOUBLE_EQ(UrlaubsanspruchAusAnspruechen(text, 1, 2007), 0);
    EXPECT_DOUBLE_EQ(UrlaubsanspruchAusAnspruechen(text, 3, 2010), 0);
}

TEST(DienstzettelWerte, VorsorgebeginnDerBeschaeftigung)
{
    const int t1 = basSubAllg::DatumAlsZahl(QDate(2005, 3, 1));
    const int t2 = basSubAllg::DatumAlsZahl(QDate(2008, 1, 1));
    // Employment 1 is listed twice, first with 2005 and then with 2008, to show which entry wins.
    const QString d = U("a#b#M1+%1*2+%2*1+%2*#").arg(t1).arg(t2);
    EXPECT_EQ(Vorsorgebeginn(d, 1, 2010), QDate(2008, 1, 1));  // the last match counts
    // An unknown employment, the year 2002, a section without "M" and a stored number of 0 all
    // give an invalid QDate, which the letter prints as an empty value.
    EXPECT_EQ(Vorsorgebeginn(d, 3, 2010), QDate());
    EXPECT_EQ(Vorsorgebeginn(d, 1, 2002), QDate());
    EXPECT_EQ(Vorsorgebeginn(U("a#b#1+%1*#").arg(t1), 1, 2010), QDate());  // no leading "M"
    EXPECT_EQ(Vorsorgebeginn(U("a#b#M1+0*2+0*#"), 1, 2010), QDate());
}

TEST(DienstzettelEinfuegen, FormateUndTabulatoren)
{
    QTextDocument dok;
    dok.setDefaultFont(QFont(U("Arial"), 11));
    // The old text is there to show that Einfuegen replaces the document's content instead of
    // adding to it.
    dok.setPlainText(U("alter Text"));
    Einfuegen(dok, Zusammenstellen(0, mann()));
    const QString text = dok.toPlainText();
    EXPECT_FALSE(text.contains(U("alter Text")));
    // The composed lines end in "\r\n"; the document must turn these into paragraphs and keep no
    // "\r" as a character.
    EXPECT_FALSE(text.contains(u'\r'));
    // A position in the plain text can be used as a document position, because each paragraph
    // break counts as one character in both.
    const QTextBlock titel = dok.findBlock(int(text.indexOf(U("Dienstzettel"))));
    // alignment() can also hold vertical flags, so the mask leaves the horizontal part for the
    // comparison.
    EXPECT_EQ(titel.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat f = titel.begin().fragment().charFormat();
    EXPECT_EQ(f.fontPointSize(), 18);
    // Style 2 means bold and underlined together, as this and the next check show.
    EXPECT_TRUE(f.fontUnderline());
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    const QTextBlock anrede = dok.findBlock(int(text.indexOf(U("Sehr geehrter"))));
    ASSERT_EQ(anrede.blockFormat().tabPositions().size(), 1);
    // The salutation has tab 0 of its own. It still has 5500, because a line with tab 0 keeps the
    // stop set before it, here by the first line.
    EXPECT_EQ(rtf::TabulatorTwips(anrede.blockFormat()), 5500);
    const QTextBlock beginn = dok.findBlock(int(text.indexOf(U("Beginn des"))));
    EXPECT_EQ(rtf::TabulatorTwips(beginn.blockFormat()), 3800);
    const QTextBlock gruss = dok.findBlock(int(text.indexOf(U("Mit freundlichen"))));
    EXPECT_EQ(rtf::TabulatorTwips(gruss.blockFormat()), 3800);  // stays in force
    // Unlike the tab stop, bold does not carry over from earlier lines such as the name or the
    // title.
    EXPECT_NE(gruss.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // Stored as RTF and read back, the letter keeps its tab stops.
    const QString gespeichert = rtf::RtfSchreiben(dok);
    EXPECT_TRUE(gespeichert.contains(U("\\tx5500")));
    EXPECT_TRUE(gespeichert.contains(U("\\tx3800")));
    QTextDocument wieder;
    ASSERT_TRUE(rtf::RtfLesen(gespeichert, wieder));
    EXPECT_EQ(rtf::TabulatorTwips(wieder.findBlock(int(wieder.toPlainText().indexOf(U("Beginn des")))).blockFormat()), 3800);
}

class DienstzettelDruckTest : public orvtest::ListendruckerTest {
protected:
    // The lines go through a document rather than being joined, so the text printed has the
    // paragraphs that Einfuegen makes of them.
    static QString brief()
    {
        QTextDocument dok;
        Einfuegen(dok, Zusammenstellen(0, mann()));
        return dok.toPlainText();
    }
};

TEST_F(DienstzettelDruckTest, FuenfExemplareFuenfAuftraege_NullKeiner)
{
    // Jobs are counted as a difference, so the counter's starting value does not matter. After the
    // call for 0 copies the difference must still be 5.
    const int vorher = dru->GesendeteAuftraege();
    EXPECT_EQ(ExemplareDrucken(*dru, U("Orv GmbH."), brief(), 5), 5);
    EXPECT_EQ(dru->GesendeteAuftraege() - vorher, 5);
    EXPECT_EQ(ExemplareDrucken(*dru, U("Orv GmbH."), brief(), 0), 0);
    EXPECT_EQ(dru->GesendeteAuftraege() - vorher, 5);
}

TEST_F(DienstzettelDruckTest, BriefkopfUndBriefBei25Millimetern)
{
    ASSERT_TRUE(Drucken(*dru, U("Orv GmbH. Hauptstraße 1"), brief()));
    const druck::Seite& s = dru->Auftrag().seiten.at(0);
    // Both operations are indexed below, so a page with fewer must stop the test here.
    ASSERT_GE(s.operationen.size(), 2u);
    EXPECT_EQ(s.operationen[0].art, druck::Art::RichText);
    EXPECT_DOUBLE_EQ(s.operationen[0].p1.x(), 25);
    EXPECT_DOUBLE_EQ(s.operationen[0].p1.y(), 20);
    EXPECT_EQ(s.operationen[1].art, druck::Art::RichText);
    EXPECT_DOUBLE_EQ(s.operationen[1].p1.x(), 25);
    // The letterhead starts at 20 and the letter 10 below its end, so any letterhead with a height
    // puts the letter beyond 30. The exact value depends on the font and is not tested.
    EXPECT_GT(s.operationen[1].p1.y(), 30);  // 10 mm below the letterhead's end
}

TEST_F(DienstzettelDruckTest, BriefInEinePDFDatei)
{
    const QString pdf = pfad(U("Dienstzettel.pdf"));
    // The file must be set before printing, as the job would otherwise not be written to it.
    dru->setPdfDatei(pdf);
    ASSERT_TRUE(Drucken(*dru, U("Orv GmbH. Hauptstraße 1"), brief()));
    const QString text = orvtest::PdfText(pdf);
    // The pieces come from the letterhead, the title, a caption, two composed values and the
    // closing, so losing any of these parts of the letter is noticed.
    for (const char* teil : {"Orv GmbH. Hauptstraße 1", "Dienstzettel", "Beginn des Dienstverhältnisses:", "01.03.2005",
                             "15. des Folgemonats", "Mit freundlichen Grüßen"})
        EXPECT_TRUE(text.contains(U(teil))) << teil << "\n" << text.toStdString();
}

} // namespace
