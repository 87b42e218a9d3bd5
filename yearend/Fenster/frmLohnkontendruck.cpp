/*
 * Drives the window that picks employments from a grid and either prints their payroll accounts or
 * writes them to a data file. The constructor builds and wires the controls, then fills them
 * through laden(). The grid text is the shared state: the toggles write "Ja" or "Nein" into it,
 * and both drucken() and datenAusgeben() read it back. Both actions check their number fields
 * first and refuse to run when no row is marked. A print run pumps events, so a guard object locks
 * the controls and closeEvent() refuses to close until the run has ended.
 */
#include "yearend/Fenster/frmLohnkontendruck.h"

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
#include "Grundlagen/basStartWerte.h"
#include "data/Ausgabeeinstellungen.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "Grundlagen/Ordnersperre.h"
#include "payroll/GespeicherteAbrechnungen.h"
#include "print/Drucker.h"
#include "yearend/Lohnkontendruck.h"

#include <QApplication>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Zero-based positions in the heading string of fgrDN: DN-Nr. is 0, Besch.Nr. 2, Austritt am 3,
// Betrieb 4, drucken? 5, erledigt? 6. Moving a heading means changing these two and the literal
// indices 2, 3 and 4 in Auswahl() and drucken().
constexpr int kSpalteDrucken = 5;
constexpr int kSpalteErledigt = 6;

QString hinweiseText()
{
    return U("Orv-Lohn gibt die Lohnkonten-Daten wie folgt aus:\n\n"
             "DN-Nr. - Zu- und Vorname - VersNr. - Monat - Art - Bezeichnung - Menge - Betrag.\n\n"
             "Beispiele:\n"
             "1 - Muster Max - 1234010170 - 1 - 60 - Gehalt/Lohn - - 2.340,60\n"
             "(DN 1, Name, VersNr., Monat 1, Gehalt und Betrag)\n\n"
             "1 - Muster Max - 1234010170 - 1 - 283 - Alleinverdiener/Alleinerz. - 1\n"
             "(Alleinverdiener: 1 bedeutet ja)\n\n"
             "Als Trennzeichen wird der Tabulator verwendet.");
}

} // namespace

