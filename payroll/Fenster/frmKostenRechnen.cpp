/*
 * Shows labour costs in three grids, by employee, by cost centre and as a three-year comparison,
 * prints them, and writes either of the first two to a text file. The fields above the pages give
 * the choice (auswahl); UebersichtenLesen reads rows for it, fills the grids and keeps with each
 * list the title data of its read. Printing and export compare those titles with the fields and
 * offer a new read where they differ. A changed choice sets m_neuLesen, without which a read does
 * nothing. The constructor loads the employee list; the other two wait for the first page change
 * or "Lesen".
 */
#include "payroll/Fenster/frmKostenRechnen.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/LohnkostenAusgabe.h"
#include "payroll/Lohnkostenvergleich.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Pfade.h"
#include "platform/vb.h"
#include "print/Drucker.h"
#include "print/Listendruck.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// FlexGrid format strings: bars part the columns, and the sign before a heading aligns its column
// (< left, > right, ^ centred). The lists by employee and by cost centre differ in the first
// heading alone, so their figures stand in the same columns.
const QString kFormatNachDN = QStringLiteral(
    "<Dienstnehmer                |>lfd.Bezug         |>Sonderzlg.       |>BRUTTO         |>DG-Anteile      |>KOSTEN           |>%        |>Stunden |>Kost.p.Std.| ");
const QString kFormatUebersicht = QStringLiteral(
    "<Kostenstelle                  |>lfd.Bezug         |>Sonderzlg.       |>BRUTTO         |>DG-Anteile      |>KOSTEN           |>%        |>Stunden |>Kost.p.Std.| ");
// The years named here show until the first read: dreijahresvergleichLesen then writes the
// headings of columns 1, 2 and 4 for the chosen year. Columns 3 and 5 keep their "+ / -".
const QString kFormatVergleich = QStringLiteral(
    "<Bezeichnung                                                     |>2001                     |>2002                  |^+ / -        |>2003               |^+ / -        |");
const QString kTagNachDN = QStringLiteral("H1<grau0<grau3<grün5<grau8<#5400<11250<550<250<+2300<1200<1200<1300<1150<1200<650<900<1000<0<#");
const QString kTagUebersicht = QStringLiteral("H1<grau0<grau3<grün5<grau7<#5800<11250<550<250<+2200<1200<1200<1300<1200<1200<650<900<1000<0<#");
const QString kTagVergleich = QStringLiteral("H1<grau0<grau2<grün4<grün5<#5300<9700<550<250<+3400<1300<1300<1000<1300<1000<0<#");

const QString kInfo = QStringLiteral(
    "Orv-Lohn ermittelt die Kosten der Dienstnehmer während der Abrechnung. Achten Sie daher darauf, dass die "
    "Einstellungen in den Firmenstammdaten betreffend Kommunalsteuerpflicht etc. VOR DER ABRECHNUNG richtig sind!");

// The hint texts by number: 1 and 2 for the buttons "Drucken" and "Lesen", 4 to 7 for the fields
// of the choice, 8 to 11 for the pages (page index plus 8), 11 also for file name and directory.
// Code 3 is set at the opening and shares the text of 8. An unknown number gives an empty text,
// which HinweisSetzen replaces.
QString Hinweis(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Dargestellte Übersicht wird zu Papier gebracht. Benötigen Sie den Ausdruck nach anderen "
                              "Kriterien, so ändern Sie diese zuerst und klicken Sie dann zuerst auf 'Lesen' und danach "
                              "auf 'Drucken'.");
    case 2:
        return QStringLiteral("Übersicht wird gemäß der gewählten Kriterien neu eingelesen. Ändern Sie zB den gewünschten "
                              "Zeitraum so müssen Sie unbedingt auf 'Lesen' klicken um die richtige Übersicht zu erhalten.");
    case 3:
    case 8:
        return QStringLiteral("Orv-Lohn zeigt Ihnen welche Kosten für die einzelnen DN insgesamt (samt allen Abgaben und "
                              "Nebenbeiträgen) angefallen sind. Sie können die Übersicht nach verschiedenen Kriterien "
                              "(DN-Gruppen, Monate, Kostenstellen) einschränken.");
    case 4:
        return QStringLiteral("Sie können wählen, ob die Wiedergabe die Daten ALLER DN enthalten soll, oder aber nur die "
                              "der ARBEITER oder nur die der ANGESTELLTEN.");
    case 5:
    case 7:
        return QStringLiteral("Soll die Wiedergabe für einen bestimmten Zeitraum erfolgen, so geben Sie bitte die "
                              "gewünschten Monate ein. Belassen Sie diese Abfragen leer, so werden alle Monate gelesen.");
    case 6:
        return QStringLiteral("Wollen Sie die Wiedergabe nur für eine einzelne Kostenstelle sehen, so geben Sie bitte die "
                              "gewünschte Kostenstellennummer ein. Keine Eingabe bedeutet, dass alle Kostenstellen "
                              "eingelesen werden.");
    case 9:
        return QStringLiteral("Obige Übersicht liefert die Lohnkosten aufgeschlüsselt nach Kostenstellen. Die Aufteilung "
                              "der Lohnkosten auf Kostenstellen erfolgt laut Ihren Eingaben in den DN-Stammdaten.");
    case 10:
        return QStringLiteral("Die Übersicht enthält die Lohnkosten der letzten drei (abgerechneten) Jahre. Anhand dieser "
                              "Übersicht können Sie Veränderung im Bereich der Personalkosten gut nachvollziehen.");
    case 11:
        return QStringLiteral("Hier können Sie den Dateinamen bzw. das Ausgabeverzeichnis abändern.");
    default:
        return QString();
    }
}

