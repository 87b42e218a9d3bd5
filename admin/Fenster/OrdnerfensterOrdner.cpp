// The folder window's tab "&Ordner": choosing a folder by number, list or search, naming a new
// folder and renaming one, printing the list.
#include "admin/Fenster/frmOrdner.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "admin/OrdnerBenutzer.h"
#include "admin/Ordnerverwaltung.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <optional>

namespace {

constexpr int kOrdnerReiter = 1;
constexpr int kDatenReiter = 2;
constexpr int kDruckerReiter = 3;

// The folder number as the field takes it; nothing while it refuses its text.
std::optional<int> zahl(const OrvTextBox* feld)
{
    const auto n = Feldwert::Ganzzahl(feld);
    return n ? std::optional<int>(int(std::clamp<qint64>(*n, -1, 32767))) : std::nullopt;
}

bool beschrieben(int n)
{
    return n >= 1 && n <= 200 && !gOrdnerBezeichnung[size_t(n)].isEmpty();
}

} // namespace

void frmOrdner::ordnerVerbinden()
{
    connect(m_txtOrdnerSuchen, &OrvTextBox::Change, this, [this] { ordnerlisteFuellen(m_txtOrdnerSuchen->txtText()); });
    connect(m_txtOrdnerSuchen, &OrvTextBox::GotFocus, this, [this] {
        basEingabe::FeldMarkieren(m_txtOrdnerSuchen->Text1());
        HinweisZeigen(21);
    });
    connect(m_txtOrdnerSuchen, &OrvTextBox::LostFocus, this, [this] { suchenVerlassen(QApplication::focusWidget()); });
    connect(m_txtNummerOrdner, &OrvTextBox::GotFocus, this, &frmOrdner::nummerFokus);
    connect(m_txtNummerOrdner, &OrvTextBox::Change, this, &frmOrdner::nummerGeaendert);
    connect(m_txtNummerOrdner, &OrvTextBox::LostFocus, this, [this] { nummerVerlassen(QApplication::focusWidget()); });
    connect(m_txtBezeichnung, &OrvTextBox::GotFocus, this, &frmOrdner::bezeichnungFokus);
    connect(m_txtBezeichnung, &OrvTextBox::Change, this, &frmOrdner::bezeichnungGeaendert);
    connect(m_fgrOrdner, &vb::FlexGrid::DblClick, this, &frmOrdner::ordnerDoppelklick);
    // The folder changed to is the one the number field took on leaving: while it holds a text it
    // refuses, the button points at it instead of changing to another folder than the one shown.
    // The change to the folder is the step that stores the description typed for it.
    connect(m_cmdOrdnerWechseln, &QPushButton::clicked, this, [this] {
        if (Feldwert::Pruefen(m_txtNummerOrdner) && bezeichnungSpeichern())
            close();
    });
    m_cmdOrdnerWechseln->installEventFilter(this);
    connect(m_cmdOrdnerListeDrucken, &QPushButton::clicked, this, &frmOrdner::listeDrucken);
}

QList<QWidget*> frmOrdner::Schluesselfelder() const { return {m_txtNummerOrdner}; }

QString frmOrdner::GeladenerSchluessel() const
{
    if (mOeffnungsmodus == 0 || mOrdner <= 0 || !(beschrieben(mOrdner) || mOrdner == m_neuerOrdner))
        return QString();
    return QString::number(mOrdner);
}

void frmOrdner::ordnerlisteFuellen(const QString& filter)
{
    basScrolllisten::ListeVorbereiten(m_fgrOrdner, -1);
    for (const Ordnerverwaltung::Ordnerzeile& z : Ordnerverwaltung::Ordnerliste(filter))
        m_fgrOrdner->AddItem(Ordnerverwaltung::Nummerntext(z.nummer) + u'\t' + z.bezeichnung);
    basScrolllisten::ListeAbschliessen(m_fgrOrdner, 1);
}

