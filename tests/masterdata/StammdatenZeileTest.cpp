// The typed employee row: it matches the schema column for column, reads and writes back every
// column unchanged (Null and the zero date included), starts a new row with its start values and
// refuses a value that does not fit before writing anything.
#include "Testdatenbanken.h"
#include "OrvTest.h"
#include "Testnamen.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "Grundlagen/basLohn.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/StammdatenOptionen.h"
#include "masterdata/StammdatenRegeln.h"
#include "masterdata/StammdatenZeile.h"

#include <functional>

namespace {

using StammdatenZeilen::Feldzeiger;

// Gives each test a folder database of its own for company 1 and the year 2010, sample employees
// included. The helpers open their own Datenbank on gVerbindungOrdnerDB, so they see what is
// stored and not what a test still holds in memory.
class StammdatenZeileTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the databases are then created in its
        // arbeitsverzeichnis().
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
    // The first row with the number, as the windows read it.
    StammdatenZeile lesen(int nummer)
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = ? ORDER BY \"ID\""));
        a.bind(nummer).ausfuehren();
        // EXPECT and not ASSERT, since GoogleTest's ASSERT macros need a function returning void.
        // A missing row is reported here and the test runs on, so look at this message before any
        // difference reported after it.
        EXPECT_TRUE(a.naechste()) << "keine Zeile " << nummer;
        return StammdatenZeilen::AusDatensatz(a.q().record());
    }
    int anzahl()
    {
        // Counts the whole table, sample rows included. Tests therefore compare it with an earlier
        // count and not with a fixed number.
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Stammdaten\"")).toInt();
    }
};

// Every column filled with a value of its own that fits its type and width.
StammdatenZeile vollstaendigeZeile(int nummer)
{
    StammdatenZeile z;
    // Felder gives pointers into z, so writing through them fills the row itself; they are valid
    // as long as z stays where it is.
    const auto felder = StammdatenZeilen::Felder(z);
    const auto schema = basDatenbanken::OrdnerTabelle(QStringLiteral("Stammdaten"))->spalten;
    // Index 0 is left out: the ID stays unset until the caller puts in the number that Einfuegen
    // returns. The index i is shared by schema and felder, which relies on both being in column
    // order.
    for (int i = 1; i < StammdatenZeilen::kSpaltenAnzahl; ++i) {
        const auto& def = schema[i];
        std::visit(
            [&](auto* p) {
                using T = std::remove_pointer_t<decltype(p)>;
                // The text mixes umlauts with the separators the lists use and is cut to the
                // column's width; for i = 40 it is "Ä40ß#<>*+", 9 characters, and a memo gets it
                // 50 times. Single columns get a quarter, which a float holds exactly, so the
                // value survives the narrower type. Long columns get values above 100000, which
                // would not fit 16 bits. Booleans are true because false is what an unwritten
                // column would read as.
                if constexpr (std::is_same_v<T, QString>) {
                    const QString text = QStringLiteral("Ä%1ß#<>*+").arg(i);
                    *p = def.typ == basDatenbanken::dbMemo ? text.repeated(50) : text.left(def.groesse);
                } else if constexpr (std::is_same_v<T, QDate>) {
                    *p = QDate(1990, 1, 1).addDays(i * 37);
                } else if constexpr (std::is_same_v<T, bool>) {
                    *p = true;
                } else if constexpr (std::is_same_v<T, double>) {
                    *p = def.typ == basDatenbanken::dbSingle ? i + 0.25 : i * 1000.0 + 0.01;
                } else {
                    *p = def.typ == basDatenbanken::dbLong ? 100000 + i : i;
                }
            },
            felder[i]);
    }
    // Has to follow the loop, which also fills the column of DNNummer with a value derived from
    // its index.
    z.DNNummer = nummer;
    return z;
}

} // namespace

