// The directory chooser, used through its controls, with stand-in callers registered under the
// names of the windows that call it.
#include "OrvTest.h"
#include "Dateien.h"
#include "Testnamen.h"

#include "Steuerelemente/OrvTextBox.h"
#include "app/Fensterliste.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Verzeichnisbaum.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/Hauptmenue.h"
#include "app/Verzeichnisauswahl.h"
#include "app/basOrdnerOeffnen.h"
#include "app/frmOriginalKopie.h"
#include "app/frmVerzeichnis.h"
#include "data/Datenbank.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/Satzdatei.h"
#include "data/InterneSicherung.h"
#include "Namensfalle.h"
#include "Testdatenbanken.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <functional>

namespace {

// A window with a directory box: its boxes and buttons, disabled while the chooser is open.
QWidget* standInAufrufer(const QString& name, const QStringList& felder, const QStringList& knoepfe)
{
    // Each child gets w as its parent and is deleted with it. The object names matter, because
    // boxes and buttons are looked up by name.
    auto* w = new QWidget;
    w->setObjectName(name);
    for (const QString& f : felder)
        (new QLineEdit(w))->setObjectName(f);
    for (const QString& k : knoepfe)
        (new QPushButton(w))->setObjectName(k);
    return w;
}

// Shared setup for the chooser tests. Window registrations, the drive table, the menu hooks and
// the gVerzeichnis values are global, so SetUp builds a known state and TearDown resets the
// registrations, hooks and drives before the base class finishes.
class frmVerzeichnisTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
        FensterRegistrieren();
        // The drives lie outside the working directory, as on the clerk's machine.
        QDir().mkpath(aussen(QStringLiteral("cd")));
        QDir().mkpath(aussen(QStringLiteral("diskette")));
        {
            // The guard lives only for this block, so it is gone again before a test opens the
            // chooser.
            orvtest::NamensfalleBeiseite einrichten;
            QDir(arbeitsverzeichnis()).mkpath(QStringLiteral("Export"));
            QDir(arbeitsverzeichnis()).mkpath(QStringLiteral("Kopien"));
            QDir(arbeitsverzeichnis()).mkpath(QStringLiteral("Support"));
        }
        // C is mapped to the root, so the absolute paths of the test directories lie on it. The
        // directory for N is not created here, which makes that drive unreachable, while A and D
        // point to directories made above.
        Pfade::LaufwerkstabelleSetzen({
            {QLatin1Char('A'), aussen(QStringLiteral("diskette")), Pfade::Laufwerksart::Wechsel},
            {QLatin1Char('C'), QStringLiteral("/"), Pfade::Laufwerksart::Festplatte},
            {QLatin1Char('D'), aussen(QStringLiteral("cd")), Pfade::Laufwerksart::CD},
            {QLatin1Char('N'), aussen(QStringLiteral("netz-fehlt")), Pfade::Laufwerksart::Netz},
        });
        // Lists the same four letters as the drive table above. Keep the two in step when a test
        // needs another drive.
        gLaufwerke[0] = QStringLiteral("A2 C3 D5 N4 ");
        const QStringList knoepfe{QStringLiteral("cmdLaufwerkVerzeichnis")};
        // The list is captured by value because the factory runs later, when the local variable of
        // SetUp no longer exists.
        Fensterverwaltung::Registrieren(QStringLiteral("frmBuchungsbeleg"), [knoepfe] {
            return standInAufrufer(QStringLiteral("frmBuchungsbeleg"), {QStringLiteral("txtVerzeichnis")}, knoepfe);
        });
        // This caller has two boxes and two buttons, so a test can tell whether the chooser served
        // the right pair.
        Fensterverwaltung::Registrieren(QStringLiteral("frmKrankenkasse"), [] {
            return standInAufrufer(QStringLiteral("frmKrankenkasse"),
                                   {QStringLiteral("txtVerzeichnis"), QStringLiteral("txtEldaProgrammverzeichnis")},
                                   {QStringLiteral("cmdLaufwerkVerzeichnis"), QStringLiteral("cmdEldaProgrammverzeichnis")});
        });
        Fensterverwaltung::Registrieren(QStringLiteral("frmGemeinde"), [knoepfe] {
            return standInAufrufer(QStringLiteral("frmGemeinde"), {QStringLiteral("txtVerzeichnis")}, knoepfe);
        });
        Fensterverwaltung::Registrieren(QStringLiteral("frmOrdner"), [knoepfe] {
            // Rows 0 to 5 belong to the numbered boxes and row 6 to the update box, as the table
            // of cases further down expects.
            QStringList felder{QStringLiteral("txtUpDateVerzeichnis")};
            for (int i = 0; i <= 5; ++i)
                felder << QStringLiteral("txtArbeitsverzeichnis%1").arg(i);
            return standInAufrufer(QStringLiteral("frmOrdner"), felder, knoepfe);
        });
    }
    void TearDown() override
    {
        Fensterverwaltung::Zuruecksetzen();
        // The menu tests install hooks that capture their local variables by reference, so none
        // may be left for the next test.
        Hauptmenue::HakenSetzen({});
        Pfade::LaufwerkstabelleZuruecksetzen();
        OrvTest::TearDown();
    }

    // The caller opens the chooser as the calling windows do: its code, the directory of its box,
    // itself and its button disabled.
    frmVerzeichnis* oeffnen(const QString& aufrufer, uint8_t code, const QString& auswahl, uint8_t zeile = 0,
                            const QString& knopf = QStringLiteral("cmdLaufwerkVerzeichnis"))
    {
        // Kept in the fixture so that box() and the checks can reach the caller after the chooser
        // has closed.
        m_aufrufer = Fensterverwaltung::Laden(aufrufer);
        if (!m_aufrufer)
            return nullptr;
        // Caller code, row and directory are handed over in globals, not as arguments, so they
        // have to be set before the chooser is shown.
        gVerzeichnisAufrufer = code;
        gVerzeichnisZeile = zeile;
        gVerzeichnisAuswahl = auswahl;
        m_aufrufer->setEnabled(false);
        // A button name the caller does not have is skipped without a failure, so a test that
        // checks the button must pass the right name.
        if (auto* k = m_aufrufer->findChild<QPushButton*>(knopf))
            k->setEnabled(false);
        // The cast gives null if no window came up or it is of another class. Tests therefore
        // assert the result before using it.
        auto* f = qobject_cast<frmVerzeichnis*>(Fensterverwaltung::Zeigen(QStringLiteral("frmVerzeichnis")));
        QApplication::processEvents();
        return f;
    }
    // Needs a living caller and an existing box name, as neither pointer is checked. Not usable
    // after the caller has been unloaded.
    QString box(const QString& name) const { return m_aufrufer->findChild<QLineEdit*>(name)->text(); }
    static OrvTextBox* txt(QWidget* f) { return f->findChild<OrvTextBox*>(QStringLiteral("txt")); }
    static QComboBox* drv(QWidget* f) { return f->findChild<QComboBox*>(QStringLiteral("drv")); }
    static QLabel* hinweis(QWidget* f) { return f->findChild<QLabel*>(QStringLiteral("lblHinweise")); }
    // The entries are found by the drive letter stored as their data, not by the visible text.
    // Changing the index sets off the same reaction as a choice by the clerk.
    static void laufwerkWaehlen(QWidget* f, QChar buchstabe) { drv(f)->setCurrentIndex(drv(f)->findData(QString(buchstabe))); }
    // A click on a directory of the directory list.
    static void verzeichnisWaehlen(QWidget* f, const QString& pfad)
    {
        auto* baum = f->findChild<QTreeWidget*>(QStringLiteral("path"));
        // The tree stores its paths without a trailing slash, while the tests mostly write
        // directories with one. "Export/" is therefore looked up as "Export".
        QString p = pfad;
        if (p.endsWith(QLatin1Char('/')))
            p.chop(1);
        QTreeWidgetItem* zeile = nullptr;
        // Stops at the first match. Only directories already present as items in the tree can be
        // found.
        for (QTreeWidgetItemIterator i(baum); *i != nullptr && zeile == nullptr; ++i)
            if ((*i)->data(0, Verzeichnisbaum::kPfadRolle).toString() == p)
                zeile = *i;
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // old selection. It also requires the helper to return void.
        ASSERT_NE(zeile, nullptr) << p.toStdString();
        baum->setCurrentItem(zeile);
        QApplication::processEvents();
    }
    static void ok(QWidget* f)
    {
        // The click runs its handlers at once. The event pass after it lets queued work finish
        // before the test looks at the caller or at geladen().
        f->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        QApplication::processEvents();
    }
    static bool geladen() { return Fensterverwaltung::Geladen(QStringLiteral("frmVerzeichnis")) != nullptr; }

    // Turns null by itself when the window is deleted, which lets a test check that the caller is
    // really gone.
    QPointer<QWidget> m_aufrufer;
};

} // namespace

