/*
 * Builds the tabbed window of the monthly contribution statement, wires its controls and fills it
 * for the current payroll month. The constructor lays out the pages, connects the signals and
 * calls laden last, because laden works on the finished grids, labels and buttons. From then on a
 * page change runs through reiterGewechselt, which picks the hint for the page, and button clicks
 * go to the methods that read, queue, cancel or print. Month, chosen account and lists are kept in
 * members that these steps share. Pages are addressed by index, so the order in which they are
 * built has to agree with the Reiter enum.
 */
#include "socialinsurance/Fenster/frmBeitragsnachweis.h"

#include <QApplication>

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Drucker.h"
#include "socialinsurance/Aenderungsmeldungen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The literals here hold umlauts as UTF-8 bytes, so texts for the screen go through this;
// QLatin1String would turn each umlaut into two wrong characters.
QString U(const char* s) { return QString::fromUtf8(s); }

// The index is the hint number handed to HinweisSetzen. Entries 0 and 3 have no text of their own:
// 0 is outside the range accepted there, and 3 leaves the previous hint standing.
const char* const kHinweise[9] = {
    nullptr,
    "BGN sind für ausgeschiedene Dienstnehmer bis 15. des Folgemonats an die Krankenkasse zu senden. Beachten Sie "
    "bitte die Hinweise betreffend allfällige Korrekturen (nur Storno und neu senden möglich).",
    "Orv-Lohn zeigt zunächst die in den Firmenstammdaten erfassten Krankenkassen und Kontonummern. Klicken Sie auf "
    "\"Lesen und wiedergeben\", um die Beitragsnachweisung zu erhalten. <Für ausgesch. DN sind BGN- und "
    "Lohnzettel-Datensätze zu erstellen und abzusenden.>",
    nullptr,
    "Klicken Sie in die Zeile mit der SV-Gruppe, für die Sie eine Korrektur zu melden haben und geben Sie die Beträge "
    "getrennt nach lfd.Bezügen und Sonderzahlungen ein. Beachten Sie bitte, dass Sie auch die Nebenbeiträge selbst "
    "errechnen und eingeben müssen.",
    "Wenn Sie eine Beitragsnachweisung stornieren, dann korrigieren Sie anschließend die Abrechnung(en) und senden die "
    "Beitragsnachweisung neu.",
    "Die hier erstellten Datensätze können Sie über Menü \"Laufend\", Zeile \"Krankenkassenmeldungen\" an die "
    "Krankenkasse senden.",
    "Wenn Sie den Beitragsnachweis über Elda versenden wollen, so müssen Sie den Datensatz hier herstellen lassen.",
    "Dienstnehmer, die der neuen Regelung bzgl. den Altersgruppen unterliegen, werden hier aufgelistet, damit Sie eine "
    "<Änderungsmeldung>  vornehmen können.",
};

} // namespace

