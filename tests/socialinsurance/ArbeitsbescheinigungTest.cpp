// The employment certificate's load: the month rule (special payments shared over the months with
// pay), the end of pay, the insurance sentence with its fallbacks, and the printed form as golden
// listings of the recorded operations (a worker with an apprenticeship, a salaried employee without
// exit, ten "J" rows of which eight print, a "J" row with an interruption only, a long sentence in
// 9 point, the whole enterprise's firm data), the two refusals, and the PDF read back.
#include "Dateien.h"
#include "../print/Druckertest.h"
#include "Golden.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "socialinsurance/Arbeitsbescheinigung.h"
#include "socialinsurance/ArbeitsbescheinigungDruck.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Arbeitsbescheinigung;

namespace {

// Entries 1 to 12 are the months and entry 0 stays zero. uz is entered twice, as UZ in June and as
// WR in November, so the special payments of the year are twice the argument.
LohnkontoSummeJahr jedenMonat(double brutto, double uz)
{
    LohnkontoSummeJahr j{};
    for (int m = 1; m <= 12; ++m) {
        j[size_t(m)].BruttoLfd = brutto;
        j[size_t(m)].Beschaeftigungsart = 1;
    }
    j[6].UZ = uz;
    j[11].WR = uz;
    return j;
}

TEST(ArbeitsbescheinigungMonate, JedenMonatBezug)
{
    // S = 1.200 + 1.200 = 2.400 over n = 12 months: 200 on each month; B = 2.000 - 50 (§ 26) + 30.
    LohnkontoSummeJahr j = jedenMonat(2000, 1200);
    j[8].Paragraph26 = 50;
    j[8].SachbezugSVPflichtig = 30;
    // Kind 6 in September must not show up in art, which is taken from the last month.
    j[9].Beschaeftigungsart = 6;
    int art = 0;
    // Six months are asked for, yet the special payments are divided by all twelve months with
    // pay. Dividing by the six printed rows would give 400 instead of 200.
    const auto z = Monatszeilen(j, 2006, 7, 12, art);
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[0].monat, QStringLiteral("Juli 2006"));
    EXPECT_EQ(z[0].betrag, QStringLiteral("2.200,00"));
    EXPECT_EQ(z[1].betrag, QStringLiteral("2.180,00"));  // 2.000 - 50 + 30 + 200
    EXPECT_EQ(z[0].jaNein, QStringLiteral("N"));
    EXPECT_EQ(art, 1);  // the last month, December, has kind 1
}

TEST(ArbeitsbescheinigungMonate, Tabelle)
{
    struct Fall {
        const char* name;
        LohnkontoSummeJahr jahr;
        QStringList betraege;  // January to December
    };
    LohnkontoSummeJahr einMonat{};
    // 1.000 running pay plus the whole 600 + 100, as March is the sole month with pay: 1.700,00.
    einMonat[3].BruttoLfd = 1000;
    einMonat[3].UZ = 600;
    einMonat[3].SZAnteilUrlaubsentschaedigung = 100;
    LohnkontoSummeJahr nurSZ{};
    nurSZ[3].BruttoLfd = 1000;
    // BruttoSZ alone makes June a month with pay, so n is 2 and March receives 500 / 2 = 250. June
    // has a share as well, but without running pay its row stays empty.
    nurSZ[6].BruttoSZ = 500;
    nurSZ[6].UZ = 500;
    const QStringList leer(12, QString());
    QStringList e1 = leer;
    // The rows are counted from 0, so index 2 is March.
    e1[2] = QStringLiteral("1.700,00");  // one month with pay: the whole 700, no division
    QStringList e2 = leer;
    e2[2] = QStringLiteral("1.250,00");  // 500 over the two months with pay; June's B is 0: empty
    const Fall faelle[] = {{"EinMonat", einMonat, e1}, {"MonatNurMitSZ", nurSZ, e2}, {"Leer", LohnkontoSummeJahr{}, leer}};
    for (const Fall& f : faelle) {
        int art = 0;
        QStringList b;
        for (const auto& z : Monatszeilen(f.jahr, 2007, 1, 12, art))
            b << z.betrag;
        EXPECT_EQ(b, f.betraege) << f.name;
    }
}

