/*
 * Turns a folder into one encrypted backup file and such a file back into folder data, and builds
 * and sends a short log request about it. On the way out, SicherungErstellen has a zip built in a
 * temporary directory, drops its name and streams the open file into the encrypted result. On the
 * way back, Zurueckholen checks the header, decrypts into a temporary archive and starts the
 * restore only after the final chunk has been authenticated. Both directions rely on the same
 * header layout, block size and key derivation, so these must change together. The step hook and
 * the plain-HTTP switch are process-wide state.
 */
#include "admin/FtpSicherung.h"

#include "admin/ExterneSicherung.h"
#include "Grundlagen/Ordnersperre.h"
#include "data/InterneSicherung.h"
#include "help/Programmupdate.h"
#include "help/clsInternetConnection.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Fehler.h"
#include "platform/Internet.h"
#include "platform/Dateischreiber.h"
#include "platform/Pfade.h"

#include "platform/Ortsrechte.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <atomic>
#include <sodium.h>

namespace FtpSicherung {
namespace {

// Six characters without the terminating zero. The header offsets count on that length: the
// version byte is read at index 6.
constexpr char kMarke[] = "ORVSIC";
// Stored as one byte. Both KopfLesen and Entschluesseln refuse any other value, so raising it
// makes existing backups unreadable unless the readers learn both versions.
constexpr int kVersion = 1;
// Plain bytes per chunk. The file does not record this size; the reader cuts the stream by the
// same constant, so a different value would make every existing backup of more than one chunk fail
// authentication.
constexpr qint64 kBlock = 64 * 1024;
std::atomic<bool> gUnverschluesselt{false};

// A function-local static is built at first use, so the hook can be set regardless of the order in
// which static objects are initialised.
std::function<void(const QString&)>& schritthaken()
{
    static std::function<void(const QString&)> h;
    return h;
}

const QString kAbschnitt = QStringLiteral("FTP-Sicherung");

// A value of blanks only comes back empty, so callers can treat it like a missing one.
QString Einstellung(const QString& schluessel)
{
    return Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), kAbschnitt, schluessel).trimmed();
}

// The key from the typed text and the salt; the memory is wiped by the caller.
bool SchluesselAbleiten(const QString& text, const unsigned char* salz, unsigned char* schluessel)
{
    // sodium_init returns 1 when the library is already initialised, so only a negative value is a
    // failure and repeated calls are fine.
    if (sodium_init() < 0)
        return false;
    // A separate buffer is made here so that it can be wiped below; the caller's QString keeps its
    // own text.
    QByteArray t = text.toUtf8();
    // The cost limits and the algorithm are not stored in the backup header. Changing them yields
    // another key for the same text and salt, and older backups would then be reported as having a
    // wrong key.
    const int rc = crypto_pwhash(schluessel, crypto_secretstream_xchacha20poly1305_KEYBYTES, t.constData(),
                                 static_cast<unsigned long long>(t.size()), salz, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                 crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(t.data(), size_t(t.size()));
    return rc == 0;
}

} // namespace

QString Schreibfehler(const QString& datei, int nummer)
{
    return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2.")
        .arg(QDir::toNativeSeparators(datei), Pfade::Fehlertext(nummer));
}

// Counts UTF-16 units, not the UTF-8 bytes the key is derived from: eight umlauts pass as 8
// although they make 16 bytes.
bool SchluesselGueltig(const QString& schluessel)
{
    return schluessel.size() >= kMindestlaenge && schluessel.size() <= kHoechstlaenge;
}

// The ending is appended, not exchanged: "a.zip" becomes "A.ZIP.LO".
QString Sicherungsname(const QString& dateiname)
{
    return (dateiname + QStringLiteral(".lo")).toUpper();
}

