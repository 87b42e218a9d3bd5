// The default content of a new folder database: posting rules, sample employees, firm rows and
// pay types, for the sample folder 1 and another folder, in euro years and in the Schilling year.
#include "Dateien.h"
#include "Testdatenbanken.h"
#include "DatenTestHilfen.h"
#include "Testnamen.h"

#include "Grundlagen/basKontext.h"
#include "platform/Datum.h"


using namespace datentest;
using namespace basDatenbanken;

namespace {

// Apart from the check of file names, these tests create real database files in the working
// directory, read them back through Datenbank and compare the stored rows with literal values. The
// fixture supplies creation by folder and year and two query shortcuts, and the parameterised
// suite derived from it runs the same row check for one employee and year at a time. The last test
// calls OrdnerDBErstellen directly, with folder and year set in globals, and uses the failure hook
// to break off the creation at named points.
class OrdnerDBInhaltTest : public DatenTest {
protected:
    // The result goes straight into the Datenbank constructor, so callers need not know how the
    // file name depends on folder and year.
    QString anlegen(int16_t ordner, int16_t jahr) { return DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), ordner, jahr); }

    // Reads one field of the row whose integer key column equals wert. SQL parameters can stand
    // for values only, so the table and column names are put into the text through Bezeichner and
    // just the key is bound.
    static QVariant feld(Datenbank& db, const char* tabelle, const char* spalte, const char* schluessel, int wert)
    {
        // The three-argument form of arg replaces all placeholders in one pass, so a percent sign
        // inside a name would not be taken for a further placeholder.
        return db.wert(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(Bezeichner(QString::fromUtf8(spalte)), Bezeichner(QString::fromUtf8(tabelle)),
                                Bezeichner(QString::fromUtf8(schluessel))),
                       {wert});
    }
    static int anzahl(Datenbank& db, const char* tabelle)
    {
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Bezeichner(QString::fromUtf8(tabelle)))).toInt();
    }
};

TEST_F(OrdnerDBInhaltTest, DateinameNachJahr)
{
    // The year decides the E in the name and the folder number is not padded: folder 7 gives
    // LohnE7 for 2010 but Lohn7 for 2001, and folder 123 gives LohnE123. Files of both kinds for
    // one folder can therefore lie side by side.
    EXPECT_EQ(OrdnerDBDateiname(7, 2010), QStringLiteral("LohnE7.mdb"));
    EXPECT_EQ(OrdnerDBDateiname(7, 2001), QStringLiteral("Lohn7.mdb"));
    EXPECT_EQ(OrdnerDBDateiname(123, 2005), QStringLiteral("LohnE123.mdb"));
}

