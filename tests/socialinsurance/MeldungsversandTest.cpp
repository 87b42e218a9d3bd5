// The send run on the outbox: the written rows marked or deleted by ID and nothing else, all or
// nothing when a step fails, the folder lock given back on every way; two stations on the same rows
// and file (child processes), the earlier file kept aside, a station killed at each step; the
// single-row delete; the exchange client started with an argument list; the file's permissions.
#include "Dateien.h"
#include "Namensfalle.h"
#include "Kindstation.h"
#include "Namensfalle.h"
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "AndererBenutzer.h"
#include "Testdatenbanken.h"

#include "Ausgabezeilen.h"
#include "FremdeVermerke.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Fehler.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "socialinsurance/Meldungsliste.h"
#include "socialinsurance/Meldungsversand.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QJsonArray>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace ausgabezeilen;

namespace {

class MeldungsversandTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
    void TearDown() override
    {
        Meldungsversand::FehlerhakenSetzen({});
        Dateiablage::HaltepunktSetzen({});
        OrvTest::TearDown();
    }
    int vormerken(const Zeile& z) { return Datenausgabe::Vormerken(z); }
    // The outbox as "id:Satzart:DNName:KZ" per row, by ID.
    QStringList bestand()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        Abfrage a(db, QStringLiteral("SELECT \"ID\", \"Satzart\", \"DNName\", \"KZSchwerarbeit\" FROM \"Datenausgabe\" ORDER BY \"ID\""));
        a.ausfuehren();
        QStringList l;
        while (a.naechste())
            l << QStringLiteral("%1:%2:%3:%4").arg(a.wert(0).toInt()).arg(a.wert(1).toInt()).arg(a.wert(2).toString()).arg(a.wert(3).toInt());
        return l;
    }
    static QByteArray inhalt(const QString& pfad) { return orvtest::Dateiinhalt(pfad); }
    Meldungsversand::Auftrag auftrag()
    {
        Meldungsversand::Auftrag a;
        a.zeilen = Meldungsliste::LesenUndBereinigen(Meldungsliste::AlleFilter()).zeilen;
        a.vorgaben.absender.name = QStringLiteral("Tischlerei Berger");
        a.vorgaben.erstelldatum = QDate(2010, 3, 15);
        a.vorgaben.erstellzeit = QStringLiteral("10:05");
        a.zielpfad = pfad(QStringLiteral("Meldungen.txt"));
        return a;
    }
};

TEST_F(MeldungsversandTest, MarkiertUndLoeschtNurDieGeschriebenenZeilen)
{
    const int bn = vormerken(beitragsnachweis(15, QStringLiteral("4711"), 2, 2010));
    const int storno = vormerken(beitragsnachweis(15, QStringLiteral("4711"), 1, 2010, 1300, 23));
    const int sa = vormerken(schwerarbeit(15, QStringLiteral("4711"), QStringLiteral("Maier Max"), 2009));
    const int saStorno = vormerken(schwerarbeit(15, QStringLiteral("4711"), QStringLiteral("Maier Max"), 2008, 66));
    const int vm12 = vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Berger Eva")));
    const int vm20 = vormerken(versichertenmeldung(20, QStringLiteral("B20"), 3, QStringLiteral("Zwanzig Zoe")));
    const int frueher = vormerken(beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Alt Albert"), 2, 2010, 2, 40,
                                                    QStringLiteral("1")));
    const int lz = vormerken(austrittslohnzettel(1, 46, 1234567, QStringLiteral("Huber Anna"), 2, 2010));
    Meldungsversand::Auftrag a = auftrag();
    // Queued on another connection between the listing and the run: it stays queued.
    const int spaeter = vormerken(versichertenmeldung(12, QStringLiteral("A12"), 4, QStringLiteral("Spaet Sepp")));

    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    const auto e = Meldungsversand::Schreiben(a);
    EXPECT_EQ(sperre.gesperrt(), 1);
    EXPECT_EQ(sperre.freigegeben(), 1);
    EXPECT_EQ(e.geschriebeneZeilen, 6) << "fund 20 is not written";
    EXPECT_TRUE(orvtest::Besteht(a.zielpfad));
    EXPECT_EQ(orvtest::Dateiinhalt(a.zielpfad).size(), e.laenge);
    EXPECT_EQ(orvtest::Dateirechte(a.zielpfad), 0600) << "personal data: the owner's only";
    EXPECT_EQ(bestand(), (QStringList{QStringLiteral("%1:20:#1#:0").arg(bn), QStringLiteral("%1:65:Maier Max##:2").arg(sa),
                                      QStringLiteral("%1:3:Zwanzig Zoe##:0").arg(vm20),
                                      QStringLiteral("%1:40:Alt Albert#1#:0").arg(frueher),
                                      QStringLiteral("%1:200:Huber Anna#1#:0").arg(lz),
                                      QStringLiteral("%1:4:Spaet Sepp##:0").arg(spaeter)}));
    (void)storno, (void)saStorno, (void)vm12;
    // Listed again: the sent heavy-work report and statement are hidden.
    const auto l = Meldungsliste::LesenUndBereinigen(Meldungsliste::AlleFilter());
    EXPECT_EQ(l.schluessel, (std::vector<int32_t>{vm20, spaeter}));
}

