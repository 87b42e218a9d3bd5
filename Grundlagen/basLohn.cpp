/*
 * Converts amounts, cents and dates between typed text and values, and adds helpers for lists,
 * waiting, the mouse pointer, name checks and a keyed text scrambler. Amounts pass through the
 * two-decimal rounding of the vb layer before they become text, except in BetragMitTab. Date texts
 * all go through DatumAusText, which fills a missing year from gAbrechnungsjahr, so that global
 * must be set first. Overloads taking a const reference mostly copy the argument and call the form
 * that changes it. The pointer code is the only state kept here between calls.
 */
#include "Grundlagen/basLohn.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "platform/Datum.h"
#include "platform/Gebietsschema.h"
#include "platform/Pfade.h"
#include "platform/vb.h"
#include "platform/Zeichensatz.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QThread>
#include <cmath>
#include <string_view>

namespace basLohn {

// ---- Rounding and cents

double Runden(double wert) { return vb::RundenAufStellen(wert, 2); }

double Runden(const QVariant& wert) { return vb::RundenAufStellen(vb::CDbl(wert), 2); }

double RundenDouble(double wert) { return vb::RundenAufStellen(wert, 2); }

QString BetragInCentText(double& wert)
{
    // Rounding comes before the zero test, so 0.004 gives an empty text and not "0".
    wert = Runden(wert);
    if (wert == 0.0)
        return QString();
    // The product can miss the whole number: 1.15 * 100.0 is 114.99999999999999 in binary. CLng
    // rounds it to 115, where a plain cast would cut it to 114.
    return QString::number(vb::CLng(wert * 100.0));
}

QString BetragInCentText(const double& wert)
{
    // The copy is a non-const variable, so the call picks the reference overload. Passing the
    // parameter itself would call this function again without end.
    double kopie = wert;
    return BetragInCentText(kopie);
}

int64_t TextInCent(const QString& text)
{
    const double wert = ZahlAusText(text);
    if (wert == 0.0)
        return 0;
    const double produkt = wert * 100.0;
    // The two ranges treat half cents differently: 2.5 becomes 2 here, while beyond the limit
    // floor(x + 0.5) moves a half upwards, so -2147000000.5 becomes -2147000000.
    if (std::fabs(produkt) <= 2147000000.0)
        return vb::CLngLng(produkt);
    const double r = std::floor(produkt + 0.5);
    // whole cents within the range of a currency value (about +-9.2 x 10^14 whole cents)
    if (!(std::fabs(r) <= 922337203685477.0))
        throw vb::Ueberlauf(text);
    return static_cast<int64_t>(r);
}

double CentInBetrag(const QString& text)
{
    const double n = vb::FuehrendeZahl(text);
    if (n == 0.0)
        return 0.0;
    return Runden(n / 100.0);
}

double ZahlAusText(const QString& text)
{
    // Unreadable text and a typed zero both give 0, so a caller that must tell them apart has to
    // check the text itself.
    double wert = 0.0;
    if (text.isEmpty() || !vb::TextAlsZahl(text, wert))
        return 0.0;
    return wert;
}

// ---- Amount texts

QString BetragFormatierenDouble(double wert)
{
    // Whole cents are formatted as an integer where the value allows it: 1234.5 gives cent =
    // 123450 and "1.234,50". A value that rounds to nothing, such as -0.004, gives an empty text,
    // never a signed zero. The double path below serves values for which the integer form reports
    // failure.
    int64_t cent;
    if (vb::RundenAufStellenGanz(wert, 2, cent))
        return cent == 0 ? QString() : vb::GanzzahlAlsText(cent, 2, true, false);
    const double r = vb::RundenAufStellen(wert, 2);
    // The explicit NaN test is needed because NaN compares unequal to 0.0 and would otherwise be
    // formatted.
    return r == 0.0 || std::isnan(r) ? QString() : vb::ZahlAlsText(r, 2, true);
}

QString BetragFormatieren(double& wert)
{
    wert = Runden(wert);
    return BetragFormatierenDouble(wert);
}

QString BetragFormatieren(const double& wert) { return BetragFormatierenDouble(wert); }

QString BetragMitTab(double wert)
{
    if (wert == 0.0)
        return QStringLiteral("\t");
    return vb::ZahlAlsText(wert, 2, true) + u'\t';
}

QString CentFormatieren(const QString& cent)
{
    const double n = vb::FuehrendeZahl(cent);
    if (n == 0.0)
        return QString();
    // Not rounded here, since BetragFormatierenDouble does it: "12345" becomes 123.45 and then
    // "123,45".
    return BetragFormatierenDouble(n / 100.0);
}

QString CentAlsBetragstext(const QString& cent) { return BetragFormatierenDouble(CentInBetrag(cent)); }

QString NullUnterdruecken(const QVariant& wert)
{
    const QString text = vb::CStr(wert);
    // Only the leading number counts, so a text that begins with no number is suppressed just like
    // "0".
    if (vb::FuehrendeZahl(text) == 0.0)
        return QString();
    return text;
}

QString MitTab(const QVariant& wert)
{
    if (wert.isNull() || !wert.isValid())
        return QStringLiteral("\t");
    return vb::CStr(wert) + u'\t';
}

// ---- Dates

QDate DatumAusText(QString& text)
{
    if (text.isEmpty())
        return QDate();
    // This call also upper-cases the caller's text, because the non-const overload is chosen.
    // Changes made to the text stay even when no date results: in 2010, "40.1" is left as
    // "40.1.2010" although the result is null.
    int16_t punkte = ZeichenZaehlen(text, QStringLiteral("."));
    if (punkte == 1 && text.size() >= 3 && text.size() <= 5) {
        text += u'.';  // "1.2" and "12.12" are day and month
    }
    // Counted again because a dot may just have been added. Exactly two dots guarantee the three
    // parts that the loop below indexes.
    punkte = ZeichenZaehlen(text, QStringLiteral("."));
    if (punkte != 2 || text.size() < 4)
        return QDate();
    // "1.2" has become "1.2." by now and ends as "1.2.2010" in accounting year 2010. If the year
    // is still 0, the text gets "0000" and is refused below.
    if (text.endsWith(u'.'))
        text += QStringLiteral("%1").arg(gAbrechnungsjahr, 4, 10, QLatin1Char('0'));

    const QStringList teile = text.split(u'.');
    int zahlen[3];
    for (int i = 0; i < 3; ++i) {
        const QString t = teile[i].trimmed();
        if (t.isEmpty() || t.size() > (i == 2 ? 4 : 2))
            return QDate();
        // Checked digit by digit because toInt would also take a sign.
        for (const QChar c : t)
            if (c < u'0' || c > u'9')
                return QDate();
        zahlen[i] = t.toInt();
        // The length of the text decides, not its value: "05" goes through the two-digit window,
        // "0005" does not and fails the test for years below 100.
        if (i == 2 && t.size() <= 2)
            zahlen[i] = vb::JahrVierstellig(zahlen[i]);
    }
    const QDate gelesen(zahlen[2], zahlen[1], zahlen[0]);
    if (!gelesen.isValid() || zahlen[2] < 100)
        return QDate();
    // A year from 100 to 1899 keeps only day and month: 29.2.1896 is a valid date and becomes
    // 1.3.2010 in accounting year 2010. If DateSerial cannot build the date, the result is null
    // instead of an exception.
    if (gelesen.year() < 1900) {
        try {
            return vb::DateSerial(gAbrechnungsjahr, gelesen.month(), gelesen.day());
        } catch (const vb::Laufzeitfehler&) {
            return QDate();
        }
    }
    return gelesen;
}

QDate DatumAusText(const QString& text)
{
    QString kopie = text;
    return DatumAusText(kopie);
}

int16_t JahrAusDatumstext(QString& text)
{
    const QDate d = DatumAusText(text);
    return d.isValid() ? static_cast<int16_t>(d.year()) : int16_t(0);
}

int16_t JahrAusDatumstext(const QString& text)
{
    QString kopie = text;
    return JahrAusDatumstext(kopie);
}

QString DatumFormatieren(const QDate& datum)
{
    if (!datum.isValid() || vb::DatumAlsSerial(datum) <= 0.0)
        return QString();
    return vb::DatumAlsText(datum);
}

QString DatumFormatieren(double serial)
{
    // Written as a negated comparison so that NaN also gives an empty text.
    if (!(serial > 0.0))
        return QString();
    return DatumFormatieren(vb::SerialAlsDatum(serial));
}

int16_t DatumstextAlsZahl(QString& text) { return basSubAllg::DatumAlsZahl(DatumAusText(text)); }

int16_t DatumstextAlsZahl(const QString& text)
{
    QString kopie = text;
    return DatumstextAlsZahl(kopie);
}

// ---- Texts and lists

QString ZeichenEntfernen(const QString& text, const QString& zeichen)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (const QChar c : text)
        if (!zeichen.contains(c))
            ergebnis += c;
    return ergebnis;
}

