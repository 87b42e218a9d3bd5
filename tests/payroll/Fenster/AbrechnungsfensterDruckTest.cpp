// The page of stored runs of the payroll run window through its controls, on the sample folder
// with copies of sample employees under ordinary numbers and stored slips: the list when the page
// is shown and alphabetical, a double-click's preview, "&Drucken" and the reset, a batch with the
// firm's copies, Esc in the middle of a batch, no printer, the main window locked and unlocked, and
// the deletion of a stored run with its confirmation, lock and a failure that leaves all as it was.
#include "Formulare/basNET.h"
#include "OrvTest.h"
#include "Dateien.h"
#include "Sperrbeobachter.h"
#include "Abrechnungsfenstertest.h"
#include "../../print/Druckliste.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "payroll/GespeicherteAbrechnungen.h"
#include "payroll/Lohnzettel.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Every test runs in a folder of 2010 and again in one of 2007 (a month up to 06/2008).
class AbrechnungsfensterDruckTest : public orvtest::OrvTest, public ::testing::WithParamInterface<int> {
protected:
    static QString jahrText() { return QString::number(gAbrechnungsjahr); }
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, int16_t(GetParam()));
        gMaxDNNummer = 9899;
        Datenbank db(gVerbindungOrdnerDB);
        const struct { int nummer; int muster; const char* zuname; } kopien[] = {
            {1, 9900, "Zach"}, {2, 9901, "Bauer"}, {3, 9900, "Huber"}};
        for (const auto& k : kopien)
            orvtest::DienstnehmerAusMuster(db, k.nummer, k.muster, k.zuname, 1);
        orvtest::OrdnerLesen(db);
        gAbrechnungsmonat = 3;
        // Firm 1 prints three copies of each slip.
        QString e = gFirmenEinstellungen[1].leftJustified(60, u'0');
        e[59] = u'3';
        gFirmenEinstellungen[1] = e;
        db.ausfuehren(QStringLiteral("DELETE FROM \"Abrechnungen\""));
        abrechnung(db, 1, QStringLiteral("0"), 1500);
        abrechnung(db, 2, QStringLiteral("0"), 1200);
        abrechnung(db, 2, QStringLiteral("1"), 900);
        m_sperre.merken();
        GespeicherteAbrechnungen::DiensteRegistrieren({[this](bool an) { hauptfenster.push_back(an); }});
        frmAbrechnung::DienstnehmerLadenSetzen([](frmAbrechnung&) {});
    }
    void TearDown() override
    {
        m_f.reset();
        frmAbrechnung::DienstnehmerLadenSetzen({});
        GespeicherteAbrechnungen::DiensteRegistrieren({});
        GespeicherteAbrechnungen::FehlerhakenSetzen({});
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    // A stored slip of employee `dn` in March of the payroll year with a month pay `gehalt`.
    static void abrechnung(Datenbank& db, int dn, const QString& sz, double gehalt)
    {
        LohnkontoMonat m;
        m.Krankenkasse = 1;
        m.SVTage = m.Lohnsteuertage = 30;
        m.Gehalt = m.BruttoLfd = m.Netto = gehalt;
        Abrechnungszeilen::Laufwerte w;
        Lohnzettel::Seitenwerte s;
        s.mDNNummer = dn;
        s.mMonat = 3;
        s.jahr = gAbrechnungsjahr;
        s.dnName = gDNZuname[dn] + u' ' + gDNVorname[dn];
        s.txtAlleDN = U("Gespeichert");
        const Lohnzettel::Ergebnis e = Lohnzettel::Zusammenstellen(m, s, Abrechnungszeilen::ZeilenBilden(m, w));
        // The slip belongs to the employee's current employment, as the store files it.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Abrechnungen\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"SZ\", \"Inhalt\", "
                                     "\"BeschäftigungNummer\") VALUES (?, ?, 3, 1, ?, ?, ?)"),
                      {dn, int(gAbrechnungsjahr), sz, Abrechnungstext::InhaltSchreiben(e.druck), gDNBeschaeftigungNummer[static_cast<std::size_t>(dn)]});
    }
    frmAbrechnung* oeffnen()
    {
        m_f = std::make_unique<frmAbrechnung>();
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        warten();
        dru = m_f->findChild<Drucker*>(QStringLiteral("dru"));
        return m_f.get();
    }
    static void warten() { orvtest::Ereignisse(2); }
    template <typename T = QWidget>
    T* c(const char* name) const { return m_f->findChild<T*>(U(name)); }
    void klick(const char* name)
    {
        c<QAbstractButton>(name)->click();
        warten();
    }
    QStringList listenzeilen() const
    {
        QStringList z;
        for (int r = 1; r < m_f->fgrVorgemerkt->Rows(); ++r)
            z << QStringLiteral("%1|%2").arg(m_f->fgrVorgemerkt->TextMatrix(r, 1), m_f->fgrVorgemerkt->TextMatrix(r, 2));
        return z;
    }
    void seite5()
    {
        m_f->tabAbr->setCurrentIndex(5);
        warten();
    }

    std::unique_ptr<frmAbrechnung> m_f;
    Drucker* dru = nullptr;
    orvtest::Sperrbeobachter m_sperre;
    std::vector<bool> hauptfenster;
};

