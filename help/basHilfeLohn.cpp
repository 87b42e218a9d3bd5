/*
 * Turns keyed help topics into rich text. On the first access the resource files are parsed into
 * one process-wide table, where a topic is a list of text pieces, some followed by a placeholder.
 * A fetch resolves a chapter-10 key to its target, joins the pieces with values asked from the
 * registered source, and then converts the markup or hands it out raw. Errors in the help files
 * end the program while the table loads, whereas a fetch with an unknown key gives an empty raw
 * text. The value source has to be registered before the first fetch that needs it.
 */
#include "help/basHilfeLohn.h"

#include "help/Programmbeschreibung.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/vb.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <vector>

namespace basHilfeLohn {

namespace {

// These sizes bound both the table and the key check. Chapters run from 0 to 10, though place 9 is
// not loaded and chapter 10 holds only references, which are kept apart in aktuelles.
constexpr int kKapitel = 11, kAbschnitte = 10, kThemen = 32;

// What stands between the fixed pieces of a topic.
enum Platzhalter : int {
    Keiner = 0,
    FettAn, FettAus,
    Jahr, HbgTag, Hbg30, Hbg60, GgTag, GgMonat, FreigrenzeSZ, KirchenbeitragMax,
    // The ranges are computed so that a number can be turned back into an array index: Pendler1 is
    // 11 and Pendler7 17, so Dz1 is 18 and Dz9 26. A new entry must not be put inside either
    // range.
    Pendler1, Pendler7 = Pendler1 + 6,
    Dz1, Dz9 = Dz1 + 8,
};

struct Stueck {
    QString text;
    int platzhalter = Keiner;  // after the text
};

struct Thema {
    std::vector<Stueck> stuecke;
    bool vorhanden = false;
    // Set only when a piece needs a value of the year. The bold marks alone leave it false, so
    // such a topic is put together without asking the source.
    bool mitWerten = false;
    QString fest;  // the whole text when it holds no placeholder
};

struct Ziel {
    bool vorhanden = false;
    uint8_t kapitel = 0, abschnitt = 0, thema = 0;
};

struct Speicher {
    std::vector<Thema> themen = std::vector<Thema>(kKapitel * kAbschnitte * kThemen);
    std::array<std::array<Ziel, kThemen>, kAbschnitte> aktuelles{};
    Wertequelle quelle;

