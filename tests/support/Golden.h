#pragma once
// Golden files: what the program writes for the outside (exchange records, payment files, XML,
// text exports) is compared byte for byte with an expected file kept beside the test, in
// tests/<folder>/erwartet/<name>.
//
//     EXPECT_TRUE(orvtest::WieErwartet(erzeugt, QStringLiteral("Beitragsnachweis.txt")));
//
// After a deliberate change of the output, ORV_GOLDEN_NEU=1 in the environment writes the produced
// bytes as the new expected file instead of comparing; the difference is then reviewed in git.
//
// The folder is the one of the calling test file. The test sources are found through
// ORV_TESTQUELLEN (set by CTest), else by looking upwards from the test executable for a folder
// "tests" with the support files (a build directory inside the source tree).
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <source_location>

namespace orvtest {

// Success when the bytes equal the expected file; otherwise a failure that names the file, both
// lengths and the first difference (see Unterschied). A missing expected file fails as well.
::testing::AssertionResult WieErwartet(const QByteArray& erzeugt, const QString& name,
                                       std::source_location ort = std::source_location::current());

// The expected file for a name, for a test file at the given source path (".../tests/x/yTest.cpp"
// gives <test sources>/x/erwartet/<name>).
QString ErwarteteDatei(const QString& name, const char* testdatei);

// The folder of the test sources, without a trailing "/"; "" when it cannot be found.
QString Testquellen();

// A readable account of how two byte strings differ ("" when equal): both lengths, and for text
// the first differing line with its number and a few lines around it; for binary data the offset
// and the bytes around it in hex.
QString Unterschied(const QByteArray& erwartet, const QByteArray& erzeugt);

} // namespace orvtest
