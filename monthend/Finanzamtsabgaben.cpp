/*
 * Turns the month's payroll-account rows into the grid of levies per tax office and tax number.
 * Lesen fetches the rows, AusFirmendaten joins them with the global firm data and rates, and
 * Berechnen works on that input alone, without touching database or globals itself. It runs in
 * three passes: collect the groups, round the bases and take off the allowances, then compute the
 * amounts and write the text rows. The order matters, because the allowance depends on the totals
 * over all groups and so cannot be settled while rows are still being added.
 */
#include "monthend/Finanzamtsabgaben.h"

#include "Grundlagen/basLohn.h"
#include "payroll/basDBDZKomSt.h"
#include "platform/vb.h"

#include <algorithm>

namespace Finanzamtsabgaben {

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// An amount cell: "#,##0.00", empty for 0.
QString betrag(double x) { return basLohn::BetragMitTab(x).chopped(1); }

// The digit at index 2 of the firm's option text, so "104" gives 4. A firm number outside the
// array, a short text or a non-digit gives 0; the result thus stays within 0 to 9 and can index
// dzLand directly.
int land(const Eingaben& e, int betrieb)
{
    if (betrieb < 0 || betrieb >= int(e.einstellungen.size()))
        return 0;
    const QString& t = e.einstellungen[size_t(betrieb)];
    if (t.size() < 3 || !t.at(2).isDigit())
        return 0;
    return t.at(2).digitValue();
}

// Blank text and text that is no whole number both give 0, so such rows of one tax office fall
// into the same group.
qint64 steuernummer(const QString& text) { return text.trimmed().isEmpty() ? 0 : text.trimmed().toLongLong(); }

QString name(const Eingaben& e, const Gruppe& g)
{
    // With one firm chosen its own name is taken directly. Otherwise the first of the firms 1 to
    // 20 that has a name and the group's pair of numbers supplies it, so firms sharing a tax
    // office and number share one name.
    if (e.betrieb != 0)
        return e.betrieb > 0 && e.betrieb < int(e.finanzamtName.size()) ? e.finanzamtName[size_t(e.betrieb)] : QString();
    // A firm row without a tax office name carries no tax office (an unused row reads 0 / 0).
    for (int b = 1; b <= 20; ++b)
        if (!e.finanzamtName[size_t(b)].isEmpty() && e.finanzamtnummer[size_t(b)] == g.finanzamt &&
            e.steuernummer[size_t(b)] == g.steuernummer)
            return e.finanzamtName[size_t(b)];
    return kKeineStammdaten;
}

// Fills up with empty cells to kSpalten, so callers may leave out the end of a row. The row code
// sits in the tenth cell; a sum row must therefore spell out all nine cells before it.
QStringList zeile(std::initializer_list<QString> zellen)
{
    QStringList z(zellen);
    while (z.size() < kSpalten)
        z << QString();
    return z;
}

} // namespace

Eingaben Eingaben::AusFirmendaten(std::vector<Lohnkontenabfrage::Zeile> zeilen, int betrieb)
{
    Eingaben e;
    e.zeilen = std::move(zeilen);
    e.betrieb = betrieb;
    e.freibetraegeVerboten = Freibetraege::FreibetraegeVerboten();
    e.einstellungen = gFirmenEinstellungen;
    e.finanzamtnummer = gFinanzamtnummer;
    e.steuernummer = gSteuernummer;
    e.finanzamtName = gFinanzamtName;
    e.dbSatz = basDBDZKomSt::gDBSatz;
    // Slot 0 stays 0: there is no rate for rows without a state.
    for (int l = 1; l <= 9; ++l)
        e.dzSatz[size_t(l)] = basDBDZKomSt::gDZSatz[size_t(l)];
    e.freibetrag = basDBDZKomSt::gDBFreibetrag;
    e.freibetragGrenze = basDBDZKomSt::gDBFreibetragGrenze;
    return e;
}

// Takes the leading digits after trimming: "12 Nord" gives 12, "Nord 12" gives 0. At most nine
// digits are converted, which keeps the number within the range of an int.
int BetriebAusText(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    while (i < t.size() && t.at(i).isDigit())
        ++i;
    return i == 0 ? 0 : t.left(std::min(i, 9)).toInt();
}

