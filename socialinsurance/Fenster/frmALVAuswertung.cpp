/*
 * Fills and serves a window with two tabs. On the first, Lesen() evaluates the account of the
 * current insurer row, colours the rows and shows a mark that a double-click toggles, and the
 * marked rows then become change notices. The second tab is filled when it is opened: tax offices
 * first, then the employees of the chosen office, whose "JA" or "NEIN" decides what is created.
 * The grids hold the user's choices, so a reload discards them, while m_liste keeps the employee
 * records behind the second tab's rows. Database work runs inside basFehler::Abgesichert.
 */
#include "socialinsurance/Fenster/frmALVAuswertung.h"

#include "Formulare/Formularaufbau.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Fenster/frmDrucke.h"
#include "socialinsurance/ALVAenderungsmeldung.h"
#include "socialinsurance/ALVAuswertung.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The order is a contract with the code that reads the grid by column number: "Mögl." is column 5
// in aenderungsmeldungenErstellen(). The list has 18 named columns, 0 to 17, and one empty entry
// that closes it. The headers in kFormatALV follow the same order, so a column added here has to
// be added there at the same place.
std::vector<Formularaufbau::Spalte> alvSpalten()
{
    // Wide enough for every header and amount at a main window of 1024 x 720 (the grid scrolls
    // sideways for the rest).
    return {{QStringLiteral("DNNr"), 600},        {QStringLiteral("Name"), 1500},       {QStringLiteral("Jahr"), 650},
            {QStringLiteral("Monat"), 650},       {QStringLiteral("Abger."), 650},      {QStringLiteral("Mögl."), 600},
            {QStringLiteral("Bem.  DN"), 1100},   {QStringLiteral("Bem.  DG"), 1100},   {QStringLiteral("Betrag DN"), 1000},
            {QStringLiteral("Betrag DG"), 1000},  {QStringLiteral("N15g"), 800},        {QStringLiteral("N25g"), 800},
            {QStringLiteral("N15m"), 800},        {QStringLiteral("N25m"), 800},        {QStringLiteral("N15n"), 800},
            {QStringLiteral("N25n"), 800},        {QStringLiteral("Meldedatum"), 1150}, {QStringLiteral("ÄM"), 400},
            {}};
}

// Column formats: alignment and header (the widths come from the columns above).
const QString kFormatALV = QString::fromUtf8(
    "<DNNr|<Name|^Jahr|^Monat|^Abger.|^Mögl.|>Bem.  DN|>Bem.  DG|>Betrag DN|>Betrag DG|>N15g|>N25g|>N15m|>N25m|>N15n|"
    ">N25n|<Meldedatum|<ÄM|");

} // namespace

