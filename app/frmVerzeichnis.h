#pragma once
// The directory chooser "Laufwerk / Verzeichnis abändern": the window that called it (its code in
// gVerzeichnisAufrufer) handed its directory in gVerzeichnisAuswahl and usually disabled itself;
// the chooser offers the drives of the drive table and their directories and, on OK, writes the
// chosen directory into that window's box. Closing enables the caller again. The rules and the
// caller table are in Verzeichnisauswahl.
#include "Formulare/OrvFormular.h"

#include <QPointer>
#include <QString>
#include <cstdint>

class OrvTextBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;
class Verzeichnisbaum;

class frmVerzeichnis : public OrvFormular {
    Q_OBJECT
public:
    explicit frmVerzeichnis(QWidget* eltern = nullptr);

    // The directory list's current directory (a path of this file system); "" when none.
    QString Verzeichnisliste() const;
    // The chooser has no extended help: F1 does nothing.
    bool HatHilfethema() const override { return false; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void laden();
    void laufwerkGewaehlt(int index);
    void verzeichnisGewaehlt();
    void ok();
    // Shows the drive in the drive list and its directory tree, without the change rules.
    void laufwerkZeigen(QChar buchstabe);
    void verzeichnisZeigen(const QString& pfad);
    QChar laufwerkInDerListe() const;
    // False while a caller that keeps the main menus off itself is open.
    bool menuesSchalten() const;

    QComboBox* m_drv = nullptr;
    Verzeichnisbaum* m_path = nullptr;
    OrvTextBox* m_txt = nullptr;
    QTextEdit* m_txtLeer = nullptr;
    QLabel* m_lblHinweise = nullptr;
    QPushButton* m_cmdOK = nullptr;

    // The caller as it was when the chooser opened: a caller closed meanwhile gets nothing.
    uint8_t m_code = 0;
    uint8_t m_zeile = 0;
    QPointer<QWidget> m_aufrufer;
    QString m_letzterPfad;   // the last accepted path
    QChar m_gemerktesLaufwerk;
    bool m_geladen = false;
};
