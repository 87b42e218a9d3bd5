/*
 * Takes the yearly contribution base statement from single payroll rows to the printed page. The
 * first tests work without a database: they classify rows by SV group, add rows up into group
 * values and build fixed-length records from hand-filled structures. The later ones fill a folder
 * database, load and check the year's marks through Jahresmerkmale and pass that state to
 * Ermitteln, whose grid, records or printout they compare. Laden, Pruefen and Ermitteln have to
 * run in this order, because the grid stays empty for an unchecked state. The fund list, the
 * version year and the fixed clock are global state that the tests set themselves.
 */
#include "Golden.h"
#include "Jahrestestdaten.h"
#include "../print/Druckliste.h"
#include "print/Drucker.h"
#include "print/Listendruck.h"

#include "masterdata/clsArbeitsstaette.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Heute.h"
#include "platform/Datum.h"
#include "yearend/Beitragsgrundlagen.h"
#include "yearend/Jahresmerkmale.h"

#include <gtest/gtest.h>

using namespace Beitragsgrundlagen;

namespace {

// One classification case: svGruppe and vorjahr go in, gruppe, art and slot are expected back. The
// flag matters because the same SV group can land elsewhere in previous-year data: 6 gives 4/9/0
// without it and 10/1/2 with it.
struct ArtFall {
    const char* name;
    int svGruppe;
    bool vorjahr;
    int gruppe, art, slot;
};
// GoogleTest finds this overload through the namespace of ArtFall, so a failing case is reported
// by its name and not as a dump of bytes.
void PrintTo(const ArtFall& f, std::ostream* os) { *os << f.name; }
class Einordnungen : public ::testing::TestWithParam<ArtFall> {};

} // namespace

// The three values are checked with EXPECT, so a wrong group still shows which art and slot came
// with it.
TEST_P(Einordnungen, GruppeArtSlot)
{
    const auto& f = GetParam();
    const Einordnung e = GruppeDerZeile(f.svGruppe, f.vorjahr);
    EXPECT_EQ(e.gruppe, f.gruppe);
    EXPECT_EQ(e.art, f.art);
    EXPECT_EQ(e.slot, f.slot);
}

// In these cases the previous year's groups lie ten above the current ones (0, 2, 4 become 10, 12,
// 14) and its slots are 2 and 3 instead of 0 and 1. The lambda turns the case names into test
// names, so they must be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Einordnungen,
    ::testing::Values(ArtFall{"Arbeiter1", 1, false, 0, 1, 0}, ArtFall{"Angestellter30", 30, false, 0, 5, 0},
                      ArtFall{"Gruppe29Geringf", 29, false, 2, 7, 1}, ArtFall{"Gruppe38Geringf", 38, false, 2, 8, 1},
                      ArtFall{"Gruppe80Arbeiter", 80, false, 0, 1, 0}, ArtFall{"Gruppe86Angestellter", 86, false, 0, 5, 0},
                      ArtFall{"Gruppe90Arbeiter", 90, false, 0, 1, 0}, ArtFall{"Gruppe6Sonstige", 6, false, 4, 9, 0},
                      ArtFall{"Gruppe66Sonstige", 66, false, 4, 9, 0},
                      // the previous year knows group 6 only as an ordinary worker group
                      ArtFall{"Vorjahr6", 6, true, 10, 1, 2}, ArtFall{"Vorjahr36", 36, true, 14, 9, 2},
                      ArtFall{"Vorjahr28", 28, true, 12, 7, 3}),
    [](const ::testing::TestParamInfo<ArtFall>& i) { return std::string(i.param.name); });

namespace {
// SV group 1 is classified as group 0, art 1, slot 0, which is why the test below reads its
// results from gruppen.at(0) and arten[0].
Kontozeile kz(int monat, double lfd, double sz = 0, double mv = 0)
{
    Kontozeile z;
    z.monat = monat;
    z.svGruppe = 1;
    z.BemessungSVlfd = lfd;
    z.BemessungSVSZ = sz;
    z.Mitarbeitervorsorgebeitrag = mv;
    return z;
}
} // namespace

