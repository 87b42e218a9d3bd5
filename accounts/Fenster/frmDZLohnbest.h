#pragma once
// The letter window: in open mode 0 "Dienstzettel" (the employment-terms letters at the start of
// employment and about a change of contract), in mode 1 "Lohnbestätigungen" (the wage
// confirmation of up to 15 months). The user picks an employee on tab "&Dienstnehmer", edits the
// composed proposal in six rich-text boxes with the shared toolbar, keeps the firm's letterhead
// on tab "&Briefkopf", previews the wage confirmation on tab "&Vorschau" and prints. The letters'
// content, amounts, pages and the letterhead store are the modules Dienstzettel,
// Lohnbestaetigung and Briefkopf; the window shows and collects.
#include "accounts/Lohnbestaetigung.h"
#include "Formulare/OrvFormular.h"

#include <QDate>
#include <QMap>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class Drucker;
class OrvTextBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolBar;
namespace vb { class FlexGrid; }

class frmDZLohnbest : public OrvFormular {
    Q_OBJECT
public:
    explicit frmDZLohnbest(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 6; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return m_modus == 0 ? 2 : 3; }

    // Takes the selected employee of the grid and composes the letters of the mode.
    void DienstnehmerUebernehmen();
    // "&Weiter": the month table of the period and the preview.
    void Weiter();
    // Draws the wage confirmation into the preview or as one job to the printer.
    bool LohnbestaetigungDrucken(bool vorschau);
    // The hint by number (0 the empty text).
    void HinweisSetzen(int nummer);

    int Modus() const { return m_modus; }
    int DNNummer() const { return m_dnNummer; }
    int AktivesTextfeld() const { return m_aktivesTextfeld; }
    const std::vector<Lohnbestaetigung::Monatszeile>& Monate() const { return m_monate; }
    // The employment whose months the confirmation reads.
    int Beschaeftigung() const { return m_beschaeftigungNummer; }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void reiterGewechselt(int reiter);
    void suchfeldBekommtFokus();
    void listeFuellen(const QString& suchtext);
    void textfeldBekommtFokus(int n);
    void textGeaendert();
    void einleitungZusammenstellen();
    void beschaeftigungVerlassen();
    void weiterFreigeben();
    void folgemonatGeklickt();
    void briefkopfSpeichern();
    void dienstzettelDrucken(int n, QPushButton* knopf);
    void vorschauDrucken();
    bool tasteBehandeln(QObject* objekt, QKeyEvent* e);
    // The period the four fields hold; nothing while one of them refuses its text.
    std::optional<Lohnbestaetigung::Zeitraum> zeitraum() const;

    int m_modus = 0;
    int m_bereit = 0;
    // The page in front before the last change (the search page's question sets it back), and the
    // change back under way.
    int m_seite = 0;
    bool m_seiteZurueck = false;
    int m_dnNummer = 0;
    int m_firma = 0;
    int m_beschaeftigungNummer = 0;
    int m_exemplare = 0;
    int m_aktivesTextfeld = 0;
    QDate m_eintritt;
    QDate m_austritt;
    double m_stundenMonatlich = 0;
    QString m_funktion;
    QString m_anrede;
    QMap<QString, QString> m_arbeitsorte;
    std::vector<Lohnbestaetigung::Monatszeile> m_monate;

    QToolBar* m_tlb = nullptr;
    QComboBox* m_comFontname = nullptr;
    QComboBox* m_comFontSize = nullptr;
    QTabWidget* m_tabDZ = nullptr;
    OrvTextBox* m_txtZuname = nullptr;
    OrvTextBox* m_txtSteuerung = nullptr;
    QCheckBox* m_chkFolgemonat = nullptr;
    vb::FlexGrid* m_fgrDN = nullptr;
    std::array<QTextEdit*, 6> m_txt{};
    QPushButton* m_cmdDruckenDZDienstantritt = nullptr;
    QPushButton* m_cmdDruckenSonstigeAenderung = nullptr;
    OrvTextBox* m_txtAusstellungsdatum = nullptr;
    OrvTextBox* m_txtBeschaeftigungNummer = nullptr;
    OrvTextBox* m_txtVonMonat = nullptr;
    OrvTextBox* m_txtVonJahr = nullptr;
    OrvTextBox* m_txtBisMonat = nullptr;
    OrvTextBox* m_txtBisJahr = nullptr;
    QCheckBox* m_chkSonderzahlungen = nullptr;
    QPushButton* m_cmdLZWeiter = nullptr;
    QPushButton* m_cmdBriefkopfSpeichern = nullptr;
    Drucker* m_dru = nullptr;
    QPushButton* m_cmdDruckenVorschau = nullptr;
};
