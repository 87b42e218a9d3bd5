// The payroll-account window through its controls: the pick list with one row per employment and
// "Nein" in both mark columns, marking by double click and for all rows, the refusal without a
// mark, the data file of the marked accounts with its confirmation (the window closes), and the
// stored directory and file name in fields 4 and 5.
#include "../Jahressummendaten.h"
#include "../Jahrestestdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "platform/FlexGrid.h"
#include "yearend/Fenster/frmLohnkontendruck.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class frmLohnkontendruckTest : public orvtest::Jahrestest {
protected:
    void SetUp() override
    {
        Jahrestest::SetUp();
        ordnerAnlegen(2010);
        m_werte.emplace();
        gKrankenkassenSpalte[2] = QString(20, u'#');
        anlegen({{1, U("Arbeit"), U("Anna"),
                  orvtest::Periode(1, QDate(2005, 1, 1), QDate(2010, 4, 30)) + orvtest::Periode(2, QDate(2010, 8, 1))},
                 {2, U("Berger"), U("Bert")}});
        monate(1, 4, {{QStringLiteral("Gehalt"), 2000.0}});
        monate(8, 8, {{QStringLiteral("Gehalt"), 2100.0}, {U("BeschäftigungNummer"), 2}});
        monate(3, 3, {{QStringLiteral("DNNummer"), 2}, {QStringLiteral("Gehalt"), 1500.0}});
    }
    void TearDown() override
    {
        delete m_f.data();
        m_werte.reset();
        Jahrestest::TearDown();
    }
    void oeffnen()
    {
        m_f = new frmLohnkontendruck;
        m_f->resize(900, 640);
        m_f->show();
        QApplication::setActiveWindow(m_f);
    }
    template <typename T = QPushButton>
    T* c(const QString& name) const
    {
        return m_f->findChild<T*>(name);
    }
    vb::FlexGrid* dn() const { return c<vb::FlexGrid>(QStringLiteral("fgrDN")); }

    QPointer<frmLohnkontendruck> m_f;
    std::optional<orvtest::Jahressummenwerte> m_werte;
};

TEST_F(frmLohnkontendruckTest, AuswahlUndDatei)
{
    oeffnen();
    EXPECT_EQ(m_f->windowTitle(), QStringLiteral("Ausdruck von Lohnkonten"));
    ASSERT_EQ(dn()->Rows(), 4) << "heading and three employments";
    EXPECT_EQ(dn()->TextMatrix(1, 2), QStringLiteral("1 (01-04)"));
    EXPECT_EQ(dn()->TextMatrix(1, 3), QStringLiteral("30.04.2010"));
    EXPECT_EQ(dn()->TextMatrix(2, 2), QStringLiteral("2 (08-12)"));
    for (int r = 1; r < 4; ++r) {
        EXPECT_EQ(dn()->TextMatrix(r, 5), QStringLiteral("Nein"));
        EXPECT_EQ(dn()->TextMatrix(r, 6), QStringLiteral("Nein"));
    }
    EXPECT_TRUE(c(QStringLiteral("cmdDrucken"))->isEnabled());
    EXPECT_FALSE(c<QCheckBox>(QStringLiteral("chkAbbrechen"))->isEnabled());
    EXPECT_EQ(c<OrvTextBox>(QStringLiteral("txtDateiname"))->txtText(), QStringLiteral("Lohnkonten2010.txt"));

    // nothing marked: refused, nothing written
    c(QStringLiteral("cmdDatenausgeben"))->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Sie haben nicht gekennzeichnet")));
    EXPECT_FALSE(QFile::exists(gArbeitsverzeichnis + QStringLiteral("Lohnkonten2010.txt")));

    c<QRadioButton>(QStringLiteral("optJa"))->click();
    EXPECT_EQ(dn()->TextMatrix(3, 5), QStringLiteral("Ja"));
    dn()->setRow(3);
    emit dn()->DblClick();
    EXPECT_EQ(dn()->TextMatrix(3, 5), QStringLiteral("Nein")) << "double click toggles";
    c<QCheckBox>(QStringLiteral("chkBezügeUndLohnarten"))->setChecked(true);
    c<QCheckBox>(QStringLiteral("chkWiedereintritt"))->setChecked(true);
    c<QTabWidget>(QStringLiteral("tabLohnkonten"))->setCurrentIndex(1);
    c<OrvTextBox>(QStringLiteral("txtDateiname"))->setText(QStringLiteral("Konten.txt"));
    c(QStringLiteral("cmdDatenausgeben"))->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Daten wunschgemäß ausgegeben")));
    QFile f(gArbeitsverzeichnis + QStringLiteral("Konten.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // employee 1 combined: January to April and August in one block; employee 2 not marked
    EXPECT_EQ(b.count("\t60\tGehalt/Lohn\t\t"), 5) << b.constData();
    EXPECT_FALSE(b.contains("Berger"));
    ASSERT_TRUE(m_f.isNull() || !m_f->isVisible()) << "the window closes after the output";
    EXPECT_EQ(gKrankenkassenSpalte[2].split(u'#').value(5), QStringLiteral("Konten.txt"));
}

} // namespace
