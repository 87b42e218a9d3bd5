#pragma once
// The company window "Firmenstammdaten Betrieb n" (or "… Gesamtbetrieb"): five tabs with the
// current company's master data, its insurer accounts and the folder's cost centres. It shows and
// collects; the checks and the save are masterdata/Firmendaten, the single fields' rules
// masterdata/FirmenstammdatenRegeln, the delete of a company masterdata/Firmenloeschung and the
// company sheet masterdata/Firmenstammblatt. Its parts lie in four files: this window's frame, load,
// keys, cancel and close (frmFirmenstammdaten.cpp), the rules and hints of the fields
// (FirmenfensterFelder.cpp), the insurer and cost-centre lists (FirmenfensterListen.cpp),
// and the buttons "Betrieb n löschen" and "&Drucken" with the sheet's values (FirmenfensterBlatt.cpp).
#include "Formulare/OrvFormular.h"
#include "masterdata/Firmendaten.h"
#include "masterdata/Firmenstammblatt.h"
#include "masterdata/clsArbeitsstaette.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

class OrvTextBox;
class Drucker;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace vb { class FlexGrid; }

// What the window reaches above its layer (given by its factory in app/Fensterliste.cpp).
struct FirmenfensterDienste {
    // A cancelled new company set the program back to company 1: the main window shows it.
    std::function<void()> betriebZurueckgesetzt;
    // A company was saved: the main window shows its name (caption and background) at once.
    std::function<void()> gespeichert;
};

class frmFirmenstammdaten : public OrvFormular {
    Q_OBJECT
public:
    explicit frmFirmenstammdaten(FirmenfensterDienste dienste = {}, QWidget* eltern = nullptr);
    ~frmFirmenstammdaten() override;

    // The company fragment of the export (XmlFragmente::GetXMLFirmenstammdaten): read from the
    // firm settings in memory, so it needs no opened window and saves nothing.
    static QString GetXMLFirmenstammdaten();

    uint8_t HilfeKapitel() const override { return 2; }
    uint8_t HilfeAbschnitt() const override { return 1; }
    uint8_t HilfeThema() const override { return mHilfeThema; }

    // "&Speichern": the checks in their order, then the save; true when it saved (the window then
    // closes).
    bool cmdOK_Click();
    // "&abbrechen".
    void cmdAbbruch_Click();
    // Shows the municipality set of a row (1 to 21) in the municipality fields.
    void GemeindeAnzeigen(int zeile);
    // The hint of a code with its help topic (0: the topic of the current tab).
    void HinweisZeigen(uint8_t code, uint8_t thema);
    // What the company sheet prints: the window's fields as they stand now, unsaved edits included.
    Firmenstammblatt::Blatt blattAusFenster() const;

    // Window state, named as the window's description names it.
    uint8_t mGeladen = 0;
    uint8_t mGemeindeIndex = 0;
    std::array<QString, 22> mGemeindeName, mGemeindeStrasse, mGemeindePLZOrt, mGemeindeKontonummer,
        mGemeindeKontonummerUBahn;
    std::array<int32_t, 22> mGemeindekennziffer{};
    std::array<uint8_t, 22> mGemeindeLehrlingeFrei{};
    uint8_t mNeuerBetrieb = 0;
    uint8_t mBundeslandGeladen = 0;
    uint8_t mAnzahlKrankenkassen = 0;
    std::vector<QString> mKrankenkassenSchluessel;
    std::optional<QString> mFinanzamtSchluessel, mGemeindeSchluessel;
    bool mNeugruendungGeaendert = false;
    bool mGemeinde2Geaendert = false;
    bool mAbgebrochen = false;
    bool mGespeichert = false;
    bool mSchliessenVerhindern = false;
    // A cancel of an incomplete company 1 was refused once: the next cancel closes without saving.
    bool mAbbruchVerweigert = false;
    QString mHinweis;
    uint8_t mHilfeThema = 0;
    uint8_t mKrankenkassenZeile = 0;
    bool mKontoHinweisGezeigt = false;
    std::map<QString, clsArbeitsstaette> mArbeitsstaetten;  // "ID" and the workplace's ID

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    // frmFirmenstammdaten.cpp
    void aufbauen();
    void Form_Load();
    void ArbeitsstaettenLaden();
    void comArbeitsstaette_Click();
    bool Form_KeyDown(int keyCode, bool umschalt);
    void zeigeReiterUndFokus(int reiter, QWidget* fokus);
    Firmendaten::Speichersatz speichersatz();
    Firmendaten::PruefEingabe pruefeingabe() const;
    void fensterSchliessen();
    // The cancel's rule (an incomplete company goes back to company 1, or is refused once): true
    // when the window may close without saving.
    bool abbrechen();
    // The first field that does not take its text (Feldwert), or none.
    QWidget* verweigerndesFeld() const;
    bool pruefenUndSpeichern();
    int betriebsindex() const;

    // FirmenfensterFelder.cpp
    void felderVerbinden();
    void hinweisFuer(QWidget* w, uint8_t code, uint8_t thema);
    void tabFStamm_Click(int reiter);
    void tabHinweis(uint8_t code, uint8_t thema);
    void chkGemeinde2_Click();
    void neugruendungFreigeben();