TEST_P(AbrechnungsfensterDruckTest, DieSeiteLiestDieListeUndSortiertAlphabetisch)
{
    oeffnen();
    seite5();
    const QStringList nachNummer = listenzeilen();
    ASSERT_EQ(3, nachNummer.size());
    EXPECT_TRUE(nachNummer[0].startsWith(U("Zach")));
    EXPECT_TRUE(nachNummer[2].endsWith(U("|SZ")));
    EXPECT_TRUE(c("cmdGesamtdruck")->isEnabled());
    EXPECT_FALSE(c("cmdLesen")->isEnabled());
    klick("chkAlphabetisch");
    EXPECT_TRUE(listenzeilen()[0].startsWith(U("Bauer")));
    EXPECT_TRUE(listenzeilen()[2].startsWith(U("Zach")));
    // A filter change lets the list be read again.
    klick("optNurSZ");
    EXPECT_TRUE(c("cmdLesen")->isEnabled());
    klick("cmdLesen");
    ASSERT_EQ(1, listenzeilen().size());
    EXPECT_TRUE(listenzeilen()[0].endsWith(U("|SZ")));
}

TEST_P(AbrechnungsfensterDruckTest, GanzesUnternehmenNachBetrieb0Und2)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Abrechnungen\" SET \"Betrieb\" = 2 WHERE \"DNNummer\" = 2"));
    }
    gBetrieb = 0;
    frmAbrechnung* f = oeffnen();
    seite5();
    EXPECT_FALSE(f->txtBetrieb->isHidden());
    EXPECT_EQ(3, listenzeilen().size());  // firm field empty: every firm
    f->txtBetrieb->setText(QStringLiteral("2"));
    warten();
    EXPECT_TRUE(c("cmdLesen")->isEnabled());
    klick("cmdLesen");
    ASSERT_EQ(2, listenzeilen().size());
    EXPECT_EQ(QStringLiteral("2"), f->fgrVorgemerkt->TextMatrix(1, 3));
    f->txtBetrieb->setText(QStringLiteral("0"));
    klick("cmdLesen");
    EXPECT_EQ(3, listenzeilen().size());
    // An empty month leaves nothing to read.
    f->txtMonat->setText(QString());
    warten();
    EXPECT_FALSE(c("cmdLesen")->isEnabled());
}

// An employee taken from the list (a double-click, or Enter on his name) while the print page's
// month refuses what the clerk typed: the load would grey the month with the refused text in it.
// The box names the month, its page comes back, and no employee is loaded.
TEST_P(AbrechnungsfensterDruckTest, DNAusDerListeNichtUeberVerweigertemMonat)
{
    frmAbrechnung* f = oeffnen();
    seite5();
    f->txtMonat->Text1()->setFocus();
    warten();
    f->txtMonat->Text1()->selectAll();
    QTest::keyClicks(f->txtMonat->Text1(), QStringLiteral("1O"));
    warten();
    ASSERT_TRUE(basNET::TasteVerweigert(f->txtMonat));
    // The year 2007's folder lists none of its employees as current on this page.
    if (f->fgrDN->Rows() <= f->fgrDN->FixedRows())
        GTEST_SKIP() << "no employee in the list";
    m_meldungen->leeren();
    f->fgrDN->setRow(f->fgrDN->FixedRows());
    emit f->fgrDN->DblClick();
    warten();
    ASSERT_EQ(1, int(m_meldungen->meldungen().size())) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(U("nimmt \"1O\" nicht an"))) << m_meldungen->meldungen()[0].text.toStdString();
    EXPECT_EQ(0, f->z.mDNNummer);
    EXPECT_EQ(U("1O"), f->txtMonat->Text1()->angezeigterText());
    EXPECT_TRUE(f->txtMonat->isEnabled());
    EXPECT_TRUE(basNET::TasteVerweigert(f->txtMonat));
}

