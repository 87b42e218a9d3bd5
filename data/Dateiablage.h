#pragma once
// A file that a run puts in place together with its database commit (the exchange file with the
// marks of the outbox, the payment order with the payees' histories), so that the file in place and
// the database agree after a cut at any step, and no earlier file is lost.
//
//     Dateiablage a(vermerk, ziel, gefragt);  // vermerk: the note's path beside the database
//     a.schreiben(bytes);                     // "ziel.neu" complete and on disk
//     ... the database changes ...
//     a.vormerken(pruefung);                  // the target still as at the question, else OrvFehler;
//                                             // the note (locked by this process) names both files
//     transaction.bestaetigen();
//     a.einsetzen();                          // the file in place moved aside, the new one renamed in
//
// Left without einsetzen (an exception), the new file and the note go. The note is written twice:
// first by `schreiben`, before the new file exists, naming only the files ("begun"), then by
// `vormerken` with the check. A process killed leaves it behind: Aufloesen settles it at the next
// opening, asking the caller's check whether the database holds the run (the commit went through:
// the new file is put in place) or not (it is removed); a begun note needs no check, its new file
// is removed (also by ResteEntfernen, at the start and the folder's opening). A note whose run
// still lives (it holds the note's lock) stays.
//
// The note lies in the working directory, which every station shares: before anything is done
// with it, both places check it by one rule. It must be this user's own file (0600: nobody else
// can have written it, not a link) or, in a directory the stations share through their group, a
// file of that group with exactly 0660 (only the group's members make files there; every station's
// run writes its note so there, and another station settles it once the run is gone), its target
// must lie in a directory the run writes to (links and ".." resolved, the target no link), and its
// new file beside the target under the name the run gives it ("<ziel>.neu<N>"), a file of the
// note's owner. A note that fails stays as it is: Aufloesen
// refuses it with a message naming it, ResteEntfernen leaves it for the window.
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Dateiablage {
public:
    // The state of a file: whether it is there, and which it is.
    struct Stand {
        bool vorhanden = false;
        qint64 groesse = 0;
        qint64 geaendertNs = 0;
        quint64 inode = 0;
        bool operator==(const Stand&) const = default;
    };
    static Stand StandLesen(const QString& pfad);

    // The name an earlier file keeps beside `ziel` when a new one takes its place: its stem, the time
    // it was last written and its suffix ("Meldungen 2010-03-15 10-05-07.txt"), with " (2)", " (3)"
    // ... when that name is taken.
    static QString BeiseiteName(const QString& ziel, const QDateTime& geschrieben);
    // The same for the file now at `ziel`, by the time it was last written (for the question before
    // a run: which name the file there will keep). "" for a file with a second name (a hard link):
    // no earlier file of a run, whatever its bytes, it keeps no name here; the run removes only
    // that name of it, and the question asks to overwrite.
    static QString BeiseiteNameVon(const QString& ziel);

    // `gefragt`: the target's state when the user was asked whether to replace it (nullopt: the
    // caller asked nothing; the state when the run began counts).
    Dateiablage(QString vermerk, QString ziel, std::optional<Stand> gefragt);
    ~Dateiablage();
    Dateiablage(const Dateiablage&) = delete;
    Dateiablage& operator=(const Dateiablage&) = delete;

    // Writes the new file beside the target and syncs it. Throws OrvFehler.
    void schreiben(const QByteArray& bytes);
    // Refuses (OrvFehler, nothing left) when a file appeared at the target, or the one there changed,
    // after the question; else writes the note with the check the caller settles it by, locked for
    // the life of the run. Just before the commit.
    void vormerken(const QJsonObject& pruefung);
    // After the commit: the earlier file under BeiseiteName, the new file in its place, the note
    // removed; no rename replaces a file (one that appeared at the target meanwhile is moved aside
    // as well; a file with a second name only loses its name at the target). Returns the name the
    // file last moved aside keeps ("" when none was). Throws OrvFehler
    // when a rename fails; the note then stays and the next opening completes it.
    QString einsetzen();

    // Settles the note a killed run left at `vermerk`. `verzeichnisse`: the directories the run
    // writes its file to. `bestaetigt` says, from the check the run noted, whether the database
    // holds the run. Nothing happens while the run's process lives or when there is no note; a
    // note of ours that names no file is removed. Returns true when a note was settled. Throws
    // OrvMeldung naming the note when it fails the check; it stays, and nothing is moved or removed.
    static bool Aufloesen(const QString& vermerk, const QStringList& verzeichnisse,
                          const std::function<bool(const QJsonObject& pruefung)>& bestaetigt);

    // The note of the runs whose database is `datenbank`: beside it, "<datenbank>.Ablage".
    static QString Vermerkpfad(const QString& datenbank);
    // The clean-up of the start and of the folder's opening: a begun note whose run is gone is
    // settled (its new file and the note removed), as is a note cut off while it was written; a
    // note with its check stays for Aufloesen, and so does one that fails the check (silently:
    // the window names it). `verzeichnisse` as for Aufloesen.
    static void ResteEntfernen(const QString& vermerk, const QStringList& verzeichnisse);

    // Test support: called with "Datei", "Vermerk", "Beiseite" and "Umbenennen" before each step.
    static void HaltepunktSetzen(std::function<void(const QString&)> haken);

private:
    // Writes the note, locked, in place of the run's earlier one. Throws OrvFehler.
    void vermerkSchreiben(const QJsonObject& o);
    QString m_vermerk, m_ziel, m_neu;
    std::optional<Stand> m_gefragt;
    int m_vermerkFd = -1;
    int m_neuFd = -1;  // the new file, open and locked until it is in place
    bool m_eingesetzt = false;
};
