// The page "Datenübernahme" of the times window: choosing the interface file, reading it, checking
// every line and taking the good ones over into `Zeiten`; on its second page the field assignment,
// the two options and the pay-type mapping with its input strip. The rules, the file and every
// write are in masterdata/Zeitenimport; the page shows and collects.
#include "masterdata/Fenster/frmZeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Zeitenimport.h"
#include "masterdata/basLohnarten.h"
#include "platform/Fehler.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Looks the widget up by object name at any depth below w and gives null when name or type does
// not match. The callers use the result unchecked, so a name changed in seiteDatenuebernahme must
// be changed at each lookup too.
template <class T>
T* kind(const QWidget* w, const char* name)
{
    // Several object names hold umlauts, so the bytes are read as UTF-8 to match the
    // QStringLiteral names set when the page is built.
    return w->findChild<T*>(QString::fromUtf8(name));
}

// The order is a contract: position i here is position i in mImportVorgaben.felder, in the
// captions of seiteDatenuebernahme, and in the parts between plus signs of the stored settings
// text.
const char* const kFeldboxen[5] = {"txtFeldDNNummer", "txtFeldVonTag", "txtFeldBisTag", "txtFeldLohnart", "txtFeldMenge"};

// The import month of the box: 1 to 12, else 0 (also while the box refuses its text, as after
// its own check refused a month outside the year).
int importMonat(const OrvTextBox* f)
{
    // The text is empty as an optional while the box refuses its input, which is different from an
    // empty string.
    const auto text = Feldwert::Text(f);
    if (!text)
        return 0;
    // The box has no key filter: a number beyond the runtime's range is no month either.
    double v = 0;
    try {
        v = vb::Val(*text);
    } catch (const std::exception&) {
        return 0;
    }
    // The comparison with floor drops fractions: 3 gives 3, while 2.5, 0 and 13 all give 0.
    return v >= 1 && v <= 12 && v == std::floor(v) ? int(v) : 0;
}

// A field number of the assignment (0 to 255, else 0); both actions checked the boxes before.
int feldnummer(const OrvTextBox* f)
{
    const qint64 v = Feldwert::Geprueft(Feldwert::Ganzzahl(f), f);
    // 0 stands for "not assigned": 7 stays 7, while -1 or 256 becomes 0, which importFelderLesen
    // then reports as a missing assignment.
    return v >= 0 && v <= 255 ? int(v) : 0;
}

// Row 0 is the heading and stays. This is why the tests for data in this page ask for Rows() > 1
// and the loops start at row 1.
void gitterLeeren(vb::FlexGrid* g) { g->setRows(1); }

} // namespace

