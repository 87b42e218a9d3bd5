/*
 * Puts up the window that finds the gross pay for a wanted net pay: the clerk fills in the first
 * tab, and switching to the second starts the search and draws the result as a sheet. The way
 * there is field check, Eingaben(), NettoBrutto::Suchen, then the m_ergebnis members, from which
 * ergebnisAusgeben draws both the preview and the print. The entries outlive the window: the
 * constructor loads them into the fields, and closing writes them back when they differ from
 * m_gelesen, the record last read or written. Some boxes depend on others, so the rules at the
 * Change and click handlers also run when stored entries are loaded.
 */
#include "payroll/Fenster/frmNettoBrutto.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "payroll/NettoBruttoBlatt.h"
#include "platform/Feldfalle.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Drucker.h"

#include <QCheckBox>
#include <algorithm>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Serves as window title and as the title under which failures of reading or writing the entries
// are reported.
const QString kTitel = QStringLiteral("Netto- / Bruttoberechnung");

// The values are the page indices of m_tabNB, so they must follow the order of the Seite calls in
// the constructor; a page put in between shifts them.
enum Reiter { kErfassen = 0, kBruttoermittlung = 1, kInformationen = 2 };

// Runs parallel to kUeberstundenTexte. The same index reaches m_txtUeberstunden, e.U of the
// search, the stored entries and the sheet, so swapping two rows here alone would feed hours into
// the wrong kind of overtime.
const char* const kUeberstundenNamen[5] = {"txtÜberstunden50", "txtÜberstunden100Pfl", "txtÜberstunden200Pfl",
                                           "txtÜberstunden100frei", "txtÜberstunden200frei"};
const char* const kUeberstundenTexte[5] = {"&50% *)", "100% *)", "200% *)", "100% Zuschläge frei",
                                           "200% Zuschläge frei"};
// The left word is the wage tax duty, the right one that of social insurance, as the heading
// lblLohnartenKopf says. Index 1, for example, is free of tax but liable to insurance. The index
// goes on unchanged to e.L and to the sheet, so the order carries meaning.
const char* const kLohnartZeilen[4] = {"pflichtig           pflichtig", "frei               pflichtig",
                                       "pflichtig              frei", "frei                  frei"};

QString U(const char* s) { return QString::fromUtf8(s); }
// An amount as typed; hours and percentages in the single precision the calculation holds them in.
// The inputs of the search and the sheet, which check every field of the entry page before they
// read (an empty field is 0).
double betrag(const OrvTextBox* f) { return Feldwert::Geprueft(Feldwert::Betrag(f), f); }
// Single precision keeps about seven digits: 173.33 becomes roughly 173.330002. Money amounts
// therefore go through betrag and stay double.
float zahl(const OrvTextBox* f) { return float(betrag(f)); }
// The entries kept for the next opening hold no text its field did not take: that entry stays as it
// was stored.
QString genommen(const OrvTextBox* f, const QString& bisher) { return Feldwert::Angenommen(f) ? f->txtText() : bisher; }

// Hands back the label it was given, so that it can be wrapped around a Bezeichnung call. Without
// word wrap a QLabel keeps a long text on one line.
QLabel* umbrechend(QLabel* l)
{
    l->setWordWrap(true);
    return l;
}

} // namespace

