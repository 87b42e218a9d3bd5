/*
 * Checks a typed password against the stored ones and carries out the closing of the login window.
 * Checks run either on the live globals or on an Anmeldedaten copy drawn from them, and both
 * routes end in the same two comparisons, one for a user's word and one for the general key.
 * SchliessenPruefen decides whether the window may close; Anwenden then settles user and folder in
 * the globals and reports whether a folder database has to be opened.
 * ArbeitsverzeichnisseSchreiben stores the resulting gOrdner, gBenutzer and gBetrieb, so it
 * belongs after Anwenden.
 */
#include "admin/Anmeldung.h"

#include "admin/OrdnerBenutzer.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basSchutzwort.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QStringList>

namespace Anmeldung {

namespace {

// An empty stored word means the user has none, and then only an empty entry matches.
bool passt(const QString& gespeichert, const QString& eingabe)
{
    if (gespeichert.isEmpty())
        return eingabe.isEmpty();
    // A hash is never made of the empty password.
    if (eingabe.isEmpty())
        return false;
    return basSchutzwort::SchutzwortPruefen(gespeichert, eingabe);
}

// Unlike in passt, an empty word here matches nothing, not even an empty entry. A word that is not
// a hash is compared without regard to case.
bool generalPasst(const QString& wort, const QString& eingabe)
{
    if (wort.isEmpty())
        return false;
    if (basSchutzwort::IstSchutzwortHash(wort))
        return !eingabe.isEmpty() && basSchutzwort::SchutzwortPruefen(wort, eingabe);
    return vb::UCase(eingabe) == vb::UCase(wort);
}

// Index 0 and numbers past the end yield the marker kKeinZugang; an empty text would make passt
// accept an empty entry.
QString gespeichertVon(int benutzer)
{
    if (benutzer < 1 || benutzer >= int(gBenutzerSchutzwort.size()))
        return basSchutzwort::kKeinZugang;
    return gBenutzerSchutzwort[size_t(benutzer)];
}

} // namespace

QString Generalschluessel()
{
    // Never from a file of the user's own (his settings): only the administrator can change the
    // general database's row.
    return gGeneralschluessel.isEmpty() ? kStandardGeneralschluessel : gGeneralschluessel;
}

bool GeneralschluesselPasst(const QString& eingabe)
{
    return generalPasst(Generalschluessel(), eingabe);
}

bool SchutzwortPasst(int benutzer, const QString& eingabe)
{
    return passt(gespeichertVon(benutzer), eingabe);
}

// The order matters: a folder without a description keeps the window open even when the forced
// login is missing too.
Schliessart SchliessenPruefen(const Schliessstand& s)
{
    if (s.ordnerReiterOhneBezeichnung)
        return Schliessart::BleibtOffen;
    if (s.anmeldungErzwungen && !s.anmeldungOk)
        return Schliessart::Nachfragen;
    return Schliessart::Schliessen;
}

QString NachfrageText()
{
    return QStringLiteral("Bitte geben Sie Ihr Schutzwort neuerlich ein, andernfalls wird Orv-Lohn beendet!\n\nSchutzwort erneut eingeben?");
}

Schliessergebnis Anwenden(Schliessstand s)
{
    Schliessergebnis r;
    // Taken before the folder is settled, so the fallback below has no influence on it.
    r.ablageEingeschraenkt = s.modus == 0 && !s.anmeldungOk;
    const int16_t urspruenglich = gOrdner;

    // The current folder lost its description (deleted in this window): the lowest described
    // folder takes its place, folder 1 when there is none.
    int16_t ordner = gOrdner;
    bool geaendert = false;
    if (ordner >= 1 && ordner <= 200 && !gOrdnerBezeichnung[size_t(ordner)].isEmpty()) {
        geaendert = s.ordner != gOrdner;
    } else {
        // With gOrdner 3 undescribed and 2 and 5 described, folder 2 is taken. It also overwrites
        // the folder chosen in the window.
        ordner = 0;
        for (int16_t n = 1; n <= 200 && ordner == 0; ++n)
            if (!gOrdnerBezeichnung[size_t(n)].isEmpty())
                ordner = n;
        if (ordner == 0) {
            ordner = 1;
            r.keinOrdner = true;
        }
        s.ordner = ordner;
        geaendert = true;
    }

    // In mode 0 without a login the chosen user and folder are dropped, except when no folder has
    // a description.
    if (s.modus == 0 && !r.keinOrdner && !s.anmeldungOk)
        s.uebernehmen = 0;

    if (s.uebernehmen != 0) {
        // The row first: when it cannot be written the context stays as it was.
        const QString einstellungen = OrdnerBenutzer::MitLetztemOrdner(gBenutzerEinstellungen[size_t(s.benutzer)], s.ordner);
        OrdnerBenutzer::OrdnerBenutzerSchreiben(s.benutzer, OrdnerBenutzer::kUnveraendert, OrdnerBenutzer::kUnveraendert,
                                                OrdnerBenutzer::kUnveraendert, einstellungen,
                                                OrdnerBenutzer::kAllgemeinesUnveraendert);
        gBenutzerEinstellungen[size_t(s.benutzer)] = einstellungen;
        gBenutzer = s.benutzer;
        gOrdner = s.ordner;
        // geaendert is needed beside the comparison: if gOrdner was already 1 and no folder is
        // described, the number stays 1 but the folder is still opened.
        r.ordnerOeffnen = s.rueckgesichert || geaendert || gOrdner != urspruenglich;
        gAngemeldet = 1;
    } else {
        // The open folder database must be the one of gOrdner: a folder moved by the check above
        // is opened also at a first login.
        gOrdner = ordner;
        r.ordnerOeffnen = gOrdner != urspruenglich;
        // A successful login counts even when the choice is not taken over: the user changes, the
        // chosen folder does not.
        if (s.anmeldungOk) {
            gAngemeldet = 1;
            gBenutzer = s.benutzer;
        }
    }
    // gAngemeldet is never reset here, so a login from earlier is reported as well.
    r.angemeldet = gAngemeldet == 1;
    return r;
}

// Fields 0 and 1 are kept, missing ones padded with empty text. "A#B" with folder 3, user 2 and
// firm 1 becomes "A#B#3#2#1####". Cutting to five fields keeps the tail from growing on each
// rewrite.
QString ArbeitsverzeichnisEintrag(const QString& eintrag, int16_t ordner, int16_t benutzer, int16_t betrieb)
{
    QStringList felder = vb::Split(eintrag, QStringLiteral("#"));
    while (felder.size() < 5)
        felder << QString();
    felder[2] = QString::number(ordner);
    felder[3] = QString::number(benutzer);
    felder[4] = QString::number(betrieb);
    return QStringList(felder.mid(0, 5)).join(QLatin1Char('#')) + QStringLiteral("####");
}

void ArbeitsverzeichnisseSchreiben()
{
    Einstellungsspeicher::Aenderungen aenderungen;
    for (size_t k = 0; k < gArbeitsverzeichnisse.size(); ++k) {
        const QString pfad = vb::Split(gArbeitsverzeichnisse[k], QStringLiteral("#")).value(1);
        // The program keeps its working directory with a trailing separator; an entry may name it
        // without one.
        if (pfad.isEmpty() || (pfad != gArbeitsverzeichnis && Pfade::MitTrennzeichen(pfad) != gArbeitsverzeichnis))
            continue;
        gArbeitsverzeichnisse[k] = ArbeitsverzeichnisEintrag(gArbeitsverzeichnisse[k], gOrdner, gBenutzer, gBetrieb);
        Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt,
                                          QStringLiteral("Arbeitsverzeichnis%1").arg(k), gArbeitsverzeichnisse[k]);
    }
    aenderungen.Speichern();
}

} // namespace Anmeldung

