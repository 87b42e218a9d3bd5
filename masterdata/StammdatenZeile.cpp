// The typed Stammdaten row: its columns paired by position with the folder schema's column table.
#include "masterdata/StammdatenZeile.h"

#include "data/basDatenbanken.h"
#include "platform/Datum.h"

#include <limits>

namespace StammdatenZeilen {

namespace {

// The column table is looked up on the first call and kept in a static, so the span handed out
// stays valid for later callers.
std::span<const basDatenbanken::SpaltenDef> Schema()
{
    static const auto spalten = basDatenbanken::OrdnerTabelle(QStringLiteral("Stammdaten"))->spalten;
    return spalten;
}

QString Spaltenname(int i) { return QString::fromUtf8(Schema()[i].name); }

// Turns a member into the form the database stores: a date as its serial number, Yes as -1 and No
// as 0. AusWert is the way back, so a change here needs the matching change there.
QVariant AlsWert(const Feldzeiger& f)
{
    return std::visit(
        [](auto* p) -> QVariant {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, QDate>)
                return vb::DatumAlsSerial(*p);
            else if constexpr (std::is_same_v<T, bool>)
                return *p ? -1 : 0;
            else if constexpr (std::is_same_v<T, QString>)
                return p->isNull() ? QStringLiteral("") : *p;  // a null QString would bind as Null
            else
                return QVariant::fromValue(*p);
        },
        f);
}

// Null is handled before the conversions and resets the member to its type's default, which for a
// date is the null QDate. Otherwise the member's type, not the variant's, picks the conversion; as
// a Yes/No, 1 counts as Yes just like -1.
void AusWert(const Feldzeiger& f, const QVariant& wert)
{
    std::visit(
        [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if (wert.isNull() || !wert.isValid()) {
                *p = T{};
                return;
            }
            if constexpr (std::is_same_v<T, QDate>)
                *p = vb::SerialAlsDatum(wert.toDouble());
            else if constexpr (std::is_same_v<T, bool>)
                *p = wert.toLongLong() != 0;
            else if constexpr (std::is_same_v<T, int>)
                *p = static_cast<int>(wert.toLongLong());
            else if constexpr (std::is_same_v<T, double>)
                *p = wert.toDouble();
            else
                *p = wert.toString();
        },
        f);
}

// Both writers call this before they build a statement, so the exception leaves the table
// untouched and names the first column that does not fit.
void Pruefen(const StammdatenZeile& z)
{
    if (const auto spalte = ErsteUngueltigeSpalte(z))
        throw DatenbankFehler(QStringLiteral("Der Wert für %1 passt nicht in die Spalte.").arg(*spalte));
}

// Felder needs a row it may point into, hence the copy, which has to live until the loop has read
// the pointers. The values come in column order from index 1, the same range as the column loops
// in Einfuegen and Aktualisieren; if one loop changed alone, values and columns would no longer
// match.
QVariantList Werte(const StammdatenZeile& z)
{
    auto kopie = z;
    const auto felder = Felder(kopie);
    QVariantList werte;
    werte.reserve(kSpaltenAnzahl);
    for (int i = 1; i < kSpaltenAnzahl; ++i)  // ID is the database's
        werte << AlsWert(felder[i]);
    return werte;
}

} // namespace

// Entry i belongs to Schema()[i], so the order here decides which column a member is read from and
// written to, and ID has to stay at index 0 because the writers skip that index. Too many entries
// do not compile, but one too few would, leaving a null pointer at the end. The pointers are good
// only as long as z lives.
std::array<Feldzeiger, kSpaltenAnzahl> Felder(StammdatenZeile& z)
{
    return {&z.ID, &z.Betrieb, &z.DNNummer, &z.BeschaeftigungNummer, &z.Vermerk, &z.Zuname, &z.Vorname, &z.Titel, &z.Strasse, &z.Landeskennzeichen, &z.PLZ, &z.Ort, &z.Staat, &z.Telefon, &z.EMail, &z.Versicherungsnummer, &z.Funktion, &z.Bank, &z.BLZ, &z.Kontonummer, &z.Ueberweisungsbetrag, &z.UeberweisungsbetragSZ, &z.TextZahlung, &z.MonatZahlung, &z.Gehalt, &z.Lohnarten, &z.NeuerBezug, &z.NeuerBezugAb, &z.KVLohn, &z.Stundensatz, &z.BasisUeberstunden, &z.BasisMehrarbeit, &z.ProzentsatzMehrarbeit, &z.SonstigeUeberstunden, &z.DavonSteuerpflichtig, &z.DavonSteuerfrei, &z.SVGruppe, &z.Krankenkasse, &z.KontonummerKrankenkasse, &z.VorschlaegeLohnarten, &z.Einstellungen, &z.Beschaeftigungsart, &z.WieVerwandt, &z.WieBeteiligt, &z.StundenMonatlich, &z.PLZArbeitsort, &z.Arbeitsort, &z.Pendlerfreibetrag, &z.PendlerfreibetragBis, &z.JahresueberschreitendeEintragungen, &z.Familienbeihilfe, &z.Kinderabsetzbetrag, &z.BRU, &z.Gewerkschaft, &z.UZAnspruch, &z.WRAnspruch, &z.UZWRSonstiges, &z.BasisSZBerechnung, &z.VorbezuegeFreiwilligeAbfindungen, &z.VersNrAngehoeriger, &z.Text, &z.EinbehaltBetrag0, &z.EinbehaltBis0, &z.EinbehaltBetrag1, &z.EinbehaltBis1, &z.EinbehaltBetrag2, &z.EinbehaltBis2, &z.EinbehaltText2, &z.EinbehaltBetrag3, &z.EinbehaltBis3, &z.EinbehaltText3, &z.TextSachbezug0, &z.BetragSachbezug0, &z.PflichtenSachbezug0, &z.TextSachbezug1, &z.BetragSachbezug1, &z.PflichtenSachbezug1, &z.TextSachbezug2, &z.BetragSachbezug2, &z.PflichtenSachbezug2, &z.Eintrittsdatum, &z.Austrittsdatum, &z.Unterbrechungen, &z.FallweiseBeschaeftigt, &z.MonatFallweise, &z.LehrzeitdauerUndGruppe, &z.Lehrzeitende, &z.Ansprueche, &z.Vordienstzeiten, &z.Austrittsgrund, &z.Kollektivvertrag, &z.MalusMonat, &z.MalusJahr, &z.BetragMalus, &z.AltersteilzeitLohnausgleich, &z.AltersteilzeitSVVorher, &z.AltersteilzeitSZVorher, &z.Diverses, &z.ID_Arbeitsstaette, &z.ProzentsatzTZMehrarbeit, &z.Landarbeiterkammerumlage};
}

