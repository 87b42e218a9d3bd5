// The payment-order run on a folder: which rows are paid, recorded or left, the employee without a
// bank code, the day counter in the firm's Diverses, more than 1000 payees, failures at each step
// leaving everything as it was, a second station's marking between the listing and the run, a
// second station (a child process) that pays the same list, a station killed at each step, the
// statements of a run that use their indexes, and the file's permissions.
#include "Anfrageplaene.h"
#include "Dateien.h"
#include "FremdeVermerke.h"
#include "Kindstation.h"
#include "Namensfalle.h"
#include "Sperrbeobachter.h"
#include "Ueberweisungsdaten.h"

#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basLohn.h"
#include "data/Schreibvorgang.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/Zahlungslauf.h"
#include "monthend/Zahlungsvermerke.h"
#include "payroll/Abrechnungstext.h"
#include "platform/Fehler.h"
#include "platform/Ortsrechte.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Zahlungslauf;
using Zahlungsempfaenger::Liste;
using orvtest::Dienstnehmer;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// A stored statement of one earnings line.
QString abrechnung(const QString& bezug)
{
    Abrechnungsdruck d;
    d.mDruckWerte[1] = 1;
    d.mDruckWerte[2] = 1;
    d.mDruckWerte[3] = 1000;
    d.mDruckWerte[9] = 1000;
    d.mDruckZeilen = bezug + QStringLiteral("\t\t\t\t\t1.000,00\t\t");
    return Abrechnungstext::InhaltSchreiben(d);
}

class ZahlungslaufTest : public orvtest::UeberweisungsTest {
protected:
    void SetUp() override
    {
        UeberweisungsTest::SetUp();
        gFirmenname[1] = QStringLiteral("Muster GmbH");
    }
    void TearDown() override
    {
        FehlerhakenSetzen({});
        Dateiablage::HaltepunktSetzen({});
        gFirmenname[1].clear();
        UeberweisungsTest::TearDown();
    }
    // Reads the transfer list as the window does and gives its rows.
    std::vector<Zeile> lesen()
    {
        Datenbank db(gVerbindungOrdnerDB);
        const auto e = Zahlungsempfaenger::Lesen(db, Liste::Ueberweisung, 3, {}, Zahlungsempfaenger::Rahmen::Aktuell(), m_offen);
        std::vector<Zeile> r;
        for (const auto& p : e.zeilen)
            r.push_back({p.dn, QStringLiteral("%1").arg(p.dn, 4, 10, QChar(u'0')), p.name, p.anschrift,
                         basLohn::BetragFormatieren(p.betrag), QString(), p.mark});
        return r;
    }
    Auftrag auftrag(const std::vector<Zeile>& zeilen)
    {
        Auftrag a;
        a.zeilen = zeilen;
        a.jahr = 2010;
        a.monat = 3;
        a.ausstellungsdatum = QDate(2010, 3, 15);
        a.abbuchungsdatum = QDate(2010, 3, 15);
        a.verwendungszweck = QStringLiteral("Lohn");
        a.bank = {QStringLiteral("Sparkasse"), QStringLiteral("20111"), QStringLiteral("555"), QStringLiteral("SPKAT"),
                  QStringLiteral("MUSTER")};
        a.ordner = 1;
        a.firma = 1;
        a.firmenname = gFirmenname[1];
        a.zielpfad = pfad(QStringLiteral("L0011503.Edi"));
        a.jetzt = QDateTime(QDate(2010, 3, 15), QTime(10, 0));
        return a;
    }
    static QString firmaDiverses()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"Diverses\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 1")).toString();
    }
    static QString datei(const QString& p) { return QString::fromLatin1(orvtest::Dateiinhalt(p)); }
    Zahlungsempfaenger::OffeneBetraege m_offen;
};

// ---- Which rows: mark x amount

struct Zeilenfall {
    const char* name;
    const char* mark;
    double betrag;   // typed into the amount column
    bool bezahlt;    // in the file
    bool vermerkt;   // the history took the amount
};
void PrintTo(const Zeilenfall& f, std::ostream* os) { *os << f.name; }

class Zeilenwahl : public ZahlungslaufTest, public ::testing::WithParamInterface<Zeilenfall> {};