// The rows go in between ListeVorbereiten and ListeAbschliessen, and both are called for an empty
// list too. The comparison does not come through here, because it also writes its year headings
// between the two calls.
void Fuellen(vb::FlexGrid* gitter, const QStringList& zeilen)
{
    basScrolllisten::ListeVorbereiten(gitter, -1);
    for (const QString& z : zeilen)
        gitter->AddItem(z);
    basScrolllisten::ListeAbschliessen(gitter, 1);
}

// Asks through the same FlexGridQuelle that print and export read from, so the answer is about the
// content they would put out.
bool HatDaten(const vb::FlexGrid* gitter)
{
    return LohnkostenAusgabe::HatDaten(Listendruck::FlexGridQuelle(*gitter));
}

} // namespace

// Builds the controls, connects them, then loads. m_formGeladen becomes 1 near the very end; until
// then the cost-centre check, the handler for leaving that field and the page change return
// without doing anything, so the load can set fields and pages freely.
frmKostenRechnen::frmKostenRechnen(QWidget* eltern) : OrvFormular(eltern)
{
    using O = Formularaufbau::Optionen;
    using S = Formularaufbau::Spalte;
    Formularaufbau a(this, QStringLiteral("frmKostenRechnen"), QStringLiteral("Lohnkosten rechnen"));
    // This frame is ended before the pages begin, so months, cost centre and group stand outside
    // the tabs and serve several pages. reiterGewechselt hides the frame on the export page, and
    // datenAusgeben looks inside it for a refused field.
    m_fraVorgaben = a.Gruppe(QStringLiteral("fraVorgaben"), QString());
    m_txtVonMonat = a.Feld(QStringLiteral("txtVonMonat"), QStringLiteral("von Monat:"), vbEingabeNormal, 2,
                           O{.hinweis = Hinweis(7), .tag = QStringLiteral("Monat")});
    m_txtBisMonat = a.Feld(QStringLiteral("txtBisMonat"), QStringLiteral("bis Monat:"), vbEingabeNormal, 2,
                           O{.hinweis = Hinweis(5), .tag = QStringLiteral("Monat")});
    // Built hidden, like its name label: the load shows both where the firm works with cost
    // centres, and reiterGewechselt then switches them page by page.
    m_txtKostenstelle = a.Feld(QStringLiteral("txtKostenstelle"), QStringLiteral("&Kostenstelle:"), vbEingabeNormal, 4,
                               O{.sichtbar = false, .hinweis = Hinweis(6), .tag = QStringLiteral("Z")});
    m_lblBezeichnungKostenstelle =
        a.Bezeichnung(QStringLiteral("lblBezeichnungKostenstelle"), QString(), O{.sichtbar = false});
    a.NaechsteSpalte();
    m_optAlleDN = a.Optionsfeld(QStringLiteral("optAlleDN"), QStringLiteral("&Alle DN"), O{.wert = true, .hinweis = Hinweis(4)});
    m_optAngestellte = a.Optionsfeld(QStringLiteral("optAngestellte"), QStringLiteral("A&ngest."), O{.hinweis = Hinweis(4)});
    m_optArbeiter = a.Optionsfeld(QStringLiteral("optArbeiter"), QStringLiteral("A&rbeiter"), O{.hinweis = Hinweis(4)});
    m_cmdLesen = a.Knopf(QStringLiteral("cmdLesen"), QStringLiteral("&Lesen"), O{.hinweis = Hinweis(2)});
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"), O{.hinweis = Hinweis(1)});
    a.Ende();

    // Other methods address the pages by index: 0 employees, 1 cost centres, 2 comparison, 3
    // export. Moving or inserting a page here shifts the meaning of those numbers in
    // reiterGewechselt, drucken and datenAusgeben.
    m_tabKoSt = a.Reiter(QStringLiteral("tabKoSt"));
    a.Seite(QStringLiteral("nach Dienstnehmern"));
    m_lblInfo = a.Bezeichnung(QStringLiteral("lblInfo"), kInfo);
    m_lblInfo->setWordWrap(true);
    m_fgrNachDN = a.Gitter(QStringLiteral("fgrNachDN"), {S{}, S{}}, O{.tag = kTagNachDN});
    m_fgrNachDN->setFormatString(kFormatNachDN);
    a.Seite(QStringLiteral("&nach Kostenstellen"));
    m_fgrUebersicht = a.Gitter(QStringLiteral("fgrÜbersicht"), {S{}, S{}}, O{.tag = kTagUebersicht});
    m_fgrUebersicht->setFormatString(kFormatUebersicht);
    a.Seite(QStringLiteral("Dr&eijahresvergleich"));
    m_fgrDreijahresvergleich = a.Gitter(QStringLiteral("fgrDreijahresvergleich"), {S{}, S{}}, O{.tag = kTagVergleich});
    m_fgrDreijahresvergleich->setFormatString(kFormatVergleich);
    a.Seite(QStringLiteral("Da&tenausgabe"));
    m_fraDatenausgabe = a.Gruppe(QStringLiteral("fraDatenausgabe"), QStringLiteral("Die Datenausgabe soll erfolgen: "));
    m_optNachDN = a.Optionsfeld(QStringLiteral("optNachDN"), QStringLiteral("nach Dienstnehmern"), O{.wert = true});
    m_optNachKostenstellen = a.Optionsfeld(QStringLiteral("optNachKostenstellen"), QStringLiteral("nach Kostenstellen"));
    m_chkMal100 = a.Kontrollkaestchen(QStringLiteral("chkBeträgeMal100"), QStringLiteral("Beträge x100 ausgeben"));
    m_txtDateiname = a.Feld(QStringLiteral("txtDateiname"), QStringLiteral("Dateiname:"), vbEingabeNormal, 35,
                            O{.hinweis = Hinweis(11), .tag = QStringLiteral("Dateiname")});
    m_txtVerzeichnis = a.Feld(QStringLiteral("txtVerzeichnis"), QStringLiteral("Verzeichnis:"), vbEingabeNormal, 100,
                              O{.hinweis = Hinweis(11), .tag = QStringLiteral("Verz")});
    m_lblInfoDatenausgabe = a.Bezeichnung(QStringLiteral("lblInfoDatenausgabe"), QString());
    m_lblInfoDatenausgabe->setWordWrap(true);
    m_cmdLaufwerkVerzeichnis = a.Knopf(QStringLiteral("cmdLaufwerkVerzeichnis"), QStringLiteral("&Verzeichnis ändern"));
    m_cmdDatenAusgeben = a.Knopf(QStringLiteral("cmdDatenAusgeben"), QStringLiteral("&Daten ausgeben"));
    a.Ende();
    a.Ende();
    // The printer object is a control kept out of sight; drucken passes it on to
    // LohnkostenDruck::Drucken.
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"), QString(), O{.sichtbar = false});
    a.Hilfebox();
    a.Fertig();
    setEnterAlsTab(true);
    setHochAlsUmschaltTab(true);
    setEscapeSchliesst(true);

    for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat, m_txtKostenstelle, m_txtDateiname}) {
        basNET::FilterEinhaengen(f);
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
    }
    // Months, cost centre and group decide what the lists hold, so a change to one of them lifts
    // the stop at the head of UebersichtenLesen. File name and directory do not touch the rows and
    // are left out.
    for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat, m_txtKostenstelle})
        connect(f, &OrvTextBox::Change, this, [this] { m_neuLesen = true; });
    for (QRadioButton* o : {m_optAlleDN, m_optAngestellte, m_optArbeiter})
        connect(o, &QRadioButton::clicked, this, [this] { m_neuLesen = true; });
    connect(m_txtVonMonat, &OrvTextBox::LostFocus, this, &frmKostenRechnen::vonMonatVerlassen);
    connect(m_txtBisMonat, &OrvTextBox::LostFocus, this, &frmKostenRechnen::bisMonatVerlassen);
    // A cost centre the firm data do not name is refused by the window's check, also before "Lesen"
    // or an output reads it where the clerk has not left the field: it stands as typed, marked.
    Fensterpruefung::Verbinden(
        m_txtKostenstelle,
        [this] {
            const std::optional<qint64> nummer = Feldwert::Ganzzahl(m_txtKostenstelle);
            // An empty text means "accepted". The load, a field without a readable whole number
            // and a number of 0 or less all pass here; what is refused is a positive number for
            // which KostenstellenName has no name.
            if (m_formGeladen != 1 || !nummer || *nummer <= 0 || !Lohnkosten::KostenstellenName(int(*nummer)).isEmpty())
                return QString();
            // The label may still hold the name of the number that stood here before, which must
            // not show beside a refused one.
            m_lblBezeichnungKostenstelle->clear();
            return QStringLiteral("Kostenstelle %1 wurde in den Firmenstammdaten nicht bezeichnet!").arg(*nummer);
        },
        vb::vbCritical);
    connect(m_txtKostenstelle, &OrvTextBox::LostFocus, this, &frmKostenRechnen::kostenstelleVerlassen);
    connect(m_cmdLesen, &QPushButton::clicked, this, [this] { UebersichtenLesen(true); });
    connect(m_cmdDrucken, &QPushButton::clicked, this, &frmKostenRechnen::drucken);
    connect(m_cmdDatenAusgeben, &QPushButton::clicked, this, &frmKostenRechnen::datenAusgeben);
    connect(m_cmdLaufwerkVerzeichnis, &QPushButton::clicked, this, &frmKostenRechnen::verzeichnisAendern);
    connect(m_tabKoSt, &QTabWidget::currentChanged, this, &frmKostenRechnen::reiterGewechselt);
    // clicked comes from the clerk's click and not from setChecked, so the program's own choice of
    // a kind in reiterGewechselt does not run through this handler.
    connect(m_optNachDN, &QRadioButton::clicked, this, [this] {
        // An empty file name gets the kind's: a name the clerk typed and its field refuses first.
        if (!Feldwert::KlickPruefen(m_optNachDN, {m_txtDateiname}))
            return;
        // The name is filled in just once: after a click here has set "Lohnkosten.txt", a click on
        // the other kind finds the field no longer empty and leaves that name standing.
        if (Feldwert::Text(m_txtDateiname) == QString())
            m_txtDateiname->setText(QStringLiteral("Lohnkosten.txt"));
        AusgabeInfoSetzen(0);
    });
    connect(m_optNachKostenstellen, &QRadioButton::clicked, this, [this] {
        // An empty file name gets the kind's: a name the clerk typed and its field refuses first.
        if (!Feldwert::KlickPruefen(m_optNachKostenstellen, {m_txtDateiname}))
            return;
        if (Feldwert::Text(m_txtDateiname) == QString())
            m_txtDateiname->setText(QStringLiteral("NachKostenstellen.txt"));
        AusgabeInfoSetzen(1);
    });
    connect(m_txtDateiname, &OrvTextBox::Change, this,
            [this] { m_cmdDatenAusgeben->setEnabled(!m_txtDateiname->txtText().isEmpty()); });

    // The load: the remembered export target, the current month, the employee list.
    gVerzeichnisAufrufer = 6;
    m_txtVerzeichnis->setText(gVerzeichnisse[basHardwareinformationen::kVerzKosten]);
    m_txtDateiname->setText(gDateinamen[basHardwareinformationen::kVerzKosten]);
    // Set outright for the remembered name, since the connection above answers to later changes of
    // the text. Without a file name the export has nothing to write to.
    m_cmdDatenAusgeben->setEnabled(!m_txtDateiname->txtText().isEmpty());
    // Two digits, the form the handlers for leaving the month fields also give: month 7 becomes
    // "07".
    const QString monat = QStringLiteral("%1").arg(gAbrechnungsmonat, 2, 10, QLatin1Char('0'));
    m_txtVonMonat->setText(monat);
    m_txtBisMonat->setText(monat);
    m_neuLesen = true;
    basLohn::MauszeigerSetzen(11);
    // A firm number below 0 or beyond the list takes the settings of entry 0.
    const int betrieb = gBetrieb >= 0 && gBetrieb < int(gFirmenEinstellungen.size()) ? gBetrieb : 0;
    // The second character of the firm's settings decides: "0" means no cost centres; anything
    // else, also a text too short to have a second character, leaves them on.
    m_ohneKostenstellen = gFirmenEinstellungen[size_t(betrieb)].mid(1, 1) == QLatin1String("0");
    // Hiding a tab keeps its index, so the comparison and the export remain pages 2 and 3 in a
    // firm without cost centres.
    if (m_ohneKostenstellen)
        m_tabKoSt->setTabVisible(1, false);
    else
        kostenstellenfeldZeigen(true);
    // The employee list lies on the front page and is read at once. m_neuLesen stays true
    // afterwards, so the first page change or "Lesen" can still read the other lists.
    basFehler::Abgesichert(QStringLiteral("Lohnkosten rechnen"), [&] {
        Datenbank db(gVerbindungOrdnerDB);
        if (bisMonatGueltig())
            dienstnehmerZeigen(Lohnkosten::ZeilenLesen(db, auswahl()));
    });
    AusgabeInfoSetzen(0);
    // Done while m_formGeladen is not yet 1, so a page signal raised here does not start the
    // reading of the other lists.
    m_tabKoSt->setCurrentIndex(0);
    HinweisSetzen(3);
    m_formGeladen = 1;
    basLohn::MauszeigerSetzen(0);
}

