// The drive and directory lists of the windows that pick a directory.
#include "OrvTest.h"

#include "Formulare/Verzeichnisliste.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "platform/Pfade.h"

#include <QComboBox>
#include <QDir>

class VerzeichnislisteTest : public orvtest::OrvTest {};

TEST_F(VerzeichnislisteTest, UnlesbaresLaufwerkWirdGemeldetUndZurueckgestellt)
{
    QDir().mkpath(pfad(QStringLiteral("c/Daten")));
    Pfade::LaufwerkstabelleSetzen({{u'C', pfad(QStringLiteral("c")), Pfade::Laufwerksart::Festplatte},
                                   {u'X', pfad(QStringLiteral("gibtsnicht")), Pfade::Laufwerksart::Netz}});
    gLaufwerke[0].clear();
    Verzeichnisliste liste;
    liste.LaufwerkeFuellen();
    liste.LaufwerkZeigen(u'C');
    ASSERT_TRUE(liste.VerzeichnisZeigen(pfad(QStringLiteral("c/Daten"))));
    EXPECT_EQ(liste.Verzeichnis(), pfad(QStringLiteral("c/Daten/")));

    EXPECT_FALSE(liste.LaufwerkWechseln(u'X'));
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{QStringLiteral("Auf das Laufwerk 'X:\\' kann nicht zugegriffen werden. Eventuell Diskette einlegen "
                                         "und diesen Vorgang wiederholen.")});
    EXPECT_EQ(liste.Laufwerk(), QChar(u'C'));
    EXPECT_EQ(liste.Verzeichnis(), pfad(QStringLiteral("c/Daten/")));

    m_meldungen->leeren();
    EXPECT_TRUE(liste.LaufwerkWechseln(u'C'));
    EXPECT_EQ(liste.Verzeichnis(), pfad(QStringLiteral("c/")));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}
