#pragma once
// The dialog "Mindestangaben-Anmeldung/Stammdaten": one person announced with the minimum data.
// Opened by the list with DatenEinlesen (0 for a new person); "Speichern" checks
// (socialinsurance/AvisoEingaben), saves, refills the list and closes (a failed save keeps the
// dialog open); "Abbrechen" and Escape close without saving and without a question; the close box,
// F4 and the program's end ask before a person typed goes (save, drop, stay). Enter moves on like
// Tab.
#include "Formulare/OrvFormular.h"
#include "masterdata/clsArbeitsstaette.h"
#include "socialinsurance/clsAvisoDN.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

class OrvTextBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class frmAvisomeldungenBearbeiten : public OrvFormular {
    Q_OBJECT
public:
    explicit frmAvisomeldungenBearbeiten(QWidget* eltern = nullptr);
    uint8_t HilfeKapitel() const override { return 6; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 8; }

    // Takes the person to edit (loaded when `id` is above 0, else new and dated today) and the
    // workplaces, and fills the fields; true.
    bool DatenEinlesen(int32_t id);
    // The save button: false when a check refused (its message shown, its field focused) or the
    // write failed (reported; the fields stay as typed).
    bool Speichern();

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    QString EingabeBeschreibung() const override;
    bool EingabeSpeicherbar() const override { return true; }
    bool EingabeSpeichern() override;

private:
    void abbrechen();
    OrvTextBox* feld(const char* name) const;
    void fallweiseGeklickt();
    void arbeitsstaetteGewaehlt();

    std::unique_ptr<clsAvisoDN> m_person;
    std::map<int32_t, clsArbeitsstaette> m_arbeitsstaetten;
    std::array<int, 51> m_kassen{};
    std::array<QString, 51> m_konten;
    QComboBox* m_comGeschlecht = nullptr;
    QComboBox* m_comKonto = nullptr;
    QComboBox* m_comArbeitsstaette = nullptr;
    QCheckBox* m_chkFallweise = nullptr;
    QLabel* m_lblTage = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdAbbrechen = nullptr;
};
