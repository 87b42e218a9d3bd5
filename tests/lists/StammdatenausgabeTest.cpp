// The master-data text file: the header and the lines of four fixture employees with every group
// (no insurance group, bank code 0, no and five standing pay types, two cost centres, an
// apprentice, umlauts, texts with a TAB and a leading "+" or "="), no group, the re-entry lines
// per employment period, and the run over the folder (order, empty list, a failure that keeps the
// previous file, a workplace that no longer exists).
#include "Dateien.h"
#include "OrvTest.h"
#include "Golden.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "lists/Stammdatenausgabe.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/clsArbeitsstaette.h"
#include "platform/Zeichensatz.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace Stammdatenausgabe;

// Decodes a UTF-8 literal explicitly, so that umlauts and § arrive as single characters before a
// test compares them or encodes them to Windows-1252.
QString U(const char* s) { return QString::fromUtf8(s); }

// Builds a settings text from pairs of a 1-based position and the characters to put there: {80,
// "11111"} overwrites indexes 79 to 83, {87, "15"} puts 1 at index 86 and 5 at index 87. A value
// has to end by position 90, otherwise the text grows beyond its 90 characters.
QString Einstellungen(std::initializer_list<std::pair<int, const char*>> stellen)
{
    // Positions that a fixture does not name stay "0", so each fixture lists only what differs.
    QString e(90, u'0');
    for (auto [stelle, wert] : stellen)
        e.replace(stelle - 1, int(qstrlen(wert)), QString::fromLatin1(wert));
    return e;
}

// Gives a date as the day number in text form that the packed fields hold, so that fixtures can
// state real dates.
QString Tag(int j, int m, int t) { return QString::number(basSubAllg::DatumAlsZahl(QDate(j, m, t))); }

