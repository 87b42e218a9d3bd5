// The decisions of loading an employee.
#include "masterdata/StammdatenLaden.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "platform/vb.h"

#include <algorithm>

namespace StammdatenLaden {

// Works in two steps: one row of any year decides whether the employee was ever settled, and only
// then are the rows of the given year read. Someone settled only in earlier years therefore comes
// back as settled with an empty row list.
Abrechnungsstand AbrechnungsstandLesen(Datenbank& db, int dnNummer, int jahr)
{
    Abrechnungsstand s;
    s.abgerechnet = !db.wert(QStringLiteral("SELECT \"ID\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? LIMIT 1"), {dnNummer}).isNull();
    if (!s.abgerechnet)
        return s;
    // The month is column 0 and the employment number column 1, the reverse of the member order in
    // Abrechnungszeile, so the read below swaps them. Without an ORDER BY the rows have no
    // guaranteed order.
    Abfrage a(db, QStringLiteral("SELECT \"Monat\", \"BeschäftigungNummer\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ?"));
    a.bind(dnNummer).bind(jahr).ausfuehren();
    // A year holds at most 40 rows of one employee; more are ignored.
    while (a.naechste() && s.zeilen.size() < kAbrechnungszeilenMax)
        s.zeilen.push_back({a.wert(1).toInt(), a.wert(0).toInt()});
    return s;
}

// The parser leaves its result in the gBeschaeftigung arrays, which are read from index 1; its
// three output arguments are not used here. The globals keep this employee's periods afterwards.
std::vector<Periode> PeriodenListen(const QString& unterbrechungen)
{
    uint8_t nummer = 0;
    QDate von, bis;
    basStammdaten::UnterbrechungenZerlegen(0, unterbrechungen, nummer, von, bis);
    std::vector<Periode> p;
    for (int i = 1; i <= gBeschaeftigungenAnzahl; ++i)
        if (gBeschaeftigungNr[size_t(i)] != 0)
            p.push_back({gBeschaeftigungNr[size_t(i)], gBeschaeftigungVon[size_t(i)], gBeschaeftigungBis[size_t(i)]});
    return p;
}

// Uses the same parse as PeriodenListen but produces display text. An open period numbered 2 from
// 1 March 2006 without the mark and with code 0 becomes "2", "01.03.2006", two empty columns and
// "0".
Periodenzeilen PeriodenZeilenLesen(const QString& unterbrechungen, const QDate& austritt)
{
    Periodenzeilen p;
    p.letztesBeschaeftigungsdatum = austritt;
    uint8_t nummer = 0;
    QDate von, bis;
    basStammdaten::UnterbrechungenZerlegen(0, unterbrechungen, nummer, von, bis);
    const auto text = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); };
    for (int i = 1; i <= gBeschaeftigungenAnzahl; ++i) {
        const size_t n = size_t(i);
        if (gBeschaeftigungNr[n] == 0)
            continue;
        // Each listed period overwrites the date, so the last one wins; with no listed period and
        // no exit the date stays invalid.
        if (!austritt.isValid())
            p.letztesBeschaeftigungsdatum = gBeschaeftigungVon[n];
        p.zeilen.push_back(QString::number(gBeschaeftigungNr[n]) + u'\t' + text(gBeschaeftigungVon[n]) + u'\t'
                           + text(gBeschaeftigungBis[n]) + u'\t' + (gBeschaeftigungKennzeichen[n] ? QStringLiteral("J") : QString())
                           + u'\t' + QString::number(gBeschaeftigungCode[n]));
    }
    return p;
}

// The last listed period may go only if no payroll row of the year falls into it. Rows carry just
// a month, so the tests below compare months and use the years of the periods to decide whether
// that comparison applies.
bool WiedereintrittLoeschenMoeglich(const std::vector<Periode>& perioden, const std::vector<Abrechnungszeile>& zeilen,
                                    int beschNr, const QDate& eintritt, const QDate& austritt, int jahr)
{
    if (perioden.size() < 2)
        return false;
    const Periode& letzte = perioden.back();
    QDate letzterAustritt;
    // Takes the last exit in list order, which belongs to an earlier period when the last one is
    // still open.
    for (const Periode& p : perioden)
        if (p.austritt.isValid())
            letzterAustritt = p.austritt;
    // A missing date counts as 1899, so it does not match a real payroll year and needs no
    // separate test.
    const auto jahrVon = [](const QDate& d) { return d.isValid() ? d.year() : 1899; };
    bool inLetzter = false;
    if (jahrVon(letzterAustritt) == jahr || jahrVon(eintritt) == jahr) {
        for (const Abrechnungszeile& z : zeilen) {
            // A row of the given employment counts from the entry month of the last period
            // onwards.
            const bool gleicheBeschaeftigung = z.beschaeftigungNummer == beschNr && letzte.eintritt.isValid()
                                               && z.monat >= letzte.eintritt.month();
            // This test ignores the employment number. If the last period ran from March to June
            // of the payroll year, a row for April blocks the removal, while one for February does
            // not; if it began in another year, January to June all block.
            const bool imAustrittsjahr = letzte.austritt.isValid() && letzte.austritt.year() == jahr
                                         && z.monat <= letzte.austritt.month()
                                         && (jahrVon(letzte.eintritt) != jahr || z.monat >= letzte.eintritt.month());
            if (gleicheBeschaeftigung || imAustrittsjahr) {
                inLetzter = true;
                break;
            }
        }
    }
    const QDate& massgeblich = austritt.isValid() ? austritt : eintritt;
    return !inLetzter && jahrVon(massgeblich) == jahr;
}

