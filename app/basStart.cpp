/*
 * Creates a directory path one level at a time. The complete path is tested first, so an existing
 * directory succeeds and a file of that name fails before anything is created. Exceptions end as
 * false, so the result is all a caller has to check.
 */
#include "app/basStart.h"

#include "Grundlagen/basKontext.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace basStart {

bool VerzeichnisAnlegen(const QString& pfad, int16_t leise)
{
    if (Pfade::IstNetzpfad(pfad))
        return false;
    try {
        // The path names the directory even when the caller left out the final separator.
        const QString mitTrenner = Pfade::MitTrennzeichen(pfad);
        QString ohneTrenner = mitTrenner.chopped(1);
        // Chopping "/" leaves nothing and "C:/" leaves only "C:", so a root gets its separator
        // back for the existence test.
        if (ohneTrenner.isEmpty() || (Pfade::HatLaufwerksbuchstaben(ohneTrenner) && ohneTrenner.size() == 2))
            ohneTrenner = mitTrenner;  // the root of a drive
        const QString vorhanden = Pfade::LokalerPfad(ohneTrenner);
        if (vorhanden.isEmpty())
            return false;
        const QFileInfo fi(vorhanden);
        if (fi.exists()) {
            if (fi.isDir())
                return true;
            if (leise == 0)
                vb::MsgBox(QStringLiteral("Es existiert eine Datei mit dem Namen '") + pfad
                               + QStringLiteral("'. Bitte wählen Sie ein anderes Verzeichnis."),
                           vb::vbCritical);
            return false;
        }

        const QString lokal = Pfade::LokalerPfad(mitTrenner);
        const QStringList teile = lokal.split(QLatin1Char('/'));
        // For "/a/b/" the first part is empty, so this starts at "/" and the loop then tries "/a/"
        // and "/a/b/".
        QString stufe = teile.front() + QLatin1Char('/');
        // The part after the last separator is empty; every level before it is created.
        for (int i = 1; i < teile.size() - 1; ++i) {
            const QString teil = teile[i].trimmed();
            // Doubled separators leave empty parts, which name no level.
            if (teil.isEmpty())
                continue;
            stufe += teil + QLatin1Char('/');
            if (QFileInfo(stufe).isDir())
                continue;
            // Levels made before a failure stay; a later call finds them and goes on from there.
            if (!Ortsrechte::VerzeichnisAnlegen(stufe))
                return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool VerzeichnispfadAnlegen(const QString& pfad) { return VerzeichnisAnlegen(pfad, -1); }

} // namespace basStart
