// The directories the program makes for one write in a shared directory: a cleaner removes one a
// kill left only when it carries the mark the program gave it, which nobody else can put into a
// directory of the user's.
#include "Namensfalle.h"
#include "OrvTest.h"
#include "AndererBenutzer.h"
#include "Dateien.h"
#include "Kindstation.h"
#include "platform/Eigenverzeichnis.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class EigenverzeichnisTest : public orvtest::OrvTest {
protected:
    // A directory made by the program in a child killed while it held it.
    QString abgebrochen(const QString& muster)
    {
        const orvtest::NamensfalleBeiseite selbst;
        const QStringList vorher = QDir(arbeitsverzeichnis()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        orvtest::Kindstation kind([&](const orvtest::Kindstation::Pipe& p) {
            const Pfade::Eigenverzeichnis dir(pfad(muster));
            if (dir.gueltig())
                p.halten();
        });
        if (kind.lesen() != 'H')
            return QString();
        kind.beenden(true);
        for (const QString& name : QDir(arbeitsverzeichnis()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (!vorher.contains(name))
                return pfad(name);
        return QString();
    }
    static void schreiben(const QString& pfad, const QByteArray& inhalt, mode_t rechte = 0600)
    {
        const orvtest::NamensfalleBeiseite selbst;
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
        f.write(inhalt);
        f.close();
        ::chmod(QFile::encodeName(pfad).constData(), rechte);
    }
    // What the mark of the directory `pfad` holds, as the program writes it.
    static QByteArray markeFuer(const QString& pfad)
    {
        const orvtest::NamensfalleBeiseite selbst;
        struct stat st {};
        ::stat(QFile::encodeName(pfad).constData(), &st);
        return QByteArray::number(static_cast<qulonglong>(st.st_dev)) + ' ' + QByteArray::number(static_cast<qulonglong>(st.st_ino))
            + '\n';
    }
};

} // namespace

TEST_F(EigenverzeichnisTest, NurEinVerzeichnisMitSeinerMarkeWirdEntfernt)
{
    const QString marke = QString::fromLatin1(Pfade::kEigenmarke);
    struct Fall {
        const char* name;
        std::function<void(const QString& dir)> legen;  // lays the mark (or none) in the plain directory `dir`
        bool entfernt;
    };
    const QString echt = abgebrochen(QStringLiteral("Echt-XXXXXX"));
    ASSERT_FALSE(echt.isEmpty());
    const Fall faelle[] = {
        {"VomProgrammGemacht", {}, true},
        {"OhneMarke", [](const QString&) {}, false},
        {"MarkeEinesAnderenVerzeichnisses",
         [&](const QString& dir) { schreiben(dir + u'/' + marke, orvtest::Dateiinhalt(echt + u'/' + marke)); }, false},
        {"MarkeMitZweitemLink",
         [&](const QString& dir) {
             schreiben(dir + u'/' + marke, markeFuer(dir));
             ASSERT_EQ(::link(QFile::encodeName(dir + u'/' + marke).constData(),
                              QFile::encodeName(dir + QStringLiteral("-zweiter-Link")).constData()),
                       0);
         },
         false},
        {"MarkeAlsVerweis",
         [&](const QString& dir) {
             schreiben(dir + QStringLiteral("-Marke"), markeFuer(dir));
             ASSERT_EQ(::symlink(QFile::encodeName(dir + QStringLiteral("-Marke")).constData(),
                                 QFile::encodeName(dir + u'/' + marke).constData()),
                       0);
         },
         false},
        {"MarkeFuerAndereSchreibbar", [&](const QString& dir) { schreiben(dir + u'/' + marke, markeFuer(dir), 0666); }, false},
        {"MarkeEinesAnderenBenutzers",
         [&](const QString& dir) {
             schreiben(dir + u'/' + marke, markeFuer(dir));
             ASSERT_EQ(::chown(QFile::encodeName(dir + u'/' + marke).constData(), 65534, 65534), 0);
         },
         false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (QString::fromLatin1(fall.name) == QLatin1String("MarkeEinesAnderenBenutzers") && ::geteuid() != 0)
            continue;  // only root can give a file to another user
        QString dir = echt;
        if (fall.legen) {
            // A directory someone made and marked by hand, by its names.
            const orvtest::NamensfalleBeiseite selbst;
            dir = pfad(QString::fromLatin1(fall.name));
            ASSERT_TRUE(QDir().mkpath(dir));
            ::chmod(QFile::encodeName(dir).constData(), 0700);
            fall.legen(dir);
        }
        schreiben(dir + QStringLiteral("/Daten.txt"), "bleibt?");
        EXPECT_EQ(Pfade::ResteverzeichnisEntfernen(dir), fall.entfernt);
        EXPECT_EQ(orvtest::Besteht(dir + QStringLiteral("/Daten.txt")), !fall.entfernt);
        EXPECT_EQ(orvtest::Besteht(dir), !fall.entfernt);
    }
}

// A directory renamed aside while it is in use and replaced by a link: what is written, read and
// moved out by its path through the handle lands in the directory itself, wherever it lies now,
// never behind the link; its removal takes its own files and the emptied directory where it lies,
// and nothing behind the link.
TEST_F(EigenverzeichnisTest, EntfernenGehtDurchDenHandle)
{
    const QString fremd = pfad(QStringLiteral("fremd"));
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(fremd));
    schreiben(fremd + QStringLiteral("/Notiz.txt"), "bleibt");
    Pfade::Eigenverzeichnis dir(pfad(QStringLiteral("Sicherung-XXXXXX")));
    ASSERT_TRUE(dir.gueltig());
    EXPECT_TRUE(dir.unveraendert());
    schreiben(dir.durchGriff(QStringLiteral("LohnE1.mdb")), "Daten");
    const QByteArray name = QFile::encodeName(dir.pfad());
    {
        const orvtest::NamensfalleBeiseite nachbar;
        ASSERT_EQ(::rename(name.constData(), QFile::encodeName(pfad(QStringLiteral("beiseite"))).constData()), 0);
        ASSERT_EQ(::symlink(QFile::encodeName(fremd).constData(), name.constData()), 0);
    }
    EXPECT_FALSE(dir.unveraendert());
    schreiben(dir.durchGriff(QStringLiteral("LohnE1.Dat")), "Status");
    EXPECT_EQ(orvtest::Dateiinhalt(dir.durchGriff(QStringLiteral("LohnE1.mdb"))), QByteArray("Daten"));
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("beiseite/LohnE1.Dat"))), QByteArray("Status"));
    ASSERT_TRUE(dir.hinausbenennen(QStringLiteral("LohnE1.mdb"), pfad(QStringLiteral("LohnE1.mdb"))));
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.mdb"))), QByteArray("Daten"));
    dir.entfernen();
    EXPECT_EQ(orvtest::Eintraege(fremd), QStringList{QStringLiteral("Notiz.txt")});
    EXPECT_EQ(orvtest::Dateiinhalt(fremd + QStringLiteral("/Notiz.txt")), QByteArray("bleibt"));
    {
        const orvtest::NamensfalleBeiseite selbst;
        EXPECT_TRUE(QFileInfo(dir.pfad()).isSymLink());
    }
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("beiseite")))) << "the emptied directory goes where it lies";
}

