/*
 * Describes fixed-width notification records as tables, one layout per family of record types, and
 * cuts texts by them. The builder functions fill a layout with positions, value codes and
 * captions; AlleLayouts keeps the finished set and LayoutFuer hands out a copy fitted to one
 * record type. For wage slips DienstnehmerDerDatei lists the records of a file, and Schneiden
 * takes one out together with the employer items. FeldWert and Schwerarbeitseintraege read such a
 * record by position, and Umbrechen splits a long value in two. The only shared state is the
 * layout table, which stays constant once built.
 */
#include "socialinsurance/Satzlayouts.h"

#include "Grundlagen/basLohn.h"
#include "platform/vb.h"

#include <algorithm>

namespace Satzlayouts {

namespace {

// The captions hold umlauts and section signs, so the bytes are decoded as UTF-8 explicitly; the
// source has to be stored and compiled in that encoding.
QString U(const char* s) { return QString::fromUtf8(s); }

// One table row. The position counts characters from 1, as FeldWert expects. The code selects the
// formatting there: 0 text as it stands, 1 text but empty for zero, 2 amount in whole units, 3
// amount in hundredths, 5 date, 6 date whose day may be 00, 7 amount in hundredths with a sign
// character in front. A value longer than umbruch is cut by Umbrechen; 0 means no cut.
Feld F(int nummer, int position, int laenge, int code, const char* beschriftung, int umbruch = 0)
{
    Feld f;
    f.nummer = nummer;
    f.position = position;
    f.laenge = laenge;
    f.code = code;
    f.umbruch = umbruch;
    f.beschriftung = U(beschriftung);
    return f;
}

// A caption without a value: position and length are 0, for which FeldWert returns an empty text,
// so the row can be read like a real field.
Feld Ueberschrift(const char* beschriftung, double davor = 0)
{
    Feld f = F(0, 0, 0, 0, beschriftung);
    f.davor = davor;
    return f;
}

// Works on its own copy and returns it, so it can wrap an F(...) inside an initializer list, where
// a row cannot be changed by a separate statement.
Feld Davor(Feld f, double mm)
{
    f.davor = mm;
    return f;
}

// Counterpart of Davor for the space below a row, for instance the street that closes the address
// block.
Feld Danach(Feld f, double mm)
{
    f.danach = mm;
    return f;
}

// Sets what the explanation blocks have in common. The column x, the indent of the last line and
// the heading switch keep their defaults, so a builder that needs others must set them after this
// call, which replaces the whole struct.
Erlaeuterungen Erl(Erlaeuterungen::Hoehe hoehe, double y, Erlaeuterungen::Spalte spalte, int punkte,
                   std::initializer_list<const char*> zeilen)
{
    Erlaeuterungen e;
    e.hoehe = hoehe;
    e.y = y;
    e.spalte = spalte;
    e.punkte = punkte;
    // The spacing follows the type size: the 6-point block gets 2.5, the 8-point blocks 3.5.
    e.zeilenabstand = punkte <= 6 ? 2.5 : 3.5;
    for (const char* z : zeilen)
        e.zeilen << U(z);
    return e;
}

using H = Erlaeuterungen::Hoehe;
using S = Erlaeuterungen::Spalte;

// The field number 9 of the minimum-data registrations: a date for 30 and 31, a month date for
// 32 and 33 (resolved by LayoutFuer).
constexpr int kCodeNachArt = -1;

// Positions are absolute, so a row can be added or removed without moving the others. Numbers may
// have gaps: field 17 ends at 546 and field 19 starts at 551, and what lies between is simply not
// listed.
Layout versichertenmeldungen()
{
    Layout l;
    l.familie = QStringLiteral("3-17");
    for (int s = 3; s <= 17; ++s)
        l.satzarten.push_back(s);
    l.satzlaenge = 1400;
    // The telephone starts right behind field 55, which is the single character at 918, and has no
    // row of its own in the table.
    l.telefonPosition = 919;
    // Two values are too long for one line and carry a wrap length: field 53 with 62 characters
    // splits into 44 and up to 18, field 65 with 90 into 45 and up to 45.
    l.felder = {
        F(5, 113, 10, 0, "Versicherungsnummer:"),
        F(6, 123, 8, 5, "Geburtsdatum:"),
        F(7, 131, 70, 0, "Familienname:"),
        F(8, 201, 70, 0, "Früherer Familienname 1:"),
        F(9, 271, 70, 0, "Früherer Familienname 2:"),
        F(10, 341, 70, 0, "Vorname:"),
        F(11, 411, 30, 0, "Akademischer Grad:"),
        F(12, 441, 1, 1, "Geschlecht:  a)"),
        F(13, 442, 3, 0, "Staatsangehörigkeit:"),
        Ueberschrift("Wohnort:", 2),
        F(14, 445, 3, 0, "   Int. KFZ-Kennzeichen:"),
        F(15, 448, 9, 0, "   Postleitzahl:"),
        F(16, 457, 40, 0, "   Ort:"),
        Danach(F(17, 497, 50, 0, "   Straße:"), 2),
        F(19, 551, 4, 0, "Beitragsgruppe:"),
        F(20, 555, 8, 6, "An/Abmeldedatum/Änderungsdatum:"),
        F(21, 563, 8, 5, "Richtiges An/Abmeldedatum:"),
        F(22, 571, 2, 0, "Zugehörigkeit:"),
        F(23, 573, 1, 0, "Geringfügigkeit:  b)"),
        F(24, 574, 30, 0, "Tätigkeit:"),
        F(25, 604, 2, 0, "Gesetzliche Grundlage, Code:"),
        F(26, 606, 8, 0, "Gesetzliche Grundlage,Text:"),
        F(27, 614, 1, 0, "Verwandtschaftsverhältnis Code:  c)"),
        F(28, 615, 15, 0, "Verwandtschaftsverhältnis Text:"),
        F(29, 630, 20, 0, "Beteiligung:"),
        F(30, 650, 8, 5, "Lehrzeitdatum, 1.Lehrjahr von:"),
        F(31, 658, 8, 5, "Lehrzeitdatum, bis:"),
        F(32, 666, 1, 0, "Tabakmonopolgesetz:"),
        F(33, 667, 1, 0, "Art des Bezuges:"),
        F(34, 668, 8, 3, "Betrag:"),
        F(35, 676, 1, 0, "Sachbezug, Code:"),
        F(38, 707, 1, 1, "Beschäftigungstage pro Woche:"),
        F(39, 708, 4, 3, "Beschäftigungsstunden p.Woche:"),
        F(40, 712, 1, 0, "Malus:  b)"),
        F(41, 713, 6, 3, "Beitragsgrundlage f.Malusberechnung:"),
        F(42, 719, 15, 0, "Fondschlüssel:  d)"),
        Davor(F(43, 734, 3, 0, "Beschäftigungsort, Int.KFZ-Kennz.:"), 2),
        F(44, 737, 9, 0, "Beschäftigungsort, PLZ:"),
        F(45, 746, 40, 0, "Beschäftigungsort, Ort:"),
        Davor(F(46, 786, 8, 5, "Ende des Beschäftigungsverhältnisses:"), 2),
        F(47, 794, 2, 0, "Abmeldegrund, Code:"),
        F(48, 796, 20, 0, "Abmeldegrund, Text:"),
        F(49, 816, 8, 5, "Kündigungsentschädigung ab:"),
        F(50, 824, 8, 5, "Kündigungsentschädigung bis:"),
        F(51, 832, 8, 5, "Ersatzleistung ab:"),
        F(52, 840, 8, 5, "Ersatzleistung bis:"),
        F(53, 848, 62, 0, "Beschäftigungstage:", 44),
        F(54, 910, 8, 5, "Ende 1.Lehrjahr:"),
        F(55, 918, 1, 0, "Bauarbeiter-Urlaubskasse:"),
        F(59, 985, 3, 0, "Werktage Ersatzleistung:"),
        F(60, 988, 8, 5, "Nacht-Schwerarbeit, Anfang:"),
        F(61, 996, 8, 5, "Nacht-Schwerarbeit, Ende:"),
        F(65, 1174, 90, 0, "Änderungscode:", 45),
        F(66, 1264, 8, 5, "Mitarbeiter-Vorsorgebeitrag AB:"),
        F(67, 1272, 8, 5, "Mitarbeiter-Vorsorgebeitrag Ende:"),
        F(69, 1285, 60, 0, "Dienstgeber-Mailadresse:"),
    };
    // The letters a) to d) refer to the marks at the end of the captions above, so a changed mark
    // has to be changed in both places.
    l.erlaeuterungen = Erl(H::Fest, 275, S::Fest, 6,
                           {"a)  1= männlich, 2= weiblich,   b)  J= Ja, N= Nein",
                            "c)  0= nicht verwandt, 1= verheiratet, 2= verwandt",
                            "d)  J= Beitrag fällt an, N= Beitrag fällt nicht an. Reihenfolge:",
                            "AK, LK, WB, SchW, Reserve, IESG, NSchG, Reserven"});
    // The one block with S::Fest, and so the one that is given a column of its own; the others
    // stand at the margin or at the value column.
    l.erlaeuterungen.x = 140;
    // The last line continues the list begun under d) and is therefore indented.
    l.erlaeuterungen.einzugLetzte = 4;
    return l;
}

// Field 9 carries the placeholder kCodeNachArt, so this layout is ready for use only after
// LayoutFuer has replaced it; FeldWert would show the placeholder's value as raw characters.
Layout mindestangaben()
{
    Layout l;
    l.familie = QStringLiteral("30-33");
    l.satzarten = {30, 31, 32, 33};
    l.satzlaenge = 450;
    // There is no telephone for these record types: caption and source are both switched off, and
    // no telefonPosition is given.
    l.telefonBeschriftung = false;
    l.telefon = Telefonquelle::Keine;
    l.felder = {
        F(4, 101, 10, 0, "Versicherungsnummer:"),
        F(5, 111, 8, 0, "Geburtsdatum:"),
        F(6, 119, 70, 0, "Familienname:"),
        F(7, 189, 70, 0, "Vorname:"),
        F(8, 259, 1, 0, "Geschlecht:  a)"),
        F(9, 260, 8, kCodeNachArt, "An/Abmeldedatum/Änderungsdatum"),
        F(10, 268, 3, 0, "Beschäftigungsort, Int.KFZ-Kennz.:"),
        F(11, 271, 9, 0, "Beschäftigungsort, PLZ:"),
        F(12, 280, 40, 0, "Beschäftigungsort, Ort:"),
        F(16, 348, 62, 0, "Beschäftigungstage fallw. Besch.:"),
    };
    // Hangs 20 below the last field instead of at a fixed height, so it follows when rows are
    // added or removed.
    l.erlaeuterungen = Erl(H::UnterLetztemFeld, 20, S::LinkerRand, 8, {"a)  1= männlich, 2= weiblich"});
    return l;
}

Layout familienhospiz()
{
    Layout l;
    l.familie = QStringLiteral("80-86");
    l.satzarten = {80, 81, 82, 83, 84, 85, 86};
    l.satzlaenge = 850;
    l.telefonPosition = 101;
    l.felder = {
        F(7, 178, 10, 0, "Versicherungsnummer:"),
        F(8, 188, 8, 5, "Geburtsdatum:"),
        F(9, 196, 70, 0, "Familienname:"),
        F(10, 840, 1, 0, "Früherer Familienname 1:"),
        F(11, 840, 1, 0, "Früherer Familienname 2:"),
        F(12, 406, 70, 0, "Vorname:"),
        F(13, 476, 30, 0, "Akademischer Grad:"),
        F(14, 506, 1, 1, "Geschlecht:  a)"),
        F(15, 507, 3, 0, "Staatsangehörigkeit:"),
        Ueberschrift("Wohnort:", 2),
        F(16, 510, 3, 0, "   Int. KFZ-Kennzeichen:"),
        F(17, 513, 9, 0, "   Postleitzahl:"),
        F(18, 522, 40, 0, "   Ort:"),
        Danach(F(19, 562, 50, 0, "   Straße:"), 2),
        F(23, 782, 8, 6, "An/Abmeldedatum/Änderungsdatum:"),
        F(24, 790, 8, 5, "Richtiges An/Abmeldedatum:"),
        F(25, 798, 2, 0, "Karenzart:  b)"),
        F(26, 800, 8, 3, "Entgelt vor Antritt Familienhospiz-Karenz:"),
        F(27, 808, 8, 3, "Entgelt während Familienhospiz-Karenz:"),
    };
    // Field 25 is read with code 0, which keeps leading zeros, so the kinds are explained as 01
    // and 02 just as they appear on the page.
    l.erlaeuterungen = Erl(H::UnterLetztemFeld, 20, S::LinkerRand, 8,
                           {"a)  1= männlich, 2= weiblich",
                            "b)  01= Karenz gegen Entfall des Entgelts, 02= Karenz bei Reduzierung der Arbeitszeit"});
    return l;
}

// Fields 7 to 22, shared by the four work-and-pay confirmations.
std::vector<Feld> bestaetigungKopf()
{
    // Field 22 ends at position 546 (517 plus 30 characters), and both callers continue with their
    // own field 23 at 547. The mark a) on field 17 is explained by each caller in its own block:
    // four kinds of employment for sick pay, three for maternity pay. The list is returned by
    // value, so each caller can append to its own copy.
    return {
        F(7, 178, 10, 0, "Versicherungsnummer:"),
        F(8, 188, 8, 5, "Geburtsdatum:"),
        F(9, 196, 70, 0, "Familienname:"),
        F(10, 266, 70, 0, "Vorname:"),
        Danach(F(11, 336, 30, 0, "Akademischer Grad:"), 2),
        Ueberschrift("Wohnort:"),
        F(12, 366, 3, 0, "   Int. KFZ-Kennzeichen:"),
        F(13, 369, 9, 0, "   Postleitzahl:"),
        F(14, 378, 40, 0, "   Ort:"),
        Danach(F(15, 418, 50, 0, "   Straße:"), 2),
        F(16, 468, 8, 5, "Beschäftigt seit:"),
        F(17, 476, 1, 0, "Art der Beschäftigung:  a)"),
        F(18, 477, 30, 0, "Tätigkeit:"),
        F(19, 507, 1, 0, "Beschäftigungstage pro Woche:"),
        F(20, 508, 1, 0, "Tagesturnus:"),
        F(21, 509, 8, 5, "Letzter Arbeitstag:"),
        F(22, 517, 30, 0, "Grund der Arbeitseinstellung:"),
    };
}

Layout krankengeld()
{
    Layout l;
    l.familie = QStringLiteral("70-71");
    l.satzarten = {70, 71};
    l.satzlaenge = 1210;
    l.telefonPosition = 101;
    l.wertVersatz = 15;
    // The second sheet has its own rows in felder2 and its own explanations in erlaeuterungen2;
    // both sheets read the same record.
    l.zweitesBlatt = true;
    l.felder = bestaetigungKopf();
    // Fields 31 to 42 are four groups of start, end and amount. A group takes 8 + 8 + 9 = 25
    // characters, so they start at 606, 631, 656 and 681, and the sum follows at 706.
    const std::vector<Feld> blatt1 = {
        F(23, 547, 1, 0, "Kennzeichen:  b)"),
        F(24, 548, 7, 0, "Arbeitsfreie Tage:  c)"),
        F(25, 555, 25, 0, "Andere Regelung:"),
        F(26, 580, 1, 0, "Beschäftigungsverhältnis wurde (wird) gelöst:  d)"),
        F(27, 581, 8, 5, "Ende des Beschäftigungsverhältnisses:"),
        F(28, 589, 11, 0, "Versicherten Bankkontonummer:"),
        F(29, 600, 5, 1, "BLZ zur Versicherten Bankkontonummer:"),
        F(30, 605, 1, 1, "Bruttoentgelt ohne SZ, einschließlich  e)"),
        F(31, 606, 8, 5, "Bezug ab:"),
        F(32, 614, 8, 5, "Bezug bis:"),
        F(33, 622, 9, 3, "Betrag des Bezuges:"),
        F(34, 631, 8, 5, "Bezug ab:"),
        F(35, 639, 8, 5, "Bezug bis:"),
        F(36, 647, 9, 3, "Betrag des Bezuges:"),
        F(37, 656, 8, 5, "Bezug ab:"),
        F(38, 664, 8, 5, "Bezug bis:"),
        F(39, 672, 9, 3, "Betrag des Bezuges:"),
        F(40, 681, 8, 5, "Bezug ab:"),
        F(41, 689, 8, 5, "Bezug bis:"),
        F(42, 697, 9, 3, "Betrag des Bezuges:"),
        F(43, 706, 9, 3, "Betragssumme:"),
        F(44, 715, 1, 0, "Sonderzahlungskennzeichen:  f)"),
        F(45, 716, 1, 0, "Anzahl Tage mit Sachbezug pro Woche:"),
        F(46, 717, 24, 0, "Sachbezug, Text:"),
        F(47, 741, 8, 5, "Kündigungsentschädigung ab:"),
        F(48, 749, 8, 5, "Kündigungsentschädigung bis:"),
        F(49, 757, 8, 5, "Ersatzleistung ab:"),
        F(50, 765, 8, 5, "Ersatzleistung bis:"),
        F(51, 773, 8, 5, "Volles Entgelt wird weiter bez. bis:"),
        F(52, 781, 2, 1, "Anspruch EFZ in Wochen:"),
        F(53, 783, 1, 1, "Berechnung der Ansprüche nach:  g)"),
        F(54, 784, 1, 1, "Berechnet nach:  h)"),
    };
    // The rows are appended behind the shared head, so that the list runs on in field order from
    // 22 to 23.
    l.felder.insert(l.felder.end(), blatt1.begin(), blatt1.end());
    // The marks run from a) in the shared head to h) on field 54. A new mark needs its line here
    // as well as the letter in the caption.
    l.erlaeuterungen = Erl(H::Fest, 253, S::LinkerRand, 8,
                           {"a)  1= Arbeiter(in), 2= Angestellte(r), 3= Vertragsbedienstete(r), 4= Lehrling",
                            "b)  1= Krankheit/Unglücksfall, 2= Arbeitsunfall/Berufskrankheit",
                            "c)  A= Arbeit, F= arbeitsfrei",
                            "d)  G= gelöst, N= nicht gelöst",
                            "e)  1= Trinkgeld, 2= Provision, 3= beides oder sonstiges",
                            "f)  J= Anspruch auf SZ, N= kein Anspruch auf SZ",
                            "g)   1= Arbeitsjahr,  2= Kalenderjahr",
                            "h)  1= Arbeitstage, 2= Kalendertage"});
    // Continues at 785, directly behind field 54. Fields 62 to 73 are six start and end pairs; an
    // unused pair holding zeros or blanks keeps its rows but gives empty values, because FeldWert
    // returns nothing for a zero date.
    l.felder2 = {
        F(55, 785, 2, 1, "Teilentgelt - Prozente:"),
        F(56, 787, 8, 5, "Teilentgelt ab:"),
        F(57, 795, 8, 5, "Teilentgelt bis:"),
        F(58, 803, 2, 1, "Teilentgelt - Prozente:"),
        F(59, 805, 8, 5, "Teilentgelt ab:"),
        F(60, 813, 8, 5, "Teilentgelt bis:"),
        F(61, 821, 1, 0, "Prov. während Arbeitsunfähigkeit:  a)"),
        F(62, 822, 8, 5, "Anrechnung Vorerkrankungen ab:"),
        F(63, 830, 8, 5, "Anrechnung Vorerkrankungen bis:"),
        F(64, 838, 8, 5, "Anrechnung Vorerkrankungen ab:"),
        F(65, 846, 8, 5, "Anrechnung Vorerkrankungen bis:"),
        F(66, 854, 8, 5, "Anrechnung Vorerkrankungen ab:"),
        F(67, 862, 8, 5, "Anrechnung Vorerkrankungen bis:"),
        F(68, 870, 8, 5, "Anrechnung Vorerkrankungen ab:"),
        F(69, 878, 8, 5, "Anrechnung Vorerkrankungen bis:"),
        F(70, 886, 8, 5, "Anrechnung Vorerkrankungen ab:"),
        F(71, 894, 8, 5, "Anrechnung Vorerkrankungen bis:"),
        F(72, 902, 8, 5, "Anrechnung Vorerkrankungen ab:"),
        F(73, 910, 8, 5, "Anrechnung Vorerkrankungen bis:"),
        F(78, 1091, 1, 1, "Bez. der Provision während Arbeitsunf.:  b)"),
        F(79, 1092, 2, 0, "Abmeldegrund, Code:"),
        F(80, 1094, 8, 5, "Vordienstzeit ab:"),
        F(81, 1102, 8, 5, "Vordienstzeit bis:"),
        F(82, 1110, 8, 5, "Freiw. Entgelt wird bezahlt ab:"),
        F(83, 1118, 8, 5, "Freiw. Entgelt wird bezahlt bis:"),
    };
    // The letters start again at a) on this sheet and are independent of those on the first one.
    l.erlaeuterungen2 = Erl(H::Fest, 160, S::LinkerRand, 8,
                            {"a)  J= Ja, N= Nein",
                             "b)  1= Abschlussprov., 2= Folgeprov., 3= Superprov., 4= Sonstiges"});
    return l;
}

Layout wochengeld()
{
    Layout l;
    l.familie = QStringLiteral("75-76");
    l.satzarten = {75, 76};
    l.satzlaenge = 1050;
    l.telefonPosition = 101;
    l.wertVersatz = 15;
    l.felder = bestaetigungKopf();
    // From field 23 on the numbers mean something else than in krankengeld: 23 is the termination
    // mark here and the kind of sickness there, so no rows beyond the head can be shared.
    const std::vector<Feld> rest = {
        F(23, 547, 1, 0, "Beschäftigungsverhältnis wurde (wird) gelöst:  b)"),
        F(24, 548, 2, 0, "Abmeldegrund, Code:  c)"),
        F(25, 550, 8, 5, "Ende des Beschäftigungsverhältnisses:"),
        F(26, 558, 8, 5, "Urlaub vor Eintritt der Mutterschaft ab:"),
        F(27, 566, 8, 5, "Urlaub vor Eintritt der Mutterschaft bis:"),
        F(28, 574, 11, 0, "Versicherten Bankkontonummer:"),
        F(29, 585, 5, 1, "BLZ zur Versicherten Bankkontonummer:"),
        F(30, 590, 9, 3, "Arbeitsverdienst der letzten 3 Kalendermonate:"),
        F(31, 599, 8, 5, "Arbeitsverdienst - Zeitraum ab:"),
        F(32, 607, 8, 5, "Arbeitsverdienst - Zeitraum bis:"),
        F(33, 615, 24, 0, "Sachbezug, Text:"),
        F(34, 639, 8, 5, "Unterbrechung des Bezuges ab:"),
        F(35, 647, 8, 5, "Unterbrechung des Bezuges bis:"),
        F(36, 655, 8, 5, "Unterbrechung des Bezuges ab:"),
        F(37, 663, 8, 5, "Unterbrechung des Bezuges bis:"),
        F(38, 671, 8, 5, "Unterbrechung des Bezuges ab:"),
        F(39, 679, 8, 5, "Unterbrechung des Bezuges bis:"),
        F(40, 687, 8, 5, "Unterbrechung des Bezuges ab:"),
        F(41, 695, 8, 5, "Unterbrechung des Bezuges bis:"),
        F(42, 703, 1, 0, "Sonderzahlungskennzeichen:  d)"),
        F(45, 708, 8, 5, "Kündigungsentschädigung ab:"),
        F(46, 716, 8, 5, "Kündigungsentschädigung bis:"),
        F(47, 724, 8, 5, "Ersatzleistung ab:"),
        F(48, 732, 8, 5, "Ersatzleistung bis:"),
        F(49, 740, 1, 0, "Anspruch auf Fortbezug des Entgeltes:  e)"),
        F(50, 741, 8, 5, "Anspruch auf das halbe Entgelt bis:"),
        F(51, 749, 8, 5, "Anspruch auf mehr als das halbe Entgelt bis:"),
        F(56, 930, 4, 1, "Ausmaß der SZ in Monatsbezügen:"),
        F(57, 934, 4, 1, "Ausmaß der SZ in Wochenbezügen:"),
        F(58, 938, 1, 0, "Sachbezug, Weitergew. während Wochengeldb.:"),
        F(59, 939, 1, 1, "Sachbezug in Arbeitsverdienst enthalten:"),
        F(69, 1012, 9, 3, "Arbeitsverdienst freie DN (brutto):"),
    };
    l.felder.insert(l.felder.end(), rest.begin(), rest.end());
    // The entry c) is written as two adjacent literals without a comma, which the language joins
    // into one line; a comma between them would make two separate lines.
    l.erlaeuterungen = Erl(H::Fest, 255, S::LinkerRand, 8,
                           {"a)  1= Arbeiter(in), 2= Angestellte(r), 3= Vertragsbedienstete(r)",
                            "b)  G= gelöst, N= nicht gelöst",
                            "c)  02= Kündigung durch die Dienstnehmerin, 03= Einvern. Lösung, 04= Zeitablauf, "
                            "05= Vorzeitiger Austritt, 06= Entlassung",
                            "d)  J= Anspruch auf SZ, N= kein Anspruch auf SZ",
                            "e)  G= gesetzlich, V= vertraglich, K= kein Anspruch"});
    return l;
}

Layout beitragsgrundlagen()
{
    Layout l;
    l.familie = QStringLiteral("40-42");
    // Only 40 and 42 are listed; LayoutFuer compares with this list and not with the family's
    // label, so 41 gets no layout.
    l.satzarten = {40, 42};
    l.satzlaenge = 450;
    // The same position is also listed as field 19, so the telephone number is part of the table
    // as well.
    l.telefonPosition = 302;
    // Fields 22 to 24 are entered with empty captions, which are filled in below by row index.
    l.felder = {
        F(4, 101, 12, 0, "Weiterer Ordnungsbegriff:"),
        F(5, 113, 10, 0, "Versicherungsnummer:"),
        F(6, 123, 2, 0, "Beitragszeit, von Monat:"),
        F(7, 125, 2, 0, "Beitragszeit, bis Monat:"),
        F(8, 127, 4, 0, "Beitragsjahr:"),
        F(9, 131, 7, 3, "Allgemeine Beitragsgrundlage:"),
        F(10, 138, 7, 3, "Beitragsgrundlage Sonderzahlung:"),
        F(11, 145, 3, 2, "Anzahl Tage mit Teilentgelt:"),
        F(12, 148, 7, 3, "Beitragspflichtiges Teilentgelt:"),
        F(14, 159, 1, 0, "Arbeiter/Angestellter: *)"),
        F(15, 160, 70, 0, "Familienname:"),
        F(16, 230, 70, 0, "Vorname:"),
        F(18, 301, 1, 0, "Sonderzahlungskennzeichen:"),
        F(19, 302, 50, 0, "Dienstgebertelefonnummer:"),
        F(21, 367, 2, 0, "Mitarbeitervorsorgebeitrag, von Monat:"),
        F(22, 369, 2, 0, ""),
        F(23, 371, 10, 3, ""),
        F(24, 381, 10, 3, ""),
        F(25, 391, 9, 0, "Finanzamt- und Steuernummer:"),
    };
    // Indented so that they stand under the second part of field 21's caption.
    l.felder[15].beschriftung = QString(39, QLatin1Char(' ')) + QStringLiteral("bis Monat:");
    // The index counts rows from 0 and is not the field number: 15, 16 and 17 are the fields 22,
    // 23 and 24. A row inserted or removed ahead of them in the table means changing these three
    // indices too.
    l.felder[16].beschriftung = QString(35, QLatin1Char(' ')) + QStringLiteral("Bemessung:");
    l.felder[17].beschriftung = QString(43, QLatin1Char(' ')) + QStringLiteral("Betrag:");
    l.erlaeuterungen = Erl(H::UnterLetztemFeld, 10, S::Wertspalte, 8,
                           {"*) 1= Arbeiter, 5= Angest., 7= geringf. besch. Arbeiter, 8= geringf. besch. Angest.",
                            "   9= sonstige Arbeiter bzw. Angestellte ohne PV"});
    // The lines bring their own asterisk, which refers to the caption of field 14, and stand
    // without a heading.
    l.erlaeuterungen.ueberschrift = false;
    // Has to come after Erl, which has just set 3.5 for 8 points.
    l.erlaeuterungen.zeilenabstand = 3;
    return l;
}

Layout arbeitsstaetten()
{
    Layout l;
    l.familie = QStringLiteral("45-46");
    l.satzarten = {45, 46};
    l.satzlaenge = 300;
    // These records are shown without employer name and telephone; the contribution account
    // appears as an ordinary field instead.
    l.arbeitgebername = false;
    l.telefonBeschriftung = false;
    l.telefon = Telefonquelle::Keine;
    l.felder = {
        F(3, 23, 10, 0, "Beitragskontonummer:"),
        F(4, 33, 10, 0, "Versicherungsnummer:"),
        F(5, 43, 2, 0, "Beitragszeit, Von Monat:"),
        F(6, 45, 2, 0, "Beitragszeit, Bis Monat:"),
        F(7, 47, 4, 0, "Beitragsjahr:"),
        F(9, 53, 9, 0, "Steuernummer d. DG:"),
        F(10, 62, 50, 0, "Straße:"),
        F(11, 112, 5, 0, "Hausnummer von:"),
        F(12, 117, 5, 0, "Hausnummer bis:"),
        F(13, 122, 5, 0, "Stiege:"),
        F(14, 127, 5, 0, "Tür/Top:"),
        F(15, 132, 9, 0, "Postleitzahl:"),
        F(16, 141, 40, 0, "Ort:"),
        F(17, 181, 5, 0, "Gemeindekennziffer:"),
        F(18, 186, 50, 0, "Politische Gemeinde:"),
        F(20, 244, 12, 0, "Weiterer Ordnungsbegriff:"),
    };
    return l;
}

Layout schwerarbeitsmeldungen()
{
    Layout l;
    l.familie = QStringLiteral("65-66");
    l.satzarten = {65, 66};
    l.satzlaenge = 800;
    l.telefonPosition = 128;
    // Turns on the heavy-work table. Its periods come from Schwerarbeitseintraege and not from
    // rows, which is why the list below ends with the year of activity.
    l.schwerarbeit = true;
    l.felder = {
        F(2, 21, 10, 0, "Beitragskontonummer:"),
        F(3, 31, 70, 0, "Dienstgebername:"),
        F(4, 101, 12, 0, "Weiterer Ordnungsbegr.:"),
        F(6, 128, 50, 0, "DG-Telefonnummer:"),
        F(7, 178, 60, 0, "DG-Mailadresse:"),
        F(9, 241, 9, 0, "DG-PLZ:"),
        F(10, 250, 40, 0, "DG-Ort:"),
        F(11, 290, 50, 0, "DG-Straße:"),
        F(12, 340, 10, 0, "Versicherungsnummer:"),
        F(13, 350, 8, 0, "Geburtsdatum:"),
        F(14, 358, 70, 0, "Familienname:"),
        F(15, 428, 70, 0, "Vorname:"),
        F(16, 498, 4, 0, "Tätigkeitsjahr:"),
    };
    return l;
}

Layout lohnzettel()
{
    Layout l;
    l.familie = QStringLiteral("200-202,204");
    l.satzarten = {200, 201, 202, 204};
    // Taken from the shared constant because Schneiden and DienstnehmerDerDatei cut with the same
    // length. The positions below count within one cut record, not within the whole outbox text.
    l.satzlaenge = kLohnzettellaenge;
    // The number comes from the employer list that Schneiden splits off, not from a position in
    // the record.
    l.telefon = Telefonquelle::Arbeitgeberliste;
    // The amounts with code 7 are 10 characters long and leave one character free in front, which
    // FeldWert reads as the sign: field 34 starts at 277 with its sign at 276, field 36 at 288
    // with its sign at 287.
    l.felder = {
        F(11, 46, 30, 0, "Referenznummer:"),
        F(12, 76, 2, 0, "Art des Lohnzettels:"),
        F(16, 100, 4, 0, "Beginn des Lohnzahlungszeitraumes:"),
        F(17, 104, 4, 0, "Ende des Lohnzahlungszeitraumes:"),
        F(18, 108, 4, 0, "Jahr des Lohnzahlungszeitraumes:"),
        F(19, 112, 1, 0, "Soziale Stellung:"),
        F(20, 113, 10, 0, "Versicherungsnummer:"),
        F(21, 123, 37, 0, "Familienname und Vorname:"),
        F(22, 160, 20, 0, "Titel:"),
        F(23, 180, 37, 0, "Adresse:"),
        F(24, 217, 3, 0, "Landeskennung:"),
        F(25, 220, 10, 0, "Postleitzahl:"),
        F(26, 230, 30, 0, "Ort:"),
        F(27, 260, 1, 0, "Geschlecht weiblich:"),
        F(28, 261, 1, 0, "Geschlecht männlich:"),
        F(29, 262, 1, 0, "Vollzeitbeschäftigung:"),
        F(30, 263, 1, 0, "Teilzeitbeschäftigung:"),
        F(31, 264, 1, 0, "Alleinverdienerabsetzbetrag:"),
        F(32, 265, 10, 0, "Versicherungsnummer des (Ehe)Partners:"),
        F(33, 275, 1, 0, "Alleinerzieherabsetzbetrag:"),
        F(34, 277, 10, 7, "Bruttobezüge gem. § 25 (KZ 210):"),
        F(36, 288, 10, 7, "steuerfreie Bezüge gem. § 68 (KZ 215):"),
        F(38, 299, 10, 7, "Bezüge gem. § 67 Abs.1 u. 2 (KZ 220):"),
        F(40, 310, 10, 7, "SV-Beiträge, KU, WB, insgesamt:"),
        F(42, 321, 10, 7, "SV-Beiträge zu Kennzahl 220 (KZ 225):"),
        F(44, 332, 10, 7, "SV-Beiträge f.Bezüge gem. § 67/3-8 (KZ 226):"),
        F(46, 343, 10, 7, "Summe SV-Beiträge (KZ 230):"),
        F(48, 354, 10, 7, "Landarbeiterfreibetrag (KZ 240):"),
        F(50, 365, 10, 7, "Auslandstätigkeit gem. § 3 Abs. 1 Z10 u.11:"),
        F(52, 376, 10, 7, "Pendlerpauschale:"),
        F(54, 387, 10, 7, "freiw. Beiträge gem. § 16 Abs. 1 Z 3b:"),
        F(56, 398, 10, 7, "steuerfreie Bezüge nach § 67 Abs. 3-8:"),
        F(58, 409, 10, 7, "sonstige steuerfreie Bezüge:"),
        F(60, 420, 10, 7, "Summe übrige Abzüge (KZ 243):"),
        F(62, 431, 10, 7, "steuerpflichtige Bezüge (KZ 245):"),
        F(64, 442, 10, 7, "Insgesamt einbehaltene Lohnsteuer:"),
        F(66, 453, 10, 7, "Lohnsteuer mit festen Sätzen gem. §67 Abs. 3-8:"),
        F(68, 464, 10, 7, "Anrechenbare Lohnsteuer (KZ 260):"),
        F(70, 475, 10, 7, "sonstige Bezüge gem. § 67 lt.Lohnsteuertarif verst.:"),
        F(74, 497, 10, 7, "Verbrauchte SV-Bemessungsgrundlage für SZ:"),
        F(76, 508, 10, 7, "Freibetrag lt. Mitteilung gem. § 63"),
        F(78, 519, 10, 7, "Berücksichtigte Kirchenbeiträge:"),
        F(88, 567, 10, 7, "Steuerfreie Bezüge gem. § 26 Z 4:"),
        F(101, 635, 1, 0, "Unterbrechung des Lohnzahlungszeitraumes:"),
        F(102, 636, 1, 0, "Korrekturindikation:"),
        F(108, 686, 2, 1, "Anzahl der Kinder"),
        F(109, 688, 12, 0, "Familienbeihilfe J/N"),
    };
    return l;
}

// Type 203 is stored as a file like 202 and 204 but has fields of its own: position 100 holds the
// year here and the start of the pay period there. The name stands at 123 with 37 characters in
// both layouts, and DienstnehmerDerDatei relies on that.
Layout mitteilungen()
{
    Layout l;
    l.familie = QStringLiteral("203");
    l.satzarten = {203};
    l.satzlaenge = kLohnzettellaenge;
    l.telefon = Telefonquelle::Arbeitgeberliste;
    l.felder = {
        F(11, 46, 30, 0, "Referenznummer:"),
        F(16, 100, 4, 0, "Jahr:"),
        F(17, 104, 10, 0, "Versicherungsnummer:"),
        F(20, 123, 37, 0, "Name:"),
        F(21, 160, 20, 0, "Titel:"),
        F(22, 180, 37, 0, "Adresse:"),
        F(23, 217, 3, 0, "Landeskennung:"),
        F(24, 220, 10, 0, "Postleitzahl:"),
        F(25, 230, 30, 0, "Ort:"),
        F(26, 260, 2, 0, "Art der Leistung:"),
        F(28, 263, 10, 7, "Entgelt:"),
        F(30, 274, 10, 7, "Umsatzsteuer:"),
        F(31, 284, 2, 0, "Finanzamtsnummer Auftraggeber:"),
        F(32, 286, 7, 0, "Steuernummer Auftraggeber:"),
        F(33, 293, 7, 0, "DVR-Nummer Auftraggeber:"),
        F(36, 340, 1, 0, "Korrekturindikation"),
        F(40, 369, 10, 3, "Dienstnehmeranteil zur SV:"),
        F(42, 380, 10, 3, "Eingezahlter Beitrag an MV:"),
    };
    return l;
}

} // namespace

const std::vector<Layout>& AlleLayouts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The initialisation of a local static is thread-safe.
    static const std::vector<Layout> alle = {versichertenmeldungen(), mindestangaben(), familienhospiz(), krankengeld(),
                                             wochengeld(), beitragsgrundlagen(), arbeitsstaetten(),
                                             schwerarbeitsmeldungen(), lohnzettel(), mitteilungen()};
    return alle;
}