void frmKostenRechnen::kostenstellenfeldZeigen(bool ja)
{
    m_txtKostenstelle->setVisible(ja);
    m_lblBezeichnungKostenstelle->setVisible(ja);
}

// The choice of the fields. It is read at the opening (the program set the fields) and by actions
// after their check of the fields (UebersichtenLesen): a field that does not take its text never
// gets here, and would count as empty (every month, every cost centre).
Lohnkosten::Auswahl frmKostenRechnen::auswahl() const
{
    Lohnkosten::Auswahl a;
    a.jahr = gAbrechnungsjahr;
    a.vonMonat = Lohnkosten::GanzeZahl(Feldwert::Geprueft(Feldwert::Text(m_txtVonMonat), m_txtVonMonat));
    a.bisMonat = Lohnkosten::GanzeZahl(Feldwert::Geprueft(Feldwert::Text(m_txtBisMonat), m_txtBisMonat));
    // Group numbers: 1 workers, 2 clerks, 0 everybody.
    a.gruppe = m_optArbeiter->isChecked() ? 1 : m_optAngestellte->isChecked() ? 2 : 0;
    a.betrieb = gBetrieb;
    // In a firm without cost centres the field is not consulted at all and 0 stands for no
    // restriction.
    a.kostenstelle = m_ohneKostenstellen ? 0 : int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtKostenstelle), m_txtKostenstelle));
    return a;
}