// The order matters: the controls are created first, then connected, and laden() comes last
// because it writes into nearly all of them. Change signals raised by that filling already reach
// the handlers below, which is why m_geladen exists.
frmLohnkontendruck::frmLohnkontendruck(QWidget* eltern) : OrvFormular(eltern)
{
    using O = Formularaufbau::Optionen;
    using S = Formularaufbau::Spalte;
    Formularaufbau a(this, QStringLiteral("frmLohnkontendruck"), QStringLiteral("Ausdruck von Lohnkonten"));
    m_tabLohnkonten = a.Reiter(QStringLiteral("tabLohnkonten"));
    a.Seite(QStringLiteral("Lohnkonten drucken"));
    a.Gruppe(QStringLiteral("fraDrucken"), QString());
    m_fgrDN = a.Gitter(QStringLiteral("fgrDN"), {S{}, S{}});
    // The grid is created with two columns; the list needs eight, seven with a heading and a last
    // one without.
    m_fgrDN->setCols(8);
    m_fgrDN->setFormatString(QStringLiteral("<DN-Nr.|<Dienstnehmer                 |<Besch.Nr.  |<Austritt am|<Betrieb|<drucken?|<erledigt?|"));
    // Width 0 keeps the untitled last column out of sight.
    m_fgrDN->setColWidth(7, 0);
    m_fgrDN->setMinimumSize(420, 160);
    QLabel* info = a.Bezeichnung(QStringLiteral("lblInfo"),
                                 QStringLiteral("Durch Doppelklicken können Sie einzelne DN von Ja auf Nein und umgekehrt umstellen!"));
    info->setWordWrap(true);
    m_optJa = a.Optionsfeld(QStringLiteral("optJa"), U("Alle auf 'drucken &Ja' stellen"));
    m_optNein = a.Optionsfeld(QStringLiteral("optNein"), U("Alle auf 'drucken &Nein' stellen "));
    a.NaechsteSpalte();
    m_txtAnzahlAusdrucke = a.Feld(QStringLiteral("txtAnzahlAusdrucke"), QStringLiteral("Anzahl Ausdrucke"), vbEingabeNormal, 1,
                                  O{.tag = QStringLiteral("Z3")});
    m_lblBetrieb = a.Bezeichnung(QStringLiteral("lblBetrieb"), QStringLiteral("Betrieb:"));
    m_txtBetrieb = a.Feld(QStringLiteral("txtBetrieb"), QString(), vbEingabeNormal, 2, O{.tag = QStringLiteral("Betrieb")});
    Feldwert::NameSetzen(m_txtBetrieb, QStringLiteral("Betrieb"));
    m_txtVonMonat = a.Feld(QStringLiteral("txtVonMonat"), QStringLiteral("von Monat"), vbEingabeNormal, 2,
                           O{.tag = QStringLiteral("Monat")});
    m_txtBisMonat = a.Feld(QStringLiteral("txtBisMonat"), QStringLiteral("bis Monat"), vbEingabeNormal, 2,
                           O{.tag = QStringLiteral("Monat")});
    m_chkAusgeschieden = a.Kontrollkaestchen(QStringLiteral("chkAusgeschieden"), QStringLiteral("&Ausgeschiedene DN nicht drucken"));
    m_chkWiedereintritt = a.Kontrollkaestchen(QStringLiteral("chkWiedereintritt"), QStringLiteral("Wiedereintritte zusammenfassen"));
    m_chkAbbrechen = a.Kontrollkaestchen(QStringLiteral("chkAbbrechen"), QStringLiteral("Ausdruck &abbrechen"), O{.aktiviert = false});
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    a.Ende();

    a.Seite(QStringLiteral("Daten ausgeben"));
    a.Gruppe(QStringLiteral("fraDatenausgabe"), QStringLiteral("Lohnkontendaten werden wie folgt ausgegeben:"));
    a.Bezeichnung(QStringLiteral("lblUmfang"), QStringLiteral("Umfang der Datenausgabe:"));
    m_chkBezuegeUndLohnarten = a.Kontrollkaestchen(U("chkBezügeUndLohnarten"), U("&Bezüge und Lohnarten"));
    m_chkBemessungen = a.Kontrollkaestchen(QStringLiteral("chkBemessungen"), QStringLiteral("Be&messungen"));
    m_chkEinbehalte = a.Kontrollkaestchen(QStringLiteral("chkEinbehalte"), QStringLiteral("&Einbehalte"));
    m_chkSonderzahlungen = a.Kontrollkaestchen(QStringLiteral("chkSonderzahlungen"), QStringLiteral("&Sonderzahlungen"));
    m_chkDiverses = a.Kontrollkaestchen(QStringLiteral("chkDiverses"), U("&Diverse Hinweise (LSt./SV-Tage, Freibeträge etc.)"));
    m_chkNetto = a.Kontrollkaestchen(QStringLiteral("chkNetto"), QStringLiteral("Netto"));
    m_txtVerzeichnis = a.Feld(QStringLiteral("txtVerzeichnis"), QStringLiteral("Verzeichnis"), vbEingabeNormal, 100,
                              O{.aktiviert = false});
    m_txtVerzeichnis->setMaximumWidth(420);
    m_txtDateiname = a.Feld(QStringLiteral("txtDateiname"), QStringLiteral("Dateiname"), vbEingabeNormal, 35,
                            O{.tag = QStringLiteral("Dateiname")});
    m_cmdLaufwerkVerzeichnis = a.Knopf(QStringLiteral("cmdLaufwerkVerzeichnis"), U("&Verzeichnis ändern"));
    m_cmdDatenausgeben = a.Knopf(QStringLiteral("cmdDatenausgeben"), QStringLiteral("&Daten ausgeben"));
    a.NaechsteSpalte();
    m_fgrDatenausgabe = a.Gitter(QStringLiteral("fgrDatenausgabe"), {S{}, S{}});
    m_fgrDatenausgabe->setFormatString(QStringLiteral(">Art|<Bezeichnung                    "));
    m_fgrDatenausgabe->setMinimumSize(260, 160);
    m_lblHinweise1 = a.Bezeichnung(QStringLiteral("lblHinweise1"), QStringLiteral("Hinweise ..."));
    m_lblHinweise1->setWordWrap(true);
    a.Ende();
    a.Ende();
    // Both pages: the list and the fields beside it each in a column of their own.
    for (const char* block : {"fraDrucken", "fraDatenausgabe"})
        if (auto* gruppe = findChild<QGroupBox*>(QString::fromUtf8(block)))
            Formularaufbau::ZweiteSpalteFuerSich(gruppe);
    // Invisible, but needed: drucken() sends each account through this object.
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"), QString(), O{.sichtbar = false});
    a.Hilfebox();
    a.Fertig();
    setEnterAlsTab(true);
    setHochAlsUmschaltTab(true);
    setEscapeSchliesst(true);

    connect(m_tabLohnkonten, &QTabWidget::currentChanged, this, &frmLohnkontendruck::reiterGewechselt);
    connect(m_optJa, &QRadioButton::clicked, this, [this] { AlleDruckenSetzen(true); });
    connect(m_optNein, &QRadioButton::clicked, this, [this] { AlleDruckenSetzen(false); });
    connect(m_fgrDN, &vb::FlexGrid::DblClick, this, &frmLohnkontendruck::zeileUmschalten);
    connect(m_cmdDatenausgeben, &QPushButton::clicked, this, &frmLohnkontendruck::datenAusgeben);
    connect(m_cmdDrucken, &QPushButton::clicked, this, &frmLohnkontendruck::drucken);
    connect(m_cmdLaufwerkVerzeichnis, &QPushButton::clicked, this, &frmLohnkontendruck::verzeichnisAendern);
    for (OrvTextBox* f : {m_txtVerzeichnis, m_txtDateiname})
        connect(f, &OrvTextBox::Change, this, [this] {
            // laden() fills both fields itself. Only changes after it has finished count as edits,
            // so merely opening and closing the window saves nothing.
            if (m_geladen)
                m_einstellungenGeaendert = true;
        });
    // the output button follows the file name's length, as in the annual sums
    connect(m_txtDateiname, &OrvTextBox::Change, this,
            [this] { m_cmdDatenausgeben->setEnabled(m_txtDateiname->txtText().size() > 2); });
    for (OrvTextBox* f : {m_txtAnzahlAusdrucke, m_txtBetrieb, m_txtVonMonat, m_txtBisMonat, m_txtDateiname}) {
        basNET::FilterEinhaengen(f);
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
    }
    // Hints 5 and 8 are missing here because they belong to the two tabs and are shown by
    // reiterGewechselt(); laden() shows 5 at the start.
    const std::pair<QWidget*, int> hinweise[] = {{m_chkAbbrechen, 1}, {m_chkAusgeschieden, 2}, {m_chkWiedereintritt, 3},
                                                 {m_cmdDrucken, 4},  {m_optNein, 6},          {m_optJa, 7}};
    for (const auto& [w, n] : hinweise) {
        w->installEventFilter(this);
        // eventFilter() reads this number when the widget gets the focus. A widget needs both the
        // filter and the property to show a hint.
        w->setProperty("orvHinweisnummer", n);
    }
    laden();
}

