// What leaves the voucher window: the print of the voucher grid, the posting file for the
// accounting program and the payment-amount list, each from the voucher of the last computation.
#include "monthend/Fenster/frmBuchungsbeleg.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "monthend/Belegdruck.h"
#include "monthend/Buchungsdatei.h"
#include "monthend/Fenster/frmZahlbetraege.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Fenster/frmDrucke.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

void frmBuchungsbeleg::ausgabeVerbinden()
{
    connect(cmdDrucken, &QPushButton::clicked, this, &frmBuchungsbeleg::drucken);
    connect(cmdBuchen, &QPushButton::clicked, this, &frmBuchungsbeleg::datenAusgeben);
    connect(cmdZahlbetragsliste, &QPushButton::clicked, this, &frmBuchungsbeleg::zahlbetragslisteZeigen);
}

bool frmBuchungsbeleg::belegBereit()
{
    // The voucher lost by a refusal (a firm or cost centre its field did not take when the page was
    // chosen) is computed anew once the clerk has mended the field; the computation names a field
    // still refused or a failure, so no output button does nothing without a word.
    if (!m_beleg)
        BuchungsbelegBerechnen();
    return m_beleg.has_value();
}

void frmBuchungsbeleg::drucken()
{
    if (!Feldwert::Pruefen(txtBetrieb) || !Feldwert::Pruefen(txtKostenstelle) || !belegBereit())
        return;
    cmdDrucken->setEnabled(false);
    Belegdruck::Angaben a;
    a.reiter = tabBuchen->currentIndex();
    a.kostenstelle = Feldwert::Geprueft(Feldwert::Text(txtKostenstelle), txtKostenstelle);
    a.betriebSichtbar = !txtBetrieb->isHidden();
    a.betrieb = Feldwert::Geprueft(Feldwert::Text(txtBetrieb), txtBetrieb);
    a.kostenstellenGesamt = chkKostenstellenGesamt->isChecked();
    a.monat = gAbrechnungsmonat;
    a.jahr = gAbrechnungsjahr;
    const vb::FlexGrid* gitter = a.kostenstellenGesamt ? fgrKostenstellenGesamt : fgrBuchen;
    basFehler::Abgesichert(QStringLiteral("Drucken"), [&] { frmDrucke::ScrolllisteNeu(*gitter, Belegdruck::Parameter(a)); });
    cmdDrucken->setEnabled(true);
}

void frmBuchungsbeleg::datenAusgeben()
{
    // No file is written to a directory or under a name its field did not take: the field is named.
    if (!Feldwert::Pruefen({txtBetrieb, txtKostenstelle, txtDateiname, txtVerzeichnis}) || !belegBereit())
        return;
    // A mask changed and not saved is settled before the file is written, not by the question of
    // the closing that follows a written file: Yes saves it and computes the voucher anew from it
    // (levy accounts take part once saved), No writes the voucher on screen and lets the changes
    // go, Cancel writes nothing.
    const Maskenantwort maske = ungespeicherteMaskeFragen(true);
    if (maske == Maskenantwort::Abgebrochen)
        return;
    if (maske == Maskenantwort::Gespeichert) {
        BuchungsbelegBerechnen();
        if (!m_beleg)
            return;
    }
    Buchungsdatei::Optionen o;
    o.satzart = optFixeDatensatzlaenge->isChecked() ? Buchungsdatei::Satzart::Fix
                : optBeistrich->isChecked()         ? Buchungsdatei::Satzart::Beistrich
                                                    : Buchungsdatei::Satzart::Tabulator;
    o.monat = gAbrechnungsmonat;
    o.jahr = gAbrechnungsjahr;
    o.kostenstellenGesamt = chkKostenstellenGesamt->isChecked();
    // The records first: a voucher that cannot be written is refused before any file is touched.
    QByteArray bytes;
    if (!basFehler::Abgesichert(windowTitle(), [&] { bytes = Buchungsdatei::Erzeugen(*m_beleg, o); }))
        return;
    // Amounts without an account are named before the file is written, as the unassigned pay types
    // are named with the voucher.
    const QString ausgelassen = Buchungsdatei::AusgelassenText(*m_beleg);
    if (!ausgelassen.isEmpty()
        && vb::MsgBox(ausgelassen + QStringLiteral(". Möchten Sie die Daten trotzdem ausgeben?"),
                      vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, windowTitle())
               != vb::vbYes)
        return;

    int16_t status = 0;
    QString ziel;
    uint8_t diskette = 0;
    const QString dateiname = txtDateiname->txtText();
    basHardwareinformationen::AusgabeVorbereiten(txtVerzeichnis->Text1(), dateiname, status, ziel, diskette);
    if (status != 0) {
        if (status == 71)
            cmdLaufwerkVerzeichnis->setFocus();
        return;
    }
    basLohn::MauszeigerSetzen(11);
    bool ok = false;
    basFehler::Abgesichert(windowTitle(), [&] {
        try {
            Buchungsdatei::Schreiben(ziel, bytes);
            ok = true;
        } catch (const vb::Laufzeitfehler& f) {
            basLohn::MauszeigerSetzen(0);
            basHardwareinformationen::DateifehlerMelden(int16_t(f.nummer()));
        }
    });
    if (ok && diskette)
        ok = basHardwareinformationen::AufDisketteKopieren(ziel, txtVerzeichnis->txtText() + dateiname, int32_t(bytes.size()));
    basLohn::MauszeigerSetzen(0);
    if (!ok)
        return;  // the message is shown; the window stays open
    basHardwareinformationen::EinstellungenSpeichern();
    vb::MsgBox(QStringLiteral("Daten wunschgemäß ausgegeben!"), vb::vbInformation);
    m_maskeFreigegeben = maske == Maskenantwort::Verworfen;
    close();
    m_maskeFreigegeben = false;
}

void frmBuchungsbeleg::zahlbetragslisteZeigen()
{
    if (!Fensterverwaltung::Vorhanden(QStringLiteral("frmZahlbeträge")) || !belegBereit())
        return;
    // Each click hands the payee amounts of the last computation over and fills the list anew.
    if (auto* liste = qobject_cast<frmZahlbetraege*>(Fensterverwaltung::Laden(QStringLiteral("frmZahlbeträge"))))
        liste->ZahlbetraegeSetzen(m_beleg->zahlbetraege);
    Fensterverwaltung::Zeigen(QStringLiteral("frmZahlbeträge"));
}
