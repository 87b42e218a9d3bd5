/*
 * Shows the municipal tax bases per employee for one municipality account and a range of months,
 * moves stored months from one account to another, deletes the bases of apprentices and records
 * leasing amounts for the payroll month. The constructor builds three tab pages, connects the
 * signals and loads the accounts of the year into the grids, from which the handlers later read
 * their keys back by column. Until m_geladen is set, several handlers ignore the signals caused by
 * this filling. Bases and moves go straight through Bemessungslisten and Zugehoerigkeiten. Leasing
 * records live in their grid while the window is open and reach storage in closeEvent, provided
 * m_ausleihungenGeaendert is set.
 */
#include "monthend/Fenster/frmBemessungenGemeinde.h"

#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "monthend/Zugehoerigkeiten.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Fenster/frmDrucke.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The step name handed to basFehler::Abgesichert and to the moves in Zugehoerigkeiten, so that
// whatever goes wrong in this window is tied to the same step.
const QString kSchritt = QStringLiteral("Bemessungen Gemeinde");

// Row 0 is the heading, so a grid with Rows() == 1 holds no data.
bool hatDatenzeile(const vb::FlexGrid* g) { return g->Rows() > 1; }

// The selected row, forced into the data rows: in a grid of 5 rows, Row() 0 gives 1 and Row() 7
// gives 4. The inner max keeps the upper bound from dropping below 1, because std::clamp is
// undefined when the bounds cross. A grid with only its heading still yields 1, a row that does
// not exist, so callers ask hatDatenzeile first.
int aktuelleZeile(const vb::FlexGrid* g) { return std::clamp(g->Row(), 1, std::max(1, g->Rows() - 1)); }

} // namespace

QString frmBemessungenGemeinde::HinweisText(int nummer)
{
    // The numbers are tab index plus one. The first page's number 1 has no case of its own and
    // takes the default text, as any unknown number does.
    switch (nummer) {
    case 2:
        return U(" Wenn Sie im laufenden Jahr bei der Kommunalsteuer-Kontonummer eine <Änderung>  vorgenommen haben, so "
                 "können Sie hier die Zugehörigkeiten wieder herstellen lassen.");
    case 3:
        return U("Für überlassene Arbeitskräfte (Personalausleihungen) ist Kommunalsteuer zu rechnen, wenn [die "
                 "Arbeitskräfte länger als sechs Kalendermonate ausgeliehen] werden. Solche Bemessungen sind hier zu "
                 "erfassen und werden bei Ermittlung der Kommunalsteuer berücksichtigt.");
    default:
        return U("Die Liste enthält die Bemessungsgrundlagen für die Kommunalsteuerberechnung sowie die zu entrichtende "
                 "U-Bahn-Abgabe je Dienstnehmer. [Fehlen Dienstnehmer, so wurden diese im betreffenden Monat noch nicht "
                 "abgerechnet].");
    }
}