// Builds both inner pages from top to bottom and connects the signals last. The object names given
// here are the link to all later lookups through kind.
void frmZeiten::seiteDatenuebernahme(Formularaufbau& a)
{
    using S = Formularaufbau::Spalte;
    using O = Formularaufbau::Optionen;
    a.Seite(QStringLiteral("Datenübernahme"));
    a.Gruppe(QStringLiteral("fraÜbernahme"), QString());
    // Kept as a member because datenuebernahmeVerbinden needs the inner tab's page change to show
    // the hint and place the input strip.
    tabDatenuebernahme = a.Reiter(QStringLiteral("tabDatenübernahme"));
    a.Seite(QStringLiteral("Zeiten/Lohnarten übernehmen"));
    a.Gruppe(QStringLiteral("fraDatenübernahme"), QString());
    a.Feld(QStringLiteral("txtMonatDatenübernahme"), QStringLiteral("Monat"), vbEingabeNormal, 11);
    // A path box of 100 characters would make the window wider than the screen.
    a.Feld(QStringLiteral("txtDatei"), QStringLiteral("Verzeichnis und Name der Schnittstellen-Datei"), vbEingabeNormal, 100)
        ->setMaximumWidth(560);
    a.Knopf(QStringLiteral("cmdVerzeichnisUndDateiSuchen"), QStringLiteral("&Datei suchen..."));
    a.Knopf(QStringLiteral("cmdDatenEinlesen"), QStringLiteral("Daten einlesen"));
    // Checking and taking over start switched off. importEinlesen enables the check once rows are
    // there, and importPruefen enables the takeover once lines have been checked.
    a.Knopf(QStringLiteral("cmdDatenPrüfenUndÜbernehmen"), QStringLiteral("Daten &prüfen"), O{.aktiviert = false});
    a.Knopf(QStringLiteral("cmdÜbernehmen"), QStringLiteral("&In Ordnung, übernehmen!"), O{.aktiviert = false});
    // Stays hidden until importPruefen finds a faulty line; ticking it is then what releases the
    // takeover button.
    a.Kontrollkaestchen(QStringLiteral("chkFehlerhafteZeilen"), QStringLiteral("Fehlerhafte Zeilen nicht übernehmen"),
                        O{.sichtbar = false});
    // importFelderLesen shows this hint when at least one of the five field numbers is 0, and
    // saving the settings hides it.
    a.Bezeichnung(QStringLiteral("lblZuordnung"), QStringLiteral("Zuordnung im nächsten Register noch nicht eingetragen!"),
                  O{.sichtbar = false});
    a.Bezeichnung(QStringLiteral("lblInfoDatenübernahme0"), QString())->setWordWrap(true);
    a.Bezeichnung(QStringLiteral("lblFehlerBedeutung"), QStringLiteral("Bedeutung allfälliger Fehler:"));
    // The codes 1 to 5 follow the order of the five assigned fields: employee number, from day, to
    // day, pay type, quantity.
    a.Bezeichnung(QStringLiteral("lblFehler1"), QStringLiteral("1: DN-Nr. unrichtig oder DN\nausgeschieden"));
    a.Bezeichnung(QStringLiteral("lblFehler2"), QStringLiteral("2: von Tag unrichtig"));
    a.Bezeichnung(QStringLiteral("lblFehler3"), QStringLiteral("3: bis Tag unrichtig"));
    a.Bezeichnung(QStringLiteral("lblFehler4"), QStringLiteral("4: Lohnart unrichtig (nicht angelegt)"));
    a.Bezeichnung(QStringLiteral("lblFehler5"), QStringLiteral("5: Menge fehlt oder ist unrichtig"));
    a.Bezeichnung(QStringLiteral("lblFremddatei"), QStringLiteral("Inhalt der Schnittstelle:"));
    // These columns are placeholders: importEinlesen sets the column count, headings and widths
    // anew from the file it reads.
    a.Gitter(QStringLiteral("fgrFremddatei"), {S{QStringLiteral("Feld1"), 1000}, S{}});
    a.Bezeichnung(QStringLiteral("lblDatenübernahme"), QStringLiteral("Übernommen werden folgende Daten: "));
    a.Gitter(QStringLiteral("fgrDatenübernahme"),
             {{QStringLiteral("Dienstnehmer:"), 2200}, {QStringLiteral("v.Tg:"), 500}, {QStringLiteral("b.Tg:"), 500},
              {QStringLiteral("Lohnart"), 2200}, {QStringLiteral("Menge:"), 1000}, {QStringLiteral("Fehler:"), 1000}, {}});
    a.Ende();
    a.Seite(QStringLiteral("Vorgaben / Informationen"));
    a.Gruppe(QStringLiteral("fraDatenübernahmeVorgaben"), QString());
    a.Bezeichnung(QStringLiteral("lblBenoetigt"),
                  QStringLiteral("Folgende Daten werden benötigt und befinden sich in der Schnittstelle in"))
        ->setWordWrap(true);
    a.Bezeichnung(QStringLiteral("lblFeldNr"), QStringLiteral("Feld-Nr.:"));
    // Paired by index with kFeldboxen, so both arrays must be reordered together or a caption
    // would stand at the wrong box.
    const char* const beschriftungen[5] = {"DN-Nummer", "von Tag in", "bis Tag", "Lohnart-Nr.", "Menge in"};
    for (int i = 0; i < 5; ++i)
        a.Feld(QString::fromUtf8(kFeldboxen[i]), QString::fromUtf8(beschriftungen[i]), vbEingabeNormal, 2,
               O{.tag = QStringLiteral("Z")});
    a.Kontrollkaestchen(QStringLiteral("chkInfozeile"), QStringLiteral("1.Datenzeile ist Info-Zeile"), O{.wert = true});
    a.Kontrollkaestchen(QStringLiteral("chkOhneKomma"), QStringLiteral("Menge ohne Kommazeichen (durch 100 dividieren)"),
                        O{.wert = true});
    a.Bezeichnung(QStringLiteral("lblZuordnen"), QStringLiteral("Lohnarten zuordnen: "));
    auto* zuordnen = a.Gitter(QStringLiteral("fgrZuordnen"), {S{}, S{}});
    // The heading text defines three columns: pay type, number in the interface, flag. The input
    // strip and importVorgabenSpeichern address them by the fixed indexes 0, 1 and 2.
    zuordnen->setFormatString(QStringLiteral("<Lohnart:                             |^In Schnittstelle unter Nr.:  |^Abr.   |"));
    // Enabled by the first change the user makes; changes made while mBereit is 0 do not count.
    a.Knopf(QStringLiteral("cmdLohnartenDatenübernahme"), QStringLiteral("Speichern"), O{.aktiviert = false});
    // The input strip laid over the mapping grid's current row.
    auto* pic = new QWidget(zuordnen->parentWidget());
    // The strip is a sibling of the grid, not its child, so zuordnungEingabeSetzen has to add the
    // grid's own position when it moves the strip over a cell.
    pic->setObjectName(QStringLiteral("pic"));
    // Each field named by its column, as a box about a cell of the grid names it.
    const struct {
        const char* name;
        const char* typ;
        const char* spalte;
    } strip[] = {{"txtNummer", "Z255", "In Schnittstelle unter Nr."}, {"txtAbr", "Nur:JN", "Abr."}, {"txtSteuerung", "", "Ende der Zeile"}};
    int x = 0;
    for (const auto& [name, typ, spalte] : strip) {
        auto* f = new OrvTextBox(pic);
        f->setObjectName(QString::fromUtf8(name));
        Feldwert::NameSetzen(f, QString::fromUtf8(spalte));
        f->setProperty("Tag", QString::fromUtf8(typ));
        // The view compares the characters; comparing the two plain pointers would compare
        // addresses.
        f->setMaxLength(QByteArrayView(name) == "txtNummer" ? 3 : 1);
        f->setGeometry(x, 0, 60, 22);
        // Each box is 60 wide with a gap of 4, so the boxes start at 0, 64 and 128 and x ends at
        // 192. These are starting sizes; zuordnungEingabeSetzen fits them to the grid columns
        // later.
        x += 64;
    }
    pic->resize(x, 22);
    // Hidden until a row is chosen; zuordnungEingabeSetzen fills, places and shows it.
    pic->hide();
    a.Ende();
    a.Ende();
    a.Ende();
    // Must come after the last widget is created, because the connections look the widgets up by
    // name and a missing one would be a null pointer.
    datenuebernahmeVerbinden();
    // The last page: every print button of the window exists now.
    druckenVerbinden();
}

