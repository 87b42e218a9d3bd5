// Keeping and deleting an employee.
#include "masterdata/StammdatenSchreiben.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "masterdata/basStammdaten.h"
#include "platform/MsgBox.h"

namespace StammdatenSchreiben {

namespace {

// A value the window holds in single precision. Not inlined: GCC 12.2 at -O2 drops the rounding
// to float when it vectorises two such assignments into swapped neighbouring members (as KVLohn
// and Stundensatz are), storing the double unrounded.
[[gnu::noinline]] double Einfach(double wert) { return double(float(wert)); }

// Refuses by throwing, before the callers open the database. Numbers from 9900 pass only when
// gMaxDNNummer reaches 9900 or more; then the user's right is tested.
void Vorpruefen(int dnNummer)
{
    if (dnNummer >= 9900 && gMaxDNNummer < 9900)
        throw OrvMeldung(kMusterdienstnehmer, vb::vbExclamation);
    if (StammdatenRechtGesperrt())
        throw OrvMeldung(kRechtGesperrt, vb::vbCritical);
}

// Returns the row with the lowest ID, so repeated reads pick the same one should a number occur
// twice. Without a row the result is empty and `datensatz` stays untouched.
std::optional<StammdatenZeile> ZeileLesen(Datenbank& db, int dnNummer, QSqlRecord* datensatz = nullptr)
{
    Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = ? ORDER BY \"ID\" LIMIT 1"));
    a.bind(dnNummer).ausfuehren();
    if (!a.naechste())
        return std::nullopt;
    if (datensatz)
        *datensatz = a.q().record();
    return StammdatenZeilen::AusDatensatz(a.q().record());
}

} // namespace

bool StammdatenRechtGesperrt()
{
    // The negative test must come before the conversion to size_t, which would turn -1 into a huge
    // index. A user outside the list counts as not barred, and so does one whose settings text is
    // empty.
    if (gBenutzer < 0 || size_t(gBenutzer) >= gBenutzerEinstellungen.size())
        return false;
    return gBenutzerEinstellungen[size_t(gBenutzer)].mid(0, 1) == QLatin1String("1");
}

