// The program's databases outside the program: the standard sqlite3 tool with the collation
// extension orv_deutsch checks a new folder database and the general database as sound, orders and
// compares text columns exactly as the program does (German order, letter case ignored, an umlaut
// beside its base letter but not equal to it), and rebuilds a folder from its dump.
#include "Dateien.h"
#include "DatenTestHilfen.h"

#include "data/basStartAllgemeineDB.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <QCoreApplication>
#include <QDir>

using namespace datentest;
using namespace basDatenbanken;

namespace {

// The extension is built beside the program, one directory above the test executables.
QString erweiterung()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../liborv_deutsch.so"));
}

// Distinct names whose German order differs from the byte order at every step: umlauts, small and
// capital letters mixed.
const QStringList kBezeichnungen = {
    QStringLiteral("Zach"), QStringLiteral("Öller"), QStringLiteral("Ofner"), QStringLiteral("oben"),
    QStringLiteral("Ärmann"), QStringLiteral("Bauer"), QStringLiteral("abel"), QStringLiteral("Müller"),
};

struct Werkzeuglauf {
    bool beendet = false;
    int rueckgabe = -1;
    QString ausgabe;
    QString fehler;
};

// The standard tool on one file with the extension loaded, as an administrator would run it:
// sqlite3 -cmd '.load <extension>' <file> '<command>'...; without commands it reads them from
// `eingabe`. No start file is read, so a ~/.sqliterc cannot change the output.
Werkzeuglauf sqlite3Ausfuehren(const QString& werkzeug, const QString& datei, const QStringList& befehle,
                               const QByteArray& eingabe)
{
    QProcess p;
    p.start(werkzeug, QStringList{QStringLiteral("-batch"), QStringLiteral("-bail"), QStringLiteral("-init"),
                                  QStringLiteral("/dev/null"), QStringLiteral("-cmd"),
                                  QStringLiteral(".load '%1'").arg(erweiterung()), datei}
                          + befehle);
    p.write(eingabe);
    p.closeWriteChannel();
    Werkzeuglauf l;
    l.beendet = p.waitForFinished(60000);
    if (!l.beendet)
        p.kill();
    l.rueckgabe = p.exitCode();
    l.ausgabe = QString::fromUtf8(p.readAllStandardOutput());
    l.fehler = QString::fromUtf8(p.readAllStandardError());
    return l;
}

class KollationErweiterungTest : public DatenTest {
protected:
    void SetUp() override
    {
        DatenTest::SetUp();
        m_werkzeug = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        ASSERT_FALSE(m_werkzeug.isEmpty())
            << "The standard tool sqlite3 is missing: install the Debian package sqlite3 (bash scripts/setup.sh).";
        ASSERT_TRUE(QFileInfo::exists(erweiterung()))
            << "The extension " << erweiterung().toStdString() << " is not built (target orv_deutsch).";

        // The general database and the context of folder 1 as after a start; the folder database
        // itself is made anew by the program's own routine.
        m_ordnerDB = DatenbankenFuerTestAnlegen(arbeitsverzeichnis());
        ASSERT_TRUE(orvtest::Entfernen(m_ordnerDB));
        OrdnerDBErstellen(m_ordnerDB);

        // Text through the program's connection, so the index on Stammdaten.Zuname holds entries
        // that only the German collation places where they are.
        Datenbank db(m_ordnerDB);
        Transaktion t(db);
        for (int i = 0; i < kBezeichnungen.size(); ++i) {
            db.ausfuehren(QStringLiteral("INSERT INTO \"Kostenträger\" (\"Nummer\", \"Bezeichnung\") VALUES (?, ?)"),
                          {i + 1, kBezeichnungen[i]});
            db.ausfuehren(QStringLiteral("INSERT INTO \"Stammdaten\" (\"Betrieb\", \"DNNummer\", \"Zuname\") VALUES (?, ?, ?)"),
                          {9, 900 + i, kBezeichnungen[i]});
        }
        t.bestaetigen();
    }

    // What the tool prints (a query: the first column of every row, one row a line), compared as
    // UTF-8 text so that a failure shows the rows themselves. The tool must end without an error.
    std::string imWerkzeug(const QString& datei, const QStringList& befehle, const QByteArray& eingabe = {})
    {
        const Werkzeuglauf l = sqlite3Ausfuehren(m_werkzeug, datei, befehle, eingabe);
        const std::string aufruf = QFileInfo(datei).fileName().toStdString() + " " + befehle.join(u' ').toStdString();
        EXPECT_TRUE(l.beendet) << aufruf;
        EXPECT_EQ(l.rueckgabe, 0) << aufruf << "\n" << l.fehler.toStdString();
        EXPECT_EQ(l.fehler.toStdString(), "") << aufruf;
        return l.ausgabe.toStdString();
    }
    // The same query through the program's own connection.
    std::string imProgramm(const QString& datei, const QString& sql)
    {
        Datenbank db(datei);
        Abfrage a(db, sql);
        a.ausfuehren();
        QString zeilen;
        while (a.naechste())
            zeilen += a.wert(0).toString() + QLatin1Char('\n');
        return zeilen.toStdString();
    }

