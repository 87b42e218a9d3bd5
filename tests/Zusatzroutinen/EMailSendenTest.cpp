// The e-mail routine against a small SMTP stand-in that the test starts on the loopback interface.
#include "Zusatzroutinen/OrvRoutinen.h"

#include "Namensfalle.h"
#include "OrvTest.h"
#include "platform/Einstellungsspeicher.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Answers one SMTP session; recipients whose address starts with "abgelehnt" are refused.
class SmtpAttrappe {
public:
    // Listens before the thread starts, so a client may connect as soon as the constructor
    // returns; an early connection waits in the queue until accept takes it.
    SmtpAttrappe()
    {
        m_lauscher = ::socket(AF_INET, SOCK_STREAM, 0);
        int ja = 1;
        ::setsockopt(m_lauscher, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
        sockaddr_in adr{};
        adr.sin_family = AF_INET;
        adr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below. A fixed
        // number could collide with another process.
        adr.sin_port = 0;
        ::bind(m_lauscher, reinterpret_cast<sockaddr*>(&adr), sizeof adr);
        ::listen(m_lauscher, 1);
        socklen_t laenge = sizeof adr;
        ::getsockname(m_lauscher, reinterpret_cast<sockaddr*>(&adr), &laenge);
        m_port = ntohs(adr.sin_port);
        // Started in the constructor body, when the mutex and the buffers declared after m_faden
        // already exist. As an initialiser of m_faden the thread could touch them too early.
        m_faden = std::thread([this] { bedienen(); });
    }
    // The shutdown wakes a thread still waiting in accept when no client ever came, and without it
    // the join could hang. If a session is open, the join waits until the client quits or
    // disconnects.
    ~SmtpAttrappe()
    {
        ::shutdown(m_lauscher, SHUT_RDWR);
        ::close(m_lauscher);
        if (m_faden.joinable())
            m_faden.join();
    }
    int port() const { return m_port; }
    QString url() const { return QStringLiteral("smtp://127.0.0.1:%1").arg(m_port); }
    // Returns a copy made under the lock, because the server thread may still be appending.
    QStringList befehle() const { std::lock_guard l(m_sperre); return m_befehle; }
    QByteArray daten() const { std::lock_guard l(m_sperre); return m_daten; }

private:
    // The negation uses up the result of write, since a plain cast to void does not silence the
    // unused-result warning with every compiler. A reply that cannot be written shows up as a
    // failed session on the client's side.
    void senden(int s, const char* text) { (void)!::write(s, text, strlen(text)); }

    // Serves exactly one connection and then ends, so a second client on the same object gets no
    // greeting. Received bytes collect in puffer, and the inner loop takes out complete command
    // lines or a complete message until just a fragment is left. Commands may therefore arrive
    // split over several reads or several in one read.
    void bedienen()
    {
        const int s = ::accept(m_lauscher, nullptr, nullptr);
        if (s < 0)
            return;
        senden(s, "220 attrappe ESMTP\r\n");
        QByteArray puffer;
        // Says how the buffer is read: as command lines while false, as message text up to the end
        // mark while true.
        bool imDaten = false;
        char block[4096];
        for (;;) {
            const ssize_t n = ::read(s, block, sizeof block);
            // Zero means the client closed the connection, a negative value means an error. Both
            // end the session.
            if (n <= 0)
                break;
            puffer.append(block, n);
            for (;;) {
                if (imDaten) {
                    const qsizetype ende = puffer.indexOf("\r\n.\r\n");
                    if (ende < 0)
                        break;
                    {
                        std::lock_guard l(m_sperre);
                        // The end mark is five bytes long, and its first two also end the last
                        // message line, so they are kept. For "Hi\r\n.\r\n" ende is 2: four bytes
                        // "Hi\r\n" are stored and seven are removed.
                        m_daten = puffer.left(ende + 2);
                    }
                    puffer.remove(0, ende + 5);
                    imDaten = false;
                    // Sent after the message is stored. A client that has seen this reply can rely
                    // on daten() being complete.
                    senden(s, "250 angenommen\r\n");
                    continue;
                }
                const qsizetype zeilenende = puffer.indexOf("\r\n");
                if (zeilenende < 0)
                    break;
                const QString zeile = QString::fromUtf8(puffer.left(zeilenende));
                puffer.remove(0, zeilenende + 2);
                {
                    std::lock_guard l(m_sperre);
                    // Recorded before the reply goes out, for the same reason, and as received, so
                    // the tests can compare whole lines.
                    m_befehle << zeile;
                }
                // SMTP verbs do not depend on case, and the four letters are enough to tell them
                // apart here.
                const QString befehl = zeile.left(4).toUpper();
                if (befehl == u"EHLO" || befehl == u"HELO")
                    senden(s, "250-attrappe\r\n250 8BITMIME\r\n");
                else if (befehl == u"MAIL")
                    senden(s, "250 ok\r\n");
                else if (befehl == u"RCPT")
                    senden(s, zeile.contains(u"abgelehnt") ? "550 unbekannt\r\n" : "250 ok\r\n");
                else if (befehl == u"DATA") {
                    senden(s, "354 weiter\r\n");
                    // Bytes behind the DATA line that are already in the buffer are read as
                    // message text in the next round.
                    imDaten = true;
                } else if (befehl == u"QUIT") {
                    senden(s, "221 tschuess\r\n");
                    ::close(s);
                    // Ends the thread function from inside both loops; the socket is closed just
                    // before, so the close at the end is not reached twice.
                    return;
                } else
                    senden(s, "250 ok\r\n");
            }
        }
        ::close(s);
    }

    int m_lauscher = -1;
    int m_port = 0;
    std::thread m_faden;
    // Mutable so that the const getters can lock it. It guards m_befehle and m_daten; m_port needs
    // no lock, as it is set before the thread starts.
    mutable std::mutex m_sperre;
    QStringList m_befehle;
    QByteArray m_daten;
};

// The settings lie in the fixture's own directory outside the working directory, as the user's do.
class EMailSendenTest : public orvtest::OrvTest {};

// Decodes one part of a multipart message, found by a piece of its header. The body begins after
// the next blank line and runs to the next "--", which starts the boundary; base64 text has no
// hyphen, so the search cannot stop inside the body. Returns an empty array if the header is
// missing.
QByteArray Base64Teil(const QByteArray& nachricht, const QByteArray& nachKopf)
{
    const qsizetype kopf = nachricht.indexOf(nachKopf);
    if (kopf < 0)
        return {};
    const qsizetype start = nachricht.indexOf("\r\n\r\n", kopf) + 4;
    const qsizetype ende = nachricht.indexOf("--", start);
    // Without a following boundary the length -1 takes everything to the end. The line breaks that
    // fold the base64 text are removed before decoding.
    return QByteArray::fromBase64(nachricht.mid(start, ende < 0 ? -1 : ende - start).replace("\r\n", ""));
}

TEST_F(EMailSendenTest, SendsTextAndAttachmentThroughTheConfiguredServer)
{
    SmtpAttrappe server;
    // This call passes no account, so server and sender come from the settings, which must be
    // saved before sending.
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("EMail"), QStringLiteral("Server"), server.url());
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("EMail"), QStringLiteral("Absender"),
                                      QStringLiteral("lohn@firma.at"));
    QFile anhang(pfad(QStringLiteral("Beleg.txt")));
    {
        // The block ends the life of this object before the mail is sent, and the attachment is
        // closed and complete by then.
        const orvtest::NamensfalleBeiseite selbst;
        ASSERT_TRUE(anhang.open(QIODevice::WriteOnly));
        anhang.write("Inhalt des Anhangs\n\x01\x02");
        anhang.close();
    }

    OrvRoutinen::EMailSenden(QStringLiteral("a@b.at; Chef <c@d.at>"), QStringLiteral("Lohnzettel März"),
                             QStringLiteral("Sehr geehrte Damen und Herren"), anhang.fileName());

    const QStringList befehle = server.befehle();
    EXPECT_TRUE(befehle.contains(QStringLiteral("MAIL FROM:<lohn@firma.at>")) ) << befehle.join(u'|').toStdString();
    EXPECT_TRUE(befehle.contains(QStringLiteral("RCPT TO:<a@b.at>")));
    EXPECT_TRUE(befehle.contains(QStringLiteral("RCPT TO:<c@d.at>")));
    const QByteArray daten = server.daten();
    // The header carries the bare addresses: the name "Chef" is dropped, and the semicolon of the
    // input becomes a comma.
    EXPECT_TRUE(daten.contains("To: <a@b.at>, <c@d.at>\r\n"));
    // The subject contains an umlaut and so travels as a base64 encoded word in UTF-8.
    EXPECT_TRUE(daten.contains("Subject: =?UTF-8?B?" + QByteArray("Lohnzettel März").toBase64() + "?=\r\n"));
    // The routine puts two line breaks behind the text, while the attachment comes back byte for
    // byte, control characters included.
    EXPECT_EQ(Base64Teil(daten, "Content-Type: text/plain"), QByteArray("Sehr geehrte Damen und Herren\r\n\r\n"));
    EXPECT_EQ(Base64Teil(daten, "filename=\"Beleg.txt\""), QByteArray("Inhalt des Anhangs\n\x01\x02"));
}

