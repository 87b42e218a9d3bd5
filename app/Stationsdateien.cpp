#include "app/Stationsdateien.h"

#include "app/Grundlagen/basKontext.h"
#include "app/Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "platform/Datum.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/Pfade.h"
#include "platform/Satzdatei.h"

#include <QFileInfo>
#include <memory>

uint8_t gStationsplatz = 0;
int16_t gOrdnerSperreAktiv = 0;
int16_t gZaehlerFirmendaten = 0;
int16_t gZaehlerStammdaten = 0;

namespace {

using namespace Stationsdateien;

int gMsSchreibend = 500;
int gMsSicherung = 2000;
int gAnzahlSchreibend = 10;
int gAnzahlSicherung = 30;

// The holder file of this station while it holds the write lock; its OS lock proves to the other
// stations that the holder lives.
std::unique_ptr<Satzdatei>& halter()
{
    static std::unique_ptr<Satzdatei> h;
    return h;
}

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
    if (halter())
        halter()->schliessen();
    halter().reset();
    stationLoslassen();
    gStationsplatz = 0;
    gOrdnerSperreAktiv = 0;
    gZaehlerFirmendaten = 0;
    gZaehlerStammdaten = 0;
    gMsSchreibend = 500;
    gMsSicherung = 2000;
    gAnzahlSchreibend = 10;
    gAnzahlSicherung = 30;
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

void warten(int ms)
{
    basLohn::Warten(ms / 1000.0);
}

// Tries to become the holder; true when the holder file's lock was free (no living holder).
bool halterWerden()
{
    auto datei = std::make_unique<Satzdatei>(SperrhalterPfad(), 1);
    datei->oeffnen();
    if (!datei->versuchenZuSperren())
        return false;
    halter() = std::move(datei);
    return true;
}

void halterAufgeben()
{
    if (halter())
        halter()->schliessen();
    halter().reset();
}

} // namespace

namespace Stationsdateien {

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

void SperrwartenSetzen(int msSchreibend, int msSicherung, int anzahlSchreibend, int anzahlSicherung)
{
    gMsSchreibend = msSchreibend;
    gMsSicherung = msSicherung;
    gAnzahlSchreibend = anzahlSchreibend;
    gAnzahlSicherung = anzahlSicherung;
}

} // namespace Stationsdateien

namespace basSubAllg {

namespace {

// Stations registered in `ordner`; this station's own record counts only with `mitDieser`.
uint8_t stationenImOrdner(int16_t ordner, bool mitDieser)
{
    const QString pfad = AngemeldetPfad();
    if (!QFileInfo::exists(pfad))
        return 0;
    Satzdatei datei(pfad, kAngemeldetSatzlaenge);
    datei.oeffnen();
    Satzsperre sperre(datei);
    uint8_t anzahl = 0;
    for (int n = 1; n <= kAngemeldetSaetze; ++n)
        if ((mitDieser || n != gStationsplatz) && Satzfeld::Int16Lesen(datei.lesen(n), kAngemeldetOrdner) == ordner)
            ++anzahl;
    return anzahl;
}

} // namespace

uint8_t AngemeldeteImOrdner() { return stationenImOrdner(gOrdner, true); }

uint8_t AndereStationenImOrdner(int16_t ordner)
{
    return stationenImOrdner(ordner, false);
}

uint8_t AndereStationenImVerzeichnis(const QString& arbeitsverzeichnis)
{
    const QString verzeichnis = Pfade::MitTrennzeichen(arbeitsverzeichnis);
    const QString pfad = verzeichnis + QStringLiteral("Angemeldet.Dat");
    if (!QFileInfo::exists(pfad))
        return 0;
    const Stationshalter& st = station();
    const bool eigenesVerzeichnis = st.datei && QFileInfo(st.angemeldetPfad) == QFileInfo(pfad);
    Satzdatei datei(pfad, kAngemeldetSatzlaenge);
    datei.oeffnen();
    Satzsperre sperre(datei);
    std::unique_ptr<Satzdatei> halter;
    if (QFileInfo::exists(verzeichnis + QStringLiteral("Angemeldet.Sperre"))) {
        halter = std::make_unique<Satzdatei>(verzeichnis + QStringLiteral("Angemeldet.Sperre"), 1);
        halter->oeffnen();
    }
    // A record counts while its station runs (its lock is held) or while it is of today: a station
    // of another computer may reach the directory without passing its locks on.
    const double heute = vb::DatumAlsSerial(vb::Heute());
    uint8_t anzahl = 0;
    for (int n = 1; n <= kAngemeldetStationssaetze; ++n) {
        if (eigenesVerzeichnis && n == st.satz)
            continue;
        const QByteArray satz = datei.lesen(n);
        if (Satzfeld::Int16Lesen(satz, kAngemeldetOrdner) == 0)
            continue;
        if ((halter && halter->satzFremdGesperrt(n)) || Satzfeld::DoubleLesen(satz, kAngemeldetDatum) >= heute)
            ++anzahl;
    }
    return anzahl;
}

bool OrdnerSperren(int16_t modus, bool belegtMelden)
{
    if (gOrdnerSperreAktiv == -1 && halter())
        return true;  // this station holds the folder already
    if (AngemeldeteImOrdner() < 2)
        return true;

    Satzdatei status(OrdnerStatusPfad(false), kOrdnerStatusSatzlaenge);
    int wartezaehler = 0;
    bool meldungGezeigt = false;
    for (;;) {
        int16_t arbeitsmodus = 0;
        {
            status.oeffnen();
            Satzsperre sperre(status);
            QByteArray satz = status.lesen(1);
            arbeitsmodus = Satzfeld::Int16Lesen(satz, kStatusArbeitsmodus);
            if (arbeitsmodus < 0 || arbeitsmodus > 3) {
                status.schliessen();
                return true;  // not a mode of this program: no lock, as before
            }
            // Mode 0, or a mode whose holder has gone (its OS lock vanished with its process).
            if (halterWerden()) {
                Satzfeld::Int16Schreiben(satz, kStatusArbeitsmodus, modus);
                status.schreiben(1, satz);
                gOrdnerSperreAktiv = -1;
                status.schliessen();
                return true;
            }
        }
        status.schliessen();
        if (arbeitsmodus <= 1) {
            if (wartezaehler >= gAnzahlSchreibend)
                break;
            warten(gMsSchreibend);
        } else {
            if (wartezaehler >= gAnzahlSicherung)
                break;
            warten(gMsSicherung);
            if (!meldungGezeigt) {
                vb::MsgBox(arbeitsmodus == 2
                               ? QStringLiteral("Daten werden von einem anderen Gerät (Benutzer) intern gesichert oder "
                                                "komprimiert. Bitte einige Sekungen warten und sodann ENTER drücken.")
                               : QStringLiteral("Daten werden von einem anderen Gerät (Benutzer) extern gesichert. Bitte "
                                                "einige Sekungen warten und sodann ENTER drücken."),
                           vb::vbInformation + vb::vbOKOnly);
                meldungGezeigt = true;
            }
        }
        ++wartezaehler;
    }
    // A living station keeps the folder: its lock is never broken, this station writes nothing.
    if (belegtMelden)
        vb::MsgBox(QString::fromUtf8(kOrdnerBelegt), vb::vbExclamation + vb::vbOKOnly);
    return false;
}

void OrdnerFreigeben()
{
    if (gOrdnerSperreAktiv != -1)
        return;
    Satzdatei status(OrdnerStatusPfad(false), kOrdnerStatusSatzlaenge);
    status.oeffnen();
    Satzsperre sperre(status);
    QByteArray satz = status.lesen(1);
    Satzfeld::Int16Schreiben(satz, kStatusArbeitsmodus, 0);
    status.schreiben(1, satz);
    // The holder goes while the status file is still locked: a station that reads the free mode
    // then finds the holder free as well and need not wait a round for it.
    halterAufgeben();
    gOrdnerSperreAktiv = 0;
}

} // namespace basSubAllg

