/*
 * Checks the paths typed for the working directories and the update directory, turns the accepted
 * lines into stored entries, and copies the files of one stored directory into another. The checks
 * return a verdict or a message and change nothing; Speichern alone writes the settings and the
 * globals, with the entries that EintraegeZumSpeichern builds. The copy functions take their paths
 * from stored entries, not from the typed lines, so a directory has to be saved before it can be
 * source or target. Callers count lines from 1, while the arrays count from 0.
 */
#include "admin/Arbeitsverzeichnisse.h"

#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace Arbeitsverzeichnisse {

namespace {

const QString kFalschesArbeitsverzeichnis = QStringLiteral(
    "Sie haben das Arbeitsverzeichnis unrichtig eingegeben. Die Bezeichnung muss mit einer Festplattenbezeichnung (C-Z) "
    "beginnen und mindestens 3 Zeichen lang sein (z.B. M:\\)");

// Expects the path in capitals and finds the names anywhere in it, so "M:\ALTKOPIEN\" is refused
// because of "KOPIEN". The update line may contain "SUPPORT", the others may not.
bool verboteneBezeichnung(const QString& gross, int zeile)
{
    for (const char* name : {"DATENFIBU", "DATENFAKT", "ORVLOHN", "ORVFIBU", "KOPIEN", "INTSICHERUNG"})
        if (gross.contains(QLatin1String(name)))
            return true;
    return zeile != kUpdateZeile && gross.contains(QLatin1String("SUPPORT"));
}

// The form of a path: a drive letter with ":\" (C to Z), a network name "\\server\…", or an
// absolute path of this system.
bool formAbgelehnt(const QString& gross)
{
    // A path of this system is accepted here, before the length and drive rules, which fit only
    // the two Windows forms.
    if (gross.startsWith(QLatin1Char('/')))
        return false;
    if (gross.size() < 3)
        return true;
    // Characters 1 and 2 of "M:\DATEN\" are ":\", so only the letter before them remains to be
    // judged. The range test covers small letters too, because the text arrives in capitals.
    if (gross.mid(1, 2) == QLatin1String(":\\"))
        return gross[0] < QLatin1Char('C') || gross[0] > QLatin1Char('Z');
    if (!gross.startsWith(QLatin1String("\\\\")))
        return true;
    // The length test above guarantees this character. The search for the next backslash starts
    // behind it, at 3: "\\SRV\DATEN\" has one at 5, a bare "\\SRV" has none and is refused.
    const QChar dritter = gross[2];
    return dritter == QLatin1Char('\\') || dritter < QLatin1Char('0') || dritter > QLatin1Char('Z')
        || gross.indexOf(QLatin1Char('\\'), 3) < 0;
}

// Compares the whole path twice, as typed and as translated to this system. The second comparison
// catches a drive letter whose mount point is the program directory, which the text alone would
// not show.
bool istProgrammverzeichnis(const QString& pfad, const QString& programmverzeichnis)
{
    if (programmverzeichnis.isEmpty())
        return false;
    const QString programm = Pfade::MitTrennzeichen(programmverzeichnis).toUpper();
    if (pfad.toUpper() == programm)
        return true;
    const QString lokal = Pfade::LokalerPfad(pfad);
    return !lokal.isEmpty() && Pfade::MitTrennzeichen(lokal).toUpper() == programm;
}

// The result ends with a separator, so callers append file names to it directly.
QString lokal(const QString& pfad)
{
    return Pfade::MitTrennzeichen(Pfade::LokalerPfad(Pfade::MitTrennzeichen(pfad)));
}

} // namespace

QString Feld(const QString& eintrag, int feld)
{
    // value() returns an empty string for a field that does not exist, so a short or empty entry
    // needs no test by the caller. From "Lohn#M:\DATEN\#3#2#1#####" field 1 is "M:\DATEN\".
    return vb::Split(eintrag, QStringLiteral("#")).value(feld);
}

