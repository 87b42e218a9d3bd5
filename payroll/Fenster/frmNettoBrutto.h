#pragma once
// The net-to-gross window: the user types a wanted monthly net pay and the circumstances of an
// employee on the tab "&Erfassen"; the tab "&Bruttoermittlung" computes anew each time it is
// opened and shows the result sheet, which "&Drucken" prints. The entries are kept per folder and
// come back at the next opening. The search, the sheet and the stored entries are the modules
// NettoBrutto, NettoBruttoBlatt and NettoBruttoEingaben; the window shows and collects.
#include "Formulare/OrvFormular.h"
#include "payroll/NettoBrutto.h"
#include "payroll/NettoBruttoEingaben.h"

#include <array>

class Drucker;
class OrvTextBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmNettoBrutto : public OrvFormular {
    Q_OBJECT
public:
    explicit frmNettoBrutto(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 8; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 4; }

    // The entries as the search reads them, and as they are stored.
    NettoBrutto::Eingaben Eingaben() const;
    NettoBruttoEingaben::Felder Felder() const;
    void FelderSetzen(const NettoBruttoEingaben::Felder& f);

    // The result shown last (written by the preview only), and the candidate it came from.
    double ErgebnisBrutto() const { return m_ergebnisBrutto; }
    double ErgebnisNetto() const { return m_ergebnisNetto; }
    float ErgebnisSV() const { return m_ergebnisSV; }
    const NettoBrutto::Kandidat& Ergebnis() const { return m_ergebnis; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void reiterGewechselt(int reiter);
    void registerHinweis();
    void bruttoErmitteln();
    void ergebnisAusgeben(bool vorschau);
    void drucken();
    void loeschen();
    void steuernGeklickt();
    void arbeitszeitGeaendert();
    void prozentGeaendert();
    void pendlerPruefen();
    void eintraegeLesen();
    void eintraegeSchreiben();
    // The entries as last read or written: a refused field keeps its entry, unchanged ones are not written.
    NettoBruttoEingaben::Felder m_gelesen;
    bool m_gelesenGueltig = false;
    NettoBrutto::Periode periode() const;

    bool m_laden = true;
    double m_ergebnisBrutto = 0;
    double m_ergebnisNetto = 0;
    float m_ergebnisSV = 0;
    NettoBrutto::Kandidat m_ergebnis;

    QTabWidget* m_tabNB = nullptr;
    OrvTextBox* m_txtDN = nullptr;
    OrvTextBox* m_txtNetto = nullptr;
    QPushButton* m_cmdLoeschen = nullptr;
    QRadioButton* m_optArbeiter = nullptr;
    QRadioButton* m_optAngestellte = nullptr;
    OrvTextBox* m_txtSachbezugSV = nullptr;
    QCheckBox* m_chkKU = nullptr;
    QCheckBox* m_chkWB = nullptr;
    QCheckBox* m_chkSchlechtwetter = nullptr;
    QCheckBox* m_chkSteuern = nullptr;
    OrvTextBox* m_txtAnzahlKinder = nullptr;
    OrvTextBox* m_txtPendlerfreibetrag = nullptr;
    OrvTextBox* m_txtFreibetragsbescheid = nullptr;
    OrvTextBox* m_txtSachbezugLohnsteuer = nullptr;
    std::array<OrvTextBox*, 4> m_txtBetragLohnart{};
    OrvTextBox* m_txtMonatlicheArbeitszeit = nullptr;
    std::array<OrvTextBox*, 5> m_txtUeberstunden{};
    OrvTextBox* m_txtProzentMehrarbeit = nullptr;
    OrvTextBox* m_txtMehrarbeit = nullptr;
    Drucker* m_dru = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
};
