#pragma once
// The minimum-data registration of a person announced before he starts work: the 450-character
// record of class "MA" and its queuing in the outbox (socialinsurance/Datenausgabe), with the
// check of the rows of the same person still waiting there.
//
// Record types: 30 registration, 31 its cancellation, 32 and 33 the same for a casual employee.
// The check looks at the waiting rows of the current folder, the row's firm, employee number 10000,
// class 10, the same outbox name and the same insurance number or birth date (positions 101 to 118
// of the record); sent rows (no longer "##") are never touched. A registration replaces every
// waiting registration of the person (one remains) and is refused while a cancellation waits; a
// cancellation replaces waiting cancellations and is refused while a registration waits. Check,
// replacement and insert are one transaction of the general database: a refusal or an error
// leaves the outbox as it was.
#include "socialinsurance/clsAvisoDN.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>

namespace AvisoMeldung {

constexpr int32_t kDNNummer = 10000;  // above the employee numbers 1 to 9999
constexpr int32_t kGruppe = 10;       // class "MA"
constexpr int kSatzlaenge = 450;

inline const QString kAnmeldungNichtWeitergeleitet = QStringLiteral(
    "Die Mindestangaben-Anmeldung haben Sie noch nicht an die Krankenkasse weitergeleitet, Sie brauchen diese "
    "daher auch nicht zu stornieren. Entfernen Sie die Meldung aus den Vormerkungen!");
inline const QString kAnmeldungUeberschrieben = QStringLiteral(
    "Die Mindestangaben-Anmeldung ist unter 'Krankenkassenmeldungen' bereits vorgemerkt und wird überschrieben");
inline const QString kStornoUeberschrieben = QStringLiteral(
    "Die Storno-Mindestangaben-Anmeldung ist unter 'Krankenkassenmeldungen' bereits vorgemerkt und wird überschrieben");
inline const QString kStornoNochVorgemerkt = QStringLiteral(
    "Sie haben noch eine Storno-Mindestangaben-Anmeldung vorgemerkt. Übermitteln Sie diese zuerst an die Krankenkasse "
    "bzw. entfernen Sie die Meldung aus den Vormerkungen!");
inline const QString kVorgemerkt = QStringLiteral(
    "Die vorgemerkte Meldung können Sie über Menü 'Laufend', Zeile 'Krankenkassenmeldungen' für ELDA erstellen!");

// 30 to 33 by the cancellation flag and casual employment.
int16_t Satzart(bool storno, bool fallweise);
// The outbox name: surname, a blank and first name, cut to 35 characters, then "##".
QString DNName(const QString& familienname, const QString& vorname);

// What the record takes besides the person.
struct Umfeld {
    QString firmenname;  // of the current firm
    QString plz, ort;    // of the person's workplace; empty without one
    QDate heute;
    QTime zeit;          // the creation stamp's time
};
// The 450 characters (positions 1 to 20 blank for the send run).
QString Satz(const clsAvisoDN& p, const Umfeld& u);

// What the queuing did.
enum class Ausgang {
    Vorgemerkt,  // queued, nothing was waiting
    Ersetzt,     // queued in place of waiting rows of the same kind
    Abgelehnt,   // refused: nothing queued, nothing changed
};
struct Ergebnis {
    Ausgang ausgang = Ausgang::Vorgemerkt;
    QString hinweis;     // the text of the check's box (OK, no icon); empty when none
    int entfernt = 0;    // waiting rows replaced
    int32_t id = 0;      // the queued row
};

// The check and the queuing for the current folder; the firm of the row is the person's `Betrieb`
// when it is 1 or above, else gBetrieb. Reads the workplace, the firm name and the clock. Shows
// nothing: the caller shows `hinweis`, then kVorgemerkt with the information icon when queued.
// Throws DatenbankFehler (nothing changed) and OrvMeldung in the trial copy.
Ergebnis Vormerken(const clsAvisoDN& p, bool storno);

} // namespace AvisoMeldung
