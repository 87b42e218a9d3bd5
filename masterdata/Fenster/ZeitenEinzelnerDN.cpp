// The page "Einzelner DN" of the times window: the employee's overviews (filled by the overview
// modules) and the tab "Ansprüche", where his yearly entitlements and five options are kept.
#include "masterdata/Fenster/frmZeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "masterdata/basStammdaten.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {
// Heading handed to the guarded call around the save in anspruecheSpeichern.
const QString kTitel = QStringLiteral("Ansprüche");

// Used where no further cell follows: for the last column of a list row and for the carry-over
// field. The inner cells of a row go through basLohn::BetragMitTab instead.
QString betrag(double w) { return basLohn::BetragFormatieren(w); }
} // namespace

// Builds the page from top to bottom: a control lands in the page or group open at that moment,
// and Ende closes the innermost one, so moving a line across an Ende moves the control to another
// container. The members set here are what einzelnerDNVerbinden connects, so this has to run
// first. The object names matter as well: ZeitenDrucken looks up grids and buttons by them.
void frmZeiten::seiteEinzelnerDN(Formularaufbau& a)
{
    using O = Formularaufbau::Optionen;
    using S = Formularaufbau::Spalte;
    // The page itself is the frame of the employee's overviews, as the other pages hold theirs.
    a.Seite(QStringLiteral("Einzelner DN"))->setObjectName(QStringLiteral("fraEinzelnerDN"));
    // The inner tabs of the employee page: the Seite calls that follow add to this set until the
    // Ende marked tabDN closes it.
    tabDN = a.Reiter(QStringLiteral("tabDN"));
    a.Seite(QStringLiteral("Arbeitszeiten"));
    a.Gruppe(QStringLiteral("fraArbeitszeiten"), QString());
    // Over the column pairs 4/5 and 6/7: the tax-free overtime surcharges before the taxable ones.
    a.Bezeichnung(QStringLiteral("lblZuschlaegeFrei"), QStringLiteral("   Überstunden Zuschläge steuerfrei"));
    a.Bezeichnung(QStringLiteral("lblZuschlaegePfl"), QStringLiteral("ÜbStd. Zuschl.steuerpfl."));
    fgrArbeitszeitenDN = a.Gitter(QStringLiteral("fgrArbeitszeitenDN"), {S{}, S{}}, O{.tag = QStringLiteral("H1<")});
    fgrArbeitszeitenDN->setFormatString(QStringLiteral(
        "<von     |<bis     |>N.Std.    |>MA.       |>50%       |>100%      |>200%      |>100%      |>200%      |>So.Üb%    |>MA TZ     |"));
    chkJahresuebersicht = a.Kontrollkaestchen(QStringLiteral("chkJahresübersicht"), QStringLiteral("&Jahresübersicht"));
    // druckenVerbinden finds this button by its object name and passes over a name it does not
    // find. A renamed button would therefore stay on the page without a reaction and without a
    // message; a renamed grid makes ZeitenDrucken return before printing.
    a.Knopf(QStringLiteral("cmdDruckenArbeitszeiten"), QStringLiteral("Drucken"));
    a.Ende();
    a.Seite(QStringLiteral("Krankheit"));
    a.Gruppe(QStringLiteral("fraKrankheitDN"), QString());
    a.Bezeichnung(QStringLiteral("lblKrankheit"), QStringLiteral("--- K r a n k h e i t ---"));
    a.Bezeichnung(QStringLiteral("lblUnfall"), QStringLiteral(" ------ U n f a l l  ------"));
    a.Bezeichnung(QStringLiteral("lblArztBehörden"), QStringLiteral(" -- Arzt / Behörden --"));
    fgrKrankheit = gitterImRahmen(a, QStringLiteral("fgrKrankheit"),
                                  QStringLiteral("H1<grau5<grau9<grau13<#3300<10350<+1000<1000<45<850<850<850<45<850<850<850<45<850<"
                                                 "850<850<#"));
    // The empty headings between two bars are columns too: 2, 6 and 10 separate the dates and the
    // three blocks from each other. Sickness thus takes columns 3 to 5, accident 7 to 9 and
    // doctor/authorities 11 to 13, in the order of the three labels above.
    fgrKrankheit->setFormatString(QStringLiteral("<von              |<bis                ||>Anspr.     |>Verbr.      |>Rest        ||"
                                                 ">Anspr.     |>Verbr.      |>Rest        ||>Anspr.     |>Verbr.      |>Rest        |"));
    fgrTeilentgelt = gitterImRahmen(a, QStringLiteral("fgrTeilentgelt"), QStringLiteral("#1550<5300<4050<#"));
    fgrTeilentgelt->setFormatString(QStringLiteral("<von              |<bis                |>Anspr.          |>Verbr.         |>Rest            |"));
    a.Ende();
    a.Knopf(QStringLiteral("cmdDruckenKrankheit"), QStringLiteral("Drucken"));
    // Prints fgrTeilentgelt under list code 14. Unlike the other print buttons of these tabs, it
    // leaves the focus where it is instead of moving it into the grid.
    cmdTeilentgeltDrucken = a.Knopf(QStringLiteral("cmdTeilentgeltDrucken"), QStringLiteral("Teilentgelt Drucken"));
    a.Seite(QStringLiteral("Urlaub"));
    a.Gruppe(QStringLiteral("fraUrlaubDN"), QStringLiteral("Urlaube-Übersicht: "));
    // Preselected, so urlaubAnzeigen shows the full list until the current year is chosen.
    optAlleAufzeichnungenUrlaub =
        a.Optionsfeld(QStringLiteral("optAlleAufzeichnungenUrlaub"), QStringLiteral("Alle Aufzeichnungen"), O{.wert = true});
    optAktuellesJahrUrlaub = a.Optionsfeld(QStringLiteral("optAktuellesJahrUrlaub"), QStringLiteral("Aktuelles Jahr"));
    fgrU = a.Gitter(QStringLiteral("fgrU"), {S{}, S{}}, O{.tag = QStringLiteral("H1<")});
    fgrU->setFormatString(QStringLiteral("<von              |<bis                |>Anspruch      |>konsumiert   |>Rest            |"));
    a.Ende();
    a.Knopf(QStringLiteral("cmdDruckenUrlaub"), QStringLiteral("Drucken"));
    a.Seite(QStringLiteral("Zeitausgleich"));
    a.Gruppe(QStringLiteral("fraZeitausgleichDN"), QString());
    fgrZ = gitterImRahmen(a, QStringLiteral("fgrZ"), QStringLiteral("H1<grau3<grau4<grün5<#5300<6855<#"));
    fgrZ->setFormatString(QStringLiteral(
        "<von              |<bis                |>Vortrag 1.1.    |>eingearbeitet   |>verbraucht      |>Rest              |"));
    a.Ende();
    a.Knopf(QStringLiteral("cmdDruckenZeitausgleich"), QStringLiteral("Drucken"));
    // Here the page itself carries the frame name, since no group is opened inside it.
    a.Seite(QStringLiteral("Sonst.LA"))->setObjectName(QStringLiteral("fraSonstigeLohnarten"));
    optMonat = a.Optionsfeld(QStringLiteral("optMonat"), QStringLiteral("Monat"), O{.wert = true});
    optGanzesJahr = a.Optionsfeld(QStringLiteral("optGanzesJahr"), QStringLiteral("ganzes Jahr"));
    fgrS = gitterImRahmen(a, QStringLiteral("fgrS"), QStringLiteral("#4700<10500<#"));
    fgrS->setFormatString(QStringLiteral("<von     |<bis       |                       |                       |                       |"
                                         "                       |                       |                       |                       |"));
    a.Knopf(QStringLiteral("cmdDruckenSonstigeLohnarten"), QStringLiteral("Drucken"));
    a.Seite(QStringLiteral("Ansprüche"));
    a.Gruppe(QStringLiteral("fraAnsprücheKrankheit"), QStringLiteral("Ansprüche Dienstnehmer:"));
    // The key field of the tab: its Change handler decides which of the controls below are open,
    // and its LostFocus handler decides on the carry-over once more.
    txtAnspruchAb = a.Feld(QStringLiteral("txtAnspruchAb"), QStringLiteral("Anspruch ab Jahr"), vbEingabeNormal, 4,
                           O{.tag = QStringLiteral("Jahr")});
    txtKrankheit = a.Feld(QStringLiteral("txtKrankheit"), QStringLiteral("Krankheit"), vbEingabeNormal, 6, O{.tag = QStringLiteral("B500")});
    txtUnfall = a.Feld(QStringLiteral("txtUnfall"), QStringLiteral("Unfall"), vbEingabeNormal, 6, O{.tag = QStringLiteral("B500")});
    txtArztBehoerden = a.Feld(QStringLiteral("txtArztBehörden"), QStringLiteral("Arzt/Behörden"), vbEingabeNormal, 6,
                              O{.tag = QStringLiteral("B500")});
    txtTeilentgelt = a.Feld(QStringLiteral("txtTeilentgelt"), QStringLiteral("Teilentgelt"), vbEingabeNormal, 6,
                            O{.tag = QStringLiteral("B500")});
    txtUrlaub = a.Feld(QStringLiteral("txtUrlaub"), QStringLiteral("Urlaub"), vbEingabeNormal, 6, O{.tag = QStringLiteral("B6")});
    // Starts closed because the carry-over belongs to the first listed year alone. It opens for
    // that year, or while the list has no record yet.
    txtVortrag = a.Feld(QStringLiteral("txtVortrag"), QStringLiteral("Vortrag Urlaub"), vbEingabeNormal, 6,
                        O{.aktiviert = false, .tag = QStringLiteral("B6")});
    // Stays closed until the year typed is found in the list: there is nothing to delete for a
    // year that has no record.
    chkAnspruecheLoeschen = a.Kontrollkaestchen(QStringLiteral("chkAnsprücheLöschen"), QStringLiteral("Ansprüche o.a.Jahr löschen"),
                                                O{.aktiviert = false});
    // Opens once the year reaches Ansprueche::kErstesErfassbaresJahr, or when a stored row is
    // taken over by double click.
    cmdAnspruecheSpeichern = a.Knopf(QStringLiteral("cmdAnsprücheEinstellungenSpeichern"), QStringLiteral("Spe&ichern"),
                                     O{.aktiviert = false});
    // The records' list lies beside the fields; the options below them.
    fgrAnsprueche = a.Gitter(QStringLiteral("fgrAnsprüche"),
                             {{QStringLiteral("ab Jahr:"), 800}, {QStringLiteral("Krankheit:"), 900}, {QStringLiteral("Unfall:"), 800},
                              {QStringLiteral("Arzt/Beh.:"), 800}, {QStringLiteral("Teilentg."), 800}, {QStringLiteral("Urlaub:"), 800}, {}},
                             O{.tag = QStringLiteral("H1<#2800<5900<300<4700<#2800<5900<300<4700<")});
    fgrAnsprueche->setFormatString(QStringLiteral("<ab Jahr:|>Krankheit:|>Unfall:|>Arzt/Beh.:|>Teilentg.|>Urlaub:|"));
    // Widths come after the format string, because setting that string sizes the columns anew from
    // its headings. The seventh column, without a heading, is left out.
    for (int c = 0; c < 6; ++c)
        fgrAnsprueche->setColWidth(c, c == 0 ? 750 : 900);
    a.Gruppe(QStringLiteral("fraAnsprücheEinstellungen"), QString());
    a.Gruppe(QStringLiteral("fraKrankheitUnfallNach"), QStringLiteral("Verwalten nach:"));
    // The save reads this button alone and takes "not Arbeitsjahr" as calendar year, so one button
    // of the pair has to be checked from the start.
    optArbeitsjahr = a.Optionsfeld(QStringLiteral("optArbeitsjahr"), QStringLiteral("Arbeitsjahr"), O{.wert = true});
    optKalenderjahr = a.Optionsfeld(QStringLiteral("optKalenderjahr"), QStringLiteral("Kalenderjahr"));
    chkAnspruch = a.Kontrollkaestchen(QStringLiteral("chkAnspruch"), QStringLiteral("Krankheit/Unfall werden nach Tagen verwaltet"));
    chkNurArbeitstage = a.Kontrollkaestchen(QStringLiteral("chkNurArbeitstage"), QStringLiteral("gezählt werden nur Arbeitstage"));
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraUrlaubNach"), QStringLiteral("Verwalten nach: "));
    optUrlaubNachArbeitsjahr = a.Optionsfeld(QStringLiteral("optUrlaubNachArbeitsjahr"), QStringLiteral("Arbeitsjahr"), O{.wert = true});
    optUrlaubNachKalenderjahr = a.Optionsfeld(QStringLiteral("optUrlaubNachKalenderjahr"), QStringLiteral("Kalenderjahr"));
    optUrlaubInTagen = a.Optionsfeld(QStringLiteral("optUrlaubInTagen"), QStringLiteral("in &Tagen"), O{.wert = true});
    optUrlaubInStunden = a.Optionsfeld(QStringLiteral("optUrlaubInStunden"), QStringLiteral("in &Stunden"));
    a.Ende();
    a.NaechsteSpalte();
    a.Bezeichnung(QStringLiteral("lblÄndern"),
                  QStringLiteral("Ändern Sie von Arbeits- auf Kalenderjahr um bzw. umge- kehrt, müssen Sie allenfalls die erfassten "
                                 "Zeiten (unter Erfassen möglich) löschen und mit den Aufzeichnungen neu beginnen!"))
        ->setWordWrap(true);
    a.Ende();
    a.Ende();
    a.Ende();  // tabDN
    // The two pairs of the vacation frame choose independently of each other.
    auto* nach = new QButtonGroup(this);
    // Qt treats radio buttons under one parent as a single exclusive set unless button groups
    // divide them. Without the groups, a click on "in Tagen" would clear the choice between
    // working year and calendar year in the same frame.
    nach->addButton(optUrlaubNachArbeitsjahr);
    nach->addButton(optUrlaubNachKalenderjahr);
    auto* einheit = new QButtonGroup(this);
    einheit->addButton(optUrlaubInTagen);
    einheit->addButton(optUrlaubInStunden);
    auto* urlaub = new QButtonGroup(this);
    // Pairs the two choices that urlaubAnzeigen tells apart by looking at optAktuellesJahrUrlaub.
    urlaub->addButton(optAlleAufzeichnungenUrlaub);
    urlaub->addButton(optAktuellesJahrUrlaub);
    auto* sonstige = new QButtonGroup(this);
    sonstige->addButton(optMonat);
    sonstige->addButton(optGanzesJahr);
}

