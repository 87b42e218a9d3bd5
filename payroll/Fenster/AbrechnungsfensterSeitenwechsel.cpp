// The page flow of the payroll run window: the checks of every page change, what each page shows,
// and the result page with its checks (AbrechnungsfensterRegeln::ErgebnisseitePruefen).
#include "payroll/Fenster/frmAbrechnung.h"

#include "Steuerelemente/OrvScrollListe.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "payroll/AbrechnungHinweise.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QTabBar>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>

using namespace AbrechnungsfensterRegeln;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}

void frmAbrechnung::seiteWaehlen(int seite) { tabAbr->setCurrentIndex(seite); }

bool frmAbrechnung::felderPruefen()
{
    // One action, one box: the page a box about a refused field brings to the front checks its
    // fields without a box of its own.
    if (m_feldGenannt)
        return Feldwert::ErstesVerweigertes(this) == nullptr;
    const QScopedValueRollback<bool> genannt(m_feldGenannt, true);
    return Feldwert::AllePruefen(this);
}

void frmAbrechnung::seiteGewechselt(int neu)
{
    const int vorher = m_seite;
    m_seite = neu;
    // What a page's computation writes into the fields is no change of the clerk's: a run he
    // has not changed stays unchanged.
    const bool unveraendert = Stand() == Satzstand::Geladen;
    seitenwechsel(neu, vorher);
    if (unveraendert && m_laufGeladen)
        m_geladenerStand = laufEingaben();
}