TEST(ArbeitsbescheinigungEntgeltBis, Tabelle)
{
    LohnkontoSummeJahr bisApril{};
    for (int m = 1; m <= 4; ++m)
        bisApril[size_t(m)].BruttoLfd = 1000;
    // Copied before the dates are added, so that bisApril stays free of them for the first three
    // cases.
    LohnkontoSummeJahr mitAbfindung = bisApril;
    mitAbfindung[4].UrlaubsentschaedigungBis = QDate(2007, 4, 20);
    // The latest date wins, not the one in the latest month: 10.05. entered in March beats 20.04.
    // entered in April.
    mitAbfindung[3].KuendigungsentschaedigungBis = QDate(2007, 5, 10);
    mitAbfindung[5].UrlaubsentschaedigungBis = QDate(2007, 9, 1);  // a month without pay: not read
    LohnkontoSummeJahr nurSZ{};
    nurSZ[6].BruttoSZ = 300;
    struct Fall {
        const char* name;
        LohnkontoSummeJahr jahr;
        QDate ende, erwartet;
    };
    // The result starts as the earlier of the exit and the last day of the last month with pay;
    // compensation dates can then push it later. AbfindungenSpaeter: 30.04. and 15.03. give
    // 15.03., then 20.04. and 10.05. give 10.05. A special payment by itself counts as pay, and
    // without any pay the date is invalid even if there is an exit.
    const Fall faelle[] = {
        {"LetzterMonatMitBezug", bisApril, QDate(), QDate(2007, 4, 30)},
        {"AustrittFrueher", bisApril, QDate(2007, 3, 15), QDate(2007, 3, 15)},
        {"AustrittSpaeter", bisApril, QDate(2007, 6, 30), QDate(2007, 4, 30)},
        {"AbfindungenSpaeter", mitAbfindung, QDate(2007, 3, 15), QDate(2007, 5, 10)},
        {"NurSonderzahlung", nurSZ, QDate(), QDate(2007, 6, 30)},
        {"OhneBezug", LohnkontoSummeJahr{}, QDate(2007, 3, 15), QDate()},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(EntgeltBis(f.jahr, 2007, f.ende), f.erwartet) << f.name;
}

// Combines the recording printer with a fresh database and the global firm data, so the same
// fixture serves the calculation, the golden listings and the PDF.
class ArbeitsbescheinigungLadenTest : public orvtest::ListendruckerTest {
protected:
    void SetUp() override
    {
        ListendruckerTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2007);
        gAbrechnungsjahr = 2007;
        gAbrechnungsmonat = 12;
        // Set anew for each test, because the case "Gesamtunternehmen" leaves it at 0.
        gBetrieb = 1;
        basKrankenkassen::SVWerteLaden();
        // The index is global; without clearing, employees of an earlier test would still be in
        // it.
        basStammdaten::IndexLeeren();
        gFirmenname[1] = QStringLiteral("Tischlerei Berger GmbH");
        gFirmenname2[1] = QStringLiteral("Werkstätte Linz");
        gFirmaPLZ[1] = QStringLiteral("4020");
        gFirmaOrt[1] = QStringLiteral("Linz");
        gFirmaStrasse[1] = QStringLiteral("Hafenstraße 3");
        gFirmaTelefon[1] = QStringLiteral("0732 123");
        // Name and town differ from those of entry 1, so a listing shows which of the two entries
        // was printed.
        gFirmenname[21] = QStringLiteral("Berger Gruppe");
        gFirmaOrt[21] = QStringLiteral("Wels");
    }
    // Creates one employee with a single period from 01.09.2004. An invalid exit leaves the period
    // open, and a valid lehrende makes the employee an apprentice up to that day.
    static void anlegen(int n, int gruppe, const QDate& austritt = QDate(), const QDate& lehrende = QDate())
    {
        Datenbank db(gVerbindungOrdnerDB);
        StammdatenZeile z = StammdatenZeilen::NeueZeile(n);
        z.Betrieb = 1;
        z.Zuname = QStringLiteral("Huber");
        z.Vorname = QStringLiteral("Karl");
        z.Versicherungsnummer = QStringLiteral("1234150385");
        z.Strasse = QStringLiteral("Ring 1");
        z.PLZ = QStringLiteral("4020");
        z.Ort = QStringLiteral("Linz");
        z.SVGruppe = gruppe;
        z.Beschaeftigungsart = 1;
        z.BeschaeftigungNummer = 1;
        z.Eintrittsdatum = QDate(2004, 9, 1);
        z.Austrittsdatum = austritt;
        // Number, entry and exit of the period, the dates as day numbers; an open exit is written
        // as 0.
        z.Unterbrechungen = QStringLiteral("1+%1+%2+J++#")
                                .arg(basSubAllg::DatumAlsZahl(QDate(2004, 9, 1)))
                                .arg(austritt.isValid() ? basSubAllg::DatumAlsZahl(austritt) : 0);
        // Fund 13 and account 4711 differ from the 11 and 123 that the tests pass in, which makes
        // the fallback to the master data visible.
        z.Krankenkasse = 13;
        z.KontonummerKrankenkasse = QStringLiteral("4711");
        if (lehrende.isValid()) {
            z.Lehrzeitende = lehrende;
            z.LehrzeitdauerUndGruppe = QStringLiteral("31");
        }
        StammdatenZeilen::Einfuegen(db, z);
        // stamm reads from the globals filled here, so the reload has to follow the insert.
        basStammdaten::StammdatenEinlesen(db);
    }
    // Needs an employee created by anlegen. DNDatenEntpacken puts the fields into globals that
    // hold one employee at a time, so it must run before they are split and copied.
    static Stammangaben stamm(int n)
    {
        basStammdaten::DNDatenEntpacken(int16_t(n));
        Stammangaben s;
        s.allgemein = gDNAllgemein.split(QLatin1Char('#'));
        s.diverses = gDNDiverses.split(QLatin1Char('#'));
        s.unterbrechungen = gDNUnterbrechungen;
        s.dnSVGruppe = gDNSVGruppe[size_t(n)];
        return s;
    }
    // Turns the recorded operations into text, which can be compared without a real printer. A
    // refusal by the check is reported as a failure here.
    QString drucken(ArbeitsbescheinigungDruck::Eingaben& e)
    {
        ArbeitsbescheinigungDruck::Pruefung p{};
        EXPECT_TRUE(ArbeitsbescheinigungDruck::Drucken(*dru, e, true, p));
        return orvtest::Auflistung(dru->Auftrag());
    }
};

