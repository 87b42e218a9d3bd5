/*
 * Turns down incomplete or contradictory entries and builds the text pieces a declaration file
 * needs. The checks keep no state: each takes its values as arguments and returns either a default
 * Pruefung, which means accepted, or one made by Fehler. Codes and postcodes arrive as text and
 * are compared as numbers through vb::Val. DateinameBilden puts the result of Namensteil in front
 * of year and form, while XMLElement and GemeindenameBereinigen prepare single values.
 */
#include "monthend/KommunalsteuerEingaben.h"

#include "platform/XmlText.h"
#include "platform/vb.h"

namespace KommunalsteuerEingaben {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// Blank text stays blank instead of turning into "00"; "5" becomes "05".
QString zweistellig(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QString() : vb::Format(vb::Val(t), QStringLiteral("00"));
}
} // namespace

Pruefung EingabenPruefen(const Formularangaben& a)
{
    // A code counts as missing when its number is 0, so empty text and "0" both fail. Empty lists
    // pass this loop and the next one.
    for (const QString& k : a.kennziffern)
        if (vb::Val(k) == 0)
            return Pruefung::Fehler(U("Gemeindekennziffer fehlt. Bitte in den Firmenstammdaten ergänzen."));
    for (const QString& n : a.gemeindenamen)
        if (n.isEmpty())
            return Pruefung::Fehler(
                U("Es wurde mit einer Gemeindekontonummer abgerechnet die in den Firmenstammdaten nicht mehr existiert. "
                  "Bitte ändern Sie die Zugehörigkeit unter dem Menü Sonstiges - Bemessungen Gemeinde."));
    if (a.anzahlSteuernummern == 0)
        return Pruefung::Fehler(U("Es wurden noch keine Abrechnungen auf den Lohnkonten vorgefunden."));
    // The closing month matters for KommSt2 only, and this is the one check here that names a
    // field to focus.
    if (a.kommSt2 && a.monatSchliessung.isEmpty())
        return Pruefung::Fehler(
            U("Sie haben das Formular Kommst2 gewählt aber das Monat der Betriebsschließung nicht bekanntgegeben."),
            QStringLiteral("txtMonatSchließung"));
    return {};
}

Pruefung RueckziehungenPruefen(bool kommSt2, const QStringList& rueckziehungen, const std::map<int, double>& erklaert)
{
    if (!kommSt2) {
        // A declared code stays declared also with a base of 0: it may not be withdrawn beside it.
        for (const QString& r : rueckziehungen)
            if (erklaert.count(int(vb::Val(r))))
                return Pruefung::Fehler(U("Gemeindekennziffer kommt bereits in Kommunalsteuererklärung vor. Diese "
                                          "kann aber nur 1x angeführt werden."));
    } else if (rueckziehungen.size() > 1) {
        return Pruefung::Fehler(U("Bei dem Formular Kommst2 kann nur eine Gemeindekennziffer als Rückziehung gemeldet "
                                  "werden, es wurden aber mehrere erfasst."));
    }
    return {};
}

Pruefung DateinamePruefen(const QString& dateiname)
{
    // Five characters leave at least one before the ending, so "A.XML" is the shortest form
    // accepted. Only the ending is upper-cased for the test, so "a.xml" passes too.
    if (dateiname.size() < 5 || dateiname.right(4).toUpper() != QLatin1String(".XML") ||
        dateiname.startsWith(u'.') || dateiname.contains(u'/') || dateiname.contains(u'\\'))
        return Pruefung::Fehler(U("Fehler im Dateinamen. (z.B. Dateiname muss mit .XML enden.)"));
    return {};
}

Pruefung RueckziehungPruefen(const QStringList& rueckziehungen, const QString& kennziffer, const QString& plz,
                             const QString& gemeinde)
{
    const double kz = vb::Val(kennziffer);
    // Compared as numbers, so "010101" repeats "10101". This comes first: a code already entered
    // is reported as a duplicate whatever the other fields hold.
    for (const QString& r : rueckziehungen)
        if (vb::Val(r) == kz)
            return Pruefung::Fehler(U("Diese Gemeindekennziffer wurde bereits erfaßt."), QStringLiteral("txtGemeindekennziffer"));
    // The limits demand at least five digits for the code and four for the postcode: 9999 and 999
    // are refused, 10000 and 1000 pass.
    if (kz < 10000)
        return Pruefung::Fehler(U("Gemeindekennziffer falsch."), QStringLiteral("txtGemeindekennziffer"));
    if (vb::Val(plz) < 1000)
        return Pruefung::Fehler(U("PLZ falsch."), QStringLiteral("txtPLZ"));
    if (gemeinde.size() < 3)
        return Pruefung::Fehler(U("Der Gemeindename ist zu kurz."), QStringLiteral("txtGemeinde"));
    return {};
}

QString Namensteil(const QString& firmenname)
{
    QString r;
    for (const QChar c : firmenname) {
        if (r.size() >= 9)
            break;
        // The upper-case form serves the test only; the character is appended as written. "Müller
        // & Söhne" gives "MüllerSöh": blanks and "&" are dropped without using up any of the nine
        // places.
        const QChar g = vb::UCase(QString(c)).at(0);
        const bool ok = (g >= u'A' && g <= u'Z') || (g >= u'0' && g <= u'9') || g == U("Ä").at(0) ||
                        g == U("Ö").at(0) || g == U("Ü").at(0) || g == U("ß").at(0);
        if (ok)
            r += c;
    }
    return r;
}

// For "Müller & Söhne" and 2010 the name is "MüllerSöh_2010_Kommst1.XML", or with KommSt2 and
// month "5" "MüllerSöh_2010_05_Kommst2.XML". A data processor's name also carries the tax number
// before the year, padded to seven digits.
QString DateinameBilden(const Dateinamenangaben& a)
{
    QString r = Namensteil(a.firmenname);
    if (a.datenverarbeiter)
        r += u'_' + vb::Format(a.steuernummer, QStringLiteral("0000000"));
    r += u'_' + vb::Format(double(a.jahr), QStringLiteral("0000"));
    if (a.kommSt2)
        return r + u'_' + zweistellig(a.monatSchliessung) + QStringLiteral("_Kommst2.XML");
    return r + QStringLiteral("_Kommst1.XML");
}

QString XMLElement(const QString& name, const QString& wert, const QString& typ)
{
    // `name` and `typ` go in unchanged, only `wert` is escaped, so callers must pass markup-ready
    // text for those two.
    QString r = u'<' + name;
    if (!typ.trimmed().isEmpty())
        r += QStringLiteral(" type=\"") + typ + u'"';
    // Each element on its line: the join of the declarations reads the first line of each file.
    return r + u'>' + XmlText::MaskierenEinzeilig(wert) + QStringLiteral("</") + name + u'>';
}

QString GemeindenameBereinigen(const QString& text)
{
    // Upper-casing has to come first, because the filter below lists capitals only and would drop
    // every small letter.
    const QString gross = vb::UCase(text);
    QString r;
    for (const QChar c : gross)
        if ((c >= u'A' && c <= u'Z') || c == u' ' || c == QChar(0xC4) || c == QChar(0xDC) || c == QChar(0xD6) ||
            c == QChar(0xDF) || c == u'-' || c == u'/' || c == u'.')
            r += c;
    return r;
}

} // namespace KommunalsteuerEingaben
