/*
 * Moves files to and from an FTP or HTTP server through libcurl and tells the caller of each step
 * by signals. CreateConnection prepares a session handle, AddFile looks up sizes and queues files,
 * and StartTransfer works through the queue until the first failure. Every request sets its own
 * options on the shared handle and then goes through ausfuehren, which runs the library in a
 * thread while the calling thread keeps handling events. Server replies collect in m_antworten and
 * are sent on by antwortzeilenLesen. Directories are set after connecting, since CreateConnection
 * clears them.
 */
#include "help/clsInternetConnection.h"

#include "platform/Ortsrechte.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Internet.h"
#include "platform/Dateischreiber.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

// A path set by the program takes precedence over the setting; the flag is false again once an
// empty path is set.
QString gZertifikate;
bool gZertifikateGesetzt = false;

// The library's time limits: a server that does not answer the connection, or sends nothing for a
// minute, ends the transfer as a failure (a setting, for slow lines).
long Einstellung(const char* schluessel, long vorgabe)
{
    bool ok = false;
    const long wert = Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), QStringLiteral("Internet"),
                                                       QString::fromLatin1(schluessel), QString::number(vorgabe))
                          .toLong(&ok);
    // Text that is no number, 0 and negative values all give the default. A 0 must not get
    // through, because libcurl reads it as its own default or as no limit.
    return ok && wert > 0 ? wert : vorgabe;
}

QDateTime MlsdZeit(const QString& text)
{
    // "YYYYMMDDHHMMSS[.sss]", to the second, as the server gives it (no change of zone).
    QDateTime t = QDateTime::fromString(text.left(14), QStringLiteral("yyyyMMddHHmmss"));
    return t.isValid() ? t : QDateTime();
}

// Reads the date columns of a LIST line. The last column is either a year or a time: "Jan 05 2009"
// gives midnight of that day, "Jan 05 12:00" takes the current year.
QDateTime ListeZeit(const QString& monat, const QString& tag, const QString& jahrOderZeit)
{
    static const QStringList monate = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                       QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                       QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                       QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    // indexOf gives -1 for an unknown month, so m becomes 0 and the date stays null; "mar" has
    // index 2 and gives 3.
    const int m = int(monate.indexOf(monat.toLower())) + 1;
    if (m == 0)
        return {};
    int jahr = QDate::currentDate().year();
    QTime zeit(0, 0);
    if (jahrOderZeit.contains(u':'))
        zeit = QTime::fromString(jahrOderZeit, QStringLiteral("H:mm"));
    else
        jahr = jahrOderZeit.toInt();
    const QDate d(jahr, m, tag.toInt());
    // An impossible day gives a null date, while an unreadable time only falls back to midnight.
    return d.isValid() ? QDateTime(d, zeit.isValid() ? zeit : QTime(0, 0)) : QDateTime();
}

// Compares a name with a mask of wildcards, ignoring case. "*.*" takes every name, even one
// without a dot, as does an empty mask.
bool MaskePasst(const QString& maske, const QString& name)
{
    if (maske.isEmpty() || maske == u"*.*" || maske == u"*")
        return true;
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(maske, QRegularExpression::UnanchoredWildcardConversion),
                                QRegularExpression::CaseInsensitiveOption);
    // The expression is not anchored, so a match counts only if it starts at 0 and covers the
    // whole name; otherwise the mask "a.txt" would also accept "data.txt".
    return re.match(name).hasMatch() && re.match(name).capturedLength() == name.size()
           && re.match(name).capturedStart() == 0;
}

} // namespace

// One run of the library: the options are set by the caller, the callbacks read and write here.
struct clsInternetConnection::Ausfuehrung {
    bool uebertragung = false;       // raise ProgressChanged per chunk
    Pfade::Dateischreiber* ziel = nullptr;  // download target (the one writer, beside the file)
    QFile* quelle = nullptr;         // upload source
    QByteArray* puffer = nullptr;    // a listing into memory
    // Atomic because the transfer thread adds to it while the calling thread reads it for the
    // progress display.
    std::atomic<qint64> bytes{0};    // moved so far
    std::atomic<bool> schreibfehler{false};
    qint64 hoechstens = -1;          // a download: no more bytes than the size looked up (the ceiling when unknown)
    std::atomic<bool> zuViel{false};
    std::atomic<bool>* abbruch = nullptr;
    // Guards antworten, which the transfer thread fills through Spur. This pointer, abbruch and
    // antworten are set by ausfuehren, not by its callers.
    std::mutex* sperre = nullptr;
    QStringList* antworten = nullptr;
    bool antwortenSammeln = false;
    long httpCode = 0;
    qint64 laenge = -1;   // the reply's Content-Length; -1 without
    QString einstieg;     // FTP: the directory the log-on ended in
};

