#pragma once
// The annual contribution bases of one fund and contribution account: per employee with a
// statement due and per group (0 workers and salaried, 2 marginal, 4 others; before 2004 also
// 10, 12, 14 with the previous year's year-spanning bases) the running base, the special-payment
// base, the part-pay base and days, the provision base with its amount, each with its months; the
// grid of the statement (title row "11000", lines, sum row "11005", empty row) and per line the
// 450-character contribution-base record and the 300-character workplace record.
//
// Persons known only from `DiverseDaten` (kind 100) get the free numbers 9800 to 9899 for the run;
// their names live in the run's own table, the employee index is never written.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

class Abfrage;
class Datenbank;
#include "masterdata/clsArbeitsstaette.h"
namespace Jahresmerkmale { struct Stand; }

namespace Beitragsgrundlagen {

constexpr int kHoechstzahlZeilen = 1000;

// The program version's year (kHauptversion); a statement of a later payroll year is shown but
// prepares no record. Tests set another year; 0 returns to kHauptversion.
void VersionsjahrSetzen(int jahr);
int Versionsjahr();

struct Kontozeile {
    int monat = 0;
    int svGruppe = 0;
    double BemessungSVlfd = 0, BemessungSVVorher = 0, SVBemessungLfdJahresueberschreitend = 0;
    double BemessungTeilentgelt = 0, BemessungSVSZ = 0, SVBemessungSZJahresueberschreitend = 0;
    int TageTeilentgelt = 0;
    double Mitarbeitervorsorgebeitrag = 0;
    double kuendigungBis = 0;  // date serials, 0 for none
    double urlaubBis = 0;
};

// A group, its kind code and the slot the code is kept in.
struct Einordnung {
    int gruppe = 0;
    int art = 0;
    int slot = 0;
};
Einordnung GruppeDerZeile(int svGruppe, bool vorjahr);

struct Gruppenwerte {
    double lfd = 0, sz = 0, te = 0, mv = 0;
    int teTage = 0;
    int von = 0, bis = 0, mvVon = 0, mvBis = 0;  // 0: not set
};

// The bases of one employee from his rows of the payroll year (ordered by month) and, before
// 2004, his previous year's rows with year-spanning bases; the kind codes of the four slots.
struct Dienstnehmerwerte {
    std::map<int, Gruppenwerte> gruppen;
    std::array<int, 4> arten{};
    bool gelesen = false;
};
// The columns of `Lohnkonten` a Kontozeile is read from (in this order) and the reading of one
// result row from column `ab` on.
QString Zeilenspalten();
Kontozeile ZeileLesen(const Abfrage& a, int ab);

void ZeilenAuswerten(Dienstnehmerwerte& w, const std::vector<Kontozeile>& jahr, const std::vector<Kontozeile>& vorjahr);

// One line of the statement.
struct Linie {
    int gruppe = 0;
    int dnNummer = 0;
    int art = 0;
    double lfd = 0, sz = 0, mv = 0, mvBetrag = 0, te = 0;  // rounded as shown
    int teTage = 0;
    int von = 0, bis = 0, mvVon = 0, mvBis = 0;
};

// What the records take of the person and the firm.
struct Personenangaben {
    QString zuname, vorname, versicherungsnummer;
    bool sonderzahlungsanspruch = false;  // holiday or Christmas bonus entitlement
    int arbeitsstaette = 0;
};
struct Firmenangaben {
    QString kontonummer;
    int krankenkasse = 0;
    QString firmenname, telefon;
    int finanzamt = 0;
    int32_t steuernummer = 0;
    int jahr = 0;
};
// "0012/31.01.2011/1532": employee number, today and the time of `jetzt`.
QString Referenz(int dnNummer, const QDateTime& jetzt);
QString BGNSatz(const Linie& l, const Personenangaben& p, const Firmenangaben& f, const QString& referenz);
QString ArbeitsstaettenSatz(const Linie& l, const Personenangaben& p, const Firmenangaben& f, const QString& referenz,
                            const clsArbeitsstaette* arbeitsstaette, const QDate& heute);

struct Vorbereitet {
    int dnNummer = 0;
    QString bgn;
    QString arbeitsstaette;
};

struct Ergebnis {
    QString rahmentitel;
    std::vector<QStringList> gitter;  // 13 columns and the hidden style column
    std::vector<Vorbereitet> saetze;
    int zeilen = 0;              // lines of the statement
    bool versionZuAlt = false;   // lines shown, no record prepared
    bool zuViele = false;        // more than 1000 lines: no record prepared
};

// The print grid's format: the grid without its number column, amounts and the part-pay days
// right-aligned, so that the printed list's column positions (its layout 29) are the right ends of
// those columns and no column runs into the next; the last column is the row's style code.
inline const QString kDruckFormat = QStringLiteral(
    "<Zu- und Vorname|<Vers.Nr.|<Art|<von/bis|<lfd.Nr.|>lfd. Bezug|>Sonderzlg.|<von/bis|>Mitarb.Vors.|>Betrag|>Tg.TE|>Teilentg.|");

// The statement of fund and account for the employees marked "Ja" in the BGN column, read under
// the folder's lock. Throws DatenbankFehler.
Ergebnis Ermitteln(Datenbank& db, const Jahresmerkmale::Stand& s, int krankenkasse, const QString& kontonummer,
                   const std::vector<clsArbeitsstaette>& arbeitsstaetten);

} // namespace Beitragsgrundlagen
