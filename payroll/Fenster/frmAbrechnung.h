#pragma once
// The payroll run window "Lohn-/Gehaltsabrechnung" for periods from July 2008: six pages, the pick
// list of employees with the month's settled marks, the field hints, the reset for the next
// employee and the page flow up to the result page. It shows and collects; the pick list, the
// checks of the page flow and the hint table are plain modules (AbrechnungsfensterRegeln,
// AbrechnungHinweise), the month's stored data AbrechnungMonatsdaten. Its values live in the run's
// state (LohnlaufZustand), which the calculation reads; the window implements AbrechnungDienste.
#include "app/Formulare/OrvFormular.h"
#include "payroll/AbrechnungDienste.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/LohnlaufZustand.h"

#include <functional>

class Formularaufbau;
class OrvTextBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace vb { class FlexGrid; }

class frmAbrechnung : public OrvFormular, public AbrechnungDienste {
    Q_OBJECT
public:
    // What the window reaches of the main window: the enabling of "&Abrechnungsmonat, Jahr,
    // Betrieb" and the month change's refresh, which the window registers while it is open.
    struct Dienste {
        std::function<void(bool)> monatsmenueFreigeben;
        std::function<void(std::function<void(int16_t)>)> monatswechselAnmelden;
    };
    // The employee load: takes the employee of z.mDNNummer into the window (fields, pages, list
    // hidden) or refuses with its own message, setting z.mDNNummer back to 0. It is expected to set
    // mLadenLaeuft and mZunameErsterFokus to -1 while it runs, mLadenLaeuft back to 0 at its end.
    using Lader = std::function<void(frmAbrechnung&)>;
    static void DienstnehmerLadenSetzen(Lader lader);

    explicit frmAbrechnung(Dienste dienste = {}, QWidget* eltern = nullptr);
    ~frmAbrechnung() override;

    uint8_t HilfeKapitel() const override;
    // The window opens at its smallest size, which fits the main window's area.
    QSize sizeHint() const override { return minimumSizeHint(); }
    uint8_t HilfeAbschnitt() const override { return m_hilfeAbschnitt; }
    uint8_t HilfeThema() const override { return m_hilfeThema; }

    // The run's state and the window's own values.
    LohnlaufZustand z;
    AbrechnungsfensterRegeln::Fensterwerte w;

    // The reset for the next employee (pages 0 and 5, the list's frame, empty fields).
    void FormularZuruecksetzen() override;
    // The settled marks of `monat` (the month change calls it while the window is open).
    void AbgerechneteDN(int monat);
    // The pick list for a search text and kind (0 all, 1 clerks, 2 workers, 3 by number).
    void DienstnehmerlisteFuellen(QString suchtext, int art);
    // Enter in the name field: confirms the selected row, or reports a miss.
    void DienstnehmerSuchen();
    // Hands the employee of z.mDNNummer to the employee load.
    void DienstnehmerLaden();
    // The sick-note fees of the run's month, counted into z.mKrankenscheingebuehren.
    void KrankenscheingebuehrenZaehlen();
    // The hint `nummer` with its help topic (0: the page's default).
    void HilfetextAnzeigen(int nummer, uint8_t thema);
    // Controls <-> run state.
    void EingabenLesen();
    void EingabenZeigen();

    // AbrechnungDienste.
    int Meldung(const QString& text, int stil) override;
    bool EingabenUebernehmen() override;
    void UZWRAutomatischAbrechnen() override;
    void AbrechnungDrucken(int modus) override;
    void AbrechnungSpeichern() override;
    int DNBeschaeftigungsart(int dnNummer) const override;

    // Controls the rules and the tests reach.
    QTabWidget* tabAbr = nullptr;
    QGroupBox* fraSeite1 = nullptr;
    QGroupBox* fraDienstnehmer = nullptr;
    OrvTextBox* txtZuname = nullptr;
    QPushButton* cmdDNNummer = nullptr;
    QPushButton* cmdArbeiter = nullptr;
    QPushButton* cmdAngestellte = nullptr;
    QPushButton* cmdAndererDN = nullptr;
    QLabel* lblMonat = nullptr;
    QLabel* lblInfoSZ = nullptr;
    vb::FlexGrid* fgrDN = nullptr;
    vb::FlexGrid* fgrLohnarten = nullptr;
    vb::FlexGrid* fgrVorgemerkt = nullptr;
    QPushButton* cmdDrucken = nullptr;
    QPushButton* cmdSpeichern = nullptr;
    OrvTextBox* txtBetrieb = nullptr;
    QLabel* lblBetrieb = nullptr;
    OrvTextBox* txtMonat = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void aufbauen();
    void listePlatzieren();
    void seiteDNBezug(Formularaufbau& a);
    void seiteSonstiges(Formularaufbau& a);
    void seiteSZ(Formularaufbau& a);
    void seiteAufrollung(Formularaufbau& a);
    void seiteAbrechnung(Formularaufbau& a);
    void seiteDrucken(Formularaufbau& a);
    void verbinden();
    void seiteGewechselt(int neu);
    void seitenwechsel(int neu, int vorher);
    void seiteWaehlen(int seite);
    void fokus(const QString& name);
    void zunameFokus();
    void zunameVerlassen(QWidget* neu);
    bool zunameTaste(int keyCode);
    QWidget* steuerelement(const QString& name) const;
    void setzeAktiv(const QString& name, bool an);
    void setzeSichtbar(const QString& name, bool an);

    Dienste m_dienste;
    uint8_t m_hilfeAbschnitt = 0;
    uint8_t m_hilfeThema = 1;
    int m_seite = 0;
    bool m_gezeigt = false;

    // ---- Storing the run: the two buttons of the result page, the message to all employees
    // and the emptying of a month (AbrechnungsfensterSpeichern.cpp).
public:
    void cmdDrucken_Click();
    void cmdSpeichern_Click();
    void MonatLeeren(uint8_t monat);

private:
    void speichernVerbinden();
    void speicherwerteLesen();
    bool laufSpeichern();
    void mitteilungAlleDNSpeichern();
};