namespace {

// Receives data in the transfer thread. Returning anything other than n makes libcurl end the
// transfer with a write error; the flags in the structure tell the caller why. The unnamed size
// argument is always 1, so n is the number of bytes.
size_t Schreiben(char* daten, size_t, size_t n, void* nutzer)
{
    auto* a = static_cast<clsInternetConnection::Ausfuehrung*>(nutzer);
    if (a->abbruch->load())
        return 0;
    // More than the server announced: refused at once, before the bytes reach the disk.
    if (a->hoechstens >= 0 && a->bytes.load() + qint64(n) > a->hoechstens) {
        // With a limit of 1000 and 900 bytes received, a block of 100 is still taken and one of
        // 101 is refused whole. A negative limit switches the check off.
        a->zuViel = true;
        return 0;
    }
    if (a->ziel) {
        if (!a->ziel->schreiben(daten, qint64(n))) {
            a->schreibfehler = true;
            return 0;
        }
    } else if (a->puffer) {
        a->puffer->append(daten, qsizetype(n));
    }
    // Counted only after the bytes were accepted. With neither a file nor a buffer as target they
    // are counted and dropped.
    a->bytes += qint64(n);
    return n;
}

// Feeds an upload from the local file, in the transfer thread. A read of 0 bytes tells libcurl
// that the file is finished, so an error must be reported by the abort code instead.
size_t Lesen(char* daten, size_t groesse, size_t n, void* nutzer)
{
    auto* a = static_cast<clsInternetConnection::Ausfuehrung*>(nutzer);
    if (a->abbruch->load())
        return CURL_READFUNC_ABORT;
    const qint64 gelesen = a->quelle->read(daten, qint64(groesse * n));
    if (gelesen < 0)
        return CURL_READFUNC_ABORT;
    a->bytes += gelesen;
    return size_t(gelesen);
}

// libcurl calls this regularly even when no data moves, so a cancel also takes effect on a stalled
// connection. Any value but 0 ends the transfer.
int Fortschritt(void* nutzer, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<clsInternetConnection::Ausfuehrung*>(nutzer)->abbruch->load() ? 1 : 0;
}

// The trace of the library: the lines the server sent on the control connection are its replies.
// What the program sent (user name and password among it) is never looked at.
int Spur(CURL*, curl_infotype art, char* daten, size_t n, void* nutzer)
{
    auto* a = static_cast<clsInternetConnection::Ausfuehrung*>(nutzer);
    // For HTTP the collecting is off, so header lines do not appear among the replies.
    if (art == CURLINFO_HEADER_IN && a->antwortenSammeln) {
        std::lock_guard l(*a->sperre);
        a->antworten->append(QString::fromLatin1(daten, qsizetype(n)));
    }
    return 0;
}

} // namespace

clsInternetConnection::clsInternetConnection(QObject* parent)
    : QObject(parent)
{
}

// Releases the handle directly rather than through Disconnect, so no status signal is sent from an
// object being destroyed.
clsInternetConnection::~clsInternetConnection()
{
    if (m_handle)
        Internet::Bibliothek().easy_cleanup(static_cast<CURL*>(m_handle));
}

void clsInternetConnection::ZertifikatsdateiSetzen(const QString& pfad)
{
    gZertifikate = pfad;
    gZertifikateGesetzt = !pfad.isEmpty();
}

QString clsInternetConnection::Zertifikatsdatei()
{
    if (gZertifikateGesetzt)
        return gZertifikate;
    return Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), QStringLiteral("Internet"), QStringLiteral("Zertifikate"));
}

// The list counts from 1. An index outside 1 to FilesCount() gives an empty name, 0 or a null date
// in this and the following accessors, so no caller needs to check first.
QString clsInternetConnection::FileName(int i) const { return i >= 1 && i <= FilesCount() ? m_liste[i - 1].name : QString(); }
qint64 clsInternetConnection::FileSize(int i) const { return i >= 1 && i <= FilesCount() ? m_liste[i - 1].groesse : 0; }
int32_t clsInternetConnection::FileAttributes(int i) const { return i >= 1 && i <= FilesCount() ? m_liste[i - 1].attribute : 0; }
QDateTime clsInternetConnection::FileCreationDate(int i) const { return i >= 1 && i <= FilesCount() ? m_liste[i - 1].erstellt : QDateTime(); }
QDateTime clsInternetConnection::FileLastWriteDate(int i) const { return i >= 1 && i <= FilesCount() ? m_liste[i - 1].geaendert : QDateTime(); }
QDateTime clsInternetConnection::FileLastAccessDate(int i) const { return i >= 1 && i <= FilesCount() ? m_liste[i - 1].zugegriffen : QDateTime(); }

QString clsInternetConnection::ActiveFile() const
{
    return m_aktiv >= 1 && m_aktiv <= m_schlange.size() ? m_schlange[m_aktiv - 1].datei : QString();
}

// The signal goes out before the code is stored, so a directly connected slot still finds the
// previous code in m_letzterStatus.
void clsInternetConnection::status(int32_t code, const QString& text)
{
    emit StatusChanged(code, text);
    m_letzterStatus = code;
}

// Splits server text into reply number and rest: "220-Hallo" gives 220 and "-Hallo". The rest
// starts after the third character whatever the first three hold, and a line that does not begin
// with a digit gets the number 0.
QList<QPair<int16_t, QString>> clsInternetConnection::AntwortzeilenTeilen(const QString& text)
{
    QList<QPair<int16_t, QString>> ergebnis;
    QString ohneNul = text;
    ohneNul.remove(QChar(0));
    for (const QString& zeile : ohneNul.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
        // The number the first three characters begin with, as Val reads it.
        int nummer = 0;
        for (int i = 0; i < 3 && i < zeile.size() && zeile[i].isDigit(); ++i)
            nummer = nummer * 10 + zeile[i].digitValue();
        ergebnis.append({int16_t(nummer), zeile.mid(3)});
    }
    return ergebnis;
}

void clsInternetConnection::antwortzeilenLesen()
{
    // The pieces carry their own line ends, so they are joined without a separator. The store is
    // emptied before the signals go out, so a slot that starts another request does not meet the
    // same lines again.
    const QString text = m_antworten.join(QString());
    m_antworten.clear();
    for (const auto& [nummer, info] : AntwortzeilenTeilen(text))
        emit ResponseInfo(nummer, info);
}

// Creates the handle on first use and again after Disconnect has released it. The result is null
// if libcurl cannot create one; CreateConnection tests for that.
void* clsInternetConnection::sitzung()
{
    if (!m_handle)
        m_handle = Internet::Bibliothek().easy_init();
    return m_handle;
}

QByteArray clsInternetConnection::url(const QString& pfad) const
{
    // Each part of the path is escaped, so a name with a blank or "#" stays one name.
    QStringList teile = pfad.split(u'/');
    // The slashes are left out of the escaping: "a b/c#1" becomes "a%20b/c%231". m_basis already
    // ends in a slash, so a path that starts with one yields two, which libcurl takes for a path
    // from the server's root in FTP.
    for (QString& t : teile)
        t = QString::fromLatin1(QUrl::toPercentEncoding(t));
    return (m_basis + teile.join(u'/')).toUtf8();
}

