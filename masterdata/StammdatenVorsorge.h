#pragma once
// The employee window's proposal of the provision start and its rule for the part-time frame of
// older workers, without the window.
#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace StammdatenRegeln {

// The proposal of the provision start from the window's entry and exit dates.
struct MVBeginnEingabe {
    bool mvPflichtig = false;       // MVPflichtig of the employment kind
    bool manuell = false;           // mMVBeginnManuell: the user typed the start himself
    bool dvAufrecht = false;        // mDVAufrecht = 1
    QDate feld;                     // txtMitarbeitervorsorgebeitragAb; null when empty
    QDate eintritt;                 // E
    QDate austritt;                 // A; null when empty
    QDate eintrittVorher;           // mEintrittVorher
    // Rows of fgrUnterbrechungen from row 1 while column 2 holds an exit: entry and exit.
    std::vector<std::pair<QDate, QDate>> perioden;
};
struct MVBeginnVorschlag {
    bool gelaufen = false;          // mMVBeginnVorgeschlagen is set
    std::optional<QDate> beginn;    // the start to write into the field; none leaves it as it is
    bool operator==(const MVBeginnVorschlag&) const = default;
};
MVBeginnVorschlag MitarbeitervorsorgeBeginnErmitteln(const MVBeginnEingabe& e);

// Whether the part-time frame for older workers is open: not in 2001; a man ("H") born before the
// payroll year minus 54, a woman ("F") before it minus 49, the birth year being 1900 plus the last
// two digits of the insurance number.
bool AltersteilzeitMoeglich(const QString& versicherungsnummer, const QString& herrFrau, int abrechnungsjahr);

} // namespace StammdatenRegeln
