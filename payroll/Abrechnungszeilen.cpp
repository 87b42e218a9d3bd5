/*
 * Builds the line table of the pay slip from the month record and a set of run values. AusZustand
 * gathers the run values from the run's state and the loaded master tables; ZeilenBilden then
 * appends the lines in print order, earnings before deductions, each under its own condition.
 * DruckZeilen flattens the finished table into TAB-ended cells for the stored slip. The month
 * record is not only read: formatting an amount can round the very field it is given, which is why
 * it is passed as a changeable reference.
 */
#include "payroll/Abrechnungszeilen.h"

#include "accounts/Kilometergeld.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/DienstnehmerLadenRegeln.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basAbrechnungHilfen.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

using basLohn::BetragFormatieren;
using basLohn::BetragFormatierenDouble;
using basLohn::ZahlAusText;
using basSubAllg::ZahlFormatieren;

namespace Abrechnungszeilen {

namespace {

// For captions with umlauts or a paragraph sign, whose narrow literals hold UTF-8 bytes; read as
// Latin-1, each such character would turn into two.
QString U(const char* s) { return QString::fromUtf8(s); }

// Character k (1 = first) of a settings text; a blank when the text is shorter.
QChar Zeichen(const QString& s, int k) { return k >= 1 && k <= s.size() ? s.at(k - 1) : QChar(u' '); }

// Two is the least width: 7 gives "07", while 123 stays "123".
QString Zweistellig(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Collects the table while ZeilenBilden runs. Lines are only appended, so the order of the calls
// is the order on the slip.
class Aufbau {
public:
    Zeilentabelle t;
    // The reference points into the table and must not be kept over the next call, which may move
    // the lines. Fill one line completely before adding another.
    Zeile& neu()
    {
        t.zeilen.emplace_back();
        return t.zeilen.back();
    }
    // The short form of a line: caption in column 1, amount in column 6, remark in column 7.
    // Columns 2 to 5 stay empty but still count as cells when the table is flattened.
    void zeile(const QString& text, const QString& betrag, const QString& vermerk = QString())
    {
        Zeile& z = neu();
        z[1] = text;
        z[6] = betrag;
        z[7] = vermerk;
    }
    // A termination compensation: its special-payment share beside the amount when there is one
    // and the period shows it, the claim period as the remark. The amounts shown are rounded in the
    // month record.
    void entschaedigung(const QString& text, double& szAnteil, double& betrag, const QString& zeitraum, bool mitSZAnteil)
    {
        Zeile& z = neu();
        z[1] = text;
        // Column 5 shows a part of the amount in column 6, not something to be added to it. A
        // share of zero leaves columns 3 and 5 empty.
        if (mitSZAnteil && szAnteil > 0) {
            z[3] = QStringLiteral("SZ-Anteil");
            z[5] = BetragFormatieren(szAnteil);
        }
        z[6] = BetragFormatieren(betrag);
        z[7] = zeitraum;
    }
};

// The marker of a catalogue pay line from its two flags; "" for any other pair.
QString KatalogKennzeichen(int n, const QString& dnKennzeichen)
{
    // A number outside the catalogue leaves both flags empty, so none of the pairs below matches
    // and the remark stays empty.
    const QString lst = n >= 0 && n < kLohnartenAnzahl ? gLohnartLohnsteuer[n] : QString();
    const QString sv = n >= 0 && n < kLohnartenAnzahl ? gLohnartSV[n] : QString();
    if (lst == u"J" && sv == u"J")
        return dnKennzeichen;
    if (lst == u"J" && sv == u"N")
        return kJaNein;
    if (lst == u"N" && sv == u"J")
        return kNeinJa;
    if (lst == u"N" && sv == u"N")
        return kNeinNein;
    return QString();
}

// The remark of a termination compensation: begin, end and the day count ("" of the count when
// the typed end is no date).
// Up to 06/2008 the remark names the end of the claim alone ("Ende Anspr: 31.12").
QString Anspruchszeitraum(const QString& beginn, const QDate& bis, const QString& anhang, bool vonBis)
{
    if (!vonBis)
        return QStringLiteral("Ende Anspr: ") + basLohn::DatumFormatieren(bis).left(5) + anhang;
    // Five characters keep day and month. A claim from 01.07.2010 to 31.12.2010 with the appended
    // count reads "01.07-31.12 (184 Tg.)".
    return beginn.left(5) + u'-' + basLohn::DatumFormatieren(bis).left(5) + anhang;
}

// Counts calendar days with both ends included: 01.03. to 31.03. is a distance of 30 days and
// gives " (31 Tg.)". If either text is no date the result is empty, and the remark then ends after
// the period.
QString Tageszahl(const QString& beginn, const QString& ende)
{
    const QDate b = basLohn::DatumAusText(beginn);
    const QDate e = basLohn::DatumAusText(ende);
    if (!b.isValid() || !e.isValid())
        return QString();
    return QStringLiteral(" (") + QString::number(b.daysTo(e) + 1) + QStringLiteral(" Tg.)");
}

} // namespace

// Both indexes count from 1. Anything outside the table reads as empty text, so a caller may ask
// for lines beyond the last one.
QString Zeilentabelle::Zelle(int zeile, int spalte) const
{
    if (zeile < 1 || zeile > Zeilenzahl() || spalte < 1 || spalte > kSpalten)
        return QString();
    return zeilen[static_cast<size_t>(zeile - 1)][static_cast<size_t>(spalte)];
}

// Empty cells get their TAB too, so each line gives the same number of cells and a cell can be
// found by counting TABs. This relies on the cells being cleaned beforehand: a TAB inside a
// caption would shift everything behind it.
QString Zeilentabelle::DruckZeilen() const
{
    QString s;
    for (const Zeile& z : zeilen)
        for (int c = 1; c <= kSpalten; ++c) {
            s += z[static_cast<size_t>(c)];
            s += u'\t';
        }
    return s;
}

// Replaces one character by one blank, so the length stays the same. The text is taken by value;
// the caller's copy changes only if the result is assigned back.
QString TextBereinigen(QString text)
{
    text.replace(u'\t', u' ');
    text.replace(u'#', u' ');
    return text;
}

// The kind is compared as text, not as a number: "3" counts as settled, "2" and the empty text do
// not. A set chkUmfang overrides the kind and brings the special-payment lines back.
bool SZBereitsAbgerechnet(const LohnkontoMonat& m, bool chkUmfang)
{
    return m.Bearbeitungsart > QStringLiteral("2") && !chkUmfang;
}

// Expects run values that are already complete, including the hourly rate, which AusZustand does
// not supply. Many amounts go to BetragFormatieren as fields of the record, so a later line that
// uses the same field sees the value as the earlier one left it. Keep that in mind when moving
// lines.
Zeilentabelle ZeilenBilden(LohnkontoMonat& m, const Laufwerte& w)
{
    Aufbau a;
    Zeilentabelle& t = a.t;

    t.szBereitsAbgerechnet = SZBereitsAbgerechnet(m, w.chkUmfang);
    // The net of what was paid out earlier: special payments less their SV and the two taxes, plus
    // voluntary settlement and invention pay. With 2000 gross, 300 SV, 100 tax and nothing else
    // the result is 1600.
    if (t.szBereitsAbgerechnet)
        t.szNettoAbgerechnet = m.normaleSZBrutto - m.SVSZ - m.LohnsteuerDiensterfindung - m.LohnsteuerNormaleSZ
                               + m.freiwilligeAbfindung + m.Diensterfindung;
    // Guards every special-payment line below, among the earnings as well as the deductions. Both
    // halves have to follow it, otherwise the slip would show a payment without its deductions or
    // the reverse.
    const bool sz = !t.szBereitsAbgerechnet;

    // The default marker for the employee's taxable lines, tax first and SV second. Without a
    // health fund (0) the SV half becomes no; without tax liability the tax half becomes no; both
    // together give kNeinNein.
    QString dn = kJaJa;
    if (m.Krankenkasse == 0)
        dn = w.mLohnsteuerpflichtig != 0 ? kJaNein : kNeinNein;
    else if (w.mLohnsteuerpflichtig == 0)
        dn = kNeinJa;
    // Has to come after the choice above, because kind 22 replaces its result whatever the fund
    // and the tax flag say.
    if (w.beschaeftigungsart == 22)
        dn = kJaNein;

    // ---- Earnings
    if (m.Gehalt != 0) {
        Zeile& z = a.neu();
        z[1] = w.mLehrling != 0 ? U("Lehrlingsentschädigung") : QStringLiteral("Gehalt/Lohn");
        // Hours and hourly rate are shown as typed, and only when the hours read as more than 0.
        // Otherwise the line carries just the amount.
        if (ZahlAusText(w.txtAnzahlStunden) > 0) {
            z[3] = w.txtAnzahlStunden;
            z[4] = QStringLiteral("Std.");
            z[5] = w.txtStundenlohn;
        }
        z[6] = BetragFormatieren(m.Gehalt);
        z[7] = dn;
    }
    if (m.Lohnausgleich > 0)
        a.zeile(QStringLiteral("Lohnausgleich"), BetragFormatieren(m.Lohnausgleich), dn);
    // Both partial-pay lines depend on hour slot 8 having no quantity. When it has one, the slot
    // can get its own line with quantity and rate in the loop below.
    if (m.StundenMenge[8] == 0 && m.TeilentgeltBetrag[0] != 0)
        a.zeile(QStringLiteral("Teilentgelt SV-pfl."), BetragFormatieren(m.TeilentgeltBetrag[0]), dn);
    if (m.StundenMenge[8] == 0 && m.TeilentgeltBetrag[1] != 0)
        a.zeile(QStringLiteral("Teilentgelt SV-frei"), BetragFormatieren(m.TeilentgeltBetrag[1]), kJaNein);

    // Decides for both compensations further down whether the remark names begin and end and
    // whether the special-payment share is shown.
    const bool vonBis = w.regeln.ZettelAnspruchVonBis;

    // Runs parallel to the hour slots 0 to 8 and to gStundenarten: the number printed in column 2,
    // empty where a slot has none. Slot 6 is skipped by the loop.
    static const char* const kStundenLohnart[9] = {"60", "73", "70", "71", "72", "", "", "69", ""};
    // The two settings work the opposite way round: character 72 switches to days with "0",
    // character 73 with "1". If the settings text is too short, Zeichen returns a blank, neither
    // matches and the unit stays hours.
    const bool tage72 = Zeichen(w.mEinstellungen, 72) == u'0';
    const bool tage73 = Zeichen(w.mEinstellungen, 73) == u'1';
    for (int i = 0; i <= 8; ++i) {
        if (i == 6 || m.StundenBetrag[i] == 0)
            continue;
        QString einheit = QStringLiteral("Std");
        if ((i == 1 && tage72) || ((i == 2 || i == 3 || i == 8) && tage73))
            einheit = QStringLiteral("Tage");
        Zeile& z = a.neu();
        z[1] = gStundenarten[static_cast<size_t>(i)];
        z[2] = QString::fromLatin1(kStundenLohnart[i]);
        z[3] = BetragFormatieren(m.StundenMenge[i]);
        z[4] = einheit;
        z[5] = BetragFormatieren(m.StundenSatz[i]);
        z[6] = BetragFormatieren(m.StundenBetrag[i]);
        z[7] = dn;
    }
    if (m.UeberstundenFrei != 0) {
        // The lump-sum caption applies only when the whole amount is the lump sum. A lump sum of
        // 100 with 50 from single hours makes 150, which differs and gets the general caption.
        const bool pauschale = m.UeberstundenFrei == m.ZusatzBetrag[lohnkonto::UeberstundenpauschaleFrei];
        // A reference rather than a copy, because the formatting below works on the field in the
        // month record.
        double& basis = w.mUeberstundenBasisSonntag == 1 ? m.BasisSoUebSt : m.BasisUeberstunden;
        QString vermerk = kNeinJa;
        if (basis > 0)
            vermerk += QStringLiteral(", Basis: ") + BetragFormatieren(basis);
        a.zeile(pauschale ? U("Überst.Pauschale frei") : U("Überstunden frei"), BetragFormatieren(m.UeberstundenFrei), vermerk);
    }
    // The taxable counterpart, with the same lump-sum test. It carries the employee's own marker
    // because no exemption applies to this part.
    if (m.UeberstundenPflichtig != 0) {
        const bool pauschale = m.UeberstundenPflichtig == m.ZusatzBetrag[lohnkonto::UeberstundenpauschalePflichtig];
        a.zeile(pauschale ? U("Überst.Pauschale pfl.") : U("Überstunden pfl."), BetragFormatieren(m.UeberstundenPflichtig), dn);
    }
    if (m.StundenMehrarbeit != 0) {
        Zeile& z = a.neu();
        z[1] = QStringLiteral("Mehrarbeit");
        z[3] = BetragFormatieren(m.StundenMehrarbeit);
        z[4] = QStringLiteral("Std");
        // The rate including its supplement: a base of 12 with 50 percent gives 12 * 50 / 100 + 12
        // = 18. It is a computed value with no field behind it, hence the variant for plain
        // doubles.
        z[5] = BetragFormatierenDouble(m.BasisMehrarbeit * m.ProzentsatzMehrarbeit / 100 + m.BasisMehrarbeit);
        z[6] = BetragFormatierenDouble(m.MehrarbeitFrei + m.MehrarbeitPflichtig);
        // When part of the extra work is free of tax, the remark names that part in place of the
        // marker; column 6 still holds the free and the taxable part together.
        z[7] = m.MehrarbeitFrei != 0 ? BetragFormatieren(m.MehrarbeitFrei) + QStringLiteral(" lohnst.frei") : dn;
    }
    if (m.StundenTZMehrarbeit != 0) {
        Zeile& z = a.neu();
        z[1] = QStringLiteral("TZ Mehrarbeit");
        z[3] = BetragFormatieren(m.StundenTZMehrarbeit);
        z[4] = QStringLiteral("Std");
        // Uses the same base as the line above but its own percentage: 12 with 25 percent gives
        // 15.
        z[5] = BetragFormatierenDouble(m.BasisMehrarbeit * m.ProzentsatzTZMehrarbeit / 100 + m.BasisMehrarbeit);
        z[6] = BetragFormatieren(m.MehrarbeitTZPflichtig);
        z[7] = dn;
    }
    for (int i = 0; i < lohnkonto::AnzahlFreieLohnarten; ++i) {
        // The catalogue tables are indexed with this number. The range tests below stand before
        // the group lookup so that an unused slot never reaches a table. Entries of group 4 get no
        // line here.
        const int n = m.LohnartNummer[i];
        if (m.LohnartBetrag[i] == 0 || n <= 0 || n >= kLohnartenAnzahl || gLohnartGruppe[n] == 4)
            continue;
        Zeile& z = a.neu();
        z[1] = gLohnartBezeichnung[n];
        z[2] = Zweistellig(n);
        z[3] = BetragFormatieren(m.LohnartMenge[i]);
        z[4] = gLohnartEinheit[n];
        // A mileage allowance shows the exact rate it is paid with.
        const double rechensatz = Kilometergeld::Rechensatz(gLohnartBezeichnung[n], m.LohnartSatz[i]);
        // A rate that Rechensatz returns unchanged is formatted as usual. A replaced one is
        // written as fixed text to keep its three decimals: 0.356 when it equals Satz35, otherwise
        // 0.376.
        if (rechensatz == m.LohnartSatz[i])
            z[5] = BetragFormatieren(m.LohnartSatz[i]);
        else if (rechensatz == Kilometergeld::Satz35)
            z[5] = QStringLiteral("0.356");
        else
            z[5] = QStringLiteral("0.376");
        z[6] = BetragFormatieren(m.LohnartBetrag[i]);
        z[7] = KatalogKennzeichen(n, dn);
    }
    // The additional payments have fixed remarks instead of the employee's marker, since their
    // treatment depends on the kind of payment. Slot 0 leaves the remark empty.
    for (int i = 0; i <= 5; ++i) {
        if (m.ZusatzBetrag[i] == 0)
            continue;
        QString text, vermerk;
        switch (i) {
        case 0:
            // If both options are set, the settlement caption wins over the insolvency one.
            text = w.optNachzahlungenVergleich   ? QStringLiteral("Vergleichssumme")
                   : w.optNachzahlungenInsolvenz ? QStringLiteral("Nachzlg. im Insolv.")
                                                 : QStringLiteral("Nachzahlung");
            break;
        case 1:
            text = U("Auslandstätigkeit");
            vermerk = QStringLiteral("LSt.,DB,DZ,KSt.,SV pfl.");
            break;
        case 2:
            text = U("Auslandstätigkeit über 1 Mon.");
            vermerk = QStringLiteral("LSt., DB, DZ, KSt. frei, SV pfl.");
            break;
        case 3:
            text = U("Zlg. nach § 3/15a");
            vermerk = w.chkSVPar3Ziff15 ? kNeinJa : kNeinNein;
            break;
        case 4:
            text = U("Zlg. nach § 3");
            vermerk = w.chkSVPflichtigParagraph3 ? kNeinJa : kNeinNein;
            break;
        default:
            text = U("SZ Auslandstätigkeit");
            vermerk = QStringLiteral("LSt., DB, DZ, KSt. frei, SV pfl.");
            break;
        }
        a.zeile(text, BetragFormatieren(m.ZusatzBetrag[i]), vermerk);
    }
    if (sz && m.UZ != 0)
        a.zeile(QStringLiteral("Urlaubszuschuss"), BetragFormatieren(m.UZ), dn);
    if (sz && m.WR != 0)
        a.zeile(QStringLiteral("Weihnachtsremuneration"), BetragFormatieren(m.WR), dn);
    // A typed caption replaces the general one. Without the SV tick the line is marked as taxed
    // but free of SV, whatever the employee's own marker says.
    if (sz && m.sonstigeSZ != 0)
        a.zeile(w.txtTextSonstigeSZ.isEmpty() ? QStringLiteral("sonstige SZ") : w.txtTextSonstigeSZ,
                BetragFormatieren(m.sonstigeSZ), w.chkSonstigeSZSVPflichtig ? dn : kJaNein);
    if (sz && m.Urlaubsabloese != 0)
        a.zeile(U("Urlaubsablöse"), BetragFormatieren(m.Urlaubsabloese), QStringLiteral("  Ja  zum Lohn"));
    if (sz && m.Jubilaeumsgeld != 0)
        a.zeile(U("Jubiläumsgeld"), BetragFormatieren(m.Jubilaeumsgeld), kJaNein);
    if (sz && m.einmaligePraemie != 0)
        a.zeile(U("einmalige Prämie"), BetragFormatieren(m.einmaligePraemie), QStringLiteral("  Ja  zum Lohn"));
    // Needs both typed dates besides the amount, because the remark is built from them. The day
    // count comes from the typed dates, the end shown from the month record. vonBis goes in twice:
    // for the form of the remark and for showing the share.
    if (sz && m.Kuendigungsentschaedigung != 0 && !w.txtBeginnAnspruchKUe.isEmpty() && !w.txtEndeAnspruchKUe.isEmpty())
        a.entschaedigung(U("Kündigungsentschädigung"), m.SZAnteilKuendigungsentschaedigung, m.Kuendigungsentschaedigung,
                         Anspruchszeitraum(w.txtBeginnAnspruchKUe, m.KuendigungsentschaedigungBis,
                                           Tageszahl(w.txtBeginnAnspruchKUe, w.txtEndeAnspruchKUe), vonBis),
                         vonBis);
    // Built like the line above, but the bracket holds the working days of the month record, for
    // example " (10 WT)", instead of counted calendar days.
    if (sz && m.Urlaubsentschaedigung != 0 && !w.txtBeginnAnspruchUE.isEmpty() && !w.txtEndeAnspruchUE.isEmpty())
        a.entschaedigung(QStringLiteral("Urlaubs-Ersatzleistung"), m.SZAnteilUrlaubsentschaedigung, m.Urlaubsentschaedigung,
                         Anspruchszeitraum(w.txtBeginnAnspruchUE, m.UrlaubsentschaedigungBis,
                                           QStringLiteral(" (") + QString::number(m.WerktageUE) + QStringLiteral(" WT)"), vonBis),
                         vonBis);
    if (sz && m.freiwilligeAbfindung != 0)
        a.zeile(QStringLiteral("Freiwillige Abfindung"), BetragFormatieren(m.freiwilligeAbfindung), kJaNein);
    if (sz && m.Diensterfindung != 0)
        a.zeile(QStringLiteral("Diensterfindung"), BetragFormatieren(m.Diensterfindung), kJaNein);
    if (sz && m.Abfertigung != 0)
        a.zeile(QStringLiteral("Abfertigung"), BetragFormatieren(m.Abfertigung), kJaNein);

    t.bezugszeilen = t.Zeilenzahl();

    // ---- Deductions
    if (m.BemessungLohnsteuerLfd != 0) {
        QString vermerk;
        // A fixed rate takes the place of all personal notes. If no tax is withheld from the
        // employee, the remark says that the employer pays it.
        if (w.mFesterSteuersatz != 0) {
            vermerk = w.mLohnsteuerpflichtig != 0 ? QStringLiteral("Lohnst.Satz: ") + BetragFormatierenDouble(w.mFesterSteuersatz)
                                                  : BetragFormatierenDouble(w.mFesterSteuersatz) + QStringLiteral("% zahlt DG");
        } else {
            // Thirty tax days stand for the full month and are not mentioned. Seven days give "07
            // Tage".
            if (m.Lohnsteuertage != 30)
                vermerk = Zweistellig(m.Lohnsteuertage) + QStringLiteral(" Tage");
            // The long caption is used only when the remark is still empty. With 12 tax days it
            // becomes "12 Tage, Alleinv.", and the number of children follows if there are some.
            if (w.mAlleinverdiener != 0) {
                vermerk = vermerk.isEmpty() ? QStringLiteral("Alleinv. (-erzieher)") : vermerk + QStringLiteral(", Alleinv.");
                if (w.mKinder != 0)
                    vermerk += QStringLiteral(", ") + QString::number(w.mKinder)
                               + (w.mKinder == 1 ? QStringLiteral("Kind") : QStringLiteral("Kinder"));
            }
        }
        Zeile& z = a.neu();
        z[1] = QStringLiteral("Lohnsteuer lfd. Bezug");
        z[5] = BetragFormatieren(m.BemessungLohnsteuerLfd);
        z[6] = BetragFormatieren(m.LohnsteuerLfd);
        z[7] = vermerk;
    }
    // The back-pay values are read by position: 2 is the base and 3 the tax of this line, while 0
    // is the base of the SV line for back pay below.
    if (w.mNachzahlung[3] != 0) {
        Zeile& z = a.neu();
        z[1] = QStringLiteral("Lohnst. aus Nachzahlung");
        z[5] = BetragFormatierenDouble(w.mNachzahlung[2]);
        z[6] = BetragFormatierenDouble(w.mNachzahlung[3]);
        z[7] = QStringLiteral("15% Lohnsteuer");
    }
    // The sign is turned because the line stands among the deductions: a stored 50 shows as -50
    // and so reduces what is withheld.
    if (m.LohnsteuerAufrollung != 0)
        a.zeile(QStringLiteral("Lohnst. aus Aufrollung"), BetragFormatierenDouble(-m.LohnsteuerAufrollung));
    // The typed SV on back pay. Any value other than 0 brings up the running SV line even when
    // there is no base.
    const double svEinbehalten = ZahlAusText(w.txtSVEinbehalten0);
    if (m.BemessungSVlfd != 0 || m.BemessungSVVorher != 0 || svEinbehalten != 0) {
        // Up to 06/2008 the line has its long text and no reduction notes (there is no reduction).
        const bool kurz = w.regeln.ZettelSVlfdKurzMitN25;
        QString text = kurz ? QStringLiteral("SV lfd.") : QStringLiteral("SV-Beitrag lfd.Bezug");
        // The reductions share one bracket, parted by slashes; with the first and the last present
        // it reads N25a with its value, a slash, then N25c with its value.
        if (kurz && (m.N25a_Lfd != 0 || m.N25b_Lfd != 0 || m.N25c_Lfd != 0)) {
            text += QStringLiteral(" (");
            if (m.N25a_Lfd != 0)
                text += QStringLiteral("N25a-") + BetragFormatierenDouble(m.N25a_Lfd) + u'/';
            if (m.N25b_Lfd != 0)
                text += QStringLiteral("N25b-") + BetragFormatierenDouble(m.N25b_Lfd) + u'/';
            if (m.N25c_Lfd != 0)
                text += QStringLiteral("N25c-") + BetragFormatierenDouble(m.N25c_Lfd);
            text += u')';
        }
        QString vermerk = w.beitragsgruppe;
        // With a base from before a change of group, the remark names both groups and that base.
        // Percentage and day notes are left out, as they would describe one group only.
        if (m.BemessungSVVorher != 0) {
            vermerk += QStringLiteral(" / ") + BetragFormatieren(m.BemessungSVVorher) + QStringLiteral(" nach ")
                       + w.beitragsgruppeVorher;
        } else {
            if (w.mSVProzentLfd != 0) {
                vermerk += QStringLiteral(" (") + BetragFormatierenDouble(w.mSVProzentLfd) + QStringLiteral("%)");
                if (w.mSachbezug20Regel == -1)
                    vermerk += QStringLiteral("(SB 20% Reg.)");
            }
            // The 17 percent note needs both the employee's flag and "1" as character 32 of the
            // firm's settings. The day count then uses the short unit; without the note it is
            // written out. Thirty days are not mentioned in either case.
            if (w.mSV17Prozent != 0 && Zeichen(w.firmenEinstellungen, 32) == u'1') {
                vermerk += QStringLiteral(", 17%-Reg.");
                if (m.SVTage != 30)
                    vermerk += QStringLiteral(", ") + QString::number(m.SVTage) + QStringLiteral(" T.");
            } else if (m.SVTage != 30) {
                vermerk += QStringLiteral(", ") + QString::number(m.SVTage) + QStringLiteral(" Tage");
            }
            // A change of SV group within the month keeps its two groups, also with SV typed by hand.
            if (w.mSVHaendisch != 0)
                vermerk = QStringLiteral("andere Krankenkasse");
        }
        Zeile& z = a.neu();
        z[1] = text;
        // Both bases of a month with a change of group are added, matching the contribution in
        // column 6, which is one total.
        z[5] = BetragFormatierenDouble(m.BemessungSVlfd + m.BemessungSVVorher);
        // The part withheld on back pay is taken out because it gets its own line next: 300 with
        // 40 typed shows 260 here and 40 below. With SV entered by hand that second line is
        // missing, so the full amount stays here.
        z[6] = ZahlFormatieren(m.SVLfd - (w.mSVHaendisch == 0 ? svEinbehalten : 0));
        z[7] = vermerk;
    }
    // Must keep the same condition as the subtraction above; otherwise the two lines no longer add
    // up to the month's SV.
    if (w.mSVHaendisch == 0 && svEinbehalten != 0) {
        Zeile& z = a.neu();
        z[1] = QStringLiteral("SV-Beitrag aus Nachzlg.");
        z[5] = BetragFormatierenDouble(w.mNachzahlung[0]);
        z[6] = ZahlFormatieren(svEinbehalten);
    }
    if (sz && (w.mBemessungLohnsteuerSZ != 0 || m.LohnsteuerNormaleSZ != 0)) {
        QString vermerk;
        if (w.mFesterSteuersatz > 0) {
            vermerk = BetragFormatierenDouble(w.mFesterSteuersatz) + u'%';
            if (w.mLohnsteuerpflichtig == 0)
                vermerk += QStringLiteral(" zahlt DG");
        } else {
            vermerk = BetragFormatierenDouble(gSechstelSteuersatz) + u'%';
        }
        // The remark is built in steps, and later ones win: the additional charge is appended only
        // to a tax of 0 or more, a negative tax replaces the whole text with the refund note, and
        // the SZ-Aufrollung flag replaces even that.
        if (m.LohnsteuerNormaleSZ >= 0 && w.mNachverrechnung != 0)
            vermerk += QStringLiteral(" + Nachverr.: ") + BetragFormatierenDouble(w.mNachverrechnung);
        if (m.LohnsteuerNormaleSZ < 0)
            vermerk = U("Rückerstattung");
        if (w.mSZAufrollung != 0)
            vermerk = QStringLiteral("SZ-Aufrollung");
        Zeile& z = a.neu();
        z[1] = QStringLiteral("Lohnsteuer aus SZ");
        z[5] = BetragFormatierenDouble(w.mBemessungLohnsteuerSZ);
        z[6] = ZahlFormatieren(m.LohnsteuerNormaleSZ);
        z[7] = vermerk;
    }
    // This and the next two tax lines ask for exactly 1 in the tax flag, whereas the markers above
    // only distinguish zero from nonzero.
    if (sz && w.mLohnsteuerpflichtig == 1 && m.LohnsteuerDiensterfindung != 0) {
        Zeile& z = a.neu();
        z[1] = QStringLiteral("Lohnst. Diensterfindung");
        z[5] = BetragFormatieren(m.zusSechstelBenutzt);
        z[6] = BetragFormatieren(m.LohnsteuerDiensterfindung);
        z[7] = BetragFormatierenDouble(gSechstelSteuersatz) + u'%';
    }
    // Depends on the severance pay and not on its tax, so the line also appears with a tax of 0.
    // It shows its own rate, not the one of the other special payments.
    if (sz && w.mLohnsteuerpflichtig == 1 && m.Abfertigung > 0) {
        Zeile& z = a.neu();
        z[1] = QStringLiteral("Lohnst. Abfertigung");
        z[5] = BetragFormatieren(m.Abfertigung);
        z[6] = BetragFormatieren(m.LohnsteuerAbfertigung);
        z[7] = BetragFormatierenDouble(w.mLohnsteuerprozentAbfertigung) + u'%';
    }
    // Here the tax itself decides, and column 5 shows the portion used for it rather than the
    // whole settlement paid.
    if (sz && w.mLohnsteuerpflichtig == 1 && m.LohnsteuerAbfindungen > 0) {
        Zeile& z = a.neu();
        z[1] = QStringLiteral("Lohnst. freiw. Abfindung");
        z[5] = BetragFormatieren(m.FreiwilligeAbfindungenBenutzt);
        z[6] = BetragFormatieren(m.LohnsteuerAbfindungen);
        z[7] = BetragFormatierenDouble(gSechstelSteuersatz) + u'%';
    }
    if (sz && m.SVSZ != 0) {
        QString text = QStringLiteral("SV-Beitrag aus SZ");
        const bool n25 = w.regeln.ZettelSVlfdKurzMitN25;
        // Unlike the running SV line, each reduction gets a bracket of its own, so no separators
        // are needed.
        if (n25 && m.N25a_SZ != 0)
            text += QStringLiteral(" (N25a-") + BetragFormatierenDouble(m.N25a_SZ) + u')';
        if (n25 && m.N25b_SZ != 0)
            text += QStringLiteral(" (N25b-") + BetragFormatierenDouble(m.N25b_SZ) + u')';
        if (n25 && m.N25c_SZ != 0)
            text += QStringLiteral(" (N25c-") + BetragFormatierenDouble(m.N25c_SZ) + u')';
        QString vermerk = w.beitragsgruppe;
        if (w.mSVProzentSZ > 0)
            vermerk += QStringLiteral(" (") + BetragFormatierenDouble(w.mSVProzentSZ) + QStringLiteral("%)");
        // Comes last because SV entered by hand makes group and percentage meaningless; the text
        // built so far is dropped.
        if (w.mSVHaendisch != 0)
            vermerk = QStringLiteral("andere Krankenkasse");
        Zeile& z = a.neu();
        z[1] = text;
        z[5] = BetragFormatieren(m.BemessungSVSZ);
        z[6] = ZahlFormatieren(m.SVSZ);
        z[7] = vermerk;
    }
    // From here on the deductions do not depend on the special payments and are shown even when
    // those were settled earlier.
    if (m.Gewerkschaft != 0)
        a.zeile(QStringLiteral("Gewerkschaft"), BetragFormatieren(m.Gewerkschaft));
    if (m.BRU != 0)
        a.zeile(QStringLiteral("BRU"), BetragFormatieren(m.BRU));
    if (m.Krankenscheingebuehren != 0)
        a.zeile(QStringLiteral("Krankenscheingeb."), BetragFormatieren(m.Krankenscheingebuehren));
    if (m.Ecard != 0)
        a.zeile(QStringLiteral("Ecardgeb."), BetragFormatieren(m.Ecard));
    // These slots count from 1; the caption comes from the record and is cleaned below like the
    // other cells.
    for (int k = 1; k <= 5; ++k)
        if (m.EinbehaltBetrag[k] != 0)
            a.zeile(m.EinbehaltText[k], BetragFormatieren(m.EinbehaltBetrag[k]));

    // Typed texts (names, deductions, dates) must not split the stored text.
    for (Zeile& z : t.zeilen)
        for (QString& c : z)
            c = TextBereinigen(c);
    // Cleaning changes characters and never the number of lines, so bezugszeilen still marks the
    // same border.
    return t;
}

// Takes a snapshot for ZeilenBilden. Besides the state it reads the global tables of employees, SV
// groups and firms, so these must be loaded for the run before the call.
Laufwerte AusZustand(const LohnlaufZustand& z)
{
    Laufwerte w;
    w.mDNNummer = z.mDNNummer;
    // An apprentice of the run month; the apprentice group of the month is set only when the
    // group changes within it.
    w.mLehrling = DienstnehmerLadenRegeln::LehrzeitZaehlt(z.mLehrzeitdauerUndGruppe, z.mLehrzeitendeDatum, z.mMonat,
                                                          gAbrechnungsjahr) ? 1 : 0;
    w.mLohnsteuerpflichtig = z.mLohnsteuerAbziehen;
    // The fifth overtime kind valued on the Sunday base.
    w.mUeberstundenBasisSonntag = z.Monat().UeberstundenBetrag[lohnkonto::UebSonstige] != 0 ? 1 : 0;
    // The percentage counts only in mode 1. In other modes it becomes 0, which ZeilenBilden takes
    // as no fixed rate.
    w.mFesterSteuersatz = z.mLohnsteuerProzentsatz == 1 ? z.mLohnsteuerProzent : 0;
    w.mAlleinverdiener = z.mAlleinverdiener;
    w.mKinder = z.mAnzahlKinder;
    w.mNachzahlung = z.mNachzahlungen;
    // This and the next two fields are named differently on the two sides. They supply the base,
    // the additional charge and the remark switch of the line for tax on special payments.
    w.mBemessungLohnsteuerSZ = z.mSechstelBesteuert;
    w.mNachverrechnung = z.mSZSteuerKorrektur;
    w.mSZAufrollung = z.mSZFreigrenzeAngewandt;
    w.mLohnsteuerprozentAbfertigung = z.mLohnsteuerprozentAbfertigung;
    w.mSVHaendisch = z.mSVManuell;
    w.mSVProzentLfd = z.mDNSatzWirksam;
    w.mSVProzentSZ = z.mDNSatzSZWirksam;
    w.mSachbezug20Regel = z.mZwanzigProzentGrenze;
    w.mSV17Prozent = z.mSZ17Prozent;
    w.mEinstellungen = z.mEinstellungenStamm;
    w.regeln = z.mRegeln;
    // Number 0 and numbers beyond the table give kind 0, which leaves the marker rule for kind 22
    // out of play.
    w.beschaeftigungsart = z.mDNNummer > 0 && z.mDNNummer < int(gDNBeschaeftigungsart.size())
                               ? gDNBeschaeftigungsart[static_cast<size_t>(z.mDNNummer)]
                               : 0;
    // Up to 06/2008 the group by age of the record's group, also for a bonus group.
    const int gruppe = z.mRegeln.ZettelBonusgruppeOhneAltersvariante
                           ? basAbrechnungHilfen::SVGruppeErmitteln(z)
                           : basKrankenkassen::SVGruppeNachAlter(z.mDNNummer, z.Monat().SVGruppe, z.mMonat, 0);
    // A group outside the table leaves the caption empty instead of reading past the end; the SV
    // remark then starts without a group name.
    if (gruppe >= 0 && gruppe < int(gBeitragsgruppe.size()))
        w.beitragsgruppe = gBeitragsgruppe[static_cast<size_t>(gruppe)];
    if (z.mVorherigeSVGruppe >= 0 && z.mVorherigeSVGruppe < int(gBeitragsgruppe.size()))
        w.beitragsgruppeVorher = gBeitragsgruppe[static_cast<size_t>(z.mVorherigeSVGruppe)];
    // Row 0 is accepted here. If the firm has no row, the settings stay empty, Zeichen returns a
    // blank and the 17 percent note does not appear.
    if (z.mBetrieb >= 0 && z.mBetrieb < int(gFirmenEinstellungen.size()))
        w.firmenEinstellungen = gFirmenEinstellungen[static_cast<size_t>(z.mBetrieb)];
    w.chkUmfang = z.chkUmfang;
    w.txtAnzahlStunden = z.txtAnzahlStunden;
    // txtStundenlohn is no field of the state: the window adds it from its control.
    w.optNachzahlungenVergleich = z.optNachzahlungenVergleich;
    w.optNachzahlungenInsolvenz = z.optNachzahlungenInsolvenz;
    w.chkSVPar3Ziff15 = z.chkSVPar3Ziff15;
    w.chkSVPflichtigParagraph3 = z.chkSVPflichtigParagraph3;
    w.txtTextSonstigeSZ = z.txtTextSonstigeSZ;
    w.chkSonstigeSZSVPflichtig = z.chkSonstigeSZSVPflichtig;
    w.txtBeginnAnspruchKUe = z.txtBeginnAnspruchKUe;
    w.txtEndeAnspruchKUe = z.txtEndeAnspruchKUe;
    w.txtBeginnAnspruchUE = z.txtBeginnAnspruchUE;
    w.txtEndeAnspruchUE = z.txtEndeAnspruchUE;
    // Only the first of the typed SV fields is passed on; it feeds both the subtraction and the
    // separate back-pay line.
    w.txtSVEinbehalten0 = z.txtSVEinbehalten[0];
    return w;
}

} // namespace Abrechnungszeilen
