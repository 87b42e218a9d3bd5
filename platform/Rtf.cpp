/*
 * Converts between RTF text and QTextDocument in both directions, for a small set of character and
 * paragraph formats. Reading goes through Leser, which walks the source once with a stack of group
 * states, buffers characters of equal format and inserts them through a cursor. Writing walks the
 * document's blocks and fragments, emits a control word only where the format changes, and sets
 * the font and colour tables in front once the body is known. Both directions keep one tab stop
 * per paragraph, sizes in half points and Windows-1252 as the basic code page.
 */
#include "platform/Rtf.h"

#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>
#include <vector>

namespace rtf {

// Qt keeps tab positions in pixels of 1/96 inch and scales them to the device it lays out for.
constexpr double kTwipsJePixel = 1440.0 / 96.0;

// 1440 twips, one inch, become 96 pixels. Zero or less removes the tab stop. Stops the format had
// before are replaced, since a paragraph carries at most one here.
void TabulatorSetzen(QTextBlockFormat& absatz, int twips)
{
    if (twips > 0)
        absatz.setTabPositions({QTextOption::Tab(twips / kTwipsJePixel, QTextOption::LeftTab)});
    else
        absatz.setTabPositions({});
}

int TabulatorTwips(const QTextBlockFormat& absatz)
{
    const QList<QTextOption::Tab> tabs = absatz.tabPositions();
    // Only the first stop counts. Rounding absorbs the floating-point error of the division: 1134
    // twips are kept as 75.6 pixels and have to come back as 1134, not 1133.
    return tabs.isEmpty() ? 0 : static_cast<int>(std::lround(tabs.first().position * kTwipsJePixel));
}

namespace {

// The 8-bit code pages of stored rich texts, by the font table's "\fcharset".
const char* codepageVonZeichensatz(int zeichensatz)
{
    switch (zeichensatz) {
    case 238: return "windows-1250";
    case 204: return "windows-1251";
    case 161: return "windows-1253";
    case 162: return "windows-1254";
    case 186: return "windows-1257";
    case 2: return "ISO-8859-1";  // symbol fonts: the byte is the glyph
    default: return "windows-1252";
    }
}

const char* codepageVonNummer(int cp)
{
    // Serves the number after \ansicpg, which codepage() falls back on when the font names no
    // character set of its own.
    switch (cp) {
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1257: return "windows-1257";
    case 850: return "IBM850";
    case 28591: return "ISO-8859-1";
    case 28605: return "ISO-8859-15";
    default: return "windows-1252";
    }
}

QChar byteDekodieren(unsigned char b, const char* codepage)
{
    if (b < 0x80)
        return QChar(b);
    // Each byte is decoded by itself, so no state may carry over to the next. Where Qt has no
    // decoder of that name, Windows-1252 takes its place.
    QStringDecoder dec(codepage, QStringDecoder::Flag::Stateless);
    if (!dec.isValid())
        dec = QStringDecoder("windows-1252", QStringDecoder::Flag::Stateless);
    const char c = static_cast<char>(b);
    const QString s = dec.decode(QByteArrayView(&c, 1));
    return s.isEmpty() ? QChar(QChar::ReplacementCharacter) : s.at(0);
}

// The format in force at one point of the source. An opening brace copies it and the closing brace
// drops the copy, so a change made inside a group ends with it. This holds for alignment, tab stop
// and uc as well.
struct Zeichenzustand {
    int schrift = -1;        // font number, -1 = the default font
    double groesse = 12;     // points
    bool fett = false, kursiv = false, unterstrichen = false;
    int farbe = 0;           // colour table index, 0 = automatic
    int uc = 1;              // characters to skip after "\u"
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    int tabulator = 0;       // the paragraph's one tab stop in twips, 0 = none
};

// Where the characters of a group go. A nested group inherits the target with the copied state, so
// a font entry in braces of its own still reaches the font table.
enum class Ziel { Text, Schrifttabelle, Farbtabelle, Ueberspringen };

struct Gruppe {
    Zeichenzustand z;
    Ziel ziel = Ziel::Text;
};

struct SchriftEintrag {
    QString name;
    int zeichensatz = 0;
};

// Reads one source in one pass: lesen does not reset the position, the stack or the font table, so
// every source needs a new object. The source and the document are held by reference and must
// outlive it.
class Leser {
public:
    Leser(const QString& quelle, QTextDocument& dok) : m_q(quelle), m_dok(dok), m_cursor(&dok) {}

