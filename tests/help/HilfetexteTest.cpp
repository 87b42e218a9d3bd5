// The help text store: the conversion of the markup into rich text, the catalogue of every topic
// (titles and figures read back from the raw text), the chapter-10 references and the statutory
// values of the payroll year filled in on every fetch.
#include "OrvTest.h"
#include "Golden.h"
#include "Testnamen.h"
#include "Grundlagen/basStartWerte.h"
#include "help/Programmbeschreibung.h"
#include "help/basHilfeLohn.h"
#include "platform/Rtf.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTextDocument>
#include <set>

namespace {

// A fixed header, so that whole results can be compared character by character. The colour table
// starts with an empty entry for the default colour 0; then 1 is green, 2 dark blue and 3 black.
// The header selects colour 1, in which the title appears until the conversion switches to \cf0.
// Sizes are in half points: \fs24 is 12 points.
const QString kKopf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f1\\fnil\\fcharset0 MS Sans Serif;}}")
                    + QStringLiteral("{\\colortbl;\\red0\\green128\\blue0;\\red0\\green0\\blue128;\\red0\\green0\\blue0;}")
                    + QStringLiteral("\\viewkind4\\uc1\\pard\\cf1\\f0\\fs24 ");
// The last brace closes the group that the header opens. Without this trailer the rich text would
// be incomplete.
const QString kEnde = QStringLiteral("\\par \\lang1031\\fs16 \\par }");
// Switches a sub-heading to bold, green and 10 points; kFettAus goes back to normal weight, the
// default colour and 8 points. These fragments already stand in the raw text as rich text and are
// not written in the bracket markup.
const QString kFettAn = QStringLiteral("\\b1 \\fs20 \\cf1 ");
const QString kFettAus = QStringLiteral(" \\b0 \\cf0 \\fs16 ");

// The values of 2010 as the examples name them.
basHilfeLohn::Jahreswerte werte2010()
{
    basHilfeLohn::Jahreswerte w;
    w.jahr = 2010;
    w.hoechstbeitragsgrundlageTag = 137;
    w.geringfuegigkeitsgrenzeTag = 28.13;
    w.geringfuegigkeitsgrenzeMonat = 366.33;
    w.freigrenzeSonstigeBezuege = 2100;
    w.kirchenbeitragHoechstbetrag = 200;
    // Entry 0 is a placeholder; the monthly allowances stand at 1 to 7. The commuter topic uses 2,
    // 3 and 5 for the small allowance and 1, 4, 6 and 7 for the large one.
    w.pendlerpauschale = {0, 28.5, 52.5, 103.5, 113, 154.75, 196.75, 281};
    // Entry 0 is a placeholder here too. Entries 1 to 9 are the rates in percent from Wien to
    // Kärnten, in the order in which the topic lists them.
    w.dzSatz = {0, 0.40, 0.42, 0.36, 0.42, 0.43, 0.41, 0.44, 0.39, 0.41};
    return w;
}

class HilfetexteTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gRtfKopf = kKopf;
        gRtfEnde = kEnde;
        gRtfFettAn = kFettAn;
        gRtfFettAus = kFettAus;
        // The source is asked again on every fetch and reads m_werte through this. A test can
        // therefore change a value between two fetches without registering anything again.
        basHilfeLohn::WertequelleSetzen([this] { return m_werte; });
    }
    void TearDown() override
    {
        // The registered function points to this fixture, which is about to be destroyed, so it
        // must be taken out before a later fetch could call it.
        basHilfeLohn::WertequelleSetzen({});
        OrvTest::TearDown();
    }
    basHilfeLohn::Jahreswerte m_werte = werte2010();
};

QString roh(int k, int a, int t)
{
    // The text is both request and answer: a single star on entry asks for the raw markup, which
    // then replaces it. A key without a topic gives back an empty string.
    QString text = QStringLiteral("*");
    basHilfeLohn::HilfetextHolen(uint8_t(k), uint8_t(a), uint8_t(t), text);
    return text;
}

