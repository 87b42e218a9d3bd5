/*
 * Builds one window that serves both an update layout and a link layout, and keeps the pages of
 * both in the same tab widget. The constructor fixes the open mode, then aufbauen creates the
 * controls for both layouts, and laden hides the pages of the other mode and fills the rest, so
 * these two must run in that order. Page positions act as shared state: the tab handlers, the help
 * lookup and laden address pages by number. Web addresses are settings with built-in defaults and
 * end in adresseOeffnen, which opens them or tells the user why not. The two download choices
 * travel through gDivDaten: laden reads them, and closeEvent writes them back in the update
 * layout.
 */
#include "help/Fenster/frmAuswahlInternet.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basLohnFormular.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "help/Programmbeschreibung.h"
#include "help/clsInternetConnection.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/basDrucker.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// The user's setting wins over the default passed in. Trimming turns an entry of blanks into an
// empty string, so the isEmpty tests in seiteLinks and InternetHilfeWaehlen treat it as not set.
QString Adresse(const QString& schluessel, const QString& vorgabe)
{
    return Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), QStringLiteral("Internet"), schluessel, vorgabe).trimmed();
}

QString Gesetzessuche() { return Adresse(QStringLiteral("Gesetzessuche"), QStringLiteral("https://www.ris.bka.gv.at")); }
QString Bundesgesetzblatt()
{
    return Adresse(QStringLiteral("Bundesgesetzblatt"), QStringLiteral("https://www.ris.bka.gv.at/bgbl-auth"));
}

} // namespace

// The position in this table is the link's identity: option i in m_optionen, the index given to
// InternetHilfeWaehlen and the entry here must match. A new entry means changing the array size
// here, in the header and in m_optionen. FinanzOnline has to stay last, because
// cmdAdresseAufrufenKlick finds it as size minus one. The entry optRechtsinformation has no
// default address, so its option stays disabled until the setting supplies one.
const std::array<frmAuswahlInternet::Verweis, 8>& frmAuswahlInternet::Verweise()
{
    // The maker's remote-support program is not offered: index 7 of the system is left out, so
    // FinanzOnline is the last option here.
    static const std::array<Verweis, 8> v{{
        {"optSozialversicherung", QStringLiteral("&Sozialversicherung"), QStringLiteral("Sozialversicherung"),
         QStringLiteral("https://www.sozialversicherung.at"),
         QStringLiteral("Sie gelangen zur Homepage der Sozialversichung. Wertvoll für die Lohnverrechnung sind insbesondere die "
                        "Informationen unter \"Dienstgeber\"")},
        {"optELDA", QStringLiteral("&ELDA (Support Datenfernübertragung)"), QStringLiteral("ELDA"), QStringLiteral("https://www.elda.at"),
         QStringLiteral("Ihre Meldungen an die Krankenkasse erfolgen über die Datenfernübertragung. Dazu gibt es einen Support, an "
                        "welchen Sie sich bei Problemen und Fragen wenden können.")},
        {"optBMfF", QStringLiteral("Bundesministerium für &Finanzen"), QStringLiteral("Finanzministerium"),
         QStringLiteral("https://www.bmf.gv.at"),
         QStringLiteral("Der Homepage des Finanzministeriums können Sie wertvolle Informationen bezüglich Steuern, Zoll, EU, "
                        "Finanzämtern etc. entnehmen bzw. Fragen steuerlicher Natur in elektronischer Form an den "
                        "\"Steuerombudsdienst\" weiterleiten. ")},
        {"optAmtshelfer", QStringLiteral("A&mtshelfer"), QStringLiteral("Amtshelfer"), QStringLiteral("https://www.oesterreich.gv.at"),
         QStringLiteral("Der \"Amtshelfer\" ist als Wegweiser durch die österr. Behörden und Ämter zu verstehen. Sie finden Links "
                        "zu Behörden (zB Bezirkshauptmannschaften) sowie Informationen über Themen wie zB Betriebsgründung, "
                        "Euro, Firmenbuch, Formulare, Grundbuch, Lehre u.v.m.")},
        {"optWirtschaftskammer", QStringLiteral("&Wirtschaftskammer"), QStringLiteral("Wirtschaftskammer"),
         QStringLiteral("https://www.wko.at"),
         QStringLiteral("Hier können Sie sich über Publikationen u. Veranstaltungen der Wirtschaftskammer informieren. Lesen Sie "
                        "Schlagzeilen oder im Rechtsservice nach. Sie können auch auf die Zeitung der Kammer zugreifen. Über "
                        "\"Firmen A - Z\" haben Sie die Möglichkeit, Firmen ganz Österreichs nach Branchen, Bundesländern, "
                        "Produkten etc. suchen zu lassen. Sie finden weiters wertvolle Informationen im Zusammenhang mit dem "
                        "Thema \"Lehrling\" (Muster von Formularen wie zB Lehrvertrag, Anmeldung Berufsschule etc.) oder über "
                        "\"Förderungen\" u.v.m.")},
        {"optWirtschaftstreuhänder", QStringLiteral("&Kammer Wirtschaftstreuhänder"), QStringLiteral("Wirtschaftstreuhaender"),
         QStringLiteral("https://www.ksw.or.at"),
         QStringLiteral("Die Homepage der \"Kammer der Wirtschaftstreuhänder\" bietet ein Verzeichnis aller "
                        "Wirtschaftstreuhänder. Sie können über Honorargrundsätze, Aufgaben sowie das Leistungsspektrum der "
                        "Wirtschaftstreuhänder nachlesen. Über \"Service\" können Sie \"News\" über aktuelle Erlässe etc. "
                        "nachlesen. Über \"Kammer\" erhalten Sie Informationen über die Kammer selbst.")},
        {"optRechtsinformation", QStringLiteral("&Rechts- und Steuerinformation"), QStringLiteral("Rechtsinformation"), QString(),
         QStringLiteral("Ein interaktives Informationssystem mit aktuellen Informationen zu rechtlichen, steuerlichen und "
                        "wirtschaftlichen Fragen; die Fragen beantworten eine Rechtsanwaltskanzlei und eine "
                        "Steuerberatungskanzlei.")},
        {"optFinanzOnline", QStringLiteral("FinanzOnline"), QStringLiteral("FinanzOnline"),
         QStringLiteral("https://finanzonline.bmf.gv.at"),
         QStringLiteral("FINANZOnline ist das elektronische Datenübertragungsverfahren der Österreichischen Finanzverwaltung. Ab "
                        "2005 werden die Kommunalsteuererklärungen elektronisch an Finanzonline übermittelt.")},
    }};
    return v;
}

