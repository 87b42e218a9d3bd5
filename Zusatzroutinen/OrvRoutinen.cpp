/*
 * Offers helpers for character sets, separated texts, numbers, grids, a reversible text scrambler
 * and e-mail through SMTP, reached through one shared instance. Sending runs in a fixed order: the
 * account is read from the settings or passed in, the addresses are checked, EMailNachricht builds
 * the complete message in memory, and libcurl then pulls it through NachrichtLesen. Failures found
 * on that way leave as EMailFehler with a German text for the user, while the scrambler and
 * GetTabRegion throw std::invalid_argument for unusable arguments.
 */
#include "OrvRoutinen.h"

#include "platform/FlexGrid.h"
#include "platform/Zeichensatz.h"
#include "platform/vb.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Internet.h"
#include "platform/Ortsrechte.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUuid>

#include <cmath>
#include <cstring>

OrvRoutinen& OrvRoutinen::Instanz()
{
    static OrvRoutinen instanz;
    return instanz;
}

// ------------------------------------------------------------------------------------------------
// Character sets

namespace {

QByteArray AlsAnsi(const QString& text) { return vb::TextKodieren(text, vb::Zeichensatz::Windows1252); }
QString AusAnsi(const QByteArray& bytes) { return vb::TextDekodieren(bytes, vb::Zeichensatz::Windows1252); }

} // namespace

// The text's ANSI bytes are translated as the Windows OEM conversion did and read back as ANSI.
QString OrvRoutinen::AnsiOEM(const QString& Text)
{
    if (Text.isEmpty())
        return QString();
    return AusAnsi(vb::AnsiNachOem(AlsAnsi(Text)));
}

QString OrvRoutinen::OEMAnsi(const QString& Text)
{
    if (Text.isEmpty())
        return QString();
    return AusAnsi(vb::OemNachAnsi(AlsAnsi(Text)));
}

// ------------------------------------------------------------------------------------------------
// Fields of a separated text

QString OrvRoutinen::GetTabRegion(const QString& Text, int VonSpalte, int AnzahlSpalten, QChar Zeichen)
{
    // Skips VonSpalte - 1 separators and then looks for AnzahlSpalten more. With "a;b;c;d" and two
    // columns from column 2, rest becomes "b;c;d", the second separator is found at position 3,
    // and the three characters before it, "b;c", are returned.
    QStringView rest(Text);
    int zaehler = 1;
    while (zaehler < VonSpalte) {
        const qsizetype pos = rest.indexOf(Zeichen);
        if (pos < 0)
            break;
        ++zaehler;
        rest = rest.mid(pos + 1);
    }
    // Too few columns, or a VonSpalte below 1, give an empty text. This is tested before
    // AnzahlSpalten, so a missing column does not lead to the exception below.
    if (zaehler != VonSpalte)
        return QString();
    if (AnzahlSpalten < 1)
        throw std::invalid_argument("GetTabRegion: AnzahlSpalten muss mindestens 1 sein");

    qsizetype ende = -1;  // position of the last separator found
    int gefunden = 0;
    qsizetype ab = 0;
    while (gefunden < AnzahlSpalten) {
        const qsizetype pos = rest.indexOf(Zeichen, ab);
        if (pos < 0)
            break;
        ++gefunden;
        ende = pos;
        ab = pos + 1;
    }
    // The last column has no separator after it, so running out of separators means the region
    // goes to the end of the text: "a;b;c" from column 3 gives "c".
    if (gefunden == AnzahlSpalten)
        return rest.left(ende).toString();
    return rest.toString();
}

// ------------------------------------------------------------------------------------------------
// Values

