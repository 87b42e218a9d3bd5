// The page "Kos&tenträger" of the times window: the cost units with their list, the journal of the
// time rows booked to them, their sums and the output file. The rules, reads and writes are in
// masterdata/Kostentraeger; the page shows and collects.
#include "masterdata/Fenster/frmZeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "masterdata/Kostentraeger.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <optional>

namespace {

// Searches the whole tree below w for a child with both this object name and this type, and
// returns a null pointer if either differs. Most callers use the result at once, so a name here
// must match the one given in seiteKostentraeger letter for letter, umlauts included; a
// misspelling shows up only at run time.
template <class T>
T* kind(const QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromUtf8(name));
}

// A number field's value in 16 bits; nothing while the field refuses its text.
std::optional<int> zahl(const OrvTextBox* f)
{
    // Betrag yields no value for a text the field refuses, and that is passed on as nullopt.
    // Callers can so tell a refused text from a real 0.
    const auto wert = Feldwert::Betrag(f);
    if (!wert)
        return std::nullopt;
    const double v = *wert;
    // Values outside 16 bits are pinned to the nearest limit instead of wrapping: 40000 becomes
    // 32767 and -40000 becomes -32768. The range is tested on the unrounded value, so 32767.4 also
    // ends at 32767.
    return v >= -32768 && v <= 32767 ? int(vb::RundenGerade(v)) : (v > 0 ? 32767 : -32768);
}

// The same where the action checked its fields before (Feldwert::AllePruefen).
int ganz(const OrvTextBox* f) { return Feldwert::Geprueft(zahl(f), f); }


} // namespace

