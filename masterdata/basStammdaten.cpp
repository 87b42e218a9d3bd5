/*
 * Builds the employee index from `Stammdaten`: parallel vectors by employee number, plus one
 * packed text per employee that is later split into the current employee's five texts. The full
 * load empties the index, sets the year's first and last day, collects the legacy conversions,
 * reads the rows through `Zeile` and writes the conversions back at the end. The refresh of one
 * employee shares the field, text and marker helpers but has its own rule for the periods. It
 * relies on the year days of the last full load, so a full load has to come first.
 */
#include "masterdata/basStammdaten.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Schreibvorgang.h"
#include "platform/vb.h"

#include <QDate>
#include <QHash>
#include <QSqlField>
#include <algorithm>
#include <array>
#include <optional>

// The vectors have their full size from the start, so indexing by a valid employee number works
// even before a folder is loaded.
std::vector<QString> gDNZuname(kDNAnzahl);
std::vector<QString> gDNVorname(kDNAnzahl);
std::vector<uint8_t> gDNBetrieb(kDNAnzahl);
std::vector<uint8_t> gDNBeschaeftigungsart(kDNAnzahl);
std::vector<uint8_t> gDNBeschaeftigungNummer(kDNAnzahl);
std::vector<int16_t> gDNSVGruppe(kDNAnzahl);
std::vector<int16_t> gDNEintritt(kDNAnzahl);
std::vector<int16_t> gDNAustritt(kDNAnzahl);
std::vector<QString> gDNDaten(kDNAnzahl);
std::vector<QString> gDNUnterbrechungenJahr(kDNAnzahl);
// Number n stands at index n - 1 here, whereas in the vectors n is the index itself.
QString gDNMerker(kDNAnzahl, QLatin1Char('0'));
int16_t gJahresbeginnTag = 0;
int16_t gJahresendeTag = 0;
QString gDNAllgemein;
QString gDNUnterbrechungen;
QString gDNAnsprueche;
QString gDNDiverses;
QString gDNJahresueberschreitend;

namespace {

const bool kRegistriert = (KontextRuecksetzerRegistrieren(&basStammdaten::IndexLeeren), true);

const QString kRaute = QStringLiteral("#");
const QString kPlus = QStringLiteral("+");
const QString kParagraph = QStringLiteral("§");

// The columns of `Stammdaten` that the index uses, in the order the full load selects them: the
// load reads 38 of the table's 101 columns, by position.
enum Spalte : int {
    // The position in this list is at once the column position in the SELECT and the index into
    // kSpaltennamen. A new column therefore goes to the same place in both lists, before
    // kSpaltenAnzahl, which counts them.
    sDNNummer, sBeschNummer, sBeschArt, sBetrieb, sZuname, sVorname, sTitel, sPLZ, sOrt, sStrasse, sAustritt,
    sVersNr, sEinstellungen, sEintritt, sSVGruppe, sAustrittsgrund, sLehrzeitende, sLehrzeitdauer, sGehalt,
    sStundensatz, sStundenMonatlich, sKollektivvertrag, sBLZ, sKontonummer, sUZAnspruch, sWRAnspruch, sUZWR, sStaat,
    sFunktion, sDiverses, sAnsprueche, sKrankenkasse, sJahresueb, sKontoKK, sLandeskennzeichen, sUnterbrechungen,
    sArbeitsstaette, sID,
    kSpaltenAnzahl
};

constexpr const char* kSpaltennamen[kSpaltenAnzahl] = {
    "DNNummer", "BeschäftigungNummer", "Beschäftigungsart", "Betrieb", "Zuname", "Vorname", "Titel", "PLZ", "Ort",
    "Straße", "Austrittsdatum", "Versicherungsnummer", "Einstellungen", "Eintrittsdatum", "SVGruppe",
    "Austrittsgrund", "Lehrzeitende", "LehrzeitdauerUndGruppe", "Gehalt", "Stundensatz", "StundenMonatlich",
    "Kollektivvertrag", "BLZ", "Kontonummer", "UZAnspruch", "WRAnspruch", "UZWRSonstiges", "Staat", "Funktion",
    "Diverses", "Ansprüche", "Krankenkasse", "JahresüberschreitendeEintragungen", "KontonummerKrankenkasse",
    "Landeskennzeichen", "Unterbrechungen", "ID_Arbeitsstaette", "ID",
};
// Too few names would leave null pointers at the end of the array, so testing the last entry finds
// a missing one. The order of the names is not tested and has to be kept by hand.
static_assert(kSpaltennamen[kSpaltenAnzahl - 1] != nullptr, "a name for every column of the enumeration");

// "SELECT <the columns above> FROM Stammdaten"
const QString& auswahlSql()
{
    // Put together on the first call and kept, since the column list is fixed at compile time.
    static const QString sql = [] {
        QStringList spalten;
        for (const char* name : kSpaltennamen)
            spalten << Bezeichner(QString::fromUtf8(name));
        return QStringLiteral("SELECT %1 FROM \"Stammdaten\"").arg(spalten.join(QStringLiteral(", ")));
    }();
    return sql;
}

// One value of an employee row as the engine holds it: a whole number, a number, a text (a view,
// valid while the row is) or Null; anything else as the QVariant a query gives for it. The
// conversions below read it exactly as they read that QVariant.
struct Wert {
    using Art = Zeilenleser::Art;
    // `art` decides which of the other members counts; the rest may hold leftovers when a row is
    // reused, so it has to be read first.
    Art art = Art::Null;
    qint64 ganz = 0;
    double zahl = 0;
    QStringView text;
    QVariant sonst;

