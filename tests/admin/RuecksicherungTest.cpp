// Restoring a backup: the internal stands, the archives of a directory, and the restore that
// checks an archive whole before a live file changes.
#include "AdminTestbasis.h"
#include "Dateien.h"
#include "Fallen.h"
#include "Gehilfe.h"
#include "Griffwege.h"
#include "Namensfalle.h"
#include "Kindstation.h"

#include "Grundlagen/RuecksicherungsSperre.h"
#include "admin/ExterneSicherung.h"
#include "admin/Ruecksicherung.h"
#include "data/InterneSicherung.h"
#include "platform/Eigenverzeichnis.h"
#include "platform/Fehler.h"
#include "platform/Ortsrechte.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Ruecksicherung;

namespace {

class RuecksicherungTest : public admintest::AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        // Folder 5's files in a directory of their own, and folder 7 living in the working directory.
        const orvtest::NamensfalleBeiseite selbst;
        QDir().mkpath(pfad(QStringLiteral("quelle")));
        QDir().mkpath(pfad(QStringLiteral("sicher")));
        QDir().mkpath(pfad(QStringLiteral("IntSicherung")));
        orvtest::DateiKopieren(pfad(QStringLiteral("LohnE1.mdb")), pfad(QStringLiteral("quelle/LohnE5.mdb")));
        schreiben(QStringLiteral("quelle/LohnE5.Dat"), "Status fuenf");
        orvtest::DateiKopieren(pfad(QStringLiteral("LohnE1.mdb")), pfad(QStringLiteral("LohnE7.mdb")));
        Datenbank(pfad(QStringLiteral("LohnE7.mdb"))).ausfuehren(QStringLiteral("CREATE TABLE Sieben (x)"));
        schreiben(QStringLiteral("LohnE7.Dat"), "Status sieben");
    }
    void schreiben(const QString& name, const QByteArray& inhalt)
    {
        const orvtest::NamensfalleBeiseite selbst;
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QString archivFuenf(QList<ZipArchiv::Eintrag> eintraege = {})
    {
        if (eintraege.isEmpty())
            eintraege = {{QStringLiteral("LohnE5.mdb"), pfad(QStringLiteral("quelle/LohnE5.mdb"))},
                         {QStringLiteral("LohnE5.Dat"), pfad(QStringLiteral("quelle/LohnE5.Dat"))}};
        const QString archiv = pfad(QStringLiteral("sicher/LohnE005, Stand 12.03.2010.SIC"));
        const orvtest::NamensfalleBeiseite selbst;
        ZipArchiv::Schreiben(archiv, eintraege);
        return archiv;
    }
    Auftrag auftrag(const QString& archiv, int16_t ziel)
    {
        Auftrag a;
        a.archiv = archiv;
        a.arbeitsverzeichnis = arbeitsverzeichnis();
        a.jahr = 2010;
        a.archivOrdner = 5;
        a.zielOrdner = ziel;
        a.standASchreiben = true;
        return a;
    }
    // Every file of the working directory with its bytes.
    QMap<QString, QByteArray> bestand() const
    {
        const orvtest::NamensfalleBeiseite selbst;
        QMap<QString, QByteArray> b;
        for (const QString& name : QDir(arbeitsverzeichnis()).entryList(QDir::Files | QDir::Hidden))
            b[name] = orvtest::Dateiinhalt(pfad(name));
        b[QStringLiteral("Verzeichnisse")] = QDir(arbeitsverzeichnis()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).join(u',').toUtf8();
        return b;
    }
};

} // namespace

TEST_F(RuecksicherungTest, FuenfInSiebenMitStandADavor)
{
    const QByteArray siebenVorher = orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.mdb")));
    ASSERT_EQ(Wiederherstellen(auftrag(archivFuenf(), 7)), Ergebnis::Fertig);
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.mdb"))), orvtest::Dateiinhalt(pfad(QStringLiteral("quelle/LohnE5.mdb"))));
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.Dat"))), QByteArray("Status fuenf"));
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("LohnE5.mdb"))));
    // Folder 7's former state is its stand A now.
    const QString standA = pfad(InterneSicherung::Archivname(7, u'A', 2010));
    EXPECT_EQ(standA, pfad(QStringLiteral("IntSicherung/E007A.SIC")));
    // The test's own look into the stand, unpacked outside the working directory.
    ASSERT_EQ(ZipArchiv::Auspacken(standA, aussen()), ZipArchiv::Ergebnis::Fertig);
    // The stand is a snapshot of folder 7's database: its tables, not its bytes.
    {
        Datenbank stand(aussen(QStringLiteral("LohnE7.mdb")));
        EXPECT_TRUE(stand.tabelleVorhanden(QStringLiteral("Sieben")));
        EXPECT_EQ(stand.wert(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    }
    EXPECT_FALSE(siebenVorher.isEmpty());
    EXPECT_EQ(orvtest::Dateiinhalt(aussen(QStringLiteral("LohnE7.Dat"))), QByteArray("Status sieben"));
    EXPECT_TRUE(orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Rueckholen-"))).isEmpty());
}

// The restored database is one of the working directory: the owner's only, the group's as well
// where the directory is the group's; never anyone else's.
TEST_F(RuecksicherungTest, DieWiederhergestellteDatenbankHatDieRechteDesArbeitsverzeichnisses)
{
    const mode_t vorher = ::umask(022);
    // The archive is written once while the working directory is the user's alone: in a directory
    // its group may change, a private "sicher" inside it is no target (a member could swap it).
    const QString archiv = archivFuenf();
    for (const auto& [verzeichnis, erwartet] : {std::pair{0755, 0600}, std::pair{0775, 0600}, std::pair{02775, 0660}}) {
        orvtest::RechteSetzen(arbeitsverzeichnis(), verzeichnis);
        orvtest::Entfernen(pfad(QStringLiteral("LohnE5.mdb")));
        ASSERT_EQ(Wiederherstellen(auftrag(archiv, 0)), Ergebnis::Fertig);
        EXPECT_EQ(orvtest::Dateirechte(pfad(QStringLiteral("LohnE5.mdb"))), erwartet) << std::oct << verzeichnis;
    }
    ::umask(vorher);
}

TEST_F(RuecksicherungTest, OhneZielUnterDenNamenDesArchivs)
{
    ASSERT_EQ(Wiederherstellen(auftrag(archivFuenf(), 0)), Ergebnis::Fertig);
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE5.Dat"))), QByteArray("Status fuenf"));
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("LohnE5.mdb"))));
    EXPECT_EQ(WiederhergestellterOrdner(auftrag(QString(), 0)), 5);
}

