#include "OrvTextBoxLogik.h"

#include "Zusatzroutinen/OrvRoutinen.h"
#include "platform/Heute.h"
#include "platform/vb.h"

#include <QRegularExpression>

#include <cmath>

namespace OrvTextBoxLogik {

namespace {

bool IstZiffer(int c) { return c >= '0' && c <= '9'; }

QString Gross(int c) { return vb::UCase(QString(QChar(c))); }

int GrossCode(int c)
{
    const QString g = Gross(c);
    return g.size() == 1 ? g.at(0).unicode() : c;
}

// The number a date field starts with, 0 when it does not start with one; -1 when it is too
// large for any date part.
int FuehrendeZahl(const QString& feld)
{
    const double v = vb::Val(feld);
    if (v < 0 || v > 99999)
        return -1;
    return static_cast<int>(v);
}

QString AlsText(const QVariant& wert) { return wert.isValid() && !wert.isNull() ? wert.toString() : QString(); }

bool NurZiffern(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// h:m or h:m:s (minutes may be left out after the colon).
std::optional<QTime> ZeitteilLesen(const QString& teil)
{
    const QStringList z = teil.split(kZeitzeichen);
    if (z.size() < 2 || z.size() > 3)
        return std::nullopt;
    int werte[3] = {0, 0, 0};
    for (qsizetype i = 0; i < z.size(); ++i) {
        if (z.at(i).isEmpty()) {
            // Only the last part may be left out ("8:" is 8:00); "8::30" is no time.
            if (i + 1 < z.size())
                return std::nullopt;
            continue;
        }
        if (!NurZiffern(z.at(i)) || z.at(i).size() > 2)
            return std::nullopt;
        werte[i] = z.at(i).toInt();
    }
    if (werte[0] > 23 || werte[1] > 59 || werte[2] > 59)
        return std::nullopt;
    return QTime(werte[0], werte[1], werte[2]);
}

std::optional<QDate> DatumsteilLesen(const QString& teil)
{
    QString t = teil;
    t.replace(u'/', u'.');
    const bool iso = t.count(u'-') == 2 && !t.contains(u'.');
    t.replace(u'-', u'.');
    QStringList z = t.split(u'.');
    if (z.size() == 3 && z.last().isEmpty() && !iso)
        z.removeLast();  // "1.2." is the first of February of this year
    for (const QString& s : z)
        if (!NurZiffern(s) || s.size() > 4)
            return std::nullopt;
    int tag = 0, monat = 0, jahr = 0;
    if (z.size() == 2) {
        tag = z.at(0).toInt();
        monat = z.at(1).toInt();
        jahr = vb::Heute().year();
    } else if (z.size() == 3) {
        if (z.at(0).size() == 4) {
            jahr = z.at(0).toInt();
            monat = z.at(1).toInt();
            tag = z.at(2).toInt();
        } else {
            tag = z.at(0).toInt();
            monat = z.at(1).toInt();
            jahr = z.at(2).size() <= 2 ? vb::JahrVierstellig(z.at(2).toInt()) : z.at(2).toInt();
        }
    } else {
        return std::nullopt;
    }
    if (jahr < 100 || !QDate::isValid(jahr, monat, tag))
        return std::nullopt;
    return QDate(jahr, monat, tag);
}

} // namespace

void Feld::setMaxValue(const QVariant& wert)
{
    maxValue = wert;
    maxZahl = AlsZahl(wert);
}

double TextAlsZahl(const QString& text)
{
    double wert = 0;
    if (text.trimmed().isEmpty() || !vb::IstNumerisch(text, &wert))
        return 0;
    return wert;
}

std::optional<double> AlsZahl(const QVariant& wert)
{
    if (!wert.isValid() || wert.isNull())
        return std::nullopt;
    switch (wert.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Short:
    case QMetaType::Float:
    case QMetaType::UInt:
        return wert.toDouble();
    default:
        break;
    }
    double d = 0;
    const QString t = wert.toString();
    if (t.trimmed().isEmpty() || !vb::IstNumerisch(t, &d))
        return std::nullopt;
    return d;
}

// ------------------------------------------------------------------------------------------------
// Key and paste filter

int ZeichenFiltern(int format, int c, const QString& text, int caret)
{
    switch (format) {
    case vbEingabeNurZiffern:
    case vbEingabeNurZifferMitNull:
        return IstZiffer(c) ? c : 0;
    case vbEingabeBetraege:
    case vbEingabeBetraegeMitNull:
        if (IstZiffer(c) || c == '-')
            return c;
        if (c == ',' || c == '.')
            return text.contains(kDezimalzeichen) ? 0 : kDezimalzeichen.unicode();
        return 0;
    case vbEingabeNamen:
        return caret == 0 ? GrossCode(c) : c;
    case vbEingabeGrossbuchstaben:
        return GrossCode(c);
    case vbEingabeDatum:
        if (IstZiffer(c) || c == '.')
            return c;
        if (c == ',' || c == ':' || c == '-')
            return '.';
        return 0;
    case vbEingabeUhrzeit:
        if (IstZiffer(c) || c == kZeitzeichen.unicode())
            return c;
        if (c == '.' || c == ',' || c == ':')
            return kZeitzeichen.unicode();
        return 0;
    default:
        return c;
    }
}

int TasteFiltern(const Feld& feld, int keyAscii, const QString& text, int selStart, int selLength)
{
    int c = ZeichenFiltern(feld.format, keyAscii, text, selStart);
    if (c > 0 && feld.numerisch() && feld.maxZahl) {
        QString kuenftig;
        kuenftig.reserve(text.size() + 1);
        kuenftig += QStringView(text).left(selStart);
        kuenftig += QChar(c);
        kuenftig += QStringView(text).mid(std::min<qsizetype>(text.size(), selStart + selLength));
        if (std::fabs(TextAlsZahl(kuenftig)) > std::fabs(*feld.maxZahl))
            c = 0;
    }
    return c;
}

namespace {

// The amount formats whose fields hold at most two decimals: three digits after a typed full stop
// cannot be decimals there, so they are the thousands the user meant.
bool TausenderLesart(const Feld& feld) { return feld.betrag() && feld.anzahlKomma >= 0 && feld.anzahlKomma < 3; }

// Digits from `ab` up to the text's end, or -1 when anything else stands there.
int ZiffernBisEnde(const QString& text, qsizetype ab)
{
    int n = 0;
    for (qsizetype i = ab; i < text.size(); ++i) {
        if (!text.at(i).isDigit())
            return -1;
        ++n;
    }
    return n;
}

bool Betragsgrenze(const Feld& feld, const QString& kuenftig)
{
    return feld.numerisch() && feld.maxZahl && std::fabs(TextAlsZahl(kuenftig)) > std::fabs(*feld.maxZahl);
}

Taste tasteAuswerten(const Feld& feld, int keyAscii, const QString& text, int selStart, int selLength, int kommaAusPunkt);

} // namespace

bool BetragLesbar(const QString& text, int hoechstensKomma)
{
    const QString t = text.trimmed();
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    const qsizetype komma = t.indexOf(kDezimalzeichen);
    const qsizetype ganzEnde = komma < 0 ? t.size() : komma;
    bool ziffern = false;
    int gruppe = 0;        // digits since the last thousands point (or the start)
    bool punkte = false;
    for (; i < ganzEnde; ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            ziffern = true;
            ++gruppe;
        } else if (c == u'.') {
            if (gruppe == 0 || (punkte && gruppe != 3))
                return false;
            punkte = true;
            gruppe = 0;
        } else {
            return false;
        }
    }
    if (punkte && gruppe != 3)
        return false;
    if (komma >= 0) {
        const int nachkomma = ZiffernBisEnde(t, komma + 1);
        if (nachkomma < 0 || (hoechstensKomma >= 0 && nachkomma > hoechstensKomma))
            return false;
        ziffern = ziffern || nachkomma > 0;
    }
    return ziffern || t.isEmpty();
}

int BetragLaenge(const QString& text) { return int(text.size() - text.count(u'.')); }

Taste TasteAuswerten(const Feld& feld, int keyAscii, const QString& text, int selStart, int selLength, int kommaAusPunkt)
{
    Taste t = tasteAuswerten(feld, keyAscii, text, selStart, selLength, kommaAusPunkt);
    // A character the field has no room for is refused where it can be heard; the inner box would
    // drop it without a sign.
    if (t.code >= 32 && feld.betrag() && feld.maxLength > 0
        && BetragLaenge(TasteAnwenden(t, text, selStart, selLength)) > feld.maxLength) {
        t = Taste{};
        t.laut = true;
    }
    if (t.code >= 32 && feld.numerisch() && !feld.betrag() && feld.maxLength > 0
        && TasteAnwenden(t, text, selStart, selLength).size() > feld.maxLength) {
        t = Taste{};
        t.laut = true;
    }
    return t;
}

namespace {

Taste tasteAuswerten(const Feld& feld, int keyAscii, const QString& text, int selStart, int selLength, int kommaAusPunkt)
{
    Taste t;
    const bool druckbar = keyAscii >= 32 && keyAscii != 127;
    const bool geprueft = feld.format != vbEingabeNormal && feld.format != vbEingabeNamen
                          && feld.format != vbEingabeGrossbuchstaben;
    // Typed at the end of the text, left to right: only there can the thousands be read.
    const bool amEnde = selLength == 0 && selStart == text.size();
    if (TausenderLesart(feld) && druckbar && amEnde) {
        const qsizetype komma = text.indexOf(kDezimalzeichen);
        const qsizetype punkt = text.lastIndexOf(u'.');
        const bool trenner = keyAscii == ',' || keyAscii == '.';
        if (komma < 0 && punkt >= 0) {
            // Thousands points stand in the text: a group is complete at three digits.
            const int gruppe = ZiffernBisEnde(text, punkt + 1);
            if (trenner || IstZiffer(keyAscii)) {
                const bool erlaubt = trenner ? gruppe == 3 : gruppe < 3;
                if (!erlaubt) {
                    t.laut = true;
                    return t;
                }
                t.code = keyAscii == ',' ? kDezimalzeichen.unicode() : keyAscii;
                if (Betragsgrenze(feld, TasteAnwenden(t, text, selStart, selLength))) {
                    t.code = 0;
                    t.laut = true;
                }
                return t;
            }
        } else if (komma >= 0 && komma == kommaAusPunkt && IstZiffer(keyAscii) && ZiffernBisEnde(text, komma + 1) == 2
                   && !text.left(komma).contains(u'.')) {
            // The third digit after a typed full stop: it was a thousands point.
            t.code = keyAscii;
            t.tausender = int(komma);
            if (Betragsgrenze(feld, TasteAnwenden(t, text, selStart, selLength))) {
                t = Taste{};
                t.laut = true;
            }
            return t;
        } else if (komma >= 0 && feld.anzahlKomma > 0 && IstZiffer(keyAscii) && ZiffernBisEnde(text, komma + 1) >= feld.anzahlKomma) {
            // No more decimals than a field of cents holds, as in every amount field: a third one
            // ("1,952" of "1,952.39") would make another amount of what the user typed. A field of
            // whole amounts rounds its decimals away on leaving.
            t.laut = true;
            return t;
        }
    }
    t.code = TasteFiltern(feld, keyAscii, text, selStart, selLength);
    t.laut = t.code == 0 && druckbar && geprueft;
    t.kommaAusPunkt = keyAscii == '.' && feld.betrag() && t.code == kDezimalzeichen.unicode();
    return t;
}

} // namespace

QString TasteAnwenden(const Taste& taste, const QString& text, int selStart, int selLength, int* caret)
{
    QString t = text;
    if (taste.tausender >= 0 && taste.tausender < t.size())
        t[taste.tausender] = u'.';
    const int start = std::clamp(selStart, 0, static_cast<int>(t.size()));
    const int ende = std::clamp(selStart + selLength, start, static_cast<int>(t.size()));
    if (taste.code >= 32)
        t = t.left(start) + QChar(taste.code) + t.mid(ende);
    if (caret)
        *caret = taste.code >= 32 ? start + 1 : start;
    return t;
}

namespace {

// A character as a reason names it: in quotes, a blank by its name.
QString Zeichenname(QChar c)
{
    if (c == u' ')
        return QStringLiteral("Leerzeichen");
    return QStringLiteral("\"") + c + QStringLiteral("\"");
}

QString Zahltext(double wert, bool betrag, int anzahlKomma)
{
    if (betrag)
        return BetragGruppiert(wert, anzahlKomma < 0 ? 2 : anzahlKomma);
    return QString::number(static_cast<qint64>(std::llround(wert)));
}

// What a text that is long to quote shows of itself.
QString Zitat(const QString& text)
{
    return QStringLiteral("\"") + (text.size() > 40 ? text.left(40) + QStringLiteral("…") : text) + QStringLiteral("\"");
}

} // namespace

std::optional<QString> DeutscheSchreibweise(const QString& text)
{
    static const QRegularExpression englisch(QStringLiteral("^(-?\\d{1,3}(?:,\\d{3})+)(\\.(\\d{0,2}))?$"));
    const QRegularExpressionMatch m = englisch.match(text.trimmed());
    // One comma before three digits alone is the decimal comma with a digit too many ("3,100" is
    // 3,10, as the typing rule keeps it); the English form shows itself by its decimal point or by
    // a second group ("1,952.39", "1,000,000").
    if (!m.hasMatch() || (!m.hasCaptured(2) && m.captured(1).count(u',') < 2))
        return std::nullopt;
    QString deutsch = m.captured(1);
    deutsch.replace(u',', u'.');
    if (m.capturedLength(3) > 0)
        deutsch += kDezimalzeichen + m.captured(3);
    return deutsch;
}

QString TastenGrund(const Feld& feld, const QString& text, const QString& verweigert, bool amEnde)
{
    if (verweigert.isEmpty())
        return QString();
    const QChar z = verweigert.back();
    const int k = z.unicode();
    const bool ziffer = IstZiffer(k);
    if (feld.betrag()) {
        if (amEnde) {
            if (const auto deutsch = DeutscheSchreibweise(text + verweigert))
                return QStringLiteral("\"%1\" ist kein Betrag in deutscher Schreibweise (Tausenderpunkt, Komma vor den Cent). "
                                      "Meinten Sie %2? Bitte geben Sie den Betrag so ein.")
                    .arg(text + verweigert, *deutsch);
        }
        if (!ziffer && k != ',' && k != '.' && k != '-')
            return QStringLiteral("Ein %1 gehört nicht in einen Betrag.").arg(Zeichenname(z));
        if (k == '-')
            return text.trimmed().isEmpty() ? QStringLiteral("Ein Betrag darf hier nicht negativ sein.")
                                             : QStringLiteral("Ein Minus steht nur am Anfang eines Betrags.");
        const qsizetype komma = text.indexOf(kDezimalzeichen);
        const qsizetype punkt = text.lastIndexOf(u'.');
        if (k == ',' || k == '.') {
            if (feld.anzahlKomma == 0)
                return QStringLiteral("Ein Betrag hat hier keine Kommastellen.");
            if (komma >= 0)
                return QStringLiteral("Ein Betrag hat nur ein Komma.");
            if (punkt >= 0 && ZiffernBisEnde(text, punkt + 1) != 3)
                return QStringLiteral("Ein Tausenderpunkt oder das Komma folgt erst auf eine volle Gruppe von drei Ziffern.");
        } else if (amEnde) {
            if (komma >= 0 && feld.anzahlKomma >= 0 && ZiffernBisEnde(text, komma + 1) >= feld.anzahlKomma)
                return QStringLiteral("Ein Betrag hat hier höchstens %1 Kommastellen.").arg(feld.anzahlKomma);
            if (komma < 0 && punkt >= 0 && ZiffernBisEnde(text, punkt + 1) == 3)
                return QStringLiteral("Nach einem Tausenderpunkt stehen genau drei Ziffern: Setzen Sie den nächsten Punkt oder das Komma.");
        }
        if (feld.maxLength > 0 && BetragLaenge(text) >= feld.maxLength)
            return QStringLiteral("Ein Betrag hat hier höchstens %1 Zeichen (ohne Tausenderpunkte).").arg(feld.maxLength);
        if (amEnde && (ziffer || k == ',' || k == '.')) {
            if (const auto wert = GrenzwertAusText(text + (ziffer ? z : kDezimalzeichen)))
                if (const QString g = GrenzeGrund(*wert, feld.untergrenze, feld.maxZahl, true, feld.anzahlKomma); !g.isEmpty())
                    return g;
        }
        return QStringLiteral("Ein %1 passt an dieser Stelle nicht in den Betrag.").arg(Zeichenname(z));
    }
    if (feld.numerisch()) {
        if (!ziffer)
            return QStringLiteral("Hier stehen nur Ziffern, kein %1.").arg(Zeichenname(z));
        if (feld.maxLength > 0 && text.size() >= feld.maxLength)
            return QStringLiteral("Die Zahl hat hier höchstens %1 Ziffern.").arg(feld.maxLength);
        if (amEnde)
            if (const auto wert = GrenzwertAusText(text + z))
                if (const QString g = GrenzeGrund(*wert, feld.untergrenze, feld.maxZahl, false, 0); !g.isEmpty())
                    return g;
        return QStringLiteral("Die Ziffer %1 passt an dieser Stelle nicht.").arg(Zeichenname(z));
    }
    if (feld.format == vbEingabeDatum)
        return QStringLiteral("Ein %1 passt hier nicht in ein Datum (Tag.Monat.Jahr, z. B. 1.3.2008).").arg(Zeichenname(z));
    if (feld.format == vbEingabeUhrzeit)
        return QStringLiteral("Ein %1 passt hier nicht in eine Uhrzeit (Stunden:Minuten, z. B. 8:30).").arg(Zeichenname(z));
    return QStringLiteral("Ein %1 wird in diesem Feld nicht angenommen.").arg(Zeichenname(z));
}

QString EinfuegenGrund(const Feld& feld, const QString& einfuegen)
{
    const QString t = EinfuegenBereinigen(einfuegen).trimmed();
    if (feld.betrag()) {
        if (const auto deutsch = DeutscheSchreibweise(t))
            return QStringLiteral("%1 ist kein Betrag in deutscher Schreibweise (Tausenderpunkt, Komma vor den Cent) und wurde nicht "
                                  "eingefügt. Meinten Sie %2?")
                .arg(Zitat(t), *deutsch);
        return QStringLiteral("%1 ist kein Betrag, den dieses Feld nimmt, und wurde nicht eingefügt.").arg(Zitat(t));
    }
    if (feld.numerisch())
        return feld.maxZahl ? QStringLiteral("%1 wurde nicht eingefügt: Hier gelten nur Ziffern, höchstens %2.")
                                  .arg(Zitat(t), Zahltext(*feld.maxZahl, false, 0))
                            : QStringLiteral("%1 wurde nicht eingefügt: Hier gelten nur Ziffern.").arg(Zitat(t));
    return QStringLiteral("%1 passt nicht in dieses Feld und wurde nicht eingefügt.").arg(Zitat(t));
}

QString BetragNichtLesbarGrund(const QString& text)
{
    return QStringLiteral("\"") + text.trimmed()
           + QStringLiteral("\" ist kein Betrag. Bitte geben Sie den Betrag z. B. als 1.952,39 oder 1952,39 ein "
                            "(Tausenderpunkte nur vor Gruppen von drei Ziffern, höchstens zwei Kommastellen).");
}

std::optional<double> GrenzwertAusText(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (BetragLesbar(t, -1)) {
        t.remove(u'.');
        t.replace(kDezimalzeichen, u'.');
        bool ok = false;
        const double wert = t.toDouble(&ok);
        if (ok)
            return wert;
    }
    double wert = 0;
    if (!vb::IstNumerisch(t, &wert))
        return std::nullopt;
    return wert;
}

QString GrenzeGrund(double wert, std::optional<double> untergrenze, std::optional<double> obergrenze, bool betrag, int anzahlKomma)
{
    const QString was = betrag ? QStringLiteral("Der Betrag") : QStringLiteral("Die Zahl");
    if (obergrenze && std::fabs(wert) > std::fabs(*obergrenze)) {
        if (wert < 0)
            return QStringLiteral("%1 %2 ist zu niedrig (mindestens %3).")
                .arg(was, Zahltext(wert, betrag, anzahlKomma), Zahltext(-std::fabs(*obergrenze), betrag, anzahlKomma));
        return QStringLiteral("%1 %2 ist zu hoch (höchstens %3).")
            .arg(was, Zahltext(wert, betrag, anzahlKomma), Zahltext(std::fabs(*obergrenze), betrag, anzahlKomma));
    }
    if (untergrenze && wert < *untergrenze)
        return QStringLiteral("%1 %2 ist zu niedrig (mindestens %3).")
            .arg(was, Zahltext(wert, betrag, anzahlKomma), Zahltext(*untergrenze, betrag, anzahlKomma));
    return QString();
}

namespace {

const char* const kMonatsnamen[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

QString DatumsbeispielGrund(const QString& was)
{
    return was + QStringLiteral(" (Tag.Monat.Jahr, z. B. 1.3.2008).");
}

// The number a part of a date gives, -1 when it is empty or holds anything but digits.
int DatumsteilZahl(const QString& teil)
{
    const QString t = teil.trimmed();
    if (!NurZiffern(t))
        return -1;
    return t.toInt();
}

} // namespace

QString DatumsformGrund(const QString& text)
{
    // A date that grows key by key ("5", "5.3", "5.3.20") is judged by what it cannot become any
    // more: a part longer than it can be, a day or a month no calendar has, a day its month lacks,
    // a 29 February its full year lacks. Each key that made it so stands as typed, refused; a
    // dropped key would leave another, valid-looking date ("31.13" as "31.1").
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    const QStringList teile = t.split(u'.');
    if (teile.size() > 3)
        return QStringLiteral("Ein Datum hat höchstens zwei Punkte.");
    const QString tagText = teile[0].trimmed();
    if (tagText.size() > 2)
        return teile.size() == 1 ? QStringLiteral("Tag, Monat und Jahr stehen durch Punkte getrennt, z. B. 1.3.2008.")
                                 : QStringLiteral("Ein Tag hat höchstens zwei Ziffern.");
    const int tag = DatumsteilZahl(tagText);
    if (tag > 31 || (tag == 0 && (tagText.size() == 2 || teile.size() > 1)))
        return QStringLiteral("Einen %1. Tag hat kein Monat.").arg(tag);
    if (teile.size() == 1)
        return QString();
    const QString monatText = teile[1].trimmed();
    if (monatText.size() > 2)
        return QStringLiteral("Ein Monat hat höchstens zwei Ziffern.");
    const int monat = DatumsteilZahl(monatText);
    // A month is complete at two digits, before a point, or at a single digit above 1.
    const bool monatFertig = monatText.size() == 2 || teile.size() > 2 || monat > 1;
    if (monat > 12 || (monat == 0 && monatFertig))
        return QStringLiteral("Einen %1. Monat hat kein Jahr.").arg(monat);
    if (tag > 0 && monat > 0 && monatFertig && tag > LetzterTagImMonat(2000, monat))
        return QStringLiteral("Einen %1. Tag hat der %2 nicht.").arg(tag).arg(QString::fromUtf8(kMonatsnamen[monat - 1]));
    if (teile.size() < 3)
        return QString();
    const QString jahrText = teile[2].trimmed();
    if (jahrText.size() > 4)
        return QStringLiteral("Ein Jahr hat höchstens vier Ziffern.");
    const int jahr = DatumsteilZahl(jahrText);
    if (jahrText.size() == 4 && jahr > 0 && tag > 0 && monat > 0 && !QDate::isValid(jahr, monat, tag))
        return QStringLiteral("Einen %1. %2 hat das Jahr %3 nicht.")
            .arg(tag)
            .arg(QString::fromUtf8(kMonatsnamen[monat - 1]))
            .arg(jahr);
    return QString();
}

QString DatumGrund(const QString& text, int ergaenzungsjahr)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    if (const QString g = DatumsformGrund(t); !g.isEmpty())
        return g;
    const QStringList teile = t.split(u'.');
    if (teile.size() == 1)
        return QStringLiteral("Tag, Monat und Jahr stehen durch Punkte getrennt, z. B. 1.3.2008.");
    if (teile[0].trimmed().isEmpty())
        return DatumsbeispielGrund(QStringLiteral("Es fehlt der Tag"));
    if (teile[1].trimmed().isEmpty())
        return DatumsbeispielGrund(QStringLiteral("Es fehlt der Monat"));
    const int tag = DatumsteilZahl(teile[0]);
    const int monat = DatumsteilZahl(teile[1]);
    const QString jahrText = teile.size() == 3 ? teile[2].trimmed() : QString();
    // Three digits are no year the readers agree on ("010" read as 2010, as the year 10, or as none).
    if (jahrText.size() == 3)
        return QStringLiteral("Ein Jahr hat zwei oder vier Ziffern.");
    // No completion year known (none set yet): a day some year has is taken.
    int jahr = ergaenzungsjahr > 0 ? ergaenzungsjahr : 2000;
    if (!jahrText.isEmpty()) {
        jahr = DatumsteilZahl(jahrText);
        if (jahr >= 0 && jahr < 100)
            jahr = vb::JahrVierstellig(jahr);
    }
    if (tag < 0 || monat < 0 || jahr < 0)
        return DatumsbeispielGrund(QStringLiteral("Ein Datum besteht aus Ziffern und Punkten"));
    // A month "0" at the end ("31.0") is one the date could still grow out of while typed, never
    // one it is completed with; it has no name to give below.
    if (monat == 0)
        return QStringLiteral("Einen 0. Monat hat kein Jahr.");
    if (!QDate::isValid(jahr, monat, tag))
        return QStringLiteral("Einen %1. %2 hat das Jahr %3 nicht.")
            .arg(tag)
            .arg(QString::fromUtf8(kMonatsnamen[monat - 1]))
            .arg(jahr);
    return QString();
}

namespace {

QString ZeitbeispielGrund(const QString& was)
{
    return was + QStringLiteral(" (Stunden:Minuten, z. B. 8:30).");
}

} // namespace

QString ZeitformGrund(const QString& text)
{
    // As a date: a time that grows key by key ("2", "25") is judged by what it cannot become any
    // more, and the key that made it so stands as typed, refused.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    const QStringList teile = t.split(kZeitzeichen);
    if (teile.size() > 3)
        return QStringLiteral("Eine Uhrzeit hat höchstens zwei Doppelpunkte.");
    struct Teil {
        const char* zuLang;
        const char* ganzes;  // what holds the parts
        const char* was;
        int hoechstens;
    };
    static const Teil arten[] = {
        {"Eine Stunde hat höchstens zwei Ziffern.", "Der Tag", "Stunden", 23},
        {"Minuten haben höchstens zwei Ziffern.", "Die Stunde", "Minuten", 59},
        {"Sekunden haben höchstens zwei Ziffern.", "Die Minute", "Sekunden", 59},
    };
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QString teil = teile[i].trimmed();
        const Teil& art = arten[i];
        if (teil.size() > 2)
            return teile.size() == 1 ? QStringLiteral("Stunden und Minuten stehen durch einen Doppelpunkt getrennt, z. B. 8:30.")
                                     : QString::fromUtf8(art.zuLang);
        const int wert = DatumsteilZahl(teil);
        if (wert > art.hoechstens)
            return QStringLiteral("%1 hat die %2 0 bis %3, keine %4.")
                .arg(QString::fromUtf8(art.ganzes), QString::fromUtf8(art.was))
                .arg(art.hoechstens)
                .arg(wert);
    }
    return QString();
}

