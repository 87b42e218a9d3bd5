#include "Formulare/basNET.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Steuerelemente/Eingabezeile.h"
#include "Steuerelemente/OrvTextBox.h"
#include "platform/Feldfalle.h"
#include "platform/Heute.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <algorithm>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QToolTip>
#include <QVariant>

#include <cmath>
#include <optional>

namespace basNET {
namespace {

constexpr int kBack = 8;

void klingeln() { QApplication::beep(); }
Signalton gSignalton = &klingeln;
unsigned long gToene = 0;  // beeps so far, so that a hook does not beep twice for one key

void signalton()
{
    ++gToene;
    gSignalton();
}

// A typed character that the filter refuses is refused audibly: the user hears that the key did
// not go in, where a silently dropped key would leave another number than the one typed.
Taste filternHoerbar(int& k, const Textfeld& feld)
{
    const int vorher = k;
    const unsigned long toene = gToene;
    const Taste t = TasteAuswerten(k, feld);
    k = t.code;
    if (k == 0 && vorher >= 32 && vorher != 127 && toene == gToene)
        signalton();
    return t;
}

bool istUmlaut(int k)
{
    return k == 196 || k == 228 || k == 214 || k == 246 || k == 220 || k == 252 || k == 223;
}
bool istZiffer(int k) { return k >= '0' && k <= '9'; }
// A key that has a place in a date: a digit or a separator (the comma, colon and dash are read as
// its full stop).
bool datumszeichen(int k) { return istZiffer(k) || k == '.' || k == ',' || k == ':' || k == '-' || k == ' '; }
bool istKlein(int k) { return k >= 'a' && k <= 'z'; }

// A capital for a-z and the small umlauts (ß has none).
int gross(int k)
{
    if (istKlein(k)) return k - 32;
    if (k == 252) return 220;
    if (k == 246) return 214;
    if (k == 228) return 196;
    return k;
}

struct Regeln {
    int maxLaenge = 0;
    std::optional<double> maxWert;
    bool minusErlaubt = true;
    bool nurZiffern = false, leerInZiffern = false;
    bool betrag = false, beliebigeKomma = false;
    bool ersterGross = false, alleGross = false;
    bool nurBuchstaben = false, codeZeichen = false, dateiZeichen = false;
    bool exportZeichen = false, pfadZeichen = false, klartext = false;
    bool datum = false;
    bool jahrFenster = false;
    int jahrVon = 0, jahrBis = 0;
};

void ziffern(Regeln& r, std::optional<double> max)
{
    r.nurZiffern = true;
    r.maxWert = max;
}

// Date type: "DATUM" with an optional year window "+a" or "+a-b" right after the word.
void datumsfenster(Regeln& r, const QString& typ)
{
    r.datum = true;
    const QString rest = typ.mid(5);
    if (rest.size() < 2 || rest[0] != u'+' || !rest[1].isDigit()) return;
    const int a = rest[1].digitValue();
    int b = 0;
    if (rest.size() >= 4 && rest[2] == u'-' && rest[3].isDigit()) b = rest[3].digitValue();
    r.jahrFenster = true;
    r.jahrVon = gAbrechnungsjahr - b;
    r.jahrBis = gAbrechnungsjahr + a;
}

void betragsregel(Regeln& r, const QString& typ)
{
    r.betrag = true;
    const QString t = typ.mid(1);
    if (t.startsWith(u'+')) r.minusErlaubt = false;
    const double v = vb::Val(t);
    if (v == 0) {
        r.maxWert = gHoechstbetrag;
        r.maxLaenge = 13;
    } else if (v > 10) {
        r.maxWert = v;
        r.maxLaenge = int(t.size()) + 3;
    } else {
        r.maxLaenge = int(std::nearbyint(v));  // halves to even, the BASIC runtime's rule for whole numbers
        r.maxWert = vb::Val(QString(std::max(r.maxLaenge, 0), u'9')) / 100.0;
    }
    if (r.minusErlaubt) ++r.maxLaenge;
}

} // namespace

void SignaltonGeben() { signalton(); }

Signalton SignaltonSetzen(Signalton ton)
{
    Signalton alt = gSignalton;
    gSignalton = ton ? ton : &klingeln;
    return alt;
}

void UmlautZulassen(int& keyAscii)
{
    if (!istUmlaut(keyAscii)) keyAscii = 0;
}

Textfeld TextfeldVon(const QLineEdit* feld)
{
    Textfeld f;
    f.tag = feld->property("Tag").toString();
    f.text = feld->text();
    f.maxLength = feld->maxLength() >= 32767 ? 0 : feld->maxLength();
    // A hooked box keeps its length aside, so that a key beyond it stands (FilterEinhaengen).
    if (const QVariant laenge = feld->property("TextLaenge"); laenge.isValid())
        f.maxLength = laenge.toInt();
    if (feld->hasSelectedText()) {
        f.selStart = feld->selectionStart();
        f.selLength = int(feld->selectedText().size());
    } else {
        f.selStart = feld->cursorPosition();
    }
    return f;
}

void TasteFiltern(int& keyAscii, const QLineEdit* feld) { TasteFiltern(keyAscii, TextfeldVon(feld)); }

namespace {

// The field type of a tag: upper-cased one character for one, by the BASIC runtime's rule: "ß"
// stays "ß" (a "NUR:" list may hold it), where Qt's own upper-casing would write "SS".
QString feldtyp(const QString& tag)
{
    QString typ = vb::UCase(tag);
    const int raute = int(typ.indexOf(u'#'));
    if (raute >= 0) typ.truncate(raute);
    if (typ == QLatin1String("DATUM2")) typ = QStringLiteral("DATUM");
    return typ;
}

// The settings of the type; false for a "NUR:" type, whose list the filter reads itself.
bool regelnBestimmen(const QString& typ, const Textfeld& feld, Regeln& r)
{
    r.maxLaenge = feld.maxLength;
    const QString& text = feld.text;
    bool benannt = true;

    auto ist = [&typ](std::initializer_list<const char*> namen) {
        for (const char* n : namen)
            if (typ == QString::fromUtf8(n)) return true;
        return false;
    };

    if (ist({"BENUTZER", "FANR"})) ziffern(r, 99);
    else if (ist({"BETRIEB"})) ziffern(r, 20);
    else if (ist({"DVR", "STNR"})) ziffern(r, 9999999);
    else if (ist({"INTEGER"})) ziffern(r, 32500);
    else if (ist({"JAHR"})) ziffern(r, 2100);
    else if (ist({"MONAT"})) ziffern(r, 12);
    else if (ist({"ORDNER"})) ziffern(r, 200);
    else if (ist({"TAG"})) ziffern(r, 31);
    else if (ist({"PLZ", "SELEKTION"})) ziffern(r, std::nullopt);
    else if (ist({"TELEFON"})) { ziffern(r, std::nullopt); r.leerInZiffern = true; }
    else if (ist({"KONTO"})) {
        if (text.isEmpty()) {
            r.maxLaenge = 4;
            r.ersterGross = true;
        } else if (istZiffer(text[0].unicode())) {
            ziffern(r, 9999);
            r.maxLaenge = 4;
        } else {
            r.maxLaenge = 30;
            r.ersterGross = feld.selLength > 0 && feld.selLength == text.size();
        }
    }
    else if (ist({"G", "BUCHUNGSSATZ", "BUCHUNGSTEXT", "ZUSATZTEXT"})) r.ersterGross = true;
    else if (ist({"G+"})) r.alleGross = true;
    else if (ist({"N"})) { r.klartext = true; r.ersterGross = true; }
    else if (ist({"GB"})) { r.nurBuchstaben = true; r.ersterGross = true; }
    else if (ist({"GB+", "WÄHRUNG"})) { r.nurBuchstaben = true; r.alleGross = true; }
    else if (ist({"PLZ6", "RENR"})) r.codeZeichen = true;
    else if (ist({"UID"})) { r.codeZeichen = true; r.alleGross = true; }
    else if (ist({"DATEINAME"})) { r.dateiZeichen = true; r.ersterGross = true; }
    else if (ist({"DATENAUSGABE", "DATENAUSGABE2"})) { r.exportZeichen = true; r.ersterGross = true; }
    else if (ist({"VERZEICHNIS"})) { r.pfadZeichen = true; r.ersterGross = true; }
    else if (ist({"KURS"})) { r.betrag = true; r.maxWert = 9999; r.minusErlaubt = false; r.beliebigeKomma = true; }
    else if (ist({"SKONTOPROZENT"})) { r.betrag = true; r.maxWert = 9; }
    else if (ist({"STEUERSATZ"})) { r.betrag = true; r.maxWert = 20; }
    else if (typ.startsWith(QLatin1String("DATUM"))) datumsfenster(r, typ);
    else if (typ == QLatin1String("B")) { r.betrag = true; r.maxWert = gHoechstbetrag; }
    else benannt = false;

    if (!benannt) {
        if (typ.startsWith(QLatin1String("NUR:"))) {
            return false;
        } else if (typ.startsWith(u'Z')) {
            QString rest = typ.mid(1);
            if (rest.startsWith(u'+')) {
                r.minusErlaubt = false;
                rest = rest.mid(1);
            }
            const double n = vb::Val(rest);
            ziffern(r, n != 0 ? std::optional<double>(n) : std::nullopt);
        } else if (typ.startsWith(u'B')) {
            betragsregel(r, typ);
        }
    }
    return true;
}

// The amount rule applies where amounts carry two decimals and the comma is the decimal mark.
bool betragsregelGilt(const Regeln& r) { return r.betrag && !r.beliebigeKomma && gDezimalpunkt != -1; }

// The number the limit is compared with, as the filter always read it (the leading number, the
// decimals after the comma not counted), with the thousands points left out: "1.952" is 1952.
double betragswert(QString text)
{
    const qsizetype komma = text.indexOf(u',');
    if (komma >= 0)
        text.truncate(komma);
    text.remove(u'.');
    return vb::Val(text);
}

void filtern(int& k, const Textfeld& feld, Taste& aus)
{
    // Characters that separate the parts of stored strings never enter a field.
    if (k == 13 || k == '#' || k == '<' || k == '>' || k == '`') { k = 0; return; }
    if (k > 122) {
        UmlautZulassen(k);
        if (k == 0) return;
    }

    const QString typ = feldtyp(feld.tag);
    Regeln r;
    const QString& text = feld.text;
    if (!regelnBestimmen(typ, feld, r)) {
        // "NUR:" and the characters it admits.
        if (k == kBack) return;
        if (istKlein(k)) k -= 32;
        if (!typ.mid(4).contains(QChar(k))) { k = 0; return; }
    }

    // The text the key would produce. A partial selection is not taken out.
    const bool allesMarkiert = feld.selLength > 0 && feld.selLength == text.size();
    QString start = allesMarkiert ? QString() : text;
    if (k == kBack) return;
    const int pos = std::clamp(feld.selStart, 0, int(start.size()));
    QString vorher = start.left(pos) + QChar(k) + start.mid(pos);

    if (r.datum) {
        QString arbeit = vorher.size() == 11 ? vorher.left(10) : vorher;
        for (QChar& c : arbeit)
            if (c == u',' || c == u':' || c == u'-') c = u'.';
        if (k == ',' || k == '-' || k == ':') k = '.';
        if (k != '.' && !istZiffer(k)) { k = 0; return; }
        const int p = int(arbeit.count(u'.'));
        if (p > 2) { k = 0; return; }
        switch (text.size()) {
        case 0:
            if (k == '.') { k = 0; return; }
            break;
        case 1: {
            const double w = vb::Val(arbeit);
            if (w == 0 || w > 31) { k = 0; return; }
            break;
        }
        case 2:
            if (p > 1 || (k != '0' && vb::Val(arbeit) > 31) || p == 0) { k = 0; return; }
            break;
        case 3:
            if (p == 1) {
                if (vb::Val(arbeit.mid(arbeit.indexOf(u'.') + 1)) > 12) { k = 0; return; }
            } else if (!arbeit.isEmpty() && arbeit.back() > u'1') {
                k = 0;
                return;
            }
            break;
        case 4:
            if (vb::Val(arbeit.mid(p >= 2 ? 2 : 3)) > 12) { k = 0; return; }
            break;
        default:
            break;
        }
        if (arbeit.contains(QLatin1String("..")) || arbeit.contains(QLatin1String(".0."))
            || arbeit.contains(QLatin1String(".00"))) {
            k = 0;
            return;
        }
        if (arbeit.size() > 3 && p == 2 && arbeit.lastIndexOf(u'.') == arbeit.size() - 2
            && arbeit.back() != u'1' && arbeit.back() != u'2') {
            k = 0;
            return;
        }
        if (arbeit.size() == 6 && p == 1) {
            k = 0;
            signalton();
            return;
        }
        if (r.jahrFenster) {
            const int punkt = int(arbeit.indexOf(u'.', 3));
            if (punkt >= 0) {
                const QString jahr = arbeit.mid(punkt + 1);
                if (jahr.size() == 4) {
                    const double j = vb::Val(jahr);
                    if (j > r.jahrBis || j < r.jahrVon) { k = 0; return; }
                }
            }
        }
        return;
    }

    auto ablehnen = [&k]() { k = 0; };

    if (r.klartext) {
        static const QString verboten = QStringLiteral("\"#$'<>?@[\\]^`");
        if ((k > 122 && !istUmlaut(k)) || k <= 31 || verboten.contains(QChar(k))) return ablehnen();
    }
    if (k == '-' && !r.minusErlaubt) return ablehnen();
    QChar trenner = u',';
    const bool betragsregel = betragsregelGilt(r);
    if (r.betrag) {
        if (gDezimalpunkt == -1) {
            if (k == ',') k = '.';
            trenner = u'.';
        } else if (betragsregel) {
            // The amount rule of the input fields, one for every amount of the program: a full
            // stop is the decimal comma until a third digit follows it, then it was a thousands
            // point ("1.952,39", "3.100"); a further point follows only a complete group.
            OrvTextBoxLogik::Feld regel;
            regel.format = vbEingabeBetraege;
            regel.anzahlKomma = 2;
            const OrvTextBoxLogik::Taste t =
                OrvTextBoxLogik::TasteAuswerten(regel, k, start, pos, 0, allesMarkiert ? -1 : feld.kommaAusPunkt);
            if (t.code == 0) return ablehnen();
            k = t.code;
            if (t.tausender >= 0) start[t.tausender] = u'.';
            aus.tausender = t.tausender;
            aus.kommaAusPunkt = t.kommaAusPunkt;
            vorher = start.left(pos) + QChar(k) + start.mid(pos);
        } else if (k == '.') {
            k = ',';
        }
        if (k == '-' && !start.isEmpty()) return ablehnen();
    }
    if (r.nurZiffern && !istZiffer(k) && !(r.leerInZiffern && k == ' ')) return ablehnen();
    if (r.ersterGross && start.isEmpty()) k = gross(k);
    if (r.alleGross) k = gross(k);
    if (r.nurBuchstaben && (k < 'A' || (k >= 91 && k <= 96))) return ablehnen();
    if (r.codeZeichen) {
        if (istKlein(k)) k -= 32;
        if (k < '-' || k > 'Z' || k == '.' || (k >= ':' && k <= '@')) return ablehnen();
    }
    if (r.dateiZeichen) {
        if ((k > 122 && !istUmlaut(k)) || k <= '-' || k == '/' || (k >= ':' && k <= '@')
            || (k >= '[' && k <= '`'))
            return ablehnen();
    }
    if (r.exportZeichen) {
        if (k <= 64 && !(istZiffer(k) || k == '-' || k == ' ')) return ablehnen();
        if (k >= 91 && !(istKlein(k) || istUmlaut(k))) return ablehnen();
    }
    if (r.maxWert) {
        double zahl = betragsregel ? betragswert(vorher) : vb::Val(vorher);
        if (r.minusErlaubt) zahl = std::fabs(zahl);
        // An amount above its limit is refused only when every other rule takes the key, so that
        // a hooked field knows it may let the amount stand and refuse it as a whole.
        if (zahl > *r.maxWert) {
            if (!betragsregel) return ablehnen();
            aus.grenze = true;
        }
    }
    // Thousands points do not count: "1.000.000,00" fits where "1000000,00" fits. An amount above
    // its limit is not cut to the length either ("1.000.000,00" would stand as "1.000.00"): a hooked
    // field lets it stand and refuses it as a whole.
    const int laenge = betragsregel ? OrvTextBoxLogik::BetragLaenge(vorher) : int(vorher.size());
    if (r.maxLaenge != 0 && laenge > r.maxLaenge && !aus.grenze) return ablehnen();
    if (r.betrag) {
        if (!istZiffer(k) && k != ',' && k != '-' && k != '.') return ablehnen();
        const int t = int(start.indexOf(trenner));
        if (t >= 0) {
            if (k == '.' || k == ',') return ablehnen();
            if (!r.beliebigeKomma && start.size() - t - 1 >= 2) return ablehnen();
        }
    }
    if (r.pfadZeichen) {
        // Besides the drive-letter form, a path of this system: "/srv/lohn-daten/2010.a".
        if (k == '/' || k == '.' || k == '-') return;
        if (k < '0' || k > 'z') return ablehnen();
        if (k >= '[' && k <= '`' && k != '\\' && k != '_') return ablehnen();
        if (k == ':' && text.isEmpty()) return ablehnen();
        if (k >= ';' && k <= '@') return ablehnen();
    }
}

} // namespace

namespace {

// The largest amount a type with two decimals takes: its limit counts the whole part only (twelve
// comma five reads as 12), so "B999" takes 999,99. A limit of 0 is none known.
std::optional<double> groessterBetrag(const Regeln& r)
{
    if (!r.maxWert || *r.maxWert <= 0 || !r.betrag || r.beliebigeKomma)
        return r.maxWert;
    return std::round((std::floor(*r.maxWert) + 0.99) * 100) / 100;
}

// The rules of the field's type as the input field's rules name them, for the reasons.
OrvTextBoxLogik::Feld feldregelnFuerGrund(const Textfeld& feld, bool* halten)
{
    OrvTextBoxLogik::Feld f;
    Regeln r;
    *halten = false;
    if (!regelnBestimmen(feldtyp(feld.tag), feld, r))
        return f;
    f.maxLength = r.maxLaenge;
    f.maxZahl = groessterBetrag(r);
    if (r.betrag) {
        f.format = vbEingabeBetraege;
        f.anzahlKomma = r.beliebigeKomma ? -1 : 2;
        *halten = true;
    } else if (r.nurZiffern && !r.leerInZiffern) {
        f.format = vbEingabeNurZiffern;
        *halten = true;
    } else if (r.datum) {
        f.format = vbEingabeDatum;
    }
    return f;
}

// Why a printable key is refused, read together with the keys refused just before it while the text
// stayed as it is (`vorher`), so that an amount typed the English way is named as a whole; and
// whether the field holds the refusal.
QString tastenGrund(int keyAscii, const Textfeld& feld, const QString& vorher, bool* halten)
{
    const OrvTextBoxLogik::Feld regeln = feldregelnFuerGrund(feld, halten);
    // A date keeps every key it refuses as typed, the text then refused as a whole (TextGrund): a
    // dropped digit leaves another, valid-looking date ("31.13" would stand as "31.1", "32.03" as
    // "3.03", a fifth year digit would vanish). Only a blank, which changes no date, is dropped.
    if (regeln.format == vbEingabeDatum)
        *halten = keyAscii != ' ';
    const bool allesMarkiert = feld.selLength > 0 && feld.selLength == feld.text.size();
    const QString text = allesMarkiert ? QString() : feld.text;
    const bool amEnde = allesMarkiert || (feld.selLength == 0 && feld.selStart >= feld.text.size());
    return OrvTextBoxLogik::TastenGrund(regeln, text, vorher + QChar(keyAscii), amEnde);
}

} // namespace

Taste TasteAuswerten(int keyAscii, const Textfeld& feld)
{
    Taste t;
    int k = keyAscii;
    filtern(k, feld, t);
    if (k != 0 && t.grenze)
        k = 0;
    else
        t.grenze = false;
    t.code = k;
    if (k == 0) {
        t.tausender = -1;
        t.kommaAusPunkt = false;
        if (keyAscii >= 32 && keyAscii != 127)
            t.grund = tastenGrund(keyAscii, feld, QString(), &t.halten);
    }
    return t;
}

void TasteFiltern(int& k, const Textfeld& feld) { k = TasteAuswerten(k, feld).code; }

bool Betragstyp(const QString& tag, double* hoechstwert, int* laenge)
{
    Regeln r;
    if (!regelnBestimmen(feldtyp(tag), Textfeld{}, r) || !betragsregelGilt(r))
        return false;
    if (hoechstwert) {
        if (!r.maxWert)
            r.maxWert = gHoechstbetrag;
        *hoechstwert = groessterBetrag(r).value_or(0);
    }
    if (laenge)
        *laenge = r.maxLaenge;
    return true;
}

namespace {

// Why a box of a date type does not take a text: a key that belongs in no date stands in it, it gives
// no calendar date as its readers complete it (the accounting year, or today's for a
// "TAGESDATUM"), or its year lies outside the type's year window. `wachsend`: judged while the
// clerk types, by what it can no longer become.
QString datumsGrund(const QString& tag, const QString& text, bool wachsend)
{
    Textfeld f;
    f.tag = tag;
    bool halten = false;
    const OrvTextBoxLogik::Feld regeln = feldregelnFuerGrund(f, &halten);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!datumszeichen(text.at(i).unicode()))
            return OrvTextBoxLogik::TastenGrund(regeln, text.left(i), QString(text.at(i)), true);
    const int ergaenzungsjahr = vb::UCase(tag).contains(QLatin1String("TAGESDATUM")) ? vb::Heute().year() : gAbrechnungsjahr;
    if (const QString g = wachsend ? OrvTextBoxLogik::DatumsformGrund(text) : OrvTextBoxLogik::DatumGrund(text, ergaenzungsjahr);
        !g.isEmpty())
        return g;
    Regeln r;
    regelnBestimmen(feldtyp(tag), f, r);
    const QStringList teile = text.trimmed().split(u'.');
    if (r.jahrFenster && teile.size() == 3 && teile[2].trimmed().size() == 4) {
        const int jahr = teile[2].trimmed().toInt();
        if (jahr < r.jahrVon || jahr > r.jahrBis)
            return QStringLiteral("Hier gilt ein Jahr von %1 bis %2.").arg(r.jahrVon).arg(r.jahrBis);
    }
    return QString();
}

bool datumstyp(const QString& tag)
{
    Regeln r;
    return regelnBestimmen(feldtyp(tag), Textfeld{}, r) && r.datum;
}

} // namespace

