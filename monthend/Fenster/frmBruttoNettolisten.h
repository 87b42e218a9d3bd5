#pragma once
// "Brutto- und Nettolisten": eight lists of the accounting month, one per tab, read from the
// month's payroll accounts under the group option ("&alle DN", "An&gestellte", "Ar&beiter") and the
// current firm. A list is filled when its tab is chosen and again when the option changes while it
// is open; the window loads with tab 0. "&Drucken" prints the open tab's grid through the grid
// printers. The lists themselves are built by monthend/BruttoNettolisten; the window only reads.
#include "Formulare/OrvFormular.h"
#include "monthend/BruttoNettolisten.h"

#include <array>

class QPushButton;
class QRadioButton;
class QTabWidget;
class QGroupBox;
namespace vb {
class FlexGrid;
}

class frmBruttoNettolisten : public OrvFormular {
    Q_OBJECT
public:
    explicit frmBruttoNettolisten(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 5; }

    // Fills tab 0 (current payments) and tab 7 (wage-tax recalculations).
    void Wiedergabe();
    void WiedergabeLstAufrollung();

    // The hint texts 1 to 3.
    static QString HinweisNummer(int nummer);
    // The group the options choose.
    BruttoNettolisten::Gruppe Gruppe() const;

private:
    void reiterGewechselt(int neu);
    void WiedergabeAktualisieren();
    void fuellen(BruttoNettolisten::Liste liste);
    void drucken();
    void HilfetextAnzeigen(int nummer);
    vb::FlexGrid* gitter(BruttoNettolisten::Liste liste) const;

    QTabWidget* m_tabBN = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    QRadioButton* m_optAlleDN = nullptr;
    QRadioButton* m_optAngestellte = nullptr;
    QRadioButton* m_optArbeiter = nullptr;
    std::array<QGroupBox*, 8> m_fra{};
    std::array<vb::FlexGrid*, 8> m_fgr{};
    vb::FlexGrid* m_fgrLohnartenDruck = nullptr;
};