// Works in a fixed order: create the controls, connect them, load the stored entries, and only
// then let tab changes take effect. The handlers and FelderSetzen use the member pointers
// unchecked, so every control must exist before the loading.
frmNettoBrutto::frmNettoBrutto(QWidget* eltern) : OrvFormular(eltern)
{
    using O = Formularaufbau::Optionen;
    // Sets the tag and leaves every other option at its default. Boxes that start greyed spell out
    // their options instead, because they need `aktiviert` as well.
    auto betragsfeld = [](const char* typ) { return O{.tag = QString::fromLatin1(typ)}; };
    Formularaufbau a(this, QStringLiteral("frmNettoBrutto"), kTitel);
    m_tabNB = a.Reiter(QStringLiteral("tabNB"), {}, true);  // the pages scroll in a small main window

    a.Seite(QStringLiteral("&Erfassen"));
    a.Gruppe(QStringLiteral("fraErfassen"), QStringLiteral("Ermittlung des Bruttobezuges aus dem Nettobetrag: "));
    m_txtDN = a.Feld(QStringLiteral("txtDN"), QStringLiteral("Name des &DN"), vbEingabeNormal, 30, {.tag = QStringLiteral("G")});
    m_txtNetto = a.Feld(QStringLiteral("txtNetto"), QStringLiteral("Nettobezug"), vbEingabeNormal, 9, betragsfeld("B9"));
    m_cmdLoeschen = a.Knopf(U("cmdLöschen"), U("Eingaben &löschen"));
    a.Gruppe(U("fraBeschäftigungsart"), U("Beschäftigungsart:"));
    m_optArbeiter = a.Optionsfeld(QStringLiteral("optArbeiter"), QStringLiteral("&Arbeiter A1"), {.wert = true});
    m_optAngestellte = a.Optionsfeld(QStringLiteral("optAngestellte"), QStringLiteral("An&gestellte D1"));
    a.Ende();
    a.Gruppe(U("fraNebenbeiträge"), U("Nebenbeiträge: "));
    m_txtSachbezugSV = a.Feld(QStringLiteral("txtSachbezugSV"), U("Sachbezug SV-pfl."), vbEingabeNormal, 8, betragsfeld("B8"));
    m_chkKU = a.Kontrollkaestchen(QStringLiteral("chkKU"), QStringLiteral("&Kammerumlage"), {.wert = true});
    m_chkWB = a.Kontrollkaestchen(QStringLiteral("chkWB"), U("&Wohnbauförderungsbeitrag"), {.wert = true});
    m_chkSchlechtwetter = a.Kontrollkaestchen(QStringLiteral("chkSchlechtwetter"), QStringLiteral("S&chlechtwetterregelung"));
    a.Ende();
    a.Gruppe(QStringLiteral("fraLohnsteuer"), QStringLiteral("Lohnsteuer: "));
    m_chkSteuern = a.Kontrollkaestchen(QStringLiteral("chkSteuern"), QStringLiteral("Allein&verdiener / Alleinerzieher"));
    // Starts greyed because chkSteuern starts without a tick; steuernGeklickt keeps the two
    // together from then on.
    m_txtAnzahlKinder = a.Feld(QStringLiteral("txtAnzahlKinder"), QStringLiteral("Anzahl Kinder"), vbEingabeNormal, 2,
                               {.aktiviert = false, .tag = QStringLiteral("Z15")});
    m_txtPendlerfreibetrag = a.Feld(QStringLiteral("txtPendlerfreibetrag"), QStringLiteral("&Pendlerfreibetrag"),
                                    vbEingabeNormal, 8, betragsfeld("B8"));
    m_txtFreibetragsbescheid = a.Feld(QStringLiteral("txtFreibetragsbescheid"), QStringLiteral("&Freibetragsbescheid"),
                                      vbEingabeNormal, 8, betragsfeld("B8"));
    m_txtSachbezugLohnsteuer = a.Feld(QStringLiteral("txtSachbezugLohnsteuer"), QStringLiteral("&Sachbezug lohnst.pfl."),
                                      vbEingabeNormal, 8, betragsfeld("B8"));
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraLohnarten"), QStringLiteral("Lohnarten: "));
    a.Bezeichnung(QStringLiteral("lblLohnartenKopf"), U("Lohnst.:         SV.:          Beträge:"));
    // The control names count from 1, the array from 0: index 0 is txtBetragLohnart1.
    for (int i = 0; i < 4; ++i)
        m_txtBetragLohnart[size_t(i)] = a.Feld(QStringLiteral("txtBetragLohnart%1").arg(i + 1), U(kLohnartZeilen[i]),
                                               vbEingabeNormal, 9, betragsfeld("B9"));
    a.Ende();
    a.Gruppe(U("fraÜberstunden"), U("Überstunden: "));
    m_txtMonatlicheArbeitszeit = a.Feld(QStringLiteral("txtMonatlicheArbeitszeit"), QStringLiteral("&Monatl. Arbeitszeit"),
                                        vbEingabeNormal, 6, betragsfeld("B200"));
    a.Bezeichnung(QStringLiteral("lblBasisÜberstunden"), U("(für Ermittlung Basis Überstd.)"));
    a.Bezeichnung(U("lblÜberstunden"), U("Überstunden:"));
    // Starts greyed like the two Mehrarbeit boxes below: without monthly working hours there is no
    // basis for overtime. arbeitszeitGeaendert opens them.
    for (int i = 0; i < 5; ++i)
        m_txtUeberstunden[size_t(i)] = a.Feld(U(kUeberstundenNamen[i]), U(kUeberstundenTexte[i]), vbEingabeNormal, 5,
                                              {.aktiviert = false, .tag = QStringLiteral("B50")});
    a.Ende();
    a.Gruppe(QStringLiteral("fraMehrarbeit"), QStringLiteral("Mehrarbeit: "));
    m_txtProzentMehrarbeit = a.Feld(QStringLiteral("txtProzentMehrarbeit"), QStringLiteral("% Meh&rarbeit"), vbEingabeNormal,
                                    5, {.aktiviert = false, .tag = QStringLiteral("B50")});
    m_txtMehrarbeit = a.Feld(QStringLiteral("txtMehrarbeit"), QStringLiteral("Anzahl Stunden *)"), vbEingabeNormal, 5,
                             {.aktiviert = false, .tag = QStringLiteral("B50")});
    a.Ende();
    umbrechend(a.Bezeichnung(QStringLiteral("lblFussnote"),
                             U("*) Zuschläge in Höhe von max. 50% werden für die ersten 10 Stunden (bis 2009 - 5 Stunden)  "
                               "lohnsteuerfrei gerechnet.")));
    // Closes fraErfassen, which encloses all the groups of this page in both columns; each inner
    // group has had its own Ende.
    a.Ende();

    a.Seite(QStringLiteral("&Bruttoermittlung"));
    // One Drucker is both the preview area on this page and the target of the print; the flag
    // given to NettoBruttoBlatt::Zeichnen tells the two apart.
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"), QString(), {.streckt = true});
    a.Bezeichnung(QStringLiteral("lblGenauigkeit"), QString::fromUtf8(NettoBrutto::kGenauigkeit));
    // Stays greyed until ergebnisAusgeben has drawn a preview, since before that there is no
    // result to print.
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"), {.aktiviert = false});

    a.Seite(QStringLiteral("&Informationen"));
    a.Gruppe(QStringLiteral("fraInformationen"), QStringLiteral("Hinweise zur Netto- / Bruttorechnung: "));
    umbrechend(a.Bezeichnung(QStringLiteral("lblInformationen(0)"),
                             U("Bei der Netto-/Bruttorechnung sind die Lohnarten in Summe entsprechend den Pflichten einzugeben. "
                               "Bis zu welcher Höhe Zulagen und sonstige Lohnarten steuer- und / oder SV-frei sind, ist vom "
                               "Anwender zu beurteilen.")));
    umbrechend(a.Bezeichnung(QStringLiteral("lblInformationen(1)"),
                             U("SV-Sachbezüge werden immer als SV-pflichtig behandelt (auch wenn sie 20% des Nettobezuges "
                               "überschreiten). ")));
    umbrechend(a.Bezeichnung(QStringLiteral("lblInformationen(2)"),
                             U("In relativ komplizierten Ausnahmefällen überprüfen Sie bitte das Ergebnis in einer "
                               "Probeabrechnung.")));
    a.Ende();
    a.Ende();
    a.Hilfebox();
    a.Fertig();

    setEnterAlsTab(true);
    setHochAlsUmschaltTab(true);
    setEscapeSchliesst(true);

    // Every text box gets the key filter of its type, is marked on entry and, but for the name and
    // the children, formatted as an amount when left.
    std::vector<OrvTextBox*> felder = {m_txtDN, m_txtNetto, m_txtSachbezugSV, m_txtAnzahlKinder, m_txtPendlerfreibetrag,
                                       m_txtFreibetragsbescheid, m_txtSachbezugLohnsteuer, m_txtMonatlicheArbeitszeit,
                                       m_txtProzentMehrarbeit, m_txtMehrarbeit};
    felder.insert(felder.end(), m_txtBetragLohnart.begin(), m_txtBetragLohnart.end());
    felder.insert(felder.end(), m_txtUeberstunden.begin(), m_txtUeberstunden.end());
    for (OrvTextBox* f : felder) {
        basNET::FilterEinhaengen(f);
        // The pointer is captured by value because the handler runs long after the loop variable
        // has gone.
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
        if (f != m_txtDN && f != m_txtAnzahlKinder)
            connect(f, &OrvTextBox::LostFocus, this, [f] { basEingabe::BetragsfeldFormatieren(f->Text1()); });
    }
    // After the common formatting (connected above, so it runs first).
    // An amount no commuter allowance of the period has is refused by the window's check, also
    // before the search or the print reads it where the clerk has not left the field.
    Fensterpruefung::Verbinden(
        m_txtPendlerfreibetrag,
        [this] {
            // An empty string lets the amount pass, a text refuses it with that message. A text
            // that is no amount also passes here, as it is left to the check of the field itself.
            // The period is asked for at each check, so the allowances are those of the current
            // payroll month.
            const std::optional<double> wert = Feldwert::Betrag(m_txtPendlerfreibetrag);
            return wert && !NettoBrutto::PendlerbetragPruefen(*wert, periode()) ? QStringLiteral("Sie haben einen ungültigen Wert eingegeben!")
                                                                                : QString();
        },
        vb::vbCritical);
    connect(m_txtPendlerfreibetrag, &OrvTextBox::LostFocus, this, &frmNettoBrutto::pendlerPruefen);
    connect(m_txtMonatlicheArbeitszeit, &OrvTextBox::Change, this, &frmNettoBrutto::arbeitszeitGeaendert);
    connect(m_txtProzentMehrarbeit, &OrvTextBox::Change, this, &frmNettoBrutto::prozentGeaendert);
    // Without taxes the number of children is emptied and greyed: not over a number the clerk typed.
    connect(m_chkSteuern, &QCheckBox::clicked, this, [this] {
        // `clicked` comes from the user alone, not from setChecked. That keeps this question away
        // from loading, and it is why FelderSetzen has to call steuernGeklickt itself.
        if (Feldwert::KlickPruefen(m_chkSteuern, {m_txtAnzahlKinder}))
            steuernGeklickt();
    });
    connect(m_cmdLoeschen, &QPushButton::clicked, this, &frmNettoBrutto::loeschen);
    connect(m_cmdDrucken, &QPushButton::clicked, this, &frmNettoBrutto::drucken);
    connect(m_tabNB, &QTabWidget::currentChanged, this, &frmNettoBrutto::reiterGewechselt);

    // A failed reading does not stop the window from opening; the fields then keep the defaults
    // given above.
    eintraegeLesen();
    m_tabNB->setCurrentIndex(kErfassen);
    // While m_laden is set, reiterGewechselt only shows the hint. Setting the index above can
    // therefore neither move the focus nor start a search in a half-built window.
    m_laden = false;
    // Needed as a call of its own: Qt sends no currentChanged when the index set is already the
    // current one.
    registerHinweis();
}

