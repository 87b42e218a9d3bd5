// The contribution-statement window through its controls: the fund list of two firms with the
// outbox words, choosing each word, reading a stored month (grid, sums, the statement button and
// its blocks), queuing the statement, the cancellation question and its messages, the trial copy,
// and the correction from the first code to the queue with its receipt gate.
#include "../../print/Druckertest.h"
#include "Testdatenbanken.h"
#include "Dateien.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "data/Gebuehrendatei.h"
#include "platform/Feldfalle.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "socialinsurance/Beitragsnachweisrechnung.h"
#include "socialinsurance/Beitragsnachweisvormerkung.h"
#include "socialinsurance/Datenausgabe.h"
#include "socialinsurance/Fenster/frmBeitragsnachweis.h"

#include <QCheckBox>
#include <QFile>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <map>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kVerwerfenFrage = U("Die eingetragenen Zeilen der Korrektur sind weder vorgemerkt noch auf einem gedruckten Beleg. "
                                  "Wollen Sie sie verwerfen und die Beitragsnachweisung schließen?");

class frmBeitragsnachweisTest : public orvtest::ListendruckerTest {
protected:
    void SetUp() override
    {
        ListendruckerTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gOrdner = 1;
        gBetrieb = 1;
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        gProgrammjahr = 2010;
        gKrankenkassenliste = U("1*15*4711*1*N#2*11*0815*1*N#2*15*4711*1*N#");
        gFirmenname[1] = U("Tischlerei Berger GmbH");
        gFirmenname[2] = U("Berger Handel GmbH");
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, U("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Krankenkasse\", "
                        "\"KrankenkasseKontonummer\", \"SVGruppe\", \"DNArt\", \"BemessungSVlfd\", \"BemessungSVSZ\") "
                        "VALUES (?, 2010, 3, 15, '4711', ?, ?, ?, ?)"));
        a.bind({1, 1, 1, 2000.0, 0.0}).ausfuehren();
        a.bind({2, 30, 3, 3000.0, 1500.0}).ausfuehren();
    }

    static void statementzeile(int kasse, const char* konto, int satzart, const char* name)
    {
        Datenausgabe::Zeile z;
        z.ordner = 1;
        z.monat = 3;
        z.jahr = 2010;
        z.satzart = int16_t(satzart);
        z.gruppe = 1;
        z.krankenkasse = int16_t(kasse);
        z.kontonummer = U(konto);
        z.dnName = U(name);
        z.datensatz = QString(1300, QLatin1Char(' ')).replace(114, 4, QStringLiteral("2010"));
        Datenausgabe::Vormerken(z);
    }
    template <typename T>
    static T* kind(QWidget* f, const char* name)
    {
        T* w = f->findChild<T*>(U(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QPushButton* knopf(QWidget* f, const char* name) { return kind<QPushButton>(f, name); }
    static OrvTextBox* feld(QWidget* f, const char* name) { return kind<OrvTextBox>(f, name); }
    static vb::FlexGrid* gitter(QWidget* f, const char* name) { return kind<vb::FlexGrid>(f, name); }
    static QStringList spalte(vb::FlexGrid* g, int c)
    {
        QStringList l;
        for (int r = 1; r < g->Rows(); ++r)
            l << g->TextMatrix(r, c);
        return l;
    }
    static void waehlen(vb::FlexGrid* g, int zeile)
    {
        g->setRow(zeile);
        emit g->Click();
    }
    static void tippen(OrvTextBox* f, const QString& text)
    {
        f->setText(QString());
        QTest::keyClicks(f->Text1(), text);
    }
    // The window shown, in front, on its correction page; it deletes itself when closed.
    static frmBeitragsnachweis* korrekturseite()
    {
        auto* f = new frmBeitragsnachweis;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QApplication::setActiveWindow(f);
        kind<QTabWidget>(f, "tabBN")->setCurrentIndex(3);
        QCoreApplication::processEvents();
        return f;
    }
    // Closes the window with its correction lines neither noted nor on a printed receipt: the
    // question before they go, answered "Ja".
    void zeilenVerwerfen(QWidget* f)
    {
        m_meldungen->antworte(vb::vbYes);
        EXPECT_TRUE(f->close());
        EXPECT_TRUE(m_meldungen->enthaelt(kVerwerfenFrage)) << m_meldungen->texte().join(u'|').toStdString();
        m_meldungen->leeren();
    }
    // Closes the window with a line typed and not entered into the list: the question before it
    // goes, answered "Ja".
    void eingabeVerwerfen(QWidget* f)
    {
        m_meldungen->antworte(vb::vbYes);
        EXPECT_TRUE(f->close());
        EXPECT_TRUE(m_meldungen->enthaelt(U("Die eingegebene Zeile der Korrektur ist noch nicht in die Liste eingetragen.")))
            << m_meldungen->texte().join(u'|').toStdString();
        m_meldungen->leeren();
    }
    static int zeilen(int satzart)
    {
        Datenbank db(gVerbindungAllgemeinDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Datenausgabe\" WHERE \"Satzart\" = %1").arg(satzart)).toInt();
    }
};

TEST_F(frmBeitragsnachweisTest, KassenlisteWorteUndAuswahl)
{
    statementzeile(11, "0815", 20, "#1#");
    frmBeitragsnachweis f;
    EXPECT_EQ(f.windowTitle(), U("Beitragsnachweisung(en) im Monat: 03/2010"));
    auto* k = gitter(&f, "fgrKrankenkassen");
    const QString steirisch = basKrankenkassen::gKrankenkassenName[15];
    const QString wiener = basKrankenkassen::gKrankenkassenName[11];
    EXPECT_EQ(spalte(k, 0), (QStringList{steirisch, wiener}));
    EXPECT_EQ(spalte(k, 1), (QStringList{U("4711"), U("0815")}));
    EXPECT_EQ(spalte(k, 2), (QStringList{U("Nein"), U("Ja")}));
    auto* tab = kind<QTabWidget>(&f, "tabBN");
    EXPECT_FALSE(tab->isTabEnabled(1));
    EXPECT_FALSE(tab->isTabEnabled(2));
    EXPECT_EQ(f.GewaehlteKrankenkasse(), 15);
    EXPECT_FALSE(knopf(&f, "cmdStornieren")->isEnabled());
    waehlen(k, 2);
    EXPECT_EQ(f.GewaehlteKrankenkasse(), 11);
    EXPECT_EQ(f.BNMeldestand(), 1);
    EXPECT_TRUE(knopf(&f, "cmdStornieren")->isEnabled());
    EXPECT_TRUE(knopf(&f, "cmdWiedergeben")->isEnabled());
    EXPECT_TRUE(f.Hinweis().startsWith(U("Orv-Lohn zeigt zunächst")));
}

TEST_F(frmBeitragsnachweisTest, LesenVormerkenUndStornieren)
{
    frmBeitragsnachweis f;
    knopf(&f, "cmdWiedergeben")->click();
    auto* bn = gitter(&f, "fgrBN");
    auto* tab = kind<QTabWidget>(&f, "tabBN");
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_EQ(spalte(bn, 0).last(), U("S U M M E N"));
    EXPECT_EQ(bn->TextMatrix(bn->Rows() - 1, 1), U("5.000,00"));
    EXPECT_EQ(f.BNDatensaetze()[0].size(), 1300);
    ASSERT_TRUE(knopf(&f, "cmdBN")->isEnabled());
    EXPECT_TRUE(f.Hinweis().startsWith(U("Wenn Sie den Beitragsnachweis über Elda")));
    knopf(&f, "cmdBN")->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U(Beitragsnachweisvormerkung::kVormerkungMeldung)});
    m_meldungen->leeren();
    EXPECT_FALSE(knopf(&f, "cmdBN")->isEnabled());
    EXPECT_EQ(gitter(&f, "fgrKrankenkassen")->TextMatrix(1, 2), U("vorgem."));
    EXPECT_EQ(zeilen(20), 1);

    // the queued statement is withdrawn by a cancellation; No changes nothing
    m_meldungen->antworte(vb::vbNo);
    knopf(&f, "cmdStornieren")->setEnabled(true);
    knopf(&f, "cmdStornieren")->click();
    EXPECT_EQ(zeilen(20), 1);
    m_meldungen->leeren();
    m_meldungen->antworte(vb::vbYes);
    knopf(&f, "cmdStornieren")->click();
    EXPECT_EQ(m_meldungen->texte(),
              (QStringList{U(Beitragsnachweisvormerkung::kStornoFrage), U(Beitragsnachweisvormerkung::kZurueckgezogen)}));
    m_meldungen->leeren();
    EXPECT_EQ(zeilen(20), 0);
    EXPECT_EQ(gitter(&f, "fgrKrankenkassen")->TextMatrix(1, 2), U("Nein"));
}