TEST_F(ArbeitsbescheinigungLadenTest, SatzUndRueckfall)
{
    anlegen(1, 1);
    const Stammangaben s = stamm(1);
    const LohnkontoSummeJahr leer{};
    // Group 1 from the loader: the fund's name.
    Daten d = Berechnen(1, 1, 2007, 12, s, leer, leer, {QStringLiteral("11"), QStringLiteral("123"), QStringLiteral("1")});
    // The name comes from the loaded fund table and not from a literal, so the test needs
    // SVWerteLaden in SetUp.
    EXPECT_EQ(d.alvText, QStringLiteral("Der/die Dienstnehmer(in) war arbeitslosenversichert bei der ")
                             + gKrankenkassenName[11] + QStringLiteral(" Gebietskrankenkasse, Kto.Nr.: 123."));
    // Group 4 is not insured.
    d = Berechnen(1, 1, 2007, 12, s, leer, leer, {QStringLiteral("11"), QStringLiteral("123"), QStringLiteral("4")});
    EXPECT_TRUE(d.alvText.isEmpty());
    // No month names a fund: group, fund and account of the master data.
    d = Berechnen(1, 1, 2007, 12, s, leer, leer, {QStringLiteral("A"), QString(), QString()});
    // Group 1, fund 13 and account 4711 are what anlegen stored; "A" stands for no fund found in
    // the payroll months.
    EXPECT_EQ(d.svGruppe, 1);
    EXPECT_EQ(d.kasse, 13);
    EXPECT_EQ(d.konto, QStringLiteral("4711"));
    // A fund without a name: its number.
    EXPECT_EQ(ALVText(1, 25, QStringLiteral("9")),
              QStringLiteral("Der/die Dienstnehmer(in) war arbeitslosenversichert bei der Krankenkasse Nr. 25, Kto.Nr.: 9."));
    // Employment and 18 rows, 2001 empty for a payroll year 2002.
    EXPECT_EQ(d.beschaeftigungBeginn, QDate(2004, 9, 1));
    EXPECT_FALSE(d.beschaeftigungEnde.isValid());
    // July to December of the previous year and the twelve months of the payroll year, 6 + 12 =
    // 18. For 2002 the first row is therefore July 2001.
    EXPECT_EQ(d.bezuege.size(), 18u);
    const Daten d2002 = Berechnen(1, 1, 2002, 12, s, jedenMonat(1000, 0), leer, {QStringLiteral("A"), {}, {}});
    EXPECT_EQ(d2002.bezuege[0].monat, QStringLiteral("Juli 2001"));
    EXPECT_TRUE(d2002.bezuege[0].betrag.isEmpty());
}

