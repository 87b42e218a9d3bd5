// Window code reads a field only through Feldwert (or the field's typed readers, which give nothing
// while it refuses), and says in code what it does without a value. This check reads every file of
// window code (every */Fenster folder, app/ and Formulare/) and fails on each form of reading past
// that: converting a field's raw text itself (in one line or across lines, through a local
// variable, by a member conversion or a date parser), reading an input box's text
// (`txt…->text()`, the inner box `Text1()->text()`, what a box shows), and a default taken for a
// reader's missing value (`value_or`). Its own table of forms shows that it finds each.
#include "Golden.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Whether the quote at `i` separates the digits of a number ("1'000") rather than opening a
// character literal ("'#'", "u'#'"): the word before it begins with a digit.
bool ziffernTrenner(const QString& s, qsizetype i)
{
    qsizetype anfang = i;
    while (anfang > 0 && (s[anfang - 1].isLetterOrNumber() || s[anfang - 1] == u'_'))
        --anfang;
    return anfang < i && s[anfang].isDigit();
}

// The source with comments and the contents of string and character literals blanked, line breaks
// kept (so a finding names its line); with `literaleBehalten` the literals stand as written.
QString ohneKommentare(const QString& q, bool literaleBehalten = false)
{
    QString s = q;
    enum { Code, Zeile, Block, Text, Zeichen } zustand = Code;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const QChar n = i + 1 < s.size() ? s[i + 1] : QChar();
        switch (zustand) {
        case Code:
            if (c == u'/' && n == u'/') {
                zustand = Zeile;
                s[i] = u' ';
            } else if (c == u'/' && n == u'*') {
                zustand = Block;
                s[i] = u' ';
            } else if (c == u'"') {
                zustand = Text;
            } else if (c == u'\'' && !ziffernTrenner(s, i)) {
                zustand = Zeichen;
            }
            break;
        case Zeile:
            if (c == u'\n')
                zustand = Code;
            else
                s[i] = u' ';
            break;
        case Block:
            if (c == u'*' && n == u'/') {
                s[i] = s[i + 1] = u' ';
                ++i;
                zustand = Code;
            } else if (c != u'\n') {
                s[i] = u' ';
            }
            break;
        case Text:
        case Zeichen:
            if (c == u'\\') {
                if (!literaleBehalten)
                    s[i] = u' ';
                if (i + 1 < s.size() && s[i + 1] != u'\n') {
                    ++i;
                    if (!literaleBehalten)
                        s[i] = u' ';
                }
            } else if (c == (zustand == Text ? u'"' : u'\'')) {
                zustand = Code;
            } else if (c != u'\n' && !literaleBehalten) {
                s[i] = u' ';
            }
            break;
        }
    }
    return s;
}

bool bezeichnerZeichen(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The postfix expression that ends just before position `ende` ("txtBetrag->Text()", "t",
// "Feldwert::Betrag(f)"), across line breaks.
QString empfaenger(const QString& s, qsizetype ende)
{
    qsizetype i = ende;
    auto leer = [&] {
        while (i > 0 && s[i - 1].isSpace())
            --i;
    };
    for (;;) {
        leer();
        if (i == 0)
            break;
        const QChar c = s[i - 1];
        if (c == u')' || c == u']' || c == u'>') {
            if (c == u'>' && !(i >= 2 && s[i - 2] != u'-'))
                break;  // "->" belongs to the chain below, a lone ">" ends a template
            const QChar auf = c == u')' ? u'(' : c == u']' ? u'[' : u'<';
            int tiefe = 0;
            qsizetype j = i - 1;
            for (; j >= 0; --j) {
                if (s[j] == c)
                    ++tiefe;
                else if (s[j] == auf && --tiefe == 0)
                    break;
            }
            if (j < 0)
                break;
            i = j;
            continue;
        }
        if (bezeichnerZeichen(c)) {
            while (i > 0 && bezeichnerZeichen(s[i - 1]))
                --i;
            leer();
            if (i >= 2 && s[i - 1] == u'>' && s[i - 2] == u'-')
                i -= 2;
            else if (i >= 1 && s[i - 1] == u'.')
                i -= 1;
            else if (i >= 2 && s[i - 1] == u':' && s[i - 2] == u':')
                i -= 2;
            else
                break;
            continue;
        }
        break;
    }
    return s.mid(i, ende - i);
}

// The argument list of the call whose "(" stands at `auf`, across line breaks.
QString argumente(const QString& s, qsizetype auf)
{
    int tiefe = 0;
    for (qsizetype j = auf; j < s.size(); ++j) {
        if (s[j] == u'(')
            ++tiefe;
        else if (s[j] == u')' && --tiefe == 0)
            return s.mid(auf + 1, j - auf - 1);
    }
    return s.mid(auf + 1);
}

int zeileVon(const QString& s, qsizetype pos) { return int(s.left(pos).count(u'\n')) + 1; }

// A raw read of a field's text: the field's own text, an inner or standard box's text, what a box
// shows. A label (`lbl…`), a grid cell or a list entry shows what the program put there.
const QRegularExpression& rohlesen()
{
    static const QRegularExpression r(QStringLiteral(R"(\b(?!lbl)(\w+)\s*(\[[^\]]*\])?\s*(\(\s*\))?\s*(->|\.)\s*(txtText|Text|text|angezeigterText)\s*\(\s*\))"));
    return r;
}
bool liestRoh(const QString& ausdruck)
{
    for (auto it = rohlesen().globalMatch(ausdruck); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).startsWith(QStringLiteral("lbl")) && !m.captured(1).startsWith(QStringLiteral("m_lbl")))
            return true;
    }
    return false;
}