TEST_F(frmVerzeichnisTest, VorhandenesVerzeichnisWirdGezeigtUndOkSchreibtEsZurueck)
{
    // The trailing underscore is needed because export is a reserved word in C++.
    const QString export_ = pfad(QStringLiteral("Export/"));
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmBuchungsbeleg"), 1, export_);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Laufwerk / Verzeichnis abändern"));
    EXPECT_EQ(txt(f)->txtText(), export_);
    // The list returns its directory without the final slash, the text box shows it with one, so
    // the slash is added for each comparison.
    EXPECT_EQ(f->Verzeichnisliste() + QLatin1Char('/'), export_);
    EXPECT_FALSE(hinweis(f)->isVisible());
    EXPECT_EQ(drv(f)->currentData().toString(), QStringLiteral("C"));
    ok(f);
    EXPECT_EQ(box(QStringLiteral("txtVerzeichnis")), export_);
    EXPECT_TRUE(m_aufrufer->isEnabled());
    EXPECT_TRUE(m_aufrufer->findChild<QPushButton*>(QStringLiteral("cmdLaufwerkVerzeichnis"))->isEnabled());
    EXPECT_FALSE(geladen());
}

// In the held working directory the clerk goes through 300 directories of the list, one after the
// other: each is shown and can be chosen, and after that a stand is written and a new copy of the
// payroll made and worked in (no count of directories under the held one makes a later step fail;
// "Kopien" is one the walk has not reached).
TEST_F(frmVerzeichnisTest, DreihundertVerzeichnisseImArbeitsverzeichnisUndDanachStandUndKopie)
{
    constexpr int kAnzahl = 300;
    {
        orvtest::NamensfalleBeiseite einrichten;
        // The number is padded to three digits, giving d000 to d299.
        for (int i = 0; i < kAnzahl; ++i)
            ASSERT_TRUE(QDir(arbeitsverzeichnis()).mkpath(QStringLiteral("Listen/d%1").arg(i, 3, 10, QLatin1Char('0'))));
        QDir(arbeitsverzeichnis()).mkpath(QStringLiteral("IntSicherung"));
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        Satzdatei(pfad(QStringLiteral("LohnE1.Dat")), 192).aendern(1, [](QByteArray& s) { s[0] = 1; });
    }
    // The directory is held only after the data has been laid out, so that everything from opening
    // the chooser onward runs under the hold.
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(arbeitsverzeichnis()));
    // Releases the working directory when the test body ends, also when an ASSERT returns early.
    // Otherwise the hold would reach into the next test.
    struct Loslassen {
        ~Loslassen() { Ortsrechte::ArbeitsverzeichnisLoslassen(); }
    } loslassen;

    frmVerzeichnis* f = oeffnen(QStringLiteral("frmBuchungsbeleg"), 1, pfad(QStringLiteral("Listen/")));
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < kAnzahl; ++i) {
        const QString d = pfad(QStringLiteral("Listen/d%1/").arg(i, 3, 10, QLatin1Char('0')));
        verzeichnisWaehlen(f, d);
        // Asserted inside the loop, so the run stops at the first directory that fails and its
        // path appears in the message.
        ASSERT_EQ(f->Verzeichnisliste() + QLatin1Char('/'), d);
    }
    ok(f);
    // The last one clicked wins: with 300 directories that is d299.
    EXPECT_EQ(box(QStringLiteral("txtVerzeichnis")), pfad(QStringLiteral("Listen/d%1/").arg(kAnzahl - 1)));
    EXPECT_TRUE(m_meldungen->meldungen().empty());

    InterneSicherung::Schreiben(arbeitsverzeichnis(), 1, 2010, u'A');
    {
        orvtest::NamensfalleBeiseite nachsehen;
        // The file name carries the folder number in three digits and the letter passed above: 1
        // and A give E001A.SIC.
        EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("IntSicherung/E001A.SIC"))));
    }

    // The folder open as the program has it, then the copy through its window, as the clerk makes it.
    gComputername = QStringLiteral("STATION-A");
    // Year and folder are globals as well and must be in place before the folder database is
    // opened.
    gProgrammjahr = 2010;
    gOrdner = 1;
    gAbrechnungsjahr = 2010;
    basOrdnerOeffnen::OrdnerDatenbankOeffnen();
    // Counted in the original before the copy exists, as the figure the copy is measured against
    // below.
    const int dienstnehmer = Datenbank(gVerbindungOrdnerDB).wert(QStringLiteral("SELECT COUNT(*) FROM \"Stammdaten\"")).toInt();
    auto* kopie = qobject_cast<frmOriginalKopie*>(Fensterverwaltung::Zeigen(QStringLiteral("frmOriginalKopie")));
    ASSERT_NE(kopie, nullptr);
    QApplication::processEvents();
    // The clicks follow the window's own order: choose the copy, go on, choose a new copy, then
    // read the data.
    kopie->findChild<QRadioButton*>(QStringLiteral("optInDerKopie"))->click();
    kopie->findChild<QPushButton*>(QStringLiteral("cmdWeiter"))->click();
    kopie->findChild<QRadioButton*>(QStringLiteral("optNeueKopie"))->click();
    kopie->findChild<QPushButton*>(QStringLiteral("cmdDatenLesen"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmOriginalKopie")), nullptr);
    EXPECT_TRUE(gInKopie);
    // Asserted, not just expected: if the connection still pointed to the original, the count
    // below would compare that database with itself and pass.
    ASSERT_EQ(gVerbindungOrdnerDB, pfad(QStringLiteral("Kopien/LohnE1.mdb")));
    EXPECT_EQ(Datenbank(gVerbindungOrdnerDB).wert(QStringLiteral("SELECT COUNT(*) FROM \"Stammdaten\"")).toInt(), dienstnehmer);
    orvtest::NamensfalleBeiseite nachsehen;
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Kopien/LohnE1.mdb"))));
}

TEST_F(frmVerzeichnisTest, UnerreichbaresNetzlaufwerkOeffnetImArbeitsverzeichnisMitHinweis)
{
    // N is in the drive table but its directory does not exist. Here the drive itself fails, which
    // is the case that shows the hint.
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmBuchungsbeleg"), 1, QStringLiteral("N:\\Export\\"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(hinweis(f)->isVisible());
    EXPECT_EQ(hinweis(f)->text(), QString::fromUtf8(Verzeichnisauswahl::kHinweisNichtAktivierbar));
    EXPECT_EQ(txt(f)->txtText(), gArbeitsverzeichnis);
    EXPECT_EQ(f->Verzeichnisliste() + QLatin1Char('/'), gArbeitsverzeichnis);
    ok(f);
    EXPECT_EQ(box(QStringLiteral("txtVerzeichnis")), gArbeitsverzeichnis);
}

TEST_F(frmVerzeichnisTest, VerschwundenesVerzeichnisOeffnetImArbeitsverzeichnisOhneHinweis)
{
    // The drive is reachable and only the directory is missing. The fallback is the same as for a
    // dead drive, but the hint stays hidden.
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmBuchungsbeleg"), 1, pfad(QStringLiteral("gibtsnicht/")));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(hinweis(f)->isVisible());
    EXPECT_EQ(txt(f)->txtText(), gArbeitsverzeichnis);
    EXPECT_EQ(f->Verzeichnisliste() + QLatin1Char('/'), gArbeitsverzeichnis);
}

TEST_F(frmVerzeichnisTest, DisketteFuerEinenExportSchreibtAWurzel)
{
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmBuchungsbeleg"), 1, pfad(QStringLiteral("Export/")));
    ASSERT_NE(f, nullptr);
    laufwerkWaehlen(f, QLatin1Char('A'));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    // The same widget as in verzeichnisWaehlen: a QTreeWidget is also a QTreeView, so the lookup
    // by base class finds it.
    EXPECT_FALSE(f->findChild<QTreeView*>(QStringLiteral("path"))->isVisible());
    auto* leer = f->findChild<QTextEdit*>(QStringLiteral("txtLeer"));
    EXPECT_TRUE(leer->isVisible());
    EXPECT_EQ(leer->toPlainText(), QStringLiteral("Diskettenlaufwerk ausgewählt"));
    // The box shows the bare drive, and the backslash of the root is added only in what OK writes
    // to the caller.
    EXPECT_EQ(txt(f)->txtText(), QStringLiteral("A:"));
    ok(f);
    EXPECT_EQ(box(QStringLiteral("txtVerzeichnis")), QStringLiteral("A:\\"));
}

TEST_F(frmVerzeichnisTest, DisketteFuerDasOrdnerfensterWirdAbgelehnt)
{
    // Code 255 with row 2 means the box txtArbeitsverzeichnis2, which is read at the end.
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmOrdner"), 255, pfad(QStringLiteral("Export/")), 2);
    ASSERT_NE(f, nullptr);
    laufwerkWaehlen(f, QLatin1Char('A'));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              QStringLiteral("Arbeitsverzeichnisse können nicht auf Disketten bzw. CD-ROMs verwaltet werden."));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    // A refusal puts both the drive and the text back, so the OK that follows writes the directory
    // the chooser was opened with.
    EXPECT_EQ(drv(f)->currentData().toString(), QStringLiteral("C"));
    EXPECT_EQ(txt(f)->txtText(), pfad(QStringLiteral("Export/")));
    ok(f);
    EXPECT_EQ(box(QStringLiteral("txtArbeitsverzeichnis2")), pfad(QStringLiteral("Export/")));
}

