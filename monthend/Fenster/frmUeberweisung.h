#pragma once
// The bank-transfer window "Überweisung von Löhnen und Gehältern" (frmÜberweisung): the month's
// payees by transfer and in cash with their amounts, marks and purposes, the marking of the cash
// payees as paid, the firm's three bank lines with the bank directory, and the paying account.
// The lists, the marking, the bank lines and the directory are plain modules of monthend/ and
// masterdata/Firmenbanken; the window shows and collects. Its pages and handlers lie in
// UeberweisungsfensterListen.cpp (payee grids, editor, marking) and UeberweisungsfensterBanken.cpp
// (bank lines, directory) beside this file.
//
// For the payment-order run, the lists and the slips that build on the window: the payee grids
// `fgrÜberw`/`fgrBar` (RowData = employee number, column 3 the amount, 4 the purpose, 5 the mark),
// `OffeneBetraegeLesen()`, `GewaehlteBank()`, `DiversesFelder`, `Dateitag`/`Dateizaehler`,
// `GelesenerMonat()` and `AlsBezahltVermerken`.
#include "Formulare/OrvFormular.h"
#include "monthend/Ueberweisungsliste.h"
#include "monthend/Zahlungsempfaenger.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class Drucker;
class Eingabezeile;
class OrvTextBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
namespace vb { class FlexGrid; }

class frmUeberweisung : public OrvFormular {
    Q_OBJECT
public:
    explicit frmUeberweisung(QWidget* eltern = nullptr);
    ~frmUeberweisung() override;

    uint8_t HilfeKapitel() const override { return 7; }

    // The firm's named bank lines as the company data XML carries them (Firmenbanken::BankenFuerXml
    // of the lines shown on "Vorgaben").
    QString GetBankenFuerXML() const;

    // ---- What the other steps of the transfer use
    const Zahlungsempfaenger::OffeneBetraege& OffeneBetraegeLesen() const { return m_offen; }
    const Firmenbanken::Bank& GewaehlteBank() const { return m_gewaehlteBank; }
    // The month the list `liste` was read for (the marking records that month).
    int GelesenerMonat(Zahlungsempfaenger::Liste liste) const { return m_gelesenerMonat[size_t(liste)]; }
    QStringList DiversesFelder;  // the firm's Diverses split at "#", fields 0 to 20
    int Dateitag = 0;            // field 3: the day of the last payment-order file
    int Dateizaehler = 0;        // field 2: files written on that day

    // Reads the payees of the month into fgrÜberw (transfer) or fgrBar (cash).
    void ZahlungsempfaengerLesen(Zahlungsempfaenger::Liste liste);
    void UeberweisungssummeBerechnen();
    void DurchfuehrenFreigeben();
    void BankWaehlen(int zeile);
    // Records the paid rows of the grid in the payment history and closes the window.
    void AlsBezahltVermerken(Zahlungsempfaenger::Liste liste);
    // The in-grid editor: 0 stays on the row, 1 the next row, any other value the row before.
    void EditorPositionieren(int richtung);
    using OrvFormular::HinweisZeigen;
    // Hint 1 to 27 (4 and 7 the same text); any other number shows the current hint again.
    void HinweisZeigen(int nr);

    // ---- The outputs (UeberweisungsfensterAusgabe.cpp, UeberweisungsfensterZahlscheine.cpp)
    // Draws the transfer list into the preview `dru` or onto the printer; "Dru&cken" is enabled
    // afterwards exactly when the total is above 0. False when the job did not start.
    bool UeberweisungslisteDrucken(bool vorschau);
    // 0 the test print of row 1, 1 all slips.
    void ZahlscheineDrucken(int art);
    // The grid's rows with each payee's bank code and account as the list read them.
    std::vector<Ueberweisungsliste::Zeile> Listenzeilen() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    // A bank line typed on "Vorgaben" and not noted ("Vormerken") is asked about before a way out
    // drops it: the close, the runs that close the window, another line chosen.
    QString EingabeBeschreibung() const override;
    QString SchliessenBeschreibung() const override;

private:
    void seitenAnlegen();
    void laden();
    void reiterGewechselt(int reiter);
    void optionenVerbinden();
    void slotSpeichern(int slot, bool an);
    void sortierungAnwenden();
    void verzeichnisWaehlen();
    void hauptknopf();

