/*
 * Supplies the table of contents of the help browser and the full-text search over the help texts.
 * A topic is identified by its position alone: choice, section and topic index, counted from 0,
 * form the address under which basHilfeLohn is asked for the text. The catalogue is built once and
 * then shared. The search does not consult it but walks the addresses in basHilfeLohn and takes
 * each title from the raw text, so a title changed here does not change in the hit list.
 */
#include "help/Inhaltsverzeichnis.h"

#include "help/basHilfeLohn.h"

namespace Inhaltsverzeichnis {

namespace {

// The order of the literals becomes the topic number, counted from 0. They are read as UTF-8,
// which umlauts and the paragraph sign need to come out right.
QStringList L(std::initializer_list<const char*> titel)
{
    QStringList l;
    for (const char* t : titel)
        l << QString::fromUtf8(t);
    return l;
}

// Builds one section from caption and titles. The captions become button texts, where "&" marks
// the shortcut: "&1. Allgemeines" answers to Alt+1. An ampersand meant to be seen would have to be
// written twice.
Abschnitt A(const char* beschriftung, std::initializer_list<const char*> titel)
{
    return Abschnitt{QString::fromUtf8(beschriftung), L(titel)};
}

// Builds the whole catalogue. Places are addresses, so inserting a title or section in the middle
// shifts those after it away from their texts; appending at the end does not. Sections that are
// not assigned keep an empty caption, which the browser takes as "unused" and disables. In choices
// 0 to 9 the digit in a caption is the section index plus one.
std::array<Auswahl, 11> katalog()
{
    std::array<Auswahl, 11> k;
    // Fills the head of one choice and returns a reference to it for the sections. The reference
    // stays good because the array has a fixed size and never moves its elements. The number is
    // stored in the entry too, so index and kapitel cannot differ.
    auto auswahl = [&](int kapitel, const char* knopf, const char* beschriftung) -> Auswahl& {
        Auswahl& a = k[kapitel];
        a.knopf = QString::fromUtf8(knopf);
        a.beschriftung = QString::fromUtf8(beschriftung);
        a.kapitel = kapitel;
        return a;
    };

    Auswahl& a0 = auswahl(0, "optAllgemeines", "&Allgem.");
    // Counting from 0 gives "Tastenbelegung" the address 0, 0, 2: first choice, first section,
    // third title.
    a0.abschnitte[0] = A("&1. Allgemeines", {"Vorwort", "Besonderheiten von Orv-Lohn", "Tastenbelegung", "Hilfen"});
    a0.abschnitte[1] = A("&2. Installation, Arbeitsverzeichnisse u. Ordner",
                         {"Hardwarevoraussetzungen", "Installation von Orv-Lohn", "Ordner und Betriebe",
                          "Arbeitsverzeichnisse, UpDate-Verzeichnis", "Mehrplatzanwendung"});
    a0.abschnitte[2] = A("&3. Erstmalige Bedienung", {"Erstmalige Bedienung"});

    Auswahl& a1 = auswahl(1, "optAblage", "A&blage");
    a1.abschnitte[0] = A("&1. Anmeldung", {"An- und Abmelden, Schutzwort"});
    // Ten topics, numbered 0 to 9; "Externe Datensicherung rückholen" therefore has the address 1,
    // 1, 9.
    a1.abschnitte[1] = A("&2. Ordner, Drucker, Daten rückholen",
                         {"Administrator", "Ordner, Nutzungsumfang", "Benutzer ergänzen und löschen",
                          "Lohnverrechnung einrichten", "Lohnverrechnung löschen", "Gerätebezogenen Drucker bestimmen",
                          "Ausdrucke per e-mail versenden", "Probleme beim Ausdrucken", "Interne Datensicherung",
                          "Externe Datensicherung rückholen"});
    // From here to the end of this choice the sections have one topic each, and its title repeats
    // the caption. The title is still needed: the list shows titles only, and with no title it
    // would stay empty and no text would be loaded.
    a1.abschnitte[2] = A("&3. Arbeitsverzeichnis wechseln", {"Arbeitsverzeichnis wechseln"});
    a1.abschnitte[3] = A("&4. Bedienung sperren", {"Bedienung sperren"});
    a1.abschnitte[4] = A("&5. Lohnverrechnung extern sichern", {"Lohnverrechnung extern sichern"});
    a1.abschnitte[5] = A("&6. Datenverarbeiter-Stammdaten", {"Datenverarbeiter-Stammdaten"});
    a1.abschnitte[6] = A("&7. Orv-Lohn beenden", {"Orv-Lohn beenden"});

    Auswahl& a2 = auswahl(2, "optNeubeginn", "&Neubeginn");
    // Slot 0 of this choice is left free on purpose of the numbering: the captions begin with 2,
    // and "Name und Anschrift, DVR-Nr." has the address 2, 1, 0. Closing the gap would move the
    // four sections away from their texts. In the browser the first button stays blank and
    // disabled, and section 1 opens first.
    a2.abschnitte[1] = A("&2. Firmenstammdaten",
                         {"Name und Anschrift, DVR-Nr.", "Finanzamt, Pflichten DB/DZ/KommSt.", "Krankenkassen",
                          "Gemeinden, U-Bahn-Abgabe", "Diverse Vorgaben", "Arbeitszeit/Arbeitsstätte",
                          "Teiler Überstunden/Mehrarbeit", "Anzahl Drucke", "Farbe", "Grenzsätze Gewerkschaft/BRU",
                          "Bezeichnungen Kostenstellen", "Betriebsneugründung"});
    a2.abschnitte[2] = A("&3. Lohnarten",
                         {"Allgemeines zu Lohnarten", "Lohnarten-Gruppen", "Pflichten DB/DZ,KommSt. etc.",
                          "Orv-Beispiele Lohnarten", "Folgelohnarten", "Lohnartenschlüssel"});
    // This caption and the next carry no "&", so their buttons have no Alt shortcut.
    a2.abschnitte[3] = A("4. Kopie der Lohnverrechnung", {"Kopie der Lohnverrechnung"});
    a2.abschnitte[4] = A("5. Arbeitsstätte", {"Arbeitsstätte"});

    Auswahl& a3 = auswahl(3, "optDNStamm", "&DN-Stammd.");
    a3.abschnitte[0] = A("&1. Allgemeines",
                         {"Allgemeines", "DN-Nummern", "Name, Titel, Anschrift", "Staatsangehörigkeit",
                          "Beschäftigungsarten und SV-Gruppen", "Ein- und Austritt, Wiedereintritt",
                          "Bezug, Bezugsänderung", "Betriebszugehörigkeit", "Notizen",
                          "Lösung des Arbeitsverhältnisses", "Altersteilzeit", "Löschen von Stammdaten"});
    // Nineteen topics, so the last one, on the e-card fee, is topic 18. The browser's title table
    // has 21 rows, which leaves room for two more.
    a3.abschnitte[1] = A("&2. SV/Meldungen KrK.",
                         {"Versicherungsnummer", "Kammerumlage", "Wohnbauförderungsbeitrag", "IESG",
                          "Schlechtwetterregelung", "geringfügige Beschäftigung", "fallweise Beschäftigung",
                          "Nachtschichtregelung", "SZ 17%-Regelung", "Bonus/Malus-System", "Nummer Krankenkasse",
                          "Angaben zur Beschäftigung", "Beziehung zu Dienstgeber", "Tabakmonopolgesetz",
                          "An- und Abmeldungen", "Änderungsmeldungen", "Familienhospizkarenz",
                          "Abfertigung neu (Mitarbeitervorsorgebeitrag)", "e-card-Gebühr (Service-Entgelt)"});
    a3.abschnitte[2] = A("&3. Steuern",
                         {"Alleinverdiener/Alleinerzieher", "Lohnsteuer abziehen / nach Prozenten",
                          "Kommunalsteuer,DB,DZ rechnen", "U-Bahn-Steuer", "Zulagen - Steuerfreiheit bis ",
                          "Pendlerpauschale", "Freibetragsbescheid", "Kirchen- und Gewerkschaftsbeiträge",
                          "Familienbeihilfe / Kinderabsetzbetrag", "Landarbeiterfreibetrag",
                          "DZ-Steuer, aktuelle Sätze, Freibetrag"});
    a3.abschnitte[3] = A("&4. Diverses",
                         {"Überstunden", "Mehrarbeit", "Zuordnung zu Kostenstellen",
                          "Barzahlung/Überweisung des Bezuges", "Sachbezüge", "Druck von Stammdaten"});
    a3.abschnitte[4] = A("&5. Einbeh./Lohnarten",
                         {"Einbehalte", "Exekutionen", "Lohnarten, Überstundenpauschale",
                          "Zuwendungen f.d. Zukunftssicherung § 3/15a"});
    a3.abschnitte[5] = A("&6. SZ", {"Ermittlung der Sonderzahlungen", "Vorbezüge"});
    a3.abschnitte[6] = A("&7. Lehrling", {"Lehrzeit", "SV-Gruppen"});

    Auswahl& a4 = auswahl(4, "optAbrechnung", "&Abrechn.");
    a4.abschnitte[0] = A("&1. DN/Bezug",
                         {"Abrechnungsmonat und Jahr", "Dienstnehmer aufrufen", "Bezug und Tage", "Lohnarten",
                          "Stunden bei Arbeitern", "Überstunden und Mehrarbeit  ", "nur SZ abrechnen",
                          "Abrechnungen wiederholen"});
    // Titles need not be unique, because the address decides and not the wording. "Sachbezüge"
    // stands here as 4, 1, 7 and among the employee data as 3, 3, 4; "Einbehalte" likewise occurs
    // in both choices. Each leads to a text of its own address.
    a4.abschnitte[1] = A("&2. Sonstiges",
                         {"Nachzahlungen und Vergleichssummen", "Auslandstätigkeit", "Zahlungen nach § 3/15",
                          "Einbehalte", "Unbezahlter Urlaub", "SV-Beitrag, Höchstbeitragsgrundlagen",
                          "SV-Bemessung bei Lehrlingen", "Sachbezüge", "Löschen von Lohnabrechnungen",
                          "Mitteilungen an die Dienstnehmer", "Mitarbeitervorsorgebeitrag", "Kostenstellenänderung"});
    a4.abschnitte[2] = A("&3. Sonderzahlungen",
                         {"Sonderzahlungen", "Normale Sonderzahlungen", "Urlaubsersatzleistungen u. Kündigungsentschäd.",
                          "gesetzliche Abfertigungen", "Prämien für Diensterfindungen", "Jahressechstel/Jahresviertel",
                          "Freibetrag und Freigrenze", "Aufrollung der Sonderzahlung", "Begünstigter Steuersatz"});
    a4.abschnitte[3] = A("&4. Lohnsteueraufrollung", {"Lohnsteueraufrollung"});
    a4.abschnitte[4] = A("&5. Abrechnung/Druck", {"Lohnabrechnung", "Druck vorgemerkter Abrechnungen"});

    Auswahl& a5 = auswahl(5, "optZeiten", "&Zeiten");
    a5.abschnitte[0] = A("&1. Zeiten und Lohnarten",
                         {"Allgemeines", "Erfassen von Zeiten und Lohnarten", "Übergabe in die Abrechnung"});
    a5.abschnitte[1] = A("&2. Datenübernahme", {"Zeiten und Lohnarten übernehmen"});
    a5.abschnitte[2] = A("&3. Ansprüche, Rechtsgrundlagen",
                         {"Urlaub", "Krankheit", "Arzt und Behörden", "Schutzfristen vor und nach der Entbindung",
                          "Karenzurlaub nach dem Mutterschutzgesetz"});
    a5.abschnitte[3] = A("&4. Auswertungen",
                         {"Übersicht Arbeitszeiten", "Journale", "Krankenstände", "Urlaube", "Zeitausgleiche",
                          "Sonstige Lohnarten"});
    a5.abschnitte[4] = A("&5. Kostenträger",
                         {"Erfassen nach Kostenträgern", "Journale und Summenübersichten", "Datenausgabe"});

    // One section only. The other nine buttons stay blank and disabled while this choice is
    // active.
    Auswahl& a6 = auswahl(6, "optLaufend", "&Laufend");
    a6.abschnitte[0] = A("&1. Diverse Module",
                         {"Krankenkassenmeldungen", "Lohnkonten-Monitorwiedergabe", "Dienstzettel", "Lohnbestätigungen",
                          "Lohnzettel für Folgedienstgeber", "Arbeitsbescheinigungen",
                          "Arbeits- und Entgeltbestätigungen", "Dienstnehmerlisten / Datenausgabe Stammdaten",
                          "Mindestangaben-Anmeldungen/Stammdaten", "Schwerarbeitszeiträume erfassen"});

    // Two sections keep the month and the year apart, so similar subjects have separate addresses:
    // "Kommunalsteuer, UBahn-Abgabe" is 7, 0, 2 and "Kommunalsteuererklärungen" is 7, 1, 3.
    Auswahl& a7 = auswahl(7, "optMonatsUndJahresabschluss", "&Monats- / Jahresabschluss");
    a7.abschnitte[0] = A("&1. Monatsabschluss",
                         {"Löhne und Gehälter überweisen", "Lohnabhängige Steuern", "Kommunalsteuer, UBahn-Abgabe",
                          "Beitragsnachweisungen (LZ, BGN, Arbeitsstätte ausgesch. DN)",
                          "Gewerkschaftsbeiträge, BRU und Zukunftssicherung", "Brutto- und Nettolisten",
                          "Löhne und Gehälter buchen", "Kostenübersicht und -vorausschau"});
    a7.abschnitte[1] = A("&2. Jahresabschluss",
                         {"BGN, Lohnzettel und Mitteilungen nach § 109 EStG", "Jahressummen",
                          "Lohnkonten drucken / Daten ausgeben", "Kommunalsteuererklärungen",
                          "Dienstgeberabgabeerklärungen (U-Bahn-Steuer)", "Stammdaten neu organisieren",
                          "Kommunalsteuererklärungen sammeln für FON", "Schwerarbeitsmeldungen"});

    Auswahl& a8 = auswahl(8, "optSonstiges", "&Sonstiges / Hilfe");
    a8.abschnitte[0] = A("&1. Sonstiges",
                         {"Bemessungen Krankenkasse", "Bemessungen Finanzämter", "Bemessungen Gemeinden",
                          "Notizen zur Lohnverrechnung", "Netto- / Bruttoberechnung", "Uploads / Downloads"});
    // Windows name their own help topic by these positions. The help browser returns 8, 1, 1,
    // which is "Programmbeschreibung" here, and the telephone window returns 8, 1, 3, which is
    // "Technische Hilfe". Reordering this list would send them to the wrong topic without any
    // error.
    a8.abschnitte[1] = A("&2. Hilfen",
                         {"Kurzkommentare", "Programmbeschreibung", "Informationen im Internet", "Technische Hilfe",
                          "Orv-Informationen"});

    // The browser tests for the number 9: it shows the note about excerpts for this choice and
    // puts GesetzestextHinweis in place of a text. This choice must therefore stay at index 9. Its
    // titles are still listed like those of other choices.
    Auswahl& a9 = auswahl(9, "optGesetze", "&Gesetzestexte");
    // The longest section: 21 titles, topics 0 to 20, fill the browser's title table completely. A
    // further title would find no row there.
    a9.abschnitte[0] = A("&1. Einkommensteuergesetz (EStG)",
                         {"§  3 Steuerbefreiungen", "§ 16 Werbungskosten", "§ 25/26 Nichtselbständige Arbeit",
                          "§ 33 Steuersätze / Absetzbeträge", "§ 34 Außergewöhnliche Belastung", "§ 35 Behinderte",
                          "§ 41 Veranlagung lohnsteuerpfl. Einkommen", "§ 42 Steuerklärungspflicht",
                          "§ 47 Steuerabzug vom Arbeitslohn", "§ 62 Berücks. bes. Verhältnisse",
                          "§ 63/64 Freibetragsbescheid", "§ 66 Lohnsteuertarif", "§ 67 Sonstige Bezüge",
                          "§ 68 Zuschläge", "§ 70 Beschränkt steuerpfl. Arbeitnehmer", "§ 76 Lohnkonto",
                          "§ 77 Lohnzahlungszeitraum", "§ 78/79 Einbehalt und Abfuhr der Lohnsteuer",
                          "§ 81 Betriebsstätte", "§ 84 Lohnzettel", "§ 104 Landarbeiterfreibetrag"});
    a9.abschnitte[1] = A("&2. Kommunalsteuergesetz (KommStG)",
                         {"§ 1 Steuergegenstand", "§  2 Dienstnehmer", "§  3 Unternehmen, Unternehmer",
                          "§  4 Betriebsstätte", "§  5 Bemessungsgrundlage", "§  6 Steuerschuldner",
                          "§  7 Erhebungsberechtigte Gemeinde", "§  8 Steuerbefreiungen", "§  9 Steuersatz",
                          "§ 10 Zerlegung u. Zuteilung der Bemessungsgrundlage",
                          "§ 11 Entstehung d. Steuerschuld, Selbstberechnung, Fälligkeit, Erklärung"});
    a9.abschnitte[2] = A("&3. Familienlastenausgleichsgesetz (FLAG)",
                         {"§  1 Lastenausgleich", "§ 41 Dienstgeberbeitrag", "§ 42 Befreiungen",
                          "§ 43 Abfuhr des Dienstgeberbeitrages"});
    a9.abschnitte[3] = A("&4. Wirtschaftskammergesetz (WKG)", {"Orv-Hinweise", "§ 122 Zuschlag zum Dienstgeberbeitrag"});
    a9.abschnitte[4] = A("&5. Neugründungs-Förderungsges.(NEUFÖG)",
                         {"§ 1 Förderung der Neugründung", "§ 2 Begriff der Neugründung", "§ 3 Zeitpunkt der Neugründung",
                          "§ 4 Erklärung der Neugründung"});
    a9.abschnitte[5] = A("&6. Angestelltengesetz (AngG)",
                         {"§ 1 - 5 Anwendungsgebiet", "§ 6 Inhalt des Dienstvertrages", "§ 7 Konkurrenzverbot",
                          "§ 8 Anspruch bei Dienstverhinderung", "§ 9 Kündigungsschutz, Entgeltfortzahlung",
                          "§ 10 - 13 Provisionszahlungen", "§ 14 Gewinnbeteiligung", "§ 15 Zahlungsfrist",
                          "§ 16 Remuneration", "§ 17 Urlaub", "§ 18 Fürsorgepflicht",
                          "§ 19 Beendigung des DV durch Ablauf der Zeit", "§ 20-22 Kündigung, Freizeit bei Kündigung",
                          "§ 23,23a Abfertigung", "§ 24 Tod des Angestellten", "§ 25-34 Vorzeitige Auflösung",
                          "§ 35 Konkurrenzklausel, § 36 Konventionalstrafen", "§ 39 Zeugnis",
                          "§ 41 Sonstige Zuständigkeiten"});
    a9.abschnitte[6] = A("&7. Entgeltfortzahlungsgesetz (EFZG)",
                         {"§ 1 Geltungsbereich", "§ 2 Anspruch auf Entgeltforzahlung", "§ 3 Höhe des fortzuzahlenden Entgelts",
                          "§ 4 Mitteilungs- und Nachweispflicht", "§ 5 Beendigung des Dienstverhältnisses",
                          "§ 6 Unabdingbarkeit", "§ 7 Günstigere Regelungen"});
    a9.abschnitte[7] = A("&8. Urlaubsgesetz",
                         {"§  1 Geltungsbereich", "§  2 Urlaubsausmaß", "§  3 Anrechnungsbestimmungen", "§  4 Urlaubsantritt",
                          "§  5 Erkrankung während des Urlaubs", "§  6 Urlaubsentgelt", "§  7 Ablöseverbot",
                          "§ 10 Ansprüche bei Beendigung des DV"});
    a9.abschnitte[8] = A("&9. Betriebl.Mitarbeitervorsorgegesetz (BMVG)",
                         {"§§ 1 und 2 Geltungsbereich", "§ 3 Begriffsbestimmungen", "§ 6 Beginn und Höhe der Beitragszahlung",
                          "§ 7 Beitragsleistung für entgeltfreie Zeiträume", "§§ 9 und 10 Auswahl und Wechsel der MV-Kasse",
                          "§ 11 Beitrittsvertrag und Kontrahierungszwang",
                          "§ 12 Beendigung des Beitrittsvertrages/MV-Kassenwechsel", "§ 14 Anspruch auf Abfertigung",
                          "§ 15 Höhe der Abfertigung", "§ 16 Fälligkeit der Abfertigung", "§ 17 Verfügungsmöglichkeiten",
                          "§ 46 In-Kraft-Treten, Übergangsrecht", "§ 47 Übergangsbestimmungen", "§ 48 Unabdingbarkeit"});

    // News by version, the newest first. All ten section slots are taken, so a new version at the
    // top means dropping the oldest and moving the others down one, and their texts have to move
    // to the new addresses with them. Suchen stops at choice 9, so these topics do not appear
    // among the hits.
    Auswahl& a10 = auswahl(10, "optAktuelles", "Aktuelles");
    a10.abschnitte[0] = A("Version 2010.0.0",
                          {"Höchstbeitragsgrundlagen und Geringfügigkeitsgrenze für 2010",
                           "Grenzwerte 2010 für die Absenkung der ALV-Anteile", "Neue Lohnnebenkosten für freie Dienstnehmer",
                           "Neue Lohnpfändungswerte", "Neue DZ-Sätze für das Jahr 2010"});
    a10.abschnitte[1] = A("Version 2009.2.0",
                          {"Bonus-Malus-Modell entfällt", "Entfall des ALV-Beitrages erst ab dem 58. Lebensjahr"});
    a10.abschnitte[2] = A("Version 2009.1.0", {"Lohnsteuerreform 2009", "Neuer Satzaufbau"});
    a10.abschnitte[3] = A("Version 2009.0.0",
                          {"Höchstbeitragsgrundlage und Geringfügigkeitsgrenze für 2009",
                           "Neue Grenzwerte 2009 für den Wegfall der AlV-Beiträge",
                           "Ausdehnung der steuerfreien Überstundenzuschläge", "Neue Lohnpfändungswerte",
                           "Lohnsteuerreform 2009", "Neue DZ-Sätze für das Jahr 2009"});
    a10.abschnitte[4] = A("Version 2008.2.0 - gültig ab 01.07.2008", {"Senkung des ALV-Beitrages f. niedrige Einkommen"});
    a10.abschnitte[5] = A("Version 2008.1.0 - gültig ab 01.07.2008",
                          {"Neue Pendlerpauschale", "Erhöhung des Kilometergeldes",
                           "Entfall des ALV-Beitrages erst ab dem 57. Lebensjahr", "Neue Meldungen für Dienstgeber"});
    a10.abschnitte[6] = A("Version 2008.0.0",
                          {"SV-Werte 2008", "IESG von 0,7% auf 0,55% reduziert", "Mindestangaben-Anmeldungen f. ganz Österreich",
                           "Schwerarbeitsmeldungen", "direkter Versand v. GKK-Meldungen",
                           "Webservice für Kommunalsteuererklärungen", "Lohnpfändungswerte 2008",
                           "Arbeitslosenversicherung und betriebl. MV für Freie DN",
                           "Neue Beitragsgruppen für Freie Dienstnehmer", "Änderung der Krankenversicherungs-Beiträge",
                           "Reisekostennovelle", "Mehrarbeit bei Teilzeitbeschäftigten",
                           "Neues Feld in der Versichertenmeldung \"Abmeldung\"", "Neue DZ-Sätze für das Jahr 2008"});
    a10.abschnitte[7] = A("Version 2007.4.0", {"Anhebung der Pendlerpauschale mit Wirkung 01.07.2007"});
    a10.abschnitte[8] = A("Version 2007.3.0", {"Rückerstattungsliste und LZ-Ausgabe der ALV-Beiträge möglich"});
    a10.abschnitte[9] = A("Version 2007.2.0", {"neue SV-Werte bzgl. ALV-Befreiung bei Männern ab 56 ab 03/2007"});
    return k;
}

} // namespace

// Builds the catalogue at the first call and returns the same object from then on. Callers may
// keep references into it, as auswahlFuellen does, since it lives until the program ends and is
// const.
const std::array<Auswahl, 11>& Auswahlen()
{
    static const std::array<Auswahl, 11> k = katalog();
    return k;
}

// themaAnzeigen places this text between the RTF head and end as it stands. A backslash or a brace
// in it would be read as RTF control and not as text.
QString GesetzestextHinweis()
{
    return QStringLiteral("Die Gesetzestexte sind nicht Teil der Programmbeschreibung. Sie können sie über Menü "
                          "\"Hilfe\", Zeile \"Gesetze, Krankenkassen, Behörden, Kammern\" aufrufen.");
}

// Writes the address as text, for example "3#1#4#" for choice 3, section 1, topic 4. themaAnzeigen
// splits it at "#" and reads the first three parts; the closing "#" only adds an empty fourth one.
// The order of the numbers must stay the same on both sides.
QString Treffer::schluessel() const
{
    return QStringLiteral("%1#%2#%3#").arg(kapitel).arg(abschnitt).arg(thema);
}

// Goes through the addresses in order of choice, section and topic, and the hits keep that order;
// there is no ranking. Case is ignored by comparing in capitals. An empty term is contained in any
// text and would run up to the limit, so the caller has to ask for a minimum length, as suchen
// does with three characters.
Suchergebnis Suchen(const QString& begriff)
{
    Suchergebnis e;
    const QString gross = begriff.toUpper();
    for (int k = 0; k <= 9; ++k)
        for (int a = 0; a < kAbschnitte; ++a)
            for (int t = 0; t < kThemen; ++t) {
                // The loops cover the full grid, not just the places the catalogue fills, so
                // addresses without a text are expected and skipped.
                const QString roh = basHilfeLohn::Rohtext(uint8_t(k), uint8_t(a), uint8_t(t));
                if (roh.isEmpty())
                    continue;
                // The raw text starts with its title, closed by "$". In a text beginning
                // "Vorwort$" the sign is at position 7, and left(7) gives "Vorwort" for the hit
                // list. With no "$", or with one at position 0, there is no title to show and the
                // text is passed over. The comparison covers the whole raw text, so a term found
                // only in the title counts as well.
                const qsizetype dollar = roh.indexOf(u'$');
                if (dollar < 1 || !roh.toUpper().contains(gross))
                    continue;
                e.treffer.push_back({roh.left(dollar), k, a, t});
                // Tested after the hit was added, so a stopped search returns one hit more than
                // the limit. That extra hit proves there are more than the limit allows: with a
                // limit of 100, exactly 100 hits end normally, and the 101st sets the flag and
                // stops. The browser's key table has to have room for it.
                if (int(e.treffer.size()) > kTrefferGrenze) {
                    e.grenzeErreicht = true;
                    return e;
                }
            }
    return e;
}

} // namespace Inhaltsverzeichnis
