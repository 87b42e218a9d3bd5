/*
 * Looks up the window's hint texts by number and maps a tab to its help topic. Both functions
 * answer from constant tables, keep no state between calls and have a fallback for numbers they
 * don't know, so a caller needs no range check of its own.
 */
#include "masterdata/LohnartenHinweise.h"

#include <array>
#include <utility>

namespace LohnartenHinweise {

namespace {
// clang-format off
const std::pair<int, const char16_t*> kHinweise[] = {
    {1, u"Die derzeit aktive Folgelohnart wird gelöscht."},
    {2, u"Klicken Sie hier, so können Sie anschließend Berechnungsart der Lohnart festlegen."},
    {4, u"Durchschnitt der Monate, in denen die Lohnart abgerechnet wurde, wird errechnet. Dieser wird für die Berechnung der Folgelohnart herangezogen."},
    {5, u"Durchschnitt der Lohnart wird für die Folgelohnart nur berücksichtigt, wenn die Lohnart in mehr als der Hälfte der unter 'Durchschnitt aus Anzahl Monaten' genannten Monate abgerechnet wurde."},
    {6, u"Durchschnitt der unter 'Durchschnitt aus Anzahl Monaten' genannten Monate wird errechnet. Dieser wird für die Berechnung der Folgelohnart herangezogen."},
    {7, u"Die 'Lohnart' wird im Ausmaß des hier genannten Prozentsatzes in der Folgelohnart berücksichtigt."},
    {8, u"Klicken Sie hier, wenn die aktuelle Lohnart NICHT in die Berechnung EINBEZOGEN werden soll."},
    {9, u"Aktivieren Sie bitte jede einzelne Zeile und geben Sie bei 'Berechnungsart' bekannt, wie bzw. ob diese in die Berechnung der aktuellen Folgelohnart einzubeziehen ist."},
    {11, u"Bei Berechnung der Folgelohnart nach Prozenten (z.B. 10% vom KV-Lohn) ist die Eingabe ohne Bedeutung (1 eingeben)."},
    {12, u"Geben Sie die Nummer der Lohnart ein, die als 'Folgelohnart' angelegt werden soll. ACHTUNG: Lohnart muss auf Register 'Lohnarten' bereits vorhanden sein!"},
    {13, u"Wenn Sie eine [Lohnart ergänzen, abändern oder löschen] wollen, dann doppelklicken Sie auf die zutreffende Zeile in der Scrollliste. Beachten Sie, dass Sie Orv-Beispiele übernehmen können!"},
    {14, u"[Doppelklicken Sie auf jene Zeile, deren Lohnart Sie in Ihre Lohnartenliste übernehmen möchten] und geben Sie die Nummer bekannt, unter der die Lohnart in Ihrer Liste geführt werden soll. Anschließend klicken Sie auf die Schaltfläche \"Übernehmen\"."},
    {15, u"Orv-Lohn kann sowohl bei Arbeitern wie auch bei Angestellten einen Stundensatz ODER einen Durchschnittswert aus der oben angeführten Anzahl von Monaten ermitteln. Als Divisor wird die monatliche Arbeitszeit lt. Stammdaten verwendet."},
    {16, u"Folgelohnarten sind Lohnarten, deren Beträge sich aus anderen, hier zusammenstellbaren Lohnarten ergeben. [Betätigen Sie die F1-Hilfetaste, um mehr über Folgelohnarten zu erfahren!]"},
    {17, u"In diesem Register finden Sie eine Reihe von [möglichen Lohnarten] und deren steuer- und beitragsrechtliche Behandlung. Beachten Sie bitte, dass es sein kann, dass Sie möglicherweise bei einigen Lohnarten im Einzelfall abweichend vorgehen müssen!"},
    {20, u"Um die Lohnarten [auf den Lohnzetteln richtig ausweisen zu können, müssen sie Gruppen 1 - 4 zugeordnet werden]. Was sie bedeuten, erläutert Orv-Lohn unterhalb der Gruppe."},
    {21, u"Beachten Sie die Ausführungen zu den Lohnarten im Register \"Lohnartenschlüssel\". [Fragen Sie allenfalls bei Ihrem Steuerberater bzw. Ihrer Standesvertretung nach, wenn Sie bezüglich der Pflichten nicht sicher sind!]"},
    {22, u"Viele Lohnarten sind üblicherweise bei Ermittlung von UZ und WR zu berücksichtigen, andere - zum Beispiel jene aus Gruppe 3 - nicht. Achten Sie bitte auf die richtige Einstellung, damit Orv-Lohn die SZ-Basis zutreffend ermitteln kann."},
    {23, u"Lohnarten dürfen Sie nach erfolgter Abrechnung nicht umbenennen oder löschen!"},
    {24, u"Lohnarten können Sie unter den Nummern 1 - 59 erfassen."},
};
// clang-format on
} // namespace

// The square brackets stay in the returned text; turning them into bold is left to the caller.
QString Hinweis(int n)
{
    // The hint numbers have gaps (3, 10, 18 and 19 are not used), so the table is searched by its
    // stored number and not indexed. Hint 4 is the third entry, for example. The order of entries
    // doesn't matter, but a number entered twice would show only its first text.
    for (const auto& [nr, text] : kHinweise)
        if (nr == n)
            return QString::fromUtf16(text);
    // An empty text, not an error, is the answer for an unused number.
    return QString();
}

// Tabs 0, 1, 2 and 3 give topics 0, 3, 4 and 5. Any other tab gives 0, the same topic as the first
// tab.
int HilfeThema(int reiter)
{
    static constexpr std::array<int, 4> kThemen{0, 3, 4, 5};
    // The range is tested before the cast, because -1 turned into size_t would become a huge
    // index. A further tab needs an entry in kThemen, its new array size and a higher limit here.
    return reiter >= 0 && reiter < 4 ? kThemen[size_t(reiter)] : 0;
}

} // namespace LohnartenHinweise
