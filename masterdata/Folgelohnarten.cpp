/*
 * Turns pay types and their calculation methods into one compact text and back, and keeps that
 * text equal in the table Lohnarten and the shared array gLohnartFolgelohnarten. MethodeWaehlen
 * judges a choice against the current method table; Zusammenstellen checks the finished rows and
 * calls Text; DefinitionSpeichern writes such a text to the database first and to the array
 * afterwards. Lesen is the way back and pairs numbers, letters and percentage items purely by
 * position. Candidates, number checks and the overview read the pay-type arrays, so these must be
 * filled beforehand.
 */
#include "masterdata/Folgelohnarten.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "masterdata/Lohnartenkatalog.h"
#include "masterdata/basLohnarten.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QStringList>

namespace Folgelohnarten {

namespace {

QChar buchstabe(uint8_t methode)
{
    // The blank at index 0 takes the place of Keine, so a method code is its own index: code 3
    // gives A. The range test keeps other codes from reading beyond the literal.
    static const char16_t b[] = u" WRALP";
    return methode >= W && methode <= P ? QChar(b[methode]) : QChar();
}

uint8_t methodeVon(QChar c)
{
    switch (c.unicode()) {
    case u'W': return W;
    case u'R': return R;
    case u'A': return A;
    case u'L': return L;
    case u'P': return P;
    default: return Keine;
    }
}

// An empty result means either unnamed or out of range, and the callers treat both alike. A name
// that is not empty proves that n lies within the array bounds, which Kandidaten and NummerPruefen
// rely on before they index gLohnartGruppe.
QString name(int n)
{
    return n >= 0 && n < kLohnartenAnzahl ? gLohnartBezeichnung[size_t(n)] : QString();
}

QString definition(int n)
{
    return n >= 0 && n < kLohnartenAnzahl ? gLohnartFolgelohnarten[size_t(n)] : QString();
}

} // namespace

bool IstDefinition(const QString& text) { return text.size() > 5; }

// Builds three strings in parallel, one entry per component in each, and joins them at the end.
// Component 64 with P and 75 percent, one month and no hourly rate gives "64", "P" and "7500+",
// hence "64#P#7500+#1#0#".
QString Text(const Definition& d)
{
    QString nummern, methoden, posten;
    for (const Bestandteil& b : d.bestandteile) {
        if (b.methode == Keine)
            continue;
        // Number 5 becomes "05". Lesen cuts this field into pairs, so a number of one or three
        // digits would shift every component after it.
        nummern += QStringLiteral("%1").arg(b.nummer, 2, 10, QLatin1Char('0'));
        methoden += buchstabe(b.methode);
        if (b.methode == P)
            posten += vb::CStr(b.prozent * 100);
        // The plus is written for methods without a percentage too, so that the item at position k
        // belongs to the letter at position k.
        posten += QLatin1Char('+');
    }
    return nummern + u'#' + methoden + u'#' + posten + u'#' + d.monate + u'#'
           + (d.stundensatz ? QLatin1Char('1') : QLatin1Char('0')) + u'#';
}

// In "6162#WR#++#6#0#" the pair at 0 gives 61 with W and the pair at 2 gives 62 with R. Short or
// damaged texts raise no error: absent fields read as empty and pairs without a known letter are
// dropped.
Definition Lesen(const QString& text)
{
    Definition d;
    const QStringList felder = text.split(u'#');
    // The closing "#" produces an empty sixth part, so a complete text splits into at least six.
    // Anything shorter keeps empty months and no hourly rate.
    if (felder.size() > 5) {
        d.monate = felder[3];
        d.stundensatz = vb::Val(felder[4]) == 1;
    }
    const QString nummern = felder.value(0);
    const QString methoden = felder.value(1);
    const QString postenText = felder.value(2);
    QStringList posten = postenText.split(u'+');
    // Each item ends in a plus, so the split leaves one empty entry behind the last item: "5000+"
    // gives "5000" and "".
    if (!posten.isEmpty())
        posten.removeLast();
    // The percentage method stands alone: the whole field without its "+" is its percentage.
    const double prozent = basLohn::CentInBetrag(basLohn::ZeichenEntfernen(postenText, QStringLiteral("+")));
    for (qsizetype k = 0; 2 * k < nummern.size(); ++k) {
        const uint8_t m = k < methoden.size() ? methodeVon(methoden.at(k)) : uint8_t(Keine);
        if (m == Keine)
            continue;
        Bestandteil b;
        b.nummer = int(vb::Val(nummern.mid(2 * k, 2)));
        b.methode = m;
        // The component's own item only decides whether there is a percentage; a position beyond
        // the list reads as empty and thus as 0. For "5000+" the item is above 0 and the component
        // gets 50.
        if (m == P && vb::Val(posten.value(k)) > 0)
            b.prozent = prozent;
        d.bestandteile.push_back(b);
    }
    return d;
}

// Applies the same six-part condition as Lesen, without decoding the components.
QString MonateAus(const QString& text)
{
    const QStringList f = text.split(u'#');
    return f.size() > 5 ? f[3] : QString();
}

bool StundensatzAus(const QString& text)
{
    const QStringList f = text.split(u'#');
    return f.size() > 5 && vb::Val(f[4]) == 1;
}

// Up to seven months this is half the months rounded up (5 gives 3, 7 gives 4). Eight and nine
// months need 5, and from ten on the threshold stays at 6, so no single formula replaces the
// steps.
int Regelmaessigkeit(int m)
{
    if (m <= 2) return 1;
    if (m <= 4) return 2;
    if (m <= 6) return 3;
    if (m == 7) return 4;
    if (m <= 9) return 5;
    return 6;
}

std::array<QString, 3> OptionenBeschriftungen(int m)
{
    const QString t = QString::number(m);
    return {QStringLiteral("Dur&chschnitt aus jenen ") + t + QStringLiteral(" Monaten, in denen die Lohnart vorkommt"),
            QStringLiteral("wie zuvor, jedoch nur bei Regelmäßigkeit (=wenn Lohnart mind. ")
                + QString::number(Regelmaessigkeit(m)) + QStringLiteral("x vorkommt)"),
            QStringLiteral("Durchschnitt ALLER ") + t + QStringLiteral(" MONATE, auch wenn Lohnart nicht vorkommt")};
}

std::array<QString, 3> OptionenGrundbeschriftungen()
{
    return {QStringLiteral("Durchschnitt aus jenen Monaten, in denen die Lohnart vorkommt"),
            QStringLiteral("wie zuvor, jedoch nur bei REGELMÄßIGKEIT"),
            QStringLiteral("Durchschnitt ALLER MONATE, auch wenn Lohnart nicht vorkommt")};
}

// The order of the tests matters: 63 is taken out first, then the numbers below it except 60 refer
// to the pay-type list. What remains, such as 60, 64 and 70 to 73, refers to the master data.
QString Option3Beschriftung(int c)
{
    if (c == 63)
        return QStringLiteral("Betrag lt. Eintragung unter KV-Lohn");
    if (c < 63 && c != 60)
        return QStringLiteral("Betrag laut Lohnartenliste (z.B. aktueller Satz Schmutzzulage)");
    return QStringLiteral("Betrag laut Stammdaten (aktueller Bezug)");
}

std::vector<Kandidat> Kandidaten(int n, const QString& firmenEinstellungen)
{
    std::vector<Kandidat> r;
    auto fest = [&r](int nr, const char16_t* text) { r.push_back({nr, QString::number(nr), QString::fromUtf16(text)}); };
    fest(60, u"Monatsbezug");
    if (firmenEinstellungen.left(1) == QLatin1String("1"))
        fest(63, u"KV-Lohn lt.Stammdaten");
    fest(64, u"Ist-Lohn (Stundensatz)");
    fest(73, u"Urlaubsentgelt *)");
    fest(70, u"Krankheit *)");
    fest(71, u"Unfall *)");
    fest(72, u"Arzt/Behörden *)");
    fest(61, u"Mehrarbeit");
    fest(62, u"Überstunden");
    r.push_back({});
    for (int p = 1; p <= 49; ++p) {
        // A pay type with a definition of its own is left out, so own follow-up pay types are not
        // offered as components of one another. The empty-name test must stand before the group
        // lookup, because it also stops an index outside the array.
        if (p == n || !definition(p).isEmpty() || name(p).isEmpty() || gLohnartGruppe[size_t(p)] == 3)
            continue;
        r.push_back({p, QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')), name(p)});
    }
    return r;
}

QString GelesenerMethodentext(int c, uint8_t methode, double prozent)
{
    switch (methode) {
    case W: return QStringLiteral("wenn Lohnart vorkommt");
    case R: return QStringLiteral("bei Regelmäßigkeit");
    case A: return QStringLiteral("DS alle Monate");
    case L: return QStringLiteral("laut Stammdaten");
    case P:
        return vb::Format(prozent, QStringLiteral("#,##0.00")) + QStringLiteral("% ")
               + (c == 64 ? QStringLiteral("vom Ist-Lohn") : QStringLiteral("von KV-Lohn"));
    default: return QString();
    }
}

// The option index is one less than the method code, so option 4 is P. Its text holds no figure
// yet; ProzentMethodentext supplies the one with the number.
QString GewaehlterMethodentext(int c, int option, bool hattProzent)
{
    switch (option) {
    case 0: return QStringLiteral("wenn Lohnart vorkommt");
    case 1: return QStringLiteral("bei Regelmäßigkeit");
    case 2: return QStringLiteral("DS alle Monate");
    case 3: return c < 60 ? QStringLiteral("laut Lohnartenliste") : QStringLiteral("laut Stammdaten");
    case 4: {
        const QString basis = c == 63 ? QStringLiteral("vom KV-Lohn") : c == 64 ? QStringLiteral(" vom Ist-Lohn") : QString();
        return (hattProzent ? QStringLiteral(" % ") : QStringLiteral("Prozentsatz ")) + basis;
    }
    default: return QString();
    }
}

QString ProzentMethodentext(int c, double prozent)
{
    return vb::Format(prozent, QStringLiteral("#,##0.00")) + QStringLiteral(" % von ")
           + (c == 63 ? QStringLiteral("KV-Lohn") : c == 64 ? QStringLiteral("Ist-Lohn") : QString());
}

// The table does not tell which component is being changed, so that component's old method is
// counted as well. With 63 on P as the only entry, choosing W is refused until the entry is back
// to Keine. Choosing Keine is allowed in any state.
std::optional<QString> MethodeWaehlen(const std::array<uint8_t, kHoechsteNummer + 1>& tabelle, uint8_t neu)
{
    if (neu == Keine)
        return std::nullopt;
    int andere = 0, prozent = 0;
    for (int i = 1; i <= kHoechsteNummer; ++i) {
        if (tabelle[size_t(i)] >= W && tabelle[size_t(i)] <= L)
            ++andere;
        else if (tabelle[size_t(i)] == P)
            ++prozent;
    }
    if (neu != P)
        return prozent > 0 ? std::optional<QString>(kMischen) : std::nullopt;
    if (andere > 0)
        return kMischen;
    if (prozent > 0)
        return kNurEinProzent;
    return std::nullopt;
}

// The name decides first: a named pay type is refused only for group 3, whatever its number.
// Without a name, 65 gets the advice on usable numbers, while 45 or 70 is reported as absent from
// the list. Zero and below give no message.
std::optional<Meldung> NummerPruefen(int n)
{
    if (n <= 0)
        return std::nullopt;
    if (!name(n).isEmpty()) {
        if (gLohnartGruppe[size_t(n)] == 3)
            return Meldung{QStringLiteral("Lohnarten nach § 26 (=Reisespesen, Diäten etc.) können nicht als Folgelohnarten "
                                          "behandelt werden"),
                           vb::vbCritical};
        return std::nullopt;
    }
    if (n == 71 || (n >= 60 && n <= 69))
        return Meldung{QStringLiteral("Verwenden Sie bitte Nummern kleiner als 60 oder die Nummern 70, 72 und 73."),
                       vb::vbCritical};
    return Meldung{QStringLiteral("Lohnart ") + QString::number(n)
                       + QStringLiteral(" fehlt in der Lohnartenliste. Ergänzen Sie diese zuerst, bevor Sie sie als "
                                        "Folgelohnart definieren."),
                   vb::vbExclamation};
}

// All rows are read before anything is refused, and a P row without percentage is reported ahead
// of the other refusals. On success fehler is empty; on refusal text holds no value.
Zusammenstellung Zusammenstellen(const std::vector<Zeile>& zeilen, const QString& monate, bool stundensatz)
{
    Definition d;
    d.monate = monate;
    d.stundensatz = stundensatz;
    bool ohneProzent = false;
    for (const Zeile& z : zeilen) {
        if (z.methode == Keine)
            continue;
        if (z.methode == P && z.prozent == 0)
            ohneProzent = true;
        d.bestandteile.push_back({z.nummer, z.methode, z.prozent});
    }
    if (ohneProzent)
        return {std::nullopt, kKeinProzentsatz};
    if (d.bestandteile.empty())
        return {std::nullopt, kKeineBerechnungsart};
    const QString text = Text(d);
    // A component without percentage takes four characters: two digits, a letter and a plus. With
    // two-digit months the rest takes eight, so 35 components give 148 characters and fit, while
    // 36 give 152 and are refused.
    if (text.size() > kHoechstlaenge)
        return {std::nullopt, kZuUmfangreich};
    return {text, QString()};
}

bool DefinitionSpeichern(int n, const QString& text)
{
    if (text.size() > kHoechstlaenge)
        throw OrvMeldung(kZuUmfangreich, vb::vbCritical);
    const bool ok = Lohnartenkatalog::UnterSperre([&](Datenbank& db) {
        Schreibvorgang t(db);
        // An UPDATE that matches no row is not an SQL error. The row count is what reveals an
        // absent pay type, and the throw leaves before the transaction is confirmed.
        if (db.ausfuehren(QStringLiteral("UPDATE \"Lohnarten\" SET \"Folgelohnarten\" = ? WHERE \"LohnartID\" = ?"), {text, n})
            != 1)
            throw DatenbankFehler(QStringLiteral("Die Lohnart %1 fehlt in der Datenbank %2.")
                                      .arg(n)
                                      .arg(db.gemeldeterPfad().isEmpty() ? db.pfad() : db.gemeldeterPfad()));
        t.bestaetigen();
    });
    if (!ok)
        return false;
    // The array changes only after the locked write has succeeded, so a refused lock or an
    // exception leaves it as it was. The change is announced last, when the array already holds
    // the new text.
    if (n >= 0 && n < kLohnartenAnzahl)
        gLohnartFolgelohnarten[size_t(n)] = text;
    basStart::FirmendatenAenderungAllenMelden();
    return true;
}

// Only the column is emptied; the pay type's row stays.
bool DefinitionLoeschen(int n) { return DefinitionSpeichern(n, QString()); }

// The three closing rows appear with fixed names whether or not they have a definition; the own
// pay types need a text that is not empty.
std::vector<Uebersichtszeile> Uebersicht()
{
    std::vector<Uebersichtszeile> r;
    for (int n = 1; n <= Lohnartenkatalog::kEigeneLohnarten; ++n)
        if (!definition(n).isEmpty())
            r.push_back({n, name(n)});
    r.push_back({70, QStringLiteral("Krankenentgelt Arbeiter")});
    r.push_back({72, QStringLiteral("Arzt/Behörden Arbeiter")});
    r.push_back({73, QStringLiteral("Urlaubsentgelt Arbeiter")});
    return r;
}

} // namespace Folgelohnarten