// A name the source gives a field's raw text or a reader's answer ("const QString t = txt->Text();",
// "const auto b = Feldwert::Betrag(f);"), from its assignment to the end of its block.
struct Name {
    QString name;
    qsizetype von, bis;
};
using Namen = std::vector<Name>;
Namen benannt(const QString& s, const std::function<bool(const QString&)>& wovon)
{
    static const QRegularExpression zuweisung(QStringLiteral(R"(\b(\w+)\s*(?<![=!<>+\-*/])=(?!=)\s*([^;{}]*);)"));
    Namen namen;
    for (auto it = zuweisung.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        if (!wovon(m.captured(2)))
            continue;
        qsizetype bis = m.capturedEnd();
        for (int tiefe = 0; bis < s.size(); ++bis) {
            if (s[bis] == u'{')
                ++tiefe;
            else if (s[bis] == u'}' && --tiefe < 0)
                break;
        }
        namen.push_back({m.captured(1), m.capturedEnd(), bis});
    }
    return namen;
}
bool nenntEinen(const QString& ausdruck, qsizetype pos, const Namen& namen)
{
    for (const Name& n : namen)
        if (pos >= n.von && pos <= n.bis
            && QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(n.name) + QStringLiteral("\\b")).match(ausdruck).hasMatch())
            return true;
    return false;
}

bool liestEinenLeser(const QString& ausdruck)
{
    static const QRegularExpression leser(
        QStringLiteral(R"(Feldwert\s*::\s*(Betrag|Ganzzahl|Datum|Zeit|Text)\s*\(|(->|\.)\s*Text(Dbl|Int|Lng|Sng|Date|Zeit)\s*\()"));
    return leser.match(ausdruck).hasMatch();
}

struct Fund {
    int zeile;
    QString art;
    QString text;
};

