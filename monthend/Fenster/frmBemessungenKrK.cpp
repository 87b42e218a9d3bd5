/*
 * Lets the clerk pick an insurer and account, shows the summed bases for it and can move stored
 * payroll months from a wrong pair to a right one. Two selections drive everything: m_kasse, from
 * the firm-data list, is both the pair displayed and the target of a move, and m_falsch, from the
 * payroll-account list, is the source. Viewing runs from wiedergeben through BemessungenLesen to
 * the second tab, which is locked again when the pair or the mode changes. The whole-year view and
 * the change mode exclude each other. Actions check their input fields before reading values from
 * them.
 */
#include "monthend/Fenster/frmBemessungenKrK.h"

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
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Fenster/frmDrucke.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <optional>
#include <utility>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kSchritt = QStringLiteral("Bemessungen Krankenkasse");

// A negative number or one beyond the name table gives an empty name, so an unknown insurer still
// gets a row with its account instead of an index out of range.
QString kassenName(int nummer)
{
    const auto& namen = basKrankenkassen::gKrankenkassenName;
    return nummer >= 0 && size_t(nummer) < namen.size() ? namen[size_t(nummer)] : QString();
}

} // namespace

QString frmBemessungenKrK::HinweisText(int nummer, bool mehrereBetriebe)
{
    // Hint 2 belongs to the change mode and 3 to the bases tab. The opening hint, requested as 1,
    // has no case of its own and comes from the default branch, where the sentence about the firm
    // number is added when there are several firms.
    switch (nummer) {
    case 2: return U("Bitte beachten Sie oben angeführte Hinweise!");
    case 3:
        return U("Wenn in obiger Liste Dienstnehmer fehlen sollten, so wurden diese [in diesem Monat noch nicht "
                 "abgerechnet].");
    default:
        return U("Orv-Lohn zeigt [die in den Firmenstammdaten eingegebenen Krankenkassen und Kontonummern]. Betätigen "
                 "Sie die Schaltfläche \"Lesen und wiedergeben\", um die Bemessungen angezeigt zu erhalten.") +
               (mehrereBetriebe ? U(" Geben Sie eine Betriebsnummer ein, erfolgt die Wiedergabe eingeschränkt für "
                                    "diesen Betrieb.")
                                : QString());
    }
}

