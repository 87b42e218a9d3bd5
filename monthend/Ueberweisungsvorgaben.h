#pragma once
// What the bank-transfer window keeps and says: the slots of its remembered settings in gDivDaten,
// the proposed name of the payment-order file, the captions that change and the hints of its
// help pane. Plain values, so that the window and its tests read one source.
#include <QDate>
#include <QString>

namespace Ueberweisungsvorgaben {

// gDivDaten slots (a check box stores "0" or "1" and counts as set only with exactly "1").
enum Slot : int {
    kSlotVersion = 11,           // chkVersion
    kSlotZahlscheindrucker = 12, // device name of the payment-slip printer
    kSlotSchacht = 13,
    kSlotPapierformat = 14,
    kSlotZahlschein = 15,        // chkZahlschein
    kSlotCodierzeile = 16,       // chkCodierzeile
    kSlotSortierung = 17,        // "1" by employee number, "0" alphabetical
    kSlotRandLinks = 18,
    kSlotRandOben = 19,
    kSlotQuerformat = 20,        // "1" landscape
    kSlotDienstgeber = 21,       // chkDienstgeber
    kSlotAbrechnung = 22,        // chkAbrechnungInEDIAusgeben
};

// True when the slot holds exactly "1".
bool Gesetzt(int slot);
QString Wert(bool an);

// The proposed file name: "L", the folder as three digits, day and month of `heute`, ".Edi".
QString Dateiname(int ordner, const QDate& heute);

// The issue and debit dates the window proposes: today while today's year lies in the payroll
// year or the year after (the years the run accepts), else the last day of the payroll month, so
// that a past or future year's transfer opens with dates its checks take.
QDate Vorgabedatum(const QDate& heute, int jahr, int monat);
// The years a date field of the window takes (payroll year - 1 to + 1), as its refusal says them.
QString DatumsbereichText(int jahr);

// The margins of the slip tab: the stored values, 7 and 5 when both are 0.
struct Raender {
    int links = 0;
    int oben = 0;
};
Raender RaenderLesen();

// The main button's caption in slip mode and in transfer mode.
QString HauptknopfBeschriftung(bool zahlschein);

// Hint `nr` (2 to 27) of the window's help pane; "" for a number without a text.
QString Hinweis(int nr);

inline constexpr const char* kTitel = "Überweisung von Löhnen und Gehältern";
inline constexpr const char* kZahlscheinHinweis1 =
    "Die Unterschiede bei den Druckern sind groß. Sie können nur probieren, mit welcher";
inline constexpr const char* kZahlscheinHinweis2 =
    " Einstellung Sie den Ausdruck einwandfrei erhalten können (Hoch- und Querformat probieren, Wert Rand links allenfalls "
    "auf über 50 erhöhen etc.)";

// Told when "Abrechnung mit ausgeben" is ticked.
inline constexpr const char* kAbrechnungUnverschluesselt =
    "Die Abrechnungen der Dienstnehmer werden unverschlüsselt in die Auftragsdatei geschrieben und an die Bank übermittelt.";

} // namespace Ueberweisungsvorgaben