TEST_F(OrdnerDBInhaltTest, AnzahlenUndVersion)
{
    Datenbank db(anlegen(1, 2010));
    EXPECT_EQ(anzahl(db, "Buchungsgrundlage"), 300);
    // Together with the count of 300, the bounds 1 and 300 show that the IDs have no gap, provided
    // that no ID occurs twice.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT MIN(ID) || '-' || MAX(ID) FROM Buchungsgrundlage")).toString(), QStringLiteral("1-300"));
    // In SQL a comparison with Null is not true, so a row with Null in one of these columns would
    // be missing from the count. The 300 thus also proves that the blanks are stored as empty
    // text.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Buchungsgrundlage WHERE Buchungstext = '' AND SollHaben = '' "
                                     "AND Lohnarten = '' AND Kontonummer = 0")).toInt(), 300);
    EXPECT_EQ(anzahl(db, "Stammdaten"), 28);
    // Ties the employee number to the ID: ID 1 is employee 9900 and ID 28 is employee 9927.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Stammdaten WHERE DNNummer = ID + 9899 AND Betrieb = 1")).toInt(), 28);
    EXPECT_EQ(anzahl(db, "Firmenstammdaten"), 21);
    EXPECT_EQ(anzahl(db, "Lohnarten"), 80);
    // One text checks both which pay types have a name and that there are just three of them; the
    // other 77 rows are unnamed.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT group_concat(LohnartID) FROM Lohnarten WHERE Bezeichnung <> ''")).toString(),
              QStringLiteral("70,72,73"));
    EXPECT_EQ(feld(db, "Lohnarten", "Bezeichnung", "LohnartID", 72).toString(), QStringLiteral("Arzt/Behörden"));
    // All 80 rows, named or not, start with the same flags. As above, a Null in one of the
    // compared columns would lower the count.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnarten WHERE Gruppe = 1 AND Lohnsteuer = 'J' AND SV = 'J' AND DB = 'J' "
                                     "AND DZ = 'J' AND Kommunalsteuer = 'J' AND SZ = 'J' AND Einheit = '' AND Folgelohnarten = '' "
                                     "AND LohnartVorversion = 0")).toInt(), 80);
    // These tables must exist but hold no rows. Krankenscheine belongs in this list only because
    // the year is 2010; the file for 2001 is made without it.
    for (const char* leer : {"Lohnkonten", "Abrechnungen", "Zeiten", "Kostenträger", "DiverseDaten", "Krankenscheine",
                             "AvisoDienstnehmer", "Arbeitsstaetten", "Schwerarbeitszeiten", "Sonstiges"})
        EXPECT_EQ(anzahl(db, leer), 0) << leer;
    EXPECT_EQ(anzahl(db, "DBVersion"), 1);
    // Creation records the version of the database structure only. The program version and
    // revision stay Null, which differs from 0 or empty text, until the firm settings are loaded
    // and stamp them.
    EXPECT_EQ(OrdnerDBVersionLesen(db), basDatenbanken::kOrdnerDBVersion);
    EXPECT_TRUE(db.wert(QStringLiteral("SELECT ProgrammVersion FROM DBVersion")).isNull());
    EXPECT_TRUE(db.wert(QStringLiteral("SELECT ProgrammRevision FROM DBVersion")).isNull());
}

