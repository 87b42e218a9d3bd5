#include "app/Originalkopie.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "app/basOrdnerOeffnen.h"
#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "data/basDatenbanken.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Originalkopie {

namespace {

std::function<void(const QString&, const QString&)>& kopierer()
{
    static std::function<void(const QString&, const QString&)> k;
    return k;
}

const QString kKopien = QStringLiteral("Kopien/");

// The journals SQLite may leave beside a database: one left by a station that stopped in the old
// copy must not be applied to the new file that takes its name.
const QStringList kBeidateien{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

// A link put at "Kopien" (or a directory of another owner's there) refuses every step of the copy
// before anything is read or written: through it the copy would overwrite and remove files of the
// user's elsewhere. The files under it are reached from its checked handle (Ortsrechte::Griffpfad).
void verzeichnisPruefen()
{
    if (const QString nein = Ortsrechte::UnterverzeichnisAblehnung(gArbeitsverzeichnis + kKopien); !nein.isEmpty())
        throw OrvFehler(nein);
}

void dateiEntfernen(const QString& pfad)
{
    if (Ortsrechte::Vorhanden(pfad) && !QFile::remove(Ortsrechte::Durchgriff(pfad)))
        throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht gelöscht werden.").arg(pfad));
}

// Moves a file aside under a free name; "" when there is no file. Throws when it cannot.
QString beiseite(const QString& pfad)
{
    if (!Ortsrechte::Vorhanden(pfad))
        return QString();
    const QString alt = TemporaereDateiNeben(pfad + QStringLiteral(".alt"));
    DateiAtomarErsetzen(pfad, alt);
    return alt;
}

void zurueck(const QString& beiseite, const QString& pfad)
{
    if (beiseite.isEmpty())
        return;
    try {
        DateiAtomarErsetzen(beiseite, pfad);
    } catch (...) {
        // The file keeps its other name; the error that brought us here is the one to tell.
    }
}

void stationenPruefen()
{
    if (AndereStationImOrdner())
        throw OrvMeldung(QString::fromUtf8(kAndereStation), vb::vbExclamation);
}

} // namespace

Dateien DateienDesOrdners()
{
    const QString db = basDatenbanken::OrdnerDBDateiname(gOrdner, gAbrechnungsjahr);
    const QString dat = QFileInfo(Stationsdateien::OrdnerStatusPfad(false)).fileName();
    return {gArbeitsverzeichnis + db, gArbeitsverzeichnis + kKopien + db, gArbeitsverzeichnis + dat,
            gArbeitsverzeichnis + kKopien + dat};
}

bool KopieVorhanden()
{
    return Ortsrechte::Vorhanden(DateienDesOrdners().kopieDatenbank);
}

bool AndereStationImOrdner()
{
    return basSubAllg::AndereStationenImOrdner(gOrdner) > 0;
}

void KopiererSetzen(std::function<void(const QString&, const QString&)> k)
{
    kopierer() = std::move(k);
}

void NeueKopieHerstellen()
{
    verzeichnisPruefen();
    // Nothing is built on a folder a restore's record names: a copy of half a folder would be
    // worked in as if it were whole.
    if (const QString offen = InterneSicherung::OffeneRuecksicherung(gArbeitsverzeichnis, gOrdner, gAbrechnungsjahr); !offen.isEmpty())
        throw OrvMeldung(offen, vb::vbExclamation);
    const Dateien d = DateienDesOrdners();
    if (Ortsrechte::Vorhanden(d.kopieDatenbank))
        stationenPruefen();
    if (!Ortsrechte::VerzeichnispfadAnlegen(gArbeitsverzeichnis + kKopien))
        throw OrvFehler(QStringLiteral("Das Verzeichnis %1 kann nicht angelegt werden.").arg(gArbeitsverzeichnis + kKopien));

    // The new copy is complete beside the old one before anything of the old one goes: a compacted
    // snapshot of the own database, read in one transaction, so that a write of another station
    // lands wholly before or after it.
    const QString neu = TemporaereDateiNeben(d.kopieDatenbank);
    QString satzdateiAlt;
    try {
        if (kopierer())
            kopierer()(d.eigeneDatenbank, neu);
        else
            DatenbankKomprimierenNach(d.eigeneDatenbank, neu);
        satzdateiAlt = beiseite(d.kopieSatzdatei);
        for (const QString& endung : kBeidateien)
            dateiEntfernen(d.kopieDatenbank + endung);
        DateiAtomarErsetzen(neu, d.kopieDatenbank);
    } catch (...) {
        QFile::remove(Ortsrechte::Durchgriff(neu));
        zurueck(satzdateiAlt, d.kopieSatzdatei);
        throw;
    }
    // The copy starts with a fresh status file, made by its opening.
    if (!satzdateiAlt.isEmpty())
        QFile::remove(Ortsrechte::Durchgriff(satzdateiAlt));
}

void KopieLoeschen()
{
    verzeichnisPruefen();
    stationenPruefen();
    const Dateien d = DateienDesOrdners();
    // Both files are first moved aside, so that a failure can put them back as they were.
    const QString datenbankAlt = beiseite(d.kopieDatenbank);
    QString satzdateiAlt;
    try {
        satzdateiAlt = beiseite(d.kopieSatzdatei);
    } catch (...) {
        zurueck(datenbankAlt, d.kopieDatenbank);
        throw;
    }
    for (const QString& alt : {datenbankAlt, satzdateiAlt})
        if (!alt.isEmpty())
            QFile::remove(Ortsrechte::Durchgriff(alt));
    for (const QString& endung : kBeidateien)
        QFile::remove(Ortsrechte::Durchgriff(d.kopieDatenbank + endung));
}

void Umschalten(bool inKopie)
{
    if (inKopie)
        verzeichnisPruefen();
    const bool vorher = gInKopie;
    gInKopie = inKopie;
    try {
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
    } catch (const std::exception& fehler) {
        // The side that failed is told; the program goes on in the side it came from. Only when
        // that one fails too does its error (perhaps the end of the program) pass on.
        gInKopie = vorher;
        const QString text = basFehler::Fehlertext(fehler);
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        throw OrvFehler(text);
    }
}

} // namespace Originalkopie
