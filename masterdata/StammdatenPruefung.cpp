// The checks of the employee save.
#include "masterdata/StammdatenPruefung.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenOptionen.h"
#include "platform/Datum.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <algorithm>
#include <map>

namespace StammdatenPruefung {

namespace {

constexpr int kKritisch = vb::vbCritical;
constexpr int kAchtung = vb::vbExclamation;
constexpr int kSchlicht = vb::vbOKOnly;

Meldung M(const char* text, int stil, int seite, const char* fokus)
{
    return {QString::fromUtf8(text), stil, seite, QString::fromUtf8(fokus)};
}

// The last two digits of the insurance number are the year of birth: a number ending in 65 gives
// 1965. Pruefen calls this only after it has checked the length of ten characters.
int Geburtsjahr(const QString& versicherungsnummer) { return int(vb::Val(versicherungsnummer.right(2))) + 1900; }

// Decides only whether Pruefen reminds the user of the bonus; it refuses nothing. Left out are 5,
// 6, 8, 12 to 15, 17 to 22 and anything below 1.
bool BonusErinnerungsart(int art)
{
    return (art >= 1 && art <= 4) || art == 7 || (art >= 9 && art <= 11) || art == 16 || art >= 23;
}

// The cost centres of the grid; a fault message, or none when they add up to 100 percent.
std::optional<Meldung> Kostenstellen(const Schnappschuss& s, QString& text)
{
    // The text is filled while the rows are checked, so after a fault it may hold rows that were
    // refused. Use it only when no message comes back.
    text.clear();
    if (!s.kostenstellenAktiv) {
        // Each entry is the number, "+", the hundredths of a percent and "*". With the grid
        // switched off, everything goes to cost centre 1 with 10000 hundredths, which is 100
        // percent.
        text = QStringLiteral("1+10000*");
        return std::nullopt;
    }
    // A later row's fault replaces an earlier one, so the message names the last fault found and
    // not the first.
    enum class Fehler { Keiner, Unbezeichnet, OhneProzent, Doppelt } fehler = Fehler::Keiner;
    // Whole hundredths of a percent, so that 48.63 + 32 + 19.37 adds up to exactly 100.
    int64_t summe = 0;
    // Counts the rows for each number. Counting stops at the first fault, because duplicates are
    // looked for only when the rows have no other fault.
    std::map<int, int> anzahl;
    for (const auto& [nummerText, prozentText] : s.kostenstellen) {
        // A row without a positive number is passed over completely; its percentage does not enter
        // the sum either.
        const int nummer = int(vb::Val(nummerText));
        if (nummer <= 0)
            continue;
        const double prozent = vb::Val(prozentText);
        // 48.63, 32 and 19.37 become 4863, 3200 and 1937, together 10000. Adding the doubles could
        // miss 100 by a rounding error.
        const int32_t hundertstel = basSubAllg::BetragInCent(prozent);
        summe += hundertstel;
        text += nummerText + u'+' + QString::number(hundertstel) + u'*';
        // The designation is checked only when a callback is set. The test for a missing
        // percentage follows, so it wins when one row has both faults.
        if (s.kostenstelleBezeichnet && !s.kostenstelleBezeichnet(nummer))
            fehler = Fehler::Unbezeichnet;
        if (prozent == 0)
            fehler = Fehler::OhneProzent;
        if (fehler == Fehler::Keiner)
            ++anzahl[nummer];
    }
    if (fehler == Fehler::Keiner)
        for (const auto& [nummer, n] : anzahl)
            if (n > 1)
                fehler = Fehler::Doppelt;
    // The sum is tested before the faults of the rows. A cost centre entered twice with 60 percent
    // each is therefore reported as a wrong sum, and an active grid with no rows is refused here
    // as well.
    if (summe != 10000)
        return M("Prozent Kostenstellen ungleich 100.", kSchlicht, kSeiteDiverses, "txtKostenstelleNummer");
    switch (fehler) {
    case Fehler::Keiner:
        return std::nullopt;
    case Fehler::Unbezeichnet:
        return M("Sie haben eine oder mehrere Kostenstellen eingegeben, die Sie in den Firmenstammdaten nicht bezeichnet haben.",
                 kKritisch, kSeiteDiverses, "txtKostenstelleNummer");
    case Fehler::OhneProzent:
        return M("Sie haben zu Kostenstellen keinen Prozentsatz eingegeben!", kKritisch, kSeiteDiverses, "txtKostenstelleNummer");
    case Fehler::Doppelt:
        return M("Sie haben eine oder mehrere Kostenstellen mehrfach eingegeben!", kKritisch, kSeiteDiverses,
                 "txtKostenstelleNummer");
    }
    return std::nullopt;
}

} // namespace

// The text is a row of two-digit days: "010515" stands for the 1st, 5th and 15th. "0132" is faulty
// because of the 32.
bool FallweiseTageFehlerhaft(const QString& text)
{
    // An empty field, or one whose value is 0, counts as not filled in and is no fault.
    if (!(vb::Val(text) > 0))
        return false;
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const double tag = vb::Val(text.mid(i, 2));
        if (tag < 1 || tag > 31)
            return true;
    }
    // Every odd length leaves a single digit that would be stored as a day.
    return text.size() % 2 == 1;
}