// With an exit on 15 April of the payroll year, the employment needs a row for month 4; rows for
// January to March alone give false. No exit gives no answer at all, which the caller must keep
// apart from false.
std::optional<bool> WiedereintrittMoeglich(const QDate& austritt, const std::vector<Abrechnungszeile>& zeilen, int beschNr,
                                           int jahr)
{
    if (!austritt.isValid())
        return std::nullopt;
    if (austritt.year() < jahr)
        return true;
    for (const Abrechnungszeile& z : zeilen)
        if (z.beschaeftigungNummer == beschNr && z.monat == austritt.month())
            return true;
    return false;
}

// For payroll year 2006 an exit in 2007 locks, whereas an entry locks only from 2008 on. Missing
// dates do not lock.
bool AndereJahreGesperrt(const QDate& eintritt, const QDate& austritt, int jahr)
{
    return (austritt.isValid() && austritt.year() > jahr) || (eintritt.isValid() && eintritt.year() > jahr + 1);
}

bool LoeschenErlaubt(bool abgerechnet, int dnNummer) { return !abgerechnet && dnNummer >= 1 && dnNummer <= 9899; }

// Expects "M" followed by items of employment number, start day and basis in cents, joined by "+"
// and each closed by "*". For employment 2, "M1+38700+0*2+38900+1250*" yields the start stored as
// 38900 and a basis from 1250.
std::optional<MVDaten> MVDatenLesen(const QString& feld2, int beschNr)
{
    const QString posten = feld2.startsWith(u'M') ? feld2.mid(1) : QString();
    if (posten.size() <= 5)
        return std::nullopt;
    std::optional<MVDaten> d;
    const QStringList items = vb::Split(posten, QStringLiteral("*"));
    // The piece after the last "*" is not an item, so the loop stops one short; an item without
    // its closing "*" is not read.
    for (int i = 0; i + 1 < items.size(); ++i) {
        QStringList f = vb::Split(items[i], QStringLiteral("+"));
        basLohn::ArrayErweitern(f, 3);
        if (int(vb::Val(f[0])) != beschNr)
            continue;
        MVDaten m;
        m.beginn = basSubAllg::ZahlAlsDatum(f[1]);
        if (vb::Val(f[2]) > 10)
            m.basis = basLohn::CentInBetrag(f[2]);
        // There is no break, so the last of several items with the same employment number wins.
        d = m;
    }
    return d;
}

namespace {

// Positions count from 1, while QString::mid counts from 0: Ziffer(e, 12) and e.mid(12, 1) read
// neighbouring characters. A position beyond the text gives 0, so a short settings text reads as
// unticked boxes.
int Ziffer(const QString& text, int stelle) { return stelle >= 1 && stelle <= text.size() ? int(vb::Val(text.mid(stelle - 1, 1))) : 0; }

} // namespace

