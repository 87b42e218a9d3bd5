#pragma once
// Rules of the employee record that several windows and the option texts share.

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

} // namespace StammdatenRegeln
