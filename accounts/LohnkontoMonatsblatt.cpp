/*
 * Turns one summed month of the payroll account into the labelled rows of a month sheet.
 * BlattBauen first rejects bad or empty months, then fills the lists of one Blatt in display
 * order: pay items down to net and pay-out, then text rows, bases and other values. Amounts go
 * through hinzu, which drops zeros, so the order of the calls is the order of the rows. ZeilenBN
 * and ZeilenSteuern later format the finished lists as tab-separated text. Nothing is shared
 * between calls except the global label tables, which are read by index.
 */
#include "accounts/LohnkontoMonatsblatt.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "masterdata/basLohnarten.h"
#include "platform/vb.h"

namespace LohnkontoMonatsblatt {

namespace {

// Appends at the end, so a caller fixes the position of a row by when it calls. Negative amounts
// are kept; only an exact 0 is dropped.
void hinzu(std::vector<Zeile>& liste, const QString& bezeichnung, double betrag)
{
    // The test is on the unrounded value: 0.001 still makes a row, even if its formatted amount
    // shows no cents.
    if (betrag != 0)
        liste.push_back({bezeichnung, betrag});
}

// Keeps the order of the list and puts a single TAB between label and amount, so a label must not
// contain a TAB itself.
QStringList alsZeilen(const std::vector<Zeile>& liste)
{
    QStringList z;
    for (const Zeile& e : liste)
        z.append(e.Bezeichnung + u'\t' + basLohn::BetragFormatieren(e.Betrag));
    return z;
}

// The numeric value of characters `von` (1-based) to `von + laenge - 1` of the options.
int option(const QString& einstellungen, int von, int laenge)
{
    // `mid` counts from 0, hence `von - 1`: option 32 is read at index 31. A position behind the
    // end of a short string gives an empty text, which reads as 0.
    return int(vb::Val(einstellungen.mid(von - 1, laenge)));
}

} // namespace

QStringList Blatt::ZeilenBN() const { return alsZeilen(BezugsZeilen); }

QStringList Blatt::ZeilenSteuern() const
{
    // The order of the three parts is the order in the grid. Text rows already carry their TAB and
    // are appended without formatting.
    return alsZeilen(BemessungsZeilen) + alsZeilen(SonstigeZeilen) + Textzeilen;
}

// The gross sums count as empty when negative too, while net and the provision base must be
// exactly 0. A month with gross -100 and net -80 is therefore not empty, but gross -100 with net 0
// is.
bool MonatLeer(const LohnkontoMonatSumme& r)
{
    // Employment kind 23 is shown even when all its amounts are 0, because the first condition
    // already makes the whole expression false.
    return r.Beschaeftigungsart != 23 && r.BruttoLfd <= 0 && r.BruttoSZ <= 0 && r.Netto == 0
           && r.Mitarbeitervorsorgebeitrag == 0;
}

Blatt BlattBauen(const LohnkontoMonatSumme& r, int monat, const basLohnkonten::LohnkontoBetraege& b,
                 const Umfeld& umfeld)
{
    using basLohn::Runden;
    Blatt blatt;
    // The range check comes before `monat` is used as an index below. A rejected month gives a
    // sheet with no rows at all, not even the text rows.
    if (monat < 1 || monat > 12 || MonatLeer(r))
        return blatt;
    // The month arrays are indexed by the month itself, so January is at 1 and index 0 is not used
    // here.
    const size_t m = size_t(monat);
    auto& bn = blatt.BezugsZeilen;

    hinzu(bn, QStringLiteral("Gehalt"), r.Gehalt);
    hinzu(bn, QStringLiteral("Lohnausgleich"), r.Lohnausgleich);
    hinzu(bn, QStringLiteral("Teilentgelt SV-pfl."), r.TeilentgeltBetrag[0]);
    hinzu(bn, QStringLiteral("Teilentgelt SV-frei"), r.TeilentgeltBetrag[1]);
    // `k` walks the hours totals and the label table `gStundenarten` together, so the table needs
    // at least as many entries as `b.Stunden`.
    for (size_t k = 0; k < b.Stunden.size(); ++k) {
        // Amounts for normal hours appear as "Lohn"; the other kinds keep their table name.
        const QString name = gStundenarten[k] == QLatin1String("Normalstunden") ? QStringLiteral("Lohn") : gStundenarten[k];
        hinzu(bn, name, b.Stunden[k][m]);
    }
    // The index is the pay type number itself, in the totals as in the label table. Number 0 is
    // left out.
    for (size_t n = 1; n <= 59; ++n)
        hinzu(bn, gLohnartBezeichnung[n], b.Lohnarten[n][m]);
    hinzu(bn, QStringLiteral("UZ"), r.UZ);
    hinzu(bn, QStringLiteral("WR"), r.WR);
    // The label comes from the month's own record and can differ from month to month.
    hinzu(bn, r.TextSonstigeSZ, r.sonstigeSZ);
    hinzu(bn, QStringLiteral("Urlaubsablöse"), r.Urlaubsabloese);
    hinzu(bn, QStringLiteral("Jubiläumsgeld"), r.Jubilaeumsgeld);
    hinzu(bn, QStringLiteral("einm. Prämie"), r.einmaligePraemie);
    hinzu(bn, QStringLiteral("Url.Ersatzleistung"), r.Urlaubsentschaedigung);
    hinzu(bn, QStringLiteral("Kündigungsentsch."), r.Kuendigungsentschaedigung);
    hinzu(bn, QStringLiteral("freiwillige Abfindung"), r.freiwilligeAbfindung);
    hinzu(bn, QStringLiteral("Abfertigung"), r.Abfertigung);
    hinzu(bn, QStringLiteral("Diensterfindung"), r.Diensterfindung);
    hinzu(bn, QStringLiteral("Überstunden pflichtig"), r.UeberstundenPflichtig);
    hinzu(bn, QStringLiteral("Überstunden frei"), r.UeberstundenFrei);
    hinzu(bn, QStringLiteral("Mehrarbeit pflichtig"), r.MehrarbeitPflichtig);
    hinzu(bn, QStringLiteral("Mehrarbeit frei"), r.MehrarbeitFrei);
    hinzu(bn, QStringLiteral("Mehrarbeit TZ"), r.MehrarbeitTZPflichtig);
    for (size_t k = 0; k <= 5; ++k)
        hinzu(bn, gLohnkontoZusatztexte[k], b.Zusatz[k][m]);
    hinzu(bn, QStringLiteral("B R U T T O"), r.BruttoLfd + r.BruttoSZ);
    hinzu(bn, QStringLiteral("Lohnsteuer lfd."), r.LohnsteuerLfd);
    // Turns the sign for display: a stored -50 appears as 50. For a stored 0 the result is still
    // equal to 0, so no row appears.
    hinzu(bn, QStringLiteral("Lohnst. aus Aufrollung"), r.LohnsteuerAufrollung * -1);
    hinzu(bn, QStringLiteral("Lohnsteuer SZ"), r.LohnsteuerNormaleSZ);
    hinzu(bn, QStringLiteral("Lohnsteuer Abfindungen"), r.LohnsteuerAbfindungen);
    hinzu(bn, QStringLiteral("Lohnsteuer Diensterf."), r.LohnsteuerDiensterfindung);
    hinzu(bn, QStringLiteral("Lohnst. Abfertigung"), r.LohnsteuerAbfertigung);
    hinzu(bn, QStringLiteral("SV lfd."), r.SVLfd);
    hinzu(bn, QStringLiteral("SV SZ"), r.SVSZ);
    hinzu(bn, QStringLiteral("Gewerkschaft"), r.Gewerkschaft);
    hinzu(bn, QStringLiteral("BRU"), r.BRU);
    // Starts at 1 because deduction 0 is the advance on current pay, which has its own row below
    // the net.
    for (size_t k = 1; k <= 5; ++k)
        hinzu(bn, r.EinbehaltText[k], r.EinbehaltBetrag[k]);
    hinzu(bn, QStringLiteral("Krankenscheingeb."), r.Krankenscheingebuehren);
    hinzu(bn, QStringLiteral("E-Cardgebühr(en)"), r.Ecard);

    // With character 32 of the month's options at 0 (or no digit) the current wage tax belongs to
    // the net; the pay-out never holds it.
    const bool steuerImNetto = option(r.Einstellungen, 32, 1) == 0;
    // Advances are added back, so this is the net before they were paid out. With net 1500,
    // special net 200, advance 100 and invention 50 the result is 1750.
    double netto = Runden(r.Netto + r.NettoSZ + r.EinbehaltBetrag[0] + r.AkontoSZ - r.Diensterfindung);
    if (steuerImNetto)
        netto += r.LohnsteuerLfd;
    hinzu(bn, QStringLiteral("N E T T O"), netto);
    hinzu(bn, QStringLiteral("Akonto lfd.Bezug"), r.EinbehaltBetrag[0]);
    hinzu(bn, QStringLiteral("Akonto SZ"), r.AkontoSZ);
    // Starts from the displayed net, including the wage tax if it was added above; that tax is
    // taken off again before the comparison below.
    double zahlbetrag = netto;
    for (size_t k = 6; k <= 7; ++k) {
        const double z = b.Zusatz[k][m];
        if (z != 0) {
            hinzu(bn, gLohnkontoZusatztexte[k], z);
            zahlbetrag += z;
        }
    }
    if (r.ALVRueckverrechnung2007 > 0) {
        hinzu(bn, QStringLiteral("ALV Rück."), r.ALVRueckverrechnung2007);
        zahlbetrag += r.ALVRueckverrechnung2007;
    }
    // Must use the same condition as the addition to `netto`, otherwise the tax would make the two
    // sides of the next test differ.
    if (steuerImNetto)
        zahlbetrag -= r.LohnsteuerLfd;
    // Both sides are rounded, so tiny floating-point differences do not produce a row. With net
    // 1500 and an advance of 100, `zahlbetrag` is 1600 against 1500, so the row appears and shows
    // 1500, the amount after the advance.
    if (Runden(r.Netto + r.NettoSZ - r.Diensterfindung) != Runden(zahlbetrag))
        hinzu(bn, QStringLiteral("ZAHLBETRAG"),
              r.Netto + r.NettoSZ + b.Zusatz[6][m] + b.Zusatz[7][m] + r.ALVRueckverrechnung2007);

    // Text rows.
    blatt.Textzeilen.append(QStringLiteral("Lohnsteuertage\t") + QString::number(r.Lohnsteuertage));
    // Two characters from position 72 hold the number of children; "02" gives 2. A shorter options
    // string gives 0 and no row.
    if (const int kinder = option(r.Einstellungen, 72, 2); kinder != 0)
        blatt.Textzeilen.append(QStringLiteral("Anzahl Kinder: \t") + QString::number(kinder));
    blatt.Textzeilen.append(QStringLiteral("SV-Tage\t") + QString::number(r.SVTage));
    // The placeholder stays when the month has no SV group or the caller supplied no lookup
    // function. An empty `std::function` must not be called, hence the test.
    QString gruppe = QStringLiteral("--");
    // The version is compared as a number, so a month without a stored version reads as 0 and
    // falls under the old rules.
    if (r.SVGruppe > 0 && umfeld.SVGruppenkennung)
        gruppe = umfeld.SVGruppenkennung(r.SVGruppe, monat, vb::Val(r.ProgrammVersion) < 20073);
    blatt.Textzeilen.append(QStringLiteral("SV-Gruppe\t") + gruppe);

    auto& bem = blatt.BemessungsZeilen;
    hinzu(bem, QStringLiteral("Bem.Lohnst. lfd.Bezug"), r.BemessungLohnsteuerLfd);
    hinzu(bem, QStringLiteral("DB"), r.BemessungDB);
    hinzu(bem, QStringLiteral("DZ"), r.BemessungDZ);
    hinzu(bem, QStringLiteral("Kommunalsteuer"), r.BemessungKommunalsteuer);
    hinzu(bem, QStringLiteral("Bem.SV lfd.Bezug"), r.BemessungSVlfd);
    hinzu(bem, QStringLiteral("Sonderzlg."), r.BemessungSVSZ);
    hinzu(bem, QStringLiteral("AKU"), r.BemessungKammerumlage);
    hinzu(bem, QStringLiteral("LKU"), r.BemessungLandarbeiterkammerumlage);
    hinzu(bem, QStringLiteral("WB"), r.BemessungWB);
    hinzu(bem, QStringLiteral("IESG"), r.BemessungIESG);
    hinzu(bem, QStringLiteral("Schlechtwetter"), r.BemessungSchlechtwetter);
    hinzu(bem, QStringLiteral("Diff.Schlechtwetter"), r.BemessungDifferenzSchlechtwetter);
    hinzu(bem, QStringLiteral("Nachtschicht"), r.BemessungNachtschicht);
    hinzu(bem, QStringLiteral("Bem. Mitarbeitervorsorgebeitrag"), r.Mitarbeitervorsorgebeitrag);

    auto& so = blatt.SonstigeZeilen;
    hinzu(so, QStringLiteral("Aktuelles Jahressechstel"), r.AktuellesSechstel);
    hinzu(so, QStringLiteral("für Sechstel aus lfd.Monat"), r.FuerSechstel);
    hinzu(so, QStringLiteral("SZ-Freibetrag"), r.Freibetrag);
    hinzu(so, QStringLiteral("normale SZ mit fest.Steuersatz"), r.SechstelNormaleSZBenutzt);
    hinzu(so, QStringLiteral("Viertel ausgenutzt"), r.FreiwilligeAbfindungenBenutzt);
    hinzu(so, QStringLiteral("zus. Sechstel ausgenutzt"), r.zusSechstelBenutzt);
    hinzu(so, QStringLiteral("SV aus SZ zu Bem.Lst. lfd"), r.zuSVlfd);
    hinzu(so, QStringLiteral("normale SZ zum Lohn"), r.zuLohnNormaleSZ);
    hinzu(so, QStringLiteral("zus.Viertel zum Lohn"), r.zuLohnFreiwilligeAbfindungen);
    hinzu(so, QStringLiteral("zus.Sechstel zum Lohn"), r.zuLohnZusSechstel);
    hinzu(so, QStringLiteral("SZ-Anteil Künd.Entsch."), r.SZAnteilKuendigungsentschaedigung);
    hinzu(so, QStringLiteral("SZ-Anteil Urlaubsentsch."), r.SZAnteilUrlaubsentschaedigung);
    hinzu(so, QStringLiteral("Pendlerfreibetrag"), r.Pendlerfreibetrag);
    hinzu(so, QStringLiteral("Freibetragsbescheid"), r.Freibetragsbescheid);
    hinzu(so, QStringLiteral("Landarbeiterfreibetrag"), r.Landarbeiterfreibetrag);
    hinzu(so, QStringLiteral("SV mindert Bemessung Lst. lfd"), r.SVMindertBemessungLohnsteuerLfd);
    hinzu(so, QStringLiteral("Sachbezug lstpfl."), r.SachbezugLohnsteuerpflichtig);
    hinzu(so, QStringLiteral("Sachbezug SV-Pflichtig"), r.SachbezugSVPflichtig);
    hinzu(so, QStringLiteral("steuerfreie Zuschläge"), r.SteuerfreieZuschlaege);
    hinzu(so, QStringLiteral("Lohnarten nach § 3"), r.Paragraph3);
    hinzu(so, QStringLiteral("LA § 26/§3Abs1 Z16b"), r.Paragraph26);
    hinzu(so, QStringLiteral("Auslandstätigkeit nach § 3"), r.Auslandstaetigkeit);
    hinzu(so, QStringLiteral("steuerpfl. Lohnarten"), r.LohnartenSteuerpflichtig);
    hinzu(so, QStringLiteral("Basis Überstunden"), r.BasisUeberstunden);
    hinzu(so, QStringLiteral("Basis Mehrarbeit"), r.BasisMehrarbeit);
    // The record holds the base, listed above under the bases; the contribution is worked out
    // here. A base of 2000 at 1.5 percent gives 30. With the default rate of 0 the row disappears.
    hinzu(so, QStringLiteral("Mitarbeitervorsorgebeitrag"), Runden(umfeld.BeitragssatzMV * r.Mitarbeitervorsorgebeitrag / 100));
    // `hinzu` alone would also let a negative value through, so the sign is tested first.
    if (r.UBahn > 0)
        hinzu(so, QStringLiteral("U-Bahn-Abgabe"), r.UBahn);
    return blatt;
}

} // namespace LohnkontoMonatsblatt
