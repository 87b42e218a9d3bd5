// The tab "&Vorgaben" and the statement: the fund list with its status pass, the choice of a fund
// account, the employees not settled and the leavers, reading the statement, queuing and
// cancelling it.
#include "socialinsurance/Fenster/frmBeitragsnachweis.h"

#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Heute.h"
#include "platform/vb.h"
#include "socialinsurance/Beitragsnachweisvormerkung.h"
#include "socialinsurance/Krankenscheine.h"
#include "yearend/Austrittslohnzettel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <algorithm>
#include <set>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The source holds umlauts as UTF-8 bytes, so literals go through fromUtf8 to reach the labels
// unchanged.
QString U(const char* s) { return QString::fromUtf8(s); }

// The sign is tested before the cast: -1 as size_t would be a huge index. A number outside the
// table gives an empty name instead of reading past its end.
QString kassenname(int kasse)
{
    return kasse >= 0 && size_t(kasse) < basKrankenkassen::gKrankenkassenName.size()
               ? basKrankenkassen::gKrankenkassenName[size_t(kasse)]
               : QString();
}

// A count of 0 leaves its label blank; 3 gives "3".
QString zahlOderLeer(int n) { return n == 0 ? QString() : QString::number(n); }

} // namespace

// Rebuilds the rows and moves the selection to the first fund, overwriting m_kasse, m_konto and
// m_meldestand on the way. A caller that wants to keep the user's choice has to save the row, fund
// and account beforehand and put them back afterwards.
void frmBeitragsnachweis::KrankenkassenlisteAufbauen()
{
    basLohn::MauszeigerSetzen(11);
    m_paare = Beitragsnachweisvormerkung::Paare(gKrankenkassenliste);
    const auto zeilen = Beitragsnachweisvormerkung::Statuszeilen(gOrdner, m_bnMonat);
    // The words come back in the order of m_paare: stand.worte[i] belongs to m_paare[i], and the
    // loop below relies on that.
    const auto stand = Beitragsnachweisstand::Statuslauf(m_paare, zeilen, gAbrechnungsjahr, gProgrammjahr);
    basScrolllisten::ListeVorbereiten(m_fgrKrankenkassen, 0);
    for (size_t i = 0; i < m_paare.size(); ++i) {
        m_fgrKrankenkassen->AddItem(kassenname(m_paare[i].krankenkasse) + QLatin1Char('\t') + m_paare[i].kontonummer
                                    + QLatin1Char('\t') + stand.worte[i]);
        // The row shows only the name of the fund, so its number travels as row data. Together
        // with the account in column 1 it identifies the row when it is read back.
        m_fgrKrankenkassen->setRowData(m_fgrKrankenkassen->Rows() - 1, m_paare[i].krankenkasse);
    }
    basScrolllisten::ListeAbschliessen(m_fgrKrankenkassen, 1);
    Beitragsnachweisvormerkung::Aufraeumen(stand.loeschen);
    // Reset before the first row is taken, so that an empty list leaves fund 0 and no account.
    // MeldestandErmitteln reads fund 0 as "no filter".
    m_kasse = 0;
    m_konto.clear();
    m_meldestand = 0;
    // Row 0 is the heading, so more than one row means at least one fund account.
    if (m_fgrKrankenkassen->Rows() > 1) {
        m_fgrKrankenkassen->setRow(1);
        m_kasse = m_fgrKrankenkassen->RowData(1).toInt();
        m_konto = m_fgrKrankenkassen->TextMatrix(1, 1);
        // The state is derived from the word in column 2. That text is therefore not mere display:
        // changing a status word also changes what Meldestand and NachAuswahl are given.
        m_meldestand = Beitragsnachweisstand::Meldestand(m_fgrKrankenkassen->TextMatrix(1, 2));
    }
    basLohn::MauszeigerSetzen(0);
    m_cmdStornieren->setEnabled(m_meldestand != 0);
}

