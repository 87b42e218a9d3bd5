// The employee element of the export for the other payroll product says what the employee window
// shows after loading the same employee: the sample employees copied to ordinary numbers (one with
// a bonus of level 2, the grey box; one an apprentice with a stored length; one under the new
// severance scheme with its provision start), loaded through the number field as a user does, and
// every element compared with the text of its field, the state of its box ("True", "False", empty
// for grey), its option button or its grid row.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "lists/DatenExport.h"
#include "masterdata/Fenster/frmStammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "masterdata/clsArbeitsstaette.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// The export's element texts by their path below "<Dienstnehmer>", in document order.
std::map<QString, QStringList> Elemente(const QString& xml)
{
    // Each path maps to a list, because elements such as relatives or cost centres repeat. The
    // order inside a list is that of the document, which lets the n-th entry be compared with the
    // n-th row of the window.
    std::map<QString, QStringList> r;
    QXmlStreamReader x(xml);
    QStringList pfad;
    QString text;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            pfad << x.name().toString();
            // Drops the line break and indentation collected in the parent before this element,
            // which would otherwise become part of the child's text.
            text.clear();
        } else if (t == QXmlStreamReader::Characters) {
            // Appended and not assigned, since the reader may hand over the text of one element in
            // several pieces.
            text += x.text();
        } else if (t == QXmlStreamReader::EndElement) {
            // a leaf: its text; a container's line breaks are no value
            const QString p = pfad.mid(1).join(u'/');
            // After its last child a container has collected a line break, so it gets no entry. An
            // empty leaf has no line break and is entered with an empty text, which the tests rely
            // on for empty fields. The note is exempt because its own text may run over several
            // lines. A new leaf with line breaks in its value would have to be exempted here as
            // well.
            if (!text.contains(u'\n') || p.endsWith(QLatin1String("Notizen/Text")))
                r[p] << text;
            // Cleared so that the parent does not inherit the text of the child just closed.
            text.clear();
            pfad.removeLast();
        }
    }
    // Broken XML ends the loop early with an incomplete map. This names the parser's error, so
    // that the missing paths reported later can be understood.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return r;
}

