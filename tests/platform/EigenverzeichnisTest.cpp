// The directories the program makes for one write in a shared directory: a cleaner removes one a
// kill left only when it carries the mark the program gave it, which nobody else can put into a
// directory of the user's.
#include "OrvTest.h"
#include "Dateien.h"
#include "Kindstation.h"
#include "platform/Eigenverzeichnis.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class EigenverzeichnisTest : public orvtest::OrvTest {
protected:
    // A directory made by the program in a child killed while it held it.
    QString abgebrochen(const QString& muster)
    {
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
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
        f.write(inhalt);
        f.close();
        ::chmod(QFile::encodeName(pfad).constData(), rechte);
    }
    // What the mark of the directory `pfad` holds, as the program writes it.
    static QByteArray markeFuer(const QString& pfad)
    {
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
            dir = pfad(QString::fromLatin1(fall.name));
            ASSERT_TRUE(QDir().mkpath(dir));
            ::chmod(QFile::encodeName(dir).constData(), 0700);
            fall.legen(dir);
        }
        schreiben(dir + QStringLiteral("/Daten.txt"), "bleibt?");
        EXPECT_EQ(Pfade::ResteverzeichnisEntfernen(dir), fall.entfernt);
        EXPECT_EQ(QFileInfo::exists(dir + QStringLiteral("/Daten.txt")), !fall.entfernt);
        EXPECT_EQ(QFileInfo::exists(dir), !fall.entfernt);
    }
}

// A directory renamed aside while it is in use and replaced by a link: what is written, read and
// moved out by its path through the handle lands in the directory itself, wherever it lies now,
// never behind the link; its removal takes its own files and the emptied directory where it lies,
// and nothing behind the link.
TEST_F(EigenverzeichnisTest, EntfernenGehtDurchDenHandle)
{
    const QString fremd = pfad(QStringLiteral("fremd"));
    QDir().mkpath(fremd);
    schreiben(fremd + QStringLiteral("/Notiz.txt"), "bleibt");
    Pfade::Eigenverzeichnis dir(pfad(QStringLiteral("Sicherung-XXXXXX")));
    ASSERT_TRUE(dir.gueltig());
    EXPECT_TRUE(dir.unveraendert());
    schreiben(dir.durchGriff(QStringLiteral("LohnE1.mdb")), "Daten");
    const QByteArray name = QFile::encodeName(dir.pfad());
    ASSERT_EQ(::rename(name.constData(), QFile::encodeName(pfad(QStringLiteral("beiseite"))).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(fremd).constData(), name.constData()), 0);
    EXPECT_FALSE(dir.unveraendert());
    schreiben(dir.durchGriff(QStringLiteral("LohnE1.Dat")), "Status");
    EXPECT_EQ(orvtest::Dateiinhalt(dir.durchGriff(QStringLiteral("LohnE1.mdb"))), QByteArray("Daten"));
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("beiseite/LohnE1.Dat"))), QByteArray("Status"));
    ASSERT_TRUE(dir.hinausbenennen(QStringLiteral("LohnE1.mdb"), pfad(QStringLiteral("LohnE1.mdb"))));
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.mdb"))), QByteArray("Daten"));
    dir.entfernen();
    EXPECT_EQ(QDir(fremd).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Notiz.txt")});
    EXPECT_EQ(orvtest::Dateiinhalt(fremd + QStringLiteral("/Notiz.txt")), QByteArray("bleibt"));
    EXPECT_TRUE(QFileInfo(dir.pfad()).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("beiseite")))) << "the emptied directory goes where it lies";
}

// ---- A replacement of two files killed at each of its steps, then settled as the next start does.

namespace {

// Where the kill comes: after the record (nothing exchanged), after the first exchange, after the
// second (before the record goes); `verloren` takes a new file away before the settling (someone
// removed it, a disk lost it), so the replacement can only be undone.
struct Ersetzungsfall {
    const char* name;
    int getauscht;   // exchanges done before the kill
    const char* verloren;  // a new file removed from where it lies before the settling, or nullptr
    bool neu;        // both files new afterwards, else both old
    const char* meldung;
};
void PrintTo(const Ersetzungsfall& f, std::ostream* os) { *os << f.name; }

class Ersetzung : public EigenverzeichnisTest, public ::testing::WithParamInterface<Ersetzungsfall> {};

} // namespace

