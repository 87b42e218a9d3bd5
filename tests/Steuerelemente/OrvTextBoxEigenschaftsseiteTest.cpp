/*
 * Drives the property page of the text box with two fields selected at once. Selecting loads the
 * first field's values into the page's controls without counting as an edit. Edits to those
 * controls then mark the page as changed, and applying writes the page's values to both fields,
 * including ones nobody edited.
 */
#include "Steuerelemente/OrvTextBoxEigenschaftsseite.h"

#include "OrvTest.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

class OrvTextBoxEigenschaftsseiteTest : public orvtest::OrvTest {};

TEST_F(OrvTextBoxEigenschaftsseiteTest, ShowsTheFirstFieldAndAppliesToAll)
{
    proTextbox seite;
    EXPECT_EQ(seite.windowTitle(), QStringLiteral("Eigenschaften Orv-Textbox"));
    auto* format = seite.findChild<QComboBox*>(QStringLiteral("comFormat"));
    ASSERT_NE(format, nullptr);
    ASSERT_EQ(format->count(), 8);
    EXPECT_EQ(format->itemText(2), QStringLiteral("2 - vbEingabeBeträge"));
    auto* caption = seite.findChild<OrvTextBox*>(QStringLiteral("txt3"));
    auto* komma = seite.findChild<OrvTextBox*>(QStringLiteral("txt0"));
    auto* laenge = seite.findChild<OrvTextBox*>(QStringLiteral("txt4"));
    auto* max = seite.findChild<OrvTextBox*>(QStringLiteral("txt1"));
    auto* min = seite.findChild<OrvTextBox*>(QStringLiteral("txt2"));
    auto* erforderlich = seite.findChild<QCheckBox*>(QStringLiteral("chkEingabeErforderlich"));
    auto* fehler = seite.findChild<QPlainTextEdit*>(QStringLiteral("txtFehler"));
    // Stops here if a control was not found by its object name, since the lines below dereference
    // these pointers.
    ASSERT_TRUE(caption && komma && laenge && max && min && erforderlich && fehler);

    // Only a is set up; b stays as constructed, so the caption and format it shows after applying
    // must have come from the page.
    OrvTextBox a, b;
    a.setCaption(QStringLiteral("Betrag"));
    a.setEingabeFormat(vbEingabeBetraege);
    a.setMaxValue(QStringLiteral("1000"));
    seite.SelectionChanged({&a, &b});
    EXPECT_FALSE(seite.Changed());
    // The list index is compared directly with the format constant, so the entries must stay in
    // the order of the constants' values.
    EXPECT_EQ(format->currentIndex(), vbEingabeBetraege);
    EXPECT_EQ(caption->Text1()->angezeigterText(), QStringLiteral("Betrag"));
    // No decimals were set on a; the 2 comes with the amount format.
    EXPECT_EQ(komma->Text1()->angezeigterText(), QStringLiteral("2"));
    EXPECT_EQ(laenge->Text1()->angezeigterText(), QString());  // MaxLength 0 shows as an empty field
    EXPECT_EQ(max->Text1()->angezeigterText(), QStringLiteral("1000"));

    komma->setText(QStringLiteral("3"));
    min->setText(QStringLiteral("5"));
    laenge->setText(QStringLiteral("8"));
    fehler->setPlainText(QStringLiteral("Zu klein!"));
    EXPECT_TRUE(seite.Changed());
    // Contradicts the minimum of 5 typed above on purpose: the unticked box must lose when the
    // page is applied.
    erforderlich->setChecked(false);
    seite.ApplyChanges();
    for (OrvTextBox* t : {&a, &b}) {
        EXPECT_EQ(t->Caption(), QStringLiteral("Betrag"));
        EXPECT_EQ(t->EingabeFormat(), vbEingabeBetraege);
        EXPECT_EQ(t->AnzahlKomma(), 3);  // the page's decimals win over the format's default
        EXPECT_TRUE(t->EingabeErforderlich());  // a minimum makes the input required
        EXPECT_EQ(t->MinValue().toString(), QStringLiteral("5"));
        EXPECT_EQ(t->MaxLength(), 8);
        EXPECT_EQ(t->MeldungFehler(), QStringLiteral("Zu klein!"));
    }
}

} // namespace
