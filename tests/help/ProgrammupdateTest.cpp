// The rules of the program update: versions, the decision before a download, the status texts and
// colours, and the check of fetched archives (signature first, then names, then the support
// directory).
#include "help/Programmupdate.h"

#include "Bilderdatenbank.h"
#include "Dateien.h"
#include "OrvTest.h"
#include "help/Abbildungen.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <sodium.h>
#include <zip.h>

namespace {

using Programmupdate::Entscheidung;

TEST(Programmupdate, VersionNumbersAndTexts)
{
    // Year times 1,000,000 plus the second part times 1,000 plus the third: 2010000000 + 3000 + 1.
    // Three digits per part let the numbers be compared directly.
    EXPECT_EQ(Programmupdate::EigeneVersionsnummer(2010, 3, 1), 2010003001);
    EXPECT_EQ(Programmupdate::EigenerVersionstext(2010, 3, 1), QStringLiteral("2010.3.1"));
    // Number and text treat a bad field differently. The number is 0 as soon as one character is
    // no digit, while the text is cut by position (4, 3 and 3 characters) and only the bad part
    // becomes 0: "20100a3001" splits into "2010", "0a3" and "001" and gives "2010.0.1". The first
    // part is taken over unchecked, hence "abcd.0.0" and ".0.0".
    const struct {
        const char* feld;
        qint64 nummer;
        const char* text;
    } faelle[] = {
        {"2010003001", 2010003001, "2010.3.1"},
        {"2010003010", 2010003010, "2010.3.10"},
        {"2011012000", 2011012000, "2011.12.0"},
        {"", 0, ".0.0"},
        {"20100a3001", 0, "2010.0.1"},
        {"abcdefghij", 0, "abcd.0.0"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.feld);
        EXPECT_EQ(Programmupdate::ServerVersionsnummer(QString::fromLatin1(f.feld)), f.nummer);
        EXPECT_EQ(Programmupdate::ServerVersionstext(QString::fromLatin1(f.feld)), QString::fromLatin1(f.text));
    }
    // A comparison of the short texts would put "2010.3.10" before "2010.3.9"; the padded numbers
    // keep the right order.
    EXPECT_GT(Programmupdate::ServerVersionsnummer(QStringLiteral("2010003010")),
              Programmupdate::ServerVersionsnummer(QStringLiteral("2010003009")));
    // The record of 120 bytes carries the version in its first ten characters.
    const QByteArray satz = Programmupdate::VersionsdateiSatz(QStringLiteral("2010003002"));
    EXPECT_EQ(satz.size(), 120);
    // The blank in the expected start shows that the eleventh byte is padding and not part of the
    // version.
    EXPECT_TRUE(satz.startsWith("2010003002 "));
}

TEST(Programmupdate, TheDecisionBeforeADownload)
{
    const qint64 eigen = 2010003001;
    const QString e = QStringLiteral("2010.3.1");
    // With a comparison only, a download is offered just for a newer server version, with Yes
    // preselected. With a fetch, a newer version loads without a question, while an equal or older
    // one asks first, with No preselected. Kind 2, the pictures, loads without a question in both
    // rows. Where the message is a question, laden is true as well, so it holds subject to the
    // user's answer.
    const struct {
        const char* name;
        int art;
        bool vergleichen;
        qint64 server;
        Entscheidung::Meldung meldung;
        bool jaVorgewaehlt;
        bool laden;
        const char* textbeginn;
    } faelle[] = {
        {"vergleichen, gleich", 1, true, eigen, Entscheidung::Meldung::Information, false, false,
         "Sie arbeiten mit der aktuellen Version des Programms. Sie brauchen daher keine neue Version herunterladen."},
        {"vergleichen, neuer am Server", 1, true, eigen + 1, Entscheidung::Meldung::Frage, true, true,
         "Es gibt eine neuere Version des Programms.\nIhre Version: 2010.3.1\nNeue Version: 2010.3.2\n\nMöchten Sie die neue "
         "Version jetzt vom Orv-Server herunterladen?"},
        {"vergleichen, älter am Server", 1, true, eigen - 1, Entscheidung::Meldung::Information, false, false,
         "Sie arbeiten mit einer neueren Version des Programms.\nIhre Version: 2010.3.1\nVersion am Orv-Server: 2010.3.0"},
        {"holen, gleich", 1, false, eigen, Entscheidung::Meldung::Frage, false, true,
         "Sie arbeiten bereits mit einer aktuellen Version des Programms.\nIhre Version: 2010.3.1\nVersion am Orv-Server: "
         "2010.3.1\n\nMöchten Sie dennoch das Programm vom Orv-Server herunterladen?"},
        {"holen, neuer am Server", 1, false, eigen + 1, Entscheidung::Meldung::Keine, false, true, ""},
        {"holen, älter am Server", 1, false, eigen - 1, Entscheidung::Meldung::Frage, false, true, "Sie arbeiten bereits"},
        {"Bilder, älter am Server", 2, false, 0, Entscheidung::Meldung::Keine, false, true, ""},
        {"Bilder, gleich", 2, false, eigen, Entscheidung::Meldung::Keine, false, true, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The text function cuts by position and needs ten digits. The padding matters for the row
        // with server version 0, which becomes "0000000000".
        const QString serverText = Programmupdate::ServerVersionstext(QString::number(f.server).rightJustified(10, u'0'));
        const Entscheidung d = Programmupdate::Entscheiden(f.art, f.vergleichen, eigen, f.server, e, serverText);
        EXPECT_EQ(d.meldung, f.meldung);
        EXPECT_EQ(d.jaVorgewaehlt, f.jaVorgewaehlt);
        EXPECT_EQ(d.laden, f.laden);
        const QString beginn = QString::fromUtf8(f.textbeginn);
        // Every text starts with an empty string, so an empty expectation is checked as "no text
        // at all" instead.
        EXPECT_TRUE(beginn.isEmpty() ? d.text.isEmpty() : d.text.startsWith(beginn)) << d.text.toStdString();
    }
}

TEST(Programmupdate, StatusTextsAndColours)
{
    // Hours and minutes are left out when they are zero, even between other parts: 7200 gives "2
    // Std. 00 sec." without minutes. Seconds stay and have two digits. 3725 is 3600 + 2 * 60 + 5.
    const struct {
        qint64 sekunden;
        const char* text;
    } dauer[] = {{3725, "1 Std. 2 min. 05 sec."}, {59, "59 sec."}, {0, "00 sec."}, {60, "1 min. 00 sec."}, {7200, "2 Std. 00 sec."}};
    for (const auto& d : dauer)
        EXPECT_EQ(Programmupdate::DauerAlsText(d.sekunden), QString::fromUtf8(d.text)) << d.sekunden;
    const QColor rot(255, 0, 0), blau(0, 0, 255), gruen(0, 192, 0);
    EXPECT_EQ(Programmupdate::Geschwindigkeitsfarbe(0), rot);
    // The limits belong to the outer colours: 2.5 is still red and 20 is already green, with blue
    // strictly between.
    EXPECT_EQ(Programmupdate::Geschwindigkeitsfarbe(2.5), rot);
    EXPECT_EQ(Programmupdate::Geschwindigkeitsfarbe(2.51), blau);
    EXPECT_EQ(Programmupdate::Geschwindigkeitsfarbe(19.99), blau);
    EXPECT_EQ(Programmupdate::Geschwindigkeitsfarbe(20), gruen);
    // 12800 / 1024 is 12.5 and shows as 13; 40960 / 1024 is exactly 40.
    EXPECT_EQ(Programmupdate::UebertragenText(12800, 40960), QStringLiteral("bisher 13 von 40 KB übertragen"));
    // 12.25 is exact in binary, so this is a true tie, and it goes up to 12,3. The decimal sign is
    // a comma.
    EXPECT_EQ(Programmupdate::GeschwindigkeitText(12.25), QStringLiteral("12,3 KB/sec."));
}

// A key pair of the tests; the program knows only the public half.
struct Schluesselpaar {
    // Both buffers must have their full size before the constructor body runs, as libsodium writes
    // through the bare pointers and does not know their length.
    QByteArray oeffentlich{crypto_sign_PUBLICKEYBYTES, '\0'};
    QByteArray geheim{crypto_sign_SECRETKEYBYTES, '\0'};
    Schluesselpaar()
    {
        // sodium_init returns 1 when the library is already initialised, so only a negative result
        // is a failure and several pairs may be created in one process.
        if (sodium_init() < 0)
            ADD_FAILURE() << "libsodium";
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(oeffentlich.data()), reinterpret_cast<unsigned char*>(geheim.data()));
    }
    // Gives the detached signature, the raw bytes that the tests store beside the archive as
    // ".sig". The length output is not needed, because it is crypto_sign_BYTES.
    QByteArray signieren(const QByteArray& inhalt) const
    {
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(inhalt.constData()), static_cast<unsigned long long>(inhalt.size()),
                             reinterpret_cast<const unsigned char*>(geheim.constData()));
        return sig;
    }
};

