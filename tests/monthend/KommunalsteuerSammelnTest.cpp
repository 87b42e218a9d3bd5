// Joining declaration files into "KOMMST.XML": which files of a directory are listed, the join
// with its limits and refusals, and the list print and the withdrawal protocol as golden listings.
#include "OrvTest.h"
#include "Dateien.h"
#include "Griffwege.h"
#include "Namensfalle.h"
#include "../print/Druckertest.h"

#include "monthend/KommunalsteuerSammeln.h"
#include "monthend/KommunalsteuerXml.h"
#include "monthend/Rueckziehungsprotokoll.h"
#include "platform/Pfade.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace KommunalsteuerSammeln;

namespace {

// The expected messages hold umlauts, which a plain Latin-1 conversion of the UTF-8 literals would
// garble.
QString U(const char* s) { return QString::fromUtf8(s); }

// A declaration as the writer makes it (kind, year, firm's tax identifier, package number).
QByteArray erklaerung(int art, int jahr, const QString& fastnr, int paket, const QString& gemeinde)
{
    // Sender and taxpayer get the same identifier, and the one municipality has a fixed code and a
    // base of 1000. Files therefore differ just in kind, year, identifier, package number and
    // names.
    KommunalsteuerXml::Erklaerung e;
    e.art = art;
    e.absender = fastnr;
    e.fastnr = fastnr;
    e.paketnummer = paket;
    e.ausstellungsdatum = QDate(2011, 2, 28);
    e.firmenname = QStringLiteral("Firma ") + gemeinde;
    e.jahr = jahr;
    e.monatSchliessung = 6;
    e.gemeinden.push_back({90001, QStringLiteral("1010"), gemeinde, 1000});
    return KommunalsteuerXml::Bytes(KommunalsteuerXml::Text(e));
}

class KommunalsteuerSammelnTest : public orvtest::ListendruckerTest {
protected:
    QString verzeichnis;
    // ASSERT in SetUp keeps the test body from running when the directory can't be made, so no
    // test writes its declarations elsewhere.
    void SetUp() override
    {
        ListendruckerTest::SetUp();
        verzeichnis = pfad(QStringLiteral("fon"));
        ASSERT_TRUE(orvtest::VerzeichnisAnlegen(verzeichnis));
    }
    // The declarations as the clerk put them there, by their names.
    void datei(const QString& name, const QByteArray& inhalt, const QDateTime& zeit = QDateTime(QDate(2011, 3, 1), QTime(9, 30)))
    {
        // The guard lives until the method returns and so covers both openings of the file by its
        // name.
        const orvtest::NamensfalleBeiseite selbst;
        QFile f(QDir(verzeichnis).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        // The time is set on a second opening, after the content is closed, because a later flush
        // of written data would move it again. ReadWrite keeps the content, whereas WriteOnly
        // would truncate the file just written.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(zeit, QFileDevice::FileModificationTime);
    }
    QByteArray lesen(const QString& name) { return orvtest::Dateiinhalt(QDir(verzeichnis).filePath(name)); }
};

// Each file that must stay out breaks one condition: the 2009 file the year, the Kommst2 file the
// kind, the KOMMST.XML variants the name and Notiz.txt the ending. On a file system that ignores
// case the three variants are one file, and the expectation still holds.
TEST_F(KommunalsteuerSammelnTest, NurKommst1DesJahresWerdenGelistet)
{
    datei(QStringLiteral("B_2010_Kommst1.XML"), erklaerung(1, 2010, QStringLiteral("051234567"), 3, QStringLiteral("Wien")));
    datei(QStringLiteral("a_2010_Kommst1.xml"), erklaerung(1, 2010, QStringLiteral("123456789"), 4, QStringLiteral("Linz")));
    datei(QStringLiteral("Alt_2009_Kommst1.XML"), erklaerung(1, 2009, QStringLiteral("051234567"), 1, QStringLiteral("Wien")));
    datei(QStringLiteral("Zu_2010_06_Kommst2.XML"), erklaerung(2, 2010, QStringLiteral("051234567"), 2, QStringLiteral("Wien")));
    // the joined file itself, in any case, even when it would qualify
    for (const char* n : {"KOMMST.XML", "kommst.xml", "Kommst.XML"})
        datei(QString::fromLatin1(n), erklaerung(1, 2010, QStringLiteral("051234567"), 9, QStringLiteral("Wien")));
    // The content would qualify in full, so the ending of the name alone keeps this file out.
    datei(QStringLiteral("Notiz.txt"), erklaerung(1, 2010, QStringLiteral("051234567"), 9, QStringLiteral("Wien")));
    const auto d = DateienLesen(verzeichnis, 2010);
    // ASSERT, not EXPECT, because the lines below index both entries.
    ASSERT_EQ(d.size(), 2u);
    // Capital B sorts before small a by character code, so this order also shows that the sorting
    // respects case.
    EXPECT_EQ(d[0].name, QStringLiteral("B_2010_Kommst1.XML")) << "sorted by name as the directory gives it";
    // The identifier is split after its first two digits: 051234567 gives 05/1234567.
    EXPECT_EQ(d[0].steuernummer, QStringLiteral("05/1234567"));
    // This is the modification time that datei() sets by default, not the issue date inside the
    // declaration.
    EXPECT_EQ(d[0].datum, QStringLiteral("01.03.2011 09:30:00"));
    EXPECT_EQ(d[0].art, QStringLiteral("Kommst1"));
    EXPECT_EQ(d[1].name, QStringLiteral("a_2010_Kommst1.xml"));
    EXPECT_EQ(d[1].steuernummer, QStringLiteral("12/3456789"));
    // A directory that doesn't exist gives an empty list and no failure.
    EXPECT_TRUE(DateienLesen(pfad(QStringLiteral("fehlt")), 2010).empty());
}

// With the working directory's name parted from its handle (renamed, a copy put back), its
// declarations are listed from the held directory, through its handle: the copy at the name is not
// read, and no name is walked.
TEST_F(KommunalsteuerSammelnTest, DasArbeitsverzeichnisWirdDurchSeinenGriffGelistet)
{
    const orvtest::GetrennterGriff griff(arbeitsverzeichnis());
    // The held path is used below as a prefix for the file name; were it empty, the declaration
    // would land in the process's current directory.
    ASSERT_FALSE(griff.gehalten().isEmpty());
    {
        // The inner block ends before the listing, so the QFile destructor has flushed and closed
        // the file by then. The file is written after the parting and only into the held
        // directory, so finding it proves which directory was read.
        const orvtest::NamensfalleBeiseite selbst;
        QFile f(griff.gehalten() + QStringLiteral("A_2010_Kommst1.XML"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(erklaerung(1, 2010, QStringLiteral("051234567"), 3, QStringLiteral("Wien")));
    }
    const auto d = DateienLesen(gArbeitsverzeichnis, 2010);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].name, QStringLiteral("A_2010_Kommst1.XML"));
    EXPECT_EQ(d[0].steuernummer, QStringLiteral("05/1234567"));
}

TEST_F(KommunalsteuerSammelnTest, ZweiDateienWerdenEineSammeldatei)
{
    datei(QStringLiteral("A.XML"), erklaerung(1, 2010, QStringLiteral("051234567"), 3, QStringLiteral("Wien")));
    datei(QStringLiteral("B.XML"), erklaerung(1, 2010, QStringLiteral("123456789"), 4, QStringLiteral("Linz")));
    // The order of the names counts: A.XML comes first, so its package number 3 stands in the
    // joined head and B.XML's 4 does not.
    const auto z = Zusammenfuegen(verzeichnis, {QStringLiteral("A.XML"), QStringLiteral("B.XML")});
    ASSERT_EQ(z.status, Zusammenfassung::Fertig);
    EXPECT_EQ(z.anzahl, 2);
    // The join only returns the text; the file comes into being with this separate call.
    Schreiben(verzeichnis, z.text);
    const QByteArray b = lesen(QStringLiteral("KOMMST.XML"));
    EXPECT_TRUE(b.contains("<PAKET_NR>3</PAKET_NR>")) << "the head of the first file";
    EXPECT_TRUE(b.contains("<ANZAHL_ERKLAERUNGEN>2</ANZAHL_ERKLAERUNGEN>"));
    EXPECT_EQ(b.count("<ERKLAERUNG art=\"KOMMST1\">"), 2);
    EXPECT_TRUE(orvtest::WieErwartet(b, QStringLiteral("KOMMST_Zwei.XML")));
    EXPECT_EQ(Erfolgsmeldung(), U("Datei KOMMST.XML wunschgemäß erstellt."));
    // The blank before the line break belongs to the expected text.
    EXPECT_EQ(Ueberschreibfrage(),
              U("Die Datei 'KOMMST.XML' existiert bereits. \r\nSoll diese Datei überschrieben werden?"));
}

TEST_F(KommunalsteuerSammelnTest, AblehnungenSchreibenNichts)
{
    datei(QStringLiteral("A.XML"), erklaerung(1, 2010, QStringLiteral("051234567"), 3, QStringLiteral("Wien")));
    datei(QStringLiteral("B.XML"), erklaerung(1, 2010, QStringLiteral("123456789"), 4, QStringLiteral("Linz")));
    // changed after the listing: the declaration's markers are gone
    datei(QStringLiteral("C.XML"), "<?xml version=\"1.0\"?><ANDERES/>\r\n");
    // one line of exactly 500,000 characters (the limit reached)
    QByteArray gross = erklaerung(1, 2010, QStringLiteral("051234567"), 5, QStringLiteral("Graz")).trimmed();
    // The filler goes in before a closing tag, so the declaration's own markers stay whole and the
    // length is the only ground for refusal. Its size is the limit less the present length, which
    // is why the line end is trimmed first and added again when the file is written.
    gross.insert(gross.indexOf("</KUNDENINFO>"), QByteArray(kHoechstlaenge - gross.size(), 'X'));
    ASSERT_EQ(gross.size(), kHoechstlaenge);
    datei(QStringLiteral("D.XML"), gross + "\r\n");

    // One refusal: the files chosen, the status expected and the exact message the user sees.
    struct Fall {
        const char* name;
        QStringList dateien;
        Zusammenfassung::Status status;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"keine", {}, Zusammenfassung::ZuWenige, "Sie haben zu wenige Dateien ausgewählt"},
        {"eine", {QStringLiteral("A.XML")}, Zusammenfassung::ZuWenige, "Sie haben zu wenige Dateien ausgewählt"},
        {"geaendert", {QStringLiteral("A.XML"), QStringLiteral("C.XML")}, Zusammenfassung::Unbrauchbar,
         "Die Datei 'C.XML' enthält keine vollständige Kommunalsteuererklärung mehr (sie wurde seit dem Einlesen "
         "geändert). Es wurde nichts zusammengefasst."},
        {"halbes_Megabyte", {QStringLiteral("A.XML"), QStringLiteral("D.XML")}, Zusammenfassung::ZuLang,
         "Sie haben zu viele Dateien zusammenfassen lassen. Die Dateilänge darf 1/2 Megabyte nicht überschreiten."},
    };
    for (const Fall& f : faelle) {
        const auto z = Zusammenfuegen(verzeichnis, f.dateien);
        EXPECT_EQ(z.status, f.status) << f.name;
        EXPECT_EQ(Meldung(z), U(f.meldung)) << f.name;
    }
    // Checked after all four refusals, so none of them may leave a joined file behind.
    EXPECT_FALSE(orvtest::Besteht(QDir(verzeichnis).filePath(QStringLiteral("KOMMST.XML"))));
    // no limit on the number of files
    QStringList viele;
    // The number is padded to three digits, V000 to V119, so the names are distinct and of equal
    // length. The 120 small declarations together stay below the length limit.
    for (int i = 0; i < 120; ++i) {
        const QString n = QStringLiteral("V%1.XML").arg(i, 3, 10, QChar(u'0'));
        datei(n, erklaerung(1, 2010, QStringLiteral("051234567"), i, QStringLiteral("Wien")));
        viele << n;
    }
    const auto z = Zusammenfuegen(verzeichnis, viele);
    EXPECT_EQ(z.status, Zusammenfassung::Fertig);
    EXPECT_EQ(z.anzahl, 120);
}

// Builds n list rows of five columns that differ only in the number within the file name, counted
// from 1.
std::vector<QStringList> listenzeilen(int n)
{
    std::vector<QStringList> r;
    for (int i = 1; i <= n; ++i)
        r.push_back({QStringLiteral("Firma%1_2010_Kommst1.XML").arg(i), QStringLiteral("05/1234567"),
                     QStringLiteral("01.03.2011 09:30:00"), QStringLiteral("Kommst1"), QStringLiteral("J")});
    return r;
}

// Rows from y 33 in steps of 4: the row at y 273 is the first below 272 (row 61). With 62 rows
// one row follows it and stays on the page; with 63 rows two follow and a new page begins.
TEST_F(KommunalsteuerSammelnTest, ListeDruckenMitSeitenwechsel)
{
    ASSERT_TRUE(ListeDrucken(*dru, QStringLiteral("15.03.2011"), QStringLiteral("/daten/fon/"), listenzeilen(62)));
    EXPECT_EQ(dru->Auftrag().seiten.size(), 1u);
    // The second print starts a new job: 63 rows give two pages here, where adding to the first
    // job would give three. The golden listing below is thus that of the 63 rows alone.
    ASSERT_TRUE(ListeDrucken(*dru, QStringLiteral("15.03.2011"), QStringLiteral("/daten/fon/"), listenzeilen(63)));
    ASSERT_EQ(dru->Auftrag().seiten.size(), 2u);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(dru->Auftrag()).toUtf8(), QStringLiteral("KOMMST_Liste.txt")));
}

