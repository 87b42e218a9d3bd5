#pragma once
// The times window: an employee and employment are chosen, the month's lines of hours, absences
// and pay-type quantities are entered, corrected and deleted, another employee's month is taken
// over, the employee's yearly entitlements are kept, and the firm's times options are set. The
// rules and every write live in masterdata/Zeitenerfassung, Ansprueche and Zeitenvorgaben; the
// window shows and collects. Its pages are built and handled in the files beside it, one per page.
//
// The overviews of the employee and of all employees come with their own modules: they reach the
// window through `Uebersichten`, and their grids stay empty while none is registered. The import
// page, the cost-unit page and the print buttons have their page files here, over the plain
// modules masterdata/Zeitenimport and masterdata/Kostentraeger.
#include "Formulare/OrvFormular.h"
#include "Formulare/Satzfenster.h"
#include "masterdata/Ansprueche.h"
#include "masterdata/Zeitenerfassung.h"
#include "masterdata/Zeitenimport.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class Drucker;
class Formularaufbau;
class OrvTextBox;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace vb { class FlexGrid; }

class frmZeiten : public OrvFormular, public Satzfenster {
    Q_OBJECT
public:
    explicit frmZeiten(QWidget* eltern = nullptr);
    ~frmZeiten() override;

    uint8_t HilfeKapitel() const override { return 5; }
    uint8_t HilfeAbschnitt() const override { return mHilfeAbschnitt; }
    uint8_t HilfeThema() const override { return mHilfeThema; }

    // The rights pre-check of the menu: false with the refusal when the user may not capture times.
    static bool Vorpruefung(QString& fehlermeldung);

    // The overviews filled by other modules; an unset one leaves its grid empty.
    struct Uebersichten {
        std::function<void(frmZeiten&)> arbeitszeitenAnzeigen;
        std::function<void(frmZeiten&)> urlaubsuebersichtAlle;
        std::function<void(frmZeiten&, bool)> urlaubsuebersichtJahr;
        std::function<void(frmZeiten&)> sonstigeLohnartenLesen;
        // The journal, vacation, time-off and sickness lists of all employees (built when their
        // tab of tabAlle is chosen and the list is not current) and of the chosen employee.
        std::function<void(frmZeiten&)> journalAlle;
        std::function<void(frmZeiten&)> urlaubAlleDN;
        std::function<void(frmZeiten&)> zeitausgleichDN;
        std::function<void(frmZeiten&)> zeitausgleichAlle;
        std::function<void(frmZeiten&)> krankheitDN;
        std::function<void(frmZeiten&)> krankheitAlle;
        // The month output file: until it is registered, its button stays hidden.
        std::function<void(frmZeiten&)> zeitenAusgeben;
    };
    static void UebersichtenSetzen(Uebersichten u);
    static Uebersichten& Dienste();

    // Shows hint `nummer` of the window's catalogue (0 and a number without text: the hint shown
    // last) and records section and topic of the extended help; `thema` 0 derives them from the
    // open tabs.
    void HinweisZeigen(uint8_t nummer, uint8_t thema = 0);
    using OrvFormular::HinweisZeigen;

    // The window's record: no employee, an employee's month loaded, or a line of it typed (or a
    // stored line under correction changed) and not saved. Only the steps change it: the load,
    // starting anew for the next employee, saving or emptying the line; no focus event does.
    enum class Satzstand { Leer, Geladen, Geaendert };
    Satzstand Stand() const;
    // "DN-Nr." names the employee whose month the window holds.
    QList<QWidget*> Schluesselfelder() const override;
    QString GeladenerSchluessel() const override;

    // Loads the employee mDNNummer with the employment of txtBeschäftigungNummer; `interaktiv`:
    // the user chose him (the employment check runs, the focus moves).
    void DienstnehmerLaden(bool interaktiv);
    // Loads the employee chosen in the list; false when the month it needs refuses its text.
    // `aktion`: the clerk asked for the load (Enter, a row double-clicked), and a refused month
    // is named every time; a focus move names it once for its text and then passes quietly.
    bool DienstnehmerAusListe(bool aktion = true);

