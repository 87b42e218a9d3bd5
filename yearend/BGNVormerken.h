#pragma once
// What the annual returns write: the batch of wage slips or notices of one tax office and tax
// number as one outbox row (a second batch of the same pair replaces the waiting row), the mark of
// the firms that the year's wage slips were created, and the contribution-base and workplace
// records of one fund, account and year, queued or turned into cancellations.
//
// Every set of outbox writes is one transaction on the general database through
// socialinsurance/Datenausgabe, which refuses the trial copy. A contribution-base statement that
// was sent is never replaced: it is cancelled first. A workplace row belongs to the year in its
// record text (positions 47-50); rows with a month belong to the leavers' notices and are never
// touched here.
#include "yearend/Beitragsgrundlagen.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace Jahresvormerkung {

inline const char* const kVormerkungGespeichert =
    "Die vorgemerkte Meldung können Sie über Menü 'Laufend', Zeile 'Krankenkassenmeldungen' für ELDA erstellen!";
inline const char* const kZuerstStornieren =
    "Wenn Sie BGN-Meldungen bereits gesendet haben und die Meldungen wiederholen müssen, dann müssen Sie zuerst die "
    "gesendeten stornieren.";

// A failure point before each commit, for the tests ("Stapel", "Vormerken", "Stornieren",
// "Lohnzettelmarke"); an empty function removes it.
using Fehlerhaken = std::function<void(const QString& schritt)>;
void FehlerhakenSetzen(Fehlerhaken haken);

// ---- The batch of wage slips (Satzart 202, Gruppe 8) or notices (203, Gruppe 9)
struct Stapelauftrag {
    bool mitteilungen = false;
    bool korrektur = false;
    bool storno = false;
    int finanzamt = 0;
    int32_t steuernummer = 0;
    int jahr = 0;
    QString datensatz;
};
struct Stapelergebnis {
    int32_t id = 0;
    bool ersetzt = false;       // a waiting row of the same pair was overwritten
    bool markeGesetzt = true;   // wage slips: the firms' mark of the year was written
};
// Stores the batch; for wage slips then marks the firms 1 to 20 of the pair with the year
// (`LohnzettelAbgegeben` and gLohnzettelAbgegeben) in one write under the folder's lock. A failure
// of the mark is reported in the result (the batch stays queued). Throws OrvMeldung in the trial
// copy and DatenbankFehler when the outbox cannot be written (nothing stored).
Stapelergebnis StapelVormerken(const Stapelauftrag& a);

// ---- Contribution-base and workplace records
struct BGNAuftrag {
    int krankenkasse = 0;
    QString kontonummer;
    int jahr = 0;
};
// Replaces the waiting rows of fund, account and year by the prepared records (after 2006 also
// the workplace rows of that year). Refused with kZuerstStornieren when a statement row of type 40
// was sent. Returns the number of records queued.
int BGNVormerken(const BGNAuftrag& a, const std::vector<Beitragsgrundlagen::Vorbereitet>& saetze);
// Sent rows become cancellations (42, workplace rows 46) waiting to be sent; rows never sent are
// deleted, waiting cancellations stay. Returns the number of rows turned into cancellations.
int BGNStornieren(const BGNAuftrag& a);
QString StornoMeldung(int anzahl);

// ---- The status column of the fund list
struct Kassenstatus {
    int krankenkasse = 0;
    QString kontonummer;
    QString status;
};
// Per fund and account of the firms: "noch nicht erstellt", "Gesendet", "Storno gemeldet",
// "Meldung(en) vorgem." or "Storno vorgem." by the first outbox row of the year found.
std::vector<Kassenstatus> Meldungsstatus(int jahr);

// The name column of a queued row from the record: surname (160-194) and first name (230-271).
QString NameAusSatz(const QString& bgnSatz, int grenze);

} // namespace Jahresvormerkung
