#include "Hinweisfenster.h"
#include "OrvTest.h"
#include "Testnamen.h"
#include "Grundlagen/basKontext.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basStartWerte.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <map>
#include <QTest>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// A character as its Windows-1252 code (the characters used here are all Latin-1).
int Code(const QString& zeichen) { return zeichen.at(0).unicode(); }

struct Fall {
    const char* tag;
    const char* text;       // the field's text; the caret stands at its end
    const char* taste;      // the typed character ("\b" Backspace, "\r" Enter)
    const char* erwartet;   // the character inserted; "" = refused
    bool allesMarkiert = false;
    int maxLength = 0;
};

// A text of the table as part of a case name: letters and digits as they stand (umlauts written
// out), every other character by its name, so that "1.1" and "1,1" stay apart.
std::string Benannt(const char* text)
{
    static const std::map<char16_t, const char*> namen = {
        {u'\b', "Ruecktaste"}, {u'\r', "Eingabe"}, {u' ', "Leerzeichen"}, {u'!', "Ausrufezeichen"},
        {u'"', "Anfuehrungszeichen"}, {u'#', "Raute"}, {u'$', "Dollar"}, {u'%', "Prozent"},
        {u'&', "Und"}, {u'(', "KlammerAuf"}, {u')', "KlammerZu"}, {u'*', "Stern"}, {u'+', "Plus"},
        {u',', "Komma"}, {u'-', "Minus"}, {u'.', "Punkt"}, {u'/', "Schraegstrich"},
        {u':', "Doppelpunkt"}, {u';', "Strichpunkt"}, {u'<', "Kleiner"}, {u'=', "Gleich"},
        {u'>', "Groesser"}, {u'?', "Fragezeichen"}, {u'@', "Klammeraffe"}, {u'\\', "Backslash"},
        {u'_', "Unterstrich"}, {u'`', "Gravis"}, {u'é', "eAkut"}, {u'€', "Euro"},
    };
    std::string aus;
    for (const QChar c : U(text)) {
        if (const auto it = namen.find(c.unicode()); it != namen.end())
            aus += it->second;
        else if (const std::string teil = orvtest::Namensteil(QString(c)); !teil.empty())
            aus += teil;
        else
            aus += "U" + std::to_string(c.unicode());
    }
    return aus;
}

// "Datum_1Punkt1_5": the tag, the text ("Leer" for none) and the typed key.
std::string FallName(const Fall& f)
{
    std::string name = *f.tag ? Benannt(f.tag) : std::string("OhneTag");
    name += '_' + (*f.text ? Benannt(f.text) : std::string("Leer"));
    name += '_' + Benannt(f.taste);
    if (f.allesMarkiert)
        name += "_AllesMarkiert";
    if (f.maxLength > 0)
        name += "_Hoechstens" + std::to_string(f.maxLength);
    return name;
}

void PrintTo(const Fall& f, std::ostream* os) { *os << FallName(f); }

class basNETFeldtypen : public orvtest::OrvTest, public ::testing::WithParamInterface<Fall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gAbrechnungsjahr = 2010;
        gHoechstbetrag = 999999;
        gDezimalpunkt = 0;
    }
};

TEST_P(basNETFeldtypen, FiltertDieTaste)
{
    const Fall& f = GetParam();
    basNET::Textfeld feld;
    feld.tag = U(f.tag);
    feld.text = U(f.text);
    feld.maxLength = f.maxLength;
    feld.selStart = f.allesMarkiert ? 0 : int(feld.text.size());
    feld.selLength = f.allesMarkiert ? int(feld.text.size()) : 0;
    int k = Code(U(f.taste));
    basNET::TasteFiltern(k, feld);
    const QString erwartet = U(f.erwartet);
    EXPECT_EQ(k, erwartet.isEmpty() ? 0 : Code(erwartet));
}

