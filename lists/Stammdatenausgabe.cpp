/*
 * Builds a tab-separated text of employee master data, a heading line followed by the lines of the
 * chosen employees, and writes it to a file in Windows-1252. Ausgeben drives it: per number it
 * loads the record, gathers year values and looked-up names into Eingaben and appends what Zeilen
 * returns. Headings (GruppenKopf) and cells (GruppeSchreiben) meet only through the group order
 * and kSpalten, so a change to a group's columns touches all three. In the re-entry mode the
 * columns end with the dates, and PeriodenZeilen makes the lines from the stored periods. The year
 * values pass through globals, so exports must not run in parallel.
 */
#include "lists/Stammdatenausgabe.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "masterdata/clsArbeitsstaette.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Pfade.h"
#include "platform/Tabellenzelle.h"
#include "platform/Zeichensatz.h"
#include "platform/vb.h"


namespace Stammdatenausgabe {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kZeilenende = QStringLiteral("\r\n");

// The items of a packed text whose last piece (after the last separator) is ignored.
QStringList Posten(const QString& text, QChar trenner)
{
    // split returns at least one piece even for an empty text, so removeLast has something to
    // remove. "a*b*" gives a and b, while in "a*b" the unclosed b is dropped.
    QStringList teile = text.split(trenner);
    teile.removeLast();
    return teile;
}

// A packed text may have fewer fields than expected; a missing one reads as empty. Only the upper
// bound is checked, so i must not be negative.
QString Feld(const QStringList& felder, int i) { return i < felder.size() ? felder[i] : QString(); }

int Ganzzahl(const QString& text) { return static_cast<int>(vb::Val(text)); }

QString Betrag(double wert)
{
    // Zero becomes an empty cell, so in the file a stored 0 looks the same as no amount.
    if (wert == 0)
        return QString();
    // The last character is cut because Zellen::betrag sets the cell's tab itself; a second tab
    // would shift the later columns.
    return basLohn::BetragMitTab(wert).chopped(1);
}

QString Datum(const QDate& d) { return basLohn::DatumFormatieren(d); }

// Collects one line. Each writing method closes its cell with a tab, so the line ends in a tab as
// well. Texts and ready-made values go through Tabellenzelle, while amounts, dates and counts are
// appended as formatted; leer keeps the columns aligned where there is no data.
class Zellen {
public:
    void text(const QString& t) { m_zeile += Tabellenzelle::Text(t) + kTab; }
    void wert(const QString& w) { m_zeile += Tabellenzelle::Wert(w) + kTab; }
    void betrag(double b) { m_zeile += Betrag(b) + kTab; }
    void datum(const QDate& d) { m_zeile += Datum(d) + kTab; }
    void zahl(long long n) { m_zeile += QString::number(n) + kTab; }
    void leer(int n) { m_zeile += kTab.repeated(n); }
    // Writable, because PeriodenZeilen begins a line by putting finished cells into it.
    QString& zeile() { return m_zeile; }

private:
    QString m_zeile;
};

// `stelle` counts from 1: position 53 is index 52 of the settings text. A position behind the end
// gives an empty string, so comparisons with "1" then fail and the cell stays empty.
QString Option(const StammdatenZeile& z, int stelle) { return z.Einstellungen.mid(stelle - 1, 1); }

// Cells per group, indexed by Gruppe and therefore in enum order. EinAus counts its two dates
// only; the day count of the re-entry mode is added where it matters. Zeilen uses the numbers to
// indent follow-up lines, Kopfzellen to check the headings. With all groups the normal mode has
// 118 cells here plus the three fixed ones, 121 in total.
const std::array<int, kGruppenAnzahl> kSpalten = {7, 1, 2, 2, 5, 12, 22, 9, 4, 7, 1, 4, 1, 3, 17, 11, 4, 2, 4};

QStringList GruppenKopf(Gruppe g, bool mit)
{
    auto U = [](const char* s) { return QString::fromUtf8(s); };
    switch (g) {
    case Anschrift:
        return {U("Titel"), U("Herr/Frau"), U("Straße"), U("Land"), U("PLZ"), U("Ort"), U("Staatsangeh.")};
    case Versicherungsnummer:
        return {U("Vers.Nr.")};
    case Beschaeftigungsart:
        return {U("Besch.Art"), U("Betrieb")};
    case EinAus:
        // The additional heading belongs to the day count that PeriodenZeilen writes behind the
        // two dates.
        if (mit)
            return {U("Eintrittsdatum"), U("Austrittsdatum"), U("Tage")};
        return {U("Eintrittsdatum"), U("Austrittsdatum")};
    case BezugNeuerBezug:
        return {U("Monatsbezug"), U("Stundensatz"), U("KV-Lohn"), U("Neuer Bezug ab"), U("Neuer Bezug")};
    case Krankenkasse:
        return {U("Krankenkasse"), U("SV-Gr."), U("KU"), U("WB"), U("IESG"), U("Schlechtw."), U("geringf.Besch."),
                U("NSchG"), U("17% Regel."), U("Bonus"), U("fallw.besch."), U("Ferialang.")};
    case Beschaeftigt:
        return {U("Besch.Tage"), U("Tätigkeit"), U("Arbeitsstätte PLZ:"), U("Arbeitsstätte Ort:"),
                U("Arbeitsstätte Politische Gemeinde"), U("Arbeitsstätte Straße"), U("Arbeitsstätte HausNrVon"),
                U("Arbeitsstätte HausNrBis"), U("Arbeitsstätte Stiege"), U("Arbeitsstätte TürTop"),
                U("Arbeitsstätte Gemeindekennziffer"), U("fallw.besch. Mo/Tage"), U("Stunden monatl."),
                U("teilzeitbesch."), U("Kollektivvertrag"), U("Tabakmonopolgesetz"), U("Mit DG verh."),
                U("mit DG verwandt"), U("beteiligt"), U("Abf. neu ab"), U("Basis MV"), U("UrlKrK zust.")};
    case Steuern:
        return {U("Alleinv."), U("Anzahl Kinder"), U("LSt.abziehen"), U("KomSt."), U("DB"), U("DZ"), U("U-Bahnabg."),
                U("Zulagenart"), U("Landarb.Freib.")};
    case Freibetraege:
        return {U("Pendlerfreib."), U("Pendlerfreib. bis"), U("Freibetragsbesch."), U("Kirchenbeitr.")};
    case Ueberstunden:
        return {U("Basis ÜbSt."), U("so.ÜbSt. inkl.Zulage"), U("so.ÜbSt. frei"), U("so.ÜbSt. pfl."),
                U("Basis Mehrarb."), U("% Mehrarb."), U("% TZ-Mehrarb.")};
    case Kostenstellen:
        return {U("KoSt#%#KoSt#%# (max. 9x)")};
    case Zahlung:
        return {U("Name der Bank"), U("BLZ"), U("Kontonummer"), U("Entgelt fällig am")};
    case Sachbezug:
        return {U("Sachbezug#Betrag#Pflichten#(max. 3x)")};
    case Altersteilzeit:
        return {U("Lohnausgleich"), U("Bezug lfd.vorher"), U("Bezug SZ vorher")};
    case Einbehalte:
        return {U("Akonto"), U("Betrag"), U("einbeh.bis"), U("Exekution"), U("Betrag"), U("einbeh.bis"),
                U("Einbehalt3"), U("Betrag"), U("einbeh.bis"), U("Einbehalt4"), U("Betrag"), U("einbeh.bis"),
                U("Gewerkschaft"), U("BRU"), U("BRU %"), U("Zukunftssicherung §3/15a"),
                U("Zukunfssicherung §3/15a SV pfl.")};
    case Lohnarten:
        return {U("ÜbSt.Pausch. frei"), U("ÜbSt.Pausch. pfl."), U("Lohnart"), U("Menge"), U("Betrag"), U("Lohnart"),
                U("Menge"), U("Betrag"), U("Lohnart"), U("Menge"), U("Betrag")};
    case SZ:
        return {U("Basis SZ-Berechn."), U("Vorbezüge lfd."), U("Vorbezüge SZ"), U("Vorbez. freiw.Abf.")};
    case Notizen:
        return {U("Telefon"), U("E-Mail")};
    case Lehrzeit:
        return {U("Lehrzeit bis"), U("Dauer der Lehrzeit"), U("Anspruch Hilfsarb."), U("akt.SV-Gruppe")};
    case kGruppenAnzahl:
        break;
    }
    return {};
}

// Whether the group is written: in the re-entry mode only the groups up to the dates.
bool Geschrieben(const Auswahl& a, int g)
{
    if (!a.gruppen[g])
        return false;
    // Relies on the enum order: groups numbered after EinAus drop out of the re-entry mode even
    // when they are ticked.
    return !a.mitWiedereintritten || g <= EinAus;
}

// Each branch has to write exactly kSpalten[g] cells in the order of GruppenKopf, also when it has
// no data. One cell too few would put the rest of the employee's line under the wrong headings.
void GruppeSchreiben(Zellen& c, Gruppe g, const Eingaben& e)
{
    const StammdatenZeile& z = *e.zeile;
    switch (g) {
    case Anschrift:
        c.text(z.Titel);
        // Anything but "1" at position 53, a missing position included, gives "Frau".
        c.text(Option(z, 53) == u"1" ? QStringLiteral("Herr") : QStringLiteral("Frau"));
        c.text(z.Strasse);
        c.text(z.Landeskennzeichen);
        c.text(z.PLZ);
        c.text(z.Ort);
        c.text(e.nachschlagen.staat);
        break;
    case Versicherungsnummer:
        c.text(z.Versicherungsnummer);
        break;
    case Beschaeftigungsart:
        c.zahl(z.Beschaeftigungsart);
        c.zahl(z.Betrieb);
        break;
    case EinAus:
        c.datum(z.Eintrittsdatum);
        c.datum(z.Austrittsdatum);
        break;
    case BezugNeuerBezug:
        c.betrag(z.Gehalt);
        c.betrag(z.Stundensatz);
        c.betrag(z.KVLohn);
        c.datum(z.NeuerBezugAb);
        c.betrag(z.NeuerBezug);
        break;
    case Krankenkasse:
        if (z.SVGruppe <= 0) {
            c.leer(12);
            break;
        }
        c.text(QString::number(z.Krankenkasse) + QStringLiteral(" / ") + z.KontonummerKrankenkasse);
        c.text(e.nachschlagen.svGruppe);
        // The positions follow the headings and not their own numbers: 3 comes last for
        // "Ferialang.". Position 9 is left out here because the group Beschaeftigt evaluates it
        // for its last cell.
        for (int stelle : {1, 2, 4, 5, 6, 7, 8, 10, 11, 3})
            c.text(Option(z, stelle));
        break;
    case Beschaeftigt: {
        static const char* const kTage[] = {"MO ", "DI ", "MI ", "DO ", "FR ", "SA ", "SO "};
        QString tage;
        // Positions 80 to 86 stand for Monday to Sunday. With "1" at 80 and 82 the cell receives
        // "MO MI ".
        for (int i = 0; i < 7; ++i)
            if (Option(z, 80 + i) == u"1")
                tage += QLatin1String(kTage[i]);
        c.text(tage);
        c.text(z.Funktion);
        // A positive ID alone is not enough: Ausgeben passes null when no work place has that ID,
        // and then nine empty cells take the place of the address.
        const clsArbeitsstaette* a = z.ID_Arbeitsstaette > 0 ? e.arbeitsstaette : nullptr;
        if (a) {
            c.text(a->PLZ());
            c.text(a->Ort());
            c.text(a->PolitischeGemeinde());
            c.text(a->Strasse());
            c.text(a->HausnummerVon());
            c.text(a->HausnummerBis());
            c.text(a->Stiege());
            c.text(a->TuerTop());
            c.text(a->Gemeindekennziffer());
        } else {
            c.leer(9);
        }
        c.text(z.MonatFallweise > 0 ? QString::number(z.MonatFallweise) + QStringLiteral(" - ") + z.FallweiseBeschaeftigt
                                    : QString());
        c.wert(vb::CStr(z.StundenMonatlich));
        c.text(Option(z, 42));
        c.text(z.Kollektivvertrag);
        c.text(Option(z, 78));
        c.text(Option(z, 77));
        c.text(z.WieVerwandt);
        c.text(z.WieBeteiligt);
        // Without a matching entry this is a default Abfertigung, so both cells are still written
        // and the column count holds.
        Abfertigung abf = AbfertigungNeu(z);
        c.datum(abf.ab);
        c.betrag(abf.basis);
        // Kind 3 always gives 1, kind 2 takes the switch at position 9, and the other kinds give
        // 0.
        int urlkrk = z.Beschaeftigungsart == 3 ? 1 : z.Beschaeftigungsart == 2 ? Ganzzahl(Option(z, 9)) : 0;
        c.zahl(urlkrk);
        break;
    }
    case Steuern:
        c.text(Option(z, 31));
        // The number of children comes from the year values and not from the record, so
        // JahreswerteErmitteln must have run for this employee.
        c.zahl(e.jahreswerte.anzahlKinder);
        for (int stelle : {32, 34, 35, 36, 37, 38, 39})
            c.text(Option(z, stelle));
        break;
    case Freibetraege:
        c.betrag(z.Pendlerfreibetrag);
        c.datum(z.PendlerfreibetragBis);
        c.betrag(e.jahreswerte.freibetragsbescheid);
        c.betrag(e.jahreswerte.kirchenbeitrag);
        break;
    case Ueberstunden:
        c.betrag(z.BasisUeberstunden);
        c.betrag(z.SonstigeUeberstunden);
        c.betrag(z.DavonSteuerfrei);
        c.betrag(z.DavonSteuerpflichtig);
        c.betrag(z.BasisMehrarbeit);
        c.betrag(z.ProzentsatzMehrarbeit);
        c.betrag(z.ProzentsatzTZMehrarbeit);
        break;
    case Kostenstellen: {
        QString zelle;
        QStringList diverses = z.Diverses.split(u'#');
        // Section 0 of Diverses holds "number+share*" items. All centres share one cell, so their
        // count does not change the columns: items for centres 10 and 20 become
        // "10#share#20#share#". Items with a number of 0 or less are dropped.
        for (const QString& posten : Posten(Feld(diverses, 0), u'*')) {
            QStringList f = posten.split(u'+');
            if (Ganzzahl(Feld(f, 0)) <= 0)
                continue;
            zelle += Feld(f, 0) + u'#' + basLohn::BetragFormatieren(basLohn::CentInBetrag(Feld(f, 1))) + u'#';
        }
        c.text(zelle);
        break;
    }
    case Zahlung: {
        if (z.BLZ > 0) {
            c.text(z.Bank);
            c.zahl(z.BLZ);
            c.text(z.Kontonummer);
        } else {
            c.leer(3);
        }
        // mid counts from 0, so these are positions 87 and 88, directly behind the weekday
        // switches. A 15 is written as "15."; 0 leaves the cell empty.
        int tag = Ganzzahl(z.Einstellungen.mid(86, 2));
        c.wert(tag != 0 ? QString::number(tag) + u'.' : QString());
        break;
    }
    case Sachbezug: {
        const std::array<const QString*, 3> texte = {&z.TextSachbezug0, &z.TextSachbezug1, &z.TextSachbezug2};
        const std::array<double, 3> betraege = {z.BetragSachbezug0, z.BetragSachbezug1, z.BetragSachbezug2};
        const std::array<const QString*, 3> pflichten = {&z.PflichtenSachbezug0, &z.PflichtenSachbezug1,
                                                         &z.PflichtenSachbezug2};
        QString zelle;
        // Entries without an amount are skipped without a placeholder: amounts 100, 0 and 50 give
        // the first and third entry side by side in the one cell.
        for (int n = 0; n < 3; ++n)
            if (betraege[n] != 0)
                zelle += *texte[n] + u'#' + basLohn::BetragFormatieren(betraege[n]) + u'#' + *pflichten[n] + u'#';
        c.text(zelle);
        break;
    }
    case Altersteilzeit:
        c.betrag(z.AltersteilzeitLohnausgleich);
        c.betrag(z.AltersteilzeitSVVorher);
        c.betrag(z.AltersteilzeitSZVorher);
        break;
    case Einbehalte: {
        c.text(QStringLiteral("Akonto"));
        c.betrag(z.EinbehaltBetrag0);
        c.datum(z.EinbehaltBis0);
        c.text(QStringLiteral("Exekution"));
        c.betrag(z.EinbehaltBetrag1);
        c.datum(z.EinbehaltBis1);
        // The first two deductions have fixed names; from here on the name is taken from the
        // record, under the headings "Einbehalt3" and "Einbehalt4".
        c.text(z.EinbehaltText2);
        c.betrag(z.EinbehaltBetrag2);
        c.datum(z.EinbehaltBis2);
        c.text(z.EinbehaltText3);
        c.betrag(z.EinbehaltBetrag3);
        c.datum(z.EinbehaltBis3);
        c.betrag(z.Gewerkschaft);
        c.betrag(z.BRU);
        c.text(Option(z, 27));
        QStringList diverses = z.Diverses.split(u'#');
        // Sections 5 and 7 of Diverses, counted from 0. Feld gives an empty text when the record
        // has fewer sections, so older or shorter texts do not break the access.
        c.wert(vb::CStr(basLohn::CentInBetrag(Feld(diverses, 5))));
        c.zahl(basLohn::SchalterAnStelle(Feld(diverses, 7), 1));
        break;
    }
    case Lohnarten: {
        // Item 0 holds the two overtime lump sums and the later items hold the wage types, which
        // is why the loop below starts at 1.
        QStringList posten = Posten(z.Lohnarten, u'#');
        QString erster = Feld(posten, 0);
        // A first item of fewer than three characters counts as not filled in; its two cells are
        // left empty.
        if (z.Lohnarten.size() < 3 || erster.size() < 3) {
            c.leer(2);
        } else {
            QStringList f = erster.split(u'+');
            c.betrag(basLohn::CentInBetrag(Feld(f, 0)));
            c.betrag(basLohn::CentInBetrag(Feld(f, 1)));
        }
        int geschrieben = 0;
        // The file has room for three wage types. Items of three characters or fewer are passed
        // over without using up a place, and filled items after the third are not written.
        for (int i = 1; i < posten.size() && geschrieben < 3; ++i) {
            if (posten[i].size() <= 3)
                continue;
            QStringList f = posten[i].split(u'+');
            c.text(Feld(f, 0));
            c.betrag(basLohn::CentInBetrag(Feld(f, 1)));
            c.betrag(basLohn::CentInBetrag(Feld(f, 2)));
            ++geschrieben;
        }
        // Pads to nine cells: with one wage type written, 3 * (3 - 1) = 6 empty cells follow.
        c.leer(3 * (3 - geschrieben));
        break;
    }
    case SZ:
        c.betrag(z.BasisSZBerechnung);
        c.betrag(e.jahreswerte.vorbezuegeLaufend);
        c.betrag(e.jahreswerte.vorbezuegeSZ);
        // For years from 2005 on the figure comes from the year values, for earlier ones from the
        // field in the record.
        c.betrag(e.abrechnungsjahr >= 2005 ? e.jahreswerte.vorbezuegeFreiwilligeAbfindungen
                                           : z.VorbezuegeFreiwilligeAbfindungen);
        break;
    case Notizen:
        c.text(z.Telefon);
        c.text(z.EMail);
        break;
    case Lehrzeit: {
        // Both conditions are needed: the group is 0 when none was found for the accounting month,
        // and without a valid end date Nachschlagen does not look for one.
        if (e.nachschlagen.lehrlingsgruppe == 0 || !z.Lehrzeitende.isValid()) {
            c.leer(4);
            break;
        }
        c.datum(z.Lehrzeitende);
        static const char* const kDauer[] = {"2 Jahre", "2 1/2 Jahre", "3 Jahre", "3 1/2Jahre", "4 Jahre"};
        int dauer = Ganzzahl(z.LehrzeitdauerUndGruppe.left(1));
        // The first character selects the text, 1 for "2 Jahre" up to 5 for "4 Jahre". The range
        // test stands before at(0), so that an empty text, whose number is 0, never reaches the
        // character access.
        c.text(dauer >= 1 && dauer <= 5 && z.LehrzeitdauerUndGruppe.at(0).isDigit() ? QLatin1String(kDauer[dauer - 1])
                                                                                     : QString());
        c.text(Option(z, 28));
        c.text(e.nachschlagen.lehrlingsgruppeCode);
        break;
    }
    case kGruppenAnzahl:
        break;
    }
}

// The re-entry lines: one per period of the year; `anfang` holds the cells before the dates.
QString PeriodenZeilen(const StammdatenZeile& z, const QString& anfang, int spaltenVorher, int jahr)
{
    // A text this short holds no period, and the employee then gets no line at all, not even one
    // with number and name.
    if (z.Unterbrechungen.size() <= 5)
        return QString();
    // Dates are compared and subtracted as day numbers, which is why the limits of the year are
    // converted too.
    const int jahresbeginn = basSubAllg::DatumAlsZahl(QDate(jahr, 1, 1));
    const int jahresende = basSubAllg::DatumAlsZahl(QDate(jahr, 12, 31));
    QString ergebnis;
    QString aktuell = anfang;
    // Starts with the employee's own entry date. The first period with code 1 is therefore shown
    // from that date and not from its own start, unless a line was written before it, which sets
    // this to 0.
    int offenerBeginn = z.Eintrittsdatum.isValid() ? basSubAllg::DatumAlsZahl(z.Eintrittsdatum) : 0;
    int festerBeginn = 0;
    bool offen = false;
    int letzterAustritt = 0;
    int letzterCode = 0;

    auto zeile = [&](int beginn, int austritt) {
        int ende = austritt > 0 ? austritt : jahresende;
        // Both end days count, and days before 1 January are cut off: 3 to 5 March gives 3 days,
        // an entry in the previous year with an exit on 10 January gives 10. Without an exit the
        // count runs to 31 December, while the exit cell stays empty.
        int tage = ende - std::max(beginn, jahresbeginn) + 1;
        Zellen c;
        c.zeile() = aktuell;
        c.datum(basSubAllg::ZahlAlsDatum(double(beginn)));
        c.wert(austritt > 0 ? Datum(basSubAllg::ZahlAlsDatum(double(austritt))) : QString());
        c.zahl(tage);
        ergebnis += c.zeile() + kZeilenende;
        // Closes the open stretch, so that a later period with code 1 begins with its own start
        // again.
        offenerBeginn = 0;
        offen = false;
        // Number, name and the groups before the dates appear in the first line only. Later lines
        // carry as many tabs as those cells had, so their dates stay under the right headings.
        aktuell = kTab.repeated(spaltenVorher);
    };

    for (const QString& periode : Posten(z.Unterbrechungen, u'#')) {
        QStringList f = periode.split(u'+');
        int eintritt = Ganzzahl(Feld(f, 1));
        int austritt = Ganzzahl(Feld(f, 2));
        int code = Ganzzahl(Feld(f, 4));
        // Periods that ended before the year are left out. An exit of 0 means there is none, so it
        // must not be taken for an early date.
        if (austritt != 0 && austritt < jahresbeginn)
            continue;
        letzterAustritt = austritt;
        letzterCode = code;
        // Any code but 1 writes the period at once with its own dates. Code 1 only remembers where
        // the stretch began and leaves the writing to a later step.
        if (code != 1) {
            zeile(eintritt, austritt);
        } else {
            // A start already known is kept, so consecutive periods with code 1 merge into one
            // stretch that begins with the first of them.
            if (offenerBeginn == 0)
                offenerBeginn = eintritt;
            festerBeginn = offenerBeginn;
            offen = true;
        }
    }
    // `offen` is still set only when the last period taken had code 1, since writing a line clears
    // it. The exit is then passed as 0: an empty exit cell and days up to the end of the year.
    if (offen)
        zeile(festerBeginn, letzterCode == 1 ? 0 : letzterAustritt);
    return ergebnis;
}

} // namespace

