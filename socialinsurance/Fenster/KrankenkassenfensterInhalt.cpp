// The send window's content view and receipt: the double-click on a queued row (the record on the
// tab "Inhalt", the employees of a wage-slip file, the refusal of contribution statements), the
// print of the shown record, and the receipt of the list with its optional text file.
#include "socialinsurance/Fenster/frmKrankenkasse.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"
#include "socialinsurance/Meldungsbeleg.h"
#include "socialinsurance/Satzinhalt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace {
const QString kTitel = QStringLiteral("Krankenkassenmeldungen an Sammelstelle bei der OÖ Krankenkasse senden");
}

void frmKrankenkasse::inhaltVerbinden()
{
    connect(m_fgrDNJahreslohnzettel, &vb::FlexGrid::DblClick, this, &frmKrankenkasse::dienstnehmerDoppelklick);
    connect(m_cmdDNLohnzettelAusblenden, &QPushButton::clicked, this, [this] {
        m_fraAuswahl->show();
        m_fraJahreslohnzettel->hide();
        m_fgr->setEnabled(true);
    });
    connect(m_cmdDruckeInhalt, &QPushButton::clicked, this, &frmKrankenkasse::druckeInhalt);
    connect(m_cmdDrucken, &QPushButton::clicked, this, &frmKrankenkasse::BelegDrucken);
    m_druInhalt->setMinimumHeight(200);
    m_fgrDNJahreslohnzettel->setColWidth(2, 0);  // the number of the slip the view cuts out
}

void frmKrankenkasse::doppelklick()
{
    m_korrektur = m_storno = false;
    if (m_fgr->Rows() <= 1)
        return;
    if (m_chkLoeschen->isChecked()) {
        MeldungLoeschen();
        return;
    }
    const int zeile = m_fgr->Row();
    if (zeile < 1 || zeile >= m_fgr->Rows())
        return;
    const QString art = m_fgr->TextMatrix(zeile, 2);
    switch (Satzinhalt::AuswahlNachArt(art, m_korrektur, m_storno)) {
    case Satzinhalt::Auswahl::Beitragsnachweis:
        vb::MsgBox(QString::fromUtf8(Satzinhalt::kBeitragsnachweisNichtHier), vb::vbExclamation);
        return;
    case Satzinhalt::Auswahl::Nachtrag:
        vb::MsgBox(QString::fromUtf8(Satzinhalt::kNachtragNichtVorgesehen), vb::vbExclamation);
        return;
    case Satzinhalt::Auswahl::Datei:
        dateiAuflisten(art);
        return;
    case Satzinhalt::Auswahl::Anzeigen:
        break;
    }
    basLohn::MauszeigerSetzen(11);
    InhaltAnzeigen(true);
    basLohn::MauszeigerSetzen(0);
}

void frmKrankenkasse::dateiAuflisten(const QString& art)
{
    const int32_t id = m_fgr->RowData(m_fgr->Row()).toInt();
    std::optional<Datenausgabe::Zeile> z;
    if (!basFehler::Abgesichert(kTitel, [&] { z = Satzinhalt::ZeileLesen(id); }))
        return;
    const std::vector<Satzlayouts::Dienstnehmer> dn =
        z ? Satzlayouts::DienstnehmerDerDatei(z->datensatz) : std::vector<Satzlayouts::Dienstnehmer>{};
    if (dn.empty()) {
        vb::MsgBox(QString::fromUtf8(Satzinhalt::kNichtAnzeigbar), vb::vbExclamation);
        return;
    }
    basScrolllisten::ListeVorbereiten(m_fgrDNJahreslohnzettel, -1);
    std::vector<vb::FlexGrid::NeueZeile> zeilen;
    zeilen.reserve(dn.size());
    for (size_t i = 0; i < dn.size(); ++i)
        zeilen.push_back({dn[i].nummer + QLatin1Char('\t') + dn[i].name + QLatin1Char('\t') + QString::number(i + 1), int(i + 1)});
    m_fgrDNJahreslohnzettel->ZeilenAnfuegen(zeilen);
    basScrolllisten::ListeAbschliessen(m_fgrDNJahreslohnzettel, 1);
    m_fraJahreslohnzettel->setTitle(QStringLiteral("In der Datei '") + art + QStringLiteral("' enthaltene Dienstnehmer:"));
    m_fraAuswahl->hide();
    m_fraJahreslohnzettel->show();
    m_fgr->setEnabled(false);
}

void frmKrankenkasse::dienstnehmerDoppelklick()
{
    if (m_fgrDNJahreslohnzettel->Rows() <= 1)
        return;
    basLohn::MauszeigerSetzen(11);
    InhaltAnzeigen(true);
    basLohn::MauszeigerSetzen(0);
}

