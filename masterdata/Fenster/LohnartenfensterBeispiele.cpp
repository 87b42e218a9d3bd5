// Tab 1 of the pay-type window: the 17 example pay types, their take-over under a free number of
// the own list, and their print.
#include "masterdata/Fenster/frmLohnarten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "masterdata/LohnartenBeispiele.h"
#include "masterdata/Lohnartenkatalog.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QLabel>
#include <QPushButton>

void frmLohnarten::beispieleAufbauen(Formularaufbau& a)
{
    a.Gruppe(QStringLiteral("fraBeispiele"), QString());
    const std::vector<Gitterspalte> spalten{{QStringLiteral("Nr."), 500},   {QStringLiteral("Bezeichnung"), 2600},
                                            {QStringLiteral("Gruppe"), 700}, {QStringLiteral("Erläuterung zu Gruppe"), 3000},
                                            {QStringLiteral("LSt."), 500},  {QStringLiteral("SV"), 500},
                                            {QStringLiteral("DB"), 500},    {QStringLiteral("DZ"), 500},
                                            {QStringLiteral("KSt."), 500},  {QStringLiteral("SZ."), 500},
                                            {QStringLiteral("Einh."), 700}, {}};
    m_fgrBeispiele = a.Gitter(QStringLiteral("fgrBeispiele"), spalten);
    m_fgrBeispiele->setFormatString(
        QStringLiteral("^Nr.|<Bezeichnung|^Gruppe|<Erläuterung zu Gruppe|^LSt.|^SV|^DB|^DZ|^KSt.|^SZ.|<Einh.|"));
    spaltenbreitenSetzen(m_fgrBeispiele, spalten);
    a.Bezeichnung(QStringLiteral("lblÜbernehmenTitel"), QStringLiteral("Lohnart übernehmen:"));
    a.Bezeichnung(QStringLiteral("lblÜbernehmenHinweis"),
                  QStringLiteral("Zuerst Zeile doppelklicken oder Lohnart-Nummer eingeben, dann Ihre Lohnart-Nummer nennen."));
    a.Ende();
    a.Gruppe(QStringLiteral("fraÜbernehmen"), QString());
    m_txtUebernehmeLohnart = a.Feld(QStringLiteral("txtÜbernehmeLohnart"), QStringLiteral("Ü&bernehme obige Lohnart Nr."),
                                    vbEingabeNormal, 2, {.tag = QStringLiteral("Z59")});
    m_txtUebernehmeAls = a.Feld(QStringLiteral("txtÜbernehmeAls"), QStringLiteral("&als Lohnart Nr."), vbEingabeNormal, 2,
                                {.aktiviert = false, .tag = QStringLiteral("Z59")});
    a.Bezeichnung(QStringLiteral("lblAls"), QStringLiteral("in Ihre Lohnartenliste"));
    m_cmdUebernehmen = a.Knopf(QStringLiteral("cmdÜbernehmen"), QStringLiteral("&Übernehmen"), {.aktiviert = false});
    m_cmdDruckenOrvBeispiele = a.Knopf(QStringLiteral("cmdDruckenOrvBeispiele"), QStringLiteral("Druc&ken"));
    a.Ende();
}

void frmLohnarten::beispieleVerbinden()
{
    for (OrvTextBox* feld : {m_txtUebernehmeLohnart, m_txtUebernehmeAls}) {
        basNET::FilterEinhaengen(feld);
        connect(feld, &OrvTextBox::GotFocus, this, [feld] { basEingabe::FeldMarkieren(feld->Text1()); });
        connect(feld, &OrvTextBox::Change, this, &frmLohnarten::UebernahmeFreigeben);
    }
    // A number past the examples is refused by the window's check, also before "Übernehmen" reads it
    // where the clerk has not left the field; a text the field refuses is told by the field itself.
    Fensterpruefung::Verbinden(
        m_txtUebernehmeLohnart,
        [this] {
            const std::optional<qint64> n = Feldwert::Ganzzahl(m_txtUebernehmeLohnart);
            return n && *n > LohnartenBeispiele::kBeispiele
                       ? QStringLiteral("Sie haben eine unrichtige Lohnart-Nummer eingegeben (von obigen Beispielen bitte ablesen!)")
                       : QString();
        },
        vb::vbCritical);
    connect(m_fgrBeispiele, &vb::FlexGrid::DblClick, this, &frmLohnarten::beispielGewaehlt);
    connect(m_cmdUebernehmen, &QPushButton::clicked, this, &frmLohnarten::BeispielUebernehmen);
    connect(m_cmdDruckenOrvBeispiele, &QPushButton::clicked, this, [this] { ListeDrucken(true); });
}