const Fall kFaelle[] = {
    // refused everywhere
    {"", "", "\r", ""}, {"G", "a", "#", ""}, {"N", "", "<", ""}, {"", "", ">", ""}, {"", "", "`", ""},
    {"", "", "€", ""}, {"G", "", "é", ""}, {"", "", "ä", "ä"}, {"", "", "ß", "ß"},
    // digits with a maximum value
    {"Monat", "1", "3", ""}, {"MONAT", "1", "2", "2"}, {"Monat", "12", "5", "5", true},
    {"Monat", "", "a", ""}, {"Tag", "3", "1", "1"}, {"Tag", "3", "2", ""},
    {"Benutzer", "9", "9", "9"}, {"Benutzer", "99", "0", ""}, {"Betrieb", "2", "1", ""},
    {"Jahr", "210", "0", "0"}, {"Jahr", "210", "1", ""}, {"Integer", "3250", "0", "0"},
    {"Integer", "3250", "1", ""}, {"Ordner", "20", "1", ""}, {"DVR", "999999", "9", "9"},
    {"STNR", "9999999", "0", ""}, {"FANR", "1", "x", ""}, {"PLZ", "12345678", "9", "9"},
    {"Selektion", "", "-", ""},
    {"Telefon", "0662", " ", " "}, {"Telefon", "0662", "/", ""},
    // "Z" forms
    {"Z211", "21", "1", "1"}, {"Z211", "21", "2", ""}, {"Z", "123456", "7", "7"},
    {"Z", "1", "a", ""}, {"Z+4", "", "-", ""}, {"Z4", "", "5", ""},
    // Konto
    {"Konto", "", "a", "A"}, {"Konto", "1234", "5", ""}, {"Konto", "123", "a", ""},
    {"Konto", "A23456789012345678901234567890", "x", ""}, {"Konto", "A234", "x", "x"},
    {"Konto", "Abc", "x", "X", true}, {"Konto", "9999", "a", "", true},
    // texts
    {"G", "", "a", "A"}, {"G", "", "ß", "ß"}, {"G", "", "ü", "Ü"}, {"G", "A", "b", "b"},
    {"Buchungstext", "", "x", "X"}, {"Buchungssatz", "", "s", "S"}, {"Zusatztext", "", "z", "Z"},
    {"Zusatztext", "Z", "1", "1"}, {"G+", "Ab", "c", "C"}, {"G+", "", "$", "$"},
    {"N", "", "x", "X"}, {"N", "X", "$", ""}, {"N", "X", "\"", ""}, {"N", "X", "?", ""},
    {"N", "X", "\\", ""}, {"N", "X", "-", "-"}, {"N", "X", "ö", "ö"},
    {"GB", "", "ä", "Ä"}, {"GB", "A", "1", ""}, {"GB", "A", "_", ""}, {"GB", "A", " ", ""},
    {"GB+", "A", "b", "B"}, {"Währung", "EU", "r", "R"},
    {"PLZ6", "", "a", "A"}, {"RENR", "", "/", "/"}, {"RENR", "", ".", ""}, {"RENR", "", "@", ""},
    {"UID", "AT", "u", "U"}, {"UID", "AT", " ", ""},
    {"Dateiname", "", "l", "L"}, {"Dateiname", "L", ".", "."}, {"Dateiname", "L", "-", ""},
    {"Dateiname", "L", "/", ""}, {"Dateiname", "L", "_", ""}, {"Dateiname", "L", "ü", "ü"},
    {"Datenausgabe", "", "x", "X"}, {"Datenausgabe", "X", " ", " "}, {"Datenausgabe", "X", "-", "-"},
    {"Datenausgabe2", "X", ".", ""}, {"Datenausgabe", "X", "_", ""}, {"Datenausgabe", "X", "ß", "ß"},
    {"Verzeichnis", "", "c", "C"}, {"Verzeichnis", "", ":", ""}, {"Verzeichnis", "C", ":", ":"},
    {"Verzeichnis", "C:", "\\", "\\"}, {"Verzeichnis", "C", "_", "_"}, {"Verzeichnis", "C", "-", "-"},
    {"Verzeichnis", "", "/", "/"}, {"Verzeichnis", "/srv", ".", "."},
    {"Verzeichnis", "C", ";", ""}, {"Verzeichnis", "C", " ", ""},
    // "NUR:"
    {"Nur:JN", "", "j", "J"}, {"Nur:JN", "", "x", ""}, {"Nur:JN", "J", "\b", "\b"},
    {"Nur:ßÄ", "", "ß", "ß"}, {"Nur:ßä", "", "Ä", "Ä"}, {"Nur:ßÄ", "", "ä", ""},
    // amounts
    {"B9999", "12", ".", ","}, {"B9999", "12,", ",", ""}, {"B9999", "12,5", ".", ""},
    {"B9999", "12,50", "1", ""}, {"B9999", "12,50", "\b", "\b"}, {"B9999", "", "-", "-"},
    {"B9999", "1", "-", ""}, {"B9999", "-999", "9", "9"}, {"B9999", "1000", "0", ""},
    {"B9999", "-9999,9", "9", "9"}, {"B9999", "12", "a", ""},
    {"B+", "", "-", ""}, {"B+", "123456789012", "3", ""}, {"B+", "12345", "6", "6"},
    {"B", "99999", "9", "9"}, {"B", "999999", "9", ""},
    {"B8", "999999", "9", ""}, {"B8", "999999,9", "9", "9"}, {"B8", "12345678", "9", ""},
    {"B300", "30", "1", ""}, {"Kurs", "1,23456", "7", "7"}, {"Kurs", "", "-", ""}, {"Kurs", "1", ".", ","},
    // thousands points: a further point only after a complete group, a comma after one too
    {"B", "1.000", ".", "."}, {"B", "1.000", ",", ","}, {"B", "1.00", ".", ""}, {"B", "1.000", "0", ""},
    {"B", "1.00", "0", "0"}, {"B9999", "9.999", ",", ","}, {"B9999", "9.99", "9", "9"}, {"B8", "999.999", "9", ""},
    {"B", "99.999,9", "9", "9"}, {"B", "999.999", "0", ""}, {"B", "1.000.000", "0", ""},
    {"Kurs", "9999", "9", ""}, {"Skontoprozent", "9", "1", ""}, {"Steuersatz", "2", "0", "0"},
    {"Steuersatz", "2", "1", ""},
    // dates
    {"Datum", "", ".", ""}, {"Datum", "", "1", "1"}, {"Datum", "", "0", "0"}, {"Datum", "1", "-", "."},
    {"Datum", "1", ",", "."}, {"Datum", "1", ":", "."}, {"Datum", "1", "a", ""}, {"Datum", "3", "5", ""},
    {"Datum", "12", "3", ""}, {"Datum", "1.", ".", ""}, {"Datum", "1.", "0", "0"},
    {"Datum", "1.0", ".", ""}, {"Datum", "1.1", "5", ""}, {"Datum", "1.1", "2", "2"},
    {"Datum", "1.1.", "3", ""}, {"Datum", "1.1.", "2", "2"}, {"Datum", "12.12", "3", ""},
    {"Datum", "1.1.2", "0", "0"}, {"Datum", "1.1.201", "9", "9"}, {"Datum", "1.1.199", "0", "0"},
    {"Datum+1-1", "1.1.201", "2", ""}, {"Datum+1-1", "1.1.201", "1", "1"},
    {"Datum+1-1", "1.1.200", "9", "9"}, {"Datum+1-1", "1.1.200", "8", ""},
    {"Datum+0-0", "01.01.201", "1", ""}, {"Datum+2", "1.1.201", "2", "2"}, {"Datum+2", "1.1.200", "9", ""},
    {"Datum2", "1.1.201", "9", "9"}, {"Datum#layout", "", ".", ""},
    // the layout part after "#" is not the type
    {"Monat#100#200", "1", "3", ""},
    // other words admit anything not refused everywhere, and the box's own length limit
    {"Irgendwas", "", "$", "$"}, {"", "abc", "d", "", false, 3}, {"", "ab", "c", "c", false, 3},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, basNETFeldtypen, ::testing::ValuesIn(kFaelle),
                         [](const auto& info) { return FallName(info.param); });

