// A typed text as a clerk meets it across windows: a field refused, and then what a clerk does next
// that the walks do not (a key of the main window's menus, the program's end, another window on the
// same data, a part of the text chosen and typed over, a text pasted with blanks or a line break).
// The typed text stands as typed until the clerk changes it, and nothing takes a value from it.
#include "Rundgang.h"

#include "Testdienstnehmer.h"

#include "Formulare/Feldwert.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "platform/FlexGrid.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMdiSubWindow>


#include <QSqlRecord>

#include <functional>


namespace {

using namespace rundgang;

QString U(const char* s) { return QString::fromUtf8(s); }

// A window, its field and a text the field refuses.
struct Verweigert {
    const char* name;
    const char* fenster;
    const char* feld;
    const char* text;
};

class TippfolgenTest : public Rundgangbasis {
protected:
    void SetUp() override
    {
        Rundgangbasis::SetUp();
        m_schreibfalle = Feldfalle::SchreibfalleScharf(true);
    }
    void TearDown() override
    {
        Feldfalle::SchreibfalleScharf(m_schreibfalle);
        Rundgangbasis::TearDown();
    }
    // Employee 1 made from the first sample, and a workplace, so that the employee window opens
    // with its fields.
    void dienstnehmerAnlegen()
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> z = orvtest::Musterzeile(db);
        ASSERT_TRUE(z.has_value());
        z->DNNummer = 1;
        z->Zuname = QStringLiteral("Tippfolge");
        ASSERT_GT(StammdatenZeilen::Einfuegen(db, *z), 0);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\") VALUES (?, ?, ?)"),
                      {QStringLiteral("3100"), QStringLiteral("St. Pölten"), QStringLiteral("Hauptplatz")});
    }
    // The employee window with employee 1 loaded by his number.
    QWidget* stammdatenMitDN()
    {
        QWidget* w = oeffnen(QStringLiteral("frmStammdaten"));
        if (!w)
            return nullptr;
        QApplication::setActiveWindow(w->window());
        if (auto* nr = w->findChild<OrvTextBox*>(QStringLiteral("txtDNNummer"))) {
            tippen(nr, QStringLiteral("1"));
            QTest::keyClick(nr->Text1(), Qt::Key_Return);
            warten();
        }
        // His workplace, which the sample leaves open and the save asks for.
        arbeitsstaetteWaehlen(w);
        return w;
    }
    static OrvTextBox* feld(QWidget* w, const char* name)
    {
        auto* f = w->findChild<OrvTextBox*>(U(name));
        if (f)
            seitenNachVorn(w, f, false);
        return f;
    }
    // Typed into the field as a clerk types: in, all chosen, the keys.
    static void eintippen(OrvTextBox* f, const QString& text)
    {
        f->Text1()->setFocus(Qt::TabFocusReason);
        warten();
        f->Text1()->selectAll();
        QTest::keyClicks(f->Text1(), text);
        warten();
    }
    static bool verweigert(OrvTextBox* f) { return !Feldwert::Grund(f).isEmpty(); }
    // The refused text stands as typed, still refused, and one box named the field.
    void stehtUndGenannt(OrvTextBox* f, const QString& text)
    {
        EXPECT_EQ(f->Text1()->angezeigterText(), text) << "the typed text stands";
        EXPECT_TRUE(verweigert(f));
        EXPECT_EQ(m_texte.size(), 1) << m_texte.join(u'|').toStdString();
        EXPECT_TRUE(feldwertMeldung(text)) << m_texte.join(u'|').toStdString();
    }
    // The main window with its menus enabled, as after a login.
    frmInhalt* hauptfenster()
    {
        frmInhalt* h = hauptfensterOeffnen();
        basStart::HauptfensterAnpassen();
        int16_t an = -1;
        basStart::MenuesFreigeben(an);
        gMaxDNNummer = 9899;
        return h;
    }
    // The window opened as the clerk opens it (the employee window and the run window with employee 1
    // loaded), the text typed into the field: it refuses it.
    OrvTextBox* verweigertIn(const Verweigert& fall, QWidget** fenster)
    {
        const QString name = U(fall.fenster);
        QWidget* w = name == QStringLiteral("frmStammdaten") ? stammdatenMitDN() : oeffnen(name);
        *fenster = w;
        if (!w)
            return nullptr;
        QApplication::setActiveWindow(w->window());
        if (name == QStringLiteral("frmAbrechnung"))
            if (auto* zuname = w->findChild<OrvTextBox*>(QStringLiteral("txtZuname"))) {
                tippen(zuname, QStringLiteral("Tippfolge"));
                QTest::keyClick(zuname->Text1(), Qt::Key_Return);
                warten();
            }
        OrvTextBox* f = feld(w, fall.feld);
        if (!f || !f->isVisibleTo(w) || !f->Text1()->isEnabled())
            return nullptr;
        eintippen(f, U(fall.text));
        return verweigert(f) ? f : nullptr;
    }
    // F9 pressed from the field, month 4 typed into its dialog and taken by OK.
    static void monatVierMitF9(OrvTextBox* f)
    {
        QTest::keyClick(f->Text1(), Qt::Key_F9);
        warten();
        QWidget* f9 = Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb"));
        ASSERT_TRUE(f9 && f9->isVisible()) << "F9 opens its dialog from the field";
        eintippen(f9->findChild<OrvTextBox*>(QStringLiteral("txtMonat")), QStringLiteral("4"));
        auto* ok = knopf(f9, [](const QAbstractButton* k) { return knopftext(k) == QStringLiteral("OK"); });
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        warten();
    }
    // The windows left without their questions (the test's own are read).
    void aufraeumen()
    {
        m_ja = false;
        for (const char* n : {"frmMonatJahrBetrieb", "frmStammdaten", "frmFirmenstammdaten", "frmZeiten"})
            if (QWidget* w = Fensterverwaltung::Geladen(U(n)))
                schliessen(w);
        m_texte.clear();
    }

    bool m_schreibfalle = false;
};