// Builds the page from the outside in. Each Gruppe and the one Reiter is closed by its own Ende,
// seven in all, while a Seite has none and simply begins the next page. The object names are the
// only link to the handlers, which find their widgets by them, and the group names also set which
// fields a button checks before it runs.
void frmZeiten::seiteKostentraeger(Formularaufbau& a)
{
    using O = Formularaufbau::Optionen;
    a.Seite(QStringLiteral("Kos&tenträger"));
    a.Gruppe(QStringLiteral("fraKostenträger"), QString());
    // The inner pages are counted in the order they are added below. kostentraegerTab uses that
    // index for both the hint number and the field to focus, so a new or moved page must be
    // matched there.
    tabKostentraeger = a.Reiter(QStringLiteral("tabKostenträger"));
    a.Seite(QStringLiteral("Bezeic&hnungen"));
    a.Gruppe(QStringLiteral("fraKostenträgerBezeichnungen"), QStringLiteral("Kostenträger/Projekte eingeben: "));
    a.Feld(QStringLiteral("txtKostenträgerEingabe"), QStringLiteral("Nummer"), vbEingabeNormal, 4, O{.tag = QStringLiteral("Z9999")});
    // The name starts disabled, as do both buttons: without a number above 0 there is nothing to
    // name, save or delete. kostentraegerNummerAendern opens the field once such a number is
    // typed.
    a.Feld(QStringLiteral("txtKostenträgerBezeichnung"), QStringLiteral("Bezeichnung"), vbEingabeNormal, 25,
           O{.aktiviert = false, .tag = QStringLiteral("G")});
    a.Knopf(QStringLiteral("cmdKostenträger"), QStringLiteral("S&peichern"), O{.aktiviert = false});
    a.Knopf(QStringLiteral("cmdKostenträgerLöschen"), QStringLiteral("&Löschen"), O{.aktiviert = false});
    // Column 0 holds the number and column 1 the name. kostentraegerZeileUebernehmen reads the
    // cells by these positions and kostentraegerSpeichernKlick writes them, so the order is fixed.
    a.Gitter(QStringLiteral("fgrKostenträger"), {{QStringLiteral("Nr."), 600}, {QStringLiteral("Bezeichnung"), 3000}, {}});
    a.Knopf(QStringLiteral("cmdDruckenKostenträger"), QStringLiteral("Liste &drucken"));
    a.Ende();
    a.Seite(QStringLiteral("Jou&rnale"));
    a.Gruppe(QStringLiteral("fraKostenträgerJournale"), QString());
    a.Feld(QStringLiteral("txtKostenträgerJournal"), QStringLiteral("&Kostenträger Nr."), vbEingabeNormal, 4, O{.tag = QStringLiteral("Z")});
    a.Feld(QStringLiteral("txtDienstnehmerJournal"), QStringLiteral("&DN-Nr."), vbEingabeNormal, 4, O{.tag = QStringLiteral("Z")});
    a.Feld(QStringLiteral("txtLohnartJournal"), QStringLiteral("Lohnart Nr."), vbEingabeNormal, 4, O{.tag = QStringLiteral("Z")});
    a.Feld(QStringLiteral("txtJournalVonMonat"), QStringLiteral("von Mo&nat"), vbEingabeNormal, 2, O{.tag = QStringLiteral("Monat")});
    a.Feld(QStringLiteral("txtJournalBisMonat"), QStringLiteral("bis Monat"), vbEingabeNormal, 2, O{.tag = QStringLiteral("Monat")});
    a.Knopf(QStringLiteral("cmdKostenträgerJournal"), QStringLiteral("&Lesen"));
    // gitterFuellen puts the strings of each row into the columns from left to right, so these
    // headings have to stay in the order in which Kostentraeger::Journal delivers its cells. The
    // same holds for fgrSummen and Kostentraeger::Summen.
    a.Gitter(QStringLiteral("fgrJournalKostenträger"),
             {{QStringLiteral("Kostenträger"), 1800}, {QStringLiteral("Dienstnehmer"), 2400}, {QStringLiteral("von"), 700},
              {QStringLiteral("bis"), 700}, {QStringLiteral("Lohnart"), 2200}, {QStringLiteral("Menge"), 1000}, {}});
    a.Knopf(QStringLiteral("cmdDruckenJournalKostenträger"), QStringLiteral("&Drucken"));
    a.Ende();
    a.Seite(QStringLiteral("Su&mmen"));
    a.Gruppe(QStringLiteral("fraKostenträgerSummen"), QString());
    a.Feld(QStringLiteral("txtKostenträgerSummen"), QStringLiteral("Nur &Kostenträger Nr."), vbEingabeNormal, 4, O{.tag = QStringLiteral("Z")});
    a.Feld(QStringLiteral("txtDienstnehmerSummen"), QStringLiteral("&Nur Dienstnehmer Nr."), vbEingabeNormal, 4, O{.tag = QStringLiteral("Z")});
    a.Kontrollkaestchen(QStringLiteral("chkDNZusammenfassen"), QStringLiteral("Dienstnehmer &zusammenfassen"));
    a.Feld(QStringLiteral("txtVonMonat"), QStringLiteral("von Mo&nat"), vbEingabeNormal, 2, O{.tag = QStringLiteral("Monat")});
    a.Feld(QStringLiteral("txtBisMonat"), QStringLiteral("bis Monat"), vbEingabeNormal, 2, O{.tag = QStringLiteral("Monat")});
    a.Knopf(QStringLiteral("cmdLesenKostenträger"), QStringLiteral("&Lesen"));
    // This second group opens before the first is closed, so the grid and its print button lie
    // inside fraKostenträgerSummen. That is why two Ende calls follow the print button.
    a.Gruppe(QStringLiteral("fraKostenträgerSummen2"), QString());
    a.Gitter(QStringLiteral("fgrSummen"), {{QStringLiteral("Kostenträger"), 1800}, {QStringLiteral("Dienstnehmer"), 2400},
                                           {QStringLiteral("Lohnarten"), 2200}, {QStringLiteral("Menge"), 1200}, {}});
    a.Knopf(QStringLiteral("cmdDruckenSummenKostenträger"), QStringLiteral("&Drucken"));
    a.Ende();
    a.Ende();
    a.Seite(QStringLiteral("&Daten ausgeben"));
    a.Gruppe(QStringLiteral("fraKostenträgerDatenausgabe"), QStringLiteral("Datenausgabe: "));
    a.Feld(QStringLiteral("txtKostenträgerDatenausgabe"), QStringLiteral("Kostenträger"), vbEingabeNormal, 4, O{.tag = QStringLiteral("Z")});
    a.Feld(QStringLiteral("txtVonMonatDatenausgabe"), QStringLiteral("von Mo&nat"), vbEingabeNormal, 2, O{.tag = QStringLiteral("Monat")});
    a.Feld(QStringLiteral("txtBisMonatDatenausgabe"), QStringLiteral("bis Monat"), vbEingabeNormal, 2, O{.tag = QStringLiteral("Monat")});
    txtVerzeichnis = a.Feld(QStringLiteral("txtVerzeichnis"), QStringLiteral("Verzeichnis"), vbEingabeNormal, 100);
    txtVerzeichnis->setMaximumWidth(560);
    txtDateiname = a.Feld(QStringLiteral("txtDateiname"), QStringLiteral("Dateiname"), vbEingabeNormal, 35,
                          O{.tag = QStringLiteral("Dateiname")});
    a.Kontrollkaestchen(QStringLiteral("chkMenge"), QStringLiteral("&Menge mit Dezimalstelle und Tausenderpunkt ausgeben"));
    a.Bezeichnung(QStringLiteral("lblDatenausgabe1"),
                  QStringLiteral("Als Trennzeichen wird Chr$(9) verwendet, die Menge wird mit 100 multipliziert."))
        ->setWordWrap(true);
    a.Bezeichnung(QStringLiteral("lblDatenausgabe2"),
                  QStringLiteral("Ausgegeben werden Kostenträgernummer, Dienstnehmernummer, Lohnart und Menge."))
        ->setWordWrap(true);
    a.Knopf(QStringLiteral("cmdDatenausgeben"), QStringLiteral("&Daten ausgeben"));
    a.Knopf(QStringLiteral("cmdLaufwerkVerzeichnis"), QStringLiteral("&Verzeichnis ändern"));
    a.Ende();
    a.Ende();
    a.Ende();
    // Has to come last, because the connections look up each widget by name and use it at once.
    kostentraegerVerbinden();
}

