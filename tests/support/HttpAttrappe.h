#pragma once
// A small HTTP server on the loopback interface for the transfer tests, in the shape of the SMTP
// stand-in of the e-mail tests: it serves the files it is given (GET and HEAD, "Connection: close")
// and can misbehave on purpose: stall in the middle of a body until released, cut a body short,
// leave out Content-Length, or answer 404 for a path it does not know. It records every request
// line and header block it receives.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace orvtest {

class HttpAttrappe {
public:
    // Aufgeblaeht: HEAD announces the content's length, GET sends it without a length and then
    // goes on sending (up to 300 MiB) until the client closes.
    enum class Verhalten { Normal, OhneLaenge, Abgeschnitten, Stocken, Aufgeblaeht };
    HttpAttrappe();
    ~HttpAttrappe();
    void Datei(const QString& pfad, const QByteArray& inhalt, Verhalten v = Verhalten::Normal);
    int port() const { return m_port; }
    QString basis() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QStringList anfragen() const;  // the request lines, "GET /pfad HTTP/1.1"
    QString alleKoepfe() const;    // every header block received, joined
    void freigeben();              // a stalled body goes on
    qint64 gesendet() const { return m_gesendet.load(); }  // body bytes the client took

private:
    void bedienen();
    void antworten(int s);
    struct Eintrag {
        QByteArray inhalt;
        Verhalten verhalten = Verhalten::Normal;
    };
    int m_lauscher = -1;
    int m_port = 0;
    std::thread m_faden;
    mutable std::mutex m_sperre;
    std::condition_variable m_freigabe;
    bool m_freigegeben = false;
    std::atomic<bool> m_ende{false};
    std::atomic<qint64> m_gesendet{0};
    QMap<QString, Eintrag> m_dateien;
    QStringList m_anfragen;
    QString m_koepfe;
};

} // namespace orvtest
