#pragma once
// Printing a list grid as a paged table: the page header (title, folder and firm line, page
// number), a boxed heading band, vertical column lines, a font style per row from the row's code
// in the hidden last column, and page breaks with the header again. Two ways to describe the
// table: a layout text of up to 14 elements (ScrolllisteNeu) or a built-in layout by number with
// carry lines of running sums at every page break (Scrollliste).
//
// The layout reading is a set of pure functions; the drawing takes the print control and reads
// the grid through Rasterquelle, so a test feeds a plain table and reads the recorded job.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class OrvDrucker;
namespace vb { class FlexGrid; }

namespace Listendruck {

// What the print reads of a grid.
class Rasterquelle {
public:
    virtual ~Rasterquelle() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual QString FormatString() const = 0;
    virtual QString TextMatrix(int zeile, int spalte) const = 0;
};

// A list grid of a window.
class FlexGridQuelle : public Rasterquelle {
public:
    explicit FlexGridQuelle(const vb::FlexGrid& gitter) : m_gitter(gitter) {}
    int Rows() const override;
    int Cols() const override;
    QString FormatString() const override;
    QString TextMatrix(int zeile, int spalte) const override;
private:
    const vb::FlexGrid& m_gitter;
};

// A plain table: row 0 the headings, each row's cells TAB-separated, the last cell the row code.
class Tabelle : public Rasterquelle {
public:
    Tabelle(QString formatString, const QStringList& zeilen);
    int Rows() const override { return static_cast<int>(m_zellen.size()); }
    int Cols() const override { return m_cols; }
    QString FormatString() const override { return m_format; }
    QString TextMatrix(int zeile, int spalte) const override;
private:
    QString m_format;
    std::vector<QStringList> m_zellen;
    int m_cols = 0;
};

// ---- reading the layout text

// The items of a "<"-terminated list: the text after the last "<" is no item ("20<35" has one).
QStringList ListeLesen(const QString& text);
// The whole number of element 9: the leading number, halves to the even neighbour (".5" -> 0).
int AbstandLesen(const QString& text);

struct Spalte {
    double x = 0;
    bool verborgen = false;   // not printed at all (ScrolllisteNeu: x item 0 or empty; Scrollliste: skipped)
    bool rechts = false;      // right-aligned: x is the text's right end
    int art = 0;              // 0 as it is, 1 cut to the width, 2 wrapped at whole words
    double breite = 0;
    bool summe = false;       // summed for the carry lines
};

// The page as one print lays it out.
struct Layout {
    QString titel, titel2;
    int titelSchrift = 12, zeilenSchrift = 10;
    bool quer = false, ohneUmbruch = false;
    bool ordnerzeile = true;
    double links = 16, oben = 16, rechts = 198, seitenX = 165, unten = 280;
    bool rahmenUndLinien = true;           // frame of the table and the vertical lines
    int abstand = 0;                       // mm before and after every row
    double trennlinie = 0;                 // > 0: a line under every row and this much space
    int betrieb = 0;                       // firm of the header given by the layout (0: the current)
    std::vector<Spalte> spalten;           // by grid column (0 .. Cols - 2)
    std::vector<double> linien;            // x of the vertical lines (0: none in that place)
    // Only the built-in layouts:
    bool eingebaut = false;
    QStringList weitereUeberschriften;     // printed below the folder line, each on its own line
    QStringList folgetexte;                // printed after the table
    bool uebertrag = false;                // carry lines at every page break
    double uebertragX = 0;                 // x of "Übertrag:" (0: no label and no rule)
    bool alleZeilenSummieren = true;       // else only rows whose code has "1" in position 4
    double regelVon = 0, regelBis = 0;     // rules above carry lines and by row codes
    bool zeilenRegeln = true;              // position 5 of the row codes draws rules
    bool summenzeileFett = false;          // layout 42: a row "Summen:" prints with code "11000"
    std::vector<int> kuerzeUeberschrift;   // layout 42: headings cut to this many characters (0: no cut)
    QString ersatzUeberschrift5;           // layout 25: the heading of column 5
};

// The layout of a layout text (elements 0 to 13; missing elements count as empty) for a grid of
// `cols` columns; the folder line and firm are settled by Kopf below.
Layout LayoutLesen(const QStringList& sV, int cols);

// A built-in layout by number for a grid of `cols` columns with the skip flags (element c + 1 for
// grid column c) and the special case of the bases lists.
Layout EingebautesLayout(int nummer, int cols, const std::array<uint8_t, 21>& auslassen, bool sonderfall);

// The whole layout of a built-in list: the layout by number with the titles (element 0 the title,
// 1 to 5 further heading lines), the follow-up texts, whether row codes may draw rules, the skip
// flags, the second title, the special case and the firm of the header (0: the current).
Layout ScrolllisteLayout(int nummer, int cols, const std::array<QString, 6>& ueberschriften,
                         const std::array<QString, 6>& folgetexte, bool ohneTrennlinien,
                         const std::array<uint8_t, 21>& auslassen, const std::array<QString, 6>& ueberschriften2,
                         bool sonderfall, int betrieb2);

// The firm of the header and the folder and firm line.
int KopfBetrieb(int layoutBetrieb, bool eingebaut);
QString Ordnerzeile(int betrieb, bool betriebAusdruecklich, bool eingebaut);

// ---- printing

// What the status window shows while a list prints.
struct Status {
    std::function<void(const QString&)> formular;   // " " + the title
    std::function<void(const QString&)> drucker;    // " auf " + the device name
    std::function<void(int)> seite;                 // the page being built
    std::function<void(int)> druckjobs;             // called only when more than 5 jobs wait
};

// Prints the grid on the control (already given its device), from the printer settings of the
// installation on. False when nothing was printed (the paper is too short: after the message and a
// cancelled job; or the job could not be sent, its PDF file not written: after the job's message).
// A missing printer is the caller's check (Druckbereit).
bool Drucken(OrvDrucker& dru, const Rasterquelle& fgr, const Layout& layout, const Status& status);

// "Sie haben keinen Drucker installiert." when no printer is set up; false then.
bool Druckbereit();

} // namespace Listendruck
