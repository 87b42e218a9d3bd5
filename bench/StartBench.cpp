// Opening a folder of 9,999 employees with ten years of payroll accounts (aim: under 0.5 s), and
// the start routine on an existing working directory up to the main window (aim: under 1 s).
#include "RohSqlite.h"
#include "Testdatenbanken.h"
#include "app/frmInhalt.h"
#include "Grundlagen/basKontext.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "app/basOrdnerOeffnen.h"
#include "data/basLohnverrechnungLesen.h"
#include "masterdata/basStammdaten.h"
#include "platform/Datum.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/MsgBox.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One working directory with folder 1 of 2010: 9,999 employees with two employment periods each
// and twelve payroll-account rows per employee and year for 2001 to 2010.
struct GrosserOrdner {
    QTemporaryDir verzeichnis;
    QString arbeitsverzeichnis;

    GrosserOrdner()
    {
        vb::MsgBoxResponderSetzen([](const vb::MsgBoxAufruf& a) { return vb::MsgBoxStandardantwort(a.stil); });
        arbeitsverzeichnis = verzeichnis.path() + QStringLiteral("/");
        KontextZuruecksetzen();
        gArbeitsverzeichnis = arbeitsverzeichnis;
        gComputername = QStringLiteral("BENCH");
        gFarbtabelle = {QColor(192, 255, 255), QColor(255, 224, 192), QColor(192, 255, 192), QColor(255, 255, 192)};
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis, 1, 2010);

        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Stammdaten\""));
        const QString einstellungen(90, QLatin1Char('0'));
        Abfrage dn(db, QStringLiteral(
                           "INSERT INTO \"Stammdaten\" (\"DNNummer\", \"BeschäftigungNummer\", \"Beschäftigungsart\", \"Betrieb\", "
                           "\"Zuname\", \"Vorname\", \"Titel\", \"PLZ\", \"Ort\", \"Straße\", \"Versicherungsnummer\", \"Einstellungen\", "
                           "\"Eintrittsdatum\", \"Austrittsdatum\", \"SVGruppe\", \"Gehalt\", \"StundenMonatlich\", \"Unterbrechungen\", "
                           "\"Ansprüche\", \"Diverses\", \"JahresüberschreitendeEintragungen\", \"VersNrAngehöriger\", \"Staat\", "
                           "\"Krankenkasse\") VALUES (?, 2, 1, ?, ?, 'Vorname', 'Mag.', '1010', 'Wien', 'Gasse 1', '1234010170', ?, ?, "
                           "0, 1, 2345.67, 38.5, ?, ?, 'Diverses', ?, '*', 40, 11)"));
        const QString perioden = QStringLiteral("1+7000+9000+0+0+#2+9500+0+0+0+#");
        for (int n = 1; n <= 9999; ++n) {
            dn.bind({n, 1 + n % 3, QStringLiteral("Zuname%1").arg(n), einstellungen, vb::DatumAlsSerial(QDate(2001, 1, 1)),
                     perioden, QStringLiteral("2<2500<0<0<0<0<<<>"), QStringLiteral("2010+++++<<<>++++#")});
            dn.ausfuehren();
        }
        Abfrage lk(db, QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\", "
                                      "\"Gehalt\", \"SVGruppe\", \"Beschäftigungsart\") VALUES (?, ?, ?, ?, 2345.67, 1, 1)"));
        for (int jahr = 2001; jahr <= 2010; ++jahr)
            for (int n = 1; n <= 9999; ++n)
                for (int monat = 1; monat <= 12; ++monat) {
                    lk.bind({n, 1 + n % 3, jahr, monat});
                    lk.ausfuehren();
                }
        t.bestaetigen();
    }
};

GrosserOrdner& ordner()
{
    static std::unique_ptr<GrosserOrdner> o(new GrosserOrdner);
    return *o;
}

} // namespace

static void BM_OrdnerOeffnen9999(benchmark::State& state)
{
    GrosserOrdner& o = ordner();
    for (auto _ : state) {
        gArbeitsverzeichnis = o.arbeitsverzeichnis;
        gOrdner = 1;
        gAbrechnungsjahr = 2010;
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        benchmark::DoNotOptimize(gDNDaten[9999]);
    }
    state.counters["Betriebe"] = gAnzahlBetriebeImJahr;
}
BENCHMARK(BM_OrdnerOeffnen9999)->Unit(benchmark::kMillisecond)->Iterations(10);