frmBemessungenGemeinde::frmBemessungenGemeinde(QWidget* eltern) : OrvFormular(eltern)
{
    basLohn::MauszeigerSetzen(11);
    // BetriebIndex() is forced into 0 to kFirmenzeilen - 1 before it indexes gFirmenname; the
    // result serves only the window title.
    const int firma = std::clamp<int>(basSubAllg::BetriebIndex(), 0, kFirmenzeilen - 1);
    const bool mehrere = basFirmenstammdaten::MehrereBetriebe();
    const QString jahr = QString::number(gAbrechnungsjahr);
    Formularaufbau a(this, QStringLiteral("frmBemessungenGemeinde"),
                     QStringLiteral("Bemessungen Gemeinde(n) Firma: ") + gFirmenname[size_t(firma)].left(25));
    // The pages scroll on their own: the tall page of the accounts would otherwise make every page
    // as tall, the lists of the others half empty and their buttons below the fold.
    m_tab = a.Reiter(QStringLiteral("tabGemeinde"), {}, true);

    // The order of the pages fixes their indices 0, 1 and 2. reiterGewaehlt derives the hint
    // number from the index and fills the leasing page at index 2, and drucken tests for index 0,
    // so a page inserted or moved here needs changes there too.
    a.Seite(QStringLiteral("Gemeinde(n)"));
    a.Gruppe(QStringLiteral("fra"), QString());
    m_fgrGemeinden = a.Gitter(QStringLiteral("fgrGemeinden"), {});
    m_fgrGemeinden->setFormatString(Bemessungslisten::kGemeindenFormat);
    m_txtVonMonat = a.Feld(QStringLiteral("txtVonMonat"), QStringLiteral("von Monat"), vbEingabeNormal, 2,
                           {.tag = QStringLiteral("Monat")});
    m_txtBisMonat = a.Feld(QStringLiteral("txtBisMonat"), QStringLiteral("bis Monat"), vbEingabeNormal, 2,
                           {.tag = QStringLiteral("Monat")});
    m_lblJahr = a.Bezeichnung(QStringLiteral("lblJahrSeite1"), jahr);
    // With a single firm the field is hidden but still exists: BemessungenLesen and drucken check
    // it in either case.
    m_txtBetrieb = a.Feld(QStringLiteral("txtBetrieb"), QStringLiteral("Betrieb Nr."), vbEingabeNormal, 2,
                          {.sichtbar = mehrere, .tag = QStringLiteral("Betrieb")});
    m_chkGanzesJahr = a.Kontrollkaestchen(QStringLiteral("chkGanzesJahr"), QStringLiteral("&ganzes Jahr zeigen (aufsummiert)"));
    // Starts greyed because the constructor reads the first list itself. LesenPruefen enables it
    // once a month, the firm or the selected row changes.
    m_cmdLesen = a.Knopf(QStringLiteral("cmdLesen"), QStringLiteral("&Lesen"), {.aktiviert = false});
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    m_fgrBem = a.Gitter(QStringLiteral("fgrBem"), {}, {.streckt = true});
    m_fgrBem->setFormatString(Bemessungslisten::kGemeindeBemessungFormat);
    a.Ende();

    a.Seite(U("Zugehörigkeiten"));
    m_fraZugehoerigkeiten =
        a.Gruppe(U("fraZugehörigkeiten"), QStringLiteral("Kontonummern lt. Lohnkonten im Jahr ") + jahr + u':');
    // The closing bar of the format opens one more, empty column. That is why the rows put into
    // these grids end with an empty string.
    m_fgrLohnkonten = a.Gitter(QStringLiteral("fgrLohnkonten"), {});
    m_fgrLohnkonten->setFormatString(QStringLiteral("<PLZ:   |<Kontonummer:        |"));
    a.Bezeichnung(QStringLiteral("lblLehrlinge"), QStringLiteral("Lehrlinge:"));
    m_chkLehrlinge = a.Kontrollkaestchen(
        QStringLiteral("chkLehrlinge"),
        U("Lehrlinge wurden kommunalsteuerpflichtig abgerechnet, Bemessungen nachträglich löschen\n(zutreffende Gemeinde "
          "unter 'Kontonummern lt. Lohnkonten' durch Doppelklicken bestimmen)"));
    // Four characters, the same width at which ausleihungenEinrichten cuts a key into postal code
    // and account number.
    m_txtPLZ = a.Feld(QStringLiteral("txtPLZ"), QStringLiteral("Gemeinde PLZ"), vbEingabeNormal, 4,
                      {.aktiviert = false, .tag = QStringLiteral("Z")});
    m_txtKontonummer = a.Feld(QStringLiteral("txtKontonummer"), QStringLiteral("Kontonummer"), vbEingabeNormal, 11,
                              {.aktiviert = false, .tag = QStringLiteral("G+")});
    m_cmdAenderungLehrlinge = a.Knopf(U("cmdÄnderungLehrlinge"), U("Änderung durchführen"), {.aktiviert = false});
    QLabel* hinweise = a.Bezeichnung(QStringLiteral("lblHinweise"), QStringLiteral("Hinweise:"));
    QLabel* hinweis1 = a.Bezeichnung(
        QStringLiteral("lblHinweis1"),
        U("Wenn Sie mehr als 1 Betrieb verwalten, dann werden die Gemeinden betriebsüberschreitend angezeigt und die "
          "Änderungen betriebsüberschreitend durchgeführt!"));
    QLabel* hinweis2 = a.Bezeichnung(QStringLiteral("lblHinweis2"),
                                     U("Wenn Sie bereits Kommunalsteuer abgeführt haben, kann eine unüberlegte Abänderung "
                                       "der Kontonummern zu Problemen führen."));
    a.Bezeichnung(QStringLiteral("lblFirmenstammdaten"), U("Derzeit in den Firmenstammdaten eingetragene Gemeinden:"));
    m_fgrFirmenstammdaten = a.Gitter(QStringLiteral("fgrFirmenstammdaten"), {});
    m_fgrFirmenstammdaten->setFormatString(
        QStringLiteral("^Betrieb: |<Name:                                  |^PLZ     |<Kontonummer:     |"));
    m_chkAendern = a.Kontrollkaestchen(U("chkAbändern"),
                                       U("Abänderung ermöglichen\n(zutreffende Gemeinde durch Doppelklicken bestimmen)"));
    m_txtVonPLZ = a.Feld(QStringLiteral("txtVonPLZ"), QStringLiteral("von PLZ"), vbEingabeNormal, 4,
                         {.aktiviert = false, .tag = QStringLiteral("Z")});
    m_txtVonKontonummer = a.Feld(QStringLiteral("txtVonKontonummer"), QStringLiteral("Kontonummer"), vbEingabeNormal, 11,
                                 {.aktiviert = false, .tag = QStringLiteral("G+")});
    m_txtAufPLZ = a.Feld(QStringLiteral("txtAufPLZ"), QStringLiteral("auf PLZ"), vbEingabeNormal, 4,
                         {.aktiviert = false, .tag = QStringLiteral("Z")});
    m_txtAufKontonummer = a.Feld(QStringLiteral("txtAufKontonummer"), QStringLiteral("Kontonummer"), vbEingabeNormal, 11,
                                 {.aktiviert = false, .tag = QStringLiteral("G+")});
    m_lblDurchfuehren = a.Bezeichnung(U("lblDurchführen"), U("durchführen*)"), {.aktiviert = false});
    m_txtVonMonat2 = a.Feld(QStringLiteral("txtVonMonat2"), U("Änderungen nur von Monat"), vbEingabeNormal, 2,
                            {.aktiviert = false, .tag = QStringLiteral("Monat")});
    m_txtBisMonat2 = a.Feld(QStringLiteral("txtBisMonat2"), QStringLiteral("bis Monat"), vbEingabeNormal, 2,
                            {.aktiviert = false, .tag = QStringLiteral("Monat")});
    // For display: the moves take gAbrechnungsjahr directly, not the text of this field.
    m_txtJahr = a.Feld(QStringLiteral("txtJahr"), QStringLiteral("Jahr"), vbEingabeNormal, 4,
                       {.aktiviert = false, .tag = QStringLiteral("Jahr")});
    m_txtBetriebKorr = a.Feld(QStringLiteral("txtBetriebKorr"), QStringLiteral("Betrieb"), vbEingabeNormal, 2,
                              {.aktiviert = false, .tag = QStringLiteral("Betrieb")});
    m_lblNur = a.Bezeichnung(QStringLiteral("lblNur"),
                             U("*) nur eingeben, wenn sich Kontonummer ab einem bestimmten Zeitraum bzw. für einen "
                               "bestimmten Betrieb ändert!"),
                             {.aktiviert = false});
    m_cmdAendern = a.Knopf(U("cmdÄndern"), U("Änderung durchführen"), {.aktiviert = false});
    a.Ende();

    a.Seite(QStringLiteral("Ausleihungen"));
    m_fraAusleihungen = a.Gruppe(QStringLiteral("fraAusleihungen"),
                                 QStringLiteral("Personalausleihungen im Monat ") + QString::number(gAbrechnungsmonat));
    a.Bezeichnung(QStringLiteral("lblGemeinden2"), QStringLiteral("Gemeinde(n) lt. Lohnkonten:"));
    m_fgrGemeinden2 = a.Gitter(QStringLiteral("fgrGemeinden2"), {});
    m_fgrGemeinden2->setFormatString(QStringLiteral("<Gemeinde:                  |<PLZ:  |<Kto.Nr.            |"));
    m_txtAngestellte = a.Feld(QStringLiteral("txtAngestellte"), QStringLiteral("Bemessung Angestellte"), vbEingabeNormal, 11,
                              {.tag = QStringLiteral("B")});
    m_txtArbeiter = a.Feld(QStringLiteral("txtArbeiter"), QStringLiteral("Bemessung Arbeiter"), vbEingabeNormal, 11,
                           {.tag = QStringLiteral("B")});
    m_cmdVormerken = a.Knopf(QStringLiteral("cmdVormerken"), QStringLiteral("Vormerken"));
    m_fgrAusleihungen = a.Gitter(QStringLiteral("fgrAusleihungen"), {}, {.tag = QStringLiteral("H0<")});
    m_fgrAusleihungen->setFormatString(
        QStringLiteral("<Gemeinde, PLZ|<Kontonummer     |>Betrag Angest. |>Betrag Arbeiter  |"));
    m_cmdLoeschen = a.Knopf(U("cmdLöschen"), QStringLiteral("Eintragungen löschen"), {.aktiviert = false});
    a.Ende();
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    setEscapeSchliesst(true);
    setEnterAlsTab(true);
    setHochAlsUmschaltTab(true);
    for (QLabel* l : {hinweise, hinweis1, hinweis2, m_lblNur})
        l->setWordWrap(true);
    for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat, m_txtBetrieb, m_txtAufPLZ, m_txtAufKontonummer, m_txtVonMonat2,
                          m_txtBisMonat2, m_txtBetriebKorr, m_txtAngestellte, m_txtArbeiter})
        basNET::FilterEinhaengen(f);
    // Nothing in this class enables these five fields. The program fills them from the year or
    // from the account grid, and the grey background shows that they are not for typing.
    for (OrvTextBox* f : {m_txtPLZ, m_txtKontonummer, m_txtVonPLZ, m_txtVonKontonummer, m_txtJahr})
        f->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));

    // The connections are made before the fields and grids are filled, so the filling below
    // already emits signals. reiterGewaehlt and LesenPruefen return early until m_geladen is set.
    connect(m_tab, &QTabWidget::currentChanged, this, [this](int t) { reiterGewaehlt(t); });
    // Gemeinde(n)
    for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat, m_txtBetrieb})
        connect(f, &OrvTextBox::Change, this, [this] { LesenPruefen(); });
    connect(m_fgrGemeinden, &vb::FlexGrid::RowColChange, this, [this] { LesenPruefen(); });
    connect(m_fgrGemeinden, &vb::FlexGrid::DblClick, this, [this] { BemessungenLesen(); });
    connect(m_cmdLesen, &QPushButton::clicked, this, [this] { BemessungenLesen(); });
    connect(m_chkGanzesJahr, &QCheckBox::clicked, this, [this] { ganzesJahrGeklickt(); });
    connect(m_cmdDrucken, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(kSchritt, [this] { drucken(); }); });
    // Zugehörigkeiten
    // The apprentices' change and the change of an account fill, empty and grey each other's
    // fields: neither box moves while one of them stands refused.
    const auto aenderungsfelder = [this] {
        // A local of the constructor, which has ended by the time of the first click; the two
        // handlers below therefore capture it by copy, not by reference.
        return QList<QWidget*>{m_txtPLZ,           m_txtKontonummer, m_txtVonPLZ,    m_txtVonKontonummer, m_txtAufPLZ,
                               m_txtAufKontonummer, m_txtVonMonat2,   m_txtBisMonat2, m_txtBetriebKorr};
    };
    // The signal is clicked, which Qt emits for the user's click but not for setChecked(). The two
    // handlers can thus untick each other's box without setting off a second round, but must call
    // the other's handler themselves.
    connect(m_chkLehrlinge, &QCheckBox::clicked, this, [this, aenderungsfelder] {
        if (Feldwert::KlickPruefen(m_chkLehrlinge, aenderungsfelder()))
            lehrlingeGeklickt();
    });
    connect(m_txtPLZ, &OrvTextBox::Change, this, [this] { LehrlingeAenderungPruefen(); });
    connect(m_cmdAenderungLehrlinge, &QPushButton::clicked, this, [this] { lehrlingeAendern(); });
    connect(m_chkAendern, &QCheckBox::clicked, this, [this, aenderungsfelder] {
        if (Feldwert::KlickPruefen(m_chkAendern, aenderungsfelder()))
            abaendernGeklickt();
    });
    connect(m_fgrLohnkonten, &vb::FlexGrid::DblClick, this, [this] { kontoDoppelklick(); });
    connect(m_fgrFirmenstammdaten, &vb::FlexGrid::DblClick, this, [this] { firmaDoppelklick(); });
    // The two "von" fields are missing here because they are filled by code that calls
    // AenderungPruefen itself. The firm number plays no part in enabling the button; aendern
    // checks it when pressed.
    for (OrvTextBox* f : {m_txtAufPLZ, m_txtAufKontonummer, m_txtVonMonat2, m_txtBisMonat2})
        connect(f, &OrvTextBox::Change, this, [this] { AenderungPruefen(); });
    connect(m_cmdAendern, &QPushButton::clicked, this, [this] { aendern(); });
    // Ausleihungen
    for (OrvTextBox* f : {m_txtAngestellte, m_txtArbeiter}) {
        connect(f, &OrvTextBox::Change, this, [this] {
            if (m_geladen)
                m_cmdVormerken->setEnabled(true);
        });
        connect(f, &OrvTextBox::LostFocus, this, [f] { basEingabe::BetragsfeldFormatieren(f->Text1()); });
    }
    connect(m_cmdVormerken, &QPushButton::clicked, this, [this] { vormerken(); });
    connect(m_cmdLoeschen, &QPushButton::clicked, this, [this] { eintragungenLoeschen(); });

    // Opening: the period, the accounts of the year and their names, the firm data's municipalities.
    m_txtVonMonat->setText(QString::number(gAbrechnungsmonat));
    m_txtBisMonat->setText(QString::number(gAbrechnungsmonat));
    m_txtJahr->setText(jahr);
    // m_gemeinden is assigned only if the read succeeds. Otherwise it stays empty, the account
    // grids get no data rows and the first list is not read.
    basFehler::Abgesichert(kSchritt, [this] {
        Datenbank db(gVerbindungOrdnerDB);
        m_gemeinden = Bemessungslisten::GemeindenDesJahres(db, gAbrechnungsjahr);
    });
    // Has to run before the rows are built, since the name becomes column 0 of fgrGemeinden.
    Bemessungslisten::GemeindenBenennen(m_gemeinden, gGemeindeName, gGemeindePLZOrt, gGemeindeKontonummer);
    std::vector<QStringList> konten, gemeinden;
    for (const Bemessungslisten::Gemeinde& g : m_gemeinden) {
        // The two grids hold the same accounts in the same order but in different columns: postal
        // code and account number are columns 0 and 1 here, and 1 and 2 in fgrGemeinden, where the
        // name comes first. The double-click and selection code relies on these positions.
        konten.push_back({g.plz, g.konto, QString()});
        gemeinden.push_back({g.name, g.plz, g.konto, QString()});
    }
    basScrolllisten::ZeilenSetzen(m_fgrLohnkonten, konten);
    basScrolllisten::ZeilenSetzen(m_fgrGemeinden, gemeinden);
    std::vector<QStringList> firmen;
    // z is a copy on purpose, as the empty string for the grid's last column is appended to it.
    for (QStringList z : Bemessungslisten::GemeindeFirmenzeilen(gGemeindeName, gGemeindePLZOrt, gGemeindeKontonummer))
        firmen.push_back(z << QString());
    basScrolllisten::ZeilenSetzen(m_fgrFirmenstammdaten, firmen);
    if (hatDatenzeile(m_fgrGemeinden))
        BemessungenLesen();
    // A change of tab is still ignored here because m_geladen is false, so the hint of the first
    // page is set by hand below.
    m_tab->setCurrentIndex(0);
    if (gBetrieb == 0) {
        // Leasing bases belong to one firm: for the whole enterprise they can only be removed.
        m_txtAngestellte->setEnabled(false);
        m_txtArbeiter->setEnabled(false);
    }
    HinweisSetzen(1);
    // Set only after all fields and grids are filled. Set earlier, the filling would run through
    // LesenPruefen and grey the print button for the list just read.
    m_geladen = true;
    // The amounts of a leasing typed and not yet noted are the clerk's: a way out asks before they
    // go. "Vormerken" is their step; the records noted are saved when the window closes.
    EingabeVerfolgen({m_txtAngestellte, m_txtArbeiter});
    basLohn::MauszeigerSetzen(0);
}

