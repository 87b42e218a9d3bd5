#pragma once
// The month, year and firm dialog: collects the payroll month, the year (after "Jahr-Änderung
// zulassen") or the firm and hands them to MonatJahrBetrieb on OK.
#include "Formulare/OrvFormular.h"

#include <cstdint>

class OrvTextBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

class frmMonatJahrBetrieb : public OrvFormular {
    Q_OBJECT
public:
    explicit frmMonatJahrBetrieb(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 4; }

    // Applies the three fields (the OK button calls it, then closes the window); false when a
    // field holds a refused value, which then has the focus.
    bool AuswahlUebernehmen();
    // The new-firm question and its answer.
    void NeuerBetrieb();
    // 1 firm, 2 year, 3 month; 0 keeps the current hint.
    void HinweisSetzen(uint8_t feld);

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void jahrUmschalten();
    void betriebVerlassen();
    // Whether the firm field names a firm that has no firm data yet (and the firm may change): the
    // question about a new firm comes before anything is applied.
    bool neuerBetriebGewaehlt() const;

    OrvTextBox* m_txtMonat = nullptr;
    OrvTextBox* m_txtJahr = nullptr;
    OrvTextBox* m_txtBetrieb = nullptr;
    QCheckBox* m_chkJahr = nullptr;
    QPushButton* m_cmdWeiter = nullptr;
    QPushButton* m_cmdAbbrechen = nullptr;
    QLabel* m_lblHinweise = nullptr;
    QTabWidget* m_tabJahre = nullptr;
    int16_t m_betriebBeimLaden = 0;
    bool m_neuerBetriebFragt = false;
    // The firm field was left for OK with a new firm in it: OK asks, or the focus arriving there by a
    // key does, so that the question comes once.
    bool m_frageBeimOK = false;
};
