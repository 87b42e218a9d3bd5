/*
 * Shows the workplaces in a grid whose rows carry the record id as row data, and works through
 * that id: a new entry passes 0 to the edit dialog, editing passes the selected row's id, and
 * deleting hands it to the table code. The constructor builds the window, connects the buttons and
 * fills the list once; later changes are shown by reading the table again, not by patching rows.
 * Printing fills a second, one pixel high grid and gives it to the print window. The list is
 * disabled as long as the edit dialog exists, and the dialog's destruction enables it again.
 */
#include "masterdata/Fenster/frmArbeitsstaetten.h"

#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "masterdata/Arbeitsstaetten.h"
#include "masterdata/Fenster/frmArbeitsstaetteBearbeiten.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Fenster/frmDrucke.h"

#include <QPointer>
#include <QPushButton>

namespace {

const QString kTitel = QStringLiteral("Arbeitsstätten");
constexpr double kKopfbandTwips = 225;  // a mouse release above this lies on the header row

} // namespace

frmArbeitsstaetten::frmArbeitsstaetten(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, QStringLiteral("frmArbeitsstätten"), kTitel, QStringLiteral("4800<8085<#4800<8085<#"));
    m_fgrArbeitsstaetten = a.Gitter(QStringLiteral("fgrArbeitsstätten"), {}, {.tag = Arbeitsstaetten::kListeTag});
    m_fgrArbeitsstaetten->setFormatString(Arbeitsstaetten::kListeFormat);
    // The window keeps the width of its layout (8085 twips), so that the hint below fits in it.
    m_fgrArbeitsstaetten->setMinimumWidth(vb::FlexGrid::PixelAusTwips(8085 - 400));
    // Filled only to print; practically invisible.
    m_fgrArbeitsstaettenDruck = a.Gitter(QStringLiteral("fgrArbeitsstättenDruck"), {}, {.tag = Arbeitsstaetten::kDruckTag});
    m_fgrArbeitsstaettenDruck->setFormatString(Arbeitsstaetten::kDruckFormat);
    m_fgrArbeitsstaettenDruck->setFixedHeight(1);
    m_fgrArbeitsstaettenDruck->setFocusPolicy(Qt::NoFocus);
    m_cmdHinzufuegen = a.Knopf(QStringLiteral("cmdHinzufügen"), QStringLiteral("Hinzufügen"));
    m_cmdBearbeiten = a.Knopf(QStringLiteral("cmdBearbeiten"), QStringLiteral("Bearbeiten"));
    m_cmdLoeschen = a.Knopf(QStringLiteral("cmdLöschen"), QStringLiteral("Löschen"));
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("Drucken"));
    m_cmdSchliessen = a.Knopf(QStringLiteral("cmdSchließen"), QStringLiteral("Schließen"));
    a.Hilfebox();
    a.Fertig();
    setWindowTitle(kTitel);
    setEscapeSchliesst(true);

    connect(m_cmdHinzufuegen, &QPushButton::clicked, this, [this] { bearbeitenOeffnen(0); });
    connect(m_cmdBearbeiten, &QPushButton::clicked, this, &frmArbeitsstaetten::bearbeiten);
    connect(m_fgrArbeitsstaetten, &vb::FlexGrid::DblClick, this, &frmArbeitsstaetten::bearbeiten);
    connect(m_cmdLoeschen, &QPushButton::clicked, this, &frmArbeitsstaetten::loeschen);
    connect(m_cmdDrucken, &QPushButton::clicked, this, &frmArbeitsstaetten::drucken);
    connect(m_cmdSchliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(m_fgrArbeitsstaetten, &vb::FlexGrid::MouseUp, this, [this](int knopf, int, double x, double y) {
        // The comparison is strict: a release at y = 200 sorts by the column under x, one at y =
        // 225 already belongs to the rows and leaves the order alone.
        if (y < kKopfbandTwips) basScrolllisten::SpalteSortieren(m_fgrArbeitsstaetten, x, 0, knopf);
    });

    ArbeitsstaettenLaden();
    HinweisZeigen(Arbeitsstaetten::kListeHinweis);
}