// Pairs of full name and abbreviation, shown by laden in exactly this order; nothing sorts them
// later. The abbreviation is what the user types into the law search, as the text in lblHinweise
// explains.
const QList<QPair<QString, QString>>& frmAuswahlInternet::Gesetze()
{
    static const QList<QPair<QString, QString>> g = {
        {QStringLiteral("Allgemeines Bürgerliches Gesetzbuch"), QStringLiteral("ABGB")},
        {QStringLiteral("Allgemeines Sozialversicherungsgesetz"), QStringLiteral("ASVG")},
        {QStringLiteral("Angestelltengesetz"), QStringLiteral("AngG")},
        {QStringLiteral("Arbeitsruhegesetz"), QStringLiteral("ARG")},
        {QStringLiteral("Arbeitsverfassungsgesetz"), QStringLiteral("ArbVG")},
        {QStringLiteral("Arbeitszeitgesetz"), QStringLiteral("AZG")},
        {QStringLiteral("Auskunftpflichtgesetz"), QStringLiteral("AuskG")},
        {QStringLiteral("Ausländerbeschäftigungsgesetz"), QStringLiteral("AuslBG")},
        {QStringLiteral("Berufsausbildungsgesetz"), QStringLiteral("BAG")},
        {QStringLiteral("Betriebliches Mitarbeitervorsorgegesetz"), QStringLiteral("BMVG")},
        {QStringLiteral("Bewertungsgesetz"), QStringLiteral("BewG")},
        {QStringLiteral("Bundesabgabenordnung"), QStringLiteral("BAO")},
        {QStringLiteral("Einkommensteuergesetz"), QStringLiteral("ESTG")},
        {QStringLiteral("Entgeltfortzahlungsgesetz"), QStringLiteral("EFZG")},
        {QStringLiteral("Familienlastenausgleichsgesetz"), QStringLiteral("FLAG")},
        {QStringLiteral("Finanzstrafgesetz"), QStringLiteral("FinStrG")},
        {QStringLiteral("Gebührengesetz"), QStringLiteral("GebG")},
        {QStringLiteral("Grundsteuergesetz"), QStringLiteral("GrStG")},
        {QStringLiteral("Hausbesorgergesetz"), QStringLiteral("HbG")},
        {QStringLiteral("Kapitalverkehrssteuer"), QStringLiteral("KVG")},
        {QStringLiteral("Kommunalsteuergesetz"), QStringLiteral("KommStG")},
        {QStringLiteral("Körperschaftssteuergesetz"), QStringLiteral("KStG")},
        {QStringLiteral("Kraftfahrzeugsteuer"), QStringLiteral("KfzStG")},
        {QStringLiteral("Mutterschutzgesetz"), QStringLiteral("MSchG")},
        {QStringLiteral("Neugründungs-Förderungsgesetz"), QStringLiteral("NEUFÖG")},
        {QStringLiteral("Nachtschwerarbeitsgesetz"), QStringLiteral("NSchG")},
        {QStringLiteral("Normverbrauchsabgabegesetz"), QStringLiteral("NoVAG")},
        {QStringLiteral("Rechnungslegungsgesetz"), QStringLiteral("HGB")},
        {QStringLiteral("Umgründungssteuergesetz"), QStringLiteral("UmgrStG")},
        {QStringLiteral("Umsatzsteuergesetz"), QStringLiteral("UStG")},
        {QStringLiteral("Urlaubsgesetz"), QStringLiteral("UrlG")},
        {QStringLiteral("Wirtschaftskammergesetz"), QStringLiteral("WKG")},
    };
    return g;
}

