/*
 * Turns sick notes and persons into packed text rows and back, decides the fee flags, counts fees
 * over the stored rows, and keeps the fee amounts and two settings texts. The flags from Marken go
 * into a Schein, ScheinText places them at fixed positions, and Zaehlwert later reads them there
 * without unpacking the row. MonatsZaehlung and Jahreszaehlung select rows by the same fixed
 * positions, so a change of layout must reach the codec, the keys, the SQL and the counters
 * together. The functions share no state; database and file path come from the caller.
 */
#include "masterdata/Krankenscheinregister.h"

#include "data/Datenbank.h"
#include "data/Gebuehrendatei.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/Satzdatei.h"
#include "platform/vb.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace Krankenscheinregister {

namespace {

// Negative numbers become 0. ziffern(7, 2) gives "07", ziffern(12345, 4) gives "2345".
QString ziffern(int zahl, int breite)
{
    // A number wider than its field keeps its last digits, so the row never grows.
    QString t = QString::number(std::max(zahl, 0)).rightJustified(breite, u'0');
    return t.right(breite);
}

int zahlAus(const QString& t) { return static_cast<int>(vb::Val(t)); }

// The text after the first `marke` up to the next "#" or the end.
QString teilNach(const QString& text, const QString& marke)
{
    const int p = text.indexOf(marke);
    if (p < 0)
        return QString();
    const int anfang = p + marke.size();
    const int ende = text.indexOf(u'#', anfang);
    return ende < 0 ? text.mid(anfang) : text.mid(anfang, ende - anfang);
}

} // namespace

QString Zweistellig(int zahl) { return ziffern(zahl, 2); }

QString ScheinText(const Schein& s)
{
    // The widths add up to kScheinLaenge: 2 + 4 + 1 + 4 + 2 + 10 + 4 + 2 + 2 = 31.
    QString t = QStringLiteral("#1") + ziffern(s.jahr, 4) + ziffern(s.quartal, 1) + ziffern(s.dnNummer, 4)
                + ziffern(s.monat, 2) + s.versNr.left(kVersNrLaenge).leftJustified(kVersNrLaenge, u'0');
    // A default-constructed QChar is the null character; it is written as "0" so that no flag puts
    // an unreadable character into the row.
    for (const QChar c : s.marken)
        t += c.isNull() ? u'0' : c;
    t += ziffern(s.ausstellTag, 2) + ziffern(s.ausstellMonat, 2);
    return t;
}

std::optional<Schein> ScheinAusText(const QString& text)
{
    // The length test must come first, since at() below needs an existing index. Longer texts are
    // accepted and their tail is ignored.
    if (!text.startsWith(QStringLiteral("#1")) || text.size() < kScheinLaenge)
        return std::nullopt;
    Schein s;
    // Offsets here count from 0, while the SQL substr calls and Zaehlwert count from 1: the month
    // at offset 11 is position 12 there.
    s.jahr = zahlAus(text.mid(2, 4));
    s.quartal = zahlAus(text.mid(6, 1));
    s.dnNummer = zahlAus(text.mid(7, 4));
    s.monat = zahlAus(text.mid(11, 2));
    s.versNr = text.mid(13, 10);
    for (int k = 0; k < 4; ++k)
        s.marken[size_t(k)] = text.at(23 + k);
    s.ausstellTag = zahlAus(text.mid(27, 2));
    s.ausstellMonat = zahlAus(text.mid(29, 2));
    return s;
}

QString PersonText(const Person& p)
{
    // At full length this is 2 + 4 + 2 + 25 + 2 + 10 + 2 = 47 characters, the limit in
    // kPersonHoechstlaenge.
    QString t = QStringLiteral("#2") + ziffern(p.dnNummer, 4) + QStringLiteral("#N") + p.name.left(kNameMax)
                + QStringLiteral("#V") + p.versNr.left(kVersNrLaenge);
    if (p.ehegatte)
        t += QStringLiteral("#G");
    return t;
}