// Returns false on a month change, where nothing is read again here, and true once the list has
// been rebuilt for another reason.
bool frmBeitragsnachweis::MonatsdatenNeuLesen(Monatsdaten::Anlass anlass)
{
    if (anlass == Monatsdaten::Anlass::Monatswechsel)
        return false;
    // The fund list anew, the fund the user chose kept with what its new state allows.
    const int zeile = m_fgrKrankenkassen->Row();
    // Copied before the rebuild, which points both members at the first row.
    const int kasse = m_kasse;
    const QString konto = m_konto;
    basFehler::Abgesichert(windowTitle(), [this] { KrankenkassenlisteAufbauen(); });
    // The old row is taken again only if it still exists and still carries the same fund and
    // account. If the list has shifted, the first row chosen by the rebuild stays selected.
    if (zeile > 0 && zeile < m_fgrKrankenkassen->Rows() && m_fgrKrankenkassen->RowData(zeile).toInt() == kasse
        && m_fgrKrankenkassen->TextMatrix(zeile, 1) == konto) {
        m_fgrKrankenkassen->setRow(zeile);
        m_kasse = kasse;
        m_konto = konto;
        // The word is read from the rebuilt row, so the buttons follow the new status and not the
        // one from before.
        const QString wort = m_fgrKrankenkassen->TextMatrix(zeile, 2);
        m_meldestand = Beitragsnachweisstand::Meldestand(wort);
        const auto f = Beitragsnachweisstand::NachAuswahl(wort);
        m_cmdStornieren->setEnabled(f.stornieren);
        m_cmdWiedergeben->setEnabled(f.wiedergeben);
    }
    return true;
}

// Takes over the selected row as the current fund account, refreshes the employee lists for it and
// sets the buttons from its status word. The statement itself is read only by Wiedergeben.
void frmBeitragsnachweis::kasseGewaehlt()
{
    // Selections arriving before the window is ready are ignored.
    if (!m_bereit)
        return;
    m_cmdWiedergeben->setText(U("&Lesen und wiedergeben"));
    if (m_fgrKrankenkassen->Rows() <= 1)
        return;
    m_lblBGNErstellt->hide();
    const int zeile = m_fgrKrankenkassen->Row();
    m_kasse = m_fgrKrankenkassen->RowData(zeile).toInt();
    m_konto = m_fgrKrankenkassen->TextMatrix(zeile, 1);
    m_meldestand = 0;
    // Has to follow the assignment of m_kasse and m_konto, because the employee lists are filtered
    // by both.
    basFehler::Abgesichert(windowTitle(), [this] { MeldestandErmitteln(); });
    const QString wort = m_fgrKrankenkassen->TextMatrix(zeile, 2);
    const auto f = Beitragsnachweisstand::NachAuswahl(wort);
    m_cmdStornieren->setEnabled(f.stornieren);
    m_cmdWiedergeben->setEnabled(f.wiedergeben);
    m_meldestand = Beitragsnachweisstand::Meldestand(wort);
    // Both tabs may still hold the figures of the fund chosen before. They stay locked until
    // Wiedergeben has filled them for this one.
    m_tab->setTabEnabled(kBN, false);
    m_tab->setTabEnabled(kBGN, false);
}