void frmArbeitsstaetten::ArbeitsstaettenLaden()
{
    basFehler::Abgesichert(kTitel, [this] {
        // The table is read before the grid is prepared, so an exception from the read leaves the
        // rows shown so far in place.
        const auto liste = ArbeitsstaettenLesen();
        basScrolllisten::ListeVorbereiten(m_fgrArbeitsstaetten, -1);
        for (const auto& z : Arbeitsstaetten::ListenZeilen(liste)) {
            m_fgrArbeitsstaetten->AddItem(z.zellen);
            // AddItem appends, so the new row is the last one. With the header and two workplaces
            // Rows() is 3, and the second id goes to row 2. Edit and delete find their record
            // through this value.
            m_fgrArbeitsstaetten->setRowData(m_fgrArbeitsstaetten->Rows() - 1, z.id);
        }
        basScrolllisten::ListeAbschliessen(m_fgrArbeitsstaetten, 1);
    });
}

void frmArbeitsstaetten::bearbeitenOeffnen(int32_t id)
{
    auto* dialog = qobject_cast<frmArbeitsstaetteBearbeiten*>(
        Fensterverwaltung::Laden(QStringLiteral("frmArbeitsstaetteBearbeiten")));
    // This comes before the list is disabled: if no dialog was made, or it did not take the row,
    // nothing would ever enable the list again.
    if (!dialog || !dialog->DatenEinlesen(id)) return;
    // The dialog does not block, so the list has to be locked here; otherwise the row being edited
    // could be deleted or opened a second time.
    setEnabled(false);
    QPointer<frmArbeitsstaetten> liste(this);
    // The signal comes however the dialog ends, by saving, cancelling or closing, so one place is
    // enough to unlock the list. The QPointer is null once the list itself is gone.
    connect(dialog, &QObject::destroyed, this, [liste] {
        if (liste) liste->setEnabled(true);
    });
    Fensterverwaltung::Zeigen(QStringLiteral("frmArbeitsstaetteBearbeiten"));
}

void frmArbeitsstaetten::bearbeiten()
{
    // Row 0 is the header: one row means an empty list, and a current row below 1 means that no
    // workplace is selected.
    if (m_fgrArbeitsstaetten->Rows() <= 1 || m_fgrArbeitsstaetten->Row() < 1) return;
    bearbeitenOeffnen(m_fgrArbeitsstaetten->RowData(m_fgrArbeitsstaetten->Row()).toInt());
}

void frmArbeitsstaetten::loeschen()
{
    if (m_fgrArbeitsstaetten->Rows() > 1 && m_fgrArbeitsstaetten->Row() >= 1
        && vb::MsgBox(Arbeitsstaetten::kLoeschFrage, vb::vbYesNo) == vb::vbYes) {
        // The id has to be taken before the refill below, which builds the rows anew.
        const int32_t id = m_fgrArbeitsstaetten->RowData(m_fgrArbeitsstaetten->Row()).toInt();
        const Arbeitsstaetten::Loeschung l = Arbeitsstaetten::ArbeitsstaetteLoeschen(id);
        if (l.ergebnis == Arbeitsstaetten::Loeschergebnis::Zugeordnet) {
            // A workplace in use was not deleted, so the list still matches the table and is not
            // refilled.
            vb::MsgBox(Arbeitsstaetten::kZugeordnet, vb::vbCritical);
            return;
        }
        if (l.ergebnis == Arbeitsstaetten::Loeschergebnis::Fehler)
            basHardwareinformationen::DateifehlerMelden(l.fehlernummer);
    }
    // Also reached after "Nein", without a selection and after a failed delete, so the grid again
    // shows what the table really holds.
    ArbeitsstaettenLaden();
}

void frmArbeitsstaetten::drucken()
{
    basFehler::Abgesichert(kTitel, [this] {
        const auto liste = ArbeitsstaettenLesen();
        basScrolllisten::ListeVorbereiten(m_fgrArbeitsstaettenDruck, -1);
        for (const QString& z : Arbeitsstaetten::DruckZeilen(liste))
            m_fgrArbeitsstaettenDruck->AddItem(z);
        basScrolllisten::ListeAbschliessen(m_fgrArbeitsstaettenDruck, 1);
        // Stays disabled while the print window takes over the grid, so that a second click cannot
        // refill the grid in the middle of it.
        m_cmdDrucken->setEnabled(false);
        frmDrucke::ScrolllisteNeu(*m_fgrArbeitsstaettenDruck, Arbeitsstaetten::DruckLayout());
    });
    // Stands outside the block above: when an error cuts that block short and is handled there,
    // the button must still come back.
    m_cmdDrucken->setEnabled(true);
}
