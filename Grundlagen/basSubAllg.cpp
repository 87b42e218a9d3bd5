/*
 * Turns payroll values into the forms that are stored and exchanged: amounts into whole cents,
 * dates into packed 16-bit day numbers and back, and values into fixed-width record fields. It
 * also fills or clears form controls and posts key events. CentFeld and WaehrungsFeld share
 * Betragsfeld for zeros and sign and take their cents from SummeInCent, while the ZahlAlsDatum
 * overloads end in the one for text. The state kept here is the new-business period with its flag,
 * cleared by a registered reset, and the replaceable print-queue query. NeugruendungPruefen must
 * run again after the period or the accounting month changes, because the flag is a stored result.
 */
#include "Grundlagen/basSubAllg.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "platform/Datum.h"
#include "platform/Gebietsschema.h"
#include "platform/Zeichensatz.h"
#include "platform/vb.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <cmath>

int16_t gBetriebsneugruendung = 0;
uint8_t gNeugruendungVonMonat = 0;
int16_t gNeugruendungVonJahr = 0;
uint8_t gNeugruendungBisMonat = 0;
int16_t gNeugruendungBisJahr = 0;

namespace {

void NeugruendungZuruecksetzen()
{
    gBetriebsneugruendung = 0;
    gNeugruendungVonMonat = 0;
    gNeugruendungVonJahr = 0;
    gNeugruendungBisMonat = 0;
    gNeugruendungBisJahr = 0;
}

// The comma expression exists only to run the registration while the program's static objects are
// initialised; the bool itself carries no information. Without it a context reset would leave the
// previous firm's period and flag standing.
const bool registriert = (KontextRuecksetzerRegistrieren(&NeugruendungZuruecksetzen), true);

basSubAllg::DruckjobAbfrage& druckjobAbfrage()
{
    // A function-local static is built on first use, so the query can be installed or asked even
    // during static initialisation of another module.
    static basSubAllg::DruckjobAbfrage abfrage;
    return abfrage;
}

constexpr double kLetzteSerial = 2958465.0;  // 31.12.9999

} // namespace