// Puts the chosen remote directory in front of a name: with "daten" set, "a.txt" becomes
// "daten/a.txt". Names from the root stay as they are, and so do names in HTTP, where only the
// backslashes are turned.
QString clsInternetConnection::entfernterPfad(const QString& name) const
{
    QString p = name;
    p.replace(u'\\', u'/');
    if (!m_ftp || m_entfernt.isEmpty() || p.startsWith(u'/'))
        return p;
    QString v = m_entfernt;
    v.replace(u'\\', u'/');
    if (!v.endsWith(u'/'))
        v += u'/';
    return v + p;
}

// Runs one request whose URL and special options the caller has already set on the handle, and
// returns the libcurl code. It blocks its caller until the end but lets events through, so nothing
// else may touch the handle in the meantime.
int clsInternetConnection::ausfuehren(Ausfuehrung& a)
{
    const Internet::Curl& curl = Internet::Bibliothek();
    CURL* h = static_cast<CURL*>(sitzung());
    std::mutex sperre;
    a.abbruch = &m_abbruch;
    a.sperre = &sperre;
    QStringList antworten;
    a.antworten = &antworten;
    a.antwortenSammeln = m_ftp;

    // The second of these options holds for redirects: a server cannot lead the request to another
    // kind of address, such as a local file.
    curl.easy_setopt(h, CURLOPT_PROTOCOLS_STR, m_ftp ? "ftp,ftps" : "http,https");
    curl.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, m_ftp ? "ftp,ftps" : "http,https");
    // The request runs in a thread of its own, where libcurl must not use signals for its
    // timeouts.
    curl.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(h, CURLOPT_CONNECTTIMEOUT, Einstellung("Verbindungszeit", 30));
    // Together with the next option this ends a transfer that stays below one byte per second for
    // the whole waiting time.
    curl.easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.easy_setopt(h, CURLOPT_LOW_SPEED_TIME, Einstellung("Wartezeit", 60));
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = Zertifikatsdatei().toLocal8Bit();
    // Without a file of its own the program leaves libcurl its default certificates; the checks
    // above stay on either way.
    if (!ca.isEmpty())
        curl.easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    const QByteArray benutzer = m_benutzer.toUtf8(), passwort = m_passwort.toUtf8();
    // FTP needs a log-on in any case and uses "anonymous" when no user is given. HTTP sends
    // credentials only when both name and password are set.
    if (m_ftp || (!m_benutzer.isEmpty() && !m_passwort.isEmpty())) {
        curl.easy_setopt(h, CURLOPT_USERNAME, benutzer.isEmpty() && m_ftp ? "anonymous" : benutzer.constData());
        curl.easy_setopt(h, CURLOPT_PASSWORD, passwort.constData());
    }
    if (m_ftp) {
        curl.easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
        // Without passive mode the server opens the data connection; "-" lets libcurl choose the
        // local address for it.
        if (!m_passiv)
            curl.easy_setopt(h, CURLOPT_FTPPORT, "-");
        // Requires encryption for control and data connection alike; a server that offers none
        // makes the request fail rather than go on in plain text.
        if (m_tls)
            curl.easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    }
    // libcurl calls the debug function only in verbose mode, so the FTP replies depend on this
    // switch.
    curl.easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl.easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Spur);
    curl.easy_setopt(h, CURLOPT_DEBUGDATA, static_cast<void*>(&a));
    curl.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Fortschritt);
    curl.easy_setopt(h, CURLOPT_XFERINFODATA, static_cast<void*>(&a));
    // The progress function is off by default; without this line Fortschritt would not be called
    // and a cancel would have to wait for the next data.
    curl.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(h, CURLOPT_WRITEFUNCTION, &Schreiben);
    curl.easy_setopt(h, CURLOPT_WRITEDATA, static_cast<void*>(&a));
    if (a.quelle) {
        curl.easy_setopt(h, CURLOPT_READFUNCTION, &Lesen);
        curl.easy_setopt(h, CURLOPT_READDATA, static_cast<void*>(&a));
    }

    std::mutex endeSperre;
    std::condition_variable ende;
    bool fertig = false;
    CURLcode rc = CURLE_OK;
    // easy_perform blocks until the transfer is over. In a thread of its own it leaves the calling
    // thread free to raise ProgressChanged and to handle events.
    std::thread faden([&] {
        const CURLcode r = curl.easy_perform(h);
        std::lock_guard l(endeSperre);
        rc = r;
        fertig = true;
        ende.notify_all();
    });
    qint64 gemeldet = 0;
    for (;;) {
        {
            std::unique_lock l(endeSperre);
            // Looks at the result at least every 20 ms. The condition is tested under the lock, so
            // an end that comes before the wait begins is not missed.
            ende.wait_for(l, std::chrono::milliseconds(20), [&] { return fertig; });
            if (fertig)
                break;
        }
        if (a.uebertragung) {
            const qint64 b = a.bytes.load();
            if (b != gemeldet) {
                // Only the difference since the last report is added: after 3000 reported bytes a
                // count of 5000 adds 2000. An unchanged count raises no signal.
                zaehlerNachfuehren(b - gemeldet);
                gemeldet = b;
                bool abbrechen = false;
                // The slot answers through the reference, so it has to be connected directly. The
                // flag is then picked up by the callbacks in the transfer thread.
                emit ProgressChanged(abbrechen);
                if (abbrechen)
                    m_abbruch = true;
            }
        }
        // Without an application object there is no event handling, and the loop only waits.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // After the join the transfer thread no longer uses the handle, the locals or the structure,
    // so they can be read without waiting.
    faden.join();
    if (a.uebertragung && !m_abbruch) {
        // The last chunk (for a file of whole chunks the empty read at its end) is told as well.
        zaehlerNachfuehren(a.bytes.load() - gemeldet);
        bool abbrechen = false;
        emit ProgressChanged(abbrechen);
        // A cancel given at this last report still counts: the callers test m_abbruch before the
        // result, so even a complete download is then dropped.
        if (abbrechen)
            m_abbruch = true;
    }
    // The results are read before easy_reset, which clears them. The entry path belongs to the
    // handle and is therefore copied.
    curl.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &a.httpCode);
    curl_off_t laenge = -1;
    if (curl.easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &laenge) == CURLE_OK)
        a.laenge = laenge;
    const char* einstieg = nullptr;
    if (m_ftp && curl.easy_getinfo(h, CURLINFO_FTP_ENTRY_PATH, &einstieg) == CURLE_OK && einstieg)
        a.einstieg = QString::fromUtf8(einstieg);
    {
        std::lock_guard l(sperre);
        m_antworten += antworten;
    }
    // HTTP has no reply lines of this kind, so one is made up in the same form: a 404 later
    // arrives as number 404 with the text " HTTP-Fehler".
    if (!m_ftp && a.httpCode >= 400)
        m_antworten.append(QStringLiteral("%1 HTTP-Fehler\r\n").arg(a.httpCode));
    if (rc != CURLE_OK && rc != CURLE_ABORTED_BY_CALLBACK)
        qWarning("Übertragung: %s", curl.easy_strerror(rc));
    // Removes all options, among them pointers to local variables of this run and settings such as
    // UPLOAD or NOBODY that would spoil the next request. Open connections stay, so an FTP log-on
    // can be used again.
    curl.easy_reset(h);
    return int(rc);
}

