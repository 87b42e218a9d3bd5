// The sick-note register: the two row codecs as round-trip tables, the fee decision as a table of
// ticked kinds x cancellation x "verrechnen:" boxes x person, the count of a month that the payroll
// run and the fee overview share, the fee amounts file (golden bytes, deletion when all amounts are
// 0, the zero records of a new file, the float round trip) and the two settings texts.
#include "Dateien.h"
#include "Golden.h"
#include "Griffwege.h"
#include "Namensfalle.h"
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "Testdatenbanken.h"
#include "data/Gebuehrendatei.h"
#include "masterdata/Krankenscheinregister.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Krankenscheinregister;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

std::array<QChar, 4> marken(const char* m) { return {QLatin1Char(m[0]), QLatin1Char(m[1]), QLatin1Char(m[2]), QLatin1Char(m[3])}; }

// ---- note rows
struct ScheinFall {
    const char* name;
    Schein schein;
    const char* text;
};
void PrintTo(const ScheinFall& f, std::ostream* os) { *os << f.name; }

Schein schein(int jahr, int q, int dn, int monat, const char* versNr, const char* m, int tag, int mon)
{
    Schein s;
    s.jahr = jahr;
    s.quartal = q;
    s.dnNummer = dn;
    s.monat = monat;
    s.versNr = U(versNr);
    s.marken = marken(m);
    s.ausstellTag = tag;
    s.ausstellMonat = mon;
    return s;
}

const ScheinFall kScheine[] = {
    {"DienstnehmerKgebuehrenpflichtig", schein(2005, 1, 12, 3, "0000000000", "1000", 15, 3), "#120051001203000000000010001503"},
    {"EhegatteFgebuehrenfrei", schein(2004, 2, 7, 5, "1234150370", "0200", 2, 5), "#120042000705123415037002000205"},
    {"KindZrueckverrechnet", schein(2003, 4, 9998, 12, "0000010199", "0030", 31, 12), "#120034999812000001019900303112"},
    {"NurUrlaub", schein(2002, 3, 1, 7, "0000000000", "0002", 1, 8), "#120023000107000000000000020108"},
    {"AlleArtenGemischt", schein(2005, 1, 45, 1, "9876543210", "1232", 9, 1), "#120051004501987654321012320901"},
};

class Scheinzeilen : public ::testing::TestWithParam<ScheinFall> {};

TEST_P(Scheinzeilen, HinUndZurueck)
{
    const ScheinFall& f = GetParam();
    const QString t = ScheinText(f.schein);
    EXPECT_EQ(t, U(f.text));
    EXPECT_EQ(t.size(), kScheinLaenge);
    const auto zurueck = ScheinAusText(t);
    ASSERT_TRUE(zurueck.has_value());
    EXPECT_EQ(*zurueck, f.schein);
    // The keys the readers select by are the row's own beginnings.
    EXPECT_TRUE(t.startsWith(Periodenschluessel(f.schein.jahr, f.schein.quartal)));
    EXPECT_TRUE(t.startsWith(DNSchluessel(f.schein.jahr, f.schein.quartal, f.schein.dnNummer)));
    EXPECT_TRUE(t.startsWith(Jahresschluessel(f.schein.jahr)));
    EXPECT_EQ(t.mid(11, 2), Zweistellig(f.schein.monat));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Scheinzeilen, ::testing::ValuesIn(kScheine),
                         [](const ::testing::TestParamInfo<ScheinFall>& i) { return std::string(i.param.name); });

TEST(Krankenscheinregister, KeineScheinzeile)
{
    EXPECT_FALSE(ScheinAusText(QStringLiteral("#20012#NMaria#V1234150370#G")).has_value());
    EXPECT_FALSE(ScheinAusText(QStringLiteral("#1200510012030000000000100015")).has_value()) << "too short";
    EXPECT_FALSE(ScheinAusText(QString()).has_value());
}

// ---- person rows
struct PersonFall {
    const char* name;
    Person person;
    const char* text;
    int teile;  // parts when split at "#"
};
void PrintTo(const PersonFall& f, std::ostream* os) { *os << f.name; }

