// The payroll-account window through its controls: the pick list with one row per employment and
// "Nein" in both mark columns, marking by double click and for all rows, the refusal without a
// mark, the data file of the marked accounts with its confirmation (the window closes), and the
// stored directory and file name in fields 4 and 5.
#include "../Jahressummendaten.h"
#include "../Jahrestestdaten.h"
#include "../../print/Druckertest.h"
#include "Dateien.h"
#include "Sperrbeobachter.h"

#include "Steuerelemente/OrvTextBox.h"
#include "data/Datenbank.h"
#include "payroll/GespeicherteAbrechnungen.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "yearend/Fenster/frmLohnkontendruck.h"
#include "yearend/Lohnkontendruck.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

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
        monate(3, 3, {{QStringLiteral("DNNummer"), 2}, {QStringLiteral("Gehalt"), 1500.0}, {QStringLiteral("BruttoLfd"), 1500.0},
                      {QStringLiteral("Netto"), 1100.0}});
    }
    void TearDown() override
    {
        delete m_f.data();
        GespeicherteAbrechnungen::DiensteRegistrieren({});
        Lohnkontendruck::FehlerhakenSetzen({});
        druck::Druckgeraete::TestgeraeteAbmelden();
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

    // The print run on the test printer: the main window's menus and toolbar recorded as the run
    // switches them, every row marked, the copies typed.
    void druckVorbereiten(const QString& kopien)
    {
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        GespeicherteAbrechnungen::DiensteRegistrieren({[this](bool an) { m_hauptfenster.push_back(an); }});
        oeffnen();
        m_dru = c<Drucker>(QStringLiteral("dru"));
        c<QRadioButton>(QStringLiteral("optJa"))->click();
        c<OrvTextBox>(QStringLiteral("txtAnzahlAusdrucke"))->setText(kopien);
    }
    // What the window shows while its run prints (taken at the first page's end).
    struct Waehrenddessen {
        bool gesehen = false;
        std::vector<bool> hauptfenster;
        bool druckenAktiv = true, jaAktiv = true, abbrechenAktiv = false, geschlossen = true;
        int offeneSperren = -1;
    };
    void beobachten(Waehrenddessen& w, orvtest::Sperrbeobachter& s, bool abbrechen)
    {
        QTimer::singleShot(0, m_f, [this, &w, &s, abbrechen] {
            w.gesehen = true;
            w.hauptfenster = m_hauptfenster;
            w.druckenAktiv = c(QStringLiteral("cmdDrucken"))->isEnabled();
            w.jaAktiv = c<QRadioButton>(QStringLiteral("optJa"))->isEnabled();
            w.abbrechenAktiv = c<QCheckBox>(QStringLiteral("chkAbbrechen"))->isEnabled();
            w.offeneSperren = s.gesperrt() - s.freigegeben();
            m_f->close();  // refused while printing
            w.geschlossen = !m_f->isVisible();
            if (abbrechen)
                c<QCheckBox>(QStringLiteral("chkAbbrechen"))->click();
        });
    }

    QPointer<frmLohnkontendruck> m_f;
    QPointer<Drucker> m_dru;
    std::vector<bool> m_hauptfenster;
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
    EXPECT_FALSE(orvtest::Besteht(gArbeitsverzeichnis + QStringLiteral("Lohnkonten2010.txt")));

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
    const QByteArray b = orvtest::Dateiinhalt(gArbeitsverzeichnis + QStringLiteral("Konten.txt"));
    ASSERT_FALSE(b.isEmpty());
    // employee 1 combined: January to April and August in one block; employee 2 not marked
    EXPECT_EQ(b.count("\t60\tGehalt/Lohn\t\t"), 5) << b.constData();
    EXPECT_FALSE(b.contains("Berger"));
    ASSERT_TRUE(m_f.isNull() || !m_f->isVisible()) << "the window closes after the output";
    EXPECT_EQ(gKrankenkassenSpalte[2].split(u'#').value(5), QStringLiteral("Konten.txt"));
}

// Three marked accounts, two copies each: six paper jobs, one page each; while the run prints the
// main window's menus and toolbar rest, the window's controls are off but the abort box, the window
// cannot be closed and no folder lock is held; afterwards everything is on again and the window
// closes itself.
TEST_F(frmLohnkontendruckTest, DruckenMitKopien)
{
    druckVorbereiten(QStringLiteral("2"));
    orvtest::Sperrbeobachter s;
    s.merken();
    Waehrenddessen w;
    beobachten(w, s, false);
    c(QStringLiteral("cmdDrucken"))->click();

    ASSERT_TRUE(w.gesehen) << "the run lets events through after a page";
    EXPECT_EQ(w.hauptfenster, std::vector<bool>{false});
    EXPECT_FALSE(w.druckenAktiv);
    EXPECT_FALSE(w.jaAktiv);
    EXPECT_TRUE(w.abbrechenAktiv);
    EXPECT_FALSE(w.geschlossen) << "closing is refused while printing";
    EXPECT_EQ(w.offeneSperren, 0) << "printing holds no lock";

    ASSERT_TRUE(m_dru);
    EXPECT_EQ(m_dru->GesendeteAuftraege(), 6);
    ASSERT_EQ(m_dru->Auftrag().seiten.size(), 1u);
    const druck::Seite& letzte = m_dru->Auftrag().seiten[0];
    EXPECT_NE(letzte.textSuchen(QStringLiteral("2 Berger Bert")), nullptr) << "the last account printed last";
    EXPECT_NE(letzte.textSuchen(QStringLiteral("1.500,00")), nullptr);
    EXPECT_EQ(m_dru->NichtGedruckteTexte(), 0);
    EXPECT_EQ(m_hauptfenster, (std::vector<bool>{false, true}));
    EXPECT_EQ(s.gesperrt(), 3) << "each account read under the lock";
    EXPECT_EQ(s.freigegeben(), 3);
    EXPECT_TRUE(m_f.isNull() || !m_f->isVisible()) << "the window closes after the run";
}

