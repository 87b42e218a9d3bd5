/*
 * Resets the row of one company in Firmenstammdaten to start values, provided neither Lohnkonten
 * nor Stammdaten refers to that company. BetriebLoeschen opens the database and lets
 * BetriebZuruecksetzen run the checks and both updates inside one Schreibvorgang, then turns the
 * resulting Art into a message and a box style. The insurer list travels back in the
 * Schreibergebnis and reaches gKrankenkassenliste only after the database object is gone.
 * Reopening the folder is a separate step that runs through a callback, which has to be registered
 * beforehand.
 */
#include "masterdata/Firmenloeschung.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Firmendaten.h"
#include "platform/MsgBox.h"

namespace Firmenloeschung {

namespace {

// The static is built on the first call, so registering works whatever the order in which other
// globals are set up. It is handed out by reference: DiensteRegistrieren overwrites the same
// object that OrdnerNeuOeffnen reads.
Dienste& dienste()
{
    static Dienste d;
    return d;
}

// Overwrites in place, with `stelle` counted from 1. The length stays the same as long as `teil`
// fits: "1111" at 60 replaces the indexes 59 to 62.
void setzen(QString& text, int stelle, const QString& teil)
{
    text.replace(stelle - 1, teil.size(), teil);
}

// A column name cannot be bound as a parameter, so it goes into the SQL text through Bezeichner,
// while the row number is bound.
QString gespeicherterText(Datenbank& db, const char* spalte, int zeile)
{
    return db.wert(QStringLiteral("SELECT %1 FROM \"Firmenstammdaten\" WHERE \"ID\" = ?").arg(Bezeichner(QString::fromUtf8(spalte))),
                   {zeile})
        .toString();
}

bool vorhanden(Datenbank& db, const char* tabelle, int betrieb)
{
    const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE \"Betrieb\" = ?)")
                            .arg(Bezeichner(QString::fromLatin1(tabelle)));
    return db.wert(sql, {betrieb}).toInt() != 0;
}

} // namespace

QString Frage(int betrieb)
{
    return QStringLiteral("Sind Sie sicher, dass Sie den Betrieb %1 LÖSCHEN wollen?").arg(betrieb);
}

int FrageStil() { return vb::vbYesNo | vb::vbCritical | vb::vbDefaultButton2; }

QString DienstnehmerVorhanden(int betrieb)
{
    return QStringLiteral("Im Betrieb %1 sind Dienstnehmerstammdaten vorhanden. Ordnen Sie diese zuerst einem andern Betrieb zu!")
        .arg(betrieb);
}

QString Geloescht(int betrieb)
{
    return QStringLiteral("Betrieb %1 wunschgemäß gelöscht. Ich wechsle nun zu Betrieb 1.").arg(betrieb);
}

QString StandardEinstellungen()
{
    QString e(100, QLatin1Char('0'));
    setzen(e, 1, QStringLiteral("000001000100011100105001000000"));
    setzen(e, 60, QStringLiteral("1111"));
    setzen(e, 31, QStringLiteral("0001001111100"));
    // Has to come after the 30-character block at position 1, which leaves "05" at positions 20
    // and 21; this turns them into "11". The blocks at 31 to 43 and 60 to 63 overlap nothing.
    setzen(e, 20, QStringLiteral("11"));
    return e;
}

std::vector<Spaltenwert> Ruecksetzwerte(int betrieb, int16_t jahr)
{
    const QString leer = QLatin1String("");
    std::vector<Spaltenwert> w{
        {QStringLiteral("Monat"), 1},
        {QStringLiteral("Jahr"), jahr},
        {QStringLiteral("GrenzbeitragAngestellte"), 0},
        {QStringLiteral("GrenzbeitragArbeiter"), 0},
        {QStringLiteral("BRU"), 0},
        {QStringLiteral("TeilerMehrarbeit"), 0},
        {QStringLiteral("TeilerÜbStAngestellte"), 160},
        {QStringLiteral("TeilerÜbStArbeiter"), 160},
        {QStringLiteral("ProzentAushilfen"), 0},
        {QStringLiteral("LohnzettelAbgegeben"), 0},
        {QStringLiteral("Einstellungen"), StandardEinstellungen()},
        {QStringLiteral("JahresüberschreitendeEinstellungen"), QStringLiteral("x")},
        {QStringLiteral("Finanzamtnummer"), 0},
        {QStringLiteral("Steuernummer"), 0},
        {QStringLiteral("Briefkopf"), QStringLiteral("X")},
        {QStringLiteral("Firmenname"), leer},
        {QStringLiteral("DVRNummer"), 0},
        {QStringLiteral("Straße"), leer},
        {QStringLiteral("PLZ"), leer},
        {QStringLiteral("Ort"), leer},
        {QStringLiteral("PLZArbeitsort"), leer},
        {QStringLiteral("Arbeitsort"), leer},
        {QStringLiteral("Telefon"), leer},
        {QStringLiteral("Firmenname2"), leer},
        {QStringLiteral("Betriebsart"), leer},
        {QStringLiteral("StundenMonatlich"), 160},
    };
    // Rows 2 and 3 keep the print settings of other windows in this column.
    if (betrieb >= 4) w.push_back({QStringLiteral("Krankenkassen"), leer});
    // The order of the entries only decides the order of the assignments in the UPDATE, because
    // column and value travel as a pair.
    const std::vector<Spaltenwert> rest{
        {QStringLiteral("LohnstufenJaNein"), 0},
        {QStringLiteral("GemeindeName"), leer},
        {QStringLiteral("GemeindeStraße"), leer},
        {QStringLiteral("GemeindePLZOrt"), leer},
        {QStringLiteral("GemeindeKontonummer"), leer},
        {QStringLiteral("GemeindeLehrlingeFrei"), 1},
        {QStringLiteral("GemeindeKontonummerUBahn"), leer},
        {QStringLiteral("FinanzamtName"), leer},
        {QStringLiteral("Bank"), leer},
        {QStringLiteral("BLZ"), 0},
        {QStringLiteral("Kontonummer"), leer},
        {QStringLiteral("EinstellungenÜb"), QString(20, QLatin1Char('0'))},
        {QStringLiteral("Farbe"), 0},
    };
    w.insert(w.end(), rest.begin(), rest.end());
    return w;
}

