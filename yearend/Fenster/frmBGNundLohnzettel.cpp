/*
 * Leads through the year-end work on four tabs, from the employee list over the choice of fund and
 * account to the contribution-base statement and the wage slips. laden() fills m_stand,
 * vollstaendigkeit() completes it and opens the tabs for funds and tax offices, and wiedergeben()
 * builds m_bgn from it and opens the statement's tab, where drucken() and sammeln() work on that
 * result. The chosen fund and account are kept in members, set by meldungsstatusLaden() or by a
 * click in the list. erstellen() takes its employees from the cells of the employee grid and not
 * from m_stand, so that a double click there can leave someone out. Database work runs through
 * basFehler::Abgesichert, and the storing steps go on only if it reports success.
 */
#include "yearend/Fenster/frmBGNundLohnzettel.h"

#include "Formulare/Formularaufbau.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Fehler.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Fenster/frmDrucke.h"
#include "socialinsurance/Datenausgabe.h"
#include "yearend/BGNVormerken.h"
#include "yearend/Jahreslohnzettel.h"
#include "yearend/Mitteilungen109.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace {

const QString kTitel = QStringLiteral("Beitragsgrundlagennachweise und Lohnzettel");
// These words are also compared with the cells of the employee grid, which come from m_stand;
// changing them here alone would leave erstellen() without employees.
const QString kJa = QStringLiteral("Ja");
const QString kNein = QStringLiteral("Nein");

// The values are tab indices and must follow the order of the Seite calls in the constructor.
enum Reiter { kVollstaendigkeit = 0, kAuswahl = 1, kBGN = 2, kFinanzamt = 3 };

const char* const kInfo =
    "Orv-Lohn stellt zunächst jene DN fest, die per 31.12. nicht ausgeschieden sind (für alle anderen sind keine "
    "Jahres-BGN bzw. Jahres-Lohnzettel auszustellen). Nach Betätigen der Schaltfläche liest Orv-Lohn die abgerechneten "
    "Monate und die Zugehörigkeiten zu Krankenkassen und Finanzämtern.";
const char* const kLabel1 =
    "Wurden Finanzamtsnummer oder Steuernummer während des Jahres geändert, so sind Firmenstammdaten und Lohnkonten "
    "zuerst über Menü 'Sonstiges', Zeile 'Bemessungen Finanzamt', Register 'Zugehörigkeiten' abzugleichen!";
const char* const kZuerst =
    "Zuerst Fa-Nr. und Steuernummer auswählen, dann Lohnzettel und Mitteilungen erstellen lassen.";
const char* const kMitteilungen =
    "Mitteilungen nach § 109 EStG sind auch für während des Jahres ausgeschiedene DN zu erstellen.";
const char* const kFreierDienstvertrag =
    "Für DN mit freiem Dienstvertrag (SV-Gruppen M1R, L1R, M24 und L14) sind Mitteilungen zu erstellen. Lohnzettel und "
    "Mitteilungen können nicht gemeinsam erstellt werden: erstellen Sie sie nacheinander.";
const char* const kBeiMehrerenFA =
    "Bei mehreren Finanzämtern / Steuernummern sind die Finanzämter / Steuernummern einzeln aufzurufen und die Meldungen "
    "zu erstellen!";
const char* const kBeiMehreren =
    "Bei mehreren Krankenkassen / Kontonummern sind die Krankenkassen / Kontonummern einzeln aufzurufen und die Meldungen "
    "zu erstellen!";

// Row 0 holds the headings, so data begin at 1. Returns -1 when the current row is a heading or
// lies outside the grid.
int datenzeile(const vb::FlexGrid* g)
{
    const int r = g->Row();
    return (r >= 1 && r < g->Rows()) ? r : -1;
}

} // namespace

const QString frmBGNundLohnzettel::kHinweis1 = QStringLiteral(
    "Orv-Lohn zeigt die in den Firmenstammdaten erfassten Krankenkassen und Kontonummern und erläutert oben die "
    "Vorgangsweise.");
const QString frmBGNundLohnzettel::kHinweisLohnzettel = QString::fromUtf8(kZuerst);
// The two captions repeat those of m_cmdSammeln in the constructor without the "&" and change at
// the same year, so both places have to be edited together.
QString frmBGNundLohnzettel::Hinweis2(int jahr)
{
    // names the button of the page, whose caption follows the year
    return QStringLiteral("Aufgrund der vorgenommenen Abrechnungen wurde obiger Beitragsgrundlagennachweis erstellt. Möchten "
                          "Sie den Datensatz für die Übermittlung der Daten per DFÜ ausgeben, so klicken Sie auf \"%1\".")
        .arg(jahr < 2007 ? QStringLiteral("Datensätze BGN erstellen") : QStringLiteral("Datensätze BGN/Arbeitsstätten erstellen"));
}

