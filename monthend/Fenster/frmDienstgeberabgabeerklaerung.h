#pragma once
// "Dienstgeberabgabe": the Vienna employer levy of the payroll year on three tabs - the levy
// accounts with the monthly overview of the chosen account, the older declaration, and the newer
// declaration per tax number with its firms, period and the two values kept in `Sonstiges`. The
// figures come from monthend/Dienstgeberabgabe; the window shows and collects.
#include "Formulare/OrvFormular.h"
#include "monthend/Dienstgeberabgabe.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class OrvTextBox;
class Drucker;
namespace vb {
class FlexGrid;
}

class frmDienstgeberabgabeerklaerung : public OrvFormular {
    Q_OBJECT
public:
    explicit frmDienstgeberabgabeerklaerung(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return 1; }
    uint8_t HilfeThema() const override { return 4; }

    static QString HinweisText(int nummer);
    void MonatsuebersichtErstellen();
    void SteuernummerGewaehlt();
    // "Anzeigen": the levy total of the chosen tax number in the typed period; false when the
    // period is refused (after its message).
    bool Anzeigen();
    // The older declaration of the chosen account: preview or paper.
    void ErklaerungDrucken(bool vorschau);
    // The newer form of the chosen tax number with the last total: preview or paper.
    void ErklaerungNeuDrucken(bool vorschau);
    // "Drucken" of the newer form: the total and preview anew, the paper copy, then the company-register
    // number and the employer's date of birth kept in `Sonstiges`.
    void NeuDrucken();
    double SummeUBahn() const { return m_summeUBahn; }

protected:
    QString EingabeBeschreibung() const override;

private:
    // Whether every field the form shows takes its text (a choice that would draw it asks first).
    bool eingabenAngenommen() const;
    void reiterGewechselt(int reiter);
    void HinweisSetzen(int nummer);
    qint64 steuernummer() const;

    double m_summeUBahn = 0;
    QTabWidget* m_tab = nullptr;
    QGroupBox* m_fra = nullptr;
    vb::FlexGrid* m_fgrKontonummern = nullptr;
    vb::FlexGrid* m_fgr = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    Drucker* m_dru = nullptr;
    std::vector<QStringList> m_uebersicht;
    vb::FlexGrid* m_fgrSteuernummer = nullptr;
    vb::FlexGrid* m_fgrGemeinde = nullptr;
    OrvTextBox* m_txtVonMonat = nullptr;
    OrvTextBox* m_txtBisMonat = nullptr;
    OrvTextBox* m_txtFirmenbuchnummer = nullptr;
    OrvTextBox* m_txtGeburtsdatumDienstgeber = nullptr;
    OrvTextBox* m_txtSendedatum = nullptr;
    QPushButton* m_cmdAnzeigen = nullptr;
    QPushButton* m_cmdDruckenNeu = nullptr;
    Drucker* m_druNeu = nullptr;
};
