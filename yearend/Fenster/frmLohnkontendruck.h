#pragma once
// "Ausdruck von Lohnkonten": the employments of the payroll year in a pick list ("drucken?" by
// double click or for all rows), the firm, the months and the two options; the tab "Daten ausgeben"
// writes the marked accounts as the payroll-account data file "Lohnkonten<year>.txt" with the
// Art-code catalogue listed beside it, and the window closes after a complete output. The rules,
// the catalogue and the file live in yearend/ (Artkatalog, LohnkontenDatei). The printed account
// prints through yearend/Lohnkontendruck; during the run the main window's menus and toolbar rest
// and "Ausdruck &abbrechen" stops it after the current account.
#include "Formulare/OrvFormular.h"
#include "yearend/Artkatalog.h"
#include "yearend/LohnkontenDatei.h"

class Drucker;
class OrvTextBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace vb { class FlexGrid; }

class frmLohnkontendruck : public OrvFormular {
    Q_OBJECT
public:
    explicit frmLohnkontendruck(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return 1; }
    uint8_t HilfeThema() const override { return 2; }

    void AlleDruckenSetzen(bool ja);
    void HilfetextAnzeigen(int nummer);
    static QString Hinweis(int nummer);
    // The pick list's rows as the output reads them.
    std::vector<LohnkontenDatei::Auswahlzeile> Auswahl() const;
    LohnkontenDatei::Auftrag Auftrag() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void laden();
    void reiterGewechselt(int reiter);
    void zeileUmschalten();
    void datenAusgeben();
    void drucken();
    void verzeichnisAendern();

    bool m_geladen = false;
    bool m_druckLaeuft = false;
    bool m_einstellungenGeaendert = false;
    Artkatalog::Bezeichnungen m_artBezeichnung;
    QTabWidget* m_tabLohnkonten = nullptr;
    vb::FlexGrid* m_fgrDN = nullptr;
    QRadioButton* m_optJa = nullptr;
    QRadioButton* m_optNein = nullptr;
    OrvTextBox* m_txtAnzahlAusdrucke = nullptr;
    QLabel* m_lblBetrieb = nullptr;
    OrvTextBox* m_txtBetrieb = nullptr;
    OrvTextBox* m_txtVonMonat = nullptr;
    OrvTextBox* m_txtBisMonat = nullptr;
    QCheckBox* m_chkAusgeschieden = nullptr;
    QCheckBox* m_chkWiedereintritt = nullptr;
    QCheckBox* m_chkAbbrechen = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    QCheckBox* m_chkBezuegeUndLohnarten = nullptr;
    QCheckBox* m_chkBemessungen = nullptr;
    QCheckBox* m_chkEinbehalte = nullptr;
    QCheckBox* m_chkSonderzahlungen = nullptr;
    QCheckBox* m_chkDiverses = nullptr;
    QCheckBox* m_chkNetto = nullptr;
    OrvTextBox* m_txtVerzeichnis = nullptr;
    OrvTextBox* m_txtDateiname = nullptr;
    QPushButton* m_cmdLaufwerkVerzeichnis = nullptr;
    QPushButton* m_cmdDatenausgeben = nullptr;
    vb::FlexGrid* m_fgrDatenausgabe = nullptr;
    QLabel* m_lblHinweise1 = nullptr;
    Drucker* m_dru = nullptr;
};