// ---- A replacement of two files killed at each of its steps, then settled as the next start does.

namespace {

// What happens to the files between the kill and the settling.
enum class Danach {
    Nichts,
    DatenbankNeuVerloren,  // the new database taken out of the own directory (a disk lost it)
    StatusNeuVerloren,     // the same for the new status file
    DatenbankBeschrieben,  // another station commits into the database in place (same file)
    DatenbankVerdichtet,   // another station compacts the database (a new file at its name)
    OrdnerKopiert,         // both files at their names replaced by copies of themselves
    VerzeichnisKopiert,    // the own directory replaced by a copy of itself
};

// Where the kill comes: after the record (nothing exchanged), after the first exchange, after the
// second (before the record goes); then what `danach` does, then the settling. Whether none, some
// or all exchanges took effect and whether the new files still stand decide: none, the record and
// directory go and the files stay as they are; all, the same; some, the rest is exchanged where
// its new file waits and the earlier one stands, else record and directory stay and say which
// files stand.
struct Ersetzungsfall {
    const char* name;
    int getauscht;  // exchanges done before the kill
    Danach danach;
    const char* datenbank;  // the database's bytes afterwards
    const char* status;     // the status file's
    const char* meldung;    // words of the one message
    bool bleibt;            // record and directory stay
};
void PrintTo(const Ersetzungsfall& f, std::ostream* os) { *os << f.name; }

class Ersetzung : public EigenverzeichnisTest, public ::testing::WithParamInterface<Ersetzungsfall> {
protected:
    // Replaces `ziel` by a new file (another inode) holding `inhalt`.
    void neuUnter(const QString& ziel, const QByteArray& inhalt)
    {
        const QString neben = ziel + QStringLiteral(".anders");
        schreiben(neben, inhalt);
        const orvtest::NamensfalleBeiseite selbst;
        ASSERT_EQ(::rename(QFile::encodeName(neben).constData(), QFile::encodeName(ziel).constData()), 0);
    }
};

} // namespace