std::optional<Person> PersonAusText(const QString& text)
{
    if (!text.startsWith(QStringLiteral("#2")))
        return std::nullopt;
    Person p;
    p.dnNummer = zahlAus(text.mid(2, 4));
    p.name = teilNach(text, QStringLiteral("#N"));
    p.versNr = teilNach(text, QStringLiteral("#V"));
    p.ehegatte = text.contains(QStringLiteral("#G"));
    return p;
}

// The keys use the same zero filling as the row texts, so each is a literal prefix of its rows:
// year 2024, quarter 2, employee 17 gives "#1202420017".
QString Periodenschluessel(int jahr, int quartal) { return QStringLiteral("#1") + ziffern(jahr, 4) + ziffern(quartal, 1); }
QString DNSchluessel(int jahr, int quartal, int dnNummer) { return Periodenschluessel(jahr, quartal) + ziffern(dnNummer, 4); }
QString Jahresschluessel(int jahr) { return QStringLiteral("#1") + ziffern(jahr, 4); }
QString PersonenSchluessel(int dnNummer) { return QStringLiteral("#2") + ziffern(dnNummer, 4); }

int QuartalDesMonats(int monat)
{
    // Without this test the division would give month 0 quarter 1 and month 13 quarter 5.
    if (monat < 1 || monat > 12)
        return 0;
    return (monat - 1) / 3 + 1;
}

std::array<QChar, 4> Marken(const Auswahl& a, Personenart art, bool rueckverrechnen)
{
    std::array<QChar, 4> m{u'0', u'0', u'0', u'0'};
    // The loop stops at Z because verrechnen has no entry for U, which is set separately below.
    for (int k = K; k <= Z; ++k) {
        if (!a.angekreuzt[size_t(k)])
            continue;
        bool gebuehrenfrei = false;
        if (art == Personenart::Kind)
            gebuehrenfrei = a.angehoerigeNichtVerrechnen;
        else
            gebuehrenfrei = !a.verrechnen[size_t(k)];
        // Cancelling takes precedence over fee-free. An employee with K and U ticked gets "1002"
        // when K is charged, "2002" when it is not, and "3002" when cancelling; Zaehlwert makes 1,
        // 0 and -1 of these.
        m[size_t(k)] = rueckverrechnen ? u'3' : gebuehrenfrei ? u'2' : u'1';
    }
    m[U] = a.angekreuzt[U] ? u'2' : u'0';
    return m;
}

int Zaehlwert(const QString& d)
{
    int n = 0;
    // Short rows are counted as far as they reach. Flags "130" cancel out to 0, "110" gives 2.
    for (int pos = 24; pos <= 26 && pos <= d.size(); ++pos) {
        const QChar c = d.at(pos - 1);
        if (c == u'1')
            ++n;
        else if (c == u'3')
            --n;
    }
    return n;
}

namespace {
// Positions 8 to 11 as an employee number, 0 when they are not four digits.
int dnNummerDerZeile(const QString& d)
{
    if (d.size() < 11)
        return 0;
    const QString t = d.mid(7, 4);
    for (const QChar c : t)
        if (!c.isDigit())
            return 0;
    return t.toInt();
}
} // namespace

// A month with more cancellations than charged notes gives an employee a negative count.
std::vector<int> MonatsZaehlung(Datenbank& db, int jahr, int monat)
{
    std::vector<int> zaehlung(10000, 0);
    Abfrage a(db, QStringLiteral("SELECT \"Diverses\" FROM \"Krankenscheine\" "
                                 "WHERE substr(\"Diverses\", 1, 6) = ? AND substr(\"Diverses\", 12, 2) = ? ORDER BY \"ID\""));
    a.bind({Jahresschluessel(jahr), Zweistellig(monat)});
    a.ausfuehren();
    while (a.naechste()) {
        const QString d = a.wert(0).toString();
        const int n = Zaehlwert(d);
        if (n == 0)
            continue;
        // An employee number outside 1 to 9999 would index outside the counts.
        const int dn = dnNummerDerZeile(d);
        if (dn < 1 || dn > 9999)
            continue;
        zaehlung[size_t(dn)] += n;
    }
    return zaehlung;
}