void frmOrdner::nummerFokus()
{
    if (mBereit != 1)
        return;
    basEingabe::FeldMarkieren(m_txtNummerOrdner->Text1());
    if (!mOrdnerlisteBehalten) {
        mBereit = 0;
        m_txtOrdnerSuchen->setText(QString());
        mBereit = 1;
        ordnerlisteFuellen(QString());
    }
    // A number the field refuses: the button and the name stay as they were.
    const auto nummer = zahl(m_txtNummerOrdner);
    if (!nummer) {
        HinweisZeigen(24);
        return;
    }
    m_cmdOrdnerWechseln->setEnabled(false);
    if (*nummer != 0) {
        m_cmdOrdnerWechseln->setEnabled(!m_txtBezeichnung->txtText().isEmpty());
        m_txtBezeichnung->setEnabled(!rechtGesperrt(8));
    } else {
        m_txtBezeichnung->setEnabled(false);
    }
    HinweisZeigen(24);
}

void frmOrdner::nummerGeaendert()
{
    // While the number refuses its text, the tabs, the button and the name stay as they were.
    const auto nummer = zahl(m_txtNummerOrdner);
    if (mBereit != 1 || !nummer)
        return;
    mOrdnerlisteBehalten = false;
    const int n = *nummer;
    m_tabOrdner->setTabEnabled(kDruckerReiter, false);
    if (n == 0) {
        m_cmdOrdnerWechseln->setEnabled(false);
        m_txtBezeichnung->setEnabled(false);
        return;
    }
    const bool da = beschrieben(n);
    m_cmdOrdnerWechseln->setEnabled(da);
    if (da)
        m_tabOrdner->setTabEnabled(kDruckerReiter, true);
    if (!rechtGesperrt(8))
        m_txtBezeichnung->setEnabled(true);
}

void frmOrdner::nummerVerlassen(QWidget* ziel)
{
    if (mBereit != 1 || m_tabOrdner->currentIndex() != kOrdnerReiter)
        return;
    const auto liegtIn = [ziel](QWidget* w) { return ziel && w && (ziel == w || w->isAncestorOf(ziel)); };
    if (liegtIn(m_fgrOrdner) || liegtIn(m_txtOrdnerSuchen) || liegtIn(m_tabAdministrator))
        return;
    const auto nummer = zahl(m_txtNummerOrdner);
    if (!nummer)
        return;
    const int n = *nummer;
    // The folder shown stays (its description as typed); another one takes the description
    // field's place only after the question about a description typed and not stored.
    const bool gezeigt = n == mOrdner && (beschrieben(n) || n == m_neuerOrdner);
    if (n != 0 && !gezeigt && !bezeichnungGehenLassen()) {
        m_tabOrdner->setCurrentIndex(kOrdnerReiter);
        basEingabe::FokusOhneAuswahl(m_txtBezeichnung);
        return;
    }
    const auto letzterOrdnerMerken = [this] {
        const size_t b = size_t(std::clamp<int>(mBenutzer, 0, 100));
        gBenutzerEinstellungen[b] = OrdnerBenutzer::MitLetztemOrdner(gBenutzerEinstellungen[b], mOrdner);
    };
    if (ziel && ziel == m_tabOrdner->tabBar()) {
        // A new folder's description typed is stored or dropped before its folder is judged.
        if (gezeigt && !beschrieben(n) && !bezeichnungGehenLassen()) {
            m_tabOrdner->setCurrentIndex(kOrdnerReiter);
            basEingabe::FokusOhneAuswahl(m_txtBezeichnung);
            return;
        }
        if (!beschrieben(n)) {
            const int letzter = OrdnerBenutzer::LetzterOrdner(gBenutzerEinstellungen[size_t(std::clamp<int>(mBenutzer, 0, 100))]);
            if (beschrieben(letzter)) {
                ordnerZeigen(letzter);
            } else {
                mBereit = 0;
                m_txtNummerOrdner->setText(QString::number(letzter));
                mBereit = 1;
            }
            m_tabOrdner->setCurrentIndex(kOrdnerReiter);
            basEingabe::FokusOhneAuswahl(m_txtNummerOrdner);
            return;
        }
        if (!gezeigt)
            ordnerZeigen(n);
        letzterOrdnerMerken();
        return;
    }
    if (n == 0) {
        m_txtNummerOrdner->setFocus();
        return;
    }
    if (gezeigt) {
        if (beschrieben(n))
            letzterOrdnerMerken();
        return;
    }
    if (!beschrieben(n)) {
        m_txtBezeichnung->setText(QString());
        EingabestandFesthalten();
        if (Ordnerverwaltung::NeuerOrdnerPruefen(int16_t(n)) == Ordnerverwaltung::Neuanlage::Fragen
            && vb::MsgBox(Ordnerverwaltung::NeuerOrdnerFrage(), vb::vbYesNo) == vb::vbNo) {
            // "Nein": the current folder is the one shown and the one the window chose, at once.
            mBereit = 0;
            ordnerZeigen(gOrdner);
            mBereit = 1;
            basEingabe::FokusOhneAuswahl(m_txtNummerOrdner);
            return;
        }
        // "Ja" (or no question): the new folder is begun, its description empty until typed.
        mOrdner = int16_t(n);
        m_neuerOrdner = n;
        m_txtBezeichnung->setEnabled(true);
        m_txtBezeichnung->setFocus();
        return;
    }
    ordnerZeigen(n);
    letzterOrdnerMerken();
}

