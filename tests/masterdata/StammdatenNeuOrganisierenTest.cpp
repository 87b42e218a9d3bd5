// Continuing a folder in a new one: who is taken over, the number proposals and their editing, the
// checks before the run, and the new folder on disk (the source unchanged to the byte, payroll data
// gone, employees, times and heavy-work periods renumbered), with the refusals that write nothing.
#include "Dateien.h"
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenNeuOrganisieren.h"
#include "masterdata/StammdatenZeile.h"
#include "platform/Datum.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace StammdatenNeuOrganisieren;

namespace {

// An absent file gives an empty array, which differs from any real hash, so a folder file that
// disappeared does not pass as unchanged.
QByteArray pruefsumme(const QString& pfad)
{
    if (!orvtest::Besteht(pfad))
        return {};
    return QCryptographicHash::hash(orvtest::Dateiinhalt(pfad), QCryptographicHash::Sha256);
}

// Each test starts as user 1 in folder 1 with accounting year 2010. The fixture counts in
// m_geoeffnet how often the code under test has the current folder reopened, and its helpers fill
// and read the database files over connections of their own.
class NeuOrganisierenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gBenutzer = 1;
        // With zeros throughout, OrdnerErstellen is allowed to run. VerweigerungenSchreibenNichts
        // sets the fifth digit to 1 and gets kRechtGesperrt.
        gBenutzerEinstellungen[1] = QStringLiteral("000000");
        gOrdnerBezeichnung[1] = QStringLiteral("Muster GmbH");
        // The callback captures this, so it must not outlive the fixture; TearDown replaces it
        // with an empty registration.
        DiensteRegistrieren({[this] { ++m_geoeffnet; }});
    }
    void TearDown() override
    {
        DiensteRegistrieren({});
        // Removes a hook set by a test, such as the throwing one of the aborted run, so that it
        // cannot break the next test. Both resets come before the base class tears down.
        ZwischenschrittSetzen({});
        OrvTest::TearDown();
    }
    // An employee copied from sample 9901 with the given number, name, SV group and periods.
    void anlegen(int nummer, const QString& zuname, int svGruppe, const QDate& austritt = {}, const QString& aufrecht = {})
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Copying a sample row fills every column the tests do not care about, so only number,
        // name, group and dates have to be set.
        Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = 9901"));
        a.ausfuehren();
        // A fatal assertion in a helper leaves only the helper; the calling test goes on without
        // this employee.
        ASSERT_TRUE(a.naechste());
        StammdatenZeile z = StammdatenZeilen::AusDatensatz(a.q().record());
        z.DNNummer = nummer;
        z.Zuname = zuname;
        z.Vorname = QStringLiteral("Eva");
        z.SVGruppe = svGruppe;
        z.Austrittsdatum = austritt;
        // One packed period, entered on 1 January 2005. Without an exit it reads "1+8353+0+++#";
        // with an exit, the day number, "J" and the value of aufrecht fill the other fields. The
        // chained arg calls fill the lowest marker first, so their order is the field order.
        z.Unterbrechungen = QStringLiteral("1+%1+%2+%3+%4+#")
                                .arg(basSubAllg::DatumAlsZahl(QDate(2005, 1, 1)))
                                .arg(austritt.isValid() ? basSubAllg::DatumAlsZahl(austritt) : 0)
                                .arg(austritt.isValid() ? QStringLiteral("J") : QString(), aufrecht);
        StammdatenZeilen::Einfuegen(db, z);
    }
    // DienstnehmerLesen refuses a folder without any payroll account, so a test that wants the
    // list needs at least one such row.
    void lohnkonto(int nummer)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\") VALUES (?, 1, 2009, 12)"),
                      {nummer});
    }
    // Path under which OrdnerErstellen puts the new folder. The tests with an existing folder use
    // the spelling LOHNE5.MDB instead, which tells the old file from the new one.
    QString neuerOrdner(int n) const { return arbeitsverzeichnis() + QStringLiteral("LohnE%1.mdb").arg(n); }
    // Returns the first column as text, so counts and numbers are compared as strings such as "0".
    QStringList spalte(const QString& pfad, const QString& sql)
    {
        Datenbank db(pfad);
        Abfrage a(db, sql);
        a.ausfuehren();
        QStringList r;
        while (a.naechste())
            r << a.wert(0).toString();
        return r;
    }

    int m_geoeffnet = 0;
};

} // namespace