// A part of a refused date chosen and typed over mends it: the field takes the date the clerk now
// has in front of him, no other.
TEST_F(TippfolgenTest, TeilEinesVerweigertenDatumsUeberschrieben)
{
    dienstnehmerAnlegen();
    hauptfenster();
    QWidget* w = stammdatenMitDN();
    ASSERT_NE(w, nullptr);
    struct Fall {
        const char* name;
        const char* getippt;
        int von, laenge;
        const char* neu;
        const char* erwartet;  // the date taken (nullptr: still refused)
    } faelle[] = {
        {"Tag", "32.12.2008", 0, 2, "31", "31.12.2008"},
        {"Monat", "31.13.2008", 3, 2, "12", "31.12.2008"},
        {"Jahresziffer", "31.12.20080", 10, 1, "", "31.12.2008"},
        {"Schaltjahr", "29.02.2009", 6, 4, "2008", "29.02.2008"},
        {"nur ein Teil", "32.12.2008", 1, 1, "3", nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        OrvTextBox* f = feld(w, "txtAustrittsdatum");
        ASSERT_NE(f, nullptr);
        eintippen(f, U(fall.getippt));
        ASSERT_TRUE(verweigert(f)) << f->Text1()->angezeigterText().toStdString();
        EXPECT_EQ(f->Text1()->angezeigterText(), U(fall.getippt));
        f->Text1()->setSelection(fall.von, fall.laenge);
        if (*fall.neu)
            QTest::keyClicks(f->Text1(), U(fall.neu));
        else
            QTest::keyClick(f->Text1(), Qt::Key_Delete);
        warten();
        QTest::keyClick(f->Text1(), Qt::Key_Tab);
        warten();
        if (fall.erwartet) {
            EXPECT_FALSE(verweigert(f)) << f->Text1()->angezeigterText().toStdString();
            EXPECT_EQ(Feldwert::Datum(f), QDate::fromString(U(fall.erwartet), QStringLiteral("dd.MM.yyyy")));
        } else {
            EXPECT_TRUE(verweigert(f)) << f->Text1()->angezeigterText().toStdString();
        }
        const Feldfalle::GanzerSatz leeren("the next case starts the field anew");
        f->setText(QString());
    }
    aufraeumen();
}

// A refused text mended by one key (the wrong key taken out): the save then stores the value the
// clerk now has in front of him.
TEST_F(TippfolgenTest, EinTastendruckHeiltDasFeld)
{
    struct Fall {
        const char* name;
        const char* feld;
        const char* getippt;
        int stelle;  // the key taken out is the one before this place
        std::function<bool(const StammdatenZeile&)> gespeichert;
    } faelle[] = {
        {"Austritt_fuenfteJahresziffer", "txtAustrittsdatum", "31.03.20100", 11,
         [](const StammdatenZeile& z) { return z.Austrittsdatum == QDate(2010, 3, 31); }},
        {"Monatsbezug_Buchstabe", "txtGehalt", "3O00", 2, [](const StammdatenZeile& z) { return z.Gehalt == 300.0; }},
    };
    dienstnehmerAnlegen();
    hauptfenster();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QWidget* w = nullptr;
        OrvTextBox* f = verweigertIn({fall.name, "frmStammdaten", fall.feld, fall.getippt}, &w);
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f->Text1(), Qt::Key_Tab);
        warten();
        // Back into the field by a click, the wrong key taken out.
        seitenNachVorn(w, f, false);
        QTest::mouseClick(f->Text1(), Qt::LeftButton);
        warten();
        f->Text1()->deselect();
        f->Text1()->setCursorPosition(fall.stelle);
        QTest::keyClick(f->Text1(), Qt::Key_Backspace);
        warten();
        EXPECT_FALSE(verweigert(f)) << f->Text1()->angezeigterText().toStdString();
        auto* speichern = knopf(w, [](const QAbstractButton* k) { return k->objectName() == QStringLiteral("cmdOK"); });
        if (!speichern) {
            for (QAbstractButton* k : w->findChildren<QAbstractButton*>())
                if (knopftext(k) == QStringLiteral("Speichern"))
                    speichern = k;
            ASSERT_NE(speichern, nullptr);
            seitenNachVorn(w, speichern, false);
        }
        m_ja = true;
        m_texte.clear();
        QTest::mouseClick(speichern, Qt::LeftButton);
        warten();
        m_ja = false;
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = 1"));
        a.ausfuehren();
        ASSERT_TRUE(a.naechste());
        const StammdatenZeile z = StammdatenZeilen::AusDatensatz(a.q().record());
        EXPECT_TRUE(fall.gespeichert(z)) << m_texte.join(u'|').toStdString() << " / " << z.Austrittsdatum.toString().toStdString() << " / " << z.Gehalt;
        aufraeumen();
    }
}

