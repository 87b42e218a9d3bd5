// The drive and directory lists of the windows that pick a directory.
#include "OrvTest.h"

#include "Formulare/Verzeichnisliste.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTreeWidget>

class VerzeichnislisteTest : public orvtest::OrvTest {};

TEST_F(VerzeichnislisteTest, UnlesbaresLaufwerkWirdGemeldetUndZurueckgestellt)
{
    QDir().mkpath(aussen(QStringLiteral("c/Daten")));
    Pfade::LaufwerkstabelleSetzen({{u'C', aussen(QStringLiteral("c")), Pfade::Laufwerksart::Festplatte},
                                   {u'X', aussen(QStringLiteral("gibtsnicht")), Pfade::Laufwerksart::Netz}});
    gLaufwerke[0].clear();
    Verzeichnisliste liste;
    liste.LaufwerkeFuellen();
    liste.LaufwerkZeigen(u'C');
    ASSERT_TRUE(liste.VerzeichnisZeigen(aussen(QStringLiteral("c/Daten"))));
    EXPECT_EQ(liste.Verzeichnis(), aussen(QStringLiteral("c/Daten/")));

    EXPECT_FALSE(liste.LaufwerkWechseln(u'X'));
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{QStringLiteral("Auf das Laufwerk 'X:\\' kann nicht zugegriffen werden. Eventuell Diskette einlegen "
                                         "und diesen Vorgang wiederholen.")});
    EXPECT_EQ(liste.Laufwerk(), QChar(u'C'));
    EXPECT_EQ(liste.Verzeichnis(), aussen(QStringLiteral("c/Daten/")));

    m_meldungen->leeren();
    EXPECT_TRUE(liste.LaufwerkWechseln(u'C'));
    EXPECT_EQ(liste.Verzeichnis(), aussen(QStringLiteral("c/")));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

// In the held working directory the list reads through the handles, so it walks no name of it by
// its path (the test main's trap stays silent), and a link put there is neither listed nor entered;
// outside it a link to a directory is one, as the clerk sees it.
TEST_F(VerzeichnislisteTest, ImArbeitsverzeichnisKeinVerweisUndKeinWegUeberDenNamen)
{
    const QString w = aussen(QStringLiteral("c/W/"));
    ASSERT_TRUE(QDir().mkpath(w + QStringLiteral("Kopien/Alt")));
    ASSERT_TRUE(QDir().mkpath(aussen(QStringLiteral("c/Privat/Innen"))));
    ASSERT_TRUE(QFile::link(aussen(QStringLiteral("c/Privat")), w + QStringLiteral("Fremd")));
    ASSERT_TRUE(QFile::link(aussen(QStringLiteral("c/Privat")), aussen(QStringLiteral("c/Verweis"))));
    Pfade::LaufwerkstabelleSetzen({{u'C', aussen(QStringLiteral("c")), Pfade::Laufwerksart::Festplatte}});
    gLaufwerke[0].clear();
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(w));
    Verzeichnisliste liste;
    liste.LaufwerkeFuellen();
    liste.LaufwerkZeigen(u'C');
    ASSERT_TRUE(liste.VerzeichnisZeigen(w + QStringLiteral("Kopien")));
    EXPECT_EQ(liste.Verzeichnis(), w + QStringLiteral("Kopien/"));
    auto* baum = qobject_cast<QTreeWidget*>(liste.path());
    ASSERT_NE(baum, nullptr);
    auto zeilen = [](const QTreeWidgetItem* e) {
        QStringList t;
        for (int i = 0; i < e->childCount(); ++i)
            t << e->child(i)->text(0);
        return t;
    };
    QStringList oben;
    const QTreeWidgetItem* wZeile = nullptr;
    for (int i = 0; i < baum->topLevelItemCount(); ++i) {
        oben << baum->topLevelItem(i)->text(0);
        if (baum->topLevelItem(i)->text(0) == QLatin1String("W"))
            wZeile = baum->topLevelItem(i);
    }
    EXPECT_EQ(oben, (QStringList{QStringLiteral("Privat"), QStringLiteral("Verweis"), QStringLiteral("W")}));
    ASSERT_NE(wZeile, nullptr);
    EXPECT_EQ(zeilen(wZeile), QStringList{QStringLiteral("Kopien")});
    EXPECT_EQ(zeilen(wZeile->child(0)), QStringList{QStringLiteral("Alt")});
    // Shown by its name, the link is no directory of the list's.
    EXPECT_FALSE(liste.VerzeichnisZeigen(w + QStringLiteral("Fremd")));
    EXPECT_EQ(liste.Verzeichnis(), w + QStringLiteral("Kopien/"));
    Ortsrechte::ArbeitsverzeichnisLoslassen();
}