// Wires the page once. Handlers that react to changed values test mBereit, so filling the boxes
// from code neither marks the settings as changed nor discards checked lines.
void frmZeiten::datenuebernahmeVerbinden()
{
    auto* monat = kind<OrvTextBox>(this, "txtMonatDatenübernahme");
    // Only a month of 1 to 12 can be paid: anything else keeps the focus.
    connect(monat, &OrvTextBox::Validate, this, [monat](bool& abbrechen) { abbrechen = importMonat(monat) == 0; });
    // The takeover button names its target month, so month 3 gives "in Monat 03". The caption
    // follows on leaving the box, not with each key.
    connect(monat, &OrvTextBox::LostFocus, this, [this, monat] {
        kind<QPushButton>(this, "cmdÜbernehmen")
            ->setText(QStringLiteral("&In Ordnung, in Monat ") + vb::Format(double(importMonat(monat)), QStringLiteral("00"))
                      + QStringLiteral(" übernehmen!"));
    });
    for (const char* name : kFeldboxen) {
        OrvTextBox* f = kind<OrvTextBox>(this, name);
        basNET::FilterEinhaengen(f);
        // The pointer is captured by value, since f is a new variable in each pass of the loop and
        // a reference to it would dangle when the signal arrives.
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
        connect(f, &OrvTextBox::Change, this, [this] {
            if (mBereit)
                kind<QPushButton>(this, "cmdLohnartenDatenübernahme")->setEnabled(true);
        });
    }
    connect(kind<QPushButton>(this, "cmdVerzeichnisUndDateiSuchen"), &QPushButton::clicked, this, &frmZeiten::importDateiSuchen);
    connect(kind<QPushButton>(this, "cmdDatenEinlesen"), &QPushButton::clicked, this, &frmZeiten::importEinlesen);
    connect(kind<QPushButton>(this, "cmdDatenPrüfenUndÜbernehmen"), &QPushButton::clicked, this, &frmZeiten::importPruefen);
    connect(kind<QPushButton>(this, "cmdÜbernehmen"), &QPushButton::clicked, this, &frmZeiten::importUebernehmen);
    connect(kind<QPushButton>(this, "cmdLohnartenDatenübernahme"), &QPushButton::clicked, this,
            &frmZeiten::importVorgabenSpeichern);
    // The signal clicked comes from the user, not from setChecked, so resetting the box after a
    // takeover does not run this handler.
    connect(kind<QCheckBox>(this, "chkFehlerhafteZeilen"), &QCheckBox::clicked, this, [this](bool an) {
        kind<QPushButton>(this, "cmdÜbernehmen")->setEnabled(an);
    });
    connect(kind<QCheckBox>(this, "chkInfozeile"), &QCheckBox::clicked, this, [this] {
        if (!mBereit)
            return;
        // The info line decides how the file is split, so the rows read so far no longer fit and
        // the file must be read again. The grid is emptied before importZuruecksetzen, which
        // derives the state of the check button from the rows left in it.
        gitterLeeren(kind<vb::FlexGrid>(this, "fgrFremddatei"));
        kind<QPushButton>(this, "cmdDatenEinlesen")->setEnabled(true);
        importZuruecksetzen();
    });
    // The rows read stay valid here; just the checked lines are dropped, so the check can be
    // repeated without reading the file again.
    connect(kind<QCheckBox>(this, "chkOhneKomma"), &QCheckBox::clicked, this, &frmZeiten::importZuruecksetzen);
    connect(tabDatenuebernahme, &QTabWidget::currentChanged, this, [this](int tab) {
        if (!mBereit)
            return;
        // The hint number follows the page index: 61 for the first page, 62 for the second.
        HinweisZeigen(uint8_t(61 + tab));
        if (tab == 1) {
            auto* g = kind<vb::FlexGrid>(this, "fgrZuordnen");
            if (g->Rows() > 1) {
                // Entering the second page starts the input at the first mapping row; the argument
                // 0 then keeps that row instead of stepping on.
                g->setRow(1);
                zuordnungEingabeSetzen(0);
            }
        }
    });
    // The input strip of the mapping.
    auto* zuordnen = kind<vb::FlexGrid>(this, "fgrZuordnen");
    auto* nummer = kind<OrvTextBox>(this, "txtNummer");
    auto* abr = kind<OrvTextBox>(this, "txtAbr");
    basNET::FilterEinhaengen(nummer);
    basNET::FilterEinhaengen(abr);
    connect(zuordnen, &vb::FlexGrid::Click, this, [this] { zuordnungEingabeSetzen(0); });
    // This narrow box at the end of the strip takes the focus when the user tabs past the flag,
    // and that moves the strip down to the next row.
    connect(kind<OrvTextBox>(this, "txtSteuerung"), &OrvTextBox::GotFocus, this, [this] { zuordnungEingabeSetzen(1); });
    connect(abr, &OrvTextBox::GotFocus, this, [abr] { basEingabe::FeldMarkieren(abr->Text1()); });
    // A number the strip refuses is not written into the row: the row keeps what it had.
    auto schreiben = [this, zuordnen](int spalte, OrvTextBox* f) {
        // Three cases write nothing: the strip is being filled from code, the heading is the
        // current row, or the box refuses its text.
        if (!mBereit || zuordnen->Row() < 1 || !Feldwert::Angenommen(f))
            return;
        kind<QPushButton>(this, "cmdLohnartenDatenübernahme")->setEnabled(true);
        zuordnen->setTextMatrix(zuordnen->Row(), spalte, f->txtText());
    };
    connect(nummer, &OrvTextBox::Change, this, [schreiben, nummer] { schreiben(1, nummer); });
    // A refused number confirmed by leaving the strip changes no text: it is written on leaving.
    connect(nummer, &OrvTextBox::LostFocus, this, [schreiben, nummer, zuordnen] {
        // The comparison with the cell keeps a mere passing through the box from switching the
        // save button on.
        if (zuordnen->Row() >= 1 && Feldwert::Angenommen(nummer) && zuordnen->TextMatrix(zuordnen->Row(), 1) != nummer->txtText())
            schreiben(1, nummer);
    });
    connect(abr, &OrvTextBox::Change, this, [schreiben, abr] { schreiben(2, abr); });
    connect(nummer, &OrvTextBox::KeyDown, this, [this](int& taste, int&) {
        if (taste == vb::vbKeyUp || taste == vb::vbKeyDown) {
            // Up asks for direction 2 and down for direction 1. Setting the key to 0 afterwards
            // consumes it, so the box does not act on it as well.
            zuordnungEingabeSetzen(taste == vb::vbKeyUp ? 2 : 1);
            taste = 0;
        }
    });
}

