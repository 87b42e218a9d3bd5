// The overviews of the times window as grid rows, by worked cases: vacation of one employee over
// all years and the current one, the list of all employees, working times and their sums, the
// journal's blanking, time off, sickness against entitlements and the own pay types.
#include "masterdata/Zeitenuebersichten.h"

#include <gtest/gtest.h>

using namespace Zeitenuebersichten;

namespace {

// Entries are built by hand, passed to the overview functions, and the returned grid rows are
// compared cell by cell as finished German-formatted text. One helper makes an entry and another
// makes an expected row, so a case reads as input lines against output lines. For a single
// employee's vacation or sickness, the entitlement text is first loaded into a table whose address
// goes into the query struct; the lists of several employees take the raw text in each employee's
// record. The cases share only two constants and can run in any order. The last cell of a row
// holds a digit string on certain header and sum rows and is compared like the other cells.
Zeile zeile(int lohnart, int jahr, int monat, int von, int bis, double menge, int jahrAnsprueche = 0, int dn = 12, int id = 0)
{
    Zeile z;
    z.id = id;
    z.lohnart = lohnart;
    z.jahr = jahr;
    z.monat = monat;
    z.vonTag = von;
    z.bisTag = bis;
    z.menge = menge;
    z.jahrAnsprueche = jahrAnsprueche;
    z.dnNummer = dn;
    // Fixed at 1 to match the entitlement records used here; a case that needs another employment
    // overwrites the field afterwards.
    z.beschaeftigungNummer = 1;
    return z;
}

// QString treats a null and an empty string as equal, so "" in an expected row matches an empty
// cell of either kind.
QStringList z(std::initializer_list<const char*> zellen)
{
    QStringList r;
    for (const char* c : zellen)
        r.append(QString::fromUtf8(c));
    return r;
}

const QDate kEintritt(2005, 6, 15);
// Each record ends with ">" and its fields are split by "<": employment, year, then sickness,
// accident, doctor, vacation, partial pay and carry-over in hundredths. So 2500 is 25,00 days of
// vacation from 2005, and 3000 raises it to 30,00 from 2008.
const QString k2005u2008 = QStringLiteral("1<2005<1000<500<800<2500<300<0>1<2008<0<0<0<3000<0<0>");

} // namespace

// A cell is blanked only when the row directly before has the same value, so the last A comes back
// after B.
TEST(Zeitenuebersichten, WiederholungenNurDieZweiteVonAABA)
{
    Raster r{z({"A"}), z({"A"}), z({"B"}), z({"A"})};
    WiederholungenEntfernen(r, 0);
    EXPECT_EQ(r, (Raster{z({"A"}), z({""}), z({"B"}), z({"A"})}));
}

TEST(Zeitenuebersichten, UrlaubAktuellesJahrZeigtJuniZeilenDesAltenJahres)
{
    // Entry 15.06.2005 by work year, window 05/2010: the current entitlement year is 2009
    // (15.06.2009 to 14.06.2010). Entitlements 2005..2009 = 25 + 25 + 25 + 30 + 30 = 135.
    const auto t = Ansprueche::AnspruecheLaden(k2005u2008, 1, kEintritt, false, 2010);
    // The struct gets the address of t, so t must outlive each call that uses d.
    UrlaubDN d{&t, kEintritt, QDate(), false, true, 2010, 5, 2010};
    // The 2008 entry gets no row and only lowers the opening balance. The entry of 3 June is
    // listed although the window month is May, because it counts against 2009; the one of 15 June
    // counts against 2010 and stays out.
    const Zeilen urlaub{zeile(73, 2008, 7, 1, 10, 10, 2008), zeile(73, 2010, 3, 10, 10, 1, 2009),
                        zeile(73, 2010, 6, 3, 4, 2, 2009), zeile(73, 2010, 6, 15, 15, 1, 2010)};
    // Available = 135 - 10 taken against 2008 = 125; then 1 in March and 2 on 3 June.
    EXPECT_EQ(UrlaubAktuellesJahr(d, urlaub),
              (Raster{z({"15.06.2009", "14.06.2010", "125,00", "", "", "11000"}),
                      z({"10.03.2010", "10.03.2010", "125,00", "1,00", "124,00", ""}),
                      z({"03.06.2010", "04.06.2010", "124,00", "2,00", "122,00", ""})}));
}

