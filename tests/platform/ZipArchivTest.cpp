// Backup archives: written whole or not at all, read back through their check sums, unpacked only
// under plain names and only completely.
#include "OrvTest.h"
#include "Dateien.h"
#include "platform/Fehler.h"
#include "platform/ZipArchiv.h"

#include <QDir>
#include <QFile>

using namespace ZipArchiv;

namespace {

class ZipArchivTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // Compressible but not trivial: a damaged byte in the middle lands in deflated data.
        QByteArray gross;
        for (int i = 0; i < 40000; ++i)
            gross += QByteArray::number(i * 7919 % 10007) + ';';
        schreiben(QStringLiteral("LohnE5.mdb"), gross);
        schreiben(QStringLiteral("LohnE5.Dat"), QByteArray("Status 5"));
        QDir(arbeitsverzeichnis()).mkdir(QStringLiteral("aus"));
    }
    void schreiben(const QString& name, const QByteArray& inhalt)
    {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QList<Eintrag> eintraege() const
    {
        return {{QStringLiteral("LohnE5.mdb"), pfad(QStringLiteral("LohnE5.mdb"))},
                {QStringLiteral("LohnE5.Dat"), pfad(QStringLiteral("LohnE5.Dat"))}};
    }
    QString aus() const { return pfad(QStringLiteral("aus")); }
    QStringList ausInhalt() const { return QDir(aus()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST_F(ZipArchivTest, WrittenListedCheckedAndUnpackedAsTheyWere)
{
    const QString archiv = pfad(QStringLiteral("E005C.SIC"));
    std::vector<double> schritte;
    ASSERT_EQ(Schreiben(archiv, eintraege(), [&](double a) { schritte.push_back(a); return true; }), Ergebnis::Fertig);
    ASSERT_FALSE(schritte.empty());
    EXPECT_DOUBLE_EQ(schritte.back(), 1.0);

    const QList<Mitglied> inhalt = Inhalt(archiv);
    ASSERT_EQ(inhalt.size(), 2);
    EXPECT_EQ(inhalt[0].name, QStringLiteral("LohnE5.mdb"));
    EXPECT_EQ(inhalt[0].groesse, QFileInfo(pfad(QStringLiteral("LohnE5.mdb"))).size());
    EXPECT_EQ(inhalt[1].name, QStringLiteral("LohnE5.Dat"));
    EXPECT_TRUE(inhalt[1].geaendert.isValid());

    EXPECT_EQ(Pruefen(archiv), Ergebnis::Fertig);
    std::vector<double> entpackt;
    QStringList geschrieben;
    ASSERT_EQ(Auspacken(archiv, aus(), [&](double a) { entpackt.push_back(a); return true; }, &geschrieben),
              Ergebnis::Fertig);
    EXPECT_EQ(geschrieben.size(), 2);
    EXPECT_TRUE(std::is_sorted(entpackt.begin(), entpackt.end()));
    for (const QString& name : {QStringLiteral("LohnE5.mdb"), QStringLiteral("LohnE5.Dat")})
        EXPECT_EQ(orvtest::Dateiinhalt(aus() + QLatin1Char('/') + name), orvtest::Dateiinhalt(pfad(name))) << name.toStdString();
}

TEST_F(ZipArchivTest, ACancelledOrFailedWriteKeepsThePreviousArchive)
{
    const QString archiv = pfad(QStringLiteral("E005C.SIC"));
    Schreiben(archiv, {eintraege()[1]});
    const QByteArray vorher = orvtest::Dateiinhalt(archiv);

    EXPECT_EQ(Schreiben(archiv, eintraege(), [](double) { return false; }), Ergebnis::Abgebrochen);
    EXPECT_EQ(Schreiben(archiv, {{QStringLiteral("x"), pfad(QStringLiteral("fehlt"))}}, [](double) { return true; }),
              Ergebnis::Lesefehler);
    EXPECT_THROW(Schreiben(archiv, {{QStringLiteral("x"), pfad(QStringLiteral("fehlt"))}}), OrvFehler);
    EXPECT_EQ(orvtest::Dateiinhalt(archiv), vorher);
    EXPECT_EQ(QDir(arbeitsverzeichnis()).entryList({QStringLiteral("*.neu*")}, QDir::Files), QStringList());
}

namespace {

struct Fall {
    const char* name;
    Ergebnis erwartet;
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class ZipAuspackenFehler : public ZipArchivTest, public ::testing::WithParamInterface<Fall> {};

} // namespace

// Whatever is wrong with an archive, the target directory ends as empty as it was.
TEST_P(ZipAuspackenFehler, LeavesNothingBehind)
{
    const std::string fall = GetParam().name;
    QString archiv = pfad(QStringLiteral("E005C.SIC"));
    QString ziel = aus();
    Fortschritt fortschritt;
    if (fall == "Damaged") {
        Schreiben(archiv, eintraege());
        QFile f(archiv);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(2000);
        char c = 0;
        f.getChar(&c);
        f.seek(2000);
        f.putChar(static_cast<char>(c ^ 0x5a));
    } else if (fall == "NoArchive") {
        archiv = pfad(QStringLiteral("LohnE5.Dat"));
    } else if (fall == "Missing") {
        archiv = pfad(QStringLiteral("fehlt.SIC"));
    } else if (fall == "Cancelled") {
        Schreiben(archiv, eintraege());
        fortschritt = [](double anteil) { return anteil < 0.5; };
    } else if (fall == "TargetMissing") {
        Schreiben(archiv, eintraege());
        ziel = pfad(QStringLiteral("gibtsnicht"));
    } else {
        const QString name = fall == "ParentDir"   ? QStringLiteral("../LohnAllgemein.mdb")
                             : fall == "Absolute"  ? QStringLiteral("/tmp/LohnE5.mdb")
                             : fall == "Drive"     ? QStringLiteral("C:LohnE5.mdb")
                             : fall == "Backslash" ? QStringLiteral("daten\\LohnE5.mdb")
                                                   : QStringLiteral("..");
        // The harmless member comes first: a check that came too late would already have written it.
        Schreiben(archiv, {eintraege()[1], {name, pfad(QStringLiteral("LohnE5.mdb"))}});
    }
    EXPECT_EQ(Auspacken(archiv, ziel, fortschritt), GetParam().erwartet);
    EXPECT_EQ(ausInhalt(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("LohnAllgemein.mdb"))));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ZipAuspackenFehler,
    ::testing::Values(Fall{"Damaged", Ergebnis::Pruefsummenfehler}, Fall{"NoArchive", Ergebnis::KeinArchiv},
                      Fall{"Missing", Ergebnis::KeinArchiv}, Fall{"Cancelled", Ergebnis::Abgebrochen},
                      Fall{"TargetMissing", Ergebnis::Schreibfehler}, Fall{"ParentDir", Ergebnis::UnzulaessigerName},
                      Fall{"Absolute", Ergebnis::UnzulaessigerName}, Fall{"Drive", Ergebnis::UnzulaessigerName},
                      Fall{"Backslash", Ergebnis::UnzulaessigerName}, Fall{"DotDot", Ergebnis::UnzulaessigerName}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZipArchivTest, ADamagedArchiveFailsItsCheck)
{
    const QString archiv = pfad(QStringLiteral("E005C.SIC"));
    Schreiben(archiv, eintraege());
    QFile f(archiv);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(2000);
    f.putChar('\x00');
    f.putChar('\xff');
    f.close();
    EXPECT_EQ(Pruefen(archiv), Ergebnis::Pruefsummenfehler);
}
