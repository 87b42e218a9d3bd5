/*
 * Reads the month's payroll tax rows, has them computed per tax office and shows them in a grid
 * that can be printed. The constructor builds and connects the controls and then fills the list
 * once, so the window opens with data. AbgabenErmitteln takes the firm field's text to a firm
 * number, reads the rows for it and keeps the computed result in m_ergebnis, from which the grid
 * is filled. drucken hands over the grid as it stands and computes nothing itself.
 */
#include "monthend/Fenster/frmFinanzamt.h"

#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/basLohnverrechnungLesen.h"
#include "platform/FlexGrid.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"
#include "print/Fenster/frmDrucke.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QLabel>
#include <QPushButton>

#include <optional>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kSchritt = U("Lohnabhängige Steuern");

} // namespace

frmFinanzamt::frmFinanzamt(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, QStringLiteral("frmFinanzamt"), Finanzamtsabgaben::Titel(gAbrechnungsmonat, gAbrechnungsjahr),
                     QStringLiteral("5600<11500<#6600<13500<#"));
    a.Gruppe(QStringLiteral("fraFA"), U("Finanzamt(ämter) lt. Lohnkonten:"));
    // With one firm in the year the filter controls are still created but hidden, so the other
    // methods can use m_txtBetrieb without a null check.
    const bool filter = gAnzahlBetriebeImJahr >= 2;
    m_lblBetrieb = a.Bezeichnung(QStringLiteral("lblBetrieb"), QStringLiteral("nur Betrieb Nr.: *)"), {.sichtbar = filter});
    m_txtBetrieb = a.Feld(QStringLiteral("txtBetrieb"), QString(), vbEingabeNormal, 2,
                          {.sichtbar = filter, .tag = QStringLiteral("Betrieb")});
    Feldwert::NameSetzen(m_txtBetrieb, QStringLiteral("nur Betrieb Nr."));
    // This mark is what AbgabenErmitteln and drucken ask through Verborgen; a hidden field then
    // stands for no filter, whatever text it holds.
    Feldwert::Verbergen(m_txtBetrieb, !filter);
    m_lblInfoBetrieb = a.Bezeichnung(
        QStringLiteral("lblInfoBetrieb"),
        U("*) allfällige Freibeträge können bei betriebsbezogener Wiedergabe nicht berücksichtigt werden."),
        {.sichtbar = filter});
    m_fgr = a.Gitter(QStringLiteral("fgr"), {});
    m_fgr->setFormatString(Finanzamtsabgaben::kFormat);
    m_lblKeineAbrechnungen = a.Bezeichnung(QStringLiteral("lblKeineAbrechnungen"),
                                           QStringLiteral("Noch keine Abrechnungen auf den Lohnkonten vorgefunden!"),
                                           {.sichtbar = false});
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    setMonatsgebunden(true);  // its content belongs to the payroll month
    setEscapeSchliesst(true);
    basNET::FilterEinhaengen(m_txtBetrieb);

    connect(m_txtBetrieb, &OrvTextBox::LostFocus, this, [this] { AbgabenErmitteln(); });
    connect(m_txtBetrieb, &OrvTextBox::KeyDown, this, [this](int& code, int&) {
        if (code != vb::vbKeyReturn)
            return;
        // The code comes by reference: setting it to 0 takes the Enter away before anything else
        // acts on it.
        code = 0;
        // A firm number its field does not take selects no list: the field is named.
        if (Feldwert::Pruefen(m_txtBetrieb))
            AbgabenErmitteln();
    });
    connect(m_cmdDrucken, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(kSchritt, [this] { drucken(); }); });

    // Runs last, since it uses the grid, the label and the button built above.
    AbgabenErmitteln();
    HinweisZeigen(Finanzamtsabgaben::Hinweis());
}

void frmFinanzamt::AbgabenErmitteln()
{
    // A firm its field does not take lists nothing anew: the list stays as it was. The field hidden
    // (one firm in the year) is not read: every firm counts.
    const bool filter = !Feldwert::Verborgen(m_txtBetrieb);
    const std::optional<QString> betriebText = filter ? Feldwert::Text(m_txtBetrieb) : std::optional<QString>(QString());
    if (!betriebText)
        return;
    basLohn::MauszeigerSetzen(11);
    // Firm 0 stands for all firms: with the field hidden the number is 0 without any text being
    // read.
    const int betrieb = filter ? Finanzamtsabgaben::BetriebAusText(*betriebText) : 0;
    std::vector<Lohnkontenabfrage::Zeile> zeilen;
    // A failed read shows its message once; the list stays empty.
    basFehler::Abgesichert(kSchritt, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        zeilen = Finanzamtsabgaben::Lesen(db, gAbrechnungsjahr, gAbrechnungsmonat, betrieb);
    });
    // Runs after a failed read too, with no rows, so that m_ergebnis and the grid never keep the
    // figures of an earlier firm.
    m_ergebnis = Finanzamtsabgaben::Berechnen(Finanzamtsabgaben::Eingaben::AusFirmendaten(std::move(zeilen), betrieb));

    basScrolllisten::ListeVorbereiten(m_fgr, -1);
    std::vector<vb::FlexGrid::NeueZeile> neu;
    neu.reserve(m_ergebnis.zeilen.size());
    for (const QStringList& z : m_ergebnis.zeilen)
        neu.push_back({z.join(u'\t'), QVariant()});
    m_fgr->ZeilenAnfuegen(neu);
    basScrolllisten::ListeAbschliessen(m_fgr, 1);
    m_fgr->setColWidth(0, 1800);
    m_fgr->setColWidth(3, 1800);
    // Width 0 hides the last column; its content stays in the grid.
    m_fgr->setColWidth(Finanzamtsabgaben::kSpalten - 1, 0);

    const bool leer = m_ergebnis.keineAbrechnungen();
    m_lblKeineAbrechnungen->setVisible(leer);
    // An empty list cannot be printed: the button follows the same flag as the label.
    m_cmdDrucken->setEnabled(!leer);
    basLohn::MauszeigerSetzen(0);
}

void frmFinanzamt::drucken()
{
    if (!Feldwert::Pruefen(m_txtBetrieb))
        return;
    m_cmdDrucken->setEnabled(false);
    // The destructor gives the button back on each way out of the method, also when printing
    // throws into the Abgesichert around the call.
    struct Freigabe {
        QPushButton* k;
        ~Freigabe() { k->setEnabled(true); }
    } freigabe{m_cmdDrucken};
    const bool filter = !Feldwert::Verborgen(m_txtBetrieb);
    frmDrucke::ScrolllisteNeu(*m_fgr, Finanzamtsabgaben::Druckparameter(gAbrechnungsmonat, gAbrechnungsjahr, filter,
                                                                         filter ? Feldwert::Geprueft(Feldwert::Text(m_txtBetrieb), m_txtBetrieb)
                                                                                : QString()));
}
