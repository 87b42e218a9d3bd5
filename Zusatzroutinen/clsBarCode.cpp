#include "clsBarCode.h"

#include "platform/MsgBox.h"
#include "platform/Schriftzuordnung.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

const QString kTitel = QStringLiteral("OrvZusatzroutinen");

// EAN/UPC digit patterns: set A (odd parity, left), set B (even parity, left), set C (right).
constexpr std::array<const char*, 10> kSatzA = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                                "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr std::array<const char*, 10> kSatzB = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                                "0111001", "0000101", "0010001", "0001001", "0010111"};
constexpr std::array<const char*, 10> kSatzC = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                                "1001110", "1010000", "1000100", "1001000", "1110100"};
// Parity of the six left digits of EAN-13 by the first digit.
constexpr std::array<const char*, 10> kParitaetEan13 = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                        "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// Parity of the five-digit add-on by its check value.
constexpr std::array<const char*, 10> kParitaetEan5 = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                                       "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};
// Parity of the six UPC-E digits by the check digit (number system 0).
constexpr std::array<const char*, 10> kParitaetUpcE = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                                       "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};
// Interleaved 2 of 5: narrow (n) and wide (w) elements of each digit.
constexpr std::array<const char*, 10> kBreiten25 = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                                    "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

const QString kCode39Zeichen = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
// Code 39 patterns by value, then the start/stop character "*".
constexpr std::array<const char*, 43> kCode39 = {
    "101001101101", "110100101011", "101100101011", "110110010101", "101001101011", "110100110101",
    "101100110101", "101001011011", "110100101101", "101100101101", "110101001011", "101101001011",
    "110110100101", "101011001011", "110101100101", "101101100101", "101010011011", "110101001101",
    "101101001101", "101011001101", "110101010011", "101101010011", "110110101001", "101011010011",
    "110101101001", "101101101001", "101010110011", "110101011001", "101101011001", "101011011001",
    "110010101011", "100110101011", "110011010101", "100101101011", "110010110101", "100110110101",
    "100101011011", "110010101101", "100110101101", "100100100101", "100100101001", "100101001001",
    "101001001001"};
constexpr const char* kCode39StartStopp = "100101101101";

// Code 128: widths of bar, space, bar, space, bar, space for the values 0 to 105; 106 is the stop.
constexpr std::array<const char*, 107> kCode128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

bool IstNumerisch(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int Ziffer(QChar c) { return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0; }

QString Breiten(const char* breiten)
{
    QString m;
    bool balken = true;
    for (const char* p = breiten; *p; ++p) {
        m += QString(*p - '0', balken ? u'1' : u'0');
        balken = !balken;
    }
    return m;
}

QString AusSatz(QChar buchstabe, int ziffer)
{
    return QString::fromLatin1(buchstabe == u'A' ? kSatzA[ziffer] : kSatzB[ziffer]);
}

// Data digits filled with leading zeros to the given length (a longer text is cut).
QString Daten(const QString& text, int laenge)
{
    QString d = text.left(laenge);
    return QString(laenge - d.size(), u'0') + d;
}

int Gewichtet31(const QString& ziffern)
{
    int summe = 0;
    bool drei = true;
    for (qsizetype i = ziffern.size() - 1; i >= 0; --i) {
        summe += Ziffer(ziffern.at(i)) * (drei ? 3 : 1);
        drei = !drei;
    }
    return (10 - summe % 10) % 10;
}

int Ean5Pruefwert(const QString& ziffern)
{
    int summe = 0;
    bool drei = true;
    for (qsizetype i = ziffern.size() - 1; i >= 0; --i) {
        summe += Ziffer(ziffern.at(i)) * (drei ? 3 : 9);
        drei = !drei;
    }
    return summe % 10;
}

QString Ean13Module(const QString& s)
{
    const QString d = Daten(s, 13);
    const char* paritaet = kParitaetEan13[Ziffer(d.at(0))];
    QString m = QStringLiteral("202");
    for (int i = 1; i <= 6; ++i)
        m += AusSatz(QChar(paritaet[i - 1]), Ziffer(d.at(i)));
    m += QStringLiteral("02020");
    for (int i = 7; i <= 12; ++i)
        m += QString::fromLatin1(kSatzC[Ziffer(d.at(i))]);
    m += QStringLiteral("202");
    return m;
}

// Whole pixels with halves to the even number, the BASIC runtime's rule.
int RundenGerade(double w) { return static_cast<int>(std::nearbyint(w)); }

} // namespace

clsBarCode& clsBarCode::Instanz()
{
    static clsBarCode instanz;
    return instanz;
}