TEST_F(OrdnerDBInhaltTest, MusterdienstnehmerZeile1)
{
    Datenbank db(anlegen(1, 2010));
    // All columns are selected because the last loop of this test walks over the whole record,
    // including columns that the table of expected values does not list.
    Abfrage a(db, QStringLiteral("SELECT * FROM Stammdaten WHERE DNNummer = 9900"));
    a.ausfuehren();
    ASSERT_TRUE(a.naechste());
    // Builds the expected text of 90 flags, starting from zeros. Each replacement puts in as many
    // characters as it takes out, so the length stays 90 and later positions do not shift.
    QString einstellungen(90, QLatin1Char('0'));
    einstellungen.replace(0, 6, QStringLiteral("110100"));
    // The list counts positions from 1, hence the p - 1. Position 20, for example, is index 19 and
    // yields the "100" at positions 20 to 22 that the parameterised test expects for this
    // employee.
    for (int p : {20, 32, 34, 35, 36, 53, 66, 67, 80, 81, 82, 83, 84})
        einstellungen[p - 1] = QLatin1Char('1');
    // Here the index counts from 0, so this sets positions 87 and 88 to 3 and 0.
    einstellungen.replace(86, 2, QStringLiteral("30"));
    // The type of the expected value selects the comparison below: QString entries are compared as
    // text, all others as double. Versicherungsnummer must therefore stay a string, or its leading
    // zeros would no longer count.
    const std::vector<std::pair<const char*, QVariant>> erwartet = {
        {"ID", 1}, {"Betrieb", 1}, {"BeschäftigungNummer", 1}, {"Beschäftigungsart", 1},
        {"Vorname", QStringLiteral("Muster-DN")}, {"Zuname", QStringLiteral("Angestellter D1")}, {"Titel", QString()},
        {"SVGruppe", 30}, {"Krankenkasse", 11}, {"KontonummerKrankenkasse", QStringLiteral("1234")},
        {"Versicherungsnummer", QStringLiteral("0000011261")}, {"Landeskennzeichen", QStringLiteral("A")}, {"Staat", 1},
        {"Telefon", QString()}, {"EMail", QString()},
        {"Eintrittsdatum", vb::DatumAlsSerial(QDate(2008, 1, 1))}, {"Unterbrechungen", QStringLiteral("1+9448+0+++#")},
        {"JahresüberschreitendeEintragungen", QStringLiteral("#")}, {"Diverses", QStringLiteral("1+10000*##########")},
        {"Lohnarten", QStringLiteral("x")}, {"Funktion", QStringLiteral("Testdienstnehmer")}, {"Text", QStringLiteral("0")},
        {"PflichtenSachbezug0", QStringLiteral("00")}, {"PflichtenSachbezug2", QStringLiteral("00")},
        {"VorschlägeLohnarten", QString(18, QLatin1Char('0'))}, {"UZAnspruch", 1}, {"WRAnspruch", 1},
        {"UZWRSonstiges", QStringLiteral("10306111110000000000")}, {"LehrzeitdauerUndGruppe", QStringLiteral("00")},
        {"Ansprüche", QStringLiteral("1<>")}, {"VersNrAngehöriger", QStringLiteral("*")}, {"ID_Arbeitsstaette", 0},
        {"Vermerk", QString()}, {"Gehalt", 2200}, {"Stundensatz", 0}, {"StundenMonatlich", 160},
        {"Einstellungen", einstellungen}, {"NeuerBezugAb", 0}, {"Lehrzeitende", 0}, {"Austrittsdatum", 0},
        {"Landarbeiterkammerumlage", 0}, {"BLZ", 0}, {"EinbehaltText2", QString()}, {"FallweiseBeschäftigt", QString()},
    };
    for (const auto& [spalte, wert] : erwartet) {
        const QVariant ist = a.wert(QString::fromUtf8(spalte));
        // This has to be checked separately, because a Null converts to empty text or 0 and would
        // pass the comparisons with the many blank and zero values.
        EXPECT_FALSE(ist.isNull()) << spalte;
        if (wert.typeId() == QMetaType::QString)
            EXPECT_EQ(ist.toString(), wert.toString()) << spalte;
        else
            EXPECT_DOUBLE_EQ(ist.toDouble(), wert.toDouble()) << spalte;
    }
    // Street, postcode and place of the sample address; the postcode also as the Integer place of work.
    EXPECT_FALSE(a.wert(QStringLiteral("Straße")).toString().isEmpty());
    EXPECT_EQ(a.wert(QStringLiteral("PLZ")).toString().size(), 4);
    EXPECT_EQ(a.wert(QStringLiteral("PLZArbeitsort")).toString(), a.wert(QStringLiteral("PLZ")).toString());
    EXPECT_EQ(a.wert(QStringLiteral("Arbeitsort")).toString(), a.wert(QStringLiteral("Ort")).toString());
    // Nothing of the row is Null.
    const QSqlRecord rec = a.q().record();
    // Also covers the columns that have no entry in erwartet.
    for (int i = 0; i < rec.count(); ++i)
        EXPECT_FALSE(a.wert(i).isNull()) << rec.fieldName(i).toStdString();
}

// One expected row of Stammdaten. The fields from art onwards, and kennung, are pieces of the
// Einstellungen text; the positions noted beside them count from 1, so the test reads each of them
// one index lower.
struct MusterFall {
    int jahr;
    int dn;
    const char* zuname;
    int svGruppe;
    // Positions 1 to 6 of Einstellungen.
    const char* kennung;
    // In the currency of the year: employee 9900 has 2200 in 2010 and 30000 in 2001. In each
    // listed case either gehalt or stundensatz is 0.
    double gehalt;
    double stundensatz;
    int stunden;
    const char* art;  // positions 20 to 22
    char lohnsteuer;  // position 32
    const char* abgaben;  // positions 34 to 36
    char landarbeiter;  // position 39
};

