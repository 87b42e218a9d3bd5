/*
 * Guides the clerk from the search for an employee to a queued confirmation for sick pay or
 * maternity pay. DienstnehmerLaden() fills m_auswahl and frees the purpose options, "Weiter" opens
 * one of two input pages, and BestaetigungVormerken() builds the record from that page and queues
 * it. Fields are found by object name and wired by their Tag, so both pages must exist before
 * verbinden() runs. Focus on the search field resets the window. A snapshot taken when a page
 * opens decides whether leaving it asks first.
 */
#include "socialinsurance/Fenster/frmArbeitsUndEntgeltbestaetigung.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/Verweigerungsmelder.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/VerwerfenFrage.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Feldfalle.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Turns a narrow literal with umlauts into a QString; the bytes are read as UTF-8.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// A field of a table row or of a line of several: no caption of its own, but a name for a box that
// names it (its block, column and row: "Bezug ab in Zeile 1"); its field type is its Tag, which
// the key filter and the date check read.
OrvTextBox* zeilenfeld(const QString& name, const char* typ, int laenge, const QString& feldname, bool aktiviert = true)
{
    // Created without a parent: the layout it is put into hands it to that layout's widget, which
    // then owns it. The Tag has to be set here, because verbinden() chooses the field's checks by
    // it later.
    auto* f = new OrvTextBox;
    f->setObjectName(name);
    f->setCaption(QString());
    Feldwert::NameSetzen(f, feldname);
    f->setEingabeFormat(vbEingabeNormal);
    f->setMaxLength(laenge);
    f->setProperty("Tag", U(typ));
    f->setEnabled(aktiviert);
    return f;
}

// Like the fields, a label starts without a parent and belongs to the widget it is placed in. The
// bold variant changes a copy of the label's own font, so size and family stay.
QLabel* bezeichnung(const QString& name, const QString& text, bool fett = false)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Several controls in one line, in their tab order.
QWidget* reihe(const QString& name, std::initializer_list<QWidget*> teile)
{
    auto* zeile = new QWidget;
    zeile->setObjectName(name);
    auto* r = new QHBoxLayout(zeile);
    r->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : teile)
        r->addWidget(w);
    // The stretch at the end takes the spare width, so the parts keep together on the left.
    r->addStretch();
    return zeile;
}

// The text of the window's field of that name, where the action or the button's rule asked the
// fields first.
QString gepruefterText(const QWidget* fenster, const QString& name)
{
    // The lookup goes by object name, so the name has to be exactly the one given when the page
    // was built; a misspelt one is noticed at run time, not by the compiler.
    const auto* f = fenster->findChild<OrvTextBox*>(name);
    return Feldwert::Geprueft(Feldwert::Text(f), f);
}

// Builds the name of one element of a numbered group of fields: "txtBis" and 1 give "txtBis(1)",
// the form in which verbinden() also writes such names out.
QString element(const char* name, int index)
{
    return Arrayname(U(name), index);
}

} // namespace

// The order matters: the pages create the fields, the button groups pair the options, verbinden()
// looks the fields up and connects them, and the reset comes last because it relies on those
// connections. The purpose options and "Weiter" start disabled and are freed by the search.
frmArbeitsUndEntgeltbestaetigung::frmArbeitsUndEntgeltbestaetigung(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, QStringLiteral("frmArbeitsUndEntgeltbestätigung"), Entgeltbestaetigung::kTitel,
                     QStringLiteral("7065<10065<#7200<10065<#"));
    m_tabBest = a.Reiter(QStringLiteral("tabBest"), {}, true);
    a.Seite(QStringLiteral("&Dienstnehmer"));
    m_fraDienstnehmer = a.Gruppe(QStringLiteral("fraDienstnehmer"), QString());
    a.Steuerelement(bezeichnung(QStringLiteral("lbl6"), U("Die Arbeits- / Entgeltbestätigung wird benötigt: "), true),
                    QStringLiteral("lbl6"));
    a.Gruppe(QStringLiteral("fraDienstnehmer2"), QStringLiteral("Zuname / DN-Nr.: "));
    m_txtZuname = a.Feld(QStringLiteral("txtZuname"), QString(), vbEingabeNormal, 30, {.tag = QStringLiteral("G")});
    a.Ende();
    m_fgrDN = a.Gitter(QStringLiteral("fgrDN"), {{QStringLiteral("DN-Nr.:"), 800},
                                                 {QStringLiteral("Dienstnehmer"), 4000},
                                                 {QStringLiteral("Besch.Nr.: "), 1400},
                                                 {QStringLiteral("Betrieb:"), 900},
                                                 {}});
    m_optFuerKrankengeld = a.Optionsfeld(U("optFürKrankengeld"), U("für &Krankengeld"), {.aktiviert = false});
    m_optFuerWochengeld = a.Optionsfeld(U("optFürWochengeld"), U("für &Wochengeld"), {.aktiviert = false});
    m_cmdWeiter = a.Knopf(QStringLiteral("cmdWeiter"), QStringLiteral("W&eiter"), {.aktiviert = false});
    a.Ende();
    a.Seite(U("für Krankengeld"));
    seiteKrankengeldAnlegen(a);
    a.Seite(U("für Wochengeld"));
    seiteWochengeldAnlegen(a);
    a.Ende();
    a.Hilfebox();
    a.Fertig();

    m_fgrDN->setTag(QStringLiteral("grün1#4770<4800<<4200<+<2300<#"));
    m_fgrDN->setMinimumWidth(vb::FlexGrid::PixelAusTwips(4800));
    // The search field is the first stop: tabs and list are reached by mouse only.
    m_fgrDN->setFocusPolicy(Qt::NoFocus);
    m_tabBest->setFocusPolicy(Qt::NoFocus);
    m_tabBest->tabBar()->setFocusPolicy(Qt::NoFocus);

    // Makes two options exclude each other. The group is a child of the window but does not own
    // the buttons. Explicit groups keep the pairs apart regardless of which container the buttons
    // sit in.
    const auto paar = [this](QRadioButton* x, QRadioButton* y) {
        auto* g = new QButtonGroup(this);
        g->addButton(x);
        g->addButton(y);
        return g;
    };
    // This group is kept in a member because the reset has to lift its exclusivity; the other
    // pairs need no later access.
    m_zweck = paar(m_optFuerKrankengeld, m_optFuerWochengeld);
    paar(m_optKrankheit, m_optUnfall);
    paar(m_optArbeitsjahr, m_optKalenderjahr);
    paar(m_optArbeitstage, m_optKalendertage);
    paar(m_optGesetzlich, m_optVertraglich);

    setEnterAlsTab(true);
    setHochAlsUmschaltTab(true);
    setEscapeSchliesst(true);
    verbinden();

    // Form_Load.
    m_tabBest->setCurrentIndex(0);
    m_fraKrankengeld->hide();
    m_fraWochengeld->hide();
    m_tabBest->setTabEnabled(1, false);
    m_tabBest->setTabEnabled(2, false);
    // From here on a change of the search text fills the list. DienstnehmerLaden() sets the value
    // to 0 for a moment when it writes the name itself.
    m_geladen = 1;
    m_txtZuname->setFocus();
    // The window is not shown yet, so the focus set above does not arrive at this point, and the
    // reset that normally follows it is called directly.
    zuruecksetzen();
}

