// The employee index as the full load builds it, compared with the reader it replaced: that one
// read every column of every row through a record looked up by name and wrote its numbers through
// the C library's "%.15G". Its logic stays here, unchanged, as the reference; the index of the
// sample folder and of a generated folder with every kind of value must come out the same, field
// by field.
#include "Testdatenbanken.h"
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "masterdata/basStammdaten.h"
#include "platform/vb.h"

#include <QDate>
#include <QHash>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// Everything the full load fills, for one comparison.
struct Mitarbeiterindex {
    // Each vector is indexed by the employee number itself, so slot 0 belongs to no employee.
    std::vector<QString> zuname = std::vector<QString>(kDNAnzahl);
    std::vector<QString> vorname = std::vector<QString>(kDNAnzahl);
    std::vector<uint8_t> betrieb = std::vector<uint8_t>(kDNAnzahl);
    std::vector<uint8_t> beschaeftigungsart = std::vector<uint8_t>(kDNAnzahl);
    std::vector<uint8_t> beschaeftigungNummer = std::vector<uint8_t>(kDNAnzahl);
    std::vector<int16_t> svGruppe = std::vector<int16_t>(kDNAnzahl);
    std::vector<int16_t> eintritt = std::vector<int16_t>(kDNAnzahl);
    std::vector<int16_t> austritt = std::vector<int16_t>(kDNAnzahl);
    std::vector<QString> daten = std::vector<QString>(kDNAnzahl);
    std::vector<QString> unterbrechungenJahr = std::vector<QString>(kDNAnzahl);
    // One character per employee, but shifted against the vectors: the marker of number n stands
    // at position n - 1.
    QString merker = QString(kDNAnzahl, QLatin1Char('0'));
    int16_t jahresbeginn = 0;
    int16_t jahresende = 0;
};

// Copies the global arrays as they are at this moment, so the full load must have run before. A
// copy keeps the result apart from what a later load writes to the globals.
Mitarbeiterindex geladenerIndex()
{
    Mitarbeiterindex x;
    x.zuname = gDNZuname;
    x.vorname = gDNVorname;
    x.betrieb = gDNBetrieb;
    x.beschaeftigungsart = gDNBeschaeftigungsart;
    x.beschaeftigungNummer = gDNBeschaeftigungNummer;
    x.svGruppe = gDNSVGruppe;
    x.eintritt = gDNEintritt;
    x.austritt = gDNAustritt;
    x.daten = gDNDaten;
    x.unterbrechungenJahr = gDNUnterbrechungenJahr;
    x.merker = gDNMerker;
    x.jahresbeginn = gJahresbeginnTag;
    x.jahresende = gJahresendeTag;
    return x;
}

// ---- The reader as it was (conversions computed, not written)

namespace bisher {

// The three separators of the packed texts: "#" ends a field or a record, "+" parts the fields
// inside a record, and "§" closes one of the large parts of the index text.
const QString kRaute = QStringLiteral("#");
const QString kPlus = QStringLiteral("+");
const QString kParagraph = QStringLiteral("§");

// "%.15G" as the number conversion wrote it: the mantissa without trailing zeros, the exponent
// with at least two digits, "," as the decimal sign.
QString cstr(double wert)
{
    if (std::isnan(wert))
        return QStringLiteral("NaN");
    // Catches minus zero too, which "%.15G" would print as "-0".
    if (wert == 0.0)
        return QStringLiteral("0");
    char puffer[40];
    std::snprintf(puffer, sizeof puffer, "%.15G", wert);
    std::string s = puffer;
    const auto e = s.find('E');
    // Only very large and very small numbers get an exponent here. 1.5e16 gives "1.5E+16" and ends
    // as "1,5E+16"; 0.1 + 0.2 is rounded to 15 digits and stays a plain "0,3".
    if (e != std::string::npos) {
        std::string m = s.substr(0, e);
        std::string x = s.substr(e + 1);
        if (m.find('.') != std::string::npos) {
            while (!m.empty() && m.back() == '0')
                m.pop_back();
            if (!m.empty() && m.back() == '.')
                m.pop_back();
        }
        const char vz = x[0];
        std::string ziffern = x.substr(1);
        // Some C libraries write three exponent digits. Leading zeros go until two digits are
        // left, so "E-005" and "E-05" give the same text, while "E-324" keeps all three.
        while (ziffern.size() > 2 && ziffern[0] == '0')
            ziffern.erase(0, 1);
        s = m + "E" + vz + ziffern;
    }
    QString t = QString::fromLatin1(s);
    t.replace(u'.', u',');
    return t;
}

// Positions of the columns in the result, looked up by name once and then used for each row, as a
// lookup per row and field would be slow.
struct Spalten {
    int dnNummer, beschNummer, beschArt, betrieb, zuname, vorname, titel, plz, ort, strasse, austritt,
        versNr, einstellungen, eintritt, svGruppe, austrittsgrund, lehrzeitende, lehrzeitdauer, gehalt,
        stundensatz, stundenMonatlich, kollektivvertrag, blz, kontonummer, uzAnspruch, wrAnspruch, uzwr, staat,
        funktion, diverses, ansprueche, krankenkasse, jahresueb, kontoKK, landeskennzeichen, unterbrechungen,
        arbeitsstaette, id;

