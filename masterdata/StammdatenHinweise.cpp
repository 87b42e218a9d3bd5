/*
 * Looks up the German help text for a field number in a constant table and hands it out as a
 * QString. The square brackets around the key words are passed on unchanged, so the display has to
 * deal with them. Ranges quoted in the texts, such as 1 to 20 for the firm, are plain wording that
 * nothing here checks; when such a limit changes, the text has to be changed with it.
 */
#include "masterdata/StammdatenHinweise.h"

#include <map>

namespace StammdatenHinweise {

namespace {

// Written for this window, one short text per field that names the hint.
const std::map<int, const char*> kHinweise = {
    {20, "Kreuzen Sie die [Wochentage] an, an denen der Dienstnehmer üblicherweise arbeitet."},
    {32, "Wählen Sie die [Beschäftigungsart] mit den Pfeiltasten und übernehmen Sie sie mit der Eingabetaste oder einem Doppelklick."},
    {39, "Das [Austrittsdatum] der Beschäftigung (tt.mm.jjjj); es darf nicht vor dem Eintritt und nicht nach dem Abrechnungsjahr liegen."},
    {44, "Die Nummer des [Betriebes] (1 bis 20), dem der Dienstnehmer angehört; die Vorgaben des Betriebes werden übernommen."},
    {49, "Die [E-Mail-Adresse] des Dienstnehmers."},
    {50, "Der Tag des Monats, an dem das [Entgelt fällig] ist (1 bis 31); leer wird 30 vorgeschlagen."},
    {55, "Die [Tätigkeit] des Dienstnehmers, wie sie auf Meldungen und Bestätigungen erscheint."},
    {56, "Der [Monatsbezug] (Gehalt bzw. Monatslohn); ein Monatsbezug schließt einen Stundensatz aus."},
    {58, "[H] für Herr oder [F] für Frau."},
    {61, "Der anzuwendende [Kollektivvertrag]."},
    {66, "Das [Landeskennzeichen] des Wohnortes; leer wird A (Österreich) eingesetzt."},
    {70, "Der [neue Bezug], der ab dem angegebenen Datum gilt."},
    {71, "Das Datum, ab dem der [neue Bezug] gilt; erst mit einem Datum kann der Betrag eingegeben werden."},
    {72, "Freie [Notizen] zum Dienstnehmer; eine Notiz in der Form *01/2006 Text wird in der Abrechnung dieses Monats angezeigt."},
    {73, "Der [Wohnort] des Dienstnehmers."},
    {77, "Die [Postleitzahl] des Wohnortes."},
    {82, "Die Nummer der [Beschäftigungsart] (1 bis 28); die Liste unter dem Register Beschäftigungsart zeigt alle Arten."},
    {83, "Geben Sie die [Dienstnehmernummer] oder den Anfang des Zunamens ein; F5 schlägt die erste freie Nummer vor, F6 zeigt ausgeschiedene, F11 später eintretende Dienstnehmer."},
    {84, "Das [Eintrittsdatum] der Beschäftigung (tt.mm.jjjj); neue Beschäftigungen eines bekannten Dienstnehmers über Wiedereintritt erfassen."},
    {85, "Der Schlüssel der [Staatsangehörigkeit]; F5 öffnet die Staatentabelle, 999 wenn nicht zuordenbar."},
    {86, "Die [Arbeitsstunden im Monat]; leer werden die Stunden des Betriebes vorgeschlagen."},
    {87, "Der [Stundensatz] für Dienstnehmer, die nach Stunden entlohnt werden."},
    {88, "Die [Telefonnummer] des Dienstnehmers."},
    {89, "Der [Titel] des Dienstnehmers."},
    {94, "Die zehnstellige [Versicherungsnummer]; ist sie nicht bekannt, das Geburtsdatum sechsstellig (ttmmjj) eingeben."},
    {101, "Der [Anspruch] auf Weihnachtsremuneration in Monats- bzw. Wochenbezügen."},
    {102, "Die Weihnachtsremuneration wird [automatisch] berechnet."},
    {123, "[Abfertigung Neu]: ab wann der Mitarbeitervorsorgebeitrag gerechnet wird."},
    {124, "[DV bleibt aufrecht]: das Dienstverhältnis besteht trotz Abmeldung weiter."},
    {125, "Kreuzen Sie an, wenn der Dienstnehmer [teilzeitbeschäftigt] ist."},
    {129, "Die [Basis für den Mitarbeitervorsorgebeitrag] als Tagessatz, solange das Dienstverhältnis aufrecht bleibt."},
    {132, "[Vordienstzeiten] in Tagen, die nicht in diesem Programm erfasst sind."},
};

} // namespace

// The table is an ordinary static object, so a call made during the static initialisation of
// another source file could come before it is filled. Hinweis(49) gives the e-mail text, while
// Hinweis(21) has no entry and gives a null QString, for which isEmpty() is true.
QString Hinweis(int nummer)
{
    // The numbers have gaps, so a miss is an ordinary result and not an error.
    const auto it = kHinweise.find(nummer);
    // The literals contain umlauts and are decoded as UTF-8, so this source has to stay in that
    // encoding or the letters come out garbled.
    return it == kHinweise.end() ? QString() : QString::fromUtf8(it->second);
}

} // namespace StammdatenHinweise
