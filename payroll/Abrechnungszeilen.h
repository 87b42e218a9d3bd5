#pragma once
// The lines of the pay slip: the computed month record, the run's working values and the values of
// the run window's controls turned into the slip's table of lines, seven cells a line (text,
// pay-type number, quantity, unit, rate, amount, liability marker or remark), the earnings lines
// first, then the deductions. Plain values, no window and no print job: the slip page draws the
// table, storing joins its cells into the stored slip text.
//
// The table has as many lines as the month needs (at most 42 earnings and 19 deduction lines
// exist); the page continues on a second sheet when they do not fit on one.
//
// Amounts that are formatted straight from a field of the month record are left rounded to cents
// in the record (basLohn::BetragFormatieren rounds its variable in place), so the stored payroll
// account carries the amounts the slip shows.
#include "accounts/LohnkontoMonat.h"
#include "payroll/Lohnlaufregeln.h"

#include <QString>
#include <array>
#include <vector>

class LohnlaufZustand;

namespace Abrechnungszeilen {

inline constexpr int kSpalten = 7;

// Liability markers: wage tax, then social insurance.
inline const QString kJaJa = QStringLiteral("   Ja       Ja");
inline const QString kJaNein = QStringLiteral("   Ja     Nein");
inline const QString kNeinJa = QStringLiteral(" Nein      Ja");
inline const QString kNeinNein = QStringLiteral(" Nein    Nein");

// Horizontal positions (mm) of columns 1 to 7; element 0 is the left edge of the frame.
inline constexpr std::array<double, 8> kSpaltenpositionen{15, 18, 73, 96, 98, 127, 153, 155};
inline constexpr double kRandLinks = 15;
inline constexpr double kRahmenbreite = 198;

// What the lines read besides the month record: the run's working values under the names the
// pay slip knows them by, and the controls of the run window.
struct Laufwerte {
    int mDNNummer = 0;
    int mLehrling = 0;                // 1 or 2: an apprentice
    int mLohnsteuerpflichtig = 1;
    int mUeberstundenBasisSonntag = 0;
    double mFesterSteuersatz = 0;     // fixed wage-tax rate in percent, 0 = none
    int mAlleinverdiener = 0;
    int mKinder = 0;
    std::array<double, 4> mNachzahlung{};
    double mBemessungLohnsteuerSZ = 0;
    double mNachverrechnung = 0;
    int mSZAufrollung = 0;
    double mLohnsteuerprozentAbfertigung = 0;
    int mSVHaendisch = 0;
    double mSVProzentLfd = 0;
    double mSVProzentSZ = 0;
    int mSachbezug20Regel = 0;
    int mSV17Prozent = 0;
    QString mEinstellungen;           // the employee's settings, read by position
    int beschaeftigungsart = 0;       // of the employee index
    QString beitragsgruppe;           // contribution-group code the SV lines show
    QString beitragsgruppeVorher;     // of the SV group before a change within the month
    QString firmenEinstellungen;      // of the run's firm
    // The rules of the run's period: the SV line text and the claim remarks differ up to 06/2008.
    Lohnlaufregeln regeln = Lohnlaufregeln::Ab072008;

    // Controls of the run window.
    bool chkUmfang = false;
    QString txtAnzahlStunden, txtStundenlohn;
    bool optNachzahlungenVergleich = false, optNachzahlungenInsolvenz = false;
    bool chkSVPar3Ziff15 = false, chkSVPflichtigParagraph3 = false;
    QString txtTextSonstigeSZ;
    bool chkSonstigeSZSVPflichtig = false;
    QString txtBeginnAnspruchKUe, txtEndeAnspruchKUe, txtBeginnAnspruchUE, txtEndeAnspruchUE;
    QString txtSVEinbehalten0;
};

using Zeile = std::array<QString, kSpalten + 1>;  // cells 1 to 7; cell 0 stays empty

struct Zeilentabelle {
    std::vector<Zeile> zeilen;        // in print order
    int bezugszeilen = 0;             // lines 1 to bezugszeilen are earnings
    bool szBereitsAbgerechnet = false;
    double szNettoAbgerechnet = 0;

    int Zeilenzahl() const { return static_cast<int>(zeilen.size()); }
    // Cell of line `zeile` (1 = first) and column `spalte` (1 to 7); "" outside the table.
    QString Zelle(int zeile, int spalte) const;
    // The cells joined for the stored slip text: each cell followed by a TAB, line after line.
    QString DruckZeilen() const;
};

// The special payments of the month were settled by an earlier stored run of special payments
// only ("3" or "4") and this run is not one of special payments only.
bool SZBereitsAbgerechnet(const LohnkontoMonat& m, bool chkUmfang);

// The table of lines for the month record `m`. Rounds in place the record's fields it formats.
Zeilentabelle ZeilenBilden(LohnkontoMonat& m, const Laufwerte& w);

// A cell or header text as the stored slip text can carry it: TAB and "#" separate its fields, so
// each becomes a blank.
QString TextBereinigen(QString text);

// The working values of a run's state and its window controls as the lines read them.
Laufwerte AusZustand(const LohnlaufZustand& z);

} // namespace Abrechnungszeilen
