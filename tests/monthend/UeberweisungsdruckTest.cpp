// The transfer list and the payment slips as the recorded pages show them: golden listings
// (tests/monthend/erwartet/; ORV_GOLDEN_NEU=1 writes them anew) of the list without payees, with
// 26 and 27 payees, for the bank "Ü", with cut texts and the whole enterprise's firm line; the
// slips' coding line as a table and golden listings of the test print and of all slips.
#include "../print/Druckliste.h"
#include "Golden.h"
#include "OrvTest.h"
#include "Testnamen.h"

#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/Ueberweisungsliste.h"
#include "monthend/Zahlscheine.h"
#include "print/Drucker.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Prints lists and slips into a recorded job instead of onto paper and compares its listing with
// golden text. Rows come from zeile(), go through liste() or drucken(), and come back as text;
// counts, sums and positions are checked besides, so that a golden file written anew cannot hide a
// wrong page break or total. The firm's name and address are read from global arrays, which the
// fixture fills before each test. Position checks read the job kept by the last liste() call, so
// that call must come first.
QString U(const char* s) { return QString::fromUtf8(s); }

using Ueberweisungsliste::Zeile;

// Builds a row that would be printed: marked "J" and, given a positive amount, payable. Number,
// name and address derive from dn, so number 7 becomes "0007", "Muster7 Eva" and "Gasse 7, 1010
// Wien", and a row can be recognised in the listing.
Zeile zeile(int dn, double betrag, const QString& mark = QStringLiteral("J"))
{
    Zeile z;
    z.dnText = QStringLiteral("%1").arg(dn, 4, 10, QChar(u'0'));
    z.name = QStringLiteral("Muster%1 Eva").arg(dn);
    z.anschrift = QStringLiteral("Gasse %1, 1010 Wien").arg(dn);
    z.betrag = basLohn::BetragFormatierenDouble(betrag);
    z.mark = mark;
    z.blz = 20111;
    z.kontonummer = QStringLiteral("0001234-567");
    return z;
}

class Druck : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // Held in an optional so that the print environment starts after the base class is set up
        // and, through reset(), ends before the base class is torn down.
        m_umgebung.emplace();
        // Index 1 is the single firm, index 21 the whole enterprise. Different towns make it
        // visible which of the two a page used.
        gFirmaPLZ[1] = QStringLiteral("1010");
        gFirmaOrt[1] = QStringLiteral("Wien");
        gFirmenname[21] = QStringLiteral("Gesamtbetrieb");
        gFirmaPLZ[21] = QStringLiteral("8010");
        gFirmaOrt[21] = QStringLiteral("Graz");
        // Empty on purpose: the employer block then has three lines; one test fills it to get
        // four.
        gFirmenname2[1] = QString();
        gFirmaStrasse[1] = QStringLiteral("Ringstraße 1");
    }
    void TearDown() override
    {
        for (size_t i : {1, 21}) {
            gFirmaPLZ[i].clear();
            gFirmaOrt[i].clear();
        }
        gFirmenname2[1].clear();
        gFirmaStrasse[1].clear();
        m_umgebung.reset();
        OrvTest::TearDown();
    }
    // A complete head for firm 1 with a real bank; tests change the one or two fields they are
    // about.
    static Ueberweisungsliste::Kopf kopf()
    {
        Ueberweisungsliste::Kopf k;
        k.bank = {QStringLiteral("Sparkasse"), QStringLiteral("20111"), QStringLiteral("12345"), {}, {}};
        k.ausstellungsdatum = QStringLiteral("15.03.2010");
        k.abbuchungsdatum = QStringLiteral("17.03.2010");
        k.dateiname = QStringLiteral("L0011503.Edi");
        k.verwendungszweck = QStringLiteral("Lohn 03/2010");
        k.firma = 1;
        return k;
    }
    QString liste(const std::vector<Zeile>& z, const Ueberweisungsliste::Kopf& k, double* summe = nullptr)
    {
        Drucker dru;
        double s = 0;
        EXPECT_TRUE(Ueberweisungsliste::Drucken(dru, true, z, k, s));
        // A text that could not be printed would be missing from the listing, so the count must be
        // zero.
        EXPECT_EQ(dru.NichtGedruckteTexte(), 0);
        if (summe)
            *summe = s;
        m_seiten = int(dru.Auftrag().seiten.size());
        // Copied because the printer ends with this function, while zeilenY() still needs the
        // operations. Each call replaces the previous job.
        m_auftrag = dru.Auftrag();
        return orvtest::Auflistung(dru.Auftrag());
    }
    // y of the texts printed at x on page `seite` (1 on)
    std::vector<double> zeilenY(int seite, double x) const
    {
        std::vector<double> r;
        // Pages count from 1 here and from 0 in the job; seite must lie within m_seiten, as the
        // index is not checked. x is compared with a tolerance because it is a floating-point
        // value. The result keeps the order of printing.
        for (const auto& o : m_auftrag.seiten[size_t(seite - 1)].operationen)
            if (o.art == druck::Art::Text && std::abs(o.p1.x() - x) < 0.01)
                r.push_back(o.p1.y());
        return r;
    }
    std::optional<orvtest::Listendruckumgebung> m_umgebung;
    int m_seiten = 0;
    druck::Druckauftrag m_auftrag;
};

