/*
 * Sends a declaration to the tax portal over HTTPS and reads the portal's verdict from the XML
 * answer. Callers obtain the shared client, which is created on first use unless one was
 * registered before. An upload takes the settings, checks and completes the address, builds the
 * request, drives libcurl and parses the collected answer. Failures on the way become an
 * Uebertragungsfehler with a German text, whereas a refusal by the portal comes back as a normal
 * result that is not accepted.
 */
#include "monthend/Portalupload.h"

#include "Grundlagen/basStartWerte.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Internet.h"

#include <QUrl>
#include <algorithm>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <mutex>

namespace Portalupload {

namespace {

// Guards the pointer gDienst only; calls on the client itself run outside the lock.
std::mutex gDienstSperre;
std::shared_ptr<Client> gDienst;

const QString kSoap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kUpload = QStringLiteral("urn:orv:finanzonline:fileupload");

// Write callback of libcurl, which may be called several times for one answer and appends each
// piece to the QByteArray in `ziel`. Returning fewer bytes than were offered makes libcurl abort
// with CURLE_WRITE_ERROR, which is how the size limit ends a transfer.
size_t antwortSchreiben(char* daten, size_t groesse, size_t anzahl, void* ziel)
{
    auto* puffer = static_cast<QByteArray*>(ziel);
    const size_t n = groesse * anzahl;
    // An answer far beyond a message text is no answer of the portal.
    if (puffer->size() + qsizetype(n) > 4 * 1024 * 1024)
        return 0;
    puffer->append(daten, qsizetype(n));
    return n;
}

// Groups libcurl's codes by what the user can do about them. CURLE_WRITE_ERROR stands with the
// broken connections and also covers an answer cut off by antwortSchreiben.
QString grundDerUebertragung(CURLcode rc)
{
    switch (rc) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QString::fromUtf8("Die Adresse des Portals ist ungültig (sie muss mit https:// beginnen).");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QString::fromUtf8("Das Portal ist unter diesem Namen nicht bekannt.");
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return QString::fromUtf8("Das Portal ist nicht erreichbar.");
    case CURLE_OPERATION_TIMEDOUT:
        return QString::fromUtf8("Das Portal hat nicht rechtzeitig geantwortet.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
        return QString::fromUtf8("Die sichere Verbindung zum Portal ist nicht zustande gekommen (das Zertifikat des "
                                 "Servers wurde nicht anerkannt).");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WRITE_ERROR:
        return QString::fromUtf8("Die Verbindung zum Portal ist abgebrochen.");
    default:
        return QString::fromUtf8("Die Übertragung zum Portal ist fehlgeschlagen (Nummer %1).").arg(int(rc));
    }
}

} // namespace

// The reference does not keep the client alive. Code that may overlap with DienstSetzen should
// hold the pointer from DienstTeilen instead.
Client& Dienst() { return *DienstTeilen(); }

// Test and creation happen under one lock, so two threads arriving first together still get the
// same client.
std::shared_ptr<Client> DienstTeilen()
{
    std::lock_guard l(gDienstSperre);
    if (!gDienst)
        gDienst = std::make_shared<CurlClient>();
    return gDienst;
}

// Callers that still hold the former client through DienstTeilen can finish with it. Passing a
// null pointer makes the next DienstTeilen create a CurlClient again.
void DienstSetzen(std::shared_ptr<Client> client)
{
    std::lock_guard l(gDienstSperre);
    gDienst = std::move(client);
}

// Test mode needs exactly "1" after trimming; any other value means production. The two time
// limits are not read and keep their defaults of 20 and 120 seconds.
Einstellungen Einstellungen::Lesen()
{
    const auto wert = [](const char* name) {
        return Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QString::fromLatin1(name))
            .trimmed();
    };
    Einstellungen e;
    e.adresse = wert("FinanzOnlineAdresse");
    e.zertifikate = wert("FinanzOnlineZertifikate");
    e.testbetrieb = wert("FinanzOnlineTestbetrieb") == QLatin1String("1");
    return e;
}

// Refuses an address with a user name or password in it as well as one that is not https or has no
// host. Callers take the empty result as "not configured".
QString Zieladresse(const QString& adresse)
{
    QString a = adresse.trimmed();
    const QUrl url(a, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty() ||
        !url.userInfo().isEmpty())
        return QString();
    // kPfad begins with a slash, so trailing ones are removed to avoid a double slash in the path.
    while (a.endsWith(u'/'))
        a.chop(1);
    return a + QLatin1String(kPfad);
}

