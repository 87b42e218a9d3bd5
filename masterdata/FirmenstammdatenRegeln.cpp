/*
 * Collects the rules for the fields of the company master data: hint texts by code, padding of
 * numbers, plausibility of years and places, the search for an account row and a key filter. The
 * functions keep no state and do not call one another; each takes the raw input and returns a new
 * text, a verdict, a row number or a key code, and acting on it is left to the caller. Most
 * numbers are read with vb::Val, which takes the leading number and yields 0 where there is none,
 * so a blank field counts as 0 in the comparisons.
 */
#include "masterdata/FirmenstammdatenRegeln.h"

#include "platform/vb.h"

#include <algorithm>

namespace FirmenstammdatenRegeln {

// A code without a case gives an empty text, so a caller can pass any value. The square and angle
// brackets are part of the returned text. A new case also needs its code in Hinweiscodes.
QString Hinweis(uint8_t code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Ist Ihr Betrieb DB/DZ/Kommunalsteuerpflichtig so belassen Sie diese Einstellungen aktiviert. Nur wenn Sie in Ausnahmefällen von diesen Abgaben (oder einer davon) befreit sind, deaktivieren Sie die betreffende Abfrage.");
    case 2:
        return QStringLiteral("Aktivieren Sie diese Abfrage nur, wenn Sie in Ausnahmefällen die Familienbeihilfe selbst ausbezahlen.");
    case 3:
        return QStringLiteral("Aktivieren Sie diese Abfrage nur, wenn die Freibeträge ausnahmsweise nicht gerechnet werden sollen. [Die Angabe wirkt sich betriebsüberschreitend aus!]");
    case 4:
        return QStringLiteral("Aktivieren Sie die Abfrage, wenn die Beiträge der geringfügig Beschäftigten jährlich mit der Dezemberbeitragsnachweisung gemeldet werden. Melden Sie jedoch monatlich, dann belassen Sie diese Abfrage inaktiv. Es empfiehlt sich eine [monatliche] Einstellung, da die GKK künftig für die Mitarbeitervorsorge einen Zusatzbeitrag von 2,5% bei jährlicher Meldung der MV verlangt.");
    case 5:
        return QStringLiteral("Wollen Sie eine Auswertung der Lohnkosten nach Kostenstellen (zB Abteilungen, Maschinen), so aktivieren Sie diese Abfrage.");
    case 6:
        return QStringLiteral("Aktivieren Sie diese Abfrage, wenn Sie in den Dienstnehmerstammdaten den KV-Lohn eintragen möchten.");
    case 8:
        return QStringLiteral("Aktivieren Sie bitte jene Wochentage, an denen im Betrieb gearbeitet wird. Ihre Eingabe dient als Vorschlag für die Dienstnehmerstammdaten, kann aber natürlich bei Bedarf abgeändert werden.");
    case 9:
        return QStringLiteral("Werden Gewerkschafts- und/oder BRU-Beiträge nach Prozenten gerechnet, so können Sie mittels dieser Abfrage bestimmen, ob 'Überstunden' in der Basis für diese Berechnung berücksichtigt werden sollen.");
    case 10:
        return QStringLiteral("Teile der Bildschirmwiedergaben werden farblich hervorgehoben dargestellt. Wählen Sie die Farbe, die Ihnen dafür am angenehmsten erscheint.");
    case 11:
        return QStringLiteral("Unterliegen auch die Lehrlingsentschädigungen der Kommunalsteuerpflicht oder beläßt Ihre Gemeinde diese Bezüge kommunalsteuerfrei? Wählen Sie bitte die entsprechende Einstellung.");
    case 14:
        return QStringLiteral("Sind Sie aufgrund der Bescheinigung der Wirtschaftskammer berechtigt, die Begünstigungen des NEUFÖG in Anspruch zu nehmen, so geben Sie bitte den Zeitraum ein, während dem diese Begünstigungen gerechnet werden dürfen.");
    case 18:
        return QStringLiteral("Geben Sie einen Betrag nur ein, wenn Sie beim Anlegen von Dienstnehmerstammdaten diesen als Vorschlag erhalten möchten.");
    case 19:
        return QStringLiteral("Bundesländer: 1=Wien, 2=NÖ, 3=ÖO, 4=Salzburg, 5=Tirol, 6=Vorarlberg, 7=Burgenland, 8=Steiermark, 9=Kärnten. [Achten Sie bitte auf die richtige Eingabe, da es bei der Berechnung der Abgaben Unterschiede gibt!]");
    case 20:
        return QStringLiteral("Anstatt der DVR-Nummer kann auch die Seriennummer zum Datensammelsystem angegeben werden. Diese wird bei der Anmeldung zum Datensammelsystem der Sozialversicherung durch die Oberösterreichische Gebietskrankenkasse vergeben.");
    case 21:
        return QStringLiteral("Haben Sie weder Gewerkschaftsbeiträge noch Betriebsratsumlage bei den Abrechnungen zu berücksichtigen, so müssen Sie dieses Register nicht bedienen.");
    case 22:
        return QStringLiteral("Klicken Sie die Zeile mit der Nummer an, die Sie für eine Kostenstelle verwenden möchten und geben Sie die gewünschte Bezeichnung für die Kostenstelle ein.");
    case 23:
        return QStringLiteral("Die Angaben zum Finanzamt werden auf diversen Meldungen (zum Beispiel Lohnzettel) benötigt. [Tragen Sie daher bestimmt die richtigen Daten ein, weil Orv-Lohn diese bei jeder Abrechnung vormerken muss!]");
    case 24:
        return QStringLiteral("<Tragen Sie hier unbedingt die Finanzamts-Nummer und nicht die Referats-Nummer ein!>");
    case 29:
        return QStringLiteral("Füllen Sie dieses Feld nur aus, wenn sich Ihr Betrieb [in Wien] befindet und wenn Sie dadurch U-Bahn-abgabepflichtig sind.");
    case 30:
        return QStringLiteral("Füllen Sie die Gemeinde-Daten [vor der ersten Abrechnung] richtig ein, weil Orv-Lohn [die Zugehörigkeit zu jeweiligen Gemeinde bei jeder Abrechnung am Lohnkonto eintragen muss!]");
    case 33:
        return QStringLiteral("Unter Grenzsatz wird der höchste Beitragssatz zur Gewerkschaft verstanden.");
    case 34:
        return QStringLiteral("[Gebietskrankenkassen]: 11= Wiener, 12= NÖ, 13= Bgld., 14= OÖ, 15= Stmk., 16= Kärnten, 17= Salzb., 18= Tirol, 19 = Vbg. - Kontonummern nur Ziffern und Buchstaben erlaubt. [MV-Leitz]. = Leitzahl Mitarbeitervorsorgebeitrag. [VB]= Vorschreibebetrieb (Ausnahme!, J= Ja) - [Durch Eingabe des Buchstabens L in der Spalte \"VB\" können Sie Krankenkassen löschen!]");
    case 37:
    case 46:  // the telephone shows the town's hint
        return QStringLiteral("Angaben werden für An- u. Abmeldungen, Beitragsnachweisungen etc. benötigt.");
    case 38:
        return QStringLiteral("Geben Sie die Postleitzahl bitte ohne Landeskennzeichen ein.");
    case 40:
        return QStringLiteral("Für gewisse Ausnahmefälle mußten Sonderversionen programmiert werden. Diese können nur nach Kenntnis der Versionszahl aktiviert werden. Im Normalfall belassen Sie dieses Feld ohne Eingabe.");
    case 41:
        return QStringLiteral("Die Angaben werden für diverse Ausdrucke, An- und Abmeldungen, Beitragsnachweisungen etc. benötigt.");
    case 42:
        return QStringLiteral("Wieviele Stunden beträgt die monatliche Normalarbeitszeit im Betrieb?");
    case 43:
        return QStringLiteral("Welcher Teiler ist für die Berechnung der Mehrarbeit heranzuziehen?");
    case 44:
        return QStringLiteral("Anhand welchen Teilers soll der Überstundengrundlohn der Angestellten ermittelt werden? (zB Teiler:158; Basis Überstunden = Gehalt : Teiler)");
    case 45:
        return QStringLiteral("Häufig sieht der Kollektivvertrag für Arbeiter einen anderen Überstundenteiler vor, als er für Angestellte zum Tragen kommt. Geben Sie bitte den richtigen Teiler hier ein.");
    case 47:
        return QStringLiteral("An wievielen Tagen pro Arbeitswoche wird in Ihrer Firma gearbeitet?");
    case 49:
        return QStringLiteral("Wenn bei einem Betrieb zwei Gemeinden vorkommen, betätigen Sie dieses Feld. Anschließend kommen Sie zum Eingabefeld für die Daten der 2. Gemeinde.");
    // The address is spliced in between the brackets from kStatistikAdresse, so the text is put
    // together at run time, unlike the other hints.
    case 50:
        return QStringLiteral("Die für Sie zutreffende Gemeindekennziffer erfahren Sie bei Ihrer Gemeinde bzw. unter [") + QString::fromLatin1(kStatistikAdresse) +
               QStringLiteral("]. [ACHTUNG bei Wien]: Gemeindekennziffer generell 90101. Die Kennziffer wird für die Übermittlung der Kommunalsteuererklärung über FinanzOnline benötigt.");
    default:
        return QString();
    }
}

