/*
 * Chooses and stores the station's printer settings. The window offers Druckerliste, preselects an
 * entry through Vorauswahl and hands the result to Speichern, which sets the globals first and
 * derives the stored entries from them.
 */
#include "admin/Druckereinstellung.h"

#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/Druckflaeche.h"
#include "platform/Einstellungsspeicher.h"
#include "print/basDrucker.h"

namespace Druckereinstellung {

QStringList Druckerliste()
{
    QStringList liste;
    for (const QString& name : druck::Druckgeraete::Namen())
        if (basDrucker::DruckerVerwendbar(name))
            liste << name;
    return liste;
}

int Vorauswahl(const QStringList& liste, const QString& gespeichert, const QString& standard)
{
    // The saved printer is sought through the whole list before the default one gets its turn:
    // with "Laser A" saved as "laser a", entry "Laser A" wins even if the default printer stands
    // above it.
    for (const QString& ziel : {gespeichert, standard}) {
        if (ziel.isEmpty())
            continue;
        for (int i = 0; i < liste.size(); ++i)
            if (liste[i].toUpper() == ziel.toUpper())
                return i;
    }
    return -1;
}

void Speichern(const Wahl& wahl)
{
    if (!wahl.drucker.isEmpty()) {
        gDruckername = wahl.drucker;
        Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("Druckername"),
                                          wahl.drucker);
    }
    if (wahl.papiergroesse)
        gDruckPapiergroesse = static_cast<int16_t>(*wahl.papiergroesse);
    if (wahl.papierzufuhr)
        gDruckPapierzufuhr = static_cast<int16_t>(*wahl.papierzufuhr);
    gOhneSenkrechteStriche = wahl.ohneStriche ? 1 : 0;
    // Taken from the globals, not from `wahl`: a size or bin that was not selected is written
    // again with its previous value. The entries must be set before EinstellungenSpeichern runs.
    gDivDaten[0] = QString::number(gDruckPapierzufuhr);
    gDivDaten[1] = QString::number(gDruckPapiergroesse);
    gDivDaten[2] = QString::number(gOhneSenkrechteStriche);
    basHardwareinformationen::EinstellungenSpeichern();
}

} // namespace Druckereinstellung