    explicit Spalten(const QSqlRecord& r)
    {
        // indexOf gives -1 for a column the table does not have; wert() turns that into an empty
        // value instead of an error.
        auto i = [&r](const char* name) { return r.indexOf(QString::fromUtf8(name)); };
        dnNummer = i("DNNummer"); beschNummer = i("BeschäftigungNummer"); beschArt = i("Beschäftigungsart");
        betrieb = i("Betrieb"); zuname = i("Zuname"); vorname = i("Vorname"); titel = i("Titel"); plz = i("PLZ");
        ort = i("Ort"); strasse = i("Straße"); austritt = i("Austrittsdatum"); versNr = i("Versicherungsnummer");
        einstellungen = i("Einstellungen"); eintritt = i("Eintrittsdatum"); svGruppe = i("SVGruppe");
        austrittsgrund = i("Austrittsgrund"); lehrzeitende = i("Lehrzeitende");
        lehrzeitdauer = i("LehrzeitdauerUndGruppe"); gehalt = i("Gehalt"); stundensatz = i("Stundensatz");
        stundenMonatlich = i("StundenMonatlich"); kollektivvertrag = i("Kollektivvertrag"); blz = i("BLZ");
        kontonummer = i("Kontonummer"); uzAnspruch = i("UZAnspruch"); wrAnspruch = i("WRAnspruch");
        uzwr = i("UZWRSonstiges"); staat = i("Staat"); funktion = i("Funktion"); diverses = i("Diverses");
        ansprueche = i("Ansprüche"); krankenkasse = i("Krankenkasse");
        jahresueb = i("JahresüberschreitendeEintragungen"); kontoKK = i("KontonummerKrankenkasse");
        landeskennzeichen = i("Landeskennzeichen"); unterbrechungen = i("Unterbrechungen");
        arbeitsstaette = i("ID_Arbeitsstaette"); id = i("ID");
    }
};

QVariant wert(const QSqlRecord& r, int i) { return i < 0 ? QVariant() : r.value(i); }
// Null gives a null QString, while a stored empty text stays empty but not null. unterschiede()
// tells the two apart, so the difference must survive here.
QString text(const QSqlRecord& r, int i)
{
    const QVariant v = wert(r, i);
    return v.isNull() ? QString() : v.toString();
}
// Null counts as 0 and is written as "0"; where Null must stay visible, zahlTextNullLeer is used
// instead.
QString zahlText(const QSqlRecord& r, int i) { return cstr(wert(r, i).toDouble()); }
QString zahlTextNullLeer(const QSqlRecord& r, int i)
{
    const QVariant v = wert(r, i);
    return v.isNull() ? QString() : cstr(v.toDouble());
}
// 0 stands for "no date" and is kept as 0, not converted as a day. Null and a missing column end
// there as well.
int16_t gepackt(const QSqlRecord& r, int i)
{
    const double serial = wert(r, i).toDouble();
    return serial == 0 ? int16_t(0) : basSubAllg::DatumAlsZahl(serial);
}
// The value is limited before the cast because converting a double outside the range of int16_t is
// undefined. "99999" becomes 32767, "-5" stays -5.
int16_t int16(const QString& t) { return static_cast<int16_t>(std::clamp(vb::Val(t), -32768.0, 32767.0)); }

// Builds the first part of the index text from 27 fields. Readers can find a field only by its
// position, so the order and the empty fields are part of the format.
QString allgemeinerTeil(const QSqlRecord& r, const Spalten& s)
{
    const QString einstellungen = text(r, s.einstellungen);
    QString t;
    // The separator follows each field, an empty one too, so that later fields keep their place. A
    // "#" inside a text is not escaped and goes in as it is.
    auto feld = [&t](const QString& f) { t += f; t += QLatin1Char('#'); };
    feld(einstellungen);
    feld(zahlText(r, s.staat));
    feld(text(r, s.plz));
    feld(text(r, s.ort));
    feld(text(r, s.strasse));
    feld(text(r, s.versNr));
    feld(text(r, s.funktion));
    feld(text(r, s.titel));
    // Decided by the 53rd character of the settings. If they are Null or shorter, mid() gives an
    // empty text and the result is "Frau".
    feld(einstellungen.mid(52, 1) == QLatin1String("1") ? QStringLiteral("Herr") : QStringLiteral("Frau"));
    feld(zahlText(r, s.austrittsgrund));
    feld(QString::number(gepackt(r, s.lehrzeitende)));
    feld(text(r, s.lehrzeitdauer));
    feld(text(r, s.uzwr).left(1));
    feld(zahlText(r, s.arbeitsstaette));
    feld(zahlText(r, s.gehalt));
    feld(zahlText(r, s.stundensatz));
    feld(text(r, s.kollektivvertrag));
    feld(zahlText(r, s.blz));
    feld(text(r, s.kontonummer));
    // For these two claims an empty field differs from 0, so Null must not turn into "0" as in the
    // other number fields.
    feld(zahlTextNullLeer(r, s.uzAnspruch));
    feld(zahlTextNullLeer(r, s.wrAnspruch));
    feld(zahlText(r, s.krankenkasse));
    feld(text(r, s.kontoKK));
    feld(text(r, s.landeskennzeichen));
    feld(zahlText(r, s.stundenMonatlich));
    // Two fields without content keep places 26 and 27 occupied.
    feld(QString());
    feld(QString());
    return t;
}

QString indexText(const QSqlRecord& r, const Spalten& s, const QString& ansprueche)
{
    // Five parts, each closed by "§", the last one too. einlesen() relies on that closing sign
    // when it replaces the last part.
    return allgemeinerTeil(r, s) + kParagraph + text(r, s.unterbrechungen) + kParagraph + ansprueche + kParagraph
           + text(r, s.diverses) + kParagraph + text(r, s.jahresueb) + kParagraph;
}

// One period of employment: e is its first day and a its last day as packed numbers, with a = 0
// for a period still open. k is read from the fifth field.
struct Zeitraum {
    QStringList felder;
    int16_t e = 0, a = 0;
    int k = 0;
};

std::vector<Zeitraum> zeitraeume(const QString& unterbrechungen)
{
    std::vector<Zeitraum> liste;
    const QStringList teile = vb::Split(unterbrechungen, kRaute);
    // The piece after the last "#" is left out. "1+5+0+0+0+" without a closing "#" therefore gives
    // no period, while "abc#1+2#+#" gives three.
    for (int i = 0; i + 1 < teile.size(); ++i) {
        Zeitraum z;
        z.felder = vb::Split(teile[i], kPlus);
        // Short records are filled up so that the accesses up to field 4 stay inside the list; Val
        // then reads the empty fields as 0.
        while (z.felder.size() < 5)
            z.felder.append(QString());
        z.e = int16(z.felder[1]);
        z.a = int16(z.felder[2]);
        z.k = static_cast<int>(vb::Val(z.felder[4]));
        liste.push_back(std::move(z));
    }
    return liste;
}

// Derives entry, exit and the periods text of one employee. The year bounds in x must be set
// before, and the order of the list matters, since an open period resets the exit that earlier
// ones have set.
void zeitraeumeVollstaendig(Mitarbeiterindex& x, int n, const std::vector<Zeitraum>& liste)
{
    auto eintrag = [&](const Zeitraum& z) {
        x.unterbrechungenJahr[n] += z.felder[0] + kPlus + z.felder[1] + kPlus + z.felder[2] + QLatin1Char('*');
    };
    for (size_t i = 0; i < liste.size(); ++i) {
        const Zeitraum& z = liste[i];
        // True when the period touches the year: it starts by 31 December and is open or ends on 1
        // January or later.
        if (z.e <= x.jahresende && !(z.a > 0 && z.a < x.jahresbeginn)) {
            // The latest start and the latest end win. For 2010, a period from 1 February to 31
            // August followed by an open one from 31 August gives entry 31 August and, through the
            // reset below, exit 0.
            if (x.eintritt[n] == 0 || x.eintritt[n] < z.e)
                x.eintritt[n] = z.e;
            if (x.austritt[n] == 0 || x.austritt[n] < z.a)
                x.austritt[n] = z.a;
            // Has to come after the comparison: an open period clears the exit even if an earlier
            // period had set one.
            if (z.a == 0)
                x.austritt[n] = 0;
            // A period with k = 1 that ended before the year is still listed, but it changes
            // neither entry nor exit.
            eintrag(z);
        } else if (z.k == 1 && z.e <= x.jahresende && z.a > 0 && z.a < x.jahresbeginn) {
            bool entfaellt = false;
            // The old period is dropped if a later one has another number and the period just
            // before that one also ended before the year. The search starts at index 2 at the
            // earliest, so with only two periods the loop does not run and the entry stays.
            for (size_t j = std::max<size_t>(i + 1, 2); j < liste.size() && !entfaellt; ++j)
                entfaellt = vb::Val(liste[j].felder[0]) != vb::Val(z.felder[0]) && vb::Val(liste[j - 1].felder[2]) < x.jahresbeginn;
            if (!entfaellt)
                eintrag(z);
        }
    }
}

void merkerSetzen(Mitarbeiterindex& x, int n, const QSqlRecord& r, const Spalten& s, const std::vector<Zeitraum>& liste)
{
    const QString einstellungen = text(r, s.einstellungen);
    // The 90th character of the settings is the marker; with shorter settings the "0" from the
    // start remains.
    if (einstellungen.size() >= 90)
        x.merker[n - 1] = einstellungen.at(89);
    // Runs after the settings and so overrides them: "2" is set when the last period but one
    // carries the employment number of the row and the row has no exit date. With fewer than two
    // periods there is no last but one.
    if (liste.size() >= 2) {
        const Zeitraum& vorletzter = liste[liste.size() - 2];
        if (vb::Val(vorletzter.felder[0]) == wert(r, s.beschNummer).toDouble() && wert(r, s.austritt).toDouble() == 0)
            x.merker[n - 1] = QLatin1Char('2');
    }
}

QString angehoerigenText(const QString& versNr, const QString& einstellungen, int mindestlaenge)
{
    // The number must be longer than the minimum: 0 lets any non-empty number through, 5 asks for
    // at least six characters. Otherwise the 31st character of the settings decides between the
    // second placeholder and "<<<>".
    if (versNr.size() > mindestlaenge)
        return versNr + QStringLiteral("<Name fehlt<P<>");
    if (einstellungen.mid(30, 1) == QLatin1String("1"))
        return QStringLiteral("1111111111<Name fehlt<K<>");
    return QStringLiteral("<<<>");
}

// Brings the entries of the years into the newer form, with the relative's text in field 5 of the
// 2004 entry. Other years are copied unchanged. The result has at least one 2004 entry, as one is
// added when none was found.
QString jahresueberschreitendUmstellen(const QString& j, const QString& versNr, const QString& einstellungen)
{
    QString ergebnis;
    bool eintrag2004 = false;
    // A text without "+" holds no entry in this form and is not taken over; the result is then the
    // new 2004 entry alone.
    if (j.contains(kPlus)) {
        const QStringList teile = vb::Split(j, kRaute);
        for (int i = 0; i + 1 < teile.size(); ++i) {
            QStringList felder = vb::Split(teile[i], kPlus);
            // The loop below reads fields 0 to 8, so a short entry has to be filled up first.
            basLohn::ArrayErweitern(felder, 8);
            if (vb::Val(felder[0]) != 2004) {
                ergebnis += teile[i] + kRaute;
                continue;
            }
            // Only field 5 is replaced. "2004+a+b" with the number 1234567890 becomes
            // "2004+a+b+++1234567890<Name fehlt<P<>++++#".
            felder[5] = angehoerigenText(versNr, einstellungen, 0);
            for (int f = 0; f <= 8; ++f)
                ergebnis += felder[f] + kPlus;
            ergebnis += kRaute;
            eintrag2004 = true;
        }
    }
    // Five plus signs before the text put it into field 5, the same place as in a converted entry.
    if (!eintrag2004)
        ergebnis += QStringLiteral("2004++++") + QStringLiteral("+") + angehoerigenText(versNr, einstellungen, 5)
                    + QStringLiteral("++++#");
    return ergebnis;
}

// Turns the old form, parted by "#" and "*", into the one with "<". For employment number 2,
// "7*x#12*34*56*78*5*99#kurz#" becomes "2<5<12<34<56<78<<7<<>": the fifth field moves to the front
// and the short record drops out.
QString anspruecheUmstellen(const QString& alt, int beschNummer)
{
    const QString nummer = QString::number(beschNummer);
    QString ergebnis;
    if (alt.size() >= 3) {
        const QStringList teile = vb::Split(alt, kRaute);
        // The first record is no claim; its text before the first "*" is carried over into the
        // first claim that is kept.
        QString c = teile.isEmpty() ? QString() : vb::Split(teile[0], QStringLiteral("*")).value(0);
        for (int i = 1; i + 1 < teile.size(); ++i) {
            if (teile[i].size() <= 10)
                continue;
            QStringList a = vb::Split(teile[i], QStringLiteral("*"));
            while (a.size() < 6)
                a.append(QString());
            if (vb::Val(a[4]) <= 0)
                continue;
            ergebnis += nummer + QLatin1Char('<') + a[4] + QLatin1Char('<') + a[0] + QLatin1Char('<') + a[1]
                        + QLatin1Char('<') + a[2] + QLatin1Char('<') + a[3] + QStringLiteral("<<");
            // Cleared after use, so the value appears in one claim only and not in each of them.
            if (vb::Val(c) != 0) {
                ergebnis += c + QLatin1Char('<');
                c.clear();
            }
            ergebnis += QStringLiteral("<>");
        }
    }
    // A claim that was kept is longer than three characters, so this catches exactly the case that
    // none was. The result is then for example "2<>".
    if (ergebnis.size() < 3)
        ergebnis = nummer + QStringLiteral("<>");
    return ergebnis;
}

Mitarbeiterindex einlesen(Datenbank& db)
{
    Mitarbeiterindex x;
    // Both bounds are needed before the first row, because the periods are compared with them.
    x.jahresbeginn = basSubAllg::DatumAlsZahl(QDate(gAbrechnungsjahr, 1, 1));
    x.jahresende = basSubAllg::DatumAlsZahl(QDate(gAbrechnungsjahr, 12, 31));

    QHash<qint64, QString> angehoerigeNachId;
    {
        // Rows with "*" are left out, and so are rows with Null, since a comparison with Null is
        // not true in SQL. A row with an empty text is selected and converted.
        Abfrage a(db, QStringLiteral("SELECT \"ID\", \"VersNrAngehöriger\", \"Einstellungen\", "
                                     "\"JahresüberschreitendeEintragungen\" FROM \"Stammdaten\" "
                                     "WHERE \"VersNrAngehöriger\" <> '*'"));
        a.ausfuehren();
        while (a.naechste())
            angehoerigeNachId.insert(a.wert(0).toLongLong(),
                                     jahresueberschreitendUmstellen(basSubAllg::NullAlsLeer(a.wert(3)), basSubAllg::NullAlsLeer(a.wert(1)),
                                                                    basSubAllg::NullAlsLeer(a.wert(2))));
    }

    Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\""));
    a.ausfuehren();
    // The positions can be looked up only when the first record is there; they hold for all
    // further rows of the query.
    std::optional<Spalten> s;
    while (a.naechste()) {
        const QSqlRecord r = a.q().record();
        if (!s)
            s.emplace(r);
        // The number is the index into the vectors, so Null, which reads as 0, and numbers outside
        // the range must be skipped before the first write.
        const int n = wert(r, s->dnNummer).toInt();
        if (n < 1 || n >= kDNAnzahl)
            continue;
        // The cast keeps the lowest eight bits: -3 is stored as 253 and 123456789 as 21. If a
        // number occurs twice, the later row replaces these fields, while the text of its periods
        // is added to the existing one.
        x.beschaeftigungNummer[n] = static_cast<uint8_t>(wert(r, s->beschNummer).toInt());
        x.beschaeftigungsart[n] = static_cast<uint8_t>(wert(r, s->beschArt).toInt());
        x.betrieb[n] = static_cast<uint8_t>(wert(r, s->betrieb).toInt());
        x.zuname[n] = text(r, s->zuname);
        x.vorname[n] = text(r, s->vorname);
        x.svGruppe[n] = static_cast<int16_t>(wert(r, s->svGruppe).toInt());

        QVariant anspruch = wert(r, s->ansprueche);
        QString anspruchText = anspruch.isNull() ? QString() : anspruch.toString();
        // Only the older form has no "<". An empty text is converted as well and gives the
        // employment number with "<>", whereas Null stays empty.
        if (!anspruch.isNull() && !anspruchText.contains(QLatin1Char('<')))
            anspruchText = anspruecheUmstellen(anspruchText, wert(r, s->beschNummer).toInt());
        const auto relatives = angehoerigeNachId.constFind(r.value(s->id).toLongLong());

        const QString unterbrechungen = text(r, s->unterbrechungen);
        std::vector<Zeitraum> liste;
        // The shortest texts, such as "*", hold no period; the list stays empty and the columns
        // below supply the dates.
        if (unterbrechungen.size() > 2) {
            liste = zeitraeume(unterbrechungen);
            zeitraeumeVollstaendig(x, n, liste);
        }
        // Entry and exit from the columns count only when no period has given an entry. They are
        // taken as a pair, so the exit is never mixed from both sources.
        if (x.eintritt[n] == 0) {
            x.eintritt[n] = gepackt(r, s->eintritt);
            x.austritt[n] = gepackt(r, s->austritt);
        }
        QString daten = indexText(r, *s, anspruchText);
        if (relatives != angehoerigeNachId.constEnd()) {
            // The text ends in "§", so the search begins one character before it and finds the
            // separator in front of the last part. What follows is replaced by the converted
            // entries and closed again.
            const int letzte = daten.lastIndexOf(kParagraph, -2);
            daten = daten.left(letzte + 1) + *relatives + kParagraph;
        }
        x.daten[n] = std::move(daten);
        if (gAbrechnungsjahr > 2002 && unterbrechungen.size() > 2)
            merkerSetzen(x, n, r, *s, liste);
    }
    return x;
}

} // namespace bisher