// The choice as a title needs it: the month numbers as MonateDer resolves them, beside the texts
// as the fields hold them. Each list keeps the result from its last read, and listeDerFelder sets
// that against a fresh one to notice that the fields have moved on.
LohnkostenDruck::Titelangaben frmKostenRechnen::titelangaben() const
{
    const Lohnkosten::Auswahl a = auswahl();
    const Lohnkosten::Monate m = Lohnkosten::MonateDer(a);
    LohnkostenDruck::Titelangaben t;
    t.jahr = a.jahr;
    t.vonMonat = m.von;
    t.bisMonat = m.bis;
    t.vonMonatText = Feldwert::Geprueft(Feldwert::Text(m_txtVonMonat), m_txtVonMonat);
    t.kostenstelle = a.kostenstelle;
    t.kostenstelleText = Feldwert::Geprueft(Feldwert::Text(m_txtKostenstelle), m_txtKostenstelle);
    t.kostenstellenName = Lohnkosten::KostenstellenName(a.kostenstelle);
    t.gruppe = a.gruppe;
    return t;
}

// Reports a wrong end month itself and puts the focus into the field, so a caller just skips its
// read. Each call may raise the box, so it should be asked once per action.
bool frmKostenRechnen::bisMonatGueltig()
{
    if (Lohnkosten::BisMonatGueltig(auswahl()))
        return true;
    vb::MsgBox(Lohnkosten::kBisMonatFalsch, vb::vbExclamation);
    m_txtBisMonat->setFocus();
    return false;
}

