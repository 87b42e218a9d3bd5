// The tax wage slips of the month's leavers: who gets one (a table of kinds and settings), the
// L16 record of a leaver built by the annual slip's builder with the period ending on his last
// day (golden), no record without taxed pay, and the outbox transitions: queued, queued again,
// sent, corrected and cancelled ("#2#"), the row of the year before untouched, the trial copy; the
// queued row carries its employer into the exchange file's identification record, and a row
// without the employer is refused by the file writer.
#include "Dateien.h"
#include "Golden.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "platform/Fehler.h"
#include "data/basFirmenstammdaten.h"
#include "socialinsurance/Datenausgabe.h"
#include "socialinsurance/Eldadatei.h"
#include "socialinsurance/Meldungsversand.h"
#include "yearend/Austrittslohnzettel.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace Austrittslohnzettel;
QString U(const char* s) { return QString::fromUtf8(s); }

TEST(Austrittslohnzettel, WerEinenLohnzettelBekommt)
{
    // positions 32 and 33 of the settings: liable to wage tax, taxed at a fixed rate
    const QString tarif = QString(31, u'0') + QStringLiteral("10");
    const QString fest = QString(31, u'0') + QStringLiteral("11");
    const QString frei = QString(31, u'0') + QStringLiteral("00");
    const struct {
        const char* name;
        int art;
        QString einstellungen;
        bool erwartet;
    } faelle[] = {{"Arbeiter", 1, tarif, true},     {"FesterSatz", 1, fest, false},  {"NichtLohnsteuerpflichtig", 1, frei, false},
                  {"FreierDienstvertrag12", 12, tarif, false}, {"Art15", 15, tarif, false}, {"Art16", 16, tarif, true},
                  {"Art23", 23, tarif, false},       {"Art22", 22, tarif, true}};
    for (const auto& f : faelle)
        EXPECT_EQ(Ausstellen(f.art, f.einstellungen), f.erwartet) << f.name;
}

Jahreslohnzettel::Kontozeile monat(int m, double brutto, double sv, double lst, QString einstellungen = {})
{
    Jahreslohnzettel::Kontozeile z;
    z.monat = m;
    z.beschaeftigungsart = 1;
    z.svGruppe = 30;
    z.einstellungen = einstellungen.isEmpty() ? QString(31, u'0') + QStringLiteral("10") : einstellungen;
    z.BruttoLfd = brutto;
    z.SVLfd = sv;
    z.LohnsteuerLfd = lst;
    z.BemessungLohnsteuerLfd = brutto - sv;
    return z;
}

Jahreslohnzettel::Satzangaben person()
{
    Jahreslohnzettel::Satzangaben a;
    a.jahr = 2010;
    a.dnNummer = 12;
    a.versicherungsnummer = QStringLiteral("1234150385");
    a.zunameVorname = QStringLiteral("Muster Eva");
    a.strasse = QStringLiteral("Ring 1");
    a.land = QStringLiteral("A");
    a.plz = QStringLiteral("1010");
    a.ort = QStringLiteral("Wien");
    a.beginn = QDate(2010, 1, 1);
    a.ende = QDate(2010, 3, 15);
    a.dnBeschaeftigungsart = 1;
    return a;
}

