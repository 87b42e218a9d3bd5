// The hint catalogue of the times window and the section and topic of its extended help.
#include "masterdata/Fenster/frmZeiten.h"

#include <QTabWidget>

#include <map>

namespace {

// The map is a local static: it is built on the first call and lives until the program ends, so
// the returned reference stays valid and later calls pay only for the lookup. The numbers have
// gaps, 12 and 60 for example. A number that may be absent has to be looked up with find, because
// at throws std::out_of_range for a missing key.
const std::map<int, QString>& katalog()
{
    // Each key is the number a caller hands to HinweisZeigen, so renumbering an entry means
    // changing its callers too. Entries 55 to 58 must stay together and in page order, since
    // kostentraegerTab computes them as 55 plus the page index. Two entries under one number would
    // compile, but only one of them would be in the map.
    static const std::map<int, QString> k{
        {9, QStringLiteral("Speichern Sie hier die [Daten des Kostenträgers].")},
        {10, QStringLiteral("Die Übersicht wird nach den angegebenen Kriterien [neu eingelesen].")},
        {11, QStringLiteral("Einen nicht mehr benötigten [Kostenträger löschen].")},
        {13, QStringLiteral("Die angegebenen [Zeilen] werden nach einer Sicherheitsabfrage [gelöscht].")},
        {17, QStringLiteral("Werden die Ansprüche bezüglich Krankheit/Unfall, Arzt/Behörden nach dem Arbeitsjahr oder nach dem "
                            "Kalenderjahr verwaltet?")},
        {19, QStringLiteral("Möchten Sie den Urlaub (Anspruch und Verbrauch) in Tagen oder in Stunden verwalten?")},
        {20, QStringLiteral("Soll die Wiedergabe nur für das aktuelle Monat erfolgen oder aber für das gesamte Jahr. Klicken Sie "
                            "bitte die gewünschte Variante an.")},
        {21, QStringLiteral("<Korrektur von Zeiten>: [Zutreffende Zeile mit Pfeiltasten suchen und doppelklicken, dann korrigieren "
                            "und speichern lassen]. Keine Eingabe bei \"von Tag\": Orv-Lohn schreibt 1 an. Keine Eingabe bei \"bis "
                            "Tag:\" Orv-Lohn schreibt den Inhalt von \"von Tag\" an. Wollen Sie Zeilen [löschen], so ist [kein "
                            "Doppelklick] erforderlich. Sie brauchen nur die zu löschende Zeile bekannt geben!")},
        {23, QStringLiteral("[Mit Pfeiltasten können Sie aus der Liste die zutreffende Lohnart aussuchen]. Betätigen Sie "
                            "anschließend die Eingabetaste, um diese zu übernehmen. Sie können aber auch gleich die "
                            "[Lohnart-Nummer] eingeben.")},
        {28, QStringLiteral("[Geben Sie zuerst das Jahr ein, dann die Ansprüche.] Der [Urlaubsvortrag] kann nur im 1.Jahr erfaßt "
                            "werden. Bereits erfaßte Zeiten können durch Doppelklicken wieder aufgerufen und geändert werden.")},
        {30, QStringLiteral("Geben Sie bitte den Urlaubsanspruch des DN entsprechend Ihrer Einstellung in Stunden oder in Tagen ein.")},
        {31, QStringLiteral("Keine Eingabe bedeutet, dass alle Dienstnehmer gelesen werden.")},
        {32, QStringLiteral("Geben Sie eine [Dienstnehmer-Nummer] ein, wenn Sie nur dessen Werte sehen möchten.")},
        {33, QStringLiteral("\"von Monat\" und \"bis Monat\" geben Sie nur ein, wenn Sie den [Zeitraum einschränken] möchten.")},
        {34, QStringLiteral("Geben Sie bitte die [Bezeichnung des Kostenträgers] ein.")},
        {35, QStringLiteral("Geben Sie die [Nummer des gewünschten Kostenträgers] ein.")},
        {36, QStringLiteral("Geben Sie eine Nummer ein, wenn Sie die Übersicht auf [einen Kostenträger] einschränken möchten.")},
        {37, QStringLiteral("Geben Sie eine Nummer ein, wenn Sie die Übersicht auf [eine Lohnart] einschränken möchten.")},
        {38, QStringLiteral("Geben Sie bekannt, welchen Bereich von Zeilen Sie gerne löschen möchten. Die Nummer der Zeile finden "
                            "Sie in der Übersicht in der ersten Spalte (\"Fl.Nr.\").")},
        {39, QStringLiteral("Sie erhalten den derzeit eingestellten Abrechnungsmonat als Vorschlag. Haben Sie jedoch "
                            "Lohnarten/Zeiten anderer Monate zu erfassen, so können Sie das Monat jederzeit ändern.")},
        {40, QStringLiteral("Dienstnehmer bitte mit der [Nummer] oder einem Teil des [Zunamens] aufrufen. Nach Aufruf des "
                            "Dienstnehmers werden die im laufenden Monat bereits gespeicherten Zeiten wiedergegeben, die Sie bei "
                            "Bedarf korrigieren oder löschen können. [Nach Aufruf eines DN wird das Register \"einzelner DN\" "
                            "aktivierbar], und Sie können dort die Auswertungen ansehen und Ansprüche eingeben.")},
        {41, QStringLiteral("[J = in Ordnung, speichern, [L]= in Ordnung, noch eine Lohnart bei demselben Dienstnehmer, [T]= wie "
                            "L, jedoch Rücksprung zu Tag, [N]= Eingabe verwerfen.")},
        {42, QStringLiteral("Sie sehen die [Krankenstände, Unfälle und Arzt-/Behördenwege] des Dienstnehmers und seine "
                            "Ansprüche.")},
        {43, QStringLiteral("Sie sehen den [Urlaubsanspruch, den Verbrauch und den Rest] des Dienstnehmers.")},
        {44, QStringLiteral("Haben Sie eingearbeiteten bzw. verbrauchten Zeitausgleich (also die Lohnart 69) über Register "
                            "\"Erfassen\" verwaltet, so erhalten Sie nun eine übersichtliche Darstellung davon.")},
        {45, QStringLiteral("Sie sehen die [sonstigen Lohnarten] des Dienstnehmers für das Monat oder das ganze Jahr.")},
        {46, QStringLiteral("Geben Sie hier die [Ansprüche] des Dienstnehmers je Jahr ein und legen Sie fest, wie sie verwaltet "
                            "werden.")},
        {47, QStringLiteral("Das [Journal] zeigt die erfassten Zeilen aller Dienstnehmer.")},
        {48, QStringLiteral("Die Übersicht zeigt die erfassten Arbeitszeiten aller Dienstnehmer. Die Spalte \"N.Std.\" enthält die "
                            "Normalarbeitszeit, unter \"MA\" werden Mehrarbeitsstunden geführt.")},
        {49, QStringLiteral("Falls Werte in den Spalten \"Anspr.\" fehlen, so wurden diese noch nicht eingetragen. Sie können dies "
                            "jederzeit über Register \"einzelner DN\"(Ansprüche) nachholen. Die Werte in den Spalten \"Verbr.\" "
                            "werden aufgrund der Eintragungen über Register \"Erfassen\" gebildet.")},
        {50, QStringLiteral("Sie sehen den [Urlaubsanspruch, den Verbrauch und den Rest] aller Dienstnehmer.")},
        {51, QStringLiteral("Orv-Lohn zeigt Ihnen alle erfassten Zeitausgleichsstunden. Eingearbeitete Stunden werden ohne "
                            "Vorzeichen dargestellt Verbrauchte Stunden werden mit Minusvorzeichen geführt.")},
        {52, QStringLiteral("Sie sehen die [Auswertungen des aufgerufenen Dienstnehmers] und können seine Ansprüche erfassen.")},
        {53, QStringLiteral("Sie sehen die [Auswertungen aller Dienstnehmer] des Monats.")},
        {54, QStringLiteral("Die [Einstellungen] auf diesem Register gelten für [alle Dienstnehmer] des Betriebes.")},
        {55, QStringLiteral("Geben Sie hier die [Nummern und Bezeichnungen der Kostenträger] ein.")},
        {56, QStringLiteral("Die [Journale] zeigen die den Kostenträgern zugewiesenen Zeiten/Lohnarten im Einzelnen.")},
        {57, QStringLiteral("Sie erhalten die für die Kostenträger erfassten Zeiten/Lohnarten summiert dargestellt. Benötigen Sie "
                            "eine detaillierte Darstellung, so wechseln Sie bitte auf das Register \"Journal\".")},
        {58, QStringLiteral("Die Kostenträgerdaten können bei Bedarf in eine Datei ausgegeben werden und somit extern (also "
                            "außerhalb Orv-Lohn) weiterver(be)arbeitet werden.")},
        {59, QStringLiteral("Geben Sie die [Nummer] ein, die Sie für den Kostenträger verwenden möchten.")},
        {61, QStringLiteral("Nennen Sie bitte das zutreffende Monat und wählen Sie über \"Datei suchen\" die zu übernehmende Datei "
                            "aus. Klicken Sie sodann auf \"Daten einlesen\" um den Inhalt der Datei angezeigt zu erhalten.")},
        {62, QStringLiteral("Geben Sie bekannt, welche Information (DN-Nummer, von Tag, bis Tag etc) in welcher Spalte der Datei "
                            "enthalten ist. Tragen Sie in der Scrolliste links davon zu jeder Lohnart jene Ziffer ein, welche in "
                            "der Datei für die jeweilige Lohnart verwendet wurde!")},
        {63, QStringLiteral("Aktivieren Sie die Schaltfläche \"Daten prüfen\" so wird der Inhalt der Datei angezeigt. Über \"In "
                            "Ordnung, in Monat ...\" starten Sie den Übernahmevorgang für den eingegebenen Monat!")},
        {64, QStringLiteral("Geben Sie eine DN-Nr ein und drücken Sie Enter, so werden dessen Eintragungen auf den aktuellen DN "
                            "übernommen! ACHTUNG: Daten werden 1:1 ohne Kontrollen übernommen! (bei Übernahme von Überstunden muß "
                            "Basis-Überstunden in den Stammdaten vorhanden sein etc)")},
        {65, QStringLiteral("Diese Checkbox wurde auf Wunsch eines Kunden vorgesehen; sie sollten Sie nur in Ausnahmefällen "
                            "anhaken: Zeitausgleiche (eingearbeitet und konsumiert) werden addiert und in die Abrechnung "
                            "aufgenommen (gilt nur für Arbeiter).")},
    };
    return k;
}

// This text has no number of its own. It takes the place of entry 20 while mKorrekturZeile is not
// 0, so a caller asking for hint 20 need not know whether a correction is under way.
const QString kKorrekturHinweis = QStringLiteral("Sie können die Korrektur [mit ESC abbrechen].");

} // namespace

