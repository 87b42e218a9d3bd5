#include "MonatJahrBetrieb.h"

#include <QFileInfo>

#include "Grundlagen/Monatsdaten.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "app/basOrdnerOeffnen.h"
#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "data/Schreibvorgang.h"
#include "data/basDatenbanken.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "platform/ZipArchiv.h"

namespace MonatJahrBetrieb {

namespace {

std::function<void(int16_t)>& abrechnungsfenster()
{
    static std::function<void(int16_t)> haken;
    return haken;
}

std::function<void(const QString&)>& archivCSchreiber()
{
    static std::function<void(const QString&)> haken;
    return haken;
}

std::function<void(const QString&)>& komprimierer()
{
    static std::function<void(const QString&)> haken;
    return haken;
}

// The compaction runs once per program year, only while this station is alone in the folder (a
// second station holds the file open) and never on the data of 2001.
bool komprimierungFaellig()
{
    return basSubAllg::AngemeldeteImOrdner() < 2 && gJahrLetzteKomprimierung < gProgrammjahr && gAbrechnungsjahr > 2001;
}

} // namespace

void AbrechnungsfensterSetzen(std::function<void(int16_t)> aktualisieren)
{
    abrechnungsfenster() = std::move(aktualisieren);
}

void ArchivCSchreiberSetzen(std::function<void(const QString&)> schreiben)
{
    archivCSchreiber() = std::move(schreiben);
}

bool ArchivCSchreiben(const QString& archiv)
{
    // A refused lock throws its message, which the month change reports with the archive.
    const Ordnersperre sperre;
    const QString db = basDatenbanken::OrdnerDBDateiname(gOrdner, gAbrechnungsjahr);
    const QString status = Stationsdateien::OrdnerStatusPfad(false);
    ZipArchiv::Schreiben(archiv, {{db, gArbeitsverzeichnis + db}, {QFileInfo(status).fileName(), status}});
    return true;
}

void KomprimiererSetzen(std::function<void(const QString&)> komprimieren)
{
    komprimierer() = std::move(komprimieren);
}

QString ArchivCName(int16_t ordner, int16_t jahr)
{
    return InterneSicherung::Archivname(ordner, QLatin1Char('C'), jahr);
}

QString Periodentext(int16_t monat, int16_t jahr)
{
    return QStringLiteral("%1/%2").arg(monat, 2, 10, QLatin1Char('0')).arg(jahr);
}

bool MonatGueltig(int16_t monat)
{
    return monat > 0 && monat < 13;
}

QString MonatFehler(int16_t monat)
{
    if (MonatGueltig(monat))
        return QString();
    const QString bitte = QStringLiteral("Bitte geben Sie einen Monat von 1 bis 12 ein.");
    return monat > 12 ? QStringLiteral("Einen Monat %1 gibt es nicht. ").arg(monat) + bitte : bitte;
}

bool JahrGueltig(int16_t jahr)
{
    if (jahr < 2001 || jahr > gProgrammjahr)
        return false;
    return !(gFruehestesJahr > 2000 && jahr < gFruehestesJahr);
}

bool BetriebGueltig(int16_t betrieb)
{
    return betrieb >= 0 && betrieb <= 21;
}

QString Hinweistext()
{
    QString text = QStringLiteral("Orv-Lohn ist mit vorliegender Version bedienbar bis Jahr: ") + QString::number(gProgrammjahr);
    if (gFruehestesJahr > 2000)
        text += QStringLiteral(" - Aufgrund von 'Stammdaten neu organisieren' können Sie maximal bis ins Jahr ")
            + QString::number(gFruehestesJahr) + QStringLiteral(" zurückwechseln.");
    return text;
}

void NeuenBetriebSpeichern(int16_t betrieb)
{
    Datenbank db(gVerbindungOrdnerDB);
    db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Betrieb\" = ? WHERE \"ID\" = 1"), {int(betrieb)});
    gBetrieb = betrieb;
}