StammdatenZeile AusDatensatz(const QSqlRecord& datensatz)
{
    StammdatenZeile z;
    const auto felder = Felder(z);
    for (int i = 0; i < kSpaltenAnzahl; ++i) {
        // Finds columns by name, so the record may have them in another order; for a missing one
        // indexOf gives -1 and the member keeps its initial value.
        const int pos = datensatz.indexOf(Spaltenname(i));
        if (pos >= 0)
            AusWert(felder[i], datensatz.value(pos));
    }
    return z;
}

StammdatenZeile NeueZeile(int dnNummer)
{
    StammdatenZeile z;
    z.DNNummer = dnNummer;
    z.Vermerk = QStringLiteral("1");
    z.VorschlaegeLohnarten = QString(18, QLatin1Char('0'));
    z.Ansprueche = QStringLiteral("1<>");
    z.Einstellungen = QString(90, QLatin1Char('0'));
    // Indexes count from 0, so 65 and 66 are the positions 66 and 67.
    z.Einstellungen[65] = QLatin1Char('1');
    z.Einstellungen[66] = QLatin1Char('1');
    z.Diverses = QString(11, QLatin1Char('#'));
    return z;
}

// std::get throws std::bad_variant_access when a member's type contradicts the schema's column
// type, which exposes a pairing that has slipped. A text of exactly groesse characters still fits.
// Columns of other types pass unchecked.
std::optional<QString> ErsteUngueltigeSpalte(const StammdatenZeile& z)
{
    auto kopie = z;
    const auto felder = Felder(kopie);
    const auto schema = Schema();
    for (int i = 0; i < kSpaltenAnzahl; ++i) {
        const auto& def = schema[i];
        if (def.typ == basDatenbanken::dbText) {
            if (std::get<QString*>(felder[i])->size() > def.groesse)
                return Spaltenname(i);
        } else if (def.typ == basDatenbanken::dbInteger) {
            // The column holds 16 bits while the member is an int: 32767 fits, 32768 is refused.
            const int w = *std::get<int*>(felder[i]);
            if (w < std::numeric_limits<int16_t>::min() || w > std::numeric_limits<int16_t>::max())
                return Spaltenname(i);
        }
    }
    return std::nullopt;
}

int Einfuegen(Datenbank& db, const StammdatenZeile& z)
{
    Pruefen(z);
    QStringList namen, fragen;
    for (int i = 1; i < kSpaltenAnzahl; ++i) {
        namen << Bezeichner(Spaltenname(i));
        fragen << QStringLiteral("?");
    }
    Abfrage a(db, QStringLiteral("INSERT INTO \"Stammdaten\" (%1) VALUES (%2)").arg(namen.join(u", "), fragen.join(u", ")));
    a.bind(Werte(z)).ausfuehren();
    return static_cast<int>(a.letzteId().toLongLong());
}

int Aktualisieren(Datenbank& db, const StammdatenZeile& z)
{
    Pruefen(z);
    QStringList zuweisungen;
    for (int i = 1; i < kSpaltenAnzahl; ++i)
        zuweisungen << Bezeichner(Spaltenname(i)) + QStringLiteral(" = ?");
    Abfrage a(db, QStringLiteral("UPDATE \"Stammdaten\" SET %1 WHERE \"ID\" = ?").arg(zuweisungen.join(u", ")));
    // The ID is bound last because its placeholder stands in the WHERE clause, after those of the
    // SET list.
    a.bind(Werte(z)).bind(z.ID).ausfuehren();
    return a.betroffen();
}

} // namespace StammdatenZeilen