frmBemessungenKrK::frmBemessungenKrK(QWidget* eltern) : OrvFormular(eltern)
{
    basLohn::MauszeigerSetzen(11);
    // The clamp keeps the index inside the firm table before it is used on gFirmenname; an index
    // of -1, for instance, would show the name at 0.
    const int firma = std::clamp<int>(basSubAllg::BetriebIndex(), 0, kFirmenzeilen - 1);
    const bool mehrere = basFirmenstammdaten::MehrereBetriebe();
    Formularaufbau a(this, QStringLiteral("frmBemessungenKrK"),
                     QStringLiteral("Bemessungen Krankenkasse(n) Firma: ") + gFirmenname[size_t(firma)].left(25));
    m_tab = a.Reiter(QStringLiteral("tabKrK"), {}, true);
    a.Seite(QStringLiteral("&Vorgaben"));
    a.Gruppe(QStringLiteral("fraAuswahl"), QStringLiteral("Alle Krankenkasse(n) und Kontonummer(n) lt. Firmenstammdaten:"));
    m_fgrKrankenkassen = a.Gitter(QStringLiteral("fgrKrankenkassen"), {});
    m_fgrKrankenkassen->setFormatString(Bemessungslisten::kKrankenkassenFormat);
    m_txtVonMonat = a.Feld(QStringLiteral("txtVonMonat"), QStringLiteral("von Monat"), vbEingabeNormal, 2,
                           {.tag = QStringLiteral("Monat")});
    m_txtBisMonat = a.Feld(QStringLiteral("txtBisMonat"), QStringLiteral("bis Monat"), vbEingabeNormal, 2,
                           {.tag = QStringLiteral("Monat")});
    m_lblJahr = a.Bezeichnung(QStringLiteral("lblJahrSeite1"), QString::number(gAbrechnungsjahr));
    // With a single firm the field exists but stays hidden, so the code that reads and checks it
    // needs no special case.
    m_txtBetrieb = a.Feld(QStringLiteral("txtBetrieb"), QStringLiteral("Betrieb Nr."), vbEingabeNormal, 2,
                          {.sichtbar = mehrere, .tag = QStringLiteral("Betrieb")});
    m_chkGanzesJahr = a.Kontrollkaestchen(QStringLiteral("chkGanzesJahr"), QStringLiteral("ganzes &Jahr zeigen (aufsummiert)"));
    m_cmdWiedergeben = a.Knopf(QStringLiteral("cmdWiedergeben"), QStringLiteral("&Lesen und wiedergeben"));
    QLabel* orv = a.Bezeichnung(
        QStringLiteral("lblOrvLohn"),
        U("Orv-Lohn vermerkt zu jeder Abrechnung die zugehörige Krankenkasse / Kontonummer. Nach einer Abänderung in "
          "den Firmenstammdaten muss die Zugehörigkeit wieder hergestellt werden. Die Änderungen erfolgen jahresbezogen."));
    QLabel* mehrereKassen = a.Bezeichnung(QStringLiteral("lblBeiMehreren"),
                                          U("Bei mehreren Krankenkassen / Kontonummern klicken Sie bitte jene Kranken- "
                                            "kasse an, deren Bemessungen Sie sehen wollen."));
    a.NaechsteSpalte();
    m_lblLohnkonten = a.Bezeichnung(QStringLiteral("lblLohnkonten"),
                                    QStringLiteral("Krankenkassen lt. Abrechnungen (Lohnkonten) im Monat ") +
                                        QString::number(gAbrechnungsmonat));
    m_fgrLohnkonten = a.Gitter(QStringLiteral("fgrLohnkonten"), {});
    m_fgrLohnkonten->setFormatString(Bemessungslisten::kKrankenkassenFormat);
    m_chkAendern = a.Kontrollkaestchen(U("chkAbändern"), U("&Abänderung ermöglichen"));
    // Mind the direction: this "Von" field shows the right pair, the target of the move taken from
    // m_kasse, while the "Auf" field below shows the wrong pair, the source from m_falsch. Both
    // are disabled for typing and merely display what was clicked in the lists.
    m_txtVonKrankenkasse = a.Feld(QStringLiteral("txtVonKrankenkasse"),
                                  U("richtige Krankenkasse / KtoNr. lt. Firmenstammdaten"), vbEingabeNormal, 0,
                                  {.aktiviert = false, .sichtbar = false});
    m_txtAufKrankenkasse = a.Feld(QStringLiteral("txtAufKrankenkasse"),
                                  U("unrichtige Krankenkasse / KtoNr. (lt.Abrechnungen)"), vbEingabeNormal, 0,
                                  {.aktiviert = false, .sichtbar = false});
    m_txtVonMonat2 = a.Feld(QStringLiteral("txtVonMonat2"), U("Änderungen nur von Monat"), vbEingabeNormal, 2,
                            {.sichtbar = false, .tag = QStringLiteral("Monat")});
    m_txtBisMonat2 = a.Feld(QStringLiteral("txtBisMonat2"), QStringLiteral("bis Monat"), vbEingabeNormal, 2,
                            {.sichtbar = false, .tag = QStringLiteral("Monat")});
    m_txtNurBetrieb = a.Feld(QStringLiteral("txtNurBetrieb"), QStringLiteral("nur Betrieb"), vbEingabeNormal, 2,
                             {.sichtbar = false, .tag = QStringLiteral("Betrieb")});
    m_lblZutreffendeZeilen =
        a.Bezeichnung(QStringLiteral("lblZutreffendeZeilen"),
                      QStringLiteral("Zutreffende Zeilen durch Klicken in den jeweiligen Scrolllisten bestimmen!"),
                      {.sichtbar = false});
    m_lblAchten = a.Bezeichnung(QStringLiteral("lblAchten"),
                                U("Achten Sie bitte darauf, dass die Abrechnungen nicht unzutreffenden Krankenkassen / "
                                  "Kontonummern zugeordnet werden!"),
                                {.sichtbar = false});
    // Starts hidden and disabled. The change mode makes it visible, but AendernFreigeben alone
    // decides whether it can be pressed.
    m_cmdAendern = a.Knopf(U("cmdÄndern"), U("Änderungen durchführen"), {.aktiviert = false, .sichtbar = false});
    a.Ende();
    a.Seite(QStringLiteral("&Bemessungen"));
    m_fra = a.Gruppe(QStringLiteral("fra"), QString());
    m_fgrBem = a.Gitter(QStringLiteral("fgrBem"), {}, {.tag = QStringLiteral("grün0<#5800<13170<#"), .streckt = true});
    m_fgrBem->setFormatString(Bemessungslisten::kKrankenkasseBemessungFormat);
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    a.Ende();
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    setEscapeSchliesst(true);
    setEnterAlsTab(true);
    setHochAlsUmschaltTab(true);
    for (QLabel* l : {orv, mehrereKassen, m_lblAchten})
        l->setWordWrap(true);
    m_lblAchten->setStyleSheet(QStringLiteral("color: red;"));
    for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat, m_txtBetrieb, m_txtVonMonat2, m_txtBisMonat2, m_txtNurBetrieb})
        basNET::FilterEinhaengen(f);
    for (OrvTextBox* f : {m_txtVonKrankenkasse, m_txtAufKrankenkasse})
        f->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));

    // The condition keeps tab signals raised while the window is still being built from setting a
    // hint; the constructor sets the first one itself.
    connect(m_tab, &QTabWidget::currentChanged, this, [this](int t) {
        if (isVisible() || m_geladen)
            HinweisSetzen(t == 1 ? 3 : 1);
    });
    // Both signals lead to the same handler, so a click on the row already current counts as well
    // as a move to another row. If both arrive for one click, the same pair is simply taken twice.
    connect(m_fgrKrankenkassen, &vb::FlexGrid::Click, this, [this] { kasseGewaehlt(); });
    connect(m_fgrKrankenkassen, &vb::FlexGrid::RowColChange, this, [this] { kasseGewaehlt(); });
    connect(m_cmdWiedergeben, &QPushButton::clicked, this, [this] { wiedergeben(); });
    connect(m_chkGanzesJahr, &QCheckBox::clicked, this, [this](bool an) {
        // While a month stands refused the box changes nothing: it goes back and names the field
        // (the other month filled in would make a period the clerk never typed).
        if (Feldwert::KlickPruefen(m_chkGanzesJahr, {m_txtVonMonat, m_txtBisMonat}))
            ganzesJahrSetzen(an);
    });
    connect(m_txtBisMonat, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        // Against a "von" month its field does not take, "bis" is not judged: that field is named
        // by whatever reads the period.
        const std::optional<qint64> von = Feldwert::Ganzzahl(m_txtVonMonat);
        const std::optional<qint64> bis = Feldwert::Ganzzahl(m_txtBisMonat);
        // Equal months pass: 3 to 3 is a period of one month, while 5 to 3 keeps the clerk in the
        // field.
        if (von && bis && *von > *bis)
            abbrechen = true;
    });
    connect(m_cmdDrucken, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(kSchritt, [this] { drucken(); }); });
    connect(m_chkAendern, &QCheckBox::clicked, this, [this](bool an) {
        // Nor does the change mode come or go while a month of the window or of the change stands
        // refused: the mode fills its own months and sets the period aside, and a refused text
        // would be left behind unnamed.
        if (Feldwert::KlickPruefen(m_chkAendern,
                                   {m_txtVonMonat, m_txtBisMonat, m_txtVonMonat2, m_txtBisMonat2, m_txtNurBetrieb}))
            aendernModusSetzen(an);
    });
    connect(m_fgrLohnkonten, &vb::FlexGrid::Click, this, [this] { falscheKasseGewaehlt(); });
    // The "from" month is adjusted on leaving the "to" month, when both texts are known. It is
    // rewritten just when the proposal differs from what stands there.
    connect(m_txtBisMonat2, &OrvTextBox::LostFocus, this, [this] {
        // A "von" month its field does not take stays as typed, marked: nothing is proposed over it
        // (the change would then go by the proposal, not by what the clerk typed).
        const std::optional<QString> von = Feldwert::Text(m_txtVonMonat2);
        const std::optional<QString> bis = Feldwert::Text(m_txtBisMonat2);
        if (!von || !bis)
            return;
        const QString neu = Zugehoerigkeiten::VonMonatNachBisMonat(*von, *bis);
        if (neu != *von)
            m_txtVonMonat2->setText(neu);
    });
    connect(m_txtNurBetrieb, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        const std::optional<qint64> betrieb = Feldwert::Ganzzahl(m_txtNurBetrieb);
        if (!betrieb)
            return;
        const int b = int(*betrieb);
        // A number above 0 must lie inside the firm table and belong to a firm with a postcode.
        // The bounds test has to stay in front of the lookup, because gFirmaPLZ is indexed with
        // the typed number. 0 passes without a lookup, and a text the field does not take is left
        // to the check in aendern.
        if (b > 0 && (b >= kFirmenzeilen || gFirmaPLZ[size_t(b)].isEmpty()))
            abbrechen = true;
    });
    connect(m_cmdAendern, &QPushButton::clicked, this, [this] { aendern(); });

    // Opening: the firm data's insurers, the pairs of the month's payroll accounts.
    m_txtVonMonat->setText(QString::number(gAbrechnungsmonat));
    m_txtBisMonat->setText(QString::number(gAbrechnungsmonat));
    const basKrankenkassen::KassenDesBetriebs kassen = basKrankenkassen::KrankenkassenDesBetriebs(0, gKrankenkassenliste);
    std::vector<QStringList> zeilen;
    std::vector<int> nummern;
    // Places 1 to 50 are searched and those with insurer number 0 skipped. The first one found
    // becomes m_kasse, so the bases can be read without a click: with place 1 empty and place 2
    // filled, the pair from place 2 is preselected and also forms the first list row.
    for (int i = 1; i <= 50; ++i) {
        if (kassen.Kassen[size_t(i)] == 0)
            continue;
        if (nummern.empty())
            m_kasse = {kassen.Kassen[size_t(i)], kassen.Konten[size_t(i)]};
        zeilen.push_back({kassenName(kassen.Kassen[size_t(i)]), kassen.Konten[size_t(i)], QString()});
        // Must grow in step with zeilen: the number becomes the row data from which kasseGewaehlt
        // later takes the insurer, since the visible cells hold just name and account.
        nummern.push_back(kassen.Kassen[size_t(i)]);
    }
    basScrolllisten::ZeilenSetzen(m_fgrKrankenkassen, zeilen, nummern);
    // Kept as a member because the mode switches enable these controls again later; they consult
    // the flag so that a firm without insurers never gets them back.
    m_keineKasse = nummern.empty();
    if (m_keineKasse) {
        m_cmdWiedergeben->setEnabled(false);
        m_chkAendern->setEnabled(false);
    }
    // Declared outside the guarded block, so that after a failed read the list is empty and the
    // window still opens.
    std::vector<Bemessungslisten::Kasse> imMonat;
    basFehler::Abgesichert(kSchritt, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        imMonat = Bemessungslisten::KassenDesMonats(db, gAbrechnungsjahr, gAbrechnungsmonat);
    });
    zeilen.clear();
    nummern.clear();
    for (const Bemessungslisten::Kasse& k : imMonat) {
        zeilen.push_back({kassenName(k.nummer), k.konto, QString()});
        nummern.push_back(k.nummer);
    }
    basScrolllisten::ZeilenSetzen(m_fgrLohnkonten, zeilen, nummern);

    m_tab->setCurrentIndex(0);
    // Locked until wiedergeben has filled the list; before that the tab would show an empty grid.
    m_tab->setTabEnabled(1, false);
    HinweisSetzen(1);
    basLohn::MauszeigerSetzen(0);
    // From here on the selection handlers react; until now they ignored the signals caused by
    // filling the grids. The call that follows brings month fields and check boxes into the state
    // of the monthly view.
    m_geladen = true;
    ganzesJahrSetzen(false);
}

