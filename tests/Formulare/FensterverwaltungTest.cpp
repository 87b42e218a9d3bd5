// The window manager: one instance per window name, shown in the main window's area or on its own,
// and the count of loaded windows that the menus limit.
#include "Formulare/Fensterverwaltung.h"

#include "OrvTest.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace {

class FensterverwaltungTest : public orvtest::OrvTest {
protected:
    void TearDown() override
    {
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::HauptbereichSetzen(nullptr);
        orvtest::OrvTest::TearDown();
    }

    // Registers a plain window under the name and counts its creations.
    void registrieren(const QString& name, int* erzeugt = nullptr)
    {
        Fensterverwaltung::Registrieren(name, [erzeugt] {
            if (erzeugt)
                ++*erzeugt;
            return new QWidget;
        });
    }

    static void spaeteLoeschungen()
    {
        // A deletion may post the next (a window's frame after the window).
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A window that may refuse to close, as a window with unsaved input does.
class Verweigerer : public QWidget {
public:
    bool schliessenErlaubt = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (schliessenErlaubt)
            e->accept();
        else
            e->ignore();
    }
};

TEST_F(FensterverwaltungTest, UnbekanntesFensterWirdNichtGeoeffnet)
{
    EXPECT_FALSE(Fensterverwaltung::Vorhanden(QStringLiteral("frmLohnkonto")));
    EXPECT_EQ(Fensterverwaltung::Laden(QStringLiteral("frmLohnkonto")), nullptr);
    EXPECT_EQ(Fensterverwaltung::Zeigen(QStringLiteral("frmLohnkonto")), nullptr);
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 0);
}

TEST_F(FensterverwaltungTest, JedesFensterGibtEsNurEinmal)
{
    int erzeugt = 0;
    registrieren(QStringLiteral("frmLohnkonto"), &erzeugt);
    QWidget* erstes = Fensterverwaltung::Zeigen(QStringLiteral("frmLohnkonto"));
    ASSERT_NE(erstes, nullptr);
    EXPECT_EQ(erstes->objectName(), QStringLiteral("frmLohnkonto"));
    EXPECT_EQ(Fensterverwaltung::Zeigen(QStringLiteral("frmLohnkonto")), erstes);
    EXPECT_EQ(Fensterverwaltung::Laden(QStringLiteral("FRMLOHNKONTO")), erstes);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmlohnkonto")), erstes);
    EXPECT_EQ(erzeugt, 1);
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 1);
}

TEST_F(FensterverwaltungTest, UmlauteUndIhreUmschreibungBenennenDasselbeFenster)
{
    registrieren(QStringLiteral("frmArbeitsstaetten"));
    ASSERT_TRUE(Fensterverwaltung::Vorhanden(QStringLiteral("frmArbeitsstätten")));
    QWidget* w = Fensterverwaltung::Zeigen(QStringLiteral("frmArbeitsstätten"));
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmArbeitsstaetten")), w);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmArbeitsstaetten"));
}

TEST_F(FensterverwaltungTest, LadenZeigtNichtUndEntladenLoescht)
{
    registrieren(QStringLiteral("frmZeiten"));
    QPointer<QWidget> w = Fensterverwaltung::Laden(QStringLiteral("frmZeiten"));
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 1);
    Fensterverwaltung::Entladen(QStringLiteral("frmZeiten"));
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmZeiten")), nullptr);
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 0);
}

TEST_F(FensterverwaltungTest, OhneHauptfensterErscheintDasFensterFuerSich)
{
    registrieren(QStringLiteral("frmTelefon"));
    QPointer<QWidget> w = Fensterverwaltung::Zeigen(QStringLiteral("frmTelefon"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    w->close();
    spaeteLoeschungen();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 0);
}

TEST_F(FensterverwaltungTest, ImHauptfensterZaehlenHauptfensterUndZeichenflaecheMit)
{
    QMdiArea bereich;
    bereich.show();
    Fensterverwaltung::HauptbereichSetzen(&bereich);
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 2);

    registrieren(QStringLiteral("frmLohnkonto"));
    registrieren(QStringLiteral("frmZeiten"));
    QPointer<QWidget> konto = Fensterverwaltung::Zeigen(QStringLiteral("frmLohnkonto"));
    QPointer<QWidget> zeiten = Fensterverwaltung::Zeigen(QStringLiteral("frmZeiten"));
    ASSERT_EQ(bereich.subWindowList().size(), 2);
    EXPECT_EQ(bereich.subWindowList().at(0)->widget(), konto.data());
    EXPECT_EQ(bereich.activeSubWindow()->widget(), zeiten.data());
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 4);

    // Opening an open window brings it to the front without a second frame.
    EXPECT_EQ(Fensterverwaltung::Zeigen(QStringLiteral("frmLohnkonto")), konto.data());
    EXPECT_EQ(bereich.subWindowList().size(), 2);
    EXPECT_EQ(bereich.activeSubWindow()->widget(), konto.data());

    // Closing the frame unloads the window.
    bereich.subWindowList().at(0)->close();
    spaeteLoeschungen();
    EXPECT_TRUE(konto.isNull());
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 3);

    // A window that closes itself is unloaded and takes its frame along.
    QPointer<QWidget> zeitenFrame = bereich.subWindowList().at(0);
    zeiten->close();
    spaeteLoeschungen();
    EXPECT_TRUE(zeiten.isNull());
    EXPECT_TRUE(zeitenFrame.isNull());
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 2);
    zeiten = Fensterverwaltung::Zeigen(QStringLiteral("frmZeiten"));
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 3);

    // A window that deletes itself takes its frame along.
    delete zeiten.data();
    spaeteLoeschungen();
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 2);
    EXPECT_TRUE(bereich.subWindowList().isEmpty());

    // Opened again, it is a new instance.
    EXPECT_NE(Fensterverwaltung::Zeigen(QStringLiteral("frmZeiten")), nullptr);
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 3);
    Fensterverwaltung::AlleEntladen();
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 2);
    EXPECT_TRUE(bereich.subWindowList().isEmpty());
}