QString KeinServer()
{
    return QStringLiteral("Es ist kein Server für die Datensicherung eingestellt. Tragen Sie ihn in der Einstellungsdatei "
                          "%1 im Abschnitt [%2] unter \"Server\" ein (\"ftps://…\" oder \"ftp://…\", Rechner und "
                          "Anschluss) und das Benutzerkonto unter \"Konto\".")
        .arg(Einstellungsspeicher::Einstellungsdatei(QStringLiteral("Orv")), kAbschnitt);
}

// The values are assigned by position, so their order must follow the fields of Einstellungen:
// server, konto, protokolldienst.
Einstellungen EinstellungenLesen()
{
    return {Einstellung(QStringLiteral("Server")), Einstellung(QStringLiteral("Konto")),
            Einstellung(QStringLiteral("Protokolldienst"))};
}

qint64 Hoechstgroesse()
{
    bool ok = false;
    const qint64 mib = Einstellung(QStringLiteral("Hoechstgroesse")).toLongLong(&ok);
    // An empty or non-numeric setting leaves ok false and falls through to the default. The upper
    // bound keeps the product in range: 2^40 MiB times 2^20 is 2^60, below the qint64 limit of
    // 2^63. A setting of 100 gives 104857600 bytes.
    if (ok && mib > 0 && mib <= (qint64(1) << 40))
        return mib * 1024 * 1024;
    return Programmupdate::Hoechstgroesse();
}

QString Serveradresse(const QString& server)
{
    if (server.contains(QStringLiteral("://")))
        return server;
    return QStringLiteral("ftps://") + server;
}

// Reads only the plain header and needs no key. Its fields are unverified at this point; they are
// authenticated only when Entschluesseln processes the chunks. When only the version differs, kopf
// is filled although the result is false.
bool KopfLesen(const QString& datei, Kopf& kopf)
{
    // A fetched backup in the working directory is read through its held handle.
    QFile f(Ortsrechte::Durchgriff(datei));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray k = f.read(kKopflaenge);
    // The length is tested first, so the fixed indexes below stay inside the array.
    if (k.size() != kKopflaenge || !k.startsWith(kMarke))
        return false;
    kopf.version = uint8_t(k[6]);
    // The casts to uint8_t keep a byte above 127 from being sign-extended. Folder 300 is stored as
    // 2C 01 and read back as 0x2C + 0x01 * 256 = 300.
    kopf.ordner = int16_t(uint8_t(k[7]) | (uint8_t(k[8]) << 8));
    // Text that is no date gives an invalid QDate, and the header is still accepted.
    kopf.datum = QDate::fromString(QString::fromLatin1(k.mid(9, 8)), QStringLiteral("yyyyMMdd"));
    return kopf.version == kVersion;
}