// Every form of reading past Feldwert in one file's source.
std::vector<Fund> Funde(const QString& quelltext)
{
    const QString s = ohneKommentare(quelltext);
    std::vector<Fund> funde;
    auto fund = [&](qsizetype pos, const char* art) {
        const qsizetype anfang = s.lastIndexOf(u'\n', pos) + 1;
        const qsizetype ende = s.indexOf(u'\n', pos);
        funde.push_back({zeileVon(s, pos), QString::fromUtf8(art), quelltext.mid(anfang, ende < 0 ? -1 : ende - anfang).trimmed()});
    };
    const Namen rohnamen = benannt(s, liestRoh);
    auto roh = [&](const QString& ausdruck, qsizetype pos) { return liestRoh(ausdruck) || nenntEinen(ausdruck, pos, rohnamen); };

    // A parser given a raw text, or a member conversion of one.
    static const QRegularExpression parser(QStringLiteral(
        R"(\b(ZahlAusText|DatumAusText|DatumstextAlsZahl|JahrAusDatumstext|TextInCent|BetragAusText|ZeitAusText|DatumErkennen|Val|CInt|CLng|CDbl|CSng|CCur|CDate|IstNumerisch|IsNumeric|IsDate|fromString|stoi|stod|atoi|atof)\s*\()"));
    for (auto it = parser.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        if (roh(argumente(s, m.capturedEnd() - 1), m.capturedStart()))
            fund(m.capturedStart(), "Text umgewandelt");
    }
    static const QRegularExpression umwandlung(QStringLiteral(R"((->|\.)\s*(toInt|toDouble|toLongLong|toFloat|toUInt|toLong|toShort|toULongLong)\s*\()"));
    for (auto it = umwandlung.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        if (roh(empfaenger(s, m.capturedStart()), m.capturedStart()))
            fund(m.capturedStart(), "Text umgewandelt");
    }
    // An input box's text read past the field: a standard or inner box, what a box shows.
    static const QRegularExpression box(QStringLiteral(
        R"(\b(?:m_)?txt\w*\s*(\[[^\]]*\])?\s*(->|\.)\s*text\s*\(\s*\)|Text1\s*\(\s*\)\s*(->|\.)\s*text\s*\(\s*\)|\bangezeigterText\s*\()"));
    for (auto it = box.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        fund(m.capturedStart(), "Box gelesen");
    }
    // The inner box kept in a variable of its own ("QLineEdit* zeile = feld->Text1();").
    static const QRegularExpression innen(QStringLiteral(R"(\bText1\s*\(\s*\)\s*$)"));
    for (const Name& n : benannt(s, [](const QString& e) { return innen.match(e.trimmed()).hasMatch(); })) {
        const QRegularExpression gelesen(QStringLiteral("\\b") + QRegularExpression::escape(n.name) + QStringLiteral(R"(\s*(->|\.)\s*text\s*\(\s*\))"));
        for (auto it = gelesen.globalMatch(s, n.von); it.hasNext();)
            if (const auto m = it.next(); m.capturedStart() <= n.bis)
                fund(m.capturedStart(), "Box gelesen");
    }
    // The inner box written past the field (its write trap): a text set, emptied or added to.
    static const QRegularExpression innenSchreiben(QStringLiteral(R"(\bText1\s*\(\s*\)\s*(->|\.)\s*(setText|clear|insert)\s*\()"));
    for (auto it = innenSchreiben.globalMatch(s); it.hasNext();)
        fund(it.next().capturedStart(), "Box beschrieben");
    for (const Name& n : benannt(s, [](const QString& e) { return innen.match(e.trimmed()).hasMatch(); })) {
        const QRegularExpression geschrieben(QStringLiteral("\\b") + QRegularExpression::escape(n.name)
                                             + QStringLiteral(R"(\s*(->|\.)\s*(setText|clear|insert)\s*\()"));
        for (auto it = geschrieben.globalMatch(s, n.von); it.hasNext();)
            if (const auto m = it.next(); m.capturedStart() <= n.bis)
                fund(m.capturedStart(), "Box beschrieben");
    }
    // What any box shows or has selected, read past the field (a label's selection is none).
    static const QRegularExpression gezeigt(QStringLiteral(R"((?<![\w])(\w+\s*(\(\s*\))?\s*(->|\.)\s*)?(displayText|selectedText)\s*\(\s*\))"));
    for (auto it = gezeigt.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        if (!QRegularExpression(QStringLiteral(R"(^(m_)?lbl)")).match(m.captured(0)).hasMatch())
            fund(m.capturedStart(), "Box gelesen");
    }
    // A field's text as a property ("feld->property("text")"): the literal's content counts here.
    static const QRegularExpression eigenschaft(QStringLiteral(R"(\bproperty\s*\(\s*(QStringLiteral\s*\(\s*)?"text"\s*\)?\s*\))"));
    for (auto it = eigenschaft.globalMatch(ohneKommentare(quelltext, true)); it.hasNext();)
        fund(it.next().capturedStart(), "Box gelesen");
    // A plain box reached past the field (a cast of a widget, a child found by its class): its text
    // read at once or through a name given it, also the name of a loop over such boxes.
    static const QRegularExpression einfacheBox(QStringLiteral(
        R"(\b(qobject_cast|static_cast|dynamic_cast|reinterpret_cast|findChild|findChildren)\s*<\s*(const\s+)?QLineEdit\s*\*\s*>)"));
    static const QRegularExpression textDerBox(QStringLiteral(R"(^\s*(->|\.)\s*text\s*\(\s*\))"));
    for (auto it = einfacheBox.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        const qsizetype auf = s.indexOf(u'(', m.capturedEnd());
        if (auf < 0 || !s.mid(m.capturedEnd(), auf - m.capturedEnd()).trimmed().isEmpty())
            continue;
        const qsizetype nach = auf + argumente(s, auf).size() + 2;
        if (textDerBox.match(s.mid(nach, 40)).hasMatch())
            fund(m.capturedStart(), "Box gelesen");
    }
    static const QRegularExpression boxname(QStringLiteral(
        R"(\b(\w+)\s*(=|:)\s*(\w+\s*(->|\.)\s*)?(qobject_cast|static_cast|dynamic_cast|reinterpret_cast|findChild|findChildren)\s*<\s*(const\s+)?QLineEdit\s*\*\s*>)"));
    for (auto it = boxname.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        qsizetype bis = m.capturedEnd();
        for (int tiefe = 0; bis < s.size(); ++bis) {
            if (s[bis] == u'{')
                ++tiefe;
            else if (s[bis] == u'}' && --tiefe < 0)
                break;
        }
        const QRegularExpression gelesen(QStringLiteral("\\b") + QRegularExpression::escape(m.captured(1)) + QStringLiteral(R"(\s*(->|\.)\s*text\s*\(\s*\))"));
        for (auto g = gelesen.globalMatch(s, m.capturedEnd()); g.hasNext();)
            if (const auto t = g.next(); t.capturedStart() <= bis)
                fund(t.capturedStart(), "Box gelesen");
    }
    // A default for a reader's missing value: of a reader, of a name given its answer, or of a
    // function of the file's own that hands a reader's answer on ("std::optional<int> zahl(…)
    // { … Feldwert::Ganzzahl(f) … }").
    QStringList eigeneLeser;
    static const QRegularExpression funktion(QStringLiteral(R"(\bstd\s*::\s*optional\s*<[^;{}()]*>\s+(\w+)\s*\([^;{}]*\)\s*(?:const\s*)?\{)"));
    for (auto it = funktion.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        qsizetype ende = m.capturedEnd();
        for (int tiefe = 1; ende < s.size() && tiefe > 0; ++ende)
            tiefe += s[ende] == u'{' ? 1 : s[ende] == u'}' ? -1 : 0;
        if (liestEinenLeser(s.mid(m.capturedEnd(), ende - m.capturedEnd())))
            eigeneLeser << QRegularExpression::escape(m.captured(1));
    }
    const QRegularExpression eigenerLeser(eigeneLeser.isEmpty() ? QStringLiteral("(?!)")
                                                                : QStringLiteral(R"(\b(%1)\s*\()").arg(eigeneLeser.join(u'|')));
    const auto leser = [&](const QString& e) { return liestEinenLeser(e) || eigenerLeser.match(e).hasMatch(); };
    const Namen lesernamen = benannt(s, leser);
    static const QRegularExpression vorgabe(QStringLiteral(R"((->|\.)\s*value_or\s*\()"));
    for (auto it = vorgabe.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        const QString e = empfaenger(s, m.capturedStart());
        if (leser(e) || nenntEinen(e, m.capturedStart(), lesernamen))
            fund(m.capturedStart(), "Vorgabe statt Wert");
    }
    std::sort(funde.begin(), funde.end(), [](const Fund& a, const Fund& b) { return a.zeile < b.zeile; });
    return funde;
}

