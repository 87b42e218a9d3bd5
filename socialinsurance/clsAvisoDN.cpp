// A minimum-data registration: read, deleted, taken over.
#include "socialinsurance/clsAvisoDN.h"

#include "app/Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "platform/Datum.h"
#include "platform/Heute.h"

void clsAvisoDN::setID(Datenbank& db, int32_t id)
{
    *this = clsAvisoDN();
    m_id = id;
    if (id <= 0) {
        Anmeldedatum = vb::Heute();
        return;
    }
    Abfrage a(db, QStringLiteral("SELECT * FROM \"AvisoDienstnehmer\" WHERE \"ID\" = ?"));
    a.bind(id).ausfuehren();
    if (!a.naechste())
        return;
    const auto text = [&](const char* spalte) { return basSubAllg::NullAlsLeer(a.wert(QString::fromUtf8(spalte))); };
    Familienname = text("Familienname");
    Vorname = text("Vorname");
    Betrieb = int16_t(a.wert(QStringLiteral("Betrieb")).toInt());
    Geschlecht = text("Geschlecht");
    Versicherungsnummer = text("Versicherungsnummer");
    Krankenkasse = int16_t(a.wert(QStringLiteral("KrankenkasseNr")).toInt());
    KrankenkasseKontonummer = text("KontonummerKrankenkasse");
    const double serial = a.wert(QStringLiteral("AnmeldeDatum")).toDouble();
    Anmeldedatum = serial > 0 ? vb::SerialAlsDatum(serial) : QDate();
    Beschaeftigungsort = text("Beschäftigungsort");
    PLZBeschaeftigungsort = a.wert(QString::fromUtf8("PLZBeschäftigungsort")).toInt();
    ID_Arbeitsstaette = a.wert(QStringLiteral("ID_Arbeitsstaette")).toInt();
    FallweiseBeschaeftigt = a.wert(QStringLiteral("FallweiseBeschaeftigt")).toInt() != 0;
    Fallweise_Beschaeftigungstage = text("Fallweise_Beschäftigungstage");
}

void clsAvisoDN::DienstnehmerLoeschen(Datenbank& db, int32_t id)
{
    db.ausfuehren(QStringLiteral("DELETE FROM \"AvisoDienstnehmer\" WHERE \"ID\" = ?"), {id});
}

namespace AvisoUebernahme {

Werte Uebernehmen(const clsAvisoDN& a)
{
    Werte w;
    w.zuname = a.Familienname;
    w.vorname = a.Vorname;
    w.versicherungsnummer = a.Versicherungsnummer;
    w.herrFrau = a.Geschlecht == QLatin1String("1") ? QStringLiteral("H") : QStringLiteral("F");
    w.eintritt = a.Anmeldedatum;
    w.arbeitsstaette = a.ID_Arbeitsstaette;
    w.krankenkasse = QString::number(a.Krankenkasse);
    w.kontonummerKrankenkasse = a.KrankenkasseKontonummer;
    w.fallweise = a.FallweiseBeschaeftigt;
    if (w.fallweise)
        w.fallweiseTage = a.Fallweise_Beschaeftigungstage;
    return w;
}

} // namespace AvisoUebernahme