QString umgewandelt(int k, int a, int t)
{
    // An empty text asks for the converted topic. The result also depends on
    // gProgrammbeschreibungOffen, which decides whether the passages meant for the browser are
    // included.
    QString text;
    basHilfeLohn::HilfetextHolen(uint8_t(k), uint8_t(a), uint8_t(t), text);
    return text;
}

// The values' positions one after the other: each must stand after the one before it.
void inReihenfolge(const QString& text, const QStringList& werte)
{
    qsizetype ab = 0;
    for (const QString& w : werte) {
        const qsizetype p = text.indexOf(w, ab);
        ASSERT_GE(p, 0) << "fehlt nach Stelle " << ab << ": " << w.toStdString() << "\n" << text.toStdString();
        // The next search starts behind the value just found, so a value listed twice, such as the
        // year, must really occur twice. A failed ASSERT leaves this helper only; the calling test
        // goes on.
        ab = p + w.size();
    }
}

// ---------------------------------------------------------------- the conversion

struct Umwandlung {
    // Also becomes the name of the test case, so it must be unique and made of letters and digits,
    // without blanks.
    const char* name;
    QString roh;
    // Tells the conversion whether passages between "++" markers are kept or dropped; the markers
    // themselves disappear either way.
    bool browserOffen;
    QString rtf;  // between header and trailer
};

// GoogleTest finds this by its name and prints the case name in a failure in place of the raw
// bytes of the structure.
void PrintTo(const Umwandlung& u, std::ostream* os) { *os << u.name; }

class UmwandlungTest : public HilfetexteTest, public ::testing::WithParamInterface<Umwandlung> {};

TEST_P(UmwandlungTest, TheMarkupBecomesExactlyThisRichText)
{
    const Umwandlung& u = GetParam();
    EXPECT_EQ(basHilfeLohn::Umwandeln(u.roh, u.browserOffen), kKopf + u.rtf + kEnde);
}

// What the title "T$" turns into. Cases that are about the body put this in front of their
// expected text.
const QString kTitel = QStringLiteral("\\b1 T \\cf0 \\b0 \\par \\fs16 ");

// The cases cover the edges of the markup. Only the first '$' ends the title, and an empty title
// still gets its formatting. A bracket left open gets no closing code. Two bars in a row give two
// paragraph marks. Passages are handled pair by pair, even when the same passage occurs twice, and
// an empty text gives just header and trailer.
INSTANTIATE_TEST_SUITE_P(
    Hilfetexte, UmwandlungTest,
    ::testing::Values(
        // "[" + "Titel" + " \cf0] \par \fs16 " + body; then "|" -> " \par ", "[" -> "\b1 ", "]" -> " \b0",
        // "<" -> "\cf2 \b1 <", ">" -> "> \cf0 \b0 ".
        Umwandlung{"Beispiel", QStringLiteral("Titel$Zeile 1|[fett] <Abb.2061>"), false,
                   QStringLiteral("\\b1 Titel \\cf0 \\b0 \\par \\fs16 Zeile 1 \\par \\b1 fett \\b0 \\cf2 \\b1 <Abb.2061> \\cf0 \\b0 ")},
        Umwandlung{"Absatz", QStringLiteral("T$a||b"), false, kTitel + QStringLiteral("a \\par  \\par b")},
        Umwandlung{"OffeneKlammer", QStringLiteral("T$[fett bis zum Ende"), false, kTitel + QStringLiteral("\\b1 fett bis zum Ende")},
        Umwandlung{"OhneDollar", QStringLiteral("ohne Titel|Zeile"), false, QStringLiteral("ohne Titel \\par Zeile")},
        Umwandlung{"DollarVorne", QStringLiteral("$Text"), false, QStringLiteral("\\b1  \\cf0 \\b0 \\par \\fs16 Text")},
        Umwandlung{"ZweiterDollar", QStringLiteral("T$mit chr$(13) weiter"), false, kTitel + QStringLiteral("mit chr$(13) weiter")},
        Umwandlung{"DoppelterRueckstrich", QStringLiteral("T$C:\\\\Daten\\\\"), false, kTitel + QStringLiteral("C:\\\\Daten\\\\")},
        Umwandlung{"PassageOffen", QStringLiteral("T$a++<Abb.1>++b"), true,
                   kTitel + QStringLiteral("a\\cf2 \\b1 <Abb.1> \\cf0 \\b0 b")},
        Umwandlung{"PassageGeschlossen", QStringLiteral("T$a++<Abb.1>++b"), false, kTitel + QStringLiteral("ab")},
        Umwandlung{"ZweiPassagen", QStringLiteral("T$a++x1++b++y2++c"), false, kTitel + QStringLiteral("abc")},
        Umwandlung{"GleichePassageZweimal", QStringLiteral("T$a++xy++b++xy++c"), false, kTitel + QStringLiteral("abc")},
        Umwandlung{"EinsamesZeichen", QStringLiteral("T$a++b"), false, kTitel + QStringLiteral("ab")},
        Umwandlung{"EinsamesZeichenOffen", QStringLiteral("T$a++b"), true, kTitel + QStringLiteral("ab")},
        // One character between the markers is too little: both are lone markers.
        Umwandlung{"ZuKurzePassage", QStringLiteral("T$a++x++b"), false, kTitel + QStringLiteral("axb")},
        Umwandlung{"Leer", QString(), false, QString()}),
    [](const ::testing::TestParamInfo<Umwandlung>& i) { return std::string(i.param.name); });

