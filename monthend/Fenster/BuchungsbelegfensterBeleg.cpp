// The voucher tabs of the voucher window: the tab flow, the computation of the voucher from the
// mask in the grid, and the two grids filled from the voucher model.
#include "monthend/Fenster/frmBuchungsbeleg.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "monthend/Buchungsbeleg.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

void frmBuchungsbeleg::belegVerbinden()
{
    connect(tabBuchen, &QTabWidget::currentChanged, this, &frmBuchungsbeleg::reiterGewechselt);
}

QString frmBuchungsbeleg::StandardDateiname(int reiter, int jahr, int monat, int ordner)
{
    const char* art = reiter == 2 ? "Angestellte" : reiter == 3 ? "Arbeiter" : "Buchen";
    return QString::fromLatin1(art) + QStringLiteral("%1%2_%3.Txt").arg(jahr, 4, 10, QLatin1Char('0')).arg(monat, 2, 10, QLatin1Char('0')).arg(ordner, 3, 10, QLatin1Char('0'));
}

void frmBuchungsbeleg::reiterGewechselt(int neu)
{
    if (m_reiterWechselAktiv)
        return;
    const int vorher = m_letzterReiter;
    fra->setVisible(false);
    lblFreibetraege->setVisible(false);
    if (vorher == 4 && neu != 4 && chkKostenstellenGesamt->isChecked() && m_bereit == 1) {
        if (!KostenstellenKontenSpeichern())
            return;  // back on tab 4
    }
    m_letzterReiter = neu;
    // The voucher tabs have no page of their own: the tab bar alone, the frame and grid below it
    // take the height.
    const bool belegreiter = neu >= 1 && neu <= 3;
    tabBuchen->setMaximumHeight(belegreiter ? tabBuchen->tabBar()->sizeHint().height() + 2 : QWIDGETSIZE_MAX);
    gitterZeigen();
    switch (neu) {
    case 0:
        HinweisZeigen(6);
        break;
    case 1:
    case 2:
    case 3: {
        static const char* const titel[] = {"", "Buchungsbeleg alle Dienstnehmer:", "Buchungsbeleg Angestellte:",
                                            "Buchungsbeleg Arbeiter:"};
        fra->setTitle(QString::fromUtf8(titel[neu]));
        HinweisZeigen(14 + neu);
        txtDateiname->setText(StandardDateiname(neu, gAbrechnungsjahr, gAbrechnungsmonat, gOrdner));
        dateinameGeaendert();
        fra->setVisible(true);
        lblFreibetraege->setVisible(neu == 1 ? !txtBetrieb->isHidden() : true);
        if (m_bereit == 1)
            BuchungsbelegBerechnen();
        break;
    }
    case 4:
        HinweisZeigen(18);
        break;
    default:
        break;
    }
}

void frmBuchungsbeleg::gitterZeigen()
{
    // One of the two grids in the one place, on the voucher tabs only.
    const int t = tabBuchen->currentIndex();
    const bool belegreiter = t >= 1 && t <= 3;
    fgrBuchen->setVisible(belegreiter && !chkKostenstellenGesamt->isChecked());
    fgrKostenstellenGesamt->setVisible(belegreiter && chkKostenstellenGesamt->isChecked());
    // The hidden grid's row gives up its stretch: an empty row that stretches would keep half the
    // height blank below the grid shown.
    if (QGridLayout* raster = Formularaufbau::Raster(this))
        for (vb::FlexGrid* g : {fgrBuchen, fgrKostenstellenGesamt})
            if (const int i = raster->indexOf(g); i >= 0) {
                int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
                raster->getItemPosition(i, &zeile, &spalte, &zeilen, &spalten);
                raster->setRowStretch(zeile, g->isVisibleTo(this) ? 1 : 0);
            }
}

void frmBuchungsbeleg::gitterLeeren()
{
    for (vb::FlexGrid* g : {fgrBuchen, fgrKostenstellenGesamt}) {
        basScrolllisten::ListeVorbereiten(g, -1);
        basScrolllisten::ListeAbschliessen(g, 0);
    }
}

void frmBuchungsbeleg::BuchungsbelegBerechnen()
{
    // A firm or cost centre its field does not take selects nothing: the field is named and the
    // voucher stays empty until it is mended.
    // The same for the accounts and rates of the cost-centre pairs the voucher books by.
    bool angenommen = Feldwert::Pruefen({txtBetrieb, txtKostenstelle});
    if (angenommen && chkKostenstellenGesamt->isChecked())
        for (size_t i = 0; angenommen && i < 5; ++i)
            angenommen = Feldwert::Pruefen({txtKontonummerKostenstellen[i], txtSteuersatzKostenstellen[i]});
    if (!angenommen) {
        m_beleg.reset();
        gitterLeeren();
        return;
    }
    const int reiter = tabBuchen->currentIndex();
    const int gruppe = reiter == 2 ? 100 : reiter == 3 ? 1 : 0;
    m_betriebFilter = txtBetrieb->isHidden() ? 0 : int(Feldwert::Geprueft(Feldwert::Ganzzahl(txtBetrieb), txtBetrieb));

    m_beleg.reset();
    gitterLeeren();
    basLohn::MauszeigerSetzen(11);
    const bool ok = basFehler::Abgesichert(windowTitle(), [this, gruppe] {
        Buchungsbeleg::Eingaben e;
        e.maske = maskeAusGitter();
        e.abgabekonten = m_abgabekonten;
        // The pairs book the overview of all cost centres, and only it checked them.
        if (chkKostenstellenGesamt->isChecked())
            e.kostenstellenKonten = KostenstellenPaare();
        e.abgaben = Buchungsbeleg::DatenLesen(gruppe, m_betriebFilter, m_gewaehlteKostenstelle);
        m_beleg = Buchungsbeleg::BuchungsbelegBerechnen(e);
    });
    basLohn::MauszeigerSetzen(0);
    if (!ok || !m_beleg)
        return;  // the message is shown; the grids stay empty
    gitterFuellen();
    const QString fehlend = Buchungsbeleg::NichtZugeordnetText(*m_beleg);
    if (!fehlend.isEmpty())
        vb::MsgBox(fehlend, vb::vbCritical);
}

namespace {

void fuellen(vb::FlexGrid* g, const std::vector<Buchungsbeleg::Gitterzeile>& zeilen)
{
    basScrolllisten::ListeVorbereiten(g, -1);
    for (const auto& z : zeilen) {
        g->AddItem(z.zellen.join(u'\t') + u'\t' + z.code);
        g->setRowData(g->Rows() - 1, z.zeilendaten);
    }
    basScrolllisten::ListeAbschliessen(g, 1);
}

} // namespace

void frmBuchungsbeleg::gitterFuellen()
{
    fuellen(fgrBuchen, Buchungsbeleg::BuchenZeilen(*m_beleg));
    fuellen(fgrKostenstellenGesamt, Buchungsbeleg::KostenstellenGesamtZeilen(*m_beleg));
}
