#include "OrvTest.h"
#include "Steuerelemente/OrvDrucker.h"
#include "platform/Druckflaeche.h"

#include <QImage>

using druck::Art;

class OrvDruckerStrichcodeTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        druck::Seitenformat f;
        f.randLinks = f.randOben = f.randRechts = f.randUnten = 5;
        druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Testdrucker"), f);
        d = std::make_unique<OrvDrucker>();
        d->setCacheVerzeichnis(aussen());
        d->setDeviceName(QStringLiteral("Testdrucker"));
    }
    void TearDown() override
    {
        d.reset();
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    const druck::Seite& seite(int i) const { return d->Auftrag().seiten.at(static_cast<size_t>(i)); }
    std::unique_ptr<OrvDrucker> d;
};

// ---------------------------------------------------------------- bar codes

namespace {
// The box of the dark pixels of a page image in millimetres, searched 10 mm around a rectangle.
QRectF dunkelBereich(const QImage& bild, const QRectF& mm, double pxProMm)
{
    const QRectF suche = mm.adjusted(-10, -10, 10, 10);
    double l = 1e9, o = 1e9, r = -1, u = -1;
    for (int y = int(suche.top() * pxProMm); y < int(suche.bottom() * pxProMm); ++y)
        for (int x = int(suche.left() * pxProMm); x < int(suche.right() * pxProMm); ++x)
            if (qGray(bild.pixel(x, y)) < 100) {
                l = std::min(l, x / pxProMm);
                r = std::max(r, (x + 1) / pxProMm);
                o = std::min(o, y / pxProMm);
                u = std::max(u, (y + 1) / pxProMm);
            }
    return r < 0 ? QRectF() : QRectF(QPointF(l, o), QPointF(r, u));
}
} // namespace

TEST_F(OrvDruckerStrichcodeTest, BarCodesAreDrawnInTheirRectangleOnPaperAndInThePreview)
{
    const QString ean = QStringLiteral("4006381333931");
    const QRectF feld(20, 250, 40, 15);
    for (bool vorschau : {false, true}) {
        d->setVorschau(vorschau);
        ASSERT_TRUE(d->Beginn());
        d->EANDrucken(1, ean, 20, 250, 40, 15);  // barEAN13
        d->EANDrucken(1, QStringLiteral("400638133393"), 20, 100, 40, 15);  // 12 digits: refused silently
        ASSERT_EQ(seite(0).anzahl(Art::Zeichnung), 1) << vorschau;
        const druck::Operation* o = nullptr;
        for (const auto& op : seite(0).operationen)
            if (op.art == Art::Zeichnung)
                o = &op;
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->text, ean);
        EXPECT_EQ(o->rechteck(), feld);
        // drawn where asked; whole pixels per bar module may make the symbol a little wider
        const QRectF dunkel = dunkelBereich(druck::SeiteAlsBild(seite(0), d->Seitenmasse(), 12), feld, 12);
        EXPECT_GE(dunkel.left(), 20 - 0.1) << vorschau;  // the leading digit stands in the left tenth
        EXPECT_LT(dunkel.left(), 24) << vorschau;
        EXPECT_NEAR(dunkel.top(), 250, 0.5) << vorschau;
        EXPECT_NEAR(dunkel.bottom(), 265, 0.5) << vorschau;
        EXPECT_GT(dunkel.right(), 55) << vorschau;
        EXPECT_LT(dunkel.right(), 64) << vorschau;
    }
    EXPECT_TRUE(m_meldungen->meldungen().empty());

    // In the preview each code takes a picture element of its own; clearing a page keeps them.
    EXPECT_EQ(d->AnzahlEAN(), 1);
    d->EANDrucken(8, QStringLiteral("ORV-LOHN"), 20, 150, 60, 12);  // barCode39
    EXPECT_EQ(d->AnzahlEAN(), 2);
    d->SeiteLoeschen();
    EXPECT_EQ(seite(0).anzahl(Art::Zeichnung), 2);
    ASSERT_TRUE(d->Beginn());
    EXPECT_EQ(d->AnzahlEAN(), 1);
}
