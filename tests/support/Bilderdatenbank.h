#pragma once
// A picture database of the help figures for tests: "LohnBilder.mdb" in a directory, table
// HilfeLohnGrafik with one row per figure (a zip archive holding "Temp.Bmp").
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <vector>

namespace orvtest {

struct Testbild {
    int nummer = 0;
    QSize groesse{40, 30};        // pixels
    int punkteProMeter = 3780;    // 96 dpi
    QColor farbe = Qt::darkBlue;
    QByteArray rohdaten{};        // when set, stored in place of an archive (a damaged figure)
};

// Writes `verzeichnis`/LohnBilder.mdb with the figures, dated `datum` when valid. Returns its path.
QString BilderdatenbankAnlegen(const QString& verzeichnis, const std::vector<Testbild>& bilder,
                               const QDateTime& datum = QDateTime());

} // namespace orvtest