void frmOrdner::ordnerZeigen(int n)
{
    // The number, the description shown and the folder chosen change together: the description
    // field always shows the folder it is stored for.
    mOrdner = int16_t(std::clamp(n, 0, 200));
    if (m_txtNummerOrdner->txtText() != QString::number(mOrdner)) {
        const uint8_t bereit = mBereit;
        mBereit = 0;
        m_txtNummerOrdner->setText(QString::number(mOrdner));
        mBereit = bereit;
    }
    m_txtBezeichnung->setText(gOrdnerBezeichnung[size_t(mOrdner)]);
    m_neuerOrdner = 0;
    EingabestandFesthalten();
}

void frmOrdner::suchenVerlassen(QWidget* ziel)
{
    if (m_tabOrdner->currentIndex() != kOrdnerReiter)
        return;
    mOrdnerlisteBehalten = true;
    if (!(ziel && Hilfebox() && (ziel == Hilfebox() || Hilfebox()->isAncestorOf(ziel))) && ziel != m_txtNummerOrdner->Text1())
        basEingabe::FokusOhneAuswahl(m_txtNummerOrdner);
}

void frmOrdner::bezeichnungFokus()
{
    basEingabe::FeldMarkieren(m_txtBezeichnung->Text1());
    mBezeichnungAlt = m_txtBezeichnung->txtText();
    if (!mBezeichnungAlt.isEmpty())
        m_tabOrdner->setTabEnabled(kDatenReiter, true);
    else
        m_cmdOrdnerWechseln->setEnabled(false);
    HinweisZeigen(24);
}

void frmOrdner::bezeichnungGeaendert()
{
    mOrdnerlisteBehalten = false;
    if (mBereit != 1)
        return;
    const bool da = !m_txtBezeichnung->txtText().isEmpty();
    m_cmdOrdnerWechseln->setEnabled(da);
    m_tabOrdner->setTabEnabled(kDatenReiter, da);
}

bool frmOrdner::bezeichnungSpeichern(bool nummerPruefen)
{
    // Compared with the folder's stored description, not with the text as the field got the focus:
    // the save does not depend on when a focus event arrives.
    const std::optional<QString> text = Feldwert::Text(m_txtBezeichnung);
    const QString gespeichert = gOrdnerBezeichnung[size_t(std::clamp<int>(mOrdner, 0, 200))];
    if (!text)
        return Feldwert::Pruefen(m_txtBezeichnung);
    // A description of blanks, or the stored one, leaves the stored one: nothing to store.
    if (text->trimmed().isEmpty() || *text == gespeichert) {
        EingabestandFesthalten();
        return true;
    }
    // The description is stored for the folder shown, and only while the number field names it:
    // a number refused, or typed and not yet taken, stores nothing and is named. Before another
    // folder is taken (`nummerPruefen` false) the number already names that one: the description
    // is the folder's shown.
    if (nummerPruefen) {
        if (!Feldwert::Pruefen(m_txtNummerOrdner))
            return false;
        if (const auto n = zahl(m_txtNummerOrdner); n && *n != mOrdner) {
            vb::MsgBox(Ordnerverwaltung::BezeichnungOhneIhrenOrdner(mOrdner, *n), vb::vbExclamation, windowTitle());
            Feldwert::Zeigen(m_txtNummerOrdner);
            return false;
        }
    }
    bool gespeichertJetzt = false;
    basFehler::Abgesichert(windowTitle(), [&] {
        gespeichertJetzt = Ordnerverwaltung::BezeichnungSpeichern(mOrdner, *text, gespeichert);
        if (gespeichertJetzt)
            mBezeichnungAlt = *text;
    });
    if (gespeichertJetzt)
        EingabestandFesthalten();
    return gespeichertJetzt;
}