TEST(BGNWerte, MonateUndEntschaedigungsende)
{
    Dienstnehmerwerte w;
    Kontozeile m12 = kz(12, 0);
    // compensation for notice to 15.02. of the next year, for holiday to 10.01.: the later one counts
    m12.kuendigungBis = vb::DatumAlsSerial(QDate(2011, 2, 15));
    m12.urlaubBis = vb::DatumAlsSerial(QDate(2011, 1, 10));
    // March and April bring running pay of 1000 each, April also 500 of special payments. May and
    // December have no contribution base, so the sums stay at 2000 and 500, and December matters
    // only through its compensation dates.
    ZeilenAuswerten(w, {kz(3, 1000, 0, 1000), kz(4, 1000, 500, 1000), kz(5, 0, 0, -50), m12}, {});
    const Gruppenwerte& g = w.gruppen.at(0);
    EXPECT_EQ(g.von, 3);
    EXPECT_EQ(g.bis, 2);  // the month of the later compensation end, even before the bases
    EXPECT_EQ(g.mvVon, 3);
    // May's provision base of -50 lowers the sum, 1000 + 1000 - 50 = 1950, but does not extend the
    // range, which ends in April.
    EXPECT_EQ(g.mvBis, 4);
    EXPECT_DOUBLE_EQ(g.lfd, 2000);
    EXPECT_DOUBLE_EQ(g.sz, 500);
    EXPECT_DOUBLE_EQ(g.mv, 1950);
    EXPECT_EQ(w.arten[0], 1);
}

namespace {
// A line with running pay, special payments, provision and part pay filled, as the base for the
// record tests. The amounts fit together: 1.53 % of the provision base 24,000 is 367.20. The
// provision range starts one month after the pay range, so mixed-up month fields show.
Linie linie()
{
    Linie l;
    l.gruppe = 0;
    l.dnNummer = 12;
    l.art = 5;
    l.lfd = 24000;
    l.sz = 4000;
    l.mv = 24000;
    l.mvBetrag = 367.20;
    l.te = 300;
    l.teTage = 4;
    l.von = 1;
    l.bis = 12;
    l.mvVon = 2;
    l.mvBis = 12;
    return l;
}
Personenangaben person()
{
    Personenangaben p;
    p.zuname = QStringLiteral("Muster");
    p.vorname = QStringLiteral("Eva");
    p.versicherungsnummer = QStringLiteral("1234150385");
    return p;
}
Firmenangaben firmaAngaben()
{
    Firmenangaben f;
    f.kontonummer = QStringLiteral("123");
    f.krankenkasse = 11;
    f.firmenname = QStringLiteral("Muster GmbH");
    f.telefon = QStringLiteral("01 555 12");
    f.finanzamt = 7;
    f.steuernummer = 1234567;
    f.jahr = 2010;
    return f;
}
} // namespace

TEST(BGNSatz, FelderUndGolden)
{
    gAbrechnungsjahr = 2010;
    const QString ref = Referenz(12, QDateTime(QDate(2011, 1, 31), QTime(15, 32)));
    // The number is padded to four digits, and the time follows the date without a colon.
    EXPECT_EQ(ref, QStringLiteral("0012/31.01.2011/1532"));
    const QString s = BGNSatz(linie(), person(), firmaAngaben(), ref);
    ASSERT_EQ(s.size(), 450);
    // First and last month of the line as two digits each, 01 and 12, followed by the year.
    EXPECT_EQ(s.mid(122, 8), QStringLiteral("01122010"));
    EXPECT_EQ(s.at(158), u'5');
    EXPECT_EQ(s.at(300), u'J');
    EXPECT_TRUE(orvtest::WieErwartet(s.toUtf8(), QStringLiteral("BGN_40.txt")));

    // Only the amounts under test are changed, everything else stays as in the golden record
    // above.
    Linie negativ = linie();
    negativ.lfd = -12.50;
    negativ.mv = -10;
    negativ.sz = 0;
    const QString n = BGNSatz(negativ, person(), firmaAngaben(), ref);
    // Amounts are written in cents with the minus sign behind the digits: -12.50 becomes 1250,
    // padded to 001250 and closed with "-".
    EXPECT_EQ(n.mid(130, 7), QStringLiteral("001250-"));
    EXPECT_EQ(n.mid(366, 24), QString(24, u'0'));  // a negative provision base leaves zeros
    EXPECT_EQ(n.at(300), u'N');                    // no SZ base, no bonus entitlement
}

