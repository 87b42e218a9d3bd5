#pragma once
// The window "Stammdaten neu organisieren" (menu "&Jahresabschluss"): after its important hints
// are acknowledged, the user names the new folder, has the employees still employed listed with
// proposed new numbers, changes proposals in the list, and has the new folder made. The window
// shows and asks; the list, the rules and the new folder are StammdatenNeuOrganisieren's.
#include "Formulare/OrvFormular.h"
#include "masterdata/StammdatenNeuOrganisieren.h"

#include <vector>

class OrvTextBox;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace vb { class FlexGrid; }

class frmStammdatenNeu : public OrvFormular {
    Q_OBJECT
public:
    explicit frmStammdatenNeu(QWidget* eltern = nullptr);
    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return 1; }
    uint8_t HilfeThema() const override { return 5; }
    ~frmStammdatenNeu() override;

    // The rows of the list as the grid holds them (without the header).
    std::vector<StammdatenNeuOrganisieren::Zeile> Zeilen() const;

private:
    void hinweiseGelesen();
    void weiter();
    void sortieren();
    void editorLaden(int zeile);
    bool editorUebernehmen();
    void durchfuehren();
    void beginneFreigeben(bool an);

    QTabWidget* m_tabNeu = nullptr;
    QCheckBox* m_chkOK = nullptr;
    OrvTextBox* m_txtOrdner = nullptr;
    OrvTextBox* m_txtOrdnerNeu = nullptr;
    QPushButton* m_cmdWeiter = nullptr;
    OrvTextBox* m_txtJahr = nullptr;
    QRadioButton* m_optEigenerBeginn = nullptr;
    QRadioButton* m_optFortlaufend = nullptr;
    OrvTextBox* m_txtAngestellte = nullptr;
    OrvTextBox* m_txtArbeiter = nullptr;
    QPushButton* m_cmdSortieren = nullptr;
    vb::FlexGrid* m_fgrDN = nullptr;
    OrvTextBox* m_txtNeueDNNr = nullptr;
    QPushButton* m_cmdDurchfuehren = nullptr;
    int m_editorZeile = 0;   // grid row the editor holds, 0 none
    int m_editorVorher = 0;  // that row's number before editing
};
