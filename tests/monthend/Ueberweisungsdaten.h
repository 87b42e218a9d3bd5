#pragma once
// A folder of 2010 (payroll month 3, firm 1) with a few employees for the bank-transfer tests:
// number, name, sort code, payment history and the other columns the payee list reads.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"

#include <QDate>

namespace orvtest {

struct Dienstnehmer {
    int dn = 1;
    QString zuname = QStringLiteral("Muster");
    int blz = 20111;              // 0: paid in cash
    QString verlauf{};            // section 1 of Diverses
    int betrieb = 1;
    int svGruppe = 1;             // 1 worker, 30 salaried
    QDate austritt{};
    double akonto = 0;            // EinbehaltBetrag0
    QDate akontoBis{};            // EinbehaltBis0
    QString kontonummer = QStringLiteral("00012345678");
};

class UeberweisungsTest : public OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gAbrechnungsmonat = 3;
        gBetrieb = 1;
    }
    static QString diverses(const QString& verlauf) { return u'#' + verlauf + QStringLiteral("##########"); }
    void anlegen(const Dienstnehmer& d)
    {
        Datenbank db(gVerbindungOrdnerDB);
        StammdatenZeile z = StammdatenZeilen::NeueZeile(d.dn);
        z.Betrieb = d.betrieb;
        z.Zuname = d.zuname;
        z.Vorname = QStringLiteral("Eva");
        z.BLZ = d.blz;
        z.Kontonummer = d.blz ? d.kontonummer : QString();
        z.Diverses = diverses(d.verlauf);
        z.SVGruppe = d.svGruppe;
        z.Austrittsdatum = d.austritt;
        z.EinbehaltBetrag0 = d.akonto;
        z.EinbehaltBis0 = d.akontoBis;
        z.Eintrittsdatum = QDate(2005, 1, 1);
        StammdatenZeilen::Einfuegen(db, z);
        basStammdaten::StammdatenEinlesen(db);
    }
    static QString diversesVon(int dn)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"Diverses\" FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {dn}).toString();
    }
};

} // namespace orvtest
