// What a typed or pasted input becomes in the field: a number keeps the value the user typed, or the
// key refused stands as typed, audibly, and the field does not take its text; a paste leaves no
// control character in a one-line field; and two fields whose host checks refuse never hand the
// focus to each other without end.
#include "Steuerelemente/OrvTextBox.h"

#include "Hinweisfenster.h"
#include "OrvTest.h"
#include "Testnamen.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

int gSignaltoene = 0;
void zaehlen() { ++gSignaltoene; }

class OrvTextBoxEingabe : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gSignaltoene = 0;
        m_alterTon = OrvTextBox::SignaltonSetzen(&zaehlen);
        m_fenster = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_fenster.get());
        m_feld = new OrvTextBox(m_fenster.get());
        m_feld->setObjectName(QStringLiteral("txtFeld"));
        m_feld->setCaption(QStringLiteral("&Betrag"));
        layout->addWidget(m_feld);
        m_zweites = new OrvTextBox(m_fenster.get());
        m_zweites->setObjectName(QStringLiteral("txtZweites"));
        layout->addWidget(m_zweites);
        m_nachher = new QLineEdit(m_fenster.get());
        layout->addWidget(m_nachher);
        m_fenster->resize(400, 200);
        m_fenster->show();
        QApplication::setActiveWindow(m_fenster.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_fenster.get()));
    }
    void TearDown() override
    {
        m_fenster.reset();
        OrvTextBox::SignaltonSetzen(m_alterTon);
        OrvTest::TearDown();
    }
    static QLineEdit* innen(OrvTextBox* f) { return f->findChild<QLineEdit*>(QStringLiteral("Text1")); }

    OrvTextBox::Signaltonfunktion m_alterTon = nullptr;
    std::unique_ptr<QWidget> m_fenster;
    OrvTextBox* m_feld = nullptr;
    OrvTextBox* m_zweites = nullptr;
    QLineEdit* m_nachher = nullptr;
};

// ------------------------------------------------------------------------------------------------
// Typed key sequences

struct Tippfall {
    const char* name;
    int format;
    int anzahlKomma;   // -2: the format's default
    const char* maxValue;
    int maxLength;
    const char* getippt;
    const char* imFeld;      // the inner text after typing
    const char* verlassen;   // after leaving with Tab (a text the field does not take stays as typed)
    int signaltoene;
};

void PrintTo(const Tippfall& f, std::ostream* os) { *os << f.name; }

class Tippen : public OrvTextBoxEingabe, public ::testing::WithParamInterface<Tippfall> {};