// The raw text holds two backslashes because a single one would start an RTF control word. This
// test goes on through the RTF reader, since only there do the two become the one the user sees.
TEST_F(HilfetexteTest, ADoubledBackslashShowsAsOneInThePane)
{
    QTextDocument d;
    ASSERT_TRUE(rtf::RtfLesen(basHilfeLohn::Umwandeln(QStringLiteral("Pfad$C:\\\\Daten\\\\"), false), d));
    EXPECT_TRUE(d.toPlainText().contains(QStringLiteral("C:\\Daten\\"))) << d.toPlainText().toStdString();
}

TEST_F(HilfetexteTest, ARawRequestGetsTheMarkupAndAnyOtherTextTheConvertedTopic)
{
    const QString r = roh(0, 0, 2);
    EXPECT_TRUE(r.startsWith(QStringLiteral("Tastenbelegung$")));
    // Only exactly one star is a raw request. Empty text, old contents and even two stars must be
    // overwritten with the converted topic.
    for (const QString& eingang : {QString(), QStringLiteral("alter Inhalt"), QStringLiteral("**")}) {
        QString text = eingang;
        basHilfeLohn::HilfetextHolen(0, 0, 2, text);
        EXPECT_EQ(text, basHilfeLohn::Umwandeln(r, false));
    }
    gProgrammbeschreibungOffen = -1;
    EXPECT_EQ(umgewandelt(1, 5, 0), basHilfeLohn::Umwandeln(roh(1, 5, 0), true));
    // The flag is global and outlives this test, so it is set back to closed.
    gProgrammbeschreibungOffen = 0;
}

// ---------------------------------------------------------------- the catalogue

struct Thema {
    // The key is written as chapter/section/topic, for example "3/2/5", and is split into k, a and
    // t when the catalogue is read.
    QString schluessel, titel;
    QStringList abbildungen;
    QString ziel;  // chapter 10: the key it shows
    int k = 0, a = 0, t = 0;
};

// Reads the expected topics from a table with tab-separated columns: key, title, figures parted by
// blanks, and the target for chapter 10. Empty lines and lines starting with '#' are skipped. Each
// call reads the file again.
std::vector<Thema> katalog()
{
    QFile f(orvtest::ErwarteteDatei(QStringLiteral("Themen.tsv"), __FILE__));
    // A function with a result cannot use ASSERT, so a file that does not open is recorded as a
    // failure and the list comes back empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<Thema> v;
    for (const QString& zeile : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (zeile.isEmpty() || zeile.startsWith(u'#'))
            continue;
        const QStringList s = zeile.split(u'\t');
        Thema t;
        t.schluessel = s.value(0);
        // value() gives an empty string for a missing column, so rows may end after the title. The
        // key is different: it must have all three parts, because they are accessed by index
        // below.
        t.titel = s.value(1);
        t.abbildungen = s.value(2).split(u' ', Qt::SkipEmptyParts);
        t.ziel = s.value(3);
        const QStringList k = t.schluessel.split(u'/');
        t.k = k[0].toInt();
        t.a = k[1].toInt();
        t.t = k[2].toInt();
        v.push_back(t);
    }
    return v;
}