bool frmKrankenkasse::InhaltAnzeigen(bool vorschau)
{
    if (!ErstellangabenPruefen())
        return false;
    const int zeile = m_fgr->Row();
    if (zeile < 1 || zeile >= m_fgr->Rows())
        return false;
    const int32_t id = m_fgr->RowData(zeile).toInt();
    std::optional<Datenausgabe::Zeile> z;
    if (!basFehler::Abgesichert(kTitel, [&] { z = Satzinhalt::ZeileLesen(id); }))
        return false;
    int n = 1;
    if (z && Satzlayouts::IstDatei(z->satzart)) {
        const int dnZeile = m_fgrDNJahreslohnzettel->Row();
        n = dnZeile >= 1 && dnZeile < m_fgrDNJahreslohnzettel->Rows()
                ? int(vb::Val(m_fgrDNJahreslohnzettel->TextMatrix(dnZeile, 2)))
                : 0;
    }
    const std::optional<Satzlayouts::Schnitt> schnitt =
        z ? Satzlayouts::Schneiden(z->satzart, z->datensatz, n) : std::nullopt;
    if (!schnitt) {
        // Gone meanwhile (sent or deleted on another station) or not a whole record: nothing of it
        // is shown as if it were one.
        vb::MsgBox(QString::fromUtf8(Satzinhalt::kNichtAnzeigbar), vb::vbExclamation);
        return false;
    }
    Satzinhalt::Eingabe e;
    e.satzart = z->satzart;
    e.krankenkasse = z->krankenkasse;
    e.kontonummer = z->kontonummer;
    e.schnitt = *schnitt;
    e.korrektur = m_korrektur;
    e.storno = m_storno;
    e.erstelldatum = Feldwert::Geprueft(Feldwert::Text(m_txtErstelldatum), m_txtErstelldatum);
    e.erstellzeit = Feldwert::Geprueft(Feldwert::Text(m_txtErstellzeit), m_txtErstellzeit);
    e.dvr = Satzinhalt::DvrText(z->betrieb);
    if (!Satzinhalt::Zeichnen(*m_druInhalt, vorschau, e))
        return false;
    if (!vorschau)
        return true;
    m_inhaltGezeigt = true;
    m_tabMeldungen->setTabEnabled(1, true);
    m_tabMeldungen->setCurrentIndex(1);
    // Laid out again now that the control has its size on the shown tab (page width).
    m_druInhalt->DarstellungAnpassen();
    return true;
}

void frmKrankenkasse::druckeInhalt()
{
    m_cmdDruckeInhalt->setEnabled(false);
    basLohn::MauszeigerSetzen(11);
    if (InhaltAnzeigen(false)) {
        m_letzterInhaltsdruck = m_druInhalt->Auftrag();
        // The tab keeps showing the record the user printed.
        InhaltAnzeigen(true);
    }
    basLohn::MauszeigerSetzen(0);
    m_cmdDruckeInhalt->setEnabled(true);
}

void frmKrankenkasse::BelegDrucken()
{
    // The voucher's heading carries the creation date and time: one their fields do not take is
    // named, and nothing is printed.
    if (!ErstellangabenPruefen())
        return;
    m_cmdDrucken->setEnabled(false);
    const std::array<QString, 2> u = Meldungsbeleg::Ueberschriften(
        Feldwert::Geprueft(Feldwert::Text(m_txtErstelldatum), m_txtErstelldatum), Feldwert::Geprueft(Feldwert::Text(m_txtErstellzeit), m_txtErstellzeit),
        m_txtDateiname->txtText(), m_txtVerzeichnis->txtText());
    frmDrucke::Scrollliste(*m_fgr, 25, {u[0], u[1]}, {}, 0, {}, {}, 0, 0);
    if (m_belegAlsText)
        BelegAlsTextSchreiben();
    const bool daten = m_fgr->Rows() > 1;
    m_cmdDrucken->setEnabled(daten);
    // The file may now be written, carrying what this receipt showed.
    m_gedruckterBeleg = belegstand();
    m_cmdDateiHerstellen->setEnabled(daten);
}

void frmKrankenkasse::BelegAlsTextSchreiben()
{
    std::vector<QStringList> zeilen;
    for (int r = 1; r < m_fgr->Rows(); ++r) {
        QStringList z;
        for (int c = 0; c < 6; ++c)
            z << m_fgr->TextMatrix(r, c);
        zeilen.push_back(z);
    }
    basFehler::Abgesichert(kTitel, [&] { Meldungsbeleg::Schreiben(gArbeitsverzeichnis, Meldungsbeleg::Text(zeilen)); });
}