TEST_P(Tippen, FeldwertUndSignalton)
{
    const Tippfall& f = GetParam();
    m_feld->setEingabeFormat(f.format);
    if (f.anzahlKomma != -2)
        m_feld->setAnzahlKomma(f.anzahlKomma);
    m_feld->setMaxValue(QString::fromUtf8(f.maxValue));
    m_feld->setMaxLength(f.maxLength);
    m_feld->setText(QString());
    innen(m_feld)->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(innen(m_feld), QString::fromUtf8(f.getippt));
    EXPECT_EQ(innen(m_feld)->text(), QString::fromUtf8(f.imFeld));
    EXPECT_EQ(gSignaltoene, f.signaltoene);
    QTest::keyClick(innen(m_feld), Qt::Key_Tab);
    EXPECT_EQ(m_feld->Text1()->angezeigterText(), QString::fromUtf8(f.verlassen));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Tippen,
    ::testing::Values(
        Tippfall{"TausenderpunktUndKomma", vbEingabeBetraege, -2, "", 0, "3.100,00", "3.100,00", "3.100,00", 0},
        Tippfall{"TausenderpunktAmEnde", vbEingabeBetraege, -2, "", 0, "3.100", "3.100", "3.100,00", 0},
        Tippfall{"ZweiTausenderpunkte", vbEingabeBetraege, -2, "", 0, "1.234.567,89", "1.234.567,89", "1.234.567,89", 0},
        Tippfall{"PunktAlsKomma", vbEingabeBetraege, -2, "", 0, "12.5", "12,5", "12,50", 0},
        Tippfall{"PunktMitZweiStellen", vbEingabeBetraege, -2, "", 0, "3.10", "3,10", "3,10", 0},
        Tippfall{"VierteZifferDerGruppeHoerbar", vbEingabeBetraege, -2, "", 0, "3.1000", "3.1000", "3.1000", 1},
        Tippfall{"PunktNachUnvollstaendigerGruppeHoerbar", vbEingabeBetraege, -2, "", 0, "3.10.5", "3,10.5", "3,10.5", 1},
        Tippfall{"ZweitesKommaHoerbar", vbEingabeBetraege, -2, "", 0, "1,5,0", "1,5,0", "1,5,0", 1},
        Tippfall{"DritteKommastelleHoerbar", vbEingabeBetraege, -2, "", 0, "3,100", "3,100", "3,100", 1},
        Tippfall{"DreiNachkommastellenLesenDenPunktAlsKomma", vbEingabeBetraege, 3, "", 0, "3.100", "3,100", "3,100", 0},
        Tippfall{"BuchstabeImBetragHoerbar", vbEingabeBetraege, -2, "", 0, "32o0", "32o0", "32o0", 1},
        Tippfall{"TausenderUeberDemHoechstwertStehtHoerbar", vbEingabeBetraege, -2, "1000", 0, "3.100", "3.100", "3.100", 1},
        Tippfall{"UeberDemHoechstwertKuerztDieLaengeNichts", vbEingabeBetraege, -2, "999", 6, "1234,56", "1234,56", "1234,56", 4},
        Tippfall{"MonatDreizehnHoerbar", vbEingabeNurZiffern, -2, "12", 2, "13", "13", "13", 1},
        Tippfall{"ZifferUeberDieLaengeHoerbar", vbEingabeNurZiffern, -2, "", 3, "1234", "1234", "1234", 1},
        Tippfall{"KontoMitBuchstabeHoerbar", vbEingabeNurZifferMitNull, -2, "", 11, "28O12345678", "28O12345678",
                 "28O12345678", 1},
        Tippfall{"DatumMitBuchstabeHoerbar", vbEingabeDatum, -2, "", 10, "5.3x", "5.3x", "5.3x", 1},
        Tippfall{"DatumMitKommaWirdPunkt", vbEingabeDatum, -2, "", 10, "5,3", "5.3", "05.03.2010", 0},
        Tippfall{"UhrzeitMitBuchstabeHoerbar", vbEingabeUhrzeit, -2, "", 5, "8:3O", "8:3O", "8:3O", 1},
        Tippfall{"TextfeldOhneSignalton", vbEingabeNormal, -2, "", 0, "a.b,c", "a.b,c", "a.b,c", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A date field's text that gives no calendar date stands as typed after the field is left, marked
// and refused with its reason, as a letter in an amount does; no leave step empties it or makes
// another date of it. A partial date that leaving completes is still completed.
struct Datumsfall {
    const char* name;
    const char* getippt;   // typed key by key into the empty field
    const char* verlassen;  // the text after Tab
    const char* grund;      // "" = taken
    bool beimTippen;        // marked while the focus is still in the field
};

void PrintTo(const Datumsfall& f, std::ostream* os) { *os << f.name; }

class Datumstippen : public OrvTextBoxEingabe, public ::testing::WithParamInterface<Datumsfall> {};

TEST_P(Datumstippen, StehtVerweigertOderWirdErgaenzt)
{
    const Datumsfall& f = GetParam();
    m_feld->setEingabeFormat(vbEingabeDatum);
    m_feld->setMaxLength(10);
    m_feld->setText(QString());
    innen(m_feld)->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(innen(m_feld), QString::fromUtf8(f.getippt));
    // While the clerk types, a date still growing into one ("5.") is not marked yet; the key that
    // made it impossible is heard, once.
    EXPECT_EQ(OrvTextBox::Markiert(m_feld), f.beimTippen) << "while typing";
    EXPECT_EQ(gSignaltoene, f.beimTippen ? 1 : 0);
    QTest::keyClick(innen(m_feld), Qt::Key_Tab);
    EXPECT_TRUE(innen(m_zweites)->hasFocus()) << "the refusal keeps no focus";
    EXPECT_EQ(m_feld->Text1()->angezeigterText(), QString::fromUtf8(f.verlassen));
    EXPECT_EQ(m_feld->Verweigerungsgrund(), QString::fromUtf8(f.grund));
    EXPECT_EQ(OrvTextBox::Markiert(m_feld), *f.grund != 0);
    // Nothing reads a refused date as none: the reader gives nothing.
    EXPECT_EQ(m_feld->TextDate().has_value(), *f.grund == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Datumstippen,
    ::testing::Values(
        Datumsfall{"ZweiunddreissigsterTag", "32.12.2008", "32.12.2008", "Einen 32. Tag hat kein Monat.", true},
        Datumsfall{"DreizehnterMonat", "01.13.2008", "01.13.2008", "Einen 13. Monat hat kein Jahr.", true},
        Datumsfall{"DreizehnterMonatEinunddreissig", "31.13.2010", "31.13.2010", "Einen 13. Monat hat kein Jahr.", true},
        Datumsfall{"KeinNeunundzwanzigsterFebruar", "29.02.2009", "29.02.2009", "Einen 29. Februar hat das Jahr 2009 nicht.", true},
        Datumsfall{"NurEinJahr", "2000", "2000", "Tag, Monat und Jahr stehen durch Punkte getrennt, z. B. 1.3.2008.", true},
        Datumsfall{"FuenfteJahresziffer", "31.01.42010", "31.01.42010", "Ein Jahr hat höchstens vier Ziffern.", true},
        Datumsfall{"ZweiunddreissigMitPunkt", "32.", "32.", "Einen 32. Tag hat kein Monat.", true},
        Datumsfall{"EinunddreissigsterApril", "31.4.2010", "31.4.2010", "Einen 31. Tag hat der April nicht.", true},
        Datumsfall{"NeunundzwanzigsterFebruarOhneJahr", "29.2", "29.2", "Einen 29. Februar hat das Jahr 2010 nicht.", false},
        Datumsfall{"OhneMonat", "5.", "5.", "Es fehlt der Monat (Tag.Monat.Jahr, z. B. 1.3.2008).", false},
        Datumsfall{"TagUndMonat", "5.3", "05.03.2010", "", false},
        Datumsfall{"TagUndMonatMitPunkt", "5.3.", "05.03.2010", "", false},
        Datumsfall{"ZweistelligesJahr", "1.2.10", "01.02.2010", "", false},
        Datumsfall{"Schaltjahr", "29.2.2012", "29.02.2012", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrvTextBoxEingabe, EinMitDemPunktGetippterTausenderWirdNachEinerKorrekturWiederKomma)
{
    // A comma typed as a full stop, then deleted and typed as a comma: the digits after it are
    // decimals again (the third one refused, standing as typed), no thousands.
    m_feld->setEingabeFormat(vbEingabeBetraege);
    innen(m_feld)->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(innen(m_feld), QStringLiteral("3."));
    QTest::keyClick(innen(m_feld), Qt::Key_Backspace);
    QTest::keyClicks(innen(m_feld), QStringLiteral(",100"));
    EXPECT_EQ(innen(m_feld)->text(), QStringLiteral("3,100"));
    EXPECT_EQ(m_feld->Verweigerungsgrund(), QStringLiteral("Ein Betrag hat hier höchstens 2 Kommastellen."));
}

TEST_F(OrvTextBoxEingabe, DerHostSiehtDieZifferNachDemTausenderpunkt)
{
    // The host's own filter sees the text with the thousands point already in it; a refusal by
    // the host leaves the text as it was.
    QStringList gesehen;
    bool ablehnen = false;
    QObject::connect(m_feld, &OrvTextBox::KeyPress, m_feld, [&](int& k) {
        gesehen << m_feld->Text1()->angezeigterText();
        if (ablehnen && k == '0')
            k = 0;
    });
    m_feld->setEingabeFormat(vbEingabeBetraege);
    innen(m_feld)->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(innen(m_feld), QStringLiteral("3.10"));
    ablehnen = true;
    QTest::keyClicks(innen(m_feld), QStringLiteral("0"));
    EXPECT_EQ(gesehen.last(), QStringLiteral("3.10"));
    EXPECT_EQ(innen(m_feld)->text(), QStringLiteral("3,10"));
    ablehnen = false;
    QTest::keyClicks(innen(m_feld), QStringLiteral("0"));
    EXPECT_EQ(innen(m_feld)->text(), QStringLiteral("3.100"));
}

// ------------------------------------------------------------------------------------------------
// Pastes

struct Einfuegefall {
    const char* name;
    int format;
    const char16_t* ablage;
    const char* erwartet;   // the inner text after Ctrl+V into the empty field; "" when refused
    int signaltoene;
};

void PrintTo(const Einfuegefall& f, std::ostream* os) { *os << f.name; }

class Einfuegen : public OrvTextBoxEingabe, public ::testing::WithParamInterface<Einfuegefall> {};

TEST_P(Einfuegen, OhneSteuerzeichen)
{
    const Einfuegefall& f = GetParam();
    m_feld->setEingabeFormat(f.format);
    innen(m_feld)->setFocus(Qt::MouseFocusReason);
    QApplication::clipboard()->setText(QString::fromUtf16(f.ablage));
    QTest::keyClick(innen(m_feld), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(innen(m_feld)->text(), QString::fromUtf8(f.erwartet));
    EXPECT_EQ(gSignaltoene, f.signaltoene);
    for (QChar c : innen(m_feld)->text())
        EXPECT_GE(c.unicode(), 32) << "control character left in the field";
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Einfuegen,
    ::testing::Values(
        Einfuegefall{"ZeilenumbruchWirdLeerzeichen", vbEingabeNormal, u"Huber\r\nAnna", "Huber Anna", 0},
        Einfuegefall{"NurLfUndNurCr", vbEingabeNormal, u"a\nb\rc", "a b c", 0},
        Einfuegefall{"TabulatorUndVertikalerTabulator", vbEingabeNormal, u"a\tb\vc\fd", "a b c d", 0},
        Einfuegefall{"ZeilenumbruchAmEndeEntfaellt", vbEingabeNormal, u"Wien\r\n", "Wien", 0},
        Einfuegefall{"AndereSteuerzeichenEntfallen", vbEingabeNormal, u"A\x01" u"B\x1b" u"C\x7f" u"D\x85" u"E", "ABCDE", 0},
        Einfuegefall{"UnicodeZeilentrenner", vbEingabeNamen, u"m\u00fcller\u2028anna", "M\u00fcller anna", 0},
        Einfuegefall{"GrossbuchstabenMitTab", vbEingabeGrossbuchstaben, u"ab\tcd", "AB CD", 0},
        Einfuegefall{"ZiffernAusDerTabellenzelle", vbEingabeNurZiffern, u"1234\r\n", "1234", 0},
        Einfuegefall{"ZiffernMitTabAbgelehnt", vbEingabeNurZiffern, u"12\t34", "", 1},
        Einfuegefall{"BetragMitTausenderpunkt", vbEingabeBetraege, u"3.100,00\n", "3.100,00", 0},
        Einfuegefall{"BetragMitPunktAlsKomma", vbEingabeBetraege, u"99.5", "99,5", 0},
        Einfuegefall{"BetragMitZweiKommasAbgelehnt", vbEingabeBetraege, u"3,100,00", "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------------------
// Refusing host checks

TEST_F(OrvTextBoxEingabe, ZweiVerweigerndeFelderGebenDenFokusNichtEndlosWeiter)
{
    int pruefungenErstes = 0, pruefungenZweites = 0;
    QObject::connect(m_feld, &OrvTextBox::Validate, m_feld, [&](bool& cancel) {
        ++pruefungenErstes;
        cancel = true;
    });
    QObject::connect(m_zweites, &OrvTextBox::Validate, m_zweites, [&](bool& cancel) {
        ++pruefungenZweites;
        cancel = true;
    });
    innen(m_feld)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(innen(m_feld), Qt::Key_Tab);
    EXPECT_TRUE(innen(m_feld)->hasFocus());
    EXPECT_EQ(pruefungenErstes, 1);
    EXPECT_EQ(pruefungenZweites, 0);  // the focus only passed through the second field
    // Held once for its text: the second Tab goes on, and the second field holds it once in turn.
    QTest::keyClick(innen(m_feld), Qt::Key_Tab);
    EXPECT_TRUE(innen(m_zweites)->hasFocus());
    EXPECT_EQ(pruefungenErstes, 2);
    EXPECT_EQ(pruefungenZweites, 0);
    QTest::keyClick(innen(m_zweites), Qt::Key_Tab);
    EXPECT_TRUE(innen(m_zweites)->hasFocus());
    EXPECT_EQ(pruefungenErstes, 2);
    EXPECT_EQ(pruefungenZweites, 1);
}

// The window the field sits in, as the program's windows take the field's refusal.
using orvtest::Hinweisfenster;

TEST_F(OrvTextBoxEingabe, EinVerweigerndesFeldSagtWarumEinmal)
{
    Hinweisfenster fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* feld = new OrvTextBox(&fenster);
    feld->setCaption(QStringLiteral("Ausstellungs&datum"));
    layout->addWidget(feld);
    auto* danach = new QLineEdit(&fenster);
    layout->addWidget(danach);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    QString grund;
    bool meldung = false;
    QObject::connect(feld, &OrvTextBox::Validate, feld, [&](bool& cancel) {
        if (!grund.isEmpty())
            feld->VerweigerungBegruenden(grund);
        if (meldung)
            vb::MsgBox(QStringLiteral("Eigene Meldung"));
        cancel = true;
    });
    innen(feld)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(innen(feld), Qt::Key_Tab);
    EXPECT_TRUE(innen(feld)->hasFocus());
    EXPECT_EQ(fenster.zeilen, QStringList{QStringLiteral("Die Eingabe im Feld 'Ausstellungsdatum' wird nicht angenommen.")});

    // The focus is held once for a text: each check below judges a text typed anew.
    feld->setMeldungFehler(QStringLiteral("Eingabe ist ungültig!"));
    QTest::keyClicks(innen(feld), QStringLiteral("1"));
    QTest::keyClick(innen(feld), Qt::Key_Tab);
    EXPECT_TRUE(innen(feld)->hasFocus());
    EXPECT_EQ(fenster.zeilen.last(), QStringLiteral("Eingabe ist ungültig!"));

    grund = QStringLiteral("Das Datum muss in den Jahren 2009 bis 2011 liegen.");
    QTest::keyClicks(innen(feld), QStringLiteral("2"));
    QTest::keyClick(innen(feld), Qt::Key_Tab);
    EXPECT_EQ(fenster.zeilen.last(), grund);
    EXPECT_EQ(fenster.zeilen.size(), 3);

    // A host that shows its own message is not told twice.
    meldung = true;
    m_meldungen->antworte(vb::vbOK);
    QTest::keyClicks(innen(feld), QStringLiteral("3"));
    QTest::keyClick(innen(feld), Qt::Key_Tab);
    EXPECT_EQ(fenster.zeilen.size(), 3);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Eigene Meldung")));
    EXPECT_EQ(gSignaltoene, 0);
}

// A refused key is shown, not only heard: it stands as typed, the field is marked, the reason goes to
// the help pane, and the field does not take its text until the clerk mends it. It never keeps the
// focus.
class VerweigerteTaste : public OrvTextBoxEingabe {
protected:
    void SetUp() override
    {
        OrvTextBoxEingabe::SetUp();
        auto* layout = new QVBoxLayout(&m_hinweisfenster);
        m_betrag = new OrvTextBox(&m_hinweisfenster);
        m_betrag->setCaption(QStringLiteral("&Monatsbezug"));
        m_betrag->setEingabeFormat(vbEingabeBetraege);
        m_betrag->setMaxLength(10);
        m_betrag->setMaxValue(999999);
        m_betrag->setUntergrenze(0.0);
        layout->addWidget(m_betrag);
        m_danach = new QLineEdit(&m_hinweisfenster);
        layout->addWidget(m_danach);
        m_hinweisfenster.show();
        QApplication::setActiveWindow(&m_hinweisfenster);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_hinweisfenster));
    }
    void tippen(const QString& text)
    {
        innen(m_betrag)->setFocus(Qt::TabFocusReason);
        innen(m_betrag)->selectAll();
        QTest::keyClicks(innen(m_betrag), text);
    }
    bool verlassen()
    {
        QTest::keyClick(innen(m_betrag), Qt::Key_Tab);
        return !innen(m_betrag)->hasFocus();
    }
    Hinweisfenster m_hinweisfenster;
    OrvTextBox* m_betrag = nullptr;
    QLineEdit* m_danach = nullptr;
};

TEST_F(VerweigerteTaste, DerBuchstabeStehtMarkiertUndWirdNieGenommen)
{
    tippen(QStringLiteral("3O0"));
    EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QStringLiteral("3O0"));
    EXPECT_EQ(gSignaltoene, 1);  // the beep stays
    ASSERT_FALSE(m_hinweisfenster.zeilen.isEmpty());
    EXPECT_EQ(m_hinweisfenster.zeilen.first(), QStringLiteral("Ein \"O\" gehört nicht in einen Betrag."));
    EXPECT_EQ(m_hinweisfenster.zeilen.size(), 1) << "said once, not for every key after it: "
                                                 << m_hinweisfenster.zeilen.join(u'|').toStdString();
    EXPECT_TRUE(m_betrag->TasteVerweigert());
    EXPECT_TRUE(OrvTextBox::Markiert(m_betrag));
    // Left, and left again: the focus goes, the text stays as typed and refused.
    EXPECT_TRUE(verlassen());
    EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QStringLiteral("3O0"));
    innen(m_betrag)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(verlassen());
    EXPECT_TRUE(m_betrag->TasteVerweigert());
    EXPECT_TRUE(OrvTextBox::Markiert(m_betrag));
    EXPECT_EQ(innen(m_betrag)->toolTip(), QStringLiteral("Ein \"O\" gehört nicht in einen Betrag."));
}

TEST_F(VerweigerteTaste, NeuGetipptIstDieVerweigerungVergessen)
{
    struct Fall {
        const char* name;
        const char* getippt;
    };
    for (const Fall& f : {Fall{"kleines o", "32o0"}, Fall{"e", "1e3"}, Fall{"a in der Mitte", "19a52,39"},
                          Fall{"vierte Ziffer nach dem Punkt", "1.9523"}}) {
        SCOPED_TRACE(f.name);
        m_hinweisfenster.zeilen.clear();
        tippen(QString::fromUtf8(f.getippt));
        EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QString::fromUtf8(f.getippt));
        EXPECT_EQ(m_hinweisfenster.zeilen.size(), 1) << m_hinweisfenster.zeilen.join(u'|').toStdString();
        EXPECT_TRUE(verlassen());
        EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QString::fromUtf8(f.getippt));
        // Typed again over the whole text: the amount is the one typed now.
        innen(m_betrag)->setFocus(Qt::TabFocusReason);
        innen(m_betrag)->selectAll();
        QTest::keyClicks(innen(m_betrag), QStringLiteral("1952,39"));
        EXPECT_FALSE(m_betrag->TasteVerweigert());
        EXPECT_FALSE(OrvTextBox::Markiert(m_betrag));
        EXPECT_TRUE(verlassen());
        EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QStringLiteral("1.952,39"));
    }
    // Emptied: nothing refused.
    tippen(QStringLiteral("3O0"));
    innen(m_betrag)->selectAll();
    QTest::keyClick(innen(m_betrag), Qt::Key_Delete);
    EXPECT_FALSE(m_betrag->TasteVerweigert());
    QTest::keyClicks(innen(m_betrag), QStringLiteral("300"));
    EXPECT_TRUE(verlassen());
    EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QStringLiteral("300,00"));
    // A text the program sets is taken.
    tippen(QStringLiteral("3O0"));
    m_betrag->setText(QStringLiteral("12,00"));
    EXPECT_FALSE(m_betrag->TasteVerweigert());
    EXPECT_FALSE(OrvTextBox::Markiert(m_betrag));
}

// Every key typed is told as a change, the refused one as well: a handler that reads the field
// through Feldwert finds it refused at once, and the field's notifier tells when it begins and ends.
TEST_F(VerweigerteTaste, JedeTasteMeldetEineAenderung)
{
    int aenderungen = 0;
    QObject::connect(m_betrag, &OrvTextBox::Change, m_betrag, [&] { ++aenderungen; });
    tippen(QStringLiteral("3O"));
    EXPECT_EQ(aenderungen, 2);
    EXPECT_TRUE(m_betrag->TasteVerweigert());
}

// Hidden with its page (a click on another page's tab hides the frame it stands in), the field lets
// the focus go and keeps its text refused as it stands.
TEST_F(VerweigerteTaste, VerstecktBleibtDieVerweigerung)
{
    auto* seite = new QWidget(&m_hinweisfenster);
    m_hinweisfenster.layout()->addWidget(seite);
    m_betrag->setParent(seite);
    m_betrag->show();
    seite->show();
    QApplication::processEvents();
    tippen(QStringLiteral("3O0"));
    seite->hide();
    QApplication::processEvents();
    EXPECT_FALSE(innen(m_betrag)->hasFocus());
    seite->show();
    QApplication::processEvents();
    EXPECT_TRUE(m_betrag->TasteVerweigert());
    EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QStringLiteral("3O0"));
}

// A handler of the window (a setting read anew, a box unticked) does not hide a field that refuses
// what the clerk typed: it stays in view, marked, where the action that names it points and the
// clerk mends it. Once it takes its text the handler hides it; the window's own choice (its mode, a
// filter its year lacks) hides it whatever it holds.
TEST_F(VerweigerteTaste, EinHandlerVerstecktDieVerweigerungNicht)
{
    tippen(QStringLiteral("3O0"));
    m_betrag->hide();
    m_betrag->setVisible(false);
    QApplication::processEvents();
    EXPECT_TRUE(m_betrag->isVisible());
    EXPECT_TRUE(m_betrag->TasteVerweigert());
    EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QStringLiteral("3O0"));

    tippen(QStringLiteral("300"));
    m_betrag->hide();
    EXPECT_FALSE(m_betrag->isVisible());

    m_betrag->show();
    tippen(QStringLiteral("3O0"));
    m_betrag->setProperty(OrvTextBox::kGewolltVerborgen, true);
    m_betrag->hide();
    EXPECT_FALSE(m_betrag->isVisible());
    EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QStringLiteral("3O0"));
}