// Concerns just the two amount fields handed to EingabeVerfolgen. Records already noted in the
// grid are not meant, since closeEvent saves them.
QString frmBemessungenGemeinde::EingabeBeschreibung() const
{
    return U("Die eingegebenen Bemessungen der Ausleihung sind noch nicht vorgemerkt.");
}

void frmBemessungenGemeinde::HinweisSetzen(int nummer) { HinweisZeigen(HinweisText(nummer)); }

void frmBemessungenGemeinde::reiterGewaehlt(int reiter)
{
    if (!m_geladen)
        return;
    // Tab 0 gives hint 1, tab 2 gives hint 3, matching the numbers in HinweisText.
    HinweisSetzen(reiter + 1);
    if (reiter == 2)
        ausleihungenEinrichten();
}

Bemessungslisten::Zeitraum frmBemessungenGemeinde::zeitraum() const
{
    // When the whole year is ticked the month fields hold 1 and 12, put there by
    // ganzesJahrGeklickt, so the range and the flag agree.
    Bemessungslisten::Zeitraum z;
    z.jahr = gAbrechnungsjahr;
    // Read after the action's check (Feldwert::Pruefen): a month not taken counts as none.
    z.vonMonat = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtVonMonat), m_txtVonMonat));
    z.bisMonat = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtBisMonat), m_txtBisMonat));
    z.ganzesJahr = m_chkGanzesJahr->isChecked();
    return z;
}

