// The pay slip page: golden listings of the drawn operations (text, position, font) for a handful
// of months, the filler lines after the earnings, the slots the slip files as a table, a slip of 61
// lines on two sheets, the reprint of a stored slip against its live slip, a slip into a PDF read
// back, and the titles of paper jobs.
#include "Dateien.h"
#include "OrvTest.h"
#include "../print/Druckliste.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "masterdata/basLohnarten.h"
#include "payroll/Lohnzettel.h"
#include "payroll/basLohnsteuer.h"
#include "print/Drucker.h"

#include <QFile>
#include <QProcess>
#include <functional>

using namespace Lohnzettel;
using Abrechnungszeilen::Laufwerte;
using Abrechnungszeilen::Zeilentabelle;

namespace {

// Decodes the literal as UTF-8, so expected texts with umlauts or ß must pass through here to
// match the drawn ones.
QString U(const char* s) { return QString::fromUtf8(s); }

// Fixture for the tests that build a slip. zettel() turns the sample month plus one change into a
// filed slip with matching options, and drucken() puts that slip on the list printer and returns
// its listing. Much of the input sits in program-wide globals, so SetUp sets them for each test
// and TearDown puts several of them back.
class LohnzettelTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::listendruckerAnmelden();
        // Set anew for each test; OhneDruckerKeinNachdruck empties it.
        gDruckername = orvtest::kListendrucker;
        // Nine names, as many as the StundenBetrag entries 0 to 8 that the cases with many lines
        // fill.
        gStundenarten = {U("Normalstunden"), U("Urlaubsentgelt"), U("Krankheit"), U("Unfall"), U("Arzt/Behörden"),
                         U("Schlechtw.Entsch."), U("Diff. Schlechtwetter"), U("Zeitausgleich"), U("Teilentgelt")};
        gSechstelSteuersatz = 6;
        dru = std::make_unique<Drucker>();
    }
    void TearDown() override
    {
        // The steps of SetUp are undone in reverse: the printer object goes before the test device
        // is deregistered, and the base class comes last.
        dru.reset();
        druck::Druckgeraete::TestgeraeteAbmelden();
        gSechstelSteuersatz = 0;
        // AusschnittNurBeiGewuenschterVorschau switches this on; left on, it would carry over into
        // the next test.
        gHoheAufloesung = false;
        OrvTest::TearDown();
    }

    // A clerk with a month pay of 2,000.00 in March 2010, wage tax and SV, and the explanations.
    static void laufend(LohnkontoMonat& m, Laufwerte& w, Seitenwerte& s)
    {
        m.Krankenkasse = 1;
        m.SVTage = m.Lohnsteuertage = 30;
        m.Gehalt = 2000;
        m.BruttoLfd = 2000;
        // Gross less social insurance: 2000 - 364.20 = 1635.80.
        m.BemessungLohnsteuerLfd = 1635.8;
        m.LohnsteuerLfd = 154.33;
        m.BemessungSVlfd = 2000;
        m.SVLfd = 364.2;
        // 2000 - 364.20 - 154.33 = 1481.47. The amounts of the month agree with each other, and
        // the expected slot values further down are built on this net, so a change here moves them
        // too.
        m.Netto = 1481.47;
        m.Mitarbeitervorsorgebeitrag = 2000;
        m.Pendlerfreibetrag = 40.5;
        // The same flag is kept again in Seitenwerte; a case that changes it has to set both, as
        // Nicht_lohnsteuerpflichtig_mit_Lohnsteuer does.
        w.mLohnsteuerpflichtig = 1;
        w.beitragsgruppe = QStringLiteral("D1");
        // 18.21 % of 2000 gives the 364.20 in SVLfd.
        w.mSVProzentLfd = 18.21;
        s.mDNNummer = 12;
        s.mMonat = 3;
        s.jahr = 2010;
        s.dnName = U("Huber Anna");
        s.mDNAnschrift = U("3100 St. Pölten, Hauptstraße 1");
        s.firmenname = U("Orv GmbH.");
        // Appears on the slip filled up to seven digits, as 0012345.
        s.dvrNummer = 12345;
        s.mLohnsteuerpflichtig = 1;
        s.mSVLohnsteuermindernd = 364.2;
        // Social insurance plus commuter allowance: 364.20 + 40.50 = 404.70.
        s.mSummeLohnsteuermindernd = 404.7;
        s.freibetragSonstigeBezuege = 620;
        s.beitragssatzMV = 1.53;
        s.mDGAnteilLfd = 433.6;
        s.txtAlleDN = U("Frohe Ostern!");
    }

    // A filed slip together with the options it was built for. Tests that reprint copy the options
    // and change only the flags they are about.
    struct Zettel {
        Ergebnis e;
        Druckoptionen o;
    };
    // Builds a slip in a fixed order: sample month, then the change of the case, then the values
    // derived from both, then the table of lines, then the slip. The case gets all four structures
    // by reference and can overwrite whatever the sample month set.
    Zettel zettel(const std::function<void(LohnkontoMonat&, Laufwerte&, Seitenwerte&, Druckoptionen&)>& aendern)
    {
        LohnkontoMonat m;
        Laufwerte w;
        Seitenwerte s;
        Druckoptionen o;
        laufend(m, w, s);
        // Paper is the default; a case or test that wants the preview has to switch it on.
        o.vorschau = false;
        // Has to run before the assignments below, which copy from m and s. A case therefore sets
        // month, year, number and chkUmfang in s; what it writes to the matching fields of o or to
        // w.chkUmfang is overwritten.
        aendern(m, w, s, o);
        o.ecardGebuehr = m.Ecard != 0;  // the fee field holds the month's fee
        w.chkUmfang = s.chkUmfang;
        o.nurSZ = s.chkUmfang;
        o.dnNummer = s.mDNNummer;
        o.monat = s.mMonat;
        o.jahr = s.jahr;
        const Zeilentabelle t = Abrechnungszeilen::ZeilenBilden(m, w);
        // The run values in w reach the slip only through the table t, while m and s are also
        // passed directly.
        return {Zusammenstellen(m, s, t), o};
    }
    // Draws the slip and lists the operations of the resulting job. The checks are EXPECT because
    // ASSERT returns without a value and so cannot stand in a function that returns a string.
    QString drucken(const Zettel& z)
    {
        EXPECT_TRUE(AbrechnungstextDrucken(*dru, z.e.druck, z.o));
        // A text the printer could not place would otherwise just be absent from the listing.
        EXPECT_EQ(0, dru->NichtGedruckteTexte());
        return orvtest::Auflistung(dru->Auftrag());
    }
    std::unique_ptr<Drucker> dru;
};