// A fund account without a run in the month: reading shows the empty statement, creating its
// records is refused with a message and queues nothing.
TEST_F(frmBeitragsnachweisTest, MonatOhneAbrechnungWirdNichtVorgemerkt)
{
    frmBeitragsnachweis f;
    auto* k = gitter(&f, "fgrKrankenkassen");
    ASSERT_EQ(k->TextMatrix(2, 1), U("0815"));
    waehlen(k, 2);
    knopf(&f, "cmdWiedergeben")->click();
    auto* bn = gitter(&f, "fgrBN");
    EXPECT_EQ(spalte(bn, 0), QStringList{U("S U M M E N")});
    knopf(&f, "cmdBN")->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U(Beitragsnachweisrechnung::kKeineAbrechnung)});
    EXPECT_EQ(m_meldungen->meldungen().at(0).icon(), vb::vbExclamation);
    m_meldungen->leeren();
    EXPECT_EQ(zeilen(20), 0);
    EXPECT_EQ(k->TextMatrix(2, 2), U("Nein"));
    EXPECT_EQ(f.BNMeldestand(), 0);
}

TEST_F(frmBeitragsnachweisTest, GesendetOderKorrekturSperrtDasErstellen)
{
    statementzeile(15, "4711", 20, "#1#");
    statementzeile(11, "0815", 21, "##");
    frmBeitragsnachweis f;
    auto* k = gitter(&f, "fgrKrankenkassen");
    knopf(&f, "cmdWiedergeben")->click();
    EXPECT_FALSE(knopf(&f, "cmdBN")->isEnabled()) << "sent: cancel first";
    EXPECT_TRUE(knopf(&f, "cmdStornieren")->isEnabled());
    waehlen(k, 2);
    knopf(&f, "cmdWiedergeben")->click();
    EXPECT_FALSE(knopf(&f, "cmdBN")->isEnabled()) << "a queued correction";
    // cancelling the sent statement: Satzart 23 waiting, the word, the read button
    waehlen(k, 1);
    m_meldungen->antworte(vb::vbYes);
    knopf(&f, "cmdStornieren")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U(Beitragsnachweisvormerkung::kStornoVorgemerkt)));
    EXPECT_EQ(zeilen(23), 1);
    EXPECT_EQ(k->TextMatrix(1, 2), U("Storno vorgem."));
    waehlen(k, 1);
    EXPECT_FALSE(knopf(&f, "cmdWiedergeben")->isEnabled());
}

TEST_F(frmBeitragsnachweisTest, KopieVerweigertDasVormerken)
{
    gInKopie = true;
    frmBeitragsnachweis f;
    knopf(&f, "cmdWiedergeben")->click();
    knopf(&f, "cmdBN")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U(Datenausgabe::kKopieVerboten)));
    EXPECT_TRUE(knopf(&f, "cmdBN")->isEnabled());
    EXPECT_EQ(gitter(&f, "fgrKrankenkassen")->TextMatrix(1, 2), U("Nein"));
    EXPECT_EQ(zeilen(20), 0);
    gInKopie = false;
}

TEST_F(frmBeitragsnachweisTest, LohnzettelDerAusgeschiedenenVormerken)
{
    // employee 2 leaves on 15 March and was paid by the tariff; employee 1 stays
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(U("UPDATE \"Lohnkonten\" SET \"Einstellungen\" = ?, \"Beschäftigungsart\" = 1, \"BruttoLfd\" = 3000, "
                        "\"SVLfd\" = 545.10, \"BemessungLohnsteuerLfd\" = 2454.90, \"LohnsteuerLfd\" = 410, \"Finanzamt\" = 7, "
                        "\"Steuernummer\" = 1234567"),
                      {QString(31, u'0') + QStringLiteral("10")});
    }
    gDNBeschaeftigungsart[2] = 1;
    gDNZuname[2] = U("Muster");
    gDNVorname[2] = U("Eva");
    gDNEintritt[2] = basSubAllg::DatumAlsZahl(QDate(2009, 5, 1));
    gDNAustritt[2] = basSubAllg::DatumAlsZahl(QDate(2010, 3, 15));
    auto outbox = [] {
        Datenbank db(gVerbindungAllgemeinDB);
        return db.wert(U("SELECT group_concat(\"Satzart\" || '/' || \"Gruppe\" || '/' || \"DNNummer\" || '/' || \"DNName\" || '/' "
                         "|| \"Jahr\" || '/' || substr(\"Datensatz\", 100, 8), ';') FROM \"Datenausgabe\""))
            .toString();
    };
    {
        frmBeitragsnachweis f;
        auto* lz = gitter(&f, "fgrLZ");
        ASSERT_EQ(lz->Rows(), 2);
        EXPECT_EQ(lz->TextMatrix(1, 0), U("2"));
        EXPECT_EQ(lz->TextMatrix(1, 2), U("Nein"));
        EXPECT_TRUE(knopf(&f, "cmdLZ")->isEnabled());
        EXPECT_FALSE(kind<QCheckBox>(&f, "chkLZKorrektur")->isEnabled());
        // the trial copy refuses and keeps the button
        gInKopie = true;
        knopf(&f, "cmdLZ")->click();
        gInKopie = false;
        EXPECT_EQ(m_meldungen->texte(), QStringList{U(Datenausgabe::kKopieVerboten)});
        EXPECT_TRUE(outbox().isEmpty());
        m_meldungen->leeren();
        knopf(&f, "cmdLZ")->click();
        EXPECT_TRUE(m_meldungen->enthaelt(U("Die vorgemerkte(n) Meldung(en) können Sie über Menü 'Laufend'")));
        EXPECT_EQ(outbox(), U("200/6/2/Muster Eva##/2010/01011503"));
        EXPECT_EQ(lz->TextMatrix(1, 2), U("vorgemerkt"));
        EXPECT_FALSE(knopf(&f, "cmdLZ")->isEnabled());
    }
    // sent: the boxes open; without a box the repeat question comes, No changes nothing
    {
        Datenbank db(gVerbindungAllgemeinDB);
        db.ausfuehren(U("UPDATE \"Datenausgabe\" SET \"DNName\" = 'Muster Eva#1#'"));
    }
    m_meldungen->leeren();
    frmBeitragsnachweis f;
    EXPECT_EQ(gitter(&f, "fgrLZ")->TextMatrix(1, 2), U("Ja"));
    auto* korrektur = kind<QCheckBox>(&f, "chkLZKorrektur");
    EXPECT_TRUE(korrektur->isEnabled());
    m_meldungen->antworte(vb::vbNo);
    knopf(&f, "cmdLZ")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Sind Sie sicher, dass Sie die Datenausgabe wiederholen wollen?")));
    EXPECT_EQ(outbox(), U("200/6/2/Muster Eva#1#/2010/01011503"));
    // a correction rewrites the sent row, waiting with "#2#"
    korrektur->setChecked(true);
    m_meldungen->leeren();
    knopf(&f, "cmdLZ")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Krankenkassenmeldungen")));
    EXPECT_EQ(outbox(), U("200/6/2/Muster Eva#2#/2010/01011503"));
    EXPECT_EQ(gitter(&f, "fgrLZ")->TextMatrix(1, 2), U("vorgemerkt"));
    gDNAustritt[2] = 0;
    gDNBeschaeftigungsart[2] = 0;
}

