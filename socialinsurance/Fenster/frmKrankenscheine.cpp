/*
 * Drives the window in which sickness vouchers are ticked per person, noted for a quarter, printed
 * and listed, together with their fees. Choosing an employee on the search page sets m_dn and
 * loads his persons and the quarter's notes; the output page then edits m_personen and the ticks,
 * which noting and printing gather up. Fields are mostly read through Feldwert, which yields
 * nothing while a field refuses its text, and the stored value then stays. m_setzen silences
 * handlers while code fills fields, and m_geladen is 1 only while an employee is not being loaded
 * or reset. Settings are written back on closing.
 */
#include "socialinsurance/Fenster/frmKrankenscheine.h"

#include "Formulare/Feldwert.h"
#include "Formulare/VerwerfenFrage.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Druckflaeche.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"
#include "print/Drucker.h"
#include "print/basDrucker.h"
#include "socialinsurance/KrankenscheinDruck.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace Krankenscheine;
namespace reg = Krankenscheinregister;

namespace {

const QString kTitel = QStringLiteral("Verwaltung der Krankenscheine");
const QString kAnwendung = QStringLiteral("Orv");
// One stored value holds all print presets: laden() splits it into m_vorgaben and closeEvent()
// joins them again.
const QString kVorgabenWert = QStringLiteral("VorgabenKrankenscheine");

QString U(const char* s) { return QString::fromUtf8(s); }

// The number a field holds; nothing while it does not take its text.
std::optional<int> zahl(const OrvTextBox* f)
{
    const std::optional<QString> text = Feldwert::Text(f);
    if (!text)
        return std::nullopt;
    return Zahl(*text);
}
// A field's text where the action asked the field first.
QString feldtext(const OrvTextBox* f) { return Feldwert::Geprueft(Feldwert::Text(f), f); }
// The same for a number (Zahl: 0 for an empty text).
int feldzahl(const OrvTextBox* f) { return Feldwert::Geprueft(zahl(f), f); }

// The same texts serve as fixed field hints in aufbauen() and, through hinweis(), as messages
// while the window is in use. A code without a case gives an empty text.
QString hinweistext(int code)
{
    switch (code) {
    case 1: return U("Gespeicherte Dienstnehmer sind mit der Nummer, dem Namen bzw. einem Teil des Namens aufrufbar.");
    case 2: return U("Geben Sie das Monat ein, für welchen Kranken-/Zahnschein(e) ausgestellt werden.");
    case 3:
        return U("Orv-Lohn schlägt das Quartal entsprechend dem genannten Monat vor, ändern Sie es nur ab, wenn Sie für "
                 "ein abweichendes Quartal ausstellen.");
    case 4: return U("Als Vorschlag erhalten Sie das aktuelle Tagesdatum. Sie können es natürlich jederzeit abändern.");
    case 7:
        return U("K=Krankenschein, F=Facharztschein, Z=Zahnschein, U=Urlaubskrankenschein! Welche(n) Schein(e) möchten "
                 "Sie vormerken bzw. ausdrucken? Aktivieren Sie in der entsprechenden Zeile die zutreffenden Kästchen!");
    case 10: return U("Tragen Sie bitte den Zeitraum ein, für welchen der Urlaubskrankenschein ausgestellt werden soll.");
    case 13:
        return U("Möchten Sie Krankenscheine nicht ausdrucken, sondern nur die Gebühr für die Abrechnung vormerken so "
                 "aktivieren Sie diese Schaltfläche.");
    case 15:
        return U("Eingabe in mm. Beachten Sie bitte, dass der einzugebende Wert vom jeweiligen Drucker abhängig ist sowie "
                 "davon, ob die Scheine im Hoch- oder im Querformat eingelegt werden.");
    case 16: return U("Auf welchem Drucker sollen die Krankenscheine ausgegeben werden?");
    case 20:
        return U("Der Vorschlag wird den Firmenstammdaten entnommen. Sie können den Text natürlich jederzeit beliebig "
                 "abändern.");
    case 21:
        return U("Verwalten Sie die Krankenscheine nicht mit Orv-Lohn, so können Sie die Gebühr am <Beitragsnachweis>  "
                 "berücksichtigen lassen, indem Sie hier den entsprechenden Betrag eingeben.");
    case 22:
        return U("Geben Sie das zutreffende Monat und das Quartal ein für welches Sie die Liste der Krankenscheine "
                 "erstellen lassen wollen und klicken Sie anschließend auf \"[Lesen]\" !");
    default: return QString();
    }
}

// aufbauen() makes one label for each entry with a fixed count of four, so a further text needs
// that loop changed as well.
const char* const kInformationen[4] = {
    "1. Orv-Lohn überprüft nach Aufruf eines Dienstnehmers, ob Kranken- und Zahnscheine gebührenpflichtig verrechnet "
    "werden sollen oder nicht. Ausnahmen kann Orv-Lohn nicht berücksichtigen.",
    "2. Krankenscheine und Facharztscheine werden immer gebührenpflichtig vorgeschlagen. Sie können die entsprechende "
    "Checkbox deaktivieren, falls Sie in einem konkreten Fall gebührenfrei ausstellen wollen.",
    "3. Bei Zahnscheinen wird nur der erste pro Quartal und Anspruchsberechtigten gebührenpflichtig vorgeschlagen.",
    "4. Kranken- und Zahnscheine für als Angehörige geltende Kinder werden immer gebührenfrei vorgeschlagen.",
};

// The position in this array is the kind index k used throughout: it picks the row of m_chk, the
// grid column and the place in wahl(). The first three kinds have boxes for charging, which is why
// those loops stop at 3, and index 3 is tested directly as the holiday voucher. Reordering the
// letters would break all of these.
const char kArten[4] = {'K', 'F', 'Z', 'U'};
// The questions before the holiday period or the ticked notes go; %1: what follows.
const char* const kUrlaubVerwerfen = "Der Zeitraum des Urlaubskrankenscheins ist noch nicht vorgemerkt. Wollen Sie ihn "
                                    "verwerfen und %1?";
const char* const kScheineVerwerfen = "Die angekreuzten Krankenscheine sind noch nicht vorgemerkt. Wollen Sie sie "
                                     "verwerfen und %1?";
const char* const kDanachNaechster = "den nächsten Dienstnehmer aufrufen";
const char* const kDanachSchliessen = "die Verwaltung der Krankenscheine schließen";
const char* const kSchliessenOhnePersonen = "Wollen Sie die Verwaltung der Krankenscheine schließen, ohne die Personen "
                                           "zu speichern?";
const char* const kVersNrStellenGrund = "Eine Versicherungsnummer hat zehn Stellen, das Geburtsdatum allein sechs.";

// Makes the fields of the persons' grid, which is laid out by hand and not through Formularaufbau.
// The filter is hooked in here, so these fields are missing from the filter loops at the end of
// aufbauen(). The parent owns the field.
OrvTextBox* feldAnlegen(QWidget* eltern, const QString& name, int laenge, const QString& tag)
{
    auto* f = new OrvTextBox(eltern);
    f->setObjectName(name);
    f->setCaption(QString());
    f->setMaxLength(laenge);
    f->setProperty("Tag", tag);
    basNET::FilterEinhaengen(f);
    return f;
}

// True for w itself and for anything inside it. Key events can arrive from the edit inside an
// OrvTextBox, so comparing with the box alone would miss them; isAncestorOf() in turn does not
// count the widget itself. A null w or an object that is no widget gives false.
bool liegtIn(QObject* objekt, QWidget* w)
{
    auto* o = qobject_cast<QWidget*>(objekt);
    return w && o && (o == w || w->isAncestorOf(o));
}

} // namespace

// The order matters: verbinden() needs the controls made by aufbauen(), and laden() needs the
// connections. Selecting the stored printer in laden(), for example, fills the paper lists only
// because druckerGewaehlt() is already connected.
frmKrankenscheine::frmKrankenscheine(QWidget* eltern) : OrvFormular(eltern)
{
    aufbauen();
    verbinden();
    laden();
}

