#pragma once
// The payment-amount list ("Zahlbeträge"): from the payee amounts of one voucher computation, the
// social-insurance total per insurer account, DB, DZ and wage tax per tax number, municipal tax and
// U-Bahn levy per municipality, and the grand total of the rounded row amounts. A pure function of
// the payee object and the firm data, which the window shows and prints.
#include "data/basFirmenstammdaten.h"
#include "monthend/Zahlbetraege.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace Zahlbetragsliste {

// The firm data the list looks names up in (by firm row 0 to 21).
struct Firmendaten {
    QString krankenkassenliste;                 // "#"-separated records of "*"-separated fields
    std::array<QString, 20> krankenkassenName{};  // by fund number
    Firmenarray<QString> finanzamtName{};
    Firmenarray<int32_t> steuernummer{};
    Firmenarray<QString> gemeindeName{};
    Firmenarray<QString> gemeindePLZOrt{};
    Firmenarray<QString> gemeindeKontonummer{};
    Firmenarray<QString> gemeindeKontonummerUBahn{};
    // The data of the open folder.
    static Firmendaten AusSpeicher();
};

// The fund number of the last insurer record whose contribution account is `konto`; 0 when none.
int KrankenkasseNummer(const QString& konto, const Firmendaten& f);
// The first firm row whose tax number equals the key read as a whole number; 0 when none, -1 when
// the key is empty or not a whole number.
int FinanzamtIndex(const QString& steuernummer, const Firmendaten& f);
// The first firm row whose postcode (4 characters) followed by its municipal-tax account equals the
// key; 0 when none.
int GemeindeIndex(const QString& schluessel, const Firmendaten& f);

struct Zeile {
    QStringList zellen;  // Bezeichnung, Kto.Nr., Steuernummer, Art, Zahlbetrag
    QString code;        // "11000" on the total row
    bool operator==(const Zeile&) const = default;
};
std::vector<Zeile> Zeilen(const Zahlbetraege& z, const Firmendaten& f);

// The grid's format string.
QString Format();
// The print's layout text (title "Zahlbeträge für Monat m Jahr j", columns, landscape, 8 points).
QStringList Druckparameter(int monat, int jahr);

} // namespace Zahlbetragsliste