TEST_P(AbrechnungsfensterDruckTest, DoppelklickZeigtDenZettelDruckenSetztZurueck)
{
    frmAbrechnung* f = oeffnen();
    seite5();
    f->fgrVorgemerkt->setRow(1);
    emit f->fgrVorgemerkt->DblClick();
    warten();
    EXPECT_EQ(1, f->w.mNachdruckModus);
    EXPECT_EQ(4, f->tabAbr->currentIndex());
    EXPECT_EQ(U("&Drucken"), f->cmdDrucken->text());
    EXPECT_TRUE(f->cmdDrucken->isEnabled());
    ASSERT_EQ(1u, dru->Auftrag().seiten.size());
    EXPECT_NE(nullptr, dru->Auftrag().seiten[0].textSuchen(U("Zach")));
    EXPECT_EQ(U("N e t t o: 1.500,00"), c<QLabel>("lblNetto")->text());
    const int vorher = dru->GesendeteAuftraege();
    klick("cmdDrucken");
    warten();
    EXPECT_EQ(vorher + 1, dru->GesendeteAuftraege());
    EXPECT_EQ(U("Abrechnung 1 ") + dru->Auftrag().seiten[0].textSuchen(U("Zach"))->text + U(" 03-") + jahrText(),
              dru->Auftrag().titel);
    EXPECT_EQ(0, f->w.mNachdruckModus);
    EXPECT_EQ(0, f->tabAbr->currentIndex());
    EXPECT_EQ(U("&Drucken und Speichern"), f->cmdDrucken->text());
    EXPECT_FALSE(f->tabAbr->isTabEnabled(4));
}

TEST_P(AbrechnungsfensterDruckTest, AlleAusdruckenMitDreiKopienUndGesperrtemHauptfenster)
{
    frmAbrechnung* f = oeffnen();
    seite5();
    bool waehrenddessenGesperrt = false;
    QTimer::singleShot(0, f, [&] {
        waehrenddessenGesperrt = !c("cmdGesamtdruck")->isEnabled() && !f->tabAbr->isTabEnabled(0) && f->w.mNachdruckModus == 2;
    });
    klick("cmdGesamtdruck");
    EXPECT_TRUE(waehrenddessenGesperrt);
    EXPECT_EQ(9, dru->GesendeteAuftraege());  // three runs, three copies each
    EXPECT_EQ(U("Abrechnung 2 Bauer ") + gDNVorname[2] + U(" 03-") + jahrText() + U(" Kopie 3"), dru->Auftrag().titel);
    EXPECT_EQ((std::vector<bool>{false, true}), hauptfenster);
    EXPECT_EQ(0, f->w.mNachdruckModus);
    EXPECT_TRUE(c("cmdGesamtdruck")->isEnabled());
    EXPECT_TRUE(f->tabAbr->isTabEnabled(0));
    EXPECT_FALSE(c("cmdLesen")->isEnabled());
    EXPECT_FALSE(f->tabAbr->isTabEnabled(4));
}

TEST_P(AbrechnungsfensterDruckTest, EscHaeltNachDemLaufendenDienstnehmerAn)
{
    frmAbrechnung* f = oeffnen();
    seite5();
    QTimer::singleShot(0, f, [f] { QTest::keyClick(f, Qt::Key_Escape); });
    klick("cmdGesamtdruck");
    EXPECT_EQ(3, dru->GesendeteAuftraege());  // the first employee's three copies, no more
    EXPECT_EQ(0, f->w.mNachdruckModus);
    EXPECT_TRUE(c("cmdGesamtdruck")->isEnabled());
    EXPECT_EQ((std::vector<bool>{false, true}), hauptfenster);
}

