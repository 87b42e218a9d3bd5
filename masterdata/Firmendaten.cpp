/*
 * Turns the company window's fields into checked, stored company master data and keeps the
 * settings in memory in step with them. A save runs in three stages: SpeichernPruefen decides
 * whether the input may be stored, FirmendatenSchreiben builds the option text and the lists and
 * writes the rows in one transaction, and imSpeicherSetzen copies the result into the global firm
 * arrays. That order matters, because memory may change only once the transaction is confirmed.
 * Row 1 of the table plays two parts: it is company 1 and it also holds the values shared by the
 * whole folder. Row 21 stands for the whole enterprise.
 */
#include "masterdata/Firmendaten.h"

#include "data/Schreibvorgang.h"

#include "Grundlagen/basLohn.h"
#include "platform/Fehler.h"
#include "platform/vb.h"

#include <cmath>

namespace Firmendaten {

namespace {

// Fractions are cut toward zero, so 3.9 gives 3. The range test comes before the cast because
// converting a double that int cannot hold is undefined in C++; such values become 0, just like a
// field holding zero.
int ganz(const QString& feld) {
    const double w = vb::Val(feld);
    if (!std::isfinite(w) || w > 1e9 || w < -1e9) return 0;
    return static_cast<int>(w);
}

// Overwrites message, tab and focus together, so when several checks fail in a row the last one is
// what the user sees.
void fehler(PruefErgebnis& r, const char* text, Reiter reiter, const QString& fokus) {
    r.meldung = QString::fromUtf8(text);
    r.reiter = reiter;
    r.fokus = fokus;
}

// Positions count from 1, as in the Stelle constants, while QString counts from 0. Exactly as many
// characters are replaced as are put in, so the length stays and no later position shifts: "007"
// at 70 fills the indexes 69 to 71. The text must already reach that far, which aufLaenge ensures.
void setzen(QString& text, int stelle, const QString& wert) {
    text.replace(stelle - 1, wert.size(), wert);
}

QString haken(bool an) { return an ? QStringLiteral("1") : QStringLiteral("0"); }

// The result must be exactly one character, since a second digit would overwrite the neighbouring
// option. "12" therefore throws instead of being cut.
QString ziffer(const QString& feld) {
    const int w = ganz(feld);
    if (w < 0 || w > 9)
        throw OrvFehler(QStringLiteral("Der Wert \"%1\" passt nicht in eine Stelle.").arg(feld));
    return QString::number(w);
}

// A 0 is stored as 1, so these positions hold 1 to 9; anything ziffer refuses still throws.
QString kopien(const QString& feld) {
    const QString z = ziffer(feld);
    return z == QLatin1String("0") ? QStringLiteral("1") : z;
}

// Gives a text of exactly 100 characters, so that setzen finds each position in place. A stored
// text of 98 characters gets two zeros at the end; one of 103 loses its last three.
QString aufLaenge(const QString& gespeichert) {
    QString t = gespeichert.left(kEinstellungenLaenge);
    if (t.size() < kEinstellungenLaenge) t += QString(kEinstellungenLaenge - t.size(), QLatin1Char('0'));
    return t;
}

} // namespace

// Both ends are turned into real dates first and judged by their distance in days. January 2024 to
// January 2025 runs from 1 January to 28 January, 393 days, and is valid; an end in February 2025
// gives 424 days and is refused. Start and end in the same month give 27 days or so and pass.
bool NeugruendungZeitraumGueltig(int vonMonat, int vonJahr, int bisMonat, int bisJahr,
                                 int abrechnungsjahr) {
    QDate beginn, ende;
    try {
        beginn = vb::DateSerial(vonJahr, vonMonat, 1);
        // Day 28 exists in every month, so the end date cannot slip into the following month.
        ende = vb::DateSerial(bisJahr, bisMonat, 28);
    } catch (const OrvFehler&) {
        return false;  // a date the calendar cannot hold is no valid period
    }
    // Tests the year of the finished date, not the typed number, so rolled-over months and
    // two-digit years are already resolved here. The end year needs no test of its own, as the day
    // count ties it to the start.
    if (beginn.year() < 2000 || beginn.year() > abrechnungsjahr + 1) return false;
    const auto tage = vb::DateDiff(QStringLiteral("d"), beginn, ende);
    return tage >= 1 && tage <= 400;
}

// Works in stages. The insurer checks return at once; the address and new-foundation checks run
// together and the later failure wins; the tax office, municipality and option checks follow only
// when those passed, and only for a single company. The telephone check comes last and applies to
// the whole enterprise too.
PruefErgebnis SpeichernPruefen(const PruefEingabe& e) {
    PruefErgebnis r;
    if (e.krankenkassenZeilen < 1) {
        fehler(r, "Sie haben keine Krankenkasse erfasst", Reiter::Allgemeines,
               QStringLiteral("txtNummerKrankenkasse"));
        return r;
    }
    // Readers unpack at most 50 accounts of a company; a 51st would be lost silently.
    if (e.krankenkassenKonten > kHoechstensKrankenkassenKonten) {
        fehler(r, "Ein Betrieb kann höchstens 50 Krankenkassen-Konten haben.", Reiter::Allgemeines,
               QStringLiteral("txtNummerKrankenkasse"));
        return r;
    }
    // Does not return, so a failing new-foundation check below can still replace this message.
    if (vb::Val(e.plz) < 1000 || e.ort.isEmpty() || e.firmenname.isEmpty())
        fehler(r, "Name und Anschrift unvollständig.", Reiter::Allgemeines,
               QStringLiteral("txtFirmenname"));
    // A start month of 0 means no new foundation was entered, and both checks of the block are
    // skipped.
    if (e.betriebGewaehlt && vb::Val(e.neuVonMonat) > 0) {
        if (e.geringfuegig) {
            // Stays set even if the period check below replaces the message, so the caller has to
            // look at it separately from the text.
            r.geringfuegigLoeschen = true;
            // The focus of the address check, if any, stays.
            const QString fokus = r.fokus;
            fehler(r,
                   "Bei Betriebsneugründungen ist eine jährliche Verrechnung der geringf. "
                   "Beschäftigten nicht möglich!",
                   Reiter::Allgemeines, fokus);
        }
        if (!NeugruendungZeitraumGueltig(ganz(e.neuVonMonat), ganz(e.neuVonJahr),
                                         ganz(e.neuBisMonat), ganz(e.neuBisJahr),
                                         e.abrechnungsjahr))
            fehler(r,
                   "Sie haben unter dem Datum der Betriebsneugründung einen unrichtigen Wert "
                   "eingegeben (bzw. einen zu langen Zeitraum)",
                   Reiter::Neugruendung, QStringLiteral("txtBetriebsneugründungVonMonat"));
    }
    // The checks below overwrite message and focus, so an earlier failure has to leave here or it
    // would be hidden.
    if (!r.ok()) return r;
    if (e.betriebGewaehlt) {
        const double land = vb::Val(e.bundesland);
        // Due only when the state was changed to 1 in this session: loaded 3 and typed 1 gives the
        // hint, loaded 1 and still 1 does not. It leaves the message alone and can therefore
        // accompany a failing check.
        r.wienHinweis = land != e.bundeslandGeladen && land == 1 && e.gemeindeKontonummerUBahn.isEmpty();
        if (vb::Val(e.finanzamtnummer) == 0 || e.steuernummer.isEmpty() || e.finanzamtName.isEmpty())
            fehler(r, "Sie haben die Finanzamtdaten nicht vollständig ausgefüllt.", Reiter::Allgemeines,
                   QStringLiteral("txtFinanzamtName"));
        // Municipality name, town, account and code number are required only while the municipal
        // tax option is on.
        if (e.kommunalsteuer && (e.gemeindeKontonummer.isEmpty() || e.gemeindeOrt.isEmpty() ||
                                 e.gemeindeName.isEmpty()))
            fehler(r, "Sie haben die Gemeindedaten nicht vollständig ausgefüllt!", Reiter::Allgemeines,
                   QStringLiteral("txtGemeindeName"));
        if (e.kommunalsteuer && vb::Val(e.gemeindekennziffer) < 10000)
            fehler(r, "Gemeindekennziffer falsch.", Reiter::Allgemeines,
                   QStringLiteral("txtGemeindekennziffer"));
        if (land < 1)
            fehler(r, "Ergänzen Sie bitte das Bundesland.", Reiter::Allgemeines,
                   QStringLiteral("txtBundesland"));
        if (basLohn::ZahlAusText(e.stundenMonatlich) < 1)
            fehler(r, "Sie haben die Arbeitsstunden per Monat (Standard-Vorgabe) nicht eingegeben.",
                   Reiter::Sonstiges, QStringLiteral("txtStundenMonatlich"));
        if (!r.ok()) return r;
    }
    // Both values are needed. With the telephone missing the focus goes there, even if the DVR
    // number is missing as well.
    if (!(vb::Val(e.dvrNummer) >= 1 && !e.telefon.isEmpty()))
        fehler(r,
               "Um Daten über Modem oder mit Diskette an die Krankenkasse senden zu können, müssen "
               "die DVR-Nummer und Telefonnummer vorhanden sein.",
               Reiter::Allgemeines,
               e.telefon.isEmpty() ? QStringLiteral("txtTelefon") : QStringLiteral("txtDVRNummer"));
    return r;
}

// Always three characters, because the value fills three positions as one block: 7 becomes "007".
// Negative numbers and those above 999 would not fit and throw.
QString SonderversionText(const QString& feld) {
    const int w = ganz(feld);
    if (w < 0 || w > 999)
        throw OrvFehler(QStringLiteral("Der Wert \"%1\" passt nicht in drei Stellen.").arg(feld));
    return vb::Format(w, QStringLiteral("000"));
}

// Works on a copy of the stored text, so positions not named here survive, among them position 11,
// which OrdnerEinstellungen sets. A digit that does not fit throws before any text is returned.
QString FirmenEinstellungen(const QString& gespeichert, const OptionWerte& w) {
    QString t = aufLaenge(gespeichert);
    setzen(t, Stelle::SiebzehnProzent, haken(w.siebzehnProzent));
    // Index 0 lands on position 37 and index 6 on position 43.
    for (int i = 0; i < 7; ++i) setzen(t, Stelle::Montag + i, haken(w.arbeitstage[i]));
    setzen(t, Stelle::Kommunalsteuer, haken(w.kommunalsteuer));
    setzen(t, Stelle::DZ, haken(w.dz));
    setzen(t, Stelle::DB, haken(w.db));
    setzen(t, Stelle::KVLohn, haken(w.kvLohn));
    setzen(t, Stelle::Kostenstellen, haken(w.kostenstellen));
    setzen(t, Stelle::FreibetraegeDBDZ, haken(w.freibetraegeDBDZ));
    setzen(t, Stelle::Geringfuegig, haken(w.geringfuegig));
    setzen(t, Stelle::UeberstundenEinbeziehen, haken(w.ueberstundenEinbeziehen));
    setzen(t, Stelle::Familienbeihilfe, haken(w.familienbeihilfe));
    setzen(t, Stelle::Schichtanzahl, ziffer(w.schichtanzahl));
    setzen(t, Stelle::Bundesland, ziffer(w.bundesland));
    setzen(t, Stelle::Sonderversion, SonderversionText(w.sonderversion));
    setzen(t, Stelle::Abrechnungen, kopien(w.abrechnungen));
    setzen(t, Stelle::Dienstzettel, kopien(w.dienstzettel));
    setzen(t, Stelle::Lohnbestaetigungen, kopien(w.lohnbestaetigungen));
    setzen(t, Stelle::Arbeitsbescheinigungen, kopien(w.arbeitsbescheinigungen));
    return t;
}

QString OrdnerEinstellungen(const QString& gespeichert, bool freibetragKommunalsteuer) {
    QString t = aufLaenge(gespeichert);
    setzen(t, Stelle::FreibetragKommunalsteuer, haken(freibetragKommunalsteuer));
    return t;
}

// Decides which grid rows KrankenkassenlisteNeu keeps. Fund 10 is refused and 11 accepted; an
// account of a single character is refused.
bool KrankenkassenZeileGueltig(const KrankenkassenZeile& z) {
    return vb::Val(z.fonds) > 10 && z.konto.size() >= 2;
}

// Each record has the form company*fund*account*mvKennzahl*vbKennzeichen*#. Company 3 with fund
// 14, account 4711 and the last two fields empty gives 3*14*4711***#. The grid replaces the
// company's old records completely, so an empty grid removes them all.
QString KrankenkassenlisteNeu(const QString& alteListe, int betrieb,
                              const std::function<QString(int)>& plzDesBetriebs,
                              const std::vector<KrankenkassenZeile>& zeilen) {
    QString neu;
    const QStringList saetze = vb::Split(alteListe, QStringLiteral("#"));
    // Every record ends with "#", so the piece after the last one is no record and is left out.
    // The signed comparison also holds for an empty list, where the loop does not run.
    for (qsizetype i = 0; i + 1 < saetze.size(); ++i) {
        const QStringList felder = vb::Split(saetze[i], QStringLiteral("*"));
        const double fonds = felder.size() > 1 ? vb::Val(felder[1]) : 0;
        const double b = felder.isEmpty() ? 0 : vb::Val(felder[0]);
        // A company number outside 1 to 20 has no postcode and is dropped with the others.
        const int nr = (b >= 1 && b <= 20) ? static_cast<int>(b) : 0;
        // Own records are skipped because the grid rows below take their place. The postcode is
        // asked for last, so that the lookup, a database read during a save, happens only for
        // records that passed the other tests.
        if (fonds > 0 && nr != 0 && nr != betrieb && !plzDesBetriebs(nr).isEmpty())
            neu += saetze[i] + QLatin1Char('#');
    }
    for (const auto& z : zeilen) {
        if (!KrankenkassenZeileGueltig(z)) continue;
        neu += QString::number(betrieb) + QLatin1Char('*') + z.fonds + QLatin1Char('*') + z.konto +
               QLatin1Char('*') + z.mvKennzahl + QLatin1Char('*') + z.vbKennzeichen +
               QStringLiteral("*#");
    }
    return neu;
}

// The index in the input is the cost centre number, and index 0 is not read. The text for the
// column and the name table for memory are built in the same pass, so a dropped name is missing
// from both.
KostenstellenErgebnis KostenstellenAusNamen(const std::vector<QString>& namen) {
    KostenstellenErgebnis r;
    r.namen.assign(10000, QString());
    // With an empty input the limit is -1 and the loop does not run; names beyond 9999 have no
    // slot in the table.
    const int bis = std::min<int>(9999, static_cast<int>(namen.size()) - 1);
    for (int n = 1; n <= bis; ++n) {
        if (namen[n].size() < 2) continue;
        r.namen[n] = namen[n];
        r.text += basLohn::MitTab(n) + namen[n] + QLatin1Char('#');
    }
    if (r.text.isEmpty()) r.text = QStringLiteral("0");
    return r;
}

} // namespace Firmendaten

