#include "Grundlagen/Stationsdateien.h"

#include "Grundlagen/basKontext.h"
#include "platform/Datum.h"
#include "platform/Heute.h"
#include "platform/Pfade.h"
#include "platform/Satzdatei.h"

#include <QFileInfo>
#include <memory>

uint8_t gStationsplatz = 0;
int16_t gZaehlerFirmendaten = 0;
int16_t gZaehlerStammdaten = 0;

namespace {

using namespace Stationsdateien;

// This station's registration: the station-holder file of the working directory it registered
// in, kept open with the lock of its record for as long as the registration lasts.
struct Stationshalter {
    std::unique_ptr<Satzdatei> datei;
    QString angemeldetPfad;  // the Angemeldet.Dat of that working directory
    int satz = 0;            // the record held
    QString name;            // the station name written into it
};

Stationshalter& station()
{
    static Stationshalter s;
    return s;
}

void stationLoslassen()
{
    if (station().datei)
        station().datei->schliessen();
    station() = Stationshalter();
}

void zuruecksetzen()
{
    stationLoslassen();
    gStationsplatz = 0;
    gZaehlerFirmendaten = 0;
    gZaehlerStammdaten = 0;
}

const bool kRegistriert = (KontextRuecksetzerRegistrieren(&zuruecksetzen), true);

QByteArray freierAngemeldetSatz()
{
    QByteArray satz(kAngemeldetSatzlaenge, '\0');
    Satzfeld::TextSchreiben(satz, kAngemeldetName, kAngemeldetNameBreite, QString());
    return satz;
}

bool satzFrei(const QByteArray& satz)
{
    return static_cast<uint8_t>(satz.at(kAngemeldetName)) < '!';
}

QString satzName(const QByteArray& satz)
{
    return Satzfeld::TextLesen(satz, kAngemeldetName, kAngemeldetNameBreite).trimmed();
}

// A name as the station field gives it back: in the code page, cut to the field, without blanks.
QString alsSatzName(const QString& name)
{
    QByteArray satz(kAngemeldetSatzlaenge, '\0');
    Satzfeld::TextSchreiben(satz, kAngemeldetName, kAngemeldetNameBreite, name);
    return satzName(satz);
}

// The record names this computer (as "computer/user" or as the bare computer name).
bool vonDiesemRechner(const QByteArray& satz)
{
    if (gComputername.isEmpty())
        return false;
    return satzName(satz).section(QLatin1Char('/'), 0, 0) == alsSatzName(gComputername);
}

} // namespace

namespace Stationsdateien {

EigeneAnmeldung EigeneAnmeldungLesen()
{
    const Stationshalter& st = station();
    if (!st.datei)
        return {};
    return {st.angemeldetPfad, st.satz};
}

QString OrdnerStatusPfad(bool mitKopie)
{
    QString verzeichnis = gArbeitsverzeichnis;
    if (mitKopie && gInKopie)
        verzeichnis += QStringLiteral("Kopien/");
    return verzeichnis + gDateipraefix + QString::number(gOrdner) + QStringLiteral(".Dat");
}

QString SperrhalterPfad()
{
    return gArbeitsverzeichnis + gDateipraefix + QString::number(gOrdner) + QStringLiteral(".Sperre");
}

QString AngemeldetPfad()
{
    return gArbeitsverzeichnis + QStringLiteral("Angemeldet.Dat");
}

QString StationshalterPfad()
{
    return gArbeitsverzeichnis + QStringLiteral("Angemeldet.Sperre");
}

QString Stationsname()
{
    const QString benutzer = Pfade::Anmeldename();
    return alsSatzName(benutzer.isEmpty() ? gComputername : gComputername + QLatin1Char('/') + benutzer);
}

QByteArray NeuerOrdnerStatusSatz()
{
    QByteArray satz(kOrdnerStatusSatzlaenge, '\0');
    Satzfeld::Int16Schreiben(satz, kStatusErstes, 1);
    return satz;
}

int16_t ZaehlerErhoehen(int16_t zaehler)
{
    return zaehler >= INT16_MAX || zaehler < 0 ? int16_t(0) : int16_t(zaehler + 1);
}

void OrdnerStatusVorbereiten(const QString& pfad, bool neu, int16_t betrieb)
{
    Satzdatei datei(pfad, kOrdnerStatusSatzlaenge);
    datei.oeffnen();
    Satzsperre sperre(datei);
    if (datei.groesse() < 100 || neu) {
        const QByteArray satz = NeuerOrdnerStatusSatz();
        for (int n = 1; n <= kOrdnerStatusSaetze; ++n)
            datei.schreiben(n, satz);
    }
    if (betrieb != 0) {
        QByteArray satz = datei.lesen(betrieb);
        int16_t firmendaten = Satzfeld::Int16Lesen(satz, kStatusZaehlerFirmendaten);
        int16_t stammdaten = Satzfeld::Int16Lesen(satz, kStatusZaehlerStammdaten);
        if (firmendaten > 30000 || firmendaten < 0)
            firmendaten = 0;
        if (stammdaten > 30000 || stammdaten < 0)
            stammdaten = 0;
        Satzfeld::Int16Schreiben(satz, kStatusZaehlerFirmendaten, firmendaten);
        Satzfeld::Int16Schreiben(satz, kStatusZaehlerStammdaten, stammdaten);
        datei.schreiben(betrieb, satz);
        gZaehlerFirmendaten = firmendaten;
        gZaehlerStammdaten = stammdaten;
    }
}

Programmversion VersionssatzLesen(const QByteArray& satz)
{
    Programmversion v;
    v.jahr = static_cast<int16_t>(QString::fromLatin1(satz.left(4)).trimmed().toInt());
    v.neben = static_cast<int16_t>(QString::fromLatin1(satz.mid(4, 2)).trimmed().toInt());
    return v;
}

QByteArray VersionssatzBauen(int16_t jahr, int16_t revision)
{
    QByteArray satz = QByteArray::number(jahr).rightJustified(4, '0').left(4);
    satz += QByteArray::number(revision).leftJustified(2, ' ').left(2);
    return satz;
}

bool VersionNeuer(const Programmversion& gespeichert, const Programmversion& laufend)
{
    if (gespeichert.jahr != laufend.jahr)
        return gespeichert.jahr > laufend.jahr;
    return gespeichert.neben > laufend.neben;
}

Versionspruefung VersionsdateiPruefen(const QString& arbeitsverzeichnis, const Programmversion& laufend)
{
    Satzdatei datei(arbeitsverzeichnis + QStringLiteral("LohnVersion.Dat"), kVersionSatzlaenge);
    datei.oeffnen();
    Satzsperre sperre(datei);
    if (datei.groesse() < 5)
        datei.schreiben(1, VersionssatzBauen(2005, 1));
    const Programmversion gespeichert = VersionssatzLesen(datei.lesen(1));
    if (VersionNeuer(gespeichert, laufend))
        return Versionspruefung::DatenNeuer;
    if (VersionNeuer(Programmversion{2005, 1}, gespeichert))
        datei.schreiben(1, VersionssatzBauen(2005, 1));
    return Versionspruefung::InOrdnung;
}

} // namespace Stationsdateien

