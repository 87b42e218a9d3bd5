/*
 * Turns the text lines of an interface file into rows of `Zeiten`. Bytes are read and decoded, the
 * separator found, the lines split into normalised values, and each line checked into a
 * Pruefzeile; lines without an error become rows, inserted in one transaction. Vorgaben ties the
 * steps together: it says which raw column holds which value and which foreign number stands for
 * which own pay type. The checks reach the employee data through callbacks, so only IndexKontext
 * and IndexAngaben touch the global employee index. ZeilePruefen reports bad values as error
 * numbers, while file and database failures are thrown.
 */
#include "masterdata/Zeitenimport.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/Zeichensatz.h"
#include "platform/vb.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace Zeitenimport {

namespace {

// A numeric value in [unten, oben] rounded to a whole number, or no value: a huge, negative or
// non-finite value is faulty, never narrowed.
std::optional<int> ganzzahl(double wert, int unten, int oben)
{
    // The range is tested on the double because converting an out-of-range double to int is
    // undefined. The half-unit margin lets through values that may still round into the range.
    if (!std::isfinite(wert) || wert < double(unten) - 0.5 || wert >= double(oben) + 0.5)
        return std::nullopt;
    const int r = int(vb::RundenGerade(wert));
    // A value on the margin can round out of the range: with a lower limit of 1, 0.5 passes the
    // first test and is refused here if it rounds to 0.
    if (r < unten || r > oben)
        return std::nullopt;
    return r;
}

// The numeric value of a text of the file; a number beyond the runtime's range (which Val reports
// as an overflow) is no value (NaN), so the range checks refuse it.
double wertVon(const QString& text)
{
    try {
        return vb::Val(text);
    } catch (const std::exception&) {
        return std::nan("");
    }
}

// Same rule as wertVon, for quantities read by basLohn: a text that makes the conversion throw
// becomes NaN, so one bad value marks its line faulty instead of ending the whole check.
double zahlAusText(const QString& text)
{
    try {
        return basLohn::ZahlAusText(text);
    } catch (const std::exception&) {
        return std::nan("");
    }
}

QString zweistellig(int n) { return vb::Format(double(n), QStringLiteral("00")); }

// Field numbers count from 1 and the list from 0, so field 1 is werte[0]. Field 0 (not assigned)
// and a field past the end give an empty value.
QString wertAn(const QStringList& werte, int feld)
{
    return feld >= 1 && feld <= werte.size() ? werte[feld - 1] : QString();
}

} // namespace

QStringList ZeilenAusBytes(const QByteArray& bytes)
{
    const QString text = vb::TextDekodieren(bytes, vb::Zeichensatz::Windows1252);
    // split gives an empty last element when the text ends in LF, and a single empty element for
    // an empty file; the latter therefore ends as an empty list.
    QStringList zeilen = text.split(u'\n');
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();  // the end of the last line, not an empty line of its own
    for (QString& z : zeilen)
        if (z.endsWith(u'\r'))
            z.chop(1);
    return zeilen;
}

QStringList DateiLesen(const QString& pfad)
{
    const QFileInfo info(pfad);
    if (!info.exists() || !info.isFile())
        throw OrvMeldung(kNichtVorhanden, vb::vbCritical);
    if (info.size() > kHoechsteDateigroesse)
        throw OrvMeldung(kZuGross, vb::vbCritical);
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(pfad));
    // Reads one byte more than the limit, so a file that grew after the size query above is still
    // noticed, and memory use stays bounded.
    const QByteArray bytes = f.read(kHoechsteDateigroesse + 1);
    if (bytes.size() > kHoechsteDateigroesse)
        throw OrvMeldung(kZuGross, vb::vbCritical);
    return ZeilenAusBytes(bytes);
}

