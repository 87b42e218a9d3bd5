#pragma once
// The pay slip page: the values the slip files while it is drawn (gross, net and payout, the
// explanation blocks, header and footer texts) composed from the month record, the run's values
// and the table of lines, apart from any drawing; and the one drawing of a slip from those values,
// for the live slip after a calculation or on paper as for the reprint of a stored slip.
//
// A slip whose lines do not fit above the last total line continues on a further sheet under the
// table's heading; the totals and the explanation blocks stand on the last sheet.
#include "payroll/Abrechnungstext.h"
#include "payroll/Abrechnungszeilen.h"

#include <QString>

class OrvDrucker;

namespace Lohnzettel {

// What the slip reads besides the month record and the table of lines.
struct Seitenwerte {
    int mDNNummer = 0;
    int mMonat = 0;
    int jahr = 0;                      // the payroll year
    QString dnName;                    // name with title, at most 37 characters
    QString mDNAnschrift;
    QString firmenname;
    int dvrNummer = 0;                 // of the run's firm
    double mLohnVorbezuege = 0;
    int mLohnsteuerpflichtig = 1;
    double mSVLohnsteuermindernd = 0;
    double mSVMindertSZBemessung = 0;
    double mSummeLohnsteuermindernd = 0;
    double mFreiesFuenftelNachzahlung = 0;
    double mFreiesFuenftelKE = 0;
    double mBezuegeFesterSteuersatz = 0;
    double mAktuellesSechstel = 0;
    double mDGAnteilLfd = 0;
    double mDGAnteilSZ = 0;
    double freibetragSonstigeBezuege = 0;
    double beitragssatzMV = 0;         // employee provision rate in percent
    bool chkUmfang = false;
    bool chkMitteilenUrlaub = false, chkMitteilen2Und3 = false;
    QString txtMitteilungenUrlaub, txtMitteilungenUebStdMehrarbeit, txtMitteilungenZeitausgleich, txtAlleDN;
};

struct Ergebnis {
    Abrechnungsdruck druck;            // the three structures of the slip
    double mBruttoGesamt = 0;
    double mZahlbetrag = 0;
    QString lblNetto;                  // caption of the net label of the result page
};

// The slip's values. Rounds in place the month record's fields the slip shows straight.
Ergebnis Zusammenstellen(LohnkontoMonat& m, const Seitenwerte& s, const Abrechnungszeilen::Zeilentabelle& t);

// How one slip is drawn.
struct Druckoptionen {
    bool vorschau = true;
    // A preview the run's errors forced in place of paper: shown from the page's corner, without
    // the section a requested preview starts at.
    bool erzwungeneVorschau = false;
    // A stored slip: the job starts with the print layer's standard start, the provision texts
    // always stand, the e-card label comes from a stored deduction cell.
    bool nachdruck = false;
    bool probeabrechnung = false;      // live: the trial mark in place of the address
    bool ecardGebuehr = false;         // live: the e-card fee field is not empty
    bool nurSZ = false;                // live: "nur SZ abrechnen" (no provision texts)
    int dnNummer = 0, monat = 0, jahr = 0;
    QString titel;                     // of the paper job
};

// Starts the job on `dru`, draws the slip of `d` and ends the job. False when the job did not
// start (no printer) or could not be sent (its PDF file not written): the print layer has said so.
bool AbrechnungstextDrucken(OrvDrucker& dru, const Abrechnungsdruck& d, const Druckoptionen& o);

// Line advances after the earnings lines for `zeilenzahl` lines of which `bezugszeilen` earnings.
int Fuellzeilen(int zeilenzahl, int bezugszeilen);

// A deduction cell of the stored slip begins with "ECARDGEB" (any case).
bool MitEcardGebuehr(const Abrechnungsdruck& d);

// The title of a paper job: employee, month and year, and the copy from the second on, so that
// slips written as files keep apart.
QString Auftragstitel(int dnNummer, const QString& name, int monat, int jahr, int kopie = 1);

} // namespace Lohnzettel
