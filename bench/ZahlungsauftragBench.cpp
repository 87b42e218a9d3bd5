// The payment-order file of 1,000 payees with their pay statements: composing the bytes beside the
// bare concatenation of the same segment texts, and the whole run on a folder (rows read again,
// statements read, histories and counter stored, file written and renamed). The transfer list of
// 1,000 payees (39 pages) drawn into a recorded job.
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "monthend/Ueberweisungsliste.h"
#include "monthend/Zahlungsauftrag.h"
#include "monthend/Zahlungslauf.h"
#include "payroll/Abrechnungstext.h"
#include "platform/Druckflaeche.h"
#include "print/Drucker.h"

#include <QTemporaryDir>

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// Number of payees in all four cases of the file, so that their times can be set beside each
// other. saetze() pads its running number to four digits, which holds up to 9999.
constexpr int kAnzahl = 1000;

// The fourteen text lines of one pay statement. They lie at indexes 1 to 14; index 0 stays empty,
// and the readers below count from 1 as well.
Zahlungsauftrag::Textzeilen zeilen()
{
    Zahlungsauftrag::Textzeilen z{};
    for (int i = 1; i <= 14; ++i)
        z[size_t(i)] = QStringLiteral("Gehalt            2.345,67 Sozialversicherung   432,10");
    return z;
}

// One transfer record per payee, differing only in the name and in the last field, the running
// number padded to four digits: 1 becomes "0001", 1000 stays "1000". The amount is handed over as
// text with a decimal comma.
std::vector<Zahlungsauftrag::Ueberweisungssatz> saetze()
{
    std::vector<Zahlungsauftrag::Ueberweisungssatz> s;
    for (int i = 1; i <= kAnzahl; ++i)
        s.push_back({QStringLiteral("1234,56"), QStringLiteral("Name%1 Eva").arg(i), QString(), QStringLiteral("12345678"), 20111,
                     QString(), QStringLiteral("%1").arg(i, 4, 10, QChar(u'0'))});
    return s;
}

// The settings for composing the file. The date and time are fixed instead of taken from the
// clock, so that each run composes from the same input.
Zahlungsauftrag::Vorgaben vorgaben()
{
    Zahlungsauftrag::Vorgaben v;
    v.bank = {QStringLiteral("Sparkasse"), QStringLiteral("20111"), QStringLiteral("555"), QStringLiteral("SPK"), QStringLiteral("M")};
    v.firmenname = QStringLiteral("Muster GmbH");
    v.ausstellungsdatum = QDate(2010, 3, 15);
    v.abbuchungsdatum = v.ausstellungsdatum;
    v.abrechnung = true;
    v.jetzt = QDateTime(v.ausstellungsdatum, QTime(10, 0));
    const Zahlungsauftrag::Textzeilen z = zeilen();
    // The callback ignores its argument and gives every payee the same lines, so fetching them
    // costs no more than a copy. It captures z by value because it is called after this function
    // has returned and the local is gone.
    v.abrechnungszeilen = [z](int) { return z; };
    return v;
}

// Records and settings are built before the loop, so the time covers Erstellen alone.
void BM_ZahlungsauftragErstellen(benchmark::State& state)
{
    const auto s = saetze();
    const auto v = vorgaben();
    for (auto _ : state)
        benchmark::DoNotOptimize(Zahlungsauftrag::Erstellen(s, v));
}
BENCHMARK(BM_ZahlungsauftragErstellen)->Unit(benchmark::kMillisecond);

// The floor: the same nine segments a payee joined without any rule.
void BM_ZahlungsauftragNurVerbinden(benchmark::State& state)
{
    const auto s = saetze();
    const auto z = zeilen();
    for (auto _ : state) {
        // The text starts empty in each run and reserves nothing, so its growth counts towards the
        // floor.
        QString d;
        for (const auto& x : s) {
            d += QStringLiteral("SEQ++1'MOA+9:") + x.betrag + QStringLiteral(":EUR'RFF+CR:1'RFF+PQ:Lohn'FII+BF+") + x.kontonummer + u':'
                 + x.name + u'+' + QString::number(x.blz) + QStringLiteral("+AT'PRC+11'");
            // The fourteen lines are spread over three FTX segments as 5, 5 and 4.
            d += QStringLiteral("FTX+PMD+++") + z[1] + u':' + z[2] + u':' + z[3] + u':' + z[4] + u':' + z[5] + u'\'';
            d += QStringLiteral("FTX+PMD+++") + z[6] + u':' + z[7] + u':' + z[8] + u':' + z[9] + u':' + z[10] + u'\'';
            d += QStringLiteral("FTX+PMD+++") + z[11] + u':' + z[12] + u':' + z[13] + u':' + z[14] + u'\'';
        }
        // The conversion to one byte per character belongs to the measurement, as the case is
        // compared with composing the finished bytes.
        benchmark::DoNotOptimize(d.toLatin1());
    }
}
BENCHMARK(BM_ZahlungsauftragNurVerbinden)->Unit(benchmark::kMillisecond);

