/*
 * Finds the KommSt1 declarations of one year in a directory, joins chosen ones into a single
 * transmission and prints the list of files. DateienLesen and Zusammenfuegen both look only at the
 * first line of a file, so a declaration must stand entirely on that line. Zusammenfuegen reads
 * the chosen files afresh and only builds text in memory; its status decides whether Meldung has
 * something to report or the text can go to Schreiben. ListeDrucken works separately, on rows of
 * text handed to it.
 */
#include "monthend/KommunalsteuerSammeln.h"

#include "monthend/KommunalsteuerXml.h"
#include "print/basDrucker.h"
#include "Steuerelemente/OrvDrucker.h"
#include "platform/Ortsrechte.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace KommunalsteuerSammeln {

namespace {

// These tags are searched for character by character, including the attribute and its quotes, so
// they must match the spelling in the declaration files exactly.
const QString kStart = QStringLiteral("<ERKLAERUNG art=\"KOMMST1\">");
const QString kEnde = QStringLiteral("</ERKLAERUNG>");
const QString kAnzahl = QStringLiteral("<ANZAHL_ERKLAERUNGEN>");

QString pfadIn(const QString& verzeichnis, const QString& name) { return QDir(verzeichnis).filePath(name); }

} // namespace

// Returns the text before the first CR or LF, at most kHoechstlaenge characters. A file that can't
// be opened gives an empty string with `abgeschnitten` false, which Zusammenfuegen then reports as
// Unbrauchbar because the start tag is absent.
QString ErsteZeile(const QString& pfad, bool* abgeschnitten)
{
    if (abgeschnitten)
        *abgeschnitten = false;
    // The files lie in an output directory the stations share (often the working directory): a
    // link there is not followed, a pipe not waited at, a stranger's file not read.
    const int fd = Ortsrechte::Oeffnen(QFile::encodeName(pfad).constData(), O_RDONLY);
    if (fd < 0)
        return QString();
    // The one extra byte tells a line of exactly kHoechstlaenge from a longer one: only when no
    // line end turns up within all kHoechstlaenge + 1 bytes does `ende` exceed the limit below.
    QByteArray b(kHoechstlaenge + 1, '\0');
    qsizetype gelesen = 0;
    while (gelesen < b.size()) {
        // A read may deliver less than requested, so the loop goes on until the buffer is full or
        // nothing more comes; an interruption by a signal is simply retried.
        const ssize_t n = ::read(fd, b.data() + gelesen, size_t(b.size() - gelesen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        gelesen += n;
    }
    ::close(fd);
    b.truncate(gelesen);
    qsizetype ende = b.size();
    for (qsizetype i = 0; i < b.size(); ++i)
        if (b[i] == '\r' || b[i] == '\n') {
            ende = i;
            break;
        }
    if (ende > kHoechstlaenge) {
        ende = kHoechstlaenge;
        if (abgeschnitten)
            *abgeschnitten = true;
    }
    // Latin-1 turns each byte into one character, so the character counts compared with
    // kHoechstlaenge later equal the bytes read.
    return QString::fromLatin1(b.constData(), ende);
}

std::vector<Datei> DateienLesen(const QString& verzeichnis, int jahr)
{
    std::vector<Datei> r;
    if (verzeichnis.isEmpty())
        return r;
    // The directory (the working directory, by default) is listed and read through its handle, never
    // by its name again: a link put at a name on the way is not followed.
    QDir d(QFile::decodeName(Ortsrechte::Verzeichnispfad(verzeichnis)));
    if (!d.exists())
        return r;
    const QStringList namen = d.entryList(QDir::Files | QDir::Readable, QDir::Name);
    const QString anbringen = QStringLiteral("<ANBRINGEN>KOMMST1</ANBRINGEN>");
    const QString jahrMarke = QStringLiteral("<JAHR>") + QString::number(jahr) + QStringLiteral("</JAHR>");
    for (const QString& name : namen) {
        if (!name.endsWith(QStringLiteral(".XML"), Qt::CaseInsensitive))
            continue;
        // The dot is part of the comparison: "Kommst.xml" is skipped, "KOMMST_A.XML" is not.
        if (name.left(7).toUpper() == QLatin1String("KOMMST."))
            continue;
        const QString zeile = ErsteZeile(d.filePath(name));
        if (!zeile.contains(anbringen) || !zeile.contains(jahrMarke))
            continue;
        const qsizetype p = zeile.indexOf(QStringLiteral("<FASTNR>"));
        // The tag "<FASTNR>" is 8 characters long and the 9 after it are the number: "121234567"
        // is listed as "12/1234567". Without the tag the column shows just "/".
        const QString fastnr = p < 0 ? QString() : zeile.mid(p + 8, 9);
        const QDateTime zeit = QFileInfo(d.filePath(name)).lastModified();
        r.push_back({name, fastnr.left(2) + u'/' + fastnr.mid(2), zeit.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                     QStringLiteral("Kommst1")});
    }
    return r;
}

Zusammenfassung Zusammenfuegen(const QString& verzeichnis, const QStringList& dateien)
{
    Zusammenfassung z;
    QString kopf;
    QString stuecke;
    for (const QString& name : dateien) {
        bool abgeschnitten = false;
        const QString zeile = ErsteZeile(pfadIn(verzeichnis, name), &abgeschnitten);
        // Tested before the tags: a cut line may have lost its end tag and would otherwise be
        // reported as a damaged file instead of as too long.
        if (abgeschnitten) {
            z.status = Zusammenfassung::ZuLang;
            return z;
        }
        const qsizetype start = zeile.indexOf(kStart);
        const qsizetype ende = start < 0 ? -1 : zeile.indexOf(kEnde, start);
        const qsizetype anzahl = zeile.indexOf(kAnzahl);
        // The count tag is required of the first file only, since the head of the result is taken
        // from that file alone; z.anzahl is still 0 just there.
        if (start < 0 || ende < 0 || (z.anzahl == 0 && anzahl < 0)) {
            z.status = Zusammenfassung::Unbrauchbar;
            z.datei = name;
            return z;
        }
        if (z.anzahl == 0)
            kopf = zeile.left(anzahl);
        // Takes the declaration including its end tag, which has 13 characters: with start 400 and
        // end tag at 900 that is 513 characters. The rest of the line is dropped.
        stuecke += zeile.mid(start, ende - start + kEnde.size());
        ++z.anzahl;
        // Stops reading as soon as the parts alone reach the limit; the check on the finished text
        // also covers the count and the closing tags.
        if (kopf.size() + stuecke.size() >= kHoechstlaenge) {
            z.status = Zusammenfassung::ZuLang;
            return z;
        }
    }
    // Comes after the loop, so a single unusable file is reported as such and not as too few
    // files.
    if (z.anzahl < 2) {
        z.status = Zusammenfassung::ZuWenige;
        return z;
    }
    // The head was cut off before its count, so INFO_DATEN must still be open there; the new count
    // goes in and the element is closed here.
    const QString text = kopf + kAnzahl + QString::number(z.anzahl) + QStringLiteral("</ANZAHL_ERKLAERUNGEN>") +
                         QStringLiteral("</INFO_DATEN>") + QStringLiteral("<KOMMUNALSTEUERERKLAERUNG art=\"KOMU\">") +
                         stuecke + QStringLiteral("</KOMMUNALSTEUERERKLAERUNG>") +
                         QStringLiteral("</ERKLAERUNGS_UEBERMITTLUNG>");
    if (text.size() >= kHoechstlaenge) {
        z.status = Zusammenfassung::ZuLang;
        return z;
    }
    z.text = text;
    return z;
}

// An empty result means the join succeeded, so callers can use it as the test for success.
QString Meldung(const Zusammenfassung& z)
{
    switch (z.status) {
    case Zusammenfassung::ZuWenige:
        return QString::fromUtf8("Sie haben zu wenige Dateien ausgewählt");
    case Zusammenfassung::ZuLang:
        return QString::fromUtf8("Sie haben zu viele Dateien zusammenfassen lassen. Die Dateilänge darf 1/2 Megabyte "
                                 "nicht überschreiten.");
    case Zusammenfassung::Unbrauchbar:
        return QString::fromUtf8("Die Datei '%1' enthält keine vollständige Kommunalsteuererklärung mehr (sie wurde "
                                 "seit dem Einlesen geändert). Es wurde nichts zusammengefasst.")
            .arg(z.datei);
    case Zusammenfassung::Fertig:
        break;
    }
    return QString();
}

QString Erfolgsmeldung()
{
    return QStringLiteral("Datei ") + QLatin1String(kSammeldatei) + QString::fromUtf8(" wunschgemäß erstellt.");
}

// Supplies the wording only; Schreiben doesn't ask, so the answer must be obtained before calling
// it.
QString Ueberschreibfrage()
{
    return QStringLiteral("Die Datei '") + QLatin1String(kSammeldatei) + QStringLiteral("' existiert bereits. ") +
           QStringLiteral("\r\n") + QString::fromUtf8("Soll diese Datei überschrieben werden?");
}

void Schreiben(const QString& verzeichnis, const QString& text)
{
    KommunalsteuerXml::DateiSchreiben(pfadIn(verzeichnis, QLatin1String(kSammeldatei)), KommunalsteuerXml::Bytes(text));
}

namespace {

// Left edges of the five columns. seitenkopf repeats the first four as literals, so both must
// change together; the last lies 2 to the right of its heading "J/N".
const double kSpalten[5] = {20, 92, 120, 158, 180};

void seitenkopf(OrvDrucker& dru, const QString& datum, const QString& verzeichnis, int seite)
{
    dru.setFontBold(true);
    dru.PPrint(QString::fromUtf8("XML-Dateien für Finanzonline, Erstelldatum: ") + datum, 20, 18);
    if (seite > 1)
        dru.PPrint(QStringLiteral("Seite: ") + QString::number(seite), 150, 18);
    dru.PPrint(QStringLiteral("Verzeichnis: ") + verzeichnis, 20, 22);
    dru.setFontBold(false);
    dru.PLine(20, 28, 185, 28);
    dru.PPrint(QStringLiteral("Bezeichnung der Datei"), 20, 28);
    dru.PPrint(QStringLiteral("Steuernummer"), 92, 28);
    dru.PPrint(QStringLiteral("Erstelldatum"), 120, 28);
    dru.PPrint(QStringLiteral("Art"), 158, 28);
    dru.PPrint(QStringLiteral("J/N"), 178, 28);
    dru.PLine(20, 32, 185, 32);
}

} // namespace

bool ListeDrucken(OrvDrucker& dru, const QString& erstelldatum, const QString& verzeichnis,
                  const std::vector<QStringList>& zeilen)
{
    uint8_t darstellung = 0;
    if (!basDrucker::DruckBeginnen(dru, false, 0, 0, darstellung, 0, 0))
        return false;
    int seite = 1;
    seitenkopf(dru, erstelldatum, verzeichnis, seite);
    double y = 33;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        // value() yields an empty string for a column the row doesn't have, so short rows are
        // allowed.
        for (int s = 0; s < 5; ++s)
            dru.PPrint(zeilen[i].value(s), kSpalten[s], y);
        // Breaks only when at least two rows follow, so a new page never holds a single row. Rows
        // start at 33 and step by 4, so the 61st stands at 273: with 62 rows the last still goes
        // on this page at 277, with 63 the last two move to the next.
        if (y > 272 && zeilen.size() - i - 1 >= 2) {
            dru.NeueSeite();
            ++seite;
            seitenkopf(dru, erstelldatum, verzeichnis, seite);
            y = 33;
        } else {
            y += 4;
        }
    }
    return dru.Ende();
}

} // namespace KommunalsteuerSammeln
