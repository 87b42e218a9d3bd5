/*
 * Builds the payroll payment window with its five tabs, wires the controls and fills them from the
 * stored settings, the bank lines and the two payee lists. Construction runs in a fixed order:
 * pages first, then the signal connections, then the load, so handlers already fire while the load
 * sets values. Two flags hold them back: m_fensterBereit keeps loaded values from being written
 * back as user choices, and m_geladen keeps the tab handler still until the load has ended. The
 * user marks payees on tab 0, and the main button then opens either the transfer list or the
 * payment slips. Settings travel through gDivDaten and gVerzeichnisse, which live outside the
 * window.
 */
#include "monthend/Fenster/frmUeberweisung.h"

#include "Steuerelemente/Eingabezeile.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "monthend/Bankenverzeichnis.h"
#include "monthend/Ueberweisungsvorgaben.h"
#include "monthend/Zahlungslauf.h"
#include "platform/Druckflaeche.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <optional>

using namespace Ueberweisungsvorgaben;
using Zahlungsempfaenger::Liste;

namespace {

// Narrow literals with umlauts are UTF-8 bytes; decoding them explicitly keeps the text
// independent of the local encoding.
QString U(const char* t) { return QString::fromUtf8(t); }

// Each "|" starts a new column and the leading character gives its alignment. The order is a
// contract with the code that reads the grid: 0 number, 1 name, 2 address, 3 amount, 4 purpose, 5
// mark. sortierungAnwenden, for one, picks columns 0 and 1 by index, so moving a column means
// changing its readers as well.
const QString kFormatUeberw = QStringLiteral(
    "^DN-Nr. |<Zu- und Vorname                         |<Anschrift                                    |>Zahlbetrag         "
    "|<Text (falls nicht Verw.Zweck)  |^Ja/Nein?|");
// The first four columns stand in the same order as in the transfer list, so the amount is column
// 3 in both grids; purpose and mark have no counterpart here.
const QString kFormatBar = QStringLiteral(
    "^DN-Nr. |<Zu- und Vorname                                       |<Anschrift                                        "
    "                                   |>Zahlbetrag              |");

} // namespace

// The order of the steps matters: the connecting methods need the controls that seitenAnlegen
// creates, and laden comes after them so that check boxes it sets also bring their dependent
// controls into line.
frmUeberweisung::frmUeberweisung(QWidget* eltern) : OrvFormular(eltern)
{
    basLohn::MauszeigerSetzen(11);
    gVerzeichnisAufrufer = 2;
    seitenAnlegen();
    optionenVerbinden();
    listenVerbinden();
    bankenVerbinden();
    ausgabeVerbinden();
    zahlscheineVerbinden();
    laden();
    // The bank line being edited is the input a way out asks about; the line's number chooses it.
    EingabeVerfolgen({m_bankfelder[0], m_bankfelder[1], m_bankfelder[2], m_bankfelder[3], m_bankfelder[4]});
    basLohn::MauszeigerSetzen(0);
}