frmAuswahlInternet::frmAuswahlInternet(InternetfensterDienste dienste, QWidget* eltern)
    : OrvFormular(eltern)
    , m_dienste(std::move(dienste))
{
    // Once a close is accepted, Qt deletes the window, so a caller must not keep a plain pointer
    // to it beyond that. A close refused in closeEvent leaves it alive.
    setAttribute(Qt::WA_DeleteOnClose);
    // The global is copied once, so a later change of gOeffnungsmodus does not alter an open
    // window. Any value other than 2 counts as the update layout: 0, 1 and 3 all give 1.
    mOeffnungsmodus = gOeffnungsmodus == 2 ? 2 : 1;
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer is only prepared here, not started. While it runs it refreshes the status display
    // twice a second.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { StatusAnzeigen(); });
    // laden dereferences the controls without null checks, so aufbauen has to come first.
    aufbauen();
    laden();
}

// Defined here rather than in the header because mFTP is a unique_ptr to a class the header only
// forward-declares; destroying it needs the complete type, which this file includes.
frmAuswahlInternet::~frmAuswahlInternet() = default;

// Works from the globals alone and ignores the window argument, so it can run before a window
// exists. meldung is written only when the result is false. With gAngemeldet at 0, mode 1 is
// refused while mode 2 passes.
bool frmAuswahlInternet::Vorpruefung(QWidget*, QString& meldung)
{
    if (gOeffnungsmodus != 2 && gAngemeldet == 0) {
        meldung = QStringLiteral("Orv-Lohn ist nur nach Neuanmeldung wieder bedienbar!");
        return false;
    }
    return true;
}

uint8_t frmAuswahlInternet::HilfeAbschnitt() const
{
    // The conditional operator binds weaker than &&, so 0 results only when the first main page
    // and the second subpage of tabDU are both in front; everything else gives 1. The pointer
    // tests let this be asked before the tabs are built.
    return tabAuswahl && tabAuswahl->currentIndex() == 0 && tabDU && tabDU->currentIndex() == 1 ? 0 : 1;
}

uint8_t frmAuswahlInternet::HilfeThema() const
{
    // Follows the section, so the two help values change together: section 0 goes with topic 5,
    // section 1 with topic 2.
    return HilfeAbschnitt() == 0 ? 5 : 2;
}