TEST(BGNSatz, ArbeitsstaetteMitUndOhne)
{
    const QString ref = QStringLiteral("0012/31.01.2011/1532");
    clsArbeitsstaette a;
    a.setStrasse(QStringLiteral("Werkstraße"));
    a.setHausnummerVon(QStringLiteral("3"));
    a.setPLZ(QStringLiteral("4020"));
    a.setOrt(QStringLiteral("Linz"));
    a.setGemeindekennziffer(QStringLiteral("40101"));
    a.setPolitischeGemeinde(QStringLiteral("Linz"));
    const QString mit = ArbeitsstaettenSatz(linie(), person(), firmaAngaben(), ref, &a, QDate(2011, 1, 31));
    ASSERT_EQ(mit.size(), 300);
    EXPECT_EQ(mit.mid(46, 4), QStringLiteral("2010"));
    EXPECT_TRUE(orvtest::WieErwartet(mit.toUtf8(), QStringLiteral("Arbeitsstaette_45.txt")));
    // A null workplace is a permitted input: the 174 characters from position 61 stay blank, so
    // the fields behind them keep their positions.
    const QString ohne = ArbeitsstaettenSatz(linie(), person(), firmaAngaben(), ref, nullptr, QDate(2011, 1, 31));
    EXPECT_EQ(ohne.mid(61, 174), QString(174, u' '));
    EXPECT_TRUE(orvtest::WieErwartet(ohne.toUtf8(), QStringLiteral("Arbeitsstaette_45_ohne.txt")));
}

class BGNAusDerDatenbank : public orvtest::Jahrestest {
protected:
    // The version year and the fixed clock outlive a single test. Without this reset the later
    // tests in the same process would run with the values of the last one.
    void TearDown() override
    {
        VersionsjahrSetzen(0);
        vb::HeuteFestlegen({});
        orvtest::Jahrestest::TearDown();
    }
};

