/*
 * Builds the annual wage slip figures for one employment of an employee and the list of
 * employments from which slips are chosen. The list groups the account rows by employee and
 * employment and filters them by the chosen kind of display. For a slip, SummenErmitteln reads the
 * account rows into sums and contribution blocks, and WerteErmitteln turns that result into the
 * values to print, with BetraegeBerechnen doing the arithmetic. Both work on the global data of
 * the employee unpacked last, so each unpacks him before reading those globals. Amounts of the
 * year 2001 pass through extra rounding to whole Schillings or tenths.
 */
#include "yearend/LohnzettelFolgedienstgeber.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Datum.h"
#include "platform/Heute.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace LohnzettelFolgedienstgeber {

namespace {

// A field beyond the end reads as empty, and Val makes 0 of that, so records with fewer fields
// behave as if the rest were not filled in.
QString feld(const QStringList& l, int i) { return i < l.size() ? l[i] : QString(); }

// The kinds of employment that never get a slip here: free service contracts and kind 23.
const char* const kArtBedingung =
    " AND (\"Beschäftigungsart\" < 12 OR \"Beschäftigungsart\" > 15) AND \"Beschäftigungsart\" <> 23";

} // namespace

// Employee 7 with months 3 to 11 gives "0007" in the first column and "03-11" in the last; the
// fixed widths keep the columns even and sortable as text.
QString Listenzeile::zeilentext() const
{
    return basLohn::MitTab(vb::Format(double(dnNummer), QStringLiteral("0000"))) + basLohn::MitTab(name)
           + basLohn::MitTab(beschaeftigungNummer)
           + basLohn::MitTab(vb::Format(double(vonMonat), QStringLiteral("00")) + QLatin1Char('-')
                             + vb::Format(double(bisMonat), QStringLiteral("00")));
}

// Answers with twelve characters, January first, with "1" for each month in which an exit falls.
// An exit on 31 May of the year sets index 4 and gives "000010000000". Entries with no exit, an
// invalid date or another year leave the mask as it is, and several exits in one month still give
// a single "1".
QString Austrittsmaske(const QString& unterbrechungenJahr, int jahr)
{
    QString maske(12, u'0');
    const QStringList eintraege = unterbrechungenJahr.split(QLatin1Char('*'));
    // Each entry is closed by "*", so the piece after the last one is not an entry and the loop
    // stops before it. A text without any "*" therefore yields twelve zeros.
    for (int i = 0; i + 1 < eintraege.size(); ++i) {
        const QStringList f = eintraege[i].split(QLatin1Char('+'));
        if (vb::Val(feld(f, 2)) > 0) {
            const QDate d = basSubAllg::ZahlAlsDatum(feld(f, 2));
            if (d.isValid() && d.year() == jahr)
                maske[d.month() - 1] = u'1';
        }
    }
    return maske;
}

// Maps each employment number to whether it still runs at the end of the year. Periods are read in
// stored order and a later period of the same number replaces the earlier answer, so the last one
// read decides.
std::map<int, bool> AktuelleBeschaeftigungen(const QString& unterbrechungen, int jahr, int jahresendeTag)
{
    std::map<int, bool> aktuell;
    const QStringList perioden = unterbrechungen.split(QLatin1Char('#'));
    for (int i = 0; i + 1 < perioden.size(); ++i) {
        const QStringList f = perioden[i].split(QLatin1Char('+'));
        const int nummer = int(vb::Val(feld(f, 0)));
        const QDate eintritt = basSubAllg::ZahlAlsDatum(feld(f, 1));
        // A period that starts after the year is marked as not current and ends the reading.
        // Employments that appear only behind it get no entry, which the list treats like false.
        if (eintritt.isValid() && eintritt.year() > jahr) {
            aktuell[nummer] = false;
            break;
        }
        const double austritt = vb::Val(feld(f, 2));
        const double code = vb::Val(feld(f, 4));
        // An employment has ended only if its exit lies on or before the last day and its code is
        // not positive. With 37986 as the last day, exit 37900 and code 0 give false, while exit
        // 38000, or exit 37900 with code 1, give true. No exit reads as 0 and gives true.
        aktuell[nummer] = !(austritt > 0 && austritt <= jahresendeTag && code <= 0);
    }
    return aktuell;
}

