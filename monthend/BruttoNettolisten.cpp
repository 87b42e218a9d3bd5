/*
 * Reads one month's payroll account rows and turns them into the text grids of the gross/net
 * lists, with their titles and print settings. The chosen list steers it all: Anweisung builds the
 * statement with that list's condition, Lesen runs it into rows of type Zeile, and one builder per
 * list makes table rows with totals from them. The wage-tax recalculation list also needs the
 * year's recalculation texts, read beforehand by one of two loaders. The pay-type matrix derives
 * its columns from the data and is cut into column blocks for printing. Pay-type names and
 * employment numbers come from global tables, which must be filled first.
 */
#include "monthend/BruttoNettolisten.h"

#include "accounts/basLohnkonten.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"

#include <algorithm>

namespace BruttoNettolisten {

namespace {

// The literals here hold umlauts and the paragraph sign, also inside column names of the SQL, so
// they are decoded explicitly as UTF-8 and do not depend on the platform's encoding.
QString U(const char* s) { return QString::fromUtf8(s); }

// ---- reading

struct Betragsspalte {
    // Column name as it stands in the table Lohnkonten, umlauts included; `feld` is the member of
    // Zeile that takes its value.
    const char* spalte;
    double Zeile::*feld;
};

// The one list behind both the SELECT and the reading: Anweisung writes the columns in this order
// and Lesen assigns the results in the same order. A new amount needs just an entry here, and
// reordering entries is harmless, as both sides follow.
const std::vector<Betragsspalte>& betragsspalten()
{
    static const std::vector<Betragsspalte> s = {
        {"Gehalt", &Zeile::Gehalt},
        {"ÜberstundenFrei", &Zeile::UeberstundenFrei},
        {"ÜberstundenPflichtig", &Zeile::UeberstundenPflichtig},
        {"MehrarbeitFrei", &Zeile::MehrarbeitFrei},
        {"MehrarbeitPflichtig", &Zeile::MehrarbeitPflichtig},
        {"MehrarbeitTZPflichtig", &Zeile::MehrarbeitTZPflichtig},
        {"Gewerkschaft", &Zeile::Gewerkschaft},
        {"BRU", &Zeile::BRU},
        {"Krankenscheingebühren", &Zeile::Krankenscheingebuehren},
        {"Ecard", &Zeile::Ecard},
        {"BruttoLfd", &Zeile::BruttoLfd},
        {"Urlaubsentschädigung", &Zeile::Urlaubsentschaedigung},
        {"SZAnteilUrlaubsentschädigung", &Zeile::SZAnteilUrlaubsentschaedigung},
        {"Kündigungsentschädigung", &Zeile::Kuendigungsentschaedigung},
        {"SVLfd", &Zeile::SVLfd},
        {"SVSZ", &Zeile::SVSZ},
        {"SVSZAuslandstätigkeit", &Zeile::SVSZAuslandstaetigkeit},
        {"LohnsteuerLfd", &Zeile::LohnsteuerLfd},
        {"LohnsteuerAufrollung", &Zeile::LohnsteuerAufrollung},
        {"ALVRückverrechnung2007", &Zeile::ALVRueckverrechnung2007},
        {"UZ", &Zeile::UZ},
        {"WR", &Zeile::WR},
        {"sonstigeSZ", &Zeile::sonstigeSZ},
        {"Urlaubsablöse", &Zeile::Urlaubsabloese},
        {"Jubiläumsgeld", &Zeile::Jubilaeumsgeld},
        {"einmaligePrämie", &Zeile::einmaligePraemie},
        {"freiwilligeAbfindung", &Zeile::freiwilligeAbfindung},
        {"Abfertigung", &Zeile::Abfertigung},
        {"Diensterfindung", &Zeile::Diensterfindung},
        {"AkontoSZ", &Zeile::AkontoSZ},
        {"LohnsteuerNormaleSZ", &Zeile::LohnsteuerNormaleSZ},
        {"LohnsteuerAbfindungen", &Zeile::LohnsteuerAbfindungen},
        {"LohnsteuerDiensterfindung", &Zeile::LohnsteuerDiensterfindung},
        {"LohnsteuerAbfertigung", &Zeile::LohnsteuerAbfertigung},
        {"BruttoSZ", &Zeile::BruttoSZ},
    };
    return s;
}

// The order fixes the index in Zeile::N25, and ALV shows the values by that index under the titles
// of its Format. Changing the order here means changing those titles too.
const char* const kN25[6] = {"N25a_Lfd", "N25b_Lfd", "N25c_Lfd", "N25a_SZ", "N25b_SZ", "N25c_SZ"};

// The list's own condition; a "?" in it takes 0.
QString eigeneBedingung(Liste liste)
{
    // Each condition begins with " AND", since Anweisung appends it straight after the year and
    // month. By SQL's rules a comparison with NULL is not true, so a row with NULL in a compared
    // column fails that comparison.
    switch (liste) {
    case Liste::Laufend:
    case Liste::ALV:
        return U(" AND Beschäftigungsart <> 23");
    case Liste::Sonderzahlungen:
        return U(" AND (BruttoSZ <> 0 OR Kündigungsentschädigung <> 0 OR Urlaubsentschädigung <> 0)");
    case Liste::Lohnarten:
    case Liste::Sachbezuege:
        // Drops rows whose pay-type text is empty, NULL or at most five characters long before
        // they are read; the builders split up the text of the remaining rows.
        return QStringLiteral(" AND length(Lohnarten) > 5");
    case Liste::Einbehalte:
        return U(" AND (EinbehaltBetrag0 <> 0 OR EinbehaltBetrag1 <> 0 OR EinbehaltBetrag2 <> 0 OR EinbehaltBetrag3 <> 0"
                 " OR EinbehaltBetrag4 <> 0 OR EinbehaltBetrag5 <> 0 OR Krankenscheingebühren <> 0 OR Gewerkschaft <> 0"
                 " OR BRU <> 0 OR AkontoSZ <> 0 OR Ecard <> 0)");
    case Liste::SonstigeEinbehalte:
        return QStringLiteral(" AND (EinbehaltBetrag0 <> 0 OR EinbehaltBetrag1 <> 0 OR EinbehaltBetrag2 <> 0"
                              " OR EinbehaltBetrag3 <> 0 OR EinbehaltBetrag4 <> 0 OR EinbehaltBetrag5 <> 0)");
    case Liste::LstAufrollung:
        // The placeholder comes after year and month and before the firm. Lesen binds its 0 at
        // exactly that place, so a further "?" in any condition needs a matching bind there.
        return U(" AND Beschäftigungsart <> 23 AND LohnsteuerAufrollung <> ?");
    }
    return QString();
}

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Index of the first amount column in the result. It must equal the number of columns written out
// in Anweisung before EinbehaltBetrag0; adding a text column there without raising this shifts
// every amount by one.
constexpr int kTextspalten = 10;  // DNNummer .. EinbehaltText5

} // namespace

// Column order is a contract with Lesen, which reads by position: ten leading columns (0 to 9),
// the six deduction amounts (10 to 15), the table's amounts from 16 on, then the six N25 columns.
// Placeholders follow in the order year, month, the list's own, firm.
QString Anweisung(Liste liste, Gruppe gruppe, bool mitBetrieb)
{
    QString sql = U("SELECT DNNummer, Beschäftigungsart, Lohnarten, Einstellungen, TextSonstigeSZ, EinbehaltText1, "
                    "EinbehaltText2, EinbehaltText3, EinbehaltText4, EinbehaltText5");
    for (int i = 0; i < 6; ++i)
        sql += QStringLiteral(", EinbehaltBetrag%1").arg(i);
    for (const Betragsspalte& s : betragsspalten())
        sql += QStringLiteral(", ") + U(s.spalte);
    for (const char* n : kN25)
        sql += QStringLiteral(", ") + U(n);
    sql += QStringLiteral(" FROM Lohnkonten WHERE Jahr = ? AND Monat = ?");
    // The list's condition goes in before the firm's, which settles the order of the placeholders.
    // The group then adds its filter: 1 for Arbeiter, 2 for Angestellte, 0 for any other value.
    sql += eigeneBedingung(liste);
    // The group condition is the program's own constant text.
    basKrankenkassen::DNGruppeFilterAnfuegen(
        gruppe == Lohnkontenabfrage::Arbeiter ? 1 : gruppe == Lohnkontenabfrage::Angestellte ? 2 : 0, sql);
    if (mitBetrieb)
        sql += QStringLiteral(" AND Betrieb = ?");
    // The builders keep the order of the rows they get, so this is what sorts the lists by
    // employee number. The matrix sorts for itself through its map.
    sql += QStringLiteral(" ORDER BY DNNummer");
    return sql;
}

// A firm number of 0 means all firms: the statement then has no firm condition and nothing is
// bound for it. The same test, betrieb != 0, guards both places, and they must stay in step.
std::vector<Zeile> Lesen(Datenbank& db, Liste liste, const Auswahl& a)
{
    Abfrage q(db, Anweisung(liste, a.gruppe, a.betrieb != 0));
    // Binding is by position, so these calls follow the order of the question marks in Anweisung:
    // year, month, then 0 for the recalculation list, then the firm if one is chosen.
    q.bind(a.jahr).bind(a.monat);
    if (liste == Liste::LstAufrollung)
        q.bind(0);
    if (a.betrieb != 0)
        q.bind(a.betrieb);
    q.ausfuehren();
    std::vector<Zeile> r;
    const auto& spalten = betragsspalten();
    while (q.naechste()) {
        Zeile z;
        z.DNNummer = q.wert(0).toInt();
        z.Beschaeftigungsart = q.wert(1).toInt();
        z.Lohnarten = text(q.wert(2));
        z.Einstellungen = text(q.wert(3));
        z.TextSonstigeSZ = text(q.wert(4));
        // Text i sits at index 4 + i, so texts 1 to 5 come from columns 5 to 9. EinbehaltText[0]
        // is not filled: amount 0 has no text column, and the current-payments list labels it
        // itself.
        for (int i = 1; i <= 5; ++i)
            z.EinbehaltText[size_t(i)] = text(q.wert(4 + i));
        // From here one running index walks through the amounts. The three loops must keep the
        // order of the three loops in Anweisung, otherwise amounts land in the wrong fields
        // without any error.
        int s = kTextspalten;
        for (int i = 0; i < 6; ++i)
            z.EinbehaltBetrag[size_t(i)] = q.wert(s++).toDouble();
        for (const Betragsspalte& b : spalten)
            z.*(b.feld) = q.wert(s++).toDouble();
        for (int i = 0; i < 6; ++i)
            z.N25[size_t(i)] = q.wert(s++).toDouble();
        r.push_back(std::move(z));
    }
    return r;
}

// A tab follows each cell, the last one too, and the row code comes after it. Cells "A" and "B"
// with code "11005" give A, tab, B, tab, 11005; a row without a code ends in a tab.
QString Tabellenzeile::Text() const
{
    QString t;
    for (const QString& z : zellen)
        t += z + u'\t';
    return t + code;
}

namespace {

QString betrag(double w) { return basLohn::BetragFormatieren(w); }

Tabellenzeile zeile(QStringList zellen, const QString& code = QString())
{
    return Tabellenzeile{std::move(zellen), code};
}

// Gives n empty cells, so that a builder can set cells by index and leave the others blank. The
// count must match the list's columns, as indexing past the end of a QStringList is not allowed.
QStringList leer(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QString();
    return l;
}

// A labelled amount that fills two neighbouring cells, text and then amount. The lists with
// several such items per employee spread them over continuation rows.
struct Posten {
    QString text;
    double betrag = 0;
};

// Fixed labels for pay types from 101 on, whose names are not taken from the catalogue. A number
// not listed, such as 106, gets an empty text; Laufend therefore passes in just the numbers that
// have a label here.
QString lohnartLabel(int nr)
{
    switch (nr) {
    case 101: return U("Urlaubsentg.");
    case 102: return U("Krankenentg.");
    case 103: return U("Unfall");
    case 104: return U("Arzt/Beh.");
    case 105: return U("Schlechtw.");
    case 107: return U("Zeitausgl.");
    case 108: return U("Teilentg. pfl.");
    case 300: return U("Nachzlg./Vergl.");
    case 301: return U("Auslandst.");
    case 302: return U("Auslandst. frei");
    case 303: return U("§ 3/15");
    case 304: return U("übrige § 3");
    case 305: return U("SZ Auslandst.");
    case 500: return U("Teilentg. pfl.");
    case 501: return U("Teilentg. frei");
    case 510: return U("Lohnausgleich");
    default: return QString();
    }
}

// The bounds check lets callers ask for any number, even when the catalogue is shorter than 60
// entries. A number outside it reads like an unnamed pay type.
QString katalogname(int nr)
{
    return nr >= 0 && size_t(nr) < gLohnartBezeichnung.size() ? gLohnartBezeichnung[size_t(nr)] : QString();
}

} // namespace

// ---- current payments

double LaufendBrutto(const Zeile& z)
{
    // Takes compensation out of the current gross except for the special-payment share of the
    // holiday compensation. With 3000 gross, 500 holiday compensation of which 100 is that share,
    // and 200 termination compensation: 3000 - 400 - 200 = 2400.
    return z.BruttoLfd - (z.Urlaubsentschaedigung - z.SZAnteilUrlaubsentschaedigung) - z.Kuendigungsentschaedigung;
}

// Adds the contribution on special payments from work abroad, capped at the whole special-payment
// contribution where that is positive. With SVLfd 400 and 50 from abroad, SVSZ 80 gives 450 and
// SVSZ 30 gives 430; SVSZ 0 does not cap, so the result is 450. Without an amount from abroad it
// stays 400.
double LaufendSV(const Zeile& z)
{
    const double lfd = basLohn::Runden(z.SVLfd);
    if (z.SVSZAuslandstaetigkeit > 0) {
        if (z.SVSZ > 0 && z.SVSZ < z.SVSZAuslandstaetigkeit)
            return lfd + basLohn::Runden(z.SVSZ);
        return lfd + z.SVSZAuslandstaetigkeit;
    }
    return lfd;
}

double LaufendLohnsteuer(const Zeile& z)
{
    // Character 32 of the settings is the wage-tax bearer: 0 (or no digit) when the employer pays.
    if (basLohn::SchalterAnStelle(z.Einstellungen, 32) == 0 && z.LohnsteuerAufrollung == 0)
        return 0;
    // Reached also when the employer bears the tax but a recalculation exists. The recalculation
    // is subtracted, so with 300 current tax a recalculation of 50 gives 250 and one of -50 gives
    // 350.
    return z.LohnsteuerLfd - z.LohnsteuerAufrollung;
}

// Makes one main row per payroll account row, continuation rows for further items, and the totals
// at the end. Net is gross less contribution, wage tax and deductions, plus the 2007 ALV amount.
// Totals add the unformatted values, not the cell texts.
Tabelle Laufend(const std::vector<Zeile>& zeilen, Namensgeber name)
{
    Tabelle t;
    double sGehalt = 0, sUeber = 0, sLA = 0, sBrutto = 0, sSV = 0, sLSt = 0, sEinb = 0, sNetto = 0, sALV = 0;
    for (const Zeile& z : zeilen) {
        double gehalt = z.Gehalt;
        const double ueber = z.UeberstundenFrei + z.UeberstundenPflichtig + z.MehrarbeitPflichtig + z.MehrarbeitFrei
                             + z.MehrarbeitTZPflichtig;
        std::vector<Posten> la;
        for (const basLohnkonten::Lohnartzeile& l : basLohnkonten::LohnartenZerlegen(z.Lohnarten, false)) {
            const int n = l.Nummer;
            // The number decides where an item goes. 100 raises the salary and is not listed:
            // salary 2000 and an item of 200 show as 2200. Numbers 1 to 59 take their name from
            // the catalogue and show Betrag, as do 101 to 108 without 106 under fixed labels. The
            // group from 300 on shows Menge instead. Other numbers are passed over, so benefits in
            // kind (400 to 402) do not appear here.
            if (n == 100)
                gehalt += l.Betrag;
            else if (n >= 1 && n <= 59)
                la.push_back({katalogname(n), l.Betrag});
            else if (n >= 101 && n <= 108 && n != 106)
                la.push_back({lohnartLabel(n), l.Betrag});
            else if ((n >= 300 && n <= 305) || n == 500 || n == 501 || n == 510)
                la.push_back({lohnartLabel(n), l.Menge});
        }
        std::vector<Posten> einb;
        // Keeps zero deductions out, so they take up no continuation row. Negative amounts stay in
        // and raise the net. The order of the calls below is the order in which the items appear.
        auto abzug = [&](const QString& text, double b) {
            if (b != 0)
                einb.push_back({text, b});
        };
        abzug(U("Akontozlg."), z.EinbehaltBetrag[0]);
        for (size_t i = 1; i <= 5; ++i)
            abzug(z.EinbehaltText[i], z.EinbehaltBetrag[i]);
        abzug(U("Gewerkschaft"), z.Gewerkschaft);
        abzug(U("BRU"), z.BRU);
        abzug(U("Krankensch."), z.Krankenscheingebuehren);
        abzug(U("E-Card"), z.Ecard);

        const double brutto = LaufendBrutto(z);
        const double sv = LaufendSV(z);
        const double lst = LaufendLohnsteuer(z);
        double netto = brutto - sv - lst;
        for (const Posten& p : einb) {
            netto -= p.betrag;
            sEinb += p.betrag;
        }
        for (const Posten& p : la)
            sLA += p.betrag;
        // A positive ALV amount raises the net but is no deduction: it gets its own row and its
        // own total and stays out of the deductions' sum. A net of 1500 with an amount of 20 shows
        // as 1520.
        const bool alv = z.ALVRueckverrechnung2007 > 0;
        if (alv)
            netto += z.ALVRueckverrechnung2007;

        // Writes item i into the text cell at `spalte` and the amount cell after it, and does
        // nothing past the end of the list. That lets pay types and deductions of different
        // lengths share the same continuation rows.
        auto posten = [](const std::vector<Posten>& v, size_t i, QStringList& c, int spalte) {
            if (i < v.size()) {
                c[spalte] = v[i].text;
                c[spalte + 1] = betrag(v[i].betrag);
            }
        };
        QStringList c = leer(11);
        c[0] = name(z.DNNummer);
        c[1] = betrag(gehalt);
        c[2] = betrag(ueber);
        posten(la, 0, c, 3);
        c[5] = betrag(brutto);
        c[6] = betrag(sv);
        c[7] = betrag(lst);
        posten(einb, 0, c, 8);
        c[10] = betrag(netto);
        t.push_back(zeile(c));
        // Every further item gets its continuation row, however many the row holds.
        for (size_t i = 1; i < std::max(la.size(), einb.size()); ++i) {
            QStringList f = leer(11);
            posten(la, i, f, 3);
            posten(einb, i, f, 8);
            t.push_back(zeile(f));
        }
        if (alv) {
            QStringList f = leer(11);
            f[8] = U("ALV-Rück.");
            f[9] = betrag(z.ALVRueckverrechnung2007);
            t.push_back(zeile(f));
            sALV += z.ALVRueckverrechnung2007;
        }
        sGehalt += gehalt;
        sUeber += ueber;
        sBrutto += brutto;
        sSV += sv;
        sLSt += lst;
        sNetto += netto;
    }
    // The cells follow the main row's columns, with the two text columns left blank so that the
    // sums of pay types and deductions stand under their amounts, in cells 4 and 9.
    t.push_back(zeile({U("S U M M E N"), betrag(sGehalt), betrag(sUeber), QString(), betrag(sLA), betrag(sBrutto),
                       betrag(sSV), betrag(sLSt), QString(), betrag(sEinb), betrag(sNetto)},
                      kSummencode));
    if (sALV > 0) {
        QStringList f = leer(11);
        f[0] = U("ALV-Rückverrechnung");
        f[9] = betrag(sALV);
        t.push_back(zeile(f, kSummencode));
    }
    return t;
}

// ---- special payments

double SonderzahlungenSV(const Zeile& z) { return basLohn::Runden(z.SVSZ) - z.SVSZAuslandstaetigkeit; }

// Gross is UZ plus WR plus the other special payments; net takes off contribution, wage tax and
// the advance. The first other payment stands in the employee's main row, each further one in a
// row of its own, as with the items of the current payments.
Tabelle Sonderzahlungen(const std::vector<Zeile>& zeilen, Namensgeber name)
{
    Tabelle t;
    double sUZ = 0, sWR = 0, sSonst = 0, sBrutto = 0, sSV = 0, sLSt = 0, sAkonto = 0, sNetto = 0;
    for (const Zeile& z : zeilen) {
        std::vector<Posten> sonst;
        // Zero amounts are left out. Since the first one kept goes into the main row, the order of
        // the calls below decides which payment stands there.
        auto nehmen = [&](const QString& text, double b) {
            if (b != 0)
                sonst.push_back({text, b});
        };
        nehmen(z.TextSonstigeSZ, z.sonstigeSZ);
        nehmen(U("Urlaubsablöse"), z.Urlaubsabloese);
        nehmen(U("Jubiläumsgeld"), z.Jubilaeumsgeld);
        nehmen(U("einm. Prämie"), z.einmaligePraemie);
        nehmen(U("Urlaubs-Ersatzl."), z.Urlaubsentschaedigung);
        nehmen(U("Künd.Entsch."), z.Kuendigungsentschaedigung);
        nehmen(U("freiw. Abfindung"), z.freiwilligeAbfindung);
        nehmen(U("Abfertigung"), z.Abfertigung);
        nehmen(U("Diensterfindung"), z.Diensterfindung);
        double summeSonst = 0;
        for (const Posten& p : sonst)
            summeSonst += p.betrag;
        const double sv = SonderzahlungenSV(z);
        // Wage tax counts when character 32 of the settings is not 0, and then as the sum of four
        // separate taxes. Otherwise it is 0 for the row, and the net is not reduced by it.
        const double lst = basLohn::SchalterAnStelle(z.Einstellungen, 32) != 0
                               ? z.LohnsteuerNormaleSZ + z.LohnsteuerAbfertigung + z.LohnsteuerDiensterfindung
                                     + z.LohnsteuerAbfindungen
                               : 0.0;
        const double brutto = z.UZ + z.WR + summeSonst;
        const double netto = brutto - sv - lst - z.AkontoSZ;
        QStringList c = leer(10);
        c[0] = name(z.DNNummer);
        c[1] = betrag(z.UZ);
        c[2] = betrag(z.WR);
        if (!sonst.empty()) {
            c[3] = sonst[0].text;
            c[4] = betrag(sonst[0].betrag);
        }
        c[5] = betrag(brutto);
        c[6] = betrag(sv);
        c[7] = betrag(lst);
        c[8] = betrag(z.AkontoSZ);
        c[9] = betrag(netto);
        t.push_back(zeile(c));
        for (size_t i = 1; i < sonst.size(); ++i) {
            QStringList f = leer(10);
            f[3] = sonst[i].text;
            f[4] = betrag(sonst[i].betrag);
            t.push_back(zeile(f));
        }
        sUZ += z.UZ;
        sWR += z.WR;
        sSonst += summeSonst;
        sBrutto += brutto;
        sSV += sv;
        sLSt += lst;
        sAkonto += z.AkontoSZ;
        // The net is rounded per row before it is added, while the other totals here add the
        // amounts as read or computed.
        sNetto += basLohn::Runden(netto);
    }
    t.push_back(zeile({U("S U M M E N"), betrag(sUZ), betrag(sWR), U("Summe so.SZ"), betrag(sSonst), betrag(sBrutto),
                       betrag(sSV), betrag(sLSt), betrag(sAkonto), betrag(sNetto)},
                      kSummencode));
    return t;
}

// ---- deductions

namespace {
// The exact text in deduction 5 that marks it as a payment with a column of its own. The
// comparison respects case and blanks, so any other spelling falls under the other deductions.
const QString& zukunftssicherung()
{
    static const QString s = QString::fromUtf8("Zlg. § 3/15a");
    return s;
}
} // namespace

// Condenses the deductions into seven amounts per employee, the last being the sum of the six
// before it. The index in `w` is the column after the name, so the order must match the titles in
// Format.
Tabelle Einbehalte(const std::vector<Zeile>& zeilen, Namensgeber name)
{
    using basLohn::Runden;
    Tabelle t;
    std::array<double, 7> summe{};
    for (const Zeile& z : zeilen) {
        const bool zuk = z.EinbehaltText[5] == zukunftssicherung();
        std::array<double, 7> w{};
        // The advance on special payments is merged with the current advance here, while the two
        // other lists show each of them separately.
        w[0] = Runden(z.EinbehaltBetrag[0] + z.AkontoSZ);
        w[1] = Runden(z.EinbehaltBetrag[1]);
        w[2] = z.Gewerkschaft;
        w[3] = z.BRU;
        // Deduction 5 goes either here or into the other deductions below, never into both, so the
        // row sum counts it once. With 10 in deduction 2 and 40 in deduction 5, the marked text
        // gives 40 and 10, any other text 0 and 50.
        w[4] = zuk ? z.EinbehaltBetrag[5] : 0.0;
        w[5] = Runden(z.EinbehaltBetrag[2] + z.EinbehaltBetrag[3] + z.EinbehaltBetrag[4] + z.Krankenscheingebuehren
                      + z.Ecard)
               + (zuk ? 0.0 : z.EinbehaltBetrag[5]);
        w[6] = Runden(w[0] + w[1] + w[5] + w[2] + w[3] + w[4]);
        QStringList c{name(z.DNNummer)};
        for (size_t i = 0; i < 7; ++i) {
            c << betrag(w[i]);
            summe[i] += w[i];
        }
        t.push_back(zeile(c));
    }
    QStringList s{U("Summen:")};
    for (double v : summe)
        s << betrag(v);
    t.push_back(zeile(s, kSummencode));
    return t;
}

// ---- pay-type matrix

Lohnartenmatrix Lohnarten(const std::vector<Zeile>& zeilen, Namensgeber name)
{
    // Amounts by employee and pay type; month totals by pay type.
    std::map<int, std::map<int, double>> paare;
    // Both sums are filled from the same items, so the totals row agrees with the employees' rows.
    // An employee with several account rows, say in two firms, is merged into one row, as the key
    // is the employee number.
    std::map<int, double> monatssumme;
    for (const Zeile& z : zeilen)
        for (const basLohnkonten::Lohnartzeile& l : basLohnkonten::LohnartenZerlegen(z.Lohnarten, false)) {
            if (l.Nummer < 1 || l.Nummer > 59)
                continue;
            paare[z.DNNummer][l.Nummer] += l.Betrag;
            monatssumme[l.Nummer] += l.Betrag;
        }
    // Pay types 1 to 59 that have a name in the catalogue. Whether they all become columns depends
    // on how many there are; otherwise the columns are those that occur in the month.
    std::set<int> benannt;
    for (int n = 1; n <= 59; ++n)
        if (!katalogname(n).isEmpty())
            benannt.insert(n);
    std::set<int> spalten;
    for (const auto& [n, s] : monatssumme)
        spalten.insert(n);
    // A small catalogue shows every named pay type; an occurring one without a name gets its
    // column all the same, so that no amount is lost.
    if (benannt.size() <= 5)
        spalten.insert(benannt.begin(), benannt.end());

    Lohnartenmatrix m;
    const int n = int(spalten.size());
    // Happens when no pay type from 1 to 59 occurs and the catalogue names none or more than five.
    // Format, headings and rows then stay empty, and LohnartenDruckgitter has to cope with that.
    if (n == 0)
        return m;
    // L is the number of characters kept of a pay type's name, B the column's width in blanks.
    // Both shrink as columns are added: 5 columns get 13 and 30, 8 get 11 and 22, 15 or more get 7
    // and 18.
    int L = 13, B = 30;
    if (n >= 15) { L = 7; B = 18; }
    else if (n >= 11) { L = 9; B = 20; }
    else if (n >= 8) { L = 11; B = 22; }
    else if (n >= 6) { L = 12; B = 28; }
    m.format = QStringLiteral("<DN-Nr. und Name                      |");
    m.kopf << QStringLiteral("DN-Nr. und Name");
    std::map<int, int> spalteVon;
    for (int nr : spalten) {
        m.format += QStringLiteral(">") + QString(B, u' ') + QStringLiteral("|");
        const QString bez = katalogname(nr);
        // Two digits with a leading zero, so pay type 5 named "Zulage" is headed "05 Zulage". The
        // heading must begin with the number, because LohnartenDruckgitter blanks headings that do
        // not.
        const QString nummer = QStringLiteral("%1").arg(nr, 2, 10, QLatin1Char('0'));
        m.kopf << (bez.isEmpty() ? nummer : nummer + u' ' + bez.left(L));
        // Column 0 holds the name, so pay types start at 1. The position is taken before the push
        // below; `lohnarten[i]` thus belongs to column i + 1.
        spalteVon[nr] = int(m.lohnarten.size()) + 1;
        m.lohnarten.push_back(nr);
    }
    for (const auto& [dn, betraege] : paare) {
        QStringList c = leer(n + 1);
        c[0] = name(dn);
        for (const auto& [nr, b] : betraege)
            c[spalteVon[nr]] = betrag(b);
        m.zeilen.push_back(zeile(c));
    }
    QStringList s{U("Summen:")};
    // A column shown just because the pay type is named has no entry in the month's sums. The
    // count avoids inserting one through operator[] and gives 0.
    for (int nr : spalten)
        s << betrag(monatssumme.count(nr) ? monatssumme[nr] : 0.0);
    m.zeilen.push_back(zeile(s));
    return m;
}

// ---- benefits in kind

Tabelle Sachbezuege(const std::vector<Zeile>& zeilen, Namensgeber name)
{
    Tabelle t;
    for (const Zeile& z : zeilen) {
        std::array<QString, 3> text;
        std::array<double, 3> betraege{};
        const QStringList teile = z.Lohnarten.split(u'#');
        // Stops before the last part, because "#" ends each item: what follows the last "#" is not
        // read. A text such as "400*15000*Auto#" splits into two parts, of which the first is the
        // item; an empty text yields none.
        for (qsizetype i = 0; i + 1 < teile.size(); ++i) {
            const QStringList stuecke = teile[i].split(u'*');
            bool zahl = false;
            // An item is number, amount and text, separated by "*". Parts without a readable
            // number, or outside 400 to 402, are skipped; a missing amount counts as 0 and a
            // missing text as empty.
            const int nr = stuecke[0].trimmed().toInt(&zahl);
            if (!zahl || nr < 400 || nr > 402)
                continue;
            // A later item of the same pay type replaces an earlier one.
            const size_t k = size_t(nr - 400);
            betraege[k] = stuecke.size() > 1 ? basLohn::CentInBetrag(stuecke[1]) : 0.0;
            text[k] = stuecke.size() > 2 ? stuecke[2] : QString();
        }
        // The query lets through rows with any pay types, so those without a benefit amount are
        // dropped here. An item with a text but no amount does not bring the employee into the
        // list.
        if (betraege[0] == 0 && betraege[1] == 0 && betraege[2] == 0)
            continue;
        QStringList c{name(z.DNNummer)};
        for (size_t k = 0; k < 3; ++k)
            c << text[k] << betrag(betraege[k]);
        t.push_back(zeile(c));
    }
    return t;
}

// ---- other deductions

Tabelle SonstigeEinbehalte(const std::vector<Zeile>& zeilen, Namensgeber name)
{
    struct Textgruppe {
        QString text;                   // the form that came first
        std::map<int, double> betraege; // by employee number
    };
    // Groups are kept in order of first appearance, which is also their order in the list. The map
    // holds positions, not pointers, since the vector may move its elements when it grows.
    std::vector<Textgruppe> gruppen;
    std::map<QString, size_t> nachText;  // upper-cased text -> group
    for (const Zeile& z : zeilen)
        for (size_t i = 1; i <= 5; ++i) {
            // Starts at 1 because amount 0 is the advance, which has no text. A deduction with an
            // amount but no text is left out of this list.
            const QString& text = z.EinbehaltText[i];
            if (text.isEmpty())
                continue;
            const QString schluessel = vb::UCase(text);
            auto it = nachText.find(schluessel);
            if (it == nachText.end()) {
                // The position is taken before the group is appended, so it is the index the new
                // group will have. "Miete" and then "MIETE" fall into one group headed "Miete"; 50
                // and 30 of the same employee add up to 80.
                it = nachText.emplace(schluessel, gruppen.size()).first;
                gruppen.push_back({text, {}});
            }
            gruppen[it->second].betraege[z.DNNummer] += z.EinbehaltBetrag[i];
        }
    Tabelle t;
    if (gruppen.empty())
        return t;
    double gesamt = 0;
    for (const Textgruppe& g : gruppen) {
        t.push_back(zeile({g.text, QString(), QString()}));
        double zwischen = 0;
        for (const auto& [dn, b] : g.betraege) {
            // Tested on the employee's sum within the group, not on single amounts. Sums of 0 or
            // less are neither shown nor counted in the subtotal, so a group may consist of its
            // heading and a subtotal of 0.
            if (b <= 0)
                continue;
            t.push_back(zeile({QString(), name(dn), betrag(basLohn::Runden(b))}));
            // Subtotal and grand total add the unrounded sums and are rounded when they are
            // written, so rounding differences do not pile up across employees.
            zwischen += b;
        }
        t.push_back(zeile({QString(), U("Zwischensumme:"), betrag(basLohn::Runden(zwischen))}, QStringLiteral("1")));
        t.push_back(zeile({QString(), QString(), QString()}));
        gesamt += zwischen;
    }
    t.push_back(zeile({QString(), U("Gesamtsumme:"), betrag(basLohn::Runden(gesamt))}, kGesamtcode));
    return t;
}

// ---- N25 reductions

Tabelle ALV(const std::vector<Zeile>& zeilen, Namensgeber name)
{
    Tabelle t;
    std::array<double, 6> summe{};
    for (const Zeile& z : zeilen) {
        // Employees without any reduction get no row. The totals row is written in any case, even
        // when no employee is left.
        if (std::all_of(z.N25.begin(), z.N25.end(), [](double v) { return v == 0; }))
            continue;
        QStringList c{name(z.DNNummer)};
        for (size_t i = 0; i < 6; ++i) {
            c << betrag(z.N25[i]);
            summe[i] += z.N25[i];
        }
        t.push_back(zeile(c));
    }
    QStringList s{U("S U M M E N")};
    for (double v : summe)
        s << betrag(v);
    t.push_back(zeile(s, kSummencode));
    return t;
}

// ---- wage-tax recalculations

Aufrollungstexte AufrollungenLesen(Datenbank& db, int jahr, const std::set<int>& dnNummern)
{
    Aufrollungstexte r;
    if (dnNummern.empty())
        return r;
    // One statement reads the year for all employees, and the rows not wanted are skipped below.
    // Rows come by ascending ID, so if an employee has several for a month, the one with the
    // highest ID overwrites the earlier ones.
    Abfrage q(db, U("SELECT DNNummer, BeschäftigungNummer, Monat, Aufrollung FROM Lohnkonten WHERE Jahr = ? ORDER BY ID"));
    q.bind(jahr).ausfuehren();
    while (q.naechste()) {
        const int dn = q.wert(0).toInt();
        if (!dnNummern.count(dn))
            continue;
        // Just the rows of the employment number held in the global table count. An employee
        // number beyond the table is compared as employment 0.
        const int besch = dn >= 0 && size_t(dn) < gDNBeschaeftigungNummer.size() ? gDNBeschaeftigungNummer[size_t(dn)] : 0;
        if (q.wert(1).toInt() != besch)
            continue;
        const int monat = q.wert(2).toInt();
        // The month becomes an array index, so values outside 1 to 12 must not get past this
        // point.
        if (monat < 1 || monat > 12)
            continue;
        r[dn][size_t(monat)] = text(q.wert(3));
    }
    return r;
}

// Gives the same kind of result as AufrollungenLesen, but by loading each employee's whole year
// through LohnkontoLaden. That costs one load per employee, and every requested employee gets an
// entry, even with empty texts.
Aufrollungstexte AufrollungenEinzelnLesen(Datenbank& db, int jahr, const std::set<int>& dnNummern)
{
    Aufrollungstexte r;
    for (int dn : dnNummern) {
        LohnkontoJahr lk;
        basLohnkonten::LohnkontoLaden(lk, jahr, dn, db);
        auto& t = r[dn];
        for (size_t m = 1; m <= 12; ++m)
            t[m] = lk[m].Aufrollung;
    }
    return r;
}

// Below each employee's row with current tax and recalculation come the differences that make it
// up: one row per earlier month corrected in `monat`. An employee without texts keeps the first
// row alone.
Tabelle LstAufrollung(const std::vector<Zeile>& zeilen, const Aufrollungstexte& texte, int monat, Namensgeber name)
{
    Tabelle t;
    for (const Zeile& z : zeilen) {
        t.push_back(zeile({name(z.DNNummer), betrag(z.LohnsteuerLfd), betrag(z.LohnsteuerAufrollung), QString(), QString()}));
        const auto it = texte.find(z.DNNummer);
        if (it == texte.end())
            continue;
        // Recalculation texts are stored with the month they correct, so the months before `monat`
        // are searched. For May these are January to April; for January there are none.
        for (int d = 1; d < monat && d <= 12; ++d) {
            const QString& a = it->second[size_t(d)];
            if (a.size() <= 5)
                continue;
            for (const QString& eintrag : a.split(u'#')) {
                if (eintrag.isEmpty())
                    continue;
                // Padding to eight fields makes the access by index below valid for short entries
                // too.
                QStringList felder = eintrag.split(u'+');
                while (felder.size() < 8)
                    felder << QString();
                bool zahl = false;
                const int geschrieben = felder[0].trimmed().toInt(&zahl);
                // Field 0 is the month in which the recalculation was made. For May, the entry
                // "5+x+1250" in March's text gives a row with the amount from 1250 and month "03",
                // while "4+x+900" there belongs to April's list and is skipped.
                if (!zahl || geschrieben != monat)
                    continue;
                const QString cent = felder[2].trimmed();
                // An empty amount is accepted and still gets a row; one that is not a whole number
                // drops the entry.
                if (!cent.isEmpty()) {
                    cent.toLongLong(&zahl);
                    if (!zahl)
                        continue;
                }
                t.push_back(zeile({QString(), QString(), QString(), betrag(basLohn::CentInBetrag(cent)),
                                   QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'))}));
            }
        }
    }
    return t;
}

// ---- grids

QString Format(Liste liste)
{
    // The number and order of the columns must match the cells the list's builder writes, for
    // instance 11 for the current payments. For the pay-type matrix just the name column is fixed;
    // Lohnarten builds the full format itself.
    switch (liste) {
    case Liste::Laufend:
        return U("<DN-Nr. und Name|>Löhne/Geh.|>ÜbSt./MA .|<Lohnarten|>Betrag|>BRUTTO|>SV-Beitrag|>Lohnsteuer|<Einbehalte|"
                 ">Betrag|>NETTO|");
    case Liste::Sonderzahlungen:
        return U("<DN-Nr. und Name|>UZ|>WR|<sonstige SZ|>Betrag|>BRUTTO|>SV-Beitrag|>Lohnsteuer|>Akonto|>NETTO|");
    case Liste::Lohnarten:
        return QStringLiteral("<DN-Nr. und Name                      |");
    case Liste::Einbehalte:
        return U("<DN-Nr. und Name|>Akonto|>Exekution|>Gewerk.|>BRU|>Zuk.Sich.|>Sonstige|>Summe|");
    case Liste::Sachbezuege:
        return U("<DN-Nr. und Name|<Text|>Betrag|<Text|>Betrag|<Text|>Betrag|");
    case Liste::SonstigeEinbehalte:
        return U("<Bezeichnung|<DN-Nr. und Name|>Betrag|");
    case Liste::ALV:
        return U("<DN-Nr. und Name                                |>N25a_Lfd    |>N25b_Lfd    |>N25c_Lfd    |"
                 ">N25a_SZ     |>N25b_SZ    |>N25c_SZ   |");
    case Liste::LstAufrollung:
        return QStringLiteral("<") + QStringLiteral("DN-Nr. und Name").leftJustified(47) + QStringLiteral("|>")
               + QStringLiteral("Lst-lfd.").leftJustified(19) + QStringLiteral("|>")
               + QStringLiteral("Lst-Aufrollung").leftJustified(21) + QStringLiteral("|>")
               + QStringLiteral("Monatsdifferenz").leftJustified(24) + QStringLiteral("|>")
               + QStringLiteral("Monat").leftJustified(9) + QStringLiteral("|");
    }
    return QString();
}

QString Tag(Liste liste)
{
    switch (liste) {
    case Liste::Laufend:
        return U("H1<grau0<grün5<grün10<#6170<13200<+2000<1200<1050<1400<1050<1300<1100<1100<1400<1050<1200<#"
                 "+2000<1200<1050<1500<1050<1200<1100<1100<1500<1100<1200<#");
    case Liste::Sonderzahlungen:
        return U("H1<grau0<grün5<grün9<#6170<13200<+2600<1100<1100<1200<1100<1250<1100<1100<1050<1250<#"
                 "+1900<1100<1100<1300<1100<1200<1050<1050<1050<1200<#");
    case Liste::Lohnarten:
        return U("H1<grün0#6170<13200<+3500<#");
    case Liste::Einbehalte:
        return U("H1<grau0<grün7#6170<13000<+4200<1200<1200<1150<1150<1150<1150<1350<0<#"
                 "+2500<1050<1050<1000<1000<1000<1050<1250<#");
    case Liste::Sachbezuege:
        return U("H1<#6170<13200<+2000<2000<1200<2000<1200<2000<1200<#+2000<1500<1100<1500<1100<1500<1100<#");
    case Liste::SonstigeEinbehalte:
        return U("H1<grau0<grün2<#6170<13000<+3500<4000<1200<#+2500<1050<1050<#");
    case Liste::ALV:
    // These two lists have no such string. Their print is described by the layout texts that Druck
    // fills in for them.
    case Liste::LstAufrollung:
        return QString();
    }
    return QString();
}

// ---- printing

QString Gruppenwortlaut(Gruppe g)
{
    if (g == Lohnkontenabfrage::Angestellte)
        return QStringLiteral("Nur Angestellte");
    if (g == Lohnkontenabfrage::Arbeiter)
        return QStringLiteral("Nur Arbeiter");
    return QString();
}

QString Drucktitel(Liste liste, int monat, int jahr)
{
    // Indexed by the value of the enumeration, so the order here must follow that of Liste, and a
    // new list needs its words at the same position.
    static const char* const kWorte[] = {
        "Brutto- und Nettoliste laufender Abrechnungen ",
        "Brutto- und Nettoliste aller Sonderzahlungen ",
        "Lohnarten ",
        "Einbehalte ",
        "Sachbezüge ",
        "Summen Sonstige Einbehalte ",
        "ALV Rückverrechnungen ",
        "Lst-Aufrollungen ",
    };
    return U(kWorte[int(liste)]) + QStringLiteral(" Monat: ") + QString::number(monat) + QStringLiteral(" Jahr: ")
           + QString::number(jahr);
}

// Two ways of printing: the ALV and recalculation lists set `neu` and carry their layout as texts,
// with title and group joined into one line. The others name a layout number and keep title and
// group as separate headings.
Druckauftrag Druck(Liste liste, Gruppe g, int monat, int jahr)
{
    Druckauftrag a;
    const QString titel = Drucktitel(liste, monat, jahr);
    const QString gruppe = Gruppenwortlaut(g);
    if (liste == Liste::ALV || liste == Liste::LstAufrollung) {
        a.neu = true;
        a.layouttext = leer(16);
        a.layouttext[0] = gruppe.isEmpty() ? titel : titel + QStringLiteral(" / ") + gruppe;
        if (liste == Liste::ALV) {
            a.layouttext[1] = QStringLiteral("20<95<115<135<155<175<195<");
            a.layouttext[2] = QStringLiteral("75<96<116<136<156<176<");
        } else {
            a.layouttext[1] = QStringLiteral("20<95<120<145<160<180<195<");
        }
        a.layouttext[4] = QStringLiteral("1");
        a.layouttext[6] = QStringLiteral("8");
        return a;
    }
    // Holds the first six lists, again indexed by the enumeration. ALV and LstAufrollung have
    // already returned above and must come after the others there, or the index would run past the
    // end or pick a wrong layout.
    static const uint8_t kLayout[] = {40, 41, 42, 43, 44, 53};
    a.layout = kLayout[int(liste)];
    a.ueberschriften[0] = titel;
    a.ueberschriften[1] = gruppe;
    return a;
}

// Cuts the matrix into print grids of at most kLohnartenJeAuftrag pay types each, repeating the
// name column in every one. If the limit were 8, 20 pay types would give columns 1 to 8, 9 to 16
// and 17 to 20. In each grid the first line is the headings.
std::vector<Lohnartendruck> LohnartenDruckgitter(const QStringList& kopf, const std::vector<QStringList>& zeilen)
{
    std::vector<Lohnartendruck> r;
    const int lohnarten = int(kopf.size()) - 1;  // pay-type columns
    // An empty matrix still prints: its name column alone.
    for (int von = 1; von <= std::max(lohnarten, 1); von += kLohnartenJeAuftrag) {
        // For an empty heading list the count is -1, so `bis` lies below `von` and no pay-type
        // column is read; value(0) then supplies an empty name heading.
        const int bis = std::min(lohnarten, von + kLohnartenJeAuftrag - 1);
        Lohnartendruck d;
        QStringList ueber{kopf.value(0)};
        d.format = QStringLiteral("<") + kopf.value(0) + QStringLiteral("|");
        for (int c = von; c <= bis; ++c) {
            // A heading that does not begin with a pay-type number stays blank.
            const QString k = vb::Val(kopf[c]) == 0 ? QString() : kopf[c];
            ueber << k;
            d.format += QStringLiteral(">") + k + QStringLiteral("|");
        }
        d.zeilen << ueber.join(u'\t') + u'\t';
        for (const QStringList& z : zeilen) {
            // value() gives an empty cell where a row is shorter than the headings, so short rows
            // do not break the grid. Each line ends in a tab, like the cells in
            // Tabellenzeile::Text, but carries no row code.
            QStringList zellen{z.value(0)};
            for (int c = von; c <= bis; ++c)
                zellen << z.value(c);
            d.zeilen << zellen.join(u'\t') + u'\t';
        }
        r.push_back(std::move(d));
    }
    return r;
}

} // namespace BruttoNettolisten