// ---- The check's own table: each form it must find, and forms it must leave.

struct Form {
    const char* name;
    const char* quelle;
    const char* art;  // nullptr: no finding
};
void PrintTo(const Form& f, std::ostream* os) { *os << f.name; }

class FeldlesenFormen : public ::testing::TestWithParam<Form> {};

TEST_P(FeldlesenFormen, WirdErkannt)
{
    const Form& f = GetParam();
    const std::vector<Fund> funde = Funde(QString::fromUtf8(f.quelle));
    if (!f.art) {
        EXPECT_TRUE(funde.empty()) << funde.front().art.toStdString() << ": " << funde.front().text.toStdString();
        return;
    }
    ASSERT_EQ(funde.size(), 1u) << f.quelle;
    EXPECT_EQ(funde.front().art, QString::fromUtf8(f.art));
}

INSTANTIATE_TEST_SUITE_P(
    Quelle, FeldlesenFormen,
    ::testing::Values(
        Form{"ParserInEinerZeile", "x = vb::Val(txtMonat->Text());", "Text umgewandelt"},
        Form{"ParserUeberEinenZeilenumbruch", "x = basLohn::ZahlAusText(\n        txtBetrag->Text());", "Text umgewandelt"},
        Form{"ParserUeberEineVariable", "const QString t = txtBetrag->Text();\nif (a)\n    x = CDbl(t);", "Text umgewandelt"},
        Form{"EineVariableGiltInIhremBlock", "{\n    const QString t = txtBetrag->Text();\n}\nint Zahl(const QString& t) { return vb::Val(t); }",
             nullptr},
        Form{"MitgliedsumwandlungToDouble", "const double x = txtBetrag->Text().toDouble();", "Text umgewandelt"},
        Form{"MitgliedsumwandlungToIntNachTrim", "x = txtMonat->txtText().trimmed().toInt();", "Text umgewandelt"},
        Form{"DatumsparserFromString", "d = QDate::fromString(m_txtDatum->Text(),\n    QStringLiteral(\"dd.MM.yyyy\"));",
             "Text umgewandelt"},
        Form{"FeldAlsZeigerVariable", "for (OrvTextBox* f : felder)\n    s += f->Text().toDouble();", "Text umgewandelt"},
        Form{"InnereZeile", "const QString t = txtBetrag->Text1()->text();", "Box gelesen"},
        Form{"InnereZeileEinesFeldzeigers", "if (feld->Text1()->text().isEmpty()) return;", "Box gelesen"},
        Form{"Standardbox", "zelle = m_txtZahlbetrag->text();", "Box gelesen"},
        Form{"InnereZeileInEinerVariablen", "QLineEdit* zeile = txtBetrag->Text1();\nif (zeile->text().isEmpty()) return;",
             "Box gelesen"},
        Form{"StandardboxImFeld", "zelle = txtBetrag[2]->text();", "Box gelesen"},
        Form{"WasDieBoxZeigt", "zelle = m_txtZahlbetrag->angezeigterText();", "Box gelesen"},
        Form{"GecasteteStandardbox", "t = qobject_cast<QLineEdit*>(w)->text();", "Box gelesen"},
        Form{"GecasteteStandardboxInEinerVariablen", "if (auto* z = qobject_cast<const QLineEdit*>(w)) {\n    t = z->text();\n}",
             "Box gelesen"},
        Form{"GefundeneStandardbox", "t = findChild<QLineEdit*>(QStringLiteral(\"txtA\"))->text();", "Box gelesen"},
        Form{"SchleifeUeberStandardboxen", "for (QLineEdit* z : f->findChildren<QLineEdit*>())\n    liste << z->text();", "Box gelesen"},
        Form{"AngezeigterTextDerBox", "t = w->displayText();", "Box gelesen"},
        Form{"AuswahlDerBox", "t = feld->Text1()->selectedText();", "Box gelesen"},
        Form{"TextEigenschaft", "t = w->property(\"text\").toString();", "Box gelesen"},
        Form{"InnereZeileBeschrieben", "txtBetrag->Text1()->setText(t);", "Box beschrieben"},
        Form{"InnereZeileGeleert", "m_txtBetrag->Text1()->clear();", "Box beschrieben"},
        Form{"InnereZeileErgaenzt", "feld->Text1()->insert(QStringLiteral(\",\"));", "Box beschrieben"},
        Form{"InnereZeileInEinerVariablenBeschrieben", "QLineEdit* zeile = txtBetrag->Text1();\nzeile->setText(t);",
             "Box beschrieben"},
        Form{"EinCastZurArtIstKeinLesen", "if (qobject_cast<QLineEdit*>(w) && w->isEnabled())\n    return true;", nullptr},
        Form{"DieAuswahlEinesLabels", "t = lblHinweis->selectedText();", nullptr},
        Form{"DasFeldSelbstBeschrieben", "txtBetrag->setText(t);", nullptr},
        Form{"VorgabeDesTypisiertenLesers", "const double b = txtBetrag->TextDbl().value_or(0);", "Vorgabe statt Wert"},
        Form{"VorgabeVonFeldwert", "const double b = Feldwert::Betrag(txtBetrag).value_or(0);", "Vorgabe statt Wert"},
        Form{"VorgabeUeberEinenZeilenumbruch", "const double b = Feldwert::Betrag(\n    txtBetrag)\n    .value_or(0);",
             "Vorgabe statt Wert"},
        Form{"VorgabeUeberEineVariable", "const auto b = Feldwert::Datum(txtAb);\nif (x)\n    d = b.value_or(QDate());",
             "Vorgabe statt Wert"},
        Form{"VorgabeEinesEigenenLesers",
             "std::optional<int> zahl(const OrvTextBox* f)\n{\n    const auto v = Feldwert::Ganzzahl(f);\n    return v ? std::optional<int>(int(*v)) : "
             "std::nullopt;\n}\nint n = zahl(txtMonat).value_or(0);",
             "Vorgabe statt Wert"},

        Form{"FeldwertIstKeinFund", "const auto b = Feldwert::Betrag(txtBetrag);\nif (!b)\n    return;\nx = *b;", nullptr},
        Form{"EinLabelIstKeinFeld", "x = lblSumme->text().toDouble();", nullptr},
        Form{"EineGitterzelleZeigtWasDasProgrammSchrieb", "x = fgrListe->TextMatrix(1, 2).toInt();", nullptr},
        Form{"KommentarUndTextSindKeinCode", "// vb::Val(txtMonat->Text())\ns = QStringLiteral(\"txt->text()\");", nullptr},
        Form{"NachEinemZeichenliteralMitPraefix", "t = s.section(u'#', 0, 0);\nx = Feldwert::Text(txtDatum).value_or(QString());",
             "Vorgabe statt Wert"},
        Form{"NachEinemZiffernTrenner", "n = 1'000;\nx = Feldwert::Text(txtDatum).value_or(QString());", "Vorgabe statt Wert"},

        Form{"EinAndererOptionalIstKeinLeser", "n = gefunden.value_or(0);", nullptr}),
    [](const ::testing::TestParamInfo<Form>& i) { return std::string(i.param.name); });