QString ZeitGrund(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    if (const QString g = ZeitformGrund(t); !g.isEmpty())
        return g;
    const QStringList teile = t.split(kZeitzeichen);
    // An hour alone is the full hour, and an empty last part stands for none ("8:" is 8:00); a part
    // left out before another would shift the rest ("8::30" is no 8:00:30).
    if (teile[0].isEmpty())
        return ZeitbeispielGrund(QStringLiteral("Es fehlt die Stunde"));
    if (teile.size() == 3 && teile[1].isEmpty())
        return ZeitbeispielGrund(QStringLiteral("Es fehlen die Minuten"));
    for (const QString& teil : teile)
        if (!teil.isEmpty() && !NurZiffern(teil))
            return ZeitbeispielGrund(QStringLiteral("Eine Uhrzeit besteht aus Ziffern und Doppelpunkten"));
    return QString();
}

namespace {

// A date or a time is judged by its keys: one the field refuses (a letter) stands as typed and keeps
// the field from taking the text, which would be completed to another date on leaving. A date is
// then judged as leaving the field completes it (a text that gives no calendar date, "32.12.2008",
// "29.02.2009", "2000", stands refused, never emptied), or while it is typed by what it can no
// longer become (`wachsend`).
QString ZeitlichGrund(const Feld& feld, const QString& text, bool wachsend)
{
    QString bisher;
    for (const QChar z : text) {
        const int code = ZeichenFiltern(feld.format, z.unicode(), bisher, int(bisher.size()));
        if (code == 0)
            return TastenGrund(feld, bisher, QString(z), true);
        bisher += QChar(code);
    }
    if (feld.format == vbEingabeUhrzeit)
        return wachsend ? ZeitformGrund(text) : ZeitGrund(text);
    return wachsend ? DatumsformGrund(text) : DatumGrund(text, vb::Heute().year());
}

} // namespace

