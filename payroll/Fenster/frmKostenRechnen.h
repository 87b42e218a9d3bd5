#pragma once
// "Lohnkosten rechnen": what the employees of the current firm cost in chosen months of the payroll
// year, per employee (optionally only one cost centre's share), per cost centre and as a three-year
// comparison; "&Drucken" prints the list of the tab, tab "Da&tenausgabe" writes the employee list
// or the cost-centre overview as a text file. The lists are the modules Lohnkosten,
// Lohnkostenvergleich, LohnkostenDruck and LohnkostenAusgabe; the window shows and collects.
#include "Formulare/OrvFormular.h"
#include "payroll/Lohnkosten.h"
#include "payroll/LohnkostenDruck.h"

#include <cstdint>

class Datenbank;
class Drucker;
class OrvTextBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace vb { class FlexGrid; }

class frmKostenRechnen : public OrvFormular {
    Q_OBJECT
public:
    explicit frmKostenRechnen(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 7; }

    // Re-reads the lists when the selection changed since the last reading (the employee list only
    // `mitDienstnehmern`); the field a box named instead, when one does not take its text.
    QWidget* UebersichtenLesen(bool mitDienstnehmern);
    bool NeuLesen() const { return m_neuLesen; }
    int Lesevorgaenge() const { return m_lesevorgaenge; }
    // The hint by code (1 to 11); another code shows the current hint again.
    void HinweisSetzen(int code);
    void AusgabeInfoSetzen(int art);
    Drucker* Druckersteuerung() const { return m_dru; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Lohnkosten::Auswahl auswahl() const;
    LohnkostenDruck::Titelangaben titelangaben() const;
    // False, with the message, when the to-month lies before the from-month.
    bool bisMonatGueltig();
    void dienstnehmerZeigen(const std::vector<Lohnkosten::Kostenzeile>& zeilen);
    void kostenstellenZeigen(const std::vector<Lohnkosten::Kostenzeile>& zeilen);
    void dreijahresvergleichLesen(Datenbank& db);
    void reiterGewechselt(int reiter);
    void vonMonatVerlassen();
    void bisMonatVerlassen();
    void kostenstelleVerlassen();
    // True when the list is the one the fields name; else asks, and "Ja" reads the lists for the
    // fields first (true when it then is).
    bool listeDerFelder(LohnkostenDruck::Liste liste, bool drucken);
    const LohnkostenDruck::Titelangaben& gelesen(LohnkostenDruck::Liste liste) const;
    void drucken();
    void datenAusgeben();
    void verzeichnisAendern();
    void kostenstellenfeldZeigen(bool ja);

    bool m_neuLesen = false;
    bool m_ohneKostenstellen = false;
    int m_formGeladen = 0;
    bool m_uebersichtenGelesen = false;
    int m_lesevorgaenge = 0;
    int m_vorherigerReiter = 0;
    // the selection each grid was read with, for the titles of the prints
    LohnkostenDruck::Titelangaben m_titelDN, m_titelKoSt, m_titelVergleich;

    QGroupBox* m_fraVorgaben = nullptr;
    OrvTextBox* m_txtVonMonat = nullptr;
    OrvTextBox* m_txtBisMonat = nullptr;
    OrvTextBox* m_txtKostenstelle = nullptr;
    QLabel* m_lblBezeichnungKostenstelle = nullptr;
    QRadioButton* m_optAlleDN = nullptr;
    QRadioButton* m_optAngestellte = nullptr;
    QRadioButton* m_optArbeiter = nullptr;
    QPushButton* m_cmdLesen = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    QTabWidget* m_tabKoSt = nullptr;
    QLabel* m_lblInfo = nullptr;
    vb::FlexGrid* m_fgrNachDN = nullptr;
    vb::FlexGrid* m_fgrUebersicht = nullptr;
    vb::FlexGrid* m_fgrDreijahresvergleich = nullptr;
    QGroupBox* m_fraDatenausgabe = nullptr;
    QRadioButton* m_optNachDN = nullptr;
    QRadioButton* m_optNachKostenstellen = nullptr;
    QCheckBox* m_chkMal100 = nullptr;
    OrvTextBox* m_txtDateiname = nullptr;
    OrvTextBox* m_txtVerzeichnis = nullptr;
    QPushButton* m_cmdLaufwerkVerzeichnis = nullptr;
    QPushButton* m_cmdDatenAusgeben = nullptr;
    QLabel* m_lblInfoDatenausgabe = nullptr;
    Drucker* m_dru = nullptr;
};