TEST_P(Ersetzung, WirdAbgeschlossenOderRueckgaengigGemacht)
{
    const Ersetzungsfall& fall = GetParam();
    schreiben(pfad(QStringLiteral("LohnE1.mdb")), "Datenbank alt");
    schreiben(pfad(QStringLiteral("LohnE1.Dat")), "Status alt");
    QString eigen;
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
    const QStringList reste = QDir(arbeitsverzeichnis()).entryList({QStringLiteral("Rueckholen-*")}, QDir::Dirs);
    ASSERT_EQ(reste.size(), 1);
    eigen = pfad(reste[0]);
    EXPECT_TRUE(Pfade::ErsetzungVermerkt(eigen));
    if (fall.verloren) {
        const QString wo = QFileInfo::exists(eigen + QStringLiteral("/") + QString::fromLatin1(fall.verloren))
                               && orvtest::Dateiinhalt(eigen + QStringLiteral("/") + QString::fromLatin1(fall.verloren)).endsWith("neu")
                           ? eigen + QStringLiteral("/") + QString::fromLatin1(fall.verloren)
                           : pfad(QString::fromLatin1(fall.verloren));
        ASSERT_TRUE(QFile::remove(wo));
    }

    const QStringList meldungen = Pfade::ErsetzungenAbschliessen(arbeitsverzeichnis());
    ASSERT_EQ(meldungen.size(), 1) << meldungen.join(" | ").toStdString();
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Die Rücksicherung vom "))) << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains(QString::fromUtf8(fall.meldung))) << meldungen[0].toStdString();
    const QByteArray stand = fall.neu ? "neu" : "alt";
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.mdb"))), "Datenbank " + stand);
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.Dat"))), "Status " + stand);
    EXPECT_FALSE(QFileInfo::exists(eigen)) << "the settled replacement's directory goes";
    EXPECT_FALSE(Pfade::ErsetzungVermerkt(eigen));
    EXPECT_TRUE(Pfade::ErsetzungenAbschliessen(arbeitsverzeichnis()).isEmpty()) << "settled once";
}

INSTANTIATE_TEST_SUITE_P(
    Schritte, Ersetzung,
    ::testing::Values(Ersetzungsfall{"NachDemVermerk", 0, nullptr, true, "und jetzt abgeschlossen"},
                      Ersetzungsfall{"NachDerDatenbank", 1, nullptr, true, "und jetzt abgeschlossen"},
                      Ersetzungsfall{"NachDerStatusdatei", 2, nullptr, true, "und jetzt abgeschlossen"},
                      Ersetzungsfall{"NachDerDatenbankStatusVerloren", 1, "LohnE1.Dat", false, "rückgängig gemacht"},
                      Ersetzungsfall{"NachDemVermerkDatenbankVerloren", 0, "LohnE1.mdb", false, "rückgängig gemacht"}),
    [](const ::testing::TestParamInfo<Ersetzungsfall>& i) { return std::string(i.param.name); });

// A record cut off while it was written stands before any exchange: it goes without a word, and
// the directory is left to the cleaner. A directory a living process holds is not touched.
TEST_F(EigenverzeichnisTest, EinAbgeschnittenerVermerkGehtOhneWort)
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
        EXPECT_TRUE(QFileInfo::exists(vermerk));
        const QByteArray ganz = orvtest::Dateiinhalt(vermerk);
        ASSERT_TRUE(ganz.endsWith("ende\n"));
        v.erledigt();
        schreiben(vermerk, ganz.left(ganz.size() / 2));
    }
    EXPECT_TRUE(Pfade::ErsetzungenAbschliessen(arbeitsverzeichnis()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(vermerk));
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.mdb"))), QByteArray("Datenbank alt"));
    EXPECT_EQ(orvtest::Dateiinhalt(dir.durchGriff(QStringLiteral("LohnE1.mdb"))), QByteArray("Datenbank neu"));
}
