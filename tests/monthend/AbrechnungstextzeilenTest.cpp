// The pay statement as the 14 lines of the payment details: the two columns, the overflow marks
// of both, the net with advance and refund, the amounts and texts that do not fit, and the choice
// of the stored statement in the folder.
#include "Ueberweisungsdaten.h"
#include "Testnamen.h"

#include "data/Datenbank.h"
#include "monthend/Abrechnungstextzeilen.h"
#include "payroll/Abrechnungstext.h"

#include <gtest/gtest.h>

using namespace Abrechnungstextzeilen;

namespace {

// Follows a pay statement from its print values to the 14 text lines that go with a payment.
// inhalt() fills an Abrechnungsdruck and lets InhaltSchreiben turn it into the stored text, from
// which Zeilen() builds the lines: earnings and gross on the left, deductions and net on the
// right. The first tests check the layout on such texts directly. The folder tests store them in
// the table Abrechnungen and check which one Lesen picks, and that MonatLesen, reading a whole
// month, agrees with InhaltLesen for a single employee.
QString U(const char* s) { return QString::fromUtf8(s); }

// The amount is ready German text such as "10,00", as in the printed statement.
struct Posten {
    QString text;
    QString betrag;
};

// The numbers are the slots of mDruckWerte that inhalt() copies the members to. All default to 0,
// so a case names just the ones it needs.
struct Netto {
    double k4 = 0, k5 = 0, k6 = 0, k7 = 0, k8 = 0, k9 = 0, k10 = 0;
};

// Entry i gets the amount i * 10, so a line shown in the wrong place is recognised by its number
// and its amount. With n = 0 the list is empty.
std::vector<Posten> posten(const char* wort, int n)
{
    std::vector<Posten> r;
    for (int i = 1; i <= n; ++i)
        r.push_back({QStringLiteral("%1 %2").arg(QString::fromUtf8(wort)).arg(i), QStringLiteral("%1,00").arg(i * 10)});
    return r;
}

QString inhalt(const std::vector<Posten>& bezuege, const std::vector<Posten>& abzuege, double brutto, const Netto& n)
{
    Abrechnungsdruck d;
    // Slot 1 takes the number of all entries and slot 2 that of the earnings. The entries follow
    // in one string, so these counts mark where the deductions begin.
    d.mDruckWerte[1] = double(bezuege.size() + abzuege.size());
    d.mDruckWerte[2] = double(bezuege.size());
    d.mDruckWerte[3] = brutto;
    d.mDruckWerte[4] = n.k4;
    d.mDruckWerte[5] = n.k5;
    d.mDruckWerte[6] = n.k6;
    d.mDruckWerte[7] = n.k7;
    d.mDruckWerte[8] = n.k8;
    d.mDruckWerte[9] = n.k9;
    d.mDruckWerte[10] = n.k10;
    // Earnings must come before deductions to match the counts. An entry has seven fields closed
    // by tabs, with the text in the first and the amount in the sixth.
    for (const auto* liste : {&bezuege, &abzuege})
        for (const Posten& p : *liste)
            d.mDruckZeilen += p.text + QStringLiteral("\t\t\t\t\t") + p.betrag + QStringLiteral("\t\t");
    return Abrechnungstext::InhaltSchreiben(d);
}

const QString kLeer28 = QString(28, u' ');

TEST(Abrechnungstextzeilen, DreiBezuegeVierAbzuege)
{
    const auto z = Zeilen(inhalt(posten("Bezug", 3), posten("Abzug", 4), 2345.67, {.k9 = 1800.5}));
    // entries: 18 characters of text, a blank, the amount in 9
    EXPECT_EQ(z[1], QStringLiteral("Bezug 1                10,00 Abzug 1                10,00"));
    EXPECT_EQ(z[3], QStringLiteral("Bezug 3                30,00 Abzug 3                30,00"));
    EXPECT_EQ(z[4], QStringLiteral("Brutto              2.345,67 Abzug 4                40,00"));
    EXPECT_EQ(z[5], kLeer28 + QStringLiteral(" Netto               1.800,50"));
    // Unused lines keep the left column and the separating blank, 29 blanks in all; the right
    // column is not padded.
    for (int i = 6; i <= 14; ++i)
        EXPECT_EQ(z[size_t(i)], kLeer28 + u' ') << i;
    // Index 0 is unused, so that line n is found at z[n].
    EXPECT_TRUE(z[0].isEmpty());
}

struct Fall {
    const char* name;
    int bezuege = 0, abzuege = 0;
    Netto netto;
    // expected: line number and its left (-1 ignored) / right part
    std::vector<std::pair<int, QString>> links, rechts;
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class Textspalten : public ::testing::TestWithParam<Fall> {};

// The left part is characters 0 to 27 and the right part begins at 29; character 28 is the blank
// between them. A full line is 28 + 1 + 28 = 57 characters, the upper bound checked at the end.
TEST_P(Textspalten, Zeilen)
{
    const Fall& f = GetParam();
    const auto z = Zeilen(inhalt(posten("Bezug", f.bezuege), posten("Abzug", f.abzuege), 1000, f.netto));
    for (const auto& [nr, text] : f.links)
        EXPECT_EQ(z[size_t(nr)].left(28), text) << "line " << nr;
    for (const auto& [nr, text] : f.rechts)
        EXPECT_EQ(z[size_t(nr)].mid(29), text) << "line " << nr;
    for (int i = 1; i <= 14; ++i)
        EXPECT_LE(z[size_t(i)].size(), 57) << i;
}

// The final blank belongs to the text: it fills the mark to the 28 characters of a column.
const QString kMarkeLinks = U("keine vollst. Anzeige mögl. ");
const QString kMarkeRechts = U("keine vollst. Anzeige mögl. ");

// Net and advance take their lines from the deductions: with the net alone 13 fit, with an advance
// 12. One more costs two entries, as the mark needs a line as well. With k4 at 1 the net is taken
// from k5 instead of k9. The advance is 30 + 20 = 50,00 in one case and 5,00 in another.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Textspalten,
    ::testing::Values(
        // 15 earnings: eleven shown, the mark in line 12, the gross in 13; the deductions begin with line 16
        Fall{"FuenfzehnBezuege", 15, 2, {.k9 = 900},
             {{11, QStringLiteral("Bezug 11              110,00")}, {12, kMarkeLinks}, {13, QStringLiteral("Brutto              1.000,00")}},
             {{1, QStringLiteral("Abzug 1                10,00")}, {3, QStringLiteral("Netto                 900,00")}}},
        // 14 deductions: the net keeps its line, the 13th line carries the mark
        Fall{"VierzehnAbzuege", 1, 14, {.k9 = 900},
             {},
             {{12, QStringLiteral("Abzug 12              120,00")}, {13, kMarkeRechts}, {14, QStringLiteral("Netto                 900,00")}}},
        Fall{"DreizehnAbzuegePassen", 1, 13, {.k9 = 900},
             {},
             {{13, QStringLiteral("Abzug 13              130,00")}, {14, QStringLiteral("Netto                 900,00")}}},
        // 12 deductions with an advance fit exactly
        Fall{"ZwoelfAbzuegeMitAkonto", 1, 12, {.k4 = 1, .k5 = 950, .k6 = 30, .k7 = 20},
             {},
             {{12, QStringLiteral("Abzug 12              120,00")}, {13, QStringLiteral("Netto                 950,00")},
              {14, QStringLiteral("Akonto                 50,00")}}},
        Fall{"DreizehnAbzuegeMitAkonto", 1, 13, {.k4 = 1, .k5 = 950, .k8 = 5},
             {},
             {{11, QStringLiteral("Abzug 11              110,00")}, {12, kMarkeRechts}, {13, QStringLiteral("Netto                 950,00")},
              {14, QStringLiteral("Akonto                  5,00")}}},
        // a refund without an advance leaves the line between empty
        Fall{"RueckerstattungOhneAkonto", 2, 2, {.k4 = 1, .k5 = 950, .k10 = 12.5},
             {},
             {{3, QStringLiteral("Netto                 950,00")}, {4, QString()}, {5, U("ALV-Rück.              12,50")}}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Abrechnungstextzeilen, BetragUndTextDieNichtPassen)
{
    // "100.000,00" has ten characters, one more than the amount field. Without the point it has
    // nine and fits.
    const auto z = Zeilen(inhalt({{QStringLiteral("Sonderzahlung' für Überstunden"), QStringLiteral("100.000,00")}}, {}, 100000,
                                 {.k9 = 123456.78}));
    // the apostrophe goes before the text is cut to 18; the amount loses its grouping, not a digit
    EXPECT_EQ(z[1].left(28), U("Sonderzahlung für  100000,00"));
    EXPECT_EQ(z[2].left(28), U("Brutto             100000,00"));
    EXPECT_EQ(z[1].mid(29), U("Netto              123456,78"));
    // At exactly nine characters the amount still fits, so the point stays.
    EXPECT_EQ(Eintrag(QStringLiteral("A"), QStringLiteral("99.999,99")), QStringLiteral("A                  99.999,99"));
}

// A null text gives lines that are really empty, without even the blanks that pad the unused lines
// of a stored statement.
TEST(Abrechnungstextzeilen, OhneGespeicherteAbrechnungLeer)
{
    const auto z = Zeilen(QString());
    for (const QString& l : z)
        EXPECT_TRUE(l.isEmpty());
}

class AbrechnungstextzeilenOrdner : public orvtest::UeberweisungsTest {
protected:
    // Year 2010 and firm 1 are fixed here; sz is "1" for a special payment and "0" for a regular
    // statement.
    void speichern(int dn, int monat, const QString& sz, const QString& inhalt)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Abrechnungen\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"SZ\", \"Inhalt\") "
                                     "VALUES (?, 2010, ?, 1, ?, ?)"),
                      {dn, monat, sz, inhalt});
    }
};

