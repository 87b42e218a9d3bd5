// Creating a new folder database with its default content: every new client and every test
// fixture pays for it.
#include "Testdatenbanken.h"
#include "Grundlagen/basKontext.h"
#include "data/basDatenbanken.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

// Two benchmarks run here: one times the creation of a new folder database, the other builds a
// file of schema version 0 and times its upgrade. For the upgrade, the current schema is cut back
// to the old one, the two large tables get a prepared insert with default values, and all rows are
// written before the clock starts. The file is then reopened, given its missing tables, upgraded
// and checked. Both benchmarks set the global folder and year first and reset that context at the
// end; the upgrade also installs a hook that has to be removed again.
static void BM_NeueOrdnerDatenbank(benchmark::State& state)
{
    QTemporaryDir dir;
    gOrdner = 2;
    gAbrechnungsjahr = 2010;
    int n = 0;
    for (auto _ : state) {
        const QString pfad = QDir(dir.path()).filePath(QStringLiteral("LohnE%1.mdb").arg(++n));
        basDatenbanken::OrdnerDBErstellen(pfad);
        // Deleting the file stays out of the measured time.
        state.PauseTiming();
        QFile::remove(pfad);
        state.ResumeTiming();
    }
    KontextZuruecksetzen();
}
BENCHMARK(BM_NeueOrdnerDatenbank)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---------------------------------------------------------------------------------------------
// Upgrading a folder that an early program version left (schema version 0) with 1,000 employees
// and ten years of monthly payroll accounts each: what a client with a long history waits for on
// the first start of the new program.