TEST(StammdatenZeileSchema, JedeSpalteHatEinFeldIhresTyps)
{
    const auto* tabelle = basDatenbanken::OrdnerTabelle(QStringLiteral("Stammdaten"));
    // Both checks are ASSERTs because the code below dereferences the table and indexes its
    // columns up to kSpaltenAnzahl.
    ASSERT_NE(tabelle, nullptr);
    ASSERT_EQ(tabelle->spalten.size(), size_t(StammdatenZeilen::kSpaltenAnzahl));
    StammdatenZeile z;
    const auto felder = StammdatenZeilen::Felder(z);
    // Collects the address behind each entry. If two columns pointed at one member, the set would
    // end up smaller than the number of columns.
    std::set<const void*> adressen;
    for (int i = 0; i < StammdatenZeilen::kSpaltenAnzahl; ++i) {
        const auto& def = tabelle->spalten[i];
        size_t erwartet = 0;
        // The expected number is the position of the pointer type in the Feldzeiger variant: int,
        // double, QString, QDate, bool. Integer and Long share int, Single and Double share
        // double, Text and Memo share QString, so the width of a column has to be checked
        // elsewhere.
        switch (def.typ) {
        case basDatenbanken::dbInteger:
        case basDatenbanken::dbLong: erwartet = 0; break;
        case basDatenbanken::dbSingle:
        case basDatenbanken::dbDouble: erwartet = 1; break;
        case basDatenbanken::dbText:
        case basDatenbanken::dbMemo: erwartet = 2; break;
        case basDatenbanken::dbDate: erwartet = 3; break;
        case basDatenbanken::dbBoolean: erwartet = 4; break;
        // ADD_FAILURE marks the test as failed but goes on, so one run names all columns of an
        // unknown type.
        default: ADD_FAILURE() << "unbekannter Typ bei " << def.name;
        }
        EXPECT_EQ(felder[i].index(), erwartet) << def.name;
        // The visitor turns the differently typed pointers into plain addresses, which makes them
        // comparable in one set.
        std::visit([&](auto* p) { adressen.insert(p); }, felder[i]);
    }
    EXPECT_EQ(adressen.size(), size_t(StammdatenZeilen::kSpaltenAnzahl)) << "ein Feld steht für zwei Spalten";
    // Spot checks that the members sit at their columns' places.
    EXPECT_EQ(std::get<int*>(felder[2]), &z.DNNummer);
    // Two swapped members of the same type would pass both the type check and the address check;
    // fixed positions like these can catch such a swap.
    EXPECT_EQ(std::get<QString*>(felder[40]), &z.Einstellungen);
    EXPECT_EQ(std::get<QDate*>(felder[80]), &z.Eintrittsdatum);
    EXPECT_EQ(std::get<bool*>(felder[100]), &z.Landarbeiterkammerumlage);
}

TEST_F(StammdatenZeileTest, JedeSpalteGeschriebenUndGelesenBleibtGleich)
{
    StammdatenZeile z = vollstaendigeZeile(17);
    {
        // The braces end this Datenbank before lesen opens its own, so the row is read back
        // through a new one.
        Datenbank db(gVerbindungOrdnerDB);
        // The new ID has to go into z, because the comparison below covers the ID as well.
        z.ID = StammdatenZeilen::Einfuegen(db, z);
    }
    EXPECT_GT(z.ID, 0);
    EXPECT_EQ(lesen(17), z);

    // Changed in place: the same row, every column taking its new value.
    StammdatenZeile geaendert = vollstaendigeZeile(17);
    // vollstaendigeZeile leaves the ID unset. It is carried over so that the update reaches the
    // stored row and the comparison at the end can hold.
    geaendert.ID = z.ID;
    geaendert.Zuname = QStringLiteral("Müller");
    // The empty date and the false below replace filled values, which shows that an update also
    // writes empty values instead of skipping them.
    geaendert.Austrittsdatum = QDate();
    geaendert.Landarbeiterkammerumlage = false;
    geaendert.Gehalt = 2345.67;
    const int vorher = anzahl();
    {
        Datenbank db(gVerbindungOrdnerDB);
        // One row affected, together with the unchanged count below, shows that the row was
        // replaced and not added a second time.
        EXPECT_EQ(StammdatenZeilen::Aktualisieren(db, geaendert), 1);
    }
    EXPECT_EQ(anzahl(), vorher);
    EXPECT_EQ(lesen(17), geaendert);
}

