#include "app/basOrdnerOeffnen.h"

#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "app/Hauptmenue.h"
#include "app/basStart.h"
#include "data/Dateiablage.h"
#include "data/Datenbank.h"
#include "data/Datenbankrechte.h"
#include "data/InterneSicherung.h"
#include "data/basDatenbanken.h"
#include "data/Ordnerdatenbankpruefung.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "masterdata/basLohnarten.h"
#include "monthend/Zahlungslauf.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basExekution.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"

#include <QFileInfo>

namespace {

std::function<void()>& aktualisierenHaken()
{
    static std::function<void()> f;
    return f;
}
std::function<void()>& firmenfensterHaken()
{
    static std::function<void()> f;
    return f;
}
basOrdnerOeffnen::Anpassungsanzeige& anpassungsanzeigeHaken()
{
    static basOrdnerOeffnen::Anpassungsanzeige f;
    return f;
}
double gWartezeitBelegt = 2.0;
int gProbeWartezeitMs = kWartezeitAndereStationMs;
bool gOrdnerGesperrt = false;

void zuruecksetzen()
{
    gWartezeitBelegt = 2.0;
    gProbeWartezeitMs = kWartezeitAndereStationMs;
    gOrdnerGesperrt = false;
}
const bool kRegistriert = (KontextRuecksetzerRegistrieren(&zuruecksetzen), true);

} // namespace