// Read from the globals at every call and not kept, so a change of the payroll month takes effect
// at the next check or search.
NettoBrutto::Periode frmNettoBrutto::periode() const { return {gAbrechnungsjahr, gAbrechnungsmonat}; }

// ---- entries

NettoBrutto::Eingaben frmNettoBrutto::Eingaben() const
{
    // Collects the input of the search. The caller must have run Feldwert::AllePruefen on the
    // entry page, as reiterGewechselt does. The number of children is limited before it is
    // narrowed to int, so 300 becomes 255 and a negative number 0, and a huge one cannot wrap
    // round.
    NettoBrutto::Eingaben e;
    e.N = betrag(m_txtNetto);
    e.A = zahl(m_txtMonatlicheArbeitszeit);
    for (size_t i = 0; i < 5; ++i)
        e.U[i] = zahl(m_txtUeberstunden[i]);
    e.M = zahl(m_txtMehrarbeit);
    e.P = zahl(m_txtProzentMehrarbeit);
    // The search tells the two kinds of staff apart by number: 1 for Arbeiter, 30 for Angestellte,
    // 0 if neither button is set.
    e.gruppe = m_optArbeiter->isChecked() ? 1 : (m_optAngestellte->isChecked() ? 30 : 0);
    e.KU = m_chkKU->isChecked();
    e.WB = m_chkWB->isChecked();
    e.SW = m_chkSchlechtwetter->isChecked();
    e.AV = m_chkSteuern->isChecked() ? 1 : 0;
    // the number of children, as a byte
    e.K = int(std::clamp<qint64>(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtAnzahlKinder), m_txtAnzahlKinder), 0, 255));
    for (size_t i = 0; i < 4; ++i)
        e.L[i] = betrag(m_txtBetragLohnart[i]);
    e.BSV = betrag(m_txtSachbezugSV);
    e.BLSt = betrag(m_txtSachbezugLohnsteuer);
    e.PF = betrag(m_txtPendlerfreibetrag);
    e.FB = betrag(m_txtFreibetragsbescheid);
    return e;
}

