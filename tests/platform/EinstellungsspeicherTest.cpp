/*
 * Exercises the settings store through the real INI files it leaves on disk, with the store
 * pointed at a temporary directory. Values go in by application, section and name, or by root, key
 * path and name, and come back through the same calls or from the file's bytes. The registry-like
 * key tree and the application settings meet under the CurrentUser root, where saved settings
 * appear as subkeys. Change sets hold writes back until the outermost one ends, so those tests
 * compare file contents or inode numbers before and after. The directory is state shared by the
 * store's calls, so it must be set before the first write and withdrawn afterwards.
 */
#include "platform/Einstellungsspeicher.h"
#include "Dateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

using namespace Einstellungsspeicher;

namespace {

class EinstellungsspeicherTest : public ::testing::Test {
protected:
    // The directory must exist before the store is pointed at it. The ASSERT leaves SetUp on
    // failure, so the store is not redirected to an unusable path.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        EinstellungsverzeichnisSetzen(m_dir.path());
    }
    // Runs before m_dir is destroyed and deletes its directory, so the store does not keep a path
    // that no longer exists when the next test begins.
    void TearDown() override { EinstellungsverzeichnisSetzen(QString()); }

    QTemporaryDir m_dir;
    const QString app = QStringLiteral("Orv");
    const QString abschnitt = QStringLiteral("Orv-Lohn-C-Programme-Lohn");
};

