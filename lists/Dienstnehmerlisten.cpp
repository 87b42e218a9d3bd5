/*
 * Supplies what the employee lists show: the column widths kept for each user, the choice of
 * employees, and the tab-separated text of a line. Widths pass between a user's record in the
 * settings file and Varianten through AusSatz and InSatz, and Laden fills in defaults for a
 * variant not yet set. For a list, Einlesen has to run first; its Scan holds arrays indexed by
 * employee number. AusIndex takes the exit mark found there and builds the candidate that Gelistet
 * tests, and Zeile joins the Scan with the global employee index.
 */
#include "lists/Dienstnehmerlisten.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "platform/Datum.h"
#include "platform/Satzdatei.h"
#include "platform/vb.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace Dienstnehmerlisten {

// The position in this table is the column number used everywhere else: by the stored widths, by
// Vorgaben and by the order of the cells in Zeile. Inserting a column in the middle would assign
// existing users' widths to the wrong columns.
const std::array<Spalte, kSpalten>& Katalog()
{
    static const std::array<Spalte, kSpalten> k{{
        {"chkPLZ", "&PLZ", "PLZ", false, 600},
        {"chkOrt", "&Ort", "Ort", false, 1000},
        {"chkStrasse", "Stra&ße", "Straße", false, 1400},
        {"chkEintritt", "&Eintritt", "Eintritt", false, 1000},
        {"chkAustritt", "Austr&itt", "Austritt", false, 1000},
        {"chkVersNr", "&Vers.Nr.", "Vers.Nr.", false, 1000},
        {"chkSVGruppe", "&SV-Gruppe", "SV-Gr.", false, 650},
        {"chkTelNr", "&Tel.Nr.", "Tel.Nr.", false, 1200},
        {"chkEMail", "E-Mail-Adr.", "E-Mail-Adr.", false, 1600},
        {"chkFunktion", "Funktion", "Funktion", false, 1400},
        {"chkBezug", "Be&zug", "Bezug", true, 900},
        {"chkNeuerBezug", "neuen Bezug", "neuer Bez.", true, 900},
        {"chkBasisÜbSt", "Basis ÜbSt.", "ÜbSt.", true, 700},
        {"chkBasisSoÜb", "Basis So.Üb.", "So.Üb.", true, 700},
        {"chkBasisMehrarbeit", "Basis &Mehrarb.", "Mehrarb.", true, 700},
        {"chkSatzMehrarbeit", "Satz Mehrarb.", "Satz MA", true, 700},
        {"chkBankverbindung", "Ban&kverbindung", "Bankverbindung", false, 1200},
        {"chkKontonummer", "Kto.Nr.", "Kto.Nr.", false, 1200},
        {"chkGewerkschaft", "Ge&werkschaft", "Gewerk.", true, 700},
        {"chkBRU", "BRU", "BRU", true, 700},
        {"chkPendlerfreibetrag", "Pendlerfreibetrag", "Pendlerf.", true, 800},
        {"chkFreibetragsbescheid", "Freib.Bescheid", "Freibetrag", true, 800},
        {"chkPartnerVonAlleinverdiener", "Partner Alleinverd.", "Vers.Nr./Name Partner Alleinv.", false, 2600},
        {"chkArbeitsstätte", "Arbeitsstätte", "Arbeitsstätte        ", false, 3500},
        {"chkSatzTZMehrabeit", "Satz TZ-MA", "Satz TZ-MA", true, 1000},
    }};
    return k;
}

namespace {
// Byte offsets of the three variants within a user's record. They lie 52 bytes apart, of which the
// 25 columns of the catalogue take 50 at two bytes each.
constexpr std::array<int, 3> kVersatz{36, 88, 140};
}

// The name is appended directly, so gArbeitsverzeichnis has to end with a separator.
QString Dateipfad() { return gArbeitsverzeichnis + QStringLiteral("Einstellungen.Dat"); }

// Expects a record that reaches past the last width of the third variant; unlike InSatz it does
// not extend a short one.
Varianten AusSatz(const QByteArray& satz)
{
    Varianten v;
    for (int var = 0; var < 3; ++var)
        for (int i = 0; i < kSpalten; ++i) {
            const int o = kVersatz[size_t(var)] + 2 * i;
            // The low byte comes first: 0x58 and 0x02 give 0x0258, a width of 600. The casts to
            // uint8_t are needed because char may be signed, and a byte above 0x7F would otherwise
            // spoil the high half.
            const auto lo = uint8_t(satz.at(o)), hi = uint8_t(satz.at(o + 1));
            v.breiten[size_t(var)][size_t(i)] = int16_t(uint16_t(lo | (hi << 8)));
        }
    return v;
}

