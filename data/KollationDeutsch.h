#pragma once
// The German collation "DEUTSCH" that every text column of the program's databases declares:
// German order, letter case ignored, umlauts sorted with their base letter ("Müller" sorts beside
// "Muller" and equals "MÜLLER").
//
// One comparison for two users: the program registers it on each of its connections
// (data/Datenbank.cpp), and the loadable SQLite extension `orv_deutsch` (data/erweiterung/)
// registers the very same functions, so that the standard sqlite3 tool can check and repair a
// database outside the program with the order its indexes were built in. This header needs neither
// Qt SQL nor SQLite's headers, so that both can include it.

// Name of the collation as the schema declares it.
inline constexpr const char* kKollationDeutsch = "DEUTSCH";

// The comparison state of one connection (it holds the collator). SQLite releases it through
// `KollationDeutschFreigeben`, the collation's destructor; when the registration fails, the caller
// releases it.
void* KollationDeutschAnlegen();
void KollationDeutschFreigeben(void* kontext);

// The comparison as SQLite calls it: two texts in UTF-16 of the machine's byte order (registered
// with SQLITE_UTF16_ALIGNED), their lengths in bytes; returns -1, 0 or 1.
int KollationDeutschVergleichen(void* kontext, int laenge1, const void* text1, int laenge2, const void* text2);
