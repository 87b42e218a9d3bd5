// The cleaners of a working directory that the stations' users share: they take only what the
// program made for this user, through a handle opened once, never through a name that another
// user swapped for a link meanwhile; and no named pipe lying where a leftover lies stalls them.
#include "AndererBenutzer.h"
#include "Dateien.h"
#include "Gehilfe.h"
#include "Kindstation.h"
#include "Namensfalle.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"
#include "Zurueckgelassen.h"

#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "platform/Eigenverzeichnis.h"
#include "platform/Ortsrechte.h"
#include "platform/ZipArchiv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using orvtest::Kindergebnis;

class ReinigungTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        if (!orvtest::BenutzerwechselMoeglich())
            GTEST_SKIP() << "only root can run a piece of work as another user";
        ASSERT_TRUE(orvtest::RechteSetzen(arbeitsverzeichnis(), 0711));
    }
    QString geteilt() const { return pfad(QStringLiteral("geteilt/")); }
    // The shared directory and, in it, user A's private directory with a file that has lain there
    // for a while.
    void teilen(mode_t rechte)
    {
        orvtest::GeteiltesVerzeichnis(geteilt(), orvtest::kStationsgruppe, rechte);
        const QString privat = geteilt() + QStringLiteral("privat");
        const QString geheim = privat + QStringLiteral("/geheim.txt");
        ASSERT_TRUE(orvtest::DateiSchreiben(geheim, "nur meins"));
        geben(privat, orvtest::kStationA, 0700);
        geben(geheim, orvtest::kStationA, 0600);
        orvtest::Altern(geheim, 600);
        orvtest::Altern(privat, 600);
    }
    static void geben(const QString& pfad, const orvtest::Benutzer& wer, mode_t rechte)
    {
        // As the users themselves do it, by the name.
        const orvtest::NamensfalleBeiseite nachbar;
        const QByteArray n = QFile::encodeName(pfad);
        ASSERT_EQ(::lchown(n.constData(), wer.uid, wer.gid), 0) << pfad.toStdString();
        ASSERT_EQ(::chmod(n.constData(), rechte), 0) << pfad.toStdString();
    }
    bool privatUnberuehrt() const
    {
        return orvtest::Dateiinhalt(geteilt() + QStringLiteral("privat/geheim.txt")) == QByteArray("nur meins");
    }
};

struct Freigabe {
    const char* name;
    mode_t rechte;
};

void PrintTo(const Freigabe& f, std::ostream* os) { *os << f.name; }

class ReinigungFreigabeTest : public ReinigungTest, public ::testing::WithParamInterface<Freigabe> {};

} // namespace

// The start's cleaning lists a directory named like a backup's leftover, and between the listing
// and the removal its owner swaps it for a link to the user's private directory: nothing of the
// user's goes, in a group directory (where the kernel's protection of links does not apply) as in
// a directory open to everyone.
TEST_P(ReinigungFreigabeTest, DasAufraeumenDesStartsFolgtKeinemGetauschtenNamen)
{
    teilen(GetParam().rechte);
    const QString rest = geteilt() + QStringLiteral("Sicherung-AAAAAA");
    ASSERT_TRUE(orvtest::DateiSchreiben(rest + QStringLiteral("/LohnE1.mdb"), "des anderen"));
    geben(rest + QStringLiteral("/LohnE1.mdb"), orvtest::kStationB, 0600);
    geben(rest, orvtest::kStationB, 0700);
    orvtest::Altern(rest, 600);
    const orvtest::Gehilfe anderer(orvtest::kStationB, [&] { return orvtest::GegenVerweisTauschen(rest, geteilt() + QStringLiteral("privat")); });
    ASSERT_TRUE(anderer.bereit());

    bool getauscht = false;
    EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kStationA,
                                   [&] {
                                       // The shared directory is station A's working directory, held
                                       // as its start holds it.
                                       if (!Ortsrechte::ArbeitsverzeichnisHalten(geteilt()))
                                           return false;
                                       Pfade::ReinigungshakenSetzen([&](const QString& pfad) {
                                           if (QDir::cleanPath(pfad) == QDir::cleanPath(rest))
                                               getauscht = anderer.bitten();
                                       });
                                       InterneSicherung::ResteEntfernen(geteilt());
                                       return getauscht;
                                   }),
              Kindergebnis::Ja)
        << "the name was swapped at the seam";
    EXPECT_TRUE(privatUnberuehrt());
    EXPECT_EQ(orvtest::Dateiinhalt(rest + QStringLiteral(".beiseite/LohnE1.mdb")), QByteArray("des anderen"));
}

INSTANTIATE_TEST_SUITE_P(Freigaben, ReinigungFreigabeTest,
                         ::testing::Values(Freigabe{"Gruppenverzeichnis", 02775}, Freigabe{"FuerAlleMitSticky", 01777},
                                           Freigabe{"FuerAlle", 0777}),
                         [](const ::testing::TestParamInfo<Freigabe>& i) { return std::string(i.param.name); });

// A named pipe where a leftover lies: the start's cleaning ends within its time, and the pipe
// stays (only regular files are acted on).
TEST_F(ReinigungTest, EinePipeAnStelleEinesRestsHaeltDenStartNichtAuf)
{
    struct Fall {
        const char* name;
        const char* pipe;  // in the working directory
        bool zurueckgelassen;  // in the directory a killed backup left, instead of one made by hand
        std::function<void(const QString& verzeichnis)> aufraeumen;
    };
    const auto intern = [](const QString& v) { InterneSicherung::ResteEntfernen(v); };
    const Fall faelle[] = {
        {"BegonneneAllgemeineDatenbank", "LohnAllgemein.mdb.neu", false,
         [](const QString& v) { TemporaereDateienEntfernen(v + QStringLiteral("LohnAllgemein.mdb")); }},
        {"SperreEinesVerzeichnisses", "Sicherung-AAAAAA/.Sperre", false, intern},
        {"SperreEinerAbgebrochenenSicherung", ".Sperre", true, intern},
        {"BegonnenerStand", "IntSicherung/E001A.SIC.neu", false, intern},
    };
    const orvtest::Benutzer ich{::geteuid(), ::getegid(), {::getegid()}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString verzeichnis = pfad(QString::fromUtf8(fall.name) + u'/');
        ASSERT_TRUE(orvtest::VerzeichnisAnlegen(verzeichnis));
        basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis, 1, 2010);
        QString pipe = verzeichnis + QString::fromUtf8(fall.pipe);
        if (fall.zurueckgelassen) {
            const QString rest = orvtest::AbgebrochenesZwischenverzeichnis(verzeichnis, QStringLiteral("Sicherung"), {});
            ASSERT_FALSE(rest.isEmpty());
            pipe = rest + u'/' + QString::fromUtf8(fall.pipe);
            ASSERT_TRUE(orvtest::Entfernen(pipe));
        }
        ASSERT_TRUE(orvtest::VerzeichnisAnlegen(QFileInfo(pipe).absolutePath()));
        ASSERT_TRUE(orvtest::PipeAnlegen(pipe, 0666));
        orvtest::Altern(pipe, 600);
        orvtest::Altern(QFileInfo(pipe).absolutePath(), 600);
        EXPECT_EQ(orvtest::AlsBenutzer(ich, [&] {
                      fall.aufraeumen(verzeichnis);
                      return true;
                  }, 10),
                  Kindergebnis::Ja);
        EXPECT_TRUE(orvtest::IstPipe(pipe));
    }
}