// The order of the Seite calls numbers the main pages: 0 Update, 1 Protokolle, 2 Vorgaben, 3
// Gesetze, and 4 for the one that seiteLinks adds. laden, tabAuswahlKlick and HilfeAbschnitt rely
// on these numbers, so inserting or moving a page means adapting all three.
void frmAuswahlInternet::aufbauen()
{
    Formularaufbau a(this, QStringLiteral("frmAuswahlInternet"), QStringLiteral("Gesetze, Behörden, Sonstige, Wirtschaftskammern"));
    tabAuswahl = a.Reiter(QStringLiteral("tabAuswahl"), {}, true);
    a.Seite(QStringLiteral("&Update / FTP"));
    seiteUpdate(a);
    a.Seite(QStringLiteral("&Protokolle"));
    fgrProtokoll = a.Gitter(QStringLiteral("fgrProtokoll"), {{QStringLiteral("Download-Protokoll:"), 6000}});
    fgrFTP = a.Gitter(QStringLiteral("fgrFTP"), {{QStringLiteral("FTP-Meldungen:"), 6000}});
    a.Bezeichnung(QStringLiteral("lblDrucken"), QStringLiteral("Bei Download-Problemen bitte obige Protokolle ausgedruckt an die "
                                                               "Betreuung senden."));
    cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"), {.aktiviert = false});
    a.Seite(QStringLiteral("&Vorgaben"));
    optFTP = a.Optionsfeld(QStringLiteral("optFTP"), QStringLiteral("Download über FTP"), {.wert = true});
    optHTTP = a.Optionsfeld(QStringLiteral("optHTTP"), QStringLiteral("Download über HTTP"));
    chkPassivFTP = a.Kontrollkaestchen(QStringLiteral("chkPassivFTP"), QStringLiteral("Passiv-FTP verwenden"));
    a.Bezeichnung(QStringLiteral("lblAchtung"),
                  QStringLiteral("ACHTUNG: Achten Sie darauf, dass alle Benutzer dieselbe Orv-Lohn-Version verwenden!"));
    a.Bezeichnung(QStringLiteral("lblSupport"),
                  QStringLiteral("In das Support-Verzeichnis werden Updates heruntergeladen. Wenn Orv-Lohn auch auf anderen Geräten "
                                 "installiert ist, dann wählen Sie bitte ein Verzeichnis, auf welches auch die Mitbenutzer "
                                 "zugreifen können. Orv-Lohn \"sieht dort bei Programmeinstieg nach\", ob eine neue Version "
                                 "vorliegt."));
    a.Seite(QStringLiteral("&Gesetze"));
    seiteLinks(a);
    a.Ende();
    // The long texts wrap, so the window fits the main window's area.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text().size() > 60 || l->text().isEmpty()) {
            // Empty labels are included because several of them, such as lblUpdate2 and
            // lblInfoHilfen, receive long texts later. Wrapping together with a minimum width of 0
            // lets the layout narrow them instead of widening the window.
            l->setWordWrap(true);
            l->setMinimumWidth(0);
        }
    a.Hilfebox();
    a.Fertig();
    setEnterAlsTab(true);
    setEscapeSchliesst(true);
    // The one column of each protocol and of the backup list shows at its width.
    for (vb::FlexGrid* g : {fgrProtokoll, fgrFTP, fgrVorhandeneDateien}) {
        // The loop uses the three grid pointers unchecked, so it must stay behind the calls that
        // build the pages. Row 0 then takes the heading, and the data begins in row 1, which
        // cmdDruckenKlick depends on.
        g->setCols(1);
        g->setColWidth(0, g == fgrVorhandeneDateien ? 3000 : 8500);
    }
    fgrProtokoll->setTextMatrix(0, 0, QStringLiteral("Download-Protokoll:"));
    fgrFTP->setTextMatrix(0, 0, QStringLiteral("FTP-Meldungen:"));
    fgrVorhandeneDateien->setTextMatrix(0, 0, QStringLiteral("Dateiname:"));
    // Connected after all pages exist: QTabWidget reports a change as soon as its first page is
    // added, and tabAuswahlKlick would then reach for tabDU and cmdInfo before they were set.
    connect(tabAuswahl, &QTabWidget::currentChanged, this, [this](int i) { tabAuswahlKlick(i); });
    connect(tabDU, &QTabWidget::currentChanged, this, [this](int i) { tabDUKlick(i); });
    // One connection covers both choices, since selecting optHTTP in the same exclusive group
    // switches optFTP off and so toggles it too.
    connect(optFTP, &QRadioButton::toggled, this, [this] { optFtpHttpKlick(); });
    connect(cmdDrucken, &QPushButton::clicked, this, [this] { cmdDruckenKlick(); });
}

