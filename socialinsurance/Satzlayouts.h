#pragma once
// The layouts of the queued notification records, as the content view of the send window shows
// them: per family of record types the fields (number, 1-based position, length, display code,
// wrap length, caption) in the order of the view, the extra space around some lines, the
// explanations of the marked codes and where they stand, the header's employer name and telephone
// source, and the heavy-work table. Plain data with one lookup by record type; the view
// (socialinsurance/Satzinhalt) draws it, and the pure functions below cut a record out of the
// outbox text and turn a field's characters into the text shown.
//
// Display codes: 0 text, 1 number (kept as typed, leading zeros too), 2 count, 3 hundredths,
// 5 date "TT.MM.JJJJ", 6 month date ("MM.JJJJ" for day 00), 7 signed amount (sign in the
// character before the field). A field number 0 is a heading line without leader and value.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Satzlayouts {

// Record length of a wage slip or § 109 notice in the outbox (class 6's length less the prefix).
constexpr int kLohnzettellaenge = 980;

struct Feld {
    int nummer = 0;
    int position = 0;
    int laenge = 0;
    int code = 0;
    int umbruch = 0;        // code 0: the value's characters on the field's line, the rest below
    QString beschriftung;
    double davor = 0;       // extra millimetres before the line
    double danach = 0;      // extra millimetres after the line (and its wrapped rest)
    bool operator==(const Feld&) const = default;
};

// The explanation lines of a family: where they start and how they are set.
struct Erlaeuterungen {
    enum class Hoehe { Fest, UnterLetztemFeld };
    enum class Spalte { Fest, LinkerRand, Wertspalte };
    Hoehe hoehe = Hoehe::Fest;
    double y = 0;             // Fest: the line of the first text; UnterLetztemFeld: the distance
    Spalte spalte = Spalte::LinkerRand;
    double x = 0;             // Spalte::Fest
    double einzugLetzte = 0;  // the last line further right by this much
    int punkte = 8;
    bool ueberschrift = true; // "Erläuterungen:" bold above the lines
    double zeilenabstand = 3.5;
    QStringList zeilen;
    bool leer() const { return zeilen.isEmpty(); }
};

// Where the header's telephone value comes from.
enum class Telefonquelle { Keine, Satz, Arbeitgeberliste };

struct Layout {
    QString familie;                 // "3-17", "30-33", ... (the golden listing's heading)
    std::vector<int> satzarten;
    int satzlaenge = 0;              // the record's length (its class's, 980 for the tax office)
    std::vector<Feld> felder;        // first sheet
    Erlaeuterungen erlaeuterungen;
    bool zweitesBlatt = false;       // 70, 71
    std::vector<Feld> felder2;
    Erlaeuterungen erlaeuterungen2;
    bool arbeitgebername = true;     // "Dienstgebername:" and its value
    bool telefonBeschriftung = true; // "Telefon:"
    Telefonquelle telefon = Telefonquelle::Satz;
    int telefonPosition = 0;         // Telefonquelle::Satz: 45 characters from here
    bool schwerarbeit = false;       // the table of heavy-work periods after the last field
    double wertVersatz = 0;          // value column and leader further right (70, 71, 75, 76)
    bool operator==(const Layout&) const = default;
};

// Every family, in the order of the golden listing.
const std::vector<Layout>& AlleLayouts();
// The layout of a record type, with its per-type codes resolved (field 9 of 30/31 date, of 32/33
// month date); nothing for a type the view does not lay out (it shows the header only).
std::optional<Layout> LayoutFuer(int satzart);

// ---- Heavy-work periods (types 65, 66): 26 entries of 10 characters from position 502.
constexpr int kSchwerarbeitAnfang = 502;
constexpr int kSchwerarbeitEintraege = 26;
struct Schwerarbeitseintrag {
    int art = 0;
    QString text;   // the kind's text, empty for a kind without one
    QString von;    // "TTMM" as stored
    QString bis;
    bool operator==(const Schwerarbeitseintrag&) const = default;
};
QString SchwerarbeitsText(int art);
// The entries whose kind is neither 0 nor blank, in order.
std::vector<Schwerarbeitseintrag> Schwerarbeitseintraege(const QString& satz);

// ---- Values
// The text a field shows: the trimmed characters at position/length (beyond the end of a short
// record: empty), empty when the code is not 0 and the numeric value is 0, else by code.
QString FeldWert(const QString& satz, int position, int laenge, int code);
// The value split at the wrap length: the line's part and the rest (empty when it fits).
struct Umbruch {
    QString zeile;
    QString rest;
};
Umbruch Umbrechen(const QString& wert, int umbruch);

// ---- Cutting a record out of the outbox text
// The employees of a wage-slip file (202, 203, 204): the text from position 981 in slices of 980
// characters, a short last slice also a line; per slice the 5 characters at its position 60
// ("DN-Nr.") and the 37 at 123 ("Vor- u. Zuname"), trimmed.
struct Dienstnehmer {
    QString nummer;
    QString name;
    bool operator==(const Dienstnehmer&) const = default;
};
std::vector<Dienstnehmer> DienstnehmerDerDatei(const QString& datensatz);
bool IstDatei(int satzart);        // 202, 203, 204
bool IstLohnzettel(int satzart);   // 200 to 204

// The record a view shows and the employer items of the wage-slip types.
struct Schnitt {
    QString satz;
    QString arbeitgebername;  // item 2 of the employer list (200 to 204)
    QString telefon;          // item 8
};
// `n`: the employee (from 1) of a wage-slip file. Nothing when the text does not hold a whole
// view: an empty record, a wage-slip row without employer list or its items 2 and 8, an employee
// beyond the file.
std::optional<Schnitt> Schneiden(int satzart, const QString& datensatz, int n = 1);

} // namespace Satzlayouts
