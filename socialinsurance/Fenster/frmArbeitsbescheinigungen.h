#pragma once
// "Arbeitsbescheinigung" ("&Laufend" -> "A&rbeitsbescheinigungen", Ctrl+R): tab "Dienst&nehmer"
// finds one employment, tab "&Entgelt / Sonstiges" shows what was loaded (socialinsurance/
// Arbeitsbescheinigung) and takes the user's statements and pay months, tab "&Arbeitsbescheinigung"
// previews the certificate and "&Drucken" prints it (socialinsurance/ArbeitsbescheinigungDruck).
// Nothing is stored; another employee or closing discards the inputs.
#include "Formulare/OrvFormular.h"
#include "socialinsurance/ArbeitsbescheinigungDruck.h"

#include <array>
#include <map>

class Drucker;
class OrvTextBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
namespace vb { class FlexGrid; }

class frmArbeitsbescheinigungen : public OrvFormular {
    Q_OBJECT
public:
    explicit frmArbeitsbescheinigungen(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 6; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 5; }

    static inline const QString kName = QStringLiteral("frmArbeitsbescheinigungen");
    static inline const QString kTitel = QStringLiteral("Arbeitsbescheinigung");
    static const QString kHinweise[9];

    // Loads the employment selected in the list (nothing without a selected data row).
    void DienstnehmerLaden();
    // The page on the preview (true) or the printer (false); false when a check refused.
    bool ArbeitsbescheinigungDrucken(bool vorschau);
    // The number of copies from position 63 of the firm's settings (0 or no digit: 1).
    static int Exemplare(const QString& firmenEinstellungen);
    // What the window holds for the printout.
    ArbeitsbescheinigungDruck::Eingaben Eingaben() const;
    const Arbeitsbescheinigung::Daten& Geladen() const { return m_daten; }
    Drucker* Druckersteuerung() const { return m_dru; }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    QString EingabeBeschreibung() const override;

private:
    void zuruecksetzen();
    void listeFuellen();
    void reiterGewechselt(int index);
    void hinweisSetzen(int nummer);
    void bezugszeileBearbeiten(int richtung);
    void streifenVerbergen();
    // Names the strip's fields for a box by the column and the row the strip stands on (0: none yet).
    void streifenBenennen(int zeile);
    void urlaubWaehlen(int art);
    void kuendigungWaehlen(int art);
    void drucken();
    void vonDatumGeaendert(OrvTextBox* von, OrvTextBox* bis);
    bool tasteBehandeln(QObject* objekt, QKeyEvent* e);
    // The amount cell of grid row `zeile` as the strip holds it: the amount it takes, else the text
    // as typed, marked with the reason.
    void bezugszelleSetzen(int zeile);
    void bezugszelleMarkieren(int zeile, const QString& grund);
    // The check of every action that reads the inputs, and of the employee page that empties them:
    // every field of the certificate (also the days and dates of a statement not chosen), then the
    // pay grid's amounts; false after the message that named the field or the cell.
    bool eingabenPruefen();

    int m_bereit = 0;
    // The page the window stands on: a page change that a field refuses leaves it as it was.
    int m_seite = 0;
    // While a refusal brings the certificate's page back to the front: that is no page change.
    bool m_seiteZurueck = false;
    // The pay grid's row the strip was last put on (its texts are that row's); -1: none yet.
    int m_streifenZeile = -1;
    int m_urlaubArt = 2;
    int m_kuendigungArt = 0;
    Arbeitsbescheinigung::Daten m_daten;
    // Grid rows whose amount the strip did not take, with the reason: the cell shows the text as
    // typed, and nothing is printed while one stands.
    std::map<int, QString> m_verweigerteBezuege;

    QTabWidget* m_tabAB = nullptr;
    OrvTextBox* m_txtZuname = nullptr;
    vb::FlexGrid* m_fgrDN = nullptr;
    OrvTextBox* m_txtAustrittsgrund = nullptr;
    OrvTextBox* m_txtEndeEntgeltanspruch = nullptr;
    OrvTextBox* m_txtBezuegeBezahltBis = nullptr;
    OrvTextBox* m_txtTeilzeitVon = nullptr;
    OrvTextBox* m_txtTeilzeitBis = nullptr;
    OrvTextBox* m_txtUAAnzahlTage = nullptr;
    OrvTextBox* m_txtKueVon = nullptr;
    OrvTextBox* m_txtKueBis = nullptr;
    std::array<QRadioButton*, 6> m_optUE{};  // 1 to 5
    std::array<QRadioButton*, 4> m_optKue{};  // 0 to 3
    vb::FlexGrid* m_fgrBezuege = nullptr;
    QWidget* m_pic = nullptr;
    OrvTextBox* m_txtBezug = nullptr;
    OrvTextBox* m_txtJaNein = nullptr;
    OrvTextBox* m_txtUnterbrechungen = nullptr;
    OrvTextBox* m_txtSteuerung = nullptr;
    Drucker* m_dru = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
};