using Aenderung = std::function<void(LohnkontoMonat&, Laufwerte&, Seitenwerte&, Druckoptionen&)>;
// One month of the listings. The name becomes both the test name and part of the file name of the
// expected listing, so it must be unique and may hold only letters, digits and underscores.
struct SeitenFall {
    const char* name;
    Aenderung aendern;
};
// GoogleTest finds this overload by argument type and shows the name in its messages instead of
// the bytes of the struct.
void PrintTo(const SeitenFall& f, std::ostream* os) { *os << f.name; }

class Seitenlisten : public LohnzettelTest, public ::testing::WithParamInterface<SeitenFall> {};

// One listing per case, for example Lohnzettel_Nur_SZ.txt for the case Nur_SZ. Renaming a case
// means renaming its file.
TEST_P(Seitenlisten, WieErwartet)
{
    const Zettel z = zettel(GetParam().aendern);
    // Expected files in tests/payroll/erwartet/ (ORV_GOLDEN_NEU=1 writes them anew).
    EXPECT_TRUE(orvtest::WieErwartet(drucken(z).toUtf8(),
                                     QStringLiteral("Lohnzettel_") + QString::fromLatin1(GetParam().name) + QStringLiteral(".txt")));
}

// Feeds two suites: Seitenlisten compares each case with its expected file, and
// NachdruckGleichLive stores and reprints it. A new entry therefore needs a listing and must also
// survive the reprint comparison.
const SeitenFall kSeiten[] = {
        SeitenFall{"Laufender_Bezug", [](auto&, auto&, auto&, auto&) {}},
        SeitenFall{"Nur_SZ",
                   [](LohnkontoMonat& m, Laufwerte& w, Seitenwerte& s, Druckoptionen&) {
                       // Drops the whole sample month, so health insurance and day counts have to
                       // be set again below. The run and page values keep their sample contents.
                       m = LohnkontoMonat{};
                       m.Krankenkasse = 1;
                       m.SVTage = m.Lohnsteuertage = 30;
                       m.UZ = 2000;
                       m.normaleSZBrutto = m.BruttoSZ = m.BruttoLfd = 2000;
                       // 17.21 % of 2000, one point below the rate of the current pay.
                       m.SVSZ = 344.2;
                       m.BemessungSVSZ = 2000;
                       m.LohnsteuerNormaleSZ = 86.15;
                       // 2000 - 344.20 - 86.15 = 1569.65.
                       m.Netto = 1569.65;
                       m.Freibetrag = 620;
                       m.Mitarbeitervorsorgebeitrag = 2000;
                       // Special payment less social insurance and allowance: 2000 - 344.20 - 620
                       // = 1035.80.
                       w.mBemessungLohnsteuerSZ = 1035.8;
                       // zettel() passes this on to the run values and to the option nurSZ.
                       s.chkUmfang = true;
                   }},
        SeitenFall{"Voll_nach_nur_SZ",
                   [](LohnkontoMonat& m, Laufwerte&, Seitenwerte& s, Druckoptionen&) {
                       m.Bearbeitungsart = QStringLiteral("3");
                       m.UZ = 2000;
                       m.normaleSZBrutto = m.BruttoSZ = 2000;
                       // Current pay and special payment together, 2000 + 2000.
                       m.BruttoLfd = 4000;
                       m.SVSZ = 344.2;
                       m.LohnsteuerNormaleSZ = 86.15;
                       // The nets of the two cases before, 1481.47 + 1569.65 = 3051.12.
                       m.Netto = 1481.47 + 1569.65;
                       m.Freibetrag = 620;
                       m.zuLohnNormaleSZ = 10;
                       s.mBezuegeFesterSteuersatz = 1035.8;
                   }},
        SeitenFall{"Nettoblock_Akonto_Familienbeihilfe_ALV",
                   [](LohnkontoMonat& m, Laufwerte&, Seitenwerte&, Druckoptionen&) {
                       // The amounts of the slot case Familienbeihilfe_Akonto_ALV, here with a
                       // text for the deduction and an advance on special payments on top, so that
                       // the net block is drawn with all of its payments.
                       m.EinbehaltBetrag[0] = 200;
                       m.EinbehaltText[0] = U("Akonto");
                       m.ZusatzBetrag[lohnkonto::Familienbeihilfe] = 105.4;
                       m.ZusatzBetrag[lohnkonto::Kinderabsetzbetrag] = 58.4;
                       m.ALVRueckverrechnung2007 = 12.5;
                       m.AkontoSZ = 300;
                   }},
        SeitenFall{"Probeabrechnung_ohne_DVR_mit_Mitteilungen",
                   [](LohnkontoMonat&, Laufwerte&, Seitenwerte& s, Druckoptionen& o) {
                       o.probeabrechnung = true;
                       // Zero stands for a company without the number.
                       s.dvrNummer = 0;
                       s.chkMitteilenUrlaub = true;
                       s.txtMitteilungenUrlaub = U("Resturlaub: 12 Tage");
                       s.chkMitteilen2Und3 = true;
                       s.txtMitteilungenUebStdMehrarbeit = U("Überstunden: 3");
                       // The tick above covers two texts; only one of them is filled here.
                       s.txtMitteilungenZeitausgleich = QString();
                       s.txtAlleDN = QString();
                   }},
        SeitenFall{"Folgeseiten_mit_61_Zeilen",
                   [](LohnkontoMonat& m, Laufwerte& w, Seitenwerte&, Druckoptionen&) {
                       // Every amount from here on is 1: the case is about which lines appear and
                       // where the sheet breaks, so gross and net stay those of the sample month
                       // and do not add up with the lines.
                       m.Lohnausgleich = 1;
                       m.TeilentgeltBetrag = {1, 1};
                       for (int i = 0; i <= 8; ++i)
                           m.StundenBetrag[i] = 1;
                       m.UeberstundenFrei = m.UeberstundenPflichtig = 1;
                       m.StundenMehrarbeit = m.StundenTZMehrarbeit = 1;
                       // The numbers point to the pay kinds described at the end of this case.
                       m.LohnartNummer = {1, 2, 3, 4, 5, 6, 7, 8, 9};
                       m.LohnartBetrag = {1, 1, 1, 1, 1, 1, 1, 1, 1};
                       for (int i = 0; i <= 5; ++i)
                           m.ZusatzBetrag[i] = 1;
                       m.UZ = m.WR = m.sonstigeSZ = m.Urlaubsabloese = m.Jubilaeumsgeld = m.einmaligePraemie = 1;
                       m.Kuendigungsentschaedigung = m.Urlaubsentschaedigung = 1;
                       w.txtBeginnAnspruchKUe = w.txtEndeAnspruchKUe = U("01.03.2010");
                       w.txtBeginnAnspruchUE = w.txtEndeAnspruchUE = U("01.03.2010");
                       m.freiwilligeAbfindung = m.Diensterfindung = m.Abfertigung = 1;
                       w.mNachzahlung[3] = 1;
                       m.LohnsteuerAufrollung = 1;
                       w.txtSVEinbehalten0 = U("1");
                       m.LohnsteuerNormaleSZ = m.LohnsteuerDiensterfindung = m.LohnsteuerAbfindungen = 1;
                       m.SVSZ = 1;
                       m.Gewerkschaft = m.BRU = m.Krankenscheingebuehren = m.Ecard = 1;
                       m.EinbehaltBetrag = {1, 1, 1, 1, 1, 1};
                       // Starts at 1, so deduction 0 has an amount but no text of its own.
                       for (int i = 1; i <= 5; ++i)
                           m.EinbehaltText[i] = QStringLiteral("Abzug %1").arg(i);
                       // Name, group and the tax and insurance marks of pay kinds 1 to 9 live in
                       // globals. They are filled inside the change because that runs before
                       // zettel() forms the lines.
                       for (int n = 1; n <= 9; ++n) {
                           gLohnartBezeichnung[n] = QStringLiteral("Lohnart %1").arg(n);
                           gLohnartGruppe[n] = 1;
                           gLohnartLohnsteuer[n] = gLohnartSV[n] = QStringLiteral("J");
                       }
                   }},
        // Months up to 06/2008: the rule set of the period gives the SV line's text and the claim
        // remarks; a trial run always carries "Probeabrechnung".
        SeitenFall{"Bis2008_Probeabrechnung_Dezember_2007_mit_Entschaedigungen",
                   [](LohnkontoMonat& m, Laufwerte& w, Seitenwerte& s, Druckoptionen& o) {
                       // Set by hand: the month and year below go to the page values and do not
                       // change the rule set in the run values.
                       w.regeln = Lohnlaufregeln::Bis062008;
                       o.probeabrechnung = true;
                       s.mMonat = 12;
                       s.jahr = 2007;
                       w.beitragsgruppe = QStringLiteral("D2");
                       w.mSVProzentLfd = 17.2;
                       w.mAlleinverdiener = 1;
                       w.mKinder = 2;
                       m.Kuendigungsentschaedigung = 1500;
                       m.SZAnteilKuendigungsentschaedigung = 250;
                       // The end of the claim is given twice, as a date in the month and as text
                       // in the run values; both have to name the same day.
                       m.KuendigungsentschaedigungBis = QDate(2007, 12, 31);
                       w.txtBeginnAnspruchKUe = U("01.12.2007");
                       w.txtEndeAnspruchKUe = U("31.12.2007");
                       m.Urlaubsentschaedigung = 800;
                       // This claim lies wholly in January 2008, after the month and the year of
                       // the slip.
                       m.UrlaubsentschaedigungBis = QDate(2008, 1, 28);
                       m.WerktageUE = 20;
                       w.txtBeginnAnspruchUE = U("01.01.2008");
                       w.txtEndeAnspruchUE = U("28.01.2008");
                       // 2000 + 1500 + 800; the 250 of special payment share is not added on top.
                       m.BruttoLfd = 4300;
                       // The sample net plus both compensations: 1481.47 + 1500 + 800 = 3781.47.
                       m.Netto = 3781.47;
                   }},
        SeitenFall{"Bis2008_Mai_2008_Teilmonat_17_Prozent_Regel",
                   [](LohnkontoMonat& m, Laufwerte& w, Seitenwerte& s, Druckoptionen&) {
                       w.regeln = Lohnlaufregeln::Bis062008;
                       s.mMonat = 5;
                       s.jahr = 2008;
                       m.SVTage = 20;
                       m.Lohnsteuertage = 20;
                       w.mSV17Prozent = 1;
                       // 32 characters with the only 1 at index 31, the last one.
                       w.firmenEinstellungen = QString(31, u'0') + u'1';
                       // A fee other than zero also makes zettel() set the option ecardGebuehr.
                       m.Ecard = 10;
                   }},
};

