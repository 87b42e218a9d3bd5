#pragma once
// The pay-type window "Lohnarten": the folder's own pay types 1 to 59 (list, edit fields, save,
// delete, print), the 17 example pay types and their take-over, the follow-up definitions, and the
// treatment key table, on four tabs. The rules and writes live in masterdata/Lohnartenkatalog,
// Folgelohnarten, LohnartenBeispiele and LohnartenHinweise; the window shows and collects. Each tab
// has its file beside this one (LohnartenfensterKatalog.cpp, ...Beispiele, ...Folgelohnarten,
// ...Schluessel).
#include "Formulare/Eingabestand.h"
#include "Formulare/OrvFormular.h"
#include "Formulare/Satzfenster.h"

#include <QStringList>

#include <array>
#include <optional>
#include <vector>
#include <cstdint>

class Formularaufbau;
class OrvTextBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace vb { class FlexGrid; }

struct Gitterspalte;
// Sets the grid's column widths from the columns of its row (after a format text sized them).
void spaltenbreitenSetzen(vb::FlexGrid* grid, const std::vector<Gitterspalte>& spalten);

class frmLohnarten : public OrvFormular, public Satzfenster {
    Q_OBJECT
public:
    explicit frmLohnarten(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 2; }
    uint8_t HilfeAbschnitt() const override { return 2; }
    uint8_t HilfeThema() const override;

    // The check before the window opens: a user barred from fixing pay types (position 3 of the
    // rights) is refused with the text in `meldung`.
    static bool Vorpruefung(QString& meldung);
    // The pay-type fragment of the export (XmlFragmente::GetXMLLohnarten); needs no opened window.
    static QString GetXMLLohnarten();

    // Shows hint n of the window's hint table.
    void HinweisSetzen(int n);

    // The pay type is named by "Nr."; loaded is the one its fields show (from the list, or begun
    // by an example's take-over).
    QList<QWidget*> Schluesselfelder() const override;
    QString GeladenerSchluessel() const override { return m_angezeigteNummer > 0 ? QString::number(m_angezeigteNummer) : QString(); }

    // ---- Tab 0: the own pay types
    void LohnartAnzeigen();
    void SpeichernFreigeben();
    // Saves (or deletes) the pay type in txtLohnart; `vorher`: the list row before a take-over
    // filled it, restored when the write fails. True when written.
    bool LohnartSpeichern(bool loeschen, const QStringList* vorher = nullptr);
    void EingabefelderLeeren();
    void ListeDrucken(bool beispiele);

    // ---- Tab 1: examples
    void UebernahmeFreigeben();
    void BeispielUebernehmen();

    // ---- Tab 2: follow-up pay types
    void FolgelohnartenUebersichtFuellen();
    void FolgelohnartenZuruecksetzen();
    void Zusammenstellen();
    // Stores the composition shown; true when stored (the panel is then reset).
    bool FolgelohnartSpeichern();
    void FolgelohnartLoeschen();

    // ---- Tab 3: treatment key table
    void LohnartenschluesselAnzeigen();

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The follow-up composition is the window's typed input (the form base asks before it goes):
    // "Zusammenstellen" loads it, its save and its reset ("&Abbrechen", Escape on its page, the
    // delete) are the steps. The number, the months and the hourly box above only choose what
    // "Zusammenstellen" composes; pay types of the first page are asked about apart (closeEvent).
    bool EingabeGeaendert() const override;
    QString EingabeBeschreibung() const override;
    QString EingabeSpeichernFrage() const override;
    bool EingabeSpeicherbar() const override { return true; }
    bool EingabeSpeichern() override;
    void EingabeVerwerfen() override;
    QWidget* EingabeVerweigertesFeld() const override;

private:
    void katalogAufbauen(Formularaufbau& a);
    void beispieleAufbauen(Formularaufbau& a);
    void folgelohnartenAufbauen(Formularaufbau& a);
    void schluesselAufbauen(Formularaufbau& a);
    void katalogVerbinden();
    void beispieleVerbinden();
    void folgelohnartenVerbinden();
    void schluesselVerbinden();
    void reiterGewechselt(int reiter);

