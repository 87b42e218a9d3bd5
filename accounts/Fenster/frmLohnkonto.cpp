/*
 * Drives the account window from the employee list to the month sheets. LohnkontoLesen loads a
 * whole year into m_monate and m_betraege, and MonatAnzeigen builds the sheet in front from these
 * two without loading again. The twelve month pages share one frame, which reiterGewechselt moves
 * to the page that comes to the front. While m_ereignisseAktiv is 0 the code can write the search
 * field without starting a new search. m_prozentSumme has to follow each change to the cost-centre
 * grid, because saving judges the split by this sum and not by the rows.
 */
#include "frmLohnkonto.h"

#include "Steuerelemente/OrvTextBox.h"
#include "accounts/LohnkontoMonatsblatt.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace {

const QString kSchritt = QStringLiteral("Lohnkonten-Monitorwiedergabe");
// Counts rows of the cost-centre grid. The message in kostenstelleUebernehmen spells the number
// out, so both change together.
constexpr int kMaxKostenstellen = 9;

// A cost centre's name from the folder's list, "" for a number without one.
QString kostenstellenname(int n)
{
    // A number outside the list and an entry without text both give "", and callers take an empty
    // name to mean that the cost centre does not exist.
    return n >= 0 && size_t(n) < gKostenstellen.size() ? gKostenstellen[size_t(n)] : QString();
}

// A grid row's cost-centre column: the number with four digits, a blank, the name's first 10
// characters.
QString kostenstellenspalte(int n)
{
    // The four digits are also the key of the row: other methods cut them off again with left(4)
    // to get the number back. Cost centre 12 named "Verwaltung Nord" becomes "0012 Verwaltung".
    return vb::Format(n, QStringLiteral("0000")) + u' ' + kostenstellenname(n).left(10);
}

// A percentage as a plain number with the decimal comma, without trailing zeros: 50, 33,33.
QString prozenttext(double p)
{
    return QString::number(p, 'g', 15).replace(u'.', u',');
}

// Climbs the parent chain from the object that received the key, so a widget inside a field counts
// as the field itself. A null object gives false.
bool liegtIn(QObject* objekt, QWidget* w)
{
    for (QObject* o = objekt; o; o = o->parent())
        if (o == w)
            return true;
    return false;
}

} // namespace