void frmBemessungenKrK::HinweisSetzen(int nummer)
{
    HinweisZeigen(HinweisText(nummer, basFirmenstammdaten::MehrereBetriebe()));
}

bool frmBemessungenKrK::eventFilter(QObject* objekt, QEvent* e)
{
    // Enter in "nur Betrieb:" goes back to the first change month.
    if (e->type() == QEvent::KeyPress && objekt == m_txtNurBetrieb->Text1()) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            m_txtVonMonat2->setFocus();
            // Returning true ends the event here, so neither the base class nor the field handles
            // the Enter and the focus stays where it was just put.
            return true;
        }
    }
    return OrvFormular::eventFilter(objekt, e);
}

Bemessungslisten::Zeitraum frmBemessungenKrK::zeitraum() const
{
    // Read after the action's check (Feldwert::Pruefen): a month not taken counts as none.
    Bemessungslisten::Zeitraum z;
    // The year is fixed to the payroll year; the window offers no field for another one.
    z.jahr = gAbrechnungsjahr;
    z.vonMonat = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtVonMonat), m_txtVonMonat));
    z.bisMonat = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtBisMonat), m_txtBisMonat));
    z.ganzesJahr = m_chkGanzesJahr->isChecked();
    return z;
}

// Takes the current row as the pair to display and, in change mode, as the target of the move.
// Nothing happens during loading, with just the heading row present, or when row 0, the heading,
// is current.
void frmBemessungenKrK::kasseGewaehlt()
{
    if (!m_geladen || m_fgrKrankenkassen->Rows() < 2)
        return;
    const int r = m_fgrKrankenkassen->Row();
    if (r < 1)
        return;
    // The insurer number comes from the row data and the account from column 1; the name in column
    // 0 is for display and need not be unique.
    m_kasse = {m_fgrKrankenkassen->RowData(r).toInt(), m_fgrKrankenkassen->TextMatrix(r, 1)};
    if (m_chkAendern->isChecked())
        m_txtVonKrankenkasse->setText(m_fgrKrankenkassen->TextMatrix(r, 0) + QStringLiteral(", Kto.Nr.: ") + m_kasse.konto);
    AendernFreigeben();
    // The grid on the second tab still holds the bases of the previous pair, so it must be read
    // again before it can be opened.
    m_tab->setTabEnabled(1, false);
}

