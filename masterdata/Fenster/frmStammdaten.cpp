// The employee window's frame: load, keys, the employee list and the choice of an employee,
// locking and clearing, the print selection and the shared machinery of its fields.
#include "masterdata/Fenster/frmStammdaten.h"
#include "help/Programmbeschreibung.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/VerwerfenFrage.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basLohnFormular.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/StammdatenArten.h"
#include "masterdata/StammdatenFensterlisten.h"
#include "masterdata/StammdatenHinweise.h"
#include "masterdata/StammdatenLaden.h"
#include "masterdata/StammdatenRegeln.h"
#include "masterdata/StammdatenVorgaben.h"
#include "masterdata/StammdatenVorsorge.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/Feldfalle.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The tabs of tabStammdaten.
enum Reiter : int { kSV = 0, kSteuern = 1, kDiverses = 2, kEinbehalte = 3, kSZ = 4, kLehrling = 5, kMeldungen = 6,
                    kNotizen = 7, kBeschaeftigungsart = 8, kDienstnehmer = 9, kDruck = 10 };

const char* const kAenderungsgruende[] = {
    "07, Zuname", "10, Vorname", "11, Titel", "12, Geschlecht", "13, Staatsangehörigkeit", "14, Landeskennzeichen",
    "15, Postleitzahl", "16, Ort", "17, Strasse", "19, SV-Gruppe", "22, Zugehörigkeit", "23, geringfügige Beschäftigung",
    "24, Tätigkeit", "25, gesetzliche Grundlage", "28, Beziehung zu Dienstgeber", "29, Beteiligung", "30, Lehrzeit von",
    "31, Lehrzeit bis", "34, Bezug", "35, Sachbezug", "38, Beschäftigungszeit", "42, Nebenbeiträge(AKU,WB,EF,IE...)",
    "43, Beschäftigungsort", "53, fallweise Beschäftigung", "54, Ende 1. Lehrjahr", "55, Bauarbeiter-Urlaubskasse",
    "66, Mitarbeiter-Vorsorgebeitrag - AB"};

bool liegtIn(const QObject* objekt, const QWidget* w)
{
    auto* o = qobject_cast<const QWidget*>(objekt);
    return o && w && (o == w || w->isAncestorOf(o));
}

// Whether a key changes a line's text: a character, deleting, pasting, cutting, undoing.
bool aendertText(const QKeyEvent* k)
{
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
        return true;
    for (QKeySequence::StandardKey s : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo})
        if (k->matches(s))
            return true;
    const QString t = k->text();
    return !t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

frmStammdaten::frmStammdaten(QWidget* eltern) : OrvFormular(eltern)
{
    Austrittstag.assign(kDNAnzahl, 0);
    aufbauen();
    felderVerbinden();
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdLoeschen, &QPushButton::clicked, this, [this] { cmdLoeschen_Click(); });
    laden();
}

frmStammdaten::~frmStammdaten() = default;

// ---- Opening and load.

bool frmStammdaten::VorFormLoad(QString& Fehlermeldung)
{
    if (!basFehler::Abgesichert(windowTitle(), [this] { ArbeitsstaettenEinlesen(); }))
        return false;
    if (!mArbeitsstaetten.isEmpty())
        return true;
    Fehlermeldung = U("Bevor Sie Dienstnehmerstammdaten erfassen können müssen Sie unter 'Neubeginn' - 'Arbeitsstätten' "
                      "mindestens eine Arbeitsstätte erfasst haben.");
    return false;
}

void frmStammdaten::ArbeitsstaettenEinlesen()
{
    mArbeitsstaetten.clear();
    comArbeitsstaette->clear();
    for (const clsArbeitsstaette& a : ArbeitsstaettenLesen()) {
        mArbeitsstaetten.insert(QStringLiteral("ID") + QString::number(a.ID()), a);
        comArbeitsstaette->addItem(a.PLZ() + u' ' + a.Ort(), a.ID());
    }
    // No workplace is chosen until the employee's is loaded or the firm's default is proposed.
    comArbeitsstaette->setCurrentIndex(-1);
}

void frmStammdaten::laden()
{
    EreignisseAktiv = 0;
    ErsteAktivierung = 1;
    StandardBetrieb = uint8_t(StammdatenRegeln::StandardBetrieb(gBetrieb));
    if (gBetrieb != 0) {
        chkZeigen[2]->setText(QStringLiteral("nur aktuellen Betrieb ") + QString::number(gBetrieb));
    } else {
        chkZeigen[2]->setChecked(false);
        chkZeigen[2]->setEnabled(false);
    }
    KostenstellenAktiv = gFirmenEinstellungen[1].mid(1, 1) == QLatin1String("1") ? -1 : 0;
    chkSteuern[7]->setText(QStringLiteral("Zulagen über ") + basLohn::BetragFormatieren(double(gFreibetragZulagen[0])) + QStringLiteral(" frei"));
    basScrolllisten::ListeVorbereiten(fgrUnterbrechungen, 0);
    tabKrk->setCurrentIndex(0);
    tabKrk->setTabEnabled(1, false);

    basScrolllisten::ListeVorbereiten(fgrLohnart, -1);
    for (int n = 1; n <= 59; ++n)
        if (!gLohnartBezeichnung[n].isEmpty()) {
            fgrLohnart->AddItem(vb::Format(n, QStringLiteral("00")) + u'\t' + gLohnartBezeichnung[n]);
            fgrLohnart->setRowData(fgrLohnart->Rows() - 1, n);
        }
    basScrolllisten::ListeAbschliessen(fgrLohnart, 0);
    basScrolllisten::ListeVorbereiten(fgrVorhandeneKostenstellen, -1);
    for (int n = 1; n < int(gKostenstellen.size()) && n <= 9999; ++n)
        if (!gKostenstellen[n].isEmpty()) {
            fgrVorhandeneKostenstellen->AddItem(QString::number(n) + u'\t' + gKostenstellen[n]);
            fgrVorhandeneKostenstellen->setRowData(fgrVorhandeneKostenstellen->Rows() - 1, n);
        }
    basScrolllisten::ListeAbschliessen(fgrVorhandeneKostenstellen, 0);

    Austrittstag = StammdatenRegeln::AustrittstageErmitteln();
    fgrZugehoerigkeit->raise();
    tabStammdaten->setTabVisible(kDienstnehmer, false);

    basScrolllisten::ListeVorbereiten(fgrBeschaeftigungsarten, -1);
    for (int k = 1; k <= gSVGruppenAnzahl && k < int(gSVGruppenZeile.size()); ++k)
        if (!gSVGruppenZeile[k].isEmpty()) {
            fgrBeschaeftigungsarten->AddItem(vb::Format(k, QStringLiteral("00")) + u'\t' + gSVGruppenZeile[k]);
            fgrBeschaeftigungsarten->setRowData(fgrBeschaeftigungsarten->Rows() - 1, k);
        }
    basScrolllisten::ListeAbschliessen(fgrBeschaeftigungsarten, 1);
    basScrolllisten::SpalteAnTextAnpassen(fgrBeschaeftigungsarten, 1);
    AustrittsgruendeAnzeigen();
    AenderungsgruendeAnzeigen();
    basScrolllisten::ListeVorbereiten(fgrKostenstellen, 0);
    chkNotizenDrucken->setVisible(gProgrammversion.section(u'.', 0, 0).toInt() > 2005);

    AvisoUebernahmeLaeuft = false;
    EreignisseAktiv = 1;
    m_geladen = true;
    FormularZuruecksetzen(-1);
}