// The employee number is not looked at here, so a row that MonatsZaehlung leaves out for its
// number still counts.
std::array<int, 13> Jahreszaehlung(Datenbank& db, int jahr)
{
    std::array<int, 13> z{};
    Abfrage a(db, QStringLiteral("SELECT \"Diverses\" FROM \"Krankenscheine\" WHERE substr(\"Diverses\", 1, 6) = ?"));
    a.bind(Jahresschluessel(jahr));
    a.ausfuehren();
    while (a.naechste()) {
        const QString d = a.wert(0).toString();
        const int n = Zaehlwert(d);
        if (n == 0)
            continue;
        const int monat = zahlAus(d.mid(11, 2));
        if (monat >= 1 && monat <= 12)
            z[size_t(monat)] += n;
    }
    return z;
}

Gebuehren GebuehrenLesen(const QString& pfad)
{
    Gebuehren g{};
    Satzdatei d(pfad, Gebuehrendatei::kSatzlaenge);
    d.oeffnen();
    // The zero records must be written before the loop below, which reads all twelve.
    if (d.groesse() == 0) {
        for (int m = 1; m <= 12; ++m)
            d.schreiben(m, QByteArray(Gebuehrendatei::kSatzlaenge, '\0'));
    }
    for (int m = 1; m <= 12; ++m) {
        const Gebuehrendatei::Satz s = Gebuehrendatei::SatzAusBytes(d.lesen(m));
        for (int k = 0; k < 4; ++k)
            g[size_t(m)][size_t(k)] = double(s[size_t(k)]);
    }
    d.schliessen();
    return g;
}

void GebuehrenSchreiben(const QString& pfad, const Gebuehren& g)
{
    // Every amount of months 1 to 12 is checked; month 0 is neither checked nor stored.
    bool alleNull = true;
    for (int m = 1; m <= 12; ++m)
        for (int k = 0; k < 4; ++k)
            alleNull = alleNull && g[size_t(m)][size_t(k)] == 0;
    if (alleNull) {
        // Through the held handle, as every name of the working directory.
        if (Ortsrechte::Vorhanden(pfad) && !QFile::remove(Ortsrechte::Durchgriff(pfad)))
            throw Pfade::Dateifehler(75, pfad);
        return;
    }
    // Written beside and renamed, so a failed write leaves the old amounts as they were.
    const QString neu = pfad + QStringLiteral(".neu");
    // A leftover from an interrupted write is removed, so the new file holds only these twelve
    // records.
    QFile::remove(Ortsrechte::Durchgriff(neu));
    {
        Satzdatei d(neu, Gebuehrendatei::kSatzlaenge);
        d.oeffnen();
        for (int m = 1; m <= 12; ++m) {
            Gebuehrendatei::Satz s{};
            // Amounts are narrowed to single precision, so 0.1 reads back as the nearest float and
            // not as the same double.
            for (int k = 0; k < 4; ++k)
                s[size_t(k)] = static_cast<float>(g[size_t(m)][size_t(k)]);
            d.schreiben(m, Gebuehrendatei::SatzBytes(s));
        }
        // The file is closed, and its object gone with the block, before the rename below.
        d.schliessen();
    }
    if (!Pfade::ErsetzenDurch(neu, pfad)) {
        QFile::remove(Ortsrechte::Durchgriff(neu));
        throw Pfade::Dateifehler(75, pfad);
    }
}

QStringList VorgabenTeilen(const QString& text)
{
    QStringList items;
    if (text.contains(u'#'))
        items = vb::Split(text, QStringLiteral("#"));
    // Missing items are filled up here, while EinstellungenTeilen drops a short text altogether.
    while (items.size() < 8)
        items.append(QString());
    return items.mid(0, 8);
}

QStringList EinstellungenTeilen(const QString& text)
{
    QStringList items = vb::Split(text, QStringLiteral("#"));
    // Ten items or fewer yield eleven empty ones; the items present are not kept.
    if (items.size() < 11)
        items = QStringList(11, QString());
    return items.mid(0, 11);
}

// The last item also gets its "#", so eight empty items give "########" and VorgabenTeilen still
// recognises the text as a list.
QString Verbinden(const QStringList& items)
{
    QString t;
    for (const QString& i : items)
        t += i + u'#';
    return t;
}

} // namespace Krankenscheinregister
