/*
 * Springs two traps for tests: a thread that frees a reader stuck on a named pipe, and a patch to
 * the sizes a ZIP archive declares. The guard's thread and its destructor share m_fertig under
 * m_sperre and wake each other through m_ende. The patch reads the whole archive into memory,
 * changes bytes in place and writes it back at the same length.
 */
#include "Fallen.h"
#include "Namensfalle.h"

#include <QFile>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orvtest {

Pipewaechter::Pipewaechter(const QString& pipe, int sekunden) : m_pipe(QFile::encodeName(pipe))
{
    m_faden = std::thread([this, sekunden] {
        std::unique_lock<std::mutex> lock(m_sperre);
        // The wait gives up the lock, so the destructor can set m_fertig meanwhile; if it does so
        // in time, the thread ends without touching the pipe.
        if (m_ende.wait_for(lock, std::chrono::seconds(sekunden), [this] { return m_fertig; }))
            return;
        m_ausgeloest = true;
        while (!m_fertig) {
            // With O_NONBLOCK the open fails at once when no reader is there, so this thread
            // cannot hang itself. When one is waiting, the open and close give it an end of file.
            const int fd = ::open(m_pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            m_ende.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_fertig; });
        }
    });
}

Pipewaechter::~Pipewaechter()
{
    {
        const std::lock_guard<std::mutex> lock(m_sperre);
        m_fertig = true;
    }
    // The lock is already released here; joining while holding it would deadlock, as the thread
    // needs it to wake from its wait.
    m_ende.notify_all();
    m_faden.join();
}

namespace {

quint32 lesen32(const QByteArray& d, qsizetype i)
{
    quint32 w = 0;
    // Lowest byte first: the bytes 50 4B 01 02 give 0x02014B50. The cast to unsigned char keeps
    // bytes from 0x80 up from being sign-extended.
    for (int k = 3; k >= 0; --k)
        w = (w << 8) | static_cast<unsigned char>(d[i + k]);
    return w;
}
quint16 lesen16(const QByteArray& d, qsizetype i)
{
    return static_cast<quint16>(static_cast<unsigned char>(d[i]) | (static_cast<unsigned char>(d[i + 1]) << 8));
}
void schreiben32(QByteArray& d, qsizetype i, quint32 w)
{
    for (int k = 0; k < 4; ++k)
        d[i + k] = static_cast<char>((w >> (8 * k)) & 0xff);
}

} // namespace

bool AngegebeneGroesseSetzen(const QString& archiv, const QByteArray& name, quint32 groesse)
{
    // The test's own change of an archive it made, by its name.
    const NamensfalleBeiseite selbst;
    QFile f(archiv);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray d = f.readAll();
    f.close();
    bool gefunden = false;
    // The bytes "PK\x01\x02" may also turn up inside packed data, so a hit counts only if the name
    // behind it matches. The search goes on after a match, so entries with the same name are all
    // changed.
    for (qsizetype i = d.indexOf("PK\x01\x02"); i >= 0 && i + 46 <= d.size(); i = d.indexOf("PK\x01\x02", i + 4)) {
        const quint16 laenge = lesen16(d, i + 28);
        if (d.mid(i + 46, laenge) != name)
            continue;
        schreiben32(d, i + 24, groesse);
        const quint32 lokal = lesen32(d, i + 42);
        // A size of 0 in the local header stays 0; only a size declared there is replaced.
        if (d.mid(lokal, 4) == QByteArray("PK\x03\x04", 4) && lesen32(d, lokal + 22) != 0)
            schreiben32(d, lokal + 22, groesse);
        gefunden = true;
    }
    // The file is truncated only once a member was found, so an archive without it stays
    // untouched.
    if (!gefunden || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(d) == d.size();
}

} // namespace orvtest