// Builds the sick pay page. The object names given here are the keys by which verbinden() and
// KrankengeldEingaben() find the fields, and the Tags decide which checks they get, so a change of
// either has to be made with those methods in view.
void frmArbeitsUndEntgeltbestaetigung::seiteKrankengeldAnlegen(Formularaufbau& a)
{
    m_fraKrankengeld = a.Gruppe(QStringLiteral("fraKrankengeld"), QString());
    m_optKrankheit = new QRadioButton(U("Krankheit/&Unglücksfall"));
    m_optKrankheit->setObjectName(QStringLiteral("optKrankheit"));
    m_optUnfall = new QRadioButton(U("&Arbeitsunfall/Berufskrankheit"));
    m_optUnfall->setObjectName(QStringLiteral("optUnfall"));
    a.Steuerelement(reihe(QStringLiteral("picGrund"),
                          {bezeichnung(QStringLiteral("lblGrund"), U("Grund für Arbeitseinstellung:"), true), m_optKrankheit,
                           m_optUnfall}),
                    QStringLiteral("picGrund"));
    a.Feld(QStringLiteral("txtLetzterArbeitstagKrankengeld"), QStringLiteral("&Letzter Arbeitstag"), vbEingabeNormal, 10,
           {.tag = QStringLiteral("Datum+2-2")});
    a.Feld(QStringLiteral("txtVollesEntgeltBis"), QStringLiteral("Volles Entgelt wird weiterbezahlt bis"), vbEingabeNormal, 10,
           {.tag = QStringLiteral("Datum+2-2")});
    m_chkTrinkgeld = new QCheckBox(QStringLiteral("Inkl. &Trinkgeld"));
    m_chkTrinkgeld->setObjectName(QStringLiteral("chkTrinkgeld"));
    m_chkProvision = new QCheckBox(QStringLiteral("Inkl. &Provision"));
    m_chkProvision->setObjectName(QStringLiteral("chkProvision"));
    a.Steuerelement(reihe(QStringLiteral("picInklusive"), {m_chkTrinkgeld, m_chkProvision}), QStringLiteral("picInklusive"));
    a.Feld(QStringLiteral("txtProvision"), U("Provision wird während Arbeitsunfähigkeit bezahlt +)"), vbEingabeNormal, 1,
           {.tag = QStringLiteral("Z4")});
    a.Bezeichnung(QStringLiteral("lblProvision"), QStringLiteral("+) 1= Abschlussprov., 2=Folgeprov., 3= Superprov., 4=Sonstige"));

    // Pay periods, partial pay and earlier illnesses side by side, row by row in their tab order.
    auto* tabelle = new QWidget;
    auto* g = new QGridLayout(tabelle);
    g->setContentsMargins(0, 0, 0, 0);
    int ueberschrift = 0;
    // Numbers the heading labels in the order of the calls and places them in grid row 0. The
    // three headings cover the columns 0 to 2, 4 to 6 and 8 to 9.
    const auto titel = [&](int spalte, const QString& text, int breite = 1) {
        g->addWidget(bezeichnung(Arrayname(QStringLiteral("lblÜberschriftsleiste"), ueberschrift++), text, true), 0, spalte, 1,
                     breite);
    };
    titel(0, QStringLiteral("Bezug:"), 3);
    titel(4, QStringLiteral("Teilentgelt: *)"), 3);
    titel(8, QStringLiteral("Vorerkrankungen: "), 2);
    // An empty text stands for a spacer column, 3 and 7, and gets no label. The labels are
    // numbered without a gap by their own counter, so eight of the ten columns give the indices 0
    // to 7.
    const char* spalten[] = {"ab:", "bis:", "Betrag:", "", "ab:", "bis:", "Prozent:", "", "ab:", "bis:"};
    int abBis = 0;
    for (int s = 0; s < 10; ++s)
        if (*spalten[s])
            g->addWidget(bezeichnung(Arrayname(QStringLiteral("lblAbBis"), abBis++), U(spalten[s])), 1, s);
    g->setColumnMinimumWidth(3, 12);
    g->setColumnMinimumWidth(7, 12);
    // The pay rows count from 0, while the clerk reads them from 1: index 0 is "Zeile 1" and
    // stands in grid row 2, below the two heading rows. The until-date and the amount start
    // disabled and are freed by zeileVerbinden().
    for (int i = 0; i < 4; ++i) {
        const QString zeile = QStringLiteral(" in Zeile %1").arg(i + 1);
        g->addWidget(zeilenfeld(element("txtBezugAb", i), "Datum+2-2", 10, QStringLiteral("Bezug ab") + zeile), 2 + i, 0);
        g->addWidget(zeilenfeld(element("txtBezugBis", i), "Datum+2-2", 10, QStringLiteral("Bezug bis") + zeile, false), 2 + i, 1);
        OrvTextBox* betrag = zeilenfeld(element("txtBezug", i), "B99999", 9, QStringLiteral("Bezug Betrag") + zeile, false);
        betrag->setAlignment(Rechts);
        g->addWidget(betrag, 2 + i, 2);
    }
    // These rows count from 1, so the grid row is 1 + i: index 1 lands in grid row 2, level with
    // the first pay row at index 0.
    for (int i = 1; i <= 2; ++i) {
        const QString zeile = QStringLiteral(" in Zeile %1").arg(i);
        g->addWidget(zeilenfeld(element("txtTeilentgeltAb", i), "Datum+2-2", 10, QStringLiteral("Teilentgelt ab") + zeile), 1 + i, 4);
        g->addWidget(zeilenfeld(element("txtTeilentgeltBis", i), "Datum+2-2", 10, QStringLiteral("Teilentgelt bis") + zeile), 1 + i, 5);
        g->addWidget(zeilenfeld(element("txtProzent", i), "Z99", 2, QStringLiteral("Teilentgelt Prozent") + zeile), 1 + i, 6);
    }
    // Five rows of two dates, without a value field, in the grid rows 2 to 6; the until-date waits
    // for its from-date.
    for (int i = 1; i <= 5; ++i) {
        const QString zeile = QStringLiteral(" in Zeile %1").arg(i);
        g->addWidget(zeilenfeld(element("txtVorerkrankungAb", i), "Datum+2-2", 10, QStringLiteral("Vorerkrankung ab") + zeile), 1 + i, 8);
        g->addWidget(zeilenfeld(element("txtVorerkrankungBis", i), "Datum+2-2", 10, QStringLiteral("Vorerkrankung bis") + zeile, false),
                     1 + i, 9);
    }
    // Column 10 lies behind the last field and takes the spare width, so the three blocks do not
    // drift apart.
    g->setColumnStretch(10, 1);
    a.Steuerelement(tabelle, QStringLiteral("picZeitraeume"));
    a.Bezeichnung(QStringLiteral("lblFalls"), QStringLiteral("*) falls die Krankenkasse weitere Angaben verlangt"));
    // Whole weeks, digits only: the record takes the number as two digits, and a letter in it
    // ("3O") would have been read as the digits before it.
    a.Feld(QStringLiteral("txtAnspruchInWochen"), QStringLiteral("Anspruch EFZ in Wochen"), vbEingabeNormal, 2,
           {.tag = QStringLiteral("Z99")});

    // Puts two options side by side in a titled frame; the layout makes the frame their parent.
    // Their mutual exclusion comes from the button groups of the constructor.
    const auto rahmen = [](const QString& name, const QString& text, QRadioButton* x, QRadioButton* y) {
        auto* r = new QGroupBox(text);
        r->setObjectName(name);
        auto* l = new QHBoxLayout(r);
        l->addWidget(x);
        l->addWidget(y);
        return r;
    };
    m_optArbeitsjahr = new QRadioButton(QStringLiteral("Arbeitsjahr"));
    m_optArbeitsjahr->setObjectName(QStringLiteral("optArbeitsjahr"));
    m_optKalenderjahr = new QRadioButton(QStringLiteral("Kalenderjahr"));
    m_optKalenderjahr->setObjectName(QStringLiteral("optKalenderjahr"));
    m_optArbeitstage = new QRadioButton(QStringLiteral("Arbeitstagen"));
    m_optArbeitstage->setObjectName(QStringLiteral("optArbeitstage"));
    m_optKalendertage = new QRadioButton(QStringLiteral("Kalendertagen"));
    m_optKalendertage->setObjectName(QStringLiteral("optKalendertage"));
    a.Steuerelement(reihe(QStringLiteral("picAnspruch"),
                          {rahmen(QStringLiteral("fraAnspruch0"), QStringLiteral("Berechnung der Ansprüche nach:"),
                                  m_optArbeitsjahr, m_optKalenderjahr),
                           rahmen(QStringLiteral("fraAnspruch1"), QStringLiteral("Ansprüche werden berechnet nach:"),
                                  m_optArbeitstage, m_optKalendertage)}),
                    QStringLiteral("picAnspruch"));
    // Starts disabled; KrankengeldFreigabePruefen() decides from then on.
    m_cmdKrankengeld = a.Knopf(QStringLiteral("cmdKrankengeld"), QStringLiteral("&Meldung erstellen"), {.aktiviert = false});
    m_cmdAbbrechen = a.Knopf(QStringLiteral("cmdAbbrechen"), QStringLiteral("&Abbrechen"));
    a.Ende();
}

