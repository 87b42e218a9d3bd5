/*
 * Lists the municipal tax of the payroll month or, in the yearly mode, shows, prints, writes and
 * sends the yearly declarations. GemeindelisteBerechnen fills m_ergebnis, from which the grids and
 * the declarations are derived. On the second tab the path runs from the tax numbers to the
 * municipalities of the chosen one, then to the file name and the form; each step reads members
 * the step before has set, so the order matters. ErklaerungAusgeben checks the entries and, for a
 * file, goes on to KommunalsteuerXMLErstellen, which may end in the upload dialog.
 */
#include "monthend/Fenster/frmGemeinde.h"

#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basSubAllg.h"
#include "monthend/Fenster/frmFinanzOnline.h"
#include "monthend/KommunalsteuerDruck.h"
#include "monthend/KommunalsteuerXml.h"
#include "monthend/Rueckziehungsprotokoll.h"
#include "monthend/clsWSDLFA.h"
#include "platform/Pfade.h"
#include "payroll/basDBDZKomSt.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kSchritt = QStringLiteral("Kommunalsteuer");
// The constructor reads the output directory under this key and closeEvent writes it back.
const QString kSchluesselVerzeichnis = QStringLiteral("FinanzOnline_Kommst");

} // namespace

// The number counts only in the yearly mode, where it is 1 to 3 and follows the tabs; the monthly
// mode has one text for every number. An unknown number gives an empty text, which HinweisSetzen
// takes as no change.
QString frmGemeinde::HinweisText(int modus, int nummer)
{
    if (modus == 0)
        return U("Bitte kontrollieren Sie die Bemessungen. Über Menü 'Sonstiges', Zeile 'Bemessungen Gemeinde' erhalten "
                 "Sie dieselben Daten aufgeschlüsselt nach DN.");
    switch (nummer) {
    case 1:
        return U("Die Übersicht zeigt Ihnen für jedes Monat, von welcher Bemessungsgrundlage (für die Berechnung der "
                 "Kommunalsteuer) ausgegangen wurde.");
    case 2:
        return U("Die Übermittlung der Steuererklärung hat elektronisch im Wege von FinanzOnline zu erfolgen. Ist dies "
                 "mangels technischer Voraussetzungen unzumutbar, ist der Gemeinde ein Ausdruck dieser zu übermitteln! "
                 "Im Falle der Schließung einer Betriebsstätte übermitteln Sie \"Formular KommSt2\".");
    case 3:
        return U("Sollten Sie eine Kommunalsteuererklärung für eine Gemeinde irrtümlich geschickt haben, so haben Sie "
                 "hier die Möglichkeit, dass Sie den Antrag zurückziehen lassen! Geben Sie einfach die entsprechenden "
                 "Daten ein und klicken Sie auf \"Übernehmen\". Anschließend können Sie die Datei erstellen lassen.");
    default:
        return QString();
    }
}

