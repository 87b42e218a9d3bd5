/*
 * Reassigns a year's stored payroll months (`Lohnkonten`) to another tax office, health insurer or
 * municipality, or clears the municipal tax base of apprentices. `Finanzamt`, `Krankenkasse`,
 * `Gemeinde` and `Lehrlinge` only compose an `Aenderung`: a count and an UPDATE over the same
 * condition, with their bound values. `Durchfuehren` runs any of them in the order right, count,
 * question, write, and `MitMeldungenDurchfuehren` adds the messages. The checks of the input
 * fields stand apart: `Durchfuehren` does not call them, so they must come before it.
 */
#include "monthend/Zugehoerigkeiten.h"

#include "data/Datenbank.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "platform/MsgBox.h"
#include "Grundlagen/Ordnersperre.h"
#include "data/Schreibvorgang.h"
#include "masterdata/StammdatenSchreiben.h"
#include "monthend/Bemessungslisten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"

namespace Zugehoerigkeiten {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
} // namespace

QString NichtBerechtigt() { return U("Sie sind nicht berechtigt, Abrechnungen zu ändern."); }

QString KeineZeilen() { return U("Es wurden keine zutreffenden Abrechnungen gefunden. Es wurde nichts geändert."); }

QString Erledigt() { return U("Zugehörigkeit wunschgemäß abgeändert!"); }

QString Frage(int zeilen)
{
    return U("Es werden %1 Abrechnungsmonate (Lohnkonten) geändert. Wollen Sie die Änderung durchführen?").arg(zeilen);
}

bool Berechtigt() { return !StammdatenSchreiben::StammdatenRechtGesperrt(); }

// `frage` receives the counted rows and is asked only when there are some. Every early return
// leaves the table untouched, and `ausgang` names the reason.
Ergebnis Durchfuehren(Datenbank& db, const Aenderung& a, const std::function<bool(int)>& frage)
{
    Ergebnis r;
    if (!Berechtigt()) {
        r.ausgang = Ausgang::NichtBerechtigt;
        return r;
    }
    {
        Abfrage q(db, a.zaehlen);
        q.bind(a.zaehlWerte).ausfuehren();
        r.zeilen = q.naechste() ? q.wert(0).toInt() : 0;
    }
    if (r.zeilen == 0) {
        r.ausgang = Ausgang::KeineZeilen;
        return r;
    }
    if (!frage(r.zeilen)) {
        r.ausgang = Ausgang::Abgelehnt;
        return r;
    }
    // Begun only after the answer, so that the write lock is not held while the question waits on
    // the screen.
    Schreibvorgang s(db);
    Abfrage q(db, a.aendern);
    q.bind(a.aenderWerte).ausfuehren();
    // Rows may have changed between count and UPDATE, so the number really written replaces the
    // counted one. If it is 0, the outcome is `KeineZeilen` even though the user agreed.
    const int geaendert = q.betroffen();
    q.beenden();
    s.bestaetigen();
    if (geaendert > 0)
        basStart::AenderungMelden(1);
    r.zeilen = geaendert;
    r.ausgang = geaendert > 0 ? Ausgang::Geaendert : Ausgang::KeineZeilen;
    return r;
}

// Office and tax number must both match the old pair. The values are bound by position: in the
// UPDATE the new pair comes first, then the year and the old pair.
Aenderung Finanzamt(int jahr, int altFinanzamt, qint64 altSteuernummer, int neuFinanzamt, qint64 neuSteuernummer)
{
    Aenderung a;
    a.zaehlen = QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE Jahr = ? AND Finanzamt = ? AND Steuernummer = ?");
    a.zaehlWerte = {jahr, altFinanzamt, altSteuernummer};
    a.aendern = QStringLiteral(
        "UPDATE Lohnkonten SET Finanzamt = ?, Steuernummer = ? WHERE Jahr = ? AND Finanzamt = ? AND Steuernummer = ?");
    a.aenderWerte = {neuFinanzamt, neuSteuernummer, jahr, altFinanzamt, altSteuernummer};
    return a;
}

// An old office that is empty or 0 blocks the change. Offices are compared as numbers but tax
// numbers as text, so "08" and "8" are the same office, while "012" and "12" are different tax
// numbers.
bool FinanzamtAendernFreigegeben(bool aendernModus, const QString& vonFinanzamt, const QString& vonSteuernummer,
                                 const QString& aufFinanzamt, const QString& aufSteuernummer)
{
    if (!aendernModus || vb::Val(vonFinanzamt) == 0)
        return false;
    if (aufFinanzamt.isEmpty() || aufSteuernummer.isEmpty())
        return false;
    return vb::Val(vonFinanzamt) != vb::Val(aufFinanzamt) || vonSteuernummer != aufSteuernummer;
}

