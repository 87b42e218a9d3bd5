// The start on data that cannot be used: a damaged general or folder database, a folder that may
// only be read, a full disk. Each case: the message the user reads, where the program ends, and
// the files left byte for byte as they were where the program must not write.
#include "Namensfalle.h"
#include "Datentraeger.h"
#include "Dateien.h"
#include "Fallen.h"
#include "OrvTest.h"
#include "StartTestbasis.h"
#include "Testdatenbanken.h"

#include "app/frmInhalt.h"
#include "Grundlagen/basKontext.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/Datenbankjournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>

using orvtest::Datentraeger;

namespace {

void schreiben(const QString& pfad, const QByteArray& daten)
{
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(daten);
}

enum class Ende {
    Start,            // the start routine ends the program (the main window never shows)
    OrdnerOeffnen,    // the start runs through; opening the folder at the first activation ends it
};

const char* const kAllgemein = "LohnAllgemein.mdb";
const char* const kOrdner = "LohnE1.mdb";

struct Fall {
    const char* name;
    const char* datei;  // the database the case is about
    // Prepares the working directory (both databases exist, fresh).
    std::function<void(const QString& verzeichnis)> vorbereiten;
    std::optional<Datentraeger::Art> geraet;  // the device during the start
    Ende ende;
    // The message the user reads last, from the file's path.
    std::function<QString(const QString& datei)> meldung;
    int icon;
    bool unveraendert;  // the file stays byte for byte (else: it must not exist afterwards)
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

QString startfehler(const char* gruppe, const QString& text)
{
    return basStart::StartfehlerText(QString::fromUtf8(gruppe), 3049, text);
}
QString folgenderFehler(const QString& text) { return QStringLiteral("Folgender Fehler ist aufgetreten:\n") + text; }

QString schreibgeschuetzt(const QString& datei)
{
    return QStringLiteral("Die Datenbank %1 ist schreibgeschützt: Die Datei oder ihr Verzeichnis darf nicht beschrieben werden.")
        .arg(datei);
}
QString voll(const QString& datei)
{
    return QStringLiteral("Die Datenbank %1 kann nicht geschrieben werden: Auf dem Datenträger ist kein Platz mehr frei.")
        .arg(datei);
}

// A named pipe where SQLite looks for the file's journal: its first read would wait on it for good.
void journalAlsPipe(const QString& p)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(p + QStringLiteral("-journal")).constData(), 0600), 0);
}
QString fremdesJournal(const QString& d) { return FremdesJournalText(d, d + QStringLiteral("-journal")); }

void halbieren(const QString& p) { schreiben(p, orvtest::Dateiinhalt(p).left(orvtest::Dateiinhalt(p).size() / 2)); }
void kopfAusMuell(const QString& p) { schreiben(p, QByteArray(100, '#') + orvtest::Dateiinhalt(p).mid(100)); }
void leeren(const QString& p) { schreiben(p, QByteArray()); }
// A folder file that lacks a table the opening adds: the opening must write.
void ohneSonstiges(const QString& p)
{
    Datenbank db(p);
    db.ausfuehren(QStringLiteral("DROP TABLE \"Sonstiges\""));
}
// The last folder of user 1 not recorded yet: the start writes it.
void ohneLetztenOrdner(const QString& p)
{
    Datenbank db(p);
    db.ausfuehren(QStringLiteral("UPDATE \"OrdnerBenutzer\" SET \"Einstellungen\" = ? WHERE \"ID\" = 1"),
                  {QString(19, QLatin1Char('0')) + QStringLiteral("1H1000000")});
}

