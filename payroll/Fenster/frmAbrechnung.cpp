#include "payroll/Fenster/frmAbrechnung.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/VerwerfenFrage.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungBezug.h"
#include "payroll/AbrechnungHinweise.h"
#include "payroll/AbrechnungMonatsdaten.h"
#include "payroll/SonderzahlungsRegeln.h"
#include "payroll/basLohnzeilen.h"
#include "payroll/basSonderzahlungen.h"
#include "platform/Feldfalle.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QShowEvent>
#include <QTabBar>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <iterator>

using namespace AbrechnungsfensterRegeln;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The load greys the print page's month and firm: a text of theirs the clerk typed and the field
// refuses is named first, and no employee is loaded over it.
bool druckseiteGeprueft(OrvTextBox* monat, OrvTextBox* betrieb)
{
    return Feldwert::Pruefen({monat, betrieb});
}

frmAbrechnung::Lader& lader()
{
    static frmAbrechnung::Lader l;
    return l;
}

// The typed fields of the window and the fields of the run's state they stand for.
struct Bindung {
    const char* name;
    QString LohnlaufEingaben::*feld;
};
const Bindung kFelder[] = {
    {"txtGehalt", &LohnlaufEingaben::txtGehalt},
    {"txtAnzahlStunden", &LohnlaufEingaben::txtAnzahlStunden},
    {"txtTage", &LohnlaufEingaben::txtTage},
    {"txtUnbezahlterUrlaub", &LohnlaufEingaben::txtUnbezahlterUrlaub},
    {"txtTeilentgeltAngestelltePfl", &LohnlaufEingaben::txtTeilentgeltAngestelltePfl},
    {"txtTeilentgeltAngestellteFrei", &LohnlaufEingaben::txtTeilentgeltAngestellteFrei},
    {"txtTageTeilentgeltAngPfl", &LohnlaufEingaben::txtTageTeilentgeltAngPfl},
    {"txtTageTeilentgeltAngFrei", &LohnlaufEingaben::txtTageTeilentgeltAngFrei},
    {"txtNormalstunden", &LohnlaufEingaben::txtNormalstunden},
    {"txtBetragNormalstunden", &LohnlaufEingaben::txtBetragNormalstunden},
    {"txtUrlaubsentgelt", &LohnlaufEingaben::txtUrlaubsentgelt},
    {"txtBetragUrlaubsentgelt", &LohnlaufEingaben::txtBetragUrlaubsentgelt},
    {"txtKrankheit", &LohnlaufEingaben::txtKrankheit},
    {"txtBetragKrankheit", &LohnlaufEingaben::txtBetragKrankheit},
    {"txtUnfall", &LohnlaufEingaben::txtUnfall},
    {"txtBetragUnfall", &LohnlaufEingaben::txtBetragUnfall},
    {"txtArztBehörden", &LohnlaufEingaben::txtArztBehoerden},
    {"txtBetragArztBehörden", &LohnlaufEingaben::txtBetragArztBehoerden},
    {"txtSchlechtwetter", &LohnlaufEingaben::txtSchlechtwetter},
    {"txtBetragSchlechtwetter", &LohnlaufEingaben::txtBetragSchlechtwetter},
    {"txtDiffSchlechtwetter", &LohnlaufEingaben::txtDiffSchlechtwetter},
    {"txtBetragDiffSchlechtwetter", &LohnlaufEingaben::txtBetragDiffSchlechtwetter},
    {"txtZeitausgleichVerrechnen", &LohnlaufEingaben::txtZeitausgleichVerrechnen},
    {"txtBetragZeitausgleichVerrechnen", &LohnlaufEingaben::txtBetragZeitausgleichVerrechnen},
    {"txtÜb50", &LohnlaufEingaben::txtUeb50},
    {"txtÜb100pfl", &LohnlaufEingaben::txtUeb100pfl},
    {"txtÜb100frei", &LohnlaufEingaben::txtUeb100frei},
    {"txtÜbSonstige", &LohnlaufEingaben::txtUebSonstige},
    {"txtMehrarbeit", &LohnlaufEingaben::txtMehrarbeit},
    {"txtSVBemessungVorher", &LohnlaufEingaben::txtSVBemessungVorher},
    {"txtNachzahlungenVergleichssummen", &LohnlaufEingaben::txtNachzahlungenVergleichssummen},
    {"txtAuslandstätigkeitBis1Monat", &LohnlaufEingaben::txtAuslandstaetigkeitBis1Monat},
    {"txtAuslandstätigkeitÜber1Monat", &LohnlaufEingaben::txtAuslandstaetigkeitUeber1Monat},
    {"txtTageAuslandstätigkeit", &LohnlaufEingaben::txtTageAuslandstaetigkeit},
    {"txtPar3Abs15", &LohnlaufEingaben::txtPar3Abs15},
    {"txtÜbrigePar3", &LohnlaufEingaben::txtUebrigePar3},
    {"txtSZAuslandstätigkeit", &LohnlaufEingaben::txtSZAuslandstaetigkeit},
    {"txtKrankenscheingebühren", &LohnlaufEingaben::txtKrankenscheingebuehren},
    {"txtEcardGebühren", &LohnlaufEingaben::txtEcardGebuehren},
    {"txtALVRückverrechnung2007", &LohnlaufEingaben::txtALVRueckverrechnung2007},
    {"txtMitteilungenUrlaub", &LohnlaufEingaben::txtMitteilungenUrlaub},
    {"txtMitteilungenÜbStdMehrarbeit", &LohnlaufEingaben::txtMitteilungenUebStdMehrarbeit},
    {"txtMitteilungenZeitausgleich", &LohnlaufEingaben::txtMitteilungenZeitausgleich},
    {"txtUZ", &LohnlaufEingaben::txtUZ},
    {"txtWR", &LohnlaufEingaben::txtWR},
    {"txtSonstigeSZ", &LohnlaufEingaben::txtSonstigeSZ},
    {"txtTextSonstigeSZ", &LohnlaufEingaben::txtTextSonstigeSZ},
    {"txtUrlaubsablöse", &LohnlaufEingaben::txtUrlaubsabloese},
    {"txtJubiläumsgeld", &LohnlaufEingaben::txtJubilaeumsgeld},
    {"txtEinmaligePrämie", &LohnlaufEingaben::txtEinmaligePraemie},
    {"txtAkontoSZ", &LohnlaufEingaben::txtAkontoSZ},
    {"txtJahressechstel", &LohnlaufEingaben::txtJahressechstel},
    {"txtSZDurchschnitt", &LohnlaufEingaben::txtSZDurchschnitt},
    {"txtDurchschnittMitSZ", &LohnlaufEingaben::txtDurchschnittMitSZ},
    {"txtUrlaubsentschädigung", &LohnlaufEingaben::txtUrlaubsentschaedigung},
    {"txtSZAnteilUE", &LohnlaufEingaben::txtSZAnteilUE},
    {"txtKündigungsentschädigung", &LohnlaufEingaben::txtKuendigungsentschaedigung},
    {"txtSZAnteilKÜ", &LohnlaufEingaben::txtSZAnteilKUe},
    {"txtBeginnAnspruchUE", &LohnlaufEingaben::txtBeginnAnspruchUE},
    {"txtEndeAnspruchUE", &LohnlaufEingaben::txtEndeAnspruchUE},
    {"txtWerktage", &LohnlaufEingaben::txtWerktage},
    {"txtBeginnAnspruchKÜ", &LohnlaufEingaben::txtBeginnAnspruchKUe},
    {"txtEndeAnspruchKÜ", &LohnlaufEingaben::txtEndeAnspruchKUe},
    {"txtSZAnteilInsolvenz", &LohnlaufEingaben::txtSZAnteilInsolvenz},
    {"txtFreiwilligeAbfindung", &LohnlaufEingaben::txtFreiwilligeAbfindung},
    {"txtDiensterfindung", &LohnlaufEingaben::txtDiensterfindung},
    {"txtAbfertigung", &LohnlaufEingaben::txtAbfertigung},
    {"txtLohnsteuerprozentAbfertigung", &LohnlaufEingaben::txtLohnsteuerprozentAbfertigung},
    {"txtJahresviertel", &LohnlaufEingaben::txtJahresviertel},
    {"txtMitarbeitervorsorgebeitrag", &LohnlaufEingaben::txtMitarbeitervorsorgebeitrag},
    {"txtÜb200pfl", &LohnlaufEingaben::txtUeb200pfl},
    {"txtÜb200frei", &LohnlaufEingaben::txtUeb200frei},
    {"txtMehrarbeitTZ", &LohnlaufEingaben::txtMehrarbeitTZ},
    {"txtÜberstundenpauschalePflichtig", &LohnlaufEingaben::txtUeberstundenpauschalePflichtig},
    {"txtÜberstundenpauschaleFrei", &LohnlaufEingaben::txtUeberstundenpauschaleFrei},
    {"txtTeilentgelt50Pflichtig", &LohnlaufEingaben::txtTeilentgelt50Pflichtig},
    {"txtBetragTeilentgelt50Pflichtig", &LohnlaufEingaben::txtBetragTeilentgelt50Pflichtig},
    {"txtGewerkschaft", &LohnlaufEingaben::txtGewerkschaft},
    {"txtBRU", &LohnlaufEingaben::txtBRU},
};
struct Kaestchen {
    const char* name;
    bool LohnlaufEingaben::*feld;
};
const Kaestchen kKaestchen[] = {
    {"chkSonstigeÜberstunden", &LohnlaufEingaben::chkSonstigeUeberstunden},
    {"chkUmfang", &LohnlaufEingaben::chkUmfang},
    {"chkSonstigeSZSVPflichtig", &LohnlaufEingaben::chkSonstigeSZSVPflichtig},
    {"chkUrlaubsentschädigungSVFrei", &LohnlaufEingaben::chkUrlaubsentschaedigungSVFrei},
    {"chkLohnsteuerautomatikAbfertigung", &LohnlaufEingaben::chkLohnsteuerautomatikAbfertigung},
    {"chkAbänderungErmöglichen", &LohnlaufEingaben::chkAbaenderungErmoeglichen},
    {"chkSVPar3Ziff15", &LohnlaufEingaben::chkSVPar3Ziff15},
    {"chkSVPflichtigParagraph3", &LohnlaufEingaben::chkSVPflichtigParagraph3},
    {"optNachzahlungen", &LohnlaufEingaben::optNachzahlungen},
    {"optNachzahlungenVergleich", &LohnlaufEingaben::optNachzahlungenVergleich},
    {"optNachzahlungenInsolvenz", &LohnlaufEingaben::optNachzahlungenInsolvenz},
};

} // namespace