    // Serves the conversions without a direct path of their own, such as a text read as a number,
    // so that they follow the rules of QVariant.
    QVariant alsVariant() const
    {
        switch (art) {
        case Art::Ganzzahl:
            return QVariant(static_cast<qlonglong>(ganz));
        case Art::Zahl:
            return QVariant(zahl);
        case Art::Text:
            return QVariant(text.toString());
        case Art::Null:
            return QVariant();
        case Art::Daten:
            break;
        }
        return sonst;
    }
};

// The values of one employee row that the index uses. The full load reads them by position from
// its own statement without a QVariant each; the refresh of one entry takes them by name from a
// record of all columns (a column the record lacks reads as Null).
struct Zeile {
    std::array<Wert, kSpaltenAnzahl> w;
    std::array<QString, kSpaltenAnzahl> texte;  // what the views of the texts show

    // Refills the same row for record after record. Only the member that fits the new kind is
    // written, and the text buffers are reused; views taken from the previous record must no
    // longer be used after this call.
    void ausLeser(const Zeilenleser& a)
    {
        for (int i = 0; i < kSpaltenAnzahl; ++i) {
            Wert& x = w[static_cast<size_t>(i)];
            x.art = a.art(i);
            switch (x.art) {
            case Wert::Art::Ganzzahl:
                x.ganz = a.ganzzahl(i);
                break;
            case Wert::Art::Zahl:
                x.zahl = a.zahl(i);
                break;
            case Wert::Art::Text:
                x.text = a.text(i, texte[static_cast<size_t>(i)]);
                break;
            case Wert::Art::Daten:
                x.sonst = a.wert(i);
                break;
            case Wert::Art::Null:
                break;
            }
        }
    }
    Zeile() = default;
    explicit Zeile(const QSqlRecord& r)
    {
        for (int i = 0; i < kSpaltenAnzahl; ++i) {
            // Columns are found by name because a record of all columns has another order than the
            // enumeration.
            const int stelle = r.indexOf(QString::fromUtf8(kSpaltennamen[i]));
            const QVariant v = stelle >= 0 ? r.value(stelle) : QVariant();
            Wert& x = w[static_cast<size_t>(i)];
            // Null is tested before the type, because a QVariant can have a type and still be
            // null; by type alone it would pass as 0 or as an empty text.
            if (v.isNull()) {
                x.art = Wert::Art::Null;
            } else if (v.typeId() == QMetaType::LongLong) {
                x.art = Wert::Art::Ganzzahl;
                x.ganz = v.toLongLong();
            } else if (v.typeId() == QMetaType::Double) {
                x.art = Wert::Art::Zahl;
                x.zahl = v.toDouble();
            } else if (v.typeId() == QMetaType::QString) {
                x.art = Wert::Art::Text;
                // The text is first stored in the row and the view taken from that copy, because
                // `v` ends with this pass of the loop.
                texte[static_cast<size_t>(i)] = v.toString();
                x.text = texte[static_cast<size_t>(i)];
            } else {
                // Any other type, for example a 32-bit integer or a byte array, keeps its QVariant
                // and is converted when it is read.
                x.art = Wert::Art::Daten;
                x.sonst = v;
            }
        }
    }
    Zeile(const Zeile&) = delete;  // the views point into this very row
    Zeile& operator=(const Zeile&) = delete;
    const Wert& operator[](Spalte s) const { return w[static_cast<size_t>(s)]; }
};

bool istNull(const Wert& v) { return v.art == Wert::Art::Null; }
QString text(const Wert& v)
{
    switch (v.art) {
    case Wert::Art::Null:
        return QString();
    case Wert::Art::Text:
        return v.text.toString();
    default:
        return v.alsVariant().toString();
    }
}
QString text(const Zeile& r, Spalte s) { return text(r[s]); }
// Appends a text without a temporary string, and Null as nothing. A number is written by QVariant
// with a decimal point, "12.5", unlike in the number fields of the index text, which go through
// vb::CStrAnfuegen.
void textAnfuegen(QString& t, const Wert& v)
{
    if (v.art == Wert::Art::Text)
        t += v.text;
    else if (v.art != Wert::Art::Null)
        t += v.alsVariant().toString();
}
// The value of a number column; Null and a text that is no number as 0.
double zahl(const Wert& v)
{
    switch (v.art) {
    case Wert::Art::Ganzzahl:
        return static_cast<double>(v.ganz);
    case Wert::Art::Zahl:
        return v.zahl;
    case Wert::Art::Null:
        return 0;
    default:
        // A text is read with a decimal point whatever the locale: "12.5" gives 12.5, but "12,5"
        // is no number here and gives 0.
        return v.alsVariant().toDouble();
    }
}
// A whole number as the query's value converts it: a wider one cut to 32 bits, a number rounded.
int ganzzahl(const Wert& v)
{
    return v.art == Wert::Art::Ganzzahl ? static_cast<int>(v.ganz) : v.alsVariant().toInt();
}
// Keeps all 64 bits, as needed for the row ID that serves as key of the converted relatives texts.
qint64 langeGanzzahl(const Wert& v)
{
    return v.art == Wert::Art::Ganzzahl ? v.ganz : v.alsVariant().toLongLong();
}
// The text of a value as a view: the row's own for a text, else of `speicher`.
QStringView textSicht(const Wert& v, QString& speicher)
{
    if (v.art == Wert::Art::Text)
        return v.text;
    // The view now points into `speicher`, so the caller has to keep that string alive and
    // unchanged as long as it uses the view.
    speicher = text(v);
    return speicher;
}
int16_t gepackt(const Zeile& r, Spalte s)
{
    // 0 stands for "no date" throughout the index. Null and unreadable texts arrive here as 0 and
    // are kept as 0 instead of being converted as a calendar day.
    const double serial = zahl(r[s]);
    return serial == 0 ? int16_t(0) : basSubAllg::DatumAlsZahl(serial);
}
int16_t int16(QStringView t)
{
    const double v = vb::Val(t);
    // The value is limited before the cast, since casting a double outside the 16-bit range is
    // undefined: 40000 becomes 32767. An empty text gives 0.
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

// The general part of the index text, appended to `t`: 27 fields, each followed by "#". Texts come
// straight from the row's values; numbers are written as the program's standard conversion does
// ("12,5"), Null as 0, and in the two entitlement fields Null as nothing.
void allgemeinenTeilAnfuegen(QString& t, const Zeile& r)
{
    auto feld = [&t](const Wert& v) {
        textAnfuegen(t, v);
        t += u'#';
    };
    auto zahlFeld = [&t](double wert) {
        vb::CStrAnfuegen(t, wert);
        t += u'#';
    };
    auto zahlFeldNullLeer = [&t](const Wert& v) {
        if (!istNull(v))
            vb::CStrAnfuegen(t, zahl(v));
        t += u'#';
    };
    const Wert& einstellungen = r[sEinstellungen];
    // The order of the fields is a contract with the code that splits this text and takes fields
    // by number: counted from 0, the postcode is 2, the town 3, the street 4, the insurance number
    // 5 and the title 7. Inserting a field in between would shift them all.
    feld(einstellungen);
    zahlFeld(zahl(r[sStaat]));
    feld(r[sPLZ]);
    feld(r[sOrt]);
    feld(r[sStrasse]);
    feld(r[sVersNr]);
    feld(r[sFunktion]);
    feld(r[sTitel]);
    QString speicher;
    const QStringView e = textSicht(einstellungen, speicher);
    // Position 52 counts from 0, so it is the 53rd character that decides. A shorter text or any
    // other character than "1" gives "Frau".
    t += e.size() > 52 && e.at(52) == u'1' ? QLatin1String("Herr#") : QLatin1String("Frau#");
    zahlFeld(zahl(r[sAustrittsgrund]));
    zahlFeld(gepackt(r, sLehrzeitende));
    feld(r[sLehrzeitdauer]);
    // The first character alone goes into the index; an empty or Null value leaves the field
    // empty.
    t += text(r, sUZWR).left(1);
    t += u'#';
    zahlFeld(zahl(r[sArbeitsstaette]));
    zahlFeld(zahl(r[sGehalt]));
    zahlFeld(zahl(r[sStundensatz]));
    feld(r[sKollektivvertrag]);
    zahlFeld(zahl(r[sBLZ]));
    feld(r[sKontonummer]);
    zahlFeldNullLeer(r[sUZAnspruch]);
    zahlFeldNullLeer(r[sWRAnspruch]);
    zahlFeld(zahl(r[sKrankenkasse]));
    feld(r[sKontoKK]);
    feld(r[sLandeskennzeichen]);
    zahlFeld(zahl(r[sStundenMonatlich]));
    t += QLatin1String("##");  // two fields kept empty
}

// The packed index text: the general part, then the periods, entitlements, miscellaneous data and
// year entries, each followed by "§"; built in one string.
QString indexText(const Zeile& r, QStringView ansprueche)
{
    QString t;
    // The sizes are just an estimate to avoid regrowing the string. A value that is not a text may
    // contribute a wrong length here without changing the result.
    t.reserve(320 + r[sUnterbrechungen].text.size() + ansprueche.size() + r[sDiverses].text.size() + r[sJahresueb].text.size());
    allgemeinenTeilAnfuegen(t, r);
    // Five parts with a closing "§" each make a split return six pieces, the last one empty.
    // DNDatenEntpacken takes pieces 0 to 4, so this order has to match there.
    t += kParagraph;
    textAnfuegen(t, r[sUnterbrechungen]);
    t += kParagraph;
    t += ansprueche;
    t += kParagraph;
    textAnfuegen(t, r[sDiverses]);
    t += kParagraph;
    textAnfuegen(t, r[sJahresueb]);
    t += kParagraph;
    return t;
}

// The caller must have checked `n` against the vector size. Narrowing keeps just the low bits, so
// a kind of 256 would be stored as 0, which means "number not in use".
void einfacheFelder(int n, const Zeile& r)
{
    gDNBeschaeftigungNummer[n] = static_cast<uint8_t>(ganzzahl(r[sBeschNummer]));
    gDNBeschaeftigungsart[n] = static_cast<uint8_t>(ganzzahl(r[sBeschArt]));
    gDNBetrieb[n] = static_cast<uint8_t>(ganzzahl(r[sBetrieb]));
    gDNZuname[n] = text(r, sZuname);
    gDNVorname[n] = text(r, sVorname);
    gDNSVGruppe[n] = static_cast<int16_t>(ganzzahl(r[sSVGruppe]));
}

// One employment period of the packed text "number+entry+exit+...+code+#...": its first five
// fields (missing ones empty) as views into the text, which must outlive the list.
struct Zeitraum {
    std::array<QStringView, 5> felder;
    // `e` and `a` are fields 1 and 2, the entry and exit day, and `k` is field 4, the code. An
    // exit of 0 means that the period is still open.
    int16_t e = 0, a = 0;
    int k = 0;
};

// Every part that a "#" ends is a period; what follows the last "#" is not. The list is filled
// anew (a list kept from row to row keeps its memory).
void zeitraeumeLesen(QStringView text, std::vector<Zeitraum>& liste)
{
    liste.clear();
    qsizetype anfang = 0;
    // For "3+100+200++1+#" the part is "3+100+200++1+", its fields are "3", "100", "200", "" and
    // "1", and the period gets entry 100, exit 200 and code 1. Whatever follows the fifth field is
    // ignored.
    for (qsizetype ende = text.indexOf(u'#'); ende >= 0; anfang = ende + 1, ende = text.indexOf(u'#', anfang)) {
        const QStringView teil = text.sliced(anfang, ende - anfang);
        Zeitraum z;
        qsizetype feldanfang = 0;
        for (QStringView& feld : z.felder) {
            const qsizetype plus = teil.indexOf(u'+', feldanfang);
            feld = teil.sliced(feldanfang, (plus < 0 ? teil.size() : plus) - feldanfang);
            // The remaining fields stay empty views and are read below as 0, so a part that breaks
            // off after the entry counts as open.
            if (plus < 0)
                break;
            feldanfang = plus + 1;
        }
        z.e = int16(z.felder[1]);
        z.a = int16(z.felder[2]);
        z.k = static_cast<int>(vb::Val(z.felder[4]));
        liste.push_back(z);
    }
}
void zeitraeumeLesen(QString&& unterbrechungen, std::vector<Zeitraum>& liste) = delete;  // the views would dangle

bool beruehrtJahr(const Zeitraum& z)
{
    // With a year from day 1000 to 1364, a period from 900 with exit 0 or 1000 touches it, one
    // with exit 999 does not, and neither does one that starts on 1365.
    return z.e <= gJahresendeTag && !(z.a > 0 && z.a < gJahresbeginnTag);
}

void eintrittsschritt(int n, const Zeitraum& z)
{
    // The latest entry wins whatever the order of the periods: 100 followed by 50 leaves 100. The
    // 0 means that no entry has been taken yet.
    if (gDNEintritt[n] == 0 || gDNEintritt[n] < z.e)
        gDNEintritt[n] = z.e;
}
void austrittsschritt(int n, const Zeitraum& z)
{
    // The latest exit wins until an open period sets the day back to 0, so the order of the
    // periods matters: exits 200 and 0 give 0, while 200, 0 and 300 give 300.
    if (gDNAustritt[n] == 0 || gDNAustritt[n] < z.a)
        gDNAustritt[n] = z.a;
    if (z.a == 0)
        gDNAustritt[n] = 0;
}
void eintragsschritt(int n, const Zeitraum& z)
{
    QString& eintraege = gDNUnterbrechungenJahr[n];
    // The string is null only before its first entry, so the memory is reserved once per employee.
    // Each entry is written as number, entry and exit, for example "3+100+200*", which
    // BeschaeftigungenDurchgehen reads back.
    if (eintraege.isNull())
        eintraege.reserve(32);
    eintraege += z.felder[0];
    eintraege += u'+';
    eintraege += z.felder[1];
    eintraege += u'+';
    eintraege += z.felder[2];
    eintraege += u'*';
}

// Rule of the full load: a period that touches the year sets the entry and exit day and is listed.
// One with code 1 that ended before the year can be listed too, but leaves both days alone.
void zeitraeumeVollstaendig(int n, const std::vector<Zeitraum>& liste)
{
    for (size_t i = 0; i < liste.size(); ++i) {
        const Zeitraum& z = liste[i];
        if (beruehrtJahr(z)) {
            eintrittsschritt(n, z);
            austrittsschritt(n, z);
            eintragsschritt(n, z);
        } else if (z.k == 1 && z.e <= gJahresendeTag && z.a > 0 && z.a < gJahresbeginnTag) {
            bool entfaellt = false;
            // The old period drops out when a later one, from index 2 on, has another number and
            // the period just before that one ended before the year; an open exit, 0, counts as
            // before. With numbers 1, 1, 2 and a first exit of 200, a second of 400 and a year
            // starting on 1000, the first period is dropped at j = 2. With two periods the loop
            // does not run and the old one is listed.
            for (size_t j = std::max<size_t>(i + 1, 2); j < liste.size() && !entfaellt; ++j)
                entfaellt = vb::Val(liste[j].felder[0]) != vb::Val(z.felder[0])
                            && vb::Val(liste[j - 1].felder[2]) < gJahresbeginnTag;
            if (!entfaellt)
                eintragsschritt(n, z);
        }
    }
}

void zeitraeumeAktualisierung(int n, const std::vector<Zeitraum>& liste)
{
    // Rule of the single refresh: a period with code 1 takes part even if it lies outside the
    // year, and unlike in the full load it then also moves the entry day and, if its exit allows,
    // the exit day.
    for (const Zeitraum& z : liste) {
        if (!beruehrtJahr(z) && z.k != 1)
            continue;
        eintrittsschritt(n, z);
        // An exit after the last day of the year is not taken over, so the exit day stays as the
        // earlier periods left it, 0 if there were none.
        if (!(z.a > gJahresendeTag))
            austrittsschritt(n, z);
        eintragsschritt(n, z);
    }
}

void merkerSetzen(int n, const Zeile& r, const std::vector<Zeitraum>& liste)
{
    QString speicher;
    const QStringView einstellungen = textSicht(r[sEinstellungen], speicher);
    // The 90th character of the options is the stored marker. A shorter text leaves the marker as
    // it stands, which is "0" after the index was emptied.
    if (einstellungen.size() >= 90)
        gDNMerker[n - 1] = einstellungen.at(89);
    if (liste.size() >= 2) {
        const Zeitraum& vorletzter = liste[liste.size() - 2];
        // If the last but one period bears the current employment number and the row has no exit
        // date, "2" replaces the stored marker. With periods 1 and 2 and current number 1 this
        // applies. Any marker above "0" exempts the employee from the exit rules of the pick
        // lists.
        if (vb::Val(vorletzter.felder[0]) == zahl(r[sBeschNummer]) && zahl(r[sAustritt]) == 0)
            gDNMerker[n - 1] = QLatin1Char('2');
    }
}

// ---- Legacy conversions

QString angehoerigenText(const QString& versNr, const QString& einstellungen, int mindestlaenge)
{
    // All three results have the same shape, three "<" and a closing ">", so the record can be
    // read in one way whether the number is known or not. The least length is exclusive: with 5, a
    // number needs six characters.
    if (versNr.size() > mindestlaenge)
        return versNr + QStringLiteral("<Name fehlt<P<>");
    if (einstellungen.mid(30, 1) == QLatin1String("1"))
        return QStringLiteral("1111111111<Name fehlt<K<>");
    return QStringLiteral("<<<>");
}

QString jahresueberschreitendUmstellen(const QString& j, const QString& versNr, const QString& einstellungen)
{
    QString ergebnis;
    bool eintrag2004 = false;
    if (j.contains(kPlus)) {
        const QStringList teile = vb::Split(j, kRaute);
        // The last piece is what follows the closing "#", so it is left out. Entries of other
        // years are copied unchanged, with the "#" put back that the split removed.
        for (int i = 0; i + 1 < teile.size(); ++i) {
            QStringList felder = vb::Split(teile[i], kPlus);
            basLohn::ArrayErweitern(felder, 8);
            if (vb::Val(felder[0]) != 2004) {
                ergebnis += teile[i] + kRaute;
                continue;
            }
            // Field 5 holds the relatives record and is overwritten; the other fields of the entry
            // of 2004 are kept. With a least length of 0, any number that is not empty is used.
            felder[5] = angehoerigenText(versNr, einstellungen, 0);
            for (int f = 0; f <= 8; ++f)
                ergebnis += felder[f] + kPlus;
            ergebnis += kRaute;
            eintrag2004 = true;
        }
    }
    // Without an entry of 2004 one is appended. Five "+" stand before the record, which puts it
    // into field 5, and four after it, so it has the same nine fields as a converted entry.
    if (!eintrag2004)
        ergebnis += QStringLiteral("2004++++") + QStringLiteral("+") + angehoerigenText(versNr, einstellungen, 5)
                    + QStringLiteral("++++#");
    return ergebnis;
}

// With number 1, "5*x#10*20*30*40*2*0#" becomes "1<2<10<20<30<40<<5<<>": field 4 of the old part
// moves to the front, fields 0 to 3 follow, and the leading 5 comes from the head piece.
QString anspruecheUmstellen(const QString& alt, int beschNummer)
{
    const QString nummer = QString::number(beschNummer);
    QString ergebnis;
    if (alt.size() >= 3) {
        const QStringList teile = vb::Split(alt, kRaute);
        QString c = teile.isEmpty() ? QString() : vb::Split(teile[0], QStringLiteral("*")).value(0);
        for (int i = 1; i + 1 < teile.size(); ++i) {
            // Parts of ten characters or fewer and, further down, parts whose field 4 is not above
            // 0 yield no record.
            if (teile[i].size() <= 10)
                continue;
            QStringList a = vb::Split(teile[i], QStringLiteral("*"));
            while (a.size() < 6)
                a.append(QString());
            if (vb::Val(a[4]) <= 0)
                continue;
            ergebnis += nummer + QLatin1Char('<') + a[4] + QLatin1Char('<') + a[0] + QLatin1Char('<') + a[1]
                        + QLatin1Char('<') + a[2] + QLatin1Char('<') + a[3] + QStringLiteral("<<");
            // The value from the head piece goes into the first record written and is then
            // cleared, so that later records do not repeat it.
            if (vb::Val(c) != 0) {
                ergebnis += c + QLatin1Char('<');
                c.clear();
            }
            ergebnis += QStringLiteral("<>");
        }
    }
    // Without any record the short form "1<>" is returned. Every result thus contains "<", the
    // sign by which the full load recognises a text that needs no further conversion.
    if (ergebnis.size() < 3)
        ergebnis = nummer + QStringLiteral("<>");
    return ergebnis;
}

void jahresgrenzenSetzen()
{
    gJahresbeginnTag = basSubAllg::DatumAlsZahl(QDate(gAbrechnungsjahr, 1, 1));
    gJahresendeTag = basSubAllg::DatumAlsZahl(QDate(gAbrechnungsjahr, 12, 31));
}

} // namespace

namespace basStammdaten {

void IndexLeeren()
{
    // The vectors are refilled at full size instead of cleared, because readers index them by
    // employee number without asking for their size. The year's first and last day are not touched
    // here.
    gDNZuname.assign(kDNAnzahl, QString());
    gDNVorname.assign(kDNAnzahl, QString());
    gDNBetrieb.assign(kDNAnzahl, 0);
    gDNBeschaeftigungsart.assign(kDNAnzahl, 0);
    gDNBeschaeftigungNummer.assign(kDNAnzahl, 0);
    gDNSVGruppe.assign(kDNAnzahl, 0);
    gDNEintritt.assign(kDNAnzahl, 0);
    gDNAustritt.assign(kDNAnzahl, 0);
    gDNDaten.assign(kDNAnzahl, QString());
    gDNUnterbrechungenJahr.assign(kDNAnzahl, QString());
    gDNMerker = QString(kDNAnzahl, QLatin1Char('0'));
    gDNAllgemein.clear();
    gDNUnterbrechungen.clear();
    gDNAnsprueche.clear();
    gDNDiverses.clear();
    gDNJahresueberschreitend.clear();
}

void StammdatenEinlesen(Datenbank& db)
{
    IndexLeeren();
    // The year days must be set before the first row, since every period is compared with them.
    jahresgrenzenSetzen();

    // Relatives conversion: rows not yet marked "*" get the relatives record in the year 2004.
    struct Aenderung {
        QVariant id;
        QString wert;
    };
    // Conversions are collected while reading and written after the loops, so the table is not
    // changed under a running query.
    std::vector<Aenderung> angehoerige;
    {
        // The German collation decides, but only for a text that is not "*" to the letter: that
        // one is equal under any collation, and nearly every row holds it.
        Abfrage a(db, QStringLiteral("SELECT \"ID\", \"VersNrAngehöriger\", \"Einstellungen\", "
                                     "\"JahresüberschreitendeEintragungen\" FROM \"Stammdaten\" "
                                     "WHERE \"VersNrAngehöriger\" <> '*' COLLATE BINARY AND \"VersNrAngehöriger\" <> '*'"));
        a.ausfuehren();
        while (a.naechste())
            angehoerige.push_back({a.wert(0), jahresueberschreitendUmstellen(basSubAllg::NullAlsLeer(a.wert(3)),
                                                                             basSubAllg::NullAlsLeer(a.wert(1)),
                                                                             basSubAllg::NullAlsLeer(a.wert(2)))});
    }

    // The main query still delivers the old year entries, so the converted ones are looked up by
    // row ID when the index text is built.
    QHash<qint64, QString> angehoerigeNachId;
    for (const Aenderung& x : angehoerige)
        angehoerigeNachId.insert(x.id.toLongLong(), x.wert);

    std::vector<Aenderung> ansprueche;
    {
        // Row, period list and buffer live outside the loop so that their memory is reused. The
        // periods are views into the current row or into `speicher` and hold just until the next
        // row is read.
        Zeilenleser a(db, auswahlSql());
        Zeile r;
        std::vector<Zeitraum> liste;
        QString speicher;
        while (a.naechste()) {
            r.ausLeser(a);
            const int n = ganzzahl(r[sDNNummer]);
            // Rows without a valid number are left out of the index, and their entitlement text is
            // not converted either.
            if (n < 1 || n >= kDNAnzahl)
                continue;
            einfacheFelder(n, r);

            const Wert& anspruch = r[sAnsprueche];
            QString umgestellt;
            QStringView anspruchText = textSicht(anspruch, umgestellt);
            // Null stays Null; a text without "<", even an empty one, is taken as the old form and
            // converted.
            if (!istNull(anspruch) && !anspruchText.contains(u'<')) {
                umgestellt = anspruecheUmstellen(anspruchText.toString(), ganzzahl(r[sBeschNummer]));
                ansprueche.push_back({r[sID].alsVariant(), umgestellt});
                // The view has to be renewed: it pointed to the old text, possibly in the very
                // string that was just overwritten.
                anspruchText = umgestellt;
            }
            // A text converted just now counts as stored in the index as well.
            const auto relatives = angehoerigeNachId.constFind(langeGanzzahl(r[sID]));

            const QStringView unterbrechungen = textSicht(r[sUnterbrechungen], speicher);
            // Two characters or fewer are treated as no periods at all; entry and exit then come
            // from the columns below.
            const bool mitZeitraeumen = unterbrechungen.size() > 2;
            if (mitZeitraeumen) {
                zeitraeumeLesen(unterbrechungen, liste);
                zeitraeumeVollstaendig(n, liste);
            }
            // No period has set an entry, so both days are taken from the row's own columns, as a
            // pair.
            if (gDNEintritt[n] == 0) {
                gDNEintritt[n] = gepackt(r, sEintritt);
                gDNAustritt[n] = gepackt(r, sAustritt);
            }
            QString daten = indexText(r, anspruchText);
            if (relatives != angehoerigeNachId.constEnd()) {
                // Starting at -2 skips the closing "§" and finds the one before the year entries.
                // In "a§b§c§d§e§" that is position 7, so "a§b§c§d§" is kept and the converted text
                // replaces "e".
                const int letzte = daten.lastIndexOf(kParagraph, -2);
                daten = daten.left(letzte + 1) + *relatives + kParagraph;
            }
            gDNDaten[n] = std::move(daten);
            // The test for periods is needed because `liste` is reused: without it the marker
            // would be judged by the periods of an earlier row.
            if (gAbrechnungsjahr > 2002 && mitZeitraeumen)
                merkerSetzen(n, r, liste);
        }
    }

    if (!angehoerige.empty() || !ansprueche.empty()) {
        // Part of reading the folder, which must not fail because another station writes: the
        // transaction alone.
        Schreibvorgang t(db, Schreibvorgang::OhneOrdnersperre{});
        // The mark "*" is set in the same statement as the converted text, so the next load no
        // longer selects this row and cannot convert it twice.
        for (const Aenderung& x : angehoerige)
            db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"VersNrAngehöriger\" = '*', "
                                         "\"JahresüberschreitendeEintragungen\" = ? WHERE \"ID\" = ?"),
                          {x.wert, x.id});
        for (const Aenderung& x : ansprueche)
            db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Ansprüche\" = ? WHERE \"ID\" = ?"), {x.wert, x.id});
        // One confirmation after both loops, so the two kinds of conversion are stored together.
        t.bestaetigen();
    }
}

