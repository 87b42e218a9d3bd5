#pragma once
// "Datenverarbeiter-Stammdaten": the switch and the fields of the data processor's record. The
// checks and the write are admin/Datenverarbeiter; the folder's write lock and the refresh of the
// main window come from the factory (DatenverarbeiterDienste).
#include "Formulare/OrvFormular.h"

#include <functional>

class OrvTextBox;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QTabWidget;

struct DatenverarbeiterDienste {
    std::function<void()> hauptfensterAnpassen;
};

class frmDatenverarbeiter : public OrvFormular {
    Q_OBJECT
public:
    explicit frmDatenverarbeiter(DatenverarbeiterDienste dienste = {}, QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 1; }
    uint8_t HilfeAbschnitt() const override { return 5; }

    // "&Speichern": the checks in order, the write under the folder's lock; closes on success.
    // False when a check failed (its field has the focus), the lock was refused or the write failed.
    bool Speichern();

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void schalterUmlegen();

    DatenverarbeiterDienste m_dienste;
    QCheckBox* m_chkJaNein = nullptr;
    QTabWidget* m_tabDatenverarbeiter = nullptr;
    QGroupBox* m_fraGrunddaten = nullptr;
    OrvTextBox* m_txtDVR = nullptr;
    OrvTextBox* m_txtFinanzamtnummer = nullptr;
    OrvTextBox* m_txtSteuernummer = nullptr;
    OrvTextBox* m_txtFirmenwortlaut = nullptr;
    OrvTextBox* m_txtStrasse = nullptr;
    OrvTextBox* m_txtPLZ = nullptr;
    OrvTextBox* m_txtOrt = nullptr;
    OrvTextBox* m_txtTelefon = nullptr;
    QPushButton* m_cmdSpeichern = nullptr;
    bool m_geladen = false;
};
