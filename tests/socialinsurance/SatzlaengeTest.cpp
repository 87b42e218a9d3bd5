// Every record of the exchange file keeps its length whatever a name holds (a pasted line break,
// TAB, a control character, a character outside the basic plane): a minimum-data registration
// queued by its producer and written by the send run's file writer with a sender of the same name.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "socialinsurance/AvisoMeldung.h"
#include "socialinsurance/Eldadatei.h"
#include "socialinsurance/Meldungsliste.h"

#include <gtest/gtest.h>

namespace {

struct Namensfall {
    const char* name;
    QString text;
    QString imSatz;  // the name as the record carries it, before the blanks that fill its field
};
void PrintTo(const Namensfall& f, std::ostream* os) { *os << f.name; }

const Namensfall kNamen[] = {
    {"Zeilenumbruch", QStringLiteral("Huber\r\nAnna"), QStringLiteral("Huber  Anna")},
    {"Tabulator", QStringLiteral("Hu\tber"), QStringLiteral("Hu ber")},
    {"Steuerzeichen", QStringLiteral("Hu\x01" "ber\x1B" "x\x7F"), QStringLiteral("Hu ber x ")},
    {"C1Steuerzeichen", QStringLiteral("Hu") + QChar(0x85) + QStringLiteral("ber"), QStringLiteral("Hu ber")},
    {"AusserhalbDerEbene", QString::fromUtf8("Hu\xF0\x9F\x98\x80" "ber \xF0\x9D\x90\x80"), QStringLiteral("Hu?ber ?")},
    {"HalbesPaar", QStringLiteral("Hu") + QChar(0xD83D) + QStringLiteral("ber"), QStringLiteral("Hu?ber")},
};

class Satzlaenge : public orvtest::OrvTest, public ::testing::WithParamInterface<Namensfall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gOrdner = 1;
        gBetrieb = 1;
        gAbrechnungsjahr = 2010;
        basKrankenkassen::SVWerteLaden();
    }
};

TEST_P(Satzlaenge, JederSatzDerDateiHatSeineLaenge)
{
    const Namensfall& f = GetParam();
    gFirmenname[1] = f.text;
    clsAvisoDN p;
    p.Familienname = f.text;
    p.Vorname = f.text;
    p.Versicherungsnummer = QStringLiteral("1237010180");
    p.Geschlecht = QStringLiteral("2");
    p.Anmeldedatum = QDate(2010, 3, 22);
    p.Krankenkasse = 11;
    p.KrankenkasseKontonummer = QStringLiteral("4711");
    ASSERT_EQ(AvisoMeldung::Vormerken(p, false).ausgang, AvisoMeldung::Ausgang::Vorgemerkt);

    Eldadatei::Vorgaben v;
    v.absender.name = f.text;
    v.absender.ort = f.text;
    v.absender.strasse = f.text;
    v.absender.plz = QStringLiteral("4020");
    v.absender.dvrNummer = 1234567;
    v.erstelldatum = QDate(2010, 3, 15);
    v.erstellzeit = QStringLiteral("10:05");
    v.softwarekennung = Eldadatei::Softwarekennung(QStringLiteral("2010.3.1"));
    const auto zeilen = Meldungsliste::LesenUndBereinigen(Meldungsliste::AlleFilter()).zeilen;
    ASSERT_EQ(zeilen.size(), 1u);
    const QByteArray datei = Eldadatei::Erstellen(zeilen, v).bytes;

    QList<QByteArray> saetze = datei.split('\n');
    ASSERT_TRUE(saetze.last().isEmpty()) << "CR LF after the last record";
    saetze.removeLast();
    ASSERT_EQ(saetze.size(), 3) << "head, the registration, trailer";
    for (qsizetype i = 0; i < saetze.size(); ++i) {
        const QByteArray& s = saetze[i];
        ASSERT_TRUE(s.endsWith('\r'));
        EXPECT_EQ(s.size() - 1, AvisoMeldung::kSatzlaenge) << "record " << i;
        for (const char c : s.chopped(1))
            EXPECT_GE(uint8_t(c), 0x20) << "record " << i << " holds a control character";
    }
    // The name at its place, one place a character.
    const QByteArray name = f.imSatz.toLatin1();
    EXPECT_EQ(saetze[1].mid(118, name.size()), name);
    EXPECT_EQ(saetze[1].mid(118 + name.size(), 70 - name.size()), QByteArray(70 - name.size(), ' '));
    EXPECT_EQ(saetze[0].mid(44, name.size()), name) << "the sender's name in the head";
}

INSTANTIATE_TEST_SUITE_P(Namen, Satzlaenge, ::testing::ValuesIn(kNamen), [](const auto& i) { return std::string(i.param.name); });

} // namespace