QString TippGrund(const Feld& feld, const QString& text)
{
    if (feld.zeitlich() && !text.trimmed().isEmpty())
        return ZeitlichGrund(feld, text, true);
    return TextGrund(feld, text);
}

QString TextGrund(const Feld& feld, const QString& text)
{
    if (feld.zeitlich() && !text.trimmed().isEmpty())
        return ZeitlichGrund(feld, text, false);
    if (!feld.numerisch() || text.trimmed().isEmpty())
        return QString();
    const bool betrag = feld.betrag();
    // A field of cents reads two decimals; one of another number of decimals rounds on leaving.
    const int hoechstensKomma = feld.anzahlKomma == 2 ? 2 : -1;
    // The English form is named as a whole, whatever of it the keys would have taken.
    if (betrag && DeutscheSchreibweise(text) && !BetragLesbar(text, hoechstensKomma))
        return TastenGrund(feld, QString(), text, true);
    // The keys again from the empty field; the limits and the length are judged on the whole below,
    // so that an amount above the ceiling is named by its ceiling, not by its last digit.
    Feld frei = feld;
    frei.maxZahl.reset();
    frei.maxLength = 0;
    QString bisher;
    int kommaAusPunkt = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar z = text.at(i);
        const int k = z.unicode();
        if (k < 32 || k == 127)
            return QStringLiteral("Ein Steuerzeichen gehört nicht in dieses Feld.");
        const Taste taste = TasteAuswerten(frei, k, bisher, int(bisher.size()), 0, kommaAusPunkt);
        if (taste.code == 0) {
            // Typed so up to here, the key is named; a text written otherwise (a comma typed into
            // the middle of "1.952") is named as the amount it is not.
            if (betrag && bisher != text.left(i))
                return BetragNichtLesbarGrund(text);
            return TastenGrund(feld, bisher, QString(z), true);
        }
        int caret = 0;
        bisher = TasteAnwenden(taste, bisher, int(bisher.size()), 0, &caret);
        if (taste.tausender >= 0)
            kommaAusPunkt = -1;
        if (taste.kommaAusPunkt)
            kommaAusPunkt = caret - 1;
    }
    // A full stop the rules read as the comma that stands in the text as a point that no three
    // digits follow ("1.95"), or a text written in another way: read back as typed, or refused.
    if (betrag && !BetragLesbar(text, hoechstensKomma))
        return BetragNichtLesbarGrund(text);
    if (const auto wert = GrenzwertAusText(text))
        if (const QString g = GrenzeGrund(*wert, feld.untergrenze, feld.maxZahl, betrag, feld.anzahlKomma); !g.isEmpty())
            return g;
    if (feld.maxLength > 0) {
        if (betrag && BetragLaenge(text.trimmed()) > feld.maxLength)
            return QStringLiteral("Ein Betrag hat hier höchstens %1 Zeichen (ohne Tausenderpunkte).").arg(feld.maxLength);
        if (!betrag && text.trimmed().size() > feld.maxLength)
            return QStringLiteral("Die Zahl hat hier höchstens %1 Ziffern.").arg(feld.maxLength);
    }
    return QString();
}

