/*
 * Shows, for one tax office and tax number and for a span of months, the assessment list by
 * employee, prints it, and on a second tab moves payroll accounts from one such pair to another.
 * The constructor builds the widgets, connects them, loads the year's pairs into m_paare and does
 * the first read. After that the month fields, the whole-year box and the office list steer
 * reading and printing. m_paare and the rows of m_fgrFA share one order, so the selected row finds
 * its pair by position. The second tab collects a source and a target pair in four fields, and a
 * completed change closes the window.
 */
#include "monthend/Fenster/frmBemessungenFinanzamt.h"

#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "monthend/Zugehoerigkeiten.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Fenster/frmDrucke.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kSchritt = QStringLiteral("Bemessungen Finanzamt");

} // namespace

// Number 2 selects the text for the second tab; any other number gets the text for the assessment
// list.
QString frmBemessungenFinanzamt::HinweisText(int nummer)
{
    if (nummer == 2)
        return U("Wenn Sie im laufenden Jahr bei der FA-Nr. bzw. bei der Steuer-Nummer eine <Änderung>  vorgenommen "
                 "haben, so können Sie hier die Zugehörigkeiten wieder herstellen lassen.");
    return U("Orv-Lohn zeigt die Bemessungen DB und DZ und die einbehaltene Lohnsteuer nach Dienstnehmern.");
}