// The month's leavers come from the employment periods: employee 3 left on 15 March and came back
// in May (the index holds no exit), employee 4's old exit of 15 March was followed the next day by
// the same employment (no leaver). Only 3 is listed, in the leavers' grid, the wage-slip list and the
// contribution bases, with his period from January. The list of employees not yet settled takes
// the periods too.
TEST_F(frmBeitragsnachweisTest, AusgeschiedeneAusDenBeschaeftigungszeitraeumen)
{
    auto periode = [](int nr, const QDate& von, const QDate& bis) {
        return QStringLiteral("%1+%2+%3+J++#").arg(nr).arg(basSubAllg::DatumAlsZahl(von)).arg(bis.isValid() ? basSubAllg::DatumAlsZahl(bis) : 0);
    };
    struct Dn {
        int n;
        const char* zuname;
        QString perioden;
        QDate eintritt, austritt;
    };
    const Dn dns[] = {
        {3, "Wieder", periode(1, {2009, 5, 1}, {2010, 3, 15}) + periode(2, {2010, 5, 3}, {}), {2010, 5, 3}, {}},
        {4, "Weiter", periode(1, {2008, 1, 1}, {2010, 3, 15}) + periode(1, {2010, 3, 16}, {}), {2008, 1, 1}, {2010, 3, 15}},
    };
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, U("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Krankenkasse\", "
                        "\"KrankenkasseKontonummer\", \"SVGruppe\", \"DNArt\", \"BemessungSVlfd\", \"BemessungSVSZ\") "
                        "VALUES (?, 2010, ?, 15, '4711', 30, 3, 1000, 0)"));
        for (const Dn& d : dns)
            for (int monat = 1; monat <= 3; ++monat)
                a.bind({d.n, monat}).ausfuehren();
    }
    for (const Dn& d : dns) {
        gDNBeschaeftigungsart[size_t(d.n)] = 1;
        gDNZuname[size_t(d.n)] = U(d.zuname);
        gDNVorname[size_t(d.n)] = U("Eva");
        gDNDaten[size_t(d.n)] = U("###") + QChar(0xA7) + d.perioden;
        gDNEintritt[size_t(d.n)] = basSubAllg::DatumAlsZahl(d.eintritt);
        gDNAustritt[size_t(d.n)] = d.austritt.isValid() ? basSubAllg::DatumAlsZahl(d.austritt) : 0;
    }
    // Not settled in March, of the same fund account: 5 is between two employments (the index
    // keeps his first entry and no exit), 6 employed since January, 9901 a sample employee, who is
    // never settled. Only 6 is still to be settled.
    const Dn ohneLauf[] = {
        {5, "Pause", periode(1, {2009, 1, 1}, {2010, 2, 15}) + periode(2, {2010, 6, 1}, {}), {2009, 1, 1}, {}},
        {6, "Offen", periode(1, {2010, 1, 1}, {}), {2010, 1, 1}, {}},
        {9901, "Muster", periode(1, {2010, 1, 1}, {}), {2010, 1, 1}, {}},
    };
    for (const Dn& d : ohneLauf) {
        gDNBeschaeftigungsart[size_t(d.n)] = 1;
        gDNZuname[size_t(d.n)] = U(d.zuname);
        gDNVorname[size_t(d.n)] = U("Eva");
        gDNDaten[size_t(d.n)] = QString(21, u'#') + U("15#4711#") + QChar(0xA7) + d.perioden;
        gDNEintritt[size_t(d.n)] = basSubAllg::DatumAlsZahl(d.eintritt);
        gDNAustritt[size_t(d.n)] = 0;
    }
    {
        frmBeitragsnachweis f;
        EXPECT_EQ(spalte(gitter(&f, "fgrDN"), 0), QStringList{U("6")});
        auto* aus = gitter(&f, "fgrAusgeschieden");
        EXPECT_EQ(spalte(aus, 0), QStringList{U("3")});
        EXPECT_EQ(spalte(gitter(&f, "fgrLZ"), 0), QStringList{U("3")});
        knopf(&f, "cmdWiedergeben")->click();
        auto* bgn = gitter(&f, "fgrBGN");
        ASSERT_EQ(bgn->Rows(), 2);
        EXPECT_EQ(bgn->RowData(1).toInt(), 3);
        EXPECT_EQ(bgn->TextMatrix(1, 3), U("01.-03.10"));
        EXPECT_EQ(bgn->TextMatrix(1, 5), U("3.000,00"));
        m_meldungen->leeren();
    }
    for (const Dn& d : ohneLauf) {
        gDNBeschaeftigungsart[size_t(d.n)] = 0;
        gDNDaten[size_t(d.n)].clear();
        gDNEintritt[size_t(d.n)] = 0;
    }
    for (const Dn& d : dns) {
        gDNBeschaeftigungsart[size_t(d.n)] = 0;
        gDNDaten[size_t(d.n)].clear();
        gDNEintritt[size_t(d.n)] = 0;
        gDNAustritt[size_t(d.n)] = 0;
    }
}

// "N99" through the window: 3,63 deducted by the March run and 7,26 kept by hand for the fund
// account in the folder's fee amounts file. In 2005 the line holds both, from 2006 only the run's.
TEST_F(frmBeitragsnachweisTest, KrankenscheingebuehrenBisUndAb2006)
{
    for (const int jahr : {2005, 2006}) {
        SCOPED_TRACE(jahr);
        gAbrechnungsjahr = int16_t(jahr);
        gGebuehrenDatei = QStringLiteral("Geb%1_1.Dat").arg(jahr);
        {
            QByteArray saetze;
            for (int monat = 1; monat <= 12; ++monat)
                saetze += Gebuehrendatei::SatzBytes(monat == 3 ? Gebuehrendatei::Satz{7.26f, 0, 0, 0} : Gebuehrendatei::Satz{});
            ASSERT_TRUE(orvtest::DateiSchreiben(gArbeitsverzeichnis + gGebuehrenDatei, saetze));
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(U("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Krankenkasse\", "
                            "\"KrankenkasseKontonummer\", \"SVGruppe\", \"DNArt\", \"BemessungSVlfd\", \"Krankenscheingebühren\") "
                            "VALUES (1, ?, 3, 15, '4711', 1, 1, 2000, 3.63)"),
                          {jahr});
        }
        frmBeitragsnachweis f;
        knopf(&f, "cmdWiedergeben")->click();
        auto* bn = gitter(&f, "fgrBN");
        const QStringList codes = spalte(bn, 0);
        const int n99 = int(codes.indexOf(U("N99"))) + 1;
        ASSERT_GT(n99, 0) << codes.join(u',').toStdString();
        EXPECT_EQ(bn->TextMatrix(n99, 5), jahr < 2006 ? U("10,89") : U("3,63"));
        m_meldungen->leeren();
    }
    gGebuehrenDatei.clear();
    gAbrechnungsjahr = 2010;
}

