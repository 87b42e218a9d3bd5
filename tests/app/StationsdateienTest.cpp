// The record files between stations: version file, station file, folder status file with its
// counters and the write lock, also against a second process.
#include "OrvTest.h"
#include "Dateien.h"
#include "Kindstation.h"
#include "Testdatenbanken.h"
#include "accounts/basLohnkonten.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "app/Nachladen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "platform/Datum.h"
#include "platform/Heute.h"
#include "platform/Satzdatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Stationsdateien;

namespace {

// Another station in a process of its own (the helper program beside the test executable), run
// by its own user with its own home directory, on the test's working directory and folder 7.
class Stationsprozess {
public:
    // The child gets a copy of the test's environment in which only the home directory and the
    // user names are replaced. The date travels as an argument, so a station can be started as of
    // another day than the test's. The start does not wait, so laeuft() has to succeed before the
    // first command.
    Stationsprozess(const QString& arbeitsverzeichnis, const QString& heim, const QString& benutzer, const QDate& heute)
    {
        QDir().mkpath(heim);
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("HOME"), heim);
        umgebung.insert(QStringLiteral("USER"), benutzer);
        umgebung.insert(QStringLiteral("LOGNAME"), benutzer);
        m_prozess.setProcessEnvironment(umgebung);
        // Error output goes straight through to the test's own, so it cannot mix with the answers
        // that befehl() reads from standard output.
        m_prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_prozess.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orv_stationsprozess"),
                        {arbeitsverzeichnis, QStringLiteral("7"), heute.toString(Qt::ISODate)});
    }
    // A failed ASSERT leaves a test early with its stations still running. They are killed here,
    // so that none outlives its test and goes on holding locks.
    ~Stationsprozess()
    {
        if (m_prozess.state() != QProcess::NotRunning)
            toeten();
    }

    bool laeuft() { return m_prozess.waitForStarted(); }
    // One command, one line of answer.
    std::string befehl(const char* text)
    {
        m_prozess.write(text);
        m_prozess.write("\n");
        // A single read may bring just part of a line, hence the loop until a whole one is there.
        // The 30 seconds apply to each wait, not to the whole answer. A timeout or a dead process
        // yields a text that matches no expected answer and names the command in the failure
        // output.
        while (!m_prozess.canReadLine())
            if (!m_prozess.waitForReadyRead(30000))
                return std::string("(keine Antwort auf ") + text + ")";
        return m_prozess.readLine().trimmed().toStdString();
    }
    // Ends the process normally: the end of its input.
    bool beenden()
    {
        // The exit code counts too: a station that ends by itself but reports an error is a
        // failure. If the wait runs out, the process is still running and the destructor kills it.
        m_prozess.closeWriteChannel();
        return m_prozess.waitForFinished(30000) && m_prozess.exitStatus() == QProcess::NormalExit
               && m_prozess.exitCode() == 0;
    }
    // Ends the process without any of its own steps, as a crash or a power cut would.
    void toeten()
    {
        m_prozess.kill();
        // Waiting for the end matters: the system drops a process's file locks when it exits, and
        // the tests ask about those locks straight after the kill.
        m_prozess.waitForFinished(30000);
    }

private:
    QProcess m_prozess;
};

// The test process itself is STATION-A/anna in folder 7. Other stations are played in three ways:
// by a record written into the station file, by a lock taken through a second Satzdatei, or by a
// real second process. The record alone stands for a station whose process is not running.
class StationsdateienTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gOrdner = 7;
        gBetrieb = 1;
        gDateipraefix = QStringLiteral("LohnE");
        gComputername = QStringLiteral("STATION-A");
        SperrwartenSetzen(1, 1, 10, 30);
        // This station's user, whoever runs the tests.
        m_user = qgetenv("USER");
        // qgetenv returns an empty value both for an unset and for an empty variable. The flag
        // keeps the two apart, so that TearDown can unset USER again where it was not set before.
        m_mitUser = qEnvironmentVariableIsSet("USER");
        qputenv("USER", "anna");
    }
    void TearDown() override
    {
        m_mitUser ? qputenv("USER", m_user) : qunsetenv("USER");
        OrvTest::TearDown();
    }
    QByteArray m_user;
    bool m_mitUser = false;

    // Writes a station record as another station would have.
    void fremdeStation(int satz, const QString& name, int16_t ordner, const QDate& tag)
    {
        // The record is written directly, past the registration, so no lock in the station-holder
        // file goes with it. The layout is 2 bytes folder, 50 bytes name and 8 bytes date, 60 in
        // all. Whatever stood in the record is replaced as a whole.
        Satzdatei d(AngemeldetPfad(), kAngemeldetSatzlaenge);
        QByteArray s(kAngemeldetSatzlaenge, '\0');
        Satzfeld::Int16Schreiben(s, kAngemeldetOrdner, ordner);
        Satzfeld::TextSchreiben(s, kAngemeldetName, kAngemeldetNameBreite, name);
        Satzfeld::DoubleSchreiben(s, kAngemeldetDatum, vb::DatumAlsSerial(tag));
        d.aendern(satz, [&](QByteArray& r) { r = s; });
    }

    int16_t arbeitsmodus()
    {
        // Opened anew for each call, so the answer is what stands on disk at that moment,
        // including what another process has written. The lock tests look at record 1 throughout.
        Satzdatei d(OrdnerStatusPfad(false), kOrdnerStatusSatzlaenge);
        d.oeffnen();
        return Satzfeld::Int16Lesen(d.lesen(1), kStatusArbeitsmodus);
    }
    void arbeitsmodusSetzen(int16_t modus)
    {
        Satzdatei d(OrdnerStatusPfad(false), kOrdnerStatusSatzlaenge);
        d.aendern(1, [modus](QByteArray& r) { Satzfeld::Int16Schreiben(r, kStatusArbeitsmodus, modus); });
    }

    // The station name in record n of Angemeldet.Dat, blanks removed.
    std::string stationsname(int satz)
    {
        // The name field is padded with blanks to 50 characters. After trimming, a freed record
        // gives an empty string, which is how the tests recognise one.
        Satzdatei d(AngemeldetPfad(), kAngemeldetSatzlaenge);
        d.oeffnen();
        return Satzfeld::TextLesen(d.lesen(satz), kAngemeldetName, kAngemeldetNameBreite).trimmed().toStdString();
    }

    // This station and a second one of today in folder 7, status file fresh.
    void zweiStationen()
    {
        // The order counts: the registration creates the station file and takes record 1, and only
        // then is there a record 2 to fill. Two stations are needed because a station alone in its
        // folder does not write a lock at all. The ASSERT at the end leaves just this helper; the
        // calling test goes on.
        OrdnerStatusVorbereiten(OrdnerStatusPfad(false), true, 1);
        basStart::StationAnmelden();
        fremdeStation(2, QStringLiteral("STATION-B"), 7, vb::Heute());
        ASSERT_EQ(basSubAllg::AngemeldeteImOrdner(), 2);
    }
};

} // namespace

