/*
 * Finds usable drives and directories, prepares export files in them and stores the remembered
 * values of the export windows. Paths as the user writes them become local ones through Pfade, and
 * places in the working directory are then looked at through Ortsrechte. The drive results live in
 * globals: mode 0 of LaufwerkeErmitteln fills gLaufwerke, and the other modes measure the drive
 * whose letter it left there, so it has to run first. An export starts with AusgabeVorbereiten,
 * writes to the path it returns and, when the floppy mark is set, ends with AufDisketteKopieren.
 * These two report failures in a message box and hand back a status or false, while
 * UnterverzeichnisseAnlegen throws.
 */
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/Schreibverzeichnis.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSysInfo>

#include <sys/stat.h>

std::array<QString, 2> gLaufwerke;
int32_t gFestplatteFreiMB = 0;
int16_t gFestplatteGemessen = 0;
std::array<QString, kAnzahlVerzeichnisse> gVerzeichnisse;
std::array<QString, kAnzahlDateinamen> gDateinamen;
std::array<QString, kAnzahlDivDaten> gDivDaten;

namespace {

// Puts each global defined above back to its initial state, so that nothing measured or remembered
// in one context shows up in the next. A global added above belongs in here too.
void ruecksetzen()
{
    gLaufwerke = {};
    gFestplatteFreiMB = 0;
    gFestplatteGemessen = 0;
    gVerzeichnisse = {};
    gDateinamen = {};
    gDivDaten = {};
}

// The comma expression registers the routine while the program's static objects are initialised
// and then yields true. The variable exists for this side effect alone, hence maybe_unused.
[[maybe_unused]] const bool registriert = (KontextRuecksetzerRegistrieren(&ruecksetzen), true);

constexpr uint8_t kSanduhr = 11;
constexpr uint8_t kStandardzeiger = 0;

// Shows the hourglass while a routine works and brings back the pointer it found.
class Sanduhr {
public:
    // The old pointer is read in the initialiser list, that is before the body changes it. Nested
    // objects therefore unwind correctly: the inner one restores the hourglass, the outer one the
    // pointer from before.
    Sanduhr()
        : m_vorher(basLohn::Mauszeiger())
    {
        basLohn::MauszeigerSetzen(kSanduhr);
    }
    // Runs on early returns and on exceptions as well, so the hourglass cannot outlive the
    // routine.
    ~Sanduhr() { basLohn::MauszeigerSetzen(m_vorher); }

private:
    uint8_t m_vorher;
};

// A letter written in the path wins without asking the drive table: "c:/Daten" gives "C" even if
// no such drive is listed. A path without a letter gets the letter of the drive that holds it, or
// an empty text when none does.
QString laufwerksbuchstabe(const QString& pfad)
{
    if (Pfade::HatLaufwerksbuchstaben(pfad))
        return pfad.left(1).toUpper();
    const auto l = Pfade::LaufwerkDesPfads(pfad);
    return l ? QString(l->buchstabe) : QString();
}

// The mount point of a drive as a directory with a trailing "/".
QString wurzelverzeichnis(const Pfade::Laufwerk& l)
{
    return l.einhaengepunkt.endsWith(QLatin1Char('/')) ? l.einhaengepunkt : l.einhaengepunkt + QLatin1Char('/');
}

// A mount point that exists but may not be read counts as unusable.
bool lesbaresVerzeichnis(const QString& lokal)
{
    const QFileInfo fi(lokal);
    return fi.isDir() && fi.isReadable();
}

// A file error in the preparation of an output file, with the step it happened in.
struct Ausgabefehler {
    int nummer;
    bool beimVerzeichnistest;
};

} // namespace