const PersonFall kPersonen[] = {
    {"Ehegattin", {12, QStringLiteral("Huber Maria"), QStringLiteral("1234150370"), true}, "#20012#NHuber Maria#V1234150370#G", 5},
    {"Kind", {12, QStringLiteral("Huber Paul"), QStringLiteral("5678010199"), false}, "#20012#NHuber Paul#V5678010199", 4},
    {"KindMitGeburtsdatum", {7, QStringLiteral("Eder Lisa"), QStringLiteral("0000240603"), false}, "#20007#NEder Lisa#V0000240603", 4},
    {"NameMit25Zeichen", {9999, QStringLiteral("Abcdefghijklmnopqrstuvwxy"), QStringLiteral("1111010180"), true},
     "#29999#NAbcdefghijklmnopqrstuvwxy#V1111010180#G", 5},
};

class Personenzeilen : public ::testing::TestWithParam<PersonFall> {};

TEST_P(Personenzeilen, HinUndZurueck)
{
    const PersonFall& f = GetParam();
    const QString t = PersonText(f.person);
    EXPECT_EQ(t, U(f.text));
    EXPECT_LE(t.size(), kPersonHoechstlaenge);
    const QStringList teile = t.split(u'#');
    EXPECT_EQ(teile.size(), f.teile);
    EXPECT_EQ(teile.value(0), QString());
    EXPECT_EQ(teile.value(1), QStringLiteral("2") + QString::number(f.person.dnNummer).rightJustified(4, u'0'));
    if (f.person.ehegatte) {
        EXPECT_EQ(teile.last(), QStringLiteral("G"));
    }
    EXPECT_TRUE(t.startsWith(PersonenSchluessel(f.person.dnNummer)));
    const auto zurueck = PersonAusText(t);
    ASSERT_TRUE(zurueck.has_value());
    EXPECT_EQ(*zurueck, f.person);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Personenzeilen, ::testing::ValuesIn(kPersonen),
                         [](const ::testing::TestParamInfo<PersonFall>& i) { return std::string(i.param.name); });

// ---- fee decision
struct MarkenFall {
    const char* name;
    Personenart art;
    const char* angekreuzt;  // K F Z U as "1"/"0"
    bool rueck;
    const char* verrechnen;  // the person's K F Z boxes
    bool angehoerigeFrei;
    const char* erwartet;
};
void PrintTo(const MarkenFall& f, std::ostream* os) { *os << f.name; }

const MarkenFall kMarken[] = {
    {"DNAllesPflichtig", Personenart::Dienstnehmer, "1110", false, "111", true, "1110"},
    {"DNZOhneVerrechnen", Personenart::Dienstnehmer, "1010", false, "110", true, "1020"},
    {"DNNichtsAngekreuzt", Personenart::Dienstnehmer, "0000", false, "111", true, "0000"},
    {"DNRueckGehtVorBoxen", Personenart::Dienstnehmer, "1110", true, "000", true, "3330"},
    {"DNUrlaubImmerFrei", Personenart::Dienstnehmer, "0001", false, "111", false, "0002"},
    {"EhegatteFOhneVerrechnen", Personenart::Ehegatte, "1100", false, "101", true, "1200"},
    {"EhegatteKindBoxZaehltNicht", Personenart::Ehegatte, "1000", false, "100", true, "1000"},
    {"EhegatteRueck", Personenart::Ehegatte, "0010", true, "111", true, "0030"},
    {"KindNichtVerrechnen", Personenart::Kind, "1011", false, "111", true, "2022"},
    {"KindVerrechnen", Personenart::Kind, "1110", false, "000", false, "1110"},
    {"KindRueck", Personenart::Kind, "1000", true, "000", true, "3000"},
};

class Gebuehrenentscheidung : public ::testing::TestWithParam<MarkenFall> {};

TEST_P(Gebuehrenentscheidung, Marken)
{
    const MarkenFall& f = GetParam();
    Auswahl a;
    for (int k = 0; k < 4; ++k)
        a.angekreuzt[size_t(k)] = f.angekreuzt[k] == '1';
    for (int k = 0; k < 3; ++k)
        a.verrechnen[size_t(k)] = f.verrechnen[k] == '1';
    a.angehoerigeNichtVerrechnen = f.angehoerigeFrei;
    EXPECT_EQ(Marken(a, f.art, f.rueck), marken(f.erwartet));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Gebuehrenentscheidung, ::testing::ValuesIn(kMarken),
                         [](const ::testing::TestParamInfo<MarkenFall>& i) { return std::string(i.param.name); });

