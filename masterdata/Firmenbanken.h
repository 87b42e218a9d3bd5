#pragma once
// The bank accounts of a firm (up to three bank lines) as the bank-transfer window lists them:
// fields 4 to 6 of the firm's `Diverses` text, each five parts joined by TAB (name, BLZ, account
// number, bank identifier, sender identifier); an empty line 1 is completed from the firm's older
// single-account columns; a line of fewer than 11 characters that does not begin with "Ü" is a
// free line. Read from the firm arrays in memory, for the company data XML and the transfer window.
#include <QString>
#include <QStringList>

#include <array>

namespace Firmenbanken {

// The three lines of firm index `firma` (1 to 21), each as its five parts (a free line: five
// empty parts).
std::array<QStringList, 3> Bankzeilen(int firma);

} // namespace Firmenbanken
