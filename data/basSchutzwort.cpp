/*
 * Turns a password into a salted Argon2 hash with libsodium and checks entries against it. Both
 * directions upper-case the word and encode it as UTF-8 in the same way, so case doesn't matter;
 * changing one side alone would make stored hashes fail.
 */
#include "data/basSchutzwort.h"

#include "platform/Einstellungsspeicher.h"
#include "platform/vb.h"

#include <sodium.h>
#include <stdexcept>

namespace basSchutzwort {

namespace {

void sodiumBereit()
{
    // The static makes sodium_init run once; later calls only look at the stored result.
    static const int rc = sodium_init();
    if (rc < 0)
        throw std::runtime_error("libsodium kann nicht gestartet werden.");
}

} // namespace

QString SchutzwortVerschluesseln(const QString& klartext)
{
    if (klartext.isEmpty())
        return QString();
    sodiumBereit();
    QByteArray wort = vb::UCase(klartext).toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(hash, wort.constData(), static_cast<unsigned long long>(wort.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Wipes the plain bytes of this copy before the error check, so they go even when hashing
    // fails.
    sodium_memzero(wort.data(), static_cast<size_t>(wort.size()));
    if (rc != 0)
        throw std::runtime_error("Das Schutzwort kann nicht verschlüsselt werden.");
    return QString::fromLatin1(hash);
}

bool IstSchutzwortHash(const QString& gespeichert) { return gespeichert.startsWith(QLatin1String("$argon2")); }

bool SchutzwortPruefen(const QString& gespeichert, const QString& eingabe)
{
    if (!IstSchutzwortHash(gespeichert))
        return false;
    sodiumBereit();
    const QByteArray hash = gespeichert.toLatin1();
    QByteArray wort = vb::UCase(eingabe).toUtf8();
    // Salt and cost limits are read from the stored hash, so hashes made with other limits still
    // verify.
    const bool gleich = crypto_pwhash_str_verify(hash.constData(), wort.constData(), static_cast<unsigned long long>(wort.size())) == 0;
    sodium_memzero(wort.data(), static_cast<size_t>(wort.size()));
    return gleich;
}

QString StandardSchutzwortAdministrator()
{
    return Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), QStringLiteral("Vorgaben"),
                                            QStringLiteral("Administratorschutzwort"), QStringLiteral("KWOLT"));
}

} // namespace basSchutzwort
