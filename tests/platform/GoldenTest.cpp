// The golden files of the tests: equal bytes pass, a changed byte fails with an account of where
// the output differs, and ORV_GOLDEN_NEU=1 writes the expected file instead of comparing.
#include "Golden.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <optional>

using ::testing::HasSubstr;

namespace {

// What tests/platform/erwartet/Golden_Beispiel.txt holds.
const QByteArray kBeispiel = QByteArrayLiteral(
    "Beitragsnachweis M\xC3\xA4rz 2010\n"
    "Dienstnehmer: M\xC3\xBCller\n"
    "Beitragsgrundlage: 1.234,50\n"
    "Dienstnehmeranteil: 223,45\n"
    "Dienstgeberanteil: 267,08\n"
    "Summe: 490,53\n");

// Sets an environment variable for the duration of a test and restores it afterwards.
class Umgebung {
public:
    // Passing nullopt removes the variable for the time being. The old value is read before the
    // new one is written, or the destructor would restore the wrong one.
    Umgebung(const char* name, const std::optional<QByteArray>& wert) : m_name(name)
    {
        // qgetenv returns an empty array for an unset variable too; this check keeps "unset" apart
        // from "set but empty", so that the variable comes back as it was.
        if (qEnvironmentVariableIsSet(name))
            m_vorher = qgetenv(name);
        setzen(wert);
    }
    ~Umgebung() { setzen(m_vorher); }
    // A copy would restore the variable a second time, perhaps after someone else had changed it,
    // so copying is ruled out.
    Umgebung(const Umgebung&) = delete;
    Umgebung& operator=(const Umgebung&) = delete;

private:
    void setzen(const std::optional<QByteArray>& wert)
    {
        if (wert)
            qputenv(m_name, *wert);
        else
            qunsetenv(m_name);
    }
    // Keeps the pointer alone, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<QByteArray> m_vorher;
};

// Opens without text mode, so line ends arrive unchanged. A file that cannot be opened looks like
// an empty one, which is enough here because it is compared with contents that are not empty.
QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Golden, GleicheBytesBestehen)
{
    // Unsets the switch even when the whole run was started with it; otherwise the expected file
    // would be written and nothing compared.
    const Umgebung neu("ORV_GOLDEN_NEU", std::nullopt);
    EXPECT_TRUE(orvtest::WieErwartet(kBeispiel, QStringLiteral("Golden_Beispiel.txt")));
}

TEST(Golden, EinGeaendertesByteScheitertMitDerZeile)
{
    const Umgebung neu("ORV_GOLDEN_NEU", std::nullopt);
    QByteArray erzeugt = kBeispiel;
    erzeugt.replace("1.234,50", "1.243,50");
    const ::testing::AssertionResult r = orvtest::WieErwartet(erzeugt, QStringLiteral("Golden_Beispiel.txt"));
    ASSERT_FALSE(r);
    // The message has to tell the reader which file was compared and how to write it anew.
    EXPECT_THAT(r.message(), HasSubstr("platform/erwartet/Golden_Beispiel.txt"));
    EXPECT_THAT(r.message(), HasSubstr("ORV_GOLDEN_NEU=1"));
    // The line is counted from 1, the column in characters (the umlauts above take two bytes).
    EXPECT_THAT(r.message(), HasSubstr(
        "erwartet 145 Bytes, erzeugt 145 Bytes\n"
        "erste Abweichung in Zeile 3, Spalte 23 (Byte 72)\n"
        "        1 | Beitragsnachweis März 2010\n"
        "        2 | Dienstnehmer: Müller\n"
        "  -     3 | Beitragsgrundlage: 1.234,50\n"
        "  -     4 | Dienstnehmeranteil: 223,45\n"
        "  -     5 | Dienstgeberanteil: 267,08\n"
        "  +     3 | Beitragsgrundlage: 1.243,50\n"
        "  +     4 | Dienstnehmeranteil: 223,45\n"
        "  +     5 | Dienstgeberanteil: 267,08\n"
        "  (- erwartet, + erzeugt)"));
}

