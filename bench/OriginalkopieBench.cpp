// A folder of 1,000 employees with ten years of fully written payroll accounts: a new trial copy
// made and opened (aim: under 2 s), and the yearly compaction of the folder database through the
// apply of the month, year and firm dialog (aim: under 2 s).
#include "Testdatenbanken.h"
#include "app/Grundlagen/basHardwareinformationen.h"
#include "app/Grundlagen/basKontext.h"
#include "app/Grundlagen/basStartWerte.h"
#include "app/MonatJahrBetrieb.h"
#include "app/Originalkopie.h"
#include "app/basOrdnerOeffnen.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Datum.h"
#include "platform/MsgBox.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kDienstnehmer = 1000;
constexpr int kErstesJahr = 2001;
constexpr int kJahre = 10;

// Folder 1 of 2010 with kDienstnehmer employees and twelve payroll-account rows per employee and
// year, every column of a row written (amounts with cents, short texts).
struct Ordner1000 {
    QTemporaryDir verzeichnis;
    QString arbeitsverzeichnis;

    Ordner1000()
    {
        vb::MsgBoxResponderSetzen([](const vb::MsgBoxAufruf& a) { return vb::MsgBoxStandardantwort(a.stil); });
        arbeitsverzeichnis = verzeichnis.path() + QStringLiteral("/");
        KontextZuruecksetzen();
        gArbeitsverzeichnis = arbeitsverzeichnis;
        gComputername = QStringLiteral("BENCH");
        gProgrammjahr = 2010;
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis, 1, 2010);
        basHardwareinformationen::UnterverzeichnisseAnlegen(arbeitsverzeichnis);

        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Stammdaten\""));
        Abfrage dn(db, QStringLiteral("INSERT INTO \"Stammdaten\" (\"DNNummer\", \"BeschäftigungNummer\", \"Beschäftigungsart\", "
                                      "\"Betrieb\", \"Zuname\", \"Vorname\", \"Versicherungsnummer\", \"Eintrittsdatum\", \"SVGruppe\", "
                                      "\"Gehalt\") VALUES (?, 1, 1, ?, ?, 'Vorname', '1234010170', ?, 1, 2345.67)"));
        std::vector<qlonglong> ids;
        for (int n = 1; n <= kDienstnehmer; ++n) {
            dn.bind({n, 1 + n % 3, QStringLiteral("Zuname%1").arg(n), vb::DatumAlsSerial(QDate(2001, 1, 1))}).ausfuehren();
            ids.push_back(dn.letzteId().toLongLong());
        }
        dn.beenden();

        // Every column of Lohnkonten but its counter.
        QStringList spalten;
        QVariantList vorlage;
        int dnPos = -1, betriebPos = -1, jahrPos = -1, monatPos = -1, idPos = -1;
        {
            Abfrage a(db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"));
            a.bind(QVariantList{QStringLiteral("Lohnkonten")}).ausfuehren();
            while (a.naechste()) {
                if (a.wert(2).toInt() != 0)
                    continue;
                const QString name = a.wert(0).toString();
                const QString typ = a.wert(1).toString().toUpper();
                const int i = int(vorlage.size());
                if (name == QLatin1String("DNNummer")) dnPos = i;
                if (name == QLatin1String("Betrieb")) betriebPos = i;
                if (name == QLatin1String("Jahr")) jahrPos = i;
                if (name == QLatin1String("Monat")) monatPos = i;
                if (name == QLatin1String("StammdatenID")) idPos = i;
                spalten << Bezeichner(name);
                if (typ.startsWith(QLatin1String("INTEGER")))
                    vorlage << (i % 3);
                else if (typ.startsWith(QLatin1String("REAL")))
                    vorlage << 123.45 + i;
                else {
                    const basDatenbanken::SpaltenDef* d = basDatenbanken::OrdnerSpalte(QStringLiteral("Lohnkonten"), name);
                    const int laenge = (d && d->typ == basDatenbanken::dbText && d->groesse > 0) ? qMin<int>(d->groesse, 8) : 8;
                    vorlage << QString(laenge, QLatin1Char('x'));
                }
            }
        }
        QStringList fragen;
        for (int i = 0; i < spalten.size(); ++i)
            fragen << QStringLiteral("?");
        Abfrage lk(db, QStringLiteral("INSERT INTO \"Lohnkonten\" (%1) VALUES (%2)")
                           .arg(spalten.join(QStringLiteral(", ")), fragen.join(QStringLiteral(", "))));
        for (int n = 1; n <= kDienstnehmer; ++n)
            for (int jahr = kErstesJahr; jahr < kErstesJahr + kJahre; ++jahr)
                for (int monat = 1; monat <= 12; ++monat) {
                    QVariantList werte = vorlage;
                    werte[dnPos] = n;
                    werte[betriebPos] = 1 + n % 3;
                    werte[jahrPos] = jahr;
                    werte[monatPos] = monat;
                    if (idPos >= 0)
                        werte[idPos] = ids[size_t(n - 1)];
                    lk.bind(werte).ausfuehren();
                }
        lk.beenden();
        t.bestaetigen();
    }

    void oeffnen()
    {
        gArbeitsverzeichnis = arbeitsverzeichnis;
        gOrdner = 1;
        gAbrechnungsjahr = 2010;
        gInKopie = false;
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
    }
};

