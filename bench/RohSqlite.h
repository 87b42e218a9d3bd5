#pragma once
// The raw baseline of a reading: one connection of its own through the SQLite C API, every value
// of every row taken into a plain C++ value (whole number, double or UTF-8 text, one row at a
// time), without Qt, conversions or anything built from the values.
#include "data/Datenbank.h"
#include "data/KollationDeutsch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench::roh {

struct Wert {
    int typ = SQLITE_NULL;
    int64_t ganz = 0;
    double zahl = 0;
    std::string text;
};

struct Verbindung {
    sqlite3* db = nullptr;
    explicit Verbindung(const std::string& pfad)
    {
        if (sqlite3_open_v2(pfad.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_busy_timeout(db, kWartezeitAndereStationMs);
        // The text columns are declared with the German collation; the statements of the
        // baselines compare no text, or compare it with "*", where a plain comparison of the
        // bytes agrees.
        sqlite3_create_collation(db, kKollationDeutsch, SQLITE_UTF8, nullptr,
                                 [](void*, int la, const void* a, int lb, const void* b) {
                                     const int r = std::memcmp(a, b, static_cast<size_t>(std::min(la, lb)));
                                     return r != 0 ? r : la - lb;
                                 });
    }
    ~Verbindung() { sqlite3_close(db); }
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;

    // Runs one statement with its whole-number parameters bound in order and reads every value of
    // every row into `zeile`, counting the values in `anzahl`; returns the number of rows.
    int lesen(const char* sql, std::vector<Wert>& zeile, size_t& anzahl, std::initializer_list<int64_t> parameter = {})
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        int stelle = 0;
        for (const int64_t p : parameter)
            sqlite3_bind_int64(s, ++stelle, p);
        const int spalten = sqlite3_column_count(s);
        zeile.resize(std::max(zeile.size(), static_cast<size_t>(spalten)));
        int zeilen = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++zeilen;
            anzahl += static_cast<size_t>(spalten);
            for (int i = 0; i < spalten; ++i) {
                Wert& w = zeile[static_cast<size_t>(i)];
                w.typ = sqlite3_column_type(s, i);
                if (w.typ == SQLITE_INTEGER)
                    w.ganz = sqlite3_column_int64(s, i);
                else if (w.typ == SQLITE_FLOAT)
                    w.zahl = sqlite3_column_double(s, i);
                else if (w.typ != SQLITE_NULL)
                    w.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                  static_cast<size_t>(sqlite3_column_bytes(s, i)));
            }
        }
        sqlite3_finalize(s);
        return zeilen;
    }
};

} // namespace bench::roh