// The type lists of the families do not overlap, so the first hit is the only one. A type without
// a layout gives nothing, and the caller has to handle that.
std::optional<Layout> LayoutFuer(int satzart)
{
    for (const Layout& l : AlleLayouts()) {
        if (std::find(l.satzarten.begin(), l.satzarten.end(), satzart) == l.satzarten.end())
            continue;
        // A copy, because the codes are changed next and the shared table has to keep its
        // placeholders for the other types of the family.
        Layout r = l;
        // For type 33 field 9 gets code 6, so 00032005 becomes 03.2005; for type 30 it gets code 5
        // and 15032005 becomes 15.03.2005.
        for (Feld& f : r.felder)
            if (f.code == kCodeNachArt)
                f.code = satzart == 32 || satzart == 33 ? 6 : 5;
        return r;
    }
    return std::nullopt;
}

// A kind outside this list gives an empty text; Schwerarbeitseintraege still keeps such an entry
// with its number.
QString SchwerarbeitsText(int art)
{
    switch (art) {
    case 1: return U("Z1 - Schicht- oder Wechseldienst");
    case 2: return U("Z2 - regelmäßige Hitze oder Kälte");
    case 4: return U("Z4 - schwere körperliche Arbeit");
    case 5: return U("Z5 - berufsbedingte Pflege");
    case 6: return U("Z6 - Anspruch auf Pflegegeld min Stufe 3");
    default: return {};
    }
}