// Starts from the stored row, or a fresh one for a new number, and overwrites it column by column.
// What is not assigned here therefore keeps its stored value, and a column the input leaves blank
// has to be cleared explicitly. It neither reads nor writes the database; Speichern does both
// around it.
Zeilenergebnis ZeileSetzen(const std::optional<StammdatenZeile>& gespeichert, const Eingabe& e, int abrechnungsjahr)
{
    Zeilenergebnis r;
    StammdatenZeile& z = r.zeile;
    z = gespeichert ? *gespeichert : StammdatenZeilen::NeueZeile(e.dnNummer);

    // The packed texts: the periods first, for they decide the employment number the others use.
    // The packed texts take entry, exit, kind, name and insurance number from the row's own fields.
    auto unterbrechungen = e.unterbrechungen;
    // The copy is completed from the input's main fields, so whatever the caller left in these
    // members has no effect and the packed text cannot contradict the row's own columns.
    unterbrechungen.neu = !gespeichert;
    unterbrechungen.eintritt = e.eintritt;
    unterbrechungen.austritt = e.austritt;
    unterbrechungen.dv = e.einstellungen.dv == 1;
    const auto perioden = StammdatenListen::UnterbrechungenZusammensetzen(unterbrechungen);

    auto einstellungen = e.einstellungen;
    einstellungen.austrittsdatum = e.austritt;
    einstellungen.beschaeftigungsart = e.beschaeftigungsart;
    // An empty optional means there is no row yet, which differs from a stored row whose text is
    // empty. The same distinction is passed on for Diverses and the year's entry.
    einstellungen.gespeichert = gespeichert ? std::optional<QString>(gespeichert->Einstellungen) : std::nullopt;

    auto diverses = e.diverses;
    diverses.gespeichert = gespeichert ? std::optional<QString>(gespeichert->Diverses) : std::nullopt;
    // Needs the result of the periods composed above; moving this block ahead of them would leave
    // it without the employment number.
    diverses.beschaeftigungNummer = perioden.beschaeftigungNummer;
    const auto div = StammdatenListen::DiversesZusammensetzen(diverses);
    r.abmeldungFamilienhospizGeleert = div.abmeldungFamilienhospizGeleert;

    auto jahreseintrag = e.jahreseintrag;
    jahreseintrag.jahr = abrechnungsjahr;
    // Trimmed just as the name and insurance number columns below are, so both places hold the
    // same text.
    jahreseintrag.zuname = e.zuname.trimmed();
    jahreseintrag.vorname = e.vorname.trimmed();
    jahreseintrag.versicherungsnummer = e.versicherungsnummer.trimmed();
    jahreseintrag.gespeichert =
        gespeichert ? std::optional<QString>(gespeichert->JahresueberschreitendeEintragungen) : std::nullopt;

    z.Diverses = div.text;
    z.BeschaeftigungNummer = perioden.beschaeftigungNummer;
    z.JahresueberschreitendeEintragungen = StammdatenListen::JahresueberschreitendeZusammensetzen(jahreseintrag);

    // The columns in the order the window owns them.
    z.Betrieb = e.betrieb;
    z.Zuname = e.zuname.trimmed();
    z.Vorname = e.vorname.trimmed();
    z.Titel = e.titel.trimmed();
    z.Strasse = e.strasse.trimmed();
    z.PLZ = e.plz.trimmed();
    z.Ort = e.ort.trimmed();
    z.Einstellungen = StammdatenOptionen::Einstellungen(einstellungen);
    z.Landarbeiterkammerumlage = e.lku;
    // Einfach gives the value the precision of a float: 0.1 becomes about 0.1000000015. Gehalt,
    // NeuerBezug and BetragMalus are assigned without it and keep their full double precision.
    z.Familienbeihilfe = Einfach(e.familienbeihilfe);
    z.Kinderabsetzbetrag = Einfach(e.kinderabsetzbetrag);
    z.Lehrzeitende = e.lehrzeitende;
    z.LehrzeitdauerUndGruppe = e.lehrzeitdauerUndGruppe;
    z.Telefon = e.telefon.trimmed();
    z.EMail = e.email.trimmed();
    z.Versicherungsnummer = e.versicherungsnummer.trimmed();
    z.Funktion = e.funktion.trimmed();
    if (e.zahlungBank) {
        z.Bank = e.bank.trimmed();
        z.BLZ = e.blz;
        z.Kontonummer = e.kontonummer.trimmed();
    } else {
        // Clearing is needed because z began as the stored row: the old bank details would
        // otherwise survive a change to another kind of payment.
        z.Bank.clear();
        z.BLZ = 0;
        z.Kontonummer.clear();
    }
    z.Gehalt = e.gehalt;
    z.NeuerBezug = e.neuerBezug;
    z.NeuerBezugAb = e.neuerBezugAb;
    // The new pay and its start date are kept only as a pair. 2100 without a date, or a date with
    // pay 0, stores 0 and a null date.
    if (!e.neuerBezugAb.isValid() || e.neuerBezug == 0) {
        z.NeuerBezug = 0;
        z.NeuerBezugAb = QDate();
    }
    z.Stundensatz = Einfach(e.stundensatz);
    z.KVLohn = Einfach(e.kvLohn);
    z.Landeskennzeichen = e.landeskennzeichen.trimmed();
    z.Staat = e.staat;
    z.BasisUeberstunden = Einfach(e.basisUeberstunden);
    z.BasisMehrarbeit = Einfach(e.basisMehrarbeit);
    z.ProzentsatzMehrarbeit = Einfach(e.prozentsatzMehrarbeit);
    z.ProzentsatzTZMehrarbeit = Einfach(e.prozentsatzTZMehrarbeit);
    z.SonstigeUeberstunden = Einfach(e.sonstigeUeberstunden);
    z.DavonSteuerpflichtig = Einfach(e.davonSteuerpflichtig);
    z.DavonSteuerfrei = Einfach(e.davonSteuerfrei);
    z.SVGruppe = e.svGruppe;
    z.Beschaeftigungsart = e.beschaeftigungsart;
    z.Krankenkasse = e.krankenkasse;
    z.KontonummerKrankenkasse = e.kontonummerKrankenkasse.trimmed();
    z.WieVerwandt = e.wieVerwandt.trimmed();
    z.WieBeteiligt = e.wieBeteiligt.trimmed();
    z.StundenMonatlich = Einfach(e.stundenMonatlich);
    // With no workplace chosen, the one already in the row stays; this is not a way to clear it.
    if (e.arbeitsstaette)
        z.ID_Arbeitsstaette = *e.arbeitsstaette;
    z.Pendlerfreibetrag = Einfach(e.pendlerfreibetrag);
    // Tests the column just assigned, so it must follow that line. Without an allowance a typed
    // end date is dropped.
    z.PendlerfreibetragBis = z.Pendlerfreibetrag != 0 ? e.pendlerfreibetragBis : QDate();
    z.BRU = Einfach(e.bru);
    z.Gewerkschaft = Einfach(e.gewerkschaft);
    z.Lohnarten = StammdatenListen::LohnartenZusammensetzen(e.lohnarten);
    z.VersNrAngehoeriger = StammdatenListen::VersNrAngehoerigerGespeichert();
    z.Text = StammdatenListen::TextZusammensetzen(e.notizen);

    z.EinbehaltBetrag0 = Einfach(e.einbehaltBetrag[0]);
    z.EinbehaltBis0 = e.einbehaltBis[0];
    z.EinbehaltBetrag1 = Einfach(e.einbehaltBetrag[1]);
    z.EinbehaltBis1 = e.einbehaltBis[1];
    z.EinbehaltBetrag2 = Einfach(e.einbehaltBetrag[2]);
    z.EinbehaltBis2 = e.einbehaltBis[2];
    // Only rows 2 and 3 have a text of their own, so the text index is the row number minus 2.
    z.EinbehaltText2 = e.einbehaltText[0].trimmed();
    z.EinbehaltBetrag3 = Einfach(e.einbehaltBetrag[3]);
    z.EinbehaltBis3 = e.einbehaltBis[3];
    z.EinbehaltText3 = e.einbehaltText[1].trimmed();

    // Only benefits in kind with an amount and at least one liability are kept.
    const auto sachbezug = [](const Sachbezug& s, QString& text, double& betrag, QString& pflichten) {
        // Rounded before the test, so the decision rests on the value that would be stored: an
        // amount too small for a float becomes 0 and counts as none.
        const double b = Einfach(s.betrag);
        if (b != 0 && (s.steuerpflichtig || s.svPflichtig)) {
            text = s.bezeichnung.trimmed();
            betrag = b;
            pflichten = StammdatenOptionen::PflichtenSachbezug(s.steuerpflichtig, s.svPflichtig, false);
        } else {
            // All three columns are reset, since the stored row may still carry an earlier benefit
            // in this place. An amount of 50 with neither liability ticked ends up here too.
            text.clear();
            betrag = 0;
            pflichten = QStringLiteral("00");
        }
    };
    sachbezug(e.sachbezuege[0], z.TextSachbezug0, z.BetragSachbezug0, z.PflichtenSachbezug0);
    sachbezug(e.sachbezuege[1], z.TextSachbezug1, z.BetragSachbezug1, z.PflichtenSachbezug1);
    sachbezug(e.sachbezuege[2], z.TextSachbezug2, z.BetragSachbezug2, z.PflichtenSachbezug2);

    z.Eintrittsdatum = e.eintritt;
    z.Austrittsdatum = e.austritt;
    // With no periods to store the column gets a single "*" instead of an empty text.
    z.Unterbrechungen = perioden.text.isEmpty() ? QStringLiteral("*") : perioden.text;
    // A reason without an exit date is not kept, so removing the date also removes the reason.
    z.Austrittsgrund = e.austritt.isValid() ? e.austrittsgrund : 0;
    z.Vordienstzeiten = e.vordienstzeiten;
    z.MalusMonat = e.malusMonat;
    z.MalusJahr = e.malusJahr;
    z.BetragMalus = e.malusBetrag;
    z.Kollektivvertrag = e.kollektivvertrag.trimmed();
    z.MonatFallweise = e.monatFallweise;
    z.FallweiseBeschaeftigt = StammdatenListen::FallweiseZusammensetzen(e.fallweise.trimmed());
    z.UZAnspruch = Einfach(e.uzAnspruch);
    z.WRAnspruch = Einfach(e.wrAnspruch);
    z.UZWRSonstiges = StammdatenOptionen::UZWRSonstiges(e.uzwr);
    z.BasisSZBerechnung = Einfach(e.basisSZ);
    // From payroll year 2005 on the input is ignored and the column keeps what the row already
    // held.
    if (abrechnungsjahr < 2005)
        z.VorbezuegeFreiwilligeAbfindungen = Einfach(e.vorbezuegeFreiwilligeAbfindungen);
    z.AltersteilzeitLohnausgleich = Einfach(e.altersteilzeit[0]);
    z.AltersteilzeitSVVorher = Einfach(e.altersteilzeit[1]);
    z.AltersteilzeitSZVorher = Einfach(e.altersteilzeit[2]);
    return r;
}