    // The pay type's fields as shown from the list (or emptied); a close, and another pay type
    // shown in their place, ask before they drop an edit of them not saved.
    Eingabestand lohnartStand() const;
    void lohnartStandMerken(int nummer);
    bool lohnartBearbeitet() const;
    QString verwerfenFrage(const QString& danach) const;
    bool lohnartVerwerfen();
    // True when pay type `neu` may be loaded into the fields: they take their texts, and an edit
    // not saved is given up after the question. Else the number shows the pay type shown again.
    bool lohnartWechseln(qint64 neu);
    // True when the fields may be written over by what `danach` names (another pay type, an
    // example taken over): they take their texts (else the box names the one that refuses), and
    // an edit not saved is given up after the question. Else every text stays as it is.
    bool lohnartErsetzen(const QString& danach);
    void lohnartLaden(qint64 n);

    void lohnartGetippt();
    void gruppenregel();
    void zeileWaehlen(vb::FlexGrid* grid, int zeile);
    void listeFuellen();
    void beispieleFuellen();
    void schluesselFuellen();
    void flagsAktivieren(const std::array<bool, 6>& aktiviert);
    std::array<QCheckBox*, 6> flags() const;

    void beispielGewaehlt();

    void folgeNummerVerlassen();
    void folgeKnoepfeAktualisieren();
    void folgeUebersichtGewaehlt();
    void laZeileGewaehlt();
    void methodeGewaehlt(int option);
    void prozentsatzVerlassen();
    // A rate typed into the composition and not yet taken into its row.
    bool prozentsatzGetippt() const;
    void optionenAbwaehlen();
    int laNummer() const;

    double freibetrag() const;

    QTabWidget* m_tabLohnarten = nullptr;
    bool m_bereit = false;
    std::optional<Eingabestand> m_angezeigt;
    int m_angezeigteNummer = 0;

    // Tab 0
    vb::FlexGrid* m_fgrLohnarten = nullptr;
    QLabel* m_lblGruppen = nullptr;
    QLabel* m_lblInfo = nullptr;
    OrvTextBox* m_txtLohnart = nullptr;
    OrvTextBox* m_txtBezeichnung = nullptr;
    OrvTextBox* m_txtGruppe = nullptr;
    OrvTextBox* m_txtEinheit = nullptr;
    QCheckBox* m_chkLohnsteuer = nullptr;
    QCheckBox* m_chkSV = nullptr;
    QCheckBox* m_chkDB = nullptr;
    QCheckBox* m_chkDZ = nullptr;
    QCheckBox* m_chkKommunalsteuer = nullptr;
    QCheckBox* m_chkSZ = nullptr;
    QPushButton* m_cmdSpeichern = nullptr;
    QPushButton* m_cmdLoeschen = nullptr;
    QPushButton* m_cmdDrucken = nullptr;

    // Tab 1
    vb::FlexGrid* m_fgrBeispiele = nullptr;
    OrvTextBox* m_txtUebernehmeLohnart = nullptr;
    OrvTextBox* m_txtUebernehmeAls = nullptr;
    QPushButton* m_cmdUebernehmen = nullptr;
    QPushButton* m_cmdDruckenOrvBeispiele = nullptr;

    // Tab 2
    QGroupBox* m_fraUebersicht = nullptr;
    QGroupBox* m_fraZusammenstellen = nullptr;
    OrvTextBox* m_txtFolgelohnart = nullptr;
    QLabel* m_lblBezeichnungFolgelohnart = nullptr;
    OrvTextBox* m_txtAnzahlMonate = nullptr;
    QCheckBox* m_chkStundensatz = nullptr;
    QPushButton* m_cmdZusammenstellen = nullptr;
    QPushButton* m_cmdLoeschenFolgelohnart = nullptr;
    vb::FlexGrid* m_fgrFolgelohnarten = nullptr;
    vb::FlexGrid* m_fgrLA = nullptr;
    std::array<QRadioButton*, 6> m_optBerechnungsart{};
    OrvTextBox* m_txtProzentsatz = nullptr;
    QPushButton* m_cmdSpeichernFolgelohnart = nullptr;
    QPushButton* m_cmdFolgelohnartenAbbrechen = nullptr;
    std::array<uint8_t, 76> m_methoden{};
    std::array<double, 76> m_prozente{};
    bool m_optionAn = true;
    int m_laZeile = 0;   // the row of m_fgrLA the options and the rate show

    // Tab 3
    vb::FlexGrid* m_fgrSchluessel = nullptr;
    QLabel* m_lblLohnsteuer = nullptr;
    QLabel* m_lblDBundDZ = nullptr;
    QLabel* m_lblKommunalsteuer = nullptr;
    QLabel* m_lblJahressechstel = nullptr;
    QLabel* m_lblSV0 = nullptr;
    QLabel* m_lblSV1 = nullptr;
    QLabel* m_lblSonstiges = nullptr;
};
