/*
 * Reads the stored payroll rows of a selection with one query, adds the correction for marginal
 * employees, and condenses the rows into TAB-separated grid lines. ZeilenLesen does the database
 * work; NachDienstnehmern and NachKostenstellen then work on its vector alone and get names
 * through a callback. Both builders first collect sums, since the percentage of a line needs the
 * grand total, and format afterwards with Spalten. Employer costs and hours pass through single
 * precision on the way, gross pay stays in double.
 */
#include "payroll/Lohnkosten.h"

#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/LohnkostenKorrektur.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace Lohnkosten {

// A to-month below the from-month is passed on as it stands: 5 and 3 become BETWEEN 5 AND 3, which
// matches no row. BisMonatGueltig is the test for that case.
Monate MonateDer(const Auswahl& a)
{
    if (a.vonMonat == 0)
        return {1, 12};
    return {a.vonMonat, a.bisMonat};
}

// The values go to the end of `werte`, so the call must come at the point where the text is joined
// to the statement; otherwise the placeholders and values no longer pair up. `spalte` is put into
// the SQL as text and must be a fixed column name, not input.
QString Monatsbedingung(const Monate& m, QVariantList& werte, const QString& spalte)
{
    if (m.von == m.bis) {
        werte << m.von;
        return QStringLiteral(" AND ") + spalte + QStringLiteral(" = ?");
    }
    werte << m.von << m.bis;
    return QStringLiteral(" AND +") + spalte + QStringLiteral(" BETWEEN ? AND ?");
}

bool BisMonatGueltig(const Auswahl& a)
{
    return a.vonMonat == 0 || a.bisMonat >= a.vonMonat;
}

// The limits are tested on the double before the conversion, so a huge number cannot overflow the
// int. Fractions are cut off, not rounded: "2.9" gives 2, "300" gives 255 and "-4" gives 0.
int GanzeZahl(const QString& text)
{
    const double w = vb::Val(text.trimmed());
    if (w <= 0)
        return 0;
    if (w > 255)
        return 255;
    return int(w);
}

std::vector<Kostenzeile> ZeilenLesen(Datenbank& db, const Auswahl& a)
{
    const Monate m = MonateDer(a);
    // Read for the same year and months as the query below, and looked up there by row ID.
    const auto korrektur = LohnkostenKorrektur::Lesen(db, a.jahr, a.jahr, m.von, m.bis, gGrenzeGeringfuegigDG);
    // The rows in the order they are stored (the year's own index reads them once), ordered by
    // employee here: see Monatsbedingung. The group condition is a constant fragment of the
    // program; every value is bound.
    QVariantList werte{a.jahr};
    QString sql = QStringLiteral("SELECT ID, DNNummer, Jahr, Monat, BruttoLfd, BruttoSZ, DiverseDaten FROM Lohnkonten "
                                 "Where Jahr = ?")
                  + Monatsbedingung(m, werte);
    // Adds text only and nothing to `werte`, so the firm's value is still the next one to be
    // bound.
    basKrankenkassen::DNGruppeFilterAnfuegen(a.gruppe, sql);
    if (a.betrieb != 0) {
        sql += QStringLiteral(" And Betrieb = ?");
        werte << a.betrieb;
    }
    sql += QStringLiteral(" ORDER BY ID");
    Abfrage q(db, sql);
    // Set before the statement runs: the rows are read once from front to back, so Qt need not
    // keep them all in its own cache.
    q.q().setForwardOnly(true);
    q.bind(werte).ausfuehren();
    std::vector<Kostenzeile> zeilen;
    while (q.naechste()) {
        Kostenzeile z;
        z.id = q.wert(0).toLongLong();
        z.dnNummer = q.wert(1).toInt();
        z.jahr = q.wert(2).toInt();
        z.monat = q.wert(3).toInt();
        z.lfd = q.wert(4).toDouble();
        z.sz = q.wert(5).toDouble();
        z.kosten = basLohnkonten::KostenlisteLesen(q.wert(6).toString());
        if (auto it = korrektur.find(z.id); it != korrektur.end()) {
            // The correction is in cents, so the sum is formed and rounded in cents before going
            // back to euros: 123.45 with a correction of -1000 gives 12345 - 1000 = 11345, stored
            // as 113.45.
            z.kosten.DGLaufend = vb::RundenGerade((z.kosten.DGLaufend * 100) + double(it->second.cent0)) / 100;
            z.kosten.DGSonder = vb::RundenGerade((z.kosten.DGSonder * 100) + double(it->second.cent1)) / 100;
        }
        zeilen.push_back(std::move(z));
    }
    // by employee number, each employee's rows by ID as read
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const Kostenzeile& x, const Kostenzeile& y) { return x.dnNummer < y.dnNummer; });
    return zeilen;
}