frmBemessungenFinanzamt::frmBemessungenFinanzamt(QWidget* eltern) : OrvFormular(eltern)
{
    // The firm index is clamped to 0..kFirmenzeilen - 1 before it indexes gFirmenname, so an index
    // outside the table still names an existing entry. The caption takes at most 25 characters of
    // the name.
    const int firma = std::clamp<int>(basSubAllg::BetriebIndex(), 0, kFirmenzeilen - 1);
    Formularaufbau a(this, QStringLiteral("frmBemessungenFinanzamt"),
                     QStringLiteral("Bemessungen Finanzamt Firma: ") + gFirmenname[size_t(firma)].left(25));
    m_tab = a.Reiter(QStringLiteral("tabFinanzamt"));
    a.Seite(QStringLiteral("&Finanzamt"));
    a.Gruppe(QStringLiteral("fra"), QString());
    a.Gruppe(QStringLiteral("fraZeitraum"), QString());
    a.Bezeichnung(QStringLiteral("lblVonMonat"), QStringLiteral("von Monat:"));
    m_txtVonMonat = a.Feld(QStringLiteral("txtVonMonat"), QString(), vbEingabeNormal, 2, {.tag = QStringLiteral("Monat")});
    a.Bezeichnung(QStringLiteral("lblBisMonat"), QStringLiteral("bis Monat:"));
    m_txtBisMonat = a.Feld(QStringLiteral("txtBisMonat"), QString(), vbEingabeNormal, 2, {.tag = QStringLiteral("Monat")});
    m_lblJahr = a.Bezeichnung(QStringLiteral("lblJahrRegister1"), QString::number(gAbrechnungsjahr));
    a.NaechsteSpalte();
    m_chkGanzesJahr = a.Kontrollkaestchen(QStringLiteral("chkGanzesJahr"), QStringLiteral("&ganzes Jahr zeigen (aufsummiert)"));
    // Starts disabled because the constructor itself does the first read; a click in the office
    // list or a valid change of the months releases it.
    m_cmdLesen = a.Knopf(QStringLiteral("cmdLesen"), QStringLiteral("&Neu lesen"), {.aktiviert = false});
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    a.Ende();
    a.Bezeichnung(QStringLiteral("lblFinanzamt"), QStringLiteral("Finanzamt:"));
    m_fgrFA = a.Gitter(QStringLiteral("fgrFA"), {});
    m_fgrFA->setFormatString(Bemessungslisten::kFinanzamtFormat);
    m_fgrBem = a.Gitter(QStringLiteral("fgrBem"), {});
    m_fgrBem->setFormatString(Bemessungslisten::kFinanzamtBemessungFormat);
    a.Ende();
    a.Seite(QStringLiteral("Zugehörigkeiten"));
    m_fraZugehoerigkeiten = a.Gruppe(U("fraZugehörigkeiten"),
                                     U("Finanzämter lt. Lohnkonten im Jahr: ") + QString::number(gAbrechnungsjahr) +
                                         U(":         Derzeit in den Firmenstammdaten eingetragene Finanzämter:"));
    m_fgrLohnkonten = a.Gitter(QStringLiteral("fgrLohnkonten"), {});
    // The bar at the end opens a third, untitled column, which is why each row set below carries
    // an empty string as its last cell.
    m_fgrLohnkonten->setFormatString(QStringLiteral("<FA-Nr.:|<Steuernummer:       |"));
    a.Bezeichnung(QStringLiteral("lblVonFinanzamt"), QStringLiteral("von FA-Nr.:"));
    // This field and its tax number stay disabled in change mode too: the pair to be changed comes
    // from a row of m_fgrLohnkonten and is not typed.
    m_txtVonFinanzamt = a.Feld(QStringLiteral("txtVonFinanzamt"), QString(), vbEingabeNormal, 2, {.aktiviert = false});
    a.Bezeichnung(QStringLiteral("lblVonSteuernummer"), QStringLiteral("Steuernummer:"));
    m_txtVonSteuernummer = a.Feld(QStringLiteral("txtVonSteuernummer"), QString(), vbEingabeNormal, 7, {.aktiviert = false});
    m_chkAendern = a.Kontrollkaestchen(U("chkAbändern"), U("&Abänderung ermöglichen"));
    m_lblDoppelklicken = a.Bezeichnung(
        QStringLiteral("lblDoppelklicken"),
        QStringLiteral("Doppelklicken Sie bitte auf die zutreffenden Zeilen in den beiden Scrolllisten!"), {.sichtbar = false});
    a.NaechsteSpalte();
    m_fgrFirmenstammdaten = a.Gitter(QStringLiteral("fgrFirmenstammdaten"), {});
    // Counted from 0, the office number is column 2 and the tax number column 3; aufPaarGewaehlt
    // reads them by these positions, so a column moved here must be moved there as well.
    m_fgrFirmenstammdaten->setFormatString(
        QStringLiteral("^Betrieb: |<Name:                                  |^FA-Nr.: |<Steuernummer: |"));
    m_lblAufFinanzamt = a.Bezeichnung(QStringLiteral("lblAufFinanzamt"), QStringLiteral("auf FA-Nr.:"), {.aktiviert = false});
    m_txtAufFinanzamt = a.Feld(QStringLiteral("txtAufFinanzamt"), QString(), vbEingabeNormal, 2,
                               {.aktiviert = false, .tag = QStringLiteral("Z")});
    Feldwert::NameSetzen(m_txtAufFinanzamt, QStringLiteral("auf FA-Nr."));
    m_lblAufSteuernummer = a.Bezeichnung(QStringLiteral("lblAufSteuernummer"), QStringLiteral("Steuernummer:"),
                                         {.aktiviert = false});
    m_txtAufSteuernummer = a.Feld(QStringLiteral("txtAufSteuernummer"), QString(), vbEingabeNormal, 7,
                                  {.aktiviert = false, .tag = QStringLiteral("StNr")});
    Feldwert::NameSetzen(m_txtAufSteuernummer, QStringLiteral("auf Steuernummer"));
    m_cmdAendern = a.Knopf(U("cmdÄndern"), U("&Änderung durchführen"), {.aktiviert = false});
    a.Ende();
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    setEscapeSchliesst(true);
    setEnterAlsTab(true);
    // These are the fields the clerk can type in. The two "von" fields are missing because they
    // are filled from the list.
    for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat, m_txtAufFinanzamt, m_txtAufSteuernummer})
        basNET::FilterEinhaengen(f);
    // The months are captioned by labels of their own: a message names them as the labels do.
    Feldwert::NameSetzen(m_txtVonMonat, QStringLiteral("von Monat"));
    Feldwert::NameSetzen(m_txtBisMonat, QStringLiteral("bis Monat"));
    Feldwert::NameSetzen(m_txtVonFinanzamt, QStringLiteral("von FA-Nr."));
    Feldwert::NameSetzen(m_txtVonSteuernummer, QStringLiteral("von Steuernummer"));
    for (OrvTextBox* f : {m_txtVonFinanzamt, m_txtVonSteuernummer})
        f->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));

    connect(m_tab, &QTabWidget::currentChanged, this, [this](int t) { HinweisSetzen(t == 1 ? 2 : 1); });
    // A single click merely releases the read button and leaves the list as it is; a double click
    // reads the chosen pair at once.
    connect(m_fgrFA, &vb::FlexGrid::Click, this, [this] { m_cmdLesen->setEnabled(true); });
    connect(m_fgrFA, &vb::FlexGrid::DblClick, this, [this] { BemessungenLesen(); });
    connect(m_cmdLesen, &QPushButton::clicked, this, [this] {
        // A month the field did not take: the field says why, the button stays.
        for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat})
            if (!Feldwert::Pruefen(f))
                return;
        // Greyed before the read, so the same selection is not read twice by a second press; the
        // next click on an office or a valid month change releases it again.
        m_cmdLesen->setEnabled(false);
        BemessungenLesen();
    });
    connect(m_chkGanzesJahr, &QCheckBox::clicked, this, [this] { ganzesJahrGeklickt(); });
    connect(m_cmdDrucken, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(kSchritt, [this] { drucken(); }); });
    connect(m_txtVonMonat, &OrvTextBox::Change, this, [this] { LesenFreigeben(); });
    connect(m_txtBisMonat, &OrvTextBox::Change, this, [this] { LesenFreigeben(); });
    // The change mode fills the pair it changes and greys the target's fields when it goes: not
    // over a number the clerk typed there and its field refuses.
    connect(m_chkAendern, &QCheckBox::clicked, this, [this] {
        if (Feldwert::KlickPruefen(m_chkAendern, {m_txtVonFinanzamt, m_txtVonSteuernummer, m_txtAufFinanzamt, m_txtAufSteuernummer}))
            aendernModusGeklickt();
    });
    connect(m_fgrLohnkonten, &vb::FlexGrid::Click, this, [this] { vonPaarGewaehlt(); });
    connect(m_fgrLohnkonten, &vb::FlexGrid::DblClick, this, [this] { vonPaarGewaehlt(); });
    connect(m_fgrFirmenstammdaten, &vb::FlexGrid::Click, this, [this] { aufPaarGewaehlt(); });
    connect(m_fgrFirmenstammdaten, &vb::FlexGrid::DblClick, this, [this] { aufPaarGewaehlt(); });
    connect(m_txtAufFinanzamt, &OrvTextBox::Change, this, [this] { AendernFreigeben(); });
    connect(m_txtAufSteuernummer, &OrvTextBox::Change, this, [this] { AendernFreigeben(); });
    connect(m_cmdAendern, &QPushButton::clicked, this, [this] { aendern(); });

    // Opening: the period of the accounting month, the pairs of the year, the firm data.
    m_txtVonMonat->setText(QString::number(gAbrechnungsmonat));
    m_txtBisMonat->setText(QString::number(gAbrechnungsmonat));
    basFehler::Abgesichert(kSchritt, [this] {
        // The connection lives just for this block. If the query fails, the assignment does not
        // take place, m_paare stays empty and the lists below are built without rows.
        Datenbank db(gVerbindungOrdnerDB);
        m_paare = Bemessungslisten::FinanzamtPaare(db, gAbrechnungsjahr);
    });
    // Has to run before the loop, which copies p.name into the first column of the office list.
    Bemessungslisten::PaareBenennen(m_paare, gFinanzamtnummer, gFinanzamtName);
    std::vector<QStringList> fa, lk;
    // Both lists are filled in the order of m_paare, one row for each pair. gewaehltesPaar depends
    // on this: sorting or filtering m_fgrFA alone would make it return the wrong pair.
    for (const Bemessungslisten::Paar& p : m_paare) {
        const QString nr = Bemessungslisten::FinanzamtText(p.finanzamt);
        const QString st = Bemessungslisten::SteuernummerText(p.steuernummer);
        fa.push_back({p.name, nr, st, QString()});
        lk.push_back({nr, st, QString()});
    }
    basScrolllisten::ZeilenSetzen(m_fgrFA, fa);
    basScrolllisten::ZeilenSetzen(m_fgrLohnkonten, lk);
    // Without a pair from the payroll accounts there is nothing to move, so change mode cannot be
    // switched on.
    if (m_paare.empty())
        m_chkAendern->setEnabled(false);
    std::vector<QStringList> firmen;
    // z is a copy of the row because the empty cell for the last column is appended to it.
    for (QStringList z : Zugehoerigkeiten::FinanzamtFirmenzeilen(gFinanzamtName, gFinanzamtnummer, gSteuernummer))
        firmen.push_back(z << QString());
    basScrolllisten::ZeilenSetzen(m_fgrFirmenstammdaten, firmen);

    // Needs the office list and m_paare filled, since the read asks for the selected pair.
    BemessungenLesen();
    m_tab->setCurrentIndex(0);
    HinweisSetzen(1);
    // Set last: until then LesenFreigeben returns early, so filling in the months above does not
    // lock the print button or release the read button.
    m_geladen = true;
}