Bemessungslisten::Gemeinde frmBemessungenGemeinde::gewaehlteGemeinde() const
{
    // Without a data row the result is an empty Gemeinde. Otherwise it is rebuilt from the texts
    // of the selected row, so the columns must stay in the order name, postal code, account
    // number.
    if (!hatDatenzeile(m_fgrGemeinden))
        return {};
    const int r = aktuelleZeile(m_fgrGemeinden);
    return {m_fgrGemeinden->TextMatrix(r, 0), m_fgrGemeinden->TextMatrix(r, 1), m_fgrGemeinden->TextMatrix(r, 2)};
}

void frmBemessungenGemeinde::BemessungenLesen()
{
    // Nothing is read from a month or firm a field did not take: the field says why.
    for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat, m_txtBetrieb})
        if (!Feldwert::Pruefen(f))
            return;
    // Greyed as soon as the fields are accepted: reading the same selection again would bring
    // nothing new. LesenPruefen enables it after the next change.
    m_cmdLesen->setEnabled(false);
    if (!hatDatenzeile(m_fgrGemeinden))
        return;
    basLohn::MauszeigerSetzen(11);
    const QString schluessel = gewaehlteGemeinde().schluessel();
    const Bemessungslisten::Zeitraum z = zeitraum();
    // Zero or a negative number both arrive as 0.
    const int betrieb = std::max(0, int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtBetrieb), m_txtBetrieb)));
    std::vector<QStringList> zeilen;
    const bool gelesen = basFehler::Abgesichert(kSchritt, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        // Filled for the whole year only. For a range of months the empty map is passed on, so
        // GemeindeMonat has no correction to apply.
        std::map<int, double> korrektur;
        if (z.ganzesJahr)
            korrektur = Bemessungslisten::UBahnKorrektur(db, schluessel, z.jahr, betrieb);
        // Liste gets its data through a function that fetches one month. That function borrows db,
        // schluessel and korrektur by reference, so the list has to be built while they exist,
        // inside this block; zeilen is declared outside to carry the result out.
        zeilen = Bemessungslisten::Liste(
            z, 2,
            [&](int monat) { return Bemessungslisten::GemeindeMonat(db, schluessel, z.jahr, monat, betrieb, korrektur); },
            &basStammdaten::DNNummerUndName, Bemessungslisten::GemeindeArt());
    });
    // A failed read empties the list, so rows of the previous municipality or period do not remain
    // under the new selection.
    basScrolllisten::ZeilenSetzen(m_fgrBem, gelesen ? zeilen : std::vector<QStringList>{});
    m_cmdDrucken->setEnabled(true);
    basLohn::MauszeigerSetzen(0);
}