// Gives one row per employee and employment, with the first and last month that has account rows
// up to the limit. A gap between those months is not visible in the result.
std::vector<Gruppenzeile> BeschaeftigungenLesen(Datenbank& db, int jahr, int monatsgrenze)
{
    std::vector<Gruppenzeile> zeilen;
    Ordnersperre sperre(1);
    Abfrage q(db, QString::fromUtf8("SELECT \"DNNummer\", MIN(\"Monat\"), \"BeschäftigungNummer\", MAX(\"Monat\") "
                                    "FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND \"Monat\" <= ?")
                      + QString::fromUtf8(kArtBedingung)
                      + QString::fromUtf8(" GROUP BY \"DNNummer\", \"BeschäftigungNummer\" "
                                          "ORDER BY \"DNNummer\", \"BeschäftigungNummer\""));
    q.bind({jahr, monatsgrenze}).ausfuehren();
    // The query delivers the first month before the employment number, but the row structure takes
    // the number first, hence the order 0, 2, 1, 3.
    while (q.naechste())
        zeilen.push_back({q.wert(0).toInt(), q.wert(2).toInt(), q.wert(1).toInt(), q.wert(3).toInt()});
    return zeilen;
}

// Prepares per employee only the data that the chosen kind of display needs, then filters the
// grouped rows in the order of the query. With kAktuellPerJahresende the globals afterwards hold
// the employee unpacked last, so a caller must not rely on the one unpacked before.
std::vector<Listenzeile> Dienstnehmerliste(Datenbank& db, int anzeigeart)
{
    // For the current month the rows are read only up to that month. A last month equal to it then
    // means that the employment has rows in it, even if later months have already been calculated.
    const int grenze = anzeigeart == kLfdMonat ? gAbrechnungsmonat : 12;
    // The number is capped at the last index of the global arrays. The vectors below get one
    // element more, so that the employee number is the index and element 0 stays unused.
    const int hoechste = std::min<int>(gMaxDNNummer, kDNAnzahl - 1);
    std::vector<QString> masken(size_t(hoechste) + 1);
    if (anzeigeart == kLfdMonat || anzeigeart == kImJahrAusgeschieden)
        for (int n = 1; n <= hoechste; ++n)
            if (gDNBeschaeftigungsart[size_t(n)] != 0)
                masken[size_t(n)] = Austrittsmaske(gDNUnterbrechungenJahr[size_t(n)], gAbrechnungsjahr);
    std::vector<std::map<int, bool>> aktuell(size_t(hoechste) + 1);
    if (anzeigeart == kAktuellPerJahresende)
        for (int n = 1; n <= hoechste; ++n)
            if (!gDNDaten[size_t(n)].isEmpty()) {
                // Unpacking fills gDNUnterbrechungen, which the next line reads; without it the
                // periods of the previous employee would be evaluated.
                basStammdaten::DNDatenEntpacken(int16_t(n));
                aktuell[size_t(n)] = AktuelleBeschaeftigungen(gDNUnterbrechungen, gAbrechnungsjahr, gJahresendeTag);
            }

    std::vector<Listenzeile> liste;
    for (const Gruppenzeile& g : BeschaeftigungenLesen(db, gAbrechnungsjahr, grenze)) {
        // sample employees are never listed
        if (g.dnNummer < 1 || g.dnNummer > hoechste)
            continue;
        const size_t n = size_t(g.dnNummer);
        bool zeigen = false;
        switch (anzeigeart) {
        case kAlle:
            zeigen = true;
            break;
        case kLfdMonat:
            // Employees for whom no mask was built have an empty one, so its length and the month
            // are checked before the character is read. The mask belongs to the employee, not to
            // the employment; the comparison of the last month ties the exit to an employment with
            // rows in that month.
            zeigen = masken[n].size() == 12 && gAbrechnungsmonat >= 1 && gAbrechnungsmonat <= 12
                     && masken[n].at(gAbrechnungsmonat - 1) == u'1' && g.bisMonat == gAbrechnungsmonat;
            break;
        case kImJahrAusgeschieden:
            // Since the mask covers the whole employee, one exit in the year lists all his
            // employments that have rows.
            zeigen = masken[n].contains(u'1');
            break;
        case kAktuellPerJahresende: {
            const auto it = aktuell[n].find(g.beschaeftigungNummer);
            zeigen = it != aktuell[n].end() && it->second;
            break;
        }
        default:
            break;
        }
        if (zeigen)
            liste.push_back({g.dnNummer, gDNZuname[n] + QLatin1Char(' ') + gDNVorname[n], g.beschaeftigungNummer,
                             g.vonMonat, g.bisMonat});
    }
    return liste;
}

// For 2001 rounds to whole Schillings with halves going up: 1234.5 becomes 1235, and -2.5 becomes
// -2. Amounts of other years pass unchanged, so callers need not test the year themselves.
double SchillingRunden(double betrag, int jahr)
{
    if (jahr != 2001 || betrag == 0)
        return betrag;
    return std::floor(betrag + 0.5);
}

