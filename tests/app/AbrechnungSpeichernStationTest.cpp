// A payroll run stored by a station that dies in the middle: another process takes the folder's
// write lock, begins the store and is killed at a named step. The folder then opens with the run
// either not stored or stored whole, the lock the dead station left is taken over, and the next
// store goes through.
#include "Dateien.h"
#include "Kindstation.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basKontext.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/Firmendaten.h"
#include "masterdata/StammdatenSchreiben.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/LohnlaufZustand.h"
#include "platform/Datum.h"
#include "platform/Heute.h"
#include "platform/Satzdatei.h"

#include <QFile>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Stationsdateien;

namespace {

struct AbbruchFall {
    const char* name;
    const char* schritt;   // the step the other station dies after
    int zeilenDanach;      // payroll account rows the folder then holds
};
void PrintTo(const AbbruchFall& f, std::ostream* os) { *os << f.name; }

class AbrechnungSpeichernStation : public orvtest::OrvTest, public ::testing::WithParamInterface<AbbruchFall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 7, 2010);
        gOrdner = 7;
        gBetrieb = 1;
        gAbrechnungsmonat = 3;
        gDateipraefix = QStringLiteral("LohnE");
        gComputername = QStringLiteral("STATION-A");
        SperrwartenSetzen(1, 1, 10, 30);
        m_user = qgetenv("USER");
        m_mitUser = qEnvironmentVariableIsSet("USER");
        qputenv("USER", "anna");
        {
            Datenbank db(gVerbindungOrdnerDB);
            std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
            ASSERT_TRUE(s.has_value());
            s->DNNummer = 1;
            s->Betrieb = 1;
            s->Einstellungen = QString(90, u'0');
            s->Diverses = QStringLiteral("###########");
            m_stammdatenID = StammdatenZeilen::Einfuegen(db, *s);
            basStammdaten::StammdatenEinlesen(db);
        }
        // This station and a second one registered today in folder 7.
        OrdnerStatusVorbereiten(OrdnerStatusPfad(false), true, 1);
        basStart::StationAnmelden();
        Satzdatei d(AngemeldetPfad(), kAngemeldetSatzlaenge);
        QByteArray s(kAngemeldetSatzlaenge, '\0');
        Satzfeld::Int16Schreiben(s, kAngemeldetOrdner, 7);
        Satzfeld::TextSchreiben(s, kAngemeldetName, kAngemeldetNameBreite, QStringLiteral("STATION-B"));
        Satzfeld::DoubleSchreiben(s, kAngemeldetDatum, vb::DatumAlsSerial(vb::Heute()));
        d.aendern(2, [&](QByteArray& r) { r = s; });
        ASSERT_EQ(basSubAllg::AngemeldeteImOrdner(), 2);
        basStart::SchichtenVerbinden();
    }
    void TearDown() override
    {
        AbrechnungSpeichern::HaltepunktSetzen({});
        basStart::StationAbmelden();
        m_mitUser ? qputenv("USER", m_user) : qunsetenv("USER");
        OrvTest::TearDown();
    }

    LohnlaufZustand lauf() const
    {
        LohnlaufZustand z;
        z.mDNNummer = 1;
        z.mMonat = 3;
        z.mBetrieb = 1;
        z.mStammdatenID = m_stammdatenID;
        z.Monat().Einstellungen = QString(50, u'0');
        z.Monat().SVGruppe = 2;
        z.Monat().Gehalt = 2000;
        z.Monat().BruttoLfd = 2000;
        z.mDruck.mDruckWerte[9] = 1400;
        z.mDruck.mDruckKopf[5] = QStringLiteral("N e t t o:");
        return z;
    }
    void arbeitsmodusSetzen(int16_t modus)
    {
        Satzdatei(OrdnerStatusPfad(false), kOrdnerStatusSatzlaenge).aendern(1, [modus](QByteArray& s) {
            Satzfeld::Int16Schreiben(s, kStatusArbeitsmodus, modus);
        });
    }
    int16_t arbeitsmodus()
    {
        Satzdatei d(OrdnerStatusPfad(false), kOrdnerStatusSatzlaenge);
        d.oeffnen();
        return Satzfeld::Int16Lesen(d.lesen(1), kStatusArbeitsmodus);
    }
    int zeilen()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Lohnkonten\"")).toInt();
    }

    int m_stammdatenID = 0;
    QByteArray m_user;
    bool m_mitUser = false;
};