TEST(Golden, TextUnterschiede)
{
    // Equal bytes: nothing to tell.
    EXPECT_EQ(orvtest::Unterschied(kBeispiel, kBeispiel), QString());
    // A line end changed to CR LF shows its "\r".
    EXPECT_EQ(orvtest::Unterschied("a\nb\nc\n", "a\nb\r\nc\n"),
              QStringLiteral("erwartet 6 Bytes, erzeugt 7 Bytes\n"
                             "erste Abweichung in Zeile 2, Spalte 2 (Byte 3)\n"
                             "        1 | a\n"
                             "  -     2 | b\n"
                             "  -     3 | c\n"
                             "  -     4 | \n"
                             "  +     2 | b\\r\n"
                             "  +     3 | c\n"
                             "  +     4 | \n"
                             "  (- erwartet, + erzeugt)"));
    // A missing last line end: the expected side has one line more.
    EXPECT_EQ(orvtest::Unterschied("a\nb\n", "a\nb"),
              QStringLiteral("erwartet 4 Bytes, erzeugt 3 Bytes\n"
                             "erste Abweichung in Zeile 3, Spalte 1 (Byte 4)\n"
                             "        1 | a\n"
                             "        2 | b\n"
                             "  -     3 | \n"
                             "  +       (Dateiende)\n"
                             "  (- erwartet, + erzeugt)"));
    // A Windows-1252 record is shown with its bytes above 0x7F escaped.
    EXPECT_EQ(orvtest::Unterschied("M\xFCller\n", "M\xFC" "ller \n"),
              QStringLiteral("erwartet 7 Bytes, erzeugt 8 Bytes\n"
                             "erste Abweichung in Zeile 1, Spalte 7 (Byte 6)\n"
                             "  -     1 | M\\xFCller\n"
                             "  -     2 | \n"
                             "  +     1 | M\\xFCller \n"
                             "  +     2 | \n"
                             "  (- erwartet, + erzeugt)"));
}

TEST(Golden, BinaerUnterschiedeMitStelleUndHex)
{
    QByteArray erwartet;
    // Each byte equals its offset, so the dump can be read off directly; values below 0x20 appear
    // as dots in the right-hand column.
    for (int i = 0; i < 40; ++i)
        erwartet += char(i);
    QByteArray erzeugt = erwartet;
    // Offset 20 is 0x14, in the second row of sixteen. The dump shows that row with one row either
    // side; a difference at offset 34 lies in the third row, so there the first row drops out.
    erzeugt[20] = char(0xFF);
    EXPECT_EQ(orvtest::Unterschied(erwartet, erzeugt),
              QStringLiteral("erwartet 40 Bytes, erzeugt 40 Bytes\n"
                             "erste Abweichung bei Byte 0x00000014 (20): erwartet 0x14, erzeugt 0xFF\n"
                             "  erwartet:\n"
                             "    00000000  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F  |................|\n"
                             "    00000010  10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F  |................|\n"
                             "    00000020  20 21 22 23 24 25 26 27                          | !\"#$%&'|\n"
                             "  erzeugt:\n"
                             "    00000000  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F  |................|\n"
                             "    00000010  10 11 12 13 FF 15 16 17 18 19 1A 1B 1C 1D 1E 1F  |................|\n"
                             "    00000020  20 21 22 23 24 25 26 27                          | !\"#$%&'|"));
    // Output that ends early: the offset is its length.
    EXPECT_EQ(orvtest::Unterschied(erwartet, erwartet.left(34)),
              QStringLiteral("erwartet 40 Bytes, erzeugt 34 Bytes\n"
                             "erste Abweichung bei Byte 0x00000022 (34): erwartet 0x22, erzeugt (Ende)\n"
                             "  erwartet:\n"
                             "    00000010  10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F  |................|\n"
                             "    00000020  20 21 22 23 24 25 26 27                          | !\"#$%&'|\n"
                             "  erzeugt:\n"
                             "    00000010  10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F  |................|\n"
                             "    00000020  20 21                                            | !|"));
}

