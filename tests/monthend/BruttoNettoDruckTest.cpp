// What the gross and net lists print, read from the recorded jobs: the current-payments list in
// layout 40 and the pay-type matrix in jobs of layout 42 (every pay-type column printed once, the
// sum row in every job), as golden listings (tests/monthend/erwartet/; ORV_GOLDEN_NEU=1 writes
// them anew).
#include "BruttoNettodaten.h"
#include "../print/Druckliste.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "print/Drucker.h"
#include "print/Listendruck.h"
#include "print/basDrucker.h"

#include <gtest/gtest.h>
#include <optional>

using namespace BruttoNettolisten;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Fixture that prints a table into a recorded job and returns the job as text for the golden
// comparison.
class BNDruck : public orvtest::BruttoNettoTest {
protected:
    void SetUp() override
    {
        BruttoNettoTest::SetUp();
        // Created after the base set-up and destroyed before the base tear-down; a plain member
        // would already exist before SetUp runs.
        m_liste.emplace();
    }
    void TearDown() override
    {
        m_liste.reset();
        BruttoNettoTest::TearDown();
    }
    std::optional<orvtest::Listendruckumgebung> m_liste;
    // Builds the layout from the job's number and headings and leaves the remaining texts empty.
    // The checks are EXPECT because gtest's ASSERT cannot be used in a function that returns a
    // value.
    QString drucken(const Listendruck::Tabelle& t, const Druckauftrag& a)
    {
        const std::array<QString, 6> leer{};
        const std::array<uint8_t, 21> keine{};
        const Listendruck::Layout l =
            Listendruck::ScrolllisteLayout(a.layout, t.Cols(), a.ueberschriften, leer, false, keine, leer, false, 0);
        Drucker dru;
        EXPECT_TRUE(Listendruck::Drucken(dru, t, l, {}));
        EXPECT_EQ(dru.NichtGedruckteTexte(), 0);
        return orvtest::Auflistung(dru.Auftrag());
    }
};

// Derives the deductions from the gross: 1000 gives 180 social insurance and 100 wage tax.
Zeile zeile(int dn, double brutto)
{
    Zeile z;
    z.DNNummer = dn;
    z.Einstellungen = QString(40, u'1');
    z.Gehalt = brutto;
    z.BruttoLfd = brutto;
    z.SVLfd = brutto * 0.18;
    z.LohnsteuerLfd = brutto * 0.1;
    return z;
}

TEST_F(BNDruck, LaufendeAbrechnungenLayout40)
{
    // Pay type 12 needs a name because employee 2 uses it below; the base fixture clears the
    // catalogue before the test and restores it afterwards.
    gLohnartBezeichnung[12] = U("Prämie");
    std::vector<Zeile> zeilen;
    for (int dn = 1; dn <= 3; ++dn)
        zeilen.push_back(zeile(dn, 1000 * dn));
    zeilen[1].Lohnarten = QStringLiteral("12*100*5000*#301*2000**#");
    zeilen[1].Gewerkschaft = 12;
    zeilen[2].ALVRueckverrechnung2007 = 25;
    // The heading line comes from the column format itself: the alignment signs are dropped and
    // the separators become tabs.
    QStringList text{Format(Liste::Laufend).remove(u'<').remove(u'>').split(u'|').join(u'\t')};
    for (const Tabellenzeile& z : Laufend(zeilen, orvtest::BNName))
        text << z.Text();
    const Listendruck::Tabelle t(Format(Liste::Laufend), text);
    EXPECT_TRUE(orvtest::WieErwartet(drucken(t, Druck(Liste::Laufend, Lohnkontenabfrage::Angestellte, 5, 2010)).toUtf8(),
                                     QStringLiteral("BNLaufend.txt")));
}

// The parameter is the number of pay-type columns.
class BNLohnartenDruck : public BNDruck, public ::testing::WithParamInterface<int> {};

TEST_P(BNLohnartenDruck, Auftraege)
{
    const int n = GetParam();
    QStringList kopf{U("DN-Nr. und Name")};
    // With a single employee the sum row repeats his amounts.
    std::vector<QStringList> zeilen(2);
    zeilen[0] << U("0001 Muster Eva");
    zeilen[1] << U("Summen:");
    for (int i = 1; i <= n; ++i) {
        kopf << QStringLiteral("%1 Lohnart %2").arg(i, 2, 10, QLatin1Char('0')).arg(i);
        // Column i holds i * 10, so a column that is lost, doubled or swapped can be told by its
        // amount.
        zeilen[0] << basLohn::BetragFormatieren(double(i * 10));
        zeilen[1] << basLohn::BetragFormatieren(double(i * 10));
    }
    const auto jobs = LohnartenDruckgitter(kopf, zeilen);
    // 14 columns fit into one job, 16 need two and 31 need three.
    ASSERT_EQ(int(jobs.size()), n == 14 ? 1 : n == 16 ? 2 : 3);
    QString alle;
    for (size_t j = 0; j < jobs.size(); ++j) {
        // The jobs are numbered and joined, so one golden file per column count also covers where
        // the split falls.
        alle += QStringLiteral("Auftrag %1\n").arg(j + 1);
        alle += drucken(Listendruck::Tabelle(jobs[j].format, jobs[j].zeilen),
                        Druck(Liste::Lohnarten, Lohnkontenabfrage::Alle, 5, 2010));
    }
    EXPECT_TRUE(orvtest::WieErwartet(alle.toUtf8(), QStringLiteral("BNLohnarten%1.txt").arg(n)));
}

INSTANTIATE_TEST_SUITE_P(Spalten, BNLohnartenDruck, ::testing::Values(14, 16, 31),
                         [](const auto& info) { return QStringLiteral("Spalten%1").arg(info.param).toStdString(); });

} // namespace
