/*
 * Builds the municipal tax declaration as XML text, turns it into the file's bytes and writes
 * them. ErklaerteGemeinden picks municipalities from the yearly bases in the form that Text reads
 * as `gemeinden`; Text itself depends on nothing but the Erklaerung it is given. Text assembles
 * the document, Bytes encodes it and DateiSchreiben stores the result, so they run in that order.
 * PaketnummerVergeben keeps a stored counter between runs, and its number has to be drawn before
 * Text, which merely prints it.
 */
#include "monthend/KommunalsteuerXml.h"

#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "monthend/KommunalsteuerEingaben.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Pfade.h"
#include "platform/XmlText.h"
#include "platform/vb.h"

#include <QFile>
#include <cerrno>
#include <set>

namespace KommunalsteuerXml {

using KommunalsteuerEingaben::GemeindenameBereinigen;
using KommunalsteuerEingaben::XMLElement;

namespace {

// Names the stored counter. Under another key PaketnummerVergeben would not find the last number
// and the count would start afresh.
const QString kSchluesselPaketnummer = QStringLiteral("Paketnummer_Kommst");

// The attribute is joined directly to the name, so the caller supplies its leading blank, as in "
// art=...". Nothing is escaped here, unlike the values that go through XMLElement.
QString oeffnen(const QString& name, const QString& attribut = QString())
{
    return u'<' + name + attribut + u'>';
}
QString schliessen(const QString& name) { return QStringLiteral("</") + name + u'>'; }

} // namespace

QString BetragXML(double betrag)
{
    // the firm's year of every municipality: a sum, beyond 32-bit cents in a large firm
    const int64_t cent = basSubAllg::SummeInCent(betrag);
    // The last two digits are split off as cents: 123456 becomes "1234.56". Below 100 cents
    // nothing stands before the point, so 5 is padded to "05" and gives ".05".
    if (cent >= 100) {
        const QString t = QString::number(cent);
        return t.left(t.size() - 2) + u'.' + t.right(2);
    }
    return u'.' + QString::number(cent).rightJustified(2, u'0');
}

QString Kundeninfo(const QString& firmenname)
{
    const QString gross = vb::UCase(firmenname);
    QString r;
    for (const QChar c : gross) {
        // In code order the range also takes in digits and , - . / : ; ? @, while "&" and round
        // brackets lie before "+" and drop out. Blanks beside a dropped character stay: "Huber &
        // Co. (Wien)" becomes "HUBER  CO. WIEN" with two blanks.
        const bool bereich = c >= u'+' && c <= u'Z' && c != u'<' && c != u'=' && c != u'>';
        if (bereich || c == u' ' || c == QChar(0xC4) || c == QChar(0xDC) || c == QChar(0xD6) || c == QChar(0xDF))
            r += c;
    }
    return r.left(20);
}

// The zeros pad but do not cut: office 12 and number 345678 give "120345678", nine digits. A tax
// number of more than seven digits would make the result longer.
QString Steuerkennung(int finanzamt, int64_t steuernummer)
{
    return vb::Format(double(finanzamt), QStringLiteral("00")) + vb::Format(double(steuernummer), QStringLiteral("0000000"));
}

// Any value other than kKommSt1 counts as the closing declaration, in step with the branches in
// Text.
QString ArtText(int art) { return art == kKommSt1 ? QStringLiteral("KOMMST1") : QStringLiteral("KOMMST2"); }

QString Text(const Erklaerung& e)
{
    const QString art = ArtText(e.art);
    const QString kz = QStringLiteral("kz");
    QString t = QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>");
    t += oeffnen(QStringLiteral("ERKLAERUNGS_UEBERMITTLUNG"));
    t += oeffnen(QStringLiteral("INFO_DATEN"));
    t += XMLElement(QStringLiteral("ART_IDENTIFIKATIONSBEGRIFF"), QStringLiteral("FASTNR"));
    t += XMLElement(QStringLiteral("IDENTIFIKATIONSBEGRIFF"), e.absender);
    t += XMLElement(QStringLiteral("PAKET_NR"), QString::number(e.paketnummer));
    t += XMLElement(QStringLiteral("DATUM_ERSTELLUNG"), e.ausstellungsdatum.toString(QStringLiteral("yyyy-MM-dd")),
                    QStringLiteral("datum"));
    t += XMLElement(QStringLiteral("UHRZEIT_ERSTELLUNG"), QStringLiteral("00:00:00"), QStringLiteral("uhrzeit"));
    t += XMLElement(QStringLiteral("ANZAHL_ERKLAERUNGEN"), QStringLiteral("1"));
    t += schliessen(QStringLiteral("INFO_DATEN"));
    t += oeffnen(QStringLiteral("KOMMUNALSTEUERERKLAERUNG"), QStringLiteral(" art=\"KOMU\""));
    t += oeffnen(QStringLiteral("ERKLAERUNG"), QStringLiteral(" art=\"") + art + u'"');
    t += XMLElement(QStringLiteral("SATZNR"), QStringLiteral("1"));
    t += oeffnen(QStringLiteral("ALLGEMEINE_DATEN"));
    t += XMLElement(QStringLiteral("ANBRINGEN"), art);
    // The yearly form names a year such as "2024"; the other form names the closing month,
    // "2024-03" for month 3.
    if (e.art == kKommSt1)
        t += XMLElement(QStringLiteral("JAHR"), vb::Format(double(e.jahr), QStringLiteral("0000")));
    else
        t += XMLElement(QStringLiteral("ZR"),
                        vb::Format(double(e.jahr), QStringLiteral("0000")) + u'-' +
                            vb::Format(double(e.monatSchliessung), QStringLiteral("00")),
                        QStringLiteral("jahrmonat"));
    t += XMLElement(QStringLiteral("FASTNR"), e.fastnr);
    t += XMLElement(QStringLiteral("KUNDENINFO"), Kundeninfo(e.firmenname));
    t += schliessen(QStringLiteral("ALLGEMEINE_DATEN"));
    if (e.art == kKommSt1) {
        // The total tax is taken from the unrounded sum, not from the rounded taxes below, so the
        // two can differ by cents. Three bases of 10.10 at 3 percent show ".30" each, .90
        // together, while the total of 30.30 shows ".91".
        double summe = 0;
        for (const Gemeinde& g : e.gemeinden)
            if (g.bemessung > 0)
                summe += g.bemessung;
        t += oeffnen(QStringLiteral("GESAMTE_BEMESSUNGSGRUNDLAGE"));
        t += XMLElement(QStringLiteral("GESAMT_BMG"), BetragXML(summe), kz);
        t += XMLElement(QStringLiteral("GESAMT_STEUER"), BetragXML(summe / 100.0 * e.satz), kz);
        t += schliessen(QStringLiteral("GESAMTE_BEMESSUNGSGRUNDLAGE"));
    }
    for (const Gemeinde& g : e.gemeinden) {
        t += oeffnen(QStringLiteral("GEMEINDE"));
        t += XMLElement(QStringLiteral("GD"), vb::Format(double(g.kennziffer), QStringLiteral("00000")));
        t += XMLElement(QStringLiteral("PLZ"), g.plz);
        t += XMLElement(QStringLiteral("GEM"), GemeindenameBereinigen(g.name));
        t += XMLElement(QStringLiteral("BMG"), BetragXML(g.bemessung), kz);
        t += XMLElement(QStringLiteral("STEUER"), BetragXML(g.bemessung / 100.0 * e.satz), kz);
        t += schliessen(QStringLiteral("GEMEINDE"));
    }
    // A withdrawal carries the mark RUECK in place of base and tax. Its code is text as entered,
    // so Val makes a number of it before padding: "101" becomes "00101".
    for (const Rueckziehung& r : e.rueckziehungen) {
        t += oeffnen(QStringLiteral("GEMEINDE"));
        t += XMLElement(QStringLiteral("GD"), vb::Format(vb::Val(r.kennziffer), QStringLiteral("00000")));
        t += XMLElement(QStringLiteral("PLZ"), r.plz);
        t += XMLElement(QStringLiteral("GEM"), GemeindenameBereinigen(r.name));
        t += XMLElement(QStringLiteral("RUECK"), QStringLiteral("J"));
        t += schliessen(QStringLiteral("GEMEINDE"));
    }
    t += schliessen(QStringLiteral("ERKLAERUNG"));
    t += schliessen(QStringLiteral("KOMMUNALSTEUERERKLAERUNG"));
    t += schliessen(QStringLiteral("ERKLAERUNGS_UEBERMITTLUNG"));
    return t;
}

QByteArray Bytes(const QString& text)
{
    QByteArray r;
    r.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is joined first, because it stands for one character and must become
        // one reference, not two.
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : char32_t(text.at(i).unicode());
        // The second half of a pair has been used already and is skipped. A surrogate left without
        // its partner names no character and is dropped like the forbidden ones.
        if (c > 0xFFFF)
            ++i;
        else if (QChar::isSurrogate(c) || !XmlText::ErlaubtesZeichen(char16_t(c)))
            continue;  // XML 1.0 forbids it; the file stays well-formed
        // Up to 0xFF the code is the ISO-8859-1 byte itself; beyond it "€" (0x20AC) becomes
        // "&#8364;". The reference has to be made here, after the values were escaped, or its "&"
        // would be escaped as well.
        if (c <= 0xFF)
            r += char(c);
        else
            r += "&#" + QByteArray::number(uint(c)) + ';';
    }
    return r + "\r\n";
}