// Builds the five pages in tab order. The position of a page is the index that kDienstnehmer,
// kAusgabe and the other page constants are compared with, so a page moved or inserted here must
// be matched there.
void frmKrankenscheine::aufbauen()
{
    Formularaufbau a(this, QStringLiteral("frmKrankenscheine"), kTitel);
    m_tab = a.Reiter(QStringLiteral("tabKrankenscheine"), {}, true);

    // ---- 0 "&Dienstnehmer"
    a.Seite(QStringLiteral("&Dienstnehmer"));
    a.Gruppe(QStringLiteral("fraDienstnehmer"), QStringLiteral("Zuname / DN-Nr.:"));
    m_txtZuname = a.Feld(QStringLiteral("txtZuname"), QString(), vbEingabeNormal, 30, {.tag = QStringLiteral("G")});
    m_fgrDN = a.Gitter(QStringLiteral("fgrDN"),
                       {{QStringLiteral("DN-Nr.:"), 800}, {QStringLiteral("Dienstnehmer"), 4000}, {QStringLiteral("Betrieb"), 900}, {}});
    a.Ende();

    // ---- 1 "A&usgabe/Druck"
    a.Seite(QStringLiteral("A&usgabe/Druck"));
    m_fraAusstellen = a.Gruppe(QStringLiteral("fraAusstellen"), QStringLiteral("Ausstellen für: "));
    m_txtMonat = a.Feld(QStringLiteral("txtMonat"), QStringLiteral("&Monat"), vbEingabeNormal, 2,
                        {.hinweis = hinweistext(2), .tag = QStringLiteral("Monat")});
    m_txtQuartal = a.Feld(QStringLiteral("txtQuartal"), QStringLiteral("&Quartal"), vbEingabeNormal, 2,
                          {.hinweis = hinweistext(3), .tag = QStringLiteral("Z4")});
    m_txtAusstellungsdatum = a.Feld(QStringLiteral("txtAusstellungsdatum"), QStringLiteral("Ausstellungsdatum"),
                                    vbEingabeNormal, 10, {.hinweis = hinweistext(4), .tag = QStringLiteral("Datum+1-1")});
    // Persons are laid out by hand because each line combines a name, a number and several boxes.
    // Grid row 0 carries the headings, so person p sits in row p + 1: person 0 is the employee, 1
    // the spouse, 2 to 8 the children.
    auto* personen = new QWidget;
    auto* g = new QGridLayout(personen);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("K  F  Z  U")), 0, 4, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("verrechnen:")), 0, 8, 1, 3);
    for (int p = 0; p <= 8; ++p) {
        const int zeile = p + 1;
        if (p == 1)
            g->addWidget(new QLabel(QStringLiteral("Ehegatte(in):")), zeile, 0);
        if (p == 2)
            g->addWidget(new QLabel(U("Angehörige (Kinder):")), zeile, 0);
        m_txtFuer[size_t(p)] = feldAnlegen(personen, U("txtFür") + QString::number(p), 25, QStringLiteral("G"));
        // The rows of persons have no caption of their own: the box names the row.
        Feldwert::NameSetzen(m_txtFuer[size_t(p)], QStringLiteral("Name in Zeile %1").arg(zeile));
        g->addWidget(m_txtFuer[size_t(p)], zeile, 1);
        // The employee's own line has no number field, so m_txtVersNr[0] is not created here.
        // Loops over the number fields therefore start at person 1.
        if (p >= 1) {
            g->addWidget(new QLabel(QStringLiteral("Vers.Nr.:")), zeile, 2);
            m_txtVersNr[size_t(p)] = feldAnlegen(personen, QStringLiteral("txtVersNr") + QString::number(p), 10, QStringLiteral("Z"));
            Feldwert::NameSetzen(m_txtVersNr[size_t(p)], QStringLiteral("Vers.Nr. in Zeile %1").arg(zeile));
            g->addWidget(m_txtVersNr[size_t(p)], zeile, 3);
        }
        // Nine persons with four kinds give 36 boxes. The object name joins the kind's letter and
        // the person, so k = 1 and p = 3 gives chkF3 in grid column 5.
        for (int k = 0; k < 4; ++k) {
            auto* c = new QCheckBox(personen);
            c->setObjectName(QStringLiteral("chk%1%2").arg(QLatin1Char(kArten[k])).arg(p));
            m_chk[size_t(k)][size_t(p)] = c;
            g->addWidget(c, zeile, 4 + k);
        }
        // Only the employee and the spouse have charge boxes of their own, and only for K, F and
        // Z. The children share m_chkVerrechnen3, whose sense is reversed: ticked means not
        // charged.
        if (p <= 1) {
            for (int k = 0; k < 3; ++k) {
                auto* c = new QCheckBox(QString(QLatin1Char(kArten[k])), personen);
                c->setObjectName(QStringLiteral("chkVerrechnen%1_%2").arg(p + 1).arg(k));
                (p == 0 ? m_chkVerrDN : m_chkVerrEhe)[size_t(k)] = c;
                g->addWidget(c, zeile, 8 + k);
            }
        }
    }
    // Stands in the line until DienstnehmerWaehlen() puts the employee's name there. It is set
    // before verbinden(), so no Change handler takes it for a typed name.
    m_txtFuer[0]->setText(QStringLiteral("Dienstnehmer(in)"));
    a.Steuerelement(personen, QStringLiteral("fraPersonen"));
    m_chkVerrechnen3 = a.Kontrollkaestchen(QStringLiteral("chkVerrechnen3"), U("Angehörigen-Scheine nicht verrechnen"));
    m_txtUrlaubVon = a.Feld(QStringLiteral("txtUrlaubskrankenscheinVon"), QStringLiteral("Urlaubskrankenschein(e)"),
                            vbEingabeNormal, 10, {.hinweis = hinweistext(10), .tag = QStringLiteral("Datum+1-1")});
    m_txtUrlaubBis = a.Feld(QStringLiteral("txtUrlaubskrankenscheinBis"), QStringLiteral("bis"), vbEingabeNormal, 10,
                            {.hinweis = hinweistext(10), .tag = QStringLiteral("Datum+1-1")});
    a.NaechsteSpalte();
    a.Bezeichnung(QStringLiteral("lblBisher"), QStringLiteral("Erhalten im aktuellen Quartal:"));
    m_fgrBisher = a.Gitter(QStringLiteral("fgrBisher"), {});
    // The format ends with a bar, which leaves a sixth column without a heading.
    // QuartalsscheineLaden() adds six values to a row, the last being z.marke.
    m_fgrBisher->setFormatString(QStringLiteral("<Name                      |^Arten  |<am      |<Mo. |^verr.   |"));
    a.Bezeichnung(QStringLiteral("lblLoeschen"), U("Löschen nach Doppelklicken möglich."));
    a.Ende();
    a.Gruppe(QStringLiteral("fraSchaltflaechen"), QString());
    m_chkRueck = a.Kontrollkaestchen(U("chkRückverrechnen"), U("&rückverrechnen"));
    a.Bezeichnung(QStringLiteral("lblEsc"), QStringLiteral("ESC = Abbruch"));
    // The three output buttons start disabled; SchaltflaechenSteuern() switches them by the number
    // of ticks, the month and the quarter.
    m_cmdDruck = a.Knopf(QStringLiteral("cmdDruck"), QStringLiteral("&Gesamtdruck"), {.aktiviert = false});
    m_cmdProbedruck = a.Knopf(QStringLiteral("cmdProbedruck"), QStringLiteral("&Probe-/Einzeldruck"), {.aktiviert = false});
    m_cmdVormerken = a.Knopf(QStringLiteral("cmdVormerken"), U("Ausgabe &vormerken / nächster DN"),
                             {.aktiviert = false, .hinweis = hinweistext(13)});
    a.Ende();

    // ---- 2 "Vorgaben / &Inf."
    a.Seite(QStringLiteral("Vorgaben / &Inf."));
    a.Gruppe(QStringLiteral("fraVorgaben"), QStringLiteral("Vorgaben: "));
    m_comDrucker = a.Auswahl(QStringLiteral("comDrucker"), QStringLiteral("Drucker: "), {}, {.hinweis = hinweistext(16)});
    m_comPapiergroesse = a.Auswahl(U("comPapiergröße"), U("Papiergröße:"), {});
    m_comPapierzufuhr = a.Auswahl(QStringLiteral("comPapierzufuhr"), QStringLiteral("Papierzufuhr:"), {});
    a.Bezeichnung(QStringLiteral("lblEingelegt"), QStringLiteral("Krankenscheine sind im Drucker wie folgt eingelegt:"));
    m_optHochformat = a.Optionsfeld(QStringLiteral("optHochformat"), QStringLiteral("im Hochformat"), {.wert = true});
    m_optQuerformat = a.Optionsfeld(QStringLiteral("optQuerformat"), QStringLiteral("im Querformat"));
    m_txtRandLinks = a.Feld(QStringLiteral("txtRandLinks"), QStringLiteral("Linker Rand"), vbEingabeNormal, 2,
                            {.hinweis = hinweistext(15), .tag = QStringLiteral("Z")});
    m_txtRandOben = a.Feld(QStringLiteral("txtRandOben"), QStringLiteral("oberer Rand"), vbEingabeNormal, 2,
                           {.hinweis = hinweistext(15), .tag = QStringLiteral("Z")});
    m_txtDienstgeber = a.Feld(QStringLiteral("txtDienstgeber"), QStringLiteral("Dienstgeber"), vbEingabeNormal, 40,
                              {.hinweis = hinweistext(20), .tag = QStringLiteral("G")});
    m_chkKrankenkasse = a.Kontrollkaestchen(QStringLiteral("chkKrankenkasse"),
                                            QStringLiteral("Krankenkassenbezeichnung weglassen (wenn bereits vorgedruckt)"));
    m_chkGebuehren = a.Kontrollkaestchen(U("chkKrankenscheingebühren"), U("Gebühren in Abrechnung übertragen"));
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"));
    // The printer object is a control of this page but has nothing to show, so it is kept one
    // pixel high. Both the voucher print and the list print go through it.
    m_dru->setFixedHeight(1);
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraInformationen"), QStringLiteral("Informationen: "));
    for (int i = 0; i < 4; ++i) {
        QLabel* l = a.Bezeichnung(QStringLiteral("lblInformation") + QString::number(i), U(kInformationen[i]));
        l->setWordWrap(true);
        l->setMinimumWidth(260);
    }
    a.Ende();

    // ---- 3 "Sonstiges"
    a.Seite(QStringLiteral("Sonstiges"));
    a.Gruppe(QStringLiteral("fraUebersicht"), U("Übersicht Krankenscheingebühren:"));
    m_fgrMonatsuebersicht = a.Gitter(U("fgrMonatsübersicht"), {});
    m_fgrMonatsuebersicht->setFormatString(QStringLiteral("<Monat:           |>Betrag:       |>Quartal:      |"));
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraZusaetzlich"), U("Folgende Krankenscheingebühren zusätzlich in Beitragsnachweisung berücksichtigen:"));
    m_txtMonat2 = a.Feld(QStringLiteral("txtMonat2"), QStringLiteral("&Monat"), vbEingabeNormal, 2, {.tag = QStringLiteral("Monat")});
    a.Bezeichnung(QStringLiteral("lblKassenKopf"), QStringLiteral("Krankenkasse(n):     Beträge: "));
    // The index k is the fund slot: laden() puts the fund's name on the label, and the amount
    // typed beside it belongs to m_gebuehren[month][k].
    for (int k = 0; k < 4; ++k) {
        m_lblKrankenkasse[size_t(k)] = a.Bezeichnung(QStringLiteral("lblKrankenkasse") + QString::number(k), QString());
        m_txtBetrag[size_t(k)] = a.Feld(QStringLiteral("txtBetrag") + QString::number(k), QString(), vbEingabeNormal, 9,
                                        {.tag = QStringLiteral("B9999")});
        Feldwert::NameSetzen(m_txtBetrag[size_t(k)], QStringLiteral("Betrag in Zeile %1").arg(k + 1));
    }
    QLabel* achtung = a.Bezeichnung(QStringLiteral("lblAchtung"),
                                    U("ACHTUNG: Beim Arbeiten mit mehreren Betrieben Gebühr der jeweiligen Krankenkasse des "
                                      "1.Betriebes zuordnen!"));
    achtung->setWordWrap(true);
    a.Ende();

    // ---- 4 "ausgefolgt"
    a.Seite(QStringLiteral("ausgefolgt"));
    a.Gruppe(QStringLiteral("fraAusgefolgt"), QStringLiteral("Ausgefolgte Krankenscheine:"));
    m_txtMonatListe = a.Feld(QStringLiteral("txtMonatListe"), QStringLiteral("im Monat"), vbEingabeNormal, 2,
                             {.tag = QStringLiteral("Monat")});
    m_txtQuartalListe = a.Feld(QStringLiteral("txtQuartalListe"), QStringLiteral("&Quartal"), vbEingabeNormal, 1,
                               {.tag = QStringLiteral("Z4")});
    m_fgrListe = a.Gitter(QStringLiteral("fgrListe"), {});
    // The ten headings set the column order that AusgefolgteScheineLesen() fills and
    // ListeDrucken() reads back by index 0 to 9. All three places must change together.
    m_fgrListe->setFormatString(QStringLiteral("<DN-Nr. |<Name                                                |<Vers.Nr.           "
                                               "|^Monat|<ausgest.am|^K  |^F  |^Z  |^U  |<Hinweise                      |"));
    a.Bezeichnung(QStringLiteral("lblErlaeuterungen"),
                  U("Erläuterungen: J= gebührenpflichtig, F= gebührenfrei ausgestellt, R= rückgerechnet"));
    m_cmdLesen = a.Knopf(QStringLiteral("cmdLesen"), QStringLiteral("&Lesen"), {.aktiviert = false});
    m_cmdListeDrucken = a.Knopf(QStringLiteral("cmdListeDrucken"), QStringLiteral("&Liste drucken"), {.aktiviert = false});
    a.Ende();
    a.Ende();

    a.Hilfebox();
    a.Fertig();
    setWindowTitle(kTitel);
    // Enter is dealt with in tasteBehandeln(), because in the search field it has to choose the
    // employee instead of moving to the next field.
    setEnterAlsTab(false);
    for (OrvTextBox* f : {m_txtZuname, m_txtMonat, m_txtQuartal, m_txtAusstellungsdatum, m_txtUrlaubVon, m_txtUrlaubBis,
                          m_txtRandLinks, m_txtRandOben, m_txtDienstgeber, m_txtMonat2, m_txtMonatListe, m_txtQuartalListe})
        basNET::FilterEinhaengen(f);
    for (OrvTextBox* f : m_txtBetrag)
        basNET::FilterEinhaengen(f);
}