// ---- A window's check that refuses a text is the field's Validate, not its leave step alone.

// The block that opens with the "{" at `auf`, its braces included.
QString block(const QString& s, qsizetype auf)
{
    qsizetype ende = auf + 1;
    for (int tiefe = 1; ende < s.size() && tiefe > 0; ++ende)
        tiefe += s[ende] == u'{' ? 1 : s[ende] == u'}' ? -1 : 0;
    return s.mid(auf, ende - auf);
}

// The bodies of the member functions a source defines, by "Klasse::name".
void Funktionsruempfe(const QString& quelltext, QHash<QString, QString>& ruempfe)
{
    const QString s = ohneKommentare(quelltext);
    static const QRegularExpression kopf(QStringLiteral(R"(^\w[^;{}()\n]*?\b(\w+::\w+)\s*\([^;{}]*\)\s*(?:const\s*)?\{)"),
                                         QRegularExpression::MultilineOption);
    for (auto it = kopf.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        ruempfe[m.captured(1)] += block(s, m.capturedEnd() - 1);
    }
}

// A leave step that refuses its field's text as a window's check would: its handler (a lambda, or
// the member function it names) shows a box and gives the focus back to the field itself, or runs
// the date check that refuses and marks the field itself (its focus held or not). Such a check
// never runs before an action started without leaving the field.
std::vector<Fund> VerweigerndeVerlassen(const QString& quelltext, const QHash<QString, QString>& ruempfe)
{
    const QString s = ohneKommentare(quelltext);
    std::vector<Fund> funde;
    static const QRegularExpression verbindung(
        QStringLiteral(R"(\bconnect\s*\(\s*([^,;]+?)\s*,\s*&\s*OrvTextBox\s*::\s*LostFocus\s*,\s*[^,;]+?\s*,\s*)"));
    static const QRegularExpression mitglied(QStringLiteral(R"(^&\s*(\w+)\s*::\s*(\w+))"));
    for (auto it = verbindung.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        QString feld = m.captured(1);
        feld.remove(QRegularExpression(QStringLiteral(R"(\s)")));
        QString rumpf;
        const QString rest = s.mid(m.capturedEnd());
        if (rest.startsWith(u'[')) {
            if (const qsizetype auf = s.indexOf(u'{', m.capturedEnd()); auf >= 0)
                rumpf = block(s, auf);
            // A member function the lambda calls counts as its body ("[this] { nummerVerlassen(); }").
            static const QRegularExpression aufruf(QStringLiteral(R"((?<![\w.>:])(\w+)\s*\()"));
            QString gerufen;
            for (auto a = aufruf.globalMatch(rumpf); a.hasNext();) {
                const QString name = QStringLiteral("::") + a.next().captured(1);
                for (auto r = ruempfe.cbegin(); r != ruempfe.cend(); ++r)
                    if (r.key().endsWith(name))
                        gerufen += r.value();
            }
            rumpf += gerufen;
        } else if (const auto n = mitglied.match(rest); n.hasMatch()) {
            rumpf = ruempfe.value(n.captured(1) + QStringLiteral("::") + n.captured(2));
        }
        // A box of the handler's own, or the date check's ("Sie haben das Datum unrichtig eingegeben.").
        static const QRegularExpression meldung(QStringLiteral(R"(\b(MsgBox|DatumsfeldPruefen)\s*\()"));
        const QRegularExpression zurueck(QStringLiteral(R"((?<![\w.>])%1\s*(->\s*Text1\s*\(\s*\)\s*)?->\s*setFocus\s*\()")
                                             .arg(QRegularExpression::escape(feld)));
        static const QRegularExpression datum(QStringLiteral(R"(\bDatumsfeldPruefen\s*\()"));
        if (!datum.match(rumpf).hasMatch() && (!meldung.match(rumpf).hasMatch() || !zurueck.match(rumpf).hasMatch()))
            continue;
        const qsizetype anfang = s.lastIndexOf(u'\n', m.capturedStart()) + 1;
        const qsizetype ende = s.indexOf(u'\n', m.capturedStart());
        funde.push_back({zeileVon(s, m.capturedStart()), QStringLiteral("Pruefung im Verlassen"),
                         quelltext.mid(anfang, ende < 0 ? -1 : ende - anfang).trimmed()});
    }
    return funde;
}

