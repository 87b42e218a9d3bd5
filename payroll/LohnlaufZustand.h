#pragma once
// The state of one payroll run: the working values (m...) that carry an employee's month from
// the employee load through the intake of the pay lines and the calculation to the pay slip and
// the store, and the values of the payroll window's controls that the calculation reads or
// writes. Everything is a plain field, so the calculation runs and is tested without a window;
// the payroll window binds its controls to the fields of the same name.
//
// Names: one name per value. The values the calculation reads and writes keep the calculation's
// names; the values only the employee load sets keep the load's names; where the load, the window
// or the pay slip and store call a value otherwise, that other name is noted beside the field
// ("load:", "window:", "slip:"), so code written against either description finds it.
// Control fields carry the control's name (umlauts spelled out); the focus request names the
// control as the window's object name does. Text fields hold the text as typed, because several
// rules tell an empty field from a 0.
//
// Amounts are double throughout; flags keep the old program's values (-1 or 1 = set, 0 = not set).
#include "accounts/LohnkontoMonat.h"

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
};

// The pages of `tabAbr` that the calculation names.
enum LohnlaufSeite : int {
    SeiteEingaben = 0,
    SeiteSonstiges = 1,     // back pay, SV amounts
    SeiteAbfertigung = 2,   // severance, termination and vacation compensation
    SeiteErgebnis = 4,
};

class LohnlaufZustand {
public:
    LohnlaufZustand();

    // The month being settled: element mMonat of mLohnkonto.
    LohnkontoMonat& Monat() { return mLohnkonto[mMonat]; }
    const LohnkontoMonat& Monat() const { return mLohnkonto[mMonat]; }

    // ---- Identity and the payroll account -------------------------------------------------
    int mDNNummer = 0;
    int mMonat = 1;                   // month being settled, 1 to 12
    LohnkontoJahr mLohnkonto{};       // the employee's twelve months of the accounting year
    int mBetrieb = 0;                 // firm row whose settings apply
    int mKommunalsteuerBetrieb = 0;   // firm row of the municipal tax (load: mGemeinde, slip: mGemeindeZeile)
    int mStammdatenID = 0;
    int mDNArt = 0;                   // employee kind derived from the SV group
    int mMonatstage = 0;              // calendar days of the month

    // ---- Master data of the employee (set by the load) -----------------------------------
    QDate mEintritt;                  // load: mEintrittsdatum
    QDate mAustritt;                  // null = no exit (load: mAustrittsdatum)
    double mUZAnspruch = 0;
    double mWRAnspruch = 0;
    QString mLehrzeitdauerUndGruppe;
    QString mUZWRSonstiges;           // special-payment settings, read by position
    double mGehaltStamm = 0;          // load: mGehalt
    double mStundensatz = 0;
    double mStundenMonatlich = 0;
    double mBasisSZStamm = 0;         // master-data base of special payments (load: mBasisSZBerechnung)
    double mBasisUeberstundenStamm = 0;  // load: mBasisUeberstunden
    double mSonstigeUeberstunden = 0;
    double mGewerkschaftStamm = 0;    // 1 = automatic union dues of 1 % (load: mGewerkschaft)
    double mBRUStamm = 0;             // works-council levy in percent (load: mBRU)
    QString mEinstellungenStamm;      // the employee's settings (load: mEinstellungen)
    QString mVermerk;
    double mKVLohn = 0;
    QString mAnschrift;               // window: mDNAnschrift
    QString mKostenstellen;
    QDate mLehrzeitendeDatum;         // end of apprenticeship of the master data (load: mLehrzeitende)
    double mPendlerfreibetrag = 0;
    QDate mPendlerfreibetragBis;
    int mPendlerTage = 0;             // 0 = the whole month
    double mFreibetragsbescheid = 0;
    double mKirchenbeitrag = 0;
    double mVorbezuegeLaufend = 0;
    double mVorbezugSZ = 0;           // load: mVorbezuegeSZ, window: mSZVorbezuege
    double mVorbezuegeFreiwilligeAbfindungen = 0;  // window: mFreiwilligeAbfindungenVorbezuege
    std::array<int, 13> mEcardMonate{};