// Gives an empty string for an unknown number, which would blank the hint line if shown;
// HilfetextAnzeigen() therefore checks the range first. A new hint needs its case here and a wider
// range there.
QString frmLohnkontendruck::Hinweis(int nummer)
{
    switch (nummer) {
    case 1: return U("Möchten Sie den Ausdruck aus irgendeinem Grund stoppen, so klicken Sie hier!");
    case 2:
        return U("Bereits ausgeschiedene Dienstnehmer (Austrittsdatum in Stammdaten eingetragen) werden standardmäßig mit "
                 "angezeigt. Möchten Sie aber diese DN nicht angezeigt erhalten, so aktivieren Sie bitte diese Abfrage.");
    case 3:
        return U("Aktivieren Sie diese Einstellung, so werden bei wiederholter Beschäftigung von Dienstnehmern, alle "
                 "Abrechnungen des aktuellen Jahres ausgewertet, bei inaktiver nur die der letzten Beschäftigung.");
    case 4: return U("Die Lohnkonten aller DN bei welchen die Spalte 'drucken?' auf JA gestellt ist, werden ausgedruckt.");
    case 5:
        return U("Stellen Sie die Spalte 'drucken?' bei allen DN deren Lohnkonto Sie ausdrucken möchten auf JA (durch "
                 "Doppelklick bzw. mittels \"Alle auf 'drucken Ja' stellen\") und klicken Sie sodann auf 'Drucken'.");
    case 6:
        return U("Möchten Sie nur ein bzw. wenige Lohnkonten drucken, so aktivieren Sie diese Einstellung, worauf die "
                 "Spalte 'drucken?' bei allen DN auf NEIN gestellt wird. Anschließend doppelklicken Sie jene Zeilen, die "
                 "Sie drucken möchten.");
    case 7:
        return U("Aktivieren Sie diese Abfrage, so wird bei allen DN die Spalte 'drucken?' auf JA gestellt. Um alle "
                 "Lohnkonten zu drucken, müssen Sie nun nurmehr auf 'Drucken' klicken.");
    case 8: return U("Hier können Sie eine Datenausgabe der Lohnkonten verlangen.");
    default: return QString();
    }
}

