// Backup archives: written whole or not at all, read back through their check sums, unpacked only
// under plain names and only completely.
#include "OrvTest.h"
#include "Dateien.h"
#include "Kindstation.h"
#include "Namensfalle.h"
#include "Fallen.h"
#include "platform/Fehler.h"
#include "platform/ZipArchiv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <QMap>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
        ASSERT_TRUE(orvtest::VerzeichnisAnlegen(aus()));
    }
    void schreiben(const QString& name, const QByteArray& inhalt) { ASSERT_TRUE(orvtest::DateiSchreiben(pfad(name), inhalt)); }
    QList<Eintrag> eintraege() const
    {
        return {{QStringLiteral("LohnE5.mdb"), pfad(QStringLiteral("LohnE5.mdb"))},
                {QStringLiteral("LohnE5.Dat"), pfad(QStringLiteral("LohnE5.Dat"))}};
    }
    QString aus() const { return pfad(QStringLiteral("aus")); }
    QStringList ausInhalt() const { return orvtest::Eintraege(aus()); }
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
    EXPECT_EQ(inhalt[0].groesse, orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE5.mdb"))).size());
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
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QStringLiteral(".neu")), QStringList());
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
        const orvtest::NamensfalleBeiseite selbst;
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
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("LohnAllgemein.mdb"))));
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
    {
        // The damage, done by the archive's name.
        const orvtest::NamensfalleBeiseite selbst;
        QFile f(archiv);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(2000);
        f.putChar('\x00');
        f.putChar('\xff');
    }
    EXPECT_EQ(Pruefen(archiv), Ergebnis::Pruefsummenfehler);
}

// A member whose directory entry declares fewer bytes than its data unpacks to (its check sum
// fits the longer data): the check and the unpacking stop at the declared size, so a small forged
// archive cannot fill the disk; nothing of it is kept.
TEST_F(ZipArchivTest, EinMitgliedUeberSeineAngegebeneGroesseHinausWirdAbgebrochen)
{
    schreiben(QStringLiteral("LohnE5.mdb"), QByteArray(4 << 20, 'a'));
    const QString archiv = pfad(QStringLiteral("E005C.SIC"));
    Schreiben(archiv, eintraege());
    ASSERT_TRUE(orvtest::AngegebeneGroesseSetzen(archiv, "LohnE5.mdb", 1000));
    ASSERT_EQ(Inhalt(archiv)[0].groesse, 1000);

    double hoechsterAnteil = 0;
    const Fortschritt beobachten = [&](double a) {
        hoechsterAnteil = std::max(hoechsterAnteil, a);
        return true;
    };
    EXPECT_EQ(Pruefen(archiv, beobachten), Ergebnis::Pruefsummenfehler);
    // The share is counted against the declared sizes: above 1, data beyond them was read.
    EXPECT_LE(hoechsterAnteil, 1.0);
    hoechsterAnteil = 0;
    QStringList geschrieben;
    EXPECT_EQ(Auspacken(archiv, aus(), beobachten, &geschrieben), Ergebnis::Pruefsummenfehler);
    EXPECT_LE(hoechsterAnteil, 1.0);
    EXPECT_EQ(geschrieben, QStringList());
    EXPECT_EQ(ausInhalt(), QStringList());
}

namespace {

// Who but the owner may do anything with an entry (lstat: a link is not followed).
bool fremdZugaenglich(const QString& pfad)
{
    const orvtest::NamensfalleBeiseite selbst;
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 && (st.st_mode & 077) != 0;
}

QStringList eintraegeIn(const QString& verzeichnis) { return orvtest::Eintraege(verzeichnis); }

} // namespace

