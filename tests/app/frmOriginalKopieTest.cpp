// The trial copy of the data, used through the window "Original / Kopie der Lohnverrechnung".
#include "Hauptfenstertest.h"
#include "Dateien.h"
#include "Griffwege.h"
#include "Namensfalle.h"
#include "Testdatenbanken.h"
#include "app/Fensterliste.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/Originalkopie.h"
#include "app/basOrdnerOeffnen.h"
#include "app/frmInhalt.h"
#include "app/frmOriginalKopie.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "platform/Datum.h"
#include "platform/Eigenverzeichnis.h"
#include "platform/Fehler.h"
#include "platform/Heute.h"
#include "platform/Ortsrechte.h"
#include "platform/Satzdatei.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <unistd.h>

using namespace Stationsdateien;

namespace {

// Compared with the shown message letter for letter, so a change of wording in the window has to
// be made here too. The case table refers to it by the key "ueberschreiben".
const QString kFrageUeberschreiben = QStringLiteral(
    "Eine Kopie der Lohnverrechnung existiert bereits. Sind Sie sicher, dass Sie diese ÜBERSCHREIBEN wollen?");
// The wording is compared exactly as it stands. The parameterised test picks this text for the key
// "loeschen" and the overwrite question for any other key.
const QString kFrageLoeschen = QStringLiteral("Sind Sie sicher, dass Sie die Kopie die Lohnverrechnung LÖSCHEN wollen?");
// A status file of the old copy, recognisable by its bytes.
const QByteArray kAlteSatzdatei(kOrdnerStatusSatzlaenge * kOrdnerStatusSaetze, '\x07');

// Each test gets folder 7 of a working directory, opened for 2010, with the firm name "Original"
// in its database. The firm name tells the databases apart: a fresh copy carries "Original", the
// one laid out by alteKopie() carries "Alte Kopie". Tests set the stage with alteKopie() or
// zweiteStation(), then call oeffnen() and drive the window by its widget names. The program's
// state lives in globals such as gInKopie and gVerbindungOrdnerDB, which the tests both set and
// check.
class frmOriginalKopieTest : public orvtest::OrvTest {
protected:
    // The base set-up comes first because arbeitsverzeichnis() is used further down. The folder is
    // opened last, after the station name, the program year and the subdirectories are in place.
    void SetUp() override
    {
        OrvTest::SetUp();
        // Drops windows left by an earlier test before the window types are registered, since
        // Zeigen() finds a window by its registered name.
        Fensterverwaltung::Zuruecksetzen();
        FensterRegistrieren();
        gComputername = QStringLiteral("STATION-A");
        basOrdnerOeffnen::WartezeitBelegtSetzen(0.001);
        gProgrammjahr = 2010;
        basHardwareinformationen::UnterverzeichnisseAnlegen(arbeitsverzeichnis());
        oeffnenIn(2010);
    }
    // The callback set by oeffnen() captures this fixture, and the copier may be a test's lambda.
    // Both are held outside the fixture and would outlive it, so they are replaced by empty ones
    // before the next test runs.
    void TearDown() override
    {
        Fensterverwaltung::Zuruecksetzen();
        basOrdnerOeffnen::HauptfensterAktualisierenSetzen({});
        Originalkopie::KopiererSetzen({});
        OrvTest::TearDown();
    }
    // The opening takes no arguments: folder and year reach it through the globals, so these must
    // be set first. It leaves the path of the opened database in gVerbindungOrdnerDB, which is
    // then used to write the firm name. The year decides the file name: 2010 gives LohnE7.mdb,
    // 2001 gives Lohn7.mdb.
    void oeffnenIn(int16_t jahr)
    {
        gOrdner = 7;
        gAbrechnungsjahr = jahr;
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        firmenname(gVerbindungOrdnerDB, QStringLiteral("Original"));
    }
    // Changes the row with ID 2, the same one the reading overload looks at. An UPDATE adds no
    // row, so the database must already have it.
    static void firmenname(const QString& datei, const QString& name)
    {
        Datenbank db(datei);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Firmenname\" = ? WHERE \"ID\" = 2"), {name});
    }
    static QString firmenname(const QString& datei)
    {
        Datenbank db(datei);
        return db.wert(QStringLiteral("SELECT \"Firmenname\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 2")).toString();
    }
    // Holds for the year 2010 only. The test for 2001 uses this path to show that no file of that
    // name appears.
    QString kopie() const { return pfad(QStringLiteral("Kopien/LohnE7.mdb")); }
    QString kopieSatzdatei() const { return pfad(QStringLiteral("Kopien/LohnE7.Dat")); }
    // An earlier copy on disk, with a firm name of its own and a status file of its own.
    void alteKopie()
    {
        // Sets the trap for walked names aside until the end of this helper, because the fixture
        // itself reaches the files by their paths here.
        const orvtest::NamensfalleBeiseite selbst;
        // QFile::copy does not overwrite, so this fails if a copy is already there. A failed
        // ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(QFile::copy(pfad(QStringLiteral("LohnE7.mdb")), kopie()));
        // Only the copy is renamed. From here on the two databases can be told apart by their firm
        // name.
        firmenname(kopie(), QStringLiteral("Alte Kopie"));
        QFile f(kopieSatzdatei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kAlteSatzdatei);
    }
    // Puts a second station into the file of logged-on stations, as if STATION-B were working in
    // folder 7 today.
    void zweiteStation()
    {
        Satzdatei d(AngemeldetPfad(), kAngemeldetSatzlaenge);
        // The record starts as zero bytes, so fields not written below are zero.
        QByteArray s(kAngemeldetSatzlaenge, '\0');
        Satzfeld::Int16Schreiben(s, kAngemeldetOrdner, 7);
        Satzfeld::TextSchreiben(s, kAngemeldetName, kAngemeldetNameBreite, QStringLiteral("STATION-B"));
        Satzfeld::DoubleSchreiben(s, kAngemeldetDatum, vb::DatumAlsSerial(vb::Heute()));
        // Record 2 is replaced as a whole; nothing it held before survives.
        d.aendern(2, [&](QByteArray& r) { r = s; });
        // Checks the stage itself: the program must count two stations in the folder, or a later
        // refusal or its absence would prove nothing.
        ASSERT_EQ(basSubAllg::AngemeldeteImOrdner(), 2);
    }
    frmOriginalKopie* oeffnen()
    {
        // Set only now, so the count leaves out the openings done by SetUp() or by the test before
        // the window appears. A test that opens the copy first still starts at 0.
        basOrdnerOeffnen::HauptfensterAktualisierenSetzen([this] { ++m_oeffnungen; });
        auto* f = qobject_cast<frmOriginalKopie*>(Fensterverwaltung::Zeigen(QStringLiteral("frmOriginalKopie")));
        if (f) {
            // Focus changes reach a window's widgets only while it is active, and the hints and
            // focus checks depend on them.
            QApplication::setActiveWindow(f->window());
            QApplication::processEvents();
        }
        return f;
    }
    static QRadioButton* option(QWidget* f, const char* name) { return f->findChild<QRadioButton*>(QLatin1String(name)); }
    static QPushButton* knopf(QWidget* f, const char* name) { return f->findChild<QPushButton*>(QLatin1String(name)); }
    // click() does nothing on a disabled button, so a step that is not permitted shows up in the
    // checks that follow, not here. A name that is not found gives a null pointer and crashes.
    static void klicken(QWidget* f, const char* name)
    {
        knopf(f, name)->click();
        QApplication::processEvents();
    }
    static bool offen() { return Fensterverwaltung::Geladen(QStringLiteral("frmOriginalKopie")) != nullptr; }
    // Lists files in "Kopien" with ".neu" or ".alt" in their names. The tests expect none after a
    // replacement, whether it succeeded, was declined or failed.
    QStringList uebrigeDateien() const
    {
        const orvtest::NamensfalleBeiseite selbst;
        return QDir(pfad(QStringLiteral("Kopien"))).entryList({QStringLiteral("*.neu*"), QStringLiteral("*.alt*")}, QDir::Files);
    }

    // Counts the calls of the main window's refresh callback, which the tests take as openings of
    // the folder.
    int m_oeffnungen = 0;
};

} // namespace

