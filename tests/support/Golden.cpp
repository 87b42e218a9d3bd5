/*
 * Compares a test's output byte for byte with an expected file kept beside the test and builds a
 * readable report of the first difference. WieErwartet drives it: ErwarteteDatei turns the calling
 * test's source path into the expected file's path, with Testquellen supplying the root, and then
 * the bytes are compared or, in rewrite mode, stored. On a mismatch Unterschied picks a line
 * report when both sides are text, else a hex report. Nothing is kept between calls; the
 * environment is read anew each time.
 */
#include "Golden.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <iostream>

namespace orvtest {
namespace {

constexpr int kZeilenDavor = 3;     // unchanged lines shown before the first difference
constexpr int kZeilenAbDort = 3;    // lines of each side shown from the first difference on
constexpr int kBytesJeZeile = 16;

bool neuSchreiben()
{
    // Unset, empty and "0" all mean comparing; any other value, "1" or "ja" alike, switches to
    // rewriting.
    const QByteArray wert = qgetenv("ORV_GOLDEN_NEU");
    return !wert.isEmpty() && wert != "0";
}

// Text: no control characters other than tab, line feed, form feed, carriage return and the old
// end-of-file mark. Anything else is shown as bytes.
bool istText(const QByteArray& daten)
{
    // Bytes from 0x80 up pass, so UTF-8 and Windows-1252 both count as text. Without the cast they
    // would be negative where char is signed and fall below 0x20. Empty data is text too.
    return std::none_of(daten.begin(), daten.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && c != '\t' && c != '\n' && c != '\f' && c != '\r' && b != 0x1A) || b == 0x7F;
    });
}

QString hex(qsizetype wert, int stellen)
{
    // `stellen` is a minimum width: 10 with 2 gives "0A", while a larger value simply gets longer.
    // Callers put "0x" or "\x" in front themselves, since toUpper() would turn the prefix into
    // capitals as well.
    return QStringLiteral("%1").arg(qulonglong(wert), stellen, 16, QLatin1Char('0')).toUpper();
}

// A line as it can be read in the output: UTF-8 as text, any other byte above 0x7F (a Windows-1252
// record, say) and every control character escaped, so that a lone "\r" does not hide.
QString zeileDarstellen(const QByteArray& zeile)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString alsUtf8 = utf8(zeile);
    // Only meaningful after the decoding above, which sets the error state. One invalid byte sends
    // the whole line to the bytewise branch below.
    const bool gueltig = !utf8.hasError();
    QString aus;
    if (gueltig) {
        for (const QChar c : alsUtf8) {
            if (c == QLatin1Char('\r'))
                aus += QStringLiteral("\\r");
            else if (c == QLatin1Char('\t'))
                aus += QStringLiteral("\\t");
            else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                aus += QStringLiteral("\\x") + hex(c.unicode(), 2);
            else
                aus += c;
        }
        return aus;
    }
    // Not UTF-8, so each byte above 0x7E is escaped: a Windows-1252 "ü" appears as \xFC. In such a
    // line even correctly encoded umlauts appear as their single bytes.
    for (const char ch : zeile) {
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '\r')
            aus += QStringLiteral("\\r");
        else if (ch == '\t')
            aus += QStringLiteral("\\t");
        else if (b < 0x20 || b >= 0x7F)
            aus += QStringLiteral("\\x") + hex(b, 2);
        else
            aus += QLatin1Char(ch);
    }
    return aus;
}

