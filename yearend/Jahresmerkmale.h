#pragma once
// The employees of the annual returns and the completeness check of the year's payroll runs.
//
// The year marks of an employee are one text of 32 characters (empty: not listed):
//   1-12  per month: 0 before the employment period, 1 expected, 2 expected and settled,
//         3 settled although not expected
//   13    contribution-base statement due, 14 wage slip due, 15 free service contract (1 or 0)
//   16-20 start of the period still open at 31 December, packed day number "00000"
//   21-22 SV group, 23 sole-earner mark (character 31 of the settings), 24-25 tax office,
//   26-32 tax number, all of the employee's last row of the year.
// The wage slips, the notices and the contribution-base statement read these marks.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class Datenbank;

namespace Jahresmerkmale {

constexpr int kMerkmallaenge = 32;

struct Dienstnehmer {
    int nummer = 0;
    QString name;
    QString monate;  // "04 - 12"
    // the columns of the check
    QString beschaeftigungNummer;
    QString bgn;
    QString lohnzettel;
    QString mitteilungen;
    QString anmerkung;
};

struct Finanzamtspaar {
    int finanzamt = 0;
    int32_t steuernummer = 0;
    bool erstellt = false;  // "Ja": a firm with this pair marked the year's wage slips as created
};

struct Stand {
    int jahr = 0;
    std::vector<QString> merkmale;  // by employee number 0 to 9999
    QString unterbrochen;           // character n-1: "1" when employee n's periods were joined
    QString svVorjahr;              // character n-1: "1" when listed for the previous year's bases only
    std::vector<Dienstnehmer> liste;
    // after the check
    bool geprueft = false;
    std::vector<Finanzamtspaar> paare;
    bool freieDienstvertraege = false;
    // the first pair's state when a firm carries it: true enables correction and cancellation
    std::optional<bool> korrekturFreigabe;

    const QString& merkmal(int dn) const;
    bool unterbrochenBei(int dn) const;
    bool nurVorjahr(int dn) const;
};

// The employees of the year `jahr` (gAbrechnungsjahr): the open period at 31 December from the
// employee index, the free service contracts of the year (kinds 12 to 15) and, before 2004, the
// employees with year-spanning bases of the previous year (listed last). Reads under the folder's
// lock. Throws DatenbankFehler.
Stand Laden(Datenbank& db, int jahr);

// One pass over the year's rows: completes the marks, fills the check's columns, the pairs of tax
// office and tax number (without limit) and the options. Throws DatenbankFehler.
void Pruefen(Datenbank& db, Stand& s);

// Applies the check's rows (one per payroll row, in the order employee, employment, month) to the
// marks; the part of Pruefen without database, for the tests.
struct Kontozeile {
    int dnNummer = 0;
    int monat = 0;
    int beschaeftigungNummer = 0;
    int beschaeftigungsart = 0;
    QString einstellungen;
    int svGruppe = 0;
    int krankenkasse = 0;
    int finanzamt = 0;
    int32_t steuernummer = 0;
};
void Auswerten(Stand& s, const std::vector<Kontozeile>& zeilen);

// "1 Monat nicht abger.", "3 Monate nicht abger." or "" for the months still expected.
QString Anmerkung(const QString& merkmal);

} // namespace Jahresmerkmale