// Four employees that between them touch every rule of the groups.
std::vector<StammdatenZeile> Vier()
{
    // The order counts: the lambda in ZellenDerGruppen takes employee n from index n - 1, so the
    // numbers 1 to 4 have to stay in sequence without gaps.
    std::vector<StammdatenZeile> v;
    // no insurance group, bank code 0, no standing pay types, umlauts, a TAB and a leading "+"
    StammdatenZeile a = StammdatenZeilen::NeueZeile(1);
    a.Zuname = U("Ärger");
    a.Vorname = U("Jörg");
    a.Strasse = U("Hauptstraße 1");
    a.PLZ = "1010";
    a.Ort = "Wien";
    a.Beschaeftigungsart = 1;
    a.Betrieb = 1;
    a.Eintrittsdatum = QDate(2009, 2, 1);
    a.Einstellungen = Einstellungen({{53, "1"}, {87, "00"}});
    // Written as it stands, the TAB would open an extra cell and shift the rest of the line; the
    // expected cell has a blank in its place.
    a.Funktion = U("Koch\tund Kellner");
    a.Telefon = "+43 1 2345";
    a.EMail = U("joerg@example.at");
    a.Lohnarten = QString();
    // Thirteen separators with nothing between them: the fields exist but are empty, unlike
    // employee 4, whose whole text is empty.
    a.Diverses = QStringLiteral("#############");
    v.push_back(a);

    // an insured salaried employee with everything filled
    StammdatenZeile b = StammdatenZeilen::NeueZeile(2);
    b.Zuname = "Berger";
    b.Vorname = "Bernd";
    b.Titel = "Ing.";
    b.Landeskennzeichen = "A";
    b.PLZ = "4020";
    b.Ort = "Linz";
    b.Staat = 1;
    b.Versicherungsnummer = "1234010170";
    b.Beschaeftigungsart = 2;
    b.Betrieb = 1;
    b.BeschaeftigungNummer = 2;
    b.Eintrittsdatum = QDate(2003, 5, 1);
    b.Austrittsdatum = QDate(2010, 6, 30);
    b.Gehalt = 2345.5;
    b.Stundensatz = 13.56;
    b.KVLohn = 2100;
    b.NeuerBezugAb = QDate(2010, 4, 1);
    b.NeuerBezug = 2400;
    b.SVGruppe = 2;
    b.Krankenkasse = 11;
    b.KontonummerKrankenkasse = "123456";
    // Positions 80 to 84 come out as the weekdays MO to FR, positions 87 and 88 as the due day
    // "15.", and position 9 is the one behind "UrlKrK zust." for employment kind 2.
    b.Einstellungen = Einstellungen({{1, "1"}, {2, "1"}, {4, "1"}, {9, "1"}, {10, "1"}, {27, "1"}, {31, "1"},
                                     {32, "1"}, {35, "1"}, {36, "1"}, {42, "1"}, {53, "1"}, {80, "11111"},
                                     {87, "15"}, {89, "1"}});
    b.Funktion = "Buchhalter";
    b.ID_Arbeitsstaette = 1;
    b.MonatFallweise = 3;
    b.FallweiseBeschaeftigt = "0102";
    b.StundenMonatlich = 173.2;
    b.Kollektivvertrag = "Handel";
    b.WieVerwandt = "=Sohn";
    b.Pendlerfreibetrag = 42;
    b.PendlerfreibetragBis = QDate(2010, 12, 31);
    b.BasisUeberstunden = 15.2;
    b.SonstigeUeberstunden = 100;
    b.DavonSteuerfrei = 60;
    b.DavonSteuerpflichtig = 40;
    b.BasisMehrarbeit = 14;
    b.ProzentsatzMehrarbeit = 25;
    b.ProzentsatzTZMehrarbeit = 25;
    // cost centres 10 and 20 with 60 and 40 percent; new severance for employments 1 and 2;
    // future provision 25,50; liable
    b.Diverses = QStringLiteral("10+6000+*20+4000+*0+0+*#x#A1+") + Tag(2003, 5, 1) + "+150000+*2+" + Tag(2008, 1, 1) +
                 "+5+*#-#-#2550#-#1#-#-#-#";
    b.Bank = "Sparkasse";
    b.BLZ = 20111;
    b.Kontonummer = "00012345678";
    b.TextSachbezug0 = "Dienstwagen";
    b.BetragSachbezug0 = 540;
    b.PflichtenSachbezug0 = "11";
    b.TextSachbezug1 = "Wohnung";
    // A benefit with a text but the amount 0. It stands between two filled ones to show that it is
    // left out without leaving a gap.
    b.BetragSachbezug1 = 0;
    b.TextSachbezug2 = "Kost";
    b.BetragSachbezug2 = 1234.5;
    b.PflichtenSachbezug2 = "10";
    b.AltersteilzeitLohnausgleich = 100;
    b.EinbehaltBetrag0 = 200;
    b.EinbehaltBis0 = QDate(2010, 5, 31);
    b.EinbehaltText2 = "Darlehen";
    b.EinbehaltBetrag2 = 50;
    b.Gewerkschaft = 12.34;
    b.BRU = 1;
    // lump sums 100,00 and 50,00; five standing pay types: only three are written
    b.Lohnarten = "10000+5000+#11+100+1500+#12+200+250+#13+300+1000+#14+400+100+#15+500+200+#";
    b.BasisSZBerechnung = 2000;
    // Differs on purpose from the 500 of the yearly values in Datei(), so that the cell reveals
    // which of the two sources was used.
    b.VorbezuegeFreiwilligeAbfindungen = 99;
    b.Telefon = "0732 1234";
    v.push_back(b);

    // an apprentice of firm 3 with a workplace that no longer exists
    StammdatenZeile c = StammdatenZeilen::NeueZeile(3);
    c.Zuname = "Cerny";
    c.Vorname = "Carla";
    c.Beschaeftigungsart = 3;
    c.Betrieb = 3;
    c.Eintrittsdatum = QDate(2008, 9, 1);
    c.SVGruppe = 50;
    c.Krankenkasse = 11;
    c.KontonummerKrankenkasse = "654321";
    c.Einstellungen = Einstellungen({{3, "1"}, {28, "1"}, {53, "0"}});
    // Datei() knows only workplace 1, so key 7 reaches the output as a null pointer.
    c.ID_Arbeitsstaette = 7;
    c.Lehrzeitende = QDate(2011, 8, 31);
    // One text holds the duration and the group; the cell for the duration takes only the 3 and
    // gives "3 Jahre".
    c.LehrzeitdauerUndGruppe = "3A";
    c.Diverses = QStringLiteral("0+0+*#############");
    v.push_back(c);

    // a worker with a stored exit, an empty settings text and nothing else
    StammdatenZeile d = StammdatenZeilen::NeueZeile(4);
    d.Zuname = "Dörfler";
    d.Vorname = U("Dörte");
    d.Beschaeftigungsart = 1;
    d.Betrieb = 1;
    // Without the usual 90 characters, each read of a settings position has to cope with a text
    // that ends before it.
    d.Einstellungen = QString();
    d.Diverses = QString();
    // Breaks off after the first separator, so the lump sums are incomplete and their cell is
    // expected to be empty.
    d.Lohnarten = "1+";
    v.push_back(d);
    return v;
}

