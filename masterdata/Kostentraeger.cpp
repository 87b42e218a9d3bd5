/*
 * Keeps the cost-unit names equal in the database and in the caller's vector, and turns rows of
 * the table Zeiten into grid lines or export bytes. Journal, Summen and Ausgabe work alike: they
 * append a condition with placeholders for each filter in use, append its values to a list, then
 * bind the list and read the rows. Placeholders are filled by position, so a condition and its
 * value must be added together and in the same order. The vector that Speichern maintains serves
 * Liste and, through the pointer in Anzeige, the first grid column. Ausgabe only returns bytes,
 * which Schreiben can put on disk.
 */
#include "masterdata/Kostentraeger.h"

#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "platform/Fehler.h"
#include "platform/Pfade.h"
#include "platform/Zeichensatz.h"
#include "platform/vb.h"

namespace Kostentraeger {

namespace {

QString zweistellig(int n) { return vb::Format(double(n), QStringLiteral("00")); }

// Without a name list, or with a number outside it, the number still appears, followed by a blank
// and no name.
QString kostentraegerText(int nr, const Anzeige& a)
{
    const QString name = a.namen && nr >= 0 && nr < int(a.namen->size()) ? (*a.namen)[size_t(nr)] : QString();
    return QString::number(nr) + u' ' + name;
}

QString lohnartText(int la, const Anzeige& a) { return zweistellig(la) + u' ' + (a.lohnart ? a.lohnart(la) : QString()); }

// Without a callback the bare number is shown. The cut to 25 characters applies to both forms.
QString dnText(int dn, const Anzeige& a) { return (a.dnText ? a.dnText(dn) : QString::number(dn)).left(25); }

double menge(const QVariant& v) { return v.toDouble(); }

} // namespace

// The vector is touched only after the transaction is confirmed, so a database error leaves it as
// it was. Afterwards it has room for index 9999, even if it was empty on entry.
void Speichern(Datenbank& db, int nummer, const QString& bezeichnung, std::vector<QString>& namen)
{
    if (nummer < 1 || nummer > kHoechsteNummer)
        throw OrvFehler(QStringLiteral("Kostenträger-Nummern reichen von 1 bis 9999."));
    // The shortened text goes to both the database and the vector, so the two cannot differ for a
    // long designation.
    const QString text = bezeichnung.left(kBezeichnungLaenge);
    Schreibvorgang t(db);
    const bool vorhanden =
        db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Kostenträger\" WHERE \"Nummer\" = ?"), {nummer}).toInt() > 0;
    // Row present or not and text empty or not give four cases. The fourth, an empty text for a
    // number without a row, writes nothing.
    if (vorhanden && text.isEmpty())
        db.ausfuehren(QStringLiteral("DELETE FROM \"Kostenträger\" WHERE \"Nummer\" = ?"), {nummer});
    else if (vorhanden)
        db.ausfuehren(QStringLiteral("UPDATE \"Kostenträger\" SET \"Bezeichnung\" = ? WHERE \"Nummer\" = ?"), {text, nummer});
    else if (!text.isEmpty())
        db.ausfuehren(QStringLiteral("INSERT INTO \"Kostenträger\" (\"Nummer\", \"Bezeichnung\") VALUES (?, ?)"),
                      {nummer, text});
    t.bestaetigen();
    if (namen.size() <= size_t(kHoechsteNummer))
        namen.resize(size_t(kHoechsteNummer) + 1);
    namen[size_t(nummer)] = text;
}

// The value test and the prefix test complement each other. Filter "02" finds 2 by its value and
// 20 to 29 by their written form 020 to 029; filter "2" finds 2 by value although it is written
// 002.
bool ImFilter(int nummer, const QString& filter)
{
    if (filter.isEmpty())
        return true;
    if (vb::Val(filter) == double(nummer))
        return true;
    return vb::Format(double(nummer), QStringLiteral("000")).startsWith(filter);
}

// Index 0 is skipped, and a vector shorter than 10000 entries simply ends the list earlier.
std::vector<int> Liste(const std::vector<QString>& namen, const QString& filter)
{
    std::vector<int> nummern;
    for (int n = 1; n <= kHoechsteNummer && n < int(namen.size()); ++n)
        if (!namen[size_t(n)].isEmpty() && ImFilter(n, filter))
            nummern.push_back(n);
    return nummern;
}

