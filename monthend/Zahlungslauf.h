#pragma once
// The payment-order run: the payees marked in the transfer list become the payment-order file,
// their payments are recorded in their payment histories and the firm's counter of files per day
// moves on.
//
// The run is all or nothing. Under the folder's write lock and in one transaction it reads every
// listed payee's master-data row again, leaves out the one whose month entry changed since the
// list was read (another station paid or marked him), composes the file in memory, writes it
// beside the target, stores the histories and the counter (only fields 2 and 3 of the firm's
// `Diverses`, read again inside the lock), notes the file, commits and then puts the file in place
// (Dateiablage: an earlier file of the target is kept under a dated name). A failure before the
// commit rolls back and removes the file.
#include "data/Dateiablage.h"
#include "masterdata/Firmenbanken.h"
#include "monthend/Zahlungsauftrag.h"
#include "monthend/Zahlungsempfaenger.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Zahlungslauf {

inline constexpr const char* kErstellt = "Datei wunschgemäß erstellt";
inline constexpr const char* kBereitsErstellt =
    "Die Datei für die markierten Dienstnehmer wurde bereits von einer anderen Station erstellt; ihre Zahlung ist dort "
    "vermerkt. Es wurde keine Datei geschrieben:";

// A row of the transfer grid as it stands: RowData and the columns 0 to 5.
struct Zeile {
    int dn = 0;
    QString dnText, name, anschrift, betrag, zweck, mark;
};

// The rows taken, by employee number: marked "J" or with a negative amount; of an employee listed
// twice the last row wins.
std::map<int, const Zeile*> Markierte(const std::vector<Zeile>& zeilen);

// Days from 1 January of the payroll year to the issue date (negative in the year before).
int Tagnummer(int jahr, const QDate& ausstellungsdatum);

// The counter of the day after one more file: 1 on a new day, else one more.
struct Tageszaehler {
    int tag = 0;
    int zaehler = 0;
};
Tageszaehler Weiterzaehlen(const Tageszaehler& gespeichert, int tag);

struct Auftrag {
    std::vector<Zeile> zeilen;
    int jahr = 0;   // the payroll year
    int monat = 0;  // the month the list was read for
    QDate ausstellungsdatum;
    QDate abbuchungsdatum;
    QString verwendungszweck;
    Firmenbanken::Bank bank;
    bool mai2003 = false;
    bool abrechnung = false;
    Zahlungsempfaenger::Optionen optionen;  // which stored statement the payment details take
    int ordner = 1;
    int firma = 1;                          // index of the firm's row (1 to 21)
    QString firmenname;
    QString zielpfad;
    // The target as it was when the user agreed to replace it (or found none); a file that
    // appeared or changed since is refused. Unset: as it is when the run begins.
    std::optional<Dateiablage::Stand> vorgefunden;
    QDateTime jetzt;
};

struct Ergebnis {
    qint64 laenge = 0;
    int bezahlt = 0;                 // payees in the file
    int vermerkt = 0;                // histories changed
    std::vector<QString> uebersprungen;  // "0012 Muster Eva": paid or marked meanwhile elsewhere
    Tageszaehler zaehler;
    QString referenz;
    QString firmaDiverses;           // the firm's stored `Diverses`
    QString beiseite;                // the name the earlier file of the target keeps, "" for none
};

// The run. Throws (nothing stored, no file) on any failure; OrvMeldung(kOrdnerBelegt) when the
// folder's lock is refused; OrvFehler(Bereitsmeldung) when every listed payee was paid or marked
// meanwhile on another station and nothing is left to write.
Ergebnis Ausfuehren(const Auftrag& a, const Zahlungsempfaenger::OffeneBetraege& offen);

// The note a run cut off between its file and its commit left beside the folder's database:
// settled when the transfer window opens. True when one was settled. A note that names a file
// outside the window's directory (Ausgabeverzeichnisse), or is not this user's own, is refused
// with OrvMeldung and stays.
bool OffeneDateiAbschliessen();
QString Vermerkpfad();
// The directory the transfer window writes its file to, from its setting: where a note may name
// files.
QStringList Ausgabeverzeichnisse();

// "… bereits von einer anderen Station erstellt …" with the payees named.
QString Bereitsmeldung(const Ergebnis& e);
// The closing message: "Datei wunschgemäß erstellt", with the earlier file kept aside and the
// payees left out named.
QString Abschlussmeldung(const Ergebnis& e);

// Test support: called with "Datei" and "Bestaetigen" before each step; a hook that throws makes
// that step fail.
void FehlerhakenSetzen(std::function<void(const QString&)> haken);

} // namespace Zahlungslauf