// Lists the figure numbers in the order of their first mention, each one once. The pattern allows
// one blank after the dot, because some references are written that way, and keeps just the
// digits.
QStringList abbildungenIn(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("<Abb\\. ?(\\d+)>"));
    QStringList l;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QString n = it.next().captured(1);
        if (!l.contains(n))
            l << n;
    }
    return l;
}

TEST_F(HilfetexteTest, EveryListedTopicHasItsTitleAndItsFiguresInOrder)
{
    const std::vector<Thema> themen = katalog();
    // Guards the loop below: with a missing or shortened catalogue it would check little or
    // nothing and still pass.
    ASSERT_EQ(themen.size(), 244u);
    gProgrammbeschreibungOffen = -1;  // the browser's passages count
    for (const Thema& t : themen) {
        SCOPED_TRACE(t.schluessel.toStdString());
        const QString r = roh(t.k, t.a, t.t);
        EXPECT_EQ(r.left(r.indexOf(u'$')), t.titel);
        EXPECT_EQ(abbildungenIn(r), t.abbildungen);
    }
    gProgrammbeschreibungOffen = 0;
}

// Chapter 10 has no texts of its own; each of its keys stands for a topic elsewhere, named in the
// catalogue's last column. Both the raw and the converted answer must match the target.
TEST_F(HilfetexteTest, EveryChapterTenKeyAnswersExactlyTheTopicItStandsFor)
{
    for (const Thema& t : katalog()) {
        if (t.k != 10)
            continue;
        SCOPED_TRACE(t.schluessel.toStdString());
        const QStringList z = t.ziel.split(u'/');
        ASSERT_EQ(z.size(), 3);
        EXPECT_EQ(roh(10, t.a, t.t), roh(z[0].toInt(), z[1].toInt(), z[2].toInt()));
        EXPECT_EQ(umgewandelt(10, t.a, t.t), umgewandelt(z[0].toInt(), z[1].toInt(), z[2].toInt()));
        // Two empty answers would also be equal, so the topic must be shown to exist.
        EXPECT_FALSE(roh(10, t.a, t.t).isEmpty());
    }
}

TEST_F(HilfetexteTest, EveryKeyNotListedAnswersNothing)
{
    std::set<QString> gelistet;
    for (const Thema& t : katalog())
        gelistet.insert(t.schluessel);
    int leer = 0;
    // The ranges go past the chapters, sections and topics in use, so keys just outside the store
    // are tried too. They give 13 x 11 x 31 = 4433 keys; less at most 244 listed ones, at least
    // 4189 must be empty.
    for (int k = 0; k <= 12; ++k)
        for (int a = 0; a <= 10; ++a)
            for (int t = 0; t <= 30; ++t) {
                if (gelistet.count(QStringLiteral("%1/%2/%3").arg(k).arg(a).arg(t)))
                    continue;
                ASSERT_EQ(roh(k, a, t), QString()) << k << "/" << a << "/" << t;
                ++leer;
            }
    // Makes sure the loop really tested keys and did not skip nearly all of them as listed.
    EXPECT_GT(leer, 3000);
    // The named ones, converted: header and trailer only.
    const int unbelegt[][3] = {{3, 0, 12}, {4, 5, 0}, {5, 1, 1}, {7, 2, 0}, {8, 0, 6}, {10, 8, 0}, {10, 9, 0}, {9, 0, 0}, {11, 0, 0}};
    for (const auto& s : unbelegt) {
        EXPECT_EQ(roh(s[0], s[1], s[2]), QString());
        // A converted answer is never quite empty: even without a topic it has the header and the
        // trailer, so a caller cannot recognise a missing topic by an empty string here.
        EXPECT_EQ(umgewandelt(s[0], s[1], s[2]), kKopf + kEnde);
    }
}

