#pragma once
// Another station's user in a child process of his own, ready before the test's own work begins:
// each time he is asked he does his deed (renaming a directory aside, putting a link in its place)
// and answers whether it went as he wished. The asking end is inherited, so a piece of work that
// runs as another user in a child of its own (AlsBenutzer) can ask him at the very step it names
// (a hook of the program), and the swap is not a race.
#include "AndererBenutzer.h"
#include "Kindstation.h"
#include "Namensfalle.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <cstdio>
#include <functional>
#include <grp.h>
#include <memory>
#include <unistd.h>

#include <gtest/gtest.h>

namespace orvtest {

class Gehilfe {
public:
    Gehilfe(const orvtest::Benutzer& wer, std::function<bool()> tat)
    {
        if (::pipe(m_anfrage) != 0 || ::pipe(m_antwort) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        m_kind = std::make_unique<orvtest::Kindstation>([this, wer, tat](const orvtest::Kindstation::Pipe& p) {
            if (::setgroups(wer.gruppen.size(), wer.gruppen.data()) != 0 || ::setresgid(wer.gid, wer.gid, wer.gid) != 0
                || ::setresuid(wer.uid, wer.uid, wer.uid) != 0)
                return;
            p.senden('B');
            char z = 0;
            while (::read(m_anfrage[0], &z, 1) == 1) {
                const char a = tat() ? 'J' : 'N';
                (void)!::write(m_antwort[1], &a, 1);
            }
        });
        m_bereit = m_kind->lesen() == 'B';
    }
    ~Gehilfe()
    {
        m_kind.reset();
        for (int fd : {m_anfrage[0], m_anfrage[1], m_antwort[0], m_antwort[1]})
            if (fd >= 0)
                ::close(fd);
    }
    bool bereit() const { return m_bereit; }
    // Asks for the deed and waits for its answer (from any process that inherited this object).
    bool bitten() const
    {
        const char z = 'T';
        char a = 0;
        return ::write(m_anfrage[1], &z, 1) == 1 && ::read(m_antwort[0], &a, 1) == 1 && a == 'J';
    }

private:
    int m_anfrage[2] = {-1, -1};
    int m_antwort[2] = {-1, -1};
    std::unique_ptr<orvtest::Kindstation> m_kind;
    bool m_bereit = false;
};

// Makes `verzeichnis` a working directory the stations share (02770 of their group, root's) and
// everything in it, at any depth, `wer`'s, of the stations' group: a fixture's working directory
// in which a station's user works in a child of his own.
inline void StationGeben(const QString& verzeichnis, const Benutzer& wer)
{
    GeteiltesVerzeichnis(verzeichnis, kStationsgruppe, 02770);
    const NamensfalleBeiseite selbst;
    QDirIterator alles(verzeichnis, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (alles.hasNext())
        (void)!::lchown(QFile::encodeName(alles.next()).constData(), wer.uid, kStationsgruppe);
}

// Renames the directory `name` aside (to `name` + ".beiseite") and puts a link to `ziel` in its
// place: the deed of a neighbour who may rename in the directory it lies in.
inline bool GegenVerweisTauschen(const QString& name, const QString& ziel)
{
    const NamensfalleBeiseite selbst;
    const QByteArray n = QFile::encodeName(name);
    return ::rename(n.constData(), QFile::encodeName(name + QStringLiteral(".beiseite")).constData()) == 0
        && ::symlink(QFile::encodeName(ziel).constData(), n.constData()) == 0;
}

} // namespace orvtest
