// The company window's buttons "Betrieb n löschen" and "&Drucken": the window asks and shows, the
// delete is masterdata/Firmenloeschung and the sheet masterdata/Firmenstammblatt, which prints
// what blattAusFenster collects from the fields as they stand.
#include "masterdata/Fenster/frmFirmenstammdaten.h"
#include "Formulare/Feldwert.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Firmenloeschung.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Drucker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

namespace {

const QString kTitel = QStringLiteral("Firmenstammdaten");

} // namespace

Firmenstammblatt::Blatt frmFirmenstammdaten::blattAusFenster() const
{
    Firmenstammblatt::Blatt b;
    // The whole enterprise prints as company 0: its municipality is the empty working copy at 0.
    b.betrieb = gBetrieb >= 1 && gBetrieb <= 20 ? gBetrieb : 0;
    b.firmenname = txtFirmenname->txtText();
    b.firmenname2 = txtFirmenname2->txtText();
    b.betriebsart = txtBetriebsart->txtText();
    b.strasse = txtStrasse->txtText();
    b.plz = txtPLZ->txtText();
    b.ort = txtOrt->txtText();
    b.bundesland = txtBundesland->txtText();
    b.dvrNummer = txtDVRNummer->txtText();
    b.telefon = txtTelefon->txtText();
    b.fax = txtFax->txtText();
    b.email = txtEmail->txtText();
    b.finanzamtName = txtFinanzamtName->txtText();
    b.steuernummer = txtSteuernummer->txtText();
    b.finanzamtnummer = txtFinanzamtnummer->txtText();
    for (int z = 1; z < fgrKrankenkassen->Rows(); ++z)
        b.krankenkassen.push_back({fgrKrankenkassen->TextMatrix(z, 0), fgrKrankenkassen->TextMatrix(z, 1),
                                   fgrKrankenkassen->TextMatrix(z, 2), fgrKrankenkassen->TextMatrix(z, 3),
                                   fgrKrankenkassen->TextMatrix(z, 4)});
    const auto gemeinde = [this](size_t i) {
        return Firmenstammblatt::Gemeinde{mGemeindeName[i],        mGemeindeStrasse[i],
                                          mGemeindePLZOrt[i],       mGemeindeKontonummer[i],
                                          mGemeindeKontonummerUBahn[i], mGemeindeLehrlingeFrei[i],
                                          mGemeindekennziffer[i]};
    };
    b.gemeinde = gemeinde(size_t(b.betrieb));
    b.gemeinde2 = gemeinde(21);
    b.gespeicherterName2 = gGemeindeName[21];
    b.kvLohn = chkKVLohn->checkState();
    b.kostenstellen = chkKostenstellen->checkState();
    b.siebzehnProzent = chk17Prozent->checkState();
    b.freibetraegeDBDZ = chkFreibetraegeDBDZ->checkState();
    b.freibetragKommunalsteuer = chkFreibetragKommunalsteuer->checkState();
    b.geringfuegig = chkGeringfuegig->checkState();
    b.sonderversion = txtSonderversion->txtText();
    b.kommunalsteuer = chkKommunalsteuer->checkState();
    b.dz = chkDZ->checkState();
    b.db = chkDB->checkState();
    b.teilerUebStAngestellte = txtTeilerUebStAngestellte->txtText();
    b.teilerUebStArbeiter = txtTeilerUebStArbeiter->txtText();
    b.teilerMehrarbeit = txtTeilerMehrarbeit->txtText();
    for (size_t t = 0; t < 7; ++t)
        b.arbeitstage[t] = chkWochentag[t]->checkState();
    b.stundenMonatlich = txtStundenMonatlich->txtText();
    if (comArbeitsstaette->currentIndex() >= 0) {
        const auto it = mArbeitsstaetten.find(QStringLiteral("ID") + comArbeitsstaette->currentData().toString());
        if (it != mArbeitsstaetten.end())
            b.arbeitsstaette = it->second;
    }
    b.turnus = txtTurnus->txtText();
    b.grenzsatzAngestellte = txtGrenzsatzAngestellte->txtText();
    b.grenzsatzArbeiter = txtGrenzsatzArbeiter->txtText();
    b.bru = txtBRU->txtText();
    b.neuVonMonat = txtBetriebsneugruendungVonMonat->txtText();
    b.neuVonJahr = txtBetriebsneugruendungVonJahr->txtText();
    b.neuBisMonat = txtBetriebsneugruendungBisMonat->txtText();
    b.neuBisJahr = txtBetriebsneugruendungBisJahr->txtText();
    return b;
}

void frmFirmenstammdaten::cmdBetriebLoeschen_Click()
{
    const int b = gBetrieb;
    if (vb::MsgBox(Firmenloeschung::Frage(b), Firmenloeschung::FrageStil()) != vb::vbYes)
        return;  // the button stays enabled
    // Whatever the outcome, the button stays disabled until the window closes.
    cmdBetriebLoeschen->setEnabled(false);
    Firmenloeschung::Ergebnis e;
    if (!basFehler::Abgesichert(kTitel, [&] { e = Firmenloeschung::BetriebLoeschen(b); }))
        return;
    if (!e.meldung.isEmpty())
        vb::MsgBox(e.meldung, e.stil);
    if (!e.geloescht())
        return;
    // The deleted company's entries are not saved: the window unloads as after a cancel. The
    // reopening may end the program and take this window with it.
    mAbgebrochen = true;
    mSchliessenVerhindern = false;
    QPointer<frmFirmenstammdaten> selbst(this);
    Firmenloeschung::OrdnerNeuOeffnen();
    if (selbst)
        fensterSchliessen();
}

void frmFirmenstammdaten::cmdStammdatenDrucken_Click()
{
    // The sheet shows the firm's figures as stored: one its field does not take is named first.
    if (!Feldwert::AllePruefen(this))
        return;
    // The job is named as the window: the PDF device names its file after it.
    dru->setDruckTitel(windowTitle());
    basFehler::Abgesichert(kTitel, [this] { Firmenstammblatt::DruckenMitKnopf(*dru, blattAusFenster(), cmdStammdatenDrucken); });
}
