#pragma once
// Names of table cases. GoogleTest allows only letters, digits and "_" in a case's name, and CTest
// lists the name, so a case named from its data reads as what it tests instead of a byte dump.
#include <QString>
#include <string>

namespace orvtest {

// A text as part of a case name: ASCII letters and digits as they stand, umlauts and ß written out
// ("Ä" gives "Ae"), accents dropped, every run of other characters one "_", none at the ends.
std::string Namensteil(const QString& text);
inline std::string Namensteil(const char* utf8) { return Namensteil(QString::fromUtf8(utf8)); }

} // namespace orvtest
