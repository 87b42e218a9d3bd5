/*
 * Converts the leasing records between their stored text and a list, adds up a month's base from
 * them and saves a changed month. Lesen and Schreiben are the two directions of the format, and
 * Monatsbemessung and DesMonats filter what Lesen returns. MonatErsetzen works on the raw text
 * instead, so that records of other months survive untouched. Speichern joins these steps: it
 * reads the stored text anew, compares the month with what the user saw, writes the merged text
 * and only then updates the global copy.
 */
#include "monthend/Personalausleihungen.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Fehler.h"
#include "platform/vb.h"

#include <QStringList>

namespace Personalausleihungen {

namespace {

// Accepts a text only if all of it, apart from surrounding blanks, is a whole number: " 12 "
// passes, "12a", "1.5" and an empty text do not.
bool ganzeZahl(const QString& t, qint64& wert)
{
    bool ok = false;
    wert = t.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

std::vector<Ausleihung> Lesen(const QString& text)
{
    std::vector<Ausleihung> r;
    if (!text.contains(QLatin1String("<#")))
        return r;
    // "3<2010<K<150000<0<#" splits into the record and an empty rest, which the next line drops.
    QStringList saetze = text.split(u'#');
    saetze.removeLast();  // the rest after the last "#"
    for (const QString& s : saetze) {
        const QStringList f = s.split(u'<');
        // A complete record yields six parts because of its closing "<", but five are enough since
        // the sixth is not read.
        if (f.size() < 5)
            continue;
        qint64 monat = 0, jahr = 0, ang = 0, arb = 0;
        if (!ganzeZahl(f[0], monat) || !ganzeZahl(f[1], jahr) || !ganzeZahl(f[3], ang) || !ganzeZahl(f[4], arb))
            continue;
        r.push_back({int(monat), int(jahr), f[2], ang, arb});
    }
    return r;
}

// Nothing in the key is escaped, so it has to meet SchluesselZulaessig beforehand, or Lesen would
// split the record differently.
QString Schreiben(const std::vector<Ausleihung>& records)
{
    if (records.empty())
        return QStringLiteral("#");
    QString t;
    for (const Ausleihung& a : records)
        t += QStringLiteral("%1<%2<%3<%4<%5<#").arg(a.monat).arg(a.jahr).arg(a.schluessel).arg(a.angestellte).arg(a.arbeiter);
    return t;
}

// Adds whole cents and divides once at the end, so no rounding builds up over the records: 150000
// and 25050 cents give 1750.5. A `gruppe` other than 0, 1 or 100 adds nothing and yields 0.
double Monatsbemessung(const QString& text, int monat, int jahr, int gruppe)
{
    qint64 cent = 0;
    for (const Ausleihung& a : Lesen(text)) {
        if (a.monat != monat || a.jahr != jahr)
            continue;
        if (gruppe == 0)
            cent += a.angestellte + a.arbeiter;
        else if (gruppe == 1)
            cent += a.arbeiter;
        else if (gruppe == 100)
            cent += a.angestellte;
    }
    return double(cent) / 100.0;
}

std::vector<Ausleihung> DesMonats(const QString& text, int monat, int jahr)
{
    std::vector<Ausleihung> r;
    for (const Ausleihung& a : Lesen(text))
        if (a.monat == monat && a.jahr == jahr)
            r.push_back(a);
    return r;
}

// Copies the records it keeps as raw text rather than through Lesen and Schreiben, so even one
// that Lesen leaves out is not lost when another month is saved.
QString MonatErsetzen(const QString& gespeichert, int monat, int jahr, const std::vector<Ausleihung>& neu)
{
    QString t;
    if (gespeichert.contains(QLatin1String("<#"))) {
        QStringList saetze = gespeichert.split(u'#');
        saetze.removeLast();
        for (const QString& s : saetze) {
            const QStringList f = s.split(u'<');
            // Compared by number as the readers do; a record of another month stays as it was stored.
            if (vb::Val(f.value(0)) != monat || vb::Val(f.value(1)) != jahr)
                t += s + u'#';
        }
    }
    const QString neuText = Schreiben(neu);
    // For an empty list Schreiben returns "#", which would add a stray record end behind the kept
    // ones.
    if (!neu.empty())
        t += neuText;
    // Covers the case that no record remains: the text is then empty and becomes the "#" of an
    // empty set.
    return t.size() < 5 ? QStringLiteral("#") : t;
}

bool SchluesselZulaessig(const QString& schluessel)
{
    return !schluessel.contains(u'#') && !schluessel.contains(u'<');
}

QString AnAndererStationGeaendert()
{
    return QString::fromUtf8("Die Personalausleihungen dieses Monats wurden inzwischen an einer anderen Station geändert. "
                             "Sollen Ihre Eintragungen trotzdem gespeichert werden?");
}

Speicherausgang Speichern(int monat, int jahr, const std::vector<Ausleihung>& gezeigt, const std::vector<Ausleihung>& neu,
                          const std::function<bool()>& trotzdem)
{
    Datenbank db(gVerbindungOrdnerDB);
    // Opened before the read, so that the comparison and the UPDATE refer to the same stored text.
    Schreibvorgang s(db);
    QString gespeichert;
    {
        Abfrage q(db, QStringLiteral("SELECT \"Notizen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 15"));
        q.ausfuehren();
        if (q.naechste())
            gespeichert = q.wert(0).toString();
    }
    // The comparison includes the order of the records. `trotzdem` is called only on a difference
    // and while the write operation is still open; a refusal leaves before anything is written.
    if (DesMonats(gespeichert, monat, jahr) != gezeigt && !trotzdem())
        return Speicherausgang::Abgelehnt;
    const QString text = MonatErsetzen(gespeichert, monat, jahr, neu);
    const int geschrieben =
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Notizen\" = ? WHERE \"ID\" = 15"), {text});
    // An UPDATE that matches no row is not an error to the database, so the count is checked
    // before the operation is confirmed.
    if (geschrieben < 1)
        throw OrvFehler(QString::fromUtf8("Die Personalausleihungen können nicht gespeichert werden: Zeile 15 der "
                                          "Firmenstammdaten fehlt in der Ordner-Datenbank."));
    // The global text changes only after the confirmation, and before the announcement, so whoever
    // reacts to it already finds the new text.
    s.bestaetigen();
    gPersonalausleihungen = text;
    basStart::FirmendatenAenderungAllenMelden();
    return Speicherausgang::Gespeichert;
}

} // namespace Personalausleihungen
