#pragma once
// What the printer-control tests share: the test printer with its uneven margins (so a margin
// taken from the wrong side shows) and a rich text long enough to run over several pages.
#include "platform/Druckflaeche.h"

#include <QString>

namespace orvtest {

inline void testdruckerAnmelden()
{
    druck::Seitenformat f;
    f.randLinks = 5;
    f.randOben = 6;
    f.randRechts = 7;
    f.randUnten = 8;
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Testdrucker"), f);
}

inline QString langerText(int absaetze)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ");
    for (int i = 1; i <= absaetze; ++i)
        rtf += QStringLiteral("Absatz %1: Der Dienstnehmer erh\\'e4lt die Sonderzahlung laut Kollektivvertrag.\\par ").arg(i);
    return rtf + u'}';
}

} // namespace orvtest
