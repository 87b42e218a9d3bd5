/*
 * Couples a drive combo box with a directory tree and keeps the directory shown as one path ending
 * in a separator. The user's choices leave as signals: a new drive is only reported, and the tree
 * follows once LaufwerkWechseln or VerzeichnisZeigen is called. The showing methods emit nothing,
 * so a window can correct the display from its own handler. LaufwerkeFuellen has to run before
 * LaufwerkZeigen can find a letter.
 */
#include "Formulare/Verzeichnisliste.h"

#include "Formulare/Verzeichnisbaum.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "platform/MsgBox.h"
#include "platform/Pfade.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

Verzeichnisliste::Verzeichnisliste(QWidget* eltern) : QWidget(eltern)
{
    auto* aufbau = new QVBoxLayout(this);
    aufbau->setContentsMargins(0, 0, 0, 0);
    m_drv = new QComboBox(this);
    m_drv->setObjectName(QStringLiteral("drv"));
    m_baum = new Verzeichnisbaum(this);
    m_baum->setObjectName(QStringLiteral("Path"));
    aufbau->addWidget(m_drv);
    aufbau->addWidget(m_baum, 1);
    connect(m_drv, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Without a current row the index is -1 and the item data has no first character to read.
        if (index >= 0)
            emit LaufwerkGewechselt(m_drv->itemData(index).toString().at(0));
    });
    connect(m_baum, &Verzeichnisbaum::Gewaehlt, this, [this](const QString& pfad) {
        m_aktuell = Pfade::MitTrennzeichen(pfad);
        emit VerzeichnisGewechselt(m_aktuell);
    });
}

void Verzeichnisliste::LaufwerkeFuellen()
{
    if (gLaufwerke[0].isEmpty())
        basHardwareinformationen::LaufwerkeErmitteln(0);
    // Clearing and refilling move the current index, which would otherwise report a drive nobody
    // chose.
    const QSignalBlocker sperre(m_drv);
    m_drv->clear();
    for (const QString& eintrag : gLaufwerke[0].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar b = eintrag.at(0).toUpper();
        const auto l = Pfade::LaufwerkZuBuchstabe(b);
        // The data holds the capital letter that LaufwerkZeigen searches for: entry "c" shows as
        // "c:  " plus its mount point, with data "C".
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
    // The size test keeps the root: "/mnt/a//" becomes "/mnt/a", "/" stays.
    while (ziel.size() > 1 && ziel.endsWith(QLatin1Char('/')))
        ziel.chop(1);
    QString wurzel = QStringLiteral("/");
    if (const auto l = Pfade::LaufwerkDesPfads(ziel))
        wurzel = l->einhaengepunkt;
    if (ziel.isEmpty() || !m_baum->Zeigen(ziel, wurzel))
        return false;
    // Set only once the tree has accepted the directory, so after a refusal LaufwerkWechseln still
    // finds the old drive through it.
    m_aktuell = Pfade::MitTrennzeichen(ziel);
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
    // The order matters: an unknown letter is never dereferenced, and the tree moves only for a
    // reachable drive.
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

QTreeView* Verzeichnisliste::path() const { return m_baum; }