// A number outside 1 to 8 leaves the current hint standing.
void frmLohnkontendruck::HilfetextAnzeigen(int nummer)
{
    if (nummer >= 1 && nummer <= 8)
        HinweisZeigen(Hinweis(nummer));
}

// Fills both tabs with their starting values. It runs once, from the constructor, and ends by
// setting m_geladen.
void frmLohnkontendruck::laden()
{
    gVerzeichnisAufrufer = 7;
    basFehler::Abgesichert(QStringLiteral("Lohnkonten laden"), [&] {
        QString suchtext;
        basStammdaten::DNListeBeschaeftigungenFuellen(suchtext, m_fgrDN, 0, 13, gAbrechnungsjahr, false, true);
    });
    // Row 0 holds the headings, so every loop over the grid starts at 1. All rows begin unmarked,
    // and neither action runs until the user has set at least one to "Ja".
    for (int r = 1; r < m_fgrDN->Rows(); ++r) {
        m_fgrDN->setTextMatrix(r, kSpalteDrucken, QStringLiteral("Nein"));
        m_fgrDN->setTextMatrix(r, kSpalteErledigt, QStringLiteral("Nein"));
    }
    // Kept in a member because datenAusgeben() hands the same names to the file writer, so the
    // catalogue listed on screen and the one used for the file agree.
    m_artBezeichnung = Artkatalog::BezeichnungenFuellen();
    basScrolllisten::ListeVorbereiten(m_fgrDatenausgabe, -1);
    // The tab character separates the cells of a row, here the Art and its name.
    for (const QStringList& z : Artkatalog::Gitterzeilen(m_artBezeichnung))
        m_fgrDatenausgabe->AddItem(z.join(u'\t'));
    basScrolllisten::ListeAbschliessen(m_fgrDatenausgabe, 1);

    // The directory is entry 4 and the file name entry 5 of the '#'-separated setting. value()
    // returns an empty string for a missing entry, so a short or empty setting falls through to
    // the defaults below.
    const QStringList felder = gKrankenkassenSpalte[2].split(u'#');
    if (!felder.value(4).isEmpty()) {
        m_txtVerzeichnis->setText(felder.value(4));
        m_txtDateiname->setText(felder.value(5));
    } else {
        m_txtVerzeichnis->setText(gArbeitsverzeichnis);
        // For the payroll year 2024 this gives "Lohnkonten2024.txt".
        m_txtDateiname->setText(QStringLiteral("Lohnkonten%1.txt").arg(gAbrechnungsjahr));
    }
    // Same rule as in the Change handler, applied once directly so that the button's state does
    // not depend on a signal raised while filling. A name needs at least three characters.
    m_cmdDatenausgeben->setEnabled(m_txtDateiname->txtText().size() > 2);
    m_lblHinweise1->setText(hinweiseText());
    m_txtAnzahlAusdrucke->setText(QStringLiteral("1"));
    m_txtVonMonat->setText(QStringLiteral("1"));
    m_txtBisMonat->setText(QStringLiteral("12"));
    m_tabLohnkonten->setCurrentIndex(0);
    // With a single firm the field and its label are hidden, yet Auftrag() and drucken() still
    // read the field, so it must hold a usable value even then.
    const bool mehrere = basFirmenstammdaten::MehrereBetriebe();
    Feldwert::Verbergen(m_txtBetrieb, !mehrere);
    m_lblBetrieb->setVisible(mehrere);
    HilfetextAnzeigen(5);
    // Must stay last: from here on a change of directory or file name marks the settings for
    // saving.
    m_geladen = true;
}

