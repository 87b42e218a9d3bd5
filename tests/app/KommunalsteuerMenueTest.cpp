// "&Monatsabschluss" → "&Kommunalsteuer, UBahn-Abgabe  (bis 15.)", "&Jahresabschluss" →
// "K&ommunalsteuererklärung" and "Dienstgeberabgabeerklärung (&U-Bahn-Steuer)" on the sample folder:
// each entry is enabled and opens its window, the municipal tax window in the open mode of its entry.
#include "Hauptfenstertest.h"
#include "../print/Druckertest.h"

#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "../monthend/Portalattrappe.h"
#include "monthend/Fenster/frmFinanzOnline.h"
#include "monthend/Fenster/frmGemeinde.h"
#include "monthend/KommunalsteuerXml.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/MsgBox.h"
#include "Steuerelemente/OrvTextBox.h"
#include "payroll/basDBDZKomSt.h"
#include "print/Drucker.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Opens the municipal tax and levy windows from the menu and checks what they preview, print,
// write and upload. The tests with amounts first fill the global firm arrays and the table
// Lohnkonten, because the yearly windows show their results as soon as they open. Printing is
// caught by giving the window's Drucker object a PDF file before the button is pressed and reading
// the text back from it. The upload test also installs a client for a local portal, fills in the
// modal login from a timer, and at its end takes back the client, the settings section and the
// bureau flag.
class KommunalsteuerMenueTest : public orvtest::HauptfensterTest {};

TEST_F(KommunalsteuerMenueTest, DreiEintraegeOeffnenIhreFenster)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    // menue and index together make the object name of the action. modus is the open mode expected
    // of frmGemeinde; -1 marks a window of another class and skips that check.
    struct Fall {
        const char* menue;
        int index;
        const char* fenster;
        int modus;
    };
    const Fall faelle[] = {
        {"mnuMonatsabschluß", Hauptmenue::Monatsabschluss::Kommunalsteuer, "frmGemeinde", 0},
        {"mnuJahresabschluß", Hauptmenue::Jahresabschluss::Kommunalsteuererklaerung, "frmGemeinde", 1},
        {"mnuJahresabschluß", Hauptmenue::Jahresabschluss::Dienstgeberabgabeerklaerung, "frmDienstgeberabgabeerklärung", -1},
    };
    for (const Fall& fall : faelle) {
        QAction* eintrag = f->findChild<QAction*>(QString::fromUtf8(fall.menue) + QStringLiteral("(%1)").arg(fall.index));
        ASSERT_NE(eintrag, nullptr) << fall.fenster;
        ASSERT_TRUE(eintrag->isEnabled()) << fall.fenster;
        eintrag->trigger();
        QApplication::processEvents();
        QPointer<QWidget> w = Fensterverwaltung::Geladen(QString::fromUtf8(fall.fenster));
        ASSERT_TRUE(w) << fall.fenster;
        EXPECT_TRUE(w->isVisible());
        if (fall.modus >= 0) {
            auto* g = qobject_cast<frmGemeinde*>(w);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->Oeffnungsmodus(), fall.modus);
        }
        w->close();
        QApplication::processEvents();
        // The first two cases open a window of the same name, so the first must really be gone
        // before the second entry is triggered, or the lookup could return the old window in mode
        // 0. Its deletion may still be pending after close, and processEvents does not deliver
        // deferred deletions outside a running event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

