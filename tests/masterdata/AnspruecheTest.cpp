// The entitlement text: written as the times window saves a year, read into the table by kind and
// year, and stored with the five options in the employee's row.
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/Ansprueche.h"
#include "masterdata/basStammdaten.h"

#include <gtest/gtest.h>

using namespace Ansprueche;

namespace {

// Fills the values that most cases vary. Accident and partial pay keep the defaults of Eingabe; a
// test that needs them sets them afterwards.
Eingabe eingabe(int bnr, const char* jahr, double krank, double urlaub, double vortrag = 0, bool loeschen = false)
{
    Eingabe e;
    e.beschaeftigungNummer = bnr;
    e.jahr = QString::fromLatin1(jahr);
    e.krankheit = krank;
    e.urlaub = urlaub;
    e.vortrag = vortrag;
    e.loeschen = loeschen;
    return e;
}

// ---- Writing

struct SchreibFall {
    const char* name;
    // The stored text before saving; "1<>" is the form without any record.
    const char* alt;
    Eingabe e;
    const char* erwartet;
};
void PrintTo(const SchreibFall& f, std::ostream* os) { *os << f.name; }
// The trailing underscore keeps the class name apart from the function AnspruecheSchreiben, which
// the test calls.
class AnspruecheSchreiben_ : public ::testing::TestWithParam<SchreibFall> {};

TEST_P(AnspruecheSchreiben_, Text)
{
    const SchreibFall& f = GetParam();
    // The last argument is the accounting year and the upper limit for records that are kept.
    EXPECT_EQ(AnspruecheSchreiben(QString::fromUtf8(f.alt), f.e, 2010), QString::fromUtf8(f.erwartet));
}

const SchreibFall kSchreiben[] = {
    {"ErsterSatzMitVortrag", "1<>", eingabe(1, "2009", 30, 25, 3.5), "1<2009<3000<0<0<2500<0<350<>"},
    {"BeispielZweiJahre", "1<2009<3000<0<0<2500<0<350<>", eingabe(1, "2010", 30, 25),
     "1<2009<3000<0<0<2500<0<350<>1<2010<3000<0<0<2500<0<0<>"},
    {"AndereBeschaeftigungZuerstDannAufsteigend", "1<2010<3000<0<0<2500<0<0<>2<2008<1000<0<0<2000<0<0<>",
     eingabe(1, "2009", 20, 25), "2<2008<1000<0<0<2000<0<0<>1<2009<2000<0<0<2500<0<0<>1<2010<3000<0<0<2500<0<0<>"},
    {"JahrErsetzenZweiSaetzeWerdenEiner", "1<2010<3000<0<0<2500<0<0<>1<2010<1000<0<0<2000<0<0<>",
     eingabe(1, "2010", 10, 20), "1<2010<1000<0<0<2000<0<0<>"},
    {"JahrLoeschen", "1<2009<3000<0<0<2500<0<0<>1<2010<3000<0<0<2500<0<0<>", eingabe(1, "2010", 30, 25, 0, true),
     "1<2009<3000<0<0<2500<0<0<>"},
    {"EinzigenSatzLoeschen", "1<2010<3000<0<0<2500<0<0<>", eingabe(1, "2010", 30, 25, 0, true), "1<>"},
    {"KurzeUndUnlesbareSaetzeFallenWeg", "2<2008<1>1<2010<3000<0<0<2500<0<0<>", eingabe(1, "2010", 30, 25),
     "1<2010<3000<0<0<2500<0<0<>"},
    {"JahreAusserhalbWerdenNichtZurueckgeschrieben", "1<2000<3000<0<0<2500<0<0<>1<2011<3000<0<0<2500<0<0<>",
     eingabe(1, "2010", 30, 25), "1<2010<3000<0<0<2500<0<0<>"},
    {"CentMitGeraderRundung", "1<>", eingabe(1, "2010", 0.125, 0.135), "1<2010<12<0<0<14<0<0<>"},
    // A year saved before the employment's first one takes its carry-over; the former first keeps 0.
    {"VortragWandertInsNeueErsteJahr", "1<2009<3000<0<0<2500<0<350<>", eingabe(1, "2008", 30, 25),
     "1<2008<3000<0<0<2500<0<350<>1<2009<3000<0<0<2500<0<0<>"},
    {"GetippterVortragGehtVor", "1<2009<3000<0<0<2500<0<350<>", eingabe(1, "2008", 30, 25, 2),
     "1<2008<3000<0<0<2500<0<200<>1<2009<3000<0<0<2500<0<350<>"},
    {"SpaeteresJahrSchreibtVortragNull", "1<2009<3000<0<0<2500<0<350<>", eingabe(1, "2010", 30, 25),
     "1<2009<3000<0<0<2500<0<350<>1<2010<3000<0<0<2500<0<0<>"},
};
INSTANTIATE_TEST_SUITE_P(Faelle, AnspruecheSchreiben_, ::testing::ValuesIn(kSchreiben),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AnspruecheSchreiben, LeereFelderWerdenNull)
{
    Eingabe e = eingabe(1, "2010", 0, 0);
    e.teilentgelt = 5;
    EXPECT_TRUE(Unvollstaendig(e)) << "Teilentgelt allein genügt nicht";
    e.loeschen = true;
    EXPECT_FALSE(Unvollstaendig(e)) << "Löschen braucht keine Werte";
    // A fresh input, because the deletion flag set above would make any input count as complete.
    e = eingabe(1, "2010", 0, 0);
    e.unfall = 1;
    EXPECT_FALSE(Unvollstaendig(e));
    // Accident alone is enough to save; the values left at zero are written as 0, not as empty
    // fields.
    EXPECT_EQ(AnspruecheSchreiben(QStringLiteral("1<>"), e, 2010), QStringLiteral("1<2010<0<100<0<0<0<0<>"));
}

TEST(AnspruecheJahr, UnrichtigeJahre)
{
    const QDate eintritt(2005, 3, 15);
    // An empty date means no entry date, so only the fixed limits apply: 2001 at the bottom and
    // the accounting year at the top.
    EXPECT_TRUE(JahrUnrichtig(2000, 2010, {}));
    EXPECT_TRUE(JahrUnrichtig(2011, 2010, {}));
    EXPECT_TRUE(JahrUnrichtig(2004, 2010, eintritt));
    // Only the year of the entry counts: 2005 is allowed although the employment began in March.
    EXPECT_FALSE(JahrUnrichtig(2005, 2010, eintritt));
    EXPECT_EQ(UnrichtigesJahrText(2010),
              QStringLiteral("Sie haben ein unrichtiges Jahr eingegeben. Ansprüche vor dem Eintrittsdatum bzw. vor 2001 und "
                             "nach 2010 können nicht erfasst werden."));
}

// ---- Loading

TEST(AnspruecheLaden, NurEinVorlaeufigerTextHaeltNichts)
{
    // The arguments after the text are the employment, its entry date, whether the calendar year
    // applies, and the last year to fill.
    const Tabelle t = AnspruecheLaden(QStringLiteral("1<>"), 1, QDate(2005, 3, 15), false, 2010);
    EXPECT_EQ(t.erstesJahr, 0);
    EXPECT_TRUE(t.zeilen.empty());
}

TEST(AnspruecheLaden, JahreOhneWerteAusDemNaechstFrueheren)
{
    // 2008: sick 30, accident 5, vacation 25; 2010: vacation 30 only.
    const Tabelle t = AnspruecheLaden(QStringLiteral("1<2008<3000<500<0<2500<0<150<>1<2010<0<0<0<3000<0<0<>"), 1,
                                      QDate(2005, 3, 15), false, 2010);
    EXPECT_EQ(t.erstesJahr, 2008);
    EXPECT_EQ(t.vortrag, 1.5);
    // The table is indexed by the year itself. 2009 has no record and takes over all values of
    // 2008.
    EXPECT_EQ(t.anspruch[2009], (Werte{30, 5, 0, 25, 0}));
    // 2010 has a record with vacation only: 30 is its own, while sickness 30 and accident 5 come
    // from the earlier year.
    EXPECT_EQ(t.anspruch[2010], (Werte{30, 5, 0, 30, 0}));
    EXPECT_EQ(t.beginn[2008], QDate(2008, 3, 15));
    EXPECT_EQ(t.beginn[2009], QDate(2008, 3, 15)) << "das Datum des früheren Jahres, unverändert";
    ASSERT_EQ(t.zeilen.size(), 2u);
    // The grid lists only years with a record, with their stored values and not the filled ones.
    // Its order differs too: vacation is fourth in Werte but last here.
    EXPECT_EQ(t.zeilen[0], (Rasterzeile{QStringLiteral("2008"), {30, 5, 0, 0, 25}}));
    EXPECT_EQ(t.zeilen[1], (Rasterzeile{QStringLiteral("2010"), {0, 0, 0, 0, 30}}));
}

TEST(AnspruecheLaden, JahrMitKrankheitUndUrlaubBehaeltSeineNullen)
{
    const Tabelle t = AnspruecheLaden(QStringLiteral("1<2008<3000<500<0<2500<0<0<>1<2009<1000<0<0<2000<0<0<>"), 1,
                                      QDate(2005, 1, 1), true, 2010);
    // The accident value stays 0 and is not filled with the 5 of 2008, because the record has both
    // sickness and vacation.
    EXPECT_EQ(t.anspruch[2009], (Werte{10, 0, 0, 20, 0}));
    // Each value is looked up separately: sickness 10 and vacation 20 come from 2009, and the
    // search for accident passes over the zero there.
    EXPECT_EQ(t.anspruch[2010], (Werte{10, 5, 0, 20, 0})) << "2010 nimmt Unfall aus 2008";
    EXPECT_EQ(t.beginn[2009], QDate(2009, 1, 1));
}

struct BeginnFall {
    const char* name;
    QDate eintritt;
    bool kalenderjahr;
    int jahr;
    QDate erwartet;
};
void PrintTo(const BeginnFall& f, std::ostream* os) { *os << f.name; }
class Anspruchsbeginn_ : public ::testing::TestWithParam<BeginnFall> {};
TEST_P(Anspruchsbeginn_, Datum)
{
    const BeginnFall& f = GetParam();
    // One record for exactly the tested year, so that its start is computed and not taken over
    // from an earlier year.
    const QString text = QStringLiteral("1<%1<3000<0<0<2500<0<0<>").arg(f.jahr);
    EXPECT_EQ(AnspruecheLaden(text, 1, f.eintritt, f.kalenderjahr, 2010).beginn[size_t(f.jahr)], f.erwartet);
}
// By work year the start is the anniversary of the entry, by calendar year 1 January. An entry on
// 29 February starts on 1 March in 2009 and keeps its day in 2008.
const BeginnFall kBeginne[] = {
    {"Arbeitsjahr15Maerz", QDate(2005, 3, 15), false, 2009, QDate(2009, 3, 15)},
    {"Kalenderjahr", QDate(2005, 3, 15), true, 2009, QDate(2009, 1, 1)},
    {"NeunundzwanzigsterFebruarImGemeinjahr", QDate(2004, 2, 29), false, 2009, QDate(2009, 3, 1)},
    {"NeunundzwanzigsterFebruarImSchaltjahr", QDate(2004, 2, 29), false, 2008, QDate(2008, 2, 29)},
};
INSTANTIATE_TEST_SUITE_P(Faelle, Anspruchsbeginn_, ::testing::ValuesIn(kBeginne),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AnspruecheLaden, SaetzeVorDemEintrittAndererBeschaeftigungUndUnmoeglicheJahreZaehlenNicht)
{
    // Four records, of which only the last counts for employment 1: the first lies before the
    // entry in 2005, the second belongs to employment 2, and the third has the year 3000.
    const QString text = QStringLiteral("1<2003<3000<0<0<2500<0<100<>2<2009<1000<0<0<1000<0<0<>1<3000<1<1<1<1<1<1<>"
                                        "1<2009<2000<0<0<2000<0<200<>");
    const Tabelle t = AnspruecheLaden(text, 1, QDate(2005, 3, 15), false, 2010);
    EXPECT_EQ(t.erstesJahr, 2009);
    // The carry-over comes from the first year that counts, 200 in 2009, and not from the 100 of
    // 2003.
    EXPECT_EQ(t.vortrag, 2);
    ASSERT_EQ(t.zeilen.size(), 1u);
    // Written back unchanged when employment 1 saves another year.
    EXPECT_EQ(AnspruecheSchreiben(text, eingabe(1, "2010", 20, 20), 2010),
              QStringLiteral("2<2009<1000<0<0<1000<0<0<>1<2003<3000<0<0<2500<0<100<>1<2009<2000<0<0<2000<0<200<>"
                             "1<2010<2000<0<0<2000<0<0<>"));
}

TEST(AnspruecheOptionen, KurzerTextWirdMitNullenAufgefuellt)
{
    const Optionen o{true, false, true, false, true};
    const QString t = OptionenSetzen(QStringLiteral("12"), o);
    // The five options occupy positions 70 to 74, so a shorter text is extended to exactly 74
    // characters: the 2 given ones, 67 zeros and the 5 options.
    EXPECT_EQ(t.size(), 74);
    EXPECT_EQ(t.left(2), QStringLiteral("12"));
    EXPECT_EQ(t.mid(2, 67), QString(67, u'0'));
    EXPECT_EQ(t.mid(69), QStringLiteral("10101"));
    EXPECT_EQ(OptionenAus(t), o);
    const QString lang = OptionenSetzen(QString(90, u'2'), o);
    EXPECT_EQ(lang.size(), 90);
    // In a longer text only those five characters are replaced; position 75 still holds its 2, and
    // the length stays 90.
    EXPECT_EQ(lang.mid(69, 6), QStringLiteral("101012"));
}

// ---- The store

class AnspruecheSpeichernTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        Datenbank db(gVerbindungOrdnerDB);
        // Stores employee 12 with one employment, 90 zeros as settings and "1<>" as entitlements,
        // the state in which nothing has been saved yet.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Stammdaten\" (\"DNNummer\", \"BeschäftigungNummer\", \"Beschäftigungsart\", "
                                     "\"Betrieb\", \"Zuname\", \"Einstellungen\", \"Ansprüche\", \"Unterbrechungen\") "
                                     "VALUES (?, 1, 1, 1, ?, ?, ?, ?)"),
                      {12, QStringLiteral("Huber"), QString(90, u'0'), QStringLiteral("1<>"), QString()});
        // Reads the new row into the index, which the save later has to bring up to date.
        basStammdaten::StammdatenEinlesen(db);
    }
    // Reads the column from the database itself, so a test can compare the stored row with the
    // index. The name is put into the statement because a column name cannot be a bound parameter.
    QVariant spalte(const char* name)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"%1\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 12").arg(QString::fromUtf8(name)));
    }
};

