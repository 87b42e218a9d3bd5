// The form builder: a window built from its rows has the system's control names, arrays, start
// states and tab order, its typed fields line up, and its controls stay above the help pane
// whatever size it gets; a control whose layout string asks for a placement is placed in twips.
#include "OrvTest.h"
#include "Steuerelemente/OrvScrollListe.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/OrvFormular.h"
#include "Formulare/basScrolllisten.h"
#include "Formulare/basLohnFormular.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <memory>

namespace {

using vb::FlexGrid;

// Decodes the bytes as UTF-8, so captions with umlauts compare equal to the text of the controls.
// The loops over control names use it too, to turn plain char pointers into QString.
QString U(const char* s) { return QString::fromUtf8(s); }
// Expected pixel values go through the grid's own twips conversion, so the tests carry no pixel
// counts of their own.
int px(double twips) { return FlexGrid::PixelAusTwips(twips); }
// How close the lowest row comes to the short hint: the reserve is no wider than the hint needs.
constexpr int kHilfeboxNaheTwips = 300;

// A window built as the program's windows are: a group of fields, a control array on the first page
// of a tab control, a grid on the second, two buttons and the help pane. The insurance number is a
// control the window made itself before the rows; its row puts it after the name.
class frmMuster : public OrvFormular {
public:
    // tag is the layout string of the window and druckenTag that of the print button; both are
    // empty unless a test places things in twips. The rows below run in the order kZeilen lists
    // them, so a focusable row added or moved here has to be added or moved there as well.
    explicit frmMuster(const QString& tag = QString(), const QString& druckenTag = QString())
    {
        // Created before any row, so by order of creation it would come first in Qt's focus chain.
        // Only its row can bring it behind the name field, which the tab order test relies on. It
        // has no object name yet; the row supplies that.
        auto* eigenes = new QLineEdit(this);
        Formularaufbau a(this, QStringLiteral("frmMuster"), QStringLiteral("Muster"), tag);
        a.Gruppe(QStringLiteral("fraPerson"), QStringLiteral("Person"));
        a.Feld(QStringLiteral("txtZuname"), QStringLiteral("Zuname"), vbEingabeNamen, 30,
               {.hinweis = QStringLiteral("Der [Zuname] des Dienstnehmers.")});
        a.Steuerelement(eigenes, QStringLiteral("txtVersicherungsnummer"), QStringLiteral("Versicherungsnummer"));
        // The disabled start state is used twice: it is checked as such, and the Tab key has to
        // skip this field.
        a.Feld(QStringLiteral("txtDNNummer"), QStringLiteral("DN-Nr."), vbEingabeNurZiffern, 4,
               {.aktiviert = false, .wert = QStringLiteral("17")});
        a.Auswahl(QStringLiteral("cboAnrede"), QStringLiteral("Anrede"), {QStringLiteral("Frau"), QStringLiteral("Herr")},
                  {.wert = 1});
        a.Optionsfeld(Arrayname(QStringLiteral("optAuszahlung"), 0), QStringLiteral("bar"));
        a.Optionsfeld(Arrayname(QStringLiteral("optAuszahlung"), 1), U("Überweisung"), {.wert = true});
        // The caption is empty and the text comes from wert. A label takes no part in the tab
        // order, so it is missing from kZeilen.
        a.Bezeichnung(QStringLiteral("lblStaat"), QString(), {.wert = U("Österreich")});
        // Gruppe and Reiter each need an Ende of their own. A Seite has none: the next Seite
        // begins a new page, and the Ende after the last page closes the tab control.
        a.Ende();
        a.Reiter(QStringLiteral("tabDaten"));
        a.Seite(QStringLiteral("&Versicherung"));
        a.Kontrollkaestchen(Arrayname(QStringLiteral("chkSV"), 0), QStringLiteral("Kammerumlage"));
        a.Kontrollkaestchen(Arrayname(QStringLiteral("chkSV"), 1), U("Wohnbauförderungsbeitrag"), {.wert = true});
        a.Kontrollkaestchen(Arrayname(QStringLiteral("chkSV"), 2), QStringLiteral("Ferialang."));
        a.Kontrollkaestchen(QStringLiteral("chkLKU"), QStringLiteral("LKU"), {.sichtbar = false});
        a.Seite(QStringLiteral("&Lohnarten"));
        // The empty third entry still counts as a column, so the grid has three.
        a.Gitter(QStringLiteral("fgrLohnarten"), {{QStringLiteral("Nr."), 600}, {QStringLiteral("Lohnart"), 3000}, {}});
        a.Scrollliste(QStringLiteral("lstZeiten"), {{QStringLiteral("Datum"), 1200}, {QStringLiteral("Stunden"), 900}});
        a.Ende();
        a.Knopf(QStringLiteral("cmdOK"), QStringLiteral("&Speichern"));
        a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"), {.tag = druckenTag});
        a.Hilfebox();
        a.Fertig();
    }
    // findChild searches the whole tree below the window, so controls inside groups and pages are
    // found by name alone. It gives nullptr when the name is missing or the control is not a T.
    template <typename T = QWidget>
    T* el(const QString& name) const { return findChild<T*>(name); }
};

// The row controls in the order of the rows.
const char* const kZeilen[] = {"txtZuname", "txtVersicherungsnummer", "txtDNNummer", "cboAnrede", "optAuszahlung(0)",
                               "optAuszahlung(1)", "tabDaten", "chkSV(0)", "chkSV(1)", "chkSV(2)", "chkLKU",
                               "fgrLohnarten", "lstZeiten", "cmdOK", "cmdDrucken"};

class FormularaufbauTest : public orvtest::OrvTest {};

TEST_F(FormularaufbauTest, RowsBecomeControlsNamedAsTheSystemNamesThem)
{
    frmMuster f;
    EXPECT_EQ(f.objectName().toStdString(), "frmMuster");
    EXPECT_EQ(f.windowTitle().toStdString(), "Muster");
    struct Fall { const char* name; const char* klasse; } faelle[] = {
        {"fraPerson", "QGroupBox"}, {"txtZuname", "OrvTextBox"}, {"txtVersicherungsnummer", "QLineEdit"},
        {"txtDNNummer", "OrvTextBox"}, {"cboAnrede", "QComboBox"}, {"optAuszahlung(0)", "QRadioButton"},
        {"lblStaat", "QLabel"}, {"tabDaten", "QTabWidget"}, {"lstZeiten", "OrvScrollListe"},
        {"chkSV(0)", "QCheckBox"}, {"chkSV(2)", "QCheckBox"}, {"chkLKU", "QCheckBox"}, {"fgrLohnarten", "vb::FlexGrid"},
        {"cmdOK", "QPushButton"}, {"cmdDrucken", "QPushButton"}, {"txtKommentar", "QTextEdit"},
    };
    for (const Fall& fall : faelle) {
        QWidget* w = f.el(U(fall.name));
        ASSERT_NE(w, nullptr) << fall.name;
        // className() gives the exact class, where findChild would also accept a derived one. A
        // plain QLineEdit in place of an OrvTextBox therefore fails here.
        EXPECT_STREQ(w->metaObject()->className(), fall.klasse) << fall.name;
    }
    // A control array: elements by index, captions as the rows give them.
    ASSERT_NE(Arrayelement<QCheckBox>(&f, QStringLiteral("chkSV"), 1), nullptr);
    EXPECT_EQ(Arrayelement<QCheckBox>(&f, QStringLiteral("chkSV"), 1)->text(), U("Wohnbauförderungsbeitrag"));
    // The array has the elements 0 to 2; an index past its end gives nullptr and not the last
    // element.
    EXPECT_EQ(Arrayelement<QCheckBox>(&f, QStringLiteral("chkSV"), 3), nullptr);
    // Fields and the combo box are inside the group, the check boxes on the first page.
    EXPECT_TRUE(f.el(QStringLiteral("fraPerson"))->isAncestorOf(f.el(QStringLiteral("txtVersicherungsnummer"))));
    auto* reiter = f.el<QTabWidget>(QStringLiteral("tabDaten"));
    // An ASSERT, because both pages are dereferenced below.
    ASSERT_EQ(reiter->count(), 2);
    EXPECT_EQ(reiter->tabText(0), QStringLiteral("&Versicherung"));
    EXPECT_EQ(reiter->tabText(1), QStringLiteral("&Lohnarten"));
    EXPECT_TRUE(reiter->widget(0)->isAncestorOf(f.el(QStringLiteral("chkSV(2)"))));
    EXPECT_TRUE(reiter->widget(1)->isAncestorOf(f.el(QStringLiteral("fgrLohnarten"))));
    auto* grid = f.el<FlexGrid>(QStringLiteral("fgrLohnarten"));
    EXPECT_EQ(grid->Cols(), 3);
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("Lohnart"));
    EXPECT_EQ(grid->ColWidth(0), 600);
    EXPECT_EQ(grid->ColWidth(1), 3000);
    auto* liste = f.el<OrvScrollListe>(QStringLiteral("lstZeiten"));
    EXPECT_EQ(liste->Cols(), 2);
    // Caption and Spaltenbreite answer for the current column, so column 1 is selected first; its
    // row gave "Stunden" and 900.
    liste->setAktuelleSpalte(1);
    EXPECT_EQ(liste->Caption(), QStringLiteral("Stunden"));
    EXPECT_EQ(liste->Spaltenbreite(), 900);
}