// A row of the employee's cost centres double-clicked while the share typed for another refuses
// its text: the row is not taken over the typed share; one box names the field.
TEST_F(TippfolgenTest, KostenstellenzeileUeberVerweigertemAnteil)
{
    dienstnehmerAnlegen();
    {
        Datenbank db(gVerbindungOrdnerDB);
        QStringList diverses = db.wert(QStringLiteral("SELECT \"Diverses\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 1")).toString().split(u'#');
        diverses[0] = QStringLiteral("1+6000*2+4000*");
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Diverses\" = ? WHERE \"DNNummer\" = 1"), {diverses.join(u'#')});
    }
    hauptfenster();
    // The firm works with cost centres, three of them named.
    gFirmenEinstellungen[1].replace(1, 1, u'1');
    if (gKostenstellen.size() < 4)
        gKostenstellen.resize(10000);
    gKostenstellen[1] = QStringLiteral("Werk");
    gKostenstellen[2] = QStringLiteral("Büro");
    gKostenstellen[3] = QStringLiteral("Lager");
    QWidget* w = stammdatenMitDN();
    ASSERT_NE(w, nullptr);
    auto* liste = w->findChild<vb::FlexGrid*>(QStringLiteral("fgrKostenstellen"));
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->Rows(), 3) << "his two cost centres";
    OrvTextBox* nummer = feld(w, "txtKostenstelleNummer");
    OrvTextBox* anteil = feld(w, "txtKostenstelleProzent");
    ASSERT_TRUE(nummer && anteil);
    ASSERT_TRUE(nummer->Text1()->isEnabled());
    eintippen(nummer, QStringLiteral("3"));
    QTest::keyClick(nummer->Text1(), Qt::Key_Tab);
    warten();
    ASSERT_TRUE(anteil->Text1()->isEnabled());
    eintippen(anteil, QStringLiteral("5O"));
    ASSERT_TRUE(verweigert(anteil));
    m_texte.clear();
    const QRect r = liste->visualRect(liste->model()->index(2, 0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    warten();
    EXPECT_EQ(anteil->Text1()->angezeigterText(), QStringLiteral("5O")) << "the typed share stands";
    EXPECT_TRUE(verweigert(anteil));
    EXPECT_EQ(nummer->Text1()->angezeigterText(), QStringLiteral("3"));
    EXPECT_EQ(m_texte.size(), 1) << m_texte.join(u'|').toStdString();
    EXPECT_TRUE(feldwertMeldung(QStringLiteral("5O"))) << m_texte.join(u'|').toStdString();
    aufraeumen();
}

// The employee window's e-card frame holding a co-insured's number the field refuses: "Ecard" and
// the frame's "X" do not hide it, F7 does not write his partner over it; one box names the field.
TEST_F(TippfolgenTest, EcardRahmenUeberVerweigerterVersicherungsnummer)
{
    struct Weg {
        const char* name;
        std::function<void(QWidget* w, QWidget* feld)> gehen;
    };
    const Weg wege[] = {
        {"Ecard", [](QWidget* w, QWidget*) { QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("cmdEcard")), Qt::LeftButton); }},
        {"X", [](QWidget* w, QWidget*) { QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("lblEcardSchliessen")), Qt::LeftButton); }},
        {"F7", [](QWidget*, QWidget* feld) { QTest::keyClick(feld, Qt::Key_F7); }},
    };
    dienstnehmerAnlegen();
    hauptfenster();
    for (const Weg& weg : wege) {
        SCOPED_TRACE(weg.name);
        QWidget* w = stammdatenMitDN();
        ASSERT_NE(w, nullptr);
        auto* ecard = w->findChild<QAbstractButton*>(QStringLiteral("cmdEcard"));
        auto* rahmen = w->findChild<QWidget*>(QStringLiteral("fraEcard"));
        ASSERT_TRUE(ecard && rahmen);
        seitenNachVorn(w, ecard, false);
        ASSERT_TRUE(sichtbarUndFrei(ecard));
        QTest::mouseClick(ecard, Qt::LeftButton);
        warten();
        ASSERT_TRUE(rahmen->isVisible());
        // His partner among his co-insured relatives, as his load lists them.
        auto* angehoerige = w->findChild<vb::FlexGrid*>(QString::fromUtf8("fgrAngehörige"));
        ASSERT_NE(angehoerige, nullptr);
        angehoerige->AddItem(QStringLiteral("1234010180\tTippfolge Eva\tP"));
        OrvTextBox* f = feld(w, "txtVersNrEcard(1)");
        ASSERT_NE(f, nullptr);
        eintippen(f, QStringLiteral("12O4"));
        ASSERT_TRUE(verweigert(f));
        m_texte.clear();
        weg.gehen(w, f->Text1());
        warten();
        EXPECT_TRUE(rahmen->isVisible()) << "not hidden over the refused number";
        stehtUndGenannt(f, QStringLiteral("12O4"));
        aufraeumen();
    }
}