QString EinfuegenBereinigen(const QString& einfuegen)
{
    QString t = einfuegen;
    if (t.endsWith(QLatin1String("\r\n")))
        t.chop(2);
    else if (t.endsWith(u'\n') || t.endsWith(u'\r'))
        t.chop(1);
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    QString r;
    r.reserve(t.size());
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == u'\n' || u == u'\t' || u == 0x0B || u == 0x0C || u == 0x2028 || u == 0x2029)
            r += u' ';
        else if (u < 32 || u == 127 || (u >= 0x80 && u < 0xA0))
            continue;
        else
            r += c;
    }
    return r;
}

std::optional<QString> EinfuegenFiltern(const Feld& feld, const QString& roh, const QString& text, int selStart,
                                        int selLength, int* eingefuegt)
{
    const QString einfuegen = EinfuegenBereinigen(roh);
    if (feld.betrag()) {
        // A pasted amount is read as if it were typed, so that "3.100,00" keeps its thousands.
        QString neu = text;
        int start = std::clamp(selStart, 0, static_cast<int>(text.size()));
        int laenge = std::clamp(selLength, 0, static_cast<int>(text.size()) - start);
        int kommaAusPunkt = -1;
        for (QChar c : einfuegen) {
            const Taste t = TasteAuswerten(feld, c.unicode(), neu, start, laenge, kommaAusPunkt);
            if (t.code == 0)
                return std::nullopt;
            int caret = 0;
            neu = TasteAnwenden(t, neu, start, laenge, &caret);
            if (t.kommaAusPunkt)
                kommaAusPunkt = caret - 1;
            else if (t.tausender >= 0)
                kommaAusPunkt = -1;
            start = caret;
            laenge = 0;
        }
        if (eingefuegt)
            *eingefuegt = start - std::clamp(selStart, 0, static_cast<int>(text.size()));
        return neu;
    }
    QString gefiltert;
    gefiltert.reserve(einfuegen.size());
    if (feld.format == vbEingabeNormal) {
        gefiltert = einfuegen;
    } else {
        for (qsizetype i = 0; i < einfuegen.size(); ++i) {
            int c = einfuegen.at(i).unicode();
            if (feld.format == vbEingabeNamen)
                c = (i == 0 && selStart == 0) ? GrossCode(c) : c;
            else
                c = ZeichenFiltern(feld.format, c, text, selStart);
            if (c == 0)
                return std::nullopt;
            gefiltert += QChar(c);
        }
    }
    const int start = std::clamp(selStart, 0, static_cast<int>(text.size()));
    const int ende = std::clamp(selStart + selLength, start, static_cast<int>(text.size()));
    const QString neu = text.left(start) + gefiltert + text.mid(ende);
    if (feld.numerisch() && feld.maxZahl && std::fabs(TextAlsZahl(neu)) > std::fabs(*feld.maxZahl))
        return std::nullopt;
    if (eingefuegt)
        *eingefuegt = static_cast<int>(gefiltert.size());
    return neu;
}

