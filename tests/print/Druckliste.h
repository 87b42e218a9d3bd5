#pragma once
// What the print tests share: the test printer (A4 with narrow unprintable strips), a listing of a
// recorded job (one line per drawing operation: kind, position in mm, font, the text) and the
// comparison of a listing with its expected file beside the tests (tests/print/erwartet/).
// After a deliberate change of a layout, run the test with ORV_GOLDEN_NEU=1 to write the files
// anew, and read the difference before committing them.
#include "Golden.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Druckflaeche.h"
#include "print/basDrucker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace orvtest {

inline const QString kListendrucker = QStringLiteral("Listendrucker");

inline void listendruckerAnmelden(int papierformat = 9)
{
    druck::Seitenformat f;
    f.randLinks = f.randOben = f.randRechts = f.randUnten = 4;
    f.papierformat = papierformat;
    druck::Druckgeraete::TestgeraetAnmelden(kListendrucker, f);
}

inline QString zahl(double mm)
{
    return QString::number(mm, 'f', 2).rightJustified(7);
}

// One line per operation, pages headed "Seite n".
inline QString Auflistung(const druck::Druckauftrag& a)
{
    QString s;
    for (size_t i = 0; i < a.seiten.size(); ++i) {
        s += QStringLiteral("Seite %1\n").arg(i + 1);
        for (const druck::Operation& o : a.seiten[i].operationen) {
            switch (o.art) {
            case druck::Art::Text:
                s += QStringLiteral("T %1 %2 %3 %4%5%6 \"%7\"\n")
                         .arg(zahl(o.p1.x()), zahl(o.p1.y()), o.schrift.name)
                         .arg(o.schrift.punkte)
                         .arg(o.schrift.fett ? QStringLiteral(" fett") : QString(),
                              o.schrift.kursiv ? QStringLiteral(" kursiv") : QString(), o.text);
                break;
            case druck::Art::Linie:
                s += QStringLiteral("L %1 %2 %3 %4\n").arg(zahl(o.p1.x()), zahl(o.p1.y()), zahl(o.p2.x()), zahl(o.p2.y()));
                break;
            case druck::Art::Rahmen:
                s += QStringLiteral("R %1 %2 %3 %4\n").arg(zahl(o.p1.x()), zahl(o.p1.y()), zahl(o.p2.x()), zahl(o.p2.y()));
                break;
            default:
                s += QStringLiteral("? %1 %2\n").arg(zahl(o.p1.x()), zahl(o.p1.y()));
                break;
            }
        }
    }
    return s;
}

// Compares the listing with its expected file tests/print/erwartet/<name>.txt (the golden files of
// every test: ORV_GOLDEN_NEU=1 writes it anew after a deliberate change of a layout).
inline void MitErwartetVergleichen(const QString& name, const QString& auflistung)
{
    EXPECT_TRUE(WieErwartet(auflistung.toUtf8(), name + QStringLiteral(".txt")));
}

// A list print as a window prints it: the test printer chosen, firm 1 of folder 1 named
// "Muster GmbH"; given back as found when the test ends.
struct Listendruckumgebung {
    Listendruckumgebung()
    {
        listendruckerAnmelden();
        gDruckername = kListendrucker;
        gFirmenname.fill(QString());
        gFirmenname[1] = QStringLiteral("Muster GmbH");
        gOrdner = 1;
        gBetrieb = 1;
    }
    ~Listendruckumgebung()
    {
        gOhneSenkrechteStriche = 0;
        gFirmenname.fill(QString());
        druck::Druckgeraete::TestgeraeteAbmelden();
    }
    Listendruckumgebung(const Listendruckumgebung&) = delete;
    Listendruckumgebung& operator=(const Listendruckumgebung&) = delete;
};

} // namespace orvtest