TEST_F(HilfetexteTest, EveryTextEncodesToWindows1252AndHoldsNoBraceAndOnlyDoubledBackslashes)
{
    for (const basHilfeLohn::Schluessel& s : basHilfeLohn::AlleSchluessel()) {
        const QString r = roh(s.kapitel, s.abschnitt, s.thema);
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(s.kapitel).arg(s.abschnitt).arg(s.thema).toStdString());
        QStringEncoder cp1252("windows-1252");
        ASSERT_TRUE(cp1252.isValid());
        const QByteArray bytes = cp1252.encode(r);
        // The encoder notes an error when a character has no place in Windows-1252; without this
        // check a substitute character would go unnoticed.
        EXPECT_FALSE(cp1252.hasError());
        // fromLatin1 makes one character of each byte, so equal sizes mean one byte for each
        // character of the text.
        EXPECT_EQ(QString::fromLatin1(bytes).size(), r.size());
        QString ohneFragmente = r;
        // The heading fragments contain control words with single backslashes, which are meant to
        // be there. They are taken out first so that the checks below see just the text itself.
        ohneFragmente.remove(kFettAn).remove(kFettAus);
        // A brace in the text would open or close a group in the finished rich text and upset
        // everything after it.
        EXPECT_FALSE(ohneFragmente.contains(u'{'));
        EXPECT_FALSE(ohneFragmente.contains(u'}'));
        // Once all pairs are removed, any backslash left over was a single one. The call changes
        // ohneFragmente itself, so the bracket check below works on the text without the pairs.
        EXPECT_FALSE(ohneFragmente.remove(QStringLiteral("\\\\")).contains(u'\\'));
        // Angle brackets only around figure references.
        QString ohneVerweise = ohneFragmente;
        ohneVerweise.remove(QRegularExpression(QStringLiteral("<Abb\\. ?\\d+>")));
        EXPECT_FALSE(ohneVerweise.contains(u'<') || ohneVerweise.contains(u'>'));
    }
    EXPECT_EQ(basHilfeLohn::AlleSchluessel().size(), 209u);
}

TEST_F(HilfetexteTest, TheHeadingFragmentsStandInTheRawTextWhereTheTopicsHaveSubHeadings)
{
    EXPECT_TRUE(roh(1, 0, 0).contains(kFettAn + QStringLiteral("Schutzwort vergessen?") + kFettAus));
    EXPECT_TRUE(roh(7, 0, 6).startsWith(QStringLiteral("Löhne und Gehälter buchen$") + kFettAn));
    EXPECT_TRUE(roh(2, 2, 4).contains(kFettAn + QStringLiteral("Berechnungsarten:") + kFettAus));
    EXPECT_TRUE(roh(2, 2, 4).contains(kFettAn + QStringLiteral("Diverse Beispiele:") + kFettAus));
    EXPECT_TRUE(roh(6, 0, 7).contains(kFettAn + QStringLiteral("Stammdaten - Datenausgabe:") + kFettAus));
    const QString meldungen = roh(6, 0, 0);
    // In this topic the bar stands inside the heading fragment, so the line break belongs to the
    // heading's formatting. Moving the bar outside would fail here.
    EXPECT_TRUE(meldungen.startsWith(QStringLiteral("Krankenkassenmeldungen$|") + kFettAn + QStringLiteral("Allgemeines|") + kFettAus));
    EXPECT_TRUE(meldungen.contains(kFettAn + QStringLiteral("||Krankenkassenmeldungen absenden|") + kFettAus));
    EXPECT_TRUE(meldungen.contains(kFettAn + QStringLiteral("Inhalt anzeigen / drucken|") + kFettAus));
    // Chapter, section, topic and the number of sub-headings expected there, counted by their
    // opening fragment.
    const struct { int k, a, t, anzahl; } ueberschriften[] = {{7, 0, 0, 1}, {7, 0, 3, 2}, {7, 0, 6, 3}, {7, 1, 0, 2}, {7, 1, 2, 1}};
    for (const auto& u : ueberschriften)
        EXPECT_EQ(roh(u.k, u.a, u.t).count(kFettAn), u.anzahl) << u.k << "/" << u.a << "/" << u.t;
    // They pass the conversion as they are.
    EXPECT_TRUE(umgewandelt(1, 0, 0).contains(kFettAn + QStringLiteral("Schutzwort vergessen?") + kFettAus));
    // Figures 401, 403 and 409 are written with a blank.
    EXPECT_TRUE(roh(4, 2, 1).contains(QStringLiteral("<Abb. 401>")));
    EXPECT_TRUE(roh(4, 2, 1).indexOf(QStringLiteral("<Abb. 403>")) < roh(4, 2, 1).indexOf(QStringLiteral("<Abb. 409>")));
}

