#pragma once
// The monthly municipal tax and Vienna levy: from the year's municipal-tax bases and the accounting
// month's levy rows, the municipality rows with base, small employers' allowance and base after it
// for every month, and the accounting month's list with its sum row.
//
// A municipality is the text of `Lohnkonten.GemeindeKontonummer`: four characters of postcode, then
// the municipal-tax account. The firm data name it by rows 1 to 21 (row 21 is firm 1's second
// municipality). The computation is a pure function of what `Lesen` reads and the firm data, so the
// yearly declarations and the tests call it without a window. There is no limit on the number of
// municipalities.
#include "data/basFirmenstammdaten.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class Datenbank;

namespace Kommunalsteuer {

using Monatswerte = std::array<double, 13>;  // index 1 to 12; 0 stays 0

struct Bemessungszeile {
    int monat = 0;
    double bemessung = 0;
    QString schluessel;  // GemeindeKontonummer
};

struct Abgabezeile {
    double ubahn = 0;
    QString schluessel;
};

// The firm data the list reads, rows 0 to 21.
struct Gemeindestamm {
    Firmenarray<QString> plzOrt;
    Firmenarray<QString> kontonummer;
    Firmenarray<QString> name;
    Firmenarray<QString> kontonummerUBahn;
    Firmenarray<int32_t> kennziffer{};
    static Gemeindestamm AusFirmendaten();  // the loaded folder's arrays
};

struct Eingaben {
    int jahr = 0;
    int monat = 0;    // the accounting month of the list
    int betrieb = 0;  // firm filter (0: every firm)
    std::vector<Bemessungszeile> bemessungen;  // the year's rows with a base, ordered by key
    std::vector<Abgabezeile> abgaben;          // the month's rows with a levy above 0
    QString personalausleihungen;
    Gemeindestamm stamm;
    QString einstellungenFirma1;  // option text of firm 1
    double satz = 0;
    double freibetrag = 0;
    double freibetragGrenze = 0;
};

struct Gemeinde {
    QString schluessel;
    QString name;       // from the firm data; empty when no firm row matches
    QString plz;        // first four characters of the key
    QString kontotext;  // the account, then " / " and the levy accounts of the matching firm rows
    int betriebszeile = 0;  // 1 to 21, 0 when no firm row matches
    int kennziffer = 0;     // municipality code of that firm row (row 0's when none)
    Monatswerte bemessung{};
    Monatswerte freibetrag{};
    Monatswerte berechnung{};  // base after the allowance: the base of the declarations
    double ubahn = 0;          // levy of the accounting month
};

inline constexpr int kListenspalten = 12;

struct Ergebnis {
    std::vector<Gemeinde> gemeinden;
    std::vector<QStringList> liste;  // municipality rows, an empty row, the sum row ("SUMMEN:")
    bool kommunalsteuerpflichtig = true;
    bool firmaMitGemeinde = false;  // a firm row has a municipality and an account
    // Whether the labels "Noch keine Abrechnungen auf den Lohnkonten vorgefunden!" show.
    bool hinweisKeineAbrechnungen() const { return gemeinden.empty() && firmaMitGemeinde; }
};

inline const QString kKeineAbrechnungen = QStringLiteral("Noch keine Abrechnungen auf den Lohnkonten vorgefunden!");
inline const QString kListenformat = QStringLiteral(
    "<Gemeinde                   |<PLZ |<Kto.Nr. KSt. / UBahn |>Beitragssumme|>Freibetrag |>Bemessung     |^%    "
    "|>Kom.Steuer|>U-Bahn   |>Zahlbetrag |< Betrieb |");
inline const QString kListenkennung = QStringLiteral("H0<grau0<grau2<grün7<#3450<9950<<#");
inline const QString kGemeindenformat =
    QStringLiteral("<Gemeinde:                |<PLZ:   |<Kto.Nr.                    |Gemeindekz.   |Betrieb|");

Ergebnis Berechnen(const Eingaben& e);

// Reads the year's bases and the month's levy rows of the folder database (bound values).
void Lesen(Datenbank& db, Eingaben& e);

// The inputs of the loaded folder: rows, firm data, lending text and the year's rates.
Eingaben EingabenDesOrdners(int jahr, int monat, int betrieb);

// The parameter list of the list print (title, positions, landscape, size 8, firm of the header).
QStringList Druckparameter(int monat, int jahr, bool filterSichtbar, const QString& filterText);

} // namespace Kommunalsteuer