frmUeberweisung::~frmUeberweisung()
{
    // Focus changes go on while the widget below is being taken down (hiding it moves the focus);
    // they must no longer reach this window's members.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// Creates the controls page by page through the builder, which places each one after the one
// before, so the order of the calls is the layout. Each Gruppe is closed by its own Ende; a
// missing one would put the following controls into the wrong group. The pages get their index
// from the order of the Seite calls, and laden, reiterGewechselt, hauptknopf and eventFilter
// address them by these numbers 0 to 4.
void frmUeberweisung::seitenAnlegen()
{
    Formularaufbau a(this, QStringLiteral("frmÜberweisung"), U(kTitel), QStringLiteral("7400<10680<#8000<11000<#"));
    m_tab = a.Reiter(QStringLiteral("tabÜberw"), {}, true);

    // ---- 0 "&Überweisung"
    a.Seite(U("&Überweisung"));
    m_txtMonat = a.Feld(QStringLiteral("txtMonat"), QStringLiteral("Monat"), vbEingabeNormal, 2, {.tag = QStringLiteral("Monat")});
    m_cmdLesen = a.Knopf(QStringLiteral("cmdLesen"), QStringLiteral("&Lesen"));
    a.Gruppe(QStringLiteral("fraAuswahl"), QString());
    m_chkAbrechnungen = a.Kontrollkaestchen(QStringLiteral("chkAbrechnungen"), QStringLiteral("nur lfd.Abr. anzeigen"));
    m_chkNurSZ = a.Kontrollkaestchen(QStringLiteral("chkNurSZ"), QStringLiteral("nur SZ-Abrechnungen anzeigen "));
    m_chkAlleDN = a.Kontrollkaestchen(QStringLiteral("chkAlleDN"), QStringLiteral("nicht abger. DN anzeigen (z.B. f. Akonto)"));
    // Starts disabled and hidden. laden shows it from program year 2006 on, and ticking
    // m_chkAlleDN enables it, so both conditions must hold before it can be used.
    m_chkAkonto = a.Kontrollkaestchen(QStringLiteral("chkAkonto"), QStringLiteral("bei nicht abgerechneten DN Akonto aus Stammdaten lesen"),
                                      {.aktiviert = false, .sichtbar = false});
    m_chkWiederholen = a.Kontrollkaestchen(QStringLiteral("chkWiederholen"), U("Beträge lt. Nettoliste einlesen"),
                                           {.hinweis = Hinweis(22)});
    a.NaechsteSpalte();
    m_optAlleDN = a.Optionsfeld(QStringLiteral("optAlleDN"), QStringLiteral("&alle DN"), {.wert = true});
    m_optArbeiter = a.Optionsfeld(QStringLiteral("optArbeiter"), QStringLiteral("nur A&rbeiter"));
    m_optAngestellte = a.Optionsfeld(QStringLiteral("optAngestellte"), QStringLiteral("nur An&gest."));
    a.Ende();
    m_fgrUeberw = a.Gitter(U("fgrÜberw"), {});
    m_fgrUeberw->setFormatString(kFormatUeberw);
    a.Bezeichnung(QStringLiteral("lblSumme2"), QStringLiteral("Summe:"));
    m_lblSumme = a.Bezeichnung(QStringLiteral("lblSumme"), QString());
    m_fraJaNein = a.Gruppe(QStringLiteral("fraJaNein"), QStringLiteral("Überweisen:"));
    m_optJa = a.Optionsfeld(QStringLiteral("optJa"), QStringLiteral("Alle &Ja"), {.wert = true, .hinweis = Hinweis(5)});
    m_optNein = a.Optionsfeld(QStringLiteral("optNein"), QStringLiteral("&Nein"), {.hinweis = Hinweis(5)});
    a.Ende();
    m_chkZahlschein = a.Kontrollkaestchen(QStringLiteral("chkZahlschein"), U("&Zahlscheindruck anstelle von Überweisungen"),
                                          {.hinweis = Hinweis(20)});
    m_fraVorgaben = a.Gruppe(QStringLiteral("fraVorgaben"), QString());
    m_txtAusstellungsdatum = a.Feld(QStringLiteral("txtAusstellungsdatum"), QStringLiteral("Ausstellungs&datum"), vbEingabeNormal, 10,
                                    {.hinweis = Hinweis(13), .tag = QStringLiteral("Datum")});
    m_txtAbbuchungsdatum = a.Feld(QStringLiteral("txtAbbuchungsdatum"), QStringLiteral("Abbuchung&sdatum"), vbEingabeNormal, 10,
                                  {.hinweis = Hinweis(9), .tag = QStringLiteral("Datum")});
    m_txtVerwendungszweck = a.Feld(QStringLiteral("txtVerwendungszweck"), QStringLiteral("Verw.Zweck"), vbEingabeNormal, 25,
                                   {.hinweis = Hinweis(26), .tag = QStringLiteral("Datenausgabe2")});
    m_optAlphabetisch = a.Optionsfeld(QStringLiteral("optAlphabetisch"), QStringLiteral("al&ph.,"), {.wert = true});
    m_optSortierenNachDNNr = a.Optionsfeld(QStringLiteral("optSortierenNachDNNr"), QStringLiteral("nach DN-Nr. sor&tiert"));
    a.NaechsteSpalte();
    m_fgrBankAuswaehlen = a.Gitter(U("fgrBankAuswählen"), {});
    m_fgrBankAuswaehlen->setFormatString(QStringLiteral("<Name der Bank           |<BLZ    |<Kto.Nr.     |"));
    m_lblWelcheBank = a.Bezeichnung(QStringLiteral("lblWelcheBank"), QString());
    a.Ende();
    // Starts disabled; DurchfuehrenFreigeben decides when it may be pressed. The caption given
    // here is the one for the transfer file and changes with the slip check box.
    m_cmdErstellen = a.Knopf(U("cmdÜberweisungslisteErstellen"), HauptknopfBeschriftung(false), {.aktiviert = false});

    // ---- 1 "&Barauszahlung"
    a.Seite(QStringLiteral("&Barauszahlung"));
    m_fgrBar = a.Gitter(QStringLiteral("fgrBar"), {});
    m_fgrBar->setFormatString(kFormatBar);
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    m_cmdAlsBezahltVermerken1 = a.Knopf(QStringLiteral("cmdAlsBezahltVermerken1"), QStringLiteral("Als ausbe&zahlt vermerken"),
                                        {.aktiviert = false});

    // ---- 2 "Überweis&ungsliste"
    a.Seite(U("Überweis&ungsliste"));
    // The group starts hidden, as does the one on the slip tab: reiterGewechselt shows it when its
    // tab comes to the front.
    m_fraUeberweisungsliste = a.Gruppe(U("fraÜberweisungsliste"), QString(), {.sichtbar = false});
    m_txtVerzeichnis = a.Feld(QStringLiteral("txtVerzeichnis"), QStringLiteral("Verzeichnis"), vbEingabeNormal, 100,
                              {.tag = QStringLiteral("Verz")});
    m_txtDateiname = a.Feld(QStringLiteral("txtDateiname"), QStringLiteral("Dateiname"), vbEingabeNormal, 35,
                            {.tag = QStringLiteral("Dateiname")});
    m_chkAbrechnungInEDIAusgeben = a.Kontrollkaestchen(QStringLiteral("chkAbrechnungInEDIAusgeben"), QStringLiteral("Abrechnung mit ausgeben"),
                                                       {.sichtbar = false});
    m_cmdLaufwerkVerzeichnis = a.Knopf(QStringLiteral("cmdLaufwerkVerzeichnis"), U("&Verzeichnis ändern"));
    m_cmdAusgeben = a.Knopf(QStringLiteral("cmdAusgeben"), QStringLiteral("Datei &erstellen u. als überwiesen vermerken"),
                            {.hinweis = Hinweis(2)});
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"));
    // The preview of the transfer list fills the room the group leaves.
    m_dru->setMinimumHeight(260);
    m_dru->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    a.Ende();
    m_cmdListeDrucken = a.Knopf(U("cmdÜberweisungslisteDrucken"), QStringLiteral("Dru&cken"), {.hinweis = Hinweis(3)});
    m_cmdAbbrechen = a.Knopf(U("cmdAbbrechenÜberw"), QStringLiteral("Abbrec&hen"));

    // ---- 3 "Zahlscheine"
    a.Seite(QStringLiteral("Zahlscheine"));
    m_fraZahlscheine = a.Gruppe(QStringLiteral("fraZahlscheine"), QString(), {.sichtbar = false});
    m_comDrucker = a.Auswahl(QStringLiteral("comDrucker"), QStringLiteral("Drucker: "), {}, {.hinweis = Hinweis(15)});
    m_comPapiergroesse = a.Auswahl(U("comPapiergröße"), U("Papiergröße:"), {}, {.hinweis = Hinweis(15)});
    m_comPapierzufuhr = a.Auswahl(QStringLiteral("comPapierzufuhr"), QStringLiteral("Papierzufuhr:"), {}, {.hinweis = Hinweis(15)});
    a.Bezeichnung(QStringLiteral("lblAusrichtung"), QStringLiteral("Zahlscheine sind im Drucker wie folgt eingelegt:"));
    m_optHochformat = a.Optionsfeld(QStringLiteral("optHochformat"), QStringLiteral("im Hochformat"), {.wert = true, .hinweis = Hinweis(14)});
    m_optQuerformat = a.Optionsfeld(QStringLiteral("optQuerformat"), QStringLiteral("im Querformat"), {.hinweis = Hinweis(14)});
    m_txtRandLinks = a.Feld(QStringLiteral("txtRandLinks"), QStringLiteral("Rand links"), vbEingabeNormal, 3,
                            {.hinweis = Hinweis(16), .tag = QStringLiteral("Z200")});
    m_txtRandOben = a.Feld(QStringLiteral("txtRandOben"), QStringLiteral("Rand oben"), vbEingabeNormal, 6,
                           {.hinweis = Hinweis(16), .tag = QStringLiteral("B200")});
    a.NaechsteSpalte();
    m_chkCodierzeile = a.Kontrollkaestchen(QStringLiteral("chkCodierzeile"), QStringLiteral("Codierzeile (am Zahlschein ganz unten) drucken"),
                                           {.hinweis = Hinweis(18)});
    m_chkDienstgeber = a.Kontrollkaestchen(QStringLiteral("chkDienstgeber"), QStringLiteral("Dienstgeber und Anschrift nicht anschreiben"));
    m_lblZahlscheine5 = a.Bezeichnung(QStringLiteral("lblZahlscheine5"), QString());
    m_lblZahlscheine5->setWordWrap(true);
    a.Bezeichnung(QStringLiteral("lblZahlscheine3"), QStringLiteral("Bedrucken:"));
    m_cmdProbedruck = a.Knopf(QStringLiteral("cmdProbedruck"), QStringLiteral("&Probedruck"), {.hinweis = Hinweis(17)});
    m_cmdZahlscheindruck = a.Knopf(QStringLiteral("cmdZahlscheindruck"), QStringLiteral("&Alle Zahlscheine drucken"),
                                   {.hinweis = Hinweis(17)});
    m_dru2 = a.Steuerelement(new Drucker, QStringLiteral("dru2"));
    // This second print control is kept one pixel high, so it takes practically no room on the
    // page, unlike the preview on the tab before.
    m_dru2->setFixedHeight(1);
    a.Ende();
    a.Bezeichnung(QStringLiteral("lblZahlscheine4"), U("Vormerkungen löschen (erst wenn alle Zahlscheine ausgedruckt sind!):"));
    m_cmdAlsBezahltVermerken0 = a.Knopf(QStringLiteral("cmdAlsBezahltVermerken0"), U("Als überwiesen vormerken"), {.aktiviert = false});

    // ---- 4 "Vorgaben"
    a.Seite(QStringLiteral("Vorgaben"));
    m_fraVerzeichnisDatenausgabe = a.Gruppe(QStringLiteral("fraVerzeichnisDatenausgabe"), QStringLiteral("Vorgesehene Bank(en):"),
                                            {.sichtbar = false});
    m_fgrVorgeseheneBanken = a.Gitter(QStringLiteral("fgrVorgeseheneBanken"), {}, {.hinweis = Hinweis(27)});
    m_fgrVorgeseheneBanken->setFormatString(QStringLiteral(
        "<Name der Bank            |<BLZ     |<Kontonummer   |<Bankkennung         |<Absenderkennung                   |"));
    m_txtZeile = a.Feld(QStringLiteral("txtZeile"), QStringLiteral("Zeile"), vbEingabeNormal, 1, {.tag = QStringLiteral("Z3")});
    a.Bezeichnung(QStringLiteral("lblErgaenzen"), U("ergänzen / korrigieren"));
    // The index order is name, bank code, account, bank identification, sender identification, the
    // same as the columns of the grid above. eventFilter relies on index 3 being the bank
    // identification. All five start disabled.
    m_bankfelder[0] = a.Feld(QStringLiteral("txtName"), QStringLiteral("Bank"), vbEingabeNormal, 25,
                             {.aktiviert = false, .hinweis = Hinweis(12), .tag = QStringLiteral("DATENAUSGABE")});
    m_bankfelder[1] = a.Feld(QStringLiteral("txtBLZ"), QStringLiteral("BLZ"), vbEingabeNormal, 5,
                             {.aktiviert = false, .hinweis = Hinweis(10), .tag = QStringLiteral("Z")});
    m_bankfelder[2] = a.Feld(QStringLiteral("txtKontonummer"), QStringLiteral("Kontonummer"), vbEingabeNormal, 11,
                             {.aktiviert = false, .hinweis = Hinweis(11), .tag = QStringLiteral("Z")});
    m_bankfelder[3] = a.Feld(QStringLiteral("txtBankkennung"), QStringLiteral("Kennung"), vbEingabeNormal, 20,
                             {.aktiviert = false, .hinweis = Hinweis(24), .tag = QStringLiteral("DATENAUSGABE")});
    m_bankfelder[4] = a.Feld(QStringLiteral("txtAbsenderkennung"), QStringLiteral("Absenderkennung"), vbEingabeNormal, 35,
                             {.aktiviert = false, .hinweis = Hinweis(25), .tag = QStringLiteral("DATENAUSGABE")});
    m_cmdVormerken = a.Knopf(QStringLiteral("cmdVormerken"), QStringLiteral("Vormerken"));
    m_chkVersion = a.Kontrollkaestchen(QStringLiteral("chkVersion"), QStringLiteral("Datenausgabe nach neuer STUZZA-Version Stand Mai 2003"));
    a.Ende();
    m_fraBankkennungen = a.Gruppe(QStringLiteral("fraBankkennungen"), QStringLiteral("Bankkennungen:"), {.sichtbar = false});
    m_fgrBanken = a.Gitter(QStringLiteral("fgrBanken"), {}, {.tag = QString::fromLatin1(Bankenverzeichnis::kTag)});
    m_fgrBanken->setFormatString(Bankenverzeichnis::Formatzeile());
    a.Bezeichnung(QStringLiteral("lblBankkennungen1"), U(Bankenverzeichnis::kHinweisDoppelklick))->setWordWrap(true);
    a.Bezeichnung(QStringLiteral("lblBankkennungen2"), U(Bankenverzeichnis::kHinweisUebergeordnet))->setWordWrap(true);
    a.Ende();
    a.Ende();  // tabs
    a.Hilfebox();
    a.Fertig();
    // Its grids ask for little room and its wide rows show only on later tabs: the window opens at
    // the size it was designed for, which the main window's area still bounds.
    resize(size().expandedTo(QSize(980, 660)));
    setWindowTitle(U(kTitel));
    setEnterAlsTab(true);
    // With this set, the Up key moves back to the previous field. eventFilter has to catch Up
    // beforehand in the places where it should walk through a grid instead.
    setHochAlsUmschaltTab(true);
    setEscapeSchliesst(true);

    // The fields are listed by hand: a text field added to the pages gets the input filter only if
    // it is added here too.
    for (OrvTextBox* f : {m_txtMonat, m_txtAusstellungsdatum, m_txtAbbuchungsdatum, m_txtVerwendungszweck, m_txtVerzeichnis,
                          m_txtDateiname, m_txtRandLinks, m_txtRandOben, m_txtZeile, m_bankfelder[0], m_bankfelder[1],
                          m_bankfelder[2], m_bankfelder[3], m_bankfelder[4]})
        basNET::FilterEinhaengen(f);

    // Explicit groups make each set of options exclusive on its own, even where two sets share a
    // parent widget, such as the Ja/Nein pair and others on the same page. Without them, choosing
    // one option could clear an unrelated one. The window is their parent and deletes them.
    auto* gruppeDN = new QButtonGroup(this);
    for (QRadioButton* o : {m_optAlleDN, m_optArbeiter, m_optAngestellte}) gruppeDN->addButton(o);
    auto* gruppeJaNein = new QButtonGroup(this);
    for (QRadioButton* o : {m_optJa, m_optNein}) gruppeJaNein->addButton(o);
    auto* gruppeSort = new QButtonGroup(this);
    for (QRadioButton* o : {m_optAlphabetisch, m_optSortierenNachDNNr}) gruppeSort->addButton(o);
    auto* gruppeFormat = new QButtonGroup(this);
    for (QRadioButton* o : {m_optHochformat, m_optQuerformat}) gruppeFormat->addButton(o);
}

// Fills the window from the globals while the handlers are already connected. Until
// m_fensterBereit is set, slotSpeichern and sortierungAnwenden return at once, so showing a stored
// setting does not store it again. Bank lines and paying bank come before the payee lists, and
// m_geladen is set at the very end.
void frmUeberweisung::laden()
{
    m_txtMonat->setText(QString::number(gAbrechnungsmonat));
    m_tab->setCurrentIndex(0);
    // The output tabs stay locked until hauptknopf opens the one that fits the chosen way of
    // paying.
    m_tab->setTabEnabled(2, false);
    m_tab->setTabEnabled(3, false);
    m_lblZahlscheine5->setText(U(kZahlscheinHinweis1) + U(kZahlscheinHinweis2));
    const QString heute = basLohn::DatumFormatieren(Vorgabedatum(vb::Heute(), gAbrechnungsjahr, gAbrechnungsmonat));
    // Both dates start with the same proposal. Their Change handlers skip the release check here
    // because the window is not ready yet.
    m_txtAusstellungsdatum->setText(heute);
    m_txtAbbuchungsdatum->setText(heute);
    m_chkVersion->setChecked(Gesetzt(kSlotVersion));

    bankzeilenLaden();

    // A printer is proposed only when none is stored and the system has at least one; with no
    // printers installed the setting stays empty.
    if (gDivDaten[kSlotZahlscheindrucker].isEmpty() && !druck::Druckgeraete::Systemdrucker().isEmpty())
        gDivDaten[kSlotZahlscheindrucker] = druck::Druckgeraete::Standard();
    m_chkZahlschein->setChecked(Gesetzt(kSlotZahlschein));
    // toggled fires only when the state really changes, so an unticked box that stays unticked
    // would not set the caption; this line covers both states.
    m_cmdErstellen->setText(HauptknopfBeschriftung(m_chkZahlschein->isChecked()));
    m_chkCodierzeile->setChecked(Gesetzt(kSlotCodierzeile));
    m_chkDienstgeber->setChecked(Gesetzt(kSlotDienstgeber));
    m_chkAbrechnungInEDIAusgeben->setChecked(Gesetzt(kSlotAbrechnung));
    // Alphabetical order is preselected when the page is built, so only the other choice needs
    // setting; the button group then clears the first one.
    if (Gesetzt(kSlotSortierung))
        m_optSortierenNachDNNr->setChecked(true);

    {
        // Clearing and refilling the list would otherwise report changes of selection for printers
        // nobody chose. The block ends with this scope, and the paper lists are then filled once
        // by the explicit call below.
        const QSignalBlocker still(m_comDrucker);
        m_comDrucker->clear();
        const QStringList alle = druck::Druckgeraete::Systemdrucker();
        for (int i = 0; i < alle.size(); ++i)
            m_comDrucker->addItem(alle[i], i);
        // Names are compared without regard to case. When the stored printer is no longer
        // installed, nothing matches and the combo box stays on its first entry, which Qt selects
        // when an empty list receives an item.
        for (int i = 0; i < m_comDrucker->count(); ++i)
            if (m_comDrucker->itemText(i).compare(gDivDaten[kSlotZahlscheindrucker], Qt::CaseInsensitive) == 0)
                m_comDrucker->setCurrentIndex(i);
    }
    papierFuellen();
    m_cmdAusgeben->setEnabled(false);
    m_chkAbrechnungInEDIAusgeben->setEnabled(false);

    BankWaehlen(1);
    // A payment file cut off between its file and its histories is completed before they are read.
    basFehler::Abgesichert(QString::fromUtf8("Überweisungsdatei erstellen"), [] { Zahlungslauf::OffeneDateiAbschliessen(); });
    ZahlungsempfaengerLesen(Liste::Bar);
    ZahlungsempfaengerLesen(Liste::Ueberweisung);
    HinweisZeigen(4);
    // From here on a changed option counts as the user's choice and is written to gDivDaten, so
    // stored settings have to be shown above this line.
    m_fensterBereit = true;

    m_txtVerzeichnis->setText(gVerzeichnisse[basHardwareinformationen::kVerzUeberweisung]);
    m_txtDateiname->setText(Dateiname(gOrdner, vb::Heute()));
    bankenverzeichnisFuellen();
    // For slips a total above 0 is enough here: a ticked box with a total of 1200 enables the
    // button, while a total of 0 leaves it as it was.
    if (m_chkZahlschein->isChecked() && basLohn::ZahlAusText(m_lblSumme->text()) > 0)
        m_cmdErstellen->setEnabled(true);
    // This only makes the two boxes visible. Both remain disabled until their own conditions
    // enable them.
    if (gProgrammjahr >= 2006) {
        m_chkAbrechnungInEDIAusgeben->setVisible(true);
        m_chkAkonto->setVisible(true);
    }
    // The tab change of the Load's own selection of tab 0 does nothing: its controls start as tab 0
    // wants them, and the hint of the Load stays.
    m_geladen = true;
}

// Switches everything tab-dependent off first and then turns on what the new tab needs, so no case
// has to know which tab was left. A control that belongs to one tab needs a line in the common
// part as well as in its case.
void frmUeberweisung::reiterGewechselt(int reiter)
{
    if (!m_geladen)
        return;
    m_fraUeberweisungsliste->setVisible(false);
    m_fraZahlscheine->setVisible(false);
    m_fraVorgaben->setEnabled(false);
    m_fgrBar->setVisible(false);
    m_optJa->setEnabled(false);
    m_optNein->setEnabled(false);
    m_fraVerzeichnisDatenausgabe->setVisible(false);
    switch (reiter) {
    case 0:
        HinweisZeigen(7);
        m_fraVorgaben->setEnabled(true);
        m_optJa->setEnabled(true);
        m_optNein->setEnabled(true);
        // Qt ignores setFocus on a disabled widget, so the group around this field has to be
        // enabled before this call.
        m_txtAusstellungsdatum->setFocus();
        break;
    case 1:
        m_fgrBar->setVisible(true);
        HinweisZeigen(6);
        break;
    case 2:
        HinweisZeigen(8);
        m_fraUeberweisungsliste->setVisible(true);
        break;
    case 3: {
        HinweisZeigen(21);
        const Raender r = RaenderLesen();
        // Showing the stored values would otherwise run the handlers as if the user had changed
        // them. Landscape, for example, would write its setting straight back through
        // slotSpeichern. No path may leave between this line and the one that sets the flag again,
        // or later choices would no longer be kept.
        m_fensterBereit = false;
        // A stored 1 means landscape; any other value gives portrait.
        if (vb::Val(gDivDaten[kSlotQuerformat]) == 1)
            m_optQuerformat->setChecked(true);
        else
            m_optHochformat->setChecked(true);
        m_txtRandLinks->setText(QString::number(r.links));
        m_txtRandOben->setText(QString::number(r.oben));
        m_fensterBereit = true;
        m_fraZahlscheine->setVisible(true);
        break;
    }
    case 4:
        HinweisZeigen(27);
        m_fraVerzeichnisDatenausgabe->setVisible(true);
        m_fgrVorgeseheneBanken->setFocus();
        break;
    default:
        break;
    }
}

// Connects the options, which run before laden and therefore also react to the values it sets.
// Handlers that must not act during the load ask m_fensterBereit or call a method that does.
void frmUeberweisung::optionenVerbinden()
{
    connect(m_tab, &QTabWidget::currentChanged, this, &frmUeberweisung::reiterGewechselt);
    connect(m_cmdLesen, &QPushButton::clicked, this, [this] {
        ZahlungsempfaengerLesen(m_tab->currentIndex() == 1 ? Liste::Bar : Liste::Ueberweisung);
    });
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &QWidget::close);
    // This box and the next exclude each other, but both may be off. Ticking one unticks the
    // other, whose handler then receives false and does nothing, so the two do not call each other
    // in a loop.
    connect(m_chkAbrechnungen, &QCheckBox::toggled, this, [this](bool an) {
        if (an) m_chkNurSZ->setChecked(false);
    });
    connect(m_chkNurSZ, &QCheckBox::toggled, this, [this](bool an) {
        if (an) m_chkAbrechnungen->setChecked(false);
    });
    // Reading advances from the master data makes sense only for employees without a payroll run,
    // so m_chkAkonto is usable only while this box is ticked, and is cleared as well as disabled
    // when it is not.
    connect(m_chkAlleDN, &QCheckBox::toggled, this, [this](bool an) {
        if (an) {
            m_chkWiederholen->setChecked(false);
            m_chkAkonto->setEnabled(true);
        } else {
            m_chkAkonto->setChecked(false);
            m_chkAkonto->setEnabled(false);
        }
    });
    // Reading the amounts from the net list excludes the employees without a payroll run. If
    // m_chkAlleDN was ticked, unticking it already clears and disables m_chkAkonto through its
    // handler; the two lines after it give the same result when it was already off.
    connect(m_chkWiederholen, &QCheckBox::toggled, this, [this](bool an) {
        if (!an) return;
        m_chkAlleDN->setChecked(false);
        m_chkAkonto->setChecked(false);
        m_chkAkonto->setEnabled(false);
    });
    // The way of paying decides the caption and also which conditions apply to the button, so both
    // are brought up to date before the choice is stored.
    connect(m_chkZahlschein, &QCheckBox::toggled, this, [this](bool an) {
        m_cmdErstellen->setText(HauptknopfBeschriftung(an));
        DurchfuehrenFreigeben();
        slotSpeichern(kSlotZahlschein, an);
    });
    connect(m_chkCodierzeile, &QCheckBox::toggled, this, [this](bool an) { slotSpeichern(kSlotCodierzeile, an); });
    connect(m_chkDienstgeber, &QCheckBox::toggled, this, [this](bool an) { slotSpeichern(kSlotDienstgeber, an); });
    connect(m_chkVersion, &QCheckBox::toggled, this, [this](bool an) { slotSpeichern(kSlotVersion, an); });
    connect(m_chkAbrechnungInEDIAusgeben, &QCheckBox::toggled, this, [this](bool an) { slotSpeichern(kSlotAbrechnung, an); });
    // Only the landscape button is connected: choosing portrait unticks it through the button
    // group, which arrives here as false and is stored that way.
    connect(m_optQuerformat, &QRadioButton::toggled, this, [this](bool an) { slotSpeichern(kSlotQuerformat, an); });
    // Connecting one button of the pair makes a switch sort once, not twice. By the time the
    // signal arrives, Qt has updated both buttons, so the handler can ask either of them.
    connect(m_optAlphabetisch, &QRadioButton::toggled, this, [this] { sortierungAnwenden(); });
    for (OrvTextBox* f : {m_txtAusstellungsdatum, m_txtAbbuchungsdatum})
        connect(f, &OrvTextBox::Change, this, [this] {
            if (m_fensterBereit) DurchfuehrenFreigeben();
        });
    connect(m_txtMonat, &OrvTextBox::GotFocus, this, [this] {
        m_txtMonat->Text1()->selectAll();
    });
    connect(m_cmdErstellen, &QPushButton::clicked, this, &frmUeberweisung::hauptknopf);
    connect(m_cmdLaufwerkVerzeichnis, &QPushButton::clicked, this, &frmUeberweisung::verzeichnisWaehlen);
}