// Runs once the page is complete. Most handlers test mBereit, the switch that separates the
// clerk's typing from texts the code sets itself: with 0 they do nothing, so a method that fills
// fields sets it to 0 first and back to 1 afterwards.
void frmZeiten::kostentraegerVerbinden()
{
    // The directory chooser knows this window by its caller code.
    gVerzeichnisAufrufer = 3;
    for (const char* name : {"txtKostenträgerEingabe", "txtKostenträgerBezeichnung", "txtKostenträgerJournal",
                             "txtDienstnehmerJournal", "txtLohnartJournal", "txtJournalVonMonat", "txtJournalBisMonat",
                             "txtKostenträgerSummen", "txtDienstnehmerSummen", "txtVonMonat", "txtBisMonat",
                             "txtKostenträgerDatenausgabe", "txtVonMonatDatenausgabe", "txtBisMonatDatenausgabe",
                             "txtDateiname"}) {
        OrvTextBox* f = kind<OrvTextBox>(this, name);
        basNET::FilterEinhaengen(f);
        // Slots run in the order they were connected, so for the number field this marking comes
        // before kostentraegerNummerFokus, which may empty the field and then marks it again
        // itself.
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
    }
    // The fields' and buttons' hints come with the window's focus handling, by name.
    connect(tabKostentraeger, &QTabWidget::currentChanged, this, &frmZeiten::kostentraegerTab);
    auto* nummer = kind<OrvTextBox>(this, "txtKostenträgerEingabe");
    auto* bezeichnung = kind<OrvTextBox>(this, "txtKostenträgerBezeichnung");
    connect(nummer, &OrvTextBox::GotFocus, this, &frmZeiten::kostentraegerNummerFokus);
    connect(nummer, &OrvTextBox::Change, this, &frmZeiten::kostentraegerNummerAendern);
    connect(nummer, &OrvTextBox::KeyDown, this, &frmZeiten::kostentraegerNummerTaste);
    connect(nummer, &OrvTextBox::LostFocus, this, &frmZeiten::kostentraegerNummerVerlassen);
    // Saving is offered only while the name has text, because an empty name is what
    // kostentraegerLoeschen stores to delete. Names set by code under mBereit 0 do not pass here,
    // so those methods switch the button themselves where they need it.
    connect(bezeichnung, &OrvTextBox::Change, this, [this, bezeichnung] {
        if (mBereit == 1)
            kind<QPushButton>(this, "cmdKostenträger")->setEnabled(!bezeichnung->txtText().isEmpty());
    });
    auto* speichern = kind<QPushButton>(this, "cmdKostenträger");
    auto* loeschen = kind<QPushButton>(this, "cmdKostenträgerLöschen");
    connect(speichern, &QPushButton::clicked, this, &frmZeiten::kostentraegerSpeichernKlick);
    connect(loeschen, &QPushButton::clicked, this, &frmZeiten::kostentraegerLoeschen);
    connect(kind<vb::FlexGrid>(this, "fgrKostenträger"), &vb::FlexGrid::DblClick, this, &frmZeiten::kostentraegerAusListe);
    connect(kind<QPushButton>(this, "cmdKostenträgerJournal"), &QPushButton::clicked, this,
            &frmZeiten::kostentraegerJournalLesen);
    connect(kind<QPushButton>(this, "cmdLesenKostenträger"), &QPushButton::clicked, this,
            &frmZeiten::kostentraegerSummenLesen);
    // One line per employee and a sum over all employees exclude each other, so ticking the box
    // empties and greys the employee number. Unticking opens the field again, but the earlier
    // number is not brought back.
    connect(kind<QCheckBox>(this, "chkDNZusammenfassen"), &QCheckBox::toggled, this, [this](bool an) {
        auto* dn = kind<OrvTextBox>(this, "txtDienstnehmerSummen");
        // A number the field refuses stays as typed, neither emptied nor greyed: the box goes back.
        if (!Feldwert::KlickPruefen(kind<QCheckBox>(this, "chkDNZusammenfassen"), {dn}))
            return;
        if (an)
            dn->setText(QString());
        dn->setEnabledFeld(!an);
    });
    // Keeps the clerk in the field while the range runs backwards: from 5 to 3 is held, from 5 to
    // 5 passes. A start month of 0 sets no lower limit and so blocks nothing, and a text either
    // field refuses is left to that field.
    connect(kind<OrvTextBox>(this, "txtBisMonat"), &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        const auto von = zahl(kind<OrvTextBox>(this, "txtVonMonat")), bis = zahl(kind<OrvTextBox>(this, "txtBisMonat"));
        if (mBereit && von && bis && *von > 0 && *von > *bis)
            abbrechen = true;
    });
    connect(kind<OrvTextBox>(this, "txtBisMonatDatenausgabe"), &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        const auto von = zahl(kind<OrvTextBox>(this, "txtVonMonatDatenausgabe"));
        const auto bis = zahl(kind<OrvTextBox>(this, "txtBisMonatDatenausgabe"));
        if (von && bis && *bis < *von)
            abbrechen = true;
    });
    connect(kind<QPushButton>(this, "cmdDatenausgeben"), &QPushButton::clicked, this, &frmZeiten::kostentraegerDatenAusgeben);
    connect(kind<QPushButton>(this, "cmdLaufwerkVerzeichnis"), &QPushButton::clicked, this,
            &frmZeiten::kostentraegerVerzeichnisAendern);
}