TEST_F(StammdatenZeileTest, NullUndNulldatumLesenSichAlsLeer)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Written as plain SQL, past the typed row, because that is how the columns not named here
        // stay Null. Dates are stored as day numbers counted from 30 December 1899, so 40000 is 6
        // July 2009, and 0 stands for no date.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Stammdaten\" (\"DNNummer\", \"Eintrittsdatum\", \"Austrittsdatum\") VALUES (?, ?, ?)"),
                      {23, 0.0, 40000.0});
    }
    StammdatenZeile z = lesen(23);
    EXPECT_TRUE(z.Eintrittsdatum.isNull()) << "das Nulldatum heißt: kein Datum";
    EXPECT_EQ(z.Austrittsdatum, QDate(2009, 7, 6));
    // A default row with just three members filled in is the expectation, so each remaining column
    // has to read as the empty value of its type.
    StammdatenZeile erwartet;
    erwartet.ID = z.ID;
    erwartet.DNNummer = 23;
    erwartet.Austrittsdatum = z.Austrittsdatum;
    EXPECT_EQ(z, erwartet) << "Null liest sich als leerer Text, 0 und Nein";

    // Written back, none of the columns is Null any more, and the row reads the same.
    {
        Datenbank db(gVerbindungOrdnerDB);
        StammdatenZeilen::Aktualisieren(db, z);
        // "Text" was left out of the INSERT and so was Null; the count of 0 shows that the update
        // replaced the Null with a value.
        EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Stammdaten\" WHERE \"DNNummer\" = 23 AND \"Text\" IS NULL")).toInt(), 0);
        EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Eintrittsdatum\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 23")).toDouble(), 0.0);
    }
    EXPECT_EQ(lesen(23), z);
}

TEST_F(StammdatenZeileTest, MusterDienstnehmerAufGewoehnlicheNummerKopiertBleibtGleich)
{
    StammdatenZeile muster = lesen(9900);
    // Guards the test against proving nothing: a copy of an empty row would also compare equal to
    // what is read back.
    ASSERT_FALSE(muster.Zuname.isEmpty());
    StammdatenZeile kopie = muster;
    // The copy must not keep the sample's ID. It gets its own from Einfuegen, and the last check
    // confirms that row 9900 did not change.
    kopie.ID = 0;
    kopie.DNNummer = 31;
    {
        Datenbank db(gVerbindungOrdnerDB);
        kopie.ID = StammdatenZeilen::Einfuegen(db, kopie);
    }
    EXPECT_EQ(lesen(31), kopie);
    EXPECT_EQ(lesen(9900), muster) << "das Muster bleibt unberührt";
}

TEST(StammdatenZeileNeu, StartwerteEinerNeuenZeile)
{
    // NeueZeile needs no database, so this test does without the fixture.
    const StammdatenZeile z = StammdatenZeilen::NeueZeile(12);
    EXPECT_EQ(z.DNNummer, 12);
    EXPECT_EQ(z.Vermerk, QStringLiteral("1"));
    EXPECT_EQ(z.VorschlaegeLohnarten, QStringLiteral("000000000000000000"));
    EXPECT_EQ(z.Ansprueche, QStringLiteral("1<>"));
    EXPECT_EQ(z.Einstellungen.size(), 90);
    // Index 65 and 66 are places 66 and 67 when counted from 1. Two '1' and 88 '0' add up to the
    // 90 characters, so no other character can be in the text.
    EXPECT_EQ(z.Einstellungen.mid(65, 2), QStringLiteral("11"));
    EXPECT_EQ(z.Einstellungen.count(QLatin1Char('0')), 88);
    EXPECT_EQ(z.Diverses, QStringLiteral("###########"));
    EXPECT_EQ(z.Ueberweisungsbetrag, 0.0);
    EXPECT_EQ(z.VorbezuegeFreiwilligeAbfindungen, 0.0);
    EXPECT_TRUE(z.TextZahlung.isEmpty());
    // ID 0 marks a row that is not stored yet.
    EXPECT_EQ(z.ID, 0);
    // The cases below start from this row and spoil it in one or two places. They name the right
    // column only as long as the untouched row fits.
    EXPECT_FALSE(StammdatenZeilen::ErsteUngueltigeSpalte(z).has_value());
}

