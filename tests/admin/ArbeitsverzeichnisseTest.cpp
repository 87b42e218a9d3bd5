// The working directories: the path rules of the seven lines, the entries with their gaps closed,
// and the copy of all data of one saved directory into another.
#include "AdminTestbasis.h"
#include "Dateien.h"

#include "admin/Arbeitsverzeichnisse.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Pfade.h"

#include <QDir>
#include <QFile>

using namespace Arbeitsverzeichnisse;

namespace {

// C: and D: fixed disks, M: a network drive, A: a floppy; all outside the test's working directory, as
// other drives lie outside the one the program holds.
class ArbeitsverzeichnisseTest : public admintest::AdminTest {
protected:
    // The base class is set up first, then the drive letters are laid over real directories below
    // aussen(). From then on a path such as C:\Daten\LohnE1.mdb reaches the file
    // c/Daten/LohnE1.mdb there, so the tests can lay out files by one name and pass the other to
    // the code.
    void SetUp() override
    {
        AdminTest::SetUp();
        for (const char* d : {"c", "d", "m", "a", "c/OrvSoftware/Programm"})
            QDir().mkpath(aussen(QString::fromLatin1(d)));
        // The kind given to each letter decides the cases below: A: is refused for being
        // removable, and M: is accepted as a working directory but not as the local one. A changed
        // kind here changes the expected results of several tests.
        Pfade::LaufwerkstabelleSetzen({{u'A', aussen(QStringLiteral("a")), Pfade::Laufwerksart::Wechsel},
                                       {u'C', aussen(QStringLiteral("c")), Pfade::Laufwerksart::Festplatte},
                                       {u'D', aussen(QStringLiteral("d")), Pfade::Laufwerksart::Festplatte},
                                       {u'M', aussen(QStringLiteral("m")), Pfade::Laufwerksart::Netz}});
        m_programm = QStringLiteral("C:\\OrvSoftware\\Programm");
    }
    QString m_programm;
};

// One row of the path table. The name becomes part of the test's name, so it must be unique and
// hold only letters and digits. The path written back is compared for refused input too.
struct Pfadfall {
    const char* name;
    int zeile;
    const char* eingabe;
    Pfadurteil urteil;
    const char* pfad;  // as written back
};
// googletest finds this by the type of the argument and prints the short name. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const Pfadfall& f, std::ostream* os) { *os << f.name; }

// WithParamInterface is added to the existing fixture because TestWithParam would bring a second
// testing::Test base. This way SetUp has mapped the drives before each case runs.
class Pfadregeln : public ArbeitsverzeichnisseTest, public ::testing::WithParamInterface<Pfadfall> {};

} // namespace