// For 2001 rounds to tenths. The addend 0.501 instead of 0.5 lets a half that binary arithmetic
// left slightly too small still go up: 12.35 becomes 123.5 + 0.501 = 124.001 and so 12.4, while
// 12.34 gives 123.901 and so 12.3.
double SchillingRundenZehntel(double betrag, int jahr)
{
    if (jahr != 2001 || betrag == 0)
        return betrag;
    return std::floor(betrag * 10 + 0.501) / 10;
}

// Carries the year's sums over into the slip's sums and rounds those that are printed or added as
// whole amounts. The groups, tax office and tax number are not set here; the caller has to put
// them back.
LohnzettelSummen SummenUebernehmen(const Jahreslohnzettel::Summen& s, int jahr)
{
    auto r = [jahr](double x) { return SchillingRunden(x, jahr); };
    LohnzettelSummen z;
    z.Einstellungen = s.Einstellungen;
    z.Freibetrag = r(s.sFreibetrag);
    z.Bruttobezuege = r(s.sBruttoLfd + s.sBruttoSZ);
    z.BezuegeParagraph68 = r(s.sSteuerfreieZuschlaege + s.sUeberstundenFrei);
    // The social insurance sums stay unrounded because BetraegeBerechnen rounds only their totals.
    // In 2001 two parts of 0.4 would each round to 0, but their total of 0.8 rounds to 1.
    z.SVLfd = s.sSVLfd;
    z.SVSZ = s.sSVSZ;
    z.SVAusFreiemFuenftel = s.sSVAusFreiemFuenftel;
    z.SVMindertBemessung = r(s.sSVMindertBemessungLohnsteuerLfd);
    z.SachbezugLohnsteuerpflichtig = r(s.sSachbezugLohnsteuerpflichtig);
    z.SZzuLohn = r(s.sSZzuLohn);
    z.BezuegeGem67 = s.sBezuegeGem67;
    z.Landarbeiterfreibetrag = r(s.sLandarbeiterfreibetrag);
    z.Auslandstaetigkeit = r(s.sAuslandstaetigkeit);
    z.SZAuslandstaetigkeit = r(s.sSZAuslandstaetigkeit);
    z.SVSZAuslandstaetigkeit = r(s.sSVSZAuslandstaetigkeit);
    z.Pendlerfreibetrag = r(s.sPendlerfreibetrag);
    z.Freibetragsbescheid = r(s.sFreibetragsbescheid);
    z.Gewerkschaft = r(s.sGewerkschaft);
    z.Ecard = r(s.sEcard);
    // The total is built from the raw parts. In 2001 the tariff tax is rounded to tenths on its
    // own, so tariff tax and fixed-rate tax together can differ slightly from this total.
    z.LohnsteuerInsgesamt = s.sLohnsteuerLfd + s.sLohnsteuerAbfindungen + s.sLohnsteuerDiensterfindung + s.sLohnsteuerAbfertigung;
    z.LohnsteuerTarif = SchillingRundenZehntel(s.sLohnsteuerLfd, jahr);
    z.LohnsteuerFesteSaetze = s.sLohnsteuerAbfindungen + s.sLohnsteuerDiensterfindung + s.sLohnsteuerAbfertigung;
    z.Paragraph26 = r(s.sParagraph26);
    z.Paragraph3 = r(s.sParagraph3);
    z.FreiesFuenftel = s.sFreiesFuenftel;
    // Only the sum is rounded here, not the amount subtracted, so a fraction can remain even in
    // 2001 until the totals are rounded.
    z.SonstigeBezuege = r(s.sSummeSonstigeSZ) - s.zuLohnFreiwilligeAbfindungen;
    z.VomDGUebernommeneSVBeitraege = r(s.sVomDGUebernommeneSVBeitraege);
    z.SVLohnausgleich = jahr > 2001 ? r(s.sSVLohnausgleich) : 0;
    z.LohnsteuerLfdRoh = s.sLohnsteuerLfd;
    return z;
}

