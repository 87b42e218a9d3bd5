#pragma once
// The printed employee list: which grid columns are printed where (millimetres), and whether the
// page is portrait or landscape, as a pure function of the visible columns; then the print itself
// through the printer control, and the four- and six-column prints of the cost-centre and e-card
// lists.
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class OrvDrucker;

namespace DienstnehmerlistenDruck {

inline constexpr int kGridSpalten = 27;

struct Druckspalte {
    int gridSpalte = 0;
    int breite = 0;
    QString kopf;
    bool rechts = false;
    int x = 0;  // text position (right end for a right-aligned column)
    int linie = 0;  // the vertical line closing it
};
struct Layout {
    std::vector<Druckspalte> spalten;
    int gesamt = 0;  // the right end of the last column
    bool quer = false;
    int rechterRand = 196, unten = 278;
    int breiteLetzte = 0;  // where "Anm." goes after the last column
};

inline const QString kZuBreit = QStringLiteral(
    "Es können nicht so viele Spalten gedruckt werden. Bitte reduzieren Sie die Anzahl der Spalten!");

// The print widths and headers of the 27 grid columns.
int Breite(int gridSpalte);
QString Kopf(int gridSpalte);
// Whether the grid column is right-aligned (the amounts).
bool Rechts(int gridSpalte);

// The layout of the visible grid columns; none when they are wider than 280 mm.
std::optional<Layout> Anordnen(const std::array<bool, kGridSpalten>& sichtbar);

// The page head's title: "Dienstnehmerliste ", " Angestellte " or " Arbeiter " for the kind filter
// (1 white-collar, 2 workers), the firm's name, ", Stand: " and today.
QString Titel(int art, const QString& firmenname, const QDate& heute);

struct Listenangaben {
    QString titel;
    int anzahl = 0;                       // rows of the list
    std::vector<QStringList> zeilen;      // the cells of every grid column, in grid order
    bool ohneSenkrechteStriche = false;
};
// Starts the job in the layout's orientation and prints the rows; false when no printer took it.
bool Drucken(OrvDrucker& d, const Layout& l, const Listenangaben& a);

// The cost-centre (four columns) and e-card (six columns) prints.
enum class Liste { Kostenstellen, Ecard };
bool ListeDrucken(OrvDrucker& d, Liste liste, const std::vector<QStringList>& zeilen);

} // namespace DienstnehmerlistenDruck