// ------------------------------------------------------------------------------------------------
// Texts of the formats

QString BetragGruppiert(double wert, int anzahlKomma)
{
    if (anzahlKomma < 0)
        return vb::CStr(wert);
    return vb::Format(wert, anzahlKomma == 0 ? QStringLiteral("#,##0")
                                             : QStringLiteral("#,##0.") + QString(anzahlKomma, u'0'));
}

QString BetragFokus(double wert, int anzahlKomma)
{
    if (anzahlKomma < 0)
        return vb::CStr(wert);
    return vb::Format(wert, anzahlKomma == 0 ? QStringLiteral("###0")
                                             : QStringLiteral("###0.") + QString(anzahlKomma, u'0'));
}

QString MitNullen(const QString& text, int stellen)
{
    double wert = 0;
    if (stellen <= 0 || text.isEmpty() || !vb::IstNumerisch(text, &wert))
        return text;
    return vb::Format(wert, QString(stellen, u'0'));
}

QString TextBeimFokus(const Feld& feld, const QString& text)
{
    if (!feld.betrag() || feld.anzahlKomma == -1)
        return text;
    const double wert = TextAlsZahl(text);
    if (wert == 0)
        return text;
    return BetragFokus(wert, feld.anzahlKomma);
}

QString TextBeimVerlassen(const Feld& feld, const QString& text)
{
    const QString t = vb::Trim(text);
    switch (feld.format) {
    case vbEingabeBetraege:
        return t.isEmpty() ? t : BetragGruppiert(TextAlsZahl(t), feld.anzahlKomma);
    case vbEingabeBetraegeMitNull:
        return BetragGruppiert(TextAlsZahl(t), feld.anzahlKomma);
    case vbEingabeDatum: {
        // A text that gives no date stays as it stands: the field refuses it (TextGrund).
        const QString datum = DatumErgaenzen(t);
        return datum.isEmpty() ? t : datum;
    }
    case vbEingabeUhrzeit: {
        if (t.isEmpty())
            return t;
        // A text that gives no time stays as it stands: the field refuses it (TextGrund).
        const auto zeit = ZeitAusText(t);
        return zeit ? zeit->toString(QStringLiteral("HH:mm")) : t;
    }
    case vbEingabeNurZifferMitNull:
        return (!t.isEmpty() && feld.maxLength > 0) ? MitNullen(t, feld.maxLength) : t;
    default:
        return t;
    }
}

