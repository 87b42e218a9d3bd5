#pragma once
// "Bemessungen Gemeinde(n) Firma: …": per employee the municipal-tax base and the U-Bahn levy of
// one municipality account of the payroll year, for a range of months or the whole year, with
// print ("Gemeinde(n)"); on "Zugehörigkeiten" the apprentices' municipal-tax bases of an account
// set to 0 and the stored months moved from one account to another; on "Ausleihungen" the month's
// personnel-leasing bases per account, saved into the firm data when the window closes. The lists
// are monthend/Bemessungslisten, the changes monthend/Zugehoerigkeiten, the leasing records
// monthend/Personalausleihungen; the window shows and collects.
#include "Formulare/OrvFormular.h"
#include "monthend/Bemessungslisten.h"
#include "monthend/Personalausleihungen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class OrvTextBox;
namespace vb {
class FlexGrid;
}

class frmBemessungenGemeinde : public OrvFormular {
    Q_OBJECT
public:
    explicit frmBemessungenGemeinde(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 8; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 2; }

    static QString HinweisText(int nummer);

    // Fills the bases list for the selected account of "Gemeinde(n)".
    void BemessungenLesen();
    const std::vector<Bemessungslisten::Gemeinde>& Gemeinden() const { return m_gemeinden; }

protected:
    void closeEvent(QCloseEvent* e) override;
    QString EingabeBeschreibung() const override;

private:
    void HinweisSetzen(int nummer);
    void LesenPruefen();
    void ganzesJahrGeklickt();
    void drucken();
    void reiterGewaehlt(int reiter);
    Bemessungslisten::Zeitraum zeitraum() const;
    Bemessungslisten::Gemeinde gewaehlteGemeinde() const;

    // Zugehörigkeiten
    void lehrlingeGeklickt();
    void LehrlingeAenderungPruefen();
    void lehrlingeAendern();
    void abaendernGeklickt();
    void kontoDoppelklick();
    void firmaDoppelklick();
    void AenderungPruefen();
    void aendern();

    // Ausleihungen
    void ausleihungenEinrichten();
    void vormerken();
    void eintragungenLoeschen();
    std::vector<Personalausleihungen::Ausleihung> ausleihungenDesGitters() const;
    bool ausleihungenSpeichern();

    std::vector<Bemessungslisten::Gemeinde> m_gemeinden;
    std::vector<Personalausleihungen::Ausleihung> m_gezeigt;  // the month's records as loaded
    bool m_geladen = false;
    bool m_ausleihungenGeaendert = false;

    QTabWidget* m_tab = nullptr;
    // Gemeinde(n)
    vb::FlexGrid* m_fgrGemeinden = nullptr;
    OrvTextBox* m_txtVonMonat = nullptr;
    OrvTextBox* m_txtBisMonat = nullptr;
    OrvTextBox* m_txtBetrieb = nullptr;
    QCheckBox* m_chkGanzesJahr = nullptr;
    QPushButton* m_cmdLesen = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    QLabel* m_lblJahr = nullptr;
    vb::FlexGrid* m_fgrBem = nullptr;
    // Zugehörigkeiten
    QGroupBox* m_fraZugehoerigkeiten = nullptr;
    vb::FlexGrid* m_fgrLohnkonten = nullptr;
    vb::FlexGrid* m_fgrFirmenstammdaten = nullptr;
    QCheckBox* m_chkLehrlinge = nullptr;
    OrvTextBox* m_txtPLZ = nullptr;
    OrvTextBox* m_txtKontonummer = nullptr;
    QPushButton* m_cmdAenderungLehrlinge = nullptr;
    QCheckBox* m_chkAendern = nullptr;
    OrvTextBox* m_txtVonPLZ = nullptr;
    OrvTextBox* m_txtVonKontonummer = nullptr;
    OrvTextBox* m_txtAufPLZ = nullptr;
    OrvTextBox* m_txtAufKontonummer = nullptr;
    OrvTextBox* m_txtVonMonat2 = nullptr;
    OrvTextBox* m_txtBisMonat2 = nullptr;
    OrvTextBox* m_txtJahr = nullptr;
    OrvTextBox* m_txtBetriebKorr = nullptr;
    QLabel* m_lblDurchfuehren = nullptr;
    QLabel* m_lblNur = nullptr;
    QPushButton* m_cmdAendern = nullptr;
    // Ausleihungen
    QGroupBox* m_fraAusleihungen = nullptr;
    vb::FlexGrid* m_fgrGemeinden2 = nullptr;
    OrvTextBox* m_txtAngestellte = nullptr;
    OrvTextBox* m_txtArbeiter = nullptr;
    QPushButton* m_cmdVormerken = nullptr;
    vb::FlexGrid* m_fgrAusleihungen = nullptr;
    QPushButton* m_cmdLoeschen = nullptr;
};