// Puts the same mark on all rows and also resets "erledigt?", since a fresh marking starts a new
// round. Toggling one row in zeileUmschalten() leaves that column alone.
void frmLohnkontendruck::AlleDruckenSetzen(bool ja)
{
    basLohn::MauszeigerSetzen(11);
    for (int r = 1; r < m_fgrDN->Rows(); ++r) {
        m_fgrDN->setTextMatrix(r, kSpalteDrucken, ja ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        m_fgrDN->setTextMatrix(r, kSpalteErledigt, QStringLiteral("Nein"));
    }
    basLohn::MauszeigerSetzen(0);
}

void frmLohnkontendruck::zeileUmschalten()
{
    const int r = m_fgrDN->Row();
    // A double click on the heading or in an empty list has no data row to switch.
    if (r < 1 || r >= m_fgrDN->Rows())
        return;
    // Only the first letter decides, so anything not starting with "J", an empty cell included,
    // turns into "Ja".
    const bool markiert = m_fgrDN->TextMatrix(r, kSpalteDrucken).startsWith(u'J');
    m_fgrDN->setTextMatrix(r, kSpalteDrucken, markiert ? QStringLiteral("Nein") : QStringLiteral("Ja"));
}

// Returns all rows, marked or not, in grid order; the mark travels along as text and the receiver
// filters. The employee number comes from the row data, not from the visible first column.
std::vector<LohnkontenDatei::Auswahlzeile> frmLohnkontendruck::Auswahl() const
{
    std::vector<LohnkontenDatei::Auswahlzeile> r;
    for (int z = 1; z < m_fgrDN->Rows(); ++z)
        r.push_back({m_fgrDN->RowData(z).toInt(), m_fgrDN->TextMatrix(z, 2), m_fgrDN->TextMatrix(z, 3),
                     m_fgrDN->TextMatrix(z, 4), m_fgrDN->TextMatrix(z, kSpalteDrucken)});
    return r;
}

// Bundles the window's state into one value, so that the file writer needs no access to the
// controls.
LohnkontenDatei::Auftrag frmLohnkontendruck::Auftrag() const
{
    LohnkontenDatei::Auftrag a;
    a.jahr = gAbrechnungsjahr;
    // The actions check these fields first (Feldwert::Pruefen).
    a.betrieb = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtBetrieb), m_txtBetrieb));
    a.vonMonat = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtVonMonat), m_txtVonMonat));
    a.bisMonat = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtBisMonat), m_txtBisMonat));
    a.ohneAusgeschiedene = m_chkAusgeschieden->isChecked();
    a.wiedereintritteZusammenfassen = m_chkWiedereintritt->isChecked();
    // The position in this list carries the meaning, and it differs from the order on screen:
    // Sonderzahlungen comes second here but fourth in the window, and Bemessungen fourth instead
    // of second.
    a.gruppen = {m_chkBezuegeUndLohnarten->isChecked(), m_chkSonderzahlungen->isChecked(), m_chkEinbehalte->isChecked(),
                 m_chkBemessungen->isChecked(),         m_chkDiverses->isChecked(),        m_chkNetto->isChecked()};
    a.zeilen = Auswahl();
    return a;
}