// Fills the first main page with a nested tab widget of three subpages and, below it, the status
// group. The group is opened after tabDU has been closed, so the transfer display stays in view
// whichever subpage is in front. Each Ende closes the container opened last, so the calls must
// balance.
void frmAuswahlInternet::seiteUpdate(Formularaufbau& a)
{
    tabDU = a.Reiter(QStringLiteral("tabDU"));
    a.Seite(QStringLiteral("Update"));
    a.Bezeichnung(QStringLiteral("lblUpdate0"),
                  QStringLiteral("Lesen Sie bitte zuerst die Update-Informationen, aus welchen hervorgeht, welche Version die "
                                 "jeweils aktuelle ist und wann eine neue Version geholt werden kann!"));
    cmdInfo = a.Knopf(QStringLiteral("cmdInfo"), QStringLiteral("&Informationen lesen"));
    a.Bezeichnung(QStringLiteral("lblUpdate1"),
                  QStringLiteral("Orv-Lohn vergleicht die installierte Version mit dem Letztstand im Internet und informiert Sie, "
                                 "ob Sie die Letztversion installiert haben oder nicht."));
    cmdVergleichen = a.Knopf(QStringLiteral("cmdVergleichen"), QStringLiteral("Version vergleichen"));
    lblUpdate2 = a.Bezeichnung(QStringLiteral("lblUpdate2"), QString());
    cmdVersionHolen = a.Knopf(QStringLiteral("cmdVersionHolen"), QStringLiteral("&Neue Version holen*)"));
    lblBilder = a.Bezeichnung(QStringLiteral("lblBilder"), QString());
    cmdBilderHolen = a.Knopf(QStringLiteral("cmdBilderHolen"), QStringLiteral("&Bilder-Datenbank holen"));
    txtUpDateVerzeichnis = a.Steuerelement(new QLineEdit, QStringLiteral("txtUpDateVerzeichnis"), QStringLiteral("UpDate-Verzeichnis *):"));
    txtUpDateVerzeichnis->setReadOnly(true);
    a.Bezeichnung(QStringLiteral("lblAchten"),
                  QStringLiteral("*) Beachten Sie bitte die Hinweise betreffend UpDate-Verzeichnis unter Register \"Vorgaben\"!"));
    a.Seite(QStringLiteral("Orv-FTP-Server"));
    // Fills the second subpage. It has to be called between the two Seite calls around it, or its
    // controls would land on a different page.
    seiteSicherung(a);
    a.Seite(QStringLiteral("FinanzOnline-Webs."));
    a.Gruppe(QStringLiteral("fraUVA"), QStringLiteral("Kommunalsteuererklärung"));
    a.Bezeichnung(QStringLiteral("lblFramework_OrvWebservice"),
                  QStringLiteral("Die Komponenten für die direkte Übermittlung an FinanzOnline (das .NET Framework und das "
                                 "Webservice-Modul) gibt es nur für ein anderes Betriebssystem; auf diesem System werden sie "
                                 "nicht verwendet."));
    cmdFramework = a.Knopf(QStringLiteral("cmdFramework"), QStringLiteral("Framework 2.0 downloaden und installieren"), {.aktiviert = false});
    cmdOrvWebservice = a.Knopf(QStringLiteral("cmdOrvWebservice"), QStringLiteral("Orv Webservice downloaden"), {.aktiviert = false});
    a.Ende();
    a.Ende();  // tabDU
    a.Gruppe(QStringLiteral("fraStatus"), QStringLiteral("Status:"));
    lblFile = a.Bezeichnung(QStringLiteral("lblFile"), QString());
    proStatusTotal = a.Steuerelement(new QProgressBar, QStringLiteral("proStatusTotal"));
    proStatusTotal->setTextVisible(false);
    // The four status lines of a download (bytes, time left, "Geschwindigkeit:" and the speed)
    // stand in one row: four rows of them pushed "Download abbrechen" below the fold on a small
    // screen.
    auto* statuszeile = new QWidget;
    auto* reihe = new QHBoxLayout(statuszeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    int nummer = 0;
    // The list holds the addresses of the member pointers, so assigning through l sets lblStatus1
    // to lblStatus4 themselves. The counter is raised before use, which makes the object names run
    // from 1 to 4 in step with the members.
    for (QLabel** l : {&lblStatus1, &lblStatus2, &lblStatus3, &lblStatus4}) {
        *l = new QLabel(statuszeile);
        (*l)->setObjectName(QStringLiteral("lblStatus%1").arg(++nummer));
        reihe->addWidget(*l, l == &lblStatus3 ? 0 : 1);  // the caption of the speed as wide as it is
    }
    a.Steuerelement(statuszeile, QStringLiteral("pnlStatus"));
    lblStatus4->setAutoFillBackground(true);
    cmdDownloadAbbrechen = a.Knopf(QStringLiteral("cmdDownloadAbbrechen"), QStringLiteral("Download abbrechen"), {.aktiviert = false});
    a.Ende();

    connect(cmdVergleichen, &QPushButton::clicked, this, [this] { cmdVergleichenKlick(); });
    // The number tells DateiHolen what to fetch: 1 stands for the program version, 2 for the
    // picture database.
    connect(cmdVersionHolen, &QPushButton::clicked, this, [this] { DateiHolen(1); });
    connect(cmdBilderHolen, &QPushButton::clicked, this, [this] { DateiHolen(2); });
    // The click merely raises a flag and returns at once; it does not stop the transfer itself.
    // The code running the transfer has to look at mAbbrechen.
    connect(cmdDownloadAbbrechen, &QPushButton::clicked, this, [this] { mAbbrechen = true; });
    // This address comes from the section "Update", not "Internet", and is passed without a
    // default. If the result is empty, adresseOeffnen shows its message instead of opening a page.
    connect(cmdInfo, &QPushButton::clicked, this, [this] {
        adresseOeffnen(Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), QStringLiteral("Update"),
                                                        QStringLiteral("Informationsseite")));
    });
}