    // Returns false for unbalanced braces, with the reason in fehler if one is passed; the text
    // read up to there stays in the document. On success fehler is left untouched.
    bool lesen(QString* fehler)
    {
        m_dok.clear();
        m_cursor = QTextCursor(&m_dok);
        // A base entry below the outermost group, so that back() is valid even before the first
        // brace.
        m_stapel.push_back(Gruppe{});
        m_stapel.back().ziel = Ziel::Text;
        int tiefe = 0;
        bool ok = true;
        while (m_pos < m_q.size()) {
            const QChar c = m_q.at(m_pos);
            if (c == u'{') {
                ++m_pos;
                textAusgeben();
                m_stapel.push_back(m_stapel.back());
                m_gruppeNeu = true;
                ++tiefe;
                continue;
            }
            if (c == u'}') {
                ++m_pos;
                // The pending text has to be in the document before the block length is tested
                // below; otherwise a last paragraph still in the buffer would look empty and miss
                // its alignment.
                textAusgeben();
                if (m_stapel.back().ziel == Ziel::Schrifttabelle)
                    schriftEintragAbschliessen();
                if (m_stapel.size() <= 1 || tiefe <= 0) {
                    ok = false;
                    if (fehler)
                        *fehler = QStringLiteral("Zu viele schließende Klammern");
                    break;
                }
                // The last paragraph has no "\par" to take its alignment and tab stop.
                if (tiefe == 1 && m_cursor.block().length() > 1)
                    absatzAusrichtungSetzen();
                m_stapel.pop_back();
                --tiefe;
                m_gruppeNeu = false;
                if (tiefe == 0)
                    break;  // end of the outer "{\rtf1 ...}"
                continue;
            }
            if (c == u'\\') {
                steuerwort();
                m_gruppeNeu = false;
                continue;
            }
            ++m_pos;
            m_gruppeNeu = false;
            if (c == u'\r' || c == u'\n')
                continue;
            zeichen(c);
        }
        textAusgeben();
        // The source ended inside a group, as a cut-off text does.
        if (ok && tiefe > 0) {
            ok = false;
            if (fehler)
                *fehler = QStringLiteral("Es fehlen schließende Klammern");
        }
        // A final "\par" closes the last paragraph; it does not open an empty one.
        if (m_letztesWarPar && m_dok.blockCount() > 1 && m_dok.lastBlock().length() <= 1) {
            // Deleting the character before the end joins the empty last block to the one before.
            // Only one goes: "a\par\par}" leaves "a" and one empty paragraph.
            QTextCursor cur(&m_dok);
            cur.movePosition(QTextCursor::End);
            cur.deletePreviousChar();
        }
        return ok;
    }

private:
    Gruppe& g() { return m_stapel.back(); }

    void zeichen(QChar c)
    {
        if (m_ueberspringen > 0) {
            --m_ueberspringen;
            return;
        }
        switch (g().ziel) {
        case Ziel::Ueberspringen: return;
        case Ziel::Farbtabelle:
            if (c == u';') {
                // An entry without any component, like the empty first one, is stored as an
                // invalid colour. It must still take its place, because \cf counts the entries by
                // position.
                m_farben.push_back(m_farbeGesetzt ? QColor(m_rot, m_gruen, m_blau) : QColor());
                m_rot = m_gruen = m_blau = 0;
                m_farbeGesetzt = false;
            }
            return;
        case Ziel::Schrifttabelle:
            if (c == u';')
                schriftEintragAbschliessen();
            else
                m_schriftName.append(c);
            return;
        case Ziel::Text:
            // Characters of equal format collect in the buffer and go into the document in one
            // call. When the format changes, the old run is inserted first, under the state it was
            // collected with.
            if (m_puffer.isEmpty())
                m_pufferZustand = g().z;
            else if (!gleichesFormat(m_pufferZustand, g().z)) {
                textAusgeben();
                m_pufferZustand = g().z;
            }
            m_puffer.append(c);
            m_letztesWarPar = false;
            return;
        }
    }