    // UeberweisungsfensterListen.cpp
    void listenVerbinden();
    void alleMarkieren();
    void markierungUmschalten();
    void zahlbetragGeaendert();
    void editorZeigen();
    // Names the editor's fields for a box by the column and the row the editor stands on.
    void editorBenennen();
    // A row whose amount the editor's field did not take keeps the text as typed, marked, with the
    // reason (by employee number); the sum leaves it out, and every output refuses while one stands.
    void zeileMarkieren(int zeile);
    // The help pane no longer shows a row's refused amount: the window's hint comes back in place
    // of it (the editor on a row that took its amount, or its amount mended).
    void verweigerungAusDemHinweis();
    std::vector<Zahlungsempfaenger::Pruefzeile> pruefzeilen() const;
    // Before an output reads the rows: a row that does not take its amount refuses with a message
    // naming the payee and brings his row back into the editor; for the file (`datei`) the marked
    // payees without an amount are named in a question. False: the output does not start.
    bool zeilenPruefen(bool datei);

    // UeberweisungsfensterAusgabe.cpp
    void ausgabeVerbinden();
    void ausgeben();
    void listeDruckenKlick();
    void barlisteDrucken();
    void datumVerbinden(OrvTextBox* feld, int hinweis);
    // Before the transfer list is drawn: the fields its head prints (dates, purpose, file name)
    // take their texts, else the first that does not is named (Feldwert::Pruefen).
    bool kopfPruefen();
    // The head of the transfer list as its fields take them; nothing while one of them does not.
    std::optional<Ueberweisungsliste::Kopf> listenkopf() const;
    // The prints a later step is held to: the transfer list on paper (the payment-order file), the
    // slips (their marking as paid).
    enum class Druck { Liste, Zahlscheine };
    // What the print would show now (Ueberweisungsliste::Stand); nothing while a field it shows
    // does not take its text or a row its amount.
    std::optional<Druckstand::Stand> druckstand(Druck d) const;
    // Before the step that follows the print: the fields the print shows are asked, and they and
    // the payees hold what the print showed last; else a box names what changed since and asks for
    // the print again, and the step does not start.
    bool druckGilt(Druck d);
    // Before an action stores marks in the payment histories: the month field takes its text and
    // names the month the list was read for; else a box names the field or the difference.
    bool monatPruefen(Zahlungsempfaenger::Liste liste);

    // UeberweisungsfensterZahlscheine.cpp
    void zahlscheineVerbinden();
    void papierFuellen();

    // UeberweisungsfensterBanken.cpp
    void bankenVerbinden();
    void bankzeilenLaden();
    void zeileGeaendert();
    // The line whose parts the bank fields show (0: none), for the question and to go back to it.
    int m_bankzeile = 0;
    bool m_zeileZurueck = false;
    void vormerken();
    void bankenverzeichnisFuellen();
    void bankkennungUebernehmen();
    void fokusGewechselt(QWidget* neu);

    bool m_fensterBereit = false;
    bool m_geladen = false;
    bool m_editorWirdBewegt = false;
    int m_editorZeile = 0;
    std::map<int, QString> m_verweigert;
    std::array<int, 2> m_gelesenerMonat{};
    std::array<std::optional<Druckstand::Stand>, 2> m_gedruckt;  // by Druck: what its print showed last
    Zahlungsempfaenger::OffeneBetraege m_offen;
    Firmenbanken::Bank m_gewaehlteBank;

