// The content view of a queued notification as recorded print operations: one golden listing per
// family of record types (records built from the layout tables), the second sheet of the sick-pay
// confirmation, the heavy-work table, the wage slips of a single row and of a file, the § 109
// notice; the same record in the preview and on paper; the leader of a long caption; the titles,
// the fund text, the DVR text and what a double-click does by the list's type text.
#include "../print/Druckertest.h"
#include "Golden.h"
#include "Satzbau.h"

#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "socialinsurance/Satzinhalt.h"

#include <gtest/gtest.h>

using namespace Satzinhalt;

namespace {

// Source literals with umlauts or § are UTF-8 bytes; converting them here keeps them comparable
// with the QString texts that the drawing records.
QString U(const char* s) { return QString::fromUtf8(s); }

// Fixture for the tests below. It puts two known names into the global fund table and takes them
// out again, so expected fund texts do not depend on what the table held before.
class SatzinhaltTest : public orvtest::ListendruckerTest {
protected:
    void SetUp() override
    {
        ListendruckerTest::SetUp();
        // The whole table is saved, not just entries 12 and 15, so TearDown also undoes changes a
        // test makes to other entries.
        m_kassen = gKrankenkassenName;
        gKrankenkassenName[12] = U("Oberösterreichische");
        gKrankenkassenName[15] = U("Steiermärkische");
    }
    void TearDown() override
    {
        // Undone before the base class tears down, the reverse of the order in SetUp.
        gKrankenkassenName = m_kassen;
        ListendruckerTest::TearDown();
    }
    // Draws one record on the fixture's printer and hands back a reference to that printer's job.
    // A caller that draws again while still needing the first result must copy it, as the
    // comparison of preview and paper does.
    const druck::Druckauftrag& zeichnen(const Eingabe& e, bool vorschau = true)
    {
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(Zeichnen(*dru, vorschau, e));
        // A text that could not be printed fails the test here, even if no expectation names it.
        EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
        return dru->Auftrag();
    }
    std::array<QString, 20> m_kassen;
};

// Input for a single record. Date and time are fixed so that the golden listings do not change
// with the clock, and the default fund 12 is one the fixture names.
Eingabe eingabe(int satzart, const QString& satz, int kasse = 12, const QString& konto = QStringLiteral("4711"))
{
    Eingabe e;
    e.satzart = satzart;
    e.krankenkasse = kasse;
    e.kontonummer = konto;
    e.schnitt.satz = satz;
    e.erstelldatum = QStringLiteral("15.03.2010");
    e.erstellzeit = QStringLiteral("10:05");
    e.dvr = QStringLiteral("1234567");
    return e;
}

// Input for the wage slip types from 200 up. satzbau::satz writes an employer name into the record
// only below 200, so name and telephone are set beside the record; 46 and 1234567 are also the
// first two items of satzbau::arbeitgeberliste.
Eingabe lohnzettelEingabe(int satzart, const QString& satz, const QString& art)
{
    Eingabe e = eingabe(satzart, satz, 46, QStringLiteral("1234567"));
    e.schnitt.arbeitgebername = U("Tischlerei Berger");
    e.schnitt.telefon = U("0732 1234");
    // The correction and cancellation flags come from the list's type text through the reference
    // parameters; the returned selection is not needed here.
    AuswahlNachArt(art, e.korrektur, e.storno);
    return e;
}

// ---- One golden listing per family
struct Fall {
    // Becomes both the test's name suffix and part of the golden file's name, so it must be unique
    // and consist of ASCII letters, digits or underscores. Renaming a case means renaming its
    // golden file.
    const char* name;
    // A function instead of a finished input: the record is built when the test runs, not during
    // static initialization, when tables in other translation units may not be ready.
    std::function<Eingabe()> eingabe;
    size_t seiten = 1;
};
// Found by GoogleTest through argument-dependent lookup, so a failing case is reported by its
// name.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

// The entries lie from position 502 in 260 characters, room for 26 entries of 10. Padding to the
// full width overwrites the sample values the layout put there, which would otherwise be read as
// further entries.
QString schwerarbeit(const QString& eintraege)
{
    return satzbau::satz(65, {{502, eintraege.leftJustified(260)}});
}

// Other tests pick cases by index (0, 3, 4, 7 and 9 to 13), so add new cases at the end; inserting
// one in between silently shifts what those tests examine.
const Fall kFaelle[] = {
    {"Anmeldung3", [] {
         // Field 53 of 62 characters: 44 on its line, 18 below.
         return eingabe(3, satzbau::satz(3, {{848, QString(44, QLatin1Char('A')) + QString(18, QLatin1Char('B'))},
                                             {919, U("0732 777 888")}}));
     }},
    {"Mindestangaben30", [] { return eingabe(30, satzbau::satz(30)); }},
    {"Mindestangaben32Fallweise", [] { return eingabe(32, satzbau::satz(32)); }},
    {"Familienhospiz80", [] { return eingabe(80, satzbau::satz(80, {{101, U("0732 555")}})); }},
    {"Krankengeld70", [] { return eingabe(70, satzbau::satz(70, {{101, U("0732 555")}})); }, 2},
    {"Krankengeld70OhneBlatt2Werte", [] {
         // 1210 - 784 = 426 blanks cover positions 785 to 1210. Two pages are still expected: the
         // second sheet is drawn even when these values are empty.
         return eingabe(70, satzbau::satz(70, {{785, QString(1210 - 784, QLatin1Char(' '))}}));
     }, 2},
    {"Wochengeld75", [] { return eingabe(75, satzbau::satz(75)); }},
    {"Beitragsgrundlage40Kasse0", [] { return eingabe(40, satzbau::satz(40), 0); }},
    {"Arbeitsstaette45", [] { return eingabe(45, satzbau::satz(45)); }},
    {"Schwerarbeit65Arten130", [] {
         // Each entry is two digits of kind and two groups of four: 01 0101 0303, then 03 1504
         // 0530, then 00 0101 0101. The last has kind 0 and must not show up as a row.
         return eingabe(65, schwerarbeit(QStringLiteral("0101010303") + QStringLiteral("0315040530") + QStringLiteral("0001010101")));
     }},
    {"Schwerarbeit65Alle26", [] {
         QString e;
         // Fills the area exactly, 26 times 10 characters, with the kinds running 1 to 6 in turn.
         // For i = 0 the entry is 0101010112, for i = 25 it is 0226010112.
         for (int i = 0; i < 26; ++i)
             e += QStringLiteral("%1").arg(i % 6 + 1, 2, 10, QLatin1Char('0'))
                  + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')) + QStringLiteral("01") + QStringLiteral("0112");
         return eingabe(65, schwerarbeit(e));
     }},
    {"Lohnzettel200KorrOdStorno", [] {
         // The given texts go in after the layout values, so this minus replaces the plus that
         // satzbau::satz put in front of the signed amount.
         return lohnzettelEingabe(200, satzbau::satz(200, {{276, QStringLiteral("-")}}), U("Korr. od.Storno Lohnzettel Finanz"));
     }},
    {"Jahreslohnzettel202DritterKorrektur", [] {
         // The employer list is filled up to 980 characters and the three records follow from
         // character 981. Each carries its running number at 60, so the listing reveals which one
         // was cut out.
         QString datei = satzbau::arbeitgeberliste().leftJustified(980);
         for (int i = 1; i <= 3; ++i)
             datei += satzbau::satz(202, {{60, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))}});
         const std::optional<Satzlayouts::Schnitt> s = Satzlayouts::Schneiden(202, datei, 3);
         // If nothing could be cut, an empty record is drawn instead of dereferencing an empty
         // optional.
         Eingabe e = lohnzettelEingabe(202, s ? s->satz : QString(), U("Korrektur Jahreslohnzettel Finanz"));
         return e;
     }},
    {"Mitteilung203", [] {
         return lohnzettelEingabe(203, satzbau::satz(203, {{293, QStringLiteral("7654321")}}), U("Mitteilungen nach § 109"));
     }},
    {"OhneLayoutNurKopf", [] { return eingabe(50, QString(400, QLatin1Char('z'))); }},
};