// Fills the page with the month, the last path, the stored settings and the mapping rows. The work
// is done once per window, so what the user has typed is not overwritten when the page is opened
// again.
void frmZeiten::DatenuebernahmeVorbereiten()
{
    if (mUebernahmeVorbereitet)
        return;
    basLohn::MauszeigerSetzen(11);
    // The former value is put back at the end rather than a fixed one, so a call made while the
    // window itself is still being set up does not declare it ready too early.
    const uint8_t bereit = mBereit;
    mBereit = 0;
    // 3. A month its field refuses is no month to import into: the window's month stands instead.
    // An import month its own box refuses stays as typed, with the caption it had.
    const std::optional<QString> feldmonat = Feldwert::Text(txtMonat);
    // When the month field refuses its text, the fallback is mMonat with two digits, for instance
    // 03.
    const QString monatText = feldmonat ? *feldmonat : vb::Format(mMonat, QStringLiteral("00"));

    auto* monat = kind<OrvTextBox>(this, "txtMonatDatenübernahme");
    if (Feldwert::Angenommen(monat)) {
        monat->setText(monatText);
        kind<QPushButton>(this, "cmdÜbernehmen")
            ->setText(QStringLiteral("&In Ordnung, in Monat ") + vb::Format(vb::Val(monatText), QStringLiteral("00"))
                      + QStringLiteral(" übernehmen!"));
    }
    // 4.
    kind<QLabel>(this, "lblInfoDatenübernahme0")
        ->setText(QStringLiteral("Orv-Lohn kann die erforderlichen Daten aus verschiedenen Schnittstellendateien "
                                 "übernehmen. Voraussetzung")
                  + QStringLiteral(" ist lediglich das Vorhandensein der entsprechenden Felder, die mit Tab, Beistrich "
                                   "oder Strichpunkt getrennt und die Datenzeilen durch chr$(13) chr$(10) ")
                  + QStringLiteral(" abgeschlossen sein müssen. Weitere Informationen erhalten Sie über die "
                                   "Programmbeschreibung."));
    // 5.
    kind<OrvTextBox>(this, "txtDatei")->setText(gVerzeichnisse[basHardwareinformationen::kVerzZeitenImport]);
    // 6.
    QString text;
    // A failed read leaves text empty. The call returns all the same, so the rest of the page is
    // still built from whatever VorgabenLesen makes of an empty text.
    basFehler::Abgesichert(QStringLiteral("Datenübernahme"), [&] {
        Datenbank db(gVerbindungOrdnerDB);
        text = Zeitenimport::VorgabenTextLesen(db);
    });
    mUebernahmeVorbereitet = -1;
    // 7.
    mImportVorgaben = Zeitenimport::VorgabenLesen(text);
    // A shorter text counts as no stored settings, and the five boxes and both check marks keep
    // the values they were built with.
    if (text.size() > 5) {
        // The part before the first # holds the five field numbers, separated by plus signs. A
        // number above 0 is shown as parsed; otherwise the stored characters are shown, cut to the
        // two the box can hold.
        const QStringList e0 = text.section(u'#', 0, 0).split(u'+');
        for (int i = 0; i < 5; ++i)
            kind<OrvTextBox>(this, kFeldboxen[i])->setText(mImportVorgaben.felder[size_t(i)] > 0
                                                                ? QString::number(mImportVorgaben.felder[size_t(i)])
                                                                : e0.value(i).left(2));
        kind<QCheckBox>(this, "chkInfozeile")->setChecked(mImportVorgaben.infozeile);
        kind<QCheckBox>(this, "chkOhneKomma")->setChecked(mImportVorgaben.ohneKomma);
    }
    // 8.
    auto* g = kind<vb::FlexGrid>(this, "fgrZuordnen");
    basScrolllisten::ListeVorbereiten(g, 1);
    g->setRows(1);
    // Adds one mapping row. Number 5 with foreign number 12 and flag J becomes "05  name", "12",
    // "J"; a foreign number of 0 is shown as an empty cell.
    auto zeile = [&](int nr, const QString& name) {
        const int fremd = mImportVorgaben.fremdNr[size_t(nr)];
        g->AddItem(vb::Format(double(nr), QStringLiteral("00")) + QStringLiteral("  ") + name + u'\t'
                   + (fremd > 0 ? QString::number(fremd) : QString()) + u'\t' + mImportVorgaben.abr[size_t(nr)]);
    };
    // Numbers 1 to 59 take their names from gLohnartBezeichnung and are left out when unnamed. The
    // bound is tested before the array is read, so a smaller kLohnartenAnzahl cannot lead past its
    // end.
    for (int nr = 1; nr < 60; ++nr)
        if (nr < kLohnartenAnzahl && !gLohnartBezeichnung[size_t(nr)].isEmpty())
            zeile(nr, gLohnartBezeichnung[size_t(nr)]);
    // Numbers 60 to 76 come from mLohnartText instead and are listed even without a name, except
    // 68.
    for (int nr = 60; nr <= 76; ++nr)
        if (nr != 68)
            zeile(nr, mLohnartText[size_t(nr)]);
    basScrolllisten::ListeAbschliessen(g, 1);
    // 9.
    mBereit = bereit;
    basLohn::MauszeigerSetzen(0);
}

