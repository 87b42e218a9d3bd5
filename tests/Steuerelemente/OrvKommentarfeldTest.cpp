/*
 * Checks a help text field whose height follows its line count and which a button opens into a
 * longer, extended view. Each test gets its own shown field from the fixture, drives it by setters
 * or mouse clicks and compares the getters with the state of the inner widgets. The last test
 * hands the field to its property page and follows an edit from the page's inputs back into the
 * field.
 */
#include "Steuerelemente/OrvKommentarfeld.h"

#include "OrvTest.h"
#include "platform/Rtf.h"

#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class OrvKommentarfeldTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the field and torn down after it, so the field lives
        // wholly inside it.
        OrvTest::SetUp();
        m_feld = std::make_unique<OrvKommentarfeld>();
        m_feld->resize(400, 20);
        m_feld->show();
    }
    void TearDown() override
    {
        m_feld.reset();
        OrvTest::TearDown();
    }
    // The inner widgets are found by object name; findChild gives null for an unknown one, so
    // these names have to match the control's.
    QToolButton* knopf() const { return m_feld->findChild<QToolButton*>(QStringLiteral("cmdMehr")); }
    QTextBrowser* mehr() const { return m_feld->findChild<QTextBrowser*>(QStringLiteral("txtMehr")); }
    QLabel* label() const { return m_feld->findChild<QLabel*>(QStringLiteral("Label1")); }

    std::unique_ptr<OrvKommentarfeld> m_feld;
};

TEST_F(OrvKommentarfeldTest, CaptionReplacesApostrophes)
{
    // The text is stored already changed, so getter, label and Qt property agree on the double
    // quote.
    m_feld->setCaption(QStringLiteral("Dienstnehmer's Adresse"));
    EXPECT_EQ(m_feld->Caption(), QStringLiteral("Dienstnehmer\"s Adresse"));
    EXPECT_EQ(label()->text(), QStringLiteral("Dienstnehmer\"s Adresse"));
    EXPECT_EQ(m_feld->property("Caption").toString(), QStringLiteral("Dienstnehmer\"s Adresse"));
}

TEST_F(OrvKommentarfeldTest, HeightFollowsTheNumberOfLines)
{
    // 0 lines take the same height as 1, so the field does not shrink to nothing.
    m_feld->setAnzahlZeilen(0);
    const int null = m_feld->height();
    m_feld->setAnzahlZeilen(1);
    const int eins = m_feld->height();
    m_feld->setAnzahlZeilen(3);
    const int drei = m_feld->height();
    EXPECT_EQ(null, eins);
    EXPECT_GT(drei, eins);
    EXPECT_EQ(drei, m_feld->Zeilenhoehe(3) + 6);  // label and its 90 twips
    // The label has the same gap above and below it, so its height plus twice its y gives the
    // whole field.
    EXPECT_EQ(label()->height() + 2 * label()->y(), m_feld->height());
}

