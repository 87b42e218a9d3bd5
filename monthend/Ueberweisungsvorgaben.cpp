/*
 * Supplies the transfer window's defaults and texts. Gesetzt and RaenderLesen read the remembered
 * settings from the shared gDivDaten and write nothing back; the remaining functions work from
 * their arguments alone. Vorgabedatum and DatumsbereichText both depend on the payroll year but
 * use different ranges, and Hinweis looks its texts up in a fixed table.
 */
#include "monthend/Ueberweisungsvorgaben.h"

#include "Grundlagen/basHardwareinformationen.h"
#include "platform/vb.h"

#include <QDate>

#include <algorithm>
#include <map>

namespace Ueberweisungsvorgaben {

// The range is tested first, so a slot outside gDivDaten gives false and is never used as an
// index. Other texts, such as "" or "-1", count as not set.
bool Gesetzt(int slot)
{
    return slot >= 0 && slot < kAnzahlDivDaten && gDivDaten[size_t(slot)] == QLatin1String("1");
}

// The counterpart of Gesetzt: a value stored in this form is read back there as the same state.
QString Wert(bool an) { return an ? QStringLiteral("1") : QStringLiteral("0"); }

// Folder 7 on 31 March gives "L0073103.Edi". The year is not part of the name, so the same folder
// and day give the same name again a year later.
QString Dateiname(int ordner, const QDate& heute)
{
    return u'L' + vb::Format(ordner, QStringLiteral("000")) + heute.toString(QStringLiteral("ddMM")) + QStringLiteral(".Edi");
}

Raender RaenderLesen()
{
    Raender r{int(vb::Val(gDivDaten[kSlotRandLinks])), int(vb::Val(gDivDaten[kSlotRandOben]))};
    // The defaults replace the pair only when both are 0. A stored 0 and 5 stays 0 and 5, while a
    // stored 0 and 0 cannot be told from a missing setting and becomes 7 and 5.
    if (r.links == 0 && r.oben == 0)
        r = {7, 5};
    return r;
}

// On a Qt button the "&" is not shown but makes the "w" after it the shortcut key.
QString HauptknopfBeschriftung(bool zahlschein)
{
    return zahlschein ? QStringLiteral("Zahlscheindruck") : QStringLiteral("Über&weisung durchführen");
}

// Hint 8 is also the closing text of Ueberweisungsliste::NeuerDruckText, so a change to it shows
// up in that message as well.
QString Hinweis(int nr)
{
    // Built once, at the first call. Hints 9 and 13 tell the user the rule that Vorgabedatum
    // computes, so text and rule have to change together.
    static const std::map<int, const char*> kHinweise = {
        {2, "Dargestellte Überweisungsdaten werden in eine Datei ausgegeben. Name der Datei sowie das Verzeichnis, indem "
            "sich die Datei nach der Ausgabe befindet sehen Sie in den Feldern \"Dateiname\" und \"Verzeichnis\"."},
        {3, "ORV-LOHN druckt nun die dargestellte Überweisungsliste. Nachdem der Ausdruck ordnungsgemäß erstellt wurde "
            "klicken Sie auf \"Datei erstellen u. als überwiesen vermerken\" um den Überweisungsvorgang abzuschließen."},
        {4, "Orv-Lohn zeigt Ihnen die abgerechneten Bezüge jener DN, die ihre Bezüge (lt. Stammdaten) überwiesen bekommen. "
            "Fehlt ein DN so ist in den Stammdaten wahrscheinlich nicht auf Überweisung eingestellt, oder der DN wurde im "
            "aktuellen Monat noch nicht abgerechnet."},
        {5, "Sind nur einige wenige Bezüge zu überweisen, so können Sie indem Sie auf \"Nein\" klicken alle DN auf "
            "\"überweisen NEIN\" stellen und anschließend jene Zeilen einzeln auf \"JA\", die überwiesen werden sollen."},
        {6, "Orv-Lohn zeigt Ihnen die abgerechneten Bezüge jener DN die ihre Bezüge bar ausbezahlt erhalten. Fehlt ein DN so "
            "ist in den Stammdaten wahrscheinlich nicht auf Barauszahlung eingestellt, oder der DN wurde im aktuellen Monat "
            "noch nicht abgerechnet."},
        {8, "Überprüfen Sie bitte nochmals die Überweisungsdaten und klicken Sie, wenn alles in Ordnung ist auf die "
            "Schaltfläche \"Drucken\". Nachdem der Ausdruck erstellt wurde, klicken Sie auf die Schaltfläche \"Datei "
            "erstellen...\" um die Datei zu erstellen."},
        {9, "Als Vorschlag erhalten Sie das Tagesdatum, liegt es nicht im Abrechnungsjahr oder im Jahr danach, den letzten "
            "Tag des Abrechnungsmonats. Ändern Sie den Vorschlag nur ab, wenn die Überweisung nicht sofort durchgeführt "
            "werden soll, sondern eben erst zu einem späteren Zeitpunkt."},
        {10, "Die Bankleitzahl ist unbedingt 5-stellig einzugeben."},
        {11, "Die Kontonummer muß elfstellig eingegeben werden und darf - laut Bankvorschriften - nur Ziffern 0-9 enthalten."},
        {12, "Nennen Sie den Namen Ihrer Hausbank (von der die Überweisung durchgeführt werden soll). Ü= nur "
             "Überweisungsliste drucken (keine Datenausgabe, Bankdaten müssen nicht eingegeben werden)."},
        {13, "Die Banken wünschen die Angabe des Erstellungsdatums. Vorgeschlagen ist das Tagesdatum, liegt es nicht im "
             "Abrechnungsjahr oder im Jahr danach, der letzte Tag des Abrechnungsmonats: bitte bestätigen oder allenfalls "
             "abändern."},
        {14, "Je nachdem, ob Sie die EURO Zahlscheine im Quer- oder Hochformat in den Drucker einlegen, wählen Sie das "
             "betreffende Optionsfeld."},
        {15, "Wählen Sie bitte den Drucker, auf dem die Zahlscheine ausgegeben werden sollen. Achten Sie bitte auf die "
             "richtige Einstellung der Papiergröße und Papierzufuhr."},
        {16, "Bestimmen Sie die Ränder, damit die Werte in die vorgesehenen Bereiche gedruckt werden können."},
        {17, "Drucken Sie einen Probezahlschein, um die Rändereinstellungen überprüfen zu können. Wenn alle Einstellungen "
             "passen, drucken Sie alle Zahlscheine aus."},
        {18, "Wählen Sie diese Abfrage aus, wenn die Codierzeile am Zahlschein ausgedruckt werden soll."},
        {20, "Nach dem Auswählen dieser Abfrage gelangen Sie mit der Schaltfläche \"Zahlscheindruck\" zum Register "
             "\"Zahlscheine\" indem Sie den Druck vornehmen können."},
        {21, "Werden die Bezüge mittels Zahlschein ausbezahlt, so können Sie in diesem Register die notwendigen "
             "Einstellungen und Ausdrucke machen."},
        {22, "Falls Sie die Daten der letzten Überweisung wieder herstellen wollen, betätigen Sie diese Abfrage und klicken "
             "Sie dann auf \"Lesen\"."},
        {24, "Wählen Sie bitte die entsprechende Bankkennung in der Liste mit Doppelklick aus. Die Eingabe einer falschen "
             "Bankkennung führt zur Zurückweisung der Überweisung."},
        {25, "Sollte Ihnen Ihre Absenderkennung nicht bekannt sein, so geben Sie auf jeden Fall den Firmennamen ein!"},
        {26, "Einen Verwendungszweck sollten Sie immer eingeben. Beachten Sie, dass Sie auch in der Scrollliste "
             "DIENSTNEHMERBEZOGEN einen Text (Verwendungszweck) eingeben können."},
        {27, "Sie können bis zu drei Banken/ Kontonummern erfassen, indem Sie die eine freie Zeile auswählen und die Daten "
             "ergänzen. Im Register \"Überweisung\" können Sie die jeweilige Bank/Kontonummer bestimmen, von welcher "
             "überwiesen werden soll."},
    };
    // Number 7 has no entry of its own and shows the text of 4.
    if (nr == 7)
        nr = 4;
    // Numbers without an entry, such as 19 and 23, end here and give an empty text.
    const auto it = kHinweise.find(nr);
    return it == kHinweise.end() ? QString() : QString::fromUtf8(it->second);
}

// For payroll month 2 of 2010, a day in 2010 or 2011 is returned as it is; a day in 2009 or 2012
// gives 28.02.2010.
QDate Vorgabedatum(const QDate& heute, int jahr, int monat)
{
    if (heute.year() >= jahr && heute.year() <= jahr + 1)
        return heute;
    // The month is forced into 1 to 12, because QDate would be invalid for 0 or 13 and no last day
    // could be worked out. So 0 counts as January and 13 as December.
    const QDate erster(jahr, std::clamp(monat, 1, 12), 1);
    // The length comes from the date itself, so February ends on the 29th in a leap year.
    return erster.addDays(erster.daysInMonth() - 1);
}

// For 2010 the text names 2009 to 2011. This range is one year wider than the one in which
// Vorgabedatum proposes today: the year before is named here but not proposed there.
QString DatumsbereichText(int jahr)
{
    return QStringLiteral("Das Datum muss in den Jahren %1 bis %2 liegen.").arg(jahr - 1).arg(jahr + 1);
}

} // namespace Ueberweisungsvorgaben