void clsBarCode::setObjAusgabe(QPainter* drucker, double einheitenProMm)
{
    m_maler = drucker;
    m_bildfeld = false;
    m_feld = QRectF();
    m_einheitenProMm = einheitenProMm;
}

void clsBarCode::setObjAusgabeBildfeld(QPainter* maler, const QRectF& bildfeld)
{
    m_maler = maler;
    m_bildfeld = true;
    m_feld = bildfeld;
    m_einheitenProMm = 0;
}

void clsBarCode::objAusgabeFreigeben()
{
    m_maler = nullptr;
    m_bildfeld = false;
    m_feld = QRectF();
}

bool clsBarCode::mitZiffern(BarcodeTyp typ) { return typ == barEAN13 || typ == barUPC_A || typ == barEAN8; }

// ------------------------------------------------------------------------------------------------
// Check digits

QString clsBarCode::Pruefziffer_berechnen(BarcodeTyp intSchalter, QString& strZeichenfolge) const
{
    switch (intSchalter) {
    case barEAN13:
        return QString::number(Gewichtet31(Daten(strZeichenfolge, 12)));
    case barUPC_A:
    case barUPC_E:
        return QString::number(Gewichtet31(Daten(strZeichenfolge, 11)));
    case barEAN8:
        return QString::number(Gewichtet31(Daten(strZeichenfolge, 7)));
    case barEAN5:
        return QString::number(Ean5Pruefwert(Daten(strZeichenfolge, 5)));
    case barCode25_interleaved: {
        // An even number of characters carries an old check digit at its end.
        const QString d = strZeichenfolge.size() % 2 == 0 ? strZeichenfolge.left(strZeichenfolge.size() - 1)
                                                           : strZeichenfolge;
        return QString::number(Gewichtet31(d));
    }
    case barCode39: {
        strZeichenfolge = strZeichenfolge.toUpper();
        int summe = 0;
        for (QChar c : strZeichenfolge)
            summe += static_cast<int>(kCode39Zeichen.indexOf(c));
        if (summe < 0)
            throw std::invalid_argument("Code 39: Zeichen ausserhalb des Zeichensatzes");
        return QString(kCode39Zeichen.at(summe % 43));
    }
    default:
        return QString();
    }
}

// ------------------------------------------------------------------------------------------------
// Input checks

bool clsBarCode::Eingabe_OK_fuer_PZ(int intCodeAuswahl, const QString& Text) const
{
    QString meldung;
    auto laenge = [&](std::initializer_list<int> erlaubt, const char* text) {
        if (!IstNumerisch(Text))
            meldung = QStringLiteral("Eingabe ist nicht numerisch");
        else if (std::find(erlaubt.begin(), erlaubt.end(), Text.size()) == erlaubt.end())
            meldung = QString::fromUtf8(text);
    };
    switch (intCodeAuswahl) {
    case barEAN13:
        laenge({12, 13}, "Eingabe muß 12 oder 13 stellig sein");
        break;
    case barUPC_A:
    case barUPC_E:
        laenge({11, 12}, "Eingabe muß 11 oder 12 stellig sein");
        break;
    case barEAN8:
        laenge({7, 8}, "Eingabe muß 7 oder 8 stellig sein");
        break;
    case barCode25_interleaved:
        if (!IstNumerisch(Text))
            meldung = QStringLiteral("Eingabe ist nicht numerisch");
        break;
    case barCode39:
        for (QChar c : Text)
            if (!kCode39Zeichen.contains(c))
                meldung = QStringLiteral("Eingabe enthält Zeichen, die im Code39 nicht darstellbar sind");
        break;
    default:
        return false;
    }
    if (meldung.isEmpty())
        return true;
    vb::MsgBox(meldung, vb::vbOKOnly, kTitel);
    return false;
}

