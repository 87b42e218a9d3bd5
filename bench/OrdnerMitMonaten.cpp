/*
 * Supplies folders in which n employees have twelve stored months of 2010, each with an account
 * row and a stored slip. Building such a folder is slow, so one template per combination of
 * employee count, special payments and row order is built and kept for the life of the process.
 * Each request copies the template into a new temporary directory and opens the copy, so a caller
 * can change its folder without affecting the next one. The account rows come from the program's
 * own row builder, fed with the fixed month states defined here.
 */
#include "OrdnerMitMonaten.h"

#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "accounts/LohnkontoSpalten.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/basOrdnerOeffnen.h"
#include "data/Datenbank.h"
#include <QSqlRecord>
#include "data/basDatenbanken.h"
#include "data/InterneSicherung.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basStammdaten.h"
#include "payroll/Abrechnungstext.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/Lohnkontozeile.h"
#include "platform/Datum.h"
#include "platform/MsgBox.h"
#include "platform/Satzdatei.h"

#include <QDir>
#include <QFile>
#include <map>
#include <tuple>

namespace bench {

namespace {

constexpr int kJahr = 2010;

// Writes a template folder in one transaction: first the employees, then the row templates, then n
// x 12 accounts and slips. At least one employee is needed, because the row templates are formed
// with ids[0].
void bauen(const QString& arbeitsverzeichnis, int n, bool mitSonderzahlungen, Reihenfolge reihenfolge)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis, 1, kJahr);
    basHardwareinformationen::UnterverzeichnisseAnlegen(arbeitsverzeichnis);
    gArbeitsverzeichnis = arbeitsverzeichnis;
    Datenbank db(gVerbindungOrdnerDB);
    Transaktion t(db);
    std::optional<StammdatenZeile> muster = orvtest::Musterzeile(db);
    std::vector<int> ids;
    for (int dn = 1; dn <= n; ++dn) {
        // Each employee starts as a copy of the sample row, so fields not set below are the same
        // for all.
        StammdatenZeile s = *muster;
        s.DNNummer = dn;
        s.Betrieb = 1;
        s.BeschaeftigungNummer = 1;
        s.Zuname = QStringLiteral("Zuname%1").arg(dn);
        s.Einstellungen = QString(90, u'0');
        s.Diverses = QStringLiteral("#2010+12++141159++++*#########");
        s.BLZ = 20111;
        s.Kontonummer = QStringLiteral("12345678");
        s.Eintrittsdatum = QDate(2000, 1, 1);
        s.Austrittsdatum = QDate();
        ids.push_back(StammdatenZeilen::Einfuegen(db, s));
    }

