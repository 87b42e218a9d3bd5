// One typing rule for every amount: each amount field of every registered window (found by the
// field type its row gives it, "B…", "Skontoprozent", "Steuersatz") takes a typed text as the
// amount it says, "1.952,39" as 1952,39 and "3.100" as 3100, after the window's own handling of
// leaving the field; what the field cannot take it refuses audibly, it never keeps another amount
// without a sound.
#include "Hauptfenstertest.h"

#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basLohn.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/OrvTextBoxLogik.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <cmath>

namespace {

struct Betragseingabe {
    const char* name;
    const char* getippt;
    double betrag;  // the amount the text stands for
};
void PrintTo(const Betragseingabe& b, std::ostream* os) { *os << b.name; }

int gToene = 0;
void ton() { ++gToene; }

class BetragsfelderTest : public orvtest::HauptfensterTest, public testing::WithParamInterface<Betragseingabe> {
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        m_basNET = basNET::SignaltonSetzen(&ton);
        m_feld = OrvTextBox::SignaltonSetzen(&ton);
    }
    void TearDown() override
    {
        basNET::SignaltonSetzen(m_basNET);
        OrvTextBox::SignaltonSetzen(m_feld);
        HauptfensterTest::TearDown();
    }
    basNET::Signalton m_basNET = nullptr;
    OrvTextBox::Signaltonfunktion m_feld = nullptr;
};

// The field entered, typed into and left as a user does it (its window's GotFocus, Validate and
// LostFocus run), also on a page not in front.
void eintippen(OrvTextBox* f, const QString& text)
{
    QFocusEvent ein(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(f->Text1(), &ein);
    f->Text1()->selectAll();
    QTest::keyClick(f->Text1(), Qt::Key_Delete);
    QTest::keyClicks(f->Text1(), text);
    QFocusEvent aus(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f->Text1(), &aus);
    QApplication::processEvents();
}

TEST_P(BetragsfelderTest, JedesBetragsfeldNimmtDenGetipptenBetrag)
{
    const Betragseingabe& e = GetParam();
    const QString getippt = QString::fromUtf8(e.getippt);
    const qint64 cent = std::llround(e.betrag * 100);
    hauptfensterOeffnen();
    QStringList fehler;
    QStringList felder;
    for (const QString& name : Fensterverwaltung::Namen()) {
        QWidget* w = Fensterverwaltung::Zeigen(name);
        QApplication::processEvents();
        if (!w || !w->isVisible()) {
            // A window that refused to open here (its pre-check, a modal picker).
            m_meldungen->leeren();
            continue;
        }
        for (OrvTextBox* f : w->findChildren<OrvTextBox*>()) {
            double hoechst = 0;
            int typlaenge = 0;
            if (!basNET::Betragstyp(f->property("Tag").toString(), &hoechst, &typlaenge))
                continue;
            const QString wer = name + QStringLiteral(".") + f->objectName();
            felder << wer;
            // Fields that wait for another entry are opened for the typing.
            for (QWidget* p = f; p && p != w; p = p->parentWidget())
                p->setEnabled(true);
            const int vorher = gToene;
            m_meldungen->leeren();
            eintippen(f, getippt);
            // The window refused the amount by a rule of its own and said why (a commuter amount
            // the law does not know, a bonus above its ceiling): that is no typing fault.
            const bool gesagt = !m_meldungen->meldungen().empty();
            m_meldungen->leeren();
            const bool gehoert = gToene != vorher;
            const QString text = f->txtText();
            // Set back to a small amount, so that the next field of a line (a rate after its count,
            // a unit price after its quantity) is neither refused for a product the two together
            // would exceed nor closed for want of the first.
            f->setText(QStringLiteral("1,00"));
            QApplication::processEvents();
            m_meldungen->leeren();
            if (gesagt)
                continue;
            const qint64 gelesen = std::llround(basLohn::ZahlAusText(text) * 100);
            // The text fits the field: its amount within the type's limit, its characters without
            // the thousands points within the type's length (the box's own for "B") and within
            // the length of a field of the amount format.
            const int zeichen = OrvTextBoxLogik::BetragLaenge(getippt);
            const int laenge = typlaenge != 0 ? typlaenge : f->MaxLength();
            const bool passt = e.betrag <= hoechst && (laenge == 0 || zeichen <= laenge)
                               && (!f->Feldregeln().betrag() || f->MaxLength() == 0 || zeichen <= f->MaxLength());
            if (passt && (gelesen != cent || gehoert))
                fehler << wer + QStringLiteral(": \"%1\" wurde \"%2\"%3").arg(getippt, text, gehoert ? QStringLiteral(" mit Ton") : QString());
            else if (!passt && !gehoert)
                fehler << wer + QStringLiteral(": \"%1\" passt nicht und wurde ohne Ton \"%2\"").arg(getippt, text);
        }
        // Gone without its closing checks.
        if (auto* unter = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            delete unter;
        else
            delete w;
        QApplication::processEvents();
        m_meldungen->leeren();
    }
    // The amount fields of the net-to-gross window, the company window and the sick notes are among
    // them (the windows that open on the sample folder).
    for (const char* feld : {"frmNettoBrutto.txtNetto", "frmFirmenstammdaten.txtBRU", "frmKrankenscheine.txtBetrag0"})
        EXPECT_TRUE(felder.contains(QString::fromUtf8(feld))) << feld << "\n" << felder.join(u' ').toStdString();
    EXPECT_TRUE(fehler.isEmpty()) << felder.size() << " Betragsfelder\n" << fehler.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Eingaben, BetragsfelderTest,
                         testing::Values(Betragseingabe{"Tausenderpunkt", "1.952,39", 1952.39},
                                         Betragseingabe{"GanzeTausender", "3.100", 3100},
                                         Betragseingabe{"Million", "1.000.000,00", 1000000},
                                         Betragseingabe{"OhneTausenderpunkt", "1952,39", 1952.39},
                                         Betragseingabe{"PunktAlsKomma", "12.5", 12.5},
                                         Betragseingabe{"Cent", "0,05", 0.05}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