// The controls are built first, then the signals are connected, and the insurer list is filled
// last, because Lesen() at the end already needs a current insurer row. The second tab stays empty
// here; reiterGewechselt() loads it when it is opened.
frmALVAuswertung::frmALVAuswertung(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, kName, kTitel, QStringLiteral("9705<15180<#9705<15180<#"));
    m_tabALV = a.Reiter(QStringLiteral("tabALV"));
    a.Seite(QStringLiteral("ALV-Auswertung"));
    a.Gruppe(QStringLiteral("fraKrankenkassen"), QString());
    m_fgrKrankenkassen = a.Gitter(QStringLiteral("fgrKrankenkassen"),
                                  {{QStringLiteral("Krk-Kontonummer"), 1600}, {QStringLiteral("Krankenkasse"), 3000}, {}});
    a.Ende();
    a.Gruppe(QStringLiteral("fraALVAuswertung"), QString());
    m_fgrALV = a.Gitter(QStringLiteral("fgrALV"), alvSpalten(), {.streckt = true});
    a.Ende();
    m_cmdAenderungsmeldungen = a.Knopf(QStringLiteral("cmdÄnderungsmeldungenErstellen"), QStringLiteral("Änderungsmeldungen erstellen"));
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("Drucken"));

    a.Seite(QStringLiteral("Lohnzettel "));
    a.Gruppe(QStringLiteral("fraFinanzämter"), QString());
    m_fgrFinanzaemter = a.Gitter(QStringLiteral("fgrFinanzämter"),
                                 {{QStringLiteral("Fa-Nr."), 800}, {QStringLiteral("Steuernummer"), 1400}, {}});
    a.Ende();
    a.Gruppe(QStringLiteral("fraLohnzettel"), QString());
    m_fgrDNLohnzettel = a.Gitter(QStringLiteral("fgrDNLohnzettel"),
                                 {{QStringLiteral("DNNr"), 600},
                                  {QStringLiteral("Name"), 2600},
                                  {QStringLiteral("von Monat"), 900},
                                  {QStringLiteral("bis Monat"), 900},
                                  {QStringLiteral("ALV-Rück. (KZ210)"), 1600},
                                  {QStringLiteral("KZ 220"), 1200},
                                  {QStringLiteral("KZ 245"), 1200},
                                  {QStringLiteral("senden"), 800},
                                  {}},
                                 {.streckt = true});
    a.Ende();
    m_chkStorno = a.Kontrollkaestchen(QStringLiteral("chkStronoLohnzettel"), QStringLiteral("stornieren"));
    m_cmdLohnzettelDrucken = a.Knopf(QStringLiteral("cmdLohnzettelDrucken"), QStringLiteral("Drucken"));
    m_cmdLohnzettelErstellen = a.Knopf(QStringLiteral("cmdLohnzettelErstellen"), QStringLiteral("Lohnzettel erstellen"));
    a.Ende();  // tabALV
    a.Hilfebox();
    a.Fertig();
    setWindowTitle(kTitel);
    setEnterAlsTab(true);
    setEscapeSchliesst(true);

    m_fgrALV->setFormatString(kFormatALV);
    // The widths are set after the format string, so the ones from alvSpalten() are what remains.
    // The bound leaves out the empty closing entry: 19 entries give the columns 0 to 17.
    for (int c = 0; c < int(alvSpalten().size()) - 1; ++c)
        m_fgrALV->setColWidth(c, alvSpalten()[size_t(c)].breite);

    connect(m_fgrKrankenkassen, &vb::FlexGrid::Click, this, &frmALVAuswertung::kasseGeklickt);
    connect(m_fgrALV, &vb::FlexGrid::DblClick, this, &frmALVAuswertung::alvDoppelklick);
    connect(m_cmdAenderungsmeldungen, &QPushButton::clicked, this, &frmALVAuswertung::aenderungsmeldungenErstellen);
    connect(m_cmdDrucken, &QPushButton::clicked, this, &frmALVAuswertung::drucken);
    connect(m_tabALV, &QTabWidget::currentChanged, this, &frmALVAuswertung::reiterGewechselt);
    connect(m_fgrFinanzaemter, &vb::FlexGrid::Click, this, &frmALVAuswertung::finanzamtGeklickt);
    connect(m_fgrDNLohnzettel, &vb::FlexGrid::DblClick, this, &frmALVAuswertung::lohnzettelDoppelklick);
    connect(m_cmdLohnzettelErstellen, &QPushButton::clicked, this, &frmALVAuswertung::lohnzettelErstellen);
    connect(m_cmdLohnzettelDrucken, &QPushButton::clicked, this, &frmALVAuswertung::lohnzettelDrucken);

    // The insurer accounts of every firm of the folder, then the first one evaluated and marked.
    m_tabALV->setCurrentIndex(0);
    basScrolllisten::ListeVorbereiten(m_fgrKrankenkassen, -1);
    const auto kassen = basKrankenkassen::KrankenkassenDesBetriebs(0, gKrankenkassenliste);
    // The slots are numbered from 1 to 50 and a 0 marks an unused one. Unused slots are skipped
    // and do not end the loop, so a gap between two insurers loses nothing.
    for (int i = 1; i <= 50; ++i) {
        const int k = kassen.Kassen[size_t(i)];
        if (k == 0)
            continue;
        // An insurer number outside the name table gives an empty name. The row is still added,
        // because the evaluation needs just the account in column 0.
        const QString name = k >= 0 && k < int(gKrankenkassenName.size()) ? gKrankenkassenName[size_t(k)] : QString();
        m_fgrKrankenkassen->AddItem(kassen.Konten[size_t(i)] + u'\t' + name + u'\t');
    }
    basScrolllisten::ListeAbschliessen(m_fgrKrankenkassen, 1);
    Lesen();
}