// Distributes the rows over the contribution blocks, adding amounts and widening the month range
// of each block. The rows must come in month order: the block number and the end date carry over
// from row to row, and the first row of a block fixes its first month.
Bloecke BloeckeFuellen(const std::vector<Blockzeile>& zeilen, int jahr)
{
    Bloecke b;
    QDate ende;
    int nummer = 1;  // a first row of no group counts to block 1
    for (const Blockzeile& z : zeilen) {
        // Once set, the end date also applies to the following rows until another row brings a
        // date. If a row has both dates, the later one counts.
        if (z.KuendigungsentschaedigungBis.isValid() || z.UrlaubsentschaedigungBis.isValid()) {
            const QDate& k = z.KuendigungsentschaedigungBis;
            const QDate& u = z.UrlaubsentschaedigungBis;
            ende = (u.isValid() && (!k.isValid() || u > k)) ? u : k;
        }
        // A group not named here leaves the block number alone, so the row joins the block of the
        // row before it. A row of group 2 followed by one of group 50 puts both into block 7.
        if (z.DNGruppe == 1) {
            nummer = 1;
            b.BeschaeftigtenKennung = 1;
        } else if (z.DNGruppe == 100) {
            nummer = 1;
            b.BeschaeftigtenKennung = 5;
        } else if (z.DNGruppe == 2 || z.DNGruppe == 101) {
            nummer = 7;
            if (z.SVGruppe == 28 || z.SVGruppe == 29)
                b.GeringfuegigKennung = 7;
            else if (z.SVGruppe == 37 || z.SVGruppe == 38)
                b.GeringfuegigKennung = 8;
        }
        // Tested after the employee groups because these insurance groups take precedence: group 1
        // with insurance group 36 ends in block 9 with identifier 5, not in block 1.
        if (z.SVGruppe == 36 || z.SVGruppe == 66 || z.SVGruppe == 67) {
            nummer = 9;
            b.BeschaeftigtenKennung = 5;
        }
        // Zeitraum later reads these marks to move the start of the slip. The range test keeps a
        // row with an odd month from writing outside the array.
        if (z.Einstellung33 == QStringLiteral("1") && z.Monat >= 1 && z.Monat <= 12)
            b.ProzentsatzMonat[size_t(z.Monat)] = 1;
        Beitragsgrundlagenblock& k = b.block[size_t(nummer)];
        // With 3000 current, 200 from before and 500 exceeding, the block grows by 2700.
        k.BemessungLfd += z.BemessungSVLfd + z.BemessungSVVorher - z.SVBemessungLfdJahresueberschreitend;
        k.BemessungSZ += z.BemessungSVSZ - z.SVBemessungSZJahresueberschreitend;
        k.TageTeilentgelt += z.TageTeilentgelt;
        // The provision months have a range of their own, because only rows with a provision base
        // count for it; the block's general range further down takes every row.
        if (z.Mitarbeitervorsorgebeitrag != 0) {
            if (k.MVVonMonat == 0)
                k.MVVonMonat = k.MVBisMonat = z.Monat;
            else if (k.MVBisMonat < z.Monat)
                k.MVBisMonat = z.Monat;
            // An end date replaces the month found from the rows. If it lies in a later year the
            // range closes with 12, so an end in February of the next year does not give month 2.
            if (ende.isValid())
                k.MVBisMonat = ende.year() > jahr ? 12 : ende.month();
            k.MVBemessung += z.Mitarbeitervorsorgebeitrag;
        }
        k.BemessungTeilentgelt += z.BemessungTeilentgelt;
        // The fund and its account number are overwritten by each row, so the block shows those of
        // its last row.
        k.Krankenkasse = z.Krankenkasse;
        k.KrankenkasseKontonummer = z.KrankenkasseKontonummer;
        if (k.VonMonat == 0)
            k.VonMonat = k.BisMonat = z.Monat;
        else if (k.BisMonat < z.Monat)
            k.BisMonat = z.Monat;
        if (ende.isValid() && ende.month() > z.Monat)
            k.BisMonat = ende.month();
    }
    return b;
}

// Both conditions must hold: character 33 is 1 and the four characters from position 16 hold a
// rate above zero. "0500" reads as 5 and counts, "0000" does not.
bool NachProzentsatz(const QString& dnAllgemein)
{
    const QString einstellungen = dnAllgemein.section(QLatin1Char('#'), 0, 0);
    return vb::Val(vb::Mid(einstellungen, 33, 1)) == 1 && vb::Val(vb::Mid(einstellungen, 16, 4)) / 100 > 0;
}