Pfadpruefung PfadPruefen(int zeile, const QString& pfad, const QString& programmverzeichnis)
{
    Pfadpruefung p;
    p.pfad = pfad;
    // An empty field, or a single character, keeps the default verdict Angenommen and gets no
    // separator, so a line can be left blank.
    if (pfad.size() < 2)
        return p;
    p.pfad = Pfade::MitTrennzeichen(pfad);
    // Both tests below compare with capitals; p.pfad itself keeps the user's spelling, because it
    // goes back into the field.
    const QString gross = p.pfad.toUpper();
    if (formAbgelehnt(gross) || verboteneBezeichnung(gross, zeile)) {
        p.urteil = Pfadurteil::Abgelehnt;
        p.meldung = zeile == kUpdateZeile ? QStringLiteral("Sie haben das UpDate-Verzeichnis unrichtig eingegeben.")
                                          : kFalschesArbeitsverzeichnis;
        return p;
    }
    if (istProgrammverzeichnis(p.pfad, programmverzeichnis)) {
        p.urteil = Pfadurteil::Programmverzeichnis;
        p.meldung = QStringLiteral("Das Arbeitsverzeichnis / UpDate-Verzeichnis darf sich nicht im Programmverzeichnis befinden");
    }
    return p;
}

bool Doppelt(const std::array<QString, kZeilen>& pfade, int offen)
{
    // The range test must come first, since offen - 1 is used as an index.
    if (offen < 1 || offen > kZeilen || pfade[size_t(offen - 1)].isEmpty())
        return false;
    const QString gesucht = pfade[size_t(offen - 1)].toUpper();
    for (int i = 1; i <= kZeilen; ++i)
        if (i != offen && pfade[size_t(i - 1)].toUpper() == gesucht)
            return true;
    return false;
}

bool LokalZulaessig(const QString& pfad)
{
    return basHardwareinformationen::LaufwerksTyp(pfad) == QLatin1String("3");
}

QString UpdateVerzeichnisPruefen(const QString& pfad, const QString& programmverzeichnis)
{
    // Only the program directory gets its separator here, so `pfad` has to arrive with its own, as
    // PfadPruefen returns it.
    if (!programmverzeichnis.isEmpty() && pfad.toUpper() == Pfade::MitTrennzeichen(programmverzeichnis).toUpper())
        return QStringLiteral("Das Supportverzeichnis darf sich nicht im Programmverzeichnis befinden");
    // A network name is judged by its length alone, without asking for a drive type: "\\SRV" has
    // just the 5 characters needed.
    const bool erreichbar = pfad.startsWith(QLatin1String("\\\\"))
                                ? pfad.size() >= 5
                                : QStringList{QStringLiteral("3"), QStringLiteral("4")}.contains(
                                      basHardwareinformationen::LaufwerksTyp(pfad));
    if (!erreichbar)
        return QStringLiteral("Das Support-Laufwerk muss angegeben werden und sich auf einem Festplatten- bzw. "
                              "Netzlaufwerk befinden.");
    return QString();
}

bool UpdateSpeicherbar(const QString& text)
{
    const QString gross = text.toUpper();
    return text.size() > 2 && !gross.startsWith(QLatin1String("A:")) && !gross.startsWith(QLatin1String("B:"));
}

std::array<QString, kZeilen> EintraegeZumSpeichern(const std::array<Zeile, kZeilen>& zeilen,
                                                  const std::array<QString, kZeilen>& gespeichert)
{
    std::array<QString, kZeilen> neu;
    for (size_t k = 0; k < size_t(kZeilen); ++k) {
        // A line new in its place ("########" or nothing stored) starts with folder, user and firm 1.
        const auto gemerkt = [&](int feld) {
            const QString wert = gespeichert[k].size() > 2 ? Feld(gespeichert[k], feld) : QString();
            return wert.isEmpty() ? QStringLiteral("1") : wert;
        };
        // The remembered fields go by position, not by path: a line whose path was changed keeps
        // the folder, user and firm stored at that place.
        const QString ordner = gemerkt(2), benutzer = gemerkt(3), betrieb = gemerkt(4);
        // A line needs both short name and path; with one of them missing it is stored as empty.
        neu[k] = !zeilen[k].kurzbezeichnung.isEmpty() && !zeilen[k].pfad.isEmpty()
                     ? QStringList{zeilen[k].kurzbezeichnung, zeilen[k].pfad, ordner, benutzer, betrieb}.join(QLatin1Char('#'))
                           + QStringLiteral("#####")
                     : kLeererEintrag;
    }
    // The filled entries move up, in their order, so that the submenu has no gaps.
    std::array<QString, kZeilen> ohneLuecken;
    ohneLuecken.fill(kLeererEintrag);
    size_t n = 0;
    for (const QString& e : neu)
        if (e.size() > 10)
            ohneLuecken[n++] = e;
    return ohneLuecken;
}