std::vector<Fall> faelle()
{
    auto datei = [](const char* name) { return [name](const QString& v) { return v + QString::fromUtf8(name); }; };
    auto beschaedigt = [](const QString& d) { return BeschaedigtText(d); };
    const int kritisch = vb::vbCritical;
    const int ausruf = vb::vbExclamation;
    return {
        {"AllgemeinNullBytes", kAllgemein, [=](const QString& v) { leeren(datei(kAllgemein)(v)); }, {}, Ende::Start,
         [](const QString& d) { return startfehler("Datenbankfehler Allg. Daten", BeschaedigtText(d)); }, ausruf, true},
        {"AllgemeinHalbeDatei", kAllgemein, [=](const QString& v) { halbieren(datei(kAllgemein)(v)); }, {}, Ende::Start,
         [](const QString& d) { return startfehler("Datenbankfehler Allg. Daten", BeschaedigtText(d)); }, ausruf, true},
        {"AllgemeinKopfAusMuell", kAllgemein, [=](const QString& v) { kopfAusMuell(datei(kAllgemein)(v)); }, {},
         Ende::Start, [](const QString& d) { return startfehler("Datenbankfehler Allg. Daten", BeschaedigtText(d)); },
         ausruf, true},
        {"AllgemeinSchreibgeschuetzterOrdner", kAllgemein, [=](const QString& v) { ohneLetztenOrdner(datei(kAllgemein)(v)); },
         Datentraeger::Art::Schreibgeschuetzt, Ende::Start,
         [](const QString& d) { return startfehler("Fehler Ordner und Benutzer", schreibgeschuetzt(d)); }, ausruf, true},
        {"AllgemeinVollerDatentraegerBeimAnlegen", kAllgemein, [=](const QString& v) { QFile::remove(datei(kAllgemein)(v)); },
         Datentraeger::Art::Voll, Ende::Start,
         [](const QString& d) { return startfehler("Datenbankfehler Allg. Daten", voll(d)); }, ausruf, false},
        {"AllgemeinJournalAlsPipe", kAllgemein, [=](const QString& v) { journalAlsPipe(datei(kAllgemein)(v)); }, {},
         Ende::Start, [](const QString& d) { return startfehler("Datenbankfehler Allg. Daten", fremdesJournal(d)); }, ausruf,
         true},
        {"OrdnerJournalAlsPipe", kOrdner, [=](const QString& v) { journalAlsPipe(datei(kOrdner)(v)); }, {}, Ende::OrdnerOeffnen,
         [](const QString& d) { return folgenderFehler(fremdesJournal(d)); }, kritisch, true},
        {"OrdnerNullBytes", kOrdner, [=](const QString& v) { leeren(datei(kOrdner)(v)); }, {}, Ende::OrdnerOeffnen, beschaedigt,
         kritisch, true},
        {"OrdnerHalbeDatei", kOrdner, [=](const QString& v) { halbieren(datei(kOrdner)(v)); }, {}, Ende::OrdnerOeffnen,
         beschaedigt, kritisch, true},
        {"OrdnerKopfAusMuell", kOrdner, [=](const QString& v) { kopfAusMuell(datei(kOrdner)(v)); }, {}, Ende::OrdnerOeffnen,
         beschaedigt, kritisch, true},
        {"OrdnerSchreibgeschuetzterOrdner", kOrdner, [=](const QString& v) { ohneSonstiges(datei(kOrdner)(v)); },
         Datentraeger::Art::Schreibgeschuetzt, Ende::OrdnerOeffnen,
         [](const QString& d) { return folgenderFehler(schreibgeschuetzt(d)); }, kritisch, true},
        {"OrdnerVollerDatentraeger", kOrdner, [=](const QString& v) { ohneSonstiges(datei(kOrdner)(v)); },
         Datentraeger::Art::Voll, Ende::OrdnerOeffnen, [](const QString& d) { return folgenderFehler(voll(d)); }, kritisch,
         true},
        {"OrdnerVollerDatentraegerBeimAnlegen", kOrdner, [=](const QString& v) { QFile::remove(datei(kOrdner)(v)); },
         Datentraeger::Art::Voll, Ende::OrdnerOeffnen, [](const QString& d) { return folgenderFehler(voll(d)); }, kritisch,
         false},
    };
}