TEST(Zeitenuebersichten, UrlaubAlleAufzeichnungenMitVortragUndJahren)
{
    // Entry 15.06.2008, carry-over 3, entitlement 30 from 2008; window 07/2010.
    const QDate eintritt(2008, 6, 15);
    // Here the last field is filled: 300 is the carry-over of 3,00 days, next to 3000 for the
    // yearly 30,00.
    const auto t = Ansprueche::AnspruecheLaden(QStringLiteral("1<2008<0<0<0<3000<0<300>"), 1, eintritt, false, 2010);
    UrlaubDN d{&t, eintritt, QDate(), false, true, 2010, 7, 2010};
    const Zeilen urlaub{zeile(73, 2009, 8, 3, 7, 5, 2009)};
    const Raster r = UrlaubAlleAufzeichnungen(d, urlaub);
    // ASSERT stops the test on a wrong size, so the index accesses below can't run past the end of
    // the grid.
    ASSERT_EQ(r.size(), 16u) << "padded to 16 data rows";
    // Vortrag 3; first year shows no rest; 2009 shows 3 + 30 + 30 = 63; the row 63 - 5 = 58;
    // 2010 (July is after the anniversary month) adds 30: 88.
    EXPECT_EQ(r[0], z({"Vortrag", "", "3,00", "", "", "11000"}));
    EXPECT_EQ(r[1], z({"15.06.2008", "14.06.2009", "30,00", "", "", "11000"}));
    EXPECT_EQ(r[2], z({"15.06.2009", "14.06.2010", "30,00", "", "63,00", "11000"}));
    EXPECT_EQ(r[3], z({"03.08.2009", "07.08.2009", "63,00", "5,00", "58,00", ""}));
    EXPECT_EQ(r[4], z({"15.06.2010", "14.06.2011", "30,00", "", "88,00", "11000"}));
    // The five rows with content are followed by eleven blank ones, which makes up the 16.
    EXPECT_EQ(r[5], z({"", "", "", "", "", ""}));
}

TEST(Zeitenuebersichten, UrlaubAlleDNFehltUndNachNamen)
{
    std::vector<DNEintrag> e(2);
    e[0] = {12, QStringLiteral("Zeller Max"), 1, k2005u2008, kEintritt, QDate(), false, false};
    e[1] = {13, QStringLiteral("Adler Eva"), 1, QString(), kEintritt, QDate(), false, false};
    std::map<int, Zeilen> urlaub;
    // The later year is given first on purpose of the case: the 4 days of 2008 must still reduce
    // the opening balance, and only the 10 of 2009 appear as used.
    urlaub[12] = {zeile(73, 2009, 7, 1, 10, 10, 2009), zeile(73, 2008, 7, 1, 10, 4, 2008)};
    urlaub[13] = {zeile(73, 2010, 3, 1, 2, 2, 2009, 13)};
    const Raster r = UrlaubAlleDN(e, urlaub, {2010, 5, 2010, true});
    // Two employees give eleven rows, so this list is filled up as well.
    ASSERT_EQ(r.size(), 11u);
    // Adler has no record: "fehlt", his 2 days count against his own year 2009 from the entry.
    EXPECT_EQ(r[0], z({"13", "Adler Eva", "", "fehlt", "2,00", "-2,00", ""}));
    // Zeller: 135 - 4 used before 2009 = 131; 10 used in 2009.
    EXPECT_EQ(r[1], z({"12", "Zeller Max", "131,00", "15.06.", "10,00", "121,00", ""}));
}