// Collects all that a slip needs from the account rows of one employment. An employee taxed by
// percentage comes back with only the refusal flag set, so the caller must test it before using
// the sums. Four queries follow, and their order matters because the second replaces the whole
// sums structure and the third adds to it.
Ergebnis SummenErmitteln(Datenbank& db, int dnNummer, int beschaeftigungNummer,
                         const std::vector<clsArbeitsstaette>& arbeitsstaetten)
{
    Ergebnis e;
    const int jahr = gAbrechnungsjahr;
    // NachProzentsatz and the workplace field both depend on gDNAllgemein, which this call fills.
    basStammdaten::DNDatenEntpacken(int16_t(dnNummer));
    if (NachProzentsatz(gDNAllgemein)) {
        e.abgelehnt = true;
        return e;
    }
    const QStringList allgemein = gDNAllgemein.split(QLatin1Char('#'));
    // the fourteenth field: the workplace ID
    const double arbeitsstaette = vb::Val(feld(allgemein, 13));
    // Without an ID, or with one that the list does not contain, the workplace stays unset and
    // WerteErmitteln prints none.
    if (arbeitsstaette > 0)
        for (const clsArbeitsstaette& a : arbeitsstaetten)
            if (a.ID() == int32_t(arbeitsstaette))
                e.arbeitsstaette = a;

    Ordnersperre sperre(1);
    // "+Jahr" keeps the year's index out of the plan: the employee's index finds his hundred-odd
    // rows, where the year's would scan the year of the whole folder (75 ms against 0.5 ms).
    const QVariantList werte{dnNummer, jahr, beschaeftigungNummer};
    {
        Abfrage q(db, QString::fromUtf8("SELECT \"SVGruppe\", \"DNGruppe\", \"Finanzamt\", \"Steuernummer\" FROM \"Lohnkonten\" "
                                        "WHERE \"DNNummer\" = ? AND +\"Jahr\" = ? AND \"BeschäftigungNummer\" = ? "
                                        "ORDER BY \"Monat\", \"ID\""));
        // Every query keeps its placeholders in the order employee, year, employment, so the same
        // list of values serves all four.
        q.bind(werte).ausfuehren();
        // Each row overwrites the one before; ordered by month and ID, the latest row decides the
        // groups, tax office and tax number.
        while (q.naechste()) {
            e.summen.SVGruppe = q.wert(0).toInt();
            e.summen.DNGruppe = q.wert(1).toInt();
            e.summen.Finanzamt = q.wert(2).toInt();
            e.summen.Steuernummer = q.wert(3).toString();
        }
    }
    {
        // months taxed at a fixed percentage (character 33 not "0") do not count
        Abfrage q(db, QStringLiteral("SELECT ") + Jahreslohnzettel::Spaltenliste()
                          + QString::fromUtf8(" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND +\"Jahr\" = ?") + QString::fromUtf8(kArtBedingung)
                          + QString::fromUtf8(" AND substr(\"Einstellungen\", 33, 1) = '0' AND \"BeschäftigungNummer\" = ?"));
        q.bind(werte).ausfuehren();
        std::vector<Jahreslohnzettel::Kontozeile> zeilen;
        while (q.naechste())
            zeilen.push_back(Jahreslohnzettel::ZeileLesen(q));
        const Jahreslohnzettel::Summen s = Jahreslohnzettel::SummenBilden(zeilen);
        // With no countable row the sums keep their initial values, but the fields from the first
        // query remain.
        if (!s.leer) {
            LohnzettelSummen z = SummenUebernehmen(s, jahr);
            // The assignment below replaces the whole structure, so the four fields already read
            // are copied into the new one first.
            z.SVGruppe = e.summen.SVGruppe;
            z.DNGruppe = e.summen.DNGruppe;
            z.Finanzamt = e.summen.Finanzamt;
            z.Steuernummer = e.summen.Steuernummer;
            e.summen = z;
        }
    }
    {
        // the re-roll amounts count whatever the rate and the kind 23
        Abfrage q(db, QString::fromUtf8("SELECT \"Aufrollung\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND +\"Jahr\" = ? "
                                        "AND (\"Beschäftigungsart\" < 12 OR \"Beschäftigungsart\" > 15) "
                                        "AND \"BeschäftigungNummer\" = ? AND length(\"Aufrollung\") > 5 ORDER BY \"Monat\", \"ID\""));
        q.bind(werte).ausfuehren();
        Jahreslohnzettel::Korrekturen k;
        while (q.naechste())
            Jahreslohnzettel::AufrollungAuswerten(q.wert(0).toString(), k);
        // Added only after the sums were taken over, since that assignment would wipe them out.
        // They count even if the query before found no rows.
        e.summen.Pendlerfreibetrag += k.pendler;
        e.summen.Freibetragsbescheid += k.freibetrag;
    }
    {
        // Months taxed at a fixed percentage are not filtered out here, as their contribution
        // bases belong in the blocks and character 33 has to reach the month marks.
        Abfrage q(db, QString::fromUtf8(
                          "SELECT \"BemessungSVLfd\", \"BemessungSVSZ\", \"BemessungSVVorher\", \"BemessungTeilentgelt\", "
                          "\"TageTeilentgelt\", \"Mitarbeitervorsorgebeitrag\", \"DNGruppe\", \"Monat\", \"SVGruppe\", "
                          "\"KündigungsentschädigungBis\", \"UrlaubsentschädigungBis\", substr(\"Einstellungen\", 33, 1), "
                          "\"Krankenkasse\", \"KrankenkasseKontonummer\", \"SVBemessungLfdJahresüberschreitend\", "
                          "\"SVBemessungSZJahresüberschreitend\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND +\"Jahr\" = ? "
                          "AND \"SVGruppe\" > 0 AND \"Krankenkasse\" > 0 AND \"BeschäftigungNummer\" = ? ORDER BY \"Monat\", \"ID\""));
        q.bind(werte).ausfuehren();
        std::vector<Blockzeile> zeilen;
        while (q.naechste()) {
            Blockzeile z;
            z.BemessungSVLfd = q.wert(0).toDouble();
            z.BemessungSVSZ = q.wert(1).toDouble();
            z.BemessungSVVorher = q.wert(2).toDouble();
            z.BemessungTeilentgelt = q.wert(3).toDouble();
            z.TageTeilentgelt = q.wert(4).toInt();
            z.Mitarbeitervorsorgebeitrag = q.wert(5).toDouble();
            z.DNGruppe = q.wert(6).toInt();
            z.Monat = q.wert(7).toInt();
            z.SVGruppe = q.wert(8).toInt();
            z.KuendigungsentschaedigungBis = vb::SerialAlsDatum(q.wert(9).toDouble());
            z.UrlaubsentschaedigungBis = vb::SerialAlsDatum(q.wert(10).toDouble());
            z.Einstellung33 = q.wert(11).toString();
            z.Krankenkasse = q.wert(12).toInt();
            z.KrankenkasseKontonummer = q.wert(13).isNull() ? QString() : q.wert(13).toString();
            z.SVBemessungLfdJahresueberschreitend = q.wert(14).toDouble();
            z.SVBemessungSZJahresueberschreitend = q.wert(15).toDouble();
            zeilen.push_back(z);
        }
        e.bloecke = BloeckeFuellen(zeilen, jahr);
    }
    return e;
}