void frmKostenRechnen::dienstnehmerZeigen(const std::vector<Lohnkosten::Kostenzeile>& zeilen)
{
    Fuellen(m_fgrNachDN, Lohnkosten::NachDienstnehmern(zeilen, auswahl().kostenstelle, Lohnkosten::DienstnehmerName));
    // Taken right after the fill: the title has to name the choice these rows were read for,
    // because drucken prints it with the grid and listeDerFelder compares it with the fields.
    m_titelDN = titelangaben();
}

void frmKostenRechnen::kostenstellenZeigen(const std::vector<Lohnkosten::Kostenzeile>& zeilen)
{
    // the overview always covers every cost centre
    Fuellen(m_fgrUebersicht, Lohnkosten::NachKostenstellen(zeilen, Lohnkosten::KostenstellenName));
    m_titelKoSt = titelangaben();
}

// Works on rows of its own, read by Lohnkostenvergleich, and not on those the other two lists
// share. The chosen cost centre goes into the summing, so this list, like the one by employee,
// follows that field.
void frmKostenRechnen::dreijahresvergleichLesen(Datenbank& db)
{
    const Lohnkosten::Auswahl a = auswahl();
    const auto summen = Lohnkostenvergleich::Summieren(Lohnkostenvergleich::ZeilenLesen(db, a), a.jahr, a.kostenstelle);
    const QStringList zeilen = Lohnkostenvergleich::Zeilen(summen);
    basScrolllisten::ListeVorbereiten(m_fgrDreijahresvergleich, -1);
    const auto jahre = Lohnkostenvergleich::Jahresueberschriften(a.jahr);
    m_fgrDreijahresvergleich->setTextMatrix(0, 1, jahre[0]);
    m_fgrDreijahresvergleich->setTextMatrix(0, 2, jahre[1]);
    // Column 3 is the first "+ / -" column, so the third year goes to column 4.
    m_fgrDreijahresvergleich->setTextMatrix(0, 4, jahre[2]);
    for (const QString& z : zeilen)
        m_fgrDreijahresvergleich->AddItem(z);
    basScrolllisten::ListeAbschliessen(m_fgrDreijahresvergleich, 1);
    m_titelVergleich = titelangaben();
}

// Returns the field that refused its text, already named to the clerk, or nullptr. nullptr does
// not prove a read: it also comes back when nothing had changed and when the read broke off. A
// caller that needs to know compares the titles, as listeDerFelder does.
QWidget* frmKostenRechnen::UebersichtenLesen(bool mitDienstnehmern)
{
    // Pressing "Lesen" twice with unchanged fields reads once. Whoever needs a fresh read sets
    // m_neuLesen first.
    if (!m_neuLesen)
        return nullptr;
    // Nothing is read for a month or cost centre a field did not take: the field says why.
    for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat, m_txtKostenstelle})
        if (!Feldwert::Pruefen(f))
            return f;
    // Locked for the time of the read. The early returns lie above this line, so none of them
    // leaves the button disabled.
    m_cmdLesen->setEnabled(false);
    ++m_lesevorgaenge;
    basFehler::Abgesichert(QStringLiteral("Lohnkosten rechnen"), [&] {
        Datenbank db(gVerbindungOrdnerDB);
        // With mitDienstnehmern false the end month is not asked for, so a mere page change does
        // not raise its box.
        const bool dienstnehmer = mitDienstnehmern && bisMonatGueltig();
        // The employee list and the cost-centre overview show the same rows (the cost centre
        // chosen only filters the list): they are read once for both.
        if (dienstnehmer || !m_ohneKostenstellen) {
            const std::vector<Lohnkosten::Kostenzeile> zeilen = Lohnkosten::ZeilenLesen(db, auswahl());
            if (dienstnehmer)
                dienstnehmerZeigen(zeilen);
            if (!m_ohneKostenstellen)
                kostenstellenZeigen(zeilen);
        }
        dreijahresvergleichLesen(db);
        // The last step of the block: an exception from one of the reads skips it, and the next
        // "Lesen" tries again.
        m_neuLesen = false;
    });
    m_cmdLesen->setEnabled(true);
    return nullptr;
}