// Ties the controls to their actions. The boxes are connected by clicked, which Qt sends for the
// clerk's click but not for setChecked(), so suggestions set by code do not start these handlers.
// Text fields do send Change when code fills them, hence the tests of m_setzen and m_geladen.
void frmKrankenscheine::verbinden()
{
    connect(m_tab, &QTabWidget::currentChanged, this, &frmKrankenscheine::reiterGewechselt);
    // The next employee starts with the page (reiterGewechselt), which asks the lines it empties first.
    connect(m_txtZuname, &OrvTextBox::GotFocus, this, [this] { hinweis(1); });
    // Searches as the clerk types. neuerDienstnehmer() and DienstnehmerWaehlen() set m_geladen to
    // 0 while they write into this field, otherwise their text would start a search of its own.
    connect(m_txtZuname, &OrvTextBox::Change, this, [this] {
        if (m_geladen != 1)
            return;
        QString text = m_txtZuname->txtText();
        basStammdaten::DNListeFuellen(text, m_fgrDN, 0, uint8_t(gAbrechnungsmonat), gAbrechnungsjahr);
    });
    // Row 0 is the heading, so a double click counts only when the list has an entry and an entry
    // is selected.
    connect(m_fgrDN, &vb::FlexGrid::DblClick, this, [this] {
        if (m_fgrDN->Rows() > 1 && m_fgrDN->Row() >= 1)
            DienstnehmerWaehlen();
    });
    for (OrvTextBox* f : {m_txtMonat, m_txtQuartal, m_txtAusstellungsdatum})
        connect(f, &OrvTextBox::Change, this, &frmKrankenscheine::SchaltflaechenSteuern);
    for (OrvTextBox* f : {m_txtMonat, m_txtQuartal, m_txtAusstellungsdatum, m_txtUrlaubVon, m_txtUrlaubBis, m_txtRandLinks,
                          m_txtRandOben, m_txtDienstgeber, m_txtMonat2, m_txtMonatListe, m_txtQuartalListe})
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
    // The quarter follows the month when the field is left, not at each key: typing 12 passes
    // through 1, which would load another quarter in between. The notes are read again only if the
    // quarter really differs from the one loaded, and false keeps the persons as typed.
    connect(m_txtMonat, &OrvTextBox::LostFocus, this, [this] {
        if (m_geladen != 1)
            return;
        QuartalAusMonat();
        // A quarter its field refuses loads nothing: the list of the quarter loaded stays.
        if (const std::optional<int> quartal = zahl(m_txtQuartal); quartal && *quartal != m_geladenesQuartal)
            QuartalsscheineLaden(false);
    });
    // A quarter typed by hand overrides the one derived from the month. Without an employee, m_dn
    // is 0 and there is nothing to read, but the buttons are still brought up to date.
    connect(m_txtQuartal, &OrvTextBox::LostFocus, this, [this] {
        if (const std::optional<int> quartal = zahl(m_txtQuartal); m_dn != 0 && quartal && *quartal != m_geladenesQuartal)
            QuartalsscheineLaden(false);
        SchaltflaechenSteuern();
    });
    for (OrvTextBox* f : {m_txtAusstellungsdatum, m_txtUrlaubVon, m_txtUrlaubBis})
        Fensterpruefung::Datumsfeld(f, true);
    for (int p = 0; p <= 8; ++p) {
        connect(m_txtFuer[size_t(p)], &OrvTextBox::GotFocus, this, [this, p] {
            m_aktuellePerson = p;
            basEingabe::FeldMarkieren(m_txtFuer[size_t(p)]->Text1());
        });
        // nameGeaendert() is for typed text only. Where code fills the line it sets m_setzen and
        // looks after m_personen itself.
        connect(m_txtFuer[size_t(p)], &OrvTextBox::Change, this, [this, p] {
            if (!m_setzen)
                nameGeaendert(p);
        });
        if (p >= 1) {
            OrvTextBox* nr = m_txtVersNr[size_t(p)];
            connect(nr, &OrvTextBox::GotFocus, this, [this, p, nr] {
                m_aktuellePerson = p;
                basEingabe::FeldMarkieren(nr->Text1());
            });
            connect(nr, &OrvTextBox::Change, this, [this, p] {
                if (!m_setzen)
                    nummerGeaendert(p);
            });
            connect(nr, &OrvTextBox::Validate, this, [nr](bool& abbrechen) {
                // A text the field refuses is the field's own refusal: nothing more to judge.
                const std::optional<QString> nummer = Feldwert::Text(nr);
                if (!nummer)
                    return;
                // Accepted are an empty field, the full ten digits, or the six of the birth date,
                // which are filled up when the field is left. Eight digits, for instance, hold the
                // focus here and give the reason.
                const int n = int(nummer->size());
                if (n != 0 && n != 10 && n != 6) {
                    abbrechen = true;
                    nr->VerweigerungBegruenden(U(kVersNrStellenGrund));
                }
            });
            connect(nr, &OrvTextBox::LostFocus, this, [this, nr] {
                // m_setzen stays false on purpose of the path taken: the changed text sends
                // Change, and nummerGeaendert() thereby puts the filled-up number into m_personen
                // in place of the six digits.
                if (const std::optional<QString> nummer = Feldwert::Text(nr); nummer && nummer->size() == 6)
                    nr->setText(VersNrAufgefuellt(*nummer));
            });
        }
        for (int k = 0; k < 4; ++k)
            connect(m_chk[size_t(k)][size_t(p)], &QCheckBox::clicked, this, [this, k, p] {
                // A holiday box empties and greys the holiday's dates: not a date the clerk typed
                // and its field refuses.
                if (k == 3 && !Feldwert::KlickPruefen(m_chk[size_t(k)][size_t(p)], {m_txtUrlaubVon, m_txtUrlaubBis}))
                    return;
                // The holiday kind also switches the two date fields; UrlaubsfelderSteuern() ends
                // with SchaltflaechenSteuern(), so the buttons are updated on both branches.
                if (k == 3)
                    UrlaubsfelderSteuern();
                else
                    SchaltflaechenSteuern();
            });
    }
    connect(m_cmdVormerken, &QPushButton::clicked, this, &frmKrankenscheine::vormerken);
    connect(m_cmdDruck, &QPushButton::clicked, this, [this] { KrankenscheineDrucken(true); });
    connect(m_cmdProbedruck, &QPushButton::clicked, this, [this] { KrankenscheineDrucken(false); });
    connect(m_fgrBisher, &vb::FlexGrid::DblClick, this, &frmKrankenscheine::scheinLoeschen);
    // The choice is only kept in m_einstellungen here. closeEvent() compares the joined settings
    // with the stored column and writes them if they differ.
    connect(m_chkKrankenkasse, &QCheckBox::clicked, this, [this](bool an) {
        if (m_geladen == 1)
            m_einstellungen[2] = an ? QStringLiteral("1") : QStringLiteral("0");
    });
    connect(m_chkGebuehren, &QCheckBox::clicked, this, [this](bool an) {
        if (m_geladen == 1)
            m_einstellungen[3] = an ? QStringLiteral("1") : QStringLiteral("0");
    });
    // Also runs from laden() when the stored printer is selected, which fills the lists of paper
    // sizes and bins at the start.
    connect(m_comDrucker, &QComboBox::currentIndexChanged, this, &frmKrankenscheine::druckerGewaehlt);
    // A margin the field does not take keeps the one stored before.
    connect(m_txtRandLinks, &OrvTextBox::LostFocus, this, [this] {
        if (const std::optional<QString> rand = Feldwert::Text(m_txtRandLinks))
            m_vorgaben[1] = *rand;
    });
    connect(m_txtRandOben, &OrvTextBox::LostFocus, this, [this] {
        if (const std::optional<QString> rand = Feldwert::Text(m_txtRandOben))
            m_vorgaben[2] = *rand;
    });
    connect(m_txtDienstgeber, &OrvTextBox::LostFocus, this, [this] { m_einstellungen[1] = m_txtDienstgeber->txtText(); });
    connect(m_txtMonat2, &OrvTextBox::LostFocus, this, &frmKrankenscheine::betraegeZeigen);
    for (int k = 0; k < 4; ++k) {
        OrvTextBox* b = m_txtBetrag[size_t(k)];
        connect(b, &OrvTextBox::GotFocus, this, [b] { basEingabe::FeldMarkieren(b->Text1()); });
        connect(b, &OrvTextBox::Change, this, [this, k, b] {
            // Only a month from 1 to 12 is ever stored; the boxes are disabled otherwise. A month
            // its field refuses stores no fee.
            // A text the field does not take keeps the fee stored before; the field says why when left.
            const std::optional<int> monat = zahl(m_txtMonat2);
            // m_gebuehren is indexed by the month itself, so January is row 1. The test of the
            // range protects that access, and m_setzen keeps the amounts that betraegeZeigen()
            // writes into the boxes from being stored as typed fees.
            if (monat && *monat >= 1 && *monat <= 12 && !m_setzen)
                if (const std::optional<double> betrag = Feldwert::Betrag(b))
                    m_gebuehren[size_t(*monat)][size_t(k)] = *betrag;

        });
        connect(b, &OrvTextBox::LostFocus, this, [b] { basEingabe::BetragsfeldFormatieren(b->Text1()); });
    }
    // While the month is refused the fee boxes stay as they are (a fee typed then is not kept).
    connect(m_txtMonat2, &OrvTextBox::Change, this, [this] {
        const std::optional<int> m = zahl(m_txtMonat2);
        if (!m)
            return;
        // While the month is being typed only the locking follows; the amounts of the new month
        // appear when the field is left. An empty text counts as 0 and locks the boxes, as 13
        // does.
        const bool monat = *m >= 1 && *m <= 12;
        for (int k = 0; k < 4; ++k)
            m_txtBetrag[size_t(k)]->setEnabled(monat && m_betragFrei[size_t(k)]);
    });
    // A month or quarter its field does not take gives no quarter and reads no list: the other
    // field and the button stay as they are ("Lesen" names the field).
    connect(m_txtMonatListe, &OrvTextBox::Change, this, [this] {
        const std::optional<int> monat = zahl(m_txtMonatListe);
        // Writing the quarter sends its own Change, and the handler below then switches the
        // "Lesen" button accordingly.
        if (monat && Feldwert::Angenommen(m_txtQuartalListe))
            m_txtQuartalListe->setText(QString::number(reg::QuartalDesMonats(*monat)));
    });
    connect(m_txtQuartalListe, &OrvTextBox::Change, this, [this] {
        if (const std::optional<int> quartal = zahl(m_txtQuartalListe))
            m_cmdLesen->setEnabled(*quartal > 0);
    });
    connect(m_cmdLesen, &QPushButton::clicked, this, &frmKrankenscheine::AusgefolgteScheineLesen);
    connect(m_cmdListeDrucken, &QPushButton::clicked, this, &frmKrankenscheine::ListeDrucken);
}

