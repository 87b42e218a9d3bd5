// The minimum-data edit dialog on its own, opened as its list opens it: a stored person whose
// workplace was deleted and whose fund account vanished, the six digits completed on leaving, a
// ticked box with zeros only, a firm without fund account, a failed save that keeps the dialog
// open, "Abbrechen" that leaves the row as it was, and the ways out that ask before a person typed
// goes.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Datum.h"
#include "platform/MsgBox.h"
#include "socialinsurance/AvisoEingaben.h"
#include "socialinsurance/Fenster/frmAvisomeldungenBearbeiten.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
const QString kName = U("frmAvisomeldungenBearbeiten");

class frmAvisomeldungenBearbeitenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gOrdner = 1;
        gBetrieb = 1;
        gAbrechnungsjahr = 2010;
        gKrankenkassenliste = U("1*11*4711*1*N#1*15*0815*1*N#");
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(kName, [] { return new frmAvisomeldungenBearbeiten; });
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, U("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\", \"HausNrVon\") VALUES (?, ?, ?, ?)"));
        a.bind({U("8010"), U("Graz"), U("Hauptplatz"), U("1")}).ausfuehren();
        m_graz = a.letzteId().toInt();
        a.bind({U("4020"), U("Linz"), U("Landstraße"), U("12")}).ausfuehren();
        m_linz = a.letzteId().toInt();
        gFirmaArbeitsstaette[1] = m_linz;
    }
    void TearDown() override
    {
        // A dialog a test left open with its typing goes by the clerk's explicit drop, which asks
        // nothing.
        if (QWidget* d = Fensterverwaltung::Geladen(kName))
            d->findChild<QPushButton*>(U("cmdAbbrechen"))->click();
        Fensterverwaltung::AlleEntladen();
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
    int32_t anlegen(int32_t arbeitsstaette, int kasse, const char* konto)
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, U("INSERT INTO \"AvisoDienstnehmer\" (\"Familienname\", \"Vorname\", \"Betrieb\", \"Geschlecht\", "
                        "\"Versicherungsnummer\", \"KrankenkasseNr\", \"KontonummerKrankenkasse\", \"AnmeldeDatum\", "
                        "\"ID_Arbeitsstaette\", \"FallweiseBeschaeftigt\", \"Fallweise_Beschäftigungstage\", "
                        "\"Beschäftigungsort\", \"PLZBeschäftigungsort\") "
                        "VALUES ('Huber', 'Eva', 1, '2', '1237010180', ?, ?, ?, ?, 0, '', 'Wien', 1010)"));
        a.bind({kasse, U(konto), vb::DatumAlsSerial(QDate(2010, 4, 1)), arbeitsstaette}).ausfuehren();
        return a.letzteId().toInt();
    }
    static QStringList zeile(int32_t id)
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, U("SELECT * FROM \"AvisoDienstnehmer\" WHERE \"ID\" = ?"));
        a.bind(id).ausfuehren();
        QStringList r;
        if (a.naechste())
            for (int i = 0; i < a.q().record().count(); ++i)
                r << a.wert(i).toString();
        return r;
    }
    frmAvisomeldungenBearbeiten* oeffnen(int32_t id)
    {
        auto* d = qobject_cast<frmAvisomeldungenBearbeiten*>(Fensterverwaltung::Laden(kName));
        if (!d || !d->DatenEinlesen(id))
            return nullptr;
        Fensterverwaltung::Zeigen(kName);
        QApplication::setActiveWindow(d);
        QApplication::processEvents();
        return d;
    }
    static void aufraeumen()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    static OrvTextBox* feld(QWidget* f, const char* name) { return f->findChild<OrvTextBox*>(U(name)); }
    static void tippen(QWidget* f, const char* name, const char* text)
    {
        OrvTextBox* t = feld(f, name);
        t->Text1()->setFocus();
        t->Text1()->selectAll();
        QTest::keyClick(t->Text1(), Qt::Key_Delete);
        QTest::keyClicks(t->Text1(), U(text));
    }
    static void speichern(QWidget* d) { d->findChild<QPushButton*>(U("cmdOK"))->click(); }

    int32_t m_graz = 0;
    int32_t m_linz = 0;
};

} // namespace