TEST_F(AbrechnungstextzeilenOrdner, DieGewaehlteAbrechnung)
{
    // The special payment is stored first, so the choice of the regular one without options cannot
    // come from the order of storage.
    speichern(12, 3, QStringLiteral("1"), inhalt(posten("SZ", 1), {}, 500, {.k9 = 400}));
    speichern(12, 3, QStringLiteral("0"), inhalt(posten("Lfd", 1), {}, 2000, {.k9 = 1500}));
    speichern(20, 3, QStringLiteral("0"), inhalt(posten("Lfd", 1), {}, 2000, {.k9 = 1500}));
    Datenbank db(gVerbindungOrdnerDB);
    Zahlungsempfaenger::Optionen alle, nurSZ, nurLfd;
    nurSZ.nurSZ = true;
    nurLfd.nurLaufend = true;
    EXPECT_TRUE(Lesen(db, 12, 2010, 3, alle)[1].startsWith(QStringLiteral("Lfd 1"))) << "the regular statement first";
    EXPECT_TRUE(Lesen(db, 12, 2010, 3, nurSZ)[1].startsWith(QStringLiteral("SZ 1")));
    EXPECT_TRUE(Lesen(db, 12, 2010, 3, nurLfd)[1].startsWith(QStringLiteral("Lfd 1")));
    EXPECT_TRUE(Lesen(db, 20, 2010, 3, nurSZ)[1].isEmpty()) << "only a regular statement stored";
    EXPECT_TRUE(Lesen(db, 12, 2010, 4, alle)[1].isEmpty()) << "another month";
    EXPECT_TRUE(Lesen(db, 99, 2010, 3, alle)[5].isEmpty());
}