// Builds the maternity pay page. As on the sick pay page, names and Tags are what verbinden() and
// WochengeldEingaben() rely on. The dates carry "Datum+1-1" here and "Datum+2-2" there.
void frmArbeitsUndEntgeltbestaetigung::seiteWochengeldAnlegen(Formularaufbau& a)
{
    m_fraWochengeld = a.Gruppe(QStringLiteral("fraWochengeld"), QString());
    a.Feld(QStringLiteral("txtLetzterArbeitstagWochengeld"), QStringLiteral("&Letzter Arbeitstag"), vbEingabeNormal, 10,
           {.tag = QStringLiteral("Datum+1-1")});
    // Kept in a member because the label is greyed and freed together with the until-date of the
    // holiday.
    m_lblUrlaubBis = bezeichnung(QStringLiteral("lblUrlaubBis"), QStringLiteral("bis:"));
    m_lblUrlaubBis->setEnabled(false);
    a.Steuerelement(reihe(QStringLiteral("picUrlaub"),
                          {zeilenfeld(QStringLiteral("txtUrlaubAb"), "Datum+1-1", 10, U("Urlaub vor Eintritt der Mutterschaft ab")),
                           m_lblUrlaubBis,
                           zeilenfeld(QStringLiteral("txtUrlaubBis"), "Datum+1-1", 10, U("Urlaub vor Eintritt der Mutterschaft bis"), false)}),
                    QStringLiteral("picUrlaub"), QStringLiteral("Urlaub vor Eintritt der Mutterschaft ab:"));
    a.Steuerelement(reihe(QStringLiteral("picEntgelt"),
                          {zeilenfeld(QStringLiteral("txtEntgeltVon"), "Datum+1-1", 10, U("Entgelt von")),
                           bezeichnung(QStringLiteral("lblEntgeltBis"), QStringLiteral("bis:")),
                           zeilenfeld(QStringLiteral("txtEntgeltBis"), "Datum+1-1", 10, U("Entgelt bis"), false)}),
                    QStringLiteral("picEntgelt"), QStringLiteral("Entgelt von:"));
    m_lblEntgeltDreiMonate = bezeichnung(QStringLiteral("lblEntgeltDreiMonate"), Entgeltbestaetigung::kLabelBetrag);
    // Named by the label before it, whose text follows the employment kind.
    OrvTextBox* dreiMonate = zeilenfeld(QStringLiteral("txtEntgeltDreiMonate"), "B99999", 9, QString());
    m_lblEntgeltDreiMonate->setBuddy(dreiMonate);
    dreiMonate->setAlignment(Rechts);
    a.Steuerelement(reihe(QStringLiteral("picDreiMonate"), {m_lblEntgeltDreiMonate, dreiMonate}), QStringLiteral("picDreiMonate"));
    a.Bezeichnung(QStringLiteral("lblDreiMonate"),
                  QStringLiteral("(die Krankenkasse wünscht die Angabe des Entgelts der letzten DREI Monate)"));
    a.Feld(QStringLiteral("txtSachbezug"), U("Sachbezug (Art und Höhe)"), vbEingabeNormal, 24, {.tag = QStringLiteral("G")});
    m_chkSachbezuegeWeiter = a.Kontrollkaestchen(U("chkSachbezügeWerdenWeiterBezahlt"),
                                                 U("Sachbezug, Weitergewährung während Wochengeldbezug"));
    a.Steuerelement(bezeichnung(QStringLiteral("lbl4"),
                                U("Während des Beschäftigungsverbotes besteht folgender Anspruch auf Fortzahlung des Entgelts:"),
                                true),
                    QStringLiteral("lbl4"));
    a.Bezeichnung(QStringLiteral("lbl5"), QStringLiteral("(nur bei Zutreffen ausfüllen!)"));
    a.Feld(element("txtBis", 0), QStringLiteral("&Anspruch auf das halbe Entgelt bis"), vbEingabeNormal, 10,
           {.tag = QStringLiteral("Datum+1-1")});
    a.Feld(element("txtBis", 1), QStringLiteral("A&nspruch auf mehr als das halbe Entgelt bis"), vbEingabeNormal, 10,
           {.tag = QStringLiteral("Datum+1-1")});
    m_optGesetzlich = new QRadioButton(U("auf Grund &gesetzl. Regelung"));
    m_optGesetzlich->setObjectName(QStringLiteral("optGesetzlicheRegelung"));
    m_optVertraglich = new QRadioButton(QStringLiteral("&vertraglicher Regelung"));
    m_optVertraglich->setObjectName(QStringLiteral("optVertraglicheRegelung"));
    a.Steuerelement(reihe(QStringLiteral("picRegelung"), {m_optGesetzlich, m_optVertraglich}), QStringLiteral("picRegelung"));

    auto* tabelle = new QWidget;
    auto* g = new QGridLayout(tabelle);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(bezeichnung(QStringLiteral("lblUnterbrechungen"), QStringLiteral("Unterbrechungen des Bezuges:"), true), 0, 0, 1, 5);
    // The labels alternate between "ab:" and "bis:". Column 2 is the gap between the two blocks,
    // so the third and fourth label move one further: s = 0, 1, 2, 3 gives the columns 0, 1, 3, 4.
    for (int s = 0; s < 4; ++s)
        g->addWidget(bezeichnung(Arrayname(QStringLiteral("lblUnterbrechungAbBis"), s), s % 2 ? QStringLiteral("bis:")
                                                                                                  : QStringLiteral("ab:")),
                     1, s < 2 ? s : s + 1);
    for (int i = 1; i <= 4; ++i) {
        // Four interruptions in two blocks of two: 1 and 2 stand in grid rows 2 and 3 from column
        // 0, 3 and 4 in the same rows from column 3. For i = 3 the row is 3 - 1 = 2.
        const int spalte = i <= 2 ? 0 : 3;
        const int zeile = i <= 2 ? i + 1 : i - 1;
        const QString name = QStringLiteral(" in Zeile %1").arg(i);
        g->addWidget(zeilenfeld(element("txtUnterbrechungAb", i), "Datum+1-1", 10, QStringLiteral("Unterbrechung ab") + name), zeile, spalte);
        g->addWidget(zeilenfeld(element("txtUnterbrechungBis", i), "Datum+1-1", 10, QStringLiteral("Unterbrechung bis") + name, false),
                     zeile, spalte + 1);
    }
    g->setColumnMinimumWidth(2, 12);
    g->setColumnStretch(5, 1);
    a.Steuerelement(tabelle, QStringLiteral("picUnterbrechungen"));
    m_cmdWochengeld = a.Knopf(QStringLiteral("cmdWochengeld"), QStringLiteral("&Meldung erstellen"), {.aktiviert = false});
    m_cmdAbbrechenWochengeld = a.Knopf(QStringLiteral("cmdAbbrechenWochengeld"), QStringLiteral("&Abbrechen"));
    a.Ende();
}

