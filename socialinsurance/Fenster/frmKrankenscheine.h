#pragma once
// "Verwaltung der Krankenscheine": employee by employee the bookkeeper ticks the sick notes (K, F,
// Z, U) for the employee, the spouse and up to seven children, prints them onto the pre-printed
// forms and records them for the fees; the tab "Sonstiges" shows the year's fees and keeps the
// amounts per fund for the contribution statement, the tab "ausgefolgt" lists and prints the
// issued notes of a quarter. The window shows and collects; the register, its rules and the prints
// are socialinsurance/Krankenscheine and socialinsurance/KrankenscheinDruck.
#include "Formulare/OrvFormular.h"
#include "Formulare/Satzfenster.h"
#include "masterdata/Krankenscheinregister.h"
#include "socialinsurance/Krankenscheine.h"

#include <QStringList>
#include <array>

class OrvTextBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Drucker;
namespace vb { class FlexGrid; }

class frmKrankenscheine : public OrvFormular, public Satzfenster {
    Q_OBJECT
public:
    explicit frmKrankenscheine(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 8; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 5; }

    enum Reiter { kDienstnehmer = 0, kAusgabe = 1, kVorgaben = 2, kSonstiges = 3, kAusgefolgt = 4 };

    // The print of the ticked notes: every one (alle) or the first only.
    void KrankenscheineDrucken(bool alle);
    void GebuehrenuebersichtFuellen();
    void AusgefolgteScheineLesen();
    void ListeDrucken();

    int DienstnehmerNummer() const { return m_dn; }
    // The employee is found by his name or number in the search field; loaded is the one whose
    // notes the output page shows (that page is open only while he is).
    QList<QWidget*> Schluesselfelder() const override;
    QString GeladenerSchluessel() const override;
    const Krankenscheine::Personen& Personen() const { return m_personen; }
    const QStringList& Vorgaben() const { return m_vorgaben; }
    const QStringList& Scheineinstellungen() const { return m_einstellungen; }
    const Krankenscheinregister::Gebuehren& Gebuehren() const { return m_gebuehren; }
    Drucker* Druckersteuerung() const { return m_dru; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void aufbauen();
    void verbinden();
    void laden();
    void hinweis(int code);

    void neuerDienstnehmer();
    // Whether the lines the next employee empties take their texts; else the first that does not is
    // named (one box) and shown.
    bool naechsterDienstnehmerMoeglich();
    // Whether a holiday period typed or notes ticked but not noted may go with what follows (the
    // next employee, the close: `danach` ends the one question).
    bool ungemerktesVerwerfen(const char* danach);
    void scheineAbwaehlen();
    // The first person's line that does not take its text; none when all do.
    QWidget* verweigerndePerson() const;
    // The persons' lines: whether each takes its text; the same with the box of the first that does not.
    bool personenAngenommen() const;
    bool personenPruefen();
    void DienstnehmerWaehlen();
    // `personenLesen` false (another quarter typed): the persons stay as they stand, typed ones too;
    // they belong to the employee, not to the quarter, and only the window's steps store them.
    void QuartalsscheineLaden(bool personenLesen = true);
    void PersonFreigeben(int n);
    void nameGeaendert(int n);
    void nummerOhneNamen(int n);
    void nummerGeaendert(int n);
    void QuartalAusMonat();
    void UrlaubsfelderSteuern();
    void SchaltflaechenSteuern();
    void vormerken();
    void scheinLoeschen();
    void personenSpeichern();
    void reiterGewechselt(int reiter);
    void druckerGewaehlt();
    void betraegeZeigen();
    std::array<bool, 36> wahl() const;
    bool tasteBehandeln(QObject* objekt, QKeyEvent* e);

    // ---- state
    int m_dn = 0;
    int m_geladen = 0;
    int m_aktuellePerson = 0;
    int m_geladenesQuartal = 0;
    bool m_personenGeaendert = false;
    bool m_loeschvorgang = false;
    bool m_setzen = false;  // the window sets boxes itself: no user change
    int m_letzterReiter = 0;
    Krankenscheine::Personen m_personen;
    Krankenscheinregister::Gebuehren m_gebuehren{};
    QStringList m_vorgaben;
    QStringList m_einstellungen;

    // ---- controls
    QTabWidget* m_tab = nullptr;
    OrvTextBox* m_txtZuname = nullptr;
    vb::FlexGrid* m_fgrDN = nullptr;
    QWidget* m_fraAusstellen = nullptr;
    OrvTextBox* m_txtMonat = nullptr;
    OrvTextBox* m_txtQuartal = nullptr;
    OrvTextBox* m_txtAusstellungsdatum = nullptr;
    std::array<OrvTextBox*, 9> m_txtFuer{};
    std::array<OrvTextBox*, 9> m_txtVersNr{};
    std::array<std::array<QCheckBox*, 9>, 4> m_chk{};
    std::array<QCheckBox*, 3> m_chkVerrDN{};
    std::array<QCheckBox*, 3> m_chkVerrEhe{};
    QCheckBox* m_chkVerrechnen3 = nullptr;
    OrvTextBox* m_txtUrlaubVon = nullptr;
    OrvTextBox* m_txtUrlaubBis = nullptr;
    vb::FlexGrid* m_fgrBisher = nullptr;
    QPushButton* m_cmdDruck = nullptr;
    QPushButton* m_cmdProbedruck = nullptr;
    QPushButton* m_cmdVormerken = nullptr;
    QCheckBox* m_chkRueck = nullptr;
    QComboBox* m_comDrucker = nullptr;
    QComboBox* m_comPapiergroesse = nullptr;
    QComboBox* m_comPapierzufuhr = nullptr;
    QRadioButton* m_optHochformat = nullptr;
    QRadioButton* m_optQuerformat = nullptr;
    OrvTextBox* m_txtRandLinks = nullptr;
    OrvTextBox* m_txtRandOben = nullptr;
    OrvTextBox* m_txtDienstgeber = nullptr;
    QCheckBox* m_chkKrankenkasse = nullptr;
    QCheckBox* m_chkGebuehren = nullptr;
    vb::FlexGrid* m_fgrMonatsuebersicht = nullptr;
    OrvTextBox* m_txtMonat2 = nullptr;
    std::array<OrvTextBox*, 4> m_txtBetrag{};
    std::array<QLabel*, 4> m_lblKrankenkasse{};
    std::array<bool, 4> m_betragFrei{};  // the slot has a fund (box 0 always)
    OrvTextBox* m_txtMonatListe = nullptr;
    OrvTextBox* m_txtQuartalListe = nullptr;
    QPushButton* m_cmdLesen = nullptr;
    QPushButton* m_cmdListeDrucken = nullptr;
    vb::FlexGrid* m_fgrListe = nullptr;
    Drucker* m_dru = nullptr;
};
