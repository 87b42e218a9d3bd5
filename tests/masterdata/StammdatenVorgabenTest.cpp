// The firm's defaults for the employee window: insurers, the settings that show or lock fields, the
// new employee's days, levy and workplace, and the municipal-tax boxes of kinds 12 to 15.
#include "masterdata/StammdatenVorgaben.h"

#include <gtest/gtest.h>

using namespace StammdatenVorgaben;

namespace {

// Starts from 100 characters of '1' and overwrites the given places. Places count from 1, so {12,
// '1'} writes index 11; a place has to lie between 1 and 100.
QString einstellungen(std::initializer_list<std::pair<int, char>> stellen)
{
    QString t(100, QLatin1Char('1'));
    for (auto [stelle, zeichen] : stellen)
        t[stelle - 1] = QLatin1Char(zeichen);
    return t;
}

} // namespace

TEST(StammdatenVorgaben, ZweiKrankenkassenLeerenDieFelderEinesNeuen)
{
    Eingabe e;
    e.betrieb = 1;
    e.einstellungen = einstellungen({{1, '0'}, {12, '1'}, {32, '0'}, {41, '0'}, {42, '0'}, {43, '0'}, {15, '0'}});
    // The entry with number 0 sits in the middle, so the two expected lines show that it is
    // skipped without cutting off the entry after it.
    e.krankenkassen = {{11, QStringLiteral("1234"), QString()}, {0, QStringLiteral("x"), QString()}, {13, QStringLiteral("99"), QString()}};
    e.neuerDienstnehmer = true;
    // 43.3 is the boundary itself and still gives uBahn false; the 43.4 further down is the first
    // value tried above it and gives true.
    e.stundenMonatlich = 43.3;
    e.uBahnKonto = true;
    e.arbeitsstaette = 4;
    e.abrechnungsjahr = 2010;
    e.beschaeftigungsart = 1;
    e.modus = 2;
    const Ergebnis r = BetriebsvorgabenAnwenden(e);
    EXPECT_EQ(r.krankenkassenZeilen, (std::vector<QString>{QStringLiteral("11\t1234"), QStringLiteral("13\t99")}));
    EXPECT_EQ(r.krankenkasse, std::make_pair(QString(), QString())) << "zwei Kassen: beide Felder leer";
    EXPECT_TRUE(r.krKAendernAktiv);
    EXPECT_FALSE(r.kvLohnSichtbar);
    EXPECT_TRUE(r.familienbeihilfeSichtbar);
    EXPECT_FALSE(r.sv7Aktiv);
    EXPECT_FALSE(r.gemeindeAktiv) << "ohne zweite Gemeinde";
    EXPECT_EQ(r.uBahn, false) << "genau 43,3 Stunden";
    // The days start at place 37, so the '0' at places 41 to 43 switches off the last three of the
    // seven.
    EXPECT_EQ(r.tage, (std::array<bool, 7>{true, true, true, true, false, false, false}));
    EXPECT_EQ(r.arbeitsstaette, 4);
    EXPECT_EQ(r.steuern345, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(r.steuern345Aktiv, r.steuern345);
    EXPECT_EQ(r.stundenMonatlich, QStringLiteral("43,30"));

    e.stundenMonatlich = 43.4;
    e.zweiteGemeinde = true;
    // Keeps just the first insurer. With a single one left, both fields are filled from it and
    // changing it is locked.
    e.krankenkassen.resize(1);
    const Ergebnis eine = BetriebsvorgabenAnwenden(e);
    EXPECT_EQ(eine.uBahn, true);
    EXPECT_TRUE(eine.gemeindeAktiv);
    EXPECT_EQ(eine.krankenkasse, std::make_pair(QStringLiteral("11"), QStringLiteral("1234"))) << "die eine Kasse";
    EXPECT_FALSE(eine.krKAendernAktiv);
}

TEST(StammdatenVorgaben, BestehenderUndArten12Bis15)
{
    Eingabe e;
    e.betrieb = 2;
    e.einstellungen = einstellungen({});
    e.krankenkassen = {{11, QStringLiteral("1"), QString()}, {12, QStringLiteral("2"), QString()}};
    Ergebnis r = BetriebsvorgabenAnwenden(e);
    // An optional without a value means that the window leaves the field as it is, unlike the pair
    // of empty texts above, which clears it.
    EXPECT_FALSE(r.krankenkasse.has_value()) << "ein gespeicherter Dienstnehmer behält seine Kasse";
    EXPECT_FALSE(r.uBahn.has_value());
    EXPECT_FALSE(r.steuern345.has_value());

    e.beschaeftigungsart = 13;
    e.abrechnungsjahr = 2009;
    e.modus = 2;
    e.neuerDienstnehmer = true;
    r = BetriebsvorgabenAnwenden(e);
    // For 2009 the boxes are cleared but their lock state is left open; the same input with 2010
    // enables all three.
    EXPECT_EQ(r.steuern345, (std::array<bool, 3>{false, false, false})) << "neu, Art 13 bis 2009: nichts zu rechnen";
    EXPECT_FALSE(r.steuern345Aktiv.has_value());
    e.abrechnungsjahr = 2010;
    EXPECT_EQ(BetriebsvorgabenAnwenden(e).steuern345Aktiv, (std::array<bool, 3>{true, true, true}));
}

TEST(StammdatenVorgaben, Vorschreibebetrieb)
{
    // Both accounts share number 11, so the lookup has to compare the account number too: "1"
    // carries "N" and hides, "2" carries "J" and shows.
    const std::vector<Krankenkasse> kassen{{11, QStringLiteral("1"), QStringLiteral("N")}, {11, QStringLiteral("2"), QStringLiteral("J")}};
    EXPECT_FALSE(VorschreibebetriebAnzeigen(11, QStringLiteral("1"), kassen));
    EXPECT_TRUE(VorschreibebetriebAnzeigen(11, QStringLiteral("2"), kassen));
    EXPECT_TRUE(VorschreibebetriebAnzeigen(13, QStringLiteral("9"), kassen)) << "ohne Eintrag angezeigt";
    EXPECT_FALSE(VorschreibebetriebAnzeigen(11, QString(), kassen)) << "ohne Kontonummer";
}