// Along the object parents: unlike QWidget::isAncestorOf it does not stop at a window of its own.
bool frmAbrechnung::liegtIn(const QObject* o, const QWidget* w)
{
    for (; o && w; o = o->parent())
        if (o == w)
            return true;
    return false;
}

void frmAbrechnung::DienstnehmerLadenSetzen(Lader l) { lader() = std::move(l); }

frmAbrechnung::frmAbrechnung(Dienste dienste, QWidget* eltern)
    : frmAbrechnung(std::move(dienste), Lohnlaufregeln::Ab072008, eltern)
{
}

frmAbrechnung::frmAbrechnung(Dienste dienste, const Lohnlaufregeln& regeln, QWidget* eltern)
    : OrvFormular(eltern), m_dienste(std::move(dienste))
{
    z.mRegeln = regeln;
    aufbauen();
    // The pick list lies over the entry frames of page 0 (below the choice), in front of them.
    fgrDN->setParent(fraSeite1);
    fraSeite1->installEventFilter(this);
    setWindowTitle(U("Lohn-/Gehaltsabrechnung"));
    bezugVerbinden();
    verbinden();
    druckVerbinden();
    sonderzahlungenVerbinden();
    ladenUndTastenVerbinden();
    speichernVerbinden();
    groesseBestimmen();

    // Opening.
    z.mEreignisseAktiv = 0;
    z.mBetrieb = gBetrieb;
    if (gBetrieb != 0) {
        txtBetrieb->setVisible(false);
        lblBetrieb->setVisible(false);
    }
    gAbrechnungOffen = -1;
    w.mSicherungshinweisZaehler = 10;
    if (m_dienste.monatsmenueFreigeben)
        m_dienste.monatsmenueFreigeben(false);
    if (m_dienste.monatswechselAnmelden)
        m_dienste.monatswechselAnmelden([this](int16_t monat) {
            lblMonat->setText(QStringLiteral("%1/%2").arg(int(monat), 2, 10, QLatin1Char('0')).arg(gAbrechnungsjahr));
            AbgerechneteDN(monat);
        });
    w.mKostenstellenAktiv = KostenstellenAktiv(gBetrieb) ? -1 : 0;
    w.mAnzahlAktiveDN = AktiveDNZaehlen();
    FormularZuruecksetzen();
    // The sole-earner reason carries the child amounts from 2004 on; the e-card fee exists from 2005.
    if (auto* c = findChild<QCheckBox*>(QStringLiteral("chkAlleinverdiener")))
        c->setText(AlleinverdienerText(gAbrechnungsjahr));
    setzeSichtbar(U("txtEcardGebühren"), EcardFeldSichtbar(gAbrechnungsjahr));
    AufrollungsrahmenEinrichten();
    if (Sondervariante() == u'1' || (z.mRegeln.ALVRueckverrechnungIm2007 && gAbrechnungsjahr == 2007))
        setzeSichtbar(U("fraALVRückverrechnung2007"), true);
    const Ueberstundentexte t = UeberstundenTexte(gAbrechnungsjahr);
    if (auto* l = findChild<QLabel*>(U("lblHinweiseÜberstunden")))
        l->setText(t.hinweis);
    if (auto* c = findChild<QCheckBox*>(U("chkSonstigeÜberstunden")))
        c->setText(t.sonstige);
    z.mEreignisseAktiv = 1;
    txtZuname->setFocus();
}

