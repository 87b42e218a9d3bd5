#pragma once
// The one writer of the program's files (Pfade::DateiSchreiben, Pfade::NeueDateiSchreiben) piece by
// piece, for a file too large to hold in memory: an encrypted backup and its decryption, an
// archive's unpacked members, a download, a streamed text file. The two functions of Pfade are made
// of it. Every piece goes to the disk unbuffered and whole (a short write counts as the error it
// is); the first error sticks and later pieces are not written. `abschliessen` makes the file
// durable (fsync) and, for `Art::Ersetzen`, moves it over its target in one step; a writer that is
// not completed (an error, an exception, no `abschliessen`) removes its file, so nothing half
// written is ever left beside the target or put in its place. The file is locked while it is
// written, so the clean-up of another writer of the same target leaves it alone.
#include "platform/Pfade.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace Pfade {

// A write lock of the open file description `fd` (not of the process: another handle of the same
// process counts as another holder, and closing another handle leaves it); it ends with the last
// close of that description. False when another holds one.
bool DateiSperren(int fd);
// Whether another open file description (of any process, this one too) holds a lock on any byte
// of the file open at `fd`.
bool FremdGesperrt(int fd);

// Whether `pfad` is one of the names FreierNameNeben gives for `ziel`: in the same directory, the
// name of `ziel` followed by exactly ".neu" or ".neu" and a number (1, 2, ...).
bool IstNameNeben(const QString& ziel, const QString& pfad);
// Removes what writers of `ziel` that were cut off (a kill, a power cut) left beside it under the
// names FreierNameNeben gives: only regular files of this user in the directory of `ziel` (a link
// is not followed and stays, and so does another user's file) that no living writer holds locked
// (the one writer and the runs lock theirs while they write). A file that cannot be removed stays
// without an error. The one writer does so at each write of a target (Art::Ersetzen, and so
// DateiSchreiben), since each write takes a new free name and what killed writes left piled up.
void ResteNebenEntfernen(const QString& ziel);

class Dateischreiber {
public:
    enum class Art {
        Neu,       // the file `ziel` itself, which must not exist yet (O_EXCL)
        Ersetzen,  // a free name beside `ziel` (FreierNameNeben), moved over it when complete; what
                   // a killed writer of `ziel` left beside it is removed first (ResteNebenEntfernen)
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
    // For a new file among others of its kind (a PDF in the documents folder), with Art::Ersetzen:
    // durable, then moved to the first of `namen(ab)`, `namen(ab + 1)`, ... where nothing stands,
    // never over a file or a link (another instance of the program may have taken the name the
    // write began beside). The file stays locked until it has its name. 0 with the name in
    // `genommen`, or the error number; the file is gone then.
    int abschliessenUnterFreiemNamen(const std::function<QString(int)>& namen, int ab, QString& genommen);

private:
    void verwerfen();
    QString m_ziel;
    QString m_pfad;  // the file being written
    int m_fd = -1;
    int m_fehler = 0;
    bool m_ersetzen = true;
};

} // namespace Pfade
