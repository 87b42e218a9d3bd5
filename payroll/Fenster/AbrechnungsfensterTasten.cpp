// The keys of the payroll run window and its trial run, the re-roll list print and the small
// handlers of its fields.
#include "payroll/Fenster/frmAbrechnung.h"

#include "payroll/AbrechnungSpeichern.h"

#include "Steuerelemente/AusstehendePruefung.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"
#include "print/Fenster/frmDrucke.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

} // namespace

// ---- Keys ------------------------------------------------------------------------------------

bool frmAbrechnung::abrechnungTaste(QObject* objekt, int keyCode)
{
    QWidget* fokusFeld = QApplication::focusWidget();
    if (objekt != fokusFeld) return false;
    auto in = [&](const char* name) { return liegtIn(fokusFeld, steuerelement(U(name))); };
    auto* lohnartListe = findChild<vb::FlexGrid*>(QStringLiteral("fgrLohnart"));
    int code = keyCode;

    // A: the keys of the focused control.
    if (in("txtZuname")) {
        if (code == (vb::vbKeyF1 + 4)) probeabrechnungUmschalten();  // not swallowed: F5 below hides the list
    } else if (in("txtLohnart")) {
        if (lohnartTaste(code)) return true;
    } else if (in("txtMenge")) {
        if (code == vb::vbKeyUp) {
            fokus(QStringLiteral("txtLohnart"));
            return true;
        }
    } else if (in("txtNormalstunden")) {
        if (code == vb::vbKeyUp) {
            // Up to the quantity of a begun line; to its number while that is empty or refused.
            auto* lohnart = findChild<OrvTextBox*>(QStringLiteral("txtLohnart"));
            const std::optional<QString> nummer = lohnart ? Feldwert::Text(lohnart) : std::nullopt;
            fokus(nummer && !nummer->isEmpty() ? QStringLiteral("txtMenge") : QStringLiteral("txtLohnart"));
            return true;
        }
    } else if (in("txtNachzahlungenVergleichssummen")) {
        if (code == vb::vbKeyUp) return true;
    }
    // A key without a key code of its own (".", ",", letters typed into a field) is the field's.
    if (keyCode == 0) return false;
    // A control's handler took the key (set it to 0).
    if (code == 0) return true;

    // B: the window-wide keys.
    switch (code) {
    case vb::vbKeyReturn:
        if (tabAbr->currentIndex() == 4) return false;
        if (in("fgrDN") || (lohnartListe && liegtIn(fokusFeld, lohnartListe))) return false;
        basSubAllg::TasteSenden(vb::vbKeyTab, 0);
        return true;
    case vb::vbKeyEscape:
        escapeTaste();
        return true;
    case vb::vbKeyUp:
        basSubAllg::TasteSenden(vb::vbKeyTab, -1);
        return true;
    case vb::vbKeyF1 + 3:  // F4
        close();
        return true;
    case vb::vbKeyF1 + 4:  // F5
        if (tabAbr->currentIndex() == 1) {
            if (w.mKostenstellenAktiv == -1) kostenstellenUmschalten();
        } else if (lohnartListe) {
            lohnartListe->setVisible(false);
        }
        return true;
    default:
        return false;  // F1 and F10 are the window frame's
    }
}