// The stream writer escapes the values, so "&" or "<" in the declaration or the PIN cannot disturb
// the XML around it.
QByteArray Anfrage(const Zugang& zugang, const QString& anbringen, QChar modus, const QString& text)
{
    QByteArray r;
    QXmlStreamWriter w(&r);
    w.writeStartDocument();
    w.writeNamespace(kSoap, QStringLiteral("soapenv"));
    w.writeStartElement(kSoap, QStringLiteral("Envelope"));
    w.writeStartElement(kSoap, QStringLiteral("Body"));
    // Written while the start tag of Body is still open, so the declaration lands there, and
    // `upload` and its children appear without a prefix.
    w.writeDefaultNamespace(kUpload);
    w.writeStartElement(kUpload, QStringLiteral("upload"));
    w.writeTextElement(kUpload, QStringLiteral("tid"), zugang.teilnehmer);
    w.writeTextElement(kUpload, QStringLiteral("benid"), zugang.benutzer);
    w.writeTextElement(kUpload, QStringLiteral("pin"), zugang.pin);
    w.writeTextElement(kUpload, QStringLiteral("art"), anbringen);
    w.writeTextElement(kUpload, QStringLiteral("uebermittlung"), QString(modus));
    w.writeTextElement(kUpload, QStringLiteral("data"), text);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return r;
}

// Goes by local element names, so the namespace prefix the portal uses does not matter. If an
// element occurs more than once, the last one read counts.
Antwortinhalt AntwortLesen(const QByteArray& antwort)
{
    Antwortinhalt a;
    QXmlStreamReader r(antwort);
    QString fehlertext;
    bool rc = false;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = r.name();
        if (name == u"rc") {
            // A code that is not a number leaves `rc` false, and the answer then counts as read
            // only if it carries a fault text.
            bool ok = false;
            const int wert = r.readElementText().trimmed().toInt(&ok);
            if (ok) {
                a.rueckgabe = wert;
                rc = true;
            }
        } else if (name == u"msg") {
            a.meldungen = r.readElementText();
        } else if (name == u"faultstring") {
            fehlertext = r.readElementText();
        }
    }
    // Values found before an XML error are dropped too: an answer cut off after a return code of 0
    // must not pass as accepted.
    if (r.hasError())
        return Antwortinhalt{};
    // A fault counts only without a return code. The -1 set here differs from 0, so Hochladen
    // reports it as not accepted, with the fault text as message.
    if (!rc && !fehlertext.isEmpty()) {
        // A SOAP fault is the portal's refusal in its own words.
        a.rueckgabe = -1;
        a.meldungen = fehlertext;
        rc = true;
    }
    if (!rc)
        return Antwortinhalt{};
    a.gelesen = true;
    return a;
}

// Fixed settings take precedence. Otherwise each call reads them afresh, so a changed address
// applies from the next upload without a restart.
Einstellungen CurlClient::einstellungen() const { return m_feste ? *m_feste : Einstellungen::Lesen(); }

// Checks what can be known without a connection: a usable address and a loadable library. Whether
// the portal answers shows only in Hochladen.
QString CurlClient::Version(QString* grund)
{
    const Einstellungen e = einstellungen();
    const auto ablehnen = [&](const QString& text) {
        if (grund)
            *grund = text;
        return QString();
    };
    if (Zieladresse(e.adresse).isEmpty())
        return ablehnen(QString::fromUtf8("In den Einstellungen ist keine https-Adresse des Portals FinanzOnline "
                                          "(FinanzOnlineAdresse) eingetragen."));
    try {
        // Called only to see whether it throws; the library itself is not used here.
        Internet::Bibliothek();
    } catch (const Internet::BibliotheksFehler& f) {
        return ablehnen(QString::fromStdString(f.what()));
    }
    return QStringLiteral("Orv-Upload 1");
}