TEST_F(NeuOrganisierenTest, OhneLohnkontenKeineListe)
{
    Datenbank db(gVerbindungOrdnerDB);
    try {
        DienstnehmerLesen(db);
        // Without this line the test would pass when nothing is thrown. A try block is used
        // because the message and its style are checked, beyond the exception type.
        ADD_FAILURE() << "keine Meldung";
    } catch (const OrvFehler& f) {
        EXPECT_EQ(f.text(), kKeineLohnkonten);
        EXPECT_EQ(f.stil(), vb::vbCritical);
    }
}

TEST_F(NeuOrganisierenTest, UebernommenWerdenAktiveUndAufrechte)
{
    // The numbers are inserted out of order, and the names would sort differently, so the expected
    // order can only come from sorting by number.
    anlegen(12, QStringLiteral("Anders"), 29);
    anlegen(3, QStringLiteral("Zett"), 0);
    anlegen(7, QStringLiteral("Berger"), 30, QDate(2009, 12, 31), QStringLiteral("1"));
    anlegen(8, QStringLiteral("Gegangen"), 1, QDate(2009, 12, 31));
    anlegen(9, QStringLiteral("Achtzig"), 80);
    // The only payroll account belongs to an employee who is not taken over. That is enough: the
    // check asks whether the folder has accounts, not whether the listed employees do.
    lohnkonto(8);
    Datenbank db(gVerbindungOrdnerDB);
    const auto dn = DienstnehmerLesen(db);
    EXPECT_EQ(dn, (std::vector<Dienstnehmer>{{3, QStringLiteral("Zett Eva"), false},
                                             {7, QStringLiteral("Berger Eva"), false},
                                             {9, QStringLiteral("Achtzig Eva"), false},
                                             {12, QStringLiteral("Anders Eva"), true}}))
        << "nach Nummer; Austritt nur mit aufrechtem Dienstverhältnis; SV-Gruppe 29 Arbeiter, 0, 30 und 80 Angestellte; "
           "keine Musterdienstnehmer";
}

