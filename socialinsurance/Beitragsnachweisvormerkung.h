#pragma once
// What the contribution-statement window writes into the outbox and reads back of it: queuing the
// statement of a fund account, its correction and its cancellation, the status rows of the month
// and the open statement rows of a pair. Every write is one transaction through
// socialinsurance/Datenausgabe (refused in the trial copy, values bound) and matches the rows on
// folder, month, accounting year, fund and account: a row of the same month of the year before,
// which the outbox keeps until it is sent, is never touched. A statement that was sent is not
// replaced until it is cancelled; a queued statement that is cancelled is withdrawn instead.
#include "socialinsurance/Beitragsnachweissaetze.h"
#include "socialinsurance/Beitragsnachweisstand.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace Beitragsnachweisvormerkung {

inline const char* const kVormerkungMeldung =
    "Die vorgemerkte Meldung können Sie über Menü 'Laufend', Zeile 'Krankenkassenmeldungen' für ELDA erstellen!";
inline const char* const kKorrekturMeldung =
    "Die vorgemerkte Korrektur zur Beitragsnachweisung können Sie über Menü 'Laufend', Zeile "
    "'Krankenkassenmeldungen' für ELDA erstellen!";
inline const char* const kKorrekturErsetzenFrage =
    "Für diese Krankenkasse, Kontonummer und diesen Monat ist bereits eine Korrektur vorgemerkt. Wollen Sie sie "
    "durch die neue Korrektur ersetzen?";
inline const char* const kStornoFrage = "Sind Sie sicher, dass Sie die Beitragsnachweisung STORNIEREN wollen?";
inline const char* const kBereitsStorno = "Dieser Beitragsnachweis wurde bereits als Storno vorgemerkt!";
inline const char* const kStornoVorgemerkt = "Storno der Beitragsnachweisung vorgemerkt.";
inline const char* const kZurueckgezogen = "Die vorgemerkte Beitragsnachweisung wurde gelöscht.";
inline const char* const kBereitsGesendet =
    "Die Beitragsnachweisung wurde bereits gesendet. Stornieren Sie sie bitte zuerst, korrigieren Sie die "
    "Abrechnung(en) und senden Sie die Beitragsnachweisung neu!";
inline const char* const kBGNBereitsGesendet =
    "Die Datensätze wurden bereits gesendet. Erstellen Sie bitte zuerst die Storno-Meldung(en)!";
inline const char* const kFirmaFehlt = "Geben Sie bitte zuerst die Firmenstammdaten für den Gesamtbetrieb ein";

// Fund account, month and accounting year of one statement.
struct Konto {
    int ordner = 0;
    int monat = 0;
    int jahr = 0;
    int krankenkasse = 0;
    QString kontonummer;
};

// Every fund account of the folder's firms once, in the order of its first appearance in the fund
// list ("firm*fund*account*...#" records); records with fund 0 are left out. Any number of pairs.
std::vector<Beitragsnachweisstand::Paar> Paare(const QString& krankenkassenliste);

// The lowest firm keeping the fund account (0 when none) and the record head of its firm.
int Betrieb(int krankenkasse, const QString& kontonummer);
Beitragsnachweissaetze::Kopf Kopf(const Konto& k);

// The master data of the current firm (21 when the current firm is 0) are entered.
bool FirmendatenVorhanden();

enum class Ausgang { Vorgemerkt, Ersetzt, Zurueckgezogen, Storniert, NichtsGefunden };
struct Ergebnis {
    Ausgang ausgang = Ausgang::Vorgemerkt;
    QString meldung;
    int32_t id = 0;
};

// Queues the statement (Satzart 20, Gruppe 1, "##"): a queued statement or queued cancellation of
// the same account replaces its row. Throws OrvMeldung(kBereitsGesendet) while a sent statement
// of the account is not cancelled, OrvMeldung in the trial copy, DatenbankFehler.
Ergebnis StatementVormerken(const Konto& k, const QString& datensatz);

// True when a correction of the account waits to be sent.
bool KorrekturWartet(const Konto& k);
// Queues the correction (Satzart 21): a waiting correction of the account is overwritten (the
// window asks first). Refused in the trial copy.
Ergebnis KorrekturVormerken(const Konto& k, const QString& datensatz);

// Cancels the statement of the account: a sent one becomes Satzart 23 with "##", a queued one is
// withdrawn (deleted); without a statement row: NichtsGefunden with kBereitsStorno.
Ergebnis Stornieren(const Konto& k);

// The rows of type 20 and 23 of the folder and month in table order, for the status pass.
std::vector<Beitragsnachweisstand::Statuszeile> Statuszeilen(int ordner, int monat);
// Deletes the rows the status pass gives up (nothing in the trial copy).
void Aufraeumen(const std::vector<int32_t>& ids);

// The Satzarten (20, 21, 23) of the account's rows of the month and year not marked "#1#".
std::vector<int> OffeneSatzarten(const Konto& k);

} // namespace Beitragsnachweisvormerkung
