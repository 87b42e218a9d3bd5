/*
 * Moves the data processor's record between three places: the texts typed in the window, the
 * single database row and the globals the rest of the program reads. Pruefen and the filling
 * functions work on the typed texts alone and touch neither database nor globals. Speichern does
 * not call Pruefen, so the caller has to check first. Laden and Speichern share the row struct and
 * both end in globaleSetzen, so start and save fill the globals the same way.
 */
#include "admin/Datenverarbeiter.h"

#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "platform/vb.h"

namespace Datenverarbeiter {

namespace {

double wert(const QString& text)
{
    return vb::Val(text);
}

// The defaults matter: a row struct left untouched is exactly the emptied record that Speichern
// stores when the record is switched off.
struct Zeile {
    QString jaNein, firmenwortlaut, strasse, ort, telefon;
    int32_t plz = 0, dvr = 0, steuernummer = 0;
    int finanzamt = 0;
};

// Returns false for an empty table and leaves `z` as it was. The indexes below follow the column
// order of the SELECT, where the postcode (3) stands before the town (4).
bool zeileLesen(Datenbank& db, Zeile& z)
{
    Abfrage a(db, QStringLiteral("SELECT \"DatenverarbeiterJaNein\", \"Firmenwortlaut\", \"Straße\", \"PLZ\", \"Ort\", "
                                 "\"Telefon\", \"DVRNummer\", \"Finanzamtnummer\", \"Steuernummer\" "
                                 "FROM \"Datenverarbeiter\" LIMIT 1"));
    a.ausfuehren();
    if (!a.naechste())
        return false;
    z.jaNein = basSubAllg::NullAlsLeer(a.wert(0));
    z.firmenwortlaut = basSubAllg::NullAlsLeer(a.wert(1));
    z.strasse = basSubAllg::NullAlsLeer(a.wert(2));
    z.plz = a.wert(3).toInt();
    z.ort = basSubAllg::NullAlsLeer(a.wert(4));
    z.telefon = basSubAllg::NullAlsLeer(a.wert(5));
    z.dvr = a.wert(6).toInt();
    z.finanzamt = a.wert(7).toInt();
    z.steuernummer = a.wert(8).toInt();
    return true;
}

// Leaves gDatenverarbeiterAktiv alone; both callers set it themselves.
void globaleSetzen(const Zeile& z)
{
    gDatenverarbeiterName = z.firmenwortlaut;
    gDatenverarbeiterStrasse = z.strasse;
    gDatenverarbeiterPLZ = z.plz;
    gDatenverarbeiterOrt = z.ort;
    gDatenverarbeiterTelefon = z.telefon;
    gDatenverarbeiterDVRNummer = z.dvr;
    gDatenverarbeiterFinanzamt = static_cast<uint8_t>(z.finanzamt);
    gDatenverarbeiterSteuernummer = z.steuernummer;
}

} // namespace

Pruefung Pruefen(const Eingaben& e)
{
    if (!e.aktiv)
        return {};
    // The order of the entries decides which message appears when several fields are wrong: with
    // town and telephone both empty, only "Ort fehlt" is reported. Texts are judged by length,
    // numbers by value, so a postcode "0999" counts as 999 and fails the limit of 1000.
    const struct {
        bool gut;
        const char* meldung;
        const char* feld;
    } pruefungen[] = {
        {e.firmenwortlaut.size() >= 2, "Firmenwortlaut fehlt", "txtFirmenwortlaut"},
        {wert(e.plz) >= 1000, "PLZ fehlt", "txtPLZ"},
        {e.ort.size() >= 2, "Ort fehlt", "txtOrt"},
        {e.telefon.size() >= 3, "Telefon fehlt", "txtTelefon"},
        {wert(e.finanzamtnummer) >= 1, "Finanzamtnummer fehlt", "txtFinanzamtnummer"},
        {wert(e.steuernummer) >= 100, "Steuernummer fehlt oder wurde unrichtig eingegeben!", "txtSteuernummer"},
        {wert(e.dvr) >= 1, "Datenverarbeiternummer (DVR-Nummer) fehlt", "txtDVR"},
    };
    for (const auto& p : pruefungen)
        if (!p.gut)
            return {QString::fromUtf8(p.meldung), QString::fromLatin1(p.feld)};
    return {};
}

QString DVRAuffuellen(const QString& text)
{
    // Six zeros are enough because the text has at least one character: "1234" becomes
    // "0000001234", of which the last seven are "0001234". A text worth 0 stays as typed, so
    // Pruefen can still refuse it.
    if (wert(text) > 0 && text.size() != 7)
        return vb::Right(QStringLiteral("000000") + text, 7);
    return text;
}

QString FinanzamtAuffuellen(const QString& text)
{
    return text.size() == 1 ? QStringLiteral("0") + text : text;
}

QString SteuernummerAuffuellen(const QString& text)
{
    // "12345" becomes "0012345". An empty field stays empty instead of turning into zeros.
    if (text.size() >= 1 && text.size() <= 10)
        return vb::Right(QStringLiteral("0000000000") + text, 7);
    return text;
}

void Laden(Datenbank& allgemein)
{
    Zeile z;
    // A missing row and any mark other than exactly "J" are treated alike.
    if (!zeileLesen(allgemein, z) || z.jaNein != QLatin1String("J")) {
        gDatenverarbeiterAktiv = 0;
        return;
    }
    gDatenverarbeiterAktiv = -1;
    globaleSetzen(z);
}

void Speichern(Datenbank& allgemein, const Eingaben& e)
{
    Zeile z;
    if (e.aktiv) {
        z.jaNein = QStringLiteral("J");
        z.firmenwortlaut = e.firmenwortlaut;
        z.strasse = e.strasse;
        z.ort = e.ort;
        z.telefon = e.telefon;
        z.plz = static_cast<int32_t>(wert(e.plz));
        z.dvr = static_cast<int32_t>(wert(e.dvr));
        z.finanzamt = static_cast<int>(wert(e.finanzamtnummer));
        z.steuernummer = static_cast<int32_t>(wert(e.steuernummer));
    } else {
        z.jaNein = QStringLiteral("N");
    }
    // The order must match the placeholders of both the UPDATE and the INSERT below.
    const QVariantList werte{z.jaNein, z.firmenwortlaut, z.strasse, z.plz, z.ort, z.telefon, z.dvr, z.finanzamt, z.steuernummer};
    Zeile gespeichert;
    {
        Transaktion t(allgemein);
        // The table has no key: it holds at most one row, which the first save adds.
        const bool vorhanden = allgemein.wert(QStringLiteral("SELECT COUNT(*) FROM \"Datenverarbeiter\"")).toInt() > 0;
        allgemein.ausfuehren(vorhanden ? QStringLiteral("UPDATE \"Datenverarbeiter\" SET \"DatenverarbeiterJaNein\" = ?, "
                                                        "\"Firmenwortlaut\" = ?, \"Straße\" = ?, \"PLZ\" = ?, \"Ort\" = ?, "
                                                        "\"Telefon\" = ?, \"DVRNummer\" = ?, \"Finanzamtnummer\" = ?, "
                                                        "\"Steuernummer\" = ?")
                                       : QStringLiteral("INSERT INTO \"Datenverarbeiter\" (\"DatenverarbeiterJaNein\", "
                                                        "\"Firmenwortlaut\", \"Straße\", \"PLZ\", \"Ort\", \"Telefon\", "
                                                        "\"DVRNummer\", \"Finanzamtnummer\", \"Steuernummer\") "
                                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             werte);
        // Read back inside the transaction, so the globals get the values as the database holds
        // them, and a failing read still comes before the commit.
        zeileLesen(allgemein, gespeichert);
        t.bestaetigen();
    }
    // Reached only after the commit. For a record switched off, the emptied row clears the other
    // globals too, unlike Laden, which leaves them.
    gDatenverarbeiterAktiv = e.aktiv ? -1 : 0;
    globaleSetzen(gespeichert);
}

} // namespace Datenverarbeiter