TEST_F(FormularaufbauTest, FieldTypeLengthAndStartStateComeFromTheRow)
{
    frmMuster f;
    auto* zuname = f.el<OrvTextBox>(QStringLiteral("txtZuname"));
    EXPECT_EQ(zuname->EingabeFormat(), vbEingabeNamen);
    EXPECT_EQ(zuname->MaxLength(), 30);
    EXPECT_EQ(zuname->Caption(), QStringLiteral("Zuname"));
    EXPECT_TRUE(zuname->isEnabled());
    auto* nummer = f.el<OrvTextBox>(QStringLiteral("txtDNNummer"));
    EXPECT_EQ(nummer->EingabeFormat(), vbEingabeNurZiffern);
    EXPECT_EQ(nummer->MaxLength(), 4);
    EXPECT_EQ(nummer->Text(), QStringLiteral("17"));
    EXPECT_FALSE(nummer->isEnabled());
    // For a combo box wert is the index counted from 0, so 1 selects "Herr".
    EXPECT_EQ(f.el<QComboBox>(QStringLiteral("cboAnrede"))->currentIndex(), 1);
    EXPECT_TRUE(f.el<QCheckBox>(QStringLiteral("chkSV(1)"))->isChecked());
    EXPECT_FALSE(f.el<QCheckBox>(QStringLiteral("chkSV(0)"))->isChecked());
    EXPECT_TRUE(f.el<QRadioButton>(QStringLiteral("optAuszahlung(1)"))->isChecked());
    EXPECT_FALSE(f.el<QRadioButton>(QStringLiteral("optAuszahlung(0)"))->isChecked());
    EXPECT_EQ(f.el<QLabel>(QStringLiteral("lblStaat"))->text(), U("Österreich"));

    // isVisible() is false for every child until the window is shown. Without this call the check
    // on chkLKU would prove nothing and the one on chkSV(0) would fail; chkSV(0) lies on the first
    // page, the one in front.
    f.show();
    EXPECT_FALSE(f.el(QStringLiteral("chkLKU"))->isVisible());
    EXPECT_TRUE(f.el(QStringLiteral("chkSV(0)"))->isVisible());

    // A caption of its own goes and comes with its control.
    auto* anrede = f.el<QComboBox>(QStringLiteral("cboAnrede"));
    QLabel* beschriftung = nullptr;
    // The caption is a QLabel of its own whose name the test does not know; the buddy link to the
    // combo box identifies it.
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->buddy() == anrede)
            beschriftung = l;
    ASSERT_NE(beschriftung, nullptr);
    EXPECT_EQ(beschriftung->text(), QStringLiteral("Anrede"));
    anrede->hide();
    EXPECT_FALSE(beschriftung->isVisible());
    anrede->show();
    EXPECT_TRUE(beschriftung->isVisible());

    // The row's hint shows when the field gets the focus.
    QApplication::setActiveWindow(&f);
    // Qt sends the focus event only in an active window, so the activation has to come before this
    // line.
    zuname->setFocus();
    // The row's text has "[Zuname]"; the pane shows the word without its brackets.
    EXPECT_EQ(f.Hilfebox()->toPlainText(), QStringLiteral("Der Zuname des Dienstnehmers."));
}