// A date pasted with blanks round it or with the line break of a copied cell is the date pasted, or
// the paste is refused as a whole: never another date.
TEST_F(TippfolgenTest, EingefuegtesDatumMitLeerzeichen)
{
    dienstnehmerAnlegen();
    hauptfenster();
    QWidget* w = stammdatenMitDN();
    ASSERT_NE(w, nullptr);
    const char* faelle[] = {" 31.12.2008", "31.12.2008 ", "31.12.2008\n", "31.12.2008\r\n", " 5.3 "};
    for (const char* text : faelle) {
        SCOPED_TRACE(text);
        OrvTextBox* f = feld(w, "txtAustrittsdatum");
        ASSERT_NE(f, nullptr);
        {
            const Feldfalle::GanzerSatz leeren("each case starts the field anew");
            f->setText(QString());
        }
        f->Text1()->setFocus(Qt::TabFocusReason);
        warten();
        QGuiApplication::clipboard()->setText(U(text));
        QTest::keyClick(f->Text1(), Qt::Key_V, Qt::ControlModifier);
        warten();
        QTest::keyClick(f->Text1(), Qt::Key_Tab);
        warten();
        const QString danach = f->Text1()->angezeigterText();
        if (danach.isEmpty())
            continue;  // the paste refused as a whole
        const std::optional<QDate> d = Feldwert::Datum(f);
        ASSERT_TRUE(d.has_value()) << danach.toStdString();
        EXPECT_TRUE(*d == QDate(2008, 12, 31) || *d == QDate(gAbrechnungsjahr, 3, 5)) << d->toString().toStdString();
    }
    aufraeumen();
}