void frmBemessungenKrK::wiedergeben()
{
    // Nothing is read from a month or firm a field did not take: the field says why.
    for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat, m_txtBetrieb})
        if (!Feldwert::Pruefen(f))
            return;
    const Bemessungslisten::Zeitraum z = zeitraum();
    const int von = z.vonMonat, bis = z.bisMonat;
    // Month 0 stands for no month. A "to" month of 0 needs no test of its own: with "from" 3 and
    // "to" 0 the second comparison already refuses the period.
    if (von == 0 || von > bis) {
        vb::MsgBox(QStringLiteral("Sie haben den Zeitraum unrichtig eingegeben."), vb::vbCritical);
        m_txtVonMonat->setFocus();
        return;
    }
    BemessungenLesen();
    m_tab->setTabEnabled(1, true);
    m_tab->setCurrentIndex(1);
}

// Reads month by month and lets Liste combine the results into the rows of the grid. The fields
// are not checked here, so a caller must have done that first, as wiedergeben does; the pair comes
// from m_kasse, not from the grid.
void frmBemessungenKrK::BemessungenLesen()
{
    basLohn::MauszeigerSetzen(11);
    const Bemessungslisten::Zeitraum z = zeitraum();
    const Bemessungslisten::KassenFilter f{z.jahr, m_kasse, int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtBetrieb), m_txtBetrieb))};
    m_fra->setTitle(kassenName(m_kasse.nummer) + QStringLiteral(" Gebietskrankenkasse, Kto.Nr. ") + m_kasse.konto);
    std::vector<QStringList> zeilen;
    // A read takes no lock: other stations may write meanwhile. A failed read shows its message once.
    const bool gelesen = basFehler::Abgesichert(kSchritt, [&] {
        // One connection serves all months of the list. The callback borrows it by reference,
        // which holds because Liste runs entirely inside this block.
        Datenbank db(gVerbindungOrdnerDB);
        zeilen = Bemessungslisten::Liste(
            z, Bemessungslisten::kKrankenkassenBetraege,
            [&](int monat) {
                return Bemessungslisten::KrankenkasseMonat(db, f, monat, &Bemessungslisten::SVGruppeNachAlterDerVersion);
            },
            &basStammdaten::DNNummerUndName, Bemessungslisten::KrankenkassenArt());
    });
    // The rows are set even after a failure, so the grid is emptied rather than left with the
    // amounts of the insurer shown before.
    if (!gelesen)
        zeilen.clear();
    basScrolllisten::ZeilenSetzen(m_fgrBem, zeilen);
    // Fourteen columns: each as wide as its head and amounts, so that the last ones ("SVGr",
    // "Betr") stand in view beside the others in a small main window.
    Formularaufbau::SpaltenNachKopfUndZellen(m_fgrBem);
    // "LKU" and "NSch." show when any month's sum row has an amount there.
    bool summenzeile = false;
    // The last cell of a row carries its code, and the sum rows are recognised by it. Each row
    // must therefore have at least one cell, as last() may not be called on an empty list.
    for (const QStringList& z2 : zeilen)
        summenzeile = summenzeile || z2.last() == Bemessungslisten::kSummencode;
    // Has to follow the general column sizing, which would otherwise set these widths anew. If one
    // of three monthly sum rows has an amount under "LKU", that column gets width 1000 for the
    // whole list; with no amount in any of them it gets 0 and disappears. Without a sum row the
    // widths stay as sized.
    if (summenzeile)
        for (int spalte : {Bemessungslisten::kSpalteLKU, Bemessungslisten::kSpalteNachtschicht})
            m_fgrBem->setColWidth(spalte,
                                  Bemessungslisten::SpalteMitBetrag(zeilen, Bemessungslisten::kSummencode, spalte) ? 1000 : 0);
    basLohn::MauszeigerSetzen(0);
}

