// The XML of the vacation entitlements for the export over a folder of 2,000 employees with ten
// years (2001 to 2010) of entries: per employee and year six vacation rows and six of other pay
// types (240,000 rows), entitlement records from 2001 and 2005. Aim: under one second.
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/XmlFragmente.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDienstnehmer = 2000;

// Builds the folder and the lists in memory in its constructor and keeps the temporary directory
// as a member, so the databases stay on disk as long as the object lives.
class Ordner {
public:
    Ordner()
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(m_dir.path() + QLatin1Char('/'), 1, 2010);
        gProgrammjahr = 2010;
        gMaxDNNummer = 9899;
        Datenbank db(gVerbindungOrdnerDB);
        const StammdatenZeile muster = orvtest::Musterzeile(db).value_or(StammdatenZeile{});
        StammdatenListen::UnterbrechungenEingabe u;
        u.neu = true;
        u.eintritt = QDate(2001, 1, 1);
        // Composed once for an entry on 1 January 2001; all employees share the resulting text and
        // employment number.
        const auto perioden = StammdatenListen::UnterbrechungenZusammensetzen(u);
        Transaktion t(db);
        for (int n = 1; n <= kDienstnehmer; ++n) {
            StammdatenZeile z = muster;
            z.ID = 0;
            z.DNNummer = n;
            // Spreads the employees over companies 1 to 3: n = 1 gives 2, n = 2 gives 3, n = 3
            // gives 1. The names set further down cover the same three.
            z.Betrieb = 1 + n % 3;
            z.Beschaeftigungsart = 1;
            z.Zuname = QStringLiteral("Name%1").arg(n, 4, 10, QLatin1Char('0'));
            // Padding to 90 characters makes sure that positions 19 and 70 exist before they are
            // written; a longer text is not cut. Position 70 becomes '1' for odd numbers and '0'
            // for even ones, so both settings occur equally often.
            QString e = z.Einstellungen.leftJustified(90, u'0');
            e[19] = u'0';
            e[70] = n % 2 ? u'1' : u'0';
            z.Einstellungen = e;
            z.Ansprueche = QStringLiteral("1<2001<1000<500<800<2500<0<300>1<2005<1200<500<800<3000<0<0>");
            z.Unterbrechungen = perioden.text;
            z.BeschaeftigungNummer = perioden.beschaeftigungNummer;
            z.Eintrittsdatum = u.eintritt;
            StammdatenZeilen::Einfuegen(db, z);
        }
        Abfrage ins(db, QStringLiteral("INSERT INTO \"Zeiten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"JahrAnsprüche\", \"Betrieb\", "
                                       "\"BeschäftigungNummer\", \"Kostenträger\", \"Lohnart\", \"vonTag\", \"bisTag\", \"Menge\", "
                                       "\"Abrechnung\") VALUES (?, ?, ?, ?, 1, 1, 0, ?, ?, ?, 1, 0)"));
        for (int n = 1; n <= kDienstnehmer; ++n)
            for (int jahr = 2001; jahr <= 2010; ++jahr)
                for (int k = 0; k < 12; ++k) {
                    // Even k gives pay type 73, six rows a year. Odd k gives 60 + k % 8, that is
                    // 61, 63, 65, 67, 61, 63 for k = 1 to 11. As k also sets month and day, each
                    // month has exactly one row.
                    const int lohnart = k % 2 == 0 ? 73 : 60 + k % 8;
                    ins.bind({n, jahr, 1 + k, jahr, lohnart, 1 + k, 1 + k}).ausfuehren();
                }
        // The rows are committed first, then the lists in memory are read from the filled folder.
        t.bestaetigen();
        basStammdaten::StammdatenEinlesen(db);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        basLohnarten::LohnartenLaden(db);
        for (int b = 1; b <= 3; ++b)
            gFirmenname[size_t(b)] = QStringLiteral("Betrieb %1").arg(b);
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 6;
    }

private:
    QTemporaryDir m_dir;
};

void BM_ZeitenXml(benchmark::State& state)
{
    // Static, because the library may call this function several times while it looks for the
    // number of iterations; the 240,000 rows are inserted only on the first call, before the loop
    // starts.
    static Ordner ordner;
    qsizetype laenge = 0;
    for (auto _ : state) {
        const QString x = XmlFragmente::GetXMLZeiten(2010, 6);
        laenge = x.size();
        benchmark::DoNotOptimize(laenge);
    }
    // One more call outside the timing checks the content: each employee must have his own
    // element, so a fast but incomplete result is reported as an error.
    if (XmlFragmente::GetXMLZeiten(2010, 6).count(QStringLiteral("<Dienstnehmer>")) != kDienstnehmer)
        state.SkipWithError("nicht alle Dienstnehmer ausgegeben");
    // The length is counted in characters of the QString, not in bytes of an encoded file.
    state.counters["Zeichen"] = double(laenge);
}
BENCHMARK(BM_ZeitenXml)->Unit(benchmark::kMillisecond);

} // namespace