    // Compares only what format() turns into character format. Alignment, tab stop and uc are left
    // out, so a change in them does not split a run.
    static bool gleichesFormat(const Zeichenzustand& a, const Zeichenzustand& b)
    {
        return a.schrift == b.schrift && a.groesse == b.groesse && a.fett == b.fett && a.kursiv == b.kursiv
            && a.unterstrichen == b.unterstrichen && a.farbe == b.farbe;
    }

    // Runs at ";", at the next \f and at the closing brace. The number goes back to -1 after each
    // run, so a second call for the same entry stores nothing.
    void schriftEintragAbschliessen()
    {
        const QString name = m_schriftName.trimmed();
        if (m_schriftNummer >= 0 && !name.isEmpty())
            m_schriften.insert(m_schriftNummer, SchriftEintrag{name, m_schriftZeichensatz});
        m_schriftName.clear();
        m_schriftNummer = -1;
        m_schriftZeichensatz = 0;
    }

    const char* codepage() const
    {
        // The current font decides first: with character set 238 the byte E8 reads as "č", while
        // Windows-1252 would give "è". Character set 0 or an unknown font leaves the choice to
        // \ansicpg.
        const int nr = m_stapel.back().z.schrift >= 0 ? m_stapel.back().z.schrift : m_standardSchrift;
        const auto it = m_schriften.constFind(nr);
        if (it != m_schriften.constEnd() && it->zeichensatz != 0)
            return codepageVonZeichensatz(it->zeichensatz);
        return codepageVonNummer(m_ansiCodepage);
    }

    // Sets weight, italics and underline even when they are off, so the result does not depend on
    // the format at the cursor. A font number missing from the table leaves the family unset.
    QTextCharFormat format(const Zeichenzustand& z) const
    {
        QTextCharFormat f;
        const int nr = z.schrift >= 0 ? z.schrift : m_standardSchrift;
        const auto it = m_schriften.constFind(nr);
        if (it != m_schriften.constEnd())
            f.setFontFamilies(QStringList{it->name});
        f.setFontPointSize(z.groesse);
        f.setFontWeight(z.fett ? QFont::Bold : QFont::Normal);
        f.setFontItalic(z.kursiv);
        f.setFontUnderline(z.unterstrichen);
        // Index 0, an index beyond the table and an entry without a valid colour all leave the
        // foreground unset, which is the automatic colour.
        if (z.farbe > 0 && z.farbe < static_cast<int>(m_farben.size()) && m_farben[z.farbe].isValid())
            f.setForeground(m_farben[z.farbe]);
        return f;
    }

    void textAusgeben()
    {
        if (m_puffer.isEmpty())
            return;
        m_cursor.insertText(m_puffer, format(m_pufferZustand));
        m_puffer.clear();
    }

    void absatzAusrichtungSetzen()
    {
        QTextBlockFormat bf = m_cursor.blockFormat();
        bf.setAlignment(g().z.ausrichtung);
        TabulatorSetzen(bf, g().z.tabulator);
        m_cursor.setBlockFormat(bf);
    }

    // The paragraph takes the alignment and tab stop in force at its end. The new block starts
    // with the same ones, but its own end sets them again: after "{\qc Titel\par}" the next
    // paragraph begins centred and becomes left-aligned at its \par in the outer group.
    void absatz()
    {
        textAusgeben();
        absatzAusrichtungSetzen();
        QTextBlockFormat bf;
        bf.setAlignment(g().z.ausrichtung);
        TabulatorSetzen(bf, g().z.tabulator);
        m_cursor.insertBlock(bf, format(g().z));
        m_letztesWarPar = true;
    }

    void sonderzeichen(QChar c)
    {
        // In the font table the character joins the name directly, past the ";" test in zeichen.
        // Colour table and skipped groups drop it.
        if (g().ziel != Ziel::Text) {
            if (g().ziel == Ziel::Schrifttabelle)
                m_schriftName.append(c);
            return;
        }
        zeichen(c);
    }