// Works in two independent halves: the open tab pages give the section and topic of the extended
// help, and the number gives the hint text. A number the catalogue lacks leaves mHinweisText as it
// was, so the previous hint is shown again instead of an empty one. Number 20 is tested first
// because its text depends on mKorrekturZeile.
void frmZeiten::HinweisZeigen(uint8_t nummer, uint8_t thema)
{
    // 1., 2.
    uint8_t abschnitt = tabDN && tabDN->currentIndex() == 5 ? 2 : 0;
    // A topic other than 0 comes from a caller that has already chosen, so the pages are not
    // consulted for it. The section then keeps its starting value, which is 2 with page 5 of tabDN
    // in front and 0 otherwise. Only topic 0 is worked out here.
    if (thema == 0 && tabZeiten) {
        // The cases are page positions, not names. Inserting or moving a page of tabZeiten, tabDN
        // or tabAlle shifts the help mapping without any compile error, so the numbers here have
        // to move with it.
        switch (tabZeiten->currentIndex()) {
        case 0:
            thema = 1;
            break;
        // Here the inner page decides. Page 5 keeps section 2 from the start value and topic 0,
        // while the other pages move to section 3.
        case 1: {
            const int dn = tabDN->currentIndex();
            if (dn != 5)
                abschnitt = 3;
            // Pages 1 to 4 become topics 2 to 5, so page 3 gives section 3, topic 4. Page 0 falls
            // outside the range and stays at topic 0, which leaves section 3 without a particular
            // topic.
            if (dn >= 1 && dn <= 4)
                thema = uint8_t(dn + 1);
            break;
        }
        // These pages share section 3 with those of case 1, and their topics overlap: page 2 here
        // and page 1 of tabDN both lead to topic 2.
        case 2: {
            abschnitt = 3;
            const int alle = tabAlle->currentIndex();
            // The mapping is not a plain offset. Page 0 gives topic 1, page 1 matches neither
            // branch and stays at topic 0, and from page 2 on the topic equals the index, so page
            // 3 gives topic 3.
            if (alle == 0)
                thema = 1;
            else if (alle >= 2)
                thema = uint8_t(alle);
            break;
        }
        // Only the section is set; the topic stays 0 here, as it does in case 5.
        case 3:
            abschnitt = 4;
            break;
        case 5:
            abschnitt = 1;
            break;
        // Page 4, and the index -1 that QTabWidget reports when it has no page, keep the starting
        // section and topic 0.
        default:
            break;
        }
    }
    // 3.
    if (nummer == 20)
        mHinweisText = mKorrekturZeile != 0 ? kKorrekturHinweis : katalog().at(20);
    else if (auto it = katalog().find(nummer); it != katalog().end())
        mHinweisText = it->second;
    // 4.
    OrvFormular::HinweisZeigen(mHinweisText);
    // Both values are replaced on each call, even when the number was unknown and the old text
    // stayed. Section and topic therefore follow the pages of the latest call, whatever text is on
    // show.
    mHilfeAbschnitt = abschnitt;
    mHilfeThema = thema;
}
