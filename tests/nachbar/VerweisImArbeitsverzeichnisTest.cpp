// A link inside the held working directory. Station A holds the shared directory (2770, the stations'
// group); then station B replaces "Kopien" or "IntSicherung" with a link, to a private directory of
// A's outside the shared one (a folder's database, its status file and a stand of A's own) or to a
// private directory of B's. The trial copy, its deletion, the work in the copy, a folder's deletion
// and the restore of an internal stand each refuse with a message that names the link, and what it
// leads to keeps every file with its bytes and its inode; the shared folder's database stays too.
#include "AndererBenutzer.h"
#include "ModalerKasten.h"
#include "Nachbar.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "admin/Anmeldung.h"
#include "admin/Ordnerverwaltung.h"
#include "admin/Ruecksicherung.h"
#include "app/Originalkopie.h"
#include "data/InterneSicherung.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/ZipArchiv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <map>
#include <thread>
#include <unistd.h>

using orvtest::Kindergebnis;

namespace {

QByteArray lokal(const QString& pfad) { return QFile::encodeName(pfad); }

// What a directory holds, by name: each file's bytes and inode, read as root.
std::map<QString, std::pair<QByteArray, ino_t>> inhalt(const QString& verzeichnis)
{
    std::map<QString, std::pair<QByteArray, ino_t>> s;
    for (const QFileInfo& fi : QDir(verzeichnis).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile f(fi.absoluteFilePath());
        struct stat st {};
        ::lstat(lokal(fi.absoluteFilePath()).constData(), &st);
        s[fi.fileName()] = {f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(kein Inhalt)"), st.st_ino};
    }
    return s;
}

// What the station does, as A, once the link stands; the refusal's text or "" when it did its work.
using Aktion = std::function<QString(const QString& wd)>;

QString abgefangen(const std::function<void()>& tun)
{
    try {
        tun();
    } catch (const std::exception& f) {
        return basFehler::Fehlertext(f);
    }
    return {};
}

const Aktion kNeueKopie = [](const QString&) { return abgefangen([] { Originalkopie::NeueKopieHerstellen(); }); };
const Aktion kKopieLoeschen = [](const QString&) { return abgefangen([] { Originalkopie::KopieLoeschen(); }); };
const Aktion kInDerKopie = [](const QString&) { return abgefangen([] { Originalkopie::Umschalten(true); }); };
const Aktion kOrdnerLoeschen = [](const QString&) {
    const auto freigabe = Anmeldepruefung::Pruefen(1, QStringLiteral("TEV72")).freigabe;
    if (!freigabe)
        return QStringLiteral("(keine Freigabe)");
    return abgefangen([&] { Ordnerverwaltung::OrdnerLoeschen(*freigabe, 1); });
};
const Aktion kStandZurueckholen = [](const QString& wd) {
    Ruecksicherung::Auftrag r;
    r.archiv = wd + InterneSicherung::Archivname(1, u'A', 2010);
    r.arbeitsverzeichnis = wd;
    r.jahr = 2010;
    r.archivOrdner = 1;
    const Ruecksicherung::Ergebnis e = Ruecksicherung::Wiederherstellen(r);
    return e == Ruecksicherung::Ergebnis::Fertig ? QString() : Ruecksicherung::Fehlermeldung(e, r.archiv, 1, r.nichtErsetzt);
};

struct Verweisfall {
    const char* aktion;
    const char* unter;  // the directory of the working directory the link takes the place of
    bool fremd;         // the link leads to B's private directory, else to A's
    Aktion tun;
    std::string name() const { return std::string(aktion) + "_" + unter + (fremd ? "_ZuFremdem" : "_ZuEigenem"); }
};
void PrintTo(const Verweisfall& f, std::ostream* os) { *os << f.name(); }

std::vector<Verweisfall> verweisfaelle()
{
    std::vector<Verweisfall> f;
    for (bool fremd : {false, true}) {
        f.push_back({"NeueKopie", "Kopien", fremd, kNeueKopie});
        f.push_back({"KopieLoeschen", "Kopien", fremd, kKopieLoeschen});
        f.push_back({"InDerKopieArbeiten", "Kopien", fremd, kInDerKopie});
        f.push_back({"OrdnerLoeschen", "Kopien", fremd, kOrdnerLoeschen});
        f.push_back({"OrdnerLoeschen", "IntSicherung", fremd, kOrdnerLoeschen});
        f.push_back({"StandZurueckholen", "IntSicherung", fremd, kStandZurueckholen});
    }
    return f;
}

class VerweisImArbeitsverzeichnis : public orvtest::Nachbarbasis, public ::testing::WithParamInterface<Verweisfall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        if (!orvtest::BenutzerwechselMoeglich())
            GTEST_SKIP() << "Die Stationen im geteilten Arbeitsverzeichnis brauchen andere Benutzer-IDs, also Root-Rechte.";
        ::chmod(lokal(arbeitsverzeichnis()).constData(), 0711);
    }

