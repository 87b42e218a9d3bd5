/*
 * Runs the window in which a clerk picks an employee, edits the proposed letters or salary
 * confirmation and prints them. The constructor fixes the mode from gOeffnungsmodus and hides the
 * other mode's pages. DienstnehmerUebernehmen loads the employee, fills the text boxes and opens
 * his pages; for a salary confirmation Weiter then reads the months and draws the preview that
 * vorschauDrucken prints. m_dnNummer, m_firma and m_beschaeftigungNummer carry the choice between
 * these steps, and m_bereit mutes handlers while code fills fields. Returning to the search page
 * goes through reiterGewechselt, which asks about written text and starts afresh.
 */
#include "frmDZLohnbest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "accounts/Briefkopf.h"
#include "accounts/Dienstzettel.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/Richtextfeld.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basRichtext.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/Rtf.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"
#include "print/Drucker.h"

#include <QCheckBox>
#include <QScopedValueRollback>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>

namespace {

const QString kSchritt = QStringLiteral("Dienstzettel/Lohnbestätigungen");

// The values are the tab positions in the order the constructor adds the pages. Hidden pages keep
// their position, so both modes use the same numbers. A page added or moved there needs the same
// change here.
enum Reiter { kDienstnehmer = 0, kDienstantritt = 1, kAenderung = 2, kLohnbestaetigung = 3, kBriefkopf = 4, kVorschau = 5 };

// The position is the hint number that HinweisSetzen takes, so entries must not be moved and the
// empty ones keep their place. Entries 14 to 17 belong to text boxes 2 to 5, which
// textfeldBekommtFokus finds by adding 12.
const char* const kHinweise[] = {
    "",
    "Deaktivieren Sie die Abfrage, wenn die Bestätigung nur die laufenden Bezüge enthalten soll.",
    "Klicken Sie hier, um obigen Briefkopf abzuspeichern.",
    "",
    "Sie erhalten als Vorschlag das Tagesdatum. Das Datum ist bei Bedarf abänderbar.",
    "Geben Sie 'von Monat' und 'bis Monat' nur ein, wenn nicht alle abgerechneten Monate auf der Lohnbestätigung "
    "angeführt werden sollen, sondern eben nur ein bestimmter Zeitraum.",
    "Geben Sie 'von Monat' und 'bis Monat' nur ein, wenn nicht alle abgerechneten Monate auf der Lohnbestätigung "
    "angeführt werden sollen, sondern eben nur ein bestimmter Zeitraum.",
    "Wählen Sie bitte den gewünschten DN aus. Sie können Lohnbestätigungen auf bedrucktes Briefpapier oder auf "
    "neutrales Papier drucken. Erfolgt der Ausdruck auf neutralem Papier, so geben Sie bitte zuerst den Briefkopf unter "
    "Register 'Briefkopf' ein.",
    "Wählen Sie bitte den gewünschten DN aus. Sie können Dienstzettel auf bedrucktes Briefpapier oder auf neutrales "
    "Papier drucken. Erfolgt der Ausdruck auf neutralem Papier, so geben Sie bitte zuerst den Briefkopf unter Register "
    "'Briefkopf' ein.",
    "Dienstnehmern ist nach Dienstantritt ein Dienstzettel zu übergeben. Texte und Schriftart sind beliebig abänderbar. "
    "Über die Schaltfläche  'Drucken' wird der Dienstzettel zu Papier gebracht. (Anzahl der Exemplare ist in den "
    "Firmenstammdaten einstellbar.)",
    "Wurde ein bestehender Dienstvertrag verändert, so ist dem betreffenden Dienstnehmer über diese Änderung "
    "grundsätzlich ein Dienstzettel über diese Veränderung auszustellen. Ergänzen Sie die diesbezüglichen Texte und "
    "klicken Sie auf 'Drucken'.",
    "Sie können die Texte sowie die Schriftart beliebig abändern. Über die Abfragen 'von Monat' und 'bis Monat' können "
    "Sie bestimmen, welche Bezüge mitgedruckt werden sollen. Für den Ausdruck der Bestätigung wechseln Sie bitte zum "
    "Register 'Vorschau'.",
    "Bedrucken Sie Briefpapier mit Briefkopf, so ist diese Seite für Sie unerheblich. Möchten Sie aber Ihren Briefkopf "
    "mitdrucken, so geben Sie ihn bitte ein.",
    "Die Vorschau zeigt Ihnen, wie der Ausdruck der Lohnbestätigung aussehen wird. Möchten Sie noch Änderungen "
    "vornehmen, dann kehren Sie nochmals zu dem entsprechenden Register zurück. Anderenfalls können Sie den Druck "
    "starten.",
    "Für welche Behörde/Institution soll die Lohnbestätigung ausgestellt werden?",
    "Sie können unseren Textvorschlag beliebig verändern bzw. erweitern. Der Text dieses Fensters wird vor dem Block mit "
    "den Bezügen gedruckt.",
    "Die abschließenden Texte werden nach dem Block der Bezüge gedruckt. Ändern Sie unseren Vorschlag nach Ihren "
    "Wünschen ab.",
    "Gestalten Sie den Briefkopf entsprechend Ihren Vorstellungen. Soll kein Briefkopf mitgedruckt werden, so muß dieses "
    "Feld leer sein.",
};

// True for the widget itself and for anything inside it. Keys often arrive at an inner part of a
// control, such as the editor within a field, so comparing with the control alone would miss them.
bool liegtIn(QObject* objekt, QWidget* w)
{
    for (QObject* o = objekt; o; o = o->parent())
        if (o == w)
            return true;
    return false;
}

QString rtfVon(const QTextEdit* txt) { return rtf::RtfSchreiben(*txt->document()); }

} // namespace

