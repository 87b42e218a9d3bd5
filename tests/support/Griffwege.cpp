/*
 * Parts a held directory from its name for the length of a scope, so that a test can tell access
 * by name from access through the handle. The constructor takes hold first, then renames the
 * directory and copies it back; the destructor lets go, deletes the renamed one and restores an
 * earlier hold.
 */
#include "Griffwege.h"
#include "Namensfalle.h"

#include "platform/Ortsrechte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvtest {

namespace {

bool kopieren(const QString& von, const QString& nach)
{
    if (!QDir().mkpath(nach))
        return false;
    for (const QFileInfo& fi : QDir(von).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString ziel = nach + QStringLiteral("/") + fi.fileName();
        // A linked directory is not descended into, so a link cycle cannot cause endless
        // recursion.
        if (fi.isDir() && !fi.isSymLink()) {
            if (!kopieren(fi.absoluteFilePath(), ziel))
                return false;
        } else if (!QFile::copy(fi.absoluteFilePath(), ziel))
            return false;
    }
    return true;
}

} // namespace

GetrennterGriff::GetrennterGriff(const QString& verzeichnis)
{
    QString ohne = verzeichnis;
    while (ohne.endsWith(u'/'))
        ohne.chop(1);
    m_name = ohne + QStringLiteral("/");
    // Must be asked before the hold below, which would make the answer true in any case.
    m_vorherGehalten = Ortsrechte::ArbeitsverzeichnisGriff() >= 0;
    if (!Ortsrechte::ArbeitsverzeichnisHalten(m_name))
        return;
    NamensfalleBeiseite selbst;
    const QString gehalten = ohne + QStringLiteral(".gehalten");
    if (QDir().rename(ohne, gehalten) && kopieren(gehalten, ohne))
        m_gehalten = gehalten + QStringLiteral("/");
}

GetrennterGriff::~GetrennterGriff()
{
    Ortsrechte::ArbeitsverzeichnisLoslassen();
    if (!m_gehalten.isEmpty()) {
        NamensfalleBeiseite selbst;
        QDir(m_gehalten).removeRecursively();
    }
    // Where the test held its directory before (the common fixture does), the name is held again, so
    // that the rest of the test runs under the trap.
    if (m_vorherGehalten)
        Ortsrechte::ArbeitsverzeichnisHalten(m_name);
}

} // namespace orvtest