frmGemeinde::frmGemeinde(QWidget* eltern) : OrvFormular(eltern)
{
    // Holds back finanzonlineGeklickt until the constructor is through: setting the box from the
    // stored setting is not a click by the clerk.
    m_laedt = true;
    // The month is taken once here; the list and the proposed month of closure use this copy.
    m_monat = gAbrechnungsmonat;
    // Any opening mode other than 1 falls back to the monthly list.
    m_modus = gOeffnungsmodus == 1 ? 1 : 0;
    gVerzeichnisAufrufer = 10;
    // Both halves of the window are built in either mode and differ only in what is visible. The
    // methods below therefore reach controls of the other half without null checks.
    const bool jahr = m_modus == 1;
    Formularaufbau a(this, QStringLiteral("frmGemeinde"),
                     jahr ? U("Kommunalsteuererklärungen") : QStringLiteral("Kommunalsteuer, U-Bahn-Abgabe"),
                     jahr ? QStringLiteral("7300<10110<#8600<10100<90<180<#") : QStringLiteral("5800<10100<#6100<10590<#"));

    // Mode 0: the month's list.
    m_fraGemeinde = a.Gruppe(QStringLiteral("fraGemeinde"), QStringLiteral("Gemeinde(n) laut Lohnkonten: "),
                             {.sichtbar = !jahr});
    // The yearly declarations cover all firms, so the filter needs the monthly mode as well as two
    // firms or more.
    const bool filter = !jahr && gAnzahlBetriebeImJahr >= 2;
    m_lblBetrieb = a.Bezeichnung(QStringLiteral("lblBetrieb"), QStringLiteral("nur Betrieb Nr.: *)"), {.sichtbar = filter});
    m_txtBetrieb = a.Feld(QStringLiteral("txtBetrieb"), QString(), vbEingabeNormal, 2,
                          {.sichtbar = filter, .tag = QStringLiteral("Betrieb")});
    Feldwert::NameSetzen(m_txtBetrieb, QStringLiteral("nur Betrieb Nr."));
    // GemeindelisteBerechnen and listeDrucken ask this mark, not the visibility, to learn whether
    // a filter applies.
    Feldwert::Verbergen(m_txtBetrieb, !filter);
    m_lblInfoBetrieb = a.Bezeichnung(QStringLiteral("lblInfoBetrieb"),
                                     U("*) allfällige Freibeträge und Personalausleihungen können bei betriebsbezogener "
                                       "Wiedergabe nicht berücksichtigt werden."),
                                     {.sichtbar = filter});
    m_fgr = a.Gitter(QStringLiteral("fgr"), {});
    m_fgr->setFormatString(Kommunalsteuer::kListenformat);
    m_fgr->setTag(Kommunalsteuer::kListenkennung);
    m_lblKeineAbrechnungen = a.Bezeichnung(QStringLiteral("lblKeineAbrechnungen"), Kommunalsteuer::kKeineAbrechnungen,
                                           {.sichtbar = false});
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    a.Ende();

    // Mode 1: the yearly declarations.
    m_tab = a.Reiter(U("tabKommunalsteuererklärung"), {.sichtbar = jahr});
    // The order of the pages is their index: this one is 0, the form from 2005 on is 1, the
    // withdrawals are 2. reiterGewechselt and the choice of the first tab below rely on these
    // numbers.
    a.Seite(QStringLiteral("Kommst. alt"));
    a.Gruppe(U("fraKommunalsteuererklärung"), QString());
    a.Bezeichnung(QStringLiteral("lblGemeinden"), QStringLiteral("Gemeinde(n) lt.Lohnkonten:"));
    m_fgrGemeinden = a.Gitter(QStringLiteral("fgrGemeinden"), {});
    m_fgrGemeinden->setFormatString(Kommunalsteuer::kGemeindenformat);
    m_lblKeineAbrechnungen2 = a.Bezeichnung(QStringLiteral("lblKeineAbrechnungen2"), Kommunalsteuer::kKeineAbrechnungen,
                                            {.sichtbar = false});
    m_cmdLesen = a.Knopf(QStringLiteral("cmdLesen"), QStringLiteral("&Anzeigen"));
    m_cmdDruckenKommunalsteuer = a.Knopf(QStringLiteral("cmdDruckenKommunalsteuer"), QStringLiteral("&Drucken"));
    a.Ende();
    // The page's preview in its own column beside the frame, as tall as the page.
    a.NaechsteSpalte();
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"), QString(), {.streckt = true});
    Formularaufbau::SpaltenNachKopfUndZellen(m_fgrGemeinden);
    m_dru->setMinimumSize(260, 300);
    a.Seite(U("Kommst. neu über Finanzonline"));
    a.Gruppe(QStringLiteral("fraKommunalsteuerFormularAb2005"), QString());
    m_fgrSteuernummern = a.Gitter(QStringLiteral("fgrSteuernummern"), {});
    m_fgrSteuernummern->setFormatString(QStringLiteral("<Steuernummer:      |"));
    m_fgrGemeindekennziffern = a.Gitter(QStringLiteral("fgrGemeindekennziffern"), {});
    m_fgrGemeindekennziffern->setFormatString(
        QStringLiteral("<Gemeindekz.|<PLZ:  |Gemeinde        |<Kto.Nr.:            |Betrieb|"));
    // The fifth column carries the row number of the firm for each municipality and is kept out of
    // sight. The width is set to 0 again after each filling of this grid.
    m_fgrGemeindekennziffern->setColWidth(4, 0);
    // Starts disabled; SteuernummernErmitteln enables it once a tax number is listed.
    m_chkKommSt2 = a.Kontrollkaestchen(QStringLiteral("chkKommSt2"), QStringLiteral("Formular KommSt2"), {.aktiviert = false});
    m_lblMonatSchliessung = a.Bezeichnung(U("lblMonatSchließung"), U("Monat der Schließung:"), {.aktiviert = false});
    // Stays disabled until the KommSt2 box is ticked, see kommSt2Geklickt.
    m_txtMonatSchliessung = a.Feld(U("txtMonatSchließung"), QString(), vbEingabeNormal, 2,
                                   {.aktiviert = false, .tag = QStringLiteral("Monat")});
    m_lblMonatSchliessung->setBuddy(m_txtMonatSchliessung);
    m_txtSendedatum = a.Feld(QStringLiteral("txtSendedatum"), QStringLiteral("Ausstellungsdatum"), vbEingabeNormal, 10,
                             {.tag = QStringLiteral("Datum")});
    a.Bezeichnung(QStringLiteral("lblFinanzOnline"), QStringLiteral("FinanzOnline:"));
    m_txtDateiname = a.Feld(QStringLiteral("txtDateiname"), QStringLiteral("Dateinamen"), vbEingabeNormal, 37,
                            {.tag = QStringLiteral("Dateiname")});
    m_txtVerzeichnis = a.Feld(QStringLiteral("txtVerzeichnis"), QStringLiteral("Verzeichnis"), vbEingabeNormal, 60,
                              {.tag = QStringLiteral("Verz")});
    m_cmdLaufwerkVerzeichnis = a.Knopf(QStringLiteral("cmdLaufwerkVerzeichnis"), U("&Verz. ändern"));
    m_cmdAnzeigen = a.Knopf(QStringLiteral("cmdKommunalsteuerAb2005Anzeigen"), QStringLiteral("&Anzeigen"));
    m_cmdDruckenKommst1 = a.Knopf(QStringLiteral("cmdDruckenKommst1"), QStringLiteral("&Drucken"));
    m_cmdFinanzonline = a.Knopf(QStringLiteral("cmdFinanzonline"), QStringLiteral("&Datei(en) erstellen"));
    a.Ende();
    a.NaechsteSpalte();
    m_druKommst1 = a.Steuerelement(new Drucker, QStringLiteral("druKommst1"), QString(), {.streckt = true});
    // The withdrawal protocol goes straight to paper: its control is never shown.
    m_druRueckziehung = a.Steuerelement(new Drucker, U("druRückziehung"), QString(), {.sichtbar = false});
    // A compact left column, so that the form's preview beside it keeps a readable width: the
    // lists as wide as their heads and cells, the long file fields capped.
    Formularaufbau::SpaltenNachKopfUndZellen(m_fgrSteuernummern);
    Formularaufbau::SpaltenNachKopfUndZellen(m_fgrGemeindekennziffern);
    for (QWidget* w : std::initializer_list<QWidget*>{m_txtDateiname, m_txtVerzeichnis})
        w->setMaximumWidth(280);
    m_druKommst1->setMinimumSize(260, 330);
    a.Seite(U("Rückziehungen/Einstellungen"));
    a.Gruppe(U("fraRückziehungen"), U("Rückziehung(en) bereits gemeldeter Gemeinde(n)"));
    m_txtGemeindekennziffer = a.Feld(QStringLiteral("txtGemeindekennziffer"), QStringLiteral("Gemeindekennziffer"),
                                     vbEingabeNormal, 5, {.tag = QStringLiteral("Z")});
    m_txtPLZ = a.Feld(QStringLiteral("txtPLZ"), QStringLiteral("PLZ"), vbEingabeNormal, 4, {.tag = QStringLiteral("Z")});
    m_txtGemeinde = a.Feld(QStringLiteral("txtGemeinde"), QStringLiteral("Gemeinde"), vbEingabeNormal, 35,
                           {.tag = QStringLiteral("G")});
    m_cmdUebernehmen = a.Knopf(U("cmdÜbernehmen"), U("Übernehmen"));
    a.NaechsteSpalte();
    m_fgrRueckziehungen = a.Gitter(U("fgrRückziehungen"), {});
    m_fgrRueckziehungen->setFormatString(
        QStringLiteral("<Gemeindekz.|<PLZ:      |Gemeinde                                      |"));
    a.Ende();
    a.Gruppe(QStringLiteral("fraEinstellungen"), QStringLiteral("Einstellungen"));
    m_chkFinanzonline = a.Kontrollkaestchen(QStringLiteral("chkFinanzonline"),
                                            U("Kommunalsteuererklärungen per Webservice an Finanzonline übermitteln"));
    a.Ende();
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    setMonatsgebunden(true);  // its content belongs to the payroll month
    // The yearly tabs show a form's page beside the lists: room for both inside a 1024x720 main window.
    if (jahr) {
        // The hidden month frame's row gives its stretch to the tabs.
        if (QGridLayout* r = Formularaufbau::Raster(this)) {
            for (QWidget* w : {static_cast<QWidget*>(m_fraGemeinde), static_cast<QWidget*>(m_tab)}) {
                const int i = r->indexOf(w);
                // indexOf gives -1 for a widget that does not lie in this grid; asking for its
                // position would then yield nothing usable.
                if (i < 0)
                    continue;
                int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
                r->getItemPosition(i, &zeile, &spalte, &zeilen, &spalten);
                r->setRowStretch(zeile, w == m_tab ? 1 : 0);
            }
        }
        // Each preview is to take the spare room of its page, so that the lists beside it keep
        // their compact width.
        Formularaufbau::StrecktAllein(m_dru);
        Formularaufbau::StrecktAllein(m_druKommst1);
    }
    setEscapeSchliesst(true);
    setEnterAlsTab(true);

    for (OrvTextBox* f : {m_txtBetrieb, m_txtSendedatum, m_txtDateiname, m_txtMonatSchliessung, m_txtGemeindekennziffer, m_txtPLZ,
                          m_txtGemeinde})
        basNET::FilterEinhaengen(f);

    // Leaving the firm filter (also by Enter, which moves on) computes the list again.
    connect(m_txtBetrieb, &OrvTextBox::LostFocus, this, [this] { GemeindelisteBerechnen(); });
    connect(m_cmdDrucken, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(kSchritt, [this] { listeDrucken(); }); });
    connect(m_cmdLesen, &QPushButton::clicked, this, [this] { KommunalsteuererklaerungDrucken(true); });
    connect(m_cmdDruckenKommunalsteuer, &QPushButton::clicked, this, [this] { KommunalsteuererklaerungDrucken(false); });
    // Connected before the first tab is chosen further down, since that choice counts on this
    // signal to load the page.
    connect(m_tab, &QTabWidget::currentChanged, this, [this](int t) { reiterGewechselt(t); });
    connect(m_fgrSteuernummern, &vb::FlexGrid::Click, this, [this] { SteuernummerGewaehlt(); });
    connect(m_fgrGemeindekennziffern, &vb::FlexGrid::Click, this, [this] { DateinameBilden(); });
    connect(m_cmdAnzeigen, &QPushButton::clicked, this, [this] { ErklaerungAusgeben(1); });
    connect(m_cmdDruckenKommst1, &QPushButton::clicked, this, [this] { ErklaerungAusgeben(2); });
    connect(m_cmdFinanzonline, &QPushButton::clicked, this, [this] { ErklaerungAusgeben(3); });
    // The box greys the month of closure and names the file anew: not over a text the clerk typed
    // there and its field refuses.
    connect(m_chkKommSt2, &QCheckBox::clicked, this, [this] {
        if (Feldwert::KlickPruefen(m_chkKommSt2, {m_txtMonatSchliessung, m_txtDateiname}))
            kommSt2Geklickt();
    });
    // The month of closure is part of the file name, so each change of its text builds the name
    // again.
    connect(m_txtMonatSchliessung, &OrvTextBox::Change, this, [this] { DateinameBilden(); });
    // Pads a number with leading zeros when its field is left: with the pattern "00" a typed 3
    // becomes 03, with "00000" a typed 123 becomes 00123. An empty field stays empty and does not
    // turn into zeros.
    const auto formatieren = [](OrvTextBox* f, const QString& muster) {
        // A text the field refuses stays as typed.
        const std::optional<QString> t = Feldwert::Text(f);
        if (t && !t->isEmpty())
            f->setText(vb::Format(vb::Val(*t), muster));

    };
    connect(m_txtMonatSchliessung, &OrvTextBox::LostFocus, this,
            [this, formatieren] { formatieren(m_txtMonatSchliessung, QStringLiteral("00")); });
    connect(m_txtGemeindekennziffer, &OrvTextBox::LostFocus, this,
            [this, formatieren] { formatieren(m_txtGemeindekennziffer, QStringLiteral("00000")); });
    connect(m_txtPLZ, &OrvTextBox::LostFocus, this, [this, formatieren] { formatieren(m_txtPLZ, QStringLiteral("0000")); });
    connect(m_cmdUebernehmen, &QPushButton::clicked, this, [this] { rueckziehungUebernehmen(); });
    connect(m_fgrRueckziehungen, &vb::FlexGrid::DblClick, this, [this] { rueckziehungEntfernen(); });
    connect(m_cmdLaufwerkVerzeichnis, &QPushButton::clicked, this, [this] { verzeichnisAendern(); });
    // Listens to toggled and not to clicked, so that the box being cleared by the program runs the
    // handler as well.
    connect(m_chkFinanzonline, &QCheckBox::toggled, this, [this] { finanzonlineGeklickt(); });

    // Has to come before a tab is chosen: the second tab derives its tax numbers from m_ergebnis.
    GemeindelisteBerechnen();

    QString verzeichnis = Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt,
                                                           kSchluesselVerzeichnis, gArbeitsverzeichnis);
    // A remembered directory on drive A: or B: is not taken up again; the working directory stands
    // in for it. The comparison ignores case: "a:\kommst" gives "A:" and is replaced.
    const QString laufwerk = verzeichnis.left(2).toUpper();
    if (laufwerk == QLatin1String("A:") || laufwerk == QLatin1String("B:"))
        verzeichnis = gArbeitsverzeichnis;
    m_txtVerzeichnis->setText(verzeichnis);

    if (jahr) {
        // Years up to 2004 open on the old form, later ones on the new. setCurrentIndex signals
        // only a real change of the index, so a page that is current already is loaded by a direct
        // call. For 2010 with page 0 current, the last branch switches to 1 and the signal does
        // the loading.
        if (gAbrechnungsjahr <= 2004) {
            m_tab->setCurrentIndex(0);
            reiterGewechselt(0);
        } else if (m_tab->currentIndex() == 1) {
            reiterGewechselt(1);
        } else {
            m_tab->setCurrentIndex(1);
        }
    }
    m_fgrGemeindekennziffern->setColWidth(4, 0);
    if (jahr) {
        // The window opens as wide as its lists and the form's whole width in the preview ask (the
        // window manager keeps it inside the main window): the page at the preview's zoom and the
        // preview's own scroll bar, in place of the least width the preview is given.
        const int vorschau = m_druKommst1->GanzeSeitenbreite();
        // Brings the layout up to date first, as the size hint used below is taken from it.
        if (QLayout* l = layout())
            l->activate();
        // The hint counts the preview with its minimum width, so that is taken off and the full
        // page width put in its place: a hint of 900 with a minimum of 260 and a page of 620 gives
        // 900 - 260 + 620 = 1260. expandedTo only enlarges, and the height becomes at least 600.
        resize(size().expandedTo(QSize(sizeHint().width() - m_druKommst1->minimumWidth() + vorschau, 600)));
    }
    // m_laedt is still set, so the handler returns at once and the client is not asked for its
    // version on opening. For the same reason the button is labelled by a call of its own.
    m_chkFinanzonline->setChecked(gKommunalsteuerPerWebservice);
    schaltflaecheBeschriften();
    m_laedt = false;
}