namespace {

// One case for Vorschlaege. An empty fehler means that zeilen is expected; otherwise zeilen is not
// compared and the result must hold no rows.
struct VorschlagFall {
    const char* name;
    std::vector<Dienstnehmer> dn;
    bool eigenerBeginn;
    int angestellte, arbeiter;
    std::vector<Zeile> zeilen;
    QString fehler;
};
void PrintTo(const VorschlagFall& f, std::ostream* os) { *os << f.name; }
class VorschlagTabelle : public ::testing::TestWithParam<VorschlagFall> {};

// Clerks get names beginning with A and workers with W. Because z() derives the letter from
// parity, cases with expected rows must give clerks even numbers and workers odd ones.
Dienstnehmer ang(int n) { return {n, QStringLiteral("A%1").arg(n), false}; }
Dienstnehmer arb(int n) { return {n, QStringLiteral("W%1").arg(n), true}; }
// An empty third argument stands for a row without a proposed number, as for workers whose start
// was left at 0.
Zeile z(int alt, const char* neu) { return {QString::number(alt), (alt % 2 ? QStringLiteral("W") : QStringLiteral("A")) + QString::number(alt), QString::fromUtf8(neu)}; }
const Zeile kAngestellte{QString(), QStringLiteral("ANGESTELLTE:"), QString()};
const Zeile kArbeiter{QString(), QStringLiteral("ARBEITER:"), QString()};

// Clerks get 2, 4, 6 and so on, workers 3, 5, 7. The names stay empty because these lists serve
// only cases that end in a message.
std::vector<Dienstnehmer> viele(int n, bool arbeiter)
{
    std::vector<Dienstnehmer> dn;
    for (int i = 1; i <= n; ++i)
        dn.push_back({i * 2 + (arbeiter ? 1 : 0), QString(), arbeiter});
    return dn;
}

// Without own starts both groups are numbered together from 1. With them, headings appear as soon
// as there are workers, even if there is no clerk. The lower group must fit below the start of the
// other: two workers from 10 do not fit below 11, 600 clerks from 1 not below 500, and four
// workers from 1 not below 4, although that last case has no clerks at all.
const VorschlagFall kVorschlaege[] = {
    {"Fortlaufend", {ang(4), arb(7), ang(12)}, false, 0, 0, {z(4, "1"), z(7, "2"), z(12, "3")}, {}},
    {"NurAngestellteOhneUeberschrift", {ang(4), ang(12)}, true, 100, 0, {z(4, "100"), z(12, "101")}, {}},
    {"NurArbeiter", {arb(5)}, true, 0, 500, {kAngestellte, Zeile{}, kArbeiter, z(5, "500")}, {}},
    {"ArbeiterOhneBeginnLeer", {ang(4), arb(5)}, true, 10, 0, {kAngestellte, z(4, "10"), Zeile{}, kArbeiter, z(5, "")}, {}},
    {"ArbeiterUeberspringenVergebene", {ang(4), ang(6), arb(5), arb(9)}, true, 11, 10,
     {}, QStringLiteral("Differenz zwischen Arbeiter und Angestellte ist zu gering.")},
    {"ZuWenigPlatzFuerAngestellte", viele(600, false), true, 1, 500, {},
     QStringLiteral("Differenz zwischen Angestellte und Arbeiter ist zu gering.")},
    {"ZuWenigPlatzFuerArbeiter", viele(4, true), true, 4, 1, {},
     QStringLiteral("Differenz zwischen Arbeiter und Angestellte ist zu gering.")},
};

} // namespace

TEST_P(VorschlagTabelle, ZeilenUndMeldung)
{
    const auto& f = GetParam();
    const Vorschlag v = Vorschlaege(f.dn, f.eigenerBeginn, f.angestellte, f.arbeiter);
    // value_or turns a missing message into an empty string, so cases with and without a message
    // share one comparison.
    EXPECT_EQ(v.fehler.value_or(QString()), f.fehler);
    if (f.fehler.isEmpty())
        EXPECT_EQ(v.zeilen, f.zeilen);
    else
        EXPECT_TRUE(v.zeilen.empty());
}
INSTANTIATE_TEST_SUITE_P(Faelle, VorschlagTabelle, ::testing::ValuesIn(kVorschlaege),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StammdatenNeuOrganisieren, ArbeiterBekommenKeineNummerEinesAngestellten)
{
    // Clerks from 20 take 20 and 21, workers from 17 take 17 and 18, each group in ascending old number.
    const Vorschlag v = Vorschlaege({ang(2), ang(4), arb(3), arb(5)}, true, 20, 17);
    // The message behind << is evaluated only when the assertion fails, and then fehler has a
    // value, so the dereference is valid.
    ASSERT_FALSE(v.fehler.has_value()) << v.fehler->toStdString();
    EXPECT_EQ(v.zeilen, (std::vector<Zeile>{kAngestellte, z(2, "20"), z(4, "21"), Zeile{}, kArbeiter, z(3, "17"), z(5, "18")}));
    // Start 0 counts as not given: the workers keep empty numbers, and no message about the gap to
    // 20 comes up.
    const Vorschlag eng = Vorschlaege({ang(2), ang(4), arb(3), arb(5)}, true, 20, 0);
    EXPECT_EQ(eng.zeilen.back().neu, QString()) << "ohne Beginn der Arbeiter";
    // A distance of 2 is too close and 3 is enough. The pair 0 and 2 is also only 2 apart but
    // passes, since a 0 is not compared.
    EXPECT_TRUE(BeginneZuNah(1, 3));
    EXPECT_FALSE(BeginneZuNah(1, 4));
    EXPECT_FALSE(BeginneZuNah(0, 2)) << "ein leeres Feld";
}

