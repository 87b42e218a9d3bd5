/*
 * Checks how basLohn lays out a window, drives its help box and hands the keyboard focus back, and
 * how basSubAllg sends keys. A test writes a layout string into a Tag, picks one of two layouts
 * through the global gHoheAufloesung, calls FormularEinrichten and compares the resulting pixels
 * with twip figures converted by px. The global has to be set before that call, because the call
 * chooses the layout by it. FormularTest supplies the window, its help box and small builders for
 * controls. FokusTest adds two text fields in an active window for the tests that need real
 * keyboard focus, and TastenProtokoll records the key events one of them receives.
 */
#include "Bilderdatenbank.h"
#include "Figurbeobachter.h"
#include "OrvTest.h"
#include "help/Abbildungen.h"
#include "Formulare/basLohnFormular.h"
#include "Steuerelemente/OrvScrollListe.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "help/Programmbeschreibung.h"
#include "help/basHilfeLohn.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <memory>

namespace {

using vb::FlexGrid;

// A window as the set-up finds it: a layout string in its Tag, a help box, inside a main area of
// 1200 x 900 pixels (18000 x 13500 twips).
class FormularTest : public orvtest::OrvTest {
protected:
    // Ownership runs through the Qt parent chain: haupt owns fenster, and fenster owns box. The
    // window's Tag reads height<width<font size, with the standard layout before the first # and
    // the high-resolution layout after it.
    void SetUp() override
    {
        OrvTest::SetUp();
        haupt = std::make_unique<QWidget>();
        haupt->resize(1200, 900);
        fenster = new QWidget(haupt.get());
        fenster->setProperty("Tag", QStringLiteral("7000<8925<#8000<10000<#"));
        box = new QTextEdit(fenster);
        box->setObjectName(QStringLiteral("txtKommentar"));
        box->setReadOnly(true);
    }
    void TearDown() override
    {
        // Deletes the window and all controls still below it, so they are gone before the base
        // fixture cleans up. The raw pointers fenster and box dangle from here on.
        haupt.reset();
        OrvTest::TearDown();
    }
    // Builds a control of type T with a layout string and a fixed starting geometry, so that a
    // test can tell a moved control from an untouched one. The parent owns the result; a test that
    // needs a fresh control in each round deletes it itself.
    template <typename T>
    T* neu(const QString& name, const QString& tag, QWidget* eltern = nullptr)
    {
        auto* w = new T(eltern ? eltern : fenster);
        w->setObjectName(name);
        w->setProperty("Tag", tag);
        w->setGeometry(7, 8, 50, 20);  // the designed place
        return w;
    }
    // Starts with five rows and three columns so that preparation is visible: a prepared grid
    // drops to one row and its last column gets width 0, while a skipped grid keeps its five rows.
    FlexGrid* grid(const QString& name, const QString& tag)
    {
        auto* g = new FlexGrid(fenster);
        g->setObjectName(name);
        g->setTag(tag);
        g->setCols(3);
        g->setRows(5);
        g->setGeometry(7, 8, 50, 20);
        return g;
    }
    // One pixel is 15 twips, and the result is rounded: 7000 / 15 = 466.67 gives 467. Expected
    // values go through the same conversion as the layout, so both sides round alike.
    static int px(double twips) { return FlexGrid::PixelAusTwips(twips); }