TEST_F(FormularaufbauTest, TheTabOrderIsTheOrderOfTheRows)
{
    frmMuster f;
    // The focus chain, each widget counted as the row control it belongs to.
    const auto zeileVon = [&f](QWidget* w) -> QString {
        // The chain also holds inner widgets, such as the input part of an OrvTextBox. The climb
        // stops at the nearest row, so chkSV(0) is reported as itself and not as the tabDaten
        // around it. A widget that belongs to no row gives an empty string.
        for (; w && w != &f; w = w->parentWidget())
            for (const char* name : kZeilen)
                if (w->objectName() == U(name))
                    return w->objectName();
        return QString();
    };
    QStringList kette;
    QWidget* w = f.el(QStringLiteral("txtZuname"));
    // The focus chain is a ring and never ends in nullptr. The walk stops once all 15 rows are
    // found; the limit of 500 steps ends it when one is missing, and the comparison then fails.
    for (int i = 0; i < 500 && kette.size() < int(std::size(kZeilen)); ++i, w = w->nextInFocusChain()) {
        const QString zeile = zeileVon(w);
        // A control with several widgets in the chain counts once, at the place of its first one.
        if (!zeile.isEmpty() && !kette.contains(zeile))
            kette << zeile;
    }
    QStringList erwartet;
    for (const char* name : kZeilen)
        erwartet << U(name);
    EXPECT_EQ(kette.join(u' ').toStdString(), erwartet.join(u' ').toStdString());

    // The Tab key follows it and passes over the disabled number field.
    f.show();
    QApplication::setActiveWindow(&f);
    // focusWidget() is null while no window of the application is active, and the key clicks below
    // need a receiver.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.el(QStringLiteral("txtZuname"))->setFocus();
    QStringList gefolgt;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        gefolgt << zeileVon(QApplication::focusWidget());
    }
    // txtDNNummer is left out, and the third stop is optAuszahlung(0) although optAuszahlung(1) is
    // the checked one.
    EXPECT_EQ(gefolgt.join(u' ').toStdString(), "txtVersicherungsnummer cboAnrede optAuszahlung(0)");
}