TEST_F(VerweigerteTaste, DieEnglischeSchreibweiseNenntDieDeutsche)
{
    tippen(QStringLiteral("1,952.39"));
    EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QStringLiteral("1,952.39"));
    const QString englisch = QStringLiteral("\"1,952.39\" ist kein Betrag in deutscher Schreibweise (Tausenderpunkt, Komma vor "
                                            "den Cent). Meinten Sie 1.952,39? Bitte geben Sie den Betrag so ein.");
    ASSERT_FALSE(m_hinweisfenster.zeilen.isEmpty());
    EXPECT_EQ(m_hinweisfenster.zeilen.last(), englisch);
    EXPECT_EQ(m_betrag->Verweigerungsgrund(), englisch);
    // Refused as a whole, whatever is typed after it and however often it is left.
    EXPECT_TRUE(verlassen());
    innen(m_betrag)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(innen(m_betrag), Qt::Key_End);
    QTest::keyClicks(innen(m_betrag), QStringLiteral("0"));
    EXPECT_TRUE(verlassen());
    EXPECT_TRUE(m_betrag->TasteVerweigert());
    EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QStringLiteral("1,952.390"));

    // With its cents typed as well ("3,100.00", which was taken as 3,10).
    tippen(QStringLiteral("3,100.00"));
    EXPECT_TRUE(m_betrag->Verweigerungsgrund().contains(QStringLiteral("Meinten Sie 3.100,00?")))
        << m_betrag->Verweigerungsgrund().toStdString();

    // Pasted, it is refused as a whole and named the same way.
    innen(m_betrag)->selectAll();
    QTest::keyClick(innen(m_betrag), Qt::Key_Delete);
    QApplication::clipboard()->setText(QStringLiteral("3,100.00"));
    QTest::keyClick(innen(m_betrag), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QString());
    EXPECT_EQ(m_hinweisfenster.zeilen.last(),
              QStringLiteral("\"3,100.00\" ist kein Betrag in deutscher Schreibweise (Tausenderpunkt, Komma vor den Cent) und wurde "
                             "nicht eingefügt. Meinten Sie 3.100,00?"));
}

