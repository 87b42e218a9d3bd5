// The payment-amount list from the payee amounts of a voucher: the rows as a golden listing for two
// insurers, two tax numbers and one municipality; the empty object; negative totals left out; the
// last insurer record naming the fund; tax numbers that no firm holds or that are no number; and
// the print of the list as a recorded job.
#include "OrvTest.h"
#include "Golden.h"
#include "../print/Druckliste.h"

#include "Grundlagen/basKontext.h"
#include "monthend/Zahlbetragsliste.h"
#include "print/Drucker.h"
#include "print/Listendruck.h"

#include <gtest/gtest.h>
#include <optional>

using namespace Zahlbetragsliste;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

Firmendaten firmen()
{
    Firmendaten f;
    // Insurer records "number*fund*account*...": GKK2 twice, the last names fund 13.
    f.krankenkassenliste = QStringLiteral("1*11*GKK1*0#2*12*GKK2*0#3*13*GKK2*0#");
    f.krankenkassenName[11] = U("Wiener");
    f.krankenkassenName[12] = U("NÖ");
    f.krankenkassenName[13] = U("Burgenländische");
    f.steuernummer[1] = 1234567;
    f.finanzamtName[1] = U("Wien 1/23");
    f.steuernummer[2] = 7654321;
    f.finanzamtName[2] = U("Baden");
    f.gemeindeName[1] = U("Wien");
    f.gemeindePLZOrt[1] = U("1010 Wien");
    f.gemeindeKontonummer[1] = U("K123");
    f.gemeindeKontonummerUBahn[1] = U("U123");
    return f;
}

Zahlbetraege beispiel()
{
    Zahlbetraege z;
    z.SetBetrag(1, 500.00, QStringLiteral("GKK1"));
    z.SetBetrag(1, 300.004, QStringLiteral("GKK2"));
    z.SetBetrag(6, 10.00, QStringLiteral("GKK2"));
    z.SetBetrag(1, -5.00, QStringLiteral("GKK3"));  // reductions above the contributions: not listed
    z.SetBetrag(3, 90.00, QStringLiteral("1234567"));
    z.SetBetrag(3, 45.00, QStringLiteral("7654321"));
    z.SetBetragDZ(4, 8.00, QStringLiteral("1234567"), 9);
    z.SetBetragDZ(4, 0.004, QStringLiteral("1234567"), 3);
    z.SetBetrag(2, 200.00, QStringLiteral("1234567"));
    z.SetBetrag(2, 20.00, QStringLiteral("999"));  // a tax number no firm holds
    z.SetBetrag(5, 60.00, QStringLiteral("1010K123"));
    z.SetBetrag(15, 2.00, QStringLiteral("1010K123"));
    return z;
}

QString auflistung(const std::vector<Zeile>& zeilen)
{
    QString s;
    for (const Zeile& z : zeilen)
        s += z.zellen.join(QStringLiteral(" | ")) + QStringLiteral(" [") + z.code + QStringLiteral("]\n");
    return s;
}

TEST(Zahlbetragsliste, ZweiKassenZweiSteuernummernEineGemeinde)
{
    const auto zeilen = Zeilen(beispiel(), firmen());
    EXPECT_TRUE(orvtest::WieErwartet(auflistung(zeilen).toUtf8(), QStringLiteral("Zahlbetragsliste.txt")));
    // The total is the sum of the rounded rows: 500 + 310 + 90 + 8 + 200 + 20 + 45 + 60 + 2.
    EXPECT_EQ(zeilen.back().zellen[4], U("1.235,00"));
    EXPECT_EQ(zeilen.back().code, U("11000"));
}

TEST(Zahlbetragsliste, LeeresObjekt)
{
    const auto zeilen = Zeilen(Zahlbetraege{}, firmen());
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].zellen.join(QString()), QString());
    EXPECT_EQ(zeilen[1].zellen.join(QString()), QString());
    EXPECT_EQ(zeilen[2].zellen, (QStringList{U("Gesamtzahlbetrag:"), {}, {}, {}, {}}));
}

TEST(Zahlbetragsliste, Nachschlagen)
{
    const Firmendaten f = firmen();
    EXPECT_EQ(KrankenkasseNummer(QStringLiteral("GKK2"), f), 13);  // the last record wins
    EXPECT_EQ(KrankenkasseNummer(QStringLiteral("GKK9"), f), 0);
    EXPECT_EQ(FinanzamtIndex(QStringLiteral("7654321"), f), 2);
    EXPECT_EQ(FinanzamtIndex(QStringLiteral("999"), f), 0);
    EXPECT_EQ(FinanzamtIndex(QString(), f), -1);
    EXPECT_EQ(FinanzamtIndex(QStringLiteral("12a"), f), -1);
    EXPECT_EQ(GemeindeIndex(QStringLiteral("1010K123"), f), 1);
    EXPECT_EQ(GemeindeIndex(QStringLiteral("1020K1"), f), 0);
}

TEST(Zahlbetragsliste, SteuernummerOhneZahlZeigtFinanzamtUndSchluessel)
{
    Zahlbetraege z;
    z.SetBetrag(3, 10.00, QString());
    z.SetBetrag(3, 11.00, QStringLiteral("ABC"));
    const auto zeilen = Zeilen(z, firmen());
    ASSERT_GE(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[1].zellen, (QStringList{U("Finanzamt "), {}, {}, U("DB"), U("10,00")}));
    EXPECT_EQ(zeilen[2].zellen, (QStringList{U("Finanzamt "), {}, U("ABC"), U("DB"), U("11,00")}));
}

TEST(Zahlbetragsliste, DruckparameterUndAuftrag)
{
    const QStringList sV = Druckparameter(3, 2010);
    ASSERT_EQ(sV.size(), 16);
    EXPECT_EQ(sV[0], U("Zahlbeträge für Monat 3 Jahr 2010"));
    EXPECT_EQ(sV[1], U("20<80<100<120<160<"));
    EXPECT_EQ(sV[2], U("79<99<119<135<161<"));
    EXPECT_EQ(sV[4], U("2"));
    EXPECT_EQ(sV[6], U("8"));

    orvtest::Listendruckumgebung umgebung;
    QStringList text{QStringLiteral("Bezeichnung\tKto.Nr.\tSteuernummer\tArt\tZahlbetrag\t")};
    for (const Zeile& z : Zeilen(beispiel(), firmen()))
        text << z.zellen.join(u'\t') + u'\t' + z.code;
    const Listendruck::Tabelle t(Format(), text);
    Drucker dru;
    EXPECT_TRUE(Listendruck::Drucken(dru, t, Listendruck::LayoutLesen(sV, t.Cols()), {}));
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(dru.Auftrag()).toUtf8(), QStringLiteral("ZahlbetraegeDruck.txt")));
}

} // namespace
