// The data processor's record: the checks of a save in their order, the zero filling of the
// number fields, and the row with the globals that follow it.
#include "AdminTestbasis.h"

#include "admin/Datenverarbeiter.h"

using namespace admintest;
using Datenverarbeiter::Eingaben;

namespace {

// A record that passes every check. Each case changes a copy of it, so a message can come only
// from the field that was changed.
Eingaben vollstaendig()
{
    Eingaben e;
    e.aktiv = true;
    e.firmenwortlaut = QStringLiteral("Kanzlei Berger");
    e.strasse = QStringLiteral("Ring 1");
    e.plz = QStringLiteral("1010");
    e.ort = QStringLiteral("Wien");
    e.telefon = QStringLiteral("01 234");
    // The number fields hold text with leading zeros, as in the input fields. The row and the
    // globals hold plain numbers, here 7, 100 and 123.
    e.finanzamtnummer = QStringLiteral("07");
    e.steuernummer = QStringLiteral("0000100");
    e.dvr = QStringLiteral("0000123");
    return e;
}

// One case of the check table: a change to the complete record, then the message and the input
// field expected for it. Both texts are empty when the record passes.
struct Pruefung {
    const char* name;
    std::function<void(Eingaben&)> aendern;
    const char* meldung;  // "" passes
    const char* feld;
};
void PrintTo(const Pruefung& p, std::ostream* os) { *os << p.name; }

// No database is needed here, because Pruefen works on the inputs alone. The tests that save use
// the fixture further down.
class DatenverarbeiterPruefen : public ::testing::TestWithParam<Pruefung> {};

} // namespace

TEST_P(DatenverarbeiterPruefen, ErsteFehlgeschlageneKontrolleMitMeldungUndFeld)
{
    // The record is built anew for every case, so no change carries over to the next.
    Eingaben e = vollstaendig();
    GetParam().aendern(e);
    const auto p = Datenverarbeiter::Pruefen(e);
    EXPECT_EQ(p.meldung, QString::fromUtf8(GetParam().meldung));
    EXPECT_EQ(p.feld, QString::fromUtf8(GetParam().feld));
}

