// Nothing reads a field while it refuses its text: the field's typed readers and Feldwert's give no
// value, a read of its raw text sets off the trap, and a window's own check that refuses counts as a
// refusal like the field's own rules (marked, named by the action, ended only by a new text).
#include "Hinweisfenster.h"
#include "ModalerKasten.h"
#include "OrvTest.h"
#include "Formulare/Feldwert.h"
#include "Formulare/OrvFormular.h"
#include "Formulare/basNET.h"
#include "Steuerelemente/OrvTextBox.h"
#include "platform/Feldfalle.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

// What a field of each kind gives for a text: the typed reader's and Feldwert's answer, as text
// ("" for nothing).
struct Lesefall {
    const char* name;
    int format;        // the input field's format
    const char* tag;   // key-filter type ("" none)
    const char* text;  // as the keys left it
    const char* wert;  // what the readers give, as text; nullptr: nothing (refused)
};
void PrintTo(const Lesefall& f, std::ostream* os) { *os << f.name; }

QString gelesen(OrvTextBox& feld, int format)
{
    switch (format) {
    case vbEingabeDatum: {
        const auto d = feld.TextDate();
        const auto w = Feldwert::Datum(&feld);
        EXPECT_EQ(d.has_value(), w.has_value());
        if (d && w) {
            EXPECT_EQ(*d, *w);
        }
        return d ? d->toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    case vbEingabeUhrzeit: {
        const auto z = feld.TextZeit();
        const auto w = Feldwert::Zeit(&feld);
        EXPECT_EQ(z.has_value(), w.has_value());
        if (z && w) {
            EXPECT_EQ(*z, *w);
        }
        return z ? z->toString(QStringLiteral("H:mm")) : QString();
    }
    default: {
        const auto b = feld.TextDbl();
        EXPECT_EQ(b.has_value(), feld.TextInt().has_value());
        EXPECT_EQ(b.has_value(), feld.TextLng().has_value());
        EXPECT_EQ(b.has_value(), feld.TextSng().has_value());
        EXPECT_EQ(b.has_value(), Feldwert::Betrag(&feld).has_value());
        EXPECT_EQ(b.has_value(), Feldwert::Ganzzahl(&feld).has_value());
        return b ? QString::number(*b) : QString();
    }
    }
}

class Lesetabelle : public orvtest::OrvTest, public ::testing::WithParamInterface<Lesefall> {};

TEST_P(Lesetabelle, EinVerweigertesFeldGibtKeinenWert)
{
    const Lesefall& c = GetParam();
    OrvTextBox feld;
    feld.setCaption(QStringLiteral("Feld"));
    feld.setEingabeFormat(c.format);
    feld.setProperty("Tag", QString::fromUtf8(c.tag));
    if (*c.tag)
        basNET::FilterEinhaengen(&feld);
    feld.Text1()->setText(QString::fromUtf8(c.text));
    const QString wert = gelesen(feld, c.format);
    if (!c.wert) {
        EXPECT_TRUE(wert.isEmpty()) << wert.toStdString();
        EXPECT_FALSE(Feldwert::Text(&feld).has_value());
        EXPECT_FALSE(Feldwert::Grund(&feld).isEmpty());
    } else {
        EXPECT_EQ(wert, QString::fromUtf8(c.wert));
        EXPECT_EQ(Feldwert::Text(&feld), QString::fromUtf8(c.text).trimmed());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Felder, Lesetabelle,
    ::testing::Values(Lesefall{"Betrag", vbEingabeBetraege, "", "1.952,39", "1952.39"},
                      Lesefall{"BetragEnglisch", vbEingabeBetraege, "", "1,952.39", nullptr},
                      Lesefall{"BetragMitBuchstabe", vbEingabeBetraege, "", "3O00", nullptr},
                      Lesefall{"Nummer", vbEingabeNurZiffern, "", "64", "64"},
                      Lesefall{"NummerMitBuchstabe", vbEingabeNurZiffern, "", "3O", nullptr},
                      Lesefall{"Datum", vbEingabeDatum, "", "05.03.2010", "05.03.2010"},
                      Lesefall{"DatumMitBuchstabe", vbEingabeDatum, "", "5.3x", nullptr},
                      Lesefall{"DatumMitFuenfterJahresziffer", vbEingabeDatum, "", "31.01.42010", nullptr},
                      Lesefall{"DatumMitDreistelligemTag", vbEingabeDatum, "", "131.01.2010", nullptr},
                      Lesefall{"Zeit", vbEingabeUhrzeit, "", "8:30", "8:30"},
                      Lesefall{"ZeitMitBuchstabe", vbEingabeUhrzeit, "", "8:3O", nullptr}),
    [](const ::testing::TestParamInfo<Lesefall>& i) { return std::string(i.param.name); });

// The standard key filter's date types judge the form of a date the same way.
TEST(DatumsformTest, DerStandardfilterNimmtKeinJahrMitFuenfZiffern)
{
    EXPECT_FALSE(basNET::TextGrund(QStringLiteral("DATUM"), QStringLiteral("31.01.42010"), 0).isEmpty());
    EXPECT_TRUE(basNET::TextGrund(QStringLiteral("DATUM"), QStringLiteral("31.01.2010"), 0).isEmpty());
    EXPECT_TRUE(basNET::TextGrund(QStringLiteral("DATUM"), QStringLiteral("5.3"), 0).isEmpty()) << "a date still growing";
}

// The raw text of a refused field is read by no one but Feldwert: the trap names the field.
TEST(FeldfalleTest, WerDenRohtextEinesVerweigertenFeldesLiestLoestDieFalleAus)
{
    static QStringList ausgeloest;
    ausgeloest.clear();
    const auto vorher = Feldfalle::Setzen([](const QString& feld, const QString&) { ausgeloest << feld; });
    OrvTextBox feld;
    feld.setObjectName(QStringLiteral("txtBetrag"));
    feld.setCaption(QStringLiteral("Betrag"));
    feld.setEingabeFormat(vbEingabeBetraege);
    feld.Text1()->setText(QStringLiteral("1.952,39"));
    (void)feld.txtText();
    (void)feld.Text();
    EXPECT_TRUE(ausgeloest.isEmpty()) << "a text the field takes is read freely";
    feld.Text1()->setText(QStringLiteral("3O00"));
    EXPECT_FALSE(Feldwert::Meldung(&feld).isEmpty());
    EXPECT_FALSE(Feldwert::Betrag(&feld).has_value());
    EXPECT_TRUE(ausgeloest.isEmpty()) << "Feldwert's own answer is no read of the text";
    (void)feld.txtText();
    (void)feld.Text();
    (void)feld.Text1()->text();
    Feldfalle::Setzen(vorher);
    EXPECT_EQ(ausgeloest, (QStringList{QStringLiteral("txtBetrag"), QStringLiteral("txtBetrag"), QStringLiteral("txtBetrag")}));
}

// A window with a month its own check refuses above 12, and a standard box its action checks.
class frmMonat : public OrvFormular {
public:
    frmMonat()
    {
        auto* layout = new QVBoxLayout(this);
        monat = new OrvTextBox;
        monat->setObjectName(QStringLiteral("txtMonat"));
        monat->setCaption(QStringLiteral("Monat"));
        monat->setEingabeFormat(vbEingabeNurZiffern);
        layout->addWidget(monat);
        jahr = new OrvTextBox;
        jahr->setObjectName(QStringLiteral("txtJahr"));
        jahr->setCaption(QStringLiteral("Jahr"));
        jahr->setEingabeFormat(vbEingabeNurZiffern);
        layout->addWidget(jahr);
        zeile = new Eingabezeile;
        zeile->setObjectName(QStringLiteral("txtZeile"));
        zeile->setProperty("Tag", QStringLiteral("INTEGER"));
        basNET::FilterEinhaengen(zeile);
        layout->addWidget(zeile);
        QObject::connect(monat, &OrvTextBox::Validate, monat, [this](bool& cancel) {
            const auto m = monat->TextInt();
            cancel = !m || *m < 1 || *m > 12;
            if (cancel)
                monat->VerweigerungBegruenden(QStringLiteral("Der Monat liegt zwischen 1 und 12."));
        });
        HilfeboxAnlegen();
        Einrichten();
    }
    OrvTextBox* monat = nullptr;
    OrvTextBox* jahr = nullptr;
    Eingabezeile* zeile = nullptr;
};

class FensterpruefungTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        f = std::make_unique<frmMonat>();
        f->resize(400, 300);
        ASSERT_NE(orvtest::AktivZeigen(f.get()), nullptr);
    }
    void TearDown() override
    {
        f.reset();
        OrvTest::TearDown();
    }
    std::unique_ptr<frmMonat> f;
};