TEST_F(AbrechnungstextzeilenOrdner, DerMonatAufEinmalWieJeDienstnehmer)
{
    // The payment file reads the month's statements at once: each employee gets the statement that
    // the look-up of that employee alone chooses, for every choice of the list's options, also of
    // two employments of one month (the one stored first) and beside another month and year.
    speichern(12, 3, QStringLiteral("1"), inhalt(posten("SZ", 1), {}, 500, {.k9 = 400}));
    speichern(12, 3, QStringLiteral("0"), inhalt(posten("Lfd", 1), {}, 2000, {.k9 = 1500}));
    // Two regular statements for one employee and month, told apart by their texts; the first
    // stored must win both ways of reading.
    speichern(20, 3, QStringLiteral("0"), inhalt(posten("Erste", 1), {}, 2000, {.k9 = 1500}));
    speichern(20, 3, QStringLiteral("0"), inhalt(posten("Zweite", 1), {}, 900, {.k9 = 700}));
    speichern(30, 3, QStringLiteral("1"), inhalt(posten("NurSZ", 1), {}, 300, {.k9 = 200}));
    speichern(40, 4, QStringLiteral("0"), inhalt(posten("April", 1), {}, 300, {.k9 = 200}));
    Datenbank db(gVerbindungOrdnerDB);
    // Written directly because speichern() fixes the year 2010. Employee 40 thus has a statement
    // for April 2010 and one for March 2009, but none for the month asked for.
    db.ausfuehren(QStringLiteral("INSERT INTO \"Abrechnungen\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"SZ\", \"Inhalt\") "
                                 "VALUES (40, 2009, 3, 1, '0', ?)"),
                  {inhalt(posten("Vorjahr", 1), {}, 300, {.k9 = 200})});
    struct Wahl {
        const char* name;
        bool nurSZ, nurLaufend;
    };
    for (const Wahl& w : {Wahl{"alle", false, false}, Wahl{"nur SZ", true, false}, Wahl{"nur laufende", false, true}}) {
        SCOPED_TRACE(w.name);
        const QHash<int, QString> monat = MonatLesen(db, 2010, 3, w.nurSZ, w.nurLaufend);
        // value() returns an empty string for an employee without an entry, which is also what the
        // single look-up must give, for example for 30 when regular statements alone are wanted.
        for (int dn : {12, 20, 30, 40, 99})
            EXPECT_EQ(monat.value(dn), InhaltLesen(db, dn, 2010, 3, w.nurSZ, w.nurLaufend)) << dn;
        // Asked separately, since value() cannot tell a missing entry from an empty one.
        EXPECT_FALSE(monat.contains(40));
    }
    // The comparison above would also pass if both readings chose the same wrong statement, so the
    // expected choice is checked by its text here.
    EXPECT_TRUE(Zeilen(MonatLesen(db, 2010, 3, false, false).value(20))[1].startsWith(QStringLiteral("Erste 1")));
    EXPECT_TRUE(Zeilen(MonatLesen(db, 2010, 3, false, false).value(12))[1].startsWith(QStringLiteral("Lfd 1")));
}

} // namespace