// The case name is used as the test name, so a single month can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Lohnzettel, Seitenlisten, ::testing::ValuesIn(kSeiten),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(LohnzettelTest, ZweiSeitenSummenUndBloeckeAufDerLetzten)
{
    // The pay kind tables are globals that the 61-line case writes to, so this runs before the
    // month is built.
    basLohnarten::LohnartenLeeren();
    const Zettel z = zettel([](LohnkontoMonat& m, Laufwerte&, Seitenwerte&, Druckoptionen&) {
        for (int i = 0; i <= 8; ++i)
            m.StundenBetrag[i] = 1;
        for (int i = 0; i <= 5; ++i)
            m.ZusatzBetrag[i] = 1;
        m.UZ = m.WR = m.sonstigeSZ = m.Urlaubsabloese = m.Jubilaeumsgeld = m.einmaligePraemie = 1;
        m.freiwilligeAbfindung = m.Diensterfindung = m.Abfertigung = 1;
        m.TeilentgeltBetrag = {1, 1};
        m.UeberstundenFrei = m.UeberstundenPflichtig = 1;
        m.StundenMehrarbeit = m.StundenTZMehrarbeit = 1;
        m.Gewerkschaft = m.BRU = m.Krankenscheingebuehren = m.Ecard = 1;
        m.EinbehaltBetrag = {1, 1, 1, 1, 1, 1};
    });
    // Stops the test early if the month yields too few lines to need a second sheet; the checks
    // below would then fail for a misleading reason.
    ASSERT_GE(z.e.druck.mDruckWerte[1], 40);
    drucken(z);
    const auto& seiten = dru->Auftrag().seiten;
    // Must be ASSERT, since seiten[0] and seiten[1] are accessed below.
    ASSERT_EQ(2u, seiten.size());
    // Every line of the table is drawn once, each sheet has its frame and header, and the last
    // total line and the blocks stand on the second sheet only.
    for (const druck::Seite& s : seiten) {
        EXPECT_NE(nullptr, s.textSuchen(QStringLiteral("Dienstnehmer: ")));
        EXPECT_NE(nullptr, s.textSuchen(U("Huber Anna")));
    }
    EXPECT_EQ(nullptr, seiten[0].textSuchen(QStringLiteral("Mitteilung(en):")));
    EXPECT_EQ(nullptr, seiten[0].textSuchen(QStringLiteral("N e t t o:")));
    EXPECT_NE(nullptr, seiten[1].textSuchen(QStringLiteral("Mitteilung(en):")));
    EXPECT_NE(nullptr, seiten[1].textSuchen(QStringLiteral("N e t t o:")));
    // Counted over both sheets together: a line lost at the page break gives 0, one repeated on
    // the second sheet gives 2.
    for (const char* zeile : {"Urlaubszuschuss", "Abfertigung", "Gewerkschaft", "BRU", "Krankenscheingeb.", "Ecardgeb."}) {
        int n = 0;
        for (const druck::Seite& s : seiten)
            n += int(s.texte().count(U(zeile)));
        EXPECT_EQ(1, n) << zeile;
    }
    // The first sheet ends above the last total line; on the last, no table line reaches into it.
    for (const druck::Operation& o : seiten[0].operationen) {
        // Only texts are measured; the frame may reach further down.
        if (o.art == druck::Art::Text) {
            EXPECT_LT(o.p1.y(), 199.0) << o.text.toStdString();
        }
    }
    for (const druck::Operation& o : seiten[1].operationen) {
        // Picks the table lines by their font, 11 point italic and not bold, because the total
        // line and the blocks rightly stand in or below the band from 199 to 207 mm.
        if (o.art == druck::Art::Text && o.schrift.punkte == 11 && o.schrift.kursiv && !o.schrift.fett) {
            EXPECT_TRUE(o.p1.y() < 199.0 || o.p1.y() > 207.0) << o.text.toStdString();
        }
    }
}

