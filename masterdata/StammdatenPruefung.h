#pragma once
// The checks of the employee window's save, in the system's order, over a plain snapshot of the
// form and its context. The first failing check gives its message with the box style, the page of
// the tab control to bring to the front and the control to focus; two bonus checks only warn.
// Besides, the checks prepare what the write stores (employment number, cost-centre text,
// apprenticeship code, exit reason, SV group) and fix up a few fields; those fix-ups stand even
// when a later check stops the save, as the window keeps them. Two steps call back into the
// window (the provision start's own check with its message, and its proposal).
#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class Datenbank;

namespace StammdatenPruefung {

// Pages of tabStammdaten the checks bring to the front.
inline constexpr int kSeiteSV = 0, kSeiteSteuern = 1, kSeiteDiverses = 2, kSeiteMeldungen = 6;

struct Meldung {
    QString text;       // empty: the window has already told the user (the provision start)
    int stil = 0;       // box style: vbCritical, vbExclamation, vbInformation or 0 (plain)
    int seite = -1;     // page to bring to the front; -1 none
    QString fokus;      // control to focus ("txtVorname", "txtAltersteilzeit(0)"); empty none
    bool fokusNurWennAktiv = false;  // the exit year: focus only when the field is enabled
    bool operator==(const Meldung&) const = default;
};

struct SachbezugZeile {
    QString bezeichnung;
    double betrag = 0;
    bool steuerpflichtig = false, svPflichtig = false;
};

// The form and its context as the checks read them. Numbers of empty fields are 0, empty dates
// are null.
struct Schnappschuss {
    // context
    int maxDNNummer = 0;          // gMaxDNNummer
    int abrechnungsjahr = 0;      // gAbrechnungsjahr
    int programmjahr = 0;         // gProgrammjahr
    int modus = 0;                // mModus: 2 new employee, 1 existing
    int beschaeftigungNummer = 0; // mBeschaeftigungNummer
    bool mvBeginnVorgeschlagen = false;  // mMVBeginnVorgeschlagen = -1
    bool kostenstellenAktiv = false;     // mKostenstellenAktiv = -1
    int beschaeftigtenklasse = 0;        // mBeschaeftigtenklasse
    int svGruppe = 0;                    // mSVGruppe before the checks
    int svGruppeDerArt = 0;              // gSVGruppenNummer of the employment kind (the window's look-up)
    bool geringfuegig = false;           // basKrankenkassen::IstGeringfuegig of the kind (the window's look-up)
    bool staatBekannt = true;            // StaatBezeichnung of txtStaat is not empty (the window's look-up)
    std::function<bool(int)> kostenstelleBezeichnet;  // gKostenstellen(n) not empty
    bool nurSonderzahlungenImAustrittsmonat = false;  // NurSonderzahlungenImAustrittsmonat
    // name frame and entry/exit
    int dnNummer = 0;
    QString vorname, versicherungsnummer;
    int beschaeftigungsart = 0;
    bool betriebSichtbar = true;
    int betrieb = 0;
    double gehalt = 0, stundensatz = 0;
    QString plz, ort, herrFrau;
    int staat = 0;              // txtStaat
    QDate eintritt, austritt;
    bool austrittAktiv = true;  // txtAustrittsdatum enabled
    // page S&V
    QString funktion;
    QString fallweise;          // txtFallweiseBeschäftigt
    double stundenMonatlich = 0;
    bool arbeitsstaetteGewaehlt = false;
    bool abfertigungNeu = false, dv = false;
    QDate mvAb;                 // txtMitarbeitervorsorgebeitragAb
    double basisMV = 0;
    bool bonus = false;         // chkSV(9)
    std::array<bool, 7> tage{};  // chkTage(0..6)
    bool krankenkasseSichtbar = true;
    int krankenkasse = 0;
    std::array<bool, 3> ecard{};               // chkEcard(0..2)
    std::array<QString, 3> nameEcard, versNrEcard;  // index 1 and 2 used
    QString monatEcard;                        // txtMonatEcardAbrechnung
    // page S&teuern
    bool alleinverdiener = false;  // chkSteuern(0)
    int angehoerigeZeilen = 0;     // data rows of fgrAngehörige
    bool festerSteuersatz = false; // chkSteuern(2)
    double lohnsteuerProzentsatz = 0;
    // page &Diverses
    std::array<double, 3> altersteilzeit{};
    std::vector<std::pair<QString, QString>> kostenstellen;  // rows of fgrKostenstellen: column 0 and column 2
    std::array<SachbezugZeile, 3> sachbezuege;
    QString sachbezugTage;
    bool zahlungBank = false;
    double blz = 0;
    QString bank, kontonummer;
    // exit reasons and apprenticeship
    QString sonstigerGrund;
    std::vector<QString> gruende;  // column 1 of fgrGründe, rows 1 to Rows-1
    QDate lehrzeitende;
    int dauerElement = -1;         // first selected element of optDauerLehrzeit
    bool anspruchHilfsarbeiterlohn = false;
};

// What the window does while the checks run: its own check of the provision start (false after its
// message and after setting the start back to the entry date), and the proposal of the start. Both
// may change the start in the snapshot the later checks read.
struct Rueckrufe {
    std::function<bool(Schnappschuss&)> mvBeginnPruefen;
    std::function<void(Schnappschuss&)> mvBeginnVorschlagen;
};

struct Ergebnis {
    std::optional<Meldung> fehler;     // the first failed check; none: the save goes on
    std::vector<Meldung> warnungen;    // shown, the save goes on
    // prepared for the write
    int beschaeftigungNummer = 0;
    QString kostenstellenText;
    int lehrzeitdauer = 0;
    QString lehrzeitdauerUndGruppe = QStringLiteral("00");
    int austrittsgrund = 0;
    int svGruppe = 0;
    // fix-ups of the form
    bool altersteilzeitGeleert = false;  // "lfd. Bezug" and "SZ" emptied
    bool betriebEins = false;            // hidden firm field set to "1"
    bool krankenkasseZuordnen = false;   // chkKrKÄndern ticked, fraSV2 enabled
    bool kostenstellenRahmenAktiv = false;
    bool seiteSV = false;                // page 0 brought to the front
    QDate mvAb;                          // the provision start as the window's callbacks left it
};

Ergebnis Pruefen(const Schnappschuss& s, const Rueckrufe& r = {});

// The four checking functions of the window.
bool FallweiseTageFehlerhaft(const QString& text);
// The fault's text, or none when the e-card entries are consistent.
std::optional<QString> EcardAngehoerigePruefen(const std::array<bool, 3>& ecard, const std::array<QString, 3>& name,
                                               const std::array<QString, 3>& versNr, const QString& monat);
bool NurSonderzahlungenImAustrittsmonat(Datenbank& db, int dnNummer, const QDate& austritt);
// The hint when leaving the exit date, or none.
std::optional<QString> EcardGebuehrPruefen(int abrechnungsjahr, const QDate& austritt, const std::array<bool, 3>& ecard,
                                           const QString& monat);

// The context values of a snapshot from the program's globals: the maximal employee number, the
// years and the cost centres. The statutory look-ups (the kind's SV group and marginality, the
// country) belong to the payroll layer beside this one; the window fills them.
void KontextEintragen(Schnappschuss& s);

} // namespace StammdatenPruefung