TEST_P(Pfadregeln, ZeileUndPfad)
{
    const Pfadfall& f = GetParam();
    const Pfadpruefung p = PfadPruefen(f.zeile, QString::fromUtf8(f.eingabe), m_programm);
    EXPECT_EQ(p.urteil, f.urteil);
    EXPECT_EQ(p.pfad, QString::fromUtf8(f.pfad));
    // The message must be empty exactly when the path is accepted. The verdict Programmverzeichnis
    // therefore needs a text just as a refusal does.
    EXPECT_EQ(p.meldung.isEmpty(), f.urteil == Pfadurteil::Angenommen) << p.meldung.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Pfadregeln,
    ::testing::Values(
        Pfadfall{"SeparatorAppended", 2, "M:\\daten", Pfadurteil::Angenommen, "M:\\daten\\"},
        Pfadfall{"DriveRoot", 2, "M:\\", Pfadurteil::Angenommen, "M:\\"},
        Pfadfall{"FloppyRefused", 2, "A:\\DATEN\\", Pfadurteil::Abgelehnt, "A:\\DATEN\\"},
        Pfadfall{"NetworkName", 3, "\\\\SRV\\DATEN", Pfadurteil::Angenommen, "\\\\SRV\\DATEN\\"},
        Pfadfall{"NetworkServerOnly", 3, "\\\\SRV", Pfadurteil::Angenommen, "\\\\SRV\\"},
        Pfadfall{"ThreeBackslashes", 3, "\\\\\\SRV\\", Pfadurteil::Abgelehnt, "\\\\\\SRV\\"},
        Pfadfall{"NoDriveNoNetwork", 2, "daten\\", Pfadurteil::Abgelehnt, "daten\\"},
        Pfadfall{"ProgramFolderName", 4, "C:\\ORVLOHN\\DATEN\\", Pfadurteil::Abgelehnt, "C:\\ORVLOHN\\DATEN\\"},
        Pfadfall{"TrialCopies", 2, "D:\\LOHN\\KOPIEN\\", Pfadurteil::Abgelehnt, "D:\\LOHN\\KOPIEN\\"},
        Pfadfall{"SupportOnWorkingLine", 2, "D:\\SUPPORT\\", Pfadurteil::Abgelehnt, "D:\\SUPPORT\\"},
        Pfadfall{"SupportOnUpdateLine", 7, "D:\\SUPPORT\\", Pfadurteil::Angenommen, "D:\\SUPPORT\\"},
        Pfadfall{"ProgramDirectory", 2, "C:\\OrvSoftware\\Programm\\", Pfadurteil::Programmverzeichnis,
                 "C:\\OrvSoftware\\Programm\\"},
        Pfadfall{"BelowProgramDirectory", 2, "C:\\OrvSoftware\\Programm\\Daten", Pfadurteil::Angenommen,
                 "C:\\OrvSoftware\\Programm\\Daten\\"},
        Pfadfall{"AbsolutePath", 2, "/srv/lohn", Pfadurteil::Angenommen, "/srv/lohn/"},
        Pfadfall{"AbsoluteWithForbiddenName", 2, "/srv/intsicherung/", Pfadurteil::Abgelehnt, "/srv/intsicherung/"},
        Pfadfall{"OneCharacterKept", 2, "M", Pfadurteil::Angenommen, "M"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArbeitsverzeichnisseTest, LokalesVerzeichnisNurAufFestplatteUndDuplikate)
{
    // Of the four kinds of path only the one on a fixed disk passes. The network is refused in
    // both forms, as the mapped drive M: and as a server name.
    EXPECT_TRUE(LokalZulaessig(QStringLiteral("C:\\Daten\\")));
    EXPECT_FALSE(LokalZulaessig(QStringLiteral("A:\\DATEN\\")));
    EXPECT_FALSE(LokalZulaessig(QStringLiteral("M:\\DATEN\\")));
    EXPECT_FALSE(LokalZulaessig(QStringLiteral("\\\\SRV\\DATEN\\")));

    std::array<QString, kZeilen> pfade{QStringLiteral("C:\\Lokal\\"), QStringLiteral("D:\\Daten\\"), QString(),
                                       QStringLiteral("d:\\daten\\")};
    EXPECT_TRUE(Doppelt(pfade, 4));
    EXPECT_TRUE(Doppelt(pfade, 2));
    EXPECT_FALSE(Doppelt(pfade, 1));
    EXPECT_FALSE(Doppelt(pfade, 3));  // an empty path is no duplicate

    // The check returns the message itself, and an empty string means that the path may be used.
    // Here the path is the program directory exactly.
    EXPECT_EQ(UpdateVerzeichnisPruefen(QStringLiteral("C:\\OrvSoftware\\Programm\\"), m_programm),
              QStringLiteral("Das Supportverzeichnis darf sich nicht im Programmverzeichnis befinden"));
    EXPECT_TRUE(UpdateVerzeichnisPruefen(QStringLiteral("A:\\Support\\"), m_programm).startsWith(QStringLiteral("Das Support-Laufwerk")));
    EXPECT_TRUE(UpdateVerzeichnisPruefen(QStringLiteral("\\\\S\\"), m_programm).startsWith(QStringLiteral("Das Support-Laufwerk")));
    // A network drive will do for the support directory, although LokalZulaessig refuses the same
    // letter.
    EXPECT_EQ(UpdateVerzeichnisPruefen(QStringLiteral("M:\\Support\\"), m_programm), QString());
    // The drive letter is recognised in lower case and without a separator at the end of the path.
    EXPECT_FALSE(UpdateSpeicherbar(QStringLiteral("a:\\x")));
    EXPECT_TRUE(UpdateSpeicherbar(QStringLiteral("D:\\x")));
}

TEST_F(ArbeitsverzeichnisseTest, GespeicherteEintraegeOhneLueckenUndMitIhrenNummern)
{
    // An entry is split at '#': field 0 is the label, field 1 the path, and three numbers follow.
    // The numbers differ between most entries so that one attached to the wrong path would show.
    const std::array<QString, kZeilen> gespeichert{
        QStringLiteral("Lokal#C:\\Daten\\#3#2#5#####"), QStringLiteral("Zwei#D:\\Zwei\\#4#1#1#####"),
        QStringLiteral("Drei#D:\\Drei\\#1#1#1#####"),   QStringLiteral("Vier#D:\\Vier\\#7#7#7#####"),
        QStringLiteral("Fuenf#D:\\Fuenf\\#1#1#1#####"), QString()};
    std::array<Zeile, kZeilen> zeilen;
    // Only the first five lines are taken from the saved entries. The sixth is typed in as new
    // below.
    for (size_t k = 0; k < 5; ++k)
        zeilen[k] = {Feld(gespeichert[k], 0), Feld(gespeichert[k], 1)};
    zeilen[2] = {};  // line 3 emptied
    zeilen[5] = {QStringLiteral("Kurzbezeichnung"), QStringLiteral("M:\\Neu\\")};
    const auto e = EintraegeZumSpeichern(zeilen, gespeichert);
    EXPECT_EQ(e[0], QStringLiteral("Lokal#C:\\Daten\\#3#2#5#####"));
    EXPECT_EQ(e[1], QStringLiteral("Zwei#D:\\Zwei\\#4#1#1#####"));
    // The numbers travel with their entry. Had they stayed with the position, this one would carry
    // the 1, 1, 1 of the emptied third line instead of 7, 7, 7.
    EXPECT_EQ(e[2], QStringLiteral("Vier#D:\\Vier\\#7#7#7#####"));
    EXPECT_EQ(e[3], QStringLiteral("Fuenf#D:\\Fuenf\\#1#1#1#####"));
    EXPECT_EQ(e[4], QStringLiteral("Kurzbezeichnung#M:\\Neu\\#1#1#1#####"));  // a new line: 1, 1, 1
    // The position freed at the end by the move is filled with the empty entry.
    EXPECT_EQ(e[5], kLeererEintrag);

    // The comparison ignores case and a missing separator at the end: d:\zwei matches the line
    // holding D:\Zwei\.
    EXPECT_TRUE(UpdateGleichArbeitsverzeichnis(QStringLiteral("d:\\zwei"), zeilen));
    EXPECT_FALSE(UpdateGleichArbeitsverzeichnis(QStringLiteral("D:\\Support"), zeilen));

    // The section must be set before Speichern, as the settings are written under it and read back
    // from it below. A name of the test's own keeps these entries apart from other sections.
    gRegistryAbschnitt = QStringLiteral("Orv-Lohn-test");
    Speichern(e, QStringLiteral("D:\\Support\\"));
    // The keys count from 0 like the array, so the key ending in 2 holds the third entry.
    EXPECT_EQ(Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("Arbeitsverzeichnis2")),
              e[2]);
    // Saving also brings the globals up to date, so the running program sees the new directories
    // without reading the settings again.
    EXPECT_EQ(gArbeitsverzeichnisse[4], e[4]);
    EXPECT_EQ(gVerzeichnisse[basHardwareinformationen::kVerzSupport], QStringLiteral("D:\\Support\\"));
}

TEST_F(ArbeitsverzeichnisseTest, KopierenNurZwischenGespeichertenUndInLeereVerzeichnisse)
{
    // The ASSERT leaves only this lambda, not the test that calls it. The file is closed when f
    // goes out of scope, so its content is on disk before the next step.
    auto datei = [&](const QString& name, const QByteArray& inhalt) {
        QDir().mkpath(QFileInfo(aussen(name)).absolutePath());
        QFile f(aussen(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    datei(QStringLiteral("c/Daten/LohnAllgemein.mdb"), "allgemein");
    datei(QStringLiteral("c/Daten/LohnE1.mdb"), "ordner 1");
    // The source is narrowed to its owner here so that the mode of the copy can be compared with
    // 0600 further down.
    QFile(aussen(QStringLiteral("c/Daten/LohnE1.mdb"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    datei(QStringLiteral("c/Daten/IntSicherung/E001A.SIC"), "stand a");
    datei(QStringLiteral("c/Daten/Kopien/LohnE1.mdb"), "kopie");
    // This subdirectory holds no data of the program. It is there to show that the copy takes
    // known subdirectories and not the whole tree.
    datei(QStringLiteral("c/Daten/Anderes/nicht.txt"), "nicht kopiert");
    datei(QStringLiteral("d/Ziel/LohnVersion.Dat"), "alt");
    datei(QStringLiteral("d/Voll/LohnE1.mdb"), "x");
    datei(QStringLiteral("d/Voll/LohnE2.mdb"), "x");
    const std::array<QString, kZeilen> gespeichert{
        QStringLiteral("Lokal#C:\\Daten\\#1#1#1#####"), QStringLiteral("Ziel#D:\\Ziel\\#1#1#1#####"),
        QStringLiteral("Voll#D:\\Voll\\#1#1#1#####"), QStringLiteral("Neu#D:\\Neu\\Tief\\#1#1#1#####"), QString(), QString()};

    EXPECT_EQ(ZielnummerPruefen(1, gespeichert), QStringLiteral("Kopieren in das lokale Arbeitsverzeichnis ist leider nicht möglich."));
    EXPECT_EQ(ZielnummerPruefen(5, gespeichert),
              QStringLiteral("Sie müssen das neu eingegebene Arbeitsverzeichnis zuerst speichern lassen."));
    EXPECT_EQ(ZielnummerPruefen(2, gespeichert), QString());
    // A directory cannot be copied onto itself, and the next call shows that a target number
    // without a saved entry is refused as well.
    EXPECT_FALSE(KopierenFreigeben(3, 3, gespeichert).frei);
    EXPECT_FALSE(KopierenFreigeben(1, 5, gespeichert).frei);
    const Kopierfreigabe voll = KopierenFreigeben(1, 3, gespeichert);
    EXPECT_FALSE(voll.frei);
    EXPECT_EQ(voll.meldung, QStringLiteral("Das Ziel-Arbeitsverzeichnis ist nicht leer und muss zuerst gelöscht werden."));
    // This is an ASSERT because the copies below rest on the target being free.
    ASSERT_TRUE(KopierenFreigeben(1, 2, gespeichert).frei);  // LohnVersion.Dat alone does not count as data

    // The count is captured by reference, so changing the variable later changes what the same
    // services report.
    int stationen = 1;
    // The services are the count of stations logged in, the making of a directory and the
    // progress. The progress is left empty here, and the copy must run without it.
    Kopierdienste dienste{[&](const QString&) { return stationen; },
                          [](const QString& v) { return QDir().mkpath(Pfade::LokalerPfad(v)); }, {}};
    // One station logged in stops the copy before it writes: the file already in the target still
    // reads "alt" afterwards.
    EXPECT_TRUE(Kopieren(1, 2, gespeichert, dienste).contains(QStringLiteral("angemeldet")));
    EXPECT_EQ(orvtest::Dateiinhalt(aussen(QStringLiteral("d/Ziel/LohnVersion.Dat"))), QByteArray("alt"));

    stationen = 0;
    EXPECT_EQ(Kopieren(1, 2, gespeichert, dienste), QString());
    for (const char* name : {"LohnAllgemein.mdb", "LohnE1.mdb", "IntSicherung/E001A.SIC", "Kopien/LohnE1.mdb"})
        EXPECT_EQ(orvtest::Dateiinhalt(aussen(QStringLiteral("d/Ziel/") + QLatin1String(name))),
                  orvtest::Dateiinhalt(aussen(QStringLiteral("c/Daten/") + QLatin1String(name))))
            << name;
    EXPECT_EQ(orvtest::Dateirechte(aussen(QStringLiteral("d/Ziel/LohnE1.mdb"))), 0600) << "a copy is as private as its source";
    EXPECT_FALSE(QFileInfo::exists(aussen(QStringLiteral("d/Ziel/Anderes"))));
    // Copies are first written beside the target under a name with ".neu". None of these may
    // remain after a successful run.
    EXPECT_TRUE(QDir(aussen(QStringLiteral("d/Ziel"))).entryList({QStringLiteral("*.neu*")}, QDir::Files).isEmpty());

    // A cancel after the first file keeps that file and copies no more.
    dienste.fortschritt = [](int erledigt, int) { return erledigt < 1; };
    // The target is removed so that the files counted below come from this run alone.
    QDir(aussen(QStringLiteral("d/Ziel"))).removeRecursively();
    EXPECT_EQ(Kopieren(1, 2, gespeichert, dienste), kKopierenAbgebrochen);
    // A complete copy would put two files at this level, LohnAllgemein.mdb and LohnE1.mdb, so a
    // count of 1 proves that the cancel took effect.
    EXPECT_EQ(QDir(aussen(QStringLiteral("d/Ziel"))).entryList(QDir::Files).size(), 1);
    // Without this reset the next copy would also stop after its first file.
    dienste.fortschritt = nullptr;

    // A target that does not exist yet is created level by level.
    EXPECT_EQ(Kopieren(1, 4, gespeichert, dienste), QString());
    EXPECT_TRUE(QFileInfo::exists(aussen(QStringLiteral("d/Neu/Tief/LohnE1.mdb"))));
    // An unreachable source is told.
    EXPECT_TRUE(Kopieren(5, 2, gespeichert, dienste).startsWith(QStringLiteral("Das Quellen-Arbeitsverzeichnis")));
}

// A link planted under the name the copy would take beside a target (one that leads nowhere
// counts as free to a mere existence check) is passed over: the copy is made new under a free name,
// nothing is made where the link points, and the link stays as it was.
TEST_F(ArbeitsverzeichnisseTest, KopieFolgtKeinerVerknuepfungUnterDemFreienNamen)
{
    QDir().mkpath(aussen(QStringLiteral("c/Daten")));
    QDir().mkpath(aussen(QStringLiteral("d/Ziel")));
    QDir().mkpath(aussen(QStringLiteral("fremd")));
    {
        QFile f(aussen(QStringLiteral("c/Daten/LohnE1.mdb")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ordner 1");
    }
    // The file is never created, so the link below leads nowhere.
    const QString beute = aussen(QStringLiteral("fremd/beute.mdb"));
    const QString link = aussen(QStringLiteral("d/Ziel/LohnE1.mdb.neu"));
    ASSERT_TRUE(QFile::link(beute, link));
    const std::array<QString, kZeilen> gespeichert{QStringLiteral("Lokal#C:\\Daten\\#1#1#1#####"),
                                                   QStringLiteral("Ziel#D:\\Ziel\\#1#1#1#####"), QString(), QString(),
                                                   QString(), QString()};
    const Kopierdienste dienste{[](const QString&) { return 0; },
                                [](const QString& v) { return QDir().mkpath(Pfade::LokalerPfad(v)); }, {}};
    EXPECT_EQ(Kopieren(1, 2, gespeichert, dienste), QString());
    EXPECT_FALSE(QFileInfo::exists(beute)) << "nothing is made where the planted link points";
    const QFileInfo ziel(aussen(QStringLiteral("d/Ziel/LohnE1.mdb")));
    // isFile follows links and would be true for a link to a file as well. Only the second
    // condition shows that the target is a file of its own.
    EXPECT_TRUE(ziel.isFile() && !ziel.isSymLink());
    EXPECT_EQ(orvtest::Dateiinhalt(ziel.filePath()), QByteArray("ordner 1"));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), beute) << "the link stays";
}
