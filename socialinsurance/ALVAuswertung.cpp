/*
 * Lists the payroll months of one account in which the group charged differs from the group due,
 * and sums the contribution shares per employee and overall. `Lesen` has `ZeilenLesen` fetch the
 * rows and passes them to `Auswerten`, which asks the person source for each new employee number
 * and appends detail, subtotal and total lines to one `Ergebnis`. The rows must arrive grouped by
 * employee, because a subtotal is written when the number changes between listed rows.
 * `IndexPerson` fills a person from the global master data; `Auswerten` takes any other source
 * with the same signature.
 */
#include "socialinsurance/ALVAuswertung.h"

#include "accounts/basLohnkonten.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/vb.h"

#include <unordered_map>

namespace ALVAuswertung {

namespace {

// A group number outside the table gives an empty text, so it shows as a blank cell.
QString code(int gruppe)
{
    if (gruppe < 0 || gruppe >= int(gBeitragsgruppe.size()))
        return QString();
    return gBeitragsgruppe[size_t(gruppe)];
}

QString betrag(double w) { return basLohn::BetragFormatierenDouble(w); }

// Lines are filled by column index, so each must start with all kSpalten cells present.
QStringList leer() { return QStringList(kSpalten, QString()); }

// Closes one employee's block: writes the subtotal, adds it to the grand totals and puts an empty
// line behind it. The grand totals grow nowhere else, so each block must pass through here exactly
// once.
void summenzeileAnfuegen(Ergebnis& e, const std::array<double, 8>& summen)
{
    QStringList z = leer();
    for (int i = 0; i < 8; ++i) {
        z[kErsteBetragsspalte + i] = betrag(summen[size_t(i)]);
        e.gesamtsummen[size_t(i)] += summen[size_t(i)];
    }
    e.zeilen.push_back({z, 0, Farbe::Normal});
    e.zeilen.push_back({leer(), 0, Farbe::Normal});
}

} // namespace

// Groups 1, 100 and 101 decide alone; group 2 is split by the kind of employment: kind 6 gives 1,
// kind 5 gives 2 and kind 7 gives 0.
int DNKlasse(int dnGruppe, int art)
{
    if (dnGruppe == 1 || (dnGruppe == 2 && (art == 6 || art == 15)))
        return 1;
    if (dnGruppe == 100 || dnGruppe == 101 || (dnGruppe == 2 && (art == 5 || art == 14)))
        return 2;
    return 0;
}

bool HatLohnart510(const QString& lohnarten)
{
    // A text of three characters or fewer counts as holding no 510 and is not parsed.
    if (lohnarten.size() <= 3)
        return false;
    for (const auto& l : basLohnkonten::LohnartenZerlegen(lohnarten, true))
        if (l.Nummer == 510 && l.Menge != 0)
            return true;
    return false;
}

// Not rounded and not held at 0. With 2000, 100, 300, 500 and 50 in the order of the fields in
// `Kontozeile` the result is 2000 + 100 - 300 + 500 - 50 = 2250.
double Bemessung(const Kontozeile& z)
{
    return z.bemessungSVlfd + z.bemessungSVVorher - z.svBemessungLfdJahresueberschreitend + z.bemessungSVSZ
           - z.svBemessungSZJahresueberschreitend;
}

// The groups come in pairs, the even number being level 1 and the odd one level 2 of the same
// base: 82 and 83 give {2, 1} and {2, 2}. `Auswerten` takes a base of 0 as the sign to skip the
// row.
std::pair<int, int> Bonusgruppe(int g)
{
    switch (g) {
    case 80: return {1, 1};
    case 81: return {1, 2};
    case 82: return {2, 1};
    case 83: return {2, 2};
    case 84: return {3, 1};
    case 85: return {3, 2};
    case 60: return {30, 1};
    case 61: return {30, 2};
    case 62: return {31, 1};
    case 63: return {31, 2};
    case 64: return {32, 1};
    case 65: return {32, 2};
    case 66: return {36, 1};
    case 67: return {36, 2};
    default: return {0, 0};
    }
}

// The first record that touches the month wins. Only year and month are compared, so the months of
// entry and exit count in full. With entry 15.03.2005 and exit 20.06.2006, March 2005 gives
// 15.03.2005, June 2006 gives 01.06.2006, and July 2006 gives an invalid date with index -1.
QDate GueltigAb(const QString& unterbrechungen, int monat, int jahr, int& index)
{
    const QStringList saetze = unterbrechungen.split(QLatin1Char('#'));
    // Each record ends with "#", so the piece behind the last "#" is not read, and an empty text
    // has no record.
    for (int i = 0; i + 1 < saetze.size(); ++i) {
        const QStringList f = saetze[i].split(QLatin1Char('+'));
        const QDate ein = basSubAllg::ZahlAlsDatum(f.value(1));
        const QDate aus = basSubAllg::ZahlAlsDatum(f.value(2));
        // An entry that is no date lies before every month, as the packed 0 of an open exit does not.
        const bool abBeginn = !ein.isValid() || ein.year() < jahr || (ein.year() == jahr && ein.month() <= monat);
        const bool bisEnde = !aus.isValid() || aus.year() > jahr || (aus.year() == jahr && aus.month() >= monat);
        if (!abBeginn || !bisEnde)
            continue;
        index = i;
        if (ein.isValid() && ein.year() == jahr && ein.month() == monat)
            return ein;
        return QDate(jahr, monat, 1);
    }
    index = -1;
    return QDate();
}

Person IndexPerson(int n)
{
    Person p;
    if (n < 1 || n >= kDNAnzahl)
        return p;
    // gDNAllgemein and gDNUnterbrechungen hold one employee at a time, so they may be read only
    // after this call; the indexed arrays do not depend on it.
    basStammdaten::DNDatenEntpacken(int16_t(n));
    p.angaben.svGruppe = gDNSVGruppe[size_t(n)];
    p.angaben.daten = gDNAllgemein;
    p.name = basStammdaten::ZunameVorname(n);
    p.ausgetreten = gDNAustritt[size_t(n)] > 1;
    p.unterbrechungen = gDNUnterbrechungen;
    return p;
}

std::vector<Kontozeile> ZeilenLesen(Datenbank& db, const QString& konto)
{
    // The q.wert() numbers below follow this column order. `Auswerten` relies on the sorting: it
    // needs an employee's rows together and keeps the first row of each period.
    Abfrage q(db, QString::fromUtf8(
                      "SELECT \"ID\", \"DNNummer\", \"Jahr\", \"Monat\", \"BeschäftigungNummer\", \"Betrieb\", "
                      "\"SVGruppe\", \"Einstellungen\", \"ProgrammVersion\", \"Lohnarten\", \"BemessungSVlfd\", "
                      "\"BemessungSVVorher\", \"SVBemessungLfdJahresüberschreitend\", \"BemessungSVSZ\", "
                      "\"SVBemessungSZJahresüberschreitend\", \"DNGruppe\", \"Beschäftigungsart\" FROM \"Lohnkonten\" "
                      "WHERE \"Jahr\" > 2003 AND \"Jahr\" < 2008 AND \"SVGruppe\" > 0 AND \"KrankenkasseKontonummer\" = ? "
                      "ORDER BY \"DNNummer\", \"Jahr\", \"Monat\", \"BeschäftigungNummer\", \"ID\""));
    q.bind(konto).ausfuehren();
    std::vector<Kontozeile> zeilen;
    while (q.naechste()) {
        if (q.wert(0).isNull() || q.wert(1).isNull() || q.wert(2).isNull() || q.wert(3).isNull())
            continue;
        Kontozeile z;
        z.id = q.wert(0).toInt();
        z.dnNummer = q.wert(1).toInt();
        z.jahr = q.wert(2).toInt();
        z.monat = q.wert(3).toInt();
        z.beschaeftigungNummer = q.wert(4).toInt();
        z.betrieb = q.wert(5).toInt();
        z.svGruppe = q.wert(6).toInt();
        z.einstellungen = q.wert(7).toString();
        z.programmVersion = q.wert(8).toString();
        z.lohnarten = q.wert(9).toString();
        z.bemessungSVlfd = q.wert(10).toDouble();
        z.bemessungSVVorher = q.wert(11).toDouble();
        z.svBemessungLfdJahresueberschreitend = q.wert(12).toDouble();
        z.bemessungSVSZ = q.wert(13).toDouble();
        z.svBemessungSZJahresueberschreitend = q.wert(14).toDouble();
        z.dnGruppe = q.wert(15).toInt();
        z.beschaeftigungsart = q.wert(16).toInt();
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

Ergebnis Auswerten(const std::vector<Kontozeile>& zeilen, const Personenquelle& quelle)
{
    Ergebnis e;
    // Each employee is fetched once per run. References into an unordered_map stay valid when it
    // grows, so the lambda can hand them out.
    std::unordered_map<int, Person> personen;
    const auto person = [&](int n) -> const Person& {
        auto it = personen.find(n);
        if (it == personen.end())
            it = personen.emplace(n, quelle ? quelle(n) : Person{}).first;
        return it->second;
    };

    std::array<double, 8> summen{};
    // Employee of the last listed row; skipped rows leave it unchanged.
    int vorher = 0;
    bool ersteZeile = true;
    for (const Kontozeile& z : zeilen) {
        const Person& p = person(z.dnNummer);
        const bool lohnart510 = HatLohnart510(z.lohnarten);
        // A month with pay type 510 is still listed, but with base 0 and no shares.
        const double b = lohnart510 ? 0.0 : Bemessung(z);
        std::array<double, 8> w{};
        // Character 10 of the settings picks the branch below: a value other than 0 treats the
        // group as a bonus group. A shorter text counts as 0.
        const int stufe = z.einstellungen.size() >= 10 ? int(vb::Val(z.einstellungen.mid(9, 1))) : 0;
        const int v = vb::Val(z.programmVersion) < 20073 ? -1 : 0;
        // Class 0 is not kept apart: it falls into the same columns as class 2.
        const bool arbeiter = DNKlasse(z.dnGruppe, z.beschaeftigungsart) == 1;

        // Must run after the last `continue` and before the first `setzen`: it writes and clears
        // the previous employee's subtotal, to which `setzen` would otherwise add the new amounts.
        const auto wechsel = [&] {
            if (ersteZeile)
                ersteZeile = false;
            else if (z.dnNummer != vorher) {
                summenzeileAnfuegen(e, summen);
                summen = {};
            }
        };
        // Takes the grid column (8 to 15) and keeps cell and subtotal in step.
        const auto setzen = [&](int spalte, double betrag) {
            w[size_t(spalte - kErsteBetragsspalte)] = betrag;
            summen[size_t(spalte - kErsteBetragsspalte)] += betrag;
        };

        int angerechnet = 0, moeglich = 0;
        QString abgerechnetText;
        if (stufe != 0) {
            const auto [basis, bonusstufe] = Bonusgruppe(z.svGruppe);
            if (basis == 0)
                continue;
            // Both lookups use the same person, group and month and differ only in the last two
            // arguments. Equal results mean nothing to correct, and the row is dropped.
            angerechnet = basKrankenkassen::SVGruppeNachAlterAlt(p.angaben, basis, z.monat, z.jahr, 0, v);
            moeglich = basKrankenkassen::SVGruppeNachAlterAlt(p.angaben, basis, z.monat, z.jahr, z.jahr, 0);
            if (angerechnet == moeglich)
                continue;
            wechsel();
            // Bonus rows carry no employer share. Level 2 gets 3 % in column 8, so 1000 gives 30,
            // repeated in column 12 or 13 unless the employee has left; level 1 is listed with
            // zero amounts.
            if (!lohnart510 && bonusstufe == 2) {
                const double dn = basLohn::Runden(b * 3 / 100);
                setzen(8, dn);
                if (!p.ausgetreten)
                    setzen(arbeiter ? 12 : 13, dn);
            }
            abgerechnetText = code(z.svGruppe);
        } else {
            angerechnet = basKrankenkassen::SVGruppeNachAlterAlt(p.angaben, z.svGruppe, z.monat, z.jahr, 0, v);
            moeglich = basKrankenkassen::SVGruppeNachAlterAlt(p.angaben, z.svGruppe, z.monat, z.jahr, z.jahr, 0);
            if (angerechnet == moeglich)
                continue;
            wechsel();
            if (!lohnart510) {
                // Each share is rounded on its own; the sums add rounded shares.
                const double dn = basLohn::Runden(b * 3 / 100);
                const double dg = basLohn::Runden(b * 3 / 100);
                setzen(8, dn);
                setzen(9, dg);
                // For someone who has left, only the employer's share is settled. A base of 1000
                // gives 30 in columns 8 and 9, then 30 in column 14 or 15 after leaving, else 60
                // in column 10 or 11.
                if (p.ausgetreten)
                    setzen(arbeiter ? 14 : 15, dg);
                else
                    setzen(arbeiter ? 10 : 11, dn + dg);
            }
            abgerechnetText = code(angerechnet);
        }

        int periode = -1;
        const QDate ab = GueltigAb(p.unterbrechungen, z.monat, z.jahr, periode);
        if (ab.isValid()) {
            e.gueltigAb[z.id] = ab;
            // try_emplace keeps the first row of a period; later months do not overwrite it.
            e.ersteId.try_emplace({z.dnNummer, periode}, z.id);
        }

        QStringList c = leer();
        c[0] = basStammdaten::DNNummerVierstellig(z.dnNummer);
        c[1] = p.name;
        c[2] = QString::number(z.jahr);
        c[3] = QStringLiteral("%1").arg(z.monat, 2, 10, QLatin1Char('0'));
        c[4] = abgerechnetText;
        c[5] = code(moeglich);
        c[6] = betrag(b);
        c[7] = betrag(b);
        for (int i = 0; i < 8; ++i)
            c[kErsteBetragsspalte + i] = betrag(w[size_t(i)]);
        Farbe farbe = lohnart510 ? Farbe::Blau : Farbe::Normal;
        // Red is set last and so replaces the blue of a 510 row.
        if (!p.ausgetreten && z.jahr == 2007 && (z.monat == 1 || z.monat == 2))
            farbe = Farbe::Rot;
        e.zeilen.push_back({c, z.id, farbe});
        vorher = z.dnNummer;
    }
    // The loop writes a subtotal only when the next employee begins, so the last block is closed
    // here, before the grand totals are read.
    if (!zeilen.empty())
        summenzeileAnfuegen(e, summen);
    QStringList gesamt = leer();
    gesamt[1] = QStringLiteral("Gesamtsumme:");
    for (int i = 0; i < 8; ++i)
        gesamt[kErsteBetragsspalte + i] = betrag(e.gesamtsummen[size_t(i)]);
    e.zeilen.push_back({gesamt, 0, Farbe::Normal});
    return e;
}

Ergebnis Lesen(Datenbank& db, const QString& konto)
{
    return Auswerten(ZeilenLesen(db, konto), IndexPerson);
}

QString Textform(const Ergebnis& e)
{
    QString t;
    for (const Gitterzeile& z : e.zeilen) {
        t += z.zellen.mid(0, kSpalten - 1).join(QLatin1Char('|'));
        t += QStringLiteral(" #%1").arg(z.id);
        if (z.farbe == Farbe::Blau)
            t += QStringLiteral(" blau");
        else if (z.farbe == Farbe::Rot)
            t += QStringLiteral(" rot");
        t += QLatin1Char('\n');
    }
    return t;
}

} // namespace ALVAuswertung

namespace ALVAuswertung {
QStringList Druckoptionen(int ordner, const QString& firmenname, const QDate& heute, const QString& kassenname,
                          const QString& konto)
{
    QStringList o(14, QString());
    o[0] = QStringLiteral("ALV-Auswertung Jahr 2004 - 2007, Ordner: ") + QString::number(ordner) + u' ' + firmenname
           + QStringLiteral(" / Stand:") + basLohn::DatumFormatieren(heute) + QStringLiteral(" / ") + kassenname
           + QStringLiteral(" KrK Kto.: ") + konto;
    // Eighteen positions, as many as there are visible columns; both must change together.
    o[1] = QStringLiteral("20<30<60<70<80<90<115<130<145<160<175<190<205<220<235<250<265<279<");
    o[4] = QStringLiteral("2");
    o[5] = QStringLiteral("1");
    o[6] = QStringLiteral("6");
    o[13] = QStringLiteral("8");
    return o;
}
} // namespace ALVAuswertung
