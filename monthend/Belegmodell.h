#pragma once
// The posting voucher of one computation as a model: the posting lines of the mask with the net
// line, the levy block, the sums, the numbers without a mask line and the payee amounts. The two
// grids of the window, and the print and the export file, are made from it; nothing reads the
// voucher back from grid cells.
#include "monthend/Zahlbetraege.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace Buchungsbeleg {

// The row code of heading, net and sum rows (bold).
inline const QString kZeilencodeFett = QStringLiteral("11000");

// A cost-centre sub-line: the cost-centre number and the signed amount.
struct Unterzeile {
    int kostenstelle = 0;
    double betrag = 0;
    bool operator==(const Unterzeile&) const = default;
};

enum class Zeilenart { Buchung, Netto, AbgabeSoll, AbgabeHaben };

struct Belegzeile {
    Zeilenart art = Zeilenart::Buchung;
    QString text;
    QString konto;
    double soll = 0;        // rounded to cents
    double haben = 0;
    bool habenZeile = false;
    int abgabeart = -1;     // levy kind of a levy line
    std::vector<int> nummern;               // voucher numbers posted on a mask line
    std::vector<Unterzeile> kostenstellen;  // by cost-centre number
};

// The working values of the levy computation (for the lists and the tests).
struct Abgabenbasen {
    std::array<double, 3> bemessungssumme{};  // DB, DZ, municipal tax (voucher shares)
    std::array<double, 10> dzBemessungLand{};
    std::array<double, 12> svZeilenBemessung{};
    std::map<int, double> bemessungVorperiode;   // by SV group
    std::array<bool, 13> dgAbgabeMonat{};
    double geringfuegigUV = 0;
    double geringfuegigDG = 0;
    double geringfuegigDG300 = 0;
    bool ohneFreibetraege = false;
    bool jaehrlichVerrechnen = false;
    bool personalausleihung = false;
};

struct Beleg {
    std::vector<Belegzeile> buchungen;     // the mask's lines in order, then "N E T T O"
    bool abgabenblock = false;             // a levy total was not 0 before rounding
    std::vector<Belegzeile> abgaben;       // debit and credit line per levy kind with an amount
    std::array<double, 13> abgabeBetrag{}; // rounded levy totals
    double summeSoll = 0;
    double summeHaben = 0;
    std::vector<int> nichtZugeordnet;      // ascending
    std::map<int, double> summen;          // per voucher number, rounded
    Abgabenbasen basen;
    Zahlbetraege zahlbetraege;
};

// One row of a grid: its visible cells, the hidden row code and the row data.
struct Gitterzeile {
    QStringList zellen;
    QString code;
    int zeilendaten = 0;
    bool operator==(const Gitterzeile&) const = default;
};

// The rows of the voucher grid (4 columns) and of the voucher by cost centres (6 columns).
std::vector<Gitterzeile> BuchenZeilen(const Beleg& b);
std::vector<Gitterzeile> KostenstellenGesamtZeilen(const Beleg& b);
// "Folgende Lohnarten haben Sie nicht zugeordnet: " and the numbers, each with its name
// ("115 Weihnachtsremunerationen", the number alone when it has none), or "" when all are assigned.
// `name` gives a number's name (default: the open folder's catalogue and the fixed names).
QString NichtZugeordnetText(const Beleg& b, const std::function<QString(int)>& name = {});

// The format strings of the two grids.
QString BuchenFormat();
QString KostenstellenGesamtFormat();

} // namespace Buchungsbeleg