TEST_P(Zeilenwahl, BezahltVermerktOderGelassen)
{
    const Zeilenfall& f = GetParam();
    anlegen({.dn = 12, .zuname = QStringLiteral("Huber"), .verlauf = QStringLiteral("2010+3++1000++++*")});
    std::vector<Zeile> z = lesen();
    ASSERT_EQ(z.size(), 1u);
    z[0].mark = QString::fromLatin1(f.mark);
    z[0].betrag = basLohn::BetragFormatierenDouble(f.betrag);
    const QString vorher = diversesVon(12);
    const Ergebnis e = Ausfuehren(auftrag(z), m_offen);
    EXPECT_EQ(e.bezahlt, f.bezahlt ? 1 : 0);
    EXPECT_EQ(datei(pfad(QStringLiteral("L0011503.Edi"))).contains(QStringLiteral("Huber")), f.bezahlt);
    EXPECT_EQ(diversesVon(12) != vorher, f.vermerkt);
    if (f.vermerkt) {
        EXPECT_EQ(diversesVon(12), QStringLiteral("#2010+3++1000++%1++*##########").arg(basLohn::BetragInCentText(f.betrag)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Zeilenwahl,
    ::testing::Values(Zeilenfall{"JaNull", "J", 0, false, false},
                      // every amount other than 0 counts, one cent included
                      Zeilenfall{"JaEinCent", "J", 0.01, true, true},
                      Zeilenfall{"JaZweiCent", "J", 0.02, true, true},
                      Zeilenfall{"JaZehn", "J", 10, true, true},
                      Zeilenfall{"NeinZehn", "N", 10, false, false},
                      // a negative amount is recorded (a repayment), never paid
                      Zeilenfall{"NeinNegativ", "N", -5, false, true},
                      Zeilenfall{"JaNegativ", "J", -5, false, true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ZahlungslaufTest, DerLetzteMarkierteEintragZaehltUndOhneBLZNichts)
{
    anlegen({.dn = 12, .zuname = QStringLiteral("Huber"), .verlauf = QStringLiteral("2010+3++1000++++*")});
    anlegen({.dn = 13, .zuname = QStringLiteral("Bar"), .blz = 0, .verlauf = QStringLiteral("2010+3++2000++++*")});
    std::vector<Zeile> z = lesen();
    ASSERT_EQ(z.size(), 1u);
    Zeile zweite = z[0];
    zweite.betrag = QStringLiteral("7,00");
    Zeile dritte = z[0];
    dritte.mark = QStringLiteral("N");  // not taken: the 7,00 row stays the last taken one
    z.push_back(zweite);
    z.push_back(dritte);
    // a cash payee put into the transfer rows is neither paid nor recorded
    z.push_back({13, QStringLiteral("0013"), QStringLiteral("Bar Eva"), QString(), QStringLiteral("20,00"), QString(), QStringLiteral("J")});
    const QString vorher13 = diversesVon(13);
    const Ergebnis e = Ausfuehren(auftrag(z), m_offen);
    EXPECT_EQ(e.bezahlt, 1);
    EXPECT_TRUE(datei(pfad(QStringLiteral("L0011503.Edi"))).contains(QStringLiteral("SEQ++1'MOA+9:7,00:EUR'")));
    EXPECT_EQ(diversesVon(12), QStringLiteral("#2010+3++1000++700++*##########"));
    EXPECT_EQ(diversesVon(13), vorher13);
}

TEST_F(ZahlungslaufTest, DateiMitZweiEmpfaengernUndVerlauf)
{
    anlegen({.dn = 12, .zuname = QStringLiteral("Huber"), .verlauf = QStringLiteral("2010+3+500+1000++++*")});
    anlegen({.dn = 14, .zuname = U("Groß"), .blz = 32000, .verlauf = QStringLiteral("2010+3++2050++++*"),
             .kontonummer = QStringLiteral("000123-45")});
    const Ergebnis e = Ausfuehren(auftrag(lesen()), m_offen);
    EXPECT_EQ(e.bezahlt, 2);
    EXPECT_EQ(e.referenz, QStringLiteral("001201007301"));
    const QString d = datei(pfad(QStringLiteral("L0011503.Edi")));
    EXPECT_TRUE(d.contains(QStringLiteral("MOA+9:35,50:EUR"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("SEQ++1'MOA+9:15,00:EUR'RFF+CR:1'RFF+PQ:Lohn'FII+BF+12345678:Huber Eva+20111+AT'")));
    EXPECT_TRUE(d.contains(U("FII+BF+123-45:Groß Eva+32000+AT'")));
    EXPECT_EQ(e.laenge, orvtest::Dateiinhalt(pfad(QStringLiteral("L0011503.Edi"))).size());
    EXPECT_EQ(orvtest::Dateirechte(pfad(QStringLiteral("L0011503.Edi"))), 0600) << "personal data: the owner's only";
    EXPECT_EQ(diversesVon(12), QStringLiteral("#2010+3+500+1000+500+1000++*##########"));
    EXPECT_EQ(diversesVon(14), QStringLiteral("#2010+3++2050++2050++*##########"));
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("L0011503.Edi.neu"))));
}

TEST_F(ZahlungslaufTest, TageszaehlerUndEinundzwanzigFelder)
{
    anlegen({.dn = 12, .verlauf = QStringLiteral("2010+3++1000++++*")});
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Diverses\" = ? WHERE \"ID\" = 1"),
                      {QStringLiteral("K#7#3#40#Bank\t1\t2\t\t#")});
    }
    const auto z = lesen();
    Ergebnis e = Ausfuehren(auftrag(z), m_offen);
    EXPECT_EQ(e.zaehler.tag, 73);  // 15 March: 31 + 28 + 14 days after 1 January
    EXPECT_EQ(e.zaehler.zaehler, 1);
    EXPECT_EQ(firmaDiverses(), QStringLiteral("K#7#1#73#Bank\t1\t2\t\t#################"));
    EXPECT_EQ(firmaDiverses().count(u'#'), 21);
    EXPECT_EQ(gFirmaDiverses[1], firmaDiverses());

    Auftrag a = auftrag(z);
    a.zeilen[0].mark = QStringLiteral("N");  // nothing left to pay: still a file
    e = Ausfuehren(a, m_offen);
    EXPECT_EQ(e.zaehler.zaehler, 2) << "same issue date";
    EXPECT_EQ(e.referenz, QStringLiteral("001201007302"));
    a.ausstellungsdatum = QDate(2011, 1, 5);
    e = Ausfuehren(a, m_offen);
    EXPECT_EQ(e.zaehler.tag, 369);
    EXPECT_EQ(e.zaehler.zaehler, 1);
    EXPECT_EQ(e.referenz, QStringLiteral("001201136901"));
}