TEST_F(frmAvisomeldungenBearbeitenTest, GeloeschteArbeitsstaetteUndVerschwundenesKonto)
{
    const int32_t id = anlegen(m_graz + 100, 19, "9999");
    frmAvisomeldungenBearbeiten* d = oeffnen(id);
    ASSERT_NE(d, nullptr);
    auto* arbeitsstaette = d->findChild<QComboBox*>(U("comArbeitsstätte"));
    EXPECT_EQ(arbeitsstaette->currentText(), U("4020 Linz")) << "the firm's default";
    EXPECT_EQ(arbeitsstaette->toolTip(), U("4020 Linz Landstraße 12"));
    EXPECT_EQ(d->findChild<QComboBox*>(U("comKrankenkassenkontonummer"))->currentText(), U("11 4711")) << "the first account";
    EXPECT_EQ(d->findChild<QComboBox*>(U("comGeschlecht"))->currentText(), U("weiblich"));
    EXPECT_EQ(feld(d, "txtAnmeldedatum")->txtText(), U("01.04.2010"));

    // Saving keeps the place of employment as it was loaded.
    speichern(d);
    aufraeumen();
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    Datenbank db(gVerbindungOrdnerDB);
    const QString gespeichert = db.wert(U("SELECT \"Beschäftigungsort\" || '/' || \"PLZBeschäftigungsort\" || '/' || "
                                          "\"ID_Arbeitsstaette\" || '/' || \"KrankenkasseNr\" || '/' || "
                                          "\"KontonummerKrankenkasse\" FROM \"AvisoDienstnehmer\" WHERE \"ID\" = ?"),
                                        {id})
                                    .toString();
    EXPECT_EQ(gespeichert, QStringLiteral("Wien/1010/%1/11/4711").arg(m_linz));
}

TEST_F(frmAvisomeldungenBearbeitenTest, SechsZiffernUndNullenBeiFallweise)
{
    frmAvisomeldungenBearbeiten* d = oeffnen(0);
    tippen(d, "txtFamilienname", "Berger");
    tippen(d, "txtVorname", "Max");
    tippen(d, "txtVersicherungsnummer", "150385");
    QTest::keyClick(feld(d, "txtVersicherungsnummer")->Text1(), Qt::Key_Tab);
    EXPECT_EQ(feld(d, "txtVersicherungsnummer")->txtText(), U("0000150385"));

    auto* box = d->findChild<QCheckBox*>(U("chkFallweiseBeschaeftigt"));
    box->click();
    EXPECT_TRUE(feld(d, "txtFallweise_Beschaeftigungstage")->isEnabled());
    tippen(d, "txtFallweise_Beschaeftigungstage", "00");
    speichern(d);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Bei fallweisen Beschäftigungen müssen Sie Tage bekanntgeben."));
    m_meldungen->leeren();
    QApplication::processEvents();  // the activation comes back to the window after the box
    EXPECT_EQ(QApplication::focusWidget(), feld(d, "txtFallweise_Beschaeftigungstage")->Text1());
    // While the days refuse "00", unticking would empty and grey them: the click goes back and the
    // box names the field.
    box->click();
    EXPECT_TRUE(box->isChecked());
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(U("nimmt \"00\" nicht an"))) << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(feld(d, "txtFallweise_Beschaeftigungstage")->Text1()->angezeigterText(), U("00"));
    // The clerk empties the days; unticked, the field is disabled, and the save goes through.
    feld(d, "txtFallweise_Beschaeftigungstage")->Text1()->selectAll();
    QTest::keyClick(feld(d, "txtFallweise_Beschaeftigungstage")->Text1(), Qt::Key_Delete);
    box->click();
    EXPECT_EQ(feld(d, "txtFallweise_Beschaeftigungstage")->txtText(), QString());
    speichern(d);
    aufraeumen();
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_EQ(Fensterverwaltung::Geladen(kName), nullptr);
}

TEST_F(frmAvisomeldungenBearbeitenTest, OhneKontoDesBetriebsVerweigert)
{
    gKrankenkassenliste = U("2*12*999*1*N#");
    frmAvisomeldungenBearbeiten* d = oeffnen(0);
    auto* konto = d->findChild<QComboBox*>(U("comKrankenkassenkontonummer"));
    EXPECT_EQ(konto->count(), 0);
    tippen(d, "txtFamilienname", "Berger");
    tippen(d, "txtVorname", "Max");
    tippen(d, "txtVersicherungsnummer", "1237010180");
    speichern(d);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, AvisoEingaben::kKeinKonto);
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbCritical);
    m_meldungen->leeren();
    QApplication::processEvents();  // the activation comes back to the window after the box
    EXPECT_EQ(QApplication::focusWidget(), konto);
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(db.wert(U("SELECT COUNT(*) FROM \"AvisoDienstnehmer\"")).toInt(), 0);
}