// Checks first, then looks up, composes, writes and reads back within one transaction, and only
// after the commit updates the index and announces the change. An exception at any point before
// the commit skips those last steps, so the index does not show a row that was never stored.
Ergebnis Speichern(const Eingabe& e)
{
    Vorpruefen(e.dnNummer);
    Ergebnis r;
    QSqlRecord datensatz;
    {
        // The inner block ends the transaction and the connection before the index is refreshed
        // and the change is announced. Within it the transaction is declared second and so is
        // destroyed first, while its connection still exists.
        Datenbank db(gVerbindungOrdnerDB);
        // Look-up and insert in one immediate transaction: two stations saving the same new
        // number get one row, the second save changing what the first wrote.
        Schreibvorgang t(db);
        const auto gespeichert = ZeileLesen(db, e.dnNummer);
        Zeilenergebnis neu = ZeileSetzen(gespeichert, e, gAbrechnungsjahr);
        // Update or insert follows from the look-up made in this same transaction, not from what
        // the window believed when it loaded the employee.
        if (gespeichert)
            StammdatenZeilen::Aktualisieren(db, neu.zeile);
        else
            StammdatenZeilen::Einfuegen(db, neu.zeile);
        // Read back so that the result holds the values as the database returns them; the raw
        // record is kept for the index refresh below.
        const auto gelesen = ZeileLesen(db, e.dnNummer, &datensatz);
        // Thrown before bestaetigen, so a row that cannot be found again is not committed.
        if (!gelesen)
            throw DatenbankFehler(QStringLiteral("Der Dienstnehmer %1 wurde nach dem Speichern nicht gefunden.").arg(e.dnNummer));
        t.bestaetigen();
        r.zeile = *gelesen;
        r.abmeldungFamilienhospizGeleert = neu.abmeldungFamilienhospizGeleert;
    }
    r.gespeichert = true;
    // Works from the record read back, which outlives the block because it was declared before it.
    basStammdaten::DNEintragAktualisieren(datensatz);
    basStart::AenderungMelden(1);
    return r;
}