double OrvRoutinen::cWert(const QString& Variable)
{
    double wert = 0;
    if (!Variable.trimmed().isEmpty() && vb::IstNumerisch(Variable, &wert))
        return wert;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Grid helpers

void OrvRoutinen::grdEineZeile(QObject* grd)
{
    auto* g = qobject_cast<vb::FlexGrid*>(grd);
    if (!g)
        return;
    // Each setting has its own try, so one that the grid refuses does not keep the others from
    // being made.
    try { g->setSelectionMode(vb::FlexGrid::flexSelectionByRow); } catch (...) {}
    try { g->setHighLight(vb::FlexGrid::flexHighlightAlways); } catch (...) {}
    try { g->setFocusRect(0); } catch (...) {}
}

void OrvRoutinen::grdEineZeileMarkieren(QObject* grd)
{
    // If setting the selection below leads back into this method, the inner call ends here.
    // Freigabe clears the flag on each later way out, the early return for another kind of object
    // included.
    if (m_beschaeftigt)
        return;
    m_beschaeftigt = true;
    struct Freigabe {
        bool& flag;
        ~Freigabe() { flag = false; }
    } freigabe{m_beschaeftigt};
    auto* g = qobject_cast<vb::FlexGrid*>(grd);
    if (!g)
        return;
    try {
        // A selection over several rows shrinks to the row where it ended: Row 2 and RowSel 5
        // leave row 5, from the first column that is not fixed to the last.
        if (g->Row() != g->RowSel()) {
            const int bisZeile = g->RowSel();
            g->Auswahl(bisZeile, g->FixedCols(), bisZeile, g->Cols() - 1);
        }
    } catch (...) {
    }
}

// ------------------------------------------------------------------------------------------------
// Text scrambler

namespace {

QString HexZwei(int wert, bool blankDavor)
{
    // Gives two characters for a value from 0 to 255, padded with a blank instead of a zero: 10
    // becomes "A " or " A". HexWert removes the blank, so both forms read alike.
    QString h = QString::number(wert, 16).toUpper();
    if (h.size() == 1)
        h = blankDavor ? QStringLiteral(" ") + h : h + QStringLiteral(" ");
    return h;
}

int HexWert(QString paar)
{
    paar.remove(QLatin1Char(' '));
    bool ok = false;
    const int w = paar.toInt(&ok, 16);
    return ok ? w : 0;
}

} // namespace

QString OrvRoutinen::Verschluesseln(const QString& Schluessel, const QString& Text)
{
    const double zufall = QRandomGenerator::global()->generateDouble();
    const double skaliert = std::nearbyint(zufall * 10000.0);  // halves to the even number
    // Gives 1 to 255: 0.5 is scaled to 5000, its remainder by 255 is 155, and the start value is
    // 156.
    const int start = static_cast<int>(skaliert) % 255 + 1;
    return Verschluesseln(Schluessel, Text, start);
}

QString OrvRoutinen::Verschluesseln(const QString& Schluessel, const QString& Text, int startwert)
{
    if (startwert < 1 || startwert > 255)
        throw std::invalid_argument("Verschluesseln: Startwert ausserhalb 1 bis 255");
    // Each byte is added to the value before it, reduced modulo 255 and combined with a key byte
    // by XOR. Text "A" (65), key "B" (66) and start value 10 give 75, then 75 XOR 66 = 9, so the
    // result is "A " followed by " 9". Entschluesseln needs no start value passed in, since it
    // stands in front.
    const QByteArray text = AlsAnsi(Text);
    const QByteArray schluessel = AlsAnsi(Schluessel);
    QString ergebnis = HexZwei(startwert, false);
    int vorher = startwert;
    qsizetype pos = 0;
    for (char c : text) {
        if (schluessel.isEmpty())
            throw std::invalid_argument("Verschluesseln: leerer Schlüssel");
        int v = (static_cast<unsigned char>(c) + vorher) % 255;
        // pos counts from 1 and returns to 1 after the last key byte: a key of two bytes is used
        // as 1, 2, 1, 2.
        pos = pos >= schluessel.size() ? 1 : pos + 1;
        v ^= static_cast<unsigned char>(schluessel.at(pos - 1));
        ergebnis += HexZwei(v, true);
        vorher = v;
    }
    return ergebnis;
}

QString OrvRoutinen::Entschluesseln(const QString& Schluessel, const QString& Text)
{
    // Two characters hold only the start value, which is what an empty text is scrambled to.
    if (Text.size() <= 2)
        return QString();
    const QByteArray schluessel = AlsAnsi(Schluessel);
    int vorher = HexWert(Text.left(2));
    QByteArray bytes;
    qsizetype pos = 0;
    for (qsizetype i = 2; i < Text.size(); i += 2) {
        if (schluessel.isEmpty())
            throw std::invalid_argument("Entschluesseln: leerer Schlüssel");
        const int c = HexWert(Text.mid(i, 2));
        pos = pos >= schluessel.size() ? 1 : pos + 1;
        int x = c ^ static_cast<unsigned char>(schluessel.at(pos - 1));
        // Undoes the sum modulo 255. A value not above the previous one means that the sum had
        // wrapped: 100 after 200 became 300 - 255 = 45, and 45 + 255 - 200 gives 100 again.
        if (x <= vorher)
            x = x + 255 - vorher;
        else
            x = x - vorher;
        bytes.append(static_cast<char>(x & 0xFF));
        vorher = c;
    }
    return AusAnsi(bytes);
}

// ------------------------------------------------------------------------------------------------
// E-mail through SMTP

namespace {

const QString kAnwendung = QStringLiteral("Orv");
const QString kAbschnittEMail = QStringLiteral("EMail");

bool AdresseGueltig(const QString& a)
{
    if (a.isEmpty() || a.size() > 254)
        return false;
    // These characters would end the "<...>" that the address is placed in, or split a recipient
    // list; the limit of 33 covers blanks and line breaks.
    for (QChar c : a)
        if (c.unicode() < 33 || c == u'<' || c == u'>' || c == u',' || c == u';' || c == u'"'
            || c.unicode() == 127)
            return false;
    const qsizetype at = a.indexOf(u'@');
    return at > 0 && at == a.lastIndexOf(u'@') && at < a.size() - 1;
}

QStringList Empfaengerliste(const QString& an)
{
    QString t = an;
    t.replace(u';', u',');
    QStringList liste;
    for (QString teil : t.split(u',', Qt::SkipEmptyParts)) {
        teil = teil.trimmed();
        // A line break or other control character never goes to the server, not even in a name.
        for (QChar c : teil)
            if (c.unicode() < 32 || c.unicode() == 127)
                throw OrvRoutinen::EMailFehler(
                    QStringLiteral("Die Empfängeradresse '%1' ist ungültig.").arg(teil.simplified()).toStdString());
        // "Name <adresse>" keeps only the address.
        const qsizetype lt = teil.lastIndexOf(u'<');
        // For "N <x>" the bracket is at position 2 and the length is 5, so one character from
        // position 3 is taken.
        if (lt >= 0 && teil.endsWith(u'>'))
            teil = teil.mid(lt + 1, teil.size() - lt - 2).trimmed();
        if (!teil.isEmpty())
            liste << teil;
    }
    return liste;
}

// A header value without line breaks (no header can be smuggled in), encoded when not ASCII.
QByteArray Kopfwert(const QString& wert)
{
    QString w = wert;
    w.replace(u'\r', u' ').replace(u'\n', u' ');
    bool ascii = true;
    for (QChar c : w)
        if (c.unicode() > 126 || c.unicode() < 32)
            ascii = false;
    if (ascii)
        return w.toLatin1();
    // RFC 2047 words of at most 45 bytes of UTF-8 each, not splitting a character.
    QByteArray aus;
    QByteArray stueck;
    auto abschliessen = [&]() {
        if (stueck.isEmpty())
            return;
        if (!aus.isEmpty())
            aus += "\r\n ";
        // 45 bytes become 60 Base64 characters; with the 12 around them a word has 72, within the
        // 75 that RFC 2047 allows. The words are joined by a folded line break, which readers drop
        // between two encoded words.
        aus += "=?UTF-8?B?" + stueck.toBase64() + "?=";
        stueck.clear();
    };
    for (qsizetype i = 0; i < w.size(); ++i) {
        QString zeichen(w.at(i));
        if (w.at(i).isHighSurrogate() && i + 1 < w.size())
            zeichen += w.at(++i);
        const QByteArray b = zeichen.toUtf8();
        if (stueck.size() + b.size() > 45)
            abschliessen();
        stueck += b;
    }
    abschliessen();
    return aus;
}

QByteArray Base64Zeilen(const QByteArray& daten)
{
    const QByteArray b = daten.toBase64();
    QByteArray aus;
    // Lines hold 76 characters, which is 57 bytes of data, and end with CR LF; empty data gives no
    // line. 100 characters need 104 bytes here: two lines with two line ends.
    aus.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) {
        aus += b.mid(i, 76);
        aus += "\r\n";
    }
    return aus;
}

// Why a transfer failed, as the user can act on it.
QString Uebertragungsgrund(CURLcode rc, const char* bibliothekstext)
{
    // The library reports a refused recipient as a failed send; its text tells which step failed.
    if (rc == CURLE_SEND_ERROR && std::strncmp(bibliothekstext, "RCPT", 4) == 0)
        return QStringLiteral("Der Postausgangsserver hat einen Empfänger abgelehnt.");
    switch (rc) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Die Adresse des Postausgangsservers ist ungültig (sie beginnt mit smtp:// oder smtps://).");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Der Postausgangsserver ist unter diesem Namen nicht bekannt.");
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Der Postausgangsserver ist nicht erreichbar.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Der Postausgangsserver hat nicht rechtzeitig geantwortet.");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Der Postausgangsserver hat Benutzername oder Kennwort abgelehnt.");
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Die verschlüsselte Verbindung zum Postausgangsserver ist nicht zustande gekommen.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Die Verbindung zum Postausgangsserver ist abgebrochen.");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_SEND_FAIL_REWIND:
    case CURLE_UPLOAD_FAILED:
        return QStringLiteral("Der Postausgangsserver hat die Nachricht nicht angenommen.");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
    default:
        return QStringLiteral("Fehler bei der Übertragung (Nummer %1).").arg(static_cast<int>(rc));
    }
}