frmAbrechnung::~frmAbrechnung()
{
    if (m_dienste.monatswechselAnmelden)
        m_dienste.monatswechselAnmelden({});
    if (m_dienste.monatsmenueFreigeben)
        m_dienste.monatsmenueFreigeben(true);
    gAbrechnungOffen = 0;
}

uint8_t frmAbrechnung::HilfeKapitel() const { return AbrechnungHinweise::kHilfeKapitel; }

void frmAbrechnung::closeEvent(QCloseEvent* e)
{
    // The batch print of stored slips must run to its end.
    if (w.mNachdruckModus == 2) {
        e->ignore();
        return;
    }
    // F4, the close box and the program's end ask alike before a changed run goes; "Nein" keeps
    // every text and the window open.
    if (!laufVerwerfen(QStringLiteral("die Lohn-/Gehaltsabrechnung schließen"))) {
        e->ignore();
        return;
    }
    if (m_dienste.monatswechselAnmelden)
        m_dienste.monatswechselAnmelden({});
    if (m_dienste.monatsmenueFreigeben)
        m_dienste.monatsmenueFreigeben(true);
    gAbrechnungOffen = 0;
    OrvFormular::closeEvent(e);
}

void frmAbrechnung::Aktiviert()
{
    // Only an input field the step chose: a page change while the box was up may leave the
    // window's focus on its tab row.
    QWidget* w = focusWidget();
    if (w && isAncestorOf(w) && w->isVisible() && w->isEnabled() && qobject_cast<OrvTextBox*>(w->parentWidget()))
        LetztesSteuerelement = w;
    OrvFormular::Aktiviert();
}

void frmAbrechnung::showEvent(QShowEvent* e)
{
    OrvFormular::showEvent(e);
    // The window opens with the focus in the name field: its focus rules run once on the first
    // showing (the activation that gives it the focus reports no focus change of the field).
    listePlatzieren();
    if (!m_gezeigt) {
        m_gezeigt = true;
        hilfeboxEinpassen();
        zunameFokus();
        // The activation gives the focus back to the control of the last hint: the name field.
        LetztesSteuerelement = txtZuname->Text1();
        txtZuname->setFocus();
    }
}

QWidget* frmAbrechnung::steuerelement(const QString& name) const { return findChild<QWidget*>(name); }

void frmAbrechnung::setzeAktiv(const QString& name, bool an)
{
    if (QWidget* s = steuerelement(name))
        s->setEnabled(an);
}

void frmAbrechnung::setzeSichtbar(const QString& name, bool an)
{
    if (QWidget* s = steuerelement(name))
        s->setVisible(an);
}

void frmAbrechnung::fokus(const QString& name)
{
    if (QWidget* s = steuerelement(name))
        s->setFocus();
}

