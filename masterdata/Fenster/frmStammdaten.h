#pragma once
// The employee window "Dienstnehmer-Stammdaten": the user picks an employee by number or name
// from the list, proposes the first free number (F5) for a new one, and edits his master data on
// eleven tabs. This file holds the frame: opening and load, the layout, the keys of the whole
// window, the list and the choice of an employee, locking and clearing, the print selection and
// the machinery every field shares (event guard, hint on focus, Enter as Tab, the refused
// characters, Validate and LostFocus that know the control receiving the focus). The field rules
// of the name block, the employment kind, entry and exit and the pay lie in
// StammdatenfensterFelder.cpp; the pages are built in StammdatenfensterSeiten.cpp; the checks
// themselves are plain functions (masterdata/StammdatenRegeln, StammdatenFensterlisten,
// StammdatenHinweise, masterdata/Fenster/StammdatenArten). The rules of tabs 0 to 6 lie in one file
// per tab beside the window (StammdatenfensterSV.cpp, …Diverses, …Lohnarten, …SZ, …Steuern, …Lehrling,
// …Meldungen); their plain checks are masterdata/StammdatenReiterRegeln. The employee record's load
// and the take-over of a minimum-data registration lie in StammdatenfensterLaden.cpp (its decisions in
// masterdata/StammdatenLaden), "&Speichern" and "L&öschen" in StammdatenfensterSpeichern.cpp (the
// checks in masterdata/StammdatenPruefung, the write in masterdata/StammdatenSchreiben).
//
// Form state. One member each; the employee record's load and save know some of them by other
// names, listed here:
//
//   member                       also known as
//   EreignisseAktiv              mEreignisseAktiv
//   Bearbeitungsmodus            mModus
//   DNBetrieb                    mBetrieb
//   StandardBetrieb              mStandardBetrieb
//   SVGruppe                     mSVGruppe
//   DienstnehmerKlasse           mBeschaeftigtenklasse
//   BeschaeftigungsartGeladen    mBeschaeftigungsartGeladen
//   KostenstellenAktiv           mKostenstellenAktiv
//   Austrittsgrund               mAustrittsgrund
//   EintrittGeladen              mEintrittVorher
//   MVBeginnGespeichert          mMVBeginn
//   MVBeginnVorgeschlagen        mMVBeginnVorgeschlagen
//   MVBeginnManuell              mMVBeginnManuell
//   WiedereintrittFreigabeGeladen mWiedereintrittMoeglich
//   AvisoFensterOffen            mAvisoAuswahlOffen
//   XMLAusgabeLaeuft             mOhneMeldungen
//   BeschaeftigungNummerAktuell  mBeschaeftigungNummer
#include "Formulare/Eingabestand.h"
#include "Formulare/OrvFormular.h"
#include "Formulare/Satzfenster.h"
#include "masterdata/StammdatenRegeln.h"
#include "masterdata/StammdatenSatz.h"
#include "masterdata/StammdatenVorgaben.h"
#include "masterdata/clsArbeitsstaette.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <array>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class OrvTextBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QPlainTextEdit;
namespace vb { class FlexGrid; }
namespace StammdatenLaden { struct Formularwerte; }
namespace StammdatenPruefung { struct Schnappschuss; struct Ergebnis; }
namespace StammdatenSchreiben { struct Eingabe; }

class frmStammdaten : public OrvFormular, public Satzfenster {
    Q_OBJECT
public:
    explicit frmStammdaten(QWidget* eltern = nullptr);
    ~frmStammdaten() override;

    uint8_t HilfeKapitel() const override { return 3; }
    uint8_t HilfeAbschnitt() const override { return m_hilfeAbschnitt; }
    uint8_t HilfeThema() const override { return m_hilfeThema; }

    // The menu's pre-check: reads the workplaces; false with the message when there is none.
    bool VorFormLoad(QString& Fehlermeldung);