TEST_F(FormularaufbauTest, TheTextBoxesOfABlockStartInOneColumn)
{
    frmMuster f;
    f.show();
    QCoreApplication::processEvents();
    // The controls have different parents, so their x values are compared only after mapping them
    // to the window.
    const auto links = [&f](QWidget* w) { return w->mapTo(&f, QPoint(0, 0)).x(); };
    // Text1 is the input part. The OrvTextBox around it begins further left, as the last check of
    // this test confirms, so its own x would not give the column.
    const int spalte = links(f.el<OrvTextBox>(QStringLiteral("txtZuname"))->Text1());
    EXPECT_EQ(links(f.el<OrvTextBox>(QStringLiteral("txtDNNummer"))->Text1()), spalte);
    EXPECT_EQ(links(f.el(QStringLiteral("txtVersicherungsnummer"))), spalte);
    EXPECT_EQ(links(f.el(QStringLiteral("cboAnrede"))), spalte);
    EXPECT_GT(spalte, links(f.el(QStringLiteral("txtZuname"))));
}

TEST_F(FormularaufbauTest, ControlsStayAboveTheHelpPaneWhateverSizeTheWindowGets)
{
    enum class Art { Standard, HoheAufloesung, Vergroessert, ImHauptfenster };
    struct Fall { const char* name; Art art; } faelle[] = {
        {"standard layout", Art::Standard},
        {"high-resolution layout", Art::HoheAufloesung},
        {"enlarged by the user", Art::Vergroessert},
        {"in the main window's area", Art::ImHauptfenster},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The flag is set before the window is built, with -1 for true and 0 for false.
        gHoheAufloesung = fall.art == Art::HoheAufloesung ? -1 : 0;
        QMdiArea bereich;
        auto* f = new frmMuster;
        // In the main window's area the sub-window takes ownership of the form and deletes it
        // along with bereich, so the pointer stays empty there; holding the form as well would
        // delete it twice. In the other cases it is the only owner.
        std::unique_ptr<frmMuster> eigen(fall.art == Art::ImHauptfenster ? nullptr : f);
        if (fall.art == Art::ImHauptfenster) {
            bereich.resize(1000, 800);
            QMdiSubWindow* sub = bereich.addSubWindow(f);
            bereich.show();
            sub->show();
            // The size changes after the window is shown, by the same 50 and 120 pixels as in the
            // enlarged case, so the layout has to follow a window already on screen.
            sub->resize(sub->width() + 50, sub->height() + 120);
        } else {
            f->show();
            if (fall.art == Art::Vergroessert)
                f->resize(f->width() + 50, f->height() + 120);
        }
        QCoreApplication::processEvents();
        // Shown after the layout has settled, so the pane takes its short-hint position for the
        // size the window now has.
        f->HinweisZeigen(QStringLiteral("Ein Hinweis."));
        QCoreApplication::processEvents();
        const int hinweisOben = f->Hilfebox()->y();
        int unten = 0;
        for (const char* name : kZeilen) {
            QWidget* w = f->el(U(name));
            // Skips chkLKU and the controls on the second page, which is not in front; their
            // positions say nothing about the visible layout.
            if (!w->isVisible())
                continue;
            // y equal to the height is one pixel below the control's last row, so a control may
            // touch the pane without overlapping it.
            const int wUnten = w->mapTo(f, QPoint(0, w->height())).y();
            EXPECT_LE(wUnten, hinweisOben) << name;
            unten = std::max(unten, wUnten);
        }
        // The buttons sit right above it.
        EXPECT_GT(unten, hinweisOben - px(kHilfeboxNaheTwips));
    }
}

