// How the paths of a large folder grow: each on folders of 1,000 and 5,000 employees with the twelve
// months of 2010 stored, beside its raw work (the same rows read or written by raw prepared
// statements, or the same bytes written to a plain file), so that the ratio and the growth from
// 1,000 to 5,000 (exponent ln(t5000 / t1000) / ln 5; 1 is linear) show.
//   Zahlungslauf    the payment-order file of month 12 with every payee's statement
//   Monatslauf      90 employees of month 12 loaded and stored, the internal stands written every
//                   ninth store as the run writes them (time per employee; also at 100 employees)
//   InterneSicherung one internal stand of the folder, beside a copy of its database file
//   Jahreslohnzettel the annual returns of every employee, in batches of at most 1,000
//   LohnkontenDatei the payroll-accounts data file of every account (peak memory reported)
// Everything is written into temporary directories.
#include "OrdnerMitMonaten.h"
#include "StilleAnzeige.h"

#include "accounts/LohnkontoSpalten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "monthend/Zahlungsempfaenger.h"
#include "monthend/Zahlungslauf.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/DienstnehmerLaden.h"
#include "payroll/Lohnkontozeile.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/Datum.h"
#include "platform/Satzdatei.h"
#include "platform/Zeichensatz.h"
#include "platform/vb.h"
#include "yearend/Artkatalog.h"
#include "yearend/Jahreslohnzettel.h"
#include "yearend/Jahresmerkmale.h"
#include "yearend/LohnkontenDatei.h"

#include <QFile>
#include <QSaveFile>

#include <benchmark/benchmark.h>

namespace {

using bench::OrdnerMitMonaten;

// ---- Peak memory of the process (VmHWM), reset before a measured step.

void spitzeZuruecksetzen()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double speicherMiB(const char* feld)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith(feld))
            return z.mid(qstrlen(feld)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// ---- Payment-order file

// Month 12 as the transfer window lists it, every payee marked.
Zahlungslauf::Auftrag zahlungsauftrag(OrdnerMitMonaten& o, Zahlungsempfaenger::OffeneBetraege& offen)
{
    Zahlungslauf::Auftrag a;
    Datenbank db(gVerbindungOrdnerDB);
    const auto e = Zahlungsempfaenger::Lesen(db, Zahlungsempfaenger::Liste::Ueberweisung, 12, {}, Zahlungsempfaenger::Rahmen::Aktuell(),
                                             offen);
    for (const auto& p : e.zeilen)
        a.zeilen.push_back({p.dn, QString::number(p.dn), p.name, p.anschrift, basLohn::BetragFormatieren(p.betrag), QString(), p.mark});
    a.jahr = 2010;
    a.monat = 12;
    a.ausstellungsdatum = QDate(2010, 12, 15);
    a.abbuchungsdatum = a.ausstellungsdatum;
    a.bank = {QStringLiteral("Sparkasse"), QStringLiteral("20111"), QStringLiteral("555"), QStringLiteral("SPK"), QStringLiteral("M")};
    a.abrechnung = true;
    a.firmenname = QStringLiteral("Muster GmbH");
    a.zielpfad = o.arbeitsverzeichnis + QStringLiteral("L.Edi");
    a.jetzt = QDateTime(a.ausstellungsdatum, QTime(10, 0));
    return a;
}

const QString kOffen = QStringLiteral("#2010+12++141159++++*#########");

void BM_Zahlungslauf(benchmark::State& state)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)));
    Zahlungsempfaenger::OffeneBetraege offen;
    const Zahlungslauf::Auftrag a = zahlungsauftrag(*o, offen);
    int bezahlt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Diverses\" = ?"), {kOffen});
        }
        state.ResumeTiming();
        bezahlt = Zahlungslauf::Ausfuehren(a, offen).bezahlt;
    }
    state.counters["Empfaenger"] = bezahlt;
}
BENCHMARK(BM_Zahlungslauf)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The raw work: the payees and the month's statements read once, nine segments a payee joined, the
// histories written in one transaction, the file written.
void BM_ZahlungslaufRoh(benchmark::State& state)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)));
    const QString ziel = o->arbeitsverzeichnis + QStringLiteral("L.Edi");
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        QHash<int, QString> inhalte;
        {
            Abfrage q(db, QStringLiteral("SELECT \"DNNummer\", \"Inhalt\" FROM \"Abrechnungen\" WHERE \"Jahr\" = ? AND \"Monat\" = ?"));
            q.bind({2010, 12}).ausfuehren();
            while (q.naechste())
                inhalte.insert(q.wert(0).toInt(), q.wert(1).toString());
        }
        QString d;
        std::vector<std::pair<QVariant, QString>> neu;
        {
            Abfrage q(db, QStringLiteral("SELECT \"ID\", \"DNNummer\", \"Diverses\", \"BLZ\", \"Kontonummer\", \"Zuname\" FROM \"Stammdaten\" "
                                         "WHERE \"BLZ\" > 0 ORDER BY \"ID\""));
            q.ausfuehren();
            while (q.naechste()) {
                const QString& text = inhalte[q.wert(1).toInt()];
                d += QStringLiteral("SEQ++1'MOA+9:1411,59:EUR'RFF+CR:1'RFF+PQ:Lohn'FII+BF+") + q.wert(4).toString() + u':'
                     + q.wert(5).toString() + u'+' + q.wert(3).toString() + QStringLiteral("+AT'PRC+11'FTX+PMD+++")
                     + text.left(140) + u'\'';
                neu.emplace_back(q.wert(0), q.wert(2).toString() + u'+');
            }
        }
        for (const auto& [id, diverses] : neu)
            db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Diverses\" = ? WHERE \"ID\" = ?"), {diverses, id});
        QFile f(ziel);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(d.toLatin1());
        f.close();
        t.bestaetigen();
    }
}
BENCHMARK(BM_ZahlungslaufRoh)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- The month's run

