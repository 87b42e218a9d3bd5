/*
 * Lists and reads the pay slips stored for a month and deletes an employee's stored run. Listing
 * filters by month, firm and kind of run in SQL, but by employee group in code, because the group
 * comes from the employee index held in memory. Deletion runs through four tables' worth of steps
 * inside one write transaction, which is committed only at the very end. Whether the slips table
 * has an employment column is asked at run time, and the queries adapt to it. The registered
 * services and the failure hook are kept for the whole process.
 */
#include "payroll/GespeicherteAbrechnungen.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "masterdata/Zahlungsverlauf.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"

#include <QCollator>
#include <QLocale>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace GespeicherteAbrechnungen {

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

std::function<void()>& fehlerhaken()
{
    // A local static is built at first use, so setting the hook does not depend on the order in
    // which global objects are initialised.
    static std::function<void()> h;
    return h;
}

template <typename T>
T ausIndex(const std::vector<T>& v, int n)
{
    // A number outside the index yields an empty value (0 or an empty text) instead of reading
    // past the vector.
    return n >= 0 && n < int(v.size()) ? v[static_cast<size_t>(n)] : T{};
}

} // namespace

void FehlerhakenSetzen(std::function<void()> haken) { fehlerhaken() = std::move(haken); }

namespace {
Dienste& dienste()
{
    static Dienste d;
    return d;
}
} // namespace

void DiensteRegistrieren(Dienste d) { dienste() = std::move(d); }
// The reference leads to the one stored set, so a later registration shows through it as well.
const Dienste& Registrierte() { return dienste(); }

QString GespeicherterText(Datenbank& db, int dnNummer, int jahr, int monat, bool sz, int beschaeftigungNummer)
{
    QString sql = QStringLiteral("SELECT \"Inhalt\" FROM \"Abrechnungen\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ? AND \"Monat\" = ?");
    sql += sz ? QStringLiteral(" AND \"SZ\" = '1'") : QStringLiteral(" AND \"SZ\" <> '1'");
    QVariantList werte{dnNummer, jahr, monat};
    if (db.db().record(QStringLiteral("Abrechnungen")).contains(U("BeschäftigungNummer"))) {
        // The employment only ranks the rows and does not filter them: when it has no slip of its
        // own, another employment's slip of the month is returned. Its placeholder stands last in
        // the statement, so its value must be bound last.
        sql += U(" ORDER BY CASE WHEN \"BeschäftigungNummer\" = ? THEN 0 ELSE 1 END");
        werte << beschaeftigungNummer;
    }
    Abfrage a(db, sql);
    a.bind(werte).ausfuehren();
    return a.naechste() ? a.wert(0).toString() : QString();
}

QStringList Listenzeile::Spalten() const
{
    return {QString::number(dnNummer), name, sz ? QStringLiteral("SZ") : QString(), QString::number(betrieb)};
}

// The filter works by exclusion: an employee who meets neither group's exclusion appears under
// both. With g = 2, k = 5 is dropped from Arbeiter and kept by Angestellte, k = 6 the other way
// round, and k = 0 is kept by both.
bool GruppeBehalten(int dnNummer, int gruppe)
{
    if (gruppe != Arbeiter && gruppe != Angestellte)
        return true;
    const int k = ausIndex(gDNBeschaeftigungsart, dnNummer);
    const int svGruppe = ausIndex(gDNSVGruppe, dnNummer);
    const int g = svGruppe >= 0 && svGruppe < int(gSVGruppeArt.size()) ? gSVGruppeArt[static_cast<size_t>(svGruppe)] : 0;
    if (gruppe == Arbeiter)
        return !(g == 100 || ((k == 5 || k == 14) && g == 2));
    return !(g == 1 || ((k == 6 || k == 15) && g == 2));
}

void Sortieren(std::vector<Listenzeile>& zeilen, bool alphabetisch)
{
    if (zeilen.size() < 2)
        return;
    if (!alphabetisch) {
        std::stable_sort(zeilen.begin(), zeilen.end(),
                         [](const Listenzeile& a, const Listenzeile& b) { return a.dnNummer < b.dnNummer; });
        return;
    }
    QCollator c(QLocale(QLocale::German, QLocale::Austria));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort leaves equal names in their previous order, which for a list just read is
    // the order by employee number.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [&c](const Listenzeile& a, const Listenzeile& b) { return c.compare(a.name, b.name) < 0; });
}