// Builds the controls, sets the starting state and only then connects the signals, so that
// selecting the first tab here does not run reiterGewechselt. The list is filled last, when the
// handlers are ready.
frmLohnkonto::frmLohnkonto(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, QStringLiteral("frmLohnkonto"), QStringLiteral("Lohnkonten-Monitorwiedergabe"),
                     QStringLiteral("7300<9800<#8300<10500<#"));
    // Above the tabs: it can be ticked while a month is shown, and then merges at once.
    m_chkZusammenfassen = a.Kontrollkaestchen(QStringLiteral("chkZusammenfassen"),
                                              QStringLiteral("&Beschäftigungsverhältnisse zusammenfassen"));
    m_tabLohnkonto = a.Reiter(QStringLiteral("tabLohnkonto"));
    a.Seite(QStringLiteral("&DN"));
    m_fraDienstnehmer = a.Gruppe(QStringLiteral("fraDienstnehmer"), QString());
    a.Gruppe(QStringLiteral("fraDienstnehmer2"), QStringLiteral("Dienstnehmer: "));
    a.Bezeichnung(QStringLiteral("lblLaufend"), QStringLiteral("Zuname / DN-Nr.:"));
    m_txtZuname = a.Feld(QStringLiteral("txtZuname"), QString(), vbEingabeNormal, 30, {.tag = QStringLiteral("G")});
    a.Ende();
    m_fgrDN = a.Gitter(QStringLiteral("fgrDN"), {{QStringLiteral("DN-Nr.:"), 800},
                                                 {QStringLiteral("Dienstnehmer"), 4000},
                                                 {QStringLiteral("Besch.Nr.:"), 1400},
                                                 {QStringLiteral("Betrieb:"), 900},
                                                 {}});
    a.Ende();
    // The list is page 0, so the index of a month's page equals the month, 1 to 12. Loading,
    // showing and saving use the tab index as the month; another page before these would shift
    // them all.
    for (int m = 1; m <= 12; ++m) {
        const QString zahl = vb::Format(m, QStringLiteral("00"));
        // The shortcut mark goes before the second digit: month 1 gives "0&1" and month 12 gives
        // "1&2". Months 01 and 11 therefore share the key 1, and 02 and 12 the key 2.
        a.Seite(zahl.left(1) + u'&' + zahl.mid(1));
        if (m != 1)
            continue;
        // The sheet: one frame, moved onto the page of the month shown.
        m_fra = a.Gruppe(QStringLiteral("fra"), QStringLiteral("Lohnkonto ..."));
        a.Bezeichnung(QStringLiteral("lblBezüge"), QStringLiteral("1. Brutto-/Nettoermittlung:"));
        m_fgrBN = a.Gitter(QStringLiteral("fgrBN"), {{QStringLiteral("Bezeichnung"), 3000}, {QStringLiteral("Betrag"), 1200}, {}});
        a.NaechsteSpalte();
        a.Bezeichnung(QStringLiteral("lblAbzüge"), QStringLiteral("2. Abzüge und Bemessungen:"));
        m_fgrSteuern = a.Gitter(QStringLiteral("fgrSteuern"),
                                {{QStringLiteral("Bezeichnung"), 3000}, {QStringLiteral("Betrag"), 1200}, {}});
        m_fraKostenstellen = a.Gruppe(QStringLiteral("fraKostenstellen"), QStringLiteral("Kostenstellen"));
        m_txtKostenstelle = a.Feld(QStringLiteral("txtKostenstelle"), QStringLiteral("Kostenstelle"), vbEingabeNurZiffern, 4,
                                   {.tag = QStringLiteral("Z")});
        m_txtKostenstelleProzent = a.Feld(QStringLiteral("txtKostenstelleProzent"), QStringLiteral("Prozent"),
                                          vbEingabeNurZiffern, 3, {.tag = QStringLiteral("Z100")});
        // Starts disabled; kostenstelleGeaendert and prozentGeaendert switch it on once the two
        // fields make a usable entry.
        m_cmdUebernehmen = a.Knopf(QStringLiteral("cmdKostenstellenProzentÜbernehmen"), QStringLiteral("in Srolliste eintragen"),
                                   {.aktiviert = false});
        m_fgrKostenstellen = a.Gitter(QStringLiteral("fgrKostenstellen"),
                                      {{QStringLiteral("Kostenstelle"), 2000}, {QStringLiteral("Prozent"), 900}, {}});
        m_cmdSpeichern = a.Knopf(QStringLiteral("cmdSpeichern"), QStringLiteral("Speichern"));
        a.Ende();
        a.Ende();
    }
    a.Ende();
    a.Hilfebox();
    a.Fertig();

    // The grids' layout strings: colours, highlight and column widths for the grid helpers.
    m_fgrDN->setTag(QStringLiteral("grün1#5780<4800<<4600<+<2300<#"));
    m_fgrBN->setTag(QStringLiteral("H1<grün0#5400<4550<600<135+3000<1200<#"));
    m_fgrSteuern->setTag(QStringLiteral("H1<grün0#2600<4550<600<4900+3000<1200<#"));
    m_fgrKostenstellen->setColAlignment(1, vb::FlexGrid::flexAlignRightCenter);
    m_fgrBN->setColAlignment(1, vb::FlexGrid::flexAlignRightCenter);
    // The grids as wide as their layout strings give them, so that the amounts stay readable.
    m_fgrDN->setMinimumWidth(vb::FlexGrid::PixelAusTwips(4800));
    m_fgrBN->setMinimumWidth(vb::FlexGrid::PixelAusTwips(4550));
    m_fgrSteuern->setMinimumWidth(vb::FlexGrid::PixelAusTwips(4550));
    // fgrBN runs down beside fgrSteuern and the cost-centre frame.
    if (auto* raster = qobject_cast<QGridLayout*>(m_fra->layout())) {
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        const int i = raster->indexOf(m_fgrBN);
        if (i >= 0) {
            // The position has to be read before the grid is taken out, since its index is gone
            // afterwards. Put back with one more row, a grid that lay in row 1 alone covers rows 1
            // and 2.
            raster->getItemPosition(i, &zeile, &spalte, &zeilen, &spalten);
            raster->removeWidget(m_fgrBN);
            raster->addWidget(m_fgrBN, zeile, spalte, zeilen + 1, spalten);
        }
    }
    m_fgrSteuern->setColAlignment(1, vb::FlexGrid::flexAlignRightCenter);

    setEscapeSchliesst(true);
    basNET::FilterEinhaengen(m_txtZuname);
    basNET::FilterEinhaengen(m_txtKostenstelle);
    basNET::FilterEinhaengen(m_txtKostenstelleProzent);

    // Form_Load.
    m_tabLohnkonto->setCurrentIndex(0);
    m_fra->hide();
    // The second character of the firm's settings text switches cost centres on: "01" does, "10"
    // or a text of one character does not. A gBetrieb past the end of the list reads the last
    // entry.
    m_mitKostenstellen = gFirmenEinstellungen[size_t(std::clamp<int>(gBetrieb, 0, int(gFirmenEinstellungen.size()) - 1))]
                             .mid(1, 1) == QLatin1String("1");
    m_fraKostenstellen->setVisible(m_mitKostenstellen);
    // Without the cost-centre frame the tax grid takes over its height. MonatAnzeigen sets the
    // same heights again for each month.
    if (!m_mitKostenstellen)
        m_fgrSteuern->setMinimumHeight(vb::FlexGrid::PixelAusTwips(gHoheAufloesung ? 5400 : 4875));
    monatsreiterFreigeben(false);

    connect(m_tabLohnkonto, &QTabWidget::currentChanged, this, &frmLohnkonto::reiterGewechselt);
    connect(m_txtZuname, &OrvTextBox::GotFocus, this, &frmLohnkonto::suchfeldBekommtFokus);
    // LohnkontoLesen and reiterGewechselt write this field themselves. Without the test their text
    // would be taken for a search and the employee list refilled from it.
    connect(m_txtZuname, &OrvTextBox::Change, this, [this] {
        if (m_ereignisseAktiv == 1)
            listeFuellen(m_txtZuname->txtText());
    });
    connect(m_fgrDN, &vb::FlexGrid::DblClick, this, [this] {
        if (m_fgrDN->Row() > 0)
            LohnkontoLesen(0);
    });
    // The account is read anew (the name written, the cost centres hidden): not over a text the
    // clerk typed and its field refuses.
    connect(m_chkZusammenfassen, &QCheckBox::clicked, this, [this] {
        if (Feldwert::KlickPruefen(m_chkZusammenfassen, Feldwert::FelderIn(m_fraKostenstellen) << m_txtZuname))
            zusammenfassenGeklickt();
    });

    connect(m_txtKostenstelle, &OrvTextBox::GotFocus, this, [this] { basEingabe::FeldMarkieren(m_txtKostenstelle->Text1()); });
    connect(m_txtKostenstelle, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        const auto text = Feldwert::Text(m_txtKostenstelle);
        const auto n = Feldwert::Ganzzahl(m_txtKostenstelle);
        if (!text || !n)
            return;  // the field refuses its text itself: nothing more to judge
        // A typed 0 is refused, and so is a number above 0 that has no name in the folder's list.
        // An empty text is not caught by the first condition, so the clerk can leave the field
        // blank.
        abbrechen = (!text->isEmpty() && *n <= 0) || (*n > 0 && kostenstellenname(int(*n)).isEmpty());
    });
    connect(m_txtKostenstelle, &OrvTextBox::Change, this, &frmLohnkonto::kostenstelleGeaendert);
    connect(m_txtKostenstelleProzent, &OrvTextBox::GotFocus, this, [this] {
        // A share needs a cost centre first, so with an empty number field the focus goes back
        // there. A refused number is not equal to the empty text and does not send the focus back.
        if (Feldwert::Text(m_txtKostenstelle) == QString())
            m_txtKostenstelle->setFocus();
        else if (Feldwert::Angenommen(m_txtKostenstelleProzent))  // a refused text is not selected
            basEingabe::FeldMarkieren(m_txtKostenstelleProzent->Text1());
    });
    connect(m_txtKostenstelleProzent, &OrvTextBox::Change, this, &frmLohnkonto::prozentGeaendert);
    connect(m_cmdUebernehmen, &QPushButton::clicked, this, &frmLohnkonto::kostenstelleUebernehmen);
    connect(m_cmdSpeichern, &QPushButton::clicked, this, &frmLohnkonto::kostenstellenSpeichern);
    connect(m_fgrKostenstellen, &vb::FlexGrid::DblClick, this, &frmLohnkonto::kostenstelleDoppelklick);

    // Up to here the flag is 0, and handlers that test it do nothing while the window is being
    // built.
    m_ereignisseAktiv = 1;
    HinweisSetzen(Hinweis::Suche);
    listeFuellen(QString());
    m_txtZuname->setFocus();
}