void frmLohnkontendruck::reiterGewechselt(int reiter) { HilfetextAnzeigen(reiter == 0 ? 5 : 8); }

// Works in the order check fields, prepare the target, check the marks, write, copy if asked. Each
// step that fails returns with the window still open, so the user can correct the input and try
// again.
void frmLohnkontendruck::datenAusgeben()
{
    // No file is written for a firm or month a field did not take: the field says why.
    for (OrvTextBox* f : {m_txtBetrieb, m_txtVonMonat, m_txtBisMonat})
        if (!Feldwert::Pruefen(f))
            return;
    // Filled by AusgabeVorbereiten(): the status, the path to write to, and a flag that asks for a
    // copy afterwards.
    int16_t status = 0;
    QString ziel;
    uint8_t diskette = 0;
    const QString dateiname = m_txtDateiname->txtText();
    basHardwareinformationen::AusgabeVorbereiten(m_txtVerzeichnis->Text1(), dateiname, status, ziel, diskette);
    // Any status other than 0 ends the output before the file is written; 71 also moves the focus
    // to the button for changing the directory.
    if (status != 0) {
        if (status == 71)
            m_cmdLaufwerkVerzeichnis->setFocus();
        return;
    }
    const LohnkontenDatei::Auftrag auftrag = Auftrag();
    if (!LohnkontenDatei::EtwasMarkiert(auftrag.zeilen)) {
        vb::MsgBox(U("Sie haben nicht gekennzeichnet, welche Lohnkonten ausgegeben werden sollen!"), vb::vbCritical);
        return;
    }
    // Switched off only after the early returns above, so none of them can leave the button
    // disabled.
    m_cmdDatenausgeben->setEnabled(false);
    bool ok = false;
    basLohn::MauszeigerSetzen(11);
    basFehler::Abgesichert(QStringLiteral("Daten ausgeben"), [&] {
        try {
            Datenbank db(gVerbindungOrdnerDB);
            LohnkontenDatei::Schreiben(db, ziel, auftrag, m_artBezeichnung);
            // Reached only when Schreiben() returned without an exception; ok stays false on any
            // error and then prevents both the copy and the success message.
            ok = true;
        } catch (const vb::Laufzeitfehler& f) {
            // The normal pointer has to be back before the error message appears.
            basLohn::MauszeigerSetzen(0);
            basHardwareinformationen::DateifehlerMelden(int16_t(f.nummer()));
        }
    });
    basLohn::MauszeigerSetzen(0);
    if (ok && diskette) {
        // The size is taken after writing, so it is that of the finished file. The copy's result
        // replaces ok: a failed copy counts as a failed output.
        const QFileInfo info(ziel);
        ok = basHardwareinformationen::AufDisketteKopieren(ziel, m_txtVerzeichnis->txtText() + dateiname, int32_t(info.size()));
    }
    // enabled again at every end, so a failure does not lock the button until the window is reopened
    m_cmdDatenausgeben->setEnabled(true);
    if (!ok)
        return;
    vb::MsgBox(U("Daten wunschgemäß ausgegeben"), vb::vbExclamation);
    // Closing goes through closeEvent(), which also saves a changed directory or file name.
    close();
}