// Each time row gives one line without summing. A filter of 0 adds no condition, so the number of
// placeholders varies with the filters.
std::vector<QStringList> Journal(Datenbank& db, const Journalfilter& f, const Anzeige& a)
{
    QString sql = QStringLiteral("SELECT \"Kostenträger\", \"DNNummer\", \"Monat\", \"vonTag\", \"bisTag\", \"Lohnart\", "
                                 "\"Menge\" FROM \"Zeiten\" WHERE \"Jahr\" = ? AND \"Kostenträger\" > 0");
    QVariantList werte{f.jahr};
    if (f.vonMonat > 0) {
        sql += QStringLiteral(" AND \"Monat\" >= ? AND \"Monat\" <= ?");
        werte << f.vonMonat << f.bisMonat;
    }
    if (f.dnNummer != 0) {
        sql += QStringLiteral(" AND \"DNNummer\" = ?");
        werte << f.dnNummer;
    }
    if (f.lohnart != 0) {
        sql += QStringLiteral(" AND \"Lohnart\" = ?");
        werte << f.lohnart;
    }
    if (f.kostentraeger != 0) {
        sql += QStringLiteral(" AND \"Kostenträger\" = ?");
        werte << f.kostentraeger;
    }
    // The order is what brings equal cost units and employees together, which the blanking of
    // repeated cells needs. The ID settles ties, so rows of the same day keep a fixed sequence.
    sql += QStringLiteral(" ORDER BY \"Kostenträger\", \"DNNummer\", \"Monat\", \"vonTag\", \"ID\"");
    Abfrage q(db, sql);
    q.bind(werte).ausfuehren();
    std::vector<QStringList> zeilen;
    // The query admits only cost units above 0, so the start value 0 makes the first row show its
    // cost unit.
    int letzterKT = 0, letzterDN = 0;
    while (q.naechste()) {
        const int kt = q.wert(0).toInt(), dn = q.wert(1).toInt(), monat = q.wert(2).toInt();
        QStringList z;
        z << (kt != letzterKT ? kostentraegerText(kt, a) : QString());
        z << (dn != letzterDN ? dnText(dn, a) : QString());
        // Both dates use the row's single month: days 3 and 7 in month 5 give "03.05." and
        // "07.05.".
        z << zweistellig(q.wert(3).toInt()) + u'.' + zweistellig(monat) + u'.';
        z << zweistellig(q.wert(4).toInt()) + u'.' + zweistellig(monat) + u'.';
        z << lohnartText(q.wert(5).toInt(), a);
        z << basLohn::BetragFormatierenDouble(menge(q.wert(6)));
        letzterKT = kt;
        letzterDN = dn;
        zeilen.push_back(z);
    }
    return zeilen;
}