// Speed and remaining time refer to the whole queue since StartTransfer: 1,000,000 of 3,000,000
// bytes after 4 seconds give 250,000 bytes per second and 8 seconds left.
void clsInternetConnection::zaehlerNachfuehren(qint64 bytesNeu)
{
    m_gesamtBytes += bytesNeu;
    m_aktivBytes += bytesNeu;
    const double vergangen = double(QDateTime::currentMSecsSinceEpoch() - m_startMs) / 1000.0;
    // In the first millisecond no time has passed; the speed then keeps its former value instead
    // of being divided by 0.
    if (vergangen > 0) {
        // Whole bytes per second, halves to the even number; beyond the range of a Long (a fast
        // loopback line in its first milliseconds) the same rounding without the range check.
        const double roh = double(m_gesamtBytes) / vergangen;
        m_geschwindigkeit = roh < 2147483647.0 ? double(vb::CLng(roh)) : std::nearbyint(roh);
    }
    if (m_geschwindigkeit != 0)
        m_restzeit = double(m_gesamtGroesse - m_gesamtBytes) / m_geschwindigkeit;
}

bool clsInternetConnection::CreateConnection(bool FTPService, QString& ServerName, const QString& UserName,
                                             const QString& Password)
{
    // Both directories are forgotten here, so SetLocalDirectory and SetRemoteDirectory have to
    // follow this call.
    m_lokal.clear();
    m_entfernt.clear();
    if (m_verbunden)
        Disconnect(true);
    m_ftp = FTPService;
    status(kVerbinde, QStringLiteral("Stelle Verbindung zum Internet her"));
    try {
        // The library is requested here once so that its absence shows up as a failed connection
        // and not as an exception in a later call.
        Internet::Bibliothek();
    } catch (const Internet::BibliotheksFehler&) {
        status(kVerbindungFehlgeschlagen, QStringLiteral("Verbindung zum Internet kann nicht hergestellt werden"));
        return false;
    }
    if (!sitzung()) {
        status(kVerbindungFehlgeschlagen, QStringLiteral("Verbindung zum Internet kann nicht hergestellt werden"));
        return false;
    }
    m_benutzer = UserName;
    m_passwort = Password;
    if (FTPService) {
        QString rest = ServerName.trimmed();
        m_tls = false;
        if (rest.startsWith(QStringLiteral("ftps://"), Qt::CaseInsensitive)) {
            m_tls = true;
            rest = rest.mid(7);
        } else if (rest.startsWith(QStringLiteral("ftp://"), Qt::CaseInsensitive)) {
            rest = rest.mid(6);
        }
        // Explicit TLS (AUTH TLS) on the usual port: "ftps://" asks for it and refuses without.
        m_basis = QStringLiteral("ftp://") + rest.section(u'/', 0, 0) + u'/';
        m_server = ServerName;
        // FTP logs on at once, with NOBODY so that no listing is sent. Wrong credentials or an
        // unreachable server therefore show up here.
        Ausfuehrung a;
        const Internet::Curl& curl = Internet::Bibliothek();
        const QByteArray u = m_basis.toUtf8();
        curl.easy_setopt(static_cast<CURL*>(sitzung()), CURLOPT_URL, u.constData());
        curl.easy_setopt(static_cast<CURL*>(sitzung()), CURLOPT_NOBODY, 1L);
        if (ausfuehren(a) != CURLE_OK) {
            antwortzeilenLesen();
            status(kVerbindungFehlgeschlagen, QStringLiteral("Verbindung zum gewählten Server nicht möglich"));
            m_verbunden = true;  // so that Disconnect closes what was opened
            Disconnect(true);
            return false;
        }
        // The directory in which the log-on ended; SetRemoteDirectory goes back to it after trying
        // another one.
        m_einstieg = a.einstieg;
    } else {
        QString s = ServerName.trimmed();
        if (!s.left(7).toLower().startsWith(QStringLiteral("http://")) && !s.left(8).toLower().startsWith(QStringLiteral("https://")))
            s = QStringLiteral("http://") + s;
        // User name and password stay options of the requests; the URL carries neither.
        s.replace(u'\\', u'/');
        if (!s.endsWith(u'/'))
            s += u'/';
        m_basis = s;
        m_server = s.left(s.size() - 1);
        // The caller gets the address back in its completed form, without the slash at the end.
        ServerName = m_server;
        m_tls = false;
    }
    m_verbunden = true;
    antwortzeilenLesen();
    status(kVerbunden, QStringLiteral("Verbindung hergestellt"));
    return true;
}

// Releasing the handle closes its connections. The status is sent even when nothing was open.
void clsInternetConnection::Disconnect(bool)
{
    if (m_handle) {
        Internet::Bibliothek().easy_cleanup(static_cast<CURL*>(m_handle));
        m_handle = nullptr;
    }
    m_verbunden = false;
    status(kGetrennt, QStringLiteral("Verbindung getrennt"));
}

