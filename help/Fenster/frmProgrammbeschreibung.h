#pragma once
// The help browser "Programmbeschreibung": eleven choices with their section buttons, the topic
// list, the topic as rich text, the full-text search ("&Index:") and "&Drucken". A click on a
// figure reference in the text shows the figure. The table of contents and the search lie in
// help/Inhaltsverzeichnis, the texts in help/basHilfeLohn. gProgrammbeschreibungOffen is -1 while
// the window exists (written only here).
#include "Formulare/OrvFormular.h"

#include <QString>
#include <array>
#include <cstdint>

class OrvTextBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
namespace vb { class FlexGrid; }

class frmProgrammbeschreibung : public OrvFormular {
    Q_OBJECT
public:
    explicit frmProgrammbeschreibung(QWidget* eltern = nullptr);
    uint8_t HilfeKapitel() const override { return 8; }
    uint8_t HilfeAbschnitt() const override { return 1; }
    uint8_t HilfeThema() const override { return 1; }
    ~frmProgrammbeschreibung() override;

    // Read by the tests.
    uint8_t AktuelleAuswahl() const { return m_aktuelleAuswahl; }
    uint8_t AktuellerAbschnitt() const { return m_aktuellerAbschnitt; }
    uint8_t AktuellesThema() const { return m_aktuellesThema; }
    const QString& Trefferschluessel(int n) const { return m_trefferschluessel.at(n); }
    const QString& Thema(int thema, int abschnitt) const { return m_themen[thema][abschnitt]; }
    bool FokusZurListe() const { return m_fokusZurListe; }

protected:
    void Aktiviert() override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void auswahlBeginnen(int kapitel);
    void auswahlFuellen(int kapitel);
    void abschnitteLeeren();
    void abschnitteFreigeben();
    void themenListen(int abschnitt);
    void listeKlick();
    void themaAnzeigen();
    void suchfeldBekommtFokus();
    void suchfeldVerliertFokus();
    void suchen();
    void fokusNachSuche(QWidget* ziel);
    void drucken();
    void textKlick();
    void begruessungZeigen();
    void statusZeigen(const QString& text);
    void schliessen();
    bool taste(QObject* objekt, QKeyEvent* e);

    std::array<QRadioButton*, 11> m_opt{};
    std::array<QRadioButton*, 10> m_optKapitel{};
    OrvTextBox* m_txtSuche = nullptr;
    QLineEdit* m_txtSuche2 = nullptr;
    QLineEdit* m_txtWegenTab = nullptr;
    vb::FlexGrid* m_fgr = nullptr;
    QTextEdit* m_txt = nullptr;
    QTextEdit* m_txtKommentar = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    QLabel* m_lblGesetzestexte = nullptr;

    // Topic titles of the current choice: [topic 0..20][section 0..9].
    std::array<std::array<QString, 10>, 21> m_themen;
    std::array<QString, 102> m_trefferschluessel;
    uint8_t m_aktuelleAuswahl = 0;
    uint8_t m_aktuellerAbschnitt = 0;
    uint8_t m_aktuellesThema = 0;
    bool m_listeBereit = false;
    bool m_fokusZurListe = false;
    bool m_aktiviert = false;
    int m_gesendeteTabs = 0;  // Tab presses this window synthesised and lets pass
};
