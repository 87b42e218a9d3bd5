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
#include <QSignalBlocker>

void frmStammdaten::lehrlingVerbinden()
{
    connect(txtLehrzeitende, &OrvTextBox::GotFocus, this, [this] {
        // A loaded end date is remembered: leaving it unchanged keeps the stored length. The focus
        // coming back to a date the field refused remembers nothing of it.
        const std::optional<QString> ende = Feldwert::Text(txtLehrzeitende);
        if (ende)
            txtLehrzeitende->setProperty("TagLehrzeitende", Bearbeitungsmodus == 1 ? *ende : QString());
        HilfetextAnzeigen(67, 6, 0);
    });
    // A date the field does not take leaves the lengths as they are.
    connect(txtLehrzeitende, &OrvTextBox::Change, this, [this] {
        const std::optional<QDate> ende = txtLehrzeitende->TextDate();
        if (!ende)
            return;
        for (QRadioButton* o : optDauerLehrzeit)
            o->setEnabled(ende->isValid());
    });
    connect(txtLehrzeitende, &OrvTextBox::Validate, this, [this](bool& cancel) {
        if (const std::optional<QDate> ende = txtLehrzeitende->TextDate())
            cancel = !StammdatenReiterRegeln::DatumImFenster(*ende, StammdatenReiterRegeln::Jahresfenster::Lehrzeitende, gAbrechnungsjahr,
                                                             gAbrechnungsjahr);
    });
    connect(txtLehrzeitende, &OrvTextBox::LostFocus, this, &frmStammdaten::lehrzeitendeVerlassen);
    for (int i = 0; i <= 4; ++i) {
        hinweisVerbinden(static_cast<QWidget*>(optDauerLehrzeit[i]), 27, 6, 0);
        // What was chosen before the click (a press, a key or an arrow in the group), so that a
        // choice the window does not take can be undone.
        connect(optDauerLehrzeit[i], &QRadioButton::pressed, this, [this] {
            m_dauerVorKlick = -1;
            for (int k = 0; k <= 4; ++k)
                if (optDauerLehrzeit[k]->isChecked())
                    m_dauerVorKlick = k;
        });
        connect(optDauerLehrzeit[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                dauerLehrzeitGewaehlt(i);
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
    // The length follows the entry and the end, the groups the kind: while one of their fields does
    // not take its text, options and groups stay as they are.
    const std::optional<QDate> endeFeld = txtLehrzeitende->TextDate(), eintritt = txtEintrittsdatum->TextDate();
    const std::optional<QString> endeText = Feldwert::Text(txtLehrzeitende);
    if (!endeFeld || !eintritt || !endeText || !Feldwert::Angenommen(txtBeschaeftigungsart))
        return;
    const QDate ende = *endeFeld;
    if (!ende.isValid()) {
        fgrLehrling->setRows(1);
        chkLehrlingAnspruchHilfsarbeiterlohn->setEnabled(false);
        return;
    }
    if (*endeText != txtLehrzeitende->property("TagLehrzeitende").toString() || !LehrzeitDauerGespeichert) {
        const int dauer = StammdatenReiterRegeln::LehrzeitDauer(StammdatenReiterRegeln::Lehrmonate(*eintritt, ende));
        const uint8_t vorher = EreignisseAktiv;
        EreignisseAktiv = 0;
        optDauerLehrzeit[dauer - 1]->setChecked(true);
        EreignisseAktiv = vorher;
    }
    LehrlingsSVGruppenErmitteln();
}

void frmStammdaten::dauerLehrzeitGewaehlt(int index)
{
    if (EreignisseAktiv != 1)
        return;
    // The length is chosen for the end and the kind as they stand: while one of their fields does
    // not take its text, the choice is undone (the groups shown would belong to another length)
    // and the field is named.
    if (Feldwert::Angenommen(txtLehrzeitende) && Feldwert::Angenommen(txtBeschaeftigungsart)) {
        dauerLehrzeitGeklickt(index);
        return;
    }
    {
        const QSignalBlocker still0(optDauerLehrzeit[0]), still1(optDauerLehrzeit[1]), still2(optDauerLehrzeit[2]),
            still3(optDauerLehrzeit[3]), still4(optDauerLehrzeit[4]);
        if (m_dauerVorKlick >= 0 && m_dauerVorKlick <= 4 && m_dauerVorKlick != index) {
            optDauerLehrzeit[m_dauerVorKlick]->setChecked(true);
        } else if (m_dauerVorKlick < 0) {
            optDauerLehrzeit[index]->setAutoExclusive(false);
            optDauerLehrzeit[index]->setChecked(false);
            optDauerLehrzeit[index]->setAutoExclusive(true);
        }
    }
    Feldwert::Pruefen({txtLehrzeitende, txtBeschaeftigungsart});
}

void frmStammdaten::dauerLehrzeitGeklickt(int index)
{
    if (EreignisseAktiv != 1)
        return;
    // The end and the kind decide the labourer's wage and the groups: one its field does not take
    // is pointed at.
    if (!Feldwert::Pruefen({txtLehrzeitende, txtBeschaeftigungsart}))
        return;
    const int art = *ganzzahl(txtBeschaeftigungsart);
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
    // An end or kind its field does not take computes no groups: the list stays as it is.
    const std::optional<QDate> endeFeld = txtLehrzeitende->TextDate();
    const std::optional<int> artFeld = ganzzahl(txtBeschaeftigungsart);
    if (!endeFeld || !artFeld)
        return;
    const QDate ende = *endeFeld;
    const int art = *artFeld;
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