// "Jahr2010_DN9900_Angestellter_D1": the year and the employee decide the row.
std::string FallName(const MusterFall& f)
{
    // GoogleTest demands distinct names within a suite. Year and number together ensure this, even
    // where an employee is listed for several years, such as 9911 for 2010 and 2007; the name part
    // only helps the reader.
    return "Jahr" + std::to_string(f.jahr) + "_DN" + std::to_string(f.dn) + '_' + orvtest::Namensteil(f.zuname);
}
// GoogleTest finds this function through the namespace of MusterFall, so both must stay in the
// same one. Without it a failing case would be printed as raw bytes.
void PrintTo(const MusterFall& f, std::ostream* os) { *os << FallName(f); }

// Joins the database helpers of the fixture with GetParam. GoogleTest makes a new fixture object
// for each case, and each case creates its own database.
class MusterDienstnehmer : public OrdnerDBInhaltTest, public ::testing::WithParamInterface<MusterFall> {};

TEST_P(MusterDienstnehmer, WerteNachListenzeileUndJahr)
{
    const MusterFall& f = GetParam();
    Datenbank db(anlegen(1, static_cast<int16_t>(f.jahr)));
    Abfrage a(db, QStringLiteral("SELECT Zuname, SVGruppe, Gehalt, Stundensatz, StundenMonatlich, Einstellungen, Beschäftigungsart "
                                 "FROM Stammdaten WHERE DNNummer = ?"));
    a.bind(f.dn).ausfuehren();
    // Stops the test here if the employee is missing, as the reads below need a current row.
    ASSERT_TRUE(a.naechste());
    EXPECT_EQ(a.wert(0).toString(), QString::fromUtf8(f.zuname));
    EXPECT_EQ(a.wert(1).toInt(), f.svGruppe);
    EXPECT_DOUBLE_EQ(a.wert(2).toDouble(), f.gehalt);
    EXPECT_DOUBLE_EQ(a.wert(3).toDouble(), f.stundensatz);
    EXPECT_EQ(a.wert(4).toInt(), f.stunden);
    const QString e = a.wert(5).toString();
    // The length must be asserted before the single characters are read, since indexing past the
    // end of a QString is not allowed.
    ASSERT_EQ(e.size(), 90);
    EXPECT_EQ(e.left(6), QString::fromUtf8(f.kennung));
    // Index 19 is position 20. For employee 9906 the three characters are "201"; in the same way
    // index 31 is position 32 and index 38 is position 39.
    EXPECT_EQ(e.mid(19, 3), QString::fromUtf8(f.art));
    EXPECT_EQ(e[31], QLatin1Char(f.lohnsteuer));
    EXPECT_EQ(e.mid(33, 3), QString::fromUtf8(f.abgaben));
    EXPECT_EQ(e[38], QLatin1Char(f.landarbeiter));
    // Beschäftigungsart numbers the sample employees in order: 9900 has 1 and 9927 has 28.
    EXPECT_EQ(a.wert(6).toInt(), f.dn - 9899);
}

