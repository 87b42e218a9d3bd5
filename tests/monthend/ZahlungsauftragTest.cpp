// The payment-order file as bytes: golden files of two payees in both variants, with the pay
// statements and without any payee, and the rules of the reference, the cleaning, the accounts,
// the purpose, the dates and the segment count as tables.
#include "Golden.h"
#include "OrvTest.h"
#include "Testnamen.h"

#include "data/basFirmenstammdaten.h"
#include "monthend/Zahlungsauftrag.h"
#include "platform/Fehler.h"

#include <gtest/gtest.h>

using namespace Zahlungsauftrag;

namespace {

// Feeds payees and a set of defaults to Erstellen and compares the resulting bytes with golden
// files and with fragments of single segments. Tests start from the two helpers vorgaben() and
// zweiEmpfaenger() and change the fields under test, so a new value in a helper shifts expected
// strings throughout. Fragments are looked up after text() has made one character of each byte;
// where the structure matters, segmente() and elemente() split the interchange instead. The
// reference and the cleaning run as tables. The last test writes the global firm names and empties
// them again at its end.
QString U(const char* s) { return QString::fromUtf8(s); }

// Several values come out changed: the account loses its leading zeros and rzbaatww is written in
// capitals. Day 73 is 15 March counted with 1 January as 0 (31 + 28 + 14). It is set by hand
// beside ausstellungsdatum, so a test that moves the date has to move the day too.
Vorgaben vorgaben()
{
    Vorgaben v;
    v.bank = {U("Raiffeisenbank"), QStringLiteral("32000"), QStringLiteral("00012345678"), QStringLiteral("rzbaatww"),
              QStringLiteral("MUSTER GMBH")};
    v.firmenname = U("Muster Bau GmbH");
    v.ordner = 7;
    v.ausstellungsdatum = QDate(2010, 3, 15);
    v.abbuchungsdatum = QDate(2010, 3, 17);
    v.dateitag = 73;
    v.dateizaehler = 3;
    v.verwendungszweck = QStringLiteral("Gehalt 03/2010");
    v.jetzt = QDateTime(QDate(2010, 3, 15), QTime(10, 5, 7));
    return v;
}

// The first payee has no purpose of its own and takes the general one, the second brings "Akonto".
// Amounts are text with a decimal comma. The last field is the employee number with leading zeros,
// which reaches the statement callback as 12 and 20.
std::vector<Ueberweisungssatz> zweiEmpfaenger()
{
    return {{QStringLiteral("1234,56"), U("Müller Eva"), U("Hauptstraße 1, 1010 Wien"), QStringLiteral("12345678"), 20111,
             QString(), QStringLiteral("0012")},
            {QStringLiteral("850,40"), U("Groß Franz"), QString(), QStringLiteral("987"), 60000, QStringLiteral("Akonto"),
             QStringLiteral("0020")}};
}

// Each byte becomes one character, so a comparison with U("Groß") holds if the file has the single
// byte DF for the ß. Decoding as UTF-8 would lose that byte.
QString text(const QByteArray& b) { return QString::fromLatin1(b); }

TEST(Zahlungsauftrag, ZweiEmpfaengerAelterWieErwartet)
{
    const QByteArray d = Erstellen(zweiEmpfaenger(), vorgaben());
    EXPECT_TRUE(orvtest::WieErwartet(d, QStringLiteral("Zahlungsauftrag_alt.edi")));
    // 1234,56 + 850,40 = 2084,96 in the header's MOA and the control total
    EXPECT_TRUE(text(d).contains(QStringLiteral("'MOA+9:2084,96:EUR'FII+OR+12345678:Muster Bau GmbH+32000+AT'")));
    // UNT counts 11 segments before the payees, 5 for each payee and 4 after them: 11 + 5 x 2 + 4
    // = 25. The reference of UNB returns here twice, behind a P in UNT and bare in UNZ.
    EXPECT_TRUE(text(d).contains(QStringLiteral("'CNT+1:2084,96'CNT+2:1'CNT+39:2'UNT+25+P007201007303'UNZ+1+007201007303'")));
    EXPECT_TRUE(text(d).startsWith(QStringLiteral("UNA:+,? 'UNB+UNOC:3+MUSTER GMBH+RZBAATWW+100315:1005+007201007303'")));
    EXPECT_TRUE(text(d).contains(QStringLiteral("DTM+137:20100315100507:204'")));
    EXPECT_TRUE(d.contains(QByteArray("FII+BF+12345678:M\xFCller Eva+20111+AT'"))) << "ü of Müller in ISO 8859-1";
}

TEST(Zahlungsauftrag, ZweiEmpfaengerMai2003WieErwartet)
{
    Vorgaben v = vorgaben();
    // The flag moves the bank code behind three colons, into the fourth component of its element,
    // and changes the date format from 204 to 203. EUR is added to the account in OR, while MR and
    // BF go without it.
    v.mai2003 = true;
    const QByteArray d = Erstellen(zweiEmpfaenger(), v);
    EXPECT_TRUE(orvtest::WieErwartet(d, QStringLiteral("Zahlungsauftrag_mai2003.edi")));
    EXPECT_TRUE(text(d).contains(QStringLiteral("DTM+137:20100315100507:203'")));
    EXPECT_TRUE(text(d).contains(QStringLiteral("FII+MR+12345678+:::32000+AT'")));
    EXPECT_TRUE(text(d).contains(QStringLiteral("FII+OR+12345678:Muster Bau GmbH::EUR+:::32000+AT'")));
    EXPECT_TRUE(text(d).contains(U("FII+BF+987:Groß Franz+:::60000+AT'")));
}

TEST(Zahlungsauftrag, MitAbrechnungenWieErwartet)
{
    Vorgaben v = vorgaben();
    v.abrechnung = true;
    std::vector<int> gefragt;
    // The callback gets the employee number as an int and notes the order of the calls. The lines
    // are numbered 1 to 14 in the array; index 0 is not the first line of the output.
    v.abrechnungszeilen = [&](int dn) {
        gefragt.push_back(dn);
        Textzeilen z{};
        if (dn == 12)
            for (int i = 1; i <= 14; ++i)
                z[size_t(i)] = QStringLiteral("Zeile %1").arg(i);
        return z;  // employee 20 has no stored statement: 14 empty lines
    };
    const QByteArray d = Erstellen(zweiEmpfaenger(), v);
    EXPECT_TRUE(orvtest::WieErwartet(d, QStringLiteral("Zahlungsauftrag_abrechnung.edi")));
    // One call for each payee in the order of the list. A repeated call for the same employee
    // would show up as an extra entry.
    EXPECT_EQ(gefragt, (std::vector<int>{12, 20}));
    EXPECT_TRUE(text(d).contains(QStringLiteral("PRC+11'FTX+PMD+++Zeile 1:Zeile 2:Zeile 3:Zeile 4:Zeile 5'FTX+PMD+++Zeile 6:")));
    // Empty lines keep their places: four, four and three colons separate 5 + 5 + 4 = 14
    // components. The three FTX segments therefore stand even without a stored statement, and a
    // payee always takes 5 + 1 PRC + 3 FTX = 9 segments.
    EXPECT_TRUE(text(d).contains(QStringLiteral("PRC+11'FTX+PMD+++::::'FTX+PMD+++::::'FTX+PMD+++:::'CNT+1:")));
    EXPECT_TRUE(text(d).contains(QStringLiteral("UNT+33+P")));  // 11 + 9 x 2 + 4
}

TEST(Zahlungsauftrag, OhneEmpfaengerWieErwartet)
{
    // An empty list is no error: the sums read 0,00, the number of payees 0, and 11 + 4 = 15
    // segments remain.
    const QByteArray d = Erstellen({}, vorgaben());
    EXPECT_TRUE(orvtest::WieErwartet(d, QStringLiteral("Zahlungsauftrag_leer.edi")));
    EXPECT_TRUE(text(d).contains(QStringLiteral("MOA+9:0,00:EUR")));
    EXPECT_TRUE(text(d).contains(QStringLiteral("CNT+1:0,00'CNT+2:1'CNT+39:0'UNT+15+P")));
    EXPECT_FALSE(text(d).contains(QStringLiteral("SEQ")));
}

TEST(Zahlungsauftrag, KeinZeilenumbruchIrgendwo)
{
    Vorgaben v = vorgaben();
    v.abrechnung = true;
    // The firm name, a statement line and a payee name go in with raw line breaks and without
    // TextBereinigen, so Erstellen has to remove them itself and cannot rely on its caller.
    v.firmenname = QStringLiteral("Muster\r\nBau");
    v.abrechnungszeilen = [](int) {
        Textzeilen z{};
        z[3] = QStringLiteral("mit\nUmbruch");
        return z;
    };
    auto s = zweiEmpfaenger();
    s[0].name = QStringLiteral("Eva\r\nMuster");
    for (const QByteArray& d : {Erstellen(s, v), Erstellen({}, vorgaben()), Erstellen(zweiEmpfaenger(), vorgaben())}) {
        EXPECT_FALSE(d.contains('\r'));
        EXPECT_FALSE(d.contains('\n'));
        EXPECT_TRUE(d.endsWith('\''));
    }
}

// ---- Names outside the file's character set

// The segments of an interchange after UNA, split at every terminator "'" not released by "?".
QList<QByteArray> segmente(const QByteArray& d)
{
    QList<QByteArray> r;
    QByteArray s;
    // The UNA segment is nine bytes long and contains both the release character and a terminator,
    // so the scan has to start behind it.
    for (qsizetype i = 9; i < d.size(); ++i) {
        // The released byte is taken together with its "?", so that "?'" does not end the segment.
        // A "?" as the very last byte has no partner and is kept as ordinary data.
        if (d[i] == '?' && i + 1 < d.size()) {
            s += d[i];
            s += d[++i];
        } else if (d[i] == '\'') {
            r << s;
            s.clear();
        } else {
            s += d[i];
        }
    }
    EXPECT_TRUE(s.isEmpty()) << "a segment without terminator";
    return r;
}

// Data elements of a segment, split at every "+" not released.
QList<QByteArray> elemente(const QByteArray& segment)
{
    // Starting with one empty element gives n + 1 elements for n separators, and an empty element
    // keeps its index. FII+MR+12345678+32000+AT yields five, with the segment's tag at index 0.
    QList<QByteArray> r{QByteArray()};
    for (qsizetype i = 0; i < segment.size(); ++i) {
        // The pair is copied from the "?" on, then i++ moves to the released byte and the loop's
        // own ++i steps past it. A released "+" thus never opens a new element.
        if (segment[i] == '?' && i + 1 < segment.size())
            r.last() += segment.mid(i++, 2);
        else if (segment[i] == '+')
            r << QByteArray();
        else
            r.last() += segment[i];
    }
    return r;
}

TEST(Zahlungsauftrag, NamenAusserhalbDesZeichensatzesBleibenWohlgeformt)
{
    Vorgaben v = vorgaben();
    // The firm name and the general purpose go in as they are, while the payees' texts pass
    // through TextBereinigen first. Both ways have to end in characters the file can hold.
    v.firmenname = U("Bäckerei Jurić");
    v.verwendungszweck = U("Prämie 100€");
    std::vector<Ueberweisungssatz> s = zweiEmpfaenger();
    s[0].name = TextBereinigen(U("Novak Tomáš"));
    s[1].name = TextBereinigen(U("Łukasz Œhlinger\t\x01"));
    s[1].zweck = TextBereinigen(U("„Bonus“ – 5 €"));
    const QByteArray d = Erstellen(s, v);
    EXPECT_TRUE(orvtest::WieErwartet(d, QStringLiteral("Zahlungsauftrag_zeichensatz.edi")));
    // The first nine bytes are cut off because UNA itself names the "?". Behind them a "?" would
    // be a release or the mark that a Latin-1 conversion leaves for a letter it cannot write.
    EXPECT_FALSE(d.mid(9).contains('?')) << "no release character: nothing to release";
    // The cast is needed where char is signed: the byte E4 of "ä" would be negative there and fail
    // the comparison.
    for (const char c : d)
        EXPECT_GE(uint8_t(c), 0x20);
    const QList<QByteArray> seg = segmente(d);
    // UNH to UNT as UNT counts them; UNB before, UNZ after.
    ASSERT_EQ(seg.size(), Segmentzahl(2, false) + 2);
    // UNT is the last segment but one, with UNZ behind it. The ASSERT on the size keeps this index
    // in range.
    EXPECT_TRUE(seg[seg.size() - 2].startsWith("UNT+25+"));
    QList<QByteArray> empfaenger;
    for (const QByteArray& x : seg)
        if (x.startsWith("FII+"))
            empfaenger << x;
    ASSERT_EQ(empfaenger.size(), 4);  // MR, OR and the two payees
    for (const QByteArray& x : empfaenger)
        EXPECT_EQ(elemente(x).size(), 5) << x.toStdString();
    // The literal is split after \xe4 because the following c is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_EQ(elemente(empfaenger[1])[2], QByteArray("12345678:B\xe4" "ckerei Juric"));
    EXPECT_EQ(elemente(empfaenger[2])[2], QByteArray("12345678:Novak Tom\xe1s"));
    EXPECT_EQ(elemente(empfaenger[2])[3], QByteArray("20111"));
    EXPECT_TRUE(d.contains("RFF+PQ:Pr\xe4mie 100EUR'"));
    EXPECT_TRUE(d.contains("FII+BF+987:Lukasz OEhlinger+60000+AT'"));
    EXPECT_TRUE(d.contains("RFF+PQ:\"Bonus\" - 5 EUR'"));
}

TEST(Zahlungsauftrag, EigenesKontoUndBankleitzahlNurAusZiffern)
{
    // One half of each pair is wrong: a letter or an apostrophe in the account, a dot or nothing
    // at all in the bank code. Such values are refused, not repaired by dropping the characters.
    for (const auto& [konto, blz] : {std::pair{"0001234X", "32000"}, std::pair{"12345678", "32.000"}, std::pair{"123", ""},
                                     std::pair{"12'3", "32000"}}) {
        Vorgaben v = vorgaben();
        v.bank.kontonummer = QString::fromLatin1(konto);
        v.bank.blz = QString::fromLatin1(blz);
        EXPECT_THROW(Erstellen(zweiEmpfaenger(), v), OrvFehler) << konto << " " << blz;
    }
    Vorgaben v = vorgaben();
    // Blanks at the ends are the exception to the digits rule: they are trimmed and the code is
    // accepted.
    v.bank.blz = QStringLiteral(" 32000 ");
    EXPECT_TRUE(text(Erstellen({}, v)).contains(QStringLiteral("FII+MR+12345678+32000+AT'")));
}

// ---- The reference

struct Referenzfall {
    const char* name;
    // tag is counted from 1 January of the payroll year, so it can exceed 365 or be negative,
    // while jahr can already be the year after.
    int ordner, jahr, tag, zaehler;
    const char* erwartet;
};
// GoogleTest finds this function by its name and prints the case's name on a failure instead of
// the struct's bytes.
void PrintTo(const Referenzfall& f, std::ostream* os) { *os << f.name; }

class Referenzteile : public ::testing::TestWithParam<Referenzfall> {};

TEST_P(Referenzteile, Teile)
{
    const Referenzfall& f = GetParam();
    EXPECT_EQ(Auftragsreferenz(f.ordner, f.jahr, f.tag, f.zaehler), QString::fromLatin1(f.erwartet));
}

// The folder takes three digits, the year four, the day three and the counter two: 7, 2010, 73 and
// 3 give 007 2010 073 03. These are minimum widths, so counter 100 makes the reference 13
// characters long, and day -5 becomes -005.
INSTANTIATE_TEST_SUITE_P(Faelle, Referenzteile,
                         ::testing::Values(Referenzfall{"Ordner7DritteDateiDes15Maerz", 7, 2010, 73, 3, "007201007303"},
                                           // 5 January 2011 in the payroll year 2010: day 369
                                           Referenzfall{"FolgejahrTag369", 1, 2011, 369, 1, "001201136901"},
                                           Referenzfall{"HundertsteDatei", 200, 2010, 0, 100, "2002010000100"},
                                           Referenzfall{"TagImVorjahr", 3, 2009, -5, 1, "0032009-00501"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Zahlungsauftrag, ReferenzAusDenVorgaben)
{
    Vorgaben v = vorgaben();
    // jetzt stays at 15 March 2010, yet UNB is expected with 110105:1005. Its date therefore comes
    // from the issue date and its time from jetzt.
    v.ausstellungsdatum = QDate(2011, 1, 5);
    v.dateitag = 369;
    v.dateizaehler = 100;
    EXPECT_EQ(Referenz(v), QStringLiteral("0072011369100"));
    EXPECT_TRUE(text(Erstellen({}, v)).contains(QStringLiteral("UNB+UNOC:3+MUSTER GMBH+RZBAATWW+110105:1005+0072011369100'")));
}

// ---- Cleaning

struct Reinigungsfall {
    const char* name;
    const char* text;
    const char* erwartet;
};
void PrintTo(const Reinigungsfall& f, std::ostream* os) { *os << f.name; }

class Bereinigen : public ::testing::TestWithParam<Reinigungsfall> {};

TEST_P(Bereinigen, Text)
{
    EXPECT_EQ(TextBereinigen(U(GetParam().text)), U(GetParam().erwartet));
}

// Characters with a meaning in the file are dropped, without a blank in their place: the plus in
// "O'Brien + Partner" goes and the blanks on both sides of it stay. Control characters do become
// blanks before the ends are trimmed, so a tab, A, 01, B and the rest come out as "A B".
INSTANTIATE_TEST_SUITE_P(Faelle, Bereinigen,
                         ::testing::Values(Reinigungsfall{"ApostrophPlusDoppelpunktFrage", "O'Brien + Partner: Bau?", "OBrien  Partner Bau"},
                                           Reinigungsfall{"ZweiApostrophe", "D'Ar'c", "DArc"},
                                           Reinigungsfall{"RauteUndRaender", "  A#B  ", "AB"},
                                           Reinigungsfall{"UmlauteBleiben", "Größe", "Größe"},
                                           // the file's character set first: a close letter, never "?"
                                           Reinigungsfall{"HaczekUndAkut", "Tomáš Jurić Dvořák", "Tomás Juric Dvorák"},
                                           Reinigungsfall{"Euro", "100€", "100EUR"},
                                           Reinigungsfall{"LigaturUndStrich", "ﬁrma Łódź œ", "firma Lódz oe"},
                                           Reinigungsfall{"AnfuehrungUndGedankenstrich", "„A“ – ‚B‘", "\"A\" - B"},
                                           Reinigungsfall{"SteuerzeichenWerdenLeer", "\tA\x01" "B\x1b\r\n", "A B"},
                                           Reinigungsfall{"OhneGegenstueck", "A\xe2\x86\x92" "B\xf0\x9f\x98\x80" "C", "ABC"},
                                           Reinigungsfall{"NichtsWirdGekuerzt", "Ein sehr langer Name einer Firma mit vielen Worten",
                                                          "Ein sehr langer Name einer Firma mit vielen Worten"}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- Accounts, purpose, dates

TEST(Zahlungsauftrag, AuftraggeberkontoOhneFuehrendeNullen)
{
    Vorgaben v = vorgaben();
    v.bank.kontonummer = QStringLiteral("00012345678");  // eleven digits, three zeros
    EXPECT_TRUE(text(Erstellen({}, v)).contains(QStringLiteral("FII+MR+12345678+32000+AT'")));
    // Zeros alone pass the digits rule, but nothing is left once they are stripped. The empty
    // element keeps its place, so 32000 is still found where a reader expects the bank code.
    v.bank.kontonummer = QStringLiteral("00000000000");
    const QString d = text(Erstellen({}, v));
    EXPECT_TRUE(d.contains(QStringLiteral("FII+MR++32000+AT'")));
    EXPECT_TRUE(d.contains(QStringLiteral("FII+OR+:Muster Bau GmbH+32000+AT'")));
}

TEST(Zahlungsauftrag, VerwendungszweckEigenerAllgemeinerOderLohnueberw)
{
    std::vector<Ueberweisungssatz> s = zweiEmpfaenger();
    Vorgaben v = vorgaben();
    v.verwendungszweck = QStringLiteral("Lohn: März");
    QString d = text(Erstellen(s, v));
    EXPECT_TRUE(d.contains(U("RFF+CR:1'RFF+PQ:Lohn März'"))) << "the general purpose, cleaned";
    EXPECT_TRUE(d.contains(U("RFF+CR:2'RFF+PQ:Akonto'")));
    // Cleaning leaves nothing of this text, so the fixed "Lohnüberw." steps in. The check for an
    // empty purpose has to come after the cleaning, or the segment would carry no text.
    v.verwendungszweck = QStringLiteral(" ?: ");
    d = text(Erstellen(s, v));
    EXPECT_TRUE(d.contains(U("RFF+CR:1'RFF+PQ:Lohnüberw.'")));
}

TEST(Zahlungsauftrag, AusfuehrungsdatumDasSpaetere)
{
    // DTM+203 takes the later of the issue and the debit date: 1 March gives way to the issue date
    // of 15 March, 1 April stands.
    Vorgaben v = vorgaben();
    v.abbuchungsdatum = QDate(2010, 3, 1);  // before the issue date
    EXPECT_TRUE(text(Erstellen({}, v)).contains(QStringLiteral("DTM+203:20100315:102'")));
    v.abbuchungsdatum = QDate(2010, 4, 1);
    EXPECT_TRUE(text(Erstellen({}, v)).contains(QStringLiteral("DTM+203:20100401:102'")));
}

TEST(Zahlungsauftrag, SummeNachJederAdditionGerundetUndZeichenAusserhalbDesSatzes)
{
    // Three times 0,10 adds up to 0.30000000000000004 in binary, yet MOA has to read 0,30. The
    // name goes in uncleaned, so the EUR in FII comes from Erstellen's own conversion.
    std::vector<Ueberweisungssatz> s(3, {QStringLiteral("0,10"), U("Nowak €"), {}, QStringLiteral("1"), 1, {}, QStringLiteral("1")});
    const QString d = text(Erstellen(s, vorgaben()));
    EXPECT_TRUE(d.contains(QStringLiteral("MOA+9:0,30:EUR'FII+OR")));
    EXPECT_TRUE(d.contains(QStringLiteral("FII+BF+1:Nowak EUR+1+AT'"))) << "the euro sign lacks in ISO 8859-1";
}

TEST(Zahlungsauftrag, Segmentzahl)
{
    EXPECT_EQ(Segmentzahl(0, false), 15);
    EXPECT_EQ(Segmentzahl(2, false), 25);
    EXPECT_EQ(Segmentzahl(2, true), 33);
    // Betrag writes a decimal comma, two decimals and a zero before the comma, but no dot between
    // the thousands.
    EXPECT_EQ(Betrag(1234.5), QStringLiteral("1234,50"));
    EXPECT_EQ(Betrag(0.5), QStringLiteral("0,50"));
}

class ZahlungsauftragFirma : public orvtest::OrvTest {};

TEST_F(ZahlungsauftragFirma, GesamtbetriebNimmtFirmaEins)
{
    gFirmenname[1] = QStringLiteral("Erste GmbH");
    gFirmenname[2] = QStringLiteral("Zweite KG");
    // Firm 0 takes its name from entry 21. While that entry holds just the word "Gesamtbetrieb",
    // the name of firm 1 is used; another text such as "Holding" stands as it is.
    gFirmenname[21] = QStringLiteral("Gesamtbetrieb");
    EXPECT_EQ(Firmenname(2), QStringLiteral("Zweite KG"));
    EXPECT_EQ(Firmenname(0), QStringLiteral("Erste GmbH"));
    gFirmenname[21] = QStringLiteral("Holding");
    EXPECT_EQ(Firmenname(0), QStringLiteral("Holding"));
    // The names are global and would reach later tests in the same process. The checks above are
    // EXPECT and not ASSERT, so a mismatch still gets to this loop.
    for (size_t i : {1, 2, 21})
        gFirmenname[i].clear();
}

} // namespace