TEST(Versionsdatei, SatzUndVergleich)
{
    // The record is six characters: four for the year, two for the minor number, filled with a
    // blank on the right. So 2005.1 becomes "20051 " and 2010.12 becomes "201012".
    EXPECT_EQ(VersionssatzBauen(2005, 1), QByteArray("20051 "));
    EXPECT_EQ(VersionssatzBauen(2010, 12), QByteArray("201012"));
    const Programmversion v = VersionssatzLesen("20051 ");
    EXPECT_EQ(v.jahr, 2005);
    EXPECT_EQ(v.neben, 1);
    // (year, minor) as numbers: 2010.12 is older than 2011.0 although 201012 > 20110.
    EXPECT_FALSE(VersionNeuer({2010, 12}, {2011, 0}));
    EXPECT_TRUE(VersionNeuer({2011, 0}, {2010, 12}));
    EXPECT_TRUE(VersionNeuer({2010, 4}, {2010, 3}));
    EXPECT_FALSE(VersionNeuer({2010, 3}, {2010, 3}));
}

TEST_F(StationsdateienTest, VersionsdateiWirdAngelegtAngehobenOderAbgelehnt)
{
    const QString datei = pfad(QStringLiteral("LohnVersion.Dat"));
    EXPECT_EQ(VersionsdateiPruefen(arbeitsverzeichnis(), {2010, 3}), Versionspruefung::InOrdnung);
    EXPECT_EQ(orvtest::Dateiinhalt(datei), QByteArray("20051 "));

    // The program is 2010.3 in each case. Data of 2004.9 are raised to 2005.1, the same value a
    // missing file is created with, and not to the program's own version. 2006.2 and 2010.3 stay
    // as they are. 2010.4 and 2011.0 are newer than the program: they are refused and the file is
    // left unchanged.
    struct Fall {
        QByteArray gespeichert;
        Versionspruefung erwartet;
        QByteArray danach;
    } faelle[] = {
        {"20049 ", Versionspruefung::InOrdnung, "20051 "},
        {"20110 ", Versionspruefung::DatenNeuer, "20110 "},
        {"20104 ", Versionspruefung::DatenNeuer, "20104 "},
        {"20103 ", Versionspruefung::InOrdnung, "20103 "},
        {"20062 ", Versionspruefung::InOrdnung, "20062 "},
    };
    for (const Fall& f : faelle) {
        ASSERT_TRUE(orvtest::DateiSchreiben(datei, f.gespeichert));
        EXPECT_EQ(VersionsdateiPruefen(arbeitsverzeichnis(), {2010, 3}), f.erwartet) << f.gespeichert.constData();
        EXPECT_EQ(orvtest::Dateiinhalt(datei), f.danach);
    }
}

TEST(Aenderungszaehler, LaeuftOhneUeberlaufUm)
{
    EXPECT_EQ(ZaehlerErhoehen(0), 1);
    EXPECT_EQ(ZaehlerErhoehen(30000), 30001);
    // 32767 is the largest value of the 16-bit field, so the next step goes to 0. A negative
    // value, which counting cannot produce, also restarts at 0.
    EXPECT_EQ(ZaehlerErhoehen(32767), 0);
    EXPECT_EQ(ZaehlerErhoehen(-5), 0);
}