// Rows 0, 3 and 4 are headings and a blank line. They must neither count as employees without a
// number nor reach the finished order.
TEST(StammdatenNeuOrganisieren, NummerBearbeitenUndAuftrag)
{
    std::vector<Zeile> zeilen{kAngestellte, z(4, "1"), z(12, "2"), Zeile{}, kArbeiter, z(5, "")};
    EXPECT_EQ(NummerPruefen(zeilen, 2, QStringLiteral("1"), 2), QStringLiteral("Sie haben dieselbe DN-Nummer ein zweites Mal verwendet."));
    // The last argument is the number the row already has. Row 2 holds 2, so entering 2 again is
    // no duplicate, while 1 belongs to row 1. A row without a number passes 0.
    EXPECT_EQ(NummerPruefen(zeilen, 2, QStringLiteral("2"), 2), std::nullopt) << "die eigene Nummer noch einmal";
    EXPECT_EQ(NummerPruefen(zeilen, 5, QString(), 0), QStringLiteral("Sie müssen den Dienstnehmer einer Dienstnehmernummer zuordnen."));
    EXPECT_EQ(NummerPruefen(zeilen, 5, QStringLiteral("3"), 0), std::nullopt);

    EXPECT_EQ(AuftragPruefen(zeilen, 5, QStringLiteral("2010"), 2010).fehler,
              QStringLiteral("Sie haben die neue Dienstnehmernummer nicht bei allen Dienstnehmern eingetragen."));
    zeilen[5].neu = QStringLiteral("3");
    // The year must lie from 2003 up to the accounting year, both included: 2002 and 2011 are
    // refused, 2003 and 2010 accepted.
    EXPECT_EQ(AuftragPruefen(zeilen, 5, QStringLiteral("2002"), 2010).fehler, QStringLiteral("Sie haben ein ungültiges Jahr eingegeben."));
    EXPECT_EQ(AuftragPruefen(zeilen, 5, QStringLiteral("2011"), 2010).fehler, QStringLiteral("Sie haben ein ungültiges Jahr eingegeben."));
    EXPECT_TRUE(AuftragPruefen(zeilen, 5, QStringLiteral("2003"), 2010).auftrag.has_value());
    const auto p = AuftragPruefen(zeilen, 5, QStringLiteral("2010"), 2010);
    ASSERT_TRUE(p.auftrag.has_value());
    // The map leads from old to new number and holds the three employee rows only.
    EXPECT_EQ(p.auftrag->nummern, (std::map<int, int>{{4, 1}, {12, 2}, {5, 3}}));
    EXPECT_EQ(p.auftrag->jahr, 2010);
    zeilen[5].neu = QStringLiteral("9900");
    EXPECT_TRUE(AuftragPruefen(zeilen, 5, QStringLiteral("2010"), 2010).fehler.has_value()) << "eine Nummer der Muster";
}

