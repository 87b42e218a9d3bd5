// The annual-sums window through its controls: the defaults of a one-firm folder, the file-name
// rule of the output button, the data output into the chosen directory with its confirmation,
// the print on the test printer, and the output settings kept per field when two stations close
// their windows in turn.
#include "../Jahressummendaten.h"
#include "../Jahrestestdaten.h"
#include "../../print/Druckliste.h"

#include "Dateien.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "data/Ausgabeeinstellungen.h"
#include "print/Drucker.h"
#include "yearend/Fenster/frmJahressummen.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class frmJahressummenTest : public orvtest::Jahrestest {
protected:
    void SetUp() override
    {
        Jahrestest::SetUp();
        ordnerAnlegen(2010);
        m_werte.emplace();
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        gKrankenkassenSpalte[2] = QString(20, u'#');
        monate(1, 12, {{QStringLiteral("Gehalt"), 2000.0}, {QStringLiteral("BruttoLfd"), 2000.0},
                       {QStringLiteral("Netto"), 1500.0}, {QStringLiteral("BemessungSVlfd"), 2000.0},
                       {QStringLiteral("SVLfd"), 361.2}});
    }
    void TearDown() override
    {
        if (m_f)
            m_f->close();
        delete m_f;
        druck::Druckgeraete::TestgeraeteAbmelden();
        m_werte.reset();
        Jahrestest::TearDown();
    }
    frmJahressummen* oeffnen()
    {
        if (m_f) {
            m_f->close();
            delete m_f;
        }
        m_f = new frmJahressummen;
        m_f->resize(900, 600);
        m_f->show();
        QApplication::setActiveWindow(m_f);
        return m_f;
    }
    template <typename T = QPushButton>
    T* c(const QString& name) const
    {
        return m_f->findChild<T*>(name);
    }
    OrvTextBox* t(const char* name) const { return c<OrvTextBox>(U(name)); }
    static QString gespeichert()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT Krankenkassen FROM Firmenstammdaten WHERE ID = 2")).toString();
    }

    frmJahressummen* m_f = nullptr;
    std::optional<orvtest::Jahressummenwerte> m_werte;
};

TEST_F(frmJahressummenTest, VorgabenEinerFirma)
{
    // closing without touching directory or file name writes nothing
    const QString vorher = gespeichert();
    oeffnen();
    m_f->close();
    EXPECT_EQ(gespeichert(), vorher);

    oeffnen();
    EXPECT_EQ(m_f->windowTitle(), QStringLiteral("Jahressummen"));
    EXPECT_EQ(c<QTabWidget>(QStringLiteral("tabJahressummen"))->currentIndex(), 0);
    EXPECT_TRUE(c<QRadioButton>(QStringLiteral("optAlleDN"))->isChecked());
    for (const char* k : {"chkBezügeUndLohnarten", "chkBemessungen", "chkEinbehalte", "chkSonderzahlungen"})
        EXPECT_TRUE(c<QCheckBox>(U(k))->isChecked()) << k;
    EXPECT_FALSE(t("txtBetrieb")->isVisible()) << "one firm: no firm field";
    EXPECT_FALSE(c<QLabel>(QStringLiteral("lblProblematisch"))->isVisible());
    EXPECT_EQ(t("txtBetrieb")->txtText(), QStringLiteral("1"));
    EXPECT_EQ(t("txtDateiname")->txtText(), QStringLiteral("Jahressummen2010.txt"));
    EXPECT_EQ(t("txtVerzeichnis")->txtText(), gArbeitsverzeichnis);
    EXPECT_FALSE(t("txtVerzeichnis")->isEnabled());
    EXPECT_TRUE(m_f->Hilfebox()->toPlainText().startsWith(U("Wählen Sie bitte selbst aus")));

    // the output button follows the name's length
    c<QTabWidget>(QStringLiteral("tabJahressummen"))->setCurrentIndex(1);
    EXPECT_TRUE(m_f->Hilfebox()->toPlainText().startsWith(QStringLiteral("Bestimmen Sie")));
    t("txtDateiname")->setText(QStringLiteral("ab"));
    EXPECT_FALSE(c(QStringLiteral("cmdDatenausgeben"))->isEnabled());
    QTest::keyClicks(t("txtDateiname")->Text1(), QStringLiteral("c"));
    EXPECT_TRUE(c(QStringLiteral("cmdDatenausgeben"))->isEnabled());

    // a changed name is stored on closing, in fields 0 and 1
    m_f->close();
    EXPECT_EQ(gespeichert().split(u'#').value(1), QStringLiteral("abc"));
}