// "13" in the month: the window's check keeps the focus and marks the field with its reason; the
// focus given back selects nothing, so "4" goes behind the text; the field stays refused for every
// reader and action until the clerk's own text is one the check takes.
TEST_F(FensterpruefungTest, DieEigenePruefungDesFenstersIstEineVerweigerung)
{
    f->monat->Text1()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f->monat->Text1(), QStringLiteral("13"));
    QTest::keyClick(f->monat->Text1(), Qt::Key_Tab);
    ASSERT_TRUE(f->monat->Text1()->hasFocus()) << "the check keeps the focus";
    EXPECT_FALSE(f->monat->Text1()->hasSelectedText());
    EXPECT_TRUE(OrvTextBox::Markiert(f->monat));
    EXPECT_EQ(Feldwert::Grund(f->monat), QStringLiteral("Der Monat liegt zwischen 1 und 12."));
    EXPECT_FALSE(f->monat->TextInt().has_value());

    // A click on another field, then "4": the key stands behind "13", still refused.
    QTest::keyClicks(f->monat->Text1(), QStringLiteral("4"));
    EXPECT_EQ(f->monat->Text1()->angezeigterText(), QStringLiteral("134"));
    QTest::keyClick(f->monat->Text1(), Qt::Key_Tab);
    ASSERT_TRUE(f->monat->Text1()->hasFocus());
    EXPECT_TRUE(basNET::TasteVerweigert(f->monat));

    // The window's exits stay (here another field taken by the program's own move); the field
    // stays refused there, and the action that reads the window names it.
    {
        OrvTextBox::Abbruch abbruch;
        f->jahr->Text1()->setFocus(Qt::OtherFocusReason);
    }
    EXPECT_TRUE(f->jahr->Text1()->hasFocus());
    EXPECT_TRUE(basNET::TasteVerweigert(f->monat));
    EXPECT_FALSE(Feldwert::AllePruefen(f.get()));
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Das Feld 'Monat' nimmt \"134\" nicht an: Der Monat liegt zwischen 1 und 12.")))
        << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(orvtest::FokusNachKasten(f->monat->Text1()));
    m_meldungen->leeren();

    // Disabled by another handler, it is still named by the action that reads the window.
    f->monat->setEnabled(false);
    EXPECT_FALSE(Feldwert::AllePruefen(f.get()));
    EXPECT_EQ(m_meldungen->texte().size(), 1);
    m_meldungen->leeren();
    f->monat->setEnabled(true);

    // The clerk's own right text ends it.
    f->monat->Text1()->setFocus(Qt::TabFocusReason);
    f->monat->Text1()->selectAll();
    QTest::keyClicks(f->monat->Text1(), QStringLiteral("4"));
    QTest::keyClick(f->monat->Text1(), Qt::Key_Tab);
    EXPECT_FALSE(OrvTextBox::Markiert(f->monat));
    EXPECT_EQ(f->monat->TextInt(), 4);
    EXPECT_TRUE(Feldwert::AllePruefen(f.get()));
}

