#pragma once
// What a folder database found on disk must be before this program opens or restores it: a folder
// database at all, and of a version this program knows. Implemented with the folder's schema
// (data/basDatenbanken.cpp).
#include "data/Datenbank.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace basDatenbanken {

// Whether `db` is a folder database at all: it holds every table a folder database has had from
// its first version (those the opening adds, FehlendeTabellenAnlegen, aside) and a `DBVersion`
// row. The general database, for one, is not.
bool IstOrdnerDB(Datenbank& db);

// The version of a folder database written by a newer program (its highest `DBVersion` above
// kOrdnerDBVersion); none when this program knows the file's version. Such a file is neither
// opened nor restored: this program would take its newer data for data of its own.
std::optional<int16_t> NeuereOrdnerDBVersion(Datenbank& db);
// The message that refuses the file `pfad` of that newer `version`, naming both versions.
QString NeuereOrdnerDBText(const QString& pfad, int16_t version);

} // namespace basDatenbanken
