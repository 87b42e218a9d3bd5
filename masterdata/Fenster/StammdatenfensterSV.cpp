// The tab "S&V" of the employee window: the insurance switches, casual employment, the insurer,
// the e-card persons and the workplace; and the part-time scheme for older workers on "&Diverses".
#include "masterdata/Fenster/frmStammdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Fenster/Fokusereignisse.h"
#include "masterdata/StammdatenReiterRegeln.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The employment kinds without the bonus.
bool ohneBonus(int art)
{
    for (int k : {5, 6, 8, 14, 15, 17, 18, 19, 20, 21, 22, 24, 27, 28})
        if (art == k)
            return true;
    return false;
}

} // namespace

void frmStammdaten::svVerbinden()
{
    // Hints of the insurance switches (number, section, topic); "Ferialang." shows none.
    const int hinweise[11][3] = {{13, 1, 1}, {14, 1, 2}, {-1, 0, 0}, {15, 1, 3}, {16, 1, 4}, {17, 1, 5},
                                 {0, 1, 7},  {0, 1, 8},  {0, 0, 0},  {18, 1, 9}, {0, 1, 6}};
    for (int i = 0; i <= 10; ++i)
        if (hinweise[i][0] >= 0)
            hinweisVerbinden(static_cast<QWidget*>(chkSV[i]), hinweise[i][0], hinweise[i][1], hinweise[i][2]);
    hinweisVerbinden(txtMonatFallweise, 69, 1, 11);
    hinweisVerbinden(txtFallweiseBeschaeftigt, 52, 1, 11);
    hinweisVerbinden(static_cast<QWidget*>(chkMitDGVerheiratet), 0, 1, 12);
    hinweisVerbinden(static_cast<QWidget*>(chkKrKAendern), 121, 0, 0);
    const int atz[3] = {115, 116, 117};
    for (int i = 0; i <= 2; ++i) {
        hinweisVerbinden(txtAltersteilzeit[i], atz[i], 0, 10);
        connect(txtAltersteilzeit[i], &OrvTextBox::Change, this, &frmStammdaten::altersteilzeitGeaendert);
    }

    // Exclusive pairs: ticking one clears the other; clearing changes nothing else.
    const auto paar = [this](QCheckBox* a, QCheckBox* b) {
        connect(a, &QCheckBox::toggled, this, [b](bool an) { if (an) b->setChecked(false); });
        connect(b, &QCheckBox::toggled, this, [a](bool an) { if (an) a->setChecked(false); });
    };
    paar(chkSV[0], chkLKU);
    paar(chkSV[2], chkFerialpraktikant);

    connect(chkSV[9], &QCheckBox::toggled, this, [this](bool an) {
        if (!an)
            return;
        // A kind its field does not take decides nothing: the box is not ticked, the field says why.
        if (!Feldwert::Pruefen(txtBeschaeftigungsart)) {
            chkSV[9]->setChecked(false);
            return;
        }
        if (!ohneBonus(*ganzzahl(txtBeschaeftigungsart)))
            return;
        if (!XMLAusgabeLaeuft)
            vb::MsgBox(QStringLiteral("Für diese SV-Gruppe/Beschäftigungsart  ist kein Bonus vorgesehen!"), vb::vbCritical);
        chkSV[9]->setChecked(false);
    });
    connect(chkSV[10], &QCheckBox::toggled, this, &frmStammdaten::fallweiseGeklickt);

    // The insurer.
    connect(chkKrKAendern, &QCheckBox::toggled, this, [this](bool an) {
        if (!an) {
            fgrKrankenkassen->setVisible(false);
        } else if (fgrKrankenkassen->Rows() > 2) {
            fgrKrankenkassen->setVisible(true);
            fgrKrankenkassen->raise();
            fgrKrankenkassen->setFocus();
        }
    });
    connect(fgrKrankenkassen, &vb::FlexGrid::DblClick, this, &frmStammdaten::KrankenkasseUebernehmen);
    connect(fgrKrankenkassen, &vb::FlexGrid::KeyDown, this, [this](int& code, int) {
        if (code == vb::vbKeyReturn) {
            KrankenkasseUebernehmen();
            code = 0;
        }
    });

    // The e-card.
    connect(cmdEcard, &QPushButton::clicked, this, &frmStammdaten::ecardGeklickt);
    for (int i = 1; i <= 2; ++i) {
        OrvTextBox* f = txtVersNrEcard[i];
        connect(f, &OrvTextBox::LostFocus, this, [f] {
            const QString t = StammdatenReiterRegeln::VersNrMitversicherter(f->Text());
            if (t != f->Text())
                f->setText(t);
        });
        connect(f, &OrvTextBox::Validate, this, [f](bool& cancel) { cancel = !StammdatenReiterRegeln::VersNrLaengeZulaessig(f->Text()); });
    }

    // The workplace: an empty choice gets the firm's default; the tool tip names the address.
    Fokusereignisse::verbinden(comArbeitsstaette, [this] {
        if (comArbeitsstaette->currentIndex() < 0 && gBetrieb >= 0 && gBetrieb < kFirmenzeilen)
            basSubAllg::ComboAufItemData(comArbeitsstaette, gFirmaArbeitsstaette[size_t(gBetrieb)]);
    });
    connect(comArbeitsstaette, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        const auto it = mArbeitsstaetten.constFind(QStringLiteral("ID") + QString::number(comArbeitsstaette->itemData(index).toInt()));
        if (it == mArbeitsstaetten.constEnd())
            return;
        comArbeitsstaette->setToolTip(it->PLZ() + u' ' + it->Ort() + u' ' + it->Strasse() + u' ' + it->HausnummerVon());
    });
}

