/*
 * Answers the directory chooser's questions from two constant tables and plain text tests, keeping
 * no state between calls. A caller code is looked up in the table of windows, and the folders
 * window's row number then selects its box. The same code and row decide whether a path is checked
 * against the program's own directory names. The text functions depend on their argument alone.
 */
#include "app/Verzeichnisauswahl.h"

#include <array>

namespace Verzeichnisauswahl {

namespace {

struct Zeile {
    uint8_t code;
    const char* fenster;
    const char* textfeld;
    const char* knopf;
    bool freigeben;
    uint8_t codeDanach;
    // Rows that leave this out get false; only the folders window's row sets it.
    bool menuesSelbst = false;
};

// Every window with a directory box and what the chooser gives back to it.
constexpr std::array<Zeile, 14> kAufrufer{{
    {1, "frmBuchungsbeleg", "txtVerzeichnis", "cmdLaufwerkVerzeichnis", true, 0},
    {2, "frmÜberweisung", "txtVerzeichnis", "cmdLaufwerkVerzeichnis", true, 0},
    {3, "frmZeiten", "txtVerzeichnis", "cmdLaufwerkVerzeichnis", true, 0},
    {4, "frmBGNundLohnzettel", "", "", false, 0},
    {5, "frmKrankenkasse", "txtVerzeichnis", "cmdLaufwerkVerzeichnis", true, 0},
    {6, "frmKostenRechnen", "txtVerzeichnis", "cmdLaufwerkVerzeichnis", true, 0},
    {7, "frmLohnkontendruck", "txtVerzeichnis", "cmdLaufwerkVerzeichnis", true, 0},
    {8, "frmListen", "txtVerzeichnis", "cmdLaufwerkVerzeichnis", true, 0},
    {9, "frmJahressummen", "txtVerzeichnis", "cmdLaufwerkVerzeichnis", true, 0},
    {10, "frmGemeinde", "txtVerzeichnis", "", false, 0},
    {11, "frmKommunalsteuererklärungenSammeln", "txtVerzeichnis", "", false, 0},
    // The ELDA window's second box; afterwards the window is the caller of its first box again.
    {12, "frmKrankenkasse", "txtEldaProgrammverzeichnis", "cmdEldaProgrammverzeichnis", true, 5},
    {99, "frmDatenExportierenOrvPexa", "txtVerzeichnis", "cmdLaufwerkVerzeichnis", true, 0},
    {kOrdnerfenster, "frmOrdner", "", "cmdLaufwerkVerzeichnis", true, 0, true},
}};

// The program's own directories, which no working directory may lie in.
constexpr std::array<const char*, 10> kEigeneVerzeichnisse{
    "DATENFIBU", "DATENFAKT", "ORVLOHN", "ORVFIBU", "ORVFAKT", "UEBERWEISUNGEN", "KOPIEN", "INTSICHERUNG",
    "BILANZBUCHUNGEN", "SUPPORT"};

constexpr uint8_t kZeileUpdate = 6;

} // namespace

std::optional<Aufrufer> AufruferZuCode(uint8_t code, uint8_t zeile)
{
    for (const Zeile& z : kAufrufer) {
        if (z.code != code)
            continue;
        // The names are decoded as UTF-8 because some hold umlauts, such as "frmÜberweisung"; a
        // window lookup by name would miss otherwise.
        Aufrufer a{z.code, QString::fromUtf8(z.fenster), QString::fromUtf8(z.textfeld), QString::fromUtf8(z.knopf),
                   z.freigeben, z.codeDanach, z.menuesSelbst};
        // The table leaves this window's box empty, so a row above 6 returns a caller with no box
        // rather than nothing.
        if (code == kOrdnerfenster) {
            if (zeile <= 5)
                a.textfeld = QStringLiteral("txtArbeitsverzeichnis%1").arg(zeile);
            else if (zeile == kZeileUpdate)
                a.textfeld = QStringLiteral("txtUpDateVerzeichnis");
        }
        return a;
    }
    return std::nullopt;
}

bool Unerlaubt(const QString& pfad, uint8_t code, uint8_t zeile)
{
    if (code != kOrdnerfenster || zeile == kZeileUpdate)
        return false;
    const QString gross = pfad.toUpper();
    // A match anywhere in the path counts, not just a whole directory name: "c:\daten\kopien2" is
    // refused because of "KOPIEN".
    for (const char* name : kEigeneVerzeichnisse)
        if (gross.contains(QLatin1String(name)))
            return true;
    return false;
}

QString Rueckgabetext(const QString& text)
{
    const QString gross = text.toUpper();
    if (!gross.startsWith(QLatin1String("A:")) && !gross.startsWith(QLatin1String("B:")))
        return text;
    // "a:" becomes "A:\" and "b:\lohn" becomes "B:\LOHN\"; a separator already at the end is not
    // doubled.
    return gross.endsWith(QLatin1Char('\\')) ? gross : gross + QLatin1Char('\\');
}

bool ZuLang(const QString& text)
{
    // 59 characters still pass, 60 do not.
    return text.size() >= 60;
}

} // namespace Verzeichnisauswahl
