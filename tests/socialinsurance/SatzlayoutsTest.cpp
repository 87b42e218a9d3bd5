// The layout tables of the notification records and the pure functions of the content view: the
// field values by display code, the wrap, the heavy-work entries, the employees of a wage-slip file
// and the cut of a record out of the outbox text (with the rows that do not hold a whole view).
#include "OrvTest.h"
#include "Golden.h"
#include "Satzbau.h"
#include "Testnamen.h"

#include "socialinsurance/Satzlayouts.h"

#include <gtest/gtest.h>

using namespace Satzlayouts;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// ---- Field values as a table: stored characters -> shown text
struct WertFall {
    const char* name;
    const char* satz;   // the record from position 1 (a field at position 2 leaves room for a sign)
    // Counted from 1 and not from 0: position 5 of "abcdef" starts at the "e".
    int position;
    int laenge;
    // The display code picks the conversion, and the same digits read differently under another
    // one: 00052010 gives "05.2010" with 6 and "00.05.2010" with 5.
    int code;
    const char* erwartet;
};
void PrintTo(const WertFall& f, std::ostream* os) { *os << f.name; }

class FeldWertTest : public orvtest::OrvTest, public ::testing::WithParamInterface<WertFall> {};
class SatzlayoutsTest : public orvtest::OrvTest {};

TEST_P(FeldWertTest, WieGezeigt)
{
    const WertFall& f = GetParam();
    EXPECT_EQ(FeldWert(U(f.satz), f.position, f.laenge, f.code), U(f.erwartet));
}

// A value of nothing but zeros shows as blank under the codes 1, 3, 6 and 7, while text (0) keeps
// its "0". Code 7 takes the sign from the character before the field, so a field at position 2
// finds its "+" or "-" at position 1. A field that starts behind the record's end is empty, and
// one that straddles the end gives what is there.
const WertFall kWerte[] = {
    {"MonatsdatumTag00", " 00052010", 2, 8, 6, "05.2010"},
    {"MonatsdatumTag15", " 15052010", 2, 8, 6, "15.05.2010"},
    {"MonatsdatumNull", " 00000000", 2, 8, 6, ""},
    {"DatumTag00BleibtVoll", " 00052010", 2, 8, 5, "00.05.2010"},
    {"DatumLeer", "         ", 2, 8, 5, ""},
    {"Hundertstel12345", " 00012345", 2, 8, 3, "123,45"},
    {"HundertstelNull", " 00000000", 2, 8, 3, ""},
    {"Geschlecht0Leer", " 0", 2, 1, 1, ""},
    {"Geschlecht1", " 1", 2, 1, 1, "1"},
    {"ZahlBehaeltNullen06", " 06", 2, 2, 1, "06"},
    {"Zahl00Leer", " 00", 2, 2, 1, ""},
    {"Anzahl5", " 005", 2, 3, 2, "5,00"},
    {"VorzeichenPlus", "+0000123456", 2, 10, 7, "1.234,56"},
    {"VorzeichenMinus", "-0000123456", 2, 10, 7, "-1.234,56"},
    {"VorzeichenLeer", "           ", 2, 10, 7, ""},
    {"VorzeichenNull", "-0000000000", 2, 10, 7, ""},
    {"TextGetrimmt", "  Linz    ", 1, 10, 0, "Linz"},
    {"TextNullBleibt", " 0", 2, 1, 0, "0"},
    {"JenseitsDesSatzesLeer", "abc", 10, 5, 0, ""},
    {"TeilweiseJenseits", "abcdef", 5, 10, 0, "ef"},
};
INSTANTIATE_TEST_SUITE_P(Tabelle, FeldWertTest, ::testing::ValuesIn(kWerte),
                         [](const ::testing::TestParamInfo<WertFall>& i) { return std::string(i.param.name); });