// Switches between the whole-year and the monthly view: the month fields are locked at 1 and 12,
// or opened with the payroll month in both. It and aendernModusSetzen call each other, but just
// with false, and neither calls back on false, so the chain ends after one step.
void frmBemessungenKrK::ganzesJahrSetzen(bool an)
{
    // setChecked does not emit clicked, so the handler of the box is not started again from here.
    m_chkGanzesJahr->setChecked(an);
    m_tab->setTabEnabled(1, false);
    m_txtVonMonat->setEnabled(!an);
    m_txtBisMonat->setEnabled(!an);
    // A month its field does not take stays as typed, marked: the program writes nothing over it.
    if (Feldwert::Angenommen(m_txtVonMonat))
        m_txtVonMonat->setText(an ? QStringLiteral("1") : QString::number(gAbrechnungsmonat));
    if (Feldwert::Angenommen(m_txtBisMonat))
        m_txtBisMonat->setText(an ? QStringLiteral("12") : QString::number(gAbrechnungsmonat));
    if (an) {
        if (m_chkAendern->isChecked())
            aendernModusSetzen(false);
        m_chkAendern->setEnabled(false);
    } else {
        // Without an insurer in the firm data there is no target for a move, so the box stays
        // disabled even in the monthly view.
        m_chkAendern->setEnabled(!m_keineKasse);
    }
}