// Starts from the full year and narrows it by an entry or exit within that year. An exit is
// ignored when the flag is set and the employment is the current one or a later one. An entry on
// 15 March with months 3 and 4 marked moves the start first to 1 April, then to 1 May; a mark
// before the start month changes nothing. December is not examined, so the start stays within the
// year.
void Zeitraum(int jahr, const QDate& eintritt, const QDate& austritt, bool merkerEins, int beschaeftigungNummer,
              int aktuelleBeschaeftigung, const std::array<int, 13>& prozentsatzMonat, QDate& beginn, QDate& ende)
{
    beginn = QDate(jahr, 1, 1);
    ende = QDate(jahr, 12, 31);
    if (eintritt.isValid() && eintritt.year() == jahr)
        beginn = eintritt;
    if (austritt.isValid() && austritt.year() == jahr && !(merkerEins && beschaeftigungNummer >= aktuelleBeschaeftigung))
        ende = austritt;
    // a month taxed at a fixed percentage moves only the start
    for (int m = 1; m <= 11; ++m)
        if (prozentsatzMonat[size_t(m)] == 1 && beginn.month() <= m)
            beginn = QDate(jahr, m + 1, 1);
}

// Later tests override earlier ones: an employee of group 1 starts with 3, becomes 2, becomes 1 in
// an apprentice group, and becomes 6 in any case if his kind is 22.
int Stellung(int dnGruppe, int svGruppe, int dnBeschaeftigungsart)
{
    int s = 3;
    if (dnGruppe < 100 && dnBeschaeftigungsart != 5)
        s = 2;
    if (basKrankenkassen::IstLehrlingsgruppe(svGruppe))
        s = 1;
    if (dnBeschaeftigungsart == 22)
        s = 6;
    return s;
}

