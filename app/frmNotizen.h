#pragma once
// The notes window ("&Sonstiges" → "&Notizen zur Lohnverrechnung"): ten tabs of formatted notes
// of the folder with their captions, the shared rich-text toolbar and the print of a tab. It shows
// and collects; reading, writing and the print's layout are the module Notizen's.
#include "Formulare/OrvFormular.h"
#include "app/Notizen.h"

#include <cstdint>

class Drucker;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTextEdit;
class QToolBar;

class frmNotizen : public OrvFormular {
    Q_OBJECT
public:
    explicit frmNotizen(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 8; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 3; }

    // -1 once a note or a caption was edited.
    int16_t Geaendert() const { return m_geaendert; }
    // The tabs whose note or caption was edited.
    const Notizen::Auswahl& GeaenderteRegister() const { return m_geaenderteRegister; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void Aktiviert() override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void hinweisZeigen();
    void registerWechseln(int neu);
    void registerZeigen(int index);
    void notizUebernehmen();
    void beschriftungGeaendert(const QString& text);
    void textGeaendert();
    void drucken();

    QTabBar* m_tabNotizen = nullptr;
    QLineEdit* m_txtBezeichnung = nullptr;
    QTextEdit* m_txt = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    QToolBar* m_tlb = nullptr;
    QComboBox* m_comFontname = nullptr;
    QComboBox* m_comFontSize = nullptr;
    Drucker* m_dru = nullptr;
    int m_register = 0;       // the tab shown
    uint8_t m_bereit = 0;     // 1 while a tab's content is shown, 0 while tabs switch
    int16_t m_geaendert = 0;
    Notizen::Auswahl m_geaenderteRegister{};
};
