/*
 * Builds the posting window, loads its start-up state and decides on closing what is kept. The
 * constructor creates the controls first, then connects the areas whose code lies beside this
 * file, and only then loads, so the start-up setters already meet connected handlers. Start-up
 * copies the global settings and firm switches into the controls, shows the user's own mask or
 * else the example, and marks the window ready. Closing runs the other way: it asks about an
 * unsaved mask, then writes the directory and the account and rate pairs back. The member pointers
 * to the controls are the state all areas share.
 */
#include "monthend/Fenster/frmBuchungsbeleg.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {
// One title for the form builder, the window caption and the guarded read of the account and rate
// pairs.
const QString kTitel = QStringLiteral("Löhne und Gehälter buchen");
}

// The order matters: the control pointers are null until steuerelementeAnlegen() has run, and the
// connecting methods as well as laden() work on those controls. laden() comes last so that its
// changes find the connections in place.
frmBuchungsbeleg::frmBuchungsbeleg(QWidget* eltern) : OrvFormular(eltern)
{
    steuerelementeAnlegen();
    setEnterAlsTab(true);
    setHochAlsUmschaltTab(true);
    setEscapeSchliesst(true);
    maskeVerbinden();
    editorVerbinden();
    ausgabeVerbinden();
    belegVerbinden();
    vorgabenVerbinden();
    laden();
}