// Shows the hint of the chosen page and puts the cursor into its first field. Page 2, for example,
// gives hint 57 and txtKostenträgerSummen.
void frmZeiten::kostentraegerTab(int tab)
{
    // The bounds protect the four-entry array below, also against the index -1 of an empty tab
    // widget. Changes made while the tabs are hidden or the window is still being filled must not
    // pull the focus here.
    if (!tabKostentraeger->isVisible() || !mBereit || tab < 0 || tab > 3)
        return;
    static const char* const felder[] = {"txtKostenträgerEingabe", "txtKostenträgerJournal", "txtKostenträgerSummen",
                                         "txtKostenträgerDatenausgabe"};
    // Comes before the focus change on purpose of order: on page 0 the focus event leads to
    // kostentraegerNummerFokus, which then replaces hint 55 with 59.
    HinweisZeigen(uint8_t(55 + tab));
    kind<OrvTextBox>(this, felder[tab])->setFocus();
}

void frmZeiten::fokusAufNummer()
{
    // Entering the number field empties both fields and fills the list anew; where the focus is
    // there already, or the window is not active, no focus event comes, so the entry runs here.
    auto* nummer = kind<OrvTextBox>(this, "txtKostenträgerEingabe");
    // Must be read before setFocus, since afterwards the question would no longer tell whether the
    // focus had moved. If it did move in an active window, the event runs the entry, and calling
    // it here as well would do the work twice.
    const bool schonDa = nummer->Text1()->hasFocus();
    nummer->setFocus();
    if (schonDa || !isActiveWindow())
        kostentraegerNummerFokus();
}

// Begins a new entry: buttons off, both fields empty, name closed, full list. It is reached by the
// focus event and directly from fokusAufNummer after saving and deleting.
void frmZeiten::kostentraegerNummerFokus()
{
    if (mBereit != 1)
        return;
    HinweisZeigen(59);
    // A number the field refuses stands as the clerk typed it: the focus that comes back with the
    // field's refusal (a box that named it, a page left) begins no new entry.
    if (!Feldwert::Angenommen(kind<OrvTextBox>(this, "txtKostenträgerEingabe")))
        return;
    kind<QPushButton>(this, "cmdKostenträger")->setEnabled(false);
    kind<QPushButton>(this, "cmdKostenträgerLöschen")->setEnabled(false);
    // With the switch at 0 the two setText calls do not set off the Change handlers, which would
    // otherwise fill the list and touch the save button in between. The list is then filled once,
    // after the switch is back at 1.
    mBereit = 0;
    kind<OrvTextBox>(this, "txtKostenträgerEingabe")->setText(QString());
    auto* bezeichnung = kind<OrvTextBox>(this, "txtKostenträgerBezeichnung");
    bezeichnung->setText(QString());
    bezeichnung->setEnabledFeld(false);
    mBereit = 1;
    KostentraegerListeFuellen(QString());
    basEingabe::FeldMarkieren(kind<OrvTextBox>(this, "txtKostenträgerEingabe")->Text1());
}