    // Key 2/3/5 lies at (2 * 10 + 3) * 32 + 5 = 741 of 3520 places. The index is not checked here,
    // so callers test the key first.
    Thema& an(int k, int a, int t) { return themen[(k * kAbschnitte + a) * kThemen + t]; }
};

// Maps a name between braces to its number, case-sensitively: "Pendler3" gives 13, an unknown name
// -1, which ends the loading.
int platzhalterNummer(const QString& name)
{
    static const QHash<QString, int> namen = [] {
        QHash<QString, int> h{{QStringLiteral("FettAn"), FettAn},
                              {QStringLiteral("FettAus"), FettAus},
                              {QStringLiteral("Jahr"), Jahr},
                              {QStringLiteral("HbgTag"), HbgTag},
                              {QStringLiteral("Hbg30"), Hbg30},
                              {QStringLiteral("Hbg60"), Hbg60},
                              {QStringLiteral("GgTag"), GgTag},
                              {QStringLiteral("GgMonat"), GgMonat},
                              {QStringLiteral("FreigrenzeSZ"), FreigrenzeSZ},
                              {QStringLiteral("KirchenbeitragMax"), KirchenbeitragMax}};
        for (int i = 1; i <= 7; ++i)
            h.insert(QStringLiteral("Pendler%1").arg(i), Pendler1 + i - 1);
        for (int i = 1; i <= 9; ++i)
            h.insert(QStringLiteral("Dz%1").arg(i), Dz1 + i - 1);
        return h;
    }();
    return namen.value(name, -1);
}

// Takes exactly three numbers within the table's bounds: "2/3/5" passes, "2/3" and "2/10/5" fail.
// The outputs may have been overwritten even when the result is false.
bool schluesselLesen(const QString& s, int& k, int& a, int& t)
{
    const QStringList teile = s.split(u'/');
    if (teile.size() != 3)
        return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    k = teile[0].toInt(&ok1);
    a = teile[1].toInt(&ok2);
    t = teile[2].toInt(&ok3);
    return ok1 && ok2 && ok3 && k >= 0 && k < kKapitel && a >= 0 && a < kAbschnitte && t >= 0 && t < kThemen;
}

// One line per topic: "k/s/t", a tab, the text with {Name} for what is filled in on every fetch.
// Chapter 10 names its target instead: "10/s/t", a tab, "=k/s/t". "#" starts a comment line.
void dateiLesen(Speicher& sp, const QString& pfad)
{
    QFile datei(pfad);
    // qFatal ends the program, so no topic is served from a partly loaded table.
    if (!datei.open(QIODevice::ReadOnly))
        qFatal("Die Hilfetexte %s fehlen im Programm.", qPrintable(pfad));
    const QString inhalt = QString::fromUtf8(datei.readAll());
    for (const QString& zeile : inhalt.split(u'\n')) {
        if (zeile.isEmpty() || zeile.startsWith(u'#'))
            continue;
        // Only the first tab separates key and text; later tabs belong to the topic.
        const qsizetype tab = zeile.indexOf(u'\t');
        int k = 0, a = 0, t = 0;
        if (tab < 0 || !schluesselLesen(zeile.left(tab), k, a, t))
            qFatal("Hilfetexte %s: unlesbare Zeile %s", qPrintable(pfad), qPrintable(zeile.left(40)));
        QString rest = zeile.mid(tab + 1);
        if (rest.endsWith(u'\r'))
            rest.chop(1);
        if (k == 10) {
            int zk = 0, za = 0, zt = 0;
            if (!rest.startsWith(u'=') || !schluesselLesen(rest.mid(1), zk, za, zt))
                qFatal("Hilfetexte: Verweis %s unlesbar", qPrintable(zeile));
            // Only the key of the target is stored. Whether a topic exists there is found out at
            // the fetch, which then gives an empty text.
            sp.aktuelles[a][t] = Ziel{true, uint8_t(zk), uint8_t(za), uint8_t(zt)};
            continue;
        }
        Thema& th = sp.an(k, a, t);
        th.vorhanden = true;
        qsizetype pos = 0;
        // Cuts the text at each brace: "Jahr {Jahr}." becomes the piece "Jahr " with the
        // placeholder Jahr and a last piece "." without one. The last piece is stored even when
        // empty, and an unclosed brace counts as an unknown name.
        while (true) {
            const qsizetype auf = rest.indexOf(u'{', pos);
            if (auf < 0) {
                th.stuecke.push_back({rest.mid(pos), Keiner});
                break;
            }
            const qsizetype zu = rest.indexOf(u'}', auf);
            const int p = zu < 0 ? -1 : platzhalterNummer(rest.mid(auf + 1, zu - auf - 1));
            if (p < 0)
                qFatal("Hilfetexte %d/%d/%d: unbekannter Platzhalter", k, a, t);
            th.stuecke.push_back({rest.mid(pos, auf - pos), p});
            if (p != FettAn && p != FettAus)
                th.mitWerten = true;
            pos = zu + 1;
        }
    }
}

Speicher& speicher()
{
    // Loaded once, by whichever function comes first, WertequelleSetzen included. C++ lets only
    // one thread run this initialization.
    static Speicher sp = [] {
        Speicher s;
        for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10})
            dateiLesen(s, QStringLiteral(":/hilfetexte/kapitel%1.txt").arg(k));
        return s;
    }();
    return sp;
}

QString zahl(double wert) { return vb::CStrSingle(wert); }

QString betrag(double wert) { return basLohn::BetragFormatieren(static_cast<const double&>(wert)); }

QString wertText(int p, const Jahreswerte& w)
{
    switch (p) {
    case FettAn: return gRtfFettAn;
    case FettAus: return gRtfFettAus;
    case Jahr: return vb::CStr(w.jahr);
    case HbgTag: return zahl(w.hoechstbeitragsgrundlageTag);
    // The monthly and yearly base are worked out in single precision, as the values are kept.
    case Hbg30: return zahl(double(float(float(w.hoechstbeitragsgrundlageTag) * 30.0f)));
    case Hbg60: return zahl(double(float(float(w.hoechstbeitragsgrundlageTag) * 60.0f)));
    case GgTag: return betrag(w.geringfuegigkeitsgrenzeTag);
    case GgMonat: return betrag(w.geringfuegigkeitsgrenzeMonat);
    case FreigrenzeSZ: return vb::CStr(w.freigrenzeSonstigeBezuege);
    case KirchenbeitragMax: return betrag(w.kirchenbeitragHoechstbetrag);
    default: break;
    }
    // The arrays count from 1 like the names: Pendler3 is 13, and 13 - 11 + 1 reads element 3. The
    // factor 12 turns the monthly amount into a yearly one.
    if (p >= Pendler1 && p <= Pendler7)
        return zahl(double(float(float(w.pendlerpauschale[p - Pendler1 + 1]) * 12.0f)));
    if (p >= Dz1 && p <= Dz9)
        return betrag(w.dzSatz[p - Dz1 + 1]);
    return QString();
}