TEST_F(SatzlayoutsTest, MindestangabenFeld9NachSatzart)
{
    // The same stored value: a date for 30 and 31, a month date for 32 and 33.
    const QString satz = satzbau::satz(30, {{260, QStringLiteral("00052010")}}, false);
    for (int art : {30, 31, 32, 33}) {
        const std::optional<Layout> l = LayoutFuer(art);
        ASSERT_TRUE(l);
        // The field is taken by its index, the sixth on the first sheet, so its number is checked
        // before its value: a row inserted ahead of it would otherwise compare another field.
        const Feld& f9 = l->felder.at(5);
        ASSERT_EQ(f9.nummer, 9);
        // The record stays the same for the four types, so the difference can come only from the
        // code that LayoutFuer hands out for each.
        EXPECT_EQ(FeldWert(satz, f9.position, f9.laenge, f9.code), art < 32 ? U("00.05.2010") : U("05.2010")) << art;
    }
}

TEST_F(SatzlayoutsTest, UmbruchNachDerLaenge)
{
    const QString wert = QString(44, QLatin1Char('A')) + QString(18, QLatin1Char('B'));
    const Umbruch u = Umbrechen(wert, 44);
    EXPECT_EQ(u.zeile, QString(44, QLatin1Char('A')));
    EXPECT_EQ(u.rest, QString(18, QLatin1Char('B')));
    EXPECT_EQ(Umbrechen(QStringLiteral("kurz"), 44).rest, QString());
    EXPECT_EQ(Umbrechen(wert, 0).zeile, wert) << "no wrap length: one line";
    // The insured-person notification wraps "Beschäftigungstage:" after 44 and "Änderungscode:" after 45.
    const std::optional<Layout> l = LayoutFuer(3);
    ASSERT_TRUE(l);
    int umbrueche = 0;
    for (const Feld& f : l->felder)
        if (f.umbruch) {
            ++umbrueche;
            EXPECT_EQ(f.umbruch, f.nummer == 53 ? 44 : 45) << f.nummer;
        }
    EXPECT_EQ(umbrueche, 2);
}

// The tables as one listing, checked once against the layouts and kept as the reference.
TEST_F(SatzlayoutsTest, TabellenAlsListing)
{
    QString s;
    for (const Layout& l : AlleLayouts()) {
        s += QStringLiteral("Familie %1 (Länge %2):").arg(l.familie).arg(l.satzlaenge);
        for (int a : l.satzarten)
            s += QLatin1Char(' ') + QString::number(a);
        s += QLatin1Char('\n');
        // Counts only the sheets that have fields, since an empty list is skipped before the
        // number moves on.
        int blatt = 1;
        for (const auto* felder : {&l.felder, &l.felder2}) {
            if (felder->empty())
                continue;
            s += QStringLiteral(" Blatt %1\n").arg(blatt++);
            // A code of -1 is listed as 5/6, date or month date, because this listing walks the
            // shared layouts and asks for no single record type.
            for (const Feld& f : *felder)
                s += QStringLiteral("  %1 %2 %3 %4 %5 |%6|%7%8\n")
                         .arg(f.nummer, 3)
                         .arg(f.position, 4)
                         .arg(f.laenge, 3)
                         .arg(f.code == -1 ? QStringLiteral("5/6") : QString::number(f.code), 3)
                         .arg(f.umbruch, 2)
                         .arg(f.beschriftung)
                         .arg(f.davor ? QStringLiteral(" davor %1").arg(f.davor) : QString())
                         .arg(f.danach ? QStringLiteral(" danach %1").arg(f.danach) : QString());
        }
        for (const Erlaeuterungen* e : {&l.erlaeuterungen, &l.erlaeuterungen2})
            for (const QString& z : e->zeilen)
                s += QStringLiteral(" Erl. |%1|\n").arg(z);
        s += QStringLiteral(" Kopf: Name %1, Telefon %2 %3\n")
                 .arg(l.arbeitgebername)
                 .arg(l.telefonBeschriftung)
                 .arg(l.telefon == Telefonquelle::Satz ? QString::number(l.telefonPosition)
                      : l.telefon == Telefonquelle::Arbeitgeberliste ? QStringLiteral("Liste")
                                                                      : QStringLiteral("-"));
    }
    EXPECT_TRUE(orvtest::WieErwartet(s.toUtf8(), QStringLiteral("Satzlayouts.txt")));
}