// Narrows the list while the clerk types. With 12 in the field the filter is "12" and the name can
// be entered; at 0 or below the name is closed and the filter is empty.
void frmZeiten::kostentraegerNummerAendern()
{
    // While the number refuses its text, the name field and the list stay as they are.
    const auto nummer = zahl(kind<OrvTextBox>(this, "txtKostenträgerEingabe"));
    if (mBereit != 1 || !nummer)
        return;
    const int n = *nummer;
    kind<OrvTextBox>(this, "txtKostenträgerBezeichnung")->setEnabledFeld(n > 0);
    KostentraegerListeFuellen(n > 0 ? QString::number(n) : QString());
}

// Lets the clerk pick from the list without the mouse. taste is passed by reference, so whatever
// is left in it is what the field goes on to handle.
void frmZeiten::kostentraegerNummerTaste(int& taste, int&)
{
    // Tab on an empty number takes the chosen row; a number, or a text the field refuses, is the
    // field's own.
    const std::optional<int> nummer = zahl(kind<OrvTextBox>(this, "txtKostenträgerEingabe"));
    if (taste != vb::vbKeyTab || mBereit != 1 || !nummer || *nummer > 0)
        return;
    auto* liste = kind<vb::FlexGrid>(this, "fgrKostenträger");
    // Row 0 is the heading, and a row without a stored number reads as 0 through toInt. Only rows
    // that KostentraegerListeFuellen or the save handler marked with their number can be taken.
    if (liste->Row() < 1 || liste->Row() >= liste->Rows() || liste->RowData(liste->Row()).toInt() <= 0)
        return;
    // The takeover sets the name while mBereit is 0, so the name's Change handler does not enable
    // saving; it has to be done here.
    kind<QPushButton>(this, "cmdKostenträger")->setEnabled(true);
    // Clears the key so that Tab does not also move the focus on; the takeover itself puts it on
    // the name field.
    taste = 0;
    kostentraegerZeileUebernehmen();
}

// Brings up the stored name when the clerk leaves the number field. A number that has no name yet
// returns early, which leaves the name empty or as typed and the buttons unchanged, ready for a
// new cost unit.
void frmZeiten::kostentraegerNummerVerlassen()
{
    // A number its field refuses names nothing: the field says why.
    const std::optional<int> nummer = zahl(kind<OrvTextBox>(this, "txtKostenträgerEingabe"));
    if (!nummer || *nummer == 0 || !mBereit)
        return;
    const int n = *nummer;

    // Only numbers of the list's range index the names.
    if (n < 1 || n > Kostentraeger::kHoechsteNummer || size_t(n) >= mKostentraeger.size()
        || mKostentraeger[size_t(n)].isEmpty())
        return;
    // The name set here is the stored one and not an edit, so the Change handler is kept out and
    // both buttons are enabled directly.
    mBereit = 0;
    kind<OrvTextBox>(this, "txtKostenträgerBezeichnung")->setText(mKostentraeger[size_t(n)]);
    mBereit = 1;
    kind<QPushButton>(this, "cmdKostenträger")->setEnabled(true);
    kind<QPushButton>(this, "cmdKostenträgerLöschen")->setEnabled(true);
}

// Rebuilds the list from the names in memory, without reading the database. The names are indexed
// by the cost unit number itself, so number 7 is found at position 7.
void frmZeiten::KostentraegerListeFuellen(const QString& filter)
{
    auto* liste = kind<vb::FlexGrid>(this, "fgrKostenträger");
    basScrolllisten::ListeVorbereiten(liste, 1);
    for (int n : Kostentraeger::Liste(mKostentraeger, filter)) {
        liste->AddItem(QString::number(n) + u'\t' + mKostentraeger[size_t(n)]);
        // AddItem appends, so the new row is the last one. The number kept with it lets the Tab
        // and save handlers recognise the row without parsing its text.
        liste->setRowData(liste->Rows() - 1, n);
    }
    basScrolllisten::ListeAbschliessen(liste, 1);
}

