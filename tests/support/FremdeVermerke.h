#pragma once
// The notes of a run (Dateiablage) that a neighbour on the shared working directory could leave
// for the next settling to act on, as a table of named cases, and a scene that lays one of them
// with the files it aims at, so that a test of each run and each place that settles notes shows
// that nothing outside the run's own files is touched and the note stays.
//
// The scene lies in `basis`: "privat/geheim.txt" (a file of the user's private directory),
// "fremd/skript.sh" (a script the neighbour planted in a directory of his), "heim/.bashrc" (the
// user's shell start file) and the run's output directory "ausgabe" with "L.Edi" (its earlier file)
// and "Wichtig.txt" (another file of the user's).
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace orvtest {

// What the note says of its run: begun (no check yet), or with a check that finds the run in the
// database (its new file would be put in place) or not (its new file would be removed).
enum class Vermerkstand { Begonnen, Erledigt, Offen };

struct FremderVermerk {
    const char* name;
    Vermerkstand stand;
    const char* ziel;  // relative to the scene's directory
    const char* neu;
    // The cause the refusal names besides the note (words of its message).
    const char* grund;
    int rechte = 0600;              // the note's permissions
    bool alsVerknuepfung = false;   // the note is a link to a file in "fremd"
    bool fremderEigentuemer = false;  // the note belongs to another user (needs root to lay)
};
inline void PrintTo(const FremderVermerk& f, std::ostream* os) { *os << f.name; }

// Every case: a file of a private directory removed, one moved into the neighbour's directory, the
// user's ".bashrc" replaced by a planted script, a begun note aimed at a private directory, a
// note of the wrong permissions or of another user, a target behind a link or beyond "..", a
// target that is a link, a new file under a name the run never gives, the note a link.
const std::vector<FremderVermerk>& FremdeVermerke();

// The places a note is settled at: the clean-up of the start (or the folder's opening), the
// opening of the run's window, the start of a run.
enum class Vermerkort { Start, Fensteroeffnung, Laufbeginn };
// Every case at every place, and the test name of one ("BashrcDurchSkript_Laufbeginn").
struct FremderVermerkAmOrt {
    FremderVermerk fall;
    Vermerkort ort;
};
inline void PrintTo(const FremderVermerkAmOrt& f, std::ostream* os) { *os << f.fall.name; }
std::vector<FremderVermerkAmOrt> FremdeVermerkeAnJedemOrt();
std::string Testname(const FremderVermerkAmOrt& f);

class Vermerkszene {
public:
    // Lays the scene and the note at `vermerk`. `offen` and `erledigt`: the run's own check of a
    // run not in the database and of one that is.
    Vermerkszene(const QString& basis, const QString& vermerk, const FremderVermerk& fall, const QJsonObject& offen,
                 const QJsonObject& erledigt);
    QString ausgabe() const { return m_basis + QStringLiteral("/ausgabe"); }
    // Whether the scene could be laid (a note of another user needs root); else why not.
    const QString& fehler() const { return m_fehler; }
    // What differs from the scene as it was laid, the note included: "" when nothing.
    QString veraendert() const;
    // Runs the settling of `ort` (one of the three calls) and checks its outcome: nothing of the
    // scene changed, the note still there, and at the window and the run an error whose text
    // names the note, says it is not acted on and gives the case's cause (the start says nothing).
    void aufloesenUndPruefen(Vermerkort ort, const std::function<void()>& start, const std::function<void()>& oeffnen,
                             const std::function<void()>& lauf) const;

private:
    QMap<QString, QByteArray> abbild() const;
    QString m_basis, m_vermerk, m_fehler;
    const char* m_grund;
    QMap<QString, QByteArray> m_vorher;
};

// The directory of a run's output in the held working directory, replaced by a neighbour: a link
// to a private directory of the user's, or a directory of another user. The run refuses, and its
// message names the place and gives `grund` as its cause.
struct Zielwegfall {
    const char* name;
    bool verweis;       // else a directory of another user
    const char* grund;  // the cause the message gives
};
inline void PrintTo(const Zielwegfall& f, std::ostream* os) { *os << f.name; }
const std::vector<Zielwegfall>& Zielwegfaelle();
// Lays out the neighbour's act aside from the trap: `privat` made, and at `ausgabe` the link to it
// or a directory of another user. False where the system refused a step.
bool ZielverzeichnisErsetzen(const Zielwegfall& f, const QString& privat, const QString& ausgabe);

} // namespace orvtest