QString TippGrund(const QString& tag, const QString& text, int maxLength)
{
    if (datumstyp(tag))
        return datumsGrund(tag, text, true);
    return TextGrund(tag, text, maxLength);
}

QString TextGrund(const QString& tag, const QString& text, int maxLength)
{
    Textfeld f;
    f.tag = tag;
    f.maxLength = maxLength;
    bool halten = false;
    const OrvTextBoxLogik::Feld regeln = feldregelnFuerGrund(f, &halten);
    if (regeln.format == vbEingabeDatum)
        return datumsGrund(tag, text, false);
    // Only a number or an amount judges its text: a text type drops what it refuses.
    if (!halten || text.trimmed().isEmpty())
        return QString();
    // The English form of an amount is named as a whole.
    if (regeln.betrag() && OrvTextBoxLogik::DeutscheSchreibweise(text) && !OrvTextBoxLogik::BetragLesbar(text))
        return OrvTextBoxLogik::TastenGrund(regeln, QString(), text, true);
    // The keys again from the empty box: the first one the filter refuses names the reason.
    QString bisher;
    int kommaAusPunkt = -1;
    for (const QChar z : text) {
        f.text = bisher;
        f.selStart = int(bisher.size());
        f.selLength = 0;
        f.kommaAusPunkt = kommaAusPunkt;
        int k = z.unicode();
        Taste t = TasteAuswerten(k, f);
        if (t.code == 0 && t.grenze) {
            // Above its type's limit only: the key as typed, the amount named by its limit below.
            int frei = z.unicode();
            filtern(frei, f, t);
            t.code = frei;
        }
        if (t.code == 0)
            return t.grund.isEmpty() ? QStringLiteral("Ein \"%1\" wird in diesem Feld nicht angenommen.").arg(z) : t.grund;
        if (t.tausender >= 0 && t.tausender < bisher.size()) {
            bisher[t.tausender] = u'.';
            kommaAusPunkt = -1;
        }
        bisher += QChar(t.code);
        if (t.kommaAusPunkt)
            kommaAusPunkt = int(bisher.size()) - 1;
    }
    double hoechst = 0;
    if (Betragstyp(tag, &hoechst)) {
        if (!OrvTextBoxLogik::BetragLesbar(text))
            return OrvTextBoxLogik::BetragNichtLesbarGrund(text);
        if (const auto wert = OrvTextBoxLogik::GrenzwertAusText(text); wert && hoechst > 0)
            return OrvTextBoxLogik::GrenzeGrund(*wert, std::nullopt, hoechst, true, 2);
    }
    return QString();
}