struct Verlassensform {
    const char* name;
    const char* quelle;
    bool fund;
};
void PrintTo(const Verlassensform& f, std::ostream* os) { *os << f.name; }

class VerweigerndesVerlassen : public ::testing::TestWithParam<Verlassensform> {};

TEST_P(VerweigerndesVerlassen, WirdErkannt)
{
    const Verlassensform& f = GetParam();
    QHash<QString, QString> ruempfe;
    Funktionsruempfe(QString::fromUtf8(f.quelle), ruempfe);
    EXPECT_EQ(VerweigerndeVerlassen(QString::fromUtf8(f.quelle), ruempfe).size(), f.fund ? 1u : 0u) << f.quelle;
}

INSTANTIATE_TEST_SUITE_P(
    Quelle, VerweigerndesVerlassen,
    ::testing::Values(
        Verlassensform{"MeldungUndFokusZurueckImLambda",
                       "connect(txtA, &OrvTextBox::LostFocus, this, [this] {\n    if (zuHoch()) {\n        vb::MsgBox(QStringLiteral(\"Zu "
                       "hoch!\"), vb::vbCritical);\n        txtA->setFocus();\n    }\n});",
                       true},
        Verlassensform{"UeberDieInnereZeile",
                       "connect(f, &OrvTextBox::LostFocus, this, [f] {\n    if (unrichtig(f)) {\n        vb::MsgBox(kText);\n        "
                       "f->Text1()->setFocus();\n    }\n});",
                       true},
        Verlassensform{"InEinerMitgliedsfunktion",
                       "    connect(m_txtA, &OrvTextBox::LostFocus, this, &frmX::aVerlassen);\n}\n\nvoid frmX::aVerlassen()\n{\n    if "
                       "(zuHoch())\n        return;\n    vb::MsgBox(kText, vb::vbCritical);\n    m_txtA->setFocus();\n}\n",
                       true},
        Verlassensform{"DieDatumspruefungOhneFokus",
                       "    connect(m_txtA, &OrvTextBox::LostFocus, this, &frmX::aVerlassen);\n}\n\nvoid frmX::aVerlassen()\n{\n    if "
                       "(basEingabe::DatumsfeldPruefen(m_txtA->Text1()) == 2)\n        return;\n    weiter();\n}\n",
                       true},
        Verlassensform{"DiePruefungIstEinValidate",
                       "connect(txtA, &OrvTextBox::Validate, this, [this](bool& c) {\n    vb::MsgBox(kText);\n    c = true;\n});", false},
        Verlassensform{"EinHinweisOhneFokus", "connect(txtA, &OrvTextBox::LostFocus, this, [this] { vb::MsgBox(kHinweis); });",
                       false},
        Verlassensform{"DerFokusGehtInsNaechsteFeld",
                       "connect(txtA, &OrvTextBox::LostFocus, this, [this] {\n    vb::MsgBox(kText);\n    txtB->setFocus();\n});", false},
        Verlassensform{"EinFeldMitGleichemNamensende",
                       "connect(txtA, &OrvTextBox::LostFocus, this, [this] {\n    vb::MsgBox(kText);\n    m_txtA->setFocus();\n});",
                       false}),
    [](const ::testing::TestParamInfo<Verlassensform>& i) { return std::string(i.param.name); });