// Groups 0, 2 and 4 in this order with title, lines, sums and an empty row; the running number
// counts over the whole statement.
TEST_F(BGNAusDerDatenbank, GitterNachGruppen)
{
    ordnerAnlegen(2010);
    anlegen({{1, QStringLiteral("Arbeit"), QStringLiteral("Anna"), orvtest::Periode(1, QDate(2005, 1, 1))},
             {2, QStringLiteral("Gering"), QStringLiteral("Gert"), orvtest::Periode(1, QDate(2010, 7, 1)), QStringLiteral("2345010180")}});
    // Holds fund 11 with account 123, the pair that Ermitteln is asked for below.
    gKrankenkassenliste = QStringLiteral("1*11*123*0*0#");
    firma(1, 7, 1234567);
    // Twelve months of 2,000 make the 24,000 of the first group; the six months of 300 in the next
    // call make the 1,800 of the second.
    monate(1, 12, {{QStringLiteral("BemessungSVlfd"), 2000.0}});
    monate(7, 12, {{QStringLiteral("DNNummer"), 2}, {QStringLiteral("SVGruppe"), 29}, {QStringLiteral("BemessungSVlfd"), 300.0}});
    // SV group 36 puts the same person into a further group with a provision base only: 2 x 100 =
    // 200, and 1.53 % of it is 3.06.
    monate(7, 8, {{QStringLiteral("DNNummer"), 2}, {QStringLiteral("SVGruppe"), 36}, {QStringLiteral("BemessungSVlfd"), 0.0},
                  {QStringLiteral("Mitarbeitervorsorgebeitrag"), 100.0}});
    zeile({{QStringLiteral("DNNummer"), 1}, {QStringLiteral("KrankenkasseKontonummer"), QStringLiteral("999")},
           {QStringLiteral("BemessungSVlfd"), 5000.0}});  // another account: not in this statement
    // The reference in each record contains date and time, so the clock must stand still before
    // Ermitteln runs.
    vb::HeuteFestlegen(QDateTime(QDate(2011, 1, 31), QTime(15, 32)));

    Datenbank db(gVerbindungOrdnerDB);
    Jahresmerkmale::Stand s = Jahresmerkmale::Laden(db, 2010);
    const Ergebnis vorher = Ermitteln(db, s, 11, QStringLiteral("123"), {});
    EXPECT_TRUE(vorher.gitter.empty());  // before the check nobody has "Ja"
    // Changes the state s in place; the same call to Ermitteln that returned an empty grid before
    // now delivers the statement.
    Jahresmerkmale::Pruefen(db, s);
    const Ergebnis e = Ermitteln(db, s, 11, QStringLiteral("123"), {});
    QStringList zeilen;
    for (const QStringList& z : e.gitter)
        zeilen << z.join(u'|');
    // Column 0 is the employee number, column 3 the art and column 5 the running number. Gering
    // Gert therefore appears as employee 2 in two groups, with the running numbers 2 and 3.
    const QStringList erwartet{
        QStringLiteral("|Arbeiter und Angestellte:||||||||||||11000"),
        QStringLiteral("1|Arbeit Anna|1234150385|1|01-12|1|24.000,00|||||||"),
        QStringLiteral("|Summen:|||||24.000,00|||||||11005"),
        QStringLiteral("|||||||||||||"),
        QStringLiteral("|Geringf. besch. Dienstnehmer:||||||||||||11000"),
        QStringLiteral("2|Gering Gert|2345010180|7|07-12|2|1.800,00|||||||"),
        QStringLiteral("|Summen:|||||1.800,00|||||||11005"),
        QStringLiteral("|||||||||||||"),
        // only a provision base: title and line, no sum row
        QStringLiteral("|Sonstige Dienstnehmer:||||||||||||11000"),
        QStringLiteral("2|Gering Gert|2345010180|9|00-00|3|||07-08|200,00|3,06|||"),
    };
    EXPECT_EQ(zeilen, erwartet);
    // One record per employee line; titles, sums and empty rows get none, while the line with only
    // a provision base does.
    ASSERT_EQ(e.saetze.size(), 3u);
    EXPECT_EQ(e.saetze[0].bgn.mid(407, 20), QStringLiteral("0001/31.01.2011/1532"));
    EXPECT_EQ(e.rahmentitel, gKrankenkassenName[11] + QStringLiteral(" Gebietskrankenkasse, Kto.Nr. 123"));

    // a payroll year after the program version's year: shown, nothing prepared
    VersionsjahrSetzen(2009);
    const Ergebnis alt = Ermitteln(db, s, 11, QStringLiteral("123"), {});
    EXPECT_EQ(alt.gitter.size(), e.gitter.size());
    EXPECT_TRUE(alt.saetze.empty());
    EXPECT_TRUE(alt.versionZuAlt);
}