// The order matters: the pages come first, then the signals, then laden. The focus handler and
// laden both use m_fgrKorrektur, which has to exist by then, so korrekturAufbauen must stay ahead
// of both.
frmBeitragsnachweis::frmBeitragsnachweis(QWidget* eltern) : OrvFormular(eltern)
{
    using O = Formularaufbau::Optionen;
    Formularaufbau a(this, QStringLiteral("frmBeitragsnachweis"), U("Beitragsnachweisung"));
    // The Seite calls that follow number the pages from 0 in the order they are made. This has to
    // match the Reiter enum: the page "&BGN/Arbeitsstätten" is the third one built and is reached
    // as kBGN = 2. A page inserted in between shifts the later ones and needs the enum changed
    // along with it.
    m_tab = a.Reiter(QStringLiteral("tabBN"), {}, true);

    a.Seite(U("&Vorgaben"));
    a.Gruppe(QStringLiteral("fraVorgaben"), QString());
    a.Bezeichnung(QStringLiteral("lblKrankenkassen"), U("Krankenkasse(n) und Kontonummer(n): "));
    m_fgrKrankenkassen = a.Gitter(QStringLiteral("fgrKrankenkassen"),
                                  {{U("Krankenkasse"), 1800}, {U("Kto.Nr."), 1300}, {U("gemeldet"), 1300}, {QString(), 0}});
    m_cmdWiedergeben = a.Knopf(QStringLiteral("cmdWiedergeben"), U("&Lesen und wiedergeben"));
    // Starts disabled, like the other buttons that create or cancel records on these pages, since
    // nothing has been read for an account while the window is being built.
    m_cmdStornieren = a.Knopf(QStringLiteral("cmdStornieren"), U("Beitragsnachweis &stornieren"), O{.aktiviert = false});
    a.Bezeichnung(QStringLiteral("lblHinweis(0)"), U("Meldungen erst nach Ablauf des Monats erstellen!"));
    a.Bezeichnung(QStringLiteral("lblHinweis(1)"),
                  U("Beitragsgrundlagennachweise und Lohnzettel sind zwingend gleichzeitig zu senden! Daher BGN und LZ für "
                    "alle Krankenkassen gleichzeitig herstellen und absenden!"));
    a.Bezeichnung(QStringLiteral("lblHinweis(2)"),
                  U("Bei mehreren Krankenkassen / Kontonummern sind die Krankenkassen / Kontonummern einzeln aufzurufen und "
                    "die Meldungen zu erstellen!"));
    a.Bezeichnung(QStringLiteral("lblDN"), U("Noch nicht abgerechnete Dienstnehmer:"));
    m_fgrDN = a.Gitter(QStringLiteral("fgrDN"), {{U("DN-Nr."), 700}, {U("Zu- und Vorname"), 2600}, {QString(), 0}});
    a.Bezeichnung(QStringLiteral("lblHinweis(3)"), U("Lassen Sie die Datensätze nur erstellen, wenn Sie alle DN abgerechnet haben!"));
    m_lblAusgeschieden = a.Bezeichnung(QStringLiteral("lblAusgeschieden"), U("Im Monat ausgeschiedene DN:"));
    m_fgrAusgeschieden =
        a.Gitter(QStringLiteral("fgrAusgeschieden"), {{U("DN-Nr."), 700}, {U("Zu- und Vorname"), 2600}, {QString(), 0}});
    a.Bezeichnung(QStringLiteral("lblLZ"), U("Datensätze Lohnzettel ausgeschiedene DN:"));
    m_fgrLZ = a.Gitter(QStringLiteral("fgrLZ"), {{U("DN-Nr."), 700}, {U("Zu- und Vorname"), 2000}, {U("erstellt"), 900}, {QString(), 0}});
    m_cmdLZ = a.Knopf(QStringLiteral("cmdLZ"), U("Lohn&zettel-Datensätze erstellen"), O{.aktiviert = false});
    m_chkLZKorrektur = a.Kontrollkaestchen(QStringLiteral("chkLZKorrektur"), U("K&orrektur-Meldung(en)"), O{.aktiviert = false});
    m_chkStorno = a.Kontrollkaestchen(QStringLiteral("chkStorno"), U("Storno-Meldung(en)"), O{.aktiviert = false});
    a.Ende();

    a.Seite(U("Beitragsnachweisung"));
    m_fraBN = a.Gruppe(QStringLiteral("fraBN"), QString());
    m_fgrBN = a.Gitter(QStringLiteral("fgrBN"), {{U("Beitragsgruppe"), 2400}, {U("lfd. Abrechn."), 1300}, {U("Sonderzahl."), 1300},
                                                {U("Summe lfd.+SZ"), 1300}, {U("%"), 700}, {U("Zahlbeträge"), 1300}, {QString(), 0}},
                       O{.streckt = true});
    m_cmdBN = a.Knopf(QStringLiteral("cmdBN"), U("&Datensätze Beitragsnachweisung erstellen"), O{.aktiviert = false});
    // This warning and the one below are built hidden, so that they take effect only once a state
    // calls for them.
    m_lblBGNVorhanden = a.Bezeichnung(
        QStringLiteral("lblBGNVorhanden"),
        U("ACHTUNG! Meldungen BGN und Lohnzettel für ausgeschiedene DN müssen ebenfalls erstellt werden!"), O{.sichtbar = false});
    m_lblVorschreibebetrieb =
        a.Bezeichnung(QStringLiteral("lblVorschreibebetrieb"),
                      U("Vorschreibeverfahren! Meldung darf nicht an Krankenkasse gesandt werden!"), O{.sichtbar = false});
    a.Ende();
    a.Gruppe(QStringLiteral("fraInformationen"), U("Informationen:"));
    const char* bemessungen[3] = {"unbezahlter Urlaub:", "Geschäftsführer lfd. Bezug:", "Geschäftsführer Sonderzlg.:"};
    // Each pass makes a caption and its value label, numbered alike: i = 1 gives lblBemessungText1
    // with "Geschäftsführer lfd. Bezug:" and lblBemessungen1, kept in m_lblBemessungen[1]. The
    // order of the texts therefore fixes which array slot belongs to which figure.
    for (int i = 0; i < 3; ++i) {
        a.Bezeichnung(QStringLiteral("lblBemessungText%1").arg(i), U(bemessungen[i]));
        m_lblBemessungen[size_t(i)] = a.Bezeichnung(QStringLiteral("lblBemessungen%1").arg(i), QString());
    }
    a.NaechsteSpalte();
    // Makes a caption and an empty value label, and returns the value label for the member. The
    // caption's object name is the given name plus "Text", for example lblAnzahlArbeiterText.
    // Names must be plain ASCII because they pass through QLatin1String, while the caption may
    // hold umlauts.
    auto anzahl = [&a](const char* name, const char* text) {
        a.Bezeichnung(QStringLiteral("%1Text").arg(QLatin1String(name)), U(text));
        return a.Bezeichnung(QLatin1String(name), QString());
    };
    m_lblAnzahlArbeiter = anzahl("lblAnzahlArbeiter", "Arbeiter:");
    m_lblAnzahlArbeiterlehrlinge = anzahl("lblAnzahlArbeiterlehrlinge", "Arbeiter-Lehrlinge:");
    m_lblAnzahlAngestellte = anzahl("lblAnzahlAngestellte", "Angestellte:");
    m_lblAnzahlAngestelltenlehrlinge = anzahl("lblAnzahlAngestelltenlehrlinge", "Angestellten-Lehrlinge:");
    m_lblGeringfArbeiter = anzahl("lblGeringfArbeiter", "geringf. beschäftigte Arbeiter:");
    m_lblGeringfAngestellte = anzahl("lblGeringfAngestellte", "geringf. beschäftigte Angestellte:");
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), U("D&rucken"));
    a.Ende();

    a.Seite(U("&BGN/Arbeitsstätten"));
    a.Gruppe(QStringLiteral("fraBGN"), QString());
    m_fgrBGN = a.Gitter(QStringLiteral("fgrBGN"),
                        {{U("Zu- und Vorname"), 2200}, {U("Vers.Nr."), 1100}, {U("Art"), 400}, {U("Zeitraum"), 1000},
                         {U("lfd.Nr."), 600}, {U("lfd.Bezug"), 1100}, {U("Sonderzlg."), 1100}, {U("Tg.TE"), 600},
                         {U("Teilentgelt"), 1100}, {U("Mitarb.Vors."), 1100}, {U("Betrag"), 900}, {QString(), 0}},
                        O{.streckt = true});
    m_cmdBGN = a.Knopf(QStringLiteral("cmdBGN"), U("Datensätze BGN/Arbeitsstätten erstellen"), O{.aktiviert = false});
    m_cmdStornoBGN = a.Knopf(QStringLiteral("cmdStornoBGN"), U("BGN/Arbeitsstätten-Storno erstellen*)"), O{.aktiviert = false});
    m_lblBGNErstellt = a.Bezeichnung(QStringLiteral("lblBGNErstellt"), QString(), O{.sichtbar = false});
    a.Bezeichnung(QStringLiteral("lblStorno"),
                  U("*) Bei Stornomeldungen werden die ursprünglich gesendeten Datensätze als Storno-Datensätze vorgemerkt. "
                    "Anzahl und Inhalt der Datensätze müssen daher nicht mit oben angezeigten übereinstimmen (dies ist der "
                    "Fall, wenn Sie Abrechnungen geändert, gelöscht oder ergänzt haben)."));
    a.Ende();

    a.Seite(U("&Korrektur"));
    // Has to run exactly between the page above and the next one, so that the correction controls
    // land on page kKorrektur.
    korrekturAufbauen(a);
    a.Seite(U("Änderungsmeldungen"));
    a.Gruppe(QStringLiteral("fraÄnderungsmeldungen"), QString());
    m_fgrAenderungsmeldungen = a.Gitter(QStringLiteral("fgrÄnderungsmeldungen"),
                                        {{U("DN-Nr."), 700}, {U("Zu- und Vorname"), 3000}, {U("SV-Grp. lfd.Monat"), 1600},
                                         {U("SV-Grp. Vormonat"), 1600}, {QString(), 0}},
                                        O{.streckt = true});
    m_cmdDruckenAenderungsmeldungen = a.Knopf(QStringLiteral("cmdDruckenÄnderungsmeldungen"), U("&Drucken"));
    a.Ende();
    a.Ende();
    // The window is the parent and so owns the print control; it is hidden because it serves the
    // print methods and has nothing to show on the page.
    m_dru = new Drucker(this);
    m_dru->setObjectName(QStringLiteral("dru"));
    m_dru->hide();
    // the notes and hints wrap, so the window fits the main window's area
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text().size() > 40)
            l->setWordWrap(true);
    a.Hilfebox();
    a.Fertig();
    setMonatsgebunden(true);  // its content belongs to the payroll month
    // The starting state, valid until the first focus change lets the handler below decide anew.
    setEnterAlsTab(true);
    // Enter inside the correction lines stays with the grid; everywhere else it moves on like Tab
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* jetzt) {
        // isAncestorOf also covers an editor opened inside the grid, which holds the focus in
        // place of the grid itself. When the application loses the focus, jetzt is null and Enter
        // falls back to acting as Tab.
        setEnterAlsTab(!(jetzt && (jetzt == m_fgrKorrektur || m_fgrKorrektur->isAncestorOf(jetzt))));
    });
    setHochAlsUmschaltTab(true);
    setEscapeSchliesst(true);

    connect(m_tab, &QTabWidget::currentChanged, this, &frmBeitragsnachweis::reiterGewechselt);
    connect(m_fgrKrankenkassen, &vb::FlexGrid::Click, this, &frmBeitragsnachweis::kasseGewaehlt);
    // Reading, queuing and cancelling run inside Abgesichert, as Qt does not support exceptions
    // leaving a slot. The title is read at the click, so it already carries the month and year set
    // by laden.
    connect(m_cmdWiedergeben, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(windowTitle(), [this] { Wiedergeben(); }); });
    connect(m_cmdBN, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(windowTitle(), [this] { bnErstellen(); }); });
    connect(m_cmdBGN, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(windowTitle(), [this] { bgnErstellen(); }); });
    connect(m_cmdStornoBGN, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(windowTitle(), [this] { bgnStornieren(); }); });
    connect(m_cmdStornieren, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(windowTitle(), [this] { stornieren(); }); });
    connect(m_fgrBN, &vb::FlexGrid::Click, this, [this] { m_fgrBN->setHighLight(1); });
    // a release in the head row asks the shared column sort, which names no sortable column of
    // the statement and says so; the sums row stays last
    connect(m_fgrBN, &vb::FlexGrid::MouseUp, this, [this](int knopf, int, double x, double y) {
        // Rows counts the head row too, so 2 means a single line below it, and there is nothing to
        // sort.
        if (y < 225 && m_fgrBN->Rows() > 2)
            basScrolllisten::SpalteSortieren(m_fgrBN, x, 1, knopf);
    });
    connect(m_cmdDrucken, &QPushButton::clicked, this, [this] { statementDrucken(); });
    connect(m_cmdDruckenAenderungsmeldungen, &QPushButton::clicked, this, [this] { aenderungenDrucken(); });
    connect(m_cmdLZ, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(windowTitle(), [this] { lzErstellen(); }); });
    // Ticking this box or the correction box switches cmdLZ on, whatever its state was before.
    // Unticking changes nothing, so the button stays on even when both boxes are empty again.
    connect(m_chkStorno, &QCheckBox::toggled, this, [this](bool an) { if (an) m_cmdLZ->setEnabled(true); });
    connect(m_chkLZKorrektur, &QCheckBox::toggled, this, [this](bool an) { if (an) m_cmdLZ->setEnabled(true); });
    korrekturVerbinden();
    // Comes last because it fills grids, disables pages and may already show a message, all before
    // the constructor returns.
    laden();
}