QString LoeschFrage(const QString& dnNummerText)
{
    return QStringLiteral("Sind Sie sicher, dass Sie die Stammdaten des Dienstnehmers ") + dnNummerText
           + QStringLiteral(" LÖSCHEN wollen?");
}

QString LoeschMeldung(const QString& dnNummerText)
{
    return QStringLiteral("Stammdaten des Dienstnehmers ") + dnNummerText + QStringLiteral(" gelöscht!");
}

// Validates the number, removes the employee and his dependent records in one transaction, then
// empties his places in the lists held in memory. Abgerechnet is an ordinary result, not an error:
// the caller has to tell it apart from Geloescht.
Loeschergebnis Loeschen(int dnNummer)
{
    // The number indexes the gDN lists further down, so it has to lie between 1 and kDNAnzahl - 1
    // before anything else happens.
    if (dnNummer < 1 || dnNummer >= kDNAnzahl)
        throw OrvFehler(QStringLiteral("Die Dienstnehmernummer %1 ist ungültig.").arg(dnNummer));
    // Stricter than Vorpruefen: sample numbers cannot be deleted even while they are open to
    // changes. The call below therefore only adds the test of the user's right.
    if (dnNummer > 9899)
        throw OrvMeldung(kMusterdienstnehmer, vb::vbExclamation);
    Vorpruefen(dnNummer);
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The transaction starts before the look at Lohnkonten, so that check and deletes belong
        // together. The early return leaves it unconfirmed, with nothing changed yet.
        Schreibvorgang t(db);
        // Settled since the window loaded him: his accounts stay, and so does he.
        if (!db.wert(QStringLiteral("SELECT \"ID\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? LIMIT 1"), {dnNummer}).isNull())
            return Loeschergebnis::Abgerechnet;
        db.ausfuehren(QStringLiteral("DELETE FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {dnNummer});
        db.ausfuehren(QStringLiteral("DELETE FROM \"Zeiten\" WHERE \"DNNummer\" = ?"), {dnNummer});
        db.ausfuehren(QStringLiteral("DELETE FROM \"Schwerarbeitszeiten\" WHERE \"DNNr\" = ?"), {dnNummer});
        // Sick notes name the employee by four digits at characters 8 to 11.
        const QString vierstellig = QString::number(dnNummer).rightJustified(4, u'0');
        // The IDs are collected first and deleted afterwards; the inner block ends the reading
        // query before the deletes run on the same connection. The number sits inside a text, so
        // the comparison is made here: employee 42 is looked for as "0042", from index 7.
        QVariantList krankenscheine;
        {
            Abfrage a(db, QStringLiteral("SELECT \"ID\", \"Diverses\" FROM \"Krankenscheine\""));
            a.ausfuehren();
            while (a.naechste())
                if (a.wert(1).toString().mid(7, 4) == vierstellig)
                    krankenscheine << a.wert(0);
        }
        for (const QVariant& id : krankenscheine)
            db.ausfuehren(QStringLiteral("DELETE FROM \"Krankenscheine\" WHERE \"ID\" = ?"), {id});
        // One commit covers all four tables. The lists below are cleared only once it has
        // succeeded, so a database error before it leaves them as they were.
        t.bestaetigen();
    }
    // The number is free in every list from now on.
    gDNBeschaeftigungsart[size_t(dnNummer)] = 0;
    gDNBetrieb[size_t(dnNummer)] = 0;
    gDNAustritt[size_t(dnNummer)] = 0;
    gDNSVGruppe[size_t(dnNummer)] = 0;
    gDNZuname[size_t(dnNummer)].clear();
    gDNVorname[size_t(dnNummer)].clear();
    gDNDaten[size_t(dnNummer)].clear();
    // Announced last, when the rows are gone and this station's own lists already show the number
    // as free.
    basStart::AenderungMelden(1);
    return Loeschergebnis::Geloescht;
}

} // namespace StammdatenSchreiben