// Builds the window top to bottom through one Formularaufbau. Reiter and Gruppe open a level that
// Ende closes, so each control lands in whatever is open at its call, and moving a line moves the
// control. After the build come the grid headings, the key filter types and the editor, which need
// the finished controls.
void frmBuchungsbeleg::steuerelementeAnlegen()
{
    Formularaufbau a(this, QStringLiteral("frmBuchungsbeleg"), kTitel);
    // The pages get their index from the order of the Seite calls at this level: mask 0, all
    // employees 1, salaried 2, workers 3, options 4. Other code goes by these numbers, so a page
    // inserted in between shifts them.
    tabBuchen = a.Reiter(QStringLiteral("tabBuchen"));
    a.Seite(QStringLiteral("&Buchungsformular"));
    // A second tab control inside page 0, with its own count: pay types 0, levies 1, take-over 2.
    // Until its Ende further down, Seite adds pages here and not to tabBuchen.
    tabLA = a.Reiter(QStringLiteral("tabLA"));
    a.Seite(QStringLiteral("Lohnarten"));
    // The two masks and the workers' switch above the frame, so the frame's rows hold the grid
    // beside the editor.
    optBuchungsformular = a.Optionsfeld(QStringLiteral("optBuchungsformular"), QStringLiteral("&Ihr Buchungsformular"),
                                        {.hinweis = HinweisNummer(7)});
    optOrvBeispiel = a.Optionsfeld(QStringLiteral("optOrvBeispiel"), QStringLiteral("Orv-Beispiele"), {.hinweis = HinweisNummer(8)});
    chkArbeiter = a.Kontrollkaestchen(QStringLiteral("chkArbeiter"), QStringLiteral("Arbeiter"), {.sichtbar = false});
    fraBuchungsformular = a.Gruppe(QStringLiteral("fraBuchungsformular"), QString());
    // The last, untitled column has width 0: it holds data for the code and is not seen by the
    // user. The other grids built here end in the same way.
    fgrLohnarten = a.Gitter(QStringLiteral("fgrLohnarten"), {{QStringLiteral("Nr.:"), 450},
                                                            {QStringLiteral("Buchungstext:"), 2300},
                                                            {QStringLiteral("Kto.Nr.:"), 800},
                                                            {QStringLiteral("S/H"), 450},
                                                            {QStringLiteral("Lohnart(en):"), 2400},
                                                            {QString(), 0}});
    cmdSpeichern = a.Knopf(QStringLiteral("cmdSpeichern"), QStringLiteral("Formular &speichern"), {.hinweis = HinweisNummer(4)});
    // Object names keep their umlauts while the members spell them out (cmdListeLöschen,
    // cmdListeLoeschen). A lookup by object name has to use the umlaut form.
    cmdListeLoeschen = a.Knopf(QStringLiteral("cmdListeLöschen"), QStringLiteral("ganze Liste &löschen"),
                               {.aktiviert = false, .hinweis = HinweisNummer(3)});
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraEditor"), QString());
    fraBuchungenDefinieren = a.Gruppe(QStringLiteral("fraBuchungenDefinieren"), QStringLiteral("Buchungen definieren: "));
    // The fields add the colon to their captions.
    txtLohnart = a.Feld(QStringLiteral("txtLohnart"), QStringLiteral("Nr."), vbEingabeNurZiffern, 2);
    txtBuchungstext = a.Feld(QStringLiteral("txtBuchungstext"), QStringLiteral("Buchungstext"), vbEingabeNormal, 20,
                             {.aktiviert = false});
    txtKontonummer = a.Feld(QStringLiteral("txtKontonummer"), QStringLiteral("Kto.Nr."), vbEingabeNurZiffern, 6, {.aktiviert = false});
    txtSollHaben = a.Feld(QStringLiteral("txtSollHaben"), QStringLiteral("S / H?"), vbEingabeNormal, 1, {.aktiviert = false});
    {
        // The sixteen pay-type fields in four rows of four.
        auto* felder = new QWidget(this);
        auto* raster = new QGridLayout(felder);
        raster->setContentsMargins(0, 0, 0, 0);
        raster->setSpacing(2);
        // These fields are made by hand and not through the builder, so name, input format and
        // length are set here. Names count from 1, the array and the raster from 0: i = 6 gives
        // "txtLohnart7" in row 1, column 2, kept in slot 6.
        for (int i = 0; i < Buchungsmaske::kLohnartfelder; ++i) {
            auto* f = new OrvTextBox(felder);
            f->setObjectName(QStringLiteral("txtLohnart%1").arg(i + 1));
            Feldwert::NameSetzen(f, QStringLiteral("Lohnart %1").arg(i + 1));
            f->setEingabeFormat(vbEingabeNurZiffern);
            f->setMaxLength(3);
            f->setMinimumWidth(44);
            raster->addWidget(f, i / 4, i % 4);
            txtLohnartN[size_t(i)] = f;
        }
        // Hands the whole raster to the builder as one captioned control, so the sixteen fields
        // take a single place in the group.
        a.Steuerelement(felder, QStringLiteral("fraLohnartfelder"), QStringLiteral("Lohnarten:"));
    }
    cmdVormerken = a.Knopf(QStringLiteral("cmdVormerken"), QStringLiteral("&Vormerken"), {.aktiviert = false});
    cmdLoeschen = a.Knopf(QStringLiteral("cmdLöschen"), QStringLiteral("&Löschen"), {.aktiviert = false});
    a.Ende();
    fraLohnarten = a.Gruppe(QStringLiteral("fraLohnarten"), QStringLiteral("Lohnarten: "));
    optLohnarten0 = a.Optionsfeld(QStringLiteral("optLohnarten0"), QStringLiteral("1&00 -125"), {.wert = true, .hinweis = HinweisNummer(9)});
    optLohnarten1 = a.Optionsfeld(QStringLiteral("optLohnarten1"), QStringLiteral("&1 - 59"), {.hinweis = HinweisNummer(10)});
    optLohnarten2 = a.Optionsfeld(QStringLiteral("optLohnarten2"), QStringLiteral("&Einbehalte"), {.hinweis = HinweisNummer(11)});
    fgrLohnarten2 = a.Gitter(QStringLiteral("fgrLohnarten2"),
                             {{QStringLiteral("Nr:"), 600}, {QStringLiteral("Bezeichnung:"), 2800}, {QString(), 0}});
    a.Ende();
    a.Ende();  // fraEditor
    a.Ende();  // fraBuchungsformular
    a.Seite(QStringLiteral("Lohnabh. Abgaben"));
    // Second pair of the own form/example choice, for the levy page. It is separate from the pair
    // on the pay-type page, so code that switches the mask has to set both, as laden() does.
    optBuchungsformular2 = a.Optionsfeld(QStringLiteral("optBuchungsformular2"), QStringLiteral("Ihr Buchungsformular"));
    optOrvBeispiel2 = a.Optionsfeld(QStringLiteral("optOrvBeispiel2"), QStringLiteral("Orv-Beispiele"));
    fgrLA = a.Gitter(QStringLiteral("fgrLA"), {{QStringLiteral("Buchungstext:"), 3000},
                                              {QStringLiteral("Kto.Nr. Soll"), 1300},
                                              {QStringLiteral("Kto.Nr.Haben"), 1300},
                                              {QString(), 0}});
    cmdSpeichernLA = a.Knopf(QStringLiteral("cmdSpeichernLA"), QStringLiteral("&Speichern"));
    a.Seite(QStringLiteral("Buchungsliste übernehmen"));
    fraOrvBeispieleUebernehmen = a.Gruppe(QStringLiteral("fraOrvBeispieleÜbernehmen"), QStringLiteral("Orv-Beispiele übernehmen"));
    cmdOrvBeispieleUebernehmen = a.Knopf(QStringLiteral("cmdOrvBeispieleÜbernehmen"), QStringLiteral("Beispiel &übernehmen"));
    a.Ende();
    a.Gruppe(QStringLiteral("fraBuchungslisteÜbernehmen"), QStringLiteral("Buchungsliste aus anderem Ordner übernehmen:"));
    txtOrdner = a.Feld(QStringLiteral("txtOrdner"), QStringLiteral("Ordner Nr."), vbEingabeNormal, 3);
    cmdUebernehmen = a.Knopf(QStringLiteral("cmdÜbernehmen"), QStringLiteral("Übernehmen"), {.aktiviert = false});
    a.Ende();
    a.Ende();  // tabLA
    // The three voucher pages get no controls of their own. The output frame and the voucher grids
    // are created after tabBuchen is closed, outside the pages, so a single set serves all three.
    a.Seite(QStringLiteral("&Alle DN"));
    a.Seite(QStringLiteral("Nur A&ngestellte"));
    a.Seite(QStringLiteral("Nur A&rbeiter"));
    a.Seite(QStringLiteral("&Vorgaben"));
    fraVorgaben = a.Gruppe(QStringLiteral("fraVorgaben"), QStringLiteral("Vorgaben Datenausgabe: "));
    chkKostenstellenGesamt = a.Kontrollkaestchen(QStringLiteral("chkKostenstellenGesamt"),
                                                 QStringLiteral("Buchungsbeleg nach Kostenstellen gesamt"), {.sichtbar = false});
    chkZweiterBuchungsbeleg = a.Kontrollkaestchen(QStringLiteral("chkZweiterBuchungsbeleg"),
                                                  QStringLiteral("Getrennte Buchungsbelege für Angestellte und Arbeiter ermöglichen"));
    chkKostenstellen = a.Kontrollkaestchen(QStringLiteral("chkKostenstellen"),
                                           QStringLiteral("Sie wollen die Buchungsbelege nach Kostenstellen trennen (ev.Freibeträge "
                                                          "DB, DZ, Kommst können nicht berücksichtigt werden)"),
                                           {.sichtbar = false});
    fraKontonummernKostenstellen = a.Gruppe(QStringLiteral("fraKontonummernKostenstellen"), QStringLiteral("Konten mit Steuersatz"),
                                            {.sichtbar = false});
    // Five pairs of account and rate, names counting from 1 and slots from 0. The column break
    // after i = 1 puts pairs 1 and 2 on the left and pairs 3 to 5 on the right.
    for (int i = 0; i < 5; ++i) {
        txtKontonummerKostenstellen[size_t(i)] = a.Feld(QStringLiteral("txtKontonummerKostenstellen%1").arg(i + 1),
                                                        QStringLiteral("Kto.Nr."), vbEingabeNurZiffern, 6);
        txtSteuersatzKostenstellen[size_t(i)] = a.Feld(QStringLiteral("txtSteuersatzKostenstellen%1").arg(i + 1),
                                                       QStringLiteral("Steuersatz"), vbEingabeNurZiffern, 2);
        if (i == 1)
            a.NaechsteSpalte();
    }
    a.Ende();
    a.Bezeichnung(QStringLiteral("lblInformation0"), QStringLiteral("Art Datenausgabe:"));
    // Preselected only until laden() sets the separator from the stored setting.
    optTabulator = a.Optionsfeld(QStringLiteral("optTabulator"), QStringLiteral("Tabulator als Trennzeichen"), {.wert = true});
    // The long explanations break within the window's width.
    a.Bezeichnung(QStringLiteral("lblInformation1"),
                  QStringLiteral("(Buchungstext, Kontonummer, Betrag Soll, Betrag Haben, Chr$(10) Chr$(13)), bei Datenausgabe in "
                                 "Orv-Fibu erforderlich!"))
        ->setWordWrap(true);
    optBeistrich = a.Optionsfeld(QStringLiteral("optBeistrich"), QStringLiteral("Beistrich als Trennzeichen"));
    a.Bezeichnung(QStringLiteral("lblInformation2"), QStringLiteral("wie zuvor, jedoch Beistrich als Trennzeichen"));
    optFixeDatensatzlaenge = a.Optionsfeld(QStringLiteral("optFixeDatensatzlänge"), QStringLiteral("Kein Trennzeichen, fixe Datensatzlängen:"));
    // The lengths named in the text add up to the stated total: 20 + 4 + 13 + 13 + 2 = 52. Whoever
    // changes one of them has to change the sum too.
    a.Bezeichnung(QStringLiteral("lblInformation3"),
                  QStringLiteral("Buchungstext: 20 Bytes, Kontonummer: 4 Bytes, Betrag Soll: 13 Bytes (mit Nullen aufgefüllt), "
                                 "Betrag Haben: 13 Bytes (mit Nullen aufgefüllt), Satzabschluß: 2 Bytes (Chr$(10), Chr$(13)), "
                                 "Gesamte Datensatzlänge: 52 Bytes"))
        ->setWordWrap(true);
    a.Ende();
    a.Ende();  // tabBuchen
    // Built hidden, since the window opens on the mask page, where no voucher is shown.
    fra = a.Gruppe(QStringLiteral("fra"), QStringLiteral("Buchungsbeleg alle Dienstnehmer:"), {.sichtbar = false});
    cmdZahlbetragsliste = a.Knopf(QStringLiteral("cmdZahlbetragsliste"), QStringLiteral("Zahlbetragsliste"), {.sichtbar = false});
    txtBetrieb = a.Feld(QStringLiteral("txtBetrieb"), QStringLiteral("nur Betrieb Nr."), vbEingabeNurZiffern, 2);
    txtKostenstelle = a.Feld(QStringLiteral("txtKostenstelle"), QStringLiteral("Kostenstelle"), vbEingabeNurZiffern, 4,
                             {.sichtbar = false});
    txtVerzeichnis = a.Feld(QStringLiteral("txtVerzeichnis"), QStringLiteral("Verzeichnis"), vbEingabeNormal, 100);
    txtDateiname = a.Feld(QStringLiteral("txtDateiname"), QStringLiteral("Dateiname"), vbEingabeNormal, 35);
    a.NaechsteSpalte();
    cmdLaufwerkVerzeichnis = a.Knopf(QStringLiteral("cmdLaufwerkVerzeichnis"), QStringLiteral("&Verzeichnis ändern"));
    cmdBuchen = a.Knopf(QStringLiteral("cmdBuchen"), QStringLiteral("Da&ten ausgeben"), {.aktiviert = false, .hinweis = HinweisNummer(1)});
    cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("Buchungsbeleg &drucken"), {.hinweis = HinweisNummer(2)});
    a.Ende();
    fgrBuchen = a.Gitter(QStringLiteral("fgrBuchen"), {{QStringLiteral("Buchungstext:"), 3800},
                                                      {QStringLiteral("Kto.Nr."), 1000},
                                                      {QStringLiteral("Betrag Soll"), 1700},
                                                      {QStringLiteral("Betrag Haben"), 1700},
                                                      {QString(), 0}});
    fgrKostenstellenGesamt = a.Gitter(QStringLiteral("fgrKostenstellenGesamt"), {{QStringLiteral("Buchungstext:"), 2600},
                                                                                {QStringLiteral("Kto.Nr."), 1000},
                                                                                {QStringLiteral("Betrag Soll"), 1500},
                                                                                {QStringLiteral("Betrag Haben"), 1500},
                                                                                {QStringLiteral("Kost."), 700},
                                                                                {QStringLiteral("Betrag"), 1500},
                                                                                {QString(), 0}},
                                      {.sichtbar = false});
    lblFreibetraege = a.Bezeichnung(QStringLiteral("lblFreibeträge"),
                                    QStringLiteral("Freibeträge DB, DZ, Kommunalsteuer können nur bei BETRIEBSÜBERSCHREITENDER "
                                                   "WIEDERGABE und unter \"Alle DN\" berücksichtigt werden."),
                                    {.sichtbar = false});
    a.Hilfebox();
    a.Fertig();
    setMonatsgebunden(true);  // its content belongs to the payroll month
    // Its grids ask for little room and its wide rows show only on later tabs: the window opens at
    // the size it was designed for, which the main window's area still bounds.
    resize(size().expandedTo(QSize(960, 640)));
    setWindowTitle(kTitel);
    lblFreibetraege->setWordWrap(true);

    // The headings with their alignment; the widths stay those of the rows above.
    for (vb::FlexGrid* g : {fgrBuchen, fgrKostenstellenGesamt}) {
        // A FlexGrid format string brings column widths along with headings and alignment, so the
        // widths given at creation are read out first and written back afterwards.
        std::vector<double> breiten;
        for (int c = 0; c < g->Cols(); ++c)
            breiten.push_back(g->ColWidth(c));
        g->setFormatString(g == fgrBuchen ? Buchungsbeleg::BuchenFormat() : Buchungsbeleg::KostenstellenGesamtFormat());
        // The column count is put back as well, before the widths: the format string can leave a
        // different number of columns, and the loop below addresses every saved one.
        g->setCols(int(breiten.size()));
        for (int c = 0; c < int(breiten.size()); ++c)
            g->setColWidth(c, breiten[size_t(c)]);
    }
    // The visible columns and the hidden row code.
    fgrBuchen->setCols(5);
    // Columns count from 0, so the last of five is column 4 and the last of seven, below, is
    // column 6. Width 0 hides the code from view but leaves it readable in the cell.
    fgrBuchen->setColWidth(4, 0);
    fgrKostenstellenGesamt->setCols(7);
    fgrKostenstellenGesamt->setColWidth(6, 0);

    // Field types of the key filter.
    auto typ = [](OrvTextBox* f, const char* t) {
        // The type is stored before the filter is attached, so it is there from the filter's first
        // look at the field.
        f->setProperty("Tag", QString::fromLatin1(t));
        basNET::FilterEinhaengen(f);
    };
    typ(txtBetrieb, "Betrieb");
    typ(txtDateiname, "Dateiname");
    // These two fields only carry their type; unlike the others here, they do not get the basNET
    // filter at this point.
    txtVerzeichnis->setProperty("Tag", QStringLiteral("Verz"));
    txtKostenstelle->setProperty("Tag", QStringLiteral("Z"));
    typ(txtLohnart, "Z79");
    typ(txtBuchungstext, "G");
    typ(txtKontonummer, "Z");
    typ(txtSollHaben, "Nur:SH");
    for (OrvTextBox* f : txtLohnartN)
        typ(f, "Z211");
    // Has to run within the build: editorVerbinden(), called later by the constructor, relies on
    // what is created here.
    editorAnlegen();
    for (int i = 0; i < 5; ++i) {
        typ(txtKontonummerKostenstellen[size_t(i)], "Z");
        typ(txtSteuersatzKostenstellen[size_t(i)], "Z");
    }
}