// Connects the controls built by seiteEinzelnerDN. Several handlers test mBereit first, so that
// they do nothing while the window is being set up. The overviews are reached through the
// functions in Dienste(), which may be unset and are tested before the call.
void frmZeiten::einzelnerDNVerbinden()
{
    basNET::FilterEinhaengen(txtAnspruchAb);
    connect(txtAnspruchAb, &OrvTextBox::GotFocus, this, [this] {
        basEingabe::FeldMarkieren(txtAnspruchAb->Text1());
        HinweisZeigen(28);
    });
    connect(txtAnspruchAb, &OrvTextBox::Change, this, &frmZeiten::anspruchJahrAendern);
    // A year outside the years the entitlements are kept for is refused by the window's check, also
    // before their save reads it where the clerk has not left the field: it stands as typed, marked.
    Fensterpruefung::Verbinden(
        txtAnspruchAb,
        [this] {
            // An empty result accepts the year. Fractions are cut off first, so 2023.5 is judged
            // as 2023, and a value below 1, such as 0, passes: the clerk can leave the field
            // without a year, and anspruchJahrVerlassen then empties the amounts.
            const auto jahr = Feldwert::Betrag(txtAnspruchAb);
            return mBereit && jahr && int(vb::Int(*jahr)) >= 1 && Ansprueche::JahrUnrichtig(int(vb::Int(*jahr)), gProgrammjahr, mEintrittsdatum)
                       ? Ansprueche::UnrichtigesJahrText(gProgrammjahr)
                       : QString();
        },
        vb::vbCritical);
    // Runs after the check above has let the year pass; a refused year is tested there again and
    // changes nothing.
    connect(txtAnspruchAb, &OrvTextBox::LostFocus, this, &frmZeiten::anspruchJahrVerlassen);
    // Pairs a field with the two arguments of HinweisZeigen for its hint. A second value of 255
    // marks a field without a hint, as for the carry-over; 0 is a real argument and is passed on.
    const std::pair<OrvTextBox*, std::pair<uint8_t, uint8_t>> betraege[] = {
        {txtKrankheit, {28, 1}}, {txtUnfall, {28, 1}}, {txtArztBehoerden, {28, 2}}, {txtTeilentgelt, {28, 0}},
        {txtUrlaub, {30, 0}},    {txtVortrag, {0, 255}}};
    for (const auto& [feld, hinweis] : betraege) {
        basNET::FilterEinhaengen(feld);
        // Field and hint are captured by value: the table is local and gone when this method
        // returns, while the connection lives on.
        connect(feld, &OrvTextBox::GotFocus, this, [this, feld, hinweis] {
            basEingabe::FeldMarkieren(feld->Text1());
            if (hinweis.second != 255)
                HinweisZeigen(hinweis.first, hinweis.second);
        });
        // The text is formatted on leaving and not on Change, so it is not rewritten under the
        // clerk's hands.
        connect(feld, &OrvTextBox::LostFocus, this, [feld] { basEingabe::BetragsfeldFormatieren(feld->Text1()); });
    }
    connect(fgrAnsprueche, &vb::FlexGrid::DblClick, this, &frmZeiten::anspruecheDoppelklick);
    connect(cmdAnspruecheSpeichern, &QPushButton::clicked, this, &frmZeiten::anspruecheSpeichern);
    // Qt emits clicked for a click or key press by the user, not for setChecked. Setting these
    // options from stored data therefore shows no hint.
    for (QRadioButton* o : {optArbeitsjahr, optKalenderjahr})
        connect(o, &QRadioButton::clicked, this, [this] { HinweisZeigen(17, 1); });
    for (QRadioButton* o : {optUrlaubInTagen, optUrlaubInStunden})
        connect(o, &QRadioButton::clicked, this, [this] { HinweisZeigen(19); });
    // Shared by both options below. The service gets the window itself and no argument for the
    // choice made.
    auto neuLesen = [this] {
        if (mBereit && Dienste().sonstigeLohnartenLesen)
            Dienste().sonstigeLohnartenLesen(*this);
    };
    connect(optMonat, &QRadioButton::clicked, this, neuLesen);
    connect(optGanzesJahr, &QRadioButton::clicked, this, neuLesen);
    auto arbeitszeiten = [this] {
        if (mBereit && Dienste().arbeitszeitenAnzeigen)
            Dienste().arbeitszeitenAnzeigen(*this);
    };
    connect(chkJahresuebersicht, &QCheckBox::clicked, this, arbeitszeiten);
    // A click on the option already chosen also arrives here and shows the list again.
    connect(optAlleAufzeichnungenUrlaub, &QRadioButton::clicked, this, [this] {
        if (Dienste().urlaubsuebersichtAlle)
            Dienste().urlaubsuebersichtAlle(*this);
    });
    connect(optAktuellesJahrUrlaub, &QRadioButton::clicked, this, [this] {
        if (Dienste().urlaubsuebersichtJahr)
            Dienste().urlaubsuebersichtJahr(*this, true);
    });
}