#include "data/Datenbank.h"

namespace Firmendaten {

namespace {

// Columns and values are matched by order alone, so both lists must have the same length and
// sequence. The id is appended last because its placeholder stands last in the statement; the
// values come in by copy, so the caller's list does not grow.
void zeileAendern(Datenbank& db, int id, const QStringList& spalten, QVariantList werte) {
    QString sql = QStringLiteral("UPDATE \"Firmenstammdaten\" SET ");
    for (qsizetype i = 0; i < spalten.size(); ++i) {
        if (i) sql += QStringLiteral(", ");
        sql += Bezeichner(spalten[i]) + QStringLiteral(" = ?");
    }
    sql += QStringLiteral(" WHERE \"ID\" = ?");
    werte << id;
    // A row that is missing must not pass as saved.
    if (db.ausfuehren(sql, werte) != 1)
        throw DatenbankFehler(QStringLiteral("Die Firmenstammdaten Zeile %1 fehlen in der Datenbank %2.")
                                  .arg(id)
                                  .arg(db.gemeldeterPfad().isEmpty() ? db.pfad() : db.gemeldeterPfad()));
}

// A column name cannot be bound as a parameter, so it goes into the statement through Bezeichner,
// while the id is bound.
QString gespeicherterText(Datenbank& db, const char* spalte, int id) {
    return db.wert(QStringLiteral("SELECT %1 FROM \"Firmenstammdaten\" WHERE \"ID\" = ?")
                       .arg(Bezeichner(QString::fromUtf8(spalte))),
                   {id})
        .toString();
}

// The order must follow kGemeindeSpalten entry by entry. A field moved in only one of the two
// would be stored in the wrong column.
QVariantList gemeindeWerte(const Gemeinde& g) {
    return {g.name, g.strasse, g.plzOrt, g.kontonummer, g.lehrlingeFrei, g.kontonummerUBahn, g.kennziffer};
}

const QStringList kGemeindeSpalten{
    QStringLiteral("GemeindeName"), QStringLiteral("GemeindeStraße"), QStringLiteral("GemeindePLZOrt"),
    QStringLiteral("GemeindeKontonummer"), QStringLiteral("GemeindeLehrlingeFrei"),
    QStringLiteral("GemeindeKontonummerUBahn"), QStringLiteral("Gemeindekennziffer")};

} // namespace

// The steps build on one another: the folder's option text goes into row 1 first, then the company
// row, then the lists. An exception on the way leaves before the confirmation at the end.
Gespeichert FirmendatenSchreiben(Datenbank& db, const Speichersatz& s) {
    Gespeichert g;
    const bool betrieb = s.betriebGewaehlt();
    Schreibvorgang t(db);
    if (betrieb && s.neugruendungGeaendert)
        zeileAendern(db, 1,
                     {QStringLiteral("BetriebsneugründungVonMonat"), QStringLiteral("BetriebsneugründungBisMonat"),
                      QStringLiteral("BetriebsneugründungVonJahr"), QStringLiteral("BetriebsneugründungBisJahr")},
                     {s.neuVonMonat, s.neuBisMonat, s.neuVonJahr, s.neuBisJahr});

    g.ordnerEinstellungen = OrdnerEinstellungen(gespeicherterText(db, "Einstellungen", 1), s.freibetragKommunalsteuer);
    zeileAendern(db, 1, {QStringLiteral("Einstellungen")}, {g.ordnerEinstellungen});

    // These eleven columns are written for a company and for the whole enterprise alike; the block
    // below adds those that only a company has.
    QStringList spalten{QStringLiteral("Firmenname"), QStringLiteral("Firmenname2"), QStringLiteral("Betriebsart"),
                        QStringLiteral("Straße"),     QStringLiteral("PLZ"),         QStringLiteral("Ort"),
                        QStringLiteral("DVRNummer"),  QStringLiteral("Telefon"),     QStringLiteral("Fax"),
                        QStringLiteral("EMail"),      QStringLiteral("Farbe")};
    QVariantList werte{s.firmenname, s.firmenname2, s.betriebsart, s.strasse, s.plz, s.ort,
                       s.dvrNummer,  s.telefon,     s.fax,         s.email,   s.farbe};
    if (betrieb) {
        // Read after row 1 was written: for company 1 both texts are the same row.
        g.firmenEinstellungen = FirmenEinstellungen(gespeicherterText(db, "Einstellungen", s.zeile), s.optionen);
        if (s.arbeitsstaette) {
            spalten << QStringLiteral("ID_Arbeitsstaette");
            werte << *s.arbeitsstaette;
        }
        // Each name here must have its value at the same place in the list that follows, as
        // zeileAendern pairs them by position.
        spalten << QStringLiteral("StundenMonatlich") << QStringLiteral("GrenzbeitragAngestellte")
                << QStringLiteral("GrenzbeitragArbeiter") << QStringLiteral("BRU") << QStringLiteral("Einstellungen")
                << QStringLiteral("TeilerÜbStAngestellte") << QStringLiteral("TeilerÜbStArbeiter")
                << QStringLiteral("TeilerMehrarbeit");
        werte << s.stundenMonatlich << s.grenzbeitragAngestellte << s.grenzbeitragArbeiter << s.bru
              << g.firmenEinstellungen << s.teilerUebStAngestellte << s.teilerUebStArbeiter << s.teilerMehrarbeit;
        spalten << kGemeindeSpalten;
        werte << gemeindeWerte(s.gemeinde);
        spalten << QStringLiteral("LohnstufenJaNein") << QStringLiteral("Finanzamtnummer")
                << QStringLiteral("FinanzamtName") << QStringLiteral("Steuernummer");
        // The leading 0 belongs to LohnstufenJaNein, which every company save sets back to 0.
        werte << 0 << s.finanzamtnummer << s.finanzamtName << s.steuernummer;
    }
    zeileAendern(db, s.zeile, spalten, werte);

    // The second municipality is kept in row 21 and is written only together with company 1.
    if (betrieb && s.zeile == 1 && s.gemeinde2)
        zeileAendern(db, 21, kGemeindeSpalten, gemeindeWerte(*s.gemeinde2));

    g.kostenstellen = KostenstellenAusNamen(s.kostenstellen);
    // Read in both cases, so that the result carries the current list even when the whole
    // enterprise is saved and the list is not written.
    g.krankenkassenliste = gespeicherterText(db, "Krankenkassen", 1);
    if (betrieb) {
        // Looks up the postcode of another company in its own row, inside the same transaction. An
        // empty one makes the rebuild drop that company's records.
        auto plz = [&db](int nr) { return gespeicherterText(db, "PLZ", nr); };
        g.krankenkassenliste = KrankenkassenlisteNeu(g.krankenkassenliste, s.zeile, plz, s.krankenkassen);
        zeileAendern(db, 1, {QStringLiteral("Kostenstellen"), QStringLiteral("Krankenkassen")},
                     {g.kostenstellen.text, g.krankenkassenliste});
    } else {
        zeileAendern(db, 1, {QStringLiteral("Kostenstellen")}, {g.kostenstellen.text});
    }
    t.bestaetigen();
    return g;
}

} // namespace Firmendaten

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"

