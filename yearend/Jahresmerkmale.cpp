/*
 * Builds the employee list of one year with texts of year marks, then compares the marks with the
 * year's payroll rows. Laden creates the Stand from the employee index and two queries, setting
 * the months in which a settlement is expected. Pruefen reads the payroll rows and passes them to
 * Auswerten, which completes the marks in place, fills the display columns from them and collects
 * the pairs of tax office and tax number. Laden has to come first, because Auswerten indexes the
 * mark vector that Laden sizes.
 */
#include "yearend/Jahresmerkmale.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "platform/vb.h"

#include <set>

namespace Jahresmerkmale {

namespace {

bool istFreierVertrag(int art)
{
    return art >= 12 && art <= 15;
}

QString zweistellig(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

const QString& leer()
{
    static const QString t;
    return t;
}

void zeichenSetzen(QString& text, int position, QChar c)
{
    text[position - 1] = c;
}

} // namespace

// An employee number outside the vector, or a Stand that Laden has not filled, gives the empty
// text that stands for "not listed".
const QString& Stand::merkmal(int dn) const
{
    if (dn < 0 || size_t(dn) >= merkmale.size())
        return leer();
    return merkmale[size_t(dn)];
}

bool Stand::unterbrochenBei(int dn) const
{
    return dn >= 1 && dn <= unterbrochen.size() && unterbrochen[dn - 1] == u'1';
}

bool Stand::nurVorjahr(int dn) const
{
    return dn >= 1 && dn <= svVorjahr.size() && svVorjahr[dn - 1] == u'1';
}

Stand Laden(Datenbank& db, int jahr)
{
    Stand s;
    s.jahr = jahr;
    s.merkmale.assign(size_t(kDNAnzahl), QString());
    s.unterbrochen = QString(9999, u'0');
    s.svVorjahr = QString(9999, u'0');

    // Free service contracts are found through the year's payroll rows, so that such an employee
    // can be listed even when the index yields no open period.
    std::set<int> frei;
    {
        Ordnersperre sperre(1);
        Abfrage a(db, QString::fromUtf8("SELECT DISTINCT \"DNNummer\" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND "
                                        "\"Beschäftigungsart\" BETWEEN 12 AND 15 ORDER BY \"DNNummer\""));
        a.bind(jahr).ausfuehren();
        while (a.naechste())
            frei.insert(a.wert(0).toInt());
        if (jahr < 2004) {
            Abfrage v(db, QString::fromUtf8("SELECT DISTINCT \"DNNummer\" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND "
                                            "(\"SVBemessungLfdJahresüberschreitend\" <> 0 OR "
                                            "\"SVBemessungSZJahresüberschreitend\" <> 0) ORDER BY \"DNNummer\""));
            v.bind(jahr - 1).ausfuehren();
            while (v.naechste()) {
                const int n = v.wert(0).toInt();
                if (n >= 1 && n <= 9999)
                    s.svVorjahr[n - 1] = u'1';
            }
        }
    }

    const int hoechste = std::min<int>(gMaxDNNummer, kDNAnzahl - 1);
    for (int n = 1; n <= hoechste; ++n) {
        if (gDNBeschaeftigungsart[size_t(n)] == 0)
            continue;
        basStammdaten::DNDatenEntpacken(int16_t(n));
        QDate eintritt, austritt;
        uint8_t nummer = 0, verbunden = 0;
        basStammdaten::BeschaeftigungszeitraumErmitteln(int16_t(n), gDNUnterbrechungen, 12, eintritt, austritt, nummer,
                                                        true, verbunden);
        const bool istFrei = frei.count(n) > 0;
        if (!eintritt.isValid() && !istFrei)
            continue;
        if (verbunden)
            s.unterbrochen[n - 1] = u'1';
        QString m(kMerkmallaenge, u'0');
        // A free contract counts as expected from January whatever its entry date. For others an
        // entry in April gives 000111111111 and the column text "04 - 12".
        const int start = istFrei || !eintritt.isValid() ? 1 : eintritt.month();
        for (int monat = start; monat <= 12; ++monat)
            zeichenSetzen(m, monat, u'1');
        const int tag = eintritt.isValid() ? basSubAllg::DatumAlsZahl(eintritt) : 0;
        // Padded to five digits, so that 845 fills positions 16 to 20 as 00845 and the text keeps
        // its length.
        m.replace(15, 5, QStringLiteral("%1").arg(tag, 5, 10, QLatin1Char('0')));
        s.merkmale[size_t(n)] = m;
        Dienstnehmer d;
        d.nummer = n;
        d.name = basStammdaten::ZunameVorname(n);
        d.monate = zweistellig(start) + QStringLiteral(" - 12");
        s.liste.push_back(d);
        // Clearing the flag keeps an employee already listed here from being added a second time
        // by the loop below.
        s.svVorjahr[n - 1] = u'0';
    }
    for (int n = 1; n <= 9999; ++n) {
        if (!s.nurVorjahr(n))
            continue;
        Dienstnehmer d;
        d.nummer = n;
        d.name = basStammdaten::ZunameVorname(n);
        d.monate = QStringLiteral("01 - 12");
        s.liste.push_back(d);
    }
    return s;
}

// Counts the characters still 1 among the first twelve; 000111222222 gives 3 months, and a shorter
// or empty text counts only what it has.
QString Anmerkung(const QString& merkmal)
{
    int offen = 0;
    for (int i = 0; i < 12 && i < merkmal.size(); ++i)
        offen += merkmal[i] == u'1';
    if (offen == 0)
        return {};
    if (offen == 1)
        return QStringLiteral("1 Monat nicht abger.");
    return QString::number(offen) + QStringLiteral(" Monate nicht abger.");
}

// Relies on the row order employee, employment, month: each row overwrites positions 21 to 32 and
// the employment number, so the values of the employee's last row are the ones that stay.
void Auswerten(Stand& s, const std::vector<Kontozeile>& zeilen)
{
    const int16_t jahresende = basSubAllg::DatumAlsZahl(QDate(s.jahr, 12, 31));
    std::vector<int> letzteBeschaeftigung(size_t(kDNAnzahl), -1);
    for (const Kontozeile& z : zeilen) {
        if (z.dnNummer < 1 || z.dnNummer >= kDNAnzahl)
            continue;
        QString& m = s.merkmale[size_t(z.dnNummer)];
        const bool frei = istFreierVertrag(z.beschaeftigungsart);
        // An employee without marks enters only through a free contract row. The new text has 14
        // zeros, a 1 at position 15 and 17 more zeros, 32 characters in all.
        if (m.isEmpty()) {
            if (!frei)
                continue;
            m = QString(14, u'0') + QLatin1Char('1') + QString(17, u'0');
        }
        if (z.monat >= 1 && z.monat <= 12)
            zeichenSetzen(m, z.monat, m[z.monat - 1] == u'0' ? u'3' : u'2');
        if (z.krankenkasse > 0)
            zeichenSetzen(m, 13, u'1');
        const int16_t austritt = gDNAustritt[size_t(z.dnNummer)];
        // Stands after the fund check because it takes back the mark just set: a free contract
        // that ended by 31 December has no statement due. An exit value of 0 leaves the mark
        // alone.
        if (frei && austritt > 0 && austritt <= jahresende)
            zeichenSetzen(m, 13, u'0');
        const QString e = z.einstellungen;
        const double z32 = vb::Val(e.mid(31, 1));
        const double z33 = vb::Val(e.mid(32, 1));
        // Once a row has set this mark no later row clears it, so one qualifying row in the year
        // is enough.
        if (z32 > 0 && z33 == 0 && !frei)
            zeichenSetzen(m, 14, u'1');
        letzteBeschaeftigung[size_t(z.dnNummer)] = z.beschaeftigungNummer;
        QString teil = zweistellig(z.svGruppe).right(2);
        teil += e.size() >= 31 ? e.mid(30, 1) : QStringLiteral("0");
        teil += zweistellig(z.finanzamt).right(2);
        teil += basSubAllg::TextMitNullen(QString::number(z.steuernummer), 7);
        // Twelve characters are replaced, so the new part must be 2 + 1 + 2 + 7 long: group 5,
        // mark 1, office 12 and number 3456789 give 051123456789.
        m.replace(20, 12, teil);
        if (frei) {
            zeichenSetzen(m, 15, u'1');
            s.freieDienstvertraege = true;
        }
    }

    for (Dienstnehmer& d : s.liste) {
        const int n = d.nummer;
        const int letzte = letzteBeschaeftigung[size_t(n)];
        d.beschaeftigungNummer = QString::number(letzte >= 0 ? letzte : int(gDNBeschaeftigungNummer[size_t(n)]));
        const QString& m = s.merkmal(n);
        // Only those listed for the previous year's bases can still lack marks here; they get the
        // statement alone.
        if (m.isEmpty()) {
            d.bgn = QStringLiteral("Ja");
            d.lohnzettel.clear();
            d.mitteilungen.clear();
            d.anmerkung = QStringLiteral("SV jahresüberschreitend");
            continue;
        }
        auto jaNein = [&](int pos) { return m[pos - 1] == u'1' ? QStringLiteral("Ja") : QStringLiteral("Nein"); };
        d.bgn = jaNein(13);
        d.lohnzettel = jaNein(14);
        d.mitteilungen = jaNein(15);
        d.anmerkung = m[14] == u'0' ? Anmerkung(m) : QString();
    }

    s.paare.clear();
    s.korrekturFreigabe.reset();
    const int hoechste = std::min<int>(gMaxDNNummer, kDNAnzahl - 1);
    for (int n = 1; n <= hoechste; ++n) {
        const QString& m = s.merkmal(n);
        if (m.isEmpty())
            continue;
        const int fa = int(vb::Val(m.mid(23, 2)));
        if (fa == 0)
            continue;
        const int32_t st = int32_t(vb::Val(m.mid(25, 7)));
        bool vorhanden = false;
        for (const auto& p : s.paare)
            vorhanden = vorhanden || (p.finanzamt == fa && p.steuernummer == st);
        if (vorhanden)
            continue;
        Finanzamtspaar p;
        p.finanzamt = fa;
        p.steuernummer = st;
        bool firma = false;
        for (int b = 1; b <= 20; ++b) {
            if (gFinanzamtnummer[size_t(b)] == fa && gSteuernummer[size_t(b)] == st) {
                firma = true;
                if (gLohnzettelAbgegeben[size_t(b)] == s.jahr)
                    p.erstellt = true;
            }
        }
        // Decided by the first pair alone: when no firm carries it, the option stays empty even if
        // a later pair has a firm.
        if (s.paare.empty() && firma)
            s.korrekturFreigabe = p.erstellt;
        s.paare.push_back(p);
    }
    s.geprueft = true;
}

void Pruefen(Datenbank& db, Stand& s)
{
    std::vector<Kontozeile> zeilen;
    {
        // The rows are copied out inside this block so that the lock is gone before the evaluation
        // starts.
        Ordnersperre sperre(1);
        Abfrage a(db, QString::fromUtf8(
                          "SELECT \"DNNummer\", \"Monat\", \"BeschäftigungNummer\", \"Beschäftigungsart\", \"Einstellungen\", "
                          "\"SVGruppe\", \"Krankenkasse\", \"Finanzamt\", \"Steuernummer\" FROM \"Lohnkonten\" "
                          "WHERE \"Jahr\" = ? ORDER BY \"DNNummer\", \"BeschäftigungNummer\", \"Monat\", \"ID\""));
        a.bind(s.jahr).ausfuehren();
        while (a.naechste()) {
            Kontozeile z;
            z.dnNummer = a.wert(0).toInt();
            z.monat = a.wert(1).toInt();
            z.beschaeftigungNummer = a.wert(2).toInt();
            z.beschaeftigungsart = a.wert(3).toInt();
            z.einstellungen = a.wert(4).toString();
            z.svGruppe = a.wert(5).toInt();
            z.krankenkasse = a.wert(6).toInt();
            z.finanzamt = a.wert(7).toInt();
            z.steuernummer = int32_t(vb::Val(a.wert(8).toString()));
            zeilen.push_back(std::move(z));
        }
    }
    Auswerten(s, zeilen);
}

} // namespace Jahresmerkmale
