// The employee load of the payroll run on the sample folder: sample employee 9900 copied to
// number 1 and changed per case, months written through the column table, the window recorded by
// a stand-in. Run month March 2010 unless a case says otherwise.
#include "Dateien.h"
#include "OrvTest.h"
#include "DienstnehmerLadenTestbasis.h"

#include "../accounts/LohnkontoTestdaten.h"
#include "Anfrageplaene.h"
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basStammdaten.h"
#include "payroll/DienstnehmerLaden.h"
#include "payroll/AbrechnungDienste.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "payroll/basLohnsteuerAufrollung.h"
#include "platform/MsgBox.h"

#include <QFile>
#include <algorithm>
#include <deque>
#include <functional>

namespace {

using DienstnehmerLaden::Ausgang;

// Number used both as the key of the copied row and as index into gDNBeschaeftigungsart. The name
// field must therefore start with the four-digit form 0001.
constexpr int kDN = 1;

// Turns a calendar date into the 16-bit day number that the Unterbrechungen and Diverses strings
// carry, so a case can state the date and insert the number with arg().
int16_t tag(int j, int m, int t) { return basSubAllg::DatumAlsZahl(QDate(j, m, t)); }

// The window as the load sees it: every call recorded, messages answered from a script.
class TestAnzeige : public LohnlaufAnzeige {
public:
    // Filled before an answer is chosen, so a message that gets the default answer is recorded
    // too. It is not cleared between loads: a case that loads twice counts the messages of both.
    std::vector<vb::MsgBoxAufruf> meldungen;
    // Answers are taken from the front, one per message, in the order the messages appear. Queue
    // them before the load starts.
    std::deque<int> antworten;
    // Switch calls are written as control name and 1 or 0, for example "Löschen 0". The cases look
    // for exactly these strings, so changing a text here breaks checks further down.
    QStringList protokoll;
    // The start text of alleDN tells "never set" apart from "set to an empty text".
    QString zuname, alleDN = QStringLiteral("unverändert"), lblMonat;
    basLohnsteuerAufrollung::Aufrollgitter gitter;
    Kostenstellen::Raster kostenstellen;
    // Both start at the value a missing call would leave: nurSZ turns false only through
    // NurSZFreigeben, and par3Gesperrt turns true only through Par3Abs15Sperren and is never
    // reset.
    bool nurSZ = true, par3Gesperrt = false;

    // Without a scripted answer the reply is the default button of the given style. A case that
    // expects no question therefore does not hang; it shows up in meldungen instead.
    int Meldung(const QString& text, int stil) override
    {
        meldungen.push_back({text, stil, QString()});
        if (antworten.empty()) return vb::MsgBoxStandardantwort(stil);
        const int a = antworten.front();
        antworten.pop_front();
        return a;
    }
    void DNListeFreigeben(bool an) override { protokoll << QStringLiteral("fgrDN %1").arg(an); }
    void ZunameFreigeben(bool an) override { protokoll << QStringLiteral("txtZuname %1").arg(an); }
    void ZunameSetzen(const QString& t) override { zuname = t; }
    void ZunameFokus() override { protokoll << QStringLiteral("Fokus txtZuname"); }
    void AlleDNSetzen(const QString& t) override { alleDN = t; }
    void MonatsmenueFreigeben(bool an) override { protokoll << QStringLiteral("Menü %1").arg(an); }
    void DruckseiteFreigeben(bool an) override { protokoll << QStringLiteral("Seite5 %1").arg(an); }
    void MonatAnzeigen(const QString& l, const QString&) override { lblMonat = l; }
    void LoeschenFreigeben(bool an) override { protokoll << QStringLiteral("Löschen %1").arg(an); }
    void AufrollungZeigen(const basLohnsteuerAufrollung::Aufrollgitter& g) override { gitter = g; }
    void AufrollgruendeZeigen(const basLohnsteuerAufrollung::Aufrollgruende&) override { protokoll << QStringLiteral("Gründe"); }
    void NurSZFreigeben(bool an) override { nurSZ = an; }
    void KostenstellenZeigen(const Kostenstellen::Raster& r) override { kostenstellen = r; }
    void Par3Abs15Sperren() override { par3Gesperrt = true; }
    void MitteilenSetzen(bool, bool) override {}

    // Searches the message texts for a fragment and ignores their style. Cases that care about the
    // style check meldungen directly.
    bool enthaelt(const QString& teil) const
    {
        for (const auto& m : meldungen)
            if (m.text.contains(teil)) return true;
        return false;
    }
};

class DienstnehmerLadenTest : public orvtest::DienstnehmerLadenBasis {
protected:
    // The folder has to exist before the employee is written into it. The row written here is the
    // unchanged base; a case that calls dienstnehmer again replaces it with its own variant, built
    // anew from the sample and not from the previous change.
    void SetUp() override
    {
        OrvTest::SetUp();
        OrdnerVorbereiten();
        // The three numbers are those used by the cost centre cases. The panel shows number and
        // name together, so 12 appears as "0012 Verwaltung".
        gKostenstellen[12] = QStringLiteral("Verwaltung");
        gKostenstellen[13] = QStringLiteral("Lager");
        gKostenstellen[20] = QStringLiteral("Filiale");
        dienstnehmer([](StammdatenZeile&) {});
        z.mBetrieb = 1;
    }

    // No claim to the holiday and Christmas payments.
    void grundzeile(StammdatenZeile& s) override { s.UZAnspruch = s.WRAnspruch = 0; }

    // Sets the number before every load because a refused load resets it to 0. The surroundings
    // carry just the window; cases that need services or a continuation fill an Umgebung
    // themselves and call Laden directly.
    DienstnehmerLaden::Ergebnis laden()
    {
        z.mDNNummer = kDN;
        DienstnehmerLaden::Umgebung u{anzeige};
        return DienstnehmerLaden::Laden(z, u);
    }