// Gives null for a name that no field carries. The callers use the result without asking, so the
// names have to match those of the page methods.
OrvTextBox* frmArbeitsUndEntgeltbestaetigung::feld(const QString& name) const
{
    return findChild<OrvTextBox*>(name);
}

// The same search for a field of a numbered group: feld("txtBis", 1) looks for "txtBis(1)".
OrvTextBox* frmArbeitsUndEntgeltbestaetigung::feld(const char* name, int index) const
{
    return findChild<OrvTextBox*>(element(name, index));
}

// Gives a date field its key filter, the marking of its text on focus and the date check.
void frmArbeitsUndEntgeltbestaetigung::datumsfeld(OrvTextBox* f, int)
{
    basNET::FilterEinhaengen(f);
    connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
    Fensterpruefung::Datumsfeld(f, true);
}

// Gives an amount field its key filter, the marking on focus and the formatting when the focus
// leaves it.
void frmArbeitsUndEntgeltbestaetigung::betragsfeld(OrvTextBox* f)
{
    basNET::FilterEinhaengen(f);
    // Pay: nothing below 0,00, as in the employee window (the record leaves out a row of no pay).
    f->setUntergrenze(0.0);
    connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
    connect(f, &OrvTextBox::LostFocus, this, [f] { basEingabe::BetragsfeldFormatieren(f->Text1()); });
}

// Chains the fields of a row: the from-date frees the until-date, and both together free the
// value. Rows that consist of two dates pass null for the value. The rules themselves are in
// Entgeltbestaetigung; here they are run whenever a text changes, so the reset, which empties the
// fields, runs them as well.
void frmArbeitsUndEntgeltbestaetigung::zeileVerbinden(OrvTextBox* ab, OrvTextBox* bis, OrvTextBox* wert)
{
    // While a date of the row is refused, the row's other fields stay as they are.
    connect(ab, &OrvTextBox::Change, this, [ab, bis] {
        if (const std::optional<QString> von = Feldwert::Text(ab))
            bis->setEnabled(Entgeltbestaetigung::BisFreigeben(*von, gAbrechnungsjahr));
    });
    if (wert)
        connect(bis, &OrvTextBox::Change, this, [ab, bis, wert] {
            // Feldwert::Text() gives no value for a text its field refuses, which is something
            // else than an empty text. The value field changes its state just when both dates can
            // be read.
            const std::optional<QString> von = Feldwert::Text(ab), bisText = Feldwert::Text(bis);
            if (von && bisText)
                wert->setEnabled(Entgeltbestaetigung::WertFreigeben(*bisText, *von));
        });
}