// Fills the window from the stored presets, the settings in gKrankenkassenSpalte[3], the installed
// printers, the funds and the fee file, then starts with no employee chosen. It is meant to run
// once, after verbinden().
void frmKrankenscheine::laden()
{
    // The positions are fixed by use: 0 printer name, 1 left margin, 2 top margin, 3 paper size
    // code, 4 paper bin code, 5 "1" for landscape. Since they are stored joined in one text,
    // moving one would misread presets already stored.
    m_vorgaben = reg::VorgabenTeilen(Einstellungsspeicher::GetSetting(kAnwendung, gRegistryAbschnitt, kVorgabenWert));
    m_txtAusstellungsdatum->setText(basLohn::DatumFormatieren(vb::Heute()));
    m_txtMonat->setText(QString::number(gAbrechnungsmonat));
    // Called directly because the month's handler waits for LostFocus, which setText() does not
    // cause.
    QuartalAusMonat();

    // Here position 1 is the employer's line, 2 is "1" when the fund's name is to be left out, and
    // 3 is "1" when fees go into the settlement. Position 0 is set to "1" below, together with the
    // suggested employer's line.
    m_einstellungen = reg::EinstellungenTeilen(gKrankenkassenSpalte[3]);
    if (m_einstellungen[1].isEmpty()) {
        m_einstellungen[1] = Dienstgebervorschlag();
        m_einstellungen[0] = QStringLiteral("1");
    }
    m_txtDienstgeber->setText(m_einstellungen[1]);
    m_chkKrankenkasse->setChecked(m_einstellungen[2] == QStringLiteral("1"));
    m_chkGebuehren->setChecked(m_einstellungen[3] == QStringLiteral("1"));

    if (m_vorgaben[0].isEmpty())
        m_vorgaben[0] = gDruckername;
    // Margins of 7 and 15 are put in only when both stored values count as 0, as with empty
    // presets. A left margin of 0 with a top margin of 12 is kept as it is.
    if (vb::Val(m_vorgaben[1]) == 0 && vb::Val(m_vorgaben[2]) == 0) {
        m_vorgaben[1] = QStringLiteral("7");
        m_vorgaben[2] = QStringLiteral("15");
    }
    {
        // Adding the first item to an empty combo box selects it. Unblocked, that would run
        // druckerGewaehlt() and overwrite the stored printer name in m_vorgaben[0] before the loop
        // below has looked for it.
        const QSignalBlocker still(m_comDrucker);
        m_comDrucker->clear();
        const QStringList alle = druck::Druckgeraete::Namen();
        for (int i = 0; i < alle.size(); ++i)
            m_comDrucker->addItem(alle[i], i);
        // Starting from no selection makes the choice below a change even when the stored printer
        // is the first in the list, so its signal is sent.
        m_comDrucker->setCurrentIndex(-1);
    }
    for (int i = 0; i < m_comDrucker->count(); ++i)
        if (m_comDrucker->itemText(i).compare(m_vorgaben[0], Qt::CaseInsensitive) == 0) {
            // Chosen after the blocker has ended, so druckerGewaehlt() runs and fills the paper
            // lists. If the stored printer is not installed, nothing is selected and
            // KrankenscheineDrucken() stops before printing.
            m_comDrucker->setCurrentIndex(i);
            break;
        }
    if (m_vorgaben[5] == QStringLiteral("1"))
        m_optQuerformat->setChecked(true);
    m_txtRandLinks->setText(m_vorgaben[1]);
    m_txtRandOben->setText(m_vorgaben[2]);

    // The fund slots: the first four funds of the folder's accounts, for all firms.
    const auto kassen = Krankenscheine::Gebuehrenkassen(gKrankenkassenliste);
    // The slots are filled from the front, so the first fund number 0 ends the loop and the
    // remaining slots keep empty labels.
    for (size_t slot = 0; slot < kassen.size(); ++slot) {
        const int k = kassen[slot].krankenkasse;
        if (k == 0)
            break;
        // A fund number outside the name table gives an empty name instead of an access past its
        // end, and its slot gets no release for amounts.
        const QString name = k > 0 && k < int(gKrankenkassenName.size()) ? gKrankenkassenName[size_t(k)] : QString();
        m_lblKrankenkasse[slot]->setText(name);
        m_betragFrei[slot] = !name.isEmpty();
    }
    // The first slot takes amounts even when no fund was found for it, so an additional fee can
    // still be entered.
    m_betragFrei[0] = true;
    basFehler::Abgesichert(kTitel, [this] {
        // Without a file name no fees are read, and closeEvent() makes the same test before
        // writing.
        if (!gGebuehrenDatei.isEmpty())
            m_gebuehren = reg::GebuehrenLesen(gArbeitsverzeichnis + gGebuehrenDatei);
    });
    m_txtMonat2->setText(QString::number(gAbrechnungsmonat));
    betraegeZeigen();

    m_tab->setTabEnabled(kAusgabe, false);
    m_geladen = 1;
    neuerDienstnehmer();
    hinweis(1);
}

