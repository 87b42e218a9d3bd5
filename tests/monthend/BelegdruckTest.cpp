// The voucher print: the title by tab and single cost centre, the firm of the page header, the
// layouts of both grids, and the recorded jobs of the voucher grid and of the voucher by cost
// centres as golden listings.
#include "OrvTest.h"
#include "Golden.h"
#include "../print/Druckliste.h"

#include "monthend/Belegdruck.h"
#include "monthend/Belegmodell.h"
#include "print/Drucker.h"
#include "print/Listendruck.h"

#include <gtest/gtest.h>

using namespace Belegdruck;
using Buchungsbeleg::Beleg;
using Buchungsbeleg::Belegzeile;

namespace {

// The literals hold umlauts in UTF-8; read as Latin-1, each umlaut would become two characters and
// no comparison with it would match.
QString U(const char* s) { return QString::fromUtf8(s); }

struct TitelFall {
    const char* name;
    int reiter;
    const char* kostenstelle;
    const char* titel;
};
void PrintTo(const TitelFall& f, std::ostream* os) { *os << f.name; }

// Both an empty cost centre and "0" mean that none is chosen and add no suffix. Tab 4 has no title
// of its own, so the suffix stands alone, with its leading comma.
const TitelFall kTitel[] = {
    {"AlleDN", 1, "", "Buchungsliste Monat 3/2010 (Alle DN)"},
    {"Angestellte", 2, "0", "Buchungsliste Angestellte Monat 3/2010"},
    {"Arbeiter", 3, "", "Buchungsliste Arbeiter Monat 3/2010"},
    {"MitKostenstelle", 1, "12", "Buchungsliste Monat 3/2010 (Alle DN), Kostenstelle 12"},
    {"VorgabenOhneTitel", 4, "12", ", Kostenstelle 12"},
};

class BelegdruckTitel : public ::testing::TestWithParam<TitelFall> {};

TEST_P(BelegdruckTitel, Titel)
{
    Angaben a;
    a.reiter = GetParam().reiter;
    a.kostenstelle = U(GetParam().kostenstelle);
    a.monat = 3;
    a.jahr = 2010;
    EXPECT_EQ(Titel(a), U(GetParam().titel));
}

INSTANTIATE_TEST_SUITE_P(Faelle, BelegdruckTitel, ::testing::ValuesIn(kTitel),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Belegdruck, BetriebDesKopfesUndLayouts)
{
    Angaben a;
    EXPECT_EQ(Parameter(a)[12], U("1"));  // a single firm: the field is hidden
    a.betriebSichtbar = true;
    a.betrieb = QString();
    // With the field visible, an empty text and "0" both stand for the whole enterprise, row 21;
    // another number is passed on as typed.
    EXPECT_EQ(Parameter(a)[12], U("21"));
    a.betrieb = QStringLiteral("0");
    EXPECT_EQ(Parameter(a)[12], U("21"));
    a.betrieb = QStringLiteral("3");
    EXPECT_EQ(Parameter(a)[12], U("3"));
    const QStringList sV = Parameter(a);
    ASSERT_EQ(sV.size(), 16);
    EXPECT_EQ(sV[1], U("20<90<150<190<"));
    EXPECT_EQ(sV[2], U("<89<110<152<"));
    EXPECT_EQ(sV[4], U("1"));
    a.kostenstellenGesamt = true;
    // The two texts change together: four values each for the ordinary grid, six each for the one
    // by cost centres. The first value of the second text is empty in both.
    EXPECT_EQ(Parameter(a)[1], U("20<80<120<150<160<190<"));
    EXPECT_EQ(Parameter(a)[2], U("<79<95<121<151<170<"));
}

Belegzeile zeile(const char* text, const char* konto, double soll, double haben)
{
    Belegzeile z;
    z.text = U(text);
    z.konto = QString::fromLatin1(konto);
    z.soll = soll;
    z.haben = haben;
    return z;
}

// A balanced voucher: debit 2100.00 + 94.50 and credit 200.00 + 1900.00 + 94.50 both give 2194.50.
// The sums are set by hand, so they must be changed along with the lines, as must the cost centres
// 1500.00 + 600.00 = 2100.00.
Beleg beleg()
{
    Beleg b;
    Belegzeile l = zeile("Löhne und Gehälter", "6000", 2100.00, 0);
    l.kostenstellen = {{1, 1500.00}, {2, 600.00}};
    b.buchungen.push_back(l);
    b.buchungen.push_back(zeile("Verbindl. Finanzamt", "3640", 0, 200.00));
    Belegzeile n = zeile("N E T T O", "3670", 0, 1900.00);
    n.art = Buchungsbeleg::Zeilenart::Netto;
    b.buchungen.push_back(n);
    b.abgabenblock = true;
    Belegzeile db = zeile("DB", "6610", 94.50, 0);
    db.art = Buchungsbeleg::Zeilenart::AbgabeSoll;
    b.abgaben.push_back(db);
    // The first line was copied into the list, so the variable can be reused; the new value also
    // resets the kind, which is why it is set again.
    db = zeile("DB", "3640", 0, 94.50);
    db.art = Buchungsbeleg::Zeilenart::AbgabeHaben;
    b.abgaben.push_back(db);
    b.summeSoll = 2194.50;
    b.summeHaben = 2194.50;
    return b;
}

QString drucken(const QString& format, const std::vector<Buchungsbeleg::Gitterzeile>& zeilen, const QStringList& sV)
{
    QStringList kopf;
    // Takes the headings from the grid's format: the first character of each part is dropped, then
    // the padding.
    for (QString t : format.split(u'|', Qt::SkipEmptyParts))
        kopf << t.mid(1).trimmed();
    // The extra tab gives the heading row an empty last cell, matching the data rows, which carry
    // their code there.
    QStringList text{kopf.join(u'\t') + u'\t'};
    for (const auto& z : zeilen)
        text << z.zellen.join(u'\t') + u'\t' + z.code;
    const Listendruck::Tabelle t(format, text);
    Drucker dru;
    // EXPECT rather than ASSERT, because ASSERT leaves the function with a bare return and this
    // one returns a value.
    EXPECT_TRUE(Listendruck::Drucken(dru, t, Listendruck::LayoutLesen(sV, t.Cols()), {}));
    return orvtest::Auflistung(dru.Auftrag());
}

TEST(Belegdruck, AuftragBeiderGitter)
{
    orvtest::Listendruckumgebung umgebung;
    Angaben a;
    a.monat = 3;
    a.jahr = 2010;
    EXPECT_TRUE(orvtest::WieErwartet(
        drucken(Buchungsbeleg::BuchenFormat(), Buchungsbeleg::BuchenZeilen(beleg()), Parameter(a)).toUtf8(),
        QStringLiteral("BelegDruck.txt")));
    // The same values now describe the second grid. Format, rows and parameters must be switched
    // together, as LayoutLesen reads the parameters against the column count of the table.
    a.reiter = 2;
    a.kostenstellenGesamt = true;
    EXPECT_TRUE(orvtest::WieErwartet(drucken(Buchungsbeleg::KostenstellenGesamtFormat(),
                                             Buchungsbeleg::KostenstellenGesamtZeilen(beleg()), Parameter(a))
                                         .toUtf8(),
                                     QStringLiteral("BelegDruckKostenstellen.txt")));
}

} // namespace
