#pragma once
// "Bemessungen Krankenkasse(n) Firma: …": per employee, firm and SV group the summed SV bases of
// one insurer and contribution account of the payroll year, for a range of months or the whole
// year, with print (tab "&Bemessungen"); on "&Vorgaben" the stored months carrying a wrong insurer
// or account move to a pair of the firm data. The list is monthend/Bemessungslisten, the move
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

class frmBemessungenKrK : public OrvFormular {
    Q_OBJECT
public:
    explicit frmBemessungenKrK(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 8; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 0; }

    static QString HinweisText(int nummer, bool mehrereBetriebe);

    // Reads the bases list of the chosen insurer for the period of the fields.
    void BemessungenLesen();
    const Bemessungslisten::Kasse& GewaehlteKasse() const { return m_kasse; }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void HinweisSetzen(int nummer);
    void AendernFreigeben();
    void wiedergeben();
    void ganzesJahrSetzen(bool an);
    void aendernModusSetzen(bool an);
    void kasseGewaehlt();
    void falscheKasseGewaehlt();
    void aendern();
    void drucken();
    Bemessungslisten::Zeitraum zeitraum() const;

    Bemessungslisten::Kasse m_kasse;
    Bemessungslisten::Kasse m_falsch;
    bool m_geladen = false;
    bool m_keineKasse = false;

    QTabWidget* m_tab = nullptr;
    vb::FlexGrid* m_fgrKrankenkassen = nullptr;
    OrvTextBox* m_txtVonMonat = nullptr;
    OrvTextBox* m_txtBisMonat = nullptr;
    QLabel* m_lblJahr = nullptr;
    OrvTextBox* m_txtBetrieb = nullptr;
    QCheckBox* m_chkGanzesJahr = nullptr;
    QPushButton* m_cmdWiedergeben = nullptr;
    QLabel* m_lblLohnkonten = nullptr;
    vb::FlexGrid* m_fgrLohnkonten = nullptr;
    QCheckBox* m_chkAendern = nullptr;
    OrvTextBox* m_txtVonKrankenkasse = nullptr;
    OrvTextBox* m_txtAufKrankenkasse = nullptr;
    OrvTextBox* m_txtVonMonat2 = nullptr;
    OrvTextBox* m_txtBisMonat2 = nullptr;
    OrvTextBox* m_txtNurBetrieb = nullptr;
    QLabel* m_lblZutreffendeZeilen = nullptr;
    QLabel* m_lblAchten = nullptr;
    QPushButton* m_cmdAendern = nullptr;
    QGroupBox* m_fra = nullptr;
    vb::FlexGrid* m_fgrBem = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
};