TEST(Golden, NeuSchreibenLegtDieErwarteteDateiAn)
{
    QTemporaryDir quellen;
    ASSERT_TRUE(quellen.isValid());
    // Sends the expected files to a temporary folder, so the real ones stay untouched. It is
    // declared after the folder and thus destroyed first: the variable is restored before the
    // folder disappears.
    const Umgebung ort("ORV_TESTQUELLEN", quellen.path().toUtf8());
    // The subfolders do not exist yet, so writing the file has to create them. The "platform" part
    // comes from the folder of this test's source file.
    const QString datei = quellen.filePath(QStringLiteral("platform/erwartet/Neu.bin"));
    // The length is given because the data holds a zero byte, at which a plain string constructor
    // would stop.
    const QByteArray erzeugt("\x01\x02\x00\x03", 4);
    {
        // Without the switch a missing file fails and says how to make it.
        const Umgebung neu("ORV_GOLDEN_NEU", std::nullopt);
        const ::testing::AssertionResult r = orvtest::WieErwartet(erzeugt, QStringLiteral("Neu.bin"));
        EXPECT_FALSE(r);
        EXPECT_THAT(r.message(), HasSubstr("fehlt (ORV_GOLDEN_NEU=1"));
        // A failed comparison leaves no file behind, so the next run fails in the same way.
        EXPECT_FALSE(QFile::exists(datei));
    }
    {
        const Umgebung neu("ORV_GOLDEN_NEU", QByteArray("1"));
        // Writing counts as a pass, although nothing was compared.
        EXPECT_TRUE(orvtest::WieErwartet(erzeugt, QStringLiteral("Neu.bin")));
        EXPECT_EQ(lesen(datei), erzeugt);
        // A new version replaces the old one.
        EXPECT_TRUE(orvtest::WieErwartet(erzeugt + "x", QStringLiteral("Neu.bin")));
        EXPECT_EQ(lesen(datei), erzeugt + "x");
    }
    {
        const Umgebung neu("ORV_GOLDEN_NEU", QByteArray("0"));  // "0" compares
        EXPECT_TRUE(orvtest::WieErwartet(erzeugt + "x", QStringLiteral("Neu.bin")));
        // The shorter output fails against the stored one, and the file keeps its contents, which
        // shows that "0" does not write.
        EXPECT_FALSE(orvtest::WieErwartet(erzeugt, QStringLiteral("Neu.bin")));
        EXPECT_EQ(lesen(datei), erzeugt + "x");
    }
}

// The folder is taken from what follows "tests/" in the source path. In the absolute path the name
// occurs twice and the last one counts, giving "payroll" and not "orv/tests/payroll".
TEST(Golden, DerOrdnerDerTestdatei)
{
    const QString quellen = orvtest::Testquellen();
    // The paths below are built on this folder, so an empty answer ends the test at once.
    ASSERT_FALSE(quellen.isEmpty());
    EXPECT_TRUE(QFile::exists(quellen + QStringLiteral("/platform/erwartet/Golden_Beispiel.txt")));
    // The compiler may name the file absolute or relative to the build directory.
    EXPECT_EQ(orvtest::ErwarteteDatei(QStringLiteral("x.txt"), "../tests/Formulare/basNETTest.cpp"),
              quellen + QStringLiteral("/Formulare/erwartet/x.txt"));
    EXPECT_EQ(orvtest::ErwarteteDatei(QStringLiteral("x.txt"), "/home/a/tests/orv/tests/payroll/yTest.cpp"),
              quellen + QStringLiteral("/payroll/erwartet/x.txt"));
    EXPECT_EQ(orvtest::ErwarteteDatei(QStringLiteral("x.txt"), "tests/platform/zTest.cpp"),
              quellen + QStringLiteral("/platform/erwartet/x.txt"));
}

TEST(Golden, OhneUmgebungVomProgrammAufwaerts)
{
    // Without ORV_TESTQUELLEN the sources are found from the executable upwards when the build
    // directory lies inside the source tree, and not at all otherwise.
    const QString mitUmgebung = orvtest::Testquellen();
    // Removed only after the answer with the variable has been stored, as that is the value to
    // compare with.
    const Umgebung ohne("ORV_TESTQUELLEN", std::nullopt);
    // The closing slash keeps a neighbour with a longer name from matching: for sources in
    // /x/orv/tests the prefix is /x/orv/, which /x/orv2/app does not start with.
    const QString baum = QFileInfo(mitUmgebung).path() + QLatin1Char('/');
    const bool imBaum = QCoreApplication::applicationFilePath().startsWith(baum);
    // Both layouts are valid, so the expected result depends on where the program runs: the same
    // folder inside the tree, a null string outside it.
    EXPECT_EQ(orvtest::Testquellen(), imBaum ? mitUmgebung : QString());
}

} // namespace