// Reports the reason itself, so callers simply return on false and send no status of their own.
bool clsInternetConnection::ftpSitzungPruefen()
{
    if (!m_verbunden) {
        status(kFehler, QStringLiteral("Keine Verbindung vorhanden"));
        return false;
    }
    if (!m_ftp) {
        status(kFehler, QStringLiteral("Keine FTP-Sitzung"));
        return false;
    }
    return true;
}

// File names are appended directly to this path, so it has to end in a slash.
void clsInternetConnection::SetLocalDirectory(const QString& Directory)
{
    QString d = Directory;
    d.replace(u'\\', u'/');
    if (!d.endsWith(u'/'))
        d += u'/';
    m_lokal = d;
}

void clsInternetConnection::InitFiles()
{
    m_schlange.clear();
    m_gesamtGroesse = 0;
}

// Queues a file together with its size, which later bounds the download and feeds the remaining
// time. For a download the size comes from the server, so the connection must exist already; File
// may come back in the server's spelling.
void clsInternetConnection::AddFile(int32_t Procedure, QString& File, const QString& NewFileName)
{
    status(kInArbeit, (Procedure == kUpload ? QStringLiteral("Upload '") : QStringLiteral("Download '")) + File
                          + QStringLiteral("' vorbereiten"));
    if (m_schlange.isEmpty())
        InitFiles();
    bool doppelt = false;
    // Names are compared without regard to case and to the direction. A name queued before is not
    // added again, yet the call still ends with "Fertig".
    for (const Eintrag& e : std::as_const(m_schlange))
        if (e.datei.toUpper() == File.toUpper())
            doppelt = true;
    if (!doppelt) {
        qint64 groesse = 0;
        if (Procedure == kUpload) {
            // A file to send from the working directory is read through its held handle.
            QFile f(Ortsrechte::Durchgriff(m_lokal + File));
            if (!f.open(QIODevice::ReadOnly)) {
                status(kFehler, f.exists() ? QStringLiteral("Zugriff verweigert") : QStringLiteral("Datei nicht gefunden"));
                return;
            }
            groesse = f.size();
        } else if (!GetFileSize(File, groesse)) {
            // GetFileSize has already sent the status with the reason.
            return;
        } else if (groesse < 0 && m_hoechstgroesse < 0) {
            // A size unknown and no ceiling: nothing would bound the download.
            status(kFehler, QStringLiteral("Fehler beim Lesen der Datei-Info"));
            return;
        } else if (m_hoechstgroesse >= 0 && groesse > m_hoechstgroesse) {
            status(kFehler, QStringLiteral("Datei zu groß"));
            return;
        }
        m_schlange.append({File, NewFileName, Procedure, groesse});
        // A size of -1 counts as 0 here, so the sum does not shrink; such a file is missing from
        // the total and from the remaining time.
        m_gesamtGroesse += std::max<qint64>(groesse, 0);
    }
    status(kFertig, QStringLiteral("Fertig"));
}

// Works through the queue in the order of AddFile and stops at the first failure, with m_aktiv
// left on that entry so that ActiveFile names it. The queue is not emptied and must not be changed
// meanwhile, because a reference into it is held while events are handled.
void clsInternetConnection::StartTransfer()
{
    m_gesamtBytes = 0;
    m_startMs = QDateTime::currentMSecsSinceEpoch();
    for (int i = 1; i <= m_schlange.size(); ++i) {
        m_aktiv = i;
        Eintrag& e = m_schlange[i - 1];
        bool ok = true;
        if (e.vorgang == kDownload)
            ok = herunterladen(e);
        else if (e.vorgang == kUpload)
            ok = hochladen(e);
        if (!ok)
            return;
    }
    antwortzeilenLesen();
}

// Fetches one queued file into the local directory. The replies are passed on here only after a
// failure; after a success StartTransfer does it at the end of the queue.
bool clsInternetConnection::herunterladen(Eintrag& e)
{
    m_aktivGroesse = e.groesse;
    m_aktivBytes = 0;
    if (!m_verbunden) {
        status(kFehler, QStringLiteral("Keine Verbindung vorhanden"));
        return false;
    }
    status(kInArbeit, QStringLiteral("Download '") + e.datei + u'\'');
    const QString ziel = m_lokal + (e.neuerName.isEmpty() ? e.datei : e.neuerName);
    // Through the one writer: every chunk whole on the disk, the file durable and renamed over the
    // target only when complete; any failure removes it.
    Pfade::Dateischreiber temp(ziel, Pfade::Dateischutz::Umask);
    if (temp.fehler() != 0) {
        status(kFehler, QStringLiteral("Fehler beim Download der Datei"));
        return false;
    }
    // A cancel left over from an earlier transfer would otherwise end this one at its first
    // callback.
    m_abbruch = false;
    Ausfuehrung a;
    a.uebertragung = true;
    a.ziel = &temp;
    // A listing that gives no size (-1) bounds nothing: the ceiling does, while the bytes arrive.
    const bool unbekannt = e.groesse < 0;
    a.hoechstens = unbekannt ? m_hoechstgroesse : e.groesse;
    const Internet::Curl& curl = Internet::Bibliothek();
    CURL* h = static_cast<CURL*>(sitzung());
    const QByteArray u = url(entfernterPfad(e.datei));
    curl.easy_setopt(h, CURLOPT_URL, u.constData());
    // Makes an HTTP status of 400 or more an error; otherwise the server's error page would be
    // written as if it were the file.
    curl.easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    if (!m_ftp) {
        // Each HTTP download opens a new connection instead of using one left from the size
        // request.
        curl.easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
        curl.easy_setopt(h, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    }
    const int rc = ausfuehren(a);
    // Tested before the result code, because a cancel also appears there as a write or callback
    // error and would be reported as a failed download.
    if (m_abbruch) {
        status(kAbbruch, QStringLiteral("Abbruch durch Benutzer"));
        return false;
    }
    // These codes mean that the file could not be reached at all; they get a message of their own,
    // apart from a transfer that broke off.
    if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_HTTP_RETURNED_ERROR
        || rc == CURLE_REMOTE_FILE_NOT_FOUND || rc == CURLE_FTP_COULDNT_RETR_FILE || rc == CURLE_LOGIN_DENIED
        || rc == CURLE_PEER_FAILED_VERIFICATION) {
        antwortzeilenLesen();
        status(kFehler, QStringLiteral("Kann URL nicht öffnen"));
        return false;
    }
    // Every byte of the size looked up, no more and no fewer: a body cut short is a failure. Of a
    // file of unknown size, what the server sent in full within the ceiling.
    if (rc != CURLE_OK || a.schreibfehler || a.zuViel || (!unbekannt && a.bytes.load() != e.groesse)) {
        antwortzeilenLesen();
        status(kFehler, QStringLiteral("Fehler beim Download der Datei"));
        return false;
    }
    // Only this call puts the file in its place; each return before it leaves an existing target
    // as it was.
    if (temp.abschliessen() != 0) {
        status(kFehler, QStringLiteral("Fehler beim Download der Datei"));
        return false;
    }
    status(kFertig, QStringLiteral("Fertig"));
    return true;
}