// A window's check that is no Validate (its own message in an action) marks a standard box the same
// way, until its text changes.
TEST_F(FensterpruefungTest, EineStandardboxBleibtVerweigertBisIhrTextSichAendert)
{
    f->zeile->setFocus();
    QTest::keyClicks(f->zeile, QStringLiteral("64"));
    ASSERT_TRUE(Feldwert::Angenommen(f->zeile));
    basNET::FensterVerweigern(f->zeile, QStringLiteral("Einen Monat 64 gibt es nicht."));
    EXPECT_TRUE(OrvTextBox::Markiert(f->zeile));
    EXPECT_FALSE(Feldwert::Ganzzahl(f->zeile).has_value());
    EXPECT_EQ(Feldwert::Grund(f->zeile), QStringLiteral("Einen Monat 64 gibt es nicht."));
    QTest::keyClick(f->zeile, Qt::Key_Backspace);
    EXPECT_TRUE(Feldwert::Angenommen(f->zeile));
    EXPECT_FALSE(OrvTextBox::Markiert(f->zeile));
    EXPECT_EQ(Feldwert::Ganzzahl(f->zeile), 6);
}

// Every way to the raw text of a refused field but Feldwert sets off the trap and names the field:
// the field's readers, its inner box, a standard box the window's check refused; Feldwert's
// own answer and what a box shows for its mark do not.
struct Leseweg {
    const char* name;
    const char* feld;                               // the object name the trap must give
    void (*verweigern)(frmMonat&);                  // brings the field into its refusal
    void (*lesen)(frmMonat&);                       // the read
};
void PrintTo(const Leseweg& w, std::ostream* os) { *os << w.name; }