// The tab has already switched when this runs, so refusing a page means switching back. A page let
// through gets its fields shown or hidden, on the first change the reading of the missing lists,
// and then its hint and focus.
void frmKostenRechnen::reiterGewechselt(int reiter)
{
    // Signals raised during the load, or while the tabs are not on the screen, are passed over.
    if (!m_tabKoSt->isVisible() || m_formGeladen != 1)
        return;
    // A page that would hide a field refusing its text (the cost centre on the comparison's page,
    // the months and the cost centre on the export's) does not come to the front: the page before
    // stays, and the box names the field, where the clerk mends it.
    const int vorher = std::exchange(m_vorherigerReiter, reiter);
    QList<OrvTextBox*> verborgen;
    // Page 1 covers every cost centre and drops that field; page 3 drops the months too, since it
    // hides their whole frame.
    if (reiter == 1 || reiter == 3)
        verborgen << m_txtKostenstelle;
    if (reiter == 3)
        verborgen << m_txtVonMonat << m_txtBisMonat;
    for (OrvTextBox* f : verborgen) {
        // Just a field on the screen now can be lost by the change. One that is hidden already,
        // such as the cost centre in a firm without them, does not hold the page back.
        if (f->isVisible() && !Feldwert::Angenommen(f)) {
            {
                // Without the blocker, going back would raise currentChanged and run this method
                // again from inside itself.
                const QSignalBlocker halten(m_tabKoSt);
                m_tabKoSt->setCurrentIndex(vorher);
            }
            // The exchange above has already stored the refused page. The page that stays in front
            // is put back, or a later refusal would return to the wrong one.
            m_vorherigerReiter = vorher;
            Feldwert::Pruefen(f);
            return;
        }
    }
    // A common start for each page: cost centre off, frame on, since page 3 may have hidden it.
    // Pages 0 and 2 then bring the cost centre back, and page 3 takes the frame away.
    kostenstellenfeldZeigen(false);
    m_fraVorgaben->setVisible(true);
    if (!m_uebersichtenGelesen) {
        // Set before the read, because setCurrentIndex(0) below raises this signal again: the
        // nested call finds the flag true and does not read a second time.
        m_uebersichtenGelesen = true;
        // The months and the cost centre lie above the pages, and the export's page hides them: one
        // the read named is shown on the first page, where the clerk mends it.
        if (QWidget* genannt = UebersichtenLesen(false); genannt && reiter == 3) {
            // Runs this method once more for page 0, which brings back the cost-centre field
            // switched off above, so that Zeigen finds it on the screen.
            m_tabKoSt->setCurrentIndex(0);
            Feldwert::Zeigen(genannt);
            return;
        }
    }
    switch (reiter) {
    case 0:
        HinweisSetzen(8);
        kostenstellenfeldZeigen(!m_ohneKostenstellen);
        break;
    case 1:
        HinweisSetzen(9);
        break;
    case 2:
        HinweisSetzen(10);
        kostenstellenfeldZeigen(!m_ohneKostenstellen);
        break;
    case 3: {
        HinweisSetzen(11);
        m_fraVorgaben->setVisible(false);
        // What can be exported depends on the content of the grids: an empty list locks its
        // option, and two empty lists lock both.
        const bool dn = HatDaten(m_fgrNachDN);
        const bool koSt = !m_ohneKostenstellen && HatDaten(m_fgrUebersicht);
        m_optNachDN->setEnabled(dn);
        if (!dn && koSt) {
            // Reached when the employee list is empty and the overview is not. setChecked raises
            // no clicked, so the info text has to be set by hand to match.
            m_optNachKostenstellen->setChecked(true);
            AusgabeInfoSetzen(1);
        }
        m_optNachKostenstellen->setEnabled(koSt);
        // The focus goes to the first option that has data; with both lists empty it stays where
        // it is.
        if (dn)
            m_optNachDN->setFocus();
        else if (koSt)
            m_optNachKostenstellen->setFocus();
        break;
    }
    default:
        break;
    }
}

// Brings the start month to two digits and pulls an earlier end month up to it: "5" with an end of
// "03" gives "05" and "05", while an end of "08" stays. A start month that cannot be read as a
// number leaves both fields as typed.
void frmKostenRechnen::vonMonatVerlassen()
{
    const std::optional<qint64> von = Feldwert::Ganzzahl(m_txtVonMonat);
    if (!von)
        return;
    if (*von > 0)
        m_txtVonMonat->setText(QStringLiteral("%1").arg(*von, 2, 10, QLatin1Char('0')));
    // A "bis Monat" that does not take its text keeps it as typed.
    const std::optional<qint64> bis = Feldwert::Ganzzahl(m_txtBisMonat);
    if (bis && *bis < *von)
        m_txtBisMonat->setText(m_txtVonMonat->txtText());
}

// Changes the form alone, "3" to "03", and unlike vonMonatVerlassen leaves the other field
// untouched. Whether the end month is acceptable is judged in bisMonatGueltig when the employee
// list is read.
void frmKostenRechnen::bisMonatVerlassen()
{
    const std::optional<qint64> bis = Feldwert::Ganzzahl(m_txtBisMonat);
    if (bis && *bis > 0)
        m_txtBisMonat->setText(QStringLiteral("%1").arg(*bis, 2, 10, QLatin1Char('0')));
}

