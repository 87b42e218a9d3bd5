// A journal beside a database that is no file of the folder's: a named pipe (which would hold the
// first read inside SQLite for good), a link, a device or another user's file is refused with a
// message naming it before SQLite reads it; the journals the stations themselves leave still open.
#include "AndererBenutzer.h"
#include "Dateien.h"
#include "DatenTestHilfen.h"
#include "Fallen.h"
#include "Namensfalle.h"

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

void leereDatei(const QString& pfad) { ASSERT_TRUE(orvtest::DateiSchreiben(pfad, QByteArray())); }

// A journal of `wer` with `rechte` and the stations' group, in the database's directory made
// root's and the stations' group's with `verzeichnis`.
void fremdesJournal(const QString& j, mode_t verzeichnis, uid_t wer, mode_t rechte)
{
    const orvtest::NamensfalleBeiseite nachbar;
    const QByteArray dir = QFile::encodeName(QFileInfo(j).absolutePath());
    ASSERT_EQ(::chown(dir.constData(), 0, orvtest::kStationsgruppe), 0);
    ASSERT_EQ(::chmod(dir.constData(), verzeichnis), 0);
    leereDatei(j);
    ASSERT_EQ(::chown(QFile::encodeName(j).constData(), wer, orvtest::kStationsgruppe), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(j).constData(), rechte), 0);
}

std::vector<Journalfall> journalfaelle()
{
    const auto pipe = [](const QString& j) { ASSERT_TRUE(orvtest::PipeAnlegen(j)); };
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
        // The directory is the stations' (set-group-id, group write): a journal a station left.
        {"DateiEinerStationImGruppenverzeichnis", "-journal",
         [](const QString& j) { fremdesJournal(j, 02770, orvtest::kStationA.uid, 0660); }, false},
        {"DateiEinerStationImGruppenverzeichnisMitSticky", "-journal",
         [](const QString& j) { fremdesJournal(j, 03770, orvtest::kStationA.uid, 0660); }, false},
        // Only where the group was set for the stations: a directory that merely lets its group
        // write is nobody's to share.
        {"DateiEinerStationOhneGruppenvererbung", "-journal",
         [](const QString& j) { fremdesJournal(j, 0770, orvtest::kStationA.uid, 0660); }, true},
        // Where everybody may write a set-group-id directory, an outsider's file takes the stations'
        // group: his journal is not rolled into the folder.
        {"DateiEinesAussenstehendenIm2777", "-journal",
         [](const QString& j) { fremdesJournal(j, 02777, orvtest::kAussenstehender.uid, 0660); }, true},
        {"DateiEinesAussenstehendenIm3777", "-journal",
         [](const QString& j) { fremdesJournal(j, 03777, orvtest::kAussenstehender.uid, 0660); }, true},
        {"DateiEinerStationDieJederAendernDarf", "-journal",
         [](const QString& j) { fremdesJournal(j, 02770, orvtest::kStationA.uid, 0666); }, true},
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
    {
        // Laid by a neighbour, by the name.
        const orvtest::NamensfalleBeiseite nachbar;
        fall.legen(journal);
    }
    // Should SQLite open the pipe after all, it is let go after a while: the case fails, it does not hang.
    std::optional<orvtest::Pipewaechter> waechter;
    if (orvtest::IstPipe(journal))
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
        EXPECT_TRUE(orvtest::Besteht(journal));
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

namespace {

struct SpaeterFall {
    const char* name;
    std::function<void(const QString& journal, const QString& kanarie)> legen;
};
void PrintTo(const SpaeterFall& f, std::ostream* os) { *os << f.name; }

const SpaeterFall kSpaeter[] = {
    {"Pipe", [](const QString& j, const QString&) { ASSERT_TRUE(orvtest::PipeAnlegen(j)); }},
    {"VerweisAufEineEigeneDatei",
     [](const QString& j, const QString& k) {
         ASSERT_EQ(::symlink(QFile::encodeName(k).constData(), QFile::encodeName(j).constData()), 0);
     }},
};

class SpaeteresJournal : public DatenTest, public ::testing::WithParamInterface<SpaeterFall> {};

} // namespace

// A pipe or a link put at the journal's name after the database was opened: SQLite looks for a
// hot journal at every read, and that look goes through the program's file layer too. The read is
// refused with a message naming the journal; nothing hangs, nothing is read through the link.
TEST_P(SpaeteresJournal, WirdBeimNaechstenLesenAbgelehnt)
{
    const QString db = basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis());
    const QString journal = db + QStringLiteral("-journal");
    const QString kanarie = pfad(QStringLiteral("kanarie.mdb"));
    ASSERT_TRUE(orvtest::DateiKopieren(db, kanarie));
    const QByteArray kanarieVorher = orvtest::Dateiinhalt(kanarie);
    const QByteArray vorher = orvtest::Dateiinhalt(db);
    Datenbank d(db);
    EXPECT_GT(d.wert(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toInt(), 0);

    {
        const orvtest::NamensfalleBeiseite nachbar;
        GetParam().legen(journal, kanarie);
    }
    std::optional<orvtest::Pipewaechter> waechter;
    if (orvtest::IstPipe(journal))
        waechter.emplace(journal);
    try {
        d.wert(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        ADD_FAILURE() << "read";
    } catch (const DatenbankFehler& f) {
        EXPECT_TRUE(f.text().startsWith(QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: Neben ihr liegt ").arg(db)))
            << f.text().toStdString();
        EXPECT_TRUE(f.text().contains(QFileInfo(journal).fileName())) << f.text().toStdString();
        EXPECT_EQ(f.ursache(), Datenbankursache::NichtZugaenglich);
    }
    if (waechter) {
        EXPECT_FALSE(waechter->ausgeloest()) << "a read hung on the pipe";
    }
    EXPECT_EQ(orvtest::Dateiinhalt(kanarie), kanarieVorher);
    EXPECT_EQ(orvtest::Dateiinhalt(db), vorher);
    // Once the name is cleared, the same connection reads again.
    ASSERT_TRUE(orvtest::Entfernen(journal));
    EXPECT_GT(d.wert(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faelle, SpaeteresJournal, ::testing::ValuesIn(kSpaeter),
                         [](const auto& info) { return std::string(info.param.name); });

// The database itself at a link: SQLite's opening refuses it with a message naming the database.
TEST_F(DatenTest, DatenbankAlsVerweisWirdNichtGeoeffnet)
{
    const QString db = basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis());
    const QString verweis = pfad(QStringLiteral("Verweis.mdb"));
    {
        const orvtest::NamensfalleBeiseite nachbar;
        ASSERT_EQ(::symlink(QFile::encodeName(db).constData(), QFile::encodeName(verweis).constData()), 0);
    }
    try {
        Datenbank d(verweis);
        d.wert(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        ADD_FAILURE() << "opened";
    } catch (const DatenbankFehler& f) {
        EXPECT_TRUE(f.text().startsWith(QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: Sie ist keine gewöhnliche "
                                                       "Datei des Arbeitsverzeichnisses")
                                            .arg(verweis)))
            << f.text().toStdString();
    }
}