TEST_F(SatzlayoutsTest, KeinFeldReichtUeberDenSatz)
{
    for (const Layout& l : AlleLayouts())
        for (const auto* felder : {&l.felder, &l.felder2})
            for (const Feld& f : *felder) {
                if (f.nummer == 0)
                    continue;
                // Code 7 reads its sign one place before the field, so such a field cannot begin
                // at position 1.
                EXPECT_GE(f.position, f.code == 7 ? 2 : 1) << l.familie.toStdString() << " " << f.nummer;
                EXPECT_LE(f.position + f.laenge - 1, l.satzlaenge) << l.familie.toStdString() << " " << f.nummer;
            }
    for (const Layout& l : AlleLayouts()) {
        if (l.telefon == Telefonquelle::Satz) {
            EXPECT_GT(l.telefonPosition, 70) << "behind the employer name";
            // The telephone text is allowed for with 45 places, so one that starts at 71 needs a
            // record of at least 115.
            EXPECT_LE(l.telefonPosition + 45 - 1, l.satzlaenge) << l.familie.toStdString();
        }
    }
}

TEST_F(SatzlayoutsTest, NachschlagenNachSatzart)
{
    // Both ends of a range and the odd one out are tried: 203 lies between 202 and 204 but has a
    // layout family of its own.
    struct { int art; const char* familie; } faelle[] = {{3, "3-17"}, {17, "3-17"}, {7, "3-17"}, {33, "30-33"}, {86, "80-86"},
                                                          {71, "70-71"}, {76, "75-76"}, {42, "40-42"}, {46, "45-46"},
                                                          {66, "65-66"}, {201, "200-202,204"}, {204, "200-202,204"},
                                                          {203, "203"}};
    for (const auto& f : faelle) {
        const std::optional<Layout> l = LayoutFuer(f.art);
        ASSERT_TRUE(l) << f.art;
        EXPECT_EQ(l->familie, U(f.familie)) << f.art;
    }
    // Numbers just outside a range or in a gap between two, where a comparison with the wrong
    // bound would return a neighbour's layout.
    for (int art : {0, 2, 18, 20, 21, 23, 34, 50, 99, 199, 205})
        EXPECT_FALSE(LayoutFuer(art)) << art;
}

TEST_F(SatzlayoutsTest, SchwerarbeitArten130)
{
    // Index 501 is position 502. Each entry has ten characters, two for the kind and four each for
    // start and end: 0101010303 is kind 1 from 0101 to 0303. The third entry has kind 00 and is
    // passed over, though its start and end are filled.
    QString satz(800, QLatin1Char(' '));
    satz.replace(501, 30, QStringLiteral("0101010303") + QStringLiteral("0315040530") + QStringLiteral("0001010101"));
    const std::vector<Schwerarbeitseintrag> e = Schwerarbeitseintraege(satz);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0], (Schwerarbeitseintrag{1, U("Z1 - Schicht- oder Wechseldienst"), QStringLiteral("0101"), QStringLiteral("0303")}));
    EXPECT_EQ(e[1], (Schwerarbeitseintrag{3, QString(), QStringLiteral("1504"), QStringLiteral("0530")}));
    QString voll(800, QLatin1Char(' '));
    // Fills every slot: the last of 26 covers the indexes 751 to 760, so the 800 characters are
    // enough and replace does not lengthen the record.
    for (int i = 0; i < kSchwerarbeitEintraege; ++i)
        voll.replace(501 + 10 * i, 10, QStringLiteral("0601010202"));
    EXPECT_EQ(Schwerarbeitseintraege(voll).size(), 26u);
    EXPECT_TRUE(Schwerarbeitseintraege(QString()).empty());
}

