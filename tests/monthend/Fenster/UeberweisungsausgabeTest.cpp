// The way from the transfer window to the payment-order file and the slips, through the controls:
// the main button and its tab, the file name rule, the date fields, the directory chooser, the
// print that opens the file creation, the run with its message and the closing, the slip tab on
// the PDF device with its paper lists, and the cash list. End to end: two employees of the folder
// paid by transfer, the list printed to the PDF device and the file compared with its golden file.
#include "../Ueberweisungsdaten.h"

#include "Dateien.h"
#include "FremdeVermerke.h"
#include "Golden.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basNET.h"
#include "Formulare/OrvFormular.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/Fenster/frmUeberweisung.h"
#include "monthend/Ueberweisungsvorgaben.h"
#include "monthend/Zahlungslauf.h"
#include "platform/Druckflaeche.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/Pfade.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QJsonArray>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <map>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QString pdfText(const QString& datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Ueberweisungsausgabe : public orvtest::UeberweisungsTest {
protected:
    void SetUp() override
    {
        UeberweisungsTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(U("frmÜberweisung"), [] { return new frmUeberweisung; });
        Fensterverwaltung::Registrieren(QStringLiteral("frmVerzeichnis"), [] { return new OrvFormular; });
        for (int i = 11; i <= 22; ++i)
            gDivDaten[size_t(i)].clear();
        m_ziel = aussen(QStringLiteral("bank"));
        QDir().mkpath(m_ziel);
        gVerzeichnisse[basHardwareinformationen::kVerzUeberweisung] = m_ziel + u'/';
        gProgrammjahr = 2010;
        gDruckername = druck::Druckgeraete::PdfGeraet();
        druck::Druckgeraete::SystemdruckerVorgeben({QStringLiteral("Laser")}, QStringLiteral("Laser"));
        gFirmenname[1] = QStringLiteral("Muster Bau GmbH");
        gFirmaPLZ[1] = QStringLiteral("1010");
        gFirmaOrt[1] = QStringLiteral("Wien");
        gFirmaDiverses[1] = QStringLiteral("####Sparkasse\t20111\t00012345678\tspkaatww\tMUSTERBAU#Ü\t\t\t\t#\t\t\t\t#");
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Diverses\" = ? WHERE \"ID\" = 1"), {gFirmaDiverses[1]});
    }
    void TearDown() override
    {
        if (m_f)
            m_f->close();
        geschlossen();
        Fensterverwaltung::Zuruecksetzen();
        druck::Druckgeraete::SystemdruckerFreigeben();
        druck::Druckgeraete::TestgeraeteAbmelden();
        gDruckername.clear();
        for (size_t i : {1, 2}) {
            gFirmenname[i].clear();
            gFirmaPLZ[i].clear();
            gFirmaOrt[i].clear();
            gFirmaDiverses[i].clear();
        }
        UeberweisungsTest::TearDown();
    }
    void zweiZahlungsempfaenger()
    {
        anlegen({.dn = 1, .zuname = QStringLiteral("Huber"), .verlauf = QStringLiteral("2010+3+50000+125050++++*")});
        anlegen({.dn = 2, .zuname = U("Müller"), .blz = 32000, .verlauf = QStringLiteral("2010+3++98765++++*"),
                 .kontonummer = QStringLiteral("0000987654")});
    }
    frmUeberweisung* oeffnen()
    {
        auto* f = qobject_cast<frmUeberweisung*>(Fensterverwaltung::Zeigen(U("frmÜberweisung")));
        if (f) {
            QApplication::setActiveWindow(f);
            QApplication::processEvents();
        }
        m_f = f;
        return f;
    }
    template <typename T>
    T* k(const char* name) const
    {
        T* w = m_f->findChild<T*>(U(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void geschlossen()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool fokusIn(QWidget* w) const
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
    void durchfuehren() { k<QPushButton>("cmdÜberweisungslisteErstellen")->click(); }
    // The debit date typed anew as the clerk types it: its page in front, the field clicked, its
    // text deleted, the keys.
    OrvTextBox* abbuchungsdatumTippen(const QString& text)
    {
        k<QTabWidget>("tabÜberw")->setCurrentIndex(0);
        QApplication::processEvents();
        auto* abb = k<OrvTextBox>("txtAbbuchungsdatum");
        abb->Text1()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        abb->Text1()->selectAll();
        QTest::keyClick(abb->Text1(), Qt::Key_Delete);
        QTest::keyClicks(abb->Text1(), text);
        return abb;
    }
    QPointer<frmUeberweisung> m_f;
    QString m_ziel;
};

TEST_F(Ueberweisungsausgabe, HauptknopfZurListeMitVorschau)
{
    zweiZahlungsempfaenger();
    oeffnen();
    auto* erstellen = k<QPushButton>("cmdÜberweisungslisteErstellen");
    ASSERT_TRUE(erstellen->isEnabled());
    EXPECT_FALSE(k<QPushButton>("cmdAusgeben")->isEnabled());
    EXPECT_FALSE(k<QCheckBox>("chkAbrechnungInEDIAusgeben")->isEnabled());
    durchfuehren();
    auto* tab = k<QTabWidget>("tabÜberw");
    EXPECT_EQ(tab->currentIndex(), 2);
    EXPECT_TRUE(tab->isTabEnabled(0));
    EXPECT_FALSE(k<QCheckBox>("chkZahlschein")->isEnabled());
    auto* dru = k<Drucker>("dru");
    ASSERT_EQ(dru->Auftrag().seiten.size(), 1u);
    EXPECT_EQ(dru->GesendeteAuftraege(), 0) << "the preview only";
    EXPECT_TRUE(k<QPushButton>("cmdÜberweisungslisteDrucken")->isEnabled());
    EXPECT_FALSE(k<QPushButton>("cmdAusgeben")->isEnabled()) << "not before the list is printed";
}

TEST_F(Ueberweisungsausgabe, HauptknopfZuDenZahlscheinen)
{
    zweiZahlungsempfaenger();
    gDivDaten[Ueberweisungsvorgaben::kSlotZahlschein] = QStringLiteral("1");
    oeffnen();
    durchfuehren();
    EXPECT_EQ(k<QTabWidget>("tabÜberw")->currentIndex(), 3);
    EXPECT_FALSE(k<QTabWidget>("tabÜberw")->isTabEnabled(2));
    EXPECT_FALSE(k<QCheckBox>("chkZahlschein")->isEnabled());
    EXPECT_EQ(k<OrvTextBox>("txtRandLinks")->txtText(), QStringLiteral("7"));
    EXPECT_EQ(k<OrvTextBox>("txtRandOben")->txtText(), QStringLiteral("5"));
    EXPECT_EQ(k<Drucker>("dru")->Auftrag().seiten.size(), 0u) << "no transfer list in slip mode";
}

TEST_F(Ueberweisungsausgabe, DateinameRegel)
{
    zweiZahlungsempfaenger();
    oeffnen();
    durchfuehren();
    auto* name = k<OrvTextBox>("txtDateiname");
    auto* drucken = k<QPushButton>("cmdÜberweisungslisteDrucken");
    struct Fall {
        const char* text;
        bool frei;
    };
    for (const Fall& f : {Fall{"AB", false}, Fall{"ABC", true}, Fall{"ABC.", false}, Fall{"L001.Edi", true}, Fall{"", false}}) {
        name->setText(QString::fromLatin1(f.text));
        EXPECT_EQ(drucken->isEnabled(), f.frei) << f.text;
    }
    // the key filter keeps separators out of the name
    name->setText(QString());
    name->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a/b\\c"));
    EXPECT_EQ(name->txtText(), QStringLiteral("Abc"));
}

TEST_F(Ueberweisungsausgabe, DatumsfelderHaltenDenFokus)
{
    zweiZahlungsempfaenger();
    oeffnen();
    auto* ausst = k<OrvTextBox>("txtAusstellungsdatum");
    auto* abb = k<OrvTextBox>("txtAbbuchungsdatum");
    struct Fall {
        const char* text;
        bool bleibt;
        const char* danach;
    };
    for (const Fall& f : {Fall{"1.1.2011", false, "01.01.2011"}, Fall{"31.12.2009", false, "31.12.2009"},
                          Fall{"1.1.2012", true, "1.1.2012"}, Fall{"", true, ""}, Fall{"31.12.2008", true, "31.12.2008"}}) {
        abb->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(fokusIn(abb));
        abb->setText(QString::fromLatin1(f.text));
        ausst->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(fokusIn(abb), f.bleibt) << f.text;
        if (!f.bleibt) {
            EXPECT_EQ(abb->txtText(), QString::fromLatin1(f.danach)) << "normalised on leaving";
        }
        abb->setText(QStringLiteral("15.03.2010"));
    }
}

// Both date fields outside the years the run takes: Tab from the first keeps the focus there and
// says why in the help pane, and the two fields never hand the focus to each other without end.
TEST_F(Ueberweisungsausgabe, ZweiVerweigerndeDatumsfelderBehaltenDenFokusOhneAbsturz)
{
    zweiZahlungsempfaenger();
    oeffnen();
    auto* ausst = k<OrvTextBox>("txtAusstellungsdatum");
    auto* abb = k<OrvTextBox>("txtAbbuchungsdatum");
    ausst->setText(QStringLiteral("01.01.2015"));
    abb->setText(QStringLiteral("01.01.2015"));
    ausst->Text1()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(fokusIn(ausst));
    QTest::keyClick(ausst->Text1(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(fokusIn(ausst));
    auto* hilfe = m_f->findChild<QTextEdit*>(QStringLiteral("txtKommentar"));
    ASSERT_NE(hilfe, nullptr);
    EXPECT_TRUE(hilfe->toPlainText().contains(U("Das Datum muss in den Jahren 2009 bis 2011 liegen.")))
        << hilfe->toPlainText().toStdString();
    if (const QByteArray ziel = qgetenv("ORV_BILDSCHIRMFOTO"); !ziel.isEmpty())
        m_f->window()->grab().save(QString::fromLocal8Bit(ziel) + U("/Ueberweisung_Datum_verweigert.png"));
    // The window's check holds the focus once for a text: Shift+Tab then goes where it is sent, and
    // the date stays as typed and marked.
    QTest::keyClick(ausst->Text1(), Qt::Key_Tab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_FALSE(fokusIn(ausst));
    EXPECT_EQ(ausst->Text1()->angezeigterText(), QStringLiteral("01.01.2015"));
    EXPECT_TRUE(OrvTextBox::Markiert(ausst));
}

// Today outside the payroll year and the year after: both dates open on the payroll month's last
// day, which the fields and the run take; a today inside those years stays the proposal.
TEST_F(Ueberweisungsausgabe, DatumsvorgabeImErlaubtenJahr)
{
    EXPECT_EQ(Ueberweisungsvorgaben::Vorgabedatum(QDate(2026, 12, 14), 2010, 3), QDate(2010, 3, 31));
    EXPECT_EQ(Ueberweisungsvorgaben::Vorgabedatum(QDate(2009, 12, 31), 2010, 2), QDate(2010, 2, 28));
    EXPECT_EQ(Ueberweisungsvorgaben::Vorgabedatum(QDate(2011, 1, 5), 2010, 12), QDate(2011, 1, 5));
    EXPECT_EQ(Ueberweisungsvorgaben::Vorgabedatum(QDate(2010, 3, 15), 2010, 3), QDate(2010, 3, 15));

    vb::HeuteFestlegen(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    zweiZahlungsempfaenger();
    oeffnen();
    EXPECT_EQ(k<OrvTextBox>("txtAusstellungsdatum")->txtText(), QStringLiteral("31.03.2010"));
    EXPECT_EQ(k<OrvTextBox>("txtAbbuchungsdatum")->txtText(), QStringLiteral("31.03.2010"));
    EXPECT_TRUE(k<QPushButton>("cmdÜberweisungslisteErstellen")->isEnabled());
}

// A debit date the field does not take ("5.3x", or a date the calendar lacks typed key by key:
// "31.13.2010", "32.03.2010", "31.01.42010", none of them dropped to another, valid-looking date):
// neither the list's print nor the payment file starts. The box names the field, its page comes to
// the front with the refused text as typed and marked; nothing is printed, no file written (none
// with the issue date put in for the debit date), no payment marked. With the date typed right the
// list prints and the file follows.
TEST_F(Ueberweisungsausgabe, VerweigertesAbbuchungsdatumDrucktUndSchreibtNichts)
{
    const struct {
        const char* name;
        bool dateiSchritt;  // the file after a list printed with the right date
        const char* knopf;
    } faelle[] = {
        {"ListeDrucken", false, "cmdÜberweisungslisteDrucken"},
        {"DateiErstellen", true, "cmdAusgeben"},
    };
    zweiZahlungsempfaenger();
    for (const auto& fall : faelle) {
        for (const char* getippt : {"5.3x", "31.13.2010", "32.03.2010", "31.01.42010"}) {
            SCOPED_TRACE(std::string(fall.name) + " " + getippt);
            const QString text = QString::fromLatin1(getippt);
            oeffnen();
            ASSERT_TRUE(m_f);
            durchfuehren();
            auto* dru = k<Drucker>("dru");
            if (fall.dateiSchritt) {
                k<QPushButton>("cmdÜberweisungslisteDrucken")->click();
                QFile::remove(dru->LetztePdfDatei());
                ASSERT_TRUE(k<QPushButton>("cmdAusgeben")->isEnabled());
            }
            const int gesendet = dru->GesendeteAuftraege();
            const QString vorher1 = diversesVon(1), vorher2 = diversesVon(2);
            auto* tab = k<QTabWidget>("tabÜberw");
            OrvTextBox* abb = abbuchungsdatumTippen(text);
            ASSERT_TRUE(basNET::TasteVerweigert(abb)) << abb->Text1()->angezeigterText().toStdString();
            const QString ausst = k<OrvTextBox>("txtAusstellungsdatum")->Text1()->angezeigterText();
            tab->setCurrentIndex(2);
            QApplication::processEvents();
            m_meldungen->leeren();
            k<QPushButton>(fall.knopf)->click();
            geschlossen();
            ASSERT_TRUE(m_f) << "the window stays";
            ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
            EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld 'Abbuchungsdatum' nimmt \"") + text + U("\" nicht an")))
                << m_meldungen->meldungen()[0].text.toStdString();
            EXPECT_EQ(dru->GesendeteAuftraege(), gesendet) << "nothing printed";
            EXPECT_FALSE(QFile::exists(m_ziel + QStringLiteral("/L0011503.Edi"))) << "no file";
            EXPECT_EQ(diversesVon(1), vorher1) << "no payment marked";
            EXPECT_EQ(diversesVon(2), vorher2);
            EXPECT_EQ(tab->currentIndex(), 0) << "the field's page in front";
            EXPECT_EQ(abb->Text1()->angezeigterText(), text);
            EXPECT_TRUE(basNET::TasteVerweigert(abb));
            EXPECT_TRUE(OrvTextBox::Markiert(abb));
            EXPECT_EQ(k<OrvTextBox>("txtAusstellungsdatum")->Text1()->angezeigterText(), ausst);
            EXPECT_EQ(k<QPushButton>("cmdAusgeben")->isEnabled(), fall.dateiSchritt) << "the file's button as it was";

            // The right date: the list goes to the printer.
            abbuchungsdatumTippen(QStringLiteral("31.3.2010"));
            tab->setCurrentIndex(2);
            QApplication::processEvents();
            m_meldungen->leeren();
            k<QPushButton>("cmdÜberweisungslisteDrucken")->click();
            EXPECT_EQ(dru->GesendeteAuftraege(), gesendet + 1);
            QFile::remove(dru->LetztePdfDatei());
            EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
            m_f->close();
            geschlossen();
        }
    }
}

// A debit date refused for a fifth year digit, mended by one key (the digit taken out again): the
// list prints and the file carries the date now in the field as its execution date.
TEST_F(Ueberweisungsausgabe, AbbuchungsdatumMitEinerTasteGeheilt)
{
    zweiZahlungsempfaenger();
    oeffnen();
    ASSERT_TRUE(m_f);
    durchfuehren();
    auto* tab = k<QTabWidget>("tabÜberw");
    OrvTextBox* abb = abbuchungsdatumTippen(QStringLiteral("30.03.20100"));
    ASSERT_TRUE(basNET::TasteVerweigert(abb)) << abb->Text1()->angezeigterText().toStdString();
    tab->setCurrentIndex(2);
    QApplication::processEvents();
    m_meldungen->leeren();
    k<QPushButton>("cmdÜberweisungslisteDrucken")->click();
    QApplication::processEvents();  // the activation comes back to the window after the box, as to the clerk
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    ASSERT_TRUE(fokusIn(abb)) << "the box named the field and put the focus there";
    QTest::keyClick(abb->Text1(), Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_EQ(abb->Text1()->angezeigterText(), QStringLiteral("30.03.2010"));
    EXPECT_FALSE(basNET::TasteVerweigert(abb));
    tab->setCurrentIndex(2);
    QApplication::processEvents();
    k<QPushButton>("cmdÜberweisungslisteDrucken")->click();
    auto* dru = k<Drucker>("dru");
    EXPECT_EQ(dru->GesendeteAuftraege(), 1);
    QFile::remove(dru->LetztePdfDatei());
    ASSERT_TRUE(k<QPushButton>("cmdAusgeben")->isEnabled());
    m_meldungen->antworte(vb::vbOK);
    k<QPushButton>("cmdAusgeben")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Datei wunschgemäß erstellt"));
    geschlossen();
    QFile f(m_ziel + QStringLiteral("/L0011503.Edi"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray datei = f.readAll();
    EXPECT_TRUE(datei.contains("DTM+203:20100330:102")) << datei.constData();
}

// What "Datei &erstellen u. als überwiesen vermerken" asks before it writes: the month the list
// was read for, in the field that names it (a refused "13" or a "4" the list was not read for marked
// the month read), and what the list printed last showed (printed with the debit date 31.01.2010,
// the date then changed, the file carried the new one). The box names it, nothing is written or
// marked; mended (the month) or printed again (the list), the file is the one of the window's end
// to end case.
struct VorDerDatei {
    const char* name;
    const char* feld;      // a text field, or "fgrÜberw": the first payee's mark
    const char* gedruckt;  // its text when the list is printed (nullptr: as the window proposes)
    const char* jetzt;     // typed after the print (nullptr: the mark put back)
    const char* meldung;   // the box's beginning
    bool neuDrucken;       // the mend is a new print (else the field typed back)
};
void PrintTo(const VorDerDatei& f, std::ostream* os) { *os << f.name; }
class DateiNachDemDruck : public Ueberweisungsausgabe, public ::testing::WithParamInterface<VorDerDatei> {
protected:
    void tippen(const char* feld, const QString& text)
    {
        k<QTabWidget>("tabÜberw")->setCurrentIndex(0);
        QApplication::processEvents();
        if (QString::fromUtf8(feld) == U("fgrÜberw")) {
            auto* g = k<vb::FlexGrid>("fgrÜberw");
            g->setRow(1);
            emit g->DblClick();
            QApplication::processEvents();
            return;
        }
        auto* f = k<OrvTextBox>(feld);
        f->Text1()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        f->Text1()->selectAll();
        QTest::keyClick(f->Text1(), Qt::Key_Delete);
        QTest::keyClicks(f->Text1(), text);
    }
    void drucken()
    {
        k<QTabWidget>("tabÜberw")->setCurrentIndex(2);
        QApplication::processEvents();
        k<QPushButton>("cmdÜberweisungslisteDrucken")->click();
        auto* dru = k<Drucker>("dru");
        QFile::remove(dru->LetztePdfDatei());
    }
};

TEST_P(DateiNachDemDruck, FragtDenMonatUndDenDruck)
{
    const VorDerDatei& fall = GetParam();
    zweiZahlungsempfaenger();
    oeffnen();
    ASSERT_TRUE(m_f);
    durchfuehren();
    const bool mark = QString::fromUtf8(fall.feld) == U("fgrÜberw");
    QString vorgabe;
    if (!mark)
        vorgabe = k<OrvTextBox>(fall.feld)->txtText();
    if (fall.gedruckt || mark)
        tippen(fall.feld, QString::fromUtf8(fall.gedruckt ? fall.gedruckt : ""));
    drucken();
    ASSERT_TRUE(k<QPushButton>("cmdAusgeben")->isEnabled());
    tippen(fall.feld, fall.jetzt ? QString::fromUtf8(fall.jetzt) : vorgabe);
    const QString vorher1 = diversesVon(1), vorher2 = diversesVon(2);
    k<QTabWidget>("tabÜberw")->setCurrentIndex(2);
    QApplication::processEvents();
    m_meldungen->leeren();
    k<QPushButton>("cmdAusgeben")->click();
    geschlossen();
    ASSERT_TRUE(m_f) << "the window stays";
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U(fall.meldung))) << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_FALSE(QFile::exists(m_ziel + QStringLiteral("/L0011503.Edi"))) << "no file";
    EXPECT_EQ(diversesVon(1), vorher1) << "no payment marked";
    EXPECT_EQ(diversesVon(2), vorher2);

    if (fall.neuDrucken)
        drucken();
    else
        tippen(fall.feld, vorgabe);
    k<QTabWidget>("tabÜberw")->setCurrentIndex(2);
    QApplication::processEvents();
    m_meldungen->antworte(vb::vbOK);
    k<QPushButton>("cmdAusgeben")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Datei wunschgemäß erstellt"));
    geschlossen();
    QFile f(m_ziel + QStringLiteral("/L0011503.Edi"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(orvtest::WieErwartet(f.readAll(), QStringLiteral("Fenster_L0011503.Edi")));
    EXPECT_EQ(diversesVon(1), QStringLiteral("#2010+3+50000+125050+50000+125050++*##########"));
}

const VorDerDatei kVorDerDatei[] = {
    {"Abbuchungsdatum", "txtAbbuchungsdatum", "31.01.2010", nullptr,
     "Seit dem Ausdruck der Überweisungsliste wurde geändert:\nAbbuchungsdatum: \"31.01.2010\" im Ausdruck, jetzt \"15.03.2010\"\n",
     true},
    {"Ausstellungsdatum", "txtAusstellungsdatum", "12.03.2010", nullptr,
     "Seit dem Ausdruck der Überweisungsliste wurde geändert:\nAusstellungsdatum: \"12.03.2010\" im Ausdruck, jetzt \"15.03.2010\"\n",
     true},
    {"Zahlungsempfaenger", "fgrÜberw", nullptr, nullptr,
     "Seit dem Ausdruck der Überweisungsliste wurde geändert:\ndie Zahlungsempfänger (Beträge, Texte oder Ja/Nein)\n", true},
    {"MonatVerweigert", "txtMonat", nullptr, "13", "Das Feld 'Monat' nimmt \"13\" nicht an", false},
    {"NichtGelesenerMonat", "txtMonat", nullptr, "4", "Die Liste wurde für den Monat 3 gelesen, das Feld 'Monat' nennt den Monat 4.",
     false},
};
INSTANTIATE_TEST_SUITE_P(Tabelle, DateiNachDemDruck, ::testing::ValuesIn(kVorDerDatei),
                         [](const ::testing::TestParamInfo<VorDerDatei>& i) { return std::string(i.param.name); });

TEST_F(Ueberweisungsausgabe, VerzeichnisWaehlen)
{
    zweiZahlungsempfaenger();
    oeffnen();
    durchfuehren();
    k<QPushButton>("cmdLaufwerkVerzeichnis")->click();
    EXPECT_EQ(gVerzeichnisAuswahl, m_ziel + u'/');
    EXPECT_EQ(gVerzeichnisAufrufer, 2);
    EXPECT_FALSE(m_f->isEnabled());
    EXPECT_FALSE(k<QPushButton>("cmdLaufwerkVerzeichnis")->isEnabled());
    EXPECT_TRUE(Fensterverwaltung::Geladen(QStringLiteral("frmVerzeichnis")));
    Fensterverwaltung::Geladen(QStringLiteral("frmVerzeichnis"))->close();
    m_f->setEnabled(true);
}

TEST_F(Ueberweisungsausgabe, EndeZuEndeListeDateiUndVerlauf)
{
    zweiZahlungsempfaenger();
    oeffnen();
    durchfuehren();
    k<QPushButton>("cmdÜberweisungslisteDrucken")->click();
    auto* dru = k<Drucker>("dru");
    EXPECT_EQ(dru->GesendeteAuftraege(), 1);
    const QString pdf = dru->LetztePdfDatei();
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Huber Eva"))) << text.toStdString();
    EXPECT_TRUE(text.contains(U("Müller Eva")));
    EXPECT_TRUE(text.contains(QStringLiteral("2.738,15")));  // 500,00 + 1.250,50 + 987,65
    QFile::remove(pdf);
    ASSERT_TRUE(k<QPushButton>("cmdAusgeben")->isEnabled());
    EXPECT_TRUE(k<QCheckBox>("chkAbrechnungInEDIAusgeben")->isEnabled());

    m_meldungen->antworte(vb::vbOK);
    k<QPushButton>("cmdAusgeben")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Datei wunschgemäß erstellt"));
    geschlossen();
    EXPECT_TRUE(m_f.isNull()) << "closed after the file";
    QFile f(m_ziel + QStringLiteral("/L0011503.Edi"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(orvtest::WieErwartet(f.readAll(), QStringLiteral("Fenster_L0011503.Edi")));
    EXPECT_EQ(diversesVon(1), QStringLiteral("#2010+3+50000+125050+50000+125050++*##########"));
    EXPECT_EQ(diversesVon(2), QStringLiteral("#2010+3++98765++98765++*##########"));
    oeffnen();
    EXPECT_EQ(k<vb::FlexGrid>("fgrÜberw")->Rows(), 1) << "nobody left to pay";
}

// A note another user left in the working directory, aimed at the user's ".bashrc": the window
// opens, says that it does not act on it, names it and why (its target lies outside the
// directory of the run); the run of "Ausgeben" refuses it in the
// same words, writes no file and records no payment; the note and the files it names stay.
TEST_F(Ueberweisungsausgabe, FremderVermerkWirdBeimOeffnenUndBeimLaufGenannt)
{
    zweiZahlungsempfaenger();
    const orvtest::FremderVermerk& fall = orvtest::FremdeVermerke().at(2);
    ASSERT_EQ(QString::fromUtf8(fall.name), QStringLiteral("BashrcDurchSkript"));
    const orvtest::Vermerkszene szene(aussen(QStringLiteral("Szene")), Zahlungslauf::Vermerkpfad(), fall,
                                      QJsonObject{{QStringLiteral("zeilen"), QJsonArray{QJsonArray{1, gFirmaDiverses[1], 1}}}},
                                      QJsonObject{{QStringLiteral("zeilen"), QJsonArray{QJsonArray{1, QStringLiteral("anders"), 1}}}});
    const QString vermerk = QDir::toNativeSeparators(Zahlungslauf::Vermerkpfad());
    oeffnen();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().front().text.contains(vermerk));
    EXPECT_TRUE(m_meldungen->meldungen().front().text.contains(U("wird nicht ausgeführt")));
    EXPECT_TRUE(m_meldungen->meldungen().front().text.contains(QString::fromUtf8(fall.grund)))
        << m_meldungen->meldungen().front().text.toStdString();
    EXPECT_EQ(k<vb::FlexGrid>("fgrÜberw")->Rows(), 3) << "the list is read all the same";
    if (const QByteArray ziel = qgetenv("ORV_BILDSCHIRMFOTOS"); !ziel.isEmpty())
        m_f->window()->grab().save(QString::fromLocal8Bit(ziel) + U("/Ueberweisung_FremderVermerk.png"));
    m_meldungen->leeren();
    durchfuehren();
    k<QPushButton>("cmdÜberweisungslisteDrucken")->click();
    QFile::remove(k<Drucker>("dru")->LetztePdfDatei());
    m_meldungen->antworte(vb::vbOK);
    k<QPushButton>("cmdAusgeben")->click();
    EXPECT_TRUE(m_meldungen->texte().join(u'|').contains(QString::fromUtf8(fall.grund)));
    EXPECT_TRUE(m_meldungen->texte().join(u'|').contains(vermerk)) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_FALSE(m_meldungen->texte().join(u'|').contains(U("wunschgemäß")));
    EXPECT_FALSE(QFile::exists(m_ziel + QStringLiteral("/L0011503.Edi")));
    EXPECT_EQ(diversesVon(1), QStringLiteral("#2010+3+50000+125050++++*##########"));
    EXPECT_EQ(szene.veraendert(), QString());
}

// An earlier payment file is not overwritten but kept under a dated name: the question says so,
// naming that name, and the file is there afterwards as it was.
TEST_F(Ueberweisungsausgabe, FrageNenntDenNamenDerBisherigenDatei)
{
    const QString ziel = m_ziel + QStringLiteral("/L0011503.Edi");
    {
        QFile alt(ziel);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("bisher");
        alt.flush();  // written before the time is set, else the close sets it anew
        alt.setFileTime(QDateTime(QDate(2010, 3, 10), QTime(12, 0)), QFileDevice::FileModificationTime);
    }
    zweiZahlungsempfaenger();
    oeffnen();
    durchfuehren();
    k<QPushButton>("cmdÜberweisungslisteDrucken")->click();
    QFile::remove(k<Drucker>("dru")->LetztePdfDatei());
    ASSERT_TRUE(k<QPushButton>("cmdAusgeben")->isEnabled());
    m_meldungen->antworte(vb::vbYes);
    m_meldungen->antworte(vb::vbOK);
    k<QPushButton>("cmdAusgeben")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    const QString frage = m_meldungen->meldungen()[0].text;
    EXPECT_EQ(frage, U("Die Datei 'L0011503.Edi' existiert bereits. \nSie wird nicht überschrieben: die bisherige Datei bleibt "
                       "unter dem Namen 'L0011503 2010-03-10 12-00-00.Edi' im selben Verzeichnis erhalten, die neue Datei tritt an "
                       "ihre Stelle. Soll die neue Datei geschrieben werden?"));
    EXPECT_FALSE(frage.contains(U("überschrieben werden")));
    geschlossen();
    QFile bisher(m_ziel + QStringLiteral("/L0011503 2010-03-10 12-00-00.Edi"));
    ASSERT_TRUE(bisher.open(QIODevice::ReadOnly));
    EXPECT_EQ(bisher.readAll(), QByteArray("bisher"));
    QFile neu(ziel);
    ASSERT_TRUE(neu.open(QIODevice::ReadOnly));
    EXPECT_TRUE(orvtest::WieErwartet(neu.readAll(), QStringLiteral("Fenster_L0011503.Edi")));
}

TEST_F(Ueberweisungsausgabe, DisketteBekommtDieDatei)
{
    zweiZahlungsempfaenger();
    const QString a = aussen(QStringLiteral("laufwerk-a"));
    QDir().mkpath(a);
    Pfade::LaufwerkstabelleSetzen({{QLatin1Char('A'), a, Pfade::Laufwerksart::Wechsel},
                                   {QLatin1Char('W'), arbeitsverzeichnis(), Pfade::Laufwerksart::Festplatte}});
    oeffnen();
    k<OrvTextBox>("txtVerzeichnis")->setText(QStringLiteral("A:\\"));
    durchfuehren();
    k<QPushButton>("cmdÜberweisungslisteDrucken")->click();
    QFile::remove(k<Drucker>("dru")->LetztePdfDatei());
    m_meldungen->antworte(vb::vbOK);  // the floppy is in
    m_meldungen->antworte(vb::vbOK);
    k<QPushButton>("cmdAusgeben")->click();
    geschlossen();
    Pfade::LaufwerkstabelleZuruecksetzen();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Diskette")));
    EXPECT_EQ(m_meldungen->meldungen().back().text, U("Datei wunschgemäß erstellt"));
    EXPECT_TRUE(QFile::exists(a + QStringLiteral("/L0011503.Edi")));
    EXPECT_FALSE(orvtest::Besteht(arbeitsverzeichnis() + QStringLiteral("L0011503.Edi"))) << "moved, not copied";
    EXPECT_TRUE(m_f.isNull());
}

TEST_F(Ueberweisungsausgabe, AbrechnungMitAusgebenWarnt)
{
    zweiZahlungsempfaenger();
    oeffnen();
    durchfuehren();
    k<QPushButton>("cmdÜberweisungslisteDrucken")->click();
    QFile::remove(k<Drucker>("dru")->LetztePdfDatei());
    m_meldungen->antworte(vb::vbOK);
    k<QCheckBox>("chkAbrechnungInEDIAusgeben")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("unverschlüsselt in die Auftragsdatei")));
    EXPECT_EQ(gDivDaten[Ueberweisungsvorgaben::kSlotAbrechnung], QStringLiteral("1"));
}

TEST_F(Ueberweisungsausgabe, OhneDruckerKeineDatei)
{
    zweiZahlungsempfaenger();
    oeffnen();
    durchfuehren();
    gDruckername.clear();
    m_meldungen->antworte(vb::vbOK);
    k<QPushButton>("cmdÜberweisungslisteDrucken")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("keinen Drucker installiert")));
    EXPECT_FALSE(k<QPushButton>("cmdAusgeben")->isEnabled()) << "the list never reached a printer";
    EXPECT_FALSE(k<QCheckBox>("chkAbrechnungInEDIAusgeben")->isEnabled());
}

TEST_F(Ueberweisungsausgabe, BankUeGibtKeineDatei)
{
    zweiZahlungsempfaenger();
    oeffnen();
    auto* wahl = k<vb::FlexGrid>("fgrBankAuswählen");
    wahl->setRow(2);
    emit wahl->Click();
    ASSERT_EQ(m_f->GewaehlteBank().name, U("Ü"));
    durchfuehren();
    k<QPushButton>("cmdÜberweisungslisteDrucken")->click();
    QFile::remove(k<Drucker>("dru")->LetztePdfDatei());
    EXPECT_FALSE(k<QPushButton>("cmdAusgeben")->isEnabled());
}

TEST_F(Ueberweisungsausgabe, ZahlscheineAufDemPdfGeraet)
{
    zweiZahlungsempfaenger();
    gDivDaten[Ueberweisungsvorgaben::kSlotZahlschein] = QStringLiteral("1");
    gDivDaten[Ueberweisungsvorgaben::kSlotZahlscheindrucker] = druck::Druckgeraete::PdfGeraet();
    gDivDaten[Ueberweisungsvorgaben::kSlotCodierzeile] = QStringLiteral("1");
    druck::Druckgeraete::SystemdruckerVorgeben({druck::Druckgeraete::PdfGeraet()}, druck::Druckgeraete::PdfGeraet());
    oeffnen();
    auto* drucker = k<QComboBox>("comDrucker");
    EXPECT_EQ(drucker->currentText(), druck::Druckgeraete::PdfGeraet());
    EXPECT_EQ(k<QComboBox>("comPapiergröße")->count(), 0) << "the PDF device offers no lists: its own paper";
    durchfuehren();
    auto* dru2 = k<Drucker>("dru2");
    k<QPushButton>("cmdProbedruck")->click();
    ASSERT_EQ(dru2->Auftrag().seiten.size(), 1u);
    EXPECT_FALSE(k<QPushButton>("cmdAlsBezahltVermerken0")->isEnabled()) << "the test print never enables it";
    QFile::remove(dru2->LetztePdfDatei());
    k<QPushButton>("cmdZahlscheindruck")->click();
    EXPECT_EQ(dru2->Auftrag().seiten.size(), 2u);
    const QString text = pdfText(dru2->LetztePdfDatei());
    EXPECT_TRUE(text.contains(QStringLiteral("00012345678+ 00020111> 00000175050< 40+"))) << text.toStdString();
    QFile::remove(dru2->LetztePdfDatei());
    EXPECT_EQ(gDivDaten[Ueberweisungsvorgaben::kSlotZahlscheindrucker], druck::Druckgeraete::PdfGeraet());
    EXPECT_EQ(gDivDaten[Ueberweisungsvorgaben::kSlotPapierformat], QString()) << "nothing chosen, nothing remembered";
    EXPECT_EQ(gDivDaten[Ueberweisungsvorgaben::kSlotSchacht], QString());
    auto* vormerken = k<QPushButton>("cmdAlsBezahltVermerken0");
    ASSERT_TRUE(vormerken->isEnabled());
    vormerken->click();
    geschlossen();
    EXPECT_EQ(diversesVon(1), QStringLiteral("#2010+3+50000+125050+50000+125050++*##########"));
}

TEST_F(Ueberweisungsausgabe, PapierlistenDesZahlscheindruckers)
{
    zweiZahlungsempfaenger();
    const QString name = QStringLiteral("Zahlscheindrucker");
    druck::Seitenformat f;
    f.randLinks = f.randOben = f.randRechts = f.randUnten = 4;
    f.papierformat = 9;
    druck::Druckgeraete::TestgeraetAnmelden(name, f);
    druck::Druckgeraete::TestgeraetAusstatten(name, {{9, QStringLiteral("A4")}, {11, QStringLiteral("A5")}},
                                              {{1, QStringLiteral("Oberer Schacht")}, {4, QStringLiteral("Manuell")}}, 1);
    druck::Druckgeraete::SystemdruckerVorgeben({QStringLiteral("Laser"), name}, QStringLiteral("Laser"));
    gDivDaten[Ueberweisungsvorgaben::kSlotZahlschein] = QStringLiteral("1");
    gDivDaten[Ueberweisungsvorgaben::kSlotZahlscheindrucker] = QStringLiteral("zahlscheindrucker");
    gDivDaten[Ueberweisungsvorgaben::kSlotPapierformat] = QStringLiteral("11");
    gDivDaten[Ueberweisungsvorgaben::kSlotSchacht] = QStringLiteral("4");
    oeffnen();
    EXPECT_EQ(k<QComboBox>("comDrucker")->currentText(), name) << "found without regard to case";
    EXPECT_EQ(k<QComboBox>("comPapiergröße")->currentText(), QStringLiteral("A5"));
    EXPECT_EQ(k<QComboBox>("comPapierzufuhr")->currentText(), QStringLiteral("Manuell"));
    durchfuehren();
    k<QRadioButton>("optQuerformat")->click();
    auto* oben = k<OrvTextBox>("txtRandOben");
    oben->setFocus();
    QApplication::processEvents();
    oben->setText(QStringLiteral("5,5"));
    k<OrvTextBox>("txtRandLinks")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(gDivDaten[Ueberweisungsvorgaben::kSlotRandOben], QStringLiteral("5,5"));
    k<QComboBox>("comPapierzufuhr")->setCurrentIndex(0);
    k<QPushButton>("cmdProbedruck")->click();
    auto* dru2 = k<Drucker>("dru2");
    EXPECT_EQ(dru2->PaperSize(), 11);
    EXPECT_EQ(dru2->Ausrichtung(), OrvDrucker::Querformat);
    EXPECT_EQ(gDivDaten[Ueberweisungsvorgaben::kSlotSchacht], QStringLiteral("1"));
    EXPECT_EQ(gDivDaten[Ueberweisungsvorgaben::kSlotZahlscheindrucker], name);
    ASSERT_EQ(dru2->Auftrag().seiten.size(), 1u);
    bool bank = false;
    for (const auto& o : dru2->Auftrag().seiten[0].operationen)
        if (o.text == QStringLiteral("Sparkasse") && std::abs(o.p1.y() - 9.5) < 0.01)
            bank = true;
    EXPECT_TRUE(bank) << "the top margin of 5,5 mm plus 4";
}

TEST_F(Ueberweisungsausgabe, BarlisteDrucken)
{
    anlegen({.dn = 3, .zuname = QStringLiteral("Kassa"), .blz = 0, .verlauf = QStringLiteral("2010+3++10000++++*")});
    frmDrucke::NachlaufSetzen(0);
    frmDrucke::EinrichtungSetzen([this](Drucker& d) { d.setPdfDatei(aussen(QStringLiteral("bar.pdf"))); });
    oeffnen();
    k<QTabWidget>("tabÜberw")->setCurrentIndex(1);
    k<QPushButton>("cmdDrucken")->click();
    geschlossen();
    frmDrucke::EinrichtungSetzen({});
    QString alles;
    for (const auto& s : frmDrucke::LetzterAuftrag().seiten)
        for (const auto& o : s.operationen)
            alles += o.text + u'|';
    EXPECT_TRUE(alles.contains(U("Bar ausbezahlte Löhne/Gehälter Monat: 3 Jahr: 2010"))) << alles.toStdString();
    EXPECT_TRUE(alles.contains(QStringLiteral("SUMME")));
    EXPECT_TRUE(alles.contains(QStringLiteral("100,00")));
}

// The cash list goes to paper only while the month it is read for and the payout's dates stand as
// their fields take them: a month above 12, a date with a letter, a date the window's own year
// check refuses. "Drucken" names the field in one box, prints nothing and leaves every field as
// it was; the refused field keeps its text, still refused. (The right texts: `BarlisteDrucken`.)
TEST_F(Ueberweisungsausgabe, BarlisteMitVerweigertemFeldDrucktNicht)
{
    const struct {
        const char* feld;
        const char* text;
        const char* name;
    } faelle[] = {
        {"txtMonat", "111", "Monat"},
        {"txtAusstellungsdatum", "5.3x", "Ausstellungsdatum"},
        {"txtAbbuchungsdatum", "01.01.1900", "Abbuchungsdatum"},  // refused on leaving by the year check
    };
    anlegen({.dn = 3, .zuname = QStringLiteral("Kassa"), .blz = 0, .verlauf = QStringLiteral("2010+3++10000++++*")});
    int drucke = 0;
    frmDrucke::NachlaufSetzen(0);
    frmDrucke::EinrichtungSetzen([&drucke](Drucker&) { ++drucke; });
    const char* const felder[] = {"txtMonat", "txtAusstellungsdatum", "txtAbbuchungsdatum", "txtVerwendungszweck",
                                  "txtVerzeichnis", "txtDateiname"};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        oeffnen();
        ASSERT_TRUE(m_f);
        auto* feld = k<OrvTextBox>(fall.feld);
        feld->Text1()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        feld->Text1()->selectAll();
        QTest::keyClick(feld->Text1(), Qt::Key_Delete);
        QTest::keyClicks(feld->Text1(), QString::fromLatin1(fall.text));
        k<OrvTextBox>("txtVerwendungszweck")->Text1()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(basNET::TasteVerweigert(feld)) << feld->Text1()->angezeigterText().toStdString();
        std::map<QString, QString> vorher;
        for (const char* f : felder)
            vorher[U(f)] = k<OrvTextBox>(f)->Text1()->angezeigterText();
        const int barzeilen = k<vb::FlexGrid>("fgrBar")->Rows();
        ASSERT_GT(barzeilen, 1) << "a cash payee to print";
        auto* tab = k<QTabWidget>("tabÜberw");
        tab->setCurrentIndex(1);
        QApplication::processEvents();
        m_meldungen->leeren();
        k<QPushButton>("cmdDrucken")->click();
        geschlossen();
        ASSERT_TRUE(m_f);
        EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        if (!m_meldungen->meldungen().empty()) {
            EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld '%1' nimmt \"%2\" nicht an")
                                                                   .arg(U(fall.name), U(fall.text))))
            << m_meldungen->meldungen()[0].text.toStdString();
        }
        m_meldungen->leeren();
        EXPECT_EQ(drucke, 0) << "nothing printed";
        for (const char* f : felder)
            EXPECT_EQ(k<OrvTextBox>(f)->Text1()->angezeigterText(), vorher[U(f)]) << f;
        EXPECT_EQ(k<vb::FlexGrid>("fgrBar")->Rows(), barzeilen) << "the list as read";
        EXPECT_EQ(tab->currentIndex(), 0) << "the field's page in front";
        EXPECT_TRUE(fokusIn(feld));
        EXPECT_TRUE(basNET::TasteVerweigert(feld));
        m_f->close();
        geschlossen();
    }
    frmDrucke::EinrichtungSetzen({});
    frmDrucke::NachlaufSetzen(1);
}

} // namespace