// Connects the window once, after the pages are built. Where two handlers hang on the same signal
// they run in the order they were connected here, and some of them count on that.
void frmArbeitsUndEntgeltbestaetigung::verbinden()
{
    using namespace Entgeltbestaetigung;
    // The beginning of the Tag sorts the fields: "Datum" gives a date field, "B" as in "B99999" an
    // amount field, and the rest, such as "G" or "Z99", get the key filter and the marking alone.
    for (OrvTextBox* f : findChildren<OrvTextBox*>()) {
        const QString typ = f->property("Tag").toString();
        if (typ.startsWith(QLatin1String("Datum")))
            datumsfeld(f, typ.endsWith(QLatin1String("2-2")) ? 2 : 1);
        else if (typ.startsWith(u'B'))
            betragsfeld(f);
        else {
            basNET::FilterEinhaengen(f);
            connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
        }
    }

    // Search and list.
    connect(m_txtZuname, &OrvTextBox::GotFocus, this, &frmArbeitsUndEntgeltbestaetigung::zuruecksetzen);
    // While m_geladen is 0 the program itself is writing the name of the loaded employee, and
    // searching for that text would rebuild the list under the row just chosen.
    connect(m_txtZuname, &OrvTextBox::Change, this, [this] {
        if (m_geladen == 1)
            listeFuellen();
    });
    // Row 0 is the header; a double-click there loads nobody.
    connect(m_fgrDN, &vb::FlexGrid::DblClick, this, [this] {
        if (m_fgrDN->Row() >= 1)
            DienstnehmerLaden();
    });
    // The signal comes from the user's clicks and not from setChecked(), so the reset has to
    // disable "Weiter" itself.
    connect(m_zweck, &QButtonGroup::buttonClicked, this,
            [this] { m_cmdWeiter->setEnabled(m_optFuerKrankengeld->isChecked() || m_optFuerWochengeld->isChecked()); });
    // The change of page runs reiterGewaehlt() at once. The search tab is locked after it has been
    // left, so the way back leads through zurueckZurSuche().
    connect(m_cmdWeiter, &QPushButton::clicked, this, [this] {
        const int seite = m_optFuerKrankengeld->isChecked() ? 1 : 2;
        m_tabBest->setTabEnabled(seite, true);
        m_tabBest->setCurrentIndex(seite);
        m_tabBest->setTabEnabled(0, false);
        // Taken last, when the page stands as the clerk first sees it. seiteVerwerfen() compares
        // with this state to find out whether something was entered.
        m_seiteGeoeffnet = Eingabestand::Aufnehmen(offeneSeite());
    });
    connect(m_tabBest, &QTabWidget::currentChanged, this, &frmArbeitsUndEntgeltbestaetigung::reiterGewaehlt);
    // "Abbrechen" goes back on both pages without asking, unlike Esc.
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &frmArbeitsUndEntgeltbestaetigung::zurueckZurSuche);
    connect(m_cmdAbbrechenWochengeld, &QPushButton::clicked, this, &frmArbeitsUndEntgeltbestaetigung::zurueckZurSuche);

    // Sickness page: the rows and the button's rule.
    for (int i = 0; i < 4; ++i)
        zeileVerbinden(feld("txtBezugAb", i), feld("txtBezugBis", i), feld("txtBezug", i));
    for (int i = 1; i <= 2; ++i) {
        OrvTextBox* ab = feld("txtTeilentgeltAb", i);
        OrvTextBox* bis = feld("txtTeilentgeltBis", i);
        OrvTextBox* prozent = feld("txtProzent", i);
        zeileVerbinden(ab, bis, prozent);
        // Connected after zeileVerbinden(), so the from-date's first handler has already set the
        // until-date's state when it is copied to the percentage here. In the other order the
        // percentage would follow the state before the change.
        connect(ab, &OrvTextBox::Change, this, [ab, bis, prozent] {
            if (Feldwert::Angenommen(ab))
                prozent->setEnabled(bis->isEnabled());
        });
        // After the date check of the from-date: an empty one takes its row with it (a text its
        // field refuses stays as typed).
        connect(ab, &OrvTextBox::LostFocus, this, [ab, bis, prozent] {
            // The comparison lets just an accepted, empty text through: a refused text has no
            // value, counts as unequal to the empty string and returns here, as does a date.
            if (Feldwert::Text(ab) != QString())
                return;
            for (OrvTextBox* f : {bis, prozent})
                if (Feldwert::Angenommen(f))
                    f->setText(QString());
            // Set last: emptying the until-date runs the row's own rule, which may have changed
            // the percentage's state in the meantime.
            prozent->setEnabled(false);
        });
    }
    // Earlier illnesses have no value field, so the from-date freeing the until-date is all that
    // is connected.
    for (int i = 1; i <= 5; ++i)
        zeileVerbinden(feld("txtVorerkrankungAb", i), feld("txtVorerkrankungBis", i), nullptr);
    // Adds the check of the order of two dates to the until-date. It hangs on Validate and not on
    // Change, because a date half typed would fail it.
    const auto bleibtVorAb = [this](OrvTextBox* ab, OrvTextBox* bis) {
        connect(bis, &OrvTextBox::Validate, this,
                [ab, bis](bool& abbrechen) {
                    // A from-date its field refuses is named by the action that reads it; a date
                    // the field's date check refused stays refused.
                    const std::optional<QString> von = Feldwert::Text(ab), bisText = Feldwert::Text(bis);
                    // The flag is raised but not taken back, and the dates are compared just when
                    // both fields accept their text.
                    abbrechen = abbrechen || (von && bisText && BisVorAb(*bisText, *von));
                });
    };
    bleibtVorAb(feld("txtBezugAb", 1), feld("txtBezugBis", 1));
    for (int i = 1; i <= 5; ++i)
        bleibtVorAb(feld("txtVorerkrankungAb", i), feld("txtVorerkrankungBis", i));
    for (const char* name : {"txtLetzterArbeitstagKrankengeld", "txtVollesEntgeltBis", "txtAnspruchInWochen"})
        connect(feld(U(name)), &OrvTextBox::Change, this, &frmArbeitsUndEntgeltbestaetigung::KrankengeldFreigabePruefen);
    for (int i = 0; i <= 1; ++i)
        connect(feld("txtBezug", i), &OrvTextBox::Change, this, &frmArbeitsUndEntgeltbestaetigung::KrankengeldFreigabePruefen);
    for (QRadioButton* o : {m_optArbeitsjahr, m_optKalenderjahr, m_optArbeitstage, m_optKalendertage})
        connect(o, &QRadioButton::clicked, this, &frmArbeitsUndEntgeltbestaetigung::KrankengeldFreigabePruefen);
    // The number chooses the confirmation: 0 is sick pay, 1 maternity pay.
    connect(m_cmdKrankengeld, &QPushButton::clicked, this, [this] { BestaetigungVormerken(0); });
    // A field of the page that begins or ends refusing its text (a refused key changes no text)
    // runs the page's rule too.
    for (OrvTextBox* f : m_fraKrankengeld->findChildren<OrvTextBox*>())
        connect(Verweigerungsmelder::Von(f), &Verweigerungsmelder::Geaendert, this,
                &frmArbeitsUndEntgeltbestaetigung::KrankengeldFreigabePruefen);

    // Maternity page.
    for (int i = 1; i <= 4; ++i) {
        OrvTextBox* ab = feld("txtUnterbrechungAb", i);
        OrvTextBox* bis = feld("txtUnterbrechungBis", i);
        zeileVerbinden(ab, bis, nullptr);
        connect(bis, &OrvTextBox::Validate, this,
                [ab, bis](bool& abbrechen) {
                    // The same pattern as for the order of dates: an interruption for which
                    // MehrAls200Tage() holds keeps the until-date from being accepted, provided
                    // both dates can be read.
                    const std::optional<QString> von = Feldwert::Text(ab), bisText = Feldwert::Text(bis);
                    abbrechen = abbrechen || (von && bisText && MehrAls200Tage(*bisText, *von));
                });
    }
    // The pay period behaves like a row without a value: its end is freed by its start.
    zeileVerbinden(feld(QStringLiteral("txtEntgeltVon")), feld(QStringLiteral("txtEntgeltBis")), nullptr);
    OrvTextBox* urlaubAb = feld(QStringLiteral("txtUrlaubAb"));
    OrvTextBox* urlaubBis = feld(QStringLiteral("txtUrlaubBis"));
    // Connected by hand and not through zeileVerbinden(), because the label has to follow the
    // field and because here an accepted, non-empty start is enough, whatever its year. The
    // button's rule runs first, so it is also run when the start is refused and the handler ends
    // early.
    connect(urlaubAb, &OrvTextBox::Change, this, [this, urlaubAb, urlaubBis] {
        WochengeldFreigabePruefen();
        const std::optional<QString> ab = Feldwert::Text(urlaubAb);
        if (!ab)
            return;
        const bool frei = !ab->isEmpty();
        urlaubBis->setEnabled(frei);
        m_lblUrlaubBis->setEnabled(frei);
    });
    // Every field the rule reads runs it, the pay period and the two rule options included: a
    // period made invalid afterwards must not leave the button enabled.
    for (const char* name : {"txtLetzterArbeitstagWochengeld", "txtEntgeltDreiMonate", "txtUrlaubBis", "txtBis(0)", "txtBis(1)",
                             "txtEntgeltVon", "txtEntgeltBis"})
        connect(feld(U(name)), &OrvTextBox::Change, this, &frmArbeitsUndEntgeltbestaetigung::WochengeldFreigabePruefen);
    // Unlike clicked, toggled also fires when the program changes the choice, as the reset does
    // with m_optGesetzlich.
    for (QRadioButton* o : {m_optGesetzlich, m_optVertraglich})
        connect(o, &QRadioButton::toggled, this, &frmArbeitsUndEntgeltbestaetigung::WochengeldFreigabePruefen);
    connect(m_cmdWochengeld, &QPushButton::clicked, this, [this] { BestaetigungVormerken(1); });
    for (OrvTextBox* f : m_fraWochengeld->findChildren<OrvTextBox*>())
        connect(Verweigerungsmelder::Von(f), &Verweigerungsmelder::Geaendert, this,
                &frmArbeitsUndEntgeltbestaetigung::WochengeldFreigabePruefen);

    // Hints.
    const auto hinweis = [this](QWidget* w, int n) { FeldHinweisSetzen(w, Hinweis(n)); };
    // The number chooses the text from Hinweis(); several controls may share one.
    for (QWidget* w : std::initializer_list<QWidget*>{m_cmdWeiter, m_optGesetzlich, m_optVertraglich, feld(QStringLiteral("txtProvision"))})
        hinweis(w, 0);
    hinweis(m_chkTrinkgeld, 1);
    hinweis(m_chkProvision, 1);
    hinweis(m_cmdKrankengeld, 2);
    hinweis(m_cmdWochengeld, 2);
    hinweis(m_optFuerKrankengeld, 3);
    hinweis(m_optFuerWochengeld, 3);
    hinweis(m_optKrankheit, 4);
    hinweis(m_optUnfall, 4);
    hinweis(feld("txtBis", 0), 9);
    hinweis(feld("txtBis", 1), 9);
    hinweis(feld(QStringLiteral("txtEntgeltBis")), 11);
    hinweis(feld(QStringLiteral("txtEntgeltVon")), 13);
    hinweis(feld(QStringLiteral("txtEntgeltDreiMonate")), 12);
    hinweis(feld(QStringLiteral("txtLetzterArbeitstagKrankengeld")), 14);
    hinweis(feld(QStringLiteral("txtLetzterArbeitstagWochengeld")), 14);
    hinweis(feld(QStringLiteral("txtSachbezug")), 16);
    hinweis(urlaubAb, 17);
    hinweis(urlaubBis, 17);
    hinweis(feld(QStringLiteral("txtVollesEntgeltBis")), 19);
    hinweis(feld("txtBezugAb", 0), 21);
}

void frmArbeitsUndEntgeltbestaetigung::HilfetextAnzeigen(int nummer)
{
    HinweisZeigen(Entgeltbestaetigung::Hinweis(nummer));
}

// Fills the list from the search text for gAbrechnungsmonat and gAbrechnungsjahr.
// DienstnehmerLaden() relies on its layout: the employee number is the row data, the employment
// number stands in column 2.
void frmArbeitsUndEntgeltbestaetigung::listeFuellen()
{
    QString text = m_txtZuname->txtText();
    basStammdaten::DNListeBeschaeftigungenFuellen(text, m_fgrDN, 0, uint8_t(gAbrechnungsmonat), gAbrechnungsjahr, false, false);
}