void frmStammdaten::AenderungsgruendeAnzeigen()
{
    basScrolllisten::ListeVorbereiten(fgrAenderungsgruende, -1);
    for (const char* g : kAenderungsgruende)
        fgrAenderungsgruende->AddItem(U(g) + QStringLiteral("\tNein"));
    basScrolllisten::ListeAbschliessen(fgrAenderungsgruende, 0);
}

void frmStammdaten::AustrittsgruendeAnzeigen()
{
    basScrolllisten::ListeVorbereiten(fgrGruende, -1);
    int letzter = int(gAustrittsgruende.size()) - 1;
    while (letzter > 0 && gAustrittsgruende[size_t(letzter)].isEmpty())
        --letzter;
    for (int i = 1; i <= letzter; ++i)
        fgrGruende->AddItem(gAustrittsgruende[size_t(i)] + u'\t');
    if (Austrittsgrund != 0 && Austrittsgrund < fgrGruende->Rows())
        fgrGruende->setTextMatrix(Austrittsgrund, 1, QStringLiteral("Ja"));
    basScrolllisten::ListeAbschliessen(fgrGruende, 0);
}

void frmStammdaten::schliessen()
{
    // Inside the main window the sub-window around the window closes (and unloads it).
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void frmStammdaten::closeEvent(QCloseEvent* e)
{
    if (DruckLaeuft == -1) {
        e->ignore();
        return;
    }
    if (!AenderungenKlaeren()) {
        e->ignore();
        return;
    }
    // A figure shown from the help pane goes with the window.
    if (gGrafikOffen == -1)
        Programmbeschreibung::GrafikEntladen();
    OrvFormular::closeEvent(e);
}

// ---- An employee changed and not saved.

Eingabestand frmStammdaten::eingabestand() const
{
    // The pick lists, the list of employees and the print page hold no input of the employee.
    return Eingabestand::Aufnehmen(this, {tabStammdaten->widget(kBeschaeftigungsart), tabStammdaten->widget(kDienstnehmer),
                                          tabStammdaten->widget(kDruck), fgrGruende, fgrAenderungsgruende, fgrKrankenkassen,
                                          m_fraZeige, txtDNNummer});
}

bool frmStammdaten::Geaendert() const
{
    return Bearbeitungsmodus != 0 && m_geladenerStand && eingabestand() != *m_geladenerStand;
}

bool frmStammdaten::AenderungenKlaeren()
{
    if (Bearbeitungsmodus == 0 && m_satz.Leer())
        return true;
    if (Geaendert()) {
        // A new employee is named as typed; a loaded one as he was loaded, under his own number.
        QString getippt;
        for (OrvTextBox* name : {txtZuname, txtVorname})
            if (const std::optional<QString> t = Feldwert::Text(name); t && !t->isEmpty())
                getippt += u' ' + *t;
        // A field that does not take its text is named first: "Ja" cannot save past it.
        switch (Feldwert::SpeichernFragen(StammdatenSatz::Frage(m_satz, getippt), Feldwert::ErstesVerweigertes(this))) {
        case vb::vbYes:
            // Saved, the window starts anew; a check that stops the save keeps every text.
            cmdOK_Click();
            return Bearbeitungsmodus == 0;
        case vb::vbNo:
            break;
        default:
            return false;
        }
    }
    // The answer acts now, not when the focus comes back after the box.
    Verwerfen();
    return true;
}

void frmStammdaten::Verwerfen()
{
    NeuBeginnen();
}

void frmStammdaten::NeuBeginnen()
{
    FormularZuruecksetzen(-1);
}

// ---- Hints.

void frmStammdaten::HilfetextAnzeigen(int nummer, int abschnitt, int thema)
{
    if (thema == 0) {
        const int reiter = tabStammdaten->currentIndex();
        if (reiter >= 1 && reiter <= 5) {
            abschnitt = reiter + 1;
        } else if (reiter == kMeldungen) {
            abschnitt = 1;
            thema = tabKrk->currentIndex() == 2 ? 14 : tabKrk->currentIndex() == 3 ? 15 : 13;
        } else if (reiter == kNotizen) {
            thema = 10;
        } else if (reiter == kBeschaeftigungsart) {
            thema = 4;
        }
    }
    m_hilfeAbschnitt = uint8_t(abschnitt);
    m_hilfeThema = uint8_t(thema);
    HinweisZeigen(StammdatenHinweise::Hinweis(nummer));
}

void frmStammdaten::hinweisVerbinden(OrvTextBox* feld, int nummer, int abschnitt, int thema)
{
    connect(feld, &OrvTextBox::GotFocus, this, [this, nummer, abschnitt, thema] { HilfetextAnzeigen(nummer, abschnitt, thema); });
}

void frmStammdaten::hinweisVerbinden(QWidget* w, int nummer, int abschnitt, int thema)
{
    // Plain controls: their focus is seen by the window's event filter.
    w->setProperty("Hinweis", QVariantList{nummer, abschnitt, thema});
}

// ---- Keys.

QWidget* frmStammdaten::fokusZiel() const
{
    QWidget* w = QApplication::focusWidget();
    for (QWidget* p = w; p && p != this; p = p->parentWidget())
        if (qobject_cast<OrvTextBox*>(p))
            return p;
    return w;
}

bool frmStammdaten::fokusGingAn(const QWidget* steuerelement) const
{
    return liegtIn(QApplication::focusWidget(), steuerelement);
}

bool frmStammdaten::eventFilter(QObject* objekt, QEvent* e)
{
    // The "X" of the e-card frame closes it.
    if (objekt == lblEcardSchliessen && e->type() == QEvent::MouseButtonRelease) {
        ecardRahmenSchliessen();
        return true;
    }
    // How the kind field is left decides whether its rules may wait (beschaeftigungsartVerlassen).
    if (e->type() == QEvent::FocusOut && txtBeschaeftigungsart && objekt == txtBeschaeftigungsart->Text1())
        ArtVerlassenGrund = static_cast<QFocusEvent*>(e)->reason();
    // A click into "DN-Nr." while an employee is in the window is the clerk's way in: the focus the
    // click gave went back at once (nummerfeldBekommtFokus), and the step asks now.
    if (m_geladen && e->type() == QEvent::MouseButtonPress && Bearbeitungsmodus != 0 && EreignisseAktiv == 1
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && liegtIn(objekt, txtDNNummer)) {
        nummerfeldGewaehlt();
        return true;
    }
    // A key that would change "DN-Nr." while an employee is in the window never relabels him: he is
    // given up first, and the key goes into the emptied field (or nowhere: he stays).
    if (m_geladen && e->type() == QEvent::KeyPress && Bearbeitungsmodus != 0 && EreignisseAktiv == 1
        && objekt == txtDNNummer->Text1() && aendertText(static_cast<QKeyEvent*>(e)))
        return !nummerfeldGewaehlt();
    if (m_geladen && (e->type() == QEvent::KeyPress || e->type() == QEvent::FocusIn) && liegtIn(objekt, this)) {
        if (e->type() == QEvent::FocusIn) {
            for (auto* w = qobject_cast<QWidget*>(objekt); w && w != this; w = w->parentWidget()) {
                const QVariant h = w->property("Hinweis");
                if (h.isValid()) {
                    const QVariantList l = h.toList();
                    HilfetextAnzeigen(l.value(0).toInt(), l.value(1).toInt(), l.value(2).toInt());
                    break;
                }
            }
        } else if (objekt == QApplication::focusWidget()) {
            auto* k = static_cast<QKeyEvent*>(e);
            // The characters that separate the parts of the stored record are refused everywhere.
            const QString t = k->text();
            if (t.size() == 1 && (t == QLatin1String("#") || t == QLatin1String("<") || t == QLatin1String(">") || t.at(0) == QChar(0xA7)))
                return true;
            const int shift = k->modifiers().testFlag(Qt::ShiftModifier) ? vb::vbShiftMask : 0;
            if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && formKeyDown(objekt, vb::KeyCodeAusTaste(k), shift))
                return true;
        }
    }
    return OrvFormular::eventFilter(objekt, e);
}