// The archive holds a whole folder: under a umask that lets everybody read, nothing of it beside
// the target may be open to others at any moment of the write, nor the finished archive before it
// takes its name.
TEST_F(ZipArchivTest, NiemandAndererKannDasArchivLesenWaehrendEsGeschriebenWird)
{
    const QString ziel = pfad(QStringLiteral("ziel"));
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(ziel));
    const QString archiv = ziel + QStringLiteral("/E005C.SIC");
    QStringList offen;
    int geschrieben = 0;  // calls that found the write's own directory with the library's file in it
    const auto nachsehen = [&] {
        // The test's own look while the write runs, as another user's would be.
        const orvtest::NamensfalleBeiseite selbst;
        for (const QString& name : eintraegeIn(ziel)) {
            const QString p = ziel + u'/' + name;
            if (fremdZugaenglich(p))
                offen << name;
            if (QFileInfo(p).isDir() && !eintraegeIn(p).isEmpty())
                ++geschrieben;
            // Inside too: the library's temporary file is no more open than the finished archive.
            if (QFileInfo(p).isDir())
                for (const QString& innen : eintraegeIn(p))
                    if (fremdZugaenglich(p + u'/' + innen))
                        offen << name + u'/' + innen;
        }
    };
    QString fertig;
    int fertigRechte = -1, verzeichnisRechte = -1;
    EinsetzhakenSetzen([&](const QString& f) {
        nachsehen();
        fertig = f;
        fertigRechte = orvtest::Dateirechte(f);
        verzeichnisRechte = orvtest::Dateirechte(QFileInfo(f).absolutePath());
    });
    const mode_t maske = ::umask(022);
    const Ergebnis e = Schreiben(archiv, eintraege(), [&](double) {
        nachsehen();
        return true;
    });
    ::umask(maske);
    EinsetzhakenSetzen({});
    ASSERT_EQ(e, Ergebnis::Fertig);
    EXPECT_EQ(offen, QStringList());
    EXPECT_GT(geschrieben, 0);
    // Finished in a directory of its own beside the target, on the same file system.
    EXPECT_EQ(QFileInfo(QFileInfo(fertig).absolutePath()).absolutePath(), QFileInfo(ziel).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(fertig).absolutePath().startsWith(archiv + QStringLiteral(".neu-")));
    EXPECT_EQ(fertigRechte, 0600);
    EXPECT_EQ(verzeichnisRechte, 0700);
    EXPECT_EQ(orvtest::Dateirechte(archiv), 0600);
    EXPECT_EQ(eintraegeIn(ziel), QStringList{QStringLiteral("E005C.SIC")});
    EXPECT_EQ(Namen(archiv), (QStringList{QStringLiteral("LohnE5.mdb"), QStringLiteral("LohnE5.Dat")}));
}

// The finished archive is made durable before it takes the name of the earlier one, and the rename
// after it: a power cut leaves the earlier archive or the whole new one, never a torn or empty file
// where a sound backup stood.
TEST_F(ZipArchivTest, DasArchivIstDauerhaftBevorEsDasFruehereErsetzt)
{
    const QString archiv = pfad(QStringLiteral("E005A.SIC"));
    const QByteArray name = QFile::encodeName(archiv);
    Schreiben(archiv, eintraege());
    struct stat frueher {};
    {
        const orvtest::NamensfalleBeiseite selbst;
        ASSERT_EQ(::stat(name.constData(), &frueher), 0);
    }
    struct Synchron {
        ino_t knoten;
        bool verzeichnis;
        ino_t unterDemNamen;  // what the target's name held at that moment
    };
    std::vector<Synchron> synchron;
    SynchronhakenSetzen([&](int fd) {
        const orvtest::NamensfalleBeiseite selbst;
        struct stat st {}, ziel {};
        ::fstat(fd, &st);
        ::stat(name.constData(), &ziel);
        synchron.push_back({st.st_ino, S_ISDIR(st.st_mode), ziel.st_ino});
    });
    Schreiben(archiv, eintraege());
    SynchronhakenSetzen({});
    struct stat neu {}, verzeichnis {};
    {
        const orvtest::NamensfalleBeiseite selbst;
        ASSERT_EQ(::stat(name.constData(), &neu), 0);
        ASSERT_EQ(::stat(QFile::encodeName(arbeitsverzeichnis()).constData(), &verzeichnis), 0);
    }
    ASSERT_NE(neu.st_ino, frueher.st_ino);
    ASSERT_EQ(synchron.size(), 2u);
    EXPECT_FALSE(synchron[0].verzeichnis);
    EXPECT_EQ(synchron[0].knoten, neu.st_ino) << "the new archive itself";
    EXPECT_EQ(synchron[0].unterDemNamen, frueher.st_ino) << "before it replaced the earlier one";
    EXPECT_TRUE(synchron[1].verzeichnis);
    EXPECT_EQ(synchron[1].knoten, verzeichnis.st_ino) << "the target's directory";
    EXPECT_EQ(synchron[1].unterDemNamen, neu.st_ino) << "after the rename";
}