namespace {

struct Fall {
    const char* name;
    Ergebnis erwartet;
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }
class RuecksicherungAbgelehnt : public RuecksicherungTest, public ::testing::WithParamInterface<Fall> {};

// The free room of the working directory as a test sets it, for the time of a case.
struct FreierPlatz {
    explicit FreierPlatz(int64_t bytes) { Pfade::SpeicherleserSetzen([bytes](const QString&) { return bytes; }); }
    ~FreierPlatz() { Pfade::SpeicherleserSetzen({}); }
};

} // namespace

// Whatever is wrong with an archive, every file of the working directory stays byte for byte.
TEST_P(RuecksicherungAbgelehnt, LaesstJedeDateiWieSieWar)
{
    const std::string fall = GetParam().name;
    const QString db = pfad(QStringLiteral("quelle/LohnE5.mdb"));
    const QString dat = pfad(QStringLiteral("quelle/LohnE5.Dat"));
    QString archiv;
    Auftrag a;
    if (fall == "Damaged") {
        archiv = archivFuenf();
        const orvtest::NamensfalleBeiseite selbst;
        QFile f(archiv);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(3000);
        f.putChar('\x55');
        f.putChar('\xaa');
    } else if (fall == "Missing") {
        archiv = pfad(QStringLiteral("sicher/LohnE005, Stand 01.01.2010.SIC"));
    } else if (fall == "ParentDirectory") {
        archiv = archivFuenf({{QStringLiteral("LohnE5.Dat"), dat}, {QStringLiteral("../LohnAllgemein.mdb"), db}});
    } else if (fall == "AbsoluteName") {
        archiv = archivFuenf({{QStringLiteral("LohnE5.Dat"), dat}, {pfad(QStringLiteral("LohnE7.mdb")), db}});
    } else if (fall == "OtherFolder") {
        archiv = archivFuenf({{QStringLiteral("LohnE5.mdb"), db}, {QStringLiteral("LohnE9.mdb"), db}});
    } else if (fall == "GeneralDatabase") {
        archiv = archivFuenf({{QStringLiteral("LohnE5.mdb"), db}, {QStringLiteral("LohnAllgemein.mdb"), db}});
    } else if (fall == "NotOurDatabase") {
        schreiben(QStringLiteral("quelle/alt.mdb"), QByteArray("\x00\x01\x00\x00Standard Jet DB", 19) + QByteArray(4000, 'j'));
        archiv = archivFuenf({{QStringLiteral("LohnE5.mdb"), pfad(QStringLiteral("quelle/alt.mdb"))}, {QStringLiteral("LohnE5.Dat"), dat}});
    } else if (fall == "NoDatabase") {
        archiv = archivFuenf({{QStringLiteral("LohnE5.Dat"), dat}});
    } else if (fall == "Cancelled") {
        archiv = archivFuenf();
    } else if (fall == "TornDatabase") {
        // A stand copied while a writer committed: it opens, but a table's pages do not fit.
        int seite = 0, groesse = 0;
        {
            Datenbank d(db);
            seite = d.wert(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Stammdaten'")).toInt();
            groesse = d.wert(QStringLiteral("PRAGMA page_size")).toInt();
        }
        ASSERT_GT(seite, 1);
        {
            const orvtest::NamensfalleBeiseite selbst;
            QFile f(db);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(qint64(seite - 1) * groesse);
            f.write(QByteArray(64, '\x7f'));
        }
        ASSERT_EQ(DatenbankPruefen(db, 0), Datenbankzustand::Ansprechbar);
        archiv = archivFuenf();
    } else if (fall == "NewerSchema") {
        Datenbank(db).ausfuehren(QStringLiteral("UPDATE \"DBVersion\" SET \"DBVersion\" = 99"));
        archiv = archivFuenf();
    } else if (fall == "GeneralDatabaseUnderTheFoldersName") {
        archiv = archivFuenf({{QStringLiteral("LohnE5.mdb"), pfad(QStringLiteral("LohnAllgemein.mdb"))}, {QStringLiteral("LohnE5.Dat"), dat}});
    } else if (fall == "BeyondTheFreeRoom") {
        archiv = archivFuenf();
    } else if (fall == "DeclaresFarMoreThanItsSize") {
        archiv = archivFuenf();
        ASSERT_TRUE(orvtest::AngegebeneGroesseSetzen(archiv, "LohnE5.mdb", 0x7fffffff));
    }
    // Room enough but for one case: the working directory has 4 KiB left.
    const FreierPlatz platz(fall == "BeyondTheFreeRoom" ? 4096 : int64_t(1) << 40);
    a = auftrag(archiv, 7);
    if (fall == "Cancelled")
        a.fortschritt = [](double anteil) { return anteil < 0.5; };
    const auto vorher = bestand();
    EXPECT_EQ(Wiederherstellen(a), GetParam().erwartet);
    EXPECT_EQ(bestand(), vorher);
    EXPECT_FALSE(Fehlermeldung(GetParam().erwartet, archiv, 5).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, RuecksicherungAbgelehnt,
    ::testing::Values(Fall{"Damaged", Ergebnis::Beschaedigt}, Fall{"Missing", Ergebnis::KeinArchiv},
                      Fall{"ParentDirectory", Ergebnis::FremdeDateien}, Fall{"AbsoluteName", Ergebnis::FremdeDateien},
                      Fall{"OtherFolder", Ergebnis::FremdeDateien}, Fall{"GeneralDatabase", Ergebnis::FremdeDateien},
                      Fall{"NotOurDatabase", Ergebnis::KeineDatenbank}, Fall{"NoDatabase", Ergebnis::KeineDatenbank},
                      Fall{"Cancelled", Ergebnis::Abgebrochen}, Fall{"TornDatabase", Ergebnis::Beschaedigt},
                      Fall{"NewerSchema", Ergebnis::KeineDatenbank},
                      Fall{"GeneralDatabaseUnderTheFoldersName", Ergebnis::KeineDatenbank},
                      Fall{"BeyondTheFreeRoom", Ergebnis::ZuGross}, Fall{"DeclaresFarMoreThanItsSize", Ergebnis::ZuGross}),
    [](const auto& info) { return std::string(info.param.name); });

// A member that unpacks beyond the size it declares (the data of a whole folder behind an entry
// of 1,000 bytes) stops there: nothing beyond is read or written, and every live file stays.
TEST_F(RuecksicherungTest, EinMitgliedUeberSeineAngegebeneGroesseHinausWirdNichtWeiterGeschrieben)
{
    const QString archiv = archivFuenf();
    ASSERT_TRUE(orvtest::AngegebeneGroesseSetzen(archiv, "LohnE5.mdb", 1000));
    Auftrag a = auftrag(archiv, 7);
    double hoechsterAnteil = 0;
    a.fortschritt = [&](double anteil) {
        hoechsterAnteil = std::max(hoechsterAnteil, anteil);
        return true;
    };
    const auto vorher = bestand();
    EXPECT_EQ(Wiederherstellen(a), Ergebnis::Beschaedigt);
    EXPECT_LE(hoechsterAnteil, 1.0);
    EXPECT_EQ(bestand(), vorher);
}

TEST_F(RuecksicherungTest, StaendeUndArchiveEinesVerzeichnisses)
{
    schreiben(InterneSicherung::Archivname(5, u'B', 2010), "b");
    schreiben(InterneSicherung::Archivname(6, u'A', 2010), "anderer Ordner");
    schreiben(QStringLiteral("IntSicherung/E005D.SIC"), "kein Stand");
    const auto staende = InterneStaende(arbeitsverzeichnis(), 5, 2010);
    EXPECT_FALSE(staende[0].vorhanden);
    EXPECT_TRUE(staende[1].vorhanden);
    EXPECT_FALSE(staende[2].vorhanden);
    EXPECT_EQ(InterneSicherung::Archivname(5, u'B', 2001), QStringLiteral("IntSicherung/005B.SIC"));
    EXPECT_EQ(Standzeit(QDateTime(QDate(2010, 3, 15), QTime(10, 5))), QStringLiteral("Montag 15.03.2010, 10:05"));

    archivFuenf();
    schreiben(QStringLiteral("sicher/lohne007, Stand 01.02.2010.sic"), "x");
    schreiben(QStringLiteral("sicher/Fibu001.SIC"), "x");
    QStringList archive = Archive(pfad(QStringLiteral("sicher")));
    archive.sort();
    EXPECT_EQ(archive, (QStringList{QStringLiteral("LohnE005, Stand 12.03.2010.SIC"), QStringLiteral("lohne007, Stand 01.02.2010.sic")}));
    EXPECT_EQ(ArchivOrdner(QStringLiteral("LohnE005, Stand 12.03.2010.SIC")), 5);
    EXPECT_EQ(ArchivOrdner(QStringLiteral("Lohn012, Stand 12.03.2001.SIC")), 12);
    EXPECT_EQ(ArchivOrdner(QStringLiteral("Lohn.SIC")), 0);
}

// The restore window lists the stands it restores: with the working directory's name parted from
// its handle, those of the held directory, not those a copy at the name holds.
TEST_F(RuecksicherungTest, StaendeDesGehaltenenVerzeichnisses)
{
    schreiben(InterneSicherung::Archivname(5, u'B', 2010), "b");
    const orvtest::GetrennterGriff griff(arbeitsverzeichnis());
    ASSERT_FALSE(griff.gehalten().isEmpty());
    {
        orvtest::NamensfalleBeiseite selbst;
        ASSERT_TRUE(orvtest::Entfernen(pfad(InterneSicherung::Archivname(5, u'B', 2010))));
        schreiben(InterneSicherung::Archivname(5, u'A', 2010), "nur in der Kopie");
    }
    const auto staende = InterneStaende(arbeitsverzeichnis(), 5, 2010);
    EXPECT_FALSE(staende[0].vorhanden);
    EXPECT_TRUE(staende[1].vorhanden);
}

// A link put at "IntSicherung" after the hold refuses the restore of a stand before its archive is
// read, naming the link; what it leads to (the user's own stands elsewhere) stays as it was.
TEST_F(RuecksicherungTest, VerweisStattIntSicherungWirdNichtGelesen)
{
    const QString privat = pfad(QStringLiteral("privat"));
    {
        const orvtest::NamensfalleBeiseite selbst;
        QDir().mkpath(privat);
        ZipArchiv::Schreiben(privat + QStringLiteral("/E007A.SIC"),
                             {{QStringLiteral("LohnE7.mdb"), pfad(QStringLiteral("quelle/LohnE5.mdb"))}});
    }
    const QByteArray privatVorher = orvtest::Dateiinhalt(privat + QStringLiteral("/E007A.SIC"));
    const ino_t privatNummer = orvtest::Dateinummer(privat + QStringLiteral("/E007A.SIC"));
    const QByteArray ordnerVorher = orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.mdb")));
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(arbeitsverzeichnis()));
    {
        orvtest::NamensfalleBeiseite nachbar;
        ASSERT_TRUE(QDir(pfad(QStringLiteral("IntSicherung"))).removeRecursively());
        ASSERT_EQ(::symlink(QFile::encodeName(privat).constData(), QFile::encodeName(pfad(QStringLiteral("IntSicherung"))).constData()), 0);
    }
    Auftrag a;
    a.archiv = arbeitsverzeichnis() + InterneSicherung::Archivname(7, u'A', 2010);
    a.arbeitsverzeichnis = arbeitsverzeichnis();
    a.jahr = 2010;
    a.archivOrdner = 7;
    EXPECT_EQ(Wiederherstellen(a), Ergebnis::Verwehrt);
    const QString meldung = Fehlermeldung(Ergebnis::Verwehrt, a.archiv, 7, a.nichtErsetzt);
    EXPECT_TRUE(meldung.contains(pfad(QStringLiteral("IntSicherung")))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("Verweis"))) << meldung.toStdString();
    Ortsrechte::ArbeitsverzeichnisLoslassen();
    EXPECT_EQ(orvtest::Dateiinhalt(privat + QStringLiteral("/E007A.SIC")), privatVorher);
    EXPECT_EQ(orvtest::Dateinummer(privat + QStringLiteral("/E007A.SIC")), privatNummer);
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.mdb"))), ordnerVorher);
}