TEST_F(StationsdateienTest, OrdnerstatusNeuMitHundertSaetzenUndZaehlerUeber30000)
{
    const QString datei = OrdnerStatusPfad(false);
    EXPECT_TRUE(datei.endsWith(QLatin1String("/LohnE7.Dat")));
    OrdnerStatusVorbereiten(datei, false, 1);
    const QByteArray inhalt = orvtest::Dateiinhalt(datei);
    // One record for each of 100 numbers, 192 bytes long, 19200 bytes in all. A new record holds a
    // 1 in its first two bytes and zeros in the other 190, so its counters start at 0.
    ASSERT_EQ(inhalt.size(), 100 * 192);
    for (int n = 0; n < 100; ++n) {
        EXPECT_EQ(Satzfeld::Int16Lesen(inhalt.mid(n * 192, 192), 0), 1);
        EXPECT_EQ(inhalt.mid(n * 192 + 2, 190), QByteArray(190, '\0'));
    }

    Satzdatei d(datei, kOrdnerStatusSatzlaenge);
    d.aendern(3, [](QByteArray& r) {
        Satzfeld::Int16Schreiben(r, kStatusZaehlerFirmendaten, 30001);
        Satzfeld::Int16Schreiben(r, kStatusZaehlerStammdaten, 30000);
    });
    // Preparing loads the counters of the given record, here 3, into the globals. On the way it
    // puts a counter above 30000 back to 0, in the file as well as in memory: 30001 becomes 0,
    // while 30000 is still kept. Reporting a change does not apply this limit; there the counter
    // runs on to 32767.
    OrdnerStatusVorbereiten(datei, false, 3);
    EXPECT_EQ(gZaehlerFirmendaten, 0);
    EXPECT_EQ(gZaehlerStammdaten, 30000);
    d.oeffnen();
    EXPECT_EQ(Satzfeld::Int16Lesen(d.lesen(3), kStatusZaehlerFirmendaten), 0);
    EXPECT_EQ(Satzfeld::Int16Lesen(d.lesen(3), kStatusZaehlerStammdaten), 30000);
}

TEST_F(StationsdateienTest, AnmeldungBelegtErstenFreienSatzUndBehaeltIhnAmSelbenTag)
{
    basStart::StationAnmelden();
    EXPECT_EQ(gStationsplatz, 1);
    const QByteArray inhalt = orvtest::Dateiinhalt(AngemeldetPfad());
    // The first registration creates the file with ten records of 60 bytes. The day expected
    // below, 15 March 2010, is the fixture's "today", which the other tests rely on as well.
    ASSERT_EQ(inhalt.size(), 600);
    const QByteArray satz = inhalt.left(60);
    EXPECT_EQ(Satzfeld::Int16Lesen(satz, 0), 7);
    EXPECT_EQ(satz.mid(2, 50), QByteArray("STATION-A/anna").leftJustified(50, ' '));
    EXPECT_EQ(Satzfeld::DoubleLesen(satz, 52), vb::DatumAlsSerial(QDate(2010, 3, 15)));
    for (int n = 1; n < 10; ++n)
        EXPECT_EQ(inhalt.mid(n * 60, 60), QByteArray(2, '\0') + QByteArray(50, ' ') + QByteArray(8, '\0')) << n;

    // Changing the folder and registering again on the same day rewrites the station's own record.
    // If it took a new one, the station would count twice.
    gOrdner = 8;
    basStart::StationAnmelden();
    EXPECT_EQ(gStationsplatz, 1);
    EXPECT_EQ(Satzfeld::Int16Lesen(orvtest::Dateiinhalt(AngemeldetPfad()), 0), 8);

    // Unregistering puts back the pattern of an unused record: folder 0, 50 blanks, date 0. The
    // file keeps its size and the record can be given out again.
    basStart::StationAbmelden();
    EXPECT_EQ(gStationsplatz, 0);
    EXPECT_EQ(orvtest::Dateiinhalt(AngemeldetPfad()).left(60), QByteArray(2, '\0') + QByteArray(50, ' ') + QByteArray(8, '\0'));
}

TEST_F(StationsdateienTest, AnmeldungGibtSaetzeFruehererTageFreiUndBleibtOhnePlatzWennVoll)
{
    basStart::StationAnmelden();  // creates the file
    basStart::StationAbmelden();
    for (int n = 1; n <= 5; ++n)
        fremdeStation(n, QStringLiteral("FREMD%1").arg(n), 7, QDate(2010, 3, 15));
    basStart::StationAnmelden();
    // The file has ten records, but five of today are enough to leave no place: records 6 to 10
    // are not given out. The station then goes on with place 0, and its own name stands in no
    // record.
    EXPECT_EQ(gStationsplatz, 0);
    EXPECT_EQ(basSubAllg::AngemeldeteImOrdner(), 5);

    // A station that stopped yesterday without unregistering no longer counts.
    fremdeStation(4, QStringLiteral("FREMD4"), 7, QDate(2010, 3, 14));
    basStart::StationAnmelden();
    // Record 4 carries yesterday's date and nobody holds its lock, so it is freed and taken in the
    // same registration. The count is 5 again: four others and this station.
    EXPECT_EQ(gStationsplatz, 4);
    EXPECT_EQ(basSubAllg::AngemeldeteImOrdner(), 5);
    // The count compares the folder in the records with gOrdner at the time of the call. This
    // station's record still says 7, so after the switch to 9 not even the station itself is
    // counted.
    gOrdner = 9;
    EXPECT_EQ(basSubAllg::AngemeldeteImOrdner(), 0);
}

TEST_F(StationsdateienTest, AlleinImOrdnerSperrtNichts)
{
    OrdnerStatusVorbereiten(OrdnerStatusPfad(false), true, 1);
    basStart::StationAnmelden();
    const QByteArray vorher = orvtest::Dateiinhalt(OrdnerStatusPfad(false));
    // The result means "may write", not "has locked". Alone in the folder the call returns true
    // with gOrdnerSperreAktiv still 0 and the status file unchanged to the byte, and the release
    // writes nothing either.
    EXPECT_TRUE(basSubAllg::OrdnerSperren(1));
    EXPECT_EQ(gOrdnerSperreAktiv, 0);
    EXPECT_EQ(orvtest::Dateiinhalt(OrdnerStatusPfad(false)), vorher);
    basSubAllg::OrdnerFreigeben();
    EXPECT_EQ(orvtest::Dateiinhalt(OrdnerStatusPfad(false)), vorher);
}