// Sends one request and waits for the end of the transfer, so it blocks the calling thread for up
// to the total time limit.
Antwort CurlClient::Hochladen(const Zugang& zugang, const QString& anbringen, QChar modus, const QString& text)
{
    const Einstellungen e = einstellungen();
    const QByteArray url = Zieladresse(e.adresse).toUtf8();
    if (url.isEmpty())
        throw Uebertragungsfehler(QString::fromUtf8("In den Einstellungen ist keine https-Adresse des Portals "
                                                    "FinanzOnline (FinanzOnlineAdresse) eingetragen.")
                                      .toStdString());
    const Internet::Curl* bibliothek = nullptr;
    try {
        bibliothek = &Internet::Bibliothek();
    } catch (const Internet::BibliotheksFehler& f) {
        throw Uebertragungsfehler(f.what());
    }
    const Internet::Curl& curl = *bibliothek;
    CURL* sitzung = curl.easy_init();
    if (!sitzung)
        throw Uebertragungsfehler("Die Netzwerkbibliothek kann nicht gestartet werden.");
    QByteArray anfrage = Anfrage(zugang, anbringen, modus, text);
    // Its destructor runs on every way out, including the exceptions thrown below. It is declared
    // after `anfrage` and therefore destroyed before it, so the buffer still exists when it is
    // overwritten.
    struct Aufraeumen {
        const Internet::Curl& curl;
        CURL* sitzung;
        QByteArray& anfrage;
        curl_slist* kopf = nullptr;
        ~Aufraeumen()
        {
            curl.slist_free_all(kopf);
            curl.easy_cleanup(sitzung);
            // The request holds the PIN: nothing of it stays in memory the program gives back.
            anfrage.fill('\0');
        }
    } aufraeumen{curl, sitzung, anfrage};
    // Each append returns the head of the list, which has to be stored again for the cleanup to
    // free it. "Expect:" without a value stops libcurl from sending that header and waiting for an
    // interim answer before the body.
    aufraeumen.kopf = curl.slist_append(aufraeumen.kopf, "Content-Type: text/xml; charset=utf-8");
    aufraeumen.kopf = curl.slist_append(aufraeumen.kopf, "SOAPAction: \"upload\"");
    aufraeumen.kopf = curl.slist_append(aufraeumen.kopf, "Expect:");
    const QByteArray zertifikate = e.zertifikate.toLocal8Bit();
    QByteArray antwort;
    char fehlertext[CURL_ERROR_SIZE] = {0};
    // Every option must take: an older library that does not know the protocol restriction must
    // not send the PIN to whatever the address names.
    const auto setzen = [&](CURLoption option, auto wert) {
        const CURLcode rc = curl.easy_setopt(sitzung, option, wert);
        if (rc != CURLE_OK)
            throw Uebertragungsfehler(QString::fromUtf8("Die installierte Netzwerkbibliothek unterstützt eine "
                                                        "nötige Einstellung nicht (Nummer %1).")
                                          .arg(int(rc))
                                          .toStdString());
    };
    setzen(CURLOPT_URL, url.constData());
    setzen(CURLOPT_PROTOCOLS_STR, "https");
    // A redirect would carry the request to an address the settings do not name. It is therefore
    // treated as the answer and has to pass AntwortLesen like any other.
    setzen(CURLOPT_FOLLOWLOCATION, 0L);
    setzen(CURLOPT_SSL_VERIFYPEER, 1L);
    // With 2 the certificate must also match the host name, not just be issued by a recognised
    // authority.
    setzen(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!zertifikate.isEmpty())
        setzen(CURLOPT_CAINFO, zertifikate.constData());
    setzen(CURLOPT_POST, 1L);
    // libcurl keeps only the pointer, so `anfrage` must stay unchanged until the transfer ends.
    // The size is given separately in bytes, so libcurl need not look for a terminating zero.
    setzen(CURLOPT_POSTFIELDS, anfrage.constData());
    setzen(CURLOPT_POSTFIELDSIZE, long(anfrage.size()));
    setzen(CURLOPT_HTTPHEADER, aufraeumen.kopf);
    setzen(CURLOPT_WRITEFUNCTION, &antwortSchreiben);
    setzen(CURLOPT_WRITEDATA, static_cast<void*>(&antwort));
    setzen(CURLOPT_ERRORBUFFER, static_cast<char*>(fehlertext));
    // libcurl reads 0 as its own default here and as no limit at all for the total time, so at
    // least one second is enforced for both.
    setzen(CURLOPT_CONNECTTIMEOUT, std::max(1L, e.verbindungSekunden));
    setzen(CURLOPT_TIMEOUT, std::max(1L, e.gesamtSekunden));
    // Keeps libcurl from using signals for its time limits, which would affect the whole process
    // when several threads run.
    setzen(CURLOPT_NOSIGNAL, 1L);
    const CURLcode rc = curl.easy_perform(sitzung);
    if (rc != CURLE_OK) {
        // The library's own wording goes to the log only; it never holds the request body.
        qWarning("FinanzOnline-Upload: %s", fehlertext[0] ? fehlertext : curl.easy_strerror(rc));
        throw Uebertragungsfehler(grundDerUebertragung(rc).toStdString());
    }
    // An HTTP error status does not make easy_perform fail, so a SOAP fault sent with status 500
    // still reaches AntwortLesen. The status itself appears only in the message about an
    // unreadable answer.
    long status = 0;
    curl.easy_getinfo(sitzung, CURLINFO_RESPONSE_CODE, &status);
    const Antwortinhalt a = AntwortLesen(antwort);
    if (!a.gelesen)
        throw Uebertragungsfehler(QString::fromUtf8("Das Portal hat keine lesbare Antwort gegeben (Status %1).")
                                      .arg(status)
                                      .toStdString());
    return Antwort{a.rueckgabe == 0, a.meldungen};
}

} // namespace Portalupload
