// The trap that every test runs with (tests/support/Namensfalle.cpp): while a working directory is
// held, each kind of call that reaches a name of it by its path is noted, whatever spelled the path,
// and so is a path through the held handle that walks a directory's name under it; a path through
// the handle kept for that directory is not. The test main fails a test that set it off; these cases
// read what it noted themselves and leave it empty.
#include "Namensfalle.h"

#include "platform/Ortsrechte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <functional>
#include <glob.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

QByteArray lokal(const QString& pfad) { return QFile::encodeName(pfad); }

struct Aufruf {
    const char* name;
    // The call on `pfad`, a name under the held directory as the program could spell it.
    std::function<void(const QByteArray& pfad)> machen;
};
void PrintTo(const Aufruf& a, std::ostream* os) { *os << a.name; }

const Aufruf kAufrufe[] = {
    {"open", [](const QByteArray& p) { const int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC); if (fd >= 0) ::close(fd); }},
    {"openat", [](const QByteArray& p) { const int fd = ::openat(AT_FDCWD, p.constData(), O_RDONLY | O_CLOEXEC); if (fd >= 0) ::close(fd); }},
    {"stat", [](const QByteArray& p) { struct stat s {}; (void)::stat(p.constData(), &s); }},
    {"lstat", [](const QByteArray& p) { struct stat s {}; (void)::lstat(p.constData(), &s); }},
    {"access", [](const QByteArray& p) { (void)::access(p.constData(), F_OK); }},
    {"rename", [](const QByteArray& p) { (void)::rename(p.constData(), (p + ".anders").constData()); }},
    {"unlink", [](const QByteArray& p) { (void)::unlink(p.constData()); }},
    {"mkdir", [](const QByteArray& p) { (void)::mkdir((p + ".d").constData(), 0700); }},
    {"opendir", [](const QByteArray& p) { if (DIR* d = ::opendir(p.constData())) ::closedir(d); }},
    {"fopen", [](const QByteArray& p) { if (FILE* f = std::fopen(p.constData(), "r")) std::fclose(f); }},
    {"QFile", [](const QByteArray& p) { (void)QFile::exists(QFile::decodeName(p)); }},
    {"scandir", [](const QByteArray& p) {
         struct dirent** liste = nullptr;
         const int n = ::scandir(p.constData(), &liste, nullptr, nullptr);
         for (int i = 0; i < n; ++i)
             std::free(liste[i]);
         std::free(liste);
     }},
    {"nftw", [](const QByteArray& p) { (void)::nftw(p.constData(), [](const char*, const struct stat*, int, struct FTW*) { return 0; }, 4, FTW_PHYS); }},
    {"glob", [](const QByteArray& p) {
         glob_t g {};
         (void)::glob(p.constData(), 0, nullptr, &g);
         ::globfree(&g);
     }},
    {"freopen", [](const QByteArray& p) {
         if (FILE* s = std::tmpfile())
             if (FILE* f = std::freopen(p.constData(), "r", s))
                 std::fclose(f);
     }},
    {"readlinkat", [](const QByteArray& p) { char b[64]; (void)::readlinkat(AT_FDCWD, p.constData(), b, sizeof b); }},
    {"symlinkat", [](const QByteArray& p) { (void)::symlinkat("anderswo", AT_FDCWD, (p + ".v").constData()); }},
    {"fchownat", [](const QByteArray& p) { (void)::fchownat(AT_FDCWD, p.constData(), uid_t(-1), gid_t(-1), AT_SYMLINK_NOFOLLOW); }},
    {"utimes", [](const QByteArray& p) { (void)::utimes(p.constData(), nullptr); }},
    {"mkfifo", [](const QByteArray& p) { (void)::mkfifo((p + ".f").constData(), 0600); }},
    {"setxattr", [](const QByteArray& p) { (void)::setxattr(p.constData(), "user.orv", "1", 1, 0); }},
    // On a file: it fails and the test's own current directory stays.
    {"chdir", [](const QByteArray& p) { (void)::chdir(p.constData()); }},
};