    // Module state other modules read (the overviews, the import, the export).
    int16_t mJahr = 0;
    uint8_t mMonat = 0;
    int16_t mDNNummer = 0;
    uint8_t mBeschaeftigungNummer = 0;
    QDate mEintrittsdatum, mAustrittsdatum;
    bool mUrlaubKalenderjahr = false, mKrankheitKalenderjahr = false;
    Ansprueche::Tabelle mAnsprueche;
    Zeitenerfassung::Lohnartnamen mLohnartText;
    std::array<bool, 5> mAlleGeladen{};
    uint8_t mBereit = 0;
    std::vector<QString> mKostentraeger;
    int mKorrekturZeile = 0;
    int mUebernahmeVorbereitet = 0;
    int16_t mLetztesAnspruchsjahr = 0;

    // The cost units (ZeitenKostentraeger.cpp): the list by filter, and storing one cost unit (an
    // empty designation deletes it; a number outside 1 to 9999 is refused with a message).
    void KostentraegerListeFuellen(const QString& filter);
    void KostentraegerSpeichern(int nummer, const QString& bezeichnung);
    // The import page (ZeitenDatenuebernahme.cpp), prepared once per opening of the window and
    // after each change of the entry month.
    void DatenuebernahmeVorbereiten();
    // The print dispatch of the window's fifteen lists (ZeitenDrucken.cpp): a code outside 0 to 14
    // does nothing. The title the list prints with, and the print routine itself.
    void ZeitenDrucken(int16_t code);
    QString Drucktitel(int16_t code) const;
    void UebersichtDrucken(uint8_t code, const vb::FlexGrid& grid);
    // The month output file (ZeitenAusgeben.cpp): writes every time row of mMonat and mJahr into
    // "Zeiten" + month + ".txt" in the working folder and tells the user; the button is enabled
    // again on every path.
    void MonatsdateiAusgeben();
    // The vacation settings, entitlements and rests of every employee as the XML fragment of the
    // export to the other payroll product (XmlFragmente::GetXMLZeiten for the payroll month);
    // needs no opened window and leaves an open one as it is.
    static QString GetXMLZeiten();

    // The line typed and not entered (or a stored line's correction), and the entitlements typed
    // and not stored: the input the ways out ask about (the form base's question).
    bool EingabeGeaendert() const override;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    QString EingabeBeschreibung() const override;
    QString SchliessenBeschreibung() const override;
    QWidget* EingabeVerweigertesFeld() const override;

private:
    // Pages (one file each).
    void seiteErfassen(Formularaufbau& a);
    void seiteEinzelnerDN(Formularaufbau& a);
    void seiteAlleDN(Formularaufbau& a);
    void seiteKostentraeger(Formularaufbau& a);
    void seiteVorgaben(Formularaufbau& a);
    void seiteDatenuebernahme(Formularaufbau& a);
    // The page changes of the three tab controls (ZeitenReiter.cpp): the page's frame and hint,
    // its overview computed (those of all employees only while not current), the focus.
    void reiterVerbinden();
    // A grid of an overview page placed in its frame's layout: its tag keeps the column widths
    // and colours for the list routines, but no fixed place that would lay it over the frame.
    static vb::FlexGrid* gitterImRahmen(Formularaufbau& a, const QString& name, const QString& tag);
    void tabZeiten_Click(int tab);
    void tabDN_Click(int tab);
    void tabAlle_Click(int tab);
    void erfassenVerbinden();
    void einzelnerDNVerbinden();
    void vorgabenVerbinden();

    void laden();
    // Start anew: no employee, the list of all offered (the reset for the next employee).
    void zuruecksetzen();
    // Esc, a click into the employee field of a loaded employee, Up on the first line: the window
    // starts anew in the employee field (the discard step). Esc drops the typed line as its label
    // says; the click and Up ask first (anderenDienstnehmerWaehlen).
    void andererDienstnehmer();
    void anderenDienstnehmerWaehlen();
    // The question before a typed line goes (the correction of another line); true: it may go.
    bool zeileVerwerfen(const QString& danach);
    QString zeileBeschreibung() const;
    QWidget* verweigerteZeilenfeld() const;
    // While Esc asks only about the entitlements (the line goes as its label says).
    bool mNurAnsprueche = false;
    bool zeileGetippt() const;
    // The line as it was started, emptied or taken for correction, to tell a typed one.
    void zeileMerken();
    QStringList zeilenwerte() const;
    QStringList mZeileBegonnen;
    // The employee field is in the focus chain only while no employee is loaded.
    void dnFeldFokusSetzen();
    // The month text a focus move named last (asked once per text).
    std::optional<QString> mMonatGenannt;
    void dnFeldVerlassen();
    void monatVerlassen();
    bool tasteFeld(QWidget* fokus, int code, bool umschalt);
    void uebersichtenVeraltet() { mAlleGeladen.fill(false); }