TEST_P(Ersetzung, WirdNachDemGeregeltWasAnJedemNamenSteht)
{
    const Ersetzungsfall& fall = GetParam();
    schreiben(pfad(QStringLiteral("LohnE1.mdb")), "Datenbank alt");
    schreiben(pfad(QStringLiteral("LohnE1.Dat")), "Status alt");
    orvtest::Kindstation kind([&](const orvtest::Kindstation::Pipe& p) {
        Pfade::Eigenverzeichnis dir(pfad(QStringLiteral("Rueckholen-XXXXXX")));
        schreiben(dir.durchGriff(QStringLiteral("LohnE1.mdb")), "Datenbank neu");
        schreiben(dir.durchGriff(QStringLiteral("LohnE1.Dat")), "Status neu");
        Pfade::Ersetzungsvermerk vermerk(dir, arbeitsverzeichnis(), QStringLiteral("Die Rücksicherung"), QStringLiteral("Ordner 1"),
                                         {{QStringLiteral("LohnE1.mdb"), QStringLiteral("LohnE1.mdb")},
                                          {QStringLiteral("LohnE1.Dat"), QStringLiteral("LohnE1.Dat")}});
        if (!vermerk.gueltig())
            return;
        const char* namen[] = {"LohnE1.mdb", "LohnE1.Dat"};
        for (int i = 0; i < fall.getauscht; ++i) {
            bool getauscht = false;
            if (!dir.tauschen(QString::fromLatin1(namen[i]), pfad(QString::fromLatin1(namen[i])), getauscht))
                return;
        }
        p.halten();
    });
    ASSERT_EQ(kind.lesen(), 'H');
    kind.beenden(true);
    const QStringList reste = orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Rueckholen-[^.]*$")));
    ASSERT_EQ(reste.size(), 1);
    const QString eigen = pfad(reste[0]);
    EXPECT_TRUE(Pfade::ErsetzungVermerkt(eigen));
    const QString db = pfad(QStringLiteral("LohnE1.mdb")), status = pfad(QStringLiteral("LohnE1.Dat"));
    switch (fall.danach) {
    case Danach::Nichts: break;
    case Danach::DatenbankNeuVerloren: ASSERT_TRUE(orvtest::Entfernen(eigen + QStringLiteral("/LohnE1.mdb"))); break;
    case Danach::StatusNeuVerloren: ASSERT_TRUE(orvtest::Entfernen(eigen + QStringLiteral("/LohnE1.Dat"))); break;
    case Danach::DatenbankBeschrieben: {
        const orvtest::NamensfalleBeiseite selbst;
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(" + Buchung");
        break;
    }
    case Danach::DatenbankVerdichtet: neuUnter(db, orvtest::Dateiinhalt(db) + " verdichtet"); break;
    case Danach::OrdnerKopiert:
        neuUnter(db, orvtest::Dateiinhalt(db));
        neuUnter(status, orvtest::Dateiinhalt(status));
        break;
    case Danach::VerzeichnisKopiert: {
        const QString beiseite = pfad(QStringLiteral("beiseite"));
        const orvtest::NamensfalleBeiseite selbst;
        ASSERT_EQ(::rename(QFile::encodeName(eigen).constData(), QFile::encodeName(beiseite).constData()), 0);
        ASSERT_TRUE(QDir().mkdir(eigen));
        ::chmod(QFile::encodeName(eigen).constData(), 0700);
        for (const QString& n : QDir(beiseite).entryList(QDir::Files | QDir::Hidden)) {
            ASSERT_TRUE(QFile::copy(beiseite + u'/' + n, eigen + u'/' + n));
            ::chmod(QFile::encodeName(eigen + u'/' + n).constData(), 0600);
        }
        break;
    }
    }

    const QStringList meldungen = Pfade::ErsetzungenAbschliessen(arbeitsverzeichnis());
    ASSERT_EQ(meldungen.size(), 1) << meldungen.join(" | ").toStdString();
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Die Rücksicherung vom "))) << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains(QString::fromUtf8(fall.meldung))) << meldungen[0].toStdString();
    EXPECT_EQ(orvtest::Dateiinhalt(db), QByteArray(fall.datenbank));
    EXPECT_EQ(orvtest::Dateiinhalt(status), QByteArray(fall.status));
    // The directory goes with the record, once the folder is whole; one that is not the directory
    // the record names is never touched.
    EXPECT_EQ(orvtest::Besteht(eigen), fall.bleibt || fall.danach == Danach::VerzeichnisKopiert);
    EXPECT_EQ(Pfade::ErsetzungVermerkt(eigen), fall.bleibt);
    const QString offen = Pfade::OffeneErsetzung(arbeitsverzeichnis(), {QStringLiteral("LohnE1.mdb")});
    if (fall.bleibt) {
        EXPECT_TRUE(offen.contains(QStringLiteral("Mit diesem Ordner kann nicht gearbeitet werden"))) << offen.toStdString();
        EXPECT_EQ(Pfade::ErsetzungenAbschliessen(arbeitsverzeichnis()), meldungen) << "named again at the next start";
    } else {
        EXPECT_TRUE(offen.isEmpty()) << offen.toStdString();
        EXPECT_TRUE(Pfade::ErsetzungenAbschliessen(arbeitsverzeichnis()).isEmpty()) << "settled once";
    }
}