// Brings the controls to their start-up state. m_bereit is 0 throughout and becomes 1 only near
// the end, which marks changes made in between as the program's and not the user's.
void frmBuchungsbeleg::laden()
{
    m_bereit = 0;
    gVerzeichnisAufrufer = 1;
    // Paired with the call at the end of the method. An early return added in between would leave
    // this pointer showing and m_bereit at 0.
    basLohn::MauszeigerSetzen(11);
    tabLA->setCurrentIndex(0);
    txtVerzeichnis->setText(gVerzeichnisse[basHardwareinformationen::kVerzBuchung]);
    tabBuchen->setCurrentIndex(0);

    // toInt() gives 0 for empty or non-numeric text, so a missing setting ends at the tab
    // separator. " 2 " is trimmed to 2 and selects the fixed record length.
    const int trenner = gDivDaten[10].trimmed().toInt();
    if (trenner == 1)
        optBeistrich->setChecked(true);
    else if (trenner == 2)
        optFixeDatensatzlaenge->setChecked(true);
    else
        optTabulator->setChecked(true);

    // Only a leading "1" shows the button; an empty entry leaves it hidden.
    cmdZahlbetragsliste->setVisible(gSonderversion[1].startsWith(u'1'));
    const QString& e = gFirmenEinstellungen[1];
    // Without this switch both cost centre boxes stay hidden as built and their handlers are not
    // called here. The separate voucher for workers, further down, does not depend on it.
    if (basLohn::SchalterAnStelle(e, Buchungsvorgaben::kStelleMitKostenstellen)) {
        chkKostenstellen->setVisible(true);
        chkKostenstellen->setChecked(basLohn::SchalterAnStelle(e, Buchungsvorgaben::kStelleEineKostenstelle));
        chkKostenstellenGesamt->setVisible(true);
        chkKostenstellenGesamt->setChecked(basLohn::SchalterAnStelle(e, Buchungsvorgaben::kStelleKostenstellenGesamt));
        // Called directly because setChecked() emits no toggled signal when the state stays the
        // same, and never clicked. Without the call, a box that was already right would leave its
        // dependent controls unadjusted.
        chkKostenstellenGesamtKlick();
        if (chkKostenstellen->isChecked())
            chkKostenstellenKlick();
    }
    chkZweiterBuchungsbeleg->setChecked(basLohn::SchalterAnStelle(e, Buchungsvorgaben::kStelleZweiterBeleg));
    chkZweiterBuchungsbelegKlick();

    basFehler::Abgesichert(kTitel, [this] {
        // The raw text is kept beside the fields as the record of what is stored; the split pairs
        // then fill both arrays under the same index.
        m_kostenstellenGespeichert = Buchungsvorgaben::KostenstellenTextLesen();
        const auto paare = Buchungsvorgaben::KostenstellenAusText(m_kostenstellenGespeichert);
        for (size_t i = 0; i < 5; ++i) {
            txtKontonummerKostenstellen[i]->setText(paare[i].konto);
            txtSteuersatzKostenstellen[i]->setText(paare[i].satz);
        }
    });

    HinweisZeigen(6);
    // The user's own form is tried first, on both pages. Only if m_maskeVorhanden is still false
    // after optBuchungsformularKlick() do both pairs move to the example, so the test must stay
    // behind that call.
    optBuchungsformular->setChecked(true);
    optBuchungsformular2->setChecked(true);
    optBuchungsformularKlick();
    if (!m_maskeVorhanden) {
        optOrvBeispiel->setChecked(true);
        optOrvBeispiel2->setChecked(true);
        optOrvBeispielKlick();
    }
    if (!basFirmenstammdaten::MehrereBetriebe()) {
        // A firm with a single establishment has nothing to filter by, so the field goes, and with
        // it the note on allowances across establishments.
        Feldwert::Verbergen(txtBetrieb, true);
        lblFreibetraege->setVisible(false);
    }
    // Matches the page selected above, so the next tab change starts from the right previous page;
    // gitterZeigen() follows once this is set.
    m_letzterReiter = 0;
    gitterZeigen();
    LohnartenlisteFuellen(1);
    // The sixteen pay-type fields start locked, in line with the line editor's disabled fields.
    LohnartfelderFreigeben(false);
    m_bereit = 1;
    basLohn::MauszeigerSetzen(0);
}

