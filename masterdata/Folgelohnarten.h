#pragma once
// Follow-up pay types: the definition text that tells the payroll how to derive a pay type (70, 72,
// 73 or one of the folder's own) from the pay types of the preceding months. The codec of the text,
// the candidates of a composition, the regularity threshold, the rules that keep the percentage
// method apart from the others, the checks of the chosen number, and the save and delete of a
// definition. Plain functions; the pay-type window's follow-up tab shows and collects.
//
// The text: five fields, each followed by "#": the component numbers as two digits each, one
// method letter per component (W, R, A, L, P), one item per component followed by "+" (empty, or
// for P the percentage times 100), the months, and "1"/"0" for a rate per hour.
// "606162#WRA#+++#6#0#", "63#P#5000+#1#0#".
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace Folgelohnarten {

// The method codes of the option buttons 0 to 5 (index + 1; option 5 is code 0, not included).
enum Methode : uint8_t { Keine = 0, W = 1, R = 2, A = 3, L = 4, P = 5 };
inline constexpr int kHoechsteNummer = 75;      // method and percentage tables 1 to 75
inline constexpr int kHoechstlaenge = 150;      // the column `Folgelohnarten`

struct Bestandteil {
    int nummer = 0;
    uint8_t methode = Keine;
    double prozent = 0;                         // for P: 50 for 50 %
};
struct Definition {
    std::vector<Bestandteil> bestandteile;
    QString monate;                             // as entered, 1 to 12
    bool stundensatz = false;
};

// A text longer than five characters counts as a definition.
bool IstDefinition(const QString& text);
// The stored text of a definition (components whose method is Keine are left out).
QString Text(const Definition& d);
// Reads a stored text back: every component pair with its letter (other letters skipped), the
// percentage of a P component from the whole of field 2 read as hundredths. No limit on the
// number of components.
Definition Lesen(const QString& text);
// Field 3 and field 4 of a stored text ("" and false when the text has fewer than six parts).
QString MonateAus(const QString& text);
bool StundensatzAus(const QString& text);

// The minimum count of "bei Regelmäßigkeit" for m months (1 to 12).
int Regelmaessigkeit(int monate);
// The captions of options 0 to 2 for m months, and their captions after a reset.
std::array<QString, 3> OptionenBeschriftungen(int monate);
std::array<QString, 3> OptionenGrundbeschriftungen();
// The caption of option 3 for component c.
QString Option3Beschriftung(int c);

// A row of the composition grid: number (0 and empty texts for the blank row), name.
struct Kandidat {
    int nummer = 0;
    QString nummerText, name;
};
// The rows of the composition grid for follow-up pay type n: the fixed rows 60, 63 (only when the
// firm enters the KV wage in the master data, option 1 of `firmenEinstellungen`), 64, 73, 70,
// 71, 72, 61, 62, a blank row, then the own pay types 1 to 49 that have a name, no definition of
// their own, are not n and not of group 3 (from the pay-type arrays).
std::vector<Kandidat> Kandidaten(int n, const QString& firmenEinstellungen);

// The method column of a component as read back from a stored definition.
QString GelesenerMethodentext(int c, uint8_t methode, double prozent);
// The method column right after choosing option `option` (0 to 5) for component c;
// `hattProzent` when c had a percentage above 0 before.
QString GewaehlterMethodentext(int c, int option, bool hattProzent);
// The method column after a percentage was entered.
QString ProzentMethodentext(int c, double prozent);

// Whether a method may be chosen given the table before the change (index = number, 1 to 75):
// the percentage method never mixes with another and at most one component uses it. The message
// when refused (critical icon), none when allowed.
std::optional<QString> MethodeWaehlen(const std::array<uint8_t, kHoechsteNummer + 1>& tabelle, uint8_t neu);
inline const QString kMischen = QStringLiteral("Sie dürfen nicht 'nach Prozenten' mit anderen Berechnungsarten mischen!");
inline const QString kNurEinProzent =
    QStringLiteral("Bei Berechnung nach Prozenten dürfen Sie nur KV-Lohn ODER Ist-Lohn verwenden!");

// The check of a number typed as follow-up pay type: none when it may be used, else the message
// and its icon.
struct Meldung {
    QString text;
    int stil = 0;
};
std::optional<Meldung> NummerPruefen(int n);

// The composition as the grid holds it, in grid order: the text to store, or the refusal
// (critical): a P row without percentage, or no row with a method.
struct Zusammenstellung {
    std::optional<QString> text;
    QString fehler;
};
struct Zeile {
    int nummer = 0;
    uint8_t methode = Keine;
    double prozent = 0;
};
Zusammenstellung Zusammenstellen(const std::vector<Zeile>& zeilen, const QString& monate, bool stundensatz);
inline const QString kKeinProzentsatz = QStringLiteral("Sie haben bei 'nach Prozenten' keinen Prozentsatz eingegeben!");
inline const QString kKeineBerechnungsart = QStringLiteral("Sie haben bei keiner Lohnart die Berechnungsart eingegeben");
inline const QString kZuUmfangreich =
    QStringLiteral("Die Folgelohnart ist zu umfangreich (höchstens 150 Zeichen).");

// Stores the definition of pay type n (an empty text deletes it) under the folder's write lock in
// one transaction, then `gLohnartFolgelohnarten` and the firm-data counters. A text over 150
// characters is refused before anything is written (OrvMeldung, critical). False when the lock was
// refused; a database error is thrown on with nothing changed.
bool DefinitionSpeichern(int n, const QString& text);
bool DefinitionLoeschen(int n);

// The rows of the overview: own pay types 1 to 59 with a definition, then 70, 72 and 73.
struct Uebersichtszeile {
    int nummer = 0;
    QString name;
};
std::vector<Uebersichtszeile> Uebersicht();

} // namespace Folgelohnarten