// Changes only the bytes of the given variant, so the other two variants and whatever else the
// record holds stay as they are.
void InSatz(QByteArray& satz, int variante, const Breiten& breiten)
{
    // A short record is filled up with zero bytes first, so that the writes below land inside it.
    if (satz.size() < kSatzlaenge)
        satz.append(QByteArray(kSatzlaenge - satz.size(), '\0'));
    for (int i = 0; i < kSpalten; ++i) {
        const int o = kVersatz[size_t(variante)] + 2 * i;
        // Taken as unsigned so that the shift yields a plain high byte for a negative width too;
        // AusSatz restores the sign.
        const auto w = uint16_t(breiten[size_t(i)]);
        satz[o] = char(w & 0xff);
        satz[o + 1] = char(w >> 8);
    }
}

// Variant 1, for example, gets columns 10 to 13 with the catalogue's 900, 900, 700 and 700, and 0
// everywhere else. The variant has to be 0, 1 or 2.
Breiten Vorgaben(int variante)
{
    static const std::array<std::initializer_list<int>, 3> spalten{{{0, 1, 2, 3}, {10, 11, 12, 13}, {5, 6}}};
    Breiten b{};
    for (int i : spalten[size_t(variante)])
        b[size_t(i)] = Katalog()[size_t(i)].breite;
    return b;
}

// Loading can also change the record: defaults are put into it inside the same aendern call that
// reads it, so the widths returned and those in the record agree.
Varianten Laden(const QString& pfad, int benutzer)
{
    Satzdatei datei(pfad, kSatzlaenge);
    Varianten v;
    datei.aendern(benutzer, [&](QByteArray& satz) {
        v = AusSatz(satz);
        for (int var = 0; var < 3; ++var) {
            Breiten& b = v.breiten[size_t(var)];
            // Only a variant whose widths are all 0 counts as not set. One width other than 0
            // keeps it as stored, and a user who saves nothing but zeros gets the defaults again
            // at the next load.
            if (std::all_of(b.begin(), b.end(), [](int16_t x) { return x == 0; })) {
                b = Vorgaben(var);
                InSatz(satz, var, b);
            }
        }
    });
    return v;
}

void Speichern(const QString& pfad, int benutzer, int variante, const Breiten& breiten)
{
    Satzdatei datei(pfad, kSatzlaenge);
    // The change is made inside the existing record, because overwriting it as a whole would lose
    // the user's other variants.
    datei.aendern(benutzer, [&](QByteArray& satz) { InSatz(satz, variante, breiten); });
}

// The tests are independent and each can only reject, so a candidate is listed when none of them
// applies. An employment kind of 0 means the number is not in use.
bool Gelistet(const Kandidat& k, const Filter& f)
{
    if (k.beschaeftigungsart == 0)
        return false;
    const int ba = k.beschaeftigungsart;
    switch (f.art) {
    case Art::Arbeiter:
        // Group kind 2 is shared by both lists and is divided by employment kind: 5 and 14 are
        // rejected here, 6 and 15 in the next case. Other employment kinds with group kind 2 pass
        // both.
        if (k.svGruppeArt == 100 || (k.svGruppeArt == 2 && (ba == 5 || ba == 14)))
            return false;
        break;
    case Art::Angestellte:
        if (k.svGruppeArt == 1 || (k.svGruppeArt == 2 && (ba == 6 || ba == 15)))
            return false;
        break;
    case Art::Freie:
        if (ba < 12 || ba > 15)
            return false;
        break;
    case Art::Alle:
        break;
    }
    // Mark 2, an exit before the list's year, rejects even when the filter asks to show those who
    // have left.
    if (k.ausgeschieden == 2)
        return false;
    if (f.betrieb != 0 && k.betrieb != f.betrieb)
        return false;
    // Mark 1 is hidden unless the filter shows it, except in the month of the exit itself: someone
    // who left on 15 March 2010 is still in the list for March 2010 but not in the one for April.
    if (k.ausgeschieden == 1 && !f.ausgeschiedeneZeigen &&
        !(k.austritt.isValid() && k.austritt.year() == f.jahr && k.austritt.month() == f.monat))
        return false;
    // Only the year is compared, so an employee who starts in December already appears in the
    // January list of that year.
    if (k.eintritt.isValid() && k.eintritt.year() > f.jahr)
        return false;
    return true;
}