void frmKrankenscheine::hinweis(int code) { HinweisZeigen(hinweistext(code)); }

QList<QWidget*> frmKrankenscheine::Schluesselfelder() const { return {m_txtZuname}; }

// m_dn keeps its number when neuerDienstnehmer() clears the window, so it alone does not tell that
// an employee is loaded. The output page is enabled only from the choice of an employee until the
// next reset, which makes it the second condition.
QString frmKrankenscheine::GeladenerSchluessel() const
{
    return m_dn > 0 && m_tab->isTabEnabled(kAusgabe) ? QString::number(m_dn) : QString();
}

void frmKrankenscheine::neuerDienstnehmer()
{
    // Qt moves the focus to the search field before it reports the tab change: changed persons
    // are stored here first, or the reset would drop them.
    personenSpeichern();
    // personenSpeichern() returns early, with the flag still set, when a line refuses its text.
    // Cleared here, the flag cannot pass to the next employee.
    m_personenGeaendert = false;
    // Must come before m_setzen is set: scheineAbwaehlen() leaves m_setzen false at its end and
    // would lift the protection for the fields emptied below.
    scheineAbwaehlen();
    m_setzen = true;
    m_chkRueck->setChecked(false);
    for (int k = 0; k < 3; ++k) {
        // Only a starting state. When an employee is loaded, the suggestions worked out from the
        // quarter's notes replace it.
        m_chkVerrDN[size_t(k)]->setChecked(true);
        m_chkVerrEhe[size_t(k)]->setChecked(true);
        m_chkVerrEhe[size_t(k)]->setEnabled(false);
    }
    m_aktuellePerson = 0;
    // With m_setzen set, the Change handlers do not run, so m_personen and the locking of the
    // fields have to be reset by hand here. Person 0 is left out because DienstnehmerWaehlen()
    // overwrites that line.
    for (int p = 1; p <= 8; ++p) {
        m_personen.name[size_t(p)].clear();
        m_personen.versNr[size_t(p)].clear();
        m_txtFuer[size_t(p)]->setText(QString());
        m_txtVersNr[size_t(p)]->setText(QString());
        m_txtVersNr[size_t(p)]->setEnabled(false);
        for (int k = 0; k < 4; ++k)
            m_chk[size_t(k)][size_t(p)]->setEnabled(false);
    }
    m_chkVerrechnen3->setChecked(true);
    m_txtUrlaubVon->setEnabled(false);
    m_txtUrlaubBis->setEnabled(false);
    m_txtUrlaubVon->setText(QString());
    m_txtUrlaubBis->setText(QString());
    m_setzen = false;
    QString leer;
    basStammdaten::DNListeFuellen(leer, m_fgrDN, 0, uint8_t(gAbrechnungsmonat), gAbrechnungsjahr);
    // The list has just been filled for an empty search. m_geladen is 0 while the search field is
    // emptied so that its Change does not fill it a second time, and the former value is put back
    // afterwards.
    const int geladen = m_geladen;
    m_geladen = 0;
    m_txtZuname->setText(QString());
    m_geladen = geladen;
    m_tab->setTabEnabled(kAusgabe, false);
    SchaltflaechenSteuern();
}

// Setting the boxes by code sends no clicked, so the buttons do not follow by themselves. The
// callers reach SchaltflaechenSteuern() through neuerDienstnehmer().
void frmKrankenscheine::scheineAbwaehlen()
{
    m_setzen = true;
    for (auto& reihe : m_chk)
        for (QCheckBox* c : reihe)
            c->setChecked(false);
    m_setzen = false;
}

void frmKrankenscheine::DienstnehmerWaehlen()
{
    // The selected row, else the first: Enter after a search takes the first employee found.
    const int zeile = std::max(m_fgrDN->Row(), 1);
    // The row carries the employee's number as its data. A row past the end, as in an empty list,
    // gives 0, and the call then changes nothing.
    const int dn = zeile < m_fgrDN->Rows() ? m_fgrDN->RowData(zeile).toInt() : 0;
    if (dn <= 0)
        return;
    m_dn = dn;
    // While m_geladen is 0, the name written into the search field starts no search, and
    // eventFilter() leaves keys to the base class. It becomes 1 again only when the output page is
    // showing.
    m_geladen = 0;
    m_txtZuname->setText(basStammdaten::ZunameVorname(dn));
    // Cut to 25 characters, the length that the name fields of the persons accept.
    m_personen.name[0] = basStammdaten::ZunameVorname(dn).left(25);
    m_setzen = true;
    m_txtFuer[0]->setText(m_personen.name[0]);
    m_setzen = false;
    // Loaded while the search page is still current: PersonFreigeben() marks persons as changed
    // once the output page is showing, and freshly read persons would then be stored again for no
    // reason.
    QuartalsscheineLaden();
    m_tab->setTabEnabled(kAusgabe, true);
    m_tab->setCurrentIndex(kAusgabe);
    m_geladen = 1;
}

// Reads the notes of m_dn for the quarter, lists them and derives the charging suggestions from
// them. personenLesen decides whether the persons are read from the database too; a mere change of
// quarter passes false so that lines typed but not yet stored survive.
void frmKrankenscheine::QuartalsscheineLaden(bool personenLesen)
{
    const bool geaendert = m_personenGeaendert;
    basFehler::Abgesichert(kTitel, [this, personenLesen] {
        Datenbank db(gVerbindungOrdnerDB);
        if (personenLesen) {
            // The stored persons are merged into m_personen first and then shown from there.
            // m_setzen keeps the fields from reporting them back as typed.
            PersonenEinsetzen(PersonenLesen(db, m_dn), m_personen);
            m_setzen = true;
            // A line that refuses its text stays as the clerk typed it.
            for (int p = 1; p <= 8; ++p)
                for (OrvTextBox* f : {m_txtFuer[size_t(p)], m_txtVersNr[size_t(p)]})
                    if (Feldwert::Angenommen(f))
                        f->setText(f == m_txtFuer[size_t(p)] ? m_personen.name[size_t(p)] : m_personen.versNr[size_t(p)]);
            m_setzen = false;
        }
        // A quarter its field does not take reads the list of the quarter loaded before.
        if (const std::optional<int> quartal = zahl(m_txtQuartal))
            m_geladenesQuartal = *quartal;
        const Quartalsbild b =
            Bisher(QuartalsscheineLesen(db, gAbrechnungsjahr, m_geladenesQuartal, m_dn), m_personen);
        basScrolllisten::ListeVorbereiten(m_fgrBisher, -1);
        for (const BisherZeile& z : b.zeilen) {
            m_fgrBisher->AddItem(z.name + u'\t' + z.arten + u'\t' + z.am + u'\t' + z.monat + u'\t' + z.verr + u'\t' + z.marke);
            // The note's id travels with the row as its data; scheinLoeschen() takes it from there
            // to know which note to delete.
            m_fgrBisher->setRowData(m_fgrBisher->Rows() - 1, z.id);
        }
        basScrolllisten::ListeAbschliessen(m_fgrBisher, 1);
        // The suggestions depend on what was already received in this quarter, so each reload sets
        // the charge boxes anew, including those the clerk had changed.
        const Vorschlag v = Vorschlaege(b);
        for (int k = 0; k < 3; ++k) {
            m_chkVerrDN[size_t(k)]->setChecked(v.dienstnehmer[size_t(k)]);
            m_chkVerrEhe[size_t(k)]->setChecked(v.ehegatte[size_t(k)]);
        }
        m_chkVerrechnen3->setChecked(v.angehoerigeNichtVerrechnen);
    });
    // Persons kept as they stand keep what was typed into them still to be stored.
    m_personenGeaendert = !personenLesen && geaendert;
    // The locking is worked out from m_personen for every line after the reading step, since
    // filling the fields under m_setzen did not do it.
    for (int p = 0; p <= 8; ++p) {
        m_aktuellePerson = p;
        PersonFreigeben(p);
    }
    m_aktuellePerson = 0;
}

void frmKrankenscheine::PersonFreigeben(int n)
{
    if (n == 0)
        return;
    nummerOhneNamen(n);
    const bool vollstaendig = !m_personen.name[size_t(n)].isEmpty() && !m_personen.versNr[size_t(n)].isEmpty();
    for (int k = 0; k < 4; ++k)
        m_chk[size_t(k)][size_t(n)]->setEnabled(vollstaendig);
    // Only work on the output page counts as a change to be stored. After a deletion the persons
    // are read again with that page showing, and m_loeschvorgang keeps them from being marked.
    if (m_tab->currentIndex() == kAusgabe && !m_loeschvorgang)
        m_personenGeaendert = true;
    if (n == 1) {
        for (QCheckBox* c : m_chkVerrEhe)
            c->setEnabled(vollstaendig);
    } else {
        bool kind = false;
        for (int p = 2; p <= 8; ++p)
            kind = kind || !m_personen.name[size_t(p)].isEmpty();
        m_chkVerrechnen3->setEnabled(kind);
    }
}

