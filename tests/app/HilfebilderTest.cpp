// The figures of the help texts as the figure writer (orv_lohnbilder) takes them from the program's
// windows on the sample folder: every figure the texts reference has a window, except those of
// the installation and first use, which no window of the program shows; a window's own figures
// come from that window (in its open mode, on its page), and the picture of a view is the window.
#include "Golden.h"
#include "Hauptfenstertest.h"

#include "app/Hilfebilder.h"
#include "help/Abbildungsquellen.h"
#include "help/basHilfeLohn.h"

#include <QDir>
#include <QFile>

namespace {

class HilfebilderTest : public orvtest::HauptfensterTest {};

TEST_F(HilfebilderTest, JedeAbbildungHatEinFensterAusserDenenDerInstallation)
{
    hauptfensterOeffnen();
    QFile t(QDir(orvtest::Testquellen()).filePath(QStringLiteral("../help/Abbildungen.tsv")));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly)) << t.fileName().toStdString();
    const auto ansichten = Hilfebilder::AnsichtenSammeln();
    m_meldungen->leeren();
    const auto plan = Abbildungsquellen::Planen(Abbildungsquellen::TabelleLesen(QString::fromUtf8(t.readAll())), ansichten);

    std::set<int> alle;
    for (const auto& s : basHilfeLohn::AlleSchluessel())
        for (int n : Abbildungsquellen::Nummern(basHilfeLohn::Rohtext(s.kapitel, s.abschnitt, s.thema)))
            alle.insert(n);
    EXPECT_GT(alle.size(), 200u);
    // "Installation" (1001, 1002), "Ordner und Betriebe" (1011), "Erstmalige Bedienung" (1027).
    EXPECT_EQ(plan.ohneFenster, (std::set<int>{1001, 1002, 1011, 1027}));
    QStringList ohne;
    for (int n : alle)
        if (!plan.quellen.count(n) && !plan.ohneFenster.count(n))
            ohne << QString::number(n);
    EXPECT_TRUE(ohne.isEmpty()) << ohne.join(u' ').toStdString();

    // The yearly declarations' figures show the municipal-tax window in its yearly mode, the
    // minimum-data figures the list of registrations.
    EXPECT_EQ(plan.quellen.at(8521), (Abbildungsquellen::Quelle{QStringLiteral("frmGemeinde"), -1, 1}));
    EXPECT_EQ(plan.quellen.at(7050).fenster, QStringLiteral("frmAvisoMeldungen"));
    EXPECT_EQ(plan.quellen.at(4045).fenster, QStringLiteral("frmStammdaten"));
    EXPECT_EQ(plan.quellen.at(5020).fenster, QStringLiteral("frmAbrechnung"));

    const QImage bild = Hilfebilder::Abgreifen(plan.quellen.at(8521));
    m_meldungen->leeren();
    ASSERT_FALSE(bild.isNull());
    EXPECT_GT(bild.width(), 300);
    EXPECT_GT(bild.height(), 200);
}

} // namespace
