#pragma once
// "Daten extern sichern": the open folder's files into one archive in a directory the user picks,
// the tape switch, and the directory remembered for the next time. The archive and the notes in the
// folder's status file are admin/ExterneSicherung; the folder's write lock comes from the factory.
#include "Formulare/OrvFormular.h"

#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class Verzeichnisliste;

class frmDatenSichern : public OrvFormular {
    Q_OBJECT
public:
    explicit frmDatenSichern(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 1; }
    uint8_t HilfeAbschnitt() const override { return 4; }

    // "&Sichern": true when the archive was written (the window then closes).
    bool Sichern();
    // The archive's full path as the window shows it.
    QString Ablage() const;

private:
    void HinweisSetzen(int nummer);
    void AblageAnzeigen();
    void laufwerkGewechselt(QChar buchstabe);
    QString statusdatei() const;
    QString ordnerverzeichnis() const;

    QTabWidget* m_tabSichern = nullptr;
    QCheckBox* m_chkBand = nullptr;
    Verzeichnisliste* m_verzeichnisse = nullptr;
    QLabel* m_lblAblage = nullptr;
    QProgressBar* m_pb = nullptr;
    QPushButton* m_cmdSichern = nullptr;
    QString m_archivname;
    bool m_geladen = false;
};