TEST_F(StationsdateienTest, SperreUndFreigabeMitZweiStationen)
{
    zweiStationen();
    EXPECT_TRUE(basSubAllg::OrdnerSperren(1));
    EXPECT_EQ(gOrdnerSperreAktiv, -1);
    EXPECT_EQ(arbeitsmodus(), 1);
    basSubAllg::OrdnerFreigeben();
    EXPECT_EQ(gOrdnerSperreAktiv, 0);
    EXPECT_EQ(arbeitsmodus(), 0);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(StationsdateienTest, ZurueckgelassenerModusOhneHalterWirdSofortUebernommen)
{
    zweiStationen();
    for (int16_t modus : {1, 2, 3}) {
        // The mode in the status file is just a mark; what counts is whether a process holds the
        // lock of the holder file. Nobody does here, so the modes 1 to 3 are overwritten with 1 at
        // once, without a wait or a message.
        arbeitsmodusSetzen(modus);
        EXPECT_TRUE(basSubAllg::OrdnerSperren(1)) << modus;
        EXPECT_EQ(arbeitsmodus(), 1);
        basSubAllg::OrdnerFreigeben();
    }
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(StationsdateienTest, FremderArbeitsmodusGibtOhneSperreZurueck)
{
    zweiStationen();
    // A mode outside 1 to 3 is left untouched even though no process holds the folder. The call
    // returns true without a lock, so a caller that needs to know whether it holds one must look
    // at gOrdnerSperreAktiv.
    arbeitsmodusSetzen(5);
    EXPECT_TRUE(basSubAllg::OrdnerSperren(1));
    EXPECT_EQ(gOrdnerSperreAktiv, 0);
    EXPECT_EQ(arbeitsmodus(), 5);
}

TEST_F(StationsdateienTest, LebenderHalterWirdNieGebrochen)
{
    zweiStationen();
    // The second number counts the messages of one attempt including the refusal, which is thrown
    // and not shown. With two attempts below, mode 1 gives 2 * (1 - 1) = 0 shown messages and the
    // modes 2 and 3 give 2 * (2 - 1) = 2.
    struct Fall {
        int16_t modus;
        int meldungen;
    } faelle[] = {{1, 1}, {2, 2}, {3, 2}};
    for (const Fall& f : faelle) {
        m_meldungen->leeren();
        arbeitsmodusSetzen(f.modus);
        // Declared inside the loop so that the lock ends with each pass; the next pass has to be
        // able to take it again. A second Satzdatei on the same file acts as another station even
        // within this process.
        Satzdatei halter(SperrhalterPfad(), 1);  // another station holds the folder
        halter.oeffnen();
        ASSERT_TRUE(halter.versuchenZuSperren());
        // The refusal is no message of the lock's own: the guard throws it for the handler.
        EXPECT_FALSE(basSubAllg::OrdnerSperren(1));
        try {
            Ordnersperre sperre;
            ADD_FAILURE() << "gesperrt bei Modus " << f.modus;
        } catch (const OrvMeldung& m) {
            EXPECT_EQ(m.text(), QString::fromUtf8(basSubAllg::kOrdnerBelegt));
            EXPECT_EQ(m.stil(), vb::vbExclamation + vb::vbOKOnly);
        }
        EXPECT_EQ(gOrdnerSperreAktiv, 0);
        EXPECT_EQ(arbeitsmodus(), f.modus);
        // Only the waits for another station's backup tell the user, once for each attempt.
        ASSERT_EQ(static_cast<int>(m_meldungen->meldungen().size()), 2 * (f.meldungen - 1)) << f.modus;
        if (f.modus == 2) {
            EXPECT_TRUE(m_meldungen->meldungen().front().text.contains(QStringLiteral("intern gesichert oder komprimiert")));
        }
        if (f.modus == 3) {
            EXPECT_TRUE(m_meldungen->meldungen().front().text.contains(QStringLiteral("extern gesichert")));
        }
    }
}

TEST_F(StationsdateienTest, ZweiProzesseSchliessenEinanderAusUndEinGetoeteterHalterBlockiertNicht)
{
    zweiStationen();
    // The other station: takes the lock, reports it and keeps it until it is killed.
    orvtest::Kindstation kind([](const orvtest::Kindstation::Pipe& p) {
        p.senden(basSubAllg::OrdnerSperren(1) ? 'J' : 'N');
        p.bleiben();
    });
    ASSERT_EQ(kind.lesen(), 'J');

    EXPECT_EQ(arbeitsmodus(), 1);
    EXPECT_THROW(Ordnersperre{}, OrvMeldung);
    EXPECT_EQ(gOrdnerSperreAktiv, 0);

    // The end by force drops the child's file lock, but nothing resets the mode it wrote. That
    // leaves exactly the state a crashed station leaves: mode 1 without a holder.
    kind.beenden(true);

    m_meldungen->leeren();
    EXPECT_EQ(arbeitsmodus(), 1);  // left behind by the killed station
    EXPECT_TRUE(basSubAllg::OrdnerSperren(1));
    EXPECT_EQ(gOrdnerSperreAktiv, -1);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    basSubAllg::OrdnerFreigeben();
    EXPECT_EQ(arbeitsmodus(), 0);
}

TEST_F(StationsdateienTest, AenderungMeldenUndNachladenDerZaehler)
{
    OrdnerStatusVorbereiten(OrdnerStatusPfad(true), true, 1);
    EXPECT_EQ(gZaehlerStammdaten, 0);
    basStart::AenderungMelden(1);
    EXPECT_EQ(gZaehlerStammdaten, 1);  // own change: no reload needed
    basStart::AenderungMelden(2);
    EXPECT_EQ(gZaehlerFirmendaten, 0);  // firm data are reloaded by the saving station too
    // In the file both counters now stand at 1, in memory only the one for the master data. The
    // firm counter differs on purpose, so the saving station finds a change too.
    Satzdatei d(OrdnerStatusPfad(true), kOrdnerStatusSatzlaenge);
    d.oeffnen();
    EXPECT_EQ(Satzfeld::Int16Lesen(d.lesen(1), kStatusZaehlerStammdaten), 1);
    EXPECT_EQ(Satzfeld::Int16Lesen(d.lesen(1), kStatusZaehlerFirmendaten), 1);
    d.schliessen();

    // At the top of the range the counter starts again instead of overflowing.
    d.aendern(1, [](QByteArray& r) { Satzfeld::Int16Schreiben(r, kStatusZaehlerStammdaten, 32767); });
    // File and memory are both set to the top value, so the station is up to date before it
    // reports. Its own change then takes it to 0 along with the file.
    gZaehlerStammdaten = 32767;
    basStart::AenderungMelden(1);
    EXPECT_EQ(gZaehlerStammdaten, 0);

    // Records are numbered from 1, so there is none for 0. Reporting and reloading must both leave
    // the file alone then.
    gBetrieb = 0;
    const QByteArray vorher = orvtest::Dateiinhalt(OrdnerStatusPfad(true));
    basStart::AenderungMelden(1);
    basStart::AenderungenNachladen();
    EXPECT_EQ(orvtest::Dateiinhalt(OrdnerStatusPfad(true)), vorher);
}

TEST_F(StationsdateienTest, FirmendatenAenderungErreichtStationenAllerBetriebe)
{
    OrdnerStatusVorbereiten(OrdnerStatusPfad(true), true, 1);
    // The number 3 shows that the report does not stop at the station's own record: the firm
    // counters of 1, 3 and 20 go up, that of 21 does not. The master data counter stays at 0, as
    // those data did not change.
    gBetrieb = 3;
    basStart::FirmendatenAenderungAllenMelden();
    Satzdatei d(OrdnerStatusPfad(true), kOrdnerStatusSatzlaenge);
    d.oeffnen();
    for (int betrieb : {1, 3, 20})
        EXPECT_EQ(Satzfeld::Int16Lesen(d.lesen(betrieb), kStatusZaehlerFirmendaten), 1) << betrieb;
    EXPECT_EQ(Satzfeld::Int16Lesen(d.lesen(1), kStatusZaehlerStammdaten), 0);
    EXPECT_EQ(Satzfeld::Int16Lesen(d.lesen(21), kStatusZaehlerFirmendaten), 0);
    d.schliessen();

    gBetrieb = 0;
    const QByteArray vorher = orvtest::Dateiinhalt(OrdnerStatusPfad(true));
    basStart::FirmendatenAenderungAllenMelden();
    EXPECT_EQ(orvtest::Dateiinhalt(OrdnerStatusPfad(true)), vorher);
}

TEST_F(StationsdateienTest, StationsnameAusRechnerUndBenutzerImFeld)
{
    // The name has to fit the 50 characters of the record. In the last case 30 for the computer
    // and 1 for the slash leave 19 of the user's 30. The umlaut is two bytes in the environment
    // but one character in the name.
    const struct {
        const char* name;
        QString rechner;
        QByteArray benutzer;
        std::string erwartet;
    } faelle[] = {
        {"Rechner und Benutzer", QStringLiteral("BUERO-PC"), "anna", "BUERO-PC/anna"},
        {"Umlaut in der Codepage", QStringLiteral("BUERO-PC"), "j\xc3\xbcrgen", "BUERO-PC/j\xc3\xbcrgen"},
        {"auf die Feldbreite gekuerzt", QString(30, QLatin1Char('R')), QByteArray(30, 'b'),
         (QString(30, QLatin1Char('R')) + QLatin1Char('/') + QString(19, QLatin1Char('b'))).toStdString()},
    };
    // The name is built from gComputername and USER on each call, so changing the two is enough
    // and no registration is needed between the cases.
    for (const auto& f : faelle) {
        gComputername = f.rechner;
        qputenv("USER", f.benutzer);
        EXPECT_EQ(Stationsname().toStdString(), f.erwartet) << f.name;
    }
}

// Which records of other stations a registration frees: the station's liveness is the lock of its
// record in the station-holder file, the day and the computer decide only for a record without one.
TEST_F(StationsdateienTest, AnmeldungGibtNurSaetzeOhneLebendeStationFrei)
{
    const QDate gestern = vb::Heute().addDays(-1);
    const struct {
        const char* name;
        QString station;
        QDate tag;
        // Whether the test holds the lock of record 2 while this station registers, as the living
        // process of that station would.
        bool lebt;
        bool freigegeben;
    } faelle[] = {
        {"anderer Rechner heute ohne Halter", QStringLiteral("STATION-B/bert"), vb::Heute(), false, false},
        {"anderer Rechner gestern ohne Halter", QStringLiteral("STATION-B/bert"), gestern, false, true},
        {"anderer Rechner gestern lebend", QStringLiteral("STATION-B/bert"), gestern, true, false},
        {"dieser Rechner heute ohne Halter", QStringLiteral("STATION-A/bert"), vb::Heute(), false, true},
        {"dieser Rechner nur mit Rechnernamen", QStringLiteral("STATION-A"), vb::Heute(), false, true},
        {"dieser Rechner heute lebend", QStringLiteral("STATION-A/bert"), vb::Heute(), true, false},
        {"dieser Rechner gestern lebend", QStringLiteral("STATION-A/bert"), gestern, true, false},
    };
    basStart::StationAnmelden();  // creates the file
    basStart::StationAbmelden();
    for (const auto& f : faelle) {
        fremdeStation(2, f.station, 7, f.tag);
        Satzdatei halter(StationshalterPfad(), 1);  // the other station's process
        halter.oeffnen();
        // A held lock keeps the record whatever its day. Without one, a record of this computer
        // goes at once, but one of another computer only from the next day on: STATION-B of today
        // stays and the count is 2, STATION-B of yesterday goes and the count is 1.
        if (f.lebt) {
            ASSERT_TRUE(halter.satzVersuchenZuSperren(2));
        }
        basStart::StationAnmelden();
        EXPECT_EQ(gStationsplatz, 1) << f.name;
        EXPECT_EQ(stationsname(2), f.freigegeben ? std::string() : f.station.toStdString()) << f.name;
        EXPECT_EQ(basSubAllg::AngemeldeteImOrdner(), f.freigegeben ? 1 : 2) << f.name;
        // Record 1 has to be free again for the next case. Record 2 needs no clearing, as the next
        // case overwrites it.
        basStart::StationAbmelden();
        EXPECT_EQ(stationsname(1), "") << f.name;
    }
}

TEST_F(StationsdateienTest, EinFreierSatzMitLebendemHalterWirdNichtGenommen)
{
    basStart::StationAnmelden();  // creates the file
    basStart::StationAbmelden();
    Satzdatei halter(StationshalterPfad(), 1);
    halter.oeffnen();
    // The record is empty but its lock is taken, so the registration passes over it and takes
    // record 2. An empty record alone is therefore not enough for a place; its lock must be
    // obtainable as well.
    ASSERT_TRUE(halter.satzVersuchenZuSperren(1));
    basStart::StationAnmelden();
    EXPECT_EQ(gStationsplatz, 2);
    EXPECT_TRUE(halter.satzFremdGesperrt(2));  // held by this station now
    basStart::StationAbmelden();
    EXPECT_FALSE(halter.satzFremdGesperrt(2));
}

TEST_F(StationsdateienTest, AbmeldungGibtNurDenEigenenSatzFrei)
{
    basStart::StationAnmelden();
    ASSERT_EQ(gStationsplatz, 1);
    // A station that cannot see the lock took the record over (as after a change of day).
    fremdeStation(1, QStringLiteral("STATION-B/bert"), 7, vb::Heute());
    // The station still remembers place 1, but the name in that record is no longer its own. It
    // therefore looks for a new place instead of writing over STATION-B.
    basStart::StationAnmelden();
    EXPECT_EQ(gStationsplatz, 2);
    EXPECT_EQ(stationsname(1), "STATION-B/bert");
    basStart::StationAbmelden();
    EXPECT_EQ(stationsname(1), "STATION-B/bert");
    EXPECT_EQ(stationsname(2), "");

    // Taken over while this station still thinks it holds it: the unregistration leaves it be.
    basStart::StationAnmelden();
    ASSERT_EQ(gStationsplatz, 2);
    fremdeStation(2, QStringLiteral("STATION-C/carla"), 7, vb::Heute());
    // The name in the record is compared before it is cleared. The station forgets its place in
    // either case, but the record of STATION-C stays.
    basStart::StationAbmelden();
    EXPECT_EQ(gStationsplatz, 0);
    EXPECT_EQ(stationsname(2), "STATION-C/carla");
}

TEST_F(StationsdateienTest, AnmeldungInAnderemArbeitsverzeichnisBeendetDieAlte)
{
    basStart::StationAnmelden();
    ASSERT_EQ(gStationsplatz, 1);
    // Fetched before the switch, because the path follows gArbeitsverzeichnis and would name the
    // new directory afterwards.
    const QString alt = AngemeldetPfad();
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("Zweites"))));
    gArbeitsverzeichnis = pfad(QStringLiteral("Zweites/"));
    basStart::StationAnmelden();
    EXPECT_EQ(gStationsplatz, 1);
    EXPECT_EQ(Satzfeld::Int16Lesen(orvtest::Dateiinhalt(alt), 0), 0);
    EXPECT_EQ(stationsname(1), "STATION-A/anna");
    // The old directory's lock file is spelled out for the same reason. Both traces of the old
    // registration must be gone: the record, whose folder is 0 again, and the lock, which would
    // otherwise make the station look alive there.
    Satzdatei halter(arbeitsverzeichnis() + QStringLiteral("Angemeldet.Sperre"), 1);
    halter.oeffnen();
    EXPECT_FALSE(halter.satzFremdGesperrt(1));
}