// Gives the text the export writes for a box or option button.
QString Flag(const QAbstractButton* b)
{
    // Has to come before isChecked, which is true for a partly checked box too: grey would
    // otherwise read as "True". Option buttons fail the cast and go on to the plain answer.
    if (const auto* c = qobject_cast<const QCheckBox*>(b); c && c->checkState() == Qt::PartiallyChecked)
        return QString();
    return b->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

class ExportWieStammdatenfenster : public orvtest::OrvTest {
protected:
    // Builds the databases for firm 1 and March 2010, puts three employees into them and only then
    // loads the module data. The base class goes first because its working directory is used here.
    void SetUp() override
    {
        OrvTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        // These globals are shared: element() passes the same year and month to the export, so the
        // window and the export describe the same month.
        gBetrieb = 1;
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        // Just below 9900, where the numbers of the sample employees begin.
        gMaxDNNummer = 9899;
        basStammdaten::ListendiensteSetzen(&basScrolllisten::ListeVorbereiten, &basScrolllisten::ListeAbschliessen);
        Datenbank db(gVerbindungOrdnerDB);
        // Gives the copies a workplace to refer to. The town is bound as a parameter and has an
        // umlaut, so the comparison also covers characters outside ASCII.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\") VALUES ('3100', ?, 'Hauptplatz')"),
                      {QString::fromUtf8("St. Pölten")});
        basKrankenkassen::SVWerteLaden();
        // The sample employees copied to ordinary numbers (the samples are never listed nor saved).
        Abfrage q(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" >= 9900 ORDER BY \"DNNummer\", \"ID\""));
        q.ausfuehren();
        std::vector<StammdatenZeile> muster;
        // Collects the first record of each of the first three sample numbers.
        while (q.naechste() && muster.size() < 3) {
            StammdatenZeile z = StammdatenZeilen::AusDatensatz(q.q().record());
            // The rows are sorted by number and then ID, so a look at the last one kept is enough
            // to recognise a further record of the same employee. Of the numbers 9900, 9900, 9901
            // the first and third rows are taken.
            if (muster.empty() || muster.back().DNNummer != z.DNNummer)
                muster.push_back(z);
        }
        // The query is finished before the same connection is used to insert the copies.
        q.beenden();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // m_zeilen[0] to m_zeilen[2] without checking the size.
        ASSERT_EQ(muster.size(), 3u);
        const int arbeitsstaette = db.wert(QStringLiteral("SELECT MAX(\"ID\") FROM \"Arbeitsstaetten\"")).toInt();
        for (size_t i = 0; i < muster.size(); ++i) {
            StammdatenZeile z = muster[i];
            z.ID = 0;
            // The copies become employees 5, 6 and 7. The tests count on this link between the
            // number and the index in m_zeilen.
            z.DNNummer = int(5 + i);
            z.Betrieb = 1;
            z.ID_Arbeitsstaette = arbeitsstaette;
            // Settings are single characters at fixed positions. Filling up to 90 makes sure that
            // position 88, the highest one set below, exists; a longer string is not cut.
            QString e = z.Einstellungen.leftJustified(90, u'0');
            if (i == 0) {
                e[9] = u'2';  // a bonus of level 2: the grey box
                // The ampersand and angle brackets must be escaped in the XML, and the line break
                // checks that a note of two lines comes through whole.
                z.Text = QStringLiteral("Notiz & <Zeile>\r\nzweite Zeile");
            } else if (i == 1) {
                // The second test expects this day as the end of the last row in the apprentice's
                // grid and of the last group in the export.
                z.Lehrzeitende = QDate(2011, 8, 31);
                z.LehrzeitdauerUndGruppe = QStringLiteral("3A");
                e[27] = u'1';  // the labourer's wage
            } else {
                e[88] = u'1';  // the new severance scheme
                // The fields are split by '#'. A short value is filled up to eleven fields, so
                // that the third one can be replaced and the others keep their places.
                QStringList d = z.Diverses.split(u'#');
                while (d.size() < 11)
                    d << QString();
                // The provision entry holds the employment number, the start as a number and the
                // daily basis in cents. The second test finds them again as 01.02.2008 and 45,67.
                d[2] = QStringLiteral("M%1+%2+4567*").arg(z.BeschaeftigungNummer).arg(basSubAllg::DatumAlsZahl(QDate(2008, 2, 1)));
                z.Diverses = d.join(u'#');
            }
            z.Einstellungen = e;
            StammdatenZeilen::Einfuegen(db, z);
            // Kept after all changes, so the export is later given the same values that went into
            // the database.
            m_zeilen.push_back(z);
        }
        // The loading follows the inserts, so that the employees read from this database include
        // the three copies.
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        basLohnsteuer::LohnsteuerwerteLaden();
        basStammdaten::StammdatenEinlesen(db);
        basLohnarten::LohnartenLaden(db);
    }
    // The window goes first, while the window management and the base class's environment it was
    // built on are still there.
    void TearDown() override
    {
        m_f.reset();
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
    // Loads an employee as a clerk would, by typing the number and pressing Return. The window is
    // created on the first call and reused afterwards, so anything left over from the previous
    // employee would show in the comparison. The fixture keeps ownership; the pointer is valid
    // until TearDown.
    frmStammdaten* laden(int nummer)
    {
        if (!m_f) {
            m_f = std::make_unique<frmStammdaten>();
            QString meldung;
            EXPECT_TRUE(m_f->VorFormLoad(meldung)) << meldung.toStdString();
            m_f->show();
            // Keyboard focus goes to widgets of the active window, and the focus change below is
            // part of what is being tested.
            QApplication::setActiveWindow(m_f.get());
            QApplication::processEvents();
        }
        m_f->txtDNNummer->setFocus(Qt::TabFocusReason);  // the clerk goes back to the number
        QApplication::processEvents();
        // The typed digits must replace the old number. Without the selection, loading 6 after 5
        // could leave both digits in the field.
        m_f->txtDNNummer->Text1()->selectAll();
        QTest::keyClicks(m_f->txtDNNummer->Text1(), QString::number(nummer));
        QTest::keyClick(m_f->txtDNNummer->Text1(), Qt::Key_Return);
        QApplication::processEvents();
        // Fails with the employee number in the message if Return did not bring the window into
        // the mode expected after loading. The test goes on, so mismatches reported after this one
        // may only be its consequence.
        EXPECT_EQ(m_f->Bearbeitungsmodus, 1) << nummer;
        return m_f.get();
    }
    // Exports the given record directly and takes nothing from the window, so the two sides
    // compared come from separate paths. The workplaces are read afresh and handed over by ID, as
    // the record holds only the ID.
    QString element(const StammdatenZeile& z) const
    {
        std::map<int, clsArbeitsstaette> a;
        for (const clsArbeitsstaette& s : ArbeitsstaettenLesen())
            a.emplace(s.ID(), s);
        return DatenExport::DienstnehmerElement(z, a, gAbrechnungsjahr, gAbrechnungsmonat);
    }

    // Index 0 to 2 are the employees 5 to 7.
    std::vector<StammdatenZeile> m_zeilen;
    // Empty until the first call of laden.
    std::unique_ptr<frmStammdaten> m_f;
};