// Puts the input strip over a mapping row and loads that row into it. richtung is 0 to stay, 1 for
// the next row and 2 for the one before; at either end of the list the row stays.
void frmZeiten::zuordnungEingabeSetzen(int richtung)
{
    auto* g = kind<vb::FlexGrid>(this, "fgrZuordnen");
    auto* pic = findChild<QWidget*>(QStringLiteral("pic"));
    if (g->Rows() < 2)
        return;
    // The heading row cannot be edited, so a current row of 0 becomes 1.
    int row = std::max(1, g->Row());
    if (richtung == 1 && row < g->Rows() - 1)
        ++row;
    else if (richtung == 2 && row > 1)
        --row;
    // Set before the strip is placed and filled: CellTop refers to the current row, and what is
    // typed afterwards is written into it.
    g->setRow(row);
    // Over the row's number and flag cells (positions in twips, 15 to a pixel).
    auto* nummerFeld = kind<OrvTextBox>(this, "txtNummer");
    auto* abrFeld = kind<OrvTextBox>(this, "txtAbr");
    // A row of 240 twips would give 16 pixels, so the minimum of 18 applies; 300 twips give 20.
    const int hoehe = std::max(18, int(g->RowHeight(row) / 15));
    nummerFeld->setGeometry(0, 0, std::max(30, int(g->ColWidth(1) / 15)), hoehe);
    abrFeld->setGeometry(nummerFeld->width(), 0, std::max(20, int(g->ColWidth(2) / 15)), hoehe);
    // One pixel wide, because it is there to receive the focus and not to be typed in.
    kind<OrvTextBox>(this, "txtSteuerung")->setGeometry(nummerFeld->width() + abrFeld->width(), 0, 1, hoehe);
    pic->resize(nummerFeld->width() + abrFeld->width() + 1, hoehe);
    pic->move(g->x() + int(g->ColPos(1) / 15), g->y() + int(g->CellTop() / 15));
    const uint8_t bereit = mBereit;
    // Without this, loading the new row's texts would run the change handlers, which write back
    // into the grid and enable saving although the user changed nothing.
    mBereit = 0;
    auto* nummer = kind<OrvTextBox>(this, "txtNummer");
    nummer->setText(g->TextMatrix(row, 1));
    kind<OrvTextBox>(this, "txtAbr")->setText(g->TextMatrix(row, 2));
    mBereit = bereit;
    basEingabe::FeldMarkieren(nummer->Text1());
    // Shown and raised before the focus is set, since a hidden widget cannot take the focus at
    // once.
    pic->show();
    pic->raise();
    nummer->setFocus();
}