TEST_F(StationsdateienTest, ZweiBenutzerEinesRechnersSindZweiStationen)
{
    OrdnerStatusVorbereiten(OrdnerStatusPfad(false), true, 1);
    // Declared before the stations, so it is destroyed after them: the processes have ended by the
    // time their home directories are removed.
    QTemporaryDir heime;
    Stationsprozess anna(arbeitsverzeichnis(), heime.filePath(QStringLiteral("anna")), QStringLiteral("anna"), vb::Heute());
    Stationsprozess bert(arbeitsverzeichnis(), heime.filePath(QStringLiteral("bert")), QStringLiteral("bert"), vb::Heute());
    ASSERT_TRUE(anna.laeuft());
    ASSERT_TRUE(bert.laeuft());

    EXPECT_EQ(anna.befehl("anmelden"), "1");
    EXPECT_EQ(bert.befehl("anmelden"), "2");
    // The stations are separate programs and find out the computer's name themselves. STATION-A,
    // set in SetUp, holds for the test process alone.
    const std::string rechner = basHardwareinformationen::ComputernameErmitteln().toStdString();
    EXPECT_EQ(stationsname(1), rechner + "/anna");
    EXPECT_EQ(stationsname(2), rechner + "/bert");
    EXPECT_EQ(anna.befehl("zaehlen"), "2");
    EXPECT_EQ(bert.befehl("zaehlen"), "2");

    // The write lock keeps the other one out, both ways round.
    EXPECT_EQ(anna.befehl("sperren"), "J");
    EXPECT_EQ(bert.befehl("sperren"), "N");
    EXPECT_EQ(anna.befehl("freigeben"), "ok");
    EXPECT_EQ(bert.befehl("sperren"), "J");
    EXPECT_EQ(anna.befehl("sperren"), "N");
    EXPECT_EQ(bert.befehl("freigeben"), "ok");

    // Anna ends normally; Bert, still working, stays registered in his record.
    EXPECT_EQ(anna.befehl("abmelden"), "ok");
    EXPECT_TRUE(anna.beenden());
    EXPECT_EQ(bert.befehl("zaehlen"), "1");
    EXPECT_EQ(stationsname(2), rechner + "/bert");
    // Record 1 is free since Anna left, but a station that registers again keeps its own record
    // and does not move up.
    EXPECT_EQ(bert.befehl("anmelden"), "2");
    EXPECT_EQ(bert.befehl("abmelden"), "ok");
    EXPECT_TRUE(bert.beenden());
    EXPECT_EQ(basSubAllg::AngemeldeteImOrdner(), 0);
}

