/*
 * Keeps two files of fixed-length records, one for page measures per printer, paper size and
 * orientation, one for font metrics per printer, font, size and style. The Packen functions turn a
 * record into bytes and the Entpacken functions reverse them. Searches read the whole file and
 * compare unpacked records. Appending takes the file's lock and compacts a file that has reached
 * the record limit, which both files share. Errors leave the page functions as Cachefehler, while
 * the font functions turn them into an empty result or false.
 */
#include "Steuerelemente/OrvDruckerCache.h"

#include "platform/Satzdatei.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <vector>

namespace OrvDruckerCache {
namespace {

constexpr int kStandardObergrenze = 1000;
// Holds for both files and the whole process; changed through ObergrenzeSetzen.
int gObergrenze = kStandardObergrenze;
constexpr int kNamenslaenge = 255;

void int16Schreiben(QByteArray& s, int pos, int16_t w) { Satzfeld::Int16Schreiben(s, pos, w); }
void int32Schreiben(QByteArray& s, int pos, int32_t w) { Satzfeld::Int32Schreiben(s, pos, w); }
// The bit pattern is copied into an integer so that the byte order in the file is little-endian on
// every host.
void floatSchreiben(QByteArray& s, int pos, float w)
{
    uint32_t bits;
    std::memcpy(&bits, &w, 4);
    qToLittleEndian<uint32_t>(bits, s.data() + pos);
}
int16_t int16Lesen(const QByteArray& s, int pos) { return Satzfeld::Int16Lesen(s, pos); }
int32_t int32Lesen(const QByteArray& s, int pos) { return Satzfeld::Int32Lesen(s, pos); }
float floatLesen(const QByteArray& s, int pos)
{
    const uint32_t bits = qFromLittleEndian<uint32_t>(s.constData() + pos);
    float w;
    std::memcpy(&w, &bits, 4);
    return w;
}
void textSchreiben(QByteArray& s, int pos, int breite, const QString& text) { Satzfeld::TextSchreiben(s, pos, breite, text); }
QString textLesen(const QByteArray& s, int pos, int breite) { return Satzfeld::TextLesen(s, pos, breite); }

// The key form of a name: cut to the stored width, upper-cased; stored names also lose their blanks.
QString schluessel(const QString& name, bool gespeichert)
{
    // Names are stored cut to the field width, so a searched name of 300 characters must be cut to
    // 255 as well or it would not match its own record.
    const QString n = name.left(kNamenslaenge).toUpper();
    // Only the stored side is trimmed, so a searched name that begins or ends with a blank matches
    // no record.
    return gespeichert ? n.trimmed() : n;
}

int satzanzahl(qint64 laenge, int satzlaenge)
{
    // A remainder under half a record is not counted: a length of 3.4 records gives 3, and the
    // next append writes over the fragment as record 4. A length of 3.5 gives 4, 2.5 gives 2.
    return static_cast<int>(std::nearbyint(static_cast<double>(laenge) / satzlaenge));  // halves to even
}

// Keeps number and text, so that callers of this module have one error type to catch.
Cachefehler fehler(const vb::Laufzeitfehler& e)
{
    return Cachefehler(e.nummer(), e.text());
}

// The records of an open file; a short last record reads padded with zeros.
std::vector<QByteArray> alleLesen(const Satzdatei& f, int satzlaenge)
{
    const int n = satzanzahl(f.groesse(), satzlaenge);
    std::vector<QByteArray> saetze;
    saetze.reserve(static_cast<size_t>(n));
    // Record numbers start at 1.
    for (int i = 1; i <= n; ++i)
        saetze.push_back(f.lesen(i));
    return saetze;
}

// Appends a record under the file's lock; a file at its limit is first rewritten with one record
// per key (the last one) and, if still too long, only the newer half.
void anhaengen(const QString& datei, const QByteArray& satz, int satzlaenge,
               const std::function<QString(const QByteArray&)>& schluesselVon)
{
    try {
        QDir().mkpath(QFileInfo(datei).absolutePath());
        Satzdatei f(datei, satzlaenge);
        f.oeffnen();
        // Taken before the records are counted, because the new record's number is derived from
        // that count; two writers counting at once would choose the same place.
        Satzsperre sperre(f);
        std::vector<QByteArray> saetze = alleLesen(f, satzlaenge);
        if (static_cast<int>(saetze.size()) < Obergrenze()) {
            f.schreiben(static_cast<int32_t>(saetze.size()) + 1, satz);
            return;
        }
        // Compaction: einzeln holds one record per key and wo the index of each key in it. A later
        // record replaces the contents at the place of the first one, so the order of first
        // appearance stays.
        std::vector<QByteArray> einzeln;
        QHash<QString, size_t> wo;
        for (const QByteArray& s : saetze) {
            const QString k = schluesselVon(s);
            if (const auto it = wo.constFind(k); it != wo.constEnd())
                einzeln[*it] = s;
            else {
                wo.insert(k, einzeln.size());
                einzeln.push_back(s);
            }
        }
        // With the limit at 1000 and 1000 different keys, the first 500 go and 501 records are
        // written, including the new one. With 600 different keys nothing is dropped and 601 are
        // written.
        if (static_cast<int>(einzeln.size()) >= Obergrenze())
            einzeln.erase(einzeln.begin(), einzeln.begin() + static_cast<long>(einzeln.size() - Obergrenze() / 2));
        einzeln.push_back(satz);
        // Overwriting from the start is possible because all records are already in memory.
        for (size_t i = 0; i < einzeln.size(); ++i)
            f.schreiben(static_cast<int32_t>(i) + 1, einzeln[i]);
        // Cuts off the old records behind the rewritten ones; otherwise they would be read again
        // as valid entries.
        if (!QFile::resize(datei, static_cast<qint64>(einzeln.size()) * satzlaenge))
            throw Cachefehler(75, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));
    } catch (const vb::Laufzeitfehler& e) {
        throw fehler(e);
    }
}

// Even a mere search creates the directory and an empty file when they are missing.
std::vector<QByteArray> lesen(const QString& datei, int satzlaenge)
{
    try {
        QDir().mkpath(QFileInfo(datei).absolutePath());
        Satzdatei f(datei, satzlaenge);
        f.oeffnen();  // a missing file is created empty
        return alleLesen(f, satzlaenge);
    } catch (const vb::Laufzeitfehler& e) {
        throw fehler(e);
    }
}

// Must name the same fields that SeitenmassSuchen compares; a field left out here would make
// compaction merge records that the search tells apart.
QString seitenSchluessel(const QByteArray& s)
{
    const SeitenmassSatz z = SeitenmassEntpacken(s);
    return QStringLiteral("%1|%2|%3").arg(schluessel(z.deviceName, true)).arg(z.paperSize).arg(z.ausrichtung);
}

// The counterpart for fonts, tied in the same way to the comparison in SchriftmetrikSuchen.
QString schriftSchluessel(const QByteArray& s)
{
    const SchriftmetrikSatz z = SchriftmetrikEntpacken(s);
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(schluessel(z.deviceName, true), schluessel(z.fontName, true))
        .arg(z.fontSize)
        .arg(z.fontBold)
        .arg(z.fontItalic);
}

} // namespace

