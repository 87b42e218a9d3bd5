// The tab "S&teuern" of the employee window: the tax switches, the relatives of a sole earner or
// sole parent, and the allowances with the commuter allowance of the year.
#include "masterdata/Fenster/frmStammdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "masterdata/StammdatenReiterRegeln.h"
#include "payroll/basLohnsteuer.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

namespace {

// The literals with umlauts and sharp s are read as UTF-8, independent of the code page of the
// system.
QString U(const char* s) { return QString::fromUtf8(s); }
// Position of this tab, counted from 0. It is compared with the current page before a focus is
// set, so that changes made by code do not pull the focus to a page nobody is looking at.
constexpr int kSteuern = 1;

// Runs parallel to gPendlerpauschale: text i describes amount i, and 0 stands for no allowance. A
// change of order or number has to be made in both, and in the loop of pendlerBekommtFokus.
const char* const kPendlerTexte[8] = {"keine Pendlerpauschale",   "ab 2 km",
                                      "ab 20 km, kleine Pausch.", "ab 40 km, kleine Pausch.",
                                      "ab 20 km, große Pausch.",  "ab 60 km, kleine Pausch.",
                                      "ab 40 km, große Pausch.",  "ab 60 km, große Pausch."};

} // namespace

// Connects the fields of the tab once their widgets exist. Many handlers set other fields and
// thereby set off further handlers, so the order of the calls inside them matters.
void frmStammdaten::steuernVerbinden()
{
    // One row for each box of chkSteuern, in the same order; the three numbers are passed to
    // hinweisVerbinden as they stand.
    const int hinweise[9][3] = {{4, 2, 0}, {114, 2, 1}, {5, 2, 1}, {6, 2, 2}, {7, 2, 2}, {8, 2, 2}, {9, 2, 3}, {10, 2, 4}, {11, 2, 9}};
    for (int i = 0; i <= 8; ++i) {
        hinweisVerbinden(static_cast<QWidget*>(chkSteuern[i]), hinweise[i][0], hinweise[i][1], hinweise[i][2]);
        connect(chkSteuern[i], &QCheckBox::toggled, this, [this, i] { steuernGeklickt(i); });
    }
    hinweisVerbinden(static_cast<QWidget*>(chkGemeinde), 118, 0, 0);
    hinweisVerbinden(txtLohnsteuerProzentsatz, 0, 2, 1);
    hinweisVerbinden(txtPendlerfreibetragBis, 75, 2, 5);
    hinweisVerbinden(txtFreibetragsbescheid, 54, 2, 6);
    hinweisVerbinden(txtKirchenbeitraege, 60, 2, 7);
    hinweisVerbinden(txtFamilienbeihilfe, 53, 2, 8);
    hinweisVerbinden(txtKinderabsetzbetrag, 59, 2, 8);
    // The church and union contributions taken into account fell to 400 from 2005.
    txtKirchenbeitraege->setMaxValue(gAbrechnungsjahr >= 2005 ? 400 : 3000);

    // ---- Commuter allowance.
    connect(txtPendlerfreibetrag, &OrvTextBox::GotFocus, this, &frmStammdaten::pendlerBekommtFokus);
    connect(txtPendlerfreibetrag, &OrvTextBox::Change, this, [this] {
        // An amount the field does not take (yet) changes nothing; it is judged when the field is left.
        const std::optional<double> pendler = Feldwert::Betrag(txtPendlerfreibetrag);
        if (!pendler)
            return;
        const double betrag = *pendler;
        // Without an amount there is nothing to limit, so the end date is locked. Its text is not
        // cleared and is there again once an amount is entered.
        if (betrag == 0) {
            txtPendlerfreibetragBis->setEnabled(false);
            return;
        }
        // The list is filled only when the amount field gets the focus. An amount set by code
        // before that finds no rows to choose from, hence the test.
        if (fgrZugehoerigkeit->Rows() > 1)
            fgrZugehoerigkeit->setRow(StammdatenReiterRegeln::PendlerZeile(betrag, gPendlerpauschale));
        txtPendlerfreibetragBis->setEnabled(true);
    });
    // An amount no commuter allowance has is refused by the window's check, also before the save
    // reads it where the clerk has not left the field.
    Fensterpruefung::Verbinden(
        txtPendlerfreibetrag,
        [this] {
            // An empty text means no objection. An amount the field itself cannot read also gives
            // an empty text here, so that it is not reported twice.
            const std::optional<double> betrag = Feldwert::Betrag(txtPendlerfreibetrag);
            return betrag && !StammdatenReiterRegeln::PendlerbetragZulaessig(*betrag, gPendlerpauschale)
                       ? QStringLiteral("Pendlerfreibetrag unrichtig eingegeben!")
                       : QString();
        },
        vb::vbCritical);
    connect(txtPendlerfreibetrag, &OrvTextBox::LostFocus, this, &frmStammdaten::pendlerVerlassen);
    connect(fgrZugehoerigkeit, &vb::FlexGrid::LostFocus, this, [this] { fgrZugehoerigkeit->setVisible(false); });
    connect(txtPendlerfreibetragBis, &OrvTextBox::Validate, this, [this](bool& cancel) {
        // A text that is no date leaves cancel as it came in; only a date that can be read is
        // measured against the year. Both limits are the accounting year.
        if (const std::optional<QDate> bis = txtPendlerfreibetragBis->TextDate())
            cancel = !StammdatenReiterRegeln::DatumImFenster(*bis, StammdatenReiterRegeln::Jahresfenster::Pendler, gAbrechnungsjahr,
                                                             gAbrechnungsjahr);
    });

    // ---- Relatives.
    connect(txtVersNrAngehoeriger, &OrvTextBox::GotFocus, this, [this] {
        HilfetextAnzeigen(95, 2, 0);
        cmdAbbrechenAngehoerige->setVisible(false);
    });
    // A number the field does not take (a refused key left another one) looks nothing up; the
    // field's change once it is confirmed does.
    connect(txtVersNrAngehoeriger, &OrvTextBox::Change, this, [this] {
        if (!Feldwert::Angenommen(txtVersNrAngehoeriger))
            return;
        const QString nr = txtVersNrAngehoeriger->Text();
        // Name and child box are open only at 10 or 6 characters. Typing a ten-character number
        // therefore opens them at the 6th, empties and locks them at the 7th and opens them again
        // at the 10th.
        if (nr.size() != 10 && nr.size() != 6) {
            txtNameAngehoeriger->setEnabled(false);
            txtNameAngehoeriger->setText(QString());
            chkKind->setChecked(false);
            chkKind->setEnabled(false);
            return;
        }
        txtNameAngehoeriger->setEnabled(true);
        chkKind->setEnabled(true);
        for (int r = 1; r < fgrAngehoerige->Rows(); ++r)
            if (fgrAngehoerige->TextMatrix(r, 0) == nr) {
                // A number already in the grid brings its name and kind along, so noting it again
                // updates that row. Everything but "P" (partner) is treated as a child.
                txtNameAngehoeriger->setText(fgrAngehoerige->TextMatrix(r, 1));
                chkKind->setChecked(fgrAngehoerige->TextMatrix(r, 2) != QLatin1String("P"));
                break;
            }
    });
    connect(txtVersNrAngehoeriger, &OrvTextBox::Validate, this, [this](bool& cancel) {
        cancel = !StammdatenReiterRegeln::VersNrLaengeZulaessig(txtVersNrAngehoeriger->Text());
    });
    // Noting needs a name of at least 4 characters: "Anna" enables the button, "Eva" does not.
    connect(txtNameAngehoeriger, &OrvTextBox::Change, this,
            [this] { cmdVormerkenAngehoerige->setEnabled(txtNameAngehoeriger->Text().size() > 3); });
    connect(cmdVormerkenAngehoerige, &QPushButton::clicked, this, &frmStammdaten::angehoerigeVormerken);
    connect(fgrAngehoerige, &vb::FlexGrid::DblClick, this, &frmStammdaten::angehoerigeDoppelklick);
    connect(chkLoeschenAngehoerige, &QCheckBox::toggled, this, [this](bool an) {
        if (an && !Feldwert::KlickPruefen(chkLoeschenAngehoerige, {txtVersNrAngehoeriger, txtNameAngehoeriger}))
            return;
        if (an) {
            vb::MsgBox(QStringLiteral("Doppelklicken Sie auf jene Zeile, die Sie löschen wollen."), vb::vbExclamation);
            txtVersNrAngehoeriger->setText(QString());
            txtNameAngehoeriger->setText(QString());
            chkKind->setChecked(false);
            cmdAbbrechenAngehoerige->setVisible(false);
            txtVersNrAngehoeriger->setEnabled(true);
        }
        // Done on unticking as well, so the grid is ready for the next double click in either
        // mode.
        if (tabStammdaten->currentIndex() == kSteuern)
            fgrAngehoerige->setFocus();
    });
    // Takes back what angehoerigeDoppelklick set up for editing. The row is still in the grid, so
    // only the fields are emptied and the number unlocked again.
    connect(cmdAbbrechenAngehoerige, &QPushButton::clicked, this, [this] {
        txtVersNrAngehoeriger->setText(QString());
        txtNameAngehoeriger->setText(QString());
        cmdAbbrechenAngehoerige->setVisible(false);
        txtVersNrAngehoeriger->setEnabled(true);
        txtVersNrAngehoeriger->setFocus();
    });
}