std::vector<Listenzeile> AbrechnungenLesen(Datenbank& db, const Filter& f)
{
    // Each line names the employment whose slip it is, so that two employments of one month each
    // reprint their own slip.
    const bool mitBeschaeftigung = db.db().record(QStringLiteral("Abrechnungen")).contains(U("BeschäftigungNummer"));
    QString sql = QStringLiteral("SELECT \"DNNummer\", \"SZ\", \"Betrieb\"")
                  + (mitBeschaeftigung ? U(", \"BeschäftigungNummer\"") : QString())
                  + QStringLiteral(" FROM \"Abrechnungen\" WHERE \"Jahr\" = ? AND \"Monat\" = ?");
    // Values are bound by position, so each optional condition must append its value at the same
    // point as its placeholder.
    QVariantList werte{int(gAbrechnungsjahr), f.monat};
    if (f.umfang == NurSZ)
        sql += QStringLiteral(" AND \"SZ\" = '1'");
    else if (f.umfang == NurLfd)
        sql += QStringLiteral(" AND \"SZ\" <> '1'");
    if (f.betrieb != 0) {
        sql += QStringLiteral(" AND \"Betrieb\" = ?");
        werte << f.betrieb;
    }
    sql += mitBeschaeftigung ? U(" ORDER BY \"DNNummer\", \"BeschäftigungNummer\"") : QStringLiteral(" ORDER BY \"DNNummer\"");
    Abfrage a(db, sql);
    a.bind(werte);
    a.ausfuehren();
    std::vector<Listenzeile> zeilen;
    while (a.naechste()) {
        Listenzeile z;
        z.dnNummer = a.wert(0).toInt();
        if (!GruppeBehalten(z.dnNummer, f.gruppe))
            continue;
        z.name = ausIndex(gDNZuname, z.dnNummer) + u' ' + ausIndex(gDNVorname, z.dnNummer);
        z.sz = a.wert(1).toString() == u"1";
        z.betrieb = a.wert(2).toInt();
        // Column 3 is selected only when the table has the employment; otherwise the number keeps
        // its 0.
        if (mitBeschaeftigung)
            z.beschaeftigungNummer = a.wert(3).toInt();
        zeilen.push_back(z);
    }
    // The query already delivers the order by number, so only the alphabetical list needs sorting.
    if (f.alphabetisch)
        Sortieren(zeilen, true);
    return zeilen;
}

int ErsterMonat(const Loeschauftrag& a)
{
    if (!a.alleMonate)
        return a.monat;
    // An entry in June of the year gives 6; an entry in another year or an invalid date gives 1.
    return a.eintritt.isValid() && a.eintritt.year() == a.jahr ? a.eintritt.month() : 1;
}

QString ZahlungseintraegeEntfernen(const QString& diverses, int jahr, int vonMonat, int bisMonat)
{
    // The history is edited through the callback, and both month bounds are inclusive; entries of
    // other years are left alone.
    return Zahlungsverlauf::DiversesAendern(diverses, [&](Zahlungsverlauf::Verlauf& v) {
        std::erase_if(v.eintraege, [&](const Zahlungsverlauf::Eintrag& e) {
            return e.jahr == jahr && e.monat >= vonMonat && e.monat <= bisMonat;
        });
    });
}

