#pragma once
// Rules of the employee record that several windows and the option texts share.
#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace StammdatenRegeln {

// What the employment kind says about the employee: the class (0 to 6) and whether the kind knows
// no overtime or no additional hours.
struct Beschaeftigtenklasse {
    int klasse = 0;
    bool keineUeberstunden = false;
    bool keineMehrarbeit = false;
    bool operator==(const Beschaeftigtenklasse&) const = default;
};

// The class of an employment kind; kinds 0, 25 and above 26 have class 0.
Beschaeftigtenklasse BeschaeftigungsartEinordnen(int beschaeftigungsart);

// Whether an employment kind pays the employee-provision contribution in the payroll year: from
// 2008 every kind but 0, 3, 7, 10, 17, 18, 22, 23 and 26; before 2008 neither 12 to 15.
bool MVPflichtig(int beschaeftigungsart, int abrechnungsjahr);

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