// Starts on the page that aufbauen has just opened, then opens a further one for the link options,
// so it must be called directly after that Seite call.
void frmAuswahlInternet::seiteLinks(Formularaufbau& a)
{
    fgrGesetze = a.Gitter(QStringLiteral("fgrGesetze"), {{QStringLiteral("Gesetz"), 4500}, {QStringLiteral("Abkürzung"), 1300}, {QString(), 300}});
    lblHinweise = a.Bezeichnung(QStringLiteral("lblHinweise"), QString());
    cmdAufrufen = a.Knopf(QStringLiteral("cmdAufrufen"), Gesetzessuche() + QStringLiteral(" aufrufen"));
    lblBundesgesetzblaetter = a.Bezeichnung(QStringLiteral("lblBundesgesetzblätter"),
                                            QStringLiteral("Bundesgesetzblätter können Sie über ") + Bundesgesetzblatt()
                                                + QStringLiteral(" erhalten."));
    a.Seite(QStringLiteral("&Hilfen im Internet"));
    for (size_t i = 0; i < Verweise().size(); ++i) {
        const Verweis& v = Verweise()[i];
        // One option name contains an umlaut, so the plain char text has to be decoded as UTF-8 to
        // give a correct object name.
        m_optionen[i] = a.Optionsfeld(QString::fromUtf8(v.option), v.beschriftung);
        // An address that is not set leaves its option unusable.
        m_optionen[i]->setEnabled(!Adresse(v.schluessel, v.vorgabe).isEmpty());
        // The signal clicked fires for the user's clicks but not for setChecked. Code that checks
        // an option must therefore call InternetHilfeWaehlen itself, as laden does, and clearing
        // the options later leaves the shown address in place. The index is captured by value
        // because the loop variable is gone when the click arrives.
        connect(m_optionen[i], &QRadioButton::clicked, this, [this, i] { InternetHilfeWaehlen(int(i)); });
    }
    a.Bezeichnung(QStringLiteral("lblAdresseTitel"), QStringLiteral("Internet-Adresse:"));
    lblInternetadresse = a.Bezeichnung(QStringLiteral("lblInternetadresse"), QString());
    a.Bezeichnung(QStringLiteral("lblInfoTitel"), QStringLiteral("Hinweise zu den Internet-Hilfen:"));
    lblInfoHilfen = a.Bezeichnung(QStringLiteral("lblInfoHilfen"), QString());
    cmdAdresseAufrufen = a.Knopf(QStringLiteral("cmdAdresseAufrufen"), QStringLiteral("&aufrufen"), {.aktiviert = false});
    a.Bezeichnung(QStringLiteral("lblVersuche"), QStringLiteral("Versuche Verbindung zum gewünschten Internet-Dokument herzustellen ..."));
    connect(cmdAdresseAufrufen, &QPushButton::clicked, this, [this] { cmdAdresseAufrufenKlick(); });
    // The address is read from the settings again on each click, while the button's caption keeps
    // the text from when the window was built.
    connect(cmdAufrufen, &QPushButton::clicked, this, [this] { adresseOeffnen(Gesetzessuche()); });
}

void frmAuswahlInternet::laden()
{
    // gAngemeldet stays as it is: a locked operation is not lifted by this window.
    if (mOeffnungsmodus == 2) {
        // Hiding a page does not renumber the others, so index 3 still means the law page
        // afterwards.
        for (int i : {0, 1, 2})
            tabAuswahl->setTabVisible(i, false);
        tabAuswahl->setCurrentIndex(3);
    } else {
        tabAuswahl->setTabVisible(3, false);
        tabAuswahl->setTabVisible(4, false);
        tabAuswahl->setCurrentIndex(0);
        setWindowTitle(QStringLiteral("Orv-Lohn-Update"));
        // The protocol page remains visible in the update layout but cannot be selected when the
        // window opens.
        tabAuswahl->setTabEnabled(1, false);
    }
    tabDU->setCurrentIndex(0);
    // Only the exact text "1" switches a choice on; "0" and an empty entry both leave the built-in
    // state, which is FTP without passive mode. closeEvent writes the same two entries.
    if (gDivDaten[7] == u"1")
        chkPassivFTP->setChecked(true);
    if (gDivDaten[8] == u"1")
        optHTTP->setChecked(true);
    // Called explicitly because optFTP is already checked when it is built: if HTTP is not chosen
    // nothing toggles, and the connected handler would not run.
    optFtpHttpKlick();

    // Cuts the grid back to its heading row. The row count before growing is the index of the new
    // row: with 1 row present, the grid grows to 2 and the first law goes into row 1.
    fgrGesetze->setRows(1);
    for (const auto& [name, kurz] : Gesetze()) {
        const int r = fgrGesetze->Rows();
        fgrGesetze->setRows(r + 1);
        fgrGesetze->setTextMatrix(r, 0, name);
        fgrGesetze->setTextMatrix(r, 1, kurz);
    }
    // If the first link has no address, no option is preselected; the address label then stays
    // empty and the call button keeps its disabled state from seiteLinks.
    if (m_optionen[0]->isEnabled()) {
        m_optionen[0]->setChecked(true);
        InternetHilfeWaehlen(0);
    }
    lblHinweise->setText(QStringLiteral("Für die Lohnverrechnung nützliche Gesetze können Sie per Internet abrufen. Quelle ist die "
                                        "Internetadresse ")
                         + Gesetzessuche()
                         + QStringLiteral(" (Bundeskanzleramt). Nach Aufruf Gesetzes-Abkürzung (lt. Scrollliste) unter "
                                          "'Kurztitel/Abkürzung:' eingeben!"));
    lblUpdate2->setText(QStringLiteral("Sie arbeiten mit Orv-Lohn Version %1.%2.%3").arg(kHauptversion).arg(kNebenversion).arg(kRevision)
                        + QStringLiteral(". Wenn Sie vom Orv per E-Mail eine Nachricht über eine neue Version erhalten oder über "
                                         "'Version vergleichen' festgestellt haben, dass Sie nicht mit dem Letztstand arbeiten, "
                                         "dann holen Sie diese über nebenstehende Schaltfläche."));
    lblBilder->setText(QStringLiteral("Wenn Orv-Lohn Ihnen mitteilt, dass in Ihrer \"Bilder-Datenbank\" Bilder fehlen, dann holen "
                                      "Sie bitte die neue Datenbank."));
    StatusZuruecksetzen();
    txtUpDateVerzeichnis->setText(gVerzeichnisse[basHardwareinformationen::kVerzSupport]);
    HinweisSetzen(mOeffnungsmodus == 1 ? 1 : 2);
    SicherungGrundzustand();
    // Needed even after setCurrentIndex, which sends no signal when the page is already in front.
    // It sets the hint for the page and, in the update layout, puts the focus on cmdInfo if that
    // is enabled.
    tabAuswahlKlick(tabAuswahl->currentIndex());
}