// Computes the form's amounts from the sums; it touches no globals. Sums are formed before
// rounding, and the taxable remainder is taken from the already rounded amounts so that the
// printed column adds up.
void BetraegeBerechnen(const LohnzettelSummen& s, int jahr, Formularwerte& w)
{
    using basLohn::Runden;
    auto r = [jahr](double x) { return SchillingRunden(x, jahr); };
    // every amount as printed: rounded to cents
    w.A = Runden(s.SachbezugLohnsteuerpflichtig + s.Bruttobezuege - s.Paragraph26 + s.SVLohnausgleich
                 + s.VomDGUebernommeneSVBeitraege);
    w.B = Runden(s.BezuegeParagraph68);
    // The contributions for foreign special payments and those reducing the base are subtracted
    // here and added again in D, so they only move between the two amounts.
    w.C = Runden(r(s.SVSZ + s.BezuegeGem67 + s.Freibetrag - s.SVSZAuslandstaetigkeit - s.SVMindertBemessung));
    // Before rounding, this equals kz225, D and kz226 together, which is a useful check when one
    // of the formulas changes.
    w.sv99 = Runden(r(s.SVSZ + s.SVLfd + s.SVLohnausgleich + s.Ecard + s.VomDGUebernommeneSVBeitraege));
    w.kz225 = Runden(r(s.SVSZ - s.SVSZAuslandstaetigkeit - s.SVMindertBemessung));
    w.D = Runden(r(s.SVSZAuslandstaetigkeit + s.SVLfd + s.SVMindertBemessung - s.SVAusFreiemFuenftel + s.SVLohnausgleich
                   + s.Ecard + s.VomDGUebernommeneSVBeitraege));
    w.kz226 = Runden(r(s.SVAusFreiemFuenftel));
    w.E = Runden(s.Landarbeiterfreibetrag);
    w.ausland = Runden(s.Auslandstaetigkeit + s.SZAuslandstaetigkeit);
    w.pendler = Runden(s.Pendlerfreibetrag);
    w.gewerkschaft = Runden(s.Gewerkschaft);
    // The inner rounding to cents comes first so that a sum of 99.4999999 becomes 99.50 and then
    // 100 in 2001, instead of dropping to 99.
    w.F = Runden(r(Runden(s.Pendlerfreibetrag + s.Auslandstaetigkeit + s.Gewerkschaft + s.SonstigeBezuege + s.Paragraph3
                          + s.SZAuslandstaetigkeit + s.FreiesFuenftel + s.SVAusFreiemFuenftel)));
    // Together with the commuter, foreign, union and paragraph 3 amounts this makes up F before
    // the Schilling rounding, so a new part of F needs a place in one of them.
    w.steuerfrei151 = Runden(r(s.FreiesFuenftel + s.SonstigeBezuege + s.SVAusFreiemFuenftel));
    w.paragraph3 = Runden(s.Paragraph3);
    // Needs A to F to be set already. With A 30000, B 500, C 700, D 4500, E 0 and F 1300 the
    // remainder is 23000.
    w.kz245 = Runden(r(w.A - w.B - w.C - w.D - w.E - w.F));
    w.lohnsteuerGesamt = Runden(s.LohnsteuerInsgesamt);
    w.lohnsteuerFest = Runden(s.LohnsteuerFesteSaetze);
    w.kz260 = Runden(s.LohnsteuerTarif);
    w.szZuLohn = Runden(s.SZzuLohn);
    w.freibetrag63 = Runden(s.Freibetragsbescheid);
    w.paragraph26 = Runden(s.Paragraph26);
}

// Compares text exactly, so a different spelling or an extra blank counts as a different place.
// The blank after the street is added even when there is no house number.
bool ArbeitsstaetteWeichtAb(const clsArbeitsstaette& a, const QString& firmaStrasse, const QString& firmaOrt,
                            const QString& firmaPLZ)
{
    return a.Strasse() + QLatin1Char(' ') + a.HausnummerVon() != firmaStrasse || a.Ort() != firmaOrt || a.PLZ() != firmaPLZ;
}

// Without a street the comma is dropped too, so the line begins with the postcode.
QString Firmenadresse(const QString& strasse, const QString& plz, const QString& ort)
{
    return (strasse.isEmpty() ? QString() : strasse + QStringLiteral(", ")) + plz + QLatin1Char(' ') + ort;
}