// An empty text leaves the hint that is showing in place.
void frmGemeinde::HinweisSetzen(int nummer)
{
    const QString t = HinweisText(m_modus, nummer);
    if (!t.isEmpty())
        HinweisZeigen(t);
}

// Computes the month anew and fills both the monthly grid and the old form's list from one result.
// That result stays in m_ergebnis, which the declarations read later, so the grids and the member
// have to be replaced together.
void frmGemeinde::GemeindelisteBerechnen()
{
    // A firm its field does not take lists nothing anew: the list stays as it was. The field hidden
    // (one firm in the year, the yearly declarations) is not read: every firm counts.
    const bool filter = !Feldwert::Verborgen(m_txtBetrieb);
    const std::optional<QString> betriebText = filter ? Feldwert::Text(m_txtBetrieb) : std::optional<QString>(QString());
    if (!betriebText)
        return;
    // Firm 0 means no filter; an empty field gives 0 as well, since Val of an empty text is 0.
    const int betrieb = filter ? int(vb::Val(*betriebText)) : 0;
    Kommunalsteuer::Ergebnis r;
    const bool gelesen = basFehler::Abgesichert(kSchritt, [&] {
        r = Kommunalsteuer::Berechnen(Kommunalsteuer::EingabenDesOrdners(gAbrechnungsjahr, m_monat, betrieb));
    });
    // After a failed read the result is computed from empty inputs, so the grids, the labels and
    // the buttons below go the same way as for a month without data.
    if (!gelesen)
        r = Kommunalsteuer::Berechnen(Kommunalsteuer::Eingaben{});
    m_ergebnis = r;
    basScrolllisten::ZeilenSetzen(m_fgr, r.liste);
    // These three columns are data for the program and are hidden again after each filling; column
    // 10 is passed on to the municipalities below.
    m_fgr->setColWidth(1, 0);
    m_fgr->setColWidth(10, 0);
    m_fgr->setColWidth(11, 0);
    std::vector<QStringList> gemeinden;
    // The same k addresses a municipality and its row in the list, so r.liste has to begin with
    // the municipalities in the order of r.gemeinden.
    for (size_t k = 0; k < r.gemeinden.size(); ++k) {
        const auto& g = r.gemeinden[k];
        gemeinden.push_back({g.name, g.plz, g.kontotext, QString::number(g.kennziffer), r.liste[k][10]});
    }
    basScrolllisten::ZeilenSetzen(m_fgrGemeinden, gemeinden);
    // Hides the value taken over from column 10 of the list.
    m_fgrGemeinden->setColWidth(4, 0);
    m_cmdDrucken->setEnabled(true);
    const bool leer = r.gemeinden.empty();
    // The first label belongs to the monthly frame, so it also asks for mode 0; the second lies on
    // a tab that is hidden in that mode anyway.
    m_lblKeineAbrechnungen->setVisible(!m_modus && r.hinweisKeineAbrechnungen());
    m_lblKeineAbrechnungen2->setVisible(r.hinweisKeineAbrechnungen());
    m_cmdLesen->setEnabled(!leer);
    m_cmdDruckenKommunalsteuer->setEnabled(!leer);
    // Redraws the old form's preview for the new figures; with no municipality the call returns
    // without drawing.
    if (m_modus == 1)
        KommunalsteuererklaerungDrucken(true);
    if (leer)
        m_cmdDrucken->setEnabled(false);
    HinweisSetzen(1);
}