// ---- The check over the program's window code.

// The folders of window code: every subsystem's windows, the main window's folder and the windows'
// framework.
QStringList Fensterordner(const QString& quellen)
{
    QStringList ordner;
    for (const QString& d : QDir(quellen).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QDir(quellen + u'/' + d + QStringLiteral("/Fenster")).exists())
            ordner << d + QStringLiteral("/Fenster");
    ordner << QStringLiteral("app") << QStringLiteral("Formulare");
    return ordner;
}

// The places that read past Feldwert on purpose, each with its reason: a file, and the line's text.
struct Erlaubt {
    const char* datei;
    const char* zeile;  // part of the line; "" for every line of the file
};
const Erlaubt kErlaubt[] = {
    // The one reader, the key filter that judges the text it types, and what the window framework
    // compares to see whether a record changed.
    {"Formulare/Feldwert.cpp", ""},
    {"Formulare/basNET.cpp", ""},
    // The field's own leave step, which formats an amount only after asking the field whether it
    // takes the text.
    {"Formulare/basEingabe.cpp", "basLohn::ZahlAusText(text)"},

    {"Formulare/Eingabestand.cpp", "angezeigterText"},
    {"Formulare/Eingabestand.cpp", "return zeile->text();"},
    // The clerk's own typing of a file name, cleaned of what a file name cannot hold as it is typed.
    {"help/Fenster/InternetfensterSicherung.cpp", "txtDateiname->Text1()->setText(rein)"},
    // The holiday bonus the page proposes, written in the form of an amount into the field with the
    // focus only while that field takes its text (asked on the lines before), and selected whole.
    {"payroll/Fenster/AbrechnungsfensterSeitenwechsel.cpp", "uz->Text1()->setText(basLohn::BetragFormatieren(betrag))"},
    // A sum the window computes and the clerk does not type, with its leading blank kept.
    {"payroll/Fenster/AbrechnungsfensterBezug.cpp", "summe->Text1()->setText(p.Summe)"},
    // An amount the strip did not take comes back into the field as typed, so that the field judges
    // it again as the clerk's.
    {"socialinsurance/Fenster/frmArbeitsbescheinigungen.cpp", "m_txtBezug->Text1()->clear()"},
    {"socialinsurance/Fenster/frmArbeitsbescheinigungen.cpp", "m_txtBezug->Text1()->setText(bezug)"},
    // Whether a line was typed, compared as it stands: a refused field counts as typed ("≠"), its text
    // is never taken as a value (the times window's line, the posting mask's line after each field
    // was asked, the correction page's line being typed).
    {"masterdata/Fenster/frmZeiten.cpp", "w << Feldwert::Text(f).value_or(QStringLiteral(\"\\u2260\"))"},
    {"monthend/Fenster/BuchungsbelegfensterMaske.cpp", "z.nummer = int(Feldwert::Ganzzahl(txtLohnart).value_or(0));"},
    {"socialinsurance/Fenster/BeitragsnachweisfensterKorrektur.cpp",
     "if (!Feldwert::Angenommen(f) || !f->Text1()->angezeigterText().trimmed().isEmpty())"},
    // A grid cell shows what its editor was typed, refused and marked as the field is.
    {"monthend/Fenster/UeberweisungsfensterListen.cpp", "setTextMatrix(m_editorZeile, 3, m_txtZahlbetrag->angezeigterText())"},
    {"monthend/Fenster/BuchungsbelegfensterEditor.cpp", "fgrLA->setTextMatrix(zeile, spalte, f->Text1()->angezeigterText())"},
    {"socialinsurance/Fenster/frmArbeitsbescheinigungen.cpp", "m_fgrBezuege->setTextMatrix(zeile, 1, m_txtBezug->Text1()->angezeigterText())"},
    // Plain text boxes that no key filter judges: a note's title, a directory for the update.
    {"app/frmNotizen.cpp", "m_txtBezeichnung->text()"},
    {"help/Fenster/InternetfensterUpdate.cpp", "txtUpDateVerzeichnis->text()"},
    // The refused digits are looked at only to name the limit they pass.
    {"masterdata/Fenster/frmStammdatenNeu.cpp", "const QString t = feld->Text1()->angezeigterText().trimmed();"},
    {"masterdata/Fenster/frmStammdatenNeu.cpp", "grenze(t.toInt())"},
};