TEST_F(KommunalsteuerSammelnTest, RueckziehungsprotokollEineUndHundert)
{
    const QStringList kopf{QStringLiteral("Gemeindekz."), QStringLiteral("PLZ:"), QStringLiteral("Gemeinde")};
    // The umlaut in the file name also has to come through into the recorded listing.
    ASSERT_TRUE(Rueckziehungsprotokoll::Drucken(*dru, QStringLiteral("MusterSöh_2010_Kommst1.XML"),
                                                QStringLiteral("15.03.2011"), kopf,
                                                {{QStringLiteral("50101"), QStringLiteral("5020"), QStringLiteral("Salzburg")}}));
    ASSERT_EQ(dru->Auftrag().seiten.size(), 1u);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(dru->Auftrag()).toUtf8(), QStringLiteral("Rueckziehung_Eine.txt")));
    std::vector<QStringList> hundert;
    // Codes run from 10001 to 10100 and postcodes from 1001 to 1100, so a row lost or doubled at
    // the page break shows in the listing.
    for (int i = 0; i < 100; ++i)
        hundert.push_back({QString::number(10001 + i), QString::number(1001 + i), QStringLiteral("Gemeinde %1").arg(i + 1)});
    ASSERT_TRUE(Rueckziehungsprotokoll::Drucken(*dru, QStringLiteral("A.XML"), QStringLiteral("15.03.2011"), kopf, hundert));
    EXPECT_EQ(dru->Auftrag().seiten.size(), 2u);
    EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(dru->Auftrag()).toUtf8(), QStringLiteral("Rueckziehung_Hundert.txt")));
}

} // namespace