// Opens the directory window. The current directory and the caller's number are passed in globals,
// which must be set before the window is shown.
void frmLohnkontendruck::verzeichnisAendern()
{
    // Checked before anything is disabled; otherwise this window would be left locked with no
    // other one to return from.
    if (!Fensterverwaltung::Vorhanden(QStringLiteral("frmVerzeichnis")))
        return;
    m_cmdLaufwerkVerzeichnis->setEnabled(false);
    HinweisZeigen(U("Überprüfe aktuelles Verzeichnis ") + m_txtVerzeichnis->txtText());
    gVerzeichnisAuswahl = m_txtVerzeichnis->txtText();
    gVerzeichnisAufrufer = 7;
    // Keeps this window from taking input while the directory is being chosen; the lock outlasts
    // this method.
    setEnabled(false);
    HinweisZeigen(QString());
    Fensterverwaltung::Zeigen(QStringLiteral("frmVerzeichnis"));
}

// Sees the events of watched widgets before they do. Focus changes are only observed and passed
// on, while F4 is consumed and closes the window.
bool frmLohnkontendruck::eventFilter(QObject* objekt, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        const QVariant n = objekt->property("orvHinweisnummer");
        if (n.isValid())
            HilfetextAnzeigen(n.toInt());
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4) {
        close();
        return true;
    }
    return OrvFormular::eventFilter(objekt, e);
}

void frmLohnkontendruck::closeEvent(QCloseEvent* e)
{
    // The print loop calls processEvents(), so a close request can arrive in the middle of
    // drucken(), which is still using the grid, the printer and the check boxes.
    if (m_druckLaeuft) {
        e->ignore();  // the run ends first
        return;
    }
    if (m_einstellungenGeaendert) {
        basFehler::Abgesichert(QStringLiteral("Einstellungen speichern"), [&] {
            // Starts at entry 4, the place from which laden() reads the directory, with the file
            // name following as entry 5. Both places must change together.
            Ausgabeeinstellungen::FelderSpeichern(4, m_txtVerzeichnis->txtText(), m_txtDateiname->txtText());
        });
        m_einstellungenGeaendert = false;
    }
    OrvFormular::closeEvent(e);
}

namespace {

// Everything the run switches off, switched on again on every way out of it (also after an error).
class Druckzustand {
public:
    Druckzustand(bool& laeuft, std::vector<QWidget*> aus, QWidget* abbrechen)
        : m_laeuft(laeuft), m_aus(std::move(aus)), m_abbrechen(abbrechen)
    {
        // Set before anything else, so that a close request is refused from the first moment of
        // the run.
        m_laeuft = true;
        hauptfenster(false);
        for (QWidget* w : m_aus)
            w->setEnabled(false);
        // The cancel box works the other way round from the rest: it can be used only while the
        // run lasts.
        m_abbrechen->setEnabled(true);
    }
    // Undoes the constructor in reverse. The running flag falls last, once all controls are usable
    // again.
    ~Druckzustand()
    {
        m_abbrechen->setEnabled(false);
        for (QWidget* w : m_aus)
            w->setEnabled(true);
        hauptfenster(true);
        m_laeuft = false;
    }
    // A copy would release the locks a second time, and too early, when it was destroyed.
    Druckzustand(const Druckzustand&) = delete;
    Druckzustand& operator=(const Druckzustand&) = delete;

private:
    static void hauptfenster(bool an)
    {
        // The hook is optional; without a registered function the main window is left as it is.
        if (const auto& h = GespeicherteAbrechnungen::Registrierte().hauptfensterFreigeben)
            h(an);
    }
    // Refers to the window's own m_druckLaeuft, which therefore has to outlive this object.
    bool& m_laeuft;
    std::vector<QWidget*> m_aus;
    QWidget* m_abbrechen;
};

} // namespace