// For 2010 an exit in 2009 gives 2 and one in 2010 gives 1. Without a date, or with a merker other
// than '0', the employee counts as still employed and gets 0.
int AusgeschiedenMarke(const QDate& austritt, QChar merker, int jahr)
{
    if (!austritt.isValid() || merker != u'0')
        return 0;
    return austritt.year() < jahr ? 2 : 1;
}

namespace {

// The first relative of kind "P" of a list of relatives ("vsnr<name<kind<...>" items).
std::optional<QString> Partner(const QString& liste)
{
    // Each item ends with ">", so without one there is no complete item to look at.
    if (!liste.contains(u'>'))
        return std::nullopt;
    QStringList posten = liste.split(u'>');
    // The text after the last ">" is not an item and is removed; since a ">" was found, the list
    // cannot be empty here.
    posten.removeLast();
    for (const QString& p : posten) {
        const QStringList f = p.split(u'<');
        // value() gives an empty string for a missing field, so an item cut short simply does not
        // match. The insurance number is padded to ten digits: 123456789 becomes "0123456789".
        if (f.value(2) == QLatin1String("P"))
            return vb::Format(vb::Val(f.value(0)), QStringLiteral("0000000000")) + u' ' + f.value(1);
    }
    return std::nullopt;
}

} // namespace

// Works in two passes over entries that end in "#" and have "+" between their fields. The first
// looks for the year itself; only if that is missing does the second search earlier years, and
// then for the partner alone, not for the allowance.
Jahresangaben JahresangabenLesen(const QString& text, int jahr)
{
    Jahresangaben a;
    // A single blank stands for "no partner" and stays unless one is found.
    a.partner = QStringLiteral(" ");
    if (text.size() <= 1)
        return a;
    QStringList eintraege = text.split(u'#');
    eintraege.removeLast();
    for (const QString& e : eintraege) {
        const QStringList f = e.split(u'+');
        if (int(vb::Val(f.value(0))) != jahr)
            continue;
        a.freibetrag = basLohn::CentInBetrag(f.value(1));
        if (auto p = Partner(f.value(5)))
            a.partner = *p;
        // The year's own entry ends the search even if it names no partner, so one from an earlier
        // year is not carried into it.
        return a;
    }
    // Runs from the back, so that the last suitable entry wins; this gives the most recent year as
    // long as the entries are stored in ascending order.
    for (auto it = eintraege.crbegin(); it != eintraege.crend(); ++it) {
        const QStringList f = it->split(u'+');
        if (int(vb::Val(f.value(0))) >= jahr || !f.value(5).contains(u'>'))
            continue;
        // An entry with exactly this value stops the search and leaves the partner blank. An entry
        // with relatives but no partner does not stop it; the loop then goes further back.
        if (f.value(5) == QLatin1String("L<<<>"))
            break;
        if (auto p = Partner(f.value(5))) {
            a.partner = *p;
            break;
        }
    }
    return a;
}

} // namespace Dienstnehmerlisten

#include "Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"

namespace Dienstnehmerlisten {

// Only the length of gDNBeschaeftigungsart is tested, so the other gDN tables have to be at least
// as long. A number outside gives a candidate with nothing filled in.
Kandidat AusIndex(int dn, int ausgeschieden)
{
    Kandidat k;
    const auto i = size_t(dn);
    if (dn < 1 || i >= gDNBeschaeftigungsart.size())
        return k;
    k.beschaeftigungsart = gDNBeschaeftigungsart[i];
    const int gruppe = gDNSVGruppe[i];
    // A group outside the table gets kind 0, which neither the workers' nor the salaried list
    // rejects.
    k.svGruppeArt = gruppe >= 0 && size_t(gruppe) < gSVGruppeArt.size() ? gSVGruppeArt[size_t(gruppe)] : 0;
    k.betrieb = gDNBetrieb[i];
    k.ausgeschieden = ausgeschieden;
    // 0 means no date, and the candidate's date then stays invalid, which Gelistet checks before
    // it compares.
    if (gDNAustritt[i] > 0)
        k.austritt = basSubAllg::ZahlAlsDatum(double(gDNAustritt[i]));
    if (gDNEintritt[i] > 0)
        k.eintritt = basSubAllg::ZahlAlsDatum(double(gDNEintritt[i]));
    return k;
}

} // namespace Dienstnehmerlisten

#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/clsArbeitsstaette.h"