TEST_F(MeldungsversandTest, EineZeileDerenMarkeSichGeaendertHatBleibtDraussen)
{
    const int bgn = vormerken(beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("A"), 2, 2010));
    Meldungsversand::Auftrag a = auftrag();
    Datenausgabe::Umschreiben({{bgn, false, std::nullopt, QStringLiteral("A#1#")}});  // another station sent it meanwhile
    // Nothing left to write: refused, no file.
    try {
        Meldungsversand::Schreiben(a);
        ADD_FAILURE() << "an empty file was written";
    } catch (const OrvFehler& f) {
        EXPECT_EQ(f.text(), QString::fromUtf8(Meldungsversand::kBereitsErstellt));
    }
    EXPECT_FALSE(orvtest::Besteht(a.zielpfad));
    EXPECT_EQ(bestand(), QStringList{QStringLiteral("%1:40:A#1#:0").arg(bgn)});
}

// ---- Two stations on the same rows and the same file

// A child process sends the listed rows; this station listed the same rows before and runs while
// the child holds its write transaction. It waits, finds none left and refuses: the child's file
// stays, no empty file takes its place.
TEST_F(MeldungsversandTest, ZweiteStationErsetztDieDateiNichtDurchEineLeere)
{
    for (int i = 0; i < 5; ++i)
        vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Berger %1").arg(i)));
    Meldungsversand::Auftrag a = auftrag();
    a.vorgefunden = Dateiablage::StandLesen(a.zielpfad);  // no file when this station asked
    orvtest::Kindstation andere([&](const orvtest::Kindstation::Pipe& p) {
        Meldungsversand::FehlerhakenSetzen([&](const QString& s) {
            if (s == QStringLiteral("Bestaetigen"))
                p.melden(300);
        });
        Meldungsversand::Schreiben(a);
    });
    ASSERT_EQ(andere.lesen(), 'H');
    try {
        Meldungsversand::Schreiben(a);
        ADD_FAILURE() << "an empty file was written";
    } catch (const OrvFehler& f) {
        EXPECT_EQ(f.text(), QString::fromUtf8(Meldungsversand::kBereitsErstellt));
    }
    EXPECT_EQ(andere.lesen(), 'E');
    andere.beenden(false);
    const QByteArray datei = inhalt(a.zielpfad);
    EXPECT_EQ(datei.count('\n'), 7) << "head, five notifications, trailer: the other station's file";
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Meldungen"))), QStringList{QStringLiteral("Meldungen.txt")});
    for (const QString& z : bestand())
        EXPECT_TRUE(z.endsWith(QStringLiteral("#1#:0"))) << z.toStdString();
}

// The other station sends one of the two listed rows and writes the file after this station's
// question found none: this station's run does not rename over it and leaves its row waiting (the
// sent notification has left the outbox).
TEST_F(MeldungsversandTest, KeinLaufErsetztEineDateiDieNachSeinerFrageEntstand)
{
    const int eins = vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Eins Emil")));
    const int zwei = vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Zwei Zita")));
    Meldungsversand::Auftrag a = auftrag();
    a.vorgefunden = Dateiablage::StandLesen(a.zielpfad);
    Meldungsversand::Auftrag nurEins = a;
    std::erase_if(nurEins.zeilen, [&](const Datenausgabe::Zeile& z) { return z.id != eins; });
    orvtest::Kindstation andere([&](const orvtest::Kindstation::Pipe&) { Meldungsversand::Schreiben(nurEins); });
    ASSERT_EQ(andere.lesen(), 'E');
    andere.beenden(false);
    const QByteArray seine = inhalt(a.zielpfad);
    EXPECT_THROW(Meldungsversand::Schreiben(a), OrvFehler);
    EXPECT_EQ(inhalt(a.zielpfad), seine);
    EXPECT_EQ(bestand(), QStringList{QStringLiteral("%1:3:Zwei Zita##:0").arg(zwei)});
    (void)eins;
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Meldungen"))), QStringList{QStringLiteral("Meldungen.txt")});
    // Asked again, the user agrees to replace it: it is kept under a dated name.
    a = auftrag();
    a.vorgefunden = Dateiablage::StandLesen(a.zielpfad);
    const auto e = Meldungsversand::Schreiben(a);
    EXPECT_EQ(e.geschriebeneZeilen, 1);
    EXPECT_EQ(inhalt(e.beiseite), seine);
}