// F9 pressed from a refused field: the month dialog opens, another month is taken, and the window
// left for it keeps the refused text as typed, refused, with no word (none of these windows shows
// the month's data).
TEST_F(TippfolgenTest, MonatswechselAusVerweigertemFeld)
{
    const Verweigert faelle[] = {
        {"Dienstnehmer_Austritt", "frmStammdaten", "txtAustrittsdatum", "32.12.2008"},
        {"Firma_Gemeindekennziffer", "frmFirmenstammdaten", "txtGemeindekennziffer", "7O101"},
        {"Zeiten_Monat", "frmZeiten", "txtMonat", "13"},
    };
    dienstnehmerAnlegen();
    hauptfenster();
    for (const Verweigert& fall : faelle) {
        SCOPED_TRACE(fall.name);
        gAbrechnungsmonat = 1;
        QWidget* w = nullptr;
        OrvTextBox* f = verweigertIn(fall, &w);
        ASSERT_NE(f, nullptr);
        m_texte.clear();
        monatVierMitF9(f);
        EXPECT_EQ(gAbrechnungsmonat, 4);
        EXPECT_EQ(Fensterverwaltung::Geladen(U(fall.fenster)), w) << "the window stays";
        EXPECT_EQ(f->Text1()->angezeigterText(), U(fall.text));
        EXPECT_TRUE(verweigert(f));
        EXPECT_TRUE(m_texte.isEmpty()) << m_texte.join(u'|').toStdString();
        aufraeumen();
    }
}

// A menu key pressed from a refused field opens another window; that window closed, the first
// comes back with the focus in the refused field, the text as typed, and the clerk's next key goes
// behind it.
TEST_F(TippfolgenTest, AnderesFensterUndZurueck)
{
    struct Fall {
        Verweigert feld;
        Qt::Key taste;
        Qt::KeyboardModifiers umschalter;
        const char* anderes;
    } faelle[] = {
        {{"Abrechnung_Gehalt_F2", "frmAbrechnung", "txtGehalt", "3O00"}, Qt::Key_F2, Qt::NoModifier, "frmStammdaten"},
        {{"Stammdaten_Austritt_StrgZ", "frmStammdaten", "txtAustrittsdatum", "32.12.2008"}, Qt::Key_Z, Qt::ControlModifier, "frmZeiten"},
        {{"Firma_Gemeindekennziffer_F2", "frmFirmenstammdaten", "txtGemeindekennziffer", "7O101"}, Qt::Key_F2, Qt::NoModifier,
         "frmStammdaten"},
        {{"Zeiten_Monat_F2", "frmZeiten", "txtMonat", "13"}, Qt::Key_F2, Qt::NoModifier, "frmStammdaten"},
        {{"Firma_Gemeindekennziffer_StrgZ", "frmFirmenstammdaten", "txtGemeindekennziffer", "7O101"}, Qt::Key_Z,
         Qt::ControlModifier, "frmZeiten"},
    };
    dienstnehmerAnlegen();
    hauptfenster();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.feld.name);
        QWidget* w = nullptr;
        OrvTextBox* f = verweigertIn(fall.feld, &w);
        ASSERT_NE(f, nullptr);
        m_texte.clear();
        QTest::keyClick(f->Text1(), fall.taste, fall.umschalter);
        warten();
        QWidget* anderes = Fensterverwaltung::Geladen(U(fall.anderes));
        ASSERT_TRUE(anderes && anderes->isVisible()) << fall.anderes;
        auto* rahmen = qobject_cast<QMdiSubWindow*>(anderes->parentWidget());
        ASSERT_NE(rahmen, nullptr);
        rahmen->close();
        warten();
        EXPECT_EQ(Fensterverwaltung::Geladen(U(fall.anderes)), nullptr);
        EXPECT_EQ(f->Text1()->angezeigterText(), U(fall.feld.text));
        EXPECT_TRUE(verweigert(f));
        EXPECT_EQ(QApplication::focusWidget(), f->Text1()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
        if (QWidget* fokus = QApplication::focusWidget())
            QTest::keyClicks(fokus, QStringLiteral("4"));
        warten();
        EXPECT_EQ(f->Text1()->angezeigterText(), U(fall.feld.text) + u'4');
        EXPECT_TRUE(m_texte.isEmpty()) << m_texte.join(u'|').toStdString();
        aufraeumen();
        if (QWidget* w2 = Fensterverwaltung::Geladen(QStringLiteral("frmAbrechnung")))
            schliessen(w2);
    }
}