void frmStammdaten::fallweiseGeklickt(bool an)
{
    // The box empties and greys the casual days and greys the insurer's second page: not over a
    // text the clerk typed and its field refuses.
    if (EreignisseAktiv == 1
        && !Feldwert::KlickPruefen(chkSV[10], Feldwert::FelderIn(tabKrk->widget(1)) << txtFallweiseBeschaeftigt << txtMonatFallweise))
        return;
    txtFallweiseBeschaeftigt->setEnabled(an);
    txtMonatFallweise->setEnabled(an);
    tabKrk->setTabEnabled(1, !an);
    optAnmeldung2->setEnabled(!an);
    if (an) {
        if (!AvisoUebernahmeLaeuft && Bearbeitungsmodus != 1)
            vb::MsgBox(U("Bitte beachten Sie, dass der Bezug bei der An- und Abmeldung vom Lohnkonto gelesen wird (zuerst abrechnen, "
                         "dann An-/Abmeldung absenden)."),
                       vb::vbInformation);
    } else {
        txtFallweiseBeschaeftigt->setText(QString());
        txtMonatFallweise->setText(QString());
    }
}

void frmStammdaten::KrankenkassenAnzeigen()
{
    const int betrieb = DNBetrieb != 0 ? DNBetrieb : StandardBetrieb;
    const auto kassen = StammdatenReiterRegeln::KrankenkassenDesBetriebs(gKrankenkassenliste, betrieb);
    basScrolllisten::ListeVorbereiten(fgrKrankenkassen, -1);
    for (const auto& k : kassen)
        fgrKrankenkassen->AddItem(k.krankenkasse + u'\t' + k.konto);
    basScrolllisten::ListeAbschliessen(fgrKrankenkassen, kassen.empty() ? 0 : 1);
    // The firm's one insurer is proposed, never over one the clerk typed.
    if (kassen.size() == 1 && !kasseGetippt())
        kasseSchreiben(kassen[0].krankenkasse, kassen[0].konto);
    // Another insurer can be assigned only when the firm has at least two.
    chkKrKAendern->setEnabled(kassen.size() >= 2);
}

void frmStammdaten::KrankenkasseUebernehmen()
{
    const int r = fgrKrankenkassen->Row();
    if (r <= 0 || fgrKrankenkassen->Rows() <= 1 || r >= fgrKrankenkassen->Rows())
        return;
    txtKrankenkasse->setText(fgrKrankenkassen->TextMatrix(r, 0));
    txtKontonummerKrankenkasse->setText(fgrKrankenkassen->TextMatrix(r, 1));
    chkKrKAendern->setChecked(false);
    VorschreibebetriebAnzeigen();
}