// Keeps a check box or option in the settings array in memory, at the given slot. Calls before the
// window is ready are dropped, since they come from showing the stored value.
void frmUeberweisung::slotSpeichern(int slot, bool an)
{
    if (m_fensterBereit)
        gDivDaten[size_t(slot)] = Wert(an);
}

// Sorts the transfer list by the chosen option and remembers the choice. The choice is kept even
// when there is nothing to sort.
void frmUeberweisung::sortierungAnwenden()
{
    if (!m_fensterBereit)
        return;
    // Row 0 is the heading, so 2 rows mean a single payee; sorting starts with 3 rows, which are
    // two payees.
    if (m_fgrUeberw->Rows() > 2) {
        m_fgrUeberw->setRow(1);
        const int spalte = m_optAlphabetisch->isChecked() ? 1 : 0;
        // The grid sorts by its current column, so the column has to be set before the sort is
        // started: 1 is the name, 0 the employee number.
        m_fgrUeberw->setCol(spalte);
        m_fgrUeberw->setSort(vb::FlexGrid::flexSortGenericAscending);
    }
    gDivDaten[kSlotSortierung] = Wert(m_optSortierenNachDNNr->isChecked());
}

// Decides whether the main button may be pressed. It reads the total back from the label, so after
// a change of amounts or marks the label has to be updated first.
void frmUeberweisung::DurchfuehrenFreigeben()
{
    // A date its field does not take enables and disables nothing: the button asks the field.
    const std::optional<QString> ausstellungsdatum = Feldwert::Text(m_txtAusstellungsdatum);
    const std::optional<QString> abbuchungsdatum = Feldwert::Text(m_txtAbbuchungsdatum);
    if (!ausstellungsdatum || !abbuchungsdatum)
        return;
    // The rule itself lies in the function of the same name in Zahlungsempfaenger, which gets the
    // total, the bank, the way of paying, both dates and the accounting year.
    m_cmdErstellen->setEnabled(Zahlungsempfaenger::DurchfuehrenFreigeben(
        basLohn::ZahlAusText(m_lblSumme->text()), m_gewaehlteBank, m_chkZahlschein->isChecked(), *ausstellungsdatum,
        *abbuchungsdatum, gAbrechnungsjahr));
}

