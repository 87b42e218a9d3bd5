/*
 * Builds the wage-account row of one month from the run state and the window's values and writes
 * it to the table "Lohnkonten". Bilden gathers the head columns, copies the month, lays the head
 * over it and then derives the bases, shares and net amounts, partly changing the run state
 * itself. The length check and the writing go through the same column list and the same
 * conversion, so what is checked is what gets bound. Schreiben calls neither check; a caller who
 * wants their errors before the write has to run them first.
 */
#include "payroll/Lohnkontozeile.h"

#include "accounts/LohnkontoSpalten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basAbrechnungHilfen.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Datum.h"
#include "platform/Fehler.h"
#include "platform/vb.h"

#include <QSet>
#include <QStringList>
#include <cmath>

namespace Lohnkontozeile {

namespace {

using basLohn::Runden;
using basLohn::ZahlAusText;

QString schalter(bool an) { return an ? QStringLiteral("1") : QStringLiteral("0"); }
QString cent(double betrag) { return QString::number(basSubAllg::BetragInCent(betrag)); }

// An index outside the list gives the type's empty value (0 or an empty text) instead of reading
// past the end.
template <typename T>
T ausIndex(const std::vector<T>& v, int i)
{
    return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : T{};
}

// A text of a packed item must not bring its own separators.
QString ohneTrenner(QString text)
{
    // LohnartenText ends each field with "*" and each item with "#", so a name such as "A*B" goes
    // in as "A B".
    text.replace(u'*', u' ');
    text.replace(u'#', u' ');
    return text;
}

// The mark of a newly added row. An update leaves the stored mark alone, because the column is
// among those of nurBeiNeuerZeile.
const QString kAufrollungNeu = QStringLiteral("*");

// The columns set only when the row is added.
bool nurBeiNeuerZeile(const QString& spalte)
{
    // Schreiben leaves these columns out of an UPDATE, so the values already stored survive when
    // the month is saved again.
    static const QSet<QString> s = {QStringLiteral("PendlerfreibetragAufrollung"),
                                    QStringLiteral("FreibetragsbescheidAufrollung"), QStringLiteral("Aufrollung")};
    return s.contains(spalte);
}

// A column's value as it is bound: dates as their serial, the Yes/No column as -1/0, the
// pay-line list from its own text.
QVariant bindwert(const lohnkonto::SpaltenZugriff& s, const Zeile& zeile)
{
    // A column without a reader must be caught before the call below; such a column receives the
    // pay-line text.
    if (!s.lesen)
        return zeile.lohnarten;
    QVariant v = s.lesen(zeile.werte);
    if (v.typeId() == QMetaType::QDate)
        return vb::DatumAlsSerial(v.toDate());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    // An empty text is stored as the empty text, not as Null.
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QStringLiteral("");
    return v;
}

// Every column but `ID`, in the table's order.
const std::vector<const lohnkonto::SpaltenZugriff*>& spalten()
{
    // Built once and holding only addresses, so the table behind LohnkontoSpalten() must stay in
    // place for the whole run of the program.
    static const std::vector<const lohnkonto::SpaltenZugriff*> s = [] {
        std::vector<const lohnkonto::SpaltenZugriff*> r;
        for (const auto& z : lohnkonto::LohnkontoSpalten())
            if (z.spalte != QLatin1String("ID"))
                r.push_back(&z);
        return r;
    }();
    return s;
}

// Partial retirement: the SV base of running pay raised to the earlier base (pro rata of the SV
// days, within the daily maximum), and the bases that follow it.
void AltersteilzeitLaufend(const LohnlaufZustand& z, const LohnkontoMonat& m, LohnkontoMonat& r)
{
    const double hoechst = gHoechstbeitragsgrundlageTag;
    const double zAnteil = basAbrechnungHilfen::AnteiligSVTage(z, z.mATZSVVorher);
    // Only an earlier base above the current one has an effect; otherwise the bases following it
    // stay untouched too.
    if (!(zAnteil > r.BemessungSVlfd))
        return;
    const double t = m.SVTage * hoechst;
    // With 30 SV days and a daily maximum of 100, an earlier share of 3,200 counts as 3,000.
    const double l = t >= zAnteil ? zAnteil : t;
    if (z.mUEKEVerlaengerungstage < 1) {
        r.BemessungSVlfd = l;
    } else {
        // With extension days the compensations join the base, without their special-payment
        // shares and only up to the daily maximum times those days. The result replaces the base
        // only when it is higher.
        double e = (m.Urlaubsentschaedigung - m.SZAnteilUrlaubsentschaedigung)
                   + (m.Kuendigungsentschaedigung - m.SZAnteilKuendigungsentschaedigung);
        e = std::min(e, double(z.mUEKEVerlaengerungstage) * hoechst);
        if (l + e > r.BemessungSVlfd)
            r.BemessungSVlfd = l + e;
    }
    // The bases below follow the raised SV base only where they are already above 0, so a levy
    // without a base does not gain one here.
    if (r.BemessungWB > 0) r.BemessungWB = r.BemessungSVlfd;
    if (r.BemessungIESG > 0) r.BemessungIESG = r.BemessungSVlfd + r.BemessungSVSZ;
    if (r.BemessungKammerumlage > 0) r.BemessungKammerumlage = r.BemessungSVlfd;
    if (r.BemessungLandarbeiterkammerumlage > 0) r.BemessungLandarbeiterkammerumlage = r.BemessungSVlfd;
    // The line above has just replaced this base with the running one, so for federal state 9 the
    // special payments have to be added again.
    if (z.mLandarbeiterkammerpflicht != 0 && z.mBundesland == 9 && r.BemessungSVSZ > 0)
        r.BemessungLandarbeiterkammerumlage += r.BemessungSVSZ;
    if (r.BemessungNachtschicht > 0) r.BemessungNachtschicht = r.BemessungSVlfd;
}

// Compensation whose period reaches into the next year: its share of that year.
void Jahresueberschreitend(const LohnlaufZustand& z, const LohnkontoMonat& m, LohnkontoMonat& r)
{
    // Without days in the next year the three fields keep the zeros Bilden gave them.
    if (z.mUEKETageFolgejahr <= 0)
        return;
    const double tage = double(z.mUEKEVerlaengerungstage);
    auto anteil = [&](double betrag) {
        // A compensation of 900 over 30 extension days, 10 of them in the next year, gives 300.
        // Without extension days the share is 0, which avoids a division by zero.
        double a = tage != 0 ? betrag / tage * z.mUEKETageFolgejahr : 0.0;
        // For years before 2002 the share is cut to a whole amount: 333.33 becomes 333.
        if (gAbrechnungsjahr < 2002)
            a = std::floor(a);
        return a;
    };
    double l = m.Kuendigungsentschaedigung - m.SZAnteilKuendigungsentschaedigung;
    // Holiday compensation that is free of SV stays out of the running share here and out of the
    // special share below.
    if (!z.chkUrlaubsentschaedigungSVFrei)
        l = m.Urlaubsentschaedigung + l - m.SZAnteilUrlaubsentschaedigung;
    r.SVBemessungLfdJahresueberschreitend = anteil(l);
    double s = m.SZAnteilKuendigungsentschaedigung;
    if (!z.chkUrlaubsentschaedigungSVFrei)
        s += m.SZAnteilUrlaubsentschaedigung;
    if (s > 0)
        r.SVBemessungSZJahresueberschreitend = anteil(s);
    // Needs both shares from above, as it is their sum; a missing special share counts as the 0
    // set by Bilden.
    if (gAbrechnungsjahr > 2006 && m.Mitarbeitervorsorgebeitrag > 0)
        r.MVBemessungJahresueberschreitend = r.SVBemessungLfdJahresueberschreitend + r.SVBemessungSZJahresueberschreitend;
}

} // namespace

// The kind is decided in steps, and a later step overrides an earlier one. BruttoLfd still
// contains the special payments here: a gross of 3,000 with 1,000 of special payments gives 2, or
// 4 when the month was stored as 3 before; a gross of 1,000 that is all special payments gives 3;
// no special payments give 1.
QString Bearbeitungsart(const LohnkontoMonat& m)
{
    const QString frueher = m.Bearbeitungsart;
    int art = 1;
    const bool sonderzahlungen = !(m.BruttoSZ == 0 && m.Diensterfindung == 0);
    // Compared in cents: a sum that differs from the gross only by the rest of a floating-point
    // addition is a run of special payments alone.
    if (sonderzahlungen && Runden(m.Diensterfindung + m.BruttoSZ) != Runden(m.BruttoLfd))
        art = frueher == QLatin1String("3") ? 4 : 2;
    else if (m.BruttoSZ != 0 || m.Diensterfindung != 0 || m.Abfertigung != 0 || m.freiwilligeAbfindung != 0)
        art = 3;
    // Kind 4 is kept when the month is calculated again, whatever the amounts now say.
    if (frueher == QLatin1String("4"))
        art = 4;
    // Stands last because severance or a voluntary settlement outranks even a kept 4.
    if (m.Abfertigung != 0 || m.freiwilligeAbfindung != 0)
        art = 1;
    return QString::number(art);
}

// Gives 0 without back pay and also when neither option is chosen; the settlement option is asked
// first and wins over insolvency.
int Nachzahlungsart(const LohnlaufZustand& z)
{
    if (z.mNachzahlungen[0] == 0)
        return 0;
    if (z.optNachzahlungenVergleich)
        return 1;
    if (z.optNachzahlungenInsolvenz)
        return 2;
    return 0;
}

// Builds a text read by position: up to 50 characters kept from the month, then 23 characters of
// switches and zero-filled numbers. A part that changes its width shifts everything behind it,
// which is why EinstellungenPruefen tests the widths. The kept text is not padded, so the
// positions hold only when it brings its full 50 characters.
QString EinstellungenText(const LohnlaufZustand& z, int nachzahlungsart)
{
    const LohnkontoMonat& m = z.Monat();
    QString t = m.Einstellungen.left(50);
    t += schalter(z.chkUrlaubsentschaedigungSVFrei);
    t += QLatin1Char('0');
    t += schalter(z.chkSonstigeSZSVPflichtig);
    t += vb::Format(vb::Val(z.txtTageAuslandstaetigkeit), QStringLiteral("00"));
    t += schalter(z.chkSVPflichtigParagraph3);
    // Hundredths of a percent in four digits: 6 percent is written as "0600".
    t += vb::Format(basSubAllg::BetragInCent(ZahlAusText(z.txtLohnsteuerprozentAbfertigung)), QStringLiteral("0000"));
    t += schalter(z.chkLohnsteuerautomatikAbfertigung);
    t += QString::number(nachzahlungsart);
    // Hundredths in seven digits: 1,234.50 is written as "0123450".
    t += vb::Format(vb::CLng(ZahlAusText(z.txtSVEinbehalten[0]) * 100), QStringLiteral("0000000"));
    t += schalter(z.chkSonstigeUeberstunden);
    t += schalter(z.chkSVPar3Ziff15);
    t += vb::Format(z.mAnzahlKinder, QStringLiteral("00"));
    return t;
}

// Repeats the number conversions of EinstellungenText and throws when one would not fit its
// places, so a change of a width or conversion has to be made in both.
void EinstellungenPruefen(const LohnlaufZustand& z)
{
    struct Feld {
        const char* name;
        double wert;
        int stellen;
        const char* hoechstens;
    };
    const Feld felder[] = {
        {"Tage Auslandstätigkeit", vb::Val(z.txtTageAuslandstaetigkeit), 2, "99"},
        {"Lohnsteuer-Prozentsatz der Abfertigung", double(basSubAllg::BetragInCent(ZahlAusText(z.txtLohnsteuerprozentAbfertigung))), 4,
         "99,99"},
        {"SV-Beitrag aus Nachzahlung", double(vb::CLng(ZahlAusText(z.txtSVEinbehalten[0]) * 100)), 7, "99.999,99"},
        {"Anzahl der Kinder", double(z.mAnzahlKinder), 2, "99"},
    };
    for (const Feld& f : felder) {
        // The zero pattern sets only a minimum width. 100 children give "100", three characters
        // instead of two, and a negative value gains a minus sign, so the length test catches
        // both.
        const QString text = vb::Format(f.wert, QString(f.stellen, u'0'));
        if (text.size() != f.stellen)
            throw OrvFehler(QStringLiteral("Der Wert \"%1\" passt nicht in die gespeicherte Abrechnung (0 bis %2). "
                                           "Die Abrechnung wurde nicht gespeichert.")
                                .arg(QString::fromUtf8(f.name), QString::fromUtf8(f.hoechstens)));
    }
}

// Packs five groups separated by "#", each kept in its place even when empty. The first holds the
// employer's costs, the hours and the cost-centre split, with "+" between the values.
QString DiverseDatenText(LohnlaufZustand& z, const Kostenstellen::Raster& kostenstellen)
{
    double stunden = z.mStundenMonatlich;
    // The hours stored are the monthly hours plus all the overtime and extra hours typed in these
    // eight fields.
    for (const QString* f : {&z.txtUeb50, &z.txtUeb100pfl, &z.txtUeb200pfl, &z.txtUeb100frei, &z.txtUeb200frei,
                             &z.txtUebSonstige, &z.txtMehrarbeit, &z.txtMehrarbeitTZ})
        stunden += ZahlAusText(*f);
    // The four plus signs close the hours and leave three empty places, so the cost centres begin
    // at the seventh value.
    QString s0 = basLohn::BetragInCentText(z.mDGKostenLfd) + QLatin1Char('+') + basLohn::BetragInCentText(z.mDGKostenSZ)
                 + QLatin1Char('+') + basLohn::BetragInCentText(stunden) + QStringLiteral("++++");
    // A row "0012 Name" with 50 percent adds "12+5000+"; the first four characters of the column
    // are the number.
    for (const Kostenstellen::Zeile& k : kostenstellen)
        s0 += QString::number(Kostenstellen::Nummer(k.kostenstelle.left(4))) + QLatin1Char('+')
              + cent(ZahlAusText(k.prozent)) + QLatin1Char('+');

    QString s1 = QStringLiteral("**");
    // Entry and exit dates are stored only in the month of the exit itself; any other month keeps
    // the bare "**".
    if (z.mAustritt.isValid() && z.mAustritt.year() == gAbrechnungsjahr && z.mAustritt.month() == z.mMonat)
        s1 = QString::number(basSubAllg::DatumAlsZahl(z.mEintritt)) + QLatin1Char('*')
             + QString::number(basSubAllg::DatumAlsZahl(z.mAustritt));
    const QString s2 = cent(ZahlAusText(z.txtMitarbeitervorsorgebeitrag));
    // An empty date field leaves its group empty rather than passing an empty text to the date
    // conversion.
    const QString s3 = z.txtBeginnAnspruchUE.isEmpty() ? QString() : QString::number(basLohn::DatumstextAlsZahl(z.txtBeginnAnspruchUE));
    const QString s4 = z.txtBeginnAnspruchKUe.isEmpty() ? QString() : QString::number(basLohn::DatumstextAlsZahl(z.txtBeginnAnspruchKUe));
    return s0 + QLatin1Char('#') + s1 + QLatin1Char('#') + s2 + QLatin1Char('#') + s3 + QLatin1Char('#') + s4
           + QStringLiteral("####");
}

QString LohnartenText(const LohnkontoMonat& m, const std::array<QString, 3>& sachbezugNamen)
{
    QString t;
    auto posten = [&t](int nummer, const QString& zweites, const QString& drittes) {
        t += QString::number(nummer) + QLatin1Char('*') + zweites + QLatin1Char('*') + drittes + QStringLiteral("*#");
    };
    for (int i = 0; i < lohnkonto::AnzahlFreieLohnarten; ++i)
        if (m.LohnartBetrag[i] != 0 && m.LohnartNummer[i] > 0)
            posten(m.LohnartNummer[i], cent(m.LohnartMenge[i]), cent(m.LohnartSatz[i]));
    // Hours are listed by their quantity, not their amount, so hours with a rate of 0 are kept as
    // well.
    for (int i = 0; i < lohnkonto::AnzahlStundenarten; ++i)
        if (m.StundenMenge[i] != 0)
            posten(100 + i, cent(m.StundenMenge[i]), cent(m.StundenSatz[i]));
    for (int i = 0; i < lohnkonto::AnzahlUeberstundenarten; ++i)
        if (m.UeberstundenBetrag[i] != 0)
            posten(200 + i, cent(m.UeberstundenBetrag[i]), QString());
    for (int i = 0; i < lohnkonto::AnzahlZusatzzeilen; ++i)
        if (m.ZusatzBetrag[i] != 0)
            posten(300 + i, cent(m.ZusatzBetrag[i]), QString());
    for (int i = 0; i < lohnkonto::AnzahlSachbezuege; ++i)
        if (m.SachbezugBetrag[i] != 0)
            posten(400 + i, cent(m.SachbezugBetrag[i]), ohneTrenner(sachbezugNamen[i]));
    for (int i = 0; i < lohnkonto::AnzahlTeilentgelte; ++i)
        if (m.TeilentgeltBetrag[i] != 0)
            posten(500 + i, cent(m.TeilentgeltBetrag[i]), vb::CStr(m.TeilentgeltTage[i] * 100.0));
    if (m.Lohnausgleich > 0)
        posten(510, cent(m.Lohnausgleich), QString());
    // A month without pay lines is stored as "X", so the column is never empty.
    return t.isEmpty() ? QStringLiteral("X") : t;
}

// Nine places of two digits: the numbers 7 and 12 give "0712" and fourteen zeros. Rows without a
// number are skipped and later ones close up, so a place does not tell the grid row. The places
// line up only while the numbers have at most two digits.
QString Vorschlagsliste(const std::array<LohnartenZeile, 11>& fgrLohnarten)
{
    QString t;
    for (int zeile = 1; zeile <= 9; ++zeile) {
        const int nummer = int(vb::Val(fgrLohnarten[zeile].Nummer));
        if (nummer != 0)
            t += vb::Format(nummer, QStringLiteral("00"));
    }
    return (t + QString(18, QLatin1Char('0'))).left(18);
}

// Works on the month in the run state by reference and changes it: bases, a deduction, the special
// gross and, for kind 23, the whole month. Back pay and the earlier garnishment are added onto it,
// so a second call needs a freshly calculated month. The order of the blocks matters, as later
// ones read what earlier ones left in `m` or `r`.
Zeile Bilden(LohnlaufZustand& z, const AbrechnungsfensterRegeln::Fensterwerte& w)
{
    LohnkontoMonat& m = z.Monat();
    const int dn = z.mDNNummer;
    const int jahr = gAbrechnungsjahr;
    // Decided before anything changes the month, because it compares the gross amounts and the
    // earlier kind as they came in.
    const QString art = Bearbeitungsart(m);

    // Back pay: its kind, and its additions to the SV bases.
    const int nachzahlungsart = Nachzahlungsart(z);
    if (z.mNachzahlungen[0] != 0) {
        m.BemessungSVlfd = Runden(m.BemessungSVlfd + z.mInsolvenzBemessung);
        m.BemessungSVSZ = m.BemessungSVSZ + z.mInsolvenzLA310;
    }
    // Cleared before the head below takes over the two bases.
    if (gBetriebsneugruendung == -1)
        m.BemessungDB = m.BemessungDZ = 0;

    // Rows 1 to 24: identity, insurer, firm, kind, group, settings, employer levies, misc. data.
    LohnkontoMonat kopf;
    // The head is gathered in a record of its own, because the clearing for kind 23 would
    // otherwise take these values with it.
    kopf.StammdatenID = z.mStammdatenID;
    kopf.DNNummer = dn;
    kopf.BeschaeftigungNummer = ausIndex(gDNBeschaeftigungNummer, dn);
    kopf.Betrieb = ausIndex(gDNBetrieb, dn);
    kopf.Jahr = jahr;
    kopf.Monat = z.mMonat;
    kopf.Krankenkasse = m.Krankenkasse;
    kopf.KrankenkasseKontonummer = m.KrankenkasseKontonummer;
    // An index out of range falls to the nearest slot. The table needs at least one slot, as the
    // upper limit would otherwise lie below the lower one, and the account-number table must be as
    // long as this one.
    const size_t gemeinde = size_t(std::clamp(z.mKommunalsteuerBetrieb, 0, int(gGemeindePLZOrt.size()) - 1));
    kopf.GemeindeKontonummer = gGemeindePLZOrt[gemeinde].left(4) + gGemeindeKontonummer[gemeinde];
    const size_t betrieb = size_t(std::clamp(z.mBetrieb, 0, int(gFinanzamtnummer.size()) - 1));
    kopf.Finanzamt = gFinanzamtnummer[betrieb];
    kopf.Steuernummer = gSteuernummer[betrieb];
    kopf.ProgrammVersion = QString::number(kHauptversion) + QString::number(kNebenversion);
    kopf.Bearbeitungsart = art;
    kopf.SVGruppe = m.SVGruppe;
    kopf.Wirkliche_SVGruppe = m.Wirkliche_SVGruppe;
    kopf.DNGruppe = m.SVGruppe >= 0 && m.SVGruppe < int(gSVGruppeArt.size()) ? gSVGruppeArt[size_t(m.SVGruppe)] : 0;
    // A group outside the table, or one whose kind is 0, is stored as 105.
    if (kopf.DNGruppe == 0)
        kopf.DNGruppe = 105;
    kopf.Beschaeftigungsart = m.Beschaeftigungsart;
    kopf.Einstellungen = EinstellungenText(z, nachzahlungsart);
    kopf.UnbezahlterUrlaub = m.UnbezahlterUrlaub;
    kopf.BemessungDZ = Runden(m.BemessungDZ);
    kopf.BemessungDB = Runden(m.BemessungDB);
    kopf.BemessungKommunalsteuer = Runden(m.BemessungKommunalsteuer);
    kopf.UBahn = m.UBahn;
    kopf.DiverseDaten = DiverseDatenText(z, z.fgrKostenstellen);

    // Employment kind 23 keeps the employer-levy bases alone: the rest of the row is that of an
    // empty month.
    if (m.Beschaeftigungsart == 23) {
        kopf.Krankenkasse = 0;
        AbrechnungSpeichern::MonatLeeren(z, z.mMonat);
    }

    Zeile zeile;
    // Read after the clearing, so that a row of kind 23 lists no pay lines of the month.
    zeile.lohnarten = LohnartenText(m, z.txtBezeichnungSachbezug);
    zeile.vorschlaege = Vorschlagsliste(z.fgrLohnarten);

    LohnkontoMonat r = m;
    // Lays the head over the copied month column by column. Each name must be spelled as in the
    // column table, since the entry found is used at once; a head field not listed here would not
    // reach the row.
    for (const char* spalte : {"StammdatenID", "DNNummer", "BeschäftigungNummer", "Betrieb", "Jahr", "Monat", "Krankenkasse",
                               "KrankenkasseKontonummer", "GemeindeKontonummer", "Finanzamt", "Steuernummer",
                               "ProgrammVersion", "Bearbeitungsart", "SVGruppe", "Wirkliche_SVGruppe", "DNGruppe",
                               "Beschäftigungsart", "Einstellungen", "UnbezahlterUrlaub", "BemessungDZ", "BemessungDB",
                               "BemessungKommunalsteuer", "UBahn", "DiverseDaten"}) {
        const auto* s = lohnkonto::LohnkontoSpalte(QString::fromUtf8(spalte));
        s->schreiben(r, s->lesen(kopf));
    }
    r.ID = 0;
    r.PendlerfreibetragAufrollung = 0;
    r.FreibetragsbescheidAufrollung = 0;
    r.Aufrollung = kAufrollungNeu;

    // Only the stored row gets the -1; `m` keeps the real days, which the maxima further down
    // multiply.
    if (z.mLohnsteuerAbziehen == 1 && m.Beschaeftigungsart == 21)
        r.SVTage = -1;

    // Deductions: the garnishment of an earlier special-payments run of the month is added; a
    // deduction without amount keeps no text.
    if (z.mExekutionVorher != 0 && m.Bearbeitungsart == QLatin1String("3"))
        m.EinbehaltBetrag[1] += z.mExekutionVorher;
    // `r` was copied before the garnishment was added to `m`, so the amounts have to be taken over
    // again here.
    for (int i = 0; i < lohnkonto::AnzahlEinbehalte; ++i) {
        r.EinbehaltBetrag[i] = m.EinbehaltBetrag[i];
        r.EinbehaltText[i] = m.EinbehaltBetrag[i] != 0 ? m.EinbehaltText[i] : QString();
    }
    if (m.sonstigeSZ == 0)
        r.TextSonstigeSZ.clear();
    r.zuSVlfd = 0;
    r.SVAusPraemienUndUA = z.mSVAnteilPraemieUrlaubsabloese;
    r.FuerSechstel = Runden(m.FuerSechstel);
    // Both values hang on the same test, so the special-payment base and the sixth come together
    // from the stored run or together from the current one.
    r.zuLohnNormaleSZ = z.mGespeichertZuLohnNormaleSZ != 0 ? z.mGespeichertZuLohnNormaleSZ : m.zuLohnNormaleSZ;
    r.AktuellesSechstel = z.mGespeichertZuLohnNormaleSZ != 0 ? z.mGespeichertesSechstel : z.mSechstel;

    // Part pay: salaried employees' from pay line 500, workers' from pay line 108 with the days
    // typed; never above the SV days' maximum.
    const double tageArbeiter = vb::Val(w.txtTageTeilentgeltArbeiter);
    // Without typed worker's days the salaried line supplies amount and days; in both cases the
    // days end up in slot 1.
    if (!(tageArbeiter > 0)) {
        r.BemessungTeilentgelt = m.TeilentgeltBetrag[0];
        r.TeilentgeltTage[1] = m.TeilentgeltTage[0];
    } else {
        r.BemessungTeilentgelt = m.StundenBetrag[lohnkonto::Teilentgelt50];
        // Part days are cut off: 2.5 becomes 2.
        r.TeilentgeltTage[1] = int(tageArbeiter);
    }
    // Ten SV days at a daily maximum of 100 allow a base of 1,000 at most.
    const double teilHoechst = m.SVTage * gHoechstbeitragsgrundlageTag;
    if (r.BemessungTeilentgelt > teilHoechst)
        r.BemessungTeilentgelt = teilHoechst;

    // Reset first, because Jahresueberschreitend sets these fields only when days fall into the
    // next year.
    r.SVBemessungLfdJahresueberschreitend = 0;
    r.SVBemessungSZJahresueberschreitend = 0;
    r.MVBemessungJahresueberschreitend = 0;
    // Without an SV group the row carries neither a special-payment base nor an insurer. This has
    // to follow the laying over of the head, which brought the insurer in.
    if (m.SVGruppe != 0) {
        r.BemessungSVSZ = m.BemessungSVSZ;
    } else {
        r.BemessungSVSZ = 0;
        r.Krankenkasse = 0;
        r.KrankenkasseKontonummer.clear();
    }
    // Partial retirement, special payments: the earlier base, within the year's ceiling.
    if (z.mATZSZVorher > 0 && m.BemessungSVSZ > 0) {
        r.BemessungSVSZ = z.mATZSZVorher;
        // The ceiling is sixty daily maxima less what the year has already used. At 100 a day with
        // 5,500 used, 500 remain, so an earlier base of 800 is stored as 500.
        const double grenze = 60 * gHoechstbeitragsgrundlageTag - z.mSZBemessungVerbraucht;
        if (grenze < z.mATZSZVorher)
            r.BemessungSVSZ = grenze;
    }
    Jahresueberschreitend(z, m, r);

    r.SVAuslandstaetigkeit = z.mSVAuslandstaetigkeit;
    r.SVSZAuslandstaetigkeit = z.mSVSZAusland;
    r.SVGruppeVorher = z.mVorherigeSVGruppe;
    r.LohnsteuerLfd = m.LohnsteuerLfd + z.mNachzahlungen[3];
    r.FreiesFuenftel = Runden(z.mKESteuerfrei + z.mNachzahlungSteuerfrei);
    r.SVausFreiemFuenftel = 0;
    // A fifth of the SV typed for back pay joins the fifth from the compensation: 500 typed brings
    // 100.
    if (z.mSVFreiesFuenftelNachzahlung != 0)
        r.SVausFreiemFuenftel = Runden(ZahlAusText(z.txtSVEinbehalten[0]) / 5 + z.mKESVFuenftel);
    r.SVAusKuendigungsentschaedigung = z.mSVKESZAnteil;
    // Changed in the run state too, not only in the stored row.
    if (m.SVGruppe == 0)
        z.mDNArt = 0;
    r.DNArt = z.mDNArt;

    // Chamber levies: the run's one base goes to the agricultural chamber or to the chamber.
    if (z.mLandarbeiterkammerpflicht != 0 || z.mLKU != 0) {
        // Takes the bases from `m`, before any raise for partial retirement; for federal state 9
        // the special payments belong to the base.
        r.BemessungLandarbeiterkammerumlage = z.mBundesland == 9 ? m.BemessungKammerumlage + m.BemessungSVSZ : m.BemessungKammerumlage;
        r.BemessungKammerumlage = 0;
    } else {
        r.BemessungLandarbeiterkammerumlage = 0;
        r.BemessungKammerumlage = m.BemessungKammerumlage;
    }
    r.Landarbeiterkammerumlage = z.mLKU != 0;

    // Must stay behind the blocks for the SV special base and the chamber levies, because it reads
    // the one and overwrites the others.
    AltersteilzeitLaufend(z, m, r);

    // Gross and net: the special payments recomputed, the running gross without them.
    m.BruttoSZ = Runden(m.freiwilligeAbfindung + m.normaleSZBrutto) + m.Diensterfindung + m.Abfertigung;
    // The month's gross includes the special payments: 3,000 with 1,000 of them leaves 2,000 of
    // running pay.
    r.BruttoLfd = m.BruttoLfd - m.BruttoSZ;
    r.NettoSZ = Runden(m.Diensterfindung + m.BruttoSZ - m.LohnsteuerNormaleSZ - m.SVSZ - m.LohnsteuerDiensterfindung
                       - m.LohnsteuerAbfindungen - m.LohnsteuerAbfertigung);
    // Subtracts the special net just calculated from the month's net, so the two lines cannot
    // change places.
    r.Netto = Runden(m.Netto - m.AkontoSZ - m.EinbehaltBetrag[0] - r.NettoSZ + m.Diensterfindung);
    // The garnishment already taken in the earlier run lowers the running net as well.
    if (z.mExekutionVorher > 0)
        r.Netto -= z.mExekutionVorher;
    r.BruttoSZ = m.BruttoSZ;
    r.BasisSZBerechnung = z.mBasisSZBerechnung;
    r.SVLohnausgleich = z.mSVLohnausgleich;
    r.VomDGUebernommeneSVBeitraege = Runden(z.mDGUebernommeneSV);

    zeile.werte = r;
    return zeile;
}

// Throws at the first text longer than its column allows. Columns that are not text, are not found
// in the definition or have no size given are passed over.
void LaengenPruefen(const Zeile& zeile)
{
    for (const lohnkonto::SpaltenZugriff* s : spalten()) {
        // Goes through the same conversion as Schreiben, so the length measured is that of the
        // text really bound.
        const QVariant v = bindwert(*s, zeile);
        if (v.typeId() != QMetaType::QString)
            continue;
        const basDatenbanken::SpaltenDef* d = basDatenbanken::OrdnerSpalte(QStringLiteral("Lohnkonten"), s->spalte);
        if (d && d->groesse > 0 && v.toString().size() > d->groesse)
            throw OrvFehler(QStringLiteral("Der Wert der Spalte \"%1\" ist länger als %2 Zeichen: \"%3\". "
                                           "Die Abrechnung wurde nicht gespeichert.")
                                .arg(s->spalte).arg(d->groesse).arg(v.toString()));
    }
}

// Updates the row of the same employee, month, year and employment, or adds one when there is
// none. It returns the new row's ID after adding and 0 after an update, so 0 is no sign of
// failure. Should several rows match, the one with the lowest ID is taken.
int Schreiben(Datenbank& db, const Zeile& zeile)
{
    const LohnkontoMonat& r = zeile.werte;
    Abfrage suche(db, QStringLiteral("SELECT \"ID\" FROM \"Lohnkonten\" WHERE \"StammdatenID\" = ? AND \"Monat\" = ? "
                                     "AND \"Jahr\" = ? AND \"BeschäftigungNummer\" = ? ORDER BY \"ID\" LIMIT 1"));
    suche.bind(r.StammdatenID).bind(r.Monat).bind(r.Jahr).bind(r.BeschaeftigungNummer).ausfuehren();
    // The ID is copied out before the query is ended; an invalid value stands for "no row yet"
    // from here on.
    const QVariant vorhanden = suche.naechste() ? suche.wert(0) : QVariant();
    suche.beenden();

    QStringList namen;
    QVariantList werte;
    for (const lohnkonto::SpaltenZugriff* s : spalten()) {
        // Skips name and value together, since the two lists must stay in step for the
        // placeholders to match.
        if (vorhanden.isValid() && nurBeiNeuerZeile(s->spalte))
            continue;
        namen << Bezeichner(s->spalte);
        werte << bindwert(*s, zeile);
    }
    if (vorhanden.isValid()) {
        QStringList setzen;
        for (const QString& n : namen)
            setzen << n + QStringLiteral(" = ?");
        // Appended last, because the placeholder of the WHERE clause follows all those of the SET
        // list.
        werte << vorhanden;
        Abfrage a(db, QStringLiteral("UPDATE \"Lohnkonten\" SET ") + setzen.join(u',') + QStringLiteral(" WHERE \"ID\" = ?"));
        a.bind(werte).ausfuehren();
        return 0;
    }
    // One placeholder per column name: three names give "?,?,?".
    Abfrage a(db, QStringLiteral("INSERT INTO \"Lohnkonten\" (") + namen.join(u',') + QStringLiteral(") VALUES (")
                      + QStringList(namen.size(), QStringLiteral("?")).join(u',') + u')');
    a.bind(werte).ausfuehren();
    return a.letzteId().toInt();
}

} // namespace Lohnkontozeile