class basNETFilter : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gAbrechnungsjahr = 2010;
        gHoechstbetrag = 999999;
        gDezimalpunkt = 0;
    }
};

TEST_F(basNETFilter, DatumBeeptBeimSechstenZeichenOhneZweitenPunkt)
{
    static int toene = 0;
    toene = 0;
    auto alt = basNET::SignaltonSetzen([] { ++toene; });
    basNET::Textfeld feld{QStringLiteral("Datum"), QStringLiteral("12.12"), 0, 5, 0};
    int k = '3';
    basNET::TasteFiltern(k, feld);
    basNET::SignaltonSetzen(alt);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(toene, 1);
}

TEST_F(basNETFilter, PunktOderKommaWerdenImPunktsystemZumPunkt)
{
    gDezimalpunkt = -1;
    basNET::Textfeld feld{QStringLiteral("B9999"), QStringLiteral("12"), 0, 2, 0};
    int k = ',';
    basNET::TasteFiltern(k, feld);
    EXPECT_EQ(k, '.');
    feld.text = QStringLiteral("12.");
    k = '.';
    basNET::TasteFiltern(k, feld);
    EXPECT_EQ(k, 0);
}

TEST_F(basNETFilter, TeilmarkierungBleibtImVorhergesagtenText)
{
    // "12" with "2" selected: the predicted text keeps the selection, so 3 gives "132" > 12.
    basNET::Textfeld feld{QStringLiteral("Monat"), QStringLiteral("12"), 0, 1, 1};
    int k = '3';
    basNET::TasteFiltern(k, feld);
    EXPECT_EQ(k, 0);
    feld.selStart = 0;  // caret at the front: "012" = 12 passes
    k = '0';
    basNET::TasteFiltern(k, feld);
    EXPECT_EQ(k, '0');
}