// The write's own directory lies in a shared folder: swapped for a link to another directory while
// the archive is written, its clean-up removes nothing in the directory the link points to.
TEST_F(ZipArchivTest, EinGegenEinenLinkGetauschtesSchreibverzeichnisLoeschtNichtsFremdes)
{
    const QString ziel = pfad(QStringLiteral("ziel"));
    const QString fremd = pfad(QStringLiteral("fremd"));
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(ziel));
    ASSERT_TRUE(orvtest::DateiSchreiben(fremd + QStringLiteral("/Notiz.txt"), "bleibt"));
    EinsetzhakenSetzen([&](const QString& fertig) {
        // The neighbour's swap, by the names.
        const orvtest::NamensfalleBeiseite nachbar;
        const QString verzeichnis = QFileInfo(fertig).absolutePath();
        ASSERT_EQ(::rename(QFile::encodeName(verzeichnis).constData(), QFile::encodeName(verzeichnis + QStringLiteral("x")).constData()), 0);
        ASSERT_EQ(::symlink(QFile::encodeName(fremd).constData(), QFile::encodeName(verzeichnis).constData()), 0);
    });
    // The finished archive is gone with the directory: the write fails, and says so.
    EXPECT_ANY_THROW(Schreiben(ziel + QStringLiteral("/E005C.SIC"), eintraege()));
    EinsetzhakenSetzen({});
    EXPECT_TRUE(orvtest::Besteht(fremd + QStringLiteral("/Notiz.txt")));
}

// Whoever may rename in the target's directory changes the write's own directory after it was
// made and before the library opens the archive in it: the write is refused, nothing of the folder
// reaches his directory, and the previous archive stays.
TEST_F(ZipArchivTest, EinVeraendertesSchreibverzeichnisWirdAbgewiesen)
{
    struct Fall {
        const char* name;
        std::function<bool(const QString& verzeichnis, const QString& fremd)> eingriff;
        bool nurAlsRoot;
    };
    const auto umbenennen = [](const QString& v) {
        return ::rename(QFile::encodeName(v).constData(), QFile::encodeName(v + QStringLiteral("x")).constData()) == 0;
    };
    const Fall faelle[] = {
        {"GegenVerweisGetauscht",
         [&](const QString& v, const QString& fremd) {
             return umbenennen(v) && ::symlink(QFile::encodeName(fremd).constData(), QFile::encodeName(v).constData()) == 0;
         },
         false},
        {"GegenFremdesVerzeichnisGetauscht",
         [&](const QString& v, const QString& fremd) {
             return umbenennen(v) && ::rename(QFile::encodeName(fremd).constData(), QFile::encodeName(v).constData()) == 0
                 && ::symlink(QFile::encodeName(v).constData(), QFile::encodeName(fremd).constData()) == 0;
         },
         false},
        {"EinemAnderenGegeben",
         [](const QString& v, const QString&) { return ::chown(QFile::encodeName(v).constData(), 65534, 65534) == 0; }, true},
        {"FuerAndereGeoeffnet", [](const QString& v, const QString&) { return ::chmod(QFile::encodeName(v).constData(), 0777) == 0; },
         false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.nurAlsRoot && ::geteuid() != 0)
            continue;
        const QString ziel = pfad(QString::fromUtf8(fall.name));
        const QString fremd = pfad(QString::fromUtf8(fall.name) + QStringLiteral("-fremd"));
        ASSERT_TRUE(orvtest::VerzeichnisAnlegen(ziel));
        ASSERT_TRUE(orvtest::VerzeichnisAnlegen(fremd));
        orvtest::RechteSetzen(fremd, 0777);
        const QString archiv = ziel + QStringLiteral("/E005C.SIC");
        Schreiben(archiv, {eintraege()[1]});
        const QByteArray vorher = orvtest::Dateiinhalt(archiv);
        bool eingegriffen = false;
        VerzeichnishakenSetzen([&](const QString& v) {
            const orvtest::NamensfalleBeiseite nachbar;
            eingegriffen = fall.eingriff(v, fremd);
        });
        const Ergebnis e = Schreiben(archiv, eintraege(), [](double) { return true; });
        VerzeichnishakenSetzen({});
        EXPECT_TRUE(eingegriffen);
        EXPECT_EQ(e, Ergebnis::Veraendert);
        EXPECT_EQ(orvtest::Dateiinhalt(archiv), vorher);
        EXPECT_EQ(eintraegeIn(fremd), QStringList());
    }
    // The message of a stand's write says why.
    VerzeichnishakenSetzen([&](const QString& v) {
        const orvtest::NamensfalleBeiseite nachbar;
        ::rename(QFile::encodeName(v).constData(), QFile::encodeName(v + QStringLiteral("x")).constData());
    });
    try {
        Schreiben(pfad(QStringLiteral("E005A.SIC")), eintraege());
        ADD_FAILURE() << "written";
    } catch (const OrvFehler& f) {
        EXPECT_TRUE(f.text().contains(QStringLiteral("umbenannt oder verändert"))) << f.text().toStdString();
    }
    VerzeichnishakenSetzen({});
}