// Two stations of the municipality window: each saves the leasing records of its own month and
// both survive, as the save reads the stored records again under the lock; a move of a municipality
// account waits for the other station's write lock and is refused while it is kept, changing nothing.
TEST_F(StationsdateienTest, ZweiStationenAusleihungenUndVerschiebenUnterDerSperre)
{
    OrdnerStatusVorbereiten(OrdnerStatusPfad(false), true, 1);
    QTemporaryDir heime;
    Stationsprozess anna(arbeitsverzeichnis(), heime.filePath(QStringLiteral("anna")), QStringLiteral("anna"), vb::Heute());
    Stationsprozess bert(arbeitsverzeichnis(), heime.filePath(QStringLiteral("bert")), QStringLiteral("bert"), vb::Heute());
    ASSERT_TRUE(anna.laeuft());
    ASSERT_TRUE(bert.laeuft());
    EXPECT_EQ(anna.befehl("anmelden"), "1");
    EXPECT_EQ(bert.befehl("anmelden"), "2");
    ASSERT_EQ(anna.befehl("anlegen"), "ok");
    EXPECT_EQ(anna.befehl("ausleihen 3"), "ok");
    EXPECT_EQ(bert.befehl("ausleihen 4"), "ok");
    const QString pfad = arbeitsverzeichnis() + basDatenbanken::OrdnerDBDateiname(7, 2010);
    // The database is opened and closed for each query, so the test keeps no connection while the
    // stations write. Without a row the result is an empty string.
    auto einWert = [&](const QString& sql) {
        Datenbank db(pfad);
        Abfrage q(db, sql);
        q.ausfuehren();
        return q.naechste() ? q.wert(0).toString() : QString();
    };
    // A '#' ends each leasing record, and the first field is the month. Bert's save would have
    // left only his month 4 if he had written back a state read before Anna's save.
    EXPECT_EQ(einWert(QStringLiteral("SELECT Notizen FROM Firmenstammdaten WHERE ID = 15")),
              QStringLiteral("3<2010<1010111<300<0<#4<2010<1010111<400<0<#"));
    {
        // The block closes the connection before the stations get their next commands. The two
        // payroll rows are what the move has to carry from account 1010111 to 1010222.
        Datenbank db(pfad);
        db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (DNNummer, Jahr, Monat, Betrieb, GemeindeKontonummer) "
                                     "VALUES (1, 2010, 3, 1, '1010111'), (2, 2010, 4, 1, '1010111')"));
    }
    EXPECT_EQ(anna.befehl("sperren"), "J");
    const std::string verweigert = bert.befehl("verschieben");
    // Tests that the answer begins with "fehler"; the rest of the text is left open. Both rows
    // must still carry the old account, so the refusal came before the first write.
    EXPECT_EQ(verweigert.rfind("fehler", 0), 0u) << verweigert;
    EXPECT_EQ(einWert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE GemeindeKontonummer = '1010111'")),
              QStringLiteral("2"));
    EXPECT_EQ(anna.befehl("freigeben"), "ok");
    EXPECT_EQ(bert.befehl("verschieben"), "ok 2");
    EXPECT_EQ(einWert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE GemeindeKontonummer = '1010222'")),
              QStringLiteral("2"));
    EXPECT_EQ(anna.befehl("abmelden"), "ok");
    EXPECT_EQ(bert.befehl("abmelden"), "ok");
    EXPECT_TRUE(anna.beenden());
    EXPECT_TRUE(bert.beenden());
}