// Copies the five boxes into mImportVorgaben.felder, which importPruefen uses later, and shows the
// hint if one of them is 0. A missing number does not stop the reading; it is judged in the check.
void frmZeiten::importFelderLesen()
{
    bool fehlt = false;
    for (int i = 0; i < 5; ++i) {
        const int f = feldnummer(kind<OrvTextBox>(this, kFeldboxen[i]));
        mImportVorgaben.felder[size_t(i)] = f;
        fehlt = fehlt || f == 0;
    }
    kind<QLabel>(this, "lblZuordnung")->setVisible(fehlt);
}

void frmZeiten::importDateiSuchen()
{
    // The lists are emptied before the dialog opens, so they are empty after a cancelled choice as
    // well.
    gitterLeeren(kind<vb::FlexGrid>(this, "fgrFremddatei"));
    gitterLeeren(kind<vb::FlexGrid>(this, "fgrDatenübernahme"));
    kind<QPushButton>(this, "cmdDatenPrüfenUndÜbernehmen")->setEnabled(false);
    auto* einlesen = kind<QPushButton>(this, "cmdDatenEinlesen");
    einlesen->setEnabled(false);
    auto* datei = kind<OrvTextBox>(this, "txtDatei");
    // A doubled backslash inside the path makes the dialog start in the program folder. The first
    // character is skipped so that a network path, which begins with two backslashes, still counts
    // as usable.
    const QString start = datei->txtText().mid(1).contains(QStringLiteral("\\\\")) || datei->txtText().isEmpty()
                              ? QCoreApplication::applicationDirPath()
                              : datei->txtText();
    const QString pfad = QFileDialog::getOpenFileName(
        this, QStringLiteral("Datei für Datenübernahme"), start,
        QStringLiteral("Alle Textdateien (*.txt *.asc);;Textdatei (*.txt);;ASCII-Datei (*.asc)"));
    // Switched on before the cancel test, so the path already in the box can be read again.
    einlesen->setEnabled(true);
    if (pfad.isEmpty())
        return;
    datei->setText(QDir::toNativeSeparators(pfad));
    einlesen->setFocus();
}

// Reads the file into the raw grid: find the separator, split the lines, set up the columns,
// append the rows. Checking is a separate step that works on the grid's cells, not on the file.
void frmZeiten::importEinlesen()
{
    // The field numbers as their boxes take them; else the box says why and nothing is read.
    for (const char* name : kFeldboxen)
        if (!Feldwert::Pruefen(kind<OrvTextBox>(this, name)))
            return;
    auto* einlesen = kind<QPushButton>(this, "cmdDatenEinlesen");
    // Off from the click on. Choosing a file, clicking the info-line box or saving the settings
    // switches it on again.
    einlesen->setEnabled(false);
    const QString pfad = kind<OrvTextBox>(this, "txtDatei")->txtText();
    if (pfad.size() < 3)
        return;
    importFelderLesen();
    auto* roh = kind<vb::FlexGrid>(this, "fgrFremddatei");
    try {
        QStringList zeilen = Zeitenimport::DateiLesen(pfad);
        basLohn::MauszeigerSetzen(11);
        // Without a separator the lines cannot be split, so reading ends here and the raw grid
        // stays as it was.
        const auto t = Zeitenimport::TrennzeichenErmitteln(zeilen);
        if (!t) {
            basLohn::MauszeigerSetzen(0);
            vb::MsgBox(Zeitenimport::kNichtVerwendbar, vb::vbCritical | vb::vbOKOnly);
            return;
        }
        const Zeitenimport::Rohdaten r =
            Zeitenimport::Aufteilen(zeilen, *t, kind<QCheckBox>(this, "chkInfozeile")->isChecked());
        zeilen.clear();
        // The field count is kept for importPruefen, which tests the assigned field numbers
        // against it.
        mImportFelder = r.felder;
        basScrolllisten::ListeVorbereiten(roh, 1);
        roh->setRows(1);
        // One column more than the file has fields: with 5 fields the columns run from 0 to 5. The
        // tab added to each row leaves the last cell empty, and that column is set to width 0
        // below.
        roh->setCols(r.felder + 1);
        for (int c = 0; c <= r.felder; ++c) {
            roh->setTextMatrix(0, c, r.titel.value(c));
            roh->setColWidth(c, r.felder >= 10 ? 800 : 1000);
            roh->setColAlignment(c, 7);
        }
        // The rows are gathered first and handed to the grid in one call instead of one by one.
        std::vector<vb::FlexGrid::NeueZeile> neu;
        neu.reserve(r.zeilen.size());
        for (const QStringList& w : r.zeilen)
            neu.push_back({w.join(u'\t') + u'\t', QVariant()});
        roh->ZeilenAnfuegen(neu);
        kind<QPushButton>(this, "cmdDatenPrüfenUndÜbernehmen")->setEnabled(roh->Rows() > 1);
        basScrolllisten::ListeAbschliessen(roh, 1);
        // Stands after ListeAbschliessen so that the width of 0 is the last one set for the extra
        // column.
        roh->setColWidth(r.felder, 0);
        // Remembered once the file has been read, so a path that failed does not replace the last
        // good one. DatenuebernahmeVorbereiten offers it the next time.
        gVerzeichnisse[basHardwareinformationen::kVerzZeitenImport] = pfad;
        basHardwareinformationen::EinstellungenSpeichern();
        basLohn::MauszeigerSetzen(0);
    } catch (const OrvMeldung& m) {
        basLohn::MauszeigerSetzen(0);
        vb::MsgBox(m.text(), m.stil());
    } catch (const std::exception& e) {
        basLohn::MauszeigerSetzen(0);
        // The cast gives null for a foreign exception, and then the text of what() is shown
        // instead.
        const auto* f = dynamic_cast<const OrvFehler*>(&e);
        vb::MsgBox(QStringLiteral("Beim Lesen ist der Fehler Nummer 75 / ") + (f ? f->text() : QString::fromUtf8(e.what()))
                       + QStringLiteral(" aufgetreten."),
                   vb::vbOKOnly);
    }
}