// The apprenticeship ends on 31.08.2008, after the payroll month December 2007. The stored group
// is 1, yet the certificate has to show an apprentice group.
TEST_F(ArbeitsbescheinigungLadenTest, LehrlingsgruppeZuerst)
{
    anlegen(2, 1, QDate(), QDate(2008, 8, 31));
    const Daten d = Berechnen(2, 1, 2007, 12, stamm(2), {}, {}, {QStringLiteral("A"), {}, {}});
    EXPECT_TRUE(basKrankenkassen::IstLehrlingsgruppe(d.svGruppe)) << d.svGruppe;
}

TEST_F(ArbeitsbescheinigungLadenTest, Pruefungen)
{
    using namespace ArbeitsbescheinigungDruck;
    Eingaben e;
    // Kind 1 demands a number of days, and "0" is refused just like an empty text.
    e.urlaubsersatzleistungArt = 1;
    EXPECT_EQ(Pruefen(e), Pruefung::TageFehlen);
    e.anzahlTage = QStringLiteral("0");
    EXPECT_EQ(Pruefen(e), Pruefung::TageFehlen);
    e.anzahlTage = QStringLiteral("5");
    EXPECT_EQ(Pruefen(e), Pruefung::Ok);
    // The days are valid by now, so this result can come from the dates alone; both ends of the
    // range are required.
    e.kuendigungsentschaedigungArt = 1;
    e.kueVon = QStringLiteral("01.03.2007");
    EXPECT_EQ(Pruefen(e), Pruefung::KuendigungsdatenFehlen);
    e.kueBis = QStringLiteral("31.03.2007");
    EXPECT_EQ(Pruefen(e), Pruefung::Ok);
    // Drucken makes the same check itself: it returns false and hands the reason back through p.
    Pruefung p{};
    e.kueBis.clear();
    EXPECT_FALSE(Drucken(*dru, e, true, p));
    EXPECT_EQ(p, Pruefung::KuendigungsdatenFehlen);
}

TEST(ArbeitsbescheinigungLehrzeit, Tabelle)
{
    using ArbeitsbescheinigungDruck::Lehrzeit;
    // The start is the end less the duration, plus one day: 31.08.2007 less 36 months is
    // 31.08.2004, hence 01.09.2004. It is then moved up to a later entry, and the end is brought
    // forward to an earlier exit. The text is a key and not a number of years, since "1" stands
    // for 24 months. Without an end date there is no text.
    EXPECT_EQ(Lehrzeit(QDate(2007, 8, 31), QStringLiteral("3"), QDate(2004, 1, 1), QDate()),
              QStringLiteral("01.09.2004 - 31.08.2007"));  // 36 months
    EXPECT_EQ(Lehrzeit(QDate(2007, 8, 31), QStringLiteral("3"), QDate(2005, 2, 1), QDate()),
              QStringLiteral("01.02.2005 - 31.08.2007"));  // not before the entry
    EXPECT_EQ(Lehrzeit(QDate(2007, 8, 31), QStringLiteral("1"), QDate(2004, 1, 1), QDate(2007, 6, 30)),
              QStringLiteral("01.09.2005 - 30.06.2007"));  // 24 months, cut to the exit
    EXPECT_EQ(Lehrzeit(QDate(), QStringLiteral("1"), QDate(2004, 1, 1), QDate()), QString());
}

// name also selects the golden file, so renaming a case means renaming its file.
struct DruckFall {
    const char* name;
    void (*vorbereiten)(ArbeitsbescheinigungDruck::Eingaben& e);
};
void PrintTo(const DruckFall& f, std::ostream* os) { *os << f.name; }

class ArbeitsbescheinigungDruckTest : public ArbeitsbescheinigungLadenTest,
                                      public ::testing::WithParamInterface<DruckFall> {};

// Prints a common set of inputs after one change per case and compares the listing with the case's
// golden file.
TEST_P(ArbeitsbescheinigungDruckTest, WieErwartet)
{
    ArbeitsbescheinigungDruck::Eingaben e;
    e.daten.dnNummer = 3;
    e.daten.beschaeftigungBeginn = QDate(2004, 9, 1);
    e.daten.alvText = ALVText(1, 11, QStringLiteral("123"));
    e.austrittsgrund = QStringLiteral("Kündigung durch Dienstgeber");
    e.bezuegeBezahltBis = QStringLiteral("31.10.2007");
    e.endeEntgeltanspruch = QStringLiteral("31.10.2007");
    for (int m = 1; m <= 12; ++m)
        e.bezuege.push_back({QStringLiteral("Monat %1").arg(m), QStringLiteral("1.000,00"), QStringLiteral("N"), QString()});
    // Must run before anlegen, because a case may change the employee number and the exit with
    // which the master data are written.
    GetParam().vorbereiten(e);
    // Employee 3 is the worker whose apprenticeship ended on 31.08.2007; another number gets the
    // salaried group 30 with neither exit nor apprenticeship.
    if (e.daten.dnNummer == 3)
        anlegen(3, 1, e.daten.beschaeftigungEnde, QDate(2007, 8, 31));
    else
        anlegen(e.daten.dnNummer, 30);
    EXPECT_TRUE(orvtest::WieErwartet(drucken(e).toUtf8(),
                                     QStringLiteral("Arbeitsbescheinigung_%1.txt").arg(QString::fromLatin1(GetParam().name))));
}

