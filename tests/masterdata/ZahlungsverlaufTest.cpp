// The payment history codec: the entries of section 1 of an employee's `Diverses`, read and
// written back, with what a damaged history holds kept as it stands.
#include "OrvTest.h"
#include "Testnamen.h"

#include "masterdata/Zahlungsverlauf.h"

#include <gtest/gtest.h>

using namespace Zahlungsverlauf;

namespace {

// One history text and what Lesen must make of it: the number of entries, the four amounts of the
// first one converted from cents, and `rest`, the text that belongs to no complete entry. With
// `eintraege` 0 the amounts are not compared.
struct Lesefall {
    const char* name;
    const char* abschnitt;
    size_t eintraege;
    double sz, laufend, szBezahlt, laufendBezahlt;  // of the first entry
    const char* rest;
};
void PrintTo(const Lesefall& f, std::ostream* os) { *os << f.name; }

class VerlaufLesen : public ::testing::TestWithParam<Lesefall> {};

TEST_P(VerlaufLesen, FelderInCentUndDerRestBleibt)
{
    const Lesefall& f = GetParam();
    const Verlauf v = Lesen(QString::fromUtf8(f.abschnitt));
    // This has to be an ASSERT: eintraege[0] is read below, and a wrong count must end the test
    // before that.
    ASSERT_EQ(v.eintraege.size(), f.eintraege);
    EXPECT_EQ(v.rest, QString::fromUtf8(f.rest));
    if (f.eintraege > 0) {
        EXPECT_DOUBLE_EQ(v.eintraege[0].sz, f.sz);
        EXPECT_DOUBLE_EQ(v.eintraege[0].laufend, f.laufend);
        EXPECT_DOUBLE_EQ(v.eintraege[0].szBezahlt, f.szBezahlt);
        EXPECT_DOUBLE_EQ(v.eintraege[0].laufendBezahlt, f.laufendBezahlt);
    }
    // Nothing changed: the same text comes back, byte for byte.
    EXPECT_EQ(Schreiben(v), QString::fromUtf8(f.abschnitt));
}

// An entry is a run of fields parted by `+` and closed by `*`: year, month, special pay, running
// pay, then the paid part of each. In `Negativ` -1250 gives -12.5 and empty fields give 0. In
// `OhneSternAmEnde` the second entry lacks its star, so all of it goes to `rest`.
INSTANTIATE_TEST_SUITE_P(
    Faelle, VerlaufLesen,
    ::testing::Values(
        // 500 cents = 5,00 special payment, 925 = 9,25 running pay, nothing paid yet
        Lesefall{"NichtsBezahlt", "2010+3+500+925++++*", 1, 5.0, 9.25, 0, 0, ""},
        Lesefall{"BeidesBezahlt", "2010+3+500+925+500+925++*", 1, 5.0, 9.25, 5.0, 9.25, ""},
        Lesefall{"Negativ", "2010+3++-1250+++*", 1, 0, -12.5, 0, 0, ""},
        Lesefall{"Leer", "", 0, 0, 0, 0, 0, ""},
        Lesefall{"OhneSternAmEnde", "2010+2++100++++*2010+3++950++++", 1, 0, 1.0, 0, 0, "2010+3++950++++"},
        Lesefall{"NichtNormiertBleibtStehen", "2010+03+0500+925+++*", 1, 5.0, 9.25, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Zahlungsverlauf, GeaenderterEintragWirdNormiertGeschriebenDieAnderenBleiben)
{
    Verlauf v = Lesen(QStringLiteral("2009+3+100+++++*2010+03+0500+925+++*2010+4++1++++*"));
    Eintrag* e = v.finden(2010, 3);
    ASSERT_NE(e, nullptr);
    e->szBezahlt = 5;
    e->laufendBezahlt = 9.25;
    // Only the changed entry is rebuilt from its values: 03 becomes 3, 0500 becomes 500, the
    // payments 5 and 9.25 become 500 and 925, and the seventh `+` is added.
    EXPECT_EQ(Schreiben(v), QStringLiteral("2009+3+100+++++*2010+3+500+925+500+925++*2010+4++1++++*"));
    EXPECT_EQ(v.finden(2010, 5), nullptr);
}

TEST(Zahlungsverlauf, NeuerEintragKommtVorDenRestOhneStern)
{
    Verlauf v = Lesen(QStringLiteral("2010+2++100++++*kaputt"));
    Eintrag n;
    n.jahr = 2010;
    n.monat = 3;
    n.laufendBezahlt = 300;
    v.eintraege.push_back(n);
    // `kaputt` has no star, so an entry written behind it would run into it. 300 comes out as
    // 30000 cents, amounts of 0 as empty fields.
    EXPECT_EQ(Schreiben(v), QStringLiteral("2010+2++100++++*2010+3++++30000++*kaputt"));
}

struct Diversesfall {
    const char* name;
    const char* vorher;
    const char* nachher;
};
void PrintTo(const Diversesfall& f, std::ostream* os) { *os << f.name; }

class DiversesSchreiben : public ::testing::TestWithParam<Diversesfall> {};

// The month's entry is paid 1,00 running pay; every other section as it was.
TEST_P(DiversesSchreiben, NurDerVerlaufAendertSich)
{
    const Diversesfall& f = GetParam();
    // finden returns null when the month has no entry, as in `Leer` and `AnderesJahrUnberuehrt`;
    // the function then changes nothing.
    const QString neu = DiversesAendern(QString::fromUtf8(f.vorher), [](Verlauf& v) {
        if (Eintrag* e = v.finden(2010, 3))
            e->laufendBezahlt += 1;
    });
    EXPECT_EQ(neu, QString::fromUtf8(f.nachher));
}

// A short text is filled up to 11 `#`, even when no entry changed: `ZweiAbschnitte` has one and
// gains ten. Thirteen sections are not cut.
INSTANTIATE_TEST_SUITE_P(
    Faelle, DiversesSchreiben,
    ::testing::Values(
        Diversesfall{"Leer", "", "###########"},
        Diversesfall{"ZweiAbschnitte", "a#2010+3++200++++*", "a#2010+3++200++100++*##########"},
        Diversesfall{"ElfAbschnitte", "a#2010+3++200++++*#c#d#e#f#g#h#i#j#k#", "a#2010+3++200++100++*#c#d#e#f#g#h#i#j#k#"},
        Diversesfall{"DreizehnAbschnitteBleiben", "0#2010+3++200++++*#2#3#4#5#6#7#8#9#10#11#12#",
                     "0#2010+3++200++100++*#2#3#4#5#6#7#8#9#10#11#12#"},
        Diversesfall{"AnderesJahrUnberuehrt", "#2009+3++200++++*#", "#2009+3++200++++*##########"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Zahlungsverlauf, MonatLesenNimmtDenErstenEintragDesMonats)
{
    // Taking the second entry for March would give a `sz` of 0.01 instead of 5.0.
    const auto e = MonatLesen(QStringLiteral("x#2010+3+500+925+200+++*2010+3+1+1+++*#y"), 2010, 3);
    ASSERT_TRUE(e.has_value());
    EXPECT_DOUBLE_EQ(e->sz, 5.0);
    EXPECT_DOUBLE_EQ(e->szBezahlt, 2.0);
    EXPECT_FALSE(MonatLesen(QStringLiteral("x#2010+3+500+925++++#y"), 2010, 3).has_value()) << "ohne Stern kein Eintrag";
    EXPECT_FALSE(MonatLesen(QString(), 2010, 3).has_value());
}

} // namespace