TEST_F(VerweigerteTaste, EinBetragAusserhalbDerGrenzenStehtUndWirdAbgelehnt)
{
    struct Fall {
        const char* name;
        const char* getippt;
        const char* grund;
    };
    for (const Fall& f : {Fall{"über der Grenze", "1.000.000,00", "Der Betrag 1.000.000,00 ist zu hoch (höchstens 999.999,00)."},
                          Fall{"negativ", "-350,00", "Der Betrag -350,00 ist zu niedrig (mindestens 0,00)."},
                          Fall{"Komma in der Mitte", "1.9,52", "\"1.9,52\" ist kein Betrag. Bitte geben Sie den Betrag z. B. als 1.952,39 oder "
                                                               "1952,39 ein (Tausenderpunkte nur vor Gruppen von drei Ziffern, höchstens zwei "
                                                               "Kommastellen)."}}) {
        SCOPED_TRACE(f.name);
        if (QByteArray(f.name) == "Komma in der Mitte") {
            tippen(QStringLiteral("1.952"));
            QTest::keyClick(innen(m_betrag), Qt::Key_Left);
            QTest::keyClick(innen(m_betrag), Qt::Key_Left);
            QTest::keyClick(innen(m_betrag), Qt::Key_Comma);
        } else {
            tippen(QString::fromUtf8(f.getippt));
        }
        // Every digit stands as typed.
        EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QString::fromUtf8(f.getippt));
        EXPECT_TRUE(m_betrag->TasteVerweigert());
        EXPECT_EQ(m_hinweisfenster.zeilen.last(), QString::fromUtf8(f.grund));
        // Left twice, still refused as typed.
        EXPECT_TRUE(verlassen());
        innen(m_betrag)->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(verlassen());
        EXPECT_EQ(m_betrag->Text1()->angezeigterText(), QString::fromUtf8(f.getippt));
        EXPECT_EQ(m_betrag->Verweigerungsgrund(), QString::fromUtf8(f.grund));
        m_betrag->setText(QString());
    }
    tippen(QStringLiteral("999.999,00"));
    EXPECT_TRUE(verlassen());
    EXPECT_FALSE(m_betrag->TasteVerweigert());
}