std::optional<Trennung> TrennzeichenErmitteln(const QStringList& zeilen)
{
    QStringList erste;
    for (const QString& z : zeilen) {
        if (!z.isEmpty())
            erste << z;
        if (erste.size() == 3)
            break;
    }
    // value() gives an empty string for a line that isn't there. A file with a single non-empty
    // line thus has a count of 0 in z2 and finds no separator.
    const QString z1 = erste.value(0), z2 = erste.value(1);
    for (QChar c : {QChar(9), QChar(u';'), QChar(u',')}) {
        const qsizetype c1 = z1.count(c), c2 = z2.count(c);
        // More than 3 separators means at least 5 fields, one for each value to be assigned: 4
        // semicolons in both lines give 5 fields.
        if (c1 > 3 && c1 == c2) {
            // Too many fields end the search at once; the remaining separators are not tried.
            if (c1 + 1 > kHoechsteFelderzahl)
                return std::nullopt;
            return Trennung{c, int(c1 + 1)};
        }
    }
    return std::nullopt;
}

QString Normalisieren(QString wert)
{
    // Must come before the replacement, which would turn the leading "." into "," and hide it from
    // this test: ".5" becomes "0.5", then "0,5".
    if (wert.startsWith(u'.'))
        wert.prepend(u'0');
    wert.replace(u'.', u',');
    return wert;
}

Rohdaten Aufteilen(const QStringList& zeilen, const Trennung& t, bool infozeile)
{
    // Counts the same lines the loop below splits, the info line included, in 64 bits so the
    // product cannot overflow. With 10 fields, 200,000 lines are still accepted and 200,001 are
    // refused.
    qint64 datenzeilen = 0;
    for (const QString& zeile : zeilen)
        datenzeilen += zeile.size() > 8 ? 1 : 0;
    if (datenzeilen * std::max(t.felder, 1) > kHoechsteWertezahl)
        throw OrvMeldung(kZuGross, vb::vbCritical);
    Rohdaten r;
    r.felder = t.felder;
    for (int i = 1; i <= t.felder + 1; ++i)
        r.titel << QStringLiteral("Feld%1").arg(i);
    bool erste = true;
    for (const QString& zeile : zeilen) {
        if (zeile.size() <= 8)
            continue;
        QStringList werte;
        werte.reserve(t.felder);
        qsizetype start = 0;
        for (int f = 0; f < t.felder; ++f) {
            // Every row gets exactly t.felder values: missing ones are filled with empty strings,
            // surplus ones dropped. The comparison is > and not >= because start equals the size
            // when the line ends in a separator, and that last empty field is a real one.
            if (start > zeile.size()) {
                werte << QString();
                continue;
            }
            qsizetype ende = zeile.indexOf(t.zeichen, start);
            if (ende < 0)
                ende = zeile.size();
            werte << Normalisieren(zeile.mid(start, ende - start));
            start = ende + 1;
        }
        // The info line is the first line longer than 8 characters, not necessarily the first of
        // the file. It only supplies titles and is not kept as data.
        if (erste && infozeile) {
            for (int i = 0; i < 5 && i < werte.size(); ++i)
                r.titel[i] = werte[i];
        } else {
            r.zeilen.push_back(std::move(werte));
        }
        erste = false;
    }
    return r;
}

// ---- Settings

Vorgaben VorgabenLesen(const QString& text)
{
    // A fresh Vorgaben has both options on and nothing assigned; this is what a folder without
    // stored settings starts with.
    Vorgaben v;
    if (text.size() <= 5)
        return v;
    const QStringList eintraege = text.split(u'#');
    // Entry 0 holds the five field numbers and the two options; entry k after it belongs to own
    // pay type k. Padding keeps the fixed indexes below valid when the stored text is shorter.
    QStringList e0 = eintraege.value(0).split(u'+');
    while (e0.size() < 8)
        e0 << QString();
    for (int i = 0; i < 5; ++i)
        v.felder[size_t(i)] = ganzzahl(wertVon(e0[i]), 0, 99).value_or(0);
    v.infozeile = e0[5] == QStringLiteral("1");
    v.ohneKomma = e0[6] == QStringLiteral("1");
    for (int k = 1; k <= kLohnarten - 1 && k < eintraege.size(); ++k) {
        QStringList e = eintraege[k].split(u'+');
        while (e.size() < 2)
            e << QString();
        // The editor admits 1 to 255: anything else stored is no assignment.
        if (const auto n = ganzzahl(wertVon(e[0]), 1, 255)) {
            // The "J"/"N" mark is taken over only together with a valid foreign number; otherwise
            // both stay at their defaults.
            v.fremdNr[size_t(k)] = *n;
            v.abr[size_t(k)] = e[1].left(1);
        }
    }
    return v;
}