    // ---- Operations of the frame.
    // Clears the window for the next entry; -1 also puts the focus into the number field, 0
    // leaves the focus and empties the withholding texts again.
    void FormularZuruecksetzen(int Fokus);
    void FormularSperren();
    void ErsteFreieDNNummer();
    void DNListeTaste(int& KeyCode);
    void DNListeAnzeigen(const QString& suchtext);
    void DruckListeFuellen();
    void AenderungsgruendeAnzeigen();
    void AustrittsgruendeAnzeigen();
    void ArbeitsstaettenEinlesen();
    void BeschaeftigungsartEinordnen(int art);
    void HilfetextAnzeigen(int nummer, int abschnitt, int thema);
    // Whether the kind in its field falls under the provision fund; nothing while the field does not
    // take its text.
    std::optional<bool> MVPflichtig() const;

    // ---- Operations of the employee record (load, take-over, save). DienstnehmerLaden fills the
    // window with the stored employee of the number field, or prepares a new one; a failed read is
    // told once and leaves the window usable.
    void DienstnehmerLaden();
    // Shows or hides the prescribing firm's notice options for the insurer and account typed.
    void VorschreibebetriebAnzeigen();
    void PersonendatenFreigeben();
    void BetriebsvorgabenAnwenden(int alleVorgaben);
    // The firm's defaults of the window's state for firm `betrieb`; nothing while the kind's field
    // does not take its text.
    std::optional<StammdatenVorgaben::Eingabe> betriebsvorgabenEingabe(int betrieb, bool neuerDienstnehmer) const;
    // The save's warning when the firm in the firm field is liable to levies the employee's boxes
    // leave out; empty when none is.
    QString abgabenWarnung() const;
    // The levy boxes as they stand now, and as the employee was loaded (none for a new one).
    StammdatenVorgaben::Abgabenstand abgabenstand() const;
    std::optional<StammdatenVorgaben::Abgabenstand> AbgabenGespeichert;
    // The boxes chkSV(0) to (5) as they stand now, and as the employee was loaded (none for a new
    // one); the save asks when they contradict the employment kind. Nothing while the kind's field
    // does not take its text.
    std::optional<StammdatenRegeln::SVKaestchen> svKaestchen() const;
    std::optional<StammdatenRegeln::SVKaestchen> SVGespeichert;
    // The save's question when the boxes contradict the kind; false when the user keeps the input.
    bool svWiderspruchBestaetigt();
    // The provision start proposed from entry, exit and kind; nothing is proposed while one of
    // their fields (or the start's own) does not take its text.
    void MitarbeitervorsorgeBeginnErmitteln();
    // The part-time frame and the insurance frame by insurance number, salutation and pay; both stay
    // as they are while one of these fields does not take its text.
    void AltersteilzeitFreigeben();
    // False with the message when the e-card fee is noted for an exit before 15 November; true
    // (nothing to say) while the exit or the month does not take its text.
    bool EcardGebuehrPruefen(QString& meldung);
    // The whole number a field takes; nothing while it does not take its text.
    static std::optional<int> ganzzahl(const OrvTextBox* feld);
    // Whether the salutation is "F"; nothing while its field does not take its text.
    std::optional<bool> weiblich() const;
    // "&Speichern": the checks in their order (the first failure shown with its page and focus),
    // then the write; "L&öschen": the question, then the delete (StammdatenfensterSpeichern.cpp).
    void cmdOK_Click();
    // The record in the window is given up for the clerk's next step (the window closes, starts
    // anew, takes another employee): unchanged, it is discarded at once; changed since his load (or
    // a new one typed), the question whether to save him comes first, naming the record's own
    // number and name. The answer acts before the box has closed: "Ja" saves as "&Speichern" does,
    // "Nein" discards; both leave the window empty with the focus in "DN-Nr.". "Abbrechen", or a
    // save its check stops, keeps the window with every text. True when the window is empty.
    bool AenderungenKlaeren();
    // Whether the employee in the window differs from the one loaded (a new one: from his defaults).
    bool Geaendert() const;
    // The window's record: empty, loaded, changed or new, and its number (0 while empty).
    StammdatenSatz::Stand Satzstand() const { return m_satz.Zustand(Geaendert()); }
    int SatzNummer() const { return m_satz.Nummer(); }
    // "DN-Nr." names the record; the loaded (or begun) employee's number is its key.
    QList<QWidget*> Schluesselfelder() const override;
    QString GeladenerSchluessel() const override { return m_satz.Leer() ? QString() : QString::number(m_satz.Nummer()); }
    // The steps that give the record up: the window emptied for the next employee, with the list
    // of employees and the focus in "DN-Nr."; nothing is stored.
    void Verwerfen();
    void NeuBeginnen();
    // The registration the list of minimum-data registrations hands over (its row ID).
    void AvisoDienstnehmerAusgewaehlt(int32_t id);
    void cmdLoeschen_Click();

