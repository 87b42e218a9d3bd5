// How the readings of stored months grow with the folder: each on the folders of 1,000 and 5,000
// employees with the twelve months of 2010 stored (OrdnerMitMonaten), beside its raw work (the
// same rows read by raw prepared statements, every column taken), so that the ratio and the growth
// from 1,000 to 5,000 show, as in WachstumBench.
//   Beitragsnachweis   the statement of the fund account of month 12: its rows read, computed,
//                      its records made
//   Buchungsbeleg      the posting voucher of month 12 on the example mask: the month's data read
//                      and the voucher computed
//   BruttoNettolisten  all eight gross/net lists of month 12, each read and made a table
//   Lohnkontendruck    every account of 2010 gathered and drawn on the recording printer
//   Lohnkosten         the three readings of the labour-cost window over 2010
// The voucher and labour costs also on the folder stored employee by employee (...NachDN), where a
// reading that walks the year month by month reads the file once per month.
#include "OrdnerMitMonaten.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "monthend/BruttoNettolisten.h"
#include "monthend/Buchungsbeleg.h"
#include "monthend/Buchungsmaske.h"
#include "payroll/Lohnkosten.h"
#include "payroll/Lohnkostenvergleich.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Druckflaeche.h"
#include "print/Drucker.h"
#include "print/basDrucker.h"
#include "socialinsurance/Beitragsnachweisrechnung.h"
#include "yearend/LohnkontenDatei.h"
#include "yearend/Lohnkontendruck.h"

#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <set>

namespace {

using bench::OrdnerMitMonaten;
using bench::Reihenfolge;

using bench::RohLesen;

void wachstum(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
}

// ---- Contribution statement of a stored month

struct Kassenkonto {
    int kasse = 0;
    QString konto;
};

// The fixture's rows name no fund: every row of 2010 is given one fund account.
Kassenkonto kassenkonto()
{
    Datenbank db(gVerbindungOrdnerDB);
    db.ausfuehren(QStringLiteral("UPDATE \"Lohnkonten\" SET \"Krankenkasse\" = 11, \"KrankenkasseKontonummer\" = '123' "
                                 "WHERE \"Jahr\" = 2010"));
    return {11, QStringLiteral("123")};
}

void BM_WachstumBeitragsnachweis(benchmark::State& state)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)));
    basKrankenkassen::SVWerteLaden();
    const Kassenkonto k = kassenkonto();
    Beitragsnachweissaetze::Kopf kopf;
    kopf.monat = 12;
    kopf.jahr = 2010;
    size_t zeilen = 0;
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        const auto z = Beitragsnachweisrechnung::Lesen(db, 2010, 12, k.kasse, k.konto);
        const auto e = Beitragsnachweisrechnung::Berechnen(z, true);
        benchmark::DoNotOptimize(Beitragsnachweisrechnung::Datensaetze(e, kopf));
        zeilen = z.size();
    }
    state.counters["Zeilen"] = double(zeilen);
}
BENCHMARK(BM_WachstumBeitragsnachweis)->Apply(wachstum)->Iterations(5);

void BM_WachstumBeitragsnachweisRoh(benchmark::State& state)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)));
    const Kassenkonto k = kassenkonto();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        benchmark::DoNotOptimize(RohLesen(db,
                                          QStringLiteral("SELECT * FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND \"Monat\" = ? AND "
                                                         "\"Krankenkasse\" = ? AND \"KrankenkasseKontonummer\" = ?"),
                                          {2010, 12, k.kasse, k.konto}));
    }
}
BENCHMARK(BM_WachstumBeitragsnachweisRoh)->Apply(wachstum)->Iterations(5);

// ---- Posting voucher of a stored month

void buchungsbeleg(benchmark::State& state, Reihenfolge r)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)), r);
    basKrankenkassen::SVWerteLaden();
    const Buchungsmaske::Maske m = Buchungsmaske::BeispielmaskeAnzeige();
    size_t buchungen = 0;
    for (auto _ : state) {
        Buchungsbeleg::Eingaben e;
        e.maske = m.zeilen;
        e.abgabekonten = m.abgaben;
        e.abgaben = Buchungsbeleg::DatenLesen(0, 0, 0);
        const auto b = Buchungsbeleg::BuchungsbelegBerechnen(e);
        buchungen = b.buchungen.size();
    }
    state.counters["Buchungen"] = double(buchungen);
}
void BM_WachstumBuchungsbeleg(benchmark::State& state) { buchungsbeleg(state, Reihenfolge::MonatFuerMonat); }
BENCHMARK(BM_WachstumBuchungsbeleg)->Apply(wachstum)->Iterations(5);
void BM_WachstumBuchungsbelegNachDN(benchmark::State& state) { buchungsbeleg(state, Reihenfolge::DienstnehmerFuerDienstnehmer); }
BENCHMARK(BM_WachstumBuchungsbelegNachDN)->Apply(wachstum)->Iterations(5);