// The entries lie one behind the other, 10 characters each: 2 for the kind and twice 4 for the
// period. For example 0401013112 gives kind 4 with the parts 0101 and 3112.
std::vector<Schwerarbeitseintrag> Schwerarbeitseintraege(const QString& satz)
{
    std::vector<Schwerarbeitseintrag> r;
    for (int i = 0; i < kSchwerarbeitEintraege; ++i) {
        // The start is counted from 1, hence the minus 1. Beyond the end of a short record the
        // piece is empty, which reads as kind 0 and is skipped.
        const QString e = satz.mid(kSchwerarbeitAnfang - 1 + 10 * i, 10);
        const int art = int(vb::Val(e.left(2)));
        if (art == 0)
            continue;  // kind 0 or blank: no period
        r.push_back({art, SchwerarbeitsText(art), e.mid(2, 4), e.mid(6, 4)});
    }
    return r;
}

// Cuts one field out of the record and formats it by its code. A field beyond the end of a short
// record gives an empty text, not an error.
QString FeldWert(const QString& satz, int position, int laenge, int code)
{
    if (position < 1 || laenge < 1)
        return {};
    const QString text = satz.mid(position - 1, laenge).trimmed();
    // Must come before the number test: names would count as zero and vanish, and codes such as 01
    // have to keep their zeros.
    if (code == 0)
        return text;
    const double zahl = vb::Val(text);
    // For every other code a zero means that nothing was reported, so the page shows an empty
    // value and not 0 or a date of zeros.
    if (zahl == 0)
        return {};
    switch (code) {
    case 2:
        return basLohn::BetragFormatieren(basLohn::ZahlAusText(text));
    case 3:
        // The record holds no decimal point, the last two digits are the hundredths: 0012345
        // becomes the amount 123.45.
        return basLohn::BetragFormatieren(basLohn::ZahlAusText(text) / 100);
    case 5:
    case 6: {
        // Zero has already returned above, so this stops negative numbers, which cannot be a date.
        if (zahl <= 0)
            return {};
        // Expects eight digits, day, month and year, and only inserts the dots; whether the day
        // exists in the calendar is not checked.
        const QString datum = text.left(2) + QLatin1Char('.') + text.mid(2, 2) + QLatin1Char('.') + text.right(4);
        // A day of 00 stands for a whole month: 00.03.2005 loses its first three characters and
        // becomes 03.2005.
        if (code == 6 && vb::Val(datum.left(2)) == 0)
            return datum.mid(3);
        return datum;
    }
    case 7: {
        const QString betrag = basLohn::BetragFormatieren(zahl / 100);
        // The sign stands one character before the field, which is index position - 2 when
        // counting from 0. A field at position 1 has nothing in front of it, hence the test.
        const bool negativ = position >= 2 && satz.mid(position - 2, 1) == QStringLiteral("-");
        // The minus is put in front only when there is an amount, so that it never stands alone.
        return negativ && !betrag.isEmpty() ? QStringLiteral("-") + betrag : betrag;
    }
    default:  // 1 and any other: the characters as stored
        return text;
    }
}