// ---------------------------------------------------------------------------------------------
// The opening is to take at most 1.5 times the floor for it: the same statements on the same file
// through the SQLite C API, every value of every row read into a plain C++ value (whole number,
// double or UTF-8 text, one row at a time), without Qt, conversions or anything built from the
// values. The three connections are those of the opening: the probe whether the file answers, the
// check of tables, indexes and version, and the load. The statements follow the opening's; when
// it changes, they change with it.

namespace {

// The opening as BM_OrdnerOeffnen9999 runs it.
void ordnerOeffnen(GrosserOrdner& o)
{
    gArbeitsverzeichnis = o.arbeitsverzeichnis;
    gOrdner = 1;
    gAbrechnungsjahr = 2010;
    basOrdnerOeffnen::OrdnerDatenbankOeffnen();
}

namespace roh {

using bench::roh::Verbindung;
using bench::roh::Wert;

const char* const kTabellen = "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name";

// What the opening reads, statement by statement; returns the firms of the year.
int ordnerLesen(const std::string& pfad, std::vector<Wert>& zeile, size_t& anzahl)
{
    {
        Verbindung probe(pfad);
        probe.lesen("SELECT COUNT(*) FROM sqlite_master", zeile, anzahl);
    }
    {
        Verbindung pruefen(pfad);
        pruefen.lesen(kTabellen, zeile, anzahl);
        pruefen.lesen("SELECT COUNT(*) FROM \"DBVersion\"", zeile, anzahl);
        pruefen.lesen(kTabellen, zeile, anzahl);
        pruefen.lesen("SELECT (SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'Lohnkonten' COLLATE NOCASE), "
                      "(SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'Lohnkonten_Jahr_Betrieb' COLLATE NOCASE)",
                      zeile, anzahl);
        pruefen.lesen(kTabellen, zeile, anzahl);
        pruefen.lesen("SELECT \"DBVersion\" FROM \"DBVersion\" ORDER BY \"ID\" LIMIT 1", zeile, anzahl);
    }
    Verbindung laden(pfad);
    laden.lesen("SELECT \"ID\", \"ProgrammVersion\", \"ProgrammRevision\" FROM \"DBVersion\"", zeile, anzahl);
    laden.lesen("SELECT * FROM \"Firmenstammdaten\" WHERE \"ID\" < 22", zeile, anzahl);
    laden.lesen("SELECT \"MeldungenÜberELDAVersenden\", \"KommunalsteuerPerWebservice\", \"ZuletztErfassteSchwerarbeitsArt\" "
                "FROM \"Sonstiges\"", zeile, anzahl);
    laden.lesen("SELECT \"ID\", \"VersNrAngehöriger\", \"Einstellungen\", \"JahresüberschreitendeEintragungen\" "
                "FROM \"Stammdaten\" WHERE \"VersNrAngehöriger\" <> '*' COLLATE BINARY AND \"VersNrAngehöriger\" <> '*'",
                zeile, anzahl);
    laden.lesen("SELECT \"DNNummer\", \"BeschäftigungNummer\", \"Beschäftigungsart\", \"Betrieb\", \"Zuname\", \"Vorname\", "
                "\"Titel\", \"PLZ\", \"Ort\", \"Straße\", \"Austrittsdatum\", \"Versicherungsnummer\", \"Einstellungen\", "
                "\"Eintrittsdatum\", \"SVGruppe\", \"Austrittsgrund\", \"Lehrzeitende\", \"LehrzeitdauerUndGruppe\", \"Gehalt\", "
                "\"Stundensatz\", \"StundenMonatlich\", \"Kollektivvertrag\", \"BLZ\", \"Kontonummer\", \"UZAnspruch\", "
                "\"WRAnspruch\", \"UZWRSonstiges\", \"Staat\", \"Funktion\", \"Diverses\", \"Ansprüche\", \"Krankenkasse\", "
                "\"JahresüberschreitendeEintragungen\", \"KontonummerKrankenkasse\", \"Landeskennzeichen\", \"Unterbrechungen\", "
                "\"ID_Arbeitsstaette\", \"ID\" FROM \"Stammdaten\"",
                zeile, anzahl);
    laden.lesen("SELECT \"LohnartID\", \"Bezeichnung\", \"Gruppe\", \"Lohnsteuer\", \"SV\", \"DB\", \"DZ\", \"Kommunalsteuer\", "
                "\"SZ\", \"Einheit\", \"Folgelohnarten\" FROM \"Lohnarten\"",
                zeile, anzahl);
    return laden.lesen("SELECT \"Betrieb\" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? GROUP BY \"Betrieb\"", zeile, anzahl, {2010});
}

} // namespace roh
} // namespace

