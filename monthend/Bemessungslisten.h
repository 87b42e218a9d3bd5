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
#include <map>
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

// One employee and firm with the view's amounts; `zusatz` are further text cells shown between
// the amounts and the firm (the health insurer's contribution-group code).
struct Zeile {
    int DNNummer = 0;
    int Betrieb = 0;
    std::vector<double> betraege;
    QStringList zusatz{};
};

// The view's own words and codes of the list: the month heading's code, the sum rows' labels and
// codes, the number of `zusatz` cells, and whether an empty row follows each month of a range.
struct Art {
    QString ueberschriftCode = kMonatscode;
    QString summe = QStringLiteral("SUMMEN");
    QString summenCode = kSummencode;
    QString gesamt = QStringLiteral("GESAMTSUMMEN");
    QString gesamtCode = kSummencode;
    int zusatzspalten = 0;
    bool leerzeileNachMonat = false;
};

// The rows of month `monat` (0: the whole year), in the order to show them.
using Monatsleser = std::function<std::vector<Zeile>(int monat)>;
using Namensgeber = std::function<QString(int dnNummer)>;

// "MÄRZ 2010:"
QString Monatsueberschrift(int monat, int jahr);

// The grid's rows: per row the employee, the amounts ("#,##0.00", empty for 0), the firm and the
// row code; `betragsspalten` amounts per row.
std::vector<QStringList> Liste(const Zeitraum& z, int betragsspalten, const Monatsleser& lesen, const Namensgeber& name);
std::vector<QStringList> Liste(const Zeitraum& z, int betragsspalten, const Monatsleser& lesen, const Namensgeber& name,
                               const Art& art);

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

// ---- The health insurer

inline const QString kKrankenkassenFormat = QStringLiteral("<Krankenkasse:                   |<Kontonummer:           |");
inline const QString kKrankenkasseBemessungFormat = QStringLiteral(
    "<DN-Nr. und Name               |>SV lfd.           |>SV SZ           |>AKU               |>WB                "
    "|>LKU           |>Schlw.    |>Diff.Schlw.  |>IESG              |>NSch.       |>Mit.Vors.    |>Ecard     "
    "|>SVGr|>Betr|");
inline constexpr uint8_t kKrankenkassenLayout = 32;
inline constexpr int kKrankenkassenBetraege = 11;
// The columns of "LKU" and "NSch." in the list.
inline constexpr int kSpalteLKU = 5;
inline constexpr int kSpalteNachtschicht = 9;
// Programs before this version stored SV groups under the older age rule.
inline constexpr int kVersionNeueAltersregel = 20073;

// "00000" headings, "S U M M E N" with "11005", "GESAMTSUMMEN:" with "10005", the SV group code.
Art KrankenkassenArt();

// An insurer and contribution account.
struct Kasse {
    int nummer = 0;
    QString konto;
};
// The period's filter besides the month: the year, the insurer, the account, the firm (0: all).
struct KassenFilter {
    int jahr = 0;
    Kasse kasse;
    int betrieb = 0;
};
// The SV group in force in the lookup month: `alt` for rows written before the newer age rule.
using SVGruppenwahl = std::function<int(int dnNummer, int svGruppe, int monat, bool alt)>;
// The payroll's age rules (basKrankenkassen) on the employee index.
int SVGruppeNachAlterDerVersion(int dnNummer, int svGruppe, int monat, bool alt);

// Per employee, firm and SV group the eleven summed bases of month `monat` (0: the year), with the
// contribution-group code of the effective group (looked up for `monat`, in the year for the
// group's latest month, by the program version of that month's row) as the one `zusatz` cell.
std::vector<Zeile> KrankenkasseMonat(Datenbank& db, const KassenFilter& f, int monat, const SVGruppenwahl& gruppe);
// The insurer/account pairs of the month's payroll accounts (insurer above 0), ordered.
std::vector<Kasse> KassenDesMonats(Datenbank& db, int jahr, int monat);
// "Bemessungen <name> Gebietskrankenkasse, Kto.Nr. <account>"
QString KrankenkassenTitel(const QString& name, const QString& konto);
// Whether any row of code `code` has an amount in column `spalte` (a hidden column shows then).
bool SpalteMitBetrag(const std::vector<QStringList>& zeilen, const QString& code, int spalte);

// ---- The municipality

inline const QString kGemeindenFormat = QStringLiteral("<Gemeinde:             |<PLZ: |<Kto.Nr.         |");
inline const QString kGemeindeBemessungFormat = QStringLiteral(
    "<Dienstnehmer                                                |>Kommunalsteuer |>U-Bahn-Abg.|<Betrieb |");
inline constexpr uint8_t kGemeindeLayout = 31;

// "SUMMEN" and "GESAMTSUMMEN" with "11005", headings "11000", an empty row after each month of a range.
Art GemeindeArt();

// A municipality account: its name by the firm data, the PLZ (characters 1 to 4 of the key) and
// the account number (the rest).
struct Gemeinde {
    QString name;
    QString plz;
    QString konto;
    QString schluessel() const { return plz + konto; }
};
Gemeinde GemeindeAusSchluessel(const QString& schluessel);

// The keys of the year's payroll accounts, each once (the column's collation groups without regard
// to case), in ascending order; Null keys are left out.
std::vector<Gemeinde> GemeindenDesJahres(Datenbank& db, int jahr);
// Names the accounts by the firm rows 1 to 21: first the row with the same PLZ and account (the
// highest such row), then, for an account still unnamed, the first row with the same PLZ.
void GemeindenBenennen(std::vector<Gemeinde>& gemeinden, const std::array<QString, 22>& name,
                       const std::array<QString, 22>& plzOrt, const std::array<QString, 22>& konto);
// The firm data's municipalities: per firm row 1 to 21 with a name the firm number (row 21 as 1),
// the name, the PLZ and the account number.
std::vector<QStringList> GemeindeFirmenzeilen(const std::array<QString, 22>& name, const std::array<QString, 22>& plzOrt,
                                              const std::array<QString, 22>& konto);

// Per employee the sum of his negative U-Bahn amounts of the year as a positive correction.
std::map<int, double> UBahnKorrektur(Datenbank& db, const QString& schluessel, int jahr, int betrieb);
// Per employee and firm the municipal-tax base and the U-Bahn levy of month `monat` (0: the year,
// then plus `korrektur` of the employee, rounded); a negative levy shows as 0.
std::vector<Zeile> GemeindeMonat(Datenbank& db, const QString& schluessel, int jahr, int monat, int betrieb,
                                 const std::map<int, double>& korrektur);
// "Bemessungen <name>, Kto.Nr.: <account>"
QString GemeindeTitel(const Gemeinde& g);

} // namespace Bemessungslisten