// The keys of the pay-type number field; `keyCode` 0 when swallowed here.
bool frmAbrechnung::lohnartTaste(int& keyCode)
{
    auto* liste = findChild<vb::FlexGrid*>(QStringLiteral("fgrLohnart"));
    auto* lohnart = findChild<OrvTextBox*>(QStringLiteral("txtLohnart"));
    const bool listeSichtbar = liste && liste->isVisible();
    if (listeSichtbar) basScrolllisten::TastenNavigation(liste, keyCode);
    if (keyCode == 0) return true;
    switch (keyCode) {
    case vb::vbKeyReturn:
    case vb::vbKeyDown: {
        // The window's check of a number typed here and not left yet runs first, as leaving would:
        // a number it refuses keeps the focus, marked with its reason, and the key moves nothing.
        if (!AusstehendePruefung::Nachholen(lohnart)) {
            keyCode = 0;
            return true;
        }
        // A number the field does not take decides no move of the line: Enter and Down move on as
        // from any field, and the line's transfer names it.
        const std::optional<qint64> gelesen = Feldwert::Ganzzahl(lohnart);
        if (!gelesen)
            return false;
        const int nummer = static_cast<int>(*gelesen);
        if (nummer <= 0) {
            lohnartzeileVerlassen(keyCode);
            keyCode = 0;
            return true;
        }
        if (nummer < static_cast<int>(gLohnartBezeichnung.size()) && !gLohnartBezeichnung[static_cast<std::size_t>(nummer)].isEmpty()) {
            fokus(QStringLiteral("txtMenge"));
            return true;
        }
        return false;
    }
    case vb::vbKeyUp: {
        if (fgrLohnarten->Row() > 1) {
            // What the entry line holds goes into its row before the line moves up; the number
            // field keeps the focus. A number the field refuses goes into no row: the field says why.
            if (Feldwert::Pruefen(lohnart) && Feldwert::Pruefen(steuerelement(QStringLiteral("txtMenge")))
                && Feldwert::Pruefen(steuerelement(QStringLiteral("txtEPreis"))))
                LohnartenzeileUebertragen(2, true);
            return true;
        }
        QWidget* gehalt = steuerelement(QStringLiteral("txtGehalt"));
        QWidget* stundenlohn = steuerelement(QStringLiteral("txtStundenlohn"));
        if (!gehalt->isEnabled() && !stundenlohn->isEnabled())
            txtZuname->setFocus();
        else if (gehalt->isEnabled())
            gehalt->setFocus();
        else
            stundenlohn->setFocus();
        return true;
    }
    case vb::vbKeyDelete: {
        for (const char* f : {"txtLohnart", "txtBezeichnung", "txtMenge", "txtEPreis"})
            if (auto* t = findChild<OrvTextBox*>(U(f))) t->setText(QString());
        const int zeile = std::min(fgrLohnarten->Row(), 9);
        for (int c = 0; c <= 4; ++c) fgrLohnarten->setTextMatrix(zeile, c, QString());
        z.fgrLohnarten[static_cast<std::size_t>(zeile)] = LohnartenZeile{};
        // The totals row 10 never becomes the entry row.
        if (zeile < 9) fgrLohnarten->setRow(zeile + 1);
        lohnartenzeileZeigen();
        lohnart->setFocus();
        basEingabe::FeldMarkieren(lohnart->Text1());
        return true;
    }
    case vb::vbKeyF1 + 4:  // F5
        if (liste) {
            if (listeSichtbar || liste->Rows() <= liste->FixedRows()) {
                liste->setVisible(false);
            } else {
                liste->setVisible(true);
                liste->setRow(1);
                liste->setCol(2);
                liste->setColSel(0);
                liste->setTopRow(1);
            }
        }
        return true;
    default:
        return false;
    }
}

// Enter or Down in an empty pay-type number: the next row, the list's choice, or the hours panel.
void frmAbrechnung::lohnartzeileVerlassen(int keyCode)
{
    const int zeile = fgrLohnarten->Row();
    const bool letzte = zeile >= 9;
    if (!letzte && !fgrLohnarten->TextMatrix(zeile + 1, 0).isEmpty()) {
        fgrLohnarten->setRow(zeile + 1);
        lohnartenzeileZeigen();
        return;
    }
    auto* liste = findChild<vb::FlexGrid*>(QStringLiteral("fgrLohnart"));
    if (!letzte) {
        if (keyCode == vb::vbKeyDown) return;
        if (liste && liste->isVisible()) {
            if (auto* lohnart = findChild<OrvTextBox*>(QStringLiteral("txtLohnart")))
                lohnart->setText(liste->TextMatrix(liste->Row(), 0));
            fokus(QStringLiteral("txtMenge"));
            return;
        }
    }
    if (QWidget* n = steuerelement(QStringLiteral("txtNormalstunden")); n && n->isEnabled())
        n->setFocus();
    else if (QWidget* u = steuerelement(U("txtÜb50")); u && u->isEnabled())
        u->setFocus();
}