// Index 0 is not used. Firms without an office name are skipped, so the first column, not the
// row's position, tells the firm: with names for 1 and 3 only, the second row begins with "3".
std::vector<QStringList> FinanzamtFirmenzeilen(const std::array<QString, 22>& finanzamtName,
                                               const std::array<uint8_t, 22>& finanzamtnummer,
                                               const std::array<int32_t, 22>& steuernummer)
{
    std::vector<QStringList> r;
    for (int b = 1; b <= 21; ++b) {
        if (finanzamtName[size_t(b)].isEmpty())
            continue;
        r.push_back({QString::number(b), finanzamtName[size_t(b)],
                     Bemessungslisten::FinanzamtText(finanzamtnummer[size_t(b)]),
                     Bemessungslisten::SteuernummerText(steuernummer[size_t(b)])});
    }
    return r;
}

// ---- The health insurer

QString KrankenkasseErledigt() { return U("Krankenkasse und / oder Kontonummer wunschgemäß abgeändert!"); }
QString ZeitraumUnrichtig() { return U("Zeitraum unrichtig"); }
QString NurMonatsweise() { return U("Das Ändern ist nur monatsweise möglich"); }

// A from month that is empty or 0 means no limit, and the to month is then not looked at.
// Otherwise 3 to 5 passes, while 5 to 3, 3 to 13 and 3 without a to month fail.
bool AenderungsmonateGueltig(const QString& vonMonat, const QString& bisMonat)
{
    const double von = vb::Val(vonMonat), bis = vb::Val(bisMonat);
    if (von == 0)
        return true;
    return von >= 1 && von <= bis && bis <= 12;
}

// Gives the text for the from month once the to month is set: 5 with a to month of 3 becomes 3, an
// empty one takes the to month, and 2 with a to month of 4 stays 2.
QString VonMonatNachBisMonat(const QString& vonMonat, const QString& bisMonat)
{
    const double von = vb::Val(vonMonat), bis = vb::Val(bisMonat);
    return von == 0 || bis < von ? bisMonat : vonMonat;
}

namespace {
// The condition of the change months and the firm, with its four values.
const char* const kMonateUndBetrieb = " AND (? = 0 OR (Monat >= ? AND Monat <= ?)) AND (? = 0 OR Betrieb = ?)";
// The from month and the firm are each bound twice, since the condition first asks whether they
// are 0 and so switched off. Months 3 to 5 of firm 2 give 3, 3, 5, 2, 2; with 0 for month and
// firm, all months of all firms match.
QVariantList monateUndBetrieb(int von, int bis, int betrieb) { return {von, von, bis, betrieb, betrieb}; }
} // namespace

// Count and UPDATE share one condition and one value list, so the question names the rows the
// UPDATE would take. The two new values go in front because the SET placeholders precede the
// condition. The account number must match as well; a row where it is NULL is not found by the
// equals sign.
Aenderung Krankenkasse(int jahr, int falscheKasse, const QString& falschesKonto, int richtigeKasse,
                       const QString& richtigesKonto, int vonMonat, int bisMonat, int betrieb)
{
    const QString bedingung = QStringLiteral("WHERE Jahr = ? AND Krankenkasse = ? AND KrankenkasseKontonummer = ?") +
                              QLatin1String(kMonateUndBetrieb);
    const QVariantList werte = QVariantList{jahr, falscheKasse, falschesKonto} + monateUndBetrieb(vonMonat, bisMonat, betrieb);
    Aenderung a;
    a.zaehlen = QStringLiteral("SELECT COUNT(*) FROM Lohnkonten ") + bedingung;
    a.zaehlWerte = werte;
    a.aendern = QStringLiteral("UPDATE Lohnkonten SET Krankenkasse = ?, KrankenkasseKontonummer = ? ") + bedingung;
    a.aenderWerte = QVariantList{richtigeKasse, richtigesKonto} + werte;
    return a;
}

// Insurer numbers up to 10 are refused on both sides: 10 blocks, 11 passes. The same insurer with
// another account number is a valid change.
bool KrankenkasseAendernFreigegeben(bool aendernModus, int richtigeKasse, const QString& richtigesKonto, int falscheKasse,
                                    const QString& falschesKonto)
{
    if (!aendernModus || richtigeKasse <= 10 || falscheKasse <= 10)
        return false;
    return richtigeKasse != falscheKasse || richtigesKonto != falschesKonto;
}

// ---- The municipality

QString GemeindeErledigt(int zeilen)
{
    return U("Kontonummer wunschgemäß abgeändert! Es wurden %1 Abrechnungsmonate (Lohnkonten) geändert.").arg(zeilen);
}

