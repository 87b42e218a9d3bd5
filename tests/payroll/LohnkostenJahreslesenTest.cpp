// The labour-cost readings of a whole year on a folder written by the payroll store, month by month
// and employee by employee: each statement reads the database file at most once (the year's rows in the order
// they lie, not month by month through the (Jahr, Monat) index), and both folders give the same
// lists. A small page cache stands for the large folder (orvtest::GeleseneBytes).
#include "Jahresordner.h"
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "payroll/Lohnkosten.h"
#include "payroll/LohnkostenKorrektur.h"
#include "payroll/Lohnkostenvergleich.h"
#include "payroll/basKrankenkassen.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

using orvtest::Speicherfolge;

QString dnName(int n) { return QString::number(n); }
QString koStName(int n) { return QStringLiteral("KoSt%1").arg(n); }

Lohnkosten::Auswahl auswahl(int von, int bis) { return {.jahr = 2010, .vonMonat = von, .bisMonat = bis}; }

// A reading of the folder and what it shows, as text (the same on both folders).
struct Lesefall {
    const char* name;
    int anweisungen;  // statements that read the year (or its month): each may read the file once
    std::function<QString(Datenbank&)> lesen;
};
void PrintTo(const Lesefall& f, std::ostream* os) { *os << f.name; }

const Lesefall kFaelle[] = {
    // the window's employee list and cost-centre overview of the year, from one reading
    {"LohnkostenDesJahres", 2,
     [](Datenbank& db) {
         const auto z = Lohnkosten::ZeilenLesen(db, auswahl(1, 12));
         return (Lohnkosten::NachDienstnehmern(z, 0, dnName) + Lohnkosten::NachKostenstellen(z, koStName)).join(u'\n');
     }},
    {"LohnkostenDreierMonate", 2,
     [](Datenbank& db) { return Lohnkosten::NachDienstnehmern(Lohnkosten::ZeilenLesen(db, auswahl(4, 6)), 0, dnName).join(u'\n'); }},
    // a month's own reading, through the month's index
    {"LohnkostenEinesMonats", 2,
     [](Datenbank& db) { return Lohnkosten::NachDienstnehmern(Lohnkosten::ZeilenLesen(db, auswahl(6, 6)), 0, dnName).join(u'\n'); }},
    {"Lohnkostenvergleich", 2,
     [](Datenbank& db) {
         return Lohnkostenvergleich::Zeilen(Lohnkostenvergleich::Summieren(Lohnkostenvergleich::ZeilenLesen(db, auswahl(1, 12)), 2010, 0))
             .join(u'\n');
     }},
    // the marginal employees' correction of every month of the year: the sums of its cents
    {"KorrekturDesJahres", 1,
     [](Datenbank& db) {
         qint64 c0 = 0, c1 = 0;
         const auto k = LohnkostenKorrektur::Lesen(db, 2010, 2010, 1, 12, gGrenzeGeringfuegigDG);
         for (const auto& [id, z] : k) {
             c0 += z.cent0;
             c1 += z.cent1;
         }
         return QStringLiteral("%1 Zeilen, %2 + %3 Cent").arg(k.size()).arg(c0).arg(c1);
     }},
};

class LohnkostenJahreslesen : public orvtest::OrvTest, public ::testing::WithParamInterface<Lesefall> {};

TEST_P(LohnkostenJahreslesen, EinmalDurchDieDateiInJederFolge)
{
    const Lesefall& f = GetParam();
    QString gelesen[2];
    for (const Speicherfolge folge : {Speicherfolge::MonatFuerMonat, Speicherfolge::DienstnehmerFuerDienstnehmer}) {
        const bool nachDN = folge == Speicherfolge::DienstnehmerFuerDienstnehmer;
        SCOPED_TRACE(nachDN ? "employee by employee" : "month by month");
        // The year's folders read lie beside the working directory, as another folder's do.
        const QString verzeichnis = aussen(nachDN ? QStringLiteral("dn/") : QStringLiteral("monat/"));
        ASSERT_TRUE(QDir().mkpath(verzeichnis));
        const QString pfad = orvtest::JahresordnerAnlegen(verzeichnis, 120, folge);
        gGrenzeGeringfuegigDG = 100;  // the marginal employees' months lie above it: corrected
        const qint64 bytes = orvtest::GeleseneBytes(pfad, [&](Datenbank& db) { gelesen[nachDN] = f.lesen(db); });
        EXPECT_LE(bytes, f.anweisungen * QFileInfo(pfad).size()) << "a statement goes through the file more than once";
    }
    EXPECT_FALSE(gelesen[0].isEmpty());
    EXPECT_EQ(gelesen[0], gelesen[1]) << "the same figures whatever order the rows lie in";
}

INSTANTIATE_TEST_SUITE_P(Faelle, LohnkostenJahreslesen, ::testing::ValuesIn(kFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