    std::unique_ptr<QWidget> haupt;
    QWidget* fenster = nullptr;
    QTextEdit* box = nullptr;
};

// ---------------------------------------------------------------- window size, place and help box

TEST_F(FormularTest, TheWindowTakesTheSizeOfItsLayoutAndIsCentredInTheMainArea)
{
    struct Fall { int16_t hoch; int breite, hoehe, links, oben; int32_t hoeheTw, breiteTw; };
    // 8925 x 7000 twips: 595 x 467 pixels; left 18000/2 - 8925/2 = 4537.5, top 6750 - 3500 = 3250.
    // 10000 x 8000: 667 x 533; left 4000, top 2750.
    for (const Fall f : {Fall{0, 595, 467, 303, 217, 7000, 8925}, Fall{-1, 667, 533, 267, 183, 8000, 10000}}) {
        gHoheAufloesung = f.hoch;
        basLohn::FormularEinrichten(fenster);
        EXPECT_EQ(fenster->geometry(), QRect(f.links, f.oben, f.breite, f.hoehe)) << f.hoch;
        // 467 pixels would measure 7005 twips, so the expected 7000 shows that the answer comes
        // from the layout string and not from the rounded pixel size.
        EXPECT_EQ(basLohn::FensterHoehe(fenster), f.hoeheTw);
        EXPECT_EQ(basLohn::FensterBreite(fenster), f.breiteTw);
        // Help box: left 15, top height - 1070, width - 170, height 540.
        EXPECT_EQ(box->geometry(), QRect(px(15), px(f.hoeheTw - 1070), px(f.breiteTw - 170), px(540))) << f.hoch;
    }
    // The loop above computes its expectations with px; these plain numbers also pin the
    // conversion itself. The box still stands as the last round, the high-resolution one, left it:
    // 6930 / 15 = 462 and 9830 / 15 = 655.3.
    EXPECT_EQ(box->geometry(), QRect(1, 462, 655, 36));  // 8000 - 1070, 10000 - 170
}

TEST_F(FormularTest, InAnMdiAreaTheSubWindowTakesTheSizeAndIsCentredInTheViewport)
{
    auto* bereich = new QMdiArea(haupt.get());
    bereich->resize(1000, 700);
    haupt->show();
    // The window leaves haupt so that the MDI area can wrap it in a sub-window. It still ends up
    // below haupt through bereich, so TearDown deletes it as usual.
    fenster->setParent(nullptr);
    QMdiSubWindow* sub = bereich->addSubWindow(fenster);
    sub->show();
    // Taken after everything is shown, because the viewport, not the 1000 x 700 area around it, is
    // what the window is centred in.
    const QSize flaeche = bereich->viewport()->size();

    basLohn::FormularEinrichten(fenster);
    EXPECT_EQ(sub->size(), QSize(595, 467));
    // Half the viewport less half the window, in twips: 8925 / 2 = 4462.5 and 7000 / 2 = 3500. The
    // test never sets gHoheAufloesung, so it relies on the standard layout being in force at the
    // start.
    EXPECT_EQ(sub->pos(), QPoint(px(FlexGrid::TwipsAusPixel(flaeche.width()) / 2 - 4462.5),
                                 px(FlexGrid::TwipsAusPixel(flaeche.height()) / 2 - 3500)));
    EXPECT_EQ(basLohn::FensterHoehe(fenster), 7000);
    EXPECT_EQ(box->y(), px(7000 - 1070));

    // Once the window was resized by hand, its height is what it now measures.
    sub->resize(600, 500);
    EXPECT_EQ(basLohn::FensterHoehe(fenster), 7500);
}

TEST_F(FormularTest, ADialogOfAChildWindowIsCentredOnTheScreenOverTheMainArea)
{
    auto* bereich = new QMdiArea(haupt.get());
    bereich->setGeometry(20, 30, 1000, 700);
    haupt->move(100, 50);
    haupt->show();
    fenster->setParent(nullptr);
    bereich->addSubWindow(fenster)->show();

    // A dialog that the child window opens is a window of its own: it moves on the screen.
    QWidget dialog(fenster, Qt::Dialog);
    dialog.setProperty("Tag", QStringLiteral("6000<4500<#7000<5800<#"));
    basLohn::FormularEinrichten(&dialog);
    // A dialog's position counts from the screen's corner, unlike that of a sub-window, so the
    // viewport's corner must be added in screen coordinates.
    const QPoint ecke = bereich->viewport()->mapToGlobal(QPoint(0, 0));
    const QSize flaeche = bereich->viewport()->size();
    EXPECT_EQ(dialog.size(), QSize(px(4500), px(6000)));
    EXPECT_EQ(dialog.pos(), ecke + QPoint(px(FlexGrid::TwipsAusPixel(flaeche.width()) / 2 - 2250),
                                          px(FlexGrid::TwipsAusPixel(flaeche.height()) / 2 - 3000)));
}

TEST_F(FormularTest, AWindowWithoutTheEntryOfTheCurrentLayoutKeepsItsSize)
{
    // Only the standard part exists, while the test selects the high-resolution layout.
    fenster->setProperty("Tag", QStringLiteral("7000<8925<"));
    fenster->setGeometry(10, 20, 300, 400);
    gHoheAufloesung = -1;
    basLohn::FormularEinrichten(fenster);
    EXPECT_EQ(fenster->geometry(), QRect(10, 20, 300, 400));
    // With no layout height to go by, the box is placed from the measured one: 400 pixels are 6000
    // twips, and 4930 / 15 rounds to 329.
    EXPECT_EQ(box->y(), px(6000 - 1070));
}

// ---------------------------------------------------------------- grids

TEST_F(FormularTest, TheThirdLayoutValueSetsTheGridFontFromNineToTwelveAndGridsTaggedXAreLeftAlone)
{
    struct Fall { const char* wert; int groesse; };  // 0: no font size
    // 8 and 13 lie just outside the accepted range and the empty value stands for a missing entry;
    // all three must leave the font as it was.
    for (const Fall f : {Fall{"12", 12}, Fall{"9", 9}, Fall{"8", 0}, Fall{"13", 0}, Fall{"", 0}}) {
        for (const int16_t hoch : {int16_t(0), int16_t(-1)}) {
            gHoheAufloesung = hoch;
            // One arg call replaces both %1 marks, so each layout finds the same font value and
            // must treat it alike.
            fenster->setProperty("Tag", QStringLiteral("7000<8925<%1#8000<10000<%1#").arg(QLatin1String(f.wert)));
            FlexGrid* fgrListe = grid(QStringLiteral("fgrListe"), QStringLiteral("grau0<"));
            FlexGrid* fgrEigen = grid(QStringLiteral("fgrEigen"), QStringLiteral("X"));
            // Read before the set-up changes anything. It also serves as the reference for
            // fgrEigen, which starts with the same font.
            const int standard = fgrListe->font().pointSize();
            basLohn::FormularEinrichten(fenster);

            EXPECT_EQ(fgrListe->font().pointSize(), f.groesse ? f.groesse : standard) << f.wert << " " << hoch;
            EXPECT_EQ(fgrListe->Rows(), 1);  // prepared: the header row alone
            EXPECT_EQ(fgrListe->HighLight(), FlexGrid::flexHighlightNever);  // finished without data rows
            EXPECT_EQ(fgrListe->ColWidth(2), 0);  // the last column hidden
            EXPECT_EQ(fgrEigen->font().pointSize(), standard);
            EXPECT_EQ(fgrEigen->Rows(), 5);  // not prepared
            // The next round needs unprepared grids, and leftovers would still be children of the
            // window.
            delete fgrListe;
            delete fgrEigen;
        }
    }
}

TEST_F(FormularTest, AGridPlacementEndsAtThePlusTheColumnWidthsAfterItAreTheGridHelpersPart)
{
    // In a control's Tag the high-resolution placement comes first, between the two # marks, and
    // the standard one follows the second. Here 6170 is the height and 13200 the width; top and
    // left are absent, so 7 and 8 stay.
    FlexGrid* g = grid(QStringLiteral("fgrLohnarten"), QStringLiteral("H1<grün0#6170<13200<+3500<#"));
    gHoheAufloesung = -1;
    basLohn::FormularEinrichten(fenster);
    EXPECT_EQ(g->geometry(), QRect(7, 8, px(13200), px(6170)));
    EXPECT_EQ(g->ColWidth(0), 3500);
    EXPECT_EQ(g->HighLight(), FlexGrid::flexHighlightNever);

    // The standard layout has no placement: the designed place stays.
    FlexGrid* s = grid(QStringLiteral("fgrStandard"), QStringLiteral("H1<grün0#6170<13200<+3500<#"));
    gHoheAufloesung = 0;
    basLohn::FormularEinrichten(fenster);
    EXPECT_EQ(s->geometry(), QRect(7, 8, 50, 20));
}

TEST_F(FormularTest, TheGridsInsideAScrollListAreTheListsOwnAndAreNotPrepared)
{
    // Asks for font size 12 in both layouts, so an inner grid prepared by mistake would show it in
    // its font as well as by losing its rows.
    fenster->setProperty("Tag", QStringLiteral("7000<8925<12#8000<10000<12#"));
    auto* liste = new OrvScrollListe(fenster);
    liste->setObjectName(QStringLiteral("lstDienstnehmer"));
    liste->setCols(2);
    for (const char* z : {"1\tHuber", "2\tMaier", "3\tSteiner"})
        liste->AddItem(QString::fromUtf8(z));
    const int schrift = liste->grd()->font().pointSize();
    for (const int16_t hoch : {int16_t(0), int16_t(-1)}) {
        gHoheAufloesung = hoch;
        basLohn::FormularEinrichten(fenster);
        EXPECT_EQ(liste->ListCount(), 3) << hoch;
        EXPECT_EQ(liste->grd()->font().pointSize(), schrift);
    }
}

// ---------------------------------------------------------------- placements of controls

TEST_F(FormularTest, ControlsArePlacedByTheirLayoutPartAsTheirKindAsks)
{
    // One row of the table: a control of kind art gets tag, the set-up runs in layout hoch, and
    // the control must end at erwartet.
    struct Fall {
        const char* art;  // the kind of control
        const char* tag;
        int16_t hoch;
        QRect erwartet;
    };
    // Has to equal the geometry that neu gives, since it stands for "not moved".
    const QRect entworfen(7, 8, 50, 20);
    // A placement reads height<width<top<left, and an empty value keeps the designed one.
    // "#<<450<#" therefore changes only the top, to 450 / 15 = 30 pixels, and only in the
    // high-resolution layout, because nothing follows the second #.
    const Fall faelle[] = {
        // Text boxes move only in the high-resolution layout.
        {"text", "Z#<<5100<#", -1, QRect(7, px(5100), 50, 20)},
        {"text", "Z#<<5100<#", 0, entworfen},
        {"text", "Z#<<5100<#<<5100<", 0, entworfen},
        // A frame without part 2 keeps its place in the standard layout.
        {"rahmen", "#5700<10650<430<225<#", -1, QRect(px(225), px(430), px(10650), px(5700))},
        {"rahmen", "#5700<10650<430<225<#", 0, entworfen},
        // "<<5300<" moves the top alone.
        {"rahmen", "#<<5300<#<<5300<", 0, QRect(7, px(5300), 50, 20)},
        {"rahmen", "#<<5300<#<<5300<", -1, QRect(7, px(5300), 50, 20)},
        // No height (0 or empty): the size stays even with a width; the left is taken.
        {"rahmen", "#0<9000<<600<#0<9000<<600<", 0, QRect(px(600), 8, 50, 20)},
        {"rahmen", "#<9000<<<#<9000<<<", -1, entworfen},
        // Part 2 of two characters or less is no placement.
        {"rahmen", "#1<#1<", 0, entworfen},
        // Fewer than three parts: nothing.
        {"rahmen", "#3000<3000<0<0<", -1, entworfen},
        // Labels, buttons and check boxes only in the high-resolution layout.
        {"label", "#300<1200<90<45<#300<1200<90<45<", -1, QRect(px(45), px(90), px(1200), px(300))},
        {"label", "#300<1200<90<45<#300<1200<90<45<", 0, entworfen},
        {"knopf", "#375<1215<6195<8580<#", -1, QRect(px(8580), px(6195), px(1215), px(375))},
        {"haken", "#<<450<#", -1, QRect(7, px(450), 50, 20)},
        // Kinds the set-up does not know stay where they are.
        {"anderes", "#300<1200<90<45<#300<1200<90<45<", -1, entworfen},
        {"anderes", "#300<1200<90<45<#300<1200<90<45<", 0, entworfen},
    };
    for (const Fall& f : faelle) {
        const QString art = QLatin1String(f.art);
        // In Qt a QLabel is itself a QFrame, so the label rows also keep the kinds apart: with a
        // placement in part 2, a frame moves in the standard layout, whereas a label must stay.
        QWidget* w = nullptr;
        if (art == u"text") w = neu<QLineEdit>(QStringLiteral("txtFeld"), f.tag);
        else if (art == u"rahmen") w = neu<QFrame>(QStringLiteral("fraRahmen"), f.tag);
        else if (art == u"label") w = neu<QLabel>(QStringLiteral("lblText"), f.tag);
        else if (art == u"knopf") w = neu<QPushButton>(QStringLiteral("cmdKnopf"), f.tag);
        else if (art == u"haken") w = neu<QCheckBox>(QStringLiteral("chkHaken"), f.tag);
        else w = neu<QWidget>(QStringLiteral("picAnderes"), f.tag);
        gHoheAufloesung = f.hoch;
        basLohn::FormularEinrichten(fenster);
        EXPECT_EQ(w->geometry(), f.erwartet) << f.art << " " << f.tag << " " << f.hoch;
        // Each case must find its own control alone in the window.
        delete w;
    }
}

TEST_F(FormularTest, ControlsInsideAFrameArePlacedInTheFrame)
{
    auto* rahmen = neu<QGroupBox>(QStringLiteral("fraDaten"), QStringLiteral("#4000<9000<300<100<#"));
    // The placement counts from the frame's corner, not the window's: 150 and 450 twips give 10
    // and 30 pixels inside the frame. The word before the first # plays no part in it.
    auto* feld = neu<QLineEdit>(QStringLiteral("txtZuname"), QStringLiteral("GROSS#<<450<150<#"), rahmen);
    gHoheAufloesung = -1;
    basLohn::FormularEinrichten(fenster);
    EXPECT_EQ(rahmen->geometry(), QRect(px(100), px(300), px(9000), px(4000)));
    EXPECT_EQ(feld->geometry(), QRect(px(150), px(450), 50, 20));
}

TEST_F(FormularTest, BZeroAsksAFrameForNoBorder)
{
    // ohneRand is checked in two ways, because a group box shows a missing border as flat and a
    // plain frame shows it as the shape NoFrame.
    struct Fall { const char* tag; int16_t hoch; bool ohneRand; };
    const Fall faelle[] = {
        {"B0<#<<<<#<<<<", 0, true},
        {"B0<#<<<<#<<<<", -1, true},
        {"B0<", -1, true},   // the high-resolution layout looks at every frame's Tag
        {"B0<", 0, false},   // the standard layout only at Tags with layout parts
        {"#<<<<#<<<<", 0, false},
    };
    for (const Fall& f : faelle) {
        gHoheAufloesung = f.hoch;
        auto* gruppe = neu<QGroupBox>(QStringLiteral("fraGruppe"), f.tag);
        auto* rahmen = neu<QFrame>(QStringLiteral("fraRahmen"), f.tag);
        // A new QFrame has no border by default, so without this line the check would pass even if
        // the set-up did nothing.
        rahmen->setFrameShape(QFrame::Box);
        basLohn::FormularEinrichten(fenster);
        EXPECT_EQ(gruppe->isFlat(), f.ohneRand) << f.tag << " " << f.hoch;
        EXPECT_EQ(rahmen->frameShape() == QFrame::NoFrame, f.ohneRand) << f.tag << " " << f.hoch;
        delete gruppe;
        delete rahmen;
    }
}

TEST_F(FormularTest, TabControlsGetTheirTabHeightInTheHighResolutionLayout)
{
    // The two placements differ only in top and left, 100 against 200, so the position tells which
    // one was used.
    auto* reiter = neu<QTabWidget>(QStringLiteral("tabDaten"), QStringLiteral("#5000<9000<100<100<#5000<9000<200<200<"));
    reiter->addTab(new QWidget, QStringLiteral("Allgemein"));
    gHoheAufloesung = -1;
    basLohn::FormularEinrichten(fenster);
    // 320 twips are 21.33 pixels, which rounds to 21.
    EXPECT_EQ(reiter->tabBar()->height(), px(320));
    EXPECT_EQ(reiter->geometry(), QRect(px(100), px(100), px(9000), px(5000)));
    gHoheAufloesung = 0;
    basLohn::FormularEinrichten(fenster);
    EXPECT_EQ(reiter->geometry(), QRect(px(200), px(200), px(9000), px(5000)));
}

// ---------------------------------------------------------------- hints as rich text

TEST_F(FormularTest, HintMarkupBecomesTheRtfOfTheHelpBoxInBothLayouts)
{
    // The colour table begins with an empty default entry, so \cf1 is green, \cf2 dark blue and
    // \cf3 black. Font sizes count half points: \fs16 is 8 point.
    const QString kopf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f1\\fnil\\fcharset0 Arial;}}"
        "{\\colortbl;\\red0\\green128\\blue0;\\red0\\green0\\blue128;\\red0\\green0\\blue0;}"
        "\\viewkind4\\uc1\\pard\\cf0\\f0\\fs16");
    const QString ende = QStringLiteral("\\par \\lang1031\\cf0\\fs14 }");
    // mitte is only the part between the fixed head and tail; the test joins the three before
    // comparing.
    struct Fall { int16_t hoch; const char* hinweis; const char* mitte; };
    const Fall faelle[] = {
        {0, "Zuname|Vorname", "Zuname Vorname"},
        {-1, "Zuname|Vorname", "Zuname \\parVorname"},
        {0, "Bitte [Zuname] eingeben", "Bitte \\b1Zuname\\b0  eingeben"},
        {-1, "Mit <F1> Hilfe", "Mit \\b1 \\cf2F1\\b0 \\cf0 Hilfe"},
        {5, "a|b", "a b"},  // any value but -1 is the standard layout
        {0, "", ""},
    };
    for (const Fall& f : faelle) {
        gHoheAufloesung = f.hoch;
        const QString hinweis = QString::fromUtf8(f.hinweis);
        const QString vorher = hinweis;
        EXPECT_EQ(basLohn::HinweisAlsRtf(hinweis), kopf + QString::fromUtf8(f.mitte) + ende) << f.hinweis;
        EXPECT_EQ(hinweis, vorher);
    }
}

