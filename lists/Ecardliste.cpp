/*
 * Builds the grid rows of the e-card fee list. Fuellen picks the employee numbers from the
 * in-memory index, reads their year entries with one query, and sends each text through Auswerten
 * and then Zeilen. Auswerten works through shared globals, so employees have to be evaluated one
 * after the other.
 */
#include "lists/Ecardliste.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "platform/vb.h"

#include <map>

namespace Ecardliste {

QString JaNein(int flag) { return flag == 1 ? QStringLiteral("JA") : QStringLiteral("NEIN"); }

std::vector<QStringList> Zeilen(const Dienstnehmer& d)
{
    std::vector<QStringList> z;
    if (!d.gebuehrImJahr)
        return z;
    const QString nr = QStringLiteral("%1").arg(d.nummer, 4, 10, QLatin1Char('0'));
    const QString name = d.zuname + u' ' + d.vorname;
    for (int p = 0; p < 3; ++p) {
        const Person& person = d.personen[size_t(p)];
        if (p > 0 && person.name.isEmpty())
            continue;
        const QString suffix = QString::number(p + 1);
        // The number is padded to four digits so that text order matches numeric order, and the
        // suffix keeps a family together: employee 42 gets the key 00421, his co-insured persons
        // 00422 and 00423.
        z.push_back(QStringList{p == 0 ? nr : QString(), p == 0 ? name : QString(), p == 0 ? QString() : person.name,
                                person.versicherungsnummer, JaNein(person.gebuehr),
                                person.gebuehr == 1 ? QStringLiteral("%1").arg(person.monat, 2, 10, QLatin1Char('0')) : QString(),
                                name + suffix, nr + suffix});
    }
    return z;
}

Dienstnehmer Auswerten(int nummer, const QString& zuname, const QString& vorname, const QString& text, int jahr)
{
    Dienstnehmer d;
    d.nummer = nummer;
    d.zuname = zuname;
    d.vorname = vorname;
    // The evaluation call does not carry the text, so the global must be set first. The gEcard
    // globals are copied straight afterwards, because the next employee's evaluation uses the same
    // ones.
    gDNJahresueberschreitend = text;
    basStammdaten::JahresueberschreitendeEintragungenAuswerten(int16_t(jahr), int16_t(nummer), gAustrittVorDezember,
                                                               gKirchenbeitrag, gFreibetragsbescheid, gVorbezuegeLaufend,
                                                               gVorbezuegeSZ);
    for (size_t p = 0; p < 3; ++p)
        d.personen[p] = {gEcardPersonen[p], gEcardVersNr[p], gEcardGebuehrEinbehalten[p], gEcardMonat[p]};
    d.gebuehrImJahr = std::any_of(gEcardAnzahlMonat.begin(), gEcardAnzahlMonat.end(), [](uint8_t n) { return n != 0; });
    return d;
}

std::vector<QStringList> Fuellen(const Dienstnehmerlisten::Filter& filter, const std::function<int(int)>& ausgeschieden)
{
    Dienstnehmerlisten::Filter f = filter;
    if (f.art == Dienstnehmerlisten::Art::Freie)
        f.art = Dienstnehmerlisten::Art::Alle;
    std::vector<int> nummern;
    // Unused numbers are skipped before the exit mark is asked for.
    for (int n = 1; n <= gMaxDNNummer && size_t(n) < gDNDaten.size(); ++n)
        if (!gDNDaten[size_t(n)].isEmpty() && Dienstnehmerlisten::Gelistet(Dienstnehmerlisten::AusIndex(n, ausgeschieden(n)), f))
            nummern.push_back(n);
    std::map<int, QString> texte;
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("SELECT \"DNNummer\", \"JahresüberschreitendeEintragungen\" FROM \"Stammdaten\" "
                                     "WHERE \"DNNummer\" BETWEEN 1 AND ? ORDER BY \"DNNummer\", \"ID\""));
        q.bind(gMaxDNNummer).ausfuehren();
        while (q.naechste())
            texte[q.wert(0).toInt()] = q.wert(1).toString();  // the last row of a number counts
    }
    std::vector<QStringList> zeilen;
    for (int n : nummern) {
        // A number without a database row gets an empty text here. An employee without a fee month
        // passes the filter but adds no rows, so the result can be empty.
        const auto z = Zeilen(Auswerten(n, gDNZuname[size_t(n)], gDNVorname[size_t(n)], texte[n], gAbrechnungsjahr));
        zeilen.insert(zeilen.end(), z.begin(), z.end());
    }
    return zeilen;
}

} // namespace Ecardliste