TEST_F(FensterverwaltungTest, EntladenImHauptfensterLoeschtFensterUndRahmenSofort)
{
    // The frame deletes the window with it; the window's going must not reach back into the
    // frame that is being deleted.
    QMdiArea bereich;
    bereich.show();
    Fensterverwaltung::HauptbereichSetzen(&bereich);
    registrieren(QStringLiteral("frmLohnkonto"));
    registrieren(QStringLiteral("frmZeiten"));
    QPointer<QWidget> konto = Fensterverwaltung::Zeigen(QStringLiteral("frmLohnkonto"));
    QPointer<QWidget> zeiten = Fensterverwaltung::Zeigen(QStringLiteral("frmZeiten"));
    ASSERT_TRUE(konto && zeiten);
    QPointer<QMdiSubWindow> rahmen = qobject_cast<QMdiSubWindow*>(konto->parentWidget());
    ASSERT_TRUE(rahmen);

    Fensterverwaltung::Entladen(QStringLiteral("frmLohnkonto"));
    EXPECT_TRUE(konto.isNull());
    EXPECT_TRUE(rahmen.isNull());  // at once, not at the next turn of the event loop
    ASSERT_EQ(bereich.subWindowList().size(), 1);
    EXPECT_EQ(bereich.subWindowList().at(0)->widget(), zeiten.data());
    spaeteLoeschungen();
    EXPECT_FALSE(zeiten.isNull());  // the other window and its frame stay
    EXPECT_EQ(bereich.subWindowList().size(), 1);
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 3);

    // Opened again, it gets a new frame of its own.
    konto = Fensterverwaltung::Zeigen(QStringLiteral("frmLohnkonto"));
    ASSERT_TRUE(konto);
    EXPECT_EQ(bereich.subWindowList().size(), 2);
    EXPECT_EQ(bereich.activeSubWindow()->widget(), konto.data());
}

TEST_F(FensterverwaltungTest, EinFensterDasSichNichtSchliessenLaesstBleibtGeladen)
{
    QPointer<Verweigerer> w = new Verweigerer;
    Fensterverwaltung::Registrieren(QStringLiteral("frmAbrechnung"), [w] { return w.data(); });
    ASSERT_EQ(Fensterverwaltung::Laden(QStringLiteral("frmAbrechnung")), w.data());
    Fensterverwaltung::Entladen(QStringLiteral("frmAbrechnung"));
    EXPECT_FALSE(w.isNull());
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmAbrechnung")), w.data());
    w->schliessenErlaubt = true;
    Fensterverwaltung::Entladen(QStringLiteral("frmAbrechnung"));
    EXPECT_TRUE(w.isNull());
}

TEST_F(FensterverwaltungTest, AnderswoGeoeffneteFensterZaehlenSolangeSieLeben)
{
    auto* dialog = new QWidget;
    Fensterverwaltung::Mitzaehlen(dialog);
    Fensterverwaltung::Mitzaehlen(dialog);
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 1);
    delete dialog;
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 0);
}

TEST_F(FensterverwaltungTest, VorpruefungGehoertZurRegistrierung)
{
    Fensterverwaltung::Registrieren(QStringLiteral("frmStammdaten"), [] { return new QWidget; },
                                    [](QWidget*, QString& text) {
                                        text = QStringLiteral("nein");
                                        return false;
                                    });
    const Fensterverwaltung::Vorpruefung p = Fensterverwaltung::VorpruefungVon(QStringLiteral("FRMSTAMMDATEN"));
    ASSERT_TRUE(p);
    QString text;
    EXPECT_FALSE(p(nullptr, text));
    EXPECT_EQ(text, QStringLiteral("nein"));
    EXPECT_FALSE(Fensterverwaltung::VorpruefungVon(QStringLiteral("frmZeiten")));
}

// A window is fitted into the main window's area and lies wholly inside it, also when another
// window already takes the free place (the area would put the new one beside it, mostly out of view).
TEST_F(FensterverwaltungTest, GrosseFensterLiegenGanzImHauptbereich)
{
    QMdiArea bereich;
    bereich.resize(1024, 660);
    bereich.show();
    Fensterverwaltung::HauptbereichSetzen(&bereich);
    const struct { const char* name; QSize groesse; } fenster[] = {
        {"frmFirmenstammdaten", QSize(980, 620)}, {"frmAbrechnung", QSize(1300, 1100)}, {"frmZeiten", QSize(500, 300)}};
    for (const auto& f : fenster) {
        const QSize groesse = f.groesse;
        Fensterverwaltung::Registrieren(QString::fromUtf8(f.name), [groesse] {
            auto* w = new QWidget;
            w->setMinimumSize(200, 100);
            w->resize(groesse);
            return w;
        });
    }
    for (const auto& f : fenster) {
        SCOPED_TRACE(f.name);
        QWidget* w = Fensterverwaltung::Zeigen(QString::fromUtf8(f.name));
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
        const QMdiSubWindow* u = bereich.activeSubWindow();
        ASSERT_NE(u, nullptr);
        EXPECT_TRUE(QRect(QPoint(0, 0), bereich.viewport()->size()).contains(u->geometry()))
            << u->geometry().x() << "," << u->geometry().y() << " " << u->width() << "x" << u->height();
    }
}

} // namespace