TEST(Austrittslohnzettel, SatzEinesAusgeschiedenen)
{
    // January to March: gross 2,000 + 2,000 + 1,000 = 5,000, SV 363.40 x 2 + 181.70 = 908.50,
    // wage tax 120 + 120 + 0 = 240; the period runs from 1 January to the leaving day 15 March
    const auto b = Saetze({monat(1, 2000, 363.40, 120), monat(2, 2000, 363.40, 120), monat(3, 1000, 181.70, 0)}, person(),
                          7, 1234567);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].satzart, 200);
    EXPECT_EQ(b[0].finanzamt, 7);
    const QString& s = b[0].datensatz;
    ASSERT_EQ(s.size(), 980);
    EXPECT_EQ(s.left(1), U("L"));
    EXPECT_EQ(s.mid(75, 2), U("01"));
    EXPECT_EQ(s.mid(99, 8), U("01011503"));          // from 01.01 to 15.03
    EXPECT_EQ(s.mid(275, 11), U("+0000500000"));      // KZ 210: 5,000.00
    EXPECT_EQ(s.mid(308, 11), U("+0000090850"));      // SV in total: 908.50
    EXPECT_EQ(s.mid(440, 11), U("+0000024000"));      // wage tax: 240.00
    EXPECT_EQ(s.mid(618, 9), U("071234567"));
    EXPECT_TRUE(orvtest::WieErwartet(s.toUtf8(), QStringLiteral("Austritt_L16.txt")));

    // a cancellation carries the correction mark
    Jahreslohnzettel::Satzangaben a = person();
    a.storno = true;
    EXPECT_EQ(Saetze({monat(1, 2000, 363.40, 120)}, a, 7, 1234567).at(0).datensatz.mid(635, 1), U("K"));
    // months taxed at a fixed rate only: nothing to report
    EXPECT_TRUE(Saetze({monat(1, 400, 0, 0, QString(31, u'0') + QStringLiteral("11"))}, person(), 7, 1234567).empty());
    EXPECT_TRUE(Saetze({}, person(), 7, 1234567).empty());
}

class AustrittslohnzettelVormerkung : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gOrdner = 1;
        gAbrechnungsjahr = 2010;
    }
    static QStringList zustand()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        auto z = Datenausgabe::Lesen(db);
        std::sort(z.begin(), z.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        QStringList l;
        for (const auto& x : z)
            l << QStringLiteral("%1/%2/%3/%4/%5/%6").arg(x.satzart).arg(x.gruppe).arg(x.dnName).arg(x.monat).arg(x.jahr).arg(x.datensatz.left(3));
        return l;
    }
    static void markieren(const char* marke)
    {
        Datenbank db(gVerbindungAllgemeinDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Datenausgabe\" SET \"DNName\" = 'Muster Eva#%1#' WHERE \"Jahr\" = 2010")
                          .arg(U(marke)));
    }
};

TEST_F(AustrittslohnzettelVormerkung, Uebergaenge)
{
    // the same month of the year before stays as it is
    Datenausgabe::Zeile alt;
    alt.ordner = 1;
    alt.monat = 3;
    alt.jahr = 2009;
    alt.satzart = 200;
    alt.gruppe = 6;
    alt.dnNummer = 12;
    alt.dnName = U("Muster Eva#1#");
    alt.datensatz = U("ALT");
    Datenausgabe::Vormerken(alt);
    const QString vorjahr = U("200/6/Muster Eva#1#/3/2009/ALT");
    const std::vector<Beleg> belege{{12, U("Muster Eva"), 200, 7, 1234567, U("L01"), {}}, {12, U("Muster Eva"), 201, 7, 1234567, U("L02"), {}}};
    EXPECT_TRUE(Status(1, 2010, 3).empty());

    const struct {
        const char* schritt;
        const char* vorher;  // mark set before the step ("" none)
        Modus modus;
        const char* marke;   // the rows' mark after the step
        int stand;
    } schritte[] = {
        {"erstellt", "", kNeu, "##", 1},
        {"nochmals erstellt, ersetzt", "", kNeu, "##", 1},
        {"gesendet, wiederholt", "1", kNeu, "##", 1},
        {"gesendet, korrigiert", "1", kKorrektur, "#2#", 1},
        {"gesendet, storniert", "1", kStorno, "#2#", 1},
    };
    for (const auto& s : schritte) {
        if (*s.vorher) {
            markieren(s.vorher);
            EXPECT_EQ(Status(1, 2010, 3).at(12), 2) << s.schritt;
        }
        EXPECT_EQ(Vormerken(1, 1, 2010, 3, belege, s.modus), 2) << s.schritt;
        EXPECT_EQ(zustand(), (QStringList{vorjahr, U("200/6/Muster Eva%1/3/2010/L01").arg(U(s.marke)),
                                          U("201/6/Muster Eva%1/3/2010/L02").arg(U(s.marke))}))
            << s.schritt;
        EXPECT_EQ(Status(1, 2010, 3).at(12), s.stand) << s.schritt;
    }
    markieren("3");
    EXPECT_EQ(Wort(Status(1, 2010, 3).at(12)), U("Ja"));
    EXPECT_EQ(Wort(1), U("vorgemerkt"));
    EXPECT_EQ(Wort(0), U("Nein"));

    // the trial copy writes nothing
    gInKopie = true;
    const QStringList vorher = zustand();
    EXPECT_THROW(Vormerken(1, 1, 2010, 3, belege, kNeu), OrvMeldung);
    gInKopie = false;
    EXPECT_EQ(zustand(), vorher);
}