clsArbeitsstaette Arbeitsstaette1()
{
    clsArbeitsstaette a;
    a.setStrasse(U("Landstraße"));
    a.setHausnummerVon("5");
    a.setHausnummerBis("7");
    a.setStiege("2");
    a.setTuerTop("12");
    a.setPLZ("4020");
    a.setOrt("Linz");
    a.setGemeindekennziffer("40101");
    a.setPolitischeGemeinde("Linz");
    return a;
}

// Puts a whole file text together in memory: the header, then the lines of each employee in the
// given order. It needs no database, because everything that the run would look up is filled into
// Eingaben by hand. The year defaults to 2010; one test passes 2004 to reach the older rule.
QString Datei(const std::vector<StammdatenZeile>& zeilen, const Auswahl& auswahl, int jahr = 2010)
{
    // Eingaben holds only pointers to the row and the workplace, so both have to outlive the call
    // of Zeilen(); the static object and the loop's reference to the vector element do.
    static const clsArbeitsstaette linz = Arbeitsstaette1();
    QString text = Kopfzeile(auswahl);
    for (const StammdatenZeile& z : zeilen) {
        Eingaben e;
        e.zeile = &z;
        e.arbeitsstaette = z.ID_Arbeitsstaette == 1 ? &linz : nullptr;
        e.abrechnungsjahr = jahr;
        if (z.DNNummer == 2) {
            // The last value, 500, is the one that appears as "500,00" under "Vorbez. freiw.Abf."
            // for 2010.
            e.jahreswerte = {2, 1200, 150, 20000, 3000, 500};
            e.nachschlagen.svGruppe = "D1";
            e.nachschlagen.staat = U("Österreich");
        }
        // An apprentice gets two codes, L3 for his own group and L4 for the apprentice group, so
        // that the test can tell which one is written.
        if (z.DNNummer == 3) {
            e.nachschlagen.svGruppe = "L3";
            e.nachschlagen.lehrlingsgruppe = 52;
            e.nachschlagen.lehrlingsgruppeCode = "L4";
        }
        // Zeilen() ends its lines with CR LF itself, so nothing is put between the employees.
        text += Zeilen(e, auswahl);
    }
    return text;
}

// Counting TABs counts cells, because the last cell of a line is closed by a TAB too:
// "DN-Nr.\tZuname\tVorname\t" has three.
int Zellen(const QString& zeile) { return int(zeile.count(u'\t')); }

TEST(StammdatenausgabeTest, JedeGruppeWieErwartet)
{
    const QString text = Datei(Vier(), Auswahl::Alle());
    const QStringList zeilen = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(zeilen.size(), 6);  // header, four lines, nothing after the last CR LF
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Zellen(zeilen[i]), 121) << "line " << i;  // every line aligned, also with 12 empty insurance cells
    EXPECT_TRUE(zeilen[5].isEmpty());
    // Compares the encoded bytes with the stored file, so a wrong code page shows up as well as a
    // wrong cell.
    EXPECT_TRUE(orvtest::WieErwartet(vb::TextKodieren(text, vb::Zeichensatz::Windows1252),
                                     QStringLiteral("Stammdaten_alle.txt")));
}