// The month's rows with every column, and the firms of the month's employees.
void buchungsbelegRoh(benchmark::State& state, Reihenfolge r)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)), r);
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        benchmark::DoNotOptimize(
            RohLesen(db, QStringLiteral("SELECT * FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND \"Monat\" = ?"), {2010, 12}));
        benchmark::DoNotOptimize(RohLesen(
            db, QStringLiteral("SELECT \"DNNummer\", \"Betrieb\" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND \"Monat\" = ?"), {2010, 12}));
    }
}
void BM_WachstumBuchungsbelegRoh(benchmark::State& state) { buchungsbelegRoh(state, Reihenfolge::MonatFuerMonat); }
BENCHMARK(BM_WachstumBuchungsbelegRoh)->Apply(wachstum)->Iterations(5);
void BM_WachstumBuchungsbelegNachDNRoh(benchmark::State& state) { buchungsbelegRoh(state, Reihenfolge::DienstnehmerFuerDienstnehmer); }
BENCHMARK(BM_WachstumBuchungsbelegNachDNRoh)->Apply(wachstum)->Iterations(5);

// ---- The eight gross/net lists

using BruttoNettolisten::Liste;
constexpr Liste kListen[] = {Liste::Laufend,     Liste::Sonderzahlungen,    Liste::Lohnarten, Liste::Einbehalte,
                             Liste::Sachbezuege, Liste::SonstigeEinbehalte, Liste::ALV,       Liste::LstAufrollung};

QString dnName(int n) { return QString::number(n); }

void BM_WachstumBruttoNettolisten(benchmark::State& state)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)));
    const BruttoNettolisten::Auswahl a{2010, 12, Lohnkontenabfrage::Alle, 0};
    size_t zeilen = 0;
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        zeilen = 0;
        for (Liste l : kListen) {
            const auto z = BruttoNettolisten::Lesen(db, l, a);
            zeilen += z.size();
            switch (l) {
            case Liste::Laufend: benchmark::DoNotOptimize(BruttoNettolisten::Laufend(z, dnName)); break;
            case Liste::Sonderzahlungen: benchmark::DoNotOptimize(BruttoNettolisten::Sonderzahlungen(z, dnName)); break;
            case Liste::Lohnarten: benchmark::DoNotOptimize(BruttoNettolisten::Lohnarten(z, dnName)); break;
            case Liste::Einbehalte: benchmark::DoNotOptimize(BruttoNettolisten::Einbehalte(z, dnName)); break;
            case Liste::Sachbezuege: benchmark::DoNotOptimize(BruttoNettolisten::Sachbezuege(z, dnName)); break;
            case Liste::SonstigeEinbehalte: benchmark::DoNotOptimize(BruttoNettolisten::SonstigeEinbehalte(z, dnName)); break;
            case Liste::ALV: benchmark::DoNotOptimize(BruttoNettolisten::ALV(z, dnName)); break;
            case Liste::LstAufrollung: {
                std::set<int> dn;
                for (const auto& r : z)
                    dn.insert(r.DNNummer);
                benchmark::DoNotOptimize(
                    BruttoNettolisten::LstAufrollung(z, BruttoNettolisten::AufrollungenLesen(db, 2010, dn), 12, dnName));
                break;
            }
            }
        }
    }
    state.counters["Zeilen"] = double(zeilen);
}
BENCHMARK(BM_WachstumBruttoNettolisten)->Apply(wachstum)->Iterations(3);

// Each list's own statement, every column read.
void BM_WachstumBruttoNettolistenRoh(benchmark::State& state)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)));
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        for (Liste l : kListen) {
            QVariantList werte{2010, 12};
            if (l == Liste::LstAufrollung)
                werte << 0;
            benchmark::DoNotOptimize(RohLesen(db, BruttoNettolisten::Anweisung(l, Lohnkontenabfrage::Alle, false), werte));
        }
    }
}
BENCHMARK(BM_WachstumBruttoNettolistenRoh)->Apply(wachstum)->Iterations(3);

// ---- The accounts print

void stammdatenLesen()
{
    Datenbank db(gVerbindungOrdnerDB);
    basStammdaten::StammdatenEinlesen(db);
    gMaxDNNummer = 9899;
}

