/*
 * Turns the payroll accounts marked in a pick list into TAB-separated text, one account at a time.
 * Ausgeben is the core: it filters the pick-list rows, runs one query per account, splits each
 * database row into Art values with Artkatalog::Zerlegen, lets Zeilen write them as lines, then
 * encodes and writes the result. Inhalt runs it into a memory buffer, the streaming Schreiben into
 * a file through Schreibgeraet. The query text and zeileLesen share one column order, because
 * values are read by position.
 */
#include "yearend/LohnkontenDatei.h"

#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Dateischreiber.h"
#include "platform/Pfade.h"
#include "platform/Tabellenzelle.h"
#include "platform/Zeichensatz.h"
#include "platform/vb.h"

#include <QBuffer>

#include <cerrno>
#include <cmath>
#include <set>

#include <unistd.h>

namespace LohnkontenDatei {

using Artkatalog::Zeile;

namespace {

// Ties a database column to the member of Zeile it fills, so that the SELECT and the reader both
// run over the same table.
struct Spalte {
    const char* name;
    double Zeile::*feld;
};

// The order here is both the order in the SELECT and the order of reading. A further numeric
// column needs one entry and no index to be adjusted elsewhere.
const std::vector<Spalte>& zahlspalten()
{
    static const std::vector<Spalte> s = {
        {"SVTage", &Zeile::SVTage},
        {"LohnsteuerTage", &Zeile::LohnsteuerTage},
        {"Gehalt", &Zeile::Gehalt},
        {"Kündigungsentschädigung", &Zeile::Kuendigungsentschaedigung},
        {"SZAnteilKündigungsentschädigung", &Zeile::SZAnteilKuendigungsentschaedigung},
        {"Urlaubsentschädigung", &Zeile::Urlaubsentschaedigung},
        {"SZAnteilUrlaubsentschädigung", &Zeile::SZAnteilUrlaubsentschaedigung},
        {"MehrarbeitFrei", &Zeile::MehrarbeitFrei},
        {"MehrarbeitPflichtig", &Zeile::MehrarbeitPflichtig},
        {"MehrarbeitTZPflichtig", &Zeile::MehrarbeitTZPflichtig},
        {"StundenMehrarbeit", &Zeile::StundenMehrarbeit},
        {"StundenTZMehrarbeit", &Zeile::StundenTZMehrarbeit},
        {"BasisMehrarbeit", &Zeile::BasisMehrarbeit},
        {"ProzentsatzMehrarbeit", &Zeile::ProzentsatzMehrarbeit},
        {"ProzentsatzTZMehrarbeit", &Zeile::ProzentsatzTZMehrarbeit},
        {"ÜberstundenFrei", &Zeile::UeberstundenFrei},
        {"ÜberstundenPflichtig", &Zeile::UeberstundenPflichtig},
        {"BasisÜberstunden", &Zeile::BasisUeberstunden},
        {"BasisSoÜbSt", &Zeile::BasisSoUebSt},
        {"SteuerfreieZuschläge", &Zeile::SteuerfreieZuschlaege},
        {"UnbezahlterUrlaub", &Zeile::UnbezahlterUrlaub},
        {"UZ", &Zeile::UZ},
        {"WR", &Zeile::WR},
        {"sonstigeSZ", &Zeile::sonstigeSZ},
        {"Urlaubsablöse", &Zeile::Urlaubsabloese},
        {"Jubiläumsgeld", &Zeile::Jubilaeumsgeld},
        {"einmaligePrämie", &Zeile::einmaligePraemie},
        {"freiwilligeAbfindung", &Zeile::freiwilligeAbfindung},
        {"Abfertigung", &Zeile::Abfertigung},
        {"Diensterfindung", &Zeile::Diensterfindung},
        {"SZAuslandstätigkeit", &Zeile::SZAuslandstaetigkeit},
        {"LohnsteuerLfd", &Zeile::LohnsteuerLfd},
        {"LohnsteuerAufrollung", &Zeile::LohnsteuerAufrollung},
        {"LohnsteuerNormaleSZ", &Zeile::LohnsteuerNormaleSZ},
        {"LohnsteuerAbfindungen", &Zeile::LohnsteuerAbfindungen},
        {"LohnsteuerAbfertigung", &Zeile::LohnsteuerAbfertigung},
        {"LohnsteuerDiensterfindung", &Zeile::LohnsteuerDiensterfindung},
        {"SVLfd", &Zeile::SVLfd},
        {"SVSZ", &Zeile::SVSZ},
        {"Gewerkschaft", &Zeile::Gewerkschaft},
        {"BRU", &Zeile::BRU},
        {"Mitarbeitervorsorgebeitrag", &Zeile::Mitarbeitervorsorgebeitrag},
        {"Krankenscheingebühren", &Zeile::Krankenscheingebuehren},
        {"UBahn", &Zeile::UBahn},
        {"Ecard", &Zeile::Ecard},
        {"ALVRückverrechnung2007", &Zeile::ALVRueckverrechnung2007},
        {"BemessungSVlfd", &Zeile::BemessungSVlfd},
        {"BemessungSVVorher", &Zeile::BemessungSVVorher},
        {"BemessungSVSZ", &Zeile::BemessungSVSZ},
        {"BemessungLohnsteuerLfd", &Zeile::BemessungLohnsteuerLfd},
        {"SechstelNormaleSZBenutzt", &Zeile::SechstelNormaleSZBenutzt},
        {"FreiwilligeAbfindungenBenutzt", &Zeile::FreiwilligeAbfindungenBenutzt},
        {"zusSechstelBenutzt", &Zeile::zusSechstelBenutzt},
        {"BemessungDB", &Zeile::BemessungDB},
        {"BemessungDZ", &Zeile::BemessungDZ},
        {"BemessungKommunalsteuer", &Zeile::BemessungKommunalsteuer},
        {"BemessungKammerumlage", &Zeile::BemessungKammerumlage},
        {"BemessungLandarbeiterkammerumlage", &Zeile::BemessungLandarbeiterkammerumlage},
        {"BemessungWB", &Zeile::BemessungWB},
        {"BemessungIESG", &Zeile::BemessungIESG},
        {"BemessungNachtschicht", &Zeile::BemessungNachtschicht},
        {"BemessungSchlechtwetter", &Zeile::BemessungSchlechtwetter},
        {"BemessungDifferenzSchlechtwetter", &Zeile::BemessungDifferenzSchlechtwetter},
        {"SVBemessungLfdJahresüberschreitend", &Zeile::SVBemessungLfdJahresueberschreitend},
        {"SVBemessungSZJahresüberschreitend", &Zeile::SVBemessungSZJahresueberschreitend},
        {"Pendlerfreibetrag", &Zeile::Pendlerfreibetrag},
        {"Freibetragsbescheid", &Zeile::Freibetragsbescheid},
        {"Landarbeiterfreibetrag", &Zeile::Landarbeiterfreibetrag},
        {"SVAuslandstätigkeit", &Zeile::SVAuslandstaetigkeit},
        {"SVSZAuslandstätigkeit", &Zeile::SVSZAuslandstaetigkeit},
        {"SVMindertBemessungLohnsteuerlfd", &Zeile::SVMindertBemessungLohnsteuerlfd},
        {"SVausFreiemFünftel", &Zeile::SVausFreiemFuenftel},
        {"SVAusKündigungsentschädigung", &Zeile::SVAusKuendigungsentschaedigung},
        {"SVAusPrämienUndUA", &Zeile::SVAusPraemienUndUA},
        {"SVLohnausgleich", &Zeile::SVLohnausgleich},
        {"FürSechstel", &Zeile::FuerSechstel},
        {"AktuellesSechstel", &Zeile::AktuellesSechstel},
        {"zuLohnNormaleSZ", &Zeile::zuLohnNormaleSZ},
        {"zuLohnFreiwilligeAbfindungen", &Zeile::zuLohnFreiwilligeAbfindungen},
        {"FreiesFünftel", &Zeile::FreiesFuenftel},
        {"Netto", &Zeile::Netto},
        {"NettoSZ", &Zeile::NettoSZ},
        {"Paragraph3", &Zeile::Paragraph3},
        {"Paragraph26", &Zeile::Paragraph26},
        {"Auslandstätigkeit", &Zeile::Auslandstaetigkeit},
        {"LohnartenSteuerpflichtig", &Zeile::LohnartenSteuerpflichtig},
        {"BruttoLfd", &Zeile::BruttoLfd},
        {"BruttoSZ", &Zeile::BruttoSZ},
        {"NormaleSZBrutto", &Zeile::NormaleSZBrutto},
        {"Freibetrag", &Zeile::Freibetrag},
        {"AkontoSZ", &Zeile::AkontoSZ},
    };
    return s;
}

// zeileLesen reads these by the literal indexes 0 to 12, so inserting or moving a name here means
// changing those indexes too. The running index for the remaining columns starts at kFesteAnzahl,
// 13.
const char* const kFeste[] = {"DNNummer", "Monat", "BeschäftigungNummer", "Betrieb", "SVGruppe", "ProgrammVersion",
                              "Einstellungen", "Lohnarten", "PflichtenSachbezug0", "PflichtenSachbezug1",
                              "PflichtenSachbezug2", "Beschäftigungsart", "Aufrollung"};
constexpr int kFesteAnzahl = int(std::size(kFeste));

// Fixed columns first, then six EinbehaltBetrag, six N25 and the numeric table: EinbehaltBetrag0
// is result column 13, N25a_Lfd 19 and SVTage 25. zeileLesen counts in the same way.
QString spaltenliste()
{
    QStringList s;
    for (const char* f : kFeste)
        s << u'"' + QString::fromUtf8(f) + u'"';
    for (int i = 0; i < 6; ++i)
        s << QStringLiteral("\"EinbehaltBetrag%1\"").arg(i);
    for (const char* n : {"N25a_Lfd", "N25b_Lfd", "N25c_Lfd", "N25a_SZ", "N25b_SZ", "N25c_SZ"})
        s << u'"' + QString::fromLatin1(n) + u'"';
    for (const Spalte& sp : zahlspalten())
        s << u'"' + QString::fromUtf8(sp.name) + u'"';
    return s.join(QStringLiteral(", "));
}

Zeile zeileLesen(const Abfrage& q)
{
    Zeile z;
    z.DNNummer = q.wert(0).toInt();
    z.Monat = q.wert(1).toInt();
    z.BeschaeftigungNummer = q.wert(2).toInt();
    z.Betrieb = q.wert(3).toInt();
    z.SVGruppe = q.wert(4).toInt();
    // Read as text and reduced to its leading number, which GruppencodeDerZeile compares with
    // 20073.
    z.Programmversion = int(vb::Val(q.wert(5).toString()));
    z.Einstellungen = q.wert(6).toString();
    z.Lohnarten = q.wert(7).toString();
    for (int i = 0; i < 3; ++i)
        z.PflichtenSachbezug[size_t(i)] = q.wert(8 + i).toString();
    z.Beschaeftigungsart = q.wert(11).toInt();
    z.Aufrollung = q.wert(12).toString();
    int s = kFesteAnzahl;
    for (int i = 0; i < 6; ++i)
        z.EinbehaltBetrag[size_t(i)] = q.wert(s++).toDouble();
    // Elements 0 to 2 take the a, b and c columns of Lfd, 3 to 5 those of SZ, as spaltenliste
    // orders them.
    for (int i = 0; i < 6; ++i)
        z.N25[size_t(i)] = q.wert(s++).toDouble();
    for (const Spalte& sp : zahlspalten())
        z.*(sp.feld) = q.wert(s++).toDouble();  // a Null reads 0
    return z;
}

// "1 (01-12)" gives 1; a text without a leading number gives 0, which the callers treat as no
// number.
int fuehrendeZahl(const QString& t) { return int(vb::Val(t.trimmed())); }

// Builds one line from Art to Betrag. The prefix has to end in a TAB already, since none is put
// between it and the Art number.
QString zeile(const QString& praefix, int art, const QString& bezeichnung, double menge, double betrag)
{
    QString s = praefix + QString::number(art) + u'\t' + Tabellenzelle::Text(bezeichnung) + u'\t';
    // These are whole numbers: 30 prints as "30", and a fraction is cut off. A quantity between 0
    // and 1 therefore floors to 0 and leaves the TAB alone.
    if (art >= 280 && art <= 301) {
        const double ganz = std::floor(menge);
        s += ganz != 0 ? QString::number(qint64(ganz)) + u'\t' : QStringLiteral("\t");
    } else {
        // BetragMitTab brings its own TAB, so none is added here.
        s += basLohn::BetragMitTab(menge);
    }
    s += basLohn::BetragFormatierenDouble(betrag);
    return s + QStringLiteral("\r\n");
}

} // namespace

// The placeholders stand in the order employee, year, employment, first month, last month, the
// last three only when asked for. KontozeilenLesen and Ausgeben build their value lists by the
// same conditions; a change here has to be made there too.
QString Abfragetext(bool alleBeschaeftigungen, bool monatsfilter)
{
    // "+" keeps SQLite on the employee's index: without statistics it would take the year's index and
    // walk every row of the year for each account (a folder of 1,000 employees: 12,000 rows each).
    QString sql = QStringLiteral("SELECT ") + spaltenliste()
                  + QStringLiteral(" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND +\"Jahr\" = ?");
    if (!alleBeschaeftigungen)
        sql += QString::fromUtf8(" AND \"BeschäftigungNummer\" = ?");
    if (monatsfilter)
        sql += QStringLiteral(" AND \"Monat\" >= ? AND \"Monat\" <= ?");
    return sql + QString::fromUtf8(" ORDER BY \"BeschäftigungNummer\", \"Monat\", \"ID\"");
}

std::vector<Zeile> KontozeilenLesen(Datenbank& db, int dnNummer, int jahr, int beschaeftigung, int von, int bis)
{
    // For the full year the condition is left out altogether, so a row whose month lies outside 1
    // to 12 is read as well.
    const bool monatsfilter = von > 1 || bis < 12;
    Abfrage q(db, Abfragetext(beschaeftigung <= 0, monatsfilter));
    QVariantList werte{dnNummer, jahr};
    if (beschaeftigung > 0)
        werte << beschaeftigung;
    if (monatsfilter)
        werte << von << bis;
    q.bind(werte).ausfuehren();
    std::vector<Zeile> r;
    while (q.naechste())
        r.push_back(zeileLesen(q));
    return r;
}

Dienstnehmer DienstnehmerAusIndex(int dnNummer, int jahr)
{
    Dienstnehmer d;
    d.name = basStammdaten::ZunameVorname(dnNummer);
    // gDNAllgemein is a global for one employee at a time, so this employee has to be unpacked
    // before field 5 is taken from it.
    basStammdaten::DNDatenEntpacken(int16_t(dnNummer));
    d.versicherungsnummer = gDNAllgemein.split(u'#').value(5);
    bool austritt = false;
    // The call needs all of these as outputs; only the church contribution is used.
    double kirche = 0, freibetrag = 0, lfd = 0, sz = 0;
    basStammdaten::JahresueberschreitendeEintragungenAuswerten(int16_t(jahr), int16_t(dnNummer), austritt, kirche,
                                                               freibetrag, lfd, sz);
    d.kirchenbeitrag = kirche;
    // An employee number beyond the index leaves the employment at 0.
    if (dnNummer >= 0 && size_t(dnNummer) < gDNBeschaeftigungNummer.size())
        d.beschaeftigungNummer = gDNBeschaeftigungNummer[size_t(dnNummer)];
    return d;
}

QString GruppencodeDerZeile(const Zeile& z)
{
    const int g = z.Programmversion >= 20073
                      ? basKrankenkassen::SVGruppeNachAlter(z.DNNummer, z.SVGruppe, z.Monat, 0)
                      : basKrankenkassen::SVGruppeNachAlterAlt(z.DNNummer, z.SVGruppe, z.Monat, 0, 0, -1);
    // A group outside the table gives an empty code, so the line of Art 282 then ends in an empty
    // field.
    if (g < 0 || g >= int(gBeitragsgruppe.size()))
        return QString();
    return gBeitragsgruppe[size_t(g)];
}

// The first month is corrected first because the second test compares with it: 0 and 0 become 1
// and 12, whereas the other order would leave 1 and 0. A range of 5 to 3 becomes 5 to 12.
void MonateBereinigen(int& von, int& bis)
{
    if (von == 0)
        von = 1;
    if (bis < von)
        bis = 12;
}

bool Markiert(const Auswahlzeile& z) { return z.drucken.startsWith(u'J'); }

bool EtwasMarkiert(const std::vector<Auswahlzeile>& zeilen)
{
    for (const Auswahlzeile& z : zeilen)
        if (Markiert(z))
            return true;
    return false;
}

QString Kopfzeile(bool mitBeschaeftigung)
{
    QString s = QStringLiteral("DN-Nr.\tZu- und Vorname\tVers.Nr.\t");
    if (mitBeschaeftigung)
        s += QStringLiteral("Besch.Nr.\t");
    return s + QStringLiteral("Monat\tArt\tBezeichnung\tAnzahl\tBetrag\r\n");
}

// Takes the values by copy because it clears entries on the way. The lines come out as Art 60 to
// 75, then 1 to 279, then 280 to 301 if diverses is set, then 400 to 410 and 450.
QString Zeilen(const QString& praefix, Artkatalog::Werte w, const Artkatalog::Bezeichnungen& b, bool diverses,
               const QString& gruppencode)
{
    auto& A = w.betrag;
    auto& Q = w.menge;
    QString s;
    // the items that land on 88 and 89 never leave the program
    A[88] = 0;
    A[89] = 0;
    // These go first and print even with a zero amount as long as there is a quantity. Clearing
    // the amount afterwards keeps the loop from 1 to 279 from writing them again.
    for (size_t art = 60; art <= 75; ++art)
        if (A[art] != 0 || Q[art] != 0) {
            s += zeile(praefix, int(art), b[art], Q[art], A[art]);
            A[art] = 0;
        }
    for (size_t art = 1; art <= 279; ++art)
        if (A[art] != 0)
            s += zeile(praefix, int(art), b[art], Q[art], A[art]);
    if (diverses)
        for (size_t art = 280; art <= 301; ++art) {
            if (A[art] == 0 && Q[art] == 0)
                continue;
            // For 282 the quantity only decides whether the line appears; the group code is
            // printed in its place.
            if (art == 282)
                s += praefix + QStringLiteral("282\t") + Tabellenzelle::Text(b[art]) + u'\t' + gruppencode + QStringLiteral("\r\n");
            else
                s += zeile(praefix, int(art), b[art], Q[art], A[art]);
        }
    for (size_t art = 400; art <= 410; ++art)
        if (A[art] != 0)
            s += zeile(praefix, int(art), b[art], Q[art], A[art]);
    if (A[450] != 0)
        s += zeile(praefix, 450, b[450], Q[450], A[450]);
    return s;
}

// Opens no file and adds no path to its errors; the streaming Schreiben does both. A failure
// midway leaves the accounts written so far in the device, so discarding them is up to the caller.
void Ausgeben(Datenbank& db, const Auftrag& a, const Artkatalog::Bezeichnungen& b, QIODevice& ziel,
              const Dienstnehmerquelle& dnQuelle, const Gruppencodequelle& code)
{
    int von = a.vonMonat, bis = a.bisMonat;
    MonateBereinigen(von, bis);
    const bool monatsfilter = von > 1 || bis < 12;
    // Each account's text is encoded and written when it is complete: the file of a large folder
    // never stands in memory as a whole, only the lines of one account.
    const auto schreiben = [&](const QString& text) {
        const QByteArray bytes = vb::TextKodieren(text, vb::Zeichensatz::Windows1252);
        // A short write counts as a failure. The path is not known at this level, so it stays
        // empty and Schreiben supplies it.
        if (ziel.write(bytes) != bytes.size())
            throw Pfade::Dateifehler(75, QString());
    };
    // The switch that drops departed employees also adds the employment column. The line prefix
    // below tests the same switch, which keeps header and lines in step.
    schreiben(Kopfzeile(a.ohneAusgeschiedene));
    // One statement serves all accounts; each turn binds new values, and beenden closes the
    // finished run before the next bind.
    Abfrage q(db, Abfragetext(a.wiedereintritteZusammenfassen, monatsfilter));
    std::set<int> geschrieben;
    QString text;
    for (const Auswahlzeile& r : a.zeilen) {
        if (!Markiert(r))
            continue;
        if (a.betrieb != 0 && fuehrendeZahl(r.betrieb) != a.betrieb)
            continue;  // "Muster" reads 0
        // An exit text of at most one character counts as no exit.
        if (a.ohneAusgeschiedene && r.austritt.size() > 1)
            continue;
        // With re-entries combined, the query returns every employment of the year at once. A
        // second pick-list row of the same employee would repeat all those lines.
        if (a.wiedereintritteZusammenfassen && geschrieben.count(r.dnNummer))
            continue;
        geschrieben.insert(r.dnNummer);
        const Dienstnehmer d = dnQuelle(r.dnNummer, a.jahr);
        // A column without a number falls back on the employee's current employment.
        int beschNr = fuehrendeZahl(r.beschaeftigung);
        if (beschNr == 0)
            beschNr = d.beschaeftigungNummer;

        QVariantList werte{r.dnNummer, a.jahr};
        if (!a.wiedereintritteZusammenfassen)
            werte << beschNr;
        if (monatsfilter)
            werte << von << bis;
        q.bind(werte).ausfuehren();
        text.clear();
        // These fields are the same for the whole account and are built once; employment and month
        // change with each row.
        const QString dnPraefix = QString::number(r.dnNummer) + u'\t' + Tabellenzelle::Text(d.name) + u'\t' + d.versicherungsnummer + u'\t';
        while (q.naechste()) {
            const Zeile z = zeileLesen(q);
            QString praefix = dnPraefix;
            // The number comes from the database row, not from the pick list, so a combined
            // account shows which employment a line belongs to.
            if (a.ohneAusgeschiedene)
                praefix += QString::number(z.BeschaeftigungNummer) + u'\t';
            praefix += QString::number(z.Monat) + u'\t';
            const Artkatalog::Werte w = Artkatalog::Zerlegen(z, a.gruppen, d.kirchenbeitrag);
            // The code is looked up only for rows that carry a quantity for 282; otherwise it
            // stays empty.
            const QString c = a.gruppen.diverses && w.menge[282] != 0 ? code(z) : QString();
            text += Zeilen(praefix, w, b, a.gruppen.diverses, c);
        }
        q.beenden();
        schreiben(text);
    }
}

// Yields the same bytes as the streaming Schreiben, but holds them all in memory.
QByteArray Inhalt(Datenbank& db, const Auftrag& a, const Artkatalog::Bezeichnungen& b, const Dienstnehmerquelle& dnQuelle,
                  const Gruppencodequelle& code)
{
    QByteArray inhalt;
    QBuffer puffer(&inhalt);
    puffer.open(QIODevice::WriteOnly);
    Ausgeben(db, a, b, puffer, dnQuelle, code);
    return inhalt;
}

void Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    if (const int nummer = Pfade::DateiSchreiben(pfad, inhalt, Pfade::Dateischutz::NurEigentuemer))
        throw Pfade::Dateifehler(nummer, pfad);
}