TEST_F(ZahlungslaufTest, MehrAlsTausendEmpfaengerInEinerDatei)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        Schreibvorgang s(db);
        for (int dn = 1; dn <= 1001; ++dn) {
            StammdatenZeile z = StammdatenZeilen::NeueZeile(dn);
            z.Betrieb = 1;
            z.Zuname = QStringLiteral("DN%1").arg(dn);
            z.BLZ = 20111;
            z.Kontonummer = QStringLiteral("1");
            z.Diverses = diverses(QStringLiteral("2010+3++100++++*"));
            z.SVGruppe = 1;
            z.Eintrittsdatum = QDate(2005, 1, 1);
            StammdatenZeilen::Einfuegen(db, z);
        }
        s.bestaetigen();
    }
    {
        Datenbank db(gVerbindungOrdnerDB);
        basStammdaten::StammdatenEinlesen(db);
    }
    const auto z = lesen();
    ASSERT_EQ(z.size(), 1001u);
    const Ergebnis e = Ausfuehren(auftrag(z), m_offen);
    EXPECT_EQ(e.bezahlt, 1001);
    const QString d = datei(pfad(QStringLiteral("L0011503.Edi")));
    EXPECT_TRUE(d.contains(QStringLiteral("SEQ++1001'")));
    EXPECT_TRUE(d.contains(QStringLiteral("CNT+1:1001,00'CNT+2:1'CNT+39:1001'UNT+5020+P")));
    EXPECT_EQ(diversesVon(1001), QStringLiteral("#2010+3++100++100++*##########"));
}