TEST_F(frmVerzeichnisTest, CDLaufwerkWirdAbgelehnt)
{
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmBuchungsbeleg"), 1, pfad(QStringLiteral("Export/")));
    ASSERT_NE(f, nullptr);
    // The CD drive is refused even for caller code 1, which may choose the diskette. The message
    // also differs from the one the folders window gets.
    laufwerkWaehlen(f, QLatin1Char('D'));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Auf CD-ROM-Laufwerken können keine Daten verwaltet werden."));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    EXPECT_EQ(drv(f)->currentData().toString(), QStringLiteral("C"));
    EXPECT_EQ(txt(f)->txtText(), pfad(QStringLiteral("Export/")));
}

TEST_F(frmVerzeichnisTest, EinVerzeichnisAufCDWirdNichtGeoeffnet)
{
    // Handed over on a CD drive: both lists stay on the working directory, the text as it came.
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmBuchungsbeleg"), 1, aussen(QStringLiteral("cd/")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(drv(f)->currentData().toString(), QStringLiteral("C"));
    EXPECT_EQ(f->Verzeichnisliste() + QLatin1Char('/'), gArbeitsverzeichnis);
    // Unlike a missing directory, where the text is replaced by the working directory, the text
    // handed over is kept here.
    EXPECT_EQ(txt(f)->txtText(), aussen(QStringLiteral("cd/")));
    EXPECT_FALSE(hinweis(f)->isVisible());
}