    // ---- Form state (see the table above).
    uint8_t EreignisseAktiv = 0;
    uint8_t Bearbeitungsmodus = 0;
    uint8_t DNBetrieb = 0;
    uint8_t StandardBetrieb = 0;
    int SVGruppe = 0;
    uint8_t DienstnehmerKlasse = 0;
    bool KeineUeberstunden = false;
    bool KeineMehrarbeit = false;
    uint8_t BeschaeftigungsartGeladen = 0;
    // The kind whose rules of leaving the field last ran (or as loaded; 0 none), and how the field
    // was last left: a step back to the nationality or number field skips the rules only while the
    // kind has not changed since, never for a click.
    uint8_t VorgabenArt = 0;
    Qt::FocusReason ArtVerlassenGrund = Qt::OtherFocusReason;
    int16_t DienstnehmerGeladen = 0;
    uint8_t AusgeschiedeneAnzeigen = 0;
    int16_t AlleEintritteAnzeigen = 0;
    std::vector<int16_t> Austrittstag;
    int16_t KostenstellenAktiv = 0;
    uint8_t BetriebBeimBetreten = 0;
    int16_t BetriebBestaetigt = 0;
    uint8_t ErsteAktivierung = 0;
    int16_t HilfeAusNummernfeld = 0;
    int16_t AvisoFensterOffen = 0;
    uint8_t Austrittsgrund = 0;
    int16_t DruckLaeuft = 0;
    bool XMLAusgabeLaeuft = false;
    bool AvisoUebernahmeLaeuft = false;
    QMap<QString, clsArbeitsstaette> mArbeitsstaetten;  // key "ID" and the workplace's ID
    // Entry, exit, re-entry and provision.
    QDate EintrittGeladen;
    QDate AustrittBeimBetreten;
    QDate LetzterAustritt;
    QDate MVBeginnGespeichert;
    uint8_t DVAufrechtGeladen = 0;
    bool WiedereintrittFreigabeGeladen = false;
    bool WiedereintrittBegonnen = false;
    bool AngehoerigeVorhanden = false;  // the payroll year has sole-earner data (mAngehoerigeVorhanden)
    // The notice kinds chosen on the notices tab (mGewaehlteMeldungen), all 0 after a load; the
    // notices fill them.
    std::array<uint8_t, 18> GewaehlteMeldungen{};
    bool DVAufrechtVorWiedereintritt = false;
    bool AbfertigungNeuVorWiedereintritt = false;
    bool MVBeginnVorgeschlagen = false;
    bool MVBeginnManuell = false;
    uint8_t BeschaeftigungNummerAktuell = 0;
    QString ZunameGeladen;
    int LohnartZeile = 0;
    // Apprenticeship: the length option 1 to 5 (0 none) and whether it was read from the stored row.
    uint8_t LehrzeitDauer = 0;
    bool LehrzeitDauerGespeichert = false;
    // The kind of family-hospice notice chosen by the notice builder's options (0 none).
    int FamilienhospizMeldeart = 0;

