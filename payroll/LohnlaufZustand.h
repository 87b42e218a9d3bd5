#pragma once
// The state of one payroll run, in three parts: what the payroll window shows and the user types
// (LohnlaufEingaben), what the employee load brings (LohnlaufStammwerte), and what the pay-line
// intake, the calculation and the re-roll produce (LohnlaufErgebnisse). LohnlaufZustand is the
// three together; every field is reached by its own name (z.txtGehalt, z.mEintritt, z.mSechstel),
// so callers need not know the part. Everything is a plain field, so the calculation runs and is
// tested without a window, and the payroll window binds its controls to the fields of the same
// name. A state is copied and compared whole: a step that fails puts back the copy taken before.
//
// The payroll rules call some values by other names (the load's, the window's, the pay slip's);
// docs/Lohnlauf-Zustand.md maps each of those names to its field here. Control fields carry the
// control's name (umlauts spelled out); the focus request names the control as the window's
// object name does. Text fields hold the text as typed, because several rules tell an empty
// field from a 0.
//
// Amounts are double throughout; a flag is set at -1 or 1 and clear at 0, as the stored values are.
#include "accounts/LohnkontoMonat.h"
#include "payroll/Abrechnungstext.h"
#include "payroll/Kostenstellen.h"
#include "payroll/Lohnlaufregeln.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// What the run reads of the open folder: the pay-type catalogue of the year and the firm
// settings. The folder opening loads them; the run reads them through this interface so that it
// does not depend on how they are held, and tests hand in a small table of their own.
class LohnlaufOrdnerwerte {
public:
    virtual ~LohnlaufOrdnerwerte() = default;
    // Pay-type catalogue by pay-type number (1 to 73).
    virtual int LohnartGruppe(int lohnart) const = 0;              // groups 1 to 4 matter
    virtual bool LohnartSV(int lohnart) const = 0;                 // "J": liable to SV
    virtual bool LohnartLohnsteuer(int lohnart) const = 0;         // "J": liable to wage tax
    virtual bool LohnartDB(int lohnart) const = 0;
    virtual bool LohnartDZ(int lohnart) const = 0;
    virtual bool LohnartKommunalsteuer(int lohnart) const = 0;
    virtual bool LohnartSZ(int lohnart) const = 0;                 // counts for the SZ base
    // Firm settings by firm row (0 to 21).
    virtual QString FirmenEinstellungen(int betrieb) const = 0;
    virtual double FirmaGrenzbeitragAngestellte(int betrieb) const = 0;  // 0 = no limit
    virtual double FirmaGrenzbeitragArbeiter(int betrieb) const = 0;     // 0 = no limit
    virtual double FirmaBRU(int betrieb) const = 0;                      // 0 = no limit
    virtual int GemeindeLehrlingeFrei(int betrieb) const = 0;
    // -1 while the accounting month lies in the firm's new-foundation period, else 0.
    virtual int Betriebsneugruendung() const = 0;
};

// One row of the pay-type grid `fgrLohnarten` as the intake reads it.
struct LohnartenZeile {
    QString Nummer;       // column 0
    QString Bezeichnung;  // column 1
    QString Menge;        // column 2
    QString Satz;         // column 3
    QString Betrag;       // column 4
    bool operator==(const LohnartenZeile&) const = default;
};

// The pages of `tabAbr` that the calculation names.
enum LohnlaufSeite : int {
    SeiteEingaben = 0,
    SeiteSonstiges = 1,     // back pay, SV amounts
    SeiteAbfertigung = 2,   // severance, termination and vacation compensation
    SeiteErgebnis = 4,
};

// ============================================================================================
// What the payroll window shows and the user types: the page, the focus request, the controls
// the intake and the calculation read (some of which the calculation writes back, such as the
// garnishment or the severance rate), and the marks of the window's own course.
struct LohnlaufEingaben {
    int tabAbr = SeiteEingaben;       // the page shown
    QString FokusSteuerelement;       // the control a refusal sends the focus to ("" = none)

