#pragma once
// Internet transfers go through libcurl. The library, and the two dozen libraries it needs in
// turn (TLS, Kerberos, LDAP, SSH, ...), are loaded when the first transfer runs, not at every
// start of the program: the functions the program uses are looked up by name in "libcurl.so.4"
// once, and the library stays loaded until the program ends. The header supplies the types and
// constants; nothing of the program links the library itself.
#include "platform/Fehler.h"
#include <curl/curl.h>
#include <stdexcept>

namespace Internet {

// The transfer library cannot be loaded, lacks a function or cannot be started. The text says
// so in German and is meant for the user.
class BibliotheksFehler : public OrvFehler {
public:
    using OrvFehler::OrvFehler;
};

// The library's functions that the program calls.
struct Curl {
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    // The file transfers (help/clsInternetConnection) read the reply of a transfer and start afresh.
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
};

// The file name the library is loaded by (its soname).
inline constexpr const char* kBibliothek = "libcurl.so.4";

// The library, loaded and started (curl_global_init) on the first call; later calls return the
// same functions. Throws BibliotheksFehler; a failed load is tried again at the next call.
const Curl& Bibliothek();

// Loads and starts the library of the given file name, without keeping it for Bibliothek().
// Bibliothek() uses it with kBibliothek; tests give a name that does not exist.
Curl BibliothekLaden(const char* dateiname);

} // namespace Internet