void frmBemessungenKrK::drucken()
{
    // The print's title names the period of the fields: only one they took.
    for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat, m_txtBetrieb})
        if (!Feldwert::Pruefen(f))
            return;
    m_cmdDrucken->setEnabled(false);
    // The destructor enables the button again on every way out, including an exception from the
    // print, which the guard around the click handler then reports.
    struct Freigabe {
        QPushButton* k;
        ~Freigabe() { k->setEnabled(true); }
    } freigabe{m_cmdDrucken};
    const Bemessungslisten::Druck d = Bemessungslisten::Druckauftrag(
        Bemessungslisten::KrankenkassenTitel(kassenName(m_kasse.nummer), m_kasse.konto),
        Bemessungslisten::kKrankenkassenLayout, zeitraum(), Feldwert::Geprueft(Feldwert::Text(m_txtVonMonat), m_txtVonMonat));
    // Chooses the firm handed to the print: 3 stays 3, while 0 becomes 21 for the whole
    // enterprise. If entry 21 has no name, firm 1 is used instead.
    int betrieb = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtBetrieb), m_txtBetrieb));
    if (betrieb <= 0)
        betrieb = 21;
    if (betrieb == 21 && gFirmenname[21].isEmpty())
        betrieb = 1;
    const frmDrucke::Textfeld leer{};
    const frmDrucke::Auslassen keine{};
    frmDrucke::Scrollliste(*m_fgrBem, d.layout, d.ueberschriften, leer, 0, keine, leer, d.sonderfall, uint8_t(betrieb));
    // The grid is on the second tab, so it gets the focus just when that tab is the one in front.
    if (m_tab->currentIndex() == 1)
        m_fgrBem->setFocus();
}