// The cases sit on the limits: postcode 999 fails and 1000 passes, tax number 99 fails while the
// 100 of the complete record passes, and a name of one character or a telephone of two counts as
// missing. The street is the one address field that may be empty.
INSTANTIATE_TEST_SUITE_P(
    Faelle, DatenverarbeiterPruefen,
    ::testing::Values(
        Pruefung{"Complete", [](Eingaben&) {}, "", ""},
        Pruefung{"NameOneCharacter", [](Eingaben& e) { e.firmenwortlaut = QStringLiteral("K"); }, "Firmenwortlaut fehlt",
                 "txtFirmenwortlaut"},
        Pruefung{"Postcode999", [](Eingaben& e) { e.plz = QStringLiteral("999"); }, "PLZ fehlt", "txtPLZ"},
        Pruefung{"Postcode1000", [](Eingaben& e) { e.plz = QStringLiteral("1000"); }, "", ""},
        Pruefung{"TownMissing", [](Eingaben& e) { e.ort.clear(); }, "Ort fehlt", "txtOrt"},
        Pruefung{"TelephoneTwoCharacters", [](Eingaben& e) { e.telefon = QStringLiteral("01"); }, "Telefon fehlt",
                 "txtTelefon"},
        Pruefung{"StreetEmptyPasses", [](Eingaben& e) { e.strasse.clear(); }, "", ""},
        Pruefung{"TaxOfficeZero", [](Eingaben& e) { e.finanzamtnummer = QStringLiteral("00"); }, "Finanzamtnummer fehlt",
                 "txtFinanzamtnummer"},
        Pruefung{"TaxNumber99", [](Eingaben& e) { e.steuernummer = QStringLiteral("99"); },
                 "Steuernummer fehlt oder wurde unrichtig eingegeben!", "txtSteuernummer"},
        Pruefung{"DvrZero", [](Eingaben& e) { e.dvr = QStringLiteral("0"); }, "Datenverarbeiternummer (DVR-Nummer) fehlt",
                 "txtDVR"},
        // The order: the name is told before the postcode.
        Pruefung{"NameBeforePostcode",
                 [](Eingaben& e) {
                     // Two fields are wrong at once, but only the first in the order of the checks
                     // is reported.
                     e.firmenwortlaut.clear();
                     e.plz.clear();
                 },
                 "Firmenwortlaut fehlt", "txtFirmenwortlaut"},
        Pruefung{"SwitchedOffSkipsAll",
                 [](Eingaben& e) {
                     // Every field is emptied, so the record can pass only because the switch is
                     // off and the checks are skipped.
                     e = Eingaben();
                     e.aktiv = false;
                 },
                 "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatenverarbeiterAuffuellen, ZahlenfelderMitNullenAufgefuellt)
{
    using namespace Datenverarbeiter;
    // DVR and tax number are filled to seven digits, the tax office to two. Empty input stays
    // empty, so zeros never stand in for a number that was not typed.
    EXPECT_EQ(DVRAuffuellen(QStringLiteral("123")), QStringLiteral("0000123"));
    EXPECT_EQ(DVRAuffuellen(QStringLiteral("0")), QStringLiteral("0"));  // stays as typed, fails its check
    EXPECT_EQ(DVRAuffuellen(QString()), QString());
    EXPECT_EQ(FinanzamtAuffuellen(QStringLiteral("7")), QStringLiteral("07"));
    EXPECT_EQ(FinanzamtAuffuellen(QStringLiteral("17")), QStringLiteral("17"));
    EXPECT_EQ(SteuernummerAuffuellen(QStringLiteral("100")), QStringLiteral("0000100"));
    // Unlike the DVR number above, a single zero is filled up here. It is still below the smallest
    // tax number that passes, so the check refuses it afterwards.
    EXPECT_EQ(SteuernummerAuffuellen(QStringLiteral("0")), QStringLiteral("0000000"));
    EXPECT_EQ(SteuernummerAuffuellen(QString()), QString());
}

class DatenverarbeiterSpeichern : public AdminTest {
protected:
    // Reads the table through a connection of its own and strings the nine columns of every row
    // into one list. A second row would make the list 18 values long, so comparing with nine
    // values also proves that there is just one row.
    static QVariantList zeile()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        Abfrage a(db, QStringLiteral("SELECT * FROM \"Datenverarbeiter\""));
        a.ausfuehren();
        QVariantList werte;
        while (a.naechste())
            for (const char* s : {"DatenverarbeiterJaNein", "Firmenwortlaut", "Straße", "PLZ", "Ort", "Telefon", "DVRNummer",
                                  "Finanzamtnummer", "Steuernummer"})
                werte << a.wert(QString::fromUtf8(s));
        return werte;
    }
};

TEST_F(DatenverarbeiterSpeichern, AktiverSatzEinmalGeschriebenUndBeimStartGelesen)
{
    Datenbank db(gVerbindungAllgemeinDB);
    Datenverarbeiter::Speichern(db, vollstaendig());
    Datenverarbeiter::Speichern(db, vollstaendig());  // the second save updates the one row
    EXPECT_EQ(zeile(), (QVariantList{QStringLiteral("J"), QStringLiteral("Kanzlei Berger"), QStringLiteral("Ring 1"), 1010,
                                     QStringLiteral("Wien"), QStringLiteral("01 234"), 123, 7, 100}));
    // Active is held as -1 in the global and as "J" in the row. Switched off, they are 0 and "N".
    EXPECT_EQ(gDatenverarbeiterAktiv, -1);
    EXPECT_EQ(gDatenverarbeiterName, QStringLiteral("Kanzlei Berger"));
    EXPECT_EQ(gDatenverarbeiterSteuernummer, 100);

    // Two globals are cleared first, so that their values afterwards can come only from Laden and
    // not from the save.
    gDatenverarbeiterAktiv = 0;
    gDatenverarbeiterName.clear();
    Datenverarbeiter::Laden(db);
    EXPECT_EQ(gDatenverarbeiterAktiv, -1);
    EXPECT_EQ(gDatenverarbeiterName, QStringLiteral("Kanzlei Berger"));
    EXPECT_EQ(gDatenverarbeiterPLZ, 1010);
    EXPECT_EQ(gDatenverarbeiterFinanzamt, 7);
    EXPECT_EQ(gDatenverarbeiterDVRNummer, 123);
}

TEST_F(DatenverarbeiterSpeichern, AusgeschaltetLeertDenSatz)
{
    Datenbank db(gVerbindungAllgemeinDB);
    Datenverarbeiter::Speichern(db, vollstaendig());
    Eingaben aus = vollstaendig();
    aus.aktiv = false;  // the fields keep their text, the record is emptied all the same
    Datenverarbeiter::Speichern(db, aus);
    // Text columns become empty and number columns 0, though the inputs passed still held their
    // values. The row itself stays.
    EXPECT_EQ(zeile(), (QVariantList{QStringLiteral("N"), QString(), QString(), 0, QString(), QString(), 0, 0, 0}));
    EXPECT_EQ(gDatenverarbeiterAktiv, 0);
    EXPECT_TRUE(gDatenverarbeiterName.isEmpty());
    EXPECT_EQ(gDatenverarbeiterDVRNummer, 0);
}

TEST_F(DatenverarbeiterSpeichern, FehlgeschlagenesSchreibenAendertNichts)
{
    Datenbank db(gVerbindungAllgemeinDB);
    Datenverarbeiter::Speichern(db, vollstaendig());
    // The trigger makes every later UPDATE of the table fail. It is created after the first save,
    // so there is a good row and a set of globals to compare with.
    db.ausfuehren(QStringLiteral("CREATE TRIGGER nein BEFORE UPDATE ON \"Datenverarbeiter\" BEGIN SELECT RAISE(ABORT, 'x'); END"));
    Eingaben anders = vollstaendig();
    anders.firmenwortlaut = QStringLiteral("Andere");
    EXPECT_THROW(Datenverarbeiter::Speichern(db, anders), DatenbankFehler);
    EXPECT_EQ(zeile().value(1), QStringLiteral("Kanzlei Berger"));
    // The globals follow only a write that succeeded. Were they set first, the program would go on
    // with a name that the database does not hold.
    EXPECT_EQ(gDatenverarbeiterName, QStringLiteral("Kanzlei Berger"));
}