void frmBemessungenGemeinde::LesenPruefen()
{
    // A month its field does not take enables and disables nothing: "Lesen" names the field.
    const std::optional<qint64> von = Feldwert::Ganzzahl(m_txtVonMonat);
    const std::optional<qint64> bis = Feldwert::Ganzzahl(m_txtBisMonat);
    if (!m_geladen || !von || !bis)
        return;
    // The list on screen no longer belongs to the fields, so it must not be printed under their
    // period; BemessungenLesen enables printing again.
    m_cmdDrucken->setEnabled(false);
    // 3 to 5 and 4 to 4 enable the button, 5 to 3 and 0 to 5 do not. December as upper limit is
    // not tested here.
    m_cmdLesen->setEnabled(*von > 0 && *von <= *bis);
}

void frmBemessungenGemeinde::ganzesJahrGeklickt()
{
    // While a month stands refused the box changes nothing: it goes back and names the field (the
    // other month filled in would make a period the clerk never typed).
    if (!Feldwert::KlickPruefen(m_chkGanzesJahr, {m_txtVonMonat, m_txtBisMonat}))
        return;
    // Unticking restores the payroll month, not the range typed before: with payroll month 5, a
    // typed 2 to 4 becomes 1 to 12 when ticked and 5 to 5 when unticked. The fields are locked
    // while ticked so that they cannot drift from the flag.
    const bool jahr = m_chkGanzesJahr->isChecked();
    m_txtVonMonat->setText(jahr ? QStringLiteral("1") : QString::number(gAbrechnungsmonat));
    m_txtBisMonat->setText(jahr ? QStringLiteral("12") : QString::number(gAbrechnungsmonat));
    m_txtVonMonat->setEnabled(!jahr);
    m_txtBisMonat->setEnabled(!jahr);
    // Each setText above may already have run this check on a half-changed pair such as 1 to 5;
    // this call judges the finished one.
    LesenPruefen();
}

void frmBemessungenGemeinde::drucken()
{
    // The print's title names the period of the fields: only one they took. Nor does the list go to
    // paper while a leasing base stands refused: the clerk takes the printed bases for complete.
    if (!Feldwert::Pruefen({m_txtVonMonat, m_txtBisMonat, m_txtBetrieb, m_txtAngestellte, m_txtArbeiter}))
        return;
    m_cmdDrucken->setEnabled(false);
    // The destructor enables the button on leaving the function, even when printing throws: the
    // caller runs drucken inside Abgesichert, and an exception would skip a plain statement at the
    // end.
    struct Freigabe {
        QPushButton* k;
        ~Freigabe() { k->setEnabled(true); }
    } freigabe{m_cmdDrucken};
    const Bemessungslisten::Druck d =
        Bemessungslisten::Druckauftrag(Bemessungslisten::GemeindeTitel(gewaehlteGemeinde()), Bemessungslisten::kGemeindeLayout,
                                       zeitraum(), Feldwert::Geprueft(Feldwert::Text(m_txtVonMonat), m_txtVonMonat));
    const frmDrucke::Textfeld leer{};
    const frmDrucke::Auslassen keine{};
    // Prints the rows as they stand in the grid, without reading the bases again. The title and
    // period come from the current fields, which is why LesenPruefen greys the button after a
    // change.
    frmDrucke::Scrollliste(*m_fgrBem, d.layout, d.ueberschriften, leer, 0, keine, leer, d.sonderfall, 0);
    // The focus returns to the list only while its page is in front; on another page the list is
    // not visible.
    if (m_tab->currentIndex() == 0)
        m_fgrBem->setFocus();
}