TEST(StammdatenausgabeTest, ZellenDerGruppen)
{
    const std::vector<StammdatenZeile> vier = Vier();
    const QStringList kopf = Kopfzellen(Auswahl::Alle());
    // Writes the file for one employee alone and picks the cell under the given heading. Some
    // headings occur more than once; "nach" is the column from which the search starts. An unknown
    // heading gives index -1, and value() then returns an empty text, so where "" is expected the
    // heading has to match Kopfzellen() exactly.
    auto zelle = [&](int dn, const QString& spalte, int nach = 0) {
        const QStringList zeilen = Datei({vier[dn - 1]}, Auswahl::Alle()).split(QStringLiteral("\r\n"));
        int i = kopf.indexOf(spalte, nach);
        return zeilen[1].split(u'\t').value(i);
    };
    // the new severance of the current employment (2): the later item, its base of 5 cents is no base
    EXPECT_EQ(zelle(2, U("Abf. neu ab")), "01.01.2008");
    EXPECT_EQ(zelle(2, "Basis MV"), "");
    // The percentages are stored in hundredths: 6000 becomes 60,00. The third pair, 0+0, is not
    // written.
    EXPECT_EQ(zelle(2, "KoSt#%#KoSt#%# (max. 9x)"), "10#60,00#20#40,00#");
    // "Wohnung" with the amount 0 is missing, and "Kost" follows "Dienstwagen" directly.
    EXPECT_EQ(zelle(2, "Sachbezug#Betrag#Pflichten#(max. 3x)"), "Dienstwagen#540,00#11#Kost#1.234,50#10#");
    // The stored 2550 is also in hundredths, but this cell drops the trailing zero that amounts
    // such as 540,00 keep.
    EXPECT_EQ(zelle(2, U("Zukunftssicherung §3/15a")), "25,5");
    EXPECT_EQ(zelle(1, U("Zukunftssicherung §3/15a")), "0");
    EXPECT_EQ(zelle(2, U("Entgelt fällig am")), "15.");
    EXPECT_EQ(zelle(1, U("Entgelt fällig am")), "");
    EXPECT_EQ(zelle(2, "Besch.Tage"), "MO DI MI DO FR ");
    EXPECT_EQ(zelle(2, "UrlKrK zust."), "1");  // kind 2: position 9
    EXPECT_EQ(zelle(3, "UrlKrK zust."), "1");  // kind 3
    EXPECT_EQ(zelle(1, "UrlKrK zust."), "0");
    EXPECT_EQ(zelle(1, "Anzahl Kinder"), "0");
    EXPECT_EQ(zelle(2, "Vorbez. freiw.Abf."), "500,00");  // from the year entry since 2005
    EXPECT_EQ(zelle(2, "fallw.besch. Mo/Tage"), "3 - 0102");
    // texts that would shift columns or become formulas
    EXPECT_EQ(zelle(1, U("Tätigkeit")), "Koch und Kellner");
    EXPECT_EQ(zelle(1, "Telefon"), "'+43 1 2345");
    EXPECT_EQ(zelle(2, "mit DG verwandt"), "'=Sohn");
    // a workplace key without a workplace: empty cells, the run goes on
    EXPECT_EQ(zelle(3, U("Arbeitsstätte Ort:")), "");
    EXPECT_EQ(zelle(2, U("Arbeitsstätte Ort:")), "Linz");
    EXPECT_EQ(zelle(3, "Dauer der Lehrzeit"), "3 Jahre");
    // The group code of the apprentice, L4, takes precedence over L3, the code of his own
    // insurance group.
    EXPECT_EQ(zelle(3, "akt.SV-Gruppe"), "L4");
    EXPECT_EQ(zelle(3, "Herr/Frau"), "Frau");
    // five standing pay types: the third is the last written
    EXPECT_EQ(zelle(2, "Lohnart", kopf.indexOf("Lohnart") + 6), "13");
    EXPECT_EQ(zelle(4, U("ÜbSt.Pausch. frei")), "");
}

