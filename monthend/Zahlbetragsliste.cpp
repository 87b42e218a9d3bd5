/*
 * Turns the collected payment amounts into the rows of the payment list, with its grid format and
 * print settings. Zeilen goes through the social insurance, tax office and municipality amounts in
 * turn, looks up each payee in the Firmendaten it is given and ends with the grand total. The
 * lookup functions differ in what they return when nothing matches, and Zeilen depends on that.
 */
#include "monthend/Zahlbetragsliste.h"

#include "Grundlagen/basLohn.h"
#include "monthend/Belegmodell.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"

#include <algorithm>

namespace Zahlbetragsliste {

// Gathers the global master data in one value, so that the functions below depend only on their
// arguments.
Firmendaten Firmendaten::AusSpeicher()
{
    Firmendaten f;
    f.krankenkassenliste = gKrankenkassenliste;
    f.krankenkassenName = gKrankenkassenName;
    f.finanzamtName = gFinanzamtName;
    f.steuernummer = gSteuernummer;
    f.gemeindeName = gGemeindeName;
    f.gemeindePLZOrt = gGemeindePLZOrt;
    f.gemeindeKontonummer = gGemeindeKontonummer;
    f.gemeindeKontonummerUBahn = gGemeindeKontonummerUBahn;
    return f;
}

// Records end with "#" and their fields are split by "*": in "x*3*123#" account 123 has number 3.
// The piece after the last "#" is not read. The search runs to the end, so the last of several
// matches counts; without a match the result is 0.
int KrankenkasseNummer(const QString& konto, const Firmendaten& f)
{
    const QStringList saetze = f.krankenkassenliste.split(u'#');
    int nummer = 0;
    for (int i = 0; i + 1 < saetze.size(); ++i) {
        const QStringList felder = saetze[i].split(u'*');
        if (felder.value(2) == konto)
            nummer = int(vb::Val(felder.value(1)));
    }
    return nummer;
}

// Compared as numbers, so blanks around the text and leading zeros do not matter. A text that is
// no number gives -1, which Zeilen shows without an office name; a number that is not found gives
// row 0.
int FinanzamtIndex(const QString& steuernummer, const Firmendaten& f)
{
    bool ok = false;
    const qlonglong n = steuernummer.trimmed().toLongLong(&ok);
    if (!ok)
        return -1;
    for (int r = 0; r < kFirmenzeilen; ++r)
        if (f.steuernummer[size_t(r)] == n)
            return r;
    return 0;
}

// The key is the first four characters of the postcode and town text plus the account: "1010 Wien"
// with "555" is found as "1010555". An unknown key gives row 0.
int GemeindeIndex(const QString& schluessel, const Firmendaten& f)
{
    for (int r = 0; r < kFirmenzeilen; ++r)
        if (f.gemeindePLZOrt[size_t(r)].left(4) + f.gemeindeKontonummer[size_t(r)] == schluessel)
            return r;
    return 0;
}

std::vector<Zeile> Zeilen(const Zahlbetraege& z, const Firmendaten& f)
{
    std::vector<Zeile> r;
    double gesamt = 0;
    auto zeile = [&](const QString& name, const QString& konto, const QString& stnr, const QString& art, double wert) {
        const double a = basLohn::Runden(wert);
        // Adds the rounded value, so the grand total is the sum of the amounts shown. A payment
        // row added past this helper would be missing from the total.
        gesamt += a;
        r.push_back({{name, konto, stnr, art, basLohn::BetragFormatieren(a)}, QString()});
    };
    auto leer = [&r] { r.push_back({{QString(), QString(), QString(), QString(), QString()}, QString()}); };

    for (const Zahlbetraege::Summe& s : z.GetSummeSV()) {
        if (s.betrag <= 0)
            continue;
        const int kasse = KrankenkasseNummer(s.konto, f);
        // The number serves as an index and is checked first; outside the array the row shows "
        // GKK" without a name.
        const QString name = kasse >= 0 && kasse < int(f.krankenkassenName.size()) ? f.krankenkassenName[size_t(kasse)] : QString();
        zeile(name + QStringLiteral(" GKK"), s.konto, QString(), QStringLiteral("SV"), s.betrag);
    }
    leer();

    const auto& lst = z.Eintraege(2);
    const auto& db = z.Eintraege(3);
    const auto dz = z.GetSummeDZ();
    auto finanzamt = [&f](const QString& stnr) {
        const int i = FinanzamtIndex(stnr, f);
        return QStringLiteral("Finanzamt ") + (i >= 0 ? f.finanzamtName[size_t(i)] : QString());
    };
    // The three lists are walked side by side by position, not matched by tax number, so each row
    // uses its own account. The longest sets the count, and the size tests below cover the shorter
    // ones.
    const size_t anzahl = std::max({lst.size(), db.size(), dz.size()});
    for (size_t i = 0; i < anzahl; ++i) {
        if (i < db.size() && db[i].betrag > 0)
            zeile(finanzamt(db[i].konto), QString(), db[i].konto, QStringLiteral("DB"), db[i].betrag);
        if (i < dz.size() && dz[i].betrag > 0)
            zeile(finanzamt(dz[i].konto), QString(), dz[i].konto, QStringLiteral("DZ"), dz[i].betrag);
        if (i < lst.size() && lst[i].betrag > 0)
            zeile(finanzamt(lst[i].konto), QString(), lst[i].konto, QStringLiteral("Lst"), lst[i].betrag);
    }

    auto gemeinden = [&](int art, const Firmenarray<QString>& konten, const QString& kennung) {
        bool erste = true;
        for (const Zahlbetraege::Eintrag& e : z.Eintraege(art)) {
            if (e.betrag <= 0)
                continue;
            // The blank row comes only before the first amount printed, so a kind without positive
            // amounts leaves no gap.
            if (erste)
                leer();
            erste = false;
            // The lookup goes by gemeindeKontonummer for both kinds; `konten` only decides which
            // account is shown.
            const int c = GemeindeIndex(e.konto, f);
            zeile(f.gemeindeName[size_t(c)], konten[size_t(c)], QString(), kennung, e.betrag);
        }
    };
    gemeinden(5, f.gemeindeKontonummer, QStringLiteral("Kommst"));
    gemeinden(15, f.gemeindeKontonummerUBahn, QStringLiteral("U-Bahn"));

    leer();
    r.push_back({{QStringLiteral("Gesamtzahlbetrag:"), QString(), QString(), QString(), basLohn::BetragFormatieren(basLohn::Runden(gesamt))},
                 Buchungsbeleg::kZeilencodeFett});
    return r;
}

// Column widths and alignment in the grid's own notation: "<" left, "^" centred, ">" right, "|"
// between columns. The order must match the five cells Zeilen fills.
QString Format()
{
    return QStringLiteral("<Bezeichnung                             |^Kto.Nr.                     |^Steuernummer           "
                          "|^Art        |>Zahlbetrag             |");
}

QStringList Druckparameter(int monat, int jahr)
{
    QStringList sV;
    // All 16 places are created first, so the assignments by index are valid and the places not
    // set stay empty.
    for (int i = 0; i < 16; ++i)
        sV << QString();
    sV[0] = QStringLiteral("Zahlbeträge für Monat %1 Jahr %2").arg(monat).arg(jahr);
    sV[1] = QStringLiteral("20<80<100<120<160<");
    sV[2] = QStringLiteral("79<99<119<135<161<");
    sV[4] = QStringLiteral("2");
    sV[6] = QStringLiteral("8");
    return sV;
}

} // namespace Zahlbetragsliste
