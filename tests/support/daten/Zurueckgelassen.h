#pragma once
// What a backup or restore cut off by a kill leaves in the working directory, made by the program
// itself in a child process killed there: a cleaner takes only what the program made, so its
// leftovers are never laid by hand.
#include "Dateien.h"
#include "Kindstation.h"
#include "Namensfalle.h"

#include "data/InterneSicherung.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace orvtest {

// The directory "<praefix>-XXXXXX" in `in` of a backup or restore killed while it held the files
// `dateien` (a few bytes each), aged `alter` seconds with everything in it; "" when none was made.
inline QString AbgebrochenesZwischenverzeichnis(const QString& in, const QString& praefix, const QStringList& dateien,
                                                int alter = 600)
{
    const QStringList muster{praefix + QStringLiteral("-*")};
    // The test's own looks at the directory, by its names.
    const QStringList vorher = [&] {
        NamensfalleBeiseite selbst;
        return QDir(in).entryList(muster, QDir::Dirs | QDir::Hidden);
    }();
    {
        Kindstation kind([&](const Kindstation::Pipe& p) {
            InterneSicherung::Zwischenverzeichnis z(in, praefix);
            if (!z.gueltig())
                return;
            for (const QString& name : dateien) {
                QFile f(z.durchGriff(name));
                if (f.open(QIODevice::WriteOnly))
                    f.write("Rest einer Sicherung");
            }
            p.halten();
        });
        if (kind.lesen() != 'H')
            return QString();
        kind.beenden(true);
    }
    NamensfalleBeiseite selbst;
    for (const QString& name : QDir(in).entryList(muster, QDir::Dirs | QDir::Hidden)) {
        if (vorher.contains(name))
            continue;
        const QDir dir(QDir(in).filePath(name));
        for (const QString& n : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            Altern(dir.filePath(n), alter);
        Altern(dir.path(), alter);
        return dir.path();
    }
    return QString();
}

} // namespace orvtest
