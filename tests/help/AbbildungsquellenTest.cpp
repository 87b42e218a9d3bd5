// Where each figure of the help texts comes from: the table's rows, then the window whose own
// topic references the figure, then a window of the same chapter and section, then of the same
// chapter; the figures that no window shows are named. Planned on the store's real texts.
#include "OrvTest.h"
#include "help/Abbildungsquellen.h"
#include "help/basHilfeLohn.h"

namespace {

using Abbildungsquellen::Ansicht;
using Abbildungsquellen::Quelle;

Ansicht ansicht(const char* fenster, int seite, int16_t modus, uint8_t k, uint8_t a, uint8_t t)
{
    return {Quelle{QString::fromUtf8(fenster), seite, modus}, {k, a, t}};
}

TEST(Abbildungsquellen, TabelleNimmtZeilenMitFensterSeiteUndModus)
{
    const auto t = Abbildungsquellen::TabelleLesen(QStringLiteral("# Kommentar\n"
                                                                  "\n"
                                                                  "1016\tfrmVerzeichnis\t-1\n"
                                                                  "8521\tfrmGemeinde\t2\t1\r\n"
                                                                  "9000\tfrmBemessungenKrK\n"
                                                                  "abc\tfrmNotizen\t-1\n"
                                                                  "9016\t\t-1\n"));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t.at(1016), (Quelle{QStringLiteral("frmVerzeichnis"), -1, 0}));
    EXPECT_EQ(t.at(8521), (Quelle{QStringLiteral("frmGemeinde"), 2, 1}));
}

TEST(Abbildungsquellen, NummernAuchMitLeerzeichenNachDemPunkt)
{
    EXPECT_EQ(Abbildungsquellen::Nummern(QStringLiteral("a <Abb.8006> b <Abb. 401>, <Abb.nnnn> <Abb.8006>")),
              (std::set<int>{401, 8006}));
}

TEST(Abbildungsquellen, TabelleVorEigenemThemaVorAbschnittVorKapitel)
{
    // "Überweisungen" (7/0/0) references 8006 to 8011, "Lohnabhängige Steuern" (7/0/1) 8016,
    // "Kommunalsteuer, UBahn-Abgabe" (7/0/2) 8021, "BGN, Lohnzettel ..." (7/1/0) 8500.
    ASSERT_TRUE(Abbildungsquellen::Nummern(basHilfeLohn::Rohtext(7, 0, 0)).count(8006));
    ASSERT_TRUE(Abbildungsquellen::Nummern(basHilfeLohn::Rohtext(7, 0, 2)).count(8021));
    ASSERT_TRUE(Abbildungsquellen::Nummern(basHilfeLohn::Rohtext(7, 1, 0)).count(8500));
    const std::map<int, Quelle> tabelle{{8007, Quelle{QStringLiteral("frmTabelle"), 2, 0}}};
    const auto p = Abbildungsquellen::Planen(tabelle, {ansicht("frmSteuern", -1, 0, 7, 0, 1), ansicht("frmUeberweisung", 3, 1, 7, 0, 0)});
    EXPECT_EQ(p.quellen.at(8007), tabelle.at(8007));
    EXPECT_EQ(p.quellen.at(8006), (Quelle{QStringLiteral("frmUeberweisung"), 3, 1}));  // its own topic, though not first
    EXPECT_EQ(p.quellen.at(8016).fenster, QStringLiteral("frmSteuern"));
    EXPECT_EQ(p.quellen.at(8021).fenster, QStringLiteral("frmSteuern"));  // the first of section 7/0
    EXPECT_EQ(p.quellen.at(8500).fenster, QStringLiteral("frmSteuern"));  // the first of chapter 7
}

TEST(Abbildungsquellen, OhneFensterNurWasKeinFensterZeigt)
{
    // Views of chapter 7 only: the figures of chapter 0 have no window but the table's 1016; 4311,
    // referenced by the workplaces (2/4/0) and by the contribution statement (7/0/3), has one.
    const std::map<int, Quelle> tabelle{{1016, Quelle{QStringLiteral("frmVerzeichnis"), -1, 0}}};
    const auto p = Abbildungsquellen::Planen(tabelle, {ansicht("frmBeitragsnachweis", -1, 0, 7, 0, 3)});
    EXPECT_TRUE(p.ohneFenster.count(1001));
    EXPECT_TRUE(p.ohneFenster.count(1027));
    EXPECT_FALSE(p.ohneFenster.count(1016));
    EXPECT_FALSE(p.ohneFenster.count(4311));
    EXPECT_EQ(p.quellen.at(4311).fenster, QStringLiteral("frmBeitragsnachweis"));
    for (const auto& [n, q] : p.quellen)
        EXPECT_FALSE(p.ohneFenster.count(n)) << n;
}

} // namespace