TEST_F(frmAvisomeldungenBearbeitenTest, FehlgeschlagenesSpeichernBleibtOffen)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(U("CREATE TRIGGER \"nein\" BEFORE INSERT ON \"AvisoDienstnehmer\" BEGIN SELECT RAISE(ABORT, 'voll'); END"));
    }
    frmAvisomeldungenBearbeiten* d = oeffnen(0);
    tippen(d, "txtFamilienname", "Berger");
    tippen(d, "txtVorname", "Max");
    tippen(d, "txtVersicherungsnummer", "1237010180");
    EXPECT_FALSE(d->Speichern());
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << "the failure is reported";
    m_meldungen->leeren();
    aufraeumen();
    EXPECT_EQ(Fensterverwaltung::Geladen(kName), d) << "still open";
    EXPECT_EQ(feld(d, "txtFamilienname")->txtText(), U("Berger"));
    EXPECT_EQ(feld(d, "txtVersicherungsnummer")->txtText(), U("1237010180"));
}

TEST_F(frmAvisomeldungenBearbeitenTest, AbbrechenLaesstDieZeile)
{
    const int32_t id = anlegen(m_graz, 15, "0815");
    const QStringList vorher = zeile(id);
    frmAvisomeldungenBearbeiten* d = oeffnen(id);
    EXPECT_EQ(d->findChild<QComboBox*>(U("comArbeitsstätte"))->currentText(), U("8010 Graz"));
    EXPECT_EQ(d->findChild<QComboBox*>(U("comKrankenkassenkontonummer"))->currentText(), U("15 0815"));
    tippen(d, "txtFamilienname", "Anders");
    d->findChild<QPushButton*>(U("cmdAbbrechen"))->click();
    aufraeumen();
    EXPECT_EQ(Fensterverwaltung::Geladen(kName), nullptr);
    EXPECT_EQ(zeile(id), vorher);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

// A registration date before 1930 (the date rules refuse it, the field's own rules take it),
// "Speichern" pressed without leaving the field: the box names the field and its reason, the row
// stays as it was, the dialog stays with the text as typed, refused. Left, a partial date is
// still completed to the payroll year, and the save takes it.
TEST_F(frmAvisomeldungenBearbeitenTest, AnmeldedatumVor1930NenntDasFeldBeimSpeichern)
{
    const int32_t id = anlegen(m_graz, 15, "0815");
    const QStringList vorher = zeile(id);
    frmAvisomeldungenBearbeiten* d = oeffnen(id);
    ASSERT_NE(d, nullptr);
    OrvTextBox* datum = feld(d, "txtAnmeldedatum");
    tippen(d, "txtAnmeldedatum", "31.12.1929");
    speichern(d);
    aufraeumen();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              U("Das Feld 'Anmeldedatum' nimmt \"31.12.1929\" nicht an: Ein Jahr vor 1930 gilt hier nicht."));
    m_meldungen->leeren();
    EXPECT_EQ(Fensterverwaltung::Geladen(kName), d) << "still open";
    EXPECT_EQ(zeile(id), vorher) << "nothing stored";
    EXPECT_EQ(QApplication::focusWidget(), datum->Text1());
    EXPECT_EQ(datum->Text1()->angezeigterText(), U("31.12.1929"));
    EXPECT_TRUE(datum->TasteVerweigert());

    tippen(d, "txtAnmeldedatum", "2.5");
    QTest::keyClick(datum->Text1(), Qt::Key_Tab);
    EXPECT_EQ(datum->txtText(), U("02.05.2010"));
    speichern(d);
    aufraeumen();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(Fensterverwaltung::Geladen(kName), nullptr);
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(db.wert(U("SELECT \"AnmeldeDatum\" FROM \"AvisoDienstnehmer\" WHERE \"ID\" = ?"), {id}).toDouble(),
              double(vb::DatumAlsSerial(QDate(2010, 5, 2))));
}

// A person typed (new) or edited goes with the close box, F4 or the program's end only after the
// question: "Ja" saves as "Speichern" does (a check that stops keeps the dialog), "Nein" drops the
// edit, "Abbrechen" keeps every text. Esc is "Abbrechen": it drops without a question.
enum class Avisoweg { Schliessfeld, F4, Programmende, Escape };
struct AvisoSchlussFall {
    const char* name;
    bool bestehend;        // a stored person edited, else a new one typed
    Avisoweg weg;
    const char* vorname;   // "" leaves the first name as it is
    int antwort;           // 0: no question comes
    bool bleibtOffen;
    const char* familienname;  // the stored person's surname afterwards ("": none stored)
};
void PrintTo(const AvisoSchlussFall& f, std::ostream* os) { *os << f.name; }

