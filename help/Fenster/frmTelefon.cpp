/*
 * Builds a read-only window with four contact lines, filled from one call of
 * Supportkontakt::Lesen. The work is done in the constructor, so changed contact data appear the
 * next time the window is created.
 */
#include "help/Fenster/frmTelefon.h"

#include "help/Supportkontakt.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/FlexGrid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

frmTelefon::frmTelefon(QWidget* eltern) : OrvFormular(eltern)
{
    setObjectName(QStringLiteral("frmTelefon"));
    setWindowTitle(QStringLiteral("Telefonnummer und E-Mail-Adresse"));
    setProperty("Tag", QStringLiteral("3300<6000#3600<6600"));
    setAttribute(Qt::WA_DeleteOnClose);

    const Supportkontakt::Kontakt k = Supportkontakt::Lesen();
    auto* l = new QVBoxLayout(this);
    auto* rahmen = new QGroupBox(QStringLiteral("So erreichen Sie die Betreuung von Orv-Lohn"), this);
    rahmen->setObjectName(QStringLiteral("fraTelefon"));
    auto* form = new QFormLayout(rahmen);
    // Adds one caption and value pair to the form. The value can be selected with the mouse, so
    // that a number or address can be copied.
    auto zeile = [&](const char* name, const QString& beschriftung, const QString& wert) {
        auto* w = new QLabel(wert, rahmen);
        w->setObjectName(QString::fromUtf8(name));
        w->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(beschriftung, w);
    };
    zeile("lblTelefon", QStringLiteral("Telefon:"), k.telefon);
    zeile("lblFax", QStringLiteral("Fax:"), k.fax);
    zeile("lblBuerozeiten", QStringLiteral("Bürozeiten:"), k.buerozeiten);
    zeile("lblEMail", QStringLiteral("E-Mail:"), k.email);
    l->addWidget(rahmen);
    l->addStretch(1);
    HilfeboxAnlegen();
    // Keeps the bottom strip free for the help box, 1200 twips at high resolution and 1070
    // otherwise, the same amounts as in the help browser. The stretch before it takes up the
    // remaining height.
    l->addSpacing(vb::FlexGrid::PixelAusTwips(gHoheAufloesung == -1 ? 1200 : 1070));
    setEscapeSchliesst(true);
    Einrichten();
    HinweisZeigen(QStringLiteral("Die Angaben zur [Betreuung] dieser Installation. [Esc]: Fenster schließen."));
}