void frmZeiten::urlaubAnzeigen()
{
    // Follows the option currently chosen, with the same calls as the clicks on the two options.
    // If the matching service is unset, the grid stays as it is.
    if (optAktuellesJahrUrlaub->isChecked()) {
        if (Dienste().urlaubsuebersichtJahr)
            Dienste().urlaubsuebersichtJahr(*this, true);
    } else if (Dienste().urlaubsuebersichtAlle) {
        Dienste().urlaubsuebersichtAlle(*this);
    }
}

// ---- Entitlements

void frmZeiten::anspruecheLaden()
{
    // The carry-over of the employee or state shown before must not stay in the field: it comes
    // back when the first listed year is typed or double-clicked.
    txtVortrag->setText(QString());
    basStammdaten::DNDatenEntpacken(mDNNummer);
    // The result depends on the employment, the entry date and the vacation mode held in the
    // members. They have to be current before this call, which is why the save updates
    // mUrlaubKalenderjahr before it loads again.
    mAnsprueche = Ansprueche::AnspruecheLaden(gDNAnsprueche, mBeschaeftigungNummer, mEintrittsdatum, mUrlaubKalenderjahr,
                                              gProgrammjahr);
    basScrolllisten::ListeVorbereiten(fgrAnsprueche, -1);
    // Row 0 holds the headings, so the first record stands in row 1. The other methods rely on
    // this: Rows() <= 1 means no record, and row 1 is the one the carry-over belongs to.
    for (const auto& z : mAnsprueche.zeilen) {
        QString zeile = basLohn::MitTab(z.jahr);
        // The first four values fill the columns sickness, accident, doctor/authorities and
        // partial pay; the fifth, vacation, closes the row without a tab behind it.
        for (int k = 0; k < 4; ++k)
            zeile += basLohn::BetragMitTab(z.spalten[size_t(k)]);
        zeile += betrag(z.spalten[4]);
        fgrAnsprueche->AddItem(zeile);
    }
    basScrolllisten::ListeAbschliessen(fgrAnsprueche, 1);
    // The employee's entitlements loaded (with his settings): nothing typed yet.
    EingabestandFesthalten();
}

