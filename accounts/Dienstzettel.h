#pragma once
// The employment-terms letter ("Dienstzettel"): composed from the master data as 24 formatted
// lines, either the letter at the start of employment (kind 0) or the one about a change of the
// contract (kind 1), put into a rich-text document for the user to edit, and printed with the
// firm's letterhead, one job per copy. Nothing of it is stored.
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class OrvDrucker;
class QTextDocument;

namespace Dienstzettel {

inline constexpr int kZeilen = 24;

struct Zeile {
    QString text;          // may hold TABs and CR LF of its own
    int ausrichtung = 0;   // 0 left, 2 centred
    int schriftgroesse = 0;// points; 0 means 11
    int schriftstil = 0;   // 0 normal, 1 bold, 2 bold and underlined
    int tabulator = 0;     // one tab stop in twips; 0 = the line sets none
    bool operator==(const Zeile&) const = default;
};
using Brief = std::array<Zeile, kZeilen>;

// What the letter takes of the employee, his firm and the moment of composing.
struct Daten {
    QStringList allgemein;          // the employee's general data split at "#" (field 0: options)
    QString zuname;                 // gDNZuname
    QString nameMitTitel;           // title in front, length 60
    QString diverses;               // gDNDiverses
    int beschaeftigungNummer = 0;   // the current employment
    QDate eintritt;
    QDate austritt;                 // null: no exit
    double stundenMonatlich = 0;
    QMap<QString, QString> arbeitsorte;  // workplace key "ID<n>" -> its town
    double urlaubsanspruch = 0;     // of the payroll year; 0: none
    QString firmaOrt;
    int32_t firmaDVRNummer = 0;
    QString firmenname;
    QDate heute;
    int abrechnungsjahr = 0;
    bool folgemonat = false;        // the option "Folgemonat"
};

// The 24 lines of kind 0 (start of employment) or 1 (change of contract).
Brief Zusammenstellen(int art, const Daten& d);

// The value of "Entgelt fällig am:" from the pay day at positions 87 and 88 of the options.
QString Zahltag(const QString& einstellungen, bool folgemonat);
// The value of "Urlaubsanspruch:": "" for 0, else the amount and "Stunden" (above 50) or "Tage".
QString Urlaubsanspruch(double wert);
// The start of the employee provision of employment `beschaeftigungNummer` from field 2 of the
// miscellaneous data ("M" then items "<employment>+<day number>*"); null before 2003, for no match
// and for a day number of 0. The last matching item counts.
QDate Vorsorgebeginn(const QString& diverses, int beschaeftigungNummer, int abrechnungsjahr);
// The vacation entitlement of the payroll year from the stored entitlement records: the vacation
// value of employment `beschaeftigungNummer` in the latest year not after `abrechnungsjahr` whose
// value is not 0; 0 when there is none.
double UrlaubsanspruchAusAnspruechen(const QString& ansprueche, int beschaeftigungNummer, int abrechnungsjahr);

// The data of employee `dnNummer` from the employee index (his data are unpacked) and the firm
// data of firm `firma`; the caller gives what the window holds.
Daten DatenAusIndex(int dnNummer, int firma, const QDate& eintritt, const QDate& austritt, double stundenMonatlich,
                    const QMap<QString, QString>& arbeitsorte, bool folgemonat);
// The towns of the folder's workplaces under the key "ID<n>". Throws DatenbankFehler.
QMap<QString, QString> ArbeitsorteLesen();

// Empties the document and inserts the lines with their formats in the document's font; a tab
// stop stays in force until a line sets another one.
void Einfuegen(QTextDocument& dokument, const Brief& brief);

// Prints the letterhead and the letter (rich text) as one job on paper at 25 mm. False when the
// job did not start (no printer) or could not be sent (its PDF file not written), after its message.
bool Drucken(OrvDrucker& dru, const QString& briefkopf, const QString& brief);
// The print buttons: the letter `exemplare` times, each copy a job of its own; the number of jobs
// started (none for 0).
int ExemplareDrucken(OrvDrucker& dru, const QString& briefkopf, const QString& brief, int exemplare);

} // namespace Dienstzettel
