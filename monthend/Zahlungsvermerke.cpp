/*
 * Books paid amounts into the month's entry inside an employee's `Diverses`. `Bezahlte` picks the
 * rows, `Vermerken` reads each employee again within one write and passes him to
 * `DiversesVermerken`, which refuses an entry changed since the list was read, splits the amount
 * with `Aufteilen` and stores it with `BezahltEintragen`. The payment-order run calls
 * `DiversesVermerken` directly, inside its own transaction.
 */
#include "monthend/Zahlungsvermerke.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "masterdata/Zahlungsverlauf.h"

#include <algorithm>

namespace Zahlungsvermerke {

namespace {

std::function<void(int)>& fehlerhaken()
{
    static std::function<void(int)> h;
    return h;
}

} // namespace

void FehlerhakenSetzen(std::function<void(int dn)> haken) { fehlerhaken() = std::move(haken); }

std::vector<Posten> Bezahlte(const std::vector<Zeile>& zeilen, Zahlungsempfaenger::Liste liste)
{
    std::vector<Posten> r;
    for (const Zeile& z : zeilen) {
        if (z.dn < 1)
            continue;
        const double betrag = basLohn::ZahlAusText(z.betrag);
        // Cash rows skip this test: they are taken whatever their mark, and with amount 0 as well.
        if (liste == Zahlungsempfaenger::Liste::Ueberweisung && !(z.mark.startsWith(u'J') && betrag > 0))
            continue;
        r.push_back({z.dn, betrag});
    }
    return r;
}

Aufteilung Aufteilen(double betrag, const Zahlungsempfaenger::Empfaengerdaten& d)
{
    if (!d.eintrag || betrag < 0 || d.optionen.nurLaufend)
        return {0, betrag};
    if (d.optionen.nurSZ)
        return {betrag, 0};
    // With 300 open for the special payment, 500 splits into 300 and 200, while 200 goes there
    // whole. A negative open amount counts as 0, so it cannot push the running share above the
    // amount paid.
    const double sz = std::min(betrag, std::max(d.offen[0], 0.0));
    return {basLohn::Runden(sz), basLohn::Runden(betrag - sz)};
}

void BezahltEintragen(Zahlungsverlauf::Eintrag& e, const Aufteilung& a, bool ersetzen)
{
    // With 1000 in the field and 1200 paid, adding gives 2200, replacing 1200. Replacing
    // overwrites both fields, even with a share of 0.
    e.szBezahlt = basLohn::Runden(ersetzen ? a.sz : e.szBezahlt + a.sz);
    e.laufendBezahlt = basLohn::Runden(ersetzen ? a.laufend : e.laufendBezahlt + a.laufend);
}

std::optional<QString> DiversesVermerken(const QString& diverses, int jahr, int monat, double betrag,
                                         const Zahlungsempfaenger::Empfaengerdaten& d)
{
    // The callback can only leave itself, so this flag carries the refusal out and the returned
    // text is then discarded.
    bool geaendert = false;
    const QString neu = Zahlungsverlauf::DiversesAendern(diverses, [&](Zahlungsverlauf::Verlauf& v) {
        Zahlungsverlauf::Eintrag* e = v.finden(jahr, monat);
        const double szVorher = e ? e->szBezahlt : 0.0;
        const double laufendVorher = e ? e->laufendBezahlt : 0.0;
        // A missing entry counts as 0 and 0, so the first test is needed to catch an entry that
        // went away while both its fields were 0.
        if ((d.eintrag && !e) || szVorher != d.bezahlt[0] || laufendVorher != d.bezahlt[1]) {
            geaendert = true;
            return;
        }
        const Aufteilung a = Aufteilen(betrag, d);
        if (!e) {
            Zahlungsverlauf::Eintrag n;
            n.jahr = jahr;
            n.monat = monat;
            v.eintraege.push_back(n);
            // Taken from the vector after the insertion, because `push_back` stores a copy of `n`.
            e = &v.eintraege.back();
        }
        BezahltEintragen(*e, a, d.optionen.wiederholen && d.eintrag);
    });
    if (geaendert)
        return std::nullopt;
    return neu;
}

Ergebnis Vermerken(int jahr, int monat, const std::vector<Posten>& posten, const Zahlungsempfaenger::OffeneBetraege& offen)
{
    Ergebnis erg;
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang s(db);
    for (const Posten& p : posten) {
        const Zahlungsempfaenger::Empfaengerdaten* d = offen.daten(p.dn);
        // Amount 0 passes when the month had an entry: with `wiederholen` it must still set the
        // paid fields back to 0.
        if (!d || (p.betrag == 0 && !d->eintrag))
            continue;  // nothing paid and nothing to record
        Abfrage q(db, QStringLiteral("SELECT \"ID\", \"Diverses\" FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"));
        q.bind(p.dn).ausfuehren();
        if (!q.naechste())
            continue;  // deleted in between: nobody to record
        const QVariant id = q.wert(0);
        const QString vorher = basSubAllg::NullAlsLeer(q.wert(1));
        // The values are copied out first, and the query is closed before the UPDATE of the same
        // row.
        q.beenden();
        const auto neu = DiversesVermerken(vorher, jahr, monat, p.betrag, *d);
        if (!neu) {
            ++erg.uebersprungen;
            continue;
        }
        if (fehlerhaken())
            fehlerhaken()(p.dn);
        if (*neu != vorher)
            db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Diverses\" = ? WHERE \"ID\" = ?"), {*neu, id});
        ++erg.vermerkt;
    }
    s.bestaetigen();
    if (erg.vermerkt > 0)
        basStart::AenderungMelden(1);
    return erg;
}

QString HinweisUebersprungen(int n)
{
    if (n <= 0)
        return {};
    return QStringLiteral("Bei %1 Dienstnehmern wurde die Zahlung inzwischen von einem anderen Gerät vermerkt; sie wurden "
                          "nicht nochmals vermerkt.")
        .arg(n);
}

} // namespace Zahlungsvermerke