namespace {

using namespace basDatenbanken;

// With kJahre this gives 1000 x 10 x 12 = 120,000 payroll accounts, the number the check after the
// upgrade expects.
constexpr int kDienstnehmer = 1000;
constexpr int kJahre = 10;
constexpr int kErstesJahr = 1995;

// Columns that the upgrade steps add; a file of version 0 has none of them.
constexpr std::pair<const char*, const char*> kSpaeterHinzugefuegt[] = {
    {"Lohnkonten", "Ecard"}, {"Firmenstammdaten", "Gemeindekennziffer"}, {"Stammdaten", "ID_Arbeitsstaette"},
    {"Firmenstammdaten", "ID_Arbeitsstaette"}, {"AvisoDienstnehmer", "ID_Arbeitsstaette"},
    {"Lohnkonten", "ALVRückverrechnung2007"}, {"Lohnkonten", "ProgrammVersion"}, {"Lohnkonten", "WerktageUE"},
    {"AvisoDienstnehmer", "FallweiseBeschaeftigt"}, {"Lohnkonten", "VomDGÜbernommeneSVBeiträge"},
    {"Lohnkonten", "MehrarbeitTZPflichtig"}, {"Lohnkonten", "StundenTZMehrarbeit"},
    {"Lohnkonten", "ProzentsatzTZMehrarbeit"}, {"Stammdaten", "ProzentsatzTZMehrarbeit"},
    {"Stammdaten", "Landarbeiterkammerumlage"}, {"Lohnkonten", "MVBemessungJahresüberschreitend"},
    {"Lohnkonten", "Landarbeiterkammerumlage"}, {"AvisoDienstnehmer", "Fallweise_Beschäftigungstage"},
    {"Lohnkonten", "Wirkliche_SVGruppe"}, {"Lohnkonten", "N25a_Lfd"}, {"Lohnkonten", "N25b_Lfd"},
    {"Lohnkonten", "N25c_Lfd"}, {"Lohnkonten", "N25a_SZ"}, {"Lohnkonten", "N25b_SZ"}, {"Lohnkonten", "N25c_SZ"},
    {"Firmenstammdaten", "Fax"}, {"Firmenstammdaten", "EMail"},
};

// The table is compared along with the column because names recur: ID_Arbeitsstaette is listed for
// three tables, ALVRückverrechnung2007 for Lohnkonten alone.
bool spaeterHinzugefuegt(const QString& tabelle, const QString& spalte)
{
    for (const auto& [t, s] : kSpaeterHinzugefuegt)
        if (tabelle == QString::fromUtf8(t) && spalte == QString::fromUtf8(s))
            return true;
    return false;
}

// The tables of version 0 with their columns of that time: no DBVersion, Sonstiges,
// Arbeitsstaetten or Schwerarbeitszeiten yet, FallweiseBeschäftigt a Memo, and
// ALVRückverrechnung2007 still in Firmenstammdaten.
void schemaVersion0Anlegen(Datenbank& db)
{
    // The old layout is the current schema minus the listed columns. A column that a new upgrade
    // step adds must therefore also go into kSpaeterHinzugefuegt, or the version 0 file would
    // already contain it.
    for (const TabellenSchema& schema : OrdnerSchema()) {
        const QString tabelle = QString::fromUtf8(schema.name);
        if (tabelle == QLatin1String("DBVersion") || tabelle == QLatin1String("Sonstiges") ||
            tabelle == QLatin1String("Arbeitsstaetten") || tabelle == QLatin1String("Schwerarbeitszeiten"))
            continue;
        TabellenDefinition tdf(tabelle);
        for (const SpaltenDef& d : schema.spalten) {
            const QString name = QString::fromUtf8(d.name);
            if (spaeterHinzugefuegt(tabelle, name))
                continue;
            const int typ = name == QLatin1String("FallweiseBeschäftigt") ? int(dbMemo) : d.typ;
            FeldAnfuegen(tdf, name, typ, d.groesse, d.standardNull ? std::optional<QVariant>(0) : std::nullopt);
            // A column becomes a counter only if it also has an index; the index takes the name of
            // its column.
            if (d.index != IndexArt::Keiner) {
                if (d.zaehler)
                    tdf.zaehlerSetzen(name);
                tdf.indexAnfuegen(name, name, d.index == IndexArt::Primaer);
            }
        }
        // Filtering the current schema can only leave columns out, so this one is added by hand.
        if (tabelle == QLatin1String("Firmenstammdaten"))
            FeldAnfuegen(tdf, QStringLiteral("ALVRückverrechnung2007"), dbDouble, 0);
        tdf.anfuegen(db);
    }
    // This comes after the loop because the relation needs both of its tables to exist.
    BeziehungStammdatenLohnkontenAnlegen(db);
}

// An insert of every column but the counter with a value in each (amounts with cents, texts of up
// to 8 characters, memos of 60), so the rows are as large as a fully used account; `eigene` names
// the columns whose value the caller binds per row, in this order.
struct Zeilenvorlage {
    QString sql;
    // One default for each placeholder in sql, in the same order.
    QVariantList werte;
    // Indexes into werte, sorted by the caller's list and not by the table's column order.
    std::vector<int> eigenePositionen;
};

// Reads the columns from the table as it was created, not from the schema, so the insert fits
// whatever schemaVersion0Anlegen left in it.
Zeilenvorlage vorlage(Datenbank& db, const QString& tabelle, const QStringList& eigene)
{
    Zeilenvorlage v;
    QStringList spalten;
    std::vector<std::pair<QString, int>> gefunden;
    Abfrage a(db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"));
    a.bind(tabelle).ausfuehren();
    while (a.naechste()) {
        const QString name = a.wert(0).toString();
        // Primary key columns get no placeholder: the database assigns the value, and the caller
        // fetches it with letzteId.
        if (a.wert(2).toInt() != 0)
            continue;  // the counter
        const QString typ = a.wert(1).toString().toUpper();
        // Taken before the value is appended, so n is the index of this column's placeholder;
        // skipped key columns don't count.
        const int n = static_cast<int>(v.werte.size());
        spalten << Bezeichner(name);
        if (const qsizetype i = eigene.indexOf(name); i >= 0)
            gefunden.emplace_back(name, n);
        if (typ.startsWith(QLatin1String("INTEGER"))) {
            v.werte << (n % 3);
        } else if (typ.startsWith(QLatin1String("REAL"))) {
            v.werte << 123.45 + n;
        } else {
            const SpaltenDef* d = OrdnerSpalte(tabelle, name);
            // A text column of size 5 gets 5 characters and one of size 50 gets 8. Memos, and
            // columns that the schema doesn't know, get 60.
            const int laenge = (d && d->typ == dbText && d->groesse > 0) ? qMin<int>(d->groesse, 8) : 60;
            v.werte << QString(laenge, QLatin1Char('x'));
        }
    }
    // Puts the positions into the caller's order: if the caller names A, B and the table has B at
    // 2 and A at 7, the result is 7, 2.
    for (const QString& e : eigene)
        for (const auto& [name, n] : gefunden)
            if (name == e)
                v.eigenePositionen.push_back(n);
    // A missing name would shift all later positions by one and put values into the wrong columns,
    // so it ends the run here.
    if (v.eigenePositionen.size() != static_cast<size_t>(eigene.size()))
        throw DatenbankFehler(QStringLiteral("Spalte fehlt in %1").arg(tabelle));
    QStringList fragen;
    for (int i = 0; i < spalten.size(); ++i)
        fragen << QStringLiteral("?");
    v.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(Bezeichner(tabelle), spalten.join(QStringLiteral(", ")), fragen.join(QStringLiteral(", ")));
    return v;
}

// A folder database of version 0 with kDienstnehmer employees and kJahre x 12 payroll accounts
// each, written in one transaction with bound values.
void ordnerVersion0MitDatenAnlegen(const QString& pfad)
{
    Datenbank db(pfad, Datenbank::Modus::Neu);
    // Without the common transaction, SQLite would commit each of the 121,000 inserts on its own.
    Transaktion t(db);
    schemaVersion0Anlegen(db);

    // Commuter allowances of the old tables (the upgrade replaces them), places with an
    // apostrophe and in different letter case (one workplace each), groups with and without e-card.
    static const float kPendler[] = {0.f, 20.25f, 37.5f, 111.f, 15.f};
    static const char* const kOrte[] = {"Wien", "WIEN", "Linz", "St. Martin's", "Graz", ""};
    static const int kGruppen[] = {1, 30, 28, 2};

    // The order of these names is the contract with the list `eigene` in the loop below: change
    // both together.
    Zeilenvorlage sv = vorlage(db, QStringLiteral("Stammdaten"),
                               {QStringLiteral("Betrieb"), QStringLiteral("DNNummer"), QStringLiteral("Zuname"),
                                QStringLiteral("Vorname"), QStringLiteral("Versicherungsnummer"), QStringLiteral("SVGruppe"),
                                QStringLiteral("Pendlerfreibetrag"), QStringLiteral("PLZArbeitsort"), QStringLiteral("Arbeitsort"),
                                QStringLiteral("JahresüberschreitendeEintragungen"), QStringLiteral("FallweiseBeschäftigt"),
                                QStringLiteral("Gehalt")});
    Abfrage stamm(db, sv.sql);
    std::vector<qlonglong> ids;
    ids.reserve(kDienstnehmer);
    for (int dn = 1; dn <= kDienstnehmer; ++dn) {
        // The remainders mix the cases. Employee 7 gets firm 1 + 7 % 3 = 2, group kGruppen[3] = 2,
        // allowance kPendler[2] = 37.5, postcode 1020 and the place "WIEN".
        const QVariantList eigene = {
            1 + dn % 3, dn, QStringLiteral("Zuname%1").arg(dn), QStringLiteral("Vorname"),
            QStringLiteral("%1010170").arg(1000 + dn % 9000), kGruppen[dn % 4], double(kPendler[dn % 5]),
            1010 + 10 * (dn % 6), QString::fromUtf8(kOrte[dn % 6]),
            QStringLiteral("2003+0+0+0+0+a<<<>+0+x+y+#2004+1+1+1+1+b<<<>+0+x+y+#"), QStringLiteral("1,2,3"),
            2000.0 + dn};
        // A fresh copy for each row keeps the template's defaults unchanged.
        QVariantList werte = sv.werte;
        for (size_t i = 0; i < sv.eigenePositionen.size(); ++i)
            werte[sv.eigenePositionen[i]] = eigene[static_cast<qsizetype>(i)];
        stamm.bind(werte).ausfuehren();
        // Employee dn ends up at ids[dn - 1], where the accounts below look up their StammdatenID.
        ids.push_back(stamm.letzteId().toLongLong());
    }
    stamm.beenden();

    Zeilenvorlage lv = vorlage(db, QStringLiteral("Lohnkonten"),
                               {QStringLiteral("StammdatenID"), QStringLiteral("DNNummer"), QStringLiteral("Betrieb"),
                                QStringLiteral("Jahr"), QStringLiteral("Monat"), QStringLiteral("Gehalt")});
    Abfrage konto(db, lv.sql);
    // The firm is computed as 1 + dn % 3, as for the employee's master record, so both agree.
    for (int dn = 1; dn <= kDienstnehmer; ++dn)
        for (int jahr = kErstesJahr; jahr < kErstesJahr + kJahre; ++jahr)
            for (int monat = 1; monat <= 12; ++monat) {
                const QVariantList eigene = {ids[static_cast<size_t>(dn - 1)], dn, 1 + dn % 3, jahr, monat, 2000.0 + dn};
                QVariantList werte = lv.werte;
                for (size_t i = 0; i < lv.eigenePositionen.size(); ++i)
                    werte[lv.eigenePositionen[i]] = eigene[static_cast<qsizetype>(i)];
                konto.bind(werte).ausfuehren();
            }
    // The statement is ended before the commit, so it is no longer active on the connection when
    // the transaction closes.
    konto.beenden();
    t.bestaetigen();
}

} // namespace

// Building the file and checking the result stay outside the manual time; opening, both upgrade
// phases and closing are inside it.
static void BM_OrdnerAktualisierenVersion0(benchmark::State& state)
{
    QTemporaryDir dir;
    gOrdner = 1;
    gAbrechnungsjahr = 2010;
    double fehlendeMs = 0, aktualisierenMs = 0, dateiMB = 0;
    // Where the time goes: the upgrade passes a check point after the work of each step; the time
    // up to it includes the commit of the step before.
    using Uhr = std::chrono::steady_clock;
    // Indexed by step number, so element 0 stays unused. The sums run over all iterations and are
    // divided at the end.
    std::vector<double> schrittMs(kOrdnerDBVersion + 1, 0.0);
    Uhr::time_point letzterPunkt;
    // The hook captures local variables by reference, so it must not outlive this function.
    FehlerhakenSetzen([&](const QString& stelle) {
        if (!stelle.startsWith(QLatin1String("Aktualisieren:")))
            return;
        // The prefix has 14 characters, so "Aktualisieren:3" gives 3. Text that is not a number
        // gives 0, which the range check below ignores.
        const int schritt = stelle.mid(14).toInt();
        // The clock is read once and used both as the end of this step and the start of the next,
        // so no time is lost between them.
        const auto jetzt = Uhr::now();
        if (schritt >= 1 && schritt <= kOrdnerDBVersion)
            schrittMs[static_cast<size_t>(schritt)] += std::chrono::duration<double, std::milli>(jetzt - letzterPunkt).count();
        letzterPunkt = jetzt;
    });
    int n = 0;
    for (auto _ : state) {
        const QString pfad = QDir(dir.path()).filePath(QStringLiteral("LohnE1_%1.mdb").arg(++n));
        ordnerVersion0MitDatenAnlegen(pfad);
        dateiMB = static_cast<double>(QFileInfo(pfad).size()) / (1024.0 * 1024.0);

        bool ok = false;
        const auto beginn = Uhr::now();
        Uhr::time_point mitte;
        {
            // The inner block closes the database before the end time is taken, so closing counts
            // as part of the upgrade.
            Datenbank db(pfad);
            const int16_t version = FehlendeTabellenAnlegen(db);
            mitte = Uhr::now();
            // Step 1 is measured from here; otherwise it would include the creation of the missing
            // tables.
            letzterPunkt = mitte;
            // If the file doesn't report version 0, the upgrade is not run and the check below
            // fails.
            ok = version == 0 && OrdnerDBAktualisieren(db, version);
        }
        const auto ende = Uhr::now();
        state.SetIterationTime(std::chrono::duration<double>(ende - beginn).count());
        fehlendeMs += std::chrono::duration<double, std::milli>(mitte - beginn).count();
        aktualisierenMs += std::chrono::duration<double, std::milli>(ende - mitte).count();

        Datenbank db(pfad);
        // Each account must hold 0 or an empty text in the added columns. A NULL fails these
        // comparisons, so a column that was added but not filled lowers the count below 120,000.
        if (!ok || OrdnerDBVersionLesen(db) != kOrdnerDBVersion ||
            db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Lohnkonten\" WHERE \"N25c_SZ\" = 0 AND \"Ecard\" = 0 "
                                   "AND \"ProgrammVersion\" = '' AND \"Wirkliche_SVGruppe\" = 0")).toInt() !=
                kDienstnehmer * kJahre * 12) {
            state.SkipWithError("Die Aktualisierung auf Version 13 ist nicht vollständig gelaufen.");
            // Leaves only the loop, so the hook and the context are still reset below.
            break;
        }
        QFile::remove(pfad);
    }
    state.counters["FehlendeTabellen_ms"] = benchmark::Counter(fehlendeMs / n);
    state.counters["Aktualisieren_ms"] = benchmark::Counter(aktualisierenMs / n);
    state.counters["Lohnkonten"] = benchmark::Counter(kDienstnehmer * kJahre * 12);
    state.counters["Datei_MB"] = benchmark::Counter(dateiMB);
    // Two digits, as in Schritt03_ms, keep the steps in numerical order when the counters are
    // sorted by name. Time after the last check point belongs to no step, so their sum can be less
    // than Aktualisieren_ms.
    for (int schritt = 1; schritt <= kOrdnerDBVersion; ++schritt)
        state.counters[QStringLiteral("Schritt%1_ms").arg(schritt, 2, 10, QLatin1Char('0')).toStdString()] =
            benchmark::Counter(schrittMs[static_cast<size_t>(schritt)] / n);
    FehlerhakenSetzen({});
    KontextZuruecksetzen();
}
BENCHMARK(BM_OrdnerAktualisierenVersion0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
