#pragma once
// "Kommunalsteuererklärungen sammeln:": a payroll bureau lists the KOMMST1 files of the accounting
// year in a directory, marks which ones to take (column "J/N?", double click toggles) and joins
// them into "KOMMST.XML" in the same directory, or prints the list. The listing, the join and the
// print live in monthend/KommunalsteuerSammeln; the window shows and collects. The directory is
// the installation's "FinanzOnline_Kommst", shared with the municipal tax window.
#include "Formulare/OrvFormular.h"

class QPushButton;
class QRadioButton;
class OrvTextBox;
class Drucker;
namespace vb {
class FlexGrid;
}

class frmKommunalsteuererklaerungenSammeln : public OrvFormular {
    Q_OBJECT
public:
    explicit frmKommunalsteuererklaerungenSammeln(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return 1; }
    uint8_t HilfeThema() const override { return 6; }

    void DateienLesen();
    void AlleMarkieren(const QString& Wert);
    bool ErstelldatumPruefen(QString& Meldung) const;
    static QString Hinweis();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void umschalten();
    void erstellen();
    void drucken();
    void verzeichnisAendern();
    QString verzeichnis() const;

    OrvTextBox* m_txtVerzeichnis = nullptr;
    QPushButton* m_cmdLaufwerkVerzeichnis = nullptr;
    OrvTextBox* m_txtSendedatum = nullptr;
    vb::FlexGrid* m_fgrKommst = nullptr;
    QRadioButton* m_optKommstJa = nullptr;
    QRadioButton* m_optKommstNein = nullptr;
    QPushButton* m_cmdKommstErstellen = nullptr;
    QPushButton* m_cmdKommstDrucken = nullptr;
    QPushButton* m_cmdSchliessen = nullptr;
    Drucker* m_dru = nullptr;
};