// The counterpart of Eingaben() for storing: it keeps the texts as they stand in the boxes, not
// numbers, and needs no check beforehand. A box with a refused text yields its value from
// m_gelesen, so such a text alone does not count as a change when the window closes.
NettoBruttoEingaben::Felder frmNettoBrutto::Felder() const
{
    NettoBruttoEingaben::Felder f;
    f.angestellte = m_optAngestellte->isChecked();
    f.KU = m_chkKU->isChecked();
    f.WB = m_chkWB->isChecked();
    f.schlechtwetter = m_chkSchlechtwetter->isChecked();
    f.sachbezugSV = genommen(m_txtSachbezugSV, m_gelesen.sachbezugSV);
    f.sachbezugLohnsteuer = genommen(m_txtSachbezugLohnsteuer, m_gelesen.sachbezugLohnsteuer);
    f.steuern = m_chkSteuern->isChecked();
    f.pendlerfreibetrag = genommen(m_txtPendlerfreibetrag, m_gelesen.pendlerfreibetrag);
    f.freibetragsbescheid = genommen(m_txtFreibetragsbescheid, m_gelesen.freibetragsbescheid);
    for (size_t i = 0; i < 4; ++i)
        f.lohnarten[i] = genommen(m_txtBetragLohnart[i], m_gelesen.lohnarten[i]);
    for (size_t i = 0; i < 5; ++i)
        f.ueberstunden[i] = genommen(m_txtUeberstunden[i], m_gelesen.ueberstunden[i]);
    f.arbeitszeit = genommen(m_txtMonatlicheArbeitszeit, m_gelesen.arbeitszeit);
    f.prozentMehrarbeit = genommen(m_txtProzentMehrarbeit, m_gelesen.prozentMehrarbeit);
    f.mehrarbeit = genommen(m_txtMehrarbeit, m_gelesen.mehrarbeit);
    f.netto = genommen(m_txtNetto, m_gelesen.netto);
    f.dn = genommen(m_txtDN, m_gelesen.dn);
    f.kinder = genommen(m_txtAnzahlKinder, m_gelesen.kinder);
    return f;
}