void monatDreizehn(frmMonat& f)
{
    f.monat->setText(QStringLiteral("13"));
    basNET::FensterVerweigern(f.monat, QStringLiteral("Der Monat liegt zwischen 1 und 12."));
}
void monatMitBuchstabe(frmMonat& f)
{
    f.monat->Text1()->setFocus();
    QTest::keyClicks(f.monat->Text1(), QStringLiteral("1O"));
}
void zeileVierundsechzig(frmMonat& f)
{
    f.zeile->setFocus();
    QTest::keyClicks(f.zeile, QStringLiteral("64"));
    basNET::FensterVerweigern(f.zeile, QStringLiteral("Einen Monat 64 gibt es nicht."));
}

class Lesewege : public FensterpruefungTest, public ::testing::WithParamInterface<Leseweg> {};

TEST_P(Lesewege, JederRohzugriffLoestDieFalleAus)
{
    const Leseweg& w = GetParam();
    w.verweigern(*f);
    ASSERT_FALSE(Feldwert::Grund(f->findChild<QWidget*>(QString::fromUtf8(w.feld))).isEmpty());
    static QStringList ausgeloest;
    ausgeloest.clear();
    const auto vorher = Feldfalle::Setzen([](const QString& feld, const QString&) { ausgeloest << feld; });
    // Feldwert's answer and the box's own display are no read of a value.
    (void)Feldwert::Ganzzahl(f->monat);
    (void)Feldwert::Ganzzahl(f->zeile);
    (void)Feldwert::Meldung(f->zeile);
    (void)f->monat->Text1()->angezeigterText();
    (void)f->zeile->angezeigterText();
    const QStringList ohne = ausgeloest;
    w.lesen(*f);
    Feldfalle::Setzen(vorher);
    EXPECT_TRUE(ohne.isEmpty()) << ohne.join(u',').toStdString();
    EXPECT_EQ(ausgeloest, QStringList{QString::fromUtf8(w.feld)});
}

INSTANTIATE_TEST_SUITE_P(
    Felder, Lesewege,
    ::testing::Values(Leseweg{"TextDesFeldes", "txtMonat", monatMitBuchstabe, [](frmMonat& f) { (void)f.monat->Text(); }},
                      Leseweg{"InnereZeile", "txtMonat", monatMitBuchstabe, [](frmMonat& f) { (void)f.monat->Text1()->text(); }},
                      Leseweg{"InnereZeileNachFensterpruefung", "txtMonat", monatDreizehn,
                              [](frmMonat& f) { (void)f.monat->Text1()->text(); }},
                      Leseweg{"StandardboxNachFensterpruefung", "txtZeile", zeileVierundsechzig,
                              [](frmMonat& f) { (void)f.zeile->text(); }}),
    [](const ::testing::TestParamInfo<Leseweg>& i) { return std::string(i.param.name); });

// "13" typed into the month, the focus still in it: the window's check has not run, and the text is
// one it may refuse. Every reader of the text, the field's and Feldwert's alike, sets off the trap
// until the check ran (leaving the field, or the action asking it); what the field shows for its mark
// and the field's judgement are no read.
struct LesenVorPruefung {
    const char* name;
    void (*lesen)(frmMonat&);
};
void PrintTo(const LesenVorPruefung& w, std::ostream* os) { *os << w.name; }

