#pragma once
// Rows of the outbox as each producer queues them (one small routine per producer kind): the
// contribution statement (statements, bases, workplaces, leavers' wage slips), the annual returns
// (wage-slip files, § 109 notices, yearly bases), the registrations and confirmations (minimum-data
// registrations, work-and-pay confirmations, § 69(5) slips), and the employee notices and
// heavy-work reports. The record texts are readable filler of the class's record length with the
// fields the outbox reads (the period) at their positions.
#include "socialinsurance/Datenausgabe.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace ausgabezeilen {

using Datenausgabe::Zeile;

// A record of `laenge` characters: the first 20 are "#" (the writer replaces them), then `fuell`
// repeated, with the given texts at their 1-based positions.
inline QString satz(int laenge, QChar fuell, const std::vector<std::pair<int, QString>>& felder = {})
{
    QString s = QString(20, QLatin1Char('#')) + QString(laenge - 20, fuell);
    for (const auto& [pos, text] : felder)
        s.replace(pos - 1, text.size(), text);
    return s;
}

inline QString zeitraum(int monat, int jahr)
{
    return QStringLiteral("%1%2").arg(monat, 2, 10, QLatin1Char('0')).arg(jahr, 4, 10, QLatin1Char('0'));
}

inline Zeile grund(int16_t satzart, int32_t gruppe, int16_t kasse, const QString& konto, const QString& dnName,
                   int16_t monat = 0, int32_t dn = 0)
{
    Zeile z;
    z.ordner = 1;
    z.betrieb = 1;
    z.satzart = satzart;
    z.gruppe = gruppe;
    z.krankenkasse = kasse;
    z.kontonummer = konto;
    z.dnName = dnName;
    z.monat = monat;
    z.dnNummer = dn;
    return z;
}

// Contribution statement 20, 21 or 23 (class 1): "##", period at 113-118.
inline Zeile beitragsnachweis(int16_t kasse, const QString& konto, int monat, int jahr, int laenge = 1300,
                              int16_t satzart = 20, const QString& marke = QString())
{
    Zeile z = grund(satzart, 1, kasse, konto, Datenausgabe::NameSetzen(QString(), marke), int16_t(monat));
    z.datensatz = satz(laenge, QLatin1Char('b'), {{113, zeitraum(monat, jahr)}});
    for (int i = 1; i * 1300 < laenge; ++i)
        z.datensatz.replace(i * 1300 + 20, 4, QStringLiteral("T%1..").arg(i + 1).left(4));
    return z;
}

// Contribution bases 40 or 42 of a leaver (class 2), or yearly (`Gruppe` = year, `Monat` 0).
inline Zeile beitragsgrundlage(int16_t kasse, const QString& konto, const QString& name, int monat, int jahr,
                               int32_t gruppe = 2, int16_t satzart = 40, const QString& marke = QString())
{
    Zeile z = grund(satzart, gruppe, kasse, konto, Datenausgabe::NameSetzen(name, marke), int16_t(monat), 7);
    z.datensatz = satz(450, QLatin1Char('g'), {{31, name}, {125, zeitraum(monat, jahr)}});
    return z;
}

// Workplace 45 or 46 (class 11).
inline Zeile arbeitsstaette(int16_t kasse, const QString& konto, int16_t satzart = 45)
{
    Zeile z = grund(satzart, 11, kasse, konto, QStringLiteral("##"));
    z.datensatz = satz(300, QLatin1Char('a'), {{21, QStringLiteral("Werkstatt Linz")}});
    return z;
}

// Heavy-work year report 65 (class 13, `KZSchwerarbeit` 1) or its cancellation 66 (3).
inline Zeile schwerarbeit(int16_t kasse, const QString& konto, const QString& name, int jahr, int16_t satzart = 65)
{
    Zeile z = grund(satzart, 13, kasse, konto, Datenausgabe::NameSetzen(name, QString()), 0, 12);
    z.jahr = int16_t(jahr);
    z.kzSchwerarbeit = satzart == 65 ? 1 : 3;
    z.schwerarbeitDNNr = 12;
    z.datensatz = satz(800, QLatin1Char('s'), {{31, name}});
    return z;
}

