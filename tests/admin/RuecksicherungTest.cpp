// Restoring a backup: the internal stands, the archives of a directory, and the restore that
// checks an archive whole before a live file changes.
#include "AdminTestbasis.h"
#include "Dateien.h"

#include "admin/Ruecksicherung.h"
#include "data/InterneSicherung.h"

#include <QDir>
#include <QFile>

using namespace Ruecksicherung;

namespace {

class RuecksicherungTest : public admintest::AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        // Folder 5's files in a directory of their own, and folder 7 living in the working directory.
        QDir().mkpath(pfad(QStringLiteral("quelle")));
        QDir().mkpath(pfad(QStringLiteral("sicher")));
        QDir().mkpath(pfad(QStringLiteral("IntSicherung")));
        QFile::copy(pfad(QStringLiteral("LohnE1.mdb")), pfad(QStringLiteral("quelle/LohnE5.mdb")));
        schreiben(QStringLiteral("quelle/LohnE5.Dat"), "Status fuenf");
        QFile::copy(pfad(QStringLiteral("LohnE1.mdb")), pfad(QStringLiteral("LohnE7.mdb")));
        Datenbank(pfad(QStringLiteral("LohnE7.mdb"))).ausfuehren(QStringLiteral("CREATE TABLE Sieben (x)"));
        schreiben(QStringLiteral("LohnE7.Dat"), "Status sieben");
    }
    void schreiben(const QString& name, const QByteArray& inhalt)
    {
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
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("LohnE5.mdb"))));
    // Folder 7's former state is its stand A now.
    const QString standA = pfad(InterneSicherung::Archivname(7, u'A', 2010));
    EXPECT_EQ(standA, pfad(QStringLiteral("IntSicherung/E007A.SIC")));
    ASSERT_EQ(ZipArchiv::Auspacken(standA, pfad(QStringLiteral("sicher"))), ZipArchiv::Ergebnis::Fertig);
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("sicher/LohnE7.mdb"))), siebenVorher);
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("sicher/LohnE7.Dat"))), QByteArray("Status sieben"));
    EXPECT_TRUE(QDir(arbeitsverzeichnis()).entryList({QStringLiteral("Rueckholen-*")}, QDir::Dirs).isEmpty());
}

TEST_F(RuecksicherungTest, OhneZielUnterDenNamenDesArchivs)
{
    ASSERT_EQ(Wiederherstellen(auftrag(archivFuenf(), 0)), Ergebnis::Fertig);
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE5.Dat"))), QByteArray("Status fuenf"));
    EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("LohnE5.mdb"))));
    EXPECT_EQ(WiederhergestellterOrdner(auftrag(QString(), 0)), 5);
}

namespace {

struct Fall {
    const char* name;
    Ergebnis erwartet;
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }
class RuecksicherungAbgelehnt : public RuecksicherungTest, public ::testing::WithParamInterface<Fall> {};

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
    }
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
                      Fall{"Cancelled", Ergebnis::Abgebrochen}),
    [](const auto& info) { return std::string(info.param.name); });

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