// ---- the count of a month, shared by the run (per employee) and the overview (per month)
struct ZaehlFall {
    const char* name;
    std::vector<Schein> zeilen;
    int monat;
    int dn12;       // count of employee 12 in the month
    int jahrMonat;  // the folder's count of the month in the overview
};
void PrintTo(const ZaehlFall& f, std::ostream* os) { *os << f.name; }

const std::vector<ZaehlFall>& zaehlFaelle()
{
    static const std::vector<ZaehlFall> f = {
        {"KFPflichtigZFrei", {schein(2005, 1, 12, 3, "0000000000", "1120", 1, 3)}, 3, 2, 2},
        {"PflichtigUndStornoGleichNull",
         {schein(2005, 1, 12, 3, "0000000000", "1000", 1, 3), schein(2005, 1, 12, 3, "0000000000", "3000", 2, 3)}, 3, 0, 0},
        {"StornoAlleinNegativ", {schein(2005, 1, 12, 3, "0000000000", "3000", 1, 3)}, 3, -1, -1},
        {"NurUrlaub", {schein(2005, 1, 12, 3, "0000000000", "0002", 1, 3)}, 3, 0, 0},
        {"MaerzUndApril",
         {schein(2005, 1, 12, 3, "0000000000", "0010", 1, 3), schein(2005, 2, 12, 4, "0000000000", "1010", 1, 4)}, 4, 2, 2},
        {"QuartalszifferZaehltNicht", {schein(2005, 4, 12, 3, "0000000000", "1000", 1, 3)}, 3, 1, 1},
        {"AndererDNUndAnderesJahr",
         {schein(2005, 1, 13, 3, "0000000000", "1110", 1, 3), schein(2004, 1, 12, 3, "0000000000", "1110", 1, 3)}, 3, 0, 3},
    };
    return f;
}

class Monatszaehlung : public orvtest::OrvTest, public ::testing::WithParamInterface<ZaehlFall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
};

TEST_P(Monatszaehlung, LaufUndUebersicht)
{
    const ZaehlFall& f = GetParam();
    Datenbank db(gVerbindungOrdnerDB);
    for (const Schein& s : f.zeilen)
        db.ausfuehren(QStringLiteral("INSERT INTO \"Krankenscheine\" (\"Diverses\") VALUES (?)"), {ScheinText(s)});
    EXPECT_EQ(MonatsZaehlung(db, 2005, f.monat)[12], f.dn12);
    EXPECT_EQ(Jahreszaehlung(db, 2005)[size_t(f.monat)], f.jahrMonat);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Monatszaehlung, ::testing::ValuesIn(zaehlFaelle()),
                         [](const ::testing::TestParamInfo<ZaehlFall>& i) { return std::string(i.param.name); });

TEST(Krankenscheinregister, QuartalDesMonats)
{
    const int erwartet[] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 0};
    for (int m = 0; m <= 13; ++m)
        EXPECT_EQ(QuartalDesMonats(m), erwartet[m]) << m;
    EXPECT_EQ(QuartalDesMonats(-1), 0);
}

// ---- the fee amounts file
class Gebuehrendateitest : public orvtest::OrvTest {
protected:
    QString datei() { return pfad(QStringLiteral("Geb2005_1.Dat")); }
};

TEST_F(Gebuehrendateitest, ZweiMonateAlsGoldeneBytes)
{
    Gebuehren g = GebuehrenLesen(datei());
    g[3][0] = 7.26;
    g[3][2] = 3.63;
    g[11][1] = 9999.99;
    g[11][3] = 0.5;
    GebuehrenSchreiben(datei(), g);
    const QByteArray bytes = orvtest::Dateiinhalt(datei());
    EXPECT_EQ(bytes.size(), 192);
    EXPECT_TRUE(orvtest::WieErwartet(bytes, QStringLiteral("Krankenscheingebuehren.Dat")));
    EXPECT_FALSE(orvtest::Besteht(datei() + QStringLiteral(".neu"))) << "the file written beside is renamed";
    // Read back: the float keeps the amount to the cent as it was typed.
    const Gebuehren z = GebuehrenLesen(datei());
    EXPECT_EQ(basLohn::BetragFormatieren(z[11][1]), QStringLiteral("9.999,99"));
    EXPECT_EQ(basLohn::BetragFormatieren(z[3][0]), QStringLiteral("7,26"));
    EXPECT_EQ(z[1][0], 0.0);
}

