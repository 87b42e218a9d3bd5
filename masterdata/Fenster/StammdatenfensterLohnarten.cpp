// The tab "&Einbeh./Lohnarten" of the employee window: the pay types charged every month with
// their pick list, the future provision, the deductions, garnishment, union dues and BRU.
#include "masterdata/Fenster/frmStammdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenReiterRegeln.h"
#include "masterdata/basLohnarten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

QString lohnartName(int n)
{
    return n > 0 && size_t(n) < gLohnartBezeichnung.size() ? gLohnartBezeichnung[size_t(n)] : QString();
}

} // namespace

void frmStammdaten::lohnartenVerbinden()
{
    for (OrvTextBox* f : txtUeberstundenpauschale)
        hinweisVerbinden(f, 90, 4, 2);
    for (int i = 0; i <= 2; ++i) {
        connect(txtLohnart[i], &OrvTextBox::GotFocus, this, [this, i] { lohnartBekommtFokus(i); });
        // A pay type the list lacks is refused by the window's check, which runs before the save
        // where the clerk has not left the field; a way to the list of pay types is no leave.
        Fensterpruefung::Verbinden(
            txtLohnart[i],
            [this, i] {
                const std::optional<int> lohnart = ganzzahl(txtLohnart[i]);
                if (fokusGingAn(fgrLohnart) || !lohnart || *lohnart == 0 || !lohnartName(*lohnart).isEmpty())
                    return QString();
                return QStringLiteral("Lohnart ") + QString::number(*lohnart) + QStringLiteral(" ist in der Lohnartenliste nicht enthalten!");
            },
            vb::vbCritical);
        connect(txtLohnart[i], &OrvTextBox::LostFocus, this, [this, i] { lohnartVerlassen(i); });
        connect(txtMenge[i], &OrvTextBox::GotFocus, this, [this, i] {
            HilfetextAnzeigen(51, 4, 2);
            // A line without a pay type is skipped (one whose pay type the field refused is not).
            if (ganzzahl(txtLohnart[i]) == 0)
                (i == 0 ? txtLohnart[1] : txtUeberstundenpauschale[0])->setFocus();
        });
        connect(txtEPreis[i], &OrvTextBox::KeyPress, this, [this](int&) { HilfetextAnzeigen(51, 4, 2); });
    }
    connect(fgrLohnart, &vb::FlexGrid::DblClick, this, [this] {
        if (fgrLohnart->Rows() <= 1 || fgrLohnart->Row() < 1)
            return;
        const int n = fgrLohnart->RowData(fgrLohnart->Row()).toInt();
        const int z = LohnartZeile;
        txtLohnart[z]->setText(vb::Format(n, QStringLiteral("00")));
        txtMenge[z]->setFocus();
        lblBezeichnung[z]->setText(lohnartName(n));
    });
    connect(fgrLohnart, &vb::FlexGrid::LostFocus, this, [this] { fgrLohnart->setVisible(false); });
    connect(txtZukunftssicherung, &OrvTextBox::Change, this, [this] {
        // A text the field does not take is not empty: the box stays.
        if (const std::optional<QString> betrag = Feldwert::Text(txtZukunftssicherung); betrag && betrag->isEmpty())
            chkZukunftssicherungSVPflichtig->setChecked(false);
    });

    // ---- Deductions and garnishment.
    for (int i = 0; i <= 2; ++i) {
        hinweisVerbinden(static_cast<QWidget*>(optArtExekution[i]), 26, 4, 1);
        connect(optArtExekution[i], &QRadioButton::toggled, this, [this, i](bool an) {
            // A number of persons the clerk typed and its field refused is neither emptied nor greyed.
            if (!an || EreignisseAktiv != 1 || !Feldwert::KlickPruefen(optArtExekution[i], {txtPersonenExekution}))
                return;
            if (i == 0)
                txtPersonenExekution->setText(QString());
            txtPersonenExekution->setEnabled(i != 0);
        });
    }
    hinweisVerbinden(txtPersonenExekution, 76, 4, 1);
    for (int i = 0; i <= 3; ++i) {
        hinweisVerbinden(txtTextEinbehalte[i], 0, 0, 0);
        hinweisVerbinden(txtBetragEinbehalte[i], 43, 4, 0);
        hinweisVerbinden(txtEinbehalteBis[i], 48, 4, 0);
        OrvTextBox* bis = txtEinbehalteBis[i];
        connect(bis, &OrvTextBox::Validate, this, [bis](bool& cancel) {
            if (const std::optional<QDate> datum = bis->TextDate())
                cancel = !StammdatenReiterRegeln::DatumImFenster(*datum, StammdatenReiterRegeln::Jahresfenster::Einbehalt, gAbrechnungsjahr,
                                                                 gAbrechnungsjahr);
        });
    }
    hinweisVerbinden(txtGewerkschaft, 57, 0, 0);
    // A contribution above the firm's limit is refused by the window's check (also before the save
    // reads it where the clerk has not left the field), and stands as typed, marked.
    Fensterpruefung::Verbinden(
        txtGewerkschaft,
        [this] {
            const bool angestellter = SVGruppe >= 0 && size_t(SVGruppe) < gSVGruppeArt.size() && gSVGruppeArt[size_t(SVGruppe)] > 99;
            const double grenze = StammdatenReiterRegeln::Gewerkschaftsgrenze(DNBetrieb, angestellter);
            const std::optional<double> beitrag = Feldwert::Betrag(txtGewerkschaft);
            return beitrag && StammdatenReiterRegeln::GewerkschaftUeberGrenze(*beitrag, grenze)
                       ? QStringLiteral("Eingegebener Betrag höher als Grenzsatz in Firmenstammdaten!")
                       : QString();
        },
        vb::vbCritical);
    connect(txtBRU, &OrvTextBox::GotFocus, this, [this] {
        // The focus coming back to a text the field refused proposes nothing over it.
        const std::optional<double> bru = Feldwert::Betrag(txtBRU);
        if (bru && *bru == 0 && EreignisseAktiv == 1 && DNBetrieb < kFirmenzeilen && gFirmaBRU[DNBetrieb] != 0)
            txtBRU->setText(basLohn::BetragFormatieren(gFirmaBRU[DNBetrieb]));
        HilfetextAnzeigen(47, 0, 0);
    });
}

