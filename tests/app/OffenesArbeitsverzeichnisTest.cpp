// The start works only in a directory that nobody but the user or the stations' group may change:
// one that users outside the stations may write is refused with a message that names it and how to
// share it instead, and the start goes on to the next directory as for one it cannot reach. A
// directory of the program's inside it that someone else made first is refused the same way. The
// directory the program makes by default is the user's only, whatever the umask.
#include "Namensfalle.h"
#include "AndererBenutzer.h"
#include "OrvTest.h"
#include "StartTestbasis.h"

#include "Grundlagen/basKontext.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "app/Hauptmenue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray lokal(const QString& pfad) { return QFile::encodeName(pfad); }

QString abgelehnt(const QString& verzeichnis)
{
    return QStringLiteral("Das Arbeitsverzeichnis ") + verzeichnis
           + QStringLiteral(" kann jeder Benutzer dieses Rechners ändern. Orv-Lohn arbeitet nur in einem Verzeichnis, das nur "
                            "Sie oder die Gruppe der Stationen ändern dürfen (z. B. chmod o-w, Gruppe der Stationen mit chmod "
                            "g+ws).");
}

class OffenesArbeitsverzeichnis : public orvtest::StartTestbasis {
protected:
    void TearDown() override
    {
        frmInhalt::schliessen();
        StartTestbasis::TearDown();
    }
    // A working directory of the test with `rechte`, the only entry (0).
    QString verzeichnis(const QString& name, mode_t rechte)
    {
        const QString v = pfad(name + QStringLiteral("/"));
        EXPECT_TRUE(QDir().mkpath(v));
        EXPECT_EQ(::chmod(lokal(v).constData(), rechte), 0);
        einstellen(QStringLiteral("Arbeitsverzeichnis0"), QStringLiteral("Lokal#") + v + QStringLiteral("#1#1#1#####"));
        return v;
    }
};

} // namespace

TEST_F(OffenesArbeitsverzeichnis, VerzeichnisseDieAndereAendernDuerfenWerdenAbgelehnt)
{
    // 3770 is refused for another reason: the sticky bit would let no station replace another's
    // files (a restore, a stand, the compaction at the month change would stop half way).
    const struct {
        mode_t rechte;
        bool angenommen;
    } faelle[] = {{0777, false}, {01777, false}, {02777, false}, {03777, false},
                  {0700, true},  {02770, true},  {02775, true},  {03770, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.rechte));
        m_meldungen->leeren();
        frmInhalt::schliessen();
        const QString v = verzeichnis(QStringLiteral("arbeit%1").arg(f.rechte, 0, 8), f.rechte);
        EXPECT_EQ(basStart::Main(), f.angenommen) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
        if (f.angenommen) {
            EXPECT_EQ(gArbeitsverzeichnis, v);
            EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
            orvtest::NamensfalleBeiseite selbst;
            EXPECT_TRUE(QFileInfo::exists(v + QStringLiteral("LohnAllgemein.mdb")));
        } else {
            ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
            EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(
                f.rechte == 03770 ? QStringLiteral("Das Arbeitsverzeichnis ") + v + QStringLiteral(" hat das Sticky-Bit")
                                  : abgelehnt(v)))
                << m_meldungen->meldungen()[0].text.toStdString();
            EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
            // Nothing was made in it.
            EXPECT_TRUE(QDir(v).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        }
    }
}

// As for a directory the start cannot reach: the message, then the next entry.
TEST_F(OffenesArbeitsverzeichnis, DerStartGehtZumNaechstenVerzeichnis)
{
    const QString offen = verzeichnis(QStringLiteral("offen"), 01777);
    const QString zweit = pfad(QStringLiteral("zweit/"));
    einstellen(QStringLiteral("Arbeitsverzeichnis1"), QStringLiteral("Zweit#") + zweit + QStringLiteral("#1#1#1#####"));
    ASSERT_TRUE(basStart::Main()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(gArbeitsverzeichnis, zweit);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              abgelehnt(offen) + QStringLiteral("\n\nVersuche den Einstieg in das Arbeitsverzeichnis ") + zweit + QStringLiteral("."));
    EXPECT_EQ(einstellung(QStringLiteral("AktuellesArbeitsverzeichnis")), QStringLiteral("1"));
}

// Another user's "IntSicherung" (or one everybody may change), made before the first start, is not
// used: the start ends with the message, nothing goes into it.
TEST_F(OffenesArbeitsverzeichnis, FremdesUnterverzeichnisWirdAbgelehnt)
{
    const bool andere = orvtest::BenutzerwechselMoeglich();
    const struct {
        const char* name;
        mode_t rechte;
        bool fremd;
    } faelle[] = {{"FuerAlle", 0777, false}, {"EinesAnderen", 0755, true}};
    for (const auto& f : faelle) {
        if (f.fremd && !andere)
            continue;
        SCOPED_TRACE(f.name);
        m_meldungen->leeren();
        frmInhalt::schliessen();
        const QString v = verzeichnis(QString::fromLatin1(f.name), 0700);
        const QString unter = v + QStringLiteral("IntSicherung");
        ASSERT_TRUE(QDir().mkpath(unter));
        ASSERT_EQ(::chmod(lokal(unter).constData(), f.rechte), 0);
        if (f.fremd) {
            ASSERT_EQ(::chown(lokal(unter).constData(), orvtest::kAussenstehender.uid, orvtest::kBenutzergruppe), 0);
        }
        EXPECT_FALSE(basStart::Main());
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
        EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(
            QStringLiteral("Das Verzeichnis %1 im Arbeitsverzeichnis gehört weder Ihnen noch der Gruppe der Stationen").arg(unter)))
            << m_meldungen->meldungen()[0].text.toStdString();
        EXPECT_TRUE(QDir(unter).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(v + QStringLiteral("LohnAllgemein.mdb")));
    }
}

// Under a umask of 002 (a primary group all users share) the default directory is still the user's
// only, and so is what the start makes in it.
TEST_F(OffenesArbeitsverzeichnis, StandardverzeichnisNurFuerDenBenutzer)
{
    const mode_t vorher = ::umask(002);
    const bool gestartet = basStart::Main();
    ::umask(vorher);
    ASSERT_TRUE(gestartet) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(gArbeitsverzeichnis, basStart::StandardArbeitsverzeichnis());
    orvtest::NamensfalleBeiseite selbst;
    struct stat s {};
    ASSERT_EQ(::stat(lokal(gArbeitsverzeichnis).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 07777, 0700u);
    for (const char* name : {"IntSicherung", "Kopien"}) {
        ASSERT_EQ(::stat(lokal(gArbeitsverzeichnis + QString::fromLatin1(name)).constData(), &s), 0);
        EXPECT_EQ(s.st_mode & 07777, 0700u) << name;
    }
    ASSERT_EQ(::stat(lokal(gArbeitsverzeichnis + QStringLiteral("LohnAllgemein.mdb")).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 07777, 0600u);
}