// Copies the words out of the globals, so that a later check works on the state of this moment.
Anmeldedaten Anmeldedaten::Aktuell(int benutzer)
{
    return {benutzer, Anmeldung::gespeichertVon(benutzer), Anmeldung::gespeichertVon(1), Anmeldung::Generalschluessel()};
}

// True when no hash has to be computed. An empty entry is answered before any hashing; for user 1
// the administrator's word and the general key count too, because Pruefen may try them.
bool Anmeldedaten::schnell(const QString& eingabe) const
{
    if (eingabe.isEmpty())
        return true;
    const bool hash = basSchutzwort::IstSchutzwortHash(gespeichert)
                      || (benutzer == 1 && (basSchutzwort::IstSchutzwortHash(gespeichertAdministrator)
                                            || basSchutzwort::IstSchutzwortHash(generalschluessel)));
    return !hash;
}

Anmeldeergebnis Anmeldepruefung::Pruefen(const Anmeldedaten& d, const QString& eingabe)
{
    // Only user 1 can enter with the general key, and only this branch hands out an
    // Administratorfreigabe.
    if (d.benutzer == 1 && (Anmeldung::passt(d.gespeichertAdministrator, eingabe) || Anmeldung::generalPasst(d.generalschluessel, eingabe)))
        return {true, true, Administratorfreigabe()};
    return {Anmeldung::passt(d.gespeichert, eingabe), false, std::nullopt};
}

Anmeldeergebnis Anmeldepruefung::Pruefen(int benutzer, const QString& eingabe)
{
    return Pruefen(Anmeldedaten::Aktuell(benutzer), eingabe);
}

// Trims and upper-cases the entry first, whereas Pruefen takes it as typed; an entry of blanks
// therefore counts as empty. The answer is a plain yes or no without an Administratorfreigabe.
bool Anmeldepruefung::Gestatten(int benutzer, const QString& eingabe)
{
    const QString wort = vb::UCase(eingabe.trimmed());
    return (benutzer == 1 && Anmeldung::GeneralschluesselPasst(wort)) || Anmeldung::SchutzwortPasst(benutzer, wort);
}