// Checks each raw row and fills two parallel lists: the grid for the eye and mImportZeilen for the
// takeover. Nothing is written to the database here.
void frmZeiten::importPruefen()
{
    // The lines are checked for the import month its box took; else the box says why.
    if (!Feldwert::Pruefen(kind<OrvTextBox>(this, "txtMonatDatenübernahme")))
        return;
    basLohn::MauszeigerSetzen(11);
    kind<QPushButton>(this, "cmdDatenPrüfenUndÜbernehmen")->setEnabled(false);
    // Taken from the boxes at this moment and kept in mImportVorgaben, so importUebernehmen works
    // with the same options the lines were checked with.
    mImportVorgaben.infozeile = kind<QCheckBox>(this, "chkInfozeile")->isChecked();
    mImportVorgaben.ohneKomma = kind<QCheckBox>(this, "chkOhneKomma")->isChecked();
    // A wrong assignment would spoil all lines alike, so it is reported, one box per message, and
    // no line is checked.
    const QStringList falsch = Zeitenimport::ZuordnungPruefen(mImportVorgaben.felder, mImportFelder);
    if (!falsch.isEmpty()) {
        basLohn::MauszeigerSetzen(0);
        for (const QString& m : falsch)
            vb::MsgBox(m, vb::vbCritical | vb::vbOKOnly);
        return;
    }
    auto* roh = kind<vb::FlexGrid>(this, "fgrFremddatei");
    auto* pruef = kind<vb::FlexGrid>(this, "fgrDatenübernahme");
    int monat = importMonat(kind<OrvTextBox>(this, "txtMonatDatenübernahme"));
    // When the box yields no month of 1 to 12, the lines are checked for the window's month.
    if (monat == 0)
        monat = mMonat;
    // Built once before the loop, as year, month, company and pay-type texts are the same for all
    // lines.
    const Zeitenimport::Pruefkontext k = Zeitenimport::IndexKontext(mJahr, monat, gBetrieb, mLohnartText);
    mImportZeilen.clear();
    basScrolllisten::ListeVorbereiten(pruef, 1);
    pruef->setRows(1);
    std::vector<vb::FlexGrid::NeueZeile> neu;
    bool fehler = false;
    for (int r = 1; r < roh->Rows(); ++r) {
        QStringList werte;
        for (int c = 0; c < roh->Cols(); ++c)
            werte << roh->TextMatrix(r, c);
        Zeitenimport::Pruefzeile p = Zeitenimport::ZeilePruefen(werte, mImportVorgaben, k);
        // Once true it stays true, so a single faulty line is enough to hold back the takeover.
        fehler = fehler || p.fehlerhaft();
        QStringList spalten(p.spalten.begin(), p.spalten.end());
        neu.push_back({spalten.join(u'\t'), QVariant()});
        // Moved last, after its columns were copied for the grid. Entry i belongs to grid row i +
        // 1 because of the heading row.
        mImportZeilen.push_back(std::move(p));
    }
    pruef->ZeilenAnfuegen(neu);
    basScrolllisten::ListeAbschliessen(pruef, 1);
    auto* uebernehmen = kind<QPushButton>(this, "cmdÜbernehmen");
    uebernehmen->setEnabled(pruef->Rows() > 1);
    basLohn::MauszeigerSetzen(0);
    auto* chk = kind<QCheckBox>(this, "chkFehlerhafteZeilen");
    if (fehler) {
        // Overrides the enabling above: with faulty lines the user first has to tick the box now
        // shown, which switches the button on.
        uebernehmen->setEnabled(false);
        chk->show();
    } else {
        chk->hide();
    }
}