// Every row has a number: one above 9899 is named with its employee and the limit, one given twice
// as used twice, never as a number missing.
TEST(StammdatenNeuOrganisieren, AuftragNenntGrenzeUndDoppelteNummer)
{
    std::vector<Zeile> zeilen{z(4, "1"), z(12, "9900"), z(5, "3")};
    EXPECT_EQ(AuftragPruefen(zeilen, 5, QStringLiteral("2010"), 2010).fehler.value_or(QString()),
              QStringLiteral("Die neue Dienstnehmernummer 9900 von A12 ist nicht möglich: Dienstnehmernummern gehen bis 9899 "
                             "(ab 9900 stehen die Muster-Dienstnehmer)."));
    // 9899 is the highest number allowed, one below the sample employees.
    zeilen[1].neu = QStringLiteral("9899");
    EXPECT_TRUE(AuftragPruefen(zeilen, 5, QStringLiteral("2010"), 2010).auftrag.has_value());
    zeilen[1].neu = QStringLiteral("3");
    EXPECT_EQ(AuftragPruefen(zeilen, 5, QStringLiteral("2010"), 2010).fehler.value_or(QString()),
              QStringLiteral("Sie haben dieselbe DN-Nummer ein zweites Mal verwendet."));

    // When a single number is edited the message leaves out the employee, unlike the one for the
    // whole order, which has to say which row is meant.
    EXPECT_EQ(NummerPruefen(zeilen, 0, QStringLiteral("9900"), 1).value_or(QString()),
              QStringLiteral("Dienstnehmernummern gehen bis 9899 (ab 9900 stehen die Muster-Dienstnehmer)."));
    EXPECT_EQ(OrdnernummerFehler(200), std::nullopt);
    EXPECT_EQ(OrdnernummerFehler(201).value_or(QString()), QStringLiteral("Ordner-Nummern gehen von 1 bis 200."));
    EXPECT_EQ(BeginnFehler(5000), std::nullopt);
    EXPECT_EQ(BeginnFehler(5001).value_or(QString()),
              QStringLiteral("Die Dienstnehmer-Nummer, ab der gezählt wird, kann höchstens 5000 sein."));
    // The start limit applies even to an empty list of employees, and with the same text that
    // BeginnFehler gives for the input field.
    EXPECT_EQ(Vorschlaege({}, true, 5001, 1).fehler.value_or(QString()), BeginnFehler(5001).value_or(QString()));
}

TEST_F(NeuOrganisierenTest, ZielordnerPruefen)
{
    EXPECT_EQ(ZielordnerPruefen(1), Zielordner::Ungueltig) << "der aktuelle Ordner";
    EXPECT_EQ(ZielordnerPruefen(201), Zielordner::Ungueltig);
    EXPECT_EQ(ZielordnerPruefen(5), Zielordner::Frei);
    // An empty file is enough: the target counts as existing by its name, whatever it contains.
    ASSERT_TRUE(orvtest::DateiSchreiben(arbeitsverzeichnis() + QStringLiteral("LOHNE5.MDB"), QByteArray()));
    EXPECT_EQ(ZielordnerPruefen(5), Zielordner::Vorhanden) << "in jeder Schreibweise gefunden";
    EXPECT_EQ(VorhandenFrage(5), QStringLiteral("Ordner 5 existiert bereits. Soll dieser gelöscht werden?"));
    orvtest::Sperrbeobachter::andereStation(5);
    // The file is still there, so being in use by another station takes precedence over merely
    // existing.
    EXPECT_EQ(ZielordnerPruefen(5), Zielordner::Belegt);
}

