// Composing and reading the option texts of the employee row.
#include "masterdata/StammdatenOptionen.h"

#include "platform/vb.h"

namespace StammdatenOptionen {

namespace {

// Writes a whole number right-aligned with leading zeros into `stellen` positions from `stelle`.
void Setzen(QString& text, int stelle, int wert, int stellen, const char* was)
{
    // The limit is the first number needing one digit more, such as 100 for two positions.
    // Checking against it keeps the replacement exactly as long as the gap, so no later position
    // moves.
    int grenze = 1;
    for (int i = 0; i < stellen; ++i)
        grenze *= 10;
    if (wert < 0 || wert >= grenze)
        throw OptionFehler(QStringLiteral("Der Wert %1 für %2 passt nicht in %3 Stelle(n).")
                               .arg(wert)
                               .arg(QString::fromUtf8(was))
                               .arg(stellen));
    // The value 5 in two positions from 87 becomes "05" at the indexes 86 and 87, because
    // positions count from 1 and QString counts from 0.
    const QString ziffern = QString::number(wert).rightJustified(stellen, QLatin1Char('0'));
    text.replace(stelle - 1, stellen, ziffern);
}

// A check box's own value: 0, 1 or 2 (greyed).
void Kontrollwert(QString& text, int stelle, int wert, const char* was)
{
    // Setzen alone would let 3 to 9 through, since they also fit one digit.
    if (wert < 0 || wert > 2)
        throw OptionFehler(QStringLiteral("Der Wert %1 für %2 ist kein Wert eines Kontrollkästchens.")
                               .arg(wert)
                               .arg(QString::fromUtf8(was)));
    Setzen(text, stelle, wert, 1, was);
}

// "1" only when ticked: greyed counts as not ticked.
void NurAngehakt(QString& text, int stelle, int wert) { text[stelle - 1] = wert == 1 ? QLatin1Char('1') : QLatin1Char('0'); }

} // namespace

QChar Zeichen(const QString& text, int stelle)
{
    // A stored text may be shorter than the position asked for; the missing rest reads as "0"
    // instead of running past the end.
    if (stelle < 1 || stelle > text.size())
        return QLatin1Char('0');
    return text.at(stelle - 1);
}

int Zahl(const QString& text, int stelle, int laenge)
{
    int wert = 0;
    for (int i = 0; i < laenge; ++i) {
        const QChar z = Zeichen(text, stelle + i);
        // One character that is no digit discards the digits already read, so "1x" gives 0 and not
        // 1. A text ending inside the number is filled with "0": "5" read with two digits gives
        // 50.
        if (!z.isDigit())
            return 0;
        wert = wert * 10 + z.digitValue();
    }
    return wert;
}

QString Einstellungen(const EinstellungenEingabe& e)
{
    using namespace Stelle;
    // The text has its full length from the start, so each step below overwrites its own positions
    // and the order matters little. Positions no step writes stay "0". A value that does not fit
    // throws, and the half-built text is lost with it.
    QString t(kEinstellungenLaenge, QLatin1Char('0'));
    for (int i = 0; i < 11; ++i)
        Kontrollwert(t, Kammerumlage + i, e.sv[i], "chkSV");

    Kontrollwert(t, AbfertigungNeu, e.abfertigungNeu, "chkAbfertigungNeu");
    // The relationship can only continue after an exit that is set.
    if (e.austrittsdatum.isValid() && e.austrittsdatum > QDate(1899, 12, 30) && e.dv == 1)
        t[DVBleibtAufrecht - 1] = QLatin1Char('1');

    Kontrollwert(t, Teilzeit, e.teilzeit, "chkTeilzeit");
    Kontrollwert(t, MitDGVerheiratet, e.mitDGVerheiratet, "chkMitDGVerheiratet");
    Kontrollwert(t, TabakMonopolGesetz, e.tabakMonopolGesetz, "chkDNNachTabakMonopolGesetz");
    Setzen(t, SachbezugTage, e.sachbezuegeTage, 1, "txtSachbezügeFürAnzahlTage");

    // Element i lands at position 31 + i, so 1 to 7 fill 32 to 38. Element 0 would fall on 31,
    // which is taken from the stored text further down.
    for (int i = 1; i <= 7; ++i)
        Kontrollwert(t, LohnsteuerAbziehen + i - 1, e.steuern[i], "chkSteuern");
    // The rate is written only when the fixed rate is ticked; otherwise its four digits stay
    // "0000", whatever the field holds.
    if (e.steuern[2] == 1) {
        // The rate is held in single precision before it becomes hundredths.
        const double hundertstel = double(float(e.lohnsteuerProzentsatz) * 100.0f);
        // A rate of 5.5 becomes 550 and is written as "0550". The largest rate that fits is 99.99;
        // 100 gives "10000", five characters, and is refused below.
        const QString ziffern = vb::Format(hundertstel, QStringLiteral("0000"));
        if (ziffern.size() != 4 || ziffern.startsWith(QLatin1Char('-')))
            throw OptionFehler(QStringLiteral("Der Wert %1 für txtLohnsteuerProzentsatz passt nicht in 4 Stelle(n).")
                                   .arg(e.lohnsteuerProzentsatz));
        t.replace(LohnsteuerProzentsatz - 1, 4, ziffern);
    }

    const int art = e.beschaeftigungsart;
    // For every other kind of employment position 39 stays "0", even if the control is still
    // ticked.
    if (art == 26 || art == 24 || art == 7 || art == 4)
        Kontrollwert(t, Landarbeiterfreibetrag, e.steuern[8], "chkSteuern");

    Kontrollwert(t, ZweiteGemeinde, e.gemeinde, "chkGemeinde");
    // Only an exact "F" gives "0"; an empty field is written like a man.
    t[Anrede - 1] = e.herrFrau == QLatin1String("F") ? QLatin1Char('0') : QLatin1Char('1');
    Setzen(t, EntgeltFaellig, e.entgeltFaellig, 2, "txtEntgeltFällig");

    Setzen(t, Beschaeftigtenklasse, e.beschaeftigtenklasse, 1, "mBeschaeftigtenklasse");
    Setzen(t, KeineUeberstunden, e.keineUeberstunden, 1, "mKeineUeberstunden");
    Setzen(t, KeineMehrarbeit, e.keineMehrarbeit, 1, "mKeineMehrarbeit");

    NurAngehakt(t, DNNichtAnzeigen, e.dnNichtAnzeigen);
    NurAngehakt(t, Ferialpraktikant, e.ferialpraktikant);
    // The percent mark needs an amount above 0, so a tick beside an empty amount is not stored.
    if (e.bru > 0 && e.prozentsatz == 1)
        t[BRUProzent - 1] = QLatin1Char('1');
    for (int i = 0; i < 7; ++i)
        NurAngehakt(t, Montag + i, e.tage[i]);
    Kontrollwert(t, LehrlingAnspruchHilfsarbeiterlohn, e.lehrlingAnspruchHilfsarbeiterlohn,
                 "chkLehrlingAnspruchHilfsarbeiterlohn");

    // Positions other operations write (the payroll run, the times window) survive the save.
    if (e.gespeichert) {
        // Without this copy each save would reset these positions to "0". Zeichen also covers a
        // stored text that is too short to hold them.
        for (int stelle : {Alleinverdiener, UrlaubMitteilen, ZeitausgleichMitteilen, KrankenstandKalenderjahr,
                           UrlaubKalenderjahr, UrlaubInStunden, KrankenstandInTagen, NurArbeitstage})
            t[stelle - 1] = Zeichen(*e.gespeichert, stelle);
    } else {
        // A new row has nothing to carry over and starts with both notices switched on; the other
        // carried positions stay "0".
        t[UrlaubMitteilen - 1] = QLatin1Char('1');
        t[ZeitausgleichMitteilen - 1] = QLatin1Char('1');
    }

    if (e.artExekution < 0 || e.artExekution > 2)
        throw OptionFehler(QStringLiteral("Der Wert %1 für optArtExekution ist keine Art der Exekution.").arg(e.artExekution));
    // With no garnishment chosen, the number of persons is not written either, so a number left in
    // the field does not reach the row.
    if (e.artExekution != 0) {
        t[ArtExekution - 1] = e.artExekution == 2 ? QLatin1Char('2') : QLatin1Char('1');
        Setzen(t, PersonenExekution, e.personenExekution, 1, "txtPersonenExekution");
    }
    return t;
}

QString UZWRSonstiges(const UZWREingabe& e)
{
    // Positions 11 to 20 stay "0". A monthly basis with 12, 6 and 11 in the two-digit fields and
    // no box ticked starts with "1120611000".
    QString t(kUZWRLaenge, QLatin1Char('0'));
    if (e.monatsbezug)
        t[0] = QLatin1Char('1');
    Setzen(t, 2, e.monateSZ, 2, "txtMonateSZ");
    Setzen(t, 4, e.uzAutomatisch, 2, "txtUZAutomatisch");
    Setzen(t, 6, e.wrAutomatisch, 2, "txtWRAutomatisch");
    Kontrollwert(t, 8, e.wrLetzteSZImJahr, "chkWRLetzteSZImJahr");
    Kontrollwert(t, 9, e.lohnartenBeruecksichtigen, "chkLohnartenBerücksichtigen");
    Kontrollwert(t, 10, e.ueberstundenBeruecksichtigen, "chkÜberstundenBerücksichtigen");
    return t;
}

QString LehrzeitdauerUndGruppe(const LehrzeitEingabe& e)
{
    // 30 December 1899 is the zero date of VB and counts as no date, just like an invalid one.
    const bool mitEnde = e.lehrzeitende.isValid() && e.lehrzeitende > QDate(1899, 12, 30);
    if (!mitEnde || e.dauerElement < 0)
        return QStringLiteral("00");
    QString t(2, QLatin1Char('0'));
    // The chosen element counts from 0 and the stored digit from 1, which leaves "0" free to mean
    // no length.
    Setzen(t, 1, e.dauerElement + 1, 1, "optDauerLehrzeit");
    const bool angehakt = e.anspruchHilfsarbeiterlohn == 1;
    // Later cases override earlier ones: SV group 30 beats the tick, and kind of employment 7
    // beats both. Element 2 with the box ticked, SV group 30 and kind 7 therefore gives "35".
    int gruppe = 1;
    if (angehakt)
        gruppe = 2;
    if (e.svGruppe == 30)
        gruppe = 3;
    if (e.beschaeftigungsart == 7)
        gruppe = angehakt ? 5 : 4;
    t[1] = QChar(u'0' + gruppe);
    return t;
}

QString PflichtenSachbezug(int steuerpflichtig, int svPflichtig, bool zeileLeer)
{
    QString t(2, QLatin1Char('0'));
    // An empty row ignores its boxes, so ticks left behind on it are not stored.
    if (!zeileLeer) {
        NurAngehakt(t, 1, steuerpflichtig);
        NurAngehakt(t, 2, svPflichtig);
    }
    return t;
}

QString VorschlaegeLohnarten(const std::vector<int>& lohnarten)
{
    QString t(18, QLatin1Char('0'));
    int slot = 0;
    for (int nummer : lohnarten) {
        // A 0 takes up no slot, so the numbers close up: 12, 0, 5 becomes "1205" followed by
        // fourteen zeros.
        if (nummer == 0)
            continue;
        // The test comes after the skipping of zeros, so only a tenth real number is refused, not
        // a longer list with gaps.
        if (slot == 9)
            throw OptionFehler(QStringLiteral("Mehr als neun Lohnarten lassen sich nicht vorschlagen."));
        Setzen(t, 1 + 2 * slot, nummer, 2, "VorschlägeLohnarten");
        ++slot;
    }
    return t;
}

std::array<int, 9> VorschlaegeLesen(const QString& text)
{
    std::array<int, 9> nummern{};
    // Slot i begins at position 1 + 2 * i, the same places the composer writes. A short or empty
    // text gives 0 for the slots it does not reach.
    for (int i = 0; i < 9; ++i)
        nummern[i] = Zahl(text, 1 + 2 * i, 2);
    return nummern;
}

} // namespace StammdatenOptionen