    // Month pay and hours (workers: nine hour kinds with hours, rate and the sum label).
    QString txtGehalt;
    QString txtAnzahlStunden;
    QString txtTage;
    QString txtNormalstunden, txtBetragNormalstunden, lblSummeNormalstunden;
    QString txtUrlaubsentgelt, txtBetragUrlaubsentgelt, lblSummeUrlaubsentgelt;
    QString txtKrankheit, txtBetragKrankheit, lblSummeKrankheit;
    QString txtUnfall, txtBetragUnfall, lblSummeUnfall;
    QString txtArztBehoerden, txtBetragArztBehoerden, lblSummeArztBehoerden;
    QString txtSchlechtwetter, txtBetragSchlechtwetter, lblSummeSchlechtwetter;
    QString txtDiffSchlechtwetter, txtBetragDiffSchlechtwetter, lblSummeDiffSchlechtwetter;
    QString txtZeitausgleichVerrechnen, txtBetragZeitausgleichVerrechnen, lblSummeZeitausgleichVerrechnen;
    QString txtTeilentgelt50Pflichtig, txtBetragTeilentgelt50Pflichtig, lblSummeTeilentgelt50pflichtig;
    // White-collar partial pay.
    QString txtTeilentgeltAngestelltePfl, txtTeilentgeltAngestellteFrei;
    QString txtTageTeilentgeltAngPfl, txtTageTeilentgeltAngFrei;
    QString txtUnbezahlterUrlaub;
    QString txtSVBemessungVorher;

    // Overtime and additional hours.
    QString txtUeb50, txtUeb100pfl, txtUeb200pfl, txtUeb100frei, txtUeb200frei, txtUebSonstige;
    bool chkSonstigeUeberstunden = false;   // "mehr als 10 So.Üb. frei rechnen"
    QString txtMehrarbeit, txtMehrarbeitTZ;
    QString txtUeberstundenpauschaleFrei, txtUeberstundenpauschalePflichtig;

    // Rare payments.
    QString txtNachzahlungenVergleichssummen;
    bool optNachzahlungen = true;
    bool optNachzahlungenVergleich = false;
    bool optNachzahlungenInsolvenz = false;
    QString txtSZAnteilInsolvenz;
    QString txtAuslandstaetigkeitBis1Monat, txtAuslandstaetigkeitUeber1Monat, txtTageAuslandstaetigkeit;
    QString txtPar3Abs15, txtUebrigePar3, txtSZAuslandstaetigkeit;
    bool chkSVPar3Ziff15 = false;
    bool chkSVPflichtigParagraph3 = false;
    std::array<QString, 2> txtSVEinbehalten{};  // (0) "SV-Beitrag:" of a back payment

    // Benefits in kind, deductions, messages.
    std::array<QString, 3> txtBetragSachbezug{};  // txtBetragSachbezug0 to 2
    std::array<QString, 6> txtEinbehalte{};
    std::array<QString, 6> txtTextEinbehalt{};
    QString txtKrankenscheingebuehren, txtEcardGebuehren, txtALVRueckverrechnung2007;
    QString txtGewerkschaft, txtBRU;
    QString txtMitteilungenUrlaub, txtMitteilungenUebStdMehrarbeit, txtMitteilungenZeitausgleich;
    std::array<LohnartenZeile, 11> fgrLohnarten{};  // rows 1 to 9 the pay lines, 10 the totals

    // Special payments.
    bool chkUmfang = false;           // "nur SZ abrechnen"
    QString txtUZ, txtWR, txtSonstigeSZ, txtTextSonstigeSZ;
    bool chkSonstigeSZSVPflichtig = false;
    QString txtUrlaubsabloese, txtJubilaeumsgeld, txtEinmaligePraemie, txtAkontoSZ;
    QString txtSZDurchschnitt, txtJahressechstel, txtDurchschnittMitSZ;
    QString lblAutomatisch;           // its caption
    bool lblAutomatischSichtbar = false;

