#pragma once
// The directory of Austrian banks the transfer window offers for the bank identifier of a firm's
// bank line: sort code, name and the EDI identifier of the institute that receives the payment
// orders. Part of the program (monthend/Bankenverzeichnis.inc), in ascending order of sort code.
#include <QString>
#include <QStringList>

#include <vector>

namespace Bankenverzeichnis {

struct Bank {
    QString blz;
    QString name;
    QString kennung;
};

// Every bank of the directory, ascending sort codes.
const std::vector<Bank>& Banken();
// The grid rows: sort code, TAB, name, TAB, identifier.
QStringList Zeilentexte();

// The grid fgrBanken: three left-aligned columns whose header texts are padded to 8, 59 and 25
// characters, a hidden sort-key column and a hidden spare column; column 0 sorts as a number,
// 1 and 2 as texts.
QString Formatzeile();
inline constexpr const char* kTag = "<Sort0/Z<Sort1/B<Sort2/B";
inline constexpr int kSpalteKennung = 2;

inline constexpr const char* kHinweisDoppelklick =
    "Doppelklicken Sie die zutreffende Bankenkennung! Vorsicht! Unrichtige Bankenkennungen führen zur Zurückweisung der "
    "Überweisung!";
inline constexpr const char* kHinweisUebergeordnet =
    "Beachten Sie bitte, dass sich die Bankenkennung auf die übergeordnete Bank bezieht (nicht auf einzelne Filialen).";

} // namespace Bankenverzeichnis
