#pragma once
// "Jahressummen": the scope of the annual sums of the payroll year (one firm or all, all employees,
// salaried employees or workers, the four groups), then the print (landscape pages) or the data
// file "Jahressummen<year>.txt" in a directory of the user's choice. The sums, the print and the
// file live in yearend/ (Jahressummen, JahressummenDruck, JahressummenDatei); the window shows and
// collects and keeps its directory and file name in fields 0 and 1 of the folder's output settings.
#include "Formulare/OrvFormular.h"
#include "yearend/Jahressummen.h"
#include "yearend/JahressummenDatei.h"

class Drucker;
class OrvTextBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmJahressummen : public OrvFormular {
    Q_OBJECT
public:
    explicit frmJahressummen(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return 1; }
    uint8_t HilfeThema() const override { return 1; }

    // Hint 1 (scope) or 2 (output); another number leaves the hint.
    void HilfetextAnzeigen(int nummer);
    static QString Hinweis(int nummer);

    Jahressummen::Umfang Umfang() const;
    JahressummenDatei::Auswahl Auswahl() const;
    Drucker* Druckersteuerung() const { return m_dru; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void laden();
    void reiterGewechselt(int reiter);
    void drucken();
    void datenAusgeben();
    void verzeichnisAendern();

    bool m_geladen = false;
    bool m_einstellungenGeaendert = false;
    QTabWidget* m_tabJahressummen = nullptr;
    QRadioButton* m_optAlleDN = nullptr;
    QRadioButton* m_optAngestellte = nullptr;
    QRadioButton* m_optArbeiter = nullptr;
    QCheckBox* m_chkBezuegeUndLohnarten = nullptr;
    QCheckBox* m_chkBemessungen = nullptr;
    QCheckBox* m_chkEinbehalte = nullptr;
    QCheckBox* m_chkSonderzahlungen = nullptr;
    QLabel* m_lblBetrieb = nullptr;
    OrvTextBox* m_txtBetrieb = nullptr;
    QLabel* m_lblProblematisch = nullptr;
    QPushButton* m_cmdLesen = nullptr;
    OrvTextBox* m_txtDateiname = nullptr;
    OrvTextBox* m_txtVerzeichnis = nullptr;
    QPushButton* m_cmdDatenausgeben = nullptr;
    QPushButton* m_cmdLaufwerkVerzeichnis = nullptr;
    Drucker* m_dru = nullptr;
};