TEST_F(FormularTest, TheHelpBoxShowsBoldAndDarkBlueWithoutTheMarks)
{
    QPointer<QWidget> letztes;
    basLohn::FormularEinrichten(fenster);
    basLohn::HinweisAnzeigen(fenster, QStringLiteral("Bitte [Zuname] eingeben, <F1> zeigt mehr."), letztes);
    QTextDocument* dok = box->document();
    // The space after <F1> is missing because the markup ends in \cf0, and RTF takes one following
    // space as the end of that control word. After [Zuname] the space survives, since \b0 already
    // brings its own.
    EXPECT_EQ(dok->toPlainText(), QStringLiteral("Bitte Zuname eingeben, F1zeigt mehr."));

    QString fett, blau;
    // A fragment is a run of text in a single format, so collecting fragments by weight and colour
    // yields exactly the marked words, joined in reading order.
    for (QTextBlock b = dok->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (fr.charFormat().fontWeight() >= QFont::Bold)
                fett += fr.text();
            if (fr.charFormat().foreground().color() == QColor(0, 0, 128))
                blau += fr.text();
        }
    EXPECT_EQ(fett, QStringLiteral("ZunameF1"));
    EXPECT_EQ(blau, QStringLiteral("F1"));
}

// ---------------------------------------------------------------- the help box's states

