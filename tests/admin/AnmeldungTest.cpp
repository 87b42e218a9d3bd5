// The login's password check and what closing the folder window applies to the context.
#include "AdminTestbasis.h"

#include "admin/Anmeldung.h"
#include "admin/Benutzerverwaltung.h"
#include "admin/OrdnerBenutzer.h"
#include "platform/Einstellungsspeicher.h"

#include <ostream>

using namespace admintest;

namespace {

// ---- The login table

enum class Gespeichert { Hash, Leer, KeinHash };

// One login attempt, judged twice on the same state: Pruefen decides `knopf` and `administrator`,
// Gestatten decides `gestattet`. The two can differ, so each has its own expected value.
struct Anmeldefall {
    const char* name;
    int benutzer;
    Gespeichert gespeichert;   // what the user's row holds (the password of the hash is "GEHEIM")
    const char* eingabe;       // as it stands in the field
    const char* generalschluessel;  // what the administrator set; nullptr or "" = nothing (the default word)
    bool knopf;                // "&Bedienung gestatten" enabled by the check
    bool administrator;        // tab 4 enabled
    bool gestattet;            // the button's own check admits
};

void PrintTo(const Anmeldefall& f, std::ostream* os) { *os << f.name; }

// Case does not matter to either check. A trailing blank does: Pruefen refuses it, while Gestatten
// admits it. A stored value that is not a hash lets nobody in, not even someone typing that very
// value, whereas an empty one accepts only empty input. The master word works for user 1 alone.
const Anmeldefall kAnmeldefaelle[] = {
    {"EigenesSchutzwort", 5, Gespeichert::Hash, "GEHEIM", nullptr, true, false, true},
    {"KleinGeschrieben", 5, Gespeichert::Hash, "geheim", nullptr, true, false, true},
    {"FalschesWort", 5, Gespeichert::Hash, "GEHEIMX", nullptr, false, false, false},
    {"LeerzeichenAmEnde", 5, Gespeichert::Hash, "GEHEIM ", nullptr, false, false, true},
    {"OhneSchutzwortLeereEingabe", 5, Gespeichert::Leer, "", nullptr, true, false, true},
    {"OhneSchutzwortMitEingabe", 5, Gespeichert::Leer, "X", nullptr, false, false, false},
    {"KeinHashLaesstNiemandenEin", 5, Gespeichert::KeinHash, "", nullptr, false, false, false},
    {"KeinHashAuchNichtSeinWort", 5, Gespeichert::KeinHash, "!", nullptr, false, false, false},
    {"AdministratorMitSchutzwort", 1, Gespeichert::Hash, "GEHEIM", nullptr, true, true, true},
    {"AdministratorGeneralschluessel", 1, Gespeichert::Hash, "TEV72", nullptr, true, true, true},
    {"Benutzer5Generalschluessel", 5, Gespeichert::Hash, "TEV72", nullptr, false, false, false},
    {"GeneralschluesselGeaendert", 1, Gespeichert::Hash, "NEU1", "NEU1", true, true, true},
    {"AlterGeneralschluesselGiltNichtMehr", 1, Gespeichert::Hash, "TEV72", "NEU1", false, false, false},
    {"GeneralschluesselAlsHash", 1, Gespeichert::Hash, "HASHWORT", "#hash", true, true, true},
    {"OhneFestlegungGiltDerMitgelieferte", 1, Gespeichert::Hash, "TEV72", "", true, true, true},
    {"OhneFestlegungLeereEingabe", 1, Gespeichert::Hash, "", "", false, false, false},
};

class Anmeldetabelle : public AdminTest, public ::testing::WithParamInterface<Anmeldefall> {};

TEST_P(Anmeldetabelle, KnopfReiterUndGestatten)
{
    const Anmeldefall& f = GetParam();
    const QString hash = basSchutzwort::SchutzwortVerschluesseln(QStringLiteral("GEHEIM"));
    // Only the memory copy is changed, not the row in the database, so the result depends on the
    // check reading the global array.
    gBenutzerSchutzwort[size_t(f.benutzer)] = f.gespeichert == Gespeichert::Hash  ? hash
                                              : f.gespeichert == Gespeichert::Leer ? QString()
                                                                                   : basSchutzwort::kKeinZugang;
    // The null test must come before the dereference. Null and an empty text both leave the global
    // as the fixture set it up, so the default word applies.
    if (f.generalschluessel && *f.generalschluessel) {
        const QString wert = QString::fromUtf8(f.generalschluessel);
        // The marker selects a different word; either way the global receives a hash, never the
        // plain text.
        gGeneralschluessel = basSchutzwort::SchutzwortVerschluesseln(wert == QLatin1String("#hash") ? QStringLiteral("HASHWORT") : wert);
    }
    const QString eingabe = QString::fromUtf8(f.eingabe);
    const Anmeldeergebnis e = Anmeldepruefung::Pruefen(f.benutzer, eingabe);
    EXPECT_EQ(e.angenommen, f.knopf);
    EXPECT_EQ(e.administrator, f.administrator);
    // The proof that administrator functions demand is handed out exactly when the login counts as
    // administrator. Callers must test for it before dereferencing.
    EXPECT_EQ(e.freigabe.has_value(), f.administrator);
    EXPECT_EQ(Anmeldepruefung::Gestatten(f.benutzer, eingabe), f.gestattet);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Anmeldetabelle, ::testing::ValuesIn(kAnmeldefaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdminTest, AdministratorMitDemSchutzwortDerNeuenInstallation)
{
    // The template's row 1 holds the hash of the default administrator password.
    EXPECT_TRUE(basSchutzwort::IstSchutzwortHash(gBenutzerSchutzwort[1]));
    // Uses the hash that the fixture loaded from the new database, so this covers the template row
    // and the load as well as the check.
    EXPECT_TRUE(Anmeldepruefung::Pruefen(1, QStringLiteral("KWOLT")).administrator);
    // The button's check drops blanks on both sides and ignores case.
    EXPECT_TRUE(Anmeldepruefung::Gestatten(1, QStringLiteral(" kwolt ")));
    EXPECT_FALSE(Anmeldepruefung::Pruefen(1, QStringLiteral("KWOL")).angenommen);
}

// The user's own settings file is no way into the administrator's login: a master word written
// there counts for nothing, the one the administrator set in the general database does.
TEST_F(AdminTest, GeneralschluesselNurAusDerAllgemeinenDatenbank)
{
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Vorgaben"), QStringLiteral("Generalschluessel"),
                                      QStringLiteral("HINTERTUER"));
    EXPECT_FALSE(Anmeldepruefung::Pruefen(1, QStringLiteral("HINTERTUER")).angenommen);
    EXPECT_FALSE(Anmeldepruefung::Gestatten(1, QStringLiteral("HINTERTUER")));
    // The default word still works, so the entry in the settings file neither adds a master word
    // nor replaces the current one.
    EXPECT_TRUE(Anmeldepruefung::Pruefen(1, QStringLiteral("TEV72")).administrator);

    // The helper freigabe() logs in with the default master word and dereferences the result, so
    // it can be used only while that word applies. After this call the test has to obtain its
    // proof with the new word instead. The lower-case input with a trailing blank is normalised
    // before hashing, as the upper-case login below shows.
    Benutzerverwaltung::GeneralschluesselSetzen(freigabe(), QStringLiteral("neu1 "));
    const QString gespeichert = spalte(1, "Generalschluessel").toString();
    EXPECT_TRUE(basSchutzwort::IstSchutzwortHash(gespeichert));
    EXPECT_FALSE(gespeichert.contains(QStringLiteral("NEU1")));
    // Table and memory copy are set in the same call; the next login sees the new word without a
    // reload.
    EXPECT_EQ(gGeneralschluessel, gespeichert);
    EXPECT_TRUE(Anmeldepruefung::Pruefen(1, QStringLiteral("NEU1")).administrator);
    EXPECT_TRUE(Anmeldepruefung::Gestatten(1, QStringLiteral(" neu1")));
    // A word that has been set replaces the default rather than standing beside it.
    EXPECT_FALSE(Anmeldepruefung::Pruefen(1, QStringLiteral("TEV72")).angenommen);
    // Changing the master word does not extend it to other users.
    EXPECT_FALSE(Anmeldepruefung::Pruefen(5, QStringLiteral("NEU1")).angenommen);

    // Emptied, the default word applies again.
    Benutzerverwaltung::GeneralschluesselSetzen(*Anmeldepruefung::Pruefen(1, QStringLiteral("NEU1")).freigabe, QString());
    // Emptying stores an empty text and not the hash of one, which is how the default is
    // recognised again.
    EXPECT_EQ(spalte(1, "Generalschluessel").toString(), QString());
    EXPECT_TRUE(Anmeldepruefung::Pruefen(1, QStringLiteral("TEV72")).administrator);
}

// ---- The closing table

struct Schliessfall {
    const char* name;
    // The state of the window at closing. The table fills it by position, so its initialisers
    // depend on the order of the members in Schliessstand.
    Anmeldung::Schliessstand stand;
    // Written to the global login flag before the check; `angemeldet` below is its expected value
    // afterwards.
    int16_t angemeldetVorher;
    bool aktuellerOrdnerGeloescht;  // folder 1 lost its description in the window
    bool keinOrdner;                // no folder has a description
    // Expected.
    Anmeldung::Schliessart art;
    // This and the following expectations are compared only when the window really closes. For
    // cases that ask back or stay open they have no effect.
    int16_t ordner;
    int16_t benutzer;
    int16_t angemeldet;
    bool ordnerOeffnen;
    // Whether the folder is recorded as the last one used in the user's settings. A first login
    // leaves the settings alone, even where the folder had to change.
    bool letzterOrdnerGeschrieben;
};

void PrintTo(const Schliessfall& f, std::ostream* os) { *os << f.name; }

using A = Anmeldung::Schliessart;
using S = Anmeldung::Schliessstand;

// Folders 1 (current), 3 and 7 have descriptions; user 1 is logged in unless said otherwise.
const Schliessfall kSchliessfaelle[] = {
    {"OrdnerfensterWechseltOrdner", S{1, false, true, 1, 1, 7, false, false}, 1, false, false, A::Schliessen, 7, 1, 1, true, true},
    {"OrdnerfensterGleicherOrdner", S{1, false, true, 1, 1, 1, false, false}, 1, false, false, A::Schliessen, 1, 1, 1, false, true},
    {"NachRueckholenNeuOeffnen", S{1, false, true, 1, 1, 1, true, false}, 1, false, false, A::Schliessen, 1, 1, 1, true, true},
    {"NeuerOrdnerOhneBezeichnungBleibtOffen", S{1, false, true, 1, 1, 9, false, true}, 1, false, false, A::BleibtOffen, 1, 1, 1, false, false},
    {"ErzwungenOhneAnmeldungFragt", S{0, true, false, 0, 1, 1, false, false}, 0, false, false, A::Nachfragen, 1, 1, 0, false, false},
    {"ErsteAnmeldungBehaeltOrdner", S{0, true, true, 0, 5, 7, false, false}, 0, false, false, A::Schliessen, 1, 5, 1, false, false},
    {"AnmeldungImBetriebWechselt", S{0, false, true, 1, 5, 7, false, false}, 1, false, false, A::Schliessen, 7, 5, 1, true, true},
    {"AnmeldefensterOhneAnmeldungVerlassen", S{0, false, false, 1, 5, 7, false, false}, 1, false, false, A::Schliessen, 1, 1, 1, false, false},
    {"AktuellerOrdnerGeloeschtImBetrieb", S{1, false, true, 1, 1, 1, false, false}, 1, true, false, A::Schliessen, 3, 1, 1, true, true},
    {"AktuellerOrdnerGeloeschtBeiErsterAnmeldung", S{0, true, true, 0, 1, 1, false, false}, 0, true, false, A::Schliessen, 3, 1, 1, true, false},
    {"KeinOrdnerMehr", S{0, false, false, 1, 1, 1, false, false}, 1, true, true, A::Schliessen, 1, 1, 1, true, true},
};

// Every case starts from folder 1 and user 1, which the fixture sets; the expected folder and user
// are to be read against that.
class Schliesstabelle : public AdminTest, public ::testing::WithParamInterface<Schliessfall> {};

TEST_P(Schliesstabelle, WasDasSchliessenAnwendet)
{
    const Schliessfall& f = GetParam();
    // Removes the names the fixture loaded, so that only the folders named below exist for the
    // code under test.
    for (int n = 1; n <= 200; ++n)
        gOrdnerBezeichnung[size_t(n)].clear();
    if (!f.keinOrdner) {
        gOrdnerBezeichnung[3] = QStringLiteral("Drei");
        gOrdnerBezeichnung[7] = QStringLiteral("Sieben");
        // With folder 1 gone, folders 3 and 7 remain and 3 is expected, the lower of the two. With
        // no folder left at all, the number stays 1 and the result reports it through keinOrdner.
        if (!f.aktuellerOrdnerGeloescht)
            gOrdnerBezeichnung[1] = QStringLiteral("Eins");
    }
    gAngemeldet = f.angemeldetVorher;
    gBenutzerName[5] = QStringLiteral("Fünf");
    // Taken before anything is applied, and for the user chosen in the window, who may differ from
    // the one logged in.
    const QString einstellungenVorher = gBenutzerEinstellungen[size_t(f.stand.benutzer)];

    // Deciding and applying are separate steps: Anwenden is called only after the check has
    // answered with closing. A wrong answer stops the test here, before any global is changed.
    ASSERT_EQ(Anmeldung::SchliessenPruefen(f.stand), f.art);
    if (f.art != A::Schliessen)
        return;
    // The choice in the window does not always win. User 5 with folder 7 stays in folder 1 at the
    // first login, moves to 7 when logging in during operation, and is dropped together with the
    // folder when the window is left without a login.
    const Anmeldung::Schliessergebnis r = Anmeldung::Anwenden(f.stand);
    EXPECT_EQ(gOrdner, f.ordner);
    EXPECT_EQ(gBenutzer, f.benutzer);
    EXPECT_EQ(gAngemeldet, f.angemeldet);
    EXPECT_EQ(r.ordnerOeffnen, f.ordnerOeffnen);
    EXPECT_EQ(r.keinOrdner, f.keinOrdner);
    // Filing is restricted only when the window was in mode 0 and was left without a successful
    // login.
    EXPECT_EQ(r.ablageEingeschraenkt, f.stand.modus == 0 && !f.stand.anmeldungOk);
    const QString einstellungen = gBenutzerEinstellungen[size_t(f.stand.benutzer)];
    if (f.letzterOrdnerGeschrieben) {
        // The last folder is kept inside the settings text. It must hold the folder finally in
        // use, not the one selected, and the table row must match the memory copy.
        EXPECT_EQ(OrdnerBenutzer::LetzterOrdner(einstellungen), f.ordner);
        EXPECT_EQ(spalte(f.stand.benutzer, "Einstellungen").toString(), einstellungen);
    } else {
        EXPECT_EQ(einstellungen, einstellungenVorher);
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, Schliesstabelle, ::testing::ValuesIn(kSchliessfaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdminTest, ArbeitsverzeichniseintragMitMehrAlsFuenfFeldern)
{
    // The parts are name, directory, folder, user and firm, followed by surplus fields. Rewriting
    // keeps the first two, replaces the three numbers and puts a fixed run of empty fields in
    // place of the rest, so x to v disappear. An entry with only two parts is filled up to the
    // same shape.
    const QString eintrag = QStringLiteral("Lokal#") + gArbeitsverzeichnis + QStringLiteral("#4#2#1#x#y#z#w#v");
    EXPECT_EQ(Anmeldung::ArbeitsverzeichnisEintrag(eintrag, 7, 5, 3),
              QStringLiteral("Lokal#") + gArbeitsverzeichnis + QStringLiteral("#7#5#3####"));
    EXPECT_EQ(Anmeldung::ArbeitsverzeichnisEintrag(QStringLiteral("Kurz#/x/"), 1, 1, 0), QStringLiteral("Kurz#/x/#1#1#0####"));

    // Only the entries of the working directory in use, in memory and in the settings.
    gArbeitsverzeichnisse[0] = eintrag;
    // Points to a different directory, so its numbers must stay as they are.
    gArbeitsverzeichnisse[1] = QStringLiteral("Anderes#/anderswo/#2#2#2####");
    // The same directory without its last character, the separator. It must still count as the one
    // in use, and the entry keeps its own spelling when it is rewritten.
    gArbeitsverzeichnisse[2] = QStringLiteral("OhneTrenner#") + gArbeitsverzeichnis.chopped(1) + QStringLiteral("#9#9#9");
    gOrdner = 7;
    gBenutzer = 5;
    gBetrieb = 3;
    // Names the settings section that the entries are written to; the read-back below has to use
    // the same one.
    gRegistryAbschnitt = QStringLiteral("Orv-Lohn-Test");
    Anmeldung::ArbeitsverzeichnisseSchreiben();
    const QString erwartet = QStringLiteral("Lokal#") + gArbeitsverzeichnis + QStringLiteral("#7#5#3####");
    EXPECT_EQ(gArbeitsverzeichnisse[0], erwartet);
    EXPECT_EQ(gArbeitsverzeichnisse[1], QStringLiteral("Anderes#/anderswo/#2#2#2####"));
    EXPECT_EQ(gArbeitsverzeichnisse[2],
              QStringLiteral("OhneTrenner#") + gArbeitsverzeichnis.chopped(1) + QStringLiteral("#7#5#3####"));
    EXPECT_EQ(Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("Arbeitsverzeichnis0")),
              erwartet);
    // An entry for another directory is not written to the settings either, so reading it gives an
    // empty text.
    EXPECT_EQ(Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("Arbeitsverzeichnis1")),
              QString());
}

TEST_F(AdminTest, ZeilenschreiberLaesstStricheUndMinusEinsStehen)
{
    // The markers mean "leave this column alone" and must not end up in the table as values: after
    // this call the row holds the standard settings and 0.
    OrdnerBenutzer::OrdnerBenutzerSchreiben(4, QStringLiteral("Vier"), OrdnerBenutzer::kUnveraendert, OrdnerBenutzer::kUnveraendert,
                                            OrdnerBenutzer::kUnveraendert, OrdnerBenutzer::kAllgemeinesUnveraendert);
    EXPECT_EQ(spalte(4, "Bezeichnung").toString(), QStringLiteral("Vier"));
    EXPECT_EQ(spalte(4, "Einstellungen").toString(), OrdnerBenutzer::StandardEinstellungen());
    EXPECT_EQ(spalte(4, "Allgemeines").toInt(), 0);
    // The reverse of the first call: the description is now the column left alone, and the others
    // get values. The earlier description must survive.
    OrdnerBenutzer::OrdnerBenutzerSchreiben(4, OrdnerBenutzer::kUnveraendert, QStringLiteral("Maier"), QString(),
                                            QStringLiteral("x"), 0);
    EXPECT_EQ(spalte(4, "Bezeichnung").toString(), QStringLiteral("Vier"));
    EXPECT_EQ(spalte(4, "Zuname").toString(), QStringLiteral("Maier"));
    EXPECT_EQ(spalte(4, "Einstellungen").toString(), QStringLiteral("x"));
    // The writer leaves the memory copies to its caller.
    EXPECT_NE(gOrdnerBezeichnung[4], QStringLiteral("Vier"));
}

} // namespace