// Fills the lists of employees not settled and of leavers for the current fund account.
// Settlements and leavers are read once and kept, so a change of fund only filters them again.
void frmBeitragsnachweis::MeldestandErmitteln()
{
    m_cmdBN->setEnabled(false);
    // An empty map counts as "not read yet", so a month without any settlement is queried on every
    // call. The leavers below use a flag instead, and an empty result is kept for them.
    if (m_abgerechnet.empty()) {
        Datenbank db(gVerbindungOrdnerDB);
        // Records for each settled employee the fund and account found in the wage accounts of the
        // month, which may differ from those in the master data.
        Abfrage a(db, QStringLiteral("SELECT \"DNNummer\", \"Krankenkasse\", \"KrankenkasseKontonummer\" FROM \"Lohnkonten\" "
                                     "WHERE \"Jahr\" = ? AND \"Monat\" = ?"));
        a.bind({int(gAbrechnungsjahr), m_bnMonat}).ausfuehren();
        while (a.naechste())
            m_abgerechnet[a.wert(0).toInt()] = {a.wert(1).toInt(), a.wert(2).toString()};
    }
    if (!m_ausgeschiedenGelesen) {
        m_ausgeschieden = Austrittsgrundlagen::Ausgeschiedene(m_bnMonat);
        m_ausgeschiedenGelesen = true;
    }
    basScrolllisten::ListeVorbereiten(m_fgrDN, 0);
    basScrolllisten::ListeVorbereiten(m_fgrAusgeschieden, 0);
    // The sample employees (from 9900) are never settled: listed, they would hide who is missing.
    for (int n = 1; n < std::min(kDNAnzahl, 9900) && size_t(n) < gDNBeschaeftigungsart.size(); ++n) {
        if (gDNBeschaeftigungsart[size_t(n)] == 0)
            continue;
        // A settled employee belongs to the fund of the settlement, any other to the fund in the
        // master data. Those are fields 21 and 22, counted from 0 and split at '#', in the part
        // before the first section sign. If the fields are missing, value() gives an empty string.
        int kasse = 0;
        QString konto;
        const auto it = m_abgerechnet.find(n);
        if (it != m_abgerechnet.end()) {
            kasse = it->second.krankenkasse;
            konto = it->second.kontonummer;
        } else {
            const QStringList allg = gDNDaten[size_t(n)].section(QChar(0xA7), 0, 0).split(QLatin1Char('#'));
            kasse = int(vb::Val(allg.value(21)));
            konto = allg.value(22);
        }
        // Fund and account must both match, since the same fund can appear with several accounts.
        // With m_kasse 0 nobody is filtered out.
        if (m_kasse != 0 && (kasse != m_kasse || konto != m_konto))
            continue;
        const QDate eintritt = basSubAllg::ZahlAlsDatum(double(gDNEintritt[size_t(n)]));
        // A stored 0 means no leaving date and becomes an invalid QDate rather than a converted
        // day.
        const QDate austritt = gDNAustritt[size_t(n)] ? basSubAllg::ZahlAlsDatum(double(gDNAustritt[size_t(n)])) : QDate();
        const bool beschaeftigt = basStammdaten::ImMonatBeschaeftigt(gDNDaten[size_t(n)].section(QChar(0xA7), 1, 1),
                                                                     gAbrechnungsjahr, m_bnMonat, eintritt, austritt);
        const QString zeile = QString::number(n) + QLatin1Char('\t') + gDNZuname[size_t(n)] + QLatin1Char(' ') + gDNVorname[size_t(n)];
        // Not settled means employed in the month but without an entry in m_abgerechnet. The
        // leaver test below is independent, so an employee who left before being settled can stand
        // in both lists.
        if (beschaeftigt && it == m_abgerechnet.end()) {
            m_fgrDN->AddItem(zeile);
            m_fgrDN->setRowData(m_fgrDN->Rows() - 1, n);
        }
        if (m_ausgeschieden.count(n)) {
            m_fgrAusgeschieden->AddItem(zeile);
            m_fgrAusgeschieden->setRowData(m_fgrAusgeschieden->Rows() - 1, n);
        }
    }
    basScrolllisten::ListeAbschliessen(m_fgrDN, 1);
    basScrolllisten::ListeAbschliessen(m_fgrAusgeschieden, 1);
    // The wage slip list covers the leavers of every fund, so a mere change of fund does not
    // rebuild it. It draws on m_ausgeschieden and therefore has to come after the leavers have
    // been read.
    if (m_lzNeuAufbauen && gAbrechnungsjahr > 2002)
        lzListeAufbauen();
    // Must follow lzListeAufbauen, which enables the button as soon as the list has rows. Placed
    // before it, the lock after a finished run would be lost.
    if (gAbrechnungsjahr < 2003 || m_lzErstellt)
        m_cmdLZ->setEnabled(false);
    m_lzNeuAufbauen = false;
    // Cleared first, so that without a chosen fund no record types of an earlier one remain.
    m_offeneSatzarten.clear();
    if (m_kasse != 0)
        m_offeneSatzarten = Beitragsnachweisvormerkung::OffeneSatzarten(
            {gOrdner, m_bnMonat, gAbrechnungsjahr, m_kasse, m_konto});
}