// Sends one queued file, in an FTP session only. Without a new name the remote file gets the local
// one.
bool clsInternetConnection::hochladen(Eintrag& e)
{
    const QString entfernt = e.neuerName.isEmpty() ? e.datei : e.neuerName;
    m_aktivBytes = 0;
    m_aktivGroesse = e.groesse;
    if (!ftpSitzungPruefen())
        return false;
    status(kInArbeit, QStringLiteral("Upload '") + e.datei + u'\'');
    QFile quelle(Ortsrechte::Durchgriff(m_lokal + e.datei));
    if (!quelle.open(QIODevice::ReadOnly)) {
        status(kFehler, QStringLiteral("Kann Datei nicht erstellen"));
        return false;
    }
    // The size is taken again from the opened file, as it may have changed since AddFile. This
    // value is announced to the server and compared with the bytes sent.
    const qint64 laenge = quelle.size();
    m_abbruch = false;
    Ausfuehrung a;
    a.uebertragung = true;
    a.quelle = &quelle;
    const Internet::Curl& curl = Internet::Bibliothek();
    CURL* h = static_cast<CURL*>(sitzung());
    const QByteArray u = url(entfernterPfad(entfernt));
    curl.easy_setopt(h, CURLOPT_URL, u.constData());
    curl.easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl.easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(laenge));
    const int rc = ausfuehren(a);
    if (m_abbruch) {
        status(kAbbruch, QStringLiteral("Abbruch durch Benutzer"));
        return false;
    }
    if (rc == CURLE_UPLOAD_FAILED || rc == CURLE_REMOTE_ACCESS_DENIED || rc == CURLE_LOGIN_DENIED
        || rc == CURLE_COULDNT_CONNECT) {
        antwortzeilenLesen();
        status(kFehler, QStringLiteral("Kann Datei nicht erstellen"));
        return false;
    }
    // A file that became shorter during the upload ends with fewer bytes than announced and counts
    // as failed.
    if (rc != CURLE_OK || a.bytes.load() != laenge) {
        antwortzeilenLesen();
        status(kFehler, QStringLiteral("Fehler beim Erstellen der Datei"));
        return false;
    }
    status(kFertig, QStringLiteral("Fertig"));
    return true;
}

// Sends FTP commands in the given order over the control connection and transfers nothing. A
// command the server refuses makes the whole call fail, and the ones after it are not sent.
bool clsInternetConnection::einfacherBefehl(const QStringList& befehle, const QString& text, const QString& fehlertext)
{
    if (!ftpSitzungPruefen())
        return false;
    status(kInArbeit, text);
    const Internet::Curl& curl = Internet::Bibliothek();
    CURL* h = static_cast<CURL*>(sitzung());
    curl_slist* liste = nullptr;
    QList<QByteArray> texte;
    for (const QString& b : befehle) {
        texte.append(b.toUtf8());
        liste = curl.slist_append(liste, texte.last().constData());
    }
    const QByteArray u = m_basis.toUtf8();
    curl.easy_setopt(h, CURLOPT_URL, u.constData());
    // Without this, libcurl would fetch a listing of the base directory after the commands.
    curl.easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl.easy_setopt(h, CURLOPT_QUOTE, liste);
    Ausfuehrung a;
    const int rc = ausfuehren(a);
    // libcurl keeps only the pointer to the list, so it is freed after the run and not before.
    curl.slist_free_all(liste);
    antwortzeilenLesen();
    if (rc != CURLE_OK) {
        status(kFehler, fehlertext);
        return false;
    }
    status(kFertig, QStringLiteral("Fertig"));
    return true;
}