TEST_F(OrvKommentarfeldTest, ExtendedViewOpensAndCloses)
{
    m_feld->setAnzahlZeilen(2);
    m_feld->setAnzahlZeilenErweitert(6);
    m_feld->setTextErweitert(rtf::RtfAusText(QStringLiteral("Die ausführliche Hilfe")));
    m_feld->ErweitertAktivieren();
    EXPECT_FALSE(m_feld->ErweitertAktiv());  // Erweitert is off: nothing happens
    EXPECT_TRUE(knopf()->isHidden());

    m_feld->setErweitert(true);
    EXPECT_FALSE(knopf()->isHidden());
    EXPECT_TRUE(knopf()->isEnabled());
    EXPECT_EQ(knopf()->toolTip(), QStringLiteral("Liefert mehr und genauere Informationen"));
    // The closed height at two lines, needed below to show that closing brings back exactly this
    // size.
    const int zwei = m_feld->height();
    QTest::mouseClick(knopf(), Qt::LeftButton);
    EXPECT_TRUE(m_feld->ErweitertAktiv());
    // The getter reports the extended count while the view is open; the plain count of 2 is kept
    // and returns on closing.
    EXPECT_EQ(m_feld->AnzahlZeilen(), 6);
    EXPECT_GT(m_feld->height(), zwei);
    EXPECT_FALSE(mehr()->isHidden());
    EXPECT_EQ(mehr()->toPlainText(), QStringLiteral("Die ausführliche Hilfe"));
    EXPECT_EQ(knopf()->toolTip(), QStringLiteral("Schließt die Erweiterete Hilfefunktion"));

    QTest::mouseClick(knopf(), Qt::LeftButton);
    EXPECT_FALSE(m_feld->ErweitertAktiv());
    EXPECT_EQ(m_feld->AnzahlZeilen(), 2);
    EXPECT_EQ(m_feld->height(), zwei);
    EXPECT_TRUE(mehr()->isHidden());
    EXPECT_TRUE(knopf()->isEnabled());

    // A new caption closes the view and disables the button until an extended text comes again.
    m_feld->ErweitertAktivieren();
    EXPECT_TRUE(m_feld->ErweitertAktiv());
    m_feld->setCaption(QStringLiteral("Nächstes Feld"));
    EXPECT_FALSE(m_feld->ErweitertAktiv());
    EXPECT_FALSE(knopf()->isEnabled());
    EXPECT_EQ(m_feld->TextErweitert(), QString());
    m_feld->setTextErweitert(QStringLiteral("Text"));
    EXPECT_TRUE(knopf()->isEnabled());
}

TEST_F(OrvKommentarfeldTest, PropertySetLeavesOutDefaultsAndTheExtendedText)
{
    EXPECT_TRUE(m_feld->EigenschaftenSpeichern().isEmpty());
    m_feld->setCaption(QStringLiteral("Hinweis"));
    m_feld->setAnzahlZeilen(3);
    m_feld->setErweitert(true);
    m_feld->setTextErweitert(QStringLiteral("nicht gespeichert"));
    m_feld->setForeColor(Qt::red);
    const QVariantMap bag = m_feld->EigenschaftenSpeichern();
    // Caption, AnzahlZeilen, Erweitert and ForeColor make the four entries; the extended text is
    // set as well but not saved.
    EXPECT_EQ(bag.size(), 4);
    EXPECT_FALSE(bag.contains(QStringLiteral("TextErweitert")));

    OrvKommentarfeld geladen;
    geladen.EigenschaftenLaden(bag);
    EXPECT_EQ(geladen.Caption(), QStringLiteral("Hinweis"));
    EXPECT_EQ(geladen.AnzahlZeilen(), 3);
    EXPECT_TRUE(geladen.Erweitert());
    EXPECT_EQ(geladen.ForeColor(), QColor(Qt::red));
    // Not set above, so loading has to leave it at 1.
    EXPECT_EQ(geladen.AnzahlZeilenErweitert(), 1);
}

} // namespace

#include "Steuerelemente/OrvKommentarfeldEigenschaftsseite.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QPlainTextEdit>

namespace {

TEST_F(OrvKommentarfeldTest, PropertyPageEditsLinesAndCaption)
{
    proKommentarfeld seite;
    EXPECT_EQ(seite.windowTitle(), QStringLiteral("Eigenschaften Orv-Kommentarfeld"));
    auto* zeilen = seite.findChild<OrvTextBox*>(QStringLiteral("OrvTextBox1"));
    auto* text = seite.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(zeilen && text);
    m_feld->setAnzahlZeilen(0);
    m_feld->setCaption(QStringLiteral("Alt"));
    // Taking over the selection fills both inputs, yet that must not count as an edit.
    seite.SelectionChanged({m_feld.get()});
    EXPECT_FALSE(seite.Changed());
    EXPECT_EQ(zeilen->Text1()->angezeigterText(), QString());  // 0 lines show as an empty field
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Alt"));
    zeilen->setText(QStringLiteral("3"));
    text->setPlainText(QStringLiteral("Neu's"));
    EXPECT_TRUE(seite.Changed());
    // The caption passes the field's own replacement on its way, so the apostrophe in Neu's
    // arrives as a double quote.
    seite.ApplyChanges();
    EXPECT_EQ(m_feld->AnzahlZeilen(), 3);
    EXPECT_EQ(m_feld->Caption(), QStringLiteral("Neu\"s"));
}

} // namespace