// ---- Zugehörigkeiten: the apprentices

void frmBemessungenGemeinde::lehrlingeGeklickt()
{
    if (m_chkLehrlinge->isChecked()) {
        // The two changes exclude each other. The other box is unticked first, so its handler
        // takes the clearing branch and does not call back into this one.
        if (m_chkAendern->isChecked()) {
            m_chkAendern->setChecked(false);
            abaendernGeklickt();
        }
        // Two rows mean the heading and a single account: there is nothing to choose, so it is
        // filled in. With several accounts the clerk picks one by double-click.
        if (m_fgrLohnkonten->Rows() == 2) {
            m_txtPLZ->setText(m_fgrLohnkonten->TextMatrix(1, 0));
            m_txtKontonummer->setText(m_fgrLohnkonten->TextMatrix(1, 1));
        }
    } else {
        m_txtPLZ->setText(QString());
        m_txtKontonummer->setText(QString());
    }
    LehrlingeAenderungPruefen();
}

void frmBemessungenGemeinde::LehrlingeAenderungPruefen()
{
    // Only the postal code is required; an account without a number can be chosen as well.
    m_cmdAenderungLehrlinge->setEnabled(!m_txtPLZ->txtText().isEmpty() && m_chkLehrlinge->isChecked());
}

void frmBemessungenGemeinde::lehrlingeAendern()
{
    // The key is postal code and account number joined without a separator: "1010" and "12345"
    // give "101012345".
    const QString schluessel = m_txtPLZ->txtText() + m_txtKontonummer->txtText();
    Zugehoerigkeiten::Ergebnis r;
    if (!Zugehoerigkeiten::MitMeldungenDurchfuehren(Zugehoerigkeiten::Lehrlinge(gAbrechnungsjahr, schluessel), kSchritt, r))
        return;
    vb::MsgBox(Zugehoerigkeiten::LehrlingeErledigt(), vb::vbExclamation);
    // setChecked does not emit clicked, so the handler is called by hand. It empties both fields
    // and thereby greys the button, and the same deletion cannot be started twice by accident. The
    // window stays open.
    m_chkLehrlinge->setChecked(false);
    lehrlingeGeklickt();
}

// ---- Zugehörigkeiten: moving the months to another account

void frmBemessungenGemeinde::abaendernGeklickt()
{
    const bool an = m_chkAendern->isChecked();
    if (an && m_chkLehrlinge->isChecked()) {
        m_chkLehrlinge->setChecked(false);
        lehrlingeGeklickt();
    }
    // The element type is spelled out because the list mixes text boxes and labels, from which the
    // compiler cannot deduce a common pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{m_txtAufPLZ, m_txtAufKontonummer, m_txtVonMonat2, m_txtBisMonat2,
                                                       m_lblDurchfuehren, m_lblNur})
        w->setEnabled(an);
    // The firm can be narrowed down only where several firms exist, even while the change is
    // ticked.
    m_txtBetriebKorr->setEnabled(an && basFirmenstammdaten::MehrereBetriebe());
    if (an) {
        // Comes after the loop that enables the field, since Qt gives no focus to a disabled
        // widget.
        m_txtAufPLZ->setFocus();
        if (m_fgrLohnkonten->Rows() == 2) {
            m_txtVonPLZ->setText(m_fgrLohnkonten->TextMatrix(1, 0));
            m_txtVonKontonummer->setText(m_fgrLohnkonten->TextMatrix(1, 1));
        }
    } else {
        // A field that does not take its text keeps it as typed: the program writes nothing over it.
        for (OrvTextBox* f : {m_txtVonPLZ, m_txtVonKontonummer, m_txtAufPLZ, m_txtAufKontonummer, m_txtVonMonat2,
                              m_txtBisMonat2})
            if (Feldwert::Angenommen(f))
                f->setText(QString());
    }
    // Needed even though some setText calls have run the check already: the "von" fields are not
    // connected to it, and their content counts as well.
    AenderungPruefen();
}

void frmBemessungenGemeinde::kontoDoppelklick()
{
    if (!hatDatenzeile(m_fgrLohnkonten))
        return;
    const int r = aktuelleZeile(m_fgrLohnkonten);
    // The ticked box decides where the account goes: to the apprentices' fields if theirs is
    // ticked, otherwise to the source fields of the move.
    if (m_chkLehrlinge->isChecked()) {
        m_txtPLZ->setText(m_fgrLohnkonten->TextMatrix(r, 0));
        m_txtKontonummer->setText(m_fgrLohnkonten->TextMatrix(r, 1));
        LehrlingeAenderungPruefen();
        return;
    }
    m_txtVonPLZ->setText(m_fgrLohnkonten->TextMatrix(r, 0));
    m_txtVonKontonummer->setText(m_fgrLohnkonten->TextMatrix(r, 1));
    // The source fields have no Change connection, so the button is judged here explicitly.
    AenderungPruefen();
}

void frmBemessungenGemeinde::firmaDoppelklick()
{
    // The firm data supply only the target of a move, whose fields are locked until the box is
    // ticked.
    if (!hatDatenzeile(m_fgrFirmenstammdaten) || !m_chkAendern->isChecked())
        return;
    // Postal code and account number are columns 2 and 3 in this grid, after firm number and name.
    // No check is called afterwards, as the target fields trigger AenderungPruefen through their
    // Change signal.
    const int r = aktuelleZeile(m_fgrFirmenstammdaten);
    // A number the clerk typed and its field refused stays as typed, marked: nothing is written over it.
    if (Feldwert::Angenommen(m_txtAufPLZ))
        m_txtAufPLZ->setText(m_fgrFirmenstammdaten->TextMatrix(r, 2));
    if (Feldwert::Angenommen(m_txtAufKontonummer))
        m_txtAufKontonummer->setText(m_fgrFirmenstammdaten->TextMatrix(r, 3));
}

