#pragma once
// The monthly contribution statement ("&Monatsabschluss" -> "&Beitragsnachweisung ..."): the fund
// accounts of the folder's firms with the state of their statement in the outbox, the employees not
// yet settled and the month's leavers, the statement of the chosen account computed from the stored
// payroll runs with its print and its queuing, the cancellation of a statement, the correction
// entered line by line with its receipt, and the list of the SV-group changes of the month.
//
// The window shows and collects; the rules live in socialinsurance/ (Beitragsnachweisrechnung,
// Beitragsnachweisstand, Beitragskorrektur, Beitragsnachweissaetze, Beitragsnachweisvormerkung,
// Aenderungsmeldungen, Beitragsnachweisdruck). Its areas lie in files beside it:
// BeitragsnachweisfensterVorgaben.cpp (fund list, choice, reading, queuing, cancellation),
// BeitragsnachweisfensterKorrektur.cpp (the correction tab), BeitragsnachweisfensterDrucke.cpp
// (the three prints).
#include "Formulare/OrvFormular.h"
#include "socialinsurance/Beitragskorrektur.h"
#include "socialinsurance/Beitragsnachweisrechnung.h"
#include "socialinsurance/Beitragsnachweisstand.h"
#include "yearend/Austrittsgrundlagen.h"

#include <array>
#include <map>
#include <vector>

class Drucker;
class Formularaufbau;
class OrvTextBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
namespace vb { class FlexGrid; }

class frmBeitragsnachweis : public OrvFormular {
    Q_OBJECT
public:
    explicit frmBeitragsnachweis(QWidget* eltern = nullptr);
    ~frmBeitragsnachweis() override;

    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 3; }

protected:
    // A send turns the funds' "vorgem." into what was sent; another month closes the window.
    bool MonatsdatenNeuLesen(Monatsdaten::Anlass anlass) override;
    // Correction lines neither noted nor on a printed receipt go with the window: asked first.
    void closeEvent(QCloseEvent* e) override;

public:

    enum Reiter { kVorgaben = 0, kBN = 1, kBGN = 2, kKorrektur = 3, kAenderungen = 4 };

    // The window's state, readable for the tests.
    int BNMonat() const { return m_bnMonat; }
    int GewaehlteKrankenkasse() const { return m_kasse; }
    QString GewaehlteKontonummer() const { return m_konto; }
    int BNMeldestand() const { return m_meldestand; }
    const std::array<QString, 4>& BNDatensaetze() const { return m_datensaetze; }
    const Beitragsnachweisrechnung::Ergebnis& Statement() const { return m_statement; }
    QString Hinweis() const { return Hinweistext; }

    // The fund list and its status pass; chooses the first row.
    void KrankenkassenlisteAufbauen();
    void HinweisSetzen(int nummer);
    // The open statement rows, the employees not settled and the leavers of the chosen account.
    void MeldestandErmitteln();
    // Reads the chosen account's statement (cmdWiedergeben).
    void Wiedergeben();
    void AenderungsmeldungenErmitteln();
    // The print control, for the tests.
    Drucker& Druckersteuerung() { return *m_dru; }