// The case number is the position in the list, so the order of the texts is fixed by the callers.
// A number outside 0 to 5 is ignored and leaves the present hint standing.
void frmAuswahlInternet::HinweisSetzen(int fall)
{
    static const QStringList hinweise = {
        QString(),
        QStringLiteral("Wenn Sie festgestellt haben, dass es eine [neuere Version der Orv-Lohn] gibt oder haben Sie diesbezüglich "
                       "eine Information vom Orv erhalten, dann klicken Sie bitte auf <\"Neue Version holen\" ."),
        QStringLiteral("Sie können über vorliegendes Modul Gesetzestexte und diverse Internetinformationen abrufen."),
        QStringLiteral("Belassen Sie zunächst 'Download über FTP' - sollten dabei Probleme auftreten, so aktivieren Sie "
                       "'Passiv-FTP verwenden' bzw. wenn auch dies das Problem nicht löst 'Download über HTTP'. Genauere Infos "
                       "entnehmen Sie bitte der Hilfe! (F1)"),
        QStringLiteral("Orv-Lohn dokumentiert den Download, damit aus dem Protokoll der  Fortschritt des Downloads abgelesen "
                       "werden kann, falls es dabei zu Problemen kommt."),
        QStringLiteral("Sie finden in diesem Register einige Internetadressen. Welche Hilfen Sie über die einzelne Internetadresse "
                       "erhalten können, beschreibt Orv-Lohn unter \"Hinweise zu den Internet-Hilfen.\""),
    };
    if (fall >= 0 && fall < hinweise.size())
        HinweisZeigen(hinweise[fall]);
}

void frmAuswahlInternet::tabAuswahlKlick(int index)
{
    // Translates page position to hint number, as the two orders differ: page 1 (Protokolle) takes
    // hint 4, and page 3 (Gesetze) takes hint 2. The bounds test also catches -1, which QTabWidget
    // reports when no page is current.
    static const int faelle[] = {1, 4, 3, 2, 5};
    if (index >= 0 && index < 5)
        HinweisSetzen(faelle[index]);
    // The focus moves only if the Update subpage is in front; on another subpage cmdInfo would not
    // be visible.
    if (index == 0 && tabDU->currentIndex() == 0 && cmdInfo->isEnabled())
        cmdInfo->setFocus();
}

// Changing the subpage alters neither hint nor focus; the hint depends on the main page alone.
void frmAuswahlInternet::tabDUKlick(int) {}

// The index must lie between 0 and 7, since the table is accessed without a check. The address
// label is more than display: cmdAdresseAufrufenKlick opens whatever text stands in it, so the
// button is enabled only when that text is not empty.
void frmAuswahlInternet::InternetHilfeWaehlen(int index)
{
    const Verweis& v = Verweise()[size_t(index)];
    lblInternetadresse->setText(Adresse(v.schluessel, v.vorgabe));
    lblInfoHilfen->setText(v.hinweis);
    cmdAdresseAufrufen->setEnabled(!lblInternetadresse->text().isEmpty());
}

void frmAuswahlInternet::cmdAdresseAufrufenKlick()
{
    adresseOeffnen(lblInternetadresse->text());
    // The options of the authorities and chambers are cleared; FinanzOnline stays chosen.
    const int finanzOnline = int(Verweise().size()) - 1;
    for (int i = 0; i < finanzOnline; ++i) {
        // An exclusive radio button that is checked cannot be unchecked directly, so exclusivity
        // is lifted for the moment and restored afterwards. The address and its description stay
        // displayed, and a further click on the button opens the same address again.
        m_optionen[size_t(i)]->setAutoExclusive(false);
        m_optionen[size_t(i)]->setChecked(false);
        m_optionen[size_t(i)]->setAutoExclusive(true);
    }
}