QString SeitenmassDatei(const QString& verzeichnis)
{
    return verzeichnis + QStringLiteral("OrvDru.Dat");
}

QString SchriftmetrikDatei(const QString& verzeichnis)
{
    return verzeichnis + QStringLiteral("OrvDruSc.Dat");
}

// The fields lie without padding at fixed offsets, the last one ending at byte 295. Moving one
// makes existing files unreadable, and SeitenmassEntpacken must change with it.
QByteArray Packen(const SeitenmassSatz& z)
{
    QByteArray s(SeitenmassLaenge, '\0');
    textSchreiben(s, 0, kNamenslaenge, z.deviceName);
    int16Schreiben(s, 255, z.paperSize);
    int16Schreiben(s, 257, z.ausrichtung);
    floatSchreiben(s, 259, z.twipsProPixelX);
    floatSchreiben(s, 263, z.twipsProPixelY);
    int16Schreiben(s, 267, z.pixelProZollX);
    int16Schreiben(s, 269, z.pixelProZollY);
    floatSchreiben(s, 271, z.marginBottom);
    floatSchreiben(s, 275, z.marginLeft);
    floatSchreiben(s, 279, z.marginRight);
    floatSchreiben(s, 283, z.marginTop);
    floatSchreiben(s, 287, z.pageHeight);
    floatSchreiben(s, 291, z.pageWidth);
    return s;
}

SeitenmassSatz SeitenmassEntpacken(const QByteArray& s)
{
    SeitenmassSatz z;
    z.deviceName = textLesen(s, 0, kNamenslaenge);
    z.paperSize = int16Lesen(s, 255);
    z.ausrichtung = int16Lesen(s, 257);
    z.twipsProPixelX = floatLesen(s, 259);
    z.twipsProPixelY = floatLesen(s, 263);
    z.pixelProZollX = int16Lesen(s, 267);
    z.pixelProZollY = int16Lesen(s, 269);
    z.marginBottom = floatLesen(s, 271);
    z.marginLeft = floatLesen(s, 275);
    z.marginRight = floatLesen(s, 279);
    z.marginTop = floatLesen(s, 283);
    z.pageHeight = floatLesen(s, 287);
    z.pageWidth = floatLesen(s, 291);
    return z;
}

