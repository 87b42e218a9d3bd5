// Database files that are damaged, busy or cannot be written: the probe that tells them apart
// without writing, the errors in the system's words (the file and the cause, never SQL), the
// compaction on a full disk, and the temporary files a cut-off creation leaves.
#include "Datentraeger.h"
#include "Dateien.h"
#include "DatenTestHilfen.h"

#include "data/basLohnverrechnungLesen.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <functional>

using namespace datentest;
using orvtest::Datentraeger;

namespace {

// A database of a few pages: a table of 300 rows of 200 characters.
void gueltigeDatenbank(const QString& pfad)
{
    Datenbank db(pfad, Datenbank::Modus::Neu);
    db.ausfuehren(QStringLiteral("CREATE TABLE t (n INTEGER, x TEXT)"));
    Transaktion t(db);
    for (int i = 0; i < 300; ++i)
        db.ausfuehren(QStringLiteral("INSERT INTO t (n, x) VALUES (?, ?)"), {i, QString(200, QLatin1Char('a' + i % 26))});
    t.bestaetigen();
}

// What a damaged file holds, made from a valid one.
struct Schaden {
    const char* name;
    std::function<QByteArray(const QByteArray& gut)> machen;
};
void PrintTo(const Schaden& s, std::ostream* os) { *os << s.name; }

std::vector<Schaden> schaeden()
{
    return {
        {"NullBytes", [](const QByteArray&) { return QByteArray(); }},
        {"NurDerKopf", [](const QByteArray& g) { return g.left(100); }},
        {"KopfAusMuell", [](const QByteArray& g) { return QByteArray(100, '#') + g.mid(100); }},
        {"HalbeDatei", [](const QByteArray& g) { return g.left(g.size() / 2); }},
        {"GanzMuell", [](const QByteArray&) { return QByteArray(8192, 'x'); }},
    };
}

class DatenbankSchaden : public DatenTest, public ::testing::WithParamInterface<Schaden> {};

} // namespace

// Every damaged form is found damaged before anything is written, and stays byte for byte.
TEST_P(DatenbankSchaden, WirdErkanntUndNichtBeschrieben)
{
    const QString datei = pfad(QStringLiteral("LohnE1.mdb"));
    gueltigeDatenbank(datei);
    ASSERT_EQ(DatenbankPruefen(datei), Datenbankzustand::Ansprechbar);
    const QByteArray gut = orvtest::Dateiinhalt(datei);
    ASSERT_GT(gut.size(), 8 * 1024);
    const QByteArray kaputt = GetParam().machen(gut);
    ASSERT_TRUE(orvtest::DateiSchreiben(datei, kaputt));

    EXPECT_EQ(DatenbankPruefen(datei, 0), Datenbankzustand::Beschaedigt);
    EXPECT_FALSE(basLohnverrechnungLesen::DatenbankAnsprechbar(datei));
    EXPECT_EQ(orvtest::Dateiinhalt(datei), kaputt);
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()), QStringList{QStringLiteral("LohnE1.mdb")});  // no journal either
}

INSTANTIATE_TEST_SUITE_P(Tabelle, DatenbankSchaden, ::testing::ValuesIn(schaeden()),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

class BeschaedigteDateienTest : public DatenTest {
protected:
    QString datei() const { return pfad(QStringLiteral("LohnE1.mdb")); }
};

// The standard sqlite3 tool as a second station on a file, line by line on its input.
class Werkzeug {
public:
    explicit Werkzeug(const QString& datei)
    {
        const QString programm = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        m_da = !programm.isEmpty();
        if (!m_da)
            return;
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        m_p.start(programm, {QStringLiteral("-batch"), datei});
        m_da = m_p.waitForStarted();
    }
    ~Werkzeug() { toeten(); }
    bool da() const { return m_da; }
    // Runs the lines and waits until the tool has done them.
    bool ausfuehren(const QByteArray& zeilen)
    {
        m_p.write(zeilen + "\n.print fertig\n");
        QByteArray gelesen;
        while (!gelesen.contains("fertig")) {
            if (!m_p.waitForReadyRead(30000))
                return false;
            gelesen += m_p.readAll();
        }
        return !gelesen.contains("Error");
    }
    // Ends the tool as a crash or a power cut would: its open write stays unfinished.
    void toeten()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(30000);
        }
    }

