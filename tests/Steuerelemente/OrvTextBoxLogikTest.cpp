// The rules of the typed input field without a window: date completion, conversions of the Text
// property, the check with its messages, and the filter of single keys and pastes.
#include "Steuerelemente/OrvTextBoxLogik.h"

#include "OrvTest.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace OrvTextBoxLogik;

namespace {

// Many expected values carry the year 2010 without naming it in the input, "5.3" giving
// "05.03.2010" for one. They hold only while the field logic takes 2010 as the current year, so a
// test moved to another fixture needs that year set as well.
class OrvTextBoxLogikTest : public orvtest::OrvTest {};

TEST_F(OrvTextBoxLogikTest, DateCompletionInTheCurrentYear2010)
{
    // An empty second text means that no date comes out. Two-digit years split between 29 and 30:
    // "1.2.29" becomes 2029 and "1.2.30" becomes 1930. A single 0 counts as 2000, and a year of
    // three digits is read as a number, so "010" gives 2010. Without points nothing is completed,
    // as "01022010" shows. A missing year is the current one.
    const std::pair<const char*, const char*> faelle[] = {
        {"5.3", "05.03.2010"},       {"5.3.", "05.03.2010"},      {"1.2.10", "01.02.2010"},
        {"31.4.2010", ""},           {"29.2.2011", ""}, {"29.2.2012", "29.02.2012"},
        {"1.13.2010", ""},           {"0.5.2010", ""},            {"1.2.3.4", ""},
        {"01022010", ""},            {"", ""},                    {"1.2.99", "01.02.1999"},
        {"1.2.29", "01.02.2029"},    {"1.2.30", "01.02.1930"},    {"1.2.010", "01.02.2010"},
        {"1.2.20100", ""},           {" 3.4.2009 ", "03.04.2009"}, {"a.b.c", ""},
        {"31.12.9999", "31.12.9999"}, {"1.1.0", "01.01.2000"},
    };
    for (const auto& [text, erwartet] : faelle) {
        // A date that no row expects is put in first, so a refused text that still wrote through
        // the pointer would show up below.
        QDate d(1999, 9, 9);
        const QString e = DatumErgaenzen(QString::fromUtf8(text), &d);
        EXPECT_EQ(e, QString::fromUtf8(erwartet)) << text;
        // The test looks at the first character, so it separates rows that expect a date from rows
        // that expect none. On success the date written through the pointer and the returned text
        // must name the same day.
        if (*erwartet)
            EXPECT_EQ(d.toString(QStringLiteral("dd.MM.yyyy")), e) << text;
        else
            EXPECT_EQ(d, QDate(1999, 9, 9)) << text;  // left as it was
    }
}

// Why a date text gives no date: while it grows (nothing it can still become a date by) and as
// leaving completes it.
TEST_F(OrvTextBoxLogikTest, DateReasons)
{
    // In both reason columns an empty text means no objection. A row with only the second one
    // filled is a text that is not yet a date but can still grow into one.
    struct Fall {
        const char* text;
        const char* waehrend;  // DatumsformGrund
        const char* ganz;      // DatumGrund in 2010
    };
    // The two columns part where more typing could help. "29.2" passes while it grows because a
    // leap year may follow, but as a whole it is completed with 2010 and refused. "31.2" is
    // refused at once, since no further digit makes a month with 31 days of it, whereas "31.1" is
    // January already and may still become October or December.
    const Fall faelle[] = {
        {"", "", ""},
        {"5", "", "Tag, Monat und Jahr stehen durch Punkte getrennt, z. B. 1.3.2008."},
        {"0", "", "Tag, Monat und Jahr stehen durch Punkte getrennt, z. B. 1.3.2008."},
        {"00", "Einen 0. Tag hat kein Monat.", "Einen 0. Tag hat kein Monat."},
        {"32", "Einen 32. Tag hat kein Monat.", "Einen 32. Tag hat kein Monat."},
        {"2000", "Tag, Monat und Jahr stehen durch Punkte getrennt, z. B. 1.3.2008.",
         "Tag, Monat und Jahr stehen durch Punkte getrennt, z. B. 1.3.2008."},
        {"5.", "", "Es fehlt der Monat (Tag.Monat.Jahr, z. B. 1.3.2008)."},
        {".3.2010", "", "Es fehlt der Tag (Tag.Monat.Jahr, z. B. 1.3.2008)."},
        {"31.1", "", ""},
        {"31.13", "Einen 13. Monat hat kein Jahr.", "Einen 13. Monat hat kein Jahr."},
        {"1.0.", "Einen 0. Monat hat kein Jahr.", "Einen 0. Monat hat kein Jahr."},
        {"31.0", "", "Einen 0. Monat hat kein Jahr."},
        {"5.0", "", "Einen 0. Monat hat kein Jahr."},
        {"31.2", "Einen 31. Tag hat der Februar nicht.", "Einen 31. Tag hat der Februar nicht."},
        {"30.04.2010", "", ""},
        {"31.04", "Einen 31. Tag hat der April nicht.", "Einen 31. Tag hat der April nicht."},
        {"29.2", "", "Einen 29. Februar hat das Jahr 2010 nicht."},
        {"29.2.2012", "", ""},
        {"29.2.09", "", "Einen 29. Februar hat das Jahr 2009 nicht."},
        {"29.02.2009", "Einen 29. Februar hat das Jahr 2009 nicht.", "Einen 29. Februar hat das Jahr 2009 nicht."},
        {"31.01.42010", "Ein Jahr hat höchstens vier Ziffern.", "Ein Jahr hat höchstens vier Ziffern."},
        {"1.2.3.4", "Ein Datum hat höchstens zwei Punkte.", "Ein Datum hat höchstens zwei Punkte."},
        {"123.4", "Ein Tag hat höchstens zwei Ziffern.", "Ein Tag hat höchstens zwei Ziffern."},
        {"1.123", "Ein Monat hat höchstens zwei Ziffern.", "Ein Monat hat höchstens zwei Ziffern."},
        {"5.3", "", ""},
        {"5.3.", "", ""},
        {" 3.4.2009 ", "", ""},
        {"1.1.0", "", ""},
        {"1.2.201", "", "Ein Jahr hat zwei oder vier Ziffern."},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(DatumsformGrund(QString::fromUtf8(f.text)), QString::fromUtf8(f.waehrend)) << f.text;
        // The year for completion is handed over here, while DatumErgaenzen further down takes the
        // current one. The two agree only because both are 2010.
        EXPECT_EQ(DatumGrund(QString::fromUtf8(f.text), 2010), QString::fromUtf8(f.ganz)) << f.text;
        // A text the reasons take is one leaving completes, and the other way round (a year of three
        // digits apart: the completion reads it, the field does not take it).
        if (*f.text && std::string_view(f.text) != "1.2.201") {
            // A completed text must be empty exactly when there is a reason against it. The empty
            // input is left out because it breaks this pairing: it gives no date, yet nothing is
            // said against it.
            EXPECT_EQ(DatumErgaenzen(QString::fromUtf8(f.text)).isEmpty(), *f.ganz != 0) << f.text;
        }
    }
}

// Why a time text gives no time of the clock, while it grows and as leaving completes it, and what
// leaving makes of it: a time the clock lacks stands as typed, a partial one is completed.
TEST_F(OrvTextBoxLogikTest, TimeReasons)
{
    // Each row follows one text through three stages: growing, judged as a whole, and rewritten
    // when the field is left. A filled reason for the whole goes with a last column equal to the
    // input, so a refused time is never altered.
    struct Fall {
        const char* name;
        const char* text;
        const char* waehrend;   // ZeitformGrund
        const char* ganz;       // ZeitGrund
        const char* verlassen;  // TextBeimVerlassen
    };
    // A single minute digit counts as the minute itself, so "8:3" becomes "08:03" and not 08:30.
    // Seconds are checked but dropped from the result: "8:30:15" leaves "08:30", "8:30:75" is
    // refused. A missing hour or minute, as in ":30" or "8::30", is tolerated while typing and
    // named only when the whole is judged.
    const Fall faelle[] = {
        {"Leer", "", "", "", ""},
        {"StundeAllein", "8", "", "", "08:00"},
        {"Mitternacht", "0", "", "", "00:00"},
        {"StundeMitDoppelpunkt", "8:", "", "", "08:00"},
        {"EineMinutenziffer", "8:3", "", "", "08:03"},
        {"Ganz", "8:30", "", "", "08:30"},
        {"LetzteMinute", "23:59", "", "", "23:59"},
        {"MitSekunden", "8:30:15", "", "", "08:30"},
        {"SekundenLeer", "8:30:", "", "", "08:30"},
        {"Stunde25", "25:00", "Der Tag hat die Stunden 0 bis 23, keine 25.", "Der Tag hat die Stunden 0 bis 23, keine 25.",
         "25:00"},
        {"Stunde24", "24", "Der Tag hat die Stunden 0 bis 23, keine 24.", "Der Tag hat die Stunden 0 bis 23, keine 24.", "24"},
        {"Minute61", "8:61", "Die Stunde hat die Minuten 0 bis 59, keine 61.",
         "Die Stunde hat die Minuten 0 bis 59, keine 61.", "8:61"},
        {"Sekunde75", "8:30:75", "Die Minute hat die Sekunden 0 bis 59, keine 75.",
         "Die Minute hat die Sekunden 0 bis 59, keine 75.", "8:30:75"},
        {"OhneDoppelpunkt", "830", "Stunden und Minuten stehen durch einen Doppelpunkt getrennt, z. B. 8:30.",
         "Stunden und Minuten stehen durch einen Doppelpunkt getrennt, z. B. 8:30.", "830"},
        {"DreiStundenziffern", "123:4", "Eine Stunde hat höchstens zwei Ziffern.", "Eine Stunde hat höchstens zwei Ziffern.",
         "123:4"},
        {"DreiMinutenziffern", "8:300", "Minuten haben höchstens zwei Ziffern.", "Minuten haben höchstens zwei Ziffern.",
         "8:300"},
        {"DreiDoppelpunkte", "1:2:3:4", "Eine Uhrzeit hat höchstens zwei Doppelpunkte.",
         "Eine Uhrzeit hat höchstens zwei Doppelpunkte.", "1:2:3:4"},
        {"OhneStunde", ":30", "", "Es fehlt die Stunde (Stunden:Minuten, z. B. 8:30).", ":30"},
        {"OhneMinuten", "8::30", "", "Es fehlen die Minuten (Stunden:Minuten, z. B. 8:30).", "8::30"},
    };
    // The field has nothing but its format set, so the results for it can be compared directly
    // with those of the two functions that take the bare text.
    Feld feld;
    feld.format = vbEingabeUhrzeit;
    for (const Fall& f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        EXPECT_EQ(ZeitformGrund(text), QString::fromUtf8(f.waehrend)) << f.name;
        EXPECT_EQ(ZeitGrund(text), QString::fromUtf8(f.ganz)) << f.name;
        // The field judges by the same reasons: while typed by what the text can no longer become,
        // leaving and reading by the whole.
        EXPECT_EQ(TippGrund(feld, text), QString::fromUtf8(f.waehrend)) << f.name;
        EXPECT_EQ(TextGrund(feld, text), QString::fromUtf8(f.ganz)) << f.name;
        EXPECT_EQ(TextBeimVerlassen(feld, text), QString::fromUtf8(f.verlassen)) << f.name;
        // A text the reasons take is one the readers read, and the other way round.
        if (*f.text) {
            // Reading must succeed exactly when no reason is given. The empty text is skipped
            // because it has no reason and no time either.
            EXPECT_EQ(ZeitAusText(text).has_value(), *f.ganz == 0) << f.name;
        }
    }
}

// February is asked for in a common year and in a leap year, so a fixed 28 or 29 would fail one of
// the two.
TEST_F(OrvTextBoxLogikTest, LastDayOfMonthAndFieldTextLimits)
{
    EXPECT_EQ(LetzterTagImMonat(2010, 2), 28);
    EXPECT_EQ(LetzterTagImMonat(2012, 2), 29);
    EXPECT_EQ(LetzterTagImMonat(2010, 4), 30);
    EXPECT_EQ(LetzterTagImMonat(2010, 12), 31);
    EXPECT_EQ(DatumAusFeldtext(QStringLiteral("31.12.2010")), QDate(2010, 12, 31));
    // This is a real date but lacks the leading zeros. DatumAusFeldtext takes the full
    // ten-character form only, unlike DatumErgaenzen, which would turn the same text into
    // "01.01.2010".
    EXPECT_FALSE(DatumAusFeldtext(QStringLiteral("1.1.2010")).isValid());
    // The form is right here, but April ends on the 30th, so the calendar is checked as well.
    EXPECT_FALSE(DatumAusFeldtext(QStringLiteral("31.04.2010")).isValid());
    EXPECT_FALSE(DatumAusFeldtext(QString()).isValid());
}

// One row is a value assigned to the Text property and the text the field then holds.
struct LetFall {
    int format;
    // With -1 an amount is not reformatted at all: "1234,5" stays as it is, where 2 gives
    // "1.234,50".
    int anzahlKomma;
    // The meaning depends on the format. A normal text is cut to this length, "abcdef" with 3
    // becoming "abc", while the zero-padded number is filled up to it, "12" with 4 becoming
    // "0012". With 0 neither happens.
    int maxLength;
    const char* gesetzt;
    const char* innen;
};

TEST_F(OrvTextBoxLogikTest, TextLetConvertsByFormat)
{
    // Setting a value treats zero as nothing in several formats: "0" as a number or amount and
    // "0:00" as a time leave the field empty, and only vbEingabeBetraegeMitNull shows "0,00". A
    // date or time that cannot be read also empties the field, so "25:00" vanishes here although
    // leaving the field would keep it. With no decimals an amount is rounded, "2,6" to "3".
    const LetFall faelle[] = {
        {vbEingabeNormal, 0, 0, " abc ", " abc "},
        {vbEingabeNurZiffern, 0, 0, "0", ""},
        {vbEingabeNurZiffern, 0, 0, "0012", "0012"},
        {vbEingabeBetraege, 2, 0, "0", ""},
        {vbEingabeBetraege, 2, 0, "1234,5", "1.234,50"},
        {vbEingabeBetraege, 0, 0, "2,6", "3"},
        {vbEingabeBetraege, -1, 0, "1234,5", "1234,5"},
        {vbEingabeBetraegeMitNull, 2, 0, "", ""},
        {vbEingabeBetraegeMitNull, 2, 0, "0", "0,00"},
        {vbEingabeDatum, 0, 0, "31.4.2010", ""},
        {vbEingabeDatum, 0, 0, "1.2.2010", "01.02.2010"},
        {vbEingabeDatum, 0, 0, "1.2.", "01.02.2010"},
        {vbEingabeDatum, 0, 0, "2010-02-01", "01.02.2010"},
        {vbEingabeDatum, 0, 0, "Montag", ""},
        {vbEingabeUhrzeit, 0, 0, "0:00", ""},
        {vbEingabeUhrzeit, 0, 0, "8", "08:00"},
        {vbEingabeUhrzeit, 0, 0, "8:30", "08:30"},
        {vbEingabeUhrzeit, 0, 0, "25:00", ""},
        {vbEingabeNurZifferMitNull, 0, 4, "0", ""},
        {vbEingabeNurZifferMitNull, 0, 4, "12", "0012"},
        {vbEingabeNormal, 0, 3, "abcdef", "abc"},
    };
    for (const auto& f : faelle) {
        // A new field for each row keeps the decimals or length of one case from reaching the
        // next.
        Feld feld;
        feld.format = f.format;
        feld.anzahlKomma = f.anzahlKomma;
        feld.maxLength = f.maxLength;
        EXPECT_EQ(TextSchreiben(feld, QString::fromUtf8(f.gesetzt)), QString::fromUtf8(f.innen))
            << f.format << " '" << f.gesetzt << "'";
    }
}

// One row follows a text through two steps in a row: leaving the field, then coming back to it.
struct VerlassenFall {
    int format;
    int anzahlKomma;
    int maxLength;
    const char* innen;
    const char* verlassen;
    const char* fokus;  // what gaining the focus makes of the left text
};

TEST_F(OrvTextBoxLogikTest, FocusAndLeavingReformat)
{
    // Leaving adds the thousands point and the decimals, and focus takes the point away again for
    // editing: "1234,5" becomes "1.234,50" and then "1234,50". Unlike an assigned zero, a typed
    // "0" is kept as "0,00", and a lone minus counts as zero too. An empty amount stays empty
    // except in vbEingabeBetraegeMitNull. An impossible date or time stays as typed, so the clerk
    // can correct it.
    const VerlassenFall faelle[] = {
        {vbEingabeNormal, 0, 0, "  Wien ", "Wien", "Wien"},
        {vbEingabeBetraege, 2, 0, "1234,5", "1.234,50", "1234,50"},
        {vbEingabeBetraege, 2, 0, "0", "0,00", "0,00"},
        {vbEingabeBetraege, 2, 0, "", "", ""},
        {vbEingabeBetraege, 0, 0, "2,6", "3", "3"},
        {vbEingabeBetraege, 2, 0, "-12", "-12,00", "-12,00"},
        {vbEingabeBetraege, 2, 0, "-", "0,00", "0,00"},
        {vbEingabeBetraegeMitNull, 2, 0, "", "0,00", "0,00"},
        {vbEingabeBetraege, -1, 0, "1234,5", "1234,5", "1234,5"},
        {vbEingabeDatum, 0, 0, "5.3", "05.03.2010", "05.03.2010"},
        {vbEingabeDatum, 0, 0, "5", "5", "5"},
        {vbEingabeDatum, 0, 0, "32.12.2008", "32.12.2008", "32.12.2008"},
        {vbEingabeUhrzeit, 0, 0, "8", "08:00", "08:00"},
        {vbEingabeUhrzeit, 0, 0, "8:30", "08:30", "08:30"},
        {vbEingabeUhrzeit, 0, 0, "25", "25", "25"},
        {vbEingabeUhrzeit, 0, 0, "0", "00:00", "00:00"},
        {vbEingabeNurZifferMitNull, 0, 4, "12", "0012", "0012"},
        {vbEingabeNurZifferMitNull, 0, 0, "12", "12", "12"},
    };
    for (const auto& f : faelle) {
        Feld feld;
        feld.format = f.format;
        feld.anzahlKomma = f.anzahlKomma;
        feld.maxLength = f.maxLength;
        const QString verlassen = TextBeimVerlassen(feld, QString::fromUtf8(f.innen));
        EXPECT_EQ(verlassen, QString::fromUtf8(f.verlassen)) << f.format << " '" << f.innen << "'";
        // Focus starts from the text that leaving really produced, not from the expected one, so
        // an error in the first step can make this line fail too.
        EXPECT_EQ(TextBeimFokus(feld, verlassen), QString::fromUtf8(f.fokus)) << f.format << " '" << f.innen << "'";
    }
}

// Reading does not wait for the field to be left: an amount or date still in its typed form comes
// back completed.
TEST_F(OrvTextBoxLogikTest, TextGetIsTheLeavingFormForAmountsDatesAndPadding)
{
    Feld feld;
    feld.format = vbEingabeBetraegeMitNull;
    feld.anzahlKomma = 2;
    // An empty field of this format reads as zero, not as an empty text.
    EXPECT_EQ(TextLesen(feld, QString()), QStringLiteral("0,00"));
    feld.format = vbEingabeUhrzeit;
    EXPECT_EQ(TextLesen(feld, QStringLiteral(" 8 ")), QStringLiteral("8"));  // trimmed only
    feld.format = vbEingabeDatum;
    EXPECT_EQ(TextLesen(feld, QStringLiteral("1.2")), QStringLiteral("01.02.2010"));
    feld.format = vbEingabeNurZiffern;
    // Blanks at the ends go, but leading zeros stay, because the content is handled as text and
    // not as a number.
    EXPECT_EQ(TextLesen(feld, QStringLiteral(" 0042 ")), QStringLiteral("0042"));
}

// One row is a single key press: the text before it, the caret or selection it meets, and the
// character that goes in. That character may differ from the key.
struct TastenFall {
    int format;
    const char* text;
    int selStart;
    int selLength;
    QChar taste;
    QChar ergebnis;  // 0 = refused
    // The limit is a text, as the property takes it. An empty one or one that is no number, such
    // as "abc", sets no limit.
    const char* maxValue;
};

TEST_F(OrvTextBoxLogikTest, KeyFilterOfEachFormat)
{
    // Separators are translated to the one the format uses: a full stop becomes the comma of an
    // amount, and a comma becomes the point of a date or the colon of a time. Names get a capital
    // at the start only, so "x" after "M" stays small. The limit ignores the sign: with 100, "-10"
    // takes a 0 and becomes -100, but refuses a 1, which would make -101.
    const TastenFall faelle[] = {
        {vbEingabeNormal, "", 0, 0, u'x', u'x', ""},
        {vbEingabeNurZiffern, "", 0, 0, u'5', u'5', ""},
        {vbEingabeNurZiffern, "", 0, 0, u'a', QChar(0), ""},
        {vbEingabeNurZiffern, "", 0, 0, u'-', QChar(0), ""},
        {vbEingabeBetraege, "", 0, 0, u'.', u',', ""},
        {vbEingabeBetraege, "", 0, 0, u',', u',', ""},
        {vbEingabeBetraege, "12,5", 4, 0, u',', QChar(0), ""},
        {vbEingabeBetraege, "12,5", 0, 4, u'.', QChar(0), ""},   // selected or not
        {vbEingabeBetraege, "12", 2, 0, u'-', u'-', ""},
        {vbEingabeBetraege, "12", 2, 0, u'e', QChar(0), ""},
        {vbEingabeNamen, "", 0, 0, u'm', u'M', ""},
        {vbEingabeNamen, "", 0, 0, u'ü', u'Ü', ""},
        {vbEingabeNamen, "Mu", 1, 0, u'x', u'x', ""},
        {vbEingabeGrossbuchstaben, "AB", 2, 0, u'ä', u'Ä', ""},
        {vbEingabeDatum, "5", 1, 0, u',', u'.', ""},
        {vbEingabeDatum, "5", 1, 0, u':', u'.', ""},
        {vbEingabeDatum, "5", 1, 0, u'-', u'.', ""},
        {vbEingabeDatum, "5", 1, 0, u'/', QChar(0), ""},
        {vbEingabeUhrzeit, "8", 1, 0, u',', u':', ""},
        {vbEingabeUhrzeit, "8", 1, 0, u'.', u':', ""},
        {vbEingabeUhrzeit, "8", 1, 0, u'h', QChar(0), ""},
        {vbEingabeNurZifferMitNull, "", 0, 0, u'x', QChar(0), ""},
        // The magnitude limit: the text as it would be after the key.
        {vbEingabeBetraege, "10", 2, 0, u'0', u'0', "100"},
        {vbEingabeBetraege, "10", 2, 0, u'1', QChar(0), "100"},
        {vbEingabeBetraege, "-10", 3, 0, u'0', u'0', "100"},
        {vbEingabeBetraege, "-10", 3, 0, u'1', QChar(0), "100"},
        {vbEingabeBetraege, "10", 0, 0, u'-', u'-', "100"},
        {vbEingabeBetraege, "999", 0, 3, u'5', u'5', "100"},  // the selection is replaced
        {vbEingabeNurZiffern, "99", 2, 0, u'9', u'9', ""},
        {vbEingabeNurZiffern, "99", 2, 0, u'9', u'9', "abc"},
        {vbEingabeNurZiffern, "99", 2, 0, u'9', QChar(0), "-500"},
        {vbEingabeNormal, "99", 2, 0, u'9', u'9', "5"},           // text formats have no limit
        {vbEingabeBetraege, "1-", 2, 0, u'5', u'5', "10"},        // not a number: counts 0
    };
    for (const auto& f : faelle) {
        Feld feld;
        feld.format = f.format;
        feld.setMaxValue(QString::fromUtf8(f.maxValue));
        // The filter works on character codes and returns the code to insert, which is why key and
        // result are compared as numbers and 0 can stand for a refusal.
        const int c = TasteFiltern(feld, f.taste.unicode(), QString::fromUtf8(f.text), f.selStart, f.selLength);
        EXPECT_EQ(c, f.ergebnis.unicode()) << f.format << " '" << f.text << "' + " << QString(f.taste).toStdString();
    }
}

TEST_F(OrvTextBoxLogikTest, PasteIsFilteredAsAWhole)
{
    Feld ziffern;
    ziffern.format = vbEingabeNurZiffern;
    int n = 0;
    // The three digits go in after the first character, so "1", "345" and "2" make "13452". The
    // count written to n is that of the pasted characters, not the length of the result.
    EXPECT_EQ(EinfuegenFiltern(ziffern, QStringLiteral("345"), QStringLiteral("12"), 1, 0, &n), QStringLiteral("13452"));
    EXPECT_EQ(n, 3);
    // One wrong character refuses the entire paste. The digit before it is not kept.
    EXPECT_FALSE(EinfuegenFiltern(ziffern, QStringLiteral("3a"), QStringLiteral("12"), 1, 0));

    Feld betrag;
    betrag.format = vbEingabeBetraege;
    // The separator test looks only at the text before the paste.
    EXPECT_EQ(EinfuegenFiltern(betrag, QStringLiteral("1.5"), QString(), 0, 0), QStringLiteral("1,5"));
    // The field already holds a comma in "2,0", so a second separator is refused, although the
    // same "1.5" was fine in an empty field.
    EXPECT_FALSE(EinfuegenFiltern(betrag, QStringLiteral("1.5"), QStringLiteral("2,0"), 3, 0));
    betrag.setMaxValue(QStringLiteral("100"));
    EXPECT_FALSE(EinfuegenFiltern(betrag, QStringLiteral("500"), QString(), 0, 0));
    // The selected "12" is replaced before the limit is checked. The result is 50, within 100,
    // while a plain insertion would have made 5012.
    EXPECT_EQ(EinfuegenFiltern(betrag, QStringLiteral("50"), QStringLiteral("12"), 0, 2), QStringLiteral("50"));

    Feld namen;
    namen.format = vbEingabeNamen;
    EXPECT_EQ(EinfuegenFiltern(namen, QStringLiteral("müller"), QString(), 0, 0), QStringLiteral("Müller"));
    // The paste lands behind the "A" and not at the start of the name, so its first letter is not
    // raised.
    EXPECT_EQ(EinfuegenFiltern(namen, QStringLiteral("xy"), QStringLiteral("Ab"), 1, 0), QStringLiteral("Axyb"));

    Feld normal;
    // No format is set on this field, and its default takes any character unchanged.
    EXPECT_EQ(EinfuegenFiltern(normal, QStringLiteral("a;b"), QStringLiteral("x"), 1, 0), QStringLiteral("xa;b"));
    Feld datum;
    datum.format = vbEingabeDatum;
    // Comma and hyphen both turn into points, as they do when typed, but the text is not yet
    // completed to "01.02.2010". That is left to leaving or checking.
    EXPECT_EQ(EinfuegenFiltern(datum, QStringLiteral("1,2-2010"), QString(), 0, 0), QStringLiteral("1.2.2010"));
}

// One row sets up a field, checks a text and expects a verdict with its message. The message is
// empty when the text passes.
struct PruefFall {
    int format;
    const char* caption;
    // The field's own message replaces the standard one, except when a date cannot be read: that
    // case keeps the fixed text about the date format.
    const char* meldungFehler;
    bool erforderlich;
    // What is compared depends on the format. For texts it is the least length, so "ab" fails a 3
    // and "abc" passes. For amounts and numbers it is the value, and for dates the earliest day.
    const char* minValue;
    const char* maxValue;
    const char* text;
    bool falsch;
    const char* meldung;
};

TEST_F(OrvTextBoxLogikTest, CheckAndItsMessages)
{
    // A required field counts blanks as empty, and its caption appears in the message without the
    // "&". A minimum of 0 does not bar negative amounts, so -5,00 passes, while 10 refuses 9,99. A
    // lone minus counts as 0 and so falls below 10. Date limits are inclusive and compared after
    // completion, and a limit not written as dd.mm.yyyy is passed over. A time is not measured
    // against limits.
    const PruefFall faelle[] = {
        {vbEingabeNormal, "&Zuname", "", true, "", "", "  ", true, "Im Feld 'Zuname' muß etwas eingegeben werden!"},
        {vbEingabeNormal, "", "", true, "", "", "", true, "Eingabe fehlt!"},
        {vbEingabeNormal, "Zuname", "Bitte Zuname!", true, "", "", "", true, "Bitte Zuname!"},
        {vbEingabeNormal, "Zuname", "", false, "", "", "", false, ""},
        {vbEingabeNormal, "Zuname", "", false, "3", "", "ab", true, "Eingabe ist ungültig!"},
        {vbEingabeNamen, "Zuname", "", false, "3", "", "abc", false, ""},
        {vbEingabeGrossbuchstaben, "Zuname", "Zu kurz", false, "3", "", "ab", true, "Zu kurz"},
        {vbEingabeBetraege, "Betrag", "", false, "0", "", "-5,00", false, ""},
        {vbEingabeBetraege, "Betrag", "", false, "10", "", "9,99", true, "Eingabe ist ungültig!"},
        {vbEingabeBetraege, "Betrag", "", false, "10", "", "1.000,00", false, ""},
        {vbEingabeBetraege, "Betrag", "", false, "10", "", "-", true, "Eingabe ist ungültig!"},
        {vbEingabeNurZiffern, "Nummer", "", false, "5", "", "4", true, "Eingabe ist ungültig!"},
        {vbEingabeUhrzeit, "Zeit", "", false, "5", "1", "25", false, ""},
        {vbEingabeDatum, "Datum", "Falsches Datum", false, "", "", "28.2", false, ""},
        {vbEingabeDatum, "Datum", "Falsches Datum", false, "", "", "31.2", true, "Eingabe ist kein gültiges Datumsformat!"},
        {vbEingabeDatum, "Datum", "Falsches Datum", false, "", "", "1.13", true, "Eingabe ist kein gültiges Datumsformat!"},
        {vbEingabeDatum, "Datum", "", false, "01.01.2010", "31.12.2010", "31.12.2010", false, ""},
        {vbEingabeDatum, "Datum", "", false, "01.01.2010", "31.12.2010", "1.1.2011", true, "Eingabe ist ungültig!"},
        {vbEingabeDatum, "Datum", "", false, "01.01.2010", "31.12.2010", "31.12.2009", true, "Eingabe ist ungültig!"},
        {vbEingabeDatum, "Datum", "Außerhalb", false, "", "31.12.2010", "1.1.2011", true, "Außerhalb"},
        {vbEingabeDatum, "Datum", "", false, "1.1.2010", "", "1.1.2000", false, ""},  // limit not as dd.mm.yyyy
    };
    for (const auto& f : faelle) {
        Feld feld;
        feld.format = f.format;
        feld.caption = QString::fromUtf8(f.caption);
        feld.meldungFehler = QString::fromUtf8(f.meldungFehler);
        feld.eingabeErforderlich = f.erforderlich;
        feld.minValue = QString::fromUtf8(f.minValue);
        feld.setMaxValue(QString::fromUtf8(f.maxValue));
        const Pruefung p = Pruefen(feld, QString::fromUtf8(f.text));
        EXPECT_EQ(p.falsch, f.falsch) << f.format << " '" << f.text << "'";
        EXPECT_EQ(p.meldung, QString::fromUtf8(f.meldung)) << f.format << " '" << f.text << "'";
    }
    Feld datum;
    datum.format = vbEingabeDatum;
    // A date that passes is handed back completed, so the caller can show the full form. Without a
    // valid date there is no new text, and the typed one stays.
    EXPECT_EQ(Pruefen(datum, QStringLiteral("28.2")).neuerText, QStringLiteral("28.02.2010"));
    EXPECT_EQ(Pruefen(datum, QStringLiteral("31.2")).neuerText, std::nullopt) << "never moved to the month's last day";
}

// DatumErkennen accepts more forms than the date field does, among them slashes and a time of day
// with or without a date.
TEST_F(OrvTextBoxLogikTest, DatesAndTimesTheRuntimeRecognises)
{
    auto dz = DatumErkennen(QStringLiteral("01.02.2010 08:30"));
    ASSERT_TRUE(dz);
    EXPECT_EQ(dz->datum, QDate(2010, 2, 1));
    EXPECT_EQ(dz->zeit, QTime(8, 30));
    dz = DatumErkennen(QStringLiteral("1/2/10"));
    ASSERT_TRUE(dz);
    // The day comes first with slashes too: "1/2/10" is the first of February, not the second of
    // January.
    EXPECT_EQ(dz->datum, QDate(2010, 2, 1));
    dz = DatumErkennen(QStringLiteral("23:59:59"));
    ASSERT_TRUE(dz);
    // A time alone is recognised, but its date part is invalid. A caller that needs a day must
    // check the date as well as the result.
    EXPECT_FALSE(dz->datum.isValid());
    EXPECT_FALSE(DatumErkennen(QStringLiteral("24:00")));
    EXPECT_FALSE(DatumErkennen(QStringLiteral("31.4.2010")));
    EXPECT_FALSE(DatumErkennen(QStringLiteral("abc")));
    EXPECT_EQ(ZeitAusText(QStringLiteral("7")), QTime(7, 0));
    // An empty text is no time at all, so it cannot be mistaken for midnight.
    EXPECT_FALSE(ZeitAusText(QString()));
}

// The English form of an amount is named in the German form, as a whole, never cut to the part
// that passes ("1,952.39" is no 1,95).
TEST_F(OrvTextBoxLogikTest, EnglischeBetraegeHabenEineDeutscheSchreibweise)
{
    // An empty second text means that nothing is suggested. Comma groups of three must be followed
    // by a point, so "3,100" alone gets no suggestion, since its comma may just as well be a
    // German decimal one. More than two digits after the point rule it out too, as in "1,952.394".
    // A trailing point is dropped, "1,952." giving "1.952".
    const std::pair<const char*, const char*> faelle[] = {
        {"1,952.39", "1.952,39"}, {"3,100.00", "3.100,00"}, {"3,100", ""},        {"1,952", ""},
        {"1,000,000.5", "1.000.000,5"}, {"-12,345.6", "-12.345,6"}, {"1,952.", "1.952"},
        {"1952,39", ""},          {"1,95", ""},             {"1.952,39", ""},     {"12,3456", ""}, {"1,952.394", ""},
    };
    for (const auto& [text, deutsch] : faelle) {
        const auto d = DeutscheSchreibweise(QString::fromUtf8(text));
        // No result and an empty one compare as equal here, which lets the table use a plain empty
        // text for both.
        EXPECT_EQ(d.value_or(QString()), QString::fromUtf8(deutsch)) << text;
    }
}

// Each refused key of an amount or a number says why in its own words.
TEST_F(OrvTextBoxLogikTest, JedeVerweigerteTasteHatIhrenGrund)
{
    Feld betrag;
    betrag.format = vbEingabeBetraege;
    betrag.anzahlKomma = 2;
    betrag.maxLength = 10;
    // The limit is low on purpose: several amounts below exceed it and still have to get the
    // reason about their form or length first.
    betrag.setMaxValue(999);
    Feld nummer;
    nummer.format = vbEingabeNurZiffern;
    nummer.maxLength = 2;
    nummer.setMaxValue(28);
    // The text is what the field has accepted, and the refused part is what was typed after it,
    // which may be several characters.
    struct Fall {
        // A pointer lets rows share the two fields above, which must therefore outlive the table.
        const Feld* feld;
        const char* text;
        const char* verweigert;
        const char* grund;
    };
    // When several rules are broken, the order of the reasons matters. "12" plus "3" would be 123,
    // above 28, yet the answer is the limit of two digits, while "2" plus "9" fits the length and
    // is refused as 29. After "1,95" a "2" is one decimal too many, but "2." turns the whole into
    // an English amount, so the reason changes and offers "1.952".
    const Fall faelle[] = {
        {&betrag, "3", "O", "Ein \"O\" gehört nicht in einen Betrag."},
        {&betrag, "3", " ", "Ein Leerzeichen gehört nicht in einen Betrag."},
        {&betrag, "1,95", "2", "Ein Betrag hat hier höchstens 2 Kommastellen."},
        {&betrag, "1,95", "2.", "\"1,952.\" ist kein Betrag in deutscher Schreibweise (Tausenderpunkt, Komma vor den Cent). Meinten Sie "
                                "1.952? Bitte geben Sie den Betrag so ein."},
        {&betrag, "1,95", "2.3", "\"1,952.3\" ist kein Betrag in deutscher Schreibweise (Tausenderpunkt, Komma vor den Cent). Meinten Sie "
                                 "1.952,3? Bitte geben Sie den Betrag so ein."},
        {&betrag, "1234,50", "1", "Ein Betrag hat hier höchstens 2 Kommastellen."},
        {&betrag, "12,5", ",", "Ein Betrag hat nur ein Komma."},
        {&betrag, "1.95", ",", "Ein Tausenderpunkt oder das Komma folgt erst auf eine volle Gruppe von drei Ziffern."},
        {&betrag, "1.952", "3", "Nach einem Tausenderpunkt stehen genau drei Ziffern: Setzen Sie den nächsten Punkt oder das Komma."},
        {&betrag, "12", "-", "Ein Minus steht nur am Anfang eines Betrags."},
        {&betrag, "1234567890", "1", "Ein Betrag hat hier höchstens 10 Zeichen (ohne Tausenderpunkte)."},
        {&nummer, "2", "O", "Hier stehen nur Ziffern, kein \"O\"."},
        {&nummer, "2", "9", "Die Zahl 29 ist zu hoch (höchstens 28)."},
        {&nummer, "12", "3", "Die Zahl hat hier höchstens 2 Ziffern."},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TastenGrund(*f.feld, QString::fromUtf8(f.text), QString::fromUtf8(f.verweigert), true), QString::fromUtf8(f.grund))
            << f.text << " + " << f.verweigert;
}

TEST_F(OrvTextBoxLogikTest, GrenzenInWorten)
{
    // The flag chooses the wording, "Der Betrag" or "Die Zahl", and the last number sets the
    // decimals for both the value and the limit in the message. A bound given as std::nullopt is
    // not checked.
    EXPECT_EQ(GrenzeGrund(1952.39, std::nullopt, 999, true, 2), QStringLiteral("Der Betrag 1.952,39 ist zu hoch (höchstens 999,00)."));
    EXPECT_EQ(GrenzeGrund(-350, 0.0, 999999, true, 2), QStringLiteral("Der Betrag -350,00 ist zu niedrig (mindestens 0,00)."));
    // Both bounds are inclusive: 999 with a maximum of 999, and 0 with a minimum of 0 in the next
    // check, give no reason.
    EXPECT_EQ(GrenzeGrund(999, 0.0, 999, true, 2), QString());
    EXPECT_EQ(GrenzeGrund(0, 0.0, 999, true, 2), QString());
    EXPECT_EQ(GrenzeGrund(30, std::nullopt, 28, false, 0), QStringLiteral("Die Zahl 30 ist zu hoch (höchstens 28)."));
    // The thousands points are skipped and the comma is read as the decimal sign. The fallback 0
    // differs from the expected number, so a failed reading cannot pass.
    EXPECT_EQ(GrenzwertAusText(QStringLiteral("1.000.000,00")).value_or(0), 1000000.0);
    EXPECT_EQ(GrenzwertAusText(QStringLiteral("-350,5")).value_or(0), -350.5);
    // A lone minus gives no limit here, although the same text typed into an amount field counts
    // as zero.
    EXPECT_FALSE(GrenzwertAusText(QStringLiteral("-")));
    EXPECT_FALSE(GrenzwertAusText(QString()));
}

} // namespace