TEST_F(FormularTest, AWindowHearsOfANewHintOnceWhenItIsCompleteAndMayWriteIntoTheBoxThen)
{
    QStringList gehoert;
    bool ueberschreiben = false;
    // Notes the box's text at each change signal. Writing "fest" raises the signal again from
    // inside the handler; the comparison ends the recursion on that second pass.
    QObject::connect(box, &QTextEdit::textChanged, [&] {
        gehoert << box->toPlainText();
        if (ueberschreiben && box->toPlainText() != QLatin1String("fest")) box->setPlainText(QStringLiteral("fest"));
    });
    QPointer<QWidget> letztes;
    basLohn::HinweisAnzeigen(fenster, QStringLiteral("Erste [Zeile] und <mehr>"), letztes);
    // One entry means that filling the box raised no signal for a half-built text.
    EXPECT_EQ(gehoert, QStringList{QStringLiteral("Erste Zeile und mehr")});

    // A window that keeps its own text in the box: it writes while the box is not being filled.
    ueberschreiben = true;
    gehoert.clear();
    basLohn::HinweisErneutAnzeigen(fenster, QStringLiteral("Zweite [Zeile]|mit Umbruch"));
    basLohn::HilfeUmschalten(fenster, QStringLiteral("Dritte"), 1, 0, 1);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("fest"));
    // The first text heard is already complete, and the | has become a space as the standard
    // layout asks.
    EXPECT_EQ(gehoert.first(), QStringLiteral("Zweite Zeile mit Umbruch"));
}

