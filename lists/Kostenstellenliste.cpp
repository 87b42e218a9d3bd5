/*
 * Turns the folder's cost centre catalogue and the employee index held in memory into grid rows.
 * Fuellen reads the catalogue text from the database, walks the index, filters the employees and
 * passes both to Zeilen, which turns employee -> centres into centre -> employees and then follows
 * the catalogue's order. The index globals must be loaded before Fuellen is called; parsing and
 * row building work on their arguments alone.
 */
#include "lists/Kostenstellenliste.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "platform/vb.h"

namespace Kostenstellenliste {

std::optional<std::vector<Katalogeintrag>> KatalogLesen(const QString& text)
{
    // Only the exact text "0" gives none; an empty text gives an empty catalogue and so a list
    // without rows.
    if (text == QLatin1String("0"))
        return std::nullopt;
    std::vector<Katalogeintrag> k;
    QStringList posten = text.split(u'#');
    posten.removeLast();
    for (const QString& p : posten) {
        const int tab = p.indexOf(u'\t');
        // Without a tab, left(-1) returns the whole item, so the number is still read and the name
        // stays empty.
        k.push_back({int(vb::Val(p.left(tab))), tab >= 0 ? p.mid(tab + 1) : QString()});
    }
    return k;
}

std::map<int, double> Zuordnungen(const QString& dnDaten)
{
    std::map<int, double> z;
    const QString abschnitt = dnDaten.split(QChar(0xA7)).value(3).split(u'#').value(0);
    QStringList eintraege = abschnitt.split(u'*');
    eintraege.removeLast();
    for (const QString& e : eintraege) {
        const QStringList f = e.split(u'+');
        // emplace leaves an existing key alone, which is what makes the first entry of a number
        // count.
        z.emplace(int(vb::Val(f.value(0))), basLohn::CentInBetrag(f.value(1)));
    }
    return z;
}

std::vector<QStringList> Zeilen(const std::vector<Katalogeintrag>& katalog, const std::vector<Dienstnehmer>& dienstnehmer)
{
    // one pass: centre -> its employees in ascending number with their share
    std::map<int, std::vector<std::pair<const Dienstnehmer*, double>>> jeZentrum;
    for (const Dienstnehmer& d : dienstnehmer)
        for (const auto& [zentrum, anteil] : d.zentren)
            jeZentrum[zentrum].push_back({&d, anteil});
    std::vector<QStringList> zeilen;
    for (const Katalogeintrag& k : katalog) {
        // A catalogue centre without employees gets no row, and a centre that only an employee
        // names is not listed.
        auto it = jeZentrum.find(k.nummer);
        if (it == jeZentrum.end())
            continue;
        bool erste = true;
        for (const auto& [d, anteil] : it->second) {
            if (erste && !zeilen.empty())
                zeilen.push_back(QStringList{QString(), QString(), QString(), QString()});
            zeilen.push_back(QStringList{erste ? QString::number(k.nummer) + u' ' + k.name : QString(),
                                         QString::number(d->nummer), d->name, vb::CStr(anteil)});
            erste = false;
        }
    }
    return zeilen;
}

std::optional<std::vector<QStringList>> Fuellen(const Dienstnehmerlisten::Filter& filter,
                                                const std::function<int(int)>& ausgeschieden)
{
    QString text;
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("SELECT \"Kostenstellen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = ?"));
        q.bind(1).ausfuehren();
        if (q.naechste())
            text = q.wert(0).toString();
    }
    const auto katalog = KatalogLesen(text);
    if (!katalog)
        return std::nullopt;
    Dienstnehmerlisten::Filter f = filter;
    if (f.art == Dienstnehmerlisten::Art::Freie)
        f.art = Dienstnehmerlisten::Art::Alle;
    f.betrieb = gBetrieb;
    std::vector<Dienstnehmer> dn;
    // Slot n belongs to employee number n, so slot 0 is left out; the ascending walk gives the
    // order within a centre.
    for (int n = 1; n <= gMaxDNNummer && size_t(n) < gDNDaten.size(); ++n) {
        if (gDNDaten[size_t(n)].isEmpty())
            continue;
        Dienstnehmerlisten::Kandidat k = Dienstnehmerlisten::AusIndex(n, ausgeschieden(n));
        k.beschaeftigungsart = std::max(k.beschaeftigungsart, 1);
        k.eintritt = QDate();  // the entry year does not matter here
        if (!Dienstnehmerlisten::Gelistet(k, f))
            continue;
        dn.push_back({n, gDNZuname[size_t(n)] + u' ' + gDNVorname[size_t(n)], Zuordnungen(gDNDaten[size_t(n)])});
    }
    return Zeilen(*katalog, dn);
}

} // namespace Kostenstellenliste