TEST_F(frmVerzeichnisTest, UnlesbaresLaufwerkWirdGemeldet)
{
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmBuchungsbeleg"), 1, pfad(QStringLiteral("Export/")));
    ASSERT_NE(f, nullptr);
    // Choosing the dead drive by hand gives a message and returns to C. Being opened on it gives
    // the hint label instead.
    laufwerkWaehlen(f, QLatin1Char('N'));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Kann auf das Laufwerk / Verzeichnis nicht zugreifen!"));
    EXPECT_EQ(drv(f)->currentData().toString(), QStringLiteral("C"));
}

TEST_F(frmVerzeichnisTest, EinAufruferDerInzwischenGeschlossenWurdeBekommtNichts)
{
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmBuchungsbeleg"), 1, pfad(QStringLiteral("Export/")));
    ASSERT_NE(f, nullptr);
    Fensterverwaltung::Entladen(QStringLiteral("frmBuchungsbeleg"));
    // Objects released with deleteLater are destroyed only when their deferred delete event is
    // delivered. This forces it, so that the pointer checked next is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_aufrufer, nullptr);
    // Opened anew meanwhile: the new window is not the one that asked.
    QWidget* neu = Fensterverwaltung::Laden(QStringLiteral("frmBuchungsbeleg"));
    // Disabled on purpose: if the chooser found its caller by name alone, it would enable this
    // window and fill its box, and the checks below would show it.
    neu->setEnabled(false);
    ok(f);
    EXPECT_FALSE(geladen());
    EXPECT_EQ(neu->findChild<QLineEdit*>(QStringLiteral("txtVerzeichnis"))->text(), QString());
    EXPECT_FALSE(neu->isEnabled());
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(frmVerzeichnisTest, EscapeSchreibtNichtsUndGibtDenAufruferFrei)
{
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmBuchungsbeleg"), 1, pfad(QStringLiteral("Export/")));
    ASSERT_NE(f, nullptr);
    // Moves away from the starting directory first, so there is a changed choice that Escape has
    // to discard.
    verzeichnisWaehlen(f, pfad(QStringLiteral("Kopien")));
    // The key goes to the inner edit field, where the clerk's focus would be, and still has to
    // close the window.
    QTest::keyClick(txt(f)->Text1(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(geladen());
    EXPECT_EQ(box(QStringLiteral("txtVerzeichnis")), QString());
    EXPECT_TRUE(m_aufrufer->isEnabled());
}

TEST_F(frmVerzeichnisTest, ElDAProgrammverzeichnisUndDanachWiederCode5)
{
    // Code 12 stands for the second box and button of this caller. The first box must stay empty.
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmKrankenkasse"), 12, pfad(QStringLiteral("Export/")), 0,
                                QStringLiteral("cmdEldaProgrammverzeichnis"));
    ASSERT_NE(f, nullptr);
    verzeichnisWaehlen(f, pfad(QStringLiteral("Support")));
    ok(f);
    EXPECT_EQ(box(QStringLiteral("txtEldaProgrammverzeichnis")), pfad(QStringLiteral("Support/")));
    EXPECT_EQ(box(QStringLiteral("txtVerzeichnis")), QString());
    EXPECT_TRUE(m_aufrufer->findChild<QPushButton*>(QStringLiteral("cmdEldaProgrammverzeichnis"))->isEnabled());
    // The caller code is global, so closing has to set it back from 12 to 5, or a later opening
    // would still aim at the second box.
    EXPECT_EQ(gVerzeichnisAufrufer, 5);
}

TEST_F(frmVerzeichnisTest, DieGemeindeBleibtWieSieWar)
{
    // Code 10 writes its box but enables nothing: that window did not disable itself.
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmGemeinde"), 10, pfad(QStringLiteral("Export/")));
    ASSERT_NE(f, nullptr);
    ok(f);
    EXPECT_EQ(box(QStringLiteral("txtVerzeichnis")), pfad(QStringLiteral("Export/")));
    EXPECT_FALSE(m_aufrufer->isEnabled());
}

TEST_F(frmVerzeichnisTest, F1BleibtOhneWirkung)
{
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmBuchungsbeleg"), 1, pfad(QStringLiteral("Export/")));
    ASSERT_NE(f, nullptr);
    // The text is compared with its earlier state, so the test does not depend on what the help
    // box says.
    const QString vorher = f->Hilfebox()->toPlainText();
    QTest::keyClick(txt(f)->Text1(), Qt::Key_F1);
    EXPECT_EQ(f->Hilfebox()->toPlainText(), vorher);
    EXPECT_TRUE(geladen());
}

TEST_F(frmVerzeichnisTest, DieHauptmenuesSindAusSolangeDieAuswahlOffenIst)
{
    std::vector<Hauptmenue::Zustand> angewendet;
    Hauptmenue::HakenSetzen({.zustandAnwenden = [&](const Hauptmenue::Zustand& z) { angewendet.push_back(z); }, .hintergrundbild = {}, .beenden = {}});
    // Every entry of `soll` has its enabled state in `z`.
    const auto gleich = [](const Hauptmenue::Zustand& z, const Hauptmenue::Zustand& soll) {
        for (const auto& [schluessel, e] : soll.eintraege) {
            const auto it = z.eintraege.find(schluessel);
            if (it == z.eintraege.end() || it->second.aktiviert != e.aktiviert)
                return false;
        }
        return !soll.eintraege.empty();
    };
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmBuchungsbeleg"), 1, pfad(QStringLiteral("Export/")));
    ASSERT_NE(f, nullptr);
    // Opening must apply exactly one state, the locked one. After OK more than one may follow, and
    // index 1 is the first of them.
    ASSERT_EQ(angewendet.size(), 1u);
    EXPECT_TRUE(gleich(angewendet[0], Hauptmenue::MenuesFreigebenZustand(false)));
    ok(f);
    ASSERT_GE(angewendet.size(), 2u);
    EXPECT_TRUE(gleich(angewendet[1], Hauptmenue::MenuesFreigebenZustand(true)));
}

TEST_F(frmVerzeichnisTest, DasOrdnerfensterBehaeltSeineMenuesperre)
{
    // The folders window keeps the main menus off while it is open; the chooser's closing must not
    // switch them on under it.
    std::vector<Hauptmenue::Zustand> angewendet;
    Hauptmenue::HakenSetzen({.zustandAnwenden = [&](const Hauptmenue::Zustand& z) { angewendet.push_back(z); }, .hintergrundbild = {}, .beenden = {}});
    frmVerzeichnis* f = oeffnen(QStringLiteral("frmOrdner"), 255, pfad(QStringLiteral("Export/")), 1);
    ASSERT_NE(f, nullptr);
    ok(f);
    EXPECT_FALSE(geladen());
    EXPECT_EQ(box(QStringLiteral("txtArbeitsverzeichnis1")), pfad(QStringLiteral("Export/")));
    EXPECT_TRUE(m_aufrufer->isEnabled());
    // Neither opening nor closing the chooser may touch the menus for this caller, so the hook is
    // not called at all.
    EXPECT_TRUE(angewendet.empty());
}

// ---- The choice of a directory and OK, by caller.

namespace {

// One row per case: who opens the chooser, what is clicked or typed, and what has to come out. A
// case uses either a directory or a typed length, with "" or 0 for the other.
struct Wahlfall {
    const char* name;
    const char* aufrufer;
    uint8_t code;
    uint8_t zeile;
    const char* verzeichnis;  // clicked in the directory list ("" none), relative to the working directory
    int getippt;              // >0: a typed path of that length instead
    const char* meldung;      // the one message expected; "" none
    const char* feld;         // the caller's box that receives the text
    bool geschrieben;         // OK wrote the box (else the chooser stays open or wrote nothing)
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Failures then show the case name instead of raw bytes.
void PrintTo(const Wahlfall& f, std::ostream* os) { *os << f.name; }

// "Kopien" is fine for an export but refused for a working directory, and "Support" is refused for
// row 3 but accepted for the update box. Refused clicks still have geschrieben set, because OK
// then writes the starting directory. The typed cases sit on both sides of the limit: 59 passes,
// 60 does not.
const Wahlfall kWahlfaelle[] = {
    {"KopienFuerEinenExport", "frmBuchungsbeleg", 1, 0, "Kopien", 0, "", "txtVerzeichnis", true},
    {"KopienFuerDasOrdnerfenster", "frmOrdner", 255, 0, "Kopien", 0, "Sie haben ein unerlaubtes Verzeichnis ausgesucht",
     "txtArbeitsverzeichnis0", true},
    {"SupportFuerEinArbeitsverzeichnis", "frmOrdner", 255, 3, "Support", 0, "Sie haben ein unerlaubtes Verzeichnis ausgesucht",
     "txtArbeitsverzeichnis3", true},
    {"SupportFuerDasUpdateverzeichnis", "frmOrdner", 255, 6, "Support", 0, "", "txtUpDateVerzeichnis", true},
    {"Getippt59Zeichen", "frmBuchungsbeleg", 1, 0, "", 59, "", "txtVerzeichnis", true},
    {"Getippt60Zeichen", "frmBuchungsbeleg", 1, 0, "", 60, "Bezeichnung des Verzeichnisses zu lang!", "txtVerzeichnis", false},
};

class VerzeichniswahlTest : public frmVerzeichnisTest, public ::testing::WithParamInterface<Wahlfall> {};

} // namespace

TEST_P(VerzeichniswahlTest, Fall)
{
    const Wahlfall& fall = GetParam();
    const QString start = pfad(QStringLiteral("Export/"));
    frmVerzeichnis* f = oeffnen(QString::fromUtf8(fall.aufrufer), fall.code, start, fall.zeile);
    ASSERT_NE(f, nullptr);
    // Stays at the starting directory unless a click is accepted or a path is typed.
    QString erwartet = start;
    if (*fall.verzeichnis) {
        verzeichnisWaehlen(f, pfad(QString::fromUtf8(fall.verzeichnis)));
        if (!*fall.meldung)
            erwartet = pfad(QString::fromUtf8(fall.verzeichnis)) + QLatin1Char('/');
        else  // refused: the list goes back to the last accepted directory
            EXPECT_EQ(f->Verzeichnisliste() + QLatin1Char('/'), start);
        EXPECT_EQ(txt(f)->txtText(), erwartet);
    }
    if (fall.getippt > 0) {
        // Three characters for the drive and root, one for the final backslash, the rest filled
        // with x. For 59 that is 3 + 55 + 1.
        erwartet = QStringLiteral("C:\\") + QString(fall.getippt - 4, QLatin1Char('x')) + QLatin1Char('\\');
        ASSERT_EQ(erwartet.size(), fall.getippt);
        // Cleared first, as the typed characters would otherwise be added to the starting
        // directory.
        txt(f)->setText(QString());
        QTest::keyClicks(txt(f)->Text1(), erwartet);
        ASSERT_EQ(txt(f)->txtText(), erwartet);
    }
    ok(f);
    if (*fall.meldung) {
        // Exactly one message, whether it came from the refused click or from OK. A second one on
        // OK after a refused click would fail here.
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
        EXPECT_EQ(m_meldungen->meldungen()[0].text, QString::fromUtf8(fall.meldung));
        EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    } else {
        EXPECT_TRUE(m_meldungen->meldungen().empty());
    }
    // The chooser stays open exactly when nothing was written, so the clerk can correct an
    // overlong path.
    EXPECT_EQ(geladen(), !fall.geschrieben);
    EXPECT_EQ(box(QString::fromUtf8(fall.feld)), fall.geschrieben ? erwartet : QString());
}

// The case name becomes part of the test name, so names in the table must be unique and use only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Faelle, VerzeichniswahlTest, ::testing::ValuesIn(kWahlfaelle),
                         [](const ::testing::TestParamInfo<Wahlfall>& i) { return std::string(i.param.name); });
