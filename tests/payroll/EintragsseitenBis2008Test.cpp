// The entry pages of the payroll run in a month up to June 2008 and from July 2008: the places where
// the two periods part (the sum texts of the hour and pay-type lines), the one hint table of both
// run windows word for word with its rules by date, and the page rules at old dates (severance from
// the months, the SZ share of insolvency back pay in whole cents).
#include "LohnlaufTestbasis.h"

#include "Grundlagen/basLohn.h"
#include "masterdata/basLohnarten.h"
#include "payroll/AbrechnungBezug.h"
#include "payroll/AbrechnungHinweise.h"
#include "payroll/Lohnartenzeilen.h"
#include "payroll/Lohnlaufregeln.h"
#include "payroll/SonderzahlungsRegeln.h"

#include <set>

namespace {

// Turns a UTF-8 literal into a QString. The expected texts hold umlauts and the § sign, which take
// two bytes each in UTF-8, so the source has to be compiled with UTF-8 literals. A one-byte
// decoding would split each such character in two and break the word-for-word comparisons.
QString U(const char* s) { return QString::fromUtf8(s); }
using orvtest::LohnlaufTest;

// ---- Sum texts: one row per line kind, the same inputs under both rule sets --------------------

class Summentexte : public LohnlaufTest {
protected:
    // The pay-type names written by lohnartSumme are globals and not part of the run state z, so
    // they would outlive the test case. They are removed here to keep a later test in the same
    // process from pricing its lines by the names 5 and 7.
    void TearDown() override
    {
        basLohnarten::LohnartenLeeren();
        // An override replaces the base version, so the fixture's own cleanup runs only because it
        // is called here. It comes last, after this class has cleared what it added itself, in the
        // reverse order of the setup.
        LohnlaufTest::TearDown();
    }
    // Pay type 5 "Kilometergeld" (a mileage name: 0,35 is priced at 0,356), 7 "Taggeld".
    QString lohnartSumme(const Lohnlaufregeln& r, const char* nr, const char* menge, const char* satz)
    {
        // Runs at the start of every call, not just in TearDown, because one test calls this
        // helper many times. Each call then begins with the two names set below and nothing
        // carried over from the previous table row.
        basLohnarten::LohnartenLeeren();
        // The name, not the number, is what the two pay types are meant to differ in. With the
        // same input 120 and 0,35, type 5 gives 120 x 0,356 = 42,72 and type 7 gives 120 x 0,35 =
        // 42,00. Changing this text changes the expected sums of the mileage rows.
        gLohnartBezeichnung[5] = U("Kilometergeld");
        gLohnartBezeichnung[7] = U("Taggeld");
        // The pay-type calculation takes its rule set from the run state, unlike
        // StundenzeileBerechnen and SchlechtwetterDifferenz, which get it as an argument. It must
        // be set before the sum is calculated, or the line would be formatted by the rules left
        // over from the call before.
        z->mRegeln = r;
        Lohnartenzeilen::Eingabezeile p;
        p.Lohnart = U(nr);
        // The change of pay type is reported first and quantity and rate are filled in afterwards,
        // in the order of an entry in the window. The values of the table row are thus the ones
        // the calculation finds, whatever the change has put into the line.
        Lohnartenzeilen::LohnartGeaendert(p);
        p.Menge = U(menge);
        p.EPreis = U(satz);
        Lohnartenzeilen::LohnartSummeBerechnen(*z, p, 1);
        // Ties the state of the rate field to the quantity: open for 120, closed for 0. The check
        // sits in the helper so that it holds for every pay-type row under both rule sets. It is
        // an EXPECT because a fatal ASSERT returns without a value and does not compile in a
        // function that returns a QString.
        EXPECT_EQ(p.EPreisAktiv, basLohn::ZahlAusText(p.Menge) != 0);
        return p.Summe;
    }
};

// Runs every kind of line under both rule sets with the same input. The amounts must agree and the
// blank must change sides: behind the number up to June 2008, before it from July 2008. A new kind
// of line needs just one more row with its two expected texts.
TEST_F(Summentexte, LeerzeichenJePeriode)
{
    using namespace AbrechnungBezug;
    const struct {
        const char* name;
        // A std::function lets rows of different origin share one table: some lambdas call a free
        // function, others capture this to reach lohnartSumme. The captured pointer stays valid
        // because the table lives no longer than the test body.
        std::function<QString(const Lohnlaufregeln&)> rechnen;
        const char* bis062008;
        const char* ab072008;
    } tabelle[] = {
        // 168 h x 10,50 = 1.764,00.
        {"Stundenzeile", [](const Lohnlaufregeln& r) { return StundenzeileBerechnen(U("168"), U("10,50"), r).summe; },
         "1.764,00 ", " 1.764,00"},
        // 300 x 9.999,00 = 2.999.700,00 is above 99.999: rate and sum emptied in both.
        {"StundenzeileUeberDerGrenze",
         [](const Lohnlaufregeln& r) {
             // The whole result is kept, not just its sum, because the limit shows in two places:
             // the flag that tells the caller to clear the rate, and the sum text that the table
             // compares. The lambda runs once per rule set, so the flag is checked for both
             // periods.
             const Stundenzeile s = StundenzeileBerechnen(U("300"), U("9.999,00"), r);
             EXPECT_TRUE(s.satzLeeren);
             return s.summe;
         },
         "", ""},
        // Bad weather 10 h at 6,00: the difference rate 6,00 / 60 x 40 = 4,00, its sum over the
        // bad-weather hours 40,00.
        {"Schlechtwetterdifferenz",
         [](const Lohnlaufregeln& r) {
             const Schlechtwetterdifferenz d = SchlechtwetterDifferenz(U("6,00"), U("10"), r);
             // The difference rate is expected without a blank under both rule sets, since this
             // lambda runs for each of them. The side of the blank is a matter of the sum text,
             // here 10 h x 4,00 = 40,00, and not of the rate.
             EXPECT_EQ(d.satz, U("4,00"));
             return d.summe;
         },
         "40,00 ", " 40,00"},
        // 120 km x 0,35 with a mileage name: 120 x 0,356 = 42,72; 0,37 -> 0,376 -> 45,12.
        {"KilometergeldMit035", [this](const Lohnlaufregeln& r) { return lohnartSumme(r, "5", "120", "0,35"); },
         "42,72 ", " 42,72"},
        {"KilometergeldMit037", [this](const Lohnlaufregeln& r) { return lohnartSumme(r, "5", "120", "0,37"); },
         "45,12 ", " 45,12"},
        // Another name: 120 x 0,35 = 42,00.
        {"AndereLohnart", [this](const Lohnlaufregeln& r) { return lohnartSumme(r, "7", "120", "0,35"); },
         "42,00 ", " 42,00"},
        // Quantity 0: the rate closed, the sum a single blank.
        {"MengeNull", [this](const Lohnlaufregeln& r) { return lohnartSumme(r, "7", "0", "0,35"); }, " ", " "},
    };
    for (const auto& zeile : tabelle) {
        SCOPED_TRACE(zeile.name);
        // Both rule sets are passed in directly, so these rows do not depend on how a date is
        // mapped to a set. That mapping is checked separately after the loop.
        const QString alt = zeile.rechnen(Lohnlaufregeln::Bis062008);
        const QString neu = zeile.rechnen(Lohnlaufregeln::Ab072008);
        // Compared as text, because the position of the blank is the point of the test. A
        // comparison of the amounts alone would accept either form in either period.
        EXPECT_EQ(alt, U(zeile.bis062008));
        EXPECT_EQ(neu, U(zeile.ab072008));
        // The take-over reads both forms as the same amount.
        EXPECT_DOUBLE_EQ(basLohn::ZahlAusText(alt), basLohn::ZahlAusText(neu));
    }
    // The last month of the old rules and the first month of the new ones, so a change-over
    // shifted by one month in either direction fails. These two lines connect the rule sets used
    // in the table with the payroll month that selects them.
    EXPECT_EQ(Lohnlaufregeln::Fuer(2008, 6).SummeLeerzeichenVorne, false);
    EXPECT_EQ(Lohnlaufregeln::Fuer(2008, 7).SummeLeerzeichenVorne, true);
}

// The pay-type total of the grid adds the line sums of either form.
TEST_F(Summentexte, GesamtsummeAusBeidenFormen)
{
    // The sums are written straight into the grid lines, one in each form, so the total is tested
    // without the line calculation. A grid would normally hold one form; mixing them shows that
    // the blank does not matter on either side.
    z->fgrLohnarten[1].Betrag = U("1.764,00 ");
    z->fgrLohnarten[2].Betrag = U(" 42,72");
    // 1.764,00 + 42,72 = 1.806,72. The thousands point has to be read as a separator, and the
    // total itself carries no blank in front or behind.
    EXPECT_EQ(Lohnartenzeilen::Gesamtsumme(*z), U("1.806,72"));
}

// ---- Hints: one table for both windows ---------------------------------------------------------

// Every hint word for word. Topics 15 to 19, 37, 71 and 72 repeat 10 to 14, 30, 30 and 48.
const std::vector<std::pair<int, const char*>> kHinweise = {
    {1, "Aktivieren Sie diese Einstellung, falls Sie den automatisch ermittelten Lohnst.%-Satz abändern "
        "möchten."},
    {2, "Soll der in Feld \"übrige nach § 3\" genannte Betrag SV-pflichtig oder SV-frei behandelt werden? "
        "Möchten Sie den Betrag SV-pflichtig abrechnen, so aktivieren Sie bitte diese Abfrage."},
    {3, "Aktivieren Sie diese Abfrage, wenn Sie eine Sonderzahlung ohne laufenden Bezug abrechnen möchten."},
    {4, "Aktivieren Sie diese Einstellung nur, wenn Sie eine UE für einen verstorbenen Dienstnehmer "
        "abrechnen müssen. Diese unterliegt nicht der Sozialversicherung."},
    {5, "Aktivieren Sie - um aufzurollen - den zutreffenden Grund. ACHTUNG: Stammdaten müssen zuvor geändert "
        "werden!"},
    {6, "ACHTUNG: Diese Schaltfläche löscht die Abrechnungen der markierten Monate."},
    {7, "Aktivieren Sie diese Schaltfläche nur, WENN es sich um Nachzahlungen für abgelaufende Kalenderjahre "
        "handelt (§ 67 Abs. 8 c)"},
    {8, "Aktivieren Sie diese Schaltfläche nur, WENN Sie Vergleichssummen ausbezahlen (§ 67 Abs. 8 a)."},
    {9, "Aktivieren Sie diese Schaltfläche nur, WENN Sie Nachzahlungen in einem Insolvenzverfahren "
        "ausbezahlen (§ 67 Abs. 8 g)"},
    {10, "Nehmen Sie bitte die Eingaben bezüglich Lohn/Gehalt, Überstunden, Lohnarten etc. vor."},
    {11, "Register \"Sonstiges\" ermöglicht die Abrechnung einer Reihe von seltener vorkommenden Zahlungen "
        "sowie der Einbehalte. Im unteren Teil des Fensters können Sie Informationen, die dem DN über die "
        "Abrechnung mitgeteilt werden sollen, eingeben."},
    {12, "Möchten Sie eine Sonderzahlung abrechnen, so geben Sie bitte im entsprechenden Eingabefeld den "
        "gewünschten Betrag ein."},
    {13, "Klicken Sie auf den zutreffenden Aufrollungsgrund, so wird die Lohnsteuer für die bereits "
        "abgerechneten Monate neu berechnet und in der aktuellen Abrechnung berücksichtigt. ACHTUNG: "
        "Stammdaten müssen ZUVOR geändert werden!"},
    {14, "Orv-Lohn hat aufgrund der DN-Stammdaten sowie der vorgenommenen Eingaben obige Abrechnung erstellt. "
        "Kontrollieren Sie diese bitte und drucken Sie sie - wenn alles korrekt ist - aus. Ansonsten nehmen "
        "Sie auf den vorgelagerten Register die erforderlichen Änderungen vor."},
    {15, "Nehmen Sie bitte die Eingaben bezüglich Lohn/Gehalt, Überstunden, Lohnarten etc. vor."},
    {16, "Register \"Sonstiges\" ermöglicht die Abrechnung einer Reihe von seltener vorkommenden Zahlungen "
        "sowie der Einbehalte. Im unteren Teil des Fensters können Sie Informationen, die dem DN über die "
        "Abrechnung mitgeteilt werden sollen, eingeben."},
    {17, "Möchten Sie eine Sonderzahlung abrechnen, so geben Sie bitte im entsprechenden Eingabefeld den "
        "gewünschten Betrag ein."},
    {18, "Klicken Sie auf den zutreffenden Aufrollungsgrund, so wird die Lohnsteuer für die bereits "
        "abgerechneten Monate neu berechnet und in der aktuellen Abrechnung berücksichtigt. ACHTUNG: "
        "Stammdaten müssen ZUVOR geändert werden!"},
    {19, "Orv-Lohn hat aufgrund der DN-Stammdaten sowie der vorgenommenen Eingaben obige Abrechnung erstellt. "
        "Kontrollieren Sie diese bitte und drucken Sie sie - wenn alles korrekt ist - aus. Ansonsten nehmen "
        "Sie auf den vorgelagerten Register die erforderlichen Änderungen vor."},
    {20, "Der Dienstnehmer erhält eine Bruttoabfertigung in der angegebenen Höhe."},
    {21, "Hier können Sie allgemeine Mitteilungen notieren, die [alle Dienstnehmer] erhalten sollen. Der Text "
        "wird am Ende der Abrechnung angeführt und erst nach Monatswechsel gelöscht."},
    {22, "Auf wieviele Monate Abfertigung hat der Dienstnehmer gesetzlichen Anspruch?"},
    {23, "Der Betrag, mit dem der Sachbezug abgerechnet wird, wird den Stammdaten entnommen. Sie können den "
        "Betrag aber bei Bedarf abändern."},
    {24, "Der Stundensatz wird den Stammdaten entnommen. Sie können den Satz bei Bedarf abändern."},
    {25, "Mit welchem Stundensatz soll die Lohnart abgerechnet werden?"},
    {26, "Prämien für Diensterfindungen werden bis zur Höhe eines zusätzlichen Jahressechstels mit dem "
        "begünstigten 6%-Steuersatz abgerechnet."},
    {27, "Der automatisch ermittelte Durchschnittswert ist bei Bedarf abänderbar."},
    {28, "Der Exekutionsbetrag wird automatisch ermittelt. Wenn Sie diesen nicht akzeptieren wollen, müssen "
        "Sie die Automatik in den Stammdaten zurückstellen."},
    {29, "Die Beträge der Einbehalte werden aus den Stammdaten gelesen, sind aber jederzeit abänderbar."},
    {30, "Wenn Sie Sonderzahlungen abrechnen möchten, tragen Sie die Beträge bitte hier ein."},
    {31, "Sie können Ihrem Dienstnehmer diverse Mitteilungen auch auf dem Wege über die monatliche Abrechnung "
        "zukommen lassen. Geben Sie die gewünschten Texte einfach hier ein, und aktivieren Sie die "
        "Einstellung \"DN mitteilen\" so wird der Text auf der Abrechnung angeführt."},
    {32, "Bitte geben Sie das genaue Datum ein, an dem der Entgeltanspruch und somit auch die "
        "Pflichtversicherung des Dienstnehmers endet. Achten Sie bitte auf das richtige Eingabeformat: "
        "TT.MM.JJJJ"},
    {33, "Tragen Sie bitte unbedingt das Datum ein, an dem die Pflichtversicherung des Dienstnehmers endet. "
        "Achten Sie bitte auf das richtige Eingabeformat: TT.MM.JJJJ"},
    {34, "Nennen Sie bitte den Betrag (Satz)."},
    {35, "Wird eine freiwillige Abfindung gewährt, so geben Sie den Betrag bitte hier ein."},
    {36, "Nennen Sie die Höhe des Lohn/Gehaltes."},
    {37, "Wenn Sie Sonderzahlungen abrechnen möchten, tragen Sie die Beträge bitte hier ein."},
    {38, "Hat der Dienstnehmer im Abrechnungsmonat gebührenpflichtige Krankenscheine bekommen, so tragen Sie "
        "die entsprechende Gebühr bitte hier ein."},
    {39, "Haben Sie eine Kündigungsentschädigung abzurechnen, so geben Sie hier bitte den Gesamtbetrag ein."},
    {40, "Orv-Lohn merkt sich alle Lohnarten und die zuletzt berücksichtigten Sätze, die bei obigem "
        "Dienstnehmer vorkamen. Ergänzen Sie ZUTREFFENDENFALLS die Menge bzw. ändern Sie den Betrag ab."},
    {41, "Wenn Mehrarbeit abzurechnen ist, so geben Sie bitte die Anzahl der Stunden ein. Die Basis für "
        "Mehrarbeit und ein allfälliger Zuschlag wird den Stammdaten entnommen."},
    {42, "Nur wenn Sie auch eine Menge eingeben, wird die Lohnart abgerechnet."},
    {43, "Geben Sie hier nur 1.) Nachzahlungen (für Vorjahre!) oder 2.) Vergleichssummen oder 3.) "
        "Nachzahlungen in einem Insolvenzverfahren ein! Mehr erfahren Sie über F1!"},
    {44, "Auslandstätigkeiten bis zu 1 Monat Dauer werden wie andere lohnsteuerpflichtige Lohnarten dem "
        "Inlandsbezug hinzugerechnet, erst jene über 1 Monat gelten als Auslandbezüge nach § 3."},
    {45, "Werden Beträge nach Paragraph 3 Ziffer 15 Einkommensteuergesetz (Zukunftssicherung, unentgeltliche "
        "bzw. verbilligte Beteiligung am Unternehmen) ausbezahlt, so geben Sie den Betrag hier ein."},
    {46, "Werden Beträge nach Paragraph 3 Einkommensteuergesetz ausbezahlt, so können Sie, wenn Sie den "
        "Betrag hier eingeben über die Abfrage \"SV-pfl.\" selbst bestimmen, ob SV gerechnet werden soll oder "
        "nicht."},
    {47, "Haben Sie im Zusammenhang mit einer Auslandstätigkeit auch Sonderzahlung abzurechnen, so geben Sie "
        "den Betrag bitte hier ein."},
    {48, "Wenn Sie Sonderzahlungen abrechnen möchten, so geben Sie die Beträge bitte hier ein. "
        "Durchschnittsbezug, laut Einstellung in den DN-Stammdaten, mit Doppelklick übernehmbar."},
    {49, "Geben Sie bitte die Anzahl der Normalstunden ein, die dem Dienstnehmer in diesem Monat zu entlohnen "
        "sind."},
    {50, "Soll die Lohnart abgerechnet werden, so geben Sie bitte die Anzahl der Stunden ein."},
    {53, "Wechselt der Lehrling das Lehrjahr bzw. endet die Lehre im Abrechnungsmonat so geben Sie bitte die "
        "SV-Bemessungsgrundlage der VORIGEN SV-Gruppe ein, damit ORV-LOHN die Beitragsnachweisung richtig "
        "bilden kann."},
    {54, "Geben Sie bitte den selbst ermittelten SV-Betrag ein!"},
    {55, "Wie hoch ist der SZ-Anteil der Kündigungsentschädigung?"},
    {56, "Wie hoch ist der SZ-Anteil der Urlaubsentschädigung?"},
    {57, "Nur bei Ein- bzw. Austritten muß (darf) der monatliche Zeitraum von 30 Tagen abgeändert werden.\""},
    {58, "Beinhaltet die Abrechnung neben der steuerfreien Auslandstätigkeit auch steuerpflichtige "
        "Inlandsbezüge, so geben Sie bitte hier jene Anzahl von Lohnsteuertagen bekannt, die PFLICHTIG "
        "BEHANDELT werden sollen. Keine Eingabe = 30 Lohnsteuertage"},
    {59, "Nennen Sie die Anzahl der Tage, für die das zuvor genannte Teilentgelt geleistet wird."},
    {60, "Geben Sie bitte den Betrag ein, der als SV-pflichtiges Teilentgelt abgerechnet werden soll."},
    {61, "Geben Sie bitte den Betrag ein, der als SV-freies Teilentgelt abgerechnet werden soll."},
    {62, "Es stehen Ihnen zwei Zeilen für frei bezeichenbare Einbehalte zur Verfügung. Sie können die "
        "Eingaben direkt bei der Abrechnung vornehmen oder aber in den Stammdaten eintragen."},
    {63, "Sie können diese Zeile bei Bedarf umbenennen. (zB Bilanzgeld)"},
    {64, "Nennen Sie die Anzahl der Überstunden, die der Dienstnehmer geleistet hat. Bei den 50%igen "
        "Überstunden erledigt die Trennung in steuerpflichtig und steuerfrei das Programm automatisch."},
    {65, "Geben Sie bitte die Anzahl der geleisteten Überstunden ein, die STEUERFREI behandelt werden dürfen."},
    {66, "Tragen Sie bitte jene Überstunden ein, die STEUERPFLICHTIG gerechnet werden sollen."},
    {67, "Wieviele \"sonstige Überstunden\" sind abzurechnen. Die Trennung in steuerpflichtigen und "
        "steuerfreien Anteil erfolgt laut Definition in den Stammdaten."},
    {68, "Werden Überstunden über ein Überstundenpauschale abgegolten, so geben Sie hier bitte jenen Wert "
        "ein, der davon steuerfrei zu belassen ist."},
    {69, "Geben Sie jetzt den steuerpflichtigen Teil der Pauschale ein."},
    {70, "Hat der Dienstnehmer unbezahlten Urlaub konsumiert, so tragen Sie bitte hier die fiktive "
        "Berechnungsgrundlage für die darauf entfallenden SV-Beiträge ein. Beim unbezahlten Urlaub hat der "
        "Dienstnehmer auch die Dienstgeberanteile der SV zu bezahlen."},
    {71, "Wenn Sie Sonderzahlungen abrechnen möchten, tragen Sie die Beträge bitte hier ein."},
    {72, "Wenn Sie Sonderzahlungen abrechnen möchten, so geben Sie die Beträge bitte hier ein. "
        "Durchschnittsbezug, laut Einstellung in den DN-Stammdaten, mit Doppelklick übernehmbar."},
    {73, "Gespeicherte Dienstnehmer sind mit der Nummer, dem Namen bzw. einem Teil des Namens aufrufbar.  F5 "
        "= Abänderung der Lohnsteuertage ermöglichen."},
    {74, "Sind Sachbezüge, Einbehalte etc. zu berücksichtigen, so geben Sie die abzurechnenden Beträge in das "
        "jeweilige Feld ein. Weiters können Sie Mitteilungen an Ihre Dienstnehmer über die Abrechnung an den "
        "Mann (an die Frau) bringen."},
    {75, "Wenn Sie Sonderzahlungen abrechnen müssen, so tragen Sie die Beträge bei der gewünschten "
        "Sonderzahlung ein. Ansonsten können Sie bereits zum Register \"Abrechnung\" wechseln."},
    {77, "Kontrollieren Sie bitte vor dem Drucken/Speichern die Abrechnung. Sie können, wenn Sie noch "
        "Änderungen durchführen müssen nochmals auf die vorgelagerten Register zurückkehren."},
    {78, "Sie können Ausdrucke aller gespeicherten Abrechnungen erstellen lassen! Nennen Sie das gewünschte "
        "Monat und wählen Sie ob Sie nur die lfd.Abrechnungen, nur Sonderzahlungen oder beides erhalten "
        "möchten. Über die Schaltfläche \"Alle ausdrucken\" wird der Vorgang gestartet."},
    {83, "Der Mitarbeitervorsorgebeitrag wird automatisch gerechnet. Mit diesem Eingabefeld können Sie die "
        "Bemessung verändern, zum Beispiel wegen Krankenentgeltbezuges. Eingetragen wird hier auch die "
        "MV-Bemessung während Präsenzdienst, Zivildienst und Mutterschutz."},
    {84, "Sie können hier das Service-Entgelt für die e-card eingeben."},
    {85, "Erfassen Sie hier die zurückbezahlten Arbeitslosenversicherungsbeiträge männlicher DN 56/58. Für "
        "diesen abgerechneten Betrag müssen Sie einen eigenen Lohnzettel-Finanz unter 'ALV-Auswertung' "
        "erstellen."},
};

// Guards the table in both directions: every text listed above must come back unchanged, and the
// table may not hold a topic that is missing here. Whoever adds, drops or rewords a hint has to
// change kHinweise as well.
TEST(EintragsseitenHinweise, JederTextWortGenau)
{
    // Collects the topics checked in the loop, to be compared afterwards with the numbers the
    // table reports about itself.
    std::set<int> mitText;
    for (const auto& [nummer, erwartet] : kHinweise) {
        SCOPED_TRACE(nummer);
        QString t;
        // May 2007 lies outside the second half of 2004, so topic 5 answers with its plain text
        // and can stand in the list like the others. ASSERT ends the test at a topic without a
        // text, while a mere difference in wording lets the loop go on and report further topics.
        ASSERT_TRUE(AbrechnungHinweise::Text(nummer, false, t, 2007, 5));
        EXPECT_EQ(t, U(erwartet));
        // The same text in a period from July 2008.
        QString neu;
        // The return value is not looked at, because a call that delivers nothing would leave neu
        // without the text and fail the comparison that follows.
        AbrechnungHinweise::Text(nummer, false, neu, 2010, 3);
        EXPECT_EQ(neu, t);
        mitText.insert(nummer);
    }
    // Besides these only the 2009 recomputation box has a text of its own.
    mitText.insert(86);
    // The order in which the table lists its topics is of no concern, so the list is turned into a
    // set before comparing. A number listed twice would therefore not be noticed here.
    const std::vector<int> nummern = AbrechnungHinweise::Nummern();
    EXPECT_EQ(std::set<int>(nummern.begin(), nummern.end()), mitText);
    // The numbers without a text keep the hint shown.
    for (int n : {51, 52, 76, 79, 80, 81, 82, 87, 99}) {
        // The preset text shows whether the call touches its output. For a number without a hint
        // it must return false and leave the string alone, so that the caller can keep what is on
        // display. The numbers tried are the gaps at 51, 52, 76 and 79 to 82, and 87 and 99 beyond
        // the last topic.
        QString t = U("vorher");
        EXPECT_FALSE(AbrechnungHinweise::Text(n, false, t)) << n;
        EXPECT_EQ(t, U("vorher"));
    }
}

// The garnishment hint does not ask to overwrite the automatic amount (the window forbids it), and
// the days of work abroad are the wage-tax days to be taxed.
TEST(EintragsseitenHinweise, KeineIrrefuehrendenTexte)
{
    // One string serves both topics; the second call replaces the first text. Year and month are
    // left out, so these checks use the default arguments of Text.
    QString t;
    AbrechnungHinweise::Text(28, false, t);
    EXPECT_TRUE(t.endsWith(U("müssen Sie die Automatik in den Stammdaten zurückstellen."))) << t.toStdString();
    // Pins the absence of a word: a hint that invites the user to overwrite the amount would
    // contradict the window, even if its last sentence were still right.
    EXPECT_FALSE(t.contains(U("überschreiben")));
    AbrechnungHinweise::Text(58, false, t);
    EXPECT_TRUE(t.contains(U("Anzahl von Lohnsteuertagen bekannt, die PFLICHTIG BEHANDELT werden sollen")));
    EXPECT_TRUE(t.endsWith(U("Keine Eingabe = 30 Lohnsteuertage")));
}

// Topic 5 in the second half of 2004 is the dark-blue note (markup "<...>"); before and after it
// the plain re-roll hint.
TEST(EintragsseitenHinweise, AufrollungshinweisNachMonat)
{
    // The angle brackets belong to the text that Text returns and are part of the comparison. They
    // are the markup for the colour, so whoever shows the hint has to deal with them.
    const QString blau = U("<Wenn Sie Lohnsteueraufrollungen in den Monaten Juli - Dezember 2004 durchführen, Checkboxen "
                           "\"Alleinverdiener / Kinderabsetzbeträge\" und \"Pendlerfreibetrag\" anhaken, wenn diese "
                           "zutreffen!>");
    // The same wording as entry 5 of kHinweise. It has to be changed in both places.
    const QString normal = U("Aktivieren Sie - um aufzurollen - den zutreffenden Grund. ACHTUNG: Stammdaten müssen "
                             "zuvor geändert werden!");
    // June, July and December 2004 enclose the start of the period and reach its last month. July
    // and December 2005 and December 2003 are there to catch a rule that looks at the month
    // without the year, or at the year as an open range.
    const struct {
        int jahr, monat;
        bool blau;
    } faelle[] = {{2004, 6, false}, {2004, 7, true}, {2004, 12, true}, {2005, 7, false}, {2005, 12, false}, {2003, 12, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.monat << "/" << f.jahr);
        QString t;
        ASSERT_TRUE(AbrechnungHinweise::Text(5, false, t, f.jahr, f.monat));
        EXPECT_EQ(t, f.blau ? blau : normal);
    }
}

// The topics that only the table lists: no control of the window passes them.
TEST(EintragsseitenHinweise, NurDieTabelleFuehrtDieSeitenthemen)
{
    // These topics have a text in the table but no control that leads to them. If one of them is
    // given to a control, it has to leave this set.
    const std::set<int> nurTabelle = {3, 4, 11, 13, 15, 16, 17, 18, 19, 32, 33, 75, 77};
    for (const auto& f : AbrechnungHinweise::Feldhinweise())
        EXPECT_EQ(nurTabelle.count(f.nummer), 0u) << f.steuerelement.toStdString();
    // The second half keeps the first one meaningful: a topic deleted from the table would pass
    // the loop over the controls unnoticed. The string is created anew for each number, so a text
    // from the topic before cannot hide a missing one.
    for (int n : nurTabelle) {
        QString t;
        EXPECT_TRUE(AbrechnungHinweise::Text(n, false, t) && !t.isEmpty()) << n;
    }
}

// ---- Severance from the months ----------------------------------------------------------------

TEST_F(LohnlaufTest, AbfertigungNurNachGeaendertenMonaten)
{
    using SonderzahlungsRegeln::AbfertigungNachMonaten;
    // In each row ersetzt is both the expected return value and the statement whether betrag is
    // written. The amount is the average including special payments times the new months: 4 x
    // 2.000,00 = 8.000,00 and 2 x 2.000,00 = 4.000,00. The last row repeats the change from 3 to 4
    // months, but with 1500 in mATZSVVorher, and there the amount stays.
    const struct {
        const char* name;
        const char* vorher;
        const char* jetzt;
        double atzSVVorher;
        bool ersetzt;
        const char* betrag;
    } faelle[] = {
        {"MonateUnveraendertBetragBleibt", "3", "3", 0, false, ""},
        {"DreiAufVier", "3", "4", 0, true, "8.000,00"},
        {"ErstmalsEingegeben", "", "2", 0, true, "4.000,00"},
        {"GeleertOhneBetrag", "3", "", 0, true, ""},
        {"AltersteilzeitBetragBleibt", "3", "4", 1500, false, ""},
    };
    z->txtDurchschnittMitSZ = U("2.000,00");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Set again for each row because all rows share the run state z. 12.000,00 is no result of
        // any row, so an expected 8.000,00 or 4.000,00 can come only from the months and not from
        // the amount already entered.
        z->txtAbfertigung = U("12.000,00");
        z->mATZSVVorher = f.atzSVVorher;
        // A marker that no calculation yields. Where nothing is to be replaced it must still be
        // there afterwards, which proves that the output was not written at all, not even with an
        // equal amount.
        QString betrag = U("unberuehrt");
        EXPECT_EQ(AbfertigungNachMonaten(*z, U(f.vorher), U(f.jetzt), betrag), f.ersetzt);
        EXPECT_EQ(betrag, f.ersetzt ? U(f.betrag) : U("unberuehrt"));
    }
}

