#pragma once
// What the times window's tests share: the folder of 2010 they work in and the employees in it, as
// the master data window stores them.
#include "Testdatenbanken.h"
#include "../ZeitenTestdienstnehmer.h"

#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basStartWerte.h"
#include "masterdata/basStammdatenAuswahl.h"

#include <functional>

namespace orvtest {

// The folder of 2010 in `arbeitsverzeichnis`, with the lists' services the window uses.
inline void Zeitenordner(const QString& arbeitsverzeichnis)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis, 1, 2010);
    gProgrammjahr = 2010;
    gMaxDNNummer = 9899;
    basStammdaten::ListendiensteSetzen(&basScrolllisten::ListeVorbereiten, &basScrolllisten::ListeAbschliessen);
}

// Employee `nummer`, "Max `zuname`" of kind `art`, employed from `eintritt` to `austritt` (null:
// none), the entitlement options off and the entitlements "1<>"; `anpassen` may change the row and
// the employment before they are stored. False when the sample employee is missing.
inline bool ZeitendienstnehmerEinfuegen(
    int nummer, const QString& zuname, QDate eintritt, QDate austritt = {}, char art = '0',
    const std::function<void(StammdatenZeile&, StammdatenListen::UnterbrechungenEingabe&)>& anpassen = {})
{
    Datenbank db(gVerbindungOrdnerDB);
    std::optional<StammdatenZeile> z = Zeitendienstnehmer(db, nummer, zuname, art);
    if (!z)
        return false;
    OhneAnspruchsoptionen(*z);
    z->Ansprueche = QStringLiteral("1<>");
    StammdatenListen::UnterbrechungenEingabe u;
    u.neu = true;
    u.eintritt = eintritt;
    u.austritt = austritt;
    if (anpassen)
        anpassen(*z, u);
    MitBeschaeftigungEinfuegen(db, *z, u);
    return true;
}

} // namespace orvtest