namespace {

// Encrypts the opened archive `quelle` (named `archiv` in messages) into `ziel`.
void verschluesseln(QFile& quelle, const QString& archiv, const QString& ziel, const QString& schluessel, int16_t ordner,
                    const QDate& tag)
{
    // Checked here as well as in SicherungErstellen because Verschluesseln reaches this point
    // without a check of its own.
    if (!SchluesselGueltig(schluessel))
        throw OrvFehler(kSchluesselZuKurz.toStdString());
    // Must come before randombytes_buf below, which needs the initialised library;
    // SchluesselAbleiten would only do it after the salt was drawn.
    if (sodium_init() < 0)
        throw OrvFehler("Die Verschlüsselung kann nicht gestartet werden.");
    // Layout by offset: mark 0 to 5, version 6, folder 7 and 8, date 9 to 16, salt 17 to 32. The
    // sum 6 + 1 + 2 + 8 + 16 must stay equal to kKopflaenge.
    QByteArray kopf(kMarke, 6);
    kopf.append(char(kVersion));
    // Going through uint16_t keeps negative numbers intact: -2 becomes FE FF, which KopfLesen
    // turns back into -2.
    kopf.append(char(uint16_t(ordner) & 0xFF));
    kopf.append(char(uint16_t(ordner) >> 8));
    // Padding and truncation force exactly eight characters. An invalid date yields empty text and
    // thus "00000000", so the salt keeps its offset.
    kopf.append(tag.toString(QStringLiteral("yyyyMMdd")).toLatin1().leftJustified(8, '0', true));
    // A fresh salt for each backup gives a different key even when the same text is typed again.
    QByteArray salz(crypto_pwhash_SALTBYTES, '\0');
    randombytes_buf(salz.data(), size_t(salz.size()));
    kopf.append(salz);

    unsigned char k[crypto_secretstream_xchacha20poly1305_KEYBYTES];
    if (!SchluesselAbleiten(schluessel, reinterpret_cast<const unsigned char*>(salz.constData()), k))
        throw OrvFehler("Der Schlüssel kann nicht gebildet werden (zu wenig Speicher).");
    crypto_secretstream_xchacha20poly1305_state zustand;
    unsigned char stromkopf[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
    // Fills stromkopf with the stream's random header, which decryption needs before the first
    // chunk. The raw key is not needed after this call and is wiped at once.
    crypto_secretstream_xchacha20poly1305_init_push(&zustand, stromkopf, k);
    sodium_memzero(k, sizeof k);

    // Through the one writer: every chunk whole on the disk or the refusal with the disk's reason;
    // a backup that is cut short is never completed, so it is neither uploaded nor left in place.
    Pfade::Dateischreiber aus(ziel, Pfade::Dateischutz::NurEigentuemer);
    aus.schreiben(kopf);
    aus.schreiben(reinterpret_cast<const char*>(stromkopf), sizeof stromkopf);
    QByteArray block(kBlock, '\0');
    QByteArray chiffre(kBlock + crypto_secretstream_xchacha20poly1305_ABYTES, '\0');
    // Taken once up front, because the last chunk must be marked while it is being encrypted. An
    // archive of 150000 bytes gives chunks of 65536, 65536 and 18928; the backup then has 33 + 24
    // + 150000 + 3 * 17 = 150108 bytes.
    const qint64 gesamt = quelle.size();
    qint64 gelesen = 0;
    // A failed write ends the loop here, and the number from abschliessen below becomes the
    // exception.
    while (aus.fehler() == 0) {
        const qint64 n = quelle.read(block.data(), kBlock);
        if (n < 0) {
            sodium_memzero(block.data(), size_t(block.size()));
            throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(archiv)).toStdString());
        }
        gelesen += n;
        // Comparing with >= also covers an empty archive: its single chunk of 0 bytes is final. An
        // archive of exactly 65536 bytes ends with its first chunk, with no empty one after it.
        const unsigned char marke = gelesen >= gesamt ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0;
        unsigned long long laenge = 0;
        crypto_secretstream_xchacha20poly1305_push(&zustand, reinterpret_cast<unsigned char*>(chiffre.data()), &laenge,
                                                   reinterpret_cast<const unsigned char*>(block.constData()),
                                                   static_cast<unsigned long long>(n),
                                                   reinterpret_cast<const unsigned char*>(kopf.constData()),
                                                   static_cast<unsigned long long>(kopf.size()), marke);
        aus.schreiben(chiffre.constData(), qint64(laenge));
        if (marke)
            break;
    }
    // The buffer still holds plain archive data, so it is wiped before the result is known.
    sodium_memzero(block.data(), size_t(block.size()));
    if (const int nummer = aus.abschliessen())
        throw OrvFehler(Schreibfehler(ziel, nummer).toStdString());
}

} // namespace

// Opens the archive by path and leaves the work to the helper of nearly the same name.
// SicherungErstellen calls that helper directly, since its archive no longer has a name by then.
void Verschluesseln(const QString& archiv, const QString& ziel, const QString& schluessel, int16_t ordner,
                    const QDate& tag)
{
    QFile quelle(Ortsrechte::Durchgriff(archiv));
    if (!quelle.open(QIODevice::ReadOnly))
        throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(archiv)).toStdString());
    verschluesseln(quelle, archiv, ziel, schluessel, ordner, tag);
}

