#pragma once
// What the employer owes the tax offices for the accounting month: per tax office and tax number
// the employer contribution DB, its surcharge DZ and the wage tax, with the monthly allowance,
// the rates, a sum per tax office and a grand total ("&lohnabhängige Steuern (bis 15.)").
//
// A pure computation on the month's payroll-account rows (read through Lohnkontenabfrage in the
// order of their ID, as the posting voucher reads them) and the firm data handed in:
// - the groups are the pairs (tax office, tax number) in the order the rows first show them; a
//   missing tax office or tax number counts as 0; there is no limit to their number;
// - the allowances are the one rule of the posting voucher (Freibetraege): DB and DZ each decided
//   on their own total, shared over the groups in order, off the highest-numbered state first, in
//   whole cents, so that this list and the voucher's levy lines agree to the cent;
// - a firm typed into the firm field counts only that firm's rows and switches the allowances off.
#include "data/basFirmenstammdaten.h"
#include "monthend/Freibetraege.h"
#include "monthend/Lohnkontenabfrage.h"

#include <QStringList>
#include <array>
#include <vector>

class Datenbank;

namespace Finanzamtsabgaben {

inline const QString kFormat = QStringLiteral(
    "<Finanzamt|^FA.Nr.|<Steuernummer|<Abgabenart|>Beitragssummen|>Freibetrag|>Bemessung|>%-Satz|>Zahlbetrag|");
inline const QString kSummencode = QStringLiteral("11000");
inline const QString kKeineStammdaten = QStringLiteral("Keine Stammdaten");
inline constexpr int kSpalten = 10;       // nine shown and the row code
inline constexpr int kMindestzeilen = 9;  // the grid is filled up to nine rows, heading included

struct Eingaben {
    std::vector<Lohnkontenabfrage::Zeile> zeilen;  // the month's rows (only the firm's with a firm number)
    int betrieb = 0;                               // the typed firm (0: all firms)
    bool freibetraegeVerboten = false;             // the shared no-allowance switch of the firm data
    Firmenarray<QString> einstellungen;            // position 3: the firm's federal state
    Firmenarray<uint8_t> finanzamtnummer;
    Firmenarray<int32_t> steuernummer;
    Firmenarray<QString> finanzamtName;
    double dbSatz = 0;
    std::array<double, 10> dzSatz{};               // by federal state 1 to 9
    double freibetrag = 0;
    double freibetragGrenze = 0;

    // The firm data, rates and switch of the open folder and year.
    static Eingaben AusFirmendaten(std::vector<Lohnkontenabfrage::Zeile> zeilen, int betrieb);
};

struct Gruppe {
    int finanzamt = 0;
    qint64 steuernummer = 0;
    QString name;
    double dbBasis = 0;
    Freibetraege::Laenderbasen dzLand{};  // DZ base per state; slot 0 the rows of firms without a state
    double dzBasis = 0;                   // all states together (slot 0 included)
    double lohnsteuer = 0;                // sum of each row's wage tax, rounded per row
    double dbFreibetrag = 0, dzFreibetrag = 0;
    double dbNachFreibetrag = 0, dzNachFreibetrag = 0;
    double dbBetrag = 0, dzBetrag = 0;
    QString dzSatztext;                   // the state's rate; empty with none or several states
    double summe = 0;
    bool leer() const { return dbBasis == 0 && dzBasis == 0 && lohnsteuer == 0; }
};

struct Ergebnis {
    std::vector<Gruppe> gruppen;
    std::vector<QStringList> zeilen;  // the grid's data rows, kSpalten cells each
    double gesamtsumme = 0;
    bool keineAbrechnungen() const { return gruppen.empty(); }
};

// The firm number of the firm field: its leading whole number, 0 when it starts with none.
int BetriebAusText(const QString& text);

Ergebnis Berechnen(const Eingaben& e);

// The month's rows of all firms or of one. Throws DatenbankFehler.
std::vector<Lohnkontenabfrage::Zeile> Lesen(Datenbank& db, int jahr, int monat, int betrieb);

// "Lohnabhängige Steuern im Monat 03/2010": the window's caption and the print's title.
QString Titel(int monat, int jahr);
// The hint of the window.
QString Hinweis();

// The text array of the list print (elements 0 to 15). `feldSichtbar`: the firm field is shown.
QStringList Druckparameter(int monat, int jahr, bool feldSichtbar, const QString& feldText);

} // namespace Finanzamtsabgaben
