/*
 * Checks reading RTF into a QTextDocument and writing it back. A sample letter is read and its
 * text, alignments and character formats are examined one by one; that letter and documents built
 * with a cursor are then written, read again and compared through a textual description of each
 * character and paragraph. Smaller cases cover escapes, skipped groups, format scoping, unbalanced
 * braces and the plain text helpers.
 */
#include "platform/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The format of the character at a position of the document.
QTextCharFormat formatBei(const QTextDocument& d, int pos)
{
    // QTextCursor wants a non-const document; the cast is harmless here because the cursor only
    // selects and reads.
    QTextCursor c(const_cast<QTextDocument*>(&d));
    c.setPosition(pos);
    // charFormat() describes the character before the cursor position, so the cursor has to end up
    // behind the wanted one: for pos 0 it stands at 1 and reports character 0.
    c.setPosition(pos + 1, QTextCursor::KeepAnchor);
    return c.charFormat();
}

QString familie(const QTextCharFormat& f)
{
    // value(0) gives an empty name when no family is set, where indexing the list would be out of
    // range.
    return f.fontFamilies().toStringList().value(0);
}

// What a reader needs to see: per character its text and format, per block its alignment.
QString beschreibung(const QTextDocument& d)
{
    QString s;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        s += QStringLiteral("[%1]").arg(int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
        // length() counts the paragraph separator too, so the last position is left out.
        for (int i = 0; i < b.length() - 1; ++i) {
            const QTextCharFormat f = formatBei(d, b.position() + i);
            // "auto" keeps a character without a colour apart from one that is explicitly black,
            // so a round trip that adds or drops a colour shows up in the comparison.
            s += QStringLiteral("%1{%2,%3,%4%5%6,%7}")
                     .arg(d.characterAt(b.position() + i))
                     .arg(familie(f))
                     .arg(f.fontPointSize())
                     .arg(f.fontWeight() >= QFont::DemiBold ? "b" : "")
                     .arg(f.fontItalic() ? "i" : "")
                     .arg(f.fontUnderline() ? "u" : "")
                     .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : "auto");
        }
        s += u'\n';
    }
    return s;
}

// An RTF text as a stored letter holds it.
const char* kBrief =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang3079{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
    "{\\*\\generator Riched20 5.50.99.2010;}\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs28 Lohnbest\\'e4tigung\\b0\\par\r\n"
    "\\pard\\fs20 Sehr geehrte \\cf1 Frau\\cf0  \\i M\\'fcller\\i0 ,\\par\r\n"
    "\\pard\\qr\\ul Betrag: 100 \\u8364?\\ulnone\\par\r\n"
    "\\pard\\f1\\fs24 Klammern \\{ \\} und \\\\\\tab Ende\\par\r\n"
    "}\r\n";

} // namespace