void frmAbrechnung::verbinden()
{
    // The clerk's two day fields show their hint but leave the text unselected, the cursor at its end.
    const QString ohneMarkieren[] = {QStringLiteral("txtTageTeilentgeltAngPfl"), QStringLiteral("txtTageTeilentgeltAngFrei")};
    for (OrvTextBox* feld : findChildren<OrvTextBox*>()) {
        basNET::FilterEinhaengen(feld);
        if (feld == txtZuname)
            continue;
        if (std::find(std::begin(ohneMarkieren), std::end(ohneMarkieren), feld->objectName()) != std::end(ohneMarkieren))
            connect(feld, &OrvTextBox::GotFocus, this, [feld] { feld->Text1()->end(false); });
        else
            connect(feld, &OrvTextBox::GotFocus, this, [feld] { basEingabe::FeldMarkieren(feld->Text1()); });
    }
    connect(txtZuname, &OrvTextBox::GotFocus, this, &frmAbrechnung::zunameFokus);
    connect(txtZuname, &OrvTextBox::Change, this, [this] {
        if (z.mEreignisseAktiv == 1 && !(z.mDNNummer > 0) && z.mLadenLaeuft != -1)
            DienstnehmerlisteFuellen(txtZuname->Text(), ListeAlle);
    });
    connect(txtZuname, &OrvTextBox::LostFocus, this, [this] { zunameVerlassen(QApplication::focusWidget()); });
    connect(cmdAngestellte, &QPushButton::clicked, this, [this] { DienstnehmerlisteFuellen(QString(), ListeAngestellte); });
    connect(cmdArbeiter, &QPushButton::clicked, this, [this] { DienstnehmerlisteFuellen(QString(), ListeArbeiter); });
    connect(cmdDNNummer, &QPushButton::clicked, this, [this] { DienstnehmerlisteFuellen(QString(), ListeNummer); });
    connect(cmdAndererDN, &QPushButton::clicked, this, [this] { andererDienstnehmer(); });
    OrvTextBox::AlsAbbruchKennzeichnen(cmdAndererDN);
    connect(fgrDN, &vb::FlexGrid::DblClick, this, [this] {
        if (fgrDN->Rows() > fgrDN->FixedRows() && druckseiteGeprueft(txtMonat, txtBetrieb)) {
            z.mDNNummer = fgrDN->RowData(fgrDN->Row()).toInt();
            DienstnehmerLaden();
        }
    });
    connect(tabAbr, &QTabWidget::currentChanged, this, &frmAbrechnung::seiteGewechselt);
    // A click on a locked page and a click into the name field of a loaded run reach the window.
    tabAbr->findChild<QTabBar*>()->installEventFilter(this);
    txtZuname->Text1()->installEventFilter(this);
    // The focus stop behind a pay-type line: an empty line sends the focus back to its number (the
    // transfer of a typed line into the grid belongs to the pay-type entry).
    if (auto* steuerung = findChild<OrvTextBox*>(QStringLiteral("txtSteuerung")))
        connect(steuerung, &OrvTextBox::GotFocus, this, [this] {
            auto* lohnart = findChild<OrvTextBox*>(QStringLiteral("txtLohnart"));
            const std::optional<QString> nummer = lohnart ? Feldwert::Text(lohnart) : std::nullopt;
            if (nummer && nummer->isEmpty())
                lohnart->setFocus();
        });
    if (auto* c = findChild<QCheckBox*>(QStringLiteral("chkLstNeuberechnungOhneStammdatenAenderungen")))
        connect(c, &QCheckBox::clicked, this, [this] {
            // The box is a re-roll reason like the others: the list is computed anew.
            LohnsteuerAufrollen();
            HilfetextAnzeigen(86, 0);
        });
}

void frmAbrechnung::listePlatzieren()
{
    const QWidget* oben = findChild<QWidget*>(QStringLiteral("fraBezugUndLohnarten"));
    const QWidget* unten = findChild<QWidget*>(QStringLiteral("fraStunden"));
    if (!oben || !unten)
        return;
    fgrDN->setGeometry(oben->geometry().united(unten->geometry()));
    fgrDN->raise();
}

bool frmAbrechnung::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == fraSeite1 && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show))
        listePlatzieren();
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // A click into the name field of a loaded run asks for another employee, as its button does.
        if (m_laufGeladen && z.mEreignisseAktiv == 1 && txtZuname->isEnabled() && liegtIn(objekt, txtZuname)) {
            andererDienstnehmer();
            return true;
        }
        auto* reiter = qobject_cast<QTabBar*>(objekt);
        if (reiter && reiter == tabAbr->findChild<QTabBar*>()) {
            const int seite = reiter->tabAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            if (seite >= 0 && !reiter->isTabEnabled(seite) && m_laufGeladen && w.mNachdruckModus == 0
                && std::find(SonderzahlungsRegeln::kGesperrteSeiten.begin(), SonderzahlungsRegeln::kGesperrteSeiten.end(), seite)
                       != SonderzahlungsRegeln::kGesperrteSeiten.end()) {
                gesperrteSeiteGeklickt(seite);
                return true;
            }
        }
    }
    // The name field of a loaded run shows whose run it is: a key typed there changes no letter.
    if (e->type() == QEvent::KeyPress && m_laufGeladen && liegtIn(objekt, txtZuname)) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool zeichen = !k->text().isEmpty() && k->text().at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (zeichen || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->matches(QKeySequence::Paste)
            || k->matches(QKeySequence::Cut))
            return true;
    }
    if (e->type() == QEvent::FocusIn && objekt->isWidgetType()) {
        // The hint of the control (or of the compound control it is part of).
        for (QObject* o = objekt; o && o != this; o = o->parent()) {
            const QString name = o->objectName();
            if (name.isEmpty() || name == QLatin1String("chkLstNeuberechnungOhneStammdatenAenderungen"))
                continue;
            int nummer = 0;
            uint8_t thema = 0;
            if (!AbrechnungHinweise::HinweisVon(name, nummer, thema))
                continue;
            if (name.startsWith(QLatin1String("txtEinbehalte("))) {
                const int element = name.mid(14, name.size() - 15).toInt();
                nummer = AbrechnungHinweise::EinbehaltHinweis(element, z.mExekution != 0);
            }
            HilfetextAnzeigen(nummer, thema);
            break;
        }
    }
    if (e->type() == QEvent::KeyPress && z.mEreignisseAktiv == 1 && liegtIn(objekt, txtZuname)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) {
            int code = 0;
            switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: code = vb::vbKeyReturn; break;
            case Qt::Key_Up: code = vb::vbKeyUp; break;
            case Qt::Key_Down: code = vb::vbKeyDown; break;
            case Qt::Key_PageUp: code = vb::vbKeyPageUp; break;
            case Qt::Key_PageDown: code = vb::vbKeyPageDown; break;
            default: break;
            }
            if (code != 0 && zunameTaste(code))
                return true;
        }
    }
    if (e->type() == QEvent::KeyPress && z.mEreignisseAktiv == 1 && liegtIn(objekt, this)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && abrechnungTaste(objekt, vb::KeyCodeAusTaste(k)))
            return true;
    }
    return OrvFormular::eventFilter(objekt, e);
}