    // Reads one control symbol or control word at the backslash and leaves m_pos behind all that
    // belongs to it. A capital after the backslash gives an empty word, and the letter is then
    // read as text.
    void steuerwort()
    {
        ++m_pos;  // the backslash
        if (m_pos >= m_q.size())
            return;
        const QChar c = m_q.at(m_pos);
        if (!c.isLetter()) {
            ++m_pos;
            switch (c.unicode()) {
            case '\\': case '{': case '}': sonderzeichen(c); return;
            case '~': sonderzeichen(QChar(0x00A0)); return;
            case '_': sonderzeichen(QChar(0x2011)); return;
            case '-': return;  // optional hyphen
            case '\r': case '\n': if (g().ziel == Ziel::Text) absatz(); return;
            case '*': g().ziel = Ziel::Ueberspringen; return;
            case '\'': {
                const QString hex = m_q.mid(m_pos, 2);
                // Moves on by the digits really there, since fewer than two may be left at the end
                // of the source.
                m_pos += static_cast<int>(hex.size());
                bool ok = false;
                const int b = hex.toInt(&ok, 16);
                if (!ok)
                    return;
                if (m_ueberspringen > 0) {
                    --m_ueberspringen;
                    return;
                }
                if (g().ziel == Ziel::Text || g().ziel == Ziel::Schrifttabelle)
                    sonderzeichen(byteDekodieren(static_cast<unsigned char>(b), codepage()));
                return;
            }
            default: return;
            }
        }
        const qsizetype start = m_pos;
        // Control words are lower-case letters only: "\parVorname" is \par followed by the text.
        while (m_pos < m_q.size() && m_q.at(m_pos) >= u'a' && m_q.at(m_pos) <= u'z')
            ++m_pos;
        const QString wort = m_q.mid(start, m_pos - start);
        bool hatParameter = false;
        int parameter = 0;
        const qsizetype pstart = m_pos;
        if (m_pos < m_q.size() && (m_q.at(m_pos) == u'-' || m_q.at(m_pos).isDigit())) {
            ++m_pos;
            while (m_pos < m_q.size() && m_q.at(m_pos).isDigit())
                ++m_pos;
            bool ok = false;
            // A number too large for int, or a "-" alone, is consumed but counts as no parameter.
            parameter = m_q.mid(pstart, m_pos - pstart).toInt(&ok);
            hatParameter = ok;
        }
        if (m_pos < m_q.size() && m_q.at(m_pos) == u' ')
            ++m_pos;  // the delimiting blank belongs to the control word
        anwenden(wort, hatParameter, parameter);
    }