// Decodes the packed texts of the row into form values. Order matters: the boxes in sv are first
// set from the stored digits and then overruled by insurance group, employment kind and firm
// settings. Diverses must split into at least eight fields, as index 7 is read without a test.
Formularwerte FormularwerteLesen(const StammdatenZeile& z, const Ladekontext& k)
{
    Formularwerte w;
    const QStringList diverses = StammdatenListen::DiversesFelder(z.Diverses);
    const QString& e = z.Einstellungen;
    const int art = z.Beschaeftigungsart;

    // Cost centres.
    if (k.kostenstellenAktiv) {
        const QStringList items = vb::Split(diverses[0], QStringLiteral("*"));
        for (int i = 0; i + 1 < items.size(); ++i) {
            QStringList f = vb::Split(items[i], QStringLiteral("+"));
            basLohn::ArrayErweitern(f, 1);
            const int nummer = int(vb::Val(f[0]));
            if (nummer > 0)
                w.kostenstellen.push_back({nummer, k.kostenstelleName ? k.kostenstelleName(nummer) : QString(), basLohn::CentInBetrag(f[1])});
        }
        // The stable sort keeps entries with the same number in their stored order.
        if (w.kostenstellen.size() > 1)
            std::stable_sort(w.kostenstellen.begin(), w.kostenstellen.end(),
                             [](const Kostenstellenzeile& a, const Kostenstellenzeile& b) { return a.nummer < b.nummer; });
    }
    // Family hospice leave.
    {
        const QStringList teile = vb::Split(diverses[3], QStringLiteral("*"));
        // Only the first three pieces are used, but with fewer than six the whole field is
        // ignored. A value of 0 leaves its form field empty.
        if (teile.size() >= 6) {
            if (vb::Val(teile[0]) > 0)
                w.anmeldungFamilienhospiz = basSubAllg::ZahlAlsDatum(teile[0]);
            if (vb::Val(teile[1]) > 0)
                w.abmeldungFamilienhospiz = basSubAllg::ZahlAlsDatum(teile[1]);
            if (vb::Val(teile[2]) > 0)
                w.entgeltFamilienhospiz = basLohn::BetragFormatieren(basLohn::CentInBetrag(teile[2]));
        }
    }
    // Personal, bank and pay.
    w.staat = QString::number(z.Staat).rightJustified(3, u'0');
    w.ueberweisung = z.BLZ > 0;
    w.neuerBezugAktiv = z.NeuerBezug > 0;
    if (z.Stundensatz > 0)
        w.stundensatzAktiv = true;
    if (z.SonstigeUeberstunden > 0)
        w.davonAktiv = true;
    // Social insurance.
    w.zukunftssicherung = basLohn::CentInBetrag(diverses[5]);
    w.zukunftssicherungSVPflichtig = basLohn::SchalterAnStelle(diverses[7], 1);
    for (int i = 0; i < 11; ++i) {
        Kaestchen& c = w.sv[size_t(i)];
        if (z.SVGruppe != 0) {
            c.wert = Ziffer(e, i + 1);
            // Of boxes 2 to 5 only number 3 can be edited at this point; box 2 may be enabled
            // again further down.
            c.aktiv = !(i >= 2 && i <= 5) || i == 3;
        } else {
            // Without an insurance group all eleven boxes are cleared and disabled but stay
            // visible.
            c = {0, false, true};
        }
    }
    if (z.SVGruppe != 0)
        w.sv[8].sichtbar = art == 2 || art == 6;
    w.abfertigungNeu = Ziffer(e, 89) == 1;
    if (Ziffer(e, 90) == 1) {
        w.dv = true;
        w.datenGesperrt = true;
    }
    w.dnNichtAnzeigen = Ziffer(e, 14) == 1;
    w.ferialpraktikant = Ziffer(e, 15) == 1;
    // Taken before kinds 12 and 13 clear box 10, so it reflects the stored digit for them too.
    w.fallweiseAktiv = w.sv[10].wert == 1;
    // Employment kind.
    w.beschaeftigungsart = QString::number(art).rightJustified(2, u'0');
    if (art == 12 || art == 13) {
        // Boxes 0, 3 and 9 keep their values; the others lose tick and editing but keep their
        // visibility.
        for (int i : {1, 2, 4, 5, 6, 7, 8, 10})
            w.sv[size_t(i)] = {0, false, w.sv[size_t(i)].sichtbar};
        w.lku = {z.Landarbeiterkammerumlage ? 1 : 0, true, true};
    }
    if (art == 1 || art == 4 || art == 5)
        w.ferialBeschriftung = QStringLiteral("Ferialang.");
    else if (art == 2 || art == 3 || art == 6 || art == 7)
        w.ferialBeschriftung = QStringLiteral("Ferialarb.");
    // Only kinds 1 to 7 have a caption, so box 2 is hidden for the rest. This has to follow the
    // caption choice.
    w.sv[2].sichtbar = !w.ferialBeschriftung.isEmpty();
    if (w.sv[2].sichtbar)
        w.sv[2].aktiv = true;
    w.sv[6].aktiv = art == 2 || art == 3;
    // A settings text shorter than 32 characters gives an empty piece, which is not "0", so the
    // box is then left alone.
    if (k.firmenEinstellungen.mid(31, 1) == QLatin1String("0"))
        w.sv[7] = {0, false, w.sv[7].sichtbar};
    // Further personal data and working time.
    w.mitDGVerheiratet = Ziffer(e, 77);
    w.tabakMonopolGesetz = Ziffer(e, 78);
    w.herrFrau = Ziffer(e, 53) != 0 ? QStringLiteral("H") : QStringLiteral("F");
    w.lehrlingAnspruchHilfsarbeiterlohn = Ziffer(e, 28);
    // Taken as text and not through Ziffer, so a blank stays blank and does not turn into 0.
    w.sachbezugTage = e.mid(63, 1);
    w.entgeltFaellig = e.mid(86, 2);
    // The seven days occupy positions 80 to 86, directly before the two characters of the due day
    // read above.
    for (int i = 0; i < 7; ++i)
        w.tage[size_t(i)] = Ziffer(e, 80 + i);
    w.teilzeit = Ziffer(e, 42);
    // Taxes.
    for (int i = 0; i < 8; ++i)
        w.steuern[size_t(i)] = Ziffer(e, 31 + i);
    if (k.abrechnungsjahr > 2003)
        w.steuern[0] = 0;  // from 2004 the sole-earner box follows the year's relatives
    w.ecardKnopf = k.abrechnungsjahr >= 2005;
    if (art == 4 || art == 7 || art == 24 || art == 26)
        w.steuern8 = {Ziffer(e, 39), true, true};
    // The rate is stored in hundredths at positions 16 to 19: "3650" becomes 36.5 before
    // formatting.
    if (w.steuern[2] == 1)
        w.lohnsteuerProzentsatz = basLohn::BetragFormatieren(vb::Val(e.mid(15, 4)) / 100.0);
    w.gemeinde = Ziffer(e, 40);
    // Garnishment, notes, special payments, apprenticeship, part-time.
    w.artExekution = Ziffer(e, 12);
    if (w.artExekution != 0)
        w.personenExekution = e.mid(12, 1);
    w.notizen = z.Text.size() > 1 ? z.Text.trimmed() : QString();
    // Fixed positions: "1120602101" means monthly pay, "12" for monateSZ, "06" and "02" for the
    // two automatic fields, then the digits 1, 0 and 1 at positions 8 to 10.
    const QString& uz = z.UZWRSonstiges;
    w.monateSZ = uz.mid(1, 2);
    w.szBeruecksichtigenAktiv = int(vb::Val(w.monateSZ)) != 0;
    w.monatsbezug = uz.mid(0, 1) == QLatin1String("1");
    w.lohnartenBeruecksichtigen = Ziffer(uz, 9);
    w.ueberstundenBeruecksichtigen = Ziffer(uz, 10);
    w.wrLetzteSZImJahr = Ziffer(uz, 8);
    w.uzAutomatisch = uz.mid(3, 2);
    w.wrAutomatisch = uz.mid(5, 2);
    // The stored length counts only together with an end date; a first digit of 0 leaves the
    // length open for choice.
    if (z.Lehrzeitende.isValid()) {
        w.lehrzeitdauer = Ziffer(z.LehrzeitdauerUndGruppe, 1);
        w.lehrzeitGespeichert = w.lehrzeitdauer != 0;
    }
    w.altersteilzeitZeigen = k.abrechnungsjahr > 2001;
    // Provision start of the current employment, only with the new severance scheme.
    if (w.abfertigungNeu)
        w.mv = MVDatenLesen(diverses[2], z.BeschaeftigungNummer);
    // Standing pay types: the overtime lump sums, then up to three rows.
    if (z.Lohnarten.size() >= 3) {
        // "5000+0#12+100+2500#" gives the lump sums from 5000 and 0, then one row for pay type 12
        // with quantity from 100 and price from 2500.
        const QStringList stuecke = vb::Split(z.Lohnarten, QStringLiteral("#"));
        if (stuecke[0].size() > 2) {
            QStringList f = vb::Split(stuecke[0], QStringLiteral("+"));
            basLohn::ArrayErweitern(f, 1);
            w.ueberstundenpauschale = std::array<double, 2>{basLohn::CentInBetrag(f[0]), basLohn::CentInBetrag(f[1])};
        }
        // Pieces of at most three characters are skipped without using up one of the three rows,
        // and the text after the last "#" is not read.
        for (int i = 1; i + 1 < stuecke.size() && w.lohnarten.size() < 3; ++i) {
            if (stuecke[i].size() <= 3)
                continue;
            QStringList f = vb::Split(stuecke[i], QStringLiteral("+"));
            basLohn::ArrayErweitern(f, 2);
            const int nummer = int(vb::Val(f[0]));
            // The name is looked up only for numbers 0 to 73 and only if a lookup function was
            // supplied; the number itself stays as stored text.
            w.lohnarten.push_back({f[0], k.lohnartBezeichnung && nummer >= 0 && nummer <= 73 ? k.lohnartBezeichnung(nummer) : QString(),
                                   basLohn::CentInBetrag(f[1]), basLohn::CentInBetrag(f[2])});
        }
    }
    return w;
}

