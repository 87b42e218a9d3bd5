// The page changes of the times window: the main tabs, the employee's overviews and those of all
// employees. Each shows its frame and hint and computes the overview it opens; the lists of all
// employees are computed once and shown as they are until an entry, the entitlements, the
// employee or the month change.
#include "masterdata/Fenster/frmZeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "platform/FlexGrid.h"
#include "platform/vb.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace {

// The frames of each page of tabZeiten, tabDN and tabAlle, by tab index.
const std::vector<std::vector<const char*>> kRahmenZeiten = {
    {"fraErfassen"}, {"fraEinzelnerDN"}, {"fraAlleDN"}, {"fraKostenträger"}, {"fraEinstAlle", "fraVorgaben2"}, {"fraÜbernahme"}};
const std::vector<const char*> kRahmenDN = {"fraArbeitszeiten",     "fraKrankheitDN",       "fraUrlaubDN",
                                            "fraZeitausgleichDN",   "fraSonstigeLohnarten", "fraAnsprücheKrankheit"};
const std::vector<const char*> kRahmenAlle = {"fraJournalAlle", "fraArbeitszeitenAlleDN", "fraKrankheitAlleDN", "fraUrlaubAlleDN",
                                              "fraZeitausgleichAlleDN"};

// Shows a frame. The frames of the other pages are hidden with their page by the tab control, so a
// page set by the program while the window is not ready never shows up empty.
void zeigen(QWidget* fenster, const char* name)
{
    if (auto* w = fenster->findChild<QWidget*>(QString::fromUtf8(name)))
        w->setVisible(true);
}

} // namespace

void frmZeiten::reiterVerbinden()
{
    connect(tabZeiten, &QTabWidget::currentChanged, this, &frmZeiten::tabZeiten_Click);
    connect(tabDN, &QTabWidget::currentChanged, this, &frmZeiten::tabDN_Click);
    connect(tabAlle, &QTabWidget::currentChanged, this, &frmZeiten::tabAlle_Click);
}

void frmZeiten::tabZeiten_Click(int tab)
{
    if (!tabZeiten->isVisible() || !mBereit || tab < 0 || tab > 5)
        return;
    if (tab != 0)
        fgrDN->hide();
    for (const char* name : kRahmenZeiten[size_t(tab)])
        zeigen(this, name);
    // The overviews evaluate the month as it stands in the field; a month outside the year never
    // becomes the window's month (leaving the field refuses it). While the field refuses its text
    // the page computes nothing: the field says why and its page comes back to the front.
    const auto monatAusFeld = [this] {
        if (!Feldwert::Pruefen(txtMonat))
            return false;
        mMonat = uint8_t(std::clamp<int>(int(Feldwert::Geprueft(Feldwert::Ganzzahl(txtMonat), txtMonat)), 1, 12));
        return true;
    };
    switch (tab) {
    case 0: {
        // Back to the first overview of both pages; their own page change would show its hint
        // over the one of this page, so it is kept quiet.
        {
            const QSignalBlocker dn(tabDN), alle(tabAlle);
            tabDN->setCurrentIndex(0);
            tabAlle->setCurrentIndex(0);
        }
        zeigen(this, kRahmenDN[0]);
        zeigen(this, kRahmenAlle[0]);
        HinweisZeigen(21);
        if (Feldwert::Text(txtDNNummer) == QString())
            txtDNNummer->setFocus();
        break;
    }
    case 1:
        if (!monatAusFeld())
            return;
        HinweisZeigen(52);
        if (Dienste().arbeitszeitenAnzeigen)
            Dienste().arbeitszeitenAnzeigen(*this);
        break;
    case 2:
        if (!monatAusFeld())
            return;
        HinweisZeigen(53);
        if (Dienste().journalAlle)
            Dienste().journalAlle(*this);
        mAlleGeladen[0] = true;
        break;
    case 3:
        HinweisZeigen(0);
        tabKostentraeger->setCurrentIndex(0);
        if (auto* f = findChild<OrvTextBox*>(QStringLiteral("txtKostenträgerEingabe")))
            f->setFocus();
        break;
    case 4:
        HinweisZeigen(54);
        break;
    case 5:
        DatenuebernahmeVorbereiten();
        tabDatenuebernahme->setCurrentIndex(0);
        if (auto* f = findChild<OrvTextBox*>(QStringLiteral("txtMonatDatenübernahme")))
            f->setFocus();
        break;
    default:
        break;
    }
}

void frmZeiten::tabDN_Click(int tab)
{
    if (!mBereit || tab < 0 || tab > 5)
        return;
    HinweisZeigen(uint8_t(41 + tab));
    zeigen(this, kRahmenDN[size_t(tab)]);
    // The employee's overviews hold no state: each is computed at every click.
    switch (tab) {
    case 0:
        // The working times of the employee only while his page is open; the grid of all
        // employees is filled by that page.
        if (tabZeiten->currentIndex() == 1 && Dienste().arbeitszeitenAnzeigen)
            Dienste().arbeitszeitenAnzeigen(*this);
        break;
    case 1:
        if (Dienste().krankheitDN)
            Dienste().krankheitDN(*this);
        break;
    case 2:
        urlaubAnzeigen();
        break;
    case 3:
        if (Dienste().zeitausgleichDN)
            Dienste().zeitausgleichDN(*this);
        break;
    case 4:
        if (Dienste().sonstigeLohnartenLesen)
            Dienste().sonstigeLohnartenLesen(*this);
        break;
    case 5:
        txtAnspruchAb->setFocus();
        break;
    default:
        break;
    }
}

void frmZeiten::tabAlle_Click(int tab)
{
    if (!tabAlle->isVisible() || !mBereit || tab < 0 || tab > 4)
        return;
    zeigen(this, kRahmenAlle[size_t(tab)]);
    HinweisZeigen(uint8_t(47 + tab));
    if (!mAlleGeladen[size_t(tab)]) {
        const std::function<void(frmZeiten&)>* listen[] = {&Dienste().journalAlle, &Dienste().arbeitszeitenAnzeigen,
                                                            &Dienste().krankheitAlle, &Dienste().urlaubAlleDN,
                                                            &Dienste().zeitausgleichAlle};
        // The month the lists evaluate: the window's, while the field refuses its text.
        if (tab == 3)
            if (auto* l = findChild<QLabel*>(QStringLiteral("lblUrlaub2"))) {
                const std::optional<QString> feldmonat = Feldwert::Text(txtMonat);
                l->setText(QStringLiteral("Bei Arbeitsjahr: Ansprüche bis Monat %1 berücksichtigt.")
                               .arg(feldmonat ? *feldmonat : vb::Format(mMonat, QStringLiteral("00"))));
            }

        if (*listen[tab])
            (*listen[tab])(*this);
    }
    // Current until the next change, whether computed now or before.
    mAlleGeladen[size_t(tab)] = true;
}
