/*
 * Checks MsgBox along both of its routes: answered by the fixture's responder, which logs each
 * call, and shown as a real QMessageBox once that responder is taken out. The default answer is
 * also tested on its own as a pure function of the style value, with no box and no fixture.
 */
#include "OrvTest.h"
#include "platform/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using namespace vb;

class MsgBoxTest : public orvtest::OrvTest {};

TEST_F(MsgBoxTest, ResponderRecordsAndAnswersFromScript)
{
    // One answer is queued, so the first call uses it up and the two after it fall back to their
    // default buttons.
    m_meldungen->antworte(vbNo);
    EXPECT_EQ(MsgBox("Soll diese Datei überschrieben werden?", vbYesNo + vbQuestion, "T"), vbNo);
    // an empty script answers with the default button
    EXPECT_EQ(MsgBox("Weiter?", vbYesNo + vbQuestion + vbDefaultButton2), vbNo);
    EXPECT_EQ(MsgBox("Weiter?", vbYesNoCancel), vbYes);
    ASSERT_EQ(m_meldungen->meldungen().size(), 3u);
    const auto& m = m_meldungen->meldungen().front();
    EXPECT_EQ(m.icon(), vbQuestion);
    // The style was passed as one sum, vbYesNo + vbQuestion; the record splits it back into icon
    // and buttons.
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

// A real box (no responder): its buttons carry the system's German captions, and the one clicked
// gives its answer.
TEST_F(MsgBoxTest, KnoepfeMitDeutscherBeschriftung)
{
    // `klick` indexes `texte`, not the order on screen: with vbYesNoCancel, 1 picks "&Nein" and so
    // expects vbNo.
    struct Fall { int stil; QStringList texte; int klick; int antwort; };
    const Fall faelle[] = {
        {vbYesNoCancel, {"&Ja", "&Nein", "Abbrechen"}, 1, vbNo},
        {vbOKCancel, {"OK", "Abbrechen"}, 0, vbOK},
        {vbAbortRetryIgnore, {"&Abbrechen", "&Wiederholen", "&Ignorieren"}, 2, vbIgnore},
        {vbRetryCancel, {"&Wiederholen", "Abbrechen"}, 1, vbCancel},
    };
    // With an empty responder MsgBox opens a real box; the previous one is kept to be put back
    // after the loop.
    const MsgBoxResponder vorher = MsgBoxResponderSetzen({});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.stil);
        QStringList gesehen;
        // Queued before the call because MsgBox blocks until answered: the timer fires inside the
        // box's own event loop.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    for (QAbstractButton* b : box->buttons())
                        gesehen << b->text();
                    for (QAbstractButton* b : box->buttons())
                        if (b->text() == f.texte.value(f.klick))
                            b->click();
                }
        });
        const int antwort = MsgBox(QStringLiteral("Weiter?"), f.stil);
        // Button order depends on the platform's style, so both lists are sorted and only the
        // captions are compared.
        gesehen.sort();
        QStringList erwartet = f.texte;
        erwartet.sort();
        EXPECT_EQ(gesehen, erwartet);
        EXPECT_EQ(antwort, f.antwort);
    }
    MsgBoxResponderSetzen(vorher);
}