class BeschaedigteDaten : public orvtest::StartTestbasis, public ::testing::WithParamInterface<Fall> {
protected:
    void TearDown() override
    {
        frmInhalt::schliessen();
        StartTestbasis::TearDown();
    }
};

std::map<QString, QByteArray> verzeichnisinhalt(const QString& verzeichnis)
{
    std::map<QString, QByteArray> m;
    orvtest::NamensfalleBeiseite selbst;
    for (const QString& n : QDir(verzeichnis).entryList(QDir::Files))
        m[n] = orvtest::Dateiinhalt(verzeichnis + n);
    return m;
}

} // namespace

TEST_P(BeschaedigteDaten, MeldungEndeUndUnveraenderteDateien)
{
    const Fall& fall = GetParam();
    const QString daten = arbeitsverzeichnis() + QStringLiteral("DatenLohn/");
    ASSERT_TRUE(QDir().mkpath(daten));
    basDatenbanken::DatenbankenFuerTestAnlegen(daten);
    einstellen(QStringLiteral("Arbeitsverzeichnis0"), QStringLiteral("Lokal#") + daten + QStringLiteral("#1#1#1#####"));
    fall.vorbereiten(daten);
    const QString datei = daten + QString::fromUtf8(fall.datei);
    const QByteArray vorher = orvtest::Dateiinhalt(datei);
    const auto andereVorher = verzeichnisinhalt(daten);
    m_meldungen->leeren();
    // A read that waits on a pipe after all is let go after a while: the case fails, it does not hang.
    std::optional<orvtest::Pipewaechter> waechter;
    struct stat st {};
    if (::lstat(QFile::encodeName(datei + QStringLiteral("-journal")).constData(), &st) == 0 && S_ISFIFO(st.st_mode))
        waechter.emplace(datei + QStringLiteral("-journal"));

    bool startGelaufen = false;
    bool geoeffnet = false;
    {
        std::optional<Datentraeger> geraet;
        if (fall.geraet)
            geraet.emplace(*fall.geraet);
        startGelaufen = basStart::Main();
        if (startGelaufen) {
            ASSERT_NE(frmInhalt::instanz(), nullptr);
            geoeffnet = frmInhalt::instanz()->ersteAktivierung();
        }
        if (geraet) {
            EXPECT_GT(geraet->abgewiesen(), 0);
        }
    }

    EXPECT_EQ(startGelaufen, fall.ende != Ende::Start);
    EXPECT_FALSE(geoeffnet);
    if (fall.ende == Ende::Start) {
        EXPECT_EQ(frmInhalt::instanz(), nullptr);
    }
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(m_meldungen->meldungen()[0].text.toStdString(), fall.meldung(datei).toStdString());
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), fall.icon);

    if (fall.unveraendert) {
        EXPECT_EQ(orvtest::Dateiinhalt(datei), vorher);
    } else {
        orvtest::NamensfalleBeiseite selbst;
        EXPECT_FALSE(QFileInfo::exists(datei));
    }
    // The other files of the database stay as well, and no temporary file or journal is left.
    // (The station and status files of the folder are written only after the database opened.)
    const auto nachher = verzeichnisinhalt(daten);
    for (const auto& [name, bytes] : andereVorher) {
        if (name != QString::fromUtf8(fall.datei)) {
            EXPECT_EQ(nachher.count(name) ? nachher.at(name) : QByteArray("(fehlt)"), bytes) << name.toStdString();
        }
    }
    for (const auto& [name, bytes] : nachher) {
        EXPECT_TRUE(andereVorher.count(name) || !name.contains(QStringLiteral(".mdb"))) << name.toStdString();
    }
    if (waechter) {
        EXPECT_FALSE(waechter->ausgeloest()) << "a read hung on the pipe";
    }
}

INSTANTIATE_TEST_SUITE_P(Tabelle, BeschaedigteDaten, ::testing::ValuesIn(faelle()),
                         [](const auto& info) { return std::string(info.param.name); });