TEST_F(frmOriginalKopieTest, OhneKopieIstNurNeueKopieWaehlbar)
{
    frmOriginalKopie* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Original / Kopie der Lohnverrechnung"));
    EXPECT_TRUE(option(f, "optInDerKopie")->isChecked());
    // The chosen option takes the focus back at every activation, and with it its hint.
    EXPECT_EQ(f->LetztesSteuerelement, option(f, "optInDerKopie"));
    EXPECT_EQ(f->Hilfebox()->toPlainText(),
              QStringLiteral("Um eine Kopie zu erstellen klicken Sie auf \"Weiter\". Anschliessend entscheiden Sie, ob Sie in "
                             "der bestehenden Kopie weiterarbeiten oder eine neue erstellen wollen."));
    auto* innen = f->findChild<QGroupBox*>(QStringLiteral("fraSieMöchten"));
    // The second step stays locked until "Weiter" ends the first one; after that the first step is
    // locked in turn, so its choice can no longer change.
    EXPECT_FALSE(innen->isEnabled());
    klicken(f, "cmdWeiter");
    EXPECT_TRUE(innen->isEnabled());
    EXPECT_FALSE(knopf(f, "cmdWeiter")->isEnabled());
    EXPECT_FALSE(option(f, "optOriginal")->isEnabled());
    EXPECT_FALSE(option(f, "optInDerKopie")->isEnabled());
    // Going on in the copy and deleting it both need an existing copy. There is none here, so only
    // the new copy can be chosen.
    EXPECT_FALSE(option(f, "optWeiterarbeiten")->isEnabled());
    EXPECT_FALSE(option(f, "optKopie")->isEnabled());
    EXPECT_TRUE(option(f, "optNeueKopie")->isEnabled());
    // Reading the data needs a choice in the second step: the button is disabled until the option
    // below is clicked.
    EXPECT_FALSE(knopf(f, "cmdDatenLesen")->isEnabled());
    option(f, "optNeueKopie")->click();
    EXPECT_TRUE(knopf(f, "cmdDatenLesen")->isEnabled());
    // click() from code does not move the focus, and the hint follows the focus, so it is set by
    // hand before the text is checked.
    option(f, "optNeueKopie")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->Hilfebox()->toPlainText(),
              QStringLiteral("Wählen Sie die weitere Vorgangsweise. Möchten Sie in die bestehende Kopie wechseln, eine neue "
                             "anfertigen oder aber die bestehende Kopie löschen lassen?"));
}

