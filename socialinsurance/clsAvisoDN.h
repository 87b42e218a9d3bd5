#pragma once
// One person announced to the health insurer with the minimum data before he starts work (a row
// of `AvisoDienstnehmer` of the folder database): loaded by its key, saved, deleted, and its
// registration or cancellation queued in the outbox (socialinsurance/AvisoMeldung); the values the
// employee window's take-over writes into a new employee.
#include <QDate>
#include <QString>

#include <cstdint>

class Datenbank;
namespace AvisoMeldung { struct Ergebnis; }

class clsAvisoDN {
public:
    // An id above 0 loads that row (`Betrieb` is never read); an id without a row leaves the object
    // as it was, its `ID` included. 0 or below sets `Anmeldedatum` to today and changes nothing
    // else, `ID` included. Throws DatenbankFehler.
    void setID(Datenbank& db, int32_t id);
    void setID(int32_t id);  // on a connection of its own to the folder database
    int32_t ID() const { return m_id; }

    QString Familienname;
    QString Vorname;
    QString Geschlecht;  // "1" male
    QString Versicherungsnummer;
    int16_t Krankenkasse = 0;
    QString KrankenkasseKontonummer;
    QDate Anmeldedatum;
    QString Beschaeftigungsort;
    int32_t PLZBeschaeftigungsort = 0;
    int32_t ID_Arbeitsstaette = 0;
    bool FallweiseBeschaeftigt = false;
    // The firm a caller names for the queued row (the employee window's own notice); 0: none. The
    // table's column is written with the current firm and never read into it.
    int16_t Betrieb = 0;
    QString Fallweise_Beschaeftigungstage;

    // Writes the row `id`, or a new row when there is none, in one statement under the folder's
    // write lock. `Betrieb` is always the current firm (gBetrieb); the place of employment and its
    // postcode go back as they were loaded. The key of a new row is not read back: `ID` stays.
    // Throws DatenbankFehler, or OrvMeldung(kOrdnerBelegt).
    void DienstnehmerSpeichern(int32_t id) const;

    // Deletes the row of that id (nothing when there is none: another station was quicker). The
    // rows already queued for the person in the outbox stay. Throws DatenbankFehler.
    static void DienstnehmerLoeschen(Datenbank& db, int32_t id);
    // The same on a connection of its own, under the folder's write lock.
    static void DienstnehmerLoeschen(int32_t id);

    // Queues the registration (false) or its cancellation (true): AvisoMeldung::Vormerken.
    AvisoMeldung::Ergebnis AvisoMeldungVormerken(bool storno) const;

private:
    int32_t m_id = 0;
};

namespace AvisoUebernahme {

// What the employee window takes over from a registration.
struct Werte {
    QString zuname, vorname, versicherungsnummer;
    QString herrFrau;      // "H" for Geschlecht "1", else "F"
    QDate eintritt;        // the registration date
    int32_t arbeitsstaette = 0;  // item data of comArbeitsstätte
    QString krankenkasse, kontonummerKrankenkasse;
    bool fallweise = false;      // chkSV(10)
    QString fallweiseTage;       // txtFallweiseBeschäftigt, only when casual
    bool operator==(const Werte&) const = default;
};
Werte Uebernehmen(const clsAvisoDN& a);

inline const QString kLoeschenFrage = QStringLiteral("Sollen die Daten des Mindestangaben-Dienstnehmers gelöscht werden?");

} // namespace AvisoUebernahme
