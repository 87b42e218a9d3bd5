/*
 * Gives the database tests two views of a folder database to hold against each other: the layout
 * they expect and the layout SQLite reports for a real file. The expected side is the constant
 * list of erwartetesOrdnerSchema, whose type names erwarteterSqlTyp and textGroesse turn into a
 * SQL type and a length. The actual side comes from spaltenLesen and indizesLesen on an open
 * Datenbank. For older files, alteOrdnerDBAnlegen writes one at a given version, and
 * spaltenDerSchritte tells which columns the later steps add. DatenTest is the fixture base that
 * resets the error hook after a test.
 */
#pragma once
// Helpers of the database tests: the expected folder schema, reading a table's layout from a file,
// and older folder databases as earlier program versions left them.
#include "Testdatenbanken.h"
#include "OrvTest.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"

#include <QString>
#include <vector>

namespace datentest {

// The folder schema as the file format fixes it: per table every column in order with its type.
// Written from the format description, independently of the schema tables in the code.
struct ErwarteteTabelle {
    // Table names may hold umlauts, as Kostenträger does, so the text must be read with
    // QString::fromUtf8; read as Latin-1, the ä would become two wrong characters.
    const char* name;
    // The part after the colon must be spelled exactly as erwarteterSqlTyp and textGroesse compare
    // it: Counter, Integer, Long, Yes/No, Single, Double, Date, Memo, or Text(n) without spaces.
    // "Straße:Text(30)" means SQL type TEXT and size 30, "BLZ:Long" means INTEGER and size 0. A
    // slip such as "integer" is not rejected there but taken for TEXT. The position counts too: it
    // corresponds to the cid order in which spaltenLesen returns the columns of a file.
    std::vector<const char*> spalten;  // "Name:Type"
};

// The list is a static inside an inline function, so it is built at the first call and the source
// files that include this header share one copy. The reference stays valid between calls, and a
// test can keep it or pointers into it without copying the long table.
inline const std::vector<ErwarteteTabelle>& erwartetesOrdnerSchema()
{
    // A column that an upgrade step adds belongs both here and in spaltenDerSchritte: Fax and
    // EMail stand here between Telefon and PLZArbeitsort, and there under step 13. The place here
    // follows the format, not the order of the steps. ALVRückverrechnung2007 is listed under
    // Lohnkonten alone, because the one in Firmenstammdaten exists just in files before version 6.
    // Abrechnungen, Kostenträger, Firmenstammdaten, Lohnarten and Speicherstaende have no Counter
    // column, so a test cannot assume one in each table; the ID of Firmenstammdaten is a plain
    // Integer.
    static const std::vector<ErwarteteTabelle> t = {
        {"Stammdaten", {
            "ID:Counter", "Betrieb:Integer", "DNNummer:Integer", "BeschäftigungNummer:Integer", "Vermerk:Text(1)",
            "Zuname:Text(25)", "Vorname:Text(15)", "Titel:Text(20)", "Straße:Text(30)", "Landeskennzeichen:Text(3)",
            "PLZ:Text(6)", "Ort:Text(20)", "Staat:Integer", "Telefon:Text(20)", "EMail:Text(30)",
            "Versicherungsnummer:Text(10)", "Funktion:Text(20)", "Bank:Text(20)", "BLZ:Long", "Kontonummer:Text(11)",
            "Überweisungsbetrag:Single", "ÜberweisungsbetragSZ:Single", "TextZahlung:Text(30)",
            "MonatZahlung:Integer", "Gehalt:Double", "Lohnarten:Memo", "NeuerBezug:Double", "NeuerBezugAb:Date",
            "KVLohn:Single", "Stundensatz:Single", "BasisÜberstunden:Single", "BasisMehrarbeit:Single",
            "ProzentsatzMehrarbeit:Single", "SonstigeÜberstunden:Single", "DavonSteuerpflichtig:Single",
            "DavonSteuerfrei:Single", "SVGruppe:Integer", "Krankenkasse:Integer", "KontonummerKrankenkasse:Text(10)",
            "VorschlägeLohnarten:Text(22)", "Einstellungen:Text(90)", "Beschäftigungsart:Integer",
            "WieVerwandt:Text(15)", "WieBeteiligt:Text(15)", "StundenMonatlich:Single", "PLZArbeitsort:Integer",
            "Arbeitsort:Text(20)", "Pendlerfreibetrag:Single", "PendlerfreibetragBis:Date",
            "JahresüberschreitendeEintragungen:Memo", "Familienbeihilfe:Single", "Kinderabsetzbetrag:Single",
            "BRU:Single", "Gewerkschaft:Single", "UZAnspruch:Single", "WRAnspruch:Single", "UZWRSonstiges:Text(20)",
            "BasisSZBerechnung:Single", "VorbezügeFreiwilligeAbfindungen:Single", "VersNrAngehöriger:Text(10)",
            "Text:Memo", "EinbehaltBetrag0:Single", "EinbehaltBis0:Date", "EinbehaltBetrag1:Single",
            "EinbehaltBis1:Date", "EinbehaltBetrag2:Single", "EinbehaltBis2:Date", "EinbehaltText2:Text(15)",
            "EinbehaltBetrag3:Single", "EinbehaltBis3:Date", "EinbehaltText3:Text(15)", "TextSachbezug0:Text(20)",
            "BetragSachbezug0:Single", "PflichtenSachbezug0:Text(2)", "TextSachbezug1:Text(20)",
            "BetragSachbezug1:Single", "PflichtenSachbezug1:Text(2)", "TextSachbezug2:Text(20)",
            "BetragSachbezug2:Single", "PflichtenSachbezug2:Text(2)", "Eintrittsdatum:Date", "Austrittsdatum:Date",
            "Unterbrechungen:Memo", "FallweiseBeschäftigt:Text(62)", "MonatFallweise:Integer",
            "LehrzeitdauerUndGruppe:Text(2)", "Lehrzeitende:Date", "Ansprüche:Memo", "Vordienstzeiten:Integer",
            "Austrittsgrund:Integer", "Kollektivvertrag:Text(20)", "MalusMonat:Integer", "MalusJahr:Integer",
            "BetragMalus:Single", "AltersteilzeitLohnausgleich:Single", "AltersteilzeitSVVorher:Single",
            "AltersteilzeitSZVorher:Single", "Diverses:Memo", "ID_Arbeitsstaette:Long",
            "ProzentsatzTZMehrarbeit:Single", "Landarbeiterkammerumlage:Yes/No",
        }},
        {"Lohnkonten", {
            "ID:Counter", "StammdatenID:Long", "DNNummer:Integer", "Betrieb:Integer", "Jahr:Integer",
            "Bearbeitungsart:Text(1)", "Monat:Integer", "BeschäftigungNummer:Integer", "DNGruppe:Integer",
            "Krankenkasse:Integer", "KrankenkasseKontonummer:Text(10)", "GemeindeKontonummer:Text(15)",
            "Finanzamt:Integer", "Steuernummer:Long", "Gehalt:Double", "AnzahlStunden:Single", "SVTage:Integer",
            "LohnsteuerTage:Integer", "Lohnarten:Memo", "BasisÜberstunden:Single", "BasisMehrarbeit:Single",
            "ProzentsatzMehrarbeit:Single", "BasisSoÜbSt:Single", "DavonFrei:Single", "SVGruppe:Integer",
            "SVGruppeVorher:Integer", "Beschäftigungsart:Integer", "UnbezahlterUrlaub:Single",
            "Einstellungen:Text(100)", "EinbehaltBetrag0:Single", "EinbehaltText0:Text(15)",
            "EinbehaltBetrag1:Single", "EinbehaltText1:Text(15)", "EinbehaltBetrag2:Single",
            "EinbehaltText2:Text(15)", "EinbehaltBetrag3:Single", "EinbehaltText3:Text(15)",
            "EinbehaltBetrag4:Single", "EinbehaltText4:Text(15)", "EinbehaltBetrag5:Single",
            "EinbehaltText5:Text(15)", "Krankenscheingebühren:Single", "Gewerkschaft:Single", "BRU:Single",
            "Familienbeihilfe:Single", "Kinderabsetzbetrag:Single", "Pendlerfreibetrag:Single",
            "PendlerfreibetragAufrollung:Single", "Freibetragsbescheid:Single",
            "FreibetragsbescheidAufrollung:Single", "Landarbeiterfreibetrag:Single", "UZ:Single", "WR:Single",
            "sonstigeSZ:Single", "TextSonstigeSZ:Text(15)", "Urlaubsablöse:Single", "Jubiläumsgeld:Single",
            "einmaligePrämie:Single", "NormaleSZBrutto:Double", "Urlaubsentschädigung:Single",
            "Kündigungsentschädigung:Single", "KündigungsentschädigungBis:Date", "UrlaubsentschädigungBis:Date",
            "SZAnteilKündigungsentschädigung:Single", "SZAnteilUrlaubsentschädigung:Single",
            "freiwilligeAbfindung:Single", "Abfertigung:Double", "Diensterfindung:Single", "Freibetrag:Single",
            "SechstelNormaleSZBenutzt:Double", "FreiwilligeAbfindungenBenutzt:Double", "zusSechstelBenutzt:Double",
            "zuSVLfd:Double", "SVAuslandstätigkeit:Single", "SZAuslandstätigkeit:Single",
            "SVSZAuslandstätigkeit:Single", "zuLohnNormaleSZ:Double", "zuLohnFreiwilligeAbfindungen:Double",
            "zuLohnZusSechstel:Double", "SVMindertBemessungLohnsteuerlfd:Single", "FreiesFünftel:Single",
            "SVausFreiemFünftel:Single", "SVAusKündigungsentschädigung:Single", "SVAusPrämienUndUA:Single",
            "BemessungSVSZ:Single", "AkontoSZ:Double", "FürSechstel:Double", "AktuellesSechstel:Double",
            "BemessungSVlfd:Single", "BemessungTeilentgelt:Single", "TageTeilentgelt:Integer",
            "BemessungSVVorher:Single", "SVBemessungLfdJahresüberschreitend:Single",
            "SVBemessungSZJahresüberschreitend:Single", "SVSZ:Single", "SVLfd:Single",
            "BemessungLohnsteuerLfd:Single", "LohnsteuerLfd:Single", "LohnsteuerAufrollung:Single", "Aufrollung:Memo",
            "LohnsteuerNormaleSZ:Single", "LohnsteuerAbfindungen:Single", "LohnsteuerDiensterfindung:Single",
            "LohnsteuerAbfertigung:Single", "SachbezugSVPflichtig:Single", "SachbezugLohnsteuerpflichtig:Single",
            "PflichtenSachbezug0:Text(2)", "PflichtenSachbezug1:Text(2)", "PflichtenSachbezug2:Text(2)",
            "ÜberstundenFrei:Single", "ÜberstundenPflichtig:Single", "MehrarbeitFrei:Single",
            "MehrarbeitPflichtig:Single", "StundenMehrarbeit:Single", "SteuerfreieZuschläge:Single",
            "Paragraph3:Single", "Paragraph26:Single", "Auslandstätigkeit:Single", "LohnartenSteuerpflichtig:Double",
            "DNArt:Integer", "BemessungDZ:Double", "BemessungDB:Double", "BemessungKommunalsteuer:Double",
            "BemessungKammerumlage:Single", "BemessungLandarbeiterkammerumlage:Single", "BemessungWB:Single",
            "BemessungIESG:Single", "BemessungNachtschicht:Single", "BemessungSchlechtwetter:Single",
            "BemessungDifferenzSchlechtwetter:Single", "UBahn:Single", "BruttoLfd:Double", "BruttoSZ:Double",
            "Netto:Double", "NettoSZ:Double", "BasisSZBerechnung:Double", "SVLohnausgleich:Single",
            "DiverseDaten:Memo", "Mitarbeitervorsorgebeitrag:Single", "Ecard:Single", "ALVRückverrechnung2007:Double",
            "ProgrammVersion:Text(6)", "WerktageUE:Integer", "VomDGÜbernommeneSVBeiträge:Double",
            "MehrarbeitTZPflichtig:Single", "StundenTZMehrarbeit:Single", "ProzentsatzTZMehrarbeit:Single",
            "MVBemessungJahresüberschreitend:Single", "Landarbeiterkammerumlage:Yes/No", "Wirkliche_SVGruppe:Integer",
            "N25a_Lfd:Double", "N25b_Lfd:Double", "N25c_Lfd:Double", "N25a_SZ:Double", "N25b_SZ:Double",
            "N25c_SZ:Double",
        }},
        {"Abrechnungen", {
            "DNNummer:Integer", "Jahr:Integer", "Monat:Integer", "Betrieb:Integer", "SZ:Text(1)", "Inhalt:Memo",
            "BeschäftigungNummer:Integer",
        }},
        {"Zeiten", {
            "ID:Counter", "DNNummer:Integer", "Jahr:Integer", "Monat:Integer", "JahrAnsprüche:Integer",
            "Betrieb:Integer", "BeschäftigungNummer:Integer", "Kostenträger:Integer", "Lohnart:Integer",
            "vonTag:Integer", "bisTag:Integer", "Menge:Single", "Abrechnung:Integer",
        }},
        {"Kostenträger", {
            "Nummer:Integer", "Bezeichnung:Text(30)",
        }},
        {"DiverseDaten", {
            "ID:Counter", "Art:Integer", "Jahr:Integer", "Betrag1:Double", "Betrag2:Double", "Betrag3:Double",
            "Betrag4:Double", "Betrag5:Double", "Betrag6:Double", "Betrag7:Double", "Betrag8:Double",
            "Betrag9:Double", "Betrag10:Double", "Betrag11:Double", "Betrag12:Double", "Betrieb:Integer", "Text:Memo",
        }},
        {"Krankenscheine", {
            "ID:Counter", "Diverses:Text(50)",
        }},
        {"Firmenstammdaten", {
            "ID:Integer", "Betrieb:Integer", "Monat:Integer", "Jahr:Integer", "Einstellungen:Text(100)",
            "GrenzbeitragAngestellte:Single", "GrenzbeitragArbeiter:Single", "BRU:Single", "TeilerMehrarbeit:Single",
            "TeilerÜbStAngestellte:Single", "TeilerÜbStArbeiter:Single", "Allgemeines:Integer",
            "ProzentAushilfen:Single", "DVRNummer:Long", "Firmenname:Text(40)", "Firmenname2:Text(40)",
            "Betriebsart:Text(30)", "Straße:Text(40)", "PLZ:Text(6)", "Ort:Text(20)", "Telefon:Text(20)",
            "Fax:Text(20)", "EMail:Text(50)", "PLZArbeitsort:Text(6)", "Arbeitsort:Text(20)",
            "StundenMonatlich:Single", "Briefkopf:Memo", "JahresüberschreitendeEinstellungen:Memo", "Bank:Text(25)",
            "BLZ:Long", "Kontonummer:Text(11)", "EinstellungenÜb:Text(20)", "GemeindeName:Text(35)",
            "GemeindeStraße:Text(35)", "GemeindePLZOrt:Text(35)", "GemeindeKontonummer:Text(11)",
            "GemeindeLehrlingeFrei:Integer", "GemeindeKontonummerUBahn:Text(11)", "Krankenkassen:Memo",
            "LohnstufenJaNein:Integer", "Finanzamtnummer:Integer", "FinanzamtName:Text(30)", "Steuernummer:Long",
            "Kostenstellen:Memo", "Notizen:Memo", "BeschriftungNotizen:Text(10)", "Farbe:Integer",
            "LohnzettelAbgegeben:Integer", "MitteilungAlleDienstnehmer:Memo", "BetriebsneugründungVonMonat:Integer",
            "BetriebsneugründungBisMonat:Integer", "BetriebsneugründungVonJahr:Integer",
            "BetriebsneugründungBisJahr:Integer", "Diverses:Memo", "Gemeindekennziffer:Long",
            "ID_Arbeitsstaette:Long",
        }},
        {"Lohnarten", {
            "LohnartID:Long", "Bezeichnung:Text(25)", "Gruppe:Integer", "Lohnsteuer:Text(1)", "SV:Text(1)",
            "DB:Text(1)", "DZ:Text(1)", "Kommunalsteuer:Text(1)", "SZ:Text(1)", "Einheit:Text(4)",
            "Folgelohnarten:Text(150)", "LohnartVorversion:Integer",
        }},
        {"Buchungsgrundlage", {
            "ID:Counter", "Buchungstext:Text(20)", "Kontonummer:Long", "SollHaben:Text(1)", "Lohnarten:Text(80)",
        }},
        {"DBVersion", {
            "ID:Counter", "DBVersion:Integer", "ProgrammVersion:Text(6)", "ProgrammRevision:Integer",
        }},
        {"AvisoDienstnehmer", {
            "ID:Counter", "Familienname:Text(25)", "Vorname:Text(25)", "Betrieb:Integer", "Geschlecht:Text(1)",
            "Versicherungsnummer:Text(10)", "KrankenkasseNr:Integer", "KontonummerKrankenkasse:Text(10)",
            "AnmeldeDatum:Date", "Beschäftigungsort:Text(20)", "PLZBeschäftigungsort:Integer",
            "ID_Arbeitsstaette:Long", "FallweiseBeschaeftigt:Yes/No", "Fallweise_Beschäftigungstage:Text(62)",
        }},
        {"Arbeitsstaetten", {
            "ID:Counter", "Straße:Text(50)", "HausNrVon:Text(5)", "HausNrBis:Text(5)", "Stiege:Text(5)",
            "TuerTop:Text(5)", "PLZ:Text(9)", "Ort:Text(40)", "Gemeindekennziffer:Long",
            "PolitischeGemeinde:Text(50)",
        }},
        {"Schwerarbeitszeiten", {
            "ID:Counter", "DNNr:Long", "BeschNr:Integer", "Jahr:Integer", "Von:Date", "Bis:Date", "Art:Integer",
            "Krankenkasse:Integer", "KontonummerKrankenkasse:Text(10)",
        }},
        {"Sonstiges", {
            "ID:Counter", "Firmenbuchnummer:Text(7)", "GeburtsdatumDesDienstgebers:Date",
            "MeldungenÜberELDAVersenden:Yes/No", "FinanzonlineTeilnehmerID:Text(12)",
            "FinanzonlineBenutzerID:Text(12)", "KommunalsteuerPerWebservice:Yes/No",
            "ZuletztErfassteSchwerarbeitsArt:Integer",
        }},
        {"Speicherstaende", {"LohnkontenID:Long", "GespeichertAm:Date", "GespeichertVon:Text(40)"}},
    };
    return t;
}

// The SQLite type a column of a type of the format is declared with.
QString erwarteterSqlTyp(const QString& typ);
// The text size n of "Text(n)", 0 for other types.
int textGroesse(const QString& typ);

// One column as SQLite reports it. spaltenLesen fills this aggregate by position (name, typ, pk),
// so the order of the fields must stay: swapping the two strings would still compile and would
// silently exchange name and type.
struct Spalte {
    // Comes from the file in its own spelling, umlauts included, and compares case-sensitively as
    // a QString, although SQLite itself ignores the case of ASCII letters in column names.
    QString name;
    // This is the counterpart of what erwarteterSqlTyp returns: for "ID:Counter" the expected text
    // is INTEGER, for "PLZ:Text(6)" it is TEXT. The size 6 is not part of that result and has to
    // be checked by way of textGroesse.
    QString typ;  // as declared
    // True for each member of the primary key. SQLite numbers the members 1, 2 and so on, and that
    // number is reduced to yes or no, so the order within a composite key cannot be seen here.
    bool pk = false;
};
// Returns the columns in the order of their declaration, so the result can be compared with
// ErwarteteTabelle::spalten index by index. A table that does not exist gives an empty vector and
// no error of its own; compare the sizes first, or a loop over the result would check nothing and
// still pass.
std::vector<Spalte> spaltenLesen(Datenbank& db, const QString& tabelle);
// Index name -> indexed column, for the indexes made by the program (not SQLite's own).
std::vector<std::pair<QString, QString>> indizesLesen(Datenbank& db, const QString& tabelle);

// A folder database as a program of schema version `version` (0 to 12) left it: the columns
// that later steps add are missing, FallweiseBeschäftigt is a Memo before version 1, and
// Firmenstammdaten still has ALVRückverrechnung2007 before version 6. At version 0 there is no
// DBVersion, Sonstiges, Arbeitsstaetten or Schwerarbeitszeiten.
void alteOrdnerDBAnlegen(const QString& pfad, int version);

// Columns that the upgrade step n adds.
struct SchrittSpalte {
    // The column exists from this version on: alteOrdnerDBAnlegen leaves it out while the step is
    // greater than the requested version. With step 6, a database of version 5 lacks the column
    // and one of version 6 has it.
    int schritt;
    // UTF-8 text that must equal the schema's table name exactly. An entry that matches no table
    // has no effect, and the column it was meant for then appears in old databases as well.
    const char* tabelle;
    // Looked up together with the table, because a name can occur in several tables with different
    // steps: ProzentsatzTZMehrarbeit is listed for Lohnkonten and Stammdaten, and Krankenkasse is
    // tied to step 8 in Schwerarbeitszeiten while the one in Stammdaten is there from the start.
    const char* spalte;
};
// The entries are sorted by step, but the lookup in alteOrdnerDBAnlegen does not rely on that: it
// takes the first entry that matches table and column, so a second entry for the same pair would
// be ignored. To get the columns an upgrade from version v must add, take the entries whose step
// is greater than v; for v = 11 these are the six N25 columns of step 12 and the three of steps 13
// and 15.
const std::vector<SchrittSpalte>& spaltenDerSchritte();

// Base for fixtures that work with database files. It adds the reset of the error hook to OrvTest,
// from which helpers such as pfad and arbeitsverzeichnis are inherited. A derived fixture that
// overrides TearDown has to call this one, or the reset is lost.
class DatenTest : public orvtest::OrvTest {
protected:
    // GoogleTest also runs this after a failed ASSERT, so the reset does not depend on the test
    // body reaching its end. A reset written as the last line of a test would be skipped in that
    // case.
    void TearDown() override
    {
        // The hook is set through a free function and not held by the fixture, so destroying the
        // fixture would not clear it. Passing an empty value keeps a hook installed by one test
        // from acting on the next one in the same process.
        basDatenbanken::FehlerhakenSetzen({});
        // The override replaces the base version, so the base must be called explicitly. It comes
        // last, in the usual reverse order of setting up: what this class adds is undone before
        // the base cleans up.
        orvtest::OrvTest::TearDown();
    }
};

} // namespace datentest