// Reads and computes the statement of the current fund account, fills the statement tab and
// prepares the records that bnErstellen queues later. Then it works out the contribution bases of
// the leavers, and last it sets the buttons, because the earlier steps switch some of them too.
void frmBeitragsnachweis::Wiedergeben()
{
    // Emptied up front, because the grid is refilled only when there are leavers or wage slips.
    // Rows left from another fund would otherwise open the kBGN tab further down.
    basScrolllisten::ListeVorbereiten(m_fgrBGN, 0);
    basScrolllisten::ListeAbschliessen(m_fgrBGN, 0);
    m_fgrBN->setHighLight(0);
    m_cmdBGN->setEnabled(false);
    m_lblBGNVorhanden->hide();
    m_fraBN->setTitle(kassenname(m_kasse) + U(" Gebietskrankenkasse, Kto.Nr.: ") + m_konto);
    basLohn::MauszeigerSetzen(11);
    const Beitragsnachweisvormerkung::Konto konto{gOrdner, m_bnMonat, gAbrechnungsjahr, m_kasse, m_konto};
    const int betrieb = Beitragsnachweisvormerkung::Betrieb(m_kasse, m_konto);
    {
        Datenbank db(gVerbindungOrdnerDB);
        const auto zeilen = Beitragsnachweisrechnung::Lesen(db, gAbrechnungsjahr, m_bnMonat, m_kasse, m_konto);
        // Before 2006 the fees the employer keeps by hand for the month join the deducted ones.
        const double gebuehren =
            gGebuehrenDatei.isEmpty() ? 0.0
                                      : Krankenscheine::Gebuehrendateibetrag(gArbeitsverzeichnis + gGebuehrenDatei, gAbrechnungsjahr,
                                                                            m_bnMonat, m_kasse, m_konto, gKrankenkassenliste);
        m_statement = Beitragsnachweisrechnung::Berechnen(
            zeilen, Beitragsnachweisrechnung::GeringfuegigeZaehlen(gFirmenEinstellungen[size_t(betrieb)], m_bnMonat), gebuehren);
    }
    basScrolllisten::ListeVorbereiten(m_fgrBN, 0);
    // The grid, the labels and the records all come from the one m_statement, so what is shown and
    // what is queued rest on the same calculation.
    for (const QStringList& z : Beitragsnachweisrechnung::Gitterzeilen(m_statement))
        m_fgrBN->AddItem(z.join(QLatin1Char('\t')));
    basScrolllisten::ListeAbschliessen(m_fgrBN, 1);
    const auto& info = m_statement.info;
    m_lblBemessungen[0]->setText(basLohn::BetragFormatieren(info.unbezahlterUrlaub));
    m_lblBemessungen[1]->setText(basLohn::BetragFormatieren(info.gfLfd));
    m_lblBemessungen[2]->setText(basLohn::BetragFormatieren(info.gfSz));
    m_lblAnzahlArbeiter->setText(zahlOderLeer(info.arbeiter));
    m_lblAnzahlArbeiterlehrlinge->setText(zahlOderLeer(info.arbeiterlehrlinge));
    m_lblAnzahlAngestellte->setText(zahlOderLeer(info.angestellte));
    m_lblAnzahlAngestelltenlehrlinge->setText(zahlOderLeer(info.angestelltenlehrlinge));
    if (info.geringfZeigen) {
        m_lblGeringfArbeiter->setText(zahlOderLeer(info.geringfArbeiter));
        m_lblGeringfAngestellte->setText(zahlOderLeer(info.geringfAngestellte));
    }
    // Reset first, so that in state 3, where no records are built, none from an earlier statement
    // remain.
    m_datensaetze = {};
    if (m_meldestand != 3)
        m_datensaetze = Beitragsnachweisrechnung::Datensaetze(m_statement, Beitragsnachweisvormerkung::Kopf(konto));
    basLohn::MauszeigerSetzen(0);
    if (m_statement.zuViele)
        vb::MsgBox(U(Beitragsnachweisrechnung::kZuViele), vb::vbCritical);

    // The leaver list is limited to this fund, the wage slip list is not. The call can thus run
    // without a leaver of this fund and then passes an empty list on. It switches m_cmdBGN, so it
    // has to run before the lock at the end.
    if (m_fgrAusgeschieden->Rows() > 1 || m_fgrLZ->Rows() > 1)
        bgnGrundlagenErmitteln();

    // Read again here and not taken from the selection, so that the decision rests on what is
    // queued at this moment.
    m_offeneSatzarten = Beitragsnachweisvormerkung::OffeneSatzarten(konto);
    Beitragsnachweisstand::Leseumstaende u;
    u.meldestand = m_meldestand;
    u.vorschreibebetrieb = basKrankenkassen::IstVorschreibebetrieb(m_kasse, m_konto, gKrankenkassenliste);
    // Any open type other than 20 sets the flag: {20} gives false, {20, 30} gives true, and an
    // empty list gives false.
    u.offeneKorrekturOderStorno =
        std::any_of(m_offeneSatzarten.begin(), m_offeneSatzarten.end(), [](int s) { return s != 20; });
    u.zuVieleZeilen = m_statement.zuViele;
    u.abrechnungsjahr = gAbrechnungsjahr;
    u.programmjahr = gProgrammjahr;
    // The present state of the button is itself an input, so it must be read before the result is
    // applied to it.
    u.stornierenVorher = m_cmdStornieren->isEnabled();
    const auto f = Beitragsnachweisstand::NachLesen(u);
    m_tab->setTabEnabled(kBN, true);
    // One row is only the heading, so the tab opens from the second row on.
    m_tab->setTabEnabled(kBGN, m_fgrBGN->Rows() > 1);
    m_tab->setCurrentIndex(kBN);
    m_lblVorschreibebetrieb->setVisible(u.vorschreibebetrieb);
    m_cmdBN->setEnabled(f.bn);
    m_cmdStornieren->setEnabled(f.stornieren);
    // Comes last because it overrides what bgnStatusZeigen and lzListeAufbauen have enabled.
    // Without the lock those buttons keep their state.
    if (f.bgnSperre) {
        m_cmdBGN->setEnabled(false);
        m_cmdLZ->setEnabled(false);
        m_cmdStornoBGN->setEnabled(false);
        m_chkLZKorrektur->setEnabled(false);
        m_chkStorno->setEnabled(false);
    }
}