void frmGemeinde::KommunalsteuererklaerungDrucken(bool vorschau)
{
    // Besides having nothing to draw, an empty result would give clamp below an upper bound of 0
    // under its lower bound of 1, which it does not allow.
    if (m_ergebnis.gemeinden.empty() || m_fgrGemeinden->Rows() < 2)
        return;
    // Grid rows start at 1 below the heading, the vector at 0. With three municipalities row 0
    // becomes 1 and takes element 0, while row 5 becomes 3 and takes element 2.
    const int a = std::clamp(m_fgrGemeinden->Row(), 1, int(m_ergebnis.gemeinden.size()));
    const auto seite = KommunalsteuerDruck::SeiteDerGemeinde(m_ergebnis.gemeinden[size_t(a - 1)], gAbrechnungsjahr,
                                                             basDBDZKomSt::gKommunalsteuerSatz,
                                                             m_ergebnis.kommunalsteuerpflichtig);
    basFehler::Abgesichert(kSchritt, [&] { KommunalsteuerDruck::Zeichnen(*m_dru, vorschau, seite); });
}

void frmGemeinde::listeDrucken()
{
    // With a refused firm number the grid still shows the list from before, so nothing is printed
    // under that text.
    if (!Feldwert::Pruefen(m_txtBetrieb))
        return;
    m_cmdDrucken->setEnabled(false);
    // Gives the button back on every way out, also when the printing throws; it stays disabled
    // meanwhile so that a second click starts no second print.
    struct Freigabe {
        QPushButton* k;
        ~Freigabe() { k->setEnabled(true); }
    } freigabe{m_cmdDrucken};
    const bool filter = !Feldwert::Verborgen(m_txtBetrieb);
    // The grid is printed as it stands; the firm number goes along only for the print parameters
    // and is left empty without a filter.
    frmDrucke::ScrolllisteNeu(*m_fgr, Kommunalsteuer::Druckparameter(gAbrechnungsmonat, gAbrechnungsjahr, filter,
                                                                       filter ? Feldwert::Geprueft(Feldwert::Text(m_txtBetrieb), m_txtBetrieb)
                                                                              : QString()));
}