// Serves both as the page's hint and as the message after reading, so the two agree. The first
// argument is the frame title, which already names fund and account.
QString frmBGNundLohnzettel::LeererNachweis(const QString& kasseUndKonto, int jahr)
{
    return QStringLiteral("Für %1 wurden im Jahr %2 keine Beitragsgrundlagen auf den Lohnkonten vorgefunden. Es ist "
                          "kein Beitragsgrundlagennachweis zu erstellen.")
        .arg(kasseUndKonto)
        .arg(jahr);
}

QString frmBGNundLohnzettel::KeinFinanzamt(bool mitteilungen, int jahr)
{
    return QStringLiteral("Es wurden im Jahr %1 noch keine Abrechnungen auf den Lohnkonten vorgefunden. Es sind keine %2 "
                          "zu erstellen.")
        .arg(jahr)
        .arg(mitteilungen ? QStringLiteral("Mitteilungen") : QStringLiteral("Lohnzettel"));
}

frmBGNundLohnzettel::frmBGNundLohnzettel(QWidget* eltern) : OrvFormular(eltern)
{
    // Captions are chosen once, while the form is built; they follow the payroll year in force at
    // that moment.
    const bool vor2007 = gAbrechnungsjahr < 2007;
    // Wide enough for the statement's thirteen columns and the four tab captions.
    Formularaufbau a(this, QStringLiteral("frmBGNundLohnzettel"),
                     QStringLiteral("Beitragsgrundlagennachweise und Lohnzettel für ") + QString::number(gAbrechnungsjahr),
                     QStringLiteral("8000<14000<#8000<14000<#"));
    m_tabBGN = a.Reiter(QStringLiteral("tabBGN"));

    a.Seite(QStringLiteral("Vollständigkeit feststellen"));
    a.Gruppe(QStringLiteral("fraVollständigkeit"), QStringLiteral("Per 31.12. nicht ausgeschiedene Dienstnehmer:"));
    m_cmdVollstaendigkeit = a.Knopf(QStringLiteral("cmdVollständigkeit"), QStringLiteral("&Vollständigkeit der Abrechnungen überprüfen"));
    // The column order is used by number elsewhere: vollstaendigkeit() fills columns 3 to 7, and
    // dnHerausnehmen() and erstellen() read 5 and 6.
    m_fgrDN = a.Gitter(QStringLiteral("fgrDN"), {{QStringLiteral("DN-Nr."), 700},
                                                 {QStringLiteral("Zu- und Vorname"), 2600},
                                                 {QStringLiteral("Monate"), 900},
                                                 {QStringLiteral("Besch.Nr."), 800},
                                                 {QStringLiteral("BGN"), 600},
                                                 {QStringLiteral("Lohnzettel"), 900},
                                                 {QStringLiteral("Mitteilungen"), 1000},
                                                 {QStringLiteral("Anmerkungen"), 2200},
                                                 {}});
    m_lblInfo = a.Bezeichnung(QStringLiteral("lblInfo"), QString());
    m_lblInfo->setWordWrap(true);
    a.Ende();

    a.Seite(QStringLiteral("Auswahl Krankenkasse(n)"));
    a.Gruppe(QStringLiteral("fraAuswahl"), QStringLiteral("Krankenkasse(n) und Kontonummer(n): "));
    // Starts disabled; meldungsstatusLaden() opens it once the funds are listed.
    m_cmdWiedergeben = a.Knopf(QStringLiteral("cmdWiedergeben"), QStringLiteral("&Lesen und wiedergeben"), {.aktiviert = false});
    // Opened by m_chkStorno alone, so that cancelling takes two deliberate steps: ticking the box
    // and then pressing the button.
    m_cmdStornieren = a.Knopf(QStringLiteral("cmdStornieren"),
                              vor2007 ? QStringLiteral("BGN stornieren") : QStringLiteral("BGN/Arbeitsstätten stornieren"),
                              {.aktiviert = false});
    m_chkStorno = a.Kontrollkaestchen(QStringLiteral("chkStorno"), QStringLiteral("Beitragsgrundlagennachweise stornieren"),
                                      {.aktiviert = false});
    // Columns 1 and 2, account and status, are read back by kasseGewaehlt(); the fund's number is
    // not shown but kept as row data.
    m_fgrKrankenkassen = a.Gitter(QStringLiteral("fgrKrankenkassen"), {{QStringLiteral("Krankenkasse:"), 2400},
                                                                       {QStringLiteral("Kontonummer:"), 1600},
                                                                       {QStringLiteral("Hinweise:"), 2400},
                                                                       {}});
    auto* lblBeiMehreren = a.Bezeichnung(QStringLiteral("lblBeiMehreren"), QString::fromUtf8(kBeiMehreren));
    lblBeiMehreren->setWordWrap(true);
    auto* lblStornieren = a.Bezeichnung(QStringLiteral("lblStornieren"), QString::fromUtf8(Jahresvormerkung::kZuerstStornieren));
    lblStornieren->setWordWrap(true);
    a.Ende();

    a.Seite(vor2007 ? QStringLiteral("BGN") : QStringLiteral("BGN/Arbeitsstätten"));
    m_fraBGN = a.Gruppe(QStringLiteral("fraBGN"), QString());
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    m_cmdSammeln = a.Knopf(QStringLiteral("cmdSammeln"),
                           vor2007 ? QStringLiteral("Datensätze BGN erstellen") : QStringLiteral("&Datensätze BGN/Arbeitsstätten erstellen"),
                           {.aktiviert = false});
    // Thirteen visible columns and one unnamed make 14, matching the 14 cells Ermitteln puts into
    // a row. The last one carries the style code.
    const std::vector<Formularaufbau::Spalte> bgnSpalten{
        {QStringLiteral("DN-Nr."), 600},     {QStringLiteral("Zu- und Vorname"), 2200}, {QStringLiteral("Vers.Nr."), 1100},
        {QStringLiteral("Art"), 400},        {QStringLiteral("von/bis"), 700},         {QStringLiteral("lfd.Nr."), 600},
        {QStringLiteral("lfd. Bezug"), 1100}, {QStringLiteral("Sonderzlg."), 1000},     {QStringLiteral("von/bis"), 700},
        {QStringLiteral("Mitarb.Vors."), 1100}, {QStringLiteral("Betrag"), 800},        {QStringLiteral("Tg.TE"), 500},
        {QStringLiteral("Teilentg."), 900},   {}};
    m_fgrBGN = a.Gitter(QStringLiteral("fgrBGN"), bgnSpalten);
    // The print grid leaves out the number column, so 13 columns remain; drucken() copies from
    // column 1 on to match.
    std::vector<Formularaufbau::Spalte> druckSpalten(bgnSpalten.begin() + 1, bgnSpalten.end());
    m_fgrBGN2 = a.Gitter(QStringLiteral("fgrBGN2"), druckSpalten);
    m_fgrBGN2->setFormatString(Beitragsgrundlagen::kDruckFormat);
    m_fgrBGN2->setFixedHeight(1);  // filled only to print
    m_fgrBGN2->setFocusPolicy(Qt::NoFocus);
    a.Ende();

    a.Seite(QStringLiteral("Lohnzettel u.Mitteilungen"));
    a.Gruppe(QStringLiteral("fraFinanzamt"), QStringLiteral("Finanzämter und Steuernummern: "));
    // Office and tax number are read back from columns 0 and 1 by erstellen(), and column 2 is set
    // to "Ja" there once wage slips are stored.
    m_fgrFA = a.Gitter(QStringLiteral("fgrFA"), {{QStringLiteral("FA-Nr."), 800},
                                                 {QStringLiteral("Steuernummer"), 1400},
                                                 {QStringLiteral("Datensätze erstellt"), 1700},
                                                 {}});
    for (const auto& [name, text] : {std::pair{"Label1", kLabel1}, std::pair{"lblZuerst", kZuerst},
                                     std::pair{"lblMitteilungen", kMitteilungen},
                                     std::pair{"lblFreierDienstvertrag", kFreierDienstvertrag},
                                     std::pair{"lblBeiMehrerenFinanzämtern", kBeiMehrerenFA}}) {
        QLabel* l = a.Bezeichnung(QString::fromUtf8(name), QString::fromUtf8(text));
        l->setWordWrap(true);
    }
    a.Ende();
    // The files' frame beside the list and its notes, so that the page shows its button without
    // scrolling.
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraVerzeichnis"), QStringLiteral("Datei(en) erstellen lassen:"));
    // Wage slips are preselected; the other choice opens in vollstaendigkeit() if free service
    // contracts were found.
    m_optLohnzettel = a.Optionsfeld(QStringLiteral("optLohnzettel"), QStringLiteral("Lohnzettel"), {.wert = true});
    m_optMitteilungen = a.Optionsfeld(QStringLiteral("optMitteilungen"), QStringLiteral("Mitteilungen erstellen"), {.aktiviert = false});
    m_chkKorrektur = a.Kontrollkaestchen(QStringLiteral("chkKorrektur"), QStringLiteral("Korrektur"), {.aktiviert = false});
    // Hidden while the form is built; laden() makes it visible.
    m_chkStornoLZ = a.Kontrollkaestchen(QStringLiteral("chkStornoLZ"), QStringLiteral("Storno"), {.aktiviert = false, .sichtbar = false});
    m_cmdErstellen = a.Knopf(QStringLiteral("cmdErstellen"), QStringLiteral("&LOHNZETTEL  erstellen "));
    a.Ende();
    a.Ende();  // tabBGN
    a.Hilfebox();
    a.Fertig();
    setWindowTitle(QStringLiteral("Beitragsgrundlagennachweise und Lohnzettel für ") + QString::number(gAbrechnungsjahr));
    setEnterAlsTab(true);
    setEscapeSchliesst(true);

    connect(m_tabBGN, &QTabWidget::currentChanged, this, &frmBGNundLohnzettel::reiterGewechselt);
    connect(m_cmdVollstaendigkeit, &QPushButton::clicked, this, &frmBGNundLohnzettel::vollstaendigkeit);
    connect(m_cmdWiedergeben, &QPushButton::clicked, this, &frmBGNundLohnzettel::wiedergeben);
    connect(m_cmdDrucken, &QPushButton::clicked, this, &frmBGNundLohnzettel::drucken);
    connect(m_cmdSammeln, &QPushButton::clicked, this, &frmBGNundLohnzettel::sammeln);
    connect(m_cmdStornieren, &QPushButton::clicked, this, &frmBGNundLohnzettel::stornieren);
    connect(m_chkStorno, &QCheckBox::clicked, this, &frmBGNundLohnzettel::stornoUmschalten);
    connect(m_fgrKrankenkassen, &vb::FlexGrid::Click, this, &frmBGNundLohnzettel::kasseGewaehlt);
    connect(m_fgrDN, &vb::FlexGrid::DblClick, this, &frmBGNundLohnzettel::dnHerausnehmen);
    connect(m_optLohnzettel, &QRadioButton::clicked, this, &frmBGNundLohnzettel::optionGewechselt);
    connect(m_optMitteilungen, &QRadioButton::clicked, this, &frmBGNundLohnzettel::optionGewechselt);
    // Correction and cancellation exclude each other, though both may be off. The signal is
    // clicked, which setChecked does not raise, so unticking the other box does not call back into
    // its handler.
    connect(m_chkKorrektur, &QCheckBox::clicked, this, [this](bool an) {
        if (an)
            m_chkStornoLZ->setChecked(false);
    });
    connect(m_chkStornoLZ, &QCheckBox::clicked, this, [this](bool an) {
        if (an)
            m_chkKorrektur->setChecked(false);
    });
    connect(m_cmdErstellen, &QPushButton::clicked, this, &frmBGNundLohnzettel::erstellen);

    // Comes last, because it fills grids and sets tabs and boxes that must exist by then.
    laden();
}

