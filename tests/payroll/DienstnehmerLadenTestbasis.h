#pragma once
// The employee load on the sample folder: the folder of March 2010, and sample employee 9900 copied
// to number 1 and changed per case. A test of the load takes its window stand-in and its run state
// itself; it prepares the folder, sets what its cases share, and then stores the employee.
#include "OrvTest.h"
#include "../accounts/LohnkontoTestdaten.h"

#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basStammdaten.h"

#include <functional>

namespace orvtest {

class DienstnehmerLadenBasis : public OrvTest {
protected:
    static constexpr int kDN = 1;

    static int16_t tag(int j, int m, int t) { return basSubAllg::DatumAlsZahl(QDate(j, m, t)); }

    // Firm 1 in March 2010 with its settings, no message to all employees, no cost centre named,
    // no payroll account stored.
    void OrdnerVorbereiten()
    {
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gAbrechnungsmonat = 3;
        gBetrieb = 1;
        gFirmenEinstellungen[1] = QString(13, QLatin1Char('0')) + QStringLiteral("111") + QString(40, QLatin1Char('0'));
        gMitteilungAlleDienstnehmer.clear();
        gKostenstellen.assign(10000, QString());
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
    }

    // What the cases of one test file share beyond the row below.
    virtual void grundzeile(StammdatenZeile&) {}

    // Employee 1: sample 9900 in firm 1 and SV group 2, employed since 1.1.2000 in employment 1
    // without exit, settings all 0, no notes, no year entries, no commuter allowance; then
    // `grundzeile`, then `aendern` changes the row before it is stored and indexed.
    void dienstnehmer(const std::function<void(StammdatenZeile&)>& aendern)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {kDN});
        const std::optional<StammdatenZeile> muster = Musterzeile(db);
        ASSERT_TRUE(muster.has_value());
        StammdatenZeile s = *muster;
        s.DNNummer = kDN;
        s.Betrieb = 1;
        s.BeschaeftigungNummer = 1;
        s.SVGruppe = 2;
        s.Eintrittsdatum = QDate(2000, 1, 1);
        s.Austrittsdatum = QDate();
        s.Unterbrechungen = QStringLiteral("1+%1+0+J+0#").arg(tag(2000, 1, 1));
        s.Einstellungen = QString(90, QLatin1Char('0'));
        s.Diverses = QStringLiteral("###########");
        s.Text.clear();
        s.JahresueberschreitendeEintragungen.clear();
        s.Pendlerfreibetrag = 0;
        grundzeile(s);
        aendern(s);
        StammdatenZeilen::Einfuegen(db, s);
        basStammdaten::StammdatenEinlesen(db);
    }

    // The payroll account month of employee 1 in employment `besch`, changed by `aendern`, with
    // its pay lines as packed text.
    void monat(int jahr, int m, const std::function<void(LohnkontoMonat&)>& aendern, int besch = 1,
               const QString& lohnarten = QString())
    {
        Datenbank db(gVerbindungOrdnerDB);
        LohnkontoMonat lk = LohnkontoMonatVon(kDN, jahr, m, besch);
        aendern(lk);
        LohnkontoZeileSchreiben(db, lk, lohnarten);
    }
};

} // namespace orvtest