void frmLohnkonto::HinweisSetzen(Hinweis welcher)
{
    HinweisZeigen(welcher == Hinweis::Lohnkonto
                      ? QStringLiteral("Orv-Lohn zeigt Ihnen das Lohnkonto des gewählten Dienstnehmers. Klicken Sie einfach "
                                       "auf jenen Monat, den Sie benötigen.")
                      : QStringLiteral("Gespeicherte Dienstnehmer sind mit der Nummer, dem Namen bzw. einem Teil des Namens "
                                       "aufrufbar."));
}

void frmLohnkonto::listeFuellen(const QString& suchtext)
{
    QString text = suchtext;
    basStammdaten::DNListeBeschaeftigungenFuellen(text, m_fgrDN, 0, 0, gAbrechnungsjahr, true, gBetrieb == 0);
}

void frmLohnkonto::monatsreiterFreigeben(bool frei)
{
    // Starts at 1, because page 0 with the list has to stay reachable.
    for (int i = 1; i <= 12; ++i)
        m_tabLohnkonto->setTabEnabled(i, frei);
}

// Starts a new search: the whole list comes back, the months are locked and no employee counts as
// chosen. With m_aktuelleDN at 0, ticking the merge box no longer reloads an account.
// reiterGewechselt also calls this directly when the list comes to the front.
void frmLohnkonto::suchfeldBekommtFokus()
{
    if (m_ereignisseAktiv != 1)
        return;
    HinweisSetzen(Hinweis::Suche);
    listeFuellen(QString());
    monatsreiterFreigeben(false);
    m_aktuelleDN = 0;
    basEingabe::FeldMarkieren(m_txtZuname->Text1());
}