// Returns the first fault found, or none. Element 0 is tested only for the month; elements 1 and 2
// are the dependants, who also need a name and an insurance number.
std::optional<QString> EcardAngehoerigePruefen(const std::array<bool, 3>& ecard, const std::array<QString, 3>& name,
                                               const std::array<QString, 3>& versNr, const QString& monat)
{
    for (int i = 0; i < 3; ++i)
        if (ecard[size_t(i)] && vb::Val(monat) == 0)
            return QStringLiteral("Sie haben Ecard-Gebühr einbehalten ausgewählt aber kein Monat bekanntgegeben.");
    // Only a ticked dependant with both fields empty is caught here. If just one of them is
    // missing, the next loop reports which, and it does so without a tick too.
    for (int i = 1; i < 3; ++i)
        if (ecard[size_t(i)] && name[size_t(i)].isEmpty() && versNr[size_t(i)].isEmpty())
            return QStringLiteral(
                "Sie haben Ecard-Gebühr einbehalten bei Angehörigen ausgewählt aber keinen Namen und Vers.Nr. erfasst.");
    for (int i = 1; i < 3; ++i) {
        if (!name[size_t(i)].isEmpty() && versNr[size_t(i)].isEmpty())
            return QStringLiteral("Sie haben einen Angehörigen ohne Versicherungsnummer erfasst.");
        if (name[size_t(i)].isEmpty() && !versNr[size_t(i)].isEmpty())
            return QStringLiteral("Sie haben eine Versicherungsnummer eines Angehörigen ohne Namen erfasst.");
    }
    return std::nullopt;
}

// Asks for one matching payroll row in the year and month of the exit. Without an exit date there
// is no month to ask about, so the database is not touched.
bool NurSonderzahlungenImAustrittsmonat(Datenbank& db, int dnNummer, const QDate& austritt)
{
    if (!austritt.isValid())
        return false;
    // Run kind 3 settles special payments only.
    return !db.wert(QStringLiteral("SELECT \"ID\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ? AND \"Monat\" = ? "
                                   "AND \"Bearbeitungsart\" LIKE '3' LIMIT 1"),
                    {dnNummer, austritt.year(), austritt.month()})
                .isNull();
}

// Concerns exits from 1 to 14 November of the accounting year, from 2005 on. With accounting year
// 2010, an exit on 14.11.2010 and month 11, one ticked box gives the message; an exit on
// 15.11.2010 does not. Pruefen does not run this check itself.
std::optional<QString> EcardGebuehrPruefen(int abrechnungsjahr, const QDate& austritt, const std::array<bool, 3>& ecard,
                                           const QString& monat)
{
    if (abrechnungsjahr <= 2004 || !austritt.isValid() || austritt.year() != abrechnungsjahr || austritt.month() != 11
        || austritt.day() >= 15)
        return std::nullopt;
    for (bool angehakt : ecard)
        if (angehakt && vb::Val(monat) == 11)
            return QStringLiteral("Der Dienstnehmer tritt vor dem 15.11 aus, Sie haben aber noch vermerkt, dass Ecard-Gebühr in "
                                  "diesem Monat eingehoben wird. Ändern Sie wenn nötig die Einstellungen.");
    return std::nullopt;
}