// Cuts by character count without regard to words, and only once: the second part keeps the whole
// rest however long it is. A value of exactly the wrap length stays in one piece.
Umbruch Umbrechen(const QString& wert, int umbruch)
{
    if (umbruch > 0 && wert.size() > umbruch)
        return {wert.left(umbruch), wert.mid(umbruch)};
    return {wert, QString()};
}

// In these types one outbox text holds a leading block and then many records; the other wage
// slips, 200 and 201, hold a single record followed by the employer list.
bool IstDatei(int satzart) { return satzart == 202 || satzart == 203 || satzart == 204; }
bool IstLohnzettel(int satzart) { return satzart >= 200 && satzart <= 204; }

// Lists the employees in file order. The entry at index i belongs to the record that Schneiden
// returns for n = i + 1, so entries must not be dropped or sorted without carrying that number
// along.
std::vector<Dienstnehmer> DienstnehmerDerDatei(const QString& datensatz)
{
    std::vector<Dienstnehmer> r;
    const qsizetype n = datensatz.size();
    // A text no longer than the leading block contains no records.
    if (n <= kLohnzettellaenge)
        return r;
    // The extra one leaves room for a shortened last record; at an exact multiple one place stays
    // unused.
    r.reserve(size_t((n - kLohnzettellaenge) / kLohnzettellaenge + 1));
    // Starts behind the leading block, which carries the employer list and no employee.
    for (qsizetype p = kLohnzettellaenge; p < n; p += kLohnzettellaenge) {
        const QStringView stueck = QStringView(datensatz).mid(p, kLohnzettellaenge);
        // Offsets count from 0 here, so 122 is position 123 of the layouts. The views point into
        // datensatz, so toString copies them before they are stored.
        r.push_back({stueck.mid(59, 5).trimmed().toString(), stueck.mid(122, 37).trimmed().toString()});
    }
    return r;
}