TEST_F(ZahlungslaufTest, AbrechnungenDesMonatsEinmalFuerAlleEmpfaenger)
{
    // With the statements in the file, the run reads the month's stored statements once for all
    // payees, and each payee's lines come from that employee's statement.
    for (int dn = 1; dn <= 3; ++dn) {
        anlegen({.dn = dn, .verlauf = QStringLiteral("2010+3++1000++++*")});
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Abrechnungen\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"SZ\", "
                                     "\"Inhalt\") VALUES (?, 2010, 3, 1, '0', ?)"),
                      {dn, abrechnung(QStringLiteral("Lohn%1").arg(dn))});
    }
    Auftrag a = auftrag(lesen());
    a.abrechnung = true;
    orvtest::Anweisungsmitschnitt mitschnitt;
    EXPECT_EQ(Ausfuehren(a, m_offen).bezahlt, 3);
    EXPECT_EQ(mitschnitt.ausfuehrungen(QStringLiteral("FROM \"Abrechnungen\"")), 1);
    const QString d = datei(pfad(QStringLiteral("L0011503.Edi")));
    for (int dn = 1; dn <= 3; ++dn)
        EXPECT_TRUE(d.contains(QStringLiteral("FTX+PMD+++Lohn%1").arg(dn))) << dn;
}

// ---- Failures leave everything as it was

class ZahlungslaufFehler : public ZahlungslaufTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ZahlungslaufFehler, NichtsGeaendert)
{
    anlegen({.dn = 12, .verlauf = QStringLiteral("2010+3++1000++++*")});
    const auto z = lesen();
    const QString ziel = pfad(QStringLiteral("L0011503.Edi"));
    ASSERT_TRUE(orvtest::DateiSchreiben(ziel, "alte Datei"));
    const QString verlauf = diversesVon(12), firma = firmaDiverses();
    const QString schrittname = QString::fromLatin1(GetParam());
    auto haken = [&](const QString& s) {
        if (s == schrittname)
            throw OrvFehler(QStringLiteral("Datenträger voll"));
    };
    FehlerhakenSetzen(haken);
    Dateiablage::HaltepunktSetzen(haken);
    orvtest::Sperrbeobachter sperre;
    EXPECT_THROW(Ausfuehren(auftrag(z), m_offen), OrvFehler);
    EXPECT_EQ(diversesVon(12), verlauf);
    EXPECT_EQ(firmaDiverses(), firma);
    EXPECT_EQ(datei(ziel), QStringLiteral("alte Datei"));
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QStringLiteral("L0011503")),
              QStringList{QStringLiteral("L0011503.Edi")});
    EXPECT_GT(sperre.gesperrt(), 0);
    EXPECT_EQ(sperre.freigegeben(), sperre.gesperrt());
    FehlerhakenSetzen({});
    Dateiablage::HaltepunktSetzen({});
    const Ergebnis e = Ausfuehren(auftrag(z), m_offen);
    EXPECT_EQ(diversesVon(12), QStringLiteral("#2010+3++1000++1000++*##########"));
    EXPECT_TRUE(datei(ziel).startsWith(QStringLiteral("UNA")));
    EXPECT_EQ(datei(e.beiseite), QStringLiteral("alte Datei")) << "the earlier file kept under a dated name";
    EXPECT_TRUE(Abschlussmeldung(e).contains(QStringLiteral("Die bisherige Datei wurde als '")));
}

INSTANTIATE_TEST_SUITE_P(Schritte, ZahlungslaufFehler, ::testing::Values("Datei", "Vermerk", "Bestaetigen"),
                         [](const auto& i) { return std::string(i.param); });

