// Storing December 2007 (the rule set up to 06/2008) in a folder of 200 employees with twelve
// months of payroll account rows each: the run re-rolls the wage tax, so the store withdraws and
// writes the marks of the eleven earlier months. The backup marks lie far ahead (no archive).
#include "OrdnerMitMonaten.h"
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"
#include "../tests/accounts/LohnkontoTestdaten.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "data/Schreibvorgang.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/LohnlaufZustand.h"
#include "platform/Satzdatei.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kDN = 1;
constexpr int kDienstnehmer = 200;

struct Ordner2007 {
    QTemporaryDir verzeichnis;
    int stammdatenID = 0;

    Ordner2007()
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis.path() + QLatin1Char('/'), 1, 2007);
        gArbeitsverzeichnis = verzeichnis.path() + QLatin1Char('/');
        gAbrechnungsmonat = 12;
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
        s->DNNummer = kDN;
        s->Betrieb = 1;
        s->Einstellungen = QString(90, u'0');
        s->Diverses = QStringLiteral("###########");
        stammdatenID = StammdatenZeilen::Einfuegen(db, *s);
        basStammdaten::StammdatenEinlesen(db);
        // The other employees' rows belong to a sample's master-data row (the rows must name an
        // existing one), never to the stored employee's.
        const int andereID = orvtest::IrgendeineStammdatenID(db);
        {
            Schreibvorgang t(db, Schreibvorgang::OhneOrdnersperre{});
            for (int dn = 1; dn <= kDienstnehmer; ++dn)
                for (int monat = 1; monat <= (dn == kDN ? 11 : 12); ++monat) {
                    LohnkontoMonat m = orvtest::LohnkontoMonatVon(dn, 2007, monat);
                    m.StammdatenID = dn == kDN ? stammdatenID : andereID;
                    m.Aufrollung = QStringLiteral("*");
                    orvtest::LohnkontoZeileSchreiben(db, m, QStringLiteral("X"));
                }
            t.bestaetigen();
        }
        Satzdatei(gArbeitsverzeichnis + InterneSicherung::Statusdateiname(gOrdner, gAbrechnungsjahr), 192)
            .aendern(1, [](QByteArray& r) {
                Satzfeld::Int32Schreiben(r, 8, 1000000000);
                Satzfeld::Int32Schreiben(r, 12, 1000000000);
                Satzfeld::Int32Schreiben(r, 24, 1000000000);
            });
    }

    LohnlaufZustand lauf() const
    {
        // The month of the growth folder's builder, without its overtime, and the roll-up of 2007.
        LohnlaufZustand z = bench::Monatszustand(kDN, stammdatenID, 12);
        z.mRegeln = Lohnlaufregeln::Fuer(2007, 12);
        LohnkontoMonat& m = z.Monat();
        m.BruttoLfd = 2000;
        m.UeberstundenBetrag[0] = 0;
        m.BemessungSVlfd = 2000;
        m.LohnsteuerAufrollung = -13.5;
        for (int j = 1; j <= 11; ++j) {
            z.mLohnkonto[j].BemessungLohnsteuerLfd = 1700;
            z.mAufrollBemessung[j] = 1698;
            z.mLohnsteuerBisher[j] = 251.239;
            z.mLohnsteuerAufgerollt[j] = 250;
        }
        z.mDruck.mDruckWerte[1] = 12;
        z.mDruck.mDruckWerte[9] = 1361.59;
        for (int i = 0; i < 12; ++i)
            z.mDruck.mDruckZeilen += QStringLiteral("Gehalt\t\t\t\t\t2.000,00\t   Ja       Ja\t");
        z.mDruck.mDruckKopf[1] = QStringLiteral("Muster Maria");
        z.mDruck.mDruckKopf[5] = QStringLiteral("N e t t o:");
        return z;
    }
};

Ordner2007& ordner()
{
    static std::unique_ptr<Ordner2007> o = std::make_unique<Ordner2007>();
    return *o;
}

} // namespace

// Aim: under 100 ms a store, the marks of the eleven earlier months included.
static void BM_AbrechnungSpeichernBis2008MitAufrollung(benchmark::State& state)
{
    Ordner2007& o = ordner();
    AbrechnungsfensterRegeln::Fensterwerte w;
    int zaehler = 10;
    for (auto _ : state) {
        state.PauseTiming();
        LohnlaufZustand z = o.lauf();
        state.ResumeTiming();
        const auto e = AbrechnungSpeichern::Speichern(z, w, zaehler);
        benchmark::DoNotOptimize(e.gespeichert);
    }
}
BENCHMARK(BM_AbrechnungSpeichernBis2008MitAufrollung)->Unit(benchmark::kMillisecond);
