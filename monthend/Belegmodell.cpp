/*
 * Lays a computed voucher out as text rows for two grids: four columns for the posting grid, six
 * for the grid by cost centres, whose last two hold the number and amount of each sub-line. Both
 * views start from the same four-cell row and only read the voucher, so the sums shown are the
 * stored ones and not a total of the rows.
 */
#include "monthend/Belegmodell.h"

#include "Grundlagen/basLohn.h"
#include "monthend/Buchungsmaske.h"

namespace Buchungsbeleg {

namespace {

QString betrag(double w) { return basLohn::BetragFormatieren(w); }

// Row data 1 marks the net line alone; heading and sum rows share its bold code but keep 0.
Gitterzeile zeile(const Belegzeile& z)
{
    Gitterzeile g;
    g.zellen = {z.text, z.konto, betrag(z.soll), betrag(z.haben)};
    if (z.art == Zeilenart::Netto) {
        g.code = kZeilencodeFett;
        g.zeilendaten = 1;
    }
    return g;
}

Gitterzeile ueberschrift()
{
    return {{QStringLiteral("Lohnabhängige Abgaben:"), QString(), QString(), QString()}, kZeilencodeFett, 0};
}

void unterzeilen(std::vector<Gitterzeile>& r, const Belegzeile& z)
{
    for (const Unterzeile& u : z.kostenstellen)
        r.push_back({{QString(), QString(), QString(), QString(), QString::number(u.kostenstelle), betrag(u.betrag)}, QString(), 0});
}

// Takes a row of four cells; one that already has six would end up with eight and no longer fit
// the grid.
Gitterzeile breit(Gitterzeile g)
{
    g.zellen << QString() << QString();
    return g;
}

} // namespace

std::vector<Gitterzeile> BuchenZeilen(const Beleg& b)
{
    std::vector<Gitterzeile> r;
    for (const Belegzeile& z : b.buchungen)
        r.push_back(zeile(z));
    if (b.abgabenblock) {
        r.push_back({{QString(), QString(), QString(), QString()}, QString(), 0});
        r.push_back(ueberschrift());
        for (const Belegzeile& z : b.abgaben)
            r.push_back(zeile(z));
    }
    r.push_back({{QStringLiteral("Summen:"), QString(), betrag(b.summeSoll), betrag(b.summeHaben)}, kZeilencodeFett, 0});
    return r;
}

std::vector<Gitterzeile> KostenstellenGesamtZeilen(const Beleg& b)
{
    std::vector<Gitterzeile> r;
    for (const Belegzeile& z : b.buchungen) {
        // A line without text is left out together with its cost-centre sub-lines.
        if (z.text.isEmpty())
            continue;
        Gitterzeile g = breit(zeile(z));
        g.code.clear();  // the lines are copied cell by cell
        g.zeilendaten = 0;
        r.push_back(g);
        unterzeilen(r, z);
    }
    // Blank row and heading are added here without asking for `abgabenblock`, so they appear even
    // above an empty levy list.
    r.push_back(breit({{QString(), QString(), QString(), QString()}, QString(), 0}));
    r.push_back(breit(ueberschrift()));
    for (const Belegzeile& z : b.abgaben) {
        r.push_back(breit(zeile(z)));
        unterzeilen(r, z);
    }
    r.push_back({{QStringLiteral("Summen:"), QString(), betrag(b.summeSoll), betrag(b.summeHaben), QString(), QString()}, QString(), 0});
    return r;
}

QString NichtZugeordnetText(const Beleg& b, const std::function<QString(int)>& name)
{
    if (b.nichtZugeordnet.empty())
        return {};
    // A number alone says little to a clerk who set up the mask by name.
    QStringList n;
    for (int x : b.nichtZugeordnet) {
        // A default-constructed `name` tests false, which leads to the lookup of the posting mask.
        const QString bezeichnung = (name ? name(x) : Buchungsmaske::Lohnartbezeichnung(x)).trimmed();
        n << (bezeichnung.isEmpty() ? QString::number(x) : QString::number(x) + u' ' + bezeichnung);
    }
    return QStringLiteral("Folgende Lohnarten haben Sie nicht zugeordnet: ") + n.join(QStringLiteral(", "));
}

QString BuchenFormat()
{
    return QStringLiteral("<Buchungstext:                       |^Kto.Nr.  |>Betrag Soll        |>Betrag Haben   |");
}

QString KostenstellenGesamtFormat()
{
    return QStringLiteral("<Buchungstext:        |^Kto.Nr.  |>Betrag Soll        |>Betrag Haben   | Kost. |> Betrag         |");
}

} // namespace Buchungsbeleg