TEST_F(Gebuehrendateitest, AlleNullWirdGeloeschtUndNeuMitZwoelfNullsaetzen)
{
    Gebuehren g = GebuehrenLesen(datei());
    EXPECT_EQ(orvtest::Dateiinhalt(datei()).size(), 192) << "a new file gets twelve zero records";
    g[5][0] = 1;
    GebuehrenSchreiben(datei(), g);
    ASSERT_TRUE(orvtest::Besteht(datei()));
    g[5][0] = 0;
    g[0][1] = 50;  // month 0 is never stored
    GebuehrenSchreiben(datei(), g);
    EXPECT_FALSE(orvtest::Besteht(datei()));
    const Gebuehren neu = GebuehrenLesen(datei());
    EXPECT_EQ(orvtest::Dateiinhalt(datei()).size(), 192);
    for (int m = 0; m <= 12; ++m)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(neu[size_t(m)][size_t(k)], 0.0);
}

// With the working directory's name parted from its handle (renamed by the user, a copy put back
// at the name), clearing the fees and reading a month's fees go to the held file: the clearing
// does not say done while the held fees stay, and the check reads the amounts the folder holds.
TEST_F(Gebuehrendateitest, LoeschenUndLesenGehenDurchDenGriff)
{
    Gebuehren g = GebuehrenLesen(datei());
    g[5][0] = 2.5;
    GebuehrenSchreiben(datei(), g);
    const orvtest::GetrennterGriff griff(arbeitsverzeichnis());
    const QString gehalten = griff.gehalten();
    ASSERT_FALSE(gehalten.isEmpty());
    {
        // The copy at the name holds other amounts.
        orvtest::NamensfalleBeiseite selbst;
        ASSERT_TRUE(QFile::remove(datei()));
    }
    EXPECT_DOUBLE_EQ(Gebuehrendatei::MonatssummeLesen(datei(), 5), 2.5);

    g[5][0] = 0;
    GebuehrenSchreiben(datei(), g);
    EXPECT_FALSE(QFileInfo::exists(gehalten + QStringLiteral("Geb2005_1.Dat")));
}

// ---- settings texts
TEST(Krankenscheinregister, VorgabenUndEinstellungen)
{
    // Eight items, each followed by "#"; a text without any "#" is eight empty items.
    QStringList v = VorgabenTeilen(QStringLiteral("Laser 1#7#15#9#260#1#x#y#"));
    EXPECT_EQ(v, (QStringList{U("Laser 1"), U("7"), U("15"), U("9"), U("260"), U("1"), U("x"), U("y")}));
    EXPECT_EQ(Verbinden(v), QStringLiteral("Laser 1#7#15#9#260#1#x#y#"));
    EXPECT_EQ(VorgabenTeilen(QStringLiteral("Laser 1")), QStringList(8, QString()));
    EXPECT_EQ(Verbinden(VorgabenTeilen(QString())), QStringLiteral("########"));
    // The value the start joins from the older single values: twelve items, the first eight kept.
    v = VorgabenTeilen(QStringLiteral("Laser 1#5#10#9#7#1######"));
    EXPECT_EQ(v.size(), 8);
    EXPECT_EQ(v[5], QStringLiteral("1"));

    const QString zeile3 = U("1#Tischlerei Berger, 4020 Linz#0#1########");
    QStringList e = EinstellungenTeilen(zeile3);
    EXPECT_EQ(e.size(), 11);
    EXPECT_EQ(e[1], U("Tischlerei Berger, 4020 Linz"));
    EXPECT_EQ(e[3], QStringLiteral("1"));
    EXPECT_EQ(Verbinden(e), zeile3);
    EXPECT_EQ(EinstellungenTeilen(QStringLiteral("1#abc#0#1#")), QStringList(11, QString())) << "fewer than eleven items";
}

} // namespace
