// A folder database this program cannot use, found at the first opening: its upgrade fails, or a
// newer program wrote it. The opening says why and the program stays up with only the way to a
// stand or a backup; stand A brought back through "Ordner, Drucker, Daten rückholen" opens the
// folder and gives every menu back.
#include "Dateien.h"
#include "Hauptfenstertest.h"

#include "Formulare/Fensterverwaltung.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/basOrdnerOeffnen.h"
#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "data/basDatenbanken.h"
#include "data/Ordnerdatenbankpruefung.h"
#include "platform/Satzdatei.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

using namespace Hauptmenue;

namespace {

struct Unbrauchbar {
    const char* name;
    std::function<void(const QString& db)> verderben;
    std::function<QString(const QString& db)> meldung;
    bool unveraendert;  // the file stays byte for byte until the stand comes back
};
void PrintTo(const Unbrauchbar& f, std::ostream* os) { *os << f.name; }

std::vector<Unbrauchbar> faelle()
{
    return {
        {"AnpassungScheitert",
         [](const QString& db) {
             Datenbank(db).ausfuehren(QStringLiteral("UPDATE \"DBVersion\" SET \"DBVersion\" = ?"),
                                      {int(basDatenbanken::kOrdnerDBVersion - 1)});
             basDatenbanken::FehlerhakenSetzen([](const QString& stelle) {
                 if (stelle == QStringLiteral("Aktualisieren:%1").arg(basDatenbanken::kOrdnerDBVersion))
                     throw DatenbankFehler(QStringLiteral("abgebrochen"));
             });
         },
         [](const QString&) { return QStringLiteral("Die Datenbank-Anpassung ist fehlgeschlagen bitte starten Sie Orv-Lohn nochmals!"); },
         false},
        {"NeuereVersion",
         [](const QString& db) { Datenbank(db).ausfuehren(QStringLiteral("UPDATE \"DBVersion\" SET \"DBVersion\" = 99")); },
         [](const QString& db) { return basDatenbanken::NeuereOrdnerDBText(db, 99); }, true},
    };
}

class OrdnerUnbrauchbar : public orvtest::HauptfensterTest, public ::testing::WithParamInterface<Unbrauchbar> {
protected:
    void TearDown() override
    {
        basDatenbanken::FehlerhakenSetzen({});
        HauptfensterTest::TearDown();
    }
};

} // namespace

TEST_P(OrdnerUnbrauchbar, MeldungUndDerWegZumStandBleibtOffen)
{
    const Unbrauchbar& fall = GetParam();
    const QString db = pfad(QStringLiteral("LohnE1.mdb"));
    orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("IntSicherung")));
    Satzdatei(pfad(QStringLiteral("LohnE1.Dat")), 192).aendern(1, [](QByteArray& s) { s[0] = 1; });
    InterneSicherung::Schreiben(arbeitsverzeichnis(), 1, 2010, u'A');
    fall.verderben(db);
    const QByteArray vorher = orvtest::Dateiinhalt(db);

    // The program stays up after the message, with no folder loaded.
    frmInhalt* h = hauptfensterOeffnen();
    // The program registers its windows before the start; here they came after it, so the menu
    // is set again as the start left it.
    h->ZustandAnwenden(HauptfensterZustand());
    EXPECT_EQ(m_meldungen->texte(), QStringList{fall.meldung(db)});
    m_meldungen->leeren();
    EXPECT_TRUE(basOrdnerOeffnen::OrdnerGesperrt());
    if (fall.unveraendert) {
        EXPECT_EQ(orvtest::Dateiinhalt(db), vorher);
    }
    // Nothing that works on the folder, but the way to its stands.
    EXPECT_FALSE(Erreichbar(kLaufend, Laufend::Stammdaten));
    EXPECT_FALSE(Erreichbar(kNeubeginn, Neubeginn::Firmenstammdaten));
    EXPECT_FALSE(Erreichbar(kAblage, Ablage::DatenExternSichern));
    QAction* laufend = h->findChild<QAction*>(QStringLiteral("mnuMain(%1)").arg(Kopf::Laufend));
    ASSERT_NE(laufend, nullptr);
    EXPECT_FALSE(laufend->isEnabled());
    QAction* rueckholen = h->findChild<QAction*>(QStringLiteral("mnuAblage(%1)").arg(Ablage::OrdnerDruckerDaten));
    ASSERT_NE(rueckholen, nullptr);
    ASSERT_TRUE(rueckholen->isEnabled());
    rueckholen->trigger();
    QWidget* ordner = Fensterverwaltung::Geladen(QStringLiteral("frmOrdner"));
    ASSERT_NE(ordner, nullptr);
    ordner->findChild<QTabWidget*>(QStringLiteral("tabOrdner"))->setCurrentIndex(2);
    ordner->findChild<QTabWidget*>(QStringLiteral("tabDatensicherung"))->setCurrentIndex(1);
    auto* standA = ordner->findChild<QPushButton*>(QStringLiteral("cmdWiederherstellenA"));
    ASSERT_NE(standA, nullptr);
    ASSERT_TRUE(standA->isEnabled());
    m_meldungen->antworte(vb::vbYes);
    standA->click();
    EXPECT_EQ(m_meldungen->texte().value(1), QStringLiteral("Stand A der internen Datensicherung wiederhergestellt!"))
        << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    m_meldungen->leeren();

    // The window's closing opened the stand: the folder is there and so is every menu.
    EXPECT_FALSE(basOrdnerOeffnen::OrdnerGesperrt());
    EXPECT_TRUE(Erreichbar(kLaufend, Laufend::Stammdaten));
    EXPECT_TRUE(Erreichbar(kAblage, Ablage::DatenExternSichern));
    EXPECT_TRUE(laufend->isEnabled());
    Datenbank offen(db);
    EXPECT_EQ(basDatenbanken::OrdnerDBVersionLesen(offen), basDatenbanken::kOrdnerDBVersion);
}

INSTANTIATE_TEST_SUITE_P(Faelle, OrdnerUnbrauchbar, ::testing::ValuesIn(faelle()),
                         [](const auto& info) { return std::string(info.param.name); });