    // A private directory of `wer`'s (0700) with a folder of its own: database, status file and a stand.
    void privatesVerzeichnis(const QString& p, const orvtest::Benutzer& wer, const QString& wd)
    {
        QDir().mkpath(p);
        ASSERT_TRUE(QFile::copy(wd + QStringLiteral("LohnE1.mdb"), p + QStringLiteral("LohnE1.mdb")));
        QFile status(p + QStringLiteral("LohnE1.Dat"));
        ASSERT_TRUE(status.open(QIODevice::WriteOnly));
        status.write("private Statusdatei");
        status.close();
        ZipArchiv::Schreiben(p.chopped(1) + QStringLiteral("-E001A.SIC"),
                             {{QStringLiteral("LohnE1.mdb"), p + QStringLiteral("LohnE1.mdb")},
                              {QStringLiteral("LohnE1.Dat"), p + QStringLiteral("LohnE1.Dat")}});
        ASSERT_TRUE(QFile::copy(p.chopped(1) + QStringLiteral("-E001A.SIC"), p + QStringLiteral("E001A.SIC")));
        for (const QString& n : QDir(p).entryList(QDir::Files))
            (void)!::chown(lokal(p + n).constData(), wer.uid, wer.gid);
        (void)!::chown(lokal(p).constData(), wer.uid, wer.gid);
        ::chmod(lokal(p).constData(), 0700);
    }
};

} // namespace

