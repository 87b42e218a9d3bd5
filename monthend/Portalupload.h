#pragma once
// The upload of a declaration to the tax portal: one HTTPS POST of a SOAP 1.1 request (UTF-8) to
// the portal address the installation's settings name, followed by "/fon/services/FileUploadWSI".
// The request carries the participant id, the user id, the PIN, the kind of submission ("KOMU"
// for the municipal tax), the mode ("P" production, "T" test) and the declaration text; the
// answer's return code (0 accepted) and message text say whether the portal took it.
//
// The windows reach the client only through the interface `Client`, registered where the program
// starts (DienstSetzen); window tests put a stand-in in its place. The implementation drives the
// transfer library (platform/Internet): https only, peer and host name verified against the
// system's certificates or the file the settings name, connect and total time limits. The PIN is
// never logged, stored or put into a message; the request's bytes are overwritten after the
// transfer.
#include "platform/Fehler.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace Portalupload {

// A transfer that did not get the portal's answer (no connection, certificate refused, time
// limit, unreadable answer): the text is German and meant for the user.
class Uebertragungsfehler : public OrvFehler {
public:
    using OrvFehler::OrvFehler;
};

struct Zugang {
    QString teilnehmer;
    QString benutzer;
    QString pin;
};

struct Antwort {
    bool angenommen = false;  // the portal's return code was 0
    QString meldungen;        // the portal's message text
};

class Client {
public:
    virtual ~Client() = default;
    // What the client is, e.g. "Orv-Upload 1 (libcurl 7.88.1)"; "" when it cannot work, with
    // the reason in `grund`.
    virtual QString Version(QString* grund = nullptr) = 0;
    // Throws Uebertragungsfehler when no answer came.
    virtual Antwort Hochladen(const Zugang& zugang, const QString& anbringen, QChar modus, const QString& text) = 0;
};

// The registered client; without a registration the transfer library's client.
Client& Dienst();
std::shared_ptr<Client> DienstTeilen();
void DienstSetzen(std::shared_ptr<Client> client);

// The installation's settings: "FinanzOnlineAdresse" (the portal's https address, no default),
// "FinanzOnlineZertifikate" (an optional file of trusted certificates), "FinanzOnlineTestbetrieb"
// (1: test mode "T").
struct Einstellungen {
    QString adresse;
    QString zertifikate;
    bool testbetrieb = false;
    long verbindungSekunden = 20;
    long gesamtSekunden = 120;
    static Einstellungen Lesen();
};
inline constexpr const char* kPfad = "/fon/services/FileUploadWSI";
// The full address of the upload, "" when the address is not an https address.
QString Zieladresse(const QString& adresse);

// The codec: the request's bytes and the answer read back.
QByteArray Anfrage(const Zugang& zugang, const QString& anbringen, QChar modus, const QString& text);
struct Antwortinhalt {
    bool gelesen = false;  // a return code was found
    int rueckgabe = -1;
    QString meldungen;
};
Antwortinhalt AntwortLesen(const QByteArray& antwort);

// The client over the transfer library. Without fixed settings it reads them at every call.
class CurlClient : public Client {
public:
    CurlClient() = default;
    explicit CurlClient(const Einstellungen& feste) : m_feste(std::make_unique<Einstellungen>(feste)) {}
    QString Version(QString* grund = nullptr) override;
    Antwort Hochladen(const Zugang& zugang, const QString& anbringen, QChar modus, const QString& text) override;

private:
    Einstellungen einstellungen() const;
    std::unique_ptr<Einstellungen> m_feste;
};

} // namespace Portalupload