namespace Dienstnehmerlisten {

namespace {

// BetragMitTab ends its text with a tab. It is cut off because join sets the tabs between the
// cells, and a second one would shift the columns after it.
QString Betrag(double wert) { return basLohn::BetragMitTab(wert).chopped(1); }

} // namespace

// Reads all rows in one query and fills the Scan. The contribution group is settled in stages,
// each able to replace the one before: the group by age, then the bonus group, then the
// apprentice's group.
Scan Einlesen(int betrieb, int jahr, int monat, const std::map<int, clsArbeitsstaette>& arbeitsstaetten)
{
    Scan s;
    s.zusatzspalten.assign(kDNAnzahl, QString());
    s.svGruppe.assign(kDNAnzahl, 0);
    s.ausgeschieden.assign(kDNAnzahl, 0);
    // This has to be done before the rows are read, since the bonus step below starts from the
    // group found here.
    for (int n = 1; n <= gMaxDNNummer && size_t(n) < gDNSVGruppe.size(); ++n)
        if (gDNSVGruppe[size_t(n)] > 0)
            s.svGruppe[size_t(n)] = basKrankenkassen::SVGruppeNachAlter(n, gDNSVGruppe[size_t(n)], monat, jahr);

    QString sql = QStringLiteral(
        "SELECT \"DNNummer\", \"Austrittsdatum\", \"Einstellungen\", \"Versicherungsnummer\", \"Eintrittsdatum\", \"Bank\", "
        "\"Kontonummer\", \"Funktion\", \"Gehalt\", \"AltersteilzeitLohnausgleich\", \"NeuerBezug\", \"Stundensatz\", "
        "\"BasisÜberstunden\", \"BasisMehrarbeit\", \"ProzentsatzMehrarbeit\", \"SonstigeÜberstunden\", \"Telefon\", "
        "\"EMail\", \"Lehrzeitende\", \"LehrzeitdauerUndGruppe\", \"Pendlerfreibetrag\", "
        "\"JahresüberschreitendeEintragungen\", \"Gewerkschaft\", \"BRU\", \"ID_Arbeitsstaette\", "
        "\"ProzentsatzTZMehrarbeit\" FROM \"Stammdaten\"");
    // The placeholder added here and the bind below depend on the same condition and have to
    // change together; firm 0 means all firms.
    if (betrieb != 0)
        sql += QStringLiteral(" WHERE \"Betrieb\" = ?");
    // If several rows share a number, the last one in this order supplies the additional columns.
    sql += QStringLiteral(" ORDER BY \"Zuname\", \"Vorname\", \"ID\"");
    Datenbank db(gVerbindungOrdnerDB);
    Abfrage q(db, sql);
    if (betrieb != 0)
        q.bind(betrieb);
    q.ausfuehren();
    auto text = [&](const char* spalte) { return q.wert(QString::fromUtf8(spalte)).toString(); };
    auto zahl = [&](const char* spalte) { return q.wert(QString::fromUtf8(spalte)).toDouble(); };
    auto datum = [&](const char* spalte) {
        const QVariant v = q.wert(QString::fromUtf8(spalte));
        // the table holds date serials (the index's day numbers are another count)
        return v.isNull() || v.toDouble() <= 0 ? QDate() : vb::SerialAlsDatum(v.toDouble());
    };
    while (q.naechste()) {
        const int dn = q.wert(0).toInt();
        // The arrays are indexed directly by the number, so a row outside their range has to be
        // skipped.
        if (dn < 1 || dn >= kDNAnzahl)
            continue;
        const auto i = size_t(dn);
        const QString einstellungen = text("Einstellungen");
        // the bonus group
        const int stufe0 = int(vb::Val(einstellungen.mid(9, 1)));
        // Groups from 90 up take no part in the bonus. BonusstufeErmitteln can change the level it
        // is given, and a level of 0 afterwards leaves the group as it was.
        if (s.svGruppe[i] < 90 && stufe0 != 0) {
            int stufe = stufe0;
            basKrankenkassen::BonusstufeErmitteln(stufe, text("Versicherungsnummer"), monat, datum("Eintrittsdatum"));
            if (stufe != 0)
                s.svGruppe[i] = basKrankenkassen::BonusSVGruppe(stufe, s.svGruppe[i]);
        }
        // columns 7 to 24
        double bezug = zahl("Gehalt") + (jahr > 2001 ? zahl("AltersteilzeitLohnausgleich") : 0);
        // Employees without a salary show their hourly rate in the same column: 0 and a rate of
        // 12.50 give 12.50.
        if (bezug == 0)
            bezug = zahl("Stundensatz");
        const Jahresangaben ja = JahresangabenLesen(text("JahresüberschreitendeEintragungen"), jahr);
        QString arbeitsstaette;
        const int id = q.wert(QStringLiteral("ID_Arbeitsstaette")).toInt();
        if (id > 0) {
            auto it = arbeitsstaetten.find(id);
            if (it != arbeitsstaetten.end())
                arbeitsstaette = it->second.PLZ() + u' ' + it->second.Ort() + u' ' + it->second.Strasse();
        }
        // The 18 cells have to follow the catalogue from column 7 to 24 exactly. They are joined
        // by tabs without names, so a missing or swapped cell would put values under the wrong
        // heading.
        const QStringList spalten{text("Telefon"),
                                  text("EMail"),
                                  text("Funktion"),
                                  Betrag(bezug),
                                  Betrag(zahl("NeuerBezug")),
                                  Betrag(zahl("BasisÜberstunden")),
                                  Betrag(zahl("SonstigeÜberstunden")),
                                  Betrag(zahl("BasisMehrarbeit")),
                                  Betrag(zahl("ProzentsatzMehrarbeit")),
                                  text("Bank"),
                                  text("Kontonummer"),
                                  Betrag(zahl("Gewerkschaft")),
                                  Betrag(zahl("BRU")),
                                  Betrag(zahl("Pendlerfreibetrag")),
                                  Betrag(ja.freibetrag),
                                  ja.partner,
                                  arbeitsstaette,
                                  basLohn::BetragFormatieren(zahl("ProzentsatzTZMehrarbeit"))};
        s.zusatzspalten[i] = spalten.join(u'\t');
        // apprentices
        const QDate lehrzeitende = datum("Lehrzeitende");
        // Comes after the bonus step so that an apprentice's group takes precedence; a result of 0
        // keeps the group found so far.
        if (lehrzeitende.isValid()) {
            int gruppe = 0;
            basKrankenkassen::LehrlingsgruppeErmitteln(lehrzeitende, text("LehrzeitdauerUndGruppe"), monat, jahr, gruppe);
            if (gruppe > 0)
                s.svGruppe[i] = gruppe;
        }
        // the exit mark; one row's mark is not cleared by another's
        const int marke = AusgeschiedenMarke(datum("Austrittsdatum"), gDNMerker.at(dn - 1), jahr);
        if (marke != 0)
            s.ausgeschieden[i] = uint8_t(marke);
    }
    return s;
}

// Employment kind 3 shows a fixed pair whatever group was found; otherwise a group outside the
// table gives an empty text.
QString SVGruppeText(int beschaeftigungsart, int svGruppe)
{
    if (beschaeftigungsart == 3)
        return QStringLiteral("A1/A13");
    return svGruppe >= 0 && size_t(svGruppe) < gBeitragsgruppe.size() ? gBeitragsgruppe[size_t(svGruppe)] : QString();
}

// Needs a Scan that Einlesen has filled, and gives number, name and then the 25 columns in
// catalogue order: 0 to 6 from the index, 7 to 24 as prepared in the Scan.
QString Zeile(int dn, const Scan& scan)
{
    const auto i = size_t(dn);
    // Has to come before gDNAllgemein is read, since the fields split below are those this call
    // unpacks for the employee.
    basStammdaten::DNDatenEntpacken(int16_t(dn));
    const QStringList a = gDNAllgemein.split(u'#');
    const QString austritt = gDNAustritt[i] >= 1 ? basLohn::DatumFormatieren(basSubAllg::ZahlAlsDatum(double(gDNAustritt[i])))
                                                 : QString();
    // Fields missing from the unpacked text come out empty through value(), so the number of tabs,
    // and with it the position of the later columns, stays the same.
    QString z = QString::number(dn) + u'\t' + gDNZuname[i] + u' ' + gDNVorname[i] + u'\t' + a.value(2) + u'\t' + a.value(3) +
                u'\t' + a.value(4) + u'\t' + basLohn::DatumFormatieren(basSubAllg::ZahlAlsDatum(double(gDNEintritt[i]))) +
                u'\t' + austritt + u'\t' + a.value(5) + u'\t' + SVGruppeText(gDNBeschaeftigungsart[i], scan.svGruppe[i]) +
                u'\t' + scan.zusatzspalten[i];
    return z;
}

} // namespace Dienstnehmerlisten