QString TextLesen(const Feld& feld, const QString& text)
{
    switch (feld.format) {
    case vbEingabeBetraege:
    case vbEingabeBetraegeMitNull:
    case vbEingabeDatum:
    case vbEingabeNurZifferMitNull:
        return TextBeimVerlassen(feld, text);
    default:
        return vb::Trim(text);
    }
}

QString TextSchreiben(const Feld& feld, const QString& text)
{
    QString t = text;
    switch (feld.format) {
    case vbEingabeNurZiffern:
        if (TextAlsZahl(t) == 0)
            t.clear();
        break;
    case vbEingabeNurZifferMitNull:
        if (TextAlsZahl(t) == 0)
            t.clear();
        else if (feld.maxLength > 0)
            t = MitNullen(vb::Trim(t), feld.maxLength);
        break;
    case vbEingabeBetraege: {
        const double w = TextAlsZahl(t);
        t = w == 0 ? QString() : BetragGruppiert(w, feld.anzahlKomma);
        break;
    }
    case vbEingabeBetraegeMitNull:
        if (!t.isEmpty())
            t = BetragGruppiert(TextAlsZahl(t), feld.anzahlKomma);
        break;
    case vbEingabeDatum: {
        const auto dz = DatumErkennen(t);
        t = (dz && dz->datum.isValid() && dz->datum != QDate(1899, 12, 30)) ? dz->datum.toString(QStringLiteral("dd.MM.yyyy"))
                                                                             : QString();
        break;
    }
    case vbEingabeUhrzeit: {
        QString z = t;
        if (!z.trimmed().isEmpty() && !z.contains(kZeitzeichen))
            z += kZeitzeichen + QStringLiteral("00");
        const auto dz = DatumErkennen(z);
        t = (dz && dz->zeit != QTime(0, 0)) ? dz->zeit.toString(QStringLiteral("HH:mm")) : QString();
        break;
    }
    default:
        break;
    }
    if (feld.maxLength > 0 && t.size() > feld.maxLength)
        t.truncate(feld.maxLength);
    return t;
}