bool frmAbrechnung::zunameTaste(int keyCode)
{
    if (keyCode == vb::vbKeyReturn) {
        if (z.mDNNummer > 0)
            return false;
        DienstnehmerSuchen();
        return true;
    }
    if (!fgrDN->isVisible() || fgrDN->Rows() <= fgrDN->FixedRows())
        return false;
    int code = keyCode;
    basScrolllisten::TastenNavigation(fgrDN, code);
    return true;
}

// ---- Employee choice -----------------------------------------------------------------------

// The name field's focus moves nothing of the record: a loaded run stays as it is (the steps
// below drop it, after their question); without one the choice is offered afresh.
void frmAbrechnung::zunameFokus()
{
    if (m_laufGeladen || z.mLadenLaeuft != 0 || z.mEreignisseAktiv == 0)
        return;
    namensfeldVorbereiten();
}

void frmAbrechnung::namensfeldVorbereiten()
{
    basLohn::MauszeigerSetzen(0);
    txtZuname->setFocusPolicy(Qt::StrongFocus);
    txtZuname->Text1()->setFocusPolicy(Qt::StrongFocus);
    cmdAngestellte->setEnabled(true);
    cmdArbeiter->setEnabled(true);
    cmdDNNummer->setEnabled(true);
    fgrDN->setEnabled(true);
    tabAbr->setTabEnabled(5, true);
    HilfetextAnzeigen(73, 0);
    const int betrieb = z.mBetrieb >= 0 && z.mBetrieb < kFirmenzeilen ? z.mBetrieb : 0;
    setWindowTitle(QStringLiteral("Firma: ") + gFirmenname[betrieb]);
    DienstnehmerlisteFuellen(QString(), ListeAlle);
    basEingabe::FeldMarkieren(txtZuname->Text1());
}

void frmAbrechnung::namensfeldSperren()
{
    // Neither Tab nor a click puts the focus into the name of a loaded run: the field and its
    // inner line both leave the chain (a click asks for another employee instead).
    txtZuname->setFocusPolicy(Qt::NoFocus);
    txtZuname->Text1()->setFocusPolicy(Qt::NoFocus);
}

// ---- The record's state and steps ------------------------------------------------------------

Eingabestand frmAbrechnung::laufEingaben() const
{
    // The run's entries: not the choice (name, pick lists) nor the page of stored runs.
    return Eingabestand::Aufnehmen(this, {txtZuname, fgrDN, findChild<vb::FlexGrid*>(QStringLiteral("fgrLohnart")),
                                          fgrVorgemerkt, tabAbr->widget(5)});
}

frmAbrechnung::Satzstand frmAbrechnung::Stand() const
{
    if (!m_laufGeladen)
        return Satzstand::Leer;
    return m_geladenerStand && laufEingaben() == *m_geladenerStand ? Satzstand::Geladen : Satzstand::Geaendert;
}

QList<QWidget*> frmAbrechnung::Schluesselfelder() const { return {txtZuname}; }

QString frmAbrechnung::GeladenerSchluessel() const { return m_laufGeladen && z.mDNNummer > 0 ? QString::number(z.mDNNummer) : QString(); }

void frmAbrechnung::neuBeginnen()
{
    // Whatever a field holds goes with the run: it is not checked on the way to the name field.
    const OrvTextBox::Abbruch abbruch;
    FormularZuruecksetzen();
    namensfeldVorbereiten();
    txtZuname->setFocus();
    // A question answered before: the activation coming back gives the focus to the name field,
    // not to the control the emptied window had moved it to.
    LetztesSteuerelement = txtZuname->Text1();
}

bool frmAbrechnung::laufVerwerfen(const QString& danach)
{
    if (Stand() != Satzstand::Geaendert)
        return true;
    const int n = z.mDNNummer;
    const QString wer = n > 0 && n < int(gDNZuname.size())
                            ? QStringLiteral(" des Dienstnehmers %1 %2 %3").arg(n).arg(gDNZuname[size_t(n)], gDNVorname[size_t(n)])
                            : QString();
    const QString frage =
        QStringLiteral("Die Eingaben zur Abrechnung%1 sind noch nicht gespeichert. Wollen Sie sie verwerfen und %2?").arg(wer, danach);
    return Feldwert::VerwerfenFragen(frage, Feldwert::ErstesVerweigertes(this), QStringLiteral("Lohn-/Gehaltsabrechnung"));
}

void frmAbrechnung::andererDienstnehmer()
{
    if (laufVerwerfen(QStringLiteral("einen anderen Dienstnehmer wählen")))
        neuBeginnen();
}