TEST_F(HilfetexteTest, ThePassagesForTheBrowserShowOnlyWhileItIsOpen)
{
    EXPECT_TRUE(roh(1, 5, 0).contains(QStringLiteral("++<Abb.2066>++")));
    // The raw text is the same in both states; the flag takes effect at conversion. Closed, a
    // passage disappears together with its figure reference, since there is no browser in which to
    // click it.
    gProgrammbeschreibungOffen = 0;
    const QString zu = umgewandelt(1, 5, 0);
    EXPECT_FALSE(zu.contains(QStringLiteral("<Abb.")));
    EXPECT_FALSE(zu.contains(QStringLiteral("++")));
    const QString sicherungZu = umgewandelt(1, 4, 0);
    EXPECT_FALSE(sicherungZu.contains(QStringLiteral("2061")));
    // This line of text belongs to a passage for the browser, so it must go along with the figure
    // reference. The sentence checked next stands outside the passages and must stay.
    EXPECT_FALSE(sicherungZu.contains(QStringLiteral("Zeile \"Daten extern sichern\"")));
    EXPECT_TRUE(sicherungZu.contains(QStringLiteral("Sichern Sie mindestens einmal")));

    gProgrammbeschreibungOffen = -1;
    const QString auf = umgewandelt(1, 5, 0);
    // In the open browser the reference is bold and in colour 2, dark blue, and then returns to
    // the default colour and normal weight.
    EXPECT_TRUE(auf.contains(QStringLiteral("\\cf2 \\b1 <Abb.2066> \\cf0 \\b0 ")));
    EXPECT_FALSE(auf.contains(QStringLiteral("++")));
    EXPECT_TRUE(umgewandelt(1, 4, 0).contains(QStringLiteral("<Abb.2061>")));
    gProgrammbeschreibungOffen = 0;
}

// ---------------------------------------------------------------- the values of the year

TEST_F(HilfetexteTest, TheContributionTopicNamesTheValuesOf2010InTheirOrder)
{
    // 137 a day, 30 x 137 = 4110 a month, 60 x 137 = 8220 for the special payments.
    inReihenfolge(roh(4, 1, 5), {QStringLiteral("2010"), QStringLiteral("137"), QStringLiteral("4110"),
                                 QStringLiteral("8220"), QStringLiteral("2010"), QStringLiteral("28,13"),
                                 QStringLiteral("366,33")});
    // Chapter 10's three references show the same values.
    EXPECT_EQ(roh(10, 0, 0), roh(4, 1, 5));
    EXPECT_EQ(roh(10, 6, 0), roh(4, 1, 5));
}

// The colon before and the bar after each amount pin down the whole number, so 630 cannot be found
// inside a longer one. They also show that whole amounts are written without decimals.
TEST_F(HilfetexteTest, TheCommuterTopicNamesTwelveMonthsOfEachAllowanceSmallThenLarge)
{
    // Small: 12 x 52.5 = 630, 12 x 103.5 = 1242, 12 x 154.75 = 1857;
    // large: 12 x 28.5 = 342, 12 x 113 = 1356, 12 x 196.75 = 2361, 12 x 281 = 3372.
    inReihenfolge(roh(3, 2, 5), {QStringLiteral(": 630|"), QStringLiteral(": 1242|"), QStringLiteral(": 1857|"),
                                 QStringLiteral(": 342|"), QStringLiteral(": 1356|"), QStringLiteral(": 2361|"),
                                 QStringLiteral(": 3372|")});
}