TEST_F(Druck, ListeOhneEmpfaenger)
{
    // Starts at -1, so the 0 expected below proves that the total was really handed back.
    double summe = -1;
    // One row for each reason to leave a payee out: amount zero, negative amount, not marked. The
    // page and its sum line are printed all the same.
    const QString l = liste({zeile(1, 0), zeile(2, -3), zeile(3, 50, QStringLiteral("N"))}, kopf(), &summe);
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("Ueberweisungsliste_leer.txt")));
    EXPECT_EQ(m_seiten, 1);
    EXPECT_EQ(summe, 0);
    EXPECT_TRUE(l.contains(QStringLiteral("\"Summe:\"")));
}

TEST_F(Druck, SechsundzwanzigEmpfaengerFuellenDieErsteSeite)
{
    std::vector<Zeile> z;
    // Amounts 101 to 126, all different, so a lost or doubled row would change the total.
    for (int i = 1; i <= 26; ++i)
        z.push_back(zeile(i, 100 + i));
    double summe = 0;
    const QString l = liste(z, kopf(), &summe);
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("Ueberweisungsliste_26.txt")));
    // The full first page already causes the break, although no 27th payee follows.
    EXPECT_EQ(m_seiten, 2);
    EXPECT_DOUBLE_EQ(summe, 2600 + 351);  // 26 x 100 + (1 + ... + 26)
    // the first lines at 39, 48, ..., 264, the carry-over below them
    std::vector<double> erwartet;
    for (int i = 0; i < 26; ++i)
        erwartet.push_back(39 + 9 * i);
    const std::vector<double> y = zeilenY(1, 98);  // the bank code column
    ASSERT_EQ(y.size(), 27u) << "26 codes and the heading";
    // The heading stands in the same column and is printed first, so it is skipped. The last row
    // is at 39 + 9 x 25 = 264.
    EXPECT_EQ(std::vector<double>(y.begin() + 1, y.end()), erwartet);
    // the last page: the carry-over and the sum only
    EXPECT_EQ(zeilenY(2, 98).size(), 1u);
    // section() keeps what follows the page marker, so a carry-over line on page 1 cannot satisfy
    // this check.
    EXPECT_TRUE(l.section(QStringLiteral("Seite 2\n"), 1).contains(U("\"Übertrag:\"")));
}

TEST_F(Druck, SiebenundzwanzigEmpfaenger)
{
    std::vector<Zeile> z;
    for (int i = 1; i <= 27; ++i)
        z.push_back(zeile(i, 10));
    const QString l = liste(z, kopf());
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("Ueberweisungsliste_27.txt")));
    // Still two pages, as with 26 payees; the difference is the one row now standing on the
    // second.
    EXPECT_EQ(m_seiten, 2);
    EXPECT_EQ(zeilenY(2, 98).size(), 2u) << "the heading and the 27th payee";
}

TEST_F(Druck, BankUeNurListeUndKuerzungen)
{
    Ueberweisungsliste::Kopf k = kopf();
    // The bank "Ü" has no sort code or account. The list then prints dots to be filled in by hand,
    // 30 for the name, 15 for the sort code and 30 for the account, and leaves out the line with
    // the dates.
    k.bank = {U("Ü"), QString(), QString(), {}, {}};
    Zeile lang = zeile(5, 1234.5);
    // Name, address and purpose are all made longer than their columns, so each has to be cut.
    lang.name = QStringLiteral("Wolfeschlegelsteinhausenbergerdorff-Zweitname Maximiliane Eva");
    lang.anschrift = QStringLiteral("Sehr lange Straße mit einem sehr langen Namen 123, 1010 Wien");
    lang.zweck = QStringLiteral("Prämie für das außergewöhnliche Jahr");
    Zeile kurz = zeile(6, 10);
    kurz.zweck = QStringLiteral("X");  // one character: the general purpose instead
    const QString l = liste({lang, kurz}, k);
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("Ueberweisungsliste_Ue.txt")));
    EXPECT_TRUE(l.contains(U("\"Überweisungsliste ") + QString(30, u'.') + u'"'));
    EXPECT_TRUE(l.contains(QStringLiteral("\"BLZ: ") + QString(15, u'.') + QStringLiteral(", Kto.Nr.: ") + QString(30, u'.') + u'"'));
    EXPECT_FALSE(l.contains(QStringLiteral("Ausstellungsdatum")));
    EXPECT_TRUE(l.contains(QStringLiteral("\"Lohn 03/2010\"")));
    EXPECT_FALSE(l.contains(QStringLiteral("Maximiliane Eva\"")));
    // A second printer serves as a ruler. It needs the list's font size, 9, or the measured widths
    // would not match the printed ones.
    Drucker messen;
    uint8_t zoom = 85;
    ASSERT_TRUE(basDrucker::DruckBeginnen(messen, true, 0, 0, zoom));
    messen.setFontSize(9);
    for (const auto& o : m_auftrag.seiten[0].operationen)
        if (o.art == druck::Art::Text && (std::abs(o.p1.x() - 31) < 0.01 || std::abs(o.p1.x() - 160) < 0.01)) {
            // Texts starting at x 31 may be at most 64 wide, those at x 160 at most 33.
            EXPECT_LE(messen.TextWidth(o.text), std::abs(o.p1.x() - 31) < 0.01 ? 64.0 : 33.0) << o.text.toStdString();
        }
}