Ergebnis Berechnen(const Eingaben& e)
{
    using basLohn::Runden;
    Ergebnis r;
    std::vector<Gruppe>& gr = r.gruppen;

    // The groups in order of first appearance.
    for (const Lohnkontenabfrage::Zeile& z : e.zeilen) {
        if (e.betrieb != 0 && z.Betrieb != e.betrieb)
            continue;
        const qint64 stnr = steuernummer(z.Steuernummer);
        // A linear search with new groups appended at the end keeps the order of first appearance,
        // which decides who gets the allowance first.
        auto it = std::find_if(gr.begin(), gr.end(),
                               [&](const Gruppe& g) { return g.finanzamt == z.Finanzamt && g.steuernummer == stnr; });
        if (it == gr.end()) {
            Gruppe g;
            g.finanzamt = z.Finanzamt;
            g.steuernummer = stnr;
            gr.push_back(g);
            it = gr.end() - 1;
        }
        it->dbBasis += z.BemessungDB;
        it->dzLand[size_t(land(e, z.Betrieb))] += z.BemessungDZ;
        // The wage tax is rounded row by row, while the two bases are summed as they come and
        // rounded once per group below.
        it->lohnsteuer += Runden(Lohnkontenabfrage::Lohnsteuer(z));
    }

    // Totals: DZ over the states 1 to 9 only; a group's DZ base also holds its state-0 rows.
    double dbGesamt = 0, dzGesamt = 0;
    std::vector<Freibetraege::Laenderbasen> dbBasen, dzBasen;
    for (Gruppe& g : gr) {
        g.dbBasis = Runden(g.dbBasis);
        g.lohnsteuer = Runden(g.lohnsteuer);
        for (double& x : g.dzLand)
            x = Runden(x);
        dbGesamt += g.dbBasis;
        // State-0 rows enter the displayed DZ base here but not `dz`, so they take no allowance
        // and bear no DZ amount later.
        g.dzBasis = g.dzLand[0];
        Freibetraege::Laenderbasen dz{};
        for (int l = 1; l <= 9; ++l) {
            dzGesamt += g.dzLand[size_t(l)];
            g.dzBasis += g.dzLand[size_t(l)];
            dz[size_t(l)] = g.dzLand[size_t(l)];
        }
        g.dzBasis = Runden(g.dzBasis);
        Freibetraege::Laenderbasen db{};
        // DB knows no states: the whole base sits in slot 0, which is why the DB call below goes
        // down to state 0 and the DZ call stops at 1.
        db[0] = g.dbBasis;
        dbBasen.push_back(db);
        dzBasen.push_back(dz);
    }
    const bool verboten = e.freibetraegeVerboten || e.betrieb != 0;
    // With limit 1500, allowance 1000 and two groups of 600 and 800, the total 1400 is within the
    // limit: the first group drops to 0 and uses up 600, the second loses the remaining 400 and
    // keeps 400. The result has the same order as `gr`, so index i fits both.
    const auto dbNach = Freibetraege::Abziehen(dbBasen, Runden(dbGesamt), e.freibetragGrenze, e.freibetrag, verboten, 0);
    const auto dzNach = Freibetraege::Abziehen(dzBasen, Runden(dzGesamt), e.freibetragGrenze, e.freibetrag, verboten, 1);

    for (size_t i = 0; i < gr.size(); ++i) {
        Gruppe& g = gr[i];
        g.name = name(e, g);
        g.dbFreibetrag = Runden(g.dbBasis - dbNach[i][0]);
        g.dbNachFreibetrag = Runden(g.dbBasis - g.dbFreibetrag);
        double dzFrei = 0;
        int laender = 0;
        for (int l = 1; l <= 9; ++l) {
            const double vorher = dzBasen[i][size_t(l)];
            // A state without a base is not counted, so it cannot hide the rate of the one state
            // that has one.
            if (vorher == 0)
                continue;
            ++laender;
            g.dzSatztext = betrag(e.dzSatz[size_t(l)]);
            const double nachher = dzNach[i][size_t(l)];
            dzFrei += vorher - nachher;
            // Rounded per state before adding: two states with 101.00 each at 0.40 % give 0.40 +
            // 0.40 = 0.80, whereas 202.00 in one go would give 0.81.
            g.dzBetrag += Runden(e.dzSatz[size_t(l)] * nachher / 100);
        }
        // The loop leaves the rate of the last state it met; it is shown just when that was the
        // sole one.
        if (laender != 1)
            g.dzSatztext.clear();
        g.dzBetrag = Runden(g.dzBetrag);
        g.dzFreibetrag = Runden(dzFrei);
        g.dzNachFreibetrag = Runden(g.dzBasis - g.dzFreibetrag);
        g.dbBetrag = Runden(e.dbSatz * g.dbNachFreibetrag / 100);
        g.summe = Runden(g.dbBetrag + g.lohnsteuer + g.dzBetrag);
        r.gesamtsumme = Runden(r.gesamtsumme + g.summe);
        if (g.leer())
            continue;  // no rows, but the group counts for the grand total
        const QString fa = vb::Format(g.finanzamt, QStringLiteral("00"));
        const QString st = vb::Format(double(g.steuernummer), QStringLiteral("0000000"));
        r.zeilen.push_back(zeile({g.name, fa, st, QStringLiteral("Dienstgeberbeitrag"), betrag(g.dbBasis),
                                  betrag(g.dbFreibetrag), betrag(g.dbNachFreibetrag), betrag(e.dbSatz),
                                  betrag(g.dbBetrag)}));
        r.zeilen.push_back(zeile({QString(), QString(), QString(), QStringLiteral("DZ-Steuer"), betrag(g.dzBasis),
                                  betrag(g.dzFreibetrag), betrag(g.dzNachFreibetrag), g.dzSatztext,
                                  betrag(g.dzBetrag)}));
        r.zeilen.push_back(zeile({QString(), QString(), QString(), QStringLiteral("Lohnsteuer"), QString(), QString(),
                                  QString(), QString(), betrag(g.lohnsteuer)}));
        r.zeilen.push_back(zeile({QStringLiteral("Summe:"), QString(), QString(), QString(), QString(), QString(),
                                  QString(), QString(), betrag(g.summe), kSummencode}));
        r.zeilen.push_back(zeile({}));
    }
    // Counts all groups, including those left out above as empty, so a grand total can follow a
    // single visible group.
    if (gr.size() > 1)
        r.zeilen.push_back(zeile({QStringLiteral("Gesamtsumme:"), QString(), QString(), QString(), QString(), QString(),
                                  QString(), QString(), betrag(r.gesamtsumme), kSummencode}));
    // The 1 is the heading row, so this fills up to eight data rows. One group gives five rows and
    // no grand total, hence three blank ones are added.
    while (int(r.zeilen.size()) + 1 < kMindestzeilen)
        r.zeilen.push_back(zeile({}));
    return r;
}