TEST_F(EMailSendenTest, RefusesWithoutServerAndReportsRefusedRecipients)
{
    // Nothing has been saved in the settings in this test, so there is no server to use.
    EXPECT_THROW(OrvRoutinen::EMailSenden(QStringLiteral("a@b.at"), QStringLiteral("x"), QStringLiteral("y")),
                 OrvRoutinen::EMailFehler);

    SmtpAttrappe server;
    OrvRoutinen::EMailKonto konto;
    konto.server = server.url();
    konto.absender = QStringLiteral("lohn@firma.at");
    konto.zeitlimitSekunden = 10;
    EXPECT_THROW(OrvRoutinen::EMailSenden(konto, QStringLiteral("abgelehnt@b.at"), QStringLiteral("x"), QStringLiteral("y")),
                 OrvRoutinen::EMailFehler);
    // An address with a line break never reaches the server.
    EXPECT_THROW(OrvRoutinen::EMailSenden(konto, QStringLiteral("a@b.at\r\nRCPT TO:<x@y.at>"), QStringLiteral("x"),
                                          QStringLiteral("y")),
                 OrvRoutinen::EMailFehler);
    // A missing attachment is an error, nothing is sent.
    EXPECT_THROW(OrvRoutinen::EMailSenden(konto, QStringLiteral("a@b.at"), QStringLiteral("x"), QStringLiteral("y"),
                                          pfad(QStringLiteral("fehlt.pdf"))),
                 OrvRoutinen::EMailFehler);
}