// Reacts to each change of the year text, half-typed years included, so 202 on the way to 2024 is
// processed as well. It first closes what depends on the year, then reopens what the new number
// allows: saving from the first recordable year on, the carry-over for the first listed year,
// deleting for a year in the list.
void frmZeiten::anspruchJahrAendern()
{
    // While the year or the carry-over refuses its text, the other fields stay as they are.
    const auto jahrWert = Feldwert::Ganzzahl(txtAnspruchAb);
    // The carry-over is part of the condition because the steps below empty it, and a refused text
    // must not be lost that way.
    if (!mBereit || !jahrWert || !Feldwert::Angenommen(txtVortrag))
        return;
    // 1.
    chkAnspruecheLoeschen->setChecked(false);
    // With the delete tick cleared just before, nothing chosen for the previous year carries over
    // to the new one.
    txtVortrag->setEnabledFeld(false);
    txtVortrag->setText(QString());
    cmdAnspruecheSpeichern->setEnabled(false);
    // 2.
    const int jahr = int(*jahrWert);
    // Opens the amounts but does not close them again for a smaller year; there, the closed save
    // button is what holds back the entry.
    if (jahr >= Ansprueche::kErstesErfassbaresJahr) {
        for (OrvTextBox* f : {txtKrankheit, txtUnfall, txtArztBehoerden, txtUrlaub, txtTeilentgelt})
            f->setEnabledFeld(true);
        cmdAnspruecheSpeichern->setEnabled(true);
    }
    // 3., 4.
    int gefunden = 0;
    // An empty field also counts as the number 0, which a cell without a number would match.
    // Without this test an empty year could be taken for a stored record.
    const bool jahrGetippt = !txtAnspruchAb->txtText().isEmpty();
    // Ends at the first match and leaves its row number, or 0 for none. With 2022 in row 1 and
    // 2023 in row 2, typing 2023 gives 2: deleting opens, the carry-over stays closed. Typing 2022
    // gives 1 and opens both.
    for (int r = 1; r < fgrAnsprueche->Rows() && !gefunden && jahrGetippt; ++r)
        if (int(vb::Val(fgrAnsprueche->TextMatrix(r, 0))) == jahr)
            gefunden = r;
    if (gefunden == 1) {
        txtVortrag->setText(betrag(mAnsprueche.vortrag));
        txtVortrag->setEnabledFeld(true);
    }
    // Set in both directions, so the box closes again as soon as the text no longer names a stored
    // year.
    chkAnspruecheLoeschen->setEnabled(gefunden > 0);
}