TEST_P(AbrechnungSpeichernStation, KilledStationLeavesTheFolderOldOrNewAndNoStaleLock)
{
    const AbbruchFall& f = GetParam();
    // The other station: stores, reports the step and waits there until it is killed.
    orvtest::Kindstation kind([&](const orvtest::Kindstation::Pipe& p) {
        const QString schritt = QString::fromUtf8(f.schritt);
        AbrechnungSpeichern::HaltepunktSetzen([&](const QString& s) {
            if (s == schritt)
                p.halten();
        });
        LohnlaufZustand z = lauf();
        AbrechnungsfensterRegeln::Fensterwerte w;
        int zaehler = 0;
        AbrechnungSpeichern::Speichern(z, w, zaehler);
    });
    const char z = kind.lesen();
    ASSERT_EQ(z, 'H');
    kind.beenden(true);

    EXPECT_EQ(arbeitsmodus(), 1);  // left behind by the killed station
    EXPECT_EQ(DatenbankPruefen(gVerbindungOrdnerDB), Datenbankzustand::Ansprechbar);
    EXPECT_EQ(zeilen(), f.zeilenDanach);

    // This station's store takes the lock over and goes through.
    LohnlaufZustand eigener = lauf();
    AbrechnungsfensterRegeln::Fensterwerte w;
    int zaehler = 0;
    const auto e = AbrechnungSpeichern::Speichern(eigener, w, zaehler);
    EXPECT_TRUE(e.gespeichert);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(zeilen(), 1);
    EXPECT_FALSE(orvtest::Besteht(gVerbindungOrdnerDB + QStringLiteral("-journal")));
    EXPECT_EQ(arbeitsmodus(), 0);
    EXPECT_EQ(gOrdnerSperreAktiv, 0);
}

INSTANTIATE_TEST_SUITE_P(Schritte, AbrechnungSpeichernStation,
                         ::testing::Values(AbbruchFall{"InDerTransaktion", "Lohnkonten", 0},
                                           AbbruchFall{"NachDerBestaetigung", "Bestätigt", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A living second station keeps the folder's write lock: every writer, whether the store of a run,
// the employee save or the company save, is refused with the one message, writes not a byte, and
// leaves the lock with its holder. Once the holder has gone, the guard gives the lock back on
// every path, a failed write included.
using ZweiteStation = AbrechnungSpeichernStation;

TEST_F(ZweiteStation, LebenderHalterLaesstJedenSchreiberAblehnen)
{
    struct Schreiber {
        const char* name;
        std::function<void()> schreiben;
    };
    const Schreiber schreiber[] = {
        {"Abrechnung",
         [this] {
             LohnlaufZustand z = lauf();
             AbrechnungsfensterRegeln::Fensterwerte w;
             int zaehler = 0;
             AbrechnungSpeichern::Speichern(z, w, zaehler);
         }},
        {"Dienstnehmer",
         [] {
             StammdatenSchreiben::Eingabe e;
             e.dnNummer = 12;
             e.betrieb = 1;
             e.zuname = QStringLiteral("Huber");
             StammdatenSchreiben::Speichern(e);
         }},
        {"Firma",
         [] {
             Firmendaten::Speichersatz f;
             f.zeile = 1;
             f.firmenname = QStringLiteral("Neu GmbH");
             Firmendaten::FirmendatenSpeichern(f);
         }},
    };
    arbeitsmodusSetzen(1);
    Satzdatei halter(SperrhalterPfad(), 1);  // the second station writes
    halter.oeffnen();
    ASSERT_TRUE(halter.versuchenZuSperren());
    const QByteArray vorher = orvtest::Dateiinhalt(gVerbindungOrdnerDB);
    for (const Schreiber& s : schreiber) {
        SCOPED_TRACE(s.name);
        try {
            s.schreiben();
            ADD_FAILURE() << "geschrieben";
        } catch (const OrvMeldung& m) {
            EXPECT_EQ(m.text(), QString::fromUtf8(basSubAllg::kOrdnerBelegt));
        }
        EXPECT_EQ(orvtest::Dateiinhalt(gVerbindungOrdnerDB), vorher);
        EXPECT_EQ(arbeitsmodus(), 1) << "die Sperre bleibt beim Halter";
        EXPECT_EQ(gOrdnerSperreAktiv, 0);
    }
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << "die Sperre zeigt nichts selbst";

    // The holder has gone: a write that fails inside the guard gives the lock back.
    halter.schliessen();
    AbrechnungSpeichern::HaltepunktSetzen([](const QString& s) {
        if (s == QLatin1String("Lohnkonten"))
            throw OrvFehler(QStringLiteral("Abbruch"));
    });
    EXPECT_THROW(schreiber[0].schreiben(), OrvFehler);
    EXPECT_EQ(gOrdnerSperreAktiv, 0);
    EXPECT_EQ(arbeitsmodus(), 0);
    EXPECT_EQ(zeilen(), 0);
}

} // namespace

namespace {

class ZweiStationenEinMonat : public AbrechnungSpeichernStation {
protected:
    // The run as a station loads it: the month's row as it stands now.
    LohnlaufZustand geladen(double gehalt)
    {
        LohnlaufZustand z = lauf();
        z.Monat().Gehalt = gehalt;
        Datenbank db(gVerbindungOrdnerDB);
        z.mMonatsstand = AbrechnungSpeichern::MonatsstandLesen(db, z.mStammdatenID, gAbrechnungsjahr, 3, gDNBeschaeftigungNummer[1]);
        return z;
    }
    double gespeichertesGehalt()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"Gehalt\" FROM \"Lohnkonten\" WHERE \"Monat\" = 3")).toDouble();
    }
};

} // namespace

