#include "masterdata/StammdatenRegeln.h"

namespace StammdatenRegeln {

Beschaeftigtenklasse BeschaeftigungsartEinordnen(int art)
{
    switch (art) {
    case 1: case 4: case 17: case 20: case 21: return {1, false, false};
    case 2: case 3: case 7: case 19: case 24: case 26: return {2, false, false};
    case 5: case 6: case 10: case 11: case 12: case 13: case 14: case 15: return {3, false, false};
    case 8: case 16: case 18: return {4, false, true};
    case 9: return {4, false, false};
    case 22: return {5, true, true};
    case 23: return {6, false, false};
    default: return {0, false, false};
    }
}

} // namespace StammdatenRegeln