// ---- Limits in whole cents ---------------------------------------------------------------------

TEST(EintragsseitenGrenzen, SZAnteilDerInsolvenznachzahlung)
{
    // Around the limit of 500.00: the limit itself and one cent less pass, one cent more does not.
    // Zero is allowed, a negative share is refused even though it is below the limit.
    const struct {
        double anteil;
        bool zulaessig;
    } faelle[] = {{500.00, true}, {500.01, false}, {-1.00, false}, {0, true}, {499.99, true}};
    for (const auto& f : faelle)
        EXPECT_EQ(SonderzahlungsRegeln::SZAnteilInsolvenzZulaessig(f.anteil, 500.00), f.zulaessig) << f.anteil;
    // A sum of binary remainders exactly at the limit passes.
    EXPECT_TRUE(SonderzahlungsRegeln::SZAnteilInsolvenzZulaessig(0.1 + 0.2, 0.3));
    // In binary 0.1 + 0.2 is slightly more than 0.3, so a plain comparison of the doubles would
    // refuse an amount that is exactly at the limit. Compared in whole cents, both are 30.
    EXPECT_TRUE(SonderzahlungsRegeln::SZAnteilEntschaedigungZulaessig(0.1 + 0.2, 0.3));
    // Here the amount is held against two others taken together. 0.1 + 0.2 matches the pair and
    // passes.
    EXPECT_TRUE(SonderzahlungsRegeln::SVBemessungVorherZulaessig(0.1 + 0.2, 0.1, 0.2));
    // 2000.01 is one cent more than 1500 + 500 = 2000 and is refused. The tolerance for binary
    // remainders must therefore stay below a full cent.
    EXPECT_FALSE(SonderzahlungsRegeln::SVBemessungVorherZulaessig(2000.01, 1500, 500));
}

} // namespace
