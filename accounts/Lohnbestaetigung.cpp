/*
 * Turns a period and stored payroll rows into a printed wage letter. The period is checked, then
 * spread into month entries; these serve as keys for one query each, and the rows found are
 * reduced to amounts that the page draws and sums. The entries are the shared state: Monate sets
 * year and month, BetraegeLesen fills them through BetraegeRechnen, and Drucken only reads them.
 * That order matters, because an entry without rows loses its year and can't be looked up again.
 * The letter's texts and number of copies come from helpers that don't touch the amounts.
 */
#include "accounts/Lohnbestaetigung.h"

#include "accounts/basLohnkonten.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/vb.h"
#include "print/basDrucker.h"
#include "Steuerelemente/OrvDrucker.h"

#include <array>

namespace Lohnbestaetigung {

// The order of the months isn't tested: 5/2024 to 3/2024 passes, and Monate then returns an empty
// list.
bool WeiterFreigeben(const Zeitraum& z, int abrechnungsjahr)
{
    if (z.vonMonat == 0 || z.bisMonat == 0)
        return false;
    // In payroll year 2024 the from-year may be 2023 or 2024.
    if (z.vonJahr < abrechnungsjahr - 1 || z.vonJahr > abrechnungsjahr)
        return false;
    return z.bisJahr <= abrechnungsjahr;
}

// Only the lower bound has a text: in payroll year 2024, 2023 gives an empty string and 2022 the
// sentence naming 2023. A from-year after the payroll year is stopped by WeiterFreigeben alone.
QString VonJahrGrund(int vonJahr, int abrechnungsjahr)
{
    if (vonJahr >= abrechnungsjahr - 1)
        return QString();
    return QStringLiteral("Die Lohnbestätigung reicht höchstens bis in das Jahr %1 zurück.").arg(abrechnungsjahr - 1);
}

std::vector<Monatszeile> Monate(const Zeitraum& z, int abrechnungsjahr)
{
    std::vector<Monatszeile> monate;
    // Both loops append through here, so the month range and the cap hold for the whole list:
    // January 2023 to December 2024 stops after March 2024, 12 + 3 = 15 entries.
    const auto anhaengen = [&](int jahr, int monat) {
        if (monat < 1 || monat > 12 || static_cast<int>(monate.size()) >= kMonateMax)
            return;
        Monatszeile m;
        m.Jahr = jahr;
        m.Monat = monat;
        monate.push_back(m);
    };
    // For 11/2023 to 2/2024 the first loop runs to 12 and gives two entries, and the second adds
    // January and February. Within one year the end month bounds the first loop and the second
    // doesn't run.
    const int ende = z.vonJahr >= z.bisJahr ? z.bisMonat : 12;
    for (int monat = z.vonMonat; monat <= ende && monat <= 12; ++monat)
        anhaengen(z.vonJahr, monat);
    // Uses the payroll year instead of bisJahr; for a period that WeiterFreigeben accepts, a
    // to-year later than the from-year is the payroll year.
    if (z.bisJahr > z.vonJahr)
        for (int monat = 1; monat <= z.bisMonat && monat <= 12; ++monat)
            anhaengen(abrechnungsjahr, monat);
    return monate;
}

void BetraegeRechnen(Monatszeile& m, const std::vector<Zeile>& zeilen, bool mitSZ)
{
    // Year and month are saved before the reset below, which clears old amounts so that a refilled
    // entry keeps nothing from an earlier call.
    const int jahr = m.Jahr;
    const int monat = m.Monat;
    m = Monatszeile{};
    m.Monat = monat;
    if (zeilen.empty())
        return;  // no stored row: year 0, no amounts
    m.Jahr = jahr;
    // The pay lines of all rows of the month add up; the column values are the last row's.
    double zeilenBetrag = 0, zeilenSonstige = 0, zeilenSZ = 0;
    // Column values are assigned anew in each pass while the three pay-line totals keep growing,
    // so the last pass leaves the result. Two rows with salary 2000 and items 500 of 100 and 50
    // give 2100 after the first pass and 2000 + 150 = 2150 after the second.
    for (const Zeile& r : zeilen) {
        m.SonstigeZahlungen = r.UeberstundenFrei + r.UeberstundenPflichtig + r.LohnartenSteuerpflichtig
                              + r.SteuerfreieZuschlaege + r.MehrarbeitFrei + r.MehrarbeitPflichtig
                              + r.Auslandstaetigkeit + r.Paragraph3 + r.MehrarbeitTZPflichtig;
        m.Betrag = r.Gehalt;
        m.SVBeitrag = r.SVLfd + r.Ecard;
        m.Lohnsteuer = r.LohnsteuerLfd - r.LohnsteuerAufrollung;
        if (mitSZ) {
            // The special-payment share is taken out of the Urlaubsentschaedigung before it
            // counts: 2000 + 0 + 300 - 50 = 2250. With SVSZ 380 and tax 100 the net is 1770.
            m.SZBrutto = r.BruttoSZ + r.Kuendigungsentschaedigung + r.Urlaubsentschaedigung
                         - r.SZAnteilUrlaubsentschaedigung;
            m.SZLohnsteuer = r.LohnsteuerNormaleSZ + r.LohnsteuerAbfertigung + r.LohnsteuerDiensterfindung
                             + r.LohnsteuerAbfindungen;
            m.SZNetto = m.SZBrutto - r.SVSZ - m.SZLohnsteuer;
            m.SZSVBeitrag = r.SVSZ;
        }
        if (r.Lohnarten.size() > 2) {
            for (const auto& l : basLohnkonten::LohnartenZerlegen(r.Lohnarten, false)) {
                switch (l.Nummer) {
                // Item 100 counts with its Betrag; the other items picked here count with their
                // Menge. Numbers not listed are ignored.
                case 100: zeilenBetrag += l.Betrag; break;
                case 300:
                case 510: zeilenSonstige += l.Menge; break;
                case 500:
                case 501: zeilenBetrag += l.Menge; break;
                case 305:
                    if (mitSZ)
                        zeilenSZ += l.Menge;
                    break;
                default: break;
                }
            }
        }
        // The running totals are added after the column values have been set and before gross and
        // net are formed, so both include the pay lines.
        m.Betrag += zeilenBetrag;
        m.SonstigeZahlungen += zeilenSonstige;
        if (mitSZ) {
            // Item 305 raises gross and net alike, without deductions: 200 turns 2250 and 1770
            // into 2450 and 1970.
            m.SZBrutto += zeilenSZ;
            m.SZNetto += zeilenSZ;
        }
        m.Brutto = m.Betrag + m.SonstigeZahlungen;
        m.Netto = m.Brutto - m.SVBeitrag;
        if (vb::Mid(r.Einstellungen, 32, 1) == QLatin1String("1"))
            m.Netto -= m.Lohnsteuer;
    }
}

namespace {

Zeile zeileLesen(const Abfrage& q)
{
    // Column names with umlauts need the UTF-8 conversion. A NULL column reads as 0.
    const auto z = [&](const char* spalte) { return q.wert(QString::fromUtf8(spalte)).toDouble(); };
    Zeile r;
    r.Gehalt = z("Gehalt");
    r.Lohnarten = q.wert(QStringLiteral("Lohnarten")).toString();
    r.Einstellungen = q.wert(QStringLiteral("Einstellungen")).toString();
    r.UeberstundenFrei = z("ÜberstundenFrei");
    r.UeberstundenPflichtig = z("ÜberstundenPflichtig");
    r.LohnartenSteuerpflichtig = z("LohnartenSteuerpflichtig");
    r.SteuerfreieZuschlaege = z("SteuerfreieZuschläge");
    r.MehrarbeitFrei = z("MehrarbeitFrei");
    r.MehrarbeitPflichtig = z("MehrarbeitPflichtig");
    r.MehrarbeitTZPflichtig = z("MehrarbeitTZPflichtig");
    r.Auslandstaetigkeit = z("Auslandstätigkeit");
    r.Paragraph3 = z("Paragraph3");
    r.SVLfd = z("SVLfd");
    r.LohnsteuerLfd = z("LohnsteuerLfd");
    r.LohnsteuerAufrollung = z("LohnsteuerAufrollung");
    r.SVSZ = z("SVSZ");
    r.BruttoSZ = z("BruttoSZ");
    r.Kuendigungsentschaedigung = z("Kündigungsentschädigung");
    r.Urlaubsentschaedigung = z("Urlaubsentschädigung");
    r.SZAnteilUrlaubsentschaedigung = z("SZAnteilUrlaubsentschädigung");
    r.LohnsteuerNormaleSZ = z("LohnsteuerNormaleSZ");
    r.LohnsteuerAbfertigung = z("LohnsteuerAbfertigung");
    r.LohnsteuerDiensterfindung = z("LohnsteuerDiensterfindung");
    r.LohnsteuerAbfindungen = z("LohnsteuerAbfindungen");
    r.Ecard = z("Ecard");
    return r;
}

} // namespace

void BetraegeLesen(std::vector<Monatszeile>& monate, int dnNummer, int beschaeftigungNummer, bool mitSZ,
                   Datenbank& verbindung)
{
    // Sorting by ID decides which row comes last and so supplies the column values in
    // BetraegeRechnen.
    Abfrage q(verbindung,
              QStringLiteral("SELECT \"Gehalt\", \"Lohnarten\", \"Einstellungen\", \"ÜberstundenFrei\", "
                             "\"ÜberstundenPflichtig\", \"LohnartenSteuerpflichtig\", \"SteuerfreieZuschläge\", "
                             "\"MehrarbeitFrei\", \"MehrarbeitPflichtig\", \"MehrarbeitTZPflichtig\", "
                             "\"Auslandstätigkeit\", \"Paragraph3\", \"SVLfd\", \"LohnsteuerLfd\", "
                             "\"LohnsteuerAufrollung\", \"SVSZ\", \"BruttoSZ\", \"Kündigungsentschädigung\", "
                             "\"Urlaubsentschädigung\", \"SVSZAuslandstätigkeit\", \"SZAnteilUrlaubsentschädigung\", "
                             "\"LohnsteuerNormaleSZ\", \"LohnsteuerAbfertigung\", \"LohnsteuerDiensterfindung\", "
                             "\"LohnsteuerAbfindungen\", \"Ecard\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? "
                             "AND \"Jahr\" = ? AND \"Monat\" = ? AND \"BeschäftigungNummer\" = ? ORDER BY \"ID\""));
    for (Monatszeile& m : monate) {
        // The year and month bound here come from the entry itself, so the list must be fresh from
        // Monate: an entry already set to year 0 would search for year 0.
        q.bind(dnNummer).bind(m.Jahr).bind(m.Monat).bind(beschaeftigungNummer).ausfuehren();
        std::vector<Zeile> zeilen;
        while (q.naechste())
            zeilen.push_back(zeileLesen(q));
        // The result is closed before the next entry binds its values to the same statement.
        q.beenden();
        BetraegeRechnen(m, zeilen, mitSZ);
    }
}

QString Einleitung(const Person& p)
{
    // The salutation carries its own trailing space, so the name follows without a separator.
    QString t = QStringLiteral("Wir bestätigen hiermit, dass ") + p.anrede + p.name + QStringLiteral(", geboren am ")
                + p.geburtsdatum + QStringLiteral(", wohnhaft in ") + p.anschrift;
    const QString eintritt = vb::Format(p.eintritt, QStringLiteral("dd.mm.yyyy"));
    // A valid leaving date selects the past tense with both dates; otherwise the sentence says
    // "seit" and uses the present tense.
    if (p.austritt.isValid()) {
        t += QStringLiteral(", von ") + eintritt + QStringLiteral(" bis ")
             + vb::Format(p.austritt, QStringLiteral("dd.mm.yyyy")) + QStringLiteral(" in unserer Firma als ")
             + p.funktion + QStringLiteral(" beschäftigt war und im angegebenen Zeitraum folgende Bezüge erhalten hat:");
    } else {
        t += QStringLiteral(", seit ") + eintritt + QStringLiteral(" in unserer Firma als ") + p.funktion
             + QStringLiteral(" beschäftigt ist und im angegebenen Zeitraum folgende Bezüge erhalten hat:");
    }
    return t;
}

Person PersonAusIndex(int dnNummer, const QDate& eintritt, const QDate& austritt)
{
    // Must come first: the unpacking provides gDNAllgemein, which the next line splits into
    // fields.
    basStammdaten::DNDatenEntpacken(static_cast<int16_t>(dnNummer));
    const QStringList felder = gDNAllgemein.split(u'#');
    // A record with too few fields yields empty texts instead of an index out of range.
    const auto feld = [&](int i) { return i < felder.size() ? felder.at(i) : QString(); };
    Person p;
    p.anrede = vb::Val(vb::Mid(feld(0), 53, 1)) != 0 ? QStringLiteral("Herr ") : QStringLiteral("Frau ");
    p.funktion = feld(6);
    p.name = basStammdaten::DNNameMitTitel(dnNummer, 60, false);
    p.geburtsdatum = basStammdaten::GeburtsdatumAusVersicherungsnummer(dnNummer);
    p.anschrift = basStammdaten::Anschrift(dnNummer);
    p.eintritt = eintritt;
    p.austritt = austritt;
    return p;
}

QString Schlusstext(const QString& firmenname, const QString& firmenname2)
{
    return QStringLiteral("Mit freundlichen Grüßen\r\n") + firmenname + QStringLiteral("\r\n") + firmenname2;
}

int Exemplare(const QString& firmenEinstellungen, int position)
{
    // The position is 1-based, so position 62 needs at least 62 characters and reads index 61.
    if (position < 1 || position > firmenEinstellungen.size())
        return 0;
    const QChar c = firmenEinstellungen.at(position - 1);
    return c.isDigit() ? c.digitValue() : 0;
}

bool Drucken(OrvDrucker& dru, bool vorschau, const Seite& s)
{
    uint8_t darstellung = 1;
    if (!basDrucker::DruckBeginnen(dru, vorschau, 0, 0, darstellung))
        return false;
    const double L = LinkerRand(vorschau);
    // Indexes 1 to 7 are the column edges, and index 0 is a filler so that column numbers match
    // those of the sums. On paper they lie at 20, 76, 100, 124, 148, 172 and 196.
    const std::array<double, 8> C = {0, L, L + 56, L + 80, L + 104, L + 128, L + 152, L + 176};
    const double rechts = dru.PageWidth() - C[7];

    dru.setFontSize(11);
    dru.setAutoLinefeed(true);
    dru.RTFPrint(s.briefkopf, C[1], 20, rechts, 20, 20);
    dru.RTFPrint(s.empfaenger, C[1], 60, rechts, 20, 20);

    dru.setCurrentY(80);
    // A date that can't be read leaves the town and comma without a date.
    const QDate datum = basLohn::DatumAusText(s.ausstellungsdatum);
    dru.PPrint(s.firmaOrt + QStringLiteral(", ") + (datum.isValid() ? basLohn::DatumFormatieren(datum) : QString()),
               C[4]);
    // Padded to seven digits: 12345 prints as 0012345.
    dru.PPrint(QStringLiteral("DVR-Nr.: ") + vb::Format(static_cast<double>(s.dvrNummer), QStringLiteral("0000000")),
               C[4]);

    dru.RTFPrint(s.einleitung, C[1], 100, rechts, 20, 20);

    dru.Linefeed();
    // Kept until the end, because the vertical lines start here but can only be drawn once the
    // bottom is known.
    const double oben = dru.CurrentY();
    dru.PLine(C[1], oben, C[7] + 1, oben);

    // With automatic line feeds off, all cells of a row stay at one height, and each row ends with
    // an explicit Linefeed.
    dru.setAutoLinefeed(false);
    const auto rechtsbuendig = [&](const QString& text, double x) { dru.PPrint(text, x, std::nullopt, true); };
    dru.PPrint(QStringLiteral("Monat"), C[1] + 1);
    rechtsbuendig(QStringLiteral("Betrag"), C[2]);
    rechtsbuendig(QStringLiteral("sonst.Zlg."), C[3]);
    rechtsbuendig(QStringLiteral("SV-Beitr."), C[5]);
    rechtsbuendig(QStringLiteral("Lohnsteuer"), C[6]);
    // The two bold headings are printed together, out of column order, so bold is switched only
    // once.
    dru.setFontBold(true);
    rechtsbuendig(QStringLiteral("BRUTTO"), C[4]);
    rechtsbuendig(QStringLiteral("NETTO"), C[7]);
    dru.setFontBold(false);
    dru.Linefeed();
    dru.PLine(C[1], dru.CurrentY(), C[7] + 1, dru.CurrentY());

    std::array<double, 8> summe{};
    // Printing and summing happen in one step, so the totals cover exactly the amounts shown.
    const auto betrag = [&](double wert, int spalte) {
        rechtsbuendig(basLohn::BetragFormatieren(wert), C[spalte]);
        summe[spalte] += wert;
    };
    for (const Monatszeile& m : s.monate) {
        // Year 0 marks a month without rows and makes no valid QDate, so 2000 stands in to get the
        // month's name.
        const QString monatsname = vb::Format(QDate(m.Jahr > 0 ? m.Jahr : 2000, m.Monat, 1), QStringLiteral("mmmm"))
                                   + u' ' + QString::number(m.Jahr);
        if (m.Brutto != 0) {
            dru.PPrint(monatsname, C[1] + 1);
            betrag(m.Betrag, 2);
            betrag(m.SonstigeZahlungen, 3);
            betrag(m.Brutto, 4);
            betrag(m.SVBeitrag, 5);
            betrag(m.Lohnsteuer, 6);
            betrag(m.Netto, 7);
            dru.Linefeed();
        }
        if (m.SZBrutto != 0) {
            // Below a line of current pay the short label is enough; without one the label must
            // name the month itself.
            dru.PPrint(m.Brutto != 0 ? QStringLiteral("Sonderzlg.") : QStringLiteral("SZ ") + monatsname, C[1] + 1);
            // The gross is entered in columns 2 and 4, so the totals still satisfy Betrag +
            // sonst.Zlg. = BRUTTO.
            betrag(m.SZBrutto, 2);
            betrag(m.SZBrutto, 4);
            betrag(m.SZSVBeitrag, 5);
            betrag(m.SZLohnsteuer, 6);
            betrag(m.SZNetto, 7);
            dru.Linefeed();
        }
    }

    dru.PLine(C[2] - 22, dru.CurrentY(), C[7], dru.CurrentY());
    dru.PPrint(QStringLiteral("Summen"), C[1] + 1);
    dru.setFontBold(true);
    for (int spalte = 2; spalte <= 7; ++spalte)
        rechtsbuendig(basLohn::BetragFormatieren(summe[spalte]), C[spalte]);
    dru.Linefeed();
    dru.setFontBold(false);
    const double unten = dru.CurrentY();
    dru.PLine(C[1], unten, C[7] + 1, unten);
    // The amounts are right-aligned at the column edges, so each rule stands 1 to the right of
    // them; the one at C[2] - 22 separates the month names.
    for (double x : {C[1], C[2] - 22, C[2] + 1, C[3] + 1, C[4] + 1, C[5] + 1, C[6] + 1, C[7] + 1})
        dru.PLine(x, oben, x, unten);

    dru.Linefeed();
    dru.setAutoLinefeed(true);
    dru.Linefeed();
    dru.Linefeed();
    dru.RTFPrint(s.schluss, C[1], dru.CurrentY(), rechts, 20, 20);
    return dru.Ende();
}

int ExemplareDrucken(OrvDrucker& dru, const Seite& s, int exemplare)
{
    int auftraege = 0;
    // A copy that fails isn't counted, and the loop still tries the remaining ones.
    for (int i = 0; i < exemplare; ++i)
        auftraege += Drucken(dru, false, s) ? 1 : 0;
    return auftraege;
}

} // namespace Lohnbestaetigung