Auswahl Auswahl::Alle()
{
    Auswahl a;
    // Ticks the groups only; the choice about re-entries keeps the default of the struct.
    a.gruppen.fill(true);
    return a;
}

QStringList Kopfzellen(const Auswahl& auswahl)
{
    // These three cells are written for every selection; Zeilen counts them as the starting value
    // of spaltenVorher.
    QStringList k = {QStringLiteral("DN-Nr."), QStringLiteral("Zuname"), QStringLiteral("Vorname")};
    for (int g = 0; g < kGruppenAnzahl; ++g) {
        if (!Geschrieben(auswahl, g) || (auswahl.mitWiedereintritten && g == Notizen))
            continue;
        QStringList kopf = GruppenKopf(Gruppe(g), auswahl.mitWiedereintritten);
        // Checks in debug builds that headings and kSpalten agree, with one more for "Tage" in the
        // re-entry mode. Release builds skip it, so a mismatch would show there only as shifted
        // columns.
        Q_ASSERT(kopf.size() == kSpalten[g] + (auswahl.mitWiedereintritten && g == EinAus ? 1 : 0));
        k += kopf;
    }
    return k;
}

QString Kopfzeile(const Auswahl& auswahl)
{
    QString zeile;
    // The last heading gets a tab too, matching the lines from Zellen.
    for (const QString& k : Kopfzellen(auswahl))
        zeile += k + kTab;
    return zeile + kZeilenende;
}