class Namensfalle : public ::testing::TestWithParam<Aufruf> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_w = m_dir.path() + QStringLiteral("/W/");
        ASSERT_TRUE(QDir().mkpath(m_w + QStringLiteral("Kopien")));
        QFile f(m_w + QStringLiteral("Kopien/LohnE1.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(m_w));
        orvtest::NamensfalleScharf(true);
    }
    void TearDown() override
    {
        orvtest::NamensfalleScharf(true);  // what the case set off on purpose is read and gone
        Ortsrechte::ArbeitsverzeichnisLoslassen();
    }
    // What the call noted on `pfad`; the trap empty again afterwards.
    QStringList funde(const QByteArray& pfad)
    {
        orvtest::NamensfalleScharf(true);
        GetParam().machen(pfad);
        const QStringList f = orvtest::NamensfalleFunde();
        orvtest::NamensfalleScharf(true);
        return f;
    }

    QTemporaryDir m_dir;
    QString m_w;
};

} // namespace

TEST_P(Namensfalle, FaengtJedenWegUeberDenNamen)
{
    const QString name = m_w + QStringLiteral("Kopien/LohnE1.mdb");
    // By the held name, also spelled otherwise.
    EXPECT_FALSE(funde(lokal(name)).isEmpty());
    EXPECT_FALSE(funde(lokal(m_dir.path() + QStringLiteral("/W//Kopien/./LohnE1.mdb"))).isEmpty());
    // Climbing out of a directory and back in.
    EXPECT_FALSE(funde(lokal(m_dir.path() + QStringLiteral("/anders/../W/Kopien/LohnE1.mdb"))).isEmpty());
    // Through the held handle, but walking the name "Kopien" under it, also as "/dev/fd".
    const int gehalten = Ortsrechte::ArbeitsverzeichnisGriff();
    for (const QString& tiefer : {QStringLiteral("/proc/self/fd/%1/Kopien/LohnE1.mdb"), QStringLiteral("/dev/fd/%1/Kopien/LohnE1.mdb")})
        EXPECT_FALSE(funde(tiefer.arg(gehalten).toUtf8()).isEmpty()) << tiefer.toStdString();
    // Through the handle kept for "Kopien", but out of it by ".." and in again by the name.
    const QByteArray kopien = Ortsrechte::Verzeichnispfad(m_w + QStringLiteral("Kopien"));
    EXPECT_FALSE(funde(kopien + "/../Kopien/LohnE1.mdb").isEmpty()) << kopien.constData();
    // Through the handle kept for "Kopien": no name walked.
    const QByteArray durch = Ortsrechte::Griffpfad(name);
    EXPECT_TRUE(funde(durch).isEmpty()) << durch.constData();
}

INSTANTIATE_TEST_SUITE_P(Aufrufe, Namensfalle, ::testing::ValuesIn(kAufrufe),
                         [](const ::testing::TestParamInfo<Aufruf>& i) { return std::string(i.param.name); });

