// The voucher window's posting file on the months the payroll run stored for the reconciliation firm
// (tests/support/abgleich), with a mask that posts every number of the month and the example's levy
// accounts: what the file leaves out for want of an account is named before anything is written, and
// a mask changed on screen is settled before the export, not by the closing after it.
#include "../Belegtestdaten.h"
#include "Abgleichsjahr.h"
#include "OrvTest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "monthend/Buchungsbeleg.h"
#include "monthend/Buchungsdatei.h"
#include "monthend/Buchungsmaske.h"
#include "monthend/Fenster/frmBuchungsbeleg.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

constexpr int kMonat = 3;

class BuchungsdateiAbgleich : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        ASSERT_NO_THROW(orvtest::AbgleichsjahrOeffnen(arbeitsverzeichnis(), orvtest::kAbgleichsjahr));
        gAbrechnungsmonat = kMonat;
        Fensterverwaltung::Zuruecksetzen();
        // The mask as the window stores it: every number of the month on a line with an account.
        Buchungsbeleg::Eingaben e;
        e.abgaben = Buchungsbeleg::DatenLesen(0, 0, 0);
        const Buchungsbeleg::Beleg ohneMaske = Buchungsbeleg::BuchungsbelegBerechnen(e);
        Buchungsmaske::BuchungsmaskeSchreiben(orvtest::MaskeFuerAlleNummern(ohneMaske), false);
        Buchungsmaske::AbgabenmaskeSchreiben(orvtest::BeispielAbgabekonten(), false);
        m_verzeichnis = aussen(QStringLiteral("Export/"));
        QDir().mkpath(m_verzeichnis);
    }
    void TearDown() override
    {
        fenster.reset();
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
    void oeffnen()
    {
        fenster = std::make_unique<frmBuchungsbeleg>();
        fenster->resize(1000, 640);
        fenster->show();
        QApplication::setActiveWindow(fenster.get());
        QApplication::processEvents();
    }
    template <typename T>
    T* kind(const char* name) const
    {
        T* w = fenster->findChild<T*>(U(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The voucher of all employees, with the export directory of the test.
    void belegZeigen()
    {
        kind<QTabWidget>("tabBuchen")->setCurrentIndex(1);
        QApplication::processEvents();
        ASSERT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
        kind<OrvTextBox>("txtVerzeichnis")->setText(m_verzeichnis);
    }
    QString datei() const { return m_verzeichnis + QStringLiteral("Buchen201003_001.Txt"); }
    QString dateitext() const
    {
        QFile f(datei());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // The provision contribution of the month: the base the run stored in
    // "Mitarbeitervorsorgebeitrag" at the rate of code 405.
    static double mv()
    {
        Datenbank db(gVerbindungOrdnerDB);
        const double basis = db.wert(QStringLiteral("SELECT SUM(\"Mitarbeitervorsorgebeitrag\") FROM \"Lohnkonten\" "
                                                    "WHERE \"Jahr\" = ? AND \"Monat\" = ?"),
                                     {int(gAbrechnungsjahr), kMonat})
                                 .toDouble();
        return basLohn::Runden(basLohn::Runden(gBeitragssatz[405]) * basis / 100);
    }

    std::unique_ptr<frmBuchungsbeleg> fenster;
    QString m_verzeichnis;
};

// The provision contribution has no account in the mask: the output names it with its amount and
// asks before it writes; No writes nothing, Yes writes the file without it and reports success.
TEST_F(BuchungsdateiAbgleich, AbgabeOhneKontoWirdVorDerAusgabeGenannt)
{
    ASSERT_GT(mv(), 0);
    oeffnen();
    belegZeigen();
    const QString frage = U("Folgende Beträge haben Sie keinem Konto zugeordnet, sie werden nicht ausgegeben: "
                            "Mitarbeitervorsorgebeitrag ")
                          + basLohn::BetragFormatieren(mv()) + U(". Möchten Sie die Daten trotzdem ausgeben?");

    m_meldungen->antworte(vb::vbNo);
    kind<QPushButton>("cmdBuchen")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->meldungen()[0].text, frage);
    EXPECT_FALSE(QFile::exists(datei()));
    EXPECT_TRUE(fenster->isVisible());
    m_meldungen->leeren();

    m_meldungen->antworte(vb::vbYes);
    m_meldungen->antworte(vb::vbOK);
    kind<QPushButton>("cmdBuchen")->click();
    EXPECT_EQ(m_meldungen->texte(), (QStringList{frage, U("Daten wunschgemäß ausgegeben!")}));
    EXPECT_FALSE(fenster->isVisible());
    const QString text = dateitext();
    EXPECT_TRUE(text.contains(U("Gesamt-SV\t6500\t"))) << text.toStdString();
    EXPECT_FALSE(text.contains(U("Mitarbeitervorsorge"))) << text.toStdString();
}

// Accounts typed into the levy grid but not saved do not take part in the voucher: the export asks
// the mask's question first; Yes saves them and writes the voucher computed anew, with the
// contribution on its accounts and nothing left to name; the closing after it asks nothing more.
TEST_F(BuchungsdateiAbgleich, UngespeicherteAbgabenkontenVorDerAusgabeGefragt)
{
    oeffnen();
    kind<QTabWidget>("tabLA")->setCurrentIndex(1);
    QApplication::processEvents();
    vb::FlexGrid* la = kind<vb::FlexGrid>("fgrLA");
    ASSERT_EQ(la->TextMatrix(11, 0), U("Mitarbeitervorsorgebeitrag"));
    la->setRow(11);
    emit la->Click();
    QApplication::processEvents();
    OrvTextBox* soll = kind<OrvTextBox>("txtSoll");
    ASSERT_TRUE(soll->Text1()->hasFocus());
    QTest::keyClicks(soll->Text1(), QStringLiteral("6510"));
    QTest::keyClick(soll->Text1(), Qt::Key_Tab);
    QApplication::processEvents();
    QTest::keyClicks(kind<OrvTextBox>("txtHaben")->Text1(), QStringLiteral("3600"));
    ASSERT_EQ(la->TextMatrix(11, 1), U("6510"));
    ASSERT_EQ(la->TextMatrix(11, 2), U("3600"));
    belegZeigen();

    m_meldungen->antworte(vb::vbYes);
    m_meldungen->antworte(vb::vbOK);
    kind<QPushButton>("cmdBuchen")->click();
    EXPECT_EQ(m_meldungen->texte(), (QStringList{U("Die Buchungsmaske wurde geändert und ist noch nicht gespeichert. Sollen die "
                                                   "Änderungen gespeichert werden?"),
                                                 U("Daten wunschgemäß ausgegeben!")}));
    EXPECT_FALSE(fenster->isVisible());
    const QString cent = QString::number(qRound64(mv() * 100));
    const QString text = dateitext();
    EXPECT_TRUE(text.contains(U("Mitarbeitervorsorgebeitrag\t6510\t") + cent + U("\t0\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(U("Mitarbeitervorsorgebeitrag\t3600\t0\t") + cent + U("\r\n"))) << text.toStdString();
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT Kontonummer FROM Buchungsgrundlage WHERE ID = 90")).toInt(), 6510);
}

} // namespace
