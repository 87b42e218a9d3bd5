// A journal beside a database that is no file of the folder's: a named pipe (which would hold the
// first read inside SQLite for good), a link, a device or another user's file is refused with a
// message naming it before SQLite reads it; the journals the stations themselves leave still open.
#include "AndererBenutzer.h"
#include "Dateien.h"
#include "DatenTestHilfen.h"
#include "Fallen.h"

#include "data/Datenbankjournal.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace datentest;

namespace {

struct Journalfall {
    const char* name;
    const char* endung;                                   // "-journal" or "-wal"
    std::function<void(const QString& journal)> legen;    // lays the journal beside the database
    bool abgelehnt;
};
void PrintTo(const Journalfall& f, std::ostream* os) { *os << f.name; }

void leereDatei(const QString& pfad)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

std::vector<Journalfall> journalfaelle()
{
    const auto pipe = [](const QString& j) { ASSERT_EQ(::mkfifo(QFile::encodeName(j).constData(), 0600), 0); };
    return {
        {"Pipe", "-journal", pipe, true},
        {"PipeAlsWal", "-wal", pipe, true},
        {"VerweisAufEineEigeneDatei",
         "-journal",
         [](const QString& j) {
             leereDatei(j + QStringLiteral(".ziel"));
             ASSERT_EQ(::symlink(QFile::encodeName(j + QStringLiteral(".ziel")).constData(), QFile::encodeName(j).constData()), 0);
         },
         true},
        {"DateiEinesFremden",
         "-journal",
         [](const QString& j) {
             leereDatei(j);
             ASSERT_EQ(::chown(QFile::encodeName(j).constData(), orvtest::kAussenstehender.uid, orvtest::kBenutzergruppe), 0);
         },
         true},
        {"EigeneDatei", "-journal", [](const QString& j) { leereDatei(j); }, false},
        // The database is the stations' group's to write: a journal a co-worker of the group left.
        {"DateiDerGruppeDerDatenbank",
         "-journal",
         [](const QString& j) {
             const QByteArray db = QFile::encodeName(j.left(j.lastIndexOf(u'-')));
             ASSERT_EQ(::chown(db.constData(), 0, orvtest::kStationsgruppe), 0);
             ASSERT_EQ(::chmod(db.constData(), 0660), 0);
             leereDatei(j);
             ASSERT_EQ(::chown(QFile::encodeName(j).constData(), orvtest::kStationA.uid, orvtest::kStationsgruppe), 0);
         },
         false},
    };
}

class FremdesJournal : public DatenTest, public ::testing::WithParamInterface<Journalfall> {};

} // namespace

TEST_P(FremdesJournal, WirdAbgelehntOhneZuLesen)
{
    const Journalfall& fall = GetParam();
    if (!orvtest::BenutzerwechselMoeglich())
        GTEST_SKIP() << "the files of another user need root";
    const QString db = basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis());
    const QString journal = db + QString::fromLatin1(fall.endung);
    fall.legen(journal);
    // Should SQLite open the pipe after all, it is let go after a while: the case fails, it does not hang.
    std::optional<orvtest::Pipewaechter> waechter;
    struct stat st {};
    if (::lstat(QFile::encodeName(journal).constData(), &st) == 0 && S_ISFIFO(st.st_mode))
        waechter.emplace(journal);
    const QByteArray vorher = orvtest::Dateiinhalt(db);

    const QString text = FremdesJournalText(db, journal);
    const auto oeffnen = [&] {
        Datenbank d(db);
        return d.wert(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toInt();
    };
    if (fall.abgelehnt) {
        try {
            oeffnen();
            ADD_FAILURE() << "opened";
        } catch (const DatenbankFehler& f) {
            EXPECT_EQ(f.text(), text);
            EXPECT_EQ(f.ursache(), Datenbankursache::NichtZugaenglich);
        }
        try {
            DatenbankPruefen(db, 0);
            ADD_FAILURE() << "probed";
        } catch (const DatenbankFehler& f) {
            EXPECT_EQ(f.text(), text);
        }
        // Nor is it rolled back or removed before a restore.
        EXPECT_THROW(JournalAufloesen(db), DatenbankFehler);
        EXPECT_TRUE(::lstat(QFile::encodeName(journal).constData(), &st) == 0);
    } else {
        EXPECT_GT(oeffnen(), 0);
        EXPECT_EQ(DatenbankPruefen(db, 0), Datenbankzustand::Ansprechbar);
    }
    EXPECT_EQ(orvtest::Dateiinhalt(db), vorher);
    if (waechter) {
        EXPECT_FALSE(waechter->ausgeloest()) << "a read hung on the pipe";
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, FremdesJournal, ::testing::ValuesIn(journalfaelle()),
                         [](const auto& info) { return std::string(info.param.name); });