    // The order of the tests matters. Destination words come first, since they choose the target;
    // skipped groups and the two tables then return before any word can change the text format.
    void anwenden(const QString& wort, bool hatParameter, int p)
    {
        Zeichenzustand& z = g().z;
        // A switch without a number or with one other than 0 turns on: \b and \b1 are bold, \b0 is
        // not.
        const bool ein = !hatParameter || p != 0;
        // Destinations: only at the start of a group.
        static const QStringList ueberspringen = {
            QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("pict"),
            QStringLiteral("object"), QStringLiteral("header"), QStringLiteral("footer"),
            QStringLiteral("headerl"), QStringLiteral("headerr"), QStringLiteral("footerl"),
            QStringLiteral("footerr"), QStringLiteral("pntext"), QStringLiteral("listtext"),
            QStringLiteral("fldinst"), QStringLiteral("xe"), QStringLiteral("tc"), QStringLiteral("footnote"),
            QStringLiteral("listtable"), QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"),
            QStringLiteral("generator"), QStringLiteral("themedata"), QStringLiteral("colorschememapping"),
            QStringLiteral("latentstyles"), QStringLiteral("datastore"), QStringLiteral("bkmkstart"),
            QStringLiteral("bkmkend")};
        if (wort == u"fonttbl") { g().ziel = Ziel::Schrifttabelle; return; }
        if (wort == u"colortbl") { g().ziel = Ziel::Farbtabelle; m_farben.clear(); return; }
        if (ueberspringen.contains(wort)) { g().ziel = Ziel::Ueberspringen; return; }
        if (g().ziel == Ziel::Ueberspringen)
            return;
        if (g().ziel == Ziel::Schrifttabelle) {
            if (wort == u"f") {
                schriftEintragAbschliessen();
                m_schriftNummer = p;
            } else if (wort == u"fcharset") {
                m_schriftZeichensatz = p;
            }
            return;
        }
        if (g().ziel == Ziel::Farbtabelle) {
            if (wort == u"red") { m_rot = p; m_farbeGesetzt = true; }
            else if (wort == u"green") { m_gruen = p; m_farbeGesetzt = true; }
            else if (wort == u"blue") { m_blau = p; m_farbeGesetzt = true; }
            return;
        }
        if (wort == u"u" && hatParameter) {
            // The parameter is a signed 16-bit number, so code units from 0x8000 up arrive
            // negative: -4 + 65536 = 65532, U+FFFC.
            const int code = p < 0 ? p + 65536 : p;
            m_ueberspringen = 0;
            sonderzeichen(QChar(static_cast<char16_t>(code)));
            m_ueberspringen = z.uc;
            return;
        }
        m_ueberspringen = 0;
        if (wort == u"ansicpg") m_ansiCodepage = p;
        else if (wort == u"deff") m_standardSchrift = p;
        else if (wort == u"uc") z.uc = std::max(0, p);
        else if (wort == u"plain") {
            // \plain resets the character format only. The skip count and the paragraph's
            // alignment and tab stop are saved across it.
            const int uc = z.uc;
            const Qt::Alignment a = z.ausrichtung;
            const int tab = z.tabulator;
            z = Zeichenzustand{};
            z.uc = uc;
            z.ausrichtung = a;
            z.tabulator = tab;
        }
        else if (wort == u"pard") { z.ausrichtung = Qt::AlignLeft; z.tabulator = 0; }
        else if (wort == u"tx") z.tabulator = hatParameter && p > 0 ? p : 0;
        else if (wort == u"par") { if (g().ziel == Ziel::Text) absatz(); }
        else if (wort == u"line") sonderzeichen(QChar(QChar::LineSeparator));
        else if (wort == u"tab") sonderzeichen(QChar(u'\t'));
        else if (wort == u"b") z.fett = ein;
        else if (wort == u"i") z.kursiv = ein;
        else if (wort == u"ul") z.unterstrichen = ein;
        else if (wort == u"ulnone") z.unterstrichen = false;
        else if (wort == u"cf") z.farbe = hatParameter ? p : 0;
        else if (wort == u"fs") z.groesse = hatParameter && p > 0 ? p / 2.0 : 12;
        else if (wort == u"f") z.schrift = hatParameter ? p : -1;
        else if (wort == u"ql") z.ausrichtung = Qt::AlignLeft;
        else if (wort == u"qr") z.ausrichtung = Qt::AlignRight;
        else if (wort == u"qc") z.ausrichtung = Qt::AlignHCenter;
        else if (wort == u"qj") z.ausrichtung = Qt::AlignJustify;
        else if (wort == u"emdash") sonderzeichen(QChar(0x2014));
        else if (wort == u"endash") sonderzeichen(QChar(0x2013));
        else if (wort == u"bullet") sonderzeichen(QChar(0x2022));
        else if (wort == u"lquote") sonderzeichen(QChar(0x2018));
        else if (wort == u"rquote") sonderzeichen(QChar(0x2019));
        else if (wort == u"ldblquote") sonderzeichen(QChar(0x201C));
        else if (wort == u"rdblquote") sonderzeichen(QChar(0x201D));
    }