QString clsBarCode::DruckPruefungMeldung(int intCodeAuswahl, const QString& Text, bool* ok)
{
    QString meldung;
    bool gueltig = true;
    auto laenge = [&](int stellen) {
        if (!IstNumerisch(Text))
            meldung = QStringLiteral("Eingabe ist nicht numerisch");
        else if (Text.size() != stellen)
            meldung = QStringLiteral("Eingabe muß %1 stellig sein").arg(stellen);
    };
    switch (intCodeAuswahl) {
    case barEAN13:
        laenge(13);
        break;
    case barUPC_A:
        laenge(12);
        break;
    case barEAN8:
        laenge(8);
        break;
    case barEAN2:
        laenge(2);
        break;
    case barEAN5:
        laenge(5);
        break;
    case barUPC_E:
        laenge(12);
        if (meldung.isEmpty() && !UpcEMoeglich(Text))
            meldung = QStringLiteral("Diese UPC-A Nummer läßt sich nicht als UPC-E ausgeben");
        break;
    case barCode25_interleaved:
        if (!IstNumerisch(Text))
            meldung = QStringLiteral("Eingabe ist nicht numerisch");
        else if (Text.size() % 2 != 0)
            meldung = QStringLiteral("Die Anzahl Ziffern muß gerade sein");
        break;
    case barCode39:
        for (QChar c : Text)
            if (!kCode39Zeichen.contains(c))
                meldung = QStringLiteral("Eingabe enthält Zeichen, die im Code39 nicht darstellbar sind");
        break;
    case barCode128:
        if (!IstNumerisch(Text))
            for (QChar c : Text)
                if (c.unicode() < 32 || c.unicode() > 126)
                    meldung = QStringLiteral("Eingabe enthält Zeichen, die im Code128 nicht darstellbar sind");
        break;
    default:
        gueltig = false;
    }
    if (ok)
        *ok = gueltig && meldung.isEmpty();
    return meldung;
}

bool clsBarCode::Eingabe_OK_fuer_Druck(int intCodeAuswahl, const QString& Text) const
{
    bool ok = false;
    const QString meldung = DruckPruefungMeldung(intCodeAuswahl, Text, &ok);
    if (!ok && !meldung.isEmpty() && !FehlerNichtMelden)
        vb::MsgBox(meldung, vb::vbOKOnly | vb::vbExclamation, kTitel);
    return ok;
}

// ------------------------------------------------------------------------------------------------
// Encoding

bool clsBarCode::UpcEMoeglich(const QString& upcA)
{
    const QString d = Daten(upcA, 12);
    const QString hersteller = d.mid(1, 5);
    const int produkt = d.mid(6, 5).toInt();
    if (hersteller.endsWith(QLatin1String("000")) || hersteller.endsWith(QLatin1String("100"))
        || hersteller.endsWith(QLatin1String("200")))
        return produkt <= 999;
    if (hersteller.endsWith(QLatin1String("00")))
        return produkt <= 99;
    if (hersteller.endsWith(QLatin1Char('0')))
        return produkt <= 9;
    return produkt >= 5 && produkt <= 9;
}

QString clsBarCode::UpcEZiffern(const QString& upcA)
{
    const QString d = Daten(upcA, 12);
    const QString h = d.mid(1, 5);
    const QString p = d.mid(6, 5);
    if (h.endsWith(QLatin1String("000")) || h.endsWith(QLatin1String("100")) || h.endsWith(QLatin1String("200")))
        return h.left(2) + p.right(3) + h.at(2);
    if (h.endsWith(QLatin1String("00")))
        return h.left(3) + p.right(2) + QLatin1Char('3');
    if (!h.endsWith(QLatin1Char('0')))
        return h + p.right(1);
    return h.left(4) + p.right(1) + QLatin1Char('4');
}

QList<int> clsBarCode::Code128Werte(const QString& text)
{
    QList<int> werte;
    if (IstNumerisch(text)) {
        const QString t = text.size() % 2 ? QStringLiteral("0") + text : text;
        werte << 105;
        for (qsizetype i = 0; i < t.size(); i += 2)
            werte << Ziffer(t.at(i)) * 10 + Ziffer(t.at(i + 1));
    } else {
        werte << 104;
        for (QChar c : text) {
            if (c.unicode() < 32 || c.unicode() > 126)
                throw std::invalid_argument("Code 128: Zeichen ausserhalb des Zeichensatzes");
            werte << c.unicode() - 32;
        }
    }
    int summe = werte.first();
    for (qsizetype i = 1; i < werte.size(); ++i)
        summe += static_cast<int>(i) * werte.at(i);
    werte << summe % 103;
    return werte;
}