// Checks the header, derives the key from the stored salt and then decrypts chunk by chunk into
// the writer. A wrong key and a damaged file cannot be told apart, as both merely fail
// authentication, so they share SchluesselFalsch.
Entschluesselung Entschluesseln(const QString& quelle, const QString& zielArchiv, const QString& schluessel, int* dateifehler)
{
    // Zero on return together with Schreibfehler means that no disk error number is known.
    if (dateifehler)
        *dateifehler = 0;
    QFile ein(Ortsrechte::Durchgriff(quelle));
    if (!ein.open(QIODevice::ReadOnly))
        return Entschluesselung::KeineSicherung;
    // Kept for the whole run, because these exact 33 bytes are passed as additional data with
    // every chunk.
    const QByteArray kopf = ein.read(kKopflaenge);
    if (kopf.size() != kKopflaenge || !kopf.startsWith(kMarke) || uint8_t(kopf[6]) != kVersion)
        return Entschluesselung::KeineSicherung;
    unsigned char stromkopf[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
    if (ein.read(reinterpret_cast<char*>(stromkopf), sizeof stromkopf) != qint64(sizeof stromkopf))
        return Entschluesselung::SchluesselFalsch;
    unsigned char k[crypto_secretstream_xchacha20poly1305_KEYBYTES];
    // Offset 17 is where the salt starts: 6 + 1 + 2 + 8. A failed derivation says nothing about
    // the typed text, so it is not reported as a wrong key; dateifehler stays 0.
    if (!SchluesselAbleiten(schluessel, reinterpret_cast<const unsigned char*>(kopf.constData()) + 17, k))
        return Entschluesselung::Schreibfehler;
    crypto_secretstream_xchacha20poly1305_state zustand;
    // This does not detect a wrong key. That shows only when the first chunk is pulled.
    const int init = crypto_secretstream_xchacha20poly1305_init_pull(&zustand, stromkopf, k);
    sodium_memzero(k, sizeof k);
    if (init != 0)
        return Entschluesselung::SchluesselFalsch;
    // The plain archive holds the whole folder: the owner's only, every chunk whole on the disk;
    // anything but a complete and authenticated stream leaves no file (the writer removes it).
    Pfade::Dateischreiber aus(zielArchiv, Pfade::Dateischutz::NurEigentuemer);
    // Exactly one encrypted chunk, 65536 + 17 = 65553 bytes, so each read below lines up with one
    // push of the encryption.
    QByteArray chiffre(kBlock + crypto_secretstream_xchacha20poly1305_ABYTES, '\0');
    QByteArray block(kBlock, '\0');
    // Every exit after the writer exists goes through here, so the plain buffer is wiped each
    // time. The target is completed only for Fertig, and a failure in completing it turns that
    // result into Schreibfehler.
    const auto ende = [&](Entschluesselung e) {
        sodium_memzero(block.data(), size_t(block.size()));
        if (e == Entschluesselung::Fertig) {
            if (const int nummer = aus.abschliessen()) {
                if (dateifehler)
                    *dateifehler = nummer;
                return Entschluesselung::Schreibfehler;
            }
        }
        return e;
    };
    bool fertig = false;
    while (!fertig) {
        // The last chunk is usually shorter: the 150000-byte archive is read as 65553, 65553 and
        // 18945 bytes.
        const qint64 n = ein.read(chiffre.data(), chiffre.size());
        if (n <= 0)
            return ende(Entschluesselung::SchluesselFalsch);  // cut off before the final chunk
        unsigned long long laenge = 0;
        unsigned char marke = 0;
        // The chunk is authenticated before its plain bytes are used, so nothing unverified
        // reaches the writer. The stream state also makes chunks fail that are missing, repeated
        // or out of order.
        if (crypto_secretstream_xchacha20poly1305_pull(&zustand, reinterpret_cast<unsigned char*>(block.data()), &laenge,
                                                       &marke, reinterpret_cast<const unsigned char*>(chiffre.constData()),
                                                       static_cast<unsigned long long>(n),
                                                       reinterpret_cast<const unsigned char*>(kopf.constData()),
                                                       static_cast<unsigned long long>(kopf.size()))
            != 0)
            return ende(Entschluesselung::SchluesselFalsch);
        if (!aus.schreiben(block.constData(), qint64(laenge))) {
            if (dateifehler)
                *dateifehler = aus.fehler();
            return ende(Entschluesselung::Schreibfehler);
        }
        // The tag comes from the authenticated chunk, so the end cannot be confused with a file
        // that was merely cut at a chunk boundary.
        fertig = marke == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
    }
    // Bytes after the final chunk do not belong to the backup.
    if (!ein.atEnd())
        return ende(Entschluesselung::SchluesselFalsch);
    return ende(Entschluesselung::Fertig);
}

void SicherungErstellen(const QString& arbeitsverzeichnis, int16_t ordner, int16_t jahr, const QString& name,
                        const QString& schluessel, const QDate& tag)
{
    // Refused before the temporary directory and the archive are made, so an unusable text costs
    // no work.
    if (!SchluesselGueltig(schluessel))
        throw OrvFehler(kSchluesselZuKurz.toStdString());
    // The unencrypted archive lies in a directory of its own that the cleaner of every start and
    // folder opening removes when a kill left it; while this run lives, its lock keeps it.
    InterneSicherung::Zwischenverzeichnis hier(Pfade::MitTrennzeichen(arbeitsverzeichnis), QStringLiteral("FtpSicherung"));
    if (!hier.gueltig())
        throw OrvFehler(QStringLiteral("Im Arbeitsverzeichnis %1 kann nicht geschrieben werden.")
                            .arg(QDir::toNativeSeparators(arbeitsverzeichnis))
                            .toStdString());
    ExterneSicherung::Auftrag a;
    a.arbeitsverzeichnis = arbeitsverzeichnis;
    a.ordner = ordner;
    a.jahr = jahr;
    // Written, read and removed through the directory's handle, never by its name.
    a.archiv = hier.durchGriff(QStringLiteral("Sicherung.zip"));
    // For messages only; a.archiv goes through the directory's handle and would tell the user
    // nothing.
    const QString archivname = hier.anzeigename(QStringLiteral("Sicherung.zip"));
    const ExterneSicherung::Ergebnis e = ExterneSicherung::Sichern(a);
    if (e.archiv != ZipArchiv::Ergebnis::Fertig)
        throw OrvFehler("Das Archiv der Sicherung konnte nicht erstellt werden.");
    // Must be open before the name is removed below, since afterwards the data can be reached only
    // through this object.
    QFile quelle(a.archiv);
    if (!quelle.open(QIODevice::ReadOnly))
        throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(archivname)).toStdString());
    // Read from the open file only: its name goes at once, so a kill during the encryption leaves
    // no unencrypted copy behind.
    QFile::remove(a.archiv);
    // Runs after the archive's name is gone and before the first encrypted byte is written.
    if (schritthaken())
        schritthaken()(QStringLiteral("Verschluesseln"));
    // The result goes into the working directory itself, not into the temporary one, because it
    // has to outlive this function.
    verschluesseln(quelle, archivname, QDir(arbeitsverzeichnis).filePath(name), schluessel, ordner, tag);
}

