#pragma once
// The three prints of the contribution-statement window, drawn on any OrvDrucker& (tests read the
// recorded operations, the window hands its own control): the statement as the window shows it,
// the correction receipt and the list of required change notices. Each starts its job with
// DruckBeginnen with all six numbers 0 and returns false, drawing nothing, when no printer is set
// up. The statement and the change-notice list continue on further pages under their heads.
#include <QString>
#include <QStringList>
#include <vector>

class OrvDrucker;

namespace Beitragsnachweisdruck {

struct Statement {
    int monat = 0;
    int jahr = 0;
    QString kassenname;
    QString kontonummer;
    QString firmenname;
    std::vector<QStringList> zeilen;  // the grid's rows without the head row; the sums row last
    QString unbezahlterUrlaub, gfLfd, gfSz;
    QString arbeiter, arbeiterlehrlinge, angestellte, angestelltenlehrlinge, geringfArbeiter, geringfAngestellte;
};
bool StatementDrucken(OrvDrucker& dru, const Statement& s);

struct Beleg {
    QString monatText;  // as typed
    int jahr = 0;
    QString firmenname;
    QString kassenname;
    QString kontonummer;
    std::vector<QStringList> korrektur;  // columns 0 to 5
    std::vector<QStringList> neben;      // columns 0 to 3
    QString malusArbeiter, malusAngestellte;
};
bool BelegDrucken(OrvDrucker& dru, const Beleg& b);

struct Aenderungsliste {
    int monat = 0;
    int jahr = 0;
    std::vector<QStringList> zeilen;  // number, name, group of the month, group of the month before
};
bool AenderungslisteDrucken(OrvDrucker& dru, const Aenderungsliste& l);

} // namespace Beitragsnachweisdruck