QString textUnterschied(const QByteArray& erwartet, const QByteArray& erzeugt)
{
    // split keeps the empty piece after a final "\n", so a missing last line break shows up as a
    // difference: "a\n" gives two lines, "a" gives one.
    const QList<QByteArray> soll = erwartet.split('\n');
    const QList<QByteArray> ist = erzeugt.split('\n');
    qsizetype zeile = 0;
    qsizetype byte = 0;
    while (zeile < soll.size() && zeile < ist.size() && soll[zeile] == ist[zeile]) {
        // The 1 stands for the "\n" that split removed, so that `byte` remains the offset at which
        // line `zeile` starts.
        byte += soll[zeile].size() + 1;
        ++zeile;
    }
    qsizetype spalte = 0;
    // Where one side has run out of lines there is nothing to compare within the line, and the
    // column stays at the start.
    if (zeile < soll.size() && zeile < ist.size()) {
        const QByteArray& a = soll[zeile];
        const QByteArray& b = ist[zeile];
        while (spalte < a.size() && spalte < b.size() && a[spalte] == b[spalte])
            ++spalte;
    }
    // The column in characters where the line is UTF-8, else in bytes.
    qsizetype zeichen = spalte;
    // Decodes just the common start of the line to count characters. For "für 10" against "für 20"
    // five bytes agree, but "ü" takes two of them: `zeichen` is 4, and the report says column 5,
    // byte 5.
    if (zeile < soll.size()) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString vorne = utf8(soll[zeile].left(spalte));
        if (!utf8.hasError())
            zeichen = vorne.size();
    }
    // Line and column count from 1, as editors do; the byte offset counts from 0.
    QString aus = QStringLiteral("erste Abweichung in Zeile %1, Spalte %2 (Byte %3)\n")
                      .arg(zeile + 1).arg(zeichen + 1).arg(byte + spalte);
    // The line's text must be filled in by the last arg(): a "%1" inside the data would otherwise
    // be taken for a placeholder by the next one.
    auto ausgeben = [&aus](const char* zeichen, qsizetype nummer, const QByteArray& text) {
        aus += QStringLiteral("  %1 %2 | %3\n")
                   .arg(QLatin1String(zeichen))
                   .arg(nummer + 1, 5)
                   .arg(zeileDarstellen(text));
    };
    // These lines are equal on both sides, so taking them from `soll` is enough.
    for (qsizetype i = std::max<qsizetype>(0, zeile - kZeilenDavor); i < zeile; ++i)
        ausgeben(" ", i, soll[i]);
    // Both sides are listed by line number from the first difference on, without matching them up
    // again. After an inserted line, the lines that follow therefore appear under "-" and "+"
    // though their text is unchanged.
    for (qsizetype i = zeile; i < std::min(soll.size(), zeile + kZeilenAbDort); ++i)
        ausgeben("-", i, soll[i]);
    if (zeile >= soll.size())
        aus += QStringLiteral("  -       (Dateiende)\n");
    for (qsizetype i = zeile; i < std::min(ist.size(), zeile + kZeilenAbDort); ++i)
        ausgeben("+", i, ist[i]);
    if (zeile >= ist.size())
        aus += QStringLiteral("  +       (Dateiende)\n");
    aus += QStringLiteral("  (- erwartet, + erzeugt)");
    return aus;
}

// Rows for the half-open range from `von` to `bis`, cut off at the end of the data. `von` is
// expected to be a multiple of 16, so that the rows of both sides line up.
QString hexZeilen(const QByteArray& daten, qsizetype von, qsizetype bis)
{
    QString aus;
    for (qsizetype z = von; z < bis && z < daten.size(); z += kBytesJeZeile) {
        QString bytes;
        QString zeichen;
        for (qsizetype i = z; i < z + kBytesJeZeile; ++i) {
            if (i < daten.size()) {
                const auto b = static_cast<unsigned char>(daten[i]);
                bytes += hex(b, 2) + QLatin1Char(' ');
                zeichen += (b >= 0x20 && b < 0x7F) ? QLatin1Char(char(b)) : QLatin1Char('.');
            } else {
                // Fills up a short last row so that its "|" stands below those of the rows above.
                bytes += QStringLiteral("   ");
            }
        }
        // The three-argument arg() replaces all places in one pass, so a "%" among the shown
        // characters stays as it is.
        aus += QStringLiteral("    %1  %2 |%3|\n").arg(hex(z, 8), bytes, zeichen);
    }
    // The first difference never lies beyond the shorter side's end, so for the window chosen in
    // binaerUnterschied this happens only when a side is empty.
    if (von >= daten.size())
        aus += QStringLiteral("    (Ende nach %1 Bytes)\n").arg(daten.size());
    return aus;
}

QString binaerUnterschied(const QByteArray& erwartet, const QByteArray& erzeugt)
{
    qsizetype stelle = 0;
    while (stelle < erwartet.size() && stelle < erzeugt.size() && erwartet[stelle] == erzeugt[stelle])
        ++stelle;
    // One side may have ended exactly at the difference, when it is a prefix of the other.
    auto byteAn = [](const QByteArray& d, qsizetype i) {
        return i < d.size() ? QStringLiteral("0x") + hex(static_cast<unsigned char>(d[i]), 2)
                            : QStringLiteral("(Ende)");
    };
    QString aus = QStringLiteral("erste Abweichung bei Byte 0x%1 (%2): erwartet %3, erzeugt %4\n")
                      .arg(hex(stelle, 8))
                      .arg(stelle)
                      .arg(byteAn(erwartet, stelle), byteAn(erzeugt, stelle));
    // The window is the row with the difference and one row on either side. For byte 37 that is
    // row 2, so 16 up to 64; for byte 5 the start would be -16 and is raised to 0, leaving two
    // rows.
    const qsizetype von = std::max<qsizetype>(0, (stelle / kBytesJeZeile - 1) * kBytesJeZeile);
    const qsizetype bis = (stelle / kBytesJeZeile + 2) * kBytesJeZeile;
    aus += QStringLiteral("  erwartet:\n") + hexZeilen(erwartet, von, bis);
    aus += QStringLiteral("  erzeugt:\n") + hexZeilen(erzeugt, von, bis);
    // hexZeilen ends in a line break in every case; it is dropped because the caller adds its own,
    // as after the text report.
    aus.chop(1);
    return aus;
}

bool istTestquellordner(const QDir& d)
{
    // Asking for a known source file keeps a build tree's own "tests" folder, which holds no
    // sources, from being taken for the right one.
    return d.exists(QStringLiteral("support/Golden.h"));
}

} // namespace