// Loads what the chosen page needs. Entering page 1 sets the issue date to today, even over an
// accepted date typed earlier, and works out the tax numbers again from m_ergebnis.
void frmGemeinde::reiterGewechselt(int reiter)
{
    if (m_modus != 1)
        return;
    if (reiter == 0) {
        HinweisSetzen(1);
    } else if (reiter == 1) {
        HinweisSetzen(2);
        // A date its field does not take stays as typed, marked: the program writes nothing over it.
        if (Feldwert::Angenommen(m_txtSendedatum))
            m_txtSendedatum->setText(basLohn::DatumFormatieren(vb::Heute()));
        SteuernummernErmitteln();
        if (m_fgrSteuernummern->Rows() < 2)
            return;
        // Fills the municipalities of the selected tax number, which the preview in the next step
        // reads; the two calls cannot change places.
        SteuernummerGewaehlt();
        ErklaerungAusgeben(1);
    } else if (reiter == 2) {
        HinweisSetzen(3);
    }
}

// Assigns a tax number to each municipality row in m_steuernummerZeile and draws the list of
// numbers from that. Both members are needed later, for the selection and for the yearly bases, so
// they have to come from the same m_ergebnis.
void frmGemeinde::SteuernummernErmitteln()
{
    m_steuernummerZeile = Kommunalsteuererklaerung::SteuernummernDerZeilen(
        m_ergebnis.gemeinden, Kommunalsteuer::Gemeindestamm::AusFirmendaten(), gSteuernummer);
    m_steuernummern = Kommunalsteuererklaerung::Steuernummern(m_steuernummerZeile);
    std::vector<QStringList> zeilen;
    for (const QString& s : m_steuernummern)
        zeilen.push_back({s});
    basScrolllisten::ZeilenSetzen(m_fgrSteuernummern, zeilen);
    // The row count includes the heading: more than one row means at least one tax number.
    if (m_fgrSteuernummern->Rows() > 1)
        m_chkKommSt2->setEnabled(true);
}

// Narrows the municipalities to those of the selected tax number and keeps them in
// m_gemeindezeilen, where the file name, the form and the XML look up the firm. It needs the
// assignment SteuernummernErmitteln has made.
void frmGemeinde::SteuernummerGewaehlt()
{
    if (m_fgrSteuernummern->Rows() < 2)
        return;
    // Row 0 is the heading, so without a selection the first tax number counts.
    const QString nummer = m_fgrSteuernummern->TextMatrix(std::max(1, m_fgrSteuernummern->Row()), 0);
    m_gemeindezeilen = Kommunalsteuererklaerung::GemeindenDerSteuernummer(m_ergebnis.gemeinden, m_steuernummerZeile, nummer);
    std::vector<QStringList> zeilen;
    for (const auto& z : m_gemeindezeilen)
        zeilen.push_back({z.kennziffer, z.plz, z.name, z.konto, QString::number(z.betriebszeile)});
    basScrolllisten::ZeilenSetzen(m_fgrGemeindekennziffern, zeilen);
    m_fgrGemeindekennziffern->setColWidth(4, 0);
    // The name depends on the firm behind the selected municipality, so it follows each new
    // filling of the list.
    DateinameBilden();
}

// Proposes the file name from the firm of the selected municipality, the year and the KommSt2
// entries. It replaces an accepted name the clerk typed, for instance when another municipality is
// clicked. With no municipality listed, the name stays as it is.
void frmGemeinde::DateinameBilden()
{
    if (m_fgrGemeindekennziffern->Rows() < 2)
        return;
    const int zeile = std::max(1, m_fgrGemeindekennziffern->Row());
    const int betrieb = Kommunalsteuererklaerung::BetriebZurGemeindekennziffer(
        m_gemeindezeilen, int(vb::Val(m_fgrGemeindekennziffern->TextMatrix(zeile, 0))));
    // 0 means the municipality code matches no firm row: there is no firm to name the file after.
    if (betrieb == 0)
        return;
    // A month of closure the field does not take names no file, and a name the clerk typed and its
    // field refused stays as typed: the name stays as it was.
    if (!Feldwert::Angenommen(m_txtMonatSchliessung) || !Feldwert::Angenommen(m_txtDateiname))
        return;
    // Row 21 takes its firm data from entry 1, every other row from the entry of its own number: 3
    // reads gFirmenname[3], 21 reads gFirmenname[1]. KommunalsteuerXMLErstellen uses the same
    // mapping, and the two have to stay alike.
    const size_t firma = size_t(betrieb == 21 ? 1 : betrieb);
    KommunalsteuerEingaben::Dateinamenangaben a;
    a.firmenname = gFirmenname[firma];
    a.datenverarbeiter = gDatenverarbeiterAktiv != 0;
    a.steuernummer = gSteuernummer[firma];
    a.jahr = gAbrechnungsjahr;
    a.kommSt2 = m_chkKommSt2->isChecked();
    a.monatSchliessung = Feldwert::Geprueft(Feldwert::Text(m_txtMonatSchliessung), m_txtMonatSchliessung);
    m_txtDateiname->setText(KommunalsteuerEingaben::DateinameBilden(a));
}

// Collects the first column below the heading; a grid with only its heading gives an empty list.
QStringList frmGemeinde::spalte0(const vb::FlexGrid* g) const
{
    QStringList r;
    for (int i = 1; i < g->Rows(); ++i)
        r << g->TextMatrix(i, 0);
    return r;
}

KommunalsteuerEingaben::Formularangaben frmGemeinde::formularangaben() const
{
    KommunalsteuerEingaben::Formularangaben a;
    a.kennziffern = spalte0(m_fgrGemeindekennziffern);
    a.gemeindenamen = spalte0(m_fgrGemeinden);
    // The heading is not counted: three grid rows are two tax numbers.
    a.anzahlSteuernummern = m_fgrSteuernummern->Rows() - 1;
    a.kommSt2 = m_chkKommSt2->isChecked();
    a.monatSchliessung = Feldwert::Geprueft(Feldwert::Text(m_txtMonatSchliessung), m_txtMonatSchliessung);
    return a;
}

