// Employment periods and year entries of the current employee.
#include "masterdata/basStammdatenZeitraeume.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "platform/Datum.h"
#include "platform/vb.h"

uint8_t gBeschaeftigungenAnzahl = 0;
// Set to 1 when the period before the last carries the employment number asked for.
// UnterbrechungenZerlegen resets it at each call.
uint8_t gWiedereintritt = 0;
// Slot 0 stays unused in the period arrays, so period n sits at index n and the filled part runs
// from 1 to gBeschaeftigungenAnzahl.
std::array<QDate, kPeriodenMax + 1> gBeschaeftigungVon;
std::array<QDate, kPeriodenMax + 1> gBeschaeftigungBis;
std::array<uint8_t, kPeriodenMax + 1> gBeschaeftigungNr{};
std::array<bool, kPeriodenMax + 1> gBeschaeftigungKennzeichen{};
std::array<uint8_t, kPeriodenMax + 1> gBeschaeftigungCode{};

// The evaluation of the year entries writes the exit flag, allowance, church contribution and the
// two amounts of laufend and SZ through its reference parameters. These globals change only when a
// caller passes them in; the ones below are assigned by name.
bool gAustrittVorDezember = false;
double gFreibetragsbescheid = 0;
double gKirchenbeitrag = 0;
double gVorbezuegeLaufend = 0;
double gVorbezuegeSZ = 0;
double gVorbezuegeFreiwilligeAbfindungen = 0;
QString gAlleinverdienerListe;
QString gEcardListe;
QString gPartnerVersNr;
QString gPartnerName;
uint8_t gAnzahlKinder = 0;
std::array<QString, 11> gKindVersNr;
std::array<QString, 11> gKindName;
bool gKindOhneVersNr = false;
std::array<QString, 4> gEcardPersonen;
std::array<QString, 4> gEcardVersNr;
std::array<uint8_t, 4> gEcardGebuehrEinbehalten{};
std::array<uint8_t, 4> gEcardMonat{};
// Index 0 collects persons whose fee is marked as withheld but whose month reads as 0.
std::array<uint8_t, 13> gEcardAnzahlMonat{};

