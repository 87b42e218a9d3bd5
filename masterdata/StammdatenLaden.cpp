// The decisions of loading an employee.
#include "masterdata/StammdatenLaden.h"

#include "app/Grundlagen/basLohn.h"
#include "app/Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "platform/vb.h"

namespace StammdatenLaden {

Abrechnungsstand AbrechnungsstandLesen(Datenbank& db, int dnNummer, int jahr)
{
    Abrechnungsstand s;
    s.abgerechnet = !db.wert(QStringLiteral("SELECT \"ID\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? LIMIT 1"), {dnNummer}).isNull();
    if (!s.abgerechnet)
        return s;
    Abfrage a(db, QStringLiteral("SELECT \"Monat\", \"BeschäftigungNummer\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ?"));
    a.bind(dnNummer).bind(jahr).ausfuehren();
    // A year holds at most 40 rows of one employee; more are ignored.
    while (a.naechste() && s.zeilen.size() < kAbrechnungszeilenMax)
        s.zeilen.push_back({a.wert(1).toInt(), a.wert(0).toInt()});
    return s;
}

std::vector<Periode> PeriodenListen(const QString& unterbrechungen)
{
    uint8_t nummer = 0;
    QDate von, bis;
    basStammdaten::UnterbrechungenZerlegen(0, unterbrechungen, nummer, von, bis);
    std::vector<Periode> p;
    for (int i = 1; i <= gBeschaeftigungenAnzahl; ++i)
        if (gBeschaeftigungNr[size_t(i)] != 0)
            p.push_back({gBeschaeftigungNr[size_t(i)], gBeschaeftigungVon[size_t(i)], gBeschaeftigungBis[size_t(i)]});
    return p;
}

bool WiedereintrittLoeschenMoeglich(const std::vector<Periode>& perioden, const std::vector<Abrechnungszeile>& zeilen,
                                    int beschNr, const QDate& eintritt, const QDate& austritt, int jahr)
{
    if (perioden.size() < 2)
        return false;
    const Periode& letzte = perioden.back();
    QDate letzterAustritt;
    for (const Periode& p : perioden)
        if (p.austritt.isValid())
            letzterAustritt = p.austritt;
    const auto jahrVon = [](const QDate& d) { return d.isValid() ? d.year() : 1899; };
    bool inLetzter = false;
    if (jahrVon(letzterAustritt) == jahr || jahrVon(eintritt) == jahr) {
        for (const Abrechnungszeile& z : zeilen) {
            const bool gleicheBeschaeftigung = z.beschaeftigungNummer == beschNr && letzte.eintritt.isValid()
                                               && z.monat >= letzte.eintritt.month();
            const bool imAustrittsjahr = letzte.austritt.isValid() && letzte.austritt.year() == jahr
                                         && z.monat <= letzte.austritt.month()
                                         && (jahrVon(letzte.eintritt) != jahr || z.monat >= letzte.eintritt.month());
            if (gleicheBeschaeftigung || imAustrittsjahr) {
                inLetzter = true;
                break;
            }
        }
    }
    const QDate& massgeblich = austritt.isValid() ? austritt : eintritt;
    return !inLetzter && jahrVon(massgeblich) == jahr;
}

std::optional<bool> WiedereintrittMoeglich(const QDate& austritt, const std::vector<Abrechnungszeile>& zeilen, int beschNr,
                                           int jahr)
{
    if (!austritt.isValid())
        return std::nullopt;
    if (austritt.year() < jahr)
        return true;
    for (const Abrechnungszeile& z : zeilen)
        if (z.beschaeftigungNummer == beschNr && z.monat == austritt.month())
            return true;
    return false;
}

bool AndereJahreGesperrt(const QDate& eintritt, const QDate& austritt, int jahr)
{
    return (austritt.isValid() && austritt.year() > jahr) || (eintritt.isValid() && eintritt.year() > jahr + 1);
}

bool LoeschenErlaubt(bool abgerechnet, int dnNummer) { return !abgerechnet && dnNummer >= 1 && dnNummer <= 9899; }

std::optional<MVDaten> MVDatenLesen(const QString& feld2, int beschNr)
{
    const QString posten = feld2.startsWith(u'M') ? feld2.mid(1) : QString();
    if (posten.size() <= 5)
        return std::nullopt;
    std::optional<MVDaten> d;
    const QStringList items = vb::Split(posten, QStringLiteral("*"));
    for (int i = 0; i + 1 < items.size(); ++i) {
        QStringList f = vb::Split(items[i], QStringLiteral("+"));
        basLohn::ArrayErweitern(f, 3);
        if (int(vb::Val(f[0])) != beschNr)
            continue;
        MVDaten m;
        m.beginn = basSubAllg::ZahlAlsDatum(f[1]);
        if (vb::Val(f[2]) > 10)
            m.basis = basLohn::CentInBetrag(f[2]);
        d = m;
    }
    return d;
}

} // namespace StammdatenLaden