    // ---- Switches of the employee and the firm -------------------------------------------
    int mSVGruppe = 0;                // SV group in force in the month
    int mSVGruppeStammdaten = 0;
    int mSVGruppenwechsel = 0;        // 0 none, 1 changed, 2 changed without municipal tax
    int mVorherigeSVGruppe = 0;       // slip: mSVGruppeVorher
    int mLehrlingsgruppe = 0;
    int mTagGruppenwechsel = 0;       // window: mSVGruppenwechselTag
    int mLehrzeitende = 0;            // 1: the apprenticeship ends in the month (load: mLehrzeitendeImMonat)
    int mBeitragscode = 0;
    int mKammerumlage = 0;
    int mWohnbaufoerderung = 0;
    int mIESG = 0;
    int mSchlechtwetter = 0;
    int mNachtschicht = 0;
    int mNachtarbeit = 0;             // mainly night work: the higher limit of tax-free allowances
    int mLandarbeiter = 0;
    int mLandarbeiterkammerpflicht = 0;  // slip: mLAKPflichtig
    int mLKU = 0;                     // -1: agricultural chamber levy (load: mLandarbeiterkammerumlage)
    int mLandarbeiterFreibetrag = 0;  // load: mLandarbeiterfreibetrag, window: mLandarbeiterfreibetragAnspruch
    int mSVManuell = 0;               // load: mBeschaeftigungsart21, window: mSVHaendisch
    int mSZ17Prozent = 0;
    int mEinstellung20 = 0;           // window: mDNKlasse
    int mZulagenFrei = 0;
    int mLohnsteuerAbziehen = 0;      // slip: mLohnsteuerpflichtig
    int mLohnsteuerProzentsatz = 0;   // wage tax at a fixed percentage (load: mLohnsteuerPauschal)
    double mLohnsteuerProzent = 0;    // that percentage (load: mLohnsteuerProzentsatz)
    int mAlleinverdiener = 0;
    int mAnzahlKinder = 0;            // slip: mKinder
    int mKommunalsteuerRechnen = 0;   // load: mKommunalsteuer
    int mDBRechnen = 0;               // load: mDB
    int mDZRechnen = 0;               // load: mDZ
    int mUBahnPflichtig = 0;          // load: mUBahn
    int mFirmaKommunalsteuer = 0;     // load: mBetriebKommunalsteuer
    int mFirmaDB = 0;                 // load: mBetriebDB
    int mFirmaDZ = 0;                 // load: mBetriebDZ
    int mBundesland = 0;              // load: mBetriebBundesland, slip: mFirmenOption3
    int mExekution = 0;               // load: mExekutionArt, window: mExekutionAutomatik (non-zero: computed)
    int mUnterhaltspflichten = 0;     // load: mExekutionPersonen
    int mFallweise = 0;               // window: mFallweiseBeschaeftigt
    int mAusgeschieden = 0;
    int mEintrittImJahr = 0;          // (re-)entry within the year (load: mWiedereintrittImJahr)
    int mOhneSVTage = 0;              // -1: a month without pay (load: mOhneEntgelt)
    int mMVTage = 0;
    QDate mMVBeginn;
    int mArbeiterAngestellter = 0;

    // ---- Contribution rates (percent) ----------------------------------------------------
    double mDNSatz = 0;               // employee rate of running pay, levies included (load: mSVSatzDN)
    double mDNSatzOhneUmlagen = 0;    // before the levies; 0 under the 17 % rule (load: mSVSatzDNLfd)
    double mDNSatzSZ = 0;             // employee rate of special payments (load: mSVSatzDNSZ)
    double mDNSatz17Prozent = 0;      // load: mSVSatz17Prozent
    double mDGSatzBasis = 0;          // load: mSVSatzDG
    double mDGSatzUnbezahlterUrlaub = 0;  // load: mSVSatzDGSZ
    double mDGSatzVorherigeGruppe = 0;    // load: mSVSatzDGLehrling