    // Row templates from the run's own row builder (an ordinary month and, with the special
    // payments, a bonus month); the key columns change per row.
    AbrechnungsfensterRegeln::Fensterwerte w;
    QStringList namen, platzhalter;
    std::map<QString, int> stelle;
    // Notes the place of each column in the INSERT. The "ID" column is left out here and again
    // when the values are collected. Both loops must skip the same columns, or the values would
    // move to the wrong places.
    for (const auto& s : lohnkonto::LohnkontoSpalten()) {
        if (s.spalte == QLatin1String("ID"))
            continue;
        stelle[s.spalte] = int(namen.size());
        namen << Bezeichner(s.spalte);
        platzhalter << QStringLiteral("?");
    }
    // Turns one calculated month into a list of values in column order. It is called for at most
    // three months, and the rows of all employees are copied from the results.
    auto vorlageBilden = [&](int monat) {
        LohnlaufZustand vorlagenzustand = mitSonderzahlungen ? MonatszustandMitSonderzahlung(1, ids[0], monat)
                                                             : Monatszustand(1, ids[0], monat);
        const Lohnkontozeile::Zeile zeile = Lohnkontozeile::Bilden(vorlagenzustand, w);
        QVariantList vorlage;
        for (const auto& s : lohnkonto::LohnkontoSpalten()) {
            if (s.spalte == QLatin1String("ID"))
                continue;
            // A column without a reader function gets the text of the wage types, which the row
            // builder returns beside the values.
            QVariant v = s.lesen ? s.lesen(zeile.werte) : QVariant(zeile.lohnarten);
            // The values are converted to the form the table holds: dates as serial numbers, true
            // as -1 and false as 0.
            if (v.typeId() == QMetaType::QDate)
                v = vb::DatumAlsSerial(v.toDate());
            else if (v.typeId() == QMetaType::Bool)
                v = v.toBool() ? -1 : 0;
            vorlage << v;
        }
        // A taxed month, so that the annual returns make their records of it.
        for (const auto& [spalte, betrag] : {std::pair{"BemessungLohnsteuerLfd", 1600.0}, std::pair{"LohnsteuerLfd", 150.0}})
            if (const auto s = stelle.find(QString::fromLatin1(spalte)); s != stelle.end())
                vorlage[s->second] = betrag;
        return vorlage;
    };
    // January stands for all months but June and November. Without special payments those two use
    // the January values as well, so a single template is enough.
    const QVariantList monatsvorlage = vorlageBilden(1);
    const QVariantList juni = mitSonderzahlungen ? vorlageBilden(6) : monatsvorlage;
    const QVariantList november = mitSonderzahlungen ? vorlageBilden(11) : monatsvorlage;
    Abfrage lk(db, QStringLiteral("INSERT INTO \"Lohnkonten\" (") + namen.join(u',') + QStringLiteral(") VALUES (")
                       + platzhalter.join(u',') + u')');
    Abfrage ab(db, QString::fromUtf8("INSERT INTO \"Abrechnungen\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"SZ\", \"Inhalt\", "
                                     "\"BeschäftigungNummer\") VALUES (?, ?, ?, 1, '0', ?, 1)"));
    // One text for all slips. The name and amounts inside it do not follow the employee or month
    // of the row, which only the key columns identify.
    const QString inhalt = GespeicherteAbrechnung();
    auto speichern = [&](int dn, int monat) {
        QVariantList werte = monat == 6 ? juni : monat == 11 ? november : monatsvorlage;
        // at() throws when a column is missing. The [] operator would add the name with position 0
        // and silently overwrite the first column.
        werte[stelle.at(QStringLiteral("StammdatenID"))] = ids[size_t(dn - 1)];
        werte[stelle.at(QStringLiteral("DNNummer"))] = dn;
        werte[stelle.at(QStringLiteral("Jahr"))] = kJahr;
        werte[stelle.at(QStringLiteral("Monat"))] = monat;
        werte[stelle.at(QStringLiteral("Betrieb"))] = 1;
        // the employment the pick lists of the accounts show ("1 (01-12)")
        werte[stelle.at(QString::fromUtf8("BeschäftigungNummer"))] = 1;
        lk.bind(werte).ausfuehren();
        ab.bind({dn, kJahr, monat, inhalt}).ausfuehren();
    };
    // Both branches store the same rows and differ only in the order of insertion. Month by month
    // puts the rows of one month next to each other, the other order those of one employee.
    if (reihenfolge == Reihenfolge::MonatFuerMonat) {
        for (int monat = 1; monat <= 12; ++monat)
            for (int dn = 1; dn <= n; ++dn)
                speichern(dn, monat);
    } else {
        for (int dn = 1; dn <= n; ++dn)
            for (int monat = 1; monat <= 12; ++monat)
                speichern(dn, monat);
    }
    // Both statements are ended before the transaction is committed.
    lk.beenden();
    ab.beenden();
    t.bestaetigen();
}

// The templates, keyed by employee count, special payments and row order. The static map owns the
// temporary directories, which are deleted when the program ends.
std::map<std::tuple<int, bool, Reihenfolge>, std::unique_ptr<QTemporaryDir>>& vorlagen()
{
    static std::map<std::tuple<int, bool, Reihenfolge>, std::unique_ptr<QTemporaryDir>> v;
    return v;
}

// Copies a directory with its subdirectories and hidden files. QFile::copy does not replace an
// existing file, so the target has to be a fresh directory.
void kopieren(const QString& von, const QString& nach)
{
    QDir().mkpath(nach);
    for (const QFileInfo& f : QDir(von).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (f.isDir())
            kopieren(f.absoluteFilePath(), nach + QLatin1Char('/') + f.fileName());
        else
            QFile::copy(f.absoluteFilePath(), nach + QLatin1Char('/') + f.fileName());
    }
}

} // namespace

// An ordinary month with fixed amounts: salary 2000 plus overtime 23.50 gives the gross of
// 2023.50. The net is a constant too and not calculated, and the same gross and net appear in the
// stored slip.
LohnlaufZustand Monatszustand(int dn, int stammdatenID, int monat)
{
    LohnlaufZustand z;
    z.mDNNummer = dn;
    z.mMonat = monat;
    z.mBetrieb = 1;
    z.mStammdatenID = stammdatenID;
    z.mEintritt = QDate(2000, 1, 1);
    // mMonat is set above, since Monat() picks the slot by it.
    LohnkontoMonat& m = z.Monat();
    m.Einstellungen = QString(50, u'0');
    m.SVGruppe = 2;
    m.Beschaeftigungsart = 2;
    m.Gehalt = 2000;
    m.SVTage = 30;
    m.BruttoLfd = 2023.5;
    m.UeberstundenBetrag[0] = 23.5;
    m.BemessungSVlfd = 2023.5;
    m.Netto = 1411.59;
    return z;
}