namespace {
constexpr const char* kFandNichtStatt = "wurde unterbrochen, bevor sie eine Datei ersetzt hatte, und hat nicht stattgefunden";
constexpr const char* kAbgeschlossen = "wurde unterbrochen und jetzt abgeschlossen.";
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Schritte, Ersetzung,
    ::testing::Values(
        // None exchanged: whatever stands stays, what another station committed meanwhile too.
        Ersetzungsfall{"KeinerGetauscht", 0, Danach::Nichts, "Datenbank alt", "Status alt", kFandNichtStatt, false},
        Ersetzungsfall{"KeinerGetauschtNeueDatenbankVerloren", 0, Danach::DatenbankNeuVerloren, "Datenbank alt", "Status alt",
                       kFandNichtStatt, false},
        Ersetzungsfall{"KeinerGetauschtDannGebucht", 0, Danach::DatenbankBeschrieben, "Datenbank alt + Buchung", "Status alt",
                       kFandNichtStatt, false},
        // All exchanged: finished, also where the new database was compacted since.
        Ersetzungsfall{"AlleGetauscht", 2, Danach::Nichts, "Datenbank neu", "Status neu", kAbgeschlossen, false},
        Ersetzungsfall{"AlleGetauschtDannVerdichtet", 2, Danach::DatenbankVerdichtet, "Datenbank neu verdichtet", "Status neu",
                       kAbgeschlossen, false},
        // Some exchanged: the rest put in place where its new file waits.
        Ersetzungsfall{"EinerGetauscht", 1, Danach::Nichts, "Datenbank neu", "Status neu", kAbgeschlossen, false},
        Ersetzungsfall{"EinerGetauschtDannVerdichtet", 1, Danach::DatenbankVerdichtet, "Datenbank neu verdichtet", "Status neu",
                       kAbgeschlossen, false},
        Ersetzungsfall{"EinerGetauschtOrdnerKopiert", 1, Danach::OrdnerKopiert, "Datenbank neu", "Status neu", kAbgeschlossen,
                       false},
        // Some exchanged and the rest's new file gone: kept, and the message says which stand.
        Ersetzungsfall{"EinerGetauschtNeuerStatusVerloren", 1, Danach::StatusNeuVerloren, "Datenbank neu", "Status alt",
                       "Schon ersetzt ist: LohnE1.mdb; noch nicht ersetzt ist: LohnE1.Dat", true},
        // The own directory is not the one the record names: its files are not used; where every
        // name holds its earlier file, or every one its new file, the folder is whole all the same
        // and the record goes, saying so.
        Ersetzungsfall{"EinerGetauschtVerzeichnisKopiert", 1, Danach::VerzeichnisKopiert, "Datenbank neu", "Status alt",
                       "ist nicht das, das sie angelegt hat", true},
        Ersetzungsfall{"KeinerGetauschtVerzeichnisKopiert", 0, Danach::VerzeichnisKopiert, "Datenbank alt", "Status alt",
                       "steht aber ganz wie vor ihr (LohnE1.mdb, LohnE1.Dat)", false},
        Ersetzungsfall{"AlleGetauschtVerzeichnisKopiert", 2, Danach::VerzeichnisKopiert, "Datenbank neu", "Status neu",
                       "steht aber ganz wie zurückgeholt (LohnE1.mdb, LohnE1.Dat)", false}),
    [](const ::testing::TestParamInfo<Ersetzungsfall>& i) { return std::string(i.param.name); });