void frmBGNundLohnzettel::laden()
{
    m_lblInfo->setText(QString::fromUtf8(kInfo));
    // The pages behind the first open step by step: funds and tax offices after
    // vollstaendigkeit(), the statement after wiedergeben().
    for (int i = kAuswahl; i <= kFinanzamt; ++i)
        m_tabBGN->setTabEnabled(i, false);
    basFehler::Abgesichert(kTitel, [this] {
        basLohn::MauszeigerSetzen(11);
        m_arbeitsstaetten = ArbeitsstaettenLesen();
        // Done before the employees are listed; it also preselects the first fund and account for
        // wiedergeben().
        meldungsstatusLaden();
        Datenbank db(gVerbindungOrdnerDB);
        m_stand = Jahresmerkmale::Laden(db, gAbrechnungsjahr);
        basScrolllisten::ListeVorbereiten(m_fgrDN, -1);
        for (const auto& d : m_stand.liste) {
            // Fills three columns; the marks in the others are not known until vollstaendigkeit()
            // has run.
            m_fgrDN->AddItem(QString::number(d.nummer) + u'\t' + d.name + u'\t' + d.monate);
            // The employee number goes along as row data, from which vollstaendigkeit() and
            // erstellen() identify the row.
            m_fgrDN->setRowData(m_fgrDN->Rows() - 1, d.nummer);
        }
        basScrolllisten::ListeAbschliessen(m_fgrDN, 1);
    });
    m_tabBGN->setCurrentIndex(kVollstaendigkeit);
    // Called directly, since QTabWidget emits no currentChanged when the first page is already the
    // current one.
    hinweisSetzen(1);
    m_chkStornoLZ->setVisible(true);
    // kasseGewaehlt() ignores clicks in the fund list until this is set.
    m_geladen = true;
    // Stands outside the guarded block so that the pointer is also reset when loading breaks off.
    basLohn::MauszeigerSetzen(0);
}