TEST_F(frmBeitragsnachweisTest, EnterBleibtImKorrekturgitter)
{
    auto* f = new frmBeitragsnachweis;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QPointer<frmBeitragsnachweis> offen(f);
    kind<QTabWidget>(f, "tabBN")->setCurrentIndex(3);
    QApplication::setActiveWindow(f);
    gitter(f, "fgrKorrektur")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->EnterAlsTab());
    feld(f, "txtSVGruppe")->Text1()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->EnterAlsTab());
    f->close();
}

TEST_F(frmBeitragsnachweisTest, KorrekturBisZurVormerkung)
{
    auto* f = new frmBeitragsnachweis;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QPointer<frmBeitragsnachweis> offen(f);
    kind<QTabWidget>(f, "tabBN")->setCurrentIndex(3);
    EXPECT_EQ(feld(f, "txtMonat")->Text(), U("3"));
    EXPECT_EQ(feld(f, "txtJahr")->Text(), U("2010"));
    auto* vormerken = knopf(f, "cmdKorrektur");
    EXPECT_EQ(vormerken->text(), U("Meldung f. ") + basKrankenkassen::gKrankenkassenName[15].left(8)
                                     + U(" Geb.KrK. / Kto. 4711 vormerken."));
    EXPECT_FALSE(vormerken->isEnabled());
    auto zeileEintragen = [&](const char* code, const char* lfd) {
        tippen(feld(f, "txtSVGruppe"), U(code));
        tippen(feld(f, "txtLaufend"), U(lfd));
        ASSERT_TRUE(knopf(f, "cmdEintragen")->isEnabled()) << code;
        knopf(f, "cmdEintragen")->click();
    };
    zeileEintragen("A1", "1000");
    zeileEintragen("D1", "2000");
    zeileEintragen("KU", "3000");
    auto* korrektur = gitter(f, "fgrKorrektur");
    EXPECT_EQ(spalte(korrektur, 0), (QStringList{U("A1"), U("D1")}));
    EXPECT_EQ(spalte(gitter(f, "fgrNebenbeiträge"), 0), QStringList{U("KU")});
    EXPECT_EQ(gitter(f, "fgrNebenbeiträge")->TextMatrix(1, 3), U("15,00"));
    EXPECT_FALSE(feld(f, "txtMonat")->isEnabled());
    // the receipt opens the queue; a change of the lines closes it again
    knopf(f, "cmdBelegDrucken")->click();
    EXPECT_TRUE(vormerken->isEnabled());
    ASSERT_EQ(f->Druckersteuerung().Auftrag().seiten.size(), 1u);
    EXPECT_NE(f->Druckersteuerung().Auftrag().seiten.front().textSuchen(U("Nebenbeiträge:")), nullptr);
    zeileEintragen("D1", "2500");
    EXPECT_FALSE(vormerken->isEnabled());
    knopf(f, "cmdBelegDrucken")->click();
    ASSERT_TRUE(vormerken->isEnabled());
    vormerken->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U(Beitragsnachweisvormerkung::kKorrekturMeldung)});
    EXPECT_EQ(zeilen(21), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(offen.isNull() || !offen->isVisible());
}

// A text the field refuses ("1.000.000,00" above its limit of 999.999,99) is no amount: no sum is
// computed from it, and "In Liste eintragen" enters nothing but points at the field.
TEST_F(frmBeitragsnachweisTest, VerweigerterBetragWirdNichtEingetragen)
{
    auto* f = new frmBeitragsnachweis;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QApplication::setActiveWindow(f);
    QPointer<frmBeitragsnachweis> offen(f);
    kind<QTabWidget>(f, "tabBN")->setCurrentIndex(3);
    tippen(feld(f, "txtSVGruppe"), U("D1"));
    tippen(feld(f, "txtSZ"), U("1.952,39"));
    tippen(feld(f, "txtLaufend"), U("1.000.000,00"));
    QCoreApplication::processEvents();
    const QString laufend = feld(f, "txtLaufend")->Text1()->angezeigterText();
    EXPECT_EQ(laufend, U("1.000.000,00")) << "an amount above the limit stands as typed, refused as a whole";
    EXPECT_TRUE(feld(f, "txtSumme")->Text().isEmpty()) << feld(f, "txtSumme")->Text().toStdString();
    EXPECT_TRUE(feld(f, "txtZahlbetrag")->Text().isEmpty()) << feld(f, "txtZahlbetrag")->Text().toStdString();

    auto* eintragen = knopf(f, "cmdEintragen");
    eintragen->setEnabled(true);  // whatever the enabling says, the button reads only what the field took
    feld(f, "txtSVGruppe")->Text1()->setFocus();
    eintragen->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(gitter(f, "fgrKorrektur")->Rows(), 1) << "no line entered";
    EXPECT_TRUE(feld(f, "txtLaufend")->Text1()->hasFocus()) << "the pointer is on the field";
    EXPECT_EQ(feld(f, "txtLaufend")->Text1()->angezeigterText(), laufend) << "the text stays for the user to mend";
    EXPECT_TRUE(m_meldungen->enthaelt(U("Das Feld 'lfd.Abrechn.' nimmt"))) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();

    // Mended, the line goes in with the amount typed.
    tippen(feld(f, "txtLaufend"), U("100.000,00"));
    EXPECT_EQ(feld(f, "txtSumme")->Text(), U("101.952,39"));
    ASSERT_TRUE(eintragen->isEnabled());
    eintragen->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(gitter(f, "fgrKorrektur")->Rows(), 2);
    EXPECT_EQ(gitter(f, "fgrKorrektur")->TextMatrix(1, 1), U("100.000,00"));
    zeilenVerwerfen(f);
}