TEST_P(AbrechnungsfensterDruckTest, OhneDruckerEineMeldungUndSchluss)
{
    frmAbrechnung* f = oeffnen();
    seite5();
    gDruckername.clear();
    m_meldungen->antworte(vb::vbOK);
    klick("cmdGesamtdruck");
    EXPECT_EQ(1, int(m_meldungen->meldungen().size()));
    EXPECT_TRUE(m_meldungen->enthaelt(U("keinen Drucker installiert")));
    EXPECT_EQ(0, dru->GesendeteAuftraege());
    EXPECT_EQ(0, f->w.mNachdruckModus);
    EXPECT_TRUE(c("cmdGesamtdruck")->isEnabled());
}

// The slips go into a PDF file on a full disk: one message with the disk's reason, and the batch
// stops there instead of writing (and failing) every copy of every slip.
TEST_P(AbrechnungsfensterDruckTest, VollerDatentraegerEineMeldungUndSchluss)
{
    orvtest::KleinesDateisystem platte(64);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    frmAbrechnung* f = oeffnen();
    seite5();
    platte.fuellen();
    const QString datei = platte.pfad(QStringLiteral("Abrechnungen.pdf"));
    dru->setPdfDatei(datei);
    klick("cmdGesamtdruck");
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{U("Die Datei %1 kann nicht geschrieben werden: Datenträger voll.").arg(datei)});
    EXPECT_EQ(0, dru->GesendeteAuftraege());
    EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Fuellung")});
    EXPECT_EQ(0, f->w.mNachdruckModus);
    EXPECT_TRUE(c("cmdGesamtdruck")->isEnabled());
}

// The live slip as the calculation and "&Drucken und Speichern" ask for it.
class LiveZettel : public AbrechnungsfensterDruckTest {
protected:
    frmAbrechnung* berechnet()
    {
        frmAbrechnung* f = oeffnen();
        f->z.mDNNummer = 3;
        f->z.mMonat = 3;
        f->z.mBetrieb = 1;
        f->z.mLohnsteuerAbziehen = 1;
        f->z.mAnschrift = U("3100 St. Pölten");
        f->z.mRegeln = Lohnlaufregeln::Fuer(gAbrechnungsjahr, 3);  // as the load sets it
        LohnkontoMonat& m = f->z.Monat();
        m.Krankenkasse = 1;
        m.SVTage = m.Lohnsteuertage = 30;
        m.StundenMenge[0] = 160;
        m.StundenSatz[0] = 12.5;
        m.StundenBetrag[0] = 2000;
        m.BruttoLfd = 2000;
        m.Netto = 1481.47;
        c<OrvTextBox>("txtAlleDN")->setText(U("Frohe Ostern!"));
        return f;
    }
};

TEST_P(LiveZettel, VorschauNachDerBerechnung)
{
    frmAbrechnung* f = berechnet();
    static_cast<AbrechnungDienste&>(*f).AbrechnungDrucken(-1);
    ASSERT_EQ(1u, dru->Auftrag().seiten.size());
    const druck::Seite& s = dru->Auftrag().seiten[0];
    EXPECT_NE(nullptr, s.textSuchen(U("160,00")));  // the normal hours of the line of pay type 60
    EXPECT_NE(nullptr, s.textSuchen(U("Frohe Ostern!")));
    EXPECT_EQ(0, dru->GesendeteAuftraege());
    EXPECT_EQ(U("N e t t o: 1.481,47"), c<QLabel>("lblNetto")->text());
    EXPECT_DOUBLE_EQ(2000, f->w.mBruttoGesamt);
}