namespace Firmendaten {

namespace {
Dienste& dienste() {
    // Created on first use, so registering works whatever the order in which static objects of the
    // program are initialised.
    static Dienste d;
    return d;
}

// A municipality into the firm arrays at `zeile` (21: the second municipality of the whole enterprise).
void gemeindeSetzen(int zeile, const Gemeinde& g)
{
    gGemeindeName[zeile] = g.name;
    gGemeindeStrasse[zeile] = g.strasse;
    gGemeindePLZOrt[zeile] = g.plzOrt;
    gGemeindeKontonummer[zeile] = g.kontonummer;
    gGemeindeLehrlingeFrei[zeile] = static_cast<uint8_t>(g.lehrlingeFrei);
    gGemeindeKontonummerUBahn[zeile] = g.kontonummerUBahn;
    gGemeindekennziffer[zeile] = g.kennziffer;
}

// Follows the same conditions as FirmendatenSchreiben for the optional parts (period, workplace,
// second municipality), so a value that was not written is not changed in memory either. A new
// column has to be added in both places.
void imSpeicherSetzen(const Speichersatz& s, const Gespeichert& g) {
    using namespace basFirmenstammdaten;
    const int i = s.zeile;
    gFirmenname[i] = s.firmenname;
    gFirmenname2[i] = s.firmenname2;
    gFirmaBetriebsart[i] = s.betriebsart;
    gFirmaStrasse[i] = s.strasse;
    gFirmaPLZ[i] = s.plz;
    gFirmaOrt[i] = s.ort;
    gFirmaDVRNummer[i] = s.dvrNummer;
    gFirmaTelefon[i] = s.telefon;
    gFirmaFax[i] = s.fax;
    gFirmaEMail[i] = s.email;
    // The number serves as an index into the colour table just below, so one outside the table
    // falls back to entry 0.
    const int farbe = (s.farbe >= 0 && s.farbe < static_cast<int>(gFarbtabelle.size())) ? s.farbe : 0;
    gFirmaFarbe[i] = static_cast<uint8_t>(farbe);
    gBetriebsfarbe = gFarbtabelle[farbe];
    // Must come before the company's own text is set further down. For company 1 both go to
    // element 1, and the later one holds position 11 as well as the window's options; in reverse
    // order those options would be lost in memory.
    gFirmenEinstellungen[1] = g.ordnerEinstellungen;
    gKostenstellen = g.kostenstellen.namen;
    // For the whole enterprise the save wrote neither company columns nor the insurer list, so the
    // rest stays as it is.
    if (!s.betriebGewaehlt()) return;
    if (s.neugruendungGeaendert) {
        gNeugruendungVonMonat = static_cast<uint8_t>(s.neuVonMonat);
        gNeugruendungBisMonat = static_cast<uint8_t>(s.neuBisMonat);
        gNeugruendungVonJahr = static_cast<int16_t>(s.neuVonJahr);
        gNeugruendungBisJahr = static_cast<int16_t>(s.neuBisJahr);
        // Takes no arguments, so the four period values have to be in place before the call.
        basSubAllg::NeugruendungPruefen();
    }
    if (s.arbeitsstaette) gFirmaArbeitsstaette[i] = *s.arbeitsstaette;
    gFirmaStundenMonatlich[i] = s.stundenMonatlich;
    gFirmaGrenzbeitragAngestellte[i] = s.grenzbeitragAngestellte;
    gFirmaGrenzbeitragArbeiter[i] = s.grenzbeitragArbeiter;
    gFirmaBRU[i] = s.bru;
    gFirmaTeilerUebStAngestellte[i] = s.teilerUebStAngestellte;
    gFirmaTeilerUebStArbeiter[i] = s.teilerUebStArbeiter;
    gFirmaTeilerMehrarbeit[i] = s.teilerMehrarbeit;
    gFirmenEinstellungen[i] = g.firmenEinstellungen;
    // Position 70 is index 69; the three digits are taken from the stored text, so both agree.
    gSonderversion[i] = g.firmenEinstellungen.mid(Stelle::Sonderversion - 1, 3);
    gemeindeSetzen(i, s.gemeinde);
    if (i == 1 && s.gemeinde2)
        gemeindeSetzen(21, *s.gemeinde2);
    gFinanzamtnummer[i] = static_cast<uint8_t>(s.finanzamtnummer);
    gFinanzamtName[i] = s.finanzamtName;
    gSteuernummer[i] = s.steuernummer;
    gKrankenkassenliste = g.krankenkassenliste;
}
} // namespace

// Replaces the whole set of services, including those registered before.
void DiensteRegistrieren(Dienste d) { dienste() = std::move(d); }

bool FirmendatenSpeichern(const Speichersatz& s) {
    Dienste& d = dienste();
    Gespeichert g;
    {
        Datenbank db(gVerbindungOrdnerDB);
        g = FirmendatenSchreiben(db, s);
    }
    imSpeicherSetzen(s, g);
    // Memory is already up to date at this point, so whoever reacts to the notice or redraws the
    // window reads the new values.
    if (s.betriebGewaehlt()) basStart::FirmendatenAenderungAllenMelden();
    if (d.hauptfensterAnpassen) d.hauptfensterAnpassen();
    return true;
}

} // namespace Firmendaten