// The window's value of each element with one value per employee.
using Leser = std::function<QString(const frmStammdaten&)>;
// Pairs each element path with a function that reads the window. The functions hold only the
// member or index and look at the window when called, so one table fits whichever employee is
// loaded. A new single element of the export is not checked until it gets a row here.
std::vector<std::pair<const char*, Leser>> Einzelwerte()
{
    // Takes a pointer to a member of the form and returns a reader for that field's text. The same
    // pattern serves the boxes in the next helper, which go through Flag and so can give an empty
    // text for grey.
    auto t = [](OrvTextBox* frmStammdaten::*feld) { return [feld](const frmStammdaten& f) { return (f.*feld)->Text(); }; };
    auto k = [](QCheckBox* frmStammdaten::*feld) { return [feld](const frmStammdaten& f) { return Flag(f.*feld); }; };
    // These boxes are arrays in the form, so the reader keeps the index. It is copied into the
    // lambda because the helper's parameter is gone by the time the reader runs.
    auto sv = [](int i) { return [i](const frmStammdaten& f) { return Flag(f.chkSV[i]); }; };
    auto st = [](int i) { return [i](const frmStammdaten& f) { return Flag(f.chkSteuern[i]); }; };
    using F = frmStammdaten;
    // The paths are UTF-8, since one of them contains "ß", and must be converted accordingly. The
    // indices of the box arrays do not follow the order of the elements. Box 10 of the social
    // insurance group is expected in two elements, Ferialangestellter and Fallweise_Beschaeftigt,
    // so a change to it touches both. Radio buttons are compared one by one: for three buttons of
    // a group the export has three elements.
    return {
        {"Allgemein/DNNr", t(&F::txtDNNummer)},
        {"Allgemein/Zuname", t(&F::txtZuname)},
        {"Allgemein/Vorname", t(&F::txtVorname)},
        {"Allgemein/Titel", t(&F::txtTitel)},
        {"Allgemein/Geschlecht", t(&F::txtHerrFrau)},
        {"Allgemein/Straße", t(&F::txtStrasse)},
        {"Allgemein/Landeskennzeichen", t(&F::txtLandeskennzeichen)},
        {"Allgemein/PLZ", t(&F::txtPLZ)},
        {"Allgemein/Wohnort", t(&F::txtOrt)},
        {"Allgemein/Eintrittsdatum", t(&F::txtEintrittsdatum)},
        {"Allgemein/Austrittsdatum", t(&F::txtAustrittsdatum)},
        {"Allgemein/DV_Aufrecht", k(&F::chkDV)},
        {"Allgemein/Versicherungsnummer", t(&F::txtVersicherungsnummer)},
        {"Allgemein/Krankenkasse_Nr", t(&F::txtKrankenkasse)},
        {"Allgemein/Krankenkasse", t(&F::txtKontonummerKrankenkasse)},
        {"Allgemein/Beschaeftigungsart_Nr", t(&F::txtBeschaeftigungsart)},
        {"Allgemein/Beschaeftigungsart", [](const F& f) { return f.lblHinweisBeschaeftigungsart->text(); }},
        {"Allgemein/MV_Ab", t(&F::txtMitarbeitervorsorgebeitragAb)},
        {"Allgemein/Basis_MV_Tagsatz", t(&F::txtBasisMV)},
        {"Allgemein/MV_Ende", t(&F::txtEndeMV)},
        {"Allgemein/Monat_ECard_Einbehalten", t(&F::txtMonatEcardAbrechnung)},
        {"Allgemein/Bonus", sv(9)},
        {"Allgemein/Kammerumlage", sv(0)},
        {"Allgemein/Wohnbaufoerderung", sv(1)},
        {"Allgemein/Schlechtwetter", sv(4)},
        {"Allgemein/IESG", sv(3)},
        {"Allgemein/Nachtarbeit", sv(6)},
        {"Allgemein/Geringfuegig_Beschaeftigt", sv(5)},
        {"Allgemein/SZ_17_Regelung", sv(7)},
        {"Allgemein/Ferialangestellter", sv(10)},
        {"Allgemein/Ferialpraktikant", sv(2)},
        {"Allgemein/Fallweise_Beschaeftigt", sv(10)},
        {"Allgemein/Kollektivvertrag", t(&F::txtKollektivvertrag)},
        {"Allgemein/Betriebsnummer", t(&F::txtBetrieb)},
        {"Arbeitszeitmodell/Arbeitszeit_Monatlich", t(&F::txtStundenMonatlich)},
        {"Arbeitszeitmodell/Teilzeit_Beschaeftigung", k(&F::chkTeilzeit)},
        {"Zusaetzliche_SV_Daten/ID_Arbeitsstaette",
         [](const F& f) {
             // the town of the workplace chosen in the list
             const int id = f.comArbeitsstaette->currentData().toInt();
             // The element carries ID in its name but is compared with the town. The list stores
             // the workplace's ID as item data, which is looked up here.
             for (const clsArbeitsstaette& a : ArbeitsstaettenLesen())
                 if (a.ID() == id)
                     return a.Ort();
             // Reached when the chosen ID matches no workplace, for example when nothing is
             // selected and the item data converts to 0.
             return QString();
         }},
        {"Zusaetzliche_SV_Daten/Staatsangehoerigkeit_Kurz", t(&F::txtStaat)},
        {"Zusaetzliche_SV_Daten/Staatsangehoerigkeit", [](const F& f) { return f.lblStaatsangehoerigkeit->text(); }},
        {"Zusaetzliche_SV_Daten/Taetigkeit", t(&F::txtFunktion)},
        {"Zusaetzliche_SV_Daten/Verwandtschaftverhaeltniss_Mit_DG_Verheiratet", k(&F::chkMitDGVerheiratet)},
        {"Zusaetzliche_SV_Daten/Tabakmonopolgesetz", k(&F::chkDNNachTabakMonopolGesetz)},
        {"Zusaetzliche_SV_Daten/Bauarbeiter_Urlaubskasse", sv(8)},
        {"Alleinverdiener_Erzieher/Alleinverdiener_Erzieher_JANein", st(0)},
        {"Lohnsteuer/Lohnsteuer_Abziehen", st(1)},
        {"Lohnsteuer/Lohnsteuer_Folgendem_Prozentsatz", st(2)},
        {"Lohnsteuer/Lohnsteuer_Prozentsatz", t(&F::txtLohnsteuerProzentsatz)},
        {"Lohnsteuer/Lohnsteuer_DB", st(4)},
        {"Lohnsteuer/Lohnsteuer_DZ", st(5)},
        {"Lohnsteuer/Zulagen_Ueber_360", st(7)},
        {"Freibetraege/Landarbeiterfreibetrag", st(8)},
        {"Freibetraege/Pendlerfreibetrag", t(&F::txtPendlerfreibetrag)},
        {"Freibetraege/Pendlerfreibetrag_Bis", t(&F::txtPendlerfreibetragBis)},
        {"Freibetraege/Freibetragsbescheid", t(&F::txtFreibetragsbescheid)},
        {"Freibetraege/Kirchenbeitraege", t(&F::txtKirchenbeitraege)},
        {"Freibetraege/Familienbeihilfe", t(&F::txtFamilienbeihilfe)},
        {"Freibetraege/Kinderabsetzbetrag", t(&F::txtKinderabsetzbetrag)},
        {"Gemeinde/ZweiteGemeindeTrifftZu", k(&F::chkGemeinde)},
        {"Gemeinde/Kommunalsteuer_Rechnen", st(3)},
        {"Gemeinde/UBahnAbgabe", st(6)},
        {"Lohnarten/Allgemeine/Monatsbezug", t(&F::txtGehalt)},
        {"Lohnarten/Allgemeine/StdSatz", t(&F::txtStundensatz)},
        {"Lohnarten/Allgemeine/KVLohn", t(&F::txtKVLohn)},
        {"Lohnarten/Allgemeine/NeuerBezugAb", t(&F::txtNeuerBezugAb)},
        {"Lohnarten/Allgemeine/Betrag", t(&F::txtNeuerBezug)},
        {"Lohnarten/Ueberstundenpauschale/LstFrei", [](const F& f) { return f.txtUeberstundenpauschale[0]->Text(); }},
        {"Lohnarten/Ueberstundenpauschale/LstPflichtig", [](const F& f) { return f.txtUeberstundenpauschale[1]->Text(); }},
        {"Lohnarten/Zukunftssicherung/Zukunftssicherung_Betrag", t(&F::txtZukunftssicherung)},
        {"Lohnarten/Zukunftssicherung/SVPflichtig", k(&F::chkZukunftssicherungSVPflichtig)},
        {"Exekution_Automatik/KeineExekution", [](const F& f) { return Flag(f.optArtExekution[0]); }},
        {"Exekution_Automatik/Unterhaltsexekution", [](const F& f) { return Flag(f.optArtExekution[1]); }},
        {"Exekution_Automatik/SonstigeExekution", [](const F& f) { return Flag(f.optArtExekution[2]); }},
        {"Exekution_Automatik/AnzahlPersonen", t(&F::txtPersonenExekution)},
        {"GWBBRU/GWB/GWB_Betrag", t(&F::txtGewerkschaft)},
        {"GWBBRU/BRU/BRU_Betrag", t(&F::txtBRU)},
        {"GWBBRU/BRU/BRU_Prozentsatz", k(&F::chkProzentsatz)},
        {"Ueberstunden_Mehrarbeit/Ueberstunden/BasisUeberstunden", t(&F::txtBasisUeberstunden)},
        {"Ueberstunden_Mehrarbeit/Ueberstunden/SonstigeUeberstunden", t(&F::txtSonstigeUeberstunden)},
        {"Ueberstunden_Mehrarbeit/Ueberstunden/DavonSteuerpflichtig", t(&F::txtDavonSteuerpflichtig)},
        {"Ueberstunden_Mehrarbeit/Ueberstunden/DavonSteuerfrei", t(&F::txtDavonSteuerfrei)},
        {"Ueberstunden_Mehrarbeit/Mehrarbeit/BasisMehrarbeit", t(&F::txtBasisMehrarbeit)},
        {"Ueberstunden_Mehrarbeit/Mehrarbeit/ProzentsatzMehrarbeit", t(&F::txtProzentsatzMehrarbeit)},
        {"Ueberstunden_Mehrarbeit/Mehrarbeit/ProzentsatzTZMehrarbeit", t(&F::txtProzentsatzTZMehrarbeit)},
        {"Bankdaten/NameDerBank", t(&F::txtBank)},
        {"Bankdaten/BLZ", t(&F::txtBLZ)},
        {"Bankdaten/Kontonummer", t(&F::txtKontonummer)},
        {"Bankdaten/EntgeltFaelligAm", t(&F::txtEntgeltFaellig)},
        {"Sonderzahlungen/UZ_WR/UZ_Anspruch_Auf", t(&F::txtUZAnspruch)},
        {"Sonderzahlungen/UZ_WR/WR_Anspruch_Auf", t(&F::txtWRAnspruch)},
        {"Sonderzahlungen/UZ_WR/Monatsbezuege", [](const F& f) { return Flag(f.optMonatsbezug); }},
        {"Sonderzahlungen/UZ_WR/Wochenbezuege", [](const F& f) { return Flag(f.optWochenbezug); }},
        {"Sonderzahlungen/UZ_WR/UZ_Ausbezahlen_Monat", t(&F::txtUZAutomatisch)},
        {"Sonderzahlungen/UZ_WR/WR_Ausbezahlen_Monat", t(&F::txtWRAutomatisch)},
        {"Sonderzahlungen/UZ_WR/Durchschnitt_Anzahl_Monate", t(&F::txtMonateSZ)},
        {"Sonderzahlungen/UZ_WR/Ueberstunden_Mehrarbeit_Berechnung_Beruecksichtigen", k(&F::chkUeberstundenBeruecksichtigen)},
        {"Sonderzahlungen/UZ_WR/Lohnarten_lt_Lohnartenliste", k(&F::chkLohnartenBeruecksichtigen)},
        {"Sonderzahlungen/UZ_WR/WR_Letzte_SZ_Im_Jahr", k(&F::chkWRLetzteSZImJahr)},
        {"Sonderzahlungen/Sonstiges/Freiwillige_Abfindungen", t(&F::txtVorbezuegeFreiwilligeAbfindungen)},
        {"Sonderzahlungen/Sonstiges/Basis_fuer_SZ_Berechnung", t(&F::txtBasisSZ)},
        {"Sonderzahlungen/Sonstiges/Vordienstzeiten", t(&F::txtVordienstzeiten)},
        {"Lehrling/Lehrzeit/Lehrzeit_Endet_Am", t(&F::txtLehrzeitende)},
        {"Lehrling/Lehrzeit/Dauer_Der_Lehrzeit",
         [](const F& f) {
             // The position in this array is the index of the option button: with the third button
             // checked the expected text is "3". Adding or moving a button means changing this
             // array and the loop's limit together.
             static const char* const dauer[] = {"2", "2 1/2", "3", "3 1/2", "4"};
             for (int i = 0; i < 5; ++i)
                 if (f.optDauerLehrzeit[i]->isChecked())
                     return QString::fromLatin1(dauer[i]);
             // With no button checked, as may be the case for someone who is no apprentice, the
             // element is expected to be empty.
             return QString();
         }},
        {"Lehrling/Lehrzeit/Anspruch_Auf_Hilfsarbeiterlohn", k(&F::chkLehrlingAnspruchHilfsarbeiterlohn)},
        {"Notizen/Telefonnummer", t(&F::txtTelefon)},
        {"Notizen/E_Mail", t(&F::txtEMail)},
        {"Notizen/Text", [](const F& f) { return f.txtNotizen->toPlainText(); }},
    };
}

