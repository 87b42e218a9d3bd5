#include "data/Gebuehrendatei.h"

#include "platform/Ortsrechte.h"
#include "platform/Satzdatei.h"

#include <QFileInfo>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace Gebuehrendatei {

QByteArray SatzBytes(const Satz& satz)
{
    QByteArray b(kSatzlaenge, '\0');
    for (int i = 0; i < 4; ++i) {
        quint32 roh = 0;
        std::memcpy(&roh, &satz[size_t(i)], 4);
        qToLittleEndian(roh, b.data() + i * 4);
    }
    return b;
}

Satz SatzAusBytes(const QByteArray& bytes)
{
    Satz s{};
    for (int i = 0; i < 4 && (i + 1) * 4 <= bytes.size(); ++i) {
        const quint32 roh = qFromLittleEndian<quint32>(bytes.constData() + i * 4);
        float f = 0;
        std::memcpy(&f, &roh, 4);
        s[size_t(i)] = std::isfinite(f) ? f : 0.0f;
    }
    return s;
}

Satz MonatLesen(const QString& pfad, int monat)
{
    if (monat < 1 || pfad.isEmpty())
        return {};
    // Asked through the held handle, as every name of the working directory.
    const QFileInfo info(Ortsrechte::Durchgriff(pfad));
    // The record file would create a missing file; a reader must not.
    if (!info.exists() || !info.isFile() || info.size() < qint64(monat) * kSatzlaenge)
        return {};
    try {
        Satzdatei d(pfad, kSatzlaenge);
        d.oeffnen();
        const QByteArray b = d.lesen(monat);
        d.schliessen();
        return SatzAusBytes(b);
    } catch (...) {
        // An unreadable file holds no fee the voucher could post.
        return {};
    }
}

double MonatssummeLesen(const QString& pfad, int monat)
{
    double summe = 0;
    for (float f : MonatLesen(pfad, monat))
        summe += double(f);
    return summe;
}

} // namespace Gebuehrendatei
