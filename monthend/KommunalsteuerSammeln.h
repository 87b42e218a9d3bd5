#pragma once
// A payroll bureau joins the single declaration files (KOMMST1) of the accounting year found in a
// directory into one upload file "KOMMST.XML": the listing of the files, the join and the list
// print. The window frmKommunalsteuererklaerungenSammeln shows and collects; the files are read as
// ISO-8859-1 text, the declaration files' own code page, and the joined file is written through a
// temporary file renamed into place.
#include <QString>
#include <QStringList>
#include <vector>

class OrvDrucker;

namespace KommunalsteuerSammeln {

inline constexpr const char* kSammeldatei = "KOMMST.XML";
// The joined text must stay below this many characters (the portal takes at most half a megabyte).
inline constexpr qsizetype kHoechstlaenge = 500000;

struct Datei {
    QString name;          // as the directory gives it
    QString steuernummer;  // "12/3456789"
    QString datum;         // the file's last change, "dd.mm.yyyy hh:mm:ss"
    QString art;           // "Kommst1"
};

// The file's first line (up to the first line break, at most kHoechstlaenge characters) as
// ISO-8859-1; `abgeschnitten` is set when the line goes on beyond that.
QString ErsteZeile(const QString& pfad, bool* abgeschnitten = nullptr);

// The KOMMST1 files of `jahr` in `verzeichnis`: names ending ".XML" in any case, sorted by name;
// names beginning "KOMMST." in any case (the joined file) are left out.
std::vector<Datei> DateienLesen(const QString& verzeichnis, int jahr);

struct Zusammenfassung {
    enum Status { Fertig, ZuWenige, ZuLang, Unbrauchbar };
    Status status = Fertig;
    int anzahl = 0;
    QString text;    // the joined document, one line without CR LF (Fertig only)
    QString datei;   // Unbrauchbar: the file that lacks its markers
};
// Joins the files (names in `verzeichnis`, in list order). A file that no longer holds the
// declaration's markers (changed since the listing) refuses the join by its name.
Zusammenfassung Zusammenfuegen(const QString& verzeichnis, const QStringList& dateien);
// The message of a refused join, in the system's words.
QString Meldung(const Zusammenfassung& z);
// "Datei KOMMST.XML wunschgemäß erstellt."
QString Erfolgsmeldung();
// "Die Datei 'KOMMST.XML' existiert bereits. \r\nSoll diese Datei überschrieben werden?"
QString Ueberschreibfrage();
// Writes the joined text as one line with CR LF to `verzeichnis`/KOMMST.XML through a temporary
// file; throws Pfade::Dateifehler (the old file stays as it was).
void Schreiben(const QString& verzeichnis, const QString& text);

// The list on paper: page heading (bold title with the creation date and from page 2 the page
// number, the directory, the column titles between two lines), rows 4 mm apart from y 33; after a
// row below 272 mm with at least two rows to follow a new page begins. False when the print could
// not start.
bool ListeDrucken(OrvDrucker& dru, const QString& erstelldatum, const QString& verzeichnis,
                  const std::vector<QStringList>& zeilen);

} // namespace KommunalsteuerSammeln