// Shared by saving and deleting: an empty name stands for a deleted cost unit. The range is
// checked before the database is opened, so a number such as 0 gets the message and nothing is
// written.
void frmZeiten::KostentraegerSpeichern(int nummer, const QString& bezeichnung)
{
    if (nummer < 1 || nummer > Kostentraeger::kHoechsteNummer) {
        vb::MsgBox(QStringLiteral("Bitte geben Sie eine Kostenträger-Nummer von 1 bis 9999 ein."), vb::vbCritical | vb::vbOKOnly);
        return;
    }
    basFehler::Abgesichert(QStringLiteral("Kostenträger"), [&] {
        Datenbank db(gVerbindungOrdnerDB);
        Kostentraeger::Speichern(db, nummer, bezeichnung, mKostentraeger);
    });
}

void frmZeiten::kostentraegerSpeichernKlick()
{
    // What the button reads, as the fields take it; else the field says why and nothing runs.
    if (!Feldwert::AllePruefen(kind<QWidget>(this, "fraKostenträgerBezeichnungen")))
        return;
    // Number and name are copied before anything else happens, since fokusAufNummer at the end
    // empties both fields.
    const int n = ganz(kind<OrvTextBox>(this, "txtKostenträgerEingabe"));
    const QString bezeichnung = kind<OrvTextBox>(this, "txtKostenträgerBezeichnung")->txtText();
    KostentraegerSpeichern(n, bezeichnung);
    auto* liste = kind<vb::FlexGrid>(this, "fgrKostenträger");
    bool gefunden = false;
    // The row is searched by its stored number, not its text. The list may be filtered or the cost
    // unit new, so a number that is not found is appended below.
    for (int r = 1; r < liste->Rows(); ++r)
        if (liste->RowData(r).toInt() == n) {
            liste->setTextMatrix(r, 0, QString::number(n));
            liste->setTextMatrix(r, 1, bezeichnung);
            gefunden = true;
        }
    if (!gefunden) {
        liste->AddItem(QString::number(n) + basLohn::MitTab(QString()) + bezeichnung);
        liste->setRowData(liste->Rows() - 1, n);
    }
    fokusAufNummer();
}

// Deletes by saving the number with an empty name. The lookup in kostentraegerNummerVerlassen
// treats an empty entry as no cost unit, and fokusAufNummer then clears the fields and fills the
// list again.
void frmZeiten::kostentraegerLoeschen()
{
    // What the button reads, as the fields take it; else the field says why and nothing runs.
    if (!Feldwert::AllePruefen(kind<QWidget>(this, "fraKostenträgerBezeichnungen")))
        return;
    const int n = ganz(kind<OrvTextBox>(this, "txtKostenträgerEingabe"));
    KostentraegerSpeichern(n, QString());
    fokusAufNummer();
}

void frmZeiten::kostentraegerAusListe()
{
    auto* liste = kind<vb::FlexGrid>(this, "fgrKostenträger");
    // A list with nothing but its heading, or a double click with the heading as the current row,
    // has no cost unit to take over.
    if (liste->Rows() < 2 || liste->Row() < 1)
        return;
    kostentraegerZeileUebernehmen();
}

// Expects the current row to be a data row; both callers test that first. It copies number and
// name into the fields and leaves the clerk in the name, ready to change it.
void frmZeiten::kostentraegerZeileUebernehmen()
{
    const auto* liste = kind<vb::FlexGrid>(this, "fgrKostenträger");
    // Without this, setting the number would run kostentraegerNummerAendern, which rebuilds the
    // list with a filter. The current row could then be a different one by the time the name is
    // read from it.
    mBereit = 0;
    kind<OrvTextBox>(this, "txtKostenträgerEingabe")->setText(liste->TextMatrix(liste->Row(), 0));
    kind<OrvTextBox>(this, "txtKostenträgerBezeichnung")->setText(liste->TextMatrix(liste->Row(), 1));
    mBereit = 1;
    auto* bezeichnung = kind<OrvTextBox>(this, "txtKostenträgerBezeichnung");
    // The suppressed Change handler would have opened the name field, so it is done here, and
    // before setFocus, because a disabled widget does not accept the focus.
    bezeichnung->setEnabledFeld(true);
    kind<QPushButton>(this, "cmdKostenträgerLöschen")->setEnabled(true);
    bezeichnung->setFocus();
}

