#pragma once
// The payroll-account window "Lohnkonten-Monitorwiedergabe": tab "&DN" finds an employee by
// number or name and loads his account of the payroll year (his employments merged or not); the
// tabs 01 to 12 show the month sheet, and, for a firm with cost centres and a single employment,
// the month's cost-centre split, which can be changed and stored. Loading, the sheet's rows and
// the store are the modules basLohnkonten and LohnkontoMonatsblatt; the window shows and collects.
#include "accounts/LohnkontoMonat.h"
#include "accounts/basLohnkonten.h"
#include "Formulare/OrvFormular.h"

#include <cstdint>

class OrvTextBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
namespace vb { class FlexGrid; }

class frmLohnkonto : public OrvFormular {
    Q_OBJECT
public:
    explicit frmLohnkonto(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 6; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 1; }

    // Loads and shows an account: 0 takes the selected row of fgrDN (employment by its column
    // "Besch.Nr.:", the current one when that reads 0, all when merging is ticked); a number
    // above 0 reloads that employee with all employments merged.
    void LohnkontoLesen(int dnNummer);
    // Fills both grids with the sheet of month 1 to 12 and shows or hides the cost-centre frame.
    void MonatAnzeigen(int monat);
    // The stored split of the month into the cost-centre grid.
    void KostenstellenAnzeigen(int monat);
    // The first row of the cost-centre grid whose number is that of txtKostenstelle, 0 for none.
    int KostenstelleSuchen() const;
    enum class Hinweis { Lohnkonto, Suche };
    void HinweisSetzen(Hinweis welcher);

    int AktuelleDNNummer() const { return m_aktuelleDN; }
    const LohnkontoSummeJahr& Monate() const { return m_monate; }
    double KostenstellenProzentSumme() const { return m_prozentSumme; }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void reiterGewechselt(int reiter);
    void suchfeldBekommtFokus();
    void listeFuellen(const QString& suchtext);
    void monatsreiterFreigeben(bool frei);
    void zusammenfassenGeklickt();
    bool tasteBehandeln(QObject* objekt, QKeyEvent* e);
    void kostenstelleGeaendert();
    void prozentGeaendert();
    void kostenstelleUebernehmen();
    void kostenstellenSpeichern();
    void kostenstelleDoppelklick();
    int kostenstellenzeilen() const;
    void summeNeuRechnen();
    void groesseAnpassen();

    QTabWidget* m_tabLohnkonto = nullptr;
    QGroupBox* m_fraDienstnehmer = nullptr;
    OrvTextBox* m_txtZuname = nullptr;
    QCheckBox* m_chkZusammenfassen = nullptr;
    vb::FlexGrid* m_fgrDN = nullptr;
    QGroupBox* m_fra = nullptr;
    vb::FlexGrid* m_fgrBN = nullptr;
    vb::FlexGrid* m_fgrSteuern = nullptr;
    QGroupBox* m_fraKostenstellen = nullptr;
    OrvTextBox* m_txtKostenstelle = nullptr;
    OrvTextBox* m_txtKostenstelleProzent = nullptr;
    QPushButton* m_cmdUebernehmen = nullptr;
    vb::FlexGrid* m_fgrKostenstellen = nullptr;
    QPushButton* m_cmdSpeichern = nullptr;

    int m_aktuelleDN = 0;
    // The employment whose months are shown (0: all merged): the split is stored into it.
    int m_geladeneBeschaeftigung = 0;
    uint8_t m_ereignisseAktiv = 0;
    bool m_mitKostenstellen = false;
    int m_vorherigerReiter = 0;
    LohnkontoSummeJahr m_monate{};
    basLohnkonten::LohnkontoBetraege m_betraege{};
    double m_prozentSumme = 0;
};