// The slip files previous pay and the annual sixth as computed and leaves them rounded to the cent
// in the run, as the account row then stores the sixth.
// A trial run under the special variant "2": from 07/2008 printed without the trial mark (it is
// stored), up to 06/2008 always "Probeabrechnung"; the SV line's text follows the period.
TEST_P(LiveZettel, ProbeabrechnungUndSVZeileNachDerPeriode)
{
    const bool alt = GetParam() < 2008;
    frmAbrechnung* f = berechnet();
    f->z.Monat().BemessungSVlfd = 2000;
    f->z.Monat().SVLfd = 360;
    f->z.mProbeabrechnung = -1;
    gSonderversion[1] = QStringLiteral("02");
    static_cast<AbrechnungDienste&>(*f).AbrechnungDrucken(-1);
    gSonderversion[1].clear();
    ASSERT_EQ(1u, dru->Auftrag().seiten.size());
    const druck::Seite& s = dru->Auftrag().seiten[0];
    EXPECT_EQ(alt, s.textSuchen(U("Probeabrechnung")) != nullptr);
    EXPECT_EQ(!alt, s.textSuchen(U("3100 St. Pölten")) != nullptr);
    EXPECT_EQ(alt, s.textSuchen(U("SV-Beitrag lfd.Bezug")) != nullptr);
    EXPECT_EQ(!alt, s.textSuchen(U("SV lfd.")) != nullptr);
    // The address stays in the header texts either way.
    EXPECT_EQ(U("3100 St. Pölten"), f->z.mDruck.mDruckKopf[2]);
    // A look at the result page with its preview (ORV_BILDSCHIRMFOTOS names a folder).
    if (qEnvironmentVariableIsSet("ORV_BILDSCHIRMFOTOS")) {
        f->resize(1024, 720);
        f->tabAbr->setTabEnabled(4, true);
        f->tabAbr->setCurrentIndex(4);
        warten();
        f->grab().save(qEnvironmentVariable("ORV_BILDSCHIRMFOTOS") + QStringLiteral("/Lohnzettel_") + QString::number(GetParam())
                       + QStringLiteral(".png"));
    }
}

TEST_P(LiveZettel, VorbezuegeUndSechstelNachDemZettelGerundet)
{
    frmAbrechnung* f = berechnet();
    f->z.mVorbezuegeLaufend = 1234.567;
    f->z.mSechstel = 4321.234;
    static_cast<AbrechnungDienste&>(*f).AbrechnungDrucken(-1);
    EXPECT_DOUBLE_EQ(1234.567, f->z.mDruck.mDruckWerte[34]);
    EXPECT_DOUBLE_EQ(4321.234, f->z.mDruck.mDruckWerte[35]);
    EXPECT_DOUBLE_EQ(1234.57, f->z.mVorbezuegeLaufend);
    EXPECT_DOUBLE_EQ(4321.23, f->z.mSechstel);
}

TEST_P(LiveZettel, KopienAufPapierUndGesperrtNurVorschau)
{
    frmAbrechnung* f = berechnet();
    static_cast<AbrechnungDienste&>(*f).AbrechnungDrucken(3);
    EXPECT_EQ(3, dru->GesendeteAuftraege());
    EXPECT_TRUE(dru->Auftrag().titel.endsWith(U("03-") + jahrText() + U(" Kopie 3")));
    f->cmdSpeichern->setEnabled(true);
    f->w.mSpeichernGesperrt = -1;
    static_cast<AbrechnungDienste&>(*f).AbrechnungDrucken(2);
    EXPECT_EQ(3, dru->GesendeteAuftraege());  // shown, never printed
    EXPECT_FALSE(f->cmdSpeichern->isEnabled());
}

class Loeschen : public AbrechnungsfensterDruckTest {
protected:
    // Employee 1 loaded for March with his stored run.
    frmAbrechnung* geladen()
    {
        frmAbrechnung* f = oeffnen();
        f->z.mDNNummer = 1;
        f->z.mMonat = 3;
        f->z.mEintritt = QDate(2000, 1, 1);
        f->txtZuname->setText(U("Zach"));
        // The deletion lies on page "&Sonstiges", which the load opens.
        f->tabAbr->setTabEnabled(1, true);
        f->tabAbr->setCurrentIndex(1);
        warten();
        c("cmdLöschen")->setEnabled(true);
        return f;
    }
    static int slips(int dn)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Abrechnungen\" WHERE \"DNNummer\" = ?"), {dn}).toInt();
    }
};

TEST_P(Loeschen, NeinLaesstAllesStehen)
{
    geladen();
    m_meldungen->antworte(vb::vbNo);
    klick("cmdLöschen");
    ASSERT_EQ(1, int(m_meldungen->meldungen().size()));
    const vb::MsgBoxAufruf& frage = m_meldungen->meldungen()[0];
    EXPECT_EQ(U("Sind Sie sicher, dass Sie die Abrechnung des Dienstnehmers Zach aus Monat 3 LÖSCHEN wollen?"), frage.text);
    EXPECT_EQ(vb::vbYesNo + vb::vbCritical + vb::vbDefaultButton2, frage.stil);
    EXPECT_EQ(1, slips(1));
    EXPECT_EQ(0, m_sperre.gesperrt());
}

