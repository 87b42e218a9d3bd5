#pragma once
// The wage slips for refunded unemployment-insurance contributions (record type 204, class 12):
// the tax offices of the payroll year, the employees with refunds of one tax office, and the batch
// of 980-character blocks (a header block and one block per chosen employee) queued as one outbox
// row. A new batch replaces a waiting batch of its kind; a sent row stays and a new one is added; a
// cancellation is refused while the original still waits, a new original while a cancellation
// waits.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class Datenbank;

namespace ALVLohnzettel {

constexpr int kBlocklaenge = 980;
constexpr int16_t kSatzart = 204;
constexpr int32_t kGruppe = 12;

inline const QString kKeineDatensaetze = QStringLiteral("Keine Datensätze festgestellt.");
inline const QString kVorgemerkt = QStringLiteral(
    "Die vorgemerkte Meldung können Sie über Menü 'Laufend', Zeile 'Krankenkassenmeldungen' für ELDA erstellen!");
inline const QString kOriginalWartet = QStringLiteral(
    "Die Lohnzettel haben Sie noch nicht an das Finanzamt weitergeleitet, Sie brauchen diese daher auch nicht zu "
    "stornieren. Entfernen Sie die Meldung aus den Vormerkungen!");
inline const QString kStornoWartet = QStringLiteral(
    "Sie haben noch ein Lohnzettel-Storno vorgemerkt. Übermitteln Sie dieses zuerst an das Finanzamt bzw. entfernen "
    "Sie die Meldung aus den Vormerkungen!");

struct Finanzamt {
    int finanzamt = 0;
    int32_t steuernummer = 0;
};
// The distinct pairs of the year, ordered by tax office and tax number.
std::vector<Finanzamt> FinanzaemterLesen(Datenbank& db, int jahr);

// One employee of the list: his months with a refund above 0.
struct Listenzeile {
    int dnNummer = 0;
    QString name;
    int vonMonat = 0;
    int bisMonat = 0;
    double summe = 0;    // rounded to cents
    double siebtel = 0;  // KZ 220
    double rest = 0;     // KZ 245
    QString svGruppe;    // group of the last listed month, "00"
    QString avab;        // character 31 of its settings
    bool senden = true;
};
// Ordered by employee number. Throws DatenbankFehler.
std::vector<Listenzeile> DienstnehmerLesen(Datenbank& db, const Finanzamt& fa, int jahr);
// The eight cells of the list ("JA"/"NEIN" in the last).
QStringList Zellen(const Listenzeile& z);

// The amount field: sign at `pos` ("-" or "+"), the cents as ten digits behind it; 0 writes nothing.
void BetragEintragen(QString& block, int pos, double wert);
// Blanks, then the zero fields of a block.
QString NullfelderSetzen();

// The social status code: 3; 2 for a workers' or accident-only group of an employee whose kind is
// not 5; 1 for an apprentice group; 6 when the last month's employment kind is 22. The group is
// taken as its base group (group mod 100).
int Sozialstatus(int svGruppe, int dnBeschaeftigungsart, int letzteArt);

// What one block takes besides the list line.
struct Blockangaben {
    int jahr = 0;
    Finanzamt fa;
    QStringList allgemein;  // the employee's general data split at "#"
    QString zuname, vorname;
    QString partnerVersNr;
    int kinder = 0;
    int status = 3;
    int dvFinanzamt = 0;
    int32_t dvSteuernummer = 0;
    int32_t dvDVRNummer = 0;
    double summe = 0;  // from the batch's own query
    bool storno = false;
};
QString Block(const Listenzeile& l, const Blockangaben& a);

struct Kopfangaben {
    Finanzamt fa;
    QString name, name2, strasse, plz, ort;
    int jahr = 0;
    int bloecke = 0;
};
QString Kopfblock(const Kopfangaben& k);
// The firm of the header: the highest row 1 to 21 with this tax office and number, else 0.
int FirmaZumFinanzamt(const Finanzamt& fa);

// The batch of the current folder and year for the chosen list lines: reads the rows under the
// folder's lock (given back on every way out), the employees from the index. The data set is
// empty when no block was built.
struct Stapel {
    QString datensatz;
    int bloecke = 0;
};
Stapel StapelBilden(const std::vector<Listenzeile>& gewaehlt, const Finanzamt& fa, bool storno);

enum class Ausgang { Vorgemerkt, Ersetzt, Abgelehnt, KeineDaten };
struct Ergebnis {
    Ausgang ausgang = Ausgang::Vorgemerkt;
    QString hinweis;
    int32_t id = 0;
};
// Builds the batch and queues it (one transaction of the general database). Throws DatenbankFehler
// and OrvMeldung (the trial copy, a refused lock).
Ergebnis Erstellen(const std::vector<Listenzeile>& liste, const Finanzamt& fa, bool storno);

} // namespace ALVLohnzettel

namespace ALVLohnzettel {
// For the tests: the batch fails after it has read its rows, while it holds the folder's lock.
void FehlerImStapelSetzen(bool an);
} // namespace ALVLohnzettel

namespace ALVLohnzettel {
// The print of the employee list: title, column positions, portrait, no folder line, fonts 8.
QStringList Druckoptionen(int ordner, const QString& firmenname, const QString& finanzamt, const QString& steuernummer);
} // namespace ALVLohnzettel