// Kept by hand, in ascending order, in step with the cases of Hinweis. Gaps such as 7, 12 and 13
// are codes for which Hinweis returns an empty text.
std::vector<uint8_t> Hinweiscodes()
{
    return {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 14, 18, 19, 20, 21, 22, 23, 24, 29, 30, 33, 34, 37, 38, 40, 41, 42, 43, 44, 45, 46, 47, 49, 50};
}

// Blank input gives an empty name, anything else outside 1 to 9 gives "unbekannt". " 3 " is
// trimmed and gives "Oberösterreich"; "3a" is unknown, because toInt rejects trailing letters
// where vb::Val would read 3.
QString BundeslandName(const QString& code)
{
    // The position is the code minus 1, so the order must stay that of the numbering in hint 19.
    static const char* const namen[] = {"Wien", "Niederösterreich", "Oberösterreich", "Salzburg", "Tirol",
                                        "Vorarlberg", "Burgenland", "Steiermark", "Kärnten"};
    const QString t = code.trimmed();
    if (t.isEmpty())
        return QString();
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 1 && n <= 9 ? QString::fromUtf8(namen[n - 1]) : QStringLiteral("unbekannt");
}

// Derives the code for BundeslandName from the first digit of the postcode. The digits 3, 4 and 5
// lie one above their code: "4020" gives "3", Oberösterreich.
QString BundeslandVorschlag(const QString& plz)
{
    if (plz.isEmpty())
        return QString();
    switch (plz[0].unicode()) {
    case u'3': return QStringLiteral("2");
    case u'4': return QStringLiteral("3");
    case u'5': return QStringLiteral("4");
    // Postcodes starting with 6 occur in both Tirol (5) and Vorarlberg (6), so no suggestion is
    // made.
    case u'6': return QString();
    // For 1, 2, 7, 8 and 9 the digit is the code itself: "8010" gives "8", Steiermark.
    default: return plz.left(1);
    }
}

