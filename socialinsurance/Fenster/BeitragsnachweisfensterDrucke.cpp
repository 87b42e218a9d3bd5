// The window's three prints on its print control: the statement as shown, the correction receipt
// (which alone enables queuing the correction) and the list of the SV-group changes.
#include "socialinsurance/Fenster/frmBeitragsnachweis.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "socialinsurance/Beitragsnachweisdruck.h"

#include <QLabel>
#include <QPushButton>

namespace {

std::vector<QStringList> gitterzeilen(const vb::FlexGrid* g, int spalten)
{
    std::vector<QStringList> z;
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList zeile;
        for (int c = 0; c < spalten; ++c)
            zeile << g->TextMatrix(r, c);
        z.push_back(zeile);
    }
    return z;
}

} // namespace

void frmBeitragsnachweis::statementDrucken()
{
    Beitragsnachweisdruck::Statement s;
    s.monat = m_bnMonat;
    s.jahr = gAbrechnungsjahr;
    s.kassenname = m_kasse >= 0 && size_t(m_kasse) < basKrankenkassen::gKrankenkassenName.size()
                       ? basKrankenkassen::gKrankenkassenName[size_t(m_kasse)]
                       : QString();
    s.kontonummer = m_konto;
    s.firmenname = gFirmenname[1];
    s.zeilen = gitterzeilen(m_fgrBN, 6);
    s.unbezahlterUrlaub = m_lblBemessungen[0]->text();
    s.gfLfd = m_lblBemessungen[1]->text();
    s.gfSz = m_lblBemessungen[2]->text();
    s.arbeiter = m_lblAnzahlArbeiter->text();
    s.arbeiterlehrlinge = m_lblAnzahlArbeiterlehrlinge->text();
    s.angestellte = m_lblAnzahlAngestellte->text();
    s.angestelltenlehrlinge = m_lblAnzahlAngestelltenlehrlinge->text();
    s.geringfArbeiter = m_lblGeringfArbeiter->text();
    s.geringfAngestellte = m_lblGeringfAngestellte->text();
    m_cmdDrucken->setEnabled(false);
    basLohn::MauszeigerSetzen(11);
    basFehler::Abgesichert(windowTitle(), [&] { Beitragsnachweisdruck::StatementDrucken(*m_dru, s); });
    basLohn::MauszeigerSetzen(0);
    m_cmdDrucken->setEnabled(true);
    m_fgrBN->setFocus();
}

void frmBeitragsnachweis::belegDrucken()
{
    // The receipt names the month and the malus counts as typed: not a text their field refuses;
    // nor is it printed while the page's year or the line being typed holds such a text, which the
    // receipt would leave out without a word.
    if (!Feldwert::Pruefen({m_txtMonat, m_txtJahr, m_txtAnzahlArbeiterMalus, m_txtAnzahlAngestellteMalus, m_txtSVGruppe, m_txtLaufend,
                            m_txtSZ, m_txtZahlbetrag}))
        return;
    Beitragsnachweisdruck::Beleg b;
    b.monatText = Feldwert::Geprueft(Feldwert::Text(m_txtMonat), m_txtMonat);
    b.jahr = gAbrechnungsjahr;
    b.firmenname = gFirmenname[1];
    const int r = m_fgrKrankenkasseKorrektur->Row();
    if (r >= 1 && r < m_fgrKrankenkasseKorrektur->Rows()) {
        b.kassenname = m_fgrKrankenkasseKorrektur->TextMatrix(r, 0);
        b.kontonummer = m_fgrKrankenkasseKorrektur->TextMatrix(r, 1);
    }
    b.korrektur = gitterzeilen(m_fgrKorrektur, 6);
    b.neben = gitterzeilen(m_fgrNebenbeitraege, 4);
    b.malusArbeiter = Feldwert::Geprueft(Feldwert::Text(m_txtAnzahlArbeiterMalus), m_txtAnzahlArbeiterMalus);
    b.malusAngestellte = Feldwert::Geprueft(Feldwert::Text(m_txtAnzahlAngestellteMalus), m_txtAnzahlAngestellteMalus);
    m_cmdBelegDrucken->setEnabled(false);
    basLohn::MauszeigerSetzen(11);
    bool gedruckt = false;
    basFehler::Abgesichert(windowTitle(), [&] { gedruckt = Beitragsnachweisdruck::BelegDrucken(*m_dru, b); });
    basLohn::MauszeigerSetzen(0);
    m_cmdBelegDrucken->setEnabled(true);
    if (gedruckt)
        belegGueltigMachen(true);
}

void frmBeitragsnachweis::aenderungenDrucken()
{
    // Nothing of the window goes to paper while its month stands refused: the page would be taken
    // for the month typed.
    if (!Feldwert::Pruefen(m_txtMonat))
        return;
    Beitragsnachweisdruck::Aenderungsliste l;
    l.monat = gAbrechnungsmonat;
    l.jahr = gAbrechnungsjahr;
    l.zeilen = gitterzeilen(m_fgrAenderungsmeldungen, 4);
    m_cmdDruckenAenderungsmeldungen->setEnabled(false);
    basLohn::MauszeigerSetzen(11);
    basFehler::Abgesichert(windowTitle(), [&] { Beitragsnachweisdruck::AenderungslisteDrucken(*m_dru, l); });
    basLohn::MauszeigerSetzen(0);
    m_cmdDruckenAenderungsmeldungen->setEnabled(true);
}
