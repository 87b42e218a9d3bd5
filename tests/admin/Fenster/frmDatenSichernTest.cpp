// The external backup window through its controls: the proposed directory, the tape switch, the
// backup with its questions and refusals.
#include "../AdminTestbasis.h"
#include "Sperrbeobachter.h"
#include "Dateien.h"

#include "admin/ExterneSicherung.h"
#include "admin/Fenster/frmDatenSichern.h"
#include "Formulare/Verzeichnisliste.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Pfade.h"
#include "platform/Satzdatei.h"
#include "platform/ZipArchiv.h"

#include <QApplication>
#include <QFileInfo>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

using namespace admintest;

namespace {

class frmDatenSichernTest : public AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        // Drive C is the clerk's disk outside the working directory: the backup goes where he names it.
        QDir().mkpath(aussen(QStringLiteral("sicher")));
        QDir().mkpath(aussen(QStringLiteral("DatenLohn/x")));
        Satzdatei(pfad(QStringLiteral("LohnE1.Dat")), 192).aendern(1, [](QByteArray& s) { s[0] = 1; });
        Pfade::LaufwerkstabelleSetzen({{u'C', aussen().chopped(1), Pfade::Laufwerksart::Festplatte}});
        gRegistryAbschnitt = QStringLiteral("Orv-Lohn-test");
        gDateipraefix = QStringLiteral("LohnE");
        gAbrechnungsjahr = 2010;
        gVerbindungOrdnerDB = pfad(QStringLiteral("LohnE1.mdb"));
        Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("ExterneDatensicherung"),
                                          QStringLiteral("C:\\sicher"));
    }
    frmDatenSichern* oeffnen()
    {
        m_sperre.merken();
        m_f = std::make_unique<frmDatenSichern>();
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_f.get()));
        return m_f.get();
    }
    void sichern() { QTest::mouseClick(m_f->findChild<QPushButton*>(QStringLiteral("cmdSichern")), Qt::LeftButton); }
    std::unique_ptr<frmDatenSichern> m_f;
    orvtest::Sperrbeobachter m_sperre;
};

} // namespace

TEST_F(frmDatenSichernTest, SichertInsGemerkteVerzeichnisUndFragtAmSelbenTagVorDemErsetzen)
{
    oeffnen();
    const QString archiv = aussen(QStringLiteral("sicher/LohnE001, Stand 15.03.2010.SIC"));
    EXPECT_EQ(m_f->Ablage(), archiv);
    EXPECT_EQ(m_f->findChild<QLabel*>(QStringLiteral("lblAblage_Sicherung"))->text(), QDir::toNativeSeparators(archiv));
    sichern();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Die Datensicherung wurde wie gewünscht durchgeführt!")});
    EXPECT_FALSE(m_f->isVisible());
    EXPECT_EQ(ZipArchiv::Namen(archiv), (QStringList{QStringLiteral("LohnE1.mdb"), QStringLiteral("LohnE1.Dat")}));
    EXPECT_EQ(m_sperre.gesperrt(), 1);
    EXPECT_EQ(m_sperre.freigegeben(), 1);
    const QByteArray erstes = orvtest::Dateiinhalt(archiv);

    // The same day again: the question, and No writes nothing.
    m_meldungen->leeren();
    oeffnen();
    m_meldungen->antworte(vb::vbNo);
    sichern();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->texte().value(0).endsWith(QStringLiteral("' existiert bereits in diesem Verzeichnis. Soll diese "
                                                                      "überschrieben werden?")));
    EXPECT_TRUE(m_f->isVisible());
    EXPECT_EQ(orvtest::Dateiinhalt(archiv), erstes);
}

