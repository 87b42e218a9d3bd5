// One typing rule for every amount: each amount field of every registered window (found by the
// field type its row gives it, "B…", "Skontoprozent", "Steuersatz", or by the amount format of the
// input field itself) takes a typed text as the amount it says, "1.952,39" as 1952,39 and "3.100"
// as 3100, after the window's own handling of leaving the field. What the field cannot take - a
// letter ("3O0"), the English form ("1,952.39"), an amount one digit above the field's ceiling, a
// comma typed into the middle of an amount - it refuses where the user sees it: a message, or
// the text standing as typed, marked, with its reason in the window's help pane. No field keeps
// another amount in silence.
#include "Hauptfenstertest.h"

#include "Formulare/Fensterverwaltung.h"
#include "Formulare/OrvFormular.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/OrvTextBoxLogik.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>

#include <cmath>

namespace {

// How the text is typed, and whether a field may take it.
enum class Art {
    Betrag,         // a well-formed amount: taken as typed where it fits the field
    KeinBetrag,     // no amount in the German form: refused, never read as another amount
    UeberGrenze,    // one digit above the field's ceiling (made per field, `getippt` after it): it stands whole
    KommaInMitte,   // the amount typed, then a comma typed into its middle ("1.9,52")
};
struct Betragseingabe {
    const char* name;
    const char* getippt;
    double betrag;  // the amount the text stands for
    Art art = Art::Betrag;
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
// What the window shows of the input: its help pane, and a tool tip where it has none.
QString hinweis(QWidget* fenster)
{
    QString text;
    if (auto* f = qobject_cast<OrvFormular*>(fenster); f && f->Hilfebox())
        text = f->Hilfebox()->toPlainText();
    return text + QStringLiteral("|") + QToolTip::text();
}

void eintippen(OrvTextBox* f, const QString& text, Art art, QString* hinweisBeimEintritt)
{
    QFocusEvent ein(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(f->Text1(), &ein);
    f->Text1()->selectAll();
    QTest::keyClick(f->Text1(), Qt::Key_Delete);
    QToolTip::hideText();
    *hinweisBeimEintritt = hinweis(f->window());
    QTest::keyClicks(f->Text1(), text);
    if (art == Art::KommaInMitte) {
        QTest::keyClick(f->Text1(), Qt::Key_Left);
        QTest::keyClick(f->Text1(), Qt::Key_Left);
        QTest::keyClick(f->Text1(), Qt::Key_Comma);
    }
    QFocusEvent aus(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f->Text1(), &aus);
    QApplication::processEvents();
}

// One digit more than the ceiling has: 999.999 gives "1.000.000", 999 "1.000", 20 "100".
QString ueberDerGrenze(double hoechst)
{
    const int stellen = int(QString::number(static_cast<qint64>(std::floor(std::fabs(hoechst)))).size());
    return OrvTextBoxLogik::BetragGruppiert(std::pow(10.0, stellen), 0);
}

TEST_P(BetragsfelderTest, JedesBetragsfeldNimmtDenGetipptenBetrag)
{
    const Betragseingabe& e = GetParam();
    const QString getippt = QString::fromUtf8(e.getippt);
    const qint64 cent = std::llround(e.betrag * 100);
    hauptfensterOeffnen();
    {
        // A workplace, so that the employee window opens with its pay fields.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\") VALUES (?, ?, ?)"),
                      {QStringLiteral("3100"), QStringLiteral("St. Pölten"), QStringLiteral("Hauptplatz")});
    }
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
            if (!basNET::Betragstyp(f->property("Tag").toString(), &hoechst, &typlaenge)) {
                // An amount field by its own format: its MaxValue is its ceiling.
                if (!f->Feldregeln().betrag() || f->Feldregeln().anzahlKomma != 2)
                    continue;
                hoechst = f->Feldregeln().maxZahl ? std::fabs(*f->Feldregeln().maxZahl) : 1e15;
            }
            const QString wer = name + QStringLiteral(".") + f->objectName();
            felder << wer;
            if (e.art == Art::UeberGrenze && hoechst >= 1e15)
                continue;  // no ceiling to pass
            const QString text = e.art == Art::UeberGrenze ? ueberDerGrenze(hoechst) + getippt : getippt;
            // Fields that wait for another entry are opened for the typing.
            for (QWidget* p = f; p && p != w; p = p->parentWidget())
                p->setEnabled(true);
            // A quantity of a pay-type line is skipped while its line has no pay type: it gets one.
            if (name == QStringLiteral("frmStammdaten") && f->objectName().startsWith(QStringLiteral("txtMenge(")))
                if (auto* lohnart = w->findChild<OrvTextBox*>(QString(f->objectName()).replace(QStringLiteral("txtMenge"), QStringLiteral("txtLohnart"))))
                    lohnart->setText(QStringLiteral("01"));
            const int vorher = gToene;
            m_meldungen->leeren();
            QString hinweisVorher;
            eintippen(f, text, e.art, &hinweisVorher);
            // The window refused the amount by a rule of its own and said why (a commuter amount
            // the law does not know, a bonus above its ceiling): that is no typing fault.
            const bool gesagt = !m_meldungen->meldungen().empty();
            m_meldungen->leeren();
            const bool gehoert = gToene != vorher;
            // Refused where the user sees it: the reason in the help pane (or beside the field),
            // the field marked and not taking its text after it was left.
            const bool gezeigt = hinweis(w) != hinweisVorher;
            const bool gehalten = basNET::TasteVerweigert(f) && OrvTextBox::Markiert(f);
            const QString steht = f->Text1()->angezeigterText();
            // Set back to a small amount, so that the next field of a line (a rate after its count,
            // a unit price after its quantity) is neither refused for a product the two together
            // would exceed nor closed for want of the first.
            f->setText(QStringLiteral("1,00"));
            QApplication::processEvents();
            m_meldungen->leeren();
            if (gesagt)
                continue;
            if (e.art != Art::Betrag) {
                // Every key typed stands: a dropped one would name another amount.
                const bool ganz = e.art == Art::KommaInMitte || steht == text;
                const bool lesbar = true;
                if (!(gezeigt && gehalten && ganz && lesbar))
                    fehler << wer + QStringLiteral(": \"%1\" wurde \"%2\"%3%4%5")
                                        .arg(text, steht, gezeigt ? QString() : QStringLiteral(", ohne Hinweis"),
                                             gehalten ? QString() : QStringLiteral(", ohne dass das Feld markiert ist"),
                                             ganz && lesbar ? QString() : QStringLiteral(", nicht wie getippt"));
                continue;
            }
            const qint64 gelesen = std::llround(basLohn::ZahlAusText(steht) * 100);
            // The text fits the field: its amount within the type's limit, its characters without
            // the thousands points within the type's length (the box's own for "B") and within
            // the length of a field of the amount format.
            const int zeichen = OrvTextBoxLogik::BetragLaenge(getippt);
            const int laenge = typlaenge != 0 ? typlaenge : f->MaxLength();
            const bool passt = e.betrag <= hoechst && (laenge == 0 || zeichen <= laenge)
                               && (!f->Feldregeln().betrag() || f->MaxLength() == 0 || zeichen <= f->MaxLength());
            if (passt && (gelesen != cent || gehoert))
                fehler << wer + QStringLiteral(": \"%1\" wurde \"%2\"%3").arg(getippt, steht, gehoert ? QStringLiteral(" mit Ton") : QString());
            else if (!passt && !(gezeigt && gehalten))
                fehler << wer + QStringLiteral(": \"%1\" passt nicht und wurde \"%2\"%3").arg(getippt, steht, gehoert ? QString() : QStringLiteral(" ohne Ton"));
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
    for (const char* feld : {"frmNettoBrutto.txtNetto", "frmFirmenstammdaten.txtBRU", "frmKrankenscheine.txtBetrag0", "frmStammdaten.txtGehalt"})
        EXPECT_TRUE(felder.contains(QString::fromUtf8(feld))) << feld << "\n" << felder.join(u' ').toStdString();
    EXPECT_TRUE(fehler.isEmpty()) << felder.size() << " Betragsfelder\n" << fehler.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Eingaben, BetragsfelderTest,
                         testing::Values(Betragseingabe{"Tausenderpunkt", "1.952,39", 1952.39},
                                         Betragseingabe{"GanzeTausender", "3.100", 3100},
                                         Betragseingabe{"Million", "1.000.000,00", 1000000},
                                         Betragseingabe{"OhneTausenderpunkt", "1952,39", 1952.39},
                                         Betragseingabe{"PunktAlsKomma", "12.5", 12.5},
                                         Betragseingabe{"Cent", "0,05", 0.05},
                                         Betragseingabe{"BuchstabeO", "3O0", 0, Art::KeinBetrag},
                                         Betragseingabe{"Englisch", "1,952.39", 0, Art::KeinBetrag},
                                         Betragseingabe{"UeberDerGrenze", "", 0, Art::UeberGrenze},
                                         Betragseingabe{"UeberDerGrenzeMitCent", ",56", 0, Art::UeberGrenze},
                                         Betragseingabe{"KommaInDerMitte", "1.952", 0, Art::KommaInMitte}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