    // The entry tab (ZeitenErfassen.cpp).
    void zeilenfelderFreigeben(bool an);
    void vonTagFokus();
    // Whether the month's lines can be deleted: it has lines, and none is being corrected.
    bool loeschenMoeglich() const;
    void bisTagFokus();
    void lohnartFokus();
    bool lohnartPruefen();
    void lohnartAusListe();
    void mengeFokus();
    void speichernFreigeben();
    void speichernFokus();
    void eingabeAbschliessen();
    void zeileSpeichern();
    void zeileLeeren();
    void monatEinlesen();
    void korrigieren();
    void loeschenOption();
    void loeschenVonAendern();
    void loeschenBisAendern();
    void loeschen();
    void uebernehmenAendern();
    void uebernehmen();
    void tagUmschalten();
    void kostentraegerVerlassen(bool& abbrechen);
    void leerBisTagSetzen();

    // The entitlement tab (ZeitenEinzelnerDN.cpp).
    void anspruecheLaden();
    void anspruchJahrAendern();
    void anspruchJahrVerlassen();
    void anspruecheDoppelklick();
    void anspruecheSpeichern();
    void urlaubAnzeigen();

    // The options (ZeitenVorgaben.cpp).
    void vorgabeKlick(int code, QCheckBox* box);
    void kostentraegerLayout();
    void zeitenAusgebenZeigen();

    // Hints.
    QString mHinweisText;
    uint8_t mHilfeAbschnitt = 0;
    uint8_t mHilfeThema = 0;

    Zeitenerfassung::Stammwerte mStammwerte;
    Zeitenerfassung::Lohnartenliste mLohnartenliste;
    QString mDNEinstellungen;
    QString mLetzteAntwort;
    bool mZeileAbgeschlossen = false;
    bool mEnterInSpeichern = false;

    // The cost units, the import and the print buttons (their own files).
    void kostentraegerVerbinden();
    void kostentraegerTab(int tab);
    void kostentraegerNummerFokus();
    void fokusAufNummer();
    void kostentraegerNummerAendern();
    void kostentraegerNummerTaste(int& taste, int& umschalt);
    void kostentraegerNummerVerlassen();
    void kostentraegerSpeichernKlick();
    void kostentraegerLoeschen();
    void kostentraegerAusListe();
    // The list's current row into the number and name fields, the name open for editing.
    void kostentraegerZeileUebernehmen();
    void kostentraegerJournalLesen();
    void kostentraegerSummenLesen();
    void kostentraegerDatenAusgeben();
    void kostentraegerVerzeichnisAendern();
    void datenuebernahmeVerbinden();
    void importDateiSuchen();
    void importEinlesen();
    void importPruefen();
    void importUebernehmen();
    void importVorgabenSpeichern();
    void importZuruecksetzen();
    void importFelderLesen();
    void zuordnungEingabeSetzen(int richtung);
    void druckenVerbinden();
    Zeitenimport::Vorgaben mImportVorgaben;
    int mImportFelder = 0;
    std::vector<Zeitenimport::Pruefzeile> mImportZeilen;
    QString mImportMonatText;