TEST_F(FormularaufbauTest, APlacementInTheLayoutStringPlacesTheControlInTwips)
{
    // Window 7000 x 7000 twips (8000 x 8000 high resolution); the print button placed by its Tag.
    const QString fensterTag = QStringLiteral("7000<7000<#8000<8000<#");
    // Each part after a "#" reads height, width, top, left. The first part is for high resolution
    // and the second for standard, the reverse of the window's string. With the flag at 0 the
    // second part applies: 375 high, 1200 wide, top 4100, left 5600, which is QRect(5600, 4100,
    // 1200, 375) in the table below.
    const QString druckenTag = QStringLiteral("#375<1200<5100<6500<#375<1200<4100<5600<");
    struct Fall { int16_t hoch; int hoehe, breite; QRect knopf; } faelle[] = {
        {0, 7000, 7000, QRect(5600, 4100, 1200, 375)},
        {-1, 8000, 8000, QRect(6500, 5100, 1200, 375)},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.hoch);
        gHoheAufloesung = fall.hoch;
        frmMuster f(fensterTag, druckenTag);
        f.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(f.height(), px(fall.hoehe));
        EXPECT_EQ(f.width(), px(fall.breite));
        auto* drucken = f.el(QStringLiteral("cmdDrucken"));
        EXPECT_EQ(drucken->geometry(),
                  QRect(px(fall.knopf.left()), px(fall.knopf.top()), px(fall.knopf.width()), px(fall.knopf.height())));
        // The string stays on the control unchanged, even after it has been used for the
        // placement.
        EXPECT_EQ(drucken->property("Tag").toString(), druckenTag);
        // The other button stays in the layout, above the help pane.
        auto* ok = f.el(QStringLiteral("cmdOK"));
        EXPECT_LE(ok->mapTo(&f, QPoint(0, ok->height())).y(), f.Hilfebox()->y());
    }
}

