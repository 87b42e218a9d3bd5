#pragma once
// What the voucher tests share: the rates of 2010 with the worked figures of the allowances, a row
// of the month, and masks.
#include "monthend/Buchungsbeleg.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basKrankenkassen.h"

namespace orvtest {

// The rates of 2010, with DB 4.5 %, allowance 1095 up to 1460, municipal tax 3 % (allowance 1095 up
// to 1460), DZ 0.4 % in every state, and round SV figures for the worked examples.
inline void BelegSaetzeSetzen()
{
    basKrankenkassen::gSVWerte = basKrankenkassen::SVWerteFuerJahr(2010);
    basDBDZKomSt::gDBDZKomStWerte = basDBDZKomSt::DBDZKomStWerteFuerJahr(2010);
    gDBSatz = 4.5;
    gDBFreibetrag = 1095;
    gDBFreibetragGrenze = 1460;
    gKommunalsteuerSatz = 3;
    gKommunalsteuerFreibetrag = 1095;
    gKommunalsteuerFreibetragGrenze = 1460;
    for (int b = 1; b <= 9; ++b)
        gDZSatz[size_t(b)] = 0.4;
    gUVSatz = 1.4;
    gBeitragssatz[40] = 16.4;
    gGrenzeGeringfuegigDG = 549.48;
}

inline Lohnkontenabfrage::Zeile BelegZeile(int dn, int dnGruppe = 100, int svGruppe = 30, int betrieb = 1)
{
    Lohnkontenabfrage::Zeile z;
    z.Monat = 3;
    z.DNNummer = dn;
    z.Betrieb = betrieb;
    z.DNGruppe = dnGruppe;
    z.SVGruppe = svGruppe;
    z.Programmversion = 20100;
    z.Steuernummer = QStringLiteral("1234567");
    z.GemeindeKontonummer = QStringLiteral("1010K");
    z.KrankenkasseKontonummer = QStringLiteral("GKK1");
    return z;
}

inline Buchungsmaske::Maskenzeile MaskenZeile(int nr, const char* text, const char* konto, const char* sh, const char* liste)
{
    return {nr, QString::fromUtf8(text), QString::fromLatin1(konto), QString::fromLatin1(sh), QString::fromLatin1(liste)};
}

// Voucher inputs for March 2010 on tab 1 without filters; the effective SV group is the stored one.
inline Buchungsbeleg::Eingaben BelegEingaben(std::vector<Lohnkontenabfrage::Zeile> zeilen,
                                             std::vector<Buchungsmaske::Maskenzeile> maske)
{
    Buchungsbeleg::Eingaben e;
    e.maske = std::move(maske);
    e.abgaben.jahr = 2010;
    e.abgaben.monat = 3;
    e.abgaben.monatszeilen = std::move(zeilen);
    e.abgaben.svGruppe = [](const Lohnkontenabfrage::Zeile& z, int) { return z.SVGruppe; };
    for (int b = 1; b <= 20; ++b)
        e.abgaben.einstellungen[size_t(b)] = QString(100, u'0').replace(2, 1, u'9').replace(14, 2, QStringLiteral("11"));
    return e;
}

} // namespace orvtest