// End to end on the sample folder with a year of runs in two municipalities of one tax number and
// Vienna levy rows, in a 1024x720 main window: the yearly entry previews KommSt 1 of the tax number
// and prints it to a PDF; the levy entry previews the newer form and prints it to a PDF.
TEST_F(KommunalsteuerMenueTest, ErklaerungenVorschauenUndAlsPdfDrucken)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    f->showNormal();
    f->resize(1024, 720);
    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    gAbrechnungsjahr = 2010;
    basDBDZKomSt::gKommunalsteuerSatz = 3;
    // Fills one place of the parallel firm arrays. Both firms get the same tax number and tax
    // office, so that one declaration has to cover both municipalities.
    const auto firma = [](int r, const char* plzOrt, const char* konto, const char* name, int kz, const char* ubahn) {
        gGemeindePLZOrt[size_t(r)] = QString::fromUtf8(plzOrt);
        gGemeindeKontonummer[size_t(r)] = QString::fromUtf8(konto);
        gGemeindeName[size_t(r)] = QString::fromUtf8(name);
        gGemeindekennziffer[size_t(r)] = kz;
        gGemeindeKontonummerUBahn[size_t(r)] = QString::fromUtf8(ubahn);
        gSteuernummer[size_t(r)] = 1234567;
        gFinanzamtnummer[size_t(r)] = 7;
    };
    firma(1, "1010 Wien", "111", "Wien", 90001, "U1");
    firma(2, "4020 Linz", "222", "Linz", 40101, "");
    {
        // The block destroys the query and the connection object before a window opens and reads
        // these rows.
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("INSERT INTO Lohnkonten (DNNummer, Jahr, Monat, Betrieb, Steuernummer, "
                                     "BemessungKommunalsteuer, GemeindeKontonummer, UBahn) VALUES (?, 2010, ?, ?, 1234567, ?, ?, ?)"));
        for (int m = 1; m <= 12; ++m) {
            // The account in a payroll row is the post code followed by the firm's account: 1010
            // and 111 give 1010111, and 4020 and 222 give 4020222. With any other value the rows
            // would not correspond to the municipalities set above.
            q.bind({1, m, 1, 2500.0, QStringLiteral("1010111"), 2.0}).ausfuehren();
            q.bind({2, m, 2, 1800.0, QStringLiteral("4020222"), 0.0}).ausfuehren();
        }
    }
    // Gives null when the entry is missing or disabled as well as when no window was loaded, so
    // the caller needs only one check.
    const auto oeffnen = [&](int index, const char* name) -> QWidget* {
        QAction* eintrag = f->findChild<QAction*>(QStringLiteral("mnuJahresabschluß(%1)").arg(index));
        if (!eintrag || !eintrag->isEnabled())
            return nullptr;
        eintrag->trigger();
        QApplication::processEvents();
        return Fensterverwaltung::Geladen(QString::fromUtf8(name));
    };
    // Sends the pending deletion as well, so that the window is gone and the caller's QPointer is
    // null before the next one opens.
    const auto schliessen = [](QWidget* w) {
        w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto foto = [&](const char* name) {
        if (qEnvironmentVariableIsSet("ORV_BILDSCHIRMFOTOS"))
            f->grab().save(qEnvironmentVariable("ORV_BILDSCHIRMFOTOS") + u'/' + QString::fromUtf8(name) + QStringLiteral(".png"));
    };

    QPointer<QWidget> w = oeffnen(Hauptmenue::Jahresabschluss::Kommunalsteuererklaerung, "frmGemeinde");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->findChild<QTabWidget*>(QString::fromUtf8("tabKommunalsteuererklärung"))->currentIndex(), 1);
    auto* kommst1 = w->findChild<Drucker*>(QStringLiteral("druKommst1"));
    ASSERT_NE(kommst1, nullptr);
    // The preview is a print job held by the Drucker object, so its pages can be read before
    // anything is printed. The count is asserted first because the next line takes page 0.
    ASSERT_EQ(kommst1->Auftrag().seiten.size(), 1u);
    const QStringList texte = kommst1->Auftrag().seiten[0].texte();
    EXPECT_TRUE(texte.contains(QStringLiteral("30.000,00"))) << "Wien: 12 x 2500";
    // Three per cent of the 30,000.00 above, by the rate set at the start of the test.
    EXPECT_TRUE(texte.contains(QStringLiteral("900,00")));
    // The number of the second firm's municipality shows that Linz stands on the same page as
    // Wien.
    EXPECT_TRUE(texte.contains(QStringLiteral("40101")));
    foto("KommSt1Vorschau");
    const QString pdf1 = aussen(QStringLiteral("KommSt1.pdf"));
    // The file must be named before the click, which prints straight away.
    kommst1->setPdfDatei(pdf1);
    w->findChild<QPushButton*>(QStringLiteral("cmdDruckenKommst1"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(orvtest::PdfText(pdf1).contains(QString::fromUtf8("Kommunalsteuererklärung für das Kalenderjahr")));
    schliessen(w);

    w = oeffnen(Hauptmenue::Jahresabschluss::Dienstgeberabgabeerklaerung, "frmDienstgeberabgabeerklärung");
    ASSERT_TRUE(w);
    auto* tab = w->findChild<QTabWidget*>(QStringLiteral("tabUBahn"));
    // Index 2 is the third tab; the window does not have to open on it, so the test goes there
    // itself.
    tab->setCurrentIndex(2);
    QApplication::processEvents();
    auto* neu = w->findChild<Drucker*>(QString::fromUtf8("druErklärungNeu"));
    ASSERT_NE(neu, nullptr);
    ASSERT_EQ(neu->Auftrag().seiten.size(), 1u);
    // Only the rows of the first firm carry a levy amount; those of the second bring 0 and add
    // nothing.
    EXPECT_TRUE(neu->Auftrag().seiten[0].texte().contains(QStringLiteral("24,00"))) << "12 months x 2.00";
    foto("DienstgeberabgabeNeu");
    const QString pdf2 = aussen(QStringLiteral("Dienstgeberabgabe.pdf"));
    neu->setPdfDatei(pdf2);
    w->findChild<QPushButton*>(QStringLiteral("cmdDruckenNeu"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(orvtest::PdfText(pdf2).contains(QString::fromUtf8("DIENSTGEBERABGABE - ERKLÄRUNG")));
    schliessen(w);
    druck::Druckgeraete::TestgeraeteAbmelden();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}


// End to end with the real upload client against a local HTTPS portal that the installation's
// settings name: a declaration with one withdrawal (protocol to a PDF), the portal box ticked, the
// login dialog, the success box; then a bureau joins two files into "KOMMST.XML".
TEST_F(KommunalsteuerMenueTest, ErklaerungHochladenUndSammeln)
{
    // As the first local of the test the portal is destroyed last, so it outlives everything here
    // that may still talk to it. A port above 0 means that it has started.
    orvtest::Portalserver portal;
    ASSERT_GT(portal.port(), 0);
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    f->showNormal();
    f->resize(1024, 720);
    // The real client with the portal's address and the test authority.
    Portalupload::Einstellungen portaleinstellungen;
    portaleinstellungen.adresse = portal.adresse();
    portaleinstellungen.zertifikate = orvtest::Portaldatei(QStringLiteral("portal-ca.pem"));
    // From here on the program's uploads go through this client; passing nullptr at the end of the
    // test takes it out again.
    Portalupload::DienstSetzen(std::make_shared<Portalupload::CurlClient>(portaleinstellungen));
    const QString abschnitt = gRegistryAbschnitt;
    // Writes into the settings section that is current when the lambda is called, not into the one
    // remembered above.
    const auto setzen = [](const char* name, const QString& wert) {
        Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QString::fromLatin1(name), wert);
    };
    setzen("FinanzOnlineAdresse", portal.adresse());
    setzen("FinanzOnlineZertifikate", orvtest::Portaldatei(QStringLiteral("portal-ca.pem")));
    const QString verzeichnis = aussen(QStringLiteral("fon"));
    // The directory has to exist before the window writes the declaration file into it.
    QDir().mkpath(verzeichnis);
    setzen("FinanzOnline_Kommst", verzeichnis);
    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    gAbrechnungsjahr = 2010;
    basDBDZKomSt::gKommunalsteuerSatz = 3;
    gGemeindePLZOrt[1] = QStringLiteral("1010 Wien");
    gGemeindeKontonummer[1] = QStringLiteral("111");
    gGemeindeName[1] = QStringLiteral("Wien");
    gGemeindekennziffer[1] = 90001;
    gSteuernummer[1] = 1234567;
    gFinanzamtnummer[1] = 7;
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("INSERT INTO Lohnkonten (DNNummer, Jahr, Monat, Betrieb, Steuernummer, "
                                     "BemessungKommunalsteuer, GemeindeKontonummer, UBahn) VALUES (1, 2010, ?, 1, 1234567, 2500, '1010111', 0)"));
        // Only the month varies here, so a single QVariant is bound; the twelve months at 2500
        // make a base of 30,000 for the year.
        for (int m = 1; m <= 12; ++m)
            q.bind(QVariant(m)).ausfuehren();
    }
    QAction* eintrag = f->findChild<QAction*>(
        QStringLiteral("mnuJahresabschluß(%1)").arg(Hauptmenue::Jahresabschluss::Kommunalsteuererklaerung));
    ASSERT_TRUE(eintrag && eintrag->isEnabled());
    eintrag->trigger();
    QApplication::processEvents();
    QPointer<QWidget> w = Fensterverwaltung::Geladen(QStringLiteral("frmGemeinde"));
    ASSERT_TRUE(w);
    // Emptied so that the message printed on failure below shows only what came up during the next
    // steps.
    m_meldungen->leeren();
    w->findChild<QTabWidget*>(QString::fromUtf8("tabKommunalsteuererklärung"))->setCurrentIndex(2);
    w->findChild<OrvTextBox*>(QStringLiteral("txtGemeindekennziffer"))->setText(QStringLiteral("50101"));
    w->findChild<OrvTextBox*>(QStringLiteral("txtPLZ"))->setText(QStringLiteral("5020"));
    w->findChild<OrvTextBox*>(QStringLiteral("txtGemeinde"))->setText(QStringLiteral("Salzburg"));
    // Takes the three typed fields over as the withdrawal. Salzburg is not the municipality set
    // for the firm above, so its entry cannot be confused with the firm's own row.
    w->findChild<QPushButton*>(QString::fromUtf8("cmdÜbernehmen"))->click();
    w->findChild<QCheckBox*>(QStringLiteral("chkFinanzonline"))->click();
    // Asserted because the rest of the test depends on it: without the flag the button further
    // down would not send to the portal.
    ASSERT_TRUE(gKommunalsteuerPerWebservice) << m_meldungen->texte().join(u'|').toStdString();
    w->findChild<QTabWidget*>(QString::fromUtf8("tabKommunalsteuererklärung"))->setCurrentIndex(1);
    QApplication::processEvents();
    m_meldungen->leeren();
    // The same directory is later given to the join, which therefore finds the file that this
    // declaration leaves there.
    w->findChild<OrvTextBox*>(QStringLiteral("txtVerzeichnis"))->setText(verzeichnis);
    const QString pdf = aussen(QStringLiteral("Rueckziehung.pdf"));
    // Named before sending, because the protocol of the withdrawal is printed in the course of the
    // click on cmdFinanzonline.
    w->findChild<Drucker*>(QString::fromUtf8("druRückziehung"))->setPdfDatei(pdf);
    // That click opens a modal dialog and does not return until it is closed, so nothing after it
    // could fill the dialog in. The timer does so from inside the dialog's own event loop, trying
    // every 10 ms. It lives on the heap and deletes itself once it has done its work.
    auto* zeitgeber = new QTimer;
    zeitgeber->setInterval(10);
    QObject::connect(zeitgeber, &QTimer::timeout, [zeitgeber] {
        // The cast gives null when no modal window is up and also when another dialog is in front;
        // the timer then simply keeps running and tries again.
        auto* d = qobject_cast<frmFinanzOnline*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        // Stopped before anything is clicked, because sending may process events, and another tick
        // would fill in and send the same dialog a second time.
        zeitgeber->stop();
        zeitgeber->deleteLater();
        d->findChild<OrvTextBox*>(QStringLiteral("txtTeilnehmerID"))->setText(QStringLiteral("T1234"));
        d->findChild<OrvTextBox*>(QStringLiteral("txtBenutzerID"))->setText(QStringLiteral("WSUSER"));
        d->findChild<OrvTextBox*>(QStringLiteral("txtPINCode"))->setText(QStringLiteral("Pin-5566"));
        d->findChild<QPushButton*>(QStringLiteral("cmdSenden"))->click();
    });
    zeitgeber->start();
    w->findChild<QPushButton*>(QStringLiteral("cmdFinanzonline"))->click();
    // The whole list is compared, so any additional message fails the check as well. No waiting is
    // needed, since the click returns only after the dialog has ended.
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Daten erfolgreich an Finanzonline versandt")})
        << "a KOMMST1 with a withdrawal shows no box of its own";
    m_meldungen->leeren();
    ASSERT_EQ(portal.anfragen().size(), 1);
    // The declaration travels as text inside the request's own XML, so its angle brackets arrive
    // escaped and are searched for in that form.
    EXPECT_TRUE(portal.anfragen()[0].contains("&lt;RUECK&gt;J&lt;/RUECK&gt;"));
    EXPECT_TRUE(orvtest::PdfText(pdf).contains(QString::fromUtf8("Protokoll-Rückziehung(en)")));
    w->close();
    QApplication::processEvents();

    // a second declaration file of another firm beside it, then the join
    KommunalsteuerXml::Erklaerung e;
    e.absender = e.fastnr = QStringLiteral("123456789");
    e.paketnummer = 9;
    e.ausstellungsdatum = QDate(2011, 2, 1);
    e.firmenname = QStringLiteral("Andere");
    e.jahr = 2010;
    // The file name is made of the firm name, the year and the form, and so does not collide with
    // the file already in the directory.
    KommunalsteuerXml::DateiSchreiben(QDir(verzeichnis).filePath(QStringLiteral("Andere_2010_Kommst1.XML")),
                                      KommunalsteuerXml::Bytes(KommunalsteuerXml::Text(e)));
    // The main window is adapted again because the flag changed after the first adaptation; the
    // test sets it back to 0 at the end.
    gDatenverarbeiterAktiv = -1;
    basStart::HauptfensterAnpassen();
    // Calls the menu's dispatcher directly instead of triggering an action, with the same pair of
    // menu name and index that makes up an action's name.
    Hauptmenue::MenueGewaehlt(QString::fromUtf8("mnuJahresabschluß"), Hauptmenue::Jahresabschluss::KommunalsteuererklaerungenSammeln);
    QApplication::processEvents();
    QPointer<QWidget> s = Fensterverwaltung::Geladen(QString::fromUtf8("frmKommunalsteuererklärungenSammeln"));
    ASSERT_TRUE(s);
    s->findChild<OrvTextBox*>(QStringLiteral("txtVerzeichnis"))->setText(verzeichnis);
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("ORV_BILDSCHIRMFOTOS"))
        f->grab().save(qEnvironmentVariable("ORV_BILDSCHIRMFOTOS") + QStringLiteral("/KommunalsteuerSammeln.png"));
    s->findChild<QPushButton*>(QStringLiteral("cmdKommstErstellen"))->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QString::fromUtf8("Datei KOMMST.XML wunschgemäß erstellt.")});
    m_meldungen->leeren();
    QFile k(QDir(verzeichnis).filePath(QStringLiteral("KOMMST.XML")));
    ASSERT_TRUE(k.open(QIODevice::ReadOnly));
    // Two declarations are counted: the one written during the upload and the one of the second
    // firm. The check therefore also shows that sending left its file in the directory.
    EXPECT_TRUE(k.readAll().contains("<ANZAHL_ERKLAERUNGEN>2</ANZAHL_ERKLAERUNGEN>"));
    s->close();
    QApplication::processEvents();
    // These globals would otherwise carry over into the next test, and the client would keep the
    // address of a portal that ends with this function.
    gDatenverarbeiterAktiv = 0;
    Portalupload::DienstSetzen(nullptr);
    gRegistryAbschnitt = abschnitt;
}

} // namespace
