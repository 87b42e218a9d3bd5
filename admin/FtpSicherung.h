#pragma once
// Backups of the open folder on a backup server (FTP, TLS by default). Sending makes the snapshot
// archive of the folder as the external backup does, encrypts it and uploads it as "<NAME>.LO";
// fetching downloads one, decrypts it and restores it through the checked restore (stand A of the
// open folder first). The server, the account and the optional protocol service are settings
// (section "FTP-Sicherung"); the typed access code is the account's password and is kept only while
// the window is open.
//
// The file: a header of 33 bytes - the mark "ORVSIC", the format version 1, the folder number
// (2 bytes, little-endian), the date "yyyyMMdd" and a random salt of 16 bytes - then the archive,
// encrypted with XChaCha20-Poly1305 as a libsodium secret stream (its 24-byte header, then chunks of
// 64 KiB, each with its 17 bytes of authentication); the key is derived from the typed text by
// Argon2id with the salt. The header is authenticated with every chunk, so a wrong key, a changed
// byte anywhere or a cut-off file is found before anything is restored.
#include "admin/Ruecksicherung.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace FtpSicherung {

inline constexpr int kMindestlaenge = 8;
inline constexpr int kHoechstlaenge = 64;
inline const QString kSchluesselZuKurz = QStringLiteral(
    "Die Verschlüsselung MUSS mindestens achtstellig eingegeben werden. Bitte merken Sie sich unbedingt die "
    "eingegebene Verschlüsselung, denn nur mit dieser können Sie Ihre Daten wiederherstellen.");
inline const QString kSchluesselFalsch = QStringLiteral("Verschlüsselung falsch oder ZIP-Datei defekt.");
// "Es ist kein Server für die Datensicherung eingestellt.", with the settings file, its section
// and the keys to set.
QString KeinServer();
inline const QString kEndung = QStringLiteral(".LO");

bool SchluesselGueltig(const QString& schluessel);
// "LohnE3" → "LOHNE3.LO"
QString Sicherungsname(const QString& dateiname);

struct Einstellungen {
    QString server;           // "host", "host:port", "ftp://…" or "ftps://…"; no scheme: ftps
    QString konto;            // the account's user name
    QString protokolldienst;  // base address of the protocol service (https); empty: none
};
Einstellungen EinstellungenLesen();
// The largest backup fetched from the server: the setting "Hoechstgroesse" (MiB) of the section,
// else the ceiling of a program update's download. A fetch announced or sent above it is refused
// before its bytes reach the disk.
qint64 Hoechstgroesse();
// The server text handed to the transfer object: TLS unless the setting says "ftp://".
QString Serveradresse(const QString& server);

struct Kopf {
    int version = 0;
    int16_t ordner = 0;
    QDate datum;
};
inline constexpr int kKopflaenge = 33;
// The header of a backup file; false when the file is none.
bool KopfLesen(const QString& datei, Kopf& kopf);

// "Die Datei … kann nicht geschrieben werden: Datenträger voll." with the runtime's text of the
// file error number.
QString Schreibfehler(const QString& datei, int nummer);

// Encrypts `archiv` into `ziel` through the one writer (complete beside it, then renamed over it;
// the owner's only). Throws OrvFehler, with the disk's reason when the file cannot be written in
// full; `ziel` then stays as it was and nothing is left beside it.
void Verschluesseln(const QString& archiv, const QString& ziel, const QString& schluessel, int16_t ordner,
                    const QDate& tag);
enum class Entschluesselung { Fertig, SchluesselFalsch, KeineSicherung, Schreibfehler };
// Decrypts `quelle` into `zielArchiv` (the owner's only); anything but Fertig leaves no
// `zielArchiv` behind. A Schreibfehler of the disk puts its file error number into `dateifehler`.
Entschluesselung Entschluesseln(const QString& quelle, const QString& zielArchiv, const QString& schluessel,
                                int* dateifehler = nullptr);

// Sending: the snapshot archive of the folder, encrypted into <arbeitsverzeichnis>/<name>. Throws
// OrvFehler (nothing left behind then).
void SicherungErstellen(const QString& arbeitsverzeichnis, int16_t ordner, int16_t jahr, const QString& name,
                        const QString& schluessel, const QDate& tag);

// Fetching: the downloaded file restored into `zielOrdner` (stand A first). The result of the
// restore, or SchluesselFalsch/KeineSicherung before anything was touched.
struct Rueckholung {
    enum class Art { Fertig, SchluesselFalsch, KeineSicherung, Wiederherstellung };
    Art art = Art::Fertig;
    Ruecksicherung::Ergebnis ergebnis = Ruecksicherung::Ergebnis::Fertig;
    int16_t archivOrdner = 0;
    int dateifehler = 0;  // the disk's file error number when the decrypted archive could not be written
    QString nichtErsetzt;  // the folder's file that could not be replaced (Ergebnis::NichtErsetzbar)
};
Rueckholung Zurueckholen(const QString& datei, const QString& schluessel, const QString& arbeitsverzeichnis,
                         int16_t jahr, int16_t zielOrdner);

// The question before a fetch; names the backup's folder and the open one when they differ.
QString Rueckholfrage(const QString& name, int16_t archivOrdner, int16_t offenerOrdner);

// The protocol service: the request of a send (code "5"), fetch ("6") or delete ("7"); every field
// is percent-encoded, the key is never part of it. Empty when no service is set.
QString ProtokollAnfrage(const QString& dienst, const QString& konto, const QString& sicherung, const QString& firma,
                         const QString& code, qint64 bytes);
// Sends a request (GET, HTTPS only; the reply is not read). False when it failed; a failure never
// stops the backup itself.
bool ProtokollSenden(const QString& url);
// For the tests against the plain-HTTP stand-in.
void UnverschluesseltErlauben(bool erlaubt);
// For the kill tests: called at a named step of a run ("Verschluesseln": the archive is made and
// about to be encrypted). Empty: none.
void SchritthakenSetzen(std::function<void(const QString& schritt)> haken);

} // namespace FtpSicherung