void frmKostenRechnen::kostenstelleVerlassen()
{
    if (m_formGeladen != 1)
        return;
    // Emptied first, so that leaving the field without a positive number keeps no earlier name on
    // show. A name found is cut to its first 15 characters.
    m_lblBezeichnungKostenstelle->clear();
    const std::optional<qint64> gelesen = Feldwert::Ganzzahl(m_txtKostenstelle);
    const int nummer = gelesen ? int(*gelesen) : 0;
    if (nummer <= 0)
        return;
    // A number the firm data do not name was refused by the window's check (its Validate).
    m_lblBezeichnungKostenstelle->setText(Lohnkosten::KostenstellenName(nummer).left(15));
}

// A code without a text of its own falls back to the window's general Hinweistext, so the help box
// is not left empty by an unknown number.
void frmKostenRechnen::HinweisSetzen(int code)
{
    const QString text = Hinweis(code);
    HinweisZeigen(text.isEmpty() ? Hinweistext : text);
}

// art 0 names the employee page, any other value the cost centres. The text does not follow the
// option buttons by itself: whoever changes the kind has to call this too.
void frmKostenRechnen::AusgabeInfoSetzen(int art)
{
    m_lblInfoDatenausgabe->setText(QStringLiteral("Ausgegeben werden die aktuellen Eintragungen im Register \"")
                                   + (art == 0 ? QStringLiteral("nach Dienstnehmern") : QStringLiteral("nach Kostenstellen"))
                                   + QStringLiteral("\" im Textformat. Als Trennzeichen wird der Tabulator verwendet.")
                                   + QStringLiteral(" Die Summen werden nicht ausgegeben."));
}

void frmKostenRechnen::drucken()
{
    const int reiter = m_tabKoSt->currentIndex();
    // The export page has no list to print, so index 3 ends here. The indexes 0 to 2 are cast to
    // LohnkostenDruck::Liste below, so pages and enumerators must keep the same order.
    if (reiter < 0 || reiter > 2)
        return;
    // The list is printed under the choice the fields show: only one they take.
    if (!Feldwert::AllePruefen(this))
        return;
    if (!listeDerFelder(LohnkostenDruck::Liste(reiter), true))
        return;
    m_cmdDrucken->setEnabled(false);
    vb::FlexGrid* gitter = reiter == 0 ? m_fgrNachDN : reiter == 1 ? m_fgrUebersicht : m_fgrDreijahresvergleich;
    // Fetched after listeDerFelder, which may have read the list anew. The title comes from the
    // read and not from the fields, so it belongs to the rows in the grid.
    const LohnkostenDruck::Titelangaben& t = gelesen(LohnkostenDruck::Liste(reiter));
    gitter->setFocus();
    basFehler::Abgesichert(QStringLiteral("Drucken"), [&] {
        LohnkostenDruck::Drucken(*m_dru, LohnkostenDruck::Liste(reiter), Listendruck::FlexGridQuelle(*gitter), t);
    });
    m_cmdDrucken->setEnabled(true);
}

// The titles a list was last read under. The result refers to the member itself, so a later read
// changes what the caller holds.
const LohnkostenDruck::Titelangaben& frmKostenRechnen::gelesen(LohnkostenDruck::Liste liste) const
{
    switch (liste) {
    case LohnkostenDruck::Liste::Dienstnehmer: return m_titelDN;
    case LohnkostenDruck::Liste::Kostenstellen: return m_titelKoSt;
    case LohnkostenDruck::Liste::Vergleich: break;
    }
    return m_titelVergleich;
}

// True when the list belongs to the choice shown, at once or after a new read. A list read for
// month 03 with the fields now at 01 to 06 brings the question; "Nein", the default button, makes
// the caller stop with nothing put out. drucken only goes into the wording of the question.
bool frmKostenRechnen::listeDerFelder(LohnkostenDruck::Liste liste, bool drucken)
{
    // A list read for other months, another group or cost centre than the fields name would go out
    // under the fields' choice without a word: the clerk is asked, and "Ja" reads it anew (also
    // where the first page click read the other lists and left "Lesen" nothing to do).
    if (LohnkostenDruck::GleicheAuswahl(liste, gelesen(liste), titelangaben()))
        return true;
    if (vb::MsgBox(LohnkostenDruck::AndereAuswahlFrage(liste, gelesen(liste), titelangaben(), drucken),
                   vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2)
        != vb::vbYes)
        return false;
    m_neuLesen = true;
    UebersichtenLesen(true);
    // Compared once more instead of taken for granted: a read stopped by the end month, a refused
    // field or an error has left the old titles, and the old list must not go out as the new one.
    return LohnkostenDruck::GleicheAuswahl(liste, gelesen(liste), titelangaben());
}