// A path relative to the current directory, or to a handle of a directory outside the held one or
// kept for one in it, is judged by where it lands: every way to a name under the held directory
// that walks a name of it is noted, one entry of a directory reached by its handle is not.
TEST(NamensfalleGriff, RelativUndDurchAndereGriffe)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString w = dir.path() + QStringLiteral("/W/");
    ASSERT_TRUE(QDir().mkpath(w + QStringLiteral("Kopien/tiefer")));
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(w));
    const int oben = ::open(lokal(dir.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(oben, 0);
    const QByteArray kopien = Ortsrechte::Verzeichnispfad(w + QStringLiteral("Kopien"));
    const int kopienGriff = kopien.mid(int(sizeof "/proc/self/fd/") - 1).toInt();
    const int vorher = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(vorher, 0);
    const struct {
        const char* name;
        int griff;  // -1: the current directory, set to `cwd` (a handle) first
        int cwd;
        QByteArray pfad;
        bool notiert;
    } faelle[] = {
        {"vom Verzeichnis darüber der Name", oben, -1, "W", true},
        {"vom Verzeichnis darüber tiefer", oben, -1, "W/Kopien/LohnE1.mdb", true},
        {"vom Verzeichnis darüber ein anderer Name", oben, -1, "anders", false},
        {"vom Verzeichnis darüber hinab und zurück", oben, -1, "anders/../W/Kopien", true},
        {"vom Griff für Kopien ein Eintrag", kopienGriff, -1, "LohnE1.mdb", false},
        {"vom Griff für Kopien tiefer", kopienGriff, -1, "tiefer/x", true},
        {"vom Griff für Kopien hinauf und zurück", kopienGriff, -1, "../Kopien", true},
        {"vom Griff für Kopien nur hinauf", kopienGriff, -1, "..", false},
        {"durch /dev/fd für Kopien tiefer", -1, vorher, "/dev/fd/" + QByteArray::number(kopienGriff) + "/tiefer/x", true},
        {"durch /dev/fd für Kopien ein Eintrag", -1, vorher, "/dev/fd/" + QByteArray::number(kopienGriff) + "/LohnE1.mdb", false},
        {"relativ zum Verzeichnis darüber", -1, oben, "W/Kopien", true},
        {"relativ zum Verzeichnis darüber ein anderer Name", -1, oben, "anders/x", false},
        {"relativ zum gehaltenen, ein Eintrag", -1, Ortsrechte::ArbeitsverzeichnisGriff(), "Kopien", false},
        {"relativ zum gehaltenen, tiefer", -1, Ortsrechte::ArbeitsverzeichnisGriff(), "Kopien/LohnE1.mdb", true},
        {"relativ zum gehaltenen, hinauf und zurück", -1, Ortsrechte::ArbeitsverzeichnisGriff(), "../W", true},
    };
    for (const auto& f : faelle) {
        ASSERT_EQ(::fchdir(f.cwd >= 0 ? f.cwd : vorher), 0) << f.name;
        orvtest::NamensfalleScharf(true);
        struct stat s {};
        (void)::fstatat(f.griff >= 0 ? f.griff : AT_FDCWD, f.pfad.constData(), &s, AT_SYMLINK_NOFOLLOW);
        EXPECT_EQ(!orvtest::NamensfalleFunde().isEmpty(), f.notiert) << f.name << ": " << orvtest::NamensfalleFunde().join(u' ').toStdString();
    }
    // A current directory changed by the name is noted too.
    ASSERT_EQ(::fchdir(vorher), 0);
    orvtest::NamensfalleScharf(true);
    ASSERT_EQ(::chdir(lokal(w + QStringLiteral("Kopien")).constData()), 0);
    EXPECT_EQ(orvtest::NamensfalleFunde().size(), 1);
    ASSERT_EQ(::fchdir(vorher), 0);
    orvtest::NamensfalleScharf(true);
    ::close(vorher);
    ::close(oben);
    Ortsrechte::ArbeitsverzeichnisLoslassen();
}

// Relative to the held handle a name with a directory on the way is walked by the kernel as well.
TEST(NamensfalleGriff, RelativZumGehaltenenGriff)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString w = dir.path() + QStringLiteral("/W/");
    ASSERT_TRUE(QDir().mkpath(w + QStringLiteral("Kopien")));
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(w));
    orvtest::NamensfalleScharf(true);
    struct stat s {};
    (void)::fstatat(Ortsrechte::ArbeitsverzeichnisGriff(), "Kopien", &s, AT_SYMLINK_NOFOLLOW);
    EXPECT_TRUE(orvtest::NamensfalleFunde().isEmpty());
    (void)::fstatat(Ortsrechte::ArbeitsverzeichnisGriff(), "Kopien/LohnE1.mdb", &s, AT_SYMLINK_NOFOLLOW);
    EXPECT_EQ(orvtest::NamensfalleFunde().size(), 1);
    orvtest::NamensfalleScharf(true);
    Ortsrechte::ArbeitsverzeichnisLoslassen();
}
