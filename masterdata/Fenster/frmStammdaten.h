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
// StammdatenHinweise, masterdata/Fenster/StammdatenArten).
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
#include "app/Formulare/OrvFormular.h"
#include "masterdata/clsArbeitsstaette.h"

#include <QDate>
#include <QMap>
#include <QString>

#include <cstdint>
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

class frmStammdaten : public OrvFormular {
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
    bool MVPflichtig() const;

    // ---- Operations of the employee record (load, take-over, save). Until the record's load
    // exists, DienstnehmerLaden prepares a new employee only; a number in use loads nothing.
    void DienstnehmerLaden();
    void PersonendatenFreigeben();
    void BetriebsvorgabenAnwenden(int alleVorgaben);
    void MitarbeitervorsorgeBeginnErmitteln();
    void AltersteilzeitFreigeben();
    bool EcardGebuehrPruefen(QString& meldung);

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
    bool DVAufrechtVorWiedereintritt = false;
    bool AbfertigungNeuVorWiedereintritt = false;
    bool MVBeginnVorgeschlagen = false;
    bool MVBeginnManuell = false;
    uint8_t BeschaeftigungNummerAktuell = 0;
    QString ZunameGeladen;
    int LohnartZeile = 0;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Building (StammdatenfensterSeiten.cpp).
    void aufbauen();
    void seitenAufbauen(class Formularaufbau& a);
    void rasterEinrichten();
    // Load steps of the window.
    void laden();
    // Machinery.
    bool formKeyDown(QObject* objekt, int keyCode, int shift);
    QWidget* fokusZiel() const;  // the named control that receives the focus now
    bool fokusGingAn(const QWidget* steuerelement) const;
    void hinweisVerbinden(OrvTextBox* feld, int nummer, int abschnitt, int thema);
    void hinweisVerbinden(QWidget* w, int nummer, int abschnitt, int thema);
    void reiterFreigeben(int von, int bis, bool frei);
    void nummerfeldBekommtFokus();
    void dnListeUebernehmen();
    // Field rules (StammdatenfensterFelder.cpp).
    void felderVerbinden();
    void herrFrauVerlassen();
    void staatVerlassen();
    void staatentabelleOeffnen();
    void betriebVerlassen();
    void versicherungsnummerVerlassen();
    void beschaeftigungsartVerlassen();
    void beschaeftigungsartUebernehmen(int zeile);
    void eintrittBekommtFokus();
    void eintrittVerlassen();
    void austrittGeaendert();
    void austrittVerlassen();
    void wiedereintrittGeklickt(bool an);
    void wiedereintrittLoeschenGeklickt(bool an);
    void dvGeklickt(bool an);
    void abfertigungNeuGeklickt(bool an);
    bool MVBeginnPruefen();
    void mvBeginnVerlassen();
    void EingabeRahmenFreigeben();
    void gehaltGeaendert();
    void stundensatzGeaendert();
    void stundenMonatlichVerlassen();
    void zeigenGeklickt();
    void reiterGewechselt(int reiter);
    void schliessen();
    void avisoOeffnen();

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
    // Tab 2.
    vb::FlexGrid* fgrVorhandeneKostenstellen = nullptr;
    vb::FlexGrid* fgrKostenstellen = nullptr;
    OrvTextBox* txtKostenstelleNummer = nullptr;
    OrvTextBox* txtDavonSteuerpflichtig = nullptr;
    OrvTextBox* txtDavonSteuerfrei = nullptr;
    QCheckBox* chkUeberstundenBeruecksichtigen = nullptr;
    OrvTextBox* txtEntgeltFaellig = nullptr;
    QRadioButton* optZahlung[2] = {};
    OrvTextBox* txtBLZ = nullptr;
    // Tab 3.
    vb::FlexGrid* fgrLohnart = nullptr;
    QCheckBox* chkLohnartenBeruecksichtigen = nullptr;
    OrvTextBox* txtTextEinbehalte[2] = {};
    QRadioButton* optArtExekution0 = nullptr;
    OrvTextBox* txtPersonenExekution = nullptr;
    // Tab 4.
    QRadioButton* optMonatsbezug = nullptr;
    QRadioButton* optWochenbezug = nullptr;
    // Tab 5.
    vb::FlexGrid* fgrLehrling = nullptr;
    QCheckBox* chkLehrlingAnspruchHilfsarbeiterlohn = nullptr;
    // Tab 6.
    vb::FlexGrid* fgrGruende = nullptr;
    vb::FlexGrid* fgrAenderungsgruende = nullptr;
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
};