// 2003: a person known only from `DiverseDaten` is listed under 9800 with the name from `Text`;
// the employee index is not written.
TEST_F(BGNAusDerDatenbank, PersonAusDiverseDaten2003)
{
    ordnerAnlegen(2003);
    gKrankenkassenliste = QStringLiteral("1*11*123*0*0#");
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Betrag1 returns as the running pay 1.500,00, Betrag3 as the last month of 01-02, Betrag6
        // as the insurance number and Betrag8 as art 5. Betrag4 matches the fund 11 asked for
        // below.
        db.ausfuehren(QStringLiteral("INSERT INTO \"DiverseDaten\" (\"Art\", \"Jahr\", \"Text\", \"Betrag1\", \"Betrag2\", "
                                     "\"Betrag3\", \"Betrag4\", \"Betrag6\", \"Betrag8\") VALUES (100, 2002, ?, 1500, 300, 2, 11, "
                                     "1234150385, 5)"),
                      {QStringLiteral("Alt Hans Peter")});
        // This row has no Betrag3 and a Betrag8 of 3. It must not be listed: the four grid rows
        // expected below are title, one line, sum and empty row.
        db.ausfuehren(QStringLiteral("INSERT INTO \"DiverseDaten\" (\"Art\", \"Jahr\", \"Text\", \"Betrag1\", \"Betrag4\", "
                                     "\"Betrag6\", \"Betrag8\") VALUES (100, 2002, 'Ohne Art', 100, 11, 1, 3)"));
    }
    Datenbank db(gVerbindungOrdnerDB);
    Jahresmerkmale::Stand s = Jahresmerkmale::Laden(db, 2003);
    Jahresmerkmale::Pruefen(db, s);
    const Ergebnis e = Ermitteln(db, s, 11, QStringLiteral("123"), {});
    ASSERT_EQ(e.gitter.size(), 4u);
    EXPECT_EQ(e.gitter[0][1], QString::fromUtf8("Arb./Ang., jahresüberschr. aus 2002:"));
    // The first word of the text is the surname and the remaining words are joined without a
    // blank, so "Alt Hans Peter" appears as "Alt HansPeter".
    EXPECT_EQ(e.gitter[1].mid(0, 7).join(u'|'), QStringLiteral("9800|Alt HansPeter|1234150385|5|01-02|1|1.500,00"));
    EXPECT_TRUE(gDNZuname[9800].isEmpty());
}

// The printed statement: every column of a row stands clear of the next, and no vertical rule runs
// through a text. A line with all columns filled (running pay, special payments, provision base and
// amount, part pay) and amounts of six digits, as a large statement has them.
namespace {

struct Textkasten {
    // Box in millimetres, starting at the text's print position. The height is the font size
    // converted from points, size * 25.4 / 72, so 9 points give 3.175 mm.
    QRectF r;
    QString text;
};

// The texts and rules of a page, for the overlap checks.
std::vector<Textkasten> textkaesten(const druck::Seite& seite)
{
    std::vector<Textkasten> k;
    // Blank texts are left out, since they would report overlaps that nobody can see on paper.
    for (const druck::Operation& o : seite.operationen)
        if (o.art == druck::Art::Text && !o.text.trimmed().isEmpty())
            k.push_back({QRectF(o.p1.x(), o.p1.y(), o.breite, o.schrift.punkte * 25.4 / 72), o.text});
    return k;
}

// Returns one message per clash with page, position and text; an empty list means that the pages
// passed. Texts are compared only within their own page, each pair once.
QStringList ueberschneidungen(const druck::Druckauftrag& a)
{
    QStringList fehler;
    for (size_t s = 0; s < a.seiten.size(); ++s) {
        const std::vector<Textkasten> k = textkaesten(a.seiten[s]);
        // two texts of one row
        for (size_t i = 0; i < k.size(); ++i)
            for (size_t j = i + 1; j < k.size(); ++j) {
                // Each box shrinks by 0.1 mm at the sides and 0.5 mm at top and bottom. Texts that
                // merely touch, or rows whose boxes overlap by less than 1 mm in height, are thus
                // not reported.
                const QRectF x = k[i].r.adjusted(0.1, 0.5, -0.1, -0.5), y = k[j].r.adjusted(0.1, 0.5, -0.1, -0.5);
                if (x.intersects(y))
                    fehler << QStringLiteral("Seite %1: \"%2\" bei %3 und \"%4\" bei %5").arg(s + 1).arg(k[i].text).arg(k[i].r.x())
                                  .arg(k[j].text).arg(k[j].r.x());
            }
        // a vertical rule through a text
        for (const druck::Operation& o : a.seiten[s].operationen) {
            // Only lines with exactly the same x at both ends count as vertical rules; horizontal
            // and slanting ones are skipped.
            if (o.art != druck::Art::Linie || o.p1.x() != o.p2.x())
                continue;
            // A rule may be drawn upwards, so its ends are put in order before the height is
            // compared with the text. A rule within 0.1 mm of a text's edge is tolerated.
            const double oben = std::min(o.p1.y(), o.p2.y()), unten = std::max(o.p1.y(), o.p2.y());
            for (const Textkasten& t : k)
                if (o.p1.x() > t.r.left() + 0.1 && o.p1.x() < t.r.right() - 0.1 && t.r.bottom() > oben && t.r.top() < unten)
                    fehler << QStringLiteral("Seite %1: Linie bei %2 durch \"%3\"").arg(s + 1).arg(o.p1.x()).arg(t.text);
        }
    }
    return fehler;
}

} // namespace

