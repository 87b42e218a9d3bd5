#pragma once
// The plain yearly municipal tax declaration of one municipality: one portrait page drawn on any
// print control from a value struct (taxpayer, municipality, the twelve months' base, allowance and
// base after it, the rate and the tax, with the yearly sums). Like the monthly list, a firm that is
// not subject to the tax (position 14 of firm 1's options "0") gets empty tax cells and tax sum;
// bases and allowances are printed all the same.
#include "data/basFirmenstammdaten.h"
#include "monthend/Kommunalsteuer.h"

#include "monthend/Kommunalsteuererklaerung.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class OrvDrucker;

namespace KommunalsteuerDruck {

// The taxpayer and municipality block both yearly declarations print.
struct Erklaerungskopf {
    QString firmenname;
    QString firmaPLZ;
    QString firmaOrt;
    QString firmaStrasse;
    int32_t dvrNummer = 0;
    int finanzamt = 0;
    int32_t steuernummer = 0;
    QString kontonummer;
    QString gemeindeName;
    QString gemeindeStrasse;
    QString gemeindePLZOrt;
    int jahr = 0;
    QDate heute;
};

struct Erklaerungsseite : Erklaerungskopf {
    double satz = 0;
    bool pflichtig = true;
    Kommunalsteuer::Monatswerte bemessung{};
    Kommunalsteuer::Monatswerte freibetrag{};
    Kommunalsteuer::Monatswerte berechnung{};
};

// The page of municipality row `g` from the loaded firm data: the municipality of the first firm row
// with an account whose key matches (row 21 belongs to firm 1); without one, firm 1, empty
// municipality lines and the row's account text.
Erklaerungsseite SeiteDerGemeinde(const Kommunalsteuer::Gemeinde& g, int jahr, double satz, bool pflichtig);

// Starts the job (preview zoom 80, portrait, Arial; the preview shown from 16 mm top, 10 mm left)
// and draws the page; false when the start was refused.
bool Zeichnen(OrvDrucker& dru, bool vorschau, const Erklaerungsseite& s);

// Draws the frame and the fixed labels the yearly declarations share; the total's box starts at
// summenfeldLinks (mm).
void Erklaerungsrahmen(OrvDrucker& dru, double summenfeldLinks);
// The taxpayer's lines of the block from firm row `f` of the loaded firm data.
void BetriebEintragen(Erklaerungskopf& k, size_t f);
// Draws the block: place and date beside the signature, the taxpayer with his numbers, the
// municipality.
void KopfZeichnen(OrvDrucker& dru, const Erklaerungskopf& k);

// ---- The official forms KommSt 1 with its continuation sheets KommSt 1a, and KommSt 2 ----

// One municipality line of a form: the base and the tax rounded to cents as printed.
struct Formularzeile {
    int kennziffer = 0;
    int betriebszeile = 0;  // firm row of the municipality, 0 when the code is not listed
    QString plz;
    QString name;            // whole; KommSt 1 and 2 print its first 28 characters
    double basis = 0;
    double steuer = 0;
};

// The firm and municipality block of the forms: the firm of row F (1 for row 21), the
// municipality of row G, the payroll bureau when one acts for the firm.
struct Formularkopf {
    QString firmenname;
    QString firmenname2;
    QString strasse;
    QString plz;
    QString ort;
    int finanzamt = 0;
    int32_t steuernummer = 0;
    QString gemeindeName;
    QString gemeindeStrasse;
    QString gemeindePLZOrt;
    int jahr = 0;
    bool vertretung = false;
    QStringList vertretungZeilen;  // name, street, postcode and town, phone
};

struct Folgeblatt {
    int nummer = 0;
    int finanzamt = 0;
    int32_t steuernummer = 0;
    double uebertrag = 0;          // the total base of the form before
    int uebertragBlatt = 0;        // 0: carried from KommSt 1, else the sheet's number
    std::vector<Formularzeile> zeilen;  // at most 21
    double summeBasis = 0;         // carry-over plus this sheet's bases
    double summeSteuer = 0;        // the taxes so far plus this sheet's
};

struct KommSt1 {
    Formularkopf kopf;
    bool abschnittA = false;     // false when the tax number has no municipality to list
    Formularzeile eingereicht;   // section a): where the declaration is filed
    std::vector<Formularzeile> abschnittB;  // at most 7, ascending by code
    double summeBasis = 0;
    double summeSteuer = 0;
    std::vector<Folgeblatt> blaetter;
};
inline constexpr int kZeilenAbschnittB = 7;
inline constexpr int kZeilenFolgeblatt = 21;

struct KommSt2 {
    Formularkopf kopf;
    Formularzeile gemeinde;
    QString monatSchliessung;  // "05-2010"
};

// The block of firm row `f` (1 for 21) and municipality row `g` from the loaded firm data.
Formularkopf FormularkopfAusFirmendaten(int g, int jahr);
// The municipality line of `code` at position `t`: rounds the base to cents and leaves the rounded
// value in `j` (the declaration file reads it), the tax rounded from the rounded base.
Formularzeile FormularzeileBilden(Kommunalsteuererklaerung::Jahresbemessung& j, int t, int code,
                                  const std::vector<Kommunalsteuererklaerung::Gemeindezeile>& gemeinden, double satz);

// The declaration of tax-number position `t` filed at the municipality `eingereicht`: every code of
// the tax number with a base, and every listed code with base 0, stands once, ascending - seven in
// section b), the others on numbered sheets of 21 rows each carrying the total of the form before.
KommSt1 KommSt1Aufbauen(Kommunalsteuererklaerung::Jahresbemessung& j, int t,
                        const std::vector<Kommunalsteuererklaerung::Gemeindezeile>& gemeinden, int eingereicht,
                        int jahr, double satz);
KommSt2 KommSt2Aufbauen(Kommunalsteuererklaerung::Jahresbemessung& j, int t,
                        const std::vector<Kommunalsteuererklaerung::Gemeindezeile>& gemeinden, int eingereicht,
                        const QString& monatSchliessung, int jahr, double satz);

// "1234567" -> "123 / 4567" (at least seven digits).
QString SteuernummerGeteilt(int32_t steuernummer);

// Start the job (preview zoom 80, portrait, Arial; shown from 16 mm top, 10 mm left) and draw the
// pages; false when the start was refused.
bool KommSt1Zeichnen(OrvDrucker& dru, bool vorschau, const KommSt1& f);
bool KommSt2Zeichnen(OrvDrucker& dru, bool vorschau, const KommSt2& f);

} // namespace KommunalsteuerDruck