// Brings the different storage forms to one record and, for wage slips, the employer's name and
// telephone. The number n counts employees from 1 and matters only for the file types. Nothing is
// returned when the record or the employer list is missing.
std::optional<Schnitt> Schneiden(int satzart, const QString& datensatz, int n)
{
    Schnitt s;
    if (!IstLohnzettel(satzart)) {
        // Other notifications are a single record and are passed on whole, untrimmed, because
        // cutting leading blanks would shift every position.
        if (datensatz.trimmed().isEmpty())
            return std::nullopt;
        s.satz = datensatz;
        return s;
    }
    QStringList liste;
    if (IstDatei(satzart)) {
        // The employer list stands in the first 500 characters of the leading block. Trimming
        // removes the blanks behind it, which would otherwise stay attached to the last item.
        liste = datensatz.left(500).trimmed().split(QLatin1Char('#'));
        // Record n starts at n times the length because the leading block takes place 0. The
        // product is formed in qsizetype, so a large n does not overflow an int.
        const qsizetype anfang = qsizetype(n) * kLohnzettellaenge;
        if (n < 1 || anfang >= datensatz.size())
            return std::nullopt;
        s.satz = datensatz.mid(anfang, kLohnzettellaenge);
    } else {
        // At exactly the record length there is no room left for the list behind it, so equality
        // is refused too.
        if (datensatz.size() <= kLohnzettellaenge)
            return std::nullopt;
        liste = datensatz.mid(kLohnzettellaenge).split(QLatin1Char('#'));
        s.satz = datensatz.left(kLohnzettellaenge);
    }
    // Protects the access to item 8 below, which needs nine items; splitting a text always gives
    // at least one item, so a check for an empty list would not be enough.
    if (liste.size() < 9)
        return std::nullopt;  // no employer list, or one without its name and telephone
    s.arbeitgebername = liste.at(2);
    s.telefon = liste.at(8);
    return s;
}

} // namespace Satzlayouts