namespace {

// `dg` and `stunden` add up in single precision, `lfd` and `sz` in double. Changing a type can
// move the last digit of a printed sum.
struct Summen {
    double lfd = 0, sz = 0;
    float dg = 0, stunden = 0;
};

// Columns 1 to 8 of a line and its marker: amounts through BetragMitTab, column 8 through
// BetragFormatieren.
QString Spalten(double lfd, double sz, double dg, double prozent, double stunden, double proStunde, const QString& marke)
{
    const double kosten = lfd + sz + dg;
    // Column 8 has its TAB added here, before the marker. With an empty marker that TAB still
    // stands, so a line has ten fields together with the name in front.
    return basLohn::BetragMitTab(lfd) + basLohn::BetragMitTab(sz) + basLohn::BetragMitTab(lfd + sz)
           + basLohn::BetragMitTab(dg) + basLohn::BetragMitTab(kosten) + basLohn::BetragMitTab(prozent)
           + basLohn::BetragMitTab(stunden) + basLohn::BetragFormatieren(proStunde) + u'\t' + marke;
}

} // namespace

// `linien` keeps the employees in order of first appearance and `linieVon` gives the position of a
// number in it. The totals are added up row by row alongside the lines, not from the finished
// lines.
QStringList NachDienstnehmern(const std::vector<Kostenzeile>& zeilen, int kostenstelle,
                              const std::function<QString(int)>& name)
{
    std::vector<std::pair<int, Summen>> linien;
    std::unordered_map<int, size_t> linieVon;
    double tLfd = 0, tSz = 0, tDg = 0, tStunden = 0;
    for (const Kostenzeile& z : zeilen) {
        float anteil = 100;
        if (kostenstelle != 0) {
            anteil = float(basLohnkonten::KostenstellenAnteil(z.kosten, kostenstelle));
            // Left before a line is created, so an employee without this cost centre does not
            // appear with zeros.
            if (anteil == 0)
                continue;
        }
        // The position offered is the one the new line takes in the push_back that follows at
        // once. Positions are stored rather than pointers because the vector moves its elements as
        // it grows.
        auto [it, neu] = linieVon.try_emplace(z.dnNummer, linien.size());
        if (neu)
            linien.push_back({z.dnNummer, {}});
        Summen& s = linien[it->second].second;
        double lfd = z.lfd, sz = z.sz;
        float dg = z.dg(), stunden = z.stunden();
        // A share of 25 turns a gross of 3000 into 750; 100 or more leaves the amounts whole.
        if (anteil < 100) {
            lfd *= anteil / 100.0;
            sz *= anteil / 100.0;
            dg = float(dg * (anteil / 100.0));
            stunden = float(stunden * (anteil / 100.0));
        }
        s.lfd += lfd;
        s.sz += sz;
        s.dg += dg;
        s.stunden += stunden;
        tLfd += lfd;
        tSz += sz;
        tDg += dg;
        tStunden += stunden;
    }
    QStringList ergebnis;
    // Also reached when there are rows but none has a share in the chosen cost centre.
    if (linien.empty()) {
        ergebnis << QStringLiteral("SUMMEN\t");
        return ergebnis;
    }
    double gesamt = 0;
    for (const auto& [nr, s] : linien)
        gesamt += s.lfd + s.sz + s.dg;
    // Guards the division below. Costs of 3000 and 1000 give a total of 4000 and percentages of 75
    // and 25.
    if (gesamt > 0) {
        for (const auto& [nr, s] : linien) {
            const double kosten = s.lfd + s.sz + s.dg;
            const float prozent = float(kosten / gesamt * 100);
            const double proStunde = s.stunden != 0 ? kosten / s.stunden : 0;
            ergebnis << name(nr) + u'\t' + Spalten(s.lfd, s.sz, s.dg, prozent, s.stunden, proStunde, QString());
        }
    }
    const double tKosten = tLfd + tSz + tDg;
    if (tStunden != 0 || tKosten != 0)
        ergebnis << QStringLiteral("SUMMEN\t")
                        + Spalten(tLfd, tSz, tDg, 100, tStunden, tStunden != 0 ? tKosten / tStunden : 0, kMarkeSummeDN);
    return ergebnis;
}