// ---- The generated folder

int16_t tag(int j, int m, int t) { return basSubAllg::DatumAlsZahl(QDate(j, m, t)); }

// Runs through the values in a circle. The list must not be empty and i must not be negative, as
// the cast would turn it into a huge index.
template <typename T>
const T& eines(const std::vector<T>& werte, int i)
{
    return werte[static_cast<size_t>(i) % werte.size()];
}

// Rows with every kind of value the index reads: Null and empty texts, umlauts, the separator
// characters and characters hard to decode in texts, whole numbers, amounts, single-precision values, numbers written in the
// scientific form, text in number columns, dates with a time, numbers outside 1 to 9999 and numbers
// used twice, every shape of employment periods, and rows that need the two legacy conversions.
void generiertenOrdnerFuellen(Datenbank& db, int anzahl)
{
    const QVariant null;
    // Passing through float leaves the rounding error in the double, as a single-precision column
    // would: 12.345 becomes 12.3450002670288 with 15 digits, while 12.5 stays exact.
    auto einfach = [](double d) { return QVariant(static_cast<double>(static_cast<float>(d))); };
    // Beside the usual texts: a byte order mark in front, a character outside the basic plane, a
    // zero character and a lone surrogate.
    const std::vector<QVariant> texte = {QStringLiteral("Huber"), null, QStringLiteral(""), QStringLiteral("Öztürk-Maß"),
                                         QStringLiteral("a#b"), QStringLiteral("§"), QStringLiteral(" x "),
                                         QString(QChar(0xFEFF)) + QStringLiteral("Vorne"), QString::fromUtf8("Gr\xF0\x9F\x98\x80n"),
                                         QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y")};
    const std::vector<QVariant> ganz = {0, 1, 40, null, -3, 32767, 123456789};
    const std::vector<QVariant> betraege = {2345.67, 0.0, null, 1234.5, 0.1 + 0.2, 1e15, 1.5e16, 0.00001, -12.34,
                                            999999999999999.9, 123456.789012, 1.0 / 3.0, 0.0001, 99.995,
                                            QStringLiteral("12,5"), 5e-324, 2e9};
    const std::vector<QVariant> einfache = {einfach(12.5), einfach(38.5), einfach(12.345), einfach(0.1), einfach(173.2),
                                            null, 0.0, einfach(7.7), einfach(1e-5)};
    const std::vector<QVariant> serials = {0.0, null, 36526.0, 40179.0, 40543.75, 40300.5, 39000.0, 41000.0};
    const QString e1 = QString::number(tag(2004, 3, 1)), a1 = QString::number(tag(2009, 6, 30));
    const QString e2 = QString::number(tag(2010, 2, 1)), a3 = QString::number(tag(2011, 3, 31));
    const QString e4 = QString::number(tag(2011, 2, 1)), a2 = QString::number(tag(2010, 8, 31));
    // The patterns cover closed, open, overlapping and past periods, numbers out of order, records
    // that are too short, a missing closing "#" and values beyond the range of int16_t.
    const std::vector<QVariant> perioden = {
        null, QStringLiteral(""), QStringLiteral("*"),
        QStringLiteral("1+%1+%2+0+0+#2+%3+0+0+0+#").arg(e1, a1, e2),
        QStringLiteral("1+%1+%2+0+0+#").arg(e2, a3),
        QStringLiteral("1+%1+0+0+0+#2+%2+0+0+1+#").arg(e2, e4),
        QStringLiteral("1+%1+%2+0+1+#2+%3+%4+0+0+#3+%4+0+0+0+#").arg(e1, a1, e2, a2),
        QStringLiteral("2+%1+%2+0+1+#1+%3+0+0+0+#").arg(e1, a1, e2),
        QStringLiteral("1+%1+%2+0+0+#").arg(e1, a1),
        QStringLiteral("abc#1+2#+#"),
        QStringLiteral("1+%1+0+0+0+").arg(e2),
        QStringLiteral("1+-5+99999+0+0+#"),
    };
    const std::vector<QVariant> ansprueche = {QStringLiteral("1<>"), null, QStringLiteral("7*x#12*34*56*78*5*99#kurz#"),
                                              QStringLiteral("ab"), QStringLiteral(""), QStringLiteral("2<2500<0<0<0<0<<<>")};
    // This list, the claims and the yearly entries each have six values and are read with the same
    // index, so they always meet in the same pairs: 1234567890 with "2004+a+b#", the empty text
    // with "x§y". Adding a value to one of them changes the pairs.
    const std::vector<QVariant> angehoerige = {QStringLiteral("*"), QStringLiteral("*"), null, QStringLiteral("1234567890"),
                                               QStringLiteral(""), QStringLiteral("*")};
    const std::vector<QVariant> jahreseintraege = {null, QStringLiteral("2010+++++<<<>++++#"),
                                                   QStringLiteral("2003+1+2+3+4+5+6+7+8+#"), QStringLiteral("2004+a+b#"),
                                                   QStringLiteral("x§y"), QStringLiteral("")};
    const std::vector<QVariant> diverses = {QStringLiteral("Diverses"), null, QStringLiteral("a\nb"), QStringLiteral("")};

    // All rows and the update at the end belong to one transaction, which also spares a commit for
    // each of the many inserts.
    Transaktion t(db);
    Abfrage a(db, QStringLiteral(
                      "INSERT INTO \"Stammdaten\" (\"DNNummer\", \"BeschäftigungNummer\", \"Beschäftigungsart\", \"Betrieb\", "
                      "\"Zuname\", \"Vorname\", \"Titel\", \"PLZ\", \"Ort\", \"Straße\", \"Austrittsdatum\", \"Versicherungsnummer\", "
                      "\"Einstellungen\", \"Eintrittsdatum\", \"SVGruppe\", \"Austrittsgrund\", \"Lehrzeitende\", "
                      "\"LehrzeitdauerUndGruppe\", \"Gehalt\", \"Stundensatz\", \"StundenMonatlich\", \"Kollektivvertrag\", \"BLZ\", "
                      "\"Kontonummer\", \"UZAnspruch\", \"WRAnspruch\", \"UZWRSonstiges\", \"Staat\", \"Funktion\", \"Diverses\", "
                      "\"Ansprüche\", \"Krankenkasse\", \"JahresüberschreitendeEintragungen\", \"KontonummerKrankenkasse\", "
                      "\"Landeskennzeichen\", \"Unterbrechungen\", \"ID_Arbeitsstaette\", \"VersNrAngehöriger\") "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= anzahl; ++i) {
        // 0 and 10000 lie outside the index and must be skipped by both readers. Row 83 takes
        // number 82 and so meets the row before it.
        int nummer = i;
        if (i % 97 == 0)
            nummer = 0;
        else if (i % 89 == 0)
            nummer = 10000;
        else if (i % 83 == 0)
            nummer = i - 1;  // the later row of a number wins
        // The lengths decide which characters exist: 90 reaches the marker, 60 only the characters
        // at 30 and 52, and 20 neither of them.
        QString einstellungen(i % 3 == 0 ? 90 : i % 3 == 1 ? 60 : 20, QLatin1Char('0'));
        for (int k = 0; k < einstellungen.size(); k += 7)
            einstellungen[k] = QChar(u'0' + (i + k) % 10);
        const QVariant einstellungenWert = i % 11 == 0 ? null : QVariant(einstellungen);
        // Null stays Null; other texts are cut to the given length. The cut counts UTF-16 units,
        // so at three units it goes through the middle of the character outside the basic plane.
        auto kurz = [&](int versatz, int laenge) {
            const QVariant v = eines(texte, i + versatz);
            return v.isNull() ? v : QVariant(v.toString().left(laenge));
        };
        // The 38 values must stand in the order of the columns above. Different offsets into the
        // same list keep the columns of a row from all being Null or empty together.
        a.bind({nummer, eines(ganz, i), i % 5, 1 + i % 20, kurz(0, 25), kurz(1, 15), kurz(2, 20), kurz(3, 6), kurz(4, 20),
                kurz(5, 30), eines(serials, i + 3), kurz(6, 10), einstellungenWert, eines(serials, i), eines(ganz, i + 2),
                eines(ganz, i + 4), eines(serials, i + 5), kurz(2, 2), eines(betraege, i), eines(einfache, i),
                eines(einfache, i + 2), kurz(3, 20), i % 7 == 0 ? QVariant() : QVariant(12000 + 37 * i), kurz(4, 11),
                eines(einfache, i + 4), eines(einfache, i + 5), kurz(5, 20), eines(ganz, i + 1), kurz(6, 20),
                eines(diverses, i), eines(ansprueche, i), eines(ganz, i + 3), eines(jahreseintraege, i), kurz(1, 10),
                kurz(0, 3), eines(perioden, i), eines(ganz, i + 5), eines(angehoerige, i)});
        a.ausfuehren();
    }
    // Texts that are no valid UTF-8, as no text written through the program is: a cut sequence, an
    // encoded surrogate, an overlong form.
    db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Zuname\" = CAST(X'48C3' AS TEXT), \"Ort\" = CAST(X'41EDA08042' AS TEXT), "
                                 "\"Diverses\" = CAST(X'C0AF' AS TEXT) WHERE \"DNNummer\" IN (5, 6)"));
    t.bestaetigen();
}