// Tab from the last control of a page goes on to "&Speichern" (or "&Abbrechen (ESC)"), not round
// to the number field, whose focus clears the window for the next employee.
bool frmStammdaten::focusNextPrevChild(bool next)
{
    QWidget* jetzt = QApplication::focusWidget();
    if (next && jetzt && tabStammdaten->currentWidget() && tabStammdaten->currentWidget()->isAncestorOf(jetzt)) {
        QWidget* w = jetzt->nextInFocusChain();
        while (w && w != jetzt && !(w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && isAncestorOf(w)))
            w = w->nextInFocusChain();
        if (w && w != jetzt && !tabStammdaten->isAncestorOf(w)) {
            QPushButton* knopf = cmdOK->isEnabled() && (cmdOK->focusPolicy() & Qt::TabFocus) ? cmdOK : cmdAbbrechen;
            knopf->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Tab or Shift+Tab into "DN-Nr." while an employee is in the window starts anew: asked before
    // the focus moves; staying keeps the focus where it is.
    if (Bearbeitungsmodus != 0 && EreignisseAktiv == 1)
        if (QWidget* ziel = tabZiel(next); ziel && liegtIn(ziel, txtDNNummer)) {
            nummerfeldGewaehlt();
            return true;
        }
    return OrvFormular::focusNextPrevChild(next);
}

bool frmStammdaten::formKeyDown(QObject* objekt, int keyCode, int shift)
{
    if (EreignisseAktiv == 0)
        return false;
    HilfeAusNummernfeld = 0;
    const bool imNummernfeld = liegtIn(objekt, txtDNNummer);
    const bool listeAktiv = tabStammdaten->isTabVisible(kDienstnehmer) && fgrDN->Rows() > fgrDN->FixedRows();
    // A number the field does not take (a refused key stands in it) loads nobody, with the list
    // shown or not; the field says why.
    if (imNummernfeld && (keyCode == vb::vbKeyReturn || (keyCode == vb::vbKeyTab && !shift))
        && !Feldwert::Pruefen(txtDNNummer))
        return true;
    // The list keys of the number field and of the list itself.
    if ((imNummernfeld && listeAktiv) || liegtIn(objekt, fgrDN)) {
        if (keyCode == vb::vbKeyUp || keyCode == vb::vbKeyDown || keyCode == vb::vbKeyPageUp || keyCode == vb::vbKeyPageDown
            || keyCode == vb::vbKeyReturn || (keyCode == vb::vbKeyTab && !shift)) {
            int code = keyCode;
            DNListeTaste(code);
            return code == 0;
        }
    }
    // The surname field's list keys while no number is typed and no existing employee is shown (a
    // number its field does not take is typed).
    const std::optional<QString> nummerText = Feldwert::Text(txtDNNummer);
    if (liegtIn(objekt, txtZuname) && nummerText && nummerText->isEmpty() && Bearbeitungsmodus != 1 && listeAktiv) {
        if (keyCode == vb::vbKeyUp && fgrDN->Row() <= fgrDN->FixedRows()) {
            FormularZuruecksetzen(-1);
            return true;
        }
        if (keyCode == vb::vbKeyUp || keyCode == vb::vbKeyDown || keyCode == vb::vbKeyPageUp || keyCode == vb::vbKeyPageDown
            || keyCode == vb::vbKeyReturn) {
            int code = keyCode;
            DNListeTaste(code);
            return code == 0;
        }
    }
    switch (keyCode) {
    case vb::vbKeyReturn: {
        const QObject* ohne[] = {txtNotizen, fgrDN, fgrAenderungsgruende, fgrKostenstellen, fgrBeschaeftigungsarten,
                                 fgrKrankenkassen, fgrUnterbrechungen};
        for (const QObject* w : ohne)
            if (liegtIn(objekt, static_cast<const QWidget*>(w)))
                return false;
        basSubAllg::TasteSenden(vb::vbKeyTab, 0);
        return true;
    }
    case vb::vbKeyEscape:
        if (imNummernfeld || !QApplication::focusWidget()) {
            schliessen();
        } else if (!liegtIn(objekt, txtMitarbeitervorsorgebeitragAb)) {
            // The window starts anew, which discards the edit whatever a field holds: a changed
            // employee only after the question, whose answer empties the window at once.
            const OrvTextBox::Abbruch abbruch;
            AenderungenKlaeren();
        }
        return true;
    case vb::vbKeyF1:
        if (imNummernfeld) {
            basLohn::HilfeUmschalten(this, Hinweistext, HilfeKapitel(), HilfeAbschnitt(), HilfeThema());
            HilfeAusNummernfeld = -1;
            return true;
        }
        return false;  // the window's help toggle
    case vb::vbKeyF1 + 3:  // F4
        schliessen();
        return true;
    case vb::vbKeyF1 + 4:  // F5
        if (imNummernfeld) {
            // The number proposed takes the place of the employee in the window: he is given up first.
            if (Bearbeitungsmodus != 0 && !nummerfeldGewaehlt())
                return true;
            // A number the clerk typed and the field refuses stays as typed: the box names it.
            if (!Feldwert::Pruefen(txtDNNummer))
                return true;
            ErsteFreieDNNummer();
            // Without a free number the typed one stays: not loaded while the field does not take it.
            if (!Feldwert::Pruefen(txtDNNummer))
                return true;
            DienstnehmerLaden();
            if (Bearbeitungsmodus != 0)
                txtZuname->setFocus();
            return true;
        }
        if (liegtIn(objekt, txtKostenstelleNummer)) {
            fgrVorhandeneKostenstellen->setVisible(true);
            fgrVorhandeneKostenstellen->raise();
            return false;
        }
        if (liegtIn(objekt, txtStaat)) {
            staatentabelleOeffnen();
            return true;
        }
        return false;
    case vb::vbKeyF1 + 5:  // F6
        AusgeschiedeneAnzeigen = uint8_t((AusgeschiedeneAnzeigen + 1) % 3);
        if (imNummernfeld)
            DNListeAnzeigen(QString());
        return false;
    case vb::vbKeyF1 + 6:  // F7
        if (fraEcard->isVisible()) {
            ecardPartnerUebernehmen();
            return true;
        }
        return false;
    case vb::vbKeyF1 + 7:  // F8
        if (liegtIn(objekt, txtZuname))
            avisoOeffnen();
        return false;
    case vb::vbKeyF1 + 10:  // F11
        AlleEintritteAnzeigen = AlleEintritteAnzeigen == 0 ? int16_t(-1) : int16_t(0);
        if (imNummernfeld)
            DNListeAnzeigen(QString());
        return false;
    default:
        return false;
    }
}

// ---- The employee list.

void frmStammdaten::DNListeAnzeigen(const QString& suchtext)
{
    StammdatenFensterlisten::DNListeOptionen o;
    o.musterZeigen = chkZeigen[1]->isChecked();
    o.nurBetrieb = chkZeigen[2]->isChecked();
    o.ausgeschiedene = AusgeschiedeneAnzeigen;
    o.alleEintritte = AlleEintritteAnzeigen != 0;
    basScrolllisten::ListeVorbereiten(fgrDN, -1);
    StammdatenFensterlisten::DNListeAnzeigen(suchtext, fgrDN, o, Austrittstag);
    basScrolllisten::ListeAbschliessen(fgrDN, fgrDN->Rows() > fgrDN->FixedRows() ? 1 : 0);
}

void frmStammdaten::DruckListeFuellen()
{
    basScrolllisten::ListeVorbereiten(fgrDruck, -1);
    StammdatenFensterlisten::DruckListeFuellen(fgrDruck, chkDN[0]->isChecked(), chkDN[1]->isChecked(), Austrittstag);
    basScrolllisten::ListeAbschliessen(fgrDruck, 0);
}

void frmStammdaten::DNListeTaste(int& KeyCode)
{
    if (KeyCode == vb::vbKeyUp || KeyCode == vb::vbKeyDown || KeyCode == vb::vbKeyPageUp || KeyCode == vb::vbKeyPageDown) {
        basScrolllisten::TastenNavigation(fgrDN, KeyCode);
        KeyCode = 0;
        return;
    }
    if (KeyCode != vb::vbKeyTab && KeyCode != vb::vbKeyReturn)
        return;
    if (fgrDN->Row() < fgrDN->FixedRows() || fgrDN->Row() >= fgrDN->Rows())
        return;
    dnListeUebernehmen();
    KeyCode = 0;
}

void frmStammdaten::dnListeUebernehmen()
{
    const int nummer = fgrDN->RowData(fgrDN->Row()).toInt();
    if (nummer <= 0)
        return;
    // The employee chosen takes the place of the one in the window and of the number typed: a text
    // a field refuses is named first and stays as typed, and an edit is saved, discarded or kept by
    // the question the close asks; staying, or a save its check stops, loads nobody. The window is
    // emptied before he is loaded, so that nothing of the one before stays in it.
    if (!Feldwert::AllePruefen(this) || !AenderungenKlaeren())
        return;
    EreignisseAktiv = 0;
    txtDNNummer->setText(QString::number(nummer));
    EreignisseAktiv = 1;
    DienstnehmerLaden();
    if (Bearbeitungsmodus == 1)
        PersonendatenFreigeben();
    if (Bearbeitungsmodus != 0)
        txtZuname->setFocus();
}

void frmStammdaten::ErsteFreieDNNummer()
{
    const int n = StammdatenRegeln::ErsteFreieDNNummer();
    if (n > 0)
        txtDNNummer->setText(QString::number(n));
}

void frmStammdaten::nummerfeldBekommtFokus()
{
    // The number field has had the window's first focus: the surname field need not hand it on.
    ErsteAktivierung = 0;
    if (EreignisseAktiv != 1 || Bearbeitungsmodus == 0) {
        HilfetextAnzeigen(83, 0, 1);
        return;
    }
    // The clerk's own ways in were asked before the focus moved (nummerfeldGewaehlt); a focus that
    // Qt or the window's return sets here goes back to where the clerk was.
    QWidget* zurueck = LetztesSteuerelement.data();
    if (zurueck && !txtDNNummer->isAncestorOf(zurueck) && zurueck != txtDNNummer && zurueck->isVisible() && zurueck->isEnabled())
        zurueck->setFocus(Qt::OtherFocusReason);
    else if (txtZuname->isEnabled())
        txtZuname->setFocus(Qt::OtherFocusReason);
}

bool frmStammdaten::nummerfeldGewaehlt()
{
    if (EreignisseAktiv != 1 || Bearbeitungsmodus == 0)
        return true;
    // As Esc: a changed employee only after the question; the window is empty when he goes on.
    return AenderungenKlaeren();
}

void frmStammdaten::fokusNachKasten(QWidget* w)
{
    w->setFocus();
    while (w->focusProxy())
        w = w->focusProxy();
    LetztesSteuerelement = w;
}

QWidget* frmStammdaten::tabZiel(bool next) const
{
    QWidget* jetzt = QApplication::focusWidget();
    if (!jetzt || !isAncestorOf(jetzt))
        return nullptr;
    // A field hands its focus to its inner line: the field around the focus is no step.
    const auto wirksam = [](QWidget* w) {
        while (w->focusProxy())
            w = w->focusProxy();
        return w;
    };
    for (QWidget* w = next ? jetzt->nextInFocusChain() : jetzt->previousInFocusChain(); w && w != jetzt;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        QWidget* z = wirksam(w);
        if (z != jetzt && !z->isAncestorOf(jetzt) && z->isVisible() && z->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && (z->focusPolicy() & Qt::TabFocus) && isAncestorOf(z))
            return z;
    }
    return nullptr;
}

void frmStammdaten::reiterFreigeben(int von, int bis, bool frei)
{
    for (int i = von; i <= bis; ++i)
        tabStammdaten->setTabEnabled(i, frei);
}

// ---- Locking and clearing.

void frmStammdaten::FormularSperren()
{
    DienstnehmerKlasse = 0;
    txtDavonSteuerpflichtig->setEnabled(false);
    txtDavonSteuerfrei->setEnabled(false);
    cmdOK->setEnabled(false);
    cmdOK->setFocusPolicy(Qt::NoFocus);
    fgrZugehoerigkeit->setVisible(false);
    reiterFreigeben(kSV, kBeschaeftigungsart, false);
    optZahlung[1]->setChecked(true);
    fraDienstnehmer->setEnabled(true);
    for (OrvTextBox* f : {txtVorname, txtTitel, txtStrasse, txtHerrFrau, txtPLZ, txtOrt, txtStaat, txtBeschaeftigungsart,
                          txtVersicherungsnummer, txtBetrieb})
        f->setEnabled(false);
    txtDNNummer->setEnabled(true);
    txtZuname->setEnabled(true);
    txtLandeskennzeichen->setEnabled(true);
    tabStammdaten->setTabVisible(kBeschaeftigungsart, false);
    tabStammdaten->setTabVisible(kDienstnehmer, true);
    tabStammdaten->setCurrentIndex(kDienstnehmer);
}

void frmStammdaten::FormularZuruecksetzen(int Fokus)
{
    // The employee is put away (cancel, save, delete, another list): every field is emptied.
    const Feldfalle::GanzerSatz leeren("the employee window emptied for the next employee");
    // 1.
    EreignisseAktiv = 0;
    txtNotizen->setPlainText(QString());
    chkKrKAendern->setChecked(false);
    BetriebBestaetigt = 0;
    m_kasseGeschrieben.reset();
    m_kontoGeschrieben.reset();
    m_kasseBetrieb = 0;
    lblEintritt->setVisible(false);
    DVAufrechtGeladen = 0;
    MVBeginnManuell = false;
    tabStammdaten->setCurrentIndex(kSV);
    Austrittsgrund = 0;
    MVBeginnVorgeschlagen = false;
    chkGemeinde->setChecked(false);
    txtEintrittsdatum->setEnabled(true);
    txtAustrittsdatum->setEnabled(true);
    for (QCheckBox* c : {chkMitDGVerheiratet, chkDNNachTabakMonopolGesetz, chkWiedereintritt, chkWiedereintrittLoeschen})
        c->setChecked(false);
    // A re-entry confirmed for the previous employee does not decide the provision defaults of the
    // next one.
    WiedereintrittBegonnen = false;
    DVAufrechtVorWiedereintritt = false;
    AbfertigungNeuVorWiedereintritt = false;
    // 2.
    EreignisseAktiv = 1;
    txtEndeMV->setText(QString());
    txtEndeMV->setVisible(false);
    txtStundensatz->setEnabled(true);
    txtBLZ->setProperty("TagBLZ", QString());
    chkUeberstundenBeruecksichtigen->setEnabled(true);
    chkUeberstundenBeruecksichtigen->setChecked(true);
    chkLohnartenBeruecksichtigen->setEnabled(true);
    chkLohnartenBeruecksichtigen->setChecked(true);
    AenderungsgruendeAnzeigen();
    AustrittsgruendeAnzeigen();
    ZunameGeladen.clear();
    // 3. Emptying the fields runs their change rules, as the user's deleting would.
    basSubAllg::TextfelderLeeren(this);
    txtTextEinbehalte[0]->setText(QStringLiteral("Akonto"));
    txtTextEinbehalte[1]->setText(QStringLiteral("Exekution"));
    // 4.
    tabKrk->setTabEnabled(1, false);
    cmdLoeschen->setEnabled(false);
    lblStaatsangehoerigkeit->clear();
    lblHinweisBeschaeftigungsart->clear();
    basScrolllisten::ListeVorbereiten(fgrKostenstellen, 0);
    // 5.
    // A grey box of the previous employee becomes a plain two-state box again.
    for (QCheckBox* c : findChildren<QCheckBox*>())
        c->setTristate(false);
    for (QCheckBox* c : chkSV) {
        c->setChecked(false);
        c->setEnabled(true);
    }
    chkLKU->setChecked(false);
    chkLKU->setVisible(false);
    // Switch 0 is cleared with the events off: its click rule refuses changes before 2004.
    for (QCheckBox* c : chkSteuern) {
        if (c != chkSteuern[0])
            c->setChecked(false);
        c->setEnabled(true);
    }
    EreignisseAktiv = 0;
    chkSteuern[0]->setChecked(false);
    EreignisseAktiv = 1;
    chkSteuern[1]->setChecked(true);
    // 6.
    Bearbeitungsmodus = 0;
    m_geladenerStand.reset();
    m_satz.Geleert();
    AbgabenGespeichert.reset();
    optMonatsbezug->setAutoExclusive(false);
    optWochenbezug->setAutoExclusive(false);
    optMonatsbezug->setChecked(false);
    optWochenbezug->setChecked(false);
    optMonatsbezug->setAutoExclusive(true);
    optWochenbezug->setAutoExclusive(true);
    chkLehrlingAnspruchHilfsarbeiterlohn->setChecked(false);
    basScrolllisten::ListeVorbereiten(fgrLehrling, 0);
    optArtExekution0->setChecked(true);
    txtPersonenExekution->setText(QString());
    txtPersonenExekution->setEnabled(false);
    txtAustrittsdatum->setEnabled(true);
    // 7.
    FormularSperren();
    tabKrk->setCurrentIndex(0);
    chkTeilzeit->setChecked(false);
    chkDV->setChecked(false);
    chkDV->setEnabled(false);
    basScrolllisten::ListeVorbereiten(fgrUnterbrechungen, 0);
    chkWiedereintritt->setEnabled(false);
    chkWiedereintrittLoeschen->setEnabled(false);
    // 8.
    if (Fokus == 0) {
        for (OrvTextBox* f : {txtTextEinbehalte[0], txtTextEinbehalte[1], txtDavonSteuerpflichtig, txtDavonSteuerfrei, txtBLZ,
                              txtEntgeltFaellig, txtTelefon, txtEMail, txtPendlerfreibetrag})
            f->setText(QString());
        txtNotizen->setPlainText(QString());
    } else if (Fokus == -1) {
        // The number field is made ready here, not when its focus arrives (after a box that is later).
        DienstnehmerGeladen = 0;
        tabStammdaten->setTabEnabled(kDruck, true);
        tabStammdaten->setTabEnabled(kMeldungen, false);
        txtDNNummer->setFocus();
    }
    // 9.
    for (QCheckBox* c : chkEcard)
        c->setChecked(false);
    txtMonatEcardAbrechnung->setText(QString());
    chkFerialpraktikant->setChecked(false);
    comArbeitsstaette->setCurrentIndex(-1);
    reiterZuruecksetzen();
    if (Fokus == -1 && m_geladen) {
        DNListeAnzeigen(QString());
        HilfetextAnzeigen(83, 0, 1);
    }
}

// ---- The employee record's part: the load lies in StammdatenfensterLaden.cpp.

void frmStammdaten::PersonendatenFreigeben()
{
    if (Bearbeitungsmodus == 1) {
        cmdOK->setEnabled(true);
        cmdOK->setFocusPolicy(Qt::StrongFocus);
    }
    for (OrvTextBox* f : {txtVorname, txtTitel, txtStrasse, txtHerrFrau, txtPLZ, txtOrt, txtStaat, txtBeschaeftigungsart,
                          txtVersicherungsnummer, txtBetrieb})
        f->setEnabled(true);
    tabStammdaten->setTabVisible(kBeschaeftigungsart, true);
}

namespace {

std::vector<StammdatenVorgaben::Krankenkasse> krankenkassenDesBetriebs(int betrieb)
{
    const basKrankenkassen::KassenDesBetriebs k = basKrankenkassen::KrankenkassenDesBetriebs(betrieb, gKrankenkassenliste);
    std::vector<StammdatenVorgaben::Krankenkasse> liste;
    for (size_t i = 1; i < k.Kassen.size(); ++i)
        if (k.Kassen[i] != 0)
            liste.push_back({k.Kassen[i], k.Konten[i], k.Kennzeichen[i]});
    return liste;
}

} // namespace

std::optional<StammdatenVorgaben::Eingabe> frmStammdaten::betriebsvorgabenEingabe(int b, bool neuerDienstnehmer) const
{
    const bool firma = b >= 0 && size_t(b) < gFirmenEinstellungen.size();
    StammdatenVorgaben::Eingabe e;
    e.betrieb = b;
    e.krankenkassen = krankenkassenDesBetriebs(b);
    if (firma) {
        e.einstellungen = gFirmenEinstellungen[size_t(b)];
        e.stundenMonatlich = gFirmaStundenMonatlich[size_t(b)];
        e.uBahnKonto = !gGemeindeKontonummerUBahn[size_t(b)].isEmpty();
        e.arbeitsstaette = gFirmaArbeitsstaette[size_t(b)];
    }
    for (int i = 0; i < comArbeitsstaette->count(); ++i)
        e.arbeitsstaetten.push_back(comArbeitsstaette->itemData(i).toInt());
    e.zweiteGemeinde = gGemeindeName.size() > 21 && !gGemeindeName[21].isEmpty();
    e.neuerDienstnehmer = neuerDienstnehmer;
    const std::optional<int> art = txtBeschaeftigungsart->TextInt();
    if (!art)
        return std::nullopt;
    e.beschaeftigungsart = *art;
    e.abrechnungsjahr = gAbrechnungsjahr;
    e.modus = Bearbeitungsmodus;
    return e;
}

StammdatenVorgaben::Abgabenstand frmStammdaten::abgabenstand() const
{
    StammdatenVorgaben::Abgabenstand dn;
    for (size_t i = 0; i < 3; ++i) {
        dn.steuern345[i] = chkSteuern[3 + i]->isChecked();
        dn.steuern345Aktiv[i] = chkSteuern[3 + i]->isEnabled();
    }
    dn.uBahn = chkSteuern[6]->isChecked();
    dn.uBahnAktiv = chkSteuern[6]->isEnabled();
    return dn;
}

std::optional<StammdatenRegeln::SVKaestchen> frmStammdaten::svKaestchen() const
{
    const std::optional<int> art = txtBeschaeftigungsart->TextInt();
    if (!art)
        return std::nullopt;
    StammdatenRegeln::SVKaestchen sv;
    sv.art = *art;
    for (size_t i = 0; i < sv.an.size(); ++i)
        sv.an[i] = chkSV[i]->isChecked();
    return sv;
}

bool frmStammdaten::svWiderspruchBestaetigt()
{
    // The kind and the salutation decide the question: a field of them that does not take its text
    // is named, and nothing is stored.
    if (!Feldwert::Pruefen({txtBeschaeftigungsart, txtHerrFrau}))
        return false;
    const StammdatenRegeln::SVKaestchen jetzt = *svKaestchen();
    if (!StammdatenArten::Gueltig(jetzt.art))
        return true;
    const std::vector<int> w = StammdatenRegeln::SVWidersprueche(StammdatenArten::Vorgaben(jetzt.art), jetzt, SVGespeichert);
    std::array<QString, 6> beschriftungen;
    for (size_t i = 0; i < beschriftungen.size(); ++i)
        beschriftungen[i] = chkSV[i]->text();
    // The e-card fee is a preset of the kind for a new employee: where the kind's rules never ran
    // for the kind in the field, the fee was never noted either.
    const bool ecardFehlt = Bearbeitungsmodus == 2 && VorgabenArt != jetzt.art && StammdatenRegeln::EcardVorgabe(jetzt.art)
                            && !chkEcard[0]->isChecked();
    const QString frage = StammdatenRegeln::SVWiderspruchFrage(
        jetzt.art, StammdatenArten::Bezeichnung(jetzt.art, *weiblich()), w, jetzt, beschriftungen, ecardFehlt);
    if (frage.isEmpty() || vb::MsgBox(frage, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2) == vb::vbYes)
        return true;
    tabStammdaten->setCurrentIndex(kSV);
    QWidget* erstes = w.empty() ? static_cast<QWidget*>(chkEcard[0]) : chkSV[size_t(w.front())];
    if (erstes->isEnabled() && erstes->isVisible())
        fokusNachKasten(erstes);
    return false;
}

QString frmStammdaten::abgabenWarnung() const
{
    // The save has checked its fields: a firm or a kind the fields do not take warns of nothing.
    const std::optional<int> betrieb = ganzzahl(txtBetrieb);
    if (!betrieb)
        return {};
    const int b = *betrieb;
    const std::optional<StammdatenVorgaben::Eingabe> eingabe = betriebsvorgabenEingabe(b != 0 ? b : StandardBetrieb, true);
    if (!eingabe)
        return {};
    const StammdatenVorgaben::Ergebnis vorgaben = StammdatenVorgaben::BetriebsvorgabenAnwenden(*eingabe);
    // A stored employee is warned only about a levy unticked since he was loaded; his stored
    // choice was warned about when it was made.
    return StammdatenVorgaben::AbgabenWarnung(b != 0 ? b : StandardBetrieb,
                                              StammdatenVorgaben::FehlendeAbgaben(vorgaben, abgabenstand(), AbgabenGespeichert));
}

void frmStammdaten::BetriebsvorgabenAnwenden(int alleVorgaben)
{
    const int b = DNBetrieb != 0 ? DNBetrieb : StandardBetrieb;
    // The defaults follow the kind: while its field does not take its text every box and field
    // stays as it is.
    const std::optional<StammdatenVorgaben::Eingabe> eingabe = betriebsvorgabenEingabe(b, alleVorgaben != 0);
    if (!eingabe)
        return;
    const StammdatenVorgaben::Ergebnis r = StammdatenVorgaben::BetriebsvorgabenAnwenden(*eingabe);
    // 1.
    KrankenkassenAnzeigen();
    if (r.krankenkasse && !kasseGetippt())
        kasseSchreiben(r.krankenkasse->first, r.krankenkasse->second);
    // 2. to 8.
    VorschreibebetriebAnzeigen();
    txtKVLohn->setVisible(r.kvLohnSichtbar);
    if (!r.gemeindeAktiv)
        chkGemeinde->setChecked(false);
    chkGemeinde->setEnabled(r.gemeindeAktiv);
    txtFamilienbeihilfe->setVisible(r.familienbeihilfeSichtbar);
    txtKinderabsetzbetrag->setVisible(r.familienbeihilfeSichtbar);
    if (!r.sv7Aktiv)
        chkSV[7]->setChecked(false);
    chkSV[7]->setEnabled(r.sv7Aktiv);
    txtStundenMonatlich->setText(r.stundenMonatlich);
    // 9. to 11.
    if (r.uBahn)
        chkSteuern[6]->setChecked(*r.uBahn);
    if (r.tage)
        for (size_t i = 0; i < 7; ++i)
            chkTage[i]->setChecked((*r.tage)[i]);
    if (r.arbeitsstaette)
        basSubAllg::ComboAufItemData(comArbeitsstaette, *r.arbeitsstaette);
    for (size_t i = 0; i < 3; ++i) {
        if (r.steuern345)
            chkSteuern[3 + i]->setChecked((*r.steuern345)[i]);
        if (r.steuern345Aktiv)
            chkSteuern[3 + i]->setEnabled((*r.steuern345Aktiv)[i]);
    }
}

bool frmStammdaten::kasseGetippt() const
{
    // A text the field refuses is the clerk's too.
    const int betrieb = DNBetrieb != 0 ? DNBetrieb : StandardBetrieb;
    const std::optional<QString> kasse = Feldwert::Text(txtKrankenkasse), konto = Feldwert::Text(txtKontonummerKrankenkasse);
    return betrieb == m_kasseBetrieb && (!kasse || !konto || kasse != m_kasseGeschrieben || konto != m_kontoGeschrieben);
}

void frmStammdaten::kasseSchreiben(const QString& kasse, const QString& konto)
{
    txtKrankenkasse->setText(kasse);
    txtKontonummerKrankenkasse->setText(konto);
    kasseStandMerken();
}

void frmStammdaten::kasseStandMerken()
{
    m_kasseGeschrieben = Feldwert::Text(txtKrankenkasse);
    m_kontoGeschrieben = Feldwert::Text(txtKontonummerKrankenkasse);
    m_kasseBetrieb = DNBetrieb != 0 ? DNBetrieb : StandardBetrieb;
}

void frmStammdaten::VorschreibebetriebAnzeigen()
{
    // An insurer or account its field does not take shows or hides nothing.
    const std::optional<QString> kasse = Feldwert::Text(txtKrankenkasse), konto = Feldwert::Text(txtKontonummerKrankenkasse);
    if (!kasse || !konto)
        return;
    const bool zeigen = StammdatenVorgaben::VorschreibebetriebAnzeigen(int(vb::Val(*kasse)), *konto, krankenkassenDesBetriebs(DNBetrieb));
    for (QRadioButton* o : optVorschreibebetriebe)
        o->setVisible(zeigen);
    // The two fields carry their captions, so their labels go with them.
    txtSonderzahlungsmeldung->setVisible(zeigen);
    txtBetrag->setVisible(zeigen);
}

QDate frmStammdaten::unterbrechungsDatum(int zeile, int spalte) const
{
    return QDate::fromString(fgrUnterbrechungen->TextMatrix(zeile, spalte), QStringLiteral("dd.MM.yyyy"));
}

void frmStammdaten::MitarbeitervorsorgeBeginnErmitteln()
{
    // A date or kind its field does not take proposes nothing (never a start for a refused entry,
    // never one over a refused start), and the window stays as it was.
    const std::optional<QDate> feld = txtMitarbeitervorsorgebeitragAb->TextDate(), eintritt = txtEintrittsdatum->TextDate(),
                               austritt = txtAustrittsdatum->TextDate();
    const std::optional<bool> pflichtig = MVPflichtig();
    if (!feld || !eintritt || !austritt || !pflichtig)
        return;
    StammdatenRegeln::MVBeginnEingabe e;
    e.mvPflichtig = *pflichtig;
    e.manuell = MVBeginnManuell;
    e.dvAufrecht = DVAufrechtGeladen == 1;
    e.feld = *feld;
    e.eintritt = *eintritt;
    e.austritt = *austritt;
    e.eintrittVorher = EintrittGeladen;
    for (int r = 1; r < fgrUnterbrechungen->Rows() && unterbrechungsDatum(r, 2).isValid(); ++r)
        e.perioden.emplace_back(unterbrechungsDatum(r, 1), unterbrechungsDatum(r, 2));
    const StammdatenRegeln::MVBeginnVorschlag v = StammdatenRegeln::MitarbeitervorsorgeBeginnErmitteln(e);
    if (v.gelaufen)
        MVBeginnVorgeschlagen = true;
    if (v.beginn) {
        EreignisseAktiv = 0;
        txtMitarbeitervorsorgebeitragAb->setText(basLohn::DatumFormatieren(*v.beginn));
        EreignisseAktiv = 1;
    }
}

void frmStammdaten::AltersteilzeitFreigeben()
{
    const std::optional<QString> versicherungsnummer = Feldwert::Text(txtVersicherungsnummer), herrFrau = Feldwert::Text(txtHerrFrau);
    const std::optional<double> gehalt = txtGehalt->TextDbl(), satz = txtStundensatz->TextDbl();
    if (!versicherungsnummer || !herrFrau || !gehalt || !satz)
        return;
    if (auto* rahmen = findChild<QGroupBox*>(QStringLiteral("fraAltersteilzeit")))
        rahmen->setEnabled(StammdatenRegeln::AltersteilzeitMoeglich(*versicherungsnummer, *herrFrau, gAbrechnungsjahr));
    fraSV->setEnabled(tabStammdaten->currentIndex() == kSV && (*gehalt != 0 || *satz != 0));
}

bool frmStammdaten::EcardGebuehrPruefen(QString& meldung)
{
    const std::optional<QDate> austritt = txtAustrittsdatum->TextDate();
    const std::optional<int> monat = txtMonatEcardAbrechnung->TextInt();
    if (!austritt || !monat)
        return true;
    const bool angehakt = chkEcard[0]->isChecked() || chkEcard[1]->isChecked() || chkEcard[2]->isChecked();
    if (gAbrechnungsjahr > 2004 && austritt->isValid() && *austritt < QDate(gAbrechnungsjahr, 11, 15) && *monat == 11 && angehakt) {
        meldung = U("Der Dienstnehmer tritt vor dem 15.11 aus, Sie haben aber noch vermerkt, dass Ecard-Gebühr in diesem Monat "
                    "eingehoben wird. Ändern Sie wenn nötig die Einstellungen.");
        return false;
    }
    return true;
}

void frmStammdaten::BeschaeftigungsartEinordnen(int art)
{
    const StammdatenRegeln::Beschaeftigtenklasse k = StammdatenRegeln::BeschaeftigungsartEinordnen(art);
    DienstnehmerKlasse = uint8_t(k.klasse);
    KeineUeberstunden = k.keineUeberstunden;
    KeineMehrarbeit = k.keineMehrarbeit;
}

std::optional<bool> frmStammdaten::MVPflichtig() const
{
    const std::optional<int> art = txtBeschaeftigungsart->TextInt();
    if (!art)
        return std::nullopt;
    return StammdatenRegeln::MVPflichtig(*art, gAbrechnungsjahr);
}

std::optional<int> frmStammdaten::ganzzahl(const OrvTextBox* feld)
{
    const std::optional<qint64> n = Feldwert::Ganzzahl(feld);
    if (!n)
        return std::nullopt;
    return int(*n);
}

std::optional<bool> frmStammdaten::weiblich() const
{
    const std::optional<QString> t = Feldwert::Text(txtHerrFrau);
    if (!t)
        return std::nullopt;
    return *t == QLatin1String("F");
}