// Some employees appear for several years to pin down what depends on the year. For 9911 the name
// and the first six flags differ between 2007 and 2010, while for 9921 only the amount changes,
// from 5000 in 2001 to 400 in 2010.
INSTANTIATE_TEST_SUITE_P(
    Liste, MusterDienstnehmer,
    ::testing::Values(
        MusterFall{2010, 9900, "Angestellter D1", 30, "110100", 2200, 0, 160, "100", '1', "111", '0'},
        MusterFall{2010, 9901, "Arbeiter A1", 1, "110100", 0, 15, 160, "200", '1', "111", '0'},
        MusterFall{2010, 9904, "geringf. Angest. N24", 37, "000001", 220, 0, 25, "311", '1', "111", '0'},
        MusterFall{2010, 9905, "geringf. Arbeiter N14", 29, "000001", 0, 8, 25, "311", '1', "111", '0'},
        MusterFall{2010, 9906, "Landarbeiter A1L", 3, "100100", 0, 15, 160, "201", '1', "111", '1'},
        MusterFall{2010, 9908, "leitend.Angestellter D1", 30, "010100", 4000, 0, 160, "400", '0', "111", '0'},
        MusterFall{2010, 9911, "Angestellter M1r", 39, "100100", 220, 0, 25, "311", '0', "111", '0'},
        MusterFall{2007, 9911, "Angestellter M2R", 39, "000000", 220, 0, 25, "311", '0', "111", '0'},
        MusterFall{2010, 9912, "Arbeiter L1r", 27, "100100", 220, 0, 25, "311", '0', "111", '0'},
        MusterFall{2007, 9912, "Arbeiter L2r", 27, "000000", 220, 0, 25, "311", '0', "111", '0'},
        MusterFall{2010, 9918, "A2", 4, "110000", 800, 0, 160, "400", '1', "111", '0'},
        MusterFall{2010, 9921, "Pensionist", 0, "000000", 400, 0, 0, "500", '1', "000", '0'},
        MusterFall{2001, 9921, "Pensionist", 0, "000000", 5000, 0, 0, "500", '1', "000", '0'},
        MusterFall{2010, 9922, "wes.bet.Geschäftsf.", 0, "000000", 2200, 0, 160, "600", '0', "111", '0'},
        MusterFall{2010, 9923, "Erntehelfer Ldw.", 6, "100100", 0, 8, 160, "201", '1', "111", '1'},
        MusterFall{2001, 9923, "Erntehelfer Ldw.", 6, "100100", 0, 100, 160, "201", '1', "111", '1'},
        MusterFall{2010, 9925, "Jugendl. A2L", 5, "100000", 800, 0, 160, "201", '1', "111", '1'},
        MusterFall{2010, 9927, "Vorstandsmitglied D2x", 34, "000000", 2200, 0, 160, "200", '1', "111", '0'},
        MusterFall{2001, 9900, "Angestellter D1", 30, "110100", 30000, 0, 160, "100", '1', "111", '0'},
        MusterFall{2001, 9901, "Arbeiter A1", 1, "110100", 0, 200, 160, "200", '1', "111", '0'},
        MusterFall{2001, 9905, "geringf. Arbeiter N14", 29, "000001", 0, 100, 25, "311", '1', "111", '0'}),
    [](const auto& info) { return FallName(info.param); });