    QTabWidget* m_tab = nullptr;
    // tab 0
    OrvTextBox* m_txtMonat = nullptr;
    QPushButton* m_cmdLesen = nullptr;
    QCheckBox* m_chkAbrechnungen = nullptr;
    QCheckBox* m_chkNurSZ = nullptr;
    QCheckBox* m_chkAlleDN = nullptr;
    QCheckBox* m_chkAkonto = nullptr;
    QCheckBox* m_chkWiederholen = nullptr;
    QRadioButton* m_optAlleDN = nullptr;
    QRadioButton* m_optArbeiter = nullptr;
    QRadioButton* m_optAngestellte = nullptr;
    vb::FlexGrid* m_fgrUeberw = nullptr;
    QWidget* m_pic = nullptr;
    Eingabezeile* m_txtZahlbetrag = nullptr;
    Eingabezeile* m_txtVerwendungszweck2 = nullptr;
    QLineEdit* m_txtSteuerung = nullptr;
    QLabel* m_lblSumme = nullptr;
    QGroupBox* m_fraJaNein = nullptr;
    QRadioButton* m_optJa = nullptr;
    QRadioButton* m_optNein = nullptr;
    QCheckBox* m_chkZahlschein = nullptr;
    QGroupBox* m_fraVorgaben = nullptr;
    OrvTextBox* m_txtAusstellungsdatum = nullptr;
    OrvTextBox* m_txtAbbuchungsdatum = nullptr;
    OrvTextBox* m_txtVerwendungszweck = nullptr;
    QRadioButton* m_optAlphabetisch = nullptr;
    QRadioButton* m_optSortierenNachDNNr = nullptr;
    vb::FlexGrid* m_fgrBankAuswaehlen = nullptr;
    QLabel* m_lblWelcheBank = nullptr;
    QPushButton* m_cmdErstellen = nullptr;
    // tab 1
    vb::FlexGrid* m_fgrBar = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    QPushButton* m_cmdAlsBezahltVermerken1 = nullptr;
    // tab 2
    QGroupBox* m_fraUeberweisungsliste = nullptr;
    OrvTextBox* m_txtVerzeichnis = nullptr;
    OrvTextBox* m_txtDateiname = nullptr;
    QPushButton* m_cmdLaufwerkVerzeichnis = nullptr;
    QPushButton* m_cmdAusgeben = nullptr;
    QCheckBox* m_chkAbrechnungInEDIAusgeben = nullptr;
    QPushButton* m_cmdListeDrucken = nullptr;
    QPushButton* m_cmdAbbrechen = nullptr;
    Drucker* m_dru = nullptr;
    // tab 3
    QGroupBox* m_fraZahlscheine = nullptr;
    QComboBox* m_comDrucker = nullptr;
    QComboBox* m_comPapiergroesse = nullptr;
    QComboBox* m_comPapierzufuhr = nullptr;
    QPushButton* m_cmdProbedruck = nullptr;
    QPushButton* m_cmdZahlscheindruck = nullptr;
    Drucker* m_dru2 = nullptr;
    QRadioButton* m_optHochformat = nullptr;
    QRadioButton* m_optQuerformat = nullptr;
    OrvTextBox* m_txtRandLinks = nullptr;
    OrvTextBox* m_txtRandOben = nullptr;
    QCheckBox* m_chkCodierzeile = nullptr;
    QCheckBox* m_chkDienstgeber = nullptr;
    QLabel* m_lblZahlscheine5 = nullptr;
    QPushButton* m_cmdAlsBezahltVermerken0 = nullptr;
    // tab 4
    QGroupBox* m_fraVerzeichnisDatenausgabe = nullptr;
    vb::FlexGrid* m_fgrVorgeseheneBanken = nullptr;
    OrvTextBox* m_txtZeile = nullptr;
    std::array<OrvTextBox*, 5> m_bankfelder{};  // txtName, txtBLZ, txtKontonummer, txtBankkennung, txtAbsenderkennung
    QPushButton* m_cmdVormerken = nullptr;
    QCheckBox* m_chkVersion = nullptr;
    QGroupBox* m_fraBankkennungen = nullptr;
    vb::FlexGrid* m_fgrBanken = nullptr;
};
