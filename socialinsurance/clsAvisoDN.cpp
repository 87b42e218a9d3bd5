// A minimum-data person: loaded, saved, deleted, taken over.
#include "socialinsurance/clsAvisoDN.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "platform/Datum.h"
#include "platform/Heute.h"

// Moves one person between the fields of the object and a row of `AvisoDienstnehmer`, and copies
// those fields into the values for a new employee. Loading and deleting come in pairs: the
// overload with a `Datenbank` does the work on the caller's connection, the one without opens its
// own connection and calls it. Saving opens its own connection and writes all the fields at once,
// so an object has to be loaded or filled first. The take-over at the end works on the object
// alone, without the database.
void clsAvisoDN::setID(Datenbank& db, int32_t id)
{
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
    Versicherungsnummer = text("Versicherungsnummer");
    Geschlecht = text("Geschlecht");
    // 0 stands for "no date": `DienstnehmerSpeichern` writes 0 for an invalid date, and 0 comes
    // back here as an invalid `QDate`.
    const double serial = a.wert(QStringLiteral("AnmeldeDatum")).toDouble();
    Anmeldedatum = serial > 0 ? vb::SerialAlsDatum(serial) : QDate();
    Beschaeftigungsort = text("Beschäftigungsort");
    PLZBeschaeftigungsort = a.wert(QString::fromUtf8("PLZBeschäftigungsort")).toInt();
    KrankenkasseKontonummer = text("KontonummerKrankenkasse");
    Krankenkasse = int16_t(a.wert(QStringLiteral("KrankenkasseNr")).toInt());
    ID_Arbeitsstaette = a.wert(QStringLiteral("ID_Arbeitsstaette")).toInt();
    // Set only once a row was found, so after a miss `ID()` still names the row loaded before.
    m_id = id;
    // Saving writes -1 for true, so the test is against 0 and not for 1.
    FallweiseBeschaeftigt = a.wert(QStringLiteral("FallweiseBeschaeftigt")).toInt() != 0;
    Fallweise_Beschaeftigungstage = text("Fallweise_Beschäftigungstage");
}

void clsAvisoDN::setID(int32_t id)
{
    // Checked here as well, so that a new person opens no connection.
    if (id <= 0) {
        Anmeldedatum = vb::Heute();
        return;
    }
    Datenbank db(gVerbindungOrdnerDB);
    setID(db, id);
}

void clsAvisoDN::DienstnehmerSpeichern(int32_t id) const
{
    // The values are bound by position: these 13 follow the column order of both statements below,
    // so a new column has to go into the list and both texts at the same place.
    const QVariantList werte{Familienname,
                             Vorname,
                             Versicherungsnummer,
                             Geschlecht,
                             Anmeldedatum.isValid() ? QVariant(vb::DatumAlsSerial(Anmeldedatum)) : QVariant(0),
                             Beschaeftigungsort,
                             PLZBeschaeftigungsort,
                             KrankenkasseKontonummer,
                             int(gBetrieb),
                             int(Krankenkasse),
                             ID_Arbeitsstaette,
                             FallweiseBeschaeftigt ? -1 : 0,
                             Fallweise_Beschaeftigungstage};
    Datenbank db(gVerbindungOrdnerDB);
    // Begun before the row is looked for, so that the look and the write belong to one write
    // operation.
    Schreibvorgang s(db);
    // An id whose row is gone counts as new: the INSERT names no `ID`, so the person gets another
    // key.
    const bool vorhanden = id > 0
        && db.wert(QStringLiteral("SELECT COUNT(*) FROM \"AvisoDienstnehmer\" WHERE \"ID\" = ?"), {id}).toInt() > 0;
    if (vorhanden) {
        // The key goes last, as the 14th value, for the WHERE of the UPDATE.
        QVariantList w = werte;
        w << id;
        db.ausfuehren(QString::fromUtf8(
                          "UPDATE \"AvisoDienstnehmer\" SET \"Familienname\" = ?, \"Vorname\" = ?, \"Versicherungsnummer\" = ?, "
                          "\"Geschlecht\" = ?, \"AnmeldeDatum\" = ?, \"Beschäftigungsort\" = ?, \"PLZBeschäftigungsort\" = ?, "
                          "\"KontonummerKrankenkasse\" = ?, \"Betrieb\" = ?, \"KrankenkasseNr\" = ?, \"ID_Arbeitsstaette\" = ?, "
                          "\"FallweiseBeschaeftigt\" = ?, \"Fallweise_Beschäftigungstage\" = ? WHERE \"ID\" = ?"),
                      w);
    } else {
        db.ausfuehren(QString::fromUtf8(
                          "INSERT INTO \"AvisoDienstnehmer\" (\"Familienname\", \"Vorname\", \"Versicherungsnummer\", \"Geschlecht\", "
                          "\"AnmeldeDatum\", \"Beschäftigungsort\", \"PLZBeschäftigungsort\", \"KontonummerKrankenkasse\", "
                          "\"Betrieb\", \"KrankenkasseNr\", \"ID_Arbeitsstaette\", \"FallweiseBeschaeftigt\", "
                          "\"Fallweise_Beschäftigungstage\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      werte);
    }
    // Reached only when the statement did not throw.
    s.bestaetigen();
}

// Opens no `Schreibvorgang` of its own; that is left to the caller, as the overload below does it.
void clsAvisoDN::DienstnehmerLoeschen(Datenbank& db, int32_t id)
{
    db.ausfuehren(QStringLiteral("DELETE FROM \"AvisoDienstnehmer\" WHERE \"ID\" = ?"), {id});
}

void clsAvisoDN::DienstnehmerLoeschen(int32_t id)
{
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang s(db);
    DienstnehmerLoeschen(db, id);
    s.bestaetigen();
}

namespace AvisoUebernahme {

Werte Uebernehmen(const clsAvisoDN& a)
{
    Werte w;
    w.zuname = a.Familienname;
    w.vorname = a.Vorname;
    w.versicherungsnummer = a.Versicherungsnummer;
    // Any value but "1" gives "F", an empty one too.
    w.herrFrau = a.Geschlecht == QLatin1String("1") ? QStringLiteral("H") : QStringLiteral("F");
    w.eintritt = a.Anmeldedatum;
    w.arbeitsstaette = a.ID_Arbeitsstaette;
    // A fund number of 0 becomes the text "0", not an empty one.
    w.krankenkasse = QString::number(a.Krankenkasse);
    w.kontonummerKrankenkasse = a.KrankenkasseKontonummer;
    w.fallweise = a.FallweiseBeschaeftigt;
    // Days left in the object without the casual mark are not handed on; `fallweiseTage` then
    // stays empty.
    if (w.fallweise)
        w.fallweiseTage = a.Fallweise_Beschaeftigungstage;
    return w;
}

} // namespace AvisoUebernahme