// The decision alone, for every mix of pairs: none, some or all exchanged, the rest's new files
// waiting or not, one pair that cannot be told.
TEST(Ausgleich, FolgtDemWasGetauschtIst)
{
    using Pfade::Ausgleich;
    using Pfade::Paarstand;
    const Pfade::Paarbefund getauscht{Paarstand::Getauscht, false}, wartet{Paarstand::NichtGetauscht, true},
        fehlt{Paarstand::NichtGetauscht, false}, unklar{Paarstand::Unklar, false};
    const struct {
        const char* name;
        std::vector<Pfade::Paarbefund> paare;
        Ausgleich erwartet;
    } faelle[] = {
        {"KeinerNeueWarten", {wartet, wartet}, Ausgleich::Rueckgaengig},
        {"KeinerNeueFehlen", {fehlt, fehlt}, Ausgleich::Rueckgaengig},
        {"AlleGetauscht", {getauscht, getauscht}, Ausgleich::Abgeschlossen},
        {"EinigeRestWartet", {getauscht, wartet}, Ausgleich::Einsetzen},
        {"EinigeRestFehlt", {getauscht, fehlt}, Ausgleich::Behalten},
        {"EinigeTeilsFehlt", {getauscht, wartet, fehlt}, Ausgleich::Behalten},
        {"EinerUnklar", {getauscht, unklar}, Ausgleich::Behalten},
        {"KeinerAberUnklar", {wartet, unklar}, Ausgleich::Behalten},
        {"KeinPaar", {}, Ausgleich::Behalten},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Pfade::AusgleichWaehlen(f.paare), f.erwartet) << f.name;
}