// Unpacked by any zip program, no member is open to others: each carries the owner's mode only,
// whether it was read from a file (0644 here) or through a reader.
TEST_F(ZipArchivTest, JedesMitgliedTraegtDieRechteNurDesEigentuemers)
{
    orvtest::RechteSetzen(pfad(QStringLiteral("LohnE5.Dat")), 0644);
    const QByteArray daten("aus dem Leser");
    Eintrag gelesen{QStringLiteral("Gelesen.mdb"), pfad(QStringLiteral("Gelesen.mdb"))};
    gelesen.groesse = daten.size();
    gelesen.lesen = [&](char* puffer, qint64 max, qint64 ab) {
        const qint64 n = std::min<qint64>(max, daten.size() - ab);
        std::memcpy(puffer, daten.constData() + ab, static_cast<size_t>(n));
        return n;
    };
    const QString archiv = pfad(QStringLiteral("E005C.SIC"));
    Schreiben(archiv, {eintraege()[1], gelesen});
    // The central directory: "PK\1\2", the system that made the entry at 5 (3: Unix), the
    // external attributes at 38 (the Unix mode in the upper half), the name's length at 28.
    const QByteArray bytes = orvtest::Dateiinhalt(archiv);
    const auto zahl = [&](qsizetype at, int laenge) {
        quint32 z = 0;
        for (int i = laenge - 1; i >= 0; --i)
            z = (z << 8) | static_cast<quint8>(bytes[at + i]);
        return z;
    };
    QMap<QString, quint32> modi;
    for (qsizetype at = bytes.indexOf(QByteArray("PK\x01\x02", 4)); at >= 0 && at + 46 <= bytes.size();
         at = bytes.indexOf(QByteArray("PK\x01\x02", 4), at + 46)) {
        const QString name = QString::fromUtf8(bytes.mid(at + 46, zahl(at + 28, 2)));
        modi[name] = static_cast<quint8>(bytes[at + 5]) == 3 ? zahl(at + 38, 4) >> 16 : 0;
    }
    EXPECT_EQ(modi, (QMap<QString, quint32>{{QStringLiteral("LohnE5.Dat"), 0100600}, {QStringLiteral("Gelesen.mdb"), 0100600}}));
}