// Accepts any number: 30 or a number whose text is empty brings back the current Hinweistext
// instead of emptying the help pane.
void frmUeberweisung::HinweisZeigen(int nr)
{
    const QString text = Hinweis(nr);
    if (nr >= 1 && nr <= 27 && !text.isEmpty())
        OrvFormular::HinweisZeigen(text);
    else
        OrvFormular::HinweisZeigen(Hinweistext);
}

void frmUeberweisung::hauptknopf()
{
    // The prints and the payment-order file follow on the tab the button opens; the choice between
    // slips and a file is then fixed for the window's life. A row that does not take its amount
    // keeps the window where it is.
    const bool zahlschein = m_chkZahlschein->isChecked();
    // Slips skip the check of the list's head fields. The tests run one after the other, so a
    // refused head field ends the step before the rows are looked at and the user gets one message
    // at a time.
    if ((!zahlschein && !kopfPruefen()) || !zeilenPruefen(false))
        return;
    if (!zahlschein)
        UeberweisungslisteDrucken(true);
    // Slips lead to tab 3, the transfer list to tab 2. The tab is enabled before it is selected,
    // and selecting it runs reiterGewechselt, which makes its hidden group visible.
    const int reiter = zahlschein ? 3 : 2;
    m_tab->setTabEnabled(reiter, true);
    m_tab->setCurrentIndex(reiter);
    m_chkZahlschein->setEnabled(false);
    m_tab->setTabEnabled(0, true);
}