// Brings the window back to the empty search: purpose, pages, inputs and list. It runs whenever
// the search field receives the focus, and is called directly where that event cannot be counted
// on.
void frmArbeitsUndEntgeltbestaetigung::zuruecksetzen()
{
    const Feldfalle::GanzerSatz leeren("the confirmation emptied for the next employee");
    // Lets sucheFokussieren() see whether the focus event has already brought a reset.
    ++m_zuruecksetzungen;
    // Without the snapshot seiteVerwerfen() has nothing to compare, so the emptied window is left
    // without a question.
    m_seiteGeoeffnet.reset();
    // An exclusive group does not let its checked button be unchecked, so the exclusivity is
    // lifted while both options are cleared and restored afterwards.
    m_zweck->setExclusive(false);
    m_optFuerKrankengeld->setChecked(false);
    m_optFuerWochengeld->setChecked(false);
    m_zweck->setExclusive(true);
    m_optFuerKrankengeld->setEnabled(false);
    m_optFuerWochengeld->setEnabled(false);
    m_cmdKrankengeld->setEnabled(false);
    m_cmdWochengeld->setEnabled(false);
    m_tabBest->setTabEnabled(1, false);
    m_tabBest->setTabEnabled(2, false);
    // Each box whose text changes runs its own rule, as after a user's change.
    basSubAllg::TextfelderLeeren(this);
    // Options and check boxes are not text fields, so their starting values are set one by one:
    // sickness as the reason, statutory rule, tips and commission off.
    m_optKrankheit->setChecked(true);
    m_chkTrinkgeld->setChecked(false);
    m_chkProvision->setChecked(false);
    m_optGesetzlich->setChecked(true);
    m_cmdWeiter->setEnabled(false);
    // Called directly, because an empty search field reports no change when it is emptied again
    // and the list would keep its old rows.
    listeFuellen();
    HilfetextAnzeigen(20);
    basEingabe::FeldMarkieren(m_txtZuname->Text1());
}

// Takes the employee of the current row into m_auswahl and frees the two purposes. A row without
// an employee number, a failed read and an employment kind without a health insurer share the way
// at the end: back to an empty search. A list without rows leaves the window as it is.
void frmArbeitsUndEntgeltbestaetigung::DienstnehmerLaden()
{
    if (m_fgrDN->Rows() < 2)
        return;
    const int zeile = m_fgrDN->Row();
    const int dn = zeile >= 1 ? m_fgrDN->RowData(zeile).toInt() : 0;
    bool geladen = false;
    if (dn > 0) {
        // An empty column 2 gives 0, and then the employment number from gDNBeschaeftigungNummer
        // is used, if the table reaches as far as this employee. If it does not, the number stays
        // 0.
        uint8_t besch = uint8_t(vb::Val(m_fgrDN->TextMatrix(zeile, 2)));
        if (besch == 0 && size_t(dn) < gDNBeschaeftigungNummer.size())
            besch = gDNBeschaeftigungNummer[size_t(dn)];
        basLohn::MauszeigerSetzen(11);
        // Filled with the two numbers before the read, so that m_auswahl holds nothing of the
        // employee chosen before even if the read fails.
        m_auswahl = {};
        m_auswahl.dnNummer = int16_t(dn);
        m_auswahl.beschaeftigungNummer = besch;
        // Keeps the Change handler of the search field from searching for the name written here;
        // it has to be set back to 1 directly afterwards, or typing would no longer fill the list.
        m_geladen = 0;
        m_txtZuname->setText(basStammdaten::ZunameVorname(dn));
        m_geladen = 1;
        setWindowTitle(Entgeltbestaetigung::kTitelFuer + basStammdaten::DNNummerUndName(dn));
        // Draws the new name and title at once, before the read holds up the event loop.
        repaint();
        // An employee beyond the end of the table counts with the index 0.
        const uint8_t artIndex = size_t(dn) < gDNBeschaeftigungsart.size() ? gDNBeschaeftigungsart[size_t(dn)] : 0;
        // A failing read is reported and the window goes back to the search.
        geladen = basFehler::Abgesichert(Entgeltbestaetigung::kTitel, [&] {
            Datenbank db(gVerbindungOrdnerDB);
            m_auswahl = Entgeltbestaetigung::Laden(db, int16_t(dn), besch, gAbrechnungsjahr, artIndex);
        });
        basLohn::MauszeigerSetzen(0);
        // The return here is the one successful way out; everything below it leads back to the
        // search.
        if (geladen && !Entgeltbestaetigung::OhneKrankenkasse(m_auswahl.beschaeftigungsart)) {
            m_optFuerKrankengeld->setEnabled(true);
            m_optFuerWochengeld->setEnabled(true);
            m_optFuerKrankengeld->setFocus();
            return;
        }
        // A failed read has been reported already, so the message is for the employee who was read
        // but has no health insurer.
        if (geladen)
            vb::MsgBox(Entgeltbestaetigung::kOhneKrankenkasse, vb::vbCritical);
    }
    // Back to the search with a full reset.
    m_txtZuname->setText(QStringLiteral(" "));
    // On an input page the change of tabs already runs reiterGewaehlt(), which empties the search.
    if (m_tabBest->currentIndex() != 0)
        m_tabBest->setCurrentIndex(0);
    sucheFokussieren();
}

void frmArbeitsUndEntgeltbestaetigung::sucheFokussieren()
{
    // The search field's focus resets the window; where the focus was in it already (Enter in
    // it) or cannot move (the window is not active), the reset runs here.
    const int vorher = m_zuruecksetzungen;
    // The counter shows whether the focus event did the work: if it stood at 4 and is 5 after
    // setFocus(), the reset has run; if it is still 4, the reset is called here. Calling it in
    // both cases would fill the list twice.
    m_txtZuname->setFocus();
    if (m_zuruecksetzungen == vorher)
        zuruecksetzen();
}

// Shows the frame of the chosen tab and places the focus. The search tab ends in a full reset, so
// returning to it drops the inputs of both pages.
void frmArbeitsUndEntgeltbestaetigung::reiterGewaehlt(int reiter)
{
    // Changes of tab while the window is being built are ignored; the constructor sets up the
    // frames itself.
    if (!m_tabBest->isVisible())
        return;
    m_fraDienstnehmer->hide();
    m_fraKrankengeld->hide();
    m_fraWochengeld->hide();
    if (reiter == 1) {
        m_fraKrankengeld->show();
        m_optKrankheit->setFocus();
    } else if (reiter == 2) {
        m_fraWochengeld->show();
        // The employment kind is known only since DienstnehmerLaden(), so the label is chosen when
        // the page opens and not when it is built. The amount field takes its name in messages
        // from this label.
        m_lblEntgeltDreiMonate->setText(Entgeltbestaetigung::IstFreierDienstvertrag(m_auswahl.beschaeftigungsart)
                                            ? Entgeltbestaetigung::kLabelFreierDienstvertrag
                                            : Entgeltbestaetigung::kLabelBetrag);
        feld(QStringLiteral("txtLetzterArbeitstagWochengeld"))->setFocus();
    } else {
        m_fraDienstnehmer->show();
        m_txtZuname->setText(QString());
        sucheFokussieren();
    }
}

// Goes back without asking; callers that must ask do so before. The search tab was locked by
// "Weiter" and has to be freed before it can be chosen.
void frmArbeitsUndEntgeltbestaetigung::zurueckZurSuche()
{
    m_tabBest->setTabEnabled(0, true);
    // Choosing the tab that is already current sends no signal, so its handler is called directly
    // in that case.
    if (m_tabBest->currentIndex() == 0)
        reiterGewaehlt(0);
    else
        m_tabBest->setCurrentIndex(0);
}

