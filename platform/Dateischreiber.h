#pragma once
// The one writer of the program's files (Pfade::DateiSchreiben, Pfade::NeueDateiSchreiben) piece by
// piece, for a file too large to hold in memory: an encrypted backup and its decryption, an
// archive's unpacked members, a download, a streamed text file. The two functions of Pfade are made
// of it. Every piece goes to the disk unbuffered and whole (a short write counts as the error it
// is); the first error sticks and later pieces are not written. `abschliessen` makes the file
// durable (fsync) and, for `Art::Ersetzen`, moves it over its target in one step; a writer that is
// not completed (an error, an exception, no `abschliessen`) removes its file, so nothing half
// written is ever left beside the target or put in its place.
#include "platform/Pfade.h"

#include <QByteArray>
#include <QString>

namespace Pfade {

class Dateischreiber {
public:
    enum class Art {
        Neu,       // the file `ziel` itself, which must not exist yet (O_EXCL)
        Ersetzen,  // a free name beside `ziel` (FreierNameNeben), moved over it when complete
    };
    // Files with personal data are the owner's only (Dateischutz::NurEigentuemer), whatever the umask.
    Dateischreiber(const QString& ziel, Dateischutz schutz, Art art = Art::Ersetzen);
    ~Dateischreiber();
    Dateischreiber(const Dateischreiber&) = delete;
    Dateischreiber& operator=(const Dateischreiber&) = delete;

    // False once any piece failed (then `fehler()` says why).
    bool schreiben(const char* daten, qint64 laenge);
    bool schreiben(const QByteArray& daten) { return schreiben(daten.constData(), daten.size()); }
    // 0, or the runtime's error number of the first failure (61 "Datenträger voll").
    int fehler() const { return m_fehler; }
    // Durable, closed and (Ersetzen) in place: 0, or the error number; the file is gone then and
    // an earlier target stays as it was.
    int abschliessen();

private:
    void verwerfen();
    QString m_ziel;
    QString m_pfad;  // the file being written
    int m_fd = -1;
    int m_fehler = 0;
    bool m_ersetzen = true;
};

} // namespace Pfade