void frmBemessungenFinanzamt::HinweisSetzen(int nummer) { HinweisZeigen(HinweisText(nummer)); }

Bemessungslisten::Zeitraum frmBemessungenFinanzamt::zeitraum() const
{
    Bemessungslisten::Zeitraum z;
    z.jahr = gAbrechnungsjahr;
    // Read after the action's check (Feldwert::Pruefen): a month not taken counts as none.
    z.vonMonat = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtVonMonat), m_txtVonMonat));
    z.bisMonat = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtBisMonat), m_txtBisMonat));
    // The flag travels beside the months; ganzesJahrGeklickt has set these to 1 and 12 when the
    // box is ticked.
    z.ganzesJahr = m_chkGanzesJahr->isChecked();
    return z;
}

Bemessungslisten::Paar frmBemessungenFinanzamt::gewaehltesPaar() const
{
    // Row 0 is the heading, so data row r belongs to m_paare[r - 1]. With three pairs, row 3 gives
    // index 2, while rows 0 and 4 give an empty pair. The test comes before the cast to size_t,
    // where a negative index would turn into a huge one.
    const int r = m_fgrFA->Row();
    if (r < 1 || r > int(m_paare.size()))
        return {};
    return m_paare[size_t(r - 1)];
}

void frmBemessungenFinanzamt::BemessungenLesen()
{
    // Nothing is read from a month a field did not take: the field says why.
    for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat})
        if (!Feldwert::Pruefen(f))
            return;
    // Set after the month check, so the early return above cannot leave the pointer changed.
    basLohn::MauszeigerSetzen(11);
    const Bemessungslisten::Zeitraum z = zeitraum();
    const Bemessungslisten::Paar p = gewaehltesPaar();
    std::vector<QStringList> zeilen;
    // A failed read shows its message once; the list stays empty.
    const bool gelesen = basFehler::Abgesichert(kSchritt, [&] {
        // The month callback below holds db by reference, so the connection has to outlive the
        // whole call of Liste.
        Datenbank db(gVerbindungOrdnerDB);
        // Liste is given the period and two callbacks: one fetches the rows of a single month for
        // the chosen pair, the other supplies the employee's number and name. The pair was read
        // once beforehand, so all months are asked for the same one.
        zeilen = Bemessungslisten::Liste(
            z, 3,
            [&](int monat) { return Bemessungslisten::FinanzamtMonat(db, z.jahr, monat, p.finanzamt, p.steuernummer); },
            &basStammdaten::DNNummerUndName);
    });
    basScrolllisten::ZeilenSetzen(m_fgrBem, gelesen ? zeilen : std::vector<QStringList>{});
    // Undoes the lock LesenFreigeben sets when a month changes: the list has now been read for the
    // months in the fields.
    m_cmdDrucken->setEnabled(true);
    basLohn::MauszeigerSetzen(0);
}