void frmAbrechnung::zunameVerlassen(QWidget* neu)
{
    if (!neu || z.mDNNummer != 0 || z.mEreignisseAktiv == 0 || z.mLadenLaeuft != 0)
        return;
    // Leaving for the list or its buttons keeps the choice open; anything else in the window takes
    // the selected employee. A focus outside the window (another window) takes nothing. Going to the
    // page of stored runs keeps it open as well: its list is one of the controls that keep the
    // choice, but a click on the page's tab gives the focus to the tab row first, and the page's
    // access key to the page's first control.
    if (!liegtIn(neu, this))
        return;
    const QWidget* bleiben[] = {fgrDN, txtZuname, fgrVorgemerkt, cmdAngestellte, cmdArbeiter, cmdDNNummer,
                                tabAbr->findChild<QTabBar*>(), tabAbr->widget(5)};
    for (const QWidget* b : bleiben)
        if (liegtIn(neu, b))
            return;
    DienstnehmerSuchen();
}

void frmAbrechnung::DienstnehmerlisteFuellen(QString suchtext, int art)
{
    const Dienstnehmerliste liste =
        AbrechnungsfensterRegeln::DienstnehmerlisteFuellen(suchtext, art, z.mBetrieb, z.mMonat, z.mAbgerechnet);
    basScrolllisten::ListeVorbereiten(fgrDN, -1);
    for (const Listenzeile& zeile : liste.zeilen) {
        fgrDN->AddItem(zeile.spalten.join(u'\t'));
        fgrDN->setRowData(fgrDN->Rows() - 1, zeile.nummer);
    }
    fgrDN->setVisible(true);
    basScrolllisten::ListeAbschliessen(fgrDN, liste.zeilen.empty() ? 0 : 1);
    if (liste.auswahl > 0) {
        const int zeile = liste.auswahl;
        fgrDN->Auswahl(zeile, fgrDN->Cols() - 1, zeile, 0);
        if (zeile > 23)
            fgrDN->setTopRow(zeile - 1);
    }
}

void frmAbrechnung::DienstnehmerSuchen()
{
    if (fgrDN->Rows() <= fgrDN->FixedRows()) {
        vb::MsgBox(QStringLiteral("Dienstnehmer ") + txtZuname->Text()
                       + QStringLiteral(" unter den aktuellen Dienstnehmern nicht vorgefunden "),
                   vb::vbCritical);
        txtZuname->setText(QString());
        txtZuname->setFocus();
        return;
    }
    if (!druckseiteGeprueft(txtMonat, txtBetrieb))
        return;
    z.mDNNummer = fgrDN->RowData(fgrDN->Row()).toInt();
    DienstnehmerLaden();
}

void frmAbrechnung::DienstnehmerLaden()
{
    const Feldfalle::GanzerSatz laden("the run window loads an employee");
    if (lader()) {
        lader()(*this);
        // Loaded: the run is the record, as the load showed it. Refused or abandoned (the load
        // said why): the window starts anew at once, whenever its focus comes back.
        if (z.mDNNummer > 0) {
            m_laufGeladen = true;
            namensfeldSperren();
            m_geladenerStand = laufEingaben();
        } else {
            neuBeginnen();
        }
        return;
    }
    // Until the employee load is registered the hand-over shows the chosen employee as the load
    // will: the list gives way to the entry fields; nothing of his data is read, so the pages that
    // compute (2 and 4) stay closed.
    const int n = z.mDNNummer;
    z.mLadenLaeuft = -1;
    z.mZunameErsterFokus = -1;
    z.mEreignisseAktiv = 0;
    basScrolllisten::ListeVorbereiten(fgrDN, -1);
    fgrDN->setVisible(false);
    cmdAngestellte->setEnabled(false);
    cmdArbeiter->setEnabled(false);
    cmdDNNummer->setEnabled(false);
    cmdAndererDN->setEnabled(true);
    txtZuname->setText(gDNZuname[n] + u' ' + gDNVorname[n]);
    const int betrieb = z.mBetrieb >= 0 && z.mBetrieb < kFirmenzeilen ? z.mBetrieb : 0;
    setWindowTitle(QStringLiteral("Firma: ") + gFirmenname[betrieb] + QStringLiteral(", DN: ") + gDNZuname[n] + u' '
                   + gDNVorname[n]);
    lblMonat->setText(QStringLiteral("%1/%2").arg(z.mMonat, 2, 10, QLatin1Char('0')).arg(gAbrechnungsjahr));
    for (const char* f : {"fraBezug", "fraStunden", "fraLohnarten"})
        setzeAktiv(U(f), true);
    tabAbr->setTabEnabled(5, false);
    setzeSichtbar(QStringLiteral("pic"), true);
    z.mEreignisseAktiv = 1;
    z.mLadenLaeuft = 0;
    m_laufGeladen = true;
    namensfeldSperren();
    m_geladenerStand = laufEingaben();
    fokus(QStringLiteral("txtGehalt"));
}

void frmAbrechnung::KrankenscheingebuehrenZaehlen()
{
    basFehler::Abgesichert(QString(), [this] {
        Datenbank db(gVerbindungOrdnerDB);
        z.mKrankenscheingebuehren = AbrechnungMonatsdaten::KrankenscheingebuehrenZaehlen(db, z.mMonat);
        // Counted for the month only while the transfer is on; otherwise the load asks again.
        if (AbrechnungMonatsdaten::KrankenscheingebuehrenUebernehmen())
            z.mKrankenscheinMonat = z.mMonat;
    });
}

void frmAbrechnung::AbgerechneteDN(int monat)
{
    basFehler::Abgesichert(QString(), [this, monat] {
        Datenbank db(gVerbindungOrdnerDB);
        z.mAbgerechnet = AbrechnungMonatsdaten::AbgerechneteDN(db, monat);
        w.mAbgerechnetMonat = monat;
    });
}