TEST_F(FormularaufbauTest, ARowOutOfPlaceIsRefused)
{
    QWidget fenster;
    Formularaufbau a(&fenster, QStringLiteral("frmFehler"), QStringLiteral("Fehler"));
    // No tab control is open yet, so there is nothing a page could belong to.
    EXPECT_THROW(a.Seite(QStringLiteral("&Erste")), std::logic_error);
    a.Reiter(QStringLiteral("tabDaten"));
    // The tab control is open but has no page. The same row type succeeds below once a page
    // exists, and the builder goes on working after both refusals.
    EXPECT_THROW(a.Feld(QStringLiteral("txtOhneSeite"), QStringLiteral("Ohne Seite")), std::logic_error);
    a.Seite(QStringLiteral("&Erste"));
    EXPECT_NO_THROW(a.Feld(QStringLiteral("txtAufDerSeite"), QStringLiteral("Auf der Seite")));
}

} // namespace

// A grid's heads show whole, however narrow the width the row gives: "ZE *)" in 450 twips was cut
// to "ZE". A wide column and a hidden one keep their widths. The list's description column grows to
// its longest text and never shrinks.
TEST_F(FormularaufbauTest, GridColumnsShowTheirHeadsAndTheirLongestText)
{
    OrvFormular f;
    Formularaufbau a(&f, QStringLiteral("frmGitter"), QStringLiteral("Gitter"));
    auto* g = a.Gitter(QStringLiteral("fgrUnterbrechungen"), {{QStringLiteral("Eintritt:"), 300},
                                                              {QStringLiteral("ZE *)"), 450},
                                                              {U("Beschäftigungsart"), 5800},
                                                              {QStringLiteral("verborgen"), 0},
                                                              {}});
    a.Fertig();
    // The heads are drawn in the header's font, so their width is measured with that one and not
    // with the grid's.
    const QFontMetrics kopf(g->horizontalHeader()->font());
    for (int c : {0, 1})
        EXPECT_GE(px(g->ColWidth(c)), kopf.horizontalAdvance(g->TextMatrix(0, c))) << c;
    EXPECT_EQ(g->ColWidth(2), 5800);
    EXPECT_EQ(g->ColWidth(3), 0);

    const QString lang = U("Angestellter, geringfügig beschäftigt, mit Selbstversicherung und Wohnbauförderungsbeitrag");
    // Tabs separate the cells: "01" goes into column 0, column 1 stays empty and the text lands in
    // column 2, the one fitted below.
    g->AddItem(QStringLiteral("01\t\tkurz"));
    g->AddItem(QStringLiteral("02\t\t") + lang);
    basScrolllisten::SpalteAnTextAnpassen(g, 2);
    EXPECT_GE(px(g->ColWidth(2)), QFontMetrics(g->font()).horizontalAdvance(lang));
    // The width after the first fit is kept, so the second fit with a shorter text can be compared
    // with it exactly.
    const double breit = g->ColWidth(2);
    g->setTextMatrix(2, 2, QStringLiteral("kurz"));
    basScrolllisten::SpalteAnTextAnpassen(g, 2);
    EXPECT_EQ(g->ColWidth(2), breit);
    // A column of width 0 is hidden, and fitting it to its text must not bring it into view.
    basScrolllisten::SpalteAnTextAnpassen(g, 3);
    EXPECT_EQ(g->ColWidth(3), 0);
}