// The lists: each row of the window's block or grid against the repeated elements.
std::map<QString, QStringList> Listenwerte(const frmStammdaten& f)
{
    // A path enters the map only when a row is added to it. A list that is empty in the window
    // therefore has no key, and the first test uses this to check that the export leaves it out.
    std::map<QString, QStringList> r;
    // Each weekday has a path of its own and so gets exactly one value.
    for (int i = 0; i < 7; ++i)
        r[QStringLiteral("Arbeitszeitmodell/") + QString::fromLatin1(std::array{"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag",
                                                                                 "Samstag", "Sonntag"}[size_t(i)])]
            << Flag(f.chkTage[i]);
    // The e-card rows are added even when blank, so the export must write all three each time,
    // unlike the lists below that skip empty rows. The Altersteilzeit fields merely share the
    // loop: each index has its own path there.
    for (int i = 0; i < 3; ++i) {
        r[QStringLiteral("Angehoerige_Ecard/Angehoeriger/Name")] << f.txtNameEcard[i]->Text();
        r[QStringLiteral("Angehoerige_Ecard/Angehoeriger/Versicherungsnummer")] << f.txtVersNrEcard[i]->Text();
        r[QStringLiteral("Angehoerige_Ecard/Angehoeriger/ECardEinbehalten")] << Flag(f.chkEcard[i]);
        r[QStringLiteral("Altersteilzeit/") + QString::fromLatin1(std::array{"Lohnausgleich", "SV_Bemessung_Lfd_Bezug", "SZ"}[size_t(i)])]
            << f.txtAltersteilzeit[i]->Text();
    }
    // Row 0 of the grid holds the headings, so the data begin at row 1; a grid without data adds
    // nothing.
    for (int z = 1; z < f.fgrAngehoerige->Rows(); ++z) {
        r[QStringLiteral("Alleinverdiener_Erzieher/Angehoerige/Angehoeriger/Versicherungsnummer")] << f.fgrAngehoerige->TextMatrix(z, 0);
        r[QStringLiteral("Alleinverdiener_Erzieher/Angehoerige/Angehoeriger/Name")] << f.fgrAngehoerige->TextMatrix(z, 1);
        // The grid shows a letter where the export has a flag: "K" becomes True, anything else,
        // such as a partner's mark, False.
        r[QStringLiteral("Alleinverdiener_Erzieher/Angehoerige/Angehoeriger/Kind")]
            << (f.fgrAngehoerige->TextMatrix(z, 2) == QLatin1String("K") ? QStringLiteral("True") : QStringLiteral("False"));
    }
    for (int i = 0; i < 4; ++i) {
        // What makes a row count as filled differs. The first two rows need an amount or an end
        // date, whatever their text says; the last two need a text. So a first row with only a
        // text is left out, and so is a third row with only an amount.
        const bool geschrieben = i < 2 ? !f.txtBetragEinbehalte[i]->Text().isEmpty() || !f.txtEinbehalteBis[i]->Text().isEmpty()
                                       : !f.txtTextEinbehalte[i]->Text().isEmpty();
        if (!geschrieben)
            continue;
        // All columns of a row are added together, even blank ones. Skipping a blank value would
        // move the later rows up and pair them with the wrong employee entry.
        r[QStringLiteral("Lohnarten/Einbehalte/Einbehalt/Bezeichnung")] << f.txtTextEinbehalte[i]->Text();
        r[QStringLiteral("Lohnarten/Einbehalte/Einbehalt/Betrag")] << f.txtBetragEinbehalte[i]->Text();
        r[QStringLiteral("Lohnarten/Einbehalte/Einbehalt/EinbehaltenBis")] << f.txtEinbehalteBis[i]->Text();
    }
    for (int i = 0; i < 3; ++i) {
        // The wage type number decides: a row with a quantity or price but no number is not
        // expected in the export.
        if (f.txtLohnart[i]->Text().isEmpty())
            continue;
        r[QStringLiteral("Lohnarten/SonstigeLohnarten/Lohnart/Nummer")] << f.txtLohnart[i]->Text();
        r[QStringLiteral("Lohnarten/SonstigeLohnarten/Lohnart/Bezeichnung")] << f.lblBezeichnung[i]->text();
        r[QStringLiteral("Lohnarten/SonstigeLohnarten/Lohnart/Menge")] << f.txtMenge[i]->Text();
        r[QStringLiteral("Lohnarten/SonstigeLohnarten/Lohnart/E_Preis")] << f.txtEPreis[i]->Text();
    }
    // Remembers whether at least one benefit row was filled, because the number of days belongs to
    // the whole block and not to a row.
    bool sachbezug = false;
    for (int i = 0; i < 3; ++i) {
        // The description decides here, so an amount without one does not count.
        if (f.txtBezeichnungSachbezug[i]->Text().isEmpty())
            continue;
        sachbezug = true;
        r[QStringLiteral("Sachbezuege/Sachbezug/Bezeichnung")] << f.txtBezeichnungSachbezug[i]->Text();
        r[QStringLiteral("Sachbezuege/Sachbezug/Betrag")] << f.txtSachbezug[i]->Text();
        r[QStringLiteral("Sachbezuege/Sachbezug/Steuerpflichtig")] << Flag(f.chkSteuerpflichtig[i]);
        r[QStringLiteral("Sachbezuege/Sachbezug/SV_Pflichtig")] << Flag(f.chkSVPflichtig[i]);
    }
    // Without a filled row the number of days is not expected either, even if its field shows
    // something.
    if (sachbezug)
        r[QStringLiteral("Sachbezuege/AnzahlTageSachbezug")] << f.txtSachbezuegeFuerAnzahlTage->Text();
    // One row for each period of the apprentice, with group, start and end in columns 0 to 2. For
    // other employees the grid may have only its heading row, and then no group may appear in the
    // export.
    for (int z = 1; z < f.fgrLehrling->Rows(); ++z) {
        r[QStringLiteral("Lehrling/SV_Gruppen/Gruppe")] << f.fgrLehrling->TextMatrix(z, 0);
        r[QStringLiteral("Lehrling/SV_Gruppen/Von")] << f.fgrLehrling->TextMatrix(z, 1);
        r[QStringLiteral("Lehrling/SV_Gruppen/Bis")] << f.fgrLehrling->TextMatrix(z, 2);
    }
    // The same pattern for the cost centres: number, description and percentage, from row 1 on.
    for (int z = 1; z < f.fgrKostenstellen->Rows(); ++z) {
        r[QStringLiteral("Kostenstellen/Kostenstelle/Nr")] << f.fgrKostenstellen->TextMatrix(z, 0);
        r[QStringLiteral("Kostenstellen/Kostenstelle/Bezeichnung")] << f.fgrKostenstellen->TextMatrix(z, 1);
        r[QStringLiteral("Kostenstellen/Kostenstelle/Prozent")] << f.fgrKostenstellen->TextMatrix(z, 2);
    }
    return r;
}

