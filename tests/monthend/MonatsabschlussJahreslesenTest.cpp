// The month-end readings of a whole year on a folder written by the payroll store, month by month
// and employee by employee: the marginal employees' month sums of the posting voucher and the
// year's bases of the municipal-tax list each read the database file at most once (the year's rows
// in the order they lie, not month by month through the (Jahr, Monat) index), and both folders give
// the same figures. A small page cache stands for the large folder (orvtest::GeleseneBytes).
#include "Dateien.h"
#include "Jahresordner.h"
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "monthend/Kommunalsteuer.h"
#include "monthend/Lohnkontenabfrage.h"
#include "platform/vb.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

using orvtest::Speicherfolge;

struct Lesefall {
    const char* name;
    int anweisungen;  // statements that read the year (or its month): each may read the file once
    std::function<QString(Datenbank&)> lesen;
};
void PrintTo(const Lesefall& f, std::ostream* os) { *os << f.name; }

QString kommunalsteuerliste(Datenbank& db, int monat)
{
    Kommunalsteuer::Eingaben e;
    e.jahr = 2010;
    e.monat = monat;
    e.satz = 3;
    Kommunalsteuer::Lesen(db, e);
    QStringList zeilen;
    for (const QStringList& z : Kommunalsteuer::Berechnen(e).liste)
        zeilen << z.join(u'|');
    return zeilen.join(u'\n');
}

const Lesefall kFaelle[] = {
    {"GeringfuegigeMonatssummen", 1,
     [](Datenbank& db) {
         QStringList s;
         for (const auto& [monat, summe] : Lohnkontenabfrage::GeringfuegigeMonatssummen(db, 2010))
             s << QStringLiteral("%1: %2 / %3").arg(monat).arg(summe.bemessungSVSZ, 0, 'f', 2).arg(summe.bemessungSVlfd, 0, 'f', 2);
         return s.join(u'\n');
     }},
    {"KommunalsteuerlisteJuni", 2, [](Datenbank& db) { return kommunalsteuerliste(db, 6); }},
    {"KommunalsteuerlisteDezember", 2, [](Datenbank& db) { return kommunalsteuerliste(db, 12); }},
};

class MonatsabschlussJahreslesen : public orvtest::OrvTest, public ::testing::WithParamInterface<Lesefall> {};

TEST_P(MonatsabschlussJahreslesen, EinmalDurchDieDateiInJederFolge)
{
    const Lesefall& f = GetParam();
    QString gelesen[2];
    for (const Speicherfolge folge : {Speicherfolge::MonatFuerMonat, Speicherfolge::DienstnehmerFuerDienstnehmer}) {
        const bool nachDN = folge == Speicherfolge::DienstnehmerFuerDienstnehmer;
        SCOPED_TRACE(nachDN ? "employee by employee" : "month by month");
        const QString verzeichnis = arbeitsverzeichnis() + (nachDN ? QStringLiteral("dn/") : QStringLiteral("monat/"));
        ASSERT_TRUE(orvtest::VerzeichnisAnlegen(verzeichnis));
        const QString pfad = orvtest::JahresordnerAnlegen(verzeichnis, 120, folge);
        const qint64 bytes = orvtest::GeleseneBytes(pfad, [&](Datenbank& db) { gelesen[nachDN] = f.lesen(db); });
        EXPECT_LE(bytes, f.anweisungen * orvtest::Dateiinhalt(pfad).size()) << "a statement goes through the file more than once";
    }
    EXPECT_FALSE(gelesen[0].isEmpty());
    EXPECT_EQ(gelesen[0], gelesen[1]) << "the same figures whatever order the rows lie in";
}

INSTANTIATE_TEST_SUITE_P(Faelle, MonatsabschlussJahreslesen, ::testing::ValuesIn(kFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