// The first differences between two indexes, by employee number and field; empty when equal.
std::vector<std::string> unterschiede(const Mitarbeiterindex& erwartet, const Mitarbeiterindex& geladen)
{
    std::vector<std::string> r;
    // Stops at ten messages, since one wrong rule can change thousands of employees and would bury
    // the first difference.
    auto melden = [&r](int n, const std::string& feld, const QString& e, const QString& g) {
        if (r.size() < 10)
            r.push_back("Nummer " + std::to_string(n) + ", " + feld + ": erwartet \"" + e.toStdString() + "\", geladen \"" +
                        g.toStdString() + "\"");
    };
    if (erwartet.jahresbeginn != geladen.jahresbeginn || erwartet.jahresende != geladen.jahresende)
        melden(0, "Jahresgrenzen", QStringLiteral("%1-%2").arg(erwartet.jahresbeginn).arg(erwartet.jahresende),
               QStringLiteral("%1-%2").arg(geladen.jahresbeginn).arg(geladen.jahresende));
    // The whole text is compared first and walked through only on a difference. Position i belongs
    // to number i + 1.
    if (erwartet.merker != geladen.merker)
        for (int i = 0; i < kDNAnzahl; ++i)
            if (erwartet.merker[i] != geladen.merker[i])
                melden(i + 1, "Merker", erwartet.merker.mid(i, 1), geladen.merker.mid(i, 1));
    // Slot 0 is compared too: it belongs to no employee, and both readers have to leave it alone.
    for (int n = 0; n < kDNAnzahl; ++n) {
        const auto i = static_cast<size_t>(n);
        auto zahl = [&](const char* feld, auto e, auto g) {
            if (e != g)
                melden(n, feld, QString::number(e), QString::number(g));
        };
        auto text = [&](const char* feld, const QString& e, const QString& g) {
            // Qt treats a null and an empty text as equal, so null must be compared separately to
            // notice that difference.
            if (e == g && e.isNull() == g.isNull())
                return;
            if (e == g) {
                melden(n, feld, e.isNull() ? QStringLiteral("(Null)") : e, g.isNull() ? QStringLiteral("(Null)") : g);
                return;
            }
            // Only the field of the packed text where they part: from the separator before it on.
            qsizetype ab = 0;
            while (ab < e.size() && ab < g.size() && e[ab] == g[ab])
                ++ab;
            // Goes back from the first differing character to the start of its field. For
            // "1#Wien#" and "1#Wels#" the texts part at 3, the field starts at 2, and "Wien#" is
            // reported against "Wels#".
            qsizetype feldbeginn = ab;
            while (feldbeginn > 0 && e[feldbeginn - 1] != QLatin1Char('#') && e[feldbeginn - 1] != QChar(u'§'))
                --feldbeginn;
            const QString stelle = QStringLiteral(" ab Zeichen %1").arg(feldbeginn);
            melden(n, feld + stelle.toStdString(), e.mid(feldbeginn, 40), g.mid(feldbeginn, 40));
        };
        text("Zuname", erwartet.zuname[i], geladen.zuname[i]);
        text("Vorname", erwartet.vorname[i], geladen.vorname[i]);
        zahl("Betrieb", erwartet.betrieb[i], geladen.betrieb[i]);
        zahl("Beschäftigungsart", erwartet.beschaeftigungsart[i], geladen.beschaeftigungsart[i]);
        zahl("BeschäftigungNummer", erwartet.beschaeftigungNummer[i], geladen.beschaeftigungNummer[i]);
        zahl("SVGruppe", erwartet.svGruppe[i], geladen.svGruppe[i]);
        zahl("Eintritt", erwartet.eintritt[i], geladen.eintritt[i]);
        zahl("Austritt", erwartet.austritt[i], geladen.austritt[i]);
        text("Daten", erwartet.daten[i], geladen.daten[i]);
        text("UnterbrechungenJahr", erwartet.unterbrechungenJahr[i], geladen.unterbrechungenJahr[i]);
    }
    return r;
}