QString Zeilen(const Eingaben& e, const Auswahl& auswahl)
{
    // The record must be set; Zeilen and GruppeSchreiben dereference it without a test.
    const StammdatenZeile& z = *e.zeile;
    Zellen c;
    c.zahl(z.DNNummer);
    c.text(z.Zuname);
    c.text(z.Vorname);
    // Counts the cells in front of the dates for PeriodenZeilen. With Anschrift and
    // Versicherungsnummer ticked it ends at 3 + 7 + 1 = 11.
    int spaltenVorher = 3;
    for (int g = 0; g < EinAus; ++g) {
        if (!auswahl.gruppen[g])
            continue;
        GruppeSchreiben(c, Gruppe(g), e);
        spaltenVorher += kSpalten[g];
    }
    // The result may be empty or several lines, each already closed by its line end, so nothing
    // may be appended here.
    if (auswahl.mitWiedereintritten)
        return PeriodenZeilen(z, c.zeile(), spaltenVorher, e.abrechnungsjahr);
    for (int g = EinAus; g < kGruppenAnzahl; ++g)
        if (auswahl.gruppen[g])
            GruppeSchreiben(c, Gruppe(g), e);
    return c.zeile() + kZeilenende;
}

Abfertigung AbfertigungNeu(const StammdatenZeile& z)
{
    Abfertigung a;
    QString abschnitt = z.Diverses.split(u'#').value(2);
    // The switch at position 89 must be on and section 2 must have at least six characters;
    // otherwise the default values go back.
    if (Option(z, 89) != u"1" || abschnitt.size() < 6)
        return a;
    // The first character of the section is not part of the list, hence mid(1). The items read
    // "employment number+date+basis", and only those of the employee's current employment count.
    // Should several match, the last one sets the date.
    for (const QString& posten : Posten(abschnitt.mid(1), u'*')) {
        QStringList f = posten.split(u'+');
        if (Ganzzahl(Feld(f, 0)) != z.BeschaeftigungNummer)
            continue;
        a.ab = basSubAllg::ZahlAlsDatum(Feld(f, 1));
        // Only a raw value above 10 counts as a basis: 10 is ignored, 11 is taken. An ignored
        // value leaves the basis as it was.
        if (vb::Val(Feld(f, 2)) > 10)
            a.basis = basLohn::CentInBetrag(Feld(f, 2));
    }
    return a;
}