// Puts together everything the form prints, from the result of SummenErmitteln and the employee's
// master data. The result must belong to the same employee and employment, since nothing here
// compares them, and the employee number must be a valid index of the global arrays.
Formularwerte WerteErmitteln(const Ergebnis& e, int dnNummer, int beschaeftigungNummer)
{
    Formularwerte w;
    const int jahr = gAbrechnungsjahr;
    const size_t n = size_t(dnNummer);
    w.jahr = jahr;
    // Another employee may have been unpacked since the sums were determined, so the globals are
    // filled again.
    basStammdaten::DNDatenEntpacken(int16_t(dnNummer));
    const QStringList allgemein = gDNAllgemein.split(QLatin1Char('#'));
    w.zuname = gDNZuname[n];
    w.vorname = gDNVorname[n];
    w.plz = feld(allgemein, 2);
    w.ort = feld(allgemein, 3);
    w.strasse = feld(allgemein, 4);
    w.versicherungsnummer = feld(allgemein, 5);
    w.titel = feld(allgemein, 7).left(10);
    w.frau = feld(allgemein, 8) == QStringLiteral("Frau");
    const double anspruch = std::max(vb::Val(feld(allgemein, 19)), vb::Val(feld(allgemein, 20)));
    // The larger claim is rounded to a whole number first, with halves going to the even
    // neighbour: 0.5 gives 0 and "N", 0.6 gives 1 and "J".
    w.szAnspruch = std::nearbyint(anspruch) > 0 ? QStringLiteral("J") : QStringLiteral("N");

    // The number is narrowed to eight bits, so employment numbers have to lie within 0 to 255.
    uint8_t nummer = uint8_t(beschaeftigungNummer);
    QDate eintritt, austritt;
    basStammdaten::UnterbrechungenZerlegen(int16_t(dnNummer), gDNUnterbrechungen, nummer, eintritt, austritt);
    // The flags are one character per employee starting with number 1; a text too short for him
    // counts as not set.
    const bool merkerEins = dnNummer >= 1 && dnNummer <= gDNMerker.size() && gDNMerker.at(dnNummer - 1) == u'1';
    Zeitraum(jahr, eintritt, austritt, merkerEins, beschaeftigungNummer, gDNBeschaeftigungNummer[n],
             e.bloecke.ProzentsatzMonat, w.beginn, w.ende);

    bool austrittVorDezember = false;
    double kirche = 0, fb = 0, vl = 0, vs = 0;
    basStammdaten::JahresueberschreitendeEintragungenAuswerten(int16_t(jahr), int16_t(dnNummer), austrittVorDezember,
                                                               kirche, fb, vl, vs);
    // The other three amounts are only required by the call; the slip takes just the church
    // contribution, and none if the call reports an exit before December.
    w.kirchenbeitrag = austrittVorDezember ? 0 : basLohn::Runden(kirche);

    const LohnzettelSummen& s = e.summen;
    w.vollzeit = vb::Mid(s.Einstellungen, 42, 1) == QStringLiteral("0");
    const QString av = vb::Mid(s.Einstellungen, 31, 1);
    // Missing settings give an empty character, which must not count as a sole earner.
    const bool alleinverdiener = !av.isEmpty() && av > QStringLiteral("0");
    // At most one of the two marks is "J": the partner's insurance number decides which, and
    // without sole earner status both are "N".
    w.avab = alleinverdiener && !gPartnerVersNr.isEmpty() ? QStringLiteral("J") : QStringLiteral("N");
    w.aeab = alleinverdiener && gPartnerVersNr.isEmpty() ? QStringLiteral("J") : QStringLiteral("N");
    // Converting to a number loses leading zeros, and the format restores them: 123456789 prints
    // as 0123456789.
    if (w.avab == QStringLiteral("J"))
        w.partnerVersNr = vb::Format(vb::Val(gPartnerVersNr), QStringLiteral("0000000000"));
    w.kinder = jahr > 2003 && gAnzahlKinder > 0 ? gAnzahlKinder : 0;
    w.stellung = Stellung(s.DNGruppe, s.SVGruppe, gDNBeschaeftigungsart[n]);
    w.finanzamt = s.Finanzamt;
    w.steuernummer = vb::Format(vb::Val(s.Steuernummer), QStringLiteral("0000000"));
    BetraegeBerechnen(s, jahr, w);

    // A firm number outside the table falls back to entry 0.
    const size_t f = gDNBetrieb[n] < kFirmenzeilen ? size_t(gDNBetrieb[n]) : 0;
    w.firmenname = gFirmenname[f];
    w.firmaAdresse = Firmenadresse(gFirmaStrasse[f], gFirmaPLZ[f], gFirmaOrt[f]);
    // Whether there is a workplace is tested first, because the comparison dereferences it. One
    // with the firm's own address is not printed again.
    if (e.arbeitsstaette && ArbeitsstaetteWeichtAb(*e.arbeitsstaette, gFirmaStrasse[f], gFirmaOrt[f], gFirmaPLZ[f])) {
        w.arbeitsstaetteDrucken = true;
        w.arbeitsstaette = *e.arbeitsstaette;
    }
    w.heute = vb::Heute();
    return w;
}

} // namespace LohnzettelFolgedienstgeber