// "Ja" to the question whether to replace the file of the last send: the notifications it holds
// may not have been fetched yet, and their rows are marked; the earlier file keeps its content
// under the name with the time it was written.
TEST_F(MeldungsversandTest, DieFruehereDateiBleibtUnterDatiertemNamen)
{
    vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Erst Erna")));
    Meldungsversand::Auftrag a = auftrag();
    Meldungsversand::Schreiben(a);
    const QByteArray erste = inhalt(a.zielpfad);
    ASSERT_TRUE(erste.contains("Erst Erna"));
    const QDateTime geschrieben = QDateTime(QDate(2010, 3, 15), QTime(10, 5, 7));
    {
        const orvtest::NamensfalleBeiseite selbst;
        QFile f(a.zielpfad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(geschrieben, QFileDevice::FileModificationTime));
    }
    vormerken(versichertenmeldung(12, QStringLiteral("A12"), 4, QStringLiteral("Zweit Zeno")));
    a = auftrag();
    a.vorgefunden = Dateiablage::StandLesen(a.zielpfad);  // the user answered "Ja"
    const auto e = Meldungsversand::Schreiben(a);
    EXPECT_EQ(QFileInfo(e.beiseite).fileName(), QStringLiteral("Meldungen 2010-03-15 10-05-07.txt"));
    EXPECT_EQ(inhalt(e.beiseite), erste);
    EXPECT_TRUE(inhalt(a.zielpfad).contains("Zweit Zeno"));
    EXPECT_FALSE(inhalt(a.zielpfad).contains("Erst Erna"));
    EXPECT_EQ(Meldungsversand::HinweisBeiseite(e.beiseite),
              QStringLiteral(" Die bisherige Datei wurde als 'Meldungen 2010-03-15 10-05-07.txt' aufbewahrt."));
}

// After the check and the commit, a file appears at the target before the new one is renamed in
// (a station of another folder, another program): it is moved aside under its dated name, never
// renamed over.
TEST_F(MeldungsversandTest, EineDateiNachDerPruefungWirdNichtUeberschrieben)
{
    vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Neu Nina")));
    Meldungsversand::Auftrag a = auftrag();
    a.vorgefunden = Dateiablage::StandLesen(a.zielpfad);
    bool geschrieben = false;
    Dateiablage::HaltepunktSetzen([&](const QString& s) {
        if (s != QStringLiteral("Umbenennen") || geschrieben)
            return;
        geschrieben = true;
        // The other station's act, by the name.
        ASSERT_TRUE(orvtest::DateiSchreiben(a.zielpfad, "die Datei der anderen Station"));
    });
    const auto e = Meldungsversand::Schreiben(a);
    EXPECT_TRUE(inhalt(a.zielpfad).contains("Neu Nina"));
    EXPECT_EQ(inhalt(e.beiseite), QByteArray("die Datei der anderen Station"));
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Meldungen"))).size(), 2);
}

// A second name of another file at the target (a station linked a file of the user's there), at
// the question and again after the commit: it is no earlier file of a run, so it is neither read
// nor kept under a dated name; only that name of it goes, and the file keeps its bytes under its
// other name.
TEST_F(MeldungsversandTest, EinZweiterNameAmZielWirdNichtAufbewahrt)
{
    const QString fremde = pfad(QStringLiteral("Privat.txt"));
    ASSERT_TRUE(orvtest::DateiSchreiben(fremde, "nicht fuer den Versand"));
    const auto zweiterName = [&](const QString& ziel) {
        const orvtest::NamensfalleBeiseite nachbar;
        return ::link(QFile::encodeName(fremde).constData(), QFile::encodeName(ziel).constData()) == 0;
    };
    for (const bool nachDerPruefung : {false, true}) {
        SCOPED_TRACE(nachDerPruefung ? "nach der Prüfung" : "bei der Frage");
        orvtest::Entfernen(pfad(QStringLiteral("Meldungen.txt")));
        const QString name = nachDerPruefung ? QStringLiteral("Dritt Dora") : QStringLiteral("Zweit Zora");
        vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, name));
        Meldungsversand::Auftrag a = auftrag();
        if (!nachDerPruefung) {
            ASSERT_TRUE(zweiterName(a.zielpfad));
            // The question asks to overwrite: the file there keeps no name.
            EXPECT_EQ(Dateiablage::BeiseiteNameVon(a.zielpfad), QString());
        }
        a.vorgefunden = Dateiablage::StandLesen(a.zielpfad);
        bool gelegt = false;
        Dateiablage::HaltepunktSetzen([&](const QString& s) {
            if (nachDerPruefung && s == QStringLiteral("Umbenennen") && !gelegt)
                gelegt = zweiterName(a.zielpfad);
        });
        const auto e = Meldungsversand::Schreiben(a);
        Dateiablage::HaltepunktSetzen({});
        EXPECT_EQ(gelegt, nachDerPruefung);
        EXPECT_EQ(e.beiseite, QString());
        EXPECT_TRUE(inhalt(a.zielpfad).contains(name.toUtf8()));
        EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Meldungen"))),
                  QStringList{QStringLiteral("Meldungen.txt")});
        EXPECT_EQ(inhalt(fremde), QByteArray("nicht fuer den Versand"));
        const orvtest::NamensfalleBeiseite selbst;
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(fremde).constData(), &st), 0);
        EXPECT_EQ(st.st_nlink, 1u);
    }
}

// Another station's run that begins while this run's new file waits beside the target (between
// writing it and renaming it in) takes it for no remnant: the file is locked until it is in place.
TEST_F(MeldungsversandTest, DieNeueDateiIstKeinRestFuerEineAndereStation)
{
    vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Neu Nina")));
    Meldungsversand::Auftrag a = auftrag();
    Dateiablage::HaltepunktSetzen([&](const QString& s) {
        if (s == QStringLiteral("Vermerk"))
            Dateiablage andere(pfad(QStringLiteral("Andere.Ablage")), a.zielpfad, std::nullopt);  // clears remnants
    });
    const auto e = Meldungsversand::Schreiben(a);
    EXPECT_EQ(e.geschriebeneZeilen, 1);
    EXPECT_TRUE(inhalt(a.zielpfad).contains("Neu Nina"));
    EXPECT_EQ(bestand(), QStringList{});
}