namespace {

// The result holds a pointer to the names and a reference to the wage type names, not copies. It
// may only be used while both still exist; the callers pass members of the window and use it
// within the same call.
Kostentraeger::Anzeige anzeige(const std::vector<QString>& namen, const Zeitenerfassung::Lohnartnamen& lohnarten)
{
    Kostentraeger::Anzeige a;
    a.namen = &namen;
    a.dnText = [](int dn) { return basStammdaten::DNNummerUndName(dn); };
    // Rows may carry a wage type number outside the table. Such a number, negative ones included,
    // gives an empty text instead of reading past the end.
    a.lohnart = [&lohnarten](int la) { return la >= 0 && la < int(lohnarten.size()) ? lohnarten[size_t(la)] : QString(); };
    return a;
}

// Replaces the whole content: the grid is cut back to its heading row and each row is added as
// tab-separated cells. An empty result leaves just the heading. A tab inside a text would push the
// following cells one column to the right.
void gitterFuellen(vb::FlexGrid* g, const std::vector<QStringList>& zeilen)
{
    basScrolllisten::ListeVorbereiten(g, 1);
    g->setRows(1);
    for (const QStringList& z : zeilen)
        g->AddItem(z.join(u'\t'));
    basScrolllisten::ListeAbschliessen(g, 1);
}

} // namespace

// Collects the filter and shows the matching rows. Fields read with ganz must lie inside the group
// passed to AllePruefen, since ganz relies on that check having been made.
void frmZeiten::kostentraegerJournalLesen()
{
    // What the button reads, as the fields take it; else the field says why and nothing runs.
    if (!Feldwert::AllePruefen(kind<QWidget>(this, "fraKostenträgerJournale")))
        return;
    Kostentraeger::Journalfilter f;
    f.jahr = mJahr;
    f.kostentraeger = ganz(kind<OrvTextBox>(this, "txtKostenträgerJournal"));
    f.dnNummer = ganz(kind<OrvTextBox>(this, "txtDienstnehmerJournal"));
    f.lohnart = ganz(kind<OrvTextBox>(this, "txtLohnartJournal"));
    f.vonMonat = ganz(kind<OrvTextBox>(this, "txtJournalVonMonat"));
    // The end month counts only together with a start month. With a start of 0 the entered end
    // month is not read, and bisMonat keeps the value the filter was created with.
    if (f.vonMonat > 0)
        f.bisMonat = ganz(kind<OrvTextBox>(this, "txtJournalBisMonat"));
    basFehler::Abgesichert(QStringLiteral("Journal"), [&] {
        Datenbank db(gVerbindungOrdnerDB);
        gitterFuellen(kind<vb::FlexGrid>(this, "fgrJournalKostenträger"),
                      Kostentraeger::Journal(db, f, anzeige(mKostentraeger, mLohnartText)));
    });
    kind<OrvTextBox>(this, "txtKostenträgerJournal")->setFocus();
}

// Works like the journal, but both months are passed on as entered, even when the start month is
// 0.
void frmZeiten::kostentraegerSummenLesen()
{
    // What the button reads, as the fields take it; else the field says why and nothing runs.
    if (!Feldwert::AllePruefen(kind<QWidget>(this, "fraKostenträgerSummen")))
        return;
    Kostentraeger::Summenfilter f;
    f.jahr = mJahr;
    f.kostentraeger = ganz(kind<OrvTextBox>(this, "txtKostenträgerSummen"));
    f.dnNummer = ganz(kind<OrvTextBox>(this, "txtDienstnehmerSummen"));
    // While this box is ticked its toggle handler keeps the employee number empty and closed, so
    // the filter does not carry a number typed earlier.
    f.zusammenfassen = kind<QCheckBox>(this, "chkDNZusammenfassen")->isChecked();
    f.vonMonat = ganz(kind<OrvTextBox>(this, "txtVonMonat"));
    f.bisMonat = ganz(kind<OrvTextBox>(this, "txtBisMonat"));
    basFehler::Abgesichert(QStringLiteral("Summen"), [&] {
        Datenbank db(gVerbindungOrdnerDB);
        gitterFuellen(kind<vb::FlexGrid>(this, "fgrSummen"),
                      Kostentraeger::Summen(db, f, anzeige(mKostentraeger, mLohnartText)));
    });
}