QString LehrlingeErledigt() { return U("Bemessungen wunschgemäß gelöscht."); }

QString UnzulaessigeZeichen() { return U("Die Kontonummer enthält unzulässige Zeichen (# oder <)."); }

// Both postal codes must reach 1000 and the new account number must be filled; the old one may be
// empty. A change to the same code and number is refused, the codes compared as numbers and the
// account numbers as text.
bool GemeindeAenderungPruefen(const QString& vonPLZ, const QString& vonKonto, const QString& aufPLZ, const QString& aufKonto,
                              const QString& vonMonat, const QString& bisMonat)
{
    const double vp = vb::Val(vonPLZ), ap = vb::Val(aufPLZ);
    const double von = vb::Val(vonMonat), bis = vb::Val(bisMonat);
    if (vp < 1000 || ap < 1000 || aufKonto.isEmpty())
        return false;
    if (vp == ap && aufKonto == vonKonto)
        return false;
    if (bis > 0 && von > bis)
        return false;
    // A from month needs a to month: 3 with an empty one is refused. A from month of 0 passes, and
    // `Gemeinde` then takes every month.
    return !(von > 0 && bis == 0);
}

// The old and new keys are used as they are given, matched and stored in one column. As with the
// insurer, the new value precedes the values of the shared condition.
Aenderung Gemeinde(int jahr, const QString& altSchluessel, const QString& neuSchluessel, int vonMonat, int bisMonat,
                   int betrieb)
{
    const QString bedingung =
        QStringLiteral("WHERE Jahr = ? AND GemeindeKontonummer = ?") + QLatin1String(kMonateUndBetrieb);
    const QVariantList werte = QVariantList{jahr, altSchluessel} + monateUndBetrieb(vonMonat, bisMonat, betrieb);
    Aenderung a;
    a.zaehlen = QStringLiteral("SELECT COUNT(*) FROM Lohnkonten ") + bedingung;
    a.zaehlWerte = werte;
    a.aendern = QStringLiteral("UPDATE Lohnkonten SET GemeindeKontonummer = ? ") + bedingung;
    a.aenderWerte = QVariantList{neuSchluessel} + werte;
    return a;
}

Aenderung Lehrlinge(int jahr, const QString& schluessel)
{
    // The apprentice groups as the payroll knows them; they are the program's own numbers.
    QStringList gruppen;
    // Asking for each number from 1 to 999 keeps the list in step with `IstLehrlingsgruppe`,
    // without a second list to maintain here.
    for (int g = 1; g < 1000; ++g)
        if (basKrankenkassen::IstLehrlingsgruppe(g))
            gruppen << QString::number(g);
    // The group numbers stand in the text because their count varies; they come from the loop, not
    // from input. Months whose base is already 0 or NULL are left out, so the count names only
    // months with something to clear and a second run ends in `KeineZeilen`.
    const QString bedingung = QStringLiteral("WHERE Jahr = ? AND GemeindeKontonummer = ? AND SVGruppe IN (%1) "
                                             "AND COALESCE(BemessungKommunalsteuer, 0) <> 0")
                                  .arg(gruppen.join(u','));
    Aenderung a;
    a.zaehlen = QStringLiteral("SELECT COUNT(*) FROM Lohnkonten ") + bedingung;
    a.zaehlWerte = {jahr, schluessel};
    a.aendern = QStringLiteral("UPDATE Lohnkonten SET BemessungKommunalsteuer = 0 ") + bedingung;
    a.aenderWerte = {jahr, schluessel};
    return a;
}

// True only when rows were changed. If the step fails with an exception, the assignment to `r`
// does not take place and `r` keeps what the caller had in it.
bool MitMeldungenDurchfuehren(const Aenderung& a, const QString& schritt, Ergebnis& r)
{
    const bool gelungen = basFehler::Abgesichert(schritt, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        // "No" is the default button, so pressing Enter without reading changes nothing.
        r = Durchfuehren(db, a, [](int zeilen) {
            return vb::MsgBox(Frage(zeilen), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes;
        });
    });
    if (!gelungen)
        return false;
    // Success is left to the caller, because its message differs with the kind of change
    // (`Erledigt`, `KrankenkasseErledigt`, `GemeindeErledigt`, `LehrlingeErledigt`). A refusal by
    // the user needs no message.
    switch (r.ausgang) {
    case Ausgang::NichtBerechtigt:
        vb::MsgBox(NichtBerechtigt(), vb::vbExclamation);
        return false;
    case Ausgang::KeineZeilen:
        vb::MsgBox(KeineZeilen(), vb::vbInformation);
        return false;
    case Ausgang::Abgelehnt:
        return false;
    case Ausgang::Geaendert:
        return true;
    }
    return false;
}

} // namespace Zugehoerigkeiten
