#pragma once
// The import of times from the interface file of another program (a time recorder, a shop-floor
// system): reading its lines, finding the separator and the number of fields, the raw values, the
// check of every line against the employee index and the folder's pay-type mapping, the rows of
// `Zeiten` they become, and the take-over in one transaction. Also the folder's stored import
// settings (field assignment, two options, the mapping by own pay type) as text and their checks.
// The file is outside input: every value is range-checked before it is rounded or narrowed, a
// file above the size limit is refused, and nothing in it is ever used as a path.
// Plain functions on values; the times window shows and collects.
#include "masterdata/Zeitenerfassung.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class Datenbank;

namespace Zeitenimport {

inline constexpr qint64 kHoechsteDateigroesse = 16 * 1024 * 1024;
// More fields than this make a file unusable: only the first 99 can be assigned anyway.
inline constexpr int kHoechsteFelderzahl = 255;
// The values a file may hold (data lines times fields): the raw grid shows every one, and a short
// line of a file with many fields would cost hundreds of times its bytes. Above it the file is
// refused as too large before anything is split.
inline constexpr qint64 kHoechsteWertezahl = 2'000'000;
inline constexpr int kLohnarten = 80;  // own pay types 1 to 80 in the mapping

inline const QString kZuGross = QStringLiteral("Die angegebene Datei ist für eine Datenübernahme zu groß!");
inline const QString kNichtVorhanden = QStringLiteral("Die angegebene Datei existiert nicht");
inline const QString kNichtVerwendbar = QStringLiteral(
    "Die von Ihnen genannte Schnittstellendatei ist nicht verwendbar (Trennzeichen Tabulator, Beistrich oder "
    "Strichpunkt nicht vorgefunden)");

// The lines of the file's bytes, read as Windows-1252; CR LF or LF alone ends a line, a last line
// without end counts.
QStringList ZeilenAusBytes(const QByteArray& bytes);
// The file's lines; throws OrvMeldung for a missing file and for a file above the size limit,
// OrvFehler when it cannot be read.
QStringList DateiLesen(const QString& pfad);

// The separator and the number of fields, found in the first two of the first three non-empty
// lines: the first of TAB, ";" and "," that occurs more than 3 times in the first line and as often
// in the second. None: no value.
struct Trennung {
    QChar zeichen;
    int felder = 0;
};
std::optional<Trennung> TrennzeichenErmitteln(const QStringList& zeilen);

// A value as the raw grid shows it: a leading "." gets a "0", then every "." becomes ",".
QString Normalisieren(QString wert);

// The data lines split into their n normalised values (lines of 8 characters or fewer passed
// over); with the info-line option the first such line gives the titles of the first five columns.
// Throws OrvMeldung (kZuGross) when the lines times the fields pass kHoechsteWertezahl.
struct Rohdaten {
    int felder = 0;
    QStringList titel;  // n + 1 titles "Feld1" ... "Feld<n+1>"
    std::vector<QStringList> zeilen;
};
Rohdaten Aufteilen(const QStringList& zeilen, const Trennung& t, bool infozeile);

// ---- The stored settings

struct Vorgaben {
    std::array<int, 5> felder{};  // DN number, von Tag, bis Tag, pay type, quantity (0 = none)
    bool infozeile = true;
    bool ohneKomma = true;
    std::array<int, kLohnarten + 1> fremdNr{};  // by own pay type, 0 = no assignment, else 1 to 255
    std::array<QString, kLohnarten + 1> abr{};  // "J", "N" or empty
    bool operator==(const Vorgaben&) const = default;
};
// The settings text: a text of 5 characters or fewer is nothing stored (the defaults).
Vorgaben VorgabenLesen(const QString& text);
QString VorgabenText(const Vorgaben& v);

// The names of the five values in the order of the field assignment.
const std::array<QString, 5>& Feldnamen();

// The field assignment's check before the lines are checked: the messages of the wrong field
// numbers (below 1 or above n + 1), in order.
QStringList ZuordnungPruefen(const std::array<int, 5>& felder, int felderzahl);

// The check of a save: the five field numbers and the mapping grid's rows. Returns the message of
// the first failure (empty when the save may go on) and fills `ergebnis` with the assignment.
struct Zuordnungszeile {
    QString lohnart;  // "05  Fahrtkosten"
    QString fremdNr;
    QString abr;
};
QString EinstellungenPruefen(const std::array<int, 5>& felder, const std::vector<Zuordnungszeile>& zeilen,
                             Vorgaben& ergebnis);

// ---- Checking the lines

// What the check needs of the employee index and the window.
struct Pruefkontext {
    // Four-digit number, surname and first name, cut to 20 characters; empty without a name.
    std::function<QString(int dn)> dnText;
    // True when the employee may get rows of the import month: his employment covers it and,
    // with a firm chosen, he belongs to that firm.
    std::function<bool(int dn)> dnZulaessig;
    std::function<QString(int lohnart)> lohnartName;
};

struct Pruefzeile {
    std::array<QString, 6> spalten;  // the check grid's six columns
    int dnNummer = 0, vonTag = 0, bisTag = 0, lohnart = 0;
    double menge = 0;
    bool fehlerhaft() const { return !spalten[5].isEmpty(); }
};
// One raw line checked: the values at the field numbers (field k is raw column k; a missing one is
// empty) and the error numbers joined by ", ".
Pruefzeile ZeilePruefen(const QStringList& werte, const Vorgaben& v, const Pruefkontext& k);

// ---- The rows to write

struct DNAngaben {
    QDate eintritt;
    QString einstellungen;  // the employee's settings string (characters 70 and 71 count)
    int betrieb = 0;
    int beschaeftigungNummer = 0;
};
// The rows of `Zeiten` for the good lines, in order; faulty lines never give a row.
std::vector<Zeitenerfassung::Zeile> ZeilenBilden(const std::vector<Pruefzeile>& zeilen, const Vorgaben& v, int jahr,
                                                 int monat, int betrieb,
                                                 const std::function<DNAngaben(int dn)>& angaben);

// Writes the rows in one transaction through one prepared statement; a failure writes none and
// throws. Returns the rows written.
int Uebernehmen(Datenbank& db, const std::vector<Zeitenerfassung::Zeile>& zeilen);

// The settings text of the folder (row 2 of `Firmenstammdaten`), read and written.
QString VorgabenTextLesen(Datenbank& db);
void VorgabenTextSchreiben(Datenbank& db, const QString& text);

// The check context and employee data from the employee index, for the window.
Pruefkontext IndexKontext(int jahr, int monat, int betrieb, const Zeitenerfassung::Lohnartnamen& namen);
DNAngaben IndexAngaben(int dn);

} // namespace Zeitenimport
