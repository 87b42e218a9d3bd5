/*
 * Decides whether an update should be downloaded, words the progress texts, and installs a
 * downloaded archive once its detached signature has been checked. Own and server versions are
 * brought to one integer scale, which Entscheiden compares. ArchivInstallieren runs in a fixed
 * order: signature, unpacking into a temporary directory, then renaming the members into the
 * support directory, so no member gets its final name before the whole archive has been unpacked.
 * The checking key and the size limits are module-wide state that setters can replace.
 */
#include "help/Programmupdate.h"

#include "platform/ZipArchiv.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sodium.h>

namespace Programmupdate {
namespace {

// An optional, so that "no test key set" differs from "set to an empty key": the latter hides the
// built-in key and makes SignaturPruefen answer KeinSchluessel.
std::optional<QByteArray> gTestschluessel;

// Gives an empty array when the macro is undefined or does not decode to the exact key length;
// SignaturPruefen turns that into KeinSchluessel.
QByteArray EingebauterSchluessel()
{
#ifdef ORV_UPDATE_PRUEFSCHLUESSEL
    const QByteArray s = QByteArray::fromHex(QByteArrayLiteral(ORV_UPDATE_PRUEFSCHLUESSEL));
    return s.size() == crypto_sign_PUBLICKEYBYTES ? s : QByteArray();
#else
    return {};
#endif
}

// The ok flag tells a file that cannot be opened from one that is empty, since both give an empty
// array.
QByteArray Lesen(const QString& pfad, bool& ok)
{
    QFile f(pfad);
    ok = f.open(QIODevice::ReadOnly);
    return ok ? f.readAll() : QByteArray();
}

// Default limits in bytes: 512 MiB (536870912) for the file and 1 GiB for its unpacked content.
// The two variables below hold the limits in force.
constexpr qint64 kHoechstgroesse = 512LL * 1024 * 1024;
constexpr qint64 kEntpackHoechstgroesse = 1024LL * 1024 * 1024;
qint64 gHoechstgroesse = kHoechstgroesse;
qint64 gEntpackHoechstgroesse = kEntpackHoechstgroesse;

// The Ed25519 check of a detached signature (R, S) over a file, the same equation as
// crypto_sign_verify_detached ([S]B = R + [SHA-512(R, A, M)]A), but with the message hashed in
// blocks as it is read: an update archive of any size is checked in a fixed amount of memory.
bool SignaturStimmt(QFile& datei, const unsigned char* signatur, const unsigned char* schluessel)
{
    // The signature is 64 bytes, R first and S after it; the caller has already checked that
    // length.
    const unsigned char* r = signatur;
    const unsigned char* s = signatur + 32;
    // S below the group order: a signature has exactly one form.
    unsigned char breit[crypto_core_ed25519_NONREDUCEDSCALARBYTES] = {};
    // The reduction takes 64 bytes, so S is widened with zeros at its high, little-endian end,
    // which keeps its value. If reducing changes it, S was not below the group order.
    std::memcpy(breit, s, 32);
    unsigned char reduziert[crypto_core_ed25519_SCALARBYTES];
    crypto_core_ed25519_scalar_reduce(reduziert, breit);
    if (sodium_memcmp(reduziert, s, 32) != 0)
        return false;
    // The key and R: points of the group, none of small order.
    if (!crypto_core_ed25519_is_valid_point(schluessel) || !crypto_core_ed25519_is_valid_point(r))
        return false;
    // R, key and message must enter the hash in this order, or h differs from the value used in
    // signing.
    crypto_hash_sha512_state zustand;
    crypto_hash_sha512_init(&zustand);
    crypto_hash_sha512_update(&zustand, r, 32);
    crypto_hash_sha512_update(&zustand, schluessel, 32);
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = datei.read(block.data(), block.size());
        // A read error must not pass for the end of the file, or the hash would cover only part of
        // the message.
        if (n < 0)
            return false;
        if (n == 0)
            break;
        crypto_hash_sha512_update(&zustand, reinterpret_cast<const unsigned char*>(block.constData()),
                                  static_cast<unsigned long long>(n));
    }
    unsigned char hash[crypto_hash_sha512_BYTES];
    crypto_hash_sha512_final(&zustand, hash);
    unsigned char h[crypto_core_ed25519_SCALARBYTES];
    // The 64-byte hash is brought below the group order to serve as a 32-byte scalar.
    crypto_core_ed25519_scalar_reduce(h, hash);
    unsigned char sb[32], ha[32], rha[32];
    // The noclamp variants take the scalars as they are; clamping would change bits of S and h,
    // and the equation would no longer hold. A nonzero return means no usable point, so the check
    // fails.
    if (crypto_scalarmult_ed25519_base_noclamp(sb, s) != 0 || crypto_scalarmult_ed25519_noclamp(ha, h, schluessel) != 0
        || crypto_core_ed25519_add(rha, r, ha) != 0)
        return false;
    return sodium_memcmp(rha, sb, 32) == 0;
}

} // namespace