TEST(Zeitenuebersichten, Arbeitszeiten63Und65InIhrenSpalten)
{
    Arbeitszeiten a;
    // With a single employee the rows begin with the dates; without this flag, number and name
    // come first and the amounts move two cells to the right, as the next test shows.
    a.einzelnerDN = true;
    a.monat = 3;
    a.jahr = 2010;
    const Raster r = ArbeitszeitenFuellen(a, {zeile(63, 2010, 3, 1, 1, 2), zeile(65, 2010, 3, 2, 2, 3)});
    ASSERT_EQ(r.size(), 3u);
    // 65 tax-free in column 4 (index 2 + 3), 63 taxable in column 6.
    EXPECT_EQ(r[0], z({"01.03.", "01.03.", "", "", "", "", "", "2,00", "", "", "", ""}));
    EXPECT_EQ(r[1], z({"02.03.", "02.03.", "", "", "", "3,00", "", "", "", "", "", ""}));
    EXPECT_EQ(r[2], z({"Summen", "", "", "", "", "3,00", "", "2,00", "", "", "", "11000"}));
}

TEST(Zeitenuebersichten, NurSummenFebruar2008BisZum29)
{
    Arbeitszeiten a;
    a.einzelnerDN = false;
    // Collapses an employee's entries into one row that spans the whole month, so 8 and 7.5 hours
    // become 15,50 from 01.02 to 29.02.
    a.summen = true;
    a.monat = 2;
    a.jahr = 2008;
    a.nachNamen = true;
    // The entries carry only the employee number; this callback supplies the name for both the
    // display and the sorting.
    a.name = [](int n) { return n == 12 ? QStringLiteral("Zeller Max") : QStringLiteral("Adler Eva"); };
    const Raster r = ArbeitszeitenFuellen(
        a, {zeile(60, 2008, 2, 1, 1, 8, 0, 12), zeile(60, 2008, 2, 2, 2, 7.5, 0, 12), zeile(76, 2008, 2, 1, 1, 1, 0, 13)});
    ASSERT_EQ(r.size(), 3u);
    // Sorted by name, the sums row stays last.
    EXPECT_EQ(r[0], z({"13", "Adler Eva", "01.02", "29.02", "", "", "", "", "", "", "", "", "1,00", ""}));
    EXPECT_EQ(r[1], z({"12", "Zeller Max", "01.02", "29.02", "15,50", "", "", "", "", "", "", "", "", ""}));
    // "Summen" would sort before "Zeller Max", so the sums row must not take part in the sorting
    // by name.
    EXPECT_EQ(r[2], z({"", "Summen", "", "", "15,50", "", "", "", "", "", "", "", "1,00", "11000"}));
    a.jahr = 2009;
    // Row 0, cell 3 is the end date, which must follow the length of February in a year that is
    // not a leap year.
    EXPECT_EQ(ArbeitszeitenFuellen(a, {zeile(60, 2009, 2, 1, 1, 8)})[0][3], QStringLiteral("28.02"));
    EXPECT_TRUE(ArbeitszeitenFuellen(a, {}).empty()) << "no rows: no sums row";
}

TEST(Zeitenuebersichten, JournalNummerUndNameNurAufDerErstenZeile)
{
    // Value-initialised, so that pay types not named below start out empty; the index is the pay
    // type number.
    Zeitenerfassung::Lohnartnamen namen{};
    namen[60] = QStringLiteral("Normalstunden");
    namen[73] = QStringLiteral("Urlaub");
    auto name = [](int n) { return n == 12 ? QStringLiteral("Zeller Max") : QStringLiteral("Adler Eva"); };
    const Zeilen zeilen{zeile(60, 2010, 3, 1, 1, 8, 0, 12), zeile(73, 2010, 3, 1, 1, 1, 0, 12), zeile(60, 2010, 3, 2, 2, 8, 0, 12),
                        zeile(60, 2010, 3, 1, 1, 4, 0, 13)};
    const Raster r = JournalAlleFuellen(zeilen, namen, false, name);
    EXPECT_EQ(r[0], z({"12", "Zeller Max", "01.03", "01.03", "60 Normalstunden", "8,00", ""}));
    // Only number and name are blanked; the date stays although it equals the one above.
    EXPECT_EQ(r[1], z({"", "", "01.03", "01.03", "73 Urlaub", "1,00", ""}));
    EXPECT_EQ(r[2], z({"", "", "02.03", "02.03", "60 Normalstunden", "8,00", ""}));
    EXPECT_EQ(r[3], z({"13", "Adler Eva", "01.03", "01.03", "60 Normalstunden", "4,00", ""}));
    // By name: Adler first, the blanking applied to the sorted order.
    const Raster s = JournalAlleFuellen(zeilen, namen, true, name);
    EXPECT_EQ(s[0][1], QStringLiteral("Adler Eva"));
    EXPECT_EQ(s[1][1], QStringLiteral("Zeller Max"));
    // This is Zeller's second row. Blanking before sorting would leave rows without a name to sort
    // by and tear them away from their employee.
    EXPECT_EQ(s[2][1], QString());
}

