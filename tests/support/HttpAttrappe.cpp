/*
 * Runs a minimal HTTP server on one background thread, answering one connection after the other.
 * The constructor binds the socket and starts the thread; bedienen accepts and antworten reads the
 * request, records it and sends the reply the entry asks for. Files, records and the release flag
 * are shared with the test under m_sperre, the end flag and byte counter are atomic.
 */
#include "HttpAttrappe.h"

#include <QUrl>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvtest {

HttpAttrappe::HttpAttrappe()
{
    m_lauscher = ::socket(AF_INET, SOCK_STREAM, 0);
    int ja = 1;
    ::setsockopt(m_lauscher, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    sockaddr_in adr{};
    adr.sin_family = AF_INET;
    adr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname below reads it back. m_port is set
    // before the thread starts and not changed afterwards, so it needs no lock.
    adr.sin_port = 0;
    ::bind(m_lauscher, reinterpret_cast<sockaddr*>(&adr), sizeof adr);
    ::listen(m_lauscher, 8);
    socklen_t laenge = sizeof adr;
    ::getsockname(m_lauscher, reinterpret_cast<sockaddr*>(&adr), &laenge);
    m_port = ntohs(adr.sin_port);
    m_faden = std::thread([this] { bedienen(); });
}

HttpAttrappe::~HttpAttrappe()
{
    // Set before the release, so that a thread woken from a stall or busy with the endless body
    // finds it and leaves its loop; otherwise join() would wait long.
    m_ende = true;
    freigeben();
    ::shutdown(m_lauscher, SHUT_RDWR);
    ::close(m_lauscher);
    if (m_faden.joinable())
        m_faden.join();
}

void HttpAttrappe::Datei(const QString& pfad, const QByteArray& inhalt, Verhalten v)
{
    // The key is compared with the percent-decoded request target, so it starts with "/" and
    // includes a query, if there is one.
    std::lock_guard l(m_sperre);
    m_dateien[pfad] = {inhalt, v};
}

QStringList HttpAttrappe::anfragen() const
{
    std::lock_guard l(m_sperre);
    return m_anfragen;
}

QString HttpAttrappe::alleKoepfe() const
{
    std::lock_guard l(m_sperre);
    return m_koepfe;
}

void HttpAttrappe::freigeben()
{
    std::lock_guard l(m_sperre);
    // Stays set: once released, later stalling entries are sent without a pause.
    m_freigegeben = true;
    m_freigabe.notify_all();
}

void HttpAttrappe::bedienen()
{
    while (!m_ende) {
        pollfd p{m_lauscher, POLLIN, 0};
        // The 100 ms limit makes the loop look at m_ende regularly even when nobody connects.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const int s = ::accept(m_lauscher, nullptr, nullptr);
        if (s < 0)
            return;
        antworten(s);
        ::close(s);
    }
}

void HttpAttrappe::antworten(int s)
{
    QByteArray kopf;
    char block[4096];
    while (!kopf.contains("\r\n\r\n")) {
        const ssize_t n = ::read(s, block, sizeof block);
        if (n <= 0)
            return;
        kopf.append(block, n);
    }
    const QString text = QString::fromLatin1(kopf.left(kopf.indexOf("\r\n\r\n")));
    const QString zeile = text.section(QStringLiteral("\r\n"), 0, 0);
    Eintrag e;
    bool gefunden = false;
    {
        std::lock_guard l(m_sperre);
        m_anfragen << zeile;
        m_koepfe += text + QStringLiteral("\r\n\r\n");
        const QString pfad = QUrl::fromPercentEncoding(zeile.section(u' ', 1, 1).toLatin1());
        gefunden = m_dateien.contains(pfad);
        // Copied under the lock, so that the sending below runs without it and the test can read
        // the records or release a stall meanwhile.
        if (gefunden)
            e = m_dateien.value(pfad);
    }
    // MSG_NOSIGNAL turns a client's early close into a failed send; without it SIGPIPE would end
    // the test process.
    const auto senden = [s](const QByteArray& b) { return ::send(s, b.constData(), size_t(b.size()), MSG_NOSIGNAL) == b.size(); };
    if (!gefunden) {
        senden("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    QByteArray antwort = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: application/octet-stream\r\n";
    const bool nurKopf = zeile.startsWith(u"HEAD");
    if (e.verhalten != Verhalten::OhneLaenge && !(e.verhalten == Verhalten::Aufgeblaeht && !nurKopf))
        antwort += "Content-Length: " + QByteArray::number(e.inhalt.size()) + "\r\n";
    antwort += "\r\n";
    if (!senden(antwort) || zeile.startsWith(u"HEAD"))
        return;
    const qsizetype haelfte = e.inhalt.size() / 2;
    switch (e.verhalten) {
    // Content-Length has announced the full size: of 10 bytes, 5 arrive before the connection
    // closes.
    case Verhalten::Abgeschnitten:
        senden(e.inhalt.left(haelfte));
        return;
    case Verhalten::Aufgeblaeht: {
        if (!senden(e.inhalt))
            return;
        m_gesendet += e.inhalt.size();
        const QByteArray block(1 << 16, 'x');
        // 300 MiB in blocks of 64 KiB are at most 4800 rounds.
        for (qint64 n = 0; n < 300LL * 1024 * 1024 && !m_ende.load(); n += block.size()) {
            if (!senden(block))
                return;
            m_gesendet += block.size();
        }
        return;
    }
    case Verhalten::Stocken: {
        senden(e.inhalt.left(haelfte));
        std::unique_lock l(m_sperre);
        // The condition is checked before waiting, so a release that came earlier is not missed.
        m_freigabe.wait(l, [this] { return m_freigegeben; });
        l.unlock();
        senden(e.inhalt.mid(haelfte));
        return;
    }
    default:
        senden(e.inhalt);
    }
}

} // namespace orvtest