void DNEintragAktualisieren(const QSqlRecord& datensatz)
{
    const Zeile zeile(datensatz);
    const int n = ganzzahl(zeile[sDNNummer]);
    if (n < 1 || n >= kDNAnzahl)
        return;
    einfacheFelder(n, zeile);
    // The entitlement text goes in as it is stored; the legacy conversions belong to the full
    // load.
    gDNDaten[n] = indexText(zeile, text(zeile, sAnsprueche));
    // The period steps compare with what is already in the index and append to the year's list, so
    // the old values have to go first. Otherwise a later entry day that was since corrected would
    // survive.
    gDNEintritt[n] = 0;
    gDNAustritt[n] = 0;
    gDNUnterbrechungenJahr[n].clear();
    // A named string is needed here, because the periods in `liste` are views into it and are
    // still used for the marker at the end.
    const QString unterbrechungen = text(zeile, sUnterbrechungen);
    std::vector<Zeitraum> liste;
    zeitraeumeLesen(unterbrechungen, liste);
    zeitraeumeAktualisierung(n, liste);
    if (gDNEintritt[n] == 0) {
        gDNEintritt[n] = gepackt(zeile, sEintritt);
        gDNAustritt[n] = gepackt(zeile, sAustritt);
    }
    if (gAbrechnungsjahr > 2002)
        merkerSetzen(n, zeile, liste);
}

void DNDatenEntpacken(int16_t n)
{
    // A number outside the index is answered with an empty text, not an access. The five texts are
    // then all empty, since value() gives an empty string for a missing piece. They are shared by
    // the whole program: each call replaces those of the employee unpacked before.
    const QString& daten = n >= 0 && n < kDNAnzahl ? gDNDaten[n] : QString();
    const QStringList teile = daten.split(kParagraph);
    gDNAllgemein = teile.value(0);
    gDNUnterbrechungen = teile.value(1);
    gDNAnsprueche = teile.value(2);
    gDNDiverses = teile.value(3);
    gDNJahresueberschreitend = teile.value(4);
}

QString AllgemeinerTeil(const QSqlRecord& datensatz)
{
    QString t;
    // The temporary row lives until the call returns, and the values are copied into `t`, so no
    // view outlasts it.
    allgemeinenTeilAnfuegen(t, Zeile(datensatz));
    return t;
}

} // namespace basStammdaten
