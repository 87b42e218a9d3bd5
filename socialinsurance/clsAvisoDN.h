#pragma once
// One minimum-data registration made in advance (a row of `AvisoDienstnehmer`): the reading and
// deleting half that the employee window's take-over uses, and the values the take-over writes
// into the employee window.
#include <QDate>
#include <QString>

#include <cstdint>

class Datenbank;

class clsAvisoDN {
public:
    // An id above 0 reads that row (an id without row leaves the values empty); 0 or below is a
    // new registration dated today.
    void setID(Datenbank& db, int32_t id);
    int32_t ID() const { return m_id; }

    QString Familienname;
    QString Vorname;
    int16_t Betrieb = 0;
    QString Geschlecht;  // "1" male
    QString Versicherungsnummer;
    int16_t Krankenkasse = 0;
    QString KrankenkasseKontonummer;
    QDate Anmeldedatum;
    QString Beschaeftigungsort;
    int32_t PLZBeschaeftigungsort = 0;
    int32_t ID_Arbeitsstaette = 0;
    bool FallweiseBeschaeftigt = false;
    QString Fallweise_Beschaeftigungstage;

    // Deletes the row of that id (nothing when there is none). Throws DatenbankFehler.
    static void DienstnehmerLoeschen(Datenbank& db, int32_t id);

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

inline const QString kLoeschenFrage = QStringLiteral("Sollen die Daten das Mindestangaben-Dienstnehmers gelöscht werden?");

} // namespace AvisoUebernahme