TEST_F(ZahlungslaufTest, ZweiteStationVermerktZwischenListeUndLauf)
{
    anlegen({.dn = 12, .zuname = QStringLiteral("Huber"), .verlauf = QStringLiteral("2010+3++1000++++*")});
    anlegen({.dn = 14, .zuname = QStringLiteral("Maier"), .verlauf = QStringLiteral("2010+3++2000++++*")});
    const auto z = lesen();
    // the other station pays Maier by slip meanwhile
    Zahlungsempfaenger::OffeneBetraege andere;
    {
        Datenbank db(gVerbindungOrdnerDB);
        Zahlungsempfaenger::Lesen(db, Liste::Ueberweisung, 3, {}, Zahlungsempfaenger::Rahmen::Aktuell(), andere);
    }
    Zahlungsvermerke::Vermerken(2010, 3, {{14, 20}}, andere);
    const Ergebnis e = Ausfuehren(auftrag(z), m_offen);
    EXPECT_EQ(e.bezahlt, 1);
    ASSERT_EQ(e.uebersprungen.size(), 1u);
    EXPECT_EQ(e.uebersprungen[0], QStringLiteral("0014 Maier Eva"));
    EXPECT_FALSE(datei(pfad(QStringLiteral("L0011503.Edi"))).contains(QStringLiteral("Maier")));
    EXPECT_EQ(diversesVon(14), QStringLiteral("#2010+3++2000++2000++*##########")) << "recorded once";
    EXPECT_TRUE(Abschlussmeldung(e).startsWith(U("Datei wunschgemäß erstellt\n\n")));
    EXPECT_TRUE(Abschlussmeldung(e).endsWith(QStringLiteral("\n0014 Maier Eva")));
}

// ---- Two stations on the same list

// A child process pays the listed payees; this station read the same list and runs while the child
// holds the folder's write transaction. It waits, finds both paid and refuses: the child's order of
// two payees stays, no order of none takes its place, nothing is recorded twice.
TEST_F(ZahlungslaufTest, ZweiteStationErsetztDieDateiNichtDurchEineLeere)
{
    anlegen({.dn = 12, .zuname = QStringLiteral("Huber"), .verlauf = QStringLiteral("2010+3++1000++++*")});
    anlegen({.dn = 14, .zuname = QStringLiteral("Maier"), .verlauf = QStringLiteral("2010+3++2000++++*")});
    std::vector<Zeile> z = lesen();
    for (Zeile& r : z)
        r.mark = QStringLiteral("J");
    Auftrag a = auftrag(z);
    a.vorgefunden = Dateiablage::StandLesen(a.zielpfad);
    orvtest::Kindstation andere([&](const orvtest::Kindstation::Pipe& p) {
        FehlerhakenSetzen([&](const QString& s) {
            if (s == QStringLiteral("Bestaetigen"))
                p.melden(300);
        });
        Ausfuehren(a, m_offen);
    });
    ASSERT_EQ(andere.lesen(), 'H');
    const QString firma = firmaDiverses();
    try {
        Ausfuehren(a, m_offen);
        ADD_FAILURE() << "an order of no payee was written";
    } catch (const OrvFehler& f) {
        EXPECT_TRUE(f.text().startsWith(U(kBereitsErstellt))) << f.text().toStdString();
        EXPECT_TRUE(f.text().endsWith(QStringLiteral("\n0012 Huber Eva\n0014 Maier Eva")));
    }
    EXPECT_EQ(andere.lesen(), 'E');
    andere.beenden(false);
    const QString d = datei(a.zielpfad);
    EXPECT_TRUE(d.contains(QStringLiteral("CNT+39:2'"))) << "the other station's order of two payees";
    EXPECT_EQ(diversesVon(12), QStringLiteral("#2010+3++1000++1000++*##########"));
    EXPECT_EQ(diversesVon(14), QStringLiteral("#2010+3++2000++2000++*##########"));
    EXPECT_NE(firmaDiverses(), firma) << "the child's counter";
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QStringLiteral("L0011503")), QStringList{QStringLiteral("L0011503.Edi")});
}

// ---- A station killed at each step

struct Abbruch {
    const char* schritt;
    bool bezahlt;  // the commit went through
};
void PrintTo(const Abbruch& f, std::ostream* os) { *os << f.schritt; }

class ZahlungslaufAbbruch : public ZahlungslaufTest, public ::testing::WithParamInterface<Abbruch> {};