constexpr int kLaufDN = 90;  // ten stands of the rotation

// Month 12 not yet stored; the stands' marks at 0, so the run writes a stand at its first store
// and then every ninth, as in a folder whose last stand lies a few stores back.
void monatVorbereiten(int n, bool rotation)
{
    Datenbank db(gVerbindungOrdnerDB);
    db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\" WHERE \"Jahr\" = 2010 AND \"Monat\" = 12"));
    db.ausfuehren(QStringLiteral("DELETE FROM \"Abrechnungen\" WHERE \"Jahr\" = 2010 AND \"Monat\" = 12"));
    const int32_t marke = rotation ? 0 : 1000000000;
    Satzdatei(gArbeitsverzeichnis + InterneSicherung::Statusdateiname(gOrdner, gAbrechnungsjahr), 192).aendern(1, [&](QByteArray& r) {
        Satzfeld::Int32Schreiben(r, 8, marke);
        Satzfeld::Int32Schreiben(r, 12, marke);
        Satzfeld::Int32Schreiben(r, 24, 1000000000);
    });
    (void)n;
}

void Monatslauf(benchmark::State& state, bool rotation)
{
    const int n = int(state.range(0));
    auto o = OrdnerMitMonaten::Kopie(n);
    {
        Datenbank db(gVerbindungOrdnerDB);
        basStammdaten::StammdatenEinlesen(db);
    }
    basKrankenkassen::SVWerteLaden();
    basLohnsteuer::LohnsteuerwerteLaden();
    bench::StilleAnzeige anzeige;
    AbrechnungsfensterRegeln::Fensterwerte w;
    w.mAnzahlAktiveDN = n;
    // The loads above leave the period at January, a stored month: the run would update its rows,
    // add none and never reach the stands. December is the month the preparation empties.
    gAbrechnungsmonat = 12;
    int staende = 0;
    for (auto _ : state) {
        state.PauseTiming();
        monatVorbereiten(n, rotation);
        state.ResumeTiming();
        int zaehler = 0;
        staende = 0;
        for (int i = 0; i < kLaufDN; ++i) {
            LohnlaufZustand z;
            z.mBetrieb = 1;
            z.mDNNummer = 1 + i * (n / kLaufDN);
            DienstnehmerLaden::Umgebung u{anzeige};
            DienstnehmerLaden::Laden(z, u);
            z.Monat().Gehalt = 2000;
            z.Monat().BruttoLfd = 2023.5;
            z.mDruck.mDruckWerte[9] = 1411.59;
            z.mDruck.mDruckKopf[5] = QStringLiteral("N e t t o:");
            const auto e = AbrechnungSpeichern::Speichern(z, w, zaehler);
            staende += e.archiv.isNull() ? 0 : 1;
            if (!e.gespeichert)
                state.SkipWithError("nicht gespeichert");
            if (!e.archivFehler.isEmpty())
                state.SetLabel(e.archivFehler.toStdString());
        }
    }
    state.counters["Staende"] = staende;
    state.counters["JeDienstnehmer"] = benchmark::Counter(kLaufDN, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Monatslauf(benchmark::State& state) { Monatslauf(state, true); }
BENCHMARK(BM_Monatslauf)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MonatslaufOhneStaende(benchmark::State& state) { Monatslauf(state, false); }
BENCHMARK(BM_MonatslaufOhneStaende)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The raw work of the same 90 employees: the master-data row and the accounts of the year read by
// the employee's key, the slip, the account row with every column and the master-data update written
// in one transaction, and at every ninth store a copy of the database file.
void BM_MonatslaufRoh(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto o = OrdnerMitMonaten::Kopie(n);
    QStringList namen, platzhalter;
    QVariantList vorlage;
    int stelleDN = -1, stelleID = -1, stelleMonat = -1;
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, QStringLiteral("SELECT * FROM \"Lohnkonten\" LIMIT 1"));
        a.ausfuehren();
        a.naechste();
        const QSqlRecord r = a.q().record();
        for (int i = 0; i < r.count(); ++i) {
            if (r.fieldName(i) == QLatin1String("ID"))
                continue;
            if (r.fieldName(i) == QLatin1String("DNNummer")) stelleDN = int(vorlage.size());
            if (r.fieldName(i) == QLatin1String("StammdatenID")) stelleID = int(vorlage.size());
            if (r.fieldName(i) == QLatin1String("Monat")) stelleMonat = int(vorlage.size());
            namen << Bezeichner(r.fieldName(i));
            platzhalter << QStringLiteral("?");
            vorlage << a.wert(i);
        }
    }
    const QString lk = QStringLiteral("INSERT INTO \"Lohnkonten\" (") + namen.join(u',') + QStringLiteral(") VALUES (")
                       + platzhalter.join(u',') + u')';
    const QString inhalt = bench::GespeicherteAbrechnung();
    const QString kopie = o->arbeitsverzeichnis + QStringLiteral("Kopie.mdb");
    for (auto _ : state) {
        state.PauseTiming();
        monatVorbereiten(n, true);
        state.ResumeTiming();
        for (int i = 0; i < kLaufDN; ++i) {
            const int dn = 1 + i * (n / kLaufDN);
            Datenbank db(gVerbindungOrdnerDB);
            QVariant id;
            {
                Abfrage s(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"));
                s.bind(dn).ausfuehren();
                s.naechste();
                id = s.wert(0);
                Abfrage l(db, QStringLiteral("SELECT * FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Jahr\" >= ?"));
                l.bind({dn, 2009}).ausfuehren();
                while (l.naechste())
                    benchmark::DoNotOptimize(l.wert(5));
            }
            Transaktion t(db);
            db.ausfuehren(QString::fromUtf8("INSERT INTO \"Abrechnungen\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"SZ\", \"Inhalt\", "
                                            "\"BeschäftigungNummer\") VALUES (?, 2010, 12, 1, '0', ?, 1)"),
                          {dn, inhalt});
            QVariantList werte = vorlage;
            werte[stelleDN] = dn;
            werte[stelleID] = id;
            werte[stelleMonat] = 12;
            Abfrage a(db, lk);
            a.bind(werte).ausfuehren();
            db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Diverses\" = ? WHERE \"ID\" = ?"), {kOffen, id});
            t.bestaetigen();
            if (i % 9 == 0) {
                QFile::remove(kopie);
                QFile::copy(o->datenbank(), kopie);
            }
        }
    }
    state.counters["JeDienstnehmer"] = benchmark::Counter(kLaufDN, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MonatslaufRoh)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- Internal stand