bool frmOrdner::bezeichnungGehenLassen()
{
    m_ordnerWahl = true;
    const bool gehen = EingabeGehenLassen(QStringLiteral("einen anderen Ordner wählen"));
    m_ordnerWahl = false;
    return gehen;
}

QString frmOrdner::EingabeBeschreibung() const
{
    return QStringLiteral("Die Bezeichnung des Ordners %1 ist noch nicht gespeichert.").arg(mOrdner);
}

QString frmOrdner::SchliessenBeschreibung() const { return QStringLiteral("das Fenster '") + windowTitle() + QStringLiteral("' schließen"); }

bool frmOrdner::EingabeSpeichern() { return bezeichnungSpeichern(!m_ordnerWahl); }

void frmOrdner::EingabeVerwerfen()
{
    // Before another folder the description goes with the folder it was typed for. At the close
    // the folder shown comes back as stored: a new folder dropped with its description leaves the
    // current folder chosen, as "Nein" to the new folder's question does.
    if (!m_ordnerWahl && Feldwert::Angenommen(m_txtBezeichnung)) {
        const uint8_t bereit = mBereit;
        mBereit = 0;
        if (beschrieben(mOrdner))
            m_txtBezeichnung->setText(gOrdnerBezeichnung[size_t(mOrdner)]);
        else
            ordnerZeigen(gOrdner);
        mBereit = bereit;
    }
    EingabestandFesthalten();
}

void frmOrdner::ordnerDoppelklick()
{
    if (m_fgrOrdner->Rows() <= 1)
        return;
    const int n = basScrolllisten::SchluesselDerZeile(m_fgrOrdner);
    if (n <= 0 || !bezeichnungGehenLassen())
        return;
    mOrdner = int16_t(n);
    mBereit = 0;
    m_txtNummerOrdner->setText(QString::number(n));
    mBereit = 1;
    if (beschrieben(n)) {
        ordnerZeigen(n);
        m_txtBezeichnung->setEnabled(true);
        m_tabOrdner->setTabEnabled(kDruckerReiter, true);
        m_cmdOrdnerWechseln->setEnabled(true);
        m_cmdOrdnerWechseln->setFocus();
    } else {
        m_tabOrdner->setTabEnabled(kDruckerReiter, false);
        mBereit = 0;
        m_txtBezeichnung->setText(QString());
        mBereit = 1;
        EingabestandFesthalten();
        mOrdnerlisteBehalten = true;
        m_txtNummerOrdner->setFocus();
    }
}

void frmOrdner::listeDrucken()
{
    m_cmdOrdnerListeDrucken->setEnabled(false);
    QStringList optionen(16);
    optionen[0] = QStringLiteral("Ordner Liste aus Arbeitsverzeichnis: ") + gArbeitsverzeichnis;
    optionen[1] = QStringLiteral("20<35<");
    optionen[2] = QStringLiteral("30<");
    optionen[4] = QStringLiteral("1");
    optionen[5] = QStringLiteral("1");
    if (m_dienste.listeDrucken)
        basFehler::Abgesichert(m_cmdOrdnerListeDrucken->text().remove(u'&'),
                               [&] { m_dienste.listeDrucken(m_fgrOrdner, optionen); });
    m_cmdOrdnerListeDrucken->setEnabled(true);
}
