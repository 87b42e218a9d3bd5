/*
 * Turns a control or a page of the payroll run window into a hint text and a help position. A
 * control name goes through HinweisVon, which searches the rows of Feldhinweise for a hint number
 * and a help topic; the number then goes to Text, the topic together with the page to
 * HilfestelleFuer. A page change enters by Seitenhinweis and ends in the same Text. Both tables
 * are built at their first use and stay constant afterwards, so no function here depends on an
 * earlier call.
 */
#include "payroll/AbrechnungHinweise.h"

#include <map>

namespace AbrechnungHinweise {

namespace {

// Hint texts and control names both hold umlauts. Reading both as UTF-8 in one place keeps a name
// such as "cmdLöschen" equal to the one HinweisVon is given; the source file itself must stay in
// UTF-8.
QString U(const char* s) { return QString::fromUtf8(s); }

// The hints by number, in full. Numbers not listed show no text of their own (the window keeps
// the hint it shows); 51, 52, 76 and 79 to 82 are such numbers.
const std::map<int, QString>& texte()
{
    // Built by the lambda on the first call and kept until the program ends; C++ guarantees a
    // single build even when two threads arrive together. The map sorts by number, which gives
    // Nummern its ascending order.
    static const std::map<int, QString> t = [] {
        std::map<int, QString> m = {
            {1, U("Aktivieren Sie diese Einstellung, falls Sie den automatisch ermittelten Lohnst.%-Satz abändern "
                  "möchten.")},
            {2, U("Soll der in Feld \"übrige nach § 3\" genannte Betrag SV-pflichtig oder SV-frei behandelt werden? "
                  "Möchten Sie den Betrag SV-pflichtig abrechnen, so aktivieren Sie bitte diese Abfrage.")},
            {3, U("Aktivieren Sie diese Abfrage, wenn Sie eine Sonderzahlung ohne laufenden Bezug abrechnen möchten.")},
            {4, U("Aktivieren Sie diese Einstellung nur, wenn Sie eine UE für einen verstorbenen Dienstnehmer "
                  "abrechnen müssen. Diese unterliegt nicht der Sozialversicherung.")},
            {5, U("Aktivieren Sie - um aufzurollen - den zutreffenden Grund. ACHTUNG: Stammdaten müssen zuvor geändert "
                  "werden!")},
            {6, U("ACHTUNG: Diese Schaltfläche löscht die Abrechnungen der markierten Monate.")},
            {7, U("Aktivieren Sie diese Schaltfläche nur, WENN es sich um Nachzahlungen für abgelaufende Kalenderjahre "
                  "handelt (§ 67 Abs. 8 c)")},
            {8, U("Aktivieren Sie diese Schaltfläche nur, WENN Sie Vergleichssummen ausbezahlen (§ 67 Abs. 8 a).")},
            {9, U("Aktivieren Sie diese Schaltfläche nur, WENN Sie Nachzahlungen in einem Insolvenzverfahren "
                  "ausbezahlen (§ 67 Abs. 8 g)")},
            {10, U("Nehmen Sie bitte die Eingaben bezüglich Lohn/Gehalt, Überstunden, Lohnarten etc. vor.")},
            {11, U("Register \"Sonstiges\" ermöglicht die Abrechnung einer Reihe von seltener vorkommenden Zahlungen "
                  "sowie der Einbehalte. Im unteren Teil des Fensters können Sie Informationen, die dem DN über die "
                  "Abrechnung mitgeteilt werden sollen, eingeben.")},
            {12, U("Möchten Sie eine Sonderzahlung abrechnen, so geben Sie bitte im entsprechenden Eingabefeld den "
                  "gewünschten Betrag ein.")},
            {13, U("Klicken Sie auf den zutreffenden Aufrollungsgrund, so wird die Lohnsteuer für die bereits "
                  "abgerechneten Monate neu berechnet und in der aktuellen Abrechnung berücksichtigt. ACHTUNG: "
                  "Stammdaten müssen ZUVOR geändert werden!")},
            {14, U("Orv-Lohn hat aufgrund der DN-Stammdaten sowie der vorgenommenen Eingaben obige Abrechnung erstellt. "
                  "Kontrollieren Sie diese bitte und drucken Sie sie - wenn alles korrekt ist - aus. Ansonsten nehmen "
                  "Sie auf den vorgelagerten Register die erforderlichen Änderungen vor.")},
            {20, U("Der Dienstnehmer erhält eine Bruttoabfertigung in der angegebenen Höhe.")},
            {21, U("Hier können Sie allgemeine Mitteilungen notieren, die [alle Dienstnehmer] erhalten sollen. Der Text "
                  "wird am Ende der Abrechnung angeführt und erst nach Monatswechsel gelöscht.")},
            {22, U("Auf wieviele Monate Abfertigung hat der Dienstnehmer gesetzlichen Anspruch?")},
            {23, U("Der Betrag, mit dem der Sachbezug abgerechnet wird, wird den Stammdaten entnommen. Sie können den "
                  "Betrag aber bei Bedarf abändern.")},
            {24, U("Der Stundensatz wird den Stammdaten entnommen. Sie können den Satz bei Bedarf abändern.")},
            {25, U("Mit welchem Stundensatz soll die Lohnart abgerechnet werden?")},
            {26, U("Prämien für Diensterfindungen werden bis zur Höhe eines zusätzlichen Jahressechstels mit dem "
                  "begünstigten 6%-Steuersatz abgerechnet.")},
            {27, U("Der automatisch ermittelte Durchschnittswert ist bei Bedarf abänderbar.")},
            {28, U("Der Exekutionsbetrag wird automatisch ermittelt. Wenn Sie diesen nicht akzeptieren wollen, müssen "
                  "Sie die Automatik in den Stammdaten zurückstellen.")},
            {29, U("Die Beträge der Einbehalte werden aus den Stammdaten gelesen, sind aber jederzeit abänderbar.")},
            {30, U("Wenn Sie Sonderzahlungen abrechnen möchten, tragen Sie die Beträge bitte hier ein.")},
            {31, U("Sie können Ihrem Dienstnehmer diverse Mitteilungen auch auf dem Wege über die monatliche Abrechnung "
                  "zukommen lassen. Geben Sie die gewünschten Texte einfach hier ein, und aktivieren Sie die "
                  "Einstellung \"DN mitteilen\" so wird der Text auf der Abrechnung angeführt.")},
            {32, U("Bitte geben Sie das genaue Datum ein, an dem der Entgeltanspruch und somit auch die "
                  "Pflichtversicherung des Dienstnehmers endet. Achten Sie bitte auf das richtige Eingabeformat: "
                  "TT.MM.JJJJ")},
            {33, U("Tragen Sie bitte unbedingt das Datum ein, an dem die Pflichtversicherung des Dienstnehmers endet. "
                  "Achten Sie bitte auf das richtige Eingabeformat: TT.MM.JJJJ")},
            {34, U("Nennen Sie bitte den Betrag (Satz).")},
            {35, U("Wird eine freiwillige Abfindung gewährt, so geben Sie den Betrag bitte hier ein.")},
            {36, U("Nennen Sie die Höhe des Lohn/Gehaltes.")},
            {38, U("Hat der Dienstnehmer im Abrechnungsmonat gebührenpflichtige Krankenscheine bekommen, so tragen Sie "
                  "die entsprechende Gebühr bitte hier ein.")},
            {39, U("Haben Sie eine Kündigungsentschädigung abzurechnen, so geben Sie hier bitte den Gesamtbetrag ein.")},
            {40, U("Orv-Lohn merkt sich alle Lohnarten und die zuletzt berücksichtigten Sätze, die bei obigem "
                  "Dienstnehmer vorkamen. Ergänzen Sie ZUTREFFENDENFALLS die Menge bzw. ändern Sie den Betrag ab.")},
            {41, U("Wenn Mehrarbeit abzurechnen ist, so geben Sie bitte die Anzahl der Stunden ein. Die Basis für "
                  "Mehrarbeit und ein allfälliger Zuschlag wird den Stammdaten entnommen.")},
            {42, U("Nur wenn Sie auch eine Menge eingeben, wird die Lohnart abgerechnet.")},
            {43, U("Geben Sie hier nur 1.) Nachzahlungen (für Vorjahre!) oder 2.) Vergleichssummen oder 3.) "
                  "Nachzahlungen in einem Insolvenzverfahren ein! Mehr erfahren Sie über F1!")},
            {44, U("Auslandstätigkeiten bis zu 1 Monat Dauer werden wie andere lohnsteuerpflichtige Lohnarten dem "
                  "Inlandsbezug hinzugerechnet, erst jene über 1 Monat gelten als Auslandbezüge nach § 3.")},
            {45, U("Werden Beträge nach Paragraph 3 Ziffer 15 Einkommensteuergesetz (Zukunftssicherung, unentgeltliche "
                  "bzw. verbilligte Beteiligung am Unternehmen) ausbezahlt, so geben Sie den Betrag hier ein.")},
            {46, U("Werden Beträge nach Paragraph 3 Einkommensteuergesetz ausbezahlt, so können Sie, wenn Sie den "
                  "Betrag hier eingeben über die Abfrage \"SV-pfl.\" selbst bestimmen, ob SV gerechnet werden soll oder "
                  "nicht.")},
            {47, U("Haben Sie im Zusammenhang mit einer Auslandstätigkeit auch Sonderzahlung abzurechnen, so geben Sie "
                  "den Betrag bitte hier ein.")},
            {48, U("Wenn Sie Sonderzahlungen abrechnen möchten, so geben Sie die Beträge bitte hier ein. "
                  "Durchschnittsbezug, laut Einstellung in den DN-Stammdaten, mit Doppelklick übernehmbar.")},
            {49, U("Geben Sie bitte die Anzahl der Normalstunden ein, die dem Dienstnehmer in diesem Monat zu entlohnen "
                  "sind.")},
            {50, U("Soll die Lohnart abgerechnet werden, so geben Sie bitte die Anzahl der Stunden ein.")},
            {53, U("Wechselt der Lehrling das Lehrjahr bzw. endet die Lehre im Abrechnungsmonat so geben Sie bitte die "
                  "SV-Bemessungsgrundlage der VORIGEN SV-Gruppe ein, damit ORV-LOHN die Beitragsnachweisung richtig "
                  "bilden kann.")},
            {54, U("Geben Sie bitte den selbst ermittelten SV-Betrag ein!")},
            {55, U("Wie hoch ist der SZ-Anteil der Kündigungsentschädigung?")},
            {56, U("Wie hoch ist der SZ-Anteil der Urlaubsentschädigung?")},
            {57, U("Nur bei Ein- bzw. Austritten muß (darf) der monatliche Zeitraum von 30 Tagen abgeändert werden.\"")},
            {58, U("Beinhaltet die Abrechnung neben der steuerfreien Auslandstätigkeit auch steuerpflichtige "
                  "Inlandsbezüge, so geben Sie bitte hier jene Anzahl von Lohnsteuertagen bekannt, die PFLICHTIG "
                  "BEHANDELT werden sollen. Keine Eingabe = 30 Lohnsteuertage")},
            {59, U("Nennen Sie die Anzahl der Tage, für die das zuvor genannte Teilentgelt geleistet wird.")},
            {60, U("Geben Sie bitte den Betrag ein, der als SV-pflichtiges Teilentgelt abgerechnet werden soll.")},
            {61, U("Geben Sie bitte den Betrag ein, der als SV-freies Teilentgelt abgerechnet werden soll.")},
            {62, U("Es stehen Ihnen zwei Zeilen für frei bezeichenbare Einbehalte zur Verfügung. Sie können die "
                  "Eingaben direkt bei der Abrechnung vornehmen oder aber in den Stammdaten eintragen.")},
            {63, U("Sie können diese Zeile bei Bedarf umbenennen. (zB Bilanzgeld)")},
            {64, U("Nennen Sie die Anzahl der Überstunden, die der Dienstnehmer geleistet hat. Bei den 50%igen "
                  "Überstunden erledigt die Trennung in steuerpflichtig und steuerfrei das Programm automatisch.")},
            {65, U("Geben Sie bitte die Anzahl der geleisteten Überstunden ein, die STEUERFREI behandelt werden dürfen.")},
            {66, U("Tragen Sie bitte jene Überstunden ein, die STEUERPFLICHTIG gerechnet werden sollen.")},
            {67, U("Wieviele \"sonstige Überstunden\" sind abzurechnen. Die Trennung in steuerpflichtigen und "
                  "steuerfreien Anteil erfolgt laut Definition in den Stammdaten.")},
            {68, U("Werden Überstunden über ein Überstundenpauschale abgegolten, so geben Sie hier bitte jenen Wert "
                  "ein, der davon steuerfrei zu belassen ist.")},
            {69, U("Geben Sie jetzt den steuerpflichtigen Teil der Pauschale ein.")},
            {70, U("Hat der Dienstnehmer unbezahlten Urlaub konsumiert, so tragen Sie bitte hier die fiktive "
                  "Berechnungsgrundlage für die darauf entfallenden SV-Beiträge ein. Beim unbezahlten Urlaub hat der "
                  "Dienstnehmer auch die Dienstgeberanteile der SV zu bezahlen.")},
            {73, U("Gespeicherte Dienstnehmer sind mit der Nummer, dem Namen bzw. einem Teil des Namens aufrufbar.  F5 "
                  "= Abänderung der Lohnsteuertage ermöglichen.")},
            {74, U("Sind Sachbezüge, Einbehalte etc. zu berücksichtigen, so geben Sie die abzurechnenden Beträge in das "
                  "jeweilige Feld ein. Weiters können Sie Mitteilungen an Ihre Dienstnehmer über die Abrechnung an den "
                  "Mann (an die Frau) bringen.")},
            {75, U("Wenn Sie Sonderzahlungen abrechnen müssen, so tragen Sie die Beträge bei der gewünschten "
                  "Sonderzahlung ein. Ansonsten können Sie bereits zum Register \"Abrechnung\" wechseln.")},
            {77, U("Kontrollieren Sie bitte vor dem Drucken/Speichern die Abrechnung. Sie können, wenn Sie noch "
                  "Änderungen durchführen müssen nochmals auf die vorgelagerten Register zurückkehren.")},
            {78, U("Sie können Ausdrucke aller gespeicherten Abrechnungen erstellen lassen! Nennen Sie das gewünschte "
                  "Monat und wählen Sie ob Sie nur die lfd.Abrechnungen, nur Sonderzahlungen oder beides erhalten "
                  "möchten. Über die Schaltfläche \"Alle ausdrucken\" wird der Vorgang gestartet.")},
            {83, U("Der Mitarbeitervorsorgebeitrag wird automatisch gerechnet. Mit diesem Eingabefeld können Sie die "
                  "Bemessung verändern, zum Beispiel wegen Krankenentgeltbezuges. Eingetragen wird hier auch die "
                  "MV-Bemessung während Präsenzdienst, Zivildienst und Mutterschutz.")},
            {84, U("Sie können hier das Service-Entgelt für die e-card eingeben.")},
            {85, U("Erfassen Sie hier die zurückbezahlten Arbeitslosenversicherungsbeiträge männlicher DN 56/58. Für "
                  "diesen abgerechneten Betrag müssen Sie einen eigenen Lohnzettel-Finanz unter 'ALV-Auswertung' "
                  "erstellen.")},
            {86, U("Für bereits abgerechnete Zeiträume können Sie die Lohnsteuer neu berechnen lassen. [Abrechnungen aus "
                   "Vormonaten können dann nicht mehr verändert werden!]")},
        };
        // The hints that repeat another one word for word.
        for (const auto& [nummer, wie] : {std::pair{15, 10}, {16, 11}, {17, 12}, {18, 13}, {19, 14}, {37, 30}, {71, 30},
                                           {72, 48}})
            m[nummer] = m.at(wie);
        // By now 15 to 19 carry the texts of 10 to 14, 37 and 71 that of 30, and 72 that of 48.
        // The source is read with at(), which throws when the number is missing, so taking one of
        // these sources out of the list breaks the first use of the table instead of leaving an
        // empty hint.
        return m;
    }();
    return t;
}

// Hint 5 in a run of July to December 2004: the re-roll of those months also needs the sole-earner
// and the commuter reason ticked, because the child amounts and the commuter allowance changed
// from July 2004.
const char* const kAufrollung2004 =
    "<Wenn Sie Lohnsteueraufrollungen in den Monaten Juli - Dezember 2004 durchführen, Checkboxen \"Alleinverdiener / "
    "Kinderabsetzbeträge\" und \"Pendlerfreibetrag\" anhaken, wenn diese zutreffen!>";

} // namespace

// Handles the cases that need no table first, then looks the number up, and last adds the
// cost-centre suffix. True with an empty text tells the window to clear its hint, false to keep
// it. Year and month matter for hint 5 alone; callers that leave them at 0 get its ordinary text.
bool Text(int nummer, bool kostenstellenAktiv, QString& text, int abrechnungsjahr, int abrechnungsmonat)
{
    // 0 has no row in the table, so without this branch it would count as unknown and the previous
    // hint would stay on show. Controls such as "txtAkontoSZ" and pages outside 0 to 5 use it to
    // clear the hint.
    if (nummer == 0) {
        text.clear();
        return true;
    }
    // Must come before the lookup, because the table has an ordinary hint 5 too. July 2004 (2004,
    // 7) gives the special note; June 2004 (2004, 6) and July 2005 (2005, 7) go on to the table.
    if (nummer == 5 && abrechnungsjahr == 2004 && abrechnungsmonat >= 7) {
        text = U(kAufrollung2004);
        return true;
    }
    const auto it = texte().find(nummer);
    if (it == texte().end())
        return false;
    // The caller gets a copy. The suffix below is appended to this copy, so the text in the table
    // stays without it for the next call.
    text = it->second;
    if (nummer == 29 && kostenstellenAktiv)
        text += U(" [F5= Kostenstellen-Zuweisungen anzeigen]");
    return true;
}

// Lists the keys of the table, so the repeated numbers 15 to 19, 37, 71 and 72 are included. The
// special note for 2004 has no number of its own; it appears only under 5.
std::vector<int> Nummern()
{
    std::vector<int> n;
    for (const auto& [nummer, text] : texte())
        n.push_back(nummer);
    return n;
}

// One row per control or control array. Each row's number is either 0 or one the text table knows,
// so Text succeeds for every control found here. A new row must keep to that: with an unknown
// number the window would go on showing the hint of the field before.
const std::vector<Feldhinweis>& Feldhinweise()
{
    static const std::vector<Feldhinweis> f = [] {
        std::vector<Feldhinweis> v;
        // The order of these calls is the order of the search in HinweisVon, where the first match
        // wins; a second row for the same name would never be reached.
        auto h = [&v](const char* name, int nummer, uint8_t thema) { v.push_back({U(name), nummer, thema}); };
        // A row with number 0 differs from having no row: it clears the hint, while a control
        // missing from the list makes HinweisVon return false. "chkMitteilenUrlaub" and
        // "chkMitteilen2Und3" clear the hint and still pass topic 9 to the help.
        h("cmdAngestellte", 0, 0); h("cmdArbeiter", 0, 0); h("cmdDNNummer", 0, 0); h("txtAkontoSZ", 0, 0);
        h("chkSonstigeSZSVPflichtig", 0, 0); h("chkMitteilenUrlaub", 0, 9); h("chkMitteilen2Und3", 0, 9);
        // The five re-roll reasons share hint 5, so all of them switch to the special note of July
        // to December 2004 through Text.
        h("chkAlleinverdiener", 5, 0); h("chkFreibetragsbescheid", 5, 0); h("chkKircheGewerkschaft", 5, 0);
        h("chkPendlerfreibetrag", 5, 0); h("chkSchwankungen", 5, 0);
        // The starred row answers for every element of the array with hint 29. Whether element 1
        // needs hint 28 instead is not known here; EinbehaltHinweis decides that from the state of
        // the automatic garnishment.
        h("txtEinbehalte(*)", 29, 3);
        h("chkLstNeuberechnungOhneStammdatenAenderungen", 86, 0);
        h("chkLohnsteuerautomatikAbfertigung", 1, 3); h("chkSVPflichtigParagraph3", 2, 2);
        // Hint 7 appears twice with different topics, 6 for "chkUmfang" and 0 for
        // "optNachzahlungen". The topic therefore belongs to the row and cannot be derived from
        // the hint number.
        h("cmdLöschen", 6, 8); h("chkUmfang", 7, 6); h("optNachzahlungen", 7, 0);
        h("optNachzahlungenVergleich", 8, 0); h("optNachzahlungenInsolvenz", 9, 0);
        h("txtAbfertigung", 20, 4); h("txtAlleDN", 21, 9); h("txtAnzahlMonate", 22, 3);
        h("txtBetragSachbezug0", 23, 7); h("txtBetragNormalstunden", 24, 4);
        for (const char* n : {"txtBetragUrlaubsentgelt", "txtBetragKrankheit", "txtBetragUnfall", "txtBetragArztBehörden",
                              "txtBetragSchlechtwetter", "txtBetragDiffSchlechtwetter", "txtBetragZeitausgleichVerrechnen"})
            h(n, 25, 4);
        h("txtDiensterfindung", 26, 4); h("txtDurchschnittMitSZ", 27, 3); h("txtLohnsteuerprozentAbfertigung", 27, 3);
        h("txtEinmaligePrämie", 30, 0);
        h("txtMitteilungenÜbStdMehrarbeit", 31, 9); h("txtMitteilungenUrlaub", 31, 9); h("txtMitteilungenZeitausgleich", 31, 9);
        h("txtEPreis", 34, 3); h("txtFreiwilligeAbfindung", 35, 2);
        h("txtAnzahlStunden", 36, 2); h("txtStundenlohn", 36, 2); h("txtGehalt", 36, 2);
        // Hint 37 has the same words as 30 but keeps its own number, so the wording for
        // "txtJubiläumsgeld" can change in the text table without touching this row.
        h("txtJubiläumsgeld", 37, 1); h("txtKrankenscheingebühren", 38, 3); h("txtKündigungsentschädigung", 39, 2);
        h("txtLohnart", 40, 3); h("txtMehrarbeit", 41, 5); h("txtMenge", 42, 3);
        h("txtNachzahlungenVergleichssummen", 43, 0);
        h("txtAuslandstätigkeitBis1Monat", 44, 1); h("txtAuslandstätigkeitÜber1Monat", 44, 1);
        h("txtPar3Abs15", 45, 2); h("txtÜbrigePar3", 46, 2); h("txtSZAuslandstätigkeit", 47, 1); h("txtSonstigeSZ", 48, 1);
        h("txtNormalstunden", 49, 4);
        for (const char* n : {"txtUrlaubsentgelt", "txtKrankheit", "txtUnfall", "txtArztBehörden", "txtSchlechtwetter",
                              "txtDiffSchlechtwetter"})
            h(n, 50, 4);
        h("txtSVBemessungVorher", 53, 6); h("txtSVEinbehalten", 54, 0); h("txtSZAnteilKÜ", 55, 2); h("txtSZAnteilUE", 56, 2);
        h("txtTage", 57, 0); h("txtTageAuslandstätigkeit", 58, 1);
        h("txtTageTeilentgeltAngFrei", 59, 3); h("txtTageTeilentgeltAngPfl", 59, 3); h("txtTageTeilentgeltArbeiter", 59, 3);
        h("txtTeilentgeltAngestelltePfl", 60, 3); h("txtTeilentgeltAngestellteFrei", 61, 3); h("txtTextEinbehalt", 62, 3);
        h("txtTextSonstigeSZ", 63, 0); h("txtÜb50", 64, 5); h("txtÜb100frei", 65, 5); h("txtÜb200frei", 65, 5);
        h("txtÜb100pfl", 66, 5); h("txtÜb200pfl", 66, 5); h("txtÜbSonstige", 67, 5);
        h("txtÜberstundenpauschaleFrei", 68, 5); h("txtÜberstundenpauschalePflichtig", 69, 5);
        h("txtUnbezahlterUrlaub", 70, 4); h("txtUrlaubsablöse", 71, 1); h("txtUrlaubsentschädigung", 71, 2);
        h("txtUZ", 72, 1); h("txtWR", 72, 1); h("txtZuname", 73, 0);
        h("txtMitarbeitervorsorgebeitrag", 83, 10); h("txtEcardGebühren", 84, 3); h("txtALVRückverrechnung2007", 85, 0);
        return v;
    }();
    return f;
}

// Searches the rows from the top, comparing names with their case. On false both outputs keep the
// values the caller had, so the result must be checked before they are used.
bool HinweisVon(const QString& steuerelement, int& nummer, uint8_t& thema)
{
    // An element of a control array ("txtEinbehalte(2)") finds the array's row or the bare name.
    const int klammer = steuerelement.indexOf(u'(');
    // indexOf gives -1 without a bracket, and the name then stays whole. For "txtEinbehalte(2)"
    // the bracket is at position 13 and the base is "txtEinbehalte". A bracket at position 0 would
    // leave an empty base and is not treated as an array.
    const QString basis = klammer > 0 ? steuerelement.left(klammer) : steuerelement;
    for (const Feldhinweis& f : Feldhinweise()) {
        // Three ways to match: the full name, the bare name of an array element, and the starred
        // row. "txtLohnart(3)" finds "txtLohnart" by the second, "txtEinbehalte(2)" finds
        // "txtEinbehalte(*)" by the third. The third asks for a bracket, so plain "txtEinbehalte"
        // finds no row.
        if (f.steuerelement == steuerelement || f.steuerelement == basis
            || (klammer > 0 && f.steuerelement == basis + QStringLiteral("(*)"))) {
            nummer = f.nummer;
            thema = f.thema;
            return true;
        }
    }
    return false;
}

// The page number is the index. Page 4 yields hint 14; page 3 yields hint 5, whose text also
// depends on the year and month given to Text. A page outside 0 to 5 yields 0, and a new page
// needs both a new entry and a higher limit.
int Seitenhinweis(int seite)
{
    static const int h[] = {10, 74, 12, 5, 14, 78};
    return seite >= 0 && seite <= 5 ? h[seite] : 0;
}

// A topic passed by the control wins over the page's default: page 2 with topic 3 gives section 2,
// topic 3, and page 2 with topic 0 gives section 2, topic 0. The page is narrowed to 8 bits
// without a check, so callers must hand in a real page number.
Hilfestelle HilfestelleFuer(int seite, uint8_t thema)
{
    // Tested first, so the special cases of pages 0 and 5 apply to topic 0 alone: page 5 with
    // topic 4 stays at section 5 and is not moved to section 4.
    if (thema != 0)
        return {uint8_t(seite), thema};
    if (seite == 0)
        return {0, 1};
    // Page 5 has its default in the section of page 4. Topic 1 keeps the two apart, as page 4
    // itself gives section 4 with topic 0.
    if (seite == 5)
        return {4, 1};
    return {uint8_t(seite), 0};
}

// The result is a number for Text, where 29 can still gain the cost-centre suffix and 28 cannot.
// Element 1 gives 28 with the automatic on and 29 with it off; element 2 gives 29 in either case.
int EinbehaltHinweis(int element, bool exekutionAutomatisch) { return element == 1 && exekutionAutomatisch ? 28 : 29; }

} // namespace AbrechnungHinweise
