/*
 * Prepares the list of workplaces for a grid and for printing, checks typed input and deletes a
 * workplace that nothing refers to. The two row builders are pure conversions to TAB-separated
 * text with their own column orders, and DruckLayout supplies the settings that go with the
 * printed rows. Only ArbeitsstaetteLoeschen touches the database, and it reports a database error
 * as a result instead of throwing it.
 */
#include "masterdata/Arbeitsstaetten.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "platform/vb.h"

namespace Arbeitsstaetten {

std::vector<Listenzeile> ListenZeilen(const std::vector<clsArbeitsstaette>& liste)
{
    std::vector<Listenzeile> r;
    r.reserve(liste.size());
    for (const auto& a : liste) {
        const QStringList zellen{a.PLZ(), a.Ort(), a.Gemeindekennziffer(), a.Strasse(), a.PolitischeGemeinde(),
                                 QString(), QString()};
        r.push_back({zellen.join(QLatin1Char('\t')), a.ID()});
    }
    return r;
}

QStringList DruckZeilen(const std::vector<clsArbeitsstaette>& liste)
{
    QStringList r;
    for (const auto& a : liste) {
        // The texts are cut to a fixed number of characters, and the empty last cell makes the
        // line end with a TAB.
        const QStringList zellen{a.Gemeindekennziffer(), a.PLZ(), a.Ort().left(20), a.Strasse().left(25),
                                 a.HausnummerVon(), a.HausnummerBis(), a.Stiege(), a.TuerTop(),
                                 a.PolitischeGemeinde().left(35), QString()};
        r << zellen.join(QLatin1Char('\t'));
    }
    return r;
}

QStringList DruckLayout()
{
    QStringList v;
    for (int i = 0; i < 16; ++i) v << QString();
    v[0] = QStringLiteral("Arbeitsstätten");
    v[1] = QStringLiteral("17<30<50<95<145<160<175<190<205<");
    // Each number here is one less than the next column's number in v[1] (30 and 29, 50 and 49),
    // so both lines must be changed together.
    v[2] = QStringLiteral("29<49<94<144<159<174<189<204<");
    v[4] = QStringLiteral("2");
    v[5] = QStringLiteral("0");
    return v;
}

Pruefergebnis EingabePruefen(const QString& plz, const QString& gemeindekennziffer, const QString& politischeGemeinde)
{
    // The first failed check wins and names its field. Only the length of the postcode is tested,
    // and an empty Gemeindekennziffer passes while "9999" is refused.
    if (plz.size() < 4) return {kPLZZuKurz, QStringLiteral("txtPLZ")};
    if (!gemeindekennziffer.isEmpty() && vb::Val(gemeindekennziffer) < 10000)
        return {kKennzifferFuenfstellig, QStringLiteral("txtGemeindekennziffer")};
    if (politischeGemeinde.isEmpty()) return {kGemeindeFehlt, QStringLiteral("txtPolitischeGemeinde")};
    return {};
}

Loeschung ArbeitsstaetteLoeschen(int32_t id)
{
    try {
        Datenbank db(gVerbindungOrdnerDB);
        Schreibvorgang t(db);
        // The references are checked in the same transaction as the DELETE, and a single hit
        // returns before anything is deleted. A new table with an ID_Arbeitsstaette column has to
        // be added here.
        for (const char* tabelle : {"Firmenstammdaten", "Stammdaten", "AvisoDienstnehmer"}) {
            const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE \"ID_Arbeitsstaette\" = ?)")
                                    .arg(Bezeichner(QString::fromLatin1(tabelle)));
            if (db.wert(sql, {id}).toInt() != 0) return {Loeschergebnis::Zugeordnet, 0};
        }
        // No deleted row means that the ID no longer exists, which is reported as an error and not
        // as a success.
        if (db.ausfuehren(QStringLiteral("DELETE FROM \"Arbeitsstaetten\" WHERE \"ID\" = ?"), {id}) == 0)
            return {Loeschergebnis::Fehler, 3021};
        t.bestaetigen();
        return {Loeschergebnis::Geloescht, 0};
    } catch (const DatenbankFehler& f) {
        return {Loeschergebnis::Fehler, ArbeitsstaetteFehlernummer(f)};
    }
}

} // namespace Arbeitsstaetten