TEST(StammdatenausgabeTest, VorbezuegeFreiwilligeAbfindungenBis2004AusDerZeile)
{
    const QStringList kopf = Kopfzellen(Auswahl::Alle());
    // The fixture still supplies the yearly value 500; only the year 2004 makes the output take 99
    // from the employee's row.
    const QString zeile = Datei({Vier()[1]}, Auswahl::Alle(), 2004).split(QStringLiteral("\r\n"))[1];
    EXPECT_EQ(zeile.split(u'\t').value(kopf.indexOf("Vorbez. freiw.Abf.")), "99,00");
}

TEST(StammdatenausgabeTest, OhneGruppe)
{
    const QString text = Datei(Vier(), Auswahl());
    // A default Auswahl has no group set, which leaves the three cells that are always written,
    // each closed by a TAB.
    EXPECT_EQ(text, U("DN-Nr.\tZuname\tVorname\t\r\n1\tÄrger\tJörg\t\r\n2\tBerger\tBernd\t\r\n3\tCerny\tCarla\t\r\n"
                      "4\tDörfler\tDörte\t\r\n"));
}

// ---- re-entry mode

struct Wiedereintrittsfall {
    const char* name;
    // The stored periods, joined from the records that P() builds.
    QString unterbrechungen;
    QDate eintritt;
    QString erwartet;  // the lines after the four leading cells (number, names, insurance number)
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Wiedereintrittsfall& f, std::ostream* os) { *os << f.name; }

class Wiedereintritte : public ::testing::TestWithParam<Wiedereintrittsfall> {};

TEST_P(Wiedereintritte, ZeilenJePeriode)
{
    const Wiedereintrittsfall& f = GetParam();
    StammdatenZeile z = StammdatenZeilen::NeueZeile(5);
    z.Zuname = "Ebner";
    z.Vorname = "Eva";
    z.Versicherungsnummer = "1111";
    z.Eintrittsdatum = f.eintritt;
    z.Unterbrechungen = f.unterbrechungen;
    Auswahl a = Auswahl::Alle();
    // All groups stay ticked, yet the expected lines stop after the days: re-entry mode cuts off
    // the later groups.
    a.mitWiedereintritten = true;
    Eingaben e;
    e.zeile = &z;
    e.abrechnungsjahr = 2010;
    QString erwartet = f.erwartet;
    // ANFANG stands for the 13 cells before the entry date. Only an employee's first line carries
    // them; further periods have 13 empty cells, written as LEER, so that the dates stay in their
    // columns.
    erwartet.replace(QStringLiteral("ANFANG"), QStringLiteral("5\tEbner\tEva\t\tFrau\t\t\t\t\t\t1111\t0\t0\t"));
    erwartet.replace(QStringLiteral("LEER"), QString(13, u'\t'));
    EXPECT_EQ(Zeilen(e, a), erwartet);
}

// Builds one stored period as number, start, end, "J" and code, each closed by "+", then "#". A
// missing end is written as 0 and a code of 0 as an empty field.
QString P(int nr, const QDate& von, const QDate& bis, int code)
{
    return QString::number(nr) + u'+' + QString::number(basSubAllg::DatumAlsZahl(von)) + u'+' +
           (bis.isValid() ? QString::number(basSubAllg::DatumAlsZahl(bis)) : QStringLiteral("0")) + u'+' + u'J' + u'+' +
           (code ? QStringLiteral("1") : QString()) + u'+' + u'#';
}

