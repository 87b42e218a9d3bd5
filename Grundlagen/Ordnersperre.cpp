#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/RuecksicherungsSperre.h"

#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basLohn.h"
#include "platform/Datum.h"
#include "platform/Eigenverzeichnis.h"
#include "platform/Fehler.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/Satzdatei.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

int16_t gOrdnerSperreAktiv = 0;

namespace {

using namespace Stationsdateien;

int gMsSchreibend = 500;
int gMsSicherung = 2000;
int gAnzahlSchreibend = 10;
int gAnzahlSicherung = 30;
Sperrzaehler gZaehler;
bool gVerweigern = false;
int gOffeneWaechter = 0;  // granted guards not yet ended: inner ones count as one operation
QString gVermerkmeldung;  // why the last refusal refused: a restore's record, "" for another station's lock
bool gFuerRuecksicherung = false;  // the lock asked for is a restore's (RuecksicherungsSperre)

// The holder file of this station while it holds the write lock; its OS lock proves to the other
// stations that the holder lives.
std::unique_ptr<Satzdatei>& halter()
{
    static std::unique_ptr<Satzdatei> h;
    return h;
}

// The stand of the working directory in which no record stood: a record is a name of its own in the
// working directory, so while the directory stands as then (its names neither made, renamed nor
// removed since, as far as its times can tell) none has appeared, and the directory is not read
// again. Any name made there (a journal of a store, a record of another station) changes the stand.
Ortsrechte::Verzeichnisstand& standOhneVermerk()
{
    static Ortsrechte::Verzeichnisstand s;
    return s;
}

void zuruecksetzen()
{
    if (halter())
        halter()->schliessen();
    halter().reset();
    gOrdnerSperreAktiv = 0;
    gMsSchreibend = 500;
    gMsSicherung = 2000;
    gAnzahlSchreibend = 10;
    gAnzahlSicherung = 30;
    gZaehler = {};
    gVerweigern = false;
    gOffeneWaechter = 0;
    standOhneVermerk() = {};
}

const bool kRegistriert = (KontextRuecksetzerRegistrieren(&zuruecksetzen), true);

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

void SperrwartenSetzen(int msSchreibend, int msSicherung, int anzahlSchreibend, int anzahlSicherung)
{
    gMsSchreibend = msSchreibend;
    gMsSicherung = msSicherung;
    gAnzahlSchreibend = anzahlSchreibend;
    gAnzahlSicherung = anzahlSicherung;
}

Sperrzaehler SperrzaehlerLesen() { return gZaehler; }

void SperreVerweigern(bool verweigern) { gVerweigern = verweigern; }

} // namespace Stationsdateien

namespace basSubAllg {

namespace {

// Stations registered in `ordner`; this station's own record counts only with `mitDieser`.
uint8_t stationenImOrdner(int16_t ordner, bool mitDieser)
{
    const QString pfad = AngemeldetPfad();
    if (!QFileInfo::exists(Ortsrechte::Durchgriff(pfad)))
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

// Why the folder may not be written now: a record that names its database or status file, "" for none.
QString offenerVermerk()
{
    const Ortsrechte::Verzeichnisstand vorher = Ortsrechte::VerzeichnisstandLesen(gArbeitsverzeichnis);
    if (vorher.verlaesslich && standOhneVermerk().verlaesslich && vorher == standOhneVermerk())
        return {};
    if (!Pfade::ErsetzungsnamenVorhanden(gArbeitsverzeichnis)) {
        // Kept only where nothing changed while the names were read.
        standOhneVermerk() = vorher.verlaesslich && Ortsrechte::VerzeichnisstandLesen(gArbeitsverzeichnis) == vorher
                                 ? vorher
                                 : Ortsrechte::Verzeichnisstand{};
        return {};
    }
    standOhneVermerk() = {};
    const QString status = QFileInfo(OrdnerStatusPfad(false)).fileName();
    QString db = status;
    db.chop(4);  // ".Dat"
    return Pfade::OffeneErsetzung(gArbeitsverzeichnis, {db + QStringLiteral(".mdb"), status});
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
    // Asked through the handle the working directory is held by; the two names compared as written.
    if (!QFileInfo::exists(Ortsrechte::Durchgriff(pfad)))
        return 0;
    const EigeneAnmeldung st = EigeneAnmeldungLesen();
    const bool eigenesVerzeichnis = st.satz != 0 && QDir::cleanPath(st.angemeldetPfad) == QDir::cleanPath(pfad);
    Satzdatei datei(pfad, kAngemeldetSatzlaenge);
    datei.oeffnen();
    Satzsperre sperre(datei);
    std::unique_ptr<Satzdatei> halter;
    if (QFileInfo::exists(Ortsrechte::Durchgriff(verzeichnis + QStringLiteral("Angemeldet.Sperre")))) {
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

bool OrdnerSperren(int16_t modus)
{
    if (gOrdnerSperreAktiv == -1 && halter())
        return true;  // this station holds the folder already
    gVermerkmeldung.clear();
    // A restore of this folder that runs, or one cut off and not yet settled, names its files in a
    // record: nothing is written into them meanwhile, alone in the folder or not. Only a restore,
    // the clerk's way to make the folder whole again, goes on.
    if (!gFuerRuecksicherung && !gInKopie) {
        gVermerkmeldung = offenerVermerk();
        if (!gVermerkmeldung.isEmpty())
            return false;
    }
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


Ordnersperre::Ordnersperre(int16_t modus) : Ordnersperre(Versuch{}, modus)
{
    if (!m_erlaubt)
        throw OrvMeldung(gVermerkmeldung.isEmpty() ? QString::fromUtf8(basSubAllg::kOrdnerBelegt) : gVermerkmeldung,
                         vb::vbExclamation + vb::vbOKOnly);
}

Ordnersperre::Ordnersperre(Versuch, int16_t modus)
{
    if (gOffeneWaechter == 0)
        ++gZaehler.angefragt;
    if (gVerweigern)
        return;
    const bool schonGehalten = gOrdnerSperreAktiv == -1;
    m_erlaubt = basSubAllg::OrdnerSperren(modus);
    m_genommen = m_erlaubt && !schonGehalten && gOrdnerSperreAktiv == -1;
    m_offen = m_erlaubt;
    if (m_offen)
        ++gOffeneWaechter;
}

Ordnersperre Ordnersperre::Versuchen(int16_t modus) { return Ordnersperre(Versuch{}, modus); }

Ordnersperre::Ordnersperre(Ordnersperre&& andere) noexcept
    : m_erlaubt(andere.m_erlaubt), m_genommen(andere.m_genommen), m_offen(andere.m_offen)
{
    andere.m_genommen = false;
    andere.m_offen = false;
}

Ordnersperre::~Ordnersperre() { freigeben(); }

void Ordnersperre::freigeben()
{
    if (m_offen) {
        m_offen = false;
        if (--gOffeneWaechter == 0)
            ++gZaehler.beendet;
    }
    if (!m_genommen)
        return;
    m_genommen = false;
    basSubAllg::OrdnerFreigeben();
}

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

} // namespace basStart

namespace basSubAllg {

Ordnersperre RuecksicherungsSperre()
{
    struct Zuruecksetzen {
        ~Zuruecksetzen() { gFuerRuecksicherung = false; }
    } zuruecksetzen;
    gFuerRuecksicherung = true;
    return Ordnersperre(1);
}

} // namespace basSubAllg