QString zusammensetzen(const Thema& th)
{
    // Without a source the values keep their defaults of 0. The source is asked once per fetch, so
    // the places within one topic show the same set of values.
    Jahreswerte werte;
    if (th.mitWerten && speicher().quelle)
        werte = speicher().quelle();
    QString text;
    text.reserve(4096);
    for (const Stueck& s : th.stuecke) {
        text += s.text;
        if (s.platzhalter != Keiner)
            text += wertText(s.platzhalter, werte);
    }
    return text;
}

} // namespace

void WertequelleSetzen(Wertequelle quelle) { speicher().quelle = std::move(quelle); }

bool AktuellesZiel(uint8_t abschnitt, uint8_t thema, uint8_t& kapitel, uint8_t& zielAbschnitt, uint8_t& zielThema)
{
    if (abschnitt >= kAbschnitte || thema >= kThemen)
        return false;
    const Ziel& z = speicher().aktuelles[abschnitt][thema];
    if (!z.vorhanden)
        return false;
    kapitel = z.kapitel;
    zielAbschnitt = z.abschnitt;
    zielThema = z.thema;
    return true;
}

QString Rohtext(uint8_t kapitel, uint8_t abschnitt, uint8_t thema)
{
    if (kapitel == 10) {
        uint8_t k = 0, a = 0, t = 0;
        // A target that lies in chapter 10 itself counts as no topic; following it could send two
        // references round in a circle without end.
        if (!AktuellesZiel(abschnitt, thema, k, a, t) || k == 10)
            return QString();
        return Rohtext(k, a, t);
    }
    if (kapitel > 8 || abschnitt >= kAbschnitte || thema >= kThemen)
        return QString();
    const Thema& th = speicher().an(kapitel, abschnitt, thema);
    if (!th.vorhanden)
        return QString();
    return zusammensetzen(th);
}

QString Umwandeln(const QString& roh, bool browserOffen)
{
    QString text = roh;
    // The title: everything before the first "$", bold and green, then the body in 8 point.
    const qsizetype dollar = text.indexOf(u'$');
    // This has to run before the brackets are replaced, because it writes brackets of its own:
    // "Titel$Text" becomes "[Titel \cf0] \par \fs16 Text" and in the end "\b1 Titel \cf0 \b0 \par
    // \fs16 Text". Only the first "$" counts.
    if (dollar >= 0)
        text = QLatin1Char('[') + text.left(dollar) + QStringLiteral(" \\cf0] \\par \\fs16 ") + text.mid(dollar + 1);
    // Each mark in one pass; what a pass inserts is not looked at again.
    text.replace(u'|', QStringLiteral(" \\par "));
    text.replace(u'[', QStringLiteral("\\b1 "));
    text.replace(u']', QStringLiteral(" \\b0"));
    text.replace(u'<', QStringLiteral("\\cf2 \\b1 <"));
    text.replace(u'>', QStringLiteral("> \\cf0 \\b0 "));

    static const QString kMarke = QStringLiteral("++");
    while (true) {
        const qsizetype anfang = text.indexOf(kMarke);
        if (anfang < 0)
            break;
        if (browserOffen) {
            text.remove(kMarke);
            break;
        }
        const qsizetype ende = text.indexOf(kMarke, anfang + 4);
        if (ende < 0) {
            // A marker without its partner: only the marker goes, the text after it stays.
            text.remove(anfang, kMarke.size());
            continue;
        }
        // The cut takes both markers and what lies between them. Identical passages elsewhere in
        // the text go in the same step.
        const QString passage = text.mid(anfang, ende + kMarke.size() - anfang);
        text.remove(passage);
    }
    return gRtfKopf + text + gRtfEnde;
}

void HilfetextHolen(uint8_t kapitel, uint8_t abschnitt, uint8_t thema, QString& text)
{
    // The request for raw text arrives in the same variable as the answer, so it is read before
    // Rohtext overwrites it.
    const bool roh = text == QLatin1String("*");
    text = Rohtext(kapitel, abschnitt, thema);
    if (roh)
        return;
    text = Umwandeln(text, gProgrammbeschreibungOffen != 0);
}

std::vector<Schluessel> AlleSchluessel()
{
    std::vector<Schluessel> v;
    for (int k = 0; k <= 8; ++k)
        for (int a = 0; a < kAbschnitte; ++a)
            for (int t = 0; t < kThemen; ++t)
                if (speicher().an(k, a, t).vorhanden)
                    v.push_back({uint8_t(k), uint8_t(a), uint8_t(t)});
    return v;
}

} // namespace basHilfeLohn
