// The send window's list with its purge over 20,000 outbox rows (50 of them annual wage-slip
// files of about 1 MB), beside the plain SELECT of the same rows; and a run writing 10,000 rows
// into one file, beside the composing alone and beside concatenating and encoding the same texts.
#include "../tests/socialinsurance/Ausgabezeilen.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "platform/Zeichensatz.h"
#include "socialinsurance/Eldadatei.h"
#include "socialinsurance/Meldungsliste.h"
#include "socialinsurance/Meldungsversand.h"

#include <QTemporaryDir>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace ausgabezeilen;

namespace {

// Builds anzahl small rows of four kinds in turn and then adds dateien large ones, so 20000 and 50
// give 20,050 rows. The content depends on the index alone, which makes each benchmark that passes
// the same numbers work on the same rows.
std::vector<Zeile> zeilen(int anzahl, int dateien)
{
    std::vector<Zeile> z;
    QStringList namen;
    for (int i = 0; i < 1000; ++i)
        namen << QStringLiteral("DN %1").arg(i);
    for (int i = 0; i < anzahl; ++i) {
        // The kind follows from i % 4, the fund from 11 + i % 9 and the account from i % 50. For i
        // = 5 that is a beitragsgrundlage row for fund 16, account K5 and name N5. As 4 and 9
        // share no factor, the three kinds with a fund meet all funds from 11 to 19 in time.
        switch (i % 4) {
        case 0: z.push_back(versichertenmeldung(int16_t(11 + i % 9), QStringLiteral("K%1").arg(i % 50), 3, QStringLiteral("N%1").arg(i))); break;
        case 1: z.push_back(beitragsgrundlage(int16_t(11 + i % 9), QStringLiteral("K%1").arg(i % 50), QStringLiteral("N%1").arg(i), 2, 2010)); break;
        case 2: z.push_back(beitragsnachweis(int16_t(11 + i % 9), QStringLiteral("K%1").arg(i % 50), 8, 2009, 1300, 20, QStringLiteral("1"))); break;
        default: z.push_back(austrittslohnzettel(1, 46, 1000 + i % 7, QStringLiteral("N%1").arg(i), 2, 2010)); break;
        }
    }
    // The 1,000 names are built once and handed to each of these rows, which is what makes them
    // large.
    for (int i = 0; i < dateien; ++i)
        z.push_back(lohnzetteldatei(202, 46, 2000 + i, namen));
    // IDs are the position plus one. Ausgabe does not write them into the table.
    for (size_t i = 0; i < z.size(); ++i)
        z[i].id = int32_t(i + 1);
    return z;
}

// Owns a temporary folder with freshly created databases and puts the given rows into the
// "Datenausgabe" table. The folder is deleted with the object, so the object has to outlive the
// timed loop. An empty list creates the databases without adding rows.
class Ausgabe {
public:
    explicit Ausgabe(const std::vector<Zeile>& z)
    {
        // The path is passed with its closing slash, and the databases must exist before the
        // connection below is opened.
        basDatenbanken::DatenbankenFuerTestAnlegen(m_dir.path() + QLatin1Char('/'), 1, 2010);
        Datenbank db(gVerbindungAllgemeinDB);
        // One transaction around the whole list. Without it each INSERT would be committed by
        // itself, and filling 20,000 rows would take far longer.
        db.ausfuehren(QStringLiteral("BEGIN"));
        for (const Zeile& r : z)
            db.ausfuehren(QStringLiteral("INSERT INTO \"Datenausgabe\" (\"Ordner\", \"Betrieb\", \"DNNummer\", \"DNName\", \"Monat\", "
                                         "\"Satzart\", \"Gruppe\", \"Krankenkasse\", \"Kontonummer\", \"Datensatz\") "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {int(r.ordner), int(r.betrieb), r.dnNummer, r.dnName, int(r.monat), int(r.satzart), r.gruppe,
                           int(r.krankenkasse), r.kontonummer, r.datensatz});
        db.ausfuehren(QStringLiteral("COMMIT"));
    }
    QString pfad(const QString& n) const { return m_dir.filePath(n); }

private:
    QTemporaryDir m_dir;
};

// Listing without deleting (the purge of the first round deletes, the later rounds find nothing):
// the rows are read and listed each round.
void BM_ListeMitBereinigung(benchmark::State& state)
{
    Ausgabe a(zeilen(20000, 50));
    gInKopie = false;
    for (auto _ : state) {
        const auto e = Meldungsliste::LesenUndBereinigen(Meldungsliste::AlleFilter());
        benchmark::DoNotOptimize(e.zellen.size());
    }
}
BENCHMARK(BM_ListeMitBereinigung)->Unit(benchmark::kMillisecond);

void BM_ListeNurSelect(benchmark::State& state)
{
    // A database of its own with the same input rows, so what the purge of the other benchmark
    // removes is still present here.
    Ausgabe a(zeilen(20000, 50));
    for (auto _ : state) {
        // The connection is opened in each round and counts towards the measured time.
        Datenbank db(gVerbindungAllgemeinDB);
        benchmark::DoNotOptimize(Datenausgabe::Lesen(db, gOrdner).size());
    }
}
BENCHMARK(BM_ListeNurSelect)->Unit(benchmark::kMillisecond);

// Sender, date and time are constants and not taken from the clock, so each run composes from the
// same inputs.
Eldadatei::Vorgaben vorgaben()
{
    Eldadatei::Vorgaben v;
    v.absender.name = QStringLiteral("Tischlerei Berger");
    v.absender.dvrNummer = 1234567;
    v.erstelldatum = QDate(2010, 3, 15);
    v.erstellzeit = QStringLiteral("10:05");
    v.softwarekennung = Eldadatei::Softwarekennung(QStringLiteral("2010.3.1"));
    return v;
}

void BM_DateiZusammensetzen(benchmark::State& state)
{
    // The year is set before the SV values are loaded. The load takes no argument, so it can learn
    // the year only from the global.
    gAbrechnungsjahr = 2010;
    basKrankenkassen::SVWerteLaden();
    std::vector<Zeile> z;
    for (int i = 0; i < 10000; ++i) {
        z.push_back(versichertenmeldung(int16_t(11 + i % 9), QStringLiteral("K"), 3, QStringLiteral("N%1").arg(i)));
        // These rows never pass through a database, so they get their IDs by hand, starting at 1.
        z.back().id = i + 1;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Eldadatei::Erstellen(z, vorgaben()).bytes.size());
}
BENCHMARK(BM_DateiZusammensetzen)->Unit(benchmark::kMillisecond);

// The floor: the same record texts concatenated with CR LF and encoded.
void BM_DateiNurVerkettenUndKodieren(benchmark::State& state)
{
    // The texts are made before the loop from the same calls as in BM_DateiZusammensetzen. Only
    // joining and encoding are timed, and the difference between the two results is the cost of
    // composing.
    std::vector<QString> texte;
    for (int i = 0; i < 10000; ++i)
        texte.push_back(versichertenmeldung(int16_t(11 + i % 9), QStringLiteral("K"), 3, QStringLiteral("N%1").arg(i)).datensatz);
    for (auto _ : state) {
        // A new string in each round without reserved space, so its growth is part of the time.
        QString s;
        for (const QString& t : texte) {
            s += t;
            s += QStringLiteral("\r\n");
        }
        benchmark::DoNotOptimize(vb::TextKodieren(s, vb::Zeichensatz::Windows1252).size());
    }
}
BENCHMARK(BM_DateiNurVerkettenUndKodieren)->Unit(benchmark::kMillisecond);

// The whole run: re-read by ID, compose, write, rename, mark, commit. Each round queues the rows
// again (not timed), since the run deletes them.
void BM_Versandlauf(benchmark::State& state)
{
    std::vector<Zeile> z;
    for (int i = 0; i < 10000; ++i)
        z.push_back(versichertenmeldung(int16_t(11 + i % 9), QStringLiteral("K"), 3, QStringLiteral("N%1").arg(i)));
    // The databases are created once and empty of these rows. Each round fills the table itself.
    Ausgabe a({});
    for (auto _ : state) {
        state.PauseTiming();
        {
            // This connection object and the next one each have a block of their own, so both have
            // ended before the timing resumes.
            Datenbank db(gVerbindungAllgemeinDB);
            db.ausfuehren(QStringLiteral("DELETE FROM \"Datenausgabe\""));
        }
        Meldungsversand::Auftrag auftrag;
        {
            Datenbank db(gVerbindungAllgemeinDB);
            db.ausfuehren(QStringLiteral("BEGIN"));
            // Folder and company are fixed at 1, the year and the two Schwerarbeit columns at 0.
            // The eight bound values must stay in the order of the columns from "DNName" to
            // "Monat".
            for (const Zeile& r : z)
                db.ausfuehren(QStringLiteral("INSERT INTO \"Datenausgabe\" (\"Ordner\", \"DNName\", \"Satzart\", \"Gruppe\", "
                                             "\"Krankenkasse\", \"Kontonummer\", \"Datensatz\", \"DNNummer\", \"Monat\", \"Betrieb\", "
                                             "\"Jahr\", \"KZSchwerarbeit\", \"SchwerarbeitDNNr\") VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0, 0)"),
                              {r.dnName, int(r.satzart), r.gruppe, int(r.krankenkasse), r.kontonummer, r.datensatz, r.dnNummer,
                               int(r.monat)});
            db.ausfuehren(QStringLiteral("COMMIT"));
            // The order takes the rows as read back and not from z, because the IDs by which the
            // run reads them again are given by the database on insertion.
            auftrag.zeilen = Datenausgabe::Lesen(db, gOrdner);
        }
        auftrag.vorgaben = vorgaben();
        auftrag.zielpfad = a.pfad(QStringLiteral("Meldungen.txt"));
        QFile::remove(auftrag.zielpfad);  // each run writes a new file, none kept aside
        state.ResumeTiming();
        benchmark::DoNotOptimize(Meldungsversand::Schreiben(auftrag).laenge);
    }
}
// The number of rounds is fixed because the library otherwise chooses it from the timed part alone
// and would repeat the untimed queueing of 10,000 rows many times over.
BENCHMARK(BM_Versandlauf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