void frmAbrechnung::seitenwechsel(int neu, int vorher)
{
    if (!tabAbr->isVisible())
        return;
    if (w.mNachdruckModus != 0) {
        if (neu == 4) {
            setzeSichtbar(QStringLiteral("dru"), true);
            cmdDrucken->setEnabled(true);
        } else {
            neuBeginnen();
        }
        return;
    }
    if (neu == 4) {
        // The net and the slip of the run shown before (another employee's, perhaps) never stand
        // behind a box of this run's checks: the net is this run's once it computed, the slip shows
        // once the checks passed.
        if (auto* netto = findChild<QLabel*>(QStringLiteral("lblNetto")))
            netto->clear();
        setzeSichtbar(QStringLiteral("dru"), false);
        setzeSichtbar(QStringLiteral("picDruck"), false);
    }
    // The run is calculated only from texts the fields took: a refused one is pointed at instead.
    if (neu == 4 && !felderPruefen())
        return;
    EingabenLesen();
    if (SZAuslandMitAnderenSZ(z)) {
        vb::MsgBox(U(kSZAuslandMeldung), vb::vbCritical);
        findChild<OrvTextBox*>(U("txtSZAuslandstätigkeit"))->setText(QString());
        z.txtSZAuslandstaetigkeit.clear();
        seiteWaehlen(1);
        fokus(U("txtSZAuslandstätigkeit"));
        return;
    }
    if (KostenstellenUnvollstaendig(vorher, w)) {
        vb::MsgBox(U(kKostenstellenMeldung), vb::vbCritical);
        seiteWaehlen(1);
        fokus(QStringLiteral("txtKostenstelle"));
        return;
    }
    for (const char* f : {"fraSeite1", "fraSonstiges", "fraNormaleSZ", "fraJahresviertel", "fraAbfertigung", "fraZusSechstel",
                          "fraLohnsteueraufrollung", "dru", "picDruck", "fraGesamtdruck", "cmdDrucken", "cmdSpeichern"})
        setzeSichtbar(U(f), false);
    setzeAktiv(QStringLiteral("fraNormaleSZ"), false);
    auto* umfang = findChild<QCheckBox*>(QStringLiteral("chkUmfang"));

    switch (neu) {
    case 0:
        fraSeite1->setVisible(true);
        HilfetextAnzeigen(AbrechnungHinweise::Seitenhinweis(0), 0);
        umfang->setEnabled(z.mNurSZGesperrt != 1);
        z.mAusBerechnung = 0;
        break;
    case 1:
        setzeSichtbar(QStringLiteral("fraSonstiges"), true);
        HilfetextAnzeigen(AbrechnungHinweise::Seitenhinweis(1), 0);
        fokus(Arrayname(QStringLiteral("txtEinbehalte"), 0));
        break;
    case 2: {
        HilfetextAnzeigen(AbrechnungHinweise::Seitenhinweis(2), 0);
        umfang->setEnabled(false);
        // The special payments are proposed from the entries only when every field took its text:
        // a refused one is pointed at, and where it lies on another page, that page is shown instead.
        const bool angenommen = felderPruefen();
        if (!angenommen && tabAbr->currentIndex() != 2)
            return;
        if (angenommen) {
            EingabenUebernehmen();
            UZWRAutomatischAbrechnen();
        }
        EingabenZeigen();
        for (const char* f : {"fraNormaleSZ", "fraJahresviertel", "fraAbfertigung", "fraZusSechstel"})
            setzeSichtbar(U(f), true);
        bool normaleSZ = false;
        // The note on page 0 is hidden with its page here: what counts is whether the load showed it.
        if (umfang->isChecked() || lblInfoSZ->isHidden()) {
            const bool art12oder13 = z.Monat().Beschaeftigungsart == 12 || z.Monat().Beschaeftigungsart == 13;
            normaleSZ = !(art12oder13 && (z.mUZAnspruch == 0 || !z.mRegeln.SZArt12und13NurOhneAnspruch));
            setzeAktiv(QStringLiteral("fraNormaleSZ"), normaleSZ);
            setzeAktiv(QStringLiteral("fraAbfertigung"), w.mAbfertigungsanspruch == 1);
            setzeAktiv(QStringLiteral("fraJahresviertel"), w.mAustrittImMonat == 1);
            if (normaleSZ && angenommen) {
                fokus(QStringLiteral("txtUZ"));
                // The holiday bonus the page proposes reads as the amount it is ("2.850,00"), also
                // in the field that takes the focus; typing replaces it as a whole.
                auto* uz = findChild<OrvTextBox*>(QStringLiteral("txtUZ"));
                double betrag = basLohn::ZahlAusText(z.txtUZ);
                if (uz->Text1()->hasFocus() && betrag != 0) {
                    uz->Text1()->setText(basLohn::BetragFormatieren(betrag));
                    uz->Text1()->selectAll();
                }
            }
        }
        if (Sondervariante() == u'2')
            steuerelement(QStringLiteral("txtSonstigeSZ"))->setProperty("Tag", QStringLiteral("B"));
        // A refused field of this page is pointed at again once its frames show (the box that
        // named it stood before them).
        if (!angenommen)
            if (QWidget* feld = Feldwert::ErstesVerweigertes(this); feld && !qobject_cast<OrvScrollListe*>(feld))
                Feldwert::Zeigen(feld);
        break;
    }
    case 3:
        setzeSichtbar(QStringLiteral("fraLohnsteueraufrollung"), true);
        umfang->setEnabled(false);
        if (z.mMonat == 12 && z.mKirchenbeitrag > 0 && !z.mAustritt.isValid())
            findChild<QCheckBox*>(QStringLiteral("chkKircheGewerkschaft"))->setChecked(true);
        setzeSichtbar(QStringLiteral("chkLstNeuberechnungOhneStammdatenAenderungen"), gAbrechnungsjahr == 2009);
        HilfetextAnzeigen(AbrechnungHinweise::Seitenhinweis(3), 0);
        break;
    case 4: {
        cmdDrucken->setVisible(true);
        cmdSpeichern->setVisible(true);
        HilfetextAnzeigen(AbrechnungHinweise::Seitenhinweis(4), 0);
        umfang->setEnabled(false);
        basLohn::MauszeigerSetzen(11);
        const Ergebnisseite e = ErgebnisseitePruefen(z, w, *this);
        basLohn::MauszeigerSetzen(0);
        EingabenZeigen();
        if (e.gestoppt) {
            if (e.teilentgeltTageFreigeben) {
                setzeAktiv(QStringLiteral("txtTageTeilentgeltArbeiter"), true);
                setzeAktiv(QStringLiteral("lblTageTeilentgeltArbeiter"), true);
            }
            if (e.ohneBezug) {
                cmdSpeichern->setEnabled(false);
                cmdDrucken->setEnabled(false);
            }
            seiteWaehlen(e.seite);
            QString ziel = e.fokus;
            if (ziel.isEmpty() && e.ohneBezug)
                for (const char* f : {"txtAnzahlStunden", "txtGehalt", "txtNormalstunden"})
                    if (QWidget* s = steuerelement(U(f)); s && s->isEnabled()) {
                        ziel = U(f);
                        break;
                    }
            if (!ziel.isEmpty())
                fokus(ziel);
            return;
        }
        setzeSichtbar(QStringLiteral("dru"), true);
        cmdDrucken->setEnabled(e.druckenFrei);
        cmdSpeichern->setEnabled(e.speichernFrei);
        setzeSichtbar(QStringLiteral("picDruck"), true);
        break;
    }
    case 5:
        setzeSichtbar(QStringLiteral("fraGesamtdruck"), true);
        findChild<QComboBox*>(QStringLiteral("comDruckAngestellteArbeiter"))->setCurrentIndex(0);
        HilfetextAnzeigen(AbrechnungHinweise::Seitenhinweis(5), 0);
        break;
    default:
        break;
    }
    // A page whose controls are all closed (the re-roll in January) would let the focus leave
    // the window for another one, and Escape and the window's keys would no longer reach it: the
    // page's tab keeps it. The window's own focus is asked, not the application's: while a box
    // holds the activation the application has none, and the field the box named keeps it.
    if (QWidget* fokusFeld = focusWidget(); !fokusFeld || !isAncestorOf(fokusFeld) || !fokusFeld->isVisible() || !fokusFeld->isEnabled())
        tabAbr->tabBar()->setFocus();
}
