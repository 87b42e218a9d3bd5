#include "app/basStart.h"

#include "OrvTest.h"
#include "Grundlagen/basKontext.h"
#include "platform/Pfade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The working directory is drive W: of this test.
class VerzeichnisAnlegenTest : public orvtest::OrvTest {
protected:
    // The start makes the directories of a working directory before it holds one: drive W: is the
    // disk it makes them on, not a working directory held yet.
    bool arbeitsverzeichnisHalten() const override { return false; }
    void SetUp() override
    {
        // The drive table is set after the base set-up and taken back before the base tear-down,
        // so the mapping of W: exists only while the base fixture does.
        OrvTest::SetUp();
        // Q: is left out of the table on purpose of a later test, which needs a drive letter that
        // leads nowhere.
        Pfade::LaufwerkstabelleSetzen({
            {QLatin1Char('C'), QStringLiteral("/"), Pfade::Laufwerksart::Festplatte},
            {QLatin1Char('W'), arbeitsverzeichnis(), Pfade::Laufwerksart::Festplatte},
        });
    }
    void TearDown() override
    {
        Pfade::LaufwerkstabelleZuruecksetzen();
        OrvTest::TearDown();
    }
    // False for a plain file as well as for nothing at all, so a file created in place of a
    // directory does not pass.
    bool istVerzeichnis(const QString& relativ) const { return QFileInfo(pfad(relativ)).isDir(); }
    void datei(const QString& relativ) const
    {
        // Opening for writing creates the empty file, and the destructor closes it. A failed
        // assertion leaves only this helper; the calling test runs on.
        QFile f(pfad(relativ));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

TEST_F(VerzeichnisAnlegenTest, FehlendeEbenenWerdenAngelegt)
{
    // Only A exists beforehand, so the call has to add two levels, B and then C inside it.
    QDir(arbeitsverzeichnis()).mkdir(QStringLiteral("A"));
    EXPECT_TRUE(basStart::VerzeichnisAnlegen(QStringLiteral("W:\\A\\B\\C\\"), 0));
    EXPECT_TRUE(istVerzeichnis(QStringLiteral("A/B")));
    EXPECT_TRUE(istVerzeichnis(QStringLiteral("A/B/C")));

    EXPECT_TRUE(basStart::VerzeichnisAnlegen(pfad(QStringLiteral("X/Y/")), 0));
    EXPECT_TRUE(istVerzeichnis(QStringLiteral("X/Y")));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(VerzeichnisAnlegenTest, VorhandenesVerzeichnisGiltAuchMitWeiterenAttributen)
{
    QDir w(arbeitsverzeichnis());
    // The leading dot makes the directory hidden on Unix; the next one loses its write permission.
    // Neither may count as "not a directory".
    w.mkdir(QStringLiteral(".versteckt"));
    w.mkdir(QStringLiteral("nurlesen"));
    QFile::setPermissions(pfad(QStringLiteral("nurlesen")), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_TRUE(basStart::VerzeichnisAnlegen(pfad(QStringLiteral(".versteckt/")), 0));
    EXPECT_TRUE(basStart::VerzeichnisAnlegen(QStringLiteral("W:\\nurlesen\\"), 0));
    // The root of a drive is already there: no level is left to create, and the answer is still
    // true.
    EXPECT_TRUE(basStart::VerzeichnisAnlegen(QStringLiteral("W:\\"), 0));
    EXPECT_TRUE(basStart::VerzeichnispfadAnlegen(QStringLiteral("/")));
    QFile::setPermissions(pfad(QStringLiteral("nurlesen")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(VerzeichnisAnlegenTest, DateiGleichenNamensMitUndOhneMeldung)
{
    datei(QStringLiteral("Daten"));
    // With 0 as second argument the refusal is announced, and the text quotes the path as passed,
    // final backslash included. The same call with -1 further down stays silent.
    EXPECT_FALSE(basStart::VerzeichnisAnlegen(QStringLiteral("W:\\Daten\\"), 0));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              QStringLiteral("Es existiert eine Datei mit dem Namen 'W:\\Daten\\'. Bitte wählen Sie ein anderes Verzeichnis."));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbCritical);

    m_meldungen->leeren();
    EXPECT_FALSE(basStart::VerzeichnisAnlegen(QStringLiteral("W:\\Daten\\"), -1));
    EXPECT_FALSE(basStart::VerzeichnispfadAnlegen(QStringLiteral("W:\\Daten\\")));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(VerzeichnisAnlegenTest, NetzpfadUndUnbekanntesLaufwerkGebenFalsch)
{
    EXPECT_FALSE(basStart::VerzeichnisAnlegen(QStringLiteral("\\\\Server\\Freigabe\\"), 0));
    EXPECT_FALSE(basStart::VerzeichnispfadAnlegen(QStringLiteral("\\\\Server\\Freigabe\\Neu\\")));
    // These refusals are silent even with 0, the value that brings the message for a file of the
    // same name.
    EXPECT_FALSE(basStart::VerzeichnisAnlegen(QStringLiteral("Q:\\Daten\\"), 0));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(VerzeichnisAnlegenTest, EbeneUnterEinerDateiScheitertOhneMeldung)
{
    // Here the file stands in the middle of the path, not at its end, and the refusal comes
    // without the message about a file of that name.
    datei(QStringLiteral("datei"));
    EXPECT_FALSE(basStart::VerzeichnisAnlegen(QStringLiteral("W:\\datei\\unter\\"), 0));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(VerzeichnisAnlegenTest, TeileWerdenUmLeerzeichenGekuerztUndDerLetzteTeilGehoertDazu)
{
    // The part " Neu " loses its outer blanks, so the disk gets Neu/Unter.
    EXPECT_TRUE(basStart::VerzeichnisAnlegen(QStringLiteral("W:\\ Neu \\Unter\\"), 0));
    EXPECT_TRUE(istVerzeichnis(QStringLiteral("Neu/Unter")));
    // Without the final separator the path still names the directory to create.
    EXPECT_TRUE(basStart::VerzeichnispfadAnlegen(QStringLiteral("W:\\Ohne\\Trenner")));
    EXPECT_TRUE(istVerzeichnis(QStringLiteral("Ohne/Trenner")));
}

TEST_F(VerzeichnisAnlegenTest, AbschnittDerInstallationAusDemProgrammpfad)
{
    // The leading slash is replaced too: /opt/lohn would give "Orv-Lohn--opt-lohn", with two
    // hyphens in a row.
    QString erwartet = QCoreApplication::applicationDirPath();
    erwartet.replace(QLatin1Char('/'), QLatin1Char('-'));
    EXPECT_EQ(basStart::RegistryAbschnittErmitteln(), QStringLiteral("Orv-Lohn-") + erwartet);
    // A value is put in first; otherwise the check for an empty section could pass without the
    // reset doing anything.
    gRegistryAbschnitt = QStringLiteral("x");
    KontextZuruecksetzen();
    EXPECT_EQ(gRegistryAbschnitt, QString());
}

} // namespace
