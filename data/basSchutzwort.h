#pragma once
// Passwords of the users are kept only as libsodium hashes (crypto_pwhash_str), never in clear.
// The login compares passwords in capitals, so the hash is taken of the capitalised text.
#include <QString>

namespace basSchutzwort {

// The hash stored in `OrdnerBenutzer.Schutzwort` for a password; an empty password stays empty
// (no user). Throws std::runtime_error when hashing fails (out of memory).
QString SchutzwortVerschluesseln(const QString& klartext);

// True when `eingabe` (compared in capitals) matches the stored hash. A stored value that is not a
// hash never matches.
bool SchutzwortPruefen(const QString& gespeichert, const QString& eingabe);

// True when the stored value is a hash made by SchutzwortVerschluesseln.
bool IstSchutzwortHash(const QString& gespeichert);

// What the memory copy of a user's password holds when the stored value is neither empty nor a
// hash: no entry matches it, so such a user is admitted by nobody (an empty value is a user
// without password).
inline const QString kKeinZugang = QStringLiteral("!");

// The administrator's password of a new installation: the setting "Administratorschutzwort" in
// the section "Vorgaben" of application "Orv", by default "KWOLT".
QString StandardSchutzwortAdministrator();

} // namespace basSchutzwort
