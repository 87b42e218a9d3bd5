#include "monthend/Bemessungslisten.h"

#include "app/Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "platform/vb.h"

#include <QDate>

namespace Bemessungslisten {

namespace {

QString betrag(double x) { return basLohn::BetragMitTab(x).chopped(1); }

QStringList zeile(const QString& erste, const std::vector<double>& betraege, const QString& betrieb, const QString& code)
{
    QStringList z{erste};
    for (double b : betraege)
        z << betrag(b);
    z << betrieb << code;
    return z;
}

} // namespace

QString Monatsueberschrift(int monat, int jahr)
{
    return vb::UCase(vb::Format(QDate(jahr, monat, 1), QStringLiteral("mmmm"))) + u' ' + QString::number(jahr) + u':';
}

std::vector<QStringList> Liste(const Zeitraum& z, int betragsspalten, const Monatsleser& lesen, const Namensgeber& name)
{
    std::vector<QStringList> r;
    std::vector<double> gesamt(size_t(betragsspalten), 0.0);
    const bool mehrere = z.mehrereMonate();
    for (int m = z.ersterMonat(); m <= z.letzterMonat(); ++m) {
        const std::vector<Zeile> zeilen = lesen(z.ganzesJahr ? 0 : m);
        if (zeilen.empty())
            continue;
        if (mehrere && m >= 1 && m <= 12)
            r.push_back(zeile(Monatsueberschrift(m, z.jahr), std::vector<double>(size_t(betragsspalten), 0.0),
                              QString(), kMonatscode));
        std::vector<double> summe(size_t(betragsspalten), 0.0);
        for (const Zeile& x : zeilen) {
            std::vector<double> b(size_t(betragsspalten), 0.0);
            for (int i = 0; i < betragsspalten && size_t(i) < x.betraege.size(); ++i) {
                b[size_t(i)] = basLohn::Runden(x.betraege[size_t(i)]);
                summe[size_t(i)] += b[size_t(i)];
            }
            r.push_back(zeile(name(x.DNNummer), b, QString::number(x.Betrieb), QString()));
        }
        for (int i = 0; i < betragsspalten; ++i) {
            summe[size_t(i)] = basLohn::Runden(summe[size_t(i)]);
            gesamt[size_t(i)] += summe[size_t(i)];
        }
        r.push_back(zeile(QStringLiteral("SUMMEN"), summe, QString(), kSummencode));
    }
    if (mehrere) {
        for (double& g : gesamt)
            g = basLohn::Runden(g);
        r.push_back(zeile(QStringLiteral("GESAMTSUMMEN"), gesamt, QString(), kSummencode));
    }
    return r;
}

Druck Druckauftrag(const QString& titel, uint8_t layout, const Zeitraum& z, const QString& vonMonatText)
{
    Druck d;
    d.layout = layout;
    QString t = titel;
    if (z.vonMonat != z.bisMonat || z.ganzesJahr)
        t += QStringLiteral(", Jahr: ") + QString::number(z.jahr);
    else
        t += QStringLiteral(", Monat: ") + vonMonatText + QStringLiteral(" Jahr: ") + QString::number(z.jahr);
    d.ueberschriften[0] = t;
    d.sonderfall = z.vonMonat != z.bisMonat && !z.ganzesJahr ? 1 : 0;
    return d;
}

// ---- The tax office

std::vector<Paar> FinanzamtPaare(Datenbank& db, int jahr)
{
    Abfrage q(db, QStringLiteral("SELECT COALESCE(Finanzamt, 0), COALESCE(Steuernummer, 0) FROM Lohnkonten WHERE Jahr = ? "
                                 "GROUP BY COALESCE(Finanzamt, 0), COALESCE(Steuernummer, 0) "
                                 "ORDER BY COALESCE(Finanzamt, 0), COALESCE(Steuernummer, 0)"));
    q.bind(jahr).ausfuehren();
    std::vector<Paar> r;
    while (q.naechste())
        r.push_back({q.wert(0).toInt(), q.wert(1).toLongLong(), QString()});
    return r;
}

void PaareBenennen(std::vector<Paar>& paare, const std::array<uint8_t, 22>& finanzamtnummer,
                   const std::array<QString, 22>& finanzamtName)
{
    for (Paar& p : paare) {
        p.name.clear();
        for (int b = 1; b <= 20; ++b)
            if (finanzamtnummer[size_t(b)] == p.finanzamt) {
                p.name = finanzamtName[size_t(b)];
                break;
            }
    }
}

std::vector<Zeile> FinanzamtMonat(Datenbank& db, int jahr, int monat, int finanzamt, qint64 steuernummer)
{
    Abfrage q(db, QStringLiteral(
                      "SELECT DNNummer, Betrieb, SUM(COALESCE(BemessungDB, 0)), SUM(COALESCE(BemessungDZ, 0)), "
                      "SUM(COALESCE(LohnsteuerLfd, 0) + COALESCE(LohnsteuerNormaleSZ, 0) - COALESCE(LohnsteuerAufrollung, 0) "
                      "+ COALESCE(LohnsteuerAbfindungen, 0) + COALESCE(LohnsteuerAbfertigung, 0) "
                      "+ COALESCE(LohnsteuerDiensterfindung, 0)) "
                      "FROM Lohnkonten WHERE Jahr = ? AND (? = 0 OR Monat = ?) AND Finanzamt = ? AND Steuernummer = ? "
                      "GROUP BY DNNummer, Betrieb ORDER BY DNNummer, Betrieb"));
    q.bind(jahr).bind(monat).bind(monat).bind(finanzamt).bind(steuernummer).ausfuehren();
    std::vector<Zeile> r;
    while (q.naechste())
        r.push_back({q.wert(0).toInt(), q.wert(1).toInt(),
                     {q.wert(2).toDouble(), q.wert(3).toDouble(), q.wert(4).toDouble()}});
    return r;
}

QString FinanzamtText(int finanzamt) { return vb::Format(finanzamt, QStringLiteral("00")); }

QString SteuernummerText(qint64 steuernummer) { return vb::Format(double(steuernummer), QStringLiteral("0000000")); }

QString FinanzamtTitel(const Paar& p)
{
    return QStringLiteral("Bemessungen DB, DZ und Lohnsteuer - FA ") + FinanzamtText(p.finanzamt) +
           QStringLiteral(", StNr. ") + SteuernummerText(p.steuernummer);
}

} // namespace Bemessungslisten
