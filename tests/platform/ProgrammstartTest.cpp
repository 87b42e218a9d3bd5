/*
 * Checks how a command line is split into program and arguments and how such a command is run or
 * launched. The process tests use a shell script that the fixture writes into a temporary
 * directory; it records the arguments it received, and the tests compare that record with what
 * they passed. The fixture points the settings store at the same directory, so a stored command
 * line can be read, extended and executed without touching real settings.
 */
#include "platform/Programmstart.h"

#include "platform/Einstellungsspeicher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace Programmstart;

namespace {

// A stand-in for an outside program: writes each argument in brackets, one per line, into the
// file named by its first argument and ends with exit code 3.
class ProgrammstartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The blank in the script's name is deliberate test material: a command line that names
        // this path must quote it, or it splits into two words.
        m_skript = m_dir.filePath(QStringLiteral("stand in.sh"));
        QFile f(m_skript);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The shift keeps the output path out of the record, and the brackets make blanks and
        // empty arguments visible. Writing to a .tmp name and renaming it last means that whoever
        // sees the output file finds it complete.
        f.write("#!/bin/sh\n"
                "out=\"$1\"; shift\n"
                "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$out.tmp\"\n"
                "mv \"$out.tmp\" \"$out\"\n"
                "echo fertig\n"
                "exit 3\n");
        // Must be closed before the first start: buffered bytes reach the disk, and Linux refuses
        // to execute a file that is still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_ausgabe = m_dir.filePath(QStringLiteral("argumente.txt"));
        Einstellungsspeicher::EinstellungsverzeichnisSetzen(m_dir.path());
    }
    // The settings directory outlives the fixture, so it must not keep pointing at a temporary
    // directory that is about to be deleted.
    void TearDown() override { Einstellungsspeicher::EinstellungsverzeichnisSetzen(QString()); }

    QString gelesen() const
    {
        QFile f(m_ausgabe);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir m_dir;
    QString m_skript;
    QString m_ausgabe;
};

TEST(Befehlszeile, WirdInWoerterZerlegt)
{
    // Quotes group words and vanish, several blanks separate once, and shell characters are
    // ordinary text: "$(rm -rf x);ls" is cut only at its blanks, into three arguments. A blank or
    // empty line gives an empty program.
    const struct {
        const char* zeile;
        const char* programm;
        QStringList argumente;
    } faelle[] = {
        {"/usr/bin/elda -t", "/usr/bin/elda", {QStringLiteral("-t")}},
        {"\"/opt/Orv Lohn/Version\" S", "/opt/Orv Lohn/Version", {QStringLiteral("S")}},
        {"prog \"zwei Wörter\"  drei", "prog", {QStringLiteral("zwei Wörter"), QStringLiteral("drei")}},
        {"prog $(rm -rf x);ls", "prog", {QStringLiteral("$(rm"), QStringLiteral("-rf"), QStringLiteral("x);ls")}},
        {"   ", "", {}},
        {"", "", {}},
    };
    for (const auto& f : faelle) {
        const Befehl b = BefehlszeileZerlegen(QString::fromUtf8(f.zeile));
        EXPECT_EQ(b.programm, QString::fromUtf8(f.programm)) << f.zeile;
        EXPECT_EQ(b.argumente, f.argumente) << f.zeile;
    }
}