TEST_F(frmOriginalKopieTest, InDerKopieStehtDasOriginalVorUndF1ZeigtKapitel2)
{
    alteKopie();
    // The flag must be set before the opening, which then opens the copy instead of the original.
    // The copy has to be on disk by then.
    gInKopie = true;
    basOrdnerOeffnen::OrdnerDatenbankOeffnen();
    frmOriginalKopie* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(option(f, "optOriginal")->isChecked());
    EXPECT_EQ(f->Hilfebox()->toPlainText(),
              QStringLiteral("Wollen Sie zum \"Original\" Ihrer Lohnverrechnung zurückkehren, klicken Sie auf die "
                             "Schaltfläche \"Weiter\"."));
    EXPECT_EQ(f->HilfeKapitel(), 2);
    EXPECT_EQ(f->HilfeAbschnitt(), 3);
    // Escape closes the window without switching: the program stays in the copy and the folder is
    // not opened again.
    QTest::keyClick(option(f, "optOriginal"), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(offen());
    EXPECT_TRUE(gInKopie);
    EXPECT_EQ(m_oeffnungen, 0);
}

// ---- The two steps, case by case.

namespace {

// One path through the window: the state before, the clicks and the answer, then the state
// expected afterwards.
struct Kopiefall {
    const char* name;
    bool inKopie;         // the program works in the copy when the window opens
    bool kopieVorhanden;  // an earlier copy lies on disk
    const char* aussen;   // the option of the first step
    const char* innen;    // the option of the second step; "" none
    int antwort;          // the answer to the question; 0 no question expected
    const char* frage;    // the question expected
    // expected
    bool inKopieDanach;
    // In the table this is true just where the question is answered with No, so that the clerk can
    // choose again.
    bool fensterOffen;
    const char* kopieFirma;  // the copy's firm name afterwards; "" no copy
    bool alteSatzdatei;      // the old copy's status file is still there
    int oeffnungen;          // openings of the folder
};

// Googletest finds this by the argument's type, so it must stay in the same namespace. Without it
// a failure would print the struct's raw bytes.
void PrintTo(const Kopiefall& f, std::ostream* os) { *os << f.name; }

// A new copy is made from the original and so carries the original's firm name.
const char* const kNeu = "Original";
const char* const kAlt = "Alte Kopie";

// In "NeueKopieAusDerKopie" the program starts in the copy named "Alte Kopie"; after Yes it is
// still in the copy, but the firm name is "Original", so the source was the original and not the
// open copy. Returning to the original costs one opening from the copy and none when the program
// is already in its own data. Deleting costs one opening in both cases.
const Kopiefall kKopiefaelle[] = {
    {"NeueKopieOhneBestehende", false, false, "optInDerKopie", "optNeueKopie", 0, "", true, false, kNeu, false, 1},
    {"NeueKopieUeberschreibenNein", false, true, "optInDerKopie", "optNeueKopie", vb::vbNo, "ueberschreiben", false, true, kAlt,
     true, 0},
    {"NeueKopieUeberschreibenJa", false, true, "optInDerKopie", "optNeueKopie", vb::vbYes, "ueberschreiben", true, false, kNeu,
     false, 1},
    {"NeueKopieAusDerKopie", true, true, "optInDerKopie", "optNeueKopie", vb::vbYes, "ueberschreiben", true, false, kNeu, false, 1},
    {"WeiterarbeitenInBestehenderKopie", false, true, "optInDerKopie", "optWeiterarbeiten", 0, "", true, false, kAlt, true, 1},
    {"KopieLoeschenNein", false, true, "optInDerKopie", "optKopie", vb::vbNo, "loeschen", false, true, kAlt, true, 0},
    {"KopieLoeschenJa", false, true, "optInDerKopie", "optKopie", vb::vbYes, "loeschen", false, false, "", false, 1},
    {"KopieLoeschenAusDerKopie", true, true, "optInDerKopie", "optKopie", vb::vbYes, "loeschen", false, false, "", false, 1},
    {"OriginalInDenEigenenDaten", false, true, "optOriginal", "", 0, "", false, false, kAlt, true, 0},
    {"OriginalAusDerKopie", true, true, "optOriginal", "", 0, "", false, false, kAlt, true, 1},
};

class KopieFall : public frmOriginalKopieTest, public ::testing::WithParamInterface<Kopiefall> {};

} // namespace

TEST_P(KopieFall, Schritte)
{
    const Kopiefall& fall = GetParam();
    if (fall.kopieVorhanden)
        alteKopie();
    // The copy is opened before oeffnen() sets the counter, so this opening is not among the
    // expected ones.
    if (fall.inKopie) {
        gInKopie = true;
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        // The opening keeps a status file that is already complete.
        ASSERT_EQ(orvtest::Dateiinhalt(kopieSatzdatei()), kAlteSatzdatei);
    }
    frmOriginalKopie* f = oeffnen();
    ASSERT_NE(f, nullptr);
    option(f, fall.aussen)->click();
    klicken(f, "cmdWeiter");
    // Rows without a second option, those with "optOriginal", are finished by "Weiter" alone.
    if (*fall.innen) {
        ASSERT_TRUE(offen());
        option(f, fall.innen)->click();
        // The answer must be waiting before the click, because the question is asked and answered
        // inside it.
        if (fall.antwort)
            m_meldungen->antworte(fall.antwort);
        klicken(f, "cmdDatenLesen");
    }
    if (fall.antwort) {
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
        const auto& m = m_meldungen->meldungen()[0];
        // Wrapped in std::string because comparing two char pointers would compare addresses, not
        // text.
        EXPECT_EQ(m.text, std::string(fall.frage) == "loeschen" ? kFrageLoeschen : kFrageUeberschreiben);
        EXPECT_EQ(m.icon(), vb::vbCritical);
        EXPECT_EQ(m.buttons(), vb::vbYesNo);
        EXPECT_EQ(m.standardButton(), 1);  // No
    } else {
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(gInKopie, fall.inKopieDanach);
    EXPECT_EQ(offen(), fall.fensterOffen);
    // After a No the focus goes to the choice that leaves the copy as it is.
    if (fall.fensterOffen && fall.antwort == vb::vbNo) {
        EXPECT_EQ(QApplication::focusWidget(), option(f, "optWeiterarbeiten"));
    }
    EXPECT_EQ(m_oeffnungen, fall.oeffnungen);
    // An empty name stands for "no copy": the database is not opened then, only its absence is
    // checked.
    if (*fall.kopieFirma)
        EXPECT_EQ(firmenname(kopie()), QString::fromUtf8(fall.kopieFirma));
    else
        EXPECT_FALSE(orvtest::Besteht(kopie()));
    // Both sides are truth values, so the row also fails if the old status file survives where a
    // new one was expected.
    EXPECT_EQ(orvtest::Dateiinhalt(kopieSatzdatei()) == kAlteSatzdatei, fall.alteSatzdatei);
    // Where the program works now.
    EXPECT_EQ(gVerbindungOrdnerDB, gInKopie ? kopie() : pfad(QStringLiteral("LohnE7.mdb")));
    // Holds for each row: whatever happens to the copy, the original keeps its firm name.
    EXPECT_EQ(firmenname(pfad(QStringLiteral("LohnE7.mdb"))), QStringLiteral("Original"));
    EXPECT_EQ(uebrigeDateien(), QStringList());
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, KopieFall, ::testing::ValuesIn(kKopiefaelle),
                         [](const ::testing::TestParamInfo<Kopiefall>& i) { return std::string(i.param.name); });

TEST_F(frmOriginalKopieTest, ImJahr2001HeisstDieKopieLohn)
{
    // Opens the folder again for another year, on top of the 2010 opening done by SetUp().
    oeffnenIn(2001);
    frmOriginalKopie* f = oeffnen();
    ASSERT_NE(f, nullptr);
    klicken(f, "cmdWeiter");
    option(f, "optNeueKopie")->click();
    klicken(f, "cmdDatenLesen");
    EXPECT_TRUE(gInKopie);
    // The copy bears the name of its original, so the year decides it too: "Lohn7.mdb" for 2001
    // and "LohnE7.mdb" for 2010.
    EXPECT_EQ(gVerbindungOrdnerDB, pfad(QStringLiteral("Kopien/Lohn7.mdb")));
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Kopien/Lohn7.mdb"))));
    EXPECT_FALSE(orvtest::Besteht(kopie()));
}

namespace {

// The two choices that would take the copy away from a station still working in it: replacing and
// deleting.
struct Stationsfall {
    const char* name;
    const char* innen;
};
void PrintTo(const Stationsfall& f, std::ostream* os) { *os << f.name; }
class ZweiteStation : public frmOriginalKopieTest, public ::testing::WithParamInterface<Stationsfall> {};

} // namespace

// No answer is prepared, because the refusal must come instead of the question. The window stays
// open and both files of the copy keep their contents.
TEST_P(ZweiteStation, ErsetzenOderLoeschenWirdAbgelehnt)
{
    alteKopie();
    zweiteStation();
    frmOriginalKopie* f = oeffnen();
    ASSERT_NE(f, nullptr);
    klicken(f, "cmdWeiter");
    option(f, GetParam().innen)->click();
    klicken(f, "cmdDatenLesen");
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);  // refused before the question
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QString::fromUtf8(Originalkopie::kAndereStation));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbExclamation);
    EXPECT_TRUE(offen());
    EXPECT_FALSE(gInKopie);
    EXPECT_EQ(m_oeffnungen, 0);
    EXPECT_EQ(firmenname(kopie()), QStringLiteral("Alte Kopie"));
    EXPECT_EQ(orvtest::Dateiinhalt(kopieSatzdatei()), kAlteSatzdatei);
    // The module refuses as well, whoever calls it.
    EXPECT_THROW(Originalkopie::NeueKopieHerstellen(), OrvMeldung);
    EXPECT_THROW(Originalkopie::KopieLoeschen(), OrvMeldung);
    EXPECT_EQ(firmenname(kopie()), QStringLiteral("Alte Kopie"));
}