    const QString& m_q;
    QTextDocument& m_dok;
    QTextCursor m_cursor;
    qsizetype m_pos = 0;
    std::vector<Gruppe> m_stapel;
    bool m_gruppeNeu = false;
    bool m_letztesWarPar = false;
    int m_ueberspringen = 0;
    QString m_puffer;
    // The format of the buffered text, which may differ from the current group's by the time the
    // buffer is inserted.
    Zeichenzustand m_pufferZustand;
    QHash<int, SchriftEintrag> m_schriften;
    int m_standardSchrift = 0;
    int m_ansiCodepage = 1252;
    int m_schriftNummer = -1, m_schriftZeichensatz = 0;
    QString m_schriftName;
    std::vector<QColor> m_farben;
    int m_rot = 0, m_gruen = 0, m_blau = 0;
    bool m_farbeGesetzt = false;
};

// Characters of Windows-1252 above 127, by their code point.
const QHash<char16_t, unsigned char>& ansiTabelle()
{
    // Built once, at the first use, by decoding each byte and turning the result round: byte 80 is
    // entered under U+20AC, the euro sign.
    static const QHash<char16_t, unsigned char> tabelle = [] {
        QHash<char16_t, unsigned char> t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const QChar c = byteDekodieren(static_cast<unsigned char>(b), "windows-1252");
            if (c != QChar(QChar::ReplacementCharacter) && !(c.unicode() >= 0x80 && c.unicode() < 0xA0))
                t.insert(c.unicode(), static_cast<unsigned char>(b));
        }
        return t;
    }();
    return tabelle;
}

// Appends the text in pure ASCII. Other control characters below 32 are dropped.
void textSchreiben(QString& aus, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            aus += u'\\';
            aus += c;
        } else if (u == u'\t') {
            aus += QStringLiteral("\\tab ");
        } else if (u == QChar::LineSeparator || u == u'\n') {
            aus += QStringLiteral("\\line ");
        } else if (u >= 32 && u < 127) {
            aus += c;
        } else if (u < 32) {
            continue;
        } else if (const auto it = ansiTabelle().constFind(u); it != ansiTabelle().constEnd()) {
            // Two hex digits with a leading zero, as the reader takes exactly two: "ä" becomes
            // \'e4.
            aus += QStringLiteral("\\'%1").arg(static_cast<int>(*it), 2, 16, QLatin1Char('0'));
        } else {
            aus += QStringLiteral("\\u%1?").arg(static_cast<int>(static_cast<int16_t>(u)));
        }
    }
}

QString familieVon(const QTextCharFormat& f, const QTextDocument& dok)
{
    const QStringList fam = f.fontFamilies().toStringList();
    if (!fam.isEmpty() && !fam.front().isEmpty())
        return fam.front();
    return dok.defaultFont().family();
}

double groesseVon(const QTextCharFormat& f, const QTextDocument& dok)
{
    const double s = f.fontPointSize();
    if (s > 0)
        return s;
    // A font sized in pixels reports -1 here, hence the fixed 12 points as the last resort.
    const double d = dok.defaultFont().pointSizeF();
    return d > 0 ? d : 12;
}

} // namespace

// Leading blanks and line breaks are allowed before the opening brace.
bool IstRtf(const QString& text)
{
    return text.trimmed().startsWith(QStringLiteral("{\\rtf"));
}

bool RtfLesen(const QString& rtf, QTextDocument& dokument, QString* fehler)
{
    // Text that is not RTF is taken over as plain text and counts as success, so callers may pass
    // stored values of either kind.
    if (!IstRtf(rtf)) {
        dokument.setPlainText(rtf);
        return true;
    }
    Leser leser(rtf, dokument);
    return leser.lesen(fehler);
}