// Goes through the three employees in the same window, one after the other, and compares single
// values first, then lists, then lists that must be missing.
TEST_F(ExportWieStammdatenfenster, JedesElementWieDasFensterZeigt)
{
    for (const StammdatenZeile& z : m_zeilen) {
        // Adds the employee number to each failure below, since the paths are the same for all
        // three.
        SCOPED_TRACE(z.DNNummer);
        frmStammdaten* f = laden(z.DNNummer);
        const auto e = Elemente(element(z));
        for (const auto& [pfad, leser] : Einzelwerte()) {
            const QString p = QString::fromUtf8(pfad);
            // Stops the test if the element is missing, because at() in the next line would throw.
            // The remaining employees are then not compared.
            ASSERT_TRUE(e.count(p)) << pfad;
            // Compared as a list with one entry, so an element written twice fails as well, even
            // if both texts are right.
            EXPECT_EQ(e.at(p), QStringList{leser(*f)}) << pfad;
        }
        for (const auto& [pfad, werte] : Listenwerte(*f)) {
            // A path missing from the export counts as an empty list. The failure then shows the
            // rows the window has, instead of ending in an exception.
            const auto it = e.find(pfad);
            EXPECT_EQ(it == e.end() ? QStringList() : it->second, werte) << pfad.toStdString();
        }
        // lists the window has empty are absent from the element too
        for (const char* liste : {"Lehrling/SV_Gruppen/Gruppe", "Kostenstellen/Kostenstelle/Nr", "Sachbezuege/Sachbezug/Bezeichnung"}) {
            const auto w = Listenwerte(*f);
            // The loop above only visits paths the window has, so a list written by the export
            // alone would go unnoticed there. This looks in the other direction for the three
            // lists named.
            if (!w.count(QString::fromUtf8(liste))) {
                EXPECT_FALSE(e.count(QString::fromUtf8(liste))) << liste;
            }
        }
    }
    // None of the loads may have brought up a message box; if one did, its text appears in the
    // failure.
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
}