TEST_F(ProgrammstartTest, ArgumenteKommenUnveraendertAnOhneShell)
{
    // The first entry is the output path that the script consumes. The others hold what a shell
    // would split, expand or interpret; the empty last one must still arrive, as "[]".
    const QStringList argumente = {m_ausgabe,
                                   QStringLiteral("Meldungen.txt"),
                                   QStringLiteral("mit Leerzeichen"),
                                   QStringLiteral("$(touch ") + m_dir.filePath(QStringLiteral("gehackt")) + QStringLiteral(")"),
                                   QStringLiteral("a;b|c&d"),
                                   QStringLiteral("*"),
                                   QStringLiteral("\"'"),
                                   QStringLiteral("Zeile\twahl"),
                                   QString()};
    const Ergebnis e = Ausfuehren({m_skript, argumente});
    ASSERT_TRUE(e.gestartet);
    EXPECT_TRUE(e.beendet);
    EXPECT_EQ(e.exitcode, 3);
    EXPECT_EQ(e.ausgabe.trimmed(), QByteArray("fertig"));
    QString erwartet;
    // Starts at 1 because the script shifts its output path away before recording.
    for (int i = 1; i < argumente.size(); ++i)
        erwartet += QLatin1Char('[') + argumente[i] + QStringLiteral("]\n");
    EXPECT_EQ(gelesen(), erwartet);
    // The file would exist if a shell had evaluated the $(touch ...) argument.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("gehackt"))));
}

TEST_F(ProgrammstartTest, BefehlAusDerEinstellungMitVorgabe)
{
    // Missing setting: the default command line.
    Befehl b = BefehlAusEinstellung(QStringLiteral("Orv"), QStringLiteral("Abschnitt"), QStringLiteral("EldaProgramm"),
                                    QStringLiteral("elda --test"), {QStringLiteral("Meldungen.txt")});
    EXPECT_EQ(b.programm, QStringLiteral("elda"));
    EXPECT_EQ(b.argumente, (QStringList{QStringLiteral("--test"), QStringLiteral("Meldungen.txt")}));

    // The script path needs its quotes because of the blank; the output path is unquoted and so
    // relies on a temporary directory without blanks.
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Abschnitt"), QStringLiteral("EldaProgramm"),
                                      QLatin1Char('"') + m_skript + QStringLiteral("\" ") + m_ausgabe + QStringLiteral(" fest"));
    b = BefehlAusEinstellung(QStringLiteral("Orv"), QStringLiteral("Abschnitt"), QStringLiteral("EldaProgramm"),
                             QStringLiteral("elda"), {QStringLiteral("Datei mit Blank.txt")});
    EXPECT_EQ(b.programm, m_skript);
    const Ergebnis e = Ausfuehren(b);
    EXPECT_EQ(e.exitcode, 3);
    // The extra argument is added after the stored line has been split, so its blanks do not break
    // it up.
    EXPECT_EQ(gelesen(), QStringLiteral("[fest]\n[Datei mit Blank.txt]\n"));
}

TEST_F(ProgrammstartTest, StartenWartetNicht)
{
    const int64_t pid = Starten({m_skript, {m_ausgabe, QStringLiteral("S")}}, m_dir.path());
    EXPECT_GT(pid, 0);
    QElapsedTimer uhr;
    uhr.start();
    // The script runs on by itself after Starten has returned, so its output is polled for, at
    // most 20 seconds.
    while (!QFile::exists(m_ausgabe) && uhr.elapsed() < 20000)
        QThread::msleep(20);
    EXPECT_EQ(gelesen(), QStringLiteral("[S]\n"));
}

TEST_F(ProgrammstartTest, FehlendesProgrammUndZeitlimit)
{
    // A pid of 0 reports that nothing was started, for a missing file as for an empty command.
    EXPECT_EQ(Starten({m_dir.filePath(QStringLiteral("fehlt")), {}}), 0);
    EXPECT_EQ(Starten(Befehl{}), 0);
    EXPECT_FALSE(Ausfuehren({m_dir.filePath(QStringLiteral("fehlt")), {}}).gestartet);

    // The limit of 200 runs out long before the 20 seconds of sleep do, which gives a program that
    // was started but did not end by itself.
    const Ergebnis e = Ausfuehren({QStringLiteral("/bin/sleep"), {QStringLiteral("20")}}, 200);
    EXPECT_TRUE(e.gestartet);
    EXPECT_FALSE(e.beendet);
}

} // namespace