struct Lesepuffer {
    QByteArray daten;
    qsizetype pos = 0;
};

size_t NachrichtLesen(char* ziel, size_t groesse, size_t anzahl, void* benutzer)
{
    // libcurl calls this until it returns 0, which ends the upload. 40000 bytes asked for in
    // blocks of 16384 go out as 16384, 16384, 7232 and then 0.
    auto* p = static_cast<Lesepuffer*>(benutzer);
    const size_t rest = static_cast<size_t>(p->daten.size() - p->pos);
    const size_t n = std::min(rest, groesse * anzahl);
    if (n > 0) {
        memcpy(ziel, p->daten.constData() + p->pos, n);
        p->pos += static_cast<qsizetype>(n);
    }
    return n;
}

} // namespace

OrvRoutinen::EMailKonto OrvRoutinen::EMailKontoAusEinstellungen()
{
    using namespace Einstellungsspeicher;
    // The password is not among the settings read here, so k.passwort keeps its default.
    EMailKonto k;
    k.server = GetSetting(kAnwendung, kAbschnittEMail, QStringLiteral("Server")).trimmed();
    k.absender = GetSetting(kAnwendung, kAbschnittEMail, QStringLiteral("Absender")).trimmed();
    k.benutzer = GetSetting(kAnwendung, kAbschnittEMail, QStringLiteral("Benutzer")).trimmed();
    const QString tls = GetSetting(kAnwendung, kAbschnittEMail, QStringLiteral("TLS"), QStringLiteral("0"));
    // Accepts 1, true in upper or lower case, and -1, the number Visual Basic uses for True.
    k.tlsErzwingen = tls.trimmed() == QLatin1String("1") || tls.trimmed().compare(u"true", Qt::CaseInsensitive) == 0
                     || tls.trimmed() == QLatin1String("-1");
    return k;
}