TEST(Zeitenuebersichten, ZeitausgleichEinesDNMitVortragUndRundung)
{
    const Zeilen zeilen{zeile(69, 2009, 5, 1, 1, 4.5, 0, 12, 1), zeile(69, 2009, 6, 1, 1, -1, 0, 12, 2),
                        zeile(69, 2010, 1, 5, 5, 0.333, 0, 12, 3), zeile(69, 2010, 1, 6, 6, 0.333, 0, 12, 4),
                        zeile(69, 2010, 2, 1, 1, 0.333, 0, 12, 5), zeile(69, 2010, 2, 9, 9, 0, 0, 12, 6),
                        zeile(69, 2010, 2, 10, 10, -1.5, 0, 12, 7), zeile(69, 2010, 4, 1, 1, 8, 0, 12, 8)};
    // Entries from before 2010 are condensed into the carry-over row, those up to March are listed
    // one by one, and later ones are dropped.
    const Raster r = ZeitausgleichDNAnzeigen(zeilen, 2010, 3);
    // Carry-over 4.5 - 1 = 3.5; then 3.83, 4.16, 4.49; 0 leaves it; -1.5 gives 2.99; April not shown.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0], z({"Vortrag", "", "3,50", "", "", "3,50", "11000"}));
    EXPECT_EQ(r[1], z({"05.01.", "05.01.", "", "0,33", "", "3,83", ""}));
    // Shows that rounding happens along the way: the exact sum 3.5 + 3 × 0.333 = 4.499 would print
    // as 4,50, while two decimals at each step give 4,49.
    EXPECT_EQ(r[3], z({"01.02.", "01.02.", "", "0,33", "", "4,49", ""}));
    // A zero amount still gets its row, with both amount cells blank and the balance unchanged.
    EXPECT_EQ(r[4], z({"09.02.", "09.02.", "", "", "", "4,49", ""}));
    // Time taken is shown without its sign in a column of its own.
    EXPECT_EQ(r[5], z({"10.02.", "10.02.", "", "", "1,50", "2,99", ""}));
    // The carry-over alone.
    EXPECT_EQ(ZeitausgleichDNAnzeigen({zeile(69, 2009, 5, 1, 1, 2)}, 2010, 3),
              (Raster{z({"Vortrag", "", "2,00", "", "", "2,00", "11000"})}));
    // The earlier entries cancel out to 0, so not even a carry-over row appears.
    EXPECT_TRUE(ZeitausgleichDNAnzeigen({zeile(69, 2009, 5, 1, 1, 2), zeile(69, 2009, 6, 1, 1, -2)}, 2010, 3).empty());
}