// Queues the statement read last. Company data and a statement that is not empty are required;
// otherwise a message appears and nothing is queued.
void frmBeitragsnachweis::bnErstellen()
{
    if (!Beitragsnachweisvormerkung::FirmendatenVorhanden()) {
        vb::MsgBox(U(Beitragsnachweisvormerkung::kFirmaFehlt), vb::vbCritical);
        return;
    }
    if (Beitragsnachweisrechnung::Leer(m_statement)) {
        vb::MsgBox(U(Beitragsnachweisrechnung::kKeineAbrechnung), vb::vbExclamation);
        return;
    }
    const int zeile = m_fgrKrankenkassen->Row();
    // The four parts are joined in fixed order into the one text that is queued.
    const QString text = m_datensaetze[0] + m_datensaetze[1] + m_datensaetze[2] + m_datensaetze[3];
    const auto e = Beitragsnachweisvormerkung::StatementVormerken({gOrdner, m_bnMonat, gAbrechnungsjahr, m_kasse, m_konto}, text);
    // The button is disabled below; holding the focus, it would hand it on to the next control,
    // and the rows would scroll to that one under the mouse (the next click would land on a
    // column head). The window keeps the focus itself, which moves no row, also when it comes
    // back after the message.
    if (m_cmdBN->hasFocus())
        setFocus(Qt::OtherFocusReason);
    vb::MsgBox(e.meldung, vb::vbInformation);
    m_cmdBN->setEnabled(false);
    // Only the status cell is rewritten, without a rebuild, so the selected row and the open
    // statement stay as they are. The word and m_meldestand are set together because later calls
    // derive the state from the word.
    if (zeile >= 1 && zeile < m_fgrKrankenkassen->Rows())
        m_fgrKrankenkassen->setTextMatrix(zeile, 2, Beitragsnachweisstand::kVorgemerkt);
    m_meldestand = 1;
}

// Cancels what is queued or reported for the current fund account, after a question whose default
// answer is No, so a stray Enter changes nothing.
void frmBeitragsnachweis::stornieren()
{
    if (vb::MsgBox(U(Beitragsnachweisvormerkung::kStornoFrage), vb::vbYesNo | vb::vbCritical | vb::vbDefaultButton2) != vb::vbYes)
        return;
    const auto e = Beitragsnachweisvormerkung::Stornieren({gOrdner, m_bnMonat, gAbrechnungsjahr, m_kasse, m_konto});
    vb::MsgBox(e.meldung, e.ausgang == Beitragsnachweisvormerkung::Ausgang::Storniert ? vb::vbExclamation : vb::vbInformation);
    // With nothing found the status is unchanged, and the list keeps its selection.
    if (e.ausgang == Beitragsnachweisvormerkung::Ausgang::NichtsGefunden)
        return;
    KrankenkassenlisteAufbauen();
    // Runs after the rebuild because it filters by the m_kasse and m_konto set there, which are
    // now those of the first row.
    MeldestandErmitteln();
}

