// Opening a folder of 9,999 employees with ten years of payroll accounts (aim: under 0.5 s), and
// the start routine on an existing working directory up to the main window (aim: under 1 s).
#include "Testdatenbanken.h"
#include "app/frmInhalt.h"
#include "app/Grundlagen/basKontext.h"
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
#include <memory>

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
BENCHMARK(BM_OrdnerOeffnen9999)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_StartBisHauptfenster(benchmark::State& state)
{
    QTemporaryDir verzeichnis;
    const QString basis = verzeichnis.path() + QStringLiteral("/");
    vb::MsgBoxResponderSetzen([](const vb::MsgBoxAufruf& a) { return vb::MsgBoxStandardantwort(a.stil); });
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(basis + QStringLiteral("Einstellungen"));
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
}
BENCHMARK(BM_StartBisHauptfenster)->Unit(benchmark::kMillisecond);
