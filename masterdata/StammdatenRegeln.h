#pragma once
// Rules of the employee record that several windows and the option texts share.
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>


namespace StammdatenRegeln {

// What the employment kind says about the employee: the class (0 to 6) and whether the kind knows
// no overtime or no additional hours.
struct Beschaeftigtenklasse {
    int klasse = 0;
    bool keineUeberstunden = false;
    bool keineMehrarbeit = false;
    bool operator==(const Beschaeftigtenklasse&) const = default;
};

// The class of an employment kind; kinds 0, 25 and above 26 have class 0.
Beschaeftigtenklasse BeschaeftigungsartEinordnen(int beschaeftigungsart);

} // namespace StammdatenRegeln

// ---- Rules of the employee window's fields, without the window.

namespace StammdatenRegeln {

// The check digit (position 4) of a ten-digit Austrian social-insurance number: the weighted sum
// 3·d1 + 7·d2 + 9·d3 + 5·d5 + 8·d6 + 4·d7 + 2·d8 + 1·d9 + 6·d10 modulo 11 equals d4; a remainder
// of 10 never does. False for any text that is not ten digits.
bool PruefzifferRichtig(const QString& versicherungsnummer);

// What leaving the insurance-number field finds.
enum class VersNrBefund {
    Leer,                  // nothing typed: no check
    LaengeFalsch,          // neither six nor ten characters: the text stays
    GeburtsjahrUngueltig,  // born more than 95 years before the payroll year: emptied
    PruefzifferFalsch,     // emptied; the duplicate search still runs with the typed text
    Richtig,
};
struct VersNrPruefung {
    VersNrBefund befund = VersNrBefund::Leer;
    QString feldtext;  // what the field holds afterwards ("0000" before six digits)
    bool doppeltSuchen = false;  // the duplicate search runs with the typed text
    bool operator==(const VersNrPruefung&) const = default;
};
VersNrPruefung VersicherungsnummerPruefen(const QString& getippt, int abrechnungsjahr);

// The first employee number 1 to 9989 in use, other than `eigeneNummer`, whose stored insurance
// number (field 5 of the general data) equals `versicherungsnummer` as typed; 0 when none.
int DoppelteVersicherungsnummer(const QString& versicherungsnummer, int eigeneNummer);

// ---- Employment kinds (their table of the year is the statutory values': masterdata/Fenster/StammdatenArten).

// Liable to the employee provision contribution ("Abfertigung Neu").
bool MVPflichtig(int art, int abrechnungsjahr);
// New employees of these kinds get the e-card fee in November.
bool EcardVorgabe(int art);

// ---- Entry, exit and provision start.

// The lowest admissible entry year: 1920, or the birth year plus 13 for a ten-character number.
int NiedrigstesEintrittsjahr(const QString& versicherungsnummer);
// The entry date's Validate: an empty date passes.
bool EintrittsdatumZulaessig(const QDate& eintritt, const QString& versicherungsnummer, int abrechnungsjahr);
// The exit date's Validate: not before the entry, not after the payroll year.
bool AustrittsdatumZulaessig(const QDate& austritt, const QDate& eintritt, int abrechnungsjahr);
// Why the exit date is refused ("" when it passes): "Das Austrittsdatum liegt vor dem
// Eintrittsdatum.", as the save says it, or the year after the payroll year.
QString AustrittsdatumFehler(const QDate& austritt, const QDate& eintritt, int abrechnungsjahr);
// A new entry must lie after the exit of the previous employment, given as its grid text
// ("dd.mm.yyyy", or "dd.mm.yy" meaning 20yy).
bool EintrittNachVorigemAustritt(const QDate& eintritt, const QString& austrittText);
// The provision start against the entry: not before 01.01.2003 and, in the entry month, not
// before the entry day.
bool MVBeginnZulaessig(const QDate& beginn, const QDate& eintritt);
// The provision start's Validate: years 2003 to the payroll year + 1.
bool MVBeginnJahrZulaessig(const QDate& beginn, int abrechnungsjahr);

// The packed day number of the last exit in a periods text ("nr+entry+exit+...#" items); the
// last element after the final "#" is never read. 0 when the employee re-entered after it
// (the value lies before `eintritt`).
int16_t Austrittstag(const QString& unterbrechungen, int16_t eintritt);
// The exit index of every employee number 1 to 9899 in use (index by number, 0 to 9999).
std::vector<int16_t> AustrittstageErmitteln();

// ---- Pay basis.

// An entry date and a salary or an hourly rate other than 0.
bool EingabeKomplett(const QDate& eintritt, double gehalt, double stundensatz);
// The Vienna levy applies above 43.3 monthly hours, compared in single precision.
bool UBahnPflichtig(double stundenMonatlich);

// ---- The employment kind's social-insurance boxes.

// The boxes chkSV(0) to chkSV(5) ("Kammerumlage", "Wohnbauförderungsbeitrag", "Ferialang.", "IESG",
// "Schlechtwetterregelung", "geringfügig beschäftigt"), and the kind they were set for.
struct SVKaestchen {
    int art = 0;
    std::array<bool, 6> an{};
};
// The boxes whose state contradicts the kind's presets (`vorgaben`: six characters "0"/"1", the
// kind's row of the year's tables), by index. A box the employee was stored with under the same
// kind (`gespeichert`, none for a new employee) was his choice, made before, and is not named.
std::vector<int> SVWidersprueche(const QString& vorgaben, const SVKaestchen& jetzt,
                                 const std::optional<SVKaestchen>& gespeichert = std::nullopt);
// The save's question for the boxes that contradict the kind (`bezeichnung` the kind's designation,
// `beschriftungen` the boxes' captions): which the kind ticks, which it leaves out, and whether the
// employee is to be saved so all the same; `ecardFehlt` adds the kind's e-card fee, not noted for
// a new employee whose kind's presets never ran. Empty when nothing contradicts.
QString SVWiderspruchFrage(int art, const QString& bezeichnung, const std::vector<int>& widersprueche,
                           const SVKaestchen& jetzt, const std::array<QString, 6>& beschriftungen, bool ecardFehlt = false);

// ---- Numbers and firms.

// The first employee number 1 to 9989 not in use; 0 when all are.
int ErsteFreieDNNummer();
// The firm a new employee is proposed: the current firm, for the whole enterprise the first
// firm 1 to 20 with a postcode, 1 when none.
int StandardBetrieb(int betrieb);
// A firm exists when its postcode is not empty.
bool BetriebVorhanden(int betrieb);

} // namespace StammdatenRegeln