// The user reads why in the program's words; the library's English stays in the log.
TEST_F(EMailSendenTest, FailuresAreToldInGerman)
{
    SmtpAttrappe server;
    OrvRoutinen::EMailKonto konto;
    konto.absender = QStringLiteral("lohn@firma.at");
    konto.zeitlimitSekunden = 10;
    const struct {
        const char* name;
        QString serverUrl;
        QString empfaenger;
        QString grund;
    } faelle[] = {
        {"RecipientRefused", server.url(), QStringLiteral("abgelehnt@b.at"),
         QStringLiteral("Der Postausgangsserver hat einen Empfänger abgelehnt.")},
        {"NobodyListening", QStringLiteral("smtp://127.0.0.1:1"), QStringLiteral("a@b.at"),
         QStringLiteral("Der Postausgangsserver ist nicht erreichbar.")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        konto.server = f.serverUrl;
        try {
            OrvRoutinen::EMailSenden(konto, f.empfaenger, QStringLiteral("x"), QStringLiteral("y"));
            // Reached only if sending did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE();
        } catch (const OrvRoutinen::EMailFehler& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.startsWith(QStringLiteral("Die E-Mail konnte nicht gesendet werden: "))) << e.what();
            EXPECT_TRUE(text.endsWith(f.grund)) << e.what();
            // Words typical of the library's own messages. None of them may slip into the text
            // shown to the user.
            for (const char* englisch : {"failed", "error", "RCPT", "Couldn't", "connect"})
                EXPECT_FALSE(text.contains(QString::fromUtf8(englisch))) << e.what();
        }
    }
}

TEST(EMailNachrichtTest, SubjectCannotCarryExtraHeaders)
{
    OrvRoutinen::EMailKonto konto;
    konto.absender = QStringLiteral("lohn@firma.at");
    const QByteArray n = OrvRoutinen::EMailNachricht(konto, {QStringLiteral("a@b.at")},
                                                     QStringLiteral("Hallo\r\nBcc: x@y.at"), QStringLiteral("Text"), QString());
    EXPECT_FALSE(n.contains("\r\nBcc:"));
    // The \r and the \n each become a blank, hence two blanks before "Bcc". The forged header
    // stays inside the subject line, which is plain ASCII and therefore not encoded.
    EXPECT_TRUE(n.contains("Subject: Hallo  Bcc: x@y.at\r\n"));
}

} // namespace
