#pragma once
// The window "Arbeits- und Entgeltbestätigungen" ("&Laufend" → "Arbeits- und &Entgeltbestätigungen"):
// tab "&Dienstnehmer" finds an employee and one of his employments by number or surname, loads
// what the confirmation needs and takes the purpose; "W&eiter" opens the page of that purpose
// ("für Krankengeld" or "für Wochengeld"), the only tab enabled then. Each page's "&Meldung
// erstellen" is enabled only while its inputs are complete; it builds the record and queues it
// (socialinsurance/Entgeltbestaetigung), says how to send it and closes the window. Every opening
// starts with a fresh window: closing unloads it. A page typed into and not made a notice yet is
// asked about before the close (its box, Esc, F4, the program's end) or Esc drops it.
#include "Formulare/Eingabestand.h"
#include "Formulare/OrvFormular.h"
#include "socialinsurance/Entgeltbestaetigung.h"

#include <array>
#include <cstdint>
#include <optional>

class OrvTextBox;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace vb { class FlexGrid; }

class frmArbeitsUndEntgeltbestaetigung : public OrvFormular {
    Q_OBJECT
public:
    explicit frmArbeitsUndEntgeltbestaetigung(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 6; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 6; }

    // Loads the employee and employment of the selected list row (nothing for an empty list).
    void DienstnehmerLaden();
    // Builds and queues the confirmation of the page (0 sickness, 1 maternity benefit).
    void BestaetigungVormerken(int art);

    // What the load left for the record.
    const Entgeltbestaetigung::Auswahl& Auswahl() const { return m_auswahl; }
    // The inputs of the two pages as they stand.
    Entgeltbestaetigung::Krankengeld KrankengeldEingaben() const;
    Entgeltbestaetigung::Wochengeld WochengeldEingaben() const;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void seiteKrankengeldAnlegen(class Formularaufbau& a);
    void seiteWochengeldAnlegen(class Formularaufbau& a);
    void verbinden();
    void zuruecksetzen();
    void listeFuellen();
    void reiterGewaehlt(int reiter);
    void zurueckZurSuche();
    void sucheFokussieren();
    void KrankengeldFreigabePruefen();
    void WochengeldFreigabePruefen();
    void datumsfeld(OrvTextBox* f, int spanne);
    void betragsfeld(OrvTextBox* f);
    void zeileVerbinden(OrvTextBox* ab, OrvTextBox* bis, OrvTextBox* wert);
    void HilfetextAnzeigen(int nummer);
    bool tasteBehandeln(QObject* objekt, QKeyEvent* e);
    QWidget* offeneSeite() const;
    bool seiteVerwerfen(const QString& danach);
    OrvTextBox* feld(const QString& name) const;
    OrvTextBox* feld(const char* name, int index) const;

    QTabWidget* m_tabBest = nullptr;
    QGroupBox* m_fraDienstnehmer = nullptr;
    QGroupBox* m_fraKrankengeld = nullptr;
    QGroupBox* m_fraWochengeld = nullptr;
    OrvTextBox* m_txtZuname = nullptr;
    vb::FlexGrid* m_fgrDN = nullptr;
    QRadioButton* m_optFuerKrankengeld = nullptr;
    QRadioButton* m_optFuerWochengeld = nullptr;
    QButtonGroup* m_zweck = nullptr;
    QPushButton* m_cmdWeiter = nullptr;

    QRadioButton* m_optKrankheit = nullptr;
    QRadioButton* m_optUnfall = nullptr;
    QCheckBox* m_chkTrinkgeld = nullptr;
    QCheckBox* m_chkProvision = nullptr;
    QRadioButton* m_optArbeitsjahr = nullptr;
    QRadioButton* m_optKalenderjahr = nullptr;
    QRadioButton* m_optArbeitstage = nullptr;
    QRadioButton* m_optKalendertage = nullptr;
    QPushButton* m_cmdKrankengeld = nullptr;
    QPushButton* m_cmdAbbrechen = nullptr;

    QLabel* m_lblUrlaubBis = nullptr;
    QLabel* m_lblEntgeltDreiMonate = nullptr;
    QCheckBox* m_chkSachbezuegeWeiter = nullptr;
    QRadioButton* m_optGesetzlich = nullptr;
    QRadioButton* m_optVertraglich = nullptr;
    QPushButton* m_cmdWochengeld = nullptr;
    QPushButton* m_cmdAbbrechenWochengeld = nullptr;

    uint8_t m_geladen = 0;
    int m_zuruecksetzungen = 0;
    Entgeltbestaetigung::Auswahl m_auswahl;
    // The page of the purpose as "Weiter" opened it: what the clerk typed since would go unasked.
    std::optional<Eingabestand> m_seiteGeoeffnet;
};