// The queued row is the record followed by the employer of its tax office and tax number, so the
// tax office's identification record names the firm, its tax number and the year; a row queued
// without it (the record alone) is refused by the writer and stays unsent, no file is made.
TEST_F(AustrittslohnzettelVormerkung, ArbeitgeberImIdentifikationssatz)
{
    gFinanzamtnummer[1] = 7;
    gSteuernummer[1] = 1234567;
    gFirmenname[1] = U("Tischlerei Berger");
    gFirmenname2[1] = U("GmbH");
    gFirmaStrasse[1] = U("Hauptstraße 5");
    gFirmaPLZ[1] = U("1100");
    gFirmaOrt[1] = U("Wien");
    const auto belege = Saetze({monat(1, 2000, 363.40, 120), monat(2, 2000, 363.40, 120)}, person(), 7, 1234567);
    ASSERT_EQ(belege.size(), 1u);
    ASSERT_EQ(Vormerken(1, 1, 2010, 3, belege, kNeu), 1);
    std::vector<Datenausgabe::Zeile> zeilen;
    {
        Datenbank db(gVerbindungAllgemeinDB);
        zeilen = Datenausgabe::Lesen(db);
    }
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].datensatz.left(980), belege[0].datensatz);
    EXPECT_EQ(zeilen[0].datensatz.mid(980), U("7#1234567#Tischlerei Berger GmbH#Hauptstraße 5#1100#Wien#2010#1###"));

    Eldadatei::Vorgaben v;
    v.erstelldatum = QDate(2010, 4, 2);
    const QString datei = QString::fromLatin1(Eldadatei::Erstellen(zeilen, v).bytes);
    const QStringList saetze = datei.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(saetze.size(), 4);  // header, I1, L1, trailer
    const QString& i1 = saetze[1];
    EXPECT_EQ(i1.left(2), U("I1"));
    EXPECT_EQ(i1.mid(50, 2), U("07"));
    EXPECT_EQ(i1.mid(52, 7), U("1234567"));
    EXPECT_EQ(i1.mid(84, 37).trimmed(), U("Tischlerei Berger GmbH"));
    EXPECT_EQ(i1.mid(191, 30).trimmed(), U("Wien"));
    EXPECT_EQ(i1.mid(232, 4), U("2010"));
    EXPECT_EQ(saetze[2].left(2), U("L1"));
    EXPECT_EQ(saetze[2].size(), 1000);

    // the record alone: refused with the leaver named, nothing written, the row still waiting
    Datenausgabe::Zeile ohne = zeilen[0];
    ohne.datensatz = belege[0].datensatz;
    {
        Datenbank db(gVerbindungAllgemeinDB);
        Datenausgabe::Schreibtransaktion t(db);
        Datenausgabe::Ersetzen(db, ohne.id, ohne);
        t.bestaetigen();
    }
    try {
        Eldadatei::Erstellen({ohne}, v);
        ADD_FAILURE() << "a wage slip without its employer was written";
    } catch (const OrvMeldung& m) {
        EXPECT_TRUE(m.text().contains(U("keine Angaben des Arbeitgebers"))) << m.text().toStdString();
        EXPECT_TRUE(m.text().contains(U("Muster Eva (DN-Nr. 12)"))) << m.text().toStdString();
    }
    Meldungsversand::Auftrag a;
    {
        Datenbank db(gVerbindungAllgemeinDB);
        a.zeilen = Datenausgabe::Lesen(db);
    }
    a.vorgaben = v;
    a.zielpfad = pfad(U("Meldungen.txt"));
    EXPECT_THROW(Meldungsversand::Schreiben(a), OrvMeldung);
    EXPECT_FALSE(orvtest::Besteht(a.zielpfad));
    EXPECT_EQ(Status(1, 2010, 3).at(12), 1) << "still waiting";
}

} // namespace