// The outcome is told in two levels: art names the stage, and for Wiederherstellung ergebnis gives
// the detail. Each early return happens before Ruecksicherung is called, so the open folder's data
// is unchanged then.
Rueckholung Zurueckholen(const QString& datei, const QString& schluessel, const QString& arbeitsverzeichnis,
                         int16_t jahr, int16_t zielOrdner)
{
    Rueckholung r;
    Kopf kopf;
    if (!KopfLesen(datei, kopf)) {
        r.art = Rueckholung::Art::KeineSicherung;
        return r;
    }
    // Set before decryption, so the caller also learns the folder number when the key turns out
    // wrong.
    r.archivOrdner = kopf.ordner;
    InterneSicherung::Zwischenverzeichnis hier(Pfade::MitTrennzeichen(arbeitsverzeichnis), QStringLiteral("FtpSicherung"));
    if (!hier.gueltig()) {
        r.art = Rueckholung::Art::Wiederherstellung;
        r.ergebnis = Ruecksicherung::Ergebnis::Schreibfehler;
        return r;
    }
    // Decrypted, restored from and removed through the directory's handle, never by its name.
    const QString archiv = hier.durchGriff(QStringLiteral("Sicherung.SIC"));
    // Passing r.dateifehler straight in means the disk's number is already in the result when the
    // Schreibfehler case returns.
    switch (Entschluesseln(datei, archiv, schluessel, &r.dateifehler)) {
    case Entschluesselung::Fertig:
        break;
    case Entschluesselung::KeineSicherung:
        r.art = Rueckholung::Art::KeineSicherung;
        return r;
    case Entschluesselung::SchluesselFalsch:
        r.art = Rueckholung::Art::SchluesselFalsch;
        return r;
    case Entschluesselung::Schreibfehler:
        r.art = Rueckholung::Art::Wiederherstellung;
        r.ergebnis = Ruecksicherung::Ergebnis::Schreibfehler;
        return r;
    }
    // archivOrdner is the folder the backup was made from, zielOrdner the one that receives the
    // data. They may differ, for example a backup of folder 3 restored into folder 5.
    Ruecksicherung::Auftrag a;
    a.archiv = archiv;
    a.arbeitsverzeichnis = arbeitsverzeichnis;
    a.jahr = jahr;
    a.archivOrdner = kopf.ordner;
    a.zielOrdner = zielOrdner;
    // Rueckholfrage promises the user that the previous state is saved as stand A, so this must
    // stay set as long as that text does.
    a.standASchreiben = true;
    // The whole restore under the folder's lock, as the restore of an external backup.
    Ordnersperre sperre;
    r.ergebnis = Ruecksicherung::Wiederherstellen(a);
    // Read back from the job object after the run, which is why a is a named variable that
    // outlives the call.
    r.nichtErsetzt = a.nichtErsetzt;
    r.art = r.ergebnis == Ruecksicherung::Ergebnis::Fertig ? Rueckholung::Art::Fertig : Rueckholung::Art::Wiederherstellung;
    return r;
}

