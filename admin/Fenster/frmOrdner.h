#pragma once
// The folder window "Ordner, Drucker, Daten rückholen": the entrance of the program and its
// housekeeping desk. Open mode 0 (gOeffnungsmodus) is the login ("Anmeldung"): a user picks his
// name, types his password and is let in; the administrator who types his password (or the master
// login word) reaches the tab "A&dministrator" with the start switch, the users and the deletion
// of folders. Open mode 1 chooses, creates, renames and prints folders.
//
// The window shows and collects; the checks and writes are the modules of admin/ (Anmeldung,
// Ordnerverwaltung, Benutzerverwaltung). What it needs of the main window (menus, the folder
// opening, the print of a grid) it gets from its factory as OrdnerfensterDienste.
//
// Its pages are in the files beside it: OrdnerfensterAnmeldung.cpp (login and closing),
// OrdnerfensterOrdner.cpp (folder choice), OrdnerfensterAdministrator.cpp (start switch, users, deletion),
// OrdnerfensterRueckholen.cpp (restoring backups), OrdnerfensterVerzeichnisse.cpp (working directories), OrdnerfensterDrucker.cpp (this station's printer).
#include "admin/Anmeldung.h"
#include "admin/Benutzerverwaltung.h"
#include "Formulare/OrvFormular.h"
#include "Formulare/Satzfenster.h"

#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class OrvTextBox;
class QCheckBox;
class QComboBox;
class QRadioButton;
class Formularaufbau;
class Verzeichnisliste;
class QLabel;
class QPushButton;
class QTabWidget;
class QThread;
class QTimer;
namespace vb { class FlexGrid; }

// What the window reaches of the layers above it. Every member may be empty (tests, a program
// without the part): the window then leaves that step out.
struct OrdnerfensterDienste {
    // Opening: the main menus 1 to 5, the items of "&Ablage" and the toolbar places 1 to 11 off.
    std::function<void()> hauptfensterSperren;
    // Closing: items 1 to 6 of "&Ablage" and the toolbar places on again; with `eingeschraenkt`
    // (a login left without an accepted login) items 1 to 3 stay off. Item 0 stays off.
    std::function<void(bool eingeschraenkt)> hauptfensterFreigeben;
    // Opens the folder database of gOrdner anew (it reports its own failures by throwing).
    std::function<void()> ordnerOeffnen;
    // After a login: main menus on, free disk space, caption and rights, the background.
    std::function<void()> nachAnmeldung;
    // The background picture (free disk space) after a folder was deleted.
    std::function<void()> hintergrundbild;
    // Ends the program (the compulsory login left with No).
    std::function<void()> programmBeenden;
    // True while the program ends (the main window closes): the window then closes without
    // asking and without applying anything.
    std::function<bool()> programmEndet;
    // Other stations registered in any folder of a working directory (the copy of one into another
    // waits until there are none), and the creation of a directory level by level.
    std::function<int(const QString& verzeichnis)> andereStationenImVerzeichnis;
    // Stations registered in a folder, this one counted or not; the folder's write lock.
    std::function<int()> angemeldeteImOrdner;
    std::function<int(int16_t ordner)> andereStationenImOrdner;
    std::function<bool(const QString& verzeichnis)> verzeichnisAnlegen;
    // Prints the grid's rows as a paged table (the print layer's grid print), with its options
    // 0 to 15.
    std::function<void(vb::FlexGrid* grid, const QStringList& optionen)> listeDrucken;
};

class frmOrdner : public OrvFormular, public Satzfenster {
    Q_OBJECT
public:
    explicit frmOrdner(OrdnerfensterDienste dienste = {}, QWidget* eltern = nullptr);
    ~frmOrdner() override;

    uint8_t HilfeKapitel() const override;
    uint8_t HilfeAbschnitt() const override { return mHilfeAbschnitt; }
    uint8_t HilfeThema() const override { return mHilfeThema; }

    using OrvFormular::HinweisZeigen;
    // Shows hint `nummer` of the window and sets the help topic from the current tab.
    void HinweisZeigen(int nummer);
    static QString Hinweis(int nummer);

    // Waits for a password check that is still running (tests; Enter, the button and tab 4 do it
    // themselves).
    void AnmeldungPruefenAbwarten();