namespace {

// One case: aendern changes a fresh start row, and spalte names the column that has to be reported
// for it.
struct UngueltigFall {
    const char* name;
    std::function<void(StammdatenZeile&)> aendern;
    const char* spalte;  // nullptr: the row fits
};
void PrintTo(const UngueltigFall& f, std::ostream* os) { *os << f.name; }

// Adds the parameter through WithParamInterface, because the fixture already derives from
// GoogleTest's Test and TestWithParam would bring in a second one.
class StammdatenZeileUngueltig : public StammdatenZeileTest, public ::testing::WithParamInterface<UngueltigFall> {};

// The cases sit on either side of a limit. 25 times 'Ü' fits although it takes 50 bytes in UTF-8,
// so width counts characters; 26 letters do not. The start value of Einstellungen has 90
// characters, so one more makes 91. 32768 is one above the largest 16-bit number, while BLZ is a
// Long and takes 99999.
const UngueltigFall kUngueltig[] = {
    {"ZunameMit25Passt", [](StammdatenZeile& z) { z.Zuname = QString(25, QChar(u'Ü')); }, nullptr},
    {"ZunameMit26", [](StammdatenZeile& z) { z.Zuname = QString(26, QLatin1Char('a')); }, "Zuname"},
    {"EinstellungenMit91", [](StammdatenZeile& z) { z.Einstellungen += QLatin1Char('0'); }, "Einstellungen"},
    {"ErsteVonZweien", [](StammdatenZeile& z) {
         // Both texts are one case of being too long. Ort is expected although it is set second,
         // since the check goes by the order of the columns and not by the order of assignment.
         z.Kollektivvertrag = QString(21, QLatin1Char('k'));
         z.Ort = QString(21, QLatin1Char('o'));
     }, "Ort"},
    {"FallweiseMit63", [](StammdatenZeile& z) { z.FallweiseBeschaeftigt = QString(63, QLatin1Char('1')); }, "FallweiseBeschäftigt"},
    {"MemoOhneGrenze", [](StammdatenZeile& z) { z.Text = QString(100000, QLatin1Char('x')); }, nullptr},
    {"GanzzahlUeber32767", [](StammdatenZeile& z) { z.Vordienstzeiten = 32768; }, "Vordienstzeiten"},
    {"LongUeber32767Passt", [](StammdatenZeile& z) { z.BLZ = 99999; }, nullptr},
};

} // namespace

TEST_P(StammdatenZeileUngueltig, ErsteSpalteDiePasstNichtWirdGenanntUndNichtsGeschrieben)
{
    const auto& fall = GetParam();
    StammdatenZeile z = StammdatenZeilen::NeueZeile(41);
    fall.aendern(z);
    const auto spalte = StammdatenZeilen::ErsteUngueltigeSpalte(z);
    // Counted before the attempt to write, as the base for both outcomes: one more row if the
    // values fit, the same number if not.
    const int vorher = anzahl();
    Datenbank db(gVerbindungOrdnerDB);
    if (!fall.spalte) {
        // value_or supplies a text for the message even when the optional is empty, as it is when
        // the check passes.
        EXPECT_FALSE(spalte.has_value()) << spalte.value_or(QString()).toStdString();
        z.ID = StammdatenZeilen::Einfuegen(db, z);
        EXPECT_EQ(anzahl(), vorher + 1);
        // The cases that fit end here; what follows is for the refused ones.
        return;
    }
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(spalte.has_value());
    // The case names the column as in the database, with the umlaut of "FallweiseBeschäftigt",
    // while the member is spelled with "ae"; hence fromUtf8.
    EXPECT_EQ(*spalte, QString::fromUtf8(fall.spalte));
    // The writing functions check for themselves and throw, so a caller that skipped
    // ErsteUngueltigeSpalte still cannot store the row.
    EXPECT_THROW(StammdatenZeilen::Einfuegen(db, z), DatenbankFehler);
    EXPECT_EQ(anzahl(), vorher);
    // An existing row is not changed either.
    StammdatenZeile bestehend = StammdatenZeilen::NeueZeile(41);
    bestehend.ID = StammdatenZeilen::Einfuegen(db, bestehend);
    // With the ID of the stored row the update has a real target, so the unchanged row below is
    // due to the refusal and not to a missing match.
    z.ID = bestehend.ID;
    EXPECT_THROW(StammdatenZeilen::Aktualisieren(db, z), DatenbankFehler);
    EXPECT_EQ(lesen(41), bestehend);
}

// The case names become part of the test names. GoogleTest demands that they are unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, StammdatenZeileUngueltig, ::testing::ValuesIn(kUngueltig),
                         [](const auto& info) { return std::string(info.param.name); });