// Every write puts a new file in place of the old one (temporary file, then rename): a file
// that keeps its number was not written.
TEST(Installationsabschnitt, AusDemProgrammpfad)
{
    // The installation path becomes part of the section name, so two installations on one machine
    // keep separate settings. A drive's colon and backslash together give one hyphen:
    // "C:\Programme\Lohn" ends as "C-Programme-Lohn". A leading slash gives its own hyphen after
    // the prefix, hence the double one in "Orv-Lohn--opt-orv". Blanks stay, and a trailing
    // backslash stays visible as a final hyphen.
    const struct {
        const char* pfad;
        const char* abschnitt;
    } faelle[] = {
        {"C:\\Programme\\Lohn", "Orv-Lohn-C-Programme-Lohn"},
        {"D:\\Lohn Programm\\", "Orv-Lohn-D-Lohn Programm-"},
        {"/opt/orv", "Orv-Lohn--opt-orv"},
        {"/usr/lib/orv-lohn/bin", "Orv-Lohn--usr-lib-orv-lohn-bin"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(InstallationsAbschnitt(QString::fromUtf8(f.pfad)), QString::fromUtf8(f.abschnitt)) << f.pfad;
}

TEST_F(EinstellungsspeicherTest, WerteKommenUnveraendertZurueck)
{
    // Values the program stores: "#"-joined lists, paths, texts with the INI file's own
    // special characters, umlauts, and texts that look like the store's type markers.
    const QStringList werte = {
        QString(),
        QStringLiteral("#########"),
        QStringLiteral("Lokal#C:\\Programme\\Lohn\\DatenLohn\\#1#1#1#####"),
        QStringLiteral("a,b,c"),
        QStringLiteral(" führend und nachfolgend "),
        QStringLiteral("a=b;c[d]"),
        QStringLiteral("@Variant(x)"),
        QStringLiteral("\"in Anführung\""),
        QStringLiteral("Kostenträger.txt€"),
        QStringLiteral("dword:00000005"),
        QStringLiteral("sz:text"),
        QStringLiteral("Zeile1\nZeile2"),
    };
    // The whole list is written before the first read, so a value that damages the file's syntax,
    // such as the one with a line break or with brackets, also shows up as damage to its
    // neighbours.
    for (int i = 0; i < werte.size(); ++i)
        SaveSetting(app, abschnitt, QStringLiteral("Wert%1").arg(i), werte[i]);
    // The default "fehlt" is not among the stored values, so an entry that got lost cannot pass
    // for one that was stored empty.
    for (int i = 0; i < werte.size(); ++i)
        EXPECT_EQ(GetSetting(app, abschnitt, QStringLiteral("Wert%1").arg(i), QStringLiteral("fehlt")), werte[i]) << i;
}

TEST_F(EinstellungsspeicherTest, FehlenderWertGibtDieVorgabe)
{
    // Without a default argument a missing value reads as an empty string, not as an error. At
    // this point the application has no file at all.
    EXPECT_EQ(GetSetting(app, abschnitt, QStringLiteral("Druckername")), QString());
    EXPECT_EQ(GetSetting(app, abschnitt, QStringLiteral("AktuellesArbeitsverzeichnis"), QStringLiteral("0")),
              QStringLiteral("0"));
    // Now the file and the name exist, but in another section. The lookup must not fall through
    // from "Lohn" to the section that holds the name.
    SaveSetting(app, abschnitt, QStringLiteral("Druckername"), QStringLiteral("PDF"));
    EXPECT_EQ(GetSetting(app, QStringLiteral("Lohn"), QStringLiteral("Druckername"), QStringLiteral("v")),
              QStringLiteral("v"));
}

TEST_F(EinstellungsspeicherTest, LiegtAlsIniDateiImUmgelenktenVerzeichnis)
{
    SaveSetting(app, abschnitt, QStringLiteral("Dateinamen"), QStringLiteral("####################"));
    // The file is named after the application and lies directly in the redirected directory. The
    // section is a group inside it, not a file of its own.
    EXPECT_EQ(Einstellungsdatei(app), m_dir.path() + QStringLiteral("/Orv.ini"));
    QFile f(Einstellungsdatei(app));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(inhalt.contains(QStringLiteral("[Orv-Lohn-C-Programme-Lohn]"))) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Dateinamen="))) << inhalt.toStdString();
}

TEST_F(EinstellungsspeicherTest, NamenWerdenOhneUnterschiedDerSchreibungGefunden)
{
    SaveSetting(app, abschnitt, QStringLiteral("Druckername"), QStringLiteral("Laser"));
    // Both the section and the value name are looked up without regard to case.
    EXPECT_EQ(GetSetting(app, abschnitt.toUpper(), QStringLiteral("DRUCKERNAME")), QStringLiteral("Laser"));
    // Writing with another spelling replaces the value instead of adding a second one.
    SaveSetting(app, abschnitt.toLower(), QStringLiteral("druckername"), QStringLiteral("Tinte"));
    const auto alle = GetAllSettings(app, abschnitt);
    ASSERT_EQ(alle.size(), 1);
    // The first spelling of the name survives while the value is the last one written:
    // "druckername" = "Tinte" lands in the existing entry "Druckername".
    EXPECT_EQ(alle[0].first, QStringLiteral("Druckername"));
    EXPECT_EQ(alle[0].second, QStringLiteral("Tinte"));
}

TEST_F(EinstellungsspeicherTest, LoeschenEinesWertesUndEinesAbschnitts)
{
    SaveSetting(app, abschnitt, QStringLiteral("A"), QStringLiteral("1"));
    SaveSetting(app, abschnitt, QStringLiteral("B"), QStringLiteral("2"));
    SaveSetting(app, QStringLiteral("Lohn"), QStringLiteral("Kennzeichen"), QStringLiteral("1"));

    // Deleting ignores case as reading does: "a" removes "A" and leaves "B" alone.
    DeleteSetting(app, abschnitt, QStringLiteral("a"));
    auto alle = GetAllSettings(app, abschnitt);
    ASSERT_EQ(alle.size(), 1);
    EXPECT_EQ(alle[0], qMakePair(QStringLiteral("B"), QStringLiteral("2")));

    // Without a value name the whole section goes. Other sections of the same file must survive,
    // which the value under "Lohn" checks.
    DeleteSetting(app, abschnitt);
    EXPECT_TRUE(GetAllSettings(app, abschnitt).isEmpty());
    EXPECT_EQ(GetSetting(app, QStringLiteral("Lohn"), QStringLiteral("Kennzeichen")), QStringLiteral("1"));
    // Deleting what is not there is no error.
    DeleteSetting(app, QStringLiteral("Gibtsnicht"), QStringLiteral("X"));
    // This application never stored anything, so there is not even a file to delete from.
    DeleteSetting(QStringLiteral("Andere"), abschnitt);
}

TEST_F(EinstellungsspeicherTest, NichtSpeicherbarerWertIstEinFehler)
{
    QFile blockiert(m_dir.path() + QStringLiteral("/datei"));
    ASSERT_TRUE(blockiert.open(QIODevice::WriteOnly));
    blockiert.close();
    // The new path leads through a regular file, so no directory can be created there. Unlike
    // withdrawn permissions, this also stops a test run as root.
    EinstellungsverzeichnisSetzen(blockiert.fileName() + QStringLiteral("/unter"));
    EXPECT_THROW(SaveSetting(app, abschnitt, QStringLiteral("X"), QStringLiteral("1")), Einstellungsfehler);
}

TEST(Werteliste, VerbindenUndTeilen)
{
    // Each value is followed by a separator, the last one too: three values give three "#".
    EXPECT_EQ(WerteVerbinden({QStringLiteral("a"), QString(), QStringLiteral("b")}), QStringLiteral("a##b#"));
    EXPECT_EQ(WerteVerbinden(QStringList(21)), QString(21, QLatin1Char('#')));
    // Splitting is not the exact inverse of joining. The closing "#" yields one more empty part,
    // so three joined values come back as four, and callers must not take the part count for the
    // value count.
    EXPECT_EQ(WerteTeilen(QStringLiteral("a##b#")), (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}));
    // Parts number one more than separators: 20 separators give 21 parts, and a text without a
    // separator gives a single part, even when it is empty.
    EXPECT_EQ(WerteTeilen(QString(20, QLatin1Char('#'))).size(), 21);
    EXPECT_EQ(WerteTeilen(QString()), QStringList{QString()});
}

TEST_F(EinstellungsspeicherTest, SchluesselbaumUeberDenDateien)
{
    TextwertSchreiben(Wurzel::LocalMachine, QStringLiteral("SOFTWARE\\Orv\\Webservice"), QStringLiteral("Pfad"),
                      QStringLiteral("/opt/orv/webservice"));
    ZahlwertSchreiben(Wurzel::LocalMachine, QStringLiteral("SOFTWARE\\Orv\\Webservice"), QStringLiteral("Version"), 3);
    TextwertSchreiben(Wurzel::LocalMachine, QStringLiteral("SOFTWARE\\Orv\\Elda"), QStringLiteral("Programm"),
                      QStringLiteral("elda"));

    // Key paths are found in any mix of upper and lower case. The ASSERT guards the dereferences
    // that follow.
    const auto s = SchluesselOeffnen(Wurzel::LocalMachine, QStringLiteral("software\\orv\\WEBSERVICE"));
    ASSERT_TRUE(s);
    EXPECT_EQ(Wertnamen(*s), (QStringList{QStringLiteral("Pfad"), QStringLiteral("Version")}));
    const auto pfad = WertLesen(*s, QStringLiteral("pfad"));
    ASSERT_TRUE(pfad);
    // The type is stored along with the value, so a number comes back as a number and not as its
    // digits.
    EXPECT_EQ(pfad->typ, Schluesselwert::Text);
    EXPECT_EQ(pfad->text, QStringLiteral("/opt/orv/webservice"));
    const auto version = WertLesen(*s, QStringLiteral("Version"));
    ASSERT_TRUE(version);
    EXPECT_EQ(version->typ, Schluesselwert::Zahl);
    EXPECT_EQ(version->zahl, 3u);
    EXPECT_FALSE(WertLesen(*s, QStringLiteral("Fehlt")));

    // A slash separates key levels as a backslash does. No value was written to this key itself;
    // it exists because keys lie below it.
    const auto orv = SchluesselOeffnen(Wurzel::LocalMachine, QStringLiteral("SOFTWARE/Orv"));
    ASSERT_TRUE(orv);
    // Subkeys come back in alphabetical order: "Webservice" was written first but is listed
    // second.
    EXPECT_EQ(Unterschluessel(*orv), (QStringList{QStringLiteral("Elda"), QStringLiteral("Webservice")}));
    EXPECT_FALSE(SchluesselOeffnen(Wurzel::LocalMachine, QStringLiteral("SOFTWARE\\Orv\\Fehlt")));
    // The roots are separate trees; a path written under LocalMachine is not visible under
    // CurrentUser.
    EXPECT_FALSE(SchluesselOeffnen(Wurzel::CurrentUser, QStringLiteral("SOFTWARE\\Orv")));
}

TEST_F(EinstellungsspeicherTest, DerAnwendungszweigZeigtDieEinstellungen)
{
    SaveSetting(app, abschnitt, QStringLiteral("Druckername"), QStringLiteral("Laser"));
    SaveSetting(app, QStringLiteral("Lohn"), QStringLiteral("Kennzeichen"), QStringLiteral("1"));

    // Nothing is written through the key tree here. The two saved settings alone must make this
    // branch exist, with the application as its subkey and the sections one level below.
    const auto zweig = SchluesselOeffnen(Wurzel::CurrentUser, QStringLiteral("Software\\VB and VBA Program Settings"));
    ASSERT_TRUE(zweig);
    EXPECT_EQ(Unterschluessel(*zweig), QStringList{QStringLiteral("Orv")});

    const auto orv = SchluesselOeffnen(Wurzel::CurrentUser, QStringLiteral("Software\\VB and VBA Program Settings\\Orv"));
    ASSERT_TRUE(orv);
    EXPECT_EQ(Unterschluessel(*orv), (QStringList{QStringLiteral("Lohn"), abschnitt}));

    const auto sektion = SchluesselOeffnen(Wurzel::CurrentUser,
                                           QStringLiteral("Software\\VB and VBA Program Settings\\Orv\\") + abschnitt);
    ASSERT_TRUE(sektion);
    const auto wert = WertLesen(*sektion, QStringLiteral("Druckername"));
    ASSERT_TRUE(wert);
    EXPECT_EQ(wert->text, QStringLiteral("Laser"));
}

TEST_F(EinstellungsspeicherTest, EinAenderungssatzSchreibtJedeDateiEinmalAmEnde)
{
    SaveSetting(app, abschnitt, QStringLiteral("A"), QStringLiteral("alt"));
    const QString datei = Einstellungsdatei(app);
    // The bytes before the change set are the yardstick for showing that the file stays untouched
    // while the set is open.
    const QByteArray vorher = orvtest::Dateiinhalt(datei);
    {
        Aenderungen aenderungen;
        // The lower-case name must hit the "A" already in the file. The set therefore has to be
        // merged with the stored content, not merely laid beside it.
        SaveSetting(app, abschnitt, QStringLiteral("a"), QStringLiteral("1"));
        SaveSetting(app, abschnitt, QStringLiteral("B"), QStringLiteral("2"));
        SaveSetting(app, QStringLiteral("Neu"), QStringLiteral("C"), QStringLiteral("3"));
        TextwertSchreiben(Wurzel::LocalMachine, QStringLiteral("SOFTWARE\\Orv"), QStringLiteral("D"), QStringLiteral("4"));

        // Reads inside the change set see what it holds; no file is written yet.
        EXPECT_EQ(GetSetting(app, abschnitt, QStringLiteral("A")), QStringLiteral("1"));
        EXPECT_EQ(GetAllSettings(app, abschnitt),
                  (QList<QPair<QString, QString>>{{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("B"), QStringLiteral("2")}}));
        const auto neu = SchluesselOeffnen(Wurzel::CurrentUser, QStringLiteral("Software\\VB and VBA Program Settings\\Orv\\Neu"));
        ASSERT_TRUE(neu);
        EXPECT_EQ(WertLesen(*neu, QStringLiteral("C"))->text, QStringLiteral("3"));
        const auto orv = SchluesselOeffnen(Wurzel::LocalMachine, QStringLiteral("SOFTWARE\\Orv"));
        ASSERT_TRUE(orv);
        EXPECT_EQ(WertLesen(*orv, QStringLiteral("D"))->text, QStringLiteral("4"));
        EXPECT_EQ(orvtest::Dateiinhalt(datei), vorher);
        // The tree of LocalMachine has its own file, which did not exist before. One change set
        // covers both files and must hold back the creation of this one too.
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("HKEY_LOCAL_MACHINE.ini"))));

        // Checked while the set is still alive, so the files are written by this call and not by
        // the destructor.
        aenderungen.Speichern();
        const QByteArray nachher = orvtest::Dateiinhalt(datei);
        EXPECT_TRUE(nachher.contains("A=1\n")) << nachher.constData();
        EXPECT_TRUE(nachher.contains("B=2\n"));
        EXPECT_TRUE(nachher.contains("[Neu]\nC=3\n"));
        EXPECT_TRUE(orvtest::Dateiinhalt(m_dir.filePath(QStringLiteral("HKEY_LOCAL_MACHINE.ini"))).contains("D=4"));
    }
    // Without a change set every write is stored at once again.
    SaveSetting(app, abschnitt, QStringLiteral("E"), QStringLiteral("5"));
    EXPECT_TRUE(orvtest::Dateiinhalt(datei).contains("E=5\n"));
}