namespace {
class Tastenfilter : public QObject {
public:
    explicit Tastenfilter(QLineEdit* feld) : QObject(feld)
    {
        // A change the filter did not make forgets where a typed full stop stands. A text the
        // program sets is taken as it stands; an edit of the clerk's is judged (TextGrund).
        // The box tells an edit of the clerk's (textEdited) before the change itself.
        connect(feld, &QLineEdit::textEdited, this, [this] { m_editiert = true; });
        connect(feld, &QLineEdit::textChanged, this, [this, feld] {
            // The program writes over a text the box refused (its mark still stands): the trap, as
            // for an input field, but in a whole record's load or clearing.
            if (!m_eigeneEingabe && !m_editiert && OrvTextBox::Markiert(feld))
                Feldfalle::Ueberschreiben(feld->objectName(), feld->toolTip());
            if (!m_eigeneEingabe) m_kommaAusPunkt = -1;
            if (!m_eigeneEingabe) feld->setProperty(kGetippt, m_editiert);
            const bool editiert = m_editiert;
            m_editiert = false;
            markieren(feld, editiert);
        });
    }
    static constexpr const char* kGetippt = "TextGetippt";
    static constexpr const char* kFensterGrund = "FensterGrund";
    static constexpr const char* kFensterText = "FensterText";
    static QString grund(const QLineEdit* feld)
    {
        // The window's own check refused this very text: it stands refused until it changes.
        if (const QString g = feld->property(kFensterGrund).toString();
            !g.isEmpty() && feld->text() == feld->property(kFensterText).toString())
            return g;
        if (!feld->property(kGetippt).toBool()) return QString();
        return TextGrund(feld->property("Tag").toString(), feld->text(), TextfeldVon(feld).maxLength);
    }
    // The reason the mark follows while the clerk types in the box: a date still growing is not
    // marked yet ("5" on the way to "5.3.2008"); leaving the box marks it by the whole.
    static QString tippgrund(const QLineEdit* feld)
    {
        if (!feld->hasFocus() || !feld->property(kGetippt).toBool()
            || (!feld->property(kFensterGrund).toString().isEmpty() && feld->text() == feld->property(kFensterText).toString()))
            return grund(feld);
        return TippGrund(feld->property("Tag").toString(), feld->text(), TextfeldVon(feld).maxLength);
    }
    // The box's own length, kept aside: the box itself takes every key, so that a digit beyond the
    // length stands, marked, rather than dropped.
    static constexpr const char* kLaenge = "TextLaenge";
    static void markieren(QLineEdit* feld, bool getippt = false)
    {
        const QString g = getippt ? tippgrund(feld) : grund(feld);
        const bool vorher = OrvTextBox::Markiert(feld);
        if (!vorher && !g.isEmpty()) feld->setProperty("TooltipVorher", feld->toolTip());
        OrvTextBox::Markieren(feld, feld, g, feld->property("TooltipVorher").toString());
        if (vorher != !g.isEmpty()) {
            QPalette p = feld->palette();
            if (!g.isEmpty()) {
                feld->setProperty("FarbeVorher", p.color(QPalette::Base));
                p.setColor(QPalette::Base, OrvTextBox::Markenfarbe());
            } else {
                const QVariant alt = feld->property("FarbeVorher");
                p.setColor(QPalette::Base, alt.isValid() ? alt.value<QColor>() : QApplication::palette().color(QPalette::Base));
            }
            feld->setPalette(p);
        }
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Left, the box is marked by its whole text, a date by the date it gives.
        if (e->type() == QEvent::FocusOut || e->type() == QEvent::FocusIn) {
            if (auto* feld = qobject_cast<QLineEdit*>(o)) markieren(feld);
            return false;
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto* feld = qobject_cast<QLineEdit*>(o);
        auto* taste = static_cast<QKeyEvent*>(e);
        const int ascii = vb::KeyAsciiAusTaste(taste);
        if (!feld || ascii == 0 || ascii == kBack || ascii == 9 || ascii == 27) return false;
        if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        int k = ascii;
        Textfeld f = TextfeldVon(feld);
        f.kommaAusPunkt = m_kommaAusPunkt;
        Taste t = filternHoerbar(k, f);
        bool steht = false;
        if (k == 0 && Betragstyp(f.tag)) {
            // An amount above its type's limit stands as typed, as the rules type it; the whole
            // amount is named by its limit.
            int frei = ascii;
            Taste ohneGrenze;
            filtern(frei, f, ohneGrenze);
            if (frei != 0 && ohneGrenze.grenze) {
                k = frei;
                t = ohneGrenze;
            }
        }
        if (k == 0) {
            if (!t.halten) {
                // A text type drops the key, and says why.
                if (!t.grund.isEmpty() && !OrvTextBox::ZeileAnFenster(feld, nullptr, t.grund))
                    QToolTip::showText(feld->mapToGlobal(QPoint(0, feld->height())), t.grund, feld);
                return true;
            }
            // A number or an amount keeps the key as typed, marked: a dropped key would leave
            // another number.
            k = ascii;
            steht = true;
        }
        if (!Betragstyp(f.tag) && !steht) {
            if (k == ascii) return false;
            m_eigeneEingabe = true;
            feld->insert(QString(QChar(k)));  // the changed character, at the caret
            m_eigeneEingabe = false;
            feld->setProperty(kGetippt, true);
            markieren(feld, true);
            return true;
        }
        // The filter types the key itself, so that it knows where a typed full stop stands and can
        // make it the thousands point it was.
        m_eigeneEingabe = true;
        if (t.tausender >= 0 && !steht) {
            QString text = feld->text();
            text[t.tausender] = u'.';
            feld->setText(text);  // typed at the end: the caret stays there
            m_kommaAusPunkt = -1;
        }
        feld->insert(QString(QChar(k)));
        if (t.kommaAusPunkt && !steht) m_kommaAusPunkt = feld->cursorPosition() - 1;
        m_eigeneEingabe = false;
        feld->setProperty(kGetippt, true);
        markieren(feld, true);
        const QString g = tippgrund(feld);
        if (!g.isEmpty() && !OrvTextBox::ZeileAnFenster(feld, nullptr, g))
            QToolTip::showText(feld->mapToGlobal(QPoint(0, feld->height())), g, feld);
        return true;
    }

private:
    int m_kommaAusPunkt = -1;
    bool m_eigeneEingabe = false;
    bool m_editiert = false;
};

// A box of the field type Eingabezeile reads its text through the filter's judgement: a read of a
// text the box does not take sets off the trap, as a read of a refused input field does.
void richterSetzen(QLineEdit* feld)
{
    if (auto* zeile = dynamic_cast<Eingabezeile*>(feld))
        zeile->setRichter([zeile] { return Tastenfilter::grund(zeile); }, zeile);
}

} // namespace

void FilterEinhaengen(QLineEdit* feld)
{
    // The box takes every key the filter lets through; the length is the filter's and the judgement's.
    if (feld->maxLength() != 32767) {
        feld->setProperty(Tastenfilter::kLaenge, feld->maxLength());
        feld->setMaxLength(32767);
    }
    feld->installEventFilter(new Tastenfilter(feld));
    richterSetzen(feld);
}

void FilterEinhaengen(OrvTextBox* feld)
{
    QObject::connect(feld, &OrvTextBox::KeyPress, feld, [feld](int& keyAscii) {
        if (keyAscii == 0) return;
        Textfeld f;
        f.tag = feld->property("Tag").toString();
        f.text = feld->Text1()->angezeigterText();  // the text the filter types into, as it stands
        f.maxLength = feld->MaxLength();
        f.selStart = feld->SelStart();
        f.selLength = feld->SelLength();
        const int getippt = keyAscii;
        int k = keyAscii;
        const unsigned long toene = gToene;
        const Taste t = TasteAuswerten(k, f);
        // An amount above its type's limit stands as typed: the field says so and refuses it on
        // leaving (its MaxValue is that limit).
        if (t.grenze) return;
        keyAscii = t.code;
        if (keyAscii != 0) return;
        if (getippt >= 32 && getippt != 127 && toene == gToene) signalton();
        if (!t.grund.isEmpty()) feld->TasteVerweigerungBegruenden(t.grund, t.halten);
    });
    // A number or a code of the type judges its text as a whole, so that a refused key that stands
    // keeps the field from taking it until mended.
    feld->setTextpruefung([feld](const QString& text) { return TextGrund(feld->property("Tag").toString(), text, feld->MaxLength()); },
                          [feld](const QString& text) { return TippGrund(feld->property("Tag").toString(), text, feld->MaxLength()); });
    double hoechst = 0;
    if (!Betragstyp(feld->property("Tag").toString(), &hoechst))
        return;
    // The field types its keys by the amount rule itself (it keeps where a typed full stop stands);
    // the filter above then checks the limits of the type. The field refuses on leaving a text that
    // keys typed in its middle left unreadable, and an amount above the type's limit, so no other
    // amount than the one typed is taken.
    feld->setBetragseingabe(true);
    // A limit of 0 is none known (the start sets the largest amount): no ceiling that refuses every amount.
    if (hoechst > 0)
        feld->setMaxValue(hoechst);
}

QString Verweigerungsgrund(const QWidget* feld)
{
    if (const auto* box = qobject_cast<const OrvTextBox*>(feld))
        return box->Verweigerungsgrund();
    if (const auto* zeile = qobject_cast<const QLineEdit*>(feld)) {
        if (const auto* box = qobject_cast<const OrvTextBox*>(zeile->parentWidget()); box && box->Text1() == zeile)
            return box->Verweigerungsgrund();
        return Tastenfilter::grund(zeile);
    }
    return QString();
}

bool TasteVerweigert(const QWidget* feld) { return !Verweigerungsgrund(feld).isEmpty(); }

void FensterVerweigern(QWidget* feld, const QString& grund)
{
    if (auto* box = qobject_cast<OrvTextBox*>(feld)) {
        box->FensterVerweigern(grund);
        return;
    }
    auto* zeile = qobject_cast<QLineEdit*>(feld);
    if (!zeile)
        return;
    if (auto* box = qobject_cast<OrvTextBox*>(zeile->parentWidget()); box && box->Text1() == zeile) {
        box->FensterVerweigern(grund);
        return;
    }
    zeile->setProperty(Tastenfilter::kFensterGrund,
                       grund.isEmpty() ? QStringLiteral("Diese Eingabe wird nicht angenommen.") : grund);
    zeile->setProperty(Tastenfilter::kFensterText, zeile->text());
    richterSetzen(zeile);
    Tastenfilter::markieren(zeile);
}


} // namespace basNET