// Does not go through einfacherBefehl, because that passes the replies on and empties them, while
// the directory has to be read out of them first.
QString clsInternetConnection::GetCurrentDirectory()
{
    if (!ftpSitzungPruefen())
        return {};
    status(kInArbeit, QStringLiteral("Ermittle aktuelles Verzeichnis"));
    const Internet::Curl& curl = Internet::Bibliothek();
    CURL* h = static_cast<CURL*>(sitzung());
    curl_slist* liste = curl.slist_append(nullptr, "PWD");
    const QByteArray u = m_basis.toUtf8();
    curl.easy_setopt(h, CURLOPT_URL, u.constData());
    curl.easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl.easy_setopt(h, CURLOPT_QUOTE, liste);
    Ausfuehrung a;
    const int rc = ausfuehren(a);
    curl.slist_free_all(liste);
    // The reply of PWD: 257 "<directory>" ...
    QString verzeichnis;
    for (const auto& [nummer, info] : AntwortzeilenTeilen(m_antworten.join(QString())))
        if (nummer == 257) {
            // The name stands between the first and the last quotation mark, and a quotation mark
            // inside it arrives doubled: 257 "/a""b" gives /a"b.
            const qsizetype a1 = info.indexOf(u'"'), a2 = info.lastIndexOf(u'"');
            if (a1 >= 0 && a2 > a1)
                verzeichnis = info.mid(a1 + 1, a2 - a1 - 1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        }
    antwortzeilenLesen();
    if (rc != CURLE_OK || verzeichnis.isEmpty()) {
        status(kFehler, QStringLiteral("Kann aktuelles Verzeichnis nicht feststellen"));
        return {};
    }
    // The session stays in its start directory, so PWD alone does not give the chosen one: "/home"
    // and the remote directory "daten" give "/home/daten". A directory chosen from the root is
    // returned as it is.
    if (!m_entfernt.isEmpty())
        verzeichnis = m_entfernt.startsWith(u'/') ? m_entfernt : QDir::cleanPath(verzeichnis + u'/' + m_entfernt);
    status(kFertig, QStringLiteral("Fertig"));
    return verzeichnis;
}

// Here and in the next two methods a relative name refers to the directory set by
// SetRemoteDirectory: with "daten" set, "neu" is sent as "MKD daten/neu".
bool clsInternetConnection::CreateDirectory(const QString& Directory)
{
    return einfacherBefehl({QStringLiteral("MKD ") + entfernterPfad(Directory)}, QStringLiteral("Neues Verzeichnis erstellen"),
                           QStringLiteral("Kann neues Verzeichnis nicht erstellen"));
}

bool clsInternetConnection::RemoveDirectory(const QString& Directory)
{
    return einfacherBefehl({QStringLiteral("RMD ") + entfernterPfad(Directory)}, QStringLiteral("Verzeichnis löschen"),
                           QStringLiteral("Kann Verzeichnis nicht löschen"));
}

bool clsInternetConnection::DeleteFile(const QString& FileName)
{
    return einfacherBefehl({QStringLiteral("DELE ") + entfernterPfad(FileName)}, QStringLiteral("Datei löschen"),
                           QStringLiteral("Kann Datei nicht löschen"));
}

bool clsInternetConnection::RenameFile(const QString& ExistingFileName, const QString& NewFileName)
{
    // RNTO is valid only directly after RNFR in the same session, so both go out in one run.
    return einfacherBefehl({QStringLiteral("RNFR ") + entfernterPfad(ExistingFileName),
                            QStringLiteral("RNTO ") + entfernterPfad(NewFileName)},
                           QStringLiteral("Datei umbenennen"), QStringLiteral("Kann Datei nicht umbenennen"));
}

void clsInternetConnection::SetRemoteDirectory(const QString& Directory)
{
    // The session keeps its start directory (every path is given whole); the change is tried, so a
    // directory that does not exist is refused, and then kept for the following operations.
    QStringList befehle{QStringLiteral("CWD ") + entfernterPfad(Directory)};
    if (!m_einstieg.isEmpty())
        befehle << QStringLiteral("CWD ") + m_einstieg;
    // m_entfernt changes only after success. A relative directory builds on the one before:
    // "daten" and then "2010" give "daten/2010".
    if (einfacherBefehl(befehle, QStringLiteral("Verzeichnis wechseln"), QStringLiteral("Fehler beim Verzeichniss wechseln")))
        m_entfernt = entfernterPfad(Directory);
}

// Turns a listing into entries, either in the MLSD form or in the usual form of a Unix LIST. Lines
// that do not fit, such as "total 12", are left out without an error.
QList<clsInternetConnection::Listeneintrag> clsInternetConnection::ListeAuswerten(const QByteArray& daten, bool mlsd)
{
    QList<Listeneintrag> liste;
    const QString text = QString::fromUtf8(daten);
    for (QString zeile : text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts)) {
        zeile.remove(u'\r');
        Listeneintrag e;
        if (mlsd) {
            // The facts end at the first blank, so a name with blanks stays whole:
            // "type=file;size=2048; Mein Brief.txt" gives the name "Mein Brief.txt".
            const qsizetype blank = zeile.indexOf(u' ');
            if (blank < 0)
                continue;
            e.name = zeile.mid(blank + 1);
            QString art;
            for (const QString& fakt : zeile.left(blank).split(u';', Qt::SkipEmptyParts)) {
                const QString schl = fakt.section(u'=', 0, 0).toLower();
                const QString wert = fakt.section(u'=', 1);
                if (schl == u"type")
                    art = wert.toLower();
                else if (schl == u"size")
                    e.groesse = wert.toLongLong();
                else if (schl == u"modify")
                    e.geaendert = MlsdZeit(wert);
                else if (schl == u"create")
                    e.erstellt = MlsdZeit(wert);
            }
            // These two stand for the listed directory itself and its parent, not for entries in
            // it.
            if (art == u"cdir" || art == u"pdir")
                continue;
            e.attribute = art == u"dir" ? kAttributVerzeichnis : kAttributNormal;
        } else {
            // "-rw-r--r--   1 owner group   2048 Jan 05 12:00 name with blanks"
            static const QRegularExpression re(QStringLiteral(
                "^([\\-dlbcps])\\S*\\s+\\d+\\s+\\S+\\s+\\S+\\s+(\\d+)\\s+(\\w{3})\\s+(\\d{1,2})\\s+(\\d{4}|\\d{1,2}:\\d{2})\\s(.+)$"));
            // The groups are type, size, month, day, year or time, and name. The name comes last
            // and takes the rest of the line, blanks included.
            const auto m = re.match(zeile);
            if (!m.hasMatch())
                continue;
            e.name = m.captured(6);
            // A link is listed as "name -> target"; only the part before the arrow is its name.
            if (m.captured(1) == u"l")
                e.name = e.name.section(QStringLiteral(" -> "), 0, 0);
            if (e.name == u"." || e.name == u"..")
                continue;
            e.groesse = m.captured(2).toLongLong();
            e.geaendert = ListeZeit(m.captured(3), m.captured(4), m.captured(5));
            e.attribute = m.captured(1) == u"d" ? kAttributVerzeichnis : kAttributNormal;
        }
        // LIST gives no creation date and MLSD not necessarily one, so the date of the last change
        // stands in; the access date is taken from it as well.
        if (!e.erstellt.isValid())
            e.erstellt = e.geaendert;
        e.zugegriffen = e.geaendert;
        liste.append(e);
    }
    return liste;
}

