/*
 * Builds a small payroll folder with predictable figures and measures how many bytes a reading
 * takes from it. JahresordnerAnlegen copies fresh databases, inserts employees made from the
 * stored sample, then writes their twelve months, with monat supplying the figures and folge the
 * order. GeleseneBytes opens a finished folder through a counting Datentraeger and runs the
 * caller's reading on it.
 */
#include "Jahresordner.h"

#include "Datentraeger.h"
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/Lohnkontozeile.h"

#include <stdexcept>
#include <vector>

namespace orvtest {

namespace {

// Employee dn's month as the run hands it to the store.
LohnlaufZustand monat(int dn, int stammdatenID, int m)
{
    const bool geringfuegig = dn % 4 == 0;
    LohnlaufZustand z;
    z.mDNNummer = dn;
    z.mMonat = m;
    z.mBetrieb = 1;
    z.mKommunalsteuerBetrieb = dn % 2 == 0 ? 1 : 2;
    z.mStammdatenID = stammdatenID;
    z.mEintritt = QDate(2000, 1, 1);
    z.mDNArt = geringfuegig ? 5 : 2;
    LohnkontoMonat& l = z.Monat();
    l.Einstellungen = QString(50, u'0');
    l.SVGruppe = 2;
    l.Beschaeftigungsart = geringfuegig ? 5 : 2;
    l.SVTage = 30;
    // Employee 3 gets 2003.06 in June; employee 4, who is marginal, gets 300.04 in every month.
    const double gehalt = geringfuegig ? 300 + dn / 100.0 : 2000 + dn + m / 100.0;
    l.Gehalt = gehalt;
    l.BruttoLfd = gehalt;
    l.BemessungSVlfd = gehalt;
    if (m == 6 || m == 11) {
        const double sz = gehalt / 2;
        (m == 6 ? l.UZ : l.WR) = sz;
        l.normaleSZBrutto = sz;
        // June for employee 3: special pay of 1001.53 raises BruttoLfd to 3004.59, while the
        // insurance base stays split into 2003.06 running and 1001.53 special.
        l.BruttoLfd += sz;
        l.BemessungSVSZ = sz;
    }
    if (!geringfuegig) {
        // Taken after the special pay was added, so these bases include it in June and November.
        l.BemessungDB = l.BemessungDZ = l.BemessungKommunalsteuer = l.BruttoLfd;
    }
    l.Netto = gehalt * 0.7;
    return z;
}

} // namespace

QString JahresordnerAnlegen(const QString& verzeichnis, int n, Speicherfolge folge)
{
    const QString pfad = basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis, 1, kJahresordnerJahr);
    gAbrechnungsjahr = kJahresordnerJahr;
    gGemeindePLZOrt[1] = QStringLiteral("1010 Wien");
    gGemeindeKontonummer[1] = QStringLiteral("WIEN");
    gGemeindePLZOrt[2] = QStringLiteral("3100 St. Pölten");
    gGemeindeKontonummer[2] = QStringLiteral("STP");
    gDNBetrieb.assign(size_t(n) + 1, 1);
    gDNBeschaeftigungNummer.assign(size_t(n) + 1, 1);
    Datenbank db(pfad);
    Transaktion t(db);
    const std::optional<StammdatenZeile> muster = Musterzeile(db);
    if (!muster)
        throw std::runtime_error("Der Musterdienstnehmer fehlt.");
    std::vector<int> ids(size_t(n) + 1);
    for (int dn = 1; dn <= n; ++dn) {
        StammdatenZeile s = *muster;
        s.DNNummer = dn;
        s.Betrieb = 1;
        s.BeschaeftigungNummer = 1;
        s.Zuname = QStringLiteral("Zuname%1").arg(dn);
        ids[size_t(dn)] = StammdatenZeilen::Einfuegen(db, s);
    }
    const AbrechnungsfensterRegeln::Fensterwerte w;
    auto speichern = [&](int dn, int m) {
        LohnlaufZustand z = monat(dn, ids[size_t(dn)], m);
        Lohnkontozeile::Schreiben(db, Lohnkontozeile::Bilden(z, w));
    };
    // The roles of a and b swap with the order. For n = 2, month by month stores January of
    // employees 1 and 2, then February of both; otherwise the twelve months of employee 1 come
    // first.
    for (int a = 1; a <= (folge == Speicherfolge::MonatFuerMonat ? 12 : n); ++a)
        for (int b = 1; b <= (folge == Speicherfolge::MonatFuerMonat ? n : 12); ++b) {
            if (folge == Speicherfolge::MonatFuerMonat)
                speichern(b, a);
            else
                speichern(a, b);
        }
    t.bestaetigen();
    return pfad;
}

qint64 GeleseneBytes(const QString& pfad, const std::function<void(Datenbank&)>& lesen)
{
    // Declared before db, so that the connection opens on the device and closes before the device
    // goes. As a prefix, pfad also takes in a journal beside the file.
    Datentraeger geraet(Datentraeger::Art::Gezaehlt, pfad);
    Datenbank db(pfad);
    db.ausfuehren(QStringLiteral("PRAGMA cache_size = 16"));
    geraet.zaehlerLeeren();
    lesen(db);
    return geraet.gelesen();
}

} // namespace orvtest