TEST_F(AnspruecheSpeichernTest, ZeileIndexUndZaehler)
{
    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    Gespeichert g;
    // An assertion and not an expectation: without a successful save, the checks of row, index and
    // counters below would mean nothing.
    ASSERT_TRUE(AnspruecheSpeichern(12, eingabe(1, "2010", 30, 25), {true, false, true, false, false}, 2010, &g));
    EXPECT_EQ(spalte("Ansprüche").toString(), QStringLiteral("1<2010<3000<0<0<2500<0<0<>"));
    EXPECT_EQ(spalte("Einstellungen").toString().mid(69, 5), QStringLiteral("10100"));
    EXPECT_EQ(g.ansprueche, spalte("Ansprüche").toString());
    // Unpacks employee 12 from the index into the gDN variables; they would still show "1<>" if
    // the save had changed only the row.
    basStammdaten::DNDatenEntpacken(12);
    EXPECT_EQ(gDNAnsprueche, QStringLiteral("1<2010<3000<0<0<2500<0<0<>")) << "der Eintrag des Index ist neu";
    // The settings are the part before the first "#"; the options sit at the same positions as in
    // the column.
    EXPECT_EQ(gDNAllgemein.section(u'#', 0, 0).mid(69, 5), QStringLiteral("10100"));
    EXPECT_EQ(sperre.gesperrt(), 1);
    EXPECT_EQ(sperre.freigegeben(), 1);
    EXPECT_EQ(sperre.stammdatenGemeldet(), 1) << "andere Stationen lesen die Stammdaten neu";
}

TEST_F(AnspruecheSpeichernTest, OhneSperreWirdNichtsGeschrieben)
{
    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    // From here on the lock is refused, so the save has to stop with an OrvMeldung before it
    // writes or notifies other stations.
    orvtest::Sperrbeobachter::verweigern(true);
    EXPECT_THROW(AnspruecheSpeichern(12, eingabe(1, "2010", 30, 25), {}, 2010), OrvMeldung);
    EXPECT_EQ(spalte("Ansprüche").toString(), QStringLiteral("1<>"));
    EXPECT_EQ(sperre.stammdatenGemeldet(), 0);
}

TEST_F(AnspruecheSpeichernTest, FehlenderDienstnehmerAendertNichts)
{
    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    // Employee 13 has no row, so the save fails only after it has taken the lock.
    EXPECT_THROW(AnspruecheSpeichern(13, eingabe(1, "2010", 30, 25), {}, 2010), DatenbankFehler);
    EXPECT_EQ(sperre.freigegeben(), 1) << "die Sperre wird auch nach einem Fehler freigegeben";
}

} // namespace