    // ---- Operations of the tabs that the employee record's load calls. The load sets the tabs'
    // controls (public below) as the user would: setting a text or a check runs its Change or
    // Click rule (bank code into the tag "TagBLZ" of txtBLZ, enabling of dependent fields), while
    // LostFocus rules run only when the user leaves a field; of those the load applies the average
    // months of the special payments itself (MonateSZAnwenden). The apprenticeship's stored length
    // is set with EreignisseAktiv at 0, LehrzeitDauerGespeichert set, the five options disabled,
    // then LehrlingsSVGruppenErmitteln. The relatives go into fgrAngehörige (column 0 insurance
    // number, 1 name, 2 "P" or "K") with chkLöschenAngehörige enabled when it holds any.
    // The SV group of each period of the apprenticeship into fgrLehrling.
    void LehrlingsSVGruppenErmitteln();
    // With average months other than 0 both "berücksichtigen" boxes are enabled, else cleared and
    // disabled.
    void MonateSZAnwenden();
    // The insurers of the employee's firm into fgrKrankenkassen; a single one into the fields.
    void KrankenkassenAnzeigen();
    // The insurer and its account as the program last wrote them for the firm (a load, the firm's
    // defaults): a text that differs is the clerk's (assigned from the firm's list, taken over), and
    // no default of the same firm writes over it; another firm brings its own. `kasseStandMerken`
    // takes the fields as they stand as the program's (a load, a firm changed on purpose).
    bool kasseGetippt() const;
    void kasseSchreiben(const QString& kasse, const QString& konto);
    void kasseStandMerken();
    std::optional<QString> m_kasseGeschrieben, m_kontoGeschrieben;
    int m_kasseBetrieb = 0;
    // Enables "Meldung erstellen" of the family hospice when kind, dates and amounts are complete.
    void FamilienhospizMeldungFreigeben();

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Building (StammdatenfensterSeiten.cpp).
    void aufbauen();
    void seitenAufbauen(class Formularaufbau& a);
    void rasterEinrichten();
    // Load steps of the window.
    void laden();
    // The stored employee's row into the tabs (StammdatenfensterLaden.cpp); the provision start and the
    // standing pay types follow after the firm's defaults. Firm, entry and exit come back as loaded.
    void gespeichertenLaden(int nummer, double& stundenGespeichert, int& betrieb, QDate& eintritt, QDate& austritt);
    void standWerteLaden();
    std::unique_ptr<StammdatenLaden::Formularwerte> m_ladeWerte;
    QString m_wieVerwandt, m_wieBeteiligt;  // stored columns without a field, kept by the save
    StammdatenPruefung::Schnappschuss pruefSchnappschuss() const;
    // A date of the employment periods grid as the grid shows it ("dd.mm.yyyy"); an empty or other
    // cell gives no date.
    QDate unterbrechungsDatum(int zeile, int spalte) const;
    StammdatenSchreiben::Eingabe schreibEingabe(const StammdatenPruefung::Ergebnis& p) const;
    // Machinery.
    bool formKeyDown(QObject* objekt, int keyCode, int shift);
    QWidget* fokusZiel() const;  // the named control that receives the focus now
    bool fokusGingAn(const QWidget* steuerelement) const;
    void hinweisVerbinden(OrvTextBox* feld, int nummer, int abschnitt, int thema);
    void hinweisVerbinden(QWidget* w, int nummer, int abschnitt, int thema);
    void reiterFreigeben(int von, int bis, bool frei);
    // A focus that reaches "DN-Nr." while an employee is in the window (a window coming back,
    // maximised) goes back to the control the clerk was in; it starts nothing.
    void nummerfeldBekommtFokus();
    // The clerk's way into "DN-Nr." while an employee is in the window (a click, Tab, Shift+Tab, a
    // key typed there): the record is given up first (AenderungenKlaeren). False when he stays.
    bool nummerfeldGewaehlt();
    // The focus put into `w` after a box: the window's activation, which comes back after the box,
    // returns to it, not to the control the clerk was leaving (whose entry would run again).
    void fokusNachKasten(QWidget* w);
    // The control Tab (or Shift+Tab) leads to from the focus, within the window.
    QWidget* tabZiel(bool next) const;
    void dnListeUebernehmen();
    // Field rules (StammdatenfensterFelder.cpp).
    void felderVerbinden();
    void herrFrauVerlassen();
    void staatVerlassen();
    void staatentabelleOeffnen();
    void betriebVerlassen();
    void versicherungsnummerVerlassen();
    void beschaeftigungsartVerlassen();
    // Whether leaving the kind toward the focus's target waits with its check and presets, and the
    // window's refusal of the kind typed (empty when it takes it).
    bool beschaeftigungsartWartet(int art) const;
    QString beschaeftigungsartFehler() const;
    // The farm workers' allowance box ("Landarbeiterfreibetrag") shown for the kinds that have it,
    // as the field took the kind.
    void steuern8Zeigen();
    void beschaeftigungsartUebernehmen(int zeile);
    void eintrittBekommtFokus();
    void eintrittVerlassen();
    void austrittGeaendert();
    void austrittVerlassen();
    void wiedereintrittGeklickt(bool an);
    void wiedereintrittLoeschenGeklickt(bool an);
    void dvGeklickt(bool an);
    void abfertigungNeuGeklickt(bool an);
    void abfertigungNeuVorschlagen();
    bool MVBeginnPruefen();
    void mvBeginnVerlassen();
    void EingabeRahmenFreigeben();
    void gehaltGeaendert();
    void stundensatzGeaendert();
    void stundenMonatlichVerlassen();
    void zeigenGeklickt(QCheckBox* kaestchen);
    void reiterGewechselt(int reiter);
    void schliessen();
    void avisoOeffnen();
    // The tabs' rules (one file per tab).
    void reiterZuruecksetzen();
    void svVerbinden();
    void KrankenkasseUebernehmen();
    void ecardGeklickt();
    void ecardRahmenSchliessen();
    void ecardPartnerUebernehmen();
    void fallweiseGeklickt(bool an);
    void altersteilzeitGeaendert();
    void diversesVerbinden();
    void kostenstelleProzentVerlassen();
    void bankGeaendert();
    void lohnartenVerbinden();
    void lohnartBekommtFokus(int zeile);
    void lohnartVerlassen(int zeile);
    void szVerbinden();
    void basisSZVerlassen();
    void steuernVerbinden();
    void steuernGeklickt(int index);
    void pendlerBekommtFokus();
    void pendlerVerlassen();
    void angehoerigeVormerken();
    void angehoerigeDoppelklick();
    void lehrlingVerbinden();
    void lehrzeitendeVerlassen();
    void dauerLehrzeitGeklickt(int index);
    // A length option chosen by the clerk: taken only while the end and the kind take their texts.
    void dauerLehrzeitGewaehlt(int index);
    int m_dauerVorKlick = -1;  // the length option chosen before the click on an option (-1: none)
    void meldungenVerbinden();
    void aenderungsgrundDoppelklick();
    bool m_steuern0Zurueck = false;
    // The employee and the insurance number the duplicate's warning was shown for: shown once per
    // text, not at every leave of the field.
    std::pair<int, QString> m_doppelteVersNrGemeldet;

public:
    // The controls the field rules and the tests reach (object names are the control names).
    OrvTextBox* txtDNNummer = nullptr;
    OrvTextBox* txtZuname = nullptr;
    OrvTextBox* txtVorname = nullptr;
    OrvTextBox* txtTitel = nullptr;
    OrvTextBox* txtHerrFrau = nullptr;
    OrvTextBox* txtStrasse = nullptr;
    OrvTextBox* txtLandeskennzeichen = nullptr;
    OrvTextBox* txtPLZ = nullptr;
    OrvTextBox* txtOrt = nullptr;
    OrvTextBox* txtStaat = nullptr;
    OrvTextBox* txtBeschaeftigungsart = nullptr;
    OrvTextBox* txtVersicherungsnummer = nullptr;
    OrvTextBox* txtBetrieb = nullptr;
    QLabel* lblBeschaeftigungsart = nullptr;
    QLabel* lblHinweisBeschaeftigungsart = nullptr;
    QLabel* lblStaatsangehoerigkeit = nullptr;
    QGroupBox* fraDienstnehmer = nullptr;
    QCheckBox* chkZeigen[3] = {};
    QGroupBox* fraBezug = nullptr;
    OrvTextBox* txtEintrittsdatum = nullptr;
    OrvTextBox* txtAustrittsdatum = nullptr;
    OrvTextBox* txtGehalt = nullptr;
    OrvTextBox* txtStundensatz = nullptr;
    OrvTextBox* txtKVLohn = nullptr;
    OrvTextBox* txtNeuerBezugAb = nullptr;
    OrvTextBox* txtNeuerBezug = nullptr;
    QLabel* lblEintritt = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAbbrechen = nullptr;
    QPushButton* cmdLoeschen = nullptr;
    QTabWidget* tabStammdaten = nullptr;
    QTabWidget* tabKrk = nullptr;
    // Tab 0.
    QGroupBox* fraSV = nullptr;
    QGroupBox* fraSV2 = nullptr;
    QGroupBox* fraBeschaeftigt = nullptr;
    QCheckBox* chkSV[11] = {};
    QCheckBox* chkLKU = nullptr;
    QCheckBox* chkFerialpraktikant = nullptr;
    OrvTextBox* txtKrankenkasse = nullptr;
    OrvTextBox* txtKontonummerKrankenkasse = nullptr;
    QCheckBox* chkKrKAendern = nullptr;
    vb::FlexGrid* fgrKrankenkassen = nullptr;
    QComboBox* comArbeitsstaette = nullptr;
    QGroupBox* fraEcard = nullptr;
    QCheckBox* chkEcard[3] = {};
    OrvTextBox* txtMonatEcardAbrechnung = nullptr;
    OrvTextBox* txtMonatFallweise = nullptr;
    OrvTextBox* txtFallweiseBeschaeftigt = nullptr;
    QPushButton* cmdEcard = nullptr;
    QLabel* lblEcardSchliessen = nullptr;
    OrvTextBox* txtNameEcard[3] = {};
    OrvTextBox* txtVersNrEcard[3] = {};
    OrvTextBox* txtFunktion = nullptr;
    OrvTextBox* txtKollektivvertrag = nullptr;
    QCheckBox* chkTage[7] = {};
    QCheckBox* chkTeilzeit = nullptr;
    OrvTextBox* txtStundenMonatlich = nullptr;
    QCheckBox* chkWiedereintritt = nullptr;
    QCheckBox* chkWiedereintrittLoeschen = nullptr;
    QCheckBox* chkDV = nullptr;
    QCheckBox* chkDNNichtAnzeigen = nullptr;
    vb::FlexGrid* fgrUnterbrechungen = nullptr;
    OrvTextBox* txtVordienstzeiten = nullptr;
    QCheckBox* chkAbfertigungNeu = nullptr;
    OrvTextBox* txtMitarbeitervorsorgebeitragAb = nullptr;
    OrvTextBox* txtBasisMV = nullptr;
    OrvTextBox* txtEndeMV = nullptr;
    // Tab 1.
    QCheckBox* chkSteuern[9] = {};
    QCheckBox* chkGemeinde = nullptr;
    QCheckBox* chkMitDGVerheiratet = nullptr;
    QCheckBox* chkDNNachTabakMonopolGesetz = nullptr;
    vb::FlexGrid* fgrZugehoerigkeit = nullptr;
    OrvTextBox* txtPendlerfreibetrag = nullptr;
    OrvTextBox* txtLohnsteuerProzentsatz = nullptr;
    OrvTextBox* txtPendlerfreibetragBis = nullptr;
    OrvTextBox* txtFreibetragsbescheid = nullptr;
    OrvTextBox* txtKirchenbeitraege = nullptr;
    OrvTextBox* txtFamilienbeihilfe = nullptr;
    OrvTextBox* txtKinderabsetzbetrag = nullptr;
    vb::FlexGrid* fgrAngehoerige = nullptr;
    OrvTextBox* txtVersNrAngehoeriger = nullptr;
    OrvTextBox* txtNameAngehoeriger = nullptr;
    QCheckBox* chkKind = nullptr;
    QPushButton* cmdVormerkenAngehoerige = nullptr;
    QCheckBox* chkLoeschenAngehoerige = nullptr;
    QPushButton* cmdAbbrechenAngehoerige = nullptr;
    // Tab 2.
    vb::FlexGrid* fgrVorhandeneKostenstellen = nullptr;
    vb::FlexGrid* fgrKostenstellen = nullptr;
    OrvTextBox* txtKostenstelleNummer = nullptr;
    OrvTextBox* txtKostenstelleProzent = nullptr;
    OrvTextBox* txtAltersteilzeit[3] = {};
    OrvTextBox* txtBasisUeberstunden = nullptr;
    OrvTextBox* txtSonstigeUeberstunden = nullptr;
    OrvTextBox* txtDavonSteuerpflichtig = nullptr;
    OrvTextBox* txtDavonSteuerfrei = nullptr;
    OrvTextBox* txtBasisMehrarbeit = nullptr;
    OrvTextBox* txtProzentsatzMehrarbeit = nullptr;
    OrvTextBox* txtProzentsatzTZMehrarbeit = nullptr;
    OrvTextBox* txtBezeichnungSachbezug[3] = {};
    OrvTextBox* txtSachbezug[3] = {};
    QCheckBox* chkSteuerpflichtig[3] = {};
    QCheckBox* chkSVPflichtig[3] = {};
    OrvTextBox* txtSachbezuegeFuerAnzahlTage = nullptr;
    QCheckBox* chkUeberstundenBeruecksichtigen = nullptr;
    OrvTextBox* txtEntgeltFaellig = nullptr;
    QRadioButton* optZahlung[2] = {};
    OrvTextBox* txtBank = nullptr;
    OrvTextBox* txtBLZ = nullptr;
    OrvTextBox* txtKontonummer = nullptr;
    // Tab 3.
    vb::FlexGrid* fgrLohnart = nullptr;
    QCheckBox* chkLohnartenBeruecksichtigen = nullptr;
    OrvTextBox* txtUeberstundenpauschale[2] = {};
    OrvTextBox* txtLohnart[3] = {};
    QLabel* lblBezeichnung[3] = {};
    OrvTextBox* txtMenge[3] = {};
    OrvTextBox* txtEPreis[3] = {};
    OrvTextBox* txtZukunftssicherung = nullptr;
    QCheckBox* chkZukunftssicherungSVPflichtig = nullptr;
    OrvTextBox* txtTextEinbehalte[4] = {};
    OrvTextBox* txtBetragEinbehalte[4] = {};
    OrvTextBox* txtEinbehalteBis[4] = {};
    QRadioButton* optArtExekution[3] = {};
    QRadioButton* optArtExekution0 = nullptr;  // optArtExekution[0]
    OrvTextBox* txtPersonenExekution = nullptr;
    OrvTextBox* txtGewerkschaft = nullptr;
    OrvTextBox* txtBRU = nullptr;
    QCheckBox* chkProzentsatz = nullptr;
    // Tab 4.
    OrvTextBox* txtUZAnspruch = nullptr;
    OrvTextBox* txtWRAnspruch = nullptr;
    QRadioButton* optMonatsbezug = nullptr;
    QRadioButton* optWochenbezug = nullptr;
    OrvTextBox* txtUZAutomatisch = nullptr;
    OrvTextBox* txtWRAutomatisch = nullptr;
    OrvTextBox* txtMonateSZ = nullptr;
    QCheckBox* chkWRLetzteSZImJahr = nullptr;
    OrvTextBox* txtBasisSZ = nullptr;
    OrvTextBox* txtVorbezuegeLohn = nullptr;
    OrvTextBox* txtVorbezuegeSZ = nullptr;
    OrvTextBox* txtVorbezuegeFreiwilligeAbfindungen = nullptr;
    // Tab 5.
    OrvTextBox* txtLehrzeitende = nullptr;
    QRadioButton* optDauerLehrzeit[5] = {};
    vb::FlexGrid* fgrLehrling = nullptr;
    QCheckBox* chkLehrlingAnspruchHilfsarbeiterlohn = nullptr;
    // Tab 6.
    vb::FlexGrid* fgrGruende = nullptr;
    vb::FlexGrid* fgrAenderungsgruende = nullptr;
    OrvTextBox* txtUnrichtigesEintrittsdatum = nullptr;
    OrvTextBox* txtSVBemessungAnmeldung = nullptr;
    OrvTextBox* txtAnmeldeDatumAviso = nullptr;
    OrvTextBox* txtMalusMonat = nullptr;
    OrvTextBox* txtMalusJahr = nullptr;
    OrvTextBox* txtMalusBetrag = nullptr;
    OrvTextBox* txtUnrichtigesAustrittsdatum = nullptr;
    OrvTextBox* txtSVBemessung = nullptr;
    OrvTextBox* txtSonstigerGrund = nullptr;
    OrvTextBox* txtEndeEntgeltanspruch = nullptr;
    OrvTextBox* txtBetrag = nullptr;
    OrvTextBox* txtAenderungsdatum = nullptr;
    OrvTextBox* txtZunameVorher = nullptr;
    OrvTextBox* txtSonderzahlungsmeldung = nullptr;
    OrvTextBox* txtDatumFamilienhospiz = nullptr;
    OrvTextBox* txtEntgeltVorAntrittFamilienhospiz = nullptr;
    OrvTextBox* txtEntgeltWaehrendFamilienhospiz = nullptr;
    OrvTextBox* txtRichtigesDatum = nullptr;
    OrvTextBox* txtAnmeldungFamilienhospiz = nullptr;
    OrvTextBox* txtAbmeldungFamilienhospiz = nullptr;
    OrvTextBox* txtEntgeltFamilienhospiz = nullptr;
    QRadioButton* optAnmeldung2 = nullptr;  // "Richtigstellung Anmeldung", locked with casual employment
    QRadioButton* optVorschreibebetriebe[2] = {};
    QPushButton* cmdSammeln[4] = {};
    // Tab 7.
    OrvTextBox* txtTelefon = nullptr;
    OrvTextBox* txtEMail = nullptr;
    QPlainTextEdit* txtNotizen = nullptr;
    QCheckBox* chkNotizenDrucken = nullptr;
    // Tab 8, 9, 10.
    vb::FlexGrid* fgrBeschaeftigungsarten = nullptr;
    vb::FlexGrid* fgrDN = nullptr;
    QCheckBox* chkDN[2] = {};
    QRadioButton* optDruck[2] = {};
    vb::FlexGrid* fgrDruck = nullptr;
    QPushButton* cmdDrucken = nullptr;

private:
    QGroupBox* m_fraUnterbrechungen = nullptr;
    QGroupBox* m_fraZeige = nullptr;
    uint8_t m_hilfeAbschnitt = 0;
    uint8_t m_hilfeThema = 0;
    bool m_geladen = false;
    // The window's input as the employee was loaded (none while no employee is in the window).
    std::optional<Eingabestand> m_geladenerStand;
    // The record the window holds: changed only by the load and by FormularZuruecksetzen.
    StammdatenSatz::Satz m_satz;
    Eingabestand eingabestand() const;
};