void frmKostenRechnen::datenAusgeben()
{
    // The file holds the lists read for the choice the fields show, under the name and directory
    // typed: nothing is written while a field does not take its text. The months and the cost
    // centre lie above the pages, and this page hides them: one of them is named with the first
    // page in front, where it shows.
    if (QWidget* f = Feldwert::ErstesVerweigertes(this); f && m_fraVorgaben->isAncestorOf(f) && m_fraVorgaben->isHidden())
        m_tabKoSt->setCurrentIndex(0);
    // Where the first page was just brought to the front, reiterGewechselt has shown the frame
    // again, so the field named here can be seen.
    if (!Feldwert::AllePruefen(this))
        return;
    const bool nachDN = m_optNachDN->isChecked();
    if (!listeDerFelder(nachDN ? LohnkostenDruck::Liste::Dienstnehmer : LohnkostenDruck::Liste::Kostenstellen, false))
        return;
    vb::FlexGrid* gitter = nachDN ? m_fgrNachDN : m_fgrUebersicht;
    // Asked after listeDerFelder, because a new read may have emptied the list.
    if (!HatDaten(gitter)) {
        vb::MsgBox(nachDN ? LohnkostenAusgabe::kKeineDienstnehmer : LohnkostenAusgabe::kKeineKostenstellen, vb::vbCritical);
        return;
    }
    // From here on each way out puts the pointer back to 0 first; a new return needs the same.
    basLohn::MauszeigerSetzen(11);
    int16_t status = 0;
    QString ziel;
    uint8_t diskette = 0;
    const QString dateiname = m_txtDateiname->txtText();
    // Gives its results through the last three arguments: the status, the path to write to and
    // whether a copy to diskette must follow. A status other than 0 ends the export before the
    // button is locked and before anything is written here.
    basHardwareinformationen::AusgabeVorbereiten(m_txtVerzeichnis->Text1(), dateiname, status, ziel, diskette);
    if (status != 0) {
        basLohn::MauszeigerSetzen(0);
        if (status == 71)
            m_cmdLaufwerkVerzeichnis->setFocus();
        return;
    }
    m_cmdDatenAusgeben->setEnabled(false);
    // The whole content is put together in memory before Schreiben is called, and its size is
    // needed again for the diskette copy.
    const QByteArray inhalt = LohnkostenAusgabe::Inhalt(Listendruck::FlexGridQuelle(*gitter), m_chkMal100->isChecked());
    try {
        LohnkostenAusgabe::Schreiben(ziel, inhalt);
    } catch (const vb::Laufzeitfehler& f) {
        basHardwareinformationen::DateifehlerMelden(int16_t(f.nummer()));
        basLohn::MauszeigerSetzen(0);
        return;
    }
    // For a diskette the file has been written to ziel first and is now copied to the directory
    // typed. If the copy fails, the window stays open without the message of success.
    if (diskette
        && !basHardwareinformationen::AufDisketteKopieren(ziel, m_txtVerzeichnis->txtText() + dateiname,
                                                          int32_t(inhalt.size()))) {
        basLohn::MauszeigerSetzen(0);
        return;
    }
    basLohn::MauszeigerSetzen(0);
    vb::MsgBox(LohnkostenAusgabe::kAusgegeben, vb::vbExclamation);
    // Closing runs closeEvent, which remembers file name and directory for the next opening.
    close();
}

void frmKostenRechnen::verzeichnisAendern()
{
    // Nothing happens where the directory window does not exist, or where the field refuses its
    // text; in the second case Pruefen names the field.
    if (!Fensterverwaltung::Vorhanden(QStringLiteral("frmVerzeichnis")) || !Feldwert::Pruefen(m_txtVerzeichnis))
        return;
    m_cmdLaufwerkVerzeichnis->setEnabled(false);
    if (QTextEdit* kommentar = Hilfebox()) {
        kommentar->setPlainText(QStringLiteral("Überprüfe aktuelles Verzeichnis ") + m_txtVerzeichnis->txtText());
        // Painted at once, since control does not return to the event loop before the text is
        // cleared again below.
        kommentar->repaint();
    }
    // The directory window gets its starting point and its caller through these globals. The
    // caller number is the one the constructor set; it is written again here because a global is
    // not this window's own.
    gVerzeichnisAuswahl = m_txtVerzeichnis->txtText();
    gVerzeichnisAufrufer = 6;
    // Disabled before the other window appears, so no input reaches this one meanwhile. The method
    // ends with both the window and the button still disabled.
    setEnabled(false);
    if (QTextEdit* kommentar = Hilfebox())
        kommentar->clear();
    Fensterverwaltung::Zeigen(QStringLiteral("frmVerzeichnis"));
}

void frmKostenRechnen::closeEvent(QCloseEvent* e)
{
    const int slot = basHardwareinformationen::kVerzKosten;
    const QString datei = m_txtDateiname->txtText();
    const QString verzeichnis = m_txtVerzeichnis->txtText();
    // Settings are saved only where name or directory differ from what is remembered, so closing
    // an untouched window writes nothing.
    if (datei != gDateinamen[slot] || verzeichnis != gVerzeichnisse[slot]) {
        gVerzeichnisse[slot] = verzeichnis;
        // A file name of three characters or fewer is not remembered: "a.b" leaves the earlier
        // name in place, "k.txt" replaces it. The directory is taken over in either case.
        if (datei.size() > 3)
            gDateinamen[slot] = datei;
        basHardwareinformationen::EinstellungenSpeichern();
    }
    OrvFormular::closeEvent(e);
}