// The order matters: controls are built, values loaded, signals connected, and the search page
// started last. Connecting late keeps the building and loading from setting off handlers that
// expect a finished window.
frmDZLohnbest::frmDZLohnbest(QWidget* eltern) : OrvFormular(eltern)
{
    // Any opening mode other than 1 gives the employment letters (0); 1 gives the salary
    // confirmation.
    m_modus = gOeffnungsmodus == 1 ? 1 : 0;
    Formularaufbau a(this, QStringLiteral("frmDZLohnbest"),
                     m_modus == 0 ? QStringLiteral("Dienstzettel") : QStringLiteral("Lohnbestätigungen"));
    m_tlb = a.Steuerelement(basRichtext::SymbolleisteAnlegen(), QStringLiteral("tlb"));
    m_tabDZ = a.Reiter(QStringLiteral("tabDZ"), {}, true);
    a.Seite(QStringLiteral("&Dienstnehmer"));
    a.Gruppe(QStringLiteral("fraDienstnehmer"), QString());
    a.Gruppe(QStringLiteral("fraDienstnehmer2"), QStringLiteral("Dienstnehmer: "));
    a.Bezeichnung(QStringLiteral("lblZuname"), QStringLiteral("Zuname / DN-Nr.:"));
    m_txtZuname = a.Feld(QStringLiteral("txtZuname"), QString(), vbEingabeNormal, 30, {.tag = QStringLiteral("G")});
    m_txtSteuerung = a.Feld(QStringLiteral("txtSteuerung"), QString(), vbEingabeNormal, 2, {.wert = QStringLiteral("St")});
    m_chkFolgemonat = a.Kontrollkaestchen(
        QStringLiteral("chkFolgemonat"),
        QStringLiteral("Bei \"Entgelt fällig am\" Folgemonat anstelle von Monat schreiben (wenn Entgeltzahlung nicht am "
                       "Monatsletzten erfolgt)"),
        {.sichtbar = false});
    a.Ende();
    m_fgrDN = a.Gitter(QStringLiteral("fgrDN"),
                       {{QStringLiteral("DN-Nr.:"), 800}, {QStringLiteral("Dienstnehmer"), 4000}, {QStringLiteral("Betrieb"), 900}, {}});
    a.Ende();

    // The box numbers are used throughout the window: 0 the letter at the start of employment, 1
    // the letter about a change, 2 the recipient, 3 the text before the earnings, 4 the closing
    // text, 5 the letterhead. For boxes 0 and 1 the number is also the letter kind.
    for (int i = 0; i < 6; ++i)
        m_txt[size_t(i)] = new Richtextfeld;
    a.Seite(QStringLiteral("Dienst&antritt"));
    a.Steuerelement<QTextEdit>(m_txt[0], Arrayname(QStringLiteral("txt"), 0));
    m_cmdDruckenDZDienstantritt = a.Knopf(QStringLiteral("cmdDruckenDZDienstantritt"), QStringLiteral("Dr&ucken"));
    a.Seite(QStringLiteral("S&onst.Änderung"));
    a.Steuerelement<QTextEdit>(m_txt[1], Arrayname(QStringLiteral("txt"), 1));
    m_cmdDruckenSonstigeAenderung = a.Knopf(QStringLiteral("cmdDruckenSonstigeÄnderung"), QStringLiteral("Dru&cken"));

    a.Seite(QStringLiteral("&Lohnbestätigung"));
    a.Gruppe(QStringLiteral("fraLohnbestätigung"), QString());
    m_txtAusstellungsdatum = a.Feld(QStringLiteral("txtAusstellungsdatum"), QStringLiteral("Ausstellungsdatum:"),
                                    vbEingabeNormal, 10, {.hinweis = QString::fromUtf8(kHinweise[4]), .tag = QStringLiteral("Datum")});
    a.Gruppe(QStringLiteral("fraEmpfänger"), QStringLiteral("Empfänger: "));
    a.Steuerelement<QTextEdit>(m_txt[2], Arrayname(QStringLiteral("txt"), 2));
    a.Ende();
    a.Gruppe(QStringLiteral("fraTextVorBezüge"), QStringLiteral("Text vor Angabe der Bezüge: "));
    a.Steuerelement<QTextEdit>(m_txt[3], Arrayname(QStringLiteral("txt"), 3));
    a.Ende();
    a.Gruppe(QStringLiteral("fraAbschliessenderText"), QStringLiteral("Abschließender Text: "));
    a.Steuerelement<QTextEdit>(m_txt[4], Arrayname(QStringLiteral("txt"), 4));
    a.Ende();
    m_txtBeschaeftigungNummer = a.Feld(QStringLiteral("txtBeschäftigungNummer"), QStringLiteral("Beschäftigung Nr.:"),
                                       vbEingabeNormal, 2, {.tag = QStringLiteral("Monat")});
    m_txtVonMonat = a.Feld(QStringLiteral("txtVonMonat"), QStringLiteral("aufscheinen sollen die Bezüge von &Monat:"),
                           vbEingabeNormal, 2, {.hinweis = QString::fromUtf8(kHinweise[6]), .tag = QStringLiteral("Monat")});
    m_txtVonJahr = a.Feld(QStringLiteral("txtVonJahr"), QStringLiteral("Jahr:"), vbEingabeNormal, 4, {.tag = QStringLiteral("Jahr")});
    m_txtBisMonat = a.Feld(QStringLiteral("txtBisMonat"), QStringLiteral("bis Monat:"), vbEingabeNormal, 2,
                           {.hinweis = QString::fromUtf8(kHinweise[5]), .tag = QStringLiteral("Monat")});
    m_txtBisJahr = a.Feld(QStringLiteral("txtBisJahr"), QStringLiteral("Jahr:"), vbEingabeNormal, 4, {.tag = QStringLiteral("Jahr")});
    m_chkSonderzahlungen = a.Kontrollkaestchen(QStringLiteral("chkSonderzahlungen"), QStringLiteral("mit &SZ"),
                                               {.wert = true, .hinweis = QString::fromUtf8(kHinweise[1])});
    m_cmdLZWeiter = a.Knopf(QStringLiteral("cmdLZWeiter"), QStringLiteral("&Weiter"));
    a.Bezeichnung(QStringLiteral("lblMaximal"), QStringLiteral("(max. 15 Monate)"));
    a.Ende();

    a.Seite(QStringLiteral("&Briefkopf"));
    a.Gruppe(QStringLiteral("fraBriefkopf"), QString());
    a.Steuerelement<QTextEdit>(m_txt[5], Arrayname(QStringLiteral("txt"), 5));
    m_cmdBriefkopfSpeichern = a.Knopf(QStringLiteral("cmdBriefkopfSpeichern"), QStringLiteral("Brief&kopf speichern"),
                                      {.hinweis = QString::fromUtf8(kHinweise[2])});
    a.Ende();
    a.Seite(QStringLiteral("&Vorschau"));
    // This printer object also prints the employment letters, although its page is hidden in that
    // mode, so it has to exist in both.
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"));
    m_cmdDruckenVorschau = a.Knopf(QStringLiteral("cmdDruckenVorschau"), QStringLiteral("Druck&en"));
    a.Ende();
    a.Hilfebox();
    a.Fertig();

    setEnterAlsTab(true);
    setHochAlsUmschaltTab(true);
    setEscapeSchliesst(true);
    for (OrvTextBox* f : {m_txtZuname, m_txtAusstellungsdatum, m_txtBeschaeftigungNummer, m_txtVonMonat, m_txtVonJahr,
                          m_txtBisMonat, m_txtBisJahr})
        basNET::FilterEinhaengen(f);
    m_comFontname = m_tlb->findChild<QComboBox*>(QStringLiteral("comFontname"));
    m_comFontSize = m_tlb->findChild<QComboBox*>(QStringLiteral("comFontSize"));

    // Loading.
    m_txtAusstellungsdatum->setText(basLohn::DatumFormatieren(vb::Heute()));
    // When the read throws, the map keeps its former content, the window still opens, and a letter
    // simply shows no town for a workplace it cannot find.
    basFehler::Abgesichert(kSchritt, [this] { m_arbeitsorte = Dienstzettel::ArbeitsorteLesen(); });
    if (m_modus == 0) {
        m_chkFolgemonat->setVisible(true);
        // folgemonatGeklickt writes this same entry as "1" or "0"; anything but "1" leaves the box
        // unchecked.
        m_chkFolgemonat->setChecked(gDivDaten[9] == QLatin1String("1"));
    }
    // The preview page stays closed until Weiter has read the months and drawn them.
    m_tabDZ->setTabEnabled(kVorschau, false);
    if (m_modus == 0) {
        m_tabDZ->setTabVisible(kLohnbestaetigung, false);
        m_tabDZ->setTabVisible(kVorschau, false);
    } else {
        m_tabDZ->setTabVisible(kDienstantritt, false);
        m_tabDZ->setTabVisible(kAenderung, false);
    }
    for (QTextEdit* t : m_txt) {
        // Set before any letter is inserted, because Dienstzettel::Einfuegen takes its font family
        // from the document's default font.
        t->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 11));
        t->setFont(QFont(QStringLiteral("Arial"), 11));
        t->installEventFilter(this);
    }
    basScrolllisten::SchriftlistenFuellen(this);
    // Shows the letterhead of the current firm for the time being. Taking over an employee
    // replaces it with the one of his own firm.
    const QString kopf = Briefkopf::Anzeigen(basSubAllg::BetriebIndex());
    if (!kopf.isEmpty())
        rtf::RtfLesen(kopf, *m_txt[5]->document());

    // The toolbar acts on the box that had the focus last.
    for (int n = 0; n < 6; ++n) {
        QTextEdit* t = m_txt[size_t(n)];
        auto zeigen = [this, t] { basRichtext::AuswahlAnzeigen(t, m_tlb, m_comFontname, m_comFontSize); };
        connect(t, &QTextEdit::cursorPositionChanged, this, zeigen);
        connect(t, &QTextEdit::selectionChanged, this, zeigen);
        connect(t, &QTextEdit::textChanged, this, &frmDZLohnbest::textGeaendert);
    }
    connect(m_tlb, &QToolBar::actionTriggered, this, [this](QAction* knopf) {
        if (basRichtext::KnopfIndex(knopf) == 0)
            return;  // the font boxes
        // A click on the toolbar acts on the box that textfeldBekommtFokus noted last, and the
        // focus then goes back there so that the clerk can type on. The two font lists below work
        // the same way.
        QTextEdit* t = m_txt[size_t(m_aktivesTextfeld)];
        basRichtext::SymbolleisteKlick(t, knopf, m_tlb);
        t->setFocus();
    });
    connect(m_comFontname, &QComboBox::activated, this, [this] {
        QTextEdit* t = m_txt[size_t(m_aktivesTextfeld)];
        basScrolllisten::SchriftartSetzen(m_comFontname, t);
        t->setFocus();
    });
    connect(m_comFontSize, &QComboBox::activated, this, [this] {
        QTextEdit* t = m_txt[size_t(m_aktivesTextfeld)];
        basRichtext::SchriftgroesseSetzen(m_comFontSize, t);
        t->setFocus();
    });

    // Connected after the pages were added, since a tab widget already reports a page change when
    // it gets its first page.
    connect(m_tabDZ, &QTabWidget::currentChanged, this, &frmDZLohnbest::reiterGewechselt);
    connect(m_txtZuname, &OrvTextBox::GotFocus, this, &frmDZLohnbest::suchfeldBekommtFokus);
    // Texts the window writes itself, such as the name of the chosen employee, are set while
    // m_bereit is 0 and so do not start a new search.
    connect(m_txtZuname, &OrvTextBox::Change, this, [this] {
        if (m_bereit == 1)
            listeFuellen(m_txtZuname->txtText());
    });
    // Tabbing out of the name field brings the focus here, and that takes over the employee. Enter
    // in the name field does not need this way, because tasteBehandeln calls the take-over
    // directly.
    connect(m_txtSteuerung, &OrvTextBox::GotFocus, this, [this] {
        if (m_bereit == 1)
            DienstnehmerUebernehmen();
    });
    connect(m_fgrDN, &vb::FlexGrid::DblClick, this, [this] {
        // A double click on the heading row chooses nobody.
        if (m_fgrDN->Row() >= m_fgrDN->FixedRows())
            DienstnehmerUebernehmen();
    });
    // Uses clicked, which setChecked does not emit, so restoring the option from the settings
    // cannot write them again.
    connect(m_chkFolgemonat, &QCheckBox::clicked, this, &frmDZLohnbest::folgemonatGeklickt);
    connect(m_txtAusstellungsdatum, &OrvTextBox::GotFocus, this, [this] { basEingabe::FeldMarkieren(m_txtAusstellungsdatum->Text1()); });
    Fensterpruefung::Datumsfeld(m_txtAusstellungsdatum, true);
    for (OrvTextBox* f : {m_txtBeschaeftigungNummer, m_txtVonMonat, m_txtVonJahr, m_txtBisMonat, m_txtBisJahr})
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
    // An employment the employee does not have is refused by the window's check, also before
    // "Weiter" reads it where the clerk has not left the field: it stands as typed, marked.
    Fensterpruefung::Verbinden(
        m_txtBeschaeftigungNummer,
        [this] {
            // The highest number allowed is the employee's entry in gDNBeschaeftigungNummer: with
            // 3 there, 4 is refused and 2 passes. The number already loaded is not questioned, and
            // without an employee nothing is checked.
            const std::optional<qint64> nummer = Feldwert::Ganzzahl(m_txtBeschaeftigungNummer);
            return nummer && *nummer != m_beschaeftigungNummer && m_dnNummer > 0
                           && *nummer > gDNBeschaeftigungNummer.at(size_t(m_dnNummer))
                       ? QStringLiteral("Sie haben eine zu hohe Beschäftigungsnummer eingegeben")
                       : QString();
        },
        vb::vbCritical);
    connect(m_txtBeschaeftigungNummer, &OrvTextBox::LostFocus, this, &frmDZLohnbest::beschaeftigungVerlassen);
    // The to-year too: a to-year after the payroll year keeps "&Weiter" off.
    for (OrvTextBox* f : {m_txtVonMonat, m_txtVonJahr, m_txtBisMonat, m_txtBisJahr})
        connect(f, &OrvTextBox::Change, this, &frmDZLohnbest::weiterFreigeben);
    // A from-year too far back is refused by the window's check with its reason, also before
    // "Weiter" reads it where the clerk has not left the field: the leave holds the field once
    // without a box, and "Weiter" names it.
    Fensterpruefung::Verbinden(m_txtVonJahr, [this]() -> std::optional<Fensterpruefung::Befund> {
        const std::optional<qint64> jahr = Feldwert::Ganzzahl(m_txtVonJahr);
        // The year is judged while the salary page is in front. Elsewhere this check finds
        // nothing, so it does not hold up the way back to the search page.
        if (m_tabDZ->currentIndex() != kLohnbestaetigung || !jahr)
            return std::nullopt;
        const QString grund = Lohnbestaetigung::VonJahrGrund(int(*jahr), gAbrechnungsjahr);
        if (grund.isEmpty())
            return std::nullopt;
        return Fensterpruefung::Befund{.text = grund, .stil = vb::vbCritical, .still = true};
    });
    connect(m_cmdLZWeiter, &QPushButton::clicked, this, &frmDZLohnbest::Weiter);
    connect(m_cmdBriefkopfSpeichern, &QPushButton::clicked, this, &frmDZLohnbest::briefkopfSpeichern);
    connect(m_cmdDruckenDZDienstantritt, &QPushButton::clicked, this,
            [this] { dienstzettelDrucken(0, m_cmdDruckenDZDienstantritt); });
    connect(m_cmdDruckenSonstigeAenderung, &QPushButton::clicked, this,
            [this] { dienstzettelDrucken(1, m_cmdDruckenSonstigeAenderung); });
    connect(m_cmdDruckenVorschau, &QPushButton::clicked, this, &frmDZLohnbest::vorschauDrucken);

    m_tabDZ->setCurrentIndex(kDienstnehmer);
    m_tlb->hide();
    // Firm 0 has no letterhead that can be stored, as Briefkopf::Speichern refuses it, so the page
    // is closed.
    if (gBetrieb == 0)
        m_tabDZ->setTabEnabled(kBriefkopf, false);
    // The letters' texts and the letterhead are what the clerk writes: their steps are the take-over
    // of an employee, the print and the letterhead's save; every way out, and the search page that
    // starts the next employee, ask before what was written since goes.
    EingabeVerfolgen({m_txt[0], m_txt[1], m_txt[2], m_txt[3], m_txt[4], m_txt[5]});
    m_bereit = 1;
    // Called directly because setCurrentIndex reports nothing when the search page is in front
    // already.
    reiterGewechselt(kDienstnehmer);
}

