/*
 * Holds the settings and tables that apply to the whole program and ties them into the common
 * context reset. A static initialiser registers the local reset function with
 * KontextRuecksetzerRegistrieren, so KontextZuruecksetzen clears these values too. The two
 * basStart functions supply start values: one fills the RTF fragments, the other works out the
 * settings section of this installation.
 */
#include "Grundlagen/basStartWerte.h"

#include "Grundlagen/basKontext.h"
#include "platform/Einstellungsspeicher.h"

#include <QCoreApplication>

QString gRegistryAbschnitt;
int16_t gHoheAufloesung = 0;
int16_t gEldaTestmodus = 0;
int16_t gDatumMitAbrechnungsjahr = 0;
int32_t gHoechstbetrag = 0;
int16_t gProgrammjahr = 0;
int16_t gMaxDNNummer = 0;
int16_t gDezimalpunkt = 0;
int16_t gAnzahlSchriftarten = 0;
QStringList gSchriftarten;
int16_t gSupportverzeichnisDa = 0;
QString gProgrammversion;
std::array<QString, 6> gArbeitsverzeichnisse;
int16_t gArbeitsverzeichnisIndex = 0;
QString gRtfKopf, gRtfEnde, gRtfFettAn, gRtfFettAus;
std::array<QColor, 4> gFarbtabelle;
QColor gBetriebsfarbe;
std::array<QString, 8> gLohnkontoZusatztexte;
std::array<QString, 9> gStundenarten;
int16_t gDruckPapierzufuhr = 0;
int16_t gDruckPapiergroesse = 0;
int16_t gOhneSenkrechteStriche = 0;
// Sized one above the highest number, so folder numbers up to 200 and user numbers up to 100 index
// these arrays directly.
std::array<QString, 201> gOrdnerBezeichnung;
std::array<QString, 201> gOrdnerZugriff;
std::array<QString, 101> gBenutzerName;
std::array<QString, 101> gBenutzerSchutzwort;
std::array<QString, 101> gBenutzerEinstellungen;
int16_t gOhneSchutzwort = 0;
QString gGeneralschluessel;
int16_t gDatenverarbeiterAktiv = 0;
QString gDatenverarbeiterName, gDatenverarbeiterStrasse, gDatenverarbeiterOrt, gDatenverarbeiterTelefon;
int32_t gDatenverarbeiterPLZ = 0;
int32_t gDatenverarbeiterDVRNummer = 0;
uint8_t gDatenverarbeiterFinanzamt = 0;
int32_t gDatenverarbeiterSteuernummer = 0;
int16_t gMeldungenOffen = 0;

namespace {

// Lists every global defined above. A new one must be added here as well, or its value survives a
// reset.
void zuruecksetzen()
{
    gRegistryAbschnitt.clear();
    gHoheAufloesung = 0; gEldaTestmodus = 0; gDatumMitAbrechnungsjahr = 0; gHoechstbetrag = 0; gProgrammjahr = 0;
    gMaxDNNummer = 0; gDezimalpunkt = 0; gAnzahlSchriftarten = 0; gSchriftarten.clear(); gSupportverzeichnisDa = 0;
    gProgrammversion.clear(); gArbeitsverzeichnisse.fill(QString()); gArbeitsverzeichnisIndex = 0;
    gRtfKopf.clear(); gRtfEnde.clear(); gRtfFettAn.clear(); gRtfFettAus.clear();
    // A default QColor is invalid, not black, so an unset colour can be recognised with isValid().
    gFarbtabelle.fill(QColor()); gBetriebsfarbe = QColor();
    gLohnkontoZusatztexte.fill(QString()); gStundenarten.fill(QString());
    gDruckPapierzufuhr = 0; gDruckPapiergroesse = 0; gOhneSenkrechteStriche = 0;
    gOrdnerBezeichnung.fill(QString()); gOrdnerZugriff.fill(QString());
    gBenutzerName.fill(QString()); gBenutzerSchutzwort.fill(QString()); gBenutzerEinstellungen.fill(QString());
    gOhneSchutzwort = 0; gGeneralschluessel.clear(); gDatenverarbeiterAktiv = 0;
    gDatenverarbeiterName.clear(); gDatenverarbeiterStrasse.clear(); gDatenverarbeiterOrt.clear();
    gDatenverarbeiterTelefon.clear(); gDatenverarbeiterPLZ = 0; gDatenverarbeiterDVRNummer = 0;
    gDatenverarbeiterFinanzamt = 0; gDatenverarbeiterSteuernummer = 0; gMeldungenOffen = 0;
}
// The variable exists only for its initialiser: the comma expression registers the reset during
// static initialisation and then yields true.
const bool kRegistriert = (KontextRuecksetzerRegistrieren(&zuruecksetzen), true);

} // namespace

namespace basStart {

void RtfRahmenSetzen()
{
    // Opens an RTF group that gRtfEnde closes, so text belongs between the two. The colour table
    // makes \cf1 green, \cf2 dark blue and \cf3 black. The fragments are empty before this call
    // and again after a reset.
    gRtfKopf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f1\\fnil\\fcharset0 MS Sans Serif;}}")
               + QStringLiteral("{\\colortbl;\\red0\\green128\\blue0;\\red0\\green0\\blue128;\\red0\\green0\\blue0;}")
               + QStringLiteral("\\viewkind4\\uc1\\pard\\cf1\\f0\\fs24 ");
    gRtfEnde = QStringLiteral("\\par \\lang1031\\fs16 \\par }");
    gRtfFettAn = QStringLiteral("\\b1 \\fs20 \\cf1 ");
    // Goes back to the default colour and 8 points (\fs counts half points), not to the 12 points
    // set in the header.
    gRtfFettAus = QStringLiteral(" \\b0 \\cf0 \\fs16 ");
}

QString RegistryAbschnittErmitteln()
{
    // The application object must already exist, because Qt needs it to find the program's
    // directory. The result is only returned; gRegistryAbschnitt is not set here.
    return Einstellungsspeicher::InstallationsAbschnitt(QCoreApplication::applicationDirPath());
}

} // namespace basStart