namespace basStammdaten {

namespace {

// The pieces before the last separator, as views into the text: the piece after the final
// separator is never an item. f(piece) returns false to stop.
template <typename F>
void PostenDurchgehen(QStringView text, QChar trenner, F&& f)
{
    qsizetype anfang = 0;
    // The start moves behind the found separator before the next search, so two separators in a
    // row give an empty piece. "a#b#c" gives "a" and "b"; a text without a separator gives
    // nothing.
    for (qsizetype ende = text.indexOf(trenner); ende >= 0; anfang = ende + 1, ende = text.indexOf(trenner, anfang))
        if (!f(text.mid(anfang, ende - anfang)))
            return;
}

// The fields 0 to N-1 of a piece split at the separator; missing ones are empty, as a split
// extended to N fields reads them.
template <size_t N>
std::array<QStringView, N> FelderSicht(QStringView stueck, QChar trenner)
{
    // The views point into the caller's text, which must outlive them. Fields that are never
    // reached stay as null views, which Val and comparisons read like empty text.
    std::array<QStringView, N> f{};
    qsizetype anfang = 0;
    for (size_t i = 0; i < N; ++i) {
        const qsizetype ende = stueck.indexOf(trenner, anfang);
        // A length of -1 takes the rest of the piece. When the piece has more than N fields, the
        // surplus is dropped.
        f[i] = stueck.mid(anfang, ende < 0 ? -1 : ende - anfang);
        if (ende < 0)
            break;
        anfang = ende + 1;
    }
    return f;
}

// The date of a whole packed day number, as basSubAllg::ZahlAlsDatum gives it.
QDate TagAlsDatum(int tag)
{
    if (tag == 0)
        return QDate();
    // The offset lets later days fit into 16 bits: 12000 stands for serial 42000. A negative value
    // holds the serial itself, so -25000 stands for 25000.
    return vb::SerialAlsDatum(tag > 0 ? tag + 30000.0 : -double(tag));
}

// The piece of a "year<data#" list for the search year: the first with that year, else the last.
QStringView StueckFuerJahr(const QString& liste, int suchjahr)
{
    QStringView stueck;
    PostenDurchgehen(liste, u'#', [&](QStringView p) {
        // The piece is stored before its year is tested, so the last one remains when no year
        // matches. Callers must therefore check the year of what they get; an empty list gives an
        // empty view.
        stueck = p;
        return vb::Val(p.left(4)) != suchjahr;
    });
    return stueck;
}

} // namespace

// The first parameter is not used: the result depends on the text and the number asked for alone.
void UnterbrechungenZerlegen(int16_t, const QString& text, uint8_t& beschaeftigungNummer, QDate& eintritt, QDate& austritt)
{
    gBeschaeftigungenAnzahl = 0;
    gWiedereintritt = 0;
    gBeschaeftigungVon.fill(QDate());
    gBeschaeftigungBis.fill(QDate());
    gBeschaeftigungNr.fill(0);
    gBeschaeftigungKennzeichen.fill(false);
    gBeschaeftigungCode.fill(0);
    eintritt = QDate();

    if (text.size() >= 9) {
        PostenDurchgehen(text, u'#', [](QStringView satz) {
            const auto f = FelderSicht<5>(satz, u'+');
            const int16_t von = vb::CInt(vb::Val(f[1]));
            // A record without an entry day takes no slot, so a period's index can be lower than
            // its position in the text.
            if (von == 0)
                return true;
            if (gBeschaeftigungenAnzahl == kPeriodenMax)
                return false;  // the arrays hold a hundred periods
            const int n = ++gBeschaeftigungenAnzahl;
            gBeschaeftigungNr[n] = vb::CByte(vb::Val(f[0]));
            gBeschaeftigungVon[n] = TagAlsDatum(von);
            // A missing or zero exit field becomes a null date, the mark of a period still open.
            gBeschaeftigungBis[n] = TagAlsDatum(vb::CInt(vb::Val(f[2])));
            gBeschaeftigungKennzeichen[n] = f[3].startsWith(u'J');
            gBeschaeftigungCode[n] = vb::CByte(vb::Val(f[4]));
            return true;
        });
    }

    const int anzahl = gBeschaeftigungenAnzahl;
    // The number must be settled before the two steps below compare with it. Without periods it
    // stays 0.
    if (beschaeftigungNummer == 0)
        beschaeftigungNummer = anzahl > 0 ? gBeschaeftigungNr[anzahl] : 0;
    // When the number came from the last period, this means that the last two share it. Employment
    // numbers 1, 2, 2 set the flag; 1, 2, 1 leave it at 0, since only the direct predecessor is
    // looked at.
    if (anzahl >= 2 && gBeschaeftigungNr[anzahl - 1] == beschaeftigungNummer)
        gWiedereintritt = 1;
    for (int i = 1; i <= anzahl; ++i) {
        if (gBeschaeftigungNr[i] != beschaeftigungNummer)
            continue;
        if (!eintritt.isValid())
            eintritt = gBeschaeftigungVon[i];
        // Overwritten by each match, so the last period wins, also with a null exit. Two periods
        // of number 1, March to June 2021 and May 2022 onwards, give entry March 2021 and no exit.
        austritt = gBeschaeftigungBis[i];
    }
}

bool ImMonatBeschaeftigt(const QString& text, int jahr, int monat, const QDate& eintritt, const QDate& austritt)
{
    const QDate erster(jahr, monat, 1);
    // Going one month ahead and one day back finds the month's length, leap years and December
    // included.
    const QDate letzter = erster.addMonths(1).addDays(-1);
    const auto ueberlappt = [&](const QDate& von, const QDate& bis) {
        // Both ends are inclusive: for March, an exit on the 1st or an entry on the 31st still
        // counts. Without an entry date there is no overlap.
        return von.isValid() && von <= letzter && (!bis.isValid() || bis >= erster);
    };
    // Two flags are needed to tell a text without periods from one whose periods all miss the
    // month. Only the former may use the index dates.
    bool perioden = false, beschaeftigt = false;
    if (text.size() >= 9) {
        PostenDurchgehen(text, u'#', [&](QStringView satz) {
            const auto f = FelderSicht<5>(satz, u'+');
            const int16_t von = vb::CInt(vb::Val(f[1]));
            if (von == 0)
                return true;
            perioden = true;
            beschaeftigt = ueberlappt(TagAlsDatum(von), TagAlsDatum(vb::CInt(vb::Val(f[2]))));
            // Stopping at the first hit keeps a later period from overwriting the result.
            return !beschaeftigt;
        });
    }
    return perioden ? beschaeftigt : ueberlappt(eintritt, austritt);
}

void BeschaeftigungszeitraumErmitteln(int16_t, const QString& text, uint8_t monat, QDate& eintritt, QDate& austritt,
                                      uint8_t& beschaeftigungNummer, bool jahresende, uint8_t& verbunden)
{
    // Periods after the sixtieth are left out here, a lower limit than that of the period globals,
    // which this method neither reads nor writes.
    constexpr int kGrenze = 60;
    struct Teil {
        int nummer = 0;
        QDate von, bis;
        int code = 0;
    };
    const int jahr = gAbrechnungsjahr;
    const QDate jahresbeginn(jahr, 1, 1), silvester(jahr, 12, 31);
    eintritt = austritt = QDate();
    verbunden = 0;

    std::vector<Teil> perioden;  // the parsed periods
    std::vector<Teil> jahresperioden;
    if (text.size() >= 9) {
        PostenDurchgehen(text, u'#', [&](QStringView satz) {
            const auto f = FelderSicht<5>(satz, u'+');
            const int16_t von = vb::CInt(vb::Val(f[1]));
            if (von == 0)
                return true;
            if (int(perioden.size()) == kGrenze)
                return false;
            perioden.push_back({int(vb::CByte(vb::Val(f[0]))), TagAlsDatum(von), TagAlsDatum(vb::CInt(vb::Val(f[2]))),
                                int(vb::CByte(vb::Val(f[4])))});
            return true;
        });
    }

    // A null date gives month and year 0, so two open exits compare as equal in the joining test
    // below.
    const auto monatVon = [](const QDate& d) { return d.isValid() ? d.month() : 0; };
    const auto jahrVon = [](const QDate& d) { return d.isValid() ? d.year() : 0; };
    Teil letzter;  // the last part of the previous year period
    for (size_t n = 0; n < perioden.size(); ++n) {
        const Teil& p = perioden[n];
        // A period that covers the year without starting or ending in it is skipped. The month
        // search cannot need it, as it wants an exit in the year; the year-end search goes through
        // `perioden` instead.
        if (jahrVon(p.von) != jahr && jahrVon(p.bis) != jahr)
            continue;
        bool anhaengen = false;
        if (!jahresperioden.empty()) {
            // One match is enough to join: the same exit month, the same entry month within the
            // year, an entry in the month of the previous exit, or the number of the period just
            // before in the text. Number 1 ending 10 May and number 2 starting 20 May become one
            // period.
            anhaengen = (monatVon(p.bis) == monatVon(letzter.bis) && jahrVon(p.bis) == jahrVon(letzter.bis))
                        || (monatVon(p.von) == monatVon(letzter.von) && jahrVon(letzter.von) == jahr)
                        || monatVon(p.von) == monatVon(letzter.bis) || (n >= 1 && p.nummer == perioden[n - 1].nummer);
        }
        if (anhaengen) {
            // Tells that some periods of the year were joined, not necessarily those the search
            // returns.
            verbunden = 1;
        } else {
            if (int(jahresperioden.size()) == kGrenze)
                break;
            Teil neu;
            neu.von = p.von;
            neu.nummer = p.nummer;
            // The entry is cut to 1 January when it lies before the year, or when the preceding
            // period ended in the previous year with code 1. For 2023, an exit on 30 November 2022
            // with code 1 makes an entry on 15 February count from 1 January.
            if (jahrVon(p.von) < jahr
                || (n >= 1 && perioden[n - 1].code == 1 && jahrVon(perioden[n - 1].bis) == jahr - 1))
                neu.von = jahresbeginn;
            jahresperioden.push_back(neu);
        }
        // A joined period keeps the entry and number of its first part but takes exit and code
        // from its latest, so the latest part decides whether the exit is ordinary.
        jahresperioden.back().bis = p.bis;
        jahresperioden.back().code = p.code;
        // Keeps the uncut dates, since the joining test needs the real entry year.
        letzter = p;
    }

    // An ordinary exit in the month of the payroll year: an exit in the same month of another
    // year is not this month's.
    for (const Teil& k : jahresperioden) {
        if (k.code == 0 && k.bis.isValid() && k.bis.month() == monat && k.bis.year() == jahr) {
            eintritt = k.von;
            austritt = k.bis;
            beschaeftigungNummer = uint8_t(k.nummer);
        }
    }

    if (!jahresende)
        return;
    int c = 0;  // 1-based
    for (size_t i = 0; i < perioden.size(); ++i) {
        const Teil& p = perioden[i];
        // Each period starting before 31 December decides anew, so the last one in the text
        // counts. An ordinary exit by 31 December sets c back to 0; a code other than 0 counts as
        // still running.
        if (p.von < silvester)
            c = (!p.bis.isValid() || p.code != 0 || p.bis > silvester) ? int(i) + 1 : 0;
    }
    if (c == 0) {
        // Discards what the month search may have found.
        eintritt = austritt = QDate();
        return;
    }
    const auto imJahr = [&](const QDate& d) { return d.year() < jahr ? jahresbeginn : d; };
    austritt = silvester;
    const Teil& pc = perioden[size_t(c - 1)];
    if (pc.von.year() < jahr) {
        eintritt = jahresbeginn;
        return;
    }
    eintritt = pc.von;
    if (c < 2)
        return;
    // Goes back through all earlier periods of the same number, even with others between them; the
    // earliest in the text is assigned last and stays.
    for (int j = c; j >= 1; --j)
        if (perioden[size_t(j - 1)].nummer == pc.nummer)
            eintritt = imJahr(perioden[size_t(j - 1)].von);
    // Then follows the chain back period by period, as long as the predecessor has the same number
    // or ended in the month the next one began. Number 1 from 10 January to 12 April and number 2
    // from 20 April give 10 January.
    for (int aktuell = c; aktuell > 1;) {
        const Teil& jetzt = perioden[size_t(aktuell - 1)];
        const Teil& davor = perioden[size_t(aktuell - 2)];
        const bool anschliessend = davor.bis.isValid() && davor.bis.month() == jetzt.von.month() && davor.bis.year() == jetzt.von.year();
        if (davor.nummer != jetzt.nummer && !anschliessend)
            break;
        eintritt = imJahr(davor.von);
        --aktuell;
    }
}

void JahresueberschreitendeEintragungenAuswerten(int16_t jahr, int16_t dnNummer, bool& austrittVorDezember,
                                                 double& kirchenbeitrag, double& freibetrag,
                                                 double& vorbezuegeLaufend, double& vorbezuegeSZ)
{
    austrittVorDezember = false;
    kirchenbeitrag = freibetrag = vorbezuegeLaufend = vorbezuegeSZ = 0;
    gVorbezuegeFreiwilligeAbfindungen = 0;
    gAnzahlKinder = 0;
    gAlleinverdienerListe.clear();
    gEcardListe.clear();
    gPartnerVersNr.clear();
    gPartnerName.clear();
    gKindOhneVersNr = false;
    gKindVersNr.fill(QString());
    gKindName.fill(QString());
    gEcardAnzahlMonat.fill(0);
    // Cleared too, so that an employee without e-card data never shows the previous one's persons.
    gEcardPersonen.fill(QString());
    gEcardVersNr.fill(QString());
    gEcardGebuehrEinbehalten.fill(0);
    gEcardMonat.fill(0);

    if (gDNJahresueberschreitend.size() <= 5)
        return;

    // An employee number outside the index counts as having no exit.
    const int16_t austrittTag = dnNummer >= 0 && size_t(dnNummer) < gDNAustritt.size() ? gDNAustritt[size_t(dnNummer)] : 0;
    PostenDurchgehen(gDNJahresueberschreitend, u'#', [&](QStringView eintrag) {
        const auto f = FelderSicht<8>(eintrag, u'+');
        // Both lists take in every entry, whatever its year, because the searches below fall back
        // to another year's piece. For the same reason the walk goes on after a match; of two
        // entries for one year, the later amounts stay.
        gAlleinverdienerListe += f[0];
        gAlleinverdienerListe += u'<';
        gAlleinverdienerListe += f[5];
        gAlleinverdienerListe += u'#';
        gEcardListe += f[0];
        gEcardListe += u'<';
        gEcardListe += f[7];
        gEcardListe += u'#';
        if (vb::Val(f[0]) != jahr)
            return true;
        // The detour through float keeps these two amounts in single precision: 123.45 becomes
        // about 123.449997. The amounts below stay double.
        kirchenbeitrag = double(float(basLohn::CentInBetrag(f[2].toString())));
        freibetrag = double(float(basLohn::CentInBetrag(f[1].toString())));
        vorbezuegeLaufend = basLohn::CentInBetrag(f[3].toString());
        vorbezuegeSZ = basLohn::CentInBetrag(f[4].toString());
        gVorbezuegeFreiwilligeAbfindungen = basLohn::CentInBetrag(f[6].toString());
        if (austrittTag > 0 && TagAlsDatum(austrittTag).month() < 12)
            austrittVorDezember = true;
        return true;
    });

    const int suchjahr = jahr < 2004 ? 2004 : jahr;
    const QStringView allein = StueckFuerJahr(gAlleinverdienerListe, suchjahr);
    // The fallback piece may belong to a later year and is then ignored: for 2003 the search year
    // is 2004, and a piece of 2004 fails the last test.
    if (!allein.isEmpty() && allein.mid(4, 3) != QLatin1String("<L<") && vb::Val(allein.left(4)) <= jahr) {
        int i = 0;
        PostenDurchgehen(allein, u'>', [&](QStringView satz) {
            if (i >= int(gKindVersNr.size()))
                return false;
            const int v = i == 0 ? 1 : 0;  // record 0 begins with the year
            const auto f = FelderSicht<4>(satz, u'<');
            // With v the same three fields are read from "2023<number<name<K" and "number<name<K".
            if (f[v + 2] == QLatin1String("K")) {
                ++gAnzahlKinder;
                // The index counts partner records too. A partner in record 0 and two children
                // after it give a count of 2 with the children at 1 and 2, so readers must not
                // stop at the count.
                gKindVersNr[i] = f[v].toString();
                gKindName[i] = f[v + 1].toString();
                if (f[v] == QLatin1String("1111111111"))
                    gKindOhneVersNr = true;
            } else {
                gPartnerVersNr = f[v].toString();
                gPartnerName = f[v + 1].toString();
            }
            ++i;
            return true;
        });
    }
    // Only the count is cleared; numbers and names read above remain.
    if (jahr < 2004)
        gAnzahlKinder = 0;

    const QStringView ecard = StueckFuerJahr(gEcardListe, suchjahr);
    // Five characters are just the year and its separator, so there is no person to read.
    if (ecard.size() <= 5 || vb::Val(ecard.left(4)) > jahr)
        return;
    int i = 0;
    PostenDurchgehen(ecard, u'>', [&](QStringView satz) {
        if (i >= int(gEcardPersonen.size()))
            return false;
        const int v = i == 0 ? 1 : 0;
        const auto f = FelderSicht<5>(satz, u'<');
        gEcardPersonen[i] = f[v].toString();
        gEcardVersNr[i] = f[v + 1].toString();
        gEcardGebuehrEinbehalten[i] = vb::CByte(vb::Val(f[v + 2]));
        gEcardMonat[i] = vb::CByte(vb::Val(f[v + 3]));
        // The upper bound protects the thirteen counters; the person's own month is stored
        // unchecked.
        if (gEcardGebuehrEinbehalten[i] == 1 && gEcardMonat[i] <= 12)
            ++gEcardAnzahlMonat[gEcardMonat[i]];
        ++i;
        return true;
    });
}

} // namespace basStammdaten
