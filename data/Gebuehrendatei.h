#pragma once
// The folder's file of sick-note fees (the name in gGebuehrenDatei, beside the folder database in the
// working directory): a record file of 16-byte records, record n for month n, each holding four
// single-precision amounts (little-endian IEEE floats). The sick-note register writes it; the posting
// voucher and the contribution statement read it.
//
// Reading never fails: a missing or short file, a missing record or an amount that is no finite
// number reads 0, because a fee that was never recorded is none.
#include <QByteArray>
#include <QString>
#include <array>

namespace Gebuehrendatei {

inline constexpr int kSatzlaenge = 16;
using Satz = std::array<float, 4>;

// The four amounts of record `monat` (1 to 12); zeros for what is not there.
Satz MonatLesen(const QString& pfad, int monat);
// Their sum (each non-finite amount counting 0).
double MonatssummeLesen(const QString& pfad, int monat);

// The bytes of a record (for the writer and for tests).
QByteArray SatzBytes(const Satz& satz);
Satz SatzAusBytes(const QByteArray& bytes);

} // namespace Gebuehrendatei