// Runs in fixed stages: check the fields, settle the target, build the content in memory, write
// it, then report. The mouse pointer is set back on the early way out as well as at the end.
void frmZeiten::kostentraegerDatenAusgeben()
{
    // What the button reads, as the fields take it; else the field says why and nothing runs.
    if (!Feldwert::AllePruefen(kind<QWidget>(this, "fraKostenträgerDatenausgabe")))
        return;
    auto* knopf = kind<QPushButton>(this, "cmdDatenausgeben");
    basLohn::MauszeigerSetzen(11);
    Kostentraeger::Ausgabefilter f;
    f.jahr = mJahr;
    f.kostentraeger = ganz(kind<OrvTextBox>(this, "txtKostenträgerDatenausgabe"));
    f.vonMonat = ganz(kind<OrvTextBox>(this, "txtVonMonatDatenausgabe"));
    f.bisMonat = ganz(kind<OrvTextBox>(this, "txtBisMonatDatenausgabe"));
    f.mitTausenderpunkt = kind<QCheckBox>(this, "chkMenge")->isChecked();
    int16_t status = 0;
    QString ziel;
    uint8_t diskette = 0;
    const QString dateiname = txtDateiname->txtText();
    basHardwareinformationen::AusgabeVorbereiten(txtVerzeichnis->Text1(), dateiname, status, ziel, diskette);
    // The target could not be prepared, so the method ends before the database is opened or the
    // button disabled; only the pointer has to be restored. Status 71 also leads the clerk to the
    // button for changing the directory.
    if (status != 0) {
        basLohn::MauszeigerSetzen(0);
        if (status == 71)
            kind<QPushButton>(this, "cmdLaufwerkVerzeichnis")->setFocus();
        return;
    }
    // Stays disabled until after the message, so a second click cannot start another output while
    // this one runs.
    knopf->setEnabled(false);
    QString meldung;
    bool fertig = false;
    int zeilen = 0;
    try {
        QByteArray inhalt;
        {
            // The inner block ends the database object's life before the file is written. As the
            // content is complete by then, an error while reading leaves the target untouched.
            Datenbank db(gVerbindungOrdnerDB);
            inhalt = Kostentraeger::Ausgabe(db, f, &zeilen);
        }
        Kostentraeger::Schreiben(ziel, inhalt);
        // The file is written even without any rows; the count only decides which message appears.
        meldung = zeilen == 0 ? QStringLiteral("Habe keine Daten vorgefunden!") : QStringLiteral("Daten wunschgemäß ausgegeben");
        fertig = true;
        // In this case ziel is not yet the final place: the written file is copied on to the
        // chosen directory, and the result of that copy decides whether success is reported.
        if (diskette)
            fertig = basHardwareinformationen::AufDisketteKopieren(ziel, txtVerzeichnis->txtText() + dateiname,
                                                                   int32_t(std::min<qint64>(inhalt.size(), INT32_MAX)));
    } catch (const vb::Laufzeitfehler& f) {
        // Here f is the caught error and hides the output filter of the same name. Its own number
        // is reported, while an OrvFehler is always reported as 75.
        basHardwareinformationen::DateifehlerMelden(int16_t(f.nummer()));
    } catch (const OrvFehler&) {
        basHardwareinformationen::DateifehlerMelden(75);
    }
    basLohn::MauszeigerSetzen(0);
    // "Habe keine Daten vorgefunden!" is a warning; a written file is reported as done.
    if (fertig)
        vb::MsgBox(meldung, vb::vbExclamation | vb::vbOKOnly);
    knopf->setEnabled(true);
    if (fertig)
        kind<OrvTextBox>(this, "txtKostenträgerDatenausgabe")->setFocus();
}

// Hands over to the directory window. The method returns with this window and the button still
// disabled, so the clerk can work only in the chooser for the time being.
void frmZeiten::kostentraegerVerzeichnisAendern()
{
    auto* knopf = kind<QPushButton>(this, "cmdLaufwerkVerzeichnis");
    if (!Fensterverwaltung::Vorhanden(QStringLiteral("frmVerzeichnis")))
        return;
    knopf->setEnabled(false);
    // The comment box is not built by this page, so it may be absent and is tested. repaint draws
    // the text at once; an ordinary update would wait for the event loop, and by then the box has
    // been cleared again below.
    if (auto* kommentar = findChild<QTextEdit*>(QStringLiteral("txtKommentar"))) {
        kommentar->setPlainText(QStringLiteral("Überprüfe aktuelles Verzeichnis ") + txtVerzeichnis->txtText());
        kommentar->repaint();
    }
    // Directory and caller code travel in globals, so both have to be set before the window is
    // shown. The code is set again here because another window may have changed it since this page
    // was built.
    gVerzeichnisAuswahl = txtVerzeichnis->txtText();
    gVerzeichnisAufrufer = 3;
    setEnabled(false);
    if (auto* kommentar = findChild<QTextEdit*>(QStringLiteral("txtKommentar")))
        kommentar->clear();
    Fensterverwaltung::Zeigen(QStringLiteral("frmVerzeichnis"));
}
