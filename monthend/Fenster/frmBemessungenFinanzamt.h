#pragma once
// "Bemessungen Finanzamt Firma: …": per employee the DB and DZ bases and the wage tax booked to one
// tax office and tax number of the payroll year, for a range of months or the whole year, with
// print (tab "&Finanzamt"); on "Zugehörigkeiten" the stored months of the year move from one tax
// office and tax number to another. The list is monthend/Bemessungslisten, the move
// monthend/Zugehoerigkeiten; the window shows and collects.
#include "Formulare/OrvFormular.h"
#include "monthend/Bemessungslisten.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class OrvTextBox;
namespace vb {
class FlexGrid;
}

class frmBemessungenFinanzamt : public OrvFormular {
    Q_OBJECT
public:
    explicit frmBemessungenFinanzamt(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 8; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 1; }

    static QString HinweisText(int nummer);

    // Reads the bases list of the pair selected in fgrFA for the period of the fields.
    void BemessungenLesen();
    const std::vector<Bemessungslisten::Paar>& Paare() const { return m_paare; }

private:
    void LesenFreigeben();
    void AendernFreigeben();
    void HinweisSetzen(int nummer);
    void ganzesJahrGeklickt();
    void aendernModusGeklickt();
    void vonPaarGewaehlt();
    void aufPaarGewaehlt();
    void aendern();
    void drucken();
    Bemessungslisten::Zeitraum zeitraum() const;
    Bemessungslisten::Paar gewaehltesPaar() const;

    std::vector<Bemessungslisten::Paar> m_paare;
    bool m_geladen = false;

    QTabWidget* m_tab = nullptr;
    OrvTextBox* m_txtVonMonat = nullptr;
    OrvTextBox* m_txtBisMonat = nullptr;
    QLabel* m_lblJahr = nullptr;
    QPushButton* m_cmdLesen = nullptr;
    QCheckBox* m_chkGanzesJahr = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    vb::FlexGrid* m_fgrFA = nullptr;
    vb::FlexGrid* m_fgrBem = nullptr;
    QGroupBox* m_fraZugehoerigkeiten = nullptr;
    vb::FlexGrid* m_fgrLohnkonten = nullptr;
    vb::FlexGrid* m_fgrFirmenstammdaten = nullptr;
    OrvTextBox* m_txtVonFinanzamt = nullptr;
    OrvTextBox* m_txtVonSteuernummer = nullptr;
    QLabel* m_lblAufFinanzamt = nullptr;
    OrvTextBox* m_txtAufFinanzamt = nullptr;
    QLabel* m_lblAufSteuernummer = nullptr;
    OrvTextBox* m_txtAufSteuernummer = nullptr;
    QCheckBox* m_chkAendern = nullptr;
    QPushButton* m_cmdAendern = nullptr;
    QLabel* m_lblDoppelklicken = nullptr;
};
