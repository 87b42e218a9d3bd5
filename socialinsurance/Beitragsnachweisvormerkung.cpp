/*
 * Maps statement, correction and cancellation requests for one fund account onto outbox rows. Each
 * of the three writers opens the general database, starts a write transaction, searches the
 * account's rows, decides from their type and mark, writes and confirms last; leaving earlier, by
 * a return or an exception, drops the work. The search and the new row are built from the same
 * Konto by two helpers, so a row queued here is found again by the next call. Fund list and master
 * data come from globals that must be loaded beforehand.
 */
#include "socialinsurance/Beitragsnachweisvormerkung.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Fehler.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "socialinsurance/Datenausgabe.h"

#include <algorithm>

namespace Beitragsnachweisvormerkung {

namespace {

// The firm is left out of the conditions on purpose of matching: it is derived from the fund list,
// so a row is still found after the account has moved to another firm.
Datenausgabe::Auswahl auswahl(const Konto& k, std::vector<int16_t> satzarten)
{
    Datenausgabe::Auswahl a;
    a.ordner = int16_t(k.ordner);
    a.monat = int16_t(k.monat);
    a.jahr = int16_t(k.jahr);
    a.krankenkasse = int16_t(k.krankenkasse);
    a.kontonummer = k.kontonummer;
    a.satzarten = std::move(satzarten);
    return a;
}

// Satzart varies between 20 and 21; the rest comes from the Konto. The name part stays empty
// because the row belongs to no employee, which leaves just the waiting mark "##".
Datenausgabe::Zeile zeile(const Konto& k, int satzart, const QString& datensatz)
{
    Datenausgabe::Zeile z;
    z.ordner = int16_t(k.ordner);
    z.betrieb = int16_t(Betrieb(k.krankenkasse, k.kontonummer));
    z.dnNummer = 0;
    z.dnName = Datenausgabe::kWartend;
    z.monat = int16_t(k.monat);
    z.jahr = int16_t(k.jahr);
    z.satzart = int16_t(satzart);
    z.gruppe = 1;
    z.krankenkasse = int16_t(k.krankenkasse);
    z.kontonummer = k.kontonummer;
    z.datensatz = datensatz;
    return z;
}

Datenausgabe::Aenderung loeschen(int32_t id)
{
    Datenausgabe::Aenderung a;
    a.id = id;
    a.loeschen = true;
    return a;
}

} // namespace

std::vector<Beitragsnachweisstand::Paar> Paare(const QString& krankenkassenliste)
{
    std::vector<Beitragsnachweisstand::Paar> paare;
    // Missing fields read as empty text, so a record without a fund gives 0 and is skipped.
    // "1*5*123#2*5*123#" yields the single pair 5/"123", as the firm number is not part of the
    // pair.
    for (const QString& satz : krankenkassenliste.split(QLatin1Char('#'), Qt::SkipEmptyParts)) {
        const QStringList f = satz.split(QLatin1Char('*'));
        const Beitragsnachweisstand::Paar p{int(vb::Val(f.value(1))), f.value(2)};
        if (p.krankenkasse == 0)
            continue;
        if (std::find(paare.begin(), paare.end(), p) == paare.end())
            paare.push_back(p);
    }
    return paare;
}

int Betrieb(int krankenkasse, const QString& kontonummer)
{
    const int b = basKrankenkassen::BetriebZuBeitragskonto(kontonummer, krankenkasse, gKrankenkassenliste);
    // Callers index the firm tables with this result, so a number outside 0 to kFirmenzeilen - 1
    // falls back to row 0.
    return b >= 0 && b < kFirmenzeilen ? b : 0;
}

Beitragsnachweissaetze::Kopf Kopf(const Konto& k)
{
    const size_t b = size_t(Betrieb(k.krankenkasse, k.kontonummer));
    Beitragsnachweissaetze::Kopf kopf;
    kopf.kontonummer = k.kontonummer;
    kopf.firmenname = gFirmenname[b];
    kopf.telefon = gFirmaTelefon[b];
    kopf.finanzamt = gFinanzamtnummer[b];
    kopf.steuernummer = gSteuernummer[b];
    kopf.monat = k.monat;
    kopf.jahr = k.jahr;
    // Taken at the moment of the call, so two heads built for the same account can differ here.
    kopf.stempel = vb::Jetzt();
    return kopf;
}

bool FirmendatenVorhanden()
{
    const int b = gBetrieb == 0 ? 21 : gBetrieb;
    // The range test must come before the table access, because gBetrieb is used as an index
    // unchecked until here.
    return b >= 0 && b < kFirmenzeilen && !gFirmenname[size_t(b)].isEmpty();
}

Ergebnis StatementVormerken(const Konto& k, const QString& datensatz)
{
    Datenbank db(gVerbindungAllgemeinDB);
    Datenausgabe::Schreibtransaktion t(db);
    const auto zeilen = Datenausgabe::Suchen(db, auswahl(k, {20, 23}));
    // A Satzart 20 row marked "#1#" blocks the new statement; a Satzart 23 row does not. The
    // exception leaves before any write.
    for (const auto& z : zeilen)
        if (z.satzart == 20 && z.dnName == QLatin1String("#1#"))
            throw OrvMeldung(QString::fromUtf8(kBereitsGesendet), vb::vbCritical);
    Ergebnis e;
    e.meldung = QString::fromUtf8(kVormerkungMeldung);
    const Datenausgabe::Zeile neu = zeile(k, 20, datensatz);
    if (zeilen.empty()) {
        e.id = Datenausgabe::Einfuegen(db, neu);
    } else {
        // The lowest ID survives and takes the new content, the other matches are deleted, so one
        // row per account remains. With rows 7 (Satzart 23) and 9 (Satzart 20, "##"), row 7
        // becomes the new statement and row 9 goes.
        e.id = zeilen.front().id;
        e.ausgang = Ausgang::Ersetzt;
        Datenausgabe::Ersetzen(db, e.id, neu);
        std::vector<Datenausgabe::Aenderung> weg;
        for (size_t i = 1; i < zeilen.size(); ++i)
            weg.push_back(loeschen(zeilen[i].id));
        Datenausgabe::Anwenden(db, weg);
    }
    t.bestaetigen();
    return e;
}

bool KorrekturWartet(const Konto& k)
{
    Datenbank db(gVerbindungAllgemeinDB);
    return !Datenausgabe::Suchen(db, auswahl(k, {21})).empty();
}

Ergebnis KorrekturVormerken(const Konto& k, const QString& datensatz)
{
    Datenbank db(gVerbindungAllgemeinDB);
    Datenausgabe::Schreibtransaktion t(db);
    const auto zeilen = Datenausgabe::Suchen(db, auswahl(k, {21}));
    Ergebnis e;
    e.meldung = QString::fromUtf8(kKorrekturMeldung);
    const Datenausgabe::Zeile neu = zeile(k, 21, datensatz);
    if (zeilen.empty()) {
        e.id = Datenausgabe::Einfuegen(db, neu);
    } else {
        // Overwriting in place keeps the ID of the first row found, and the new row brings its own
        // "##".
        e.id = zeilen.front().id;
        e.ausgang = Ausgang::Ersetzt;
        Datenausgabe::Ersetzen(db, e.id, neu);
    }
    t.bestaetigen();
    return e;
}

Ergebnis Stornieren(const Konto& k)
{
    Datenbank db(gVerbindungAllgemeinDB);
    Datenausgabe::Schreibtransaktion t(db);
    const auto zeilen = Datenausgabe::Suchen(db, auswahl(k, {20}));
    Ergebnis e;
    // A cancelled statement already carries Satzart 23 and no longer matches the search for 20,
    // hence the message that it is cancelled. Nothing was written, so the transaction is left
    // unconfirmed.
    if (zeilen.empty()) {
        e.ausgang = Ausgang::NichtsGefunden;
        e.meldung = QString::fromUtf8(kBereitsStorno);
        return e;
    }
    const auto& z = zeilen.front();
    e.id = z.id;
    if (z.dnName == Datenausgabe::kWartend) {
        Datenausgabe::Anwenden(db, {loeschen(z.id)});
        e.ausgang = Ausgang::Zurueckgezogen;
        e.meldung = QString::fromUtf8(kZurueckgezogen);
    } else {
        // The row is reused for the cancellation: type and mark change together, while the record
        // text stays as it was sent. Without the reset to "##" the row would not wait for dispatch
        // again.
        Datenausgabe::Aenderung a;
        a.id = z.id;
        a.satzart = int16_t(23);
        a.dnName = Datenausgabe::kWartend;
        Datenausgabe::Anwenden(db, {a});
        e.ausgang = Ausgang::Storniert;
        e.meldung = QString::fromUtf8(kStornoVorgemerkt);
    }
    t.bestaetigen();
    return e;
}

std::vector<Beitragsnachweisstand::Statuszeile> Statuszeilen(int ordner, int monat)
{
    Datenbank db(gVerbindungAllgemeinDB);
    Datenausgabe::Auswahl a;
    a.ordner = int16_t(ordner);
    a.monat = int16_t(monat);
    a.satzarten = {20, 23};
    std::vector<Beitragsnachweisstand::Statuszeile> zeilen;
    for (const auto& z : Datenausgabe::Suchen(db, a))
        zeilen.push_back({z.id, z.krankenkasse, z.kontonummer, z.dnName, z.satzart, z.datensatz});
    return zeilen;
}

void Aufraeumen(const std::vector<int32_t>& ids)
{
    // Umschreiben throws in the trial copy; testing gInKopie first makes the clean-up a silent
    // no-op there.
    if (ids.empty() || gInKopie)
        return;
    std::vector<Datenausgabe::Aenderung> weg;
    for (int32_t id : ids)
        weg.push_back(loeschen(id));
    Datenausgabe::Umschreiben(weg);
}

std::vector<int> OffeneSatzarten(const Konto& k)
{
    Datenbank db(gVerbindungAllgemeinDB);
    std::vector<int> arten;
    // One entry per row in ID order, so a type can appear twice. Any mark other than "#1#" counts
    // as open, "#2#" included.
    for (const auto& z : Datenausgabe::Suchen(db, auswahl(k, {20, 21, 23})))
        if (z.dnName != QLatin1String("#1#"))
            arten.push_back(z.satzart);
    return arten;
}

} // namespace Beitragsnachweisvormerkung