LohnlaufZustand MonatszustandMitSonderzahlung(int dn, int stammdatenID, int monat)
{
    LohnlaufZustand z = Monatszustand(dn, stammdatenID, monat);
    LohnkontoMonat& m = z.Monat();
    // June gets the amount as UZ and November as WR, along with the gross and SV base for special
    // payments. Any other month keeps the ordinary pay and gains only the levy bases below.
    if (monat == 6 || monat == 11) {
        (monat == 6 ? m.UZ : m.WR) = kSonderzahlung;
        m.normaleSZBrutto = kSonderzahlung;
        m.BruttoSZ = kSonderzahlung;
        m.BemessungSVSZ = kSonderzahlung;
    }
    // Summed after the branch, so that in June and November the levy bases include the special
    // payment.
    const double basis = m.BruttoLfd + m.BruttoSZ;
    m.BemessungDB = basis;
    m.BemessungDZ = basis;
    m.BemessungKommunalsteuer = basis;
    m.GemeindeKontonummer = QStringLiteral("2000");
    return z;
}

// A small slip in the stored text form: head, a few amounts and six lines "Posten 0" to "Posten
// 5", whose amount stands in the sixth tab-separated field.
QString GespeicherteAbrechnung()
{
    Abrechnungsdruck druck;
    druck.mDruckWerte[1] = 6;
    druck.mDruckWerte[2] = 3;
    druck.mDruckWerte[3] = 2023.5;
    druck.mDruckWerte[9] = 1411.59;
    for (int i = 0; i < 6; ++i)
        druck.mDruckZeilen += QStringLiteral("Posten %1\t\t\t\t\t123,45\t\t").arg(i);
    druck.mDruckKopf[1] = QStringLiteral("Muster Maria");
    druck.mDruckKopf[5] = QStringLiteral("N e t t o:");
    return Abrechnungstext::InhaltSchreiben(druck);
}

std::unique_ptr<OrdnerMitMonaten> OrdnerMitMonaten::Kopie(int n, Reihenfolge r) { return kopie(n, false, r); }

std::unique_ptr<OrdnerMitMonaten> OrdnerMitMonaten::KopieMitSonderzahlungen(int n, Reihenfolge r) { return kopie(n, true, r); }

// The context is reset first and then filled, the template is found or built, and the copy is
// opened last. After the call the globals describe the returned folder, so of several copies the
// latest is the open one until oeffnen() is called on another.
std::unique_ptr<OrdnerMitMonaten> OrdnerMitMonaten::kopie(int n, bool mitSonderzahlungen, Reihenfolge r)
{
    vb::MsgBoxResponderSetzen([](const vb::MsgBoxAufruf& a) { return vb::MsgBoxStandardantwort(a.stil); });
    KontextZuruecksetzen();
    gComputername = QStringLiteral("BENCH");
    gProgrammjahr = kJahr;
    // A new key creates an empty slot, and the reference to it stays valid in a std::map. The
    // empty pointer below is the sign that this template has still to be built.
    auto& v = vorlagen()[{n, mitSonderzahlungen, r}];
    if (!v) {
        v = std::make_unique<QTemporaryDir>();
        bauen(v->path() + QLatin1Char('/'), n, mitSonderzahlungen, r);
    }
    auto o = std::make_unique<OrdnerMitMonaten>();
    o->arbeitsverzeichnis = o->verzeichnis.path() + QLatin1Char('/');
    o->dienstnehmer = n;
    // The connection objects used for building have ended with bauen(), so the files are copied
    // after its commit.
    kopieren(v->path(), o->verzeichnis.path());
    o->oeffnen();
    return o;
}

// Makes this copy the open folder for the given month. All globals are set before the database is
// opened, as the opening call takes no argument.
void OrdnerMitMonaten::oeffnen(int monat)
{
    gArbeitsverzeichnis = arbeitsverzeichnis;
    gOrdner = 1;
    gAbrechnungsjahr = kJahr;
    gAbrechnungsmonat = int16_t(monat);
    gBetrieb = 1;
    gInKopie = false;
    basOrdnerOeffnen::OrdnerDatenbankOeffnen();
}

QString OrdnerMitMonaten::datenbank() const { return arbeitsverzeichnis + basDatenbanken::OrdnerDBDateiname(1, kJahr); }

// Runs a query and adds up each field of each row, which forces all values to be fetched. The sum
// gives the caller a result to keep. Text that is not a number counts as 0, and a query without
// rows returns 0.
double RohLesen(Datenbank& db, const QString& sql, const QVariantList& werte)
{
    Abfrage q(db, sql);
    q.bind(werte).ausfuehren();
    double summe = 0;
    // Asked for once, after the query has run, so that the loop over the rows does not build a
    // record each time.
    const int spalten = q.q().record().count();
    while (q.naechste())
        for (int i = 0; i < spalten; ++i)
            summe += q.wert(i).toDouble();
    return summe;
}

} // namespace bench