// Single exit for all links of the window. The address may come straight from a setting, so it is
// checked here rather than by the callers.
void frmAuswahlInternet::adresseOeffnen(const QString& adresse)
{
    // fromUserInput completes loose entries: a bare host name gets the http scheme and passes the
    // test below, while a local path becomes a file URL and is refused there. Without the scheme
    // test, the system would hand other schemes to whichever program is registered for them.
    const QUrl url = QUrl::fromUserInput(adresse);
    const bool erlaubt = !adresse.trimmed().isEmpty() && url.isValid()
                         && (url.scheme() == u"https" || url.scheme() == u"http");
    bool geoeffnet = false;
    if (erlaubt)
        geoeffnet = m_dienste.adresseOeffnen ? m_dienste.adresseOeffnen(url) : QDesktopServices::openUrl(url);
    // A refused address and a failed opening share one message; only an empty setting has its own
    // text, because there is no address to name.
    if (!geoeffnet)
        vb::MsgBox(adresse.trimmed().isEmpty() ? QStringLiteral("Für diesen Aufruf ist keine Internet-Adresse eingestellt.")
                                               : QStringLiteral("Die Internet-Adresse %1 konnte nicht geöffnet werden.").arg(adresse),
                   vb::vbExclamation);
}

void frmAuswahlInternet::ProtokolleDrucken(OrvDrucker& dru, const QStringList& download, const QStringList& ftp)
{
    dru.setFontSize(12);
    dru.setFontBold(true);
    dru.setAutoLinefeed(true);
    dru.PPrint(QStringLiteral("Download-Protokoll:"), 18.0, 20.0);
    dru.PPrint(QStringLiteral("FTP-Meldungen:"), 105.0, 20.0);
    dru.setFontBold(false);
    dru.setFontSize(9);
    // Each protocol is printed as its own column, at x 18 and x 105. The pairs hold pointers, so
    // the lists are not copied.
    for (const auto& [zeilen, x] : {std::pair{&download, 18.0}, std::pair{&ftp, 105.0}}) {
        // Puts the second column back to the top, just below the headings at 20; otherwise it
        // would start where the first one ended.
        dru.setCurrentY(25);
        for (const QString& z : *zeilen) {
            dru.PPrint(z, x);
            // Tested after printing, so the line that passes 280 still appears and the rest of
            // that column is dropped; there is no second page. If a line advanced the position by
            // 4, printing would stop after 64 lines, at 25 + 64 * 4 = 281.
            if (dru.CurrentY() > 280)
                break;
        }
    }
    dru.Ende();
}

void frmAuswahlInternet::cmdDruckenKlick()
{
    // The printer control is created on the first print and found again by its object name on
    // later ones. As a child of the window it is destroyed together with it.
    OrvDrucker* dru = findChild<OrvDrucker*>(QStringLiteral("dru"));
    if (!dru) {
        dru = new OrvDrucker(this);
        dru->setObjectName(QStringLiteral("dru"));
        dru->hide();
    }
    uint8_t darstellung = 0;
    // A start that does not succeed leaves here before the button is disabled, so the user can try
    // again.
    if (!basDrucker::DruckBeginnen(*dru, false, 0, 0, darstellung, 0, 0))
        return;
    cmdDrucken->setEnabled(false);
    QStringList download, ftp;
    // Row 0 is skipped because ProtokolleDrucken prints the headings itself. A grid holding
    // nothing but its heading gives an empty list, and the page then shows that heading alone.
    for (int r = 1; r < fgrProtokoll->Rows(); ++r)
        download << fgrProtokoll->TextMatrix(r, 0);
    for (int r = 1; r < fgrFTP->Rows(); ++r)
        ftp << fgrFTP->TextMatrix(r, 0);
    ProtokolleDrucken(*dru, download, ftp);
    cmdDrucken->setEnabled(true);
}

void frmAuswahlInternet::closeEvent(QCloseEvent* e)
{
    // Accepting the close would delete the window and with it the transfer object it owns, in the
    // middle of its work. The refusal comes before anything is saved or cleared, so the window
    // carries on unchanged.
    if (mUebertragungLaeuft) {
        e->ignore();
        return;
    }
    // In the link layout the page with these choices is hidden, so the stored values are left as
    // they are. Off is written as "0" for passive mode and as an empty text for HTTP; laden reads
    // both as off.
    if (mOeffnungsmodus == 1) {
        gDivDaten[7] = chkPassivFTP->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        gDivDaten[8] = optHTTP->isChecked() ? QStringLiteral("1") : QString();
        basHardwareinformationen::EinstellungenSpeichern();
    }
    // The characters are overwritten before clearing, as there would be none left to overwrite
    // afterwards.
    m_ftpPasswort.fill(u'\0');
    m_ftpPasswort.clear();
    OrvFormular::closeEvent(e);
}