QString VorgabenText(const Vorgaben& v)
{
    // Fields 1 to 5 with both options on give "1+2+3+4+5+1+1+#". Each pay type follows as
    // "17+J+#", or "++#" without number and mark; these empty entries must be written, since the
    // position alone tells the pay type.
    QString t;
    for (int f : v.felder)
        t += QString::number(f) + u'+';
    t += QLatin1StringView(v.infozeile ? "1+" : "0+");
    t += QLatin1StringView(v.ohneKomma ? "1+#" : "0+#");
    for (int k = 1; k <= kLohnarten; ++k) {
        const int n = v.fremdNr[size_t(k)];
        t += (n > 0 ? QString::number(n) : QString()) + u'+' + v.abr[size_t(k)] + QStringLiteral("+#");
    }
    return t;
}

const std::array<QString, 5>& Feldnamen()
{
    static const std::array<QString, 5> namen{QStringLiteral("DN-Nummer"), QStringLiteral("von Tag"),
                                              QStringLiteral("bis Tag"), QStringLiteral("Lohnart"),
                                              QStringLiteral("Menge")};
    return namen;
}

QStringList ZuordnungPruefen(const std::array<int, 5>& felder, int felderzahl)
{
    QStringList meldungen;
    // felderzahl + 1 is accepted, in step with the extra title Aufteilen makes. That column has no
    // value, so wertAn returns an empty string for it.
    for (size_t i = 0; i < 5; ++i)
        if (felder[i] < 1 || felder[i] > felderzahl + 1)
            meldungen << QStringLiteral("Sie haben unter '") + Feldnamen()[i] + QStringLiteral("' unzutreffend zugeordnet!");
    return meldungen;
}

QString EinstellungenPruefen(const std::array<int, 5>& felder, const std::vector<Zuordnungszeile>& zeilen,
                             Vorgaben& ergebnis)
{
    // `ergebnis` is filled while checking, so after a message it may be half changed; it counts
    // only when the returned text is empty.
    for (size_t i = 0; i < 5; ++i) {
        ergebnis.felder[i] = felder[i];
        if (felder[i] <= 0)
            return QStringLiteral("Sie haben nicht oder nicht vollständig zugeordnet!");
        for (size_t j = 0; j < 5; ++j)
            if (j != i && felder[j] == felder[i])
                return QStringLiteral("Sie haben Zuordnungen wiederholt!");
    }
    std::array<bool, kLohnarten + 1> gelistet{};
    std::array<int, kLohnarten + 1> fremd{};
    for (const Zuordnungszeile& z : zeilen) {
        // The own pay type is read from the first two characters, so "05  Fahrtkosten" gives 5.
        // Rows without such a number are passed over, and if a pay type is listed twice the later
        // row wins.
        const auto lohnart = ganzzahl(wertVon(z.lohnart.left(2)), 1, kLohnarten);
        if (!lohnart)
            continue;
        gelistet[size_t(*lohnart)] = true;
        fremd[size_t(*lohnart)] = ganzzahl(wertVon(z.fremdNr), 0, 255).value_or(0);
        ergebnis.abr[size_t(*lohnart)] = z.abr.left(1);
    }
    bool irgendeine = false;
    for (int k = 1; k <= kLohnarten; ++k) {
        if (fremd[size_t(k)] <= 0)
            continue;
        irgendeine = true;
        // A foreign number may belong to one own pay type only, because ZeilePruefen takes the
        // first match. The message names the foreign number, not the own one.
        for (int j = 1; j <= kLohnarten; ++j)
            if (j != k && fremd[size_t(j)] == fremd[size_t(k)])
                return QStringLiteral("Sie haben Lohnart %1 mehrmals zugeordnet!").arg(fremd[size_t(k)]);
    }
    // A mapping with no numbers at all may be saved. Once one pay type has a number, every listed
    // one needs it; a number outside 0 to 255 was set to 0 above and counts as missing.
    if (irgendeine)
        for (int k = 1; k <= kLohnarten; ++k)
            if (gelistet[size_t(k)] && fremd[size_t(k)] <= 0)
                return QStringLiteral("Sie haben zu Lohnart ") + zweistellig(k) + QStringLiteral(" keine Zuordnung eingegeben!");
    // Replaces the whole mapping: pay types not in the grid lose an earlier number.
    ergebnis.fremdNr = fremd;
    return {};
}

