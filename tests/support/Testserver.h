#pragma once
// Servers for the transfer tests, started on the loopback interface by the test that needs them
// and ended with it: an FTP(S) server (Debian's python3-pyftpdlib) and an HTTPS server (Python's
// standard library), each a small script in tests/support. The test certificate is made at test
// time with openssl, for 127.0.0.1 and localhost.
#include <QProcess>
#include <QString>
#include <memory>

namespace orvtest {

class Pythonserver {
public:
    // Starts tests/support/<skript> with the arguments and reads the port it prints.
    Pythonserver(const QString& skript, const QStringList& argumente);
    ~Pythonserver();
    bool laeuft() const { return m_port > 0; }
    int port() const { return m_port; }
    QString fehler() const { return m_fehler; }

private:
    std::unique_ptr<QProcess> m_prozess;
    int m_port = 0;
    QString m_fehler;
};

// Makes "<verzeichnis>/zertifikat.pem" and "<verzeichnis>/schluessel.pem"; false when openssl fails.
bool TestzertifikatErstellen(const QString& verzeichnis);

// Python with pyftpdlib is there (the FTP tests need it; scripts/setup.sh installs it).
bool FtpServerVerfuegbar();

} // namespace orvtest