// Fonts and colours get their numbers while the body is written. The header, which must list them,
// can therefore only be put together at the end.
QString RtfSchreiben(const QTextDocument& dokument)
{
    QStringList schriften;
    std::vector<QColor> farben;
    // Returns the number for \cf, counted from 1 because 0 means the automatic colour. The empty
    // first entry of the table below keeps both counts in step.
    auto farbIndex = [&](const QColor& c) {
        for (size_t i = 0; i < farben.size(); ++i)
            if (farben[i].rgb() == c.rgb())
                return static_cast<int>(i) + 1;
        farben.push_back(c);
        return static_cast<int>(farben.size());
    };
    auto schriftIndex = [&](const QString& name) {
        int i = static_cast<int>(schriften.indexOf(name));
        if (i < 0) {
            schriften.push_back(name);
            i = static_cast<int>(schriften.size()) - 1;
        }
        return i;
    };
    // Gives the document's default font number 0, the one \deff0 names.
    schriftIndex(dokument.defaultFont().family());

    QString koerper;
    bool fett = false, kursiv = false, unter = false;
    // No font or size has the value -1, so the first fragment writes both. The state runs on over
    // paragraph ends, as \pard resets only alignment and tab stop.
    int schrift = -1, farbe = 0, halbpunkte = -1;
    for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next()) {
        koerper += QStringLiteral("\\pard");
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            koerper += QStringLiteral("\\qc");
        else if (a & Qt::AlignRight)
            koerper += QStringLiteral("\\qr");
        else if (a & Qt::AlignJustify)
            koerper += QStringLiteral("\\qj");
        const int tab = TabulatorTwips(b.blockFormat());
        if (tab > 0)
            koerper += QStringLiteral("\\tx%1").arg(tab);
        // Ends the last control word; without the blank, a paragraph starting with a digit or a
        // small letter would become part of it.
        koerper += u' ';
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid())
                continue;
            const QTextCharFormat f = fr.charFormat();
            QString kopf;
            const int s = schriftIndex(familieVon(f, dokument));
            if (s != schrift) { kopf += QStringLiteral("\\f%1").arg(s); schrift = s; }
            // RTF counts sizes in half points: 10.5 points become \fs21, and a size in between is
            // rounded to the nearest half.
            const int hp = static_cast<int>(std::lround(groesseVon(f, dokument) * 2));
            if (hp != halbpunkte) { kopf += QStringLiteral("\\fs%1").arg(hp); halbpunkte = hp; }
            // RTF knows only bold or not, so DemiBold and heavier are written as bold and read
            // back as Bold.
            const bool fb = f.fontWeight() >= QFont::DemiBold;
            if (fb != fett) { kopf += fb ? QStringLiteral("\\b") : QStringLiteral("\\b0"); fett = fb; }
            if (f.fontItalic() != kursiv) { kursiv = f.fontItalic(); kopf += kursiv ? QStringLiteral("\\i") : QStringLiteral("\\i0"); }
            if (f.fontUnderline() != unter) { unter = f.fontUnderline(); kopf += unter ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone"); }
            int cf = 0;
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
                cf = farbIndex(f.foreground().color());
            if (cf != farbe) { kopf += QStringLiteral("\\cf%1").arg(cf); farbe = cf; }
            if (!kopf.isEmpty())
                koerper += kopf + u' ';
            textSchreiben(koerper, fr.text());
        }
        // Every paragraph gets its \par, the last one too; the reader takes away the empty block
        // this would open. The line break is only for layout and is skipped when read.
        koerper += QStringLiteral("\\par\n");
    }

    QString aus = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang3079{\\fonttbl");
    for (int i = 0; i < schriften.size(); ++i) {
        // Character set 0 makes the reader use \ansicpg1252, which matches the bytes textSchreiben
        // writes.
        aus += QStringLiteral("{\\f%1\\fnil\\fcharset0 ").arg(i);
        textSchreiben(aus, schriften.at(i));
        aus += QStringLiteral(";}");
    }
    aus += QStringLiteral("}\n");
    if (!farben.empty()) {
        aus += QStringLiteral("{\\colortbl ;");
        for (const QColor& c : farben)
            aus += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        aus += QStringLiteral("}\n");
    }
    aus += QStringLiteral("\\viewkind4\\uc1");
    aus += koerper;
    aus += QStringLiteral("}\n");
    return aus;
}

// The result of reading is not looked at: RTF with missing braces gives the text up to the break,
// and plain text comes back as text.
QString TextAusRtf(const QString& rtf)
{
    QTextDocument d;
    RtfLesen(rtf, d);
    return d.toPlainText();
}

// Each line becomes a paragraph, "A\r\nB" two of them; an empty text gives one empty paragraph.
QString RtfAusText(const QString& text, const QString& schrift, double punkte)
{
    QTextDocument d;
    QFont f(schrift);
    f.setPointSizeF(punkte);
    // With the same font as default, familieVon finds no second name and the font table gets a
    // single entry.
    d.setDefaultFont(f);
    QTextCursor c(&d);
    QTextCharFormat cf;
    cf.setFontFamilies(QStringList{schrift});
    cf.setFontPointSize(punkte);
    const QStringList zeilen = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (int i = 0; i < zeilen.size(); ++i) {
        if (i > 0)
            c.insertBlock();
        c.insertText(zeilen.at(i), cf);
    }
    return RtfSchreiben(d);
}

// Inserts at the cursor, also when the braces do not balance: what could be read goes in, and the
// return value is false.
bool RtfEinfuegen(const QString& rtf, QTextCursor& cursor)
{
    // Read into a document of its own, because Leser clears the one it fills; the target's text
    // would be lost.
    QTextDocument stueck;
    // Text without a family or size of its own is thus read against the target's default font.
    stueck.setDefaultFont(cursor.document() ? cursor.document()->defaultFont() : stueck.defaultFont());
    const bool ok = RtfLesen(rtf, stueck);
    cursor.insertFragment(QTextDocumentFragment(&stueck));
    return ok;
}

} // namespace rtf