private:
    QProcess m_p;
    bool m_da = false;
};

} // namespace

TEST_F(BeschaedigteDateienTest, BelegteDateiIstNichtAnsprechbarUndBleibtUnveraendert)
{
    gueltigeDatenbank(datei());
    EXPECT_EQ(DatenbankPruefen(pfad(QStringLiteral("fehlt.mdb"))), Datenbankzustand::Fehlt);
    const QByteArray vorher = orvtest::Dateiinhalt(datei());
    {
        // Another connection holds the file for itself while it writes.
        Datenbank andere(datei());
        andere.ausfuehren(QStringLiteral("BEGIN EXCLUSIVE"));
        EXPECT_EQ(DatenbankPruefen(datei(), 0), Datenbankzustand::NichtAnsprechbar);
        EXPECT_EQ(DatenbankPruefen(datei(), 50), Datenbankzustand::NichtAnsprechbar);
        andere.ausfuehren(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(orvtest::Dateiinhalt(datei()), vorher);
    EXPECT_EQ(DatenbankPruefen(datei(), 0), Datenbankzustand::Ansprechbar);
}

// A write cut off by a crash leaves its journal: the probe lets SQLite roll it back (as every
// opening does) and then finds the file as it was before the write.
TEST_F(BeschaedigteDateienTest, JournalEinesAbgebrochenenSchreibensWirdZurueckgerollt)
{
    gueltigeDatenbank(datei());
    Werkzeug werkzeug(datei());
    ASSERT_TRUE(werkzeug.da()) << "The standard tool sqlite3 is missing: install the Debian package sqlite3.";
    ASSERT_TRUE(werkzeug.ausfuehren("PRAGMA cache_size = 2;\nBEGIN;\nUPDATE t SET x = 'neu';"));
    werkzeug.toeten();
    ASSERT_GT(orvtest::Dateiinhalt(datei() + QStringLiteral("-journal")).size(), 0);

    EXPECT_EQ(DatenbankPruefen(datei(), 0), Datenbankzustand::Ansprechbar);
    EXPECT_FALSE(orvtest::Besteht(datei() + QStringLiteral("-journal")));
    Datenbank db(datei());
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM t WHERE x = 'neu'")).toInt(), 0);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 300);
}

namespace {

// An error of the engine and the text the user reads.
struct Fehlerfall {
    const char* name;
    Datenbankursache ursache;
    const char* text;  // %1: the file; empty: see `enthaelt`
    const char* enthaelt;
};
void PrintTo(const Fehlerfall& f, std::ostream* os) { *os << f.name; }

class Datenbankfehlertext : public DatenTest, public ::testing::WithParamInterface<Fehlerfall> {
protected:
    QString datei() const { return pfad(QStringLiteral("LohnE1.mdb")); }
};

std::vector<Fehlerfall> fehlerfaelle()
{
    using U = Datenbankursache;
    return {
        {"Schreibgeschuetzt", U::Schreibgeschuetzt,
         "Die Datenbank %1 ist schreibgeschützt: Die Datei oder ihr Verzeichnis darf nicht beschrieben werden.", ""},
        {"DatentraegerVoll", U::DatentraegerVoll,
         "Die Datenbank %1 kann nicht geschrieben werden: Auf dem Datenträger ist kein Platz mehr frei.", ""},
        {"Belegt", U::Belegt,
         "Die Datenbank %1 wird im Moment von einem anderen Gerät (Benutzer) verwendet. Bitte versuchen Sie es in einem "
         "Moment nochmals.",
         ""},
        {"SeiteAusMuell", U::Beschaedigt,
         "Die Datenbank %1 ist beschädigt und kann nicht verwendet werden. Bitte holen Sie die letzte Datensicherung über "
         "„Ablage“ – „Ordner, Drucker, Daten rückholen“ zurück.",
         ""},
        {"FehlerDerAnweisung", U::Sonstige, "Die Datenbank %1 hat nicht den erwarteten Aufbau: Die Tabelle gibtsnicht fehlt.", ""},
    };
}

} // namespace

// A write that the file refuses is told with the file and the cause, without SQL, and leaves the
// file as it was.
TEST_P(Datenbankfehlertext, NenntDateiUndUrsacheOhneSql)
{
    const Fehlerfall& fall = GetParam();
    gueltigeDatenbank(datei());
    const QString name = QString::fromUtf8(fall.name);
    if (name == QLatin1String("SeiteAusMuell")) {
        // A page in the middle of the file overwritten: found only when it is read.
        QByteArray d = orvtest::Dateiinhalt(datei());
        d.replace(4 * 4096, 4096, QByteArray(4096, '#'));
        ASSERT_TRUE(orvtest::DateiSchreiben(datei(), d));
    }
    const QByteArray vorher = orvtest::Dateiinhalt(datei());
    std::unique_ptr<Datentraeger> geraet;
    std::unique_ptr<Datenbank> andere;
    if (name == QLatin1String("Schreibgeschuetzt"))
        geraet = std::make_unique<Datentraeger>(Datentraeger::Art::Schreibgeschuetzt);
    if (name == QLatin1String("DatentraegerVoll"))
        geraet = std::make_unique<Datentraeger>(Datentraeger::Art::Voll);
    if (name == QLatin1String("Belegt")) {
        andere = std::make_unique<Datenbank>(datei());
        andere->ausfuehren(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    const QString sql = name == QLatin1String("FehlerDerAnweisung") ? QStringLiteral("UPDATE gibtsnicht SET x = 1")
                        : name == QLatin1String("SeiteAusMuell")    ? QStringLiteral("UPDATE t SET x = 'b' WHERE n >= 0")
                                                                    : QStringLiteral("INSERT INTO t (n, x) VALUES (?, ?)");
    try {
        Datenbank db(datei());
        db.ausfuehren(QStringLiteral("PRAGMA busy_timeout = 0"));
        Transaktion t(db);
        for (int i = 0; i < 50; ++i)
            db.ausfuehren(sql, sql.contains(QLatin1Char('?')) ? QVariantList{1000 + i, QString(400, QLatin1Char('z'))}
                                                            : QVariantList{});
        t.bestaetigen();
        ADD_FAILURE() << "kein Fehler";
    } catch (const DatenbankFehler& f) {
        EXPECT_EQ(static_cast<int>(f.ursache()), static_cast<int>(fall.ursache));
        if (*fall.text) {
            EXPECT_EQ(f.text().toStdString(), QString::fromUtf8(fall.text).arg(datei()).toStdString());
        } else {
            EXPECT_TRUE(f.text().contains(QString::fromUtf8(fall.enthaelt))) << f.text().toStdString();
        }
        EXPECT_TRUE(f.text().contains(datei())) << f.text().toStdString();
        for (const char* wort : {"UPDATE", "INSERT", "VALUES", "readonly", "database"}) {
            EXPECT_FALSE(f.text().contains(QString::fromUtf8(wort))) << f.text().toStdString();
        }
    }
    if (geraet) {
        EXPECT_GT(geraet->abgewiesen(), 0);
    }
    if (andere)
        andere->ausfuehren(QStringLiteral("ROLLBACK"));
    andere.reset();
    geraet.reset();
    EXPECT_EQ(orvtest::Dateiinhalt(datei()), vorher);
    EXPECT_FALSE(orvtest::Besteht(datei() + QStringLiteral("-journal")));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Datenbankfehlertext, ::testing::ValuesIn(fehlerfaelle()),
                         [](const auto& info) { return std::string(info.param.name); });

// A compaction that finds the disk full leaves the file as it was and no temporary file.
TEST_F(BeschaedigteDateienTest, KomprimierenAufVollemDatentraegerLaesstDieDateiUnberuehrt)
{
    gueltigeDatenbank(datei());
    {
        Datenbank db(datei());
        db.ausfuehren(QStringLiteral("DELETE FROM t WHERE n > 10"));
    }
    const QByteArray vorher = orvtest::Dateiinhalt(datei());
    {
        Datentraeger voll(Datentraeger::Art::Voll);
        try {
            DatenbankKomprimieren(datei());
            ADD_FAILURE() << "kein Fehler";
        } catch (const DatenbankFehler& f) {
            EXPECT_EQ(f.ursache(), Datenbankursache::DatentraegerVoll) << f.text().toStdString();
        }
        EXPECT_GT(voll.abgewiesen(), 0);
    }
    EXPECT_EQ(orvtest::Dateiinhalt(datei()), vorher);
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()), QStringList{QStringLiteral("LohnE1.mdb")});
}

// Only the program's own temporary names beside the one database go, and only when nobody holds
// them: ".neu" with an optional number, and their journals.
TEST_F(BeschaedigteDateienTest, UebrigeTemporaereDateienDerEigenenDatenbankWerdenEntfernt)
{
    gueltigeDatenbank(datei());
    const QByteArray db = orvtest::Dateiinhalt(datei());
    // A young file is dated a minute ahead, so that a slow run cannot age it past the limit.
    auto anlegen = [&](const char* name, const QByteArray& daten, bool altGenug) {
        const QString p = pfad(QString::fromUtf8(name));
        ASSERT_TRUE(orvtest::DateiSchreiben(p, daten));
        orvtest::Altern(p, altGenug ? 60 : -60);
    };
    const QByteArray journal(1024, 'j');
    // A creation cut off in its transaction: the file and its journal, however young.
    anlegen("LohnE1.mdb.neu", QByteArray(), false);
    anlegen("LohnE1.mdb.neu-journal", journal, false);
    // A finished copy whose rename never came, and a journal whose file is gone.
    anlegen("LohnE1.mdb.neu2", db, true);
    anlegen("LohnE1.mdb.neu7-journal", journal, false);
    // Made a moment ago and without a journal: its creator may not hold its lock yet.
    anlegen("LohnE1.mdb.neu5", QByteArray(), false);
    // Not the program's temporary names of this file.
    anlegen("LohnE1.mdb-journal", journal, true);
    anlegen("LohnE1.mdb.neux", db, true);
    anlegen("LohnE1.mdb.neu.alt", db, true);
    anlegen("LohnE12.mdb.neu", db, true);
    anlegen("xLohnE1.mdb.neu", db, true);
    anlegen("LohnE1.mdb.NEU", db, true);

    TemporaereDateienEntfernen(datei());
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()),
              (QStringList{QStringLiteral("LohnE1.mdb"), QStringLiteral("LohnE1.mdb-journal"), QStringLiteral("LohnE1.mdb.NEU"),
                           QStringLiteral("LohnE1.mdb.neu.alt"), QStringLiteral("LohnE1.mdb.neu5"),
                           QStringLiteral("LohnE1.mdb.neux"), QStringLiteral("LohnE12.mdb.neu"),
                           QStringLiteral("xLohnE1.mdb.neu")}));
    EXPECT_EQ(orvtest::Dateiinhalt(datei()), db);
}

// A temporary file that another process is writing stays; when that process dies in its write,
// the next look removes it.
TEST_F(BeschaedigteDateienTest, TemporaereDateiEinesLaufendenProzessesBleibt)
{
    const QString neu = datei() + QStringLiteral(".neu");
    Werkzeug werkzeug(neu);
    ASSERT_TRUE(werkzeug.da()) << "The standard tool sqlite3 is missing: install the Debian package sqlite3.";
    ASSERT_TRUE(werkzeug.ausfuehren("BEGIN IMMEDIATE;\nCREATE TABLE t (n INTEGER);"));
    ASSERT_TRUE(orvtest::Besteht(neu));
    orvtest::Altern(neu, 60);
    TemporaereDateienEntfernen(datei());
    EXPECT_TRUE(orvtest::Besteht(neu));
    EXPECT_TRUE(orvtest::Besteht(neu + QStringLiteral("-journal")));

    werkzeug.toeten();
    TemporaereDateienEntfernen(datei());
    EXPECT_TRUE(orvtest::Eintraege(arbeitsverzeichnis()).isEmpty()) << orvtest::Eintraege(arbeitsverzeichnis()).join(QLatin1Char(' ')).toStdString();
}