void BM_WachstumLohnkontendruck(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto o = OrdnerMitMonaten::Kopie(n);
    stammdatenLesen();
    druck::Seitenformat f;
    f.randLinks = f.randOben = f.randRechts = f.randUnten = 4;
    f.papierformat = 9;
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Benchdrucker"), f);
    gDruckername = QStringLiteral("Benchdrucker");
    size_t seiten = 0;
    for (auto _ : state) {
        seiten = 0;
        Drucker dru;
        Datenbank db(gVerbindungOrdnerDB);
        for (int dn = 1; dn <= n; ++dn) {
            const Lohnkontendruck::Konto k = Lohnkontendruck::Sammeln(db, dn, 2010, 1, false, 1, 12);
            uint8_t zoom = 0;
            basDrucker::DruckBeginnen(dru, true, 1, 0, zoom);
            Lohnkontendruck::Zeichnen(dru, k, 1, 12);
            seiten += dru.Auftrag().seiten.size();
        }
    }
    druck::Druckgeraete::TestgeraeteAbmelden();
    state.counters["Seiten"] = double(seiten);
}
BENCHMARK(BM_WachstumLohnkontendruck)->Apply(wachstum)->Iterations(1);

// The rows of each account read by the print's own statement, every column taken.
void BM_WachstumLohnkontendruckRoh(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto o = OrdnerMitMonaten::Kopie(n);
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, LohnkontenDatei::Abfragetext(false, false));
        double summe = 0;
        for (int dn = 1; dn <= n; ++dn) {
            q.bind({dn, 2010, 1}).ausfuehren();
            const int spalten = q.q().record().count();
            while (q.naechste())
                for (int i = 0; i < spalten; ++i)
                    summe += q.wert(i).toDouble();
        }
        benchmark::DoNotOptimize(summe);
    }
}
BENCHMARK(BM_WachstumLohnkontendruckRoh)->Apply(wachstum)->Iterations(1);

// ---- Labour costs

void lohnkosten(benchmark::State& state, Reihenfolge r)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)), r);
    const Lohnkosten::Auswahl a{.jahr = 2010, .vonMonat = 1, .bisMonat = 12, .betrieb = 1};
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        // as the window's "Lesen": the employee list and the overview from one reading
        const auto zeilen = Lohnkosten::ZeilenLesen(db, a);
        benchmark::DoNotOptimize(Lohnkosten::NachDienstnehmern(zeilen, 0, dnName));
        benchmark::DoNotOptimize(Lohnkosten::NachKostenstellen(zeilen, dnName));
        benchmark::DoNotOptimize(
            Lohnkostenvergleich::Zeilen(Lohnkostenvergleich::Summieren(Lohnkostenvergleich::ZeilenLesen(db, a), a.jahr, 0)));
    }
}
void BM_WachstumLohnkosten(benchmark::State& state) { lohnkosten(state, Reihenfolge::MonatFuerMonat); }
BENCHMARK(BM_WachstumLohnkosten)->Apply(wachstum)->Iterations(3);
void BM_WachstumLohnkostenNachDN(benchmark::State& state) { lohnkosten(state, Reihenfolge::DienstnehmerFuerDienstnehmer); }
BENCHMARK(BM_WachstumLohnkostenNachDN)->Apply(wachstum)->Iterations(3);

// The same readings raw: the year's cost columns once, the three years' rows with every column.
void lohnkostenRoh(benchmark::State& state, Reihenfolge r)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)), r);
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        benchmark::DoNotOptimize(RohLesen(db,
                                          QStringLiteral("SELECT \"ID\", \"DNNummer\", \"Jahr\", \"Monat\", \"BruttoLfd\", "
                                                         "\"BruttoSZ\", \"DiverseDaten\" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? "
                                                         "AND \"Betrieb\" = 1 ORDER BY \"DNNummer\", \"ID\""),
                                          {2010}));
        benchmark::DoNotOptimize(
            RohLesen(db, QStringLiteral("SELECT * FROM \"Lohnkonten\" WHERE \"Jahr\" BETWEEN ? AND ? AND \"Betrieb\" = 1"), {2008, 2010}));
    }
}
void BM_WachstumLohnkostenRoh(benchmark::State& state) { lohnkostenRoh(state, Reihenfolge::MonatFuerMonat); }
BENCHMARK(BM_WachstumLohnkostenRoh)->Apply(wachstum)->Iterations(3);
void BM_WachstumLohnkostenNachDNRoh(benchmark::State& state) { lohnkostenRoh(state, Reihenfolge::DienstnehmerFuerDienstnehmer); }
BENCHMARK(BM_WachstumLohnkostenNachDNRoh)->Apply(wachstum)->Iterations(3);

} // namespace