TEST_F(SatzlayoutsTest, DienstnehmerDerDateiAuchKurzesLetztesStueck)
{
    // One slice of 980 characters with the number at index 59 and the name at index 122. The
    // filler j is neither a blank nor a digit, so a read that misses its field shows up in the
    // result.
    auto stueck = [](int dn, const QString& name) {
        QString s(980, QLatin1Char('j'));
        s.replace(59, 5, QStringLiteral("%1").arg(dn, 5, 10, QLatin1Char('0')));
        s.replace(122, 37, name.leftJustified(37));
        return s;
    };
    // The employer list fills the first slice, so the first employee starts at index 980.
    // leftJustified pads but does not cut, and the size check below would fail if the list outgrew
    // its slice.
    const QString kopf = satzbau::arbeitgeberliste().leftJustified(980);
    const QString datei = kopf + stueck(1, U("Eins Emil")) + stueck(2, U("Zwei Zita")) + stueck(3, U("Drei Dora"));
    ASSERT_EQ(datei.size() - 980, 2940);
    EXPECT_EQ(DienstnehmerDerDatei(datei),
              (std::vector<Dienstnehmer>{{QStringLiteral("00001"), U("Eins Emil")}, {QStringLiteral("00002"), U("Zwei Zita")},
                                         {QStringLiteral("00003"), U("Drei Dora")}}));
    // A short last slice is a line too, with what it holds.
    const std::vector<Dienstnehmer> kurz = DienstnehmerDerDatei(datei + stueck(4, U("Vier Vera")).left(130));
    ASSERT_EQ(kurz.size(), 4u);
    // 130 characters keep the indexes 122 to 129 of the name field, which is eight characters:
    // "Vier Ver".
    EXPECT_EQ(kurz.back(), (Dienstnehmer{QStringLiteral("00004"), U("Vier Ver")}));
    EXPECT_TRUE(DienstnehmerDerDatei(kopf).empty());
}

TEST_F(SatzlayoutsTest, SchneidenDerLohnzettelUndUnvollstaendigeZeilen)
{
    // The employer list takes the first slice and each employee's slice is filled with its own
    // digit, so a cut that starts too early picks up the digit before.
    QString datei = satzbau::arbeitgeberliste().leftJustified(980);
    for (int i = 1; i <= 3; ++i)
        datei += QString(980, QChar(u'0' + i));
    // The third employee: positions 2,941 to 3,920.
    std::optional<Schnitt> s = Schneiden(202, datei, 3);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->satz, datei.mid(2940, 980));
    EXPECT_EQ(s->satz, QString(980, QLatin1Char('3')));
    EXPECT_EQ(s->arbeitgebername, U("Tischlerei Berger"));
    EXPECT_EQ(s->telefon, U("0732 1234"));
    // Employee 4 would start at index 3920, which is the size of the file.
    EXPECT_FALSE(Schneiden(202, datei, 4)) << "beyond the file";
    EXPECT_FALSE(Schneiden(202, datei, 0));
    EXPECT_FALSE(Schneiden(203, QString(980, QLatin1Char(' ')) + QString(980, QLatin1Char('1')), 1)) << "no employer list";
    // The list's items are separated by #, and this one breaks off after the name, so there is
    // nothing to take from item 8.
    EXPECT_FALSE(Schneiden(204, QStringLiteral("46#1#Name#").leftJustified(980) + QString(980, QLatin1Char('1')), 1))
        << "no item 8";

    // Here the order is reversed: the record comes first and the employer list behind it, and no
    // employee number is needed.
    const QString einzeln = QString(980, QLatin1Char('L')) + satzbau::arbeitgeberliste();
    s = Schneiden(200, einzeln);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->satz, QString(980, QLatin1Char('L')));
    EXPECT_EQ(s->telefon, U("0732 1234"));
    EXPECT_FALSE(Schneiden(201, QString(980, QLatin1Char('L')))) << "no employer list";

    // For type 3 the text is the record as it stands: three characters are accepted, an empty text
    // is refused.
    s = Schneiden(3, QStringLiteral("abc"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->satz, QStringLiteral("abc"));
    EXPECT_FALSE(Schneiden(3, QString())) << "an empty record";
}

} // namespace