// ---- Checks

Pruefzeile ZeilePruefen(const QStringList& werte, const Vorgaben& v, const Pruefkontext& k)
{
    // Each column first takes the raw text and is overwritten with the formatted value on success,
    // so the grid shows a faulty value as it stood in the file. The numbers in p stay 0 for what
    // failed.
    Pruefzeile p;
    QStringList fehler;
    const QString dn = wertAn(werte, v.felder[0]), von = wertAn(werte, v.felder[1]), bis = wertAn(werte, v.felder[2]),
                  la = wertAn(werte, v.felder[3]), menge = wertAn(werte, v.felder[4]);
    // 1: the employee.
    p.spalten[0] = dn;
    if (const auto n = ganzzahl(wertVon(dn), 1, 9999)) {
        const QString text = k.dnText ? k.dnText(*n).left(20) : QString();
        // An index text under 7 characters counts as no usable employee. A missing dnZulaessig
        // callback means no restriction, whereas a missing dnText refuses every employee.
        if (text.size() >= 7 && (!k.dnZulaessig || k.dnZulaessig(*n))) {
            p.dnNummer = *n;
            p.spalten[0] = text;
        } else {
            fehler << QStringLiteral("1");
        }
    } else {
        fehler << QStringLiteral("1");
    }
    // 2, 3: the days.
    auto tag = [&](const QString& wert, int spalte, int& ziel, const char* nummer) {
        p.spalten[size_t(spalte)] = wert;
        const auto t = ganzzahl(wertVon(wert), 1, 31);
        // The length is tested as well as the number: "7" and "07" are accepted, "007" is not.
        if (t && wert.size() <= 2) {
            ziel = *t;
            p.spalten[size_t(spalte)] = zweistellig(*t);
        } else {
            fehler << QString::fromLatin1(nummer);
        }
    };
    tag(von, 1, p.vonTag, "2");
    tag(bis, 2, p.bisTag, "3");
    // 4: the pay type through the mapping.
    p.spalten[3] = la;
    // 0 marks an unassigned pay type in fremdNr, so a 0 from the file must not be looked up: it
    // would match the first own pay type without an assignment.
    if (const auto fremd = ganzzahl(wertVon(la), -29999, 29999); fremd && *fremd != 0) {
        for (int own = 1; own <= Zeitenerfassung::kLetzteFesteLohnart; ++own)
            if (v.fremdNr[size_t(own)] == *fremd) {
                p.lohnart = own;
                break;
            }
    }
    if (p.lohnart > 0)
        p.spalten[3] = zweistellig(p.lohnart) + u' ' + (k.lohnartName ? k.lohnartName(p.lohnart) : QString());
    else
        fehler << QStringLiteral("4");
    // 5: the quantity.
    p.spalten[4] = menge;
    bool mengeGut = false;
    // With this option the file gives hundredths: 1250 becomes 12.50.
    if (v.ohneKomma) {
        const double wert = wertVon(menge);
        if (std::isfinite(wert) && wert != 0 && wert <= 9999999 && wert >= -9999999) {
            const double m = basLohn::RundenDouble(wert / 100.0);
            p.spalten[4] = vb::Format(m, QStringLiteral("#,##0.00"));
            // Needs p.lohnart, so the pay type must be resolved before the quantity. A file value
            // of 10, that is 0.10, or a negative one is accepted for pay type 69 only.
            mengeGut = m != 0 && (m >= 0.16 || p.lohnart == 69);
            if (mengeGut)
                p.menge = m;
        }
    } else {
        const double wert = zahlAusText(menge);
        if (std::isfinite(wert) && wert != 0 && std::abs(wert) <= 99999) {
            p.menge = basLohn::RundenDouble(wert);
            p.spalten[4] = vb::Format(p.menge, QStringLiteral("#,##0.00"));
            mengeGut = true;
        }
    }
    if (!mengeGut) {
        fehler << QStringLiteral("5");
        p.menge = 0;
    }
    // Faulty employee and pay type give "1, 4". An empty column is what fehlerhaft() takes as a
    // good line, so every refusal must add its number.
    p.spalten[5] = fehler.join(QStringLiteral(", "));
    return p;
}