TEST_P(Loeschen, JaLoeschtUnterDerSperreUndSetztZurueck)
{
    frmAbrechnung* f = geladen();
    f->z.mAbgerechnet[1] = 1;
    m_meldungen->antworte(vb::vbYes);
    m_meldungen->antworte(vb::vbOK);
    klick("cmdLöschen");
    EXPECT_EQ(0, slips(1));
    EXPECT_EQ(2, slips(2));
    EXPECT_EQ(1, m_sperre.gesperrt());
    EXPECT_EQ(1, m_sperre.freigegeben());
    EXPECT_EQ(0, f->z.mAbgerechnet[1]);
    EXPECT_TRUE(m_meldungen->enthaelt(U("Daten wunschgemäß vom Lohnkonto entfernt.")));
    EXPECT_EQ(0, f->z.mDNNummer);  // the window is reset
    EXPECT_EQ(1, f->z.mEreignisseAktiv);
}

// After the deletion the window starts over on its first page: one page shows, never the page of
// "&Sonstiges" painted over the first.
TEST_P(Loeschen, DanachStehtNurDieErsteSeite)
{
    frmAbrechnung* f = geladen();
    ASSERT_EQ(f->tabAbr->currentIndex(), 1);
    m_meldungen->antworte(vb::vbYes);
    m_meldungen->antworte(vb::vbOK);
    QTest::mouseClick(c<QPushButton>("cmdLöschen"), Qt::LeftButton);
    warten();
    ASSERT_EQ(0, slips(1));
    EXPECT_EQ(f->tabAbr->currentIndex(), 0);
    int sichtbar = 0;
    for (int i = 0; i < f->tabAbr->count(); ++i)
        sichtbar += f->tabAbr->widget(i)->isVisible() ? 1 : 0;
    EXPECT_EQ(sichtbar, 1);
    EXPECT_TRUE(f->tabAbr->widget(0)->isVisible());
    EXPECT_TRUE(f->fraSeite1->isVisible());
    EXPECT_FALSE(c("fraSonstiges")->isVisible());
    EXPECT_FALSE(c("cmdLöschen")->isVisible());
}

TEST_P(Loeschen, AlleMonateFragtAnders)
{
    geladen();
    klick("optAlleMonateLöschen");
    m_meldungen->antworte(vb::vbNo);
    klick("cmdLöschen");
    EXPECT_EQ(U("Sind Sie sicher, dass Sie  A L L E  Abrechnungen des Dienstnehmers Zach LÖSCHEN wollen?"),
              m_meldungen->meldungen().at(0).text);
}

TEST_P(Loeschen, EinFehlerLoeschtNichtsUndGibtSperreUndKnopfZurueck)
{
    frmAbrechnung* f = geladen();
    GespeicherteAbrechnungen::FehlerhakenSetzen([] { throw DatenbankFehler(QStringLiteral("Platte voll")); });
    m_meldungen->antworte(vb::vbYes);
    m_meldungen->antworte(vb::vbOK);
    klick("cmdLöschen");
    EXPECT_EQ(1, slips(1));
    EXPECT_EQ(1, m_sperre.freigegeben());
    EXPECT_TRUE(c("cmdLöschen")->isEnabled());
    EXPECT_EQ(1, f->z.mEreignisseAktiv);
    EXPECT_EQ(1, f->z.mDNNummer);
    EXPECT_TRUE(m_meldungen->enthaelt(U("Platte voll")));
}

TEST_P(Loeschen, VerweigerteSperreSchreibtNichts)
{
    geladen();
    orvtest::Sperrbeobachter::verweigern(true);
    m_meldungen->antworte(vb::vbYes);
    klick("cmdLöschen");
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8(basSubAllg::kOrdnerBelegt)));
    EXPECT_EQ(1, slips(1));
    EXPECT_EQ(0, m_sperre.freigegeben());
    EXPECT_TRUE(c("cmdLöschen")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Jahre, AbrechnungsfensterDruckTest, ::testing::Values(2010, 2007),
                         [](const auto& i) { return std::to_string(i.param); });
INSTANTIATE_TEST_SUITE_P(Jahre, LiveZettel, ::testing::Values(2010, 2007),
                         [](const auto& i) { return std::to_string(i.param); });
INSTANTIATE_TEST_SUITE_P(Jahre, Loeschen, ::testing::Values(2010, 2007),
                         [](const auto& i) { return std::to_string(i.param); });

} // namespace