private:
    void laden();
    void reiterGewechselt(int index);
    void kasseGewaehlt();
    void bnErstellen();
    void bgnGrundlagenErmitteln();
    void bgnStatusZeigen();
    void bgnErstellen();
    void bgnStornieren();
    // the leavers' wage slips: their list with its states, and queuing them (cmdLZ)
    void lzListeAufbauen();
    void lzErstellen();
    void stornieren();
    // BeitragsnachweisfensterKorrektur.cpp
    void korrekturAufbauen(Formularaufbau& a);
    void korrekturVerbinden();
    void korrekturReiterVorbereiten();
    void svGruppeGeaendert();
    void svGruppeVerlassen();
    void korrekturBerechnen();
    void zahlbetragGeaendert();
    void eintragen();
    void korrekturzeileZuruecksetzen();
    bool zeileInArbeitPruefen();
    bool korrekturVerwerfen();
    // Whether the line being typed holds a code or an amount not yet entered into the list.
    bool eingabezeileGetippt() const;
    void korrekturzeileLoeschen();
    void nebenbeitragLoeschen();
    void korrekturKasseGewaehlt();
    void korrekturVormerken();
    void belegGueltigMachen(bool gueltig);
    Beitragskorrektur::Zeilen korrekturZeilen() const;
    void gitterFuellen();
    // BeitragsnachweisfensterDrucke.cpp
    void statementDrucken();
    void belegDrucken();
    void aenderungenDrucken();

    int m_bnMonat = 0;
    int m_kasse = 0;
    QString m_konto;
    int m_meldestand = 0;
    bool m_bereit = false;
    std::vector<Beitragsnachweisstand::Paar> m_paare;
    std::vector<int> m_offeneSatzarten;
    struct Abrechnung {
        int krankenkasse = 0;
        QString kontonummer;
    };
    std::map<int, Abrechnung> m_abgerechnet;  // the month's stored runs by employee number
    // The month's leavers by their employment periods (number -> the period ending in the month).
    std::map<int, Austrittsgrundlagen::Zeitraum> m_ausgeschieden;
    bool m_ausgeschiedenGelesen = false;
    std::array<QString, 4> m_datensaetze;
    Beitragsnachweisrechnung::Ergebnis m_statement;
    Beitragskorrektur::Einordnung m_einordnung;
    QString m_code;  // the code of the line being typed, in capitals, as m_einordnung took it
    Beitragskorrektur::Zeilen m_zeilen;
    bool m_belegGedruckt = false;
    std::vector<Austrittsgrundlagen::Zeile> m_bgnZeilen;
    int m_bgnStatus = 0;
    int m_lzStatus = 0;          // 0 none, 1 queued, 2 sent
    bool m_lzErstellt = false;   // queued in this window: cmdLZ stays off
    bool m_lzNeuAufbauen = true; // the next status pass rebuilds the wage-slip list

    QTabWidget* m_tab = nullptr;
    vb::FlexGrid* m_fgrKrankenkassen = nullptr;
    QPushButton* m_cmdWiedergeben = nullptr;
    QPushButton* m_cmdStornieren = nullptr;
    vb::FlexGrid* m_fgrDN = nullptr;
    QLabel* m_lblAusgeschieden = nullptr;
    vb::FlexGrid* m_fgrAusgeschieden = nullptr;
    vb::FlexGrid* m_fgrLZ = nullptr;
    QPushButton* m_cmdLZ = nullptr;
    QCheckBox* m_chkLZKorrektur = nullptr;
    QCheckBox* m_chkStorno = nullptr;
    QGroupBox* m_fraBN = nullptr;
    vb::FlexGrid* m_fgrBN = nullptr;
    QPushButton* m_cmdBN = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    std::array<QLabel*, 3> m_lblBemessungen{};
    QLabel* m_lblAnzahlArbeiter = nullptr;
    QLabel* m_lblAnzahlArbeiterlehrlinge = nullptr;
    QLabel* m_lblAnzahlAngestellte = nullptr;
    QLabel* m_lblAnzahlAngestelltenlehrlinge = nullptr;
    QLabel* m_lblGeringfArbeiter = nullptr;
    QLabel* m_lblGeringfAngestellte = nullptr;
    QLabel* m_lblBGNVorhanden = nullptr;
    QLabel* m_lblVorschreibebetrieb = nullptr;
    vb::FlexGrid* m_fgrBGN = nullptr;
    QPushButton* m_cmdBGN = nullptr;
    QPushButton* m_cmdStornoBGN = nullptr;
    QLabel* m_lblBGNErstellt = nullptr;
    // correction
    vb::FlexGrid* m_fgrKrankenkasseKorrektur = nullptr;
    QLabel* m_lblMonat = nullptr;
    OrvTextBox* m_txtMonat = nullptr;
    OrvTextBox* m_txtJahr = nullptr;
    OrvTextBox* m_txtSVGruppe = nullptr;
    QLabel* m_lblLaufend = nullptr;
    OrvTextBox* m_txtLaufend = nullptr;
    QLabel* m_lblSZ = nullptr;
    OrvTextBox* m_txtSZ = nullptr;
    OrvTextBox* m_txtSumme = nullptr;
    OrvTextBox* m_txtProzent = nullptr;
    QLabel* m_lblZahlbetragKorrektur = nullptr;
    OrvTextBox* m_txtZahlbetrag = nullptr;
    QPushButton* m_cmdEintragen = nullptr;
    vb::FlexGrid* m_fgrKorrektur = nullptr;
    vb::FlexGrid* m_fgrNebenbeitraege = nullptr;
    QLabel* m_lblAnzahlArbeiterMalus = nullptr;
    OrvTextBox* m_txtAnzahlArbeiterMalus = nullptr;
    QLabel* m_lblAnzahlAngestellteMalus = nullptr;
    OrvTextBox* m_txtAnzahlAngestellteMalus = nullptr;
    QPushButton* m_cmdBelegDrucken = nullptr;
    QPushButton* m_cmdKorrektur = nullptr;
    // change notices
    vb::FlexGrid* m_fgrAenderungsmeldungen = nullptr;
    QPushButton* m_cmdDruckenAenderungsmeldungen = nullptr;
    Drucker* m_dru = nullptr;
};
