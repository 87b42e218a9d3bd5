#pragma once
// The two record files in which the printer control keeps what it measured on a printer, so that
// each printer is measured once per machine: OrvDru.Dat (page measures per printer, paper size and
// orientation, records of 295 bytes) and OrvDruSc.Dat (font metrics per printer and font, records of
// 1544 bytes). Numbers little-endian, floats IEEE single, texts Windows-1252 padded with blanks.
// Records are appended under the record file's OS lock; a file that reaches its limit is compacted (one record per
// key, the newest half kept) instead of growing without bound.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include "platform/Fehler.h"

#include <optional>
#include <stdexcept>

namespace OrvDruckerCache {

// A cache file that cannot be read or written: the runtime's error number and text.
class Cachefehler : public OrvFehler {
public:
    Cachefehler(int nummer, const QString& text) : OrvFehler(text), m_nummer(nummer) {}
    int nummer() const { return m_nummer; }
private:
    int m_nummer;
};

QString SeitenmassDatei(const QString& verzeichnis);    // verzeichnis + "OrvDru.Dat"
QString SchriftmetrikDatei(const QString& verzeichnis); // verzeichnis + "OrvDruSc.Dat"

struct SeitenmassSatz {
    QString deviceName;
    int16_t paperSize = 0, ausrichtung = 1;
    float twipsProPixelX = 0, twipsProPixelY = 0;
    int16_t pixelProZollX = 0, pixelProZollY = 0;
    float marginBottom = 0, marginLeft = 0, marginRight = 0, marginTop = 0, pageHeight = 0, pageWidth = 0;
};
constexpr int SeitenmassLaenge = 295;
QByteArray Packen(const SeitenmassSatz& s);
SeitenmassSatz SeitenmassEntpacken(const QByteArray& satz);

struct SchriftmetrikSatz {
    QString deviceName, fontName;
    int16_t fontSize = 0;
    bool fontBold = false, fontItalic = false;
    float textHeight = 0;
    std::array<int32_t, 256> zeichenbreiten{};
};
constexpr int SchriftmetrikLaenge = 1544;
QByteArray Packen(const SchriftmetrikSatz& s);
SchriftmetrikSatz SchriftmetrikEntpacken(const QByteArray& satz);

// The last record of the device (its stored name upper-cased and trimmed equals the upper-cased
// name, both cut to 255 characters), paper size and orientation. A missing file is created empty.
// Throws Cachefehler when the file cannot be opened or read.
std::optional<SeitenmassSatz> SeitenmassSuchen(const QString& datei, const QString& deviceName,
                                               int16_t paperSize, int16_t ausrichtung);
void SeitenmassAnhaengen(const QString& datei, const SeitenmassSatz& satz);  // throws Cachefehler

// The first record of the device, font, size, bold and italic; no error is reported (nothing found).
std::optional<SchriftmetrikSatz> SchriftmetrikSuchen(const QString& datei, const QString& deviceName,
                                                     const QString& fontName, int16_t fontSize, bool bold,
                                                     bool italic);
bool SchriftmetrikAnhaengen(const QString& datei, const SchriftmetrikSatz& satz);  // false: not stored

// The number of records at which a file is compacted before the next one is appended.
int Obergrenze();
void ObergrenzeSetzen(int saetze);  // tests; 0 restores the default
int AnzahlSaetze(const QString& datei, int satzlaenge);

} // namespace OrvDruckerCache