// ---- A station killed at each step of the run

struct Abbruch {
    const char* schritt;
    bool gesendet;  // the commit went through
};
void PrintTo(const Abbruch& f, std::ostream* os) { *os << f.schritt; }

class MeldungsversandAbbruch : public MeldungsversandTest, public ::testing::WithParamInterface<Abbruch> {};

TEST_P(MeldungsversandAbbruch, DateiUndMarkenStimmenUeberein)
{
    const Abbruch& f = GetParam();
    const int eins = vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Eins Emil")));
    Meldungsversand::Auftrag a = auftrag();
    ASSERT_TRUE(orvtest::DateiSchreiben(a.zielpfad, "die Datei des letzten Versands"));
    a.vorgefunden = Dateiablage::StandLesen(a.zielpfad);
    const QString schritt = QString::fromUtf8(f.schritt);
    orvtest::Kindstation station([&](const orvtest::Kindstation::Pipe& p) {
        auto halt = [&](const QString& s) {
            if (s == schritt)
                p.halten();
        };
        Meldungsversand::FehlerhakenSetzen(halt);
        Dateiablage::HaltepunktSetzen(halt);
        Meldungsversand::Schreiben(a);
    });
    ASSERT_EQ(station.lesen(), 'H');
    station.beenden(true);

    // The clean-up of the next start and folder opening removes the new file of a run killed
    // before its check; a note with its check waits for the window.
    Dateiablage::ResteEntfernen(Meldungsversand::Vermerkpfad(), Meldungsversand::Ausgabeverzeichnisse());
    const bool vorDerPruefung = schritt == QStringLiteral("Datei") || schritt == QStringLiteral("Vermerk");
    EXPECT_EQ(orvtest::Besteht(Meldungsversand::Vermerkpfad()), !vorDerPruefung);
    if (vorDerPruefung) {
        EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QStringLiteral(".neu")), QStringList{});
    }

    // The next opening of the send window settles what the killed run left.
    Meldungsversand::OffeneDateiAbschliessen();
    if (!f.gesendet) {
        EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QStringLiteral(".neu")), QStringList{});
    }
    EXPECT_FALSE(orvtest::Besteht(Meldungsversand::Vermerkpfad()));
    QStringList dateien = orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Meldungen")));
    if (f.gesendet) {
        EXPECT_EQ(bestand(), QStringList{}) << "the sent notification has left the outbox";
        EXPECT_TRUE(inhalt(a.zielpfad).contains("Eins Emil")) << "the file of the marked rows in place";
        ASSERT_EQ(dateien.size(), 2) << dateien.join(u' ').toStdString();
        dateien.removeAll(QStringLiteral("Meldungen.txt"));
        ASSERT_EQ(dateien.size(), 1);
        EXPECT_EQ(inhalt(QDir(arbeitsverzeichnis()).filePath(dateien[0])), QByteArray("die Datei des letzten Versands"));
        return;
    }
    EXPECT_EQ(bestand(), QStringList{QStringLiteral("%1:3:Eins Emil##:0").arg(eins)});
    EXPECT_EQ(inhalt(a.zielpfad), QByteArray("die Datei des letzten Versands"));
    // The rows still wait: the next run sends them and leaves no remnant beside the file.
    a = auftrag();
    a.vorgefunden = Dateiablage::StandLesen(a.zielpfad);
    const auto e = Meldungsversand::Schreiben(a);
    EXPECT_EQ(e.geschriebeneZeilen, 1);
    dateien = orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Meldungen")));
    EXPECT_EQ(dateien.size(), 2);
    EXPECT_TRUE(dateien.contains(QStringLiteral("Meldungen.txt")));
    EXPECT_EQ(inhalt(e.beiseite), QByteArray("die Datei des letzten Versands"));
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QStringLiteral(".neu")), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Schritte, MeldungsversandAbbruch,
                         ::testing::Values(Abbruch{"Datei", false}, Abbruch{"Vermerk", false}, Abbruch{"Bestaetigen", false},
                                           Abbruch{"Beiseite", true}, Abbruch{"Umbenennen", true}),
                         [](const auto& i) { return std::string(i.param.schritt); });

// ---- A note that a neighbour on the shared working directory left for the settling

class FremderVermerk : public MeldungsversandTest, public ::testing::WithParamInterface<orvtest::FremderVermerkAmOrt> {};