// The receipt of a correction prints nothing past a field of the page that refuses its text (the
// line being typed): the box names it, and the notice stays closed.
TEST_F(frmBeitragsnachweisTest, BelegNenntEinVerweigertesFeldDerSeite)
{
    auto* f = new frmBeitragsnachweis;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QApplication::setActiveWindow(f);
    kind<QTabWidget>(f, "tabBN")->setCurrentIndex(3);
    tippen(feld(f, "txtSVGruppe"), U("A1"));
    tippen(feld(f, "txtLaufend"), U("1000"));
    knopf(f, "cmdEintragen")->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(gitter(f, "fgrKorrektur")->Rows(), 2);
    // The next line typed, its amount above the limit.
    tippen(feld(f, "txtSVGruppe"), U("D1"));
    tippen(feld(f, "txtLaufend"), U("1.000.000,00"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(feld(f, "txtLaufend")->TasteVerweigert());
    m_meldungen->leeren();
    knopf(f, "cmdBelegDrucken")->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Das Feld 'lfd.Abrechn.' nimmt"))) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(f->Druckersteuerung().Auftrag().seiten.size(), 0u);
    EXPECT_FALSE(knopf(f, "cmdKorrektur")->isEnabled());
    EXPECT_EQ(feld(f, "txtLaufend")->Text1()->angezeigterText(), U("1.000.000,00"));
    zeilenVerwerfen(f);
}

// A click into "SZ" while "lfd.Abrechn." does not take its text is carried out: the amount typed
// next goes into "SZ", the refused text stays as typed and marked, and "In Liste eintragen" enters
// nothing but names the field.
TEST_F(frmBeitragsnachweisTest, VerschluckterKlickLaesstDenVerweigertenTextNichtUeberschreiben)
{
    auto* f = new frmBeitragsnachweis;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QPointer<frmBeitragsnachweis> offen(f);
    kind<QTabWidget>(f, "tabBN")->setCurrentIndex(3);
    QCoreApplication::processEvents();
    tippen(feld(f, "txtSVGruppe"), U("D1"));
    OrvTextBox* laufend = feld(f, "txtLaufend");
    laufend->Text1()->setFocus();
    tippen(laufend, U("1.000.000,00"));
    const QString verweigert = laufend->Text1()->angezeigterText();
    ASSERT_TRUE(laufend->TasteVerweigert()) << "the field refuses";
    ASSERT_TRUE(feld(f, "txtSZ")->isEnabled());

    QTest::mouseClick(feld(f, "txtSZ")->Text1(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(feld(f, "txtSZ")->Text1()->hasFocus()) << "the click is carried out";
    QTest::keyClicks(QApplication::focusWidget(), U("466,67"));
    QCoreApplication::processEvents();
    EXPECT_EQ(laufend->Text1()->angezeigterText(), verweigert);
    EXPECT_TRUE(laufend->TasteVerweigert());
    EXPECT_TRUE(OrvTextBox::Markiert(laufend));
    EXPECT_EQ(feld(f, "txtSZ")->Text1()->angezeigterText(), U("466,67"));
    knopf(f, "cmdEintragen")->setEnabled(true);
    knopf(f, "cmdEintragen")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(gitter(f, "fgrKorrektur")->Rows(), 1) << "no line entered";
    EXPECT_TRUE(m_meldungen->enthaelt(U("Das Feld 'lfd.Abrechn.' nimmt"))) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(laufend->Text1()->hasFocus());
    m_meldungen->leeren();
    eingabeVerwerfen(f);
}

// A click on the greyed "In Liste eintragen" while "SZ" does not take its text: the "7" typed next
// goes behind the refused text, never over it, and "In Liste eintragen" names the field and enters
// nothing.
TEST_F(frmBeitragsnachweisTest, KlickAufDenGesperrtenKnopfLaesstDenVerweigertenBetragStehen)
{
    auto* f = new frmBeitragsnachweis;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QPointer<frmBeitragsnachweis> offen(f);
    kind<QTabWidget>(f, "tabBN")->setCurrentIndex(3);
    QCoreApplication::processEvents();
    tippen(feld(f, "txtSVGruppe"), U("D1"));
    tippen(feld(f, "txtLaufend"), U("1000"));
    OrvTextBox* sz = feld(f, "txtSZ");
    sz->Text1()->setFocus();
    tippen(sz, U("1,952.39"));
    ASSERT_TRUE(sz->TasteVerweigert());
    auto* eintragen = knopf(f, "cmdEintragen");
    const bool frei = eintragen->isEnabled();
    QTest::mouseClick(eintragen, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), U("7"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(frei) << "the button is greyed while the amount is refused";
    EXPECT_TRUE(sz->Text1()->angezeigterText().startsWith(U("1,952.39"))) << sz->Text1()->angezeigterText().toStdString();
    EXPECT_TRUE(sz->TasteVerweigert());
    EXPECT_TRUE(OrvTextBox::Markiert(sz));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(gitter(f, "fgrKorrektur")->Rows(), 1) << "no line entered";
    m_meldungen->leeren();
    eingabeVerwerfen(f);
}

// "In Liste eintragen" while "Monat" does not take "13": the line belongs to the month and closes
// it, so nothing is entered, the box names "Monat", and the month stays open with "13" in it for
// the clerk to mend; mended, the line goes in and only then is the month closed.
TEST_F(frmBeitragsnachweisTest, ZeileUnterVerweigertemMonatWirdNichtEingetragen)
{
    auto* f = new frmBeitragsnachweis;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QPointer<frmBeitragsnachweis> offen(f);
    kind<QTabWidget>(f, "tabBN")->setCurrentIndex(3);
    QCoreApplication::processEvents();
    OrvTextBox* monat = feld(f, "txtMonat");
    monat->Text1()->setFocus();
    monat->Text1()->selectAll();
    QTest::keyClicks(monat->Text1(), U("13"));
    ASSERT_EQ(monat->Text1()->angezeigterText(), U("13"));
    ASSERT_TRUE(monat->TasteVerweigert());
    tippen(feld(f, "txtSVGruppe"), U("D1"));
    tippen(feld(f, "txtLaufend"), U("1000"));
    auto* eintragen = knopf(f, "cmdEintragen");
    ASSERT_TRUE(eintragen->isEnabled());
    QTest::mouseClick(eintragen, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(gitter(f, "fgrKorrektur")->Rows(), 1) << "no line entered";
    EXPECT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Das Feld 'Monat' nimmt \"13\" nicht an"))) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_TRUE(monat->isEnabled()) << "a refused month is never greyed";
    EXPECT_EQ(monat->Text1()->angezeigterText(), U("13"));
    EXPECT_TRUE(monat->TasteVerweigert());
    EXPECT_TRUE(monat->Text1()->hasFocus());
    EXPECT_EQ(feld(f, "txtLaufend")->Text1()->angezeigterText(), U("1000")) << "the line stays as typed";

    // Mended, the line goes in and closes the month.
    monat->Text1()->selectAll();
    QTest::keyClicks(monat->Text1(), U("02"));
    QTest::mouseClick(eintragen, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(gitter(f, "fgrKorrektur")->Rows(), 2);
    EXPECT_FALSE(monat->isEnabled());
    EXPECT_EQ(monat->Text1()->angezeigterText(), U("02"));
    zeilenVerwerfen(f);
}

} // namespace

namespace {

// Every tab at the size the main window of 1,024 x 720 leaves a child window: no visible button is
// cut at the right (the rows scroll downwards) or narrower than its caption. With
// ORV_BILDSCHIRMFOTO set, each tab is saved there as a picture.
TEST_F(frmBeitragsnachweisTest, ReiterPassenInDasHauptfenster)
{
    frmBeitragsnachweis f;
    f.resize(1000, 600);
    f.show();
    auto* tab = kind<QTabWidget>(&f, "tabBN");
    knopf(&f, "cmdWiedergeben")->click();
    const QString ziel = qEnvironmentVariable("ORV_BILDSCHIRMFOTO");
    for (int i = 0; i < tab->count(); ++i) {
        tab->setTabEnabled(i, true);
        tab->setCurrentIndex(i);
        QCoreApplication::processEvents();
        for (QPushButton* k : tab->widget(i)->findChildren<QPushButton*>()) {
            if (!k->isVisible())
                continue;
            const QRect r(k->mapTo(&f, QPoint(0, 0)), k->size());
            EXPECT_LE(r.right(), f.width()) << k->objectName().toStdString() << " on tab " << i;
            EXPECT_GE(k->width(), k->sizeHint().width()) << k->objectName().toStdString();
        }
        if (!ziel.isEmpty())
            f.grab().save(ziel + QStringLiteral("/Beitragsnachweis_%1.png").arg(i));
    }
    m_meldungen->leeren();
}

} // namespace

namespace {

TEST_F(frmBeitragsnachweisTest, KopfzeileDesStatementsSortiertNicht)
{
    frmBeitragsnachweis f;
    knopf(&f, "cmdWiedergeben")->click();
    auto* bn = gitter(&f, "fgrBN");
    const QStringList vorher = spalte(bn, 0);
    emit bn->MouseUp(1, 0, 100, 500);  // below the head row: nothing
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    emit bn->MouseUp(1, 0, 100, 100);
    EXPECT_TRUE(m_meldungen->enthaelt(U("Sortieren für diese Spalte nicht vorgesehen")));
    EXPECT_EQ(spalte(bn, 0), vorher);
}

} // namespace

namespace {

// Queuing the statement disables its button, which held the focus: the rows of a window smaller
// than they are stay where they are, so that the next click lands where the user aims and not on
// a column head that moved there.
TEST_F(frmBeitragsnachweisTest, VormerkenLaesstDieAnsichtStehen)
{
    frmBeitragsnachweis f;
    f.resize(760, 420);  // smaller than its rows: they scroll
    f.show();
    QApplication::setActiveWindow(&f);
    f.findChild<QPushButton*>(U("cmdWiedergeben"))->click();
    QApplication::processEvents();
    auto* bn = f.findChild<QPushButton*>(U("cmdBN"));
    ASSERT_NE(bn, nullptr);
    // The page scrolls on its own, inside its tab.
    QScrollArea* rolle = nullptr;
    for (QWidget* w = bn->parentWidget(); w && !rolle; w = w->parentWidget())
        rolle = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(rolle, nullptr);
    ASSERT_TRUE(bn->isEnabled());
    bn->setFocus(Qt::MouseFocusReason);  // a click gives the button the focus first
    QApplication::processEvents();
    ASSERT_TRUE(bn->hasFocus());
    ASSERT_GT(rolle->verticalScrollBar()->maximum(), 0) << "the rows must scroll for the test to mean anything";
    auto* gitter = f.findChild<vb::FlexGrid*>(U("fgrBN"));
    const int wert = rolle->verticalScrollBar()->value();
    const QPoint kopf = gitter->mapTo(&f, QPoint(0, 0));
    bn->click();
    QApplication::processEvents();
    m_meldungen->leeren();
    EXPECT_FALSE(bn->isEnabled());
    EXPECT_EQ(rolle->verticalScrollBar()->value(), wert);
    EXPECT_EQ(gitter->mapTo(&f, QPoint(0, 0)), kopf);
    // the focus stays in the window, where coming back after the message moves no row
    QWidget* fokus = QApplication::focusWidget();
    EXPECT_TRUE(fokus && (fokus == &f || f.isAncestorOf(fokus)));
    f.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(rolle->verticalScrollBar()->value(), wert);
}

// The English form stands as typed and refused in "lfd.Abrechn.", and no sum or payment is shown of
// it. Mended and entered, the line goes in and the help pane no
// longer names the old refusal.
TEST_F(frmBeitragsnachweisTest, EnglischerBetragZeigtKeineSummeUndDerGrundGehtMitDerBehebung)
{
    auto* f = new frmBeitragsnachweis;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QApplication::setActiveWindow(f);
    kind<QTabWidget>(f, "tabBN")->setCurrentIndex(3);
    tippen(feld(f, "txtSVGruppe"), U("D1"));
    auto* laufend = feld(f, "txtLaufend");
    laufend->Text1()->setFocus();
    QCoreApplication::processEvents();
    tippen(laufend, U("1,952.39"));
    QCoreApplication::processEvents();
    EXPECT_EQ(laufend->Text1()->angezeigterText(), U("1,952.39"));
    EXPECT_TRUE(laufend->TasteVerweigert());
    EXPECT_TRUE(feld(f, "txtSumme")->Text().isEmpty()) << feld(f, "txtSumme")->Text().toStdString();
    EXPECT_TRUE(feld(f, "txtZahlbetrag")->Text().isEmpty()) << feld(f, "txtZahlbetrag")->Text().toStdString();
    auto* hilfe = f->findChild<QTextEdit*>(QStringLiteral("txtKommentar"));
    ASSERT_NE(hilfe, nullptr);
    EXPECT_TRUE(hilfe->toPlainText().contains(U("Meinten Sie 1.952,39?"))) << hilfe->toPlainText().toStdString();

    laufend->Text1()->selectAll();
    QTest::keyClicks(laufend->Text1(), U("1.952,39"));
    EXPECT_EQ(feld(f, "txtSumme")->Text(), U("1.952,39"));
    EXPECT_FALSE(feld(f, "txtZahlbetrag")->Text().isEmpty());
    auto* eintragen = knopf(f, "cmdEintragen");
    ASSERT_TRUE(eintragen->isEnabled());
    QTest::mouseClick(eintragen, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(gitter(f, "fgrKorrektur")->Rows(), 2);
    EXPECT_EQ(gitter(f, "fgrKorrektur")->TextMatrix(1, 1), U("1.952,39"));
    EXPECT_FALSE(hilfe->toPlainText().contains(U("Meinten Sie"))) << hilfe->toPlainText().toStdString();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    zeilenVerwerfen(f);
}

// "Drucken" of the change notices prints nothing while the window's month stands refused ("111",
// above 12): one box names the field, its page comes to the front, every field keeps its text and
// the month its refusal. Mended, the list goes to the printer.
TEST_F(frmBeitragsnachweisTest, AenderungsmeldungenDruckenMitVerweigertemMonat)
{
    auto* f = new frmBeitragsnachweis;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QApplication::setActiveWindow(f);
    QPointer<frmBeitragsnachweis> offen(f);
    auto* tab = kind<QTabWidget>(f, "tabBN");
    tab->setCurrentIndex(3);
    QCoreApplication::processEvents();
    auto* monat = feld(f, "txtMonat");
    monat->Text1()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    tippen(monat, U("111"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(basNET::TasteVerweigert(monat)) << monat->Text1()->angezeigterText().toStdString();
    std::map<QString, QString> vorher;
    for (OrvTextBox* t : f->findChildren<OrvTextBox*>())
        vorher[t->objectName()] = t->Text1()->angezeigterText();
    const int gesendet = f->Druckersteuerung().GesendeteAuftraege();
    tab->setCurrentIndex(4);
    QCoreApplication::processEvents();
    m_meldungen->leeren();
    knopf(f, "cmdDruckenÄnderungsmeldungen")->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld 'Monat' nimmt \"111\" nicht an")))
        << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(f->Druckersteuerung().GesendeteAuftraege(), gesendet) << "nothing printed";
    for (OrvTextBox* t : f->findChildren<OrvTextBox*>())
        EXPECT_EQ(t->Text1()->angezeigterText(), vorher[t->objectName()]) << t->objectName().toStdString();
    EXPECT_EQ(tab->currentIndex(), 3) << "the field's page in front";
    EXPECT_TRUE(monat->Text1()->hasFocus());
    EXPECT_TRUE(basNET::TasteVerweigert(monat));

    tippen(monat, U("3"));
    tab->setCurrentIndex(4);
    QCoreApplication::processEvents();
    knopf(f, "cmdDruckenÄnderungsmeldungen")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Druckersteuerung().GesendeteAuftraege(), gesendet + 1);
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    f->close();
}

} // namespace

namespace {

// An amount of the line being typed that its field refuses is neither greyed nor emptied by what the
// clerk does next on the page: a code that closes the field (one computed from the payment, one the
// page does not know), the deleting of an entered line by its double-click. The amount stands as
// typed and refused, reachable; a deletion that would empty it names it and deletes nothing.
struct KorrekturFall {
    const char* name;
    const char* eingetragen;  // a line entered before ("" none): code
    const char* code;         // the code typed after the refused amount ("" none)
    const char* gitter;       // the grid whose first line is double-clicked ("" none)
    bool genannt;             // a box names "lfd.Abrechn."
};
void PrintTo(const KorrekturFall& f, std::ostream* os) { *os << f.name; }

class KorrekturVerweigerterBetrag : public frmBeitragsnachweisTest, public ::testing::WithParamInterface<KorrekturFall> {};

TEST_P(KorrekturVerweigerterBetrag, BleibtWieGetipptUndErreichbar)
{
    const KorrekturFall& fall = GetParam();
    frmBeitragsnachweis* f = korrekturseite();
    QPointer<frmBeitragsnachweis> offen(f);
    OrvTextBox* code = feld(f, "txtSVGruppe");
    OrvTextBox* laufend = feld(f, "txtLaufend");
    if (*fall.eingetragen) {
        tippen(code, U(fall.eingetragen));
        tippen(laufend, U("1000"));
        knopf(f, "cmdEintragen")->click();
        QCoreApplication::processEvents();
    }
    const bool schreibfalle = Feldfalle::SchreibfalleScharf(true);
    tippen(code, U("D1"));
    laufend->Text1()->setFocus();
    tippen(laufend, U("3O00"));
    ASSERT_TRUE(laufend->TasteVerweigert());
    if (*fall.code) {
        code->Text1()->setFocus();
        tippen(code, U(fall.code));
        QCoreApplication::processEvents();
    }
    vb::FlexGrid* g = *fall.gitter ? gitter(f, fall.gitter) : nullptr;
    const int zeilen = g ? g->Rows() : 0;
    if (g) {
        g->setFocus();
        g->setRow(1);
        emit g->DblClick();
        QCoreApplication::processEvents();
    }
    Feldfalle::SchreibfalleScharf(schreibfalle);
    EXPECT_EQ(laufend->Text1()->angezeigterText(), U("3O00"));
    EXPECT_TRUE(laufend->TasteVerweigert());
    EXPECT_TRUE(laufend->isEnabled()) << "a refused amount is never greyed";
    if (g) {
        EXPECT_EQ(g->Rows(), zeilen) << "no line deleted";
    }
    if (fall.genannt) {
        ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(m_meldungen->enthaelt(U("Das Feld 'lfd.Abrechn.' nimmt \"3O00\" nicht an")))
            << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(laufend->Text1()->hasFocus());
    }
    m_meldungen->leeren();
    // a line the deletion kept stands neither noted nor printed
    if (offen && g)
        zeilenVerwerfen(f);
    else if (offen)
        eingabeVerwerfen(f);
}

const KorrekturFall kKorrekturFaelle[] = {
    {"CodeAusDemZahlbetrag", "", "N15G", "", false},
    {"CodeNurMitZahlbetrag", "", "N99", "", false},
    {"UnbekannterCode", "", "X", "", false},
    {"KorrekturzeileLoeschen", "A1", "", "fgrKorrektur", true},
    {"NebenbeitragLoeschen", "KU", "", "fgrNebenbeiträge", true},
};
INSTANTIATE_TEST_SUITE_P(Faelle, KorrekturVerweigerterBetrag, ::testing::ValuesIn(kKorrekturFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace

namespace {

// Correction lines entered, neither noted nor on a printed receipt, live in the window alone: every
// way of closing it asks first. "Nein" keeps the window with every line and text, the correction
// page in front (from another page too, its month as the clerk typed it) and a text of the page it
// refuses named and pointed at; "Ja" closes it.
enum class Schliessweg { Schliessknopf, Escape, F4 };
struct VerwerfenFall {
    const char* name;
    Schliessweg weg;
    const char* code;        // the line entered: a correction line, or an ancillary one
    const char* verweigert;  // an amount of the next line its field refuses ("" none)
    bool andereSeite;        // closed with the first page in front
};
void PrintTo(const VerwerfenFall& f, std::ostream* os) { *os << f.name; }

// Closes the window by the way given; true when it closed.
bool schliessenUeber(frmBeitragsnachweis* f, Schliessweg weg)
{
    const QPointer<frmBeitragsnachweis> offen(f);  // the window deletes itself when closed
    switch (weg) {
    case Schliessweg::Schliessknopf:
        f->close();
        break;
    case Schliessweg::Escape:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    case Schliessweg::F4:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        break;
    }
    QCoreApplication::processEvents();
    return !offen || !offen->isVisible();
}

class KorrekturSchliessen : public frmBeitragsnachweisTest, public ::testing::WithParamInterface<VerwerfenFall> {
protected:
    static bool schliessen(frmBeitragsnachweis* f, Schliessweg weg) { return schliessenUeber(f, weg); }
};

TEST_P(KorrekturSchliessen, FragtVorDenNichtVorgemerktenZeilen)
{
    const VerwerfenFall& fall = GetParam();
    frmBeitragsnachweis* f = korrekturseite();
    QPointer<frmBeitragsnachweis> offen(f);
    auto* tab = kind<QTabWidget>(f, "tabBN");
    OrvTextBox* monat = feld(f, "txtMonat");
    OrvTextBox* laufend = feld(f, "txtLaufend");
    tippen(monat, U("02"));
    tippen(feld(f, "txtSVGruppe"), U(fall.code));
    tippen(laufend, U("1000"));
    knopf(f, "cmdEintragen")->click();
    QCoreApplication::processEvents();
    vb::FlexGrid* korrektur = gitter(f, "fgrKorrektur");
    vb::FlexGrid* neben = gitter(f, "fgrNebenbeiträge");
    ASSERT_EQ(korrektur->Rows() + neben->Rows(), 3) << "one line entered";
    if (*fall.verweigert) {
        tippen(feld(f, "txtSVGruppe"), U("D1"));
        laufend->Text1()->setFocus();
        tippen(laufend, U(fall.verweigert));
        ASSERT_FALSE(Feldwert::Angenommen(laufend));
    }
    if (fall.andereSeite) {
        tab->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }
    const QString vorgemerkt = knopf(f, "cmdKorrektur")->text();

    m_meldungen->antworte(vb::vbNo);
    EXPECT_FALSE(schliessen(f, fall.weg));
    ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->texte().front(), *fall.verweigert ? Feldwert::Meldung(laufend) + U("\n\n") + kVerwerfenFrage : kVerwerfenFrage);
    m_meldungen->leeren();
    ASSERT_TRUE(offen);
    EXPECT_EQ(tab->currentIndex(), 3);
    EXPECT_EQ(spalte(korrektur, 0) + spalte(neben, 0), QStringList{U(fall.code)});
    EXPECT_EQ(monat->Text1()->angezeigterText(), U("02"));
    EXPECT_EQ(knopf(f, "cmdKorrektur")->text(), vorgemerkt);
    if (*fall.verweigert) {
        EXPECT_EQ(laufend->Text1()->angezeigterText(), U(fall.verweigert));
        EXPECT_FALSE(Feldwert::Angenommen(laufend));
        EXPECT_TRUE(laufend->Text1()->hasFocus());
    }

    m_meldungen->antworte(vb::vbYes);
    EXPECT_TRUE(schliessen(f, fall.weg));
    EXPECT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
}

const VerwerfenFall kVerwerfenFaelle[] = {
    {"Schliessknopf", Schliessweg::Schliessknopf, "A1", "", false},
    {"Escape", Schliessweg::Escape, "A1", "", false},
    {"F4AufDerErstenSeite", Schliessweg::F4, "A1", "", true},
    {"NurEinNebenbeitrag", Schliessweg::Schliessknopf, "KU", "", false},
    {"VerweigerterBetragDerNaechstenZeile", Schliessweg::Schliessknopf, "A1", "3O00", false},
    {"VerweigerterBetragVonDerErstenSeite", Schliessweg::Schliessknopf, "A1", "3O00", true},
};
INSTANTIATE_TEST_SUITE_P(Faelle, KorrekturSchliessen, ::testing::ValuesIn(kVerwerfenFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

// A line typed and not yet entered into the list (its code, its amount, or a text one of them
// refuses), with no line entered before it: every way of closing asks before it goes. "Nein" keeps
// the window with the line as typed and stores nothing, "Ja" closes it; one question each time.
struct ZeilenFall {
    const char* name;
    Schliessweg weg;
    const char* code;
    const char* betrag;  // typed into "lfd.Abrechn." ("" none)
    int antwort;
};
void PrintTo(const ZeilenFall& f, std::ostream* os) { *os << f.name; }

class GetippteZeileSchliessen : public frmBeitragsnachweisTest, public ::testing::WithParamInterface<ZeilenFall> {};

TEST_P(GetippteZeileSchliessen, FragtVorDerZeile)
{
    const ZeilenFall& fall = GetParam();
    frmBeitragsnachweis* f = korrekturseite();
    QPointer<frmBeitragsnachweis> offen(f);
    OrvTextBox* code = feld(f, "txtSVGruppe");
    OrvTextBox* laufend = feld(f, "txtLaufend");
    code->Text1()->setFocus();
    tippen(code, U(fall.code));
    if (*fall.betrag) {
        laufend->Text1()->setFocus();
        tippen(laufend, U(fall.betrag));
    }
    const bool verweigert = !Feldwert::Angenommen(laufend);
    const auto alleZeilen = [] {
        Datenbank db(gVerbindungAllgemeinDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Datenausgabe\"")).toInt();
    };
    const int vorgemerkt = alleZeilen();
    const QString frage = U("Die eingegebene Zeile der Korrektur ist noch nicht in die Liste eingetragen. Wollen Sie sie "
                            "verwerfen und die Beitragsnachweisung schließen?");

    // A text the amount refuses is named in front of the question.
    const QString erwartet = verweigert ? Feldwert::Meldung(laufend) + U("\n\n") + frage : frage;
    m_meldungen->antworte(fall.antwort);
    const bool zu = schliessenUeber(f, fall.weg);
    ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->texte().front(), erwartet);
    m_meldungen->leeren();
    EXPECT_EQ(alleZeilen(), vorgemerkt) << "nothing is queued";
    if (fall.antwort == vb::vbYes) {
        EXPECT_TRUE(zu);
        return;
    }
    ASSERT_FALSE(zu);
    ASSERT_TRUE(offen);
    EXPECT_EQ(code->Text1()->angezeigterText(), U(fall.code));
    // A valid amount stands as typed, or in its format where the close left its field (a box
    // answered at once, without taking the activation, leaves it); a refused one as typed.
    const QString angezeigt = laufend->Text1()->angezeigterText();
    EXPECT_TRUE(angezeigt == U(fall.betrag) || (QString::fromUtf8(fall.betrag) == u"1000" && angezeigt == U("1.000,00")))
        << angezeigt.toStdString();
    EXPECT_EQ(gitter(f, "fgrKorrektur")->Rows(), 1) << "no line entered";
    QCoreApplication::processEvents();
    EXPECT_TRUE((verweigert ? laufend : code)->Text1()->hasFocus());

    // Asked again on the next close: the "Nein" stored nothing and let nothing go.
    m_meldungen->antworte(vb::vbYes);
    EXPECT_TRUE(schliessenUeber(f, Schliessweg::Schliessknopf));
    EXPECT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
}

const ZeilenFall kZeilenFaelle[] = {
    {"EscapeNein", Schliessweg::Escape, "A1", "1000", vb::vbNo},
    {"EscapeJa", Schliessweg::Escape, "A1", "1000", vb::vbYes},
    {"F4Nein", Schliessweg::F4, "A1", "1000", vb::vbNo},
    {"SchliessknopfJa", Schliessweg::Schliessknopf, "A1", "1000", vb::vbYes},
    {"NurDerCodeEscapeNein", Schliessweg::Escape, "A1", "", vb::vbNo},
    {"VerweigerterBetragEscapeNein", Schliessweg::Escape, "A1", "3O00", vb::vbNo},
    {"VerweigerterBetragF4Ja", Schliessweg::F4, "A1", "3O00", vb::vbYes},
};
INSTANTIATE_TEST_SUITE_P(Faelle, GetippteZeileSchliessen, ::testing::ValuesIn(kZeilenFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

// No line, or lines on a printed receipt: the window closes without a question.
TEST_F(frmBeitragsnachweisTest, ZeilenAufDemBelegSchliessenOhneFrage)
{
    for (const bool zeile : {false, true}) {
        frmBeitragsnachweis* f = korrekturseite();
        if (zeile) {
            tippen(feld(f, "txtSVGruppe"), U("A1"));
            tippen(feld(f, "txtLaufend"), U("1000"));
            knopf(f, "cmdEintragen")->click();
            knopf(f, "cmdBelegDrucken")->click();
            QCoreApplication::processEvents();
            ASSERT_EQ(gitter(f, "fgrKorrektur")->Rows(), 2);
            ASSERT_TRUE(knopf(f, "cmdKorrektur")->isEnabled());
        }
        EXPECT_TRUE(f->close()) << zeile;
        EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    }
}

} // namespace

namespace {

// A code the page does not know stands as typed, refused with the page's words: the focus is held
// for it once, the next Tab goes on, and the receipt and the deletion of a line name it rather than
// print past it or empty it.
TEST_F(frmBeitragsnachweisTest, UnbekannterCodeStehtVerweigert)
{
    frmBeitragsnachweis* f = korrekturseite();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    OrvTextBox* code = feld(f, "txtSVGruppe");
    tippen(code, U("A1"));
    tippen(feld(f, "txtLaufend"), U("1000"));
    knopf(f, "cmdEintragen")->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(gitter(f, "fgrKorrektur")->Rows(), 2);
    code->Text1()->setFocus();
    QTest::keyClicks(code->Text1(), U("X9"));
    QTest::keyClick(code->Text1(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U(Beitragskorrektur::kUnzutreffend)});
    m_meldungen->leeren();
    EXPECT_TRUE(code->Text1()->hasFocus());
    EXPECT_FALSE(Feldwert::Angenommen(code));
    QTest::keyClick(code->Text1(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(code->Text1()->hasFocus()) << "the focus is held once for a text";
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();

    knopf(f, "cmdBelegDrucken")->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->enthaelt(U("nimmt \"X9\" nicht an: ") + U(Beitragskorrektur::kUnzutreffend)))
        << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(f->Druckersteuerung().Auftrag().seiten.size(), 0u);
    EXPECT_EQ(code->Text1()->angezeigterText(), U("X9"));
    EXPECT_TRUE(code->Text1()->hasFocus());

    // The deletion of a line, which empties the line being typed, names it and deletes nothing.
    vb::FlexGrid* korrektur = gitter(f, "fgrKorrektur");
    korrektur->setFocus();
    korrektur->setRow(1);
    emit korrektur->DblClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->enthaelt(U("nimmt \"X9\" nicht an"))) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(korrektur->Rows(), 2);
    EXPECT_EQ(code->Text1()->angezeigterText(), U("X9"));
    zeilenVerwerfen(f);
}

} // namespace
