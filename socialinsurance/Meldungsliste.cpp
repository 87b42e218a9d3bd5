/*
 * Turns the stored notifications into the list of those still to be sent and sorts out the
 * outdated ones. LesenUndBereinigen reads the rows, has Auflisten divide them, and then passes the
 * outdated IDs to Datenausgabe::Umschreiben. Auflisten itself changes no stored data; folder
 * names, filter and year come in as arguments. The shared settings, such as the current folder and
 * settlement year, are read only in OrdnerAuswahl and LesenUndBereinigen.
 */
#include "socialinsurance/Meldungsliste.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "platform/vb.h"

namespace Meldungsliste {

using Datenausgabe::Zeile;

Filter AlleFilter()
{
    Filter f;
    f.fill(true);
    return f;
}

// Starts from the general text of the record type and replaces it where group and the mark carried
// in the employee name show a correction or cancellation: group 8 with "K" is a corrected yearly
// wage slip, with "S" a cancelled one.
QString ArtDerMeldung(const Zeile& z)
{
    QString art = Datenausgabe::SatzartBezeichnung(z.satzart);
    const QString marke = Datenausgabe::NameTeilen(z.dnName).marke;
    // Tested in this order; a later match wins.
    if (z.monat == 0 && z.satzart == 40)
        art = QStringLiteral("Lohnzettel SV (Jahres-BGN)");
    if (z.gruppe == 6 && marke == QStringLiteral("2"))
        art = QStringLiteral("Korr. od.Storno Lohnzettel Finanz");
    if (z.gruppe == 8 && marke == QStringLiteral("K"))
        art = QStringLiteral("Korrektur Jahreslohnzettel Finanz");
    if (z.gruppe == 8 && marke == QStringLiteral("S"))
        art = QStringLiteral("Storno Jahreslohnzettel Finanz");
    if (z.gruppe == 9 && marke == QStringLiteral("K"))
        art = QStringLiteral("Korrektur Mitteilungen");
    if (z.gruppe == 9 && marke == QStringLiteral("S"))
        art = QStringLiteral("Storno Mitteilungen");
    if (z.gruppe == 12 && marke == QStringLiteral("S"))
        art = QString::fromUtf8("Storno §69(5)-Lohnzettel");
    return art;
}

// The positions count from 1, mid() from 0. For group 1 the month is read at mid(112, 2) and the
// year right behind it at mid(114, 4). For other groups the result is false and both outputs keep
// their values.
bool Zeitraum(const Zeile& z, int& monat, int& jahr)
{
    int pm = 0;
    if (z.gruppe == 1)
        pm = 113;
    else if (z.gruppe == 6)
        pm = 106;
    else if (z.gruppe == 2)
        pm = 125;
    else
        return false;
    monat = int(vb::Val(z.datensatz.mid(pm - 1, 2)));
    jahr = int(vb::Val(z.datensatz.mid(pm + 1, 4)));
    return true;
}

bool Veraltet(const Zeile& z, int abrechnungsjahr)
{
    if (!Datenausgabe::Versandt(z))
        return false;  // a pending row is never purged, whatever its period
    int monat = 0, jahr = 0;
    if (!Zeitraum(z, monat, jahr))
        return false;
    // With settlement year 2024 a sent row of August 2023 is outdated, one of September 2023 is
    // not.
    return jahr < abrechnungsjahr - 1 || (jahr == abrechnungsjahr - 1 && monat < 9);
}

namespace {

QString ordnerzelle(int ordner, const std::function<QString(int)>& ordnername)
{
    // Folder 7 named "Muster" gives "007 Muster"; the whole cell is cut to 30 characters.
    return (QStringLiteral("%1").arg(ordner, 3, 10, QLatin1Char('0')) + QLatin1Char(' ') + ordnername(ordner)).left(30);
}

// The numeric values of items 0 and 1 of the employer list behind a leaver's wage slip.
void finanzamtUndSteuernummer(const QString& datensatz, int32_t& finanzamt, int32_t& steuernummer)
{
    // value() yields an empty text for a missing item, so a short record gives 0 for both numbers.
    const QStringList liste = datensatz.mid(980).split(QLatin1Char('#'));
    finanzamt = int32_t(vb::Val(liste.value(0)));
    steuernummer = int32_t(vb::Val(liste.value(1)));
}

} // namespace

// zellen, schluessel, listenZeilen and zeilen grow together, so one index means the same
// notification in all four. The ID lists per group are separate and shorter.
Ergebnis Auflisten(const std::vector<Zeile>& zeilen, const Filter& filter, int abrechnungsjahr,
                   const std::function<QString(int)>& ordnername)
{
    Ergebnis e;
    for (const Zeile& z : zeilen) {
        const Datenausgabe::NameUndMarke nm = Datenausgabe::NameTeilen(z.dnName);
        if (!nm.listbar)
            continue;
        // Must precede the test for sent rows: only sent rows can be outdated, and that test would
        // drop them before they were collected. The filter plays no part in this.
        if (Veraltet(z, abrechnungsjahr)) {
            e.bereinigen.push_back(z.id);
            continue;
        }
        if (Datenausgabe::Versandt(z))
            continue;
        const int index = Datenausgabe::Filterindex(z.gruppe);
        // A negative index means the group has no filter entry; such rows are not listed.
        if (index < 0 || !filter[size_t(index)])
            continue;
        QStringList c;
        c << ordnerzelle(z.ordner, ordnername) << QString::number(z.betrieb) << ArtDerMeldung(z)
          << (z.monat > 0 ? QString::number(z.monat) : QStringLiteral("--"))
          << (z.dnNummer == 0 ? QStringLiteral("---") : nm.name)
          << (z.krankenkasse > 0 ? QStringLiteral("%1").arg(z.krankenkasse, 2, 10, QLatin1Char('0')) + QStringLiteral(", ")
                                       + z.kontonummer
                                 : QString())
          << QStringLiteral("J");
        e.zellen.push_back(c);
        e.schluessel.push_back(z.id);
        e.listenZeilen.push_back({z.krankenkasse, z.gruppe, z.kontonummer.trimmed()});
        e.zeilen.push_back(z);
        switch (z.gruppe) {
        case 6: {
            // The two zeros are placeholders that the next call fills from the record.
            Austrittslohnzettel a{z.ordner, 0, 0, z.id};
            finanzamtUndSteuernummer(z.datensatz, a.finanzamt, a.steuernummer);
            e.austrittsLohnzettel.push_back(a);
            break;
        }
        case 8: e.jahresLohnzettelIDs.push_back(z.id); break;
        case 9: e.mitteilungenIDs.push_back(z.id); break;
        case 12: e.par69Abs5IDs.push_back(z.id); break;
        default: break;
        }
    }
    return e;
}

// No folder is named while gDatenverarbeiterAktiv is set; otherwise the selection is the current
// folder.
std::optional<int16_t> OrdnerAuswahl()
{
    if (gDatenverarbeiterAktiv)
        return std::nullopt;
    return gOrdner;
}

Ergebnis LesenUndBereinigen(const Filter& filter)
{
    Datenbank db(gVerbindungAllgemeinDB);
    const std::vector<Zeile> zeilen = Datenausgabe::Lesen(db, OrdnerAuswahl());
    Ergebnis e = Auflisten(zeilen, filter, gAbrechnungsjahr, [](int o) {
        // A folder number outside the table gets an empty name instead of an access beyond its
        // end.
        return o >= 0 && o < int(gOrdnerBezeichnung.size()) ? gOrdnerBezeichnung[size_t(o)] : QString();
    });
    // In a copy the stored rows stay untouched, yet the outdated ones are missing from the list
    // there too.
    if (!e.bereinigen.empty() && !gInKopie) {
        std::vector<Datenausgabe::Aenderung> weg;
        for (int32_t id : e.bereinigen)
            weg.push_back({id, true});
        Datenausgabe::Umschreiben(weg);
    }
    return e;
}

} // namespace Meldungsliste