TEST_F(StationsdateienTest, EineLebendeStationBleibtAngemeldetEineGestorbeneNicht)
{
    QTemporaryDir heime;
    const QDate gestern = vb::Heute().addDays(-1);
    // Anna's process is started with yesterday's date, so her record is a day old from the outset,
    // while her process lives and holds its lock.
    Stationsprozess anna(arbeitsverzeichnis(), heime.filePath(QStringLiteral("anna")), QStringLiteral("anna"), gestern);
    Stationsprozess bert(arbeitsverzeichnis(), heime.filePath(QStringLiteral("bert")), QStringLiteral("bert"), vb::Heute());
    Stationsprozess carla(arbeitsverzeichnis(), heime.filePath(QStringLiteral("carla")), QStringLiteral("carla"), vb::Heute());
    ASSERT_TRUE(anna.laeuft());
    ASSERT_TRUE(bert.laeuft());
    ASSERT_TRUE(carla.laeuft());

    // Anna registered yesterday and works on: her record is not taken for one of a station gone.
    EXPECT_EQ(anna.befehl("anmelden"), "1");
    EXPECT_EQ(bert.befehl("anmelden"), "2");
    EXPECT_EQ(carla.befehl("anmelden"), "3");
    EXPECT_EQ(bert.befehl("zaehlen"), "3");

    // Carla stops without unregistering: her record counts until the next registration, which sees
    // that no process holds it any more.
    carla.toeten();
    // Counting reads the records and does not look at the locks, so Carla is still included.
    // Bert's registration does look: her record is from this computer and has no holder, so it is
    // freed although it is of today, and the count drops from 3 to 2.
    EXPECT_EQ(bert.befehl("zaehlen"), "3");
    EXPECT_EQ(bert.befehl("anmelden"), "2");
    EXPECT_EQ(bert.befehl("zaehlen"), "2");
    EXPECT_EQ(stationsname(3), "");
    EXPECT_EQ(anna.befehl("zaehlen"), "2");
}