void frmDZLohnbest::HinweisSetzen(int nummer)
{
    // A number outside the table changes nothing, so the hint shown before stays.
    if (nummer >= 0 && nummer < int(std::size(kHinweise)))
        HinweisZeigen(QString::fromUtf8(kHinweise[nummer]));
}

void frmDZLohnbest::listeFuellen(const QString& suchtext)
{
    QString text = suchtext;
    basStammdaten::DNListeFuellen(text, m_fgrDN, 0, uint8_t(gAbrechnungsmonat), gAbrechnungsjahr);
}

void frmDZLohnbest::suchfeldBekommtFokus()
{
    // The focus that comes into the search while the search page is brought to the front starts
    // nothing: the page change asks first, then starts anew.
    if (m_bereit != 1 || m_seite != kDienstnehmer)
        return;
    // No employee is chosen from here on. With 0, the employment check and beschaeftigungVerlassen
    // do nothing, and the pages that belong to an employee are closed below until the next
    // take-over.
    m_dnNummer = 0;
    m_txt[2]->clear();
    HinweisSetzen(m_modus == 0 ? 8 : 7);
    listeFuellen(QString());
    for (int r : {kDienstantritt, kAenderung, kLohnbestaetigung, kVorschau})
        m_tabDZ->setTabEnabled(r, false);
    basEingabe::FeldMarkieren(m_txtZuname->Text1());
}

