/*
 * Checks the entry-field helpers of basEingabe on real QLineEdit widgets: selecting on focus,
 * formatting amounts, checking and reading dates, and blanking zeros. Most tests give one shared
 * field a "Tag" property and a text, call one helper and compare the text, the return value or the
 * recorded messages. The tag steers what a helper does with the text, while the globals
 * gDezimalpunkt and gAbrechnungsjahr supply the number style and the year for dates typed without
 * one. One test wires the helpers to focus events in a window instead of calling them directly.
 */
#include "OrvTest.h"
#include "Formulare/basEingabe.h"
#include "Grundlagen/basKontext.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class basEingabeTest : public orvtest::OrvTest {
protected:
    // The base class goes first, so these two values stand whatever it prepares. Tests change both
    // globals without restoring them and rely on this to start again with 2010 and the comma
    // system.
    void SetUp() override
    {
        OrvTest::SetUp();
        gAbrechnungsjahr = 2010;
        gDezimalpunkt = 0;
    }
    // Hands out the same widget on every call, so a second call overwrites tag and text behind the
    // pointer returned earlier. The fixture owns it; callers must not delete it.
    QLineEdit* feld(const QString& tag, const QString& text)
    {
        m_feld.setProperty("Tag", tag);
        m_feld.setText(text);
        return &m_feld;
    }
    QLineEdit m_feld;
};

// Only a bare "0" is emptied, and only under some tags: "B9999" and "Monat" clear it, "Z", "Z211"
// and no tag keep it. "0,00" stays even under "B9999".
TEST_F(basEingabeTest, FeldMarkierenLeertEineNullNurInTypisiertenFeldern)
{
    struct { const char* tag; const char* text; const char* danach; } faelle[] = {
        {"B9999", "0", ""}, {"Monat", "0", ""}, {"Z", "0", "0"}, {"Z211", "0", "0"}, {"", "0", "0"},
        {"B9999", "0,00", "0,00"}, {"G", "Maier", "Maier"},
    };
    for (const auto& f : faelle) {
        QLineEdit* e = feld(QString::fromUtf8(f.tag), QString::fromUtf8(f.text));
        // Moving the cursor drops any selection, so the one checked below comes from
        // FeldMarkieren.
        e->setCursorPosition(0);
        basEingabe::FeldMarkieren(e);
        EXPECT_EQ(e->text(), QString::fromUtf8(f.danach)) << f.tag << " " << f.text;
        EXPECT_EQ(e->selectedText(), e->text()) << f.tag << " " << f.text;
        // QLineEdit reports -1 when nothing is selected, which is the case once the zero has been
        // cleared.
        EXPECT_EQ(e->selectionStart(), e->text().isEmpty() ? -1 : 0);
    }
}

// A point is read by what follows it: "1234.5" is a decimal and gives "1.234,50", while "1.000" is
// one thousand and gives "1.000,00". Zero and unreadable text become empty, and "0,005" rounds up
// to "0,01".
TEST_F(basEingabeTest, BetragsfeldFormatierenImKommasystem)
{
    struct { const char* ein; const char* aus; } faelle[] = {
        {"1.234,5", "1.234,50"}, {"1234,5", "1.234,50"}, {"1234.5", "1.234,50"}, {"12.5", "12,50"},
        {"0,00", ""}, {"0", ""}, {"abc", ""}, {"", ""}, {"-7", "-7,00"}, {"1000", "1.000,00"},
        {"1.000", "1.000,00"}, {"12.345.678,9", "12.345.678,90"}, {"0,005", "0,01"},
    };
    for (const auto& f : faelle) {
        QLineEdit* e = feld(QStringLiteral("B"), QString::fromUtf8(f.ein));
        basEingabe::BetragsfeldFormatieren(e);
        EXPECT_EQ(e->text(), QString::fromUtf8(f.aus)) << f.ein;
    }
}

// Leaving an amount field a second time must keep its value, also from 1,000 on and also where
// the system writes amounts with a decimal point.
TEST_F(basEingabeTest, BetragsfeldBehaeltBeimZweitenVerlassenSeinenWert)
{
    for (int dezimalpunkt : {0, -1}) {
        gDezimalpunkt = int16_t(dezimalpunkt);
        for (const char* ein : {"1234,5", "1000", "999", "1234567,89"}) {
            QString text = QString::fromUtf8(ein);
            // The inputs are written with a comma, so in the point system "1234,5" is entered as
            // "1234.5".
            if (dezimalpunkt == -1) text.replace(u',', u'.');
            QLineEdit* e = feld(QStringLiteral("B"), text);
            basEingabe::BetragsfeldFormatieren(e);
            const QString einmal = e->text();
            basEingabe::BetragsfeldFormatieren(e);
            EXPECT_EQ(e->text(), einmal) << ein << " Dezimalpunkt " << dezimalpunkt;
            // An empty text formats to an empty text, so without this check a formatter that wiped
            // the amount would pass the comparison above.
            EXPECT_FALSE(einmal.isEmpty());
        }
    }
    // The loop only compares the two passes with each other; this pins the written form with its
    // group comma and decimal point.
    gDezimalpunkt = -1;
    QLineEdit* e = feld(QStringLiteral("B"), QStringLiteral("1234.5"));
    basEingabe::BetragsfeldFormatieren(e);
    EXPECT_EQ(e->text(), QStringLiteral("1,234.50"));
}

