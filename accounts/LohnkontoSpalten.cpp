/*
 * Builds one table that ties each column name to two small functions, one reading and one writing
 * the matching member of a month record. The table is created on first use and then stays
 * unchanged for the life of the program, and a hash index over it serves lookups by name.
 * SpalteLesen and SpalteSchreiben go from the name through the index to the function. Because the
 * index and callers keep pointers into the table, it must not be changed or reordered once it is
 * built.
 */
#include "accounts/LohnkontoSpalten.h"

#include <QHash>

namespace lohnkonto {

namespace {

// The overloads let the FELD macro write members of different types with the same call: the
// compiler picks the one that matches the member. Null is handled explicitly, so a Null overwrites
// an earlier value with 0 and does not leave it standing. A member of a new type needs its own
// overload here.
void zuweisen(double& ziel, const QVariant& v) { ziel = v.isNull() ? 0.0 : v.toDouble(); }
void zuweisen(int& ziel, const QVariant& v) { ziel = v.isNull() ? 0 : v.toInt(); }
void zuweisen(bool& ziel, const QVariant& v) { ziel = v.isNull() ? false : v.toBool(); }
// Null and a stored empty text both end as an empty string, so the difference is lost once the
// value is in the record.
void zuweisen(QString& ziel, const QVariant& v) { ziel = v.isNull() ? QString() : v.toString(); }
// Expects a variant that Qt can turn into a date. Date serials have to be converted before they
// get here, as the loader in basLohnkonten does.
void zuweisen(QDate& ziel, const QVariant& v) { ziel = v.isNull() ? QDate() : v.toDate(); }

// Makes one table entry from a column name and a member. `member` is pasted as text behind `m.`,
// so an array element such as `EinbehaltBetrag[0]` works as well as a plain name. The reader wraps
// the member in its own type, and other code relies on that: the loader reads an empty record to
// learn whether a column is a text, a date or a number. The lambdas capture nothing and can be
// copied freely.
#define FELD(spalte, member)                                                                     \
    SpaltenZugriff{spalte, [](const LohnkontoMonat& m) { return QVariant(m.member); },         \
                   [](LohnkontoMonat& m, const QVariant& v) { zuweisen(m.member, v); }}

// Returns the table by value; the static in LohnkontoSpalten becomes its only lasting copy. The
// SVTage correction is made here, before anyone can hold a pointer to an entry.
std::vector<SpaltenZugriff> spaltenAnlegen()
{
    // The order here is what callers see when they walk the table. Column names keep the umlauts
    // of the database, while member names are spelled without them, so `FürSechstel` belongs to
    // `FuerSechstel`. Some columns have no member of their own but use an array slot that pay
    // lines can also fill: Familienbeihilfe, Kinderabsetzbetrag and SZAuslandstätigkeit use
    // ZusatzBetrag 6, 7 and 5, and TageTeilentgelt uses TeilentgeltTage 1. Writing such a column
    // and the matching pay line hits the same slot, so the later write wins.
    std::vector<SpaltenZugriff> s = {
        FELD(QStringLiteral("ID"), ID),
        FELD(QStringLiteral("StammdatenID"), StammdatenID),
        FELD(QStringLiteral("DNNummer"), DNNummer),
        FELD(QStringLiteral("Betrieb"), Betrieb),
        FELD(QStringLiteral("Jahr"), Jahr),
        FELD(QStringLiteral("Bearbeitungsart"), Bearbeitungsart),
        FELD(QStringLiteral("Monat"), Monat),
        FELD(QStringLiteral("BeschäftigungNummer"), BeschaeftigungNummer),
        FELD(QStringLiteral("DNGruppe"), DNGruppe),
        FELD(QStringLiteral("Krankenkasse"), Krankenkasse),
        FELD(QStringLiteral("KrankenkasseKontonummer"), KrankenkasseKontonummer),
        FELD(QStringLiteral("GemeindeKontonummer"), GemeindeKontonummer),
        FELD(QStringLiteral("Finanzamt"), Finanzamt),
        FELD(QStringLiteral("Steuernummer"), Steuernummer),
        FELD(QStringLiteral("Gehalt"), Gehalt),
        FELD(QStringLiteral("AnzahlStunden"), AnzahlStunden),
        FELD(QStringLiteral("SVTage"), SVTage),
        FELD(QStringLiteral("LohnsteuerTage"), Lohnsteuertage),
        {QStringLiteral("Lohnarten"), {}, {}},  // built from the pay-line slots
        FELD(QStringLiteral("BasisÜberstunden"), BasisUeberstunden),
        FELD(QStringLiteral("BasisMehrarbeit"), BasisMehrarbeit),
        FELD(QStringLiteral("ProzentsatzMehrarbeit"), ProzentsatzMehrarbeit),
        FELD(QStringLiteral("BasisSoÜbSt"), BasisSoUebSt),
        FELD(QStringLiteral("DavonFrei"), DavonFrei),
        FELD(QStringLiteral("SVGruppe"), SVGruppe),
        FELD(QStringLiteral("SVGruppeVorher"), SVGruppeVorher),
        FELD(QStringLiteral("Beschäftigungsart"), Beschaeftigungsart),
        FELD(QStringLiteral("UnbezahlterUrlaub"), UnbezahlterUrlaub),
        FELD(QStringLiteral("Einstellungen"), Einstellungen),
        FELD(QStringLiteral("EinbehaltBetrag0"), EinbehaltBetrag[0]),
        FELD(QStringLiteral("EinbehaltText0"), EinbehaltText[0]),
        FELD(QStringLiteral("EinbehaltBetrag1"), EinbehaltBetrag[1]),
        FELD(QStringLiteral("EinbehaltText1"), EinbehaltText[1]),
        FELD(QStringLiteral("EinbehaltBetrag2"), EinbehaltBetrag[2]),
        FELD(QStringLiteral("EinbehaltText2"), EinbehaltText[2]),
        FELD(QStringLiteral("EinbehaltBetrag3"), EinbehaltBetrag[3]),
        FELD(QStringLiteral("EinbehaltText3"), EinbehaltText[3]),
        FELD(QStringLiteral("EinbehaltBetrag4"), EinbehaltBetrag[4]),
        FELD(QStringLiteral("EinbehaltText4"), EinbehaltText[4]),
        FELD(QStringLiteral("EinbehaltBetrag5"), EinbehaltBetrag[5]),
        FELD(QStringLiteral("EinbehaltText5"), EinbehaltText[5]),
        FELD(QStringLiteral("Krankenscheingebühren"), Krankenscheingebuehren),
        FELD(QStringLiteral("Gewerkschaft"), Gewerkschaft),
        FELD(QStringLiteral("BRU"), BRU),
        FELD(QStringLiteral("Familienbeihilfe"), ZusatzBetrag[6]),
        FELD(QStringLiteral("Kinderabsetzbetrag"), ZusatzBetrag[7]),
        FELD(QStringLiteral("Pendlerfreibetrag"), Pendlerfreibetrag),
        FELD(QStringLiteral("PendlerfreibetragAufrollung"), PendlerfreibetragAufrollung),
        FELD(QStringLiteral("Freibetragsbescheid"), Freibetragsbescheid),
        FELD(QStringLiteral("FreibetragsbescheidAufrollung"), FreibetragsbescheidAufrollung),
        FELD(QStringLiteral("Landarbeiterfreibetrag"), Landarbeiterfreibetrag),
        FELD(QStringLiteral("UZ"), UZ),
        FELD(QStringLiteral("WR"), WR),
        FELD(QStringLiteral("sonstigeSZ"), sonstigeSZ),
        FELD(QStringLiteral("TextSonstigeSZ"), TextSonstigeSZ),
        FELD(QStringLiteral("Urlaubsablöse"), Urlaubsabloese),
        FELD(QStringLiteral("Jubiläumsgeld"), Jubilaeumsgeld),
        FELD(QStringLiteral("einmaligePrämie"), einmaligePraemie),
        FELD(QStringLiteral("NormaleSZBrutto"), normaleSZBrutto),
        FELD(QStringLiteral("Urlaubsentschädigung"), Urlaubsentschaedigung),
        FELD(QStringLiteral("Kündigungsentschädigung"), Kuendigungsentschaedigung),
        FELD(QStringLiteral("KündigungsentschädigungBis"), KuendigungsentschaedigungBis),
        FELD(QStringLiteral("UrlaubsentschädigungBis"), UrlaubsentschaedigungBis),
        FELD(QStringLiteral("SZAnteilKündigungsentschädigung"), SZAnteilKuendigungsentschaedigung),
        FELD(QStringLiteral("SZAnteilUrlaubsentschädigung"), SZAnteilUrlaubsentschaedigung),
        FELD(QStringLiteral("freiwilligeAbfindung"), freiwilligeAbfindung),
        FELD(QStringLiteral("Abfertigung"), Abfertigung),
        FELD(QStringLiteral("Diensterfindung"), Diensterfindung),
        FELD(QStringLiteral("Freibetrag"), Freibetrag),
        FELD(QStringLiteral("SechstelNormaleSZBenutzt"), SechstelNormaleSZBenutzt),
        FELD(QStringLiteral("FreiwilligeAbfindungenBenutzt"), FreiwilligeAbfindungenBenutzt),
        FELD(QStringLiteral("zusSechstelBenutzt"), zusSechstelBenutzt),
        FELD(QStringLiteral("zuSVLfd"), zuSVlfd),
        FELD(QStringLiteral("SVAuslandstätigkeit"), SVAuslandstaetigkeit),
        FELD(QStringLiteral("SZAuslandstätigkeit"), ZusatzBetrag[5]),
        FELD(QStringLiteral("SVSZAuslandstätigkeit"), SVSZAuslandstaetigkeit),
        FELD(QStringLiteral("zuLohnNormaleSZ"), zuLohnNormaleSZ),
        FELD(QStringLiteral("zuLohnFreiwilligeAbfindungen"), zuLohnFreiwilligeAbfindungen),
        FELD(QStringLiteral("zuLohnZusSechstel"), zuLohnZusSechstel),
        FELD(QStringLiteral("SVMindertBemessungLohnsteuerlfd"), SVMindertBemessungLohnsteuerLfd),
        FELD(QStringLiteral("FreiesFünftel"), FreiesFuenftel),
        FELD(QStringLiteral("SVausFreiemFünftel"), SVausFreiemFuenftel),
        FELD(QStringLiteral("SVAusKündigungsentschädigung"), SVAusKuendigungsentschaedigung),
        FELD(QStringLiteral("SVAusPrämienUndUA"), SVAusPraemienUndUA),
        FELD(QStringLiteral("BemessungSVSZ"), BemessungSVSZ),
        FELD(QStringLiteral("AkontoSZ"), AkontoSZ),
        FELD(QStringLiteral("FürSechstel"), FuerSechstel),
        FELD(QStringLiteral("AktuellesSechstel"), AktuellesSechstel),
        FELD(QStringLiteral("BemessungSVlfd"), BemessungSVlfd),
        FELD(QStringLiteral("BemessungTeilentgelt"), BemessungTeilentgelt),
        FELD(QStringLiteral("TageTeilentgelt"), TeilentgeltTage[1]),
        FELD(QStringLiteral("BemessungSVVorher"), BemessungSVVorher),
        FELD(QStringLiteral("SVBemessungLfdJahresüberschreitend"), SVBemessungLfdJahresueberschreitend),
        FELD(QStringLiteral("SVBemessungSZJahresüberschreitend"), SVBemessungSZJahresueberschreitend),
        FELD(QStringLiteral("SVSZ"), SVSZ),
        FELD(QStringLiteral("SVLfd"), SVLfd),
        FELD(QStringLiteral("BemessungLohnsteuerLfd"), BemessungLohnsteuerLfd),
        FELD(QStringLiteral("LohnsteuerLfd"), LohnsteuerLfd),
        FELD(QStringLiteral("LohnsteuerAufrollung"), LohnsteuerAufrollung),
        FELD(QStringLiteral("Aufrollung"), Aufrollung),
        FELD(QStringLiteral("LohnsteuerNormaleSZ"), LohnsteuerNormaleSZ),
        FELD(QStringLiteral("LohnsteuerAbfindungen"), LohnsteuerAbfindungen),
        FELD(QStringLiteral("LohnsteuerDiensterfindung"), LohnsteuerDiensterfindung),
        FELD(QStringLiteral("LohnsteuerAbfertigung"), LohnsteuerAbfertigung),
        FELD(QStringLiteral("SachbezugSVPflichtig"), SachbezugSVPflichtig),
        FELD(QStringLiteral("SachbezugLohnsteuerpflichtig"), SachbezugLohnsteuerpflichtig),
        FELD(QStringLiteral("PflichtenSachbezug0"), PflichtenSachbezug[0]),
        FELD(QStringLiteral("PflichtenSachbezug1"), PflichtenSachbezug[1]),
        FELD(QStringLiteral("PflichtenSachbezug2"), PflichtenSachbezug[2]),
        FELD(QStringLiteral("ÜberstundenFrei"), UeberstundenFrei),
        FELD(QStringLiteral("ÜberstundenPflichtig"), UeberstundenPflichtig),
        FELD(QStringLiteral("MehrarbeitFrei"), MehrarbeitFrei),
        FELD(QStringLiteral("MehrarbeitPflichtig"), MehrarbeitPflichtig),
        FELD(QStringLiteral("StundenMehrarbeit"), StundenMehrarbeit),
        FELD(QStringLiteral("SteuerfreieZuschläge"), SteuerfreieZuschlaege),
        FELD(QStringLiteral("Paragraph3"), Paragraph3),
        FELD(QStringLiteral("Paragraph26"), Paragraph26),
        FELD(QStringLiteral("Auslandstätigkeit"), Auslandstaetigkeit),
        FELD(QStringLiteral("LohnartenSteuerpflichtig"), LohnartenSteuerpflichtig),
        FELD(QStringLiteral("DNArt"), DNArt),
        FELD(QStringLiteral("BemessungDZ"), BemessungDZ),
        FELD(QStringLiteral("BemessungDB"), BemessungDB),
        FELD(QStringLiteral("BemessungKommunalsteuer"), BemessungKommunalsteuer),
        FELD(QStringLiteral("BemessungKammerumlage"), BemessungKammerumlage),
        FELD(QStringLiteral("BemessungLandarbeiterkammerumlage"), BemessungLandarbeiterkammerumlage),
        FELD(QStringLiteral("BemessungWB"), BemessungWB),
        FELD(QStringLiteral("BemessungIESG"), BemessungIESG),
        FELD(QStringLiteral("BemessungNachtschicht"), BemessungNachtschicht),
        FELD(QStringLiteral("BemessungSchlechtwetter"), BemessungSchlechtwetter),
        FELD(QStringLiteral("BemessungDifferenzSchlechtwetter"), BemessungDifferenzSchlechtwetter),
        FELD(QStringLiteral("UBahn"), UBahn),
        FELD(QStringLiteral("BruttoLfd"), BruttoLfd),
        FELD(QStringLiteral("BruttoSZ"), BruttoSZ),
        FELD(QStringLiteral("Netto"), Netto),
        FELD(QStringLiteral("NettoSZ"), NettoSZ),
        FELD(QStringLiteral("BasisSZBerechnung"), BasisSZBerechnung),
        FELD(QStringLiteral("SVLohnausgleich"), SVLohnausgleich),
        FELD(QStringLiteral("DiverseDaten"), DiverseDaten),
        FELD(QStringLiteral("Mitarbeitervorsorgebeitrag"), Mitarbeitervorsorgebeitrag),
        FELD(QStringLiteral("Ecard"), Ecard),
        FELD(QStringLiteral("ALVRückverrechnung2007"), ALVRueckverrechnung2007),
        FELD(QStringLiteral("ProgrammVersion"), ProgrammVersion),
        FELD(QStringLiteral("WerktageUE"), WerktageUE),
        FELD(QStringLiteral("VomDGÜbernommeneSVBeiträge"), VomDGUebernommeneSVBeitraege),
        FELD(QStringLiteral("MehrarbeitTZPflichtig"), MehrarbeitTZPflichtig),
        FELD(QStringLiteral("StundenTZMehrarbeit"), StundenTZMehrarbeit),
        FELD(QStringLiteral("ProzentsatzTZMehrarbeit"), ProzentsatzTZMehrarbeit),
        FELD(QStringLiteral("MVBemessungJahresüberschreitend"), MVBemessungJahresueberschreitend),
        FELD(QStringLiteral("Landarbeiterkammerumlage"), Landarbeiterkammerumlage),
        FELD(QStringLiteral("Wirkliche_SVGruppe"), Wirkliche_SVGruppe),
        FELD(QStringLiteral("N25a_Lfd"), N25a_Lfd),
        FELD(QStringLiteral("N25b_Lfd"), N25b_Lfd),
        FELD(QStringLiteral("N25c_Lfd"), N25c_Lfd),
        FELD(QStringLiteral("N25a_SZ"), N25a_SZ),
        FELD(QStringLiteral("N25b_SZ"), N25b_SZ),
        FELD(QStringLiteral("N25c_SZ"), N25c_SZ),
    };
    // The loop variable must be a reference, since the writer is replaced in the table entry
    // itself. Only the writer changes; reading SVTage works as for the other columns.
    for (SpaltenZugriff& z : s) {
        if (z.spalte == QStringLiteral("SVTage")) {
            // A stored -1 ("no SV days") is held as 0.
            z.schreiben = [](LohnkontoMonat& m, const QVariant& v) {
                // The usual assignment runs first, so Null becomes 0 as elsewhere. After that any
                // negative value is raised to 0: -1 gives 0, while 30 stays 30. The marker
                // therefore cannot be read back from the record.
                zuweisen(m.SVTage, v);
                if (m.SVTage < 0)
                    m.SVTage = 0;
            };
        }
    }
    // The list is a local, so returning it moves it out and no entry is copied.
    return s;
}

#undef FELD

} // namespace

// Returns a reference to the single table. Entries keep their address until the program ends, so a
// caller may store pointers to them, as the index below and the loader's column list do.
const std::vector<SpaltenZugriff>& LohnkontoSpalten()
{
    // A local static is initialised once, on the first call, even when several threads arrive
    // together. It also avoids depending on the order in which globals of different source files
    // are set up.
    static const std::vector<SpaltenZugriff> spalten = spaltenAnlegen();
    return spalten;
}

// The name must match the table's spelling exactly, including upper and lower case and umlauts:
// "BeschäftigungNummer" is found, "BeschaeftigungNummer" is not. The returned entry belongs to the
// table and must not be deleted. A found entry may still have empty functions, so test those
// before calling them.
const SpaltenZugriff* LohnkontoSpalte(const QString& spalte)
{
    // Built once from the finished table. It holds addresses and no copies, so the corrected
    // writer of SVTage is reached through it too.
    static const QHash<QString, const SpaltenZugriff*> index = [] {
        QHash<QString, const SpaltenZugriff*> h;
        // The loop takes references to the static entries; with a copy in the loop variable the
        // stored addresses would dangle. If a name stood in the table twice, the later entry would
        // win here, while a walk over the table would still meet both.
        for (const SpaltenZugriff& z : LohnkontoSpalten())
            h.insert(z.spalte, &z);
        return h;
    }();
    // The second argument is returned for an unknown name, so a lookup never adds an entry to the
    // hash.
    return index.value(spalte, nullptr);
}

// On false `wert` keeps what it held before, so a caller must look at the result before using it.
bool SpalteLesen(const LohnkontoMonat& monat, const QString& spalte, QVariant& wert)
{
    const SpaltenZugriff* z = LohnkontoSpalte(spalte);
    // The second test catches `Lohnarten`, whose entry exists but has no functions. Calling an
    // empty `std::function` would throw.
    if (!z || !z->lesen)
        return false;
    wert = z->lesen(monat);
    return true;
}

// Conversion follows the member's type, not the variant's: the text "12" written to an int column
// gives 12, and a text that is no number gives 0. The return value tells only that the column has
// a writer, not that the value could be converted.
bool SpalteSchreiben(LohnkontoMonat& monat, const QString& spalte, const QVariant& wert)
{
    const SpaltenZugriff* z = LohnkontoSpalte(spalte);
    // Returns before the record is touched, so a rejected write leaves `monat` as it was.
    if (!z || !z->schreiben)
        return false;
    // Goes through the table's writer, so special rules such as the one for SVTage apply here as
    // well.
    z->schreiben(monat, wert);
    return true;
}

} // namespace lohnkonto