    // FirmenfensterListen.cpp
    void listenVerbinden();
    void krankenkassenFuellen();
    void kostenstellenFuellen();
    void krankenkasseFreigaben();
    void krankenkasseOKFreigabe();
    void cmdKrankenkasseOK_Click();
    void fgrKrankenkassen_DblClick();
    void txtKostenstelle_Change();
    void fgrKoSt_DblClick();
    void cmdDrucken_Click();
    int krankenkassenDatenzeilen() const;
    std::vector<Firmendaten::KrankenkassenZeile> krankenkassenZeilen() const;

    // FirmenfensterBlatt.cpp
    void cmdBetriebLoeschen_Click();
    void cmdStammdatenDrucken_Click();

    FirmenfensterDienste m_dienste;
    std::map<const QWidget*, std::pair<uint8_t, uint8_t>> m_hinweise;  // control: hint code, topic

public:
    // The controls, by the names the window's description gives them.
    QTabWidget* tabFStamm = nullptr;
    QGroupBox *fraAnschrift = nullptr, *fraFinanzamt = nullptr, *fraKrankenkassen = nullptr, *fraGemeinde = nullptr,
              *fraPflichten = nullptr, *fraSonstiges = nullptr, *fraAnzahlDrucke = nullptr, *fraUeberstunden = nullptr,
              *fraArbeit = nullptr, *fraGewerkschaft = nullptr, *fraBRU = nullptr, *fraKostenstellen = nullptr,
              *fraBetriebsneugruendung = nullptr;
    OrvTextBox *txtFirmenname = nullptr, *txtFirmenname2 = nullptr, *txtBetriebsart = nullptr, *txtStrasse = nullptr,
               *txtPLZ = nullptr, *txtOrt = nullptr, *txtBundesland = nullptr, *txtDVRNummer = nullptr,
               *txtTelefon = nullptr, *txtFax = nullptr, *txtEmail = nullptr;
    QLabel* lblBundesland = nullptr;  // the federal state's name beside its code
    OrvTextBox *txtNummerKrankenkasse = nullptr, *txtKrankenkasseKontonummer = nullptr, *txtMVLeitzahl = nullptr,
               *txtVorschreibebetrieb = nullptr;
    vb::FlexGrid* fgrKrankenkassen = nullptr;
    QPushButton* cmdKrankenkasseOK = nullptr;
    OrvTextBox *txtGemeindeName = nullptr, *txtGemeindeStrasse = nullptr, *txtGemeindeOrt = nullptr,
               *txtGemeindeKontonummer = nullptr, *txtGemeindeKontonummerUBahn = nullptr,
               *txtGemeindekennziffer = nullptr;
    QRadioButton *optKommunalsteuerpflichtig = nullptr, *optKommunalsteuerfrei = nullptr;
    QCheckBox* chkGemeinde2 = nullptr;
    OrvTextBox *txtFinanzamtName = nullptr, *txtFinanzamtnummer = nullptr, *txtSteuernummer = nullptr;
    QCheckBox *chkKommunalsteuer = nullptr, *chkDZ = nullptr, *chkDB = nullptr;
    OrvTextBox* txtSonderversion = nullptr;
    QCheckBox *chkFreibetragKommunalsteuer = nullptr, *chkGeringfuegig = nullptr, *chk17Prozent = nullptr,
              *chkKostenstellen = nullptr, *chkFamilienbeihilfe = nullptr, *chkKVLohn = nullptr,
              *chkFreibetraegeDBDZ = nullptr;
    QPushButton* cmdBetriebLoeschen = nullptr;
    QRadioButton *optBlau = nullptr, *optOrange = nullptr, *optGruen = nullptr, *optGelb = nullptr;
    OrvTextBox *txtAbrechnungen = nullptr, *txtDienstzettel = nullptr, *txtLohnbestaetigungen = nullptr,
               *txtArbeitsbescheinigungen = nullptr;
    OrvTextBox *txtTeilerMehrarbeit = nullptr, *txtTeilerUebStArbeiter = nullptr, *txtTeilerUebStAngestellte = nullptr;
    QComboBox* comArbeitsstaette = nullptr;
    OrvTextBox *txtTurnus = nullptr, *txtStundenMonatlich = nullptr;
    std::array<QCheckBox*, 7> chkWochentag{};  // chkMontag .. chkSonntag
    OrvTextBox *txtGrenzsatzArbeiter = nullptr, *txtGrenzsatzAngestellte = nullptr;
    QCheckBox* chkUeberstundenEinbeziehen = nullptr;
    OrvTextBox* txtBRU = nullptr;
    OrvTextBox *txtKostenstelle = nullptr, *txtBezeichnungKostenstelle = nullptr, *txtSteuerungKoSt = nullptr;
    vb::FlexGrid *fgrKoSt = nullptr, *fgrKoSt2 = nullptr;
    QPushButton* cmdDrucken = nullptr;
    OrvTextBox *txtBetriebsneugruendungVonMonat = nullptr, *txtBetriebsneugruendungVonJahr = nullptr,
               *txtBetriebsneugruendungBisMonat = nullptr, *txtBetriebsneugruendungBisJahr = nullptr;
    QPushButton *cmdStammdatenDrucken = nullptr, *cmdOK = nullptr, *cmdAbbruch = nullptr;
    Drucker* dru = nullptr;  // the print control of the company sheet, unseen
};