QString BackslashAnfuegen(QString& pfad)
{
    if (pfad.isEmpty())
        return pfad;
    pfad = Pfade::MitTrennzeichen(pfad);
    return pfad;
}

QString FelderVerbinden(const QStringList& felder, int n, QString& trenner)
{
    // Both the last index and the list length are limited. A negative n passes, skips the loop and
    // gives an empty text.
    if (n > 100 || felder.size() > 101)
        throw vb::Laufzeitfehler(9, QStringLiteral("Index außerhalb des gültigen Bereichs"));
    if (trenner.isEmpty())
        trenner = QStringLiteral("\t");
    QString ergebnis;
    for (int i = 0; i <= n; ++i) {
        if (i < felder.size())
            ergebnis += felder[i];
        // Added for missing elements too, so the number of fields is constant: "a" and "b" with n
        // = 3 and ";" give "a;b;;;".
        ergebnis += trenner;
    }
    return ergebnis;
}

QString FelderVerbinden(const QStringList& felder, int n, const QString& trenner)
{
    QString kopie = trenner;
    return FelderVerbinden(felder, n, kopie);
}

uint8_t SchalterAnStelle(const QString& einstellungen, uint8_t stelle)
{
    if (stelle == 0 || stelle > einstellungen.size())
        return 0;
    const QChar c = einstellungen[stelle - 1];
    return (c >= u'1' && c <= u'9') ? 1 : 0;
}