// Runs the checks in a fixed order and stops at the first refusal. Some later checks rely on
// earlier ones, for instance on a valid entry date or the length of the insurance number, so
// moving a check can change more than the message shown. Besides the message, the result carries
// the values the checks settled on the way.
Ergebnis Pruefen(const Schnappschuss& eingabe, const Rueckrufe& r)
{
    Ergebnis e;
    // The callback that proposes the start of the provision contribution may change the snapshot,
    // so the work is done on a copy and the caller's input stays as it was.
    Schnappschuss s = eingabe;
    // These three start with the values entered, so that a stop at an early check still returns
    // them and not defaults.
    e.svGruppe = s.svGruppe;
    e.beschaeftigungNummer = s.beschaeftigungNummer;
    e.mvAb = s.mvAb;
    // Returns a copy of the result as it stands. Whatever the caller is to see with a refusal has
    // to be set before this is called; warnings gathered up to then are included.
    const auto stopp = [&e](Meldung m) {
        e.fehler = std::move(m);
        return e;
    };
    const int jahr = s.abrechnungsjahr;

    // 1.
    if (s.dnNummer >= 9900 && s.maxDNNummer < 9900)
        return stopp(M("Daten von Musterdienstnehmern können nicht abgeändert/gespeichert werden!", kAchtung, -1, ""));
    // 3., 4.
    if (FallweiseTageFehlerhaft(s.fallweise))
        return stopp(M("Beschäftigungstage bei fallweiser Beschäftigung unrichtig eingegeben.", kKritisch, -1, ""));
    // The text is chosen by the check itself; no page or field is named with it.
    if (const auto text = EcardAngehoerigePruefen(s.ecard, s.nameEcard, s.versNrEcard, s.monatEcard))
        return stopp({*text, kKritisch, -1, QString()});
    // 5.
    if (s.bonus && s.geringfuegig)
        return stopp(M("Für diese SV-Gruppe ist kein Bonus möglich.", kKritisch, -1, ""));
    // 6.
    if (s.alleinverdiener && s.angehoerigeZeilen == 0 && jahr >= 2004)
        return stopp(M("Sie haben die Checkbox \"Alleinverdiener/Alleinerzieher\" angehakt, aber den Namen des (Ehe)-Partners "
                       "bzw. die Namen der Kinder nicht eingegeben!",
                       kKritisch, kSeiteSteuern, "txtVersNrAngehöriger"));
    // 7., 8.
    if (r.mvBeginnPruefen && !r.mvBeginnPruefen(s)) {
        // The callback may have changed the date before refusing, so it is read again. The message
        // has no text here and passes on only the page and the field.
        e.mvAb = s.mvAb;
        return stopp(M("", kKritisch, kSeiteSV, "txtMitarbeitervorsorgebeitragAb"));
    }
    // A start is proposed only once; the flag in the snapshot keeps a value already proposed from
    // being worked out again.
    if (!s.mvBeginnVorgeschlagen && r.mvBeginnVorschlagen)
        r.mvBeginnVorschlagen(s);
    // Takes over what the proposal may have set. The checks under 11 read the date from the
    // snapshot, so they already see the proposed value.
    e.mvAb = s.mvAb;
    // 9.
    if (s.modus == 2 || s.beschaeftigungNummer == 0)
        e.beschaeftigungNummer = 1;
    // 10. An exit before the entry is refused: emptying it would keep the employee as employed.
    if (s.austritt.isValid() && s.eintritt.isValid() && s.eintritt > s.austritt)
        return stopp(M("Das Austrittsdatum liegt vor dem Eintrittsdatum.", kKritisch, -1, "txtAustrittsdatum"));
    // 11.
    if (s.abfertigungNeu) {
        // The basis is demanded only when an exit is entered and the employment continues all the
        // same; in other cases 0 is accepted.
        if (s.basisMV <= 0 && s.dv && s.austritt.isValid())
            return stopp(M("Sie haben die Basis Mitarbeitervorsorgebeitrag nicht eingegeben", kKritisch, kSeiteSV, "txtBasisMV"));
        // Has to come before the comparison below, which needs a valid start date.
        if (!s.mvAb.isValid())
            return stopp(M("Sie haben den Beginn Mitarbeitervorsorge nicht eingegeben.", kKritisch, kSeiteSV,
                           "txtMitarbeitervorsorgebeitragAb"));
        // An exit before the start of the contribution is accepted when the employment continues.
        if (s.austritt.isValid() && s.austritt < s.mvAb && !s.dv)
            return stopp(M("Datum Mitarbeitervorsorgebeitrag unrichtig!", kKritisch, kSeiteSV, "txtMitarbeitervorsorgebeitragAb"));
    }
    // 12.
    e.lehrzeitdauer = s.lehrzeitende.isValid() && s.dauerElement >= 0 && s.dauerElement <= 4 ? 1 + s.dauerElement : 0;
    // Uses the SV group as it was entered. The group belonging to the kind of employment replaces
    // it only at check 19, and group 30 here decides the apprentice group.
    e.lehrzeitdauerUndGruppe = StammdatenOptionen::LehrzeitdauerUndGruppe(
        {s.lehrzeitende, s.dauerElement, s.anspruchHilfsarbeiterlohn ? 1 : 0, s.svGruppe, s.beschaeftigungsart});
    // 13.
    e.seiteSV = true;
    // 14.
    if (s.krankenkasseSichtbar && s.krankenkasse == 0) {
        // Set before the stop, since the result is copied there.
        e.krankenkasseZuordnen = true;
        return stopp(M("Sie haben den Dienstnehmer keiner Krankenkasse zugeordnet (wegen Mitarbeitervorsorgebeitrag auch für "
                       "Beschäftigungsart 21 u. 23 erforderlich!)",
                       kKritisch, -1, ""));
    }
    // 15.
    if (auto m = Kostenstellen(s, e.kostenstellenText)) {
        // Marks the frame of the cost centres for the caller along with the refusal; it too has to
        // be set before the stop.
        e.kostenstellenRahmenAktiv = true;
        return stopp(*m);
    }
    // 16., 17.
    if (s.vorname.isEmpty())
        return stopp(M("Sie haben den Vornamen nicht eingegeben", kKritisch, -1, "txtVorname"));
    // Only the length is tested, not the digits. The year of birth is read from the last two
    // characters further down.
    if (s.versicherungsnummer.size() != 10)
        return stopp(M("Sie haben die Versicherungsnummer nicht oder unrichtig eingegeben!", kAchtung, -1, "txtVersicherungsnummer"));
    // 18.
    if (s.altersteilzeit[0] > 0 && (s.altersteilzeit[1] == 0 || s.altersteilzeit[2] == 0))
        return stopp(M("Sie haben die Altersteilzeit nicht vollständig ausgefüllt!", kKritisch, kSeiteDiverses, "txtAltersteilzeit(0)"));
    // Without a positive first value the other two do not count: 0, 5, 3 is no fault but sets this
    // mark for the caller.
    if (!(s.altersteilzeit[0] > 0))
        e.altersteilzeitGeleert = true;
    // 19.
    if (s.beschaeftigungsart == 0)
        return stopp(M("Beschäftigungsart fehlt", kKritisch, -1, "txtBeschäftigungsart"));
    // From here on the result holds the group of the kind of employment. A stop at an earlier
    // check still returns the group that was entered.
    e.svGruppe = s.svGruppeDerArt;
    // 20.
    if (s.betriebSichtbar) {
        // Sample employees, from 9900 on, may stay without a company.
        if (s.dnNummer < 9900 && s.betrieb == 0)
            return stopp(M("Sie müssen den Dienstnehmer einem Betrieb zuordnen!", kKritisch, -1, "txtBetrieb"));
    } else {
        // Where the field is hidden the user cannot choose, so the result asks for company 1
        // instead of refusing.
        e.betriebEins = true;
    }
    // 21. to 26.
    if (s.gehalt == 0 && s.stundensatz == 0)
        return stopp(M("Lohn/Gehalt bzw. Stundenlohn fehlt!", kSchlicht, -1, "txtGehalt"));
    // A negative pay is no pay: the run would refuse it month after month.
    if (s.gehalt < 0)
        return stopp(M("Der Monatsbezug ist negativ: Er muss mindestens 0,00 betragen.", kKritisch, -1, "txtGehalt"));
    // Tested even when a valid monthly pay is present, because check 21 is content with either of
    // the two being other than 0.
    if (s.stundensatz < 0)
        return stopp(M("Der Stundensatz ist negativ: Er muss mindestens 0,00 betragen.", kKritisch, -1, "txtStundensatz"));
    if (s.plz.isEmpty())
        return stopp(M("PLZ fehlt!", kKritisch, -1, "txtPLZ"));
    if (s.ort.size() < 2)
        return stopp(M("Ort fehlt!", kKritisch, -1, "txtOrt"));
    if (!s.staatBekannt)
        return stopp(M("Staatsangehörigkeit fehlt.", kKritisch, -1, "txtStaat"));
    // The checks below take the year and month from this date, so it must be valid before they
    // run.
    if (!s.eintritt.isValid())
        return stopp(M("Eintrittsdatum fehlt.", kKritisch, -1, "txtEintrittsdatum"));
    if (s.funktion.size() < 3)
        return stopp(M("Sie haben die Tätigkeit nicht eingegeben.", kKritisch, kSeiteSV, "txtFunktion"));
    // 27.
    if (s.beschaeftigtenklasse != 5) {
        // This and the other checks of the block are skipped for class 5. The rate is demanded
        // only if the fixed rate is chosen.
        if (s.festerSteuersatz && s.lohnsteuerProzentsatz == 0)
            return stopp(M("Sie haben festgelegt, dass die Lohnsteuer nach einem festen Prozentsatz gerechnet werden soll, den Satz "
                           "aber nicht eingegeben.",
                           kKritisch, kSeiteSteuern, "txtLohnsteuerProzentsatz"));
        if (std::none_of(s.tage.begin(), s.tage.end(), [](bool t) { return t; }))
            return stopp(M("Sie haben keine Beschäftigungstage eingegeben.", kKritisch, kSeiteSV, "chkTage(0)"));
        // Anything under one hour counts as missing, not just 0.
        if (s.stundenMonatlich < 1)
            return stopp(M("Die monatliche Arbeitszeit fehlt.", kSchlicht, kSeiteSV, "txtStundenMonatlich"));
        if (!s.arbeitsstaetteGewaehlt)
            return stopp(M("Sie haben keine Arbeitsstätte angegeben.", kSchlicht, kSeiteSV, "comArbeitsstätte"));
        const int geburtsjahr = Geburtsjahr(s.versicherungsnummer);
        // The year alone decides: in accounting year 2008 someone born in 1958 passes and someone
        // born in 1959 is refused, whatever the month of birth.
        if (s.bonus && geburtsjahr > jahr - 50)
            return stopp(M("Der Dienstnehmer ist nicht alt genug, um für ihn einen Bonus zu erhalten.", kSchlicht, kSeiteSV, "chkSV(9)"));
        const int ej = s.eintritt.year(), em = s.eintritt.month();
        // The counterpart of the refusal above, with the same age limit: in 2008 it reaches those
        // born in 1958 or earlier. It concerns entries of the accounting year before September
        // 2009 and only warns, so the checks go on.
        if (s.modus == 2 && !s.bonus && BonusErinnerungsart(s.beschaeftigungsart) && ej == jahr
            && (ej < 2009 || (ej == 2009 && em < 9)) && geburtsjahr < jahr - 49)
            e.warnungen.push_back(
                M("Überprüfen Sie bitte, ob Sie bei diesem DN nicht den Bonus aktivieren hätten sollen", kAchtung, -1, ""));
        // An entry on 31.08.2009 gives no warning, one on 01.09.2009 does. Unlike the reminder
        // above, this applies in every mode.
        if (s.bonus && (ej > 2009 || (ej == 2009 && em > 8)))
            e.warnungen.push_back(M("Der Bonus steht nur Personen zu, deren Dienstverhältnis spätestens am 31.08.2009 beginnen. "
                                    "Überprüfen Sie bitte, ob diesem DN der Bonus wirklich zusteht",
                                    kAchtung, -1, ""));
        // Remembers whether at least one row has a description; the check of the number of days
        // after the loop needs it.
        bool bezeichnet = false;
        for (const auto& z : s.sachbezuege) {
            if (z.bezeichnung.isEmpty())
                continue;
            bezeichnet = true;
            // A described row needs an amount and at least one of the two liabilities. Rows
            // without a description were passed over before, even if they hold an amount.
            if (z.betrag == 0 || (!z.steuerpflichtig && !z.svPflichtig))
                return stopp(M("Sie haben die Sachbezugszeile (Betrag und Pflichten) nicht vollständig ausgefüllt!", kKritisch,
                               kSeiteDiverses, "txtSachbezug(0)"));
        }
        if (!s.sachbezugTage.isEmpty() && !bezeichnet)
            return stopp(M("Sie haben Anzahl Tage bei Sachbezügen ausgefüllt aber keinen Sachbezug.", kKritisch, kSeiteDiverses,
                           "txtBezeichnungSachbezug(0)"));
    }
    // 28.
    if (vb::DatumAlsSerial(s.eintritt) <= 0)
        return stopp(M("Eintrittsdatum fehlt.", kSchlicht, -1, "txtEintrittsdatum"));
    // Refuses a valid date that is implausibly early, such as one from a mistyped year.
    if (s.eintritt.year() < 1940)
        return stopp(M("Eintrittsdatum unrichtig.", kSchlicht, -1, "txtEintrittsdatum"));
    // 29.
    if (s.austritt.isValid()) {
        // Exits in the program's year or any earlier one pass; with 2010 as the program's year,
        // one in 2011 is refused.
        if (s.austritt.year() > s.programmjahr) {
            Meldung m{QStringLiteral("Als Austrittsdatum kann nur das Jahr ") + QString::number(jahr)
                          + QStringLiteral(" (aktuelles Lohnjahr) akzeptiert werden! "),
                      vb::vbInformation, kSeiteMeldungen, QStringLiteral("txtAustrittsdatum"), true};
            return stopp(m);
        }
        // The number of the reason is its place in the list counted from 1, so a "J" in the third
        // element gives 3. If several are marked, the last one wins. A reason written as free text
        // leaves the number untouched.
        if (s.sonstigerGrund.isEmpty())
            for (size_t i = 0; i < s.gruende.size(); ++i)
                if (s.gruende[i].startsWith(u'J'))
                    e.austrittsgrund = int(i) + 1;
    }
    // 30.
    if (s.nurSonderzahlungenImAustrittsmonat)
        return stopp(M("Sie haben im Austrittsmonat bereits 'nur Sonderzahlungen' abgerechnet wenn Sie ein Austrittsdatum in diesen "
                       "Monat erfassen möchten, müssen Sie zuerst die Abrechung löschen",
                       kKritisch, -1, ""));
    // 31.
    if (s.zahlungBank && (s.blz < 10001 || s.kontonummer.size() < 11 || s.bank.size() < 2))
        return stopp(M("Sie wollen die Bezüge überweisen, haben aber die Bankdaten nicht oder unvollständig eingegeben.", kSchlicht,
                       kSeiteDiverses, "txtBank"));
    // 32.
    if (s.herrFrau.isEmpty())
        return stopp(M("Bitte Anrede Frau bzw. Herr ergänzen.", kSchlicht, -1, "txtHerrFrau"));
    // No check refused, so the result holds no message, but it may still carry warnings the caller
    // has to show.
    return e;
}

// Copies the program-wide values into the snapshot, because Pruefen reads none of them itself.
// Call it before Pruefen; without the callback set here, cost centres without a designation would
// go unnoticed.
void KontextEintragen(Schnappschuss& s)
{
    s.maxDNNummer = gMaxDNNummer;
    s.abrechnungsjahr = gAbrechnungsjahr;
    s.programmjahr = gProgrammjahr;
    // The list is read when the check runs, not copied now. A number beyond its end and an entry
    // with an empty name both count as not designated.
    s.kostenstelleBezeichnet = [](int n) {
        return n >= 0 && size_t(n) < gKostenstellen.size() && !gKostenstellen[size_t(n)].isEmpty();
    };
}

} // namespace StammdatenPruefung