// Completes on leaving the field what anspruchJahrAendern did while typing: without a year the
// amounts are emptied, and the carry-over is opened or closed for the finished year.
void frmZeiten::anspruchJahrVerlassen()
{
    const auto jahrWert = Feldwert::Betrag(txtAnspruchAb);
    if (!mBereit || !jahrWert)
        return;
    const int jahr = int(vb::Int(*jahrWert));
    // Covers an empty field as well as 0: amounts without a year belong to no record.
    if (jahr < 1) {
        // An entitlement its field refuses stays as typed.
        for (OrvTextBox* f : {txtKrankheit, txtUnfall, txtArztBehoerden, txtUrlaub, txtTeilentgelt})
            if (Feldwert::Angenommen(f))
                f->setText(QString());
    } else if (Ansprueche::JahrUnrichtig(jahr, gProgrammjahr, mEintrittsdatum)) {
        // Refused by the window's check before the leave (its Validate).
        return;
    }
    // Also opens the carry-over while the list is empty, which the Change handler does not do: the
    // first record to be entered may bring one. With 2022 in row 1, 2022 opens the field and 2023
    // closes it. The test against 0 keeps a missing year from matching a cell that reads as 0.
    const bool vortrag = fgrAnsprueche->Rows() <= 1 || (jahr != 0 && jahr == int(vb::Val(fgrAnsprueche->TextMatrix(1, 0))));
    txtVortrag->setEnabledFeld(vortrag);
}