Ordner1000& ordner()
{
    static std::unique_ptr<Ordner1000> o(new Ordner1000);
    return *o;
}

double dateiMB(const QString& pfad)
{
    return double(QFileInfo(pfad).size()) / (1024.0 * 1024.0);
}

} // namespace

// "Neue Kopie der Lohnverrechnung herstellen" with a copy already on disk (it is replaced), and
// the opening of the folder in the new copy.
static void BM_NeueKopie1000(benchmark::State& state)
{
    Ordner1000& o = ordner();
    o.oeffnen();
    using Uhr = std::chrono::steady_clock;
    double kopieMs = 0, oeffnenMs = 0;
    int n = 0;
    for (auto _ : state) {
        const auto beginn = Uhr::now();
        Originalkopie::NeueKopieHerstellen();
        const auto mitte = Uhr::now();
        Originalkopie::Umschalten(true);
        const auto ende = Uhr::now();
        kopieMs += std::chrono::duration<double, std::milli>(mitte - beginn).count();
        oeffnenMs += std::chrono::duration<double, std::milli>(ende - mitte).count();
        ++n;
        state.PauseTiming();
        if (!gInKopie || gVerbindungOrdnerDB != Originalkopie::DateienDesOrdners().kopieDatenbank) {
            state.SkipWithError("Die Kopie wurde nicht geöffnet.");
            break;
        }
        Originalkopie::Umschalten(false);
        state.ResumeTiming();
    }
    state.counters["Kopieren_ms"] = benchmark::Counter(kopieMs / qMax(n, 1));
    state.counters["Oeffnen_ms"] = benchmark::Counter(oeffnenMs / qMax(n, 1));
    state.counters["Lohnkonten"] = benchmark::Counter(kDienstnehmer * kJahre * 12);
    state.counters["Datei_MB"] = benchmark::Counter(dateiMB(Originalkopie::DateienDesOrdners().eigeneDatenbank));
}
BENCHMARK(BM_NeueKopie1000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first change of month in a new program year: rows 1 and 4 written, the folder database
// compacted (VACUUM INTO beside it, renamed over it). The internal backup C is left out.
static void BM_Jahreskomprimierung1000(benchmark::State& state)
{
    Ordner1000& o = ordner();
    o.oeffnen();
    gSicherungStandC = 0;
    int16_t monat = gAbrechnungsmonat;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Datenbank db(gVerbindungOrdnerDB);
            basFirmenstammdaten::KomprimierungsjahrSpeichern(db, 2009);
        }
        gJahrLetzteKomprimierung = 2009;
        monat = monat == 6 ? 5 : 6;
        state.ResumeTiming();
        const auto e = MonatJahrBetrieb::Uebernehmen({monat, 2010, gBetrieb});
        if (!e.komprimiert) {
            state.SkipWithError("Die Datenbank wurde nicht komprimiert.");
            break;
        }
    }
    state.counters["Lohnkonten"] = benchmark::Counter(kDienstnehmer * kJahre * 12);
    state.counters["Datei_MB"] = benchmark::Counter(dateiMB(gVerbindungOrdnerDB));
}
BENCHMARK(BM_Jahreskomprimierung1000)->Unit(benchmark::kMillisecond)->Iterations(5);