// Runs on each change of a tax box, whether by the clerk or by code. EreignisseAktiv tells the two
// apart: the message and the check of the typed texts come only when it is 1, while the locking
// and emptying follow in both cases.
void frmStammdaten::steuernGeklickt(int index)
{
    if (m_steuern0Zurueck)
        return;
    if (index == 0 && gAbrechnungsjahr < 2004 && EreignisseAktiv == 1) {
        vb::MsgBox(QStringLiteral("Für Jahre vor 2004 können Sie keine Änderungen bezüglich Alleinverdiener/Alleinerzieher vornehmen"),
                   vb::vbCritical);
        // Putting the box back emits toggled at once and calls this method again from within.
        // Without the flag the inner call would show the message and flip the box once more,
        // without end.
        m_steuern0Zurueck = true;
        chkSteuern[0]->setChecked(!chkSteuern[0]->isChecked());
        m_steuern0Zurueck = false;
        return;
    }
    // The boxes empty and grey the dependant's fields and the tax rate: not over a text the clerk
    // typed and its field refuses.
    if (EreignisseAktiv == 1
        && !Feldwert::KlickPruefen(chkSteuern[index], {txtVersNrAngehoeriger, txtNameAngehoeriger, txtLohnsteuerProzentsatz}))
        return;
    // Box 0 decides here, whichever box was clicked. The focus moves only if box 0 itself was the
    // one.
    if (chkSteuern[0]->isChecked()) {
        txtVersNrAngehoeriger->setEnabled(true);
        chkKind->setEnabled(true);
        if (tabStammdaten->currentIndex() == kSteuern && index == 0)
            fokusNachKasten(txtVersNrAngehoeriger);
    } else {
        txtNameAngehoeriger->setEnabled(false);
        txtVersNrAngehoeriger->setEnabled(false);
        // Keeps only the heading. The relatives are gone from the window at this point, and a save
        // would hand over an empty list.
        fgrAngehoerige->setRows(1);
        txtVersNrAngehoeriger->setText(QString());
        txtNameAngehoeriger->setText(QString());
        chkKind->setEnabled(false);
        chkKind->setChecked(false);
    }
    if (index == 2)
        txtLohnsteuerProzentsatz->setEnabled(chkSteuern[2]->isChecked());
}