// Works out employee and employment, loads the year and brings a month to the front. The old
// figures are cleared first, so an early return does not leave those of the employee before in
// m_monate. A number above 0 skips the list and keeps besch at 0, which stands for all
// employments.
void frmLohnkonto::LohnkontoLesen(int dnNummer)
{
    m_monate = {};
    m_betraege = {};
    int dn = dnNummer;
    int besch = 0;
    if (dnNummer <= 0) {
        if (m_fgrDN->Rows() <= m_fgrDN->FixedRows())
            return;
        // With the current row still in the header, the first data row is taken, so Enter in the
        // search field opens the first hit without a selection.
        const int zeile = std::max(m_fgrDN->Row(), m_fgrDN->FixedRows());
        dn = m_fgrDN->RowData(zeile).toInt();
        // Row data of 0 means that the row carries no employee; the focus returns to the search
        // and nothing is loaded.
        if (dn == 0) {
            m_txtZuname->setFocus();
            return;
        }
        if (!m_chkZusammenfassen->isChecked()) {
            besch = int(vb::Val(m_fgrDN->TextMatrix(zeile, 2)));
            if (besch == 0 && size_t(dn) < gDNBeschaeftigungNummer.size())
                besch = gDNBeschaeftigungNummer[size_t(dn)];
        }
    }
    m_aktuelleDN = dn;
    m_geladeneBeschaeftigung = besch;

    // The field now shows the number and name of the employee found. Muted, this text does not
    // start a search that would replace the rows, which a later LohnkontoLesen(0) reads again.
    m_ereignisseAktiv = 0;
    m_txtZuname->setText(basStammdaten::DNNummerUndName(dn));
    repaint();
    m_ereignisseAktiv = 1;

    basFehler::Abgesichert(kSchritt, [&] {
        basLohnkonten::LohnkontoSummeLaden(dn, besch, gAbrechnungsjahr, m_monate, m_betraege);
    });
    monatsreiterFreigeben(true);
    HinweisSetzen(Hinweis::Lohnkonto);
    // Leaving the list runs reiterGewechselt, which moves the frame to the month's page. The
    // payroll month is held within 1 to 12, so a 0 opens January.
    if (m_tabLohnkonto->currentIndex() == 0)
        m_tabLohnkonto->setCurrentIndex(std::clamp<int>(gAbrechnungsmonat, 1, 12));
    // Needed when a month was already in front, as after ticking the merge box or saving a split:
    // the tab does not change then, no signal comes, and the sheet would keep its old rows.
    if (m_tabLohnkonto->currentIndex() > 0)
        MonatAnzeigen(m_tabLohnkonto->currentIndex());
}

