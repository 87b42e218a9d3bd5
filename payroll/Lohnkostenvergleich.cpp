/*
 * Turns stored payroll rows of up to three years into fifteen labelled grid lines. ZeilenLesen
 * fetches the rows and adds the correction for marginal employees to their employer costs;
 * Summieren splits each row with Betraege, weights it by its cost-centre share and adds it to its
 * year; Zeilen formats the sums and gets the changes from Veraenderung. Bezeichnungen and Betraege
 * agree on the categories by position alone, and Zeilen joins them by index, so a category has to
 * move in both together.
 */
#include "payroll/Lohnkostenvergleich.h"

#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "payroll/LohnkostenKorrektur.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"

#include <algorithm>

namespace Lohnkostenvergleich {

const std::array<QString, kKategorien>& Bezeichnungen()
{
    // Entry i names amount i of Betraege, the last entry the total formed in Summieren. The array
    // is built on the first call and lives until the program ends, so callers may keep the
    // reference.
    static const std::array<QString, kKategorien> b{
        QStringLiteral("laufender Bezug"),
        QStringLiteral("geringfügig Beschäftigte"),
        QStringLiteral("freie Dienstverträge"),
        QStringLiteral("Urlaubszuschüsse"),
        QStringLiteral("Weihnachtsremunerationen"),
        QStringLiteral("sonstige Sonderzahlungen"),
        QStringLiteral("gesetzl. Abfertigungen"),
        QStringLiteral("freiwillige Abfindungen"),
        QStringLiteral("Überstunden und Mehrarbeit"),
        QStringLiteral("diverse Lohnarten"),
        QStringLiteral("Diäten, KM-Gelder u.ä."),
        QStringLiteral("Auslandstätigkeit., sonst. §  3"),
        QStringLiteral("Sachbezüge"),
        QStringLiteral("SV DG-Anteil, DB, DZ, Kommunalst."),
        QStringLiteral("GESAMTKOSTEN"),
    };
    return b;
}

std::array<double, kKategorien - 1> Betraege(const Vergleichszeile& z)
{
    // A row may carry several lines of the same pay type, so these are added up before they are
    // assigned to categories.
    double p301 = 0, p305 = 0, p400 = 0;
    for (const basLohnkonten::Lohnartzeile& l : basLohnkonten::LohnartenZerlegen(z.lohnarten, false)) {
        if (l.Nummer == 301)
            p301 += l.Menge;
        else if (l.Nummer == 305)
            p305 += l.Menge;
        else if (l.Nummer >= 400 && l.Nummer <= 402)
            p400 += l.Menge;
    }
    const double u = z.ueberstundenPflichtig + z.ueberstundenFrei + z.mehrarbeitPflichtig + z.mehrarbeitFrei
                     + z.mehrarbeitTZPflichtig;
    // Pay type 301 is taken out here because it is shown in b[11]; the remainder below therefore
    // subtracts it separately.
    const double d = z.lohnartenSteuerpflichtig + z.steuerfreieZuschlaege - p301;
    const double p26 = z.paragraph26;
    const double a = z.auslandstaetigkeit + z.paragraph3 + p305;
    // Gross current pay less what other categories show. With gross 3000, u 200,
    // lohnartenSteuerpflichtig 100 including 40 of pay type 301, and the rest 0: d = 60 and l =
    // 3000 - 40 - 200 - 60 = 2700; with b[11] = 40 the parts add up to 3000 again.
    const double l = z.bruttoLfd - p301 - u - d - p26 - a - z.kuendigungsentschaedigung - z.urlaubsentschaedigung
                     + z.szAnteilUrlaubsentschaedigung;
    std::array<double, kKategorien - 1> b{};
    // The remainder lands in exactly one of the first three categories; a kind not listed counts
    // as ordinary current pay.
    switch (z.beschaeftigungsart) {
    case 5: case 6: case 14: case 15: b[1] = l; break;
    case 12: case 13: b[2] = l; break;
    default: b[0] = l; break;
    }
    b[3] = z.uz;
    // Both compensations were subtracted from current pay above and come back here among the
    // special payments.
    b[4] = z.wr;
    b[5] = z.sonstigeSZ + z.urlaubsabloese + z.jubilaeumsgeld + z.einmaligePraemie + z.diensterfindung
           + z.urlaubsentschaedigung + z.kuendigungsentschaedigung;
    b[6] = z.abfertigung;
    b[7] = z.freiwilligeAbfindung;
    b[8] = u;
    b[9] = d;
    b[10] = p26;
    b[11] = a + p301;
    b[12] = p400;
    // The sum passes through single precision, about seven significant digits, so it may differ
    // slightly from the double sum of the two costs.
    b[13] = float(z.kosten.DGSonder + z.kosten.DGLaufend);
    return b;
}

Summen Summieren(const std::vector<Vergleichszeile>& zeilen, int abrechnungsjahr, int kostenstelle)
{
    Summen s{};
    for (const Vergleichszeile& z : zeilen) {
        // For payroll year 2007 the years 2005, 2006 and 2007 give slots 0, 1 and 2; the check
        // keeps other years from indexing outside the array.
        const int slot = z.jahr - (abrechnungsjahr - 2);
        if (slot < 0 || slot > 2)
            continue;
        double anteil = 100;
        if (kostenstelle != 0) {
            // The share is in percent: an amount of 1000 at 25 adds 250. A row without a share in
            // the cost centre is skipped before it is split.
            anteil = float(basLohnkonten::KostenstellenAnteil(z.kosten, kostenstelle));
            if (anteil == 0)
                continue;
        }
        const auto b = Betraege(z);
        for (size_t i = 0; i < b.size(); ++i)
            s[size_t(slot)][i] += kostenstelle != 0 ? b[i] * anteil / 100 : b[i];
    }
    // Totals are formed after all rows are in, from the weighted sums, and leave out their own
    // slot.
    for (auto& jahr : s) {
        double gesamt = 0;
        for (int i = 0; i < kKategorien - 1; ++i)
            gesamt += jahr[size_t(i)];
        jahr[kKategorien - 1] = gesamt;
    }
    return s;
}

double Veraenderung(double a, double b)
{
    // Testing b first settles 0 to 0 as well; the test of a that follows keeps the division below
    // from dividing by 0.
    if (b == 0)
        return a == 0 ? 0 : -100;  // a category that falls to 0 has fallen by all of it
    if (a == 0)
        return 100;
    // From 200 to 250: 250 / 2 - 100 = 25.
    return basLohn::Runden(b / (a / 100) - 100);
}

std::array<QString, 3> Jahresueberschriften(int abrechnungsjahr)
{
    return {QString::number(abrechnungsjahr - 2), QString::number(abrechnungsjahr - 1), QString::number(abrechnungsjahr)};
}

QStringList Zeilen(const Summen& s)
{
    QStringList ergebnis;
    for (size_t i = 0; i < size_t(kKategorien); ++i) {
        // The changes are reckoned from the sums themselves, not from the formatted amounts.
        const double a = s[0][i], b = s[1][i], c = s[2][i];
        ergebnis << Bezeichnungen()[i] + u'\t' + basLohn::BetragMitTab(a) + basLohn::BetragMitTab(b)
                        + basLohn::BetragMitTab(Veraenderung(a, b)) + basLohn::BetragMitTab(c)
                        + basLohn::BetragMitTab(Veraenderung(b, c))
                        + (i == size_t(kKategorien - 1) ? kMarkeGesamt : QString());
    }
    return ergebnis;
}

int ErstesJahr(int abrechnungsjahr)
{
    // For payroll year 2003 reading starts at 2002, so the first column (2001) stays 0.
    return std::max(abrechnungsjahr - 2, 2002);
}

std::vector<Vergleichszeile> ZeilenLesen(Datenbank& db, const Lohnkosten::Auswahl& a)
{
    const Lohnkosten::Monate m = Lohnkosten::MonateDer(a);
    const int von = ErstesJahr(a.jahr);
    // each year's rows against that year's limit, so the comparison does not depend on the year
    // it is opened in
    std::map<int, double> grenzen;
    // Every year that can be read needs an entry: the lookup below uses operator[], which would
    // insert a limit of 0 for a missing year.
    for (int j = von; j <= a.jahr; ++j)
        grenzen[j] = basKrankenkassen::SVWerteFuerJahr(j).GrenzeGeringfuegigDG;
    // Read without the group and firm of the selection, since the limit is tested against all
    // marginal employees; corrections of rows not selected are simply never looked up.
    const auto korrektur = LohnkostenKorrektur::Lesen(db, von, a.jahr, m.von, m.bis,
                                                      [&grenzen](int jahr) { return grenzen[jahr]; });
    QString sql = QStringLiteral(
        "SELECT ID, Jahr, Beschäftigungsart, BruttoLfd, UZ, WR, sonstigeSZ, Urlaubsablöse, Jubiläumsgeld, "
        "einmaligePrämie, Diensterfindung, Urlaubsentschädigung, SZAnteilUrlaubsentschädigung, "
        "Kündigungsentschädigung, freiwilligeAbfindung, Abfertigung, ÜberstundenPflichtig, ÜberstundenFrei, "
        "MehrarbeitPflichtig, MehrarbeitFrei, MehrarbeitTZPflichtig, Paragraph3, Paragraph26, Auslandstätigkeit, "
        "LohnartenSteuerpflichtig, SteuerfreieZuschläge, Lohnarten, DiverseDaten FROM Lohnkonten "
        "Where Jahr Between ? And ?");
    // Each year's rows once, through the year's index (or the firm's), in the order they are
    // stored: see Lohnkosten::Monatsbedingung. No order is asked for: the sums take the rows in
    // any, and sorting the rows of three years with every column costs more than reading them.
    QVariantList werte{von, a.jahr};
    // The values bind by position, so each condition must add its values in the order its
    // placeholders enter the text: years, months, then firm.
    sql += Lohnkosten::Monatsbedingung(m, werte);
    basKrankenkassen::DNGruppeFilterAnfuegen(a.gruppe, sql);
    if (a.betrieb != 0) {
        sql += QStringLiteral(" And Betrieb = ?");
        werte << a.betrieb;
    }
    Abfrage q(db, sql);
    q.q().setForwardOnly(true);
    q.bind(werte).ausfuehren();
    std::vector<Vergleichszeile> zeilen;
    while (q.naechste()) {
        Vergleichszeile z;
        // Columns are read by a running index that the lambda shares, so these assignments must
        // follow the SELECT list exactly; a new column goes into the same place in both.
        int i = 0;
        auto d = [&] { return q.wert(i++).toDouble(); };
        z.id = q.wert(i++).toLongLong();
        z.jahr = q.wert(i++).toInt();
        z.beschaeftigungsart = q.wert(i++).toInt();
        z.bruttoLfd = d();
        z.uz = d();
        z.wr = d();
        z.sonstigeSZ = d();
        z.urlaubsabloese = d();
        z.jubilaeumsgeld = d();
        z.einmaligePraemie = d();
        z.diensterfindung = d();
        z.urlaubsentschaedigung = d();
        z.szAnteilUrlaubsentschaedigung = d();
        z.kuendigungsentschaedigung = d();
        z.freiwilligeAbfindung = d();
        z.abfertigung = d();
        z.ueberstundenPflichtig = d();
        z.ueberstundenFrei = d();
        z.mehrarbeitPflichtig = d();
        z.mehrarbeitFrei = d();
        z.mehrarbeitTZPflichtig = d();
        z.paragraph3 = d();
        z.paragraph26 = d();
        z.auslandstaetigkeit = d();
        z.lohnartenSteuerpflichtig = d();
        z.steuerfreieZuschlaege = d();
        z.lohnarten = q.wert(i++).toString();
        z.kosten = basLohnkonten::KostenlisteLesen(q.wert(i++).toString());
        if (auto it = korrektur.find(z.id); it != korrektur.end()) {
            // Added in whole cents to avoid binary fractions: 10.00 stored and 6560 cents give
            // 1000 + 6560 = 7560, so 75.60. Only this copy changes, and Betraege then picks it up
            // in b[13].
            z.kosten.DGLaufend = vb::RundenGerade(z.kosten.DGLaufend * 100 + double(it->second.cent0)) / 100;
            z.kosten.DGSonder = vb::RundenGerade(z.kosten.DGSonder * 100 + double(it->second.cent1)) / 100;
        }
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

} // namespace Lohnkostenvergleich