void frmAbrechnung::probeabrechnungUmschalten()
{
    if (z.mProbeabrechnung == -1) {
        z.mProbeabrechnung = 0;
        cmdDrucken->setText(U("&Drucken und Speichern"));
        vb::MsgBox(U("Tage nicht mehr abänderbar, Abrechnung kann gespeichert werden."), vb::vbExclamation);
        return;
    }
    z.mProbeabrechnung = -1;
    if (AbrechnungsfensterRegeln::ProbeMitSpeichern(z)) {
        cmdDrucken->setText(U("&Drucken und Speichern"));
        vb::MsgBox(U("Tage abänderbar. Rückstellen durch neuerliches Betätigen von F5 möglich."), vb::vbExclamation);
    } else {
        cmdDrucken->setText(U("&Drucken, nicht speichern"));
        vb::MsgBox(U("Tage abänderbar. Abrechnung kann nicht gespeichert werden. Rückstellen durch neuerliches Betätigen von F5 möglich."),
                   vb::vbExclamation);
    }
}

void frmAbrechnung::escapeTaste()
{
    if (w.mNachdruckModus == 2) {
        // The batch print's one stop signal, as its Escape shortcut sets it.
        m_druckAbbruch = 1;
        return;
    }
    if (w.mNachdruckModus == 1) {
        if (tabAbr->currentIndex() == 4) {
            seiteWaehlen(5);
        } else {
            neuBeginnen();
        }
        return;
    }
    if (auto* liste = findChild<vb::FlexGrid*>(QStringLiteral("fgrLohnart")); liste && liste->isVisible()) {
        liste->setVisible(false);
        return;
    }
    // A loaded run: another employee, the run discarded after the question where it was changed.
    if (m_laufGeladen) {
        andererDienstnehmer();
        return;
    }
    if (tabAbr->currentIndex() != 0 || !liegtIn(QApplication::focusWidget(), txtZuname)) {
        neuBeginnen();
        return;
    }
    close();
}

// ---- The re-roll list print and the small handlers --------------------------------------------

void frmAbrechnung::lstRollungDrucken()
{
    auto* gitter = findChild<vb::FlexGrid*>(QStringLiteral("fgrAufrollung"));
    auto* knopf = findChild<QPushButton*>(QStringLiteral("cmdLstRollungDrucken"));
    if (!gitter || !knopf) return;
    // The list is the re-roll of the run's entries: while one refuses, the field is named instead.
    if (!felderPruefen()) return;
    QStringList sV;
    for (int i = 0; i < 14; ++i) sV << QString();
    sV[0] = QStringLiteral("Lst-Aufrollung im Monat ") + QStringLiteral("%1").arg(gAbrechnungsmonat, 2, 10, QLatin1Char('0'))
            + QStringLiteral(" Jahr: ") + QStringLiteral("%1").arg(gAbrechnungsjahr, 4, 10, QLatin1Char('0'))
            + QStringLiteral(" DN: ") + QString::number(z.mDNNummer) + QStringLiteral(" - ")
            + basStammdaten::DNNameMitTitel(z.mDNNummer, 37, false);
    sV[1] = QStringLiteral("20<70<100<140<170<190<");
    sV[4] = QStringLiteral("1");
    knopf->setEnabled(false);
    frmDrucke::ScrolllisteNeu(*gitter, sV);
    knopf->setEnabled(true);
}

void frmAbrechnung::tastenUndHandlerVerbinden()
{
    if (auto* k = findChild<QPushButton*>(QStringLiteral("cmdLstRollungDrucken")))
        connect(k, &QPushButton::clicked, this, [this] { lstRollungDrucken(); });
    // The two amount fields of page 1 format their amount when left.
    for (const char* name : {"txtALVRückverrechnung2007", "txtEcardGebühren"})
        if (auto* f = findChild<OrvTextBox*>(U(name)))
            connect(f, &OrvTextBox::LostFocus, this, [f] { basEingabe::BetragsfeldFormatieren(f->Text1()); });
}