// "12345" becomes "0012345". Blank, zero and texts of seven or more characters come back
// unchanged. When padding applies, the result is built from the number and not from the text, so
// "12a" becomes "0000012".
QString SiebenstelligAuffuellen(const QString& text)
{
    const double wert = vb::Val(text);
    if (wert > 0 && text.size() < 7)
        return vb::Format(wert, QStringLiteral("0000000"));
    return text;
}

// Only a single character gets the zero, "8" becoming "08"; an empty field stays empty.
QString FinanzamtnummerAuffuellen(const QString& text)
{
    return text.size() == 1 ? QStringLiteral("0") + text : text;
}

// Shows at least three digits, "7" as "007". The test for empty keeps a blank field from turning
// into "000".
QString SonderversionAnzeigen(const QString& text)
{
    return text.isEmpty() ? text : vb::Format(vb::Val(text), QStringLiteral("000"));
}

// True means the field may be left. The earliest year accepted is the one before
// `abrechnungsjahr`: with 2010, 2009 passes and 2008 does not. Blank or 0 passes, and later years
// have no upper limit here.
bool VonJahrVerlassbar(const QString& vonJahr, int abrechnungsjahr)
{
    const double jahr = vb::Val(vonJahr);
    return !(jahr > 0 && jahr < abrechnungsjahr - 1);
}

// The end must fall in the starting year or the one after: from 2010, both 2010 and 2011 pass,
// 2012 does not. Two blank fields pass as 0 and 0, but a year in only one of them fails.
bool BisJahrVerlassbar(const QString& vonJahr, const QString& bisJahr)
{
    const double von = vb::Val(vonJahr), bis = vb::Val(bisJahr);
    return von <= bis && bis <= von + 1;
}

// The text has to begin with a four-digit postcode unless it is empty. "1010 Wien" passes; "101
// Wien" reads as 101 and "A-1010" as 0, so both fail.
bool GemeindeOrtGueltig(const QString& text)
{
    return text.isEmpty() || vb::Val(text.left(4)) >= 1000;
}

// Returns the row counted from 1, which leaves 0 free for "not found". With duplicates the first
// row wins.
int KontozeileFinden(const std::vector<Kontozeile>& zeilen, const QString& fonds, const QString& konto)
{
    const double nummer = vb::Val(fonds);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        // Works on a copy, so the stored account keeps its zeros. Only this side is stripped,
        // which means `konto` must arrive without leading zeros: a stored "00123" is found by
        // "123", not by "00123".
        QString ohneNullen = zeilen[i].konto;
        while (ohneNullen.startsWith(QLatin1Char('0')))
            ohneNullen.remove(0, 1);
        // The funds are compared as numbers, so "011" equals "11", whereas the accounts must match
        // character for character because they may contain letters.
        if (vb::Val(zeilen[i].fonds) == nummer && ohneNullen == konto)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Returns the key code if the character is allowed in an account number, otherwise 0. Digits (48
// to 57), capitals (65 to 90) and small letters (97 to 122) pass; a blank (32) and everything
// above 122, umlauts included, do not.
int KontonummerTaste(int keyAscii)
{
    // Backspace has to be let through first, since 8 lies below 48 and would be turned into 0 by
    // the next test.
    if (keyAscii == 8)
        return keyAscii;
    if (keyAscii < 48 || (keyAscii >= 58 && keyAscii <= 64) || (keyAscii >= 91 && keyAscii <= 96) || keyAscii > 122)
        return 0;
    return keyAscii;
}

} // namespace FirmenstammdatenRegeln