void BM_InterneSicherung(benchmark::State& state)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)));
    for (auto _ : state)
        InterneSicherung::Schreiben(o->arbeitsverzeichnis, 1, 2010, u'A');
    state.counters["MiB"] = double(QFileInfo(o->datenbank()).size()) / 1048576.0;
}
BENCHMARK(BM_InterneSicherung)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A plain copy of the folder's database file.
void BM_InterneSicherungKopie(benchmark::State& state)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)));
    const QString ziel = o->arbeitsverzeichnis + QStringLiteral("Kopie.mdb");
    for (auto _ : state) {
        QFile::remove(ziel);
        QFile::copy(o->datenbank(), ziel);
    }
}
BENCHMARK(BM_InterneSicherungKopie)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Annual returns

// The rows of 2010 made fit for the returns: one tax office and tax number, open employment periods,
// the wage-slip mark in the settings.
Jahresmerkmale::Stand jahresstand(std::vector<int>& dienstnehmer)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        QString e(60, u'0');
        e[31] = u'1';
        db.ausfuehren(QString::fromUtf8("UPDATE \"Lohnkonten\" SET \"Einstellungen\" = ?, \"Finanzamt\" = 7, \"Steuernummer\" = 1234567, "
                                        "\"Krankenkasse\" = 11, \"KrankenkasseKontonummer\" = '123', \"SVGruppe\" = 1, "
                                        "\"Beschäftigungsart\" = 1, \"BeschäftigungNummer\" = 1, \"Aufrollung\" = '' WHERE \"Jahr\" = 2010"),
                      {e});
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Unterbrechungen\" = ?"),
                      {QStringLiteral("1+%1+0+J++#").arg(basSubAllg::DatumAlsZahl(QDate(2000, 1, 1)))});
        t.bestaetigen();
        basStammdaten::StammdatenEinlesen(db);
    }
    gMaxDNNummer = 9899;
    gKrankenkassenliste = QStringLiteral("1*11*123*0*0#");
    Datenbank db(gVerbindungOrdnerDB);
    Jahresmerkmale::Stand s = Jahresmerkmale::Laden(db, 2010);
    Jahresmerkmale::Pruefen(db, s);
    for (const auto& d : s.liste)
        if (d.lohnzettel == QStringLiteral("Ja"))
            dienstnehmer.push_back(d.nummer);
    return s;
}

