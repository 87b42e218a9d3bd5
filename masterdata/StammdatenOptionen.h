#pragma once
// The option texts of the employee row: one character (or a few digits) per position, counted from
// 1, because readers all over the program address single positions. The composers take the values
// of the employee window's controls as plain structs and return the text the save writes; a value
// that does not fit its positions is refused with an error, never written as a shifted text.
// A check box value is 0 (not ticked), 1 (ticked) or 2 (greyed).
#include "platform/Fehler.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace StammdatenOptionen {

// A control value that does not fit its place in an option text.
class OptionFehler : public OrvFehler {
public:
    using OrvFehler::OrvFehler;
};

// Positions of `Einstellungen` by name.
namespace Stelle {
inline constexpr int Kammerumlage = 1;           // chkSV(0) .. chkSV(10) at 1 .. 11
inline constexpr int Bonus = 10;
inline constexpr int Fallweise = 11;
inline constexpr int ArtExekution = 12;
inline constexpr int PersonenExekution = 13;
inline constexpr int DNNichtAnzeigen = 14;
inline constexpr int Ferialpraktikant = 15;
inline constexpr int LohnsteuerProzentsatz = 16;  // four digits, 16 .. 19
inline constexpr int Beschaeftigtenklasse = 20;
inline constexpr int KeineUeberstunden = 21;
inline constexpr int KeineMehrarbeit = 22;
inline constexpr int BRUProzent = 27;
inline constexpr int LehrlingAnspruchHilfsarbeiterlohn = 28;
inline constexpr int Alleinverdiener = 31;
inline constexpr int LohnsteuerAbziehen = 32;     // chkSteuern(1) .. (7) at 32 .. 38
inline constexpr int FesterSteuersatz = 33;
inline constexpr int Kommunalsteuer = 34;
inline constexpr int DB = 35;
inline constexpr int DZ = 36;
inline constexpr int UBahnAbgabe = 37;
inline constexpr int Zulagen4940Frei = 38;
inline constexpr int Landarbeiterfreibetrag = 39;
inline constexpr int ZweiteGemeinde = 40;
inline constexpr int Teilzeit = 42;
inline constexpr int Anrede = 53;                 // "0" woman, "1" man
inline constexpr int SachbezugTage = 64;
inline constexpr int UrlaubMitteilen = 66;
inline constexpr int ZeitausgleichMitteilen = 67;
inline constexpr int KrankenstandKalenderjahr = 70;
inline constexpr int UrlaubKalenderjahr = 71;
inline constexpr int UrlaubInStunden = 72;
inline constexpr int KrankenstandInTagen = 73;
inline constexpr int NurArbeitstage = 74;
inline constexpr int MitDGVerheiratet = 77;
inline constexpr int TabakMonopolGesetz = 78;
inline constexpr int Montag = 80;                 // Monday .. Sunday at 80 .. 86
inline constexpr int EntgeltFaellig = 87;         // two digits, 87 .. 88
inline constexpr int AbfertigungNeu = 89;
inline constexpr int DVBleibtAufrecht = 90;
} // namespace Stelle

inline constexpr int kEinstellungenLaenge = 90;
inline constexpr int kUZWRLaenge = 20;

// The character at a position (from 1); "0" when the text is shorter.
QChar Zeichen(const QString& text, int stelle);
// The number written in `laenge` digits from a position; 0 when they are not digits.
int Zahl(const QString& text, int stelle, int laenge = 1);

// The controls of the employee window that `Einstellungen` is composed from.
struct EinstellungenEingabe {
    std::array<int, 11> sv{};          // chkSV(0..10)
    int artExekution = 0;              // chosen element of optArtExekution: 0 none, 1 maintenance, 2 other
    int personenExekution = 0;         // txtPersonenExekution
    int dnNichtAnzeigen = 0;           // chkDNNichtAnzeigen
    int ferialpraktikant = 0;          // chkFerialpraktikant
    double lohnsteuerProzentsatz = 0;  // txtLohnsteuerProzentsatz
    int beschaeftigtenklasse = 0;      // mBeschaeftigtenklasse
    int keineUeberstunden = 0;         // mKeineUeberstunden
    int keineMehrarbeit = 0;           // mKeineMehrarbeit
    int prozentsatz = 0;               // chkProzentsatz
    double bru = 0;                    // txtBRU
    int lehrlingAnspruchHilfsarbeiterlohn = 0;
    std::array<int, 9> steuern{};      // chkSteuern(0..8); (0) is not composed, position 31 is kept
    int beschaeftigungsart = 0;        // txtBeschäftigungsart
    int gemeinde = 0;                  // chkGemeinde
    int teilzeit = 0;                  // chkTeilzeit
    QString herrFrau;                  // txtHerrFrau
    int sachbezuegeTage = 0;           // txtSachbezügeFürAnzahlTage
    int mitDGVerheiratet = 0;
    int tabakMonopolGesetz = 0;        // chkDNNachTabakMonopolGesetz
    std::array<int, 7> tage{};         // chkTage(0..6), Monday first
    int entgeltFaellig = 0;            // txtEntgeltFällig
    int abfertigungNeu = 0;            // chkAbfertigungNeu
    int dv = 0;                        // chkDV
    QDate austrittsdatum;              // txtAustrittsdatum; null = empty
    std::optional<QString> gespeichert;  // the stored `Einstellungen`; none for a new row
};
QString Einstellungen(const EinstellungenEingabe& e);

// The special-payment options of the frame fraUZWR.
struct UZWREingabe {
    bool monatsbezug = false;  // optMonatsbezug chosen (else optWochenbezug)
    int monateSZ = 0;          // txtMonateSZ
    int uzAutomatisch = 0;     // txtUZAutomatisch, 0 = not automatic
    int wrAutomatisch = 0;     // txtWRAutomatisch
    int wrLetzteSZImJahr = 0;  // chkWRLetzteSZImJahr
    int lohnartenBeruecksichtigen = 0;
    int ueberstundenBeruecksichtigen = 0;
};
QString UZWRSonstiges(const UZWREingabe& e);

// Apprenticeship length and apprentice group; "00" without an apprenticeship end.
struct LehrzeitEingabe {
    QDate lehrzeitende;             // txtLehrzeitende; null = empty
    int dauerElement = -1;          // first chosen element 0 .. 4 of optDauerLehrzeit, -1 none
    int anspruchHilfsarbeiterlohn = 0;  // chkLehrlingAnspruchHilfsarbeiterlohn
    int svGruppe = 0;               // mSVGruppe before the save's checks set it anew
    int beschaeftigungsart = 0;
};
QString LehrzeitdauerUndGruppe(const LehrzeitEingabe& e);

// Liabilities of one benefit-in-kind row; "00" for an empty row.
QString PflichtenSachbezug(int steuerpflichtig, int svPflichtig, bool zeileLeer);

// The pay-type suggestions: the numbers that are not 0, in order, two digits each, filled with "0"
// to eighteen characters. More than nine numbers or a number above 99 is refused.
QString VorschlaegeLohnarten(const std::vector<int>& lohnarten);
// The nine slots back (0 = empty).
std::array<int, 9> VorschlaegeLesen(const QString& text);

} // namespace StammdatenOptionen