// The same through a field as a window wires it: typed through the key filter, selected on
// getting the focus, formatted on losing it, left twice.
TEST_F(basEingabeTest, BetragsfeldImFensterZweimalVerlassen)
{
    // Returning false lets the field still handle its own focus event. The handler lives outside
    // the loop because each window's fields can send events until they are destroyed.
    struct Handler : QObject {
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // A field that is being destroyed is no line edit any more: it loses the focus then.
            auto* f = qobject_cast<QLineEdit*>(o);
            if (!f) return false;
            if (e->type() == QEvent::FocusIn) basEingabe::FeldMarkieren(f);
            if (e->type() == QEvent::FocusOut) basEingabe::BetragsfeldFormatieren(f);
            return false;
        }
    } handler;
    gHoechstbetrag = 999999;
    for (const int16_t dezimalpunkt : {int16_t(0), int16_t(-1)}) {
        gDezimalpunkt = dezimalpunkt;
        QWidget fenster;
        auto* betrag = new QLineEdit(&fenster);
        betrag->setProperty("Tag", QStringLiteral("B"));
        basNET::FilterEinhaengen(betrag);
        betrag->installEventFilter(&handler);
        auto* anderes = new QLineEdit(&fenster);
        anderes->move(0, 40);
        fenster.show();
        // Qt delivers focus events only within the active window; without this the handler would
        // not run on setFocus.
        QApplication::setActiveWindow(&fenster);

        betrag->setFocus();
        QTest::keyClicks(betrag, QStringLiteral("1234,5"));  // "," or "." types the decimal mark
        anderes->setFocus();
        const QString erwartet = dezimalpunkt == -1 ? QStringLiteral("1,234.50") : QStringLiteral("1.234,50");
        EXPECT_EQ(betrag->text(), erwartet);
        betrag->setFocus();
        EXPECT_EQ(betrag->selectedText(), erwartet);
        anderes->setFocus();
        EXPECT_EQ(betrag->text(), erwartet) << "Dezimalpunkt " << dezimalpunkt;
    }
}