void BM_Jahreslohnzettel(benchmark::State& state)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)));
    std::vector<int> alle;
    const Jahresmerkmale::Stand s = jahresstand(alle);
    qint64 laenge = 0;
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        laenge = 0;
        for (size_t von = 0; von < alle.size(); von += size_t(Jahreslohnzettel::kHoechstzahlSaetze)) {
            Jahreslohnzettel::Auftrag a;
            a.finanzamt = 7;
            a.steuernummer = 1234567;
            a.firmenzeile = 1;
            a.dienstnehmer.assign(alle.begin() + qint64(von),
                                  alle.begin() + qint64(std::min(alle.size(), von + size_t(Jahreslohnzettel::kHoechstzahlSaetze))));
            laenge += Jahreslohnzettel::StapelErstellen(db, s, a).size();
        }
    }
    state.counters["Dienstnehmer"] = double(alle.size());
    state.counters["Zeichen"] = double(laenge);
    if (laenge == 0)
        state.SetLabel(("keine Saetze; Merkmal 1: " + s.merkmal(alle.empty() ? 1 : alle.front())).toStdString());
}
BENCHMARK(BM_Jahreslohnzettel)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The raw work: the year's rows of the tax number read once, every column read.
void BM_JahreslohnzettelRoh(benchmark::State& state)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)));
    std::vector<int> alle;
    jahresstand(alle);
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("SELECT ") + Jahreslohnzettel::Spaltenliste(true)
                          + QString::fromUtf8(" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND \"Finanzamt\" = ? AND \"Steuernummer\" = ? "
                                              "ORDER BY \"DNNummer\", \"Monat\", \"ID\""));
        q.bind({2010, 7, 1234567}).ausfuehren();
        double summe = 0;
        const int spalten = q.q().record().count();
        while (q.naechste())
            for (int i = 0; i < spalten; ++i)
                summe += q.wert(i).toDouble();
        benchmark::DoNotOptimize(summe);
    }
}
BENCHMARK(BM_JahreslohnzettelRoh)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Payroll-accounts data file