// ---- Reset -------------------------------------------------------------------------------

void frmAbrechnung::FormularZuruecksetzen()
{
    const Feldfalle::GanzerSatz leeren("the run window emptied for the next employee");
    m_laufGeladen = false;
    m_geladenerStand.reset();
    basScrolllisten::ListeVorbereiten(fgrLohnarten, -1);
    for (int i = 0; i < 10; ++i)
        fgrLohnarten->AddItem(QString());
    fgrLohnarten->setTextMatrix(10, 1, QStringLiteral("G E S A M T:"));
    basScrolllisten::ListeAbschliessen(fgrLohnarten, 0);
    fgrDN->raise();
    KostenstellenAusblenden();
    w.mNachdruckModus = 0;
    // No slip of the employee before may be stored with the next one.
    z.mDruck = {};
    m_lohnzettel = {};
    findChild<QCheckBox*>(U("chkSonstigeÜberstunden"))->setChecked(false);
    fraSeite1->setVisible(true);
    z.mEreignisseAktiv = 0;
    basLohn::MauszeigerSetzen(0);
    setzeAktiv(QStringLiteral("txtTageTeilentgeltArbeiter"), false);
    setzeAktiv(QStringLiteral("lblTageTeilentgeltArbeiter"), false);
    seiteWaehlen(0);
    for (const char* c : {"chkAbänderungErmöglichen", "chkSVPar3Ziff15"})
        if (auto* k = findChild<QCheckBox*>(U(c)))
            k->setChecked(false);
    tabAbr->setTabEnabled(5, true);
    setzeAktiv(QStringLiteral("chkSVPar3Ziff15"), true);
    setzeAktiv(QStringLiteral("txtPar3Abs15"), true);
    setzeAktiv(Arrayname(QStringLiteral("txtTextEinbehalt"), 5), true);
    setzeAktiv(Arrayname(QStringLiteral("txtEinbehalte"), 5), true);
    if (z.mProbeabrechnung == 0)
        cmdDrucken->setText(U("&Drucken und Speichern"));
    basScrolllisten::ListeVorbereiten(fgrVorgemerkt, -1);
    basScrolllisten::ListeAbschliessen(fgrVorgemerkt, 0);
    for (int s = 1; s <= 4; ++s)
        tabAbr->setTabEnabled(s, false);
    findChild<QRadioButton*>(U("optMonatsabrechnungLöschen"))->setChecked(true);
    setzeAktiv(QStringLiteral("txtAnzahlStunden"), false);
    findChild<QCheckBox*>(QStringLiteral("chkLohnsteuerautomatikAbfertigung"))->setChecked(false);
    auto* umfang = findChild<QCheckBox*>(QStringLiteral("chkUmfang"));
    umfang->setText(U("nur SZ abrechnen"));
    lblInfoSZ->setVisible(false);
    setzeAktiv(QStringLiteral("txtAkontoSZ"), false);
    SVBemessungVorherFreigeben(false);
    tabAbr->setTabEnabled(0, true);
    fgrDN->setVisible(true);
    setzeAktiv(U("cmdLöschen"), false);
    umfang->setEnabled(true);
    umfang->setChecked(false);
    findChild<QCheckBox*>(QStringLiteral("chkSVPflichtigParagraph3"))->setChecked(false);
    setzeAktiv(U("txtTageAuslandstätigkeit"), false);
    setzeAktiv(U("txtUrlaubsablöse"), true);
    setzeAktiv(U("txtEinmaligePrämie"), true);
    findChild<QCheckBox*>(QStringLiteral("chkSonstigeSZSVPflichtig"))->setChecked(true);
    findChild<QCheckBox*>(U("chkUrlaubsentschädigungSVFrei"))->setChecked(false);
    cmdAndererDN->setEnabled(false);
    findChild<QLabel*>(QStringLiteral("lblLohnsteuerAufrollung"))->setText(QString());
    for (const char* f : {"fraBezug", "fraLohnarten", "fraStunden"})
        setzeAktiv(U(f), false);
    setzeAktiv(QStringLiteral("txtUrlaubsentgelt"), true);
    basSubAllg::TextfelderLeeren(this);
    for (const char* f : {"txtMehrarbeit", "lblMehrarbeit", "txtMehrarbeitTZ", "lblMehrarbeitTZ"})
        setzeAktiv(U(f), false);
    for (const char* c : {"chkPendlerfreibetrag", "chkFreibetragsbescheid", "chkAlleinverdiener", "chkKircheGewerkschaft",
                          "chkLstNeuberechnungOhneStammdatenAenderungen", "chkSchwankungen"})
        findChild<QCheckBox*>(U(c))->setChecked(false);
    z.mMonat = gAbrechnungsmonat;
    lblMonat->setText(Monatstext(z.mMonat, gAbrechnungsjahr));
    if (w.mAbgerechnetMonat != z.mMonat)
        AbgerechneteDN(z.mMonat);
    txtMonat->setText(QString::number(z.mMonat));
    z.mDNNummer = 0;
    bezugZuruecksetzen();
    z.mEreignisseAktiv = 1;
}

// ---- Hints -------------------------------------------------------------------------------

void frmAbrechnung::HilfetextAnzeigen(int nummer, uint8_t thema)
{
    const AbrechnungHinweise::Hilfestelle h = AbrechnungHinweise::HilfestelleFuer(tabAbr->currentIndex(), thema);
    QString text = Hinweistext;
    AbrechnungHinweise::Text(nummer, w.mKostenstellenAktiv == -1, text, gAbrechnungsjahr, gAbrechnungsmonat);
    HinweisZeigen(text);
    m_hilfeThema = h.thema;
    m_hilfeAbschnitt = h.abschnitt;
}