// Wherever the note is settled (the start's clean-up, the opening of the send window, the start of
// a run), nothing outside the run's own files is touched: no file removed, moved or replaced, the
// note left where it lies; the window and the run name it in their message, the run writes
// nothing and marks no row.
TEST_P(FremderVermerk, WirdNichtAusgefuehrtUndBleibt)
{
    const int id = vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Eins Emil")));
    QJsonObject offen, erledigt;
    {
        Datenbank db(gVerbindungAllgemeinDB);
        const Datenausgabe::Zeile z = Datenausgabe::LesenNachIds(db, {id}).at(0);
        offen.insert(QStringLiteral("zeilen"), QJsonArray{QJsonArray{z.id, z.satzart, z.dnName, z.kzSchwerarbeit}});
        erledigt.insert(QStringLiteral("zeilen"), QJsonArray{QJsonArray{z.id + 1000, z.satzart, z.dnName, z.kzSchwerarbeit}});
    }
    const orvtest::Vermerkszene szene(pfad(QStringLiteral("Szene")), Meldungsversand::Vermerkpfad(), GetParam().fall, offen, erledigt);
    if (!szene.fehler().isEmpty())
        GTEST_SKIP() << szene.fehler().toStdString();
    gVerzeichnisse[basHardwareinformationen::kVerzElda] = szene.ausgabe() + u'/';
    const QStringList vorher = bestand();
    Meldungsversand::Auftrag a = auftrag();
    a.zielpfad = szene.ausgabe() + QStringLiteral("/Meldungen.txt");
    szene.aufloesenUndPruefen(
        GetParam().ort, [] { Dateiablage::ResteEntfernen(Meldungsversand::Vermerkpfad(), Meldungsversand::Ausgabeverzeichnisse()); },
        [] { Meldungsversand::OffeneDateiAbschliessen(); }, [&] { Meldungsversand::Schreiben(a); });
    EXPECT_EQ(bestand(), vorher);
    EXPECT_FALSE(orvtest::Besteht(a.zielpfad));
}

INSTANTIATE_TEST_SUITE_P(Faelle, FremderVermerk, ::testing::ValuesIn(orvtest::FremdeVermerkeAnJedemOrt()),
                         [](const auto& i) { return orvtest::Testname(i.param); });

// A sound note of an earlier run in the window's directory is still settled at the opening: the
// killed run's file put in place.
TEST_F(MeldungsversandTest, EinStimmigerVermerkImAusgabeverzeichnisWirdAbgeschlossen)
{
    vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Eins Emil")));
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("Ausgabe"))));
    gVerzeichnisse[basHardwareinformationen::kVerzElda] = pfad(QStringLiteral("Ausgabe/"));
    Meldungsversand::Auftrag a = auftrag();
    a.zielpfad = pfad(QStringLiteral("Ausgabe/Meldungen.txt"));
    orvtest::Kindstation station([&](const orvtest::Kindstation::Pipe& p) {
        Dateiablage::HaltepunktSetzen([&](const QString& s) {
            if (s == QStringLiteral("Umbenennen"))
                p.halten();
        });
        Meldungsversand::Schreiben(a);
    });
    ASSERT_EQ(station.lesen(), 'H');
    station.beenden(true);
    ASSERT_TRUE(orvtest::Besteht(Meldungsversand::Vermerkpfad()));
    EXPECT_EQ(orvtest::Dateirechte(Meldungsversand::Vermerkpfad()), 0600);
    EXPECT_TRUE(Meldungsversand::OffeneDateiAbschliessen());
    EXPECT_FALSE(orvtest::Besteht(Meldungsversand::Vermerkpfad()));
    EXPECT_TRUE(inhalt(a.zielpfad).contains("Eins Emil"));
}

// ---- Stations of several users who share the working directory through their group

struct GruppenVermerk {
    const char* name;
    mode_t rechte;   // the note's permissions as station B finds it (0: as A's run left it)
    bool erledigt;   // B settles it
};
void PrintTo(const GruppenVermerk& f, std::ostream* os) { *os << f.name; }

class VermerkEinerAnderenStation : public MeldungsversandTest, public ::testing::WithParamInterface<GruppenVermerk> {};

