#include "monthend/Zahlungsauftrag.h"

#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Fehler.h"
#include "platform/vb.h"

#include <algorithm>

namespace Zahlungsauftrag {

namespace {

QString ohneFuehrendeNullen(const QString& t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == u'0')
        ++i;
    return t.mid(i);
}

QString gepolstert(int zahl, int stellen)
{
    const QString z = QString::number(std::abs(zahl)).rightJustified(stellen, u'0');
    return zahl < 0 ? u'-' + z : z;
}

QString ohneDienstzeichen(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (const QChar c : text)
        if (c != u'\'' && c != u'+' && c != u'#' && c != u':' && c != u'?')
            r += c;
    return r;
}

// One segment: its parts and the terminator.
void segment(QString& d, const QString& inhalt)
{
    d += inhalt;
    d += u'\'';
}

} // namespace

QString Zeichensatzgerecht(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
            r += u' ';
            continue;
        }
        if (u <= 0xFF) {
            r += c;
            continue;
        }
        if (c.isSurrogate()) {
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            continue;  // outside the basic plane: no close letter
        }
        switch (u) {
        case 0x20AC: r += QLatin1String("EUR"); continue;
        case 0x0152: r += QLatin1String("OE"); continue;
        case 0x0153: r += QLatin1String("oe"); continue;
        case 0x0141: r += u'L'; continue;
        case 0x0142: r += u'l'; continue;
        case 0x0110: r += u'D'; continue;
        case 0x0111: r += u'd'; continue;
        case 0x0131: r += u'i'; continue;
        case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: r += u'\''; continue;
        case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: r += u'"'; continue;
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212: r += u'-'; continue;
        default: break;
        }
        // The letter without its marks ("š" is "s" and a caron), or the compatibility form ("ﬁ" is
        // "fi"); what still lies outside the set is left out.
        for (const QChar t : QString(c).normalized(QString::NormalizationForm_KD))
            if (t.unicode() >= 0x20 && t.unicode() <= 0xFF && t.category() != QChar::Mark_NonSpacing)
                r += t;
    }
    return r;
}

QString TextBereinigen(const QString& text_)
{
    const QString text = Zeichensatzgerecht(text_);
    // Blanks only, as the fields are typed; other white space became blanks above.
    qsizetype a = 0, e = text.size();
    while (a < e && text[a] == u' ')
        ++a;
    while (e > a && text[e - 1] == u' ')
        --e;
    return ohneDienstzeichen(text.mid(a, e - a));
}

QString Auftragsreferenz(int ordner, int jahr, int dateitag, int dateizaehler)
{
    return gepolstert(ordner, 3) + QString::number(jahr) + gepolstert(dateitag, 3) + gepolstert(dateizaehler, 2);
}

QString Betrag(double wert)
{
    QString t = QString::number(basLohn::Runden(wert), 'f', 2);
    if (t == QStringLiteral("-0.00"))
        t = QStringLiteral("0.00");
    return t.replace(u'.', u',');
}

QString Referenz(const Vorgaben& v)
{
    return Auftragsreferenz(v.ordner, v.ausstellungsdatum.year(), v.dateitag, v.dateizaehler);
}

int Segmentzahl(int payees, bool abrechnung)
{
    return 11 + (abrechnung ? 9 : 5) * payees + 4;
}

QString Firmenname(int betrieb)
{
    const size_t i = size_t(betrieb >= 1 && betrieb <= 20 ? betrieb : 21);
    if (gFirmenname[i] == QStringLiteral("Gesamtbetrieb"))
        return gFirmenname[1];
    return gFirmenname[i];
}

