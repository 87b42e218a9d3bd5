#pragma once
// The rules of the typed input field without the widget: the key and paste filter of each input
// format, the reformatting on gaining and losing the focus, the conversions of the Text property,
// the date completion and the input check. OrvTextBox only shows and forwards; the rules are
// tested and measured here.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

// The input formats of the field (vbEnumEingaben).
enum vbEnumEingaben : int {
    vbEingabeNormal = 0,
    vbEingabeNurZiffern = 1,
    vbEingabeBetraege = 2,
    vbEingabeNamen = 3,
    vbEingabeGrossbuchstaben = 4,
    vbEingabeDatum = 5,
    vbEingabeUhrzeit = 6,
    vbEingabeNurZifferMitNull = 7,
    vbEingabeBetraegeMitNull = 8,
};

namespace OrvTextBoxLogik {

constexpr QChar kDezimalzeichen = u',';
constexpr QChar kZeitzeichen = u':';

// What the rules need of the field's properties.
struct Feld {
    int format = vbEingabeNormal;
    int anzahlKomma = 0;
    int maxLength = 0;
    // MaxValue as a number when it is numeric (the magnitude limit of the numeric formats).
    std::optional<double> maxZahl;
    QVariant maxValue;
    QVariant minValue;
    // The smallest number the numeric formats take, without making an entry required as a
    // MinValue does (a pay of 0 is "none", a negative pay no pay at all).
    std::optional<double> untergrenze;
    bool eingabeErforderlich = false;
    QString meldungFehler;
    QString caption;