// Runs when the tabs have already switched, so the page being left is known only from
// m_vorherigerReiter. A month gets the frame and its rows; page 0 starts a new search.
void frmLohnkonto::reiterGewechselt(int reiter)
{
    const int vorher = m_vorherigerReiter;
    // Another page empties the cost centre typed for the month shown (another month) or hides it
    // (the list): not while one of its fields refuses its text. The month stays in front and the
    // field is named.
    if (vorher > 0 && reiter != vorher && !m_fra->isHidden() && m_fraKostenstellen->isVisibleTo(m_fra)
        && (!Feldwert::Angenommen(m_txtKostenstelle) || !Feldwert::Angenommen(m_txtKostenstelleProzent))) {
        {
            // Going back would otherwise send the signal and run this handler a second time.
            // m_vorherigerReiter is not yet overwritten here and still names the month that stays.
            const QSignalBlocker halten(m_tabLohnkonto);
            m_tabLohnkonto->setCurrentIndex(vorher);
        }
        Feldwert::Pruefen({m_txtKostenstelle, m_txtKostenstelleProzent});
        return;
    }
    m_vorherigerReiter = reiter;
    // A change made while the tabs are not visible and events are muted is only remembered as the
    // previous page.
    if (!m_tabLohnkonto->isVisible() && m_ereignisseAktiv == 0)
        return;
    if (reiter > 0) {
        m_fraDienstnehmer->setEnabled(false);
        // Adding the frame to this page's layout also takes it from the page it was on, as a
        // widget has one parent. Going from 03 to 07 thus leaves 03 empty until it is chosen
        // again.
        if (auto* raster = qobject_cast<QGridLayout*>(m_tabLohnkonto->widget(reiter)->layout()))
            raster->addWidget(m_fra, 0, 0);
        MonatAnzeigen(reiter);
        // The list page hides the frame, so it has to be shown again, here after its grids are
        // filled.
        m_fra->show();
        groesseAnpassen();
        // The search field lies in the frame now disabled: the keys go on to the sheet.
        if (!m_fra->isAncestorOf(QApplication::focusWidget()))
            m_fgrBN->setFocus();
        // isVisibleTo asks whether the cost-centre frame shows within the sheet, which does not
        // depend on the window being on screen.
        if (m_fraKostenstellen->isVisibleTo(m_fra)) {
            m_txtKostenstelle->setText(QString());
            m_txtKostenstelleProzent->setText(QString());
        }
        return;
    }
    // setChecked does not send clicked, so unticking here does not reach zusammenfassenGeklickt.
    if (vorher > 0)
        m_chkZusammenfassen->setChecked(false);
    // Only the clearing of the text is muted. The flag has to be back at 1 before
    // suchfeldBekommtFokus, which returns at once otherwise and would leave the months unlocked.
    m_ereignisseAktiv = 0;
    m_txtZuname->setText(QString());
    m_ereignisseAktiv = 1;
    m_fraDienstnehmer->setEnabled(true);
    m_fra->hide();
    m_txtZuname->setFocus();
    suchfeldBekommtFokus();
}

void frmLohnkonto::zusammenfassenGeklickt()
{
    // Passing the number instead of 0 makes LohnkontoLesen take all employments, whatever row the
    // list has selected. Without a loaded employee there is nothing to merge.
    if (m_chkZusammenfassen->isChecked() && m_aktuelleDN > 0 && m_ereignisseAktiv != 0)
        LohnkontoLesen(m_aktuelleDN);
}