// Days count both ends and only within 2010: 1 January to 28 February gives 59, an open period
// from 1 April gives 275 up to 31 December. A start in 2008 is shown as it is, but only the 31
// days of January count. A period with code 1 gives no line when another follows; as the last one
// it is written without an exit and runs to the end of the year, 245 days from 1 May. If no period
// reaches 2010, the employee gets no line at all.
INSTANTIATE_TEST_SUITE_P(
    Stammdatenausgabe, Wiedereintritte,
    ::testing::Values(
        Wiedereintrittsfall{"ZweiPeriodenImJahr",
                            P(1, QDate(2010, 1, 1), QDate(2010, 2, 28), 0) + P(2, QDate(2010, 4, 1), QDate(), 0),
                            QDate(2010, 4, 1),
                            "ANFANG01.01.2010\t28.02.2010\t59\t\r\nLEER01.04.2010\t\t275\t\r\n"},
        Wiedereintrittsfall{"BeginnVorDemJahr", P(1, QDate(2008, 3, 1), QDate(2010, 1, 31), 0), QDate(2008, 3, 1),
                            "ANFANG01.03.2008\t31.01.2010\t31\t\r\n"},
        Wiedereintrittsfall{"Code1VorGeschlossener",
                            P(1, QDate(2009, 6, 1), QDate(2010, 1, 31), 1) + P(2, QDate(2010, 2, 1), QDate(2010, 6, 30), 0),
                            QDate(2010, 2, 1), "ANFANG01.02.2010\t30.06.2010\t150\t\r\n"},
        Wiedereintrittsfall{"Code1Zuletzt",
                            P(1, QDate(2010, 1, 1), QDate(2010, 3, 31), 0) + P(2, QDate(2010, 5, 1), QDate(2010, 7, 31), 1),
                            QDate(2010, 5, 1), "ANFANG01.01.2010\t31.03.2010\t90\t\r\nLEER01.05.2010\t\t245\t\r\n"},
        Wiedereintrittsfall{"AllePeriodenVorDemJahr",
                            P(1, QDate(2007, 1, 1), QDate(2008, 3, 31), 0) + P(2, QDate(2009, 1, 1), QDate(2009, 12, 31), 0),
                            QDate(2009, 1, 1), ""},
        Wiedereintrittsfall{"KeinePerioden", QStringLiteral("*"), QDate(2010, 1, 1), ""}),
    [](const ::testing::TestParamInfo<Wiedereintrittsfall>& i) { return std::string(i.param.name); });

TEST(StammdatenausgabeTest, WiedereintritteKopfOhneSpaetereGruppen)
{
    Auswahl a = Auswahl::Alle();
    a.mitWiedereintritten = true;
    // Sixteen columns: the 13 leading ones, entry, exit and days. They have to match the cells
    // behind ANFANG in the period lines above.
    EXPECT_EQ(Kopfzeile(a), U("DN-Nr.\tZuname\tVorname\tTitel\tHerr/Frau\tStraße\tLand\tPLZ\tOrt\tStaatsangeh.\t"
                              "Vers.Nr.\tBesch.Art\tBetrieb\tEintrittsdatum\tAustrittsdatum\tTage\t\r\n"));
    EXPECT_EQ(Kopfzellen(Auswahl::Alle()).size(), 121);
}

TEST(StammdatenausgabeTest, FelderlisteUndFreigabe)
{
    const QStringList f = Felderliste();
    // The 16 empty entries counted below are part of the 150. An entry may hold a TAB between the
    // field name and its explanation.
    EXPECT_EQ(f.size(), 150);
    EXPECT_EQ(f.first(), "DN-Nummer\tPflichtfeld");
    EXPECT_EQ(f.last(), "aktuelle SV-Gruppe");
    EXPECT_TRUE(f.contains(U("UrlKrK. zuständig  für Abf.\t0= Nein, 1= Ja")));
    EXPECT_EQ(f.count(QString()), 16);

    int abhaengig = 0;
    for (int g = 0; g < kGruppenAnzahl; ++g)
        abhaengig += Abhaengig(Gruppe(g)) ? 1 : 0;
    EXPECT_EQ(abhaengig, 14);
    EXPECT_FALSE(Abhaengig(Notizen));
    // not ticked: options off, groups free; ticked without and with re-entries
    EXPECT_FALSE(GruppenFreigeben(false, false).optionenAktiv);
    EXPECT_TRUE(GruppenFreigeben(false, true).abhaengigeAktiv);
    EXPECT_TRUE(GruppenFreigeben(true, false).optionenAktiv);
    EXPECT_TRUE(GruppenFreigeben(true, false).abhaengigeAktiv);
    // With re-entries the dependent groups are not only locked but also cleared, in line with the
    // header that omits them.
    EXPECT_FALSE(GruppenFreigeben(true, true).abhaengigeAktiv);
    EXPECT_TRUE(GruppenFreigeben(true, true).abhaengigeLeeren);
}