// Old 3 becomes 2 and old 7 becomes 1, so the order of the two is reversed and a plain renumbering
// by position would be noticed. Employee 12 is not in the map and must disappear together with the
// dependent rows.
TEST_F(NeuOrganisierenTest, NeuerOrdnerMitUmnummeriertenDienstnehmern)
{
    anlegen(3, QStringLiteral("Drei"), 1);
    anlegen(7, QStringLiteral("Sieben"), 1);
    anlegen(12, QStringLiteral("Gegangen"), 1, QDate(2009, 12, 31));
    lohnkonto(3);
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Zeiten\" (\"DNNummer\", \"Jahr\", \"Monat\") VALUES (3, 2010, 1), (7, 2010, 1), (12, 2010, 1), (9900, 2010, 1)"));
        db.ausfuehren(QStringLiteral("INSERT INTO \"Schwerarbeitszeiten\" (\"DNNr\", \"Jahr\") VALUES (7, 2009), (12, 2009)"));
        db.ausfuehren(QStringLiteral("INSERT INTO \"Krankenscheine\" (\"Diverses\") VALUES ('20100300003')"));
    }
    {
        Datenbank db(gVerbindungAllgemeinDB);
        // The "#" at the end of DNName marks an entry that would block the run, as
        // VerweigerungenSchreibenNichts shows for folder 1. Here the marked one belongs to folder
        // 2, so it neither blocks nor gets deleted.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Datenausgabe\" (\"Ordner\", \"DNName\", \"Krankenkasse\", \"Gruppe\") VALUES (1, 'Drei Eva', 11, 0), (2, 'Andere#', 11, 0)"));
    }
    // Taken after all inserts into the folder, because each of them changes the file.
    const QByteArray vorher = pruefsumme(gVerbindungOrdnerDB);

    OrdnerErstellen({5, 2010, {{3, 2}, {7, 1}}});

    EXPECT_EQ(pruefsumme(gVerbindungOrdnerDB), vorher) << "der bisherige Ordner bleibt Byte für Byte";
    const QString neu = neuerOrdner(5);
    ASSERT_TRUE(orvtest::Besteht(neu));
    EXPECT_EQ(orvtest::Dateirechte(neu), 0600) << "a folder's pay: nobody else's to read";
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QStringLiteral(".neu")), QStringList()) << "keine Zwischenkopie";
    EXPECT_EQ(spalte(neu, QStringLiteral("SELECT \"DNNummer\" || ' ' || \"Zuname\" FROM \"Stammdaten\" WHERE \"DNNummer\" < 9900 ORDER BY \"DNNummer\"")),
              (QStringList{QStringLiteral("1 Sieben"), QStringLiteral("2 Drei")}));
    EXPECT_EQ(spalte(neu, QStringLiteral("SELECT COUNT(*) FROM \"Stammdaten\" WHERE \"DNNummer\" >= 9900")),
              spalte(gVerbindungOrdnerDB, QStringLiteral("SELECT COUNT(*) FROM \"Stammdaten\" WHERE \"DNNummer\" >= 9900")))
        << "Musterdienstnehmer bleiben";
    // Of the four rows inserted only those of 3 and 7 remain, under their new numbers. The row of
    // sample 9900 goes too, although the sample employees themselves stay.
    EXPECT_EQ(spalte(neu, QStringLiteral("SELECT \"DNNummer\" FROM \"Zeiten\" ORDER BY \"DNNummer\"")), (QStringList{"1", "2"}));
    EXPECT_EQ(spalte(neu, QStringLiteral("SELECT \"DNNr\" FROM \"Schwerarbeitszeiten\"")), (QStringList{"1"}))
        << "Schwerarbeitszeiten wie Zeiten umnummeriert";
    for (const char* t : {"Lohnkonten", "Abrechnungen", "Krankenscheine", "DiverseDaten"})
        EXPECT_EQ(spalte(neu, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromUtf8(t))), QStringList{"0"}) << t;
    // The new folder starts in January of the year given in the order.
    EXPECT_EQ(spalte(neu, QStringLiteral("SELECT \"Jahr\" || '/' || \"Monat\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 1")), QStringList{"2010/1"});
    EXPECT_EQ(spalte(neu, QStringLiteral("SELECT \"Allgemeines\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 5")), QStringList{"2010"});
    EXPECT_EQ(spalte(gVerbindungAllgemeinDB, QStringLiteral("SELECT \"Bezeichnung\" FROM \"OrdnerBenutzer\" WHERE \"ID\" = 5")),
              QStringList{"Muster GmbH"});
    // The name of folder 1 must reach both the table and the list in memory, or the program would
    // show the new folder unnamed until the names are loaded again.
    EXPECT_EQ(gOrdnerBezeichnung[5], QStringLiteral("Muster GmbH"));
    EXPECT_EQ(spalte(gVerbindungAllgemeinDB, QStringLiteral("SELECT \"Ordner\" FROM \"Datenausgabe\"")), QStringList{"2"})
        << "der Ausgang des alten Ordners ist gelöscht";
    EXPECT_EQ(m_geoeffnet, 1) << "der aktuelle Ordner wieder geöffnet";
    EXPECT_EQ(FertigMeldung(5), QStringLiteral("Neue Datenbank wurde erstellt. Aktivieren Sie bitte anschließend den neu eingerichteten Ordner Nummer 5."));
}