namespace basStart {

void AenderungMelden(int16_t art)
{
    if (gBetrieb == 0 || (art != 1 && art != 2))
        return;
    Satzdatei status(OrdnerStatusPfad(true), kOrdnerStatusSatzlaenge);
    status.aendern(gBetrieb, [art](QByteArray& satz) {
        if (art == 1) {
            const int16_t vorher = Satzfeld::Int16Lesen(satz, kStatusZaehlerStammdaten);
            const int16_t neu = ZaehlerErhoehen(vorher);
            Satzfeld::Int16Schreiben(satz, kStatusZaehlerStammdaten, neu);
            if (vorher == gZaehlerStammdaten)
                gZaehlerStammdaten = neu;
        } else {
            Satzfeld::Int16Schreiben(satz, kStatusZaehlerFirmendaten,
                                     ZaehlerErhoehen(Satzfeld::Int16Lesen(satz, kStatusZaehlerFirmendaten)));
        }
    });
}

void FirmendatenAenderungAllenMelden()
{
    if (gBetrieb == 0)
        return;
    Satzdatei status(OrdnerStatusPfad(true), kOrdnerStatusSatzlaenge);
    for (int16_t betrieb = 1; betrieb <= 20; ++betrieb)
        status.aendern(betrieb, [](QByteArray& satz) {
            Satzfeld::Int16Schreiben(satz, kStatusZaehlerFirmendaten,
                                     ZaehlerErhoehen(Satzfeld::Int16Lesen(satz, kStatusZaehlerFirmendaten)));
        });
}

void AenderungenNachladen()
{
    if (gBetrieb == 0)
        return;
    const uint8_t zeiger = basLohn::Mauszeiger();
    basLohn::MauszeigerSetzen(11);
    struct Zeiger {
        uint8_t code;
        ~Zeiger() { basLohn::MauszeigerSetzen(code); }
    } zurueck{zeiger};

    const int16_t firmendatenVorher = gZaehlerFirmendaten;
    const int16_t stammdatenVorher = gZaehlerStammdaten;
    {
        Satzdatei status(OrdnerStatusPfad(true), kOrdnerStatusSatzlaenge);
        status.oeffnen();
        Satzsperre sperre(status);
        const QByteArray satz = status.lesen(gBetrieb);
        gZaehlerFirmendaten = Satzfeld::Int16Lesen(satz, kStatusZaehlerFirmendaten);
        gZaehlerStammdaten = Satzfeld::Int16Lesen(satz, kStatusZaehlerStammdaten);
    }
    if (firmendatenVorher == gZaehlerFirmendaten && stammdatenVorher == gZaehlerStammdaten)
        return;
    Datenbank db(gVerbindungOrdnerDB);
    if (stammdatenVorher != gZaehlerStammdaten)
        basStammdaten::StammdatenEinlesen(db);
    if (firmendatenVorher != gZaehlerFirmendaten) {
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        // Pay types and their follow-up definitions count as firm data: another station that
        // saved them raised the firm-data counters.
        basLohnarten::LohnartenLaden(db);
    }
}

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