std::vector<Lohnkontenabfrage::Zeile> Lesen(Datenbank& db, int jahr, int monat, int betrieb)
{
    Lohnkontenabfrage::Filter f;
    f.jahr = jahr;
    f.monat = monat;
    f.betrieb = betrieb;
    return Lohnkontenabfrage::Lesen(db, f);
}

QString Titel(int monat, int jahr)
{
    return U("Lohnabhängige Steuern im Monat ") + vb::Format(monat, QStringLiteral("00")) + u'/' + QString::number(jahr);
}

QString Hinweis()
{
    return U("Bitte kontrollieren Sie die ermittelten Bemessungen sowie die daraus errechneten Finanzamtsabgaben. "
             "Über Menü 'Sonstiges', Zeile 'Bemessungen Finanzamt' erhalten Sie dieselben Daten aufgeschlüsselt nach DN.");
}

// Element 12 depends on the firm field: "1" when it is hidden, the text as typed when it starts
// with a firm number other than 0, and "21" otherwise. Elements not set here stay empty strings,
// but all 16 exist.
QStringList Druckparameter(int monat, int jahr, bool feldSichtbar, const QString& feldText)
{
    QStringList p(16);
    p[0] = Titel(monat, jahr);
    p[1] = QStringLiteral("20<70<82<110<193<217<243<257<280<");
    p[2] = QStringLiteral("69<81<109<165<194<218<244<258<");
    p[3] = QStringLiteral("48<");
    p[4] = QStringLiteral("2");
    if (!feldSichtbar)
        p[12] = QStringLiteral("1");
    else if (BetriebAusText(feldText) != 0)
        p[12] = feldText;
    else
        p[12] = QStringLiteral("21");
    return p;
}

} // namespace Finanzamtsabgaben