Nachschlagewerte Nachschlagen(const StammdatenZeile& z, int monat, int jahr)
{
    Nachschlagewerte n;
    n.staat = basKrankenkassen::StaatBezeichnung(z.Staat, 0, false);
    if (z.SVGruppe > 0) {
        // The stored group is adjusted to the employee's age in the accounting month before its
        // name is looked up. An index outside the table leaves the name unset.
        int gruppe = basKrankenkassen::SVGruppeNachAlter(z.DNNummer, z.SVGruppe, monat, jahr);
        if (gruppe >= 0 && gruppe < int(gBeitragsgruppe.size()))
            n.svGruppe = gBeitragsgruppe[gruppe];
    }
    if (z.Lehrzeitende.isValid()) {
        // Filled by reference in the call below. It is stored even when the table has no such
        // entry; the apprentice columns are then written, but without a group code.
        int gruppe = 0;
        basKrankenkassen::LehrlingsgruppeErmitteln(z.Lehrzeitende, z.LehrzeitdauerUndGruppe, monat, jahr, gruppe);
        n.lehrlingsgruppe = gruppe;
        if (gruppe > 0 && gruppe < int(gBeitragsgruppe.size()))
            n.lehrlingsgruppeCode = gBeitragsgruppe[gruppe];
    }
    return n;
}

