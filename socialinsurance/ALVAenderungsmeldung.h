#pragma once
// The change notices made from the unemployment-insurance evaluation: the first listed month of
// each employment period is marked with the date the new group applies from; the user switches
// marks; each row marked "J" becomes one record of class "VM" (type 6, `Gruppe` 0) reporting the
// change of the contribution group to the group of column "Mögl.", queued in the outbox.
//
// One press is one transaction of the general database: a notice equal to one still waiting
// (same folder, firm, employee, type, group, name and date) is not queued again; a database error
// queues nothing.
#include "socialinsurance/ALVAuswertung.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace ALVAenderungsmeldung {

constexpr int kSatzlaenge = 1400;
constexpr int16_t kSatzart = 6;
constexpr int32_t kGruppe = 0;

inline const QString kVorgemerkt = QStringLiteral(
    "Die vorgemerkte(n) Meldung(en) können Sie über Menü 'Laufend', Zeile 'Krankenkassenmeldungen' für ELDA erstellen!");
inline const QString kKeineVorgemerkt = QStringLiteral("Es wurde keine Änderungsmeldung vorgemerkt.");

// Writes "Meldedatum" and "J" into the first listed row of each employment period.
void Markieren(ALVAuswertung::Ergebnis& e);
// The double click: an empty mark stays empty, "J" becomes "N", anything else "J".
QString Umschalten(const QString& marke);

// The fund number of the firm's insurer list ("firm*fund*account*...#" records) for the firm by
// number and the account by exact text; none when no entry matches or its fund is 0.
std::optional<int> KasseFinden(const QString& krankenkassenliste, int betrieb, const QString& konto);

// What the record holds.
struct Satzangaben {
    QString konto;
    QString firmenname;
    QString telefon;
    int dnNummer = 0;
    QString versicherungsnummer;
    QString zuname;
    QString vorname;
    QString gruppe;  // the code of column "Mögl."
    QDate datum;
};
QString Satz(const Satzangaben& a);

// The refusal for a row whose account is not among its firm's accounts.
QString KeineKasseText(const QString& zuname, const QString& vorname, const QDate& datum, const QString& konto);

// One marked row: its key, the group code and the date of column "Meldedatum".
struct Meldung {
    int32_t id = 0;
    QString gruppe;
    QDate datum;
};
// The marked rows of the grid (mark exactly "J"), in grid order.
std::vector<Meldung> MarkierteMeldungen(const ALVAuswertung::Ergebnis& e);

struct Ergebnis {
    int vorgemerkt = 0;
    int schonWartend = 0;
    QStringList hinweise;  // the refusals, in order (information boxes)
};
// Queues the notices of the current folder (gOrdner). Reads the rows from the folder database and
// the firm data of the firm arrays. Throws DatenbankFehler (nothing queued) and OrvMeldung in the
// trial copy.
Ergebnis Vormerken(const std::vector<Meldung>& meldungen);

} // namespace ALVAenderungsmeldung