TEST_F(FormularTest, ShowingAHintPutsTheBoxAtItsShortHeightAndClosesTheFigureViewer)
{
    // hinweisTop belongs to HinweisAnzeigen and erneutTop to HinweisErneutAnzeigen. They differ
    // only in the standard layout: 5960 twips give 397 pixels, 6000 give 400. In the
    // high-resolution layout both are 6800, or 453 pixels.
    struct Fall { int16_t hoch; int32_t hoehe; int32_t hinweisTop; int32_t erneutTop; };
    for (const Fall f : {Fall{0, 540, 7000 - 1040, 7000 - 1000}, Fall{-1, 700, 8000 - 1200, 8000 - 1200}}) {
        gHoheAufloesung = f.hoch;
        basLohn::FormularEinrichten(fenster);
        QPointer<QWidget> letztes;
        gGrafikOffen = -1;
        basLohn::HinweisAnzeigen(fenster, QStringLiteral("Hinweis"), letztes);
        EXPECT_EQ(box->y(), px(f.hinweisTop)) << f.hoch;
        EXPECT_EQ(box->height(), px(f.hoehe));
        EXPECT_EQ(box->x(), px(15));  // left and width stay
        EXPECT_EQ(gGrafikOffen, 0);

        // Marked open again so that the second call has to close the viewer on its own.
        gGrafikOffen = -1;
        basLohn::HinweisErneutAnzeigen(fenster, QStringLiteral("Wieder"));
        EXPECT_EQ(box->y(), px(f.erneutTop)) << f.hoch;
        EXPECT_EQ(box->height(), px(f.hoehe));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("Wieder"));
        EXPECT_EQ(gGrafikOffen, 0);
    }
}