    // ---- Values of the year and of earlier employments -----------------------------------
    int mLohnsteuertageGeladen = 0;   // load and window: mLohnsteuertage
    int mTageImJahr = 0;              // load: mTageAnteilJahr
    long mDienstzeitTage = 0;
    double mAbfindungenVerbraucht = 0;  // window: mFreiwilligeAbfindungenBisher
    // 0: FuerSechstel of earlier employments (load: mSechstelSumme); 2: the base of the special
    // payment in use (load: mSZBemessung)
    std::array<double, 3> mSZBasis{};
    double mUESechstelVorher = 0;     // load: mSechstelUEAnteil
    double mUeberstundenAndereBeschaeftigung = 0;  // load: mUeberstundenVorher
    double mFreibetragVorher = 0;     // window: mFreibetragVorbezuege
    std::array<double, 13> mVorjahrBasisSZ{};  // load: mSZBasisVorjahr
    std::array<int, 13> mVorjahrSVTage{};      // load: mSVTageVorjahr
    std::array<double, 13> mLohnsteuerBisher{};  // load: mLohnsteuerMonat, window: mAufrollungLohnsteuerVorher
    std::array<double, 13> mBemessungLohnsteuerMonat{};
    std::array<std::array<double, 13>, 6> mAufrollWerte{};  // [kind 0..5][month] (load: mAufrollungWerte)
    std::array<double, 6> mBisherigeSZ{};  // by kind: UZ, WR, other, Urlaubsablöse, jubilee, premium (window: mSZBisher)
    double mFreibetragVerbraucht = 0;
    double mSZBemessungVerbraucht = 0;  // slip: mSVBemessungSZBisher
    double mZusSechstelVerbraucht = 0;  // window: mZusSechstelBisher
    double mATZSZVorher = 0;          // load: mAltersteilzeitSZVorher
    double mATZSVVorher = 0;          // load: mAltersteilzeitSVVorher
    double mGespeichertesSechstel = 0;  // slip: mGespeichertAktuellesSechstel
    double mGespeichertZuLohnNormaleSZ = 0;
    double mExekutionVorher = 0;      // window and slip: mExekutionSZLauf

    // ---- Controls of the window ----------------------------------------------------------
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

    // ---- Control of the run --------------------------------------------------------------
    int mEingabenPruefen = 0;         // -1 while the page change runs the intake (window: mErgebnisseiteRechnet)
    int mAusBerechnung = 0;           // 1 when the calculation runs the intake (window: mBerechnet)
    int mUZWRGeaendert = 0;           // -1 once UZ or WR were typed by hand (load: mSZNeuBerechnet)
    int mAufrollungLaeuft = 0;
    int mEreignisseAktiv = 1;         // load: mDNGeladen, window: mFormularBereit
    int mLadenLaeuft = 0;             // window: mDNWirdGeladen
    int mZunameErsterFokus = 0;       // window: mZuruecksetzenFaellig
    int mAbrechnungEinlesen = 0;      // window: mAbrechnungEingelesen
    int mProbeabrechnung = 0;
    int mSZHinweisGezeigt = 0;
    int mUeberGeringfuegigkeit = 0;

    // ---- Results of the intake -----------------------------------------------------------
    double mEingabenSumme = 0;
    double mBasisSZBerechnung = 0;    // base of this month's special payments
    double mSVLohnausgleich = 0;
    double mNormaleBemessungLohnsteuer = 0;
    int mNurSonstigeUeberstunden = 0;
    double mDGUebernommeneSV = 0;     // slip: mVomDGUebernommeneSVBeitraege
    std::array<double, 4> mNachzahlungen{};  // 0 amount, 1 tax-free fifth, 2 taxed rest, 3 15 % in insolvency (slip: mNachzahlung)
    double mNachzahlungSteuerfrei = 0;  // slip: mFreiesFuenftelNachzahlung
    double mSVFreiesFuenftelNachzahlung = 0;
    double mSVNachzahlung = 0;
    double mSVNachzahlungSteuerpflichtig = 0;
    double mInsolvenzBemessung = 0;   // slip: mNachzahlungSVLfd
    double mInsolvenzLA310 = 0;       // slip: mNachzahlungSVSZ
    double mSVKESZAnteil = 0;
    double mKESVFuenftel = 0;         // slip: mSVFreiesFuenftelKE
    double mKESteuerfrei = 0;         // slip: mFreiesFuenftelKE

