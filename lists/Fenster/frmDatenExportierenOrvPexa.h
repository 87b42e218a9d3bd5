#pragma once
// "Daten Exportieren für orv®pexa": writes the firms, pay types, employees and vacation of the
// folder into one XML file (lists/DatenExport) in a chosen directory, remembered per installation.
#include "Formulare/OrvFormular.h"

class OrvTextBox;
class QPushButton;

class frmDatenExportierenOrvPexa : public OrvFormular {
    Q_OBJECT
public:
    explicit frmDatenExportierenOrvPexa(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 6; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 7; }

    void Exportieren();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void verzeichnisAendern();

    OrvTextBox* m_txtVerzeichnis = nullptr;
    QPushButton* m_cmdLaufwerkVerzeichnis = nullptr;
    QPushButton* m_cmdDatenExportieren = nullptr;
};
