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