    // Termination page.
    QString txtUrlaubsentschaedigung, txtSZAnteilUE, txtBeginnAnspruchUE, txtEndeAnspruchUE;
    bool chkUrlaubsentschaedigungSVFrei = false;
    QString txtKuendigungsentschaedigung, txtSZAnteilKUe, txtBeginnAnspruchKUe, txtEndeAnspruchKUe;
    QString txtWerktage;
    QString txtFreiwilligeAbfindung, txtDiensterfindung, txtAbfertigung;
    bool chkLohnsteuerautomatikAbfertigung = false;
    QString txtLohnsteuerprozentAbfertigung;
    QString txtJahresviertel;
    bool chkAbaenderungErmoeglichen = false;
    QString txtMitarbeitervorsorgebeitrag;

    // ---- Marks of the window's course ----------------------------------------------------
    int mEingabenPruefen = 0;         // -1 while the page change runs the intake
    int mUZWRGeaendert = 0;           // -1 once UZ or WR were typed by hand
    int mEreignisseAktiv = 1;         // 0 while the load fills the fields: their handlers stay quiet
    int mLadenLaeuft = 0;
    int mZunameErsterFokus = 0;
    int mAbrechnungEinlesen = 0;
    int mProbeabrechnung = 0;
    double mEinbehaltAlt = 0;         // a deduction field's value when it got the focus
    int mTageAbaenderbar = 0;         // -1 after F5: the days may be changed, the run is printed only
    int mDruckModus = 0;              // 1: the employee was opened from the list of settled employees
    int mExekutionHinweisGezeigt = 0; // 1 once the hint on the automatic garnishment amount was shown

    // ---- The window's keys: the batch print of stored slips ------------------------------

    bool operator==(const LohnlaufEingaben&) const = default;
};

// The last store of a month's payroll account row: the row, when and by which station. A store
// that finds another one than its run was loaded with asks before it replaces it.
struct Monatsstand {
    bool gelesen = false;   // false: a run not loaded from the folder (re-rolls, tests) checks nothing
    qint64 zeile = 0;       // ID of the row; 0: the month had no row
    double am = 0;          // date serial with the time of day; 0: unknown (stored before it was kept)
    QString von;            // the station's computer name
    bool gleich(const Monatsstand& b) const { return zeile == b.zeile && am == b.am && von == b.von; }
    bool operator==(const Monatsstand&) const = default;
};

// ============================================================================================
// What the employee load brings: the employee and his payroll account, his master data and
// switches, the rates of his group, the values of the year and of earlier employments, what the
// load gathers of the year and the previous year, and the settled marks of the month.
struct LohnlaufStammwerte {
    // ---- Identity and the payroll account -------------------------------------------------
    int mDNNummer = 0;
    int mMonat = 1;                   // month being settled, 1 to 12
    LohnkontoJahr mLohnkonto{};       // the twelve months of the year; the run writes month mMonat
    int mBetrieb = 0;                 // firm row whose settings apply
    int mKommunalsteuerBetrieb = 0;   // firm row of the municipal tax
    int mStammdatenID = 0;
    Monatsstand mMonatsstand;         // the month's row as the load found it
    int mDNArt = 0;                   // employee kind derived from the SV group
    int mMonatstage = 0;              // calendar days of the month

    // ---- Master data of the employee -----------------------------------------------------
    QDate mEintritt;
    QDate mAustritt;                  // null = no exit
    double mUZAnspruch = 0;
    double mWRAnspruch = 0;
    QString mLehrzeitdauerUndGruppe;
    QString mUZWRSonstiges;           // special-payment settings, read by position
    double mGehaltStamm = 0;
    double mStundensatz = 0;
    double mStundenMonatlich = 0;
    double mBasisSZStamm = 0;         // master-data base of special payments
    double mBasisUeberstundenStamm = 0;
    double mSonstigeUeberstunden = 0;
    double mGewerkschaftStamm = 0;    // 1 = automatic union dues of 1 %
    double mBRUStamm = 0;             // works-council levy in percent
    QString mEinstellungenStamm;      // the employee's settings
    QString mVermerk;
    double mKVLohn = 0;
    QString mAnschrift;
    QString mKostenstellen;
    double mKostenstellenProzent = 100;  // total of the cost-centre grid; the panel closes at 100
    QDate mLehrzeitendeDatum;         // end of apprenticeship of the master data
    double mPendlerfreibetrag = 0;
    QDate mPendlerfreibetragBis;
    int mPendlerTage = 0;             // 0 = the whole month
    double mFreibetragsbescheid = 0;
    double mKirchenbeitrag = 0;
    double mVorbezuegeLaufend = 0;
    double mVorbezugSZ = 0;
    double mVorbezuegeFreiwilligeAbfindungen = 0;
    std::array<int, 13> mEcardMonate{};

