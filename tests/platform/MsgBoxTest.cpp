#include "OrvTest.h"
#include "platform/MsgBox.h"

using namespace vb;

class MsgBoxTest : public orvtest::OrvTest {};

TEST_F(MsgBoxTest, ResponderRecordsAndAnswersFromScript)
{
    m_meldungen->antworte(vbNo);
    EXPECT_EQ(MsgBox("Soll diese Datei überschrieben werden?", vbYesNo + vbQuestion, "T"), vbNo);
    // an empty script answers with the default button
    EXPECT_EQ(MsgBox("Weiter?", vbYesNo + vbQuestion + vbDefaultButton2), vbNo);
    EXPECT_EQ(MsgBox("Weiter?", vbYesNoCancel), vbYes);
    ASSERT_EQ(m_meldungen->meldungen().size(), 3u);
    const auto& m = m_meldungen->meldungen().front();
    EXPECT_EQ(m.icon(), vbQuestion);
    EXPECT_EQ(m.buttons(), vbYesNo);
    EXPECT_EQ(m.titel, "T");
    EXPECT_TRUE(m_meldungen->enthaelt("überschrieben"));
}

TEST(MsgBoxStandard, DefaultAnswerFollowsDefaultButton)
{
    struct Fall { int stil; int antwort; };
    const Fall faelle[] = {
        {vbOKOnly, vbOK}, {vbOKCancel + vbDefaultButton2, vbCancel},
        {vbAbortRetryIgnore + vbDefaultButton3, vbIgnore}, {vbRetryCancel, vbRetry},
        {vbYesNo + vbCritical + vbDefaultButton3, vbYes},  // beyond the buttons: the first
    };
    for (const auto& f : faelle)
        EXPECT_EQ(MsgBoxStandardantwort(f.stil), f.antwort) << f.stil;
}