QString Rueckholfrage(const QString& name, int16_t archivOrdner, int16_t offenerOrdner)
{
    if (archivOrdner == offenerOrdner)
        return QStringLiteral("Die Sicherung %1 des Ordners %2 ersetzt die Daten des geöffneten Ordners %3. Der "
                              "bisherige Stand wird zuvor als Stand A gesichert.\n\nMöchten Sie die Sicherung jetzt "
                              "zurückholen?")
            .arg(name)
            .arg(archivOrdner)
            .arg(offenerOrdner);
    // Each arg call replaces all places with the lowest remaining number, so the one value for %3
    // fills all three mentions of the open folder.
    return QStringLiteral("Die Sicherung %1 stammt aus dem Ordner %2, geöffnet ist der Ordner %3. Ihre Daten ersetzen "
                          "die Daten des geöffneten Ordners %3. Der bisherige Stand wird zuvor als Stand A gesichert.\n\n"
                          "Möchten Sie die Sicherung dennoch in den Ordner %3 zurückholen?")
        .arg(name)
        .arg(archivOrdner)
        .arg(offenerOrdner);
}

// Builds only the address and sends nothing. A backup "lohne3.lo" of firm "Muster" with code "5"
// and 1024 bytes gives the text LOHNE3.LO%3CMuster%3C5%3COrv-Lohn%3C1024%3CL%3C%3C%3C%3C%3C, the
// separators being encoded along with the fields.
QString ProtokollAnfrage(const QString& dienst, const QString& konto, const QString& sicherung, const QString& firma,
                         const QString& code, qint64 bytes)
{
    // ProtokollSenden returns false at once for this empty text, so callers need no separate test
    // for a missing service.
    if (dienst.trimmed().isEmpty())
        return {};
    const auto e = [](const QString& t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); };
    // Ten fields, each followed by "<"; the key (field 7) stays empty.
    const QStringList felder{sicherung.toUpper(), firma, code, QStringLiteral("Orv-Lohn"),
                             bytes >= 0 ? QString::number(bytes) : QString(), QStringLiteral("L"), QString(),
                             QString(), QString(), QString()};
    QString satz;
    for (const QString& f : felder)
        satz += f + u'<';
    QString basis = dienst.trimmed();
    // All trailing slashes go, so the path appended below never starts with a doubled one.
    while (basis.endsWith(u'/'))
        basis.chop(1);
    return basis + QStringLiteral("/Protokoll/protokoll.asp?Verarb=WRITE&UDIR=") + e(konto) + QStringLiteral("&Text=")
           + e(satz);
}