QString clsBarCode::Modulfolge(BarcodeTyp typ, const QString& text)
{
    switch (typ) {
    case barEAN13:
        return Ean13Module(text);
    case barUPC_A:
        return Ean13Module(QStringLiteral("0") + Daten(text, 12));
    case barEAN8: {
        const QString d = Daten(text, 8);
        QString m = QStringLiteral("202");
        for (int i = 0; i < 4; ++i)
            m += QString::fromLatin1(kSatzA[Ziffer(d.at(i))]);
        m += QStringLiteral("02020");
        for (int i = 4; i < 8; ++i)
            m += QString::fromLatin1(kSatzC[Ziffer(d.at(i))]);
        return m + QStringLiteral("202");
    }
    case barEAN2: {
        const QString d = Daten(text, 2);
        static const char* paritaet[4] = {"AA", "AB", "BA", "BB"};
        const char* p = paritaet[(Ziffer(d.at(0)) * 10 + Ziffer(d.at(1))) % 4];
        return QStringLiteral("1011") + AusSatz(QChar(p[0]), Ziffer(d.at(0))) + QStringLiteral("01")
               + AusSatz(QChar(p[1]), Ziffer(d.at(1)));
    }
    case barEAN5: {
        const QString d = Daten(text, 5);
        const char* p = kParitaetEan5[Ean5Pruefwert(d)];
        QString m = QStringLiteral("1011");
        for (int i = 0; i < 5; ++i) {
            if (i > 0)
                m += QStringLiteral("01");
            m += AusSatz(QChar(p[i]), Ziffer(d.at(i)));
        }
        return m;
    }
    case barUPC_E: {
        const QString d = Daten(text, 12);
        const QString e = UpcEZiffern(d);
        const char* p = kParitaetUpcE[Ziffer(d.at(11))];
        QString m = QStringLiteral("202");
        for (int i = 0; i < 6; ++i)
            m += AusSatz(QChar(p[i]), Ziffer(e.at(i)));
        return m + QStringLiteral("020202");
    }
    case barCode25_interleaved: {
        const QString d = text.size() % 2 ? QStringLiteral("0") + text : text;
        QString m = QStringLiteral("2020");
        for (qsizetype i = 0; i + 1 < d.size(); i += 2) {
            const char* balken = kBreiten25[Ziffer(d.at(i))];
            const char* luecken = kBreiten25[Ziffer(d.at(i + 1))];
            for (int k = 0; k < 5; ++k) {
                m += balken[k] == 'w' ? QStringLiteral("11") : QStringLiteral("1");
                m += luecken[k] == 'w' ? QStringLiteral("00") : QStringLiteral("0");
            }
        }
        return m + QStringLiteral("2202");
    }
    case barCode39: {
        QString m = QString::fromLatin1(kCode39StartStopp) + QLatin1Char('0');
        for (QChar c : text.toUpper()) {
            const qsizetype w = kCode39Zeichen.indexOf(c);
            if (w < 0)
                throw std::invalid_argument("Code 39: Zeichen ausserhalb des Zeichensatzes");
            m += QString::fromLatin1(kCode39[w]) + QLatin1Char('0');
        }
        return m + QString::fromLatin1(kCode39StartStopp);
    }
    case barCode128: {
        QString m;
        for (int w : Code128Werte(text))
            m += Breiten(kCode128[w]);
        return m + Breiten(kCode128[106]);
    }
    }
    throw std::invalid_argument("Unbekannter Barcode-Typ");
}

// ------------------------------------------------------------------------------------------------
// Drawing

