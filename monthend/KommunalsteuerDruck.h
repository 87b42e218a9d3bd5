#pragma once
// The plain yearly municipal tax declaration of one municipality: one portrait page drawn on any
// print control from a value struct (taxpayer, municipality, the twelve months' base, allowance and
// base after it, the rate and the tax, with the yearly sums). Like the monthly list, a firm that is
// not subject to the tax (position 14 of firm 1's options "0") gets empty tax cells and tax sum;
// bases and allowances are printed all the same.
#include "data/basFirmenstammdaten.h"
#include "monthend/Kommunalsteuer.h"

#include <QDate>
#include <QString>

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

} // namespace KommunalsteuerDruck