std::vector<Zeitenerfassung::Zeile> ZeilenBilden(const std::vector<Pruefzeile>& zeilen, const Vorgaben& v, int jahr,
                                                 int monat, int betrieb,
                                                 const std::function<DNAngaben(int dn)>& angaben)
{
    std::vector<Zeitenerfassung::Zeile> rows;
    if (monat < 1 || monat > 12)
        return rows;
    rows.reserve(zeilen.size());
    for (const Pruefzeile& p : zeilen) {
        if (p.fehlerhaft() || p.dnNummer < 1 || p.lohnart < 1)
            continue;
        // Called once per good line, and `angaben` must be set: an empty std::function throws when
        // called.
        const DNAngaben a = angaben(p.dnNummer);
        Zeitenerfassung::Zeile z;
        z.dnNummer = p.dnNummer;
        z.jahr = jahr;
        z.betrieb = Zeitenerfassung::BetriebDerZeile(betrieb, a.betrieb);
        z.kostentraeger = 0;
        z.monat = monat;
        z.vonTag = p.vonTag;
        z.bisTag = p.bisTag;
        z.lohnart = p.lohnart;
        z.menge = p.menge;
        // Only "N" makes the row recorded only; "J" and an empty mark both send it to the payroll
        // run.
        z.abrechnung = v.abr[size_t(p.lohnart)] == QStringLiteral("N") ? 1 : 0;
        // Position 70 is passed as the sickness setting and 71 as the vacation setting; both
        // parameters are bool, so the compiler would not notice a swap.
        z.jahrAnsprueche = Zeitenerfassung::JahrAnsprueche(
            p.lohnart, jahr, monat, p.vonTag, a.eintritt, basLohn::SchalterAnStelle(a.einstellungen, 70) != 0,
            basLohn::SchalterAnStelle(a.einstellungen, 71) != 0);
        z.beschaeftigungNummer = a.beschaeftigungNummer;
        rows.push_back(z);
    }
    return rows;
}