// Works on the row added last, so it has to run straight after AddItem and before the next row. It
// leaves that row and its last cell selected, which is why Lesen() completes the list afterwards.
void frmALVAuswertung::fgrZeileBlau(vb::FlexGrid* grid)
{
    // 12582912 is blue 192, green 0, red 0.
    const int zeile = grid->Rows() - 1;
    grid->setRow(zeile);
    // The colour is set cell by cell: each one is selected as a range of its own first, so the
    // whole row needs one pass per column.
    for (int c = 0; c < grid->Cols(); ++c) {
        grid->Auswahl(zeile, c, zeile, c);
        grid->setCellForeColor(QColor(0, 0, 192));
    }
}

// Runs at the start and on a click on an insurer. The rows are evaluated, marked and only then
// written to the grid, since the marks are part of the cells that are joined. Marks the user has
// toggled are lost, as the grid is rebuilt.
void frmALVAuswertung::Lesen()
{
    const int r = m_fgrKrankenkassen->Row();
    // Without an insurer row the account is empty and the evaluation still runs with it; row 0 is
    // the header and does not count as a choice.
    const QString konto = (m_fgrKrankenkassen->Rows() > 1 && r >= 1) ? m_fgrKrankenkassen->TextMatrix(r, 0) : QString();
    ALVAuswertung::Ergebnis e;
    basFehler::Abgesichert(kTitel, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        e = ALVAuswertung::Lesen(db, konto);
    });
    // No rows come back for an account without data and also after a failed read, which leaves the
    // result as it was created. Both cases show what the evaluation makes of empty input.
    if (e.zeilen.empty())
        e = ALVAuswertung::Auswerten({}, {});
    ALVAenderungsmeldung::Markieren(e);
    basScrolllisten::ListeVorbereiten(m_fgrALV, -1);
    for (const auto& z : e.zeilen) {
        m_fgrALV->AddItem(z.zellen.join(u'\t'));
        // The record's id travels as row data, out of the user's sight;
        // aenderungsmeldungenErstellen() reads it back to name the record to be reported.
        m_fgrALV->setRowData(m_fgrALV->Rows() - 1, z.id);
        if (z.farbe == ALVAuswertung::Farbe::Blau)
            fgrZeileBlau(m_fgrALV);
        else if (z.farbe == ALVAuswertung::Farbe::Rot)
            basScrolllisten::LetzteZeileMarkieren(m_fgrALV);
    }
    basScrolllisten::ListeAbschliessen(m_fgrALV, 1);
}

// With fewer than two rows the grid holds just its header, and a click on that evaluates nothing.
void frmALVAuswertung::kasseGeklickt()
{
    if (m_fgrKrankenkassen->Rows() < 2)
        return;
    basLohn::MauszeigerSetzen(11);
    Lesen();
    basLohn::MauszeigerSetzen(0);
}

// Changes the mark in the grid and nothing else; the database learns of it when the change notices
// are created. A row whose mark is empty cannot be reported and stays empty.
void frmALVAuswertung::alvDoppelklick()
{
    const int r = m_fgrALV->Row();
    if (r < 1 || r >= m_fgrALV->Rows())
        return;
    const QString marke = m_fgrALV->TextMatrix(r, ALVAuswertung::kSpalteMarke);
    if (!marke.isEmpty())
        m_fgrALV->setTextMatrix(r, ALVAuswertung::kSpalteMarke, ALVAenderungsmeldung::Umschalten(marke));
}

// Collects the rows whose mark reads "J" from the grid, not from the evaluation, so that the
// user's double-clicks count. A notice consists of the row's id, the text of column 5 and the
// report date. An empty collection is passed on as well and ends in the message that nothing was
// queued.
void frmALVAuswertung::aenderungsmeldungenErstellen()
{
    std::vector<ALVAenderungsmeldung::Meldung> m;
    for (int r = 1; r < m_fgrALV->Rows(); ++r)
        if (m_fgrALV->TextMatrix(r, ALVAuswertung::kSpalteMarke) == QLatin1String("J"))
            m.push_back({m_fgrALV->RowData(r).toInt(), m_fgrALV->TextMatrix(r, 5),
                         basLohn::DatumAusText(m_fgrALV->TextMatrix(r, ALVAuswertung::kSpalteMeldedatum))});
    ALVAenderungsmeldung::Ergebnis e;
    const bool ok = basFehler::Abgesichert(kTitel, [&] { e = ALVAenderungsmeldung::Vormerken(m); });
    // After a failure the result is still the empty one, and going on would report "none queued"
    // on top of the error.
    if (!ok)
        return;
    // The hints come one box at a time, before the closing message that depends on the number
    // queued.
    for (const QString& h : e.hinweise)
        vb::MsgBox(h, vb::vbInformation);
    if (e.vorgemerkt > 0)
        vb::MsgBox(ALVAenderungsmeldung::kVorgemerkt, vb::vbInformation);
    else
        vb::MsgBox(ALVAenderungsmeldung::kKeineVorgemerkt, vb::vbInformation);
}