// ------------------------------------------------------------------------------------------------
// Dates and times

int LetzterTagImMonat(int jahr, int monat)
{
    try {
        QDate d = vb::DateSerial(jahr, monat, 28);
        const int m = d.month();
        while (d.addDays(1).month() == m)
            d = d.addDays(1);
        return d.day();
    } catch (const std::exception&) {
        return 31;
    }
}

QString DatumErgaenzen(const QString& text, QDate* datum)
{
    const QString t = vb::Trim(text);
    const qsizetype punkte = t.count(u'.');
    if (punkte != 1 && punkte != 2)
        return QString();
    try {
        const QString f1 = OrvRoutinen::GetTabRegion(t, 1, 1, u'.');
        const QString f2 = OrvRoutinen::GetTabRegion(t, 2, 1, u'.');
        const QString f3 = OrvRoutinen::GetTabRegion(t, 3, 1, u'.');
        int tag = FuehrendeZahl(f1);
        int monat = FuehrendeZahl(f2);
        int jahr = 0;
        QString jahrText;
        if (punkte == 2 && !f3.isEmpty()) {
            jahrText = f3;
            jahr = FuehrendeZahl(f3);
        } else {
            jahr = vb::Heute().year();
            jahrText = QString::number(jahr);
        }
        if (monat < 0 || monat > 12)
            monat = 0;
        if (tag < 0 || tag > 31)
            tag = 0;
        if (jahr < 0 || jahr > 9999)
            jahr = 0;
        // A day its month lacks is no date: 31.04. is not the 30th, nor 29.02.2009 the 28th.
        if (jahr > 0 && monat > 0 && tag > LetzterTagImMonat(jahr, monat))
            return QString();
        const QDate d = vb::DateSerial(jahr, monat, tag);
        const QString jahrZiffern = QString::number(d.year());
        if (jahrZiffern.right(jahrText.size()) != jahrText || d.month() != monat || d.day() != tag)
            return QString();
        if (datum)
            *datum = d;
        return d.toString(QStringLiteral("dd.MM.yyyy"));
    } catch (const std::exception&) {
        return QString();
    }
}