TEST_F(frmDatenSichernTest, VerbotenesVerzeichnisUndBandschalter)
{
    oeffnen();
    // The tape switch writes bytes 28 and 29 of the status file at once.
    m_f->findChild<QCheckBox*>(QStringLiteral("chkBand"))->click();
    EXPECT_TRUE(ExterneSicherung::Bandsicherung(pfad(QStringLiteral("LohnE1.Dat"))));

    m_f->findChild<Verzeichnisliste*>()->VerzeichnisZeigen(aussen(QStringLiteral("DatenLohn/x")));
    sichern();
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{QStringLiteral("Bitte wählen Sie einen gültigen Pfad. Eine Sicherung im Verzeichnis 'DatenLohn' ist "
                                         "nicht erlaubt!")});
    EXPECT_TRUE(m_f->isVisible());
    EXPECT_EQ(m_sperre.gesperrt(), 0);

    // On reopening the switch shows as stored.
    m_meldungen->leeren();
    oeffnen();
    EXPECT_TRUE(m_f->findChild<QCheckBox*>(QStringLiteral("chkBand"))->isChecked());
}

// A directory the backup cannot write to is named with the reason; it is no floppy disk in drive
// "c:". As root a read-only file system stands for the refusal (root may write where the
// permissions forbid it), otherwise a directory without write permission.
TEST_F(frmDatenSichernTest, NichtBeschreibbaresZielNenntVerzeichnisUndGrund)
{
    const QString ziel = aussen(QStringLiteral("gesperrt"));
    ASSERT_TRUE(QDir().mkpath(ziel));
    QString grund;
    struct Aushaengen {
        QByteArray punkt;
        ~Aushaengen()
        {
            if (!punkt.isEmpty())
                ::umount2(punkt.constData(), MNT_DETACH);
        }
    } aushaengen;
    if (::geteuid() == 0) {
        const QByteArray punkt = QFile::encodeName(ziel);
        if (::mount("tmpfs", punkt.constData(), "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV, "size=16k") != 0)
            GTEST_SKIP() << "a read-only tmpfs cannot be mounted here: " << std::strerror(errno);
        aushaengen.punkt = punkt;
        grund = QStringLiteral("Der Datenträger ist schreibgeschützt.");
    } else {
        ASSERT_TRUE(QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        grund = QStringLiteral("Sie dürfen in dieses Verzeichnis nicht schreiben (Zugriff verweigert).");
    }
    oeffnen();
    m_f->findChild<Verzeichnisliste*>()->VerzeichnisZeigen(ziel);
    sichern();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->texte().value(0),
              QStringLiteral("In das Verzeichnis '") + ziel + QStringLiteral("' kann die Sicherung nicht geschrieben werden: ")
                  + grund + QStringLiteral("\n\nBitte wählen Sie ein Verzeichnis, in das Sie schreiben dürfen, und wiederholen Sie "
                                           "die Sicherung."));
    EXPECT_EQ(m_meldungen->meldungen().back().icon(), int(vb::vbCritical));
    EXPECT_TRUE(m_f->isVisible());
    EXPECT_EQ(m_sperre.gesperrt(), 0);
    if (::geteuid() != 0)
        QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {

// A directory that is there but takes no file (/proc) is not reported as missing: the message names
// the directory and why it takes no backup.
TEST_F(frmDatenSichernTest, ZielDasKeineDateiNimmtGibtEsDoch)
{
    const QString ziel = QStringLiteral("/proc");
    if (!QFileInfo(ziel).isDir())
        GTEST_SKIP() << "no /proc here";
    oeffnen();
    m_f->findChild<Verzeichnisliste*>()->VerzeichnisZeigen(ziel);
    sichern();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    const QString text = m_meldungen->texte().value(0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("In das Verzeichnis '/proc' kann die Sicherung nicht geschrieben werden: ")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("gibt es nicht"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Das Verzeichnis gibt es, es nimmt aber keine Datei an"))
                || text.contains(QStringLiteral("Zugriff verweigert")))
        << text.toStdString();
    EXPECT_EQ(m_sperre.gesperrt(), 0);
}

} // namespace
