#pragma once
// What the voucher tests share: the rates of 2010 with the worked figures of the allowances, a row
// of the month, and masks.
#include "Dateien.h"
#include "Grundlagen/basKontext.h"
#include "data/basDatenbanken.h"
#include "monthend/Buchungsbeleg.h"
#include "monthend/Buchungsmaske.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basKrankenkassen.h"

#include <QFileInfo>
#include <gtest/gtest.h>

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

// A mask that posts every number that the voucher `ohneMaske` (computed without a mask line) found
// unassigned: the pay on debit lines "Bezüge" (6000), the deductions on credit lines "Abzüge"
// (3640), the net on "Netto" (3670, credit); each line's list at most 80 characters, as the table
// holds it.
inline std::vector<Buchungsmaske::Maskenzeile> MaskeFuerAlleNummern(const Buchungsbeleg::Beleg& ohneMaske)
{
    std::vector<Buchungsmaske::Maskenzeile> r;
    const auto zeilen = [&r](const char* text, const char* konto, const char* seite, const std::vector<int>& nummern) {
        QString liste;
        for (size_t i = 0; i <= nummern.size(); ++i) {
            const QString n = i < nummern.size() ? QString::number(nummern[i]) : QString();
            if (i == nummern.size() || liste.size() + 1 + n.size() > 80) {
                if (!liste.isEmpty())
                    r.push_back({int(r.size()) + 1, QString::fromUtf8(text), QString::fromUtf8(konto), QString::fromUtf8(seite), liste});
                liste.clear();
            }
            if (!n.isEmpty())
                liste += (liste.isEmpty() ? QString() : QStringLiteral(",")) + n;
        }
    };
    std::vector<int> bezuege, abzuege;
    for (int n : ohneMaske.nichtZugeordnet)
        if (n != 210)
            (n < 200 ? bezuege : abzuege).push_back(n);
    zeilen("Bezüge", "6000", "S", bezuege);
    zeilen("Abzüge", "3640", "H", abzuege);
    zeilen("Netto", "3670", "H", {210});
    return r;
}

// The levy accounts of the built-in example: DB, DZ, municipal tax, SV, sick-note fees, malus and
// the Vienna levy; none for the wage tax (posted by its numbers), the family allowance, the child
// credit, the provision contribution, the e-card fees and the unemployment refund.
inline Buchungsmaske::Abgabekonten BeispielAbgabekonten()
{
    Buchungsmaske::Abgabekonten k;
    const std::pair<int, std::pair<const char*, const char*>> konten[] = {
        {0, {"6610", "3640"}}, {1, {"6660", "3640"}}, {2, {"6620", "3650"}}, {4, {"6500", "3600"}},
        {5, {"6020", "3600"}}, {6, {"6501", "3600"}}, {7, {"6680", "3650"}}};
    for (const auto& [art, paar] : konten) {
        k.soll[size_t(art)] = QString::fromUtf8(paar.first);
        k.haben[size_t(art)] = QString::fromUtf8(paar.second);
    }
    return k;
}

// Another folder beside the open one, made as the program makes a folder, with the posting mask
// `zeilen` (all employees) stored by the masks' own writer while that folder is the open one: what
// the list's take-over reads. Nothing where its database is there already; false, with the failure
// reported, when it could not be made.
inline bool OrdnerMitBuchungsmaske(int ordner, const std::vector<Buchungsmaske::Maskenzeile>& zeilen)
{
    const QString pfad = Buchungsmaske::OrdnerdateiPfad(ordner);
    if (Besteht(pfad))
        return true;
    const QString offen = gVerbindungOrdnerDB;
    bool gemacht = true;
    try {
        basDatenbanken::OrdnerDBErstellen(pfad);
        gVerbindungOrdnerDB = pfad;
        Buchungsmaske::BuchungsmaskeSchreiben(zeilen, false);
    } catch (const std::exception& f) {
        ADD_FAILURE() << "folder " << ordner << ": " << f.what();
        gemacht = false;
    }
    gVerbindungOrdnerDB = offen;
    return gemacht;
}

} // namespace orvtest