// ---- Member names: exactly the database and status file of the archive's folder, written under
// the names of the folder restored into.

namespace {

struct Namensfall {
    const char* name;
    std::vector<const char*> mitglieder;  // "db" or "dat" stands for the file's content
    int16_t ziel;
    Ergebnis erwartet;
    const char* geschriebenDb;  // the database file that must hold the archive's database
    const char* geschriebenDat;
};
void PrintTo(const Namensfall& f, std::ostream* os) { *os << f.name; }
class RuecksicherungNamen : public RuecksicherungTest, public ::testing::WithParamInterface<Namensfall> {};

} // namespace

TEST_P(RuecksicherungNamen, GenauDieDateienDesOrdners)
{
    const Namensfall& f = GetParam();
    QList<ZipArchiv::Eintrag> eintraege;
    for (const char* m : f.mitglieder) {
        const QString name = QString::fromUtf8(m);
        const bool dat = name.endsWith(QLatin1String(".Dat"), Qt::CaseInsensitive) || name.endsWith(QLatin1String(".dat"));
        eintraege.append({name, pfad(dat ? QStringLiteral("quelle/LohnE5.Dat") : QStringLiteral("quelle/LohnE5.mdb"))});
    }
    // A status file of folder 5 already in place, to see which one the restore writes.
    schreiben(QStringLiteral("LohnE5.Dat"), "alt fuenf");
    const auto vorher = bestand();
    EXPECT_EQ(Wiederherstellen(auftrag(archivFuenf(eintraege), f.ziel)), f.erwartet);
    if (f.erwartet != Ergebnis::Fertig) {
        EXPECT_EQ(bestand(), vorher);
        return;
    }
    auto nachher = bestand();
    EXPECT_EQ(nachher.take(QString::fromUtf8(f.geschriebenDb)), orvtest::Dateiinhalt(pfad(QStringLiteral("quelle/LohnE5.mdb"))));
    if (f.geschriebenDat) {
        EXPECT_EQ(nachher.take(QString::fromUtf8(f.geschriebenDat)), QByteArray("Status fuenf"));
    }
    // Nothing else was written: every other file as it was, no stray file (the target's stand A
    // lies in "IntSicherung").
    QStringList andere;
    for (auto it = nachher.cbegin(); it != nachher.cend(); ++it)
        if (it.key() != QLatin1String("Verzeichnisse") && (!vorher.contains(it.key()) || vorher.value(it.key()) != it.value()))
            andere << it.key();
    EXPECT_TRUE(andere.isEmpty()) << andere.join(u',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, RuecksicherungNamen,
    ::testing::Values(
        Namensfall{"ExactNamesNoTarget", {"LohnE5.mdb", "LohnE5.Dat"}, 0, Ergebnis::Fertig, "LohnE5.mdb", "LohnE5.Dat"},
        Namensfall{"ExactNamesSameFolder", {"LohnE5.mdb", "LohnE5.Dat"}, 5, Ergebnis::Fertig, "LohnE5.mdb", "LohnE5.Dat"},
        Namensfall{"ExactNamesOtherFolder", {"LohnE5.mdb", "LohnE5.Dat"}, 7, Ergebnis::Fertig, "LohnE7.mdb", "LohnE7.Dat"},
        Namensfall{"DatabaseOnlyOtherFolder", {"LohnE5.mdb"}, 7, Ergebnis::Fertig, "LohnE7.mdb", nullptr},
        Namensfall{"LowerCaseNoTarget", {"lohne5.MDB", "LohnE5.Dat"}, 0, Ergebnis::FremdeDateien, nullptr, nullptr},
        Namensfall{"LowerCaseOtherFolder", {"lohne5.MDB", "LohnE5.Dat"}, 7, Ergebnis::FremdeDateien, nullptr, nullptr},
        Namensfall{"StatusInCapitals", {"LohnE5.mdb", "LOHNE5.dat"}, 5, Ergebnis::FremdeDateien, nullptr, nullptr},
        Namensfall{"LeadingZero", {"LohnE05.mdb", "LohnE5.Dat"}, 0, Ergebnis::FremdeDateien, nullptr, nullptr},
        Namensfall{"LeadingZeroOtherFolder", {"LohnE05.mdb"}, 7, Ergebnis::FremdeDateien, nullptr, nullptr},
        Namensfall{"Program", {"LohnE5.mdb", "LohnE5.exe"}, 0, Ergebnis::FremdeDateien, nullptr, nullptr},
        Namensfall{"LockHolderFile", {"LohnE5.mdb", "LohnE5.Sperre"}, 5, Ergebnis::FremdeDateien, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A station killed in the middle of a write leaves a journal beside the database.

TEST_F(RuecksicherungTest, EinVerwaistesJournalRolltNichtInDieWiederhergestellteDatenbank)
{
    // The sound stand A of folder 7: its database with fifteen rows of its own.
    orvtest::DateiKopieren(pfad(QStringLiteral("LohnE1.mdb")), pfad(QStringLiteral("quelle/LohnE7.mdb")));
    {
        Datenbank d(pfad(QStringLiteral("quelle/LohnE7.mdb")));
        d.ausfuehren(QStringLiteral("CREATE TABLE Archiv (n INTEGER)"));
        for (int i = 1; i <= 15; ++i)
            d.ausfuehren(QStringLiteral("INSERT INTO Archiv (n) VALUES (?)"), {i});
    }
    schreiben(QStringLiteral("quelle/LohnE7.Dat"), "Status sieben alt");
    const QString standA = pfad(InterneSicherung::Archivname(7, u'A', 2010));
    {
        const orvtest::NamensfalleBeiseite selbst;
        ZipArchiv::Schreiben(standA, {{QStringLiteral("LohnE7.mdb"), pfad(QStringLiteral("quelle/LohnE7.mdb"))},
                                      {QStringLiteral("LohnE7.Dat"), pfad(QStringLiteral("quelle/LohnE7.Dat"))}});
    }

    // Another station writes a large change into folder 7 and is killed before its commit: part of
    // the change already stands in the file, the journal with the old pages beside it.
    const QString live = pfad(QStringLiteral("LohnE7.mdb"));
    orvtest::Kindstation kind([&](const orvtest::Kindstation::Pipe& p) {
        Datenbank d(live);
        d.ausfuehren(QStringLiteral("PRAGMA cache_size = 10"));
        d.ausfuehren(QStringLiteral("BEGIN IMMEDIATE"));
        d.ausfuehren(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                    "INSERT INTO Sieben (x) SELECT randomblob(1000) FROM n"));
        p.halten();
    });
    const char z = kind.lesen();
    kind.beenden(true);
    ASSERT_EQ(z, 'H');
    ASSERT_GT(orvtest::Dateiinhalt(live + QStringLiteral("-journal")).size(), 0);

    Auftrag a = auftrag(standA, 0);
    a.archivOrdner = 7;
    a.standASchreiben = false;
    ASSERT_EQ(Wiederherstellen(a), Ergebnis::Fertig);
    EXPECT_FALSE(orvtest::Besteht(live + QStringLiteral("-journal")));
    Datenbank d(live);
    EXPECT_EQ(d.wert(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(d.wert(QStringLiteral("SELECT COUNT(*) FROM Archiv")).toInt(), 15);
    EXPECT_FALSE(d.tabelleVorhanden(QStringLiteral("Sieben")));
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.Dat"))), QByteArray("Status sieben alt"));
}

// A journal that a living station holds is its write under way: the restore waits for nobody and
// changes nothing.
TEST_F(RuecksicherungTest, EineLaufendeSchreibungAndererStationLehntAb)
{
    const QString live = pfad(QStringLiteral("LohnE7.mdb"));
    Datenbank schreiber(live);
    Transaktion t(schreiber);
    schreiber.ausfuehren(QStringLiteral("INSERT INTO Sieben (x) VALUES (1)"));
    ASSERT_TRUE(orvtest::Besteht(live + QStringLiteral("-journal")));
    const auto vorher = bestand();
    EXPECT_EQ(Wiederherstellen(auftrag(archivFuenf(), 7)), Ergebnis::Belegt);
    EXPECT_EQ(bestand(), vorher);
    EXPECT_FALSE(Fehlermeldung(Ergebnis::Belegt, QString(), 7).isEmpty());
}

// A station of a group directory without the sticky bit renames the restore's own directory aside
// while the archive is unpacked and puts a link to a directory of his in its place, with a folder
// database of his under the unpacked database's name: the restore unpacks, checks and moves only
// its own files, through the directory's handle. The folder is the restored one, his file stays
// where he put it, nothing of the folder reaches his directory, and the emptied directory goes.
TEST_F(RuecksicherungTest, EinUntergeschobenesVerzeichnisBringtKeineFremdeDatenbank)
{
    if (!orvtest::BenutzerwechselMoeglich())
        GTEST_SKIP() << "only root can run a piece of work as another user";
    const QString archiv = archivFuenf();
    const QString nachbar = pfad(QStringLiteral("nachbar"));
    QByteArray seine;
    {
        // The neighbour's directory with a database of his, laid out as his own act.
        const orvtest::NamensfalleBeiseite nachbarn;
        ASSERT_TRUE(QDir().mkpath(nachbar));
        orvtest::DateiKopieren(pfad(QStringLiteral("LohnE1.mdb")), nachbar + QStringLiteral("/LohnE5.mdb"));
        Datenbank(nachbar + QStringLiteral("/LohnE5.mdb")).ausfuehren(QStringLiteral("CREATE TABLE Nachbar (x)"));
        seine = orvtest::Dateiinhalt(nachbar + QStringLiteral("/LohnE5.mdb"));
        orvtest::StationGeben(arbeitsverzeichnis(), orvtest::kStationA);
        for (const auto& [name, rechte] : {std::pair{nachbar, 0777}, std::pair{nachbar + QStringLiteral("/LohnE5.mdb"), 0666}}) {
            ASSERT_EQ(::chown(QFile::encodeName(name).constData(), orvtest::kStationB.uid, orvtest::kStationB.gid), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), mode_t(rechte)), 0);
        }
    }
    const orvtest::Gehilfe anderer(orvtest::kStationB, [&] {
        const QStringList da = QDir(arbeitsverzeichnis()).entryList({QStringLiteral("Rueckholen-*")}, QDir::Dirs);
        return da.size() == 1 && orvtest::GegenVerweisTauschen(pfad(da.first()), nachbar);
    });
    ASSERT_TRUE(anderer.bereit());

    EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kStationA,
                                   [&] {
                                       Auftrag a = auftrag(archiv, 7);
                                       a.standASchreiben = false;
                                       bool gebeten = false, getauscht = false;
                                       a.fortschritt = [&](double) {
                                           if (!gebeten) {
                                               gebeten = true;
                                               getauscht = anderer.bitten();
                                           }
                                           return true;
                                       };
                                       return Wiederherstellen(a) == Ergebnis::Fertig && getauscht;
                                   },
                                   60, 007),
              orvtest::Kindergebnis::Ja);
    EXPECT_TRUE(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.mdb"))) == orvtest::Dateiinhalt(pfad(QStringLiteral("quelle/LohnE5.mdb"))))
        << "the folder is the restored one";
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.Dat"))), QByteArray("Status fuenf"));
    EXPECT_EQ(orvtest::Eintraege(nachbar), QStringList{QStringLiteral("LohnE5.mdb")});
    EXPECT_TRUE(orvtest::Dateiinhalt(nachbar + QStringLiteral("/LohnE5.mdb")) == seine) << "his file stays as it was";
    {
        const orvtest::NamensfalleBeiseite selbst;
        EXPECT_EQ(QDir(arbeitsverzeichnis()).entryList({QStringLiteral("Rueckholen-*")}, QDir::Dirs | QDir::NoSymLinks), QStringList());
    }
}

// A record of a restore of folder 7 names the folder's files. While its restore runs (the record
// held), another restore of the folder and every write into it are refused, naming it; once it was
// left cut off and kept, every write is still refused, the restore's own lock goes on, and a new
// restore makes the folder whole and takes the out-of-date record and its directory with it.
TEST_F(RuecksicherungTest, EinOffenerVermerkSperrtDenOrdnerBisZurNaechstenRuecksicherung)
{
    gArbeitsverzeichnis = arbeitsverzeichnis();
    gOrdner = 7;
    gAbrechnungsjahr = 2010;
    gDateipraefix = QStringLiteral("LohnE");
    const auto schreibenVerweigert = [](const char* worte) {
        try {
            const Ordnersperre sperre;
        } catch (const OrvMeldung& m) {
            return m.text().contains(QString::fromUtf8(worte)) && m.text().contains(QStringLiteral("(Ordner 7)"));
        }
        return false;
    };
    QString eigenpfad;
    {
        Pfade::Eigenverzeichnis eigen(pfad(QStringLiteral("Rueckholen-XXXXXX")));
        ASSERT_TRUE(eigen.gueltig());
        for (const QString& n : {QStringLiteral("LohnE7.mdb"), QStringLiteral("LohnE7.Dat")})
            ASSERT_TRUE(orvtest::DateiKopieren(pfad(n), eigen.durchGriff(n)));
        Pfade::Ersetzungsvermerk vermerk(eigen, arbeitsverzeichnis(), QStringLiteral("Die Rücksicherung"), QStringLiteral("Ordner 7"),
                                         {{QStringLiteral("LohnE7.mdb"), QStringLiteral("LohnE7.mdb")},
                                          {QStringLiteral("LohnE7.Dat"), QStringLiteral("LohnE7.Dat")}});
        ASSERT_TRUE(vermerk.gueltig());
        const auto vorher = bestand();
        EXPECT_EQ(Wiederherstellen(auftrag(archivFuenf(), 7)), Ergebnis::Belegt);
        EXPECT_EQ(bestand(), vorher);
        EXPECT_TRUE(schreibenVerweigert("läuft gerade"));
        vermerk.behalten();
        eigenpfad = eigen.pfad();
        eigen.behalten();
    }
    EXPECT_TRUE(schreibenVerweigert("Mit diesem Ordner kann nicht gearbeitet werden"));
    EXPECT_NO_THROW(basSubAllg::RuecksicherungsSperre());
    EXPECT_EQ(Wiederherstellen(auftrag(archivFuenf(), 7)), Ergebnis::Fertig);
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.Dat"))), QByteArray("Status fuenf"));
    EXPECT_FALSE(Pfade::ErsetzungVermerkt(eigenpfad));
    EXPECT_FALSE(orvtest::Besteht(eigenpfad)) << "the out-of-date record's directory goes with it";
    EXPECT_NO_THROW(Ordnersperre());
}

namespace {

// A restore of folder 5's archive into folder 7 cut right after its database's exchange (its step
// hook throws there, as a kill would stop it): folder 7 holds the restored database beside its
// earlier status file, and the record and the unpacking directory stay.
class HalberOrdner : public RuecksicherungTest {
protected:
    void SetUp() override
    {
        RuecksicherungTest::SetUp();
        SchritthakenSetzen([](const char* schritt) {
            if (std::string_view(schritt) == "Datenbank getauscht")
                throw std::runtime_error("abgebrochen");
        });
        Auftrag erst = auftrag(archivFuenf(), 7);
        erst.standASchreiben = false;
        EXPECT_THROW(Wiederherstellen(erst), std::runtime_error);
        SchritthakenSetzen({});
        ASSERT_EQ(vermerke().size(), 1);
        ASSERT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.Dat"))), QByteArray("Status sieben"));
        ASSERT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.mdb"))), orvtest::Dateiinhalt(pfad(QStringLiteral("quelle/LohnE5.mdb"))));
    }
    void TearDown() override
    {
        SchritthakenSetzen({});
        RuecksicherungTest::TearDown();
    }
    QStringList vermerke() const
    {
        return orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Rueckholen-.*\\.Ersetzung$")));
    }
    QString standA() const { return pfad(InterneSicherung::Archivname(7, u'A', 2010)); }
    // The stand A archive's status file.
    QByteArray statusInStandA()
    {
        // The test's own look into the stand.
        const orvtest::NamensfalleBeiseite selbst;
        const QString aus = pfad(QStringLiteral("standA"));
        QDir(aus).removeRecursively();
        QDir().mkpath(aus);
        if (ZipArchiv::Auspacken(standA(), aus) != ZipArchiv::Ergebnis::Fertig)
            return "(kein Stand A)";
        return orvtest::Dateiinhalt(aus + QStringLiteral("/LohnE7.Dat"));
    }
};

} // namespace

// The external restore into the half folder settles the cut restore first (the waiting status
// file put in place), says so, and only then keeps the folder, whole, as its stand A: bringing
// stand A back gives a database and status file of one stand.
TEST_F(HalberOrdner, DieExterneRuecksicherungMachtIhnErstGanzUndSichertDannStandA)
{
    Auftrag a = auftrag(archivFuenf(), 7);
    ASSERT_EQ(Wiederherstellen(a), Ergebnis::Fertig);
    ASSERT_EQ(a.hinweise.size(), 1) << a.hinweise.join(" | ").toStdString();
    EXPECT_TRUE(a.hinweise[0].contains(QStringLiteral("wurde unterbrochen und jetzt abgeschlossen"))) << a.hinweise[0].toStdString();
    EXPECT_EQ(statusInStandA(), QByteArray("Status fuenf")) << "stand A holds the restored database with the earlier status file";
    EXPECT_TRUE(vermerke().isEmpty());
}

// Where the cut restore cannot be settled (its waiting status file is gone), the folder is not
// whole: the restore still brings it back whole (the clerk's way out), but its half state goes
// into no stand A, and the clerk reads why.
TEST_F(HalberOrdner, EinNichtZuRegelnderWirdNichtZumStandA)
{
    const QString eigen = pfad(vermerke()[0].chopped(int(std::strlen(Pfade::kErsetzungsendung))));
    ASSERT_TRUE(orvtest::Entfernen(eigen + QStringLiteral("/LohnE5.Dat")));
    Auftrag a = auftrag(archivFuenf(), 7);
    ASSERT_EQ(Wiederherstellen(a), Ergebnis::Fertig);
    const QString alle = a.hinweise.join(QStringLiteral(" | "));
    EXPECT_EQ(a.hinweise.filter(QStringLiteral("kann jetzt nicht abgeschlossen werden")).size(), 1) << alle.toStdString();
    EXPECT_EQ(a.hinweise.filter(QStringLiteral("Sein jetziger Stand wird deshalb nicht als Stand A (Letztstand) gesichert")).size(), 1)
        << alle.toStdString();
    EXPECT_FALSE(orvtest::Besteht(standA()));
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.Dat"))), QByteArray("Status fuenf"));
    EXPECT_TRUE(vermerke().isEmpty()) << "the restore made the folder whole and took the record";
}

// A stand and an external backup of the half folder are refused, naming the cut restore, and
// write nothing: also in the trial copy, where the folder lock does not ask.
TEST_F(HalberOrdner, StandUndExterneSicherungWerdenAbgewiesen)
{
    gArbeitsverzeichnis = arbeitsverzeichnis();
    gOrdner = 7;
    gAbrechnungsjahr = 2010;
    gDateipraefix = QStringLiteral("LohnE");
    gInKopie = true;
    const auto abgewiesen = [](const std::function<void()>& tun) {
        try {
            tun();
        } catch (const OrvMeldung& m) {
            return m.text().startsWith(QStringLiteral("Mit diesem Ordner kann nicht gearbeitet werden: Die Rücksicherung vom "))
                && m.text().contains(QStringLiteral("(Ordner 7, Datensicherung "));
        }
        return false;
    };
    EXPECT_TRUE(abgewiesen([&] { InterneSicherung::Schreiben(arbeitsverzeichnis(), 7, 2010, u'B'); }));
    EXPECT_FALSE(orvtest::Besteht(pfad(InterneSicherung::Archivname(7, u'B', 2010))));
    ExterneSicherung::Auftrag s;
    s.arbeitsverzeichnis = arbeitsverzeichnis();
    s.ordner = 7;
    s.jahr = 2010;
    s.archiv = pfad(QStringLiteral("sicher/LohnE007, Stand 15.03.2010.SIC"));
    EXPECT_TRUE(abgewiesen([&] { ExterneSicherung::Sichern(s); }));
    EXPECT_FALSE(orvtest::Besteht(s.archiv));
    gInKopie = false;
}

// An exchange the disk fails (an I/O error) is told as such, not as another station's file, and
// the folder stays as it was.
TEST_F(RuecksicherungTest, EinEinAusgabefehlerBeimTauschHeisstSo)
{
    const auto vorher = bestand();
    orvtest::TauschfehlerEinspeisen(1);
    Auftrag a = auftrag(archivFuenf(), 7);
    a.standASchreiben = false;
    const Ergebnis e = Wiederherstellen(a);
    orvtest::TauschfehlerEinspeisen(0);
    ASSERT_EQ(e, Ergebnis::Datentraegerfehler);
    const QString meldung = Fehlermeldung(e, a.archiv, 5, a.nichtErsetzt);
    EXPECT_EQ(meldung, QStringLiteral("Die Datei %1 kann nicht ersetzt werden: Geräte-E/A-Fehler. Es wurden keine Daten "
                                      "rückgeholt; der Ordner ist unverändert.")
                           .arg(QDir::toNativeSeparators(pfad(QStringLiteral("LohnE7.mdb")))));
    auto nachher = bestand();
    nachher.remove(QStringLiteral("Verzeichnisse"));
    auto erwartet = vorher;
    erwartet.remove(QStringLiteral("Verzeichnisse"));
    EXPECT_EQ(nachher, erwartet);
}

namespace {

// The record knows each file by a digest of its bytes too, taken while the archive was unpacked
// (the restored database) and beside the unpacking (the earlier one). A restore of folder 5 into 7
// cut at a step; then the database at the name is replaced by a copy of its own bytes (as a folder
// copied back) and its other half leaves the restore's directory: only the digest tells which
// database stands there, and the settling undoes or finishes the restore by it.
struct Kennungsfall {
    const char* name;
    const char* schritt;
    const char* gesagt;
    const char* status;  // the status file afterwards
};
void PrintTo(const Kennungsfall& f, std::ostream* os) { *os << f.name; }

class KennungDesVermerks : public RuecksicherungTest, public ::testing::WithParamInterface<Kennungsfall> {
protected:
    void TearDown() override
    {
        SchritthakenSetzen({});
        RuecksicherungTest::TearDown();
    }
};

} // namespace

TEST_P(KennungDesVermerks, ErkenntDieKopieAmDigest)
{
    const Kennungsfall& fall = GetParam();
    const std::string schritt = fall.schritt;
    SchritthakenSetzen([schritt](const char* s) {
        if (schritt == s)
            throw std::runtime_error("abgebrochen");
    });
    Auftrag erst = auftrag(archivFuenf(), 7);
    erst.standASchreiben = false;
    EXPECT_THROW(Wiederherstellen(erst), std::runtime_error);
    SchritthakenSetzen({});
    const QStringList vermerke = orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Rueckholen-.*\\.Ersetzung$")));
    ASSERT_EQ(vermerke.size(), 1);
    const QString eigen = pfad(vermerke[0].chopped(int(std::strlen(Pfade::kErsetzungsendung))));
    const QString db = pfad(QStringLiteral("LohnE7.mdb"));
    const QByteArray bytes = orvtest::Dateiinhalt(db);
    ASSERT_TRUE(orvtest::Entfernen(db));
    schreiben(QStringLiteral("LohnE7.mdb"), bytes);
    ASSERT_TRUE(orvtest::Entfernen(eigen + QStringLiteral("/LohnE5.mdb")));
    const QStringList gesagt = Pfade::ErsetzungenAbschliessen(arbeitsverzeichnis());
    ASSERT_EQ(gesagt.size(), 1) << gesagt.join(" | ").toStdString();
    EXPECT_TRUE(gesagt[0].contains(QString::fromUtf8(fall.gesagt))) << gesagt[0].toStdString();
    EXPECT_EQ(orvtest::Dateiinhalt(db), bytes);
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE7.Dat"))), QByteArray(fall.status));
    EXPECT_TRUE(orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Rueckholen-"))).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Schritte, KennungDesVermerks,
    ::testing::Values(Kennungsfall{"VorDemTausch", "vermerkt", "und hat nicht stattgefunden", "Status sieben"},
                      Kennungsfall{"NachDemDatenbanktausch", "Datenbank getauscht", "wurde unterbrochen und jetzt abgeschlossen",
                                   "Status fuenf"}),
    [](const ::testing::TestParamInfo<Kennungsfall>& i) { return std::string(i.param.name); });

// The lock does not read the working directory again for each write while the directory stands as it
// stood when no record was in it; a record written after that (a restore another station begins, one
// left cut off) is a new name in the directory and stops the next write all the same.
TEST_F(RuecksicherungTest, EinSpaeterGeschriebenerVermerkSperrtDenOrdner)
{
    gArbeitsverzeichnis = arbeitsverzeichnis();
    gOrdner = 7;
    gAbrechnungsjahr = 2010;
    gDateipraefix = QStringLiteral("LohnE");
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(arbeitsverzeichnis()));
    struct Loslassen {
        ~Loslassen() { Ortsrechte::ArbeitsverzeichnisLoslassen(); }
    } loslassen;
    const auto schreibenVerweigert = [](const char* worte) {
        try {
            const Ordnersperre sperre;
        } catch (const OrvMeldung& m) {
            return m.text().contains(QString::fromUtf8(worte));
        }
        return false;
    };
    // Past the clock's tick of the directory's last change, so that the lock keeps what it found.
    while (!Ortsrechte::VerzeichnisstandLesen(gArbeitsverzeichnis).verlaesslich)
        QThread::msleep(1);
    EXPECT_NO_THROW(Ordnersperre());
    EXPECT_NO_THROW(Ordnersperre());

    Pfade::Eigenverzeichnis eigen(pfad(QStringLiteral("Rueckholen-XXXXXX")));
    ASSERT_TRUE(eigen.gueltig());
    for (const QString& n : {QStringLiteral("LohnE7.mdb"), QStringLiteral("LohnE7.Dat")})
        ASSERT_TRUE(orvtest::DateiKopieren(Ortsrechte::Durchgriff(pfad(n)), eigen.durchGriff(n)));
    while (!Ortsrechte::VerzeichnisstandLesen(gArbeitsverzeichnis).verlaesslich)
        QThread::msleep(1);
    EXPECT_NO_THROW(Ordnersperre()) << "an own directory of a restore alone is no record";
    Pfade::Ersetzungsvermerk vermerk(eigen, arbeitsverzeichnis(), QStringLiteral("Die Rücksicherung"), QStringLiteral("Ordner 7"),
                                     {{QStringLiteral("LohnE7.mdb"), QStringLiteral("LohnE7.mdb")},
                                      {QStringLiteral("LohnE7.Dat"), QStringLiteral("LohnE7.Dat")}});
    ASSERT_TRUE(vermerk.gueltig());
    EXPECT_TRUE(schreibenVerweigert("läuft gerade"));
    vermerk.behalten();
    EXPECT_TRUE(schreibenVerweigert("Mit diesem Ordner kann nicht gearbeitet werden"));
    EXPECT_TRUE(schreibenVerweigert("Mit diesem Ordner kann nicht gearbeitet werden"));
    eigen.behalten();
}
