#pragma once
// The register of paper sick notes (table "Krankenscheine" of the folder database) and its small
// stores. Every row is one packed text in "Diverses":
//
//   note row   "#1", year (4), quarter (1), employee "0000", month "00", insurance number (10,
//              "0000000000" for the employee himself), the flags K F Z U, issue day "00", issue
//              month "00": always 31 characters. K, F, Z: "0" not issued, "1" fee-liable, "2"
//              fee-free, "3" cancellation of a fee-liable note; U: "2" issued, "0" not.
//   person row "#2", employee "0000", "#N" name, "#V" insurance number, "#G" for the spouse only;
//              at most 47 characters.
//
// The payroll run, the window's lists and the fee overview all read the rows through this codec,
// so that what one writes the others count. It lies below payroll/ for that reason.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class Datenbank;

namespace Krankenscheinregister {

inline constexpr int kScheinLaenge = 31;
inline constexpr int kPersonHoechstlaenge = 47;
inline constexpr int kNameMin = 2;
inline constexpr int kNameMax = 25;
inline constexpr int kVersNrLaenge = 10;
inline const QString kTabelle = QStringLiteral("Krankenscheine");

// The kinds of note in the order of their flags: Krankenschein, Facharztschein, Zahnschein,
// Urlaubskrankenschein.
enum Art { K = 0, F = 1, Z = 2, U = 3 };
inline constexpr char kArtBuchstaben[] = "KFZU";

struct Schein {
    int jahr = 0;
    int quartal = 0;
    int dnNummer = 0;
    int monat = 0;
    QString versNr = QStringLiteral("0000000000");  // the employee's own note: ten zeros
    std::array<QChar, 4> marken{u'0', u'0', u'0', u'0'};
    int ausstellTag = 0;
    int ausstellMonat = 0;
    bool operator==(const Schein&) const = default;
};

// The 31 characters of a note row. Numbers are zero-filled (and cut to their width), the
// insurance number is left-aligned and filled with "0" to ten characters.
QString ScheinText(const Schein& s);
// A note row read back: nothing for a text that is not "#1" or shorter than 31 characters. The
// numbers are the digits' values (a non-numeric field reads 0).
std::optional<Schein> ScheinAusText(const QString& text);

struct Person {
    int dnNummer = 0;
    QString name;
    QString versNr;
    bool ehegatte = false;
    bool operator==(const Person&) const = default;
};
QString PersonText(const Person& p);
// The name is the text after the first "#N" up to the next "#" (or the end), the insurance number
// the same after "#V"; the spouse's row holds "#G". Nothing for a text that is not "#2".
std::optional<Person> PersonAusText(const QString& text);

// The keys the readers select by: "#1" + year + quarter (7), with the employee (11), "#1" + year
// (6, the run and the overview), "#2" + employee (6).
QString Periodenschluessel(int jahr, int quartal);
QString DNSchluessel(int jahr, int quartal, int dnNummer);
QString Jahresschluessel(int jahr);
QString PersonenSchluessel(int dnNummer);
QString Zweistellig(int zahl);

// 1 for months 1 to 3, 2 for 4 to 6, 3 for 7 to 9, 4 for 10 to 12, 0 for anything else.
int QuartalDesMonats(int monat);

// ---- the fee decision when a note row is recorded
enum class Personenart { Dienstnehmer, Ehegatte, Kind };
struct Auswahl {
    std::array<bool, 4> angekreuzt{};      // K, F, Z, U ticked for this person
    std::array<bool, 3> verrechnen{};      // the person's "verrechnen:" boxes for K, F, Z (employee, spouse)
    bool angehoerigeNichtVerrechnen = true;  // "Angehörigen-Scheine nicht verrechnen" (children)
};
// K, F, Z: "0" not ticked; "3" with "&rückverrechnen"; "2" when the person's box says fee-free
// (for a child the one box of the relatives); else "1". U: "2" ticked, else "0".
std::array<QChar, 4> Marken(const Auswahl& a, Personenart art, bool rueckverrechnen);

// ---- counting the fees
// n of one row: the K, F, Z flags "1" minus those "3" (positions 24 to 26); U never counts.
int Zaehlwert(const QString& diverses);
// The fees of a month per employee number 0 to 9999 (index = number) over the rows of the year
// and month (positions 1 to 6 and 12 to 13; the quarter digit is not looked at). Rows whose
// employee number is no whole number from 1 to 9999 are left out. Throws DatenbankFehler.
std::vector<int> MonatsZaehlung(Datenbank& db, int jahr, int monat);
// The folder's count per month 1 to 12 (index 0 unused) over all rows of the year.
std::array<int, 13> Jahreszaehlung(Datenbank& db, int jahr);

// ---- the fee amounts file: twelve 16-byte records of four single-precision amounts
using Gebuehren = std::array<std::array<double, 4>, 13>;  // month 0..12 x fund slot 0..3; month 0 never stored
// Reads the twelve records; an empty or missing file is first written with twelve zero records.
// Throws Pfade::Dateifehler when the file cannot be read or written.
Gebuehren GebuehrenLesen(const QString& pfad);
// Writes the twelve records beside the file and renames it over the old one; when all 48
// amounts are 0 the file is deleted instead. Throws Pfade::Dateifehler.
void GebuehrenSchreiben(const QString& pfad, const Gebuehren& g);

// ---- the two settings texts
// `VorgabenKrankenscheine`: eight items; a text without any "#" counts as eight empty items.
QStringList VorgabenTeilen(const QString& text);
// Row 3 of the firm data's sick-note column: eleven items; fewer are replaced by eleven empty ones.
QStringList EinstellungenTeilen(const QString& text);
// The items each followed by "#".
QString Verbinden(const QStringList& items);

} // namespace Krankenscheinregister
