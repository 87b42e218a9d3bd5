#include "Formulare/Verzeichnisliste.h"

#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "platform/MsgBox.h"
#include "platform/Pfade.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

Verzeichnisliste::Verzeichnisliste(QWidget* eltern) : QWidget(eltern)
{
    auto* aufbau = new QVBoxLayout(this);
    aufbau->setContentsMargins(0, 0, 0, 0);
    m_drv = new QComboBox(this);
    m_drv->setObjectName(QStringLiteral("drv"));
    m_modell = new QFileSystemModel(this);
    m_modell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_modell->setReadOnly(true);
    m_path = new QTreeView(this);
    m_path->setObjectName(QStringLiteral("Path"));
    m_path->setModel(m_modell);
    for (int spalte = 1; spalte < m_modell->columnCount(); ++spalte)
        m_path->hideColumn(spalte);
    m_path->setHeaderHidden(true);
    // The model reads directories in the background: each level that arrives on the way to the
    // shown directory is opened, until the directory itself is the current row.
    connect(m_modell, &QFileSystemModel::directoryLoaded, this, [this](const QString& geladen) {
        if (!m_aktuell.startsWith(Pfade::MitTrennzeichen(geladen)))
            return;
        QString ziel = m_aktuell;
        while (ziel.size() > 1 && ziel.endsWith(QLatin1Char('/')))
            ziel.chop(1);
        const QModelIndex i = m_modell->index(ziel);
        if (!i.isValid() || i == m_path->rootIndex())
            return;
        const QSignalBlocker sperre(m_path->selectionModel());
        for (QModelIndex oben = i.parent(); oben.isValid() && oben != m_path->rootIndex(); oben = oben.parent())
            m_path->expand(oben);
        m_path->setCurrentIndex(i);
        m_path->scrollTo(i, QAbstractItemView::PositionAtCenter);
    });
    aufbau->addWidget(m_drv);
    aufbau->addWidget(m_path, 1);
    connect(m_drv, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit LaufwerkGewechselt(m_drv->itemData(index).toString().at(0));
    });
    connect(m_path->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (!i.isValid())
            return;
        m_aktuell = Pfade::MitTrennzeichen(m_modell->filePath(i));
        emit VerzeichnisGewechselt(m_aktuell);
    });
}

void Verzeichnisliste::LaufwerkeFuellen()
{
    if (gLaufwerke[0].isEmpty())
        basHardwareinformationen::LaufwerkeErmitteln(0);
    const QSignalBlocker sperre(m_drv);
    m_drv->clear();
    for (const QString& eintrag : gLaufwerke[0].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar b = eintrag.at(0).toUpper();
        const auto l = Pfade::LaufwerkZuBuchstabe(b);
        m_drv->addItem(QString(b).toLower() + QStringLiteral(":  ") + (l ? l->einhaengepunkt : QString()), QString(b));
    }
}

QChar Verzeichnisliste::Laufwerk() const
{
    const QVariant b = m_drv->currentData();
    return b.isValid() ? b.toString().at(0) : QChar();
}

void Verzeichnisliste::LaufwerkZeigen(QChar buchstabe)
{
    const int index = m_drv->findData(QString(buchstabe.toUpper()));
    if (index < 0)
        return;
    const QSignalBlocker sperre(m_drv);
    m_drv->setCurrentIndex(index);
}

bool Verzeichnisliste::VerzeichnisZeigen(const QString& pfad)
{
    QString ziel = Pfade::LokalerPfad(pfad);
    while (ziel.size() > 1 && ziel.endsWith(QLatin1Char('/')))
        ziel.chop(1);
    if (ziel.isEmpty() || !QFileInfo(ziel).isDir())
        return false;
    QString wurzel = QStringLiteral("/");
    if (const auto l = Pfade::LaufwerkDesPfads(ziel))
        wurzel = l->einhaengepunkt;
    const QSignalBlocker sperre(m_path->selectionModel());
    m_modell->setRootPath(wurzel);
    m_path->setRootIndex(m_modell->index(wurzel));
    // The drive's own directory is the list's root, which is no row of its own.
    m_aktuell = Pfade::MitTrennzeichen(ziel);
    const QModelIndex i = ziel == wurzel ? QModelIndex() : m_modell->index(ziel);
    for (QModelIndex oben = i.parent(); oben.isValid(); oben = oben.parent())
        m_path->expand(oben);
    m_path->setCurrentIndex(i);
    if (i.isValid())
        m_path->scrollTo(i, QAbstractItemView::PositionAtCenter);
    return true;
}

QString Verzeichnisliste::Verzeichnis() const
{
    return m_aktuell;
}

bool Verzeichnisliste::LaufwerkWechseln(QChar buchstabe)
{
    basLohn::MauszeigerSetzen(11);
    const auto l = Pfade::LaufwerkZuBuchstabe(buchstabe);
    const bool gut = l && basHardwareinformationen::LaufwerkErreichbar(QString(buchstabe) + QLatin1Char(':'))
                     && VerzeichnisZeigen(l->einhaengepunkt);
    basLohn::MauszeigerSetzen(0);
    if (gut)
        return true;
    vb::MsgBox(QStringLiteral("Auf das Laufwerk '") + QString(buchstabe).toUpper()
                   + QStringLiteral(":\\' kann nicht zugegriffen werden. Eventuell Diskette einlegen und diesen Vorgang "
                                    "wiederholen."),
               vb::vbOKOnly);
    if (const auto zurueck = Pfade::LaufwerkDesPfads(Verzeichnis()))
        LaufwerkZeigen(zurueck->buchstabe);
    return false;
}