TEST(Zeitenuebersichten, ZeitausgleichAlleNurAktuelleBeschaeftigungUndSummen)
{
    std::vector<DNEintrag> e(3);
    e[0] = {12, QStringLiteral("Zeller Max"), 1, {}, {}, {}, false, false};
    e[1] = {13, QStringLiteral("Adler Eva"), 2, {}, {}, {}, false, false};
    // Has no entries, and therefore gets no row in the result.
    e[2] = {14, QStringLiteral("Ohne Zeiten"), 1, {}, {}, {}, false, false};
    Zeile andere = zeile(69, 2010, 1, 1, 1, 5, 0, 13);  // employment 1 of employee 13: not counted
    Zeile eigene = zeile(69, 2009, 1, 1, 1, 2, 0, 13);
    // Matches the employment in Adler's record, so these 2 hours count; being from 2009, they show
    // up as carry-over.
    eigene.beschaeftigungNummer = 2;
    const Raster r = ZeitausgleichAlleAnzeigen(e, {zeile(69, 2010, 2, 1, 1, 3, 0, 12), zeile(69, 2010, 3, 1, 1, -1.25, 0, 12), andere, eigene},
                                               2010, 3, true);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], z({"13", "Adler Eva", "2,00", "", "", "2,00", ""}));
    EXPECT_EQ(r[1], z({"12", "Zeller Max", "", "3,00", "1,25", "1,75", ""}));
    // The sums run down each column: the balance is 2,00 + 1,75 = 3,75, which also equals 2 + 3 -
    // 1.25 across.
    EXPECT_EQ(r[2], z({"SUMMEN:", "", "2,00", "3,00", "1,25", "3,75", "11000"}));
    // Without entries the sums row remains, with blank amounts, unlike the working times, which
    // then return nothing.
    EXPECT_EQ(ZeitausgleichAlleAnzeigen(e, {}, 2010, 3, false), (Raster{z({"SUMMEN:", "", "", "", "", "", "11000"})}));
}