void frmDZLohnbest::reiterGewechselt(int reiter)
{
    // Bringing a page back with setCurrentIndex reports a page change at once and enters this
    // method again. The flag makes that inner call return, so the clerk is not asked twice and
    // m_seite is not overwritten halfway.
    if (m_seiteZurueck)
        return;
    // The search page closes the employee's pages: a refused employment or period is named first
    // and the clerk stays where he can mend it (on a closed page it would refuse every choice).
    // What was written for the letters goes only on the clerk's answer; kept, the page he came
    // from comes back to the front.
    if (reiter == kDienstnehmer && m_seite != kDienstnehmer) {
        const QScopedValueRollback<bool> zurueck(m_seiteZurueck, true);
        if (!Feldwert::Pruefen({m_txtBeschaeftigungNummer, m_txtVonMonat, m_txtVonJahr, m_txtBisMonat, m_txtBisJahr})) {
            // The check may have moved to another page itself, so the old page is brought back
            // just when the search page is still in front. m_seite then takes whichever page is
            // showing.
            if (m_tabDZ->currentIndex() == kDienstnehmer)
                m_tabDZ->setCurrentIndex(m_seite);
            m_seite = m_tabDZ->currentIndex();
            return;
        }
        if (!EingabeGehenLassen(QStringLiteral("einen anderen Dienstnehmer wählen"))) {
            m_tabDZ->setCurrentIndex(m_seite);
            return;
        }
    }
    // Set before the search is started below, because suchfeldBekommtFokus does nothing while
    // m_seite names another page.
    m_seite = reiter;
    m_tlb->hide();
    switch (reiter) {
    case kDienstnehmer:
        // Emptying the search text must not search by itself: suchfeldBekommtFokus fills the list
        // with everyone right after.
        m_bereit = 0;
        m_txtZuname->setText(QString());
        m_bereit = 1;
        if (m_modus == 0)
            setWindowTitle(QStringLiteral("Dienstzettel"));
        m_txtZuname->setFocus();
        // Called as well as setting the focus, since a field that already has the focus, or a
        // window not yet shown, reports no new one.
        suchfeldBekommtFokus();
        // Started anew, after the question where something was written: the emptied recipient is
        // the window's own.
        EingabestandFesthalten();
        break;
    case kDienstantritt:
        m_tlb->show();
        break;
    case kAenderung:
        m_tlb->show();
        HinweisSetzen(10);
        break;
    case kLohnbestaetigung:
        m_tlb->show();
        HinweisSetzen(11);
        // Enabled again, except for a to-year after the payroll year, which would list the payroll
        // year's months twice; while a month or year is refused, it stays as it is.
        if (const std::optional<Lohnbestaetigung::Zeitraum> z = zeitraum())
            m_cmdLZWeiter->setEnabled(z->bisJahr <= gAbrechnungsjahr);
        m_txt[2]->setFocus();
        break;
    case kBriefkopf:
        m_tlb->show();
        HinweisSetzen(12);
        break;
    case kVorschau:
        HinweisSetzen(13);
        break;
    default:
        break;
    }
}