void frmBGNundLohnzettel::hinweisSetzen(int nummer)
{
    // Keeps the number asked for, not the text shown: an empty statement also counts as 2.
    m_hinweis = nummer;
    // A statement without lines was not "erstellt": the page says there is nothing to build.
    if (nummer == 2 && m_bgn.zeilen == 0)
        HinweisZeigen(LeererNachweis(m_bgn.rahmentitel, gAbrechnungsjahr));
    else if (nummer == 3)
        HinweisZeigen(kHinweisLohnzettel);
    else
        HinweisZeigen(nummer == 2 ? Hinweis2(gAbrechnungsjahr) : kHinweis1);
}

void frmBGNundLohnzettel::reiterGewechselt(int index)
{
    // Every page shows its own hint: the statement's hint left on the wage-slip page would name a
    // button that page does not have. The first page shows again the hint it opens with.
    if (index == kVollstaendigkeit || index == kAuswahl)
        hinweisSetzen(1);
    else if (index == kBGN)
        hinweisSetzen(2);
    else if (index == kFinanzamt)
        hinweisSetzen(3);
}

// Lists funds and accounts with their reporting status. Besides laden(), sammeln() and
// stornieren() call it after storing, so that the list shows the new status.
void frmBGNundLohnzettel::meldungsstatusLaden()
{
    const auto status = Jahresvormerkung::Meldungsstatus(gAbrechnungsjahr);
    basScrolllisten::ListeVorbereiten(m_fgrKrankenkassen, -1);
    for (const auto& k : status) {
        // A fund number outside the name table gives an empty name; the number itself is still
        // kept as row data below.
        const QString name = k.krankenkasse >= 0 && k.krankenkasse < int(gKrankenkassenName.size())
                                 ? gKrankenkassenName[size_t(k.krankenkasse)]
                                 : QString();
        m_fgrKrankenkassen->AddItem(name + u'\t' + k.kontonummer + u'\t' + k.status);
        m_fgrKrankenkassen->setRowData(m_fgrKrankenkassen->Rows() - 1, k.krankenkasse);
    }
    // The first entry becomes the selection, so wiedergeben() works without a click in the list.
    // This also happens on the refresh after storing or cancelling, where it replaces the earlier
    // choice.
    if (!status.empty()) {
        m_auswahlKrankenkasse = status.front().krankenkasse;
        m_auswahlKontonummer = status.front().kontonummer;
        if (status.front().status.startsWith(u'S') || status.front().status.startsWith(u'G'))
            m_chkStorno->setEnabled(true);
    }
    basScrolllisten::ListeAbschliessen(m_fgrKrankenkassen, 1);
    m_cmdWiedergeben->setEnabled(true);
}