// With 2010 as accounting year, "1.2." becomes 01.02.2010. Two-digit years split at 30: "29" gives
// 2029, "30" gives 1930. A year before 1900 is replaced by 2010 after the day was checked against
// the typed year, so 29.2.1896 passes and rolls over to 01.03.2010, while 29.2.1897 is refused.
// The number after "+" caps the year: "Datum+1" accepts up to 2011, plain "Datum" even 2050.
TEST_F(basEingabeTest, DatumsfeldPruefen)
{
    // A date that gives none stands as typed, refused with its reason; it is never emptied.
    struct { const char* tag; const char* text; int ergebnis; const char* danach; } faelle[] = {
        {"Datum", "1.2.", 0, "01.02.2010"},
        {"Datum", "1.2", 0, "01.02.2010"},
        {"Datum", "12.", 2, "Es fehlt der Monat (Tag.Monat.Jahr, z. B. 1.3.2008)."},
        {"Datum", "12", 2, "Tag, Monat und Jahr stehen durch Punkte getrennt, z. B. 1.3.2008."},
        {"Datum", "", -1, ""},
        {"Datum", "31.12.1930", 0, "31.12.1930"},
        {"Datum", "31.12.1929", 2, "Ein Jahr vor 1930 gilt hier nicht."},
        {"Datum", "1.1.1899", 0, "01.01.2010"},
        {"Datum", "29.2.1896", 0, "01.03.2010"},
        {"Datum", "29.2.1897", 2, "Einen 29. Februar hat das Jahr 1897 nicht."},
        {"Datum", "1.1.20100", 2, "Ein Jahr hat höchstens vier Ziffern."},
        {"Datum", "1.1.2050", 0, "01.01.2050"},
        {"Datum", "1.1.29", 0, "01.01.2029"},
        {"Datum", "1.1.30", 0, "01.01.1930"},
        {"Datum", "31.2.2010", 2, "Einen 31. Tag hat der Februar nicht."},
        {"Datum", "32.12.2008", 2, "Einen 32. Tag hat kein Monat."},
        {"Datum", "01.13.2008", 2, "Einen 13. Monat hat kein Jahr."},
        {"Datum", "2000", 2, "Tag, Monat und Jahr stehen durch Punkte getrennt, z. B. 1.3.2008."},
        {"Datum", "a.b.c", 2, "Ein Datum besteht aus Ziffern und Punkten (Tag.Monat.Jahr, z. B. 1.3.2008)."},
        {"Datum+1", "1.1.2012", 2, "Hier gilt ein Jahr bis 2011."},
        {"Datum+1", "31.12.2011", 0, "31.12.2011"},
        {"Datum+1-1", "1.1.2011", 0, "01.01.2011"},
        {"Datum+2-2", "1.1.2012", 0, "01.01.2012"},
        {"Datum+2-2", "1.1.2013", 2, "Hier gilt ein Jahr bis 2012."},
        {"Datum+0-0", "1.1.2011", 2, "Hier gilt ein Jahr bis 2010."},
        {"Datum+0-0", "31.12.2010", 0, "31.12.2010"},
    };
    for (const auto& f : faelle) {
        QLineEdit* e = feld(QString::fromUtf8(f.tag), QString::fromUtf8(f.text));
        m_meldungen->leeren();
        // The 0 suppresses the message box. The result is 0 for a valid date, -1 for an empty
        // field and 2 for a refusal.
        EXPECT_EQ(basEingabe::DatumsfeldPruefen(e, 0), f.ergebnis) << f.tag << " " << f.text;
        // For a refusal, danach holds the expected reason instead of the resulting text.
        if (f.ergebnis == 2) {
            EXPECT_EQ(e->text(), QString::fromUtf8(f.text)) << "stands as typed: " << f.tag << " " << f.text;
            EXPECT_EQ(basNET::Verweigerungsgrund(e), QString::fromUtf8(f.danach)) << f.tag << " " << f.text;
        } else {
            EXPECT_EQ(e->text(), QString::fromUtf8(f.danach)) << f.tag << " " << f.text;
            // All rows share one widget, so a reason from an earlier refused row must be gone
            // here.
            EXPECT_EQ(basNET::Verweigerungsgrund(e), QString()) << f.tag << " " << f.text;
        }
        EXPECT_TRUE(m_meldungen->meldungen().empty());
    }
}

// Without the second argument the refusal is also shown as a message, yet the typed text stays.
TEST_F(basEingabeTest, UnrichtigesDatumMeldetSichNurAufWunsch)
{
    QLineEdit* e = feld(QStringLiteral("Datum"), QStringLiteral("12."));
    EXPECT_EQ(basEingabe::DatumsfeldPruefen(e), 2);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Sie haben das Datum unrichtig eingegeben."));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbCritical + vb::vbOKOnly);
    EXPECT_EQ(e->text(), QStringLiteral("12."));
    EXPECT_TRUE(basNET::TasteVerweigert(e));
}

// The "#TAGESDATUM" suffix takes the missing year from today's date instead of gAbrechnungsjahr,
// so "1.2." gives 2010 with it and 2008 without.
TEST_F(basEingabeTest, TagesdatumErgaenztMitDemKalenderjahr)
{
    gAbrechnungsjahr = 2008;  // today is fixed in 2010
    QLineEdit* e = feld(QStringLiteral("Datum#TAGESDATUM"), QStringLiteral("1.2."));
    EXPECT_EQ(basEingabe::DatumAusFeld(e), QDate(vb::Heute().year(), 2, 1));
    e = feld(QStringLiteral("Datum"), QStringLiteral("1.2."));
    EXPECT_EQ(basEingabe::DatumAusFeld(e), QDate(2008, 2, 1));
    e = feld(QStringLiteral("Datum"), QStringLiteral("1.2.3.4"));
    EXPECT_FALSE(basEingabe::DatumAusFeld(e).isValid());
    EXPECT_EQ(e->text(), QStringLiteral("1.2.3.4"));  // reading leaves the text alone
}

TEST_F(basEingabeTest, LeerBeiNull)
{
    // QString() also equals an empty non-null string, so these checks do not tell the two apart.
    EXPECT_EQ(basEingabe::LeerBeiNull(0), QString());
    EXPECT_EQ(basEingabe::LeerBeiNull(QString()), QString());
    EXPECT_EQ(basEingabe::LeerBeiNull(QStringLiteral("0")), QString());
    EXPECT_EQ(basEingabe::LeerBeiNull(7), QStringLiteral("7"));
    EXPECT_EQ(basEingabe::LeerBeiNull(QStringLiteral("12")), QStringLiteral("12"));
}

} // namespace
