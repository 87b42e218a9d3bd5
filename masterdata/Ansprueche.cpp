/*
 * Turns the stored entitlement text, whose records end with ">" and whose fields are parted by
 * "<", into a table by year and kind, and rewrites it when one year is saved or deleted. Loading
 * and writing both cut the text with Datensaetze and read each record with lesen, so they agree on
 * what a record is. AnspruecheSpeichern reads the employee's row, passes its two texts through
 * AnspruecheSchreiben and OptionenSetzen, stores both together and then refreshes the employee
 * index. It does not run Unvollstaendig or JahrUnrichtig itself, so those checks belong before it.
 */
#include "masterdata/Ansprueche.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basStammdaten.h"
#include "platform/vb.h"

#include <map>
#include <optional>

namespace Ansprueche {

namespace {

// One record of the text read by the employee record's parser; none when it holds no year.
std::optional<StammdatenListen::Anspruch> lesen(const QString& satz)
{
    // Datensaetze strips the closing ">", so it is put back for the parser.
    const auto a = StammdatenListen::AnspruecheLesen(satz + u'>');
    if (a.empty())
        return std::nullopt;
    return a.front();
}

// The record as the composer writes it (without its closing ">").
QString schreiben(const StammdatenListen::Anspruch& a)
{
    QString t = StammdatenListen::AnspruecheZusammensetzen({a}, a.beschaeftigungNummer);
    // Callers append the ">" themselves when they join the records; leaving it here would double
    // it.
    t.chop(1);
    return t;
}

// The date of that year with the start month and day; 29 February rolls into 1 March.
QDate beginnIm(int jahr, int monat, int tag)
{
    // Counting days from the first of the month lets 29 February 2023 become 1 March 2023, where a
    // direct QDate would be invalid.
    QDate d(jahr, monat, 1);
    return d.isValid() ? d.addDays(tag - 1) : QDate();
}

} // namespace

std::vector<QString> Datensaetze(const QString& text)
{
    std::vector<QString> r;
    const QStringList teile = vb::Split(text, QStringLiteral(">"));
    // The piece after the last ">" is dropped, so a record without its closing mark is not read.
    // The length test also drops the "7<" left of the "7<>" that AnspruecheSchreiben stores for an
    // employment without entitlements.
    for (int i = 0; i + 1 < teile.size(); ++i)
        if (teile[i].size() > 10)
            r.push_back(teile[i]);
    return r;
}

Tabelle AnspruecheLaden(const QString& text, int beschaeftigungNummer, const QDate& eintritt, bool urlaubKalenderjahr,
                        int programmjahr)
{
    Tabelle t;
    const int beginnMonat = urlaubKalenderjahr || !eintritt.isValid() ? 1 : eintritt.month();
    const int beginnTag = urlaubKalenderjahr || !eintritt.isValid() ? 1 : eintritt.day();
    const int eintrittsjahr = eintritt.isValid() ? eintritt.year() : 0;
    for (const QString& satz : Datensaetze(text)) {
        const auto a = lesen(satz);
        if (!a || a->beschaeftigungNummer != beschaeftigungNummer)
            continue;
        const int jahr = a->jahr;
        // A year the table cannot hold is no index.
        if (jahr < 0 || jahr > kLetztesJahr || jahr < eintrittsjahr)
            continue;
        // The first usable record in stored order sets the carry-over; a lower year found later
        // moves erstesJahr but leaves the carry-over alone.
        if (t.erstesJahr == 0) {
            t.erstesJahr = jahr;
            t.vortrag = a->werte[5];
        } else if (jahr < t.erstesJahr) {
            t.erstesJahr = jahr;
        }
        Werte& w = t.anspruch[size_t(jahr)];
        for (int k = 0; k < 5; ++k)
            w[size_t(k)] = a->werte[size_t(k)];
        // The record's fields 2 to 6 are sick leave, accident, doctor, vacation, partial pay.
        t.beginn[size_t(jahr)] = jahr > 0 ? beginnIm(jahr, beginnMonat, beginnTag) : QDate();
        const QStringList felder = vb::Split(satz, QStringLiteral("<"));
        t.zeilen.push_back({felder.value(1), {w[0], w[1], w[2], w[4], w[3]}});
    }
    if (t.erstesJahr == 0)
        return t;
    // The cap keeps y inside the vectors, which end at kLetztesJahr.
    const int oben = std::min(programmjahr, kLetztesJahr);
    // Going downwards means that the earlier years still hold only their stored values when they
    // are searched. With vacation 25 in 2021 and 30 in 2023 and program year 2024, 2024 takes 30
    // and 2022 takes 25.
    for (int y = oben; y > t.erstesJahr; --y) {
        Werte& w = t.anspruch[size_t(y)];
        // A year with both sick leave and vacation counts as complete, and its other zeros stay.
        // Otherwise each zero is filled by kind: a 2023 record with vacation 30 but no sick leave
        // keeps the 30 and takes only the sick leave from an earlier year.
        if (w[0] != 0 && w[3] != 0)
            continue;
        for (int k = 0; k < 5; ++k) {
            if (w[size_t(k)] != 0)
                continue;
            for (int v = y - 1; v >= t.erstesJahr; --v)
                if (t.anspruch[size_t(v)][size_t(k)] != 0) {
                    w[size_t(k)] = t.anspruch[size_t(v)][size_t(k)];
                    break;
                }
        }
    }
    for (int y = oben; y > t.erstesJahr; --y) {
        if (t.beginn[size_t(y)].isValid())
            continue;
        for (int v = y - 1; v >= t.erstesJahr; --v)
            if (t.beginn[size_t(v)].isValid()) {
                // The date is copied unchanged, so a filled year shows the start of the earlier
                // year and not its own anniversary.
                t.beginn[size_t(y)] = t.beginn[size_t(v)];
                break;
            }
    }
    return t;
}

bool Unvollstaendig(const Eingabe& e)
{
    // Partial pay and carry-over alone do not make an entry complete. A year below 2001 gives
    // false here and is caught by JahrUnrichtig.
    return vb::Val(e.jahr) >= kErstesErfassbaresJahr && !e.loeschen && e.krankheit == 0 && e.unfall == 0
           && e.arztBehoerden == 0 && e.urlaub == 0;
}

QString UnrichtigesJahrText(int programmjahr)
{
    return QStringLiteral("Sie haben ein unrichtiges Jahr eingegeben. Ansprüche vor dem Eintrittsdatum bzw. vor 2001 "
                          "und nach %1 können nicht erfasst werden.")
        .arg(programmjahr);
}

bool JahrUnrichtig(int jahr, int programmjahr, const QDate& eintritt)
{
    return jahr < kErstesErfassbaresJahr || jahr > programmjahr || (eintritt.isValid() && jahr < eintritt.year());
}

QString AnspruecheSchreiben(const QString& alt, const Eingabe& e, int programmjahr)
{
    // The number serves for comparing and sorting; the record itself keeps the year as typed.
    const int jahr = int(vb::Int(vb::Val(e.jahr)));
    StammdatenListen::Anspruch neu;
    neu.beschaeftigungNummer = e.beschaeftigungNummer;
    neu.jahr = jahr;
    neu.werte = {e.krankheit, e.unfall, e.arztBehoerden, e.urlaub, e.teilentgelt, e.vortrag};
    QString neuText = StammdatenListen::AnspruecheZusammensetzen({neu}, e.beschaeftigungNummer);
    neuText.chop(1);
    // The typed year as it stands in field 1.
    {
        QStringList f = vb::Split(neuText, QStringLiteral("<"));
        if (f.size() > 1)
            f[1] = e.jahr;
        neuText = f.join(u'<');
    }

    QString andere;
    // The map sorts this employment's records by year and holds one per year, so of two stored
    // records for the same year the later one wins. The record of the year being saved is left out
    // because its new text replaces it.
    std::map<int, QString> eigene;
    for (const QString& satz : Datensaetze(alt)) {
        const auto a = lesen(satz);
        if (!a)
            continue;
        if (a->beschaeftigungNummer != e.beschaeftigungNummer)
            andere += satz + u'>';
        else if (a->jahr != jahr)
            eigene[a->jahr] = satz;
    }

    // Readers take the carried-over vacation from the employment's earliest record: a year saved
    // before it would hide the carry-over stored there, so the carry-over moves to the new first year.
    if (!e.loeschen && e.vortrag == 0) {
        auto erstes = eigene.lower_bound(kErstesErfassbaresJahr);
        // With 2022 stored as first year with carry-over 5, saving 2020 without one gives 2020 the
        // 5 and sets 2022 to 0, so the 5 is not counted twice.
        if (erstes != eigene.end() && erstes->first > jahr && erstes->first <= programmjahr) {
            auto a = lesen(erstes->second);
            if (a && a->werte[5] != 0) {
                neu.werte[5] = a->werte[5];
                // neuText was composed before the carry-over was known, so it is built again and
                // the typed year put back into field 1.
                QStringList f = vb::Split(schreiben(neu), QStringLiteral("<"));
                if (f.size() > 1)
                    f[1] = e.jahr;
                neuText = f.join(u'<');
                a->werte[5] = 0;
                erstes->second = schreiben(*a);
            }
        }
    }
    eigene[jahr] = neuText;

    QString diese;
    // Only years in this range reach the new text; this employment's records outside it are not
    // written back.
    for (int y = kErstesErfassbaresJahr; y <= programmjahr; ++y) {
        auto it = eigene.find(y);
        if (it == eigene.end())
            continue;
        if (y == jahr && e.loeschen)
            continue;
        if (!it->second.isEmpty())
            diese += it->second + u'>';
    }
    const QString text = andere + diese;
    // The text is never left empty: for employment 7 with no record remaining it becomes "7<>".
    return text.isEmpty() ? QString::number(e.beschaeftigungNummer) + QStringLiteral("<>") : text;
}

Optionen OptionenAus(const QString& einstellungen)
{
    Optionen o;
    o.krankheitKalenderjahr = basLohn::SchalterAnStelle(einstellungen, 70) != 0;
    o.urlaubKalenderjahr = basLohn::SchalterAnStelle(einstellungen, 71) != 0;
    o.urlaubInStunden = basLohn::SchalterAnStelle(einstellungen, 72) != 0;
    o.anspruch = basLohn::SchalterAnStelle(einstellungen, 73) != 0;
    o.nurArbeitstage = basLohn::SchalterAnStelle(einstellungen, 74) != 0;
    return o;
}

QString OptionenSetzen(const QString& einstellungen, const Optionen& o)
{
    QString t = einstellungen;
    // Without the padding the indexes 69 to 73 could lie beyond the end; characters after position
    // 74 stay as they are.
    if (t.size() < 74)
        t = t.leftJustified(74, u'0');
    // The order must match positions 70 to 74 as OptionenAus reads them.
    const bool werte[] = {o.krankheitKalenderjahr, o.urlaubKalenderjahr, o.urlaubInStunden, o.anspruch, o.nurArbeitstage};
    for (int i = 0; i < 5; ++i)
        t[69 + i] = werte[i] ? u'1' : u'0';
    return t;
}

bool AnspruecheSpeichern(int dnNummer, const Eingabe& e, const Optionen& o, int programmjahr, Gespeichert* ergebnis)
{
    Gespeichert g;
    // Declared outside the block so that the row outlives the connection, which is closed before
    // the index is refreshed.
    QSqlRecord zeile;
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Opened before the SELECT, so the text that is read and the text that is written belong
        // to the same transaction.
        Schreibvorgang t(db);
        Abfrage a(db, QStringLiteral("SELECT \"Ansprüche\", \"Einstellungen\" FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"));
        a.bind(dnNummer).ausfuehren();
        if (!a.naechste())
            throw DatenbankFehler(QStringLiteral("Der Dienstnehmer %1 ist nicht mehr vorhanden.").arg(dnNummer));
        const QString alt = a.wert(0).toString();
        const QString einstellungen = a.wert(1).toString();
        a.beenden();
        g.ansprueche = AnspruecheSchreiben(alt, e, programmjahr);
        g.einstellungen = OptionenSetzen(einstellungen, o);
        // No updated row means that the employee is gone; the throw comes before bestaetigen.
        if (db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Ansprüche\" = ?, \"Einstellungen\" = ? WHERE \"DNNummer\" = ?"),
                          {g.ansprueche, g.einstellungen, dnNummer})
            < 1)
            throw DatenbankFehler(QStringLiteral("Der Dienstnehmer %1 ist nicht mehr vorhanden.").arg(dnNummer));
        t.bestaetigen();
        // Read again after the commit, so the index entry is built from the row as stored.
        Abfrage z(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"));
        z.bind(dnNummer).ausfuehren();
        if (z.naechste())
            zeile = z.q().record();
    }
    if (!zeile.isEmpty())
        basStammdaten::DNEintragAktualisieren(zeile);
    basStart::AenderungMelden(1);
    if (ergebnis)
        *ergebnis = g;
    return true;
}

} // namespace Ansprueche