// Collects the page as texts and switches, without judging them. The array positions equal the
// numbers in the field names: pay rows 0 to 3, partial pay 1 and 2, earlier illnesses 1 to 5, so
// position 0 of the last two groups is not filled here.
Entgeltbestaetigung::Krankengeld frmArbeitsUndEntgeltbestaetigung::KrankengeldEingaben() const
{
    Entgeltbestaetigung::Krankengeld k;
    // Only what the fields take (the actions and the buttons' rules check them first).
    const auto text = [this](const QString& name) { return gepruefterText(this, name); };
    k.krankheit = m_optKrankheit->isChecked();
    k.letzterArbeitstag = text(QStringLiteral("txtLetzterArbeitstagKrankengeld"));
    k.vollesEntgeltBis = text(QStringLiteral("txtVollesEntgeltBis"));
    k.trinkgeld = m_chkTrinkgeld->isChecked();
    k.provision = m_chkProvision->isChecked();
    k.provisionArt = text(QStringLiteral("txtProvision"));
    for (int i = 0; i < 4; ++i) {
        k.bezugAb[size_t(i)] = text(element("txtBezugAb", i));
        k.bezugBis[size_t(i)] = text(element("txtBezugBis", i));
        k.bezug[size_t(i)] = text(element("txtBezug", i));
    }
    for (int i = 1; i <= 2; ++i) {
        k.teilentgeltAb[size_t(i)] = text(element("txtTeilentgeltAb", i));
        k.teilentgeltBis[size_t(i)] = text(element("txtTeilentgeltBis", i));
        k.prozent[size_t(i)] = text(element("txtProzent", i));
    }
    for (int i = 1; i <= 5; ++i) {
        k.vorerkrankungAb[size_t(i)] = text(element("txtVorerkrankungAb", i));
        k.vorerkrankungBis[size_t(i)] = text(element("txtVorerkrankungBis", i));
    }
    k.anspruchInWochen = text(QStringLiteral("txtAnspruchInWochen"));
    k.arbeitsjahr = m_optArbeitsjahr->isChecked();
    k.kalenderjahr = m_optKalenderjahr->isChecked();
    k.arbeitstage = m_optArbeitstage->isChecked();
    k.kalendertage = m_optKalendertage->isChecked();
    return k;
}

// The counterpart for the maternity page. Interruptions use the positions 1 to 4, as their field
// names do; the two end dates of the claim to pay, numbered 0 and 1, go into bis0 and bis1.
Entgeltbestaetigung::Wochengeld frmArbeitsUndEntgeltbestaetigung::WochengeldEingaben() const
{
    Entgeltbestaetigung::Wochengeld w;
    // Only what the fields take (the actions and the buttons' rules check them first).
    const auto text = [this](const QString& name) { return gepruefterText(this, name); };
    w.letzterArbeitstag = text(QStringLiteral("txtLetzterArbeitstagWochengeld"));
    w.urlaubAb = text(QStringLiteral("txtUrlaubAb"));
    w.urlaubBis = text(QStringLiteral("txtUrlaubBis"));
    w.entgeltVon = text(QStringLiteral("txtEntgeltVon"));
    w.entgeltBis = text(QStringLiteral("txtEntgeltBis"));
    w.entgeltDreiMonate = text(QStringLiteral("txtEntgeltDreiMonate"));
    w.sachbezug = text(QStringLiteral("txtSachbezug"));
    w.sachbezugWeiter = m_chkSachbezuegeWeiter->isChecked();
    w.bis0 = text(element("txtBis", 0));
    w.bis1 = text(element("txtBis", 1));
    w.gesetzlich = m_optGesetzlich->isChecked();
    w.vertraglich = m_optVertraglich->isChecked();
    for (int i = 1; i <= 4; ++i) {
        w.unterbrechungAb[size_t(i)] = text(element("txtUnterbrechungAb", i));
        w.unterbrechungBis[size_t(i)] = text(element("txtUnterbrechungBis", i));
    }
    return w;
}

namespace {
// Whether every input field of a page takes its text: the buttons' rules read them all.
bool seiteAngenommen(const QWidget* seite)
{
    // Disabled fields are asked as well, so a refused text in a field that has been greyed since
    // still counts.
    for (const OrvTextBox* f : seite->findChildren<OrvTextBox*>())
        if (!Feldwert::Angenommen(f))
            return false;
    return true;
}
} // namespace

// Runs after changes of the inputs and once more before the notice is made. The question whether
// the page is accepted comes first for a second reason: KrankengeldEingaben() expects fields that
// take their text, and the "or" skips it when one does not.
void frmArbeitsUndEntgeltbestaetigung::KrankengeldFreigabePruefen()
{
    // While a field of the page does not take its text the button stays enabled: pressed, it names
    // the field (a grey button would not say why).
    m_cmdKrankengeld->setEnabled(!seiteAngenommen(m_fraKrankengeld)
                                 || Entgeltbestaetigung::KrankengeldFreigabe(KrankengeldEingaben(), gAbrechnungsjahr));
}

// The same rule for the maternity page, with the same order: the inputs are collected when no
// field refuses its text.
void frmArbeitsUndEntgeltbestaetigung::WochengeldFreigabePruefen()
{
    m_cmdWochengeld->setEnabled(!seiteAngenommen(m_fraWochengeld)
                                || Entgeltbestaetigung::WochengeldFreigabe(WochengeldEingaben(), gAbrechnungsjahr));
}

// Checks in steps from cheap to final: the fields, the page's rule, the trial copy, then reading,
// building and queuing. Up to the queued row a failure leaves the window and its texts as they
// are; after it the window closes.
void frmArbeitsUndEntgeltbestaetigung::BestaetigungVormerken(int art)
{
    using namespace Entgeltbestaetigung;
    const Art welche = art == 0 ? Art::Krankengeld : Art::Wochengeld;
    QPushButton* knopf = art == 0 ? m_cmdKrankengeld : m_cmdWochengeld;
    // A figure its field does not take goes into no notification: the field is named.
    if (!Feldwert::AllePruefen(this))
        return;
    // The rule once more on the inputs as they stand now.
    if (art == 0)
        KrankengeldFreigabePruefen();
    else
        WochengeldFreigabePruefen();
    // The button's state is the result of the rule. It can be trusted here because the fields have
    // been checked above: a button left enabled for a refused text does not get this far.
    if (!knopf->isEnabled())
        return;
    // The trial copy refuses before anything is built; the window stays as it is.
    if (!basFehler::Abgesichert(kTitel, [] { Datenausgabe::KopiePruefen(); }))
        return;
    // Disabled while the record is built, so a second press cannot queue the same confirmation
    // again.
    knopf->setEnabled(false);
    // Only the page of the notification chosen is read: the other one's fields may be hidden.
    const Krankengeld k = welche == Art::Krankengeld ? KrankengeldEingaben() : Krankengeld{};
    const Wochengeld w = welche == Art::Wochengeld ? WochengeldEingaben() : Wochengeld{};
    // The three steps share one guard: if reading the master data or building the record fails,
    // the row is not queued and the result is false.
    const bool vorgemerkt = basFehler::Abgesichert(kTitel, [&] {
        const Stammwerte s = StammwerteLesen(m_auswahl.dnNummer, m_auswahl.beschaeftigungNummer, m_auswahl.beschaeftigungsart);
        // The record length comes from gEldaSatzlaenge at the position of the notification's
        // group, so that table has to be loaded before.
        const QString satz = Satz(welche, k, w, m_auswahl, s, vb::Jetzt(), gEldaSatzlaenge[size_t(Gruppe(welche))]);
        Entgeltbestaetigung::ZeileVormerken(Ausgabezeile(welche, m_auswahl, s, satz, gOrdner, gBetrieb));
    });
    if (!vorgemerkt) {
        // Nothing was queued: the inputs stay and the button can be used again.
        knopf->setEnabled(true);
        return;
    }
    vb::MsgBox(kVorgemerkt, vb::vbInformation);
    m_seiteGeoeffnet.reset();  // made a notice: nothing typed goes with the window
    // Runs through closeEvent(), which asks nothing here because the snapshot has just been
    // dropped.
    close();
}