    // ---- Switches of the employee and the firm -------------------------------------------
    int mSVGruppe = 0;                // SV group in force in the month
    int mSVGruppeStammdaten = 0;
    int mSVGruppenwechsel = 0;        // 0 none, 1 changed, 2 changed without municipal tax
    int mVorherigeSVGruppe = 0;
    int mLehrlingsgruppe = 0;
    int mTagGruppenwechsel = 0;
    int mLehrzeitende = 0;            // 1: the apprenticeship ends in the month
    int mBeitragscode = 0;
    int mKammerumlage = 0;
    int mWohnbaufoerderung = 0;
    int mIESG = 0;
    int mSchlechtwetter = 0;
    int mNachtschicht = 0;
    int mNachtarbeit = 0;             // mainly night work: the higher limit of tax-free allowances
    int mLandarbeiter = 0;
    int mLandarbeiterkammerpflicht = 0;
    int mLKU = 0;                     // -1: agricultural chamber levy
    int mLandarbeiterFreibetrag = 0;
    int mSVManuell = 0;               // 1: the contributions are typed in (employment kind 21)
    int mSZ17Prozent = 0;
    int mEinstellung20 = 0;
    int mZulagenFrei = 0;
    int mLohnsteuerAbziehen = 0;
    int mLohnsteuerProzentsatz = 0;   // wage tax at a fixed percentage
    double mLohnsteuerProzent = 0;    // that percentage
    int mAlleinverdiener = 0;
    int mAnzahlKinder = 0;
    int mKommunalsteuerRechnen = 0;
    int mDBRechnen = 0;
    int mDZRechnen = 0;
    int mUBahnPflichtig = 0;
    int mFirmaKommunalsteuer = 0;
    int mFirmaDB = 0;
    int mFirmaDZ = 0;
    int mBundesland = 0;
    int mExekution = 0;               // non-zero: the garnishment is computed (1 = maintenance)
    int mUnterhaltspflichten = 0;
    int mFallweise = 0;
    int mAusgeschieden = 0;
    int mEintrittImJahr = 0;          // (re-)entry within the year
    int mOhneSVTage = 0;              // -1: a month without pay
    int mMVTage = 0;
    int mNurMVZeitraum = 0;           // -1: no SV days of the employment, only MV days outside it
    QDate mMVBeginn;
    int mArbeiterAngestellter = 0;

    // ---- Contribution rates (percent) ----------------------------------------------------
    double mDNSatz = 0;               // employee rate of running pay, levies included
    double mDNSatzOhneUmlagen = 0;    // before the levies; 0 under the 17 % rule
    double mDNSatzSZ = 0;             // employee rate of special payments
    double mDNSatz17Prozent = 0;
    double mDGSatzBasis = 0;
    double mDGSatzUnbezahlterUrlaub = 0;
    double mDGSatzVorherigeGruppe = 0;

    // ---- Values of the year and of earlier employments -----------------------------------
    int mLohnsteuertageGeladen = 0;
    int mTageImJahr = 0;
    long mDienstzeitTage = 0;
    double mAbfindungenVerbraucht = 0;
    // 0: FuerSechstel of earlier employments; 2: the base of the special payment in use
    std::array<double, 3> mSZBasis{};
    double mUESechstelVorher = 0;
    double mUeberstundenAndereBeschaeftigung = 0;
    double mFreibetragVorher = 0;
    std::array<double, 13> mVorjahrBasisSZ{};
    std::array<int, 13> mVorjahrSVTage{};
    std::array<double, 13> mLohnsteuerBisher{};
    std::array<double, 13> mBemessungLohnsteuerMonat{};
    std::array<std::array<double, 13>, 6> mAufrollWerte{};  // [kind 0..5][month]
    std::array<double, 6> mBisherigeSZ{};  // by kind: UZ, WR, other, Urlaubsablöse, jubilee, premium
    double mFreibetragVerbraucht = 0;
    double mSZBemessungVerbraucht = 0;
    double mZusSechstelVerbraucht = 0;
    double mATZSZVorher = 0;
    double mATZSVVorher = 0;
    // The special payments of the month settled by a stored run of kind "3" or "4": the sixth
    // they were settled with (kind "4": the previous month's) and their part taxed with running pay.
    double mGespeichertesSechstel = 0;
    double mGespeichertZuLohnNormaleSZ = 0;
    double mExekutionVorher = 0;