// ---- Binding -----------------------------------------------------------------------------

bool frmAbrechnung::EingabenLesen()
{
    // A field that does not take its text gives the run nothing: its entry keeps what the run last
    // took, and the answer says so (a change handler then leaves everything as it is; an action has
    // pointed at the field before it reads).
    bool alle = true;
    const auto lesen = [&alle](OrvTextBox* f, QString& ziel) {
        if (!Feldwert::Angenommen(f)) {
            alle = false;
            return;
        }
        ziel = f->Text();
    };
    for (const Bindung& b : kFelder)
        if (auto* f = findChild<OrvTextBox*>(U(b.name)))
            lesen(f, z.*(b.feld));
    for (const Kaestchen& k : kKaestchen) {
        if (auto* c = findChild<QCheckBox*>(U(k.name)))
            z.*(k.feld) = c->isChecked();
        else if (auto* o = findChild<QRadioButton*>(U(k.name)))
            z.*(k.feld) = o->isChecked();
    }
    for (int i = 0; i < 6; ++i) {
        if (auto* f = Arrayelement<OrvTextBox>(this, QStringLiteral("txtEinbehalte"), i))
            lesen(f, z.txtEinbehalte[i]);
        if (auto* f = Arrayelement<OrvTextBox>(this, QStringLiteral("txtTextEinbehalt"), i))
            lesen(f, z.txtTextEinbehalt[i]);
    }
    for (int i = 0; i < 2; ++i)
        if (auto* f = Arrayelement<OrvTextBox>(this, QStringLiteral("txtSVEinbehalten"), i))
            lesen(f, z.txtSVEinbehalten[i]);
    for (int i = 0; i < 3; ++i)
        if (auto* f = findChild<OrvTextBox*>(QStringLiteral("txtBetragSachbezug") + QString::number(i)))
            lesen(f, z.txtBetragSachbezug[i]);
    lesen(findChild<OrvTextBox*>(QStringLiteral("txtTageTeilentgeltArbeiter")), w.txtTageTeilentgeltArbeiter);
    w.chkKircheGewerkschaft = findChild<QCheckBox*>(QStringLiteral("chkKircheGewerkschaft"))->isChecked();
    // Read during a page change, when page 1 is already out of view: whether the panel is open,
    // not whether it is on screen.
    w.kostenstellenSichtbar = !steuerelement(QStringLiteral("fraKostenstellen"))->isHidden();
    z.tabAbr = tabAbr->currentIndex();
    bezugLesen();
    return alle;
}

void frmAbrechnung::EingabenZeigen()
{
    const int bereit = z.mEreignisseAktiv;
    z.mEreignisseAktiv = 0;
    // A field that does not take its text keeps it as typed: the run has nothing of it to show.
    for (const Bindung& b : kFelder)
        if (auto* f = findChild<OrvTextBox*>(U(b.name)); f && Feldwert::Angenommen(f))
            if (f->Text() != z.*(b.feld))
                f->setText(z.*(b.feld));
    for (const Kaestchen& k : kKaestchen) {
        if (auto* c = findChild<QCheckBox*>(U(k.name)))
            c->setChecked(z.*(k.feld));
        else if (auto* o = findChild<QRadioButton*>(U(k.name)))
            o->setChecked(z.*(k.feld));
    }
    for (int i = 0; i < 6; ++i)
        if (auto* f = Arrayelement<OrvTextBox>(this, QStringLiteral("txtEinbehalte"), i); f && Feldwert::Angenommen(f))
            f->setText(z.txtEinbehalte[i]);
    if (auto* f = Arrayelement<OrvTextBox>(this, QStringLiteral("txtSVEinbehalten"), 0); f && Feldwert::Angenommen(f))
        f->setText(z.txtSVEinbehalten[0]);
    findChild<QCheckBox*>(QStringLiteral("chkKircheGewerkschaft"))->setChecked(w.chkKircheGewerkschaft);
    automatischZeigen();
    bezugZeigen();
    z.mEreignisseAktiv = bereit;
}

void frmAbrechnung::automatischZeigen()
{
    auto* automatisch = findChild<QLabel*>(QStringLiteral("lblAutomatisch"));
    if (!automatisch)
        return;
    // A run that has given the note no caption yet leaves the window's own.
    if (!z.lblAutomatisch.isEmpty())
        automatisch->setText(z.lblAutomatisch);
    automatisch->setVisible(z.lblAutomatischSichtbar);
}

// ---- AbrechnungDienste -------------------------------------------------------------------

int frmAbrechnung::Meldung(const QString& text, int stil) { return vb::MsgBox(text, stil); }

// The intake and the automatic special payments need the folder values the employee load hands
// over (z.ordnerwerte); without a loaded employee there is nothing to take over.
bool frmAbrechnung::EingabenUebernehmen()
{
    // The result page writes the overtime message just before its intake, once its checks that
    // may stop the page change have passed; the field shows it with the taken-over values.
    if (z.mEingabenPruefen == -1)
        z.txtMitteilungenUebStdMehrarbeit = AbrechnungBezug::UeberstundenTextErstellen(z);
    if (!z.ordnerwerte)
        return false;
    return basLohnzeilen::EingabenUebernehmen(z, *this);
}

void frmAbrechnung::UZWRAutomatischAbrechnen()
{
    if (z.ordnerwerte)
        basSonderzahlungen::UZWRAutomatischAbrechnen(z);
}


int frmAbrechnung::DNBeschaeftigungsart(int dnNummer) const
{
    return dnNummer >= 0 && dnNummer < int(gDNBeschaeftigungsart.size()) ? gDNBeschaeftigungsart[dnNummer] : 0;
}
