#include "Formulare/Verzeichnisbaum.h"

#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int kGelesenRolle = Qt::UserRole + 2;

// The directories in `verzeichnis`, by name in the order the clerk reads them, hidden ones left out.
QStringList unterverzeichnisse(const QString& verzeichnis)
{
    const QByteArray weg = Ortsrechte::Verzeichnispfad(verzeichnis);
    const bool innen = weg.startsWith("/proc/self/fd/");
    QStringList namen;
    DIR* d = ::opendir(weg.constData());
    if (d == nullptr)
        return namen;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        bool art = e->d_type == DT_DIR;
        // Outside the working directory a link to a directory counts as one, as the clerk sees it;
        // inside it a link is no directory of the program's.
        if (e->d_type == DT_UNKNOWN || (e->d_type == DT_LNK && !innen)) {
            struct stat st {};
            art = ::fstatat(::dirfd(d), e->d_name, &st, innen ? AT_SYMLINK_NOFOLLOW : 0) == 0 && S_ISDIR(st.st_mode);
        }
        if (art)
            namen << QFile::decodeName(e->d_name);
    }
    ::closedir(d);
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return namen;
}

// Whether `pfad` is a directory, read as the list reads it.
bool istVerzeichnis(const QString& pfad)
{
    struct stat st {};
    return ::stat(Ortsrechte::Verzeichnispfad(pfad).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString ohneTrennzeichen(QString pfad)
{
    while (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    return pfad;
}

} // namespace

Verzeichnisbaum::Verzeichnisbaum(QWidget* eltern) : QTreeWidget(eltern)
{
    setColumnCount(1);
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* eintrag) { fuellen(eintrag); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* eintrag) {
        if (eintrag == nullptr)
            return;
        fuellen(eintrag);
        // Reported once the list has settled on the row: the window that hears it may show another
        // directory, which makes the rows anew.
        const QString pfad = eintrag->data(0, kPfadRolle).toString();
        QMetaObject::invokeMethod(this, [this, pfad] {
            if (Verzeichnis() == pfad)
                emit Gewaehlt(pfad);
        }, Qt::QueuedConnection);
    });
}

bool Verzeichnisbaum::Zeigen(const QString& pfad, const QString& wurzel)
{
    const QString ziel = ohneTrennzeichen(Pfade::LokalerPfad(pfad));
    const QString oben = ohneTrennzeichen(wurzel.isEmpty() ? QStringLiteral("/") : wurzel);
    if (ziel.isEmpty() || !istVerzeichnis(ziel))
        return false;
    QTreeWidgetItem* eintrag = nullptr;
    const QSignalBlocker sperre(this);
    clear();
    for (const QString& name : unterverzeichnisse(oben))
        neuerEintrag(nullptr, Pfade::MitTrennzeichen(oben) + name);
    const QString rest = ziel == oben || !ziel.startsWith(Pfade::MitTrennzeichen(oben)) ? QString()
                                                                                      : ziel.mid(Pfade::MitTrennzeichen(oben).size());
    QString weg = oben;
    for (const QString& teil : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        weg = Pfade::MitTrennzeichen(weg) + teil;
        QTreeWidgetItem* naechster = nullptr;
        const int n = eintrag ? eintrag->childCount() : topLevelItemCount();
        for (int i = 0; i < n && naechster == nullptr; ++i) {
            QTreeWidgetItem* k = eintrag ? eintrag->child(i) : topLevelItem(i);
            if (k->text(0) == teil)
                naechster = k;
        }
        // A part the listing leaves out (a hidden directory) still stands on the way.
        if (naechster == nullptr)
            naechster = neuerEintrag(eintrag, weg);
        if (eintrag != nullptr)
            eintrag->setExpanded(true);
        eintrag = naechster;
        fuellen(eintrag);
    }
    if (eintrag != nullptr) {
        eintrag->setExpanded(true);
        setCurrentItem(eintrag);
        scrollToItem(eintrag, QAbstractItemView::PositionAtCenter);
    }
    return true;
}

QString Verzeichnisbaum::Verzeichnis() const
{
    const QTreeWidgetItem* e = currentItem();
    return e ? e->data(0, kPfadRolle).toString() : QString();
}

void Verzeichnisbaum::fuellen(QTreeWidgetItem* eintrag)
{
    if (eintrag->data(0, kGelesenRolle).toBool())
        return;
    eintrag->setData(0, kGelesenRolle, true);
    const QString pfad = eintrag->data(0, kPfadRolle).toString();
    // What stands already (the way to the directory shown) keeps its row, in the order of the rest.
    QList<QTreeWidgetItem*> da = eintrag->takeChildren();
    for (const QString& name : unterverzeichnisse(pfad)) {
        const auto gleich = std::find_if(da.begin(), da.end(), [&](const QTreeWidgetItem* k) { return k->text(0) == name; });
        if (gleich != da.end()) {
            eintrag->addChild(*gleich);
            da.erase(gleich);
        } else {
            neuerEintrag(eintrag, Pfade::MitTrennzeichen(pfad) + name);
        }
    }
    eintrag->addChildren(da);
    eintrag->setChildIndicatorPolicy(eintrag->childCount() > 0 ? QTreeWidgetItem::ShowIndicator
                                                                : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QTreeWidgetItem* Verzeichnisbaum::neuerEintrag(QTreeWidgetItem* oben, const QString& pfad)
{
    auto* e = oben ? new QTreeWidgetItem(oben) : new QTreeWidgetItem(this);
    e->setText(0, QFileInfo(pfad).fileName());
    e->setData(0, kPfadRolle, pfad);
    // Whether it holds directories is known once it is read; until then it may be opened.
    e->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return e;
}