void frmLohnkonto::MonatAnzeigen(int monat)
{
    if (monat < 1 || monat > 12)
        return;
    LohnkontoMonatsblatt::Umfeld umfeld;
    umfeld.BeitragssatzMV = gBeitragssatz[405];
    const int dn = m_aktuelleDN;
    // The sheet builder fetches group codes through this function, which picks the old or the new
    // age rule by its flag. An index below 0 or past the list gives an empty code.
    umfeld.SVGruppenkennung = [dn](int gruppe, int m, bool alteRegel) {
        const int index = alteRegel ? basKrankenkassen::SVGruppeNachAlterAlt(dn, gruppe, m, 0, 0, 0, -1)
                                    : basKrankenkassen::SVGruppeNachAlter(dn, gruppe, m, 0);
        return index >= 0 && size_t(index) < gBeitragsgruppe.size() ? gBeitragsgruppe[size_t(index)] : QString();
    };
    const auto blatt = LohnkontoMonatsblatt::BlattBauen(m_monate[size_t(monat)], monat, m_betraege, umfeld);

    const auto fuellen = [](vb::FlexGrid* grid, const QStringList& zeilen) {
        basScrolllisten::ListeVorbereiten(grid, -1);
        for (const QString& z : zeilen)
            grid->AddItem(z + u'\t');
        basScrolllisten::ListeAbschliessen(grid, 1);
    };
    fuellen(m_fgrBN, blatt.ZeilenBN());
    fuellen(m_fgrSteuern, blatt.ZeilenSteuern());
    m_fra->setTitle(QStringLiteral("Lohnkonto: ") + basStammdaten::DNNummerUndName(m_aktuelleDN));

    // A merged account belongs to no single employment, so there is none whose split could be
    // shown or stored. The frame's space goes to the tax grid: at least 5400 or 4875 twips without
    // it, 2600 beside it.
    if (!m_mitKostenstellen || m_chkZusammenfassen->isChecked()) {
        m_fraKostenstellen->hide();
        m_fgrSteuern->setMinimumHeight(vb::FlexGrid::PixelAusTwips(gHoheAufloesung ? 5400 : 4875));
    } else {
        m_fgrSteuern->setMinimumHeight(vb::FlexGrid::PixelAusTwips(2600));
        m_fraKostenstellen->show();
        KostenstellenAnzeigen(monat);
    }
}

void frmLohnkonto::KostenstellenAnzeigen(int monat)
{
    auto anteile = basLohnkonten::KostenstellenLesen(m_monate[size_t(monat)].DiverseDaten);
    // Sorted by number for display; stable, so entries with the same number keep their stored
    // order.
    std::stable_sort(anteile.begin(), anteile.end(), [](const auto& x, const auto& y) { return x.Nummer < y.Nummer; });
    basScrolllisten::ListeVorbereiten(m_fgrKostenstellen, -1);
    for (const auto& a : anteile)
        m_fgrKostenstellen->AddItem(kostenstellenspalte(a.Nummer) + u'\t' + prozenttext(a.Prozent) + u'\t');
    basScrolllisten::ListeAbschliessen(m_fgrKostenstellen, 1);
    // A month without a stored split starts from 0: an empty split is never complete.
    m_prozentSumme = anteile.empty() ? 0 : 100;
}

int frmLohnkonto::kostenstellenzeilen() const
{
    return m_fgrKostenstellen->Rows() - m_fgrKostenstellen->FixedRows();
}

int frmLohnkonto::KostenstelleSuchen() const
{
    // A number the field does not take is in no row.
    const std::optional<qint64> nummer = Feldwert::Ganzzahl(m_txtKostenstelle);
    if (!nummer)
        return 0;
    const int c = int(*nummer);
    for (int r = m_fgrKostenstellen->FixedRows(); r < m_fgrKostenstellen->Rows(); ++r)
        if (int(vb::Val(m_fgrKostenstellen->TextMatrix(r, 0).left(4))) == c)
            return r;
    return 0;
}

void frmLohnkonto::kostenstelleGeaendert()
{
    // While a field it reads does not take its text, the button stays as it is ("Übernehmen" names
    // the field).
    const std::optional<qint64> nummer = Feldwert::Ganzzahl(m_txtKostenstelle);
    const std::optional<QString> prozent = Feldwert::Text(m_txtKostenstelleProzent);
    if (!nummer || !prozent)
        return;
    // A cost centre already in the grid may be taken over with an empty share, since that removes
    // its row. A new one needs some text in the share field, and a number without a name keeps the
    // button off.
    m_cmdUebernehmen->setEnabled(!kostenstellenname(int(*nummer)).isEmpty() && (KostenstelleSuchen() != 0 || !prozent->isEmpty()));
}

void frmLohnkonto::prozentGeaendert()
{
    const std::optional<double> prozent = Feldwert::Betrag(m_txtKostenstelleProzent);
    // For a cost centre already in the grid the button is left as kostenstelleGeaendert set it,
    // because an empty share is a valid entry there. For a new one a share of 0 keeps it off.
    if (!prozent || !Feldwert::Angenommen(m_txtKostenstelle) || KostenstelleSuchen() != 0)
        return;
    m_cmdUebernehmen->setEnabled(*prozent != 0);
}

void frmLohnkonto::summeNeuRechnen()
{
    m_prozentSumme = 0;
    for (int r = m_fgrKostenstellen->FixedRows(); r < m_fgrKostenstellen->Rows(); ++r)
        m_prozentSumme += basLohn::ZahlAusText(m_fgrKostenstellen->TextMatrix(r, 1));
}

