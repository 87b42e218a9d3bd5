#include "masterdata/Fenster/frmLohnarten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/VerwerfenFrage.h"
#include "Formulare/Formularaufbau.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "masterdata/LohnartenHinweise.h"
#include "masterdata/XmlFragmente.h"
#include "payroll/basLohnsteuer.h"
#include "platform/FlexGrid.h"
#include "platform/VbTasten.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTabWidget>

frmLohnarten::frmLohnarten(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, QStringLiteral("frmLohnarten"), QStringLiteral("Lohnarten"));
    m_tabLohnarten = a.Reiter(QStringLiteral("tabLohnarten"), {}, true);
    a.Seite(QStringLiteral("&Lohnarten"));
    katalogAufbauen(a);
    a.Seite(QStringLiteral("&Orv-Beispiele"));
    beispieleAufbauen(a);
    a.Seite(QStringLiteral("&Folgelohnarten"));
    folgelohnartenAufbauen(a);
    a.Seite(QStringLiteral("Lohnartenschlüssel"));
    schluesselAufbauen(a);
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    setWindowTitle(QStringLiteral("Lohnarten"));
    resize(qMax(width(), 980), qMax(height(), 700));

    setEnterAlsTab(true);
    setHochAlsUmschaltTab(true);
    setEscapeSchliesst(true);

    katalogVerbinden();
    beispieleVerbinden();
    folgelohnartenVerbinden();
    schluesselVerbinden();

    // Opening: the treatment key table, the list and the examples, then tab 0.
    schluesselFuellen();
    listeFuellen();
    beispieleFuellen();
    UebernahmeFreigeben();
    m_tabLohnarten->setCurrentIndex(0);
    connect(m_tabLohnarten, &QTabWidget::currentChanged, this, &frmLohnarten::reiterGewechselt);
    HinweisSetzen(13);
    m_bereit = true;
    lohnartStandMerken(0);
    // The follow-up composition's rows: the input the form base follows (see EingabeGeaendert).
    EingabeVerfolgen({m_fgrLA});
    // The number field is where the work starts: activation gives the focus back to it.
    LetztesSteuerelement = m_txtLohnart;
    m_txtLohnart->setFocus();
}

uint8_t frmLohnarten::HilfeThema() const
{
    return uint8_t(LohnartenHinweise::HilfeThema(m_tabLohnarten ? m_tabLohnarten->currentIndex() : 0));
}

bool frmLohnarten::Vorpruefung(QString& meldung)
{
    const QString rechte = gBenutzer >= 0 && gBenutzer < int16_t(gBenutzerEinstellungen.size())
                               ? gBenutzerEinstellungen[size_t(gBenutzer)] : QString();
    if (rechte.mid(2, 1) == QLatin1String("1")) {
        meldung = QStringLiteral("Sie sind nicht berechtigt, Lohnarten festzulegen.");
        return false;
    }
    return true;
}

QString frmLohnarten::GetXMLLohnarten() { return XmlFragmente::GetXMLLohnarten(); }

void frmLohnarten::HinweisSetzen(int n) { HinweisZeigen(LohnartenHinweise::Hinweis(n)); }

double frmLohnarten::freibetrag() const { return double(gFreibetragZulagen[0]); }

void frmLohnarten::zeileWaehlen(vb::FlexGrid* grid, int zeile)
{
    if (zeile < 1 || zeile >= grid->Rows())
        return;
    // The whole row highlighted: the last column current, the selection back to column 0.
    grid->setRow(zeile);
    grid->setCol(grid->Cols() - 1);
    grid->setColSel(0);
    if (!grid->RowIsVisible(zeile))
        grid->setTopRow(zeile);
}

void frmLohnarten::reiterGewechselt(int reiter)
{
    if (!m_tabLohnarten->isVisible())
        return;
    switch (reiter) {
    case 0:
        m_fgrLohnarten->setFocus();
        HinweisSetzen(13);
        break;
    case 1:
        m_fgrBeispiele->setFocus();
        HinweisSetzen(14);
        break;
    case 2:
        FolgelohnartenUebersichtFuellen();
        if (m_fgrLA->Rows() > 1) {
            m_fgrLA->setFocus();
        } else {
            m_txtFolgelohnart->setFocus();
            HinweisSetzen(16);
        }
        break;
    case 3:
        HinweisSetzen(17);
        m_fgrSchluessel->setFocus();
        LohnartenschluesselAnzeigen();
        break;
    default:
        break;
    }
}