// The order matters, because the rules called in between empty or grey other boxes. Each rule is
// called directly after the field it depends on has been set.
void frmNettoBrutto::FelderSetzen(const NettoBruttoEingaben::Felder& f)
{
    if (f.angestellte)
        m_optAngestellte->setChecked(true);
    else
        m_optArbeiter->setChecked(true);
    m_chkKU->setChecked(f.KU);
    m_chkWB->setChecked(f.WB);
    m_chkSchlechtwetter->setChecked(f.schlechtwetter);
    m_txtSachbezugSV->setText(f.sachbezugSV);
    m_txtSachbezugLohnsteuer->setText(f.sachbezugLohnsteuer);
    m_chkSteuern->setChecked(f.steuern);
    // setChecked raises no `clicked`, so without this call the children box would stay greyed for
    // a stored tick.
    steuernGeklickt();
    m_txtPendlerfreibetrag->setText(f.pendlerfreibetrag);
    m_txtFreibetragsbescheid->setText(f.freibetragsbescheid);
    for (size_t i = 0; i < 4; ++i)
        m_txtBetragLohnart[i]->setText(f.lohnarten[i]);
    for (size_t i = 0; i < 5; ++i)
        m_txtUeberstunden[i]->setText(f.ueberstunden[i]);
    m_txtMonatlicheArbeitszeit->setText(f.arbeitszeit);
    // Comes after the overtime boxes are filled, so hours stored together with a working time of
    // 99.99 or less are emptied again here.
    arbeitszeitGeaendert();
    m_txtProzentMehrarbeit->setText(f.prozentMehrarbeit);
    // Must follow arbeitszeitGeaendert: both switch m_txtMehrarbeit, and the later one wins. With
    // 173 hours and 10 percent the first enables the box and this one greys it again.
    prozentGeaendert();
    m_txtMehrarbeit->setText(f.mehrarbeit);
    m_txtNetto->setText(f.netto);
    m_txtDN->setText(f.dn);
    // Set after steuernGeklickt, which would otherwise wipe the number just loaded.
    m_txtAnzahlKinder->setText(f.kinder);
}