TEST_P(VerweisImArbeitsverzeichnis, WirdAbgewiesenUndDasZielBleibt)
{
    const Verweisfall& fall = GetParam();
    const QString basis = arbeitsverzeichnis() + QStringLiteral("lauf/");
    const QString wd = basis + QStringLiteral("geteilt/");
    const QString eigen = basis + QStringLiteral("eigen/");
    const QString fremd = basis + QStringLiteral("fremd/");
    const QString heim = basis + QStringLiteral("heim/");
    QDir().mkpath(basis);
    ::chmod(lokal(basis).constData(), 0711);
    orvtest::GeteiltesVerzeichnis(wd, orvtest::kStationsgruppe, 02770);
    QDir().mkpath(heim);
    (void)!::chown(lokal(heim).constData(), orvtest::kStationA.uid, orvtest::kStationA.gid);

    // The folder as station A's start left it: its databases, its status file, a copy and a stand.
    basDatenbanken::DatenbankenFuerTestAnlegen(wd, 1, 2010);
    QDir().mkpath(wd + QStringLiteral("Kopien"));
    QDir().mkpath(wd + QStringLiteral("IntSicherung"));
    ASSERT_TRUE(QFile::copy(wd + QStringLiteral("LohnE1.mdb"), wd + QStringLiteral("Kopien/LohnE1.mdb")));
    // Written beside and copied in: the archive's writer takes no directory of root's in a group's.
    ZipArchiv::Schreiben(basis + QStringLiteral("E001A.SIC"), {{QStringLiteral("LohnE1.mdb"), wd + QStringLiteral("LohnE1.mdb")}});
    ASSERT_TRUE(QFile::copy(basis + QStringLiteral("E001A.SIC"), wd + InterneSicherung::Archivname(1, u'A', 2010)));
    privatesVerzeichnis(eigen, orvtest::kStationA, wd);
    privatesVerzeichnis(fremd, orvtest::kStationB, wd);
    for (const auto& [name, art] : orvtest::Verzeichnisstand(basis, {QStringLiteral("geteilt")})) {
        (void)!::chown(lokal(basis + name).constData(), orvtest::kStationA.uid, orvtest::kStationsgruppe);
        ::chmod(lokal(basis + name).constData(), art == 'd' ? 02770 : 0660);
    }
    gArbeitsverzeichnis = wd;
    gOrdner = 1;
    gBenutzer = 1;
    gAbrechnungsjahr = 2010;
    gDateipraefix = QStringLiteral("LohnE");
    gComputername = QStringLiteral("STATION-A");
    gVerbindungAllgemeinDB = wd + QStringLiteral("LohnAllgemein.mdb");
    gVerbindungOrdnerDB = wd + QStringLiteral("LohnE1.mdb");
    const QString ziel = fall.fremd ? fremd : eigen;
    const QString verweis = wd + QString::fromUtf8(fall.unter);
    const auto ordnerVorher = inhalt(wd).at(QStringLiteral("LohnE1.mdb"));

    // B lays the link once A holds the directory.
    int gehaltenMeldung[2], weiter[2], bericht[2];
    ASSERT_EQ(::pipe(gehaltenMeldung), 0);
    ASSERT_EQ(::pipe(weiter), 0);
    ASSERT_EQ(::pipe(bericht), 0);
    std::map<QString, std::pair<QByteArray, ino_t>> zielVorher;
    bool gelegt = false;
    std::thread nachbar([&] {
        char c;
        if (::read(gehaltenMeldung[0], &c, 1) != 1)
            return;
        gelegt = QDir(verweis).removeRecursively() && ::symlink(lokal(ziel.chopped(1)).constData(), lokal(verweis).constData()) == 0
                 && ::lchown(lokal(verweis).constData(), orvtest::kStationB.uid, orvtest::kStationsgruppe) == 0;
        zielVorher = inhalt(ziel);
        (void)!::write(weiter[1], "w", 1);
    });
    const Kindergebnis k = orvtest::AlsBenutzer(
        orvtest::kStationA,
        [&] {
            ::close(bericht[0]);
            qputenv("HOME", lokal(heim));
            QStringList meldungen;
            vb::MsgBoxResponderSetzen(orvtest::WieModal([&](const vb::MsgBoxAufruf& a) {
                meldungen << a.text;
                return vb::MsgBoxStandardantwort(a.stil);
            }));
            const bool gehalten = Ortsrechte::ArbeitsverzeichnisHalten(wd);
            char c;
            (void)!::write(gehaltenMeldung[1], "h", 1);
            (void)!::read(weiter[0], &c, 1);
            const QString nein = gehalten ? fall.tun(wd) : QStringLiteral("(nicht gehalten)");
            meldungen << nein;
            const QByteArray text = meldungen.join(QChar(0x1e)).toUtf8();
            (void)!::write(bericht[1], text.constData(), size_t(text.size()));
            ::close(bericht[1]);
            return !nein.isEmpty();
        },
        60);
    ::close(gehaltenMeldung[1]);
    nachbar.join();
    ::close(bericht[1]);
    const QString meldungen = QString::fromUtf8(orvtest::AllesLesen(bericht[0]));
    for (int fd : {gehaltenMeldung[0], weiter[0], weiter[1], bericht[0]})
        ::close(fd);

    ASSERT_TRUE(gelegt);
    EXPECT_EQ(k, Kindergebnis::Ja) << "nicht abgewiesen: " << meldungen.toStdString();
    EXPECT_TRUE(meldungen.contains(QDir::toNativeSeparators(verweis)) && meldungen.contains(QStringLiteral("Verweis")))
        << meldungen.toStdString();
    EXPECT_EQ(inhalt(ziel), zielVorher);
    EXPECT_EQ(inhalt(wd).at(QStringLiteral("LohnE1.mdb")), ordnerVorher);
}

INSTANTIATE_TEST_SUITE_P(Unterverzeichnisse, VerweisImArbeitsverzeichnis, ::testing::ValuesIn(verweisfaelle()),
                         [](const ::testing::TestParamInfo<Verweisfall>& i) { return i.param.name(); });
