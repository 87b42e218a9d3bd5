/*
 * Builds the assessment lists for the tax office, the health insurer and the municipality. A
 * reader per authority sums the payroll accounts in SQL and returns rows of employee, firm,
 * amounts and extra cells, where month 0 stands for the whole year. `Liste` calls such a reader
 * through a callback, month by month, and turns the rows into text with headings, monthly sums and
 * a grand total. An `Art` supplies captions, row codes and the number of extra columns, so that
 * one loop serves differently shaped lists.
 */
#include "monthend/Bemessungslisten.h"

#include "Grundlagen/basLohn.h"
#include "payroll/basKrankenkassen.h"
#include "data/Datenbank.h"
#include "platform/vb.h"

#include <QDate>

namespace Bemessungslisten {

namespace {

// The last character of the formatted text is dropped, since each amount is a list item of its own
// here.
QString betrag(double x) { return basLohn::BetragMitTab(x).chopped(1); }

// Fixes the cell order of a row: first text, amounts from column 1 on, extra cells, firm, code.
// The code has to stay last, because `SpalteMitBetrag` recognises rows by their last cell.
QStringList zeile(const QString& erste, const std::vector<double>& betraege, const QStringList& zusatz,
                  const QString& betrieb, const QString& code)
{
    QStringList z{erste};
    for (double b : betraege)
        z << betrag(b);
    z << zusatz << betrieb << code;
    return z;
}

} // namespace

// The month must be 1 to 12, otherwise the date is invalid; `Liste` tests this range before it
// asks for a heading.
QString Monatsueberschrift(int monat, int jahr)
{
    return vb::UCase(vb::Format(QDate(jahr, monat, 1), QStringLiteral("mmmm"))) + u' ' + QString::number(jahr) + u':';
}

std::vector<QStringList> Liste(const Zeitraum& z, int betragsspalten, const Monatsleser& lesen, const Namensgeber& name)
{
    return Liste(z, betragsspalten, lesen, name, Art{});
}

// A month without rows gets neither heading nor sum, but a period of several months ends with the
// grand total even when no month had rows.
std::vector<QStringList> Liste(const Zeitraum& z, int betragsspalten, const Monatsleser& lesen, const Namensgeber& name,
                               const Art& art)
{
    std::vector<QStringList> r;
    std::vector<double> gesamt(size_t(betragsspalten), 0.0);
    // Headings and blank rows pass these zeros, so that they have as many cells as the data rows.
    const std::vector<double> keine(size_t(betragsspalten), 0.0);
    QStringList leerZusatz;
    for (int i = 0; i < art.zusatzspalten; ++i)
        leerZusatz << QString();
    const bool mehrere = z.mehrereMonate();
    for (int m = z.ersterMonat(); m <= z.letzterMonat(); ++m) {
        // For a whole year the reader gets 0 whatever `m` is. The period must then give a single
        // pass, or the year would be added up repeatedly.
        const std::vector<Zeile> zeilen = lesen(z.ganzesJahr ? 0 : m);
        if (zeilen.empty())
            continue;
        if (mehrere && m >= 1 && m <= 12)
            r.push_back(zeile(Monatsueberschrift(m, z.jahr), keine, leerZusatz, QString(), art.ueberschriftCode));
        std::vector<double> summe(size_t(betragsspalten), 0.0);
        for (const Zeile& x : zeilen) {
            // Amounts a reader did not supply stay 0, and those beyond `betragsspalten` are
            // ignored.
            std::vector<double> b(size_t(betragsspalten), 0.0);
            for (int i = 0; i < betragsspalten && size_t(i) < x.betraege.size(); ++i) {
                // Each amount is rounded before it is added, so that the sum agrees with the rows
                // shown: in cents, 10.004 twice gives 10.00 + 10.00 = 20.00, whereas the unrounded
                // total would show 20.01.
                b[size_t(i)] = basLohn::Runden(x.betraege[size_t(i)]);
                summe[size_t(i)] += b[size_t(i)];
            }
            // Extra cells are cut or filled up to the fixed number; otherwise firm and code would
            // move to other columns.
            QStringList zusatz = x.zusatz.mid(0, art.zusatzspalten);
            while (zusatz.size() < art.zusatzspalten)
                zusatz << QString();
            r.push_back(zeile(name(x.DNNummer), b, zusatz, QString::number(x.Betrieb), QString()));
        }
        for (int i = 0; i < betragsspalten; ++i) {
            // Rounding again removes the binary remainder left by adding decimal fractions. The
            // grand total is built from these rounded monthly sums, so it agrees with them.
            summe[size_t(i)] = basLohn::Runden(summe[size_t(i)]);
            gesamt[size_t(i)] += summe[size_t(i)];
        }
        r.push_back(zeile(art.summe, summe, leerZusatz, QString(), art.summenCode));
        if (mehrere && art.leerzeileNachMonat)
            r.push_back(zeile(QString(), keine, leerZusatz, QString(), QString()));
    }
    if (mehrere) {
        for (double& g : gesamt)
            g = basLohn::Runden(g);
        r.push_back(zeile(art.gesamt, gesamt, leerZusatz, QString(), art.gesamtCode));
    }
    return r;
}

Druck Druckauftrag(const QString& titel, uint8_t layout, const Zeitraum& z, const QString& vonMonatText)
{
    Druck d;
    d.layout = layout;
    QString t = titel;
    if (z.vonMonat != z.bisMonat || z.ganzesJahr)
        t += QStringLiteral(", Jahr: ") + QString::number(z.jahr);
    else
        t += QStringLiteral(", Monat: ") + vonMonatText + QStringLiteral(" Jahr: ") + QString::number(z.jahr);
    d.ueberschriften[0] = t;
    // Months 3 to 5 give 1 and a title with the year alone; month 3 by itself gives 0 and a title
    // with the month; a whole year gives 0 and the year alone.
    d.sonderfall = z.vonMonat != z.bisMonat && !z.ganzesJahr ? 1 : 0;
    return d;
}

// ---- The tax office

std::vector<Paar> FinanzamtPaare(Datenbank& db, int jahr)
{
    Abfrage q(db, QStringLiteral("SELECT COALESCE(Finanzamt, 0), COALESCE(Steuernummer, 0) FROM Lohnkonten WHERE Jahr = ? "
                                 "GROUP BY COALESCE(Finanzamt, 0), COALESCE(Steuernummer, 0) "
                                 "ORDER BY COALESCE(Finanzamt, 0), COALESCE(Steuernummer, 0)"));
    q.bind(jahr).ausfuehren();
    std::vector<Paar> r;
    while (q.naechste())
        r.push_back({q.wert(0).toInt(), q.wert(1).toLongLong(), QString()});
    // The names are still empty here; `PaareBenennen` fills them in from the firms' data.
    return r;
}

void PaareBenennen(std::vector<Paar>& paare, const std::array<uint8_t, 22>& finanzamtnummer,
                   const std::array<QString, 22>& finanzamtName)
{
    // The lowest firm from 1 to 20 with the same office number gives the name; slots 0 and 21 are
    // not searched. Clearing first means that a pair without a match ends up with no name rather
    // than an earlier one.
    for (Paar& p : paare) {
        p.name.clear();
        for (int b = 1; b <= 20; ++b)
            if (finanzamtnummer[size_t(b)] == p.finanzamt) {
                p.name = finanzamtName[size_t(b)];
                break;
            }
    }
}

// The amounts come back as DB, DZ and wage tax. In the wage tax `LohnsteuerAufrollung` is
// subtracted and the other parts are added: `LohnsteuerLfd` 300, `LohnsteuerNormaleSZ` 50 and
// `LohnsteuerAufrollung` 20 give 330.
std::vector<Zeile> FinanzamtMonat(Datenbank& db, int jahr, int monat, int finanzamt, qint64 steuernummer)
{
    // The month is a condition only when the list asks for one, so that the month's index reads it.
    Abfrage q(db, QStringLiteral(
                      "SELECT DNNummer, Betrieb, SUM(COALESCE(BemessungDB, 0)), SUM(COALESCE(BemessungDZ, 0)), "
                      "SUM(COALESCE(LohnsteuerLfd, 0) + COALESCE(LohnsteuerNormaleSZ, 0) - COALESCE(LohnsteuerAufrollung, 0) "
                      "+ COALESCE(LohnsteuerAbfindungen, 0) + COALESCE(LohnsteuerAbfertigung, 0) "
                      "+ COALESCE(LohnsteuerDiensterfindung, 0)) "
                      "FROM Lohnkonten WHERE Jahr = ?%1 AND Finanzamt = ? AND Steuernummer = ? "
                      "GROUP BY DNNummer, Betrieb ORDER BY DNNummer, Betrieb")
                      .arg(monat != 0 ? QStringLiteral(" AND Monat = ?") : QString()));
    q.bind(jahr);
    // Placeholders are filled by position, so the month is bound between year and tax office
    // exactly when its condition was put into the statement.
    if (monat != 0)
        q.bind(monat);
    q.bind(finanzamt).bind(steuernummer).ausfuehren();
    std::vector<Zeile> r;
    while (q.naechste())
        r.push_back({q.wert(0).toInt(), q.wert(1).toInt(),
                     {q.wert(2).toDouble(), q.wert(3).toDouble(), q.wert(4).toDouble()}});
    return r;
}

QString FinanzamtText(int finanzamt) { return vb::Format(finanzamt, QStringLiteral("00")); }

// The number is stored without leading zeros; padding to seven digits restores them, so 123456
// becomes "0123456".
QString SteuernummerText(qint64 steuernummer) { return vb::Format(double(steuernummer), QStringLiteral("0000000")); }

QString FinanzamtTitel(const Paar& p)
{
    return QStringLiteral("Bemessungen DB, DZ und Lohnsteuer - FA ") + FinanzamtText(p.finanzamt) +
           QStringLiteral(", StNr. ") + SteuernummerText(p.steuernummer);
}

// ---- The health insurer

Art KrankenkassenArt()
{
    // The single extra column receives the contribution group that `KrankenkasseMonat` puts into
    // `zusatz`.
    Art a;
    a.ueberschriftCode = QStringLiteral("00000");
    a.summe = QStringLiteral("S U M M E N");
    a.summenCode = kSummencode;
    a.gesamt = QStringLiteral("GESAMTSUMMEN:");
    a.gesamtCode = QStringLiteral("10005");
    a.zusatzspalten = 1;
    return a;
}

// `alt` selects the older age rule. The parameters are those with which `KrankenkasseMonat` calls
// its `gruppe`, so this function can be passed there.
int SVGruppeNachAlterDerVersion(int dnNummer, int svGruppe, int monat, bool alt)
{
    return alt ? basKrankenkassen::SVGruppeNachAlterAlt(dnNummer, svGruppe, monat, 0, 0, -1)
               : basKrankenkassen::SVGruppeNachAlter(dnNummer, svGruppe, monat, 0);
}

std::vector<Zeile> KrankenkasseMonat(Datenbank& db, const KassenFilter& f, int monat, const SVGruppenwahl& gruppe)
{
    // The program version of the group's latest month (highest ID on a tie) comes by a subquery with
    // the list's own filter; every term of a sum counts a Null as 0, so no row drops out of a sum.
    // In the subquery "+" keeps SQLite on the employee's index: without statistics it takes the
    // year's index and reads the whole year once per employee (seconds for a thousand employees).
    // The month is a condition only when the list asks for one, so that the month's index reads it.
    const QString filter = QStringLiteral("%1.Krankenkasse = ? AND %2%1.Jahr = ?")
                           + (monat != 0 ? QStringLiteral(" AND %1.Monat = ?") : QString())
                           + QStringLiteral(" AND (? = 0 OR %2%1.Betrieb = ?) AND %1.KrankenkasseKontonummer = ?");
    // The subquery compares firm and group with `IS`, because `=` is not true for two Nulls and a
    // group with a Null there would find no version.
    Abfrage q(db, QStringLiteral(
                      "SELECT l.DNNummer, l.Betrieb, l.SVGruppe, MAX(l.Monat), "
                      "(SELECT v.ProgrammVersion FROM Lohnkonten v WHERE v.DNNummer = l.DNNummer AND +v.Betrieb IS l.Betrieb "
                      "AND v.SVGruppe IS l.SVGruppe AND %1 ORDER BY v.Monat DESC, v.ID DESC LIMIT 1), "
                      "SUM(COALESCE(l.BemessungSVlfd, 0) + COALESCE(l.BemessungSVVorher, 0)), SUM(COALESCE(l.BemessungSVSZ, 0)), "
                      "SUM(COALESCE(l.BemessungKammerumlage, 0)), SUM(COALESCE(l.BemessungWB, 0)), "
                      "SUM(COALESCE(l.BemessungLandarbeiterkammerumlage, 0)), SUM(COALESCE(l.BemessungSchlechtwetter, 0)), "
                      "SUM(COALESCE(l.BemessungDifferenzSchlechtwetter, 0)), SUM(COALESCE(l.BemessungIESG, 0)), "
                      "SUM(COALESCE(l.BemessungNachtschicht, 0)), SUM(COALESCE(l.Mitarbeitervorsorgebeitrag, 0)), "
                      "SUM(COALESCE(l.Ecard, 0)) FROM Lohnkonten l WHERE %2 "
                      "GROUP BY l.DNNummer, l.Betrieb, l.SVGruppe ORDER BY l.DNNummer, l.Betrieb, l.SVGruppe")
                      .arg(filter.arg(QStringLiteral("v"), QStringLiteral("+")), filter.arg(QStringLiteral("l"), QString())));
    // The filter stands in the statement twice, in the subquery and in the outer condition, so its
    // values are bound twice in the same order. Within it the firm is needed twice as well: once
    // for the test against 0, which admits every firm, and once for the comparison.
    for (int i = 0; i < 2; ++i) {
        q.bind(f.kasse.nummer).bind(f.jahr);
        if (monat != 0)
            q.bind(monat);
        q.bind(f.betrieb).bind(f.betrieb).bind(f.kasse.konto);
    }
    q.ausfuehren();
    std::vector<Zeile> r;
    while (q.naechste()) {
        Zeile z;
        z.DNNummer = q.wert(0).toInt();
        z.Betrieb = q.wert(1).toInt();
        const int svGruppe = q.wert(2).toInt();
        // A whole-year list has no month of its own for the age rule, so the latest month of the
        // group stands in: with records for January to September it is 9.
        const int nachschlagemonat = monat == 0 ? q.wert(3).toInt() : monat;
        // The version is stored as text and compared as a number; an empty one counts as 0.
        const bool alt = vb::Val(q.wert(4).toString()) < kVersionNeueAltersregel;
        const int wirklich = gruppe(z.DNNummer, svGruppe, nachschlagemonat, alt);
        // The amounts start at result column 5 in the order of the SELECT, so a sum added there
        // also needs a higher `kKrankenkassenBetraege`.
        for (int i = 0; i < kKrankenkassenBetraege; ++i)
            z.betraege.push_back(q.wert(5 + i).toDouble());
        // The chosen group is an index into `gBeitragsgruppe`; a negative or too large one gives
        // an empty cell instead of a read outside the table.
        z.zusatz << (wirklich >= 0 && size_t(wirklich) < basKrankenkassen::gBeitragsgruppe.size()
                         ? basKrankenkassen::gBeitragsgruppe[size_t(wirklich)]
                         : QString());
        r.push_back(std::move(z));
    }
    return r;
}

std::vector<Kasse> KassenDesMonats(Datenbank& db, int jahr, int monat)
{
    // An insurer with two account numbers comes back as two entries, because `KrankenkasseMonat`
    // filters by number and account together. Records with insurer 0 or Null drop out through `>
    // 0`.
    Abfrage q(db, QStringLiteral("SELECT Krankenkasse, COALESCE(KrankenkasseKontonummer, '') FROM Lohnkonten "
                                 "WHERE Jahr = ? AND Monat = ? AND Krankenkasse > 0 "
                                 "GROUP BY Krankenkasse, KrankenkasseKontonummer "
                                 "ORDER BY Krankenkasse, KrankenkasseKontonummer"));
    q.bind(jahr).bind(monat).ausfuehren();
    std::vector<Kasse> r;
    while (q.naechste())
        r.push_back({q.wert(0).toInt(), q.wert(1).toString()});
    return r;
}

QString KrankenkassenTitel(const QString& name, const QString& konto)
{
    return QStringLiteral("Bemessungen ") + name + QStringLiteral(" Gebietskrankenkasse, Kto.Nr. ") + konto;
}

// Tells whether a column has text in at least one row with the given code. `spalte` counts from
// the first text as 0 and must not be negative; rows too short for it are skipped.
bool SpalteMitBetrag(const std::vector<QStringList>& zeilen, const QString& code, int spalte)
{
    for (const QStringList& z : zeilen)
        if (!z.isEmpty() && z.last() == code && spalte < z.size() && !z[spalte].isEmpty())
            return true;
    return false;
}

// ---- The municipality

Art GemeindeArt()
{
    // The other settings keep their defaults; `Liste` writes the blank row only when the period
    // has several months.
    Art a;
    a.leerzeileNachMonat = true;
    return a;
}

// The key is a four-character postcode followed directly by the account: "1010123" gives "1010"
// and "123". A key of four characters or fewer leaves the account empty. The name is filled in by
// `GemeindenBenennen`.
Gemeinde GemeindeAusSchluessel(const QString& schluessel) { return {QString(), schluessel.left(4), schluessel.mid(4)}; }

std::vector<Gemeinde> GemeindenDesJahres(Datenbank& db, int jahr)
{
    Abfrage q(db, QStringLiteral("SELECT GemeindeKontonummer FROM Lohnkonten WHERE Jahr = ? AND GemeindeKontonummer IS NOT NULL "
                                 "GROUP BY GemeindeKontonummer ORDER BY GemeindeKontonummer"));
    q.bind(jahr).ausfuehren();
    std::vector<Gemeinde> r;
    while (q.naechste())
        r.push_back(GemeindeAusSchluessel(q.wert(0).toString()));
    return r;
}

void GemeindenBenennen(std::vector<Gemeinde>& gemeinden, const std::array<QString, 22>& name,
                       const std::array<QString, 22>& plzOrt, const std::array<QString, 22>& konto)
{
    // Postcode and account together are tried first, the postcode alone only for municipalities
    // left over. With firm 1 at 1010/999 and firm 2 at 1010/123, the key 1010/123 gets the name of
    // firm 2; a search by postcode alone would have stopped at firm 1.
    std::vector<bool> benannt(gemeinden.size(), false);
    for (int b = 1; b <= 21; ++b) {
        // An empty account would match a key that has only a postcode; such a firm can still give
        // its name in the second pass.
        if (konto[size_t(b)].isEmpty())
            continue;
        for (size_t i = 0; i < gemeinden.size(); ++i)
            if (gemeinden[i].plz == plzOrt[size_t(b)].left(4) && gemeinden[i].konto == konto[size_t(b)]) {
                // When several firms match in this pass, the last one's name stays, while the
                // second pass stops at the first.
                gemeinden[i].name = name[size_t(b)];
                benannt[i] = true;
                break;
            }
    }
    for (size_t i = 0; i < gemeinden.size(); ++i) {
        if (benannt[i])
            continue;
        for (int b = 1; b <= 21; ++b)
            if (plzOrt[size_t(b)].left(4) == gemeinden[i].plz) {
                gemeinden[i].name = name[size_t(b)];
                break;
            }
    }
}

std::vector<QStringList> GemeindeFirmenzeilen(const std::array<QString, 22>& name, const std::array<QString, 22>& plzOrt,
                                              const std::array<QString, 22>& konto)
{
    std::vector<QStringList> r;
    // Slot 21 is shown with the number 1, so that number can appear twice and is not a reliable
    // index back into the arrays.
    for (int b = 1; b <= 21; ++b)
        if (!name[size_t(b)].isEmpty())
            r.push_back({QString::number(b == 21 ? 1 : b), name[size_t(b)], plzOrt[size_t(b)].left(4), konto[size_t(b)]});
    return r;
}

// Collects each employee's negative `UBahn` amounts of the year with the sign turned: -3 and -2
// give 5. `GemeindeMonat` needs the result only when it reads a whole year.
std::map<int, double> UBahnKorrektur(Datenbank& db, const QString& schluessel, int jahr, int betrieb)
{
    Abfrage q(db, QStringLiteral("SELECT DNNummer, UBahn FROM Lohnkonten WHERE UBahn < 0 AND GemeindeKontonummer = ? "
                                 "AND Jahr = ? AND (? = 0 OR Betrieb = ?)"));
    q.bind(schluessel).bind(jahr).bind(betrieb).bind(betrieb).ausfuehren();
    // A new entry starts at 0, so subtracting a negative amount builds up a positive correction.
    std::map<int, double> r;
    while (q.naechste())
        r[q.wert(0).toInt()] -= q.wert(1).toDouble();
    return r;
}

std::vector<Zeile> GemeindeMonat(Datenbank& db, const QString& schluessel, int jahr, int monat, int betrieb,
                                 const std::map<int, double>& korrektur)
{
    // The month is a condition only when the list asks for one, so that the month's index reads it.
    Abfrage q(db, QStringLiteral("SELECT DNNummer, SUM(COALESCE(UBahn, 0)), SUM(COALESCE(BemessungKommunalsteuer, 0)), Betrieb "
                                 "FROM Lohnkonten WHERE GemeindeKontonummer = ? AND Jahr = ?%1 "
                                 "AND (? = 0 OR Betrieb = ?) GROUP BY DNNummer, Betrieb ORDER BY DNNummer, Betrieb")
                      .arg(monat != 0 ? QStringLiteral(" AND Monat = ?") : QString()));
    q.bind(schluessel).bind(jahr);
    if (monat != 0)
        q.bind(monat);
    q.bind(betrieb).bind(betrieb).ausfuehren();
    std::vector<Zeile> r;
    while (q.naechste()) {
        const int dn = q.wert(0).toInt();
        double u = q.wert(1).toDouble();
        // In a yearly sum negative amounts would eat into the positive ones, so the correction
        // puts them back: 10, -3 and 8 sum to 15, and adding 3 gives 18, the same as 10 + 0 + 8
        // from the monthly lists.
        if (monat == 0) {
            const auto k = korrektur.find(dn);
            u = basLohn::Runden(u + (k == korrektur.end() ? 0.0 : k->second));
        }
        // A sum still below 0, as in a single month with a negative amount, is shown as 0.
        if (u < 0)
            u = 0;
        // The assessment base goes first and `UBahn` second, the reverse of their order in the
        // query.
        r.push_back({dn, q.wert(3).toInt(), {q.wert(2).toDouble(), u}, {}});
    }
    return r;
}

QString GemeindeTitel(const Gemeinde& g)
{
    return QStringLiteral("Bemessungen ") + g.name + QStringLiteral(", Kto.Nr.: ") + g.konto;
}

} // namespace Bemessungslisten