TEST_P(ZahlungslaufAbbruch, DateiUndVerlaufStimmenUeberein)
{
    const Abbruch& f = GetParam();
    anlegen({.dn = 12, .zuname = QStringLiteral("Huber"), .verlauf = QStringLiteral("2010+3++1000++++*")});
    Auftrag a = auftrag(lesen());
    ASSERT_TRUE(orvtest::DateiSchreiben(a.zielpfad, "alte Datei"));
    a.vorgefunden = Dateiablage::StandLesen(a.zielpfad);
    const QString firma = firmaDiverses();
    const QString schritt = QString::fromUtf8(f.schritt);
    orvtest::Kindstation station([&](const orvtest::Kindstation::Pipe& p) {
        auto halt = [&](const QString& s) {
            if (s == schritt)
                p.halten();
        };
        FehlerhakenSetzen(halt);
        Dateiablage::HaltepunktSetzen(halt);
        Ausfuehren(a, m_offen);
    });
    ASSERT_EQ(station.lesen(), 'H');
    station.beenden(true);

    // The clean-up of the next start and folder opening removes the new file of a run killed
    // before its check; a note with its check waits for the window.
    Dateiablage::ResteEntfernen(Vermerkpfad(), Ausgabeverzeichnisse());
    const bool vorDerPruefung = schritt == QStringLiteral("Datei") || schritt == QStringLiteral("Vermerk");
    EXPECT_EQ(orvtest::Besteht(Vermerkpfad()), !vorDerPruefung);
    if (vorDerPruefung) {
        EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QStringLiteral(".neu")), QStringList{});
    }

    // The next opening of the transfer window settles what the killed run left.
    OffeneDateiAbschliessen();
    if (!f.bezahlt) {
        EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QStringLiteral(".neu")), QStringList{});
    }
    EXPECT_FALSE(orvtest::Besteht(Vermerkpfad()));
    QStringList dateien = orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^L0011503")));
    if (f.bezahlt) {
        EXPECT_EQ(diversesVon(12), QStringLiteral("#2010+3++1000++1000++*##########"));
        EXPECT_NE(firmaDiverses(), firma) << "the day's counter moved with the file";
        EXPECT_TRUE(datei(a.zielpfad).contains(QStringLiteral("Huber"))) << "the order of the recorded payment in place";
        dateien.removeAll(QStringLiteral("L0011503.Edi"));
        ASSERT_EQ(dateien.size(), 1) << dateien.join(u' ').toStdString();
        EXPECT_EQ(datei(QDir(arbeitsverzeichnis()).filePath(dateien[0])), QStringLiteral("alte Datei"));
        return;
    }
    EXPECT_EQ(diversesVon(12), QStringLiteral("#2010+3++1000++++*##########"));
    EXPECT_EQ(firmaDiverses(), firma);
    EXPECT_EQ(datei(a.zielpfad), QStringLiteral("alte Datei"));
    // Still open: the next run pays it and leaves no remnant beside the file.
    a.vorgefunden = Dateiablage::StandLesen(a.zielpfad);
    const Ergebnis e = Ausfuehren(a, m_offen);
    EXPECT_EQ(e.bezahlt, 1);
    EXPECT_EQ(datei(e.beiseite), QStringLiteral("alte Datei"));
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QStringLiteral(".neu")), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Schritte, ZahlungslaufAbbruch,
                         ::testing::Values(Abbruch{"Datei", false}, Abbruch{"Vermerk", false}, Abbruch{"Bestaetigen", false},
                                           Abbruch{"Beiseite", true}, Abbruch{"Umbenennen", true}),
                         [](const auto& i) { return std::string(i.param.schritt); });

// ---- A note that a neighbour on the shared working directory left for the settling

class FremderVermerk : public ZahlungslaufTest, public ::testing::WithParamInterface<orvtest::FremderVermerkAmOrt> {};

