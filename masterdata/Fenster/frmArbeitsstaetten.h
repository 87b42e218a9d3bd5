#pragma once
// The workplace list "Arbeitsstätten": every workplace of the folder, added, edited (in the dialog
// frmArbeitsstaetteBearbeiten, which the list opens without waiting and stays disabled for),
// deleted while nothing uses it, and printed in landscape. The rows, checks and the delete are
// masterdata/Arbeitsstaetten.
#include "Formulare/OrvFormular.h"

#include <cstdint>

class QPushButton;
namespace vb { class FlexGrid; }

class frmArbeitsstaetten : public OrvFormular {
    Q_OBJECT
public:
    explicit frmArbeitsstaetten(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 2; }
    uint8_t HilfeAbschnitt() const override { return 4; }

    // Refills the list from the table (also called by the dialog after a save).
    void ArbeitsstaettenLaden();

private:
    void bearbeitenOeffnen(int32_t id);
    void bearbeiten();
    void loeschen();
    void drucken();

    vb::FlexGrid* m_fgrArbeitsstaetten = nullptr;
    vb::FlexGrid* m_fgrArbeitsstaettenDruck = nullptr;
    QPushButton* m_cmdHinzufuegen = nullptr;
    QPushButton* m_cmdBearbeiten = nullptr;
    QPushButton* m_cmdLoeschen = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    QPushButton* m_cmdSchliessen = nullptr;
};