void frmBemessungenGemeinde::AenderungPruefen()
{
    // A number a field does not take enables and disables nothing: the button stays as it was, and
    // pressed it names the field (greyed, it would leave the clerk without a word why).
    for (const OrvTextBox* f : {m_txtAufPLZ, m_txtAufKontonummer, m_txtVonMonat2, m_txtBisMonat2})
        if (!Feldwert::Angenommen(f))
            return;
    // The rule for a complete change lies in Zugehoerigkeiten; it receives the raw texts,
    // including empty months.
    m_cmdAendern->setEnabled(Zugehoerigkeiten::GemeindeAenderungPruefen(
        m_txtVonPLZ->txtText(), m_txtVonKontonummer->txtText(), m_txtAufPLZ->txtText(), m_txtAufKontonummer->txtText(),
        m_txtVonMonat2->txtText(), m_txtBisMonat2->txtText()));
}

void frmBemessungenGemeinde::aendern()
{
    // No account is moved by a number a field did not take: the field is named.
    if (!Feldwert::Pruefen({m_txtAufPLZ, m_txtAufKontonummer, m_txtVonMonat2, m_txtBisMonat2, m_txtBetriebKorr}))
        return;
    const std::optional<QString> vonMonat = Feldwert::Text(m_txtVonMonat2);
    const std::optional<QString> bisMonat = Feldwert::Text(m_txtBisMonat2);
    const std::optional<QString> betriebKorr = Feldwert::Text(m_txtBetriebKorr);
    // The optionals are tested once more although the fields have just passed, because they are
    // dereferenced below.
    if (!vonMonat || !bisMonat || !betriebKorr)
        return;
    const QString alt = m_txtVonPLZ->txtText() + m_txtVonKontonummer->txtText();
    const QString neu = m_txtAufPLZ->txtText() + m_txtAufKontonummer->txtText();
    // Only the new key is tested. The old one comes from the account grid, not from typing. On
    // refusal nothing has been changed and the window stays open for a correction.
    if (!Personalausleihungen::SchluesselZulaessig(neu)) {
        vb::MsgBox(Zugehoerigkeiten::UnzulaessigeZeichen(), vb::vbExclamation);
        return;
    }
    // As in Visual Basic, Val gives 0 for an empty text, so months and firm left blank are passed
    // on as 0.
    const int von = int(vb::Val(*vonMonat));
    const int bis = int(vb::Val(*bisMonat));
    const int betrieb = int(vb::Val(*betriebKorr));
    Zugehoerigkeiten::Ergebnis r;
    if (!Zugehoerigkeiten::MitMeldungenDurchfuehren(Zugehoerigkeiten::Gemeinde(gAbrechnungsjahr, alt, neu, von, bis, betrieb),
                                                   kSchritt, r))
        return;
    vb::MsgBox(Zugehoerigkeiten::GemeindeErledigt(r.zeilen), vb::vbExclamation);
    // The lists are stale now; closing saves the leasing records first when they changed.
    close();
}

// ---- Ausleihungen

void frmBemessungenGemeinde::ausleihungenEinrichten()
{
    // The empty municipality grid stands for "not loaded yet". Once it has rows, a later visit to
    // the page skips the loading, which would otherwise replace records noted in the meantime with
    // the stored ones.
    if (!hatDatenzeile(m_fgrGemeinden2)) {
        std::vector<QStringList> gemeinden;
        for (int r = 1; r < m_fgrGemeinden->Rows(); ++r)
            gemeinden.push_back({m_fgrGemeinden->TextMatrix(r, 0), m_fgrGemeinden->TextMatrix(r, 1),
                                 m_fgrGemeinden->TextMatrix(r, 2), QString()});
        basScrolllisten::ZeilenSetzen(m_fgrGemeinden2, gemeinden);
        // Keeps the records as they were when loaded. Noting and deleting touch the grid only, so
        // that ausleihungenSpeichern can hand over both the old and the new state.
        m_gezeigt = Personalausleihungen::DesMonats(gPersonalausleihungen, gAbrechnungsmonat, gAbrechnungsjahr);
        std::vector<QStringList> saetze;
        // Splits the joined key again: "101012345" becomes "1010" and "12345". The amounts are
        // whole cents and are formatted for display here; ausleihungenDesGitters turns both back.
        for (const Personalausleihungen::Ausleihung& s : m_gezeigt)
            saetze.push_back({s.schluessel.left(4), s.schluessel.mid(4), basLohn::CentFormatieren(QString::number(s.angestellte)),
                              basLohn::CentFormatieren(QString::number(s.arbeiter)), QString()});
        basScrolllisten::ZeilenSetzen(m_fgrAusleihungen, saetze);
    }
    if (hatDatenzeile(m_fgrAusleihungen)) {
        m_cmdLoeschen->setEnabled(true);
        if (m_txtAngestellte->isEnabled())
            m_txtAngestellte->setFocus();
    }
}

