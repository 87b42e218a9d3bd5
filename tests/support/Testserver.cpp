/*
 * Runs helper processes for the transfer tests, each wait with a time limit, so that a missing
 * tool ends in a failed result and not in a hanging test. A server object blocks in its
 * constructor until the script has printed its port, and ends the process in its destructor. The
 * two functions run a command to its end and judge it by its exit.
 */
#include "Testserver.h"

#include "Golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvtest {
namespace {

QString Skriptpfad(const QString& skript)
{
    // The scripts lie beside this file, in the test sources.
    return Testquellen() + QStringLiteral("/support/") + skript;
}

const QString kPython = QStringLiteral("/usr/bin/python3");

} // namespace

Pythonserver::Pythonserver(const QString& skript, const QStringList& argumente)
    : m_prozess(std::make_unique<QProcess>())
{
    m_prozess->setProcessChannelMode(QProcess::SeparateChannels);
    m_prozess->start(kPython, QStringList{Skriptpfad(skript)} + argumente);
    if (!m_prozess->waitForStarted(10000)) {
        m_fehler = m_prozess->errorString();
        return;
    }
    // Output can arrive in pieces, so it waits until a whole line is there. If the script ends
    // early or stays silent, its error output becomes the message and the port stays 0.
    while (!m_prozess->canReadLine()) {
        if (!m_prozess->waitForReadyRead(20000)) {
            m_fehler = QString::fromLocal8Bit(m_prozess->readAllStandardError());
            return;
        }
    }
    // A line that is no number gives 0, which laeuft() reports as not running.
    m_port = m_prozess->readLine().trimmed().toInt();
}

Pythonserver::~Pythonserver()
{
    if (m_prozess->state() != QProcess::NotRunning) {
        // Asked to end first, killed after five seconds.
        m_prozess->terminate();
        if (!m_prozess->waitForFinished(5000)) {
            m_prozess->kill();
            m_prozess->waitForFinished(5000);
        }
    }
}

bool TestzertifikatErstellen(const QString& verzeichnis)
{
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"), QStringLiteral("-keyout"),
             verzeichnis + QStringLiteral("/schluessel.pem"), QStringLiteral("-out"),
             verzeichnis + QStringLiteral("/zertifikat.pem")});
    // The exit code counts only after a normal exit, so that is tested before it.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool FtpServerVerfuegbar()
{
    QProcess p;
    p.start(kPython, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib, OpenSSL")});
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace orvtest