class LesewegeVorDerPruefung : public FensterpruefungTest, public ::testing::WithParamInterface<LesenVorPruefung> {
protected:
    void monatTippen(const QString& text)
    {
        f->monat->Text1()->setFocus(Qt::TabFocusReason);
        f->monat->Text1()->selectAll();
        QTest::keyClicks(f->monat->Text1(), text);
    }
};

TEST_P(LesewegeVorDerPruefung, JedeLesungVorDerPruefungLoestDieFalleAus)
{
    static QStringList ausgeloest;
    ausgeloest.clear();
    const auto vorher = Feldfalle::Setzen([](const QString& feld, const QString&) { ausgeloest << feld; });
    monatTippen(QStringLiteral("13"));
    (void)Feldwert::Grund(f->monat);
    (void)Feldwert::Angenommen(f->monat);
    (void)f->monat->Text1()->angezeigterText();
    const QStringList ohne = ausgeloest;
    GetParam().lesen(*f);
    const QStringList vorDerPruefung = ausgeloest;
    // Left, the check refuses the text: the window's refusal, read as any refused field.
    ausgeloest.clear();
    QTest::keyClick(f->monat->Text1(), Qt::Key_Tab);
    ASSERT_FALSE(Feldwert::Angenommen(f->monat));
    // The check took a right month: read freely with the focus still in the field.
    monatTippen(QStringLiteral("4"));
    ASSERT_TRUE(Feldwert::Pruefen(f->monat));
    GetParam().lesen(*f);
    Feldfalle::Setzen(vorher);
    EXPECT_TRUE(ohne.isEmpty()) << ohne.join(u',').toStdString();
    EXPECT_EQ(vorDerPruefung, QStringList{QStringLiteral("txtMonat")});
    EXPECT_TRUE(ausgeloest.isEmpty()) << ausgeloest.join(u',').toStdString();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Leser, LesewegeVorDerPruefung,
    ::testing::Values(LesenVorPruefung{"Text", [](frmMonat& f) { (void)f.monat->Text(); }},
                      LesenVorPruefung{"txtText", [](frmMonat& f) { (void)f.monat->txtText(); }},
                      LesenVorPruefung{"InnereZeile", [](frmMonat& f) { (void)f.monat->Text1()->text(); }},
                      LesenVorPruefung{"TextInt", [](frmMonat& f) { (void)f.monat->TextInt(); }},
                      LesenVorPruefung{"TextDbl", [](frmMonat& f) { (void)f.monat->TextDbl(); }},
                      LesenVorPruefung{"FeldwertGanzzahl", [](frmMonat& f) { (void)Feldwert::Ganzzahl(f.monat); }},
                      LesenVorPruefung{"FeldwertText", [](frmMonat& f) { (void)Feldwert::Text(f.monat); }},
                      LesenVorPruefung{"FeldwertInnereZeile", [](frmMonat& f) { (void)Feldwert::Betrag(f.monat->Text1()); }}),
    [](const ::testing::TestParamInfo<LesenVorPruefung>& i) { return std::string(i.param.name); });

// An action started with the focus still in the month ("13" typed, not left): its check of the
// fields runs the window's check first, as leaving would; the box names the field once, the action
// does not start, and the focus and the text stay as typed. The next Tab goes where sent.
struct AktionVorPruefung {
    const char* name;
    bool (*fragen)(frmMonat&);
};
void PrintTo(const AktionVorPruefung& a, std::ostream* os) { *os << a.name; }

class AktionenVorDerPruefung : public FensterpruefungTest, public ::testing::WithParamInterface<AktionVorPruefung> {};