namespace {

// The one writer as the device the accounts are written to, account by account: every piece
// whole on the disk, unbuffered, or the device refuses it.
class Schreibgeraet : public QIODevice {
public:
    // Opened right here because Ausgeben writes without opening its target. Being unbuffered, a
    // disk error shows at the write that caused it.
    explicit Schreibgeraet(Pfade::Dateischreiber& aus) : m_aus(aus) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // The -1 makes the size check in Ausgeben fail, which stops the run with a Dateifehler.
    qint64 writeData(const char* daten, qint64 laenge) override { return m_aus.schreiben(daten, laenge) ? laenge : -1; }

private:
    Pfade::Dateischreiber& m_aus;
};

} // namespace

void Schreiben(Datenbank& db, const QString& pfad, const Auftrag& a, const Artkatalog::Bezeichnungen& b,
               const Dienstnehmerquelle& dn, const Gruppencodequelle& code)
{
    // The accounts hold personal data: the owner's only, whatever the umask.
    Pfade::Dateischreiber aus(pfad, Pfade::Dateischutz::NurEigentuemer);
    if (aus.fehler() != 0)
        throw Pfade::Dateifehler(aus.fehler(), pfad);
    Schreibgeraet geraet(aus);
    try {
        Ausgeben(db, a, b, geraet, dn, code);
    } catch (const Pfade::Dateifehler&) {
        // Ausgeben reports 75 with an empty path; the writer's own number is more exact when it
        // has one, and the path is added here. Database errors are not caught, so they leave
        // before abschliessen is reached.
        throw Pfade::Dateifehler(aus.fehler() != 0 ? aus.fehler() : 75, pfad);
    }
    // The finished file takes the target's name only in this step, so its failure has to be
    // reported like a failed write.
    if (const int nummer = aus.abschliessen())
        throw Pfade::Dateifehler(nummer, pfad);
}

} // namespace LohnkontenDatei