namespace basHardwareinformationen {

// ---------------------------------------------------------------------------------------------
// Drives

void LaufwerkeErmitteln(int16_t modus, const QString& laufwerksfilter)
{
    Sanduhr sanduhr;
    // Any other mode skips the rebuild and keeps both elements of gLaufwerke, so it measures the
    // drive found by the last mode 0 run.
    if (modus == 0) {
        gLaufwerke = {};
        // Refreshed before it is read, so that drives mounted or removed since the last call are
        // taken into account.
        Pfade::LaufwerkstabelleAktualisieren();
        const auto tabelle = Pfade::Laufwerkstabelle();
        const QString filter = laufwerksfilter.left(1).toUpper();
        for (const auto& l : tabelle)
            if (l.buchstabe == QLatin1Char('A'))
                gLaufwerke[0] = QStringLiteral("A2 ");  // the floppy is not probed
        // Has to be set before the loop, which compares each drive with it. The "+" follows in the
        // loop, so a working drive that the filter skips stays without one: working drive C with
        // filter "D" leaves "C".
        gLaufwerke[1] = laufwerksbuchstabe(gArbeitsverzeichnis);
        for (const auto& l : tabelle) {
            const QString b(l.buchstabe);
            if (b == QLatin1String("A") || (!filter.isEmpty() && b != filter))
                continue;
            // Kept in a variable because the next step turns "C" into "C+", after which the
            // comparison would fail and the "+" could not be taken back further down.
            const bool arbeitslaufwerk = b == gLaufwerke[1];
            if (arbeitslaufwerk)
                gLaufwerke[1] += QLatin1Char('+');
            // Stands after the "+" step: a RAM disk holding the working directory is marked as
            // found, yet does not appear among the drives in element 0.
            if (l.art == Pfade::Laufwerksart::RAMDisk)
                continue;
            // A network drive is listed if its root passes the write probe. If it fails, the "+"
            // just appended is removed again, so the mark and the list agree. Letter B is exempt
            // from the probe.
            if (l.art == Pfade::Laufwerksart::Netz && b != QLatin1String("B")) {
                if (Pfade::Schreibprobe(wurzelverzeichnis(l)) != 0) {
                    if (arbeitslaufwerk)
                        gLaufwerke[1].chop(1);
                    continue;
                }
            }
            // Drives of a kind without a code are not offered.
            const QString code = Pfade::Artcode(l.art);
            // A drive C of kind "3" adds "C3 ", so each entry takes a letter, the code and a
            // blank.
            if (!code.isEmpty())
                gLaufwerke[0] += b + code + QLatin1Char(' ');
        }
    }
    // The first character is the letter with or without the "+". The element is empty when the
    // working directory lies on no known drive, and then the earlier measurement stays.
    if (!gLaufwerke[1].isEmpty()) {
        const auto l = Pfade::LaufwerkZuBuchstabe(gLaufwerke[1][0]);
        const int64_t frei = l ? Pfade::FreierSpeicher(l->einhaengepunkt) : -1;
        // An unknown drive or a failed measurement gives a negative value and leaves both globals
        // as they were.
        if (frei >= 0) {
            // Bytes to MB: 1073741824 bytes give 1024 and the mark -1. A full drive gives 0 and
            // the mark 0, although the measurement itself succeeded.
            gFestplatteFreiMB = vb::CLng(static_cast<double>(frei) / 1024.0 / 1024.0);
            gFestplatteGemessen = gFestplatteFreiMB != 0 ? -1 : 0;
        }
    }
}

QString LaufwerksTyp(const QString& pfad)
{
    if (pfad.startsWith(QLatin1Char('\\')))
        return QString();
    const auto l = Pfade::LaufwerkDesPfads(pfad);
    return l ? Pfade::Artcode(l->art) : QString();
}

// A combination outside the table leaves the name empty and ends in the text for an unknown
// system; a service pack is appended even then. Platform 1 with version 4.10 is told apart by the
// build: 1998 gives "Windows 98", 2222 gives "Windows 98 SE".
QString WindowsVersionsname(int plattform, int major, int minor, int build, const QString& servicepack)
{
    QString name;
    if (plattform == 2) {
        if (major == 4)
            name = QStringLiteral("Windows NT");
        else if (major == 5 && minor == 0)
            name = QStringLiteral("Windows 2000");
        else if (major == 5 && minor == 1)
            name = QStringLiteral("Windows XP");
        else if (major == 5 && minor == 2)
            name = QStringLiteral("Windows 2003");
        else if (major == 6)
            name = QStringLiteral("Windows VISTA");
    } else if (plattform == 1) {
        if (major == 4 && minor == 0)
            name = QStringLiteral("Windows 95");
        else if (major == 4 && minor == 90)
            name = QStringLiteral("Windows ME");
        else if (major > 4 || (major == 4 && minor == 10))
            name = build == 1998 ? QStringLiteral("Windows 98") : QStringLiteral("Windows 98 SE");
    } else if (plattform == 0) {
        name = QStringLiteral("Windows 32s");
    }
    if (name.isEmpty())
        name = QStringLiteral("Unbekanntes Betriebssystem");
    if (!servicepack.isEmpty())
        name += QLatin1Char(' ') + servicepack;
    return name;
}

// Qt supplies the name; an empty answer gets the same wording that WindowsVersionsname uses for an
// unknown system.
QString Betriebssystem()
{
    const QString name = QSysInfo::prettyProductName();
    return name.isEmpty() ? QStringLiteral("Unbekanntes Betriebssystem") : name;
}

QString ComputernameErmitteln()
{
    // Cut first and trimmed afterwards, so a control character that the cut leaves at the end goes
    // as well. Blanks (code 32) stay, and a name of nothing but control characters becomes empty.
    QString name = Pfade::Computername().left(30);
    while (!name.isEmpty() && name.back().unicode() < 32)
        name.chop(1);
    gComputername = name;
    return name;
}

// Tests the drive, not the path: "C:/fehlt/" counts as reachable while the mount point of C can be
// read. A network path has no drive to ask, so there the directory itself must exist. Every
// exception becomes false, so callers need no handler of their own.
bool LaufwerkErreichbar(const QString& pfad)
{
    try {
        if (pfad.isEmpty())
            return false;
        if (Pfade::IstNetzpfad(pfad))
            return QFileInfo(Pfade::LokalerPfad(pfad)).isDir();
        if (Pfade::HatLaufwerksbuchstaben(pfad)) {
            const auto l = Pfade::LaufwerkZuBuchstabe(pfad[0]);
            return l && lesbaresVerzeichnis(l->einhaengepunkt);
        }
        const auto l = Pfade::LaufwerkDesPfads(pfad);
        return l && lesbaresVerzeichnis(l->einhaengepunkt);
    } catch (...) {
        return false;
    }
}

// Despite the name also true for an existing file, and for a pattern in the last part of the path
// that matches at least one entry. An empty path and any exception give false.
bool VerzeichnisVorhanden(const QString& pfad)
{
    try {
        QString lokal = Pfade::LokalerPfad(pfad);
        if (lokal.isEmpty())
            return false;
        // With a trailing "/" the file name would be empty and a pattern would go unnoticed. The
        // root "/" itself is kept.
        while (lokal.size() > 1 && lokal.endsWith(QLatin1Char('/')))
            lokal.chop(1);
        // A place in the working directory is looked at through its held handle.
        const QFileInfo fi(lokal);
        // "/daten/Lohn*" lists the directory "/daten/" with the filter "Lohn*". Leaving out "."
        // and ".." matters for "*", which would otherwise match in an empty directory too.
        // Wildcards in earlier parts of the path are not expanded.
        if (fi.fileName().contains(QLatin1Char('*')) || fi.fileName().contains(QLatin1Char('?'))) {
            const QDir dir(Ortsrechte::Durchgriff(fi.absolutePath() + QLatin1Char('/')));
            return !dir.entryList({fi.fileName()}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                        .isEmpty();
        }
        // Under the held working directory through its handle, every part walked from there
        // without following a link (a station may have swapped one for a link since the start):
        // a directory through the handle kept for it, a file through its directory's. Elsewhere by
        // its name, as the system follows it.
        struct stat st {};
        if (::stat(Ortsrechte::Verzeichnispfad(lokal).constData(), &st) == 0)
            return true;
        // Reached when the direct look fails; here an ordinary file is required, so devices and
        // the like do not count.
        return Ortsrechte::Dateistand(lokal, st) && S_ISREG(st.st_mode);
    } catch (...) {
        return false;
    }
}

QString WindowsVerzeichnis(int16_t flag)
{
    const QString verzeichnis = QDir::rootPath();
    if (flag == -1)
        return verzeichnis;
    const auto l = Pfade::LaufwerkDesPfads(verzeichnis);
    if (!l)
        return QString();
    return QString(l->buchstabe) + Pfade::Artcode(l->art);
}

namespace {
// The directories of the program's own inside the working directory.
constexpr const char* kUnterverzeichnisse[] = {"IntSicherung", "Kopien"};
} // namespace

// The first reason found is returned, so the order decides which message the user sees: the way to
// the directory, then the directory itself, then its subdirectories.
QString ArbeitsverzeichnisAblehnung(const QString& arbeitsverzeichnis)
{
    const QString basis = Pfade::LokalerPfad(Pfade::MitTrennzeichen(arbeitsverzeichnis));
    if (basis.isEmpty())
        return {};
    // The way to it first (also to one yet to be made): a directory above it that someone else may
    // change lets him swap the working directory for one of his own at any moment.
    if (const QString weg = Ortsrechte::WegAblehnung(basis); !weg.isEmpty())
        return weg;
    // A directory still to be made has nothing further to check, since the way to it has already
    // passed.
    if (!QFileInfo(basis).isDir())
        return {};
    if (Ortsrechte::FuerAndereSchreibbar(basis))
        return Ortsrechte::OffenesVerzeichnisText(arbeitsverzeichnis);
    if (const QString art = Ortsrechte::ArbeitsverzeichnisArtAblehnung(basis); !art.isEmpty())
        return art;
    for (const char* name : kUnterverzeichnisse) {
        const QString pfad = basis + QLatin1String(name);
        struct stat s {};
        // lstat looks at the entry itself, so even a link that leads nowhere counts as present and
        // has to pass the ownership test. A missing entry is no reason to refuse, as
        // UnterverzeichnisseAnlegen creates it.
        if (::lstat(QFile::encodeName(pfad).constData(), &s) == 0 && !Ortsrechte::EigenesUnterverzeichnis(pfad, basis))
            return Ortsrechte::OffenesVerzeichnisText(pfad, true);
    }
    return {};
}

// Can be repeated: directories already there are checked and kept. It stops at the first failure,
// so "IntSicherung" may exist already when "Kopien" throws.
void UnterverzeichnisseAnlegen(const QString& arbeitsverzeichnis)
{
    const QString basis = Pfade::LokalerPfad(Pfade::MitTrennzeichen(arbeitsverzeichnis));
    if (basis.isEmpty())
        throw Pfade::Dateifehler(76, arbeitsverzeichnis);
    for (const char* name : kUnterverzeichnisse) {
        const QString pfad = basis + QLatin1String(name);
        struct stat s {};
        // Anything that is not a directory, such as a file of the same name, goes on to the
        // creation below.
        if (::stat(Ortsrechte::Griffpfad(pfad).constData(), &s) == 0 && S_ISDIR(s.st_mode)) {
            // Never used as found: another user's, or one everybody may change.
            if (!Ortsrechte::EigenesUnterverzeichnis(pfad, basis))
                throw vb::Laufzeitfehler(75, Ortsrechte::OffenesVerzeichnisText(pfad, true));
            continue;
        }
        // The stations' group's where the working directory is theirs, else the owner's.
        if (!Ortsrechte::VerzeichnisAnlegen(pfad))
            throw Pfade::Dateifehler(75, pfad);
    }
}

// ---------------------------------------------------------------------------------------------
// Output files

namespace {

// Judged by the letters as written, in either case, without asking the drive table.
bool istDiskette(const QString& verzeichnis)
{
    const QString l = verzeichnis.left(2).toUpper();
    return l == QLatin1String("A:") || l == QLatin1String("B:");
}

} // namespace

// An empty directory text is treated like a floppy and leads to the working directory. The result
// is empty when the path has no local form, which callers must check before they append a name.
QString Schreibverzeichnis(const QString& verzeichnis)
{
    if (verzeichnis.isEmpty() || istDiskette(verzeichnis))
        return Pfade::LokalerPfad(Pfade::MitTrennzeichen(gArbeitsverzeichnis));
    return Pfade::LokalerPfad(Pfade::MitTrennzeichen(verzeichnis));
}

QString VorhandenFrage(const QString& dateiname, const QString& beiseiteName)
{
    const QString kopf = QStringLiteral("Die Datei '") + dateiname + QStringLiteral("' existiert bereits. \n");
    if (beiseiteName.isEmpty())
        return kopf + QStringLiteral("Soll diese Datei überschrieben werden?");
    return kopf + QStringLiteral("Sie wird nicht überschrieben: die bisherige Datei bleibt unter dem Namen '") + beiseiteName
           + QStringLiteral("' im selben Verzeichnis erhalten, die neue Datei tritt an ihre Stelle. Soll die neue Datei "
                            "geschrieben werden?");
}

// The target path is filled in before the tests, so a caller must go by the status and not by a
// path being there. The floppy mark is set to 1 but not cleared here, so the caller initialises
// it.
void AusgabeVorbereiten(QString& verzeichnis, const QString& dateiname, int16_t& status, QString& zielpfad,
                        uint8_t& diskette, Beiseitename beiseite)
{
    // References, not copies: D sees the separator that is added to the text below.
    const QString& D = verzeichnis;
    const QString& F = dateiname;
    QString L;
    try {
        if (!Pfade::EndetMitTrennzeichen(verzeichnis))
            verzeichnis = Pfade::MitTrennzeichen(verzeichnis);
        L = D.left(2).toUpper();
        const bool diskettenlaufwerk = istDiskette(D);

        const QString schreibverzeichnis = Schreibverzeichnis(D);  // with its separator, "" when not reachable
        zielpfad = schreibverzeichnis.isEmpty() ? QString() : schreibverzeichnis + F;
        if (diskettenlaufwerk)
            diskette = 1;
        const QString art = D.startsWith(QLatin1Char('\\')) ? QString() : LaufwerksTyp(D);
        const bool cd = art == QLatin1String("5");

        // For a hard disk or network drive the directory itself is probed. Network paths skip this
        // and are caught by the probe of the target directory further down.
        if (!diskettenlaufwerk && !cd) {
            if (!Pfade::IstNetzpfad(D)) {
                const QString lokal = Pfade::LokalerPfad(D);
                if (lokal.isEmpty())
                    throw Ausgabefehler{52, true};
                if (const int n = Pfade::Schreibprobe(lokal))
                    throw Ausgabefehler{n, true};
            }
        } else {
            const QString frage = diskettenlaufwerk
                ? QStringLiteral("Bitte legen Sie eine FORMATIERTE Diskette in Laufwerk ") + L + QStringLiteral(" ein.")
                : QStringLiteral("Bitte legen Sie eine beschreibbare CD im CD-Laufwerk ein.");
            if (vb::MsgBox(frage, vb::vbOKCancel | vb::vbExclamation) == vb::vbCancel) {
                basLohn::MauszeigerSetzen(kStandardzeiger);
                status = 1;
                return;
            }
            basLohn::MauszeigerSetzen(kSanduhr);
            // Looked up after the user has confirmed, so a medium inserted in the meantime counts.
            const auto l = Pfade::LaufwerkDesPfads(D);
            if (!l || !QFileInfo(l->einhaengepunkt).isDir())
                throw Ausgabefehler{71, false};  // no medium in the drive
            if (const int n = Pfade::Schreibprobe(wurzelverzeichnis(*l)))
                throw Ausgabefehler{n, false};
        }

        // For a floppy this is the file on the floppy, whereas zielpfad points into the working
        // directory: the question below concerns the place where the file finally ends up.
        const QString ausgabe = Pfade::LokalerPfad(D + F);
        // A target in the working directory is looked at through its held handle.
        if (status == 0 && Ortsrechte::Vorhanden(ausgabe)) {
            const int antwort = vb::MsgBox(VorhandenFrage(F, beiseite ? QFileInfo(beiseite(ausgabe)).fileName() : QString()),
                                           vb::vbYesNo | vb::vbQuestion);
            if (antwort == vb::vbNo) {
                basLohn::MauszeigerSetzen(kStandardzeiger);
                status = 1;
                return;
            }
        }
        // The old file stays until the run has its new one complete and moves it into place.
        if (const int n = ausgabe.isEmpty() ? 76 : Pfade::Schreibprobe(QFileInfo(ausgabe).absolutePath()))
            throw Ausgabefehler{n, false};
        basLohn::MauszeigerSetzen(kStandardzeiger);
        status = 0;
    } catch (const Ausgabefehler& f) {
        basLohn::MauszeigerSetzen(kStandardzeiger);
        // The number goes to the caller as the status, while the text depends on the step too: 52
        // from the directory test names the directory, 52 from a later step falls to the general
        // text with its number.
        status = static_cast<int16_t>(f.nummer);
        QString text;
        if (f.nummer == 52 && f.beimVerzeichnistest)
            text = QStringLiteral("Kann auf das Laufwerk / Verzeichnis ") + D + F + QStringLiteral(" nicht zugreifen");
        else if (f.nummer == 70)
            text = QStringLiteral("Diskette ist schreibgeschützt. Bitte Schutz entfernen.");
        else if (f.nummer == 71)
            text = QStringLiteral("Kann auf das Laufwerk ") + L + QStringLiteral(" nicht zugreifen.");
        else
            text = QStringLiteral("Beim Zugriff auf das Laufwerk ist Fehler-Nummer ") + QString::number(f.nummer)
                + QStringLiteral(" aufgetreten. Daten konnten daher nicht ausgegeben werden.");
        vb::MsgBox(text, vb::vbCritical);
    }
}

void AusgabeVorbereiten(QLineEdit* verzeichnisfeld, const QString& dateiname, int16_t& status, QString& zielpfad,
                        uint8_t& diskette, Beiseitename beiseite)
{
    QString text = verzeichnisfeld->text();
    AusgabeVorbereiten(text, dateiname, status, zielpfad, diskette, beiseite);
    // Setting the text would move the cursor and clear the undo history, so the field is left
    // alone unless a separator was added.
    if (text != verzeichnisfeld->text())
        verzeichnisfeld->setText(text);
}

// On true the file is on the floppy and gone from the working directory; on false it is still in
// the working directory.
bool AufDisketteKopieren(const QString& datei, const QString& zielpfad, int32_t dateigroesse)
{
    // 1399999 bytes pass, 1400000 are refused before the floppy is touched. The size is the
    // caller's figure and is not measured here.
    if (dateigroesse > 1399999) {
        vb::MsgBox(QStringLiteral("Die Datei ist für Disketten zu umfangreich und wird im Arbeitsverzeichnis belassen."),
                   vb::vbCritical);
        return false;
    }
    const QString quelle = Pfade::LokalerPfad(datei);
    const QString ziel = Pfade::LokalerPfad(zielpfad);
    int n = Pfade::DateiKopieren(quelle, ziel);
    if (n == 0) {
        // The file written in the working directory goes through its held handle.
        if (QFile::remove(Ortsrechte::Durchgriff(quelle)))
            return true;
        // The copy is complete but the original could not be deleted. This is reported as error
        // 75, and both files remain.
        n = 75;
    }
    // 61 is the number for a full drive (see DateifehlerMelden). The part already written is
    // removed, so that no truncated file is taken for the finished one.
    if (n == 61) {
        // Only a plain file is the incomplete copy; a device or directory stays untouched.
        if (QFileInfo(ziel).isFile())
            QFile::remove(ziel);
        vb::MsgBox(QStringLiteral("Die Datei ist für die Diskette zu umfangreich und wird daher im Arbeitsverzeichnis "
                                  "von Orv-Lohn abgelegt!"),
                   vb::vbCritical);
    } else {
        vb::MsgBox(QStringLiteral("Beim Kopieren auf das Laufwerk ist Fehler ") + QString::number(n)
                       + QStringLiteral(" aufgetreten. Die erstellte Datei befindet sich im Arbeitsverzeichnis."),
                   vb::vbCritical);
    }
    return false;
}

// Numbers without a text of their own are shown in the general message. Each text is followed by
// the same closing sentence that the operation was not carried out or not completed.
void DateifehlerMelden(int16_t fehlernummer)
{
    basLohn::MauszeigerSetzen(kStandardzeiger);
    QString text;
    switch (fehlernummer) {
    case 52: text = QStringLiteral("Es wurde eine unzulässige Dateinummer verwendet."); break;
    case 55: text = QStringLiteral("Die Ausgabedatei ist bereits offen."); break;
    case 57:
    case 68: text = QStringLiteral("Es ist ein Laufwerks-Zugriffsfehler aufgetreten."); break;
    case 61: text = QStringLiteral("Das Laufwerk ist voll."); break;
    default:
        text = QStringLiteral("Es ist ein Fehler (Fehler-Nummer ") + QString::number(fehlernummer)
            + QStringLiteral(") aufgetreten. Bitte setzen Sie sich diesbezüglich mit dem Orv in Verbindung.");
    }
    vb::MsgBox(text + QLatin1Char('\n')
                   + QStringLiteral("Der von Ihnen verlangte Vorgang konnte nicht oder nicht vollständig ausgeführt werden."),
               vb::vbCritical);
}

// ---------------------------------------------------------------------------------------------
// Remembered settings

void EinstellungenSpeichern()
{
    // When the section has not been set yet, it is determined here for this call; the global stays
    // empty.
    const QString abschnitt = gRegistryAbschnitt.isEmpty() ? basStart::RegistryAbschnittErmitteln() : gRegistryAbschnitt;
    // Generic because the arrays differ in length (21 and 31 slots). Empty slots are passed on
    // too, since a value is recognised later by its position alone.
    auto verbinden = [](const auto& felder) {
        QStringList l;
        for (const auto& s : felder)
            l << s;
        return Einstellungsspeicher::WerteVerbinden(l);
    };
    Einstellungsspeicher::Aenderungen aenderungen;
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), abschnitt, QStringLiteral("Dateinamen"), verbinden(gDateinamen));
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), abschnitt, QStringLiteral("Verzeichnisse"), verbinden(gVerzeichnisse));
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), abschnitt, QStringLiteral("DivDaten"), verbinden(gDivDaten));
    aenderungen.Speichern();
}

// Returns exactly `anzahl` parts, which SlotsFuellen relies on when it indexes without a check.
// For 21 slots, 3 stored parts are filled up with 18 empty ones, and of 25 the last 4 are dropped.
QStringList SlotsTeilen(const QString& wert, int anzahl)
{
    QStringList teile = Einstellungsspeicher::WerteTeilen(wert);
    while (teile.size() < anzahl)
        teile << QString();
    return teile.mid(0, anzahl);
}

} // namespace basHardwareinformationen