TEST_F(Druck, GanzesUnternehmenZeigtZeile21)
{
    Ueberweisungsliste::Kopf k = kopf();
    // The firm line must come from index 21 instead of 1. With a normal bank the line with the
    // dates is there again, the counterpart to the test with "Ü".
    k.firma = 21;
    const QString l = liste({zeile(1, 10)}, k);
    EXPECT_TRUE(l.contains(QStringLiteral("\"Gesamtbetrieb 8010 Graz\"")));
    EXPECT_TRUE(l.contains(QStringLiteral("\"Seite: 1\"")));
    EXPECT_TRUE(l.contains(QStringLiteral("\"Ausstellungsdatum: 15.03.2010, Abbuchungsdatum: 17.03.2010, Dateiname: L0011503.Edi\"")));
}

TEST(Ueberweisungsliste, Bartitel)
{
    // The month is written without a leading zero.
    EXPECT_EQ(Ueberweisungsliste::Bartitel(3, 2010), U("Bar ausbezahlte Löhne/Gehälter Monat: 3 Jahr: 2010"));
}

// ---- Slips

struct Codierfall {
    const char* name;
    const char* konto;
    int64_t blz;
    double betrag;
    const char* erwartet;  // without the 14 leading blanks
};
// Found by googletest through the type's namespace; failures then show the case name instead of
// raw bytes.
void PrintTo(const Codierfall& f, std::ostream* os) { *os << f.name; }

class Codierzeile : public ::testing::TestWithParam<Codierfall> {};

TEST_P(Codierzeile, Text)
{
    const Codierfall& f = GetParam();
    const QString c = Zahlscheine::Codierzeile(QString::fromUtf8(f.konto), f.blz, f.betrag);
    // 14 blanks plus 39 characters: 11 digits of account, 8 of sort code, 11 of amount and "40+",
    // with their signs and blanks.
    EXPECT_EQ(c.size(), 53);
    EXPECT_EQ(c, QString(14, u' ') + QString::fromUtf8(f.erwartet));
}

// The account loses blanks and hyphen and is padded to 11 digits: "123 456-78" gives 00012345678.
// A longer one keeps its last 11 digits, 89012345678. The amount is in cents, so 1234.5 gives
// 00000123450, and 99.99 must give 9999 although it has no exact binary form.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Codierzeile,
    ::testing::Values(Codierfall{"KontoMitLeerUndBindestrich", "123 456-78", 20111, 1234.5, "00012345678+ 00020111> 00000123450< 40+"},
                      Codierfall{"LaengeresKonto", "AT12 3456 7890 1234 5678", 12000, 0.5, "89012345678+ 00012000> 00000000050< 40+"},
                      Codierfall{"FuenfstelligeBLZ", "1", 60000, 10, "00000000001+ 00060000> 00000001000< 40+"},
                      Codierfall{"Probedruck", "555", 99999, 99.99, "00000000555+ 00099999> 00000009999< 40+"}),
    [](const auto& i) { return std::string(i.param.name); });