// The employee window left for another employee or closed while a field refuses its text, the
// question answered "Ja": the question itself names the field and "Ja" cannot save past it, so no
// second box comes; the employee stays with the text as typed, and the clerk's next key goes behind it.
TEST_F(TippfolgenTest, AndererDienstnehmerMitVerweigertemFeld)
{
    struct Weg {
        const char* name;
        std::function<void(QWidget* w)> gehen;
    };
    const Weg wege[] = {
        {"Klick_in_die_Nummer",
         [](QWidget* w) {
             auto* nr = w->findChild<OrvTextBox*>(QStringLiteral("txtDNNummer"));
             QTest::mouseClick(nr->Text1(), Qt::LeftButton);
         }},
        {"Esc", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"F4", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }},
        {"Schliessfeld", [](QWidget* w) { qobject_cast<QMdiSubWindow*>(w->parentWidget())->close(); }},
    };
    const Verweigert felder[] = {{"Austritt", "frmStammdaten", "txtAustrittsdatum", "32.12.2008"},
                                 {"Monatsbezug", "frmStammdaten", "txtGehalt", "3O00"}};
    dienstnehmerAnlegen();
    hauptfenster();
    for (const Verweigert& ff : felder)
        for (const Weg& weg : wege) {
            SCOPED_TRACE(std::string(ff.name) + " " + weg.name);
            QWidget* w = nullptr;
            OrvTextBox* f = verweigertIn(ff, &w);
            ASSERT_NE(f, nullptr);
            QTest::keyClick(f->Text1(), Qt::Key_Tab);
            warten();
            m_texte.clear();
            m_ja = true;
            weg.gehen(w);
            warten();
            m_ja = false;
            ASSERT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmStammdaten")), w) << "the window stays";
            ASSERT_EQ(m_texte.size(), 1) << m_texte.join(u'|').toStdString();
            EXPECT_TRUE(m_texte.front().endsWith(QStringLiteral(" speichern?"))) << m_texte.front().toStdString();
            EXPECT_TRUE(feldwertMeldung(U(ff.text))) << m_texte.join(u'|').toStdString();
            EXPECT_EQ(f->Text1()->angezeigterText(), U(ff.text));
            EXPECT_TRUE(verweigert(f));
            EXPECT_EQ(QApplication::focusWidget(), f->Text1())
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
            if (QWidget* fokus = QApplication::focusWidget())
                QTest::keyClicks(fokus, QStringLiteral("4"));
            warten();
            EXPECT_EQ(f->Text1()->angezeigterText(), U(ff.text) + u'4');
            aufraeumen();
        }
}

// The list of kinds of employment double-clicked while the kind's number refuses what the clerk
// typed: the number stays as typed, and one box names it.
TEST_F(TippfolgenTest, BeschaeftigungsartAusDerListeUeberVerweigerterNummer)
{
    dienstnehmerAnlegen();
    hauptfenster();
    QWidget* w = nullptr;
    OrvTextBox* f = verweigertIn({"Beschaeftigungsart", "frmStammdaten", "txtBeschäftigungsart", "3O"}, &w);
    ASSERT_NE(f, nullptr);
    auto* g = w->findChild<vb::FlexGrid*>(U("fgrBeschäftigungsarten"));
    ASSERT_TRUE(g && g->isVisible() && g->model()->rowCount() > 0);
    m_texte.clear();
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
    warten();
    EXPECT_EQ(m_texte.size(), 1) << m_texte.join(u'|').toStdString();
    EXPECT_TRUE(feldwertMeldung(QStringLiteral("3O"))) << m_texte.join(u'|').toStdString();
    EXPECT_EQ(f->Text1()->angezeigterText(), QStringLiteral("3O"));
    EXPECT_TRUE(verweigert(f));
    aufraeumen();
}

// F5 in the number field, which proposes the first free number, while the field refuses the number
// typed: the typed number stays, one box names it, no employee is loaded.
TEST_F(TippfolgenTest, ErsteFreieNummerUeberVerweigerterNummer)
{
    dienstnehmerAnlegen();
    hauptfenster();
    QWidget* w = oeffnen(QStringLiteral("frmStammdaten"));
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w->window());
    OrvTextBox* nr = feld(w, "txtDNNummer");
    ASSERT_NE(nr, nullptr);
    eintippen(nr, QStringLiteral("3O"));
    ASSERT_TRUE(verweigert(nr));
    m_texte.clear();
    QTest::keyClick(nr->Text1(), Qt::Key_F5);
    warten();
    stehtUndGenannt(nr, QStringLiteral("3O"));
    EXPECT_EQ(feld(w, "txtZuname")->Text1()->angezeigterText(), QString()) << "no employee loaded";
    aufraeumen();
}

