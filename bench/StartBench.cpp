// Opening a folder of 9,999 employees with ten years of payroll accounts (aim: under 0.5 s), and
// the start routine on an existing working directory up to the main window (aim: under 1 s).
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

struct Wert {
    int typ = SQLITE_NULL;
    int64_t ganz = 0;
    double zahl = 0;
    std::string text;
};

struct Verbindung {
    sqlite3* db = nullptr;
    explicit Verbindung(const std::string& pfad)
    {
        if (sqlite3_open_v2(pfad.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_busy_timeout(db, kWartezeitAndereStationMs);
        // The text columns are declared with the German collation; the one statement here that
        // compares a text compares it with "*", where a plain comparison of the bytes agrees.
        sqlite3_create_collation(db, kKollationDeutsch, SQLITE_UTF8, nullptr,
                                 [](void*, int la, const void* a, int lb, const void* b) {
                                     const int r = std::memcmp(a, b, static_cast<size_t>(std::min(la, lb)));
                                     return r != 0 ? r : la - lb;
                                 });
    }
    ~Verbindung() { sqlite3_close(db); }
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;

    // Runs one statement with an optional whole-number parameter and reads every value of every
    // row into `zeile`, counting the values in `anzahl`; returns the number of rows.
    int lesen(const char* sql, std::vector<Wert>& zeile, size_t& anzahl, std::optional<int64_t> parameter = std::nullopt)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        if (parameter)
            sqlite3_bind_int64(s, 1, *parameter);
        const int spalten = sqlite3_column_count(s);
        zeile.resize(std::max(zeile.size(), static_cast<size_t>(spalten)));
        int zeilen = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++zeilen;
            anzahl += static_cast<size_t>(spalten);
            for (int i = 0; i < spalten; ++i) {
                Wert& w = zeile[static_cast<size_t>(i)];
                w.typ = sqlite3_column_type(s, i);
                if (w.typ == SQLITE_INTEGER)
                    w.ganz = sqlite3_column_int64(s, i);
                else if (w.typ == SQLITE_FLOAT)
                    w.zahl = sqlite3_column_double(s, i);
                else if (w.typ != SQLITE_NULL)
                    w.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                  static_cast<size_t>(sqlite3_column_bytes(s, i)));
            }
        }
        sqlite3_finalize(s);
        return zeilen;
    }
};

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
    return laden.lesen("SELECT \"Betrieb\" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? GROUP BY \"Betrieb\"", zeile, anzahl, 2010);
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
