#pragma once
// A drive list over the drive table ("drv") and the directory list of the chosen drive ("Path"),
// as the windows that pick a directory show them side by side. The window decides what a change
// means (a refused drive goes back with LaufwerkZeigen); the control only shows and reports.
#include <QChar>
#include <QString>
#include <QWidget>

class QComboBox;
class QTreeView;
class Verzeichnisbaum;

class Verzeichnisliste : public QWidget {
    Q_OBJECT
public:
    explicit Verzeichnisliste(QWidget* eltern = nullptr);

    // Fills the drive list from the drive table (gLaufwerke, rebuilt when empty).
    void LaufwerkeFuellen();
    // The drive letter in the drive list; a null character when none.
    QChar Laufwerk() const;
    // Shows a drive or a directory without reporting a change.
    void LaufwerkZeigen(QChar buchstabe);
    bool VerzeichnisZeigen(const QString& pfad);
    // The directory chosen in the directory list (a path of this file system, ending in "/"); ""
    // when none.
    QString Verzeichnis() const;
    // The user's change of drive: the directory list goes to the drive (hourglass meanwhile). A
    // drive that cannot be read is told ("Auf das Laufwerk 'A:\' kann nicht zugegriffen werden. …")
    // and the drive list goes back to the drive of the directory still shown; false then.
    bool LaufwerkWechseln(QChar buchstabe);

    QComboBox* drv() const { return m_drv; }
    QTreeView* path() const;

signals:
    // The user chose another drive (its letter) or another directory (a path ending in "/").
    void LaufwerkGewechselt(QChar buchstabe);
    void VerzeichnisGewechselt(const QString& pfad);

private:
    QComboBox* m_drv = nullptr;
    Verzeichnisbaum* m_baum = nullptr;
    QString m_aktuell;
};
