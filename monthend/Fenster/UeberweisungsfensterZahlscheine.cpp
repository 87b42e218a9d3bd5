// The bank-transfer window's payment slips: the slip printer with its paper sizes and bins, the
// margins, the test print and the print of all slips (plain module monthend/Zahlscheine).
#include "monthend/Fenster/frmUeberweisung.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basEingabe.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "monthend/Ueberweisungsvorgaben.h"
#include "monthend/Zahlscheine.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Drucker.h"
#include "print/basDrucker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

using namespace Ueberweisungsvorgaben;

namespace {

QString U(const char* t) { return QString::fromUtf8(t); }

} // namespace

void frmUeberweisung::zahlscheineVerbinden()
{
    connect(m_comDrucker, &QComboBox::currentIndexChanged, this, [this] { papierFuellen(); });
    connect(m_cmdProbedruck, &QPushButton::clicked, this, [this] { ZahlscheineDrucken(0); });
    connect(m_cmdZahlscheindruck, &QPushButton::clicked, this, [this] { ZahlscheineDrucken(1); });
    for (auto [feld, slot] : {std::pair{m_txtRandLinks, int(kSlotRandLinks)}, std::pair{m_txtRandOben, int(kSlotRandOben)}}) {
        connect(feld, &OrvTextBox::GotFocus, this, [this, feld] {
            basEingabe::FeldMarkieren(feld->Text1());
            HinweisZeigen(16);
        });
        connect(feld, &OrvTextBox::LostFocus, this, [feld, slot] {
            // A margin the field does not take is not remembered: the one before stays.
            if (Feldwert::Angenommen(feld))
                gDivDaten[size_t(slot)] = feld->txtText();
        });
    }
}

void frmUeberweisung::papierFuellen()
{
    if (m_comDrucker->currentIndex() < 0)
        return;
    basDrucker::SchaechteUndFormateFuellen(m_comDrucker->currentText(), m_comPapierzufuhr, m_comPapiergroesse);
    basSubAllg::ComboAufItemData(m_comPapiergroesse, int32_t(vb::Val(gDivDaten[kSlotPapierformat])));
    basSubAllg::ComboAufItemData(m_comPapierzufuhr, int32_t(vb::Val(gDivDaten[kSlotSchacht])));
}

void frmUeberweisung::ZahlscheineDrucken(int art)
{
    if (m_comDrucker->currentIndex() < 0 || !zeilenPruefen(false))
        return;
    // The slips print the purpose and go by the margins: each as its field takes it.
    if (!Feldwert::Pruefen({m_txtRandLinks, m_txtRandOben, m_txtVerwendungszweck}))
        return;
    const std::optional<double> links = Feldwert::Betrag(m_txtRandLinks);
    const std::optional<double> oben = Feldwert::Betrag(m_txtRandOben);
    const std::optional<QString> verwendungszweck = Feldwert::Text(m_txtVerwendungszweck);
    if (!links || !oben || !verwendungszweck)
        return;
    Zahlscheine::Einstellungen e;
    e.links = int(vb::Fix(*links));
    e.oben = *oben;
    e.codierzeile = m_chkCodierzeile->isChecked();
    e.ohneDienstgeber = m_chkDienstgeber->isChecked();
    if (e.codierzeile && !Zahlscheine::OcrSchriftVorhanden()) {
        vb::MsgBox(U(Zahlscheine::kOcrFehlt), vb::vbExclamation);
        return;
    }
    Zahlscheine::Druckerwahl w;
    w.geraet = m_comDrucker->currentText();
    gDivDaten[kSlotZahlscheindrucker] = w.geraet;
    // A size or bin the printer does not offer stays the printer's own and is not remembered.
    if (m_comPapiergroesse->currentIndex() >= 0) {
        w.format = m_comPapiergroesse->currentData().toInt();
        gDivDaten[kSlotPapierformat] = QString::number(*w.format);
    }
    if (m_comPapierzufuhr->currentIndex() >= 0) {
        w.schacht = m_comPapierzufuhr->currentData().toInt();
        gDivDaten[kSlotSchacht] = QString::number(*w.schacht);
    }
    w.quer = m_optQuerformat->isChecked();
    basLohn::MauszeigerSetzen(11);
    int gedruckt = -1;
    basFehler::Abgesichert(U(kTitel), [&] {
        gedruckt = Zahlscheine::Drucken(*m_dru2, w, Listenzeilen(), m_gewaehlteBank, *verwendungszweck, e, art == 0);
    });
    // The marking records what these slips showed.
    if (art == 1 && gedruckt > 0) {
        m_gedruckt[size_t(Druck::Zahlscheine)] = druckstand(Druck::Zahlscheine);
        m_cmdAlsBezahltVermerken0->setEnabled(true);
    }
    basLohn::MauszeigerSetzen(0);
}
