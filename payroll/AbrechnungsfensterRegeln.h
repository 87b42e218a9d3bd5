#pragma once
// The rules of the payroll run window that need no widget: the pick list of employees, the
// opening counts, the overtime captions of the year, the checks of a page change and the result
// page's checks in their order with the calls of the calculation. The window copies its controls
// into the run's state (LohnlaufZustand) and the window values below, runs a rule and shows what
// it asks for.
#include "payroll/AbrechnungDienste.h"

#include <QString>
#include <cstdint>
#include <vector>

class LohnlaufZustand;

// -1 while a payroll run window is open: the month, year and firm change is refused meanwhile.
extern int16_t gAbrechnungOffen;

namespace AbrechnungsfensterRegeln {

// What the window keeps of its own course beside the run's state.
struct Fensterwerte {
    int mNachdruckModus = 0;            // 0 entry, 1 a stored slip shown, 2 the batch print runs
    int mKostenstellenAktiv = 0;        // -1: the firm keeps cost centres
    double mKostenstellenProzent = 0;   // total of the cost-centre panel
    int mAnzahlAktiveDN = 0;
    int mSicherungshinweisZaehler = 0;
    int mAbgerechnetMonat = 0;          // month the settled marks were read for (0 = none)
    int mSpeichernGesperrt = 0;         // -1 blocks printing and storing
    double mBruttoLaufend = 0;          // gross running pay of the intake
    double mBruttoGesamt = 0;           // gross total of the slip drawn last
    int mExekutionGewarnt = 0;
    int mAustrittImMonat = 0;           // 1: the employee leaves in the run's month
    int mAbfertigungsanspruch = 0;      // 1: a legal severance claim applies
    // Controls the checks read that the run's state does not carry.
    QString txtTageTeilentgeltArbeiter;
    bool chkKircheGewerkschaft = false;
    bool kostenstellenSichtbar = false;

    bool operator==(const Fensterwerte&) const = default;
};

// ---- The pick list -------------------------------------------------------------------------

enum Listenart : int { ListeAlle = 0, ListeAngestellte = 1, ListeArbeiter = 2, ListeNummer = 3 };

struct Listenzeile {
    int nummer = 0;
    QStringList spalten;   // "0012", "Zuname Vorname", firm, "Ja"/"SZ"/"Nein"
    bool operator==(const Listenzeile&) const = default;
};

struct Dienstnehmerliste {
    std::vector<Listenzeile> zeilen;
    // The data row (1 = first) to select over the whole row: the first listed employee not yet
    // settled, row 1 when all are; 0 when the list keeps the selection of its finish (empty list
    // or a search text of digits).
    int auswahl = 0;
};

// The settled mark of the list: "Ja" for kinds 1, 2 and 4, "SZ" for 3, "Nein" otherwise.
QString AbgerechnetText(uint8_t marke);

// The employees of the index from 1 to gMaxDNNummer that the run window offers for `suchtext`
// (upper-cased on return), `art`, the window's firm `betrieb` (every firm while gBetrieb is 0),
// the run's month and the settled marks: numbers in use, clerks or workers by their SV group,
// leavers up to their exit month (unless their list mark is set), entered by the payroll year,
// not hidden by "DN in Abrechnung nicht anzeigen" while their list mark is set.
Dienstnehmerliste DienstnehmerlisteFuellen(QString& suchtext, int art, int betrieb, int monat,
                                           const std::vector<uint8_t>& abgerechnet);

// Active employees 1 to 9899 (the samples above are not counted): in use and without exit.
int AktiveDNZaehlen();

// Character 2 of the firm's settings is "1": the firm keeps cost centres.
bool KostenstellenAktiv(int betrieb);
// Character 2 of the special-variant code of firm row 1.
QChar Sondervariante();
// The trial run of special variant "2" (the days changeable, the run still storable): only where
// the run's rule set knows that variant (not in the months up to June 2008).
bool ProbeMitSpeichern(const LohnlaufZustand& z);

// The month label of the reset: "3/2010".
QString Monatstext(int monat, int jahr);

// The overtime captions: 5 hours up to 2008, 10 hours from 2009.
struct Ueberstundentexte {
    QString hinweis;    // lblHinweiseÜberstunden
    QString sonstige;   // chkSonstigeÜberstunden
};
Ueberstundentexte UeberstundenTexte(int jahr);
// The re-roll box of the sole earner (chkAlleinverdiener) names the child amounts from 2004; the
// e-card fee field (txtEcardGebühren) exists from 2005.
QString AlleinverdienerText(int jahr);
bool EcardFeldSichtbar(int jahr);

// ---- Page change -------------------------------------------------------------------------

// A special payment abroad together with another special payment (UZ, WR, other SZ, invention,
// jubilee, one-off bonus): refused at every page change.
bool SZAuslandMitAnderenSZ(const LohnlaufZustand& z);
inline const char* kSZAuslandMeldung = "SZ Auslandstätigkeit kann nicht gemeinsam mit anderen SZ abgerechnet werden!";
// Leaving page 1 with the cost-centre panel open and a total other than 100.
bool KostenstellenUnvollstaendig(int vorherigeSeite, const Fensterwerte& w);
inline const char* kKostenstellenMeldung = "Prozent Kostenstellen ungleich 100.";

// A value of a typed field that counts: empty or non-numeric text is 0.
double Wert(const QString& text);

// ---- Result page -------------------------------------------------------------------------

struct Ergebnisseite {
    bool gestoppt = false;        // a check sent the user back
    int seite = 4;                // the page to show
    QString fokus;                // the control to focus ("" none)
    bool teilentgeltTageFreigeben = false;
    bool druckenFrei = false;
    bool speichernFrei = false;
    int berechnungen = 0;         // calls of the calculation
    bool ohneBezug = false;
};

// The result page's checks and calls in their order on the run's state: partial pay of workers
// without days, the November e-card question, the hint, the SV-group warning, intake and
// calculation (a second time for December's church contribution), the run without pay (not for
// employment kind 23), partial retirement, back pay without SV, then the buttons. Messages and
// questions go out through `d`; December's church contribution sets w.chkKircheGewerkschaft.
Ergebnisseite ErgebnisseitePruefen(LohnlaufZustand& z, Fensterwerte& w, AbrechnungDienste& d);

// The run counts as without pay: no running pay, unpaid leave or compensation; for a leaver no
// severance, voluntary settlement or special payment; no provision-fund base and no sick-note fee.
bool OhneBezug(const LohnlaufZustand& z, const Fensterwerte& w);

// A sick-note fee counts as pay when it rounds to a whole number other than 0 (halves away from 0).
bool KrankenscheingebuehrZaehlt(const QString& text);

} // namespace AbrechnungsfensterRegeln
