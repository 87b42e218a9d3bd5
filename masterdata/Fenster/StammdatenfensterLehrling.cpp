// The tab "&Lehrling" of the employee window: end and length of the apprenticeship, the
// labourer's wage and the SV group of each period.
#include "masterdata/Fenster/frmStammdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "masterdata/StammdatenReiterRegeln.h"
#include "payroll/LehrlingsSVGruppen.h"
#include "platform/FlexGrid.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

int wert(const OrvTextBox* f) { return int(vb::Val(f->Text())); }

} // namespace

void frmStammdaten::lehrlingVerbinden()
{
    connect(txtLehrzeitende, &OrvTextBox::GotFocus, this, [this] {
        // A loaded end date is remembered: leaving it unchanged keeps the stored length.
        txtLehrzeitende->setProperty("TagLehrzeitende", Bearbeitungsmodus == 1 ? txtLehrzeitende->Text() : QString());
        HilfetextAnzeigen(67, 6, 0);
    });
    connect(txtLehrzeitende, &OrvTextBox::Change, this, [this] {
        const bool datum = txtLehrzeitende->TextDate().value_or(QDate()).isValid();
        for (QRadioButton* o : optDauerLehrzeit)
            o->setEnabled(datum);
    });
    connect(txtLehrzeitende, &OrvTextBox::Validate, this, [this](bool& cancel) {
        cancel = !StammdatenReiterRegeln::DatumImFenster(txtLehrzeitende->TextDate().value_or(QDate()), StammdatenReiterRegeln::Jahresfenster::Lehrzeitende,
                                                         gAbrechnungsjahr, gAbrechnungsjahr);
    });
    connect(txtLehrzeitende, &OrvTextBox::LostFocus, this, &frmStammdaten::lehrzeitendeVerlassen);
    for (int i = 0; i <= 4; ++i) {
        hinweisVerbinden(static_cast<QWidget*>(optDauerLehrzeit[i]), 27, 6, 0);
        connect(optDauerLehrzeit[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                dauerLehrzeitGeklickt(i);
        });
    }
    hinweisVerbinden(static_cast<QWidget*>(chkLehrlingAnspruchHilfsarbeiterlohn), 2, 0, 0);
    connect(chkLehrlingAnspruchHilfsarbeiterlohn, &QCheckBox::toggled, this, [this] {
        for (int i = 0; i <= 4; ++i)
            if (optDauerLehrzeit[i]->isChecked()) {
                dauerLehrzeitGeklickt(i);
                return;
            }
        dauerLehrzeitGeklickt(2);
    });
    hinweisVerbinden(static_cast<QWidget*>(fgrLehrling), 33, 6, 1);
}

void frmStammdaten::lehrzeitendeVerlassen()
{
    const QDate ende = txtLehrzeitende->TextDate().value_or(QDate());
    if (!ende.isValid()) {
        fgrLehrling->setRows(1);
        chkLehrlingAnspruchHilfsarbeiterlohn->setEnabled(false);
        return;
    }
    if (txtLehrzeitende->Text() != txtLehrzeitende->property("TagLehrzeitende").toString() || !LehrzeitDauerGespeichert) {
        const int dauer = StammdatenReiterRegeln::LehrzeitDauer(StammdatenReiterRegeln::Lehrmonate(txtEintrittsdatum->TextDate().value_or(QDate()), ende));
        const uint8_t vorher = EreignisseAktiv;
        EreignisseAktiv = 0;
        optDauerLehrzeit[dauer - 1]->setChecked(true);
        EreignisseAktiv = vorher;
    }
    LehrlingsSVGruppenErmitteln();
}

void frmStammdaten::dauerLehrzeitGeklickt(int index)
{
    if (EreignisseAktiv != 1)
        return;
    // The kind decides the labourer's wage and the groups: one its field does not take is pointed at.
    if (!Feldwert::Pruefen(txtBeschaeftigungsart))
        return;
    const int art = wert(txtBeschaeftigungsart);
    if (art == 1) {
        chkLehrlingAnspruchHilfsarbeiterlohn->setChecked(false);
        chkLehrlingAnspruchHilfsarbeiterlohn->setEnabled(false);
    } else if (art == 2 || art == 3 || art == 7) {
        chkLehrlingAnspruchHilfsarbeiterlohn->setEnabled(true);
    }
    LehrzeitDauer = uint8_t(index + 1);
    LehrlingsSVGruppenErmitteln();
}

void frmStammdaten::LehrlingsSVGruppenErmitteln()
{
    const QDate ende = txtLehrzeitende->TextDate().value_or(QDate());
    const int art = wert(txtBeschaeftigungsart);
    LehrzeitDauer = 0;
    if (!ende.isValid()) {
        fgrLehrling->setRows(1);
        return;
    }
    for (int i = 0; i <= 4 && LehrzeitDauer == 0; ++i)
        if (optDauerLehrzeit[i]->isChecked())
            LehrzeitDauer = uint8_t(i + 1);
    if (LehrzeitDauer == 0) {
        fgrLehrling->setRows(1);
        return;
    }
    if (art == 2 || art == 3 || art == 7)
        chkLehrlingAnspruchHilfsarbeiterlohn->setEnabled(true);
    basScrolllisten::ListeVorbereiten(fgrLehrling, -1);
    for (const LehrlingsSVGruppen::Zeile& z :
         LehrlingsSVGruppen::Ermitteln(art, SVGruppe, chkLehrlingAnspruchHilfsarbeiterlohn->isChecked(), ende, LehrzeitDauer,
                                       gAbrechnungsjahr, gAbrechnungsmonat))
        fgrLehrling->AddItem(z.gruppe + u'\t' + z.von + u'\t' + z.bis);
    basScrolllisten::ListeAbschliessen(fgrLehrling, 0);
}