TEST_F(BGNAusDerDatenbank, DruckOhneUeberschneidungen)
{
    ordnerAnlegen(2010);
    anlegen({{1, QStringLiteral("Arbeit"), QStringLiteral("Anna"), orvtest::Periode(1, QDate(2005, 1, 1))}});
    gKrankenkassenliste = QStringLiteral("1*11*123*0*0#");
    firma(1, 7, 1234567);
    // Twelve months of 20,000 give six-digit sums of 240,000 for running pay and provision base,
    // wide enough to strain the columns.
    monate(1, 12, {{QStringLiteral("BemessungSVlfd"), 20000.0}, {QStringLiteral("Mitarbeitervorsorgebeitrag"), 20000.0}});
    monate(6, 6, {{QStringLiteral("BemessungSVlfd"), 0.0}, {QStringLiteral("BemessungSVSZ"), 40000.0}});
    monate(3, 3, {{QStringLiteral("BemessungSVlfd"), 0.0}, {QStringLiteral("BemessungTeilentgelt"), 12345.67},
                  {QStringLiteral("TageTeilentgelt"), 12}});
    vb::HeuteFestlegen(QDateTime(QDate(2011, 1, 31), QTime(15, 32)));
    // Declared outside the block, because the grid is still needed for printing after the database
    // object is gone.
    Ergebnis e;
    {
        Datenbank db(gVerbindungOrdnerDB);
        Jahresmerkmale::Stand s = Jahresmerkmale::Laden(db, 2010);
        Jahresmerkmale::Pruefen(db, s);
        e = Ermitteln(db, s, 11, QStringLiteral("123"), {});
    }
    // Stops the test before row 1 is read; title, line and sum are the least that one person
    // produces.
    ASSERT_GE(e.gitter.size(), 3u);
    const QStringList& zeile = e.gitter[1];
    // All value columns must be filled, otherwise the overlap check below would pass simply
    // because nothing stands next to anything.
    for (int c : {6, 7, 8, 9, 10, 11, 12})
        EXPECT_FALSE(zeile.value(c).isEmpty()) << "column " << c << " of " << zeile.join(u'|').toStdString();

    // The print grid as the window fills it: the statement's rows without the number column.
    QStringList koepfe;
    // Each part of the format starts with one character that does not belong to the column head,
    // so it is cut off.
    for (const QString& k : kDruckFormat.split(u'|'))
        koepfe << k.mid(1);
    QStringList text{koepfe.join(u'\t')};  // the heads as the window's print grid carries them
    // Dropping column 0 keeps the cells aligned with the heads, which have no employee number
    // column.
    for (const QStringList& z : e.gitter)
        text << z.mid(1).join(u'\t');
    const Listendruck::Tabelle t(kDruckFormat, text);
    orvtest::Listendruckumgebung umgebung;
    std::array<QString, 6> ueberschriften{};
    ueberschriften[0] = QStringLiteral("Beitragsgrundlagennachweis Wiener Gebietskrankenkasse, Kto.Nr. 123, Jahr: 2010");
    const std::array<QString, 6> leer{};
    const std::array<uint8_t, 21> keine{};
    const Listendruck::Layout l = Listendruck::ScrolllisteLayout(29, t.Cols(), ueberschriften, leer, false, keine, leer, 0, 0);
    Drucker dru;
    ASSERT_TRUE(Listendruck::Drucken(dru, t, l, {}));
    // A text that was left out cannot overlap anything, so the check below only means something if
    // none is missing.
    EXPECT_EQ(dru.NichtGedruckteTexte(), 0);
    const QStringList fehler = ueberschneidungen(dru.Auftrag());
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(dru.Auftrag()).toUtf8(), QStringLiteral("BGNDruck.txt")));
}
