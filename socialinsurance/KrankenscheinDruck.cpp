/*
 * Turns ticked sick notes into print pages and prints the list of issued notes. For the forms,
 * Drucken checks the holiday dates, sets up the printer, opens the job and lets SeitenZeichnen
 * place one note per page; Eintragsliste decides which notes these are and in which order. Ticks
 * travel as one flat array of 36, four kinds for each of nine persons, person 0 being the
 * employee. The list print shares nothing with this path except the printer class: it opens its
 * own job and does its own page breaks.
 */
#include "socialinsurance/KrankenscheinDruck.h"

#include "Grundlagen/basLohn.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "print/basDrucker.h"
#include "platform/vb.h"
#include "Steuerelemente/OrvDrucker.h"

namespace KrankenscheinDruck {

// Flattens the ticks into print order: person by person, and within a person by kind 1 to 4. Tick
// 9 is person 2, k 1, and so gives the entry {2, 2}.
std::vector<Eintrag> Eintragsliste(const Krankenscheine::Personen& p, const std::array<bool, 36>& wahl)
{
    std::vector<Eintrag> r;
    for (int person = 0; person <= 8; ++person) {
        // A tick on a person without a name yields no page; this holds for the employee's slot 0
        // too.
        if (p.name[size_t(person)].isEmpty())
            continue;
        for (int k = 0; k < 4; ++k)
            if (wahl[size_t(person * 4 + k)])
                r.push_back({person, k + 1});
    }
    return r;
}

int Ausrichtung(bool querformat) { return querformat ? OrvDrucker::Hochformat : OrvDrucker::Querformat; }

// Demands both holiday dates as soon as kind 4 is ticked for anyone, even for a person without a
// name, whom Eintragsliste would skip. Without such a tick the date boxes may hold anything.
bool UrlaubVollstaendig(const Seitendaten& d)
{
    bool urlaub = false;
    for (int p = 0; p <= 8; ++p)
        urlaub = urlaub || d.wahl[size_t(p * 4 + 3)];
    if (!urlaub)
        return true;
    return basLohn::DatumAusText(d.urlaubVon).isValid() && basLohn::DatumAusText(d.urlaubBis).isValid();
}

namespace {

// The serial of an insurance number: its first four characters, empty when they are 0.
QString laufnummer(const QString& versNr)
{
    const QString l = versNr.left(4);
    return vb::Val(l) == 0 ? QString() : l;
}

// Day, month and two-digit year of a "dd.mm.yyyy" text.
QString kurzdatum(const QString& t) { return t.left(6) + t.right(2); }

// Spreads the number over four places on the form: "1234010180" prints as 1234, 01, 01 and 80.
void nummernteile(OrvDrucker& dru, const QString& versNr, double x, double y)
{
    dru.PPrint(laufnummer(versNr), x + 60, y);
    dru.PPrint(versNr.mid(4, 2), x + 72, y);
    dru.PPrint(versNr.mid(6, 2), x + 80, y);
    dru.PPrint(versNr.right(2), x + 88, y);
}

} // namespace

// Needs an opened job with its font set, as it only places text. Every position is an offset from
// the margins L and T, so changing these shifts the whole print.
void SeitenZeichnen(OrvDrucker& dru, const Seitendaten& d, bool alle)
{
    const std::vector<Eintrag> eintraege = Eintragsliste(d.personen, d.wahl);
    // With `alle` and nothing ticked the loop does not run; without `alle` there is always exactly
    // one page.
    const int seiten = alle ? int(eintraege.size()) : 1;
    const double L = d.randLinks, T = d.randOben;
    // Has to come before the next line, which reads the employee's number from the global
    // gDNAllgemein.
    basStammdaten::DNDatenEntpacken(int16_t(d.dnNummer));
    const QString eigeneNr = vb::Split(gDNAllgemein, QStringLiteral("#")).value(5);
    const QString dnName = basStammdaten::DNNameMitTitel(d.dnNummer, 60, false);
    const QString anschrift = basStammdaten::Anschrift(d.dnNummer);
    auto gekuerzt = [&dru](const QString& t) { return dru.TextMoeglich(t, 93, false); };
    for (int s = 0; s < seiten; ++s) {
        // With no entry at all, the single page becomes {0, 0}: the employee's data with quarter
        // and year, but no cross.
        const Eintrag e = s < int(eintraege.size()) ? eintraege[size_t(s)] : Eintrag{0, 0};
        if (s > 0)
            dru.NeueSeite();
        // Kind 4 is valid for a holiday period, so it carries two dates in place of quarter and
        // year.
        if (e.art == 4) {
            dru.PPrint(kurzdatum(d.urlaubVon), L + 7, T + 10);
            dru.PPrint(kurzdatum(d.urlaubBis), L + 30, T + 10);
        } else {
            dru.PPrint(d.quartal, L + 78, T + 12);
            dru.PPrint(QString::number(d.jahr).right(2), L + 87, T + 12);
        }
        if (e.art == 1)
            dru.PPrint(QStringLiteral("X"), L + 101, T + 30);
        if (e.art == 2)
            dru.PPrint(QStringLiteral("X"), L + 187, T + 30);
        // The employee's number and name come from the master data, not from slot 0 of the
        // persons.
        const QString nr = e.person == 0 ? eigeneNr : d.personen.versNr[size_t(e.person)];
        nummernteile(dru, nr, L, T + 30);
        const QString name = e.person == 0 ? dnName : d.personen.name[size_t(e.person)];
        dru.PPrint(gekuerzt(name), L, T + 42);
        dru.PPrint(gekuerzt(anschrift), L, T + 55);
        // A relative's note also names the employee through whom the relative is insured.
        if (e.person >= 1) {
            nummernteile(dru, eigeneNr, L, T + 62);
            dru.PPrint(dnName, L, T + 70);
        }
        dru.PPrint(gekuerzt(d.dienstgeber), L, T + 82);
        dru.PPrint(d.ausstellungsdatum, L, T + 122);
        if (d.dvrNummer > 0)
            dru.PPrint(QStringLiteral("DVR-Nr.: ") + QString::number(d.dvrNummer), L + 38, T + 122);
    }
}

// Returns false before touching the printer when holiday dates are missing; otherwise the result
// is that of closing the job.
bool Drucken(OrvDrucker& dru, const Druckereinstellung& e, const Seitendaten& d, bool alle)
{
    if (!UrlaubVollstaendig(d))
        return false;
    dru.setDeviceName(e.druckername);
    dru.setPort(QString());
    dru.setPaperSize(int16_t(e.papiergroesse));
    dru.setPaperBin(int16_t(e.papierzufuhr));
    dru.setVorschau(false);
    dru.setAusrichtung(Ausrichtung(e.querformat));
    // The job's start is not looked at: a printer that refuses reports it itself.
    dru.Beginn();
    dru.setGroesseDarstellung(0);
    dru.setFontName(QStringLiteral("Arial"));
    dru.setFontSize(11);
    dru.setFontBold(false);
    dru.setAutoLinefeed(false);
    SeitenZeichnen(dru, d, alle);
    return dru.Ende();
}

QString Listentitel(const QString& quartal, const QString& monat)
{
    QString t = QStringLiteral("Ausgefolgte Krankenscheine im ") + quartal + QStringLiteral(". Quartal");
    // An empty month or "0" leaves the title with the quarter alone.
    if (vb::Val(monat) > 0)
        t += QStringLiteral(", Monat: ") + monat;
    return t;
}

bool ListeDrucken(OrvDrucker& dru, const std::vector<Krankenscheine::ListenZeile>& zeilen, const QString& quartal,
                  const QString& monat)
{
    uint8_t darstellung = 0;
    if (!basDrucker::DruckBeginnen(dru, false, 0, 0, darstellung))
        return false;
    const QString titel = Listentitel(quartal, monat);
    static const double x[10] = {18, 30, 90, 111, 124, 140, 145, 150, 155, 160};
    static const char* const kopf[10] = {"DN-Nr.", "N a m e", "Vers.Nr.", "Monat", "ausg.am", "K", "F", "Z", "U", "Hinweise"};
    int seite = 0;
    double y = 0;
    // Starts each page and sets y back to 33 for its first row; it leaves the font regular at size
    // 10 for the rows.
    auto seitenkopf = [&] {
        ++seite;
        y = 18;
        dru.setFontBold(true);
        dru.setFontSize(12);
        dru.PPrint(titel, 18, y);
        dru.setFontSize(10);
        dru.PPrint(gDruckKopfzeile, 18, 23);
        dru.setFontBold(false);
        if (seite > 1)
            dru.PPrint(QStringLiteral("Seite: ") + QString::number(seite), 160, 23, true);
        y = 28;
        dru.PLine(18, 28, 196, 28);
        for (int i = 0; i < 10; ++i)
            dru.PPrint(QString::fromUtf8(kopf[i]), x[i], y);
        y = 32;
        dru.PLine(18, 32, 196, 32);
        y = 33;
    };
    seitenkopf();
    for (size_t n = 0; n < zeilen.size(); ++n) {
        const Krankenscheine::ListenZeile& z = zeilen[n];
        const QString zellen[10] = {z.dnNr, dru.TextMoeglich(z.name, 55, false), z.versNr, QStringLiteral("   ") + z.monat,
                                    z.am, z.k, z.f, z.z, z.u, z.hinweis};
        for (int i = 0; i < 10; ++i)
            dru.PPrint(zellen[i], x[i], y);
        y += 4;
        // Rows run from 33 in steps of 4, so the 61st stands at 273 and moves y to 277, which ends
        // the page. The second condition avoids a page holding nothing but the header when no row
        // follows.
        if (y > 275 && n + 1 < zeilen.size()) {
            dru.NeueSeite();
            seitenkopf();
        }
    }
    y += 5;
    dru.setFontBold(true);
    dru.setFontSize(8);
    dru.PPrint(QStringLiteral("Erläuterungen: J= gebührenpflichtig, F= gebührenfrei ausgestellt, R= rückgerechnet"), 18, y);
    dru.setFontBold(false);
    return dru.Ende();
}

} // namespace KrankenscheinDruck