    QString m_werkzeug;
    QString m_ordnerDB;
};

TEST_F(KollationErweiterungTest, WerkzeugPrueftOrdnerUndAllgemeineDatenbankAlsFehlerfrei)
{
    for (const QString& datei : {m_ordnerDB, pfad(QString::fromUtf8(basStart::kAllgemeineDBDatei))}) {
        SCOPED_TRACE(QFileInfo(datei).fileName().toStdString());
        EXPECT_EQ(imWerkzeug(datei, {QStringLiteral("PRAGMA integrity_check")}), "ok\n");
    }
}

TEST_F(KollationErweiterungTest, NachOpenKenntAuchDieNaechsteDateiDieSortierfolge)
{
    // Loaded once in a session, the collation serves every file the session opens afterwards.
    const QString allgemein = pfad(QString::fromUtf8(basStart::kAllgemeineDBDatei));
    EXPECT_EQ(imWerkzeug(allgemein, {QStringLiteral(".open '%1'").arg(m_ordnerDB), QStringLiteral("PRAGMA integrity_check")}),
              "ok\n");
}

TEST_F(KollationErweiterungTest, AbzugInEineNeueDateiErgibtDieselbeDatenbank)
{
    // The way to rebuild a damaged file: its .dump run into a new file, which then holds the same
    // schema and rows and passes the check.
    const std::string abzug = imWerkzeug(m_ordnerDB, {QStringLiteral(".dump")});
    ASSERT_NE(abzug.find("COLLATE DEUTSCH"), std::string::npos);
    ASSERT_NE(abzug.find("Öller"), std::string::npos);
    const QString neu = pfad(QStringLiteral("LohnE1-neu.mdb"));
    EXPECT_EQ(imWerkzeug(neu, {}, QByteArray::fromStdString(abzug)), "");
    EXPECT_EQ(imWerkzeug(neu, {QStringLiteral(".dump")}), abzug);
    EXPECT_EQ(imWerkzeug(neu, {QStringLiteral("PRAGMA integrity_check")}), "ok\n");
}

struct AbfrageFall {
    const char* name;
    const char* sql;
    std::vector<const char*> erwartet;  // the first column of each row, UTF-8
};

void PrintTo(const AbfrageFall& f, std::ostream* os) { *os << f.name; }

const AbfrageFall kAbfragen[] = {
    {"UmlautBeiSeinemGrundbuchstabenGrossUndKleinGleich",
     "SELECT \"Bezeichnung\" FROM \"Kostenträger\" ORDER BY \"Bezeichnung\"",
     {"abel", "Ärmann", "Bauer", "Müller", "oben", "Ofner", "Öller", "Zach"}},
    {"AbsteigendInDenStammdaten",
     "SELECT \"Zuname\" FROM \"Stammdaten\" WHERE \"Betrieb\" = 9 ORDER BY \"Zuname\" DESC",
     {"Zach", "Öller", "Ofner", "oben", "Müller", "Bauer", "Ärmann", "abel"}},
    {"GrossschreibungGleich", "SELECT \"Bezeichnung\" FROM \"Kostenträger\" WHERE \"Bezeichnung\" = 'MÜLLER'", {"Müller"}},
    {"UmlautNichtGleichSeinemGrundbuchstaben",
     "SELECT \"Bezeichnung\" FROM \"Kostenträger\" WHERE \"Bezeichnung\" = 'Muller'", {}},
    {"BereichNachDeutscherFolge",
     "SELECT \"Bezeichnung\" FROM \"Kostenträger\" WHERE \"Bezeichnung\" < 'b' ORDER BY \"Bezeichnung\"",
     {"abel", "Ärmann"}},
    {"SucheUeberDenIndex", "SELECT \"Zuname\" FROM \"Stammdaten\" WHERE \"Zuname\" = 'ÖLLER'", {"Öller"}},
};

class KollationErweiterungAbfrage : public KollationErweiterungTest,
                                    public ::testing::WithParamInterface<AbfrageFall> {};

TEST_P(KollationErweiterungAbfrage, WerkzeugUndProgrammGebenDieselbenZeilen)
{
    const AbfrageFall& f = GetParam();
    const QString sql = QString::fromUtf8(f.sql);
    std::string erwartet;
    for (const char* z : f.erwartet)
        erwartet += std::string(z) + "\n";
    EXPECT_EQ(imProgramm(m_ordnerDB, sql), erwartet);
    EXPECT_EQ(imWerkzeug(m_ordnerDB, {sql}), erwartet);
}

INSTANTIATE_TEST_SUITE_P(Faelle, KollationErweiterungAbfrage, ::testing::ValuesIn(kAbfragen),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