// Spreads each row over its cost-centre pairs. A row without pairs adds to no line and so not to
// the sums line either, which can therefore be lower than in the employee list.
QStringList NachKostenstellen(const std::vector<Kostenzeile>& zeilen, const std::function<QString(int)>& name)
{
    QStringList ergebnis;
    if (zeilen.empty()) {
        ergebnis << QStringLiteral("SUMMEN\t");
        return ergebnis;
    }
    std::map<int, Summen> kostenstellen;  // ascending by number, no cap on pairs or numbers
    for (const Kostenzeile& z : zeilen) {
        for (const basLohnkonten::Kostenstellenanteil& p : z.kosten.Paare) {
            if (p.Nummer < 1 || p.Nummer > 9999)
                continue;
            const float anteil = float(p.Prozent);
            // Creates the centre with zero sums on first use. A row of 2000 with the pairs 10 at
            // 60 and 20 at 40 adds 1200 to centre 10 and 800 to centre 20; a number that occurs
            // twice in a row adds up.
            Summen& s = kostenstellen[p.Nummer];
            s.lfd += z.lfd * anteil / 100;
            s.sz += z.sz * anteil / 100;
            s.dg += float(z.dg() * anteil / 100);
            s.stunden += float(z.stunden() * anteil / 100);
        }
    }
    double gesamt = 0;
    for (const auto& [nr, s] : kostenstellen)
        gesamt += s.lfd + s.sz + s.dg;
    double tLfd = 0, tSz = 0, tDg = 0, tStunden = 0;
    for (const auto& [nr, s] : kostenstellen) {
        if (s.lfd == 0 && s.sz == 0 && s.dg == 0)
            continue;
        const double kosten = s.lfd + s.sz + s.dg;
        // Drops centres whose amounts cancel out or fall below 0. The negated comparison also
        // catches a result that is not a number.
        if (!(kosten > 0))
            continue;
        const float prozent = float(kosten / gesamt * 100);
        const float proStunde = s.stunden != 0 ? float(kosten / s.stunden) : 0;
        // The number is filled in before the name is joined on, so a "%1" within a name stays as
        // it is.
        ergebnis << QStringLiteral("%1 ").arg(nr, 4, 10, QLatin1Char('0')) + name(nr) + u'\t'
                        + Spalten(s.lfd, s.sz, s.dg, prozent, s.stunden, proStunde, QString());
        // Added only after the two skips above, so the sums line covers just the centres listed.
        tLfd += s.lfd;
        tSz += s.sz;
        tDg += s.dg;
        tStunden += s.stunden;
    }
    const double tKosten = tLfd + tSz + tDg;
    // the total hours and the total costs per total hour, as in the employee list
    ergebnis << QStringLiteral("SUMMEN\t")
                    + Spalten(tLfd, tSz, tDg, 100, tStunden, tStunden != 0 ? tKosten / tStunden : 0, kMarkeSummeKoSt);
    return ergebnis;
}

QString DienstnehmerName(int dnNummer)
{
    return basStammdaten::DNNummerUndName(dnNummer);
}

QString KostenstellenName(int nummer)
{
    // Numbers in stored rows can go beyond the table. The name is then empty and the overview line
    // still shows the number.
    if (nummer < 0 || size_t(nummer) >= gKostenstellen.size())
        return QString();
    return gKostenstellen[size_t(nummer)];
}

} // namespace Lohnkosten