QByteArray Erstellen(const std::vector<Ueberweisungssatz>& saetze, const Vorgaben& v)
{
    const QString firma = TextBereinigen(v.firmenname);
    const QString sender = TextBereinigen(v.bank.absenderkennung);
    const QString empfaenger = TextBereinigen(v.bank.bankkennung).toUpper();
    const QString konto = ohneFuehrendeNullen(v.bank.kontonummer.trimmed());
    const QString blz = v.bank.blz.trimmed();
    // The paying account stands in the file as it is stored; anything but digits would break the
    // segments that carry it.
    auto ziffern = [](const QString& t) { return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }); };
    if (!ziffern(konto) || !ziffern(blz) || blz.isEmpty())
        throw OrvFehler(QStringLiteral("Die Kontonummer oder die Bankleitzahl der Bank \"%1\" des Betriebs ist keine Zahl. Bitte "
                                       "korrigieren Sie die Bankverbindung in den Firmenstammdaten. Die Datei wurde nicht erstellt.")
                            .arg(v.bank.name),
                        QStringLiteral("Datei erstellen"));
    const QString ref = Referenz(v);
    const QString allgemeinerZweck = TextBereinigen(v.verwendungszweck);
    // The running total is rounded after each addition, as the bank adds the amounts it reads.
    double summe = 0;
    for (const Ueberweisungssatz& s : saetze)
        summe = basLohn::Runden(summe + basLohn::ZahlAusText(s.betrag));
    const QString gesamt = Betrag(summe);
    // The execution date is the debit date where it lies after the issue date; a debit date on or
    // before the issue, or none at all (a caller that gives none), executes on the issue date, as
    // the files written so far do. The transfer window never comes here with a date its field did
    // not take: its run names the field first.
    const QDate ausf = v.abbuchungsdatum.isValid() && v.abbuchungsdatum > v.ausstellungsdatum ? v.abbuchungsdatum
                                                                                            : v.ausstellungsdatum;
    const QString institut = v.mai2003 ? QStringLiteral("+:::") : QStringLiteral("+");

    QString d;
    d.reserve(400 + qsizetype(saetze.size()) * (v.abrechnung ? 1000 : 160));
    d += QStringLiteral("UNA:+,? '");
    segment(d, QStringLiteral("UNB+UNOC:3+") + sender + u'+' + empfaenger + u'+' + v.ausstellungsdatum.toString(QStringLiteral("yyMMdd"))
                   + u':' + v.jetzt.time().toString(QStringLiteral("HHmm")) + u'+' + ref);
    segment(d, QStringLiteral("UNH+P") + ref + QStringLiteral("+PAYMUL:D:96A:UN"));
    segment(d, QStringLiteral("BGM+452+PP") + ref + QStringLiteral("+9"));
    segment(d, QStringLiteral("DTM+137:") + v.ausstellungsdatum.toString(QStringLiteral("yyyyMMdd"))
                   + v.jetzt.time().toString(QStringLiteral("HHmmss")) + (v.mai2003 ? QStringLiteral(":203") : QStringLiteral(":204")));
    segment(d, QStringLiteral("FII+MR+") + konto + institut + blz + QStringLiteral("+AT"));
    segment(d, QStringLiteral("NAD+MS"));
    segment(d, QStringLiteral("LIN+1"));
    segment(d, QStringLiteral("DTM+203:") + ausf.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(":102"));
    segment(d, QStringLiteral("RFF+AEK:") + ref);
    segment(d, QStringLiteral("BUS++DO++TRF"));
    segment(d, QStringLiteral("MOA+9:") + gesamt + QStringLiteral(":EUR"));
    segment(d, QStringLiteral("FII+OR+") + konto + u':' + firma + (v.mai2003 ? QStringLiteral("::EUR+:::") : QStringLiteral("+")) + blz
                   + QStringLiteral("+AT"));

    int i = 0;
    for (const Ueberweisungssatz& s : saetze) {
        ++i;
        const QString nr = QString::number(i);
        segment(d, QStringLiteral("SEQ++") + nr);
        segment(d, QStringLiteral("MOA+9:") + QString(s.betrag).replace(u'.', u',') + QStringLiteral(":EUR"));
        segment(d, QStringLiteral("RFF+CR:") + nr);
        QString zweck = s.zweck.isEmpty() ? allgemeinerZweck : s.zweck;
        if (zweck.isEmpty())
            zweck = QStringLiteral("Lohnüberw.");
        segment(d, QStringLiteral("RFF+PQ:") + zweck);
        segment(d, QStringLiteral("FII+BF+") + s.kontonummer + u':' + s.name + institut + QString::number(s.blz) + QStringLiteral("+AT"));
        if (v.abrechnung) {
            Textzeilen l = v.abrechnungszeilen ? v.abrechnungszeilen(int(vb::Val(s.dnText))) : Textzeilen{};
            // The statement's lines keep their layout (no trimming) but not a service character.
            for (QString& zeile : l)
                zeile = ohneDienstzeichen(Zeichensatzgerecht(zeile));
            segment(d, QStringLiteral("PRC+11"));
            segment(d, QStringLiteral("FTX+PMD+++") + l[1] + u':' + l[2] + u':' + l[3] + u':' + l[4] + u':' + l[5]);
            segment(d, QStringLiteral("FTX+PMD+++") + l[6] + u':' + l[7] + u':' + l[8] + u':' + l[9] + u':' + l[10]);
            segment(d, QStringLiteral("FTX+PMD+++") + l[11] + u':' + l[12] + u':' + l[13] + u':' + l[14]);
        }
    }

    segment(d, QStringLiteral("CNT+1:") + gesamt);
    segment(d, QStringLiteral("CNT+2:1"));
    segment(d, QStringLiteral("CNT+39:") + QString::number(saetze.size()));
    segment(d, QStringLiteral("UNT+") + QString::number(Segmentzahl(int(saetze.size()), v.abrechnung)) + QStringLiteral("+P") + ref);
    segment(d, QStringLiteral("UNZ+1+") + ref);
    // The texts come from typed fields: a line break among them must not split a segment, and a
    // character the set lacks must not become "?", the release character.
    return Zeichensatzgerecht(d).toLatin1();
}

} // namespace Zahlungsauftrag
