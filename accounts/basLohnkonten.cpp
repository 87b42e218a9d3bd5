/*
 * Reads payroll-account rows from the `Lohnkonten` table into month records and reads or writes
 * the cost-centre shares packed into a text column. LohnkontoLaden fills the twelve months of one
 * employment through the column table, while LohnkontoSummeLaden adds up rows of one or more
 * employments by a rule table. Both split the pay-line text with LohnartenZerlegen and sort its
 * items into slots by number range. The Kostenstellen functions work on the first "#" section of
 * `DiverseDaten`; KostenstellenSpeichern reads that text, has KostenstellenEinsetzen rebuild it,
 * and writes it back in one transaction.
 */
#include "accounts/basLohnkonten.h"
#include "accounts/Kostenliste.h"

#include "accounts/Kilometergeld.h"
#include "accounts/LohnkontoSpalten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "platform/Datum.h"
#include "platform/vb.h"

#include <QSet>
#include <QSqlRecord>

namespace basLohnkonten {

using lohnkonto::LohnkontoFelder;

// ---- Pay-line list

namespace {

// The pay-type catalogue's group and name of a number, when the number lies in the catalogue.
int gruppeVon(int n) { return n >= 0 && n < kLohnartenAnzahl ? gLohnartGruppe[size_t(n)] : 0; }

} // namespace

// Splits a text of items `number*quantity*rate#`, where quantity and rate are whole hundredths.
// "5*1000*250#" gives number 5, quantity 10.00 and rate 2.50, so an amount of 25.00 if the rate
// stays as stored. What the fields mean depends on the number range, and the callers sort that
// out: for many ranges the quantity is itself the amount.
Lohnartzeilen LohnartenZerlegen(QStringView text, bool alleGruppen)
{
    Lohnartzeilen zeilen;
    if (text.size() < 3)
        return zeilen;
    // Every item ends with "#": what follows the last "#" is no complete item.
    const qsizetype ende = text.lastIndexOf(u'#');
    // Without a single "#" there is no complete item, so the result is empty.
    if (ende < 0)
        return zeilen;
    // The number of "#" is an upper limit, since items may still be skipped below.
    zeilen.reserve(size_t(text.count(u'#')));
    qsizetype anfang = 0;
    // `ende` is the position of a "#", so as long as `anfang` is not behind it, the search below
    // finds one and `raute` cannot be -1.
    while (anfang <= ende) {
        const qsizetype raute = text.indexOf(u'#', anfang);
        const QStringView stueck = text.mid(anfang, raute - anfang);
        anfang = raute + 1;

        // Fields missing from a short item stay empty views, and fields after the third are
        // ignored.
        QStringView felder[3];
        qsizetype pos = 0;
        // Without another "*" the field reaches to the end of the item. `pos` then becomes size +
        // 1, which ends the loop. An item "7*100" fills two fields and leaves the third empty.
        for (int f = 0; f < 3 && pos <= stueck.size(); ++f) {
            qsizetype stern = stueck.indexOf(u'*', pos);
            if (stern < 0)
                stern = stueck.size();
            felder[f] = stueck.mid(pos, stern - pos);
            pos = stern + 1;
        }
        const int nummer = int(vb::RundenGerade(vb::Val(felder[0])));
        // Only numbers below 60 can belong to a catalogue group. Items of group 4 are dropped when
        // the caller asks for it: the yearly sums do, the loader of a single employment keeps
        // them. Numbers outside the catalogue have group 0 and pass.
        if (nummer < 60 && !alleGruppen && gruppeVon(nummer) == 4)
            continue;
        Lohnartzeile z;
        z.Nummer = nummer;
        z.Menge = basLohn::CentInBetrag(felder[1].toString());
        z.Satz = basLohn::CentInBetrag(felder[2].toString());
        // The rate must be converted before the amount is worked out, because the next line
        // multiplies with it.
        z.Satz = Kilometergeld::RechensatzFuerLohnart(nummer, z.Satz);
        z.Betrag = basSubAllg::KaufmaennischRunden(z.Menge * z.Satz);
        zeilen.push_back(z);
    }
    return zeilen;
}

// ---- Reading rows

namespace {

const QString kEinstellungen = QStringLiteral("Einstellungen");
const QString kLohnarten = QStringLiteral("Lohnarten");
const QString kSVTage = QStringLiteral("SVTage");
const QString kTageTeilentgelt = QStringLiteral("TageTeilentgelt");
const QString kMonat = QStringLiteral("Monat");

// The kinds of conversion a stored value needs before it can go into a month record. Whole
// numbers, decimals and Yes/No values share `Zahl`, since they need none.
enum class Art { Zahl, Text, Datum };

// Takes the kind from the type inside the variant, not from its value. An empty text or a null
// date still carries its type, so a fresh record is enough to classify a column.
Art artVon(const QVariant& leer)
{
    if (leer.typeId() == QMetaType::QString)
        return Art::Text;
    if (leer.typeId() == QMetaType::QDate)
        return Art::Datum;
    return Art::Zahl;
}

// A column's stored value as the month record holds it: Null texts empty, date serials as dates.
QVariant alsWert(const QVariant& v, Art art)
{
    // Numbers are passed on unchanged, Null included; the column's writer turns that Null into 0.
    switch (art) {
    case Art::Text: return basSubAllg::NullAlsLeer(v);
    case Art::Datum: return v.isNull() ? QDate() : vb::SerialAlsDatum(v.toDouble());
    case Art::Zahl: break;
    }
    return v;
}

// The columns of `Lohnkonten` the one-employment loader copies as they are: the month record's
// columns and the row's identity. Left out: the pay-line text (spread by its own step), the
// columns that share a slot with a pay line (those slots come from the pay lines), the days of
// partial pay (taken only with hours of kind 8), the values the payroll run fills itself, and the
// columns that only the run's store and the returns need.
struct Kopierspalte {
    // Points into the static column table, which outlives this list. It is not owned here.
    const lohnkonto::SpaltenZugriff* zugriff;
    Art art;
};
const std::vector<Kopierspalte>& kopierspalten()
{
    static const std::vector<Kopierspalte> spalten = [] {
        // The names are compared letter by letter with the column table. A misspelled entry would
        // exclude nothing, and that column would be copied without any notice.
        static const QSet<QString> ohne = {
            kLohnarten, QStringLiteral("Familienbeihilfe"), QStringLiteral("Kinderabsetzbetrag"),
            QStringLiteral("SZAuslandstätigkeit"), kTageTeilentgelt, QStringLiteral("Mitarbeitervorsorgebeitrag"),
            QStringLiteral("N25a_Lfd"), QStringLiteral("N25b_Lfd"), QStringLiteral("N25c_Lfd"),
            QStringLiteral("N25a_SZ"), QStringLiteral("N25b_SZ"), QStringLiteral("N25c_SZ"),
            QStringLiteral("StammdatenID"), QStringLiteral("DNGruppe"), QStringLiteral("GemeindeKontonummer"),
            QStringLiteral("Finanzamt"), QStringLiteral("Steuernummer"), QStringLiteral("SVGruppeVorher"),
            QStringLiteral("PendlerfreibetragAufrollung"), QStringLiteral("FreibetragsbescheidAufrollung"),
            QStringLiteral("SVAuslandstätigkeit"), QStringLiteral("SVSZAuslandstätigkeit"),
            QStringLiteral("FreiesFünftel"), QStringLiteral("SVausFreiemFünftel"),
            QStringLiteral("SVAusKündigungsentschädigung"), QStringLiteral("SVAusPrämienUndUA"),
            QStringLiteral("BemessungTeilentgelt"), QStringLiteral("SVBemessungLfdJahresüberschreitend"),
            QStringLiteral("SVBemessungSZJahresüberschreitend"), QStringLiteral("DNArt"),
            QStringLiteral("SVLohnausgleich"), QStringLiteral("VomDGÜbernommeneSVBeiträge"),
            QStringLiteral("MVBemessungJahresüberschreitend"),
        };
        // Built once and reused for each load. Columns without a reader are skipped before `lesen`
        // is called on the empty record.
        std::vector<Kopierspalte> s;
        const LohnkontoMonat leer;
        for (const auto& z : lohnkonto::LohnkontoSpalten())
            if (z.lesen && !ohne.contains(z.spalte))
                s.push_back({&z, artVon(z.lesen(leer))});
        return s;
    }();
    return spalten;
}

// The positions of named columns in a result, found once per query.
std::vector<int> positionen(const QSqlRecord& satz, const std::vector<QString>& namen)
{
    // The result has the same order and length as `namen`, and a column missing from the query
    // gets -1. Callers pair the positions with their own lists by index, so both must be built in
    // the same order.
    std::vector<int> p;
    p.reserve(namen.size());
    for (const QString& n : namen)
        p.push_back(satz.indexOf(n));
    return p;
}

// Gives 0 for anything outside 1 to 12, Null included. Callers skip such rows, so the value is a
// valid month index afterwards.
int monatDerZeile(const QVariant& v)
{
    const int m = v.toInt();
    return m >= 1 && m <= 12 ? m : 0;
}

// Slot `n - basis` of an array of `anzahl` slots, -1 outside.
int slot(int n, int basis, int anzahl)
{
    // With base 100 and 10 slots, 107 gives slot 7, while 99 and 110 give -1.
    const int s = n - basis;
    return s >= 0 && s < anzahl ? s : -1;
}

} // namespace

// Replaces the whole year in `lohnkonto` with the rows of one employment. Rows come in order of
// their ID, so if a month has two rows, the copied columns and user pay lines of the later one
// stand. For each row the plain columns are written first, then the pay lines, then the values
// that depend on both.
void LohnkontoLaden(LohnkontoJahr& lohnkonto, int jahr, int dnNummer, Datenbank& verbindung)
{
    // Clears the year first, so months without a row are empty and do not keep the data of a
    // previous load.
    lohnkonto = LohnkontoJahr{};
    // The employee number is the index into the global list of employment numbers. Outside the
    // list 0 is used, and the query then looks for employment 0.
    const int beschaeftigung = dnNummer >= 0 && size_t(dnNummer) < gDNBeschaeftigungNummer.size()
                                   ? gDNBeschaeftigungNummer[size_t(dnNummer)] : 0;
    // "+Jahr": the employee's index narrows to his rows; the year's would give every employee's.
    Abfrage q(verbindung, QStringLiteral("SELECT * FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND +\"Jahr\" = ? "
                                         "AND \"BeschäftigungNummer\" = ? ORDER BY \"ID\""));
    // The binds follow the order of the placeholders: employee, year, employment.
    q.bind(dnNummer).bind(jahr).bind(beschaeftigung).ausfuehren();

    const auto& spalten = kopierspalten();
    std::vector<QString> namen;
    for (const auto& s : spalten)
        namen.push_back(s.zugriff->spalte);
    // These names go behind the copied columns, so their positions start at `spalten.size()`. The
    // offsets two lines below must follow the same order.
    namen.insert(namen.end(), {kMonat, kLohnarten, kTageTeilentgelt});
    const std::vector<int> pos = positionen(q.q().record(), namen);
    const size_t posMonat = spalten.size(), posLohnarten = posMonat + 1, posTage = posMonat + 2;

    while (q.naechste()) {
        const int monat = monatDerZeile(q.q().value(pos[posMonat]));
        if (monat == 0)
            continue;
        LohnkontoMonat& m = lohnkonto[size_t(monat)];
        // `pos` and `spalten` run in step. A column that the database lacks has position -1 and
        // leaves the member at its cleared value.
        for (size_t i = 0; i < spalten.size(); ++i)
            if (pos[i] >= 0)
                spalten[i].zugriff->schreiben(m, alsWert(q.q().value(pos[i]), spalten[i].art));

        if (m.SVTage == -1)
            m.SVTage = 0;

        // Pay lines: user lines from slot 0 again for every row.
        m.LohnartNummer = {};
        m.LohnartMenge = {};
        m.LohnartSatz = {};
        m.LohnartBetrag = {};
        const QString lohnarten = basSubAllg::NullAlsLeer(q.q().value(pos[posLohnarten]));
        // A shorter text cannot hold a useful item, so the slots just cleared stay empty.
        if (lohnarten.size() > 3) {
            size_t frei = 0;
            // `true` keeps the items of group 4, which the yearly sums leave out.
            for (const Lohnartzeile& z : LohnartenZerlegen(lohnarten, true)) {
                const int n = z.Nummer;
                int s = -1;
                // Numbers 0 to 59 are the user's pay lines. They fill the slots in the order of
                // the text, not by number, so the same number may appear twice. Once the slots are
                // used up, further lines are ignored.
                if (n >= 0 && n < 60) {
                    if (frei < m.LohnartNummer.size()) {
                        m.LohnartNummer[frei] = n;
                        m.LohnartMenge[frei] = z.Menge;
                        m.LohnartSatz[frei] = z.Satz;
                        m.LohnartBetrag[frei] = z.Betrag;
                        ++frei;
                    }
                } else if (n < 200) {
                    // Negative numbers and 60 to 99 also land in this branch; `slot` gives -1 for
                    // them and they are ignored.
                    if ((s = slot(n, 100, lohnkonto::AnzahlStundenarten)) >= 0) {
                        m.StundenMenge[size_t(s)] = z.Menge;
                        m.StundenSatz[size_t(s)] = z.Satz;
                        m.StundenBetrag[size_t(s)] = z.Betrag;
                    }
                } else if (n < 300) {
                    // In the ranges from 200, 300 and 400 the quantity field carries the amount,
                    // so the rate and the computed product are not used.
                    if ((s = slot(n, 200, lohnkonto::AnzahlUeberstundenarten)) >= 0)
                        m.UeberstundenBetrag[size_t(s)] = z.Menge;
                } else if (n < 400) {
                    if ((s = slot(n, 300, lohnkonto::AnzahlZusatzzeilen)) >= 0)
                        m.ZusatzBetrag[size_t(s)] = z.Menge;
                } else if (n < 500) {
                    if ((s = slot(n, 400, lohnkonto::AnzahlSachbezuege)) >= 0)
                        m.SachbezugBetrag[size_t(s)] = z.Menge;
                } else if (n == 510) {
                    // 510 is tested before the range from 500, so it does not reach the
                    // partial-pay slots.
                    m.Lohnausgleich = z.Menge;
                } else if ((s = slot(n, 500, lohnkonto::AnzahlTeilentgelte)) >= 0) {
                    // Here the quantity is the amount and the rate holds the days, also in
                    // hundredths. "501*45000*300#" gives 450.00 and 3 days in slot 1, if the rate
                    // conversion leaves the 3 as it is.
                    m.TeilentgeltBetrag[size_t(s)] = z.Menge;
                    m.TeilentgeltTage[size_t(s)] = vb::CInt(z.Satz);
                }
            }
        }
        // Has to follow the loop: it tests hours that the pay lines have just set, and its value
        // replaces the days that an item 501 may have brought.
        if (m.StundenMenge[lohnkonto::Teilentgelt50] > 0 && pos[posTage] >= 0)
            m.TeilentgeltTage[1] = vb::CInt(q.q().value(pos[posTage]).toDouble());

        // Called when the copied columns and the pay lines of the row are both in place, since it
        // works on the whole record.
        lohnkonto::UeberstundensaetzeAbleiten(m);

        // Options that older rows lack read as "0".
        m.Einstellungen = (m.Einstellungen + QStringLiteral("0000")).left(71);

        // A deduction text without an amount is dropped. Amount and text share the index, so both
        // arrays must have the same length.
        for (size_t i = 0; i < m.EinbehaltBetrag.size(); ++i)
            if (m.EinbehaltBetrag[i] == 0)
                m.EinbehaltText[i].clear();
    }
}

// ---- Summed year

namespace {

// One entry of the combine table: the column, its rule and how it reaches its member.
struct Regelzeile {
    // `spalte` is the part given out by Summenspalten; `anwenden` does the work for one value of
    // one row. Both sit in one entry so that the described rule and the actual one stay together.
    Summenspalte spalte;
    std::function<void(LohnkontoFelder&, const QVariant&)> anwenden;
};

// Null converts to 0 and so adds nothing. The overloads pick whole-number or decimal addition by
// the type of the member.
void addieren(double& ziel, const QVariant& v) { ziel += v.toDouble(); }
void addieren(int& ziel, const QVariant& v) { ziel += v.toInt(); }

// Adds the column to its member for each row, so several employments in one month are summed.
#define SUMME(spalte, glied)                                                                       \
    Regelzeile{{QStringLiteral(spalte), Summenregel::Addiert},                                      \
               [](LohnkontoFelder& s, const QVariant& v) { addieren(s.glied, v); }}
// Takes the value of each row in turn, so the row read last decides. A Null there gives the type's
// default and replaces an earlier value too.
#define LETZTE(spalte, glied)                                                                      \
    Regelzeile{{QStringLiteral(spalte), Summenregel::LetzteZeile},                                  \
               [](LohnkontoFelder& s, const QVariant& v) { s.glied = v.value<decltype(s.glied)>(); }}
// Like LETZTE, but a Null becomes an empty text.
#define LETZTER_TEXT(spalte, glied)                                                                \
    Regelzeile{{QStringLiteral(spalte), Summenregel::LetzteZeile},                                  \
               [](LohnkontoFelder& s, const QVariant& v) { s.glied = basSubAllg::NullAlsLeer(v); }}
// Keeps the latest date of all rows, whatever their order. Null and invalid dates are passed over
// and do not clear a date already found.
#define SPAETER(spalte, glied)                                                                     \
    Regelzeile{{QStringLiteral(spalte), Summenregel::SpaeteresDatum}, [](LohnkontoFelder& s, const QVariant& v) { \
                   const QDate d = v.isNull() ? QDate() : vb::SerialAlsDatum(v.toDouble());                \
                   if (d.isValid() && (!s.glied.isValid() || s.glied < d))                             \
                       s.glied = d;                                                                    \
               }}
// `#i` turns the index into text and the compiler joins the two literals: EINBEHALT(3) reads
// column "EinbehaltBetrag3" into slot 3.
#define EINBEHALT(i)                                                                               \
    SUMME("EinbehaltBetrag" #i, EinbehaltBetrag[i])
// Looks at the sum so far, including the current row, not at the amount of the row alone. If one
// row brings 50 and the next -50, the sum is 0 and the text is cleared.
#define EINBEHALT_TEXT(i)                                                                          \
    Regelzeile{{QStringLiteral("EinbehaltText" #i), Summenregel::EinbehaltText},                     \
               [](LohnkontoFelder& s, const QVariant& v) {                                         \
                   s.EinbehaltText[i] = s.EinbehaltBetrag[i] != 0 ? basSubAllg::NullAlsLeer(v) : QString(); \
               }}

// The entries are applied to a row from top to bottom, so their order matters where one rule reads
// what another has written, as the deduction texts do. BemessungSVlfd and BemessungSVVorher both
// add into the same member: 3000 and 500 give 3500.
const std::vector<Regelzeile>& regeln()
{
    static const std::vector<Regelzeile> r = {
        SUMME("Gehalt", Gehalt),
        SUMME("LohnsteuerTage", Lohnsteuertage),
        Regelzeile{{QStringLiteral("SVTage"), Summenregel::AddiertOhneMinusEins},
                   [](LohnkontoFelder& s, const QVariant& v) {
                       // -1 is a marker, not a count. Rows with 30 and -1 give 30 and not 29.
                       if (v.toInt() != -1)
                           s.SVTage += v.toInt();
                   }},
        EINBEHALT(0), EINBEHALT(1), EINBEHALT(2), EINBEHALT(3), EINBEHALT(4), EINBEHALT(5),
        // The texts after the amounts: a text counts where the sum so far is not 0.
        EINBEHALT_TEXT(0), EINBEHALT_TEXT(1), EINBEHALT_TEXT(2), EINBEHALT_TEXT(3), EINBEHALT_TEXT(4),
        EINBEHALT_TEXT(5),
        SUMME("Krankenscheingebühren", Krankenscheingebuehren),
        SUMME("Ecard", Ecard),
        SUMME("Gewerkschaft", Gewerkschaft),
        SUMME("BRU", BRU),
        SUMME("Pendlerfreibetrag", Pendlerfreibetrag),
        SUMME("Freibetragsbescheid", Freibetragsbescheid),
        SUMME("Landarbeiterfreibetrag", Landarbeiterfreibetrag),
        SUMME("UZ", UZ),
        SUMME("WR", WR),
        SUMME("sonstigeSZ", sonstigeSZ),
        SUMME("Urlaubsablöse", Urlaubsabloese),
        SUMME("Jubiläumsgeld", Jubilaeumsgeld),
        SUMME("einmaligePrämie", einmaligePraemie),
        SUMME("NormaleSZBrutto", normaleSZBrutto),
        SUMME("BruttoSZ", BruttoSZ),
        SUMME("Urlaubsentschädigung", Urlaubsentschaedigung),
        SUMME("Kündigungsentschädigung", Kuendigungsentschaedigung),
        SUMME("SZAnteilKündigungsentschädigung", SZAnteilKuendigungsentschaedigung),
        SUMME("SZAnteilUrlaubsentschädigung", SZAnteilUrlaubsentschaedigung),
        SUMME("freiwilligeAbfindung", freiwilligeAbfindung),
        SUMME("Abfertigung", Abfertigung),
        SUMME("Diensterfindung", Diensterfindung),
        SUMME("Freibetrag", Freibetrag),
        SUMME("SechstelNormaleSZBenutzt", SechstelNormaleSZBenutzt),
        SUMME("FreiwilligeAbfindungenBenutzt", FreiwilligeAbfindungenBenutzt),
        SUMME("zusSechstelBenutzt", zusSechstelBenutzt),
        SUMME("zuSVLfd", zuSVlfd),
        SUMME("zuLohnNormaleSZ", zuLohnNormaleSZ),
        SUMME("zuLohnFreiwilligeAbfindungen", zuLohnFreiwilligeAbfindungen),
        SUMME("zuLohnZusSechstel", zuLohnZusSechstel),
        SUMME("SVMindertBemessungLohnsteuerlfd", SVMindertBemessungLohnsteuerLfd),
        SUMME("BemessungSVSZ", BemessungSVSZ),
        SUMME("AkontoSZ", AkontoSZ),
        SUMME("FürSechstel", FuerSechstel),
        SUMME("BruttoLfd", BruttoLfd),
        SUMME("BemessungLohnsteuerLfd", BemessungLohnsteuerLfd),
        SUMME("SVLfd", SVLfd),
        SUMME("LohnsteuerLfd", LohnsteuerLfd),
        SUMME("LohnsteuerAufrollung", LohnsteuerAufrollung),
        SUMME("SVSZ", SVSZ),
        SUMME("LohnsteuerNormaleSZ", LohnsteuerNormaleSZ),
        SUMME("LohnsteuerAbfindungen", LohnsteuerAbfindungen),
        SUMME("LohnsteuerDiensterfindung", LohnsteuerDiensterfindung),
        SUMME("LohnsteuerAbfertigung", LohnsteuerAbfertigung),
        SUMME("Netto", Netto),
        SUMME("NettoSZ", NettoSZ),
        SUMME("SachbezugSVPflichtig", SachbezugSVPflichtig),
        SUMME("SachbezugLohnsteuerpflichtig", SachbezugLohnsteuerpflichtig),
        SUMME("ÜberstundenFrei", UeberstundenFrei),
        SUMME("ÜberstundenPflichtig", UeberstundenPflichtig),
        SUMME("SteuerfreieZuschläge", SteuerfreieZuschlaege),
        SUMME("Paragraph3", Paragraph3),
        SUMME("Paragraph26", Paragraph26),
        SUMME("Auslandstätigkeit", Auslandstaetigkeit),
        SUMME("LohnartenSteuerpflichtig", LohnartenSteuerpflichtig),
        SUMME("BemessungDZ", BemessungDZ),
        SUMME("BemessungDB", BemessungDB),
        SUMME("BemessungKommunalsteuer", BemessungKommunalsteuer),
        SUMME("BemessungKammerumlage", BemessungKammerumlage),
        SUMME("BemessungLandarbeiterkammerumlage", BemessungLandarbeiterkammerumlage),
        SUMME("BemessungWB", BemessungWB),
        SUMME("BemessungIESG", BemessungIESG),
        SUMME("BemessungNachtschicht", BemessungNachtschicht),
        SUMME("BemessungSchlechtwetter", BemessungSchlechtwetter),
        SUMME("BemessungDifferenzSchlechtwetter", BemessungDifferenzSchlechtwetter),
        SUMME("UBahn", UBahn),
        SUMME("Mitarbeitervorsorgebeitrag", Mitarbeitervorsorgebeitrag),
        Regelzeile{{QStringLiteral("BemessungSVlfd"), Summenregel::AddiertMitVorher},
                   [](LohnkontoFelder& s, const QVariant& v) { s.BemessungSVlfd += v.toDouble(); }},
        Regelzeile{{QStringLiteral("BemessungSVVorher"), Summenregel::AddiertMitVorher},
                   [](LohnkontoFelder& s, const QVariant& v) { s.BemessungSVlfd += v.toDouble(); }},
        SPAETER("UrlaubsentschädigungBis", UrlaubsentschaedigungBis),
        SPAETER("KündigungsentschädigungBis", KuendigungsentschaedigungBis),
        LETZTE("Krankenkasse", Krankenkasse),
        LETZTER_TEXT("KrankenkasseKontonummer", KrankenkasseKontonummer),
        LETZTE("BasisÜberstunden", BasisUeberstunden),
        LETZTE("BasisMehrarbeit", BasisMehrarbeit),
        LETZTE("MehrarbeitFrei", MehrarbeitFrei),
        LETZTE("MehrarbeitPflichtig", MehrarbeitPflichtig),
        LETZTE("MehrarbeitTZPflichtig", MehrarbeitTZPflichtig),
        LETZTE("SVGruppe", SVGruppe),
        LETZTE("Beschäftigungsart", Beschaeftigungsart),
        LETZTER_TEXT("Einstellungen", Einstellungen),
        LETZTER_TEXT("TextSonstigeSZ", TextSonstigeSZ),
        LETZTE("AktuellesSechstel", AktuellesSechstel),
        LETZTER_TEXT("DiverseDaten", DiverseDaten),
        LETZTE("ALVRückverrechnung2007", ALVRueckverrechnung2007),
        LETZTER_TEXT("ProgrammVersion", ProgrammVersion),
    };
    return r;
}

#undef SUMME
#undef LETZTE
#undef LETZTER_TEXT
#undef SPAETER
#undef EINBEHALT
#undef EINBEHALT_TEXT

} // namespace

// Derived from the rule table, so the list given out cannot differ from the rules applied. It is
// built once, in the same order.
const std::vector<Summenspalte>& Summenspalten()
{
    static const std::vector<Summenspalte> s = [] {
        std::vector<Summenspalte> v;
        for (const auto& r : regeln())
            v.push_back(r.spalte);
        return v;
    }();
    return s;
}

// For callers that do not need the health-fund data: the local array carries no request, so the
// fund search at the end is skipped.
void LohnkontoSummeLaden(int dnNummer, int beschNr, int jahr, LohnkontoSummeJahr& lohnkonto,
                         LohnkontoBetraege& betraege)
{
    std::array<QString, 3> keine;
    LohnkontoSummeLaden(dnNummer, beschNr, jahr, lohnkonto, betraege, keine);
}

// Adds to what `lohnkonto` and `betraege` already hold and resets neither, so pass them in empty
// for a fresh sum. With `beschNr` 0 or below, all employments of the year are summed. The pay-line
// totals go to `betraege`, apart from wage compensation and partial pay, which belong to the month
// record.
void LohnkontoSummeLaden(int dnNummer, int beschNr, int jahr, LohnkontoSummeJahr& lohnkonto,
                         LohnkontoBetraege& betraege, std::array<QString, 3>& krankenkassendaten)
{
    {
        // The lock is declared first in this block and so released last, after the query and the
        // connection are gone. The fund search below works only on data in memory and runs without
        // it.
        const Ordnersperre sperre = Ordnersperre::Versuchen();
        Datenbank db(gVerbindungOrdnerDB);
        QString sql = QStringLiteral("SELECT * FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND +\"Jahr\" = ?");
        if (beschNr > 0)
            sql += QStringLiteral(" AND \"BeschäftigungNummer\" = ?");
        // Fund, SV group and options are those of the row read last: the latest employment's.
        sql += QStringLiteral(" ORDER BY \"BeschäftigungNummer\", \"ID\"");
        Abfrage q(db, sql);
        q.bind(dnNummer).bind(jahr);
        // Uses the same condition as the added SQL text, so the number of bound values matches the
        // placeholders.
        if (beschNr > 0)
            q.bind(beschNr);
        q.ausfuehren();

        const auto& r = regeln();
        std::vector<QString> namen;
        for (const auto& z : r)
            namen.push_back(z.spalte.spalte);
        // The two names follow the rule columns; `posMonat` and `posLohnarten` depend on that
        // order.
        namen.insert(namen.end(), {kMonat, kLohnarten});
        const std::vector<int> pos = positionen(q.q().record(), namen);
        const size_t posMonat = r.size(), posLohnarten = posMonat + 1;

        while (q.naechste()) {
            const int monat = monatDerZeile(q.q().value(pos[posMonat]));
            if (monat == 0)
                continue;
            LohnkontoMonatSumme& s = lohnkonto[size_t(monat)];
            // Runs in table order for each row. Columns missing from the database are skipped.
            for (size_t i = 0; i < r.size(); ++i)
                if (pos[i] >= 0)
                    r[i].anwenden(s, q.q().value(pos[i]));

            const QString lohnarten = basSubAllg::NullAlsLeer(q.q().value(pos[posLohnarten]));
            // The same limit as in LohnartenZerlegen, checked here to skip the call. Nothing
            // follows the pay lines in this loop, so `continue` loses no work.
            if (lohnarten.size() <= 2)
                continue;
            const size_t m = size_t(monat);
            for (const Lohnartzeile& z : LohnartenZerlegen(lohnarten, false)) {
                // Items from 200 to 299 and from 400 to 499 match no branch below and do not enter
                // the totals; neither do negative numbers.
                const int n = z.Nummer;
                int sl = -1;
                if (n >= 0 && n < 60) {
                    // Indexed by the pay type number, unlike the slots of LohnkontoLaden, so lines
                    // of the same type add up across rows and employments.
                    betraege.Lohnarten[size_t(n)][m] += z.Betrag;
                } else if (n >= 60 && n < 200) {
                    if ((sl = slot(n, 100, lohnkonto::AnzahlStundenarten)) >= 0)
                        betraege.Stunden[size_t(sl)][m] += z.Betrag;
                } else if (n >= 300 && n < 400) {
                    // For these lines the quantity field is the amount; the product with the rate
                    // is not used.
                    if ((sl = slot(n, 300, lohnkonto::AnzahlZusatzzeilen)) >= 0)
                        betraege.Zusatz[size_t(sl)][m] += z.Menge;
                } else if (n == 510) {
                    s.Lohnausgleich = z.Menge;
                } else if (n >= 500) {
                    if ((sl = slot(n, 500, lohnkonto::AnzahlTeilentgelte)) >= 0)
                        s.TeilentgeltBetrag[size_t(sl)] += z.Menge;
                }
            }
        }
    }

    // The caller asks for the fund data by putting "A" into the first element. It is then replaced
    // by fund number, account number and SV group as texts. If no month has a fund, the array is
    // left as it came, with "A" still in it.
    if (krankenkassendaten[0] == QLatin1String("A")) {
        // Searches backwards from December, so the last month with a fund wins: with funds in
        // March and August, August is taken.
        for (int m = 12; m >= 1; --m) {
            const LohnkontoMonatSumme& s = lohnkonto[size_t(m)];
            if (s.Krankenkasse != 0) {
                krankenkassendaten = {QString::number(s.Krankenkasse), s.KrankenkasseKontonummer,
                                      QString::number(s.SVGruppe)};
                break;
            }
        }
    }
}

// ---- Cost-centre section

namespace {

// The number of "#" sections that KostenstellenEinsetzen writes.
constexpr int kAbschnitte = 8;

} // namespace

// The first section holds fields separated by "+": three amounts, three more fields, then pairs of
// cost-centre number and percentage in hundredths. "0+0+0++++12+6000+14+4000+#" gives centre 12
// with 60 percent and centre 14 with 40. An empty text gives an empty list.
std::vector<Kostenstellenanteil> KostenstellenLesen(const QString& diverseDaten)
{
    std::vector<Kostenstellenanteil> anteile;
    if (diverseDaten.isEmpty())
        return anteile;
    const QString abschnitt = diverseDaten.section(QLatin1Char('#'), 0, 0);
    const QStringList felder = vb::Split(abschnitt, QStringLiteral("+"));
    // The pairs start at field 6. The `i + 1` test ignores a number without a percentage, and also
    // the empty field behind the closing "+".
    for (qsizetype i = 6; i + 1 < felder.size(); i += 2) {
        const int nummer = int(vb::Val(felder[i]));
        if (nummer > 0)
            anteile.push_back({nummer, basLohn::CentInBetrag(felder[i + 1])});
    }
    return anteile;
}

// Reads the same section, but also the three leading amounts. Unlike KostenstellenLesen it keeps
// pairs whose number is 0, so the two lists can differ in length.
Kostenliste KostenlisteLesen(const QString& diverseDaten)
{
    Kostenliste k;
    if (diverseDaten.isEmpty())
        return k;
    const QStringList felder = vb::Split(diverseDaten.section(QLatin1Char('#'), 0, 0), QStringLiteral("+"));
    // `value` gives an empty text for a missing field, where direct indexing would fail on a short
    // section.
    k.DGLaufend = basLohn::CentInBetrag(felder.value(0));
    k.DGSonder = basLohn::CentInBetrag(felder.value(1));
    k.Stunden = basLohn::CentInBetrag(felder.value(2));
    for (qsizetype i = 6; i + 1 < felder.size(); i += 2)
        k.Paare.push_back({int(vb::Val(felder[i])), basLohn::CentInBetrag(felder[i + 1])});
    return k;
}

// Returns the first match, so a number listed twice is not added up. The result 0 can mean that
// the centre is missing or that its share is 0.
double KostenstellenAnteil(const Kostenliste& liste, int nummer)
{
    for (const Kostenstellenanteil& a : liste.Paare)
        if (a.Nummer == nummer)
            return a.Prozent;
    return 0;
}

// Replaces the shares and keeps the three leading amounts and sections 2 to 8 as they are. Fields
// 3 to 5 of the first section are written empty, so the pairs begin at field 6, where the readers
// expect them. An empty list removes the existing shares.
QString KostenstellenEinsetzen(const QString& diverseDaten, const std::vector<Kostenstellenanteil>& anteile)
{
    QStringList abschnitte = vb::Split(diverseDaten, QStringLiteral("#"));
    const QStringList alt = vb::Split(abschnitte.value(0), QStringLiteral("+"));
    QString neu = alt.value(0) + u'+' + alt.value(1) + u'+' + alt.value(2) + QStringLiteral("++++");
    // Percentages are stored in hundredths, the form the readers convert back: centre 12 with 37.5
    // percent becomes "12+3750+".
    for (const Kostenstellenanteil& a : anteile)
        neu += QString::number(a.Nummer) + u'+' + QString::number(basSubAllg::BetragInCent(a.Prozent)) + u'+';
    // Fills up to eight sections, which makes index 0 and the loop below valid even for an empty
    // input.
    while (abschnitte.size() < kAbschnitte)
        abschnitte.append(QString());
    abschnitte[0] = neu;
    QString ergebnis;
    // Each section is closed with "#", so splitting the result again gives a ninth, empty part.
    // The fixed limit of eight keeps that part from adding another "#" on each save.
    for (int i = 0; i < kAbschnitte; ++i)
        ergebnis += abschnitte[i] + u'#';
    return ergebnis;
}

bool ProzentsummeVollstaendig(double summe)
{
    return vb::RundenGerade(summe * 100) == 10000;
}

// Returns false when no row matches, with nothing written. Whether the shares add up to 100 is not
// checked here; ProzentsummeVollstaendig is there for the caller.
bool KostenstellenSpeichern(int dnNummer, int jahr, int monat, int beschNr,
                            const std::vector<Kostenstellenanteil>& anteile)
{
    Datenbank db(gVerbindungOrdnerDB);
    // Opened before the read, so reading the old text and writing the new one belong to the same
    // transaction.
    Schreibvorgang t(db);
    Abfrage q(db, QStringLiteral("SELECT \"ID\", \"DiverseDaten\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? "
                                 "AND \"Jahr\" = ? AND \"Monat\" = ? AND \"BeschäftigungNummer\" = ? "
                                 "ORDER BY \"ID\" LIMIT 1"));
    // If several rows match, the one with the lowest ID is changed.
    q.bind(dnNummer).bind(jahr).bind(monat).bind(beschNr).ausfuehren();
    if (!q.naechste())
        return false;
    // The ID and the text are taken while the query still stands on its row; both are needed after
    // it has ended.
    const QVariant id = q.wert(0);
    const QString neu = KostenstellenEinsetzen(basSubAllg::NullAlsLeer(q.wert(1)), anteile);
    // Ends the open SELECT before the UPDATE runs on the same connection.
    q.beenden();
    // Updates by ID, so exactly the row that was read is changed, even if others share the month
    // and the employment.
    db.ausfuehren(QStringLiteral("UPDATE \"Lohnkonten\" SET \"DiverseDaten\" = ? WHERE \"ID\" = ?"), {neu, id});
    // Confirms the transaction after the update has run; an exception before this point skips the
    // confirmation.
    t.bestaetigen();
    return true;
}

} // namespace basLohnkonten