    int16_t Benutzer() const { return mBenutzer; }
    int16_t Ordner() const { return mOrdner; }
    // "Ordner Nr." names the folder the page "&Ordner" shows with its description (a folder
    // described, or the new one begun); the login shows none. The change to the folder takes the
    // one shown, never a number typed and not yet taken.
    QList<QWidget*> Schluesselfelder() const override;
    QString GeladenerSchluessel() const override;
    bool AnmeldungOk() const { return mAnmeldungOk; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    // The description typed and not stored is asked about before a way out or another folder
    // drops it: "Ja" stores it for the folder it was typed for, as "zum angegebenen Ordner
    // wechseln" does.
    QString EingabeBeschreibung() const override;
    QString SchliessenBeschreibung() const override;
    bool EingabeSpeicherbar() const override { return true; }
    bool EingabeSpeichern() override;
    void EingabeVerwerfen() override;

private:
    // Building (frmOrdner.cpp).
    void aufbauen();
    void laden();
    void reiterGewaehlt(int reiter);
    // Whether the page change to `seite` of one of the window's tab controls stands: a page is left
    // only while its fields take their texts; else a box names the first that does not, once, and
    // its page comes back to the front with the focus in it. The change back calls the handler
    // again, which then does nothing.
    bool seitenwechselErlaubt(QTabWidget* reiter, int seite);
    bool tasteBehandeln(QObject* objekt, QKeyEvent* e);

    // Login and closing (OrdnerfensterAnmeldung.cpp).
    void anmeldungVerbinden();
    void benutzerlisteFuellen();
    void benutzerGewaehlt();
    void schutzwortGeaendert();
    void pruefungStarten();
    void pruefungAnwenden(const Anmeldeergebnis& ergebnis);
    void gestattenGeklickt();
    void schutzwortVerlassen();
    bool schliessenDurchfuehren();

    // Folder choice (OrdnerfensterOrdner.cpp).
    void ordnerVerbinden();
    void ordnerlisteFuellen(const QString& filter);
    void nummerFokus();
    void nummerGeaendert();
    void nummerVerlassen(QWidget* ziel);
    void bezeichnungFokus();
    void bezeichnungGeaendert();
    // The window's steps for the folder it shows: `ordnerZeigen` loads folder n (number, description
    // and the folder chosen together), `bezeichnungSpeichern` stores the description typed for it
    // (false: a check stopped it). Leaving the description stores nothing: the change to the folder
    // ("zum angegebenen Ordner wechseln") stores it, and every other way asks first.
    void ordnerZeigen(int n);
    bool bezeichnungSpeichern(bool nummerPruefen = true);
    // Before another folder takes the description field's place: true when the description typed
    // may go (unchanged, stored, or dropped on the clerk's answer).
    bool bezeichnungGehenLassen();
    bool m_ordnerWahl = false;
    // The free folder begun ("Ja" to the new folder's question) whose description is being typed.
    int m_neuerOrdner = 0;
    void suchenVerlassen(QWidget* ziel);
    void ordnerDoppelklick();
    void listeDrucken();
    bool rechtGesperrt(int stelle) const;

    // Administrator (OrdnerfensterAdministrator.cpp).
    void administratorVerbinden();
    void unterreiterGewaehlt(int seite);
    void ohneSchutzwortGeklickt();
    void benutzerNummerFokus();
    void benutzerNummerGeaendert();
    void benutzerNummerVerlassen(QWidget* ziel);
    void BenutzerLaden(int nummer);
    // The loaded user put away: his number and fields emptied and closed, the list of users read anew.
    void benutzerWeglegen();
    // The loaded user's rights, save and deletion opened or closed.
    void benutzerknoepfeFreigeben(bool an);
    void BenutzerrechteAnzeigen(int nummer);
    void BenutzerrechteLeeren();
    void benutzerSpeichern();
    void benutzerLoeschen();
    void loeschlisteFuellen();
    void loeschknopfPruefen();
    void ordnerLoeschen();

    // Page "&Daten rückholen" (OrdnerfensterRueckholen.cpp).
    void rueckholenAufbauen(Formularaufbau& a);
    void rueckholenVerbinden();
    void StaendeAnzeigen();
    void sicherungsreiterGewaehlt(int seite);
    void laufwerkGewechselt(QChar buchstabe);
    void DatensicherungenAuflisten();
    void sicherungGewaehlt();
    void DatensicherungWiederherstellen(int stand);
    void standCGeklickt();

    // Sub-page "&Verzeichnisse" of the administrator (OrdnerfensterVerzeichnisse.cpp).
    void verzeichnisseAufbauen(Formularaufbau& a);
    void verzeichnisseVerbinden();
    void VerzeichnisseAnzeigen();
    void VerzeichniszeileOeffnen(int zeile);
    void VerzeichnisseUebernehmen();
    bool VerzeichnisDoppeltPruefen();
    bool VerzeichnisPruefen(int zeile);
    void KopierenFreigeben();
    void pfadGeaendert(int zeile);
    void pfadVerlassen(int zeile);
    void kurzbezeichnung1Geaendert();
    void updateVerlassen();
    void verzeichnisWaehlen();
    void verzeichnisseSpeichern();
    void zielnummerGeaendert();
    void kopieren();

    // Page "&Drucker" (OrdnerfensterDrucker.cpp).
    void druckerVerbinden();
    void druckerlisteFuellen();
    void druckerGewaehlt();
    void druckerSpeichern();

    OrdnerfensterDienste m_dienste;

    // Members of the window (they start afresh with each opening).
    uint8_t mBereit = 0;
    int16_t mBenutzer = 1;
    int16_t mOrdner = 1;
    int16_t mUebernehmen = 0;
    int16_t mOeffnungsmodus = 0;
    bool mAnmeldungErzwungen = false;
    bool mAnmeldungOk = false;
    uint8_t mRueckgesichert = 0;
    bool mOrdnerlisteBehalten = false;
    QString mBezeichnungAlt;
    uint8_t mHilfeAbschnitt = 0;
    uint8_t mHilfeThema = 0;
    std::optional<Administratorfreigabe> m_freigabe;
    bool m_beenden = false;
    bool m_schliesstSchon = false;
    // Per tab control the page in front before the change; while a page comes back after the box.
    std::map<const QTabWidget*, int> m_seiteVorher;
    bool m_seiteZurueck = false;

    // The password check off the window's thread.
    QTimer* m_pruefpause = nullptr;
    uint64_t m_pruefnummer = 0;
    bool m_pruefungOffen = false;
    std::vector<QPointer<QThread>> m_pruefungen;

    // Controls.
    QTabWidget* m_tabOrdner = nullptr;
    vb::FlexGrid* m_fgrBenutzer = nullptr;
    OrvTextBox* m_txtSchutzwort = nullptr;
    QPushButton* m_cmdGestatten = nullptr;

    OrvTextBox* m_txtNummerOrdner = nullptr;
    OrvTextBox* m_txtBezeichnung = nullptr;
    OrvTextBox* m_txtOrdnerSuchen = nullptr;
    vb::FlexGrid* m_fgrOrdner = nullptr;
    QPushButton* m_cmdOrdnerWechseln = nullptr;
    QPushButton* m_cmdOrdnerListeDrucken = nullptr;

    QTabWidget* m_tabDatensicherung = nullptr;
    QTabWidget* m_tabAdministrator = nullptr;
    QCheckBox* m_chkOhneSchutzwort = nullptr;
    OrvTextBox* m_txtGeneralschluessel = nullptr;
    QPushButton* m_cmdGeneralschluessel = nullptr;
    OrvTextBox* m_txtNummerBenutzerAdministrator = nullptr;
    OrvTextBox* m_txtBenutzernameAdministrator = nullptr;
    OrvTextBox* m_txtHerrFrau = nullptr;
    OrvTextBox* m_txtSchutzwortvergabe = nullptr;
    vb::FlexGrid* m_fgrBenutzerAdministrator = nullptr;
    QWidget* m_fraBenutzungsberechtigungen = nullptr;
    std::array<QCheckBox*, 10> m_chkUmfang{};
    QPushButton* m_cmdBenutzerSpeichern = nullptr;
    QPushButton* m_cmdBenutzerLoeschen = nullptr;
    bool m_schutzwortPlatzhalter = false;  // the password field shows the stored password's placeholder
    int16_t mGeladenerBenutzer = 0;  // the user whose fields the users' page shows, 0 for none
    vb::FlexGrid* m_fgrOrdnerLoeschen = nullptr;
    QCheckBox* m_chkLoeschenErlauben = nullptr;
    QLabel* m_lblOrdnerLoeschen = nullptr;
    QPushButton* m_cmdLoeschen = nullptr;

    QCheckBox* m_chkStandC = nullptr;
    std::array<QLabel*, 3> m_lblGesichertAm{};
    std::array<QPushButton*, 3> m_cmdWiederherstellen{};
    Verzeichnisliste* m_verzeichnisseRueckholen = nullptr;
    vb::FlexGrid* m_fgrSicherungen = nullptr;
    OrvTextBox* m_txtOrdnerRueckholen = nullptr;
    QPushButton* m_cmdWiederherstellenExtern = nullptr;
    QString mGewaehlteSicherung;
    uint8_t mUmbenennenOrdner = 0;
    bool mRueckholFehler = false;

    std::array<QRadioButton*, 7> m_optAendern{};
    std::array<OrvTextBox*, 6> m_txtKurzbezeichnung{};
    std::array<OrvTextBox*, 6> m_txtArbeitsverzeichnis{};
    OrvTextBox* m_txtUpDateVerzeichnis = nullptr;
    QPushButton* m_cmdLaufwerkVerzeichnis = nullptr;
    QPushButton* m_cmdVerzeichnisseSpeichern = nullptr;
    OrvTextBox* m_txtQuelleArbeitsverzeichnis = nullptr;
    OrvTextBox* m_txtZielArbeitsverzeichnis = nullptr;
    QPushButton* m_cmdKopieren = nullptr;
    std::array<QString, 6> mKurzbezeichnungen;
    std::array<QString, 6> mVerzeichnisse;
    int mOffeneZeile = 0;
    QString mPfadZeile1;
    bool mVerzeichnisseGefuellt = false;

    QComboBox* m_comDrucker = nullptr;
    QComboBox* m_comPapiergroesse = nullptr;
    QComboBox* m_comPapierzufuhr = nullptr;
    QCheckBox* m_chkStriche = nullptr;
    QPushButton* m_cmdDruckerSpeichern = nullptr;
};
