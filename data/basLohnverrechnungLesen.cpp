/*
 * Holds the results of opening a folder, resets them with the context, and derives names from the
 * working directory, year and folder number.
 */
#include "data/basLohnverrechnungLesen.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"


int16_t gOrdnerDBNeuAngelegt = 0;
int16_t gOrdnerDBVersion = 0;
QString gGebuehrenDatei;
uint8_t gAnzahlBetriebeImJahr = 1;

namespace {


// The firm count restarts at 1, its lower limit, not at 0.
void zuruecksetzen()
{
    gOrdnerDBNeuAngelegt = 0;
    gOrdnerDBVersion = 0;
    gGebuehrenDatei.clear();
    gAnzahlBetriebeImJahr = 1;
}
const bool kRegistriert = (KontextRuecksetzerRegistrieren(&zuruecksetzen), true);

} // namespace

namespace basLohnverrechnungLesen {

QString OrdnerVerzeichnis()
{
    return gInKopie ? gArbeitsverzeichnis + QStringLiteral("Kopien/") : gArbeitsverzeichnis;
}

QString GebuehrenDateiname(int16_t jahr, int16_t ordner)
{
    // Before 2005 the year is left out, so those years share one name per folder.
    if (jahr >= 2005)
        return QStringLiteral("Geb%1_%2.Dat").arg(jahr).arg(ordner);
    return QStringLiteral("Geb%1.Dat").arg(ordner);
}

bool DatenbankAnsprechbar(const QString& pfad)
{
    return DatenbankPruefen(pfad) == Datenbankzustand::Ansprechbar;
}

} // namespace basLohnverrechnungLesen