INSTANTIATE_TEST_SUITE_P(Faelle, ZweiteStation,
                         ::testing::Values(Stationsfall{"NeueKopie", "optNeueKopie"}, Stationsfall{"Loeschen", "optKopie"}),
                         [](const ::testing::TestParamInfo<Stationsfall>& i) { return std::string(i.param.name); });

TEST_F(frmOriginalKopieTest, ErsteKopieTrotzZweiterStation)
{
    // Without a copy nobody can be working in it: the first copy is made.
    zweiteStation();
    frmOriginalKopie* f = oeffnen();
    ASSERT_NE(f, nullptr);
    klicken(f, "cmdWeiter");
    option(f, "optNeueKopie")->click();
    klicken(f, "cmdDatenLesen");
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_TRUE(gInKopie);
    EXPECT_EQ(firmenname(kopie()), QStringLiteral("Original"));
    // A copy of the folder's pay: nobody else's to read.
    EXPECT_EQ(orvtest::Dateirechte(kopie()), 0600);
}

TEST_F(frmOriginalKopieTest, FehlgeschlageneKopieLaesstAllesWieEsWar)
{
    alteKopie();
    // The inode is noted because equal contents would not show whether the old file stayed in
    // place or was swapped for another one.
    const ino_t vorher = orvtest::Dateinummer(kopie());
    // Stands in for the real copier: it leaves a broken beginning at the target and then throws,
    // so the failure comes after something was written.
    Originalkopie::KopiererSetzen([](const QString&, const QString& ziel) {
        QFile teil(Ortsrechte::Durchgriff(ziel));  // half written when the disk ran full, through the handle as the copier writes
        teil.open(QIODevice::WriteOnly);
        teil.write("SQLite format 3");
        throw DatenbankFehler(QStringLiteral("Der Datenträger ist voll."));
    });
    frmOriginalKopie* f = oeffnen();
    ASSERT_NE(f, nullptr);
    klicken(f, "cmdWeiter");
    option(f, "optNeueKopie")->click();
    m_meldungen->antworte(vb::vbYes);
    klicken(f, "cmdDatenLesen");
    // The first message is the overwrite question answered above, the second the error, so the
    // checks below look at index 1.
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_EQ(m_meldungen->meldungen()[1].text, QStringLiteral("Folgender Fehler ist aufgetreten:\nDer Datenträger ist voll."));
    EXPECT_EQ(m_meldungen->meldungen()[1].titel, QStringLiteral("Original / Kopie der Lohnverrechnung"));
    EXPECT_FALSE(gInKopie);
    EXPECT_TRUE(offen());
    EXPECT_EQ(m_oeffnungen, 0);
    // The same inode and firm name show that the old copy was never given up for the half-written
    // one.
    EXPECT_EQ(orvtest::Dateinummer(kopie()), vorher);
    EXPECT_EQ(firmenname(kopie()), QStringLiteral("Alte Kopie"));
    EXPECT_EQ(orvtest::Dateiinhalt(kopieSatzdatei()), kAlteSatzdatei);
    EXPECT_EQ(gVerbindungOrdnerDB, pfad(QStringLiteral("LohnE7.mdb")));
    // The half-written file must be cleared away too, not just kept from replacing the old copy.
    EXPECT_EQ(uebrigeDateien(), QStringList());
}