bool erlaubt(const QString& datei, const QString& zeile)
{
    for (const Erlaubt& e : kErlaubt)
        if (datei == QString::fromUtf8(e.datei) && zeile.contains(QString::fromUtf8(e.zeile)))
            return true;
    return false;
}

TEST(Feldlesen, FensterordnerUmfassenJedesFenster)
{
    const QString quellen = QFileInfo(orvtest::Testquellen()).absolutePath();
    ASSERT_FALSE(orvtest::Testquellen().isEmpty());
    const QStringList ordner = Fensterordner(quellen);
    for (const char* o : {"app", "Formulare", "help/Fenster", "lists/Fenster", "masterdata/Fenster", "payroll/Fenster"})
        EXPECT_TRUE(ordner.contains(QString::fromUtf8(o))) << o;
}

TEST(Feldlesen, NurUeberFeldwert)
{
    ASSERT_FALSE(orvtest::Testquellen().isEmpty());
    const QString quellen = QFileInfo(orvtest::Testquellen()).absolutePath();
    QStringList fehler;
    for (const QString& ordner : Fensterordner(quellen)) {
        QDirIterator it(quellen + u'/' + ordner, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        while (it.hasNext()) {
            const QString pfad = it.next();
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
            const QString rel = QDir(quellen).relativeFilePath(pfad);
            for (const Fund& fund : Funde(QString::fromUtf8(f.readAll()))) {
                if (erlaubt(rel, fund.text))
                    continue;
                fehler << QStringLiteral("%1:%2: %3: %4").arg(rel).arg(fund.zeile).arg(fund.art, fund.text);
            }
        }
    }
    fehler.sort();
    EXPECT_TRUE(fehler.isEmpty()) << "Felder, die an Feldwert vorbei gelesen werden (" << fehler.size() << "):\n"
                                  << fehler.join(u'\n').toStdString();
}

// The leave steps that still refuse their field's text with a box and the focus taken back, each
// with its reason (a file, and the line of its connection).
const Erlaubt kVerlassenBekannt[] = {
    // No check of the text: its one box is the question whether to set up a new folder for a number
    // without a description, and "Nein" loads the current folder's number and description back
    // (the focus with them); "Ja", or a described folder, makes the number the folder changed to.
    // "0" only keeps the focus, with no box and no reason (nothing reads it: the button that
    // changes the folder stays closed for it), and a page tab clicked from an undescribed folder
    // loads the user's last folder back.
    {"admin/Fenster/OrdnerfensterOrdner.cpp", "connect(m_txtNummerOrdner, &OrvTextBox::LostFocus"},
    // Only an empty code is judged here, by where the focus went (another control of the page than
    // the month, the counts, the amounts, the lists and the prints): an empty code is no text to
    // refuse, and the receipt and the note take it. A code the page does not know, or one past a
    // full list, is the field's window check.
    {"socialinsurance/Fenster/BeitragsnachweisfensterKorrektur.cpp", "connect(m_txtSVGruppe, &OrvTextBox::LostFocus"},
};

TEST(Feldlesen, FensterpruefungNichtImVerlassen)
{
    ASSERT_FALSE(orvtest::Testquellen().isEmpty());
    const QString quellen = QFileInfo(orvtest::Testquellen()).absolutePath();
    QHash<QString, QString> texte;
    QHash<QString, QString> ruempfe;
    for (const QString& ordner : Fensterordner(quellen)) {
        QDirIterator it(quellen + u'/' + ordner, {QStringLiteral("*.cpp")}, QDir::Files);
        while (it.hasNext()) {
            const QString pfad = it.next();
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
            const QString text = QString::fromUtf8(f.readAll());
            texte.insert(QDir(quellen).relativeFilePath(pfad), text);
            Funktionsruempfe(text, ruempfe);
        }
    }
    QStringList fehler;
    for (auto it = texte.cbegin(); it != texte.cend(); ++it)
        for (const Fund& fund : VerweigerndeVerlassen(it.value(), ruempfe)) {
            bool bekannt = false;
            for (const Erlaubt& e : kVerlassenBekannt)
                bekannt = bekannt || (it.key() == QString::fromUtf8(e.datei) && fund.text.contains(QString::fromUtf8(e.zeile)));
            if (!bekannt)
                fehler << QStringLiteral("%1:%2: %3").arg(it.key()).arg(fund.zeile).arg(fund.text);
        }
    fehler.sort();
    EXPECT_TRUE(fehler.isEmpty()) << "Prüfungen des Fensters, die nur beim Verlassen laufen (" << fehler.size() << "):\n"
                                  << fehler.join(u'\n').toStdString();
}

} // namespace