void frmLohnarten::beispieleFuellen()
{
    basScrolllisten::ListeVorbereiten(m_fgrBeispiele, -1);
    for (const LohnartenBeispiele::Beispiel& b : LohnartenBeispiele::Beispiele()) {
        QStringList z{b.nummer, b.bezeichnung, QString::number(b.gruppe), Lohnartenkatalog::Gruppenname(b.gruppe, freibetrag())};
        for (const QString& f : b.flags)
            z << f;
        z << QString() << QString();
        m_fgrBeispiele->AddItem(z.join(u'\t'));
    }
    basScrolllisten::ListeAbschliessen(m_fgrBeispiele, 1);
}

void frmLohnarten::beispielGewaehlt()
{
    const int zeile = m_fgrBeispiele->Row();
    if (zeile < 1 || vb::Val(m_fgrBeispiele->TextMatrix(zeile, 0)) <= 0)
        return;
    // The example's number takes the place of what the clerk typed, not of a text the field refuses:
    // the box names it, and it stands.
    if (!Feldwert::Pruefen({m_txtUebernehmeLohnart}))
        return;
    m_txtUebernehmeLohnart->setText(m_fgrBeispiele->TextMatrix(zeile, 0));
    m_txtUebernehmeAls->setFocus();
}

void frmLohnarten::UebernahmeFreigeben()
{
    // While either number refuses its text, the field and the button stay as they were.
    const auto beispielWert = Feldwert::Ganzzahl(m_txtUebernehmeLohnart);
    const auto alsWert = Feldwert::Ganzzahl(m_txtUebernehmeAls);
    if (!beispielWert || !alsWert)
        return;
    const int beispiel = int(*beispielWert);
    const bool beispielGueltig = beispiel >= 1 && beispiel <= LohnartenBeispiele::kBeispiele;
    m_txtUebernehmeAls->setEnabledFeld(beispielGueltig);
    const int als = int(*alsWert);
    m_cmdUebernehmen->setEnabled(beispielGueltig && als >= 1 && als <= Lohnartenkatalog::kEigeneLohnarten
                                 && als < m_fgrLohnarten->Rows() && m_fgrLohnarten->TextMatrix(als, 1).isEmpty());
}

void frmLohnarten::BeispielUebernehmen()
{
    // Both numbers as their fields take them, and the first page's fields the take-over fills
    // holding no text they refuse (it would be written over); else the field says why and nothing
    // is taken over. A pay type edited there and not saved goes only after the question, as with
    // another pay type shown in its place; "Nein" keeps every text and takes nothing over.
    if (!Feldwert::Pruefen({m_txtUebernehmeLohnart, m_txtUebernehmeAls, m_txtLohnart}))
        return;
    const int e = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtUebernehmeLohnart), m_txtUebernehmeLohnart));
    const int z = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtUebernehmeAls), m_txtUebernehmeAls));

    if (e < 1 || e >= m_fgrBeispiele->Rows() || z < 1 || z >= m_fgrLohnarten->Rows())
        return;
    if (!lohnartErsetzen(QStringLiteral("das Beispiel %1 als Lohnart %2 übernehmen").arg(e).arg(z)))
        return;
    QStringList vorher;
    for (int c = 0; c < m_fgrLohnarten->Cols(); ++c)
        vorher << m_fgrLohnarten->TextMatrix(z, c);
    m_txtLohnart->setText(m_txtUebernehmeAls->txtText());
    m_txtGruppe->setText(m_fgrBeispiele->TextMatrix(e, 2));
    m_txtBezeichnung->setText(m_fgrBeispiele->TextMatrix(e, 1));
    m_txtEinheit->setText(m_fgrBeispiele->TextMatrix(e, 10));
    for (int c = 1; c <= 10; ++c)
        m_fgrLohnarten->setTextMatrix(z, c, m_fgrBeispiele->TextMatrix(e, c));
    m_cmdUebernehmen->setEnabled(false);
    m_txtUebernehmeLohnart->setText(QString());
    m_txtUebernehmeAls->setText(QString());
    zeileWaehlen(m_fgrLohnarten, z);
    // The take-over begins pay type z anew in the fields: the save writes it, and only it.
    lohnartStandMerken(z);
    // On this tab the save takes the flags from the list row, that is, from the example.
    LohnartSpeichern(false, &vorher);
}
