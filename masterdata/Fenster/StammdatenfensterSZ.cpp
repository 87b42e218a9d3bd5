// The tab "S&Z" of the employee window: the UZ and WR entitlements, the averaging of the special
// payments, the special base that replaces it and the previous pay.
#include "masterdata/Fenster/frmStammdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"

#include <QCheckBox>
#include <QRadioButton>

void frmStammdaten::szVerbinden()
{
    hinweisVerbinden(txtUZAnspruch, 92, 5, 0);
    hinweisVerbinden(txtWRAnspruch, 101, 5, 0);
    hinweisVerbinden(txtUZAutomatisch, 93, 5, 0);
    hinweisVerbinden(txtWRAutomatisch, 102, 5, 0);
    hinweisVerbinden(static_cast<QWidget*>(optMonatsbezug), 28, 5, 0);
    hinweisVerbinden(static_cast<QWidget*>(optWochenbezug), 28, 5, 0);
    hinweisVerbinden(txtMonateSZ, 0, 5, 0);
    hinweisVerbinden(static_cast<QWidget*>(chkUeberstundenBeruecksichtigen), 21, 5, 0);
    hinweisVerbinden(static_cast<QWidget*>(chkWRLetzteSZImJahr), 22, 5, 0);
    hinweisVerbinden(txtBasisSZ, 0, 5, 0);
    hinweisVerbinden(txtVorbezuegeLohn, 96, 5, 1);
    hinweisVerbinden(txtVorbezuegeSZ, 97, 5, 1);
    hinweisVerbinden(txtVorbezuegeFreiwilligeAbfindungen, 0, 5, 1);
    // The hint of the pay-type box comes with its click, not with its focus.
    connect(chkLohnartenBeruecksichtigen, &QCheckBox::clicked, this, [this] { HilfetextAnzeigen(3, 5, 0); });

    // An entitlement above 1.99 cannot be months: weeks are selected (never back). One its field does
    // not take (yet) selects nothing.
    for (OrvTextBox* f : {txtUZAnspruch, txtWRAnspruch})
        connect(f, &OrvTextBox::Change, this, [this, f] {
            const std::optional<double> anspruch = Feldwert::Betrag(f);
            if (anspruch && *anspruch > 1.99 && optMonatsbezug->isChecked())
                optWochenbezug->setChecked(true);
        });
    connect(txtMonateSZ, &OrvTextBox::LostFocus, this, &frmStammdaten::MonateSZAnwenden);
    connect(txtBasisSZ, &OrvTextBox::LostFocus, this, &frmStammdaten::basisSZVerlassen);
}

void frmStammdaten::MonateSZAnwenden()
{
    // A number of months its field does not take ("3O") changes neither box.
    const std::optional<int> anzahl = ganzzahl(txtMonateSZ);
    if (!anzahl)
        return;
    const bool monate = *anzahl != 0;
    for (QCheckBox* c : {chkUeberstundenBeruecksichtigen, chkLohnartenBeruecksichtigen}) {
        if (!monate)
            c->setChecked(false);
        c->setEnabled(monate);
    }
}

void frmStammdaten::basisSZVerlassen()
{
    // A special base replaces the average computation. Nothing changes while the base, or a field
    // it would empty, does not take its text (what the clerk typed there stays).
    const std::optional<double> betrag = txtBasisSZ->TextDbl();
    if (!betrag || !Feldwert::Angenommen(txtUZAnspruch) || !Feldwert::Angenommen(txtWRAnspruch) || !Feldwert::Angenommen(txtMonateSZ))
        return;
    const bool basis = *betrag != 0;
    if (basis) {
        for (OrvTextBox* f : {txtUZAnspruch, txtWRAnspruch, txtMonateSZ})
            f->setText(QString());
        chkUeberstundenBeruecksichtigen->setChecked(false);
        chkLohnartenBeruecksichtigen->setChecked(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtUZAnspruch, txtWRAnspruch, txtMonateSZ, chkUeberstundenBeruecksichtigen,
                                                      chkLohnartenBeruecksichtigen})
        w->setEnabled(!basis);
}