void frmBGNundLohnzettel::vollstaendigkeit()
{
    // Not enabled again afterwards: the check runs once for an opened form.
    m_cmdVollstaendigkeit->setEnabled(false);
    basFehler::Abgesichert(kTitel, [this] {
        Datenbank db(gVerbindungOrdnerDB);
        Jahresmerkmale::Pruefen(db, m_stand);
    });
    // Rows and employees are matched by number, so the grid need not be in the order of
    // m_stand.liste. Row 0 is the heading.
    for (int r = 1; r < m_fgrDN->Rows(); ++r) {
        const int n = m_fgrDN->RowData(r).toInt();
        for (const auto& d : m_stand.liste) {
            if (d.nummer != n)
                continue;
            m_fgrDN->setTextMatrix(r, 3, d.beschaeftigungNummer);
            m_fgrDN->setTextMatrix(r, 4, d.bgn);
            m_fgrDN->setTextMatrix(r, 5, d.lohnzettel);
            m_fgrDN->setTextMatrix(r, 6, d.mitteilungen);
            m_fgrDN->setTextMatrix(r, 7, d.anmerkung);
        }
    }
    m_tabBGN->setTabEnabled(kAuswahl, true);
    m_tabBGN->setTabEnabled(kFinanzamt, true);
    basScrolllisten::ListeVorbereiten(m_fgrFA, -1);
    // Shown with leading zeros, two places for the office and seven for the tax number: office 4
    // appears as "04". erstellen() turns the texts back into numbers.
    for (const auto& p : m_stand.paare)
        m_fgrFA->AddItem(basSubAllg::TextMitNullen(QString::number(p.finanzamt), 2) + u'\t'
                         + basSubAllg::TextMitNullen(QString::number(p.steuernummer), 7) + u'\t' + (p.erstellt ? kJa : kNein));
    // The release is optional: without a value the boxes stay as they are. When it is refused they
    // are also unticked, because erstellen() reads the tick and does not ask whether the box is
    // enabled.
    if (m_stand.korrekturFreigabe) {
        m_chkKorrektur->setEnabled(*m_stand.korrekturFreigabe);
        m_chkStornoLZ->setEnabled(*m_stand.korrekturFreigabe);
        if (!*m_stand.korrekturFreigabe) {
            m_chkKorrektur->setChecked(false);
            m_chkStornoLZ->setChecked(false);
        }
    }
    if (!m_stand.paare.empty())
        m_cmdWiedergeben->setEnabled(true);
    basScrolllisten::ListeAbschliessen(m_fgrFA, 1);
    // Has to follow the release above: with free service contracts both boxes are opened even if
    // the release had just closed them.
    if (m_stand.freieDienstvertraege) {
        m_optMitteilungen->setEnabled(true);
        m_chkKorrektur->setEnabled(true);
        m_chkStornoLZ->setEnabled(true);
    } else {
        m_optMitteilungen->setEnabled(false);
    }
}