void UnverschluesseltErlauben(bool erlaubt) { gUnverschluesselt = erlaubt; }

// Replaces the previous hook; an empty function switches it off, as SicherungErstellen tests it
// before calling. There is no lock, so set it before a run starts.
void SchritthakenSetzen(std::function<void(const QString&)> haken) { schritthaken() = std::move(haken); }

bool ProtokollSenden(const QString& url)
{
    if (url.isEmpty())
        return false;
    const bool https = url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
    // The prefix test is case-insensitive and runs before curl is touched. Plain HTTP passes only
    // while the switch is on; other schemes are refused either way.
    if (!https && !(gUnverschluesselt && url.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)))
        return false;
    try {
        // The curl functions are called through this object. If the library cannot be provided,
        // the exception caught below turns into a plain false, so a missing log entry does not
        // disturb the caller.
        const Internet::Curl& curl = Internet::Bibliothek();
        CURL* h = curl.easy_init();
        if (!h)
            return false;
        const QByteArray u = url.toUtf8();
        const QByteArray ca = clsInternetConnection::Zertifikatsdatei().toLocal8Bit();
        curl.easy_setopt(h, CURLOPT_URL, u.constData());
        // Makes libcurl enforce the scheme as well, beneath the prefix test above.
        curl.easy_setopt(h, CURLOPT_PROTOCOLS_STR, gUnverschluesselt ? "http,https" : "https");
        // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with
        // several threads.
        curl.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        // Limits the whole request to 20 seconds; the call blocks its thread for that long at
        // most.
        curl.easy_setopt(h, CURLOPT_TIMEOUT, 20L);
        // Without this, a reply with HTTP status 400 or above would still end in CURLE_OK and
        // count as sent.
        curl.easy_setopt(h, CURLOPT_FAILONERROR, 1L);
        curl.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        // With no certificate file named, libcurl keeps its default certificate store; the checks
        // set above stay on.
        if (!ca.isEmpty())
            curl.easy_setopt(h, CURLOPT_CAINFO, ca.constData());
        // Discards the reply, which libcurl would otherwise write to standard output. Returning n
        // reports all bytes as taken, as the size argument is 1; a smaller value would abort the
        // transfer. The plus sign turns the lambda into the plain function pointer that a variadic
        // call needs.
        curl.easy_setopt(h, CURLOPT_WRITEFUNCTION, +[](char*, size_t, size_t n, void*) { return n; });
        const CURLcode rc = curl.easy_perform(h);
        curl.easy_cleanup(h);
        return rc == CURLE_OK;
    } catch (const Internet::BibliotheksFehler&) {
        return false;
    }
}

} // namespace FtpSicherung