namespace Firmendaten {

// Office 5 with tax number "123456" gives "05123456". The number is padded to two digits so that
// keys from load and save compare as plain text.
QString FinanzamtSchluessel(int finanzamtnummer, const QString& steuernummer) {
    return vb::Format(finanzamtnummer, QStringLiteral("00")) + steuernummer;
}

// "1010 Wien" with account "4711" gives "1010 4711"; the town itself does not enter the key.
QString GemeindeSchluessel(const QString& plzOrt, const QString& kontonummer) {
    return plzOrt.left(4) + QLatin1Char(' ') + kontonummer;
}

// Compares the keys taken at load with those of the saved values. The tax number comes as text
// because the whole number in the record would lose leading zeros and make an unchanged key look
// different. A new municipality name alone gives no hint, as it is not part of the key; both hints
// can appear together.
QStringList HinweiseNachDemSpeichern(const Speichersatz& s, const QString& steuernummerText,
                                     const std::optional<QString>& finanzamtSchluesselGeladen,
                                     const std::optional<QString>& gemeindeSchluesselGeladen) {
    QStringList r;
    if (!s.betriebGewaehlt()) return r;
    if (finanzamtSchluesselGeladen &&
        FinanzamtSchluessel(s.finanzamtnummer, steuernummerText) != *finanzamtSchluesselGeladen)
        r << kFinanzamtGeaendert;
    if (gemeindeSchluesselGeladen &&
        GemeindeSchluessel(s.gemeinde.plzOrt, s.gemeinde.kontonummer) != *gemeindeSchluesselGeladen)
        r << kGemeindeGeaendert;
    return r;
}

} // namespace Firmendaten