namespace {

TEST_F(StationsdateienTest, AndereStationenImOrdnerZaehlenDieseStationNicht)
{
    gOrdner = 7;
    basStart::StationAnmelden();
    ASSERT_EQ(gStationsplatz, 1);
    fremdeStation(3, QStringLiteral("FREMD3"), 7, QDate(2010, 3, 15));
    fremdeStation(4, QStringLiteral("FREMD4"), 9, QDate(2010, 3, 15));
    EXPECT_EQ(basSubAllg::AngemeldeteImOrdner(), 2);
    // The folder is given as an argument here and gOrdner plays no part. For folder 7 the count is
    // one less than the line before, because this station's own record is left out.
    EXPECT_EQ(basSubAllg::AndereStationenImOrdner(7), 1);
    EXPECT_EQ(basSubAllg::AndereStationenImOrdner(9), 1);
    EXPECT_EQ(basSubAllg::AndereStationenImOrdner(8), 0);
    basStart::StationAbmelden();
}

} // namespace

namespace {

// Work on a whole working directory asks who else is registered there: this station never counts,
// a station of an earlier day whose lock nobody holds no longer does.
TEST_F(StationsdateienTest, AndereStationenImVerzeichnisZaehlenAlleOrdner)
{
    gOrdner = 7;
    basStart::StationAnmelden();
    EXPECT_EQ(basSubAllg::AndereStationenImVerzeichnis(gArbeitsverzeichnis), 0);
    fremdeStation(3, QStringLiteral("FREMD3"), 2, QDate(2010, 3, 15));
    fremdeStation(4, QStringLiteral("FREMD4"), 9, QDate(2010, 3, 1));
    // FREMD3 counts although it works in folder 2 and this station in 7. FREMD4 is two weeks old
    // and nobody holds its lock, so it is left out, even though its record is still in the file.
    EXPECT_EQ(basSubAllg::AndereStationenImVerzeichnis(gArbeitsverzeichnis), 1);
    EXPECT_EQ(basSubAllg::AndereStationenImVerzeichnis(pfad(QStringLiteral("leer"))), 0);
    basStart::StationAbmelden();
}

// The summed payroll account reads under the folder's write lock and gives it back; a lock this
// station held before stays with it; a folder another station keeps is read without the lock and
// without the write message.
TEST_F(StationsdateienTest, DasSummierteLohnkontoLiestUnterDerSperre)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 7, 2010);
    gDateipraefix = QStringLiteral("LohnE");
    // With a single station the lock would write nothing, and the checks on the mode below would
    // pass without showing anything.
    zweiStationen();
    basStart::SchichtenVerbinden();
    LohnkontoSummeJahr jahr;
    basLohnkonten::LohnkontoBetraege betraege;

    basLohnkonten::LohnkontoSummeLaden(9900, 0, 2010, jahr, betraege);
    EXPECT_EQ(gOrdnerSperreAktiv, 0);
    EXPECT_EQ(arbeitsmodus(), 0);

    ASSERT_TRUE(basSubAllg::OrdnerSperren(1));
    // The lock was taken before the call, so loading must not release it. If it did, the caller
    // would go on writing in the belief that it still holds the folder.
    basLohnkonten::LohnkontoSummeLaden(9900, 0, 2010, jahr, betraege);
    EXPECT_EQ(gOrdnerSperreAktiv, -1) << "die Sperre des Aufrufers bleibt";
    EXPECT_EQ(arbeitsmodus(), 1);
    basSubAllg::OrdnerFreigeben();

    arbeitsmodusSetzen(1);
    Satzdatei halter(SperrhalterPfad(), 1);  // another station holds the folder
    halter.oeffnen();
    ASSERT_TRUE(halter.versuchenZuSperren());
    // The lock is refused here, but reading goes ahead all the same. The mode must still be 1
    // afterwards: a load that did not get the lock must not give back the one of the other
    // station.
    EXPECT_NO_THROW(basLohnkonten::LohnkontoSummeLaden(9900, 0, 2010, jahr, betraege));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(arbeitsmodus(), 1) << "die fremde Sperre bleibt";
    basStart::StationAbmelden();
}

} // namespace