void frmKrankenscheine::nameGeaendert(int n)
{
    m_aktuellePerson = n;
    m_personen.name[size_t(n)] = m_txtFuer[size_t(n)]->txtText();
    // The employee's line has no number field and no dependent boxes, so a typed name only goes
    // into m_personen.
    if (n == 0)
        return;
    PersonFreigeben(n);
}

void frmKrankenscheine::nummerOhneNamen(int n)
{
    // A person without a name has no number: its field is emptied and greyed, but a number the
    // clerk typed and its field refuses stays as typed, enabled, until he mends it.
    OrvTextBox* nr = m_txtVersNr[size_t(n)];
    const bool ohneNamen = m_personen.name[size_t(n)].isEmpty();
    if (ohneNamen) {
        m_personen.versNr[size_t(n)].clear();
        if (Feldwert::Angenommen(nr)) {
            // Emptying the field would otherwise run nummerGeaendert(), which calls
            // PersonFreigeben() and so comes back into this method.
            m_setzen = true;
            nr->setText(QString());
            m_setzen = false;
        }
    }
    nr->setEnabled(!ohneNamen || !Feldwert::Angenommen(nr));
}

void frmKrankenscheine::nummerGeaendert(int n)
{
    m_aktuellePerson = n;
    // An insurance number its field does not take is kept by no person: the one taken before stays.
    if (const std::optional<QString> nummer = Feldwert::Text(m_txtVersNr[size_t(n)])) {
        m_personen.versNr[size_t(n)] = *nummer;
        m_personenGeaendert = true;
    }
    // Called for a refused text too, since the locking also depends on whether the field accepts
    // what stands in it.
    PersonFreigeben(n);
}

void frmKrankenscheine::QuartalAusMonat()
{
    // No quarter from a month the field does not take, and none written into a field that refuses.
    const std::optional<int> monat = zahl(m_txtMonat);
    if (!monat)
        return;
    const int q = reg::QuartalDesMonats(*monat);
    if (Feldwert::Angenommen(m_txtQuartal))
        m_txtQuartal->setText(QString::number(q));
    // Emptying "im Monat:" sets the list's quarter to 0 by itself; the month's quarter comes after.
    if (Feldwert::Angenommen(m_txtMonatListe) && Feldwert::Angenommen(m_txtQuartalListe)) {
        m_txtMonatListe->setText(QString());
        m_txtQuartalListe->setText(QString::number(q));
    }
}

void frmKrankenscheine::UrlaubsfelderSteuern()
{
    hinweis(7);
    bool urlaub = false;
    // All persons share one holiday period, so a single tick in the U row is enough to open both
    // dates, and only removing the last one empties them.
    for (QCheckBox* c : m_chk[3])
        urlaub = urlaub || c->isChecked();
    m_txtUrlaubVon->setEnabled(urlaub);
    m_txtUrlaubBis->setEnabled(urlaub);
    if (!urlaub) {
        // A date its field refuses stays as typed (not read without a holiday ticked).
        for (OrvTextBox* f : {m_txtUrlaubVon, m_txtUrlaubBis})
            if (Feldwert::Angenommen(f))
                f->setText(QString());
    }
    SchaltflaechenSteuern();
}

// Flattens the boxes by person and then by kind, at index p * 4 + k. The specialist voucher (k =
// 1) of person 2 is at 9, and the last box is 8 * 4 + 3 = 35. Noting and printing are both given
// this order.
std::array<bool, 36> frmKrankenscheine::wahl() const
{
    std::array<bool, 36> w{};
    for (int p = 0; p <= 8; ++p)
        for (int k = 0; k < 4; ++k)
            w[size_t(p * 4 + k)] = m_chk[size_t(k)][size_t(p)]->isChecked();
    return w;
}

void frmKrankenscheine::SchaltflaechenSteuern()
{
    if (!m_cmdVormerken)
        return;
    // While the month or the quarter is refused the buttons stay as they are (they name the field).
    const std::optional<int> monat = zahl(m_txtMonat), quartal = zahl(m_txtQuartal);
    if (!monat || !quartal)
        return;
    // Counts the ticks of all persons, from 0 to 36.
    int b = 0;
    for (bool x : wahl())
        b += x ? 1 : 0;
    // The rule itself lies in the namespace function of the same name. The qualification is
    // needed, because the plain name would find this method, which takes no arguments.
    const Schaltflaechen s = Krankenscheine::SchaltflaechenSteuern(b, *monat, *quartal, m_chkRueck->isChecked());
    m_cmdVormerken->setEnabled(s.vormerken);
    m_cmdProbedruck->setEnabled(s.probedruck);
    m_cmdDruck->setEnabled(s.gesamtdruck);
}

// Collects the output page into one entry, has it checked, stores it and moves on to the next
// employee. Until the storing has succeeded nothing is emptied, so a refused check or a failed
// write leaves the clerk's input in place.
void frmKrankenscheine::vormerken()
{
    // Nothing is noted for a month or quarter a field did not take: the field says why.
    for (OrvTextBox* f : {m_txtMonat, m_txtQuartal, m_txtAusstellungsdatum})
        if (!Feldwert::Pruefen(f))
            return;
    // Noting moves on to the next employee, which empties the persons' lines and the holiday dates.
    if (!naechsterDienstnehmerMoeglich())
        return;
    Eintrag e;
    e.jahr = gAbrechnungsjahr;
    // feldzahl() and feldtext() are for fields already asked, which the loop at the start of the
    // method has done for these three.
    e.quartal = feldzahl(m_txtQuartal);
    e.monat = feldzahl(m_txtMonat);
    e.dnNummer = m_dn;
    e.ausstellungsdatum = feldtext(m_txtAusstellungsdatum);
    // Taken from m_personen and not from the fields. The check above made sure that no line
    // refuses its text, so no older number stands in for a refused one.
    e.personen = m_personen;
    e.wahl = wahl();
    for (int k = 0; k < 3; ++k) {
        e.verrechnenDN[size_t(k)] = m_chkVerrDN[size_t(k)]->isChecked();
        e.verrechnenEhegatte[size_t(k)] = m_chkVerrEhe[size_t(k)]->isChecked();
    }
    e.angehoerigeNichtVerrechnen = m_chkVerrechnen3->isChecked();
    e.rueckverrechnen = m_chkRueck->isChecked();
    switch (VormerkenPruefen(e)) {
    case Pruefung::RueckAngehoerige:
        vb::MsgBox(U(kRueckAngehoerige), vb::vbExclamation);
        return;
    case Pruefung::RueckUrlaub:
        vb::MsgBox(U(kRueckUrlaub), vb::vbCritical);
        return;
    case Pruefung::Datum:
        // The window's check refuses the date: it stands refused with the reason until mended.
        if (!e.ausstellungsdatum.isEmpty())
            basNET::FensterVerweigern(m_txtAusstellungsdatum, U(kDatumUnrichtig));
        vb::MsgBox(U(kDatumUnrichtig), vb::vbCritical);
        m_txtAusstellungsdatum->setFocus();
        return;
    case Pruefung::Ok:
        break;
    }
    // The group and the button are locked while the notes are written, so the same entry cannot be
    // started twice from them. The group is released in either case.
    m_fraAusstellen->setEnabled(false);
    m_cmdVormerken->setEnabled(false);
    const bool ok = basFehler::Abgesichert(kTitel, [&e] { Krankenscheine::Vormerken(e); });
    m_fraAusstellen->setEnabled(true);
    // After a failure the ticks are still set; recomputing the buttons lets the clerk try again.
    if (!ok) {
        SchaltflaechenSteuern();
        return;
    }
    // The holiday period and the ticked notes went with the notes: nothing left to ask about.
    for (OrvTextBox* f : {m_txtUrlaubVon, m_txtUrlaubBis})
        f->setText(QString());
    scheineAbwaehlen();
    // In a visible window this already runs reiterGewechselt(), which starts the next employee.
    // The direct call after it makes sure the reset also happens when that handler returned early.
    m_tab->setCurrentIndex(kDienstnehmer);
    neuerDienstnehmer();
}

// Stores only when something was changed, an employee is known and every line is accepted. It may
// therefore be called freely before a reset, a page change, a deletion or the close.
void frmKrankenscheine::personenSpeichern()
{
    // A person whose line refuses its text keeps what is stored: the refused number is no number,
    // and storing without it would delete the person.
    if (!m_personenGeaendert || m_dn == 0 || !personenAngenommen())
        return;
    m_personenGeaendert = false;
    // The storing step works on a copy, so the persons shown in the window stay as they are
    // whatever it does with its argument.
    Krankenscheine::Personen p = m_personen;
    basFehler::Abgesichert(kTitel, [this, &p] { PersonenSpeichern(m_dn, p); });
}

void frmKrankenscheine::scheinLoeschen()
{
    // Row 0 is the heading: without an entry, or with no entry selected, there is nothing to
    // delete.
    if (m_fgrBisher->Rows() <= 1 || m_fgrBisher->Row() < 1)
        return;
    const int zeile = m_fgrBisher->Row();
    const QString name = m_fgrBisher->TextMatrix(zeile, 0);
    // The deletion stores the persons and reads them anew: not over a line that refuses its text.
    if (!personenPruefen())
        return;
    if (vb::MsgBox(QStringLiteral("Sind Sie sicher, dass Sie die Zeile ") + name + U(" LÖSCHEN wollen?"), vb::vbYesNo) != vb::vbYes)
        return;
    // Comes before the reload below, which reads the persons from the database and would replace
    // lines typed but not yet stored.
    personenSpeichern();
    const qint64 id = m_fgrBisher->RowData(zeile).toLongLong();
    basFehler::Abgesichert(kTitel, [id] { ScheinLoeschen(id); });
    // The reload happens with the output page showing. Without this flag PersonFreigeben() would
    // mark the persons just read as changed.
    m_loeschvorgang = true;
    QuartalsscheineLaden();
    m_loeschvorgang = false;
}

