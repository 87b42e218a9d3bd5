// Saving and deleting users, their rights in the settings string, the start switch.
#include "AdminTestbasis.h"

#include "admin/Benutzerverwaltung.h"
#include "admin/OrdnerBenutzer.h"

using namespace admintest;
using Benutzerverwaltung::Benutzerangaben;
using Benutzerverwaltung::Speicherergebnis;

namespace {

// Builds the set of locks from the numbers of the ticked boxes, counted from 0, and leaves the
// others open. The numbers used here run from 0 to 9, one for each area.
Benutzerverwaltung::Sperren sperren(std::initializer_list<int> boxen)
{
    Benutzerverwaltung::Sperren s{};
    for (int b : boxen)
        s[size_t(b)] = true;
    return s;
}

TEST_F(AdminTest, Benutzer5MitDreiGesperrtenBereichen)
{
    // The letters and digits behind the first ten positions are markers. They show which positions
    // a save rewrites and which it must leave alone.
    gBenutzerEinstellungen[5] = QStringLiteral("0000000000ABCDEFGHIJFX456789XY");
    Benutzerangaben a{5, QStringLiteral("Fünf"), QStringLiteral("PASS"), QStringLiteral("H"), sperren({0, 2, 7})};
    ASSERT_EQ(Benutzerverwaltung::BenutzerSpeichern(freigabe(), a), Speicherergebnis::Gespeichert);
    const QString e = gBenutzerEinstellungen[5];
    // Boxes 0, 2 and 7 become '1' in the first ten positions. Index 20 takes the salutation 'H'
    // and index 21 turns from 'X' to '0', while the markers at 10 to 19 and 22 to 29 stay.
    EXPECT_EQ(e, QStringLiteral("1010000100ABCDEFGHIJH0456789XY"));
    EXPECT_EQ(spalte(5, "Einstellungen").toString(), e);
    EXPECT_EQ(spalte(5, "Zuname").toString(), QStringLiteral("Fünf"));
    EXPECT_EQ(gBenutzerName[5], QStringLiteral("Fünf"));
    // Only the hash is stored, in memory as in the row.
    const QString gespeichert = spalte(5, "Schutzwort").toString();
    EXPECT_TRUE(basSchutzwort::IstSchutzwortHash(gespeichert));
    EXPECT_EQ(gBenutzerSchutzwort[5], gespeichert);
    // The password was saved as "PASS", yet "pass" is accepted, so upper and lower case make no
    // difference at login.
    EXPECT_TRUE(Anmeldepruefung::Gestatten(5, QStringLiteral("pass")));
    EXPECT_EQ(Benutzerverwaltung::SperrenAus(e), sperren({0, 2, 7}));

    // Any salutation but "H" gives "F"; the password kept when not retyped.
    a.herrFrau = QStringLiteral("F");
    // The new password is optional: no value keeps the stored one, an empty string removes it, and
    // a text replaces it.
    a.neuesSchutzwort.reset();
    ASSERT_EQ(Benutzerverwaltung::BenutzerSpeichern(freigabe(), a), Speicherergebnis::Gespeichert);
    EXPECT_EQ(gBenutzerEinstellungen[5].at(20), QLatin1Char('F'));
    EXPECT_EQ(spalte(5, "Schutzwort").toString(), gespeichert);
    // An emptied field removes the password.
    a.neuesSchutzwort = QString();
    ASSERT_EQ(Benutzerverwaltung::BenutzerSpeichern(freigabe(), a), Speicherergebnis::Gespeichert);
    EXPECT_EQ(spalte(5, "Schutzwort").toString(), QString());
    // Once the password is removed, the user logs in with an empty one.
    EXPECT_TRUE(Anmeldepruefung::Pruefen(5, QString()).angenommen);
}

TEST_F(AdminTest, NeunBereicheWerdenGespeichertZehnAbgelehnt)
{
    // Nine locks leave only area 9 open, which is the most a user may have. The string then begins
    // with nine '1' and one '0'.
    Benutzerangaben a{5, QStringLiteral("Fünf"), QString(), QStringLiteral("H"), sperren({0, 1, 2, 3, 4, 5, 6, 7, 8})};
    EXPECT_EQ(Benutzerverwaltung::BenutzerSpeichern(freigabe(), a), Speicherergebnis::Gespeichert);
    EXPECT_EQ(gBenutzerEinstellungen[5].left(10), QStringLiteral("1111111110"));
    a.sperren = sperren({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The name is changed together with the tenth lock so that a partial write would show. The row
    // still reads "Fünf" after the refusal.
    a.name = QStringLiteral("Anders");
    EXPECT_EQ(Benutzerverwaltung::BenutzerSpeichern(freigabe(), a), Speicherergebnis::AlleGesperrt);
    EXPECT_EQ(spalte(5, "Zuname").toString(), QStringLiteral("Fünf"));
    EXPECT_EQ(Benutzerverwaltung::Meldungstext(Speicherergebnis::AlleGesperrt),
              QStringLiteral("Sie haben irrtümlich alle Funktionen gesperrt!"));
}

TEST_F(AdminTest, AdministratorBrauchtSeinSchutzwortUndBleibt)
{
    const QString vorher = spalte(1, "Schutzwort").toString();
    // User 1 is the administrator. The empty string asks for the password to be removed, which is
    // allowed for user 5 above but refused here before the row is touched.
    Benutzerangaben a{1, QStringLiteral("Chefin"), QString(), QStringLiteral("F"), {}};
    EXPECT_EQ(Benutzerverwaltung::BenutzerSpeichern(freigabe(), a), Speicherergebnis::AdministratorOhneSchutzwort);
    EXPECT_EQ(spalte(1, "Schutzwort").toString(), vorher);
    // The stored password kept (the placeholder) is a password.
    a.neuesSchutzwort.reset();
    EXPECT_EQ(Benutzerverwaltung::BenutzerSpeichern(freigabe(), a), Speicherergebnis::Gespeichert);
    EXPECT_EQ(spalte(1, "Schutzwort").toString(), vorher);

    // Deleting reports false for user 1 and leaves the row as the save before it wrote it.
    EXPECT_FALSE(Benutzerverwaltung::BenutzerLoeschen(freigabe(), 1));
    EXPECT_EQ(spalte(1, "Zuname").toString(), QStringLiteral("Chefin"));
    EXPECT_EQ(Benutzerverwaltung::AdministratorLoeschenText(),
              QStringLiteral("Der Benutzer '01' (= Administrator) kann nicht gelöscht werden!"));
}

TEST_F(AdminTest, Benutzer5Loeschen)
{
    Benutzerangaben a{5, QStringLiteral("Fünf"), QStringLiteral("PASS"), QStringLiteral("H"), sperren({3})};
    ASSERT_EQ(Benutzerverwaltung::BenutzerSpeichern(freigabe(), a), Speicherergebnis::Gespeichert);
    // The folder's label lies in the same row as the user. It is written first so that the
    // deletion can be shown to leave it.
    OrdnerBenutzer::OrdnerBenutzerSchreiben(5, QStringLiteral("Ordner fünf"), OrdnerBenutzer::kUnveraendert,
                                            OrdnerBenutzer::kUnveraendert, OrdnerBenutzer::kUnveraendert, -1);
    // Deleting empties the user's fields and keeps the row. The settings go back to their default,
    // twenty '0', an 'H' at index 20 and nine more '0', in the row and in the global alike.
    ASSERT_TRUE(Benutzerverwaltung::BenutzerLoeschen(freigabe(), 5));
    EXPECT_EQ(spalte(5, "Zuname").toString(), QString());
    EXPECT_EQ(spalte(5, "Schutzwort").toString(), QString());
    EXPECT_EQ(spalte(5, "Einstellungen").toString(), QStringLiteral("00000000000000000000H000000000"));
    EXPECT_EQ(spalte(5, "Bezeichnung").toString(), QStringLiteral("Ordner fünf"));
    EXPECT_EQ(gBenutzerName[5], QString());
    EXPECT_EQ(gBenutzerSchutzwort[5], QString());
    EXPECT_EQ(gBenutzerEinstellungen[5], OrdnerBenutzer::StandardEinstellungen());
}

TEST_F(AdminTest, StartOhneSchutzwortWirdSofortGeschrieben)
{
    // The switch is one value for the whole program, kept in the row of user 1. Both directions
    // are written, and after each the row and the global must agree.
    Benutzerverwaltung::OhneSchutzwortSetzen(freigabe(), false);
    EXPECT_EQ(spalte(1, "Allgemeines").toInt(), 0);
    EXPECT_EQ(gOhneSchutzwort, 0);
    Benutzerverwaltung::OhneSchutzwortSetzen(freigabe(), true);
    EXPECT_EQ(spalte(1, "Allgemeines").toInt(), 1);
    EXPECT_EQ(gOhneSchutzwort, 1);
}

TEST_F(AdminTest, RechteWerdenStelleFuerStelleGelesen)
{
    // Each character is judged by itself: '1' and '9' lock their areas, while 'x' does not.
    // Positions missing from a short or empty string count as open.
    EXPECT_EQ(Benutzerverwaltung::SperrenAus(QStringLiteral("1x9")), sperren({0, 2}));
    EXPECT_EQ(Benutzerverwaltung::SperrenAus(QString()), sperren({}));
    // A short string is padded before positions 21 and 22 are written.
    EXPECT_EQ(Benutzerverwaltung::EinstellungenMit(QStringLiteral("11"), sperren({9}), QStringLiteral("h")),
              QStringLiteral("0000000001") + QString(10, QLatin1Char('0')) + QStringLiteral("F0") + QString(8, QLatin1Char('0')));
}

} // namespace