TEST_F(EinstellungsspeicherTest, EinUnveraenderterWertSchreibtNichts)
{
    SaveSetting(app, abschnitt, QStringLiteral("A"), QStringLiteral("1"));
    TextwertSchreiben(Wurzel::LocalMachine, QStringLiteral("SOFTWARE\\Orv"), QStringLiteral("D"), QStringLiteral("4"));
    const QString datei = Einstellungsdatei(app);
    const QString baum = m_dir.filePath(QStringLiteral("HKEY_LOCAL_MACHINE.ini"));
    // A replacement is created while the old file still exists, so it cannot have the same inode
    // number. Equal numbers later therefore mean that no write took place, which comparing
    // contents could not show.
    const ino_t nummer = orvtest::Dateinummer(datei);
    const ino_t baumnummer = orvtest::Dateinummer(baum);
    ASSERT_NE(nummer, 0u);

    // Same value under another spelling: the comparison has to find the existing entry without
    // regard to case, or this would count as a change and rewrite the file.
    SaveSetting(app, abschnitt, QStringLiteral("a"), QStringLiteral("1"));
    TextwertSchreiben(Wurzel::LocalMachine, QStringLiteral("software\\orv"), QStringLiteral("d"), QStringLiteral("4"));
    {
        // An explicit Speichern must not write either when the set holds nothing that differs from
        // the file.
        Aenderungen aenderungen;
        SaveSetting(app, abschnitt, QStringLiteral("A"), QStringLiteral("1"));
        aenderungen.Speichern();
    }
    EXPECT_EQ(orvtest::Dateinummer(datei), nummer);
    EXPECT_EQ(orvtest::Dateinummer(baum), baumnummer);

    // The counter-check: a real change does alter the number, so the equalities above are able to
    // fail.
    SaveSetting(app, abschnitt, QStringLiteral("A"), QStringLiteral("2"));
    EXPECT_NE(orvtest::Dateinummer(datei), nummer);
}