    // ---- What the load gathers of the year and the previous year -------------------------
    std::array<std::array<double, 74>, 13> mLohnartBetrag{};          // [month][pay type]
    std::array<std::array<double, 74>, 13> mLohnartBetragVorjahr{};
    std::array<double, 13> mUeberstundenMonat{};
    std::array<double, 13> mUeberstundenVorjahr{};
    std::array<double, 13> mMehrarbeitMonat{};
    std::array<double, 13> mMehrarbeitVorjahr{};
    std::array<double, 13> mGrundbezugMonat{};
    std::array<double, 13> mGrundbezugVorjahr{};
    std::vector<int> mWochenende;                   // days of the month on which its weeks end
    int mAbfertigungFreigegeben = 0;
    int mAbfertigungMonate = 0;
    int mNurSZGesperrt = 0;
    std::array<double, 4> mLohnartenSumme{};

    // ---- Settled marks and sick-note fees of the month, by employee number 0 to 9999 -----
    std::vector<uint8_t> mAbgerechnet = std::vector<uint8_t>(10000, 0);
    std::vector<int> mKrankenscheingebuehren = std::vector<int>(10000, 0);
    int mKrankenscheinMonat = 0;

    // ---- The rules of the period (up to 06/2008 or from 07/2008) -------------------------
    // Set by the load from the year and month; a run without a load keeps the current rules.
    Lohnlaufregeln mRegeln;

    // ---- Folder values the run reads (not owned) -----------------------------------------
    const LohnlaufOrdnerwerte* ordnerwerte = nullptr;

    bool operator==(const LohnlaufStammwerte&) const = default;
};

// ============================================================================================
// What the run produces: the marks of the calculation, the results of the pay-line intake, of
// the automatic special payments and the sixth, of the calculation and of the wage-tax re-roll.
struct LohnlaufErgebnisse {
    // ---- Marks of the calculation ---------------------------------------------------------
    int mAusBerechnung = 0;           // 1 when the calculation runs the intake
    int mAufrollungLaeuft = 0;        // 1 while the re-roll runs the calculation
    int mSZHinweisGezeigt = 0;        // -1 once the hint on a leaver without SZ was shown
    int mUeberGeringfuegigkeit = 0;   // -1 after the warning on a marginal employee above the limit

    // ---- Results of the intake -----------------------------------------------------------
    double mEingabenSumme = 0;
    double mBasisSZBerechnung = 0;    // base of this month's special payments
    double mSVLohnausgleich = 0;
    double mNormaleBemessungLohnsteuer = 0;
    int mNurSonstigeUeberstunden = 0;
    double mDGUebernommeneSV = 0;
    std::array<double, 4> mNachzahlungen{};  // 0 amount, 1 tax-free fifth, 2 taxed rest, 3 15 % in insolvency
    double mNachzahlungSteuerfrei = 0;
    double mSVFreiesFuenftelNachzahlung = 0;
    double mSVNachzahlung = 0;
    double mSVNachzahlungSteuerpflichtig = 0;
    double mInsolvenzBemessung = 0;
    double mInsolvenzLA310 = 0;
    double mSVKESZAnteil = 0;
    double mKESVFuenftel = 0;
    double mKESteuerfrei = 0;