// A class of its own, since TEST_P needs the parameter interface while the TEST_F tests use the
// plain fixture.
class Familien : public SatzinhaltTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(Familien, GoldenesListing)
{
    const Fall& f = GetParam();
    const druck::Druckauftrag& a = zeichnen(f.eingabe());
    EXPECT_EQ(a.seiten.size(), f.seiten);
    EXPECT_EQ(a.format.ausrichtung, 1);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("Satzinhalt_%1.txt").arg(U(f.name))));
}

// The generator replaces GoogleTest's running numbers by the case names, so a single family can be
// selected with a filter.
INSTANTIATE_TEST_SUITE_P(Tabelle, Familien, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// What the listings show, named: the values and the parts each family adds.
TEST_F(SatzinhaltTest, WerteUndTeileDerFamilien)
{
    // Draws anew on every call and returns the texts of one page as a copy. The list's contains
    // and count compare whole texts, not parts of them; at() throws if the page does not exist.
    auto texte = [&](const Eingabe& e, int seite = 0) { return zeichnen(e).seiten.at(size_t(seite)).texte(); };
    QStringList t = texte(kFaelle[0].eingabe());
    EXPECT_TRUE(t.contains(U("03, Anmeldung")));
    EXPECT_TRUE(t.contains(U("Oberösterreichische Geb.Krankenkasse")));
    EXPECT_TRUE(t.contains(U("Versicherungsnummer:")));
    EXPECT_TRUE(t.contains(U("05.2010"))) << "field 20, a month date";
    EXPECT_TRUE(t.contains(U("123,45"))) << "field 34";
    // Two separate texts prove the break after 44 characters: unbroken, the 62 characters would be
    // one text and neither check would match.
    EXPECT_TRUE(t.contains(QString(44, QLatin1Char('A'))));
    EXPECT_TRUE(t.contains(QString(18, QLatin1Char('B'))));
    EXPECT_TRUE(t.contains(U("0732 777 888"))) << "telephone from 919";
    EXPECT_TRUE(t.contains(U("Tischlerei Berger GmbH")));
    EXPECT_TRUE(t.contains(U("Erläuterungen:")));

    t = texte(kFaelle[7].eingabe());  // 40 with fund 0
    EXPECT_TRUE(t.contains(U("40, Lohnzettel SV")));
    // With fund 0 the word may appear as the caption but not as part of a fund name, since
    // Kassentext gives an empty text for 0.
    for (const QString& s : t)
        EXPECT_FALSE(s.contains(U("Krankenkasse")) && s != U("Krankenkasse:")) << s.toStdString();
    EXPECT_TRUE(t.contains(U("   9= sonstige Arbeiter bzw. Angestellte ohne PV")));

    // This reference is good only until the next drawing, which the call of texte for case 9
    // starts.
    const druck::Druckauftrag& zwei = zeichnen(kFaelle[4].eingabe());  // 70
    ASSERT_EQ(zwei.seiten.size(), 2u);
    EXPECT_NE(zwei.seiten[0].textSuchen(U("Fortsetzung Blatt 2")), nullptr);
    EXPECT_NE(zwei.seiten[1].textSuchen(U("B l a t t  2")), nullptr);
    // The second sheet spells the fund out in full, where the notification's head has the short
    // form Geb.Krankenkasse.
    EXPECT_NE(zwei.seiten[1].textSuchen(U("Oberösterreichische Gebietskrankenkasse")), nullptr);
    EXPECT_NE(zwei.seiten[1].textSuchen(U("Teilentgelt - Prozente:")), nullptr);

    t = texte(kFaelle[9].eingabe());  // 65 kinds 1, 3, 0
    // The kind 0 entry holds 0101 twice, so a count of 1 shows that it was skipped and that the
    // kind 1 entry was drawn once.
    EXPECT_EQ(t.count(U("0101")), 1);
    EXPECT_EQ(t.count(U("1504")), 1);
    EXPECT_TRUE(t.contains(U("Z1 - Schicht- oder Wechseldienst")));
    t = texte(kFaelle[10].eingabe());
    // Every entry ends in 0112, and no first group can equal it because those end in 01, so 26
    // means one row per entry.
    EXPECT_EQ(t.count(U("0112")), 26);

    t = texte(kFaelle[11].eingabe());  // 200
    EXPECT_TRUE(t.contains(U("Korrektur/Storno Lohnzettel Finanz")));
    EXPECT_TRUE(t.contains(U("-1.234,56"))) << "field 34 with the sign character -";
    EXPECT_TRUE(t.contains(U("Tischlerei Berger")));
    EXPECT_TRUE(t.contains(U("0732 1234")));
    t = texte(kFaelle[12].eingabe());  // third employee of 202
    EXPECT_TRUE(t.contains(U("Korrektur/Storno Lohnzettel Finanz")));
    t = texte(kFaelle[13].eingabe());  // 203
    EXPECT_TRUE(t.contains(U("Mitteilungen § 109")));
    EXPECT_TRUE(t.contains(U("7654321")));
}

// The same record on paper: what stands relative to the margin moves 8 mm, the rest stays. The dot
// leaders are measured with the device's own metrics, so their length differs (a leader that just
// fits may drop out); their right end moves with the margin.
TEST_F(SatzinhaltTest, VorschauUndPapierNurUmDenRandVerschoben)
{
    // Splits a page into dot leaders, collected in punkte, and the remaining texts and lines,
    // which are returned. The latter can then be compared pairwise even when the number of leaders
    // differs.
    auto ohnePunkte = [](const druck::Seite& s, std::vector<druck::Operation>& punkte) {
        std::vector<druck::Operation> r;
        for (const druck::Operation& o : s.operationen)
            if (o.art == druck::Art::Text || o.art == druck::Art::Linie)  // the preview's own marks aside
                (o.text.startsWith(QLatin1Char('.')) ? punkte : r).push_back(o);
        return r;
    };
    // A one-page notification, the two-page confirmation and a wage slip, which differ in what is
    // tied to the margin.
    for (int i : {0, 4, 11}) {
        // Copies, because the second drawing uses the same printer.
        const druck::Druckauftrag vorschau = zeichnen(kFaelle[i].eingabe(), true);
        const druck::Druckauftrag papier = zeichnen(kFaelle[i].eingabe(), false);
        ASSERT_EQ(vorschau.seiten.size(), papier.seiten.size()) << kFaelle[i].name;
        for (size_t s = 0; s < vorschau.seiten.size(); ++s) {
            std::vector<druck::Operation> pv, pp;
            const std::vector<druck::Operation> v = ohnePunkte(vorschau.seiten[s], pv);
            const std::vector<druck::Operation> p = ohnePunkte(papier.seiten[s], pp);
            ASSERT_EQ(v.size(), p.size()) << kFaelle[i].name;
            for (size_t k = 0; k < v.size(); ++k) {
                EXPECT_EQ(v[k].text, p[k].text) << kFaelle[i].name;
                EXPECT_NEAR(v[k].p1.y(), p[k].p1.y(), 1e-9);
                const double dx = p[k].p1.x() - v[k].p1.x();
                // This and the next two conditions name what stands at fixed page coordinates: the
                // heading at the top, the wage slip's values at 110, and the explanations at the
                // lower right of the first case.
                const bool absolut = v[k].text == U("Inhalt des Datensatzes:") && v[k].p1.y() < 20;
                const bool lohnzettelWert = i == 11 && std::abs(v[k].p1.x() - 110) < 1e-9;
                const bool erlaeuterung = i == 0 && v[k].p1.y() >= 275 && v[k].p1.x() >= 140 - 1e-9;
                if (absolut || lohnzettelWert || erlaeuterung || v[k].text == U("Fortsetzung Blatt 2")
                    || v[k].text == U("B l a t t  2"))
                    EXPECT_NEAR(dx, 0, 0.1) << v[k].text.toStdString();  // right-aligned texts: the device's widths
                else if (v[k].art == druck::Art::Linie)
                    EXPECT_NEAR(p[k].p2.x(), v[k].p2.x(), 1e-9);
                else
                    EXPECT_NEAR(dx, 8, 0.1) << kFaelle[i].name << " " << v[k].text.toStdString();
            }
            EXPECT_NEAR(double(pv.size()), double(pp.size()), 6) << kFaelle[i].name;
            const double versatz = i == 11 ? 0 : 8;  // the wage slip's leaders end at 103 on both
            // Leaders are paired by index and compared only if they stand at the same height. A
            // leader ending at 78 in the preview must end at 86 on paper, while a wage slip's
            // stays at 103.
            for (size_t k = 0; k < std::min(pv.size(), pp.size()); ++k) {
                if (std::abs(pv[k].p1.y() - pp[k].p1.y()) > 1e-9)
                    continue;  // a leader that dropped out on one device
                EXPECT_NEAR(pp[k].p1.x() + pp[k].breite, pv[k].p1.x() + pv[k].breite + versatz, 0.05) << pv[k].p1.y();
            }
        }
    }
}

TEST_F(SatzinhaltTest, LangeBeschriftungOhnePunkte)
{
    const druck::Druckauftrag& a = zeichnen(kFaelle[3].eingabe());
    const druck::Seite& s = a.seiten.at(0);
    const druck::Operation* lang = s.textSuchen(U("Entgelt vor Antritt Familienhospiz-Karenz:"));
    ASSERT_NE(lang, nullptr);
    const druck::Operation* kurz = s.textSuchen(U("Vorname:"));
    ASSERT_NE(kurz, nullptr);
    int punkteLang = 0, punkteKurz = 0;
    // Leaders are assigned to a caption by equal height, since a recorded operation does not say
    // which caption it belongs to.
    for (const druck::Operation& o : s.operationen) {
        if (!o.text.startsWith(QLatin1Char('.')))
            continue;
        if (std::abs(o.p1.y() - lang->p1.y()) < 1e-9)
            ++punkteLang;
        if (std::abs(o.p1.y() - kurz->p1.y()) < 1e-9) {
            ++punkteKurz;
            EXPECT_NEAR(o.p1.x() + o.breite, 10 + 68, 1e-6) << "right-aligned at the leader's end";
        }
    }
    EXPECT_EQ(punkteLang, 0) << "no room for dots";
    EXPECT_EQ(punkteKurz, 1);
}

TEST_F(SatzinhaltTest, TitelNachSatzartUndKennzeichen)
{
    // The flags do not act alike on all types: cancellation alone leaves 200 at its plain title
    // but changes 202, and 204 reacts to cancellation but not to correction.
    struct { int art; bool k; bool s; const char* titel; } faelle[] = {
        {3, false, false, "03, Anmeldung"},
        {40, false, false, "40, Lohnzettel SV"},
        {42, false, false, "42, Storno Lohnzettel SV"},
        {86, false, false, "86, Richtigstellung Abmeldung Familienhospiz"},
        {200, false, false, "Lohnzettel Finanz"},
        {200, true, false, "Korrektur/Storno Lohnzettel Finanz"},
        {200, false, true, "Lohnzettel Finanz"},
        {201, false, false, "Lohnzettel Auslandstätigkeit"},
        {201, true, false, "Korrektur/Storno Lohnzettel Finanz"},
        {202, false, true, "Korrektur/Storno Lohnzettel Finanz"},
        {203, false, false, "Mitteilungen § 109"},
        {203, true, false, "Korrektur/Storno Mitteilungen § 109"},
        {204, false, false, "Lohnzettel §69(5)"},
        {204, true, false, "Lohnzettel §69(5)"},
        {204, false, true, "Storno §69(5)-Lohnzettel"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Titel(f.art, f.k, f.s), U(f.titel)) << f.art << f.k << f.s;
}

TEST_F(SatzinhaltTest, AuswahlUndKennzeichenNachArtDerMeldung)
{
    // The wording decides, with exceptions: the combined correction or cancellation text sets only
    // the correction flag, and cancelling a contribution statement sets neither.
    struct { const char* art; Auswahl a; bool k; bool s; } faelle[] = {
        {"Anmeldung", Auswahl::Anzeigen, false, false},
        {"Korr. od.Storno Lohnzettel Finanz", Auswahl::Anzeigen, true, false},
        {"LZ Finanz (Jahres-LZ)", Auswahl::Datei, false, false},
        {"Korrektur Jahreslohnzettel Finanz", Auswahl::Datei, true, false},
        {"Storno Jahreslohnzettel Finanz", Auswahl::Datei, false, true},
        {"Mitteilungen nach § 109", Auswahl::Datei, false, false},
        {"Korrektur Mitteilungen", Auswahl::Datei, true, false},
        {"Storno Mitteilungen", Auswahl::Datei, false, true},
        {"LZ Finanz §69(5)", Auswahl::Datei, false, false},
        {"Storno §69(5)-Lohnzettel", Auswahl::Datei, false, true},
        {"Beitragsnachweisung", Auswahl::Beitragsnachweis, false, false},
        {"Storno Beitragsnachweisung", Auswahl::Beitragsnachweis, false, false},
        {"Nachtrag/Gutschrift BN", Auswahl::Nachtrag, false, false},
        {"Lohnzettel SV (Jahres-BGN)", Auswahl::Anzeigen, false, false},
    };
    for (const auto& f : faelle) {
        // Both start as true, so the rows expecting false prove that the function clears the flags
        // and does not merely set them.
        bool k = true, s = true;
        EXPECT_EQ(AuswahlNachArt(U(f.art), k, s), f.a) << f.art;
        EXPECT_EQ(k, f.k) << f.art;
        EXPECT_EQ(s, f.s) << f.art;
    }
}

TEST_F(SatzinhaltTest, KassentextUndDvr)
{
    EXPECT_EQ(Kassentext(0, false), QString());
    EXPECT_EQ(Kassentext(15, false), U("Steiermärkische Geb.Krankenkasse"));
    EXPECT_EQ(Kassentext(15, true), U("Steiermärkische Gebietskrankenkasse"));
    // The table has 20 entries, 0 to 19, so 20 is the first number past its end; -3 covers the
    // other side.
    EXPECT_EQ(Kassentext(20, false), U("20")) << "beyond the fund table: the number";
    EXPECT_EQ(Kassentext(-3, true), U("-3"));

    gFirmaDVRNummer[2] = 7654321;
    gDatenverarbeiterAktiv = 0;
    EXPECT_EQ(DvrText(2), U("7654321"));
    // A nonzero flag makes the data processor's number take precedence over the number of firm 2.
    gDatenverarbeiterAktiv = -1;
    gDatenverarbeiterDVRNummer = 1112223;
    EXPECT_EQ(DvrText(2), U("1112223"));
    gDatenverarbeiterDVRNummer = 123456;
    EXPECT_EQ(DvrText(2), U("0123456")) << "seven digits, as the record file carries it";
    gDatenverarbeiterAktiv = 0;
    gFirmaDVRNummer[2] = 4711;
    EXPECT_EQ(DvrText(2), U("0004711"));
    // These globals are not covered by the fixture's TearDown, so they are reset here; the flag is
    // already back at 0.
    gDatenverarbeiterDVRNummer = 0;
    gFirmaDVRNummer[2] = 0;
}

TEST_F(SatzinhaltTest, AbgelehnterDruckZeichnetNichts)
{
    gDruckername.clear();
    // Calls Zeichnen directly, because the fixture's helper expects success.
    EXPECT_FALSE(Zeichnen(*dru, true, kFaelle[0].eingabe()));
    EXPECT_TRUE(m_meldungen->enthaelt(U("keinen Drucker installiert")));
    EXPECT_TRUE(dru->Auftrag().seiten.empty());
}

} // namespace