// Prints the grid as it stands, toggled marks included. Without an insurer row the name and the
// account go into the print options as empty texts.
void frmALVAuswertung::drucken()
{
    const int r = m_fgrKrankenkassen->Row();
    const bool zeile = m_fgrKrankenkassen->Rows() > 1 && r >= 1;
    const QStringList o = ALVAuswertung::Druckoptionen(gOrdner, gFirmenname[1], vb::Heute(),
                                                       zeile ? m_fgrKrankenkassen->TextMatrix(r, 1) : QString(),
                                                       zeile ? m_fgrKrankenkassen->TextMatrix(r, 0) : QString());
    m_cmdDrucken->setEnabled(false);
    // An error in the print is caught here, so the line that enables the button again is still
    // reached.
    basFehler::Abgesichert(kTitel, [&] { frmDrucke::ScrolllisteNeu(*m_fgrALV, o); });
    m_cmdDrucken->setEnabled(true);
}

// Index 1 is the wage slip tab. It is read afresh at each visit, so "JA" and "NEIN" set earlier
// are gone after a change of tabs.
void frmALVAuswertung::reiterGewechselt(int index)
{
    if (index != 1)
        return;
    finanzaemterLaden();
    if (m_fgrFinanzaemter->Rows() < 2)
        return;
    basLohn::MauszeigerSetzen(11);
    // The employees depend on the current tax office row, so the offices have to be loaded before.
    // Without an office the employee list stays empty, as finanzaemterLaden() left it.
    lohnzettelDienstnehmerLaden();
    basLohn::MauszeigerSetzen(0);
}

// Empties the employee grid and m_liste together with the offices, because their rows belong to an
// office that may no longer be listed.
void frmALVAuswertung::finanzaemterLaden()
{
    basScrolllisten::ListeVorbereiten(m_fgrFinanzaemter, -1);
    basScrolllisten::ListeVorbereiten(m_fgrDNLohnzettel, -1);
    m_liste.clear();
    basFehler::Abgesichert(kTitel, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        for (const auto& f : ALVLohnzettel::FinanzaemterLesen(db, gAbrechnungsjahr))
            m_fgrFinanzaemter->AddItem(QString::number(f.finanzamt) + u'\t' + QString::number(f.steuernummer) + u'\t');
    });
    basScrolllisten::ListeAbschliessen(m_fgrFinanzaemter, 1);
    basScrolllisten::ListeAbschliessen(m_fgrDNLohnzettel, 0);
}

// Reads the office back from the texts finanzaemterLaden() wrote: column 0 is the office number,
// column 1 the tax number. Without a chosen row it returns a default-constructed value.
ALVLohnzettel::Finanzamt frmALVAuswertung::gewaehltesFinanzamt() const
{
    const int r = m_fgrFinanzaemter->Row();
    if (m_fgrFinanzaemter->Rows() < 2 || r < 1)
        return {};
    return {int(vb::Val(m_fgrFinanzaemter->TextMatrix(r, 0))), int32_t(vb::Val(m_fgrFinanzaemter->TextMatrix(r, 1)))};
}

// Fills m_liste and the grid from the same records. The list is cleared before the read, so a
// failing read leaves both empty and not with the employees of the office chosen before.
void frmALVAuswertung::lohnzettelDienstnehmerLaden()
{
    basScrolllisten::ListeVorbereiten(m_fgrDNLohnzettel, -1);
    m_liste.clear();
    const ALVLohnzettel::Finanzamt fa = gewaehltesFinanzamt();
    basFehler::Abgesichert(kTitel, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        m_liste = ALVLohnzettel::DienstnehmerLesen(db, fa, gAbrechnungsjahr);
    });
    for (const auto& l : m_liste)
        m_fgrDNLohnzettel->AddItem(ALVLohnzettel::Zellen(l).join(u'\t') + u'\t');
    basScrolllisten::ListeAbschliessen(m_fgrDNLohnzettel, 1);
}