// Hands the directory choice over to a separate window. It does nothing when that window is not
// available or the directory field does not take its text.
void frmUeberweisung::verzeichnisWaehlen()
{
    if (!Fensterverwaltung::Vorhanden(QStringLiteral("frmVerzeichnis")) || !Feldwert::Pruefen(m_txtVerzeichnis))
        return;
    m_cmdLaufwerkVerzeichnis->setEnabled(false);
    OrvFormular::HinweisZeigen(U("Überprüfe aktuelles Verzeichnis ") + m_txtVerzeichnis->txtText());
    // The globals carry the starting directory and the caller to the other window, so they are
    // filled before it is shown. The caller is set again here because the value from the
    // constructor may have been replaced in the meantime.
    gVerzeichnisAuswahl = m_txtVerzeichnis->txtText();
    gVerzeichnisAufrufer = 2;
    Fensterverwaltung::Zeigen(QStringLiteral("frmVerzeichnis"));
    // Keeps the fields from being edited while the directory is being chosen; this method does not
    // enable the window again.
    setEnabled(false);
    OrvFormular::HinweisZeigen(QString());
}

void frmUeberweisung::closeEvent(QCloseEvent* e)
{
    // A directory its field does not take is not remembered: the one before stays.
    if (Feldwert::Angenommen(m_txtVerzeichnis)
        && m_txtVerzeichnis->txtText() != gVerzeichnisse[basHardwareinformationen::kVerzUeberweisung])
        gVerzeichnisse[basHardwareinformationen::kVerzUeberweisung] = m_txtVerzeichnis->txtText();
    // The settings are saved before the base class handles the event, so they are stored even if
    // the close is then turned down.
    basHardwareinformationen::EinstellungenSpeichern();
    OrvFormular::closeEvent(e);
}