// ---- The change of insurer and account

void frmBemessungenKrK::aendernModusSetzen(bool an)
{
    // Turns the change mode on or off and brings all dependent controls along. The box is set
    // first because ganzesJahrSetzen and AendernFreigeben both read or alter its state, and a call
    // from code, as after a finished move, has to uncheck it too.
    m_chkAendern->setChecked(an);
    // A move works by month, so a whole-year view is reported and ended before the mode goes on;
    // this also puts the payroll month back into the view's month fields.
    if (an && m_chkGanzesJahr->isChecked()) {
        vb::MsgBox(Zugehoerigkeiten::NurMonatsweise(), vb::vbCritical);
        ganzesJahrSetzen(false);
    }
    if (an) {
        m_chkGanzesJahr->setChecked(false);
        // Locked for as long as the mode lasts, so that the year view cannot be switched on in the
        // middle of a change.
        m_chkGanzesJahr->setEnabled(false);
        // The change months start with the full range 1 to 12, which the clerk may narrow. A text
        // the field did not take is left standing.
        for (auto [f, t] : {std::pair{m_txtVonMonat2, "1"}, std::pair{m_txtBisMonat2, "12"}})
            if (Feldwert::Angenommen(f))
                f->setText(QString::fromLatin1(t));
    } else {
        m_chkGanzesJahr->setEnabled(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_txtVonKrankenkasse, m_txtAufKrankenkasse, m_lblZutreffendeZeilen,
                                                       m_txtVonMonat2, m_txtBisMonat2, m_cmdAendern, m_txtNurBetrieb,
                                                       m_lblAchten})
        w->setVisible(an);
    m_tab->setTabEnabled(1, false);
    // Leaving the mode enables the display again, but not where the firm data holds no insurer.
    m_cmdWiedergeben->setEnabled(!an && !m_keineKasse);
    if (an) {
        HinweisSetzen(2);
        m_txtVonMonat2->setFocus();
    } else {
        HinweisSetzen(1);
        m_txtVonKrankenkasse->setText(QString());
        m_txtAufKrankenkasse->setText(QString());
        if (Feldwert::Angenommen(m_txtNurBetrieb))
            m_txtNurBetrieb->setText(QString());
        // The source is forgotten, so the next change needs a new click in the payroll list.
        // m_kasse is kept, because the display works with it.
        m_falsch = {};
    }
    // Comes last, since it judges the box and both pairs in their final state.
    AendernFreigeben();
}