namespace basOrdnerOeffnen {

using basLohnverrechnungLesen::GebuehrenDateiname;
using basLohnverrechnungLesen::OrdnerVerzeichnis;

void HauptfensterAktualisierenSetzen(std::function<void()> aktualisieren)
{
    aktualisierenHaken() = std::move(aktualisieren);
}

void FirmenfensterZeigenSetzen(std::function<void()> zeigen)
{
    firmenfensterHaken() = std::move(zeigen);
}

void AnpassungsanzeigeSetzen(Anpassungsanzeige anzeige)
{
    anpassungsanzeigeHaken() = std::move(anzeige);
}

void WartezeitBelegtSetzen(double sekunden, int probeMs)
{
    gWartezeitBelegt = sekunden;
    gProbeWartezeitMs = probeMs;
}

bool OrdnerGesperrt() { return gOrdnerGesperrt; }

void OrdnerDatenbankOeffnen()
{
    gOrdnerGesperrt = false;
    gKostenstellen.assign(10000, QString());
    basLohnarten::LohnartenLeeren();

    gDateipraefix = gAbrechnungsjahr == 2001 ? QStringLiteral("Lohn") : QStringLiteral("LohnE");
    const QString verzeichnis = OrdnerVerzeichnis();
    const QString pfad = verzeichnis + basDatenbanken::OrdnerDBDateiname(gOrdner, gAbrechnungsjahr);
    gVerbindungOrdnerDB = pfad;
    TemporaereDateienEntfernen(pfad);
    // A restore cut off between its exchanges is finished or undone before the folder is read.
    for (const QString& meldung : InterneSicherung::UnterbrocheneAbschliessen(verzeichnis))
        vb::MsgBox(meldung, vb::vbInformation + vb::vbOKOnly);
    // Listed and cleaned through the handle the working directory is held by.
    InterneSicherung::ResteEntfernen(Ortsrechte::Durchgriff(verzeichnis));
    // The payment file of a run killed before its check, in the transfer window's directory.
    Dateiablage::ResteEntfernen(Zahlungslauf::Vermerkpfad(), Zahlungslauf::Ausgabeverzeichnisse());
    // A restore's record that still names the folder's files (one that runs on another station, or
    // one the settling kept for the clerk): nothing of the folder is read until it is settled, but
    // a stand or a backup can still be brought back.
    if (const QString offen = InterneSicherung::OffeneRuecksicherung(verzeichnis, gOrdner, gAbrechnungsjahr); !offen.isEmpty()) {
        gOrdnerGesperrt = true;
        throw OrdnerUnbrauchbar(offen, vb::vbExclamation);
    }

    if (Ortsrechte::Vorhanden(pfad)) {
        int fehlschlaege = 0;
        for (;;) {
            const Datenbankzustand zustand = DatenbankPruefen(pfad, gProbeWartezeitMs);
            if (zustand == Datenbankzustand::Ansprechbar)
                break;
            // Waiting does not mend a damaged file, and nothing may be written into it.
            if (zustand == Datenbankzustand::Beschaedigt)
                throw ProgrammBeenden(BeschaedigtText(pfad), vb::vbCritical);
            basLohn::Warten(gWartezeitBelegt);
            if (fehlschlaege == 5) {
                throw ProgrammBeenden(QStringLiteral("Die Datenbank ist nicht ansprechbar. Bitte wiederholen Sie den Aufruf von Orv-Lohn"),
                                      vb::vbCritical);
            }
            ++fehlschlaege;
            vb::MsgBox(QStringLiteral("Datenbank ist im Moment nicht ansprechbar. Bitte einen Moment warten und sodann OK drücken."),
                       vb::vbExclamation + vb::vbOKOnly);
        }
        gOrdnerDBNeuAngelegt = 0;
        Datenbank db(pfad);
        // A file of a newer program is not touched: its newer data would be taken for data of this one.
        if (const auto neuer = basDatenbanken::NeuereOrdnerDBVersion(db)) {
            gOrdnerGesperrt = true;
            throw OrdnerUnbrauchbar(basDatenbanken::NeuereOrdnerDBText(pfad, *neuer), vb::vbCritical);
        }
        const bool mitVersion = db.tabelleVorhanden(QStringLiteral("DBVersion"));
        const bool mitZeile = mitVersion
                              && db.wert(QStringLiteral("SELECT COUNT(*) FROM \"DBVersion\"")).toInt() > 0;
        const int16_t version = basDatenbanken::FehlendeTabellenAnlegen(db);
        // A DBVersion table without a row keeps the version of the previous opening.
        if (!mitVersion || mitZeile)
            gOrdnerDBVersion = version;
        if (gOrdnerDBVersion < basDatenbanken::kOrdnerDBVersion) {
            // An upgrade can take minutes on a large folder: its window shows how far it is.
            basDatenbanken::Anpassungsfortschritt fortschritt;
            if (anpassungsanzeigeHaken())
                fortschritt = anpassungsanzeigeHaken()();
            const bool angepasst = basDatenbanken::OrdnerDBAktualisieren(db, gOrdnerDBVersion, fortschritt);
            fortschritt = nullptr;
            if (!angepasst) {
                gOrdnerGesperrt = true;
                throw OrdnerUnbrauchbar(QStringLiteral("Die Datenbank-Anpassung ist fehlgeschlagen bitte starten Sie Orv-Lohn nochmals!"),
                                        vb::vbCritical);
            }
        }
    } else {
        gOrdnerDBNeuAngelegt = -1;
        basDatenbanken::OrdnerDBErstellen(pfad);
    }
    // A folder of an earlier version lies there readable by every user of the machine.
    DatenbankrechteEinschraenken(pfad);

    {
        Datenbank db(pfad);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        gGebuehrenDatei = GebuehrenDateiname(gAbrechnungsjahr, gOrdner);

        Stationsdateien::OrdnerStatusVorbereiten(Stationsdateien::OrdnerStatusPfad(true), gOrdnerDBNeuAngelegt != 0,
                                                 gBetrieb);
        const int farbe = gFirmaFarbe[gBetrieb >= 1 && gBetrieb <= 20 ? gBetrieb : 21];
        gBetriebsfarbe = gFarbtabelle[static_cast<size_t>(farbe & 3)];

        basStart::StationAnmelden();

        basExekution::ExekutionswerteLaden();
        basKrankenkassen::SVWerteLaden();
        basDBDZKomSt::DBDZKomStWerteLaden();
        basLohnsteuer::LohnsteuerwerteLaden();

        basStammdaten::StammdatenEinlesen(db);
        basLohnarten::LohnartenLaden(db);

        Abfrage a(db, QStringLiteral("SELECT \"Betrieb\" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? GROUP BY \"Betrieb\""));
        a.bind(int(gAbrechnungsjahr)).ausfuehren();
        int anzahl = 0;
        while (a.naechste())
            ++anzahl;
        gAnzahlBetriebeImJahr = static_cast<uint8_t>(anzahl == 0 ? 1 : std::min(anzahl, 255));
    }

    if (aktualisierenHaken())
        aktualisierenHaken()();

    if (gOrdnerDBNeuAngelegt != 0) {
        // The new file is complete before it is compacted, and a compaction that fails (a full
        // disk) leaves it as it was: the folder stays open without it.
        try {
            DatenbankKomprimieren(pfad);
        } catch (const DatenbankFehler&) {
        }
        if (firmenfensterHaken())
            firmenfensterHaken()();
    }
}

bool OrdnerNeuOeffnenOderBeenden()
{
    try {
        OrdnerDatenbankOeffnen();
        return true;
    } catch (const OrdnerUnbrauchbar& f) {
        basFehler::FehlerMelden(f);
        if (aktualisierenHaken())
            aktualisierenHaken()();
        return false;
    } catch (const ProgrammBeenden& ende) {
        basFehler::FehlerMelden(ende);
        if (Hauptmenue::Haken().beenden)
            Hauptmenue::Haken().beenden();
        return false;
    }
}

} // namespace basOrdnerOeffnen