// A list window of the month with a refused text, and F9 to another month: the window showed the old
// month's data and closes with a word naming it, its typed text with it; it never stays to list the
// new month under the old text.
TEST_F(TippfolgenTest, ListenfensterUndMonatswechsel)
{
    const Verweigert faelle[] = {
        {"Gemeinde_Betrieb", "frmGemeinde", "txtBetrieb", "1O"},
        {"Finanzamt_Betrieb", "frmFinanzamt", "txtBetrieb", "1O"},
    };
    dienstnehmerAnlegen();
    hauptfenster();
    gAnzahlBetriebeImJahr = 2;  // the firm filter is shown
    for (const Verweigert& fall : faelle) {
        SCOPED_TRACE(fall.name);
        gAbrechnungsmonat = 1;
        QWidget* w = nullptr;
        OrvTextBox* f = verweigertIn(fall, &w);
        ASSERT_NE(f, nullptr);
        const QString titel = w->windowTitle();
        m_texte.clear();
        monatVierMitF9(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(gAbrechnungsmonat, 4);
        EXPECT_EQ(Fensterverwaltung::Geladen(U(fall.fenster)), nullptr) << "closed";
        ASSERT_EQ(m_texte.size(), 1) << m_texte.join(u'|').toStdString();
        EXPECT_TRUE(m_texte.front().contains(titel)) << m_texte.front().toStdString();
        aufraeumen();
    }
}

// The run window's F5 shows and hides its cost-centre frame: not while a field of the frame refuses
// what the clerk typed; the box names the field and the frame stays with the text.
TEST_F(TippfolgenTest, KostenstellenrahmenBleibtUeberVerweigertemFeld)
{
    dienstnehmerAnlegen();
    hauptfenster();
    gFirmenEinstellungen[1].replace(1, 1, u'1');  // the firm works with cost centres
    if (gKostenstellen.size() < 4)
        gKostenstellen.resize(10000);
    gKostenstellen[1] = QStringLiteral("Werk");
    QWidget* w = oeffnen(QStringLiteral("frmAbrechnung"));
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w->window());
    auto* zuname = w->findChild<OrvTextBox*>(QStringLiteral("txtZuname"));
    ASSERT_NE(zuname, nullptr);
    tippen(zuname, QStringLiteral("Tippfolge"));
    QTest::keyClick(zuname->Text1(), Qt::Key_Return);
    warten();
    auto* rahmen = w->findChild<QWidget*>(QStringLiteral("fraKostenstellen"));
    ASSERT_NE(rahmen, nullptr);
    auto* tab = w->findChild<QTabWidget*>(QStringLiteral("tabAbr"));
    ASSERT_NE(tab, nullptr);
    tab->setCurrentIndex(1);
    warten();
    OrvTextBox* gehalt = feld(w, "txtGehalt");
    ASSERT_NE(gehalt, nullptr);
    tab->setCurrentIndex(1);
    warten();
    if (QWidget* fokus = QApplication::focusWidget())
        QTest::keyClick(fokus, Qt::Key_F5);
    warten();
    ASSERT_TRUE(rahmen->isVisible()) << "F5 shows the frame";
    OrvTextBox* nummer = feld(w, "txtKostenstelle");
    ASSERT_NE(nummer, nullptr);
    eintippen(nummer, QStringLiteral("1O"));
    ASSERT_TRUE(verweigert(nummer));
    m_texte.clear();
    QTest::keyClick(nummer->Text1(), Qt::Key_F5);
    warten();
    EXPECT_TRUE(rahmen->isVisible()) << "not hidden over the refused text";
    stehtUndGenannt(nummer, QStringLiteral("1O"));
    aufraeumen();
    schliessen(w);
}