TEST_F(frmJahressummenTest, DatenAusgebenUndDrucken)
{
    oeffnen();
    c<QTabWidget>(QStringLiteral("tabJahressummen"))->setCurrentIndex(1);
    c(QStringLiteral("cmdDatenausgeben"))->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Daten wunschgemäß ausgegeben")));
    EXPECT_TRUE(c(QStringLiteral("cmdDatenausgeben"))->isEnabled());
    const QByteArray b = orvtest::Dateiinhalt(gArbeitsverzeichnis + QStringLiteral("Jahressummen2010.txt"));
    ASSERT_FALSE(b.isEmpty());
    EXPECT_TRUE(b.startsWith("Bezeichnung\tJ\xe4nner\t"));
    EXPECT_TRUE(b.contains(QByteArray(U("Löhne und Gehälter").toLatin1()) + "\t2.000,00\t"));

    c<QTabWidget>(QStringLiteral("tabJahressummen"))->setCurrentIndex(0);
    const size_t bisher = m_meldungen->meldungen().size();
    c(QStringLiteral("cmdLesen"))->click();
    EXPECT_TRUE(c(QStringLiteral("cmdLesen"))->isEnabled());
    const QString druck = orvtest::Auflistung(m_f->Druckersteuerung()->Auftrag());
    EXPECT_TRUE(druck.contains(QString::fromUtf8("\"Löhne und Gehälter\""))) << druck.left(400).toStdString();
    EXPECT_EQ(m_meldungen->meldungen().size(), bisher) << m_meldungen->texte().join(u'|').toStdString();
}

// A directory that cannot be written: the preparation's one message, nothing written, the button
// stays enabled for another try.
TEST_F(frmJahressummenTest, VerzeichnisNichtBeschreibbar)
{
    oeffnen();
    t("txtVerzeichnis")->setText(gArbeitsverzeichnis + QStringLiteral("fehlt/nicht/"));
    c(QStringLiteral("cmdDatenausgeben"))->click();
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_FALSE(m_meldungen->enthaelt(U("Daten wunschgemäß ausgegeben")));
    EXPECT_TRUE(c(QStringLiteral("cmdDatenausgeben"))->isEnabled());
    EXPECT_FALSE(orvtest::Besteht(gArbeitsverzeichnis + QStringLiteral("fehlt/nicht/Jahressummen2010.txt")));
}

// Station A opens the window; station B writes the payroll-account fields 4 and 5 meanwhile;
// A closes with a new file name: the stored text keeps B's fields and the lists' fields 2 and 3.
TEST_F(frmJahressummenTest, ZweiStationenBehaltenIhreFelder)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE Firmenstammdaten SET Krankenkassen = ? WHERE ID = 2"),
                      {QStringLiteral("##/listen/#Stammdaten.txt#") + QString(17, u'#')});
    }
    gKrankenkassenSpalte[2] = gespeichert();
    oeffnen();
    const QString alt = gKrankenkassenSpalte[2];
    Ausgabeeinstellungen::FelderSpeichern(4, QStringLiteral("/konten/"), QStringLiteral("Lohnkonten2010.txt"));
    gKrankenkassenSpalte[2] = alt;  // station A's copy does not know of B's write
    t("txtDateiname")->setText(QStringLiteral("Summen.txt"));
    m_f->close();
    const QStringList felder = gespeichert().split(u'#');
    ASSERT_GE(felder.size(), 21);
    EXPECT_EQ(felder[0], gArbeitsverzeichnis);
    EXPECT_EQ(felder[1], QStringLiteral("Summen.txt"));
    EXPECT_EQ(felder[2], QStringLiteral("/listen/"));
    EXPECT_EQ(felder[3], QStringLiteral("Stammdaten.txt"));
    EXPECT_EQ(felder[4], QStringLiteral("/konten/"));
    EXPECT_EQ(felder[5], QStringLiteral("Lohnkonten2010.txt"));
    EXPECT_EQ(gKrankenkassenSpalte[2], gespeichert());
}

} // namespace