TEST_F(OrdnerDBInhaltTest, FirmenzeilenDesMusterordners)
{
    Datenbank db(anlegen(1, 2010));
    // The flags of a firm are 100 characters long, not 90 as for an employee. The list again
    // counts positions from 1.
    QString einstellungen(100, QLatin1Char('0'));
    for (int p : {6, 10, 14, 15, 16, 19, 20, 21, 24, 34, 37, 38, 39, 40, 41, 60, 61, 62, 63})
        einstellungen[p - 1] = QLatin1Char('1');
    // The filled rows differ from the blank ones in the third character only, which is 2 instead
    // of 0. The index here counts from 0.
    QString muster = einstellungen;
    muster[2] = QLatin1Char('2');

    // The fixed order lets the loop counter r stand for the expected ID and Betrieb of each row.
    Abfrage a(db, QStringLiteral("SELECT * FROM Firmenstammdaten ORDER BY rowid"));
    a.ausfuehren();
    for (int r = 1; r <= 21; ++r) {
        ASSERT_TRUE(a.naechste());
        // Rows 1 and 21 carry a name, a postcode and the DVRNummer. The insurance, tax and
        // municipality values are expected in row 1 alone, so those lines test r == 1 instead.
        const bool beispiel = r == 1 || r == 21;
        EXPECT_EQ(a.wert(QStringLiteral("ID")).toInt(), r);
        EXPECT_EQ(a.wert(QStringLiteral("Betrieb")).toInt(), r);
        EXPECT_EQ(a.wert(QStringLiteral("Monat")).toInt(), 1);
        EXPECT_EQ(a.wert(QStringLiteral("Jahr")).toInt(), 2010);
        EXPECT_EQ(a.wert(QStringLiteral("Einstellungen")).toString(), beispiel ? muster : einstellungen) << r;
        EXPECT_EQ(a.wert(QStringLiteral("TeilerÜbStArbeiter")).toInt(), 160);
        EXPECT_EQ(a.wert(QStringLiteral("StundenMonatlich")).toInt(), 160);
        EXPECT_EQ(a.wert(QStringLiteral("GemeindeLehrlingeFrei")).toInt(), 1);
        EXPECT_EQ(a.wert(QStringLiteral("Briefkopf")).toString(), QStringLiteral("X"));
        EXPECT_EQ(a.wert(QStringLiteral("JahresüberschreitendeEinstellungen")).toString(), QStringLiteral("x"));
        EXPECT_EQ(a.wert(QStringLiteral("EinstellungenÜb")).toString(), QString(20, QLatin1Char('0')));
        EXPECT_EQ(a.wert(QStringLiteral("Diverses")).toString(), QString(20, QLatin1Char('#')));
        EXPECT_EQ(a.wert(QStringLiteral("MitteilungAlleDienstnehmer")).toString(), QStringLiteral("00"));
        EXPECT_EQ(a.wert(QStringLiteral("Kostenstellen")).toString(), QStringLiteral("0"));
        // Fax and EMail are really Null in the firm rows, whereas EMail of a sample employee is
        // empty text. Code that reads both tables has to cope with either.
        EXPECT_TRUE(a.wert(QStringLiteral("Fax")).isNull());
        EXPECT_TRUE(a.wert(QStringLiteral("EMail")).isNull());
        EXPECT_EQ(a.wert(QStringLiteral("Firmenname")).toString(),
                  r == 1 ? QStringLiteral("Orv GmbH.") : r == 21 ? QStringLiteral("Gesamtbetrieb") : QString());
        EXPECT_EQ(a.wert(QStringLiteral("DVRNummer")).toInt(), beispiel ? 777777 : 0);
        // Works in both directions: the postcode must be filled in rows 1 and 21 and empty in the
        // other 19.
        EXPECT_EQ(a.wert(QStringLiteral("PLZ")).toString().isEmpty(), !beispiel);
        EXPECT_EQ(a.wert(QStringLiteral("Krankenkassen")).toString(),
                  r == 1 ? QStringLiteral("1*11*1234***#") : QString(10, QLatin1Char('#')));
        EXPECT_EQ(a.wert(QStringLiteral("Gemeindekennziffer")).toInt(), r == 1 ? 90101 : 0);
        EXPECT_EQ(a.wert(QStringLiteral("Finanzamtnummer")).toInt(), r == 1 ? 40 : 0);
        EXPECT_EQ(a.wert(QStringLiteral("Steuernummer")).toInt(), r == 1 ? 100110 : 0);
        EXPECT_EQ(a.wert(QStringLiteral("GemeindeStraße")).toString(), r == 1 ? QStringLiteral("Hauptstraße 111") : QString());
        EXPECT_EQ(a.wert(QStringLiteral("GemeindePLZOrt")).toString(), r == 1 ? QStringLiteral("1010 Wien") : QString());
        // Rows 1 to 4 have a word as caption, rows 5 to 11 their own number and the rest nothing:
        // row 7 gives "7", row 12 empty text.
        const QString notiz = r == 1 ? QStringLiteral("Allgemein") : r == 2 ? QStringLiteral("Stamm") : r == 3 ? QStringLiteral("Abr.")
                              : r == 4 ? QStringLiteral("Lohnarten") : r <= 11 ? QString::number(r) : QString();
        EXPECT_EQ(a.wert(QStringLiteral("BeschriftungNotizen")).toString(), notiz) << r;
    }
    // No row may follow the 21 already read.
    EXPECT_FALSE(a.naechste());
}