void OrvRoutinen::EMailSenden(const QString& An, const QString& Betreff, const QString& Text, const QString& Datei)
{
    EMailSenden(EMailKontoAusEinstellungen(), An, Betreff, Text, Datei);
}

QByteArray OrvRoutinen::EMailNachricht(const EMailKonto& konto, const QStringList& empfaenger,
                                       const QString& Betreff, const QString& Text, const QString& Datei)
{
    QByteArray text = (Text + QStringLiteral("\r\n\r\n")).toUtf8();
    QByteArray kopf;
    kopf += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    kopf += "From: <" + konto.absender.toUtf8() + ">\r\n";
    QByteArray an;
    for (const QString& e : empfaenger)
        an += (an.isEmpty() ? "" : ", ") + ("<" + e.toUtf8() + ">");
    kopf += "To: " + an + "\r\n";
    kopf += "Subject: " + Kopfwert(Betreff) + "\r\n";
    // Takes what follows the @ of the sender; on the way through EMailSenden it is already checked
    // that there is exactly one.
    const QByteArray domain = konto.absender.mid(konto.absender.indexOf(u'@') + 1).toUtf8();
    kopf += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + domain + ">\r\n";
    kopf += "MIME-Version: 1.0\r\n";

    // Serves both forms: it completes the headers of a plain message, or follows the first
    // boundary of one with an attachment. The empty line in it ends the headers. Base64 turns
    // umlauts and long lines of the text into short ASCII lines.
    const QByteArray textteil = "Content-Type: text/plain; charset=UTF-8\r\n"
                                "Content-Transfer-Encoding: base64\r\n\r\n"
                                + Base64Zeilen(text);
    if (Datei.isEmpty())
        return kopf + textteil;

    // An attachment the program wrote lies in the working directory: read through its held handle.
    QFile f(Ortsrechte::Durchgriff(Datei));
    if (!f.open(QIODevice::ReadOnly))
        throw EMailFehler(QStringLiteral("Die Datei '%1' kann nicht angehängt werden: %2")
                              .arg(Datei, f.errorString())
                              .toStdString());
    const QByteArray inhalt = f.readAll();
    const QString name = QFileInfo(Datei).fileName();
    // The underscore does not occur in Base64, so the boundary cannot turn up in the encoded
    // parts.
    const QByteArray grenze = "=_Orv_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    QByteArray nachricht = kopf;
    nachricht += "Content-Type: multipart/mixed; boundary=\"" + grenze + "\"\r\n\r\n";
    // Base64Zeilen ends its lines with CR LF, so each boundary starts on a new line, as multipart
    // needs. The last one closes the message with two more hyphens.
    nachricht += "--" + grenze + "\r\n" + textteil;
    nachricht += "--" + grenze + "\r\n";
    // A double quote would end the quoted name early, so it becomes an apostrophe.
    nachricht += "Content-Type: application/octet-stream; name=\"" + Kopfwert(name).replace('"', '\'') + "\"\r\n";
    nachricht += "Content-Transfer-Encoding: base64\r\n";
    nachricht += "Content-Disposition: attachment; filename=\"" + Kopfwert(name).replace('"', '\'') + "\"\r\n\r\n";
    nachricht += Base64Zeilen(inhalt);
    nachricht += "--" + grenze + "--\r\n";
    return nachricht;
}