TEST_F(basNETFilter, EingetipptInEinTextfeld)
{
    QLineEdit feld;
    feld.setProperty("Tag", QStringLiteral("B9999"));
    basNET::FilterEinhaengen(&feld);
    feld.show();
    // A refused key stands as typed, the box not taking its text until it is mended.
    QTest::keyClicks(&feld, QStringLiteral("-12.34x"));
    EXPECT_EQ(feld.text(), QStringLiteral("-12,34x"));
    EXPECT_TRUE(basNET::TasteVerweigert(&feld));
    QTest::keyClick(&feld, Qt::Key_Backspace);
    EXPECT_EQ(feld.text(), QStringLiteral("-12,34"));
    EXPECT_FALSE(basNET::TasteVerweigert(&feld));
    // The third digit after a typed full stop makes it the thousands point it was; a comma typed as
    // a comma stays the decimal comma.
    feld.clear();
    QTest::keyClicks(&feld, QStringLiteral("1.952,39"));
    EXPECT_EQ(feld.text(), QStringLiteral("1.952,39"));
    feld.clear();
    QTest::keyClicks(&feld, QStringLiteral("3.100"));
    EXPECT_EQ(feld.text(), QStringLiteral("3.100"));
    feld.clear();
    QTest::keyClicks(&feld, QStringLiteral("3,100"));
    EXPECT_EQ(feld.text(), QStringLiteral("3,100"));
    EXPECT_TRUE(basNET::TasteVerweigert(&feld));

    QLineEdit monat;
    monat.setProperty("Tag", QStringLiteral("Monat"));
    basNET::FilterEinhaengen(&monat);
    QTest::keyClicks(&monat, QStringLiteral("13"));
    EXPECT_EQ(monat.text(), QStringLiteral("13"));
    QTest::keyClick(&monat, Qt::Key_Return);
    EXPECT_EQ(monat.text(), QStringLiteral("13"));
    EXPECT_TRUE(basNET::TasteVerweigert(&monat));
    monat.selectAll();
    QTest::keyClicks(&monat, QStringLiteral("5"));
    EXPECT_EQ(monat.text(), QStringLiteral("5"));

    QLineEdit datum;
    datum.setProperty("Tag", QStringLiteral("Datum+1-1"));
    basNET::FilterEinhaengen(&datum);
    // A year outside the type's window stands as typed, refused, until it is mended.
    QTest::keyClicks(&datum, QStringLiteral("1-1,2012"));
    EXPECT_EQ(datum.text(), QStringLiteral("1.1.2012"));
    EXPECT_EQ(basNET::Verweigerungsgrund(&datum), QStringLiteral("Hier gilt ein Jahr von 2009 bis 2011."));
    QTest::keyClick(&datum, Qt::Key_Backspace);
    QTest::keyClicks(&datum, QStringLiteral("1"));
    EXPECT_EQ(datum.text(), QStringLiteral("1.1.2011"));
    EXPECT_FALSE(basNET::TasteVerweigert(&datum));

    QLineEdit name;
    name.setProperty("Tag", QStringLiteral("G"));
    basNET::FilterEinhaengen(&name);
    QTest::keyClicks(&name, QStringLiteral("m"));
    QTest::sendKeyEvent(QTest::Click, &name, Qt::Key_Udiaeresis, U("ü"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, &name, Qt::Key_unknown, U("€"), Qt::NoModifier);
    QTest::keyClicks(&name, QStringLiteral("ller#<"));
    EXPECT_EQ(name.text(), U("Müller"));
}

// The filter's answer for an amount: the comma typed as a full stop, and the comma that the third
// digit after it makes a thousands point.
TEST_F(basNETFilter, BetragNachDerBetragsregel)
{
    basNET::Textfeld feld{QStringLiteral("B9"), QStringLiteral("1"), 0, 1, 0};
    basNET::Taste t = basNET::TasteAuswerten('.', feld);
    EXPECT_EQ(t.code, ',');
    EXPECT_TRUE(t.kommaAusPunkt);
    feld.text = QStringLiteral("1,95");
    feld.selStart = 4;
    feld.kommaAusPunkt = 1;
    t = basNET::TasteAuswerten('2', feld);
    EXPECT_EQ(t.code, '2');
    EXPECT_EQ(t.tausender, 1);
    feld.kommaAusPunkt = -1;  // typed as a comma: two decimals are all
    t = basNET::TasteAuswerten('2', feld);
    EXPECT_EQ(t.code, 0);
    EXPECT_EQ(t.tausender, -1);
    // Thousands points do not count towards the length: "1.000.000,00" fits "B9".
    feld.text = QStringLiteral("1.000.000,0");
    feld.selStart = int(feld.text.size());
    EXPECT_EQ(basNET::TasteAuswerten('0', feld).code, '0');

    double hoechst = 0;
    EXPECT_TRUE(basNET::Betragstyp(QStringLiteral("B8#layout"), &hoechst));
    EXPECT_DOUBLE_EQ(hoechst, 999999.99);
    EXPECT_TRUE(basNET::Betragstyp(QStringLiteral("Steuersatz")));
    EXPECT_FALSE(basNET::Betragstyp(QStringLiteral("Kurs")));
    EXPECT_FALSE(basNET::Betragstyp(QStringLiteral("Betrieb")));
    EXPECT_FALSE(basNET::Betragstyp(QStringLiteral("Buchungstext")));
    EXPECT_FALSE(basNET::Betragstyp(QStringLiteral("Datum")));
}

TEST_F(basNETFilter, EingetipptInEinEingabefeld)
{
    OrvTextBox feld;
    feld.setProperty("Tag", QStringLiteral("Monat"));
    basNET::FilterEinhaengen(&feld);
    feld.show();
    QTest::keyClicks(feld.Text1(), QStringLiteral("13"));
    EXPECT_EQ(feld.Text1()->angezeigterText(), QStringLiteral("13"));
    EXPECT_TRUE(feld.TasteVerweigert());
    QTest::keyClick(feld.Text1(), Qt::Key_Backspace);
    QTest::keyClicks(feld.Text1(), QStringLiteral("2"));
    EXPECT_EQ(feld.Text1()->angezeigterText(), QStringLiteral("12"));
    EXPECT_FALSE(feld.TasteVerweigert());

    OrvTextBox name;
    name.setProperty("Tag", QStringLiteral("G+"));
    basNET::FilterEinhaengen(&name);
    QTest::keyClicks(name.Text1(), QStringLiteral("ab#c"));
    EXPECT_EQ(name.Text1()->angezeigterText(), QStringLiteral("ABC"));

    // An amount field of a window's own format types by the amount rule, its length without the
    // thousands points.
    OrvTextBox betrag;
    betrag.setMaxLength(9);
    betrag.setProperty("Tag", QStringLiteral("B9"));
    basNET::FilterEinhaengen(&betrag);
    EXPECT_TRUE(betrag.Betragseingabe());
    for (const char* getippt : {"1.952,39", "3.100", "1.000.000,00", "1952,39"}) {
        betrag.setText(QString());
        QTest::keyClicks(betrag.Text1(), QString::fromLatin1(getippt));
        EXPECT_EQ(betrag.Text1()->angezeigterText(), QString::fromLatin1(getippt));
    }
}

// A refused key is heard, in a text box and in an input field; a date field's own beep is not doubled.
// In a number and in a date it stands as typed, the field not taking the text.
// A letter in a date stands as typed, and the box does not take the date until it is mended.
TEST_F(basNETFilter, DatumMitBuchstabeStehtUndWirdNichtGenommen)
{
    for (const bool orvFeld : {false, true}) {
        SCOPED_TRACE(orvFeld ? "OrvTextBox" : "QLineEdit");
        QLineEdit zeile;
        OrvTextBox box;
        QLineEdit* innen = orvFeld ? box.Text1() : &zeile;
        QWidget* feld = orvFeld ? static_cast<QWidget*>(&box) : &zeile;
        feld->setProperty("Tag", QStringLiteral("Datum"));
        if (orvFeld)
            basNET::FilterEinhaengen(&box);
        else
            basNET::FilterEinhaengen(&zeile);
        feld->show();
        QTest::keyClicks(innen, QStringLiteral("5.3x"));
        EXPECT_EQ(innen->text(), QStringLiteral("5.3x"));
        // Behind a letter every key stands: the text reads as typed.
        QTest::keyClicks(innen, QStringLiteral("0"));
        EXPECT_EQ(innen->text(), QStringLiteral("5.3x0"));
        innen->backspace();
        EXPECT_FALSE(Feldwert::Angenommen(feld));
        EXPECT_TRUE(Feldwert::Grund(feld).contains(QStringLiteral("Datum"))) << Feldwert::Grund(feld).toStdString();
        innen->backspace();
        EXPECT_TRUE(Feldwert::Angenommen(feld)) << Feldwert::Grund(feld).toStdString();
    }
}

// A digit that makes a date impossible stands as typed, in a text box and in an input field of the
// date type: the date is refused with its reason until the clerk mends it, never dropped to leave
// another, valid-looking date ("31.13.2010" as "31.01.2010", "32.03.2010" as "03.03.2010",
// "31.01.42010" as "31.01.2010"). While the clerk types, a date still growing into one ("5.") is
// not marked yet; left, it is marked by the date it gives.
struct Datumsfall {
    const char* name;
    const char* getippt;
    const char* grund;     // "" = taken
    bool beimTippen;       // marked while the focus is still in the field
};

TEST_F(basNETFilter, EinUnmoeglichesDatumStehtVerweigert)
{
    const Datumsfall faelle[] = {
        {"DreizehnterMonat", "31.13.2010", "Einen 13. Monat hat kein Jahr.", true},
        {"ZweiunddreissigsterTag", "32.03.2010", "Einen 32. Tag hat kein Monat.", true},
        {"FuenfteJahresziffer", "31.01.42010", "Ein Jahr hat höchstens vier Ziffern.", true},
        {"KeinNeunundzwanzigsterFebruar", "29.02.2009", "Einen 29. Februar hat das Jahr 2009 nicht.", true},
        {"EinunddreissigsterApril", "31.04.2010", "Einen 31. Tag hat der April nicht.", true},
        {"NurEinJahr", "2000", "Tag, Monat und Jahr stehen durch Punkte getrennt, z. B. 1.3.2008.", true},
        {"OhneMonat", "5.", "Es fehlt der Monat (Tag.Monat.Jahr, z. B. 1.3.2008).", false},
        {"TagUndMonat", "5.3", "", false},
        {"GanzesDatum", "31.01.2010", "", false},
    };
    for (const bool orvFeld : {false, true}) {
        for (const Datumsfall& f : faelle) {
            SCOPED_TRACE(std::string(orvFeld ? "OrvTextBox " : "QLineEdit ") + f.name);
            QWidget fenster;
            auto* layout = new QVBoxLayout(&fenster);
            auto* zeile = new QLineEdit(&fenster);
            auto* box = new OrvTextBox(&fenster);
            auto* danach = new QLineEdit(&fenster);
            layout->addWidget(orvFeld ? static_cast<QWidget*>(box) : zeile);
            layout->addWidget(danach);
            (orvFeld ? zeile : static_cast<QWidget*>(box))->hide();
            QLineEdit* innen = orvFeld ? box->Text1() : zeile;
            QWidget* feld = orvFeld ? static_cast<QWidget*>(box) : zeile;
            feld->setProperty("Tag", QStringLiteral("Datum"));
            if (orvFeld) {
                box->setMaxLength(10);
                basNET::FilterEinhaengen(box);
            } else {
                zeile->setMaxLength(10);
                basNET::FilterEinhaengen(zeile);
            }
            fenster.show();
            QApplication::setActiveWindow(&fenster);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
            innen->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ASSERT_TRUE(innen->hasFocus());
            QTest::keyClicks(innen, U(f.getippt));
            EXPECT_EQ(innen->text(), U(f.getippt)) << "stands as typed";
            EXPECT_EQ(Feldwert::Grund(feld), U(f.grund));
            EXPECT_EQ(OrvTextBox::Markiert(feld), f.beimTippen) << "while typing";
            QTest::keyClick(innen, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_TRUE(danach->hasFocus()) << "the refusal keeps no focus";
            EXPECT_EQ(innen->text(), U(f.getippt)) << "left as typed";
            EXPECT_EQ(Feldwert::Grund(feld), U(f.grund));
            EXPECT_EQ(OrvTextBox::Markiert(feld), *f.grund != 0) << "left";
        }
    }
}

TEST_F(basNETFilter, AbgelehnteTastenSindHoerbar)
{
    static int toene = 0;
    toene = 0;
    auto alt = basNET::SignaltonSetzen([] { ++toene; });
    QLineEdit monat;
    monat.setProperty("Tag", QStringLiteral("Monat"));
    basNET::FilterEinhaengen(&monat);
    monat.show();
    QTest::keyClicks(&monat, QStringLiteral("13"));
    EXPECT_EQ(monat.text(), QStringLiteral("13"));
    EXPECT_EQ(basNET::Verweigerungsgrund(&monat), QStringLiteral("Die Zahl 13 ist zu hoch (höchstens 12)."));
    EXPECT_EQ(toene, 1);

    OrvTextBox zahl;
    zahl.setProperty("Tag", QStringLiteral("Z"));
    basNET::FilterEinhaengen(&zahl);
    zahl.show();
    QTest::keyClicks(zahl.Text1(), QStringLiteral("32o0"));
    EXPECT_EQ(zahl.Text1()->angezeigterText(), QStringLiteral("32o0"));
    EXPECT_TRUE(zahl.TasteVerweigert());
    EXPECT_EQ(toene, 2);

    QLineEdit datum;
    datum.setProperty("Tag", QStringLiteral("Datum"));
    basNET::FilterEinhaengen(&datum);
    QTest::keyClicks(&datum, QStringLiteral("12.123"));
    EXPECT_EQ(datum.text(), QStringLiteral("12.123"));
    EXPECT_EQ(basNET::Verweigerungsgrund(&datum), QStringLiteral("Ein Monat hat höchstens zwei Ziffern."));
    EXPECT_EQ(toene, 3);
    basNET::SignaltonSetzen(alt);
}

// A refused key is seen as well as heard: in a number or amount box it stands as typed, marked, and
// the box does not take its text; an amount above the type's limit stands as typed and is refused
// as a whole with the limit in words. None keeps the focus.
TEST_F(basNETFilter, AbgelehnteTastenSindSichtbar)
{
    orvtest::Hinweisfenster fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* bank = new QLineEdit(&fenster);
    bank->setProperty("Tag", QStringLiteral("Z"));
    bank->setMaxLength(11);
    basNET::FilterEinhaengen(bank);
    auto* konto = new OrvTextBox(&fenster);
    konto->setProperty("Tag", QStringLiteral("Z"));
    konto->setMaxLength(11);
    basNET::FilterEinhaengen(konto);
    auto* abgabe = new OrvTextBox(&fenster);
    abgabe->setProperty("Tag", QStringLiteral("B999"));
    abgabe->setMaxLength(6);
    basNET::FilterEinhaengen(abgabe);
    auto* danach = new QLineEdit(&fenster);
    for (QWidget* w : {static_cast<QWidget*>(bank), static_cast<QWidget*>(konto), static_cast<QWidget*>(abgabe),
                       static_cast<QWidget*>(danach)})
        layout->addWidget(w);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));

    QTest::keyClicks(bank, QStringLiteral("28O12345678"));
    EXPECT_EQ(bank->text(), QStringLiteral("28O12345678"));
    EXPECT_EQ(fenster.zeilen.value(0), QStringLiteral("Hier stehen nur Ziffern, kein \"O\"."));
    EXPECT_TRUE(basNET::TasteVerweigert(bank));
    EXPECT_TRUE(OrvTextBox::Markiert(bank));
    EXPECT_EQ(bank->toolTip(), QStringLiteral("Hier stehen nur Ziffern, kein \"O\"."));
    // A digit beyond the box's length stands as well, refused. (The clerk empties the box.)
    bank->selectAll();
    QTest::keyClick(bank, Qt::Key_Delete);
    QTest::keyClicks(bank, QStringLiteral("280123456789"));
    EXPECT_EQ(bank->text(), QStringLiteral("280123456789"));
    EXPECT_TRUE(basNET::TasteVerweigert(bank));
    bank->selectAll();
    QTest::keyClick(bank, Qt::Key_Delete);
    EXPECT_FALSE(basNET::TasteVerweigert(bank));
    EXPECT_FALSE(OrvTextBox::Markiert(bank));

    konto->Text1()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(konto->Text1(), QStringLiteral("28O12345678"));
    EXPECT_EQ(konto->Text1()->angezeigterText(), QStringLiteral("28O12345678"));
    EXPECT_EQ(fenster.zeilen.last(), QStringLiteral("Hier stehen nur Ziffern, kein \"O\"."));
    EXPECT_TRUE(basNET::TasteVerweigert(konto));
    EXPECT_TRUE(basNET::TasteVerweigert(konto->Text1()));
    QTest::keyClick(konto->Text1(), Qt::Key_Tab);
    EXPECT_FALSE(konto->Text1()->hasFocus());
    EXPECT_EQ(konto->Text1()->angezeigterText(), QStringLiteral("28O12345678"));
    EXPECT_TRUE(OrvTextBox::Markiert(konto));

    abgabe->Text1()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(abgabe->Text1(), QStringLiteral("1.952,39"));
    EXPECT_EQ(abgabe->Text1()->angezeigterText(), QStringLiteral("1.952,39"));
    EXPECT_TRUE(basNET::TasteVerweigert(abgabe));
    // The type's limit counts the whole euros: its largest amount is 999,99, and it is taken.
    EXPECT_EQ(fenster.zeilen.last(), QStringLiteral("Der Betrag 1.952,39 ist zu hoch (höchstens 999,99)."));
    QTest::keyClick(abgabe->Text1(), Qt::Key_Tab);
    EXPECT_FALSE(abgabe->Text1()->hasFocus());
    EXPECT_TRUE(basNET::TasteVerweigert(abgabe));
    abgabe->Text1()->setFocus(Qt::TabFocusReason);
    abgabe->Text1()->selectAll();
    QTest::keyClicks(abgabe->Text1(), QStringLiteral("999,99"));
    EXPECT_FALSE(basNET::TasteVerweigert(abgabe));
    QTest::keyClick(abgabe->Text1(), Qt::Key_Tab);
    EXPECT_FALSE(abgabe->Text1()->hasFocus());
}

} // namespace