// Total lines, lines of the earnings, and the line feeds expected after them.
struct FuellFall {
    int zeilen, bezug, vorschuebe;
};
void PrintTo(const FuellFall& f, std::ostream* os) { *os << f.zeilen << "_" << f.bezug; }
class Fuellzeilenfaelle : public ::testing::TestWithParam<FuellFall> {};
// Needs no fixture, as the result depends on the two arguments alone. With bezug 8 the feeds fall
// from 5 at 15 lines to 3 at 18 and 19 and to 2 at 20; the fuller tables in the list also give 2,
// and an empty one gives 13.
TEST_P(Fuellzeilenfaelle, Vorschuebe) { EXPECT_EQ(GetParam().vorschuebe, Fuellzeilen(GetParam().zeilen, GetParam().bezug)); }
INSTANTIATE_TEST_SUITE_P(Lohnzettel, Fuellzeilenfaelle,
                         ::testing::Values(FuellFall{15, 8, 5}, FuellFall{15, 12, 2}, FuellFall{18, 8, 3}, FuellFall{25, 10, 2},
                                           FuellFall{0, 0, 13}, FuellFall{17, 11, 2}, FuellFall{19, 8, 3}, FuellFall{20, 8, 2}),
                         [](const auto& i) {
                             // Built from both inputs, because GoogleTest refuses two cases of the
                             // same name; each pair may be listed once.
                             return "Zeilen_" + std::to_string(i.param.zeilen) + "_Bezug_" + std::to_string(i.param.bezug);
                         });