namespace {

// The piece of a "year<data#" list for the year: the first with that year, else the last walked.
QString StueckDesJahres(const QString& liste, int jahr)
{
    QString stueck;
    const QStringList teile = vb::Split(liste, QStringLiteral("#"));
    for (int i = 0; i + 1 < teile.size(); ++i) {
        stueck = teile[i];
        if (vb::Val(stueck.left(4)) == jahr)
            break;
    }
    return stueck;
}

} // namespace

// The text goes to the parser through gDNJahresueberschreitend, so that global must be set before
// the call. The e-card list, the relatives list and the severance amount are then read back from
// globals, which makes this order binding.
Jahresdaten JahresdatenLesen(const QString& text, int dnNummer, int jahr)
{
    Jahresdaten d;
    gDNJahresueberschreitend = text;
    bool vorDezember = false;
    double abfindungen = 0;
    basStammdaten::JahresueberschreitendeEintragungenAuswerten(int16_t(jahr), int16_t(dnNummer), vorDezember, d.kirchenbeitraege,
                                                              d.freibetrag, d.vorbezuegeLohn, d.vorbezuegeSZ);
    abfindungen = gVorbezuegeFreiwilligeAbfindungen;
    if (jahr > 2004)
        d.vorbezuegeFreiwilligeAbfindungen = abfindungen;

    // Records end with ">" and their fields are separated by "<". Padding the fields makes indexes
    // 0 to 4 readable even in a short record.
    const auto saetze = [](const QString& stueck) {
        std::vector<QStringList> r;
        const QStringList teile = vb::Split(stueck, QStringLiteral(">"));
        for (int i = 0; i + 1 < teile.size(); ++i) {
            QStringList f = vb::Split(teile[i], QStringLiteral("<"));
            basLohn::ArrayErweitern(f, 4);
            r.push_back(f);
        }
        return r;
    };
    const auto stueckJahr = [](const QString& stueck) { return int(vb::Val(stueck.left(stueck.indexOf(u'<')))); };

    const QString ecard = StueckDesJahres(gEcardListe, jahr);
    // The year test drops a fallback piece that belongs to a later year.
    if (gEcardListe.size() > 6 && !ecard.isEmpty() && jahr >= stueckJahr(ecard)) {
        const auto r = saetze(ecard);
        for (size_t i = 0; i < r.size() && i < 3; ++i) {
            // Record 0 starts with the year and holds its tick in field 3 and the month in field
            // 4; records 1 and 2 hold name, insurance number and tick. Converting the month
            // through int turns "03" into "3".
            if (i == 0) {
                d.ecard[0] = int(vb::Val(r[0][3]));
                d.monatEcard = QString::number(int(vb::Val(r[0][4])));
            } else {
                d.nameEcard[i] = r[i][0];
                d.versNrEcard[i] = r[i][1];
                d.ecard[i] = int(vb::Val(r[i][2]));
            }
        }
    }

    const QString allein = StueckDesJahres(gAlleinverdienerListe, jahr);
    // This mark is tested before any year comparison and reports relatives as present while the
    // list stays empty and the sole-earner flag false.
    if (allein.mid(4, 3) == QLatin1String("<L<")) {
        d.angehoerigeVorhanden = true;
    } else if (!allein.isEmpty() && jahr > 2003) {
        const bool gilt = jahr >= stueckJahr(allein);
        const auto r = saetze(allein);
        for (size_t i = 0; i < r.size(); ++i) {
            // In "2005<n1<a<k>n2<b<k>" the year shifts record 0 by one field, so it gives n1, a, k
            // from fields 1 to 3, while the next record gives n2, b, k from fields 0 to 2.
            const int v = i == 0 ? 1 : 0;  // record 0 begins with the year
            if (r[i][1].isEmpty() || !gilt)
                continue;
            d.angehoerige.push_back({r[i][v], r[i][v + 1], r[i][v + 2]});
        }
        // The sole-earner flag needs at least one accepted relative. From 2004 on it is the source
        // for that box, since FormularwerteLesen sets steuern[0] to 0 for those years.
        if (!d.angehoerige.empty() && gilt) {
            d.angehoerigeVorhanden = true;
            d.alleinverdiener = true;
        }
    }
    return d;
}

} // namespace StammdatenLaden