// The same column list serves SELECT, GROUP BY and ORDER BY, so the columns read below follow from
// it. Unlike in the journal, each month limit works alone: from 4 with no upper limit covers April
// to December.
std::vector<QStringList> Summen(Datenbank& db, const Summenfilter& f, const Anzeige& a)
{
    const QString gruppe = f.zusammenfassen ? QStringLiteral("\"Kostenträger\", \"Lohnart\"")
                                            : QStringLiteral("\"Kostenträger\", \"DNNummer\", \"Lohnart\"");
    QString sql = QStringLiteral("SELECT ") + gruppe + QStringLiteral(", SUM(\"Menge\") FROM \"Zeiten\" WHERE ");
    QVariantList werte;
    if (f.kostentraeger == 0) {
        sql += QStringLiteral("\"Kostenträger\" > 0");
    } else {
        sql += QStringLiteral("\"Kostenträger\" = ?");
        werte << f.kostentraeger;
    }
    sql += QStringLiteral(" AND \"Jahr\" = ?");
    werte << f.jahr;
    if (f.vonMonat != 0) {
        sql += QStringLiteral(" AND \"Monat\" >= ?");
        werte << f.vonMonat;
    }
    if (f.bisMonat != 0) {
        sql += QStringLiteral(" AND \"Monat\" <= ?");
        werte << f.bisMonat;
    }
    // With the employees combined, an employee number in the filter has no effect.
    if (!f.zusammenfassen && f.dnNummer != 0) {
        sql += QStringLiteral(" AND \"DNNummer\" = ?");
        werte << f.dnNummer;
    }
    sql += QStringLiteral(" GROUP BY ") + gruppe + QStringLiteral(" ORDER BY ") + gruppe;
    Abfrage q(db, sql);
    q.bind(werte).ausfuehren();
    std::vector<QStringList> zeilen;
    int letzterKT = 0, letzterDN = 0;
    while (q.naechste()) {
        const int kt = q.wert(0).toInt();
        // Combining drops the employee column from the result, so pay type and sum move from
        // positions 2 and 3 to 1 and 2. The employee cell is still added, empty, to keep four
        // columns per line.
        const int dn = f.zusammenfassen ? 0 : q.wert(1).toInt();
        const int la = q.wert(f.zusammenfassen ? 1 : 2).toInt();
        // The quantities are summed unrounded in the database and rounded once, on the total.
        const double summe = basLohn::RundenDouble(q.wert(f.zusammenfassen ? 2 : 3).toDouble());
        QStringList z;
        z << (kt != letzterKT ? kostentraegerText(kt, a) : QString());
        z << (!f.zusammenfassen && dn != letzterDN ? dnText(dn, a) : QString());
        z << lohnartText(la, a);
        z << basLohn::BetragFormatierenDouble(summe);
        letzterKT = kt;
        letzterDN = dn;
        zeilen.push_back(z);
    }
    return zeilen;
}

QString Mengenfeld(double m, bool mitTausenderpunkt)
{
    if (mitTausenderpunkt)
        return basLohn::BetragFormatierenDouble(m);
    return vb::CStrSingle(m * 100.0);
}

// Writes one line per time row in ID order, without summing and with cost unit and employee
// repeated on each line, so every line can be read by itself.
QByteArray Ausgabe(Datenbank& db, const Ausgabefilter& f, int* anzahl)
{
    // An upper month below the lower one is raised to it: from 3 to 0 exports March alone. The
    // value is used only when a lower month is set; with 0 there, the upper month is ignored and
    // the whole year is taken.
    const int bis = f.bisMonat < f.vonMonat ? f.vonMonat : f.bisMonat;
    QString sql = QStringLiteral("SELECT \"Kostenträger\", \"DNNummer\", \"Lohnart\", \"Menge\" FROM \"Zeiten\" "
                                 "WHERE \"Jahr\" = ?");
    QVariantList werte{f.jahr};
    if (f.kostentraeger < 1) {
        sql += QStringLiteral(" AND \"Kostenträger\" > 0");
    } else {
        sql += QStringLiteral(" AND \"Kostenträger\" = ?");
        werte << f.kostentraeger;
    }
    if (f.vonMonat != 0) {
        sql += QStringLiteral(" AND \"Monat\" >= ? AND \"Monat\" <= ?");
        werte << f.vonMonat << bis;
    }
    sql += QStringLiteral(" ORDER BY \"ID\"");
    Abfrage q(db, sql);
    q.bind(werte).ausfuehren();
    QString text;
    int n = 0;
    while (q.naechste()) {
        text += q.wert(0).toString() + u'\t' + q.wert(1).toString() + u'\t' + q.wert(2).toString() + u'\t'
              + Mengenfeld(menge(q.wert(3)), f.mitTausenderpunkt) + QStringLiteral("\r\n");
        ++n;
    }
    // The count is optional for the caller and is set to 0 when no row was found.
    if (anzahl)
        *anzahl = n;
    return vb::TextKodieren(text, vb::Zeichensatz::Windows1252);
}

// A result other than 0 is an error number and becomes an exception, so a normal return means that
// the write reported no error.
void Schreiben(const QString& ziel, const QByteArray& inhalt)
{
    // Hours and quantities per employee: personal data, the owner's only, as the month file of
    // the times window.
    if (const int nummer = Pfade::DateiSchreiben(ziel, inhalt, Pfade::Dateischutz::NurEigentuemer))
        throw Pfade::Dateifehler(nummer, ziel);
}

} // namespace Kostentraeger