// Takes the clicked payroll-account row as the source of the move. Unlike the firm-data list, this
// one has a meaning just in change mode, so clicks outside it are ignored.
void frmBemessungenKrK::falscheKasseGewaehlt()
{
    if (!m_geladen || !m_chkAendern->isChecked() || m_fgrLohnkonten->Rows() < 2)
        return;
    const int r = m_fgrLohnkonten->Row();
    if (r < 1)
        return;
    m_txtAufKrankenkasse->setText(m_fgrLohnkonten->TextMatrix(r, 0) + QStringLiteral(", Kto.Nr.: ") +
                                  m_fgrLohnkonten->TextMatrix(r, 1));
    m_falsch = {m_fgrLohnkonten->RowData(r).toInt(), m_fgrLohnkonten->TextMatrix(r, 1)};
    AendernFreigeben();
}

// Must be called after every change of the mode or of either pair. Outside the change mode the
// button is off without asking; inside it, Zugehoerigkeiten judges the two pairs.
void frmBemessungenKrK::AendernFreigeben()
{
    if (!m_chkAendern->isChecked()) {
        m_cmdAendern->setEnabled(false);
        return;
    }
    m_cmdAendern->setEnabled(
        Zugehoerigkeiten::KrankenkasseAendernFreigegeben(true, m_kasse.nummer, m_kasse.konto, m_falsch.nummer, m_falsch.konto));
}

void frmBemessungenKrK::aendern()
{
    // No account is moved for months or a firm a field did not take: the field is named.
    if (!Feldwert::Pruefen({m_txtVonMonat2, m_txtBisMonat2, m_txtNurBetrieb}))
        return;
    const std::optional<QString> vonText = Feldwert::Text(m_txtVonMonat2);
    const std::optional<QString> bisText = Feldwert::Text(m_txtBisMonat2);
    const std::optional<qint64> nurBetrieb = Feldwert::Ganzzahl(m_txtNurBetrieb);
    if (!vonText || !bisText || !nurBetrieb)
        return;
    // The months the change applies to are checked, not those of the view.
    if (!Zugehoerigkeiten::AenderungsmonateGueltig(*vonText, *bisText)) {
        vb::MsgBox(Zugehoerigkeiten::ZeitraumUnrichtig(), vb::vbCritical);
        return;
    }
    const int von = int(vb::Val(*vonText));
    const int bis = int(vb::Val(*bisText));
    // Argument order matters: first the wrong pair the months carry now, then the right pair they
    // are to get. Swapped, the move would run in the opposite direction.
    const Zugehoerigkeiten::Aenderung a =
        Zugehoerigkeiten::Krankenkasse(gAbrechnungsjahr, m_falsch.nummer, m_falsch.konto, m_kasse.nummer, m_kasse.konto, von,
                                       bis, int(*nurBetrieb));
    Zugehoerigkeiten::Ergebnis r;
    // On failure the mode, both pairs and the months stay as they are, so the clerk can try again
    // without entering them anew.
    if (!Zugehoerigkeiten::MitMeldungenDurchfuehren(a, kSchritt, r))
        return;
    vb::MsgBox(Zugehoerigkeiten::KrankenkasseErledigt(), vb::vbExclamation);
    // Ending the mode clears the source pair, so the same move cannot be started a second time by
    // another click.
    aendernModusSetzen(false);
}
