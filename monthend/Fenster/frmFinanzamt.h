#pragma once
// "Lohnabhängige Steuern im Monat 03/2010": DB, DZ and wage tax of the accounting month per tax
// office and tax number, with the allowance, the rates, a sum per tax office and the grand total
// (monthend/Finanzamtsabgaben). With two or more firms in the year a firm number may be typed; the
// list is computed again when the field is left or Enter is pressed in it. "&Drucken" prints the
// grid through the list printer. The window only reads.
#include "Formulare/OrvFormular.h"
#include "monthend/Finanzamtsabgaben.h"

class QLabel;
class QPushButton;
class OrvTextBox;
namespace vb {
class FlexGrid;
}

class frmFinanzamt : public OrvFormular {
    Q_OBJECT
public:
    explicit frmFinanzamt(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 1; }

    // Computes the list for the firm field as it stands and fills the grid.
    void AbgabenErmitteln();
    const Finanzamtsabgaben::Ergebnis& Ergebnis() const { return m_ergebnis; }

private:
    void drucken();

    Finanzamtsabgaben::Ergebnis m_ergebnis;
    QLabel* m_lblBetrieb = nullptr;
    OrvTextBox* m_txtBetrieb = nullptr;
    QLabel* m_lblInfoBetrieb = nullptr;
    vb::FlexGrid* m_fgr = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    QLabel* m_lblKeineAbrechnungen = nullptr;
};
