#include "AndererBenutzer.h"
#include "Namensfalle.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvtest {

bool BenutzerwechselMoeglich() { return ::geteuid() == 0; }

Kindergebnis AlsBenutzer(const Benutzer& wer, const std::function<bool()>& arbeit, int sekunden, mode_t umaske)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return Kindergebnis::Fehler;
    if (pid == 0) {
        // Groups first: once the user id is given up, nothing else may be changed.
        if (::setgroups(wer.gruppen.size(), wer.gruppen.data()) != 0 || ::setresgid(wer.gid, wer.gid, wer.gid) != 0
            || ::setresuid(wer.uid, wer.uid, wer.uid) != 0)
            ::_exit(3);
        ::umask(umaske);
        int code = 2;
        try {
            code = arbeit() ? 0 : 1;
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    // Polled, not waited for: a child that hangs is killed at its time, so the test goes on.
    for (int i = 0; i < sekunden * 50; ++i) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (!WIFEXITED(status))
                return Kindergebnis::Fehler;
            switch (WEXITSTATUS(status)) {
            case 0: return Kindergebnis::Ja;
            case 1: return Kindergebnis::Nein;
            default: return Kindergebnis::Fehler;
            }
        }
        if (r < 0)
            return Kindergebnis::Fehler;
        QThread::msleep(20);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return Kindergebnis::Zeitablauf;
}

void GeteiltesVerzeichnis(const QString& pfad, gid_t gruppe, mode_t rechte)
{
    // The one who sets up the shared directory does so by its name.
    const NamensfalleBeiseite selbst;
    QDir().mkpath(pfad);
    const QByteArray name = QFile::encodeName(pfad);
    (void)!::chown(name.constData(), 0, gruppe);
    (void)!::chmod(name.constData(), rechte);
}

} // namespace orvtest