// "Ausdruck abbrechen" ticked while the first of three accounts prints: its three copies are
// finished, the run stops, the menus come back and the window closes.
TEST_F(frmLohnkontendruckTest, AbbrechenNachDemErstenKonto)
{
    druckVorbereiten(QStringLiteral("3"));
    orvtest::Sperrbeobachter s;
    s.merken();
    Waehrenddessen w;
    beobachten(w, s, true);
    c(QStringLiteral("cmdDrucken"))->click();

    ASSERT_TRUE(w.gesehen);
    ASSERT_TRUE(m_dru);
    EXPECT_EQ(m_dru->GesendeteAuftraege(), 3) << "all copies of the current account";
    EXPECT_NE(m_dru->Auftrag().seiten[0].textSuchen(QStringLiteral("1 Arbeit Anna")), nullptr);
    if (m_f) {
        EXPECT_EQ(dn()->TextMatrix(1, 6), QStringLiteral("Ja"));
        EXPECT_EQ(dn()->TextMatrix(2, 6), QStringLiteral("Nein"));
        EXPECT_EQ(dn()->TextMatrix(3, 6), QStringLiteral("Nein"));
    }
    EXPECT_EQ(m_hauptfenster, (std::vector<bool>{false, true}));
    EXPECT_EQ(s.gesperrt(), 1);
    EXPECT_EQ(s.freigegeben(), 1);
    EXPECT_TRUE(m_f.isNull() || !m_f->isVisible());
}

// A database error while the third account is read: one message in the system's words, the two
// accounts before it printed once each (copies "0"), menus and toolbar on again, the lock given
// back, and the window closes as after an abort.
TEST_F(frmLohnkontendruckTest, FehlerImDrittenKonto)
{
    druckVorbereiten(QStringLiteral("0"));
    int konten = 0;
    Lohnkontendruck::FehlerhakenSetzen([&konten](int) {
        if (++konten == 3)
            throw DatenbankFehler(QStringLiteral("Die Lohnkonten konnten nicht gelesen werden."));
    });
    orvtest::Sperrbeobachter s;
    s.merken();
    c(QStringLiteral("cmdDrucken"))->click();

    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Die Lohnkonten konnten nicht gelesen werden.")));
    m_meldungen->leeren();
    ASSERT_TRUE(m_dru);
    EXPECT_EQ(m_dru->GesendeteAuftraege(), 2);
    EXPECT_EQ(m_hauptfenster, (std::vector<bool>{false, true}));
    EXPECT_EQ(s.gesperrt(), 3);
    EXPECT_EQ(s.freigegeben(), 3) << "the lock given back after the error";
    EXPECT_TRUE(m_f.isNull() || !m_f->isVisible()) << "the run ends as after an abort";
}

// The accounts go into a PDF file on a full disk: one message with the disk's reason, no account
// counts as done, and the run stops at the first instead of failing every copy of every account.
TEST_F(frmLohnkontendruckTest, VollerDatentraegerEineMeldungUndSchluss)
{
    orvtest::KleinesDateisystem platte(64);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    druckVorbereiten(QStringLiteral("2"));
    platte.fuellen();
    const QString pdf = platte.pfad(QStringLiteral("Lohnkonten.pdf"));
    m_dru->setPdfDatei(pdf);
    orvtest::Sperrbeobachter s;
    s.merken();
    c(QStringLiteral("cmdDrucken"))->click();

    EXPECT_EQ(m_meldungen->texte(),
              QStringList{QStringLiteral("Die Datei %1 kann nicht geschrieben werden: Datenträger voll.").arg(pdf)});
    m_meldungen->leeren();
    ASSERT_TRUE(m_dru);
    EXPECT_EQ(m_dru->GesendeteAuftraege(), 0);
    if (m_f) {
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(dn()->TextMatrix(r, 6), QStringLiteral("Nein")) << r;
        }
    }
    EXPECT_EQ(s.gesperrt(), 1) << "only the first account was read";
    EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Fuellung")});
    EXPECT_EQ(m_hauptfenster, (std::vector<bool>{false, true}));
}

// One marked account printed into a PDF file and read back: the name, the caption of the pay-type
// sums, NETTO and the month's net. With ORV_BILDSCHIRMFOTOS set the PDF is kept there to be looked at.
TEST_F(frmLohnkontendruckTest, KontoAlsPdf)
{
    druckVorbereiten(QStringLiteral("1"));
    c<QRadioButton>(QStringLiteral("optNein"))->click();
    dn()->setRow(3);
    emit dn()->DblClick();
    const QString pdf = aussen(QStringLiteral("Lohnkonto.pdf"));
    m_dru->setPdfDatei(pdf);
    c(QStringLiteral("cmdDrucken"))->click();
    ASSERT_TRUE(m_dru);
    EXPECT_EQ(m_dru->GesendeteAuftraege(), 1);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = orvtest::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("2 Berger Bert"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Summen nach Lohnarten:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("NETTO"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("1.100,00")), 2) << "the month's net and its sum";
    EXPECT_EQ(text.count(u'\f'), 1) << "one page";
    const QString fotos = qEnvironmentVariable("ORV_BILDSCHIRMFOTOS");
    if (!fotos.isEmpty()) {
        QDir().mkpath(fotos);
        QFile::remove(fotos + QStringLiteral("/Lohnkonto.pdf"));
        QFile::copy(pdf, fotos + QStringLiteral("/Lohnkonto.pdf"));
    }
}

} // namespace
