// The loadable SQLite extension orv_deutsch (liborv_deutsch.so beside the program): it registers the
// German collation "DEUTSCH" with the program's own comparison (data/KollationDeutsch.cpp), so that
// the standard sqlite3 tool can read, check and repair the program's databases:
//
//   sqlite3 -cmd '.load build/liborv_deutsch' LohnE1.mdb 'PRAGMA integrity_check'
//
// The collation is all the schema needs of the program: the text columns and their indexes declare
// it, the length checks use SQLite's own length(). The program's LIKE (letter case ignored for
// umlauts too) is registered by the program only; no table, index or check uses LIKE, and the
// tool keeps SQLite's own.
#include "data/KollationDeutsch.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

namespace {

// Registers the collation on one connection: at the `.load` and, as an automatic extension, on every
// connection the process opens afterwards.
int kollationAnmelden(sqlite3* db, char** fehler, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    // The same registration as the program's connections make (data/Datenbank.cpp).
    void* kontext = KollationDeutschAnlegen();
    const int rc = sqlite3_create_collation_v2(db, kKollationDeutsch, SQLITE_UTF16_ALIGNED, kontext,
                                               &KollationDeutschVergleichen, &KollationDeutschFreigeben);
    if (rc != SQLITE_OK) {
        KollationDeutschFreigeben(kontext);
        *fehler = sqlite3_mprintf("Die Sortierfolge %s konnte nicht angemeldet werden: %s", kKollationDeutsch,
                                  sqlite3_errstr(rc));
    }
    return rc;
}

} // namespace

// The name SQLite derives from the file name liborv_deutsch, so `.load` needs no entry point.
extern "C" __attribute__((visibility("default"))) int
sqlite3_orvdeutsch_init(sqlite3* db, char** fehler, const sqlite3_api_routines* api)
{
    const int rc = kollationAnmelden(db, fehler, api);
    if (rc != SQLITE_OK)
        return rc;
    // A file the tool's ".open" moves to later, or a connection of the tool's own (".recover" writes
    // through one), needs the collation as well; so the library stays loaded after this connection.
    const int rcAuto = sqlite3_auto_extension(reinterpret_cast<void (*)()>(&kollationAnmelden));
    return rcAuto == SQLITE_OK ? SQLITE_OK_LOAD_PERMANENTLY : rcAuto;
}
