#pragma once
// The dialog "Arbeitsstätte": the nine fields of one workplace. Opened by the list with
// DatenEinlesen (0 for a new workplace); "Speichern" checks, saves, refills the list and closes;
// "Abbrechen" closes without saving (the clerk's explicit drop); Escape and the close box ask
// first when a field was changed since the load. Enter moves on like Tab.
#include "Formulare/OrvFormular.h"
#include "masterdata/clsArbeitsstaette.h"

#include <cstdint>
#include <memory>

class OrvTextBox;
class QPushButton;

class frmArbeitsstaetteBearbeiten : public OrvFormular {
    Q_OBJECT
public:
    explicit frmArbeitsstaetteBearbeiten(QWidget* eltern = nullptr);
    uint8_t HilfeKapitel() const override { return 2; }
    uint8_t HilfeAbschnitt() const override { return 4; }
    uint8_t HilfeThema() const override { return 0; }

    // Takes the workplace to edit (its row loaded when `id` is above 0) into the fields; true.
    bool DatenEinlesen(int32_t id);
    // The save button: false when a check refused (its message shown, its field focused).
    bool Speichern();

protected:
    // Escape, the close box and the program's end ask before a change goes: "Ja" saves as
    // "Speichern" does, "Nein" drops, "Abbrechen" keeps every text (the form base's question).
    QString EingabeBeschreibung() const override;
    bool EingabeSpeicherbar() const override { return true; }
    bool EingabeSpeichern() override;

private:
    OrvTextBox* feld(const char* name) const;

    std::unique_ptr<clsArbeitsstaette> m_arbeitsstaette;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdAbbrechen = nullptr;
};
