#pragma once
// The personnel-leasing records of a folder (the text gPersonalausleihungen, kept in the firm data):
// municipal-tax bases of workers lent to the firm, per month, year and municipality account key.
// Each record is five fields each followed by "<", the record followed by "#":
// month "<" year "<" key "<" salaried cents "<" workers cents "<#", e.g. "3<2010<K<150000<0<#".
// A text without "<#" holds no record; an empty set is stored as "#".
#include <QString>
#include <functional>
#include <vector>

namespace Personalausleihungen {

struct Ausleihung {
    int monat = 0;
    int jahr = 0;
    QString schluessel;       // municipality key (postcode and account)
    qint64 angestellte = 0;   // cents
    qint64 arbeiter = 0;      // cents
    bool operator==(const Ausleihung&) const = default;
};

// The records of a text, in stored order. A record whose month, year or amounts are not whole
// numbers is left out (it matches no month).
std::vector<Ausleihung> Lesen(const QString& text);
// The text of records ("#" for none).
QString Schreiben(const std::vector<Ausleihung>& records);

// The municipal-tax base of a month (in the accounting currency): the records of `monat`/`jahr`,
// salaried and workers' amounts by `gruppe` (0 both, 1 workers, 100 salaried).
double Monatsbemessung(const QString& text, int monat, int jahr, int gruppe);

// The records of `monat`/`jahr` (numeric comparison), in stored order.
std::vector<Ausleihung> DesMonats(const QString& text, int monat, int jahr);
// The stored text with the records of `monat`/`jahr` replaced: every other stored record kept
// unchanged in stored order, then `neu` ("#" when nothing is left).
QString MonatErsetzen(const QString& gespeichert, int monat, int jahr, const std::vector<Ausleihung>& neu);
// A municipality key holds neither "#" nor "<", which would break the record text.
bool SchluesselZulaessig(const QString& schluessel);

// "Die Personalausleihungen dieses Monats wurden inzwischen an einer anderen Station geändert. ..."
QString AnAndererStationGeaendert();

enum class Speicherausgang { Gespeichert, Abgelehnt };
// Saves the records of `monat`/`jahr` into the firm data (row 15, "Notizen") in one write under
// the folder's lock: the stored text is read again inside it; when its records of the month differ
// from `gezeigt` (what the window loaded), `trotzdem` is asked first. Then the text is written,
// gPersonalausleihungen set and the firm-data change announced. Throws DatenbankFehler or
// OrvMeldung (folder locked); nothing is written then.
Speicherausgang Speichern(int monat, int jahr, const std::vector<Ausleihung>& gezeigt, const std::vector<Ausleihung>& neu,
                          const std::function<bool()>& trotzdem);

} // namespace Personalausleihungen