void frmStammdaten::pendlerBekommtFokus()
{
    HilfetextAnzeigen(74, 2, 5);
    // The focus coming back to an amount the field refused leaves the list's row as it is.
    const std::optional<double> pendler = Feldwert::Betrag(txtPendlerfreibetrag);
    // The row is determined before the list is rebuilt, since rebuilding does not keep the current
    // one. It is selected at the very end, when the rows exist.
    const int zeile = pendler ? StammdatenReiterRegeln::PendlerZeile(*pendler, gPendlerpauschale) : fgrZugehoerigkeit->Row();
    basScrolllisten::ListeVorbereiten(fgrZugehoerigkeit, -1);
    for (int i = 0; i <= 7; ++i) {
        double betrag = gPendlerpauschale[size_t(i)];
        // The tab character separates the two columns, amount and text. Row 0 shows no amount, as
        // it stands for no allowance.
        fgrZugehoerigkeit->AddItem((i == 0 ? QString() : basLohn::BetragFormatieren(betrag)) + u'\t' + U(kPendlerTexte[i]));
    }
    fgrZugehoerigkeit->setVisible(true);
    fgrZugehoerigkeit->raise();
    basScrolllisten::ListeAbschliessen(fgrZugehoerigkeit, zeile);
}

void frmStammdaten::pendlerVerlassen()
{
    // A click into the list also takes the focus from the amount. Hiding the list then would
    // remove it under the mouse; it hides itself when it loses the focus.
    if (!fokusGingAn(fgrZugehoerigkeit))
        fgrZugehoerigkeit->setVisible(false);
}