Jahreswerte JahreswerteErmitteln(const StammdatenZeile& z, int jahr)
{
    Jahreswerte w;
    // The evaluation takes no record, so this employee's text has to be in the global before the
    // call. The two globals are read directly after it, before the next employee can change them.
    gDNJahresueberschreitend = z.JahresueberschreitendeEintragungen;
    bool vorDezember = false;
    basStammdaten::JahresueberschreitendeEintragungenAuswerten(int16_t(jahr), int16_t(z.DNNummer), vorDezember,
                                                               w.kirchenbeitrag, w.freibetragsbescheid,
                                                               w.vorbezuegeLaufend, w.vorbezuegeSZ);
    w.anzahlKinder = gAnzahlKinder;
    w.vorbezuegeFreiwilligeAbfindungen = gVorbezuegeFreiwilligeAbfindungen;
    return w;
}

void Ausgeben(const QString& ziel, const std::vector<int>& dnNummern, const Auswahl& auswahl)
{
    // Read once for the whole export. The loop hands out pointers into this map, which stay valid
    // because nothing is added or removed after it is filled.
    std::map<int, clsArbeitsstaette> arbeitsstaetten;
    for (const clsArbeitsstaette& a : ArbeitsstaettenLesen())
        arbeitsstaetten.emplace(a.ID(), a);

    QString text = Kopfzeile(auswahl);
    {
        Datenbank db(gVerbindungOrdnerDB);
        for (int nummer : dnNummern) {
            Abfrage q(db, QStringLiteral("SELECT * FROM Stammdaten WHERE DNNummer = ?"));
            q.bind(nummer).ausfuehren();
            // A number without a record ends the whole export. As the file is written only after
            // the loop, nothing has reached the disk by then.
            if (!q.naechste())
                throw vb::Laufzeitfehler(3021, QStringLiteral("Kein aktueller Datensatz."));
            StammdatenZeile z = StammdatenZeilen::AusDatensatz(q.q().record());
            q.beenden();
            Eingaben e;
            // Points to this round's local record, so `e` must not outlive the round.
            e.zeile = &z;
            auto it = arbeitsstaetten.find(z.ID_Arbeitsstaette);
            e.arbeitsstaette = it != arbeitsstaetten.end() ? &it->second : nullptr;
            e.abrechnungsjahr = gAbrechnungsjahr;
            e.jahreswerte = JahreswerteErmitteln(z, gAbrechnungsjahr);
            e.nachschlagen = Nachschlagen(z, gAbrechnungsmonat, gAbrechnungsjahr);
            text += Zeilen(e, auswahl);
        }
    }
    QByteArray bytes = vb::TextKodieren(text, vb::Zeichensatz::Windows1252);
    // The text goes out in one piece, with access for the owner only. A result other than 0 is the
    // error number and is passed on together with the path.
    if (const int nummer = Pfade::DateiSchreiben(ziel, bytes, Pfade::Dateischutz::NurEigentuemer))
        throw Pfade::Dateifehler(nummer, ziel);
}

