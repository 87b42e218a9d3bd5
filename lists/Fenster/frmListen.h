#pragma once
// "Dienstnehmerlisten": the employees of the current firm in three variants of columns (widths per
// user), filtered by kind and exit, sorted by a click on a header and printed; the tab
// "Datenausgabe" writes the listed employees' master data as a text file; the lists by cost centre
// and of the e-card fees. The rules live in lists/ (Dienstnehmerlisten, DienstnehmerlistenDruck,
// Stammdatenausgabe, Kostenstellenliste, Ecardliste); the window shows and collects.
#include "Formulare/OrvFormular.h"
#include "lists/Dienstnehmerlisten.h"
#include "lists/Stammdatenausgabe.h"

#include <array>
#include <map>

class Drucker;
class OrvTextBox;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class clsArbeitsstaette;
namespace vb { class FlexGrid; }

class frmListen : public OrvFormular {
    Q_OBJECT
public:
    explicit frmListen(QWidget* eltern = nullptr);
    ~frmListen() override;

    uint8_t HilfeKapitel() const override { return 6; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 7; }

    void ListeFuellen();
    void SpalteZeigen(int spalte, bool zeigen);
    void SpaltenbreitenMerken();
    void HinweisSetzen(int modus);
    static QString Hinweis(int modus);
    int Variante() const { return m_variante; }
    // The employee numbers of the list grid in its order (the selection of the text output).
    std::vector<int> Auswahl() const;
    Stammdatenausgabe::Auswahl AusgabeAuswahl() const;
    Drucker* Druckersteuerung() const { return m_dru; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void laden();
    void reiterGewechselt(int reiter);
    Dienstnehmerlisten::Filter filter() const;
    void drucken();
    void datenAusgeben();
    void verzeichnisAendern();
    void gruppenFreigeben();
    void kostenstellenFuellen();
    void ecardFuellen();
    void breitenSpeichern();

    int m_variante = 1;
    bool m_geladen = false;
    bool m_verzeichnisGeaendert = false;
    Dienstnehmerlisten::Varianten m_breiten;
    Dienstnehmerlisten::Scan m_scan;
    std::map<int, clsArbeitsstaette>* m_arbeitsstaetten = nullptr;

    QTabWidget* m_tabListen = nullptr;
    QGroupBox* m_fraVarianten = nullptr;
    vb::FlexGrid* m_fgr = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    std::array<QCheckBox*, Dienstnehmerlisten::kSpalten> m_chkSpalten{};
    QRadioButton* m_optAlleDN = nullptr;
    QRadioButton* m_optNurAngestellte = nullptr;
    QRadioButton* m_optNurArbeiter = nullptr;
    QRadioButton* m_optFreieDN = nullptr;
    QCheckBox* m_chkAusgeschieden = nullptr;

    std::array<QCheckBox*, Stammdatenausgabe::kGruppenAnzahl> m_chkGruppen{};
    QRadioButton* m_optOhneWiedereintritte = nullptr;
    QRadioButton* m_optMitWiedereintritten = nullptr;
    OrvTextBox* m_txtVerzeichnis = nullptr;
    OrvTextBox* m_txtDateiname = nullptr;
    QPushButton* m_cmdLaufwerkVerzeichnis = nullptr;
    QPushButton* m_cmdDatenausgeben = nullptr;
    vb::FlexGrid* m_fgrFelder = nullptr;

    vb::FlexGrid* m_fgrNachKostenstellen = nullptr;
    QPushButton* m_cmdNachKostenstellenDrucken = nullptr;
    vb::FlexGrid* m_fgrEcard = nullptr;
    QPushButton* m_cmdEcardListeDrucken = nullptr;
    QRadioButton* m_optNachNamenSortieren = nullptr;
    QRadioButton* m_optNachDNNrSortieren = nullptr;
    Drucker* m_dru = nullptr;
};