void frmBGNundLohnzettel::kasseGewaehlt()
{
    // Closed first on any click, so that a box opened for the previous fund does not stay open for
    // one whose status does not allow it.
    m_chkStorno->setEnabled(false);
    if (!m_geladen)
        return;
    const int r = datenzeile(m_fgrKrankenkassen);
    // A click outside the data rows clears the choice; fund number 0 stands for "none chosen",
    // which wiedergeben() tests.
    if (r < 0) {
        m_auswahlKrankenkasse = 0;
        m_auswahlKontonummer.clear();
        m_cmdWiedergeben->setEnabled(false);
        return;
    }
    m_auswahlKrankenkasse = m_fgrKrankenkassen->RowData(r).toInt();
    m_auswahlKontonummer = m_fgrKrankenkassen->TextMatrix(r, 1);
    m_cmdWiedergeben->setEnabled(true);
    // The first letter of the status text decides, so the wording of the status is part of the
    // logic here.
    if (m_fgrKrankenkassen->TextMatrix(r, 2).startsWith(u'G'))
        m_chkStorno->setEnabled(true);
}

void frmBGNundLohnzettel::stornoUmschalten()
{
    // Reading and cancelling shut each other out: while the box is ticked the cancel button is
    // open and the read button closed, and the other way round.
    const bool an = m_chkStorno->isChecked();
    m_cmdStornieren->setEnabled(an);
    m_cmdWiedergeben->setEnabled(!an);
}

void frmBGNundLohnzettel::wiedergeben()
{
    // 0 means that no fund is chosen, as kasseGewaehlt() leaves it.
    if (m_auswahlKrankenkasse == 0)
        return;
    // The firm data of the whole business must have a name before a statement is built.
    if (gFirmenname[basSubAllg::BetriebIndex()].isEmpty()) {
        vb::MsgBox(QStringLiteral("Geben Sie bitte zuerst die Firmenstammdaten für den Gesamtbetrieb ein"), vb::vbCritical);
        return;
    }
    const bool ok = basFehler::Abgesichert(kTitel, [this] {
        basLohn::MauszeigerSetzen(11);
        Datenbank db(gVerbindungOrdnerDB);
        // Assigned when Ermitteln has returned, so a failed read leaves the former statement in
        // m_bgn and, through the return below, on the page.
        m_bgn = Beitragsgrundlagen::Ermitteln(db, m_stand, m_auswahlKrankenkasse, m_auswahlKontonummer, m_arbeitsstaetten);
        basLohn::MauszeigerSetzen(0);
    });
    // Repeated outside the guarded block, where the line inside is not reached after an error.
    basLohn::MauszeigerSetzen(0);
    if (!ok)
        return;
    m_fraBGN->setTitle(m_bgn.rahmentitel);
    basScrolllisten::ListeVorbereiten(m_fgrBGN, -1);
    // The tabs separate the cells, so a row of 14 entries fills the 14 columns.
    for (const QStringList& z : m_bgn.gitter)
        m_fgrBGN->AddItem(z.join(u'\t'));
    basScrolllisten::ListeAbschliessen(m_fgrBGN, 1);
    m_tabBGN->setTabEnabled(kBGN, true);
    m_tabBGN->setCurrentIndex(kBGN);
    hinweisSetzen(2);  // also when the page was shown already: the hint follows what was read
    // There are no records when the statement is empty, the program version is older than the
    // payroll year or the limit is exceeded; storing stays closed in these cases.
    m_cmdSammeln->setEnabled(!m_bgn.saetze.empty());
    // A statement without lines is not built, so there is nothing to print either.
    m_cmdDrucken->setEnabled(m_bgn.zeilen > 0);
    if (m_bgn.zeilen == 0)
        vb::MsgBox(LeererNachweis(m_bgn.rahmentitel, gAbrechnungsjahr), vb::vbInformation);
    // The two warnings cannot meet: an older version prepares no records, so the limit on their
    // number is not reached. An empty statement gets the message above alone.
    if (m_bgn.versionZuAlt && m_bgn.zeilen > 0)
        vb::MsgBox(QStringLiteral("Der Beitragsgrundlagennachweis für ") + QString::number(gAbrechnungsjahr)
                       + QStringLiteral(" kann mit dieser Programmversion angezeigt und gedruckt, aber nicht zum Versand "
                                        "vorgemerkt werden. Bitte installieren Sie die Programmversion des Jahres ")
                       + QString::number(gAbrechnungsjahr) + QStringLiteral("."),
                   vb::vbInformation);
    else if (m_bgn.zuViele)
        vb::MsgBox(QString::fromUtf8("Ein Beitragsgrundlagennachweis fasst höchstens %1 Datensätze; es wären %2. Er kann "
                                     "angezeigt, aber nicht vorgemerkt werden.")
                       .arg(Beitragsgrundlagen::kHoechstzahlZeilen)
                       .arg(m_bgn.zeilen),
                   vb::vbCritical);
}

