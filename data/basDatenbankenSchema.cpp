// The folder schema as versioned code: one table of columns per table, in the column order of a new
// database, and the operations that build tables, indexes and the relation from it.
#include "data/basDatenbanken.h"

#include "platform/vb.h"

#include <QRegularExpression>

namespace basDatenbanken {

namespace {

// Each table lists its columns in order with type, text size, index and counter; the version these
// tables describe is kOrdnerDBVersion. A column added by an upgrade step is added with the type and
// size it has here.
// Stammdaten: 101 columns.
const SpaltenDef kStammdaten[] = {
    {"ID", dbLong, 0, IndexArt::Primaer, true},
    {"Betrieb", dbInteger, 0, IndexArt::Index},
    {"DNNummer", dbInteger, 0, IndexArt::Index},
    {"BeschäftigungNummer", dbInteger, 0},
    {"Vermerk", dbText, 1},
    {"Zuname", dbText, 25, IndexArt::Index},
    {"Vorname", dbText, 15},
    {"Titel", dbText, 20},
    {"Straße", dbText, 30},
    {"Landeskennzeichen", dbText, 3},
    {"PLZ", dbText, 6},
    {"Ort", dbText, 20},
    {"Staat", dbInteger, 0},
    {"Telefon", dbText, 20},
    {"EMail", dbText, 30},
    {"Versicherungsnummer", dbText, 10},
    {"Funktion", dbText, 20},
    {"Bank", dbText, 20},
    {"BLZ", dbLong, 0},
    {"Kontonummer", dbText, 11},
    {"Überweisungsbetrag", dbSingle, 0},
    {"ÜberweisungsbetragSZ", dbSingle, 0},
    {"TextZahlung", dbText, 30},
    {"MonatZahlung", dbInteger, 0},
    {"Gehalt", dbDouble, 0},
    {"Lohnarten", dbMemo, 0},
    {"NeuerBezug", dbDouble, 0},
    {"NeuerBezugAb", dbDate, 0},
    {"KVLohn", dbSingle, 0},
    {"Stundensatz", dbSingle, 0},
    {"BasisÜberstunden", dbSingle, 0},
    {"BasisMehrarbeit", dbSingle, 0},
    {"ProzentsatzMehrarbeit", dbSingle, 0},
    {"SonstigeÜberstunden", dbSingle, 0},
    {"DavonSteuerpflichtig", dbSingle, 0},
    {"DavonSteuerfrei", dbSingle, 0},
    {"SVGruppe", dbInteger, 0},
    {"Krankenkasse", dbInteger, 0},
    {"KontonummerKrankenkasse", dbText, 10},
    {"VorschlägeLohnarten", dbText, 22},
    {"Einstellungen", dbText, 90},
    {"Beschäftigungsart", dbInteger, 0},
    {"WieVerwandt", dbText, 15},
    {"WieBeteiligt", dbText, 15},
    {"StundenMonatlich", dbSingle, 0},
    {"PLZArbeitsort", dbInteger, 0},
    {"Arbeitsort", dbText, 20},
    {"Pendlerfreibetrag", dbSingle, 0},
    {"PendlerfreibetragBis", dbDate, 0},
    {"JahresüberschreitendeEintragungen", dbMemo, 0},
    {"Familienbeihilfe", dbSingle, 0},
    {"Kinderabsetzbetrag", dbSingle, 0},
    {"BRU", dbSingle, 0},
    {"Gewerkschaft", dbSingle, 0},
    {"UZAnspruch", dbSingle, 0},
    {"WRAnspruch", dbSingle, 0},
    {"UZWRSonstiges", dbText, 20},
    {"BasisSZBerechnung", dbSingle, 0},
    {"VorbezügeFreiwilligeAbfindungen", dbSingle, 0},
    {"VersNrAngehöriger", dbText, 10},
    {"Text", dbMemo, 0},
    {"EinbehaltBetrag0", dbSingle, 0},
    {"EinbehaltBis0", dbDate, 0},
    {"EinbehaltBetrag1", dbSingle, 0},
    {"EinbehaltBis1", dbDate, 0},
    {"EinbehaltBetrag2", dbSingle, 0},
    {"EinbehaltBis2", dbDate, 0},
    {"EinbehaltText2", dbText, 15},
    {"EinbehaltBetrag3", dbSingle, 0},
    {"EinbehaltBis3", dbDate, 0},
    {"EinbehaltText3", dbText, 15},
    {"TextSachbezug0", dbText, 20},
    {"BetragSachbezug0", dbSingle, 0},
    {"PflichtenSachbezug0", dbText, 2},
    {"TextSachbezug1", dbText, 20},
    {"BetragSachbezug1", dbSingle, 0},
    {"PflichtenSachbezug1", dbText, 2},
    {"TextSachbezug2", dbText, 20},
    {"BetragSachbezug2", dbSingle, 0},
    {"PflichtenSachbezug2", dbText, 2},
    {"Eintrittsdatum", dbDate, 0},
    {"Austrittsdatum", dbDate, 0},
    {"Unterbrechungen", dbMemo, 0},
    {"FallweiseBeschäftigt", dbText, 62},
    {"MonatFallweise", dbInteger, 0},
    {"LehrzeitdauerUndGruppe", dbText, 2},
    {"Lehrzeitende", dbDate, 0},
    {"Ansprüche", dbMemo, 0},
    {"Vordienstzeiten", dbInteger, 0},
    {"Austrittsgrund", dbInteger, 0},
    {"Kollektivvertrag", dbText, 20},
    {"MalusMonat", dbInteger, 0},
    {"MalusJahr", dbInteger, 0},
    {"BetragMalus", dbSingle, 0},
    {"AltersteilzeitLohnausgleich", dbSingle, 0},
    {"AltersteilzeitSVVorher", dbSingle, 0},
    {"AltersteilzeitSZVorher", dbSingle, 0},
    {"Diverses", dbMemo, 0},
    {"ID_Arbeitsstaette", dbLong, 0},
    {"ProzentsatzTZMehrarbeit", dbSingle, 0},
    {"Landarbeiterkammerumlage", dbBoolean, 0},
};

// Lohnkonten: 156 columns.
const SpaltenDef kLohnkonten[] = {
    {"ID", dbLong, 0, IndexArt::Primaer, true},
    {"StammdatenID", dbLong, 0},
    {"DNNummer", dbInteger, 0, IndexArt::Index},
    {"Betrieb", dbInteger, 0, IndexArt::Index},
    {"Jahr", dbInteger, 0, IndexArt::Index},
    {"Bearbeitungsart", dbText, 1},
    {"Monat", dbInteger, 0},
    {"BeschäftigungNummer", dbInteger, 0},
    {"DNGruppe", dbInteger, 0},
    {"Krankenkasse", dbInteger, 0},
    {"KrankenkasseKontonummer", dbText, 10},
    {"GemeindeKontonummer", dbText, 15},
    {"Finanzamt", dbInteger, 0},
    {"Steuernummer", dbLong, 0},
    {"Gehalt", dbDouble, 0},
    {"AnzahlStunden", dbSingle, 0},
    {"SVTage", dbInteger, 0},
    {"LohnsteuerTage", dbInteger, 0},
    {"Lohnarten", dbMemo, 0},
    {"BasisÜberstunden", dbSingle, 0},
    {"BasisMehrarbeit", dbSingle, 0},
    {"ProzentsatzMehrarbeit", dbSingle, 0},
    {"BasisSoÜbSt", dbSingle, 0},
    {"DavonFrei", dbSingle, 0},
    {"SVGruppe", dbInteger, 0},
    {"SVGruppeVorher", dbInteger, 0},
    {"Beschäftigungsart", dbInteger, 0},
    {"UnbezahlterUrlaub", dbSingle, 0},
    {"Einstellungen", dbText, 100},
    {"EinbehaltBetrag0", dbSingle, 0},
    {"EinbehaltText0", dbText, 15},
    {"EinbehaltBetrag1", dbSingle, 0},
    {"EinbehaltText1", dbText, 15},
    {"EinbehaltBetrag2", dbSingle, 0},
    {"EinbehaltText2", dbText, 15},
    {"EinbehaltBetrag3", dbSingle, 0},
    {"EinbehaltText3", dbText, 15},
    {"EinbehaltBetrag4", dbSingle, 0},
    {"EinbehaltText4", dbText, 15},
    {"EinbehaltBetrag5", dbSingle, 0},
    {"EinbehaltText5", dbText, 15},
    {"Krankenscheingebühren", dbSingle, 0},
    {"Gewerkschaft", dbSingle, 0},
    {"BRU", dbSingle, 0},
    {"Familienbeihilfe", dbSingle, 0},
    {"Kinderabsetzbetrag", dbSingle, 0},
    {"Pendlerfreibetrag", dbSingle, 0},
    {"PendlerfreibetragAufrollung", dbSingle, 0},
    {"Freibetragsbescheid", dbSingle, 0},
    {"FreibetragsbescheidAufrollung", dbSingle, 0},
    {"Landarbeiterfreibetrag", dbSingle, 0},
    {"UZ", dbSingle, 0},
    {"WR", dbSingle, 0},
    {"sonstigeSZ", dbSingle, 0},
    {"TextSonstigeSZ", dbText, 15},
    {"Urlaubsablöse", dbSingle, 0},
    {"Jubiläumsgeld", dbSingle, 0},
    {"einmaligePrämie", dbSingle, 0},
    {"NormaleSZBrutto", dbDouble, 0},
    {"Urlaubsentschädigung", dbSingle, 0},
    {"Kündigungsentschädigung", dbSingle, 0},
    {"KündigungsentschädigungBis", dbDate, 0},
    {"UrlaubsentschädigungBis", dbDate, 0},
    {"SZAnteilKündigungsentschädigung", dbSingle, 0},
    {"SZAnteilUrlaubsentschädigung", dbSingle, 0},
    {"freiwilligeAbfindung", dbSingle, 0},
    {"Abfertigung", dbDouble, 0},
    {"Diensterfindung", dbSingle, 0},
    {"Freibetrag", dbSingle, 0},
    {"SechstelNormaleSZBenutzt", dbDouble, 0},
    {"FreiwilligeAbfindungenBenutzt", dbDouble, 0},
    {"zusSechstelBenutzt", dbDouble, 0},
    {"zuSVLfd", dbDouble, 0},
    {"SVAuslandstätigkeit", dbSingle, 0},
    {"SZAuslandstätigkeit", dbSingle, 0},
    {"SVSZAuslandstätigkeit", dbSingle, 0},
    {"zuLohnNormaleSZ", dbDouble, 0},
    {"zuLohnFreiwilligeAbfindungen", dbDouble, 0},
    {"zuLohnZusSechstel", dbDouble, 0},
    {"SVMindertBemessungLohnsteuerlfd", dbSingle, 0},
    {"FreiesFünftel", dbSingle, 0},
    {"SVausFreiemFünftel", dbSingle, 0},
    {"SVAusKündigungsentschädigung", dbSingle, 0},
    {"SVAusPrämienUndUA", dbSingle, 0},
    {"BemessungSVSZ", dbSingle, 0},
    {"AkontoSZ", dbDouble, 0},
    {"FürSechstel", dbDouble, 0},
    {"AktuellesSechstel", dbDouble, 0},
    {"BemessungSVlfd", dbSingle, 0},
    {"BemessungTeilentgelt", dbSingle, 0},
    {"TageTeilentgelt", dbInteger, 0},
    {"BemessungSVVorher", dbSingle, 0},
    {"SVBemessungLfdJahresüberschreitend", dbSingle, 0},
    {"SVBemessungSZJahresüberschreitend", dbSingle, 0},
    {"SVSZ", dbSingle, 0},
    {"SVLfd", dbSingle, 0},
    {"BemessungLohnsteuerLfd", dbSingle, 0},
    {"LohnsteuerLfd", dbSingle, 0},
    {"LohnsteuerAufrollung", dbSingle, 0},
    {"Aufrollung", dbMemo, 0},
    {"LohnsteuerNormaleSZ", dbSingle, 0},
    {"LohnsteuerAbfindungen", dbSingle, 0},
    {"LohnsteuerDiensterfindung", dbSingle, 0},
    {"LohnsteuerAbfertigung", dbSingle, 0},
    {"SachbezugSVPflichtig", dbSingle, 0},
    {"SachbezugLohnsteuerpflichtig", dbSingle, 0},
    {"PflichtenSachbezug0", dbText, 2},
    {"PflichtenSachbezug1", dbText, 2},
    {"PflichtenSachbezug2", dbText, 2},
    {"ÜberstundenFrei", dbSingle, 0},
    {"ÜberstundenPflichtig", dbSingle, 0},
    {"MehrarbeitFrei", dbSingle, 0},
    {"MehrarbeitPflichtig", dbSingle, 0},
    {"StundenMehrarbeit", dbSingle, 0},
    {"SteuerfreieZuschläge", dbSingle, 0},
    {"Paragraph3", dbSingle, 0},
    {"Paragraph26", dbSingle, 0},
    {"Auslandstätigkeit", dbSingle, 0},
    {"LohnartenSteuerpflichtig", dbDouble, 0},
    {"DNArt", dbInteger, 0},
    {"BemessungDZ", dbDouble, 0},
    {"BemessungDB", dbDouble, 0},
    {"BemessungKommunalsteuer", dbDouble, 0},
    {"BemessungKammerumlage", dbSingle, 0},
    {"BemessungLandarbeiterkammerumlage", dbSingle, 0},
    {"BemessungWB", dbSingle, 0},
    {"BemessungIESG", dbSingle, 0},
    {"BemessungNachtschicht", dbSingle, 0},
    {"BemessungSchlechtwetter", dbSingle, 0},
    {"BemessungDifferenzSchlechtwetter", dbSingle, 0},
    {"UBahn", dbSingle, 0},
    {"BruttoLfd", dbDouble, 0},
    {"BruttoSZ", dbDouble, 0},
    {"Netto", dbDouble, 0},
    {"NettoSZ", dbDouble, 0},
    {"BasisSZBerechnung", dbDouble, 0},
    {"SVLohnausgleich", dbSingle, 0},
    {"DiverseDaten", dbMemo, 0},
    {"Mitarbeitervorsorgebeitrag", dbSingle, 0},
    {"Ecard", dbSingle, 0},
    {"ALVRückverrechnung2007", dbDouble, 0},
    {"ProgrammVersion", dbText, 6},
    {"WerktageUE", dbInteger, 0},
    {"VomDGÜbernommeneSVBeiträge", dbDouble, 0},
    {"MehrarbeitTZPflichtig", dbSingle, 0},
    {"StundenTZMehrarbeit", dbSingle, 0},
    {"ProzentsatzTZMehrarbeit", dbSingle, 0},
    {"MVBemessungJahresüberschreitend", dbSingle, 0},
    {"Landarbeiterkammerumlage", dbBoolean, 0},
    {"Wirkliche_SVGruppe", dbInteger, 0},
    {"N25a_Lfd", dbDouble, 0, IndexArt::Keiner, false, true},
    {"N25b_Lfd", dbDouble, 0, IndexArt::Keiner, false, true},
    {"N25c_Lfd", dbDouble, 0, IndexArt::Keiner, false, true},
    {"N25a_SZ", dbDouble, 0, IndexArt::Keiner, false, true},
    {"N25b_SZ", dbDouble, 0, IndexArt::Keiner, false, true},
    {"N25c_SZ", dbDouble, 0, IndexArt::Keiner, false, true},
};

// Abrechnungen: 7 columns. The employment number keeps the slips of two employments of one month
// apart (version 15).
const SpaltenDef kAbrechnungen[] = {
    {"DNNummer", dbInteger, 0},
    {"Jahr", dbInteger, 0, IndexArt::Index},
    {"Monat", dbInteger, 0, IndexArt::Index},
    {"Betrieb", dbInteger, 0},
    {"SZ", dbText, 1},
    {"Inhalt", dbMemo, 0},
    {"BeschäftigungNummer", dbInteger, 0},
};

// Zeiten: 13 columns.
const SpaltenDef kZeiten[] = {
    {"ID", dbLong, 0, IndexArt::Primaer, true},
    {"DNNummer", dbInteger, 0, IndexArt::Index},
    {"Jahr", dbInteger, 0, IndexArt::Index},
    {"Monat", dbInteger, 0, IndexArt::Index},
    {"JahrAnsprüche", dbInteger, 0},
    {"Betrieb", dbInteger, 0},
    {"BeschäftigungNummer", dbInteger, 0},
    {"Kostenträger", dbInteger, 0},
    {"Lohnart", dbInteger, 0, IndexArt::Index},
    {"vonTag", dbInteger, 0},
    {"bisTag", dbInteger, 0},
    {"Menge", dbSingle, 0},
    {"Abrechnung", dbInteger, 0},
};

// Kostenträger: 2 columns.
const SpaltenDef kKostentraeger[] = {
    {"Nummer", dbInteger, 0, IndexArt::Index},
    {"Bezeichnung", dbText, 30},
};

// DiverseDaten: 17 columns.
const SpaltenDef kDiverseDaten[] = {
    {"ID", dbLong, 0, IndexArt::Primaer, true},
    {"Art", dbInteger, 0, IndexArt::Index},
    {"Jahr", dbInteger, 0},
    {"Betrag1", dbDouble, 0},
    {"Betrag2", dbDouble, 0},
    {"Betrag3", dbDouble, 0},
    {"Betrag4", dbDouble, 0},
    {"Betrag5", dbDouble, 0},
    {"Betrag6", dbDouble, 0},
    {"Betrag7", dbDouble, 0},
    {"Betrag8", dbDouble, 0},
    {"Betrag9", dbDouble, 0},
    {"Betrag10", dbDouble, 0},
    {"Betrag11", dbDouble, 0},
    {"Betrag12", dbDouble, 0},
    {"Betrieb", dbInteger, 0},
    {"Text", dbMemo, 0},
};

// Krankenscheine: 2 columns.
const SpaltenDef kKrankenscheine[] = {
    {"ID", dbLong, 0, IndexArt::Primaer, true},
    {"Diverses", dbText, 50},
};

// Firmenstammdaten: 56 columns.
const SpaltenDef kFirmenstammdaten[] = {
    {"ID", dbInteger, 0},
    {"Betrieb", dbInteger, 0},
    {"Monat", dbInteger, 0},
    {"Jahr", dbInteger, 0},
    {"Einstellungen", dbText, 100},
    {"GrenzbeitragAngestellte", dbSingle, 0},
    {"GrenzbeitragArbeiter", dbSingle, 0},
    {"BRU", dbSingle, 0},
    {"TeilerMehrarbeit", dbSingle, 0},
    {"TeilerÜbStAngestellte", dbSingle, 0},
    {"TeilerÜbStArbeiter", dbSingle, 0},
    {"Allgemeines", dbInteger, 0},
    {"ProzentAushilfen", dbSingle, 0},
    {"DVRNummer", dbLong, 0},
    {"Firmenname", dbText, 40},
    {"Firmenname2", dbText, 40},
    {"Betriebsart", dbText, 30},
    {"Straße", dbText, 40},
    {"PLZ", dbText, 6},
    {"Ort", dbText, 20},
    {"Telefon", dbText, 20},
    {"Fax", dbText, 20},
    {"EMail", dbText, 50},
    {"PLZArbeitsort", dbText, 6},
    {"Arbeitsort", dbText, 20},
    {"StundenMonatlich", dbSingle, 0},
    {"Briefkopf", dbMemo, 0},
    {"JahresüberschreitendeEinstellungen", dbMemo, 0},
    {"Bank", dbText, 25},
    {"BLZ", dbLong, 0},
    {"Kontonummer", dbText, 11},
    {"EinstellungenÜb", dbText, 20},
    {"GemeindeName", dbText, 35},
    {"GemeindeStraße", dbText, 35},
    {"GemeindePLZOrt", dbText, 35},
    {"GemeindeKontonummer", dbText, 11},
    {"GemeindeLehrlingeFrei", dbInteger, 0},
    {"GemeindeKontonummerUBahn", dbText, 11},
    {"Krankenkassen", dbMemo, 0},
    {"LohnstufenJaNein", dbInteger, 0},
    {"Finanzamtnummer", dbInteger, 0},
    {"FinanzamtName", dbText, 30},
    {"Steuernummer", dbLong, 0},
    {"Kostenstellen", dbMemo, 0},
    {"Notizen", dbMemo, 0},
    {"BeschriftungNotizen", dbText, 10},
    {"Farbe", dbInteger, 0},
    {"LohnzettelAbgegeben", dbInteger, 0},
    {"MitteilungAlleDienstnehmer", dbMemo, 0},
    {"BetriebsneugründungVonMonat", dbInteger, 0},
    {"BetriebsneugründungBisMonat", dbInteger, 0},
    {"BetriebsneugründungVonJahr", dbInteger, 0},
    {"BetriebsneugründungBisJahr", dbInteger, 0},
    {"Diverses", dbMemo, 0},
    {"Gemeindekennziffer", dbLong, 0},
    {"ID_Arbeitsstaette", dbLong, 0},
};

// Lohnarten: 12 columns.
const SpaltenDef kLohnarten[] = {
    {"LohnartID", dbLong, 0},
    {"Bezeichnung", dbText, 25},
    {"Gruppe", dbInteger, 0},
    {"Lohnsteuer", dbText, 1},
    {"SV", dbText, 1},
    {"DB", dbText, 1},
    {"DZ", dbText, 1},
    {"Kommunalsteuer", dbText, 1},
    {"SZ", dbText, 1},
    {"Einheit", dbText, 4},
    {"Folgelohnarten", dbText, 150},
    {"LohnartVorversion", dbInteger, 0},
};

// Buchungsgrundlage: 5 columns.
const SpaltenDef kBuchungsgrundlage[] = {
    {"ID", dbLong, 0, IndexArt::Index, true},
    {"Buchungstext", dbText, 20},
    {"Kontonummer", dbLong, 0},
    {"SollHaben", dbText, 1},
    {"Lohnarten", dbText, 80},
};

// DBVersion: 4 columns.
const SpaltenDef kDBVersion[] = {
    {"ID", dbLong, 0, IndexArt::Primaer, true},
    {"DBVersion", dbInteger, 0},
    {"ProgrammVersion", dbText, 6},
    {"ProgrammRevision", dbInteger, 0},
};

// AvisoDienstnehmer: 14 columns.
const SpaltenDef kAvisoDienstnehmer[] = {
    {"ID", dbLong, 0, IndexArt::Primaer, true},
    {"Familienname", dbText, 25},
    {"Vorname", dbText, 25},
    {"Betrieb", dbInteger, 0},
    {"Geschlecht", dbText, 1},
    {"Versicherungsnummer", dbText, 10},
    {"KrankenkasseNr", dbInteger, 0},
    {"KontonummerKrankenkasse", dbText, 10},
    {"AnmeldeDatum", dbDate, 0},
    {"Beschäftigungsort", dbText, 20},
    {"PLZBeschäftigungsort", dbInteger, 0},
    {"ID_Arbeitsstaette", dbLong, 0},
    {"FallweiseBeschaeftigt", dbBoolean, 0},
    {"Fallweise_Beschäftigungstage", dbText, 62},
};

// Arbeitsstaetten: 10 columns.
const SpaltenDef kArbeitsstaetten[] = {
    {"ID", dbLong, 0, IndexArt::Primaer, true},
    {"Straße", dbText, 50},
    {"HausNrVon", dbText, 5},
    {"HausNrBis", dbText, 5},
    {"Stiege", dbText, 5},
    {"TuerTop", dbText, 5},
    {"PLZ", dbText, 9},
    {"Ort", dbText, 40},
    {"Gemeindekennziffer", dbLong, 0},
    {"PolitischeGemeinde", dbText, 50},
};

// Schwerarbeitszeiten: 9 columns.
const SpaltenDef kSchwerarbeitszeiten[] = {
    {"ID", dbLong, 0, IndexArt::Primaer, true},
    {"DNNr", dbLong, 0},
    {"BeschNr", dbInteger, 0},
    {"Jahr", dbInteger, 0},
    {"Von", dbDate, 0},
    {"Bis", dbDate, 0},
    {"Art", dbInteger, 0},
    {"Krankenkasse", dbInteger, 0},
    {"KontonummerKrankenkasse", dbText, 10},
};

// Sonstiges: 8 columns.
const SpaltenDef kSonstiges[] = {
    {"ID", dbLong, 0, IndexArt::Primaer, true},
    {"Firmenbuchnummer", dbText, 7},
    {"GeburtsdatumDesDienstgebers", dbDate, 0},
    {"MeldungenÜberELDAVersenden", dbBoolean, 0},
    {"FinanzonlineTeilnehmerID", dbText, 12},
    {"FinanzonlineBenutzerID", dbText, 12},
    {"KommunalsteuerPerWebservice", dbBoolean, 0},
    {"ZuletztErfassteSchwerarbeitsArt", dbInteger, 0},
};
// Speicherstaende: the last store of each payroll account row (by its ID): when and by which
// station, so that a station storing a month another one stored since asks before it replaces it.
const SpaltenDef kSpeicherstaende[] = {
    {"LohnkontenID", dbLong, 0, IndexArt::Index},
    {"GespeichertAm", dbDate, 0},
    {"GespeichertVon", dbText, 40},
};

// The list that every look-up and every table creation goes through. An entry here creates nothing
// by itself: a new table also needs a function like those further down and a call in
// OrdnerDBAnlegen. The names are matched exactly by kMehrspaltenIndizes and without regard to case
// by OrdnerTabelle.
const TabellenSchema kOrdnerSchema[] = {
    {"Stammdaten", kStammdaten},
    {"Lohnkonten", kLohnkonten},
    {"Abrechnungen", kAbrechnungen},
    {"Zeiten", kZeiten},
    {"Kostenträger", kKostentraeger},
    {"DiverseDaten", kDiverseDaten},
    {"Krankenscheine", kKrankenscheine},
    {"Firmenstammdaten", kFirmenstammdaten},
    {"Lohnarten", kLohnarten},
    {"Buchungsgrundlage", kBuchungsgrundlage},
    {"DBVersion", kDBVersion},
    {"AvisoDienstnehmer", kAvisoDienstnehmer},
    {"Arbeitsstaetten", kArbeitsstaetten},
    {"Schwerarbeitszeiten", kSchwerarbeitszeiten},
    {"Sonstiges", kSonstiges},
    {"Speicherstaende", kSpeicherstaende},
};

// The firms with payroll accounts in a year are read at every opening of a folder: an index on
// the year and the firm answers that from the index alone, without visiting the accounts of the
// other years.
const char* const kLohnkontenJahrBetrieb[] = {"Jahr", "Betrieb"};
// The payroll run reads and writes one employee's accounts by the master-data row, year and month,
// and the stored slips by employee number, year and month (also the payment file, once per payee):
// without these indexes each look-up walks the rows of every employee of the year.
const char* const kLohnkontenStammdatenJahrMonat[] = {"StammdatenID", "Jahr", "Monat"};
// BeschäftigungNummer is not part of this index, so the slips of two employments in one month
// share the same key. The index must therefore not be made unique.
const char* const kAbrechnungenDNJahrMonat[] = {"DNNummer", "Jahr", "Monat"};
// One employee's year by his number (the employee window's load and save check, deleting a stored
// run, the employment certificate), and one month of every employee (the posting voucher and the
// month's lists): with only the one-column indexes the engine takes the year's and walks every
// employee's rows of the year, or all twelve months to keep one.
// The month's index leads with the month, so that the engine takes it only where a statement names
// the month: led by the year it also served every statement that names only the year (the newest
// index wins a tie with the year's own), and handed the year's rows over month by month, which
// reads a folder whose months are not stored together (run employee by employee, re-stored by
// corrections) once per month. The year's own index hands them over in the order they lie.
const char* const kLohnkontenDNJahrMonat[] = {"DNNummer", "Jahr", "Monat"};
const char* const kLohnkontenMonatJahr[] = {"Monat", "Jahr"};
// The times of one employee's month (the entry window, the run's load): the one-column indexes
// leave the engine the month's, which holds that month of every employee and every year.
const char* const kZeitenDNJahrMonat[] = {"DNNummer", "Jahr", "Monat"};
// The table name must be spelt exactly as in kOrdnerSchema. The index name alone identifies
// nothing: DNNummer_Jahr_Monat stands here for three tables, while SQLite wants index names unique
// within a database. The order of the columns decides the use: DNNummer, Jahr, Monat also serves a
// search by DNNummer alone or by DNNummer and Jahr, but not one by Monat alone.
const MehrspaltenIndex kMehrspaltenIndizes[] = {
    {"Lohnkonten", "Jahr_Betrieb", kLohnkontenJahrBetrieb},
    {"Lohnkonten", "StammdatenID_Jahr_Monat", kLohnkontenStammdatenJahrMonat, 16},
    {"Abrechnungen", "DNNummer_Jahr_Monat", kAbrechnungenDNJahrMonat, 16},
    {"Lohnkonten", "DNNummer_Jahr_Monat", kLohnkontenDNJahrMonat},
    {"Lohnkonten", "Monat_Jahr", kLohnkontenMonatJahr},
    {"Zeiten", "DNNummer_Jahr_Monat", kZeitenDNJahrMonat},
};

// For the fixed names used in this file only. The assertion is compiled out of release builds,
// where an unknown name would lead to a null dereference; names that come from elsewhere belong in
// OrdnerTabelle, whose null result can be tested.
const TabellenSchema& schema(const char* name)
{
    const TabellenSchema* s = OrdnerTabelle(QString::fromUtf8(name));
    Q_ASSERT(s);
    return *s;
}

} // namespace

// The span points into a static array and stays valid for the whole run, so callers may keep it
// and pointers to its entries.
std::span<const TabellenSchema> OrdnerSchema() { return kOrdnerSchema; }

std::span<const MehrspaltenIndex> OrdnerMehrspaltenIndizes() { return kMehrspaltenIndizes; }

// These names are written as the index is called in the database, with the table in front; in
// kMehrspaltenIndizes the same index would be entered as Jahr_Monat under Lohnkonten. A name
// listed here must not belong to an index that the schema still creates.
std::span<const char* const> OrdnerAusgemusterteIndizes()
{
    // the month's index led by the year (see kLohnkontenMonatJahr)
    static const char* const kAusgemustert[] = {"Lohnkonten_Jahr_Monat"};
    // The array has to be static because the returned span only points to it; an automatic array
    // would be gone on return.
    return kAusgemustert;
}

// Finds a table by name, ignoring case and surrounding blanks, so " lohnkonten " finds Lohnkonten.
// The result points into kOrdnerSchema and is not to be deleted.
const TabellenSchema* OrdnerTabelle(const QString& tabelle)
{
    const QString gesucht = vb::UCase(tabelle.trimmed());
    for (const TabellenSchema& s : kOrdnerSchema)
        if (vb::UCase(QString::fromUtf8(s.name)) == gesucht)
            return &s;
    // An unknown name is an ordinary result here and not an error; the caller has to test for
    // null.
    return nullptr;
}

// Null means either that the table is unknown or that it has no such column; a caller who must
// tell the two apart has to ask OrdnerTabelle first.
const SpaltenDef* OrdnerSpalte(const QString& tabelle, const QString& spalte)
{
    const TabellenSchema* s = OrdnerTabelle(tabelle);
    if (!s)
        return nullptr;
    // Unlike the table name, the column name is not trimmed: "id" finds ID, but " ID" finds
    // nothing.
    const QString gesucht = vb::UCase(spalte);
    for (const SpaltenDef& d : s->spalten)
        if (vb::UCase(QString::fromUtf8(d.name)) == gesucht)
            return &d;
    return nullptr;
}

// Collects columns, one-column indexes and multi-column indexes in a definition and only then
// hands it to the database. Columns are appended in the order of the schema array, which thereby
// becomes the column order of the table. A change to an array affects only tables created from
// then on; folders that exist already need an upgrade step for it.
void TabelleAusSchemaAnlegen(Datenbank& db, const TabellenSchema& schema)
{
    TabellenDefinition tdf(QString::fromUtf8(schema.name));
    for (const SpaltenDef& d : schema.spalten) {
        const QString name = QString::fromUtf8(d.name);
        // standardNull stands for a default of the number 0, not for Null: the six N25 columns of
        // Lohnkonten get the default 0, while the other columns are appended without one.
        FeldAnfuegen(tdf, name, d.typ, d.groesse,
                     d.standardNull ? std::optional<QVariant>(QVariant(0)) : std::nullopt);
        // The counter is looked at only inside this branch, so a column marked as a counter but
        // given no index would become a plain number column. Each counter in the schema arrays
        // therefore carries IndexArt::Primaer or IndexArt::Index.
        if (d.index != IndexArt::Keiner) {
            if (d.zaehler)
                tdf.zaehlerSetzen(name);
            // A one-column index has the name of its column. Only IndexArt::Primaer makes it the
            // primary one; the ID of Buchungsgrundlage, for example, is a counter with an ordinary
            // index.
            tdf.indexAnfuegen(name, name, d.index == IndexArt::Primaer);
        }
    }
    for (const MehrspaltenIndex& m : kMehrspaltenIndizes) {
        // This comparison is exact, including case, whereas OrdnerTabelle ignores case. A table
        // name spelt differently in kMehrspaltenIndizes raises no error; its index would simply be
        // missing. Lohnkonten picks up four indexes in this loop, Abrechnungen and Zeiten one
        // each.
        if (qstrcmp(m.tabelle, schema.name) != 0)
            continue;
        // Keeps the order of the array, since the leading column decides which searches the index
        // can serve.
        QStringList spalten;
        for (const char* s : m.spalten)
            spalten << QString::fromUtf8(s);
        tdf.indexAnfuegen(QString::fromUtf8(m.name), spalten);
    }
    // The point is passed before the table is created, so a test that throws at
    // "Tabelle:Lohnkonten", say, finds the database without that table.
    Haltepunkt(QStringLiteral("Tabelle:") + tdf.name());
    // The first access to the database in this function; everything before it only fills the
    // definition.
    tdf.anfuegen(db);
}

// These functions give each table its own entry point, so that a caller can create one of them
// without the rest. They create empty tables; default rows are written elsewhere, except for
// DBVersion, which gets its row at once.
void TabelleStammdatenAnlegen(Datenbank& db) { TabelleAusSchemaAnlegen(db, schema("Stammdaten")); }
void TabelleLohnkontenAnlegen(Datenbank& db) { TabelleAusSchemaAnlegen(db, schema("Lohnkonten")); }
void TabelleAbrechnungenAnlegen(Datenbank& db) { TabelleAusSchemaAnlegen(db, schema("Abrechnungen")); }
// The one function here that creates two tables. If the second fails, the first already exists, so
// undoing both is left to the transaction of the caller.
void TabellenZeitenKostentraegerAnlegen(Datenbank& db)
{
    TabelleAusSchemaAnlegen(db, schema("Zeiten"));
    TabelleAusSchemaAnlegen(db, schema("Kostenträger"));
}
void TabelleDiverseDatenAnlegen(Datenbank& db) { TabelleAusSchemaAnlegen(db, schema("DiverseDaten")); }
// OrdnerDBAnlegen calls this only for payroll years after 2001, so a folder of 2001 has no such
// table although the schema lists it.
void TabelleKrankenscheineAnlegen(Datenbank& db) { TabelleAusSchemaAnlegen(db, schema("Krankenscheine")); }
void TabelleFirmenstammdatenAnlegen(Datenbank& db) { TabelleAusSchemaAnlegen(db, schema("Firmenstammdaten")); }
void TabelleLohnartenAnlegen(Datenbank& db) { TabelleAusSchemaAnlegen(db, schema("Lohnarten")); }
void TabelleBuchungsgrundlageAnlegen(Datenbank& db) { TabelleAusSchemaAnlegen(db, schema("Buchungsgrundlage")); }
void TabelleAvisoDienstnehmerAnlegen(Datenbank& db) { TabelleAusSchemaAnlegen(db, schema("AvisoDienstnehmer")); }
void TabelleArbeitsstaettenAnlegen(Datenbank& db) { TabelleAusSchemaAnlegen(db, schema("Arbeitsstaetten")); }
void TabelleSchwerarbeitszeitenAnlegen(Datenbank& db) { TabelleAusSchemaAnlegen(db, schema("Schwerarbeitszeiten")); }
void TabelleSonstigesAnlegen(Datenbank& db) { TabelleAusSchemaAnlegen(db, schema("Sonstiges")); }
void TabelleSpeicherstaendeAnlegen(Datenbank& db) { TabelleAusSchemaAnlegen(db, schema("Speicherstaende")); }

// The argument works as a switch and not as a version number: any value other than 0 stores
// kOrdnerDBVersion, 0 stores 0. A new folder passes -1 and so starts at the current version. A
// specific older version cannot be stored this way.
void TabelleDBVersionAnlegen(Datenbank& db, int16_t neu)
{
    TabelleAusSchemaAnlegen(db, schema("DBVersion"));
    // ProgrammVersion and ProgrammRevision stay Null until the folder is first opened.
    db.ausfuehren(QStringLiteral("INSERT INTO \"DBVersion\" (\"DBVersion\") VALUES (?)"),
                  {QVariant(neu != 0 ? kOrdnerDBVersion : neu)});
}

// Both tables must exist, and the relation must not have been made before; each violation throws
// before anything is changed. Stammdaten.ID has to remain a primary or unique key, because SQLite
// accepts only such a column as the target of a foreign key.
void BeziehungStammdatenLohnkontenAnlegen(Datenbank& db)
{
    // SQLite declares a foreign key with the table, so the relation rebuilds Lohnkonten with the
    // constraint: new table, rows copied, old one dropped, new one renamed, indexes made again.
    // Rows that refer to no employee make the copy fail: the relation is not made over them.
    if (!db.tabelleVorhanden(QStringLiteral("Stammdaten")) || !db.tabelleVorhanden(QStringLiteral("Lohnkonten")))
        throw DatenbankFehler(QStringLiteral("Die Beziehung StammdatenLohnkonten braucht die Tabellen Stammdaten und Lohnkonten."));
    // SQLite keeps the text of the CREATE statement in sqlite_master. Working from that text
    // rather than from kLohnkonten preserves the columns the table really has, in their real
    // order, even where an older folder differs from the current schema.
    const QString sql = db.wert(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                                {QStringLiteral("Lohnkonten")}).toString();
    // The constraint is recognised by its name in the stored text, so the name here and the one
    // inserted below must stay the same. Otherwise a second call would rebuild the table again and
    // add the constraint twice.
    if (sql.contains(QStringLiteral("StammdatenLohnkonten")))
        throw DatenbankFehler(QStringLiteral("Die Beziehung StammdatenLohnkonten ist bereits vorhanden."));
    // The table name may be stored with or without quotation marks; the back-reference \1 demands
    // a closing mark exactly when there was an opening one. The match covers only the head of the
    // statement, and its length is needed for the replacement below.
    static const QRegularExpression kopf(QStringLiteral("^CREATE TABLE\\s+(\"?)Lohnkonten\\1"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto treffer = kopf.match(sql);
    // The last closing bracket ends the column list, and the constraint has to stand just before
    // it. Brackets inside the list, as in a default or a type, come earlier and do no harm.
    const int ende = sql.lastIndexOf(QLatin1Char(')'));
    // Without a recognised head or a closing bracket no valid statement can be formed, so the
    // function stops while the old table is still untouched.
    if (!treffer.hasMatch() || ende < 0)
        throw DatenbankFehler(QStringLiteral("Die Tabelle Lohnkonten hat eine unbekannte Form."));
    QString neu = sql;
    // Inserted before the head is replaced, because ende was measured in the old text. The new
    // head is four characters longer than CREATE TABLE "Lohnkonten", so in the other order the
    // constraint would land four characters too early.
    neu.insert(ende, QStringLiteral(", CONSTRAINT \"StammdatenLohnkonten\" FOREIGN KEY (\"StammdatenID\") "
                                    "REFERENCES \"Stammdaten\" (\"ID\") ON DELETE CASCADE"));
    // The new table needs a name of its own, since the old one has to stay until its rows are
    // copied.
    neu.replace(0, treffer.capturedLength(), QStringLiteral("CREATE TABLE \"Lohnkonten_neu\""));

    // The index statements must be read now: dropping the table removes its indexes and their
    // entries in sqlite_master along with it.
    QStringList indizes;
    {
        // Indexes that SQLite creates itself for a key have no SQL text; they come back with the
        // new table and are skipped here. The block ends the query before the table is dropped,
        // because SQLite refuses to drop a table while a statement is still reading on the same
        // connection.
        Abfrage a(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"));
        a.bind(QStringLiteral("Lohnkonten")).ausfuehren();
        while (a.naechste())
            indizes << a.wert(0).toString();
    }
    // A savepoint can be opened inside a running transaction, where a second BEGIN would fail;
    // OrdnerDBAnlegen calls this function within its own. Without an outer transaction the
    // savepoint starts one, and its release commits it.
    db.ausfuehren(QStringLiteral("SAVEPOINT beziehung"));
    try {
        db.ausfuehren(neu);
        // SELECT * assigns columns by place. That holds because the new table comes from the text
        // of the old one and differs only by the constraint. The ID values are copied too, so
        // accounts keep their IDs, which Speicherstaende refers to through LohnkontenID.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnkonten_neu\" SELECT * FROM \"Lohnkonten\""));
        // Comes after the copy, which still reads from this table, and before the rename, which
        // needs the name to be free.
        db.ausfuehren(QStringLiteral("DROP TABLE \"Lohnkonten\""));
        db.ausfuehren(QStringLiteral("ALTER TABLE \"Lohnkonten_neu\" RENAME TO \"Lohnkonten\""));
        // Only possible after the rename: the stored statements name the table Lohnkonten, and the
        // names of the indexes are free only since the old table was dropped.
        for (const QString& i : indizes)
            db.ausfuehren(i);
        // Ends the savepoint and keeps the changes; inside an outer transaction they become
        // permanent only when that one is committed.
        db.ausfuehren(QStringLiteral("RELEASE beziehung"));
    } catch (...) {
        // QSqlQuery::exec reports a failure by its return value and does not throw, so a failing
        // clean-up cannot take the place of the exception that is being handled.
        QSqlQuery q(db.db());
        // ROLLBACK TO undoes the steps but leaves the savepoint open, so the RELEASE after it is
        // needed to close it. Without it, a call outside a transaction would leave one open on the
        // connection.
        q.exec(QStringLiteral("ROLLBACK TO beziehung"));
        q.exec(QStringLiteral("RELEASE beziehung"));
        // The old table with its rows and indexes is back in place by now, and the caller learns
        // the original cause.
        throw;
    }
}

} // namespace basDatenbanken