bool UpdateGleichArbeitsverzeichnis(const QString& update, const std::array<Zeile, kZeilen>& zeilen)
{
    const QString u = Pfade::MitTrennzeichen(update).toUpper();
    for (const Zeile& z : zeilen)
        if (!z.pfad.isEmpty() && z.pfad.toUpper() == u)
            return true;
    return false;
}

void Speichern(const std::array<QString, kZeilen>& eintraege, const QString& update)
{
    for (size_t k = 0; k < size_t(kZeilen); ++k) {
        // The setting is written before its copy in memory. If the write throws, this entry and
        // the later ones keep their old values in memory, while the earlier ones are already
        // replaced.
        Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt,
                                          QStringLiteral("Arbeitsverzeichnis%1").arg(k), eintraege[k]);
        gArbeitsverzeichnisse[k] = eintraege[k];
    }
    // The comparison respects case, so a changed spelling is saved too. The new value must be in
    // gVerzeichnisse before the call, which is given no path.
    if (update != gVerzeichnisse[basHardwareinformationen::kVerzSupport]) {
        gVerzeichnisse[basHardwareinformationen::kVerzSupport] = update;
        basHardwareinformationen::EinstellungenSpeichern();
    }
}

QString ZielnummerPruefen(int ziel, const std::array<QString, kZeilen>& gespeichert)
{
    if (ziel == 1)
        return QStringLiteral("Kopieren in das lokale Arbeitsverzeichnis ist leider nicht möglich.");
    // A short name of one character with the path "M:\" already gives 16 characters, so a saved
    // entry of that form passes.
    if (ziel >= 2 && ziel <= kZeilen && gespeichert[size_t(ziel - 1)].size() <= 14)
        return QStringLiteral("Sie müssen das neu eingegebene Arbeitsverzeichnis zuerst speichern lassen.");
    return QString();
}

Kopierfreigabe KopierenFreigeben(int quelle, int ziel, const std::array<QString, kZeilen>& gespeichert)
{
    Kopierfreigabe f;
    // Leaves `frei` false without a message: the numbers do not yet describe a possible copy, and
    // there is nothing to report.
    if (quelle < 1 || quelle > kZeilen || ziel < 1 || ziel > kZeilen || quelle == ziel
        || gespeichert[size_t(ziel - 1)].size() <= 10 || gespeichert[size_t(quelle - 1)].isEmpty())
        return f;
    const QString zielpfad = lokal(Feld(gespeichert[size_t(ziel - 1)], 1));
    // QDir matches the pattern without regard to case, and a directory that does not exist gives
    // an empty list, which counts as free. One matching file does not block the copy, two do.
    const QStringList lohn = QDir(zielpfad).entryList({QStringLiteral("Lohn*")}, QDir::Files, QDir::Name);
    if (lohn.size() >= 2) {
        f.meldung = QStringLiteral("Das Ziel-Arbeitsverzeichnis ist nicht leer und muss zuerst gelöscht werden.");
        return f;
    }
    f.frei = true;
    return f;
}

