#pragma once
// The rules of the company window's single fields that need no window: the hint texts by code, the
// federal state proposed from the postcode, the padding of the number fields when they are left,
// the two year checks of the new-foundation period, and where an insurer entry goes in the grid.
// The window (masterdata/Fenster/frmFirmenstammdaten) asks these and shows the result.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace FirmenstammdatenRegeln {

// The statistics office's public web address, named in the hint of the municipality code.
inline constexpr const char* kStatistikAdresse = "www.statistik.at";

// The hint of a code in hint markup ("[...]" bold, "<...>" highlighted, "|" line break); the empty
// text for code 0 and for a code the window does not use.
QString Hinweis(uint8_t code);
// The codes the window uses (for the tests: every one has a text).
std::vector<uint8_t> Hinweiscodes();

// The federal state proposed when the empty field is entered: from the postcode's first
// character, "3" gives "2", "4" gives "3", "5" gives "4", "6" gives nothing, any other is taken
// as it is; an empty postcode gives nothing.
QString BundeslandVorschlag(const QString& plz);
// The name of a federal state's code in the system's order (1 Wien, 2 Niederösterreich,
// 3 Oberösterreich, 4 Salzburg, 5 Tirol, 6 Vorarlberg, 7 Burgenland, 8 Steiermark, 9 Kärnten),
// shown beside the code so that a wrong digit is seen; "" for no code, "unbekannt" for any other.
QString BundeslandName(const QString& code);

// The number fields when they are left: a value above 0 with fewer than seven characters gets
// leading zeros to seven digits (register and tax number); a single digit of the tax office
// number gets a leading "0"; the special variant shows three digits (empty stays empty).
QString SiebenstelligAuffuellen(const QString& text);
QString FinanzamtnummerAuffuellen(const QString& text);
QString SonderversionAnzeigen(const QString& text);

// The new-foundation years may be left when: the from-year is 0 or not before the payroll year
// minus 1; the to-year lies from the from-year to the from-year plus 1 (empty counts as 0).
bool VonJahrVerlassbar(const QString& vonJahr, int abrechnungsjahr);
bool BisJahrVerlassbar(const QString& vonJahr, const QString& bisJahr);

// A municipality's postcode-and-town text may be left when it is empty or begins with a postcode
// (its first four characters read as a number of at least 1000).
bool GemeindeOrtGueltig(const QString& text);

// The insurer entry's target row among the grid's data rows (fund and account of each, 1 = the first
// data row): the first row whose fund reads as the fund typed and whose account, without its
// leading zeros, equals the account typed exactly; 0 when none matches.
struct Kontozeile {
    QString fonds, konto;
};
int KontozeileFinden(const std::vector<Kontozeile>& zeilen, const QString& fonds, const QString& konto);

// The account field's own key rule, before the key filter: only digits, letters and Backspace
// pass (codes below 48 except 8, 58 to 64, 91 to 96 and above 122 are refused: 0).
int KontonummerTaste(int keyAscii);

} // namespace FirmenstammdatenRegeln