void clsBarCode::Drucken(BarcodeTyp intSchalter, const QString& strZeichenfolge, double sngBreite, double sngHoehe,
                         double sngXPos, double sngYPos)
{
    const QString module = Modulfolge(intSchalter, intSchalter == barCode39 ? strZeichenfolge.toUpper() : strZeichenfolge);
    if (!m_maler || !m_maler->isActive())
        throw std::logic_error("clsBarCode::Drucken: keine Ausgabe gesetzt");
    QPainter& p = *m_maler;
    const bool ziffern = mitZiffern(intSchalter);
    const int n = static_cast<int>(module.size());
    // Everything is measured in device pixels: the painter's transformation maps the caller's units.
    const QTransform t = p.combinedTransform();

    p.save();
    struct Wiederherstellen {
        QPainter& p;
        ~Wiederherstellen() { p.restore(); }
    } wiederherstellen{p};
    p.setWorldTransform(QTransform());
    p.setViewTransformEnabled(false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);

    int x0 = 0, y0 = 0, w = 0, h = 0, m = 1;
    double mf = 1;
    const bool guard = module.contains(u'2');
    const double f = guard ? 0.8 : 1.0;

    auto balkenZeichnen = [&](QPainter& ziel, int xStart, int yStart) {
        const int kurz = static_cast<int>(std::lround(f * h));
        int i = 0;
        while (i < n) {
            const QChar art = module.at(i);
            int j = i;
            while (j < n && module.at(j) == art)
                ++j;
            if (art != u'0')
                ziel.fillRect(QRect(xStart + i * m, yStart, (j - i) * m, art == u'2' ? h : kurz), Qt::black);
            i = j;
        }
    };

    if (!m_bildfeld) {
        QPaintDevice* geraet = p.device();
        const double proMmX = m_einheitenProMm > 0 ? m_einheitenProMm : geraet->logicalDpiX() / 25.4;
        const double proMmY = m_einheitenProMm > 0 ? m_einheitenProMm : geraet->logicalDpiY() / 25.4;
        const double xMm = sngXPos + (ziffern ? 0.1 * sngBreite : 0.0);
        const QPointF ursprung = t.map(QPointF(xMm * proMmX, sngYPos * proMmY));
        x0 = static_cast<int>(std::lround(ursprung.x()));
        y0 = static_cast<int>(std::lround(ursprung.y()));
        const double sx = std::hypot(t.m11(), t.m12());
        const double sy = std::hypot(t.m21(), t.m22());
        w = static_cast<int>(std::lround((ziffern ? 0.9 : 1.0) * sngBreite * proMmX * sx));
        h = static_cast<int>(std::lround(sngHoehe * proMmY * sy));
        m = std::max(1, RundenGerade(double(w) / n));
        mf = m;
        balkenZeichnen(p, x0, y0);
    } else {
        const QRect feld = t.mapRect(m_feld).toAlignedRect();
        const int breite = feld.width();
        x0 = ziffern ? RundenGerade(0.1 * breite) : 0;
        w = ziffern ? RundenGerade(0.9 * breite) : breite;
        y0 = 0;
        h = feld.height();
        if (w <= 0 || h <= 0 || n == 0)
            return;
        mf = double(w) / n;
        m = std::max(1, RundenGerade(double(w) / n));
        // The bars at whole pixels per module, then stretched over the whole field.
        QImage bild(n * m + x0, h, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            QPainter bp(&bild);
            balkenZeichnen(bp, x0, 0);
        }
        p.drawImage(feld, bild);
        p.translate(feld.topLeft());
    }

    // Font for the digits: as large as fits seven modules wide and a fifth of the height.
    QFont schrift = p.font();
    const int s0 = static_cast<int>(std::lround(schrift.pointSizeF() > 0 ? schrift.pointSizeF() : 10));
    schrift.setFamily(druck::SchriftFamilie(QStringLiteral("Arial")));
    auto breite5 = [&](int groesse) {
        QFont f2 = schrift;
        f2.setPointSize(std::max(1, groesse));
        return QFontMetricsF(f2, p.device()).horizontalAdvance(QLatin1Char('5'));
    };
    auto hoeheText = [&](int groesse) {
        QFont f2 = schrift;
        f2.setPointSize(std::max(1, groesse));
        return QFontMetricsF(f2, p.device()).height();
    };
    int gb = s0;
    for (int k = 0; k < 2000 && breite5(gb) < 7 * mf; ++k)
        ++gb;
    while (gb > 1 && breite5(gb) > 7 * mf)
        --gb;
    int gh = s0;
    for (int k = 0; k < 2000 && hoeheText(gh) < 0.2 * h; ++k)
        ++gh;
    while (gh > 1 && hoeheText(gh) > 0.2 * h)
        --gh;
    const int groesse = std::min(gb, gh);
    if (groesse > 0)
        schrift.setPointSize(groesse);
    p.setFont(schrift);
    if (!ziffern)
        return;

    const QFontMetricsF fm(schrift, p.device());
    const double oben = y0 + 0.8 * h + (0.2 * h - fm.height()) / 2;
    const double grundlinie = oben + fm.ascent();
    const double x0d = double(x0) / m * mf;
    const double c = std::lround((7 * mf - fm.horizontalAdvance(QLatin1Char('5'))) / 2);
    p.setPen(Qt::black);
    auto zeichen = [&](double x, QChar z) { p.drawText(QPointF(x, grundlinie), QString(z)); };
    if (intSchalter == barEAN13 || intSchalter == barUPC_A) {
        const QString s = intSchalter == barEAN13 ? Daten(strZeichenfolge, 13)
                                                  : QStringLiteral("0") + Daten(strZeichenfolge, 12);
        if (intSchalter == barEAN13)
            zeichen(x0d - fm.horizontalAdvance(QLatin1Char('1')) - mf, s.at(0));
        for (int j = 1; j <= 6; ++j) {
            zeichen(c + x0d + 3 * mf + 7 * mf * (j - 1), s.at(j));
            zeichen(c + x0d + 50 * mf + 7 * mf * (j - 1), s.at(j + 6));
        }
    } else {
        const QString s = Daten(strZeichenfolge, 8);
        for (int j = 1; j <= 4; ++j) {
            zeichen(c + x0d + 3 * mf + 7 * mf * (j - 1), s.at(j - 1));
            zeichen(c + x0d + 36 * mf + 7 * mf * (j - 1), s.at(j + 3));
        }
    }
}
