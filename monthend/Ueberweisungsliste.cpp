/*
 * Draws the transfer list, describes its content for a later comparison and words the messages
 * around it. Drucken opens the job, lets Zeichnen draw and closes the job; Zeichnen calls kopf for
 * each page and carries the page number, the running sum and y along. Stand draws nothing: it
 * turns the same rows and heading data into labelled texts, and NeuerDruckText puts the
 * differences found into a message.
 */
#include "monthend/Ueberweisungsliste.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/Ueberweisungsvorgaben.h"
#include "print/basDrucker.h"

namespace Ueberweisungsliste {

namespace {

constexpr double kLinks = 18, kRechts = 196, kUnten = 280;
// Entries 1 and 5 are right edges, used with the right-aligning flag: numbers end at 28 and
// amounts at 158, 1 before the rules at 29 and 159. The other columns used are left edges. Move a
// column together with its rule in kRegeln.
constexpr double kSpalte[7] = {0, 28, 31, 98, 111, 158, 160};
constexpr double kRegeln[5] = {29, 97, 110, 135, 159};
constexpr double kErsteZeile = 39;

QString U(const char* t) { return QString::fromUtf8(t); }

// Counts `seite` up itself, so the caller starts with 0 and passes the same variable for each
// page. It leaves the font at size 9 and not bold, which the entries drawn next rely on.
void kopf(OrvDrucker& dru, int& seite, const Kopf& k)
{
    // The firm arrays are read at 1 to 21 only; an index outside that range, such as 0, falls back
    // to 21.
    const size_t firma = size_t(k.firma >= 1 && k.firma <= 21 ? k.firma : 21);
    ++seite;
    dru.setDrawWidth(2);
    dru.setAutoLinefeed(false);
    QString name = k.bank.name, blz = k.bank.blz, konto = k.bank.kontonummer;
    // The name is replaced by dots here, and the test for a leading dot further down then leaves
    // out the line of dates and file name.
    if (name == U("Ü")) {
        name = QString(30, u'.');
        blz = QString(15, u'.');
        konto = QString(30, u'.');
    }
    dru.setFontSize(14);
    dru.setFontBold(true);
    const QString titel = U("Überweisungsliste ") + name;
    dru.PPrint(titel, kLinks, 16);
    // Measured while the title's bold 14 point font is still set; after the change to size 10 the
    // width would come out too small and the bank code would run into the title.
    const double breite = dru.TextWidth(titel);
    dru.setFontSize(10);
    dru.PPrint(QStringLiteral("BLZ: ") + blz + QStringLiteral(", Kto.Nr.: ") + konto, kLinks + breite + 2, 17);
    dru.PPrint(gFirmenname[firma] + u' ' + gFirmaPLZ[firma] + u' ' + gFirmaOrt[firma], kLinks, 27);
    dru.setFontSize(9);
    dru.setFontBold(false);
    dru.PPrint(QStringLiteral("Seite: ") + QString::number(seite), kRechts - 2, 27, true);
    if (!name.startsWith(u'.'))
        dru.PPrint(QStringLiteral("Ausstellungsdatum: ") + k.ausstellungsdatum + QStringLiteral(", Abbuchungsdatum: ")
                       + k.abbuchungsdatum + QStringLiteral(", Dateiname: ") + k.dateiname,
                   kLinks, 22);
    dru.PLine(kLinks, 32, kRechts, kUnten, true, false);
    dru.PLine(kLinks, 37, kRechts, 37);
    dru.PPrint(QStringLiteral("  DN-Nr."), kSpalte[1], 33, true);
    dru.PPrint(QStringLiteral("Zu- und Vorname, Anschrift"), kSpalte[2], 33);
    dru.PPrint(QStringLiteral("BLZ"), kSpalte[3], 33);
    dru.PPrint(QStringLiteral("Kontonummer"), kSpalte[4], 33);
    dru.setFontBold(true);
    dru.PPrint(QStringLiteral("Zahlbetrag"), kSpalte[5], 33, true);
    dru.setFontBold(false);
    dru.PPrint(QStringLiteral("Verwendungszweck"), kSpalte[6], 33);
    for (double x : kRegeln)
        dru.PLine(x, 32, x, kUnten);
    dru.setCurrentY(kErsteZeile);
}

// Called twice per page change with the same sum, at the foot of the full page and at the top of
// the next, so the two figures agree.
void uebertrag(OrvDrucker& dru, double summe, double y)
{
    dru.setFontBold(true);
    dru.PPrint(U("Übertrag:"), kSpalte[2], y);
    dru.PPrint(basLohn::BetragFormatierenDouble(summe), kSpalte[5], y, true);
    dru.setFontBold(false);
}

} // namespace

double Zeichnen(OrvDrucker& dru, const std::vector<Zeile>& zeilen, const Kopf& k)
{
    int seite = 0;
    dru.setFontSize(9);
    kopf(dru, seite, k);
    double summe = 0;
    double y = kErsteZeile;
    for (const Zeile& z : zeilen) {
        const double betrag = basLohn::ZahlAusText(z.betrag);
        // Rows not marked with a leading "J" and rows without a positive amount are neither
        // printed nor added. The negated comparison also drops a value that is not a number.
        if (!z.mark.startsWith(u'J') || !(betrag > 0))
            continue;
        // Rounded after each addition, so that binary fractions do not pile up and the carried
        // sums match the printed amounts.
        summe = basLohn::Runden(summe + betrag);
        const QString zweck = z.zweck.size() < 2 ? k.verwendungszweck : z.zweck;
        dru.PPrint(z.dnText, kSpalte[1], y, true);
        dru.PPrint(dru.TextMoeglich(z.name, 64, false), kSpalte[2], y);
        dru.PPrint(QString::number(z.blz), kSpalte[3], y);
        dru.PPrint(z.kontonummer, kSpalte[4], y);
        dru.setFontBold(true);
        dru.PPrint(basLohn::BetragFormatierenDouble(betrag), kSpalte[5], y, true);
        dru.setFontBold(false);
        dru.PPrint(dru.TextMoeglich(zweck, 33, false), kSpalte[6], y);
        y += 3;
        dru.PPrint(dru.TextMoeglich(z.anschrift, 64, false), kSpalte[2], y);
        y += 6;
        // An entry takes 9, so on the first page y is 39 + 9 * 26 = 273 after 26 entries; 283 is
        // past 280 and the page ends, with the rule at 271 and the carried sum at 272. The test
        // also runs after the last entry, so the last page may hold just the carried sum and the
        // total. Without a break y is at most 270, which leaves room for the total.
        if (y + 10 > kUnten) {
            y -= 2;
            dru.PLine(135, y, 159, y);
            y += 1;
            uebertrag(dru, summe, y);
            dru.NeueSeite();
            kopf(dru, seite, k);
            uebertrag(dru, summe, kErsteZeile);
            y = kErsteZeile + dru.TextHeight();
        }
    }
    dru.PLine(135, y, 159, y);
    y += 1;
    dru.setFontSize(10);
    dru.setFontBold(true);
    dru.PPrint(QStringLiteral("Summe:"), kLinks + 93, y);
    dru.PPrint(basLohn::BetragFormatierenDouble(summe), kSpalte[5], y, true);
    dru.setFontBold(false);
    return summe;
}

// `summe` is set before the job is closed, so it holds the drawn total even when Ende returns
// false.
bool Drucken(OrvDrucker& dru, bool vorschau, const std::vector<Zeile>& zeilen, const Kopf& k, double& summe)
{
    summe = 0;
    uint8_t zoom = 85;
    // "Überweisungsliste Sparkasse 31.03.2010": the list's bank and day tell the files apart.
    dru.setDruckTitel((U("Überweisungsliste ") + k.bank.name + u' ' + k.ausstellungsdatum).simplified());
    if (!basDrucker::DruckBeginnen(dru, vorschau, 0, 0, zoom))
        return false;
    summe = Zeichnen(dru, zeilen, k);
    return dru.Ende();
}

Druckstand::Stand Stand(const std::vector<Zeile>& zeilen, const Kopf& k, bool mitKopf)
{
    QStringList reihen;
    reihen.reserve(qsizetype(zeilen.size()));
    for (const Zeile& z : zeilen)
        reihen << QStringList{z.dnText, z.name, z.anschrift, z.betrag, z.zweck, z.mark, QString::number(z.blz), z.kontonummer}.join(u'\t');
    // Sorted as text, so the same rows in another grid order give the same result.
    reihen.sort();
    const Firmenbanken::Bank& b = k.bank;
    QStringList bank{b.name, b.blz, b.kontonummer, b.bankkennung, b.absenderkennung};
    // Only empty fields at the end go: name "A" and code "12000" with nothing after them give "A,
    // 12000". An empty field between filled ones keeps its place, so the later ones do not shift.
    while (!bank.isEmpty() && bank.last().isEmpty())
        bank.removeLast();
    Druckstand::Stand s{{QStringLiteral("Bank"), bank.join(QStringLiteral(", "))}};
    if (mitKopf) {
        s.push_back({QStringLiteral("Ausstellungsdatum"), k.ausstellungsdatum});
        s.push_back({QStringLiteral("Abbuchungsdatum"), k.abbuchungsdatum});
        s.push_back({QStringLiteral("Dateiname"), k.dateiname});
    }
    s.push_back({QStringLiteral("Verw.Zweck"), k.verwendungszweck});
    s.push_back({U("die Zahlungsempfänger (Beträge, Texte oder Ja/Nein)"), reihen.join(u'\n'), false});
    return s;
}

// The changes stand one to a line below the introduction, and a blank line sets off what to do
// next.
QString NeuerDruckText(bool zahlscheine, const QStringList& abweichungen)
{
    const QString einleitung = zahlscheine ? U("Seit dem Druck der Zahlscheine wurde geändert:")
                                           : U("Seit dem Ausdruck der Überweisungsliste wurde geändert:");
    const QString schluss =
        zahlscheine ? U("Drucken Sie bitte alle Zahlscheine erneut (\"Alle Zahlscheine drucken\"), bevor Sie sie als "
                        "überwiesen vormerken.")
                    : Ueberweisungsvorgaben::Hinweis(8);  // the window's words for the print before the file
    return einleitung + QStringLiteral("\n") + abweichungen.join(u'\n') + QStringLiteral("\n\n") + schluss;
}

QString Bartitel(int monat, int jahr)
{
    return U("Bar ausbezahlte Löhne/Gehälter ") + QStringLiteral("Monat: ") + QString::number(monat) + QStringLiteral(" Jahr: ")
           + QString::number(jahr);
}

} // namespace Ueberweisungsliste
