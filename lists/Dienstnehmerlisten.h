#pragma once
// The employee lists of the current firm: the catalogue of the 25 optional columns, the per-user
// file of the three variants' column widths (`Einstellungen.Dat`), the filter of the listed
// employees, and the year values the lists show (tax-free amount, partner of a sole earner).
#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace Dienstnehmerlisten {

inline constexpr int kSpalten = 25;

struct Spalte {
    const char* kaestchen;   // check box name
    const char* beschriftung;
    const char* kopf;        // grid header
    bool rechts;             // right-aligned
    int16_t breite;          // default width (twips)
};
// The catalogue, column i is grid column i + 2.
const std::array<Spalte, kSpalten>& Katalog();

// ---- Einstellungen.Dat: 192 bytes per user, three variants of 26 little-endian widths each at
// offsets 36, 88 and 140; slots 0 to 24 are the columns' widths (0: hidden), slot 25 and bytes 0
// to 35 belong to nobody here and are written back as read.
inline constexpr int kSatzlaenge = 192;
using Breiten = std::array<int16_t, kSpalten>;
struct Varianten {
    std::array<Breiten, 3> breiten{};
};
QString Dateipfad();  // gArbeitsverzeichnis + "Einstellungen.Dat"
Varianten AusSatz(const QByteArray& satz);
// Slots 0..24 of variant v (0..2) replaced, everything else kept.
void InSatz(QByteArray& satz, int variante, const Breiten& breiten);
// The default columns of a variant (A: PLZ, Ort, Straße, Eintritt; B: Bezug, neuer Bez., ÜbSt.,
// So.Üb.; C: Vers.Nr., SV-Gr.) with their default widths, the others 0.
Breiten Vorgaben(int variante);
// Reads the user's record; a variant whose 25 widths are all 0 gets its defaults, written at
// once. Each write is one read-modify-write under the file's lock.
Varianten Laden(const QString& pfad, int benutzer);
void Speichern(const QString& pfad, int benutzer, int variante, const Breiten& breiten);

// ---- Which employees a list shows
enum class Art { Alle, Angestellte, Arbeiter, Freie };
struct Filter {
    Art art = Art::Alle;
    bool ausgeschiedeneZeigen = true;  // "a&usgesch. DN mit zeigen"
    int betrieb = 0;                   // 0: every firm
    int jahr = 0, monat = 0;           // the accounting month
};
struct Kandidat {
    int beschaeftigungsart = 0;  // 0: number not in use
    int svGruppeArt = 0;         // the kind of his index group (1 workers, 2 both, 100 white-collar)
    int betrieb = 0;
    int ausgeschieden = 0;       // 0 none, 1 left this year or later, 2 left before this year
    QDate austritt, eintritt;
};
bool Gelistet(const Kandidat& k, const Filter& f);
// The exit mark of a row: its exit date and the employee's mark (the relationship continues).
int AusgeschiedenMarke(const QDate& austritt, QChar merker, int jahr);

// ---- The tax-free amount of the notice and the partner of a sole earner from the year entries
struct Jahresangaben {
    double freibetrag = 0;
    QString partner;  // "0000000000 name" or a single blank
};
Jahresangaben JahresangabenLesen(const QString& jahresueberschreitend, int jahr);

} // namespace Dienstnehmerlisten

namespace Dienstnehmerlisten {
// An employee of the index as the filter sees him; `ausgeschieden` is his exit mark from the scan.
Kandidat AusIndex(int dnNummer, int ausgeschieden);
} // namespace Dienstnehmerlisten

class clsArbeitsstaette;

namespace Dienstnehmerlisten {

// What the window computes once when it opens: per employee number the text of the grid columns
// from the telephone number on (columns 7 to 24 of the catalogue, TAB between), the SV group
// shown, and the exit mark.
struct Scan {
    std::vector<QString> zusatzspalten;
    std::vector<int> svGruppe;
    std::vector<uint8_t> ausgeschieden;
};
// One query over `Stammdaten` (the firm bound when one is current; ordered by surname, first
// name and ID in the German collation, so of several rows of one employee the last one decides).
Scan Einlesen(int betrieb, int jahr, int monat, const std::map<int, clsArbeitsstaette>& arbeitsstaetten);

// The SV group text shown: "A1/A13" for employment kind 3, else the group's code.
QString SVGruppeText(int beschaeftigungsart, int svGruppe);

// The row text of an employee for the list grid (number, name, the catalogue columns, TAB
// between) from the index and the scan.
QString Zeile(int dnNummer, const Scan& scan);

} // namespace Dienstnehmerlisten