namespace basStart {

void StationAnmelden()
{
    const QString pfad = AngemeldetPfad();
    Stationshalter& st = station();
    // A station works in one working directory: a registration left in another one ends first.
    if (st.datei && st.angemeldetPfad != pfad)
        StationAbmelden();

    Satzdatei datei(pfad, kAngemeldetSatzlaenge);
    datei.oeffnen();
    Satzsperre sperre(datei);
    if (datei.groesse() < 500)
        for (int n = 1; n <= kAngemeldetSaetze; ++n)
            datei.schreiben(n, freierAngemeldetSatz());
    if (!st.datei) {
        st.datei = std::make_unique<Satzdatei>(StationshalterPfad(), 1);
        st.datei->oeffnen();
        st.angemeldetPfad = pfad;
    }
    Satzdatei& halter = *st.datei;
    const QString name = Stationsname();

    // The record this process holds stays its own while it carries its name; one that a station
    // which cannot see the holder's lock has taken over meanwhile is left to that station.
    int eigener = 0;
    if (st.satz != 0) {
        const QByteArray satz = datei.lesen(st.satz);
        if (satzFrei(satz) || satzName(satz) == name) {
            eigener = st.satz;
        } else {
            halter.satzEntsperren(st.satz);
            st.satz = 0;
        }
    }

    // A station that stopped without unregistering must not stay counted, and one that still runs
    // must never be struck off: a record whose lock a living process holds stays, whatever its
    // day. Without a holder, a record of an earlier day is freed, and so is one of this computer,
    // whose own processes' locks are always seen. A record of another computer without a holder
    // stays until the day changes, for that computer may reach the directory through a file system
    // that does not pass its locks on.
    const double heute = vb::DatumAlsSerial(vb::Heute());
    for (int n = 1; n <= kAngemeldetStationssaetze; ++n) {
        if (n == eigener)
            continue;
        const QByteArray satz = datei.lesen(n);
        const bool belegt = Satzfeld::Int16Lesen(satz, kAngemeldetOrdner) != 0 || !satzFrei(satz);
        if (!belegt || halter.satzFremdGesperrt(n))
            continue;
        if (Satzfeld::DoubleLesen(satz, kAngemeldetDatum) < heute || vonDiesemRechner(satz))
            datei.schreiben(n, freierAngemeldetSatz());
    }

    // Otherwise the first free record whose lock nobody holds.
    for (int n = 1; n <= kAngemeldetStationssaetze && eigener == 0; ++n)
        if (satzFrei(datei.lesen(n)) && halter.satzVersuchenZuSperren(n))
            eigener = n;
    if (eigener == 0) {
        gStationsplatz = 0;
        stationLoslassen();
        return;
    }
    QByteArray satz = datei.lesen(eigener);
    Satzfeld::TextSchreiben(satz, kAngemeldetName, kAngemeldetNameBreite, name);
    Satzfeld::Int16Schreiben(satz, kAngemeldetOrdner, gOrdner);
    Satzfeld::DoubleSchreiben(satz, kAngemeldetDatum, heute);
    datei.schreiben(eigener, satz);
    st.satz = eigener;
    st.name = name;
    gStationsplatz = static_cast<uint8_t>(eigener);
}

void StationAbmelden()
{
    if (gStationsplatz == 0) {
        stationLoslassen();
        return;
    }
    const Stationshalter& st = station();
    Satzdatei datei(st.datei ? st.angemeldetPfad : AngemeldetPfad(), kAngemeldetSatzlaenge);
    datei.oeffnen();
    Satzsperre sperre(datei);
    // A station frees its own record only; one that another station has taken over stays.
    if (satzName(datei.lesen(gStationsplatz)) == (st.datei ? st.name : Stationsname()))
        datei.schreiben(gStationsplatz, freierAngemeldetSatz());
    // The record's lock goes while the file is still locked, so no station sees it free but held.
    stationLoslassen();
    gStationsplatz = 0;
}

} // namespace basStart