// Turns the leavers listed for this fund into contribution base rows. The grid supplies the
// employee numbers, m_ausgeschieden the details; an entry without an employment number is left
// out.
void frmBeitragsnachweis::bgnGrundlagenErmitteln()
{
    std::vector<Austrittsgrundlagen::Austritt> austritte;
    for (int r = 1; r < m_fgrAusgeschieden->Rows(); ++r) {
        const int n = m_fgrAusgeschieden->RowData(r).toInt();
        const auto z = m_ausgeschieden.find(n);
        if (z == m_ausgeschieden.end() || z->second.beschaeftigungNummer == 0)
            continue;
        austritte.push_back(Austrittsgrundlagen::AlsAustritt(n, z->second));
    }
    {
        Datenbank db(gVerbindungOrdnerDB);
        m_bgnZeilen = Austrittsgrundlagen::Ermitteln(db, gAbrechnungsjahr, m_kasse, m_konto, austritte);
    }
    basScrolllisten::ListeVorbereiten(m_fgrBGN, 0);
    for (const auto& z : m_bgnZeilen) {
        m_fgrBGN->AddItem(Austrittsgrundlagen::Gitterzeile(z, gAbrechnungsjahr).join(QLatin1Char('\t')));
        m_fgrBGN->setRowData(m_fgrBGN->Rows() - 1, z.linie.dnNummer);
    }
    basScrolllisten::ListeAbschliessen(m_fgrBGN, m_bgnZeilen.empty() ? 0 : 1);
    // Comes last, since the buttons and labels depend on whether m_bgnZeilen has rows.
    bgnStatusZeigen();
}

// Sets defaults first, then lets the status override them. With three rows and status 1, creating
// is enabled at first, then switched off again, and cancelling is switched on.
void frmBeitragsnachweis::bgnStatusZeigen()
{
    m_bgnStatus = Austrittsgrundlagen::Status({gOrdner, m_bnMonat, gAbrechnungsjahr, m_kasse, m_konto});
    m_cmdBGN->setEnabled(!m_bgnZeilen.empty());
    m_lblBGNErstellt->hide();
    m_lblBGNVorhanden->setVisible(!m_bgnZeilen.empty());
    m_cmdStornoBGN->setEnabled(false);
    auto zeigen = [this](const char* text) {
        m_lblBGNErstellt->setText(U(text));
        m_lblBGNErstellt->show();
    };
    switch (m_bgnStatus) {
    case 255:
        zeigen("Datensätze bereits erstellt!");
        m_lblBGNVorhanden->hide();
        m_cmdBGN->setEnabled(false);
        break;
    case 1:
    case 2:
        // sent and not cancelled: they are cancelled before they are created anew
        zeigen("Meldung(en) bereits gesendet!");
        m_lblBGNVorhanden->hide();
        m_cmdBGN->setEnabled(false);
        m_cmdStornoBGN->setEnabled(true);
        break;
    case 10:
        zeigen("Storno-Meldung(en) vorgemerkt");
        m_cmdBGN->setEnabled(false);
        break;
    // The cancellation is out, so the defaults stand: with rows present the records can be created
    // again, while cancelling stays off.
    case 11:
    case 12:
        zeigen("Storno-Meldung(en) bereits gesendet!");
        break;
    default:
        break;
    }
}