TEST_F(FormularTest, FOneTwiceReturnsTheBoxToTheShortHintBelowTheSetUpPosition)
{
    // kurz is the height of the short hint, and zurueck is how far above the window's lower edge
    // its top lands after the second switch.
    struct Fall { int16_t hoch; int32_t H; int32_t kurz; int32_t zurueck; };
    for (const Fall f : {Fall{0, 7000, 540, 1000}, Fall{-1, 8000, 700, 1200}}) {
        gHoheAufloesung = f.hoch;
        basLohn::FormularEinrichten(fenster);
        ASSERT_EQ(box->y(), px(f.H - 1070));

        basLohn::HilfeUmschalten(fenster, QStringLiteral("Kurzer [Hinweis]"), 8, 0, 1);
        EXPECT_EQ(box->y(), px(f.H - 3300)) << f.hoch;
        EXPECT_EQ(box->height(), px(3000));
        EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("Bemessungen Finanzämter")));

        // The same call as before; only the state the first one left behind turns it round.
        basLohn::HilfeUmschalten(fenster, QStringLiteral("Kurzer [Hinweis]"), 8, 0, 1);
        EXPECT_EQ(box->y(), px(f.H - f.zurueck)) << f.hoch;
        // The box does not return to where the set-up put it: 400 against 395 pixels in the
        // standard layout, 453 against 462 in the other.
        EXPECT_NE(box->y(), px(f.H - 1070));
        EXPECT_EQ(box->height(), px(f.kurz));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("Kurzer Hinweis"));
    }
}