TEST_F(OrdnerDBInhaltTest, AndererOrdnerHatLeereFirmenUndDieMusterdienstnehmer)
{
    Datenbank db(anlegen(5, 2010));
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("LohnE5.mdb"))));
    // The sample firm belongs to folder 1 only. In folder 5 rows 1 and 21 are blank like the
    // others, so all 21 rows meet the condition.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Firmenstammdaten WHERE Firmenname = '' AND DVRNummer = 0 AND PLZ = ''")).toInt(), 21);
    // Even without sample data row 1 has a text of its own here, with the field separators already
    // in place.
    EXPECT_EQ(feld(db, "Firmenstammdaten", "Krankenkassen", "ID", 1).toString(), QStringLiteral("*****#"));
    // The third flag is 0, while folder 1 has 2 in this row.
    EXPECT_EQ(feld(db, "Firmenstammdaten", "Einstellungen", "ID", 1).toString().at(2), QLatin1Char('0'));
    EXPECT_EQ(feld(db, "Firmenstammdaten", "Gemeindekennziffer", "ID", 1).toInt(), 0);
    EXPECT_EQ(anzahl(db, "Stammdaten"), 28);
}

TEST_F(OrdnerDBInhaltTest, SchillingjahrOhneKrankenscheine)
{
    Datenbank db(anlegen(1, 2001));
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Lohn1.mdb"))));
    // In 2010 the table exists and is empty; for 2001 it is not created at all, so a query on it
    // would fail instead of giving no rows.
    EXPECT_FALSE(db.tabelleVorhanden(QStringLiteral("Krankenscheine")));
    EXPECT_EQ(feld(db, "Firmenstammdaten", "Jahr", "ID", 1).toInt(), 2001);
    // The same employee has an hourly rate of 8 in 2010.
    EXPECT_DOUBLE_EQ(feld(db, "Stammdaten", "Stundensatz", "DNNummer", 9905).toDouble(), 100);
}

TEST_F(OrdnerDBInhaltTest, UnterbrochenesAnlegenHinterlaesstKeineDatei)
{
    // OrdnerDBErstellen is given nothing but the path, so folder and year are set in the globals
    // beforehand.
    gOrdner = 1;
    gAbrechnungsjahr = 2010;
    const QString ziel = pfad(QStringLiteral("LohnE1.mdb"));
    // The points range from the making of a table through the filling with rows to the final
    // renaming, so the clean-up is checked at different stages of the work.
    for (const char* stelle : {"Tabelle:Lohnkonten", "Anlegen:Stammdaten", "Anlegen:Lohnarten", "Anlegen:Umbenennen"}) {
        // The hook is called with the name of each point and throws only at the chosen one; the
        // points before it pass normally. The next round replaces the hook.
        FehlerhakenSetzen([&](const QString& s) {
            if (s == QLatin1String(stelle))
                throw DatenbankFehler(QStringLiteral("abgebrochen"));
        });
        EXPECT_THROW(OrdnerDBErstellen(ziel), DatenbankFehler) << stelle;
        EXPECT_FALSE(orvtest::Besteht(ziel)) << stelle;
        // Looks at the whole directory and not just at the target, so a temporary file left under
        // another name would be noticed too.
        EXPECT_TRUE(orvtest::Eintraege(arbeitsverzeichnis()).isEmpty()) << stelle;
    }
    // The hook must go before the next creation. It would otherwise still be called, holding a
    // reference to the loop variable, which no longer exists.
    FehlerhakenSetzen({});
    // After four broken attempts a normal creation must succeed, which shows that they left
    // nothing behind that blocks it.
    OrdnerDBErstellen(ziel);
    Datenbank db(ziel);
    EXPECT_EQ(OrdnerDBVersionLesen(db), basDatenbanken::kOrdnerDBVersion);
    // A second creation never overwrites an existing database.
    EXPECT_THROW(OrdnerDBErstellen(ziel), DatenbankFehler);
}

} // namespace