void frmBemessungenFinanzamt::LesenFreigeben()
{
    // A month its field does not take enables and disables nothing: "Lesen" names the field.
    const std::optional<qint64> von = Feldwert::Ganzzahl(m_txtVonMonat);
    const std::optional<qint64> bis = Feldwert::Ganzzahl(m_txtBisMonat);
    if (!m_geladen || !von || !bis)
        return;
    // The print takes its period from the fields while the list still shows the earlier months, so
    // printing waits for the next read.
    m_cmdDrucken->setEnabled(false);
    // The span must start above 0 and must not run backwards: 3 to 5 and 4 to 4 release the
    // button, 0 to 5 and 6 to 5 grey it.
    m_cmdLesen->setEnabled(*von > 0 && *von <= *bis);
}

void frmBemessungenFinanzamt::ganzesJahrGeklickt()
{
    // While a month stands refused the box changes nothing: it goes back and names the field (the
    // other month filled in would make a period the clerk never typed).
    if (!Feldwert::KlickPruefen(m_chkGanzesJahr, {m_txtVonMonat, m_txtBisMonat}))
        return;
    const bool jahr = m_chkGanzesJahr->isChecked();
    // The months are locked while the whole year is chosen, so the period stays 1 to 12 as long as
    // the box is ticked.
    m_txtVonMonat->setEnabled(!jahr);
    m_txtBisMonat->setEnabled(!jahr);
    // Unticking goes back to the accounting month, not to what was typed before: with accounting
    // month 5, a typed 3 to 4 becomes 1 to 12 on ticking and 5 to 5 on unticking.
    m_txtVonMonat->setText(jahr ? QStringLiteral("1") : QString::number(gAbrechnungsmonat));
    m_txtBisMonat->setText(jahr ? QStringLiteral("12") : QString::number(gAbrechnungsmonat));
    // Called explicitly because the fields may already have held these texts, for instance 1 and
    // 12 typed by hand. The box alone changes what is to be read, so the list must count as
    // outdated even then.
    LesenFreigeben();
}