void ArrayErweitern(QStringList& liste, uint8_t n)
{
    while (liste.size() < static_cast<qsizetype>(n) + 1)
        liste.append(QString());
}

void Warten(double sekunden, bool nachrichtenVerarbeiten)
{
    if (!(sekunden > 0.0))
        return;
    const qint64 ms = static_cast<qint64>(sekunden * 1000.0);
    // Without an application object there are no messages to process, so the thread simply sleeps.
    // Fractions of a millisecond have been cut off.
    if (!nachrichtenVerarbeiten || !QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    QElapsedTimer uhr;
    uhr.start();
    // Short rounds keep the windows responsive, and the sleep keeps the loop from using a full
    // processor core. Event handlers run inside this call, so they can change state the caller
    // relies on, and a slow handler prolongs the wait.
    while (uhr.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// ---- Start-up helpers

namespace {
uint8_t& aktuellerZeiger()
{
    static uint8_t code = 0;
    return code;
}

Qt::CursorShape Zeigerform(uint8_t code)
{
    switch (code) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 15: return Qt::SizeAllCursor;
    // Takes code 1 and any code without a case of its own; 0 does not get here, as
    // MauszeigerSetzen handles it first.
    default: return Qt::ArrowCursor;
    }
}
} // namespace

void MauszeigerSetzen(uint8_t code)
{
    // Stored before the GUI test, so Mauszeiger returns the code even in a program without
    // windows.
    aktuellerZeiger() = code;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // The screen has one pointer property, not a stack: 0 removes every override.
    if (code == 0) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    // Replacing the current override instead of adding another keeps repeated calls from piling up
    // entries on Qt's cursor stack.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(Zeigerform(code)));
    else
        QGuiApplication::setOverrideCursor(QCursor(Zeigerform(code)));
}

uint8_t Mauszeiger() { return aktuellerZeiger(); }

int16_t ZeichenZaehlen(QString& text, const QString& zeichen)
{
    text = vb::UCase(text);
    // An empty search text would match at every position. The upper-casing above has already
    // happened by then.
    if (zeichen.isEmpty())
        return 0;
    int anzahl = 0;
    qsizetype p = 0;
    while ((p = text.indexOf(zeichen, p)) >= 0) {
        ++anzahl;
        // Advances by one position, not by the length of the match, so overlapping hits count:
        // "AA" occurs twice in "AAA".
        ++p;
    }
    return vb::AlsInteger(anzahl);
}

int16_t ZeichenZaehlen(const QString& text, const QString& zeichen)
{
    QString kopie = text;
    return ZeichenZaehlen(kopie, zeichen);
}

int16_t VerzeichnisnameZulaessig(const QString& pfad)
{
    // Characters of the path: a user's data directory ("/home/anna/.local/share/Orv-Lohn/...") and
    // the directories a user names ("Lohn Export", "Gehälter") pass; what a setting, a command line or
    // an exchange program would take as something else does not: "#" (the separator of the
    // remembered slots), quotes, ";", "|", "&", "$", "<", ">", "*", "?", brackets, "~", "%", control
    // and format characters, and blanks other than the plain blank.
    static constexpr std::u32string_view satzzeichen = U" /\\.-_+,@";
    // Whole code points are tested, so a letter outside the 16-bit range is judged as one
    // character and not as two surrogates.
    const QList<uint> zeichen = pfad.toUcs4();  // a lone surrogate becomes U+FFFD and is refused
    for (qsizetype i = 0; i < zeichen.size(); ++i) {
        const char32_t c = zeichen[i];
        // Marks are admitted so that an umlaut stored as a letter plus a combining sign passes.
        // The colon needs i > 0, which lets "C:\Lohn" through but not ":Lohn".
        const bool zulaessig = QChar::isLetterOrNumber(c) || QChar::isMark(c) ||
                               satzzeichen.find(c) != std::u32string_view::npos || (c == U':' && i > 0);
        if (!zulaessig)
            return vb::vbFalse;
    }
    // Names: ".." would lead out of the directory the path names, and a blank at either end of a
    // name cannot be seen and is lost where a program trims its arguments.
    for (const QString& name : QString(pfad).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'))) {
        // Only a name that is exactly ".." is refused, so "a..b" passes. Empty names, as from a
        // leading or doubled separator, pass as well.
        if (name == QLatin1String("..") || name.startsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char(' ')))
            return vb::vbFalse;
    }
    return vb::vbTrue;
}

int16_t KurzbezeichnungZulaessig(const QString& dateiname)
{
    static const QString umlaute = QStringLiteral("ÄÖÜäöü");
    // Tests single UTF-16 units, so an umlaut written with a separate combining sign is refused
    // here, unlike in the directory check. An empty name skips the loop and is accepted.
    for (const QChar ch : dateiname) {
        const char16_t c = ch.unicode();
        const bool zulaessig = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                               (c >= u'a' && c <= u'z') || c == u'.' || umlaute.contains(ch);
        if (!zulaessig)
            return vb::vbFalse;
    }
    return vb::vbTrue;
}

// ---- Text scrambler

namespace {
int Zeichencode(QChar c)
{
    // Characters without a Windows-1252 code count as "?", so they come back as question marks
    // after unscrambling.
    const int code = vb::ZeichenKodieren(c, vb::Zeichensatz::Windows1252);
    return code < 0 ? '?' : code;
}

int HexLesen(const QString& paar)
{
    // One-digit values are padded with a blank, after the digit for the start value and before it
    // for the others. Removing blanks reads both forms.
    const QString t = QString(paar).remove(u' ');
    bool ok = false;
    const int wert = t.toInt(&ok, 16);
    if (!ok)
        throw vb::Typenkonflikt(paar);
    return wert;
}
} // namespace

QString TextVerschluesseln(const QString& schluessel, const QString& klartext)
{
    if (schluessel.isEmpty())
        throw vb::UngueltigerAufruf(QStringLiteral("leerer Schlüssel"));
    const double zufall = QRandomGenerator::global()->generateDouble();
    // Gives 1 to 255: 0.5 yields 5000, 5000 % 255 is 155, so the start value is 156, written "9C".
    const int start = static_cast<int>(vb::CLng(zufall * 10000.0) % 255) + 1;
    QString ergebnis = vb::Hex(start);
    if (start < 16)
        ergebnis += u' ';
    int vorher = start;
    int stelle = 0;
    for (const QChar c : klartext) {
        // Each value depends on the one before it. With start 156, key "A" (65) and text "B" (66),
        // the sum 222 XOR 65 gives 159, written "9F". The sum stays below 255 and the key code
        // within a byte, so two hex digits suffice.
        int v = (Zeichencode(c) + vorher) % 255;
        // The key position is 1-based and returns to 1 after the last key character;
        // TextEntschluesseln must step in the same way.
        stelle = stelle < schluessel.size() ? stelle + 1 : 1;
        v ^= Zeichencode(schluessel[stelle - 1]);
        ergebnis += v < 16 ? QStringLiteral(" ") + vb::Hex(v) : vb::Hex(v);
        vorher = v;
    }
    return ergebnis;
}

QString TextEntschluesseln(const QString& schluessel, const QString& hextext)
{
    if (schluessel.isEmpty())
        throw vb::UngueltigerAufruf(QStringLiteral("leerer Schlüssel"));
    if (hextext.size() < 2)
        return QString();
    int vorher = HexLesen(hextext.left(2));
    int stelle = 0;
    QString ergebnis;
    for (qsizetype i = 2; i < hextext.size(); i += 2) {
        const int c = HexLesen(hextext.mid(i, 2).trimmed());
        stelle = stelle < schluessel.size() ? stelle + 1 : 1;
        const int t = c ^ Zeichencode(schluessel[stelle - 1]);
        // Undoes the sum modulo 255. With vorher = 156, t = 222 gives 66 directly. With vorher =
        // 200, "B" was stored as 266 % 255 = 11, and 11 + 255 - 200 gives 66 again. Equality is
        // read as 255, which is why code 0 can come back as 255.
        const int code = t <= vorher ? t + 255 - vorher : t - vorher;
        ergebnis += vb::ZeichenDekodieren(static_cast<uint8_t>(code & 0xFF), vb::Zeichensatz::Windows1252);
        // The chain continues with the scrambled value, not the decoded character, matching what
        // TextVerschluesseln carried forward.
        vorher = c;
    }
    return ergebnis;
}

} // namespace basLohn
