#pragma once
// "Kommunalsteuer, U-Bahn-Abgabe" (open mode 0): the accounting month's municipal tax and Vienna
// levy per municipality with its sum row and list print. "Kommunalsteuererklärungen" (open mode 1,
// `gOeffnungsmodus` at load): the yearly declarations on three tabs - the municipalities of the
// payroll accounts, the tax numbers with their municipalities, the closing month of a KommSt 2 and
// the proposed file name and directory, and the withdrawals with the portal setting. The figures
// come from monthend/Kommunalsteuer and monthend/Kommunalsteuererklaerung, the checks and the
// file name from monthend/KommunalsteuerEingaben; the window shows and collects.
#include "Formulare/OrvFormular.h"
#include "monthend/Kommunalsteuer.h"
#include "monthend/KommunalsteuerEingaben.h"
#include "monthend/Kommunalsteuererklaerung.h"
#include "monthend/KommunalsteuerXml.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QGroupBox;
class OrvTextBox;
class Drucker;
namespace vb {
class FlexGrid;
}

class frmGemeinde : public OrvFormular {
    Q_OBJECT
public:
    explicit frmGemeinde(QWidget* eltern = nullptr);

    // The monthly list answers with the monthly topic, the yearly declarations with theirs.
    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return m_modus == 1 ? 1 : 0; }
    uint8_t HilfeThema() const override { return m_modus == 1 ? 3 : 2; }

    static QString HinweisText(int modus, int nummer);

    // The monthly computation with its list and the municipality grid.
    void GemeindelisteBerechnen();
    void SteuernummernErmitteln();
    void SteuernummerGewaehlt();
    void DateinameBilden();
    // 1 preview, 2 print of KommSt 1 (KommSt 2 while "Formular KommSt2" is ticked), 3 the preview
    // and then the declaration file: the checks run first; a refusal shows its message.
    void ErklaerungAusgeben(int aktion);
    // Writes the declaration file of the chosen tax number (1 KOMMST1, 2 KOMMST2), prints the
    // withdrawal protocol, and with the portal setting on hands the text to the upload.
    void KommunalsteuerXMLErstellen(int art);
    // Shows "Anmeldung FinanzOnline" for the text; "Daten erfolgreich an Finanzonline versandt"
    // only when the portal accepted it.
    void AnFinanzOnlineSenden(const QString& xml);
    // The plain declaration of the chosen municipality: preview or paper.
    void KommunalsteuererklaerungDrucken(bool vorschau);

    const Kommunalsteuer::Ergebnis& Ergebnis() const { return m_ergebnis; }
    int Oeffnungsmodus() const { return m_modus; }
    const Kommunalsteuererklaerung::Jahresbemessung& Jahresbemessung() const { return m_jahresbemessung; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void HinweisSetzen(int nummer);
    void reiterGewechselt(int reiter);
    void listeDrucken();
    void kommSt2Geklickt();
    void rueckziehungUebernehmen();
    void rueckziehungEntfernen();
    void verzeichnisAendern();
    void finanzonlineGeklickt();
    void schaltflaecheBeschriften();
    KommunalsteuerEingaben::Formularangaben formularangaben() const;
    QStringList spalte0(const vb::FlexGrid* g) const;
    std::vector<KommunalsteuerXml::Gemeinde> erklaerteGemeinden(int art) const;

    int m_modus = 0;
    int m_monat = 0;
    bool m_laedt = true;
    int m_hinweis = 1;
    Kommunalsteuer::Ergebnis m_ergebnis;
    std::vector<QString> m_steuernummerZeile;
    QStringList m_steuernummern;
    std::vector<Kommunalsteuererklaerung::Gemeindezeile> m_gemeindezeilen;
    // The yearly bases as the last display of a form left them (printed entries rounded to cents).
    Kommunalsteuererklaerung::Jahresbemessung m_jahresbemessung;

    QGroupBox* m_fraGemeinde = nullptr;
    QLabel* m_lblBetrieb = nullptr;
    OrvTextBox* m_txtBetrieb = nullptr;
    QLabel* m_lblInfoBetrieb = nullptr;
    vb::FlexGrid* m_fgr = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    QLabel* m_lblKeineAbrechnungen = nullptr;

    QTabWidget* m_tab = nullptr;
    vb::FlexGrid* m_fgrGemeinden = nullptr;
    QPushButton* m_cmdLesen = nullptr;
    QPushButton* m_cmdDruckenKommunalsteuer = nullptr;
    QLabel* m_lblKeineAbrechnungen2 = nullptr;
    Drucker* m_dru = nullptr;
    vb::FlexGrid* m_fgrSteuernummern = nullptr;
    vb::FlexGrid* m_fgrGemeindekennziffern = nullptr;
    QCheckBox* m_chkKommSt2 = nullptr;
    QLabel* m_lblMonatSchliessung = nullptr;
    OrvTextBox* m_txtMonatSchliessung = nullptr;
    OrvTextBox* m_txtSendedatum = nullptr;
    OrvTextBox* m_txtDateiname = nullptr;
    OrvTextBox* m_txtVerzeichnis = nullptr;
    QPushButton* m_cmdLaufwerkVerzeichnis = nullptr;
    QPushButton* m_cmdAnzeigen = nullptr;
    QPushButton* m_cmdDruckenKommst1 = nullptr;
    QPushButton* m_cmdFinanzonline = nullptr;
    Drucker* m_druKommst1 = nullptr;
    Drucker* m_druRueckziehung = nullptr;
    OrvTextBox* m_txtGemeindekennziffer = nullptr;
    OrvTextBox* m_txtPLZ = nullptr;
    OrvTextBox* m_txtGemeinde = nullptr;
    QPushButton* m_cmdUebernehmen = nullptr;
    vb::FlexGrid* m_fgrRueckziehungen = nullptr;
    QCheckBox* m_chkFinanzonline = nullptr;
};
