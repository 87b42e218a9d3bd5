#include "platform/Satzdatei.h"

#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/Zeichensatz.h"
#include "platform/vb.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Satzdatei::Satzdatei(const QString& pfad, int satzlaenge)
    : m_pfad(pfad)
    , m_satzlaenge(satzlaenge)
{
    if (satzlaenge <= 0)
        throw vb::UngueltigerAufruf(QStringLiteral("Satzlänge %1").arg(satzlaenge));
}

Satzdatei::~Satzdatei() { schliessen(); }

void Satzdatei::oeffnen()
{
    if (istOffen())
        return;
    const QByteArray name = QFile::encodeName(Pfade::LokalerPfad(m_pfad));
    if (name.isEmpty())
        throw Pfade::Dateifehler(76, m_pfad);
    // Not the one writer of produced files: a record file is changed in place, one record at a
    // time under its lock, by every station that has it open; each record write is checked here.
    // A file made here gets the rule of its directory: where the stations share it through their
    // group, the group's to write, so every station can open it.
    // Whoever may write the directory may have put a link, a named pipe or a file of his own at the
    // name: none of them is followed, waited at or used (Ortsrechte::Oeffnen).
    bool abgelehnt = false;
    int fd = Ortsrechte::Oeffnen(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0666, &abgelehnt);
    if (fd >= 0)
        Ortsrechte::DateiEinrichten(fd, Ortsrechte::FuerDatei(QFile::decodeName(name)), Ortsrechte::Art::Umask);
    else if (errno == EEXIST && !abgelehnt)
        fd = Ortsrechte::Oeffnen(name.constData(), O_RDWR, 0, &abgelehnt);
    if (fd < 0 && !abgelehnt && (errno == EACCES || errno == EROFS))
        fd = Ortsrechte::Oeffnen(name.constData(), O_RDONLY, 0, &abgelehnt);
    if (fd < 0 && abgelehnt)
        throw Pfade::FremdeDatei(m_pfad);
    if (fd < 0)
        throw Pfade::Dateifehler(Pfade::FehlernummerAusErrno(errno), m_pfad);
    m_fd = fd;
}

void Satzdatei::schliessen()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);  // drops the lock with the last handle of this open file
    m_fd = -1;
    m_gesperrt = false;
}

void Satzdatei::pruefeOffen() const
{
    if (m_fd < 0)
        throw Pfade::Dateifehler(52, m_pfad);
}

int64_t Satzdatei::versatz(int32_t satz) const
{
    if (satz < 1)
        throw Pfade::Dateifehler(63, m_pfad);
    return static_cast<int64_t>(satz - 1) * m_satzlaenge;
}

int64_t Satzdatei::groesse() const
{
    pruefeOffen();
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        throw Pfade::Dateifehler(Pfade::FehlernummerAusErrno(errno), m_pfad);
    return st.st_size;
}

int32_t Satzdatei::anzahlSaetze() const
{
    const int64_t g = groesse();
    return static_cast<int32_t>((g + m_satzlaenge - 1) / m_satzlaenge);
}

QByteArray Satzdatei::lesen(int32_t satz) const
{
    pruefeOffen();
    QByteArray puffer(m_satzlaenge, '\0');
    int64_t pos = versatz(satz);
    int gelesen = 0;
    while (gelesen < m_satzlaenge) {
        const ssize_t n = ::pread(m_fd, puffer.data() + gelesen, static_cast<size_t>(m_satzlaenge - gelesen), pos + gelesen);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw Pfade::Dateifehler(Pfade::FehlernummerAusErrno(errno), m_pfad);
        }
        if (n == 0)
            break;  // past the end: the rest stays zero
        gelesen += static_cast<int>(n);
    }
    return puffer;
}

void Satzdatei::schreiben(int32_t satz, const QByteArray& daten)
{
    pruefeOffen();
    if (daten.size() > m_satzlaenge)
        throw Pfade::Dateifehler(59, m_pfad);  // the runtime's "bad record length"
    QByteArray puffer = daten;
    if (puffer.size() < m_satzlaenge)
        puffer.append(QByteArray(m_satzlaenge - puffer.size(), '\0'));
    const int64_t pos = versatz(satz);
    int geschrieben = 0;
    while (geschrieben < m_satzlaenge) {
        const ssize_t n = ::pwrite(m_fd, puffer.constData() + geschrieben, static_cast<size_t>(m_satzlaenge - geschrieben),
                                   pos + geschrieben);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw Pfade::Dateifehler(errno == EBADF ? 75 : Pfade::FehlernummerAusErrno(errno), m_pfad);
        }
        geschrieben += static_cast<int>(n);
    }
}