void frmNettoBrutto::eintraegeLesen()
{
    QString text;
    if (!basFehler::Abgesichert(kTitel, [&] { text = NettoBruttoEingaben::Lesen(); }))
        return;  // reported once; the design defaults stay
    // A text that Zerlegen cannot take apart is passed over without a message: the defaults stay
    // and m_gelesenGueltig is not set, so the next close writes a new record.
    if (const auto f = NettoBruttoEingaben::Zerlegen(text)) {
        FelderSetzen(*f);
        m_gelesen = *f;
        m_gelesenGueltig = true;
    }
}

void frmNettoBrutto::eintraegeSchreiben()
{
    // Unchanged entries are not written again: a look at the window leaves the folder as it was.
    const NettoBruttoEingaben::Felder f = Felder();
    // The flag is needed besides the comparison: without a record read or written, m_gelesen holds
    // only its initial values, and fields that happen to equal them would not be stored.
    if (m_gelesenGueltig && f == m_gelesen)
        return;
    const QString text = NettoBruttoEingaben::Verbinden(f);
    if (basFehler::Abgesichert(kTitel, [&] { NettoBruttoEingaben::Schreiben(text); })) {
        // Taken over only after the writing succeeded; after a failure the entries still count as
        // changed and a later close tries again.
        m_gelesen = f;
        m_gelesenGueltig = true;
    }
}

void frmNettoBrutto::closeEvent(QCloseEvent* e)
{
    // The entries are written at every close; a refused lock or a failure is reported once and
    // the window closes all the same.
    eintraegeSchreiben();
    OrvFormular::closeEvent(e);
}

// ---- rules of the fields

void frmNettoBrutto::steuernGeklickt()
{
    // Emptying matters as much as greying: Eingaben() reads the box whether it is enabled or not,
    // and empty counts as 0 children.
    const bool an = m_chkSteuern->isChecked();
    m_txtAnzahlKinder->setEnabled(an);
    if (!an)
        m_txtAnzahlKinder->setText(QString());
}

