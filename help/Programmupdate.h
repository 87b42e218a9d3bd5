#pragma once
// The rules of the program update, without a window: the version file and the version numbers, the
// decision whether to fetch, the status display's texts and colours, and the check of what was
// fetched. Every fetched file ("LohnVer.txt", "OrvLohn.zip", "HilfeLohnBilder.zip") comes with a
// detached Ed25519 signature "<name>.sig" (64 bytes) that is checked against the public key built
// into the program (CMake option ORV_UPDATE_PRUEFSCHLUESSEL, 64 hexadecimal digits). An archive is
// unpacked only after its signature holds, into a directory of its own with every member name
// checked, and only then moved into the support directory. A downloaded version is not installed in
// place: it waits in the support directory for the updater that the start runs when one is set.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <cstdint>

namespace Programmupdate {

inline const QString kVersionsdatei = QStringLiteral("LohnVer.txt");
inline const QString kProgrammarchiv = QStringLiteral("OrvLohn.zip");
inline const QString kBilderarchiv = QStringLiteral("HilfeLohnBilder.zip");
inline const QString kSignaturendung = QStringLiteral(".sig");
inline constexpr int kSatzlaenge = 120;

// Download kinds: 1 the program, 2 the figure store (5 and 6 are not offered on this system).
enum Art : int { kProgramm = 1, kBilder = 2 };
QString Dateiname(int art);

// The version file: one record of 120 single-byte characters, the version in the first ten.
QByteArray VersionsdateiSatz(const QString& version);
// The version field of record 1; false when the file is missing or shorter than one record... an
// empty file gives false, a shorter one is read as far as it goes.
bool VersionsdateiLesen(const QString& pfad, QString& version);

// Version numbers and texts: 2010.3.1 ↔ 2010003001.
qint64 EigeneVersionsnummer(int major, int minor, int revision);
QString EigenerVersionstext(int major, int minor, int revision);
qint64 ServerVersionsnummer(const QString& version);  // empty or not numeric: 0
QString ServerVersionstext(const QString& version);   // "2010003010" → "2010.3.10"

// The decision before a download.
struct Entscheidung {
    enum class Meldung { Keine, Information, Frage };
    Meldung meldung = Meldung::Keine;
    QString text;
    bool jaVorgewaehlt = false;  // a question: Yes preselected (else No)
    bool laden = false;          // without a question: whether to fetch; with one: whether Yes fetches
};
Entscheidung Entscheiden(int art, bool nurVergleichen, qint64 eigen, qint64 server, const QString& eigenText,
                         const QString& serverText);

// "1 Std. 2 min. 05 sec."
QString DauerAlsText(qint64 sekunden);
// The speed label's back colour: up to 2.5 KB/s red, below 20 blue, from 20 on green.
QColor Geschwindigkeitsfarbe(double kbProSekunde);
// "bisher 12 von 40 KB übertragen"
QString UebertragenText(qint64 bytes, qint64 gesamt);
// "12,5 KB/sec."
QString GeschwindigkeitText(double kbProSekunde);

// The support directory exists or could be made.
bool SupportverzeichnisPruefen(const QString& verzeichnis);

// The public key of the signatures (32 bytes); empty when none is built in.
QByteArray Pruefschluessel();
// For the tests: another key (empty: none); Zuruecksetzen goes back to the built-in one.
void PruefschluesselSetzen(const QByteArray& schluessel);
void PruefschluesselZuruecksetzen();

enum class Pruefung { Gueltig, KeinSchluessel, SignaturFehlt, Ungueltig };
// Checks "<datei>.sig" against the file's bytes, read in blocks: a file of any size is checked
// without being held in memory.
Pruefung SignaturPruefen(const QString& datei);

inline const QString kKeinSchluessel = QStringLiteral("Für die Programmaktualisierung ist kein Prüfschlüssel hinterlegt.");
QString Pruefmeldung(Pruefung p, const QString& dateiname);

// The ceilings of an update: the largest file fetched from the update server (512 MiB) and the
// largest sum of an archive's members unpacked (1 GiB). Tests set smaller ones; 0 or less restores
// the defaults.
qint64 Hoechstgroesse();
qint64 EntpackHoechstgroesse();
void GrenzenSetzen(qint64 datei, qint64 entpackt);

// Installs a fetched archive of the support directory: signature, then unpacking into a directory
// of its own beside it with every name checked, then the members moved into the support directory.
// On success the archive and its signature are deleted. A refused archive (signature or names) is
// deleted with its signature and nothing is unpacked, and so is one whose members would unpack to
// more than EntpackHoechstgroesse; a failed unpacking keeps the archive.
// `meldung` says why when false.
bool ArchivInstallieren(const QString& supportverzeichnis, const QString& archivname, QString& meldung);

} // namespace Programmupdate
