/*
 * Checks a file of numbered records of fixed length, the helpers that place numbers and text at
 * byte offsets inside a record, and the locks on the whole file or on single records. The layout
 * tests write through Satzdatei and then compare the raw bytes of the file. The lock tests set
 * handles against each other within one process, across threads and across processes. The counter
 * tests at the end depend on aendern keeping read, change and write together, so that no increment
 * is lost.
 */
#include "platform/Satzdatei.h"

#include "platform/Pfade.h"
#include "Kindstation.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class SatzdateiTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString pfad(const QString& name = QStringLiteral("Angemeldet.Dat")) const { return m_dir.filePath(name); }
    // Reads through QFile and not through Satzdatei, so the byte layout is checked independently
    // of the code under test. An unreadable file gives an empty array.
    QByteArray inhalt(const QString& name = QStringLiteral("Angemeldet.Dat")) const
    {
        QFile f(pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

TEST_F(SatzdateiTest, SchreibenHinterDemEndeVergroessertDieDatei)
{
    Satzdatei d(pfad(), 60);
    d.oeffnen();
    EXPECT_EQ(d.groesse(), 0);
    // Records count from 1, so record 3 starts at (3 - 1) * 60 = 120 and the file grows to 180
    // bytes. Records 1 and 2 come into being as zeros.
    d.schreiben(3, QByteArray(60, 'x'));
    EXPECT_EQ(d.groesse(), 180);
    EXPECT_EQ(d.anzahlSaetze(), 3);
    EXPECT_EQ(d.lesen(1), QByteArray(60, '\0'));
    EXPECT_EQ(d.lesen(3), QByteArray(60, 'x'));
    // A record past the end reads as zeros and does not grow the file.
    EXPECT_EQ(d.lesen(10), QByteArray(60, '\0'));
    EXPECT_EQ(d.groesse(), 180);
    // Short data are filled with zeros.
    d.schreiben(2, QByteArray("ab"));
    d.schliessen();
    const QByteArray roh = inhalt();
    ASSERT_EQ(roh.size(), 180);
    EXPECT_EQ(roh.mid(60, 3), QByteArray("ab\0", 3));
    EXPECT_EQ(roh.mid(120), QByteArray(60, 'x'));
}

TEST_F(SatzdateiTest, SatznummerUndSatzlaengeWerdenGeprueft)
{
    Satzdatei d(pfad(), 6);
    EXPECT_THROW(d.lesen(1), Pfade::Dateifehler);  // not open
    d.oeffnen();
    // The exception is caught by hand because EXPECT_THROW checks its type but not the number it
    // carries.
    try {
        d.lesen(0);
        FAIL() << "record 0 was read";
    } catch (const Pfade::Dateifehler& f) {
        EXPECT_EQ(f.nummer(), 63);
    }
    // Data longer than the record are refused, whereas shorter data are filled up.
    EXPECT_THROW(d.schreiben(1, QByteArray(7, 'x')), Pfade::Dateifehler);
    // A record length of 0 is already refused by the constructor, with a different exception type.
    EXPECT_THROW(Satzdatei(pfad(), 0), vb::UngueltigerAufruf);
}

TEST_F(SatzdateiTest, OeffnenInFehlendemVerzeichnisMeldetPfadNichtGefunden)
{
    // A missing file is no error for oeffnen, as the other tests rely on, but a missing directory
    // is, and it is reported with number 76.
    Satzdatei d(m_dir.filePath(QStringLiteral("fehlt/LohnE1.Dat")), 192);
    try {
        d.oeffnen();
        FAIL() << "opened in a missing directory";
    } catch (const Pfade::Dateifehler& f) {
        EXPECT_EQ(f.nummer(), 76);
    }
}

TEST(Satzfeld, ZahlenLittleEndian)
{
    QByteArray s(16, '\0');
    Satzfeld::Int16Schreiben(s, 0, -2);
    Satzfeld::Int32Schreiben(s, 2, 0x01020304);
    Satzfeld::DoubleSchreiben(s, 6, 1.0);
    // The low byte comes first: -2 is 0xFFFE and is stored as fe ff. The fields follow each other
    // without alignment gaps, at offsets 0, 2 and 6.
    EXPECT_EQ(s.left(14), QByteArray::fromHex("feff" "04030201" "000000000000f03f"));
    EXPECT_EQ(Satzfeld::Int16Lesen(s, 0), -2);
    EXPECT_EQ(Satzfeld::Int32Lesen(s, 2), 0x01020304);
    EXPECT_EQ(Satzfeld::DoubleLesen(s, 6), 1.0);
    Satzfeld::Int16Schreiben(s, 14, 32767);
    EXPECT_EQ(Satzfeld::Int16Lesen(s, 14), 32767);
    // A field has to fit completely: two bytes from offset 15 would need byte 16, but the buffer
    // ends at 15. The double at 9 would run over by one byte as well.
    EXPECT_THROW(Satzfeld::Int16Schreiben(s, 15, 1), vb::UngueltigerAufruf);
    EXPECT_THROW(Satzfeld::DoubleLesen(s, 9), vb::UngueltigerAufruf);
    EXPECT_THROW(Satzfeld::Int32Lesen(s, -1), vb::UngueltigerAufruf);
}

TEST(Satzfeld, TexteInDerWindowsCodepage)
{
    // A short text is padded with blanks, a long one is cut to the width, and a character outside
    // the code page becomes "?". Reading does not trim, so the padding comes back with the text.
    const struct {
        const char* text;
        int breite;
        QByteArray bytes;
        const char* zurueck;
    } faelle[] = {
        {"Müller", 8, QByteArray("M\xfcller  ", 8), "Müller  "},
        {"Straße 5", 4, QByteArray("Stra", 4), "Stra"},
        {"€ 100", 5, QByteArray("\x80 100", 5), "€ 100"},
        {"Ωmega", 5, QByteArray("?mega", 5), "?mega"},
        {"", 3, QByteArray("   ", 3), "   "},
    };
    for (const auto& f : faelle) {
        // One guard byte on each side of the field shows any write outside it.
        QByteArray s(f.breite + 2, 'z');
        Satzfeld::TextSchreiben(s, 1, f.breite, QString::fromUtf8(f.text));
        EXPECT_EQ(s.mid(1, f.breite), f.bytes) << f.text;
        EXPECT_EQ(s.front(), 'z');
        EXPECT_EQ(s.back(), 'z');
        EXPECT_EQ(Satzfeld::TextLesen(s, 1, f.breite), QString::fromUtf8(f.zurueck)) << f.text;
    }
}

// A station record (folder, station name, registration day) as the station file keeps it.
TEST_F(SatzdateiTest, StationssatzMitFesterByteFolge)
{
    {
        // The inner scope destroys the handle before the raw file is read below.
        Satzdatei d(pfad(), 60);
        d.oeffnen();
        QByteArray satz(60, '\0');
        // The offsets fill the record exactly: 2 bytes of number, 50 of name from offset 2, 8 of
        // date from offset 52, 60 in all.
        Satzfeld::Int16Schreiben(satz, 0, 7);
        Satzfeld::TextSchreiben(satz, 2, 50, QStringLiteral("PC-BÜRO"));
        Satzfeld::DoubleSchreiben(satz, 52, 40252.0);  // 15.03.2010
        d.schreiben(2, satz);
    }
    const QByteArray roh = inhalt();
    ASSERT_EQ(roh.size(), 120);
    // The seven characters of the name take one byte each, so 43 blanks fill the 50 byte field.
    const QByteArray erwartet = QByteArray::fromHex("0700") + QByteArray("PC-B\xdcRO", 7) + QByteArray(43, ' ')
        + QByteArray::fromHex("0000000080a7e340");
    // Compared as hex so that a failure prints readable bytes.
    EXPECT_EQ(roh.mid(60).toHex(), erwartet.toHex());
}

TEST_F(SatzdateiTest, AendernOeffnetUndSchliesstSelbst)
{
    Satzdatei d(pfad(QStringLiteral("LohnE1.Dat")), 192);
    // The file does not exist yet: aendern opens it, hands over a record of zeros, stores the
    // result and closes again.
    d.aendern(1, [](QByteArray& s) { Satzfeld::Int16Schreiben(s, 30, 1); });
    EXPECT_FALSE(d.istOffen());
    // Works on the record as stored by the first call, which is why the value at offset 30 must
    // still be there afterwards.
    d.aendern(1, [](QByteArray& s) { Satzfeld::Int16Schreiben(s, 2, Satzfeld::Int16Lesen(s, 2) + 1); });
    const QByteArray roh = inhalt(QStringLiteral("LohnE1.Dat"));
    ASSERT_EQ(roh.size(), 192);
    EXPECT_EQ(Satzfeld::Int16Lesen(roh, 30), 1);
    EXPECT_EQ(Satzfeld::Int16Lesen(roh, 2), 1);
    // A change that throws leaves the record as it was.
    EXPECT_THROW(d.aendern(1, [](QByteArray&) { throw std::runtime_error("abgebrochen"); }), std::runtime_error);
    EXPECT_EQ(inhalt(QStringLiteral("LohnE1.Dat")), roh);
    EXPECT_FALSE(d.istOffen());
}

TEST_F(SatzdateiTest, SperreTrenntZweiHandlesImSelbenProzess)
{
    Satzdatei a(pfad(), 60);
    Satzdatei b(pfad(), 60);
    a.oeffnen();
    b.oeffnen();
    a.sperren();
    // The lock belongs to the handle and not to the process, so a second handle is refused even
    // here.
    EXPECT_FALSE(b.versuchenZuSperren());

    std::atomic<bool> bHatSperre{false};
    std::thread t([&] {
        b.sperren();
        bHatSperre = true;
        b.entsperren();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(bHatSperre.load());
    // Has to come before join(): the thread waits in sperren until this lock is gone, and joining
    // first would never return.
    a.entsperren();
    t.join();
    EXPECT_TRUE(bHatSperre.load());

    // Closing another handle of the same file keeps a held lock.
    a.sperren();
    {
        // Classic POSIX locks would fail here, since they vanish as soon as the process closes any
        // descriptor of the file.
        Satzdatei c(pfad(), 60);
        c.oeffnen();
        c.schliessen();
    }
    EXPECT_FALSE(b.versuchenZuSperren());
    // Closing gives the lock back without a call of entsperren.
    a.schliessen();
    EXPECT_TRUE(b.versuchenZuSperren());
}

TEST_F(SatzdateiTest, SatzsperrenGeltenJeSatzUndEndenMitDemHandle)
{
    const QString datei = pfad(QStringLiteral("Angemeldet.Sperre"));
    Satzdatei a(datei, 1);
    Satzdatei b(datei, 1);
    a.oeffnen();
    b.oeffnen();
    // The file is empty, so records can be locked that do not exist in it.
    ASSERT_TRUE(a.satzVersuchenZuSperren(2));
    EXPECT_TRUE(a.satzVersuchenZuSperren(2));  // held already through this handle
    EXPECT_FALSE(a.satzFremdGesperrt(2));       // its own lock is no other's
    EXPECT_TRUE(b.satzFremdGesperrt(2));
    EXPECT_FALSE(b.satzVersuchenZuSperren(2));
    EXPECT_FALSE(b.satzFremdGesperrt(1));
    EXPECT_FALSE(b.satzFremdGesperrt(3));
    ASSERT_TRUE(b.satzVersuchenZuSperren(3));
    EXPECT_TRUE(a.satzFremdGesperrt(3));
    EXPECT_FALSE(a.versuchenZuSperren());  // a held record excludes the lock of the whole file
    EXPECT_EQ(QFileInfo(datei).size(), 0);  // locks write nothing

    // Releasing takes effect at once for the other handle, and the same handle can take the record
    // again.
    a.satzEntsperren(2);
    EXPECT_FALSE(b.satzFremdGesperrt(2));
    ASSERT_TRUE(a.satzVersuchenZuSperren(2));
    b.schliessen();  // as the end of the process that held record 3
    EXPECT_FALSE(a.satzFremdGesperrt(3));
}

TEST_F(SatzdateiTest, SatzsperreEinesBeendetenProzessesIstFrei)
{
    const QString datei = pfad(QStringLiteral("Angemeldet.Sperre"));
    orvtest::Kindstation kind([&](const orvtest::Kindstation::Pipe& p) {
        Satzdatei d(datei, 1);
        d.oeffnen();
        p.senden(d.satzVersuchenZuSperren(4) ? 'J' : 'N');
        p.bleiben();  // holds record 4 until it is killed
    });
    // Waits for the child's answer, so the lock is certain to be held before this process looks at
    // it.
    ASSERT_EQ(kind.lesen(), 'J');

    Satzdatei d(datei, 1);
    d.oeffnen();
    EXPECT_TRUE(d.satzFremdGesperrt(4));
    EXPECT_FALSE(d.satzVersuchenZuSperren(4));
    // The killed child runs no cleanup; its lock goes because the system closes the descriptors of
    // a dead process.
    kind.beenden(true);
    EXPECT_FALSE(d.satzFremdGesperrt(4));
    EXPECT_TRUE(d.satzVersuchenZuSperren(4));
}

// Reads the same field that hochzaehlen raises: the 16-bit number at offset 4 of record 1.
int16_t zaehlerstand(const QString& datei)
{
    Satzdatei d(datei, 192);
    d.oeffnen();
    return Satzfeld::Int16Lesen(d.lesen(1), 4);
}

// Each call has a handle of its own, so parallel callers share nothing but the file and only its
// lock can keep them apart. Each step reads the stored value anew inside aendern.
void hochzaehlen(const QString& datei, int anzahl)
{
    Satzdatei d(datei, 192);
    for (int i = 0; i < anzahl; ++i)
        d.aendern(1, [](QByteArray& s) {
            const int16_t alt = Satzfeld::Int16Lesen(s, 4);
            std::this_thread::yield();  // widen the window between read and write
            Satzfeld::Int16Schreiben(s, 4, alt + 1);
        });
}

TEST_F(SatzdateiTest, KeinZaehlerschrittGehtZwischenThreadsVerloren)
{
    const QString datei = pfad(QStringLiteral("LohnE2.Dat"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(hochzaehlen, datei, 250);
    // All threads must have ended before the count is read. 4 * 250 steps make 1000; two threads
    // that read the same old value would leave less.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(zaehlerstand(datei), 1000);
}

TEST_F(SatzdateiTest, KeinZaehlerschrittGehtZwischenProzessenVerloren)
{
    const QString datei = pfad(QStringLiteral("LohnE3.Dat"));
    orvtest::Kindstation kind([&](const orvtest::Kindstation::Pipe&) { hochzaehlen(datei, 300); });
    hochzaehlen(datei, 300);
    // Awaited before counting, so the child's 300 steps are in the file next to the 300 made here.
    EXPECT_EQ(kind.lesen(), 'E') << "the other process counted without an error";
    kind.beenden(false);
    EXPECT_EQ(zaehlerstand(datei), 600);
}

} // namespace