void frmBGNundLohnzettel::drucken()
{
    if (m_bgn.zeilen == 0)
        return;
    basScrolllisten::ListeVorbereiten(m_fgrBGN2, 0);
    // The print grid is rebuilt from the visible one on each print, so it shows the statement last
    // read.
    for (int r = 1; r < m_fgrBGN->Rows(); ++r) {
        QString zeile;
        // Starting at 1 leaves out the employee number. The loop puts a tab behind each of the 13
        // cells, and the last tab is cut because it would begin a fourteenth.
        for (int c = 1; c < m_fgrBGN->Cols(); ++c)
            zeile += m_fgrBGN->TextMatrix(r, c) + u'\t';
        zeile.chop(1);
        m_fgrBGN2->AddItem(zeile);
    }
    // Closed while printing so that a second click does not start another print.
    m_cmdDrucken->setEnabled(false);
    const QString kasse = m_auswahlKrankenkasse >= 0 && m_auswahlKrankenkasse < int(gKrankenkassenName.size())
                              ? gKrankenkassenName[size_t(m_auswahlKrankenkasse)]
                              : QString();
    frmDrucke::Textfeld ueberschriften{};
    ueberschriften[0] = QStringLiteral("Beitragsgrundlagennachweis ") + kasse + QStringLiteral(" Gebietskrankenkasse")
                        + QStringLiteral(", Kto.Nr. ") + m_auswahlKontonummer + QStringLiteral(", Jahr: ")
                        + QString::number(gAbrechnungsjahr);
    basFehler::Abgesichert(kTitel, [&] {
        frmDrucke::Scrollliste(*m_fgrBGN2, 29, ueberschriften, {}, 0, {}, {}, 0, 0);
    });
    // Opened again by the same rule as in wiedergeben(), whether or not printing succeeded.
    m_cmdDrucken->setEnabled(m_bgn.zeilen > 0);
    // A disabled button loses the keyboard focus; it gets it back if the user is still on this
    // page.
    if (m_tabBGN->currentIndex() == kBGN)
        m_cmdDrucken->setFocus();
}

void frmBGNundLohnzettel::sammeln()
{
    // Checked before anything is changed, so in this state the button stays usable and nothing is
    // stored.
    if (gInKopie) {
        vb::MsgBox(QString::fromUtf8(Datenausgabe::kKopieVerboten), vb::vbCritical);
        return;
    }
    // Closed before storing so that the same records are not stored twice by a second click. A
    // failure opens it again; after success it stays closed until wiedergeben() has read a
    // statement.
    m_cmdSammeln->setEnabled(false);
    const bool ok = basFehler::Abgesichert(kTitel, [this] {
        Jahresvormerkung::BGNVormerken({m_auswahlKrankenkasse, m_auswahlKontonummer, gAbrechnungsjahr}, m_bgn.saetze);
    });
    if (!ok) {
        m_cmdSammeln->setEnabled(true);
        return;
    }
    vb::MsgBox(QString::fromUtf8(Jahresvormerkung::kVormerkungGespeichert), vb::vbInformation);
    basFehler::Abgesichert(kTitel, [this] { meldungsstatusLaden(); });
    // Three rows are the heading and at least two accounts: there may be more to do, so the form
    // goes back to the first page. With a single account it stays where it is.
    if (m_fgrKrankenkassen->Rows() >= 3)
        m_tabBGN->setCurrentIndex(kVollstaendigkeit);
}

void frmBGNundLohnzettel::stornieren()
{
    // Closed for the duration and not opened here again; that is left to stornoUmschalten().
    m_cmdStornieren->setEnabled(false);
    int anzahl = 0;
    const bool ok = basFehler::Abgesichert(kTitel, [&] {
        // The returned count goes into the message below, which is why it is declared outside the
        // guarded block.
        anzahl = Jahresvormerkung::BGNStornieren({m_auswahlKrankenkasse, m_auswahlKontonummer, gAbrechnungsjahr});
    });
    if (!ok)
        return;
    vb::MsgBox(Jahresvormerkung::StornoMeldung(anzahl), vb::vbInformation);
    basFehler::Abgesichert(kTitel, [this] { meldungsstatusLaden(); });
    if (m_fgrKrankenkassen->Rows() >= 3)
        m_tabBGN->setCurrentIndex(kVollstaendigkeit);
}