void OrvRoutinen::EMailSenden(const EMailKonto& konto, const QString& An, const QString& Betreff,
                              const QString& Text, const QString& Datei)
{
    // Account, addresses and attachment are dealt with before a session is opened, so an error in
    // them ends the call without contacting the server.
    if (konto.server.isEmpty())
        throw EMailFehler("Es ist kein Mailserver eingestellt.");
    if (!AdresseGueltig(konto.absender))
        throw EMailFehler(QStringLiteral("Die Absenderadresse '%1' ist ungültig.").arg(konto.absender).toStdString());
    const QStringList empfaenger = Empfaengerliste(An);
    if (empfaenger.isEmpty())
        throw EMailFehler("Es ist kein Empfänger angegeben.");
    for (const QString& e : empfaenger)
        if (!AdresseGueltig(e))
            throw EMailFehler(QStringLiteral("Die Empfängeradresse '%1' ist ungültig.").arg(e).toStdString());

    Lesepuffer puffer;
    puffer.daten = EMailNachricht(konto, empfaenger, Betreff, Text, Datei);

    const Internet::Curl* bibliothek = nullptr;
    try {
        bibliothek = &Internet::Bibliothek();
    } catch (const Internet::BibliotheksFehler& f) {
        throw EMailFehler(QStringLiteral("Die E-Mail konnte nicht gesendet werden. %1").arg(QString::fromStdString(f.what()))
                              .toStdString());
    }
    const Internet::Curl& curl = *bibliothek;
    CURL* sitzung = curl.easy_init();
    if (!sitzung)
        throw EMailFehler("Die Netzwerkbibliothek kann nicht gestartet werden.");
    // Frees the list and the session on each way out, exceptions from setzen included. libcurl
    // does not copy the recipient list, so it has to live until the transfer is over.
    struct Aufraeumen {
        const Internet::Curl& curl;
        CURL* sitzung;
        curl_slist* liste = nullptr;
        ~Aufraeumen()
        {
            curl.slist_free_all(liste);
            curl.easy_cleanup(sitzung);
        }
    } aufraeumen{curl, sitzung};

    const QByteArray url = konto.server.toUtf8();
    const QByteArray von = "<" + konto.absender.toUtf8() + ">";
    for (const QString& e : empfaenger)
        aufraeumen.liste = curl.slist_append(aufraeumen.liste, ("<" + e.toUtf8() + ">").constData());
    const QByteArray benutzer = konto.benutzer.toUtf8();
    const QByteArray passwort = konto.passwort.toUtf8();
    // Starts empty, so that an empty text after a failed transfer shows that libcurl wrote no
    // explanation and easy_strerror is used.
    char fehlertext[CURL_ERROR_SIZE] = {0};

    // Every option must take: the library is the one installed, and an older one that does not
    // know the protocol restriction must not send to whatever the server setting names.
    const auto setzen = [&](CURLoption option, auto wert) {
        const CURLcode rc = curl.easy_setopt(sitzung, option, wert);
        if (rc != CURLE_OK)
            throw EMailFehler(QStringLiteral("Die E-Mail konnte nicht gesendet werden: Die installierte "
                                             "Netzwerkbibliothek unterstützt eine nötige Einstellung nicht "
                                             "(Nummer %1).")
                                  .arg(static_cast<int>(rc))
                                  .toStdString());
    };
    setzen(CURLOPT_URL, url.constData());
    setzen(CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    setzen(CURLOPT_MAIL_FROM, von.constData());
    setzen(CURLOPT_MAIL_RCPT, aufraeumen.liste);
    setzen(CURLOPT_READFUNCTION, &NachrichtLesen);
    setzen(CURLOPT_READDATA, static_cast<void*>(&puffer));
    // libcurl reads numeric options as long, hence the L here and the casts below.
    setzen(CURLOPT_UPLOAD, 1L);
    setzen(CURLOPT_ERRORBUFFER, static_cast<char*>(fehlertext));
    // To libcurl 0 would mean no time limit, so at least 1 second is set.
    setzen(CURLOPT_TIMEOUT, static_cast<long>(std::max(1, konto.zeitlimitSekunden)));
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    setzen(CURLOPT_NOSIGNAL, 1L);
    // CURLUSESSL_ALL makes the transfer fail when no TLS connection can be had, instead of going
    // on without one.
    if (konto.tlsErzwingen)
        setzen(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!benutzer.isEmpty()) {
        setzen(CURLOPT_USERNAME, benutzer.constData());
        setzen(CURLOPT_PASSWORD, passwort.constData());
    }
    // Blocks until the message is handed over, refused or timed out.
    const CURLcode rc = curl.easy_perform(sitzung);
    if (rc != CURLE_OK) {
        // The library's own wording (English, with internals) goes to the log only.
        qWarning("SMTP: %s", fehlertext[0] ? fehlertext : curl.easy_strerror(rc));
        throw EMailFehler(QStringLiteral("Die E-Mail konnte nicht gesendet werden: %1").arg(Uebertragungsgrund(rc, fehlertext)).toStdString());
    }
}
