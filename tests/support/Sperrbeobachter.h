#pragma once
// What the writers do with the folder's write lock and the change counters, as a test sees it: the
// guards asked for and ended since `merken`, the change counters of the current firm raised since
// then, and a lock refused as if a living station kept the folder.
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "platform/Satzdatei.h"
#include "Dateien.h"

namespace orvtest {

class Sperrbeobachter {
public:
    Sperrbeobachter() = default;
    // The counts start again from here.
    void merken()
    {
        const Stationsdateien::Sperrzaehler z = Stationsdateien::SperrzaehlerLesen();
        m_angefragt = z.angefragt;
        m_beendet = z.beendet;
        m_stammdaten = zaehler(Stationsdateien::kStatusZaehlerStammdaten);
        m_firmendaten = zaehler(Stationsdateien::kStatusZaehlerFirmendaten);
    }
    int gesperrt() const { return Stationsdateien::SperrzaehlerLesen().angefragt - m_angefragt; }
    int freigegeben() const { return Stationsdateien::SperrzaehlerLesen().beendet - m_beendet; }
    // Raises of the employee and firm-data counters of the current firm.
    int stammdatenGemeldet() const { return zaehler(Stationsdateien::kStatusZaehlerStammdaten) - m_stammdaten; }
    int firmendatenGemeldet() const { return zaehler(Stationsdateien::kStatusZaehlerFirmendaten) - m_firmendaten; }
    // While set, every guard is refused with the message kOrdnerBelegt.
    static void verweigern(bool an) { Stationsdateien::SperreVerweigern(an); }
    // Another station registered in folder `ordner` (0: none) in record `satz` of the working
    // directory's station file, as the station counts read it.
    static void andereStation(int16_t ordner, int satz = 4)
    {
        Satzdatei datei(Stationsdateien::AngemeldetPfad(), Stationsdateien::kAngemeldetSatzlaenge);
        datei.aendern(satz, [ordner](QByteArray& s) {
            Satzfeld::Int16Schreiben(s, Stationsdateien::kAngemeldetOrdner, ordner);
            Satzfeld::TextSchreiben(s, Stationsdateien::kAngemeldetName, Stationsdateien::kAngemeldetNameBreite,
                                    ordner ? QStringLiteral("anderer/Benutzer") : QString());
        });
        datei.schliessen();
    }

private:
    static int zaehler(int feld)
    {
        const QString pfad = Stationsdateien::OrdnerStatusPfad(true);
        if (gBetrieb <= 0 || !Besteht(pfad))
            return 0;
        Satzdatei datei(pfad, Stationsdateien::kOrdnerStatusSatzlaenge);
        datei.oeffnen();
        const int wert = Satzfeld::Int16Lesen(datei.lesen(gBetrieb), feld);
        datei.schliessen();
        return wert;
    }
    int m_angefragt = 0, m_beendet = 0, m_stammdaten = 0, m_firmendaten = 0;
};

} // namespace orvtest