void frmStammdaten::lohnartBekommtFokus(int zeile)
{
    HilfetextAnzeigen(51, 4, 2);
    // The focus coming back to a number the field refused leaves the list's row as it is.
    const std::optional<int> n = ganzzahl(txtLohnart[zeile]);
    if (fgrLohnart->Rows() > 1 && n) {
        fgrLohnart->setRow(1);
        if (*n > 0)
            for (int r = 2; r < fgrLohnart->Rows(); ++r)
                if (fgrLohnart->RowData(r).toInt() == *n) {
                    fgrLohnart->setRow(r);
                    break;
                }
    }
    fgrLohnart->setVisible(true);
    fgrLohnart->raise();
    LohnartZeile = zeile;
}

void frmStammdaten::lohnartVerlassen(int zeile)
{
    if (fokusGingAn(fgrLohnart))
        return;
    const std::optional<int> lohnart = ganzzahl(txtLohnart[zeile]);
    if (!lohnart)
        return;
    const int n = *lohnart;
    if (n != 0) {
        // A number the list lacks was refused by the window's check before the leave.
        if (lohnartName(n).isEmpty())
            return;
        txtLohnart[zeile]->setText(vb::Format(n, QStringLiteral("00")));
        lblBezeichnung[zeile]->setText(lohnartName(n));
    } else {
        // No amount stays without its pay type; an amount the clerk typed and its field refused is
        // not emptied (the save names it).
        if (!Feldwert::Angenommen(txtMenge[zeile]) || !Feldwert::Angenommen(txtEPreis[zeile]))
            return;
        lblBezeichnung[zeile]->clear();
        txtMenge[zeile]->setText(QString());
        txtEPreis[zeile]->setText(QString());
    }
    fgrLohnart->setVisible(false);
}