namespace {
// A lock of the bytes from `start` on (`laenge` 0: the whole file, however it grows).
int sperrAufruf(int fd, short art, bool warten, int64_t start = 0, int64_t laenge = 0)
{
    struct flock f {};
    f.l_type = art;
    f.l_whence = SEEK_SET;
    f.l_start = static_cast<off_t>(start);
    f.l_len = static_cast<off_t>(laenge);
    f.l_pid = 0;
    int r;
    do {
        r = ::fcntl(fd, warten ? F_OFD_SETLKW : F_OFD_SETLK, &f);
    } while (r != 0 && errno == EINTR);
    return r;
}

// A file opened for reading only can take read locks only.
short sperrart(int fd) { return (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK; }
} // namespace

void Satzdatei::sperren()
{
    pruefeOffen();
    if (m_gesperrt)
        return;
    // A file opened for reading only takes a read lock, which still waits for writers.
    if (sperrAufruf(m_fd, sperrart(m_fd), true) != 0)
        throw Pfade::Dateifehler(70, m_pfad);
    m_gesperrt = true;
}

bool Satzdatei::versuchenZuSperren()
{
    pruefeOffen();
    if (m_gesperrt)
        return true;
    if (sperrAufruf(m_fd, sperrart(m_fd), false) != 0) {
        if (errno == EAGAIN || errno == EACCES)
            return false;
        throw Pfade::Dateifehler(70, m_pfad);
    }
    m_gesperrt = true;
    return true;
}

void Satzdatei::entsperren()
{
    if (m_fd < 0 || !m_gesperrt)
        return;
    sperrAufruf(m_fd, F_UNLCK, false);
    m_gesperrt = false;
}

bool Satzdatei::satzVersuchenZuSperren(int32_t satz)
{
    pruefeOffen();
    if (sperrAufruf(m_fd, sperrart(m_fd), false, versatz(satz), m_satzlaenge) == 0)
        return true;
    if (errno == EAGAIN || errno == EACCES)
        return false;
    throw Pfade::Dateifehler(70, m_pfad);
}

void Satzdatei::satzEntsperren(int32_t satz)
{
    if (m_fd < 0)
        return;
    sperrAufruf(m_fd, F_UNLCK, false, versatz(satz), m_satzlaenge);
}

bool Satzdatei::satzFremdGesperrt(int32_t satz) const
{
    pruefeOffen();
    struct flock f {};
    f.l_type = F_WRLCK;  // asks for any lock of another handle, a read lock included
    f.l_whence = SEEK_SET;
    f.l_start = static_cast<off_t>(versatz(satz));
    f.l_len = m_satzlaenge;
    f.l_pid = 0;
    int r;
    do {
        r = ::fcntl(m_fd, F_OFD_GETLK, &f);
    } while (r != 0 && errno == EINTR);
    if (r != 0)
        throw Pfade::Dateifehler(70, m_pfad);
    return f.l_type != F_UNLCK;
}

void Satzdatei::aendern(int32_t satz, const std::function<void(QByteArray&)>& aenderung)
{
    const bool warOffen = istOffen();
    if (!warOffen)
        oeffnen();
    try {
        Satzsperre sperre(*this);
        QByteArray daten = lesen(satz);
        aenderung(daten);
        schreiben(satz, daten);
    } catch (...) {
        if (!warOffen)
            schliessen();
        throw;
    }
    if (!warOffen)
        schliessen();
}

Satzsperre::Satzsperre(Satzdatei& datei)
    : m_datei(datei)
    , m_eigene(!datei.istGesperrt())
{
    if (m_eigene)
        m_datei.sperren();
}

Satzsperre::~Satzsperre()
{
    if (m_eigene)
        m_datei.entsperren();
}

namespace Satzfeld {
namespace {

void pruefeBereich(const QByteArray& satz, int versatz, int breite)
{
    if (versatz < 0 || breite < 0 || static_cast<int64_t>(versatz) + breite > satz.size())
        throw vb::UngueltigerAufruf(QStringLiteral("Feld %1+%2 außerhalb des Satzes (%3 Bytes)").arg(versatz).arg(breite).arg(satz.size()));
}

template <typename T>
T lesenLE(const QByteArray& satz, int versatz)
{
    pruefeBereich(satz, versatz, sizeof(T));
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        u |= static_cast<U>(static_cast<uint8_t>(satz[versatz + static_cast<int>(i)])) << (8 * i);
    return static_cast<T>(u);
}

template <typename T>
void schreibenLE(QByteArray& satz, int versatz, T wert)
{
    pruefeBereich(satz, versatz, sizeof(T));
    using U = std::make_unsigned_t<T>;
    const U u = static_cast<U>(wert);
    for (size_t i = 0; i < sizeof(T); ++i)
        satz[versatz + static_cast<int>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

} // namespace

int16_t Int16Lesen(const QByteArray& satz, int versatz) { return lesenLE<int16_t>(satz, versatz); }
void Int16Schreiben(QByteArray& satz, int versatz, int16_t wert) { schreibenLE<int16_t>(satz, versatz, wert); }
int32_t Int32Lesen(const QByteArray& satz, int versatz) { return lesenLE<int32_t>(satz, versatz); }
void Int32Schreiben(QByteArray& satz, int versatz, int32_t wert) { schreibenLE<int32_t>(satz, versatz, wert); }

double DoubleLesen(const QByteArray& satz, int versatz)
{
    const uint64_t bits = static_cast<uint64_t>(lesenLE<int64_t>(satz, versatz));
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

void DoubleSchreiben(QByteArray& satz, int versatz, double wert)
{
    uint64_t bits;
    std::memcpy(&bits, &wert, sizeof bits);
    schreibenLE<int64_t>(satz, versatz, static_cast<int64_t>(bits));
}

QString TextLesen(const QByteArray& satz, int versatz, int breite)
{
    pruefeBereich(satz, versatz, breite);
    return vb::TextDekodieren(satz.mid(versatz, breite), vb::Zeichensatz::Windows1252);
}

void TextSchreiben(QByteArray& satz, int versatz, int breite, const QString& text)
{
    pruefeBereich(satz, versatz, breite);
    const QByteArray bytes = vb::TextKodieren(text.left(breite), vb::Zeichensatz::Windows1252);
    int i = 0;
    for (; i < breite && i < bytes.size(); ++i)
        satz[versatz + i] = bytes[i];
    for (; i < breite; ++i)
        satz[versatz + i] = ' ';
}

} // namespace Satzfeld