// ALVText and the other defaults are set before these changes, so a case states just what differs
// from them.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ArbeitsbescheinigungDruckTest,
    ::testing::Values(
        DruckFall{"ArbeiterMitLehrzeit",
                  [](ArbeitsbescheinigungDruck::Eingaben& e) {
                      e.daten.beschaeftigungEnde = QDate(2007, 10, 31);
                      // Both kinds are 1, so the days and the two dates have to be filled in, or
                      // Drucken would refuse and nothing would be listed.
                      e.urlaubsersatzleistungArt = 1;
                      e.anzahlTage = QStringLiteral("12");
                      e.kuendigungsentschaedigungArt = 1;
                      e.kueVon = QStringLiteral("01.11.2007");
                      e.kueBis = QStringLiteral("30.11.2007");
                      e.teilzeitVon = QStringLiteral("01.01.2007");
                      e.teilzeitBis = QStringLiteral("30.06.2007");
                  }},
        DruckFall{"AngestellterOhneAustritt",
                  [](ArbeitsbescheinigungDruck::Eingaben& e) {
                      // A number other than 3 leads to the salaried branch of the test body.
                      e.daten.dnNummer = 4;
                      e.daten.alvText.clear();
                      e.bezuegeBezahltBis.clear();
                  }},
        DruckFall{"ZehnJZeilen",
                  [](ArbeitsbescheinigungDruck::Eingaben& e) {
                      // Sets ten rows to J and then the first to lower case, which leaves the nine
                      // at indices 1 to 9, still more than the form prints.
                      for (int i = 0; i < 10; ++i)
                          e.bezuege[size_t(i)].jaNein = QStringLiteral("J");
                      e.bezuege[0].jaNein = QStringLiteral("j");  // lower case: skipped
                  }},
        DruckFall{"NurUnterbrechung",
                  [](ArbeitsbescheinigungDruck::Eingaben& e) {
                      // The interruption text is enough to print a row without an amount; the
                      // March row below has neither and drops out.
                      e.bezuege[1] = {QStringLiteral("Februar 2007"), QString(), QStringLiteral("J"), QStringLiteral("01.02.-14.02. Krankenstand")};
                      e.bezuege[2] = {QStringLiteral("März 2007"), QString(), QStringLiteral("J"), QString()};  // nothing: not printed
                  }},
        DruckFall{"LangerSatz",
                  [](ArbeitsbescheinigungDruck::Eingaben& e) {
                      // Sixty digits of account number make the sentence too long for the normal
                      // size and force the smaller type.
                      e.daten.alvText = ALVText(1, 11, QString(60, QLatin1Char('9')));
                  }},
        DruckFall{"Gesamtunternehmen", [](ArbeitsbescheinigungDruck::Eingaben&) { gBetrieb = 0; }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ArbeitsbescheinigungLadenTest, PdfEnthaeltNameUndTitel)
{
    anlegen(5, 1);
    // Device and file name have to be set before Drucken. The third argument is false here,
    // whereas the golden listings pass true.
    gDruckername = druck::Druckgeraete::PdfGeraet();
    const QString pdf = pfad(QStringLiteral("ab.pdf"));
    dru->setPdfDatei(pdf);
    ArbeitsbescheinigungDruck::Eingaben e;
    // Nothing but the number is filled in, so the surname found in the PDF must have been fetched
    // from the master data.
    e.daten.dnNummer = 5;
    ArbeitsbescheinigungDruck::Pruefung p{};
    ASSERT_TRUE(ArbeitsbescheinigungDruck::Drucken(*dru, e, false, p));
    // Stops here if no file was written, since reading its text would be pointless.
    ASSERT_TRUE(orvtest::Besteht(pdf));
    const QString text = orvtest::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Arbeitsbescheinigung"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Huber"))) << text.toStdString();
}

} // namespace