// Takes the chosen record into the fields for correcting or deleting. Nothing is stored here; that
// is left to anspruecheSpeichern.
void frmZeiten::anspruecheDoppelklick()
{
    // The stored year takes the place of what the clerk typed: a text the fields refuse stays, and
    // the box names it.
    if (!Feldwert::Pruefen({txtAnspruchAb, txtKrankheit, txtUnfall, txtArztBehoerden, txtTeilentgelt, txtUrlaub, txtVortrag}))
        return;
    txtVortrag->setText(QString());
    txtVortrag->setEnabledFeld(false);
    // With headings alone there is no record to take over; the carry-over is opened and the other
    // fields keep their contents.
    if (fgrAnsprueche->Rows() <= 1) {
        txtVortrag->setEnabledFeld(true);
        return;
    }
    // The current row can be the heading row 0; the first record is taken then.
    const int r = std::max(1, fgrAnsprueche->Row());
    // The year goes in before the carry-over: the handler on its Change empties txtVortrag, so a
    // carry-over set earlier would be lost.
    txtAnspruchAb->setText(fgrAnsprueche->TextMatrix(r, 0));
    txtKrankheit->setText(fgrAnsprueche->TextMatrix(r, 1));
    txtUnfall->setText(fgrAnsprueche->TextMatrix(r, 2));
    txtArztBehoerden->setText(fgrAnsprueche->TextMatrix(r, 3));
    txtTeilentgelt->setText(fgrAnsprueche->TextMatrix(r, 4));
    txtUrlaub->setText(fgrAnsprueche->TextMatrix(r, 5));
    // The carry-over is kept once per employee in mAnsprueche and not per row, hence not read from
    // the grid.
    if (r == 1) {
        txtVortrag->setText(betrag(mAnsprueche.vortrag));
        txtVortrag->setEnabledFeld(true);
    }
    // The year comes from a stored row, so there is a record to delete.
    chkAnspruecheLoeschen->setEnabled(true);
    for (OrvTextBox* f : {txtKrankheit, txtUnfall, txtArztBehoerden, txtTeilentgelt})
        f->setEnabledFeld(true);
    cmdAnspruecheSpeichern->setEnabled(true);
    txtAnspruchAb->setFocus();
}