// The causes are set one at a time and removed before the next, so each message can only come from
// its own cause.
TEST_F(NeuOrganisierenTest, VerweigerungenSchreibenNichts)
{
    anlegen(3, QStringLiteral("Drei"), 1);
    lohnkonto(3);
    const QByteArray vorher = pruefsumme(gVerbindungOrdnerDB);
    {
        Datenbank db(gVerbindungAllgemeinDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Datenausgabe\" (\"Ordner\", \"DNName\", \"Krankenkasse\", \"Gruppe\") VALUES (1, 'Drei Eva#', 11, 0)"));
    }
    // Runs the same order each time and checks, besides the message, that no file for folder 5
    // appeared and that the source kept its hash.
    const auto verweigert = [&](const QString& text) {
        try {
            OrdnerErstellen({5, 2010, {{3, 1}}});
            ADD_FAILURE() << "nicht verweigert: " << text.toStdString();
        } catch (const OrvFehler& f) {
            EXPECT_EQ(f.text(), text);
        }
        EXPECT_FALSE(orvtest::Besteht(neuerOrdner(5)));
        EXPECT_EQ(pruefsumme(gVerbindungOrdnerDB), vorher);
    };
    verweigert(kMeldungenOffen);
    {
        Datenbank db(gVerbindungAllgemeinDB);
        // Removes the open entry; otherwise the later calls could still be refused for it.
        db.ausfuehren(QStringLiteral("DELETE FROM \"Datenausgabe\""));
    }
    orvtest::Sperrbeobachter::andereStation(5);
    verweigert(QStringLiteral("Ersuchen Sie zuerst die Mitanwender, den Ordner 5 zu verlassen!"));
    orvtest::Sperrbeobachter::andereStation(0);
    gBenutzerEinstellungen[1] = QStringLiteral("000010");
    verweigert(kRechtGesperrt);
    // The current folder was not reopened, which fits refusals that come before any work on it.
    EXPECT_EQ(m_geoeffnet, 0);
}

TEST_F(NeuOrganisierenTest, AbgebrochenerLaufBehaeltDenVorhandenenOrdner)
{
    anlegen(3, QStringLiteral("Drei"), 1);
    lohnkonto(3);
    const QString alt = arbeitsverzeichnis() + QStringLiteral("LOHNE5.MDB");
    // A full copy of folder 1 with its payroll account, so that old content can be told from new
    // at the end.
    ASSERT_TRUE(orvtest::DateiKopieren(gVerbindungOrdnerDB, alt));
    const QByteArray altSumme = pruefsumme(alt);
    // The hook throws in the middle of the run, which stands for a failure after work on the new
    // folder has begun.
    ZwischenschrittSetzen([] { throw DatenbankFehler(QStringLiteral("abgebrochen")); });
    EXPECT_THROW(OrdnerErstellen({5, 2010, {{3, 1}}}), DatenbankFehler);
    EXPECT_EQ(pruefsumme(alt), altSumme) << "der vorhandene Ordner 5 ist unverändert";
    // The filter ignores case and so catches both spellings as well as leftovers with a suffix;
    // only the old file may remain.
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QStringLiteral("LohnE5"), Qt::CaseInsensitive),
              QStringList{QStringLiteral("LOHNE5.MDB")})
        << "keine Zwischenkopie bleibt";

    // Without this reset the second run would throw at the same point.
    ZwischenschrittSetzen({});
    OrdnerErstellen({5, 2010, {{3, 1}}});
    EXPECT_FALSE(orvtest::Besteht(alt)) << "ersetzt, erst nachdem der neue vollständig war";
    // The old file held one payroll account, so a count of 0 shows that the folder was really
    // rebuilt and the old file not just renamed.
    EXPECT_EQ(spalte(neuerOrdner(5), QStringLiteral("SELECT COUNT(*) FROM \"Lohnkonten\"")), QStringList{"0"});
}
