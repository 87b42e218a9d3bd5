/*
 * Compares the change counters in the folder's status file with those in memory and reloads only
 * the data whose counter moved. The counters are read under a record lock, the data afterwards
 * from the folder database.
 */
#include "app/Nachladen.h"

#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "platform/Satzdatei.h"

using namespace Stationsdateien;

namespace basStart {

void AenderungenNachladen()
{
    if (gBetrieb == 0)
        return;
    const uint8_t zeiger = basLohn::Mauszeiger();
    basLohn::MauszeigerSetzen(11);
    // The destructor puts the former mouse pointer back on every way out, the early return and
    // exceptions included.
    struct Zeiger {
        uint8_t code;
        ~Zeiger() { basLohn::MauszeigerSetzen(code); }
    } zurueck{zeiger};

    const int16_t firmendatenVorher = gZaehlerFirmendaten;
    const int16_t stammdatenVorher = gZaehlerStammdaten;
    {
        Satzdatei status(OrdnerStatusPfad(true), kOrdnerStatusSatzlaenge);
        status.oeffnen();
        // Lock and file live only in this block, so neither is held during the database loads.
        Satzsperre sperre(status);
        const QByteArray satz = status.lesen(gBetrieb);
        gZaehlerFirmendaten = Satzfeld::Int16Lesen(satz, kStatusZaehlerFirmendaten);
        gZaehlerStammdaten = Satzfeld::Int16Lesen(satz, kStatusZaehlerStammdaten);
    }
    // If only the firm counter went from 4 to 5, the employees are not read again.
    if (firmendatenVorher == gZaehlerFirmendaten && stammdatenVorher == gZaehlerStammdaten)
        return;
    Datenbank db(gVerbindungOrdnerDB);
    if (stammdatenVorher != gZaehlerStammdaten)
        basStammdaten::StammdatenEinlesen(db);
    if (firmendatenVorher != gZaehlerFirmendaten) {
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        // Pay types and their follow-up definitions count as firm data: another station that
        // saved them raised the firm-data counters.
        basLohnarten::LohnartenLaden(db);
    }
}


} // namespace basStart