// A zip archive of the given members, written by libzip itself (so that any name goes in).
QByteArray Archiv(const QString& pfad, const QList<QPair<QByteArray, QByteArray>>& mitglieder)
{
    int fehler = 0;
    // ZIP_TRUNCATE drops the members of an archive already at this path, so the result holds just
    // the given ones.
    zip_t* z = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    EXPECT_NE(z, nullptr);
    for (const auto& [name, inhalt] : mitglieder) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so the members must live until then; they do, since the list is the caller's.
        zip_source_t* q = zip_source_buffer(z, inhalt.constData(), zip_uint64_t(inhalt.size()), 0);
        zip_file_add(z, name.constData(), q, ZIP_FL_OVERWRITE);
    }
    // The file is written here, so it can be read back only after this call.
    zip_close(z);
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    // The bytes are returned as they are on disk, so that a caller signs exactly what the
    // installer will read.
    return f.readAll();
}

// Replaces the whole file. The assertion needs a void function and leaves only this one on
// failure; the calling test carries on.
void Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

class ProgrammupdateArchiv : public orvtest::OrvTest {
protected:
    void TearDown() override
    {
        // The key is global to the process. Without the reset, a later test would run with the key
        // of this one.
        Programmupdate::PruefschluesselZuruecksetzen();
        OrvTest::TearDown();
    }
    QString support() { return aussen(QStringLiteral("Support")); }
};