// Takes the keys that mean something special in this window before the base class applies its
// general rules. Returning true consumes the key; otherwise Up, for instance, would also move the
// focus to the previous field.
bool frmUeberweisung::eventFilter(QObject* objekt, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && m_fensterBereit) {
        auto* k = static_cast<QKeyEvent*>(e);
        QWidget* fokus = QApplication::focusWidget();
        // The input fields are composed of inner widgets, and it is the inner one that holds the
        // focus, so a field counts as focused when the focus lies anywhere inside it. A null field
        // or no focus at all gives false.
        const auto in = [fokus](QWidget* w) { return fokus && w && (fokus == w || w->isAncestorOf(fokus)); };
        if (k->key() == Qt::Key_Up && k->modifiers() == Qt::NoModifier && in(m_txtZahlbetrag)) {
            // The amount editor walks back one row and stays in the list.
            EditorPositionieren(2);
            return true;
        }
        // While the bank identification is being typed, the paging and arrow keys move through the
        // bank directory and the focus stays in the field.
        if (in(m_bankfelder[3]) && (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown || k->key() == Qt::Key_Up
                                    || k->key() == Qt::Key_Down)) {
            int code = vb::KeyCodeAusTaste(k);
            basScrolllisten::TastenNavigation(m_fgrBanken, code);
            return true;
        }
        // The button "&Lesen" lies on tab 0, and its shortcut does not work while that page is
        // hidden. On the cash tab Alt+L is therefore handled here and reads the cash list.
        if (k->key() == Qt::Key_L && (k->modifiers() & Qt::AltModifier) && m_tab->currentIndex() == 1) {
            ZahlungsempfaengerLesen(Liste::Bar);
            return true;
        }
    }
    return OrvFormular::eventFilter(objekt, e);
}