namespace basSubAllg {

// ---- Rounding and cents

double KaufmaennischRunden(double& wert)
{
    if (wert == 0.0)
        return 0.0;
    // The small addition lifts halves that binary storage holds slightly too low: 1.005 is stored
    // just under the half, becomes 1.00505 and rounds to 1.01. Since the caller's variable keeps
    // the addition, a second call on it adds another 0.00005.
    wert += 0.00005;
    return basLohn::Runden(wert);
}

// Overload resolution picks this version for constants and temporaries; a plain double variable
// goes to the version that changes it. Pass a const value where the original amount is still
// needed.
double KaufmaennischRunden(const double& wert)
{
    double kopie = wert;
    return KaufmaennischRunden(kopie);
}

int64_t SummeInCent(double wert)
{
    if (wert == 0.0)
        return 0;
    // Halves go to the even cent, so 0.375 becomes 37.5 and then 38, whereas 0.125 becomes 12.
    return vb::CLngLng(wert * 100.0);
}

// Rounding comes first and narrowing second, so the 32-bit limit is tested on whole cents:
// 21474836.47 still gives 2147483647, one cent more throws.
int32_t BetragInCent(double wert) { return vb::AlsLong(SummeInCent(wert)); }

QString ZahlFormatieren(double wert) { return vb::Format(wert, QStringLiteral("#,##0.00")); }

// ---- Packed day numbers and dates

int16_t DatumAlsZahl(double serial)
{
    // Rounding before the comparisons keeps a time of day from shifting the limits: 62767.4 counts
    // as 62767 and still fits as 32767.
    const double tag = vb::RundenGerade(serial);
    if (tag > 62767.0)
        throw vb::Ueberlauf(QStringLiteral("Datum %1 hat keine Tageszahl").arg(vb::DatumAlsText(vb::SerialAlsDatum(tag))));
    // Serial 30000 itself falls to the negative branch as -30000 and 30001 becomes 1. That keeps 0
    // free to mean "no date" and makes the two ranges reversible without overlap.
    if (tag > 30000.0)
        return static_cast<int16_t>(tag - 30000.0);
    // Serials of 0 and below are no date; counting them as "minus the serial" would give a
    // positive number that reads back as a date after 1982.
    if (tag > 0.0)
        return static_cast<int16_t>(-tag);
    return 0;
}

int16_t DatumAlsZahl(const QDate& datum) { return DatumAlsZahl(vb::DatumAlsSerial(datum)); }

QDate ZahlAlsDatum(const QString& text)
{
    const double n = vb::RundenGerade(vb::FuehrendeZahl(text));
    double serial = 0.0;
    if (n > 0.0)
        serial = n + 30000.0;
    else if (n < 0.0)
        serial = -n;
    else
        return QDate();
    // The limit is tested on the finished serial, so the largest packed number accepted is
    // 2928465. Numbers beyond the 16-bit range that DatumAlsZahl produces are therefore still read
    // here.
    if (serial > kLetzteSerial)
        throw vb::Ueberlauf(text);
    return vb::SerialAlsDatum(serial);
}

QDate ZahlAlsDatum(double zahl) { return ZahlAlsDatum(vb::CStr(zahl)); }

QDate ZahlAlsDatum(const QVariant& wert) { return ZahlAlsDatum(vb::CStr(wert)); }

QString ZahlAlsDatumstext(const QString& text)
{
    const QDate d = ZahlAlsDatum(text);
    return d.isValid() ? vb::DatumAlsText(d) : vb::DatumAlsText(vb::SerialNullpunkt());
}

QString ZahlAlsDatumstext(double zahl) { return ZahlAlsDatumstext(vb::CStr(zahl)); }

int16_t TageImMonat(int16_t jahr, int monat)
{
    // Day 0 of the following month is the last day of the wanted one: 2012 and month 2 ask for 0
    // March 2012, which is 29 February. December asks for month 13, which carries into the next
    // year.
    return static_cast<int16_t>(vb::DateSerial(jahr, monat + 1, 0).day());
}

uint8_t MonatstageVonDatum(const QDate& datum)
{
    if (!datum.isValid())
        return 31;  // serial 0 lies in December 1899
    return static_cast<uint8_t>(datum.daysInMonth());
}

void NeugruendungPruefen()
{
    try {
        // Comparing the 10th with a 1st and a 28th makes both border months count as inside: for a
        // period from March to May 2010, 10 May lies before 28 May and gives -1, while 10 June
        // gives 0.
        const QDate beginn = vb::DateSerial(gNeugruendungVonJahr, gNeugruendungVonMonat, 1);
        const QDate ende = vb::DateSerial(gNeugruendungBisJahr, gNeugruendungBisMonat, 28);
        const QDate probe = vb::DateSerial(gAbrechnungsjahr, gAbrechnungsmonat, 10);
        gBetriebsneugruendung = (beginn < probe && probe < ende) ? vb::vbTrue : vb::vbFalse;
    } catch (const vb::Laufzeitfehler&) {
        // A period or accounting month that forms no valid date counts as outside the period
        // instead of stopping the caller.
        gBetriebsneugruendung = vb::vbFalse;
    }
}

// ---- Texts and controls

QString InAnfuehrungszeichen(const QString& text) { return u'"' + text + u'"'; }

QString LikeMuster(const QString& text, bool vorne, bool hinten)
{
    QString muster;
    muster.reserve(text.size() + 4);
    if (vorne)
        muster += u'%';
    for (const QChar c : text) {
        // The escape character must be escaped as well, otherwise a backslash in the text would
        // bind to the character after it. "50%_a" becomes "50\%\_a"; the wildcards added for
        // `vorne` and `hinten` stay unescaped.
        if (c == kLikeEscape || c == u'%' || c == u'_')
            muster += kLikeEscape;
        muster += c;
    }
    if (hinten)
        muster += u'%';
    return muster;
}

void ComboAufItemData(QComboBox* combo, int32_t wert)
{
    if (!combo)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        const qlonglong daten = combo->itemData(i, Qt::UserRole).toLongLong(&ok);
        // Without `ok`, an entry that has no numeric data would convert to 0 and be selected when
        // 0 is searched. The comparison runs in 64 bits, so larger item data is not truncated into
        // a match.
        if (ok && daten == wert) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

uint8_t BetriebIndex() { return gBetrieb != 0 ? vb::AlsByte(gBetrieb) : uint8_t(21); }

namespace {
// The typed input field is reached late-bound, through its class name and its "Text" property,
// as the windows reached it through its dispatch interface; its inner edit is not touched.
bool IstOrvTextBox(const QObject* o) { return o && o->inherits("OrvTextBox"); }

bool InEingabefeld(const QWidget* w)
{
    // The walk starts at the parent and goes up to the top, so an inner edit is recognised at any
    // nesting depth, but an input field does not count as lying inside itself.
    for (const QWidget* e = w->parentWidget(); e; e = e->parentWidget())
        if (IstOrvTextBox(e))
            return true;
    return false;
}
} // namespace

void TextfelderLeeren(QWidget* fenster)
{
    if (!fenster)
        return;
    QList<QWidget*> alle = fenster->findChildren<QWidget*>();
    // findChildren returns descendants only, so the widget itself has to be added.
    alle.prepend(fenster);
    for (QWidget* w : alle) {
        // The input field is tested before the Qt types, so that it is cleared through its own
        // property whatever widget class it is built on.
        if (IstOrvTextBox(w)) {
            w->setProperty("Text", QString());
        } else if (auto* feld = qobject_cast<QLineEdit*>(w)) {
            QWidget* eltern = feld->parentWidget();
            // the edit part of a combo or spin box is no text field of its own
            if (qobject_cast<QComboBox*>(eltern) || qobject_cast<QAbstractSpinBox*>(eltern) || InEingabefeld(feld))
                continue;
            feld->setText(QString());
        } else if (auto* mehrzeilig = qobject_cast<QPlainTextEdit*>(w)) {
            if (!InEingabefeld(mehrzeilig))
                mehrzeilig->setPlainText(QString());
        }
    }
}

QString NullAlsLeer(const QVariant& wert)
{
    if (wert.isNull() || !wert.isValid())
        return QString();
    return vb::CStr(wert);
}

int32_t AnzahlDruckjobs(const QString& druckername)
{
    if (!druckjobAbfrage())
        return 0;
    try {
        // A negative answer is raised to 0 and an exception ends as 0 too, so callers can't tell
        // an unreadable queue from an empty one.
        return std::max<int32_t>(0, druckjobAbfrage()(druckername));
    } catch (...) {
        return 0;
    }
}

void DruckjobAbfrageSetzen(DruckjobAbfrage abfrage) { druckjobAbfrage() = std::move(abfrage); }

// ---- Fixed-width fields

QString DatumTTMMJJJJ(const QDate& datum)
{
    if (!datum.isValid())
        return QStringLiteral("00000000");
    return vb::Format(datum, QStringLiteral("ddmmyyyy"));
}

QString TextLinksbuendig(const QString& text, int16_t breite)
{
    // A field of a fixed-width record: one place a character and no control character, so the
    // field is `breite` bytes whatever the text holds.
    return vb::Left(vb::Feldtext(text) + vb::Space(breite), breite);
}

QString TextMitNullen(const QString& text, int16_t breite)
{
    // An overlong text loses its front, not its end: "123456" in width 4 gives "3456", and "42" in
    // width 5 gives "00042".
    return vb::Right(vb::Zeichenkette(breite, u'0') + text, breite);
}

QString ZahlMitNullen(int32_t zahl, int16_t breite)
{
    return vb::Right(QStringLiteral("00000000000000000") + QString::number(zahl), breite);
}

namespace {
// `einheiten` must not be negative, because its minus sign would land between the zeros; both
// callers pass the absolute value and leave the sign to `betrag`.
QString Betragsfeld(double betrag, int64_t einheiten, int16_t breite, int16_t ohneVorzeichen)
{
    const QString feld = vb::Right(QStringLiteral("00000000000") + QString::number(einheiten), breite);
    // The sign takes the place of the leftmost digit and the width stays the same: -12.50 as 1250
    // cents in width 8 is first "00001250", then "-0001250".
    if (betrag < 0 && ohneVorzeichen == 0)
        return u'-' + vb::Right(feld, breite - 1);
    return feld;
}
} // namespace

QString CentFeld(double betrag, int16_t breite, int16_t ohneVorzeichen)
{
    return Betragsfeld(betrag, SummeInCent(std::fabs(betrag)), breite, ohneVorzeichen);
}

QString WaehrungsFeld(double betrag, int16_t breite, int16_t ohneVorzeichen)
{
    const bool inCent = breite >= 6 && gAbrechnungsjahr >= 2002;
    // For 12.50 in 2010, width 8 gives "00001250", but width 5 counts whole units, half to even,
    // and gives "00012".
    const int64_t einheiten = inCent ? SummeInCent(std::fabs(betrag)) : vb::CLngLng(std::fabs(betrag));
    return Betragsfeld(betrag, einheiten, breite, ohneVorzeichen);
}

} // namespace basSubAllg

// ---- Synthesised keys

#include "platform/VbTasten.h"

#include <QApplication>
#include <QKeyEvent>

namespace basSubAllg {

void TasteSenden(uint8_t virtuellerTastencode, int16_t mitUmschalt)
{
    // The target is settled once, so the whole sequence reaches the same widget even if the focus
    // moves while the events wait.
    QWidget* ziel = QApplication::focusWidget();
    if (!ziel)
        ziel = QApplication::activeWindow();
    if (!ziel)
        return;
    const bool umschalt = mitUmschalt != 0;
    Qt::Key taste = vb::TasteAusKeyCode(virtuellerTastencode);
    if (umschalt && taste == Qt::Key_Tab)
        taste = Qt::Key_Backtab;  // what the keyboard reports for Shift+Tab
    const Qt::KeyboardModifiers mod = umschalt ? Qt::ShiftModifier : Qt::NoModifier;
    const QString text = taste == Qt::Key_Tab || taste == Qt::Key_Backtab ? QStringLiteral("\t")
                       : taste == Qt::Key_Return                          ? QStringLiteral("\r")
                                                                          : QString();
    // Qt's event queue takes ownership of posted events, hence the `new` without a delete. Events
    // of equal priority are delivered in posting order, which keeps the key inside the Shift pair.
    if (umschalt)
        QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier));
    QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyPress, taste, mod, text));
    QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyRelease, taste, mod, text));
    if (umschalt)
        QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier));
}

} // namespace basSubAllg
