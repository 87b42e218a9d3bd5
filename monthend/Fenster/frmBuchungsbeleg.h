#pragma once
// "Löhne und Gehälter buchen": the posting mask (tab "&Buchungsformular"), the vouchers of all
// employees, the salaried employees and the workers (tabs 1 to 3), and the voucher options (tab
// "&Vorgaben"). The voucher is computed by monthend/Buchungsbeleg from the mask as it stands in the
// grid; the grids are filled from the voucher model, which the export, print and payment list of the
// window take as well (Beleg()).
//
// The window's areas lie in files beside it: the frame and start-up here, the voucher tabs in
// BuchungsbelegfensterBeleg.cpp, the mask in BuchungsbelegfensterMaske.cpp, the options, file name,
// directory and hints in BuchungsbelegfensterVorgaben.cpp.
#include "Formulare/OrvFormular.h"
#include "monthend/Belegmodell.h"
#include "monthend/Buchungsmaske.h"
#include "monthend/Buchungsvorgaben.h"

#include <array>
#include <map>
#include <optional>
#include <utility>

class OrvTextBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace vb {
class FlexGrid;
}

class frmBuchungsbeleg : public OrvFormular {
    Q_OBJECT
public:
    explicit frmBuchungsbeleg(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 6; }

    // The voucher of the last computation (none before the first or after a failed one).
    const std::optional<Buchungsbeleg::Beleg>& Beleg() const { return m_beleg; }
    // The hint texts 1 to 20 ("" for a number without text).
    static QString HinweisNummer(int nummer);
    // The default file name of a voucher tab: "Buchen", "Angestellte" or "Arbeiter", year, month,
    // "_", the folder as three digits, ".Txt".
    static QString StandardDateiname(int reiter, int jahr, int monat, int ordner);
    // The five account and rate pairs as typed.
    Buchungsvorgaben::KostenstellenPaare KostenstellenPaare() const;
    // Checks and stores the pairs; false (on tab 4, focus on the field) when refused.
    bool KostenstellenKontenSpeichern();