qint64 Hoechstgroesse() { return gHoechstgroesse; }
qint64 EntpackHoechstgroesse() { return gEntpackHoechstgroesse; }
// Zero or a negative value restores the default of that limit, so GrenzenSetzen(0, 0) resets both.
void GrenzenSetzen(qint64 datei, qint64 entpackt)
{
    gHoechstgroesse = datei > 0 ? datei : kHoechstgroesse;
    gEntpackHoechstgroesse = entpackt > 0 ? entpackt : kEntpackHoechstgroesse;
}

QString Dateiname(int art)
{
    return art == kBilder ? kBilderarchiv : kProgrammarchiv;
}

// Cuts to ten bytes, then pads with spaces to kSatzlaenge. VersionsdateiLesen takes only the first
// ten bytes back, and ServerVersionsnummer trims any padding among them.
QByteArray VersionsdateiSatz(const QString& version)
{
    QByteArray satz = version.toLatin1().left(10).leftJustified(kSatzlaenge, ' ');
    return satz;
}

// An empty file counts as a failure, and on failure the caller's version stays unchanged.
bool VersionsdateiLesen(const QString& pfad, QString& version)
{
    bool ok = false;
    const QByteArray inhalt = Lesen(pfad, ok);
    if (!ok || inhalt.isEmpty())
        return false;
    version = QString::fromLatin1(inhalt.left(10));
    return true;
}

// Three decimal digits each for minor and revision: 2024, 3, 12 gives 2024003012. The order holds
// only while both stay below 1000, and the widening to 64 bits comes before the multiplication
// because larger majors would overflow an int.
qint64 EigeneVersionsnummer(int major, int minor, int revision)
{
    return qint64(major) * 1000000 + qint64(minor) * 1000 + revision;
}