namespace Firmendaten {

// The end year decides whether there is a period at all. Months "3" and "2" with start year "2024"
// and an empty end year give four zeros and a change; four empty fields give four zeros and leave
// the caller's flag as it was.
Neugruendung NeugruendungAusFeldern(const QString& vonMonat, const QString& bisMonat, const QString& vonJahr,
                                    const QString& bisJahr, bool geaendert) {
    Neugruendung n;
    n.geaendert = geaendert;
    if (ganz(bisJahr) == 0) {
        // Emptying the fields is a change of its own when one of them still held something.
        if (!vonMonat.isEmpty() || !bisMonat.isEmpty() || !vonJahr.isEmpty() || !bisJahr.isEmpty())
            n.geaendert = true;
        return n;
    }
    n.vonMonat = ganz(vonMonat);
    n.bisMonat = ganz(bisMonat);
    n.vonJahr = ganz(vonJahr);
    n.bisJahr = ganz(bisJahr);
    return n;
}

} // namespace Firmendaten

namespace Firmendaten {

// Stores company 1 with the current accounting month and sets gBetrieb only after the transaction
// is confirmed, so an error leaves the company in memory unchanged.
void BetriebZuruecksetzen()
{
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang t(db);
    basFirmenstammdaten::PeriodeSpeichern(db, 1, 0, gAbrechnungsmonat);
    t.bestaetigen();
    gBetrieb = 1;
}

} // namespace Firmendaten
