// Every family of text files that the program writes, on a real full disk (a small tmpfs) and
// under the owner-only rule for personal data: the writer reports the failure, the earlier file of
// the same name stays whole, nothing is left beside it; written on a disk with room, the file
// holds what was given and has the permissions its family demands.
#include "Dateien.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "lists/DatenExport.h"
#include "lists/Stammdatenausgabe.h"
#include "masterdata/Kostentraeger.h"
#include "masterdata/ZeitenMonatsdatei.h"
#include "monthend/Buchungsdatei.h"
#include "monthend/KommunalsteuerXml.h"
#include "payroll/LohnkostenAusgabe.h"
#include "socialinsurance/Meldungsbeleg.h"
#include "yearend/JahressummenDatei.h"
#include "yearend/LohnkontenDatei.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QByteArray kInhalt("1\tMuster Max\t1234010170\t100,00\t\r\n");

struct Schreiber {
    const char* name;
    const char* datei;
    bool persoenlich;  // holds personal data: the owner's only
    // Writes the family's file `datei` into `verzeichnis` (with trailing "/").
    std::function<void(const QString& verzeichnis, const QString& datei)> schreiben;
};
void PrintTo(const Schreiber& s, std::ostream* os) { *os << s.name; }

const Schreiber kSchreiber[] = {
    {"Lohnkosten", "Lohnkosten.txt", true,
     [](const QString& v, const QString& d) { LohnkostenAusgabe::Schreiben(v + d, kInhalt); }},
    {"Lohnkonten", "Lohnkonten2010.txt", true,
     [](const QString& v, const QString& d) { LohnkontenDatei::Schreiben(v + d, kInhalt); }},
    {"Jahressummen", "Jahressummen2010.txt", true,
     [](const QString& v, const QString& d) { JahressummenDatei::Schreiben(v + d, Jahressummen::Tabellen{}, JahressummenDatei::Auswahl{}); }},
    {"Zeitenmonat", "Zeiten201003.txt", true,
     [](const QString& v, const QString& d) { ZeitenMonatsdatei::Schreiben(v + d, kInhalt); }},
    {"Beleg", "Beleg.txt", true, [](const QString& v, const QString&) { Meldungsbeleg::Schreiben(v, kInhalt); }},
    {"Export", "Export.xml", true, [](const QString& v, const QString& d) { DatenExport::Schreiben(v + d, kInhalt); }},
    {"Stammdaten", "Stammdaten.txt", true,
     [](const QString& v, const QString& d) { Stammdatenausgabe::Ausgeben(v + d, {}, Stammdatenausgabe::Auswahl::Alle()); }},
    {"Kostentraeger", "Kostenträger.txt", true,
     [](const QString& v, const QString& d) { Kostentraeger::Schreiben(v + d, kInhalt); }},
    {"Kommunalsteuer", "Orv_2010_Kommst1.XML", false,
     [](const QString& v, const QString& d) { KommunalsteuerXml::DateiSchreiben(v + d, kInhalt); }},
    {"Buchungsdatei", "Buchen201003_001.Txt", false,
     [](const QString& v, const QString& d) { Buchungsdatei::Schreiben(v + d, kInhalt); }},
};

class Textdateischreiber : public orvtest::OrvTest, public ::testing::WithParamInterface<Schreiber> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
    static void anlegen(const QString& pfad, const QByteArray& inhalt) { ASSERT_TRUE(orvtest::DateiSchreiben(pfad, inhalt)); }
};

} // namespace

TEST_P(Textdateischreiber, VollerDatentraegerMeldetFehlerUndLaesstDieAlteDatei)
{
    orvtest::KleinesDateisystem platte;
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    const Schreiber& s = GetParam();
    const QString ziel = platte.pfad(QString::fromUtf8(s.datei));
    const QByteArray alt("alter Inhalt\r\n");
    anlegen(ziel, alt);
    platte.fuellen();

    EXPECT_ANY_THROW(s.schreiben(platte.pfad() + u'/', QString::fromUtf8(s.datei)));
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), alt);
    // Nothing half written beside it.
    QStringList namen = QDir(platte.pfad()).entryList(QDir::Files | QDir::Hidden);
    namen.sort();
    QStringList erwartet{QStringLiteral("Fuellung"), QString::fromUtf8(s.datei)};
    erwartet.sort();
    EXPECT_EQ(namen, erwartet);
}

TEST_P(Textdateischreiber, GeschriebenMitDenRechtenSeinerArt)
{
    const Schreiber& s = GetParam();
    const QString ziel = pfad(QString::fromUtf8(s.datei));
    // An earlier file readable by all does not hand its permissions on.
    anlegen(ziel, "alt");
    ASSERT_TRUE(orvtest::RechteSetzen(ziel, 0644));
    const mode_t vorher = ::umask(022);
    s.schreiben(QDir(arbeitsverzeichnis()).absolutePath() + u'/', QString::fromUtf8(s.datei));
    ::umask(vorher);
    const QByteArray neu = orvtest::Dateiinhalt(ziel);
    EXPECT_FALSE(neu.isEmpty());
    EXPECT_NE(neu, QByteArray("alt"));
    EXPECT_EQ(orvtest::Dateirechte(ziel), s.persoenlich ? 0600 : 0644);
}

INSTANTIATE_TEST_SUITE_P(Familien, Textdateischreiber, ::testing::ValuesIn(kSchreiber),
                         [](const ::testing::TestParamInfo<Schreiber>& i) { return std::string(i.param.name); });