// Works in a fixed order: check the fields, read them into e, refuse an incomplete entry, then
// save under guard. After a success it loads the list again and empties the fields; after a
// failure the clerk's entry stays for another try. Saving and deleting take the same way and
// differ in e.loeschen alone.
void frmZeiten::anspruecheSpeichern()
{
    // Only a year and entitlements the fields took: a refused text is pointed at, nothing is stored.
    for (OrvTextBox* f : {txtAnspruchAb, txtKrankheit, txtUnfall, txtArztBehoerden, txtUrlaub, txtTeilentgelt, txtVortrag})
        if (!Feldwert::Pruefen(f))
            return;
    Ansprueche::Eingabe e;
    e.beschaeftigungNummer = mBeschaeftigungNummer;
    // The year is handed over as text, unlike the amounts below, which are passed as numbers.
    e.jahr = txtAnspruchAb->txtText();
    // Geprueft presumes that the field was checked before. The loop above does that for the fields
    // read here, so a field added to the entry has to be added there too.
    e.krankheit = Feldwert::Geprueft(Feldwert::Betrag(txtKrankheit), txtKrankheit);
    e.unfall = Feldwert::Geprueft(Feldwert::Betrag(txtUnfall), txtUnfall);
    e.arztBehoerden = Feldwert::Geprueft(Feldwert::Betrag(txtArztBehoerden), txtArztBehoerden);
    e.urlaub = Feldwert::Geprueft(Feldwert::Betrag(txtUrlaub), txtUrlaub);
    e.teilentgelt = Feldwert::Geprueft(Feldwert::Betrag(txtTeilentgelt), txtTeilentgelt);
    e.vortrag = Feldwert::Geprueft(Feldwert::Betrag(txtVortrag), txtVortrag);
    e.loeschen = chkAnspruecheLoeschen->isChecked();
    // 1.
    if (Ansprueche::Unvollstaendig(e)) {
        // Returns before the overviews are marked outdated and the pointer is changed, so neither
        // has to be undone.
        vb::MsgBox(Ansprueche::kNichtVollstaendig, vb::vbExclamation);
        txtKrankheit->setFocus();
        return;
    }
    // 2., 3.
    uebersichtenVeraltet();
    txtAnspruchAb->setFocus();
    // Paired with the call with 0 at the end; a return added between the two would leave the
    // pointer changed.
    basLohn::MauszeigerSetzen(11);
    // 4.
    Ansprueche::Optionen o;
    // The members of o name the second button of a pair, while the first is read, hence the
    // negation. With "Arbeitsjahr" and "in Tagen" checked, both calendar flags and urlaubInStunden
    // are false.
    o.krankheitKalenderjahr = !optArbeitsjahr->isChecked();
    o.urlaubKalenderjahr = !optUrlaubNachArbeitsjahr->isChecked();
    o.urlaubInStunden = !optUrlaubInTagen->isChecked();
    o.anspruch = chkAnspruch->isChecked();
    o.nurArbeitstage = chkNurArbeitstage->isChecked();
    // Declared outside the guarded block and false until the save reports success, so a refusal
    // and an error take the same way below: no loading, no emptying.
    bool gespeichert = false;
    basFehler::Abgesichert(kTitel, [&] {
        Ansprueche::Gespeichert g;
        gespeichert = Ansprueche::AnspruecheSpeichern(mDNNummer, e, o, gProgrammjahr, &g);
        // The window's own copies follow the stored settings and change after a successful save
        // alone; otherwise the window would go on with options that were not stored.
        if (gespeichert) {
            mDNEinstellungen = g.einstellungen;
            mKrankheitKalenderjahr = o.krankheitKalenderjahr;
            // Has to be set before anspruecheLaden, which passes it on when it works out the list;
            // else the new list would still follow the old vacation mode.
            mUrlaubKalenderjahr = o.urlaubKalenderjahr;
        }
    });
    // 5.
    if (gespeichert)
        anspruecheLaden();
    // 6.
    if (gespeichert) {
        // Emptied after loading, not before, so that the saved values stay in view if the save
        // fails.
        for (OrvTextBox* f : {txtAnspruchAb, txtKrankheit, txtTeilentgelt, txtUnfall, txtArztBehoerden, txtUrlaub, txtVortrag})
            f->setText(QString());
        // Recorded a second time: anspruecheLaden did so while the saved values still stood in the
        // fields, and they have just been emptied.
        EingabestandFesthalten();
    }
    // Stands outside the condition so that the pointer is also set back after a save that did not
    // succeed.
    basLohn::MauszeigerSetzen(0);
}