void frmBemessungenFinanzamt::drucken()
{
    // The print's title names the period of the fields: only one they took.
    for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat})
        if (!Feldwert::Pruefen(f))
            return;
    // Keeps a second press from starting another print while this one is running.
    m_cmdDrucken->setEnabled(false);
    // The destructor releases the button on every way out of the method, also when an error leaves
    // it for the Abgesichert around the call.
    struct Freigabe {
        QPushButton* k;
        ~Freigabe() { k->setEnabled(true); }
    } freigabe{m_cmdDrucken};
    // The job is put together from the current selection and fields, while the rows come from
    // m_fgrBem as last filled; nothing is read from the database here.
    const Bemessungslisten::Druck d =
        Bemessungslisten::Druckauftrag(Bemessungslisten::FinanzamtTitel(gewaehltesPaar()), Bemessungslisten::kFinanzamtLayout,
                                       zeitraum(), Feldwert::Geprueft(Feldwert::Text(m_txtVonMonat), m_txtVonMonat));
    const frmDrucke::Textfeld leer{};
    const frmDrucke::Auslassen keine{};
    frmDrucke::Scrollliste(*m_fgrBem, d.layout, d.ueberschriften, leer, 0, keine, leer, d.sonderfall, 0);
    // Focus goes to the list only while its own page is showing.
    if (m_tab->currentIndex() == 0)
        m_fgrBem->setFocus();
}

// ---- Zugehörigkeiten

void frmBemessungenFinanzamt::aendernModusGeklickt()
{
    const bool an = m_chkAendern->isChecked();
    // Switching on takes over the current source row at once, so the "von" fields are filled
    // without a further click.
    if (an)
        vonPaarGewaehlt();
    m_lblDoppelklicken->setVisible(an);
    // The list type is spelled out because text boxes and labels are different pointer types, from
    // which the compiler could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{m_txtAufFinanzamt, m_lblAufFinanzamt, m_txtAufSteuernummer,
                                                       m_lblAufSteuernummer})
        w->setEnabled(an);
    // The state of the box is one of the conditions for the change button, so it is worked out
    // again after each switch.
    AendernFreigeben();
    // Must follow the enabling above, as a disabled widget does not accept the focus.
    if (an)
        m_txtAufFinanzamt->setFocus();
}

