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
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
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
    // Through the held handle, but walking the name "Kopien" under it.
    const QByteArray tiefer = QStringLiteral("/proc/self/fd/%1/Kopien/LohnE1.mdb").arg(Ortsrechte::ArbeitsverzeichnisGriff()).toUtf8();
    EXPECT_FALSE(funde(tiefer).isEmpty()) << tiefer.constData();
    // Through the handle kept for "Kopien": no name walked.
    const QByteArray durch = Ortsrechte::Griffpfad(name);
    EXPECT_TRUE(funde(durch).isEmpty()) << durch.constData();
}

INSTANTIATE_TEST_SUITE_P(Aufrufe, Namensfalle, ::testing::ValuesIn(kAufrufe),
                         [](const ::testing::TestParamInfo<Aufruf>& i) { return std::string(i.param.name); });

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
