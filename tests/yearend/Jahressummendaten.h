#pragma once
// What the annual-sums tests share: the rates of a small made-up year (round numbers, so the
// worked examples are easy to follow), two firms' settings and a pay-type catalogue, all put back
// after the test.
#include "Grundlagen/basKontext.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basLohnarten.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basKrankenkassen.h"
#include "yearend/Jahressummen.h"

namespace orvtest {

// A firm's settings text: federal state at position 3, municipal tax liability at 14, DB
// liability at 15, yearly settlement of marginal employees at 31.
inline QString Firmentext(char land, char db = '1', char komst = '1', char jaehrlich = '0', char keineFreibetraege = '0')
{
    QString t(100, u'0');
    t[2] = QChar::fromLatin1(land);
    t[6] = QChar::fromLatin1(keineFreibetraege);
    t[13] = QChar::fromLatin1(komst);
    t[14] = QChar::fromLatin1(db);
    t[30] = QChar::fromLatin1(jaehrlich);
    return t;
}

class Jahressummenwerte {
public:
    Jahressummenwerte()
        : m_sv(basKrankenkassen::gSVWerte), m_dbdz(basDBDZKomSt::gDBDZKomStWerte), m_einst(gFirmenEinstellungen),
          m_plz(gFirmaPLZ), m_namen(gFirmenname), m_bez(gLohnartBezeichnung), m_gruppe(gLohnartGruppe)
    {
        basKrankenkassen::gSVWerte = {};
        basDBDZKomSt::gDBDZKomStWerte = {};
        gUVSatz = 1.4;
        gKUSatz = 0.5;
        gIESGSatz = 0.55;
        gWohnbaufoerderungSatz[1] = 0.5;
        gWohnbaufoerderungSatz[2] = 1.0;
        gGrenzeGeringfuegigDG = 549.42;
        gBeitragssatz[1] = 40.0;
        gBeitragssatz[2] = 30.0;
        gBeitragssatz[40] = 17.8;
        gBeitragssatz[405] = 1.53;
        gBeitragssatz[406] = 1.4;
        gDBSatz = 4.5;
        gDZSatz[3] = 0.4;
        gDZSatz[9] = 0.42;
        gDBFreibetrag = 1095;
        gDBFreibetragGrenze = 1460;
        gKommunalsteuerSatz = 3;
        gKommunalsteuerFreibetrag = 1095;
        gKommunalsteuerFreibetragGrenze = 1460;
        gFirmenEinstellungen.fill(QString());
        gFirmaPLZ.fill(QString());
        gFirmenname.fill(QString());
        gFirmenEinstellungen[1] = Firmentext('3');
        gFirmaPLZ[1] = QStringLiteral("1010");
        gFirmenname[1] = QStringLiteral("Erste GmbH");
        gFirmenname[21] = QStringLiteral("Gesamtunternehmen");
        gLohnartBezeichnung.fill(QString());
        gLohnartGruppe.fill(0);
        gLohnartBezeichnung[7] = QString::fromUtf8("Prämie");
        gLohnartGruppe[7] = 1;
        gLohnartBezeichnung[12] = QStringLiteral("Sonstiges");
        gLohnartGruppe[12] = 4;
        gLohnartBezeichnung[33] = QString::fromUtf8("Fahrtkostenersatz für auswärtige Dienstverrichtungen");
        gLohnartGruppe[33] = 1;
    }
    ~Jahressummenwerte()
    {
        basKrankenkassen::gSVWerte = m_sv;
        basDBDZKomSt::gDBDZKomStWerte = m_dbdz;
        gFirmenEinstellungen = m_einst;
        gFirmaPLZ = m_plz;
        gFirmenname = m_namen;
        gLohnartBezeichnung = m_bez;
        gLohnartGruppe = m_gruppe;
    }

private:
    basKrankenkassen::SVWerte m_sv;
    basDBDZKomSt::DBDZKomStWerte m_dbdz;
    Firmenarray<QString> m_einst, m_plz, m_namen;
    Lohnartenarray<QString> m_bez;
    Lohnartenarray<int16_t> m_gruppe;
};

// A row of an ordinary worker of firm 1 in SV group 1.
inline Jahressummen::Zeile Jahreszeile(int monat, int dn = 1, int betrieb = 1)
{
    Jahressummen::Zeile z;
    z.DNNummer = dn;
    z.Monat = monat;
    z.Betrieb = betrieb;
    z.Beschaeftigungsart = 1;
    z.SVGruppe = 1;
    z.Programmversion = 20100;
    return z;
}

// The settings of a run without the look-ups: the row's stored group is its effective group.
inline Jahressummen::Einstellungen Jahreseinstellungen(int betrieb = 0, bool freibetraege = true)
{
    Jahressummen::Einstellungen e;
    e.betrieb = betrieb;
    e.freibetraege = freibetraege;
    e.svGruppe = [](const Jahressummen::Zeile& z) { return z.SVGruppe; };
    return e;
}

} // namespace orvtest
