#include "AndererBenutzer.h"
#include "Namensfalle.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvtest {

bool BenutzerwechselMoeglich() { return ::geteuid() == 0; }

Kindergebnis AlsBenutzer(const Benutzer& wer, const std::function<bool()>& arbeit, int sekunden, mode_t umaske)
{
    Kind kind(wer, arbeit, umaske);
    return kind.warten(sekunden);
}

Kind::Kind(const Benutzer& wer, const std::function<bool()>& arbeit, mode_t umaske)
{
    int rohr[2];
    if (::pipe(rohr) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(rohr[1]);
        char c = 0;
        ssize_t n;
        while ((n = ::read(rohr[0], &c, 1)) < 0 && errno == EINTR) {
        }
        // Without its start (the test gave up on it) it does nothing.
        if (n != 1)
            ::_exit(4);
        ::close(rohr[0]);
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
    ::close(rohr[0]);
    if (m_pid < 0)
        ::close(rohr[1]);
    else
        m_los = rohr[1];
}

Kind::~Kind()
{
    if (m_los >= 0)
        ::close(m_los);
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

void Kind::los()
{
    if (m_los < 0)
        return;
    (void)!::write(m_los, "l", 1);
    ::close(m_los);
    m_los = -1;
}

Kindergebnis Kind::warten(int sekunden)
{
    if (m_pid <= 0)
        return Kindergebnis::Fehler;
    los();
    const pid_t pid = m_pid;
    m_pid = -1;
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