QString Kopieren(int quelle, int ziel, const std::array<QString, kZeilen>& gespeichert, const Kopierdienste& dienste)
{
    const QString quellpfad = quelle >= 1 && quelle <= kZeilen ? Feld(gespeichert[size_t(quelle - 1)], 1) : QString();
    const QString zielpfad = ziel >= 1 && ziel <= kZeilen ? Feld(gespeichert[size_t(ziel - 1)], 1) : QString();
    if (quellpfad.isEmpty() || !basHardwareinformationen::LaufwerkErreichbar(quellpfad))
        return QStringLiteral("Das Quellen-Arbeitsverzeichnis ist nicht ansprechbar oder haben Sie die Schaltfläche "
                              "'Verzeichnisse speichern' nicht betätigt.");
    if (zielpfad.isEmpty() || !basHardwareinformationen::LaufwerkErreichbar(zielpfad))
        return QStringLiteral("Das Ziel-Arbeitsverzeichnis ist nicht ansprechbar oder haben Sie die Schaltfläche "
                              "'Verzeichnisse speichern' nicht betätigt.");
    // A station working in either directory would see its files change under it, or have its
    // writes overwritten: the copy waits until both are free.
    if (dienste.andereStationen && (dienste.andereStationen(quellpfad) > 0 || dienste.andereStationen(zielpfad) > 0))
        return QStringLiteral("Kopieren ist nicht möglich, solange andere Geräte (Benutzer) im Quellen- oder "
                              "Ziel-Arbeitsverzeichnis angemeldet sind.");
    // A network target is never created here. Without the service the step is skipped, and the
    // setup below then has to cope alone.
    if (!Pfade::IstNetzpfad(zielpfad) && dienste.verzeichnisAnlegen && !dienste.verzeichnisAnlegen(zielpfad))
        return QStringLiteral("Das Einrichten des Arbeitsverzeichnisses ist nicht möglich.");
    // The setup comes before any copying, because names such as "Kopien/x" are written below the
    // target and need their directory there. An exception becomes a message, like the other
    // failures.
    try {
        basHardwareinformationen::UnterverzeichnisseAnlegen(zielpfad);
    } catch (const std::exception&) {
        return QStringLiteral("Das Einrichten des Arbeitsverzeichnisses ist nicht möglich.");
    }
    const QString von = lokal(quellpfad);
    const QString nach = lokal(zielpfad);
    QStringList dateien;  // relative to the source
    // Regular files only, and never through a link: a link in the source (at a file or at one of
    // its subdirectories) may lead to a file of the user's outside the directory, a pipe or device
    // is no file of the program's. Such a name refuses the copy before anything is copied, named,
    // so that no copy lacks a database without a word.
    const auto fremd = [](const QString& pfad) {
        return QStringLiteral("Die Datei %1 ist keine gewöhnliche Datei (ein Verweis, eine Geräte- oder Pipe-Datei) und "
                              "wird nicht kopiert. Es wurde nichts kopiert.")
            .arg(QDir::toNativeSeparators(pfad));
    };
    for (const QString& unter : {QString(), QStringLiteral("IntSicherung/"), QStringLiteral("Kopien/")}) {
        struct stat s {};
        if (!unter.isEmpty()) {
            // The source is the held working directory: asked through its handle.
            const QByteArray n = Ortsrechte::Griffpfad(von + unter.chopped(1));
            // The final slash is cut off on purpose: with it lstat would follow a link and report
            // the directory behind it. A missing subdirectory is simply passed over.
            if (::lstat(n.constData(), &s) != 0)
                continue;
            if (!S_ISDIR(s.st_mode))
                return fremd(von + unter.chopped(1));
        }
        // QDir::System makes the list include pipes, devices and broken links, so that the type
        // test below can refuse them instead of their being left out unnoticed.
        const QDir::Filters welche = QDir::Files | QDir::System;
        for (const QString& name : QDir(Ortsrechte::Durchgriff(von + unter)).entryList(welche, QDir::NoSort)) {
            // A file that vanished since the listing is skipped.
            if (::lstat(Ortsrechte::Griffpfad(von + unter + name).constData(), &s) != 0)
                continue;
            if (!S_ISREG(s.st_mode))
                return fremd(von + unter + name);
            dateien << unter + name;
        }
    }
    int erledigt = 0;
    // Called once with 0 before the first file, so the user can cancel while the target's files
    // are still untouched.
    if (dienste.fortschritt && !dienste.fortschritt(0, int(dateien.size())))
        return kKopierenAbgebrochen;
    for (const QString& datei : dateien) {
        {
            const QString ziel = nach + datei;
            // The copy is made new under a free name beside its target: never into a file or
            // through a link that lies there.
            QString tmp;
            // The order matters: the target is replaced only after its copy is complete. If either
            // step fails, the temporary file is removed, so no partial file stays behind.
            if (Pfade::DateiKopierenNeben(von + datei, ziel, tmp) != 0 || !Pfade::ErsetzenDurch(tmp, ziel)) {
                if (!tmp.isEmpty())
                    QFile::remove(tmp);
                return QStringLiteral("Die Datei %1 konnte nicht kopiert werden. Die vorher kopierten Dateien bleiben im "
                                      "Ziel-Arbeitsverzeichnis.")
                    .arg(QDir::toNativeSeparators(von + datei));
            }
        }
        // The counter advances only when a progress service is set; nothing else reads it.
        if (dienste.fortschritt && !dienste.fortschritt(++erledigt, int(dateien.size())))
            return kKopierenAbgebrochen;
    }
    return QString();
}

} // namespace Arbeitsverzeichnisse