QByteArray Packen(const SchriftmetrikSatz& z)
{
    QByteArray s(SchriftmetrikLaenge, '\0');
    textSchreiben(s, 0, kNamenslaenge, z.deviceName);
    textSchreiben(s, 255, kNamenslaenge, z.fontName);
    int16Schreiben(s, 510, z.fontSize);
    // True is stored as -1, as in Visual Basic; reading accepts any value other than 0.
    int16Schreiben(s, 512, z.fontBold ? -1 : 0);
    int16Schreiben(s, 514, z.fontItalic ? -1 : 0);
    floatSchreiben(s, 516, z.textHeight);
    // 256 widths of 4 bytes each, from offset 520 to 1544.
    for (int i = 0; i < 256; ++i)
        int32Schreiben(s, 520 + 4 * i, z.zeichenbreiten[static_cast<size_t>(i)]);
    return s;
}

SchriftmetrikSatz SchriftmetrikEntpacken(const QByteArray& s)
{
    SchriftmetrikSatz z;
    z.deviceName = textLesen(s, 0, kNamenslaenge);
    z.fontName = textLesen(s, 255, kNamenslaenge);
    z.fontSize = int16Lesen(s, 510);
    z.fontBold = int16Lesen(s, 512) != 0;
    z.fontItalic = int16Lesen(s, 514) != 0;
    z.textHeight = floatLesen(s, 516);
    for (int i = 0; i < 256; ++i)
        z.zeichenbreiten[static_cast<size_t>(i)] = int32Lesen(s, 520 + 4 * i);
    return z;
}

// Because the last match counts, a newly appended record replaces an older one with the same key
// without a rewrite. File errors reach the caller as Cachefehler.
std::optional<SeitenmassSatz> SeitenmassSuchen(const QString& datei, const QString& deviceName, int16_t paperSize,
                                               int16_t ausrichtung)
{
    const QString gesucht = schluessel(deviceName, false);
    std::optional<SeitenmassSatz> treffer;
    for (const QByteArray& s : lesen(datei, SeitenmassLaenge)) {
        const SeitenmassSatz z = SeitenmassEntpacken(s);
        if (schluessel(z.deviceName, true) == gesucht && z.paperSize == paperSize && z.ausrichtung == ausrichtung)
            treffer = z;  // the last matching record wins
    }
    return treffer;
}

void SeitenmassAnhaengen(const QString& datei, const SeitenmassSatz& satz)
{
    anhaengen(datei, Packen(satz), SeitenmassLaenge, seitenSchluessel);
}

// An unreadable file counts as not found, so the caller sees no difference between a missing
// record and a failed read.
std::optional<SchriftmetrikSatz> SchriftmetrikSuchen(const QString& datei, const QString& deviceName,
                                                     const QString& fontName, int16_t fontSize, bool bold,
                                                     bool italic)
{
    try {
        const QString geraet = schluessel(deviceName, false);
        const QString schrift = schluessel(fontName, false);
        for (const QByteArray& s : lesen(datei, SchriftmetrikLaenge)) {
            const SchriftmetrikSatz z = SchriftmetrikEntpacken(s);
            if (schluessel(z.deviceName, true) == geraet && schluessel(z.fontName, true) == schrift
                && z.fontSize == fontSize && z.fontBold == bold && z.fontItalic == italic)
                return z;  // the first matching record
        }
    } catch (const Cachefehler&) {
    }
    return std::nullopt;
}

bool SchriftmetrikAnhaengen(const QString& datei, const SchriftmetrikSatz& satz)
{
    try {
        anhaengen(datei, Packen(satz), SchriftmetrikLaenge, schriftSchluessel);
        return true;
    } catch (const Cachefehler&) {
        return false;
    }
}

int Obergrenze()
{
    return gObergrenze;
}

void ObergrenzeSetzen(int saetze)
{
    // Values of 1 or less restore the default of 1000. From 2 upwards, half the limit plus the new
    // record never exceeds the limit.
    gObergrenze = saetze > 1 ? saetze : kStandardObergrenze;
}

int AnzahlSaetze(const QString& datei, int satzlaenge)
{
    // Works from the file size alone, so a missing file gives 0 and is not created.
    return satzanzahl(QFileInfo(datei).size(), satzlaenge);
}

} // namespace OrvDruckerCache