QString Testquellen()
{
    // A value set here wins and is taken without looking whether the folder holds the sources.
    const QString ausUmgebung = qEnvironmentVariable("ORV_TESTQUELLEN");
    if (!ausUmgebung.isEmpty())
        return QDir::cleanPath(ausUmgebung);
    // Upwards from the executable: a build directory inside the source tree.
    const QString programm = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                          : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    QDir d = QFileInfo(programm).absoluteDir();
    // At each level the folder "tests" below it is tried first, then the level itself, which
    // covers an executable lying inside the test sources. The loop ends at the root, where cdUp()
    // fails.
    do {
        if (istTestquellordner(QDir(d.filePath(QStringLiteral("tests")))))
            return QDir::cleanPath(d.filePath(QStringLiteral("tests")));
        if (istTestquellordner(d))
            return QDir::cleanPath(d.absolutePath());
    } while (d.cdUp());
    return QString();
}

QString ErwarteteDatei(const QString& name, const char* testdatei)
{
    // The folder below "tests/" of the test file, whether the compiler was given the path
    // absolute or relative to the build directory.
    const QString pfad = QString::fromUtf8(testdatei);
    // Index of "tests/" in the path, -1 while none is found. The last "/tests/" wins, so a
    // checkout that itself lies below some other "tests" folder still resolves to the inner one.
    qsizetype ab = -1;
    if (pfad.startsWith(QLatin1String("tests/")))
        ab = 0;
    const qsizetype innen = pfad.lastIndexOf(QLatin1String("/tests/"));
    if (innen >= 0)
        ab = innen + 1;
    const QString quellen = Testquellen();
    if (ab < 0 || quellen.isEmpty())
        return QString();
    // 6 is the length of "tests/". For a test file directly in "tests/" path() gives ".", and the
    // expected file is then sought in "tests/./erwartet/".
    const QString ordner = QFileInfo(pfad.mid(ab + 6)).path();  // "platform", "masterdata/Fenster"
    return quellen + QLatin1Char('/') + ordner + QStringLiteral("/erwartet/") + name;
}

QString Unterschied(const QByteArray& erwartet, const QByteArray& erzeugt)
{
    if (erwartet == erzeugt)
        return QString();
    const QString laengen = QStringLiteral("erwartet %1 Bytes, erzeugt %2 Bytes\n").arg(erwartet.size()).arg(erzeugt.size());
    // One side with binary bytes is enough for the hex report, even if the other is plain text.
    if (istText(erwartet) && istText(erzeugt))
        return laengen + textUnterschied(erwartet, erzeugt);
    return laengen + binaerUnterschied(erwartet, erzeugt);
}

::testing::AssertionResult WieErwartet(const QByteArray& erzeugt, const QString& name, std::source_location ort)
{
    // `ort` is a default argument and thus evaluated at the call, so a helper that wraps this
    // function must pass its own caller's location on, or the helper's folder is searched.
    const QString pfad = ErwarteteDatei(name, ort.file_name());
    if (pfad.isEmpty())
        return ::testing::AssertionFailure()
               << "Der Ordner der Testquellen ist nicht bekannt (ORV_TESTQUELLEN setzen); Testdatei "
               << ort.file_name();

    QFile datei(pfad);
    const bool vorhanden = datei.open(QIODevice::ReadOnly);
    const QByteArray erwartet = vorhanden ? datei.readAll() : QByteArray();
    datei.close();

    if (neuSchreiben()) {
        // An unchanged file is left untouched, so a rewrite run over all tests alters only the
        // files whose content differs.
        if (vorhanden && erwartet == erzeugt)
            return ::testing::AssertionSuccess();
        QDir().mkpath(QFileInfo(pfad).path());
        // QSaveFile writes to a temporary file and replaces the target only in commit(); if a
        // write fails, the former expected file remains.
        QSaveFile neu(pfad);
        if (!neu.open(QIODevice::WriteOnly) || neu.write(erzeugt) != erzeugt.size() || !neu.commit())
            return ::testing::AssertionFailure() << "Die erwartete Datei " << pfad.toStdString()
                                                 << " kann nicht geschrieben werden: " << neu.errorString().toStdString();
        std::cerr << "[ GOLDEN   ] neu geschrieben: " << pfad.toStdString() << std::endl;
        return ::testing::AssertionSuccess();
    }

    if (!vorhanden)
        return ::testing::AssertionFailure() << "Die erwartete Datei " << pfad.toStdString()
                                             << " fehlt (ORV_GOLDEN_NEU=1 legt sie aus der erzeugten Ausgabe an).";
    if (erwartet == erzeugt)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "Die Ausgabe weicht von " << pfad.toStdString() << " ab:\n"
           << Unterschied(erwartet, erzeugt).toStdString()
           << "\nNach einer gewollten Änderung schreibt ORV_GOLDEN_NEU=1 die erwartete Datei neu.";
}

} // namespace orvtest
