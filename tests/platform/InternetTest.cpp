// The transfer library is loaded on first use only, and a missing one is reported in German.
#include "platform/Internet.h"

#include <cstring>
#include <gtest/gtest.h>
#include <link.h>
#include <string>

namespace {

bool TransferbibliothekGeladen()
{
    bool geladen = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* ergebnis) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "libcurl"))
                *static_cast<bool*>(ergebnis) = true;
            return 0;
        },
        &geladen);
    return geladen;
}

TEST(InternetTest, AMissingLibraryIsReportedInGerman)
{
    try {
        Internet::BibliothekLaden("libcurl-gibt-es-nicht.so.4");
        FAIL() << "no error for a missing library";
    } catch (const Internet::BibliotheksFehler& f) {
        EXPECT_NE(std::string(f.what()).find("Die Bibliothek für Internetübertragungen (libcurl-gibt-es-nicht.so.4) "
                                             "kann nicht geladen werden: "),
                  std::string::npos)
            << f.what();
    }
}

// In a fresh process (the death-test child is started anew): the program's libraries bring no
// libcurl with them, the first transfer loads it.
TEST(InternetTest, TheLibraryIsLoadedAtTheFirstTransferNotAtTheStart)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool vorher = TransferbibliothekGeladen();
            const Internet::Curl& curl = Internet::Bibliothek();
            const bool nachher = TransferbibliothekGeladen() && curl.easy_init && curl.easy_perform;
            std::exit(!vorher && nachher ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