// Null on the search tab, which holds no inputs worth a question; seiteVerwerfen() relies on that.
QWidget* frmArbeitsUndEntgeltbestaetigung::offeneSeite() const
{
    switch (m_tabBest->currentIndex()) {
    case 1:
        return m_fraKrankengeld;
    case 2:
        return m_fraWochengeld;
    default:
        return nullptr;
    }
}

// Returns true when the page may be left: nothing was entered, or the clerk agreed to drop it. The
// text passed in completes the question, for instance "... verwerfen und das Fenster schließen?".
bool frmArbeitsUndEntgeltbestaetigung::seiteVerwerfen(const QString& danach)
{
    // Only "Meldung erstellen" keeps what the page holds: a page typed into (a text its field
    // refuses included) would go without a word. "Nein" keeps every text, the field refused, else
    // the one the clerk was in, in front.
    QWidget* seite = offeneSeite();
    // Three cases need no question: the search tab is open, no snapshot exists because of a reset
    // or a queued notice, or the page equals its snapshot. A text changed and then changed back
    // counts as unchanged.
    if (!seite || !m_seiteGeoeffnet || Eingabestand::Aufnehmen(seite) == *m_seiteGeoeffnet)
        return true;
    QWidget* zeigen = Feldwert::ErstesVerweigertes(seite);
    // The focus sits in the inner edit of an OrvTextBox, so the box is its parent. The comparison
    // with Text1() makes sure that it really is that edit; options and buttons on the page are
    // passed over.
    if (QWidget* fokus = QApplication::focusWidget(); !zeigen && fokus && seite->isAncestorOf(fokus))
        if (auto* f = qobject_cast<OrvTextBox*>(fokus->parentWidget()); f && f->Text1() == fokus)
            zeigen = f;
    // Neither a refused field nor one with the focus: the page's last working day, its first date,
    // is shown.
    if (!zeigen)
        zeigen = feld(seite == m_fraKrankengeld ? QStringLiteral("txtLetzterArbeitstagKrankengeld")
                                                : QStringLiteral("txtLetzterArbeitstagWochengeld"));
    return Feldwert::VerwerfenFragen(U("Die Arbeits- und Entgeltbestätigung ist noch nicht als Meldung erstellt. Wollen "
                                       "Sie sie verwerfen und %1?")
                                         .arg(danach),
                                     zeigen, Entgeltbestaetigung::kTitel);
}

void frmArbeitsUndEntgeltbestaetigung::closeEvent(QCloseEvent* e)
{
    // The close box, F4 and the program's end ask alike (Esc on a page goes back to the search,
    // which asks too); "Nein" keeps the window with every text.
    if (!seiteVerwerfen(QStringLiteral("das Fenster schließen"))) {
        // An ignored event keeps the window open; the base class is not asked, so nothing of its
        // closing work happens.
        e->ignore();
        return;
    }
    OrvFormular::closeEvent(e);
}

void frmArbeitsUndEntgeltbestaetigung::showEvent(QShowEvent* e)
{
    OrvFormular::showEvent(e);
    // The sickness page's three blocks of dates side by side need their width: the window (or its
    // sub-window) grows to its rows as far as the main window's area goes; beyond, the pages scroll.
    auto* unter = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Inside the main window's area the sub-window has to be resized, since its frame surrounds
    // this widget; alone, the window resizes itself.
    QWidget* aussen = unter ? static_cast<QWidget*>(unter) : this;
    // The pages scroll inside the tab control, so the window's rows ask for little: the largest
    // page's frame decides, with the room the window keeps around the tab control.
    QSize seite = m_fraKrankengeld->sizeHint().expandedTo(m_fraWochengeld->sizeHint());
    seite = seite.expandedTo(m_fraDienstnehmer->sizeHint());
    // The room around the tab control plus an allowance for its own bar and borders. A window of
    // 700 x 500 with a tab control of 680 x 440 and a bar 30 high gives 20 + 40 = 60 and 60 + 70 =
    // 130.
    const QSize rand = size() - m_tabBest->size() + QSize(40, m_tabBest->tabBar()->sizeHint().height() + 40);
    // Page and margin, at least the form's minimum size, plus the sub-window's frame. A page of
    // 900 x 600 with the margin 60 x 130 needs 960 x 730; a sub-window 10 wider and 30 higher than
    // its content makes that 970 x 760.
    QSize noetig = (seite + rand).expandedTo(Formularaufbau::Mindestgroesse(this)) + (aussen->size() - size());
    if (unter && unter->mdiArea())
        noetig = noetig.boundedTo(unter->mdiArea()->viewport()->size());
    // Takes the larger of the present and the needed size in each direction, so showing the window
    // again does not shrink one the user has enlarged.
    aussen->resize(aussen->size().expandedTo(noetig));
}

// Looks at key presses of widgets inside this window and passes the rest to the base class. An
// object that is not a widget becomes null in the cast and counts as not inside. Returning true
// ends the key's way, so the control itself does not see it.
bool frmArbeitsUndEntgeltbestaetigung::eventFilter(QObject* objekt, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && isAncestorOf(qobject_cast<QWidget*>(objekt))
        && tasteBehandeln(objekt, static_cast<QKeyEvent*>(e)))
        return true;
    return OrvFormular::eventFilter(objekt, e);
}

// Returns true when the key has been dealt with here; false leaves it to OrvFormular and the
// control.
bool frmArbeitsUndEntgeltbestaetigung::tasteBehandeln(QObject* objekt, QKeyEvent* e)
{
    // Combinations with Ctrl or Alt are left alone, so Alt+Down, for example, does not move the
    // list.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int taste = e->key();
    auto* w = qobject_cast<QWidget*>(objekt);
    // The key may arrive at the search box or at the edit inside it, so both are accepted.
    if (w && (w == m_txtZuname || m_txtZuname->isAncestorOf(w))) {
        // TastenNavigation() works with the VB key codes, so the four movement keys are
        // translated; 0 stands for a key that does not move the list. The focus stays in the
        // search field while the row changes.
        int code = taste == Qt::Key_Up         ? vb::vbKeyUp
                 : taste == Qt::Key_Down       ? vb::vbKeyDown
                 : taste == Qt::Key_PageUp     ? vb::vbKeyPageUp
                 : taste == Qt::Key_PageDown   ? vb::vbKeyPageDown
                                               : 0;
        if (code != 0) {
            basScrolllisten::TastenNavigation(m_fgrDN, code);
            return true;
        }
        // Enter loads the current row here. Taking the key at this point keeps it from moving to
        // the next field, as it does elsewhere in the window.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            DienstnehmerLaden();
            return true;
        }
        // Esc, F4, F1 and F10 as everywhere (OrvFormular).
    }
    if (taste == Qt::Key_Escape && !(e->modifiers() & Qt::ShiftModifier) && m_tabBest->currentIndex() != 0) {
        // "Abbrechen" is the clerk's own word to drop the page; Esc, a key pressed by habit, asks.
        if (seiteVerwerfen(U("zur Suche zurückkehren")))
            zurueckZurSuche();
        // Returned after "Nein" as well: on an input page Esc must not reach the base class, where
        // it closes the window.
        return true;
    }
    return false;
}