namespace {

// The trial copy inside the main window on the sample folder.
class KopieImHauptfenster : public orvtest::HauptfensterTest {};

} // namespace

TEST_F(KopieImHauptfenster, DasHauptfensterZeigtDieKopieUndKehrtZurueck)
{
    frmInhalt* haupt = hauptfensterOeffnen();
    // The same menu entry leads both ways; its text names the place one would switch to, so it
    // changes with gInKopie.
    auto* eintrag = haupt->findChild<QAction*>(QStringLiteral("mnuNeubeginn(3)"));
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->text(), QStringLiteral("&Kopie der Lohnverrechnung"));

    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuNeubeginn"), Hauptmenue::Neubeginn::KopieDerLohnverrechnung);
    auto* f = qobject_cast<frmOriginalKopie*>(Fensterverwaltung::Geladen(QStringLiteral("frmOriginalKopie")));
    ASSERT_NE(f, nullptr);
    f->findChild<QPushButton*>(QStringLiteral("cmdWeiter"))->click();
    f->findChild<QRadioButton*>(QStringLiteral("optNeueKopie"))->click();
    f->findChild<QPushButton*>(QStringLiteral("cmdDatenLesen"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(gInKopie);
    // The background's first line warns while the copy is in use and shows the year otherwise.
    EXPECT_EQ(Hintergrundtexte(12000, 9000, 200)[0].text, QStringLiteral("Kopie der Lohnverrechnung!"));
    EXPECT_EQ(eintrag->text(), QStringLiteral("&Original der Lohnverrechnung"));

    // processEvents() does not by itself carry out deferred deletions outside an event loop, so
    // they are sent by hand. Otherwise the closed window could still be found as loaded when the
    // menu opens it again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed window unloads
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmOriginalKopie")), nullptr);

    // Back to the own data: the copy stays on disk.
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuNeubeginn"), Hauptmenue::Neubeginn::KopieDerLohnverrechnung);
    f = qobject_cast<frmOriginalKopie*>(Fensterverwaltung::Geladen(QStringLiteral("frmOriginalKopie")));
    ASSERT_NE(f, nullptr);
    // The window now opens inside the copy and therefore offers the way back; "Weiter" alone
    // completes it.
    EXPECT_TRUE(f->findChild<QRadioButton*>(QStringLiteral("optOriginal"))->isChecked());
    f->findChild<QPushButton*>(QStringLiteral("cmdWeiter"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(gInKopie);
    EXPECT_EQ(Hintergrundtexte(12000, 9000, 200)[0].text, QStringLiteral("Jahr: 2010"));
    EXPECT_EQ(eintrag->text(), QStringLiteral("&Kopie der Lohnverrechnung"));
    // The sample folder is number 1, hence LohnE1.mdb. Returning to the original does not delete
    // the copy.
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Kopien/LohnE1.mdb"))));
}

// With the working directory's name parted from its handle, the copy is made, found, worked in and
// deleted in the held directory: none of it reaches the copy at the name.
TEST_F(frmOriginalKopieTest, KopieGehtDurchDenGriff)
{
    const orvtest::GetrennterGriff griff(arbeitsverzeichnis());
    ASSERT_FALSE(griff.gehalten().isEmpty());
    // A relative path, so the same file can be looked for in the held directory and at the name.
    // The local variable hides the fixture's kopie().
    const QString kopie = QStringLiteral("Kopien/") + basDatenbanken::OrdnerDBDateiname(7, 2010);
    Originalkopie::NeueKopieHerstellen();
    EXPECT_TRUE(QFileInfo::exists(griff.gehalten() + kopie));
    EXPECT_TRUE(Originalkopie::KopieVorhanden());
    Originalkopie::Umschalten(true);
    EXPECT_TRUE(gInKopie);
    Originalkopie::Umschalten(false);
    Originalkopie::KopieLoeschen();
    EXPECT_FALSE(QFileInfo::exists(griff.gehalten() + kopie));
    // The trap is set aside only for this last look by name. Everything the module did before it
    // ran without that exception.
    orvtest::NamensfalleBeiseite selbst;
    EXPECT_FALSE(orvtest::Besteht(pfad(kopie)));
}

// A link put at "Kopien" after the hold, to a private directory of the user's: the new copy, its
// deletion and the work in it each refuse, naming the link, and the private files keep their bytes
// and inodes.
TEST_F(frmOriginalKopieTest, VerweisStattKopienWirdAbgewiesen)
{
    // Ends in a slash, so a file name can be appended directly.
    const QString privat = pfad(QStringLiteral("privat/"));
    const QString db = basDatenbanken::OrdnerDBDateiname(7, 2010);
    {
        // The user's private directory, laid out by the user.
        const orvtest::NamensfalleBeiseite nutzer;
        QDir().mkpath(privat);
        QFile::copy(gVerbindungOrdnerDB, privat + db);
        // A firm name of its own gives the private file bytes that differ from the original's, so
        // overwriting it would be noticed. The bytes are therefore recorded after this step.
        firmenname(privat + db, QStringLiteral("Privat"));
    }
    const QByteArray vorher = orvtest::Dateiinhalt(privat + db);
    const ino_t nummer = orvtest::Dateinummer(privat + db);
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(arbeitsverzeichnis()));
    {
        orvtest::NamensfalleBeiseite nachbar;
        // The real directory must go first, since symlink() fails if the name exists. The link
        // then leads from "Kopien" to the private directory, which holds a database under the very
        // name the copy would have.
        ASSERT_TRUE(QDir(pfad(QStringLiteral("Kopien"))).removeRecursively());
        ASSERT_EQ(::symlink(QFile::encodeName(privat).constData(), QFile::encodeName(pfad(QStringLiteral("Kopien"))).constData()), 0);
    }
    const std::pair<const char*, std::function<void()>> schritte[] = {
        {"NeueKopie", [] { Originalkopie::NeueKopieHerstellen(); }},
        {"KopieLoeschen", [] { Originalkopie::KopieLoeschen(); }},
        {"InDerKopieArbeiten", [] { Originalkopie::Umschalten(true); }},
    };
    for (const auto& [name, schritt] : schritte) {
        SCOPED_TRACE(name);
        // ADD_FAILURE does not end the test, so the remaining steps are still tried; SCOPED_TRACE
        // tells which one failed.
        try {
            schritt();
            ADD_FAILURE() << "nicht abgewiesen";
        } catch (const OrvFehler& f) {
            // The message must name the path and say that it is a link, so that the user can find
            // the cause.
            EXPECT_TRUE(f.text().contains(pfad(QStringLiteral("Kopien")))) << f.text().toStdString();
            EXPECT_TRUE(f.text().contains(QStringLiteral("Verweis"))) << f.text().toStdString();
        }
        EXPECT_FALSE(gInKopie);
    }
    // A file of the right name can be reached through the link, yet it must not count as a copy.
    EXPECT_FALSE(Originalkopie::KopieVorhanden());
    Ortsrechte::ArbeitsverzeichnisLoslassen();
    EXPECT_EQ(orvtest::Dateiinhalt(privat + db), vorher);
    EXPECT_EQ(orvtest::Dateinummer(privat + db), nummer);
    // Hidden files are listed as well, so a leftover with a leading dot would be noticed too.
    EXPECT_EQ(QDir(privat).entryList(QDir::Files | QDir::Hidden), QStringList{db});
}

// A record of a cut-off restore names the folder's files: the folder may be half of two stands, so
// no trial copy is made of it. The window names the restore, and nothing is written under "Kopien".
TEST_F(frmOriginalKopieTest, KeineKopieEinesOrdnersDenEinVermerkNennt)
{
    Pfade::Eigenverzeichnis eigen(pfad(QStringLiteral("Rueckholen-XXXXXX")));
    ASSERT_TRUE(eigen.gueltig());
    ASSERT_TRUE(orvtest::DateiKopieren(pfad(QStringLiteral("LohnE7.mdb")), eigen.durchGriff(QStringLiteral("LohnE7.mdb"))));
    // The wording given here comes back in the message: "Die Rücksicherung" is followed by "vom"
    // and the time, "Ordner 7" appears in brackets. The pair names the folder's database, which is
    // what ties the record to this folder.
    Pfade::Ersetzungsvermerk vermerk(eigen, arbeitsverzeichnis(), QStringLiteral("Die Rücksicherung"), QStringLiteral("Ordner 7"),
                                     {{QStringLiteral("LohnE7.mdb"), QStringLiteral("LohnE7.mdb")}});
    ASSERT_TRUE(vermerk.gueltig());
    vermerk.behalten();
    frmOriginalKopie* f = oeffnen();
    ASSERT_NE(f, nullptr);
    klicken(f, "cmdWeiter");
    option(f, "optNeueKopie")->click();
    klicken(f, "cmdDatenLesen");
    // One message only, and no answer was prepared: the window reports the interrupted restore,
    // makes no copy and stays with the original.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(" | ").toStdString();
    const QString text = m_meldungen->meldungen()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("Mit diesem Ordner kann nicht gearbeitet werden: Die Rücksicherung vom "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(Ordner 7)"))) << text.toStdString();
    EXPECT_FALSE(gInKopie);
    EXPECT_FALSE(Originalkopie::KopieVorhanden());
    EXPECT_EQ(m_oeffnungen, 0);
    // Removes what the test itself laid out, the directory first and then what remains of the
    // replacement in the working directory.
    eigen.entfernen();
    Pfade::UeberholteErsetzungenEntfernen(arbeitsverzeichnis(), {QStringLiteral("LohnE7.mdb")});
}

// The common fixture holds the working directory as a start holds it, so a window's test runs under
// the trap for a name walked: a look at "Kopien" by its name, planted in the copy's work, is noted
// while the clerk makes a new copy through the window (and would fail the test; here it is read and gone).
TEST_F(frmOriginalKopieTest, EinNamenswegInDerKopieFaelltImFensterAuf)
{
    // Without a held directory there would be no handle to go through, and the check below would
    // prove nothing.
    ASSERT_GE(Ortsrechte::ArbeitsverzeichnisGriff(), 0) << "the fixture holds its working directory";
    // Looks at "Kopien" by its name once and then does the real work, so the copy succeeds and the
    // look is the only thing planted.
    Originalkopie::KopiererSetzen([](const QString& quelle, const QString& ziel) {
        (void)QFileInfo::exists(gArbeitsverzeichnis + QStringLiteral("Kopien/"));
        DatenbankKomprimierenNach(quelle, ziel);
    });
    frmOriginalKopie* f = oeffnen();
    ASSERT_NE(f, nullptr);
    klicken(f, "cmdWeiter");
    option(f, "optNeueKopie")->click();
    klicken(f, "cmdDatenLesen");
    // Taken right after the click, before the test uses paths of its own. Reading also empties the
    // list, so the second round starts with none.
    const QStringList funde = orvtest::NamensfalleFunde();
    // Armed again for the second round, whose empty result would otherwise mean nothing.
    orvtest::NamensfalleScharf(true);
    EXPECT_TRUE(gInKopie);
    ASSERT_FALSE(funde.isEmpty());
    EXPECT_TRUE(funde.join(u' ').contains(pfad(QStringLiteral("Kopien")))) << funde.join(u' ').toStdString();
    // Without the planted look the same steps note nothing.
    Originalkopie::KopiererSetzen({});
    // Back to the original, so the second round starts from the same place as the first.
    Originalkopie::Umschalten(false);
    f = oeffnen();
    ASSERT_NE(f, nullptr);
    option(f, "optInDerKopie")->click();
    klicken(f, "cmdWeiter");
    option(f, "optNeueKopie")->click();
    // The first round left a copy behind, so this time the overwrite question comes and needs an
    // answer.
    m_meldungen->antworte(vb::vbYes);
    klicken(f, "cmdDatenLesen");
    EXPECT_EQ(m_meldungen->texte(), QStringList{kFrageUeberschreiben});
    EXPECT_TRUE(gInKopie);
    EXPECT_EQ(orvtest::NamensfalleFunde(), QStringList());
}
