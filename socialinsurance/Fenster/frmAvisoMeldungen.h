#pragma once
// The list "Mindestangaben-Anmeldung/Stammdaten": the persons of the current firm announced with
// the minimum data before they start work. Two modes, set by the opener through the property
// VonStammdatenGeoeffnet:
// - from the menu (false): add and edit (dialog frmAvisomeldungenBearbeiten, the list disabled
//   while it is open), delete, and queue the registration or its cancellation in the outbox;
// - from the employee window (true, F8 in the surname of a new employee): the user picks one person,
//   whom the employee window takes over. The employee window stays disabled while this list is
//   open and is enabled again on every way of closing it.
// The window knows the employee window only through the calls its factory hands it.
#include "Formulare/OrvFormular.h"

#include <cstdint>
#include <functional>

class QPushButton;
namespace vb { class FlexGrid; }

struct AvisoFensterDienste {
    // The employee window takes the person with this key over (and unloads this list).
    std::function<void(int32_t id)> uebernehmen;
    // Enables the employee window again.
    std::function<void()> stammdatenFreigeben;
};

class frmAvisoMeldungen : public OrvFormular {
    Q_OBJECT
    Q_PROPERTY(bool VonStammdatenGeoeffnet READ VonStammdatenGeoeffnet WRITE setVonStammdatenGeoeffnet)
public:
    explicit frmAvisoMeldungen(AvisoFensterDienste dienste = {}, QWidget* eltern = nullptr);
    uint8_t HilfeKapitel() const override { return 6; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 8; }
    ~frmAvisoMeldungen() override;

    bool VonStammdatenGeoeffnet() const { return m_vonStammdaten; }
    void setVonStammdatenGeoeffnet(bool an);

    // Refills the list with the current firm's persons, ordered by key (the dialog calls it after
    // a save).
    void AvisoDienstnehmerLaden();

    static inline const QString kName = QStringLiteral("frmAvisoMeldungen");
    static inline const QString kHinweisVerwaltung = QStringLiteral(
        "Klicken Sie auf \"Hinzufügen\", wenn Sie einen neuen Dienstnehmer erfassen wollen! BEACHTEN SIE bitte auch die "
        "anderen Auswahlmöglichkeiten!");
    static inline const QString kHinweisUebernahme = QStringLiteral(
        "Durch Doppelklick der entsprechenden Dienstnehmer können diese in Ihre Dienstnehmer-Stammdaten übernommen werden!");
    static inline const QString kLoeschFrage = QStringLiteral("Möchten Sie die ausgewählten Daten wirklich löschen?");

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    int32_t gewaehlt() const;  // the key of the selected data row, 0 without one
    void bearbeitenOeffnen(int32_t id);
    void bearbeiten();
    void loeschen();
    void vormerken(bool storno);
    void uebernehmen();
    void doppelklick();
    void freigeben();

    AvisoFensterDienste m_dienste;
    bool m_vonStammdaten = false;
    bool m_freigegeben = false;
    vb::FlexGrid* m_fgrAvisoDN = nullptr;
    QPushButton* m_cmdSchliessen = nullptr;
    QPushButton* m_cmdHinzufuegen = nullptr;
    QPushButton* m_cmdBearbeiten = nullptr;
    QPushButton* m_cmdLoeschen = nullptr;
    QPushButton* m_cmdUebernahme = nullptr;
    QPushButton* m_cmdAnmeldung = nullptr;
    QPushButton* m_cmdStorno = nullptr;
};
