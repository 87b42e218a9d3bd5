#pragma once
// The employees the times tests work on: copies of sample employee 9900 under ordinary numbers,
// employed as the employment list of the master data window writes it, and their times as the
// capture stores them.
#include "Testdienstnehmer.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/Zeitenerfassung.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"

#include <optional>

namespace orvtest {

// Sample employee 9900 as employee `nummer` of firm `betrieb`, "Max `zuname`", a worker of group 1,
// with the option text filled to 90 places and the kind of employee `art` at its position 20; none
// when the sample is missing.
inline std::optional<StammdatenZeile> Zeitendienstnehmer(Datenbank& db, int nummer, const QString& zuname,
                                                          char art = '0', int betrieb = 1)
{
    std::optional<StammdatenZeile> z = Musterzeile(db);
    if (!z)
        return z;
    z->DNNummer = nummer;
    z->Betrieb = betrieb;
    z->Zuname = zuname;
    z->Vorname = QStringLiteral("Max");
    z->Beschaeftigungsart = 1;
    z->SVGruppe = 1;
    QString e = z->Einstellungen.leftJustified(90, u'0');
    e[19] = QLatin1Char(art);
    z->Einstellungen = e;
    return z;
}

// The entitlement options, positions 70 to 74 of the option text, all off.
inline void OhneAnspruchsoptionen(StammdatenZeile& z)
{
    for (int i = 69; i < 74; ++i)
        z.Einstellungen[i] = u'0';
}

// Inserts `z` with the employments `u` composes, its entry and exit date taken from `u`.
inline void MitBeschaeftigungEinfuegen(Datenbank& db, StammdatenZeile z, const StammdatenListen::UnterbrechungenEingabe& u)
{
    const auto r = StammdatenListen::UnterbrechungenZusammensetzen(u);
    z.Unterbrechungen = r.text;
    z.BeschaeftigungNummer = r.beschaeftigungNummer;
    z.Eintrittsdatum = u.eintritt;
    z.Austrittsdatum = u.austritt;
    StammdatenZeilen::Einfuegen(db, z);
}

// A one-day row of employment `beschaeftigung` in firm 1 as the capture stores it, its entitlement
// year reckoned from the entry `eintritt` by work year or, with `kalenderjahr`, by calendar year.
inline void EintagesZeitSpeichern(Datenbank& db, int dn, int beschaeftigung, int lohnart, int jahr, int monat, int tag,
                                  double menge, const QDate& eintritt, bool kalenderjahr = false)
{
    Zeitenerfassung::Zeile z;
    z.dnNummer = dn;
    z.beschaeftigungNummer = beschaeftigung;
    z.betrieb = 1;
    z.jahr = jahr;
    z.monat = monat;
    z.lohnart = lohnart;
    z.vonTag = tag;
    z.bisTag = tag;
    z.menge = menge;
    z.jahrAnsprueche = Zeitenerfassung::JahrAnsprueche(lohnart, jahr, monat, tag, eintritt, kalenderjahr, false);
    Zeitenerfassung::ZeileSpeichern(db, z);
}

// Reads the folder's employees, firms and pay types as the times window finds them, then stands on
// month `monat` of 2010 in firm 1: the read sets the month anew.
inline void OrdnerdatenLaden(Datenbank& db, int monat)
{
    basStammdaten::StammdatenEinlesen(db);
    basFirmenstammdaten::FirmenstammdatenLaden(db);
    basLohnarten::LohnartenLaden(db);
    gAbrechnungsjahr = 2010;
    gAbrechnungsmonat = monat;
    gBetrieb = 1;
}

} // namespace orvtest
