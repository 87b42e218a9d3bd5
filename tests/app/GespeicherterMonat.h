#pragma once
// An ordinary employee copied from the sample row, with a run of the current month stored as the
// payroll window stores it: what the month-end windows opened from the menu read (payees, gross and
// net lists, posting voucher).
#include "Testdienstnehmer.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/LohnlaufZustand.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvtest {

struct GespeicherterMonat {
    int dn = 1;
    QString zuname;
    double brutto = 0;  // the salary and the current gross
    double netto = 0;   // the amount the slip shows as net, what is paid out
    // The bank code; 0 pays in cash without an account; none keeps the sample's bank line.
    std::optional<int> blz;
    double kommunalsteuer = 0;  // the municipal tax's base the run found
    double svBemessung = 0;     // the current social-insurance base the run found
    // The insurer and its account the run takes from the employee's master data; 0 for none.
    int krankenkasse = 0;
    QString kasseKonto = QString();
    // The month's settings as the run takes them from the employee's master data (their first 50
    // characters: the tax liability, the sole earner); none: all "0".
    QString einstellungen = QString();
    double lohnsteuerBemessung = 0;  // the current wage-tax base the run found
};

// The run of g's month stored for an employee already in the master data (row stammdatenID), as
// the payroll window stores it. True when it was stored.
inline bool LaufSpeichern(const GespeicherterMonat& g, int stammdatenID)
{
    LohnlaufZustand z;
    z.mDNNummer = g.dn;
    z.mMonat = gAbrechnungsmonat;
    z.mBetrieb = 1;
    z.mKommunalsteuerBetrieb = 1;
    z.mStammdatenID = stammdatenID;
    z.Monat().Einstellungen = g.einstellungen.isEmpty() ? QString(50, u'0') : g.einstellungen.left(50);
    z.Monat().SVGruppe = 2;
    z.Monat().Gehalt = g.brutto;
    z.Monat().BruttoLfd = g.brutto;
    z.Monat().BemessungKommunalsteuer = g.kommunalsteuer;
    z.Monat().BemessungSVlfd = g.svBemessung;
    z.Monat().BemessungLohnsteuerLfd = g.lohnsteuerBemessung;
    z.Monat().Krankenkasse = g.krankenkasse;
    z.Monat().KrankenkasseKontonummer = g.kasseKonto;
    z.mDruck.mDruckWerte[9] = g.netto;  // the slip is drawn before a run is stored
    z.mDruck.mDruckKopf[5] = QStringLiteral("N e t t o:");
    AbrechnungsfensterRegeln::Fensterwerte w;
    int zaehler = 0;
    return AbrechnungSpeichern::Speichern(z, w, zaehler).gespeichert;
}

// True when the run was stored; the fixture reports its message boxes otherwise.
inline bool MonatSpeichern(const GespeicherterMonat& g)
{
    int id = 0;
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> s = Musterzeile(db);
        if (!s) {
            ADD_FAILURE() << "the sample employee is missing";
            return false;
        }
        s->DNNummer = g.dn;
        s->Betrieb = 1;
        s->Zuname = g.zuname;
        if (g.blz) {
            s->BLZ = *g.blz;
            s->Kontonummer = *g.blz ? QStringLiteral("00012345678") : QString();
        }
        s->Einstellungen = QString(90, u'0');
        s->Diverses = QStringLiteral("###########");
        s->Austrittsdatum = QDate();
        id = StammdatenZeilen::Einfuegen(db, *s);
        basStammdaten::StammdatenEinlesen(db);
    }
    return LaufSpeichern(g, id);
}

} // namespace orvtest