// Closes only when every check passes; each refusal ignores the event and returns before the base
// class sees it. The steps run in the order mask, directory, pairs, and what an earlier step has
// stored is not undone by a later refusal.
void frmBuchungsbeleg::closeEvent(QCloseEvent* e)
{
    // A mask typed but not saved with "Formular speichern" is not dropped without a question:
    // Yes saves it (a refused check keeps the window), No discards it, Cancel keeps the window.
    if (!m_maskeFreigegeben && !ungespeicherteMaskeKlaeren(true)) {
        e->ignore();
        return;
    }
    // A directory its field does not take is not remembered: the one before stays.
    if (Feldwert::Angenommen(txtVerzeichnis) && txtVerzeichnis->txtText() != gVerzeichnisse[basHardwareinformationen::kVerzBuchung]) {
        // Reached only when the text is accepted and differs from the remembered one, so closing
        // without a change writes no settings.
        gVerzeichnisse[basHardwareinformationen::kVerzBuchung] = txtVerzeichnis->txtText();
        basHardwareinformationen::EinstellungenSpeichern();
    }
    // On refusal the window stays open on the options page with the focus on the field concerned.
    // A directory saved just above remains saved.
    if (!KostenstellenKontenSpeichern()) {
        e->ignore();
        return;
    }
    OrvFormular::closeEvent(e);
}