// Notes the relative in the grid only; stored is the grid as a whole with the save of the window.
void frmStammdaten::angehoerigeVormerken()
{
    if (!Feldwert::Pruefen({txtVersNrAngehoeriger, txtNameAngehoeriger}))
        return;
    const QString nr = txtVersNrAngehoeriger->Text();
    // Only one partner is allowed. A partner row with the same number passes, so that his name can
    // be corrected; a child needs no such test.
    if (!chkKind->isChecked())
        for (int r = 1; r < fgrAngehoerige->Rows(); ++r)
            if (fgrAngehoerige->TextMatrix(r, 2) == QLatin1String("P") && fgrAngehoerige->TextMatrix(r, 0) != nr) {
                vb::MsgBox(QStringLiteral("Sie haben die Versicherungsnummer des Partners doppelt eingegeben"), vb::vbCritical);
                return;
            }
    // 0 means not found, which is free for this use because row 0 is the heading. A known number
    // overwrites its row, a new one gets a row at the end.
    int zeile = 0;
    for (int r = 1; r < fgrAngehoerige->Rows() && zeile == 0; ++r)
        if (fgrAngehoerige->TextMatrix(r, 0) == nr)
            zeile = r;
    if (zeile == 0) {
        fgrAngehoerige->AddItem(QString());
        zeile = fgrAngehoerige->Rows() - 1;
    }
    fgrAngehoerige->setTextMatrix(zeile, 0, nr);
    fgrAngehoerige->setTextMatrix(zeile, 1, txtNameAngehoeriger->Text());
    fgrAngehoerige->setTextMatrix(zeile, 2, chkKind->isChecked() ? QStringLiteral("K") : QStringLiteral("P"));
    txtVersNrAngehoeriger->setText(QString());
    txtNameAngehoeriger->setText(QString());
    txtVersNrAngehoeriger->setEnabled(true);
    // The number may still be locked from editing a row and a disabled field takes no focus, hence
    // the unlocking first. The focus also hides the cancel button through the handler of GotFocus.
    txtVersNrAngehoeriger->setFocus();
    chkLoeschenAngehoerige->setEnabled(fgrAngehoerige->Rows() > 1);
}

void frmStammdaten::angehoerigeDoppelklick()
{
    const int r = fgrAngehoerige->Row();
    if (fgrAngehoerige->Rows() <= 1 || r < 1)
        return;
    if (chkLoeschenAngehoerige->isChecked()) {
        // The last data row goes by way of the row count, because a FlexGrid refuses to remove its
        // last row that is not fixed. With 2 rows, heading and one relative, the count is set to
        // 1.
        if (fgrAngehoerige->Rows() == 2)
            fgrAngehoerige->setRows(1);
        else
            fgrAngehoerige->RemoveItem(r);
    } else {
        // The number comes first: its change handler opens or empties the name and the child box,
        // and would wipe out values set before it.
        txtVersNrAngehoeriger->setText(fgrAngehoerige->TextMatrix(r, 0));
        txtNameAngehoeriger->setText(fgrAngehoerige->TextMatrix(r, 1));
        chkKind->setChecked(fgrAngehoerige->TextMatrix(r, 2) != QLatin1String("P"));
        // A number is not changed in place: the row is deleted and entered again.
        txtVersNrAngehoeriger->setEnabled(false);
        // The name is open only if the number has a valid length; a disabled field is not given
        // the focus.
        if (txtNameAngehoeriger->isEnabled())
            txtNameAngehoeriger->setFocus();
        cmdAbbrechenAngehoerige->setVisible(true);
    }
}
