/*
 * Checks the wording of reported errors: an OrvFehler shows its own text below a fixed first line
 * with the step as the title, while a standard exception is reported in German words of the
 * program's own.
 */
#include "OrvTest.h"
#include "Grundlagen/basFehler.h"
#include "platform/Fehler.h"

#include <new>
#include <stdexcept>

// What a handler shows: the system's words, the step as the title; never a library's English text.
class basFehlerTest : public orvtest::OrvTest {};

TEST_F(basFehlerTest, FehlerDesProgrammsMitTextUndSchritt)
{
    basFehler::FehlerMelden(OrvFehler(QStringLiteral("Die Datei fehlt.")), QStringLiteral("Speichern"));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    const auto& m = m_meldungen->meldungen()[0];
    EXPECT_EQ(m.text, QStringLiteral("Folgender Fehler ist aufgetreten:\nDie Datei fehlt."));
    EXPECT_EQ(m.titel, QStringLiteral("Speichern"));
    EXPECT_EQ(m.icon(), vb::vbCritical);
}

TEST_F(basFehlerTest, FehlerDerBibliothekInEigenenWorten)
{
    EXPECT_EQ(basFehler::Fehlertext(std::bad_alloc()),
              QStringLiteral("Der Arbeitsspeicher reicht für diesen Schritt nicht aus."));
    // The text imitates a standard library's range check. None of it may reach the message, which
    // speaks only of an unexpected error.
    basFehler::FehlerMelden(std::out_of_range("vector::_M_range_check: __n (which is 7) >= this->size()"),
                            QStringLiteral("Drucken"));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    const QString text = m_meldungen->meldungen()[0].text;
    EXPECT_FALSE(text.contains(QStringLiteral("vector"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("unerwarteter Fehler"))) << text.toStdString();
}