// Left to itself, Qt would cut this connection in ~QObject, which runs after ~QWidget has deleted
// the child widgets. In between, the handler would use m_fgrKorrektur after its deletion.
frmBeitragsnachweis::~frmBeitragsnachweis()
{
    // Focus changes go on while the widget below is being taken down (hiding it moves the focus);
    // they must no longer reach this window's members.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// Fills the window once, from the constructor. The fund list has to come before
// MeldestandErmitteln, which works on the account chosen in that list.
void frmBeitragsnachweis::laden()
{
    // The month is copied so that the window keeps the one it was opened with. The year is not
    // copied; it is read from gAbrechnungsjahr where needed.
    m_bnMonat = gAbrechnungsmonat;
    // The month is padded to two digits: month 3 of 2006 ends the title with "03/2006".
    setWindowTitle(U("Beitragsnachweisung(en) im Monat: ") + QStringLiteral("%1").arg(m_bnMonat, 2, 10, QLatin1Char('0'))
                   + QLatin1Char('/') + QString::number(gAbrechnungsjahr));
    // Both result pages stay locked at first, as there is no statement to show before an account
    // has been read. The correction page stays open, since it takes typed figures.
    m_tab->setTabEnabled(kBN, false);
    m_tab->setTabEnabled(kBGN, false);
    // 0 stands for a list without entries, the same value AenderungsmeldungenErmitteln passes when
    // it finds no change.
    basScrolllisten::ListeAbschliessen(m_fgrKorrektur, 0);
    basScrolllisten::ListeAbschliessen(m_fgrNebenbeitraege, 0);
    basScrolllisten::ListeAbschliessen(m_fgrAenderungsmeldungen, 0);
    basFehler::Abgesichert(windowTitle(), [this] { KrankenkassenlisteAufbauen(); });
    // The head row counts as a row, so 1 or less means that no fund account was listed. Without an
    // account there is nothing to read and nothing a correction could be reported for.
    if (m_fgrKrankenkassen->Rows() <= 1) {
        m_cmdWiedergeben->setEnabled(false);
        m_tab->setTabEnabled(kKorrektur, false);
    }
    // The longer texts naming the workplaces, given in the constructor, hold from 2007 on; for
    // 2006 the page and its two buttons speak of BGN alone.
    if (gAbrechnungsjahr < 2007) {
        m_tab->setTabText(kBGN, QStringLiteral("BGN"));
        m_cmdBGN->setText(U("Datensätze BGN erstellen"));
        m_cmdStornoBGN->setText(U("BGN-Storno erstellen"));
    }
    m_tab->setCurrentIndex(kVorgaben);
    // Set explicitly because QTabWidget sends no currentChanged when the page is already the
    // current one, and reiterGewechselt would ask for hint 3, which has no text. This gives the
    // window its first hint.
    HinweisSetzen(2);
    basFehler::Abgesichert(windowTitle(), [this] { MeldestandErmitteln(); });
    m_lblAusgeschieden->setText(U("Im Monat ") + QString::number(m_bnMonat) + U(" ausgeschiedene DN:"));
    // Remains false while the fund list and the state are being read. It is set ahead of the next
    // call, which may stop at a message box.
    m_bereit = true;
    AenderungsmeldungenErmitteln();
}

// Shows the hint with this number, or the last one again when the number has no text. Example:
// going from page kBN (hint 7) back to kVorgaben asks for 3, so the text of hint 7 stays.
void frmBeitragsnachweis::HinweisSetzen(int nummer)
{
    // The range test comes first, so a number outside 1 to 8 never indexes the array.
    if (nummer >= 1 && nummer <= 8 && kHinweise[nummer])
        Hinweistext = U(kHinweise[nummer]);
    HinweisZeigen(Hinweistext);
}

// Runs for page changes by the user and for those made in code, as currentChanged reports both.
void frmBeitragsnachweis::reiterGewechselt(int index)
{
    switch (index) {
    case kVorgaben:
        HinweisSetzen(3);
        m_fgrKrankenkassen->setFocus();
        break;
    case kBN:
        HinweisSetzen(7);
        break;
    case kBGN:
        HinweisSetzen(2);
        break;
    case kKorrektur:
        // Runs at each visit to the page, before its hint is set, so the correction fields are
        // prepared anew whenever the user comes back.
        korrekturReiterVorbereiten();
        HinweisSetzen(4);
        break;
    case kAenderungen:
        HinweisSetzen(8);
        break;
    // QTabWidget reports -1 when no page is current; the hint then stays as it is.
    default:
        break;
    }
}

// Fills the list of SV-group changes afresh and announces it when there is something to report.
// Being public, it can be called again, and the message then appears again as long as changes
// exist.
void frmBeitragsnachweis::AenderungsmeldungenErmitteln()
{
    basScrolllisten::ListeVorbereiten(m_fgrAenderungsmeldungen, 0);
    const auto zeilen = Aenderungsmeldungen::FuerAbrechnungsmonat();
    // AddItem takes one row as text with tabs between the cells, so the order number, name, this
    // month's group, previous month's group must follow the columns set in the constructor. The
    // untitled last column gets no value.
    for (const auto& z : zeilen)
        m_fgrAenderungsmeldungen->AddItem(QString::number(z.nummer) + QLatin1Char('\t') + z.name + QLatin1Char('\t')
                                          + z.gruppeMonat + QLatin1Char('\t') + z.gruppeVormonat);
    basScrolllisten::ListeAbschliessen(m_fgrAenderungsmeldungen, zeilen.empty() ? 0 : 1);
    // The message comes after the list is complete, so the rows it refers to are already in place;
    // a month without changes passes silently.
    if (!zeilen.empty())
        vb::MsgBox(U(Aenderungsmeldungen::kHinweis), vb::vbCritical);
}