int Uebernehmen(Datenbank& db, const std::vector<Zeitenerfassung::Zeile>& zeilen)
{
    Schreibvorgang t(db);
    Abfrage a(db, QStringLiteral(
                      "INSERT INTO \"Zeiten\" (\"Jahr\", \"Monat\", \"JahrAnsprüche\", \"Betrieb\", \"DNNummer\", "
                      "\"BeschäftigungNummer\", \"Kostenträger\", \"Lohnart\", \"vonTag\", \"bisTag\", \"Menge\", "
                      "\"Abrechnung\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Zeitenerfassung::Zeile& z : zeilen) {
        // Throws before bestaetigen is reached, so one bad month stops the whole take-over,
        // including rows already inserted.
        if (z.monat < 1 || z.monat > 12)
            throw OrvFehler(QStringLiteral("Für das Monat %1 können keine Zeiten gespeichert werden.").arg(z.monat));
        // The values go to the placeholders by position, so this order must follow the column list
        // above exactly.
        a.bind(QVariantList{z.jahr, z.monat, z.jahrAnsprueche, z.betrieb, z.dnNummer, z.beschaeftigungNummer,
                            z.kostentraeger, z.lohnart, z.vonTag, z.bisTag, z.menge, z.abrechnung})
            .ausfuehren();
    }
    t.bestaetigen();
    return int(zeilen.size());
}

QString VorgabenTextLesen(Datenbank& db)
{
    // The import settings are kept in the column "Kostenstellen". A NULL there becomes an empty
    // text, which VorgabenLesen turns into the defaults.
    return basSubAllg::NullAlsLeer(
        db.wert(QStringLiteral("SELECT \"Kostenstellen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = ?"), {2}));
}

void VorgabenTextSchreiben(Datenbank& db, const QString& text)
{
    // An UPDATE that matches no row is not an SQL error; without the count a missing row 2 would
    // lose the settings silently.
    if (db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Kostenstellen\" = ? WHERE \"ID\" = ?"),
                      {text, 2})
        != 1)
        throw OrvFehler(QStringLiteral("Die Einstellungen der Datenübernahme können nicht gespeichert werden."));
}

Pruefkontext IndexKontext(int jahr, int monat, int betrieb, const Zeitenerfassung::Lohnartnamen& namen)
{
    Pruefkontext k;
    k.dnText = [](int dn) {
        if (dn < 1 || dn >= int(gDNZuname.size()) || gDNZuname[size_t(dn)].isEmpty())
            return QString();
        return basStammdaten::DNNummerUndName(dn).left(20);
    };
    // Captures month and firm by value but reads the global index at each call, so it follows
    // later changes of the index. Firm 0 means no firm is chosen and skips the firm comparison.
    k.dnZulaessig = [jahr, monat, betrieb](int dn) {
        if (dn < 1 || dn >= int(gDNEintritt.size()))
            return false;
        if (betrieb != 0 && dn < int(gDNBetrieb.size()) && gDNBetrieb[size_t(dn)] != betrieb)
            return false;
        const QDate eintritt = basSubAllg::ZahlAlsDatum(double(gDNEintritt[size_t(dn)]));
        const int16_t aus = dn < int(gDNAustritt.size()) ? gDNAustritt[size_t(dn)] : 0;
        // A stored 0 means no exit date; it is passed on as a null date because converting it
        // would give a real day.
        const QDate austritt = aus ? basSubAllg::ZahlAlsDatum(double(aus)) : QDate();
        return Zeitenerfassung::BeschaeftigungImMonat(eintritt, austritt, jahr, monat);
    };
    k.lohnartName = [namen](int la) { return la >= 1 && la < int(namen.size()) ? namen[size_t(la)] : QString(); };
    return k;
}

DNAngaben IndexAngaben(int dn)
{
    DNAngaben a;
    if (dn < 1 || dn >= int(gDNEintritt.size()))
        return a;
    // Must run before gDNAllgemein is read, which otherwise would not hold this employee's data.
    // The settings string is the part before the first "#".
    basStammdaten::DNDatenEntpacken(int16_t(dn));
    a.einstellungen = gDNAllgemein.section(u'#', 0, 0);
    a.eintritt = basSubAllg::ZahlAlsDatum(double(gDNEintritt[size_t(dn)]));
    a.betrieb = dn < int(gDNBetrieb.size()) ? gDNBetrieb[size_t(dn)] : 0;
    a.beschaeftigungNummer = dn < int(gDNBeschaeftigungNummer.size()) ? gDNBeschaeftigungNummer[size_t(dn)] : 0;
    return a;
}

} // namespace Zeitenimport