// What a write cut off by a kill left beside the target goes at the next write to it: only names
// of the archive's own pattern, only this user's, never through a link, never a write still running.
TEST_F(ZipArchivTest, DieNaechsteSchreibungEntferntDieResteEinerAbgebrochenen)
{
    const QString ziel = pfad(QStringLiteral("ziel"));
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(ziel));
    const QString opfer = pfad(QStringLiteral("opfer.txt"));
    schreiben(QStringLiteral("opfer.txt"), "bleibt");
    enum Art { Datei, Verzeichnis, Verweis };
    struct Rest {
        const char* name;
        Art art;
        bool alt;      // unchanged for more than a minute
        bool fremd;    // another user's
        bool entfernt;
    };
    const Rest reste[] = {
        {"E005C.SIC.neu.Ab12Cd", Datei, true, false, true},         // the library's own, of an earlier version
        {"E005C.SIC.neu", Datei, true, false, true},                // an earlier version's begun archive
        {"E005C.SIC.neu1", Datei, true, false, true},
        {"E005C.SIC.neu-Xy98Zw", Verzeichnis, true, false, false},  // a directory renamed to the name: no mark
        {"E005C.SIC.neu.Fr1sch", Datei, false, false, false},      // a write still running
        {"E005C.SIC.neu-Fr1sch", Verzeichnis, false, false, false},
        {"E005C.SIC.neu.Qq1234", Verweis, true, false, false},     // a link, not followed
        {"E005C.SIC.neu.Fremd1", Datei, true, true, false},        // another user's
        {"E005C.SIC.neu-Fremd2", Verzeichnis, true, true, false},
        {"E005C.SIC.alt", Datei, true, false, false},              // not of the pattern
        {"E005C.SIC.neu.zulang7", Datei, true, false, false},
        {"E005C.SIC.neu-Ab12Cd.x", Verzeichnis, true, false, false},
        {"E005B.SIC.neu.Ab12Cd", Datei, true, false, false},       // another target's
    };
    const bool alsRoot = ::geteuid() == 0;
    QStringList bleiben{QStringLiteral("E005C.SIC")};
    // This version's directories, as writes killed in the middle left them: one long ago, one
    // still young (made before the rest is laid, which their own writes would have cleaned).
    QStringList abgebrochen;
    for (int i = 0; i < 2; ++i) {
        const QStringList vorher = eintraegeIn(ziel);
        orvtest::Kindstation kind([&](const orvtest::Kindstation::Pipe& p) {
            Schreiben(ziel + QStringLiteral("/E005C.SIC"), eintraege(), [&](double anteil) {
                if (anteil >= 0.5)
                    p.halten();
                return true;
            });
        });
        ASSERT_EQ(kind.lesen(), 'H');
        kind.beenden(true);
        for (const QString& name : eintraegeIn(ziel))
            if (!vorher.contains(name))
                abgebrochen << name;
        ASSERT_EQ(abgebrochen.size(), i + 1) << "the killed write left its directory";
    }
    for (const QString& innen : eintraegeIn(ziel + u'/' + abgebrochen[0]))
        orvtest::Altern(ziel + u'/' + abgebrochen[0] + u'/' + innen, 120);
    orvtest::Altern(ziel + u'/' + abgebrochen[0], 120);
    bleiben << abgebrochen[1];
    // What the killed writes and others left, laid out by the names.
    auto selbst = std::make_unique<orvtest::NamensfalleBeiseite>();
    for (const Rest& r : reste) {
        const QString p = ziel + u'/' + QString::fromLatin1(r.name);
        const QByteArray lokal = QFile::encodeName(p);
        if (r.fremd && !alsRoot)
            continue;  // only root can give a file to another user
        if (r.art == Datei) {
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("PK halb");
            f.close();
            ::chmod(lokal.constData(), 0644);
        } else if (r.art == Verzeichnis) {
            ASSERT_TRUE(QDir().mkdir(p));
            ::chmod(lokal.constData(), 0700);
            QFile f(p + QStringLiteral("/E005C.SIC.k3J9aQ"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("PK halb");
            f.close();
            if (r.alt)
                orvtest::Altern(f.fileName(), 120);
        } else {
            ASSERT_EQ(::symlink(QFile::encodeName(opfer).constData(), lokal.constData()), 0);
        }
        if (r.fremd) {
            ASSERT_EQ(::lchown(lokal.constData(), 65534, 65534), 0);
        }
        if (r.alt && r.art != Verweis)
            orvtest::Altern(p, 120);
        if (!r.entfernt)
            bleiben << QString::fromLatin1(r.name);
    }
    selbst.reset();
    orvtest::Altern(opfer, 120);
    ASSERT_EQ(Schreiben(ziel + QStringLiteral("/E005C.SIC"), eintraege(), [](double) { return true; }), Ergebnis::Fertig);
    bleiben.sort();
    EXPECT_EQ(eintraegeIn(ziel), bleiben);
    EXPECT_EQ(orvtest::Dateiinhalt(opfer), QByteArray("bleibt"));
    EXPECT_EQ(Namen(ziel + QStringLiteral("/E005C.SIC")), (QStringList{QStringLiteral("LohnE5.mdb"), QStringLiteral("LohnE5.Dat")}));
}