bool frmLohnarten::eventFilter(QObject* objekt, QEvent* e)
{
    // Escape on tab 0 goes back to the number field and on tab 2 resets the follow-up panel; from
    // those fields themselves, and on the other tabs, it closes the window (OrvFormular).
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(objekt);
        auto* k = static_cast<QKeyEvent*>(e);
        if (w && (w == this || isAncestorOf(w)) && vb::KeyCodeAusTaste(k) == vb::vbKeyEscape
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            const int reiter = m_tabLohnarten->currentIndex();
            if (reiter == 0 && !(w == m_txtLohnart || m_txtLohnart->isAncestorOf(w))) {
                m_txtLohnart->setFocus();
                return true;
            }
            if (reiter == 2 && !(w == m_txtFolgelohnart || m_txtFolgelohnart->isAncestorOf(w))) {
                FolgelohnartenZuruecksetzen();
                return true;
            }
        }
    }
    return OrvFormular::eventFilter(objekt, e);
}

// ---- A pay type changed and not saved.

Eingabestand frmLohnarten::lohnartStand() const
{
    // The number chooses the pay type (its leave shows it anew), the list and the other pages
    // hold no edit of it.
    return Eingabestand::Aufnehmen(this, {m_txtLohnart, m_fgrLohnarten, m_tabLohnarten->widget(1),
                                          m_tabLohnarten->widget(2), m_tabLohnarten->widget(3)});
}

void frmLohnarten::lohnartStandMerken(int nummer)
{
    m_angezeigt = lohnartStand();
    m_angezeigteNummer = nummer;
}

bool frmLohnarten::lohnartBearbeitet() const
{
    return m_angezeigt && lohnartStand() != *m_angezeigt;
}

QString frmLohnarten::verwerfenFrage(const QString& danach) const
{
    const QString welche = m_angezeigteNummer > 0 ? QStringLiteral("der Lohnart %1").arg(m_angezeigteNummer)
                                                  : QStringLiteral("der Lohnart");
    return QStringLiteral("Die Änderungen an %1 sind noch nicht gespeichert. Wollen Sie sie verwerfen und %2?").arg(welche, danach);
}

bool frmLohnarten::lohnartVerwerfen()
{
    // Only "Speichern" writes the pay type: an edit of its fields (a text they do not take
    // included) would go with the window without a word.
    const std::array<OrvTextBox*, 3> felder{m_txtBezeichnung, m_txtGruppe, m_txtEinheit};
    const bool verweigert = std::any_of(felder.begin(), felder.end(), [](OrvTextBox* f) { return !Feldwert::Angenommen(f); });
    if (!verweigert && !lohnartBearbeitet())
        return true;
    QWidget* zeigen = m_txtBezeichnung;
    for (OrvTextBox* f : {m_txtBezeichnung, m_txtGruppe, m_txtEinheit, m_txtLohnart})
        if (!Feldwert::Angenommen(f)) {
            zeigen = f;
            break;
        }
    return Feldwert::VerwerfenFragen(verwerfenFrage(QStringLiteral("die Lohnarten schließen")), zeigen, QStringLiteral("Lohnarten"));
}

bool frmLohnarten::lohnartWechseln(qint64 neu)
{
    // The pay type shown anew under its own number (the number left unchanged) keeps an edit: the
    // load would drop it.
    if (m_angezeigteNummer > 0 && neu == m_angezeigteNummer && lohnartBearbeitet())
        return false;
    // The load writes every edit field: a text one of them refuses stands as typed, and the box
    // names it. Then an edit not saved goes only after the question, as with the window. Either
    // way the number goes back to the pay type the fields show, so that a save writes the edit to
    // its own pay type and never over the one typed.
    const auto zurueck = [this] {
        m_txtLohnart->setText(m_angezeigteNummer > 0 ? QString::number(m_angezeigteNummer) : QString());
        zeileWaehlen(m_fgrLohnarten, m_angezeigteNummer > 0 ? m_angezeigteNummer : 1);
        return false;
    };
    const bool gegeben = neu > 0 && neu < m_fgrLohnarten->Rows();
    const QString danach = gegeben ? QStringLiteral("die Lohnart %1 anzeigen").arg(neu) : QStringLiteral("die Felder leeren");
    return lohnartErsetzen(danach) || zurueck();
}

bool frmLohnarten::lohnartErsetzen(const QString& danach)
{
    if (!Feldwert::Pruefen({m_txtBezeichnung, m_txtGruppe, m_txtEinheit}))
        return false;
    return !lohnartBearbeitet()
           || Feldwert::VerwerfenFragen(verwerfenFrage(danach), m_txtBezeichnung, QStringLiteral("Lohnarten"));
}

void frmLohnarten::closeEvent(QCloseEvent* e)
{
    // The close box, Escape or F4 and the program's end ask alike; "Nein" keeps every text with
    // the pay type's page in front.
    if (!lohnartVerwerfen()) {
        e->ignore();
        return;
    }
    OrvFormular::closeEvent(e);
}

QList<QWidget*> frmLohnarten::Schluesselfelder() const { return {m_txtLohnart}; }