// Changes, adds or removes one row of the split in the grid; nothing is stored before
// kostenstellenSpeichern. The loop adds up the other rows and the new share comes on top at the
// end: with rows of 60 and 40, retyping the 40 as 30 gives 60 and then 90.
void frmLohnkonto::kostenstelleUebernehmen()
{
    for (OrvTextBox* f : {m_txtKostenstelle, m_txtKostenstelleProzent})
        if (!Feldwert::Pruefen(f))
            return;
    const int c = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtKostenstelle), m_txtKostenstelle));
    // 0 can stand for "not in the grid" because row 0 is a header row.
    int treffer = 0;
    m_prozentSumme = 0;
    for (int r = m_fgrKostenstellen->FixedRows(); r < m_fgrKostenstellen->Rows(); ++r) {
        if (int(vb::Val(m_fgrKostenstellen->TextMatrix(r, 0).left(4))) == c)
            treffer = r;
        else
            m_prozentSumme += basLohn::ZahlAusText(m_fgrKostenstellen->TextMatrix(r, 1));
    }
    const QString prozent = Feldwert::Geprueft(Feldwert::Text(m_txtKostenstelleProzent), m_txtKostenstelleProzent);
    // An empty share means that the cost centre is to leave the split.
    if (prozent.isEmpty()) {
        if (kostenstellenzeilen() == 1) {
            // The last row goes by cutting the grid down to its header rows; the highlight is
            // switched off with it, as no row is left to mark.
            m_fgrKostenstellen->setRows(m_fgrKostenstellen->FixedRows());
            m_fgrKostenstellen->setHighLight(vb::FlexGrid::flexHighlightNever);
        } else if (treffer > 0) {
            m_fgrKostenstellen->RemoveItem(treffer);
        }
        summeNeuRechnen();
        m_txtKostenstelle->setFocus();
        m_txtKostenstelle->setText(QString());
        m_cmdUebernehmen->setEnabled(false);
        return;
    }
    m_fgrKostenstellen->setHighLight(vb::FlexGrid::flexHighlightAlways);
    // Only a new row counts against the limit: with nine rows a tenth cost centre is turned away,
    // while the share of one of the nine can still be changed.
    if (treffer == 0 && kostenstellenzeilen() >= kMaxKostenstellen) {
        vb::MsgBox(QStringLiteral("Pro Abrechnung können maximal 9 Kostenstellen hinterlegt werden."), vb::vbCritical);
        summeNeuRechnen();
        return;
    }
    if (treffer == 0) {
        m_fgrKostenstellen->AddItem(QString());
        // AddItem appends, so the new row is the last one. It stays at the bottom until
        // KostenstellenAnzeigen sorts the stored split again.
        treffer = m_fgrKostenstellen->Rows() - 1;
    }
    m_fgrKostenstellen->setTextMatrix(treffer, 0, kostenstellenspalte(c));
    m_fgrKostenstellen->setTextMatrix(treffer, 1, prozent);
    m_prozentSumme += basLohn::ZahlAusText(prozent);
    m_txtKostenstelle->setText(QString());
    m_txtKostenstelleProzent->setText(QString());
    m_txtKostenstelle->setFocus();
}

void frmLohnkonto::kostenstelleDoppelklick()
{
    const int r = m_fgrKostenstellen->Row();
    if (r < m_fgrKostenstellen->FixedRows() || r >= m_fgrKostenstellen->Rows())
        return;
    // The row's cost centre and share take the place of what the clerk typed: a text the fields
    // refuse stays, and the box names it.
    if (!Feldwert::Pruefen({m_txtKostenstelle, m_txtKostenstelleProzent}))
        return;
    // The number goes in first: its Change handler then finds the row in the grid and enables the
    // button, and the share set next leaves the button alone.
    m_txtKostenstelle->setText(m_fgrKostenstellen->TextMatrix(r, 0).left(4));
    m_txtKostenstelleProzent->setText(m_fgrKostenstellen->TextMatrix(r, 1));
}