// Queues the contribution base records for the rows from the last Wiedergeben, then rebuilds the
// fund list and returns to the tab of the list.
void frmBeitragsnachweis::bgnErstellen()
{
    if (!Beitragsnachweisvormerkung::FirmendatenVorhanden()) {
        vb::MsgBox(U(Beitragsnachweisvormerkung::kFirmaFehlt), vb::vbCritical);
        return;
    }
    const int zeile = m_fgrKrankenkassen->Row();
    // Kept as copies, because the rebuild further down resets the members to the first fund.
    const int kasse = m_kasse;
    const QString konto = m_konto;
    // Selects the company entry to which this fund account belongs. Name, telephone, tax office
    // and tax number are all taken from that same index.
    const int betrieb = Beitragsnachweisvormerkung::Betrieb(kasse, konto);
    Beitragsgrundlagen::Firmenangaben f;
    f.kontonummer = konto;
    f.krankenkasse = kasse;
    f.firmenname = gFirmenname[size_t(betrieb)];
    f.telefon = gFirmaTelefon[size_t(betrieb)];
    f.finanzamt = gFinanzamtnummer[size_t(betrieb)];
    f.steuernummer = gSteuernummer[size_t(betrieb)];
    f.jahr = gAbrechnungsjahr;
    std::vector<clsArbeitsstaette> arbeitsstaetten;
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Only the IDs are read and set here, in the order of the postal code, and the list goes
        // to Saetze in that order.
        Abfrage a(db, QStringLiteral("SELECT \"ID\" FROM \"Arbeitsstaetten\" ORDER BY \"PLZ\""));
        a.ausfuehren();
        while (a.naechste()) {
            clsArbeitsstaette x;
            x.setID(a.wert(0).toInt());
            arbeitsstaetten.push_back(x);
        }
    }
    const auto saetze = Austrittsgrundlagen::Saetze(m_bgnZeilen, f, arbeitsstaetten, vb::Jetzt());
    Austrittsgrundlagen::Vormerken({gOrdner, m_bnMonat, gAbrechnungsjahr, kasse, konto}, saetze);
    vb::MsgBox(U(Beitragsnachweisvormerkung::kVormerkungMeldung), vb::vbInformation);
    KrankenkassenlisteAufbauen();
    m_tab->setCurrentIndex(kVorgaben);
    // Same text and locked button as for status 255 in bgnStatusZeigen, set directly because that
    // method is not run again here.
    m_lblBGNErstellt->setText(U("Datensätze bereits erstellt!"));
    m_lblBGNErstellt->show();
    m_cmdBGN->setEnabled(false);
    // The row is restored only if the rebuilt list still reaches that far; row 0 is the heading
    // and never a fund.
    if (zeile >= 1 && zeile < m_fgrKrankenkassen->Rows()) {
        m_fgrKrankenkassen->setRow(zeile);
        m_kasse = kasse;
        m_konto = konto;
    }
}

// Queues the cancellation of the contribution base records for the current fund account. As in
// bgnErstellen, the rebuild moves the selection, so the row, fund and account are saved first and
// put back at the end.
void frmBeitragsnachweis::bgnStornieren()
{
    const int zeile = m_fgrKrankenkassen->Row();
    const int kasse = m_kasse;
    const QString konto = m_konto;
    Austrittsgrundlagen::Stornieren({gOrdner, m_bnMonat, gAbrechnungsjahr, kasse, konto});
    vb::MsgBox(U(Beitragsnachweisvormerkung::kVormerkungMeldung), vb::vbInformation);
    KrankenkassenlisteAufbauen();
    m_tab->setCurrentIndex(kVorgaben);
    m_lblBGNErstellt->setText(U("Storno-Meldung(en) vorgemerkt"));
    m_lblBGNErstellt->show();
    // Both buttons go off, as for status 10 in bgnStatusZeigen: while the cancellation is waiting,
    // neither a new creation nor a second cancellation is offered.
    m_cmdBGN->setEnabled(false);
    m_cmdStornoBGN->setEnabled(false);
    if (zeile >= 1 && zeile < m_fgrKrankenkassen->Rows()) {
        m_fgrKrankenkassen->setRow(zeile);
        m_kasse = kasse;
        m_konto = konto;
    }
}

