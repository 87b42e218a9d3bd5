#pragma once
// A snapshot of an open database in a new file `ziel` (which must not exist): every page copied by
// the engine's online backup inside one read transaction, so a writer that commits meanwhile cannot
// tear it; about as fast as a copy of the file, and unlike VACUUM INTO no index is built anew.
// `ziel` is a working copy (written without syncing to disk); on a failure it is removed.
// Throws DatenbankFehler.
#include <QString>

class Datenbank;

void DatenbankSchnappschuss(Datenbank& quelle, const QString& ziel);