// Inherits the firm data and print environment from Druck. Its drucken() sets m_seiten but not
// m_auftrag, so zeilenY() cannot be used after it.
class Zahlscheindruck : public Druck {
protected:
    QString drucken(const std::vector<Zeile>& z, const Zahlscheine::Einstellungen& e, bool probe, bool quer = false,
                    int* anzahl = nullptr)
    {
        Drucker dru;
        Zahlscheine::Druckerwahl w;
        w.geraet = orvtest::kListendrucker;
        w.quer = quer;
        const Firmenbanken::Bank bank{QStringLiteral("Sparkasse"), QStringLiteral("20111"), QStringLiteral("98765"), {}, {}};
        const int n = Zahlscheine::Drucken(dru, w, z, bank, QStringLiteral("Lohn 03/2010"), e, probe);
        if (anzahl)
            *anzahl = n;
        m_seiten = int(dru.Auftrag().seiten.size());
        // Checked on every call, so each slip test also proves that the chosen orientation reached
        // the printer.
        EXPECT_EQ(dru.Ausrichtung(), quer ? OrvDrucker::Querformat : OrvDrucker::Hochformat);
        return orvtest::Auflistung(dru.Auftrag());
    }
};

TEST_F(Zahlscheindruck, ProbedruckNurZeileEins)
{
    Zahlscheine::Einstellungen e;
    e.codierzeile = true;
    int n = 0;
    // Both rows could be printed, but a test print takes the first alone. It puts 99999 in place
    // of the sort code 20111 and keeps the real amount, 123450 cents.
    const QString l = drucken({zeile(1, 1234.5), zeile(2, 20)}, e, true, false, &n);
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("Zahlschein_Probe.txt")));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(m_seiten, 1);
    EXPECT_TRUE(l.contains(QStringLiteral("\"P r o b e d r u c k\"")));
    EXPECT_TRUE(l.contains(QStringLiteral("\"99999\"")));
    EXPECT_TRUE(l.contains(QStringLiteral("+ 00099999> 00000123450< 40+\"")));
    EXPECT_FALSE(l.contains(QStringLiteral("Muster2")));
    // row 1 not marked or not positive: nothing
    for (const Zeile& erste : {zeile(1, 10, QStringLiteral("N")), zeile(1, 0)}) {
        // The second row is payable, yet it does not step in for an unusable first one.
        drucken({erste, zeile(2, 20)}, e, true, false, &n);
        EXPECT_EQ(n, 0);
    }
}

TEST_F(Zahlscheindruck, AlleMitCodierzeileUndDienstgeber)
{
    Zahlscheine::Einstellungen e;
    e.codierzeile = true;
    int n = 0;
    // Row 2 has the amount 0 and gets no slip, so three rows give two sheets.
    const QString l = drucken({zeile(1, 1234.5), zeile(2, 0), zeile(3, 20)}, e, false, false, &n);
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("Zahlschein_Alle.txt")));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(m_seiten, 2) << "one sheet per payee";
    EXPECT_TRUE(l.contains(QStringLiteral("OCR-B-10 BT 12 \"+84\"")));
    // three employer lines without a second name line
    EXPECT_TRUE(l.contains(U("\"Ringstraße 1\"")));
    // Twice on each of the two sheets. The quotes on both sides keep payee addresses such as
    // "Gasse 1, 1010 Wien" out of the count.
    EXPECT_EQ(l.count(QStringLiteral("\"1010 Wien\"")), 4);
}

TEST_F(Zahlscheindruck, OhneDienstgeberRandUndQuerformat)
{
    Zahlscheine::Einstellungen e;
    e.ohneDienstgeber = true;
    // The margins shift the whole print: 12 becomes the left edge, and the top margin is added to
    // the bank name's own position.
    e.oben = 5.5;
    e.links = 12;
    QString l = drucken({zeile(1, 1234.5)}, e, false);
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("Zahlschein_OhneDienstgeber.txt")));
    // Leaving out the employer removes the firm's name but not the bank's.
    EXPECT_FALSE(l.contains(QStringLiteral("Muster GmbH")));
    EXPECT_TRUE(l.contains(QStringLiteral("\"Sparkasse\"")));
    EXPECT_TRUE(l.contains(QStringLiteral("  12.00    9.50 Arial 11 \"Sparkasse\""))) << "5,5 + 4";
    l = drucken({zeile(1, 1234.5)}, e, false, true);
    EXPECT_TRUE(orvtest::WieErwartet(l.toUtf8(), QStringLiteral("Zahlschein_Quer.txt")));
}

TEST_F(Zahlscheindruck, Dienstgeberzeilen)
{
    EXPECT_EQ(Zahlscheine::Dienstgeberzeilen(false),
              (QStringList{QStringLiteral("Muster GmbH"), U("Ringstraße 1"), QStringLiteral("1010 Wien")}));
    // Changes a global array; TearDown() clears the entry again, so later tests are not affected.
    gFirmenname2[1] = QStringLiteral("Zweigstelle");
    EXPECT_EQ(Zahlscheine::Dienstgeberzeilen(false).size(), 4);
    EXPECT_TRUE(Zahlscheine::Dienstgeberzeilen(true).isEmpty());
}

} // namespace