// A click on an office reads its employees again, also when it was the current one already, and so
// sets the "senden" column back to the loaded values.
void frmALVAuswertung::finanzamtGeklickt()
{
    if (m_fgrFinanzaemter->Rows() < 2)
        return;
    basLohn::MauszeigerSetzen(11);
    lohnzettelDienstnehmerLaden();
    basLohn::MauszeigerSetzen(0);
}

// Column 7 holds the choice: "JA" becomes "NEIN", and whatever else stands there becomes "JA".
// Rows without a name in column 1 cannot be toggled. m_liste is not touched; lohnzettelErstellen()
// takes the choice from the grid.
void frmALVAuswertung::lohnzettelDoppelklick()
{
    const int r = m_fgrDNLohnzettel->Row();
    if (r < 1 || r >= m_fgrDNLohnzettel->Rows() || m_fgrDNLohnzettel->TextMatrix(r, 1).isEmpty())
        return;
    const bool ja = m_fgrDNLohnzettel->TextMatrix(r, 7) == QLatin1String("JA");
    m_fgrDNLohnzettel->setTextMatrix(r, 7, ja ? QStringLiteral("NEIN") : QStringLiteral("JA"));
}

// Joins the grid with m_liste: the grid knows the user's choice, the list the full record, and the
// employee number in column 0 connects them. Nothing happens without a chosen office or without
// employees.
void frmALVAuswertung::lohnzettelErstellen()
{
    if (m_fgrFinanzaemter->Row() < 1 || m_fgrFinanzaemter->Rows() < 2 || m_fgrDNLohnzettel->Rows() < 2)
        return;
    // The choice is the list as the user left it: the rows reading "JA".
    std::vector<ALVLohnzettel::Listenzeile> gewaehlt;
    for (int r = 1; r < m_fgrDNLohnzettel->Rows(); ++r) {
        const int n = int(vb::Val(m_fgrDNLohnzettel->TextMatrix(r, 0)));
        // The record is copied, so that setting the choice leaves m_liste as loaded. Rows reading
        // "NEIN" are passed on too, with senden set to false.
        for (auto l : m_liste)
            if (l.dnNummer == n) {
                l.senden = m_fgrDNLohnzettel->TextMatrix(r, 7) == QLatin1String("JA");
                gewaehlt.push_back(l);
            }
    }
    basLohn::MauszeigerSetzen(11);
    ALVLohnzettel::Ergebnis e;
    const bool ok = basFehler::Abgesichert(kTitel, [&] {
        e = ALVLohnzettel::Erstellen(gewaehlt, gewaehltesFinanzamt(), m_chkStorno->isChecked());
    });
    // The pointer is set back before the messages, which wait for the user, and on the failure
    // path as well.
    basLohn::MauszeigerSetzen(0);
    if (!ok)
        return;
    // The text comes from the result; the outcome decides just the kind of box. An outcome not
    // named here counts as information.
    switch (e.ausgang) {
    case ALVLohnzettel::Ausgang::KeineDaten:
        vb::MsgBox(e.hinweis, vb::vbCritical);
        break;
    case ALVLohnzettel::Ausgang::Abgelehnt:
        vb::MsgBox(e.hinweis, vb::vbOKOnly);
        break;
    default:
        vb::MsgBox(e.hinweis, vb::vbInformation);
        break;
    }
}

// Prints the employee grid with the current choices; the office number and the tax number are
// empty texts when no office row is chosen.
void frmALVAuswertung::lohnzettelDrucken()
{
    const int r = m_fgrFinanzaemter->Row();
    const bool zeile = m_fgrFinanzaemter->Rows() > 1 && r >= 1;
    const QStringList o = ALVLohnzettel::Druckoptionen(gOrdner, gFirmenname[1],
                                                       zeile ? m_fgrFinanzaemter->TextMatrix(r, 0) : QString(),
                                                       zeile ? m_fgrFinanzaemter->TextMatrix(r, 1) : QString());
    m_cmdLohnzettelDrucken->setEnabled(false);
    basFehler::Abgesichert(kTitel, [&] { frmDrucke::ScrolllisteNeu(*m_fgrDNLohnzettel, o); });
    m_cmdLohnzettelDrucken->setEnabled(true);
}
