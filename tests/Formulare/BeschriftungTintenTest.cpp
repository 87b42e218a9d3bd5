// Captions keep their letters: a caption that begins with a capital umlaut ("Überstunden", "Ä",
// "Ö") is drawn with its dots, as a typed field's caption, a label row and a check box row of a
// window; fields sized to their maximum length show their whole text.
#include "OrvTest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/OrvFormular.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

namespace {

class BeschriftungFenster : public OrvFormular {
public:
    BeschriftungFenster()
    {
        Formularaufbau a(this, QStringLiteral("frmBeschriftung"), QStringLiteral("Beschriftung"));
        feld = a.Feld(QStringLiteral("txtTeiler"), QString::fromUtf8("ÄÖÜ Teiler Überst. Arbeiter"), vbEingabeNormal, 6);
        bezeichnung = a.Bezeichnung(QStringLiteral("lblUeberstunden"), QString::fromUtf8("ÄÖÜ Überstunden und Mehrarbeit:"));
        kaestchen = a.Kontrollkaestchen(QStringLiteral("chkJahr"), QString::fromUtf8("ÄÖÜ FÜR DAS GANZE JAHR"));
        strasse = a.Feld(QStringLiteral("txtStrasse"), QString::fromUtf8("Straße"), vbEingabeNormal, 30);
        a.Hilfebox();
        a.Fertig();
    }
    OrvTextBox* feld = nullptr;
    QLabel* bezeichnung = nullptr;
    QCheckBox* kaestchen = nullptr;
    OrvTextBox* strasse = nullptr;
};

class BeschriftungTintenTest : public orvtest::OrvTest {};

TEST_F(BeschriftungTintenTest, DiePunkteDerGrossenUmlauteStehenImBild)
{
    BeschriftungFenster f;
    f.show();
    QApplication::processEvents();
    // The dots of "Ä", "Ö" and "Ü" lie above the font's ascent: the caption's picture holds ink
    // in its top rows above the first row of a plain capital, inside the widget that carries it.
    const QFontMetrics fm(f.font());
    const int ueber = -fm.boundingRect(QString::fromUtf8("ÄÖÜ")).top() - fm.ascent();
    ASSERT_GT(ueber, 0) << "the font draws the dots above its ascent";
    const int breite = fm.horizontalAdvance(QString::fromUtf8("ÄÖÜ"));
    struct Teil {
        const char* name;
        QLabel* beschriftung;
        QWidget* traeger;  // the widget whose height must hold the caption
    };
    for (const Teil& t : {Teil{"Feldbeschriftung", f.feld->Label1(), f.feld}, Teil{"Bezeichnung", f.bezeichnung, nullptr}}) {
        SCOPED_TRACE(t.name);
        const QImage bild = t.beschriftung->grab().toImage();
        // The first row of ink of "ÄÖÜ": not the top row of the picture (which would be cut),
        // and above where a plain capital "A" begins.
        int oben = -1;
        for (int y = 0; y < bild.height() && oben < 0; ++y)
            for (int x = 0; x < std::min(breite, bild.width()); ++x)
                if (qGray(bild.pixel(x, y)) < 140) {
                    oben = y;
                    break;
                }
        ASSERT_GE(oben, 0);
        EXPECT_GT(oben, 0) << "ink in the picture's top row: the dots are cut";
        const QImage nurA = [&] {
            QLabel a(QStringLiteral("AOU"));
            a.setFont(t.beschriftung->font());
            a.setContentsMargins(t.beschriftung->contentsMargins());
            a.resize(t.beschriftung->size());
            return a.grab().toImage();
        }();
        int obenA = -1;
        for (int y = 0; y < nurA.height() && obenA < 0; ++y)
            for (int x = 0; x < std::min(breite, nurA.width()); ++x)
                if (qGray(nurA.pixel(x, y)) < 140) {
                    obenA = y;
                    break;
                }
        EXPECT_LT(oben, obenA) << "the umlauts' dots are drawn above the capitals";
        if (t.traeger) {
            EXPECT_GE(t.beschriftung->y(), 0);
            EXPECT_LE(t.beschriftung->geometry().bottom(), t.traeger->height() - 1)
                << t.beschriftung->geometry().bottom() << " in " << t.traeger->height();
        }
    }
    EXPECT_GE(f.kaestchen->height(), fm.height());
}

TEST_F(BeschriftungTintenTest, EinFeldMitHoechstlaengeZeigtSeinenText)
{
    BeschriftungFenster f;
    f.show();
    QApplication::processEvents();
    const QString text = QString::fromUtf8("Hinterbrühler Straße 12 WWMM");  // 28 of 30 characters
    f.strasse->setText(text);
    QLineEdit* eingabe = f.strasse->Text1();
    const int noetig = eingabe->fontMetrics().horizontalAdvance(text);
    EXPECT_GE(eingabe->contentsRect().width() - 4, noetig) << eingabe->width();
}

} // namespace
