#include "platform/Internet.h"

#include <QString>
#include <dlfcn.h>

namespace Internet {
namespace {

[[noreturn]] void nichtLadbar(const char* dateiname, const QString& grund)
{
    throw BibliotheksFehler(QStringLiteral("Die Bibliothek für Internetübertragungen (%1) kann nicht geladen werden: %2")
                                .arg(QString::fromLocal8Bit(dateiname), grund)
                                .toStdString());
}

template <typename Funktion>
void aufloesen(void* bibliothek, const char* dateiname, const char* name, Funktion& ziel)
{
    dlerror();
    void* adresse = dlsym(bibliothek, name);
    if (!adresse)
        nichtLadbar(dateiname, QStringLiteral("die Funktion %1 fehlt").arg(QString::fromLatin1(name)));
    ziel = reinterpret_cast<Funktion>(adresse);
}

} // namespace

Curl BibliothekLaden(const char* dateiname)
{
    // Never closed: the library keeps global state (its TLS set-up) for the rest of the program.
    void* bibliothek = dlopen(dateiname, RTLD_NOW | RTLD_LOCAL);
    if (!bibliothek) {
        // dlerror's English text goes to the log; the user reads what to do about it.
        if (const char* grund = dlerror())
            qWarning("dlopen %s: %s", dateiname, grund);
        nichtLadbar(dateiname, QStringLiteral("Die Datei fehlt, ist nicht lesbar oder passt nicht zu diesem System."));
    }
    decltype(&::curl_global_init) globalInit = nullptr;
    aufloesen(bibliothek, dateiname, "curl_global_init", globalInit);
    Curl c;
    aufloesen(bibliothek, dateiname, "curl_easy_init", c.easy_init);
    aufloesen(bibliothek, dateiname, "curl_easy_cleanup", c.easy_cleanup);
    aufloesen(bibliothek, dateiname, "curl_easy_setopt", c.easy_setopt);
    aufloesen(bibliothek, dateiname, "curl_easy_perform", c.easy_perform);
    aufloesen(bibliothek, dateiname, "curl_easy_strerror", c.easy_strerror);
    aufloesen(bibliothek, dateiname, "curl_slist_append", c.slist_append);
    aufloesen(bibliothek, dateiname, "curl_slist_free_all", c.slist_free_all);
    aufloesen(bibliothek, dateiname, "curl_easy_getinfo", c.easy_getinfo);
    aufloesen(bibliothek, dateiname, "curl_easy_reset", c.easy_reset);
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw BibliotheksFehler("Die Netzwerkbibliothek kann nicht gestartet werden.");
    return c;
}

const Curl& Bibliothek()
{
    // Loaded under the lock of the static's initialisation, so two first transfers at once load
    // and start it once; when it throws, the next call tries again.
    static const Curl curl = BibliothekLaden(kBibliothek);
    return curl;
}

} // namespace Internet