// Action 1 shows the form, 2 prints it, 3 shows it and then writes the file. The fields for the
// file are checked for action 3 only, so the preview also works while the date or the directory is
// still wrong.
void frmGemeinde::ErklaerungAusgeben(int aktion)
{
    // The declaration shows and sends only a month of closure the field took, and its file takes
    // the date, the name and the directory as their fields take them: else the field says why.
    if (!Feldwert::Pruefen(m_txtMonatSchliessung)
        || (aktion == 3 && !Feldwert::Pruefen({m_txtSendedatum, m_txtDateiname, m_txtVerzeichnis})))
        return;
    const auto p = KommunalsteuerEingaben::EingabenPruefen(formularangaben());
    if (!p.ok) {
        vb::MsgBox(p.meldung, vb::vbCritical);
        // The check names the control by its object name, or leaves it empty when no single field
        // is to blame. The names it returns have to match those given in the constructor.
        if (QWidget* f = p.feld.isEmpty() ? nullptr : findChild<QWidget*>(p.feld))
            f->setFocus();
        return;
    }
    if (aktion < 1 || aktion > 3)
        return;
    // Writing the file refreshes the preview too, so that the page on screen belongs to the data
    // being written.
    const bool vorschau = aktion != 2;
    const int t = std::max(1, m_fgrSteuernummern->Row());
    // The code of the selected municipality, or of the first one when the heading is current.
    const int eingereicht =
        int(vb::Val(m_fgrGemeindekennziffern->TextMatrix(std::max(1, m_fgrGemeindekennziffern->Row()), 0)));
    // Worked out anew for each output. It has to stand before erklaerteGemeinden is called, which
    // reads m_jahresbemessung.
    m_jahresbemessung =
        Kommunalsteuererklaerung::JahresbemessungenErmitteln(m_ergebnis.gemeinden, m_steuernummerZeile, m_steuernummern);
    basFehler::Abgesichert(kSchritt, [&] {
        if (m_chkKommSt2->isChecked())
            KommunalsteuerDruck::KommSt2Zeichnen(
                *m_druKommst1, vorschau,
                KommunalsteuerDruck::KommSt2Aufbauen(m_jahresbemessung, t, m_gemeindezeilen, eingereicht,
                                                     Feldwert::Geprueft(Feldwert::Text(m_txtMonatSchliessung), m_txtMonatSchliessung), gAbrechnungsjahr,
                                                     basDBDZKomSt::gKommunalsteuerSatz));
        else
            KommunalsteuerDruck::KommSt1Zeichnen(
                *m_druKommst1, vorschau,
                KommunalsteuerDruck::KommSt1Aufbauen(m_jahresbemessung, t, m_gemeindezeilen, eingereicht,
                                                     gAbrechnungsjahr, basDBDZKomSt::gKommunalsteuerSatz));
    });
    if (aktion != 3)
        return;
    const bool kommSt2 = m_chkKommSt2->isChecked();
    // The declared bases by municipality code, so that the withdrawals can be checked against what
    // the same file declares.
    std::map<int, double> erklaert;
    for (const auto& g : erklaerteGemeinden(kommSt2 ? KommunalsteuerXml::kKommSt2 : KommunalsteuerXml::kKommSt1))
        erklaert[g.kennziffer] = g.bemessung;
    // Both checks run before the loop starts; the message shown is that of the first failure, with
    // the withdrawals ahead of the file name.
    for (const auto& p2 : {KommunalsteuerEingaben::RueckziehungenPruefen(kommSt2, spalte0(m_fgrRueckziehungen), erklaert),
                           KommunalsteuerEingaben::DateinamePruefen(Feldwert::Geprueft(Feldwert::Text(m_txtDateiname), m_txtDateiname))})
        if (!p2.ok) {
            vb::MsgBox(p2.meldung, vb::vbCritical);
            return;
        }
    KommunalsteuerXMLErstellen(kommSt2 ? KommunalsteuerXml::kKommSt2 : KommunalsteuerXml::kKommSt1);
}

// Picks the municipalities the file declares for the given form. ErklaerungAusgeben calls it for
// the check and KommunalsteuerXMLErstellen for the file, so both see the same set as long as the
// selection and m_jahresbemessung do not change in between.
std::vector<KommunalsteuerXml::Gemeinde> frmGemeinde::erklaerteGemeinden(int art) const
{
    std::vector<int> gelistet;
    for (const QString& k : spalte0(m_fgrGemeindekennziffern))
        gelistet.push_back(int(vb::Val(k)));
    const int t = std::max(1, m_fgrSteuernummern->Row());
    const int gewaehlt =
        int(vb::Val(m_fgrGemeindekennziffern->TextMatrix(std::max(1, m_fgrGemeindekennziffern->Row()), 0)));
    // The form decides together with the listed codes, the selected code and the flag whether any
    // withdrawal is entered; a grid of more than one row has at least one. The callback supplies
    // post code and name for a code.
    return KommunalsteuerXml::ErklaerteGemeinden(
        m_jahresbemessung, t, art, gelistet, gewaehlt, m_fgrRueckziehungen->Rows() > 1, [this](int code) {
            const int zeile = Kommunalsteuererklaerung::BetriebZurGemeindekennziffer(m_gemeindezeilen, code);
            // Keeps the index inside the master data: a code without a firm row gives 0 and reads
            // entry 0, and a row beyond the end reads the last entry.
            const size_t z = size_t(std::clamp(zeile, 0, int(gGemeindeName.size()) - 1));
            // The first four characters are the post code: "8010 Graz" gives "8010".
            return KommunalsteuerXml::Stammangaben{gGemeindePLZOrt[z].left(4), gGemeindeName[z]};
        });
}