    // The numbers a stored mask may carry (set by the pay-type list, never cleared).
    const Buchungsmaske::Zulassung& Zulassung() const { return m_zulassung; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    // frame and start-up
    void laden();
    void steuerelementeAnlegen();
    // mask (BuchungsbelegfensterMaske.cpp)
    void maskeVerbinden();
    void BuchungsmaskeLaden();
    void BeispielmaskeAnzeigen();
    void maskeZeigen(const Buchungsmaske::Maske& m);
    std::vector<Buchungsmaske::Maskenzeile> maskeAusGitter() const;
    void beispielUebernehmen();
    void optBuchungsformularKlick();
    void optOrvBeispielKlick();
    void chkArbeiterKlick();
    // mask line editor, levy editor, saves, pay-type list and take-over (BuchungsbelegfensterEditor.cpp)
    void editorAnlegen();
    void editorVerbinden();
    void zeileDoppelklick();
    void listeDoppelklick();
    void vormerken();
    // The editor's line into the mask grid, as "&Vormerken" writes it (its fields asked first).
    void zeileInsGitter();
    // Whether the editor holds a line typed and not noted yet (a text it refuses included).
    bool zeileUngemerkt() const;
    // The editor emptied, the line typed dropped: the clerk's "Nein".
    void zeileVerwerfen();
    // Whether every field of the line editor takes its text; else the first that does not is named.
    bool zeilenfelderPruefen();
    void zeileLoeschen();
    void LohnartFelderLeeren();
    void nummerGeaendert();
    void BuchungszeileLaden();
    void LohnartfelderPruefen();
    void LohnartfelderFreigeben(bool frei);
    void lohnartGeaendert();
    void LohnartenlisteFuellen(int art);
    void abgabeneditorOeffnen();
    void AbgabenzeileZeigen(int richtung);
    // The levy editor's field `f` into its cell (row `zeile`, column `spalte`): the text as the field
    // shows it; one the field does not take stays as typed, marked, with its reason.
    void abgabenzelleSetzen(int zeile, int spalte, OrvTextBox* f);
    void abgabenzelleMarkieren(int zeile, int spalte);
    // Before the levy mask is stored: a cell its editor did not take is named with its row
    // ("Die Zelle 'Kto.Nr. Soll' in Zeile 3 nimmt …") and brought back into the editor. False:
    // nothing is stored.
    bool abgabenzellenPruefen();
    bool BuchungsmaskeSpeichern(bool meldung);
    bool AbgabenmaskeSpeichern(bool meldung);
    void listeLoeschen();
    void uebernehmen();
    Buchungsmaske::Lohnartfelder lohnartfelder() const;
    Buchungsmaske::Abgabekonten abgabenAusGitter() const;
    // print, export file and payment list (BuchungsbelegfensterAusgabe.cpp)
    void ausgabeVerbinden();
    // The voucher the output buttons take: the last computation's, or one computed now where that
    // gave none; false (the reason shown) when none can be computed.
    bool belegBereit();
    void drucken();
    void datenAusgeben();
    void zahlbetragslisteZeigen();
    // voucher tabs (BuchungsbelegfensterBeleg.cpp)
    void belegVerbinden();
    void reiterGewechselt(int neu);
    void BuchungsbelegBerechnen();
    void gitterLeeren();
    void gitterZeigen();
    void gitterFuellen();
    // options (BuchungsbelegfensterVorgaben.cpp)
    void vorgabenVerbinden();
    void chkKostenstellenGesamtKlick();
    void chkKostenstellenKlick();
    void chkZweiterBuchungsbelegKlick();
    void EinstellungSpeichern(QCheckBox* box, int stelle);
    void trennzeichenGewaehlt(int code);
    void verzeichnisAendern();
    void dateinameGeaendert();
    void dateinameVerlassen();
    void betriebVerlassen();
    void HinweisZeigen(int nummer);
    void voucherReiterFreigeben();
    // The input fields of the voucher pages the boxes grey.
    QList<QWidget*> voucherseitenfelder() const;

    // state
    uint8_t m_bereit = 0;
    bool m_maskeVorhanden = false;
    int m_letzterReiter = 0;
    int m_betriebFilter = 0;
    int m_gewaehlteKostenstelle = 0;
    bool m_reiterWechselAktiv = false;
    QString m_kostenstellenGespeichert;  // the stored text of the five pairs
    Buchungsmaske::Abgabekonten m_abgabekonten;
    // The levy grid's cells whose text the editor did not take (row, column) and why; the editor
    // writing the cells of the row it shows anew leaves them alone.
    std::map<std::pair<int, int>, QString> m_abgabenVerweigert;
    bool m_abgabezeileWirdGezeigt = false;
    // The user's masks as stored (loaded or saved last): closing asks before edits are lost.
    std::vector<Buchungsmaske::Maskenzeile> m_maskeGespeichert;
    Buchungsmaske::Abgabekonten m_abgabenGespeichert;
    bool maskeGeaendert() const;
    bool abgabenGeaendert() const;
    // Asks before a changed mask on screen is replaced or dropped: true when the window may go on
    // (saved, or the user let it go), false when it keeps the mask (Cancel, or a refused save).
    // `schliesst`: the window closes (its close, or the export that closes it), so that a line typed
    // in the line editor and not noted goes too and is asked about.
    bool ungespeicherteMaskeKlaeren(bool schliesst = false);
    enum class Maskenantwort { Unveraendert, Gespeichert, Verworfen, Abgebrochen };
    // The same question, with what came of it.
    Maskenantwort ungespeicherteMaskeFragen(bool schliesst = false);
    // Set while the window closes after an export for which the user let the changed mask go: the
    // question is not asked a second time.
    bool m_maskeFreigegeben = false;
    // The user's own mask is on screen (not the example).
    bool m_eigeneMaskeAngezeigt = false;
    std::optional<Buchungsbeleg::Beleg> m_beleg;
    Buchungsmaske::Zulassung m_zulassung;

    // controls
    QTabWidget* tabBuchen = nullptr;
    QTabWidget* tabLA = nullptr;
    QGroupBox* fra = nullptr;
    QGroupBox* fraBuchungsformular = nullptr;
    QGroupBox* fraVorgaben = nullptr;
    QGroupBox* fraKontonummernKostenstellen = nullptr;
    QGroupBox* fraOrvBeispieleUebernehmen = nullptr;
    QRadioButton* optBuchungsformular = nullptr;
    QRadioButton* optOrvBeispiel = nullptr;
    QRadioButton* optBuchungsformular2 = nullptr;
    QRadioButton* optOrvBeispiel2 = nullptr;
    QCheckBox* chkArbeiter = nullptr;
    vb::FlexGrid* fgrLohnarten = nullptr;
    vb::FlexGrid* fgrLA = nullptr;
    QGroupBox* fraBuchungenDefinieren = nullptr;
    OrvTextBox* txtLohnart = nullptr;
    OrvTextBox* txtBuchungstext = nullptr;
    OrvTextBox* txtKontonummer = nullptr;
    OrvTextBox* txtSollHaben = nullptr;
    QLabel* lblLohnarten = nullptr;
    std::array<OrvTextBox*, Buchungsmaske::kLohnartfelder> txtLohnartN{};
    OrvTextBox* EingabeLohnart = nullptr;
    QPushButton* cmdVormerken = nullptr;
    QPushButton* cmdLoeschen = nullptr;
    QGroupBox* fraLohnarten = nullptr;
    QRadioButton* optLohnarten0 = nullptr;
    QRadioButton* optLohnarten1 = nullptr;
    QRadioButton* optLohnarten2 = nullptr;
    vb::FlexGrid* fgrLohnarten2 = nullptr;
    QWidget* pic = nullptr;
    OrvTextBox* txtSoll = nullptr;
    OrvTextBox* txtHaben = nullptr;
    QLineEdit* txtSteuerung = nullptr;
    QPushButton* cmdSpeichern = nullptr;
    QPushButton* cmdSpeichernLA = nullptr;
    QPushButton* cmdListeLoeschen = nullptr;
    QPushButton* cmdOrvBeispieleUebernehmen = nullptr;
    OrvTextBox* txtOrdner = nullptr;
    QPushButton* cmdUebernehmen = nullptr;
    QCheckBox* chkKostenstellenGesamt = nullptr;
    QCheckBox* chkZweiterBuchungsbeleg = nullptr;
    QCheckBox* chkKostenstellen = nullptr;
    std::array<OrvTextBox*, 5> txtKontonummerKostenstellen{};
    std::array<OrvTextBox*, 5> txtSteuersatzKostenstellen{};
    QRadioButton* optFixeDatensatzlaenge = nullptr;
    QRadioButton* optTabulator = nullptr;
    QRadioButton* optBeistrich = nullptr;
    QPushButton* cmdZahlbetragsliste = nullptr;
    OrvTextBox* txtBetrieb = nullptr;
    OrvTextBox* txtKostenstelle = nullptr;
    OrvTextBox* txtVerzeichnis = nullptr;
    OrvTextBox* txtDateiname = nullptr;
    QPushButton* cmdLaufwerkVerzeichnis = nullptr;
    QPushButton* cmdBuchen = nullptr;
    QPushButton* cmdDrucken = nullptr;
    vb::FlexGrid* fgrBuchen = nullptr;
    vb::FlexGrid* fgrKostenstellenGesamt = nullptr;
    QLabel* lblFreibetraege = nullptr;
};
