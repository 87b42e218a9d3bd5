#pragma once
// Keeping and deleting an employee. The save takes the employee window's values after its checks
// as a plain struct, writes the employee's row in one transaction under the folder's write lock
// (the stored texts it keeps read inside that transaction, so what a payroll run just wrote
// survives), refreshes the employee's index entry after the commit and tells the other stations.
// The delete removes an employee never settled, checked again under the lock. Both refuse, with a
// message, while the user's right 1 bars the employee's master data. Neither shows anything: the
// window shows what they throw or return.
#include "masterdata/StammdatenListen.h"
#include "masterdata/StammdatenOptionen.h"
#include "masterdata/StammdatenZeile.h"
#include "platform/Fehler.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace StammdatenSchreiben {

// One line of benefits in kind.
struct Sachbezug {
    QString bezeichnung;          // txtBezeichnungSachbezug(i)
    double betrag = 0;            // txtSachbezug(i)
    bool steuerpflichtig = false; // chkSteuerpflichtig(i)
    bool svPflichtig = false;     // chkSVPflichtig(i)
};

// The window's values as the save writes them, after the checks have prepared theirs (the
// employment kind's SV group, the exit reason, the apprenticeship code). Texts as typed; the save
// trims the blanks of every text column but the notes. An empty date is a null QDate.
struct Eingabe {
    int dnNummer = 0;  // txtDNNummer
    int betrieb = 0;
    QString zuname, vorname, titel, strasse, plz, ort;
    bool lku = false;  // chkLKU
    double familienbeihilfe = 0, kinderabsetzbetrag = 0;
    QDate lehrzeitende;
    QString lehrzeitdauerUndGruppe = QStringLiteral("00");
    QString telefon, email, versicherungsnummer, funktion;
    bool zahlungBank = false;  // optZahlung(0): "&über unten angeführte Bank"
    QString bank;
    int blz = 0;
    QString kontonummer;
    double gehalt = 0, neuerBezug = 0;
    QDate neuerBezugAb;
    double stundensatz = 0, kvLohn = 0;
    QString landeskennzeichen;
    int staat = 0;
    double basisUeberstunden = 0, basisMehrarbeit = 0, prozentsatzMehrarbeit = 0, prozentsatzTZMehrarbeit = 0;
    double sonstigeUeberstunden = 0, davonSteuerpflichtig = 0, davonSteuerfrei = 0;
    int svGruppe = 0;  // mSVGruppe
    int beschaeftigungsart = 0, krankenkasse = 0;
    QString kontonummerKrankenkasse, wieVerwandt, wieBeteiligt;
    double stundenMonatlich = 0;
    std::optional<int> arbeitsstaette;  // the workplace chosen in comArbeitsstätte
    double pendlerfreibetrag = 0;
    QDate pendlerfreibetragBis;
    double bru = 0, gewerkschaft = 0;
    QString notizen;  // txtNotizen, as typed
    std::array<double, 4> einbehaltBetrag{};
    std::array<QDate, 4> einbehaltBis;
    std::array<QString, 2> einbehaltText;  // rows 2 and 3
    std::array<Sachbezug, 3> sachbezuege;
    QDate eintritt, austritt;
    int austrittsgrund = 0;
    int vordienstzeiten = 0, malusMonat = 0, malusJahr = 0;
    double malusBetrag = 0;
    QString kollektivvertrag;
    int monatFallweise = 0;
    QString fallweise;  // txtFallweiseBeschäftigt
    double uzAnspruch = 0, wrAnspruch = 0, basisSZ = 0;
    double vorbezuegeFreiwilligeAbfindungen = 0;
    std::array<double, 3> altersteilzeit{};
    // What the packed texts are composed from; the stored parts are filled in by the save, and so
    // are entry, exit and "DV bleibt aufrecht" of the periods, exit and kind of the options, and
    // name and insurance number of the year's e-card record, from the fields above.
    StammdatenOptionen::EinstellungenEingabe einstellungen;
    StammdatenOptionen::UZWREingabe uzwr;
    StammdatenListen::StehendeLohnarten lohnarten;
    StammdatenListen::UnterbrechungenEingabe unterbrechungen;
    StammdatenListen::DiversesEingabe diverses;
    StammdatenListen::JahreseintragEingabe jahreseintrag;
};

// The row a save writes: the stored row (none for a new number) with every column the window
// owns set from the input, the packed texts composed with what they keep of the stored ones.
struct Zeilenergebnis {
    StammdatenZeile zeile;
    bool abmeldungFamilienhospizGeleert = false;  // the window empties its deregistration field
};
Zeilenergebnis ZeileSetzen(const std::optional<StammdatenZeile>& gespeichert, const Eingabe& e, int abrechnungsjahr);

struct Ergebnis {
    bool gespeichert = false;  // true once the row is written (a refused lock throws before)
    StammdatenZeile zeile;     // the row as stored, read back
    bool abmeldungFamilienhospizGeleert = false;
};
// The whole save. Refuses a sample employee (number 9900 or above while they are not open to
// changes) and a user barred by right 1 with an OrvMeldung before anything is taken. A value too
// long for its column, or any database error, is thrown after the transaction rolled back and
// the lock was given back: nothing is written and the index stays as it was.
Ergebnis Speichern(const Eingabe& e);

// ---- Delete

enum class Loeschergebnis {
    Geloescht,
    Abgerechnet,   // a payroll account was stored meanwhile: nothing deleted
};
// The question before, and the message after a delete, with the number as typed.
QString LoeschFrage(const QString& dnNummerText);
QString LoeschMeldung(const QString& dnNummerText);
inline const QString kInzwischenAbgerechnet = QStringLiteral(
    "Für diesen Dienstnehmer wurde inzwischen eine Abrechnung gespeichert. Seine Stammdaten können nicht gelöscht werden.");
// Deletes the employee's row, time entries, heavy-work periods and sick notes in one transaction
// under the lock, after checking again that no payroll account of his exists; afterwards clears
// his index entry and raises the change counter. A refused lock throws OrvMeldung(kOrdnerBelegt). Refuses sample numbers and a user barred by right
// 1 with an OrvMeldung. A database error is thrown with nothing deleted.
Loeschergebnis Loeschen(int dnNummer);

// Right 1 of the current user: "1" at the first position of his rights bars employee master data.
bool StammdatenRechtGesperrt();
inline const QString kRechtGesperrt =
    QStringLiteral("Sie sind nicht berechtigt, Stammdaten von Dienstnehmern zu ändern oder zu löschen.");
inline const QString kMusterdienstnehmer =
    QStringLiteral("Daten von Musterdienstnehmern können nicht abgeändert/gespeichert werden!");

} // namespace StammdatenSchreiben