void frmStammdaten::ecardGeklickt()
{
    if (fraEcard->isVisible()) {
        ecardRahmenSchliessen();
        return;
    }
    // The insured's number and name go into the frame: not those their fields do not take.
    if (!Feldwert::Pruefen({txtVersicherungsnummer, txtZuname, txtVorname}))
        return;
    fraEcard->setVisible(true);
    HilfetextAnzeigen(131, 0, 0);
    txtNameEcard[0]->setText(txtZuname->Text() + u' ' + txtVorname->Text());
    txtVersNrEcard[0]->setText(txtVersicherungsnummer->Text());
}

// F7 while the e-card frame is open: the partner among the relatives is the first co-insured.
// The frame is not hidden over a text the clerk typed and its field refuses: the field is named.
void frmStammdaten::ecardRahmenSchliessen()
{
    if (Feldwert::AllePruefen(fraEcard))
        fraEcard->setVisible(false);
}

void frmStammdaten::ecardPartnerUebernehmen()
{
    for (int r = 1; r < fgrAngehoerige->Rows(); ++r)
        if (fgrAngehoerige->TextMatrix(r, 2) == QLatin1String("P")) {
            // Not over a partner the clerk typed and its field refuses.
            if (!Feldwert::Pruefen({txtNameEcard[1], txtVersNrEcard[1]}))
                return;
            txtNameEcard[1]->setText(fgrAngehoerige->TextMatrix(r, 1));
            txtVersNrEcard[1]->setText(vb::Format(vb::Val(fgrAngehoerige->TextMatrix(r, 0)), QStringLiteral("0000000000")));
            chkEcard[1]->setChecked(true);
            return;
        }
}

void frmStammdaten::altersteilzeitGeaendert()
{
    // An equalisation the field does not take (yet) leaves the fields as they are.
    const std::optional<double> lohnausgleich = Feldwert::Betrag(txtAltersteilzeit[0]);
    if (!lohnausgleich)
        return;
    const bool ausgleich = *lohnausgleich > 0;
    txtAltersteilzeit[1]->setEnabled(ausgleich);
    txtAltersteilzeit[2]->setEnabled(ausgleich);
    if (ausgleich && chkAbfertigungNeu->isChecked())
        txtBasisMV->setEnabled(true);
    else if (!ausgleich && !chkAbfertigungNeu->isChecked())
        txtBasisMV->setEnabled(false);
}

// What clearing the window does to the tabs beyond emptying the text fields.
void frmStammdaten::reiterZuruecksetzen()
{
    const uint8_t vorher = EreignisseAktiv;
    EreignisseAktiv = 0;
    fraEcard->setVisible(false);
    for (vb::FlexGrid* g : {fgrKrankenkassen, fgrLohnart, fgrVorhandeneKostenstellen})
        g->setVisible(false);
    fgrAngehoerige->setRows(1);
    for (QCheckBox* c : {chkKind, chkLoeschenAngehoerige, chkWRLetzteSZImJahr, chkZukunftssicherungSVPflichtig, chkProzentsatz,
                         chkLehrlingAnspruchHilfsarbeiterlohn})
        c->setChecked(false);
    for (int i = 0; i <= 2; ++i) {
        chkSteuerpflichtig[i]->setChecked(false);
        chkSVPflichtig[i]->setChecked(false);
        lblBezeichnung[i]->clear();
    }
    for (QRadioButton* o : optDauerLehrzeit) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
        o->setEnabled(false);
    }
    chkLoeschenAngehoerige->setEnabled(false);
    cmdAbbrechenAngehoerige->setVisible(false);
    txtZunameVorher->setVisible(false);
    for (QPushButton* k : cmdSammeln)
        k->setEnabled(false);
    LehrzeitDauer = 0;
    LehrzeitDauerGespeichert = false;
    FamilienhospizMeldeart = 0;
    EreignisseAktiv = vorher;
}
