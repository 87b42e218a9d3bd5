// The times of the month in the run: the vacation and time-off balances as message lines, the
// month's net time off of workers, and the month's captured quantities per pay type into the hour,
// overtime and pay-line fields of the month record. Two statements on `Zeiten`.
#include "payroll/DienstnehmerLadenRest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Ansprueche.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "payroll/DienstnehmerLadenRegeln.h"
#include "payroll/Lohnlaufregeln.h"
#include "payroll/basKrankenkassen.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <map>

namespace DienstnehmerLadenRest {

namespace {

// Fetches all years up to the run year, because earlier ones make up the carry-over; later months
// of the run year also come along and are dropped while reading. The columns are read by position,
// so their order must match the reading loop.
const QString kSQLUrlaubZeitausgleich = QStringLiteral(
    "SELECT Lohnart, Menge, Jahr, Monat, \"BeschäftigungNummer\", \"JahrAnsprüche\", vonTag FROM Zeiten "
    "WHERE DNNummer = ? AND \"BeschäftigungNummer\" = ? AND (Lohnart = ? OR Lohnart = ?) AND Jahr <= ?");
// The grouping yields one row per pay type, which is why the reading loop may assign a sum instead
// of adding to it.
const QString kSQLMonatssummen = QStringLiteral(
    "SELECT Lohnart, SUM(Menge) AS SummeVonMenge FROM Zeiten "
    "WHERE DNNummer = ? AND Jahr = ? AND Monat = ? AND Abrechnung = 0 AND \"BeschäftigungNummer\" = ? GROUP BY Lohnart");

// A group outside the table gives 0, which is neither in the worker range 1 to 99 nor in the range
// from 100 used for salaried staff.
int Art(int gruppe)
{
    return gruppe >= 0 && static_cast<std::size_t>(gruppe) < gSVGruppeArt.size() ? gSVGruppeArt[static_cast<std::size_t>(gruppe)] : 0;
}

// The first entry date of the current employment.
QDate ErsterEintritt(const LohnlaufZustand& z, int beschaeftigungNummer)
{
    // An employment can consist of several periods with the same number, so the earliest valid
    // start is sought. If none is found, the entry date of the run stands in.
    QDate erster;
    for (int i = 1; i <= gBeschaeftigungenAnzahl; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (gBeschaeftigungNr[k] == beschaeftigungNummer && gBeschaeftigungVon[k].isValid()
            && (!erster.isValid() || gBeschaeftigungVon[k] < erster))
            erster = gBeschaeftigungVon[k];
    }
    return erster.isValid() ? erster : z.mEintritt;
}

// A day and month in a year, 29 February rolling into 1 March.
QDate Jahrestag(int jahr, const QDate& tag)
{
    // Only 29 February can be missing in another year: 29 February 2004 becomes 1 March 2005.
    const QDate d(jahr, tag.month(), tag.day());
    return d.isValid() ? d : QDate(jahr, 3, 1);
}

} // namespace

// Adds up the entitlement of all years up to the run year for one employment. It is gross:
// vacation already taken is deducted by ZeitenDesMonats.
double UrlaubAnspruch(const QString& ansprueche, int beschaeftigungNummer, int jahr, int monat, int startmonat,
                      int programmjahr)
{
    double anspruch = 0;
    std::map<int, double> jahre;  // by year; a record of any year finds its place
    bool erster = true;
    for (const QString& satz : Ansprueche::Datensaetze(ansprueche)) {
        // Short records are padded to eight fields below, so that f[5] and f[7] can be read
        // without a length check.
        QStringList f = satz.split(QLatin1Char('<'));
        while (f.size() < 8) f << QString();
        if (static_cast<int>(vb::Val(f[0])) != beschaeftigungNummer) continue;
        if (erster) {
            // This amount is taken once, from the first matching record; repeating it for each
            // record would count it several times.
            anspruch += basLohn::CentInBetrag(f[7]);
            erster = false;
        }
        // If a year occurs twice, the later record wins.
        jahre[static_cast<int>(vb::Val(f[1]))] = basLohn::CentInBetrag(f[5]);
    }
    if (erster) return 0;
    // Years before 2000 never counted; a year without its own entitlement takes the nearest
    // earlier one that has one.
    double vorher = 0;
    for (int j = 2000; j <= std::max(programmjahr, jahr); ++j) {
        auto it = jahre.find(j);
        const double eigen = it == jahre.end() ? 0 : it->second;
        // With 25 for 2003, nothing for 2004 and 30 for 2005, a run in 2005 adds 25 + 25 + 30 =
        // 80. Years before the first entry add 0.
        const double wert = eigen != 0 ? eigen : vorher;
        if (eigen != 0) vorher = eigen;
        if (j > jahr) break;
        // The entitlement of the run year arises only in its start month: with start month 7, a
        // run in May leaves the year out and a run in July includes it.
        if (j == jahr && startmonat > monat) break;
        anspruch += wert;
    }
    return anspruch;
}

// The rest is derived here and not stored: 30 entitled, 5 in earlier months and 2 in the current
// one leave 23.
QString UrlaubText(const Urlaubsstand& u)
{
    // Every figure of the line is a number, 0 as "0,00": an employee without an entitlement yet
    // (entered this year, none captured) reads "Anspruch: 0,00" on his slip, not an empty place.
    return QStringLiteral("Urlaub: Anspruch: ") + basSubAllg::ZahlFormatieren(u.anspruch)
           + QStringLiteral(", konsumiert Vormonat(e): ") + basSubAllg::ZahlFormatieren(u.vormonate)
           + QStringLiteral(", lfd.Monat: ") + basSubAllg::ZahlFormatieren(u.laufend) + QStringLiteral(", Rest: ")
           + basSubAllg::ZahlFormatieren(u.anspruch - u.laufend - u.vormonate);
}

// Gives an empty text if there is neither movement nor carry-over; the caller then leaves the
// message field as it is. A negative carry-over alone is enough for a line.
QString ZeitausgleichText(const Zeitausgleichsstand& z)
{
    if (!(z.eingearbeitet > 0 || z.verbraucht > 0 || z.vortrag != 0)) return QString();
    QString t = QStringLiteral("Zeitausgleich: Vortrag: ") + basSubAllg::ZahlFormatieren(z.vortrag)
                + QStringLiteral(", eingearbeitet: ") + basSubAllg::ZahlFormatieren(z.eingearbeitet)
                + QStringLiteral(", verbraucht: ") + basSubAllg::ZahlFormatieren(z.verbraucht);
    // The carry-over joins the side its sign belongs to, so both totals stay positive. Carry-over
    // -5, worked 2 and used 1 compare 2 with 6 and show 4 missing hours; equal sides show a credit
    // of 0.
    double ein = z.eingearbeitet, ver = z.verbraucht;
    if (z.vortrag >= 0)
        ein += z.vortrag;
    else
        ver += -z.vortrag;
    if (ein >= ver)
        t += QStringLiteral(", Guthaben: ") + basSubAllg::ZahlFormatieren(ein - ver);
    else
        t += QStringLiteral(", Fehlstunden: ") + basLohn::BetragFormatieren(std::abs(ein - ver));
    return t;
}

QString KeinPlatzText(int lohnart, double menge)
{
    // The pay type is padded to two digits, so 7 appears as 07.
    return QStringLiteral("Die erfasste Lohnart %1 (Menge %2) findet keine freie Lohnartenzeile mehr und wird nicht "
                          "übernommen. Bitte tragen Sie sie selbst ein.")
        .arg(lohnart, 2, 10, QLatin1Char('0'))
        .arg(basSubAllg::ZahlFormatieren(menge));
}

// Reads the captured times twice: first row by row for the balances of vacation and time off, then
// summed per pay type for the month record. A run that is read in again gets only the message
// lines and keeps its stored quantities.
void ZeitenDesMonats(LohnlaufZustand& z, const DienstnehmerLaden::Ladewerte& w, Datenbank& db, LohnlaufAnzeige& a,
                     Werte& r)
{
    const int jahr = gAbrechnungsjahr;
    const int n = z.mDNNummer;
    const int besch = n > 0 && static_cast<std::size_t>(n) < gDNBeschaeftigungNummer.size()
                          ? gDNBeschaeftigungNummer[static_cast<std::size_t>(n)]
                          : 0;
    LohnkontoMonat& m = z.Monat();
    const QDate eintritt = ErsterEintritt(z, besch);

    // A: the entitlement.
    const bool kalenderjahr = DienstnehmerLadenRegeln::ZifferAnStelle(z.mEinstellungenStamm, 71) != 0;
    // Decides from which month the entitlement of the run year counts. For an entry in September
    // 2003 and a run in 2005, the calendar-year setting gives 1, otherwise 9. In the year of entry
    // the entry month applies in both cases, and without a valid date it is 1.
    const int startmonat = !kalenderjahr || (eintritt.isValid() && eintritt.year() == jahr)
                               ? (eintritt.isValid() ? eintritt.month() : 1)
                               : 1;
    Urlaubsstand u;
    u.anspruch = UrlaubAnspruch(w.stamm.Ansprueche, besch, jahr, z.mMonat, startmonat, std::max<int>(gProgrammjahr, jahr));
    Zeitausgleichsstand za;

    // B: vacation taken and time off.
    {
        Abfrage q(db, kSQLUrlaubZeitausgleich);
        // The values are bound in the order of the placeholders; 73 is vacation and 69 is time
        // off, as the branches below treat them.
        q.bind(n).bind(besch).bind(73).bind(69).bind(jahr).ausfuehren();
        // The vacation year starts on the last anniversary of the entry. For an entry on 15 June,
        // a run in August 2005 gives 15 June 2005 and a run in March 2005 gives 15 June 2004; the
        // entry month itself still uses the year before.
        const QDate urlaubsjahr = eintritt.isValid()
                                      ? Jahrestag(z.mMonat > eintritt.month() ? jahr : jahr - 1, eintritt)
                                      : QDate(jahr, 1, 1);
        while (q.naechste()) {
            const int lohnart = q.wert(0).toInt();
            const double menge = q.wert(1).toDouble();
            const int zJahr = q.wert(2).toInt();
            const int zMonat = q.wert(3).toInt();
            const QVariant jahrAnsprueche = q.wert(5);
            const int vonTag = q.wert(6).toInt();
            if (lohnart == 73) {
                // Whichever figure a row goes to, the rest shown falls by the same quantity; the
                // branches only decide whether it appears as taken or has already been deducted
                // from the entitlement. Rows of earlier years are always deducted.
                if (zJahr < jahr)
                    u.anspruch -= menge;
                else if (zMonat > z.mMonat)
                    continue;
                else if (zMonat == z.mMonat)
                    u.laufend += menge;
                else if (!jahrAnsprueche.isNull() && jahrAnsprueche.toInt() == jahr)
                    u.vormonate += menge;
                else if (jahrAnsprueche.isNull() || jahrAnsprueche.toString().isEmpty())
                    u.anspruch -= menge;
                else {
                    // A missing first day counts as the 1st, and a day beyond the end of the month
                    // rolls over: 31 April becomes 1 May.
                    QDate tag(zJahr, zMonat, std::max(1, vonTag));
                    if (!tag.isValid()) tag = QDate(zJahr, zMonat, 1).addDays(vonTag - 1);
                    if (tag > urlaubsjahr)
                        u.vormonate += menge;
                    else
                        u.anspruch -= menge;
                }
            } else if (zJahr == jahr && zMonat == z.mMonat) {
                // The sign tells the direction: positive hours were worked in advance, negative
                // ones were taken.
                if (menge > 0)
                    za.eingearbeitet += menge;
                else
                    za.verbraucht += std::abs(menge);
            } else if (zJahr == jahr && zMonat > z.mMonat) {
                continue;
            } else {
                // Earlier months and years enter with their sign, so +10 and -4 carry over 6.
                za.vortrag += menge;
            }
        }
    }
    // C: the vacation line.
    z.txtMitteilungenUrlaub = UrlaubText(u);
    // D: the month's time off into the run of a worker.
    const QString firma = basSubAllg::BetriebIndex() < gFirmenEinstellungen.size()
                              ? gFirmenEinstellungen[basSubAllg::BetriebIndex()]
                              : QString();
    // For a worker in a new run, and if the firm has the setting, the net time off goes into the
    // month with the sign reversed: 8 hours worked and 3 used give -5.
    const int art = Art(m.SVGruppe);
    if (z.mAbrechnungEinlesen == 0 && DienstnehmerLadenRegeln::ZifferAnStelle(firma, 22) == 1 && art >= 1 && art <= 99)
        m.StundenMenge[lohnkonto::Zeitausgleich] = -(za.eingearbeitet - za.verbraucht);
    // E: the time-off line.
    const QString zaText = ZeitausgleichText(za);
    if (!zaText.isEmpty()) z.txtMitteilungenZeitausgleich = zaText;

    // F: the month's quantities per pay type.
    if (z.mAbrechnungEinlesen != 0) return;
    const bool angestellter = Art(z.mSVGruppeStammdaten) >= 100;
    // Recorded sickness, accident, doctor and vacation hours: for category 2, and from 07/2008
    // also for a marginal employment; the rule set of the old period takes category 2 only.
    const bool altePeriode = z.mRegeln == Lohnlaufregeln::Bis062008;
    const bool fehlzeiten = z.mEinstellung20 == 2
                            || (!altePeriode && basKrankenkassen::IstGeringfuegig(m.Beschaeftigungsart));
    // For workers the amount is quantity times the rate already in the month record, so the rates
    // must be loaded before: 10 hours at 12.50 give 125.00. For salaried staff only normal hours
    // are taken over, and only with an hourly rate.
    auto stunden = [&](int k, double summe) {
        const auto i = static_cast<std::size_t>(k);
        if (!angestellter) {
            m.StundenMenge[i] = basLohn::Runden(summe);
            m.StundenBetrag[i] = basLohn::Runden(summe * m.StundenSatz[i]);
        } else if (k == lohnkonto::Normalstunden && z.mStundensatz > 0) {
            m.AnzahlStunden = summe;
        }
    };
    QStringList keinPlatz;
    Abfrage q(db, kSQLMonatssummen);
    q.bind(n).bind(jahr).bind(z.mMonat).bind(besch).ausfuehren();
    while (q.naechste()) {
        const int lohnart = q.wert(0).toInt();
        const double summe = q.wert(1).toDouble();
        // Pay types from 60 up have fixed fields in the month record; lower numbers are the firm's
        // own and need one of the free lines.
        if (lohnart >= 60) {
            switch (lohnart) {
            case 60: stunden(lohnkonto::Normalstunden, summe); break;
            case 61: m.StundenMehrarbeit = basLohn::Runden(summe); break;
            case 62: case 63: case 64: case 65: case 66: case 67:
                // Pay types 62 to 67 fill the overtime fields 0 to 5 in order.
                m.UeberstundenBetrag[static_cast<std::size_t>(lohnart - 62)] = basLohn::Runden(summe);
                break;
            case 70: case 71:
                if (fehlzeiten) stunden(lohnart - 68, summe);
                break;
            case 72: if (fehlzeiten) stunden(lohnkonto::ArztBehoerden, summe); break;
            case 73: if (fehlzeiten) stunden(lohnkonto::Urlaubsentgelt, summe); break;
            // Only added up here; the total is handed to the caller in r.
            case 74: r.Akonto += summe; break;
            case 75: stunden(lohnkonto::Teilentgelt50, summe); break;
            case 76: m.StundenTZMehrarbeit = basLohn::Runden(summe); break;
            default: break;
            }
            continue;
        }
        // Pay types marked as permanent are left out, so a captured quantity does not touch their
        // lines.
        if (lohnart > 0 && r.Dauerlohnart[static_cast<std::size_t>(lohnart)]) continue;
        // One pass finds both the line that already has this pay type and the first empty one; the
        // existing line takes precedence, so that no pay type gets a second line.
        int frei = -1, gleich = -1;
        for (int k = 0; k < lohnkonto::AnzahlFreieLohnarten; ++k) {
            const int nr = m.LohnartNummer[static_cast<std::size_t>(k)];
            if (nr == lohnart && gleich < 0) gleich = k;
            if (nr == 0 && frei < 0) frei = k;
        }
        if (gleich >= 0) {
            m.LohnartMenge[static_cast<std::size_t>(gleich)] = summe;
        } else if (frei >= 0) {
            // Writing the number marks the line as taken, so the next pay type in the loop moves
            // on to the next empty one. Rate and amount are not set here.
            m.LohnartNummer[static_cast<std::size_t>(frei)] = lohnart;
            m.LohnartMenge[static_cast<std::size_t>(frei)] = summe;
        } else {
            // Nothing is lost in the table (no run marks the rows), but the hours would go unpaid
            // unnoticed: the user is told which quantity to enter himself.
            keinPlatz << KeinPlatzText(lohnart, summe);
        }
    }
    // Shown only after the reading is finished, one message for each pay type that found no line.
    for (const QString& t : keinPlatz) a.Meldung(t, vb::vbExclamation);
}

} // namespace DienstnehmerLadenRest