QDate DatumAusFeldtext(const QString& text)
{
    if (text.size() != 10)
        return QDate();
    const int tag = FuehrendeZahl(text.mid(0, 2));
    const int monat = FuehrendeZahl(text.mid(3, 2));
    const int jahr = FuehrendeZahl(text.mid(6, 4));
    if (tag <= 0 || monat <= 0 || jahr <= 0)
        return QDate();
    try {
        const QDate d = vb::DateSerial(jahr, monat, tag);
        return d.toString(QStringLiteral("dd.MM.yyyy")) == text ? d : QDate();
    } catch (const std::exception&) {
        return QDate();
    }
}

std::optional<DatumZeit> DatumErkennen(const QString& text)
{
    const QStringList teile = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (teile.isEmpty() || teile.size() > 2)
        return std::nullopt;
    DatumZeit dz;
    dz.zeit = QTime(0, 0);
    bool zeitGesehen = false, datumGesehen = false;
    for (const QString& teil : teile) {
        if (teil.contains(kZeitzeichen)) {
            if (zeitGesehen)
                return std::nullopt;
            const auto z = ZeitteilLesen(teil);
            if (!z)
                return std::nullopt;
            dz.zeit = *z;
            zeitGesehen = true;
        } else {
            if (datumGesehen)
                return std::nullopt;
            const auto d = DatumsteilLesen(teil);
            if (!d)
                return std::nullopt;
            dz.datum = *d;
            datumGesehen = true;
        }
    }
    return dz;
}

std::optional<QTime> ZeitAusText(const QString& text)
{
    QString t = vb::Trim(text);
    if (t.isEmpty())
        return std::nullopt;
    if (!t.contains(kZeitzeichen))
        t += kZeitzeichen + QStringLiteral("00");
    const auto dz = DatumErkennen(t);
    if (!dz)
        return std::nullopt;
    return dz->zeit;
}

// ------------------------------------------------------------------------------------------------
// The check

Pruefung Pruefen(const Feld& feld, const QString& text)
{
    Pruefung p;
    QString name = feld.caption;
    name.remove(u'&');
    const QString m = feld.meldungFehler.isEmpty() ? QStringLiteral("Eingabe ist ungültig!") : feld.meldungFehler;
    const QString t = vb::Trim(text);

    if (t.isEmpty()) {
        if (!feld.eingabeErforderlich)
            return p;
        p.falsch = true;
        if (!feld.meldungFehler.isEmpty())
            p.meldung = feld.meldungFehler;
        else if (!name.isEmpty())
            p.meldung = QStringLiteral("Im Feld '") + name + QStringLiteral("' muß etwas eingegeben werden!");
        else
            p.meldung = QStringLiteral("Eingabe fehlt!");
        return p;
    }

    const auto min = AlsZahl(feld.minValue);
    if (min && *min != 0) {
        switch (feld.format) {
        case vbEingabeNormal:
        case vbEingabeNamen:
        case vbEingabeGrossbuchstaben:
            if (t.size() < *min) {
                p.falsch = true;
                p.meldung = m;
                return p;
            }
            break;
        case vbEingabeNurZiffern:
        case vbEingabeBetraege:
        case vbEingabeNurZifferMitNull:
        case vbEingabeBetraegeMitNull: {
            // A text that is no number (a lone minus) cannot reach the minimum either.
            double wert = 0;
            if (!vb::IstNumerisch(t, &wert) || wert < *min) {
                p.falsch = true;
                p.meldung = m;
                return p;
            }
            break;
        }
        default:
            break;
        }
    }
    if (feld.format != vbEingabeDatum)
        return p;

    QDate datum;
    const QString ergaenzt = DatumErgaenzen(t, &datum);
    if (ergaenzt.isEmpty()) {
        p.falsch = true;
        p.meldung = QStringLiteral("Eingabe ist kein gültiges Datumsformat!");
        return p;
    }
    p.neuerText = ergaenzt;
    const QDate bis = DatumAusFeldtext(AlsText(feld.maxValue));
    const QDate von = DatumAusFeldtext(AlsText(feld.minValue));
    if ((bis.isValid() && datum > bis) || (von.isValid() && datum < von)) {
        p.falsch = true;
        p.meldung = m;
    }
    return p;
}

} // namespace OrvTextBoxLogik