// Lists the leavers of the month who are due a wage slip, each with its status word, and sums the
// states up in m_lzStatus. It expects m_ausgeschieden to be filled already.
void frmBeitragsnachweis::lzListeAufbauen()
{
    m_lzStatus = 0;
    std::vector<int> nummern;
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::set<int> ausgeschiedene;
        for (const auto& [n, z] : m_ausgeschieden)
            ausgeschiedene.insert(n);
        nummern = Austrittslohnzettel::Liste(db, gAbrechnungsjahr, m_bnMonat, ausgeschiedene);
    }
    const auto stand = Austrittslohnzettel::Status(gOrdner, gAbrechnungsjahr, m_bnMonat);
    basScrolllisten::ListeVorbereiten(m_fgrLZ, 0);
    // Waiting outranks sent: states 2, 1, 2 give 1 for the month, 2 and 0 give 2, and 0 alone
    // gives 0.
    bool wartend = false, gesendet = false;
    for (int n : nummern) {
        const auto it = stand.find(n);
        // An employee without an entry has nothing queued or sent yet and counts as 0.
        const int s = it == stand.end() ? 0 : it->second;
        wartend = wartend || s == 1;
        gesendet = gesendet || s == 2;
        m_fgrLZ->AddItem(QString::number(n) + QLatin1Char('\t') + gDNZuname[size_t(n)] + QLatin1Char(' ')
                         + gDNVorname[size_t(n)] + QLatin1Char('\t') + Austrittslohnzettel::Wort(s));
        m_fgrLZ->setRowData(m_fgrLZ->Rows() - 1, n);
    }
    basScrolllisten::ListeAbschliessen(m_fgrLZ, 1);
    // a slip still waiting makes the month "queued": correcting or cancelling needs it sent first
    m_lzStatus = wartend ? 1 : gesendet ? 2 : 0;
    // Only provisional: MeldestandErmitteln switches the button off again after this call if slips
    // have already been created in this window.
    m_cmdLZ->setEnabled(m_fgrLZ->Rows() > 1);
    m_chkLZKorrektur->setEnabled(m_lzStatus == 2);
    m_chkStorno->setEnabled(m_lzStatus == 2);
}

// Creates the wage slips of all listed leavers as new, correction or cancellation and queues them
// together. Nothing is queued before every slip has been built.
void frmBeitragsnachweis::lzErstellen()
{
    const bool korrektur = m_chkLZKorrektur->isChecked();
    const bool storno = m_chkStorno->isChecked();
    // Asks only when slips already sent would be repeated unchanged. With correction or
    // cancellation ticked the intent is clear, and the question is skipped.
    if (m_lzStatus == 2 && !korrektur && !storno
        && vb::MsgBox(U("Sie haben bereits Datensätze herstellen lassen. Sind Sie sicher, dass Sie die Datenausgabe "
                        "wiederholen wollen?"),
                      vb::vbYesNo | vb::vbCritical | vb::vbDefaultButton2) != vb::vbYes)
        return;
    if (!Beitragsnachweisvormerkung::FirmendatenVorhanden()) {
        vb::MsgBox(U(Beitragsnachweisvormerkung::kFirmaFehlt), vb::vbCritical);
        return;
    }
    // If both boxes are ticked, cancellation wins over correction.
    const auto modus = storno ? Austrittslohnzettel::kStorno : korrektur ? Austrittslohnzettel::kKorrektur : Austrittslohnzettel::kNeu;
    std::vector<Austrittslohnzettel::Beleg> belege;
    {
        Datenbank db(gVerbindungOrdnerDB);
        for (int r = 1; r < m_fgrLZ->Rows(); ++r) {
            const int n = m_fgrLZ->RowData(r).toInt();
            const auto z = m_ausgeschieden.find(n);
            if (z == m_ausgeschieden.end())
                continue;
            // One employee can yield several slips or none, for the period given by von and bis of
            // the leaver entry.
            for (auto& b : Austrittslohnzettel::Erstellen(db, gAbrechnungsjahr, n, z->second.von, z->second.bis, modus))
                belege.push_back(std::move(b));
        }
    }
    // Leaves before m_lzErstellt is set, so the button stays usable after an empty run.
    if (belege.empty()) {
        vb::MsgBox(U("Für die ausgeschiedenen DN ergibt sich kein Lohnzettel (keine lohnsteuerpflichtigen Bezüge). "
                     "Es wurde nichts vorgemerkt."),
                   vb::vbInformation);
        return;
    }
    Austrittslohnzettel::Vormerken(gOrdner, gBetrieb, gAbrechnungsjahr, m_bnMonat, belege, modus);
    m_lzErstellt = true;
    KrankenkassenlisteAufbauen();
    vb::MsgBox(U("Die vorgemerkte(n) Meldung(en) können Sie über Menü 'Laufend', Zeile 'Krankenkassenmeldungen' für "
                 "ELDA erstellen!"),
               vb::vbInformation);
    // Set before the call, because MeldestandErmitteln rebuilds the wage slip list only on this
    // flag. The list then shows the new states, and m_lzErstellt keeps m_cmdLZ disabled although
    // there are rows.
    m_lzNeuAufbauen = true;
    MeldestandErmitteln();
}