    // ---- Results of the automatic special payments and the sixth -------------------------
    double mSechstel = 0;             // slip: mAktuellesSechstel
    double mJahresviertelBasis = 0;
    double mJahresviertelRest = 0;
    double mZusSechstelGrenze = 0;    // window: mDiensterfindungGrenze
    double mSZDurchschnitt = 0;       // window: mDurchschnittsbezug
    double mSZBetrag = 0;

    // ---- Results of the calculation ------------------------------------------------------
    double mDGSatzLfd = 0;
    double mDNSatzWirksam = 0;
    double mDNSatzSZWirksam = 0;
    long mUEKEVerlaengerungstage = 0;  // slip: mTageEntschaedigung
    int mUEKETageFolgejahr = 0;       // slip: mTageEntschaedigungFolgejahr
    double mMVBemessungSZ = 0;
    int mZwanzigProzentGrenze = 0;    // window: mSachbezug20Regel
    double mSVAuslandstaetigkeit = 0;
    double mSVSZAusland = 0;          // slip: mSVSZAuslandstaetigkeit
    double mSVKESZWirksam = 0;
    double mSVAnteilPraemieUrlaubsabloese = 0;  // slip: mSVAusPraemienUndUA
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
    double mDGKostenLfd = 0;          // slip: mDGAnteilLfd
    double mDGKostenSZ = 0;           // slip: mDGAnteilSZ
    std::array<double, 5> mMVBeitrag{};

    // ---- Wage-tax re-roll, by month ------------------------------------------------------
    std::array<double, 13> mAufrollBemessung{};      // load and window: mAufrollungBemessung
    std::array<double, 13> mAufrollPendler{};        // window: mAufrollungPendler
    std::array<double, 13> mAufrollFreibetrag{};     // window: mAufrollungFreibetrag
    std::array<double, 13> mLohnsteuerAufgerollt{};  // load and window: mAufrollungLohnsteuer
    std::array<double, 13> mAufrollungSV{};
    std::array<double, 13> mAufrollungDifferenz{};

    // ---- What the load gathers of the year and the previous year -------------------------
    std::array<std::array<double, 74>, 13> mLohnartBetrag{};          // [month][pay type] (window: mLohnartBetraegeJahr)
    std::array<std::array<double, 74>, 13> mLohnartBetragVorjahr{};   // window: mLohnartBetraegeVorjahr
    std::array<double, 13> mUeberstundenMonat{};    // window: mUeberstundenBetraegeJahr
    std::array<double, 13> mUeberstundenVorjahr{};  // window: mUeberstundenBetraegeVorjahr
    std::array<double, 13> mMehrarbeitMonat{};      // window: mMehrarbeitBetraegeJahr
    std::array<double, 13> mMehrarbeitVorjahr{};    // window: mMehrarbeitBetraegeVorjahr
    std::array<double, 13> mGrundbezugMonat{};      // window: mGrundbezugJahr
    std::array<double, 13> mGrundbezugVorjahr{};
    std::vector<int> mWochenende;                   // days of the month on which its weeks end
    int mAbfertigungFreigegeben = 0;
    int mAbfertigungMonate = 0;
    int mNurSZGesperrt = 0;
    std::array<double, 2> mSZBereitsAbgerechnet{};
    double mEinbehaltAlt = 0;         // a deduction field's value when it got the focus (window: mExekutionsbetrag)
    std::array<double, 4> mLohnartenSumme{};

    // ---- Settled marks and sick-note fees of the month, by employee number 0 to 9999 -----
    std::vector<uint8_t> mAbgerechnet;
    std::vector<int> mKrankenscheingebuehren;  // window: mKrankenscheinGebuehren
    int mKrankenscheinMonat = 0;               // window: mGebuehrenMonat

    // ---- Folder values the run reads (not owned) -----------------------------------------
    const LohnlaufOrdnerwerte* ordnerwerte = nullptr;
};