// Station A's run is killed after its commit; station B, a user of the same group, opens the send
// window. A note as A's run leaves it in the group's directory is settled by B (A's file put in
// place), since A's run is gone (nobody holds its lock). A note only A may open (as an earlier
// version left it) stays, and B's message does not invite removing it: it may be all that puts
// A's sent file in place.
TEST_P(VermerkEinerAnderenStation, WirdVonDerGruppeAbgeschlossen)
{
    if (!orvtest::BenutzerwechselMoeglich())
        GTEST_SKIP() << "Andere Benutzer-IDs gibt es nur mit Root-Rechten.";
    const GruppenVermerk& f = GetParam();
    orvtest::RechteSetzen(arbeitsverzeichnis(), 0711);
    const QString geteilt = pfad(QStringLiteral("geteilt/"));
    orvtest::GeteiltesVerzeichnis(geteilt, orvtest::kStationsgruppe, 02770);
    gArbeitsverzeichnis = geteilt;
    basDatenbanken::DatenbankenFuerTestAnlegen(geteilt, 1, 2010);
    vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Eins Emil")));
    // The databases as station A's start made them: A's, the group's to write.
    for (const QString& db : {gVerbindungAllgemeinDB, gVerbindungOrdnerDB}) {
        const orvtest::NamensfalleBeiseite stationA;
        ASSERT_EQ(::chown(QFile::encodeName(db).constData(), orvtest::kStationA.uid, orvtest::kStationsgruppe), 0);
        ::chmod(QFile::encodeName(db).constData(), 0660);
    }
    gVerzeichnisse[basHardwareinformationen::kVerzElda] = geteilt;
    Meldungsversand::Auftrag a = auftrag();
    a.zielpfad = geteilt + QStringLiteral("Meldungen.txt");

    // A's run ends at once after its commit, as a kill ends it.
    ASSERT_EQ(orvtest::AlsBenutzer(orvtest::kStationA,
                                   [&] {
                                       Dateiablage::HaltepunktSetzen([](const QString& s) {
                                           if (s == QStringLiteral("Umbenennen"))
                                               ::_exit(0);
                                       });
                                       Meldungsversand::Schreiben(a);
                                       return false;
                                   }),
              orvtest::Kindergebnis::Ja);
    const QString vermerk = Meldungsversand::Vermerkpfad();
    ASSERT_TRUE(orvtest::Besteht(vermerk));
    if (f.rechte != 0)
        orvtest::RechteSetzen(vermerk, f.rechte);

    const QString meldungsdatei = geteilt + QStringLiteral("meldung.txt");
    const auto b = orvtest::AlsBenutzer(orvtest::kStationB, [&] {
        try {
            return Meldungsversand::OffeneDateiAbschliessen();
        } catch (const OrvFehler& e) {
            Pfade::NeueDateiSchreiben(meldungsdatei, e.text().toUtf8(), Pfade::Dateischutz::Umask);
            return false;
        }
    });
    if (f.erledigt) {
        EXPECT_EQ(b, orvtest::Kindergebnis::Ja) << orvtest::Dateiinhalt(meldungsdatei).toStdString();
        EXPECT_FALSE(orvtest::Besteht(vermerk));
        EXPECT_TRUE(inhalt(a.zielpfad).contains("Eins Emil")) << "A's sent file in place";
        EXPECT_EQ(bestand(), QStringList{});
        return;
    }
    EXPECT_EQ(b, orvtest::Kindergebnis::Nein);
    const QString meldung = QString::fromUtf8(orvtest::Dateiinhalt(meldungsdatei));
    EXPECT_TRUE(meldung.contains(QStringLiteral("wird nicht ausgeführt"))) << meldung.toStdString();
    EXPECT_FALSE(meldung.contains(QStringLiteral("entfernen"))) << meldung.toStdString();
    EXPECT_TRUE(orvtest::Besteht(vermerk));
}

INSTANTIATE_TEST_SUITE_P(Faelle, VermerkEinerAnderenStation,
                         ::testing::Values(GruppenVermerk{"WieDerLaufIhnHinterliess", 0, true},
                                           GruppenVermerk{"NurFuerIhrenBenutzer", 0600, false}),
                         [](const auto& i) { return std::string(i.param.name); });

