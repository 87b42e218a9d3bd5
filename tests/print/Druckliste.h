#pragma once
// What the print tests share: the test printer (A4 with narrow unprintable strips), a listing of a
// recorded job (one line per drawing operation: kind, position in mm, font, the text) and the
// comparison of a listing with its expected file beside the tests (tests/print/erwartet/).
// After a deliberate change of a layout, run the test with ORV_ERWARTET_NEU=1 to write the files
// anew, and read the difference before committing them.
#include "platform/Druckflaeche.h"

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

inline QString erwartetPfad(const QString& name)
{
    return QStringLiteral(ORV_TESTQUELLEN "/print/erwartet/") + name + QStringLiteral(".txt");
}

// Compares the listing with its expected file; with ORV_ERWARTET_NEU=1 writes the file instead.
inline void MitErwartetVergleichen(const QString& name, const QString& auflistung)
{
    const QString pfad = erwartetPfad(name);
    if (qEnvironmentVariableIntValue("ORV_ERWARTET_NEU") == 1) {
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(auflistung.toUtf8());
        return;
    }
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing expected listing " << pfad.toStdString();
    const QString erwartet = QString::fromUtf8(f.readAll());
    if (erwartet == auflistung)
        return;
    // The first line that differs, not the whole listing.
    const QStringList a = erwartet.split(u'\n'), b = auflistung.split(u'\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = i < a.size() ? a.at(i) : QStringLiteral("<end>");
        const QString y = i < b.size() ? b.at(i) : QStringLiteral("<end>");
        if (x != y) {
            ADD_FAILURE() << name.toStdString() << " line " << i + 1 << "\n expected: " << x.toStdString()
                          << "\n printed:  " << y.toStdString();
            return;
        }
    }
}

} // namespace orvtest
