// The receipt's heading lines and its text file "Beleg.txt": three list rows give three lines of
// six TAB-terminated cells in Windows-1252, a second receipt replaces the file whole, and a file
// that cannot be written is reported and leaves nothing half written.
#include "Dateien.h"
#include "Golden.h"
#include "OrvTest.h"

#include "platform/Fehler.h"
#include "socialinsurance/Meldungsbeleg.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Meldungsbeleg;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class MeldungsbelegTest : public orvtest::OrvTest {};

std::vector<QStringList> dreiZeilen()
{
    return {
        {U("001 Tischlerei Berger"), U("1"), U("Anmeldung"), U("3"), U("Berger Eva"), U("12, A12"), U("J")},
        {U("001 Tischlerei Berger"), U("1"), U("Lohnzettel SV (BGN ausgesch.DN)"), U("2"), U("Huber Anna"), U("15, 4711"),
         U("J")},
        {U("001 Tischlerei Berger"), U("1"), U("LZ Finanz (Jahres-LZ)"), U("--"), U("---"), U("46, 1234567"), U("J")},
    };
}

TEST_F(MeldungsbelegTest, Ueberschriften)
{
    const std::array<QString, 2> u = Ueberschriften(U("15.03.2010"), U("10:05"), U("Meldungen.txt"), U("/daten/gkkdfu/senden/"));
    EXPECT_EQ(u[0], U("Krankenkassenmeldungen, Erstelldatum: 15.03.2010, Erstellzeit: 10:05"));
    EXPECT_EQ(u[1], U("Name der Ausgabedatei: Meldungen.txt, Verzeichnis: /daten/gkkdfu/senden/"));
}

TEST_F(MeldungsbelegTest, DreiZeilenSechsZellen)
{
    const QByteArray t = Text(dreiZeilen());
    EXPECT_TRUE(orvtest::WieErwartet(t, U("Beleg.txt")));
    const QList<QByteArray> zeilen = t.split('\n');
    ASSERT_EQ(zeilen.size(), 4);  // three lines and the empty rest after the last line feed
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(zeilen[i].endsWith("\t\r")) << i;
        EXPECT_EQ(zeilen[i].count('\t'), 6) << i;
        EXPECT_FALSE(zeilen[i].contains("J\t")) << "the hidden seventh column stays out";
    }
    EXPECT_TRUE(Text({{U("Müller")}}).startsWith("M\xFCller\t\t\t\t\t\t\r\n")) << "Windows-1252";
    EXPECT_TRUE(Text({}).isEmpty());
}

TEST_F(MeldungsbelegTest, SchreibenErsetztGanz)
{
    const QString verzeichnis = arbeitsverzeichnis();
    Schreiben(verzeichnis, Text(dreiZeilen()));
    Schreiben(verzeichnis, Text({dreiZeilen().front()}));
    EXPECT_EQ(orvtest::Dateiinhalt(verzeichnis + U("Beleg.txt")), Text({dreiZeilen().front()}))
        << "nothing of the longer earlier file survives";
    EXPECT_EQ(orvtest::Eintraege(verzeichnis).filter(QRegularExpression(QStringLiteral("^Beleg"))), QStringList{U("Beleg.txt")})
        << "no temporary file left";
}

TEST_F(MeldungsbelegTest, NichtSchreibbarMeldetUndLaesstNichtsHalbes)
{
    const QString fehlt = arbeitsverzeichnis() + U("gibt_es_nicht/");
    EXPECT_THROW(Schreiben(fehlt, Text(dreiZeilen())), OrvFehler);
    EXPECT_FALSE(orvtest::Besteht(fehlt + U("Beleg.txt")));
}

} // namespace
