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
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>
#include <map>

namespace {

// The source with comments and the contents of string and character literals blanked, line breaks
// kept (so a finding names its line).
QString ohneKommentare(const QString& q)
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
            } else if (c == u'\'' && !(i > 0 && s[i - 1].isLetterOrNumber())) {  // not a digit separator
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
                s[i] = u' ';
                if (i + 1 < s.size() && s[i + 1] != u'\n')
                    s[++i] = u' ';
            } else if (c == (zustand == Text ? u'"' : u'\'')) {
                zustand = Code;
            } else if (c != u'\n') {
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
Namen benannt(const QString& s, bool (*wovon)(const QString&))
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
    // A default for a reader's missing value.
    const Namen lesernamen = benannt(s, liestEinenLeser);
    static const QRegularExpression vorgabe(QStringLiteral(R"((->|\.)\s*value_or\s*\()"));
    for (auto it = vorgabe.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        const QString e = empfaenger(s, m.capturedStart());
        if (liestEinenLeser(e) || nenntEinen(e, m.capturedStart(), lesernamen))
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
        Form{"VorgabeDesTypisiertenLesers", "const double b = txtBetrag->TextDbl().value_or(0);", "Vorgabe statt Wert"},
        Form{"VorgabeVonFeldwert", "const double b = Feldwert::Betrag(txtBetrag).value_or(0);", "Vorgabe statt Wert"},
        Form{"VorgabeUeberEinenZeilenumbruch", "const double b = Feldwert::Betrag(\n    txtBetrag)\n    .value_or(0);",
             "Vorgabe statt Wert"},
        Form{"VorgabeUeberEineVariable", "const auto b = Feldwert::Datum(txtAb);\nif (x)\n    d = b.value_or(QDate());",
             "Vorgabe statt Wert"},
        Form{"FeldwertIstKeinFund", "const auto b = Feldwert::Betrag(txtBetrag);\nif (!b)\n    return;\nx = *b;", nullptr},
        Form{"EinLabelIstKeinFeld", "x = lblSumme->text().toDouble();", nullptr},
        Form{"EineGitterzelleZeigtWasDasProgrammSchrieb", "x = fgrListe->TextMatrix(1, 2).toInt();", nullptr},
        Form{"KommentarUndTextSindKeinCode", "// vb::Val(txtMonat->Text())\ns = QStringLiteral(\"txt->text()\");", nullptr},
        Form{"EinAndererOptionalIstKeinLeser", "n = gefunden.value_or(0);", nullptr}),
    [](const ::testing::TestParamInfo<Form>& i) { return std::string(i.param.name); });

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
    {"Formulare/Eingabestand.cpp", "angezeigterText"},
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

// Defaults still taken for a reader's missing value when this check came, counted per file. Most
// stand where the action checked its fields before (Feldwert::Pruefen, AllePruefen); each is still
// to say so in code (Feldwert::Geprueft) or to return without a value. A file may have fewer (take
// its line out when it has none), never more.
struct Bekannt {
    const char* datei;
    int anzahl;
};
const Bekannt kBekannteVorgaben[] = {
    {"accounts/Fenster/frmLohnkonto.cpp", 4},
    {"admin/Fenster/OrdnerfensterAdministrator.cpp", 3},
    {"admin/Fenster/OrdnerfensterRueckholen.cpp", 2},
    {"admin/Fenster/OrdnerfensterVerzeichnisse.cpp", 1},
    {"app/basStartMain.cpp", 1},
    {"masterdata/Fenster/FirmenfensterListen.cpp", 2},
    {"masterdata/Fenster/LohnartenfensterBeispiele.cpp", 3},
    {"masterdata/Fenster/LohnartenfensterFolgelohnarten.cpp", 4},
    {"masterdata/Fenster/LohnartenfensterKatalog.cpp", 4},
    {"masterdata/Fenster/ZeitenAusgeben.cpp", 2},
    {"masterdata/Fenster/ZeitenDatenuebernahme.cpp", 2},
    {"masterdata/Fenster/ZeitenDrucken.cpp", 1},
    {"masterdata/Fenster/ZeitenEinzelnerDN.cpp", 6},
    {"masterdata/Fenster/ZeitenErfassen.cpp", 2},
    {"masterdata/Fenster/ZeitenReiter.cpp", 2},
    {"masterdata/Fenster/frmFirmenstammdaten.cpp", 11},
    {"masterdata/Fenster/frmZeiten.cpp", 1},
    {"monthend/Fenster/BuchungsbelegfensterAusgabe.cpp", 2},
    {"monthend/Fenster/BuchungsbelegfensterBeleg.cpp", 1},
    {"monthend/Fenster/BuchungsbelegfensterEditor.cpp", 1},
    {"monthend/Fenster/BuchungsbelegfensterVorgaben.cpp", 2},
    {"monthend/Fenster/frmFinanzOnline.cpp", 2},
    {"monthend/Fenster/frmFinanzamt.cpp", 1},
    {"monthend/Fenster/frmGemeinde.cpp", 6},
    {"monthend/Fenster/frmKommunalsteuererklaerungenSammeln.cpp", 2},
    {"payroll/Fenster/AbrechnungsfensterBezug.cpp", 2},
    {"payroll/Fenster/AbrechnungsfensterDruck.cpp", 3},
    {"payroll/Fenster/AbrechnungsfensterSonderzahlungen.cpp", 2},
    {"payroll/Fenster/frmNettoBrutto.cpp", 6},
    {"socialinsurance/Fenster/BeitragsnachweisfensterDrucke.cpp", 3},
    {"socialinsurance/Fenster/BeitragsnachweisfensterKorrektur.cpp", 4},
    {"socialinsurance/Fenster/KrankenkassenfensterInhalt.cpp", 4},
    {"socialinsurance/Fenster/frmArbeitsUndEntgeltbestaetigung.cpp", 2},
    {"socialinsurance/Fenster/frmArbeitsbescheinigungen.cpp", 2},
    {"socialinsurance/Fenster/frmAvisomeldungenBearbeiten.cpp", 1},
    {"socialinsurance/Fenster/frmKrankenkasse.cpp", 2},
    {"socialinsurance/Fenster/frmKrankenscheine.cpp", 3},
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
    std::map<QString, int> vorgaben;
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
                if (fund.art == QStringLiteral("Vorgabe statt Wert"))
                    ++vorgaben[rel];
                fehler << QStringLiteral("%1:%2: %3: %4").arg(rel).arg(fund.zeile).arg(fund.art, fund.text);
            }
        }
    }
    // The known defaults stand as long as their file has no more than listed.
    for (const Bekannt& b : kBekannteVorgaben) {
        const QString datei = QString::fromUtf8(b.datei);
        if (vorgaben[datei] <= b.anzahl)
            fehler.removeIf([&](const QString& z) {
                return z.startsWith(datei + u':') && z.contains(QStringLiteral(": Vorgabe statt Wert: "));
            });
    }
    if (qEnvironmentVariableIsSet("ORV_FELDLESEN_LISTE"))
        for (const auto& [datei, anzahl] : vorgaben)
            std::cout << "    {\"" << datei.toStdString() << "\", " << anzahl << "},\n";
    fehler.sort();
    EXPECT_TRUE(fehler.isEmpty()) << "Felder, die an Feldwert vorbei gelesen werden (" << fehler.size() << "):\n"
                                  << fehler.join(u'\n').toStdString();
}

} // namespace