LohnkontenDatei::Auftrag kontenauftrag(int n)
{
    LohnkontenDatei::Auftrag a;
    a.jahr = 2010;
    a.gruppen = {true, true, true, true, true, true};
    for (int dn = 1; dn <= n; ++dn)
        a.zeilen.push_back({dn, QStringLiteral("1 (01-12)"), QString(), QStringLiteral("1"), QStringLiteral("Ja")});
    return a;
}

void BM_LohnkontenDatei(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto o = OrdnerMitMonaten::Kopie(n);
    {
        Datenbank db(gVerbindungOrdnerDB);
        basStammdaten::StammdatenEinlesen(db);
    }
    gMaxDNNummer = 9899;
    const LohnkontenDatei::Auftrag a = kontenauftrag(n);
    const Artkatalog::Bezeichnungen b = Artkatalog::BezeichnungenFuellen();
    const QString ziel = o->arbeitsverzeichnis + QStringLiteral("Lohnkonten2010.txt");
    double spitze = 0;
    for (auto _ : state) {
        const double vorher = speicherMiB("VmRSS:");
        spitzeZuruecksetzen();
        Datenbank db(gVerbindungOrdnerDB);
        LohnkontenDatei::Schreiben(db, ziel, a, b);
        spitze = std::max(spitze, speicherMiB("VmHWM:") - vorher);
    }
    state.counters["SpitzeMiB"] = spitze;
    state.counters["DateiMiB"] = double(QFileInfo(ziel).size()) / 1048576.0;
}
BENCHMARK(BM_LohnkontenDatei)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The raw work: the same rows read by the same statement an account, and the file's bytes (made
// once beforehand) written to a plain file account by account.
void BM_LohnkontenDateiRoh(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto o = OrdnerMitMonaten::Kopie(n);
    {
        Datenbank db(gVerbindungOrdnerDB);
        basStammdaten::StammdatenEinlesen(db);
    }
    gMaxDNNummer = 9899;
    QByteArray bytes;
    {
        Datenbank db(gVerbindungOrdnerDB);
        bytes = LohnkontenDatei::Inhalt(db, kontenauftrag(n), Artkatalog::BezeichnungenFuellen());
    }
    const qint64 jeKonto = bytes.size() / n;
    const QString ziel = o->arbeitsverzeichnis + QStringLiteral("Roh.txt");
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, LohnkontenDatei::Abfragetext(false, false));
        QFile f(ziel);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int dn = 1; dn <= n; ++dn) {
            q.bind({dn, 2010, 1}).ausfuehren();
            double summe = 0;
            const int spalten = q.q().record().count();
            while (q.naechste())
                for (int i = 0; i < spalten; ++i)
                    summe += q.wert(i).toDouble();
            benchmark::DoNotOptimize(summe);
            f.write(bytes.constData() + (dn - 1) * jeKonto, jeKonto);
        }
        f.close();
    }
    state.counters["DateiMiB"] = double(bytes.size()) / 1048576.0;
}
BENCHMARK(BM_LohnkontenDateiRoh)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