// The folder is filled once, then the payees are read from it into the order, and only Ausfuehren
// is timed. The temporary directory has to live to the end of the function, since both the
// databases and the target file lie in it.
void BM_ZahlungslaufTausend(benchmark::State& state)
{
    QTemporaryDir verzeichnis;
    basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis.path() + QLatin1Char('/'), 1, 2010);
    gArbeitsverzeichnis = verzeichnis.path() + QLatin1Char('/');  // the marks' files lie beside the folder
    gAbrechnungsmonat = 3;
    gBetrieb = 1;
    Abrechnungsdruck druck;
    druck.mDruckWerte[1] = 6;
    druck.mDruckWerte[2] = 3;
    druck.mDruckWerte[3] = 2345.67;
    druck.mDruckWerte[9] = 1800;
    for (int i = 0; i < 6; ++i)
        druck.mDruckZeilen += QStringLiteral("Posten %1\t\t\t\t\t123,45\t\t").arg(i);
    // The statement is turned into its stored text once; all employees get the same one, so
    // filling the folder does not repeat that work.
    const QString inhalt = Abrechnungstext::InhaltSchreiben(druck);
    {
        // The block ends the write and its connection before the payees are read through a new
        // one. Each number from 1 to 1000 gets a master record and a statement for March 2010, the
        // month the order is made for.
        Datenbank db(gVerbindungOrdnerDB);
        Schreibvorgang s(db, Schreibvorgang::OhneOrdnersperre{});
        for (int dn = 1; dn <= kAnzahl; ++dn) {
            StammdatenZeile z = StammdatenZeilen::NeueZeile(dn);
            z.Betrieb = 1;
            z.Zuname = QStringLiteral("Name%1").arg(dn);
            z.BLZ = 20111;
            z.Kontonummer = QStringLiteral("12345678");
            z.Diverses = QStringLiteral("#2010+3++180000++++*#########");
            z.SVGruppe = 1;
            StammdatenZeilen::Einfuegen(db, z);
            db.ausfuehren(QStringLiteral("INSERT INTO \"Abrechnungen\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"SZ\", \"Inhalt\") "
                                         "VALUES (?, 2010, 3, 1, '0', ?)"),
                          {dn, inhalt});
        }
        s.bestaetigen();
        basStammdaten::StammdatenEinlesen(db);
    }
    // Handed to Lesen and afterwards to every Ausfuehren, so it is declared outside the block that
    // holds the connection.
    Zahlungsempfaenger::OffeneBetraege offen;
    Zahlungslauf::Auftrag a;
    {
        Datenbank db(gVerbindungOrdnerDB);
        const auto e = Zahlungsempfaenger::Lesen(db, Zahlungsempfaenger::Liste::Ueberweisung, 3, {}, Zahlungsempfaenger::Rahmen::Aktuell(), offen);
        // The order takes the amount as formatted text, while the payee read from the folder
        // carries it as a number.
        for (const auto& p : e.zeilen)
            a.zeilen.push_back({p.dn, QString::number(p.dn), p.name, p.anschrift, basLohn::BetragFormatieren(p.betrag), QString(), p.mark});
    }
    a.jahr = 2010;
    a.monat = 3;
    a.ausstellungsdatum = QDate(2010, 3, 15);
    a.abbuchungsdatum = a.ausstellungsdatum;
    a.bank = vorgaben().bank;
    a.abrechnung = true;
    a.firmenname = QStringLiteral("Muster GmbH");
    a.zielpfad = verzeichnis.path() + QStringLiteral("/L.Edi");
    a.jetzt = QDateTime(a.ausstellungsdatum, QTime(10, 0));
    const QString leer = QStringLiteral("#2010+3++180000++++*##########");
    for (auto _ : state) {
        // With the clock stopped, every employee's "Diverses" is set back to the same text, so
        // nothing a previous run stored there carries over into the next. The inner block also
        // ends this connection before the clock goes on.
        state.PauseTiming();
        {
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Diverses\" = ?"), {leer});
        }
        QFile::remove(a.zielpfad);  // each run writes a new file, none kept aside
        state.ResumeTiming();
        benchmark::DoNotOptimize(Zahlungslauf::Ausfuehren(a, offen).laenge);
    }
}
// With a fixed count the library does not call the function repeatedly to find a suitable number
// of iterations; each such call would fill the whole folder again.
BENCHMARK(BM_ZahlungslaufTausend)->Unit(benchmark::kMillisecond)->Iterations(3);

// Draws the list on a registered test device, so no real printer is needed. The name registered
// and the name in gDruckername must be the same.
void BM_UeberweisungslisteTausend(benchmark::State& state)
{
    druck::Seitenformat f;
    f.randLinks = f.randOben = f.randRechts = f.randUnten = 4;
    f.papierformat = 9;
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Bank"), f);
    gDruckername = QStringLiteral("Bank");
    std::vector<Ueberweisungsliste::Zeile> z;
    for (int i = 1; i <= kAnzahl; ++i)
        z.push_back({QString::number(i), QStringLiteral("Name%1 Eva").arg(i), QStringLiteral("Gasse 1, 1010 Wien"),
                     QStringLiteral("1.234,56"), QString(), QStringLiteral("J"), 20111, QStringLiteral("12345678")});
    Ueberweisungsliste::Kopf k;
    k.bank = vorgaben().bank;
    size_t seiten = 0;
    for (auto _ : state) {
        // Job and sum are new in each run, so pages and amounts do not add up over the iterations.
        Drucker dru;
        double summe = 0;
        Ueberweisungsliste::Drucken(dru, true, z, k, summe);
        seiten = dru.Auftrag().seiten.size();
    }
    // The page count of the last run is shown beside the time; a changed count means that the time
    // stands for a different amount of drawing.
    state.counters["Seiten"] = double(seiten);
    // All cases share one process, so the printer name and the test device are taken back for
    // those that follow.
    gDruckername.clear();
    druck::Druckgeraete::TestgeraeteAbmelden();
}
BENCHMARK(BM_UeberweisungslisteTausend)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