// The program's end with a refused date in the employee window: the question, "Ja" names the
// field and keeps the program open with the text as typed.
TEST_F(TippfolgenTest, ProgrammendeMitVerweigertemDatum)
{
    dienstnehmerAnlegen();
    frmInhalt* haupt = hauptfenster();
    QWidget* w = stammdatenMitDN();
    ASSERT_NE(w, nullptr);
    OrvTextBox* f = feld(w, "txtAustrittsdatum");
    ASSERT_NE(f, nullptr);
    eintippen(f, QStringLiteral("32.12.2008"));
    ASSERT_TRUE(verweigert(f));
    m_texte.clear();
    m_ja = true;
    haupt->close();
    warten();
    EXPECT_TRUE(haupt->isVisible());
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmStammdaten")), w);
    EXPECT_EQ(f->Text1()->angezeigterText(), QStringLiteral("32.12.2008"));
    EXPECT_TRUE(feldwertMeldung(QStringLiteral("32.12.2008"))) << m_texte.join(u'|').toStdString();
    aufraeumen();
}

// F9's fields pasted with blanks or a line break: the month taken is the one pasted, or none.
TEST_F(TippfolgenTest, MonatJahrBetriebEingefuegt)
{
    hauptfenster();
    const char* faelle[] = {" 4", "4 ", "4\n", "1 2"};
    for (const char* text : faelle) {
        SCOPED_TRACE(text);
        const int16_t vorher = gAbrechnungsmonat;
        QWidget* f9 = oeffnen(QStringLiteral("frmMonatJahrBetrieb"));
        ASSERT_NE(f9, nullptr);
        QApplication::setActiveWindow(f9->window());
        auto* monat = f9->findChild<OrvTextBox*>(QStringLiteral("txtMonat"));
        ASSERT_NE(monat, nullptr);
        monat->Text1()->setFocus(Qt::TabFocusReason);
        warten();
        monat->Text1()->selectAll();
        QGuiApplication::clipboard()->setText(U(text));
        QTest::keyClick(monat->Text1(), Qt::Key_V, Qt::ControlModifier);
        warten();
        const QString nach = monat->Text1()->angezeigterText();
        auto* ok = knopf(f9, [](const QAbstractButton* k) { return knopftext(k) == QStringLiteral("OK"); });
        ASSERT_NE(ok, nullptr);
        m_texte.clear();
        QTest::mouseClick(ok, Qt::LeftButton);
        warten();
        if (nach.trimmed() != nach) {
            // A blank the field refuses: the box quotes the text as it stands, blank and all.
            EXPECT_EQ(gAbrechnungsmonat, vorher);
            EXPECT_TRUE(feldwertMeldung(nach)) << m_texte.join(u'|').toStdString();
        } else if (nach == QStringLiteral("4")) {
            EXPECT_EQ(gAbrechnungsmonat, 4);
        }
        if (QWidget* noch = Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")))
            schliessen(noch);
        m_texte.clear();
    }
}

// A row of the firm window's lists double-clicked while a field of its editor refuses what the clerk
// typed: the row does not replace the typed text; one box names the field.
TEST_F(TippfolgenTest, FirmenzeileUeberVerweigertemEditor)
{
    struct Fall {
        const char* name;
        const char* kaestchen;  // ticked first, so that the list is shown
        const char* liste;
        const char* feld;
        const char* text;
    } faelle[] = {
        {"Krankenkasse", nullptr, "fgrKrankenkassen", "txtNummerKrankenkasse", "1O"},
        {"Kostenstelle", "chkKostenstellen", "fgrKoSt", "txtKostenstelle", "1O"},
    };
    hauptfenster();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QWidget* w = oeffnen(QStringLiteral("frmFirmenstammdaten"));
        ASSERT_NE(w, nullptr);
        QApplication::setActiveWindow(w->window());
        if (fall.kaestchen) {
            auto* k = w->findChild<QAbstractButton*>(U(fall.kaestchen));
            ASSERT_NE(k, nullptr);
            seitenNachVorn(w, k, false);
            if (!k->isChecked())
                QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(8, k->height() / 2));
            warten();
        }
        auto* liste = w->findChild<vb::FlexGrid*>(U(fall.liste));
        ASSERT_NE(liste, nullptr);
        OrvTextBox* f = feld(w, fall.feld);
        ASSERT_NE(f, nullptr);
        ASSERT_GE(liste->Rows(), 2) << "a row to choose";
        eintippen(f, U(fall.text));
        ASSERT_TRUE(verweigert(f));
        m_texte.clear();
        seitenNachVorn(w, liste, false);
        const QRect r = liste->visualRect(liste->model()->index(1, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        warten();
        stehtUndGenannt(f, U(fall.text));
        m_texte.clear();
        schliessen(w);
    }
    aufraeumen();
}

} // namespace