TEST(Zeitenuebersichten, KrankheitEinesDNGegenAnsprueche)
{
    // Sickness 10, accident 5, doctor 8, partial pay 3 from 2005; entry 15.06.2005 by work year,
    // window 04/2010: E = 2009, 15.06.2009 to 14.06.2010.
    const auto t = Ansprueche::AnspruecheLaden(k2005u2008, 1, kEintritt, false, 2010);
    KrankheitDN d{&t, kEintritt, QDate(), false, 2010, 4};
    // 2008 has no sickness value of its own: 2008 and 2009 take the 10 of 2005.
    const auto k = KrankheitDNAnzeigen(d, {zeile(70, 2010, 2, 1, 3, 3, 2009), zeile(72, 2010, 3, 5, 5, 0.5, 2009),
                                           zeile(75, 2010, 3, 8, 8, 1, 2009), zeile(70, 2010, 1, 1, 1, 1, 2010)});
    ASSERT_EQ(k.krankheit.size(), 11u);
    EXPECT_EQ(k.krankheit[0],
              z({"15.06.2009", "14.06.2010", "", "10,00", "", "", "", "5,00", "", "", "", "8,00", "", "", "11000"}));
    // Cells 3 to 5 hold entitlement, used and rest: 10 - 3 = 7. The groups for accident and doctor
    // are built the same way from cells 7 and 11, and stay blank in a row of another kind.
    EXPECT_EQ(k.krankheit[1], z({"01.02.2010", "03.02.2010", "", "10,00", "3,00", "7,00", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(k.krankheit[2], z({"05.03.2010", "05.03.2010", "", "", "", "", "", "", "", "", "", "8,00", "0,50", "7,50", ""}));
    EXPECT_EQ(k.krankheit[3], z({"", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
    // Compared as a whole, so this grid must have exactly two rows; unlike the sickness grid it is
    // not padded.
    EXPECT_EQ(k.teilentgelt, (Raster{z({"15.06.2009", "14.06.2010", "3,00", "", "", ""}),
                                     z({"08.03.2010", "08.03.2010", "3,00", "1,00", "2,00", ""})}));
}

TEST(Zeitenuebersichten, KrankheitAm29FebruarUndOhneAnspruch)
{
    // Entry 29.02.2008 by work year, window 03/2010: E = 2010, which begins on 01.03.2010.
    const QDate eintritt(2008, 2, 29);
    const auto t = Ansprueche::AnspruecheLaden(QString(), 1, eintritt, false, 2010);
    KrankheitDN d{&t, eintritt, QDate(), false, 2010, 3};
    const auto k = KrankheitDNAnzeigen(d, {zeile(70, 2010, 3, 2, 2, 2, 2010), zeile(70, 2010, 3, 5, 5, 1, 2010)});
    // 2010 has no 29 February, so the work year starts a day later and ends on the last day of
    // February 2011.
    EXPECT_EQ(k.krankheit[0][0], QStringLiteral("01.03.2010"));
    EXPECT_EQ(k.krankheit[0][1], QStringLiteral("28.02.2011"));
    // No entitlement: "Anspr." empty and the rest goes negative.
    EXPECT_EQ(k.krankheit[0][3], QString());
    // Row 0 is the year, so this is the second entry: 0 - 2 - 1 = -3.
    EXPECT_EQ(k.krankheit[2][5], QStringLiteral("-3,00"));
}

TEST(Zeitenuebersichten, KrankheitAlleMitFehltUndAbSpalte)
{
    std::vector<DNEintrag> e(2);
    // Calendar year, entry 1 April 2010: start column 01.04.
    e[0] = {12, QStringLiteral("Zeller Max"), 1, k2005u2008, QDate(2010, 4, 1), QDate(), false, true};
    // Only a record of an earlier employment: "fehlt" and empty amounts although he was sick.
    e[1] = {13, QStringLiteral("Adler Eva"), 2, k2005u2008, kEintritt, QDate(), false, false};
    std::map<int, Zeilen> zeilen;
    zeilen[12] = {zeile(70, 2010, 4, 3, 4, 2, 2010), zeile(71, 2010, 6, 1, 1, 1, 2010)};
    zeilen[13] = {zeile(70, 2010, 4, 3, 4, 2, 2009, 13)};
    // With false as the last value the rows come in order of employee number, 12 before 13,
    // although Adler would be first by name.
    const Raster r = KrankheitAlleAnzeigen(e, zeilen, {2010, 5, 2010, false});
    ASSERT_EQ(r.size(), 11u);
    // Sickness 10 (2005 filled to 2010), 2 used; accident 5, the June row lies after May.
    EXPECT_EQ(r[0], z({"12", "Zeller Max", "10,00", "01.04.", "2,00", "8,00", "5,00", "", "5,00", "8,00", "", "8,00", ""}));
    EXPECT_EQ(r[1], z({"13", "Adler Eva", "", "fehlt", "", "", "", "", "", "", "", "", ""}));
}

TEST(Zeitenuebersichten, SonstigeLohnartenSpaltenNachAnzahl)
{
    // The names are longer than the headings allow, so the expected headings show where the text
    // is cut.
    auto name = [](int n) { return QStringLiteral("Lohnart Nummer %1").arg(n); };
    const auto drei = SonstigeLohnartenAnzeigen({zeile(30, 2010, 3, 1, 1, 2), zeile(5, 2010, 3, 2, 2, 1.5), zeile(12, 2010, 3, 3, 3, 4),
                                                 zeile(5, 2010, 3, 4, 4, 1)},
                                                name);
    // Ascending by number whatever the order of entries; 10 characters and 1200 twips.
    EXPECT_EQ(drei.ueberschriften, QStringList({"05 Lohnart Nu", "12 Lohnart Nu", "30 Lohnart Nu"}));
    EXPECT_EQ(drei.spaltenbreite, 1200);
    EXPECT_EQ(drei.zeilen[0], z({"01.03", "01.03", "", "", "2,00", ""}));
    EXPECT_EQ(drei.zeilen[1], z({"02.03", "02.03", "1,50", "", "", ""}));
    // Pay type 5 occurs twice but has one column, which adds up to 1.5 + 1 = 2,50.
    EXPECT_EQ(drei.zeilen.back(), z({"Sum.", "", "2,50", "4,00", "2,00", "10000"}));
    // Nine different pay types need nine columns, so the columns get narrower and the names are
    // cut to 8 characters instead of 10.
    Zeilen neun;
    for (int i = 1; i <= 9; ++i)
        neun.push_back(zeile(i, 2010, 3, i, i, 1));
    const auto s = SonstigeLohnartenAnzeigen(neun, name);
    EXPECT_EQ(s.spaltenbreite, 1000);
    EXPECT_EQ(s.ueberschriften[0], QStringLiteral("01 Lohnart "));
    // Without any entry: only the sum row.
    EXPECT_EQ(SonstigeLohnartenAnzeigen({}, name).zeilen, (Raster{z({"Sum.", "", "10000"})}));
}