TEST_F(HilfetexteTest, TheDzRatesStandFromWienToKaerntenWithTwoDecimals)
{
    const QStringList saetze = {QStringLiteral("Wien 0,40%"), QStringLiteral("Niederösterreich 0,42%"),
                                QStringLiteral("Oberösterreich 0,36%"), QStringLiteral("Salzburg 0,42%"),
                                QStringLiteral("Tirol 0,43%"), QStringLiteral("Vorarlberg 0,41%"),
                                QStringLiteral("Burgenland 0,44%"), QStringLiteral("Steiermark 0,39%"),
                                QStringLiteral("Kärnten 0,41%")};
    // The year must come before the rates, so it is put in front of the same list that the topic
    // in chapter 7 is checked against.
    inReihenfolge(roh(3, 2, 10), QStringList{QStringLiteral("2010")} + saetze);
    inReihenfolge(roh(7, 0, 1), saetze);
    // The brackets are the markup for bold type. This amount is written with two decimals even
    // though it is whole, whereas the 2100 checked next has none.
    EXPECT_TRUE(roh(3, 2, 7).contains(QStringLiteral("[200,00]")));
    EXPECT_EQ(roh(4, 2, 0).count(QStringLiteral("2100")), 3);
    EXPECT_EQ(roh(4, 2, 1).count(QStringLiteral("2100")), 1);
    EXPECT_EQ(roh(3, 1, 5).count(QStringLiteral("366,33")), 2);
    EXPECT_EQ(roh(3, 1, 16).count(QStringLiteral("366,33")), 2);
}

TEST_F(HilfetexteTest, AnAmountOfZeroLeavesItsPlaceEmptyAndTheWordsAroundIt)
{
    // The fetch below reads the changed value at once. The amount becomes an empty place, not
    // "0,00", while its brackets and the other limit stay.
    m_werte.geringfuegigkeitsgrenzeTag = 0;
    const QString r = roh(3, 1, 5);
    EXPECT_TRUE(r.contains(QStringLiteral("täglich [] bzw. monatlich [366,33]"))) << r.toStdString();
}

TEST_F(HilfetexteTest, AnotherPayrollYearChangesTheValuesAndNothingElse)
{
    const QString vorher = roh(4, 1, 5);
    // Changes the values behind the registered source, so the next fetch must compute anew: 30 x
    // 134 = 4020 and 60 x 134 = 8040.
    m_werte.jahr = 2009;
    m_werte.hoechstbeitragsgrundlageTag = 134;
    m_werte.geringfuegigkeitsgrenzeTag = 27.48;
    m_werte.geringfuegigkeitsgrenzeMonat = 357.74;
    const QString nachher = roh(4, 1, 5);
    EXPECT_NE(vorher, nachher);
    inReihenfolge(nachher, {QStringLiteral("2009"), QStringLiteral("134"), QStringLiteral("4020"), QStringLiteral("8040"),
                            QStringLiteral("2009"), QStringLiteral("27,48"), QStringLiteral("357,74")});
    // Each value by a letter: what remains is the same text.
    auto ersetzen = [](QString text, const std::vector<std::pair<QString, QString>>& werte) {
        for (const auto& [alt, neu] : werte)
            text.replace(alt, neu);
        return text;
    };
    // Each value gets the same letter in both years, for example T for 137 and for 134. If the two
    // results are then equal, the texts differ in nothing but these six values.
    const QString a = ersetzen(vorher, {{"2010", "J"}, {"137", "T"}, {"4110", "M"}, {"8220", "S"}, {"28,13", "G"}, {"366,33", "H"}});
    const QString b = ersetzen(nachher, {{"2009", "J"}, {"134", "T"}, {"4020", "M"}, {"8040", "S"}, {"27,48", "G"}, {"357,74", "H"}});
    EXPECT_EQ(a, b);
    // Topics without values are the same in every year.
    EXPECT_EQ(roh(0, 0, 0), [&] { m_werte = werte2010(); return roh(0, 0, 0); }());
}

} // namespace