void frmBGNundLohnzettel::dnHerausnehmen()
{
    const int r = datenzeile(m_fgrDN);
    if (r < 0)
        return;
    // Changes "Ja" to "Nein" in the wage-slip and notification columns, with no way back by
    // another double click. m_stand keeps its marks, so the contribution-base statement is not
    // affected.
    for (int c : {5, 6})
        if (m_fgrDN->TextMatrix(r, c) == kJa)
            m_fgrDN->setTextMatrix(r, c, kNein);
}

void frmBGNundLohnzettel::optionGewechselt()
{
    m_cmdErstellen->setText(m_optLohnzettel->isChecked() ? QStringLiteral("&LOHNZETTEL erstellen")
                                                         : QStringLiteral("&MITTEILUNGEN erstellen"));
}

void frmBGNundLohnzettel::erstellen()
{
    const int r = datenzeile(m_fgrFA);
    // With offices listed but none chosen the click ends without a message; the text is meant for
    // the list that holds nothing but its heading.
    if (r < 0) {
        // A year without runs lists no tax office: the click says so instead of doing nothing.
        if (m_fgrFA->Rows() <= 1)
            vb::MsgBox(KeinFinanzamt(m_optMitteilungen->isChecked(), gAbrechnungsjahr), vb::vbInformation);
        return;
    }
    // Turns the padded texts back into numbers: "04" becomes 4.
    m_auswahlFinanzamt = int(vb::Val(m_fgrFA->TextMatrix(r, 0)));
    m_auswahlSteuernummer = int32_t(vb::Val(m_fgrFA->TextMatrix(r, 1)));
    const int firmenzeile = Jahreslohnzettel::FirmenzeileZuSteuernummer(m_auswahlFinanzamt, m_auswahlSteuernummer);
    const bool mitteilungen = m_optMitteilungen->isChecked();
    Jahreslohnzettel::Auftrag auftrag;
    auftrag.finanzamt = m_auswahlFinanzamt;
    auftrag.steuernummer = m_auswahlSteuernummer;
    auftrag.firmenzeile = firmenzeile;
    auftrag.korrektur = m_chkKorrektur->isChecked();
    auftrag.storno = m_chkStornoLZ->isChecked();
    // Columns 5 and 6 as vollstaendigkeit() filled them, less the employees taken out by double
    // click.
    const int spalte = mitteilungen ? 6 : 5;
    for (int z = 1; z < m_fgrDN->Rows(); ++z)
        if (m_fgrDN->TextMatrix(z, spalte) == kJa)
            auftrag.dienstnehmer.push_back(m_fgrDN->RowData(z).toInt());
    // Sorted by number, so the order handed on does not depend on the order of the grid.
    std::sort(auftrag.dienstnehmer.begin(), auftrag.dienstnehmer.end());

    QString stapel;
    basLohn::MauszeigerSetzen(11);
    // Building and storing are separate steps: this one returns the records as text, and an error
    // or an empty text ends the action before anything is queued.
    const bool gebaut = basFehler::Abgesichert(kTitel, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        stapel = mitteilungen ? Mitteilungen109::StapelErstellen(db, m_stand, auftrag)
                              : Jahreslohnzettel::StapelErstellen(db, m_stand, auftrag);
    });
    basLohn::MauszeigerSetzen(0);
    if (!gebaut)
        return;
    if (stapel.isEmpty()) {
        vb::MsgBox(QStringLiteral("Keine Datensätze festgestellt."), vb::vbCritical);
        return;
    }
    Jahresvormerkung::Stapelergebnis ergebnis;
    const bool gespeichert = basFehler::Abgesichert(kTitel, [&] {
        // Filled from the same order the records were built with, so that the stored entry and its
        // content agree on correction, cancellation and tax number.
        Jahresvormerkung::Stapelauftrag s;
        s.mitteilungen = mitteilungen;
        s.korrektur = auftrag.korrektur;
        s.storno = auftrag.storno;
        s.finanzamt = m_auswahlFinanzamt;
        s.steuernummer = m_auswahlSteuernummer;
        s.jahr = gAbrechnungsjahr;
        s.datensatz = stapel;
        ergebnis = Jahresvormerkung::StapelVormerken(s);
    });
    if (!gespeichert)
        return;
    // At this point the records are stored in any case; the flag tells whether the mark in the
    // firm data was saved too. If not, a warning comes before the usual confirmation and the
    // column keeps its old value. For notifications the column is left unchanged as well.
    if (!ergebnis.markeGesetzt)
        vb::MsgBox(QStringLiteral("Die Lohnzettel sind vorgemerkt, der Vermerk 'Datensätze erstellt' konnte in den "
                                  "Firmenstammdaten aber nicht gespeichert werden."),
                   vb::vbExclamation);
    else if (!mitteilungen)
        m_fgrFA->setTextMatrix(r, 2, kJa);
    vb::MsgBox(QString::fromUtf8(Jahresvormerkung::kVormerkungGespeichert), vb::vbInformation);
}