// Takes the row chosen in the list, checks the typed fields, loads the employee and then fills the
// pages of the current mode. While m_bereit is 0, writing the name does not search and eventFilter
// passes keys on without handling them. Each early return has to set it back to 1, or the window
// would stop reacting to keys and search text.
void frmDZLohnbest::DienstnehmerUebernehmen()
{
    m_bereit = 0;
    // The list shows its first data row as the chosen one until the user moves.
    const int zeile = std::max(m_fgrDN->Row(), m_fgrDN->FixedRows());
    // The row data is the employee number. An empty list has no data row and gives 0, which counts
    // as no choice.
    const int dn = zeile < m_fgrDN->Rows() ? m_fgrDN->RowData(zeile).toInt() : 0;
    if (dn <= 0) {
        // The focus is set while m_bereit is still 0, so suchfeldBekommtFokus returns at once and
        // neither the typed search text nor the list is reset.
        m_txtZuname->setFocus();
        m_bereit = 1;
        return;
    }
    // The employee is not taken over an employment or a period the clerk typed and its field
    // refuses (the choice writes them anew): the field says why and keeps its text.
    if (!Feldwert::Pruefen({m_txtBeschaeftigungNummer, m_txtVonMonat, m_txtVonJahr, m_txtBisMonat, m_txtBisJahr})) {
        m_bereit = 1;
        return;
    }
    m_dnNummer = dn;
    m_txtZuname->setText(basStammdaten::DNNummerUndName(dn));
    m_firma = gDNBetrieb.at(size_t(dn));
    const QString kopf = Briefkopf::Anzeigen(m_firma);
    // Cleared first, so that a firm without a letterhead does not keep showing the one of the
    // employee before.
    m_txt[5]->clear();
    if (!kopf.isEmpty())
        rtf::RtfLesen(kopf, *m_txt[5]->document());
    // Must come before the reads of gDNAllgemein and gDNUnterbrechungen, which hold the employee
    // unpacked last.
    basStammdaten::DNDatenEntpacken(int16_t(dn));
    const QStringList allgemein = gDNAllgemein.split(u'#');
    const int geschlecht = int(vb::Val(vb::Mid(allgemein.value(0), 53, 1)));
    m_stundenMonatlich = basLohn::ZahlAusText(allgemein.value(24));
    m_bereit = 1;

    // Set before the field's text, so that the window's check and beschaeftigungVerlassen see the
    // loaded number and not a change by the clerk.
    m_beschaeftigungNummer = gDNBeschaeftigungNummer.at(size_t(dn));
    m_txtBeschaeftigungNummer->setText(QString::number(m_beschaeftigungNummer));
    // With fewer than two employments there is nothing to choose, so the field is locked.
    m_txtBeschaeftigungNummer->setEnabled(m_beschaeftigungNummer >= 2);
    // A copy, because the call may change the number it is given; beschaeftigungVerlassen reads
    // the changed value back.
    uint8_t besch = uint8_t(m_beschaeftigungNummer);
    basStammdaten::UnterbrechungenZerlegen(int16_t(dn), gDNUnterbrechungen, besch, m_eintritt, m_austritt);
    // For someone re-employed the entry date comes from the list of employments instead: with 3 of
    // them, element 2 is taken.
    if (gWiedereintritt && gBeschaeftigungenAnzahl >= 2)
        m_eintritt = gBeschaeftigungVon[gBeschaeftigungenAnzahl - 1];

    // A firm index outside the table is brought to its nearest end, so the lookup cannot throw.
    const QString firmenEinstellungen = gFirmenEinstellungen.at(size_t(std::clamp(m_firma, 0, kFirmenzeilen - 1)));
    if (m_modus == 0) {
        // Both letters are composed from the same data, so they agree in date, firm and name. The
        // option for the following month is read here; a later click on it does not alter letters
        // already composed.
        const Dienstzettel::Daten d = Dienstzettel::DatenAusIndex(dn, m_firma, m_eintritt, m_austritt, m_stundenMonatlich,
                                                                  m_arbeitsorte, m_chkFolgemonat->isChecked());
        Dienstzettel::Einfuegen(*m_txt[0]->document(), Dienstzettel::Zusammenstellen(0, d));
        Dienstzettel::Einfuegen(*m_txt[1]->document(), Dienstzettel::Zusammenstellen(1, d));
        m_tabDZ->setTabEnabled(kDienstantritt, true);
        m_tabDZ->setTabEnabled(kAenderung, true);
        // Noted after the letters are inserted and before the page changes: from here on, what
        // differs counts as the clerk's own writing, and the window's proposal does not.
        EingabestandFesthalten();
        m_tabDZ->setCurrentIndex(kDienstantritt);
        HinweisSetzen(9);
        m_exemplare = Lohnbestaetigung::Exemplare(firmenEinstellungen, 61);
    } else {
        m_bereit = 0;
        // Proposes the payroll year up to the current payroll month: in May the fields read 1 to 5
        // of that year.
        m_txtVonMonat->setText(QStringLiteral("1"));
        m_txtBisMonat->setText(QString::number(gAbrechnungsmonat));
        m_txtVonJahr->setText(QString::number(gAbrechnungsjahr));
        m_txtBisJahr->setText(QString::number(gAbrechnungsjahr));
        m_bereit = 1;
        // Position 62 of the firm's settings holds the copies of the salary confirmation, position
        // 61 those of the employment letters.
        m_exemplare = Lohnbestaetigung::Exemplare(firmenEinstellungen, 62);
        m_funktion = allgemein.value(6);
        // Decided by the digit at position 53 of the employee's options: 0 gives "Frau ", any
        // other value "Herr ". It must be set, like m_funktion, before the introduction is
        // composed.
        m_anrede = geschlecht != 0 ? QStringLiteral("Herr ") : QStringLiteral("Frau ");
        einleitungZusammenstellen();
        const size_t f = size_t(std::clamp(m_firma, 0, kFirmenzeilen - 1));
        m_txt[4]->setPlainText(Lohnbestaetigung::Schlusstext(gFirmenname.at(f), gFirmenname2.at(f)).replace(
            QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_tabDZ->setTabEnabled(kLohnbestaetigung, true);
        EingabestandFesthalten();
        m_tabDZ->setCurrentIndex(kLohnbestaetigung);
    }
}

// Writes the introduction into box 3 from the current entry and exit dates, replacing what stands
// there. It runs when an employee is taken over and again when another of his employments is
// chosen, since the dates differ.
void frmDZLohnbest::einleitungZusammenstellen()
{
    Lohnbestaetigung::Person p = Lohnbestaetigung::PersonAusIndex(m_dnNummer, m_eintritt, m_austritt);
    p.anrede = m_anrede;
    p.funktion = m_funktion;
    m_txt[3]->setPlainText(Lohnbestaetigung::Einleitung(p));
}

// Switches to the employment number typed: loads its entry and exit dates and composes the
// introduction anew. It returns early for an unreadable or unchanged number, so calling it both on
// leaving the field and from Weiter does the work once.
void frmDZLohnbest::beschaeftigungVerlassen()
{
    const std::optional<qint64> nummer = Feldwert::Ganzzahl(m_txtBeschaeftigungNummer);
    if (!nummer)
        return;
    const int n = int(*nummer);
    if (n == m_beschaeftigungNummer || m_dnNummer <= 0)
        return;
    // A number above the employee's employments was refused by the window's check (its Validate).
    if (n > gDNBeschaeftigungNummer.at(size_t(m_dnNummer)))
        return;
    uint8_t besch = uint8_t(n);
    // Unpacked again because gDNUnterbrechungen is shared and may hold another employee by now.
    basStammdaten::DNDatenEntpacken(int16_t(m_dnNummer));
    basStammdaten::UnterbrechungenZerlegen(int16_t(m_dnNummer), gDNUnterbrechungen, besch, m_eintritt, m_austritt);
    m_beschaeftigungNummer = besch;
    // After a typed 0 the field shows the number that UnterbrechungenZerlegen settled on, so that
    // field and m_beschaeftigungNummer agree.
    if (n == 0)
        m_txtBeschaeftigungNummer->setText(QString::number(besch));
    if (gWiedereintritt && gBeschaeftigungenAnzahl >= 2)
        m_eintritt = gBeschaeftigungVon[gBeschaeftigungenAnzahl - 1];
    einleitungZusammenstellen();
}

// Gives the period when all four fields can be read, else nothing. Callers therefore never work
// with half a period, and they leave the "Weiter" button as it is in that case.
std::optional<Lohnbestaetigung::Zeitraum> frmDZLohnbest::zeitraum() const
{
    const auto vonMonat = Feldwert::Ganzzahl(m_txtVonMonat), vonJahr = Feldwert::Ganzzahl(m_txtVonJahr),
               bisMonat = Feldwert::Ganzzahl(m_txtBisMonat), bisJahr = Feldwert::Ganzzahl(m_txtBisJahr);
    if (!vonMonat || !vonJahr || !bisMonat || !bisJahr)
        return std::nullopt;
    return Lohnbestaetigung::Zeitraum{int(*vonMonat), int(*vonJahr), int(*bisMonat), int(*bisJahr)};
}

void frmDZLohnbest::weiterFreigeben()
{
    // The preview no longer shows the period the fields hold.
    m_tabDZ->setTabEnabled(kVorschau, false);
    // A month or year its field does not take reads nothing: "Weiter" stays as it is (and names
    // the field when clicked). A from-year the window refuses greys it no more than one the field
    // refuses: pressed, it says why.
    if (const std::optional<Lohnbestaetigung::Zeitraum> z = zeitraum()) {
        if (!Lohnbestaetigung::VonJahrGrund(z->vonJahr, gAbrechnungsjahr).isEmpty())
            m_cmdLZWeiter->setEnabled(true);
        else
            m_cmdLZWeiter->setEnabled(Lohnbestaetigung::WeiterFreigeben(*z, gAbrechnungsjahr));
    }
}

// Leads from the fields to the preview: check, settle the employment, read the months, draw the
// page, then open it. Nothing is drawn unless the reading went through.
void frmDZLohnbest::Weiter()
{
    // Nothing is read for an employment, month or year a field did not take: the field says why.
    // The date too: the preview shows it.
    if (!Feldwert::Pruefen({m_txtAusstellungsdatum, m_txtBeschaeftigungNummer, m_txtVonMonat, m_txtVonJahr, m_txtBisMonat,
                            m_txtBisJahr}))
        return;
    // The employment typed and not left yet is the one read, as leaving the field would make it.
    beschaeftigungVerlassen();
    const std::optional<Lohnbestaetigung::Zeitraum> z = zeitraum();
    // A to-year after the payroll year normally keeps the button off; this stops it here as well.
    if (!z || z->bisJahr > gAbrechnungsjahr)
        return;
    // Emptied before reading, so a failed read leaves no months of an earlier employee or period
    // behind.
    m_monate.clear();
    // The button comes back when a period field changes or when the salary page is entered again.
    m_cmdLZWeiter->setEnabled(false);
    m_tlb->hide();
    // The months are filled in a local list and moved to m_monate once the read has succeeded, so
    // a list read halfway is never shown or printed.
    std::vector<Lohnbestaetigung::Monatszeile> monate = Lohnbestaetigung::Monate(*z, gAbrechnungsjahr);
    const bool gelesen = basFehler::Abgesichert(kSchritt, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        Lohnbestaetigung::BetraegeLesen(monate, m_dnNummer, m_beschaeftigungNummer, m_chkSonderzahlungen->isChecked(), db);
    });
    if (!gelesen)
        return;
    m_monate = std::move(monate);
    // Drawn before the page is opened, so the clerk sees the finished sheet.
    LohnbestaetigungDrucken(true);
    m_tabDZ->setTabEnabled(kVorschau, true);
    m_tabDZ->setCurrentIndex(kVorschau);
}

// Builds the page for the preview and for the paper alike, so both show the same. The texts are
// read from the boxes at the moment of the call, while the months are those Weiter read last.
bool frmDZLohnbest::LohnbestaetigungDrucken(bool vorschau)
{
    const size_t f = size_t(std::clamp(m_firma, 0, kFirmenzeilen - 1));
    Lohnbestaetigung::Seite s;
    s.briefkopf = rtfVon(m_txt[5]);
    s.empfaenger = rtfVon(m_txt[2]);
    s.einleitung = rtfVon(m_txt[3]);
    s.schluss = rtfVon(m_txt[4]);
    s.ausstellungsdatum = Feldwert::Geprueft(Feldwert::Text(m_txtAusstellungsdatum), m_txtAusstellungsdatum);  // both callers asked
    s.firmaOrt = gFirmaOrt.at(f);
    s.dvrNummer = gFirmaDVRNummer.at(f);
    s.monate = m_monate;
    return Lohnbestaetigung::Drucken(*m_dru, vorschau, s);
}

void frmDZLohnbest::vorschauDrucken()
{
    // The letter closes with the place and this date, and shows the months read for the employment
    // and period of the fields: a text one of them does not take (typed after the preview) is
    // named, and nothing is printed.
    if (!Feldwert::Pruefen({m_txtAusstellungsdatum, m_txtBeschaeftigungNummer, m_txtVonMonat, m_txtVonJahr, m_txtBisMonat,
                            m_txtBisJahr}))
        return;
    // The button stays off while the copies are sent and for a pause after them, so an impatient
    // second click does not print another set.
    m_cmdDruckenVorschau->setEnabled(false);
    for (int i = 0; i < m_exemplare; ++i)
        LohnbestaetigungDrucken(false);
    basLohn::Warten(2);
    m_cmdDruckenVorschau->setEnabled(true);
    // Has to come before the page change: reiterGewechselt would otherwise ask whether the printed
    // texts may go.
    EingabestandFesthalten();  // printed: on paper now
    m_tabDZ->setCurrentIndex(kDienstnehmer);
}

// The number stands for the letter kind and its text box at once. The letterhead is taken from box
// 5 as it stands there, including changes that were not saved, and an empty box prints no
// letterhead text.
void frmDZLohnbest::dienstzettelDrucken(int n, QPushButton* knopf)
{
    knopf->setEnabled(false);
    Dienstzettel::ExemplareDrucken(*m_dru, rtfVon(m_txt[5]), rtfVon(m_txt[size_t(n)]), m_exemplare);
    knopf->setEnabled(true);
    // As after the salary confirmation, noted before the return to the search page so that no
    // question comes up.
    EingabestandFesthalten();  // printed: on paper now
    m_tabDZ->setCurrentIndex(kDienstnehmer);
}

void frmDZLohnbest::folgemonatGeklickt()
{
    if (m_bereit != 1)
        return;
    gDivDaten[9] = m_chkFolgemonat->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Saved with the click itself, so the option is found again the next time the window opens.
    basHardwareinformationen::EinstellungenSpeichern();
}

void frmDZLohnbest::briefkopfSpeichern()
{
    const QString kopf = rtfVon(m_txt[5]);
    // A database error leaves the clerk on this page with his text, still counted as unsaved;
    // otherwise the window goes back to the search page.
    const bool ok = basFehler::Abgesichert(kSchritt, [&] { Briefkopf::Speichern(gBetrieb, kopf); });
    if (ok) {
        EingabestandFesthalten();
        m_tabDZ->setCurrentIndex(kDienstnehmer);
    }
}

void frmDZLohnbest::textfeldBekommtFokus(int n)
{
    // The closing text can receive the focus while the preview is in front. Ignoring it keeps the
    // preview's own hint on show.
    if (m_tabDZ->currentIndex() == kVorschau && n == 4)
        return;
    // Boxes 0 and 1 hold the letters: they show the letter hints rather than those of tabs 4 and 5.
    HinweisSetzen(n == 0 ? 9 : n == 1 ? 10 : n + 12);
    // The toolbar and the font lists read this number to know which box they act on, so it must
    // follow every change of focus between the boxes.
    m_aktivesTextfeld = n;
    basRichtext::AuswahlAnzeigen(m_txt[size_t(n)], m_tlb, m_comFontname, m_comFontSize);
}

// A changed text makes the drawn preview out of date, so its page closes until Weiter draws it
// again. It also runs when the window fills a box itself. The employment letters have no preview,
// so nothing happens there.
void frmDZLohnbest::textGeaendert()
{
    if (m_modus == 1)
        m_tabDZ->setTabEnabled(kVorschau, false);
}

bool frmDZLohnbest::eventFilter(QObject* objekt, QEvent* e)
{
    // The event is only noted and goes on to the box, which needs it to show its cursor.
    if (e->type() == QEvent::FocusIn)
        for (int n = 0; n < 6; ++n)
            if (objekt == m_txt[size_t(n)])
                textfeldBekommtFokus(n);
    // Keys of widgets outside this window are passed on, and so are all keys while an employee is
    // being taken over. A key that tasteBehandeln has used is swallowed here.
    if (e->type() == QEvent::KeyPress && m_bereit != 0 && isAncestorOf(qobject_cast<QWidget*>(objekt))
        && tasteBehandeln(objekt, static_cast<QKeyEvent*>(e)))
        return true;
    return OrvFormular::eventFilter(objekt, e);
}

// Handles the keys of the text boxes, the list and the search field, and answers true when the key
// is used up. The order counts: the text boxes come first because they have Ctrl shortcuts, which
// the later test for Ctrl and Alt would let pass.
bool frmDZLohnbest::tasteBehandeln(QObject* objekt, QKeyEvent* e)
{
    const int taste = e->key();
    const bool enter = taste == Qt::Key_Return || taste == Qt::Key_Enter;
    for (QTextEdit* t : m_txt) {
        if (!liegtIn(objekt, t))
            continue;
        if (e->modifiers() & Qt::ControlModifier) {
            // The shortcut routine gets 2 for Ctrl and 3 for Ctrl with Shift. Its answer is final,
            // so a combination it does not know goes to the box itself.
            const int shift = (e->modifiers() & Qt::ShiftModifier) ? 3 : 2;
            return basRichtext::TastenKuerzel(shift, taste, t, m_tlb);
        }
        // Enter moves on as in every field; Shift+Enter is the letter's new line. A box would take
        // the Tab that Enter stands for as a character, so the focus is moved here.
        if (enter && (e->modifiers() & Qt::ShiftModifier)) {
            t->textCursor().insertBlock();
            return true;
        }
        if ((enter || taste == Qt::Key_Up) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Enter goes forward to the next field and the up arrow back to the one before, so the
            // up arrow does not move the cursor within a text box.
            focusNextPrevChild(enter);
            return true;
        }
        // The box is found, so the search ends. Other keys run on to the tests below, where Escape
        // is still handled.
        break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (enter && liegtIn(objekt, m_fgrDN)) {
        DienstnehmerUebernehmen();
        return true;
    }
    if (liegtIn(objekt, m_txtZuname)) {
        // The arrow and page keys move the row in the list while the cursor stays in the search
        // field, so the clerk can type, pick and press Enter without changing fields.
        int code = taste == Qt::Key_Up ? vb::vbKeyUp : taste == Qt::Key_Down ? vb::vbKeyDown
                 : taste == Qt::Key_PageUp ? vb::vbKeyPageUp : taste == Qt::Key_PageDown ? vb::vbKeyPageDown : 0;
        if (code != 0) {
            basScrolllisten::TastenNavigation(m_fgrDN, code);
            return true;
        }
        if (enter) {
            DienstnehmerUebernehmen();
            return true;
        }
        return false;  // Esc closes the window
    }
    if (taste == Qt::Key_Escape) {
        m_tabDZ->setCurrentIndex(kDienstnehmer);
        // The page change may have been taken back because the clerk kept his text or a field was
        // refused. The focus goes to the search field just when the search page really is in
        // front.
        if (m_tabDZ->currentIndex() == kDienstnehmer)
            m_txtZuname->setFocus();
        return true;
    }
    return false;
}