void frmNettoBrutto::arbeitszeitGeaendert()
{
    // A text the field does not take changes nothing; the field says why when it is left.
    const std::optional<double> stunden = Feldwert::Betrag(m_txtMonatlicheArbeitszeit);
    if (!stunden)
        return;
    // The limit lies just below 100: 99.99 greys the boxes, 100 opens them. Overtime is emptied as
    // well, so that greyed boxes hand no hours to the search.
    const bool an = *stunden > 99.99;
    for (OrvTextBox* f : m_txtUeberstunden) {
        f->setEnabled(an);
        if (!an)
            f->setText(QString());
    }
    // These two are only switched; their texts stay.
    m_txtProzentMehrarbeit->setEnabled(an);
    m_txtMehrarbeit->setEnabled(an);
}

// Hours of extra work can be entered only above 10 percent: 10 greys the box, 10.5 opens it. While
// the text is no amount, the box keeps its state.
void frmNettoBrutto::prozentGeaendert()
{
    if (const std::optional<double> prozent = Feldwert::Betrag(m_txtProzentMehrarbeit))
        m_txtMehrarbeit->setEnabled(*prozent > 10);
}

// PendlerbetragPruefen has three outcomes: no value for a refused amount, the same amount when it
// fits, or a different one that then replaces what was typed.
void frmNettoBrutto::pendlerPruefen()
{
    // Left with a text it refuses, the field stays as typed: the search and the print name it.
    const std::optional<double> wert = Feldwert::Betrag(m_txtPendlerfreibetrag);
    if (!wert)
        return;
    const double betrag = *wert;
    // An amount the window's check refused does not come here (its Validate).
    const std::optional<double> genommen = NettoBrutto::PendlerbetragPruefen(betrag, periode());
    // Written back only if it differs, so an amount that already fits is not set a second time.
    if (genommen && *genommen != betrag)
        m_txtPendlerfreibetrag->setText(basLohn::BetragFormatieren(*genommen));
}

void frmNettoBrutto::loeschen()
{
    // The clerk's "Eingaben löschen": every entry emptied, refused or not.
    const Feldfalle::GanzerSatz leeren("the clerk empties every entry");
    for (OrvTextBox* f : {m_txtNetto, m_txtSachbezugSV, m_txtSachbezugLohnsteuer, m_txtMonatlicheArbeitszeit,
                          m_txtProzentMehrarbeit, m_txtPendlerfreibetrag, m_txtFreibetragsbescheid, m_txtDN, m_txtMehrarbeit})
        f->setText(QString());
    for (OrvTextBox* f : m_txtBetragLohnart)
        f->setText(QString());
    for (OrvTextBox* f : m_txtUeberstunden)
        f->setText(QString());
    // The boxes and the option return to the state the constructor gave them, not simply to
    // unticked.
    m_chkKU->setChecked(true);
    m_chkWB->setChecked(true);
    m_chkSchlechtwetter->setChecked(false);
    m_chkSteuern->setChecked(false);
    m_optArbeiter->setChecked(true);
}

// ---- tabs, search and sheet

void frmNettoBrutto::registerHinweis()
{
    // Both other tabs share the second text. The tab is asked for its index, so the hint suits the
    // page shown even after a handler has switched it.
    HinweisZeigen(m_tabNB->currentIndex() == kErfassen
                      ? U("Die Netto- / Bruttoberechnung kann für einen Arbeiter A1 oder für einen Angestellten D1 "
                          "durchgeführt werden. Füllen Sie die Felder nach Bedarf aus und geben Sie vor allem den "
                          "[Nettobezug] ein.")
                      : U("Orv-Lohn zeigt, welche Beträge eingegeben werden müssen, um den gewünschen Nettobezug zu "
                          "erhalten."));
}