// The sample employees' stored texts read back by the list parsers: the pay types compose back to
// the same text, and the last period is the current employment of the row.
TEST_F(StammdatenZeileTest, MusterTexteLesenSichUndSetzenSichGleichZusammen)
{
    Datenbank db(gVerbindungOrdnerDB);
    Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" >= 9900 ORDER BY \"DNNummer\""));
    a.ausfuehren();
    // Counts the rows so that the check after the loop fails if the query finds none; otherwise
    // the test would pass without having compared anything.
    int gelesen = 0;
    while (a.naechste()) {
        const StammdatenZeile z = StammdatenZeilen::AusDatensatz(a.q().record());
        SCOPED_TRACE(z.DNNummer);
        ++gelesen;
        if (z.Lohnarten.contains(u'#')) {  // the sample folder holds "x" where a row has no pay types
            // Compares texts and not parsed lists, so a separator lost in either direction shows
            // up.
            EXPECT_EQ(StammdatenListen::LohnartenZusammensetzen(StammdatenListen::LohnartenZerlegen(z.Lohnarten)), z.Lohnarten);
        }
        const auto perioden = StammdatenListen::UnterbrechungenLesen(z.Unterbrechungen);
        // A row may have no periods, and back() on an empty vector is undefined.
        if (!perioden.empty()) {
            EXPECT_EQ(perioden.back().eintritt, z.Eintrittsdatum);
            EXPECT_EQ(perioden.back().beschaeftigungNummer, z.BeschaeftigungNummer);
        }
        EXPECT_EQ(z.Einstellungen.size(), 90);
    }
    EXPECT_GT(gelesen, 0);
}