class Fehlerstelle : public MeldungsversandTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Fehlerstelle, LaesstAusgabeUndZielUnveraendert)
{
    vormerken(beitragsnachweis(15, QStringLiteral("4711"), 2, 2010));
    vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Berger Eva")));
    vormerken(lohnzetteldatei(202, 46, 1, {QStringLiteral("A")}));
    const QStringList vorher = bestand();
    Meldungsversand::Auftrag a = auftrag();
    const QString stelle = QString::fromUtf8(GetParam());
    auto haken = [stelle](const QString& s) {
        if (s == stelle)
            throw OrvFehler(QStringLiteral("Testfehler"));
    };
    Meldungsversand::FehlerhakenSetzen(haken);
    Dateiablage::HaltepunktSetzen(haken);
    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    EXPECT_THROW(Meldungsversand::Schreiben(a), OrvFehler);
    EXPECT_EQ(sperre.freigegeben(), sperre.gesperrt());
    EXPECT_EQ(bestand(), vorher);
    EXPECT_FALSE(orvtest::Besteht(a.zielpfad));
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Meldungen"))), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Fehlerstelle, ::testing::Values("Datei", "Vermerk", "Bestaetigen"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST_F(MeldungsversandTest, InDerKopieVerweigert)
{
    vormerken(beitragsnachweis(15, QStringLiteral("4711"), 2, 2010));
    Meldungsversand::Auftrag a = auftrag();
    gInKopie = true;
    EXPECT_THROW(Datenausgabe::Vormerken(aviso(15, QStringLiteral("1"), QStringLiteral("X"))), OrvMeldung);
    try {
        Meldungsversand::Schreiben(a);
        ADD_FAILURE() << "refused in the trial copy";
    } catch (const OrvMeldung& m) {
        EXPECT_EQ(m.text(), QString::fromUtf8(Datenausgabe::kKopieVerboten));
    }
    EXPECT_FALSE(orvtest::Besteht(a.zielpfad));
}

// The directory of the exchange file in the held working directory, replaced by a neighbour: a
// link to a private directory of the user's, or a directory of another user. The run refuses, and
// its message names the place and says what stands there; nothing lands where the link leads, and
// the outbox keeps its row.
class ZielverzeichnisDesNachbarn : public MeldungsversandTest, public ::testing::WithParamInterface<orvtest::Zielwegfall> {};

TEST_P(ZielverzeichnisDesNachbarn, WirdMitOrtUndUrsacheGenannt)
{
    const orvtest::Zielwegfall& fall = GetParam();
    if (!fall.verweis && ::geteuid() != 0)
        GTEST_SKIP() << "only root can lay a directory of another user";
    const int bn = vormerken(beitragsnachweis(15, QStringLiteral("4711"), 2, 2010));
    const QString privat = pfad(QStringLiteral("privat/"));
    const QString ausgabe = pfad(QStringLiteral("Ausgabe"));
    ASSERT_TRUE(Ortsrechte::ArbeitsverzeichnisHalten(arbeitsverzeichnis()));
    ASSERT_TRUE(orvtest::ZielverzeichnisErsetzen(fall, privat, ausgabe));
    Meldungsversand::Auftrag a = auftrag();
    a.zielpfad = ausgabe + QStringLiteral("/Meldungen.txt");
    QString text;
    try {
        Meldungsversand::Schreiben(a);
        ADD_FAILURE() << "nicht abgewiesen";
    } catch (const OrvFehler& f) {
        text = f.text();
    }
    Ortsrechte::ArbeitsverzeichnisLoslassen();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(ausgabe))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(fall.grund))) << text.toStdString();
    EXPECT_TRUE(QDir(privat).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(bestand().filter(QStringLiteral("%1:").arg(bn)).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Faelle, ZielverzeichnisDesNachbarn,
                         ::testing::ValuesIn(orvtest::Zielwegfaelle()),
                         [](const auto& i) { return std::string(i.param.name); });

// The single-row delete, by class, type and mark.
struct Loeschfall {
    const char* name;
    Zeile zeile;
    Meldungsversand::Loeschart art;
    int satzart;        // -1 unchanged
    const char* dnName; // nullptr unchanged
};
void PrintTo(const Loeschfall& f, std::ostream* os) { *os << f.name; }
class Loeschen : public ::testing::TestWithParam<Loeschfall> {};

using L = Meldungsversand::Loeschart;
const Loeschfall kLoeschen[] = {
    {"Klasse0", versichertenmeldung(12, QStringLiteral("A"), 3, QStringLiteral("B")), L::Loeschen, -1, nullptr},
    {"Klasse3", bestaetigung(12, QStringLiteral("A"), 70, QStringLiteral("B")), L::Loeschen, -1, nullptr},
    {"Klasse4", bestaetigung(12, QStringLiteral("A"), 75, QStringLiteral("B")), L::Loeschen, -1, nullptr},
    {"Klasse8", lohnzetteldatei(202, 46, 1, {QStringLiteral("A")}), L::Loeschen, -1, nullptr},
    {"Klasse9", lohnzetteldatei(203, 46, 1, {QStringLiteral("A")}), L::Loeschen, -1, nullptr},
    {"Klasse10", aviso(12, QStringLiteral("A"), QStringLiteral("B")), L::Loeschen, -1, nullptr},
    {"Klasse12", lohnzetteldatei(204, 46, 1, {QStringLiteral("A")}, QStringLiteral("S")), L::Loeschen, -1, nullptr},
    {"Klasse13", schwerarbeit(15, QStringLiteral("A"), QStringLiteral("B"), 2009), L::Loeschen, -1, nullptr},
    {"BN_20", beitragsnachweis(15, QStringLiteral("A"), 2, 2010), L::Loeschen, -1, nullptr},
    {"BN_23_wird_20", beitragsnachweis(15, QStringLiteral("A"), 2, 2010, 1300, 23), L::Umschreiben, 20, "#1#"},
    {"BGN_42_wird_40", beitragsgrundlage(15, QStringLiteral("A"), QStringLiteral("H"), 2, 2010, 2, 42), L::Umschreiben, 40, "H#1#"},
    {"BGN_offen", beitragsgrundlage(15, QStringLiteral("A"), QStringLiteral("H"), 2, 2010), L::Loeschen, -1, nullptr},
    {"BGN_Marke2", beitragsgrundlage(15, QStringLiteral("A"), QStringLiteral("H"), 2, 2010, 2, 40, QStringLiteral("2")),
     L::Umschreiben, -1, "H#1#"},
    {"BGN_Marke1", beitragsgrundlage(15, QStringLiteral("A"), QStringLiteral("H"), 2, 2010, 2, 40, QStringLiteral("1")), L::Nichts,
     -1, nullptr},
    {"AS_46_wird_45", arbeitsstaette(15, QStringLiteral("A"), 46), L::Umschreiben, 45, "#1#"},
    {"AS_offen", arbeitsstaette(15, QStringLiteral("A")), L::Loeschen, -1, nullptr},
    {"LZ_offen", austrittslohnzettel(1, 46, 1, QStringLiteral("H"), 2, 2010), L::Loeschen, -1, nullptr},
    {"LZ_Marke2", austrittslohnzettel(1, 46, 1, QStringLiteral("H"), 2, 2010, QStringLiteral("2")), L::Umschreiben, -1, "H#1#"},
    {"LZ_Marke3", austrittslohnzettel(1, 46, 1, QStringLiteral("H"), 2, 2010, QStringLiteral("3")), L::Nichts, -1, nullptr},
    {"Jahr_42_offen", beitragsgrundlage(15, QStringLiteral("A"), QStringLiteral("J"), 0, 2009, 2009, 42), L::Umschreiben, 40, "J#1#"},
    {"Jahr_42_Marke1", beitragsgrundlage(15, QStringLiteral("A"), QStringLiteral("J"), 0, 2009, 2009, 42, QStringLiteral("1")),
     L::Umschreiben, 40, nullptr},
    {"Jahr_40_offen", beitragsgrundlage(15, QStringLiteral("A"), QStringLiteral("J"), 0, 2009, 2009), L::Loeschen, -1, nullptr},
    {"Jahr_40_Marke2", beitragsgrundlage(15, QStringLiteral("A"), QStringLiteral("J"), 0, 2009, 2009, 40, QStringLiteral("2")),
     L::Umschreiben, -1, "J#1#"},
    {"Gruppe7_nichts", [] { Zeile z = aviso(12, QStringLiteral("A"), QStringLiteral("B")); z.gruppe = 7; return z; }(), L::Nichts,
     -1, nullptr},
};

TEST_P(Loeschen, Entscheidung)
{
    const Loeschfall& f = GetParam();
    Zeile z = f.zeile;
    z.id = 4;
    const auto e = Meldungsversand::LoeschenEntscheiden(z);
    EXPECT_EQ(int(e.art), int(f.art));
    EXPECT_EQ(e.aenderung.id, 4);
    EXPECT_EQ(e.aenderung.loeschen, f.art == L::Loeschen);
    EXPECT_EQ(e.aenderung.satzart.value_or(-1), f.satzart);
    if (f.dnName)
        EXPECT_EQ(e.aenderung.dnName.value_or(QString()), QString::fromUtf8(f.dnName));
    else
        EXPECT_FALSE(e.aenderung.dnName.has_value());
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Loeschen, ::testing::ValuesIn(kLoeschen),
                         [](const ::testing::TestParamInfo<Loeschfall>& i) { return std::string(i.param.name); });

TEST_F(MeldungsversandTest, MeldungLoeschenUndFrage)
{
    const int storno = vormerken(beitragsnachweis(15, QStringLiteral("4711"), 2, 2010, 1300, 23));
    const int vm = vormerken(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Berger Eva")));
    Meldungsversand::MeldungLoeschen(storno);
    Meldungsversand::MeldungLoeschen(vm);
    EXPECT_EQ(bestand(), QStringList{QStringLiteral("%1:20:#1#:0").arg(storno)});
    EXPECT_EQ(Meldungsversand::LoeschFrage(QStringLiteral("Anmeldung"), QStringLiteral("Berger Eva"), QStringLiteral("12, A12")),
              QStringLiteral("Sind Sie sicher, dass Sie die Meldung Anmeldung Berger Eva LÖSCHEN wollen?"));
    EXPECT_EQ(Meldungsversand::LoeschFrage(QStringLiteral("Beitragsnachweisung"), QStringLiteral("---"), QStringLiteral("15, 4711")),
              QStringLiteral("Sind Sie sicher, dass Sie die Meldung Beitragsnachweisung zu Krankenkasse 15, 4711 LÖSCHEN wollen?"));
    EXPECT_EQ(Meldungsversand::LoeschFrage(QStringLiteral("Storno Anmeldung"), QStringLiteral("X"), QStringLiteral("Y")),
              QStringLiteral("Sind Sie sicher, dass Sie die Meldung Storno Anmeldung LÖSCHEN wollen?"));
}

TEST_F(MeldungsversandTest, ClientMitArgumentlisteUndGrossschreibungEgal)
{
    // The client and what it writes lie outside the working directory.
    const QString verzeichnis = aussen(QStringLiteral("elda dir"));
    QDir().mkpath(verzeichnis);
    EXPECT_EQ(Meldungsversand::ClientSuchen(verzeichnis), QString());
    EXPECT_FALSE(Meldungsversand::ClientStarten(verzeichnis, pfad(QStringLiteral("M.txt"))));
    const QString skript = verzeichnis + QStringLiteral("/EldaWin.EXE");
    const QString protokoll = aussen(QStringLiteral("aufruf.txt"));
    QFile f(skript);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n").arg(protokoll).toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(Meldungsversand::ClientSuchen(verzeichnis), skript);
    const QString datei = pfad(QStringLiteral("Meldungen; rm -rf x.txt"));
    ASSERT_TRUE(Meldungsversand::ClientStarten(verzeichnis, datei));
    for (int i = 0; i < 100 && !orvtest::Besteht(protokoll); ++i)
        QThread::msleep(50);
    QThread::msleep(100);
    QFile p(protokoll);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(p.readAll()), QStringLiteral("/s\n") + datei + QStringLiteral("\n"));
}

TEST_F(MeldungsversandTest, AbsenderFehlt)
{
    gBetrieb = 0;
    gFirmenname[21] = QString();
    EXPECT_TRUE(Meldungsversand::AbsenderFehlt());
    gFirmenname[21] = QStringLiteral("Gesamt");
    EXPECT_FALSE(Meldungsversand::AbsenderFehlt());
}

} // namespace