TEST_P(AktionenVorDerPruefung, DieAktionPrueftZuerstWieBeimVerlassen)
{
    auto* kaestchen = new QCheckBox(QStringLiteral("Kästchen"), f.get());
    kaestchen->setObjectName(QStringLiteral("chkKaestchen"));
    f->setProperty("kaestchen", QVariant::fromValue<QObject*>(kaestchen));
    f->monat->Text1()->setFocus(Qt::TabFocusReason);
    f->monat->Text1()->selectAll();
    QTest::keyClicks(f->monat->Text1(), QStringLiteral("13"));
    EXPECT_FALSE(GetParam().fragen(*f)) << "the action does not start";
    ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->texte().front(), QStringLiteral("Das Feld 'Monat' nimmt \"13\" nicht an: Der Monat liegt zwischen 1 und 12."));
    m_meldungen->leeren();
    EXPECT_TRUE(orvtest::FokusNachKasten(f->monat->Text1()));
    EXPECT_EQ(f->monat->Text1()->angezeigterText(), QStringLiteral("13"));
    EXPECT_FALSE(f->monat->Text1()->hasSelectedText());
    EXPECT_TRUE(OrvTextBox::Markiert(f->monat));
    EXPECT_FALSE(kaestchen->isChecked()) << "a box's click is undone";
    // Said once: the next Tab leaves the field, which stays refused.
    QTest::keyClick(f->monat->Text1(), Qt::Key_Tab);
    EXPECT_FALSE(f->monat->Text1()->hasFocus());
    EXPECT_FALSE(Feldwert::Angenommen(f->monat));
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Aktionen, AktionenVorDerPruefung,
    ::testing::Values(AktionVorPruefung{"Pruefen", [](frmMonat& f) { return Feldwert::Pruefen(f.monat); }},
                      AktionVorPruefung{"PruefenListe", [](frmMonat& f) { return Feldwert::Pruefen({f.jahr, f.monat}); }},
                      AktionVorPruefung{"AllePruefen", [](frmMonat& f) { return Feldwert::AllePruefen(&f); }},
                      AktionVorPruefung{"KlickPruefen",
                                        [](frmMonat& f) {
                                            auto* k = qobject_cast<QCheckBox*>(f.property("kaestchen").value<QObject*>());
                                            k->setChecked(true);  // the click's new state, its handler asking
                                            return Feldwert::KlickPruefen(k, {f.monat});
                                        }}),
    [](const ::testing::TestParamInfo<AktionVorPruefung>& i) { return std::string(i.param.name); });

// A check that says why in a box of its own: the action shows that one box, no second.
TEST_F(FensterpruefungTest, EinePruefungMitEigenerMeldungWirdNichtZweimalGesagt)
{
    QObject::disconnect(f->monat, &OrvTextBox::Validate, nullptr, nullptr);
    QObject::connect(f->monat, &OrvTextBox::Validate, f->monat, [this](bool& cancel) {
        const auto m = f->monat->TextInt();
        cancel = !m || *m < 1 || *m > 12;
        if (cancel)
            vb::MsgBox(QStringLiteral("Einen Monat 13 gibt es nicht."), vb::vbExclamation);
    });
    f->monat->Text1()->setFocus(Qt::TabFocusReason);
    f->monat->Text1()->selectAll();
    QTest::keyClicks(f->monat->Text1(), QStringLiteral("13"));
    EXPECT_FALSE(Feldwert::AllePruefen(f.get()));
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Einen Monat 13 gibt es nicht.")});
    m_meldungen->leeren();
    EXPECT_TRUE(orvtest::FokusNachKasten(f->monat->Text1()));
    EXPECT_EQ(f->monat->Text1()->angezeigterText(), QStringLiteral("13"));
}

// The field's own events while the clerk types read it freely (a change handler computing from it).
TEST_F(FensterpruefungTest, DerAenderungshandlerDesFeldesLiestFrei)
{
    static QStringList ausgeloest;
    ausgeloest.clear();
    const auto vorher = Feldfalle::Setzen([](const QString& feld, const QString&) { ausgeloest << feld; });
    QStringList gelesen;
    QObject::connect(f->monat, &OrvTextBox::Change, f->monat, [this, &gelesen] {
        if (const auto t = Feldwert::Text(f->monat))
            gelesen << *t;
    });
    f->monat->Text1()->setFocus(Qt::TabFocusReason);
    f->monat->Text1()->selectAll();
    QTest::keyClicks(f->monat->Text1(), QStringLiteral("13"));
    Feldfalle::Setzen(vorher);
    QObject::disconnect(f->monat, &OrvTextBox::Change, nullptr, nullptr);
    EXPECT_TRUE(ausgeloest.isEmpty()) << ausgeloest.join(u',').toStdString();
    EXPECT_EQ(gelesen.back(), QStringLiteral("13"));
}

} // namespace