void frmBemessungenGemeinde::vormerken()
{
    // No base is noted from an amount a field did not take: the field is named.
    if (!Feldwert::Pruefen({m_txtAngestellte, m_txtArbeiter}))
        return;
    const std::optional<QString> angestellteText = Feldwert::Text(m_txtAngestellte);
    const std::optional<QString> arbeiterText = Feldwert::Text(m_txtArbeiter);
    if (!angestellteText || !arbeiterText)
        return;
    if (!hatDatenzeile(m_fgrGemeinden2))
        return;
    // The account comes from the municipality grid on this page, not from the selected row of the
    // leasing records.
    const int zeile = aktuelleZeile(m_fgrGemeinden2);
    const QString plz = m_fgrGemeinden2->TextMatrix(zeile, 1);
    const QString konto = m_fgrGemeinden2->TextMatrix(zeile, 2);
    if (!Personalausleihungen::SchluesselZulaessig(plz + konto)) {
        vb::MsgBox(Zugehoerigkeiten::UnzulaessigeZeichen(), vb::vbExclamation);
        return;
    }
    m_ausleihungenGeaendert = true;
    // Whole cents in 64 bits: an amount of eleven characters never overflows.
    const int64_t angestellte = basLohn::TextInCent(*angestellteText);
    const int64_t arbeiter = basLohn::TextInCent(*arbeiterText);
    // 0 means not found, which is unambiguous because row 0 is the heading. The search stops at
    // the first match, so an account keeps a single row when it is noted again.
    int gefunden = 0;
    for (int r = 1; r < m_fgrAusleihungen->Rows() && gefunden == 0; ++r)
        if (m_fgrAusleihungen->TextMatrix(r, 0) == plz && m_fgrAusleihungen->TextMatrix(r, 1) == konto)
            gefunden = r;
    // One amount other than zero is enough to keep a record. Both replace the old values and are
    // not added: an account at 500 noted with 200 then shows 200. Two zeros remove the account's
    // row, or do nothing if it has none.
    if (angestellte != 0 || arbeiter != 0) {
        if (gefunden == 0) {
            // Appends an empty row, whose index is then Rows() - 1; the cells are filled below,
            // together with those of an existing row.
            m_fgrAusleihungen->AddItem(QString());
            gefunden = m_fgrAusleihungen->Rows() - 1;
        }
        m_fgrAusleihungen->setTextMatrix(gefunden, 0, plz);
        m_fgrAusleihungen->setTextMatrix(gefunden, 1, konto);
        m_fgrAusleihungen->setTextMatrix(gefunden, 2, basLohn::CentFormatieren(QString::number(angestellte)));
        m_fgrAusleihungen->setTextMatrix(gefunden, 3, basLohn::CentFormatieren(QString::number(arbeiter)));
    } else if (gefunden > 0) {
        // The last data row is removed by cutting the grid back to its heading, because a FlexGrid
        // refuses RemoveItem for the last row that is not fixed.
        if (m_fgrAusleihungen->Rows() == 2)
            m_fgrAusleihungen->setRows(1);
        else
            m_fgrAusleihungen->RemoveItem(gefunden);
    }
    m_txtAngestellte->setText(QString());
    m_txtArbeiter->setText(QString());
    // Noted: the emptied fields are the window's own again.
    EingabestandFesthalten();
    // The field is disabled when gBetrieb is 0 and then cannot take the focus.
    if (m_txtAngestellte->isEnabled())
        m_txtAngestellte->setFocus();
    m_cmdLoeschen->setEnabled(true);
}

void frmBemessungenGemeinde::eintragungenLoeschen()
{
    m_cmdLoeschen->setEnabled(false);
    // Empties the grid alone. The stored records remain until the window closes, when the flag
    // makes the save run with an empty list.
    m_ausleihungenGeaendert = true;
    m_fgrAusleihungen->setRows(1);
    m_fgrAusleihungen->setHighLight(0);
}

std::vector<Personalausleihungen::Ausleihung> frmBemessungenGemeinde::ausleihungenDesGitters() const
{
    std::vector<Personalausleihungen::Ausleihung> r;
    // Starts after the heading. The grid is the only place that holds the noted records, so the
    // key and the cents are recovered from its texts, with the payroll month and year added to
    // each record.
    for (int z = 1; z < m_fgrAusleihungen->Rows(); ++z)
        r.push_back({gAbrechnungsmonat, gAbrechnungsjahr,
                     m_fgrAusleihungen->TextMatrix(z, 0) + m_fgrAusleihungen->TextMatrix(z, 1),
                     basLohn::TextInCent(m_fgrAusleihungen->TextMatrix(z, 2)),
                     basLohn::TextInCent(m_fgrAusleihungen->TextMatrix(z, 3))});
    return r;
}

bool frmBemessungenGemeinde::ausleihungenSpeichern()
{
    // Nothing noted or deleted counts as success, so closing goes ahead without touching the
    // storage.
    if (!m_ausleihungenGeaendert)
        return true;
    const bool gelungen = basFehler::Abgesichert(kSchritt, [this] {
        // Passes the records as loaded and as they stand now. The function at the end lets
        // Speichern put a question to the clerk; only Yes returns true, and No is the preset
        // button, so a hasty Enter does not agree.
        Personalausleihungen::Speichern(gAbrechnungsmonat, gAbrechnungsjahr, m_gezeigt, ausleihungenDesGitters(), [] {
            return vb::MsgBox(Personalausleihungen::AnAndererStationGeaendert(),
                              vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes;
        });
    });
    // After a failure the flag stays set, so the next attempt to close tries to save again.
    if (gelungen)
        m_ausleihungenGeaendert = false;
    return gelungen;
}

void frmBemessungenGemeinde::closeEvent(QCloseEvent* e)
{
    // A failed save keeps the window open with the records, so that nothing typed is lost.
    if (!ausleihungenSpeichern()) {
        e->ignore();
        return;
    }
    // The base class gets its turn only after the save. The close() at the end of aendern takes
    // this path too.
    OrvFormular::closeEvent(e);
}