// ---- the run over the folder

class StammdatenausgabeLauf : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        gMaxDNNummer = 9899;
        Datenbank db(gVerbindungOrdnerDB);
        // Each row is a copy, because its references are changed before it is stored: no insurance
        // group, no end of apprenticeship, and for employee 2 a workplace key, 999, that has no
        // workplace.
        for (StammdatenZeile z : Vier()) {
            z.SVGruppe = 0;
            z.Lehrzeitende = QDate();
            z.ID_Arbeitsstaette = z.DNNummer == 2 ? 999 : 0;
            StammdatenZeilen::Einfuegen(db, z);
        }
        // Has to follow the inserts, since it reads the rows that they wrote.
        basStammdaten::StammdatenEinlesen(db);
    }
    // The marker keeps a missing file apart from an empty one when a comparison fails.
    static QByteArray lesen(const QString& pfad) { return orvtest::Besteht(pfad) ? orvtest::Dateiinhalt(pfad) : QByteArray("<fehlt>"); }
};

TEST_F(StammdatenausgabeLauf, InDerGegebenenReihenfolge)
{
    Auswahl a;
    a.gruppen[Versicherungsnummer] = true;
    a.gruppen[Beschaeftigt] = true;
    const QString ziel = pfad("Stammdaten.txt");
    // The list is deliberately not sorted: employee 4 has to come before employee 2 in the file.
    Ausgeben(ziel, {4, 2}, a);
    const QString text = vb::TextDekodieren(lesen(ziel), vb::Zeichensatz::Windows1252);
    const QStringList zeilen = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_TRUE(zeilen[1].startsWith(U("4\tDörfler\tDörte\t\t")));
    EXPECT_TRUE(zeilen[2].startsWith(U("2\tBerger\tBernd\t1234010170\tMO DI MI DO FR \tBuchhalter\t\t\t")))
        << zeilen[2].toStdString();  // workplace 999 is gone: empty cells, the run went on
    // Three leading cells, one for the insurance number and 22 for the employment group make 26,
    // also with the workplace missing.
    EXPECT_EQ(Zellen(zeilen[2]), 3 + 1 + 22);
}

TEST_F(StammdatenausgabeLauf, LeereListeNurKopf)
{
    const QString ziel = pfad("Stammdaten.txt");
    Ausgeben(ziel, {}, Auswahl::Alle());
    // An empty list is no error: the file is written and holds the header line alone.
    EXPECT_EQ(lesen(ziel), vb::TextKodieren(Kopfzeile(Auswahl::Alle()), vb::Zeichensatz::Windows1252));
}

TEST_F(StammdatenausgabeLauf, FehlerImLaufLaesstDieAlteDatei)
{
    const QString ziel = pfad("Stammdaten.txt");
    // The earlier file has to exist before the run, otherwise the test could not show that it
    // survives.
    ASSERT_TRUE(orvtest::DateiSchreiben(ziel, "alt\r\n"));
    // number 77 has no row: the run stops after two employees
    EXPECT_ANY_THROW(Ausgeben(ziel, {1, 2, 77, 4}, Auswahl::Alle()));
    EXPECT_EQ(lesen(ziel), QByteArray("alt\r\n"));
    // No half-written file may remain beside the target either, so the only name with "Stammdaten"
    // in the folder is the old file.
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QStringLiteral("Stammdaten")), QStringList{"Stammdaten.txt"});
}

} // namespace
