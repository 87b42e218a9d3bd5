#pragma once
// Moving the stored months of the year from one assignment to another (tax office and tax number,
// municipality account, health insurer and account), one rule for the three assessment views:
// - refused to a user barred from "Stammdaten und Abrechnungen" (position 1 of the user's rights);
// - the matching rows are counted with a bound statement for the question;
// - after "Ja" one bound UPDATE in one write under the folder's lock, so that a failure leaves every
//   row as it was; the number of rows changed is returned.
// The window asks the question and shows the messages; this module shows nothing.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class Datenbank;

namespace Zugehoerigkeiten {

QString NichtBerechtigt();
QString KeineZeilen();
QString Erledigt();
// "Es werden 37 Abrechnungsmonate (Lohnkonten) geändert. Wollen Sie die Änderung durchführen?"
QString Frage(int zeilen);

// Whether the user may change payroll accounts (position 1 of the rights not set).
bool Berechtigt();

// The two statements of one reassignment with their values.
struct Aenderung {
    QString zaehlen;
    QVariantList zaehlWerte;
    QString aendern;
    QVariantList aenderWerte;
};

enum class Ausgang { NichtBerechtigt, KeineZeilen, Abgelehnt, Geaendert };
struct Ergebnis {
    Ausgang ausgang = Ausgang::Abgelehnt;
    int zeilen = 0;  // counted for the question, then changed
};

// Runs a reassignment: the right, the count, the question (`frage` with the count: true for "Ja"),
// the write. Throws DatenbankFehler or OrvMeldung (the folder is locked); nothing is changed then.
Ergebnis Durchfuehren(Datenbank& db, const Aenderung& a, const std::function<bool(int zeilen)>& frage);
// The assessment windows' way to run it: the question as a message box with "Nein" preselected,
// the refusals (no right, no rows) as their messages, an error reported under `schritt`. True
// when rows were changed (r.zeilen holds their number); the window says its own success message.
bool MitMeldungenDurchfuehren(const Aenderung& a, const QString& schritt, Ergebnis& r);

// Every row of the year with the old tax office and tax number (compared as numbers; a Null
// matches nothing) gets the new pair.
Aenderung Finanzamt(int jahr, int altFinanzamt, qint64 altSteuernummer, int neuFinanzamt, qint64 neuSteuernummer);

// Whether "&Änderung durchführen" is enabled: change mode on, an old tax office other than 0, the
// new pair complete and other than the old (tax office by number, tax number by text).
bool FinanzamtAendernFreigegeben(bool aendernModus, const QString& vonFinanzamt, const QString& vonSteuernummer,
                                 const QString& aufFinanzamt, const QString& aufSteuernummer);

// The firm data's tax offices: per firm row 1 to 21 with a tax office name the row number, the
// name, the tax office number "00" and the tax number "0000000".
std::vector<QStringList> FinanzamtFirmenzeilen(const std::array<QString, 22>& finanzamtName,
                                               const std::array<uint8_t, 22>& finanzamtnummer,
                                               const std::array<int32_t, 22>& steuernummer);

// ---- The health insurer

QString KrankenkasseErledigt();   // "Krankenkasse und / oder Kontonummer wunschgemäß abgeändert!"
QString ZeitraumUnrichtig();      // "Zeitraum unrichtig"
QString NurMonatsweise();         // "Das Ändern ist nur monatsweise möglich"

// The change months as typed: an empty or 0 first month means the whole year; otherwise
// 1 <= first <= last <= 12.
bool AenderungsmonateGueltig(const QString& vonMonat, const QString& bisMonat);
// The months after leaving the last month's field: a first month of 0 or above the last becomes
// the last month's text.
QString VonMonatNachBisMonat(const QString& vonMonat, const QString& bisMonat);

// Every row of the year with the wrong insurer and account (in the months `vonMonat` to
// `bisMonat` unless `vonMonat` is 0, of firm `betrieb` unless 0) gets the correct pair.
Aenderung Krankenkasse(int jahr, int falscheKasse, const QString& falschesKonto, int richtigeKasse,
                       const QString& richtigesKonto, int vonMonat, int bisMonat, int betrieb);
// Change mode on, both insurer numbers above 10 and the pairs different.
bool KrankenkasseAendernFreigegeben(bool aendernModus, int richtigeKasse, const QString& richtigesKonto, int falscheKasse,
                                    const QString& falschesKonto);

// ---- The municipality

QString GemeindeErledigt(int zeilen);  // "Kontonummer wunschgemäß abgeändert! ..." with the count
QString LehrlingeErledigt();           // "Bemessungen wunschgemäß gelöscht."
QString UnzulaessigeZeichen();         // a key with "#" or "<"

// Whether "Änderung durchführen" of the municipality is enabled: both PLZ at least 1000, a new
// account, a new key other than the old, and months that are not reversed or missing a last month.
bool GemeindeAenderungPruefen(const QString& vonPLZ, const QString& vonKonto, const QString& aufPLZ, const QString& aufKonto,
                              const QString& vonMonat, const QString& bisMonat);
// Every row of the year whose key equals `altSchluessel` without regard to case (the column's
// collation), in the months `vonMonat` to `bisMonat` unless `vonMonat` is 0, of firm `betrieb`
// unless 0, gets `neuSchluessel` as typed.
Aenderung Gemeinde(int jahr, const QString& altSchluessel, const QString& neuSchluessel, int vonMonat, int bisMonat,
                   int betrieb);
// The municipal-tax base 0 on every row of the year under the key whose SV group is an apprentice
// group and whose base is not 0 already; rows without SV group stay.
Aenderung Lehrlinge(int jahr, const QString& schluessel);

} // namespace Zugehoerigkeiten