TEST_F(EinstellungsspeicherTest, VerschachtelteAenderungssaetzeSchreibenAmEndeDesAeusseren)
{
    const QString datei = Einstellungsdatei(app);
    {
        Aenderungen aussen;
        SaveSetting(app, abschnitt, QStringLiteral("A"), QStringLiteral("1"));
        {
            Aenderungen innen;
            SaveSetting(app, abschnitt, QStringLiteral("B"), QStringLiteral("2"));
            // Speichern on an inner set only hands its values on; the file must still be missing
            // afterwards. This lets a routine with its own set be called from within a larger one
            // without splitting the write.
            innen.Speichern();
        }
        EXPECT_FALSE(QFileInfo::exists(datei));
        EXPECT_EQ(GetSetting(app, abschnitt, QStringLiteral("B")), QStringLiteral("2"));
    }
    // Ended without Speichern: the destructor wrote it.
    EXPECT_TRUE(orvtest::Dateiinhalt(datei).contains("A=1\nB=2\n")) << orvtest::Dateiinhalt(datei).constData();
}

TEST_F(EinstellungsspeicherTest, EinAbgebrochenerAenderungssatzBehaeltDasGeschriebene)
{
    try {
        Aenderungen aenderungen;
        SaveSetting(app, abschnitt, QStringLiteral("A"), QStringLiteral("1"));
        // The throw destroys the change set during unwinding, before the handler is entered. Its
        // destructor therefore has to store what was collected although Speichern was never
        // reached.
        throw std::runtime_error("Abbruch");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(orvtest::Dateiinhalt(Einstellungsdatei(app)).contains("A=1\n"));
    EXPECT_EQ(GetSetting(app, abschnitt, QStringLiteral("A")), QStringLiteral("1"));
}

TEST_F(EinstellungsspeicherTest, EinNichtSpeicherbarerAenderungssatzMeldetDenFehlerBeimSpeichern)
{
    QFile blockiert(m_dir.path() + QStringLiteral("/datei"));
    ASSERT_TRUE(blockiert.open(QIODevice::WriteOnly));
    blockiert.close();
    EinstellungsverzeichnisSetzen(blockiert.fileName() + QStringLiteral("/unter"));
    Aenderungen aenderungen;
    // Outside EXPECT_THROW on purpose: with a set open, the write is only collected, so an
    // unusable directory must not show here but at Speichern.
    SaveSetting(app, abschnitt, QStringLiteral("X"), QStringLiteral("1"));
    EXPECT_THROW(aenderungen.Speichern(), Einstellungsfehler);
}

TEST(Wurzel, AusDenHandlesDerRegistry)
{
    EXPECT_EQ(WurzelAusHandle(static_cast<int32_t>(0x80000002u)), Wurzel::LocalMachine);
    EXPECT_EQ(WurzelAusHandle(0x80000001LL), Wurzel::CurrentUser);
    // A handle outside the supported roots gives an empty result instead of falling back to one of
    // them.
    EXPECT_FALSE(WurzelAusHandle(0x80000004LL));
    EXPECT_FALSE(WurzelAusHandle(0));
}

} // namespace