// Goes through the lines in order and stops at the first one refused, so the clerk is confronted
// with one field at a time. verweigerndePerson() looks for the same thing but only returns the
// field.
bool frmKrankenscheine::personenPruefen()
{
    for (int p = 1; p <= 8; ++p)
        if (!Feldwert::Pruefen({m_txtFuer[size_t(p)], m_txtVersNr[size_t(p)]}))
            return false;
    return true;
}

bool frmKrankenscheine::personenAngenommen() const { return verweigerndePerson() == nullptr; }

bool frmKrankenscheine::naechsterDienstnehmerMoeglich()
{
    // The insurance numbers and the holiday dates are the clerk's: one its field refuses is not
    // stored with the persons and would be lost with the next employee. It is named, its page comes
    // back, and the employee stays.
    return personenPruefen() && Feldwert::Pruefen({m_txtUrlaubVon, m_txtUrlaubBis});
}

bool frmKrankenscheine::ungemerktesVerwerfen(const char* danach)
{
    // A holiday date typed and the notes ticked are noted with "Vormerken" only: the next employee
    // and the close drop them, so the clerk is asked first, once (a holiday date has its holiday
    // ticked); No brings the page back with the date as typed or the first ticked note in focus. A
    // date its field refuses is typed too: the question names it (only the close meets one, the
    // next employee names it before).
    QWidget* zeigen = nullptr;
    // The holiday question is the starting assumption; it is replaced only when neither date holds
    // anything and a ticked note is found instead.
    const char* frage = kUrlaubVerwerfen;
    for (OrvTextBox* f : {m_txtUrlaubVon, m_txtUrlaubBis})
        if (const std::optional<QString> datum = Feldwert::Text(f); !zeigen && (!datum || !datum->isEmpty()))
            zeigen = f;
    // Looks at the ticks only if no date was found. Both loop conditions test zeigen, so the
    // search ends at the first tick, going line by line and from K to U within a line.
    for (int p = 0; p <= 8 && !zeigen; ++p)
        for (int k = 0; k < 4 && !zeigen; ++k)
            if (m_chk[size_t(k)][size_t(p)]->isChecked()) {
                zeigen = m_chk[size_t(k)][size_t(p)];
                frage = kScheineVerwerfen;
            }
    // True means the caller may go on, either because nothing is pending or because the clerk
    // agreed to drop it.
    if (!zeigen)
        return true;
    return Feldwert::VerwerfenFragen(U(frage).arg(U(danach)), zeigen);
}

// Returns the first field among the persons' lines that refuses its text, the name before the
// number, or null when all are accepted. It shows no message, so the callers can put their own
// question.
QWidget* frmKrankenscheine::verweigerndePerson() const
{
    for (int p = 1; p <= 8; ++p)
        for (OrvTextBox* f : {m_txtFuer[size_t(p)], m_txtVersNr[size_t(p)]})
            if (!Feldwert::Angenommen(f))
                return f;
    return nullptr;
}

void frmKrankenscheine::reiterGewechselt(int reiter)
{
    // The new page is recorded before anything else. A refused line can bring the output page back
    // from inside this method, which runs it again, and that nested call must already find the
    // right previous page.
    const int vorher = m_letzterReiter;
    m_letzterReiter = reiter;
    if (vorher == kAusgabe && reiter != kAusgabe) {
        // Leaving the page stores the persons: a line that refuses its text brings the page back
        // first (a number its field or the window refuses would drop the person stored).
        if (isVisible() && !personenPruefen())
            return;
        personenSpeichern();
    }
    // A page change in a window not yet or no longer showing stores the persons if needed, but
    // moves no focus and resets no employee.
    if (!isVisible())
        return;
    switch (reiter) {
    case kDienstnehmer:
        // The search page starts the next employee. A line it would empty that refuses its text
        // brings its own page back (Feldwert::Zeigen) before anything is emptied.
        if (m_geladen != 1 || !naechsterDienstnehmerMoeglich() || !ungemerktesVerwerfen(kDanachNaechster))
            return;
        neuerDienstnehmer();
        m_txtZuname->setFocus();
        hinweis(1);
        break;
    case kAusgabe: m_txtMonat->setFocus(); break;
    case kVorgaben: m_txtRandLinks->setFocus(); break;
    case kSonstiges:
        m_txtMonat2->setFocus();
        hinweis(21);
        // Worked out again at each visit, so notes added or deleted in the meantime are included.
        GebuehrenuebersichtFuellen();
        break;
    case kAusgefolgt:
        hinweis(22);
        m_txtMonatListe->setFocus();
        break;
    default: break;
    }
}

// Loads the sizes and bins the chosen printer offers and selects the stored ones among them. With
// no printer selected it does nothing.
void frmKrankenscheine::druckerGewaehlt()
{
    if (m_comDrucker->currentIndex() < 0)
        return;
    const QString name = m_comDrucker->currentText();
    basDrucker::SchaechteUndFormateFuellen(name, m_comPapierzufuhr, m_comPapiergroesse);
    const int groesse = int(vb::Val(m_vorgaben[3]));
    const int fach = int(vb::Val(m_vorgaben[4]));
    // The preset is the code kept as the item's data, not the position in the list, because the
    // position may differ from printer to printer. If the code is not offered, the selection stays
    // as the filling left it. The bin below is found the same way.
    for (int i = 0; i < m_comPapiergroesse->count(); ++i)
        if (m_comPapiergroesse->itemData(i).toInt() == groesse) {
            m_comPapiergroesse->setCurrentIndex(i);
            break;
        }
    for (int i = 0; i < m_comPapierzufuhr->count(); ++i)
        if (m_comPapierzufuhr->itemData(i).toInt() == fach) {
            m_comPapierzufuhr->setCurrentIndex(i);
            break;
        }
    // Only the printer's name is taken over here; the size and bin in the boxes reach m_vorgaben
    // when vouchers are printed.
    m_vorgaben[0] = name;
}

void frmKrankenscheine::betraegeZeigen()
{
    const std::optional<int> gelesen = zahl(m_txtMonat2);
    if (!gelesen)
        return;
    const int m = *gelesen;
    // Outside 1 to 12 there is no row in m_gebuehren to show: the boxes then display a zero amount
    // and are locked.
    const bool monat = m >= 1 && m <= 12;
    // Keeps the Change handlers of the amount boxes from storing the displayed text as if it had
    // been typed.
    m_setzen = true;
    for (int k = 0; k < 4; ++k) {
        const double betrag = monat ? m_gebuehren[size_t(m)][size_t(k)] : 0;
        m_txtBetrag[size_t(k)]->setText(basLohn::BetragFormatieren(betrag));
        m_txtBetrag[size_t(k)]->setEnabled(monat && m_betragFrei[size_t(k)]);
    }
    m_setzen = false;
}

// Serves both print buttons; alle tells the printing step which of the two was pressed. Fields are
// asked first, then the data is gathered, and only then the printer is looked at.
void frmKrankenscheine::KrankenscheineDrucken(bool alle)
{
    // Nothing is printed with a margin, quarter or date a field did not take: the field says why.
    for (OrvTextBox* f : {m_txtRandLinks, m_txtRandOben, m_txtQuartal, m_txtAusstellungsdatum, m_txtUrlaubVon, m_txtUrlaubBis,
                          m_txtDienstgeber})
        if (!Feldwert::Pruefen(f))
            return;
    QPushButton* knopf = alle ? m_cmdDruck : m_cmdProbedruck;
    KrankenscheinDruck::Seitendaten d;
    d.randLinks = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtRandLinks), m_txtRandLinks));
    d.randOben = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtRandOben), m_txtRandOben));
    d.quartal = feldtext(m_txtQuartal);
    d.jahr = gAbrechnungsjahr;
    d.urlaubVon = feldtext(m_txtUrlaubVon);
    d.urlaubBis = feldtext(m_txtUrlaubBis);
    d.dienstgeber = m_txtDienstgeber->txtText();
    d.ausstellungsdatum = feldtext(m_txtAusstellungsdatum);
    // gBetrieb may lie outside the table of firms; 0 is then passed instead of reading past its
    // ends.
    d.dvrNummer = gBetrieb >= 0 && size_t(gBetrieb) < gFirmaDVRNummer.size() ? gFirmaDVRNummer[size_t(gBetrieb)] : 0;
    d.dnNummer = m_dn;
    d.personen = m_personen;
    d.wahl = wahl();
    // Ticked holiday vouchers need their period, so an incomplete one ends here with a message and
    // the focus on its start date.
    if (!KrankenscheinDruck::UrlaubVollstaendig(d)) {
        vb::MsgBox(U(KrankenscheinDruck::kUrlaubFehlt), vb::vbCritical);
        m_txtUrlaubVon->setFocus();
        return;
    }
    // No printer is selected when the stored one was not found at the start and none has been
    // chosen since.
    if (m_comDrucker->currentIndex() < 0)
        return;
    // A printer without selectable size or bin keeps its own: code 0.
    m_vorgaben[0] = m_comDrucker->currentText();
    // This is where the chosen size and bin enter the presets, so closeEvent() stores those last
    // used for printing.
    m_vorgaben[3] = QString::number(m_comPapiergroesse->currentIndex() >= 0 ? m_comPapiergroesse->currentData().toInt() : 0);
    m_vorgaben[4] = QString::number(m_comPapierzufuhr->currentIndex() >= 0 ? m_comPapierzufuhr->currentData().toInt() : 0);
    KrankenscheinDruck::Druckereinstellung e;
    e.druckername = m_vorgaben[0];
    e.papiergroesse = int(vb::Val(m_vorgaben[3]));
    e.papierzufuhr = int(vb::Val(m_vorgaben[4]));
    e.querformat = m_optQuerformat->isChecked();
    // Locked while the job runs so that it cannot be started a second time, and released
    // afterwards whether or not it went through.
    knopf->setEnabled(false);
    basFehler::Abgesichert(kTitel, [&] { KrankenscheinDruck::Drucken(*m_dru, e, d, alle); });
    knopf->setEnabled(true);
}