TEST_F(FormularTest, ABoxLowerThanTheExtendedHelpTopIsShortWhateverItsHeight)
{
    // Only the top tells the extended help: a short hint switches to it even at height 3000.
    basLohn::FormularEinrichten(fenster);
    // Gives the box the height of the extended help while its top stays at the set-up position.
    // Were the height the test, this call would shrink the box instead of raising it to 3700
    // twips.
    box->resize(box->width(), px(3000));
    basLohn::HilfeUmschalten(fenster, QStringLiteral("x"), 0, 0, 0);
    EXPECT_EQ(box->y(), px(7000 - 3300));
}

// ---------------------------------------------------------------- the remembered control


using orvtest::Figurbeobachter;

// Adds two fields to the window and makes it active, since Qt reports a focus widget only for an
// active window.
class FokusTest : public FormularTest {
protected:
    void SetUp() override
    {
        FormularTest::SetUp();
        // The order of creation is also the default tab order, which the Tab test relies on:
        // erstes, then zweites.
        erstes = neu<QLineEdit>(QStringLiteral("txtErstes"), QString());
        zweites = neu<QLineEdit>(QStringLiteral("txtZweites"), QString());
        basLohn::FormularEinrichten(fenster);
        haupt->show();
        QApplication::setActiveWindow(haupt.get());
        // A failed ASSERT here keeps the test body from running, so the focus checks never run in
        // an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
    }
    QLineEdit* erstes = nullptr;
    QLineEdit* zweites = nullptr;
};

TEST_F(FokusTest, AHintRemembersTheFocusedControlButNotTheHelpBoxNorInAHiddenWindow)
{
    QPointer<QWidget> letztes;
    zweites->setFocus();
    basLohn::HinweisAnzeigen(fenster, QStringLiteral("Zweites"), letztes);
    EXPECT_EQ(letztes, zweites);

    // The box takes the focus when it is clicked; remembering it would lose the field the user
    // came from.
    box->setFocus();
    basLohn::HinweisAnzeigen(fenster, QStringLiteral("Box"), letztes);
    EXPECT_EQ(letztes, zweites);

    erstes->setFocus();
    fenster->hide();
    basLohn::HinweisAnzeigen(fenster, QStringLiteral("Verborgen"), letztes);
    EXPECT_EQ(letztes, zweites);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Verborgen"));  // the hint is shown all the same
}

