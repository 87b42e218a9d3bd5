#pragma once
// The send window "Krankenkassenmeldungen an Sammelstelle bei der OÖ Krankenkasse senden": the
// queued notifications of the outbox under fourteen class filters, the delete of a single row,
// the output file and directories, and the run that writes the exchange file, marks or deletes
// the rows it holds, moves the file to a floppy and starts the exchange client. The list is
// socialinsurance/Meldungsliste, the file socialinsurance/Eldadatei, the run and the delete
// socialinsurance/Meldungsversand; the window shows and collects. The content view of a row and
// the receipt are in KrankenkassenfensterInhalt.cpp (socialinsurance/Satzinhalt, Meldungsbeleg).
#include "Formulare/OrvFormular.h"
#include "Grundlagen/Druckstand.h"
#include "platform/Druckflaeche.h"
#include "socialinsurance/Meldungsliste.h"

#include <array>
#include <cstdint>
#include <optional>

class Drucker;
class OrvTextBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
namespace vb { class FlexGrid; }

class frmKrankenkasse : public OrvFormular {
    Q_OBJECT
public:
    explicit frmKrankenkasse(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 6; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 0; }

    // The year rule of both ways in (menu and toolbar): no notifications for a year more than three
    // years before the program year.
    static bool Vorpruefung(QString& meldung);
    static const char* const kJahrAbgelehnt;

    // Form_Load; runs once, at the first showing.
    void Laden();
    // Rebuilds the list (and purges old sent rows).
    void MeldungenAuflisten();
    void HinweisSetzen(uint8_t code);
    // Deletes the selected row after the question.
    void MeldungLoeschen();
    bool DateiWirdErstellt() const { return m_dateiWirdErstellt; }
    bool BelegAlsText() const { return m_belegAlsText; }
    const Meldungsliste::Ergebnis& Liste() const { return m_liste; }

    // The content view: draws the record of the row selected in the list (for a wage-slip file,
    // of the employee selected in its employee list) into the preview of the tab "Inhalt" or on
    // paper, and switches to that tab. False when nothing was drawn.
    bool InhaltAnzeigen(bool vorschau);
    // The check of every action that carries the creation date and time (the view, the receipt,
    // the file): the window's own checks, then whether the fields take their texts; false after
    // the message that named the field.
    bool ErstellangabenPruefen();
    // Prints the receipt of the list (and writes "Beleg.txt" after F5).
    void BelegDrucken();
    void BelegAlsTextSchreiben();
    bool Korrektur() const { return m_korrektur; }
    bool Storno() const { return m_storno; }
    // The last record printed on paper from the tab "Inhalt" (the preview is drawn again after it).
    const druck::Druckauftrag& LetzterInhaltsdruck() const { return m_letzterInhaltsdruck; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void knopfBeschriftung();
    // What the receipt's headings would show now (creation date and time, file name, directory as
    // their fields take them); nothing while one of them does not take its text.
    std::optional<Druckstand::Stand> belegstand() const;
    // Why the window's own check refuses the creation date or time (empty: taken, or the field
    // itself refuses its text).
    QString erstelldatumGrund() const;
    QString erstellzeitGrund() const;
    void versandAnEldaGeklickt();
    void verzeichnisAendern(bool eldaProgramm);
    void dateiHerstellen();
    void doppelklick();
    // KrankenkassenfensterInhalt.cpp
    void inhaltVerbinden();
    void dateiAuflisten(const QString& art);
    void dienstnehmerDoppelklick();
    void druckeInhalt();

    QTabWidget* m_tabKrK = nullptr;
    QTabWidget* m_tabMeldungen = nullptr;
    vb::FlexGrid* m_fgr = nullptr;
    std::array<QCheckBox*, Meldungsliste::kAnzahlFilter> m_filter{};
    QCheckBox* m_chkLoeschen = nullptr;
    OrvTextBox* m_txtErstelldatum = nullptr;
    OrvTextBox* m_txtErstellzeit = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    QPushButton* m_cmdDateiHerstellen = nullptr;
    OrvTextBox* m_txtDateiname = nullptr;
    OrvTextBox* m_txtVerzeichnis = nullptr;
    QPushButton* m_cmdLaufwerkVerzeichnis = nullptr;
    QCheckBox* m_chkVersandAnElda = nullptr;
    OrvTextBox* m_txtEldaProgrammverzeichnis = nullptr;
    QPushButton* m_cmdEldaProgrammverzeichnis = nullptr;
    QLabel* m_lblEldaProgramm = nullptr;
    QGroupBox* m_fraAuswahl = nullptr;
    QGroupBox* m_fraJahreslohnzettel = nullptr;
    vb::FlexGrid* m_fgrDNJahreslohnzettel = nullptr;
    QPushButton* m_cmdDNLohnzettelAusblenden = nullptr;
    Drucker* m_druInhalt = nullptr;
    QPushButton* m_cmdDruckeInhalt = nullptr;

    Meldungsliste::Ergebnis m_liste;
    QString m_softwarekennung;
    uint8_t m_letzterHinweis = 2;
    bool m_geladen = false;
    bool m_testsendung = false;
    bool m_dateiWirdErstellt = false;
    bool m_belegAlsText = false;
    bool m_korrektur = false;
    bool m_storno = false;
    bool m_inhaltGezeigt = false;  // the preview holds a record (drawn again after a paper print)
    druck::Druckauftrag m_letzterInhaltsdruck;
    // What the receipt printed last for the list as it stands showed (none since a listing): the
    // file carries it, or is not written.
    std::optional<Druckstand::Stand> m_gedruckterBeleg;
};