// Writes the declaration file, prints the withdrawal protocol and starts the upload if that is
// switched on. The steps that can still be refused, such as the client, the fields and the target,
// come before the package number is drawn and the file written. ErklaerungAusgeben must have run
// its checks and filled m_jahresbemessung first.
void frmGemeinde::KommunalsteuerXMLErstellen(int art)
{
    if (m_chkFinanzonline->isChecked()) {
        // This client serves only to find out whether the upload can work at all; the sending
        // later is left to the dialog. The reason for a failure arrives by signal during the call,
        // so the connection has to be made before it.
        clsWSDLFA client;
        QString grund;
        connect(&client, &clsWSDLFA::TransaktionErr, this, [&grund](int, const QString& t) { grund = t; });
        if (!client.InstallOrvWebservice(true)) {
            vb::MsgBox(grund, vb::vbExclamation);
            return;
        }
    }
    // Read once the fields took their texts (ErklaerungAusgeben asked them). An unreadable issue
    // date would go into the official declaration as 1899-12-30.
    const std::optional<QDate> gelesen = Feldwert::Datum(m_txtSendedatum);
    const std::optional<QString> datumText = Feldwert::Text(m_txtSendedatum);
    const std::optional<QString> dateinameText = Feldwert::Text(m_txtDateiname);
    const std::optional<QString> verzeichnisText = Feldwert::Text(m_txtVerzeichnis);
    const std::optional<qint64> monatSchliessung = Feldwert::Ganzzahl(m_txtMonatSchliessung);
    // An empty optional means the field refused its text; this is not the same as an empty text,
    // which passes here.
    if (!gelesen || !datumText || !dateinameText || !verzeichnisText || !monatSchliessung)
        return;
    const QDate datum = *gelesen;
    if (!datum.isValid() || datum.year() < 1900) {
        vb::MsgBox(QStringLiteral("Sie haben das Datum unrichtig eingegeben."), vb::vbCritical);
        m_txtSendedatum->setFocus();
        return;
    }
    const QString dateiname = *dateinameText;
    QString verzeichnis = *verzeichnisText;
    int16_t status = 0;
    QString ziel;
    uint8_t diskette = 0;
    // Sets the status, the path to write to and the diskette flag, and may change the directory.
    // That is why the field gets the directory back even when the status then ends the method.
    basHardwareinformationen::AusgabeVorbereiten(verzeichnis, dateiname, status, ziel, diskette);
    m_txtVerzeichnis->setText(verzeichnis);
    // Cancelled (1) or refused with the preparation's own message (any other status): nothing written.
    if (status != 0)
        return;

    const int zeile = std::max(1, m_fgrGemeindekennziffern->Row());
    const int t = Kommunalsteuererklaerung::BetriebZurGemeindekennziffer(
        m_gemeindezeilen, int(vb::Val(m_fgrGemeindekennziffern->TextMatrix(zeile, 0))));
    // The mapping of row 21 to entry 1 is that of DateinameBilden. A municipality without a firm
    // row does not end the method here but reads entry 0; the clamp keeps the index within the
    // array.
    const size_t firma = size_t(std::clamp(t == 21 ? 1 : t, 0, int(gFirmenname.size()) - 1));

    KommunalsteuerXml::Erklaerung e;
    // The number is drawn only when the target is ready, so a cancelled preparation uses none up.
    // If drawing it fails, no file is written.
    if (!basFehler::Abgesichert(kSchritt, [&] { e.paketnummer = KommunalsteuerXml::PaketnummerVergeben(gRegistryAbschnitt); }))
        return;
    e.art = art;
    e.ausstellungsdatum = datum;
    e.fastnr = KommunalsteuerXml::Steuerkennung(gFinanzamtnummer[firma], gSteuernummer[firma]);
    // An active data processor sends under its own tax office and number; otherwise the firm is
    // its own sender. e.fastnr must therefore be filled first.
    e.absender = gDatenverarbeiterAktiv != 0
                     ? KommunalsteuerXml::Steuerkennung(gDatenverarbeiterFinanzamt, gDatenverarbeiterSteuernummer)
                     : e.fastnr;
    e.firmenname = gFirmenname[firma];
    e.jahr = gAbrechnungsjahr;
    e.monatSchliessung = int(*monatSchliessung);
    e.satz = basDBDZKomSt::gKommunalsteuerSatz;
    e.gemeinden = erklaerteGemeinden(art);
    // The withdrawals are kept twice: as plain rows for the printed protocol and in the
    // declaration for the XML.
    std::vector<QStringList> rueck;
    for (int i = 1; i < m_fgrRueckziehungen->Rows(); ++i) {
        rueck.push_back({m_fgrRueckziehungen->TextMatrix(i, 0), m_fgrRueckziehungen->TextMatrix(i, 1),
                         m_fgrRueckziehungen->TextMatrix(i, 2)});
        e.rueckziehungen.push_back({rueck.back()[0], rueck.back()[1], rueck.back()[2]});
    }
    // The text is built once; the file gets its bytes and the upload the text itself, so both
    // carry the same declaration and package number.
    const QString text = KommunalsteuerXml::Text(e);
    const QByteArray bytes = KommunalsteuerXml::Bytes(text);
    try {
        KommunalsteuerXml::DateiSchreiben(ziel, bytes);
    } catch (const Pfade::Dateifehler& f) {
        // A file that could not be written ends the method here: no protocol is printed and
        // nothing is sent.
        basHardwareinformationen::DateifehlerMelden(int16_t(f.nummer()));
        return;
    }
    // With the flag at 1 the file at ziel is an intermediate copy that still has to reach the
    // chosen directory under its name. If that copying does not succeed, neither the protocol nor
    // the upload follows.
    if (diskette == 1 &&
        !basHardwareinformationen::AufDisketteKopieren(ziel, basLohn::BackslashAnfuegen(verzeichnis) + dateiname,
                                                       int32_t(bytes.size())))
        return;
    if (!rueck.empty()) {
        // The headings come from row 0 of the same grid, so the protocol names its columns as the
        // window does.
        const QStringList kopf{m_fgrRueckziehungen->TextMatrix(0, 0), m_fgrRueckziehungen->TextMatrix(0, 1),
                               m_fgrRueckziehungen->TextMatrix(0, 2)};
        basFehler::Abgesichert(kSchritt, [&] {
            Rueckziehungsprotokoll::Drucken(*m_druRueckziehung, dateiname, *datumText, kopf, rueck);
        });
        // Only a KommSt2 file needs this notice. With withdrawals for a KommSt1 the printed
        // protocol is the only confirmation.
        if (m_chkKommSt2->isChecked())
            vb::MsgBox(U("Sie haben ein KommSt2 mit einer Rückziehung erstellt. Da die Rückziehung separat zu melden "
                         "ist, befindet sich im erstellten Datensatz NUR die Rückziehung. Eine erneute Schließung einer "
                         "Betriebsstätte (Kommst2) müssen sie separat erstellen."),
                       vb::vbInformation);
    } else {
        vb::MsgBox(U("Daten wunschgemäß ausgegeben"), vb::vbExclamation);
    }
    // Asks the global setting that finanzonlineGeklickt sets from the box. The file is on disk by
    // now, whatever the upload brings.
    if (gKommunalsteuerPerWebservice)
        AnFinanzOnlineSenden(text);
}

