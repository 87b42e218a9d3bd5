/*
 * Lets upload tests run against a real TLS connection or with no network at all. The server's
 * constructor starts a thread that listens, hands the port back and then runs an event loop; the
 * connections are served in that loop. Each complete request is recorded under a mutex before it
 * is answered, so a test can read copies from its own thread. The destructor raises a flag that
 * the loop polls and then waits for the thread. The client class answers from its public fields
 * and keeps the arguments of each upload.
 */
#pragma once
// Stand-ins for the tax portal: a local HTTPS server (QSslServer on 127.0.0.1 in a thread of its
// own, certificates from tests/monthend/daten, see portal-zertifikate.sh there) that answers the
// upload's SOAP request, and a client stand-in that windows tests register in place of the real
// client.
#include "Golden.h"
#include "monthend/Portalupload.h"

#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <atomic>
#include <future>

namespace orvtest {

// A file of tests/monthend/daten.
inline QString Portaldatei(const QString& name)
{
    return Testquellen() + QStringLiteral("/monthend/daten/") + name;
}

class Portalserver {
public:
    // Schweigen still records the request, but sends nothing and leaves the connection open, so
    // the client has to end the wait itself.
    enum class Verhalten { Annehmen, Ablehnen, Schweigen };
    // `zertifikat`: "localhost", "anderer" or "fremd" (see the data directory).
    explicit Portalserver(const QString& zertifikat = QStringLiteral("localhost"), Verhalten v = Verhalten::Annehmen)
        : m_verhalten(v)
    {
        // The thread refers to this local promise, which works because the constructor waits for
        // the result below. Every path through the thread must set the port exactly once: without
        // it the constructor would block forever, and a second call would throw. Port 0 means that
        // the certificate files could not be opened or listening failed.
        std::promise<int> port;
        auto bereit = port.get_future();
        m_faden = QThread::create([this, zertifikat, &port] {
            // The server, the event loop and the timer are created inside the thread, so their
            // signals are handled there and they are destroyed there.
            QSslServer server;
            QSslConfiguration k = QSslConfiguration::defaultConfiguration();
            QFile c(Portaldatei(QStringLiteral("portal-%1.pem").arg(zertifikat)));
            QFile s(Portaldatei(QStringLiteral("portal-%1.key").arg(zertifikat)));
            if (!c.open(QIODevice::ReadOnly) || !s.open(QIODevice::ReadOnly)) {
                port.set_value(0);
                return;
            }
            k.setLocalCertificate(QSslCertificate(c.readAll()));
            k.setPrivateKey(QSslKey(s.readAll(), QSsl::Rsa));
            // No certificate is asked of the client; the client's own check of the server is not
            // affected.
            k.setPeerVerifyMode(QSslSocket::VerifyNone);
            server.setSslConfiguration(k);
            QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this, &server] {
                // Fetches all waiting connections; the condition is always true and the break ends
                // the loop.
                while (QTcpServer* srv = &server) {
                    QTcpSocket* t = srv->nextPendingConnection();
                    if (!t)
                        break;
                    bedienen(t);
                }
            });
            // Port 0 lets the system choose a free port, so servers running side by side do not
            // collide.
            if (!server.listen(QHostAddress::LocalHost, 0)) {
                port.set_value(0);
                return;
            }
            port.set_value(server.serverPort());
            QEventLoop schleife;
            m_schleife = &schleife;
            QTimer pruefen;
            QObject::connect(&pruefen, &QTimer::timeout, &schleife, [this, &schleife] {
                if (m_ende)
                    schleife.quit();
            });
            // The flag is looked at every 20 ms, which bounds how long an idle server delays the
            // destructor.
            pruefen.start(20);
            schleife.exec();
        });
        m_faden->start();
        m_port = bereit.get();
    }
    ~Portalserver()
    {
        // Must be set before the wait, or the event loop would never quit.
        m_ende = true;
        m_faden->wait();
        delete m_faden;
    }
    int port() const { return m_port; }
    QString adresse(const QString& host = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("https://%1:%2").arg(host).arg(m_port);
    }
    QByteArrayList anfragen() const
    {
        QMutexLocker l(&m_sperre);
        return m_anfragen;
    }
    QByteArrayList pfade() const
    {
        QMutexLocker l(&m_sperre);
        return m_pfade;
    }
    // Goes into the msg element of an accepting answer as it stands, so it must be valid XML text.
    // Set it before the request is sent.
    QString meldung = QStringLiteral("Die Erklärung wurde übernommen.");