void AbrechnungLoeschen(Datenbank& db, const Loeschauftrag& a)
{
    const int von = ErsterMonat(a);
    const int bis = a.alleMonate ? 12 : a.monat;
    // A month condition only where it limits anything: one month, or all months from an entry
    // month after January.
    const bool monatsgrenze = !a.alleMonate || von > 1;
    // Both forms hold one placeholder, bound to von; for a single month von is that month itself.
    const QString monate = a.alleMonate ? QStringLiteral(" AND \"Monat\" >= ?") : QStringLiteral(" AND \"Monat\" = ?");

    // Throws OrvMeldung(kOrdnerBelegt) when another station keeps the folder: nothing is deleted.
    Schreibvorgang t(db);
    {
        QString sql = U("DELETE FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ? AND \"BeschäftigungNummer\" = ?");
        QVariantList werte{a.dnNummer, a.jahr, a.beschaeftigungNummer};
        if (monatsgrenze) {
            sql += monate;
            werte << von;
        }
        Abfrage(db, sql).bind(werte).ausfuehren();
    }
    // January has no earlier month in its year that could carry a mark of it, so the step is left
    // out there.
    if (!a.alleMonate && a.monat > 1) {
        Abfrage q(db, U("SELECT \"ID\", \"Aufrollung\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ? "
                        "AND \"Monat\" < ? AND \"BeschäftigungNummer\" = ? AND length(\"Aufrollung\") > 5"));
        q.bind({a.dnNummer, a.jahr, a.monat, a.beschaeftigungNummer}).ausfuehren();
        // The changed texts are collected and the query is ended before the updates begin, so that
        // no open read runs over the table while its rows are written.
        std::vector<std::pair<QVariant, QString>> neu;
        while (q.naechste())
            neu.emplace_back(q.wert(0), AbrechnungSpeichern::AufrollungOhneMonat(q.wert(1).toString(), a.monat));
        q.beenden();
        for (const auto& [id, text] : neu)
            Abfrage(db, QStringLiteral("UPDATE \"Lohnkonten\" SET \"Aufrollung\" = ? WHERE \"ID\" = ?")).bind({text, id}).ausfuehren();
    }
    // Where the stored slips carry the employment, only this employment's slips go, and those of
    // the others stay with their share of the payment history.
    const bool mitBeschaeftigung = db.db().record(QStringLiteral("Abrechnungen")).contains(U("BeschäftigungNummer"));
    {
        QString sql = QStringLiteral("DELETE FROM \"Abrechnungen\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ?");
        QVariantList werte{a.dnNummer, a.jahr};
        if (monatsgrenze) {
            sql += monate;
            werte << von;
        }
        if (mitBeschaeftigung) {
            sql += U(" AND \"BeschäftigungNummer\" = ?");
            werte << a.beschaeftigungNummer;
        }
        Abfrage(db, sql).bind(werte).ausfuehren();
    }
    {
        using AbrechnungSpeichern::AndereAuszahlungenLesen;
        std::vector<std::optional<AbrechnungSpeichern::AndereAuszahlungen>> andere;  // month von + i
        // One element per month, aligned with von: for June to December, andere[0] is June and
        // andere[6] December. An empty element means that no other share is to be kept, so the
        // month's entry is removed below.
        for (int m = von; m <= bis; ++m)
            andere.push_back(mitBeschaeftigung ? AndereAuszahlungenLesen(db, a.dnNummer, a.jahr, m, a.beschaeftigungNummer) : std::nullopt);
        Abfrage q(db, QStringLiteral("SELECT \"Diverses\" FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"));
        q.bind(a.dnNummer).ausfuehren();
        if (q.naechste()) {
            QString neu = q.wert(0).toString();
            q.beenden();
            // Each month works on the text the previous one left behind, so that a single update
            // at the end carries all the changes.
            for (int m = von; m <= bis; ++m) {
                const auto& anteil = andere[static_cast<size_t>(m - von)];
                // The others' shares as a run of special payments would write them beside a payout
                // of 0 of this employment: field 3 their special payments, field 4 their other runs.
                neu = anteil ? AbrechnungSpeichern::DiversesMitZahlungsverlauf(neu, a.jahr, m, true, 0, *anteil)
                             : ZahlungseintraegeEntfernen(neu, a.jahr, m, m);
            }
            Abfrage(db, QStringLiteral("UPDATE \"Stammdaten\" SET \"Diverses\" = ? WHERE \"DNNummer\" = ?"))
                .bind({neu, a.dnNummer})
                .ausfuehren();
        }
    }
    // Called after the last write and before the commit, so an exception thrown here leaves the
    // deletion unconfirmed.
    if (fehlerhaken())
        fehlerhaken()();
    t.bestaetigen();
}

} // namespace GespeicherteAbrechnungen