QString EigenerVersionstext(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

// Reads the ten-character form on the scale of EigeneVersionsnummer: "2024003012" gives
// 2024003012. Text with a non-digit, or empty text, gives 0, which ranks below every positive own
// version.
qint64 ServerVersionsnummer(const QString& version)
{
    const QString t = version.left(10).trimmed();
    for (const QChar c : t)
        if (!c.isDigit())
            return 0;
    return t.toLongLong();
}

// Splits by position into four, three and three characters: "2024003012" gives "2024.3.12". Minor
// and revision lose leading zeros through Val, while the first four characters stay as they are.
QString ServerVersionstext(const QString& version)
{
    const QString v = version.left(10);
    return v.left(4) + u'.' + QString::number(qint64(vb::Val(v.mid(4, 3)))) + u'.'
           + QString::number(qint64(vb::Val(v.mid(7, 3))));
}

// When a question is set, laden is already true beside it, so laden alone does not mean that the
// user agreed.
Entscheidung Entscheiden(int art, bool nurVergleichen, qint64 eigen, qint64 server, const QString& eigenText,
                         const QString& serverText)
{
    Entscheidung e;
    if (art != kProgramm) {
        e.laden = true;  // the version file only proved the connection
        return e;
    }
    if (nurVergleichen) {
        if (server == eigen) {
            e.meldung = Entscheidung::Meldung::Information;
            e.text = QStringLiteral("Sie arbeiten mit der aktuellen Version des Programms. Sie brauchen daher keine neue "
                                    "Version herunterladen.");
        } else if (server > eigen) {
            e.meldung = Entscheidung::Meldung::Frage;
            e.jaVorgewaehlt = true;
            e.laden = true;
            e.text = QStringLiteral("Es gibt eine neuere Version des Programms.\nIhre Version: ") + eigenText
                     + QStringLiteral("\nNeue Version: ") + serverText
                     + QStringLiteral("\n\nMöchten Sie die neue Version jetzt vom Orv-Server herunterladen?");
        } else {
            e.meldung = Entscheidung::Meldung::Information;
            e.text = QStringLiteral("Sie arbeiten mit einer neueren Version des Programms.\nIhre Version: ") + eigenText
                     + QStringLiteral("\nVersion am Orv-Server: ") + serverText;
        }
        return e;
    }
    // Without the compare-only request, a newer server version is loaded without asking; an equal
    // or older one leads to the question below, with No preselected.
    if (server > eigen) {
        e.laden = true;
        return e;
    }
    e.meldung = Entscheidung::Meldung::Frage;
    e.jaVorgewaehlt = false;
    e.laden = true;
    e.text = QStringLiteral("Sie arbeiten bereits mit einer aktuellen Version des Programms.\nIhre Version: ") + eigenText
             + QStringLiteral("\nVersion am Orv-Server: ") + serverText
             + QStringLiteral("\n\nMöchten Sie dennoch das Programm vom Orv-Server herunterladen?");
    return e;
}

// Carries full minutes and hours by repeated subtraction: 3725 gives 62 min 5 s, then "1 Std. 2
// min. 05 sec.". Zero hours or minutes are left out, so 3605 gives "1 Std. 05 sec."; 0 gives "00
// sec." and a negative value an empty text.
QString DauerAlsText(qint64 sekunden)
{
    qint64 s = sekunden, m = 0, h = 0;
    while (s >= 60) {
        s -= 60;
        ++m;
    }
    while (m >= 60) {
        m -= 60;
        ++h;
    }
    QString t;
    if (h != 0)
        t += QString::number(h) + QStringLiteral(" Std. ");
    if (m > 0)
        t += QString::number(m) + QStringLiteral(" min. ");
    if (s >= 0)
        t += QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0')) + QStringLiteral(" sec. ");
    return t.trimmed();
}

// The borders differ: exactly 2.5 is still red, exactly 20 is already green.
QColor Geschwindigkeitsfarbe(double kb)
{
    if (kb <= 2.5)
        return QColor(255, 0, 0);
    if (kb < 20)
        return QColor(0, 0, 255);
    return QColor(0, 192, 0);
}

QString UebertragenText(qint64 bytes, qint64 gesamt)
{
    return QStringLiteral("bisher ") + vb::Format(double(bytes) / 1024.0, QStringLiteral("0")) + QStringLiteral(" von ")
           + vb::Format(double(gesamt) / 1024.0, QStringLiteral("0")) + QStringLiteral(" KB übertragen");
}

QString GeschwindigkeitText(double kb)
{
    return vb::Format(kb, QStringLiteral("0.0")) + QStringLiteral(" KB/sec.");
}

// Has a side effect: a missing directory is created along with its missing parents. An existing
// file of that name gives false.
bool SupportverzeichnisPruefen(const QString& verzeichnis)
{
    if (verzeichnis.trimmed().isEmpty())
        return false;
    const QFileInfo i(verzeichnis);
    if (i.isDir())
        return true;
    if (i.exists())
        return false;
    return QDir().mkpath(verzeichnis);
}

QByteArray Pruefschluessel()
{
    return gTestschluessel ? *gTestschluessel : EingebauterSchluessel();
}

void PruefschluesselSetzen(const QByteArray& schluessel) { gTestschluessel = schluessel; }
void PruefschluesselZuruecksetzen() { gTestschluessel.reset(); }

// The checks run from key to signature to content, so the result names the first thing lacking.
// The two length checks are what SignaturStimmt relies on when it reads through bare pointers.
Pruefung SignaturPruefen(const QString& datei)
{
    const QByteArray schluessel = Pruefschluessel();
    if (schluessel.size() != crypto_sign_PUBLICKEYBYTES)
        return Pruefung::KeinSchluessel;
    bool ok = false;
    const QByteArray signatur = Lesen(datei + kSignaturendung, ok);
    if (!ok)
        return Pruefung::SignaturFehlt;
    if (signatur.size() != crypto_sign_BYTES)
        return Pruefung::Ungueltig;
    QFile inhalt(datei);
    // sodium_init returns 1 when the library is already initialised, so only a negative value is a
    // failure and repeated calls do no harm.
    if (!inhalt.open(QIODevice::ReadOnly) || sodium_init() < 0)
        return Pruefung::Ungueltig;
    return SignaturStimmt(inhalt, reinterpret_cast<const unsigned char*>(signatur.constData()),
                          reinterpret_cast<const unsigned char*>(schluessel.constData()))
               ? Pruefung::Gueltig
               : Pruefung::Ungueltig;
}

// Two of the texts say that the file was deleted, so whoever shows them must also delete it, as
// ArchivInstallieren does.
QString Pruefmeldung(Pruefung p, const QString& dateiname)
{
    switch (p) {
    case Pruefung::Gueltig:
        return {};
    case Pruefung::KeinSchluessel:
        return kKeinSchluessel;
    case Pruefung::SignaturFehlt:
        return QStringLiteral("Zur Datei \"%1\" wurde keine Signatur geliefert. Die Datei wurde gelöscht und nicht "
                              "verwendet.")
            .arg(dateiname);
    case Pruefung::Ungueltig:
        break;
    }
    return QStringLiteral("Die Signatur der Datei \"%1\" ist ungültig: die Datei stammt nicht vom eingestellten "
                          "Update-Server oder wurde verändert. Sie wurde gelöscht und nicht verwendet.")
        .arg(dateiname);
}

bool ArchivInstallieren(const QString& supportverzeichnis, const QString& archivname, QString& meldung)
{
    const QString archiv = QDir(supportverzeichnis).filePath(archivname);
    // Archive and signature go together, so that no old signature stays behind to be paired with a
    // later download.
    const auto verwerfen = [&] {
        QFile::remove(archiv);
        QFile::remove(archiv + kSignaturendung);
    };
    const Pruefung p = SignaturPruefen(archiv);
    if (p != Pruefung::Gueltig) {
        meldung = Pruefmeldung(p, archivname);
        verwerfen();
        return false;
    }
    // Created inside the support directory so that the renames below stay within one file system,
    // which rename requires. The destructor removes the directory and whatever is left in it on
    // every return.
    QTemporaryDir entpackt(QDir(supportverzeichnis).filePath(QStringLiteral(".entpacken-XXXXXX")));
    if (!entpackt.isValid()) {
        meldung = QStringLiteral("Im Support-Verzeichnis kann nicht entpackt werden: %1").arg(supportverzeichnis);
        return false;
    }
    QStringList geschrieben;
    // The program's own files, no personal data: readable as the umask allows, like the program.
    const ZipArchiv::Ergebnis e = ZipArchiv::Auspacken(archiv, entpackt.path(), {}, &geschrieben, gEntpackHoechstgroesse,
                                                          Pfade::Dateischutz::Umask);
    if (e == ZipArchiv::Ergebnis::ZuGross) {
        meldung = QStringLiteral("Die Datei \"%1\" wäre entpackt größer als erlaubt. Sie wurde gelöscht und nicht entpackt.")
                      .arg(archivname);
        verwerfen();
        return false;
    }
    if (e == ZipArchiv::Ergebnis::UnzulaessigerName) {
        meldung = QStringLiteral("Die Datei \"%1\" enthält einen unzulässigen Dateinamen (einen Pfad). Sie wurde "
                                 "gelöscht und nicht entpackt.")
                      .arg(archivname);
        verwerfen();
        return false;
    }
    if (e != ZipArchiv::Ergebnis::Fertig) {
        // Archive and signature stay in place here, unlike in the two cases above.
        meldung = QStringLiteral("Die Datei \"%1\" konnte nicht entpackt werden (beschädigt oder kein Platz).").arg(archivname);
        return false;
    }
    // Every member is complete beside the support directory: now each takes its name there.
    for (const QString& quelle : std::as_const(geschrieben)) {
        const QString ziel = QDir(supportverzeichnis).filePath(QFileInfo(quelle).fileName());
        // On POSIX systems std::rename replaces an existing target in one step, whereas
        // QFile::rename refuses when the target exists; an update has to replace files already
        // there.
        if (std::rename(QFile::encodeName(quelle).constData(), QFile::encodeName(ziel).constData()) != 0) {
            meldung = QStringLiteral("Die Datei \"%1\" konnte nicht in das Support-Verzeichnis gestellt werden.").arg(ziel);
            return false;
        }
    }
    verwerfen();
    return true;
}

} // namespace Programmupdate