TEST_F(ExportWieStammdatenfenster, GrauerBonusLehrlingUndVorsorge)
{
    // the grey bonus box of level 2 is shown grey and written empty
    frmStammdaten* f = laden(5);
    // Position 9 of the settings was set to '2' for this employee in SetUp, and it is box 9 that
    // must show it.
    EXPECT_EQ(f->chkSV[9]->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(Elemente(element(m_zeilen[0])).at("Allgemein/Bonus") == QStringList{QString()});
    // the apprentice's groups: one row per period, the last ending with the apprenticeship
    f = laden(6);
    // More than the heading row is needed, otherwise the last row read next would be the heading
    // itself.
    ASSERT_GT(f->fgrLehrling->Rows(), 1);
    EXPECT_EQ(f->fgrLehrling->TextMatrix(f->fgrLehrling->Rows() - 1, 2), QStringLiteral("31.08.2011"));
    EXPECT_EQ(Elemente(element(m_zeilen[1])).at("Lehrling/SV_Gruppen/Bis").last(), QStringLiteral("31.08.2011"));
    // the provision start and its daily basis of 45.67; the end is a notice's field, empty
    f = laden(7);
    // Here the fixed values from SetUp are expected, not those of the window, so an error that the
    // window and the export have in common would be noticed too.
    const auto e = Elemente(element(m_zeilen[2]));
    EXPECT_EQ(e.at("Allgemein/MV_Ab"), QStringList{QStringLiteral("01.02.2008")});
    EXPECT_EQ(e.at("Allgemein/Basis_MV_Tagsatz"), QStringList{QStringLiteral("45,67")});
    EXPECT_EQ(e.at("Allgemein/MV_Ende"), QStringList{QString()});
    // a grey box of the previous employee is an ordinary box again after the next load
    EXPECT_EQ(f->chkSV[9]->checkState() == Qt::PartiallyChecked, false);
    // Setting a Qt check box to partly checked also switches on its third state, and clearing the
    // check alone does not switch it off. If it stayed on, a click by the clerk could turn the box
    // grey for an employee without a level 2 bonus.
    EXPECT_FALSE(f->chkSV[9]->isTristate());
}

} // namespace
