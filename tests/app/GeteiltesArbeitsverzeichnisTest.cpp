// Two stations' users who share the working directory through their group (child processes with
// user ids of their own): what the first one's start and stores make, the second one's start opens
// and stores into, a stand of one is restored by the other, and a user outside the group reads no
// database and no stand.
#include "AndererBenutzer.h"
#include "OrvTest.h"
#include "Namensfalle.h"
#include "Testdatenbanken.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "admin/Ruecksicherung.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "platform/Ortsrechte.h"
#include "data/Datenbankrechte.h"
#include "data/InterneSicherung.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using orvtest::Kindergebnis;

namespace {

QByteArray lokal(const QString& pfad) { return QFile::encodeName(pfad); }

// A piece of a station's work: true when every step went through; what failed goes to the log.
std::function<bool()> schritte(const std::function<void()>& arbeit)
{
    return [arbeit] {
        try {
            arbeit();
            return true;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Station: %s\n", e.what());
        }
        return false;
    };
}

void pruefen(bool ok, const char* schritt)
{
    if (!ok)
        throw std::runtime_error(schritt);
}

// What a station's start does to the working directory, then a store with its stand.
void startenUndSpeichern(QChar stand)
{
    // As the start does: the working directory is held by its handle from here on.
    pruefen(Ortsrechte::ArbeitsverzeichnisHalten(gArbeitsverzeichnis), "Arbeitsverzeichnis gehalten");
    basHardwareinformationen::UnterverzeichnisseAnlegen(gArbeitsverzeichnis);
    pruefen(Stationsdateien::VersionsdateiPruefen(gArbeitsverzeichnis, {2010, 3}) == Stationsdateien::Versionspruefung::InOrdnung,
            "Versionsdatei");
    Stationsdateien::OrdnerStatusVorbereiten(Stationsdateien::OrdnerStatusPfad(false), false, 1);
    basStart::StationAnmelden();
    pruefen(basSubAllg::OrdnerSperren(1), "Ordnersperre");
    {
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        db.ausfuehren(QStringLiteral("CREATE TABLE IF NOT EXISTS \"Gespeichert\" (\"Station\" TEXT)"));
        db.ausfuehren(QStringLiteral("INSERT INTO \"Gespeichert\" VALUES (?)"), {QString(stand)});
        // The journal of the write is the directory's group's too, not the station's own group.
        struct stat j {};
        pruefen(::stat(lokal(gVerbindungOrdnerDB + QStringLiteral("-journal")).constData(), &j) == 0
                    && j.st_gid == orvtest::kStationsgruppe,
                "Journal der Gruppe");
        t.bestaetigen();
    }
    InterneSicherung::Schreiben(gArbeitsverzeichnis, 1, 2010, stand);
    basSubAllg::OrdnerFreigeben();
}

class GeteiltesArbeitsverzeichnis : public orvtest::OrvTest, public ::testing::WithParamInterface<mode_t> {
protected:
    // The fixture's directory holds the template and the shared working directory "geteilt": each
    // station holds that one itself, as its start does.
    bool arbeitsverzeichnisHalten() const override { return false; }
    void SetUp() override
    {
        OrvTest::SetUp();
        if (!orvtest::BenutzerwechselMoeglich())
            GTEST_SKIP() << "Andere Benutzer-IDs gibt es nur mit Root-Rechten.";
        // The administrator's setting up of the shared directory, by its names.
        const orvtest::NamensfalleBeiseite einrichtung;
        // The other users must reach the directories inside.
        ::chmod(lokal(arbeitsverzeichnis()).constData(), 0711);
        // The databases' content as the program makes it, in a place the stations may read.
        const QString vorlage = pfad(QStringLiteral("vorlage/"));
        QDir().mkpath(vorlage);
        basDatenbanken::DatenbankenFuerTestAnlegen(vorlage, 1, 2010);
        ::chmod(lokal(vorlage).constData(), 0755);
        for (const QString& db : {gVerbindungAllgemeinDB, gVerbindungOrdnerDB})
            ::chmod(lokal(db).constData(), 0644);
        m_vorlageAllgemein = gVerbindungAllgemeinDB;
        m_vorlageOrdner = gVerbindungOrdnerDB;

        m_geteilt = pfad(QStringLiteral("geteilt/"));
        orvtest::GeteiltesVerzeichnis(m_geteilt, orvtest::kStationsgruppe, GetParam());
        gArbeitsverzeichnis = m_geteilt;
        gVerbindungAllgemeinDB = m_geteilt + QFileInfo(m_vorlageAllgemein).fileName();
        gVerbindungOrdnerDB = m_geteilt + QFileInfo(m_vorlageOrdner).fileName();
        gOrdner = 1;
        gBetrieb = 1;
        gDateipraefix = QStringLiteral("LohnE");
        gComputername = QStringLiteral("STATION");
        Stationsdateien::SperrwartenSetzen(1, 1, 10, 30);
    }
    QString m_geteilt, m_vorlageAllgemein, m_vorlageOrdner;
};

TEST_P(GeteiltesArbeitsverzeichnis, ZweiteStationStartetSpeichertUndHoltZurueckAussenstehenderLiestNichts)
{
    // Station A sets the directory up: the databases, the record files, the subdirectories, a stand.
    ASSERT_EQ(orvtest::AlsBenutzer(orvtest::kStationA, schritte([&] {
                                       for (const auto& [von, nach] : {std::pair{m_vorlageAllgemein, gVerbindungAllgemeinDB},
                                                                       std::pair{m_vorlageOrdner, gVerbindungOrdnerDB}}) {
                                           Datenbank quelle(von);
                                           KompakteKopieSchreiben(quelle, nach);
                                       }
                                       startenUndSpeichern(u'A');
                                       basStart::StationAbmelden();
                                   })),
              Kindergebnis::Ja);

    // Station B starts on it and stores, with a stand of its own, then restores A's stand.
    EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kStationB, schritte([&] {
                                       startenUndSpeichern(u'B');
                                       Ruecksicherung::Auftrag a;
                                       a.archiv = m_geteilt + InterneSicherung::Archivname(1, u'A', 2010);
                                       a.arbeitsverzeichnis = m_geteilt;
                                       a.jahr = 2010;
                                       a.archivOrdner = 1;
                                       pruefen(Ruecksicherung::Wiederherstellen(a) == Ruecksicherung::Ergebnis::Fertig, "Rückholen");
                                       basStart::StationAbmelden();
                                   })),
              Kindergebnis::Ja);

    // A opens the folder B restored.
    EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kStationA, schritte([&] {
                                       Datenbank db(gVerbindungOrdnerDB);
                                       Abfrage q(db, QStringLiteral("SELECT COUNT(*) FROM \"Gespeichert\""));
                                       q.ausfuehren();
                                       pruefen(q.naechste() && q.wert(0).toInt() == 1, "Stand A");
                                   })),
              Kindergebnis::Ja);

    // Nobody outside the group reads the databases or a stand (all of them hold every person's pay).
    for (const QString& datei : {gVerbindungAllgemeinDB, gVerbindungOrdnerDB, m_geteilt + InterneSicherung::Archivname(1, u'A', 2010),
                                 m_geteilt + InterneSicherung::Archivname(1, u'B', 2010)}) {
        ASSERT_TRUE(QFileInfo::exists(datei)) << datei.toStdString();
        EXPECT_EQ(orvtest::AlsBenutzer(orvtest::kAussenstehender, [&] {
                      const int fd = ::open(lokal(datei).constData(), O_RDONLY | O_CLOEXEC);
                      if (fd >= 0)
                          ::close(fd);
                      return fd >= 0;
                  }),
                  Kindergebnis::Nein)
            << datei.toStdString();
    }
}

// A directory the administrator gave the stations' group (set-group-id with group write), closed to
// others or readable by them.
INSTANTIATE_TEST_SUITE_P(Verzeichnisse, GeteiltesArbeitsverzeichnis, ::testing::Values(mode_t(02770), mode_t(02775)),
                         [](const ::testing::TestParamInfo<mode_t>& i) {
                             return i.param == 02770 ? std::string("NurDieGruppe") : std::string("FuerAndereLesbar");
                         });

} // namespace