std::vector<Gemeinde> ErklaerteGemeinden(const Kommunalsteuererklaerung::Jahresbemessung& j, int position, int art,
                                         const std::vector<int>& gelisteteCodes, int gewaehlterCode,
                                         bool mitRueckziehungen, const std::function<Stammangaben(int)>& stamm)
{
    std::vector<Gemeinde> r;
    const auto p = j.find(position);
    const std::map<int, double> leer;
    // An unknown position reads as one without bases. `leer` is a named object because `basen`
    // only refers to it and needs it until the end.
    const std::map<int, double>& basen = p == j.end() ? leer : p->second;
    const auto anfuegen = [&](int code, double basis) {
        const Stammangaben s = stamm(code);
        r.push_back({code, s.plz, s.name, basis});
    };
    if (art == kKommSt1) {
        const std::set<int> gelistet(gelisteteCodes.begin(), gelisteteCodes.end());
        std::set<int> codes;
        for (const auto& [code, basis] : basen)
            if (code >= 1 && code <= 99999 && basis > 0)
                codes.insert(code);
        // Adds the listed codes without a base. With bases 10101: 500, 10203: -20 and the listed
        // codes 10203 and 10407, the result is 10101 with 500 and 10407 with 0; 10203 has a
        // negative base and stays out. The set keeps the codes ascending and free of duplicates.
        for (int code : gelistet)
            if (code >= 1 && code <= 99999) {
                const auto b = basen.find(code);
                if (b == basen.end() || b->second == 0)
                    codes.insert(code);
            }
        for (int code : codes) {
            const auto b = basen.find(code);
            anfuegen(code, b == basen.end() ? 0.0 : b->second);
        }
    } else if (!mitRueckziehungen) {
        // Looked up with find, so a chosen code without an entry gives an empty list instead of a
        // line with base 0.
        const auto b = basen.find(gewaehlterCode);
        if (b != basen.end() && b->second > 0)
            anfuegen(gewaehlterCode, b->second);
    }
    return r;
}

int64_t PaketnummerVergeben(const QString& abschnitt)
{
    const QString alt = Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), abschnitt, kSchluesselPaketnummer);
    // Text without a leading number counts as 0, so the first number given out is 1. Storing comes
    // before returning: if the declaration fails later, its number is lost but is not handed out
    // twice.
    const int64_t neu = int64_t(vb::Val(alt)) + 1;
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), abschnitt, kSchluesselPaketnummer, QString::number(neu));
    return neu;
}

void DateiSchreiben(const QString& ziel, const QByteArray& bytes)
{
    // The firm's yearly bases per municipality, no person's data: the umask's permissions, as the
    // posting file.
    if (const int nummer = Pfade::DateiSchreiben(ziel, bytes, Pfade::Dateischutz::Umask))
        throw Pfade::Dateifehler(nummer, ziel);
}

} // namespace KommunalsteuerXml
