// The minimum-data registration record and its queuing.
#include "socialinsurance/AvisoMeldung.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/clsArbeitsstaette.h"
#include "platform/Heute.h"
#include "platform/vb.h"
#include "socialinsurance/Datenausgabe.h"

namespace AvisoMeldung {

namespace {

// Writes `text` over the record from the 1-based position `ab`, as many characters as it has.
void einsetzen(QString& satz, int ab, const QString& text)
{
    // As many characters are taken out as are put in, so the positions behind stay where they are,
    // provided the text ends within the record.
    satz.replace(ab - 1, text.size(), text);
}

// The helper has to return exactly `breite` characters: einsetzen goes by the length of the text,
// and a shorter one would leave old characters standing.
void feld(QString& satz, int ab, int breite, const QString& text)
{
    einsetzen(satz, ab, basSubAllg::TextLinksbuendig(text, int16_t(breite)));
}

} // namespace

int16_t Satzart(bool storno, bool fallweise)
{
    if (storno)
        return fallweise ? 33 : 31;
    return fallweise ? 32 : 30;
}

QString DNName(const QString& familienname, const QString& vorname)
{
    // The cut comes before the mark is appended, so a long name cannot push the mark out.
    // Vormerken uses this same text for the new row and for the search, which is how a person's
    // waiting rows are found again.
    return (familienname + QLatin1Char(' ') + vorname).left(35) + Datenausgabe::kWartend;
}

QString Satz(const clsAvisoDN& p, const Umfeld& u)
{
    // Starts as blanks, so positions no field covers, such as 320 to 347, go out blank.
    QString satz(kSatzlaenge, QLatin1Char(' '));
    feld(satz, 21, 10, p.KrankenkasseKontonummer);
    feld(satz, 31, 70, u.firmenname);
    // A number not yet known is stored as "0000" and the birth date DDMMYY; "0001" counts so too.
    einsetzen(satz, 101, QString(18, QLatin1Char('0')));
    const QString& vnr = p.Versicherungsnummer;
    // Positions 101 to 118 hold either the number or the birth date, with zeros in the other part.
    // A known number fills 101 to 110. For "0000150364" those stay zeros and 111 to 118 become
    // "15031964", the century always being 19.
    if (vb::Val(vnr.left(4)) > 1)
        einsetzen(satz, 101, vnr.left(10));
    else
        einsetzen(satz, 111, vnr.mid(4, 4) + QStringLiteral("19") + vnr.mid(8, 2));
    feld(satz, 119, 70, p.Familienname);
    feld(satz, 189, 70, p.Vorname);
    feld(satz, 259, 1, p.Geschlecht);
    // A casual employee is registered for the month: the day is not sent.
    const QString datum = basSubAllg::DatumTTMMJJJJ(p.Anmeldedatum);
    // The first two characters are the day: 15032005 becomes 00032005 for a casual employee, still
    // eight characters long.
    einsetzen(satz, 260, p.FallweiseBeschaeftigt ? QStringLiteral("00") + datum.mid(2) : datum);
    feld(satz, 268, 3, QStringLiteral("A"));
    feld(satz, 271, 9, u.plz);
    feld(satz, 280, 40, u.ort);
    feld(satz, 348, 62, p.Fallweise_Beschaeftigungstage);
    feld(satz, 410, 30, basLohn::DatumFormatieren(u.heute) + QLatin1Char('/') + u.zeit.toString(QStringLiteral("hhmm")));
    return satz;
}

Ergebnis Vormerken(const clsAvisoDN& p, bool storno)
{
    // Stands first so that its exception comes before anything is read or queued.
    Datenausgabe::KopiePruefen();
    Umfeld u;
    // The index is checked because gBetrieb addresses a fixed array; outside its range the firm
    // name stays empty and the field blank.
    if (gBetrieb >= 0 && gBetrieb < kFirmenzeilen)
        u.firmenname = gFirmenname[size_t(gBetrieb)];
    if (p.ID_Arbeitsstaette > 0) {
        clsArbeitsstaette a;
        a.setID(p.ID_Arbeitsstaette);
        // Postcode and town are taken over when the object really carries the requested ID after
        // setID; otherwise both stay empty.
        if (a.ID() == p.ID_Arbeitsstaette) {
            u.plz = a.PLZ();
            u.ort = a.Ort();
        }
    }
    const QDateTime jetzt = vb::Jetzt();
    u.heute = vb::Heute();
    u.zeit = jetzt.time();

    Datenausgabe::Zeile z;
    z.ordner = gOrdner;
    z.betrieb = p.Betrieb >= 1 ? p.Betrieb : gBetrieb;
    z.dnNummer = kDNNummer;
    z.dnName = DNName(p.Familienname, p.Vorname);
    z.satzart = Satzart(storno, p.FallweiseBeschaeftigt);
    z.gruppe = kGruppe;
    z.krankenkasse = p.Krankenkasse;
    z.kontonummer = p.KrankenkasseKontonummer;
    z.datensatz = Satz(p, u);

    Datenausgabe::Wartesuche suche;
    suche.ordner = z.ordner;
    suche.betrieb = z.betrieb;
    suche.dnNummer = kDNNummer;
    suche.gruppe = kGruppe;
    suche.dnName = z.dnName;
    suche.ausschnittAb = 101;
    // Index 100 is position 101. The piece is cut from the finished record, so the search compares
    // the number or birth date in exactly the form in which it is written.
    suche.satzausschnitt = z.datensatz.mid(100, 18);

    Datenbank db(gVerbindungAllgemeinDB);
    Datenausgabe::Schreibtransaktion t(db);
    // The same search is run twice with another record type. Casual employment decides the pair:
    // 30 is set against 31, 32 against 33.
    suche.satzarten = {Satzart(false, p.FallweiseBeschaeftigt)};
    const auto anmeldungen = Datenausgabe::WartendeZeilen(db, suche);
    suche.satzarten = {Satzart(true, p.FallweiseBeschaeftigt)};
    const auto stornos = Datenausgabe::WartendeZeilen(db, suche);

    Ergebnis e;
    // Both refusals return before the first change to the outbox, and the result keeps id 0 and
    // entfernt 0.
    if (storno && !anmeldungen.empty()) {
        e.ausgang = Ausgang::Abgelehnt;
        e.hinweis = kAnmeldungNichtWeitergeleitet;
        return e;
    }
    if (!storno && !stornos.empty()) {
        e.ausgang = Ausgang::Abgelehnt;
        e.hinweis = kStornoNochVorgemerkt;
        return e;
    }
    // From here on only rows of the same kind as the new one can be waiting; they are removed
    // before the insert, so the new row is not among them.
    const auto& gleiche = storno ? stornos : anmeldungen;
    if (!gleiche.empty()) {
        std::vector<Datenausgabe::Aenderung> weg;
        for (const auto& w : gleiche)
            weg.push_back({.id = w.id, .loeschen = true});
        Datenausgabe::Anwenden(db, weg);
        e.ausgang = Ausgang::Ersetzt;
        e.hinweis = storno ? kStornoUeberschrieben : kAnmeldungUeberschrieben;
        e.entfernt = int(gleiche.size());
    }
    e.id = Datenausgabe::Einfuegen(db, z);
    // Confirmed after the insert, so if Einfuegen throws, the deletion of the replaced rows does
    // not stand either.
    t.bestaetigen();
    return e;
}

} // namespace AvisoMeldung

AvisoMeldung::Ergebnis clsAvisoDN::AvisoMeldungVormerken(bool storno) const
{
    return AvisoMeldung::Vormerken(*this, storno);
}