// Prints the marked accounts one after the other. Invalid fields or an empty selection return
// early and keep the window open; once the run has started, the window closes at its end.
void frmLohnkontendruck::drucken()
{
    // Nothing is printed for a firm, month or number of copies a field did not take: the field says why.
    for (OrvTextBox* f : {m_txtBetrieb, m_txtVonMonat, m_txtBisMonat, m_txtAnzahlAusdrucke})
        if (!Feldwert::Pruefen(f))
            return;
    const int von = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtVonMonat), m_txtVonMonat));
    const int bis = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtBisMonat), m_txtBisMonat));
    Lohnkontendruck::Auswahlregeln regeln;
    regeln.betrieb = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtBetrieb), m_txtBetrieb));
    regeln.ohneAusgeschiedene = m_chkAusgeschieden->isChecked();
    regeln.wiedereintritteZusammenfassen = m_chkWiedereintritt->isChecked();
    if (!LohnkontenDatei::EtwasMarkiert(Auswahl())) {
        vb::MsgBox(U("Sie haben nicht gekennzeichnet, welche Lohnkonten ausgedruckt werden sollen!"), vb::vbCritical);
        return;
    }
    int kopien = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtAnzahlAusdrucke), m_txtAnzahlAusdrucke));
    // An entry of 0 or less still gives one copy; 3 stays 3.
    if (kopien <= 0)
        kopien = 1;
    {
        // Lives only in this inner block. It must be gone before close() below, since closeEvent()
        // refuses while the flag is set.
        Druckzustand zustand(m_druckLaeuft,
                             {findChild<QLabel*>(QStringLiteral("lblInfo")), m_optNein, m_optJa, m_chkAusgeschieden,
                              m_cmdDrucken},
                             m_chkAbbrechen);
        // Paints the disabled controls at once; the loop below does not process events until the
        // first copy has been handled.
        repaint();
        // One mark per employee number from 0 to 9999, consulted by the selection rule so that it
        // can tell whether an earlier row already covered the same employee.
        std::vector<bool> gedruckt(10000, false);
        basFehler::Abgesichert(QStringLiteral("Lohnkonten drucken"), [&] {
            Datenbank db(gVerbindungOrdnerDB);
            for (int r = 1; r < m_fgrDN->Rows(); ++r) {
                const int dn = m_fgrDN->RowData(r).toInt();
                // This overload only decides whether the row is due; the one with the printer
                // further down does the printing. Note the order of the cells: mark, firm, leaving
                // date.
                if (Lohnkontendruck::Drucken(m_fgrDN->TextMatrix(r, kSpalteDrucken), m_fgrDN->TextMatrix(r, 4),
                                             m_fgrDN->TextMatrix(r, 3), dn, regeln, gedruckt)) {
                    // Moves the grid to the account in progress, so the user can follow the run.
                    m_fgrDN->setRow(r);
                    // operator[] does not check its index, so a number such as 10000 is left
                    // unrecorded rather than written past the end.
                    if (dn >= 0 && dn < int(gedruckt.size()))
                        gedruckt[size_t(dn)] = true;
                    Lohnkontendruck::Konto konto;
                    {
                        // the rows of one account are read under the folder's lock; printing never holds it
                        Ordnersperre sperre;
                        // The account is assigned to a variable declared outside the block, so it
                        // remains available after the lock is released.
                        konto = Lohnkontendruck::Sammeln(db, dn, gAbrechnungsjahr,
                                                         int(vb::Val(m_fgrDN->TextMatrix(r, 2))),
                                                         regeln.wiedereintritteZusammenfassen, von, bis);
                    }
                    // The first failed copy ends the copies: with 3 requested and the second
                    // failing, the third is not tried and the row keeps "Nein" under "erledigt?".
                    bool alleKopien = true;
                    for (int k = 0; k < kopien && alleKopien; ++k) {
                        alleKopien = Lohnkontendruck::Drucken(*m_dru, konto, von, bis);
                        // a tick of "Ausdruck abbrechen" is taken here, after each page
                        QApplication::processEvents();
                    }
                    // A job that failed (its message shown) is not done, and the rest would fail
                    // alike: the run stops there.
                    if (!alleKopien)
                        break;
                    // Set only when all copies of the account went through.
                    m_fgrDN->setTextMatrix(r, kSpalteErledigt, QStringLiteral("Ja"));
                }
                // Looked at between rows, so a tick lets the current account finish with all its
                // copies: ticked during the first of 3, the other two are still printed.
                if (m_chkAbbrechen->isChecked())
                    break;
            }
        });
    }
    // Also reached after a cancelled run or a failed job, not only after a complete one.
    close();
}
