// The content view of the send window: the employee list of an annual wage-slip file of 1,000
// slips (about 1 MB of text; aim under 50 ms) and one wage-slip record drawn into the preview
// (aim under 20 ms).
#include "Grundlagen/basKontext.h"
#include "platform/Druckflaeche.h"
#include "print/Drucker.h"
#include "socialinsurance/Satzinhalt.h"
#include "socialinsurance/Satzlayouts.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the file as one string without line breaks: a header record and then `anzahl` slips, each
// 980 characters long. A slip is found by its position alone, so every record must keep exactly
// that length; 1,000 slips give 980 * 1001 = 980,980 characters.
QString datei(int anzahl)
{
    QString s = QStringLiteral("46#1234567#Tischlerei Berger#Hauptplatz 1#4020#Linz#2009#1000#0732 1234#").leftJustified(980);
    s.reserve(980 * (anzahl + 1));
    for (int i = 1; i <= anzahl; ++i) {
        QString z(980, QLatin1Char('0'));
        // Each replacement puts in as many characters as it takes out, or all later positions
        // would shift: 5 digits (slip 7 gives 00007, so at most 99,999 slips fit), the name padded
        // to 37, and a sign with 10 digits for 11.
        z.replace(59, 5, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
        z.replace(122, 37, QStringLiteral("Mitarbeiter %1").arg(i).leftJustified(37));
        z.replace(276, 11, QStringLiteral("+0000123456"));
        s += z;
    }
    return s;
}

void BM_Satzinhalt_Dienstnehmer1000(benchmark::State& state)
{
    const QString d = datei(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(Satzlayouts::DienstnehmerDerDatei(d).size());
    state.counters["Zeichen"] = double(d.size());
}
BENCHMARK(BM_Satzinhalt_Dienstnehmer1000)->Unit(benchmark::kMillisecond);

void BM_Satzinhalt_LohnzettelInDieVorschau(benchmark::State& state)
{
    druck::Seitenformat f;
    f.randLinks = f.randOben = f.randRechts = f.randUnten = 4;
    // Registers a test device with margins of 4 on every side; gDruckername must then carry the
    // same name for the device to be the chosen one.
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Benchdrucker"), f);
    gDruckername = QStringLiteral("Benchdrucker");
    const QString d = datei(3);
    Satzinhalt::Eingabe e;
    e.satzart = 202;
    e.krankenkasse = 46;
    e.kontonummer = QStringLiteral("1234567");
    // The record is cut once before the loop, so that the time measured is that of the drawing
    // alone.
    e.schnitt = *Satzlayouts::Schneiden(202, d, 2);
    e.erstelldatum = QStringLiteral("15.03.2010");
    e.erstellzeit = QStringLiteral("10:05");
    Drucker dru;
    for (auto _ : state)
        benchmark::DoNotOptimize(Satzinhalt::Zeichnen(dru, true, e));
}
BENCHMARK(BM_Satzinhalt_LohnzettelInDieVorschau)->Unit(benchmark::kMillisecond);

} // namespace
