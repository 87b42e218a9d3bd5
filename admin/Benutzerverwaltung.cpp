/*
 * Saves and clears users, sets the switch gOhneSchutzwort and sets the master login word. The four
 * writing functions demand an Administratorfreigabe and write the database before the globals, so
 * a write that throws leaves the values in memory as they were. The locks travel as characters of
 * the settings string: SperrenAus reads them, EinstellungenMit puts them back.
 */
#include "admin/Benutzerverwaltung.h"

#include "admin/Anmeldung.h"
#include "admin/OrdnerBenutzer.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basSchutzwort.h"
#include "platform/vb.h"

#include <algorithm>

namespace Benutzerverwaltung {

Sperren SperrenAus(const QString& einstellungen)
{
    Sperren s{};
    for (int i = 0; i < 10; ++i)
        s[size_t(i)] = basLohn::SchalterAnStelle(einstellungen, uint8_t(i + 1)) == 1;
    return s;
}

QString EinstellungenMit(const QString& alt, const Sperren& sperren, const QString& herrFrau)
{
    QString e = alt;
    // Padding to 30 makes the indexes 20 and 21 valid even for an empty string. An empty `alt`
    // with only the third lock and "H" gives "0010000000", ten zeros, "H0" and eight zeros.
    // Characters that are not set below survive.
    while (e.size() < 30)
        e += QLatin1Char('0');
    for (int i = 0; i < 10; ++i)
        e[i] = sperren[size_t(i)] ? QLatin1Char('1') : QLatin1Char('0');
    // Every value other than "H" is stored as "F", an empty one included.
    e[20] = herrFrau == QLatin1String("H") ? QLatin1Char('H') : QLatin1Char('F');
    e[21] = QLatin1Char('0');
    return e;
}

QString Meldungstext(Speicherergebnis ergebnis)
{
    switch (ergebnis) {
    case Speicherergebnis::AlleGesperrt: return QStringLiteral("Sie haben irrtümlich alle Funktionen gesperrt!");
    case Speicherergebnis::AdministratorOhneSchutzwort:
        return QStringLiteral("Dem Administrator muss ein Schutzwort zugeordnet werden!");
    default: return QString();
    }
}

bool SchutzwortGespeichert(int16_t nummer)
{
    return nummer >= 1 && nummer <= 100 && !gBenutzerSchutzwort[size_t(nummer)].isEmpty();
}

Speicherergebnis BenutzerSpeichern(const Administratorfreigabe&, const Benutzerangaben& a)
{
    if (a.nummer < 1 || a.nummer > 99)
        return Speicherergebnis::Gespeichert;
    if (std::all_of(a.sperren.begin(), a.sperren.end(), [](bool b) { return b; }))
        return Speicherergebnis::AlleGesperrt;
    // An unset neuesSchutzwort means "leave it", so the stored one counts; a set but empty one
    // means "remove it". Only user 1 is refused for having none.
    const bool ohneSchutzwort = a.neuesSchutzwort ? a.neuesSchutzwort->isEmpty() : !SchutzwortGespeichert(a.nummer);
    if (a.nummer == 1 && ohneSchutzwort)
        return Speicherergebnis::AdministratorOhneSchutzwort;

    const size_t n = size_t(a.nummer);
    const QString einstellungen = EinstellungenMit(gBenutzerEinstellungen[n], a.sperren, a.herrFrau);
    // Only the hash is stored and kept; the typed password goes no further than this.
    const QString schutzwort = a.neuesSchutzwort ? basSchutzwort::SchutzwortVerschluesseln(*a.neuesSchutzwort)
                                                 : OrdnerBenutzer::kUnveraendert;
    OrdnerBenutzer::OrdnerBenutzerSchreiben(a.nummer, OrdnerBenutzer::kUnveraendert, a.name, schutzwort, einstellungen,
                                            OrdnerBenutzer::kAllgemeinesUnveraendert);
    gBenutzerEinstellungen[n] = einstellungen;
    gBenutzerName[n] = a.name;
    // Without a new password `schutzwort` holds the marker kUnveraendert, which must not replace
    // the hash in memory.
    if (a.neuesSchutzwort)
        gBenutzerSchutzwort[n] = schutzwort;
    return Speicherergebnis::Gespeichert;
}

QString AdministratorLoeschenText()
{
    return QStringLiteral("Der Benutzer '01' (= Administrator) kann nicht gelöscht werden!");
}

bool BenutzerLoeschen(const Administratorfreigabe&, int16_t nummer)
{
    // False is returned for user 1 only, the case AdministratorLoeschenText explains.
    if (nummer == 1)
        return false;
    if (nummer < 1 || nummer > 99)
        return true;
    // The user is blanked rather than removed: name and password become empty and the settings
    // return to the default, so the number can be given again.
    const QString einstellungen = OrdnerBenutzer::StandardEinstellungen();
    OrdnerBenutzer::OrdnerBenutzerSchreiben(nummer, OrdnerBenutzer::kUnveraendert, QString(), QString(), einstellungen,
                                            OrdnerBenutzer::kAllgemeinesUnveraendert);
    gBenutzerName[size_t(nummer)].clear();
    gBenutzerSchutzwort[size_t(nummer)].clear();
    gBenutzerEinstellungen[size_t(nummer)] = einstellungen;
    return true;
}

void OhneSchutzwortSetzen(const Administratorfreigabe&, bool an)
{
    const int16_t wert = an ? 1 : 0;
    // The switch is kept in the row of user 1; the markers leave its other values alone.
    OrdnerBenutzer::OrdnerBenutzerSchreiben(1, OrdnerBenutzer::kUnveraendert, OrdnerBenutzer::kUnveraendert,
                                            OrdnerBenutzer::kUnveraendert, OrdnerBenutzer::kUnveraendert, wert);
    gOhneSchutzwort = wert;
}

void GeneralschluesselSetzen(const Administratorfreigabe&, const QString& wort)
{
    // Trimmed and in capitals, because the login compares in capitals. An empty entry stores no
    // hash, so the default word applies again.
    const QString eingabe = vb::UCase(wort.trimmed());
    const QString hash = eingabe.isEmpty() ? QString() : basSchutzwort::SchutzwortVerschluesseln(eingabe);
    Datenbank db(gVerbindungAllgemeinDB);
    db.ausfuehren(QStringLiteral("UPDATE \"OrdnerBenutzer\" SET \"Generalschluessel\" = ? WHERE \"ID\" = 1"), {hash});
    gGeneralschluessel = hash;
}

} // namespace Benutzerverwaltung
