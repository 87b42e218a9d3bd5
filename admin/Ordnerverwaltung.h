#pragma once
// The folders of a working directory, without the window: the list of the folder choice with its
// search, the decision whether a number asks for a new folder, the description, the list of the
// folder databases on disk (which also clears the descriptions of folders whose database is gone)
// and the deletion of a whole folder with all its files.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class Administratorfreigabe;

namespace Ordnerverwaltung {

// ---- Folder choice

struct Ordnerzeile {
    int16_t nummer = 0;
    QString bezeichnung;
};
// The rows of the folder list: with an empty filter every number 1 to 200 (free ones with an
// empty description); otherwise the described folders whose description begins with the filter,
// compared in capitals.
std::vector<Ordnerzeile> Ordnerliste(const QString& filter);
// The number as the list shows it: at least two digits ("01", "150").
QString Nummerntext(int nummer);

enum class Neuanlage {
    Vorhanden,  // the folder has a description
    OhneFrage,  // free, but a database of the accounting year 2001 ("Lohn" + n + ".MDB") exists
    Fragen,     // free: ask whether a new folder is to be set up
};
Neuanlage NeuerOrdnerPruefen(int16_t nummer);
QString NeuerOrdnerFrage();

// Storing the description typed: when the trimmed text is not empty and differs from `alt`, the
// folder's description is written (row and memory). True when it was written. Throws
// DatenbankFehler when the row cannot be written (memory unchanged then).
bool BezeichnungSpeichern(int16_t nummer, const QString& text, const QString& alt);
// Why a description is not stored: it belongs to folder `gezeigt`, while the number field names
// folder `genannt`, typed and not yet taken by leaving the field.
QString BezeichnungOhneIhrenOrdner(int gezeigt, int genannt);

// ---- Folder databases on disk and deletion

struct Loeschzeile {
    int16_t nummer = 0;
    QString bezeichnung;  // "---" for a folder without description
    QString datum;        // last change of the database file, "dd.mm.yyyy"
};
// The folder databases of the working directory ("LohnE" + n + ".mdb", also "Lohn" + n + ".mdb"
// of 2001, names in any case), n from 1 to 200, ascending. Folders other than gOrdner without a
// database lose their description (rows and memory, in one transaction); nothing is cleared when
// the directory cannot be read.
std::vector<Loeschzeile> LoeschlisteFuellen();

// The files of folder `nummer` that exist in the working directory: databases (with SQLite's
// journal files) and record files of both naming forms, internal backup stands, the trial copy,
// and the fee record files of every accounting year.
QStringList OrdnerDateien(int16_t nummer);

// The message that refuses a folder in which another station works.
QString MitanwenderText();

// Deletes folder `nummer`: refused with OrvMeldung(MitanwenderText) while another station works in
// it; then its row (`Bezeichnung` empty, `Benutzer` the default access string, `Diverses` "0000";
// the user columns stay) and its queued notifications in one transaction, the memory copies, and
// every file of OrdnerDateien (a file that cannot be deleted stays). Throws DatenbankFehler when
// the rows cannot be written: then nothing is deleted.
void OrdnerLoeschen(const Administratorfreigabe& freigabe, int16_t nummer);

} // namespace Ordnerverwaltung