class MitarbeiterindexVergleichTest : public orvtest::OrvTest {};

} // namespace

TEST_F(MitarbeiterindexVergleichTest, VollesLadenGibtDenIndexDesBisherigenLesers)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    struct Fall {
        const char* name;
        int generiert;  // generated rows added to the sample employees
        int16_t jahr;
        int mindestens;  // employee numbers in the index, so that the comparison is not an empty one
    };
    // The cases share one database and depend on their order: the third adds no rows and reads
    // those of the second.
    const Fall faelle[] = {
        {"Musterordner 2010", 0, 2010, 20},
        {"generierter Ordner 2010", 2400, 2010, 2000},
        {"generierter Ordner 2002", 0, 2002, 2000},  // the same rows, converted already, without markers
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both readers take the year from this global, so it has to be set before either of them
        // runs.
        gAbrechnungsjahr = f.jahr;
        Datenbank db(gVerbindungOrdnerDB);
        if (f.generiert > 0)
            generiertenOrdnerFuellen(db, f.generiert);
        // The reference reads first: the full load then writes the legacy conversions.
        const Mitarbeiterindex erwartet = bisher::einlesen(db);
        basStammdaten::StammdatenEinlesen(db);
        // The load leaves its result in the global arrays, which are copied here. An empty list as
        // the expected value makes GoogleTest print the differences themselves on a failure.
        EXPECT_EQ(unterschiede(erwartet, geladenerIndex()), std::vector<std::string>{});
        // Each row that was read leaves at least the separators in its text, so a non-empty text
        // means a filled number. Of the 2400 generated rows 2322 keep their own valid number, well
        // above the 2000 asked for.
        EXPECT_GT(std::count_if(erwartet.daten.begin(), erwartet.daten.end(), [](const QString& d) { return !d.isEmpty(); }),
                  f.mindestens);
    }
}