void frmBemessungenFinanzamt::vonPaarGewaehlt()
{
    // Fewer than two rows means there is just the heading and no pair to take.
    if (m_fgrLohnkonten->Rows() < 2)
        return;
    // With the heading or no row selected, the first data row is taken: Row 0 becomes 1, Row 4
    // stays 4.
    const int r = std::max(1, m_fgrLohnkonten->Row());
    m_txtVonFinanzamt->setText(m_fgrLohnkonten->TextMatrix(r, 0));
    m_txtVonSteuernummer->setText(m_fgrLohnkonten->TextMatrix(r, 1));
    // Needed here because the "von" fields have no Change connection; the "auf" fields do, so
    // aufPaarGewaehlt manages without this call.
    AendernFreigeben();
}

void frmBemessungenFinanzamt::aufPaarGewaehlt()
{
    // A click in the firm list counts only in change mode; otherwise the disabled target fields
    // would be filled unasked.
    if (m_fgrFirmenstammdaten->Rows() < 2 || !m_chkAendern->isChecked())
        return;
    const int r = std::max(1, m_fgrFirmenstammdaten->Row());
    // A number the clerk typed and its field refused stays as typed and the box names it: the pair
    // is taken whole or not at all, never the firm's tax number beside the clerk's office.
    if (!Feldwert::Pruefen({m_txtAufFinanzamt, m_txtAufSteuernummer}))
        return;
    // The two texts are set one after the other, so the button may briefly be judged by the new
    // office with the old tax number; the change of the second field settles it.
    m_txtAufFinanzamt->setText(m_fgrFirmenstammdaten->TextMatrix(r, 2));
    m_txtAufSteuernummer->setText(m_fgrFirmenstammdaten->TextMatrix(r, 3));
}

void frmBemessungenFinanzamt::AendernFreigeben()
{
    // A number a field does not take enables and disables nothing: the button stays as it was, and
    // pressed it names the field (greyed, it would leave the clerk without a word why).
    if (!Feldwert::Angenommen(m_txtAufFinanzamt) || !Feldwert::Angenommen(m_txtAufSteuernummer))
        return;
    // The decision rests on the box and all four texts together, so whatever alters one of them
    // has to lead here.
    m_cmdAendern->setEnabled(Zugehoerigkeiten::FinanzamtAendernFreigegeben(
                                               m_chkAendern->isChecked(), m_txtVonFinanzamt->txtText(),
                                               m_txtVonSteuernummer->txtText(), m_txtAufFinanzamt->txtText(),
                                               m_txtAufSteuernummer->txtText()));
}

void frmBemessungenFinanzamt::aendern()
{
    // No pair is moved to a number a field did not take: the field is named.
    if (!Feldwert::Pruefen({m_txtVonFinanzamt, m_txtVonSteuernummer, m_txtAufFinanzamt, m_txtAufSteuernummer}))
        return;
    // The values are fetched again as optionals and tested together, so none of the dereferences
    // below can meet an empty one.
    const std::optional<QString> vonFinanzamt = Feldwert::Text(m_txtVonFinanzamt);
    const std::optional<QString> vonSteuernummer = Feldwert::Text(m_txtVonSteuernummer);
    const std::optional<QString> aufFinanzamt = Feldwert::Text(m_txtAufFinanzamt);
    const std::optional<QString> aufSteuernummer = Feldwert::Text(m_txtAufSteuernummer);
    if (!vonFinanzamt || !vonSteuernummer || !aufFinanzamt || !aufSteuernummer)
        return;
    // The change applies to the accounting year, the same year whose pairs the constructor loaded.
    const Zugehoerigkeiten::Aenderung a = Zugehoerigkeiten::Finanzamt(
        gAbrechnungsjahr, int(vb::Val(*vonFinanzamt)), qint64(vb::Val(*vonSteuernummer)), int(vb::Val(*aufFinanzamt)),
        qint64(vb::Val(*aufSteuernummer)));
    Zugehoerigkeiten::Ergebnis r;
    // If the change is not carried out, the window stays open with the four fields as they are, so
    // the clerk can correct them and try again.
    if (!Zugehoerigkeiten::MitMeldungenDurchfuehren(a, kSchritt, r))
        return;
    vb::MsgBox(Zugehoerigkeiten::Erledigt(), vb::vbExclamation);
    // m_paare and the lists are filled in the constructor alone and would go on showing the old
    // pair, so the window closes after a successful change.
    close();
}