// Opening the second tab is what starts the search; there is no button for it. Each return to the
// tab searches again, so the sheet follows entries changed in the meantime.
void frmNettoBrutto::reiterGewechselt(int reiter)
{
    if (!m_laden) {
        if (reiter == kErfassen) {
            m_txtNetto->setFocus();
        } else if (reiter == kBruttoermittlung) {
            // The search reads every field: a text one of them does not take is pointed at instead.
            if (!Feldwert::AllePruefen(m_tabNB->widget(kErfassen)))
                return;
            // At least 100 is required: 99.99 is refused, and so is an empty field, which reads as
            // 0.
            if (betrag(m_txtNetto) >= 100) {
                bruttoErmitteln();
            } else {
                vb::MsgBox(QStringLiteral("Sie haben keinen oder einen zu niedrigen Nettobezug eingegeben!"), vb::vbCritical);
                // Calls this handler again at once for the entry page. The page must be in front
                // before the focus is set, as a box on a hidden page cannot take it.
                m_tabNB->setCurrentIndex(kErfassen);
                m_txtNetto->setFocus();
            }
        }
    }
    // Runs after the search on purpose: that may have led back to the entry page, and the hint
    // must match where the clerk ended up.
    registerHinweis();
}

// Expects checked fields and a net amount of at least 100, both ensured by reiterGewechselt. On
// failure it shows the message of the search and leads back to the field to correct.
void frmNettoBrutto::bruttoErmitteln()
{
    basLohn::MauszeigerSetzen(11);
    const NettoBrutto::Suchergebnis r = NettoBrutto::Suchen(Eingaben(), periode());
    // Reset before the outcome is looked at, so a message box does not open under the waiting
    // pointer.
    basLohn::MauszeigerSetzen(0);
    if (r.ausgang != NettoBrutto::Ausgang::Gefunden) {
        // nothing of the sheet or the stored result changes
        vb::MsgBox(r.meldung, vb::vbCritical);
        // The switch runs reiterGewechselt, which puts the focus on m_txtNetto. The focus set
        // below must therefore come afterwards, or pay types that are too high would not be
        // pointed at.
        m_tabNB->setCurrentIndex(kErfassen);
        if (r.ausgang == NettoBrutto::Ausgang::ZuHoheLohnarten)
            m_txtBetragLohnart[0]->setFocus();
        else
            m_txtNetto->setFocus();
        return;
    }
    // Kept in members because drucken draws the sheet again without a new search.
    m_ergebnis = r.kandidat;
    m_ergebnisBrutto = r.kandidat.G;
    m_ergebnisNetto = r.kandidat.Netto;
    m_ergebnisSV = r.kandidat.SVBeitrag;
    ergebnisAusgeben(true);
}

// Mixes two sources: the result comes from the members, while name, pay types and hours are read
// from the fields at this moment. Hours are read as double here, not in the single precision of
// the search.
void frmNettoBrutto::ergebnisAusgeben(bool vorschau)
{
    NettoBruttoBlatt::Blatt b;
    b.brutto = m_ergebnisBrutto;
    b.netto = m_ergebnisNetto;
    b.sv = m_ergebnisSV;
    b.werte = m_ergebnis;
    b.dn = m_txtDN->txtText();
    // Both callers checked every field of the entry page first.
    for (size_t i = 0; i < 4; ++i)
        b.lohnarten[i] = betrag(m_txtBetragLohnart[i]);
    for (size_t i = 0; i < 5; ++i)
        b.ueberstunden[i] = betrag(m_txtUeberstunden[i]);
    b.mehrarbeit = betrag(m_txtMehrarbeit);

    // When drawing does not succeed, the print button keeps the state it had.
    if (!NettoBruttoBlatt::Zeichnen(*m_dru, vorschau, b))
        return;
    if (vorschau)
        m_cmdDrucken->setEnabled(true);
}

void frmNettoBrutto::drucken()
{
    // The sheet prints the pay types and hours the fields show: only texts they take.
    if (!Feldwert::AllePruefen(m_tabNB->widget(kErfassen)))
        return;
    // Greyed during the print so that a second click cannot start another one. It is enabled again
    // whatever the outcome, since the result is still there and the print can be repeated.
    m_cmdDrucken->setEnabled(false);
    ergebnisAusgeben(false);
    m_cmdDrucken->setEnabled(true);
}
