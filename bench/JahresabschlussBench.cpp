// The annual returns on the folder of 1,000 employees x 12 months of 2010: the completeness check
// (aim: within 3x of a raw SELECT of the same columns of the year, and under 300 ms), the L16
// batch of one tax number (aim: under 1.5 s) and the contribution-base statement of one fund and
// account (aim: under 1 s).
#include "Ordner1000.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "yearend/Beitragsgrundlagen.h"
#include "yearend/Jahreslohnzettel.h"
#include "yearend/Jahresmerkmale.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The shared folder with the rows of 2010 made fit for the returns: one tax office and tax number,
// one fund and account, open employment periods, the wage-slip mark in the settings.
bench::Ordner1000& ordner()
{
    static std::unique_ptr<bench::Ordner1000> o = [] {
        auto neu = std::make_unique<bench::Ordner1000>();
        neu->oeffnen();
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        QString e(60, u'0');
        e[31] = u'1';
        db.ausfuehren(QString::fromUtf8("UPDATE \"Lohnkonten\" SET \"Einstellungen\" = ?, \"Finanzamt\" = 7, \"Steuernummer\" = 1234567, "
                                        "\"Krankenkasse\" = 11, \"KrankenkasseKontonummer\" = '123', \"SVGruppe\" = 1, "
                                        "\"Beschäftigungsart\" = 1, \"BeschäftigungNummer\" = 1, \"Aufrollung\" = '', "
                                        "\"Auslandstätigkeit\" = 0, \"SZAuslandstätigkeit\" = 0, \"SVAuslandstätigkeit\" = 0, "
                                        "\"SVSZAuslandstätigkeit\" = 0 WHERE \"Jahr\" = 2010"),
                      {e});
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Unterbrechungen\" = ?"),
                      {QStringLiteral("1+%1+0+J++#").arg(basSubAllg::DatumAlsZahl(QDate(2001, 1, 1)))});
        t.bestaetigen();
        basStammdaten::StammdatenEinlesen(db);
        return neu;
    }();
    o->oeffnen();
    gMaxDNNummer = 9899;
    gKrankenkassenliste = QStringLiteral("1*11*123*0*0#");
    return *o;
}

void BM_VollstaendigkeitRohesSelect(benchmark::State& state)
{
    ordner();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, QString::fromUtf8("SELECT \"DNNummer\", \"Monat\", \"BeschäftigungNummer\", \"Beschäftigungsart\", "
                                        "\"Einstellungen\", \"SVGruppe\", \"Krankenkasse\", \"Finanzamt\", \"Steuernummer\" "
                                        "FROM \"Lohnkonten\" WHERE \"Jahr\" = ? ORDER BY \"DNNummer\", \"BeschäftigungNummer\", "
                                        "\"Monat\", \"ID\""));
        a.bind(2010).ausfuehren();
        int n = 0;
        while (a.naechste())
            n += a.wert(0).toInt() > 0;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_VollstaendigkeitRohesSelect)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Vollstaendigkeitspruefung(benchmark::State& state)
{
    ordner();
    Datenbank db(gVerbindungOrdnerDB);
    const Jahresmerkmale::Stand geladen = Jahresmerkmale::Laden(db, 2010);
    for (auto _ : state) {
        Jahresmerkmale::Stand s = geladen;
        Jahresmerkmale::Pruefen(db, s);
        benchmark::DoNotOptimize(s.paare.size());
    }
}
BENCHMARK(BM_Vollstaendigkeitspruefung)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_L16StapelEinerSteuernummer(benchmark::State& state)
{
    ordner();
    Datenbank db(gVerbindungOrdnerDB);
    Jahresmerkmale::Stand s = Jahresmerkmale::Laden(db, 2010);
    Jahresmerkmale::Pruefen(db, s);
    Jahreslohnzettel::Auftrag a;
    a.finanzamt = 7;
    a.steuernummer = 1234567;
    a.firmenzeile = 1;
    for (const auto& d : s.liste)
        if (d.lohnzettel == QStringLiteral("Ja"))
            a.dienstnehmer.push_back(d.nummer);
    for (auto _ : state) {
        const QString stapel = Jahreslohnzettel::StapelErstellen(db, s, a);
        benchmark::DoNotOptimize(stapel.size());
    }
    state.counters["Saetze"] = double(a.dienstnehmer.size());
}
BENCHMARK(BM_L16StapelEinerSteuernummer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BeitragsgrundlagenEinesKontos(benchmark::State& state)
{
    ordner();
    Datenbank db(gVerbindungOrdnerDB);
    Jahresmerkmale::Stand s = Jahresmerkmale::Laden(db, 2010);
    Jahresmerkmale::Pruefen(db, s);
    for (auto _ : state) {
        const auto e = Beitragsgrundlagen::Ermitteln(db, s, 11, QStringLiteral("123"), {});
        benchmark::DoNotOptimize(e.gitter.size());
    }
}
BENCHMARK(BM_BeitragsgrundlagenEinesKontos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