static void BM_OrdnerOeffnen9999Roh(benchmark::State& state)
{
    GrosserOrdner& o = ordner();
    const std::string pfad =
        (o.arbeitsverzeichnis + basDatenbanken::OrdnerDBDateiname(1, 2010)).toStdString();
    int betriebe = 0;
    size_t anzahl = 0;
    for (auto _ : state) {
        std::vector<roh::Wert> zeile;
        anzahl = 0;
        betriebe = roh::ordnerLesen(pfad, zeile, anzahl);
        benchmark::DoNotOptimize(zeile.data());
    }
    state.counters["Betriebe"] = betriebe;
    state.counters["Werte"] = static_cast<double>(anzahl);
}
BENCHMARK(BM_OrdnerOeffnen9999Roh)->Unit(benchmark::kMillisecond)->Iterations(10);

// The two in turns, so that a busy machine slows both alike: the time is the opening's, the
// counters give the medians of both and their ratio (aim: at most 1.5).
static void BM_OrdnerOeffnen9999GegenRoh(benchmark::State& state)
{
    GrosserOrdner& o = ordner();
    const std::string pfad = (o.arbeitsverzeichnis + basDatenbanken::OrdnerDBDateiname(1, 2010)).toStdString();
    using Uhr = std::chrono::steady_clock;
    std::vector<double> oeffnen, roh;
    for (auto _ : state) {
        const auto beginn = Uhr::now();
        ordnerOeffnen(o);
        const auto mitte = Uhr::now();
        std::vector<roh::Wert> zeile;
        size_t anzahl = 0;
        roh::ordnerLesen(pfad, zeile, anzahl);
        const auto ende = Uhr::now();
        oeffnen.push_back(std::chrono::duration<double, std::milli>(mitte - beginn).count());
        roh.push_back(std::chrono::duration<double, std::milli>(ende - mitte).count());
        state.SetIterationTime(oeffnen.back() / 1000.0);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["Oeffnen_ms"] = median(oeffnen);
    state.counters["Roh_ms"] = median(roh);
    state.counters["Faktor"] = median(roh) > 0 ? median(oeffnen) / median(roh) : 0.0;
}
BENCHMARK(BM_OrdnerOeffnen9999GegenRoh)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

static void BM_StartBisHauptfenster(benchmark::State& state)
{
    QTemporaryDir verzeichnis;
    const QString basis = verzeichnis.path() + QStringLiteral("/");
    vb::MsgBoxResponderSetzen([](const vb::MsgBoxAufruf& a) { return vb::MsgBoxStandardantwort(a.stil); });
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(basis + QStringLiteral("Einstellungen"));
    const QByteArray datenVorher = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", (basis + QStringLiteral("home")).toUtf8());
    basStart::InstanzsperreSetzen(basis + QStringLiteral("OrvLohn.lock"));
    KontextZuruecksetzen();
    if (!basStart::Main()) {  // the first start creates the working directory
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    for (auto _ : state) {
        frmInhalt::schliessen();
        if (!basStart::Main()) {
            state.SkipWithError("Start fehlgeschlagen");
            break;
        }
    }
    frmInhalt::schliessen();
    basStart::InstanzsperreFreigeben();
    basStart::InstanzsperreSetzen(QString());
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(QString());
    // The started program's directories lie in the removed temporary directory: later
    // benchmarks must not find them.
    if (datenVorher.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", datenVorher);
    KontextZuruecksetzen();
}
BENCHMARK(BM_StartBisHauptfenster)->Unit(benchmark::kMillisecond);
