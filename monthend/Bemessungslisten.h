#pragma once
// The assessment lists per employee for a range of months or the whole year, which the assessment
// views of the tax office, the municipality and the health insurer share: per month a heading
// (when the range spans months), one row per employee and firm with the view's summed amounts and
// the firm, a "SUMMEN" row, and "GESAMTSUMMEN" over the range. The view hands in a reader of one
// month's rows (one grouped, bound statement with an explicit order); the list is a pure function.
//
// The tax-office view's statements and its pairs of tax office and tax number live here too.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class Datenbank;

namespace Bemessungslisten {

inline const QString kMonatscode = QStringLiteral("11000");
inline const QString kSummencode = QStringLiteral("11005");

// The period as the fields hold it: first and last month, whole-year mode (then the list reads
// the year once).
struct Zeitraum {
    int jahr = 0;
    int vonMonat = 0;
    int bisMonat = 0;
    bool ganzesJahr = false;
    int ersterMonat() const { return ganzesJahr ? 1 : vonMonat; }
    int letzterMonat() const { return ganzesJahr ? 1 : bisMonat; }
    bool mehrereMonate() const { return ersterMonat() != letzterMonat(); }
};

// One employee and firm with the view's amounts.
struct Zeile {
    int DNNummer = 0;
    int Betrieb = 0;
    std::vector<double> betraege;
};

// The rows of month `monat` (0: the whole year), in the order to show them.
using Monatsleser = std::function<std::vector<Zeile>(int monat)>;
using Namensgeber = std::function<QString(int dnNummer)>;

// "MÄRZ 2010:"
QString Monatsueberschrift(int monat, int jahr);

// The grid's rows: per row the employee, the amounts ("#,##0.00", empty for 0), the firm and the
// row code; `betragsspalten` amounts per row.
std::vector<QStringList> Liste(const Zeitraum& z, int betragsspalten, const Monatsleser& lesen, const Namensgeber& name);

// The print of the list by layout number: the titles (element 0 the title) and the special case.
struct Druck {
    std::array<QString, 6> ueberschriften{};
    uint8_t layout = 0;
    uint8_t sonderfall = 0;
};
// `titel` the view's beginning; then ", Jahr: 2010" for a range or the whole year, else
// ", Monat: " with the first month's field text and " Jahr: 2010".
Druck Druckauftrag(const QString& titel, uint8_t layout, const Zeitraum& z, const QString& vonMonatText);

// ---- The tax office

struct Paar {
    int finanzamt = 0;
    qint64 steuernummer = 0;
    QString name;  // the first firm 1 to 20 with that tax office number; empty for none
};

inline const QString kFinanzamtFormat =
    QStringLiteral("<Finanzamt:             |^Nr.: |<St.Nr.:      |");
inline const QString kFinanzamtBemessungFormat = QStringLiteral(
    "<Dienstnehmer:                     |>Bemessung DB:  |>Bemessung DZ:  |>Lohnsteuer:   |^Betrieb:|");
inline constexpr uint8_t kFinanzamtLayout = 30;

// The pairs of the year's payroll accounts, ordered by tax office and tax number; no limit.
std::vector<Paar> FinanzamtPaare(Datenbank& db, int jahr);
// Names the pairs by the firm data (tax office number only, as the firm data hold one name per office).
void PaareBenennen(std::vector<Paar>& paare, const std::array<uint8_t, 22>& finanzamtnummer,
                   const std::array<QString, 22>& finanzamtName);
// DB base, DZ base and wage tax per employee and firm of the pair in month `monat` (0: the year).
std::vector<Zeile> FinanzamtMonat(Datenbank& db, int jahr, int monat, int finanzamt, qint64 steuernummer);
// "Bemessungen DB, DZ und Lohnsteuer - FA 03, StNr. 1234567"
QString FinanzamtTitel(const Paar& p);

// The grid cells of a pair: tax office number "00" and tax number "0000000".
QString FinanzamtText(int finanzamt);
QString SteuernummerText(qint64 steuernummer);

} // namespace Bemessungslisten