    // ---- Results of the automatic special payments and the sixth -------------------------
    double mSechstel = 0;
    double mJahresviertelBasis = 0;
    double mJahresviertelRest = 0;
    double mZusSechstelGrenze = 0;
    double mSZDurchschnitt = 0;
    double mSZBetrag = 0;

    // ---- Results of the calculation ------------------------------------------------------
    double mDGSatzLfd = 0;
    double mDNSatzWirksam = 0;
    double mDNSatzSZWirksam = 0;
    long mUEKEVerlaengerungstage = 0;
    int mUEKETageFolgejahr = 0;
    double mMVBemessungSZ = 0;
    int mZwanzigProzentGrenze = 0;
    double mSVAuslandstaetigkeit = 0;
    double mSVSZAusland = 0;
    double mSVKESZWirksam = 0;
    double mSVAnteilPraemieUrlaubsabloese = 0;
    double mSVAnteilSechstel17 = 0;
    double mSechstelBesteuert = 0;
    double mSZSteuerKorrektur = 0;
    int mSZFreigrenzeAngewandt = 0;
    double mLohnsteuerErgebnis = 0;
    double mLohnsteuerprozentAbfertigung = 0;
    double mExekutionsbetrag = 0;
    double mSVLfdAnzeige = 0;
    double mFesteSaetzeSumme = 0;
    double mAbzugssumme = 0;
    double mSZBemessungDB = 0;
    double mSZBemessungDZ = 0;
    double mSZBemessungKommunalsteuer = 0;
    double mDGKostenLfd = 0;
    double mDGKostenSZ = 0;
    std::array<double, 5> mMVBeitrag{};

    // ---- Wage-tax re-roll, by month ------------------------------------------------------
    std::array<double, 13> mAufrollBemessung{};
    std::array<double, 13> mAufrollPendler{};
    std::array<double, 13> mAufrollFreibetrag{};
    std::array<double, 13> mLohnsteuerAufgerollt{};
    std::array<double, 13> mAufrollungSV{};
    std::array<double, 13> mAufrollungDifferenz{};

    // ---- Storing the run: the slip as drawn last and the controls the store reads ---------
    Abrechnungsdruck mDruck;          // mDruckWerte, mDruckZeilen, mDruckKopf; slot 9 the payout
    std::array<QString, 3> txtBezeichnungSachbezug{};  // names of the benefits in kind 400 to 402
    bool chkMitteilenUrlaub = false;  // "DN &mitteilen"
    bool chkMitteilen2Und3 = false;   // "DN mitteilen"
    QString txtAlleDN;                // message to all employees
    bool chkAlleinverdiener = false;
    bool chkSchwankungen = false;
    bool chkLstNeuberechnungOhneStammdatenAenderungen = false;
    Kostenstellen::Raster fgrKostenstellen;  // the data rows of the cost-centre grid

    bool operator==(const LohnlaufErgebnisse&) const = default;
};

// ============================================================================================
// The whole state of a run. Copyable and comparable as a value: equal states are equal in
// every field of the three parts.
class LohnlaufZustand : public LohnlaufEingaben, public LohnlaufStammwerte, public LohnlaufErgebnisse {
public:
    LohnlaufZustand();

    // The month being settled: element mMonat of mLohnkonto.
    LohnkontoMonat& Monat() { return mLohnkonto[mMonat]; }
    const LohnkontoMonat& Monat() const { return mLohnkonto[mMonat]; }

    // The three parts by themselves (to copy or compare one part).
    LohnlaufEingaben& Eingaben() { return *this; }
    const LohnlaufEingaben& Eingaben() const { return *this; }
    LohnlaufStammwerte& Stammwerte() { return *this; }
    const LohnlaufStammwerte& Stammwerte() const { return *this; }
    LohnlaufErgebnisse& Ergebnisse() { return *this; }
    const LohnlaufErgebnisse& Ergebnisse() const { return *this; }

    // Puts back the copy taken before a refused step, keeping only the page and the focus the
    // refusal asked for (tabAbr, FokusSteuerelement), so the window can show the refused field.
    void NachAblehnungZuruecksetzen(const LohnlaufZustand& vorher);

    bool operator==(const LohnlaufZustand&) const = default;
};