TEST(Rtf, ReadsTheSubsetOfTheOldPanes)
{
    QTextDocument d;
    QString fehler;
    ASSERT_TRUE(rtf::RtfLesen(QString::fromLatin1(kBrief), d, &fehler)) << fehler.toStdString();
    ASSERT_EQ(d.blockCount(), 4);  // the final \par closes the last paragraph, it opens none
    EXPECT_EQ(d.toPlainText(),
              QStringLiteral("Lohnbestätigung\nSehr geehrte Frau Müller,\nBetrag: 100 €\nKlammern { } und \\\tEnde"));

    EXPECT_EQ(d.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The \pard at the start of the second paragraph cancels the \qc of the title.
    EXPECT_EQ(d.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(d.begin().next().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    const QTextCharFormat titel = formatBei(d, 0);
    EXPECT_EQ(familie(titel), "Arial");
    // \fs counts half points, so \fs28 is 14 pt.
    EXPECT_DOUBLE_EQ(titel.fontPointSize(), 14);
    EXPECT_EQ(titel.fontWeight(), QFont::Bold);

    const QString text = d.toPlainText();
    const QTextCharFormat frau = formatBei(d, static_cast<int>(text.indexOf("Frau")));
    // The colour table opens with an empty entry for the automatic colour, which makes the red
    // entry number 1.
    EXPECT_EQ(frau.foreground().color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(frau.fontPointSize(), 10);
    EXPECT_EQ(frau.fontWeight(), QFont::Normal);
    // Text before any \cf must carry no foreground at all, not black.
    EXPECT_FALSE(formatBei(d, static_cast<int>(text.indexOf("Sehr"))).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_TRUE(formatBei(d, static_cast<int>(text.indexOf("Müller"))).fontItalic());
    EXPECT_TRUE(formatBei(d, static_cast<int>(text.indexOf("Betrag"))).fontUnderline());
    EXPECT_EQ(familie(formatBei(d, static_cast<int>(text.indexOf("Klammern")))), "Times New Roman");
}

TEST(Rtf, WrittenTextReadsBackTheSame)
{
    QTextDocument d;
    ASSERT_TRUE(rtf::RtfLesen(QString::fromLatin1(kBrief), d));
    const QString geschrieben = rtf::RtfSchreiben(d);
    EXPECT_TRUE(geschrieben.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(geschrieben.contains("Lohnbest\\'e4tigung"));
    EXPECT_TRUE(geschrieben.contains("100 \\'80"));  // the euro sign is in Windows-1252
    // Literal braces and backslashes have to be escaped again, or they would open groups or
    // control words on the next read.
    EXPECT_TRUE(geschrieben.contains("\\{ \\} und \\\\\\tab "));
    for (QChar c : geschrieben)
        ASSERT_LT(c.unicode(), 128) << "RTF is 7-bit text";

    QTextDocument zurueck;
    ASSERT_TRUE(rtf::RtfLesen(geschrieben, zurueck));
    // Compares formats and alignments as well; equal plain text alone would hide a lost attribute.
    EXPECT_EQ(beschreibung(zurueck), beschreibung(d));
    // and writing again gives the same text
    EXPECT_EQ(rtf::RtfSchreiben(zurueck), geschrieben);
}

TEST(Rtf, DocumentsBuiltInCodeSurviveTheRoundTrip)
{
    // One run of equally formatted text. A text of "\n" stands for a paragraph break and its other
    // fields are ignored; an invalid colour means that no foreground is set.
    struct Lauf { QString text; QString schrift; double punkte; bool fett, kursiv, unter; QColor farbe; Qt::Alignment ausrichtung; };
    const std::vector<std::vector<Lauf>> faelle = {
        {{"Nur Text", "Arial", 10, false, false, false, QColor(), Qt::AlignLeft}},
        {{"Fett ", "Arial", 8.5, true, false, false, QColor(), Qt::AlignLeft},
         {"kursiv unterstrichen", "Courier New", 11, false, true, true, QColor(0, 128, 0), Qt::AlignLeft}},
        {{"Zentriert", "Times New Roman", 16, true, true, false, QColor(0, 0, 255), Qt::AlignHCenter},
         {"\n", "Arial", 10, false, false, false, QColor(), Qt::AlignLeft},
         {"Rechts: Größe ß Ω “Zitat”", "Arial", 10, false, false, false, QColor(), Qt::AlignRight}},
        {{"", "Arial", 10, false, false, false, QColor(), Qt::AlignLeft},
         {"\n", "Arial", 10, false, false, false, QColor(), Qt::AlignLeft},
         {"Leerer Absatz davor", "Arial", 10, false, false, false, QColor(), Qt::AlignJustify},
         {"\n", "Arial", 10, false, false, false, QColor(), Qt::AlignLeft}},
    };
    for (const auto& laeufe : faelle) {
        QTextDocument d;
        QTextCursor c(&d);
        for (const Lauf& l : laeufe) {
            if (l.text == "\n") {
                // The new paragraph inherits the current block format, so the empty one that ends
                // the last case is justified like the text before it.
                c.insertBlock();
                continue;
            }
            QTextBlockFormat bf;
            bf.setAlignment(l.ausrichtung);
            // Set even when the run's text is empty, so an empty paragraph gets its alignment too.
            c.setBlockFormat(bf);
            QTextCharFormat f;
            f.setFontFamilies(QStringList{l.schrift});
            f.setFontPointSize(l.punkte);
            f.setFontWeight(l.fett ? QFont::Bold : QFont::Normal);
            f.setFontItalic(l.kursiv);
            f.setFontUnderline(l.unter);
            if (l.farbe.isValid())
                f.setForeground(l.farbe);
            c.insertText(l.text, f);
        }
        QTextDocument zurueck;
        ASSERT_TRUE(rtf::RtfLesen(rtf::RtfSchreiben(d), zurueck));
        EXPECT_EQ(zurueck.toPlainText(), d.toPlainText());
        // The last case has three paragraphs with the first and the third empty; the count shows
        // that neither gets lost at the edges of the document.
        EXPECT_EQ(zurueck.blockCount(), d.blockCount());
        EXPECT_EQ(beschreibung(zurueck), beschreibung(d)) << rtf::RtfSchreiben(d).toStdString();
    }
}

TEST(Rtf, EscapesAndSkippedDestinations)
{
    struct Fall { const char* rtf; QString text; };
    const Fall faelle[] = {
        {"{\\rtf1 a\\'fcb}", QStringLiteral("aüb")},
        {"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset238 Arial;}}\\f0 \\'9a}", QStringLiteral("š")},
        {"{\\rtf1 \\uc1\\u269?\\u-4064?x}", QString(QChar(0x010D)) + QChar(0xF020) + "x"},
        {"{\\rtf1 \\uc2\\u8364\\'80\\'80 Euro}", QStringLiteral("€ Euro")},
        {"{\\rtf1 \\u8364?\\u8364?}", QStringLiteral("€€")},
        {"{\\rtf1 vor{\\*\\unbekannt versteckt}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}nach}",
         QStringLiteral("vornach")},
        {"{\\rtf1 eins\\line zwei\\~drei}", QStringLiteral("eins") + QChar(QChar::LineSeparator) + "zwei" + QChar(0xA0) + "drei"},
        {"{\\rtf1 {\\b fett}normal\\par}", QStringLiteral("fettnormal")},
        {"{\\rtf1 A\\par\\par}", QStringLiteral("A\n")},
        {"{\\rtf1 \\lquote x\\rquote  \\endash}", QStringLiteral("‘x’ –")},
        {"{\\rtf1 Zuname \\parVorname}", QStringLiteral("Zuname \nVorname")},
    };
    for (const Fall& f : faelle) {
        QTextDocument d;
        EXPECT_TRUE(rtf::RtfLesen(QString::fromLatin1(f.rtf), d)) << f.rtf;
        // toPlainText() would turn the no-break space into a blank and the line separator into a
        // newline. The raw text keeps both, and only its paragraph separator needs translating for
        // the comparison.
        EXPECT_EQ(d.toRawText().replace(QChar(QChar::ParagraphSeparator), u'\n'), f.text) << f.rtf;
    }
}

TEST(Rtf, GroupsScopeTheCharacterFormat)
{
    QTextDocument d;
    // A, B and C stand at positions 0, 1 and 2. The closing brace brings back the format from
    // before the group, so B has nothing of A's bold, italic or size.
    ASSERT_TRUE(rtf::RtfLesen("{\\rtf1 {\\b\\i\\fs40 A}B\\plain C}", d));
    EXPECT_EQ(formatBei(d, 0).fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(formatBei(d, 0).fontPointSize(), 20);
    EXPECT_EQ(formatBei(d, 1).fontWeight(), QFont::Normal);
    EXPECT_FALSE(formatBei(d, 1).fontItalic());
    EXPECT_DOUBLE_EQ(formatBei(d, 1).fontPointSize(), 12);  // RTF's default size
}

TEST(Rtf, UnbalancedBracesAreReported)
{
    QTextDocument d;
    QString fehler;
    // Two groups are opened and one is closed. The reader returns false and fills in the message,
    // but does not clear the document.
    EXPECT_FALSE(rtf::RtfLesen("{\\rtf1 {\\b offen}", d, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(d.toPlainText(), "offen");  // what was read stays
}

TEST(Rtf, PlainTextAndShortcuts)
{
    // Blanks before the header are allowed, while a header further on in a text does not make it
    // RTF.
    EXPECT_TRUE(rtf::IstRtf("  {\\rtf1 x}"));
    EXPECT_FALSE(rtf::IstRtf("Notiz {\\rtf1"));
    QTextDocument d;
    // Text without an RTF header is a success, not an error: it is taken over literally, braces
    // included.
    EXPECT_TRUE(rtf::RtfLesen("keine {RTF} Notiz", d));
    EXPECT_EQ(d.toPlainText(), "keine {RTF} Notiz");

    const QString r = rtf::RtfAusText("Zeile 1\r\nZeile 2 mit Ä", "Times New Roman", 12);
    EXPECT_TRUE(r.contains("Times New Roman;"));
    EXPECT_TRUE(r.contains("\\fs24"));
    // The CR LF of the input became a single paragraph break and comes back as one newline.
    EXPECT_EQ(rtf::TextAusRtf(r), QStringLiteral("Zeile 1\nZeile 2 mit Ä"));
}
