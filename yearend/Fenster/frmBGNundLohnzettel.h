#pragma once
// The annual returns of the accounting year: the employees still employed on 31 December, the
// completeness check of the year's payroll runs, the contribution bases of a fund and account
// (shown, printed, queued or cancelled) and the batch of wage slips L16 or notices of a tax office
// and tax number queued in the outbox. The rules, records and writes are the modules of yearend/.
#include "Formulare/OrvFormular.h"
#include "masterdata/clsArbeitsstaette.h"
#include "yearend/Beitragsgrundlagen.h"
#include "yearend/Jahresmerkmale.h"

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QGroupBox;
namespace vb { class FlexGrid; }

class frmBGNundLohnzettel : public OrvFormular {
    Q_OBJECT
public:
    explicit frmBGNundLohnzettel(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return 1; }
    uint8_t HilfeThema() const override { return 0; }

    static const QString kHinweis1;
    // The hint of the page "Lohnzettel u.Mitteilungen": what to choose before the files are made.
    static const QString kHinweisLohnzettel;
    // The hint of the BGN page: it names the page's button as the year captions it.
    static QString Hinweis2(int jahr);
    // Said when there is nothing to build: a statement without lines ("Wiener Gebietskrankenkasse,
    // Kto.Nr. 123", the statement's frame title), a year without a tax office to build for.
    static QString LeererNachweis(const QString& kasseUndKonto, int jahr);
    static QString KeinFinanzamt(bool mitteilungen, int jahr);

private:
    void laden();
    void reiterGewechselt(int index);
    void hinweisSetzen(int nummer);
    void meldungsstatusLaden();
    void vollstaendigkeit();
    void kasseGewaehlt();
    void wiedergeben();
    void drucken();
    void sammeln();
    void stornieren();
    void stornoUmschalten();
    void dnHerausnehmen();
    void optionGewechselt();
    void erstellen();

    Jahresmerkmale::Stand m_stand;
    Beitragsgrundlagen::Ergebnis m_bgn;
    std::vector<clsArbeitsstaette> m_arbeitsstaetten;
    int m_auswahlKrankenkasse = 0;
    QString m_auswahlKontonummer;
    int m_auswahlFinanzamt = 0;
    int32_t m_auswahlSteuernummer = 0;
    bool m_geladen = false;
    int m_hinweis = 1;

    QTabWidget* m_tabBGN = nullptr;
    QGroupBox* m_fraBGN = nullptr;
    QPushButton* m_cmdVollstaendigkeit = nullptr;
    vb::FlexGrid* m_fgrDN = nullptr;
    QLabel* m_lblInfo = nullptr;
    QPushButton* m_cmdWiedergeben = nullptr;
    QPushButton* m_cmdStornieren = nullptr;
    QCheckBox* m_chkStorno = nullptr;
    vb::FlexGrid* m_fgrKrankenkassen = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    QPushButton* m_cmdSammeln = nullptr;
    vb::FlexGrid* m_fgrBGN = nullptr;
    vb::FlexGrid* m_fgrBGN2 = nullptr;
    vb::FlexGrid* m_fgrFA = nullptr;
    QRadioButton* m_optLohnzettel = nullptr;
    QRadioButton* m_optMitteilungen = nullptr;
    QCheckBox* m_chkKorrektur = nullptr;
    QCheckBox* m_chkStornoLZ = nullptr;
    QPushButton* m_cmdErstellen = nullptr;
};