// Fills the monthly fee table from the year's counts of the register and the fee in
// gKrankenscheingebuehr. The amounts typed as additional fees on the same page are not passed in.
void frmKrankenscheine::GebuehrenuebersichtFuellen()
{
    basFehler::Abgesichert(kTitel, [this] {
        Datenbank db(gVerbindungOrdnerDB);
        const auto zeilen = Gebuehrenuebersicht(reg::Jahreszaehlung(db, gAbrechnungsjahr), gKrankenscheingebuehr);
        basScrolllisten::ListeVorbereiten(m_fgrMonatsuebersicht, -1);
        for (const UebersichtZeile& z : zeilen)
            m_fgrMonatsuebersicht->AddItem(z.monat + u'\t' + z.betrag + u'\t' + z.quartal);
        basScrolllisten::ListeAbschliessen(m_fgrMonatsuebersicht, 1);
    });
}

void frmKrankenscheine::AusgefolgteScheineLesen()
{
    for (OrvTextBox* f : {m_txtMonatListe, m_txtQuartalListe})
        if (!Feldwert::Pruefen(f))
            return;
    basFehler::Abgesichert(kTitel, [this] {
        Datenbank db(gVerbindungOrdnerDB);
        // Both fields were asked just before, so feldzahl() may be used. A month left empty is
        // passed as 0.
        const auto zeilen = AusgefolgteScheine(db, gAbrechnungsjahr, feldzahl(m_txtQuartalListe), feldzahl(m_txtMonatListe));

        basScrolllisten::ListeVorbereiten(m_fgrListe, -1);
        // The order must match the headings set in aufbauen(), because ListeDrucken() later takes
        // the values back by column number.
        for (const ListenZeile& z : zeilen)
            m_fgrListe->AddItem(QStringList{z.dnNr, z.name, z.versNr, z.monat, z.am, z.k, z.f, z.z, z.u, z.hinweis}.join(u'\t'));
        // Rows() counts the heading too, so more than one row means there is at least one entry to
        // print.
        m_cmdListeDrucken->setEnabled(m_fgrListe->Rows() > 1);
        basScrolllisten::ListeAbschliessen(m_fgrListe, 1);
    });
}

void frmKrankenscheine::ListeDrucken()
{
    // The heading names the quarter and the month: not a text their field refuses.
    if (!Feldwert::Pruefen({m_txtQuartalListe, m_txtMonatListe}))
        return;
    std::vector<ListenZeile> zeilen;
    // The rows are taken from the grid and not read again from the database, so the paper shows
    // the entries on the screen. Row 0, the heading, is skipped.
    for (int r = 1; r < m_fgrListe->Rows(); ++r) {
        auto t = [&](int c) { return m_fgrListe->TextMatrix(r, c); };
        // Filled by position: columns 0 to 9 must be in the order of the members of ListenZeile.
        zeilen.push_back({t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9)});
    }
    m_cmdListeDrucken->setEnabled(false);
    basFehler::Abgesichert(kTitel, [&] {
        KrankenscheinDruck::ListeDrucken(*m_dru, zeilen, feldtext(m_txtQuartalListe), feldtext(m_txtMonatListe));
    });
    // Also after a refused start: the list is still there to print.
    m_cmdListeDrucken->setEnabled(m_fgrListe->Rows() > 1);
}

bool frmKrankenscheine::eventFilter(QObject* objekt, QEvent* e)
{
    // Keys are caught before the focused control sees them, but only for widgets inside this
    // window and not while an employee is being loaded. The test of the event type comes first
    // because the cast to a key event relies on it.
    if (e->type() == QEvent::KeyPress && m_geladen != 0 && isAncestorOf(qobject_cast<QWidget*>(objekt))
        && tasteBehandeln(objekt, static_cast<QKeyEvent*>(e)))
        return true;
    return OrvFormular::eventFilter(objekt, e);
}

// Returns true when the key has been used up and must not reach the control. The search field has
// rules of its own; elsewhere Enter and Up walk through the fields, and Esc and F4 lead out of the
// window.
bool frmKrankenscheine::tasteBehandeln(QObject* objekt, QKeyEvent* e)
{
    const int taste = e->key();
    // Combinations with Ctrl or Alt are left alone, so shortcuts such as Alt with an underlined
    // letter keep working, and Alt+F4 is not taken for a plain F4.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool enter = taste == Qt::Key_Return || taste == Qt::Key_Enter;
    if (liegtIn(objekt, m_txtZuname)) {
        // The list navigation expects the VB key codes, so Qt's are translated; 0 stands for any
        // other key. The arrows thus move through the list below while the cursor stays in the
        // search field.
        const int code = taste == Qt::Key_Up ? vb::vbKeyUp : taste == Qt::Key_Down ? vb::vbKeyDown
                       : taste == Qt::Key_PageUp ? vb::vbKeyPageUp : taste == Qt::Key_PageDown ? vb::vbKeyPageDown : 0;
        if (code != 0) {
            int c = code;
            basScrolllisten::TastenNavigation(m_fgrDN, c);
            return true;
        }
        if (enter) {
            // Enter in the search field is used up even when the list is empty, so the focus does
            // not wander off after a search without a result.
            if (m_fgrDN->Rows() > 1)
                DienstnehmerWaehlen();
            return true;
        }
    } else if (enter || taste == Qt::Key_Up) {
        // In a combo box the Up key changes the selection, so it is passed on there, while Enter
        // still moves forward.
        if (qobject_cast<QComboBox*>(objekt) && taste == Qt::Key_Up)
            return false;
        // The argument is the direction: Enter goes to the next control, Up to the one before.
        focusNextPrevChild(enter);
        return true;
    }
    // Leaves in two steps: from another page back to the search page, and from there out of the
    // window. Each step asks its own questions, in reiterGewechselt() and in closeEvent().
    if (taste == Qt::Key_Escape || taste == Qt::Key_F4) {
        if (m_tab->currentIndex() != kDienstnehmer)
            m_tab->setCurrentIndex(kDienstnehmer);
        else
            close();
        return true;
    }
    return false;
}

void frmKrankenscheine::closeEvent(QCloseEvent* e)
{
    // A person's line that does not take its text stores no person: the close would lose what the
    // clerk typed. Asked, the window closes with the persons stored before, or stays with the
    // focus at that line and every text as it stands.
    if (QWidget* feld = verweigerndePerson()) {
        const QString frage = Feldwert::Meldung(feld) + U("\n\n") + U(kSchliessenOhnePersonen);
        // "No" is the preselected answer, so a hasty Enter keeps the window open and the typed
        // text with it.
        if (vb::MsgBox(frage, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, kTitel) != vb::vbYes) {
            Feldwert::Zeigen(feld);
            e->ignore();
            return;
        }
    }
    // The holiday period and the notes ticked go with the window as with the next employee: the
    // same question first (the close box, the program's end; Esc goes to the search page, which asks).
    if (!ungemerktesVerwerfen(kDanachSchliessen)) {
        e->ignore();
        return;
    }
    // Leaving the output page has already stored the persons, so this is needed only while that
    // page is still showing. If a line refuses its text, personenSpeichern() does nothing and the
    // persons stored before remain.
    if (m_tab->currentIndex() == kAusgabe)
        personenSpeichern();
    basFehler::Abgesichert(kTitel, [this] {
        if (!gGebuehrenDatei.isEmpty())
            reg::GebuehrenSchreiben(gArbeitsverzeichnis + gGebuehrenDatei, m_gebuehren);
    });
    // Portrait is stored as an empty text, which laden() reads the same way as a preset never set.
    m_vorgaben[5] = m_optQuerformat->isChecked() ? QStringLiteral("1") : QString();
    // The employer's line typed and not yet left goes with the close as one left does: the close
    // stores the window's settings, and no focus event is needed for that.
    m_einstellungen[1] = m_txtDienstgeber->txtText();
    // Written only when changed: closing the window unchanged leaves the folder as it was.
    if (const QString spalte = reg::Verbinden(m_einstellungen); spalte != gKrankenkassenSpalte[3]) {
        // The column in memory is updated first, because the storing call is handed only the
        // column's number and not the new text.
        gKrankenkassenSpalte[3] = spalte;
        basFehler::Abgesichert(kTitel, [] { basFirmenstammdaten::FirmenwertSpeichern(3); });
    }
    // Written on each close that goes through, so the printer and margins last used come back with
    // the next opening.
    Einstellungsspeicher::SaveSetting(kAnwendung, gRegistryAbschnitt, kVorgabenWert, reg::Verbinden(m_vorgaben));
    e->accept();
}
