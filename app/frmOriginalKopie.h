#pragma once
// "Original / Kopie der Lohnverrechnung": the user chooses to work in his own data or in the trial
// copy, and in the copy to go on in the existing one, make a new one or delete it. The window asks;
// Originalkopie does the file work and the switch.
#include "Formulare/OrvFormular.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class frmOriginalKopie : public OrvFormular {
    Q_OBJECT
public:
    explicit frmOriginalKopie(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 2; }
    uint8_t HilfeAbschnitt() const override { return 3; }

private:
    void ersterSchritt();
    void zweiterSchritt();
    // Switches and reopens the folder; false (told) when that failed.
    bool umschalten(bool inKopie);

    QRadioButton* m_optOriginal = nullptr;
    QRadioButton* m_optInDerKopie = nullptr;
    QRadioButton* m_optWeiterarbeiten = nullptr;
    QRadioButton* m_optNeueKopie = nullptr;
    QRadioButton* m_optKopie = nullptr;
    QGroupBox* m_fraSieMoechten = nullptr;
    QPushButton* m_cmdWeiter = nullptr;
    QPushButton* m_cmdAbbrechen = nullptr;
    QPushButton* m_cmdDatenLesen = nullptr;
};