TEST_F(ProgrammupdateArchiv, AnArchiveIsUnpackedOnlyWhenItsSignatureHolds)
{
    const Schluesselpaar paar, anderes;
    // Each refusing row departs from the valid one in a single respect. In the last row a proper
    // signature is present, so its message shows that a missing key is reported for its own sake.
    const struct {
        const char* name;
        bool schluessel;
        bool fremderSchluessel;
        bool signatur;
        bool bytGeaendert;
        bool installiert;
        const char* meldungsbeginn;
    } faelle[] = {
        {"gültig", true, false, true, false, true, ""},
        {"ein Byte geändert", true, false, true, true, false, "Die Signatur der Datei \"OrvLohn.zip\" ist ungültig"},
        {"Signatur fehlt", true, false, false, false, false, "Zur Datei \"OrvLohn.zip\" wurde keine Signatur geliefert."},
        {"anderer Schlüssel", true, true, true, false, false, "Die Signatur der Datei \"OrvLohn.zip\" ist ungültig"},
        {"kein Schlüssel", false, false, true, false, false, "Für die Programmaktualisierung ist kein Prüfschlüssel hinterlegt."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts with an empty directory, otherwise the files unpacked by the first row
        // would spoil the listing of the next.
        QDir(support()).removeRecursively();
        QDir().mkpath(support());
        const QString archiv = support() + QStringLiteral("/OrvLohn.zip");
        QByteArray inhalt = Archiv(archiv, {{"OrvLohn", "neues Programm"}, {"liesmich.txt", "Version 2010.3.2"}});
        // Signed before the byte is changed below, so in that row the signature fits the old
        // content only.
        if (f.signatur)
            Schreiben(archiv + QStringLiteral(".sig"), (f.fremderSchluessel ? anderes : paar).signieren(inhalt));
        if (f.bytGeaendert) {
            // Flips one bit and keeps the length, so the size alone cannot give the change away.
            inhalt[inhalt.size() - 30] = char(inhalt[inhalt.size() - 30] ^ 0x01);
            Schreiben(archiv, inhalt);
        }
        // An empty array stands for "no key set".
        Programmupdate::PruefschluesselSetzen(f.schluessel ? paar.oeffentlich : QByteArray());
        QString meldung;
        EXPECT_EQ(Programmupdate::ArchivInstallieren(support(), QStringLiteral("OrvLohn.zip"), meldung), f.installiert);
        const QString beginn = QString::fromUtf8(f.meldungsbeginn);
        EXPECT_TRUE(beginn.isEmpty() ? meldung.isEmpty() : meldung.startsWith(beginn)) << meldung.toStdString();
        QStringList erwartet;
        // Even after success neither the archive nor its signature remains, just the two members.
        // "OrvLohn" comes first because sorting by name puts capitals before small letters.
        if (f.installiert)
            erwartet = QStringList{QStringLiteral("OrvLohn"), QStringLiteral("liesmich.txt")};
        // A refused archive is gone with its signature; nothing of it was unpacked.
        EXPECT_EQ(QDir(support()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), erwartet);
    }
}

TEST_F(ProgrammupdateArchiv, AMemberWithAPathIsRefusedWhole)
{
    const Schluesselpaar paar;
    QDir().mkpath(support());
    const QString archiv = support() + QStringLiteral("/OrvLohn.zip");
    // The harmless member comes first: an installer that checked names while unpacking would
    // already have written it before meeting "../x".
    const QByteArray inhalt = Archiv(archiv, {{"gut.txt", "a"}, {"../x", "ausserhalb"}});
    // The signature is correct, so the refusal can only come from the check of the names.
    Schreiben(archiv + QStringLiteral(".sig"), paar.signieren(inhalt));
    Programmupdate::PruefschluesselSetzen(paar.oeffentlich);
    QString meldung;
    EXPECT_FALSE(Programmupdate::ArchivInstallieren(support(), QStringLiteral("OrvLohn.zip"), meldung));
    EXPECT_TRUE(meldung.contains(QStringLiteral("unzulässigen Dateinamen"))) << meldung.toStdString();
    // This is where "../x" would land when resolved from the support directory.
    EXPECT_FALSE(orvtest::Besteht(aussen(QStringLiteral("x"))));
    EXPECT_TRUE(QDir(support()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// Members that unpack to more than the ceiling: the archive is refused whole before anything is
// written, also when it is correctly signed.
TEST_F(ProgrammupdateArchiv, AnArchiveAboveTheUnpackCeilingIsRefused)
{
    const Schluesselpaar paar;
    Programmupdate::PruefschluesselSetzen(paar.oeffentlich);
    // The second value is the ceiling for the unpacked size in bytes. It is global, and TearDown
    // resets only the key, so the test has to put it back itself.
    Programmupdate::GrenzenSetzen(0, 10000);
    QDir().mkpath(support());
    const QString archiv = support() + QStringLiteral("/OrvLohn.zip");
    // Zeros pack to a few bytes: a small download that would fill the disk.
    const QByteArray inhalt = Archiv(archiv, {{"OrvLohn", QByteArray(6000, '\0')}, {"Bilder", QByteArray(6000, '\0')}});
    // The members are 6000 bytes each, below the ceiling of 10000 on their own; only their sum of
    // 12000 exceeds it. The packed size gives no hint of that.
    EXPECT_LT(inhalt.size(), 1000);
    Schreiben(archiv + QStringLiteral(".sig"), paar.signieren(inhalt));
    QString meldung;
    EXPECT_FALSE(Programmupdate::ArchivInstallieren(support(), QStringLiteral("OrvLohn.zip"), meldung));
    // Zeros bring back the built-in limits, which the last line confirms with 1 GiB.
    Programmupdate::GrenzenSetzen(0, 0);
    EXPECT_EQ(meldung, QStringLiteral("Die Datei \"OrvLohn.zip\" wäre entpackt größer als erlaubt. Sie wurde gelöscht und nicht "
                                      "entpackt."));
    EXPECT_TRUE(QDir(support()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(Programmupdate::EntpackHoechstgroesse(), 1024LL * 1024 * 1024);
}

// The signature of a file larger than the blocks it is read in: checked over every block.
TEST_F(ProgrammupdateArchiv, TheSignatureOfALargeFileIsCheckedBlockByBlock)
{
    const Schluesselpaar paar;
    Programmupdate::PruefschluesselSetzen(paar.oeffentlich);
    QByteArray inhalt(300000, '\0');
    // i * 7 alone would repeat every 256 bytes. The shifted term adds one every 512 bytes, so that
    // neighbouring stretches of the file differ.
    for (int i = 0; i < inhalt.size(); ++i)
        inhalt[i] = char(i * 7 + (i >> 9));
    const QString datei = aussen(QStringLiteral("OrvLohn.zip"));
    Schreiben(datei, inhalt);
    // Written once and kept for the changed files below, so each refusal there is due to the
    // content.
    Schreiben(datei + QStringLiteral(".sig"), paar.signieren(inhalt));
    EXPECT_EQ(Programmupdate::SignaturPruefen(datei), Programmupdate::Pruefung::Gueltig);
    // The first byte, the first one after 64 KiB and the last one: a check that covered only the
    // start or skipped the final partial block would miss one of them.
    for (const qsizetype stelle : {qsizetype(0), qsizetype(65536), inhalt.size() - 1}) {
        QByteArray geaendert = inhalt;
        geaendert[stelle] = char(geaendert[stelle] ^ 0x40);
        Schreiben(datei, geaendert);
        EXPECT_EQ(Programmupdate::SignaturPruefen(datei), Programmupdate::Pruefung::Ungueltig) << stelle;
    }
    // One byte more or less.
    Schreiben(datei, inhalt + "x");
    EXPECT_EQ(Programmupdate::SignaturPruefen(datei), Programmupdate::Pruefung::Ungueltig);
    // The shortened file is a pure prefix of the signed one, so the missing end must count too.
    Schreiben(datei, inhalt.chopped(1));
    EXPECT_EQ(Programmupdate::SignaturPruefen(datei), Programmupdate::Pruefung::Ungueltig);
    // A signature whose S is not reduced (S + L) is refused, as by the library's own check.
    Schreiben(datei, inhalt);
    // The signature consists of two halves of 32 bytes, R and then S. Only the second is changed,
    // hence the offset 32 in the loop.
    QByteArray sig = paar.signieren(inhalt);
    static const unsigned char L[32] = {0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7,
                                        0xa2, 0xde, 0xf9, 0xde, 0x14, 0,    0,    0,    0,    0,    0,
                                        0,    0,    0,    0,    0,    0,    0,    0,    0,    0x10};
    // Adds byte by byte from the lowest, as both numbers are stored little-endian: 0xf0 + 0xed =
    // 0x1dd stores 0xdd and carries 1. S is below L, so the sum still fits into 32 bytes and no
    // carry is left at the end.
    unsigned uebertrag = 0;
    for (int i = 0; i < 32; ++i) {
        const unsigned summe = unsigned(uchar(sig[32 + i])) + L[i] + uebertrag;
        sig[32 + i] = char(summe & 0xff);
        uebertrag = summe >> 8;
    }
    Schreiben(datei + QStringLiteral(".sig"), sig);
    // Adding the group order leaves the signature equation satisfied, so only a check of the range
    // of S can refuse this one.
    EXPECT_EQ(Programmupdate::SignaturPruefen(datei), Programmupdate::Pruefung::Ungueltig);
}

// The figure store fetched into the support directory is what the figure look-up then reads.
TEST_F(ProgrammupdateArchiv, TheFetchedFigureStoreIsUsedByTheFigureLookUp)
{
    const Schluesselpaar paar;
    // Built apart from the support directory and not named in the search places below, so the
    // look-up cannot find the original by accident.
    const QString quelle = aussen(QStringLiteral("quelle"));
    QDir().mkpath(quelle);
    const QString mdb = orvtest::BilderdatenbankAnlegen(quelle, {{.nummer = 4711, .groesse = {20, 10}}});
    QFile m(mdb);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    QDir().mkpath(support());
    const QString archiv = support() + QStringLiteral("/HilfeLohnBilder.zip");
    // The member's name is the one the look-up searches for; the archive's own name plays no part
    // in that.
    const QByteArray inhalt = Archiv(archiv, {{"LohnBilder.mdb", m.readAll()}});
    Schreiben(archiv + QStringLiteral(".sig"), paar.signieren(inhalt));
    Programmupdate::PruefschluesselSetzen(paar.oeffentlich);
    QString meldung;
    ASSERT_TRUE(Programmupdate::ArchivInstallieren(support(), QStringLiteral("HilfeLohnBilder.zip"), meldung))
        << meldung.toStdString();

    Abbildungen::Orte orte;
    orte.programmverzeichnis = aussen(QStringLiteral("programm"));
    // The program directory exists but is empty, so a hit can only come from the support
    // directory.
    QDir().mkpath(orte.programmverzeichnis);
    orte.supportverzeichnis = support();
    orte.supportErreichbar = true;
    QImage bild;
    EXPECT_EQ(Abbildungen::Laden(orte, 4711, bild), Abbildungen::Ergebnis::Gefunden);
    // The size given when the database was created, which shows that the picture itself was
    // decoded and not just its number found.
    EXPECT_EQ(bild.size(), QSize(20, 10));
}

} // namespace