class AvisoSchluss : public frmAvisomeldungenBearbeitenTest, public ::testing::WithParamInterface<AvisoSchlussFall> {};

TEST_P(AvisoSchluss, FragtVorDerEingabe)
{
    const AvisoSchlussFall& z = GetParam();
    const int32_t id = z.bestehend ? anlegen(m_graz, 15, "0815") : 0;
    frmAvisomeldungenBearbeiten* d = oeffnen(id);
    ASSERT_NE(d, nullptr);
    tippen(d, "txtFamilienname", "Berger");
    if (*z.vorname)
        tippen(d, "txtVorname", z.vorname);
    if (!z.bestehend)
        tippen(d, "txtVersicherungsnummer", "1237010180");
    if (z.antwort)
        m_meldungen->antworte(z.antwort);
    OrvTextBox* name = feld(d, "txtFamilienname");
    switch (z.weg) {
    case Avisoweg::Schliessfeld: d->close(); break;
    case Avisoweg::F4: QTest::keyClick(name->Text1(), Qt::Key_F4); break;
    case Avisoweg::Programmende: Fensterverwaltung::Entladen(kName); break;
    case Avisoweg::Escape: QTest::keyClick(name->Text1(), Qt::Key_Escape); break;
    }
    aufraeumen();
    if (z.antwort) {
        ASSERT_FALSE(m_meldungen->meldungen().empty());
        EXPECT_EQ(m_meldungen->meldungen()[0].text,
                  U("Die Angaben zur Mindestangaben-Anmeldung sind noch nicht gespeichert. Sollen sie gespeichert werden?"));
    } else {
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    }
    m_meldungen->leeren();
    if (z.bleibtOffen) {
        ASSERT_EQ(Fensterverwaltung::Geladen(kName), d) << "still open";
        EXPECT_EQ(feld(d, "txtFamilienname")->txtText(), U("Berger")) << "the text as typed";
    } else {
        EXPECT_EQ(Fensterverwaltung::Geladen(kName), nullptr);
    }
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(db.wert(U("SELECT COALESCE(GROUP_CONCAT(\"Familienname\"), '') FROM \"AvisoDienstnehmer\"")).toString(),
              U(z.familienname));
}

const AvisoSchlussFall kAvisoSchlussFaelle[] = {
    {"NeuSchliessfeldAbbrechen", false, Avisoweg::Schliessfeld, "Max", vb::vbCancel, true, ""},
    {"NeuF4Ja", false, Avisoweg::F4, "Max", vb::vbYes, false, "Berger"},
    {"NeuProgrammendeNein", false, Avisoweg::Programmende, "Max", vb::vbNo, false, ""},
    // "Ja" without a first name: the save's check refuses, its box follows, the dialog stays.
    {"NeuOhneVornameJaBleibt", false, Avisoweg::Schliessfeld, "", vb::vbYes, true, ""},
    {"BearbeitetProgrammendeAbbrechen", true, Avisoweg::Programmende, "", vb::vbCancel, true, "Huber"},
    {"BearbeitetSchliessfeldJa", true, Avisoweg::Schliessfeld, "", vb::vbYes, false, "Berger"},
    {"BearbeitetF4Nein", true, Avisoweg::F4, "", vb::vbNo, false, "Huber"},
    {"BearbeitetEscapeFragtNicht", true, Avisoweg::Escape, "", 0, false, "Huber"},
    {"NeuEscapeFragtNicht", false, Avisoweg::Escape, "Max", 0, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Wege, AvisoSchluss, ::testing::ValuesIn(kAvisoSchlussFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// Unchanged, every way closes without a question.
TEST_F(frmAvisomeldungenBearbeitenTest, UnveraendertFragtNicht)
{
    const int32_t id = anlegen(m_graz, 15, "0815");
    const QStringList vorher = zeile(id);
    frmAvisomeldungenBearbeiten* d = oeffnen(id);
    ASSERT_NE(d, nullptr);
    d->close();
    aufraeumen();
    EXPECT_EQ(Fensterverwaltung::Geladen(kName), nullptr);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(zeile(id), vorher);
    d = oeffnen(0);
    ASSERT_NE(d, nullptr);
    QTest::keyClick(feld(d, "txtFamilienname")->Text1(), Qt::Key_F4);
    aufraeumen();
    EXPECT_EQ(Fensterverwaltung::Geladen(kName), nullptr);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}