// The sample employees' texts parsed and composed back by the save's composers: they come back
// unchanged, apart from what every save resets (the unused options, the kind's flags at 21 and 22
// that some sample rows hold otherwise, and the eleventh field of Diverses that they lack).
TEST_F(StammdatenZeileTest, MusterTexteKommenVomSpeichernUnveraendertZurueck)
{
    using namespace StammdatenOptionen;
    Datenbank db(gVerbindungOrdnerDB);
    Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" >= 9900 ORDER BY \"DNNummer\""));
    a.ausfuehren();
    int gelesen = 0;
    while (a.naechste()) {
        const StammdatenZeile z = StammdatenZeilen::AusDatensatz(a.q().record());
        SCOPED_TRACE(z.DNNummer);
        ++gelesen;

        // Periods: the window shows the stored ones and the current employment, the save joins them.
        const auto perioden = StammdatenListen::UnterbrechungenLesen(z.Unterbrechungen);
        // Ends the test here if the list is empty, because back() is called on it several times
        // below.
        ASSERT_FALSE(perioden.empty());
        // Plays a save in which nothing was edited: the old and the new entry date agree, so the
        // text has to come back the same and the employment number must not move on.
        StammdatenListen::UnterbrechungenEingabe u;
        u.raster = perioden;
        u.eintrittVorher = perioden.back().eintritt;
        u.eintritt = z.Eintrittsdatum;
        u.austritt = z.Austrittsdatum;
        u.dv = perioden.back().aufrecht == QLatin1String("1");
        u.beschaeftigungNummer = z.BeschaeftigungNummer;
        const auto uz = StammdatenListen::UnterbrechungenZusammensetzen(u);
        EXPECT_EQ(uz.text, z.Unterbrechungen);
        EXPECT_EQ(uz.beschaeftigungNummer, z.BeschaeftigungNummer);

        // A lone "#" holds no entry, so it is read as an empty list and comes back as an empty
        // text; other texts have to return unchanged.
        EXPECT_EQ(StammdatenListen::JahreseintraegeVerbinden(StammdatenListen::JahreseintraegeLesen(z.JahresueberschreitendeEintragungen)),
                  z.JahresueberschreitendeEintragungen == QLatin1String("#") ? QString() : z.JahresueberschreitendeEintragungen);
        EXPECT_EQ(StammdatenListen::AnspruecheZusammensetzen(StammdatenListen::AnspruecheLesen(z.Ansprueche), z.BeschaeftigungNummer),
                  z.Ansprueche);
        // Pads the stored text with '#' up to eleven separators after the first field. A first
        // field of two characters with ten '#' has length 12 and is filled to 11 + 2 = 13. A text
        // that is already long enough is left alone by leftJustified.
        EXPECT_EQ(basLohn::FelderVerbinden(StammdatenListen::DiversesFelder(z.Diverses), 10, QStringLiteral("#")),
                  z.Diverses.leftJustified(11 + z.Diverses.indexOf(u'#'), u'#'))
            << "elf Felder";
        EXPECT_EQ(StammdatenListen::NotizenLesen(z.Text), QString()) << "ein Zeichen: keine Notizen";
        EXPECT_EQ(VorschlaegeLohnarten({}), z.VorschlaegeLohnarten);

        // Options: every control value read back from its position composes the same text.
        const QString& t = z.Einstellungen;
        EinstellungenEingabe e;
        // The eleven values sit side by side from Kammerumlage on, so sv[i] belongs to that place
        // plus i.
        for (int i = 0; i < 11; ++i)
            e.sv[size_t(i)] = Zahl(t, Stelle::Kammerumlage + i);
        e.artExekution = Zahl(t, Stelle::ArtExekution);
        e.personenExekution = Zahl(t, Stelle::PersonenExekution);
        e.dnNichtAnzeigen = Zahl(t, Stelle::DNNichtAnzeigen);
        e.ferialpraktikant = Zahl(t, Stelle::Ferialpraktikant);
        // Four digits hold the rate in hundredths: "2550" is 25.50 percent.
        e.lohnsteuerProzentsatz = Zahl(t, Stelle::LohnsteuerProzentsatz, 4) / 100.0;
        // These three values are derived from the employment kind and not read from the text,
        // which is why the comparison below has its own expectation for their places.
        const auto klasse = StammdatenRegeln::BeschaeftigungsartEinordnen(z.Beschaeftigungsart);
        e.beschaeftigtenklasse = klasse.klasse;
        e.keineUeberstunden = klasse.keineUeberstunden;
        e.keineMehrarbeit = klasse.keineMehrarbeit;
        e.prozentsatz = Zahl(t, Stelle::BRUProzent);
        e.bru = z.BRU;
        e.lehrlingAnspruchHilfsarbeiterlohn = Zahl(t, Stelle::LehrlingAnspruchHilfsarbeiterlohn);
        // Here the index starts at 1, so place LohnsteuerAbziehen belongs to steuern[1]. Number 8
        // has a place of its own and is read separately.
        for (int i = 1; i <= 7; ++i)
            e.steuern[size_t(i)] = Zahl(t, Stelle::LohnsteuerAbziehen + i - 1);
        e.steuern[8] = Zahl(t, Stelle::Landarbeiterfreibetrag);
        e.beschaeftigungsart = z.Beschaeftigungsart;
        e.gemeinde = Zahl(t, Stelle::ZweiteGemeinde);
        e.teilzeit = Zahl(t, Stelle::Teilzeit);
        // '0' stands for "F"; any other digit is taken as "H".
        e.herrFrau = Zahl(t, Stelle::Anrede) == 0 ? QStringLiteral("F") : QStringLiteral("H");
        e.sachbezuegeTage = Zahl(t, Stelle::SachbezugTage);
        e.mitDGVerheiratet = Zahl(t, Stelle::MitDGVerheiratet);
        e.tabakMonopolGesetz = Zahl(t, Stelle::TabakMonopolGesetz);
        for (int i = 0; i < 7; ++i)
            e.tage[size_t(i)] = Zahl(t, Stelle::Montag + i);
        e.entgeltFaellig = Zahl(t, Stelle::EntgeltFaellig, 2);
        e.abfertigungNeu = Zahl(t, Stelle::AbfertigungNeu);
        e.dv = Zahl(t, Stelle::DVBleibtAufrecht);
        e.austrittsdatum = z.Austrittsdatum;
        // The composer also gets the stored text, so places without a value in the input can be
        // carried over from it.
        e.gespeichert = t;
        const QString neu = Einstellungen(e);
        // Must stop the test on a wrong length, because the loop below reads neu at each place.
        ASSERT_EQ(neu.size(), kEinstellungenLaenge);
        for (int stelle = 1; stelle <= kEinstellungenLaenge; ++stelle) {
            // Places that no option uses are expected as '0' whatever the sample row holds there;
            // the rest, apart from the three that follow the kind, must equal the stored
            // character.
            const bool ungenutzt = (stelle >= 23 && stelle <= 26) || stelle == 29 || stelle == 30 || stelle == 41
                                   || (stelle >= 43 && stelle <= 52) || (stelle >= 54 && stelle <= 63) || stelle == 65
                                   || stelle == 68 || stelle == 69 || stelle == 75 || stelle == 76 || stelle == 79;
            // Positions 20 to 22 follow the employment kind at every save, whatever the row held.
            const QChar erwartet = ungenutzt ? QLatin1Char('0')
                                   : stelle == Stelle::Beschaeftigtenklasse ? QChar(u'0' + klasse.klasse)
                                   : stelle == Stelle::KeineUeberstunden ? QChar(klasse.keineUeberstunden ? u'1' : u'0')
                                   : stelle == Stelle::KeineMehrarbeit ? QChar(klasse.keineMehrarbeit ? u'1' : u'0')
                                   : Zeichen(t, stelle);
            EXPECT_EQ(neu.at(stelle - 1), erwartet) << "Stelle " << stelle << " in " << t.toStdString();
        }
    }
    EXPECT_GT(gelesen, 0);
}