// The slots of the net block: which lines the payout passes through.
struct SlotFall {
    const char* name;
    Aenderung aendern;
    // Entry i belongs to slot i + 4.
    std::array<double, 7> werte;  // slots 4, 5, 6, 7, 8, 9, 10
    // Label of the closing line as filed in head text 5.
    const char* schluss;
    // The same label with the amount, as the page shows it.
    const char* lblNetto;
};
void PrintTo(const SlotFall& f, std::ostream* os) { *os << f.name; }
class Slotfaelle : public LohnzettelTest, public ::testing::WithParamInterface<SlotFall> {};
// Checks the filed slots, the closing label and the payout without drawing anything. The slot
// checks are EXPECT, so one run reports every slot that is off.
TEST_P(Slotfaelle, Nettoblock)
{
    const SlotFall& f = GetParam();
    const Zettel z = zettel(f.aendern);
    const auto& W = z.e.druck.mDruckWerte;
    const std::array<double, 7> ist{W[4], W[5], W[6], W[7], W[8], W[9], W[10]};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(f.werte[i], ist[i], 1e-9) << "slot " << (i == 6 ? 10 : i + 4);
    EXPECT_EQ(U(f.schluss), z.e.druck.mDruckKopf[5]);
    EXPECT_EQ(U(f.lblNetto), z.e.lblNetto);
    // The filed payout and the one handed back beside it have to be the same number.
    EXPECT_NEAR(W[9], z.e.mZahlbetrag, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(
    Lohnzettel, Slotfaelle,
    ::testing::Values(
        SlotFall{"Ohne_weitere_Zahlungen", [](auto&, auto&, auto&, auto&) {}, {0, 1481.47, 0, 0, 0, 1481.47, 0}, "N e t t o:",
                 "N e t t o: 1.481,47"},
        SlotFall{"Nur_Akonto_SZ", [](LohnkontoMonat& m, auto&, auto&, auto&) { m.AkontoSZ = 300; },
                 {1, 1481.47, -300, 0, 0, 1181.47, 0}, "Zahlbetrag:", "Zahlbetrag: 1.181,47"},
        SlotFall{"Akonto_SZ_nach_abgerechneten_SZ_entfaellt",
                 [](LohnkontoMonat& m, auto&, auto&, auto&) {
                     // The advance is no longer deducted, so slot 6 is 0 and the payout equals the
                     // net. Slot 4 still is 1 and the label stays "Zahlbetrag:".
                     m.AkontoSZ = 300;
                     m.Bearbeitungsart = QStringLiteral("3");
                 },
                 {1, 1481.47, 0, 0, 0, 1481.47, 0}, "Zahlbetrag:", "Zahlbetrag: 1.481,47"},
        SlotFall{"Kinderabsetzbetrag_allein_zaehlt_nicht",
                 [](LohnkontoMonat& m, auto&, auto&, auto&) { m.ZusatzBetrag[lohnkonto::Kinderabsetzbetrag] = 58.4; },
                 {0, 1481.47, 0, 0, 0, 1481.47, 0}, "N e t t o:", "N e t t o: 1.481,47"},
        SlotFall{"Familienbeihilfe_Akonto_ALV",
                 [](LohnkontoMonat& m, auto&, auto&, auto&) {
                     // Only together with this allowance does the child amount below count; alone
                     // it leaves slot 7 at 0, as the case before shows.
                     m.ZusatzBetrag[lohnkonto::Familienbeihilfe] = 105.4;
                     m.ZusatzBetrag[lohnkonto::Kinderabsetzbetrag] = 58.4;
                     m.EinbehaltBetrag[0] = 200;
                     m.ALVRueckverrechnung2007 = 12.5;
                 },
                 {1, 1481.47, 0, 163.8, -200, 1481.47 + 163.8 - 200 + 12.5, 12.5}, "Zahlbetrag:", "Zahlbetrag: 1.457,77"},
        SlotFall{"Nicht_lohnsteuerpflichtig_mit_Lohnsteuer",
                 [](auto&, Laufwerte& w, Seitenwerte& s, auto&) {
                     // Both copies of the flag are cleared. The tax of 154.33 is then not
                     // withheld, and the net rises to 1481.47 + 154.33 = 1635.80.
                     w.mLohnsteuerpflichtig = 0;
                     s.mLohnsteuerpflichtig = 0;
                 },
                 {0, 1481.47 + 154.33, 0, 0, 0, 1481.47 + 154.33, 0}, "N e t t o:", "N e t t o: 1.635,80"}),
    [](const auto& i) { return std::string(i.param.name); });

// The slots hold the values as filed: those the slip rounds before it files them to cents, the
// others as computed (the stored text keeps them with their precision).
struct RundungsFall {
    const char* name;
    Aenderung aendern;
    // Index into mDruckWerte.
    int slot;
    double wert;
};
void PrintTo(const RundungsFall& f, std::ostream* os) { *os << f.name; }
class Rundungsfaelle : public LohnzettelTest, public ::testing::WithParamInterface<RundungsFall> {};
// The tolerance of 1e-9 matters: with half a cent the test could not tell 2000.004 from 2000.00.
TEST_P(Rundungsfaelle, SlotWieAbgelegt)
{
    const RundungsFall& f = GetParam();
    const Zettel z = zettel(f.aendern);
    EXPECT_NEAR(f.wert, z.e.druck.mDruckWerte[size_t(f.slot)], 1e-9) << "slot " << f.slot;
}
INSTANTIATE_TEST_SUITE_P(
    Lohnzettel, Rundungsfaelle,
    ::testing::Values(
        RundungsFall{"Lohnvorbezuege_ungerundet", [](auto&, auto&, Seitenwerte& s, auto&) { s.mLohnVorbezuege = 1234.567; }, 34,
                     1234.567},
        RundungsFall{"Jahressechstel_ungerundet", [](auto&, auto&, Seitenwerte& s, auto&) { s.mAktuellesSechstel = 4321.234; },
                     35, 4321.234},
        RundungsFall{"Brutto_ungerundet", [](LohnkontoMonat& m, auto&, auto&, auto&) { m.BruttoLfd = 2000.004; }, 3, 2000.004},
        RundungsFall{"SV_pflichtige_Bezuege_gerundet",
                     [](LohnkontoMonat& m, auto&, auto&, auto&) { m.BemessungSVlfd = 2000.006; }, 25, 2000.01},
        RundungsFall{"DG_Kosten_gerundet", [](auto&, auto&, Seitenwerte& s, auto&) { s.mDGAnteilLfd = 433.604; }, 40, 433.6}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(LohnzettelTest, KopfUndFusstexteUndEuroIm2001)
{
    const Zettel z = zettel([](auto&, auto&, Seitenwerte& s, auto&) {
        // A year still reckoned in schillings, so the slip adds the euro amount: 2000 / 13.7603 =
        // 145.35.
        s.jahr = 2001;
        // The # and the tab must come out as blanks, and the name is cut after 37 characters, in
        // the middle of "Oberhollabrunn".
        s.dnName = U("Huber#Anna\tMaria von und zu Oberhollabrunn-Niederösterreich");
    });
    const auto& K = z.e.druck.mDruckKopf;
    EXPECT_EQ(U("Huber Anna Maria von und zu Oberholla"), K[1]);
    EXPECT_EQ(37, K[1].size());
    EXPECT_EQ(U("(EURO: 145,35)"), K[4]);
    EXPECT_EQ(U("DVR-Nr.: 0012345"), K[11]);
    EXPECT_EQ(U("Frohe Ostern!"), K[10]);
    EXPECT_TRUE(K[7].isEmpty());
}

// Each month of the listings stored, read back and drawn on paper as the reprint does equals its
// live slip, but for the listed differences: the provision label's blanks (and both provision
// texts, which the reprint always shows), and the address in place of the trial mark.
class NachdruckGleichLive : public LohnzettelTest, public ::testing::WithParamInterface<SeitenFall> {};

TEST_P(NachdruckGleichLive, BisAufDieGenanntenUnterschiede)
{
    const Zettel z = zettel(GetParam().aendern);
    const QString live = drucken(z);
    Abrechnungsdruck gelesen;
    // Leftover content that reading has to replace. If it were kept or appended to, the stray line
    // would show up in the comparison.
    gelesen.mDruckZeilen = QStringLiteral("alt\t");
    ASSERT_TRUE(Abrechnungstext::InhaltLesen(Abrechnungstext::InhaltSchreiben(z.e.druck), gelesen));
    // Month, number and the other options stay those of the live slip; only the reprint flag is
    // set and the trial mark taken away.
    Druckoptionen n = z.o;
    n.nachdruck = true;
    n.probeabrechnung = false;
    // Drawn on the same printer as the live slip, whose listing was therefore saved as a string
    // beforehand.
    ASSERT_TRUE(AbrechnungstextDrucken(*dru, gelesen, n));
    QStringList zeilen = orvtest::Auflistung(dru->Auftrag()).split(u'\n');
    for (QString& l : zeilen) {
        // The reprint draws this label with two blanks after the colon, the live slip with three.
        l.replace(QStringLiteral("\"Bemessung:  "), QStringLiteral("\"Bemessung:   "));
        if (z.o.probeabrechnung)
            l.replace(U("\"3100 St. Pölten, Hauptstraße 1\""), QStringLiteral("\"Probeabrechnung\""));
    }
    // A slip with special payments only shows neither provision text when live, so both are taken
    // out of the reprint. The filter looks for three blanks and thus has to follow the replacement
    // above.
    if (z.o.nurSZ)
        zeilen.removeIf([](const QString& l) { return l.contains(U("\"Bemessung:   ")) || l.contains(U("\"Betrag: ")); });
    // Compared as one string, so GoogleTest can print the differing lines.
    EXPECT_EQ(live.toStdString(), zeilen.join(u'\n').toStdString());
}
INSTANTIATE_TEST_SUITE_P(Lohnzettel, NachdruckGleichLive, ::testing::ValuesIn(kSeiten),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(LohnzettelTest, EcardGebuehrImNachdruckAusDerAbzugszeile)
{
    const Zettel z = zettel([](LohnkontoMonat& m, auto&, auto&, auto&) { m.Ecard = 10; });
    // MitEcardGebuehr gets only the filed slip and not the month, so the fee has to be
    // recognisable from what was stored.
    EXPECT_TRUE(MitEcardGebuehr(z.e.druck));
    Druckoptionen n = z.o;
    n.nachdruck = true;
    ASSERT_TRUE(AbrechnungstextDrucken(*dru, z.e.druck, n));
    EXPECT_NE(nullptr, dru->Auftrag().seiten.at(0).textSuchen(U("SV-Beiträge/Ecard")));
    // The counterpart: the sample month has no fee, and its slip must not report one.
    EXPECT_FALSE(MitEcardGebuehr(zettel([](auto&, auto&, auto&, auto&) {}).e.druck));
}

// A requested preview starts at the section 10 mm from the left and 8 mm from the top; a preview
// forced in place of paper (a run with errors) shows the page from its corner.
TEST_F(LohnzettelTest, AusschnittNurBeiGewuenschterVorschau)
{
    gHoheAufloesung = true;  // the page at full size, larger than the control
    // The control has to be smaller than the page, or there would be no section to move.
    dru->resize(300, 200);
    dru->show();
    const Zettel z = zettel([](auto&, auto&, auto&, auto&) {});
    Druckoptionen o = z.o;
    o.vorschau = true;
    ASSERT_TRUE(AbrechnungstextDrucken(*dru, z.e.druck, o));
    EXPECT_NEAR(10, dru->AusschnittLeft(), 0.5);
    EXPECT_NEAR(8, dru->AusschnittTop(), 0.5);
    // vorschau stays true, so this also shows that the forced preview wins over the requested one.
    // The section still stands at 10 and 8 from the first drawing and has to go back to the
    // corner.
    o.erzwungeneVorschau = true;
    ASSERT_TRUE(AbrechnungstextDrucken(*dru, z.e.druck, o));
    EXPECT_NEAR(0, dru->AusschnittLeft(), 0.5);
    EXPECT_NEAR(0, dru->AusschnittTop(), 0.5);
}

TEST_F(LohnzettelTest, OhneDruckerKeinNachdruck)
{
    // Takes back what SetUp entered; the next test gets the name again.
    gDruckername.clear();
    const Zettel z = zettel([](auto&, auto&, auto&, auto&) {});
    Druckoptionen n = z.o;
    n.nachdruck = true;
    // The answer has to be waiting before the call, because the message comes up while the slip is
    // being printed.
    m_meldungen->antworte(vb::vbOK);
    EXPECT_FALSE(AbrechnungstextDrucken(*dru, z.e.druck, n));
    EXPECT_TRUE(m_meldungen->enthaelt(U("keinen Drucker installiert")));
}

TEST_F(LohnzettelTest, EinZettelInEinePDFDatei)
{
    const QString pdf = aussen(U("Lohnzettel.pdf"));  // the printer's file, the clerk's place
    // Has to be set before drucken(), which starts the job.
    dru->setPdfDatei(pdf);
    drucken(zettel([](auto&, auto&, auto&, auto&) {}));
    ASSERT_TRUE(QFile::exists(pdf));
    // The test needs the program pdftotext on the search path. Without it the output is empty and
    // every text below is reported as missing.
    QProcess p;
    // "-layout" keeps label and amount in their places on the line, and the final "-" sends the
    // text to standard output, where it is read below.
    p.start(U("pdftotext"), {U("-layout"), pdf, U("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* teil : {"Huber Anna", "Gehalt/Lohn", "2.000,00", "N e t t o:", "1.481,47", "03/2010", "DVR-Nr.: 0012345"})
        EXPECT_TRUE(text.contains(U(teil))) << teil << "\n" << text.toStdString();
}

TEST(Lohnzettelauftrag, TitelMitDienstnehmerMonatJahrUndKopie)
{
    // The month is filled up to two digits, and the copy number appears only when it is passed.
    EXPECT_EQ(U("Abrechnung 12 Huber Anna 03-2010"), Auftragstitel(12, U("Huber Anna"), 3, 2010));
    EXPECT_EQ(U("Abrechnung 12 Huber Anna 03-2010 Kopie 2"), Auftragstitel(12, U("Huber Anna"), 3, 2010, 2));
}

} // namespace