// Fetches the listing of the remote directory. False means the request failed; fehlerAmEnde is set
// only if data had arrived before that, and the list then holds the part received.
bool clsInternetConnection::auflisten(QList<Listeneintrag>& liste, bool& fehlerAmEnde)
{
    fehlerAmEnde = false;
    const Internet::Curl& curl = Internet::Bibliothek();
    CURL* h = static_cast<CURL*>(sitzung());
    QString verzeichnis = m_entfernt;
    // The slash at the end tells libcurl to list the directory; without it the URL would mean a
    // file.
    if (!verzeichnis.isEmpty() && !verzeichnis.endsWith(u'/'))
        verzeichnis += u'/';
    const QByteArray u = url(verzeichnis);
    for (const bool mlsd : {true, false}) {
        QByteArray puffer;
        Ausfuehrung a;
        a.puffer = &puffer;
        m_abbruch = false;
        // The URL is set in each round because ausfuehren resets the handle at its end.
        curl.easy_setopt(h, CURLOPT_URL, u.constData());
        if (mlsd)
            curl.easy_setopt(h, CURLOPT_CUSTOMREQUEST, "MLSD");
        const int rc = ausfuehren(a);
        if (rc == CURLE_OK) {
            liste = ListeAuswerten(puffer, mlsd);
            return true;
        }
        // A server without MLSD refuses the command: the older LIST follows.
        if (!mlsd || rc == CURLE_COULDNT_CONNECT || rc == CURLE_LOGIN_DENIED) {
            liste = ListeAuswerten(puffer, mlsd);
            fehlerAmEnde = !puffer.isEmpty();
            return false;
        }
    }
    return false;
}

// Fills the list behind FileName and the other accessors with the entries that fit the mask. A
// request that fails before any data arrives gives an empty list and still true; only a listing
// broken off midway counts as an error.
bool clsInternetConnection::ListFiles(const QString& SearchFile)
{
    m_liste.clear();
    if (!ftpSitzungPruefen())
        return false;
    status(kInArbeit, QStringLiteral("Lese Dateien"));
    const QString maske = SearchFile.isEmpty() ? QStringLiteral("*.*") : SearchFile;
    QList<Listeneintrag> alle;
    bool fehlerAmEnde = false;
    auflisten(alle, fehlerAmEnde);
    for (const Listeneintrag& e : std::as_const(alle))
        if (MaskePasst(maske, e.name))
            m_liste.append(e);
    antwortzeilenLesen();
    if (fehlerAmEnde) {
        status(kFehler, QStringLiteral("Fehler beim Lesen der Datei-Info"));
        return false;
    }
    status(kFertig, QStringLiteral("Fertig"));
    return true;
}

// True as soon as one entry fits the mask, a directory included. In that case the replies are
// dropped and no closing status is sent; a miss ends with the status kFertig and not with an
// error.
bool clsInternetConnection::FileExists(const QString& SearchFile)
{
    if (!ftpSitzungPruefen())
        return false;
    status(kInArbeit, QStringLiteral("Lese Datei-Info"));
    const QString maske = SearchFile.isEmpty() ? QStringLiteral("*.*") : SearchFile;
    QList<Listeneintrag> alle;
    bool fehlerAmEnde = false;
    auflisten(alle, fehlerAmEnde);
    for (const Listeneintrag& e : std::as_const(alle))
        if (MaskePasst(maske, e.name)) {
            m_antworten.clear();
            return true;
        }
    antwortzeilenLesen();
    status(kFertig, QStringLiteral("Datei nicht gefunden"));
    return false;
}

bool clsInternetConnection::GetFileSize(QString& File, qint64& Size)
{
    // FTP takes the size from the listing of the remote directory, so File has to be a plain name
    // in that directory.
    if (m_ftp) {
        if (!ftpSitzungPruefen())
            return false;
        status(kInArbeit, QStringLiteral("Lese Datei-Info '") + File + u'\'');
        QList<Listeneintrag> alle;
        bool fehlerAmEnde = false;
        const bool ok = auflisten(alle, fehlerAmEnde);
        for (const Listeneintrag& e : std::as_const(alle))
            if (e.name.toUpper() == File.toUpper() && e.attribute != kAttributVerzeichnis) {
                Size = e.groesse;
                // The search ignores case, but the server may not, so the caller gets the exact
                // spelling for the download.
                File = e.name;
                antwortzeilenLesen();
                status(kFertig, QStringLiteral("Fertig"));
                return true;
            }
        antwortzeilenLesen();
        status(kFehler, ok ? QStringLiteral("Datei nicht gefunden") : QStringLiteral("Fehler beim Lesen der Datei-Info"));
        return false;
    }
    if (!m_verbunden) {
        status(kFehler, QStringLiteral("Keine Verbindung vorhanden"));
        return false;
    }
    status(kInArbeit, QStringLiteral("Lese Datei-Info '") + File + u'\'');
    const Internet::Curl& curl = Internet::Bibliothek();
    CURL* h = static_cast<CURL*>(sitzung());
    const QByteArray u = url(entfernterPfad(File));
    curl.easy_setopt(h, CURLOPT_URL, u.constData());
    // Asks for the headers alone, so the length is learned without fetching the file.
    curl.easy_setopt(h, CURLOPT_NOBODY, 1L);
    // Otherwise the length of an error page could be taken for the size of the file.
    curl.easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl.easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
    Ausfuehrung a;
    m_abbruch = false;
    const int rc = ausfuehren(a);
    if (rc != CURLE_OK) {
        antwortzeilenLesen();
        status(kFehler, QStringLiteral("Kann URL nicht öffnen"));
        return false;
    }
    const qint64 laenge = a.laenge;
    // A server may leave out the length, for instance when it sends the body in chunks. For HTTP
    // this is an error, so an unknown size reaches the queue only from FTP.
    if (laenge < 0) {
        antwortzeilenLesen();
        status(kFehler, QStringLiteral("Fehler beim Lesen der Datei-Info"));
        return false;
    }
    Size = laenge;
    return true;
}