// Stores the checked lines from mImportZeilen, not the grid's texts, so a check must have come
// before. On success the page is emptied for the next file.
void frmZeiten::importUebernehmen()
{
    // Nothing is stored while the import month refuses its text: the box says why.
    if (!Feldwert::Pruefen(kind<OrvTextBox>(this, "txtMonatDatenübernahme")))
        return;
    const int monat = importMonat(kind<OrvTextBox>(this, "txtMonatDatenübernahme"));
    // Here 0 ends the action without a fallback to the window's month.
    if (monat == 0)
        return;
    auto* knopf = kind<QPushButton>(this, "cmdÜbernehmen");
    // Off before the write begins, so a second click cannot store the same lines again.
    knopf->setEnabled(false);
    bool fertig = false;
    basFehler::Abgesichert(QStringLiteral("Datenübernahme"), [&] {
        const auto zeilen = Zeitenimport::ZeilenBilden(mImportZeilen, mImportVorgaben, mJahr, monat, gBetrieb,
                                                       Zeitenimport::IndexAngaben);
        Datenbank db(gVerbindungOrdnerDB);
        Zeitenimport::Uebernehmen(db, zeilen);
        // Set as the last step inside the guarded block. A failure leaves it false, and then the
        // success message is skipped and the lists stay for the user to see.
        fertig = true;
    });
    if (!fertig)
        return;
    vb::MsgBox(QStringLiteral("Daten wunschgemäß übernommen!"), vb::vbExclamation | vb::vbOKOnly);
    // Back to the first page of the times window.
    tabZeiten->setCurrentIndex(0);
    gitterLeeren(kind<vb::FlexGrid>(this, "fgrFremddatei"));
    gitterLeeren(kind<vb::FlexGrid>(this, "fgrDatenübernahme"));
    mImportZeilen.clear();
    auto* chk = kind<QCheckBox>(this, "chkFehlerhafteZeilen");
    chk->setChecked(false);
    chk->hide();
}

// Validates and stores field numbers, mapping and options. The order is: boxes accepted, rows
// collected from the grid, contents checked, database written, checked lines dropped.
void frmZeiten::importVorgabenSpeichern()
{
    // Nothing is stored while a field number or the strip's number holds a text its box refuses.
    for (const char* name : {kFeldboxen[0], kFeldboxen[1], kFeldboxen[2], kFeldboxen[3], kFeldboxen[4], "txtNummer"})
        if (!Feldwert::Pruefen(kind<OrvTextBox>(this, name)))
            return;
    kind<QPushButton>(this, "cmdLohnartenDatenübernahme")->setEnabled(false);
    kind<QPushButton>(this, "cmdDatenEinlesen")->setEnabled(true);
    // Lines checked so far rest on the former assignment, so the takeover is closed until a new
    // check opens it.
    kind<QPushButton>(this, "cmdÜbernehmen")->setEnabled(false);
    kind<QLabel>(this, "lblZuordnung")->hide();
    std::array<int, 5> felder{};
    for (int i = 0; i < 5; ++i)
        felder[size_t(i)] = feldnummer(kind<OrvTextBox>(this, kFeldboxen[i]));
    std::vector<Zeitenimport::Zuordnungszeile> zeilen;
    auto* g = kind<vb::FlexGrid>(this, "fgrZuordnen");
    // Starts after the heading. The cells are current, because the strip writes each accepted
    // change into its row as it is typed.
    for (int r = 1; r < g->Rows(); ++r)
        zeilen.push_back({g->TextMatrix(r, 0), g->TextMatrix(r, 1), g->TextMatrix(r, 2)});
    Zeitenimport::Vorgaben neu = mImportVorgaben;
    // The check works on a copy and answers with a message; an empty message means the settings
    // are accepted.
    const QString meldung = Zeitenimport::EinstellungenPruefen(felder, zeilen, neu);
    mImportVorgaben = neu;
    if (!meldung.isEmpty()) {
        vb::MsgBox(meldung, vb::vbCritical | vb::vbOKOnly);
        return;
    }
    // The two options go into the copy that is written. importPruefen reads both boxes itself and
    // does not depend on these values.
    neu.infozeile = kind<QCheckBox>(this, "chkInfozeile")->isChecked();
    neu.ohneKomma = kind<QCheckBox>(this, "chkOhneKomma")->isChecked();
    bool gespeichert = false;
    basFehler::Abgesichert(QStringLiteral("Datenübernahme"), [&] {
        Datenbank db(gVerbindungOrdnerDB);
        Zeitenimport::VorgabenTextSchreiben(db, Zeitenimport::VorgabenText(neu));
        gespeichert = true;
    });
    if (!gespeichert)
        return;
    importZuruecksetzen();
    vb::MsgBox(QStringLiteral("Einstellungen gespeichert!"), vb::vbInformation | vb::vbOKOnly);
}

// Drops the results of a check after a setting changed, but leaves the raw rows alone. Does
// nothing while the page is being filled, that is while mBereit is 0.
void frmZeiten::importZuruecksetzen()
{
    if (!mBereit)
        return;
    kind<QPushButton>(this, "cmdLohnartenDatenübernahme")->setEnabled(true);
    gitterLeeren(kind<vb::FlexGrid>(this, "fgrDatenübernahme"));
    mImportZeilen.clear();
    // Checking is possible again as long as raw rows are present; after the raw grid has been
    // emptied the button goes off and the file must be read first.
    kind<QPushButton>(this, "cmdDatenPrüfenUndÜbernehmen")->setEnabled(kind<vb::FlexGrid>(this, "fgrFremddatei")->Rows() > 1);
}