// A number field refuses a letter or a digit beyond its length with its own words: the key stands,
// marked, never a shorter number taken in silence ("28O12345678" is not "2812345678").
TEST_F(VerweigerteTaste, EineNummerSagtWarum)
{
    auto* konto = new OrvTextBox(&m_hinweisfenster);
    konto->setEingabeFormat(vbEingabeNurZiffern);
    konto->setMaxLength(10);
    m_hinweisfenster.layout()->addWidget(konto);
    QApplication::processEvents();  // shown, as a field the user types into
    innen(konto)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(innen(konto), QStringLiteral("28O1234567"));
    EXPECT_EQ(konto->Text1()->angezeigterText(), QStringLiteral("28O1234567"));
    EXPECT_EQ(m_hinweisfenster.zeilen.value(0), QStringLiteral("Hier stehen nur Ziffern, kein \"O\"."));
    QTest::keyClick(innen(konto), Qt::Key_Tab);
    EXPECT_FALSE(innen(konto)->hasFocus());
    EXPECT_TRUE(konto->TasteVerweigert());
    konto->setText(QString());
    innen(konto)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(innen(konto), QStringLiteral("12345678901"));
    EXPECT_EQ(konto->Text1()->angezeigterText(), QStringLiteral("12345678901"));
    EXPECT_EQ(konto->Verweigerungsgrund(), QStringLiteral("Die Zahl hat hier höchstens 10 Ziffern."));
}

// A window without a help pane shows the reason beside the field.
TEST_F(OrvTextBoxEingabe, OhneHilfeStehtDerGrundNebenDemFeld)
{
    m_feld->setEingabeFormat(vbEingabeBetraege);
    innen(m_feld)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(innen(m_feld), QStringLiteral("3O"));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Ein \"O\" gehört nicht in einen Betrag."));
}

} // namespace