private:
    void bedienen(QTcpSocket* t)
    {
        // One buffer per connection, since a request may arrive in several pieces. It lives until
        // the disconnect handler deletes it.
        auto* puffer = new QByteArray;
        QObject::connect(t, &QTcpSocket::disconnected, t, [t, puffer] {
            delete puffer;
            t->deleteLater();
        });
        QObject::connect(t, &QTcpSocket::readyRead, t, [this, t, puffer] {
            puffer->append(t->readAll());
            const qsizetype kopfende = puffer->indexOf("\r\n\r\n");
            if (kopfende < 0)
                return;
            const QByteArray kopf = puffer->left(kopfende);
            qsizetype laenge = 0;
            // The name with its colon has 15 characters; trimming removes the carriage return left
            // by the split. Without this header the length stays 0 and the body is recorded as
            // empty.
            for (const QByteArray& z : kopf.split('\n'))
                if (z.toLower().startsWith("content-length:"))
                    laenge = z.mid(15).trimmed().toLongLong();
            // The 4 is the blank line's two line ends: with a head of 120 bytes and a length of
            // 500, nothing happens before 624 bytes are there.
            if (puffer->size() < kopfende + 4 + laenge)
                return;
            {
                QMutexLocker l(&m_sperre);
                // Holds the whole request line, method and protocol included. Both lists grow
                // under one lock, so equal indexes belong to the same request.
                m_pfade << kopf.left(kopf.indexOf("\r\n"));
                m_anfragen << puffer->mid(kopfende + 4, laenge);
            }
            // Has to come before the disconnect, after which the buffer may already be deleted.
            puffer->clear();
            if (m_verhalten == Verhalten::Schweigen)
                return;
            const bool an = m_verhalten == Verhalten::Annehmen;
            const QByteArray koerper =
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope "
                "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><uploadResponse><rc>" +
                QByteArray(an ? "0" : "-4") + "</rc><msg>" +
                (an ? meldung.toUtf8() : QByteArray("Teilnehmer oder PIN falsch")) +
                "</msg></uploadResponse></soapenv:Body></soapenv:Envelope>";
            // A refusal also comes with HTTP status 200 and differs only in rc and msg. The length
            // counts the UTF-8 bytes, so an umlaut counts as two.
            t->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                     QByteArray::number(koerper.size()) + "\r\nConnection: close\r\n\r\n" + koerper);
            t->flush();
            t->disconnectFromHost();
        });
    }

    Verhalten m_verhalten;
    QThread* m_faden = nullptr;
    QEventLoop* m_schleife = nullptr;
    std::atomic<bool> m_ende{false};
    int m_port = 0;
    mutable QMutex m_sperre;
    QByteArrayList m_anfragen;
    QByteArrayList m_pfade;
};

// The client stand-in of the window tests: a fixed version and a fixed answer, recording what it
// was asked to send.
class PortalclientAttrappe : public Portalupload::Client {
public:
    QString version = QStringLiteral("Attrappe 1");
    QString grund = QStringLiteral("In den Einstellungen ist keine https-Adresse des Portals FinanzOnline "
                                   "(FinanzOnlineAdresse) eingetragen.");
    bool annehmen = true;
    QString meldungen = QStringLiteral("OK");
    struct Aufruf {
        Portalupload::Zugang zugang;
        QString anbringen;
        QChar modus;
        QString text;
    };
    std::vector<Aufruf> aufrufe;

    // An empty version plays the client that is not ready; the reason is written only then, and
    // only if the caller passed a pointer.
    QString Version(QString* g = nullptr) override
    {
        if (version.isEmpty() && g)
            *g = grund;
        return version;
    }
    Portalupload::Antwort Hochladen(const Portalupload::Zugang& z, const QString& a, QChar m, const QString& t) override
    {
        // Recorded before the answer, so refused uploads are listed too.
        aufrufe.push_back({z, a, m, t});
        return {annehmen, meldungen};
    }
};

} // namespace orvtest
