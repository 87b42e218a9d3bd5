/*
 * Builds the window's tab, grid and print button once in the constructor and fills the grid from
 * the amounts last handed in. ZahlbetraegeSetzen keeps its own copy and refills at once; the rows
 * come from Zahlbetragsliste, which gets the firm data afresh at every fill, so no amount is
 * computed here. The print takes the grid as it stands, not the stored amounts, so paper and
 * screen show the same fill. The constructor fills last, because the columns must be set up before
 * rows go in.
 */
#include "monthend/Fenster/frmZahlbetraege.h"

#include "Formulare/Formularaufbau.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "monthend/Zahlbetragsliste.h"
#include "platform/FlexGrid.h"
#include "print/Fenster/frmDrucke.h"

#include <QPushButton>
#include <QTabWidget>

frmZahlbetraege::frmZahlbetraege(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, QStringLiteral("frmZahlbeträge"), QStringLiteral("Zahlbeträge"),
                     QStringLiteral("7400<11865<#7400<11865<#"));
    a.Reiter(QStringLiteral("tabZahlbeträge"));
    a.Seite(QStringLiteral("Zahlbeträge"));
    a.Gruppe(QStringLiteral("fraZahlbeträge"), QString());
    fgrZahlbetragsliste = a.Gitter(QStringLiteral("fgrZahlbetragsliste"), {{QStringLiteral("Bezeichnung"), 3600},
                                                                          {QStringLiteral("Kto.Nr."), 1800},
                                                                          {QStringLiteral("Steuernummer"), 1800},
                                                                          {QStringLiteral("Art"), 900},
                                                                          {QStringLiteral("Zahlbetrag"), 1800},
                                                                          {QString(), 0}});
    cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("Drucken"));
    a.Ende();
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    setMonatsgebunden(true);  // its content belongs to the payroll month
    setWindowTitle(QStringLiteral("Zahlbeträge"));
    // The headings with their alignment; the widths stay those of the rows above.
    std::vector<double> breiten;
    // Read before the format string is applied, since that string brings widths of its own; the
    // loop after it writes these back.
    for (int c = 0; c < fgrZahlbetragsliste->Cols(); ++c)
        breiten.push_back(fgrZahlbetragsliste->ColWidth(c));
    fgrZahlbetragsliste->setFormatString(Zahlbetragsliste::Format());
    fgrZahlbetragsliste->setCols(6);
    for (int c = 0; c < 6 && c < int(breiten.size()); ++c)
        fgrZahlbetragsliste->setColWidth(c, breiten[size_t(c)]);
    // Column 5 carries the row code, which the rows need but the user should not see, hence the
    // width 0.
    fgrZahlbetragsliste->setColWidth(5, 0);
    // The headings without the blanks that give the widths, so a centred one is not cut.
    for (int c = 0; c < 5; ++c)
        fgrZahlbetragsliste->setTextMatrix(0, c, fgrZahlbetragsliste->TextMatrix(0, c).trimmed());
    setEnterAlsTab(true);
    setHochAlsUmschaltTab(true);
    setEscapeSchliesst(true);
    connect(cmdDrucken, &QPushButton::clicked, this, &frmZahlbetraege::drucken);
    ZahlbetragslisteFuellen();
}

void frmZahlbetraege::ZahlbetraegeSetzen(const Zahlbetraege& z)
{
    m_zahlbetraege = z;
    ZahlbetragslisteFuellen();
}

void frmZahlbetraege::ZahlbetragslisteFuellen()
{
    // Stands in until the first hand-over, so the fill in the constructor runs the same path with
    // no amounts.
    const Zahlbetraege leer;
    const auto zeilen = Zahlbetragsliste::Zeilen(m_zahlbetraege ? *m_zahlbetraege : leer,
                                                 Zahlbetragsliste::Firmendaten::AusSpeicher());
    basScrolllisten::ListeVorbereiten(fgrZahlbetragsliste, -1);
    for (const auto& z : zeilen)
        fgrZahlbetragsliste->AddItem(z.zellen.join(u'\t') + u'\t' + z.code);
    basScrolllisten::ListeAbschliessen(fgrZahlbetragsliste, 1);
}

void frmZahlbetraege::drucken()
{
    // Off until the guarded call returns, so a second click cannot start another print of the same
    // grid meanwhile.
    cmdDrucken->setEnabled(false);
    basFehler::Abgesichert(QStringLiteral("Drucken"), [this] {
        frmDrucke::ScrolllisteNeu(*fgrZahlbetragsliste, Zahlbetragsliste::Druckparameter(gAbrechnungsmonat, gAbrechnungsjahr));
    });
    cmdDrucken->setEnabled(true);
}