// Employee notice (class 0, types 3 to 16) or change notice 6 of the unemployment evaluation.
inline Zeile versichertenmeldung(int16_t kasse, const QString& konto, int16_t satzart, const QString& name)
{
    Zeile z = grund(satzart, 0, kasse, konto, Datenausgabe::NameSetzen(name, QString()), 3, 21);
    z.datensatz = satz(1400, QLatin1Char('v'), {{31, name}});
    return z;
}

// Minimum-data registration 30 to 33 (class 10).
inline Zeile aviso(int16_t kasse, const QString& konto, const QString& name)
{
    Zeile z = grund(30, 10, kasse, konto, Datenausgabe::NameSetzen(name, QString()), 3, 0);
    z.datensatz = satz(450, QLatin1Char('m'), {{31, name}});
    return z;
}

// Work-and-pay confirmation 70 (class 3) or 75 (class 4).
inline Zeile bestaetigung(int16_t kasse, const QString& konto, int16_t satzart, const QString& name)
{
    Zeile z = grund(satzart, satzart < 75 ? 3 : 4, kasse, konto, Datenausgabe::NameSetzen(name, QString()), 2, 30);
    z.datensatz = satz(satzart < 75 ? 1210 : 1050, QLatin1Char('k'), {{31, name}});
    return z;
}

// The employer list of the tax-office rows, each item followed by "#".
inline QString arbeitgeberliste(int fa, int stnr, int jahr, int anzahl)
{
    return QStringLiteral("%1#%2#Tischlerei Berger#Hauptplatz 1#4020#Linz#%3#%4#0732 1234#0732 1235#")
        .arg(fa).arg(stnr).arg(jahr).arg(anzahl);
}

// A wage slip of 980 characters: employee number at 60, name at 123, period at 106-111.
inline QString lohnzettel(int dn, const QString& name, QChar fuell = QLatin1Char('l'))
{
    QString s(980, fuell);
    s.replace(59, 5, QStringLiteral("%1").arg(dn, 5, 10, QLatin1Char('0')));
    s.replace(122, name.size(), name);
    return s;
}

// Leaver's wage slip 200 (class 6): the slip, then the employer list; period at 106-111.
inline Zeile austrittslohnzettel(int16_t ordner, int fa, int stnr, const QString& name, int monat, int jahr,
                                 const QString& marke = QString())
{
    Zeile z = grund(200, 6, int16_t(fa), QString::number(stnr), Datenausgabe::NameSetzen(name, marke), int16_t(monat), 40);
    z.ordner = ordner;
    z.datensatz = lohnzettel(40, name);
    z.datensatz.replace(105, 6, zeitraum(monat, jahr));
    z.datensatz += arbeitgeberliste(fa, stnr, jahr, 1);
    return z;
}

// A file of wage slips (202 class 8, 203 class 9, 204 class 12): the employer list padded to 980,
// then the slips; `rest` characters of a further, short piece.
inline Zeile lohnzetteldatei(int16_t satzart, int fa, int stnr, const QStringList& namen, const QString& marke = QString(),
                             int rest = 0)
{
    const int32_t gruppe = satzart == 202 ? 8 : satzart == 203 ? 9 : 12;
    Zeile z = grund(satzart, gruppe, int16_t(fa), QString::number(stnr), Datenausgabe::NameSetzen(QString(), marke));
    z.datensatz = arbeitgeberliste(fa, stnr, 2009, int(namen.size())).leftJustified(980, QLatin1Char(' '));
    int dn = 1;
    for (const QString& n : namen)
        z.datensatz += lohnzettel(dn++, n, satzart == 203 ? QLatin1Char('w') : QLatin1Char('j'));
    if (rest > 0)
        z.datensatz += QString(rest, QLatin1Char('r'));
    return z;
}

} // namespace ausgabezeilen
