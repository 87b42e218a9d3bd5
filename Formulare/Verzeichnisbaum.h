#pragma once
// The directory list of the windows that pick a directory: the directories of a drive, the way down
// to the one shown opened, each level read when the clerk opens or chooses it. A directory in the
// held working directory is read through the handle kept for it, a link there neither followed nor
// listed (a stranger's directory there is listed but not read: its way leads nowhere), so the list
// never walks a name of that directory by its path.
#include <QString>
#include <QTreeWidget>

class Verzeichnisbaum : public QTreeWidget {
    Q_OBJECT
public:
    // The data role under which a row holds its directory (without a final "/").
    static constexpr int kPfadRolle = Qt::UserRole + 1;

    explicit Verzeichnisbaum(QWidget* eltern = nullptr);

    // Shows `pfad` (a directory of this file system) under the root `wurzel` (the drive's own
    // directory, which is no row of its own) as the current row, without reporting it. False, and
    // the list unchanged, when `pfad` is no directory.
    bool Zeigen(const QString& pfad, const QString& wurzel);
    // The directory of the current row, without a final "/"; "" when none (the root shown).
    QString Verzeichnis() const;

signals:
    // The clerk chose another row: its directory, without a final "/".
    void Gewaehlt(const QString& pfad);

private:
    void fuellen(QTreeWidgetItem* eintrag);
    QTreeWidgetItem* neuerEintrag(QTreeWidgetItem* oben, const QString& pfad);
};