// Hands the XML to the login dialog and waits until it closes. mbOK may be read only after exec; a
// cancelled dialog gives no message here, and the written file stays.
void frmGemeinde::AnFinanzOnlineSenden(const QString& xml)
{
    // Puts the pointer back before the modal dialog takes over, as the clerk has to type there.
    basLohn::MauszeigerSetzen(0);
    frmFinanzOnline dialog(this);
    dialog.iFormular = 16;
    dialog.sXMLString = xml;
    dialog.exec();
    if (dialog.mbOK)
        vb::MsgBox(QStringLiteral("Daten erfolgreich an Finanzonline versandt"), vb::vbExclamation);
}

// Ticking the box opens the month of closure and proposes the payroll month, so that month 3
// appears as 03. Clearing it empties and disables the field again.
void frmGemeinde::kommSt2Geklickt()
{
    const bool an = m_chkKommSt2->isChecked();
    m_txtMonatSchliessung->setEnabled(an);
    m_lblMonatSchliessung->setEnabled(an);
    // A month its field does not take stays as typed, marked: the program writes nothing over it.
    if (Feldwert::Angenommen(m_txtMonatSchliessung))
        m_txtMonatSchliessung->setText(an ? vb::Format(double(m_monat), QStringLiteral("00")) : QString());
    // The name depends on the box as well as on the month, so it is built again even when the
    // month's text has not changed.
    DateinameBilden();
}

// Takes the three fields over as a new row of the withdrawal list and empties them for the next
// entry. The row is written only after the fields and the entry as a whole have passed, so a
// refused entry stays in the fields for correction.
void frmGemeinde::rueckziehungUebernehmen()
{
    // No withdrawal is listed from a number a field did not take: the field says why.
    for (OrvTextBox* f : {m_txtGemeindekennziffer, m_txtPLZ, m_txtGemeinde})
        if (!Feldwert::Pruefen(f))
            return;
    // The codes already listed go along, so that the new entry can be judged against them.
    const auto p = KommunalsteuerEingaben::RueckziehungPruefen(spalte0(m_fgrRueckziehungen), m_txtGemeindekennziffer->txtText(),
                                                              m_txtPLZ->txtText(), m_txtGemeinde->txtText());
    if (!p.ok) {
        vb::MsgBox(p.meldung, vb::vbCritical);
        if (QWidget* f = findChild<QWidget*>(p.feld))
            f->setFocus();
        return;
    }
    // The tabs separate the cells in the order of the headings: code, post code, name.
    // KommunalsteuerXMLErstellen reads columns 0 to 2 in that order.
    std::vector<vb::FlexGrid::NeueZeile> neu{
        {m_txtGemeindekennziffer->txtText() + u'\t' + m_txtPLZ->txtText() + u'\t' + m_txtGemeinde->txtText(), QVariant()}};
    m_fgrRueckziehungen->ZeilenAnfuegen(neu);
    basScrolllisten::ListeAbschliessen(m_fgrRueckziehungen, 1);
    m_txtGemeindekennziffer->setText(QString());
    m_txtPLZ->setText(QString());
    m_txtGemeinde->setText(QString());
}

void frmGemeinde::rueckziehungEntfernen()
{
    const int zeilen = m_fgrRueckziehungen->Rows();
    if (zeilen < 2)
        return;
    // The last entry is taken out by cutting the grid down to its heading, and the highlight goes
    // off since no row is left to mark. With three rows or more the selected one is removed below.
    if (zeilen == 2) {
        m_fgrRueckziehungen->setRows(1);
        m_fgrRueckziehungen->setHighLight(0);
        return;
    }
    // Row 0 is the heading and must stay; a double click with it current removes the first entry.
    m_fgrRueckziehungen->RemoveItem(std::max(1, m_fgrRueckziehungen->Row()));
}

// Opens the directory window, if there is one, with the present directory as its starting point.
// The two globals tell that window what to start from and who asked, so they are set before it is
// shown.
void frmGemeinde::verzeichnisAendern()
{
    // The help box can be null, so it is asked for first.
    if (Hilfebox())
        Hilfebox()->clear();
    if (!Fensterverwaltung::Vorhanden(QStringLiteral("frmVerzeichnis")) || !Feldwert::Pruefen(m_txtVerzeichnis))
        return;
    gVerzeichnisAuswahl = m_txtVerzeichnis->txtText();
    gVerzeichnisAufrufer = 10;
    Fensterverwaltung::Zeigen(QStringLiteral("frmVerzeichnis"));
}

// Takes the box over into the global setting and checks the client when the upload is switched on.
// While the constructor is running it does nothing.
void frmGemeinde::finanzonlineGeklickt()
{
    if (m_laedt)
        return;
    gKommunalsteuerPerWebservice = m_chkFinanzonline->isChecked();
    if (gKommunalsteuerPerWebservice) {
        // An unusable client clears the box again and says once why.
        clsWSDLFA client;
        QString grund;
        connect(&client, &clsWSDLFA::TransaktionErr, this, [&grund](int, const QString& t) { grund = t; });
        // An empty version is the sign of a client that cannot be used; the reason comes through
        // the signal connected above.
        if (client.GetVersion().isEmpty()) {
            vb::MsgBox(grund, vb::vbExclamation);
            // Clearing the box raises toggled again and runs this method a second time, nested.
            // That run sets the global back to false and labels the button, so the outer one can
            // return straight away.
            m_chkFinanzonline->setChecked(false);
            return;
        }
    }
    schaltflaecheBeschriften();
}

void frmGemeinde::schaltflaecheBeschriften()
{
    // Reads the global and not the box, so the setting has to be stored before this is called.
    m_cmdFinanzonline->setText(gKommunalsteuerPerWebservice ? QStringLiteral("Datei erstellen/versenden")
                                                            : QStringLiteral("Datei erstellen"));
}

// Keeps the settings when the window closes. The two saves are guarded separately: if the first
// fails, the second still runs and the window closes all the same.
void frmGemeinde::closeEvent(QCloseEvent* e)
{
    // A directory its field does not take is not remembered: the one before stays.
    if (Feldwert::Angenommen(m_txtVerzeichnis))
        basFehler::Abgesichert(kSchritt, [this] {
            Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, kSchluesselVerzeichnis,
                                              m_txtVerzeichnis->txtText());
        });
    basFehler::Abgesichert(kSchritt, [] { basFirmenstammdaten::FirmenwertSpeichern(5); });
    OrvFormular::closeEvent(e);
}