    // Controls, by page.
    QTabWidget* tabZeiten = nullptr;
    // Entry tab.
    OrvTextBox* txtDNNummer = nullptr;
    OrvTextBox* txtBeschaeftigungNummer = nullptr;
    OrvTextBox* txtMonat = nullptr;
    QLabel* lblJahr = nullptr;
    QCheckBox* chkTag = nullptr;
    vb::FlexGrid* fgrDN = nullptr;
    vb::FlexGrid* fgrEingabe = nullptr;
    vb::FlexGrid* fgrLohnarten = nullptr;
    OrvTextBox* txtVonTag = nullptr;
    OrvTextBox* txtBisTag = nullptr;
    OrvTextBox* txtLohnart = nullptr;
    OrvTextBox* txtBezeichnungLohnart = nullptr;
    OrvTextBox* txtMenge = nullptr;
    OrvTextBox* txtKostentraeger = nullptr;
    QCheckBox* chkUebernehmen = nullptr;
    OrvTextBox* txtSpeichern = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblAbbrechen = nullptr;
    QLabel* lblAbbrechen2 = nullptr;
    QGroupBox* fraVorgaben = nullptr;
    OrvTextBox* txtZeitenUebernehmen = nullptr;
    QPushButton* cmdZeitenUebernehmen = nullptr;
    QGroupBox* fraLoeschen = nullptr;
    QRadioButton* optNichtLoeschen = nullptr;
    QRadioButton* optAlleAufzeichnungenLoeschen = nullptr;
    QRadioButton* optMonatLoeschen = nullptr;
    QRadioButton* optZeilenLoeschen = nullptr;
    OrvTextBox* txtLoeschenVonZeile = nullptr;
    OrvTextBox* txtLoeschenBisZeile = nullptr;
    QPushButton* cmdOKLoeschen = nullptr;
    QPushButton* cmdZeitenAusgeben = nullptr;
    QPushButton* cmdJournalDrucken = nullptr;
    // Single employee.
    QTabWidget* tabDN = nullptr;
    vb::FlexGrid* fgrArbeitszeitenDN = nullptr;
    QCheckBox* chkJahresuebersicht = nullptr;
    vb::FlexGrid* fgrKrankheit = nullptr;
    vb::FlexGrid* fgrTeilentgelt = nullptr;
    QPushButton* cmdTeilentgeltDrucken = nullptr;
    vb::FlexGrid* fgrU = nullptr;
    QRadioButton* optAlleAufzeichnungenUrlaub = nullptr;
    QRadioButton* optAktuellesJahrUrlaub = nullptr;
    vb::FlexGrid* fgrZ = nullptr;
    vb::FlexGrid* fgrS = nullptr;
    QRadioButton* optMonat = nullptr;
    QRadioButton* optGanzesJahr = nullptr;
    OrvTextBox* txtAnspruchAb = nullptr;
    OrvTextBox* txtKrankheit = nullptr;
    OrvTextBox* txtUnfall = nullptr;
    OrvTextBox* txtArztBehoerden = nullptr;
    OrvTextBox* txtTeilentgelt = nullptr;
    OrvTextBox* txtUrlaub = nullptr;
    OrvTextBox* txtVortrag = nullptr;
    QCheckBox* chkAnspruecheLoeschen = nullptr;
    QPushButton* cmdAnspruecheSpeichern = nullptr;
    vb::FlexGrid* fgrAnsprueche = nullptr;
    QRadioButton* optArbeitsjahr = nullptr;
    QRadioButton* optKalenderjahr = nullptr;
    QRadioButton* optUrlaubNachArbeitsjahr = nullptr;
    QRadioButton* optUrlaubNachKalenderjahr = nullptr;
    QRadioButton* optUrlaubInTagen = nullptr;
    QRadioButton* optUrlaubInStunden = nullptr;
    QCheckBox* chkAnspruch = nullptr;
    QCheckBox* chkNurArbeitstage = nullptr;
    // All employees.
    QTabWidget* tabAlle = nullptr;
    vb::FlexGrid* fgrArbeitszeitenAlleDN = nullptr;
    QCheckBox* chkSummen = nullptr;
    // Cost units.
    QTabWidget* tabKostentraeger = nullptr;
    OrvTextBox* txtVerzeichnis = nullptr;
    OrvTextBox* txtDateiname = nullptr;
    // Options.
    QCheckBox* chkNachNamenSortieren = nullptr;
    QCheckBox* chkKostentraegerJaNein = nullptr;
    QCheckBox* chkZeitausgleich = nullptr;
    QCheckBox* chkDatenuebernahmeJaNein = nullptr;
    QCheckBox* chkZeitenAusgeben = nullptr;
    // Import.
    QTabWidget* tabDatenuebernahme = nullptr;
    // The print control of the lists' printouts.
    Drucker* dru = nullptr;
};