void frmLohnkonto::kostenstellenSpeichern()
{
    // A cost centre typed and refused is not in the split: the split is not stored without it.
    if (!Feldwert::Pruefen({m_txtKostenstelle, m_txtKostenstelleProzent}))
        return;
    // The sum kept along with the grid decides here; the rows are not added up again.
    if (!basLohnkonten::ProzentsummeVollstaendig(m_prozentSumme)) {
        vb::MsgBox(QStringLiteral("Prozent Kostenstellen ungleich 100%"), vb::vbCritical);
        return;
    }
    std::vector<basLohnkonten::Kostenstellenanteil> anteile;
    for (int r = m_fgrKostenstellen->FixedRows(); r < m_fgrKostenstellen->Rows(); ++r)
        anteile.push_back({int(vb::Val(m_fgrKostenstellen->TextMatrix(r, 0).left(4))),
                           basLohn::ZahlAusText(m_fgrKostenstellen->TextMatrix(r, 1))});
    const int monat = m_tabLohnkonto->currentIndex();
    bool gespeichert = false;
    // Into the employment whose month is shown, not into one read again from the list.
    if (!basFehler::Abgesichert(kSchritt, [&] {
            gespeichert = basLohnkonten::KostenstellenSpeichern(m_aktuelleDN, gAbrechnungsjahr, monat,
                                                                m_geladeneBeschaeftigung, anteile);
        }))
        return;
    if (!gespeichert) {
        vb::MsgBox(QStringLiteral("Für das Ausgewählte Monat wurde noch keine Abrechnung gespeichert!"), vb::vbCritical);
        m_fgrKostenstellen->setRows(m_fgrKostenstellen->FixedRows());
        m_prozentSumme = 0;
        return;
    }
    // Reading the account again brings the new split into m_monate; without it, returning to this
    // month would show the old one. The month stays in front.
    LohnkontoLesen(0);
}

void frmLohnkonto::showEvent(QShowEvent* e)
{
    OrvFormular::showEvent(e);
    groesseAnpassen();
}

void frmLohnkonto::groesseAnpassen()
{
    // The two grids side by side need their width: the window (or its sub-window) grows to it, as
    // far as the main window's area goes; beyond, its rows scroll.
    auto* unter = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* aussen = unter ? static_cast<QWidget*>(unter) : this;
    // The difference of the two sizes is the sub-window's border and title bar: 800 x 600 inside
    // 816 x 640 adds 16 x 40. Without a sub-window it is zero.
    QSize noetig = Formularaufbau::Mindestgroesse(this) + (aussen->size() - size());
    if (unter && unter->mdiArea())
        noetig = noetig.boundedTo(unter->mdiArea()->viewport()->size());
    // expandedTo takes the larger value in each direction, so a window the user has made bigger is
    // not shrunk.
    aussen->resize(aussen->size().expandedTo(noetig));
}

bool frmLohnkonto::eventFilter(QObject* objekt, QEvent* e)
{
    // Sees keys before the control does and swallows those that tasteBehandeln has used. Objects
    // outside this window, or that are not widgets, fail the isAncestorOf test and go on to the
    // base class.
    if (e->type() == QEvent::KeyPress && m_ereignisseAktiv != 0 && isAncestorOf(qobject_cast<QWidget*>(objekt))
        && tasteBehandeln(objekt, static_cast<QKeyEvent*>(e)))
        return true;
    return OrvFormular::eventFilter(objekt, e);
}

// Gives keys a meaning by place: in the search field they steer the list below it, elsewhere only
// Esc is taken. True means the key is used up. Combinations with Ctrl or Alt are passed on.
bool frmLohnkonto::tasteBehandeln(QObject* objekt, QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int taste = e->key();
    const bool imSuchfeld = liegtIn(objekt, m_txtZuname);
    if (imSuchfeld) {
        int code = taste == Qt::Key_Up ? vb::vbKeyUp : taste == Qt::Key_Down ? vb::vbKeyDown
                 : taste == Qt::Key_PageUp ? vb::vbKeyPageUp : taste == Qt::Key_PageDown ? vb::vbKeyPageDown : 0;
        if (code != 0) {
            // Moves the selection in the employee list while the focus stays in the search field,
            // so typing can go on.
            basScrolllisten::TastenNavigation(m_fgrDN, code);
            return true;
        }
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            LohnkontoLesen(0);
            return true;
        }
        return false;  // Esc closes the window (OrvFormular)
    }
    // Outside the search field Esc leads back to the list instead of closing the window. With the
    // list already in front only the focus moves.
    if (taste == Qt::Key_Escape && !(e->modifiers() & Qt::ShiftModifier)) {
        m_tabLohnkonto->setCurrentIndex(0);
        m_txtZuname->setFocus();
        return true;
    }
    return false;
}