// Wherever the note is settled (the folder opening's clean-up, the opening of the transfer window,
// the start of a run), nothing outside the run's own files is touched: no file removed, moved or
// replaced, the note left where it lies; the window and the run name it in their message, the run
// writes nothing and records no payment.
TEST_P(FremderVermerk, WirdNichtAusgefuehrtUndBleibt)
{
    anlegen({.dn = 12, .zuname = QStringLiteral("Huber"), .verlauf = QStringLiteral("2010+3++1000++++*")});
    const QString firma = firmaDiverses();
    const QJsonObject offen{{QStringLiteral("zeilen"), QJsonArray{QJsonArray{1, firma, 1}}}};
    const QJsonObject erledigt{{QStringLiteral("zeilen"), QJsonArray{QJsonArray{1, firma + QStringLiteral("#anders"), 1}}}};
    const orvtest::Vermerkszene szene(pfad(QStringLiteral("Szene")), Vermerkpfad(), GetParam().fall, offen, erledigt);
    if (!szene.fehler().isEmpty())
        GTEST_SKIP() << szene.fehler().toStdString();
    gVerzeichnisse[basHardwareinformationen::kVerzUeberweisung] = szene.ausgabe() + u'/';
    Auftrag a = auftrag(lesen());
    a.zielpfad = szene.ausgabe() + QStringLiteral("/L0011503.Edi");
    szene.aufloesenUndPruefen(
        GetParam().ort, [] { Dateiablage::ResteEntfernen(Vermerkpfad(), Ausgabeverzeichnisse()); }, [] { OffeneDateiAbschliessen(); },
        [&] { Ausfuehren(a, m_offen); });
    EXPECT_EQ(diversesVon(12), QStringLiteral("#2010+3++1000++++*##########"));
    EXPECT_EQ(firmaDiverses(), firma);
    EXPECT_FALSE(orvtest::Besteht(a.zielpfad));
}

INSTANTIATE_TEST_SUITE_P(Faelle, FremderVermerk, ::testing::ValuesIn(orvtest::FremdeVermerkeAnJedemOrt()),
                         [](const auto& i) { return orvtest::Testname(i.param); });

// ---- What a neighbour put at the run's directory in the working directory

// The directory of the payment file in the held working directory, replaced by a neighbour: a
// link to a private directory of the user's, or a directory of another user. The run refuses, and
// its message names the place and says what stands there; nothing lands where the link leads, and
// no payment is recorded.
class ZielverzeichnisDesNachbarn : public ZahlungslaufTest, public ::testing::WithParamInterface<orvtest::Zielwegfall> {};

TEST_P(ZielverzeichnisDesNachbarn, WirdMitOrtUndUrsacheGenannt)
{
    const orvtest::Zielwegfall& fall = GetParam();
    if (!fall.verweis && ::geteuid() != 0)
        GTEST_SKIP() << "only root can lay a directory of another user";
    anlegen({.dn = 12, .zuname = QStringLiteral("Huber"), .verlauf = QStringLiteral("2010+3++1000++++*")});
    const QString firma = firmaDiverses();
    const QString privat = pfad(QStringLiteral("privat/"));
    const QString ausgabe = pfad(QStringLiteral("Ausgabe"));
    Auftrag a = auftrag(lesen());
    a.zielpfad = ausgabe + QStringLiteral("/L0011503.Edi");
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(arbeitsverzeichnis()));
    ASSERT_TRUE(orvtest::ZielverzeichnisErsetzen(fall, privat, ausgabe));
    gVerzeichnisse[basHardwareinformationen::kVerzUeberweisung] = ausgabe + u'/';
    QString text;
    try {
        Ausfuehren(a, m_offen);
        ADD_FAILURE() << "nicht abgewiesen";
    } catch (const OrvFehler& f) {
        text = f.text();
    }
    Ortsrechte::ArbeitsverzeichnisLoslassen();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(ausgabe))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(fall.grund))) << text.toStdString();
    EXPECT_TRUE(QDir(privat).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(diversesVon(12), QStringLiteral("#2010+3++1000++++*##########"));
    EXPECT_EQ(firmaDiverses(), firma);
}

INSTANTIATE_TEST_SUITE_P(Faelle, ZielverzeichnisDesNachbarn,
                         ::testing::ValuesIn(orvtest::Zielwegfaelle()),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Zahlungslauf, TagnummerUndZaehler)
{
    EXPECT_EQ(Tagnummer(2010, QDate(2010, 1, 1)), 0);
    EXPECT_EQ(Tagnummer(2010, QDate(2010, 3, 15)), 73);
    EXPECT_EQ(Tagnummer(2010, QDate(2011, 1, 5)), 369);
    EXPECT_EQ(Tagnummer(2010, QDate(2009, 12, 31)), -1);
    EXPECT_EQ(Weiterzaehlen({73, 3}, 73).zaehler, 4);
    EXPECT_EQ(Weiterzaehlen({73, 3}, 74).zaehler, 1);
    EXPECT_EQ(Weiterzaehlen({73, 99}, 73).zaehler, 100);
}

} // namespace
