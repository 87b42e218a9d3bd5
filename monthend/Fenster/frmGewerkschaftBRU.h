#pragma once
// "Gewerkschafts- und BRU-Listen, Zahlungen Zukunftssicherung": the month's union dues, works-council
// levies and future-provision payments with name, address, amount, firm and total, one list per
// tab, for all employees, workers or salaried employees. "&Drucken" prints the list on the window's
// print control with the list's own page (monthend/Gewerkschaftslisten). The window only reads.
#include "Formulare/OrvFormular.h"
#include "monthend/Gewerkschaftslisten.h"

class QPushButton;
class QRadioButton;
class QTabWidget;
class Drucker;
namespace vb {
class FlexGrid;
}

class frmGewerkschaftBRU : public OrvFormular {
    Q_OBJECT
public:
    explicit frmGewerkschaftBRU(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 4; }

    void ListeFuellen();
    Gewerkschaftslisten::Liste Liste() const;
    Lohnkontenabfrage::Gruppe Gruppe() const;

private:
    void drucken();

    std::vector<QStringList> m_zeilen;
    QTabWidget* m_tabGB = nullptr;
    vb::FlexGrid* m_fgr = nullptr;
    QRadioButton* m_optAlleDN = nullptr;
    QRadioButton* m_optArbeiter = nullptr;
    QRadioButton* m_optAngestellte = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    Drucker* m_dru = nullptr;
};