// Station B loaded the month before station A stored it: B's store does not replace A's without a
// question that names A's store, and replaces it once the user agreed.
TEST_F(ZweiStationenEinMonat, EinSpaeterSpeichernderFragtVorDemErsetzen)
{
    LohnlaufZustand a = geladen(111);
    LohnlaufZustand b = geladen(222);
    AbrechnungsfensterRegeln::Fensterwerte w;
    int zaehler = 0;

    gComputername = QStringLiteral("STATION-A");
    ASSERT_TRUE(AbrechnungSpeichern::Speichern(a, w, zaehler).gespeichert);
    ASSERT_EQ(gespeichertesGehalt(), 111);

    gComputername = QStringLiteral("STATION-B");
    const LohnlaufZustand vorher = b;
    auto e = AbrechnungSpeichern::Speichern(b, w, zaehler);
    EXPECT_FALSE(e.gespeichert);
    ASSERT_TRUE(e.fremderStand.has_value());
    EXPECT_EQ(e.rueckfrage, QStringLiteral("Die Abrechnung 03/2010 dieses Dienstnehmers wurde inzwischen von der Station "
                                           "STATION-A am 15.03.2010 um 10:00:00 Uhr gespeichert. Wollen Sie sie durch diese "
                                           "Abrechnung ersetzen?"));
    EXPECT_EQ(gespeichertesGehalt(), 111);
    EXPECT_TRUE(b == vorher);
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(gOrdnerSperreAktiv, 0);

    // The user agreed: B's run replaces A's.
    b.mMonatsstand = *e.fremderStand;
    e = AbrechnungSpeichern::Speichern(b, w, zaehler);
    EXPECT_TRUE(e.gespeichert);
    EXPECT_EQ(gespeichertesGehalt(), 222);
    EXPECT_EQ(zeilen(), 1);

    // B stores again without a question: the row is still its own store.
    b.Monat().Gehalt = 223;
    EXPECT_TRUE(AbrechnungSpeichern::Speichern(b, w, zaehler).gespeichert);
    EXPECT_EQ(gespeichertesGehalt(), 223);

    // A, still on its own earlier store, is asked in turn.
    gComputername = QStringLiteral("STATION-A");
    e = AbrechnungSpeichern::Speichern(a, w, zaehler);
    EXPECT_FALSE(e.gespeichert);
    EXPECT_TRUE(e.rueckfrage.contains(QStringLiteral("STATION-B")));
    EXPECT_EQ(gespeichertesGehalt(), 223);
}
