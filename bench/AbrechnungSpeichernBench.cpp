// Storing one payroll run in the sample folder (employee 1 copied from sample 9900, a computed
// March): the store that adds the month's rows, beside the same rows written by raw prepared
// statements in one transaction (slip row, account row, master-data update). The backup marks lie
// far ahead, so no archive is written; the statements per store are reported.
#include "OrdnerMitMonaten.h"
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "accounts/LohnkontoSpalten.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/Lohnkontozeile.h"
#include "platform/Datum.h"
#include "platform/Satzdatei.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kDN = 1;

// A temporary folder with databases for 2010 and one employee, to which the global working
// directory points. QTemporaryDir deletes the folder on destruction, so the object has to outlive
// every benchmark that uses it.
struct Musterordner {
    QTemporaryDir verzeichnis;
    int stammdatenID = 0;

    Musterordner()
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis.path() + QLatin1Char('/'), 1, 2010);
        gArbeitsverzeichnis = verzeichnis.path() + QLatin1Char('/');
        gAbrechnungsmonat = 3;
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
        // The sample row serves only as a template: number, settings and the other fields set here
        // replace its values before it is inserted as a new row.
        s->DNNummer = kDN;
        s->Betrieb = 1;
        s->Einstellungen = QString(90, u'0');
        s->Diverses = QStringLiteral("###########");
        // The ID is kept because the runs need it later: lauf puts it into the payroll state and
        // the raw UPDATE selects the row by it.
        stammdatenID = StammdatenZeilen::Einfuegen(db, *s);
        // Read after the insert, so that the master data in memory include the new employee.
        basStammdaten::StammdatenEinlesen(db);
        // The backup marks far ahead: no archive within the benchmark.
        Satzdatei(gArbeitsverzeichnis + InterneSicherung::Statusdateiname(gOrdner, gAbrechnungsjahr), 192)
            .aendern(1, [](QByteArray& r) {
                // Each mark takes four bytes of the 192-byte record, at offsets 8, 12 and 24. One
                // billion still fits a signed 32-bit value, whose limit is 2,147,483,647.
                Satzfeld::Int32Schreiben(r, 8, 1000000000);
                Satzfeld::Int32Schreiben(r, 12, 1000000000);
                Satzfeld::Int32Schreiben(r, 24, 1000000000);
            });
    }

    // Builds a fresh state on each call, so a store starts from the same input whatever the
    // previous one did to its own.
    LohnlaufZustand lauf() const
    {
        LohnlaufZustand z = bench::Monatszustand(kDN, stammdatenID, 3);
        z.mDruck.mDruckWerte[1] = 12;
        z.mDruck.mDruckWerte[9] = 1361.59;
        for (int i = 0; i < 12; ++i)
            z.mDruck.mDruckZeilen += QStringLiteral("Gehalt\t\t\t\t\t2.000,00\t   Ja       Ja\t");
        z.mDruck.mDruckKopf[1] = QStringLiteral("Muster Maria");
        z.mDruck.mDruckKopf[5] = QStringLiteral("N e t t o:");
        return z;
    }

    // Empties the two tables that receive new rows, so every iteration inserts into the same empty
    // state. The master-data row stays, as the stores update it.
    void leeren()
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
        db.ausfuehren(QStringLiteral("DELETE FROM \"Abrechnungen\""));
    }
};

Musterordner& ordner()
{
    // Built on the first call and shared by both benchmarks, which keeps the costly setup out of
    // their loops.
    static std::unique_ptr<Musterordner> o = std::make_unique<Musterordner>();
    return *o;
}

} // namespace

static void BM_AbrechnungSpeichern(benchmark::State& state)
{
    Musterordner& o = ordner();
    AbrechnungsfensterRegeln::Fensterwerte w;
    int zaehler = 10;
    quint64 anweisungen = 0;
    for (auto _ : state) {
        // Clearing the tables and building the state are preparation and must not count towards
        // the store's time.
        state.PauseTiming();
        o.leeren();
        LohnlaufZustand z = o.lauf();
        state.ResumeTiming();
        // The statement counter runs on across the whole program, so the difference belongs to
        // this one store: 500 before and 512 after would give 12. Each pass overwrites the figure,
        // and the last one is reported.
        const quint64 vorher = AusgefuehrteAnweisungen();
        const auto e = AbrechnungSpeichern::Speichern(z, w, zaehler);
        anweisungen = AusgefuehrteAnweisungen() - vorher;
        benchmark::DoNotOptimize(e.neueId);
    }
    state.counters["Anweisungen"] = static_cast<double>(anweisungen);
}
BENCHMARK(BM_AbrechnungSpeichern)->Unit(benchmark::kMillisecond);

// The same rows by raw prepared statements: the slip row, the account row with every column, the
// master-data update, in one transaction.
static void BM_AbrechnungSpeichernRoheAnweisungen(benchmark::State& state)
{
    Musterordner& o = ordner();
    AbrechnungsfensterRegeln::Fensterwerte w;
    LohnlaufZustand vorlage = o.lauf();
    // The row and the slip text are computed before the loop, so the raw variant times the
    // database work alone, without the calculation behind it.
    const Lohnkontozeile::Zeile zeile = Lohnkontozeile::Bilden(vorlage, w);
    Abrechnungsdruck druck = vorlage.mDruck;
    const QString inhalt = Abrechnungstext::InhaltSchreiben(druck);
    QStringList namen, platzhalter;
    QVariantList werte;
    for (const auto& s : lohnkonto::LohnkontoSpalten()) {
        // The key column is left out, leaving the database to assign the ID.
        if (s.spalte == QLatin1String("ID"))
            continue;
        // Name, placeholder and value are appended in the same pass, so the three lists keep the
        // same length and order, on which the positional binding below depends.
        namen << Bezeichner(s.spalte);
        platzhalter << QStringLiteral("?");
        // A column without a reader function receives the wage-type text of the row.
        QVariant v = s.lesen ? s.lesen(zeile.werte) : QVariant(zeile.lohnarten);
        // Dates are bound as serial numbers and booleans as -1 or 0, so true becomes -1; other
        // values go in unchanged.
        if (v.typeId() == QMetaType::QDate)
            v = vb::DatumAlsSerial(v.toDate());
        else if (v.typeId() == QMetaType::Bool)
            v = v.toBool() ? -1 : 0;
        werte << v;
    }
    const QString lk = QStringLiteral("INSERT INTO \"Lohnkonten\" (") + namen.join(u',') + QStringLiteral(") VALUES (")
                       + platzhalter.join(u',') + u')';
    for (auto _ : state) {
        state.PauseTiming();
        o.leeren();
        state.ResumeTiming();
        // Opening the connection lies inside the timed part, as does the commit at the end.
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Abrechnungen\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"SZ\", \"Inhalt\", "
                                     "\"BeschäftigungNummer\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {kDN, 2010, 3, 1, QStringLiteral("0"), inhalt, 1});
        Abfrage a(db, lk);
        a.bind(werte).ausfuehren();
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Einstellungen\" = ?, \"Vermerk\" = ?, \"Diverses\" = ?, "
                                     "\"VorschlägeLohnarten\" = ? WHERE \"ID\" = ?"),
                      {QString(90, u'0'), QStringLiteral("2"), QStringLiteral("#2010+3++136159++++*#########"),
                       zeile.vorschlaege, o.stammdatenID});
        t.bestaetigen();
    }
}
BENCHMARK(BM_AbrechnungSpeichernRoheAnweisungen)->Unit(benchmark::kMillisecond);