    void setMaxValue(const QVariant& wert);
    bool numerisch() const
    {
        return format == vbEingabeNurZiffern || format == vbEingabeBetraege || format == vbEingabeNurZifferMitNull
               || format == vbEingabeBetraegeMitNull;
    }
    bool betrag() const { return format == vbEingabeBetraege || format == vbEingabeBetraegeMitNull; }
    bool zeitlich() const { return format == vbEingabeDatum || format == vbEingabeUhrzeit; }
    // Whether the field judges its text as a whole: a key its rules refuse stands, marked.
    bool ganzGeprueft() const { return numerisch() || zeitlich(); }
};

// 0 for a text that is empty after trimming or no number; else its value.
double TextAlsZahl(const QString& text);
// The variant's text as a number, if it is one.
std::optional<double> AlsZahl(const QVariant& wert);

// Step 4 of the key filter: the character code as the format admits it (changed or 0). `text`
// is the inner text, `caret` the selection start.
int ZeichenFiltern(int format, int keyAscii, const QString& text, int caret);
// Steps 4 and 5: the format filter, then the magnitude limit of the numeric formats.
int TasteFiltern(const Feld& feld, int keyAscii, const QString& text, int selStart, int selLength);
// A typed character as the field takes it: the format filter and the magnitude limit above, and
// the rules that keep a typed number the number the user meant. In the amount formats with up to
// two decimals a full stop that the filter turned into the decimal comma becomes a thousands point
// once three digits follow it ("3.100" is 3100, "3.100,00" too); a further thousands point follows
// only a complete group of three, a comma only a complete group. Whatever the rules refuse in a
// numeric, date or time field (a letter in an amount, a thirteenth month, a second comma) is
// refused audibly: the field keeps its text and beeps, it never drops a key silently and goes on.
struct Taste {
    int code = 0;           // the character to insert (0: none)
    bool laut = false;      // refused where the user must hear it
    int tausender = -1;     // the comma at this position becomes a thousands point before the insert
    bool kommaAusPunkt = false;  // the inserted comma was typed as a full stop
};
// `kommaAusPunkt`: the position of the decimal comma when it was typed as a full stop, else -1.
Taste TasteAuswerten(const Feld& feld, int keyAscii, const QString& text, int selStart, int selLength,
                     int kommaAusPunkt = -1);
// The text after a typed character's effect (tausender and code applied at the selection).
// In the amount formats the thousands points do not count towards MaxLength: "1.000.000,00" is
// ten characters of a field of ten; a character past the length is refused audibly, never cut.
QString TasteAnwenden(const Taste& taste, const QString& text, int selStart, int selLength, int* caret = nullptr);

// Whether an amount text is one the amount rule writes and reads back as typed: digits with an
// optional leading minus, every group after a thousands point complete with three digits ("1.952",
// "1.000.000", "1952.000" as the rule reads a point typed after four digits), an optional decimal comma with at most `hoechstensKomma` decimals ("1952,39",
// ",5"). The empty text is read (no amount). Anything else ("1.95.2", "1,952" in a field of two
// decimals) would be read as another amount than the one typed.
bool BetragLesbar(const QString& text, int hoechstensKomma = 2);
// The length an amount text counts against MaxLength: without its thousands points.
int BetragLaenge(const QString& text);

// Why the field does not take what was typed, in the user's words (for the help pane, at once).
// `text` is what the field holds, `verweigert` the characters refused one after another since the
// text last changed, the last of them the key just refused, typed at the end when `amEnde`. An
// amount names the German form of an English one as a whole ("1,952.39": 1.952,39), whichever of
// its keys is refused.
QString TastenGrund(const Feld& feld, const QString& text, const QString& verweigert, bool amEnde);
// The German form of an amount written the English way ("1,952.39" -> "1.952,39", "3,100" ->
// "3.100"): groups of three after commas, an optional point with one or two decimals; else nothing.
std::optional<QString> DeutscheSchreibweise(const QString& text);
// The reason a paste is refused as a whole (an English amount names its German form).
QString EinfuegenGrund(const Feld& feld, const QString& einfuegen);
// The reason an amount text that keys typed in its middle left unreadable is not taken.
QString BetragNichtLesbarGrund(const QString& text);
// The limit a number breaks, in words ("höchstens 999,00", "mindestens 0,00"), as the reason a
// field refuses it; empty while the number lies within `untergrenze` and `obergrenze`.
QString GrenzeGrund(double wert, std::optional<double> untergrenze, std::optional<double> obergrenze, bool betrag,
                    int anzahlKomma);
// The number a field of the numeric formats holds, as the limits compare it (thousands points
// left out; nothing for the empty text or a text that is no number).
std::optional<double> GrenzwertAusText(const QString& text);
// Whether a field of the numeric formats takes a text, and why not: the one rule that the field,
// its mark, its window's help pane and the handlers that read it (Feldwert) share. The text is
// judged as a whole, as if typed from the empty field key by key: the English form of an amount
// ("1,952.39") is named with its German form; the first key the typing rules refuse names the
// reason ('Ein "O" gehört nicht in einen Betrag.', "Ein Betrag hat nur ein Komma."); an amount
// the rules cannot read back as typed, a number beyond the field's limits (MaxValue, Untergrenze)
// and a text longer than the field follow. A date or time field refuses a key that belongs in
// none, a date one that gives no calendar date as leaving completes it (DatumGrund in today's
// year), a time one that gives no time of the clock (ZeitGrund). Empty: the field takes the text (the empty text too; whether an entry is required is the
// host's check). Other formats take every text here.
QString TextGrund(const Feld& feld, const QString& text);
// The reason the field shows while the clerk is typing into it: TextGrund, except that a date or a
// time is judged only by what it can no longer become (DatumsformGrund, ZeitformGrund), so that "5"
// and "5." on the way to "5.3.2008" are not marked; leaving, a reader and an action judge by
// TextGrund.
QString TippGrund(const Feld& feld, const QString& text);
// Why a date text is no date however it grows or is completed (a day or month of more than two
// digits, a year of more than four, a third point, "Einen 32. Tag hat kein Monat.", a 13th month,
// a day its month lacks, a 29 February of a full year that has none); empty while it may still
// become one ("5", "5.", "31.1").
QString DatumsformGrund(const QString& text);
// Why a date text gives no calendar date as it is completed ("5.3" and "5.3." in `ergaenzungsjahr`,
// a year of two digits by the two-digit-year window): the reasons above, a missing day or month, no
// point at all ("2000"), a day the completed year lacks; empty when it gives a date (the empty text
// too).
QString DatumGrund(const QString& text, int ergaenzungsjahr);
// Why a time text is no time however it grows (an hour the day lacks, "25", a minute or a second
// beyond 59, a part of more than two digits, a third colon); empty while it may still become one
// ("8", "8:", "8:3").
QString ZeitformGrund(const QString& text);
// Why a time text gives no time as leaving completes it ("8" is 8:00, "8:" 8:00, "8:30:15" 8:30): the
// reasons above, no colon between hours and minutes ("830"), a missing hour or minute; empty when it
// gives a time (the empty text too). A text it takes is one ZeitAusText reads, and the other way round.
QString ZeitGrund(const QString& text);

// A pasted text made fit for a one-line field: a line break (CR LF, CR, LF, also the Unicode line
// and paragraph separators), a TAB, VT and FF become one blank each, one line break at the end
// (a copied spreadsheet cell) is dropped, every other control character is dropped.
QString EinfuegenBereinigen(const QString& einfuegen);

// The paste: the new text, or nothing when the paste is refused as a whole.
std::optional<QString> EinfuegenFiltern(const Feld& feld, const QString& einfuegen, const QString& text,
                                        int selStart, int selLength, int* eingefuegt = nullptr);

// Amount texts: grouped ("1.234,50") and for editing ("1234,50"); anzahlKomma -1: general form.
QString BetragGruppiert(double wert, int anzahlKomma);
QString BetragFokus(double wert, int anzahlKomma);
// A number of the text zero-padded to `stellen` digits (format 7).
QString MitNullen(const QString& text, int stellen);

// The inner text when the field gains the focus (only amounts change), and when it loses it (a date
// or time text that gives none stays as it stands).
QString TextBeimFokus(const Feld& feld, const QString& text);
QString TextBeimVerlassen(const Feld& feld, const QString& text);
// The Text property: get (from the inner text) and let (what goes into the inner text).
QString TextLesen(const Feld& feld, const QString& text);
QString TextSchreiben(const Feld& feld, const QString& text);

// Days of a month (28 to 31); the year as DateSerial takes it.
int LetzterTagImMonat(int jahr, int monat);
// The date completion: "dd.mm.yyyy" and the date, or the empty text (the date left as it was) for
// a text that gives none, a day its month lacks too ("31.4.2010", "29.2.2011").
QString DatumErgaenzen(const QString& text, QDate* datum = nullptr);
// A limit written exactly as "dd.mm.yyyy", else a null date (no limit).
QDate DatumAusFeldtext(const QString& text);

// The date and time a text stands for, as the runtime's IsDate/CDate read them: "1.2.2010",
// "1.2.10", "1.2." and "1.2" (this year), "2010-02-01", "1/2/2010", each with an optional time
// "8:30" or "8:30:15"; or a time alone. Nothing for any other text.
struct DatumZeit {
    QDate datum;  // null when the text gives only a time
    QTime zeit;   // 00:00 when the text gives only a date
};
std::optional<DatumZeit> DatumErkennen(const QString& text);
// The time of a time-field text as losing the focus reads it ("8" is 8:00); nothing when none.
std::optional<QTime> ZeitAusText(const QString& text);

// The check of EingabeFalsch: wrong or not, the message to show, and the completed date text
// that the check writes back (format 5).
struct Pruefung {
    bool falsch = false;
    QString meldung;
    std::optional<QString> neuerText;
};
Pruefung Pruefen(const Feld& feld, const QString& text);

} // namespace OrvTextBoxLogik