Ergebnis Uebernehmen(const Auswahl& auswahl, const Dienste& dienste)
{
    Ergebnis ergebnis;
    const int16_t alterBetrieb = gBetrieb;
    const int16_t altesJahr = gAbrechnungsjahr;
    const int16_t alterMonat = gAbrechnungsmonat;

    gBetrieb = auswahl.betrieb;
    gAbrechnungsjahr = auswahl.jahr;
    ergebnis.archivCGewuenscht = gSicherungStandC != 0 && gBetrieb != 0 && auswahl.monat != gAbrechnungsmonat;
    gAbrechnungsmonat = auswahl.monat;

    // The year 2001 has a folder file of its own. A change into it or out of it opens the target
    // file first, and the period is written only into the file that is then open and valid: the
    // other year's file keeps its own period, and a target that cannot be opened leaves the
    // current period as it was. Between 2001 and 2002 the firm loader takes the month (and from
    // 2001 to 2002 the year) from row 1 of the other file while it keeps the chosen firm; into 2001
    // from a later year the same holds; from 2001 into a year after 2002 the year and month chosen
    // stand, and a file of 2001 made just now takes the month chosen.
    const bool dateiwechsel = (altesJahr == 2001) != (gAbrechnungsjahr == 2001);
    const bool zeileBehaeltJahr = dateiwechsel && gAbrechnungsjahr == 2002;
    const QString alteDatei = gVerbindungOrdnerDB;
    const auto zurueck = [&] {
        gBetrieb = alterBetrieb;
        gAbrechnungsjahr = altesJahr;
        gAbrechnungsmonat = alterMonat;
        gWechselLaeuft = 0;
        // The folder of the current period again, when the other file was opened meanwhile.
        if (gVerbindungOrdnerDB != alteDatei) {
            try {
                basOrdnerOeffnen::OrdnerDatenbankOeffnen();
            } catch (...) {
            }
        }
    };
    if (dateiwechsel) {
        gWechselLaeuft = 1;
        try {
            basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        } catch (...) {
            zurueck();
            throw;
        }
        if (auswahl.jahr == 2001) {
            // The file of 2001 holds no other year; a file just made has no month of its own yet.
            gAbrechnungsjahr = 2001;
            if (gOrdnerDBNeuAngelegt != 0 || !MonatGueltig(gAbrechnungsmonat))
                gAbrechnungsmonat = auswahl.monat;
        } else if (!zeileBehaeltJahr) {
            gAbrechnungsjahr = auswahl.jahr;
            gAbrechnungsmonat = auswahl.monat;
        }
    }

    try {
        Datenbank db(gVerbindungOrdnerDB);
        Schreibvorgang t(db);
        // Row 1 keeps its year when it gave the period.
        basFirmenstammdaten::PeriodeSpeichern(db, gBetrieb, zeileBehaeltJahr ? int16_t(0) : gAbrechnungsjahr,
                                              gAbrechnungsmonat);
        if (komprimierungFaellig())
            basFirmenstammdaten::KomprimierungsjahrSpeichern(db, gProgrammjahr);
        t.bestaetigen();
    } catch (...) {
        // Nothing was stored: the program keeps working in the period it had.
        zurueck();
        throw;
    }
    gWechselLaeuft = 0;

    if (komprimierungFaellig()) {
        if (dienste.hinweisZeigen)
            dienste.hinweisZeigen(QString::fromUtf8(kKomprimierungText));
        gJahrLetzteKomprimierung = gProgrammjahr;
        // The compacted copy replaces the file in one rename; a failure leaves the file as it was.
        try {
            if (komprimierer())
                komprimierer()(gVerbindungOrdnerDB);
            else
                DatenbankKomprimieren(gVerbindungOrdnerDB);
            ergebnis.komprimiert = true;
        } catch (const OrvFehler& fehler) {
            ergebnis.komprimierungsfehler = fehler.text();
        }
    }

    if (ergebnis.archivCGewuenscht) {
        const QString archiv = gArbeitsverzeichnis + ArchivCName(gOrdner, gAbrechnungsjahr);
        try {
            if (archivCSchreiber())
                archivCSchreiber()(archiv);
            else
                ArchivCSchreiben(archiv);
        } catch (const OrvFehler& fehler) {
            ergebnis.archivfehler = fehler.text();
        }
    }

    if (dienste.anzeigenAktualisieren)
        dienste.anzeigenAktualisieren();
    if (abrechnungsfenster())
        abrechnungsfenster()(gAbrechnungsmonat);

    if (gBetrieb != alterBetrieb || gAbrechnungsjahr != altesJahr) {
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        ergebnis.neuGeoeffnet = true;
    }
    basSubAllg::NeugruendungPruefen();
    // Windows that show the old month's data read anew or close.
    if (gBetrieb != alterBetrieb || gAbrechnungsjahr != altesJahr || gAbrechnungsmonat != alterMonat)
        Monatsdaten::Melden(Monatsdaten::Anlass::Monatswechsel);
    return ergebnis;
}

} // namespace MonatJahrBetrieb