Freigabe GruppenFreigeben(bool einAus, bool mit)
{
    // The re-entry choice makes sense only while the dates are ticked. With both set, the
    // dependent groups are locked and cleared; with the dates alone, everything stays available.
    Freigabe f;
    f.optionenAktiv = einAus;
    f.abhaengigeAktiv = !(einAus && mit);
    f.abhaengigeLeeren = einAus && mit;
    return f;
}

bool Abhaengig(Gruppe g)
{
    switch (g) {
    case Anschrift:
    case Versicherungsnummer:
    case Beschaeftigungsart:
    case EinAus:
    case Notizen:
    case kGruppenAnzahl:
        return false;
    // A group newly added to the enum counts as dependent until it is listed above.
    default:
        return true;
    }
}

} // namespace Stammdatenausgabe

namespace Stammdatenausgabe {

QStringList Felderliste()
{
    auto U = [](const char* s) { return QString::fromUtf8(s); };
    const QString ja = U("0= Nein, 1= Ja");
    // Here `mit` joins a field and its explanation with a tab; it has nothing to do with the
    // re-entry flag of the same name.
    auto mit = [](const QString& feld, const QString& erklaerung) { return feld + u'\t' + erklaerung; };
    QStringList z;
    // Appends a block to z and an empty row as a separator; the last block passes false, so the
    // list does not end in an empty row. The texts are independent of GruppenKopf, so a changed
    // column has to be entered here by hand as well.
    auto abschnitt = [&](std::initializer_list<QString> zeilen, bool leerzeile = true) {
        for (const QString& s : zeilen)
            z << s;
        if (leerzeile)
            z << QString();
    };
    const QString pflicht = U("Pflichtfeld");
    abschnitt({mit(U("DN-Nummer"), pflicht), mit(U("Zuname"), pflicht), mit(U("Vorname"), pflicht)});
    abschnitt({U("ANSCHRIFT, Titel etc.:"), U("Titel"), mit(U("Anrede"), U("H= Herr, F= Frau")), U("Straße"), U("Land"),
               U("PLZ"), U("Ort"), U("Staatsangehörigkeit")});
    abschnitt({U("Vers.Nr."), U("Beschäftigungsart"), U("Betrieb"), U("Eintrittsdatum"), U("Austrittsdatum")});
    abschnitt({U("BEZUG, NEUER BEZUG:"), U("Monatsbezug"), U("Stundensatz"), U("KV-Lohn"), U("Neuer Bezug ab"),
               U("Neuer Bezug")});
    abschnitt({U("REGISTER \"SV\""), U("Krankenkasse / Kto.Nr."), U("SV-Gruppe"), mit(U("KU"), ja), mit(U("WB"), ja),
               mit(U("IESG"), ja), mit(U("Schlechtwetter"), ja), mit(U("geringf.besch."), ja), mit(U("NSCHG"), ja),
               mit(U("SZ 17%-Reg."), ja), mit(U("Bonus"), ja), mit(U("fallweise beschäftigt"), ja),
               mit(U("Ferialangest."), ja)});
    const QString wie = U("wenn zutreffend, wie");
    abschnitt({mit(U("Beschäftigungstage"), U("MO, DI, ... (wenn zutreffend)")), U("Tätigkeit"), U("Arbeitsstätte PLZ"),
               U("Arbeitsstätte Ort"), U("Arbeitsstätte Polit. Gemeinde"), U("Arbeitsstätte Straße"),
               U("Arbeitsstätte Hausnummer von"), U("Arbeitsstätte Hausnummer bis"), U("Arbeitsstätte Stiege"),
               U("Arbeitsstätte TürTop"), U("Arbeitsstätte Gemeindekennziffer"),
               mit(U("fallweise beschäftigt"), U("Mo, Tage zweistellig")), U("Stunden monatlich"),
               mit(U("teilzeitbeschäftigt"), ja), U("Kollektivvertrag"), mit(U("DN nach Tabakmonopolgesetz"), ja),
               mit(U("Mit DG verheiratet"), ja), mit(U("mit DG verwandt"), wie), mit(U("beteiligt"), wie),
               U("Abfertigung neu ab"), U("Basis Mitarbeitervorsorgebeitrag"),
               mit(U("UrlKrK. zuständig  für Abf."), ja)});
    abschnitt({U("REGISTER \"STEUERN\""), mit(U("Alleinverd./-erzieher"), ja), U("Anzahl Kinder"),
               mit(U("Lohnsteuer abziehen"), ja), mit(U("KSt."), ja), mit(U("DB"), ja), mit(U("DZ"), ja),
               mit(U("U-Bahn"), ja), mit(U("Zulagenart"), U("0= frei bis 360, 1= frei bis 540 Euro")),
               mit(U("Landarbeiterfreibetrag"), ja)});
    abschnitt({U("FREIBETRÄGE:"), U("Pendlerfreibetrag"), U("Pendlerfreibetrag bis"), U("Freibetragsbescheid, Betrag"),
               U("Kirchen-/Gewerkschaftsbeiträge")});
    abschnitt({U("DIVERSES:"), U("a) Überstunden / Mehrarbeit:"), U("Basis Überstunden"), U("sonst.Übst. inkl.Zulage"),
               U("steuerpfl.Teil sonst.ÜbSt."), U("steuerfreier Teil so.ÜbSt."), U("Basis Mehrarbeit"),
               U("% Mehrarbeit"), U("% TZ-Mehrarbeit")});
    abschnitt({mit(U("Kostenstellen"), U("Nr./%/ Nr./% ...")), mit(U("Sachbezüge"), U("Sachbezug/Betrag/Pflichten (3x)"))});
    abschnitt({U("b) Zahlung des Bezuges:"), U("Name der Bank"), U("BLZ"), U("Kontonummer"), U("Entgelt fällig am")});
    abschnitt({U("Lohnausgleich"), U("Bezug lfd. vorher"), U("Bezug SZ vorher")});
    abschnitt({U("EINBEHALTE:"), U("Akonto"), U("Betrag"), U("einbehalten bis"), U("Exekution"), U("Betrag"),
               U("einbehalten bis"), U("Einbehalt3"), U("Betrag"), U("einbehalten bis"), U("Einbehalt4"), U("Betrag"),
               U("einbehalten bis"), U("Gewerkschaft"), U("BRU"), mit(U("BRU %"), U("1= BRU nach % rechnen")),
               U("Zukunftssicherung §3/15a"), mit(U("Zukunftssicherung SV pfl."), U("0= SV frei, 1= SV pfl."))});
    abschnitt({U("LOHNARTEN:"), U("ÜbSt.Pauschale frei"), U("ÜbSt.Pauschale pflichtig"), U("Lohnart"), U("Menge"),
               U("Betrag"), U("Lohnart"), U("Menge"), U("Betrag"), U("Lohnart"), U("Menge"), U("Betrag")});
    abschnitt({U("SZ:"), U("Basis SZ-Berechnung"), U("Vorbezüge lfd."), U("Vorbezüge SZ"), U("Vorbezüge freiw. Abf.")});
    abschnitt({U("NOTIZEN:"), U("Telefon"), U("E-mail")});
    abschnitt({U("LEHRLING:"), U("Lehrzeit bis"), U("Dauer der Lehrzeit"), mit(U("Anspruch auf Hilfsarb.Lohn"), ja),
               U("aktuelle SV-Gruppe")},
              false);
    return z;
}

} // namespace Stammdatenausgabe