TEST_F(FokusTest, ActivationGivesTheFocusBackOrShowsTheHintAgain)
{
    QPointer<QWidget> letztes = erstes;
    // The focus has to be somewhere else first, otherwise giving it back could not be seen.
    zweites->setFocus();
    basLohn::FokusZurueckgeben(fenster, letztes, QStringLiteral("Fensterhinweis"));
    EXPECT_EQ(QApplication::focusWidget(), erstes);

    // A disabled control keeps nothing from going on.
    zweites->setFocus();
    // The pointer is still set but its control cannot take the focus, so the focus stays where it
    // is. That differs from the deleted control below, where QPointer turns null by itself.
    erstes->setEnabled(false);
    basLohn::FokusZurueckgeben(fenster, letztes, QStringLiteral("Fensterhinweis"));
    EXPECT_EQ(QApplication::focusWidget(), zweites);

    // Without a remembered control (also one that was deleted) the window's hint comes again.
    delete erstes;
    EXPECT_TRUE(letztes.isNull());
    basLohn::FokusZurueckgeben(fenster, letztes, QStringLiteral("Fensterhinweis"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Fensterhinweis"));
    // 1000 twips above the lower edge is the place HinweisErneutAnzeigen uses; HinweisAnzeigen
    // would give 1040.
    EXPECT_EQ(box->y(), px(7000 - 1000));
}

TEST_F(FokusTest, AClickOnAFigureReferenceShowsTheFigureElseTheHintAndTheFocusComeBack)
{
    QPointer<QWidget> letztes = erstes;
    zweites->setFocus();
    box->setPlainText(QStringLiteral("Die Liste <Abb.1011> zeigt alle Lohnarten."));
    QTextCursor c = box->textCursor();
    // The reference runs from character 10 to 19, so 14 puts the caret inside it, just before the
    // point. Position 40, used further down, falls inside "Lohnarten", outside any reference.
    c.setPosition(14);
    box->setTextCursor(c);
    Figurbeobachter figur(aussen(QStringLiteral("bilder")));
    basLohn::AbbildungOderHinweisZeigen(fenster, box, QStringLiteral("Hinweis"), letztes);
    EXPECT_EQ(figur.gezeigt, 1011);
    EXPECT_EQ(gGrafikOffen, -1);
    EXPECT_EQ(gProgrammbeschreibungOffen, 0);  // the browser was unloaded again
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("Die Liste")));
    EXPECT_EQ(QApplication::focusWidget(), zweites);

    // The cursor can be reused because showing the figure left the box's text as it was.
    c.setPosition(40);
    box->setTextCursor(c);
    basLohn::AbbildungOderHinweisZeigen(fenster, box, QStringLiteral("Hinweis"), letztes);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Hinweis"));
    EXPECT_EQ(gGrafikOffen, 0);  // showing the hint closed the viewer
    EXPECT_EQ(QApplication::focusWidget(), erstes);
}

// ---------------------------------------------------------------- synthesised keys

class TastenProtokoll : public QObject {
public:
    struct Taste { QEvent::Type art; int taste; Qt::KeyboardModifiers mod; };
    std::vector<Taste> tasten;
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            tasten.push_back({e->type(), k->key(), k->modifiers()});
        }
        // The base version returns false, so the field still gets the key. Returning true would
        // swallow it, and the focus would no longer move on Tab.
        return QObject::eventFilter(o, e);
    }
};

TEST_F(FokusTest, ASynthesisedKeyIsTwoEventsAndFourWithShift)
{
    erstes->setFocus();
    TastenProtokoll protokoll;
    erstes->installEventFilter(&protokoll);

    basSubAllg::TasteSenden(9, -1);
    // Runs the event loop so that keys still waiting in the queue reach the field before they are
    // counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(protokoll.tasten.size(), 4u);
    EXPECT_EQ(protokoll.tasten[0].art, QEvent::KeyPress);
    EXPECT_EQ(protokoll.tasten[0].taste, Qt::Key_Shift);
    EXPECT_EQ(protokoll.tasten[1].art, QEvent::KeyPress);
    // Qt reports Tab with Shift held as its own key, Backtab. The events nest: Shift goes down
    // first and comes up last, so Backtab carries the Shift modifier.
    EXPECT_EQ(protokoll.tasten[1].taste, Qt::Key_Backtab);
    EXPECT_TRUE(protokoll.tasten[1].mod.testFlag(Qt::ShiftModifier));
    EXPECT_EQ(protokoll.tasten[2].art, QEvent::KeyRelease);
    EXPECT_EQ(protokoll.tasten[2].taste, Qt::Key_Backtab);
    EXPECT_EQ(protokoll.tasten[3].art, QEvent::KeyRelease);
    EXPECT_EQ(protokoll.tasten[3].taste, Qt::Key_Shift);

    protokoll.tasten.clear();
    // Backtab may have moved the focus away, and the next key goes to whichever field has it.
    erstes->setFocus();
    basSubAllg::TasteSenden(13, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(protokoll.tasten.size(), 2u);
    EXPECT_EQ(protokoll.tasten[0].art, QEvent::KeyPress);
    EXPECT_EQ(protokoll.tasten[0].taste, Qt::Key_Return);
    EXPECT_EQ(protokoll.tasten[0].mod, Qt::NoModifier);
    EXPECT_EQ(protokoll.tasten[1].art, QEvent::KeyRelease);
}

TEST_F(FokusTest, TabSentToAFieldMovesTheFocusOnAndShiftTabBack)
{
    erstes->setFocus();
    basSubAllg::TasteSenden(9, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), zweites);
    // Starts from zweites, where the first Tab left the focus.
    basSubAllg::TasteSenden(9, -1);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), erstes);
}

} // namespace
