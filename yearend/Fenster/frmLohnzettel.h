#pragma once
// "Lohnzettel für Folgedienstgeber": the employments settled in the accounting year, and for a
// chosen one the wage slip L16 as a preview on the second tab or on paper in the number of copies
// typed; "Alle Lohnzettel drucken" prints every listed employment. The window writes nothing: the
// list, the sums and the blocks are yearend/LohnzettelFolgedienstgeber, the form LohnzettelL16Druck.
#include "Formulare/OrvFormular.h"
#include "masterdata/clsArbeitsstaette.h"
#include "yearend/LohnzettelFolgedienstgeber.h"

#include <vector>

class Drucker;
class OrvTextBox;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace vb { class FlexGrid; }

class frmLohnzettel : public OrvFormular {
    Q_OBJECT
public:
    explicit frmLohnzettel(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 6; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 4; }

    static const QString kHinweis2;
    static const QString kHinweis3;

    // Whether "Alle Lohnzettel drucken" runs (the window cannot be closed meanwhile).
    bool DruckLaeuft() const { return m_druckLaeuft; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void listeFuellen(int anzeigeart);
    // The sums of the selected row; false when no row is selected, the read failed or the
    // employee was refused (after the message, the focus back in the list).
    bool summenDerZeile();
    void lohnzettelErstellen(bool vorschau);
    void drucken();
    void alleDrucken();
    void reiterGewechselt(int index);
    void hinweis(int nummer);
    int anzahlAusdrucke() const;

    std::vector<clsArbeitsstaette> m_arbeitsstaetten;
    int m_dnNummer = 0;
    int m_beschaeftigungNummer = 0;
    bool m_abgelehnt = false;
    bool m_druckLaeuft = false;
    bool m_laden = true;
    LohnzettelFolgedienstgeber::Ergebnis m_ergebnis;

    QTabWidget* m_tabLohnzettel = nullptr;
    QRadioButton* m_optAlleDN = nullptr;
    QRadioButton* m_optLfdMonat = nullptr;
    QRadioButton* m_optImLfdJahrAusgeschieden = nullptr;
    QRadioButton* m_option1 = nullptr;
    vb::FlexGrid* m_fgrDN = nullptr;
    QPushButton* m_cmdErstellen = nullptr;
    QPushButton* m_cmdAlleDrucken = nullptr;
    QCheckBox* m_chkAbbrechen = nullptr;
    OrvTextBox* m_txtAnzahlAusdrucke = nullptr;
    Drucker* m_dru = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
};