// Lohnkonten is tested first, so a company with references in both tables reports
// LohnkontenVorhanden. Row 1 is no valid target, since it holds the folder's insurer list and
// current company.
Schreibergebnis BetriebZuruecksetzen(Datenbank& db, int betrieb, int16_t jahr)
{
    Schreibergebnis r;
    Schreibvorgang t(db);
    if (vorhanden(db, "Lohnkonten", betrieb)) {
        r.art = Art::LohnkontenVorhanden;
        return r;
    }
    if (vorhanden(db, "Stammdaten", betrieb)) {
        r.art = Art::DienstnehmerVorhanden;
        return r;
    }
    // Both lists grow in the same loop, so the nth placeholder meets the nth value, and `betrieb`
    // comes last for the WHERE. For company 4 that makes 40 columns and 41 bound values.
    QStringList zuweisungen;
    QVariantList werte;
    for (const Spaltenwert& s : Ruecksetzwerte(betrieb, jahr)) {
        zuweisungen << Bezeichner(s.spalte) + QStringLiteral(" = ?");
        werte << s.wert;
    }
    werte << betrieb;
    db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET %1 WHERE \"ID\" = ?").arg(zuweisungen.join(QStringLiteral(", "))),
                  werte);
    // The list as a save rebuilds it, without grid rows: the records of this company go, and so do
    // those of companies without a postcode.
    auto plz = [&db](int nr) { return gespeicherterText(db, "PLZ", nr); };
    r.krankenkassenliste = Firmendaten::KrankenkassenlisteNeu(gespeicherterText(db, "Krankenkassen", 1), betrieb, plz, {});
    db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Betrieb\" = 1, \"Krankenkassen\" = ? WHERE \"ID\" = 1"),
                  {r.krankenkassenliste});
    // Confirms both updates together. An exception in any statement above skips this line.
    t.bestaetigen();
    return r;
}

// Replaces the whole set, so a member left unset here also drops one registered earlier.
void DiensteRegistrieren(Dienste d) { dienste() = std::move(d); }

Ergebnis BetriebLoeschen(int betrieb)
{
    Ergebnis e;
    Schreibergebnis s;
    {
        Datenbank db(gVerbindungOrdnerDB);
        s = BetriebZuruecksetzen(db, betrieb, gAbrechnungsjahr);
    }
    e.art = s.art;
    switch (s.art) {
    case Art::LohnkontenVorhanden:
        e.meldung = kLohnkontenVorhanden;
        e.stil = vb::vbCritical;
        break;
    case Art::DienstnehmerVorhanden:
        e.meldung = DienstnehmerVorhanden(betrieb);
        e.stil = vb::vbCritical;
        break;
    case Art::Geloescht:
        // Memory follows only after a completed write: an exception from the block above leaves
        // this function before the list changes.
        gKrankenkassenliste = s.krankenkassenliste;
        basStart::FirmendatenAenderungAllenMelden();
        e.meldung = Geloescht(betrieb);
        e.stil = vb::vbOKOnly;
        break;
    case Art::Gesperrt:
        break;
    }
    return e;
}

void OrdnerNeuOeffnen()
{
    // Calling an empty std::function would throw, hence the test.
    if (dienste().ordnerNeuOeffnen) dienste().ordnerNeuOeffnen();
}

} // namespace Firmenloeschung