// A record whose last bytes are lost tells nothing sure of what was exchanged: it is named at
// every start with the directory, and neither it nor the directory goes until the clerk decides.
// A directory a living process holds is not touched.
TEST_F(EigenverzeichnisTest, EinAbgeschnittenerVermerkWirdBeiJedemStartGenannt)
{
    schreiben(pfad(QStringLiteral("LohnE1.mdb")), "Datenbank alt");
    Pfade::Eigenverzeichnis dir(pfad(QStringLiteral("Rueckholen-XXXXXX")));
    schreiben(dir.durchGriff(QStringLiteral("LohnE1.mdb")), "Datenbank neu");
    const QString vermerk = dir.pfad() + QLatin1String(Pfade::kErsetzungsendung);
    {
        Pfade::Ersetzungsvermerk v(dir, arbeitsverzeichnis(), QStringLiteral("Die Rücksicherung"), QStringLiteral("Ordner 1"),
                                   {{QStringLiteral("LohnE1.mdb"), QStringLiteral("LohnE1.mdb")}});
        ASSERT_TRUE(v.gueltig());
        // Held by a living process: left alone.
        EXPECT_TRUE(Pfade::ErsetzungenAbschliessen(arbeitsverzeichnis(), [](int) { return false; }).isEmpty());
        EXPECT_TRUE(Pfade::ErsetzungenAbschliessen(arbeitsverzeichnis()).isEmpty()) << "its writer holds it";
        EXPECT_TRUE(orvtest::Besteht(vermerk));
        const QByteArray ganz = orvtest::Dateiinhalt(vermerk);
        ASSERT_TRUE(ganz.endsWith("ende\n"));
        v.erledigt();
        schreiben(vermerk, ganz.left(ganz.size() - 3));
    }
    for (int start = 0; start < 2; ++start) {
        const QStringList meldungen = Pfade::ErsetzungenAbschliessen(arbeitsverzeichnis());
        ASSERT_EQ(meldungen.size(), 1) << meldungen.join(" | ").toStdString();
        EXPECT_TRUE(meldungen[0].contains(QStringLiteral("kann nicht gelesen werden"))) << meldungen[0].toStdString();
        EXPECT_TRUE(meldungen[0].contains(vermerk)) << meldungen[0].toStdString();
        EXPECT_TRUE(orvtest::Besteht(vermerk));
    }
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.mdb"))), QByteArray("Datenbank alt"));
    EXPECT_EQ(orvtest::Dateiinhalt(dir.durchGriff(QStringLiteral("LohnE1.mdb"))), QByteArray("Datenbank neu"));
}

// Once the record stands, the own directory is opened to the stations where they share the
// directory it lies in (their group, 02770), so that another station can finish what this one
// began; before the record, and in a directory of one user, it stays the owner's alone.
TEST_F(EigenverzeichnisTest, DerVermerkOeffnetDasEigeneVerzeichnisDenStationen)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a directory of the stations' group is made as root";
    for (const bool geteilt : {false, true}) {
        SCOPED_TRACE(geteilt ? "geteilt" : "privat");
        const QString w = pfad(geteilt ? QStringLiteral("geteilt/") : QStringLiteral("privat/"));
        if (geteilt) {
            orvtest::GeteiltesVerzeichnis(w, orvtest::kStationsgruppe, 02770);
        } else {
            ASSERT_TRUE(orvtest::VerzeichnisAnlegen(w));
        }
        Pfade::Eigenverzeichnis dir(w + QStringLiteral("Rueckholen-XXXXXX"));
        ASSERT_TRUE(dir.gueltig());
        schreiben(dir.durchGriff(QStringLiteral("LohnE1.mdb")), "Datenbank neu");
        struct stat st {};
        ASSERT_EQ(::fstat(dir.handle(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        Pfade::Ersetzungsvermerk vermerk(dir, w, QStringLiteral("Die Rücksicherung"), QStringLiteral("Ordner 1"),
                                         {{QStringLiteral("LohnE1.mdb"), QStringLiteral("LohnE1.mdb")}});
        ASSERT_TRUE(vermerk.gueltig());
        ASSERT_EQ(::fstat(dir.handle(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, geteilt ? 02770u : 0700u);
        if (geteilt) {
            EXPECT_EQ(st.st_gid, orvtest::kStationsgruppe);
        }
    }
}