    // Lives for the whole case, so a second load starts with what the first one left. Several
    // cases rely on this to show that old values are replaced.
    LohnlaufZustand z;
    TestAnzeige anzeige;
};

// ---- Employee load: start, master data, refusals --------------------------------------------

TEST_F(DienstnehmerLadenTest, NeuerLaufImMaerz)
{
    const auto e = laden();
    ASSERT_EQ(e.ausgang, Ausgang::Geladen);
    EXPECT_EQ(z.mDNNummer, kDN);
    EXPECT_EQ(z.mMonat, 3);
    EXPECT_EQ(z.mMonatstage, 31);
    EXPECT_EQ(z.mLadenLaeuft, 0);
    EXPECT_EQ(z.mZunameErsterFokus, -1);
    EXPECT_EQ(z.mAbrechnungEinlesen, 0);
    EXPECT_EQ(anzeige.lblMonat, QStringLiteral("03/2010"));
    EXPECT_TRUE(anzeige.zuname.startsWith(QStringLiteral("0001")));
    // The start text is still there, so without a message for the month the field is left alone.
    EXPECT_EQ(anzeige.alleDN, QStringLiteral("unverändert"));
    EXPECT_EQ(e.werte.MonatsBeginn, QDate(2010, 3, 1));
    EXPECT_EQ(e.werte.MonatsEnde, QDate(2010, 3, 31));
    EXPECT_DOUBLE_EQ(z.mKostenstellenProzent, 100);  // no split
    // No month is stored for the run yet, so the employment kind has to come from the index array.
    EXPECT_EQ(z.Monat().Beschaeftigungsart, gDNBeschaeftigungsart[kDN]);
    EXPECT_TRUE(anzeige.meldungen.empty());
    EXPECT_TRUE(anzeige.protokoll.contains(QStringLiteral("Löschen 0")));
}

TEST_F(DienstnehmerLadenTest, GanzesUnternehmenNimmtFirmaDesDienstnehmers)
{
    dienstnehmer([](StammdatenZeile& s) { s.Betrieb = 2; });
    // With 0 as the chosen company, the load has to take the company from the employee's own row,
    // here 2, and replace the 1 that SetUp put into the state.
    gBetrieb = 0;
    // Thirteen zeros put the digits 1, 0, 1 at positions 14 to 16. They are the expected values of
    // the three company switches checked below, in that order.
    gFirmenEinstellungen[2] = QString(13, QLatin1Char('0')) + QStringLiteral("101");
    const auto e = laden();
    ASSERT_EQ(e.ausgang, Ausgang::Geladen);
    EXPECT_EQ(z.mBetrieb, 2);
    EXPECT_EQ(e.werte.KopfBetrieb, 21);
    EXPECT_EQ(z.mFirmaKommunalsteuer, 1);
    EXPECT_EQ(z.mFirmaDB, 0);
    EXPECT_EQ(z.mFirmaDZ, 1);
}

TEST_F(DienstnehmerLadenTest, MitteilungAnAlleNurImMonat)
{
    // The first six digits are month and year, 03 and 2010. They match the run month, so the rest
    // is shown without the prefix.
    gMitteilungAlleDienstnehmer = QStringLiteral("032010Frohe Ostern");
    laden();
    EXPECT_EQ(anzeige.alleDN, QStringLiteral("Frohe Ostern"));
}

TEST_F(DienstnehmerLadenTest, StammdatenNotizAnschriftWochen)
{
    dienstnehmer([](StammdatenZeile& s) {
        // Notes are kept one after the other, each opened by "*MM/YYYY ". From the two here the
        // load must pick March, stop at its end and cut the trailing blanks and line break.
        s.Text = QStringLiteral("*02/2010 Februar*03/2010 Urlaub beachten  \r\n");
        s.PLZ = QStringLiteral("1010");
        s.Ort = QStringLiteral("Wien");
        // Without a street the address must begin directly with the postcode, with no separator
        // left in front.
        s.Strasse.clear();
        s.UZAnspruch = 4.33;
        s.WRAnspruch = 4.3;
    });
    const auto e = laden();
    EXPECT_EQ(e.werte.InfoText, QStringLiteral("Information aus Stammdaten:\nUrlaub beachten"));
    EXPECT_EQ(z.mAnschrift, QStringLiteral("1010 Wien"));
    // A claim of 4.33 weeks is replaced by the more exact 4.333, while 4.3 in the next check
    // passes through unchanged.
    EXPECT_DOUBLE_EQ(z.mUZAnspruch, 4.333);
    EXPECT_DOUBLE_EQ(z.mWRAnspruch, 4.3);
}

// One row of the refusal table: a run month, a change to the base employee and the expected
// outcome. The message is a fragment in UTF-8, and its presence decides which set of checks runs.
struct AblehnungFall {
    const char* name;
    int jahr, monat;
    std::function<void(StammdatenZeile&)> aendern;
    Ausgang ausgang;
    const char* meldung;  // "" none
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const AblehnungFall& f, std::ostream* os) { *os << f.name; }

class Ablehnung : public DienstnehmerLadenTest, public ::testing::WithParamInterface<AblehnungFall> {};

TEST_P(Ablehnung, Faelle)
{
    const AblehnungFall& f = GetParam();
    dienstnehmer(f.aendern);
    gAbrechnungsjahr = static_cast<int16_t>(f.jahr);
    gAbrechnungsmonat = static_cast<uint8_t>(f.monat);
    const auto e = laden();
    EXPECT_EQ(e.ausgang, f.ausgang);
    // A refusal must leave no employee behind: number back to 0, one critical message, focus on
    // the name field. A row that loads must stay silent and keep the number.
    if (*f.meldung) {
        ASSERT_EQ(anzeige.meldungen.size(), 1u);
        EXPECT_TRUE(anzeige.meldungen[0].text.contains(QString::fromUtf8(f.meldung))) << anzeige.meldungen[0].text.toStdString();
        EXPECT_EQ(anzeige.meldungen[0].stil, vb::vbCritical);
        EXPECT_EQ(z.mDNNummer, 0);
        EXPECT_TRUE(anzeige.protokoll.contains(QStringLiteral("Fokus txtZuname")));
        EXPECT_EQ(z.mLadenLaeuft, 0);
    } else {
        EXPECT_TRUE(anzeige.meldungen.empty());
        EXPECT_EQ(z.mDNNummer, kDN);
    }
}

// The pairs sit on both sides of a limit: the same group in 2007 and 2008, the same exit with code
// 0 and code 1. The lambda at the end makes the row name part of the test name, so names must be
// unique and use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Ablehnung,
    ::testing::Values(
        AblehnungFall{"SVGruppe34_2007", 2007, 3, [](StammdatenZeile& s) { s.SVGruppe = 34; }, Ausgang::Abgelehnt,
                      "kann erst ab dem Jahr 2008 abgerechnet werden."},
        AblehnungFall{"SVGruppe34_2008", 2008, 3, [](StammdatenZeile& s) { s.SVGruppe = 34; }, Ausgang::Geladen, ""},
        AblehnungFall{"Austritt_Februar", 2010, 3,
                      [](StammdatenZeile& s) {
                          s.Austrittsdatum = QDate(2010, 2, 28);
                          // One employment is written as number, entry day, exit day, J and a
                          // code, joined by plus signs and closed by "#". With code 0 the exit on
                          // 28 February ends the employment before the run month.
                          s.Unterbrechungen = QStringLiteral("1+%1+%2+J+0#").arg(tag(2005, 1, 1)).arg(tag(2010, 2, 28));
                      },
                      Ausgang::Abgelehnt, "Dienstnehmer in einem der Vormonate ausgeschieden"},
        AblehnungFall{"Austritt_Februar_Code1", 2010, 3,
                      [](StammdatenZeile& s) {
                          s.Austrittsdatum = QDate(2010, 2, 28);
                          // Same dates as in the row above; the final code 1 alone turns the
                          // refusal into a load.
                          s.Unterbrechungen = QStringLiteral("1+%1+%2+J+1#").arg(tag(2005, 1, 1)).arg(tag(2010, 2, 28));
                      },
                      Ausgang::Geladen, ""},
        // a leaver of last year is refused as well (he no longer loads with an inverted period)
        AblehnungFall{"Austritt_Vorjahr", 2010, 3,
                      [](StammdatenZeile& s) {
                          // October has a higher month number than March, so comparing months
                          // without the year would take this exit as still to come.
                          s.Austrittsdatum = QDate(2009, 10, 31);
                          s.Unterbrechungen = QStringLiteral("1+%1+%2+J+0#").arg(tag(2005, 1, 1)).arg(tag(2009, 10, 31));
                      },
                      Ausgang::Abgelehnt, "Dienstnehmer in einem der Vormonate ausgeschieden"},
        AblehnungFall{"Eintritt_naechster_Monat", 2010, 3,
                      [](StammdatenZeile& s) {
                          // The first day after the run month is the tightest case of a later
                          // entry. The exit field 0 in the next line means the employment is still
                          // open.
                          s.Eintrittsdatum = QDate(2010, 4, 1);
                          s.Unterbrechungen = QStringLiteral("1+%1+0+J+0#").arg(tag(2010, 4, 1));
                      },
                      Ausgang::Abgelehnt, "Dienstnehmer ist erst in einem späteren Monat eingetreten!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DienstnehmerLadenTest, EintrittAm15)
{
    dienstnehmer([](StammdatenZeile& s) {
        s.Eintrittsdatum = QDate(2010, 3, 15);
        s.Unterbrechungen = QStringLiteral("1+%1+0+J+0#").arg(tag(2010, 3, 15));
        // Diverses holds ten sections, each closed by "#". Section 2, counted from 0, carries the
        // start day of the fund period, here the entry day, again with 0 for an open end.
        s.Diverses = QStringLiteral("##M1+%1+0*########").arg(tag(2010, 3, 15));
    });
    const auto e = laden();
    ASSERT_EQ(e.ausgang, Ausgang::Geladen);
    EXPECT_EQ(e.werte.TagEintritt, 15);
    // The period starts on the entry day, not on the first of the month.
    EXPECT_EQ(e.werte.MonatsBeginn, QDate(2010, 3, 15));
    // Both end days count: 31 - 15 + 1 = 17.
    EXPECT_EQ(z.mMVTage, 17);  // 15. to 31. March
}

TEST_F(DienstnehmerLadenTest, UnterbrechungMitFesterVorsorgebasis)
{
    // code 1, exit 10.04.2010: 10 fund days and 20 base days x 14,53 = 290,60
    gAbrechnungsmonat = 4;
    dienstnehmer([](StammdatenZeile& s) {
        s.Austrittsdatum = QDate(2010, 4, 10);
        s.Unterbrechungen = QStringLiteral("1+%1+%2+J+1#").arg(tag(2005, 1, 1)).arg(tag(2010, 4, 10));
        s.Diverses = QStringLiteral("##M1+%1+0*########").arg(tag(2005, 1, 1));
    });
    const auto e = laden();
    ASSERT_EQ(e.ausgang, Ausgang::Geladen);
    EXPECT_EQ(e.werte.Unterbrechung, -1);
    EXPECT_EQ(z.mMVTage, 10);
    // The month counts as 30 days: 30 - 10 fund days leave 20. At 14,53 a day this gives the
    // amount in the text field, which is written with a decimal comma.
    EXPECT_EQ(e.werte.MVBasisTage, 20);
    EXPECT_EQ(z.txtMitarbeitervorsorgebeitrag, QStringLiteral("290,60"));
    EXPECT_EQ(e.werte.TagAustritt, 10);
    // The settled period stops at the exit date although the month itself goes on to the 30th.
    EXPECT_EQ(e.werte.AbrechnungsEnde, QDate(2010, 4, 10));
}

TEST_F(DienstnehmerLadenTest, MonatOhneEntgeltLiestKeineSachbezuegeUndEinbehalte)
{
    // code 1, exit on 31.03., fund since 2005: April has no fund days, 30 base days, no pay
    gAbrechnungsmonat = 4;
    // Shared by both halves of the case, so the two loads differ in the employment alone and not
    // in the standing items.
    auto stehend = [](StammdatenZeile& s) {
        s.TextSachbezug0 = QStringLiteral("Dienstwagen");
        s.BetragSachbezug0 = 360;
        s.EinbehaltBetrag0 = 50;
        s.EinbehaltText2 = QStringLiteral("Darlehen");
        s.Diverses = QStringLiteral("##M1+%1+0*########").arg(tag(2005, 1, 1));
    };
    dienstnehmer([&](StammdatenZeile& s) {
        stehend(s);
        // The exit is set after the shared items. Its code 1 keeps April from being refused and
        // leads to the month without pay.
        s.Austrittsdatum = QDate(2010, 3, 31);
        s.Unterbrechungen = QStringLiteral("1+%1+%2+J+1#").arg(tag(2000, 1, 1)).arg(tag(2010, 3, 31));
    });
    auto e = laden();
    ASSERT_EQ(e.ausgang, Ausgang::Geladen);
    EXPECT_EQ(z.mMVTage, 0);
    EXPECT_EQ(e.werte.MVBasisTage, 30);
    // The flag is -1 for yes and 0 for no. It goes together with the standing benefit and
    // deductions being left out, even though the master row still holds them.
    EXPECT_EQ(z.mOhneSVTage, -1);
    EXPECT_DOUBLE_EQ(e.werte.SachbezugBetrag[0], 0);
    EXPECT_DOUBLE_EQ(e.werte.EinbehaltBetragDN[0], 0);
    EXPECT_EQ(e.werte.EinbehaltTextDN[2], QString());
    // employed through April: the standing items are read
    dienstnehmer(stehend);
    // The state still carries the -1 from the first load, so the check for 0 also shows that the
    // flag is set anew.
    e = laden();
    EXPECT_EQ(z.mMVTage, 30);
    EXPECT_EQ(z.mOhneSVTage, 0);
    EXPECT_EQ(e.werte.SachbezugText[0], QStringLiteral("Dienstwagen"));
    EXPECT_DOUBLE_EQ(e.werte.SachbezugBetrag[0], 360);
    EXPECT_DOUBLE_EQ(e.werte.EinbehaltBetragDN[0], 50);
    EXPECT_EQ(e.werte.EinbehaltTextDN[2], QStringLiteral("Darlehen"));
}

TEST_F(DienstnehmerLadenTest, NeuerLaufZeigtKostenstellenDerStammdaten)
{
    // Each pair is a cost centre and its share in hundredths of a percent, closed by "*": 3333
    // stands for 33,33 %.
    dienstnehmer([](StammdatenZeile& s) { s.Diverses = QStringLiteral("13+3333*12+6667*##########"); });
    laden();
    ASSERT_EQ(anzeige.kostenstellen.size(), 2u);
    // Cost centre 12 is stored second but shown first. The number is padded to four digits and
    // 6667 becomes "66,67".
    EXPECT_EQ(anzeige.kostenstellen[0], (Kostenstellen::Zeile{QStringLiteral("0012 Verwaltung"), QStringLiteral("66,67")}));
    EXPECT_DOUBLE_EQ(z.mKostenstellenProzent, 100);  // 66,67 + 33,33
}

TEST_F(DienstnehmerLadenTest, PendlerpauschaleVorJuli2008Umgerechnet)
{
    const double betrag = 1000;
    dienstnehmer([&](StammdatenZeile& s) { s.Pendlerfreibetrag = betrag; });
    gAbrechnungsjahr = 2008;
    gAbrechnungsmonat = 6;
    laden();
    // The expected value comes from the conversion function itself, so this checks that the load
    // applies it for June, not how it calculates. From July on the stored amount must arrive
    // unchanged.
    EXPECT_DOUBLE_EQ(z.mPendlerfreibetrag, basLohnsteuerAufrollung::PendlerpauschaleUmrechnen(betrag, 6));
    gAbrechnungsmonat = 7;
    laden();
    EXPECT_DOUBLE_EQ(z.mPendlerfreibetrag, betrag);
}

TEST_F(DienstnehmerLadenTest, KinderAbJuli2004MitWarnungBeiProvisorischerNummer)
{
    // 2004: one child with the provisional insurance number
    StammdatenListen::JahreseintragEingabe j;
    j.jahr = 2004;
    j.angehoerige = {{QStringLiteral("1111111111"), QStringLiteral("Kind"), QStringLiteral("K")}};
    // The entry is put together by the list code of the master data and not by hand, so the case
    // does not depend on the layout of the string.
    const QString eintrag = StammdatenListen::JahresueberschreitendeZusammensetzen(j);
    dienstnehmer([&](StammdatenZeile& s) { s.JahresueberschreitendeEintragungen = eintrag; });
    gAbrechnungsjahr = 2004;
    gAbrechnungsmonat = 6;
    laden();
    // Before July 2004 the child is not counted, and its provisional number raises no warning
    // either.
    EXPECT_EQ(z.mAnzahlKinder, 0);
    EXPECT_TRUE(anzeige.meldungen.empty());
    gAbrechnungsmonat = 7;
    const auto e = laden();
    EXPECT_EQ(e.ausgang, Ausgang::Geladen);  // the warning does not stop the load
    EXPECT_EQ(z.mAnzahlKinder, 1);
    // Two loads have run by now, but the one for June was silent, so the single message belongs to
    // July.
    ASSERT_EQ(anzeige.meldungen.size(), 1u);
    EXPECT_TRUE(anzeige.meldungen[0].text.startsWith(QStringLiteral("Bitte korrigieren Sie umgehend die provisorische Eintragung")));
    EXPECT_EQ(anzeige.meldungen[0].stil, vb::vbExclamation);
}

// ---- Payroll account of the year and the already-settled question ---------------------------

TEST_F(DienstnehmerLadenTest, FruehereBeschaeftigungMitUrlaubsentschaedigung)
{
    dienstnehmer([](StammdatenZeile& s) {
        s.BeschaeftigungNummer = 2;
        s.Eintrittsdatum = QDate(2010, 4, 20);
        // Two employments in one string: the first ends on 15 April with code 0, the second starts
        // on 20 April and is open. Both touch the run month, so the first one counts as earlier
        // pay within the same year.
        s.Unterbrechungen = QStringLiteral("1+%1+%2+J+0#2+%3+0++0#").arg(tag(2005, 1, 1)).arg(tag(2010, 4, 15)).arg(tag(2010, 4, 20));
    });
    gAbrechnungsmonat = 4;
    // The last argument files the month under employment 1, while the employee row stands at
    // employment 2.
    monat(2010, 4, [](LohnkontoMonat& m) {
        m.FuerSechstel = 1000;
        m.Urlaubsentschaedigung = 600;
        m.BruttoSZ = 500;
    }, 1);
    const auto e = laden();
    ASSERT_EQ(e.ausgang, Ausgang::Geladen);
    EXPECT_DOUBLE_EQ(z.mUESechstelVorher, 100);  // 600 / 6
    // Worked through: 600 / 12 = 50, times 4 is 200, and 1000 - 200 = 800.
    EXPECT_DOUBLE_EQ(z.mSZBasis[0], 800);        // 1000 - 600 / 12 x 4
    EXPECT_DOUBLE_EQ(z.mVorbezugSZ, 500);
}

TEST_F(DienstnehmerLadenTest, ErsteBeschaeftigungOhneVorbezuege)
{
    // This month belongs to the employment being settled, so its 1000 must not appear among the
    // values carried over from earlier employments.
    monat(2010, 2, [](LohnkontoMonat& m) { m.FuerSechstel = 1000; });
    laden();
    EXPECT_DOUBLE_EQ(z.mUESechstelVorher, 0);
    EXPECT_DOUBLE_EQ(z.mSZBasis[0], 0);
    EXPECT_DOUBLE_EQ(z.mFreibetragVorher, 0);
}

TEST_F(DienstnehmerLadenTest, Vorjahr2002NichtGelesen)
{
    // The row for 2001 exists on purpose: the 0 expected below then shows that the year was
    // skipped, not that there was nothing to read.
    monat(2001, 3, [](LohnkontoMonat& m) { m.Gehalt = 1500; });
    monat(2009, 3, [](LohnkontoMonat& m) { m.Gehalt = 1800; m.SVTage = 30; });
    gAbrechnungsjahr = 2002;
    ASSERT_EQ(laden().ausgang, Ausgang::Geladen);
    EXPECT_DOUBLE_EQ(z.mGrundbezugVorjahr[3], 0);
    gAbrechnungsjahr = 2010;
    laden();
    // Index 3 is March. The same state was loaded for 2002 before, so the value must come from the
    // 2009 row.
    EXPECT_DOUBLE_EQ(z.mGrundbezugVorjahr[3], 1800);
    EXPECT_EQ(z.mVorjahrSVTage[3], 30);
}

// One row of the table: the stored kind of the month, the scripted answers, and what must follow.
// The last two fields say whether the question appears and whether the stored run is read back (1)
// or not (0).
struct BereitsFall {
    const char* name;
    const char* bearbeitungsart;
    std::vector<int> antworten;
    Ausgang ausgang;
    bool frage;
    int einlesen;
};
void PrintTo(const BereitsFall& f, std::ostream* os) { *os << f.name; }

class BereitsAbgerechnet : public DienstnehmerLadenTest, public ::testing::WithParamInterface<BereitsFall> {};

TEST_P(BereitsAbgerechnet, Frage)
{
    const BereitsFall& f = GetParam();
    // The month is stored for the run month itself; its Bearbeitungsart decides whether the load
    // asks at all.
    monat(2010, 3, [&](LohnkontoMonat& m) {
        m.Bearbeitungsart = QString::fromUtf8(f.bearbeitungsart);
        m.Gehalt = 2000;
        m.BruttoLfd = 2000;
        m.Beschaeftigungsart = 0;
    });
    for (int a : f.antworten) anzeige.antworten.push_back(a);
    const auto e = laden();
    EXPECT_EQ(e.ausgang, f.ausgang);
    EXPECT_EQ(anzeige.enthaelt(QStringLiteral("bereits abgerechnet")), f.frage);
    if (f.frage) {
        EXPECT_EQ(anzeige.meldungen[0].text, DienstnehmerLaden::FrageBereitsAbgerechnet());
        EXPECT_EQ(anzeige.meldungen[0].stil, vb::vbYesNoCancel);
    }
    EXPECT_EQ(z.mAbrechnungEinlesen, f.einlesen);
    // The switch for special payments alone is open exactly when the stored run is not read back.
    EXPECT_EQ(anzeige.nurSZ, f.einlesen == 0);
    EXPECT_EQ(z.mDNNummer, kDN);  // abandoned keeps the employee
    // Of the five rows just the one answered Yes gets in here: No reads the run back, Cancel does
    // not load, and the other two are not asked.
    if (f.ausgang == Ausgang::Geladen && f.einlesen == 0 && f.frage) {
        // Yes: the record is empty except its kind and the employment kind of the index
        EXPECT_DOUBLE_EQ(z.Monat().Gehalt, 0);
        EXPECT_EQ(z.Monat().Bearbeitungsart, QString::fromUtf8(f.bearbeitungsart));
        EXPECT_EQ(z.Monat().Beschaeftigungsart, gDNBeschaeftigungsart[kDN]);
    }
    // Reached by kind 4 without a question and by kind 1 after No; both must keep the stored
    // amounts.
    if (f.einlesen == 1) {
        EXPECT_DOUBLE_EQ(z.Monat().Gehalt, 2000);
        EXPECT_EQ(z.mEintrittImJahr, 1);
    }
}

// Kind 3 starts a new run and kind 4 is read back, both without asking. Kind 1 asks: Yes clears
// the record, No reads it back, Cancel abandons the load.
INSTANTIATE_TEST_SUITE_P(
    Faelle, BereitsAbgerechnet,
    ::testing::Values(BereitsFall{"nur_SZ_3", "3", {}, Ausgang::Geladen, false, 0},
                      BereitsFall{"nach_SZ_Lauf_4", "4", {}, Ausgang::Geladen, false, 1},
                      BereitsFall{"abgerechnet_1_Ja", "1", {vb::vbYes}, Ausgang::Geladen, true, 0},
                      BereitsFall{"abgerechnet_1_Nein", "1", {vb::vbNo}, Ausgang::Geladen, true, 1},
                      BereitsFall{"abgerechnet_1_Abbrechen", "1", {vb::vbCancel}, Ausgang::Abgebrochen, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DienstnehmerLadenTest, SpaetereAufrollungBrichtMitGefuelltemGitterAb)
{
    monat(2010, 1, [](LohnkontoMonat& m) { m.LohnsteuerLfd = 300; m.BemessungLohnsteuerLfd = 2000; });
    // A re-roll amount in May lies after the run month March, and this alone makes the load stop.
    monat(2010, 5, [](LohnkontoMonat& m) { m.LohnsteuerAufrollung = -12.5; });
    const auto e = laden();
    EXPECT_EQ(e.ausgang, Ausgang::Abgebrochen);
    ASSERT_EQ(anzeige.meldungen.size(), 1u);
    EXPECT_TRUE(anzeige.meldungen[0].text.startsWith(QStringLiteral("Sie haben in einem Folgemonat Lohnsteuer aufgerollt")));
    // The grid row is the month and the column the kind of value: column 1 the tax base, column 3
    // the tax withheld. It must be filled before the load stops, so the user can still see the
    // figures.
    EXPECT_EQ(anzeige.gitter.Zellen[1][1], QStringLiteral("2.000,00"));
    EXPECT_EQ(anzeige.gitter.Zellen[1][3], QStringLiteral("300,00"));
    // An abandoned load keeps the employee number, unlike a refused one, which sets it to 0.
    EXPECT_EQ(z.mDNNummer, kDN);
    EXPECT_TRUE(anzeige.protokoll.contains(QStringLiteral("Fokus txtZuname")));
}

TEST_F(DienstnehmerLadenTest, AufrollungWegenSchwankungenImMonatWarntUndLeert)
{
    monat(2010, 3, [](LohnkontoMonat& m) {
        m.Bearbeitungsart = QStringLiteral("1");
        m.Gehalt = 2000;
    });
    // The entry is stored with February but begins with 3, the run month, so the load has to
    // search the other months of the year for it.
    monat(2010, 2, [](LohnkontoMonat& m) { m.Aufrollung = QStringLiteral("3+0+0+0+0++0+1+0#"); });
    const auto e = laden();
    ASSERT_EQ(e.ausgang, Ausgang::Geladen);
    ASSERT_EQ(anzeige.meldungen.size(), 1u);  // no question after the warning
    EXPECT_TRUE(anzeige.meldungen[0].text.contains(QStringLiteral("wegen Bezugsschwankungen")));
    // The record is emptied as after a Yes, but here without asking; its kind survives.
    EXPECT_DOUBLE_EQ(z.Monat().Gehalt, 0);
    EXPECT_EQ(z.Monat().Bearbeitungsart, QStringLiteral("1"));
    EXPECT_EQ(z.mAbrechnungEinlesen, 0);
}

TEST_F(DienstnehmerLadenTest, EingelesenerLaufMitAufrollungImMonatRolltNeuAuf)
{
    // April 2010 read back; the stored run re-rolled for a tax-free notice of 100 a month
    gAbrechnungsmonat = 4;
    // The re-roll works out the wage tax anew during the load, so the tax and insurance values
    // must be in memory before it starts.
    basLohnsteuer::LohnsteuerwerteLaden();
    basKrankenkassen::SVWerteLaden();
    StammdatenListen::JahreseintragEingabe j;
    j.jahr = 2010;
    // The notice of 100 is held twice: here in the entry for the year, and as 10000 hundredths in
    // the stored re-roll string of April.
    j.freibetrag = 100;
    const QString eintrag = StammdatenListen::JahresueberschreitendeZusammensetzen(j);
    dienstnehmer([&](StammdatenZeile& s) { s.JahresueberschreitendeEintragungen = eintrag; });
    for (int m = 1; m <= 3; ++m)
        monat(2010, m, [](LohnkontoMonat& lk) {
            lk.Lohnsteuertage = 30;
            lk.BemessungLohnsteuerLfd = 2048.25;
            lk.LohnsteuerLfd = 378.44;
        });
    monat(2010, 4, [](LohnkontoMonat& lk) {
        // Kind 4 makes the load read the run back without a question, so no answer has to be
        // queued.
        lk.Bearbeitungsart = QStringLiteral("4");
        lk.Aufrollung = QStringLiteral("4+0+0+0+10000+++0+0#");
    });
    AbrechnungDiensteLeer dienste{2};
    z.mDNNummer = kDN;
    DienstnehmerLaden::Umgebung u{anzeige};
    // The helper laden() sets no services, so this case builds its own surroundings and calls
    // Laden directly.
    u.dienste = &dienste;
    const auto e = DienstnehmerLaden::Laden(z, u);
    ASSERT_EQ(e.ausgang, Ausgang::Geladen);
    EXPECT_EQ(z.mAbrechnungEinlesen, 1);
    EXPECT_TRUE(e.werte.Aufrollgruende.chkFreibetragsbescheid);
    EXPECT_TRUE(anzeige.protokoll.contains(QStringLiteral("Gründe")));
    EXPECT_DOUBLE_EQ(z.mFreibetragsbescheid, 100);
    // each of months 1 to 3: 2.048,25 - 100 = 1.948,25 taxed anew to 341,94; 378,44 - 341,94 = 36,50
    for (int m = 1; m <= 3; ++m) {
        EXPECT_DOUBLE_EQ(z.mLohnsteuerAufgerollt[m], 341.94) << m;
        // Column 5 shows the stored tax less the new tax, here a refund, while the state above
        // keeps the new tax itself.
        EXPECT_EQ(anzeige.gitter.Zellen[m][5], QStringLiteral("36,50")) << m;
    }
}

TEST_F(DienstnehmerLadenTest, FortsetzungAufDerselbenVerbindungNurNachDemLaden)
{
    int aufrufe = 0;
    z.mDNNummer = kDN;
    DienstnehmerLaden::Umgebung u{anzeige};
    // Runs inside Laden. It must get the caller's own state, not a copy, with the load values
    // already filled.
    u.fortsetzen = [&](LohnlaufZustand& zz, DienstnehmerLaden::Ladewerte& w, Datenbank& db) {
        ++aufrufe;
        EXPECT_EQ(&zz, &z);
        EXPECT_EQ(w.MonatsBeginn, QDate(2010, 3, 1));
        // A query over the connection handed in shows that it is still open and sees the
        // employee's row.
        EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {kDN}).toInt(), 1);
        return Ausgang::Geladen;
    };
    EXPECT_EQ(DienstnehmerLaden::Laden(z, u).ausgang, Ausgang::Geladen);
    EXPECT_EQ(aufrufe, 1);
    dienstnehmer([](StammdatenZeile& s) { s.SVGruppe = 34; });
    gAbrechnungsjahr = 2007;
    z.mDNNummer = kDN;
    EXPECT_EQ(DienstnehmerLaden::Laden(z, u).ausgang, Ausgang::Abgelehnt);
    // The count is still 1 from the first load, so the continuation was not called for the
    // refusal.
    EXPECT_EQ(aufrufe, 1);  // a refused load does not go on
}

TEST_F(DienstnehmerLadenTest, LadenSchreibtNichts)
{
    monat(2010, 3, [](LohnkontoMonat& m) { m.Bearbeitungsart = QStringLiteral("1"); m.Gehalt = 2000; });
    // Reads the whole database file as bytes, so a change to any table would show, not just one to
    // the month record.
    auto inhalt = [] { return orvtest::Dateiinhalt(gVerbindungOrdnerDB); };
    const QByteArray vorher = inhalt();
    // Yes is the path that empties the month record, which makes it the one where a stray write
    // would destroy stored pay.
    anzeige.antworten = {vb::vbYes};  // settled anew: the cleared record stays in memory
    EXPECT_EQ(laden().ausgang, Ausgang::Geladen);
    // Compared as a plain truth value so that a failure does not print the contents of the
    // database.
    EXPECT_TRUE(inhalt() == vorher);
}

// ---- Run switches and cost centres ------------------------------------------------------------

TEST_F(DienstnehmerLadenTest, EingelesenerLaufNimmtStellen1bis50AusDemGespeicherten)
{
    monat(2010, 3, [](LohnkontoMonat& m) {
        m.Bearbeitungsart = QStringLiteral("4");
        // Ninety positions with just the first one set; the check of mKammerumlage expects this 1
        // to come from the stored month and not from the master data.
        m.Einstellungen = QStringLiteral("1") + QString(89, QLatin1Char('0'));
        // section 0 from piece 6: cost centres 12 with 40 %, 13 with 35 %, 20 with 24 %
        m.DiverseDaten = QStringLiteral("0+0+0+0+0+0+12+4000+13+3500+20+2400+#x#1000#");
        m.Landarbeiterkammerumlage = true;
    });
    const auto e = laden();
    ASSERT_EQ(e.ausgang, Ausgang::Geladen);
    EXPECT_EQ(z.mKammerumlage, 1);
    EXPECT_EQ(z.mLKU, -1);
    // The stored month separates number and share by plus signs throughout; the load regroups them
    // into pairs closed by "*", the form that the master data use.
    EXPECT_EQ(z.mKostenstellen, QStringLiteral("12+4000*13+3500*20+2400*"));
    ASSERT_EQ(anzeige.kostenstellen.size(), 3u);
    EXPECT_DOUBLE_EQ(z.mKostenstellenProzent, 99);  // 40 + 35 + 24: the panel cannot close as stored
}

TEST_F(DienstnehmerLadenTest, Zahlung3Abs15aImNeuenLauf)
{
    // Section 5 holds the payment in hundredths and section 7 the switch, counted from 0.
    dienstnehmer([](StammdatenZeile& s) { s.Diverses = QStringLiteral("#####30000#0#1###"); });
    const auto e = laden();
    ASSERT_EQ(e.ausgang, Ausgang::Geladen);
    EXPECT_DOUBLE_EQ(z.Monat().ZusatzBetrag[3], 300);  // 30000 cents
    // The same 300 stands as an extra payment and as a deduction, so the two cancel each other out
    // in the amount paid.
    EXPECT_DOUBLE_EQ(z.Monat().EinbehaltBetrag[5], 300);
    EXPECT_EQ(z.Monat().EinbehaltText[5], QStringLiteral("Zlg. § 3/15a"));
    EXPECT_TRUE(anzeige.par3Gesperrt);
    EXPECT_TRUE(z.chkSVPar3Ziff15);  // item 7 "1"
}

TEST_F(DienstnehmerLadenTest, Schalter2010ausStammdaten)
{
    dienstnehmer([](StammdatenZeile& s) {
        // The index is always one less than the position named in the remark, since positions
        // count from 1.
        s.Einstellungen[32] = QLatin1Char('1');  // position 33: fixed percentage
        s.Einstellungen[15] = QLatin1Char('2');  // positions 16-19 "2000"
        s.Einstellungen[34] = QLatin1Char('1');  // position 35: DB
        s.Einstellungen[30] = QLatin1Char('1');  // position 31: no partner, no children -> 0
    });
    laden();
    // The four digits "2000" are hundredths of a percent: 2000 / 100 = 20.
    EXPECT_DOUBLE_EQ(z.mLohnsteuerProzent, 20);
    EXPECT_EQ(z.mDBRechnen, 1);
    EXPECT_EQ(z.mAlleinverdiener, 0);
    // The switch is taken back in the kept copy of the master settings too, not just in the value
    // derived from it.
    EXPECT_EQ(z.mEinstellungenStamm[30], QLatin1Char('0'));
}

// ---- Statements and database errors -----------------------------------------------------------

TEST_F(DienstnehmerLadenTest, FesteAnzahlAnweisungen)
{
    dienstnehmer([](StammdatenZeile& s) {
        // A second employment is needed so that the load also has to read the earlier ones;
        // otherwise that statement would be missing from the count.
        s.BeschaeftigungNummer = 2;
        s.Unterbrechungen = QStringLiteral("1+%1+%2+J+0#2+%3+0++0#").arg(tag(2005, 1, 1)).arg(tag(2009, 12, 31)).arg(tag(2010, 1, 1));
    });
    monat(2010, 1, [](LohnkontoMonat&) {}, 2);
    // The counter runs on, so each load is measured as the difference before and after.
    quint64 vorher = AusgefuehrteAnweisungen();
    laden();
    const quint64 einMonat = AusgefuehrteAnweisungen() - vorher;
    for (int m = 2; m <= 12; ++m) monat(2010, m, [](LohnkontoMonat&) {}, 2);
    for (int m = 1; m <= 12; ++m) monat(2009, m, [](LohnkontoMonat&) {}, 2);
    // Adds a month of the earlier employment with two pay lines, so that part of the load has rows
    // to read as well.
    monat(2010, 3, [](LohnkontoMonat&) {}, 1, QStringLiteral("200*150**#201*50**#"));
    vorher = AusgefuehrteAnweisungen();
    laden();
    // One stored month against 25 must cost the same number of statements. A query per month
    // inside a loop would fail here.
    EXPECT_EQ(AusgefuehrteAnweisungen() - vorher, einMonat);
    EXPECT_LE(einMonat, 6u);  // master data, previous year, run year, earlier employments

    // Nine pay lines in a stored month are read with the same statements as one.
    QString neun;
    for (int i = 0; i < 9; ++i)
        neun += QStringLiteral("%1*10**#").arg(200 + i);
    // Nine lines, numbered 200 to 208, would reveal a query per pay line.
    monat(2010, 4, [](LohnkontoMonat&) {}, 1, neun);
    vorher = AusgefuehrteAnweisungen();
    laden();
    EXPECT_EQ(AusgefuehrteAnweisungen() - vorher, einMonat);
}

TEST_F(DienstnehmerLadenTest, LadenUndSpeichernLesenNurDieZeilenDesDienstnehmers)
{
    // A folder of several employees and years: every statement of the load and of two stores (the
    // month new, then again with a re-roll of the wage tax) reads the employee's rows by the
    // employee's key, never every employee's rows of a table or of a year.
    for (int m = 1; m <= 12; ++m) monat(2009, m, [](LohnkontoMonat&) {});
    for (int m = 1; m <= 2; ++m) monat(2010, m, [](LohnkontoMonat&) {});
    {
        // The inner block closes this connection before the load opens its own.
        Datenbank db(gVerbindungOrdnerDB);
        for (int m = 1; m <= 2; ++m)
            db.ausfuehren(QStringLiteral("INSERT INTO \"Abrechnungen\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"SZ\", "
                                         "\"Inhalt\", \"BeschäftigungNummer\") VALUES (?, 2010, ?, 1, '0', '', 1)"),
                          {kDN, m});
    }
    QStringList anweisungen;
    {
        // Records the statements while it exists, so the list has to be copied out before the
        // block ends.
        orvtest::Anweisungsmitschnitt mitschnitt;
        ASSERT_EQ(laden().ausgang, Ausgang::Geladen);
        // No calculation runs between load and store in this case, so the print header is filled
        // by hand.
        z.mDruck.mDruckKopf[5] = QStringLiteral("N e t t o:");
        AbrechnungsfensterRegeln::Fensterwerte w;
        int zaehler = 0;
        ASSERT_TRUE(AbrechnungSpeichern::Speichern(z, w, zaehler).gespeichert);
        // The month is stored by now. A re-roll amount other than 0 sends the second store through
        // the replacement and the re-roll together.
        z.Monat().LohnsteuerAufrollung = 1;
        ASSERT_TRUE(AbrechnungSpeichern::Speichern(z, w, zaehler).gespeichert);
        anweisungen = mitschnitt.anweisungen();
    }
    // Guards the loop at the end: with an empty recording it would pass without having checked a
    // single statement.
    ASSERT_GE(anweisungen.size(), 10);
    const auto hat = [&](const char* teil) {
        return std::any_of(anweisungen.begin(), anweisungen.end(), [&](const QString& a) { return a.contains(QString::fromUtf8(teil)); });
    };
    // The statements that once read every employee's rows were run.
    EXPECT_TRUE(hat("\"Aufrollung\" FROM \"Lohnkonten\" WHERE \"StammdatenID\" = ? AND \"Monat\""));
    EXPECT_TRUE(hat("\"Aufrollung\" FROM \"Lohnkonten\" WHERE \"StammdatenID\" = ? AND \"Jahr\""));
    EXPECT_TRUE(hat("FROM \"Abrechnungen\" WHERE \"DNNummer\" = ?"));
    Datenbank db(gVerbindungOrdnerDB);
    // Every recorded statement is examined against the real tables, and a failure prints its text,
    // which tells the maintainer which query to look at.
    for (const QString& a : anweisungen)
        EXPECT_EQ(orvtest::BreiteZugriffe(db, a), QStringList{}) << a.toStdString();
}

TEST_F(DienstnehmerLadenTest, DatenbankfehlerLaesstKeinenDienstnehmerZurueck)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The master data table stays, so the failure comes at the payroll account, after the load
        // has already begun to fill the state.
        db.ausfuehren(QStringLiteral("DROP TABLE \"Lohnkonten\""));
    }
    z.mDNNummer = kDN;
    DienstnehmerLaden::Umgebung u{anzeige};
    // The error must reach the caller, but the state has to be cleared and the window released
    // before it does.
    EXPECT_THROW(DienstnehmerLaden::Laden(z, u), DatenbankFehler);
    EXPECT_EQ(z.mDNNummer, 0);
    EXPECT_EQ(z.mStammdatenID, 0);
    EXPECT_EQ(z.mLadenLaeuft, 0);
    EXPECT_EQ(z.mEinstellungenStamm, QString());
    // The log must show each of these controls being enabled, or the user would be left with a
    // locked window after the error.
    for (const char* s : {"fgrDN 1", "txtZuname 1", "Seite5 1", "Menü 1"})
        EXPECT_TRUE(anzeige.protokoll.contains(QString::fromUtf8(s))) << s;
}

} // namespace

namespace {

TEST_F(DienstnehmerLadenTest, KeineNummerKeinLaden)
{
    // Zero, a negative number and the first number with five digits; numbers are shown with four,
    // as in 0001.
    for (int n : {0, -3, 10000}) {
        z.mDNNummer = n;
        // Calls Laden directly because laden() would overwrite the number with kDN.
        DienstnehmerLaden::Umgebung u{anzeige};
        EXPECT_EQ(DienstnehmerLaden::Laden(z, u).ausgang, Ausgang::Abgelehnt) << n;
        EXPECT_EQ(z.mDNNummer, 0);
    }
    EXPECT_TRUE(anzeige.meldungen.empty());
    // An empty log means the refusal came before the window was touched: no control switched, no
    // focus moved, unlike the refusals that follow from the master data.
    EXPECT_TRUE(anzeige.protokoll.isEmpty());
}

} // namespace
