/*
 * Builds the window from which queued social insurance notifications are listed, filtered, deleted
 * and written to an exchange file. The constructor lays out the pages and connects the controls;
 * the first showing runs Laden, which fills the fields from global settings and then calls
 * MeldungenAuflisten. Each listing discards the remembered receipt and disables the file button,
 * so dateiHerstellen writes only when a receipt exists and its headings still match the fields.
 * m_liste is the shared state between grid and file: the send run takes its rows from there, not
 * from the grid. Closing is refused while a file is being made, and otherwise stores the changed
 * paths.
 */
#include "socialinsurance/Fenster/frmKrankenkasse.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"
#include "print/Drucker.h"
#include "socialinsurance/Eldadatei.h"
#include "socialinsurance/Meldungsversand.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <cstdint>

// Kept as a narrow UTF-8 literal, like the filter and information texts below. It contains an
// umlaut, so it has to be turned into a QString through fromUtf8, as Vorpruefung does.
const char* const frmKrankenkasse::kJahrAbgelehnt =
    "Im ausgewählten Jahr dürfen Sie keine Krankenkassenmeldungen mehr ausstellen bzw. versenden.";

namespace {

// Serves as the window title and also as the title handed to each basFehler::Abgesichert call, so
// a failure is reported under the window's own name.
const QString kTitel = QStringLiteral("Krankenkassenmeldungen an Sammelstelle bei der OÖ Krankenkasse senden");
const QString kLayout = QStringLiteral("grün2#3500<10750<90<+2000<<3000<<2300<2050<#3200<9700<90<+2000<<1900<<2300<2050<");
const QString kStandardname = QStringLiteral("Meldungen.txt");

// The position in this table is the link between box and filter: entry i becomes m_filter[i], and
// MeldungenAuflisten copies its tick to filter[i] for Meldungsliste. The order must therefore
// match the order Meldungsliste expects; swapping two entries would label a box with one class and
// filter another.
const struct { const char* name; const char* text; } kFilter[Meldungsliste::kAnzahlFilter] = {
    {"chkVersichertenmeldungen", "&Versichertenmeldungen"},
    {"chkBeitragsnachweise", "&Beitragsnachweis(e)"},
    {"chkBGN", "Lohnzettel SV (BGN ausgesch.DN)"},
    {"chkKrankengeld", "Arbeits- und Entgeltbestätigung für &Krankengeld"},
    {"chkWochengeld", "Arbeits- und Entgeltbestätigung für &Wochengeld"},
    {"chkFamilienhospiz", "Familienhospiz"},
    {"chkLohnzettel", "&Lohnzettel Finanz (LZ ausgesch.DN)"},
    {"chkJahresBGN", "Lohnzettel SV (Jahres-BGN)"},
    {"chkJahreslohnzettel", "LZ Finanz (Jahres-LZ)"},
    {"chkMitteilungen", "Mitteilungen nach § 109"},
    {"chkAviso", "Mindestanmeld."},
    {"chkArbeitsstätten", "Arbeitsstätten"},
    {"chkLZPar69Abs5", "LZ §69(5)"},
    {"chkSchwerarbeitsmeldungen", "Schwerarbeitsm."},
};

// The beep of a refused key, through the fields' own (replaceable) beep.
void signalton()
{
    // The installed function can only be learned here by replacing it, since SignaltonSetzen
    // returns the previous one. It is put back before it is called, so the swap leaves no trace
    // even if the sound function itself asks for the current one.
    const OrvTextBox::Signaltonfunktion ton = OrvTextBox::SignaltonSetzen(nullptr);
    OrvTextBox::SignaltonSetzen(ton);
    ton();
}

// Maps a hint code to its text. Codes 2 and 5 share one text, used for the list page whichever way
// it is reached. An unknown code, 0 included, gives an empty string, which HinweisSetzen takes as
// the request to show the previous hint again. Texts 1, 4 and 7 are also used directly, as focus
// hints or inside messages.
QString hinweistext(uint8_t code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Erst wenn Sie den Beleg über die versandten Meldungen ausgedruckt haben, werden die Schaltflächen "
                              "für den Versand der Datei aktiv. Somit ist gesichert, dass immer ein Beleg vorhanden ist, und "
                              "dieser auch nicht vergessen werden kann.");
    case 2:
    case 5:
        return QStringLiteral("Orv-Lohn zeigt Ihnen ALLE ERSTELLTEN Meldungen, die NOCH NICHT VERSANDT wurden. Sie können die "
                              "Anzeige auf bestimmte Meldungsarten beschränken, indem Sie die nicht gewünschten durch Anklicken "
                              "deaktivieren.");
    case 3:
        return QStringLiteral("ORV-LOHN zeigt Ihnen, unter welchem Verzeichnis die Datei abgelegt wird und mit welchem "
                              "Dateinamen dies geschieht.");
    case 4:
        return QStringLiteral("Soll eine Meldung aus irgendeinem Grund nicht gesendet werden, so können Sie eine Zeile entfernen, "
                              "indem Sie das Feld \"Löschen ermöglichen\" anhaken und danach die zu löschende Meldung "
                              "doppelklicken. Das Programm stellt noch eine Rückfrage, ob Sie sich sicher sind, dass Sie die "
                              "Zeile löschen wollen.");
    case 6:
        return QStringLiteral("Als Vorschlag erhalten Sie das aktuelle Tagesdatum, das Sie normalerweise immer übernehmen können. "
                              "Sollten Sie Änderungen vornehmen müssen, so achten Sie bei der Eingabe bitte auf das Format "
                              "TT.MM.JJJJ.");
    case 7:
        return QStringLiteral("Geben Sie die Zeit in der Form HH:MM (fünfstellig) ein!");
    default:
        return {};
    }
}

// One label is made for each entry by the constructor's loop, which counts to a fixed 5. A further
// paragraph needs both the array size and that loop changed.
const char* const kInformationen[5] = {
    "1. Die Oberösterreichische Gebietskrankenkasse betreibt für alle Sozialversicherungsträger das "
    "Datensammelsystem ELDA. Seit 1.1.1997 sind sämtliche Meldungen an die Sozialversicherung elektronisch "
    "(§ 41 Abs. 1 ASVG) an diese Sammelstelle zu übermitteln.",
    "2. Form und Länge der Datensätze und ihrer Felder gibt ELDA vor; sie enthalten wesentlich mehr als die "
    "früheren Papierformulare. Viele Felder füllt Orv-Lohn selbst aus den Stammdaten und den Abrechnungen. Für "
    "Laien ist der Aufbau schwer lesbar; die vollständige Beschreibung veröffentlicht die Sammelstelle.",
    "3. Den Inhalt eines Datensatzes sehen Sie im Register \"Inhalt\", nachdem Sie seine Zeile unter "
    "\"Vorgemerkte Meldungen\" doppelgeklickt haben; Felder ohne Bedeutung bleiben dort weg, die übrigen sind "
    "erläutert.",
    "4. Fällt die Datenleitung aus, können die Meldungen auf Diskette, schriftlich oder per Fax auf dem Formular "
    "des Versicherungsträgers erstattet werden. Die Ausdrucke des Registers \"Inhalt\" enthalten alle dafür "
    "nötigen Angaben.",
    "5. Die Papierformulare der Krankenkassen druckt Orv-Lohn nicht mehr: es gibt mehr als zwanzig Meldungsarten, "
    "und für manche bestehen weder Formulare noch Druckvorschriften.",
};

} // namespace

// Refuses accounting years more than three years before the program year. With gProgrammjahr 2024
// the limit is 2021: 2021 passes, because 2021 < 2021 is false, while 2020 is refused. The message
// is written only on refusal, so a caller must not read it after true.
bool frmKrankenkasse::Vorpruefung(QString& meldung)
{
    if (gAbrechnungsjahr < gProgrammjahr - 3) {
        meldung = QString::fromUtf8(kJahrAbgelehnt);
        return false;
    }
    return true;
}

frmKrankenkasse::frmKrankenkasse(QWidget* eltern) : OrvFormular(eltern)
{
    using O = Formularaufbau::Optionen;
    // The order of the builder calls is the layout. A control lands in the group or page opened
    // last, and Ende closes the innermost open container, so each Gruppe and Reiter needs its own
    // Ende. A missing or extra one would move all later controls into another parent.
    Formularaufbau a(this, QStringLiteral("frmKrankenkasse"), kTitel, QStringLiteral("7000<11000<#6400<9900<#"));
    m_tabKrK = a.Reiter(QStringLiteral("tabKrK"));
    a.Seite(QStringLiteral("&Meldungen"));
    m_tabMeldungen = a.Reiter(QStringLiteral("tabMeldungen"));
    // Page numbers are used as plain integers later: in the inner tab 0 is this list, 1 the
    // content and 2 the notes; in the outer tab 0 is the notifications and 1 the output file. A
    // page inserted in between shifts the indexes that Laden, MeldungLoeschen and the two
    // currentChanged handlers rely on.
    a.Seite(QStringLiteral("Vorgemerkte Meldungen"));
    a.Gruppe(QStringLiteral("fraVorgemerkteMeldungen"), QString());
    m_fgr = a.Gitter(QStringLiteral("fgr"), {{QStringLiteral("Ordner")}, {QStringLiteral("Betr.")},
                                             {QStringLiteral("Art der Meldung")}, {QStringLiteral("Mon.")},
                                             {QStringLiteral("Dienstnehmer")}, {QStringLiteral("Krankenkasse / Kto.Nr.*)")}, {}},
                     O{.streckt = true});
    m_fraAuswahl = a.Gruppe(QStringLiteral("fraAuswahl"), QString());
    for (int i = 0; i < Meldungsliste::kAnzahlFilter; ++i) {
        // Splits the fourteen boxes into two columns of seven: entries 0 to 6 stay in the first,
        // entry 7 (chkJahresBGN) opens the second.
        if (i == 7)
            a.NaechsteSpalte();
        m_filter[size_t(i)] = a.Kontrollkaestchen(QString::fromUtf8(kFilter[i].name), QString::fromUtf8(kFilter[i].text),
                                                  O{.wert = true});
    }
    a.NaechsteSpalte();
    m_chkLoeschen = a.Kontrollkaestchen(QString::fromUtf8("chkLöschen"), QString::fromUtf8("Löschen ermöglichen"));
    m_txtErstelldatum = a.Feld(QStringLiteral("txtErstelldatum"), QStringLiteral("Erstelldatum"), vbEingabeDatum, 10,
                               O{.tag = QStringLiteral("Datum")});
    m_txtErstellzeit = a.Feld(QStringLiteral("txtErstellzeit"), QStringLiteral("Erstell&zeit"), vbEingabeNormal, 5);
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("Beleg &drucken"));
    m_cmdDateiHerstellen = a.Knopf(QStringLiteral("cmdDateiHerstellen"), QStringLiteral("Datei herstellen / Meldungen löschen"));
    a.Bezeichnung(QStringLiteral("lblBeiLZ"), QStringLiteral("*) bei Lohnzettel FaNr./Steuernummer"));
    a.Ende();
    m_fraJahreslohnzettel = a.Gruppe(QStringLiteral("fraJahreslohnzettel"), QString(), O{.sichtbar = false});
    m_fgrDNJahreslohnzettel = a.Gitter(QStringLiteral("fgrDNJahreslohnzettel"),
                                       {{QStringLiteral("DN-Nr."), 900}, {QStringLiteral("Vor- u. Zuname"), 4000}, {}});
    m_cmdDNLohnzettelAusblenden =
        a.Knopf(QStringLiteral("cmdDNLohnzettelAusblenden"), QStringLiteral("Scrollliste ausblenden"));
    a.Bezeichnung(QStringLiteral("lblJahreslohnzettel"),
                  QStringLiteral("Den Inhalt der Datensätze erhalten Sie nach Doppelklicken der zutreffenden Zeile."));
    a.Ende();
    a.Ende();
    a.Seite(QStringLiteral("Inhalt"));
    a.Gruppe(QStringLiteral("fraInhalt"), QStringLiteral("Inhalt des Datensatzes: "));
    m_druInhalt = a.Steuerelement(new Drucker, QStringLiteral("druInhalt"), QString(), O{.streckt = true});
    m_cmdDruckeInhalt = a.Knopf(QStringLiteral("cmdDruckeInhalt"), QStringLiteral("Drucken"));
    a.Bezeichnung(QStringLiteral("lblInhalt"), QStringLiteral("Beachten Sie bitte die Hinweise im nachfolgenden Register!"));
    a.Ende();
    a.Seite(QStringLiteral("Hinweise"));
    a.Gruppe(QStringLiteral("fraInformationen"), QString());
    for (int i = 0; i < 5; ++i) {
        QLabel* l = a.Bezeichnung(Arrayname(QStringLiteral("lblInformation"), i), QString::fromUtf8(kInformationen[i]));
        l->setWordWrap(true);
    }
    a.Ende();
    // The Ende before closed the group; this one closes the inner tab. Only then does the next
    // Seite add its page to the outer tab instead of beside the notes.
    a.Ende();
    a.Seite(QStringLiteral("&Ausgabedatei"));
    a.Gruppe(QStringLiteral("fraDateinameUndVerzeichnis"), QStringLiteral("Dateiname und Verzeichnis:"));
    m_txtDateiname = a.Feld(QStringLiteral("txtDateiname"), QStringLiteral("Dateiname"), vbEingabeNormal, 35,
                            O{.tag = QStringLiteral("Dateiname")});
    m_txtVerzeichnis = a.Feld(QStringLiteral("txtVerzeichnis"), QStringLiteral("Verzeichnis"), vbEingabeNormal, 100);
    m_cmdLaufwerkVerzeichnis = a.Knopf(QStringLiteral("cmdLaufwerkVerzeichnis"), QStringLiteral("&Verzeichnis ändern"));
    QLabel* lblElda = a.Bezeichnung(QStringLiteral("lblEldaSoftware"),
                  QStringLiteral("ELDA-Software sucht Dateien standardmäßig unter  \\gkkdfu\\senden. Wenn Sie ELDA unter "
                                 "Festplatte C installiert haben, dann lautet das Verzeichnis  C:\\gkkdfu\\senden"));
    lblElda->setWordWrap(true);
    m_chkVersandAnElda = a.Kontrollkaestchen(QStringLiteral("chkVersandAnElda"), QStringLiteral("Erstellte Datei sofort an ELDA senden"));
    // This field, its button and its label start hidden. Laden and versandAnEldaGeklickt show or
    // hide the three together, following gMeldungenUeberELDA.
    m_txtEldaProgrammverzeichnis = a.Feld(QStringLiteral("txtEldaProgrammverzeichnis"), QStringLiteral("Verzeichnis"),
                                          vbEingabeNormal, 100, O{.sichtbar = false});
    m_cmdEldaProgrammverzeichnis = a.Knopf(QStringLiteral("cmdEldaProgrammverzeichnis"), QStringLiteral("&Verzeichnis ändern"),
                                           O{.sichtbar = false});
    m_lblEldaProgramm = a.Bezeichnung(QStringLiteral("lblEldaProgramm"),
                                      QStringLiteral("Geben Sie hier das Verzeichnis bekannt indem sich das ELDA-Programm "
                                                     "(ELDAWin.exe) befindet. Wenn Sie ELDA unter Festplatte C installiert "
                                                     "haben, dann lautet das Verzeichnis  C:\\gkkdfu"),
                                      O{.sichtbar = false});
    m_lblEldaProgramm->setWordWrap(true);
    a.Ende();
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    setWindowTitle(kTitel);
    m_fgr->setTag(kLayout);
    m_fgr->setMinimumWidth(vb::FlexGrid::PixelAusTwips(9700));
    m_fgr->setMinimumHeight(vb::FlexGrid::PixelAusTwips(1700));
    setEnterAlsTab(true);
    setEscapeSchliesst(true);
    // The time field is left out here because it has a KeyPress handler of its own further down,
    // which hands accepted keys to basNET::TasteFiltern itself.
    basNET::FilterEinhaengen(m_txtDateiname);
    basNET::FilterEinhaengen(m_txtErstelldatum);

    // Uses clicked, not toggled: in Qt, clicked is not emitted by setChecked, so ticking a box
    // from code does not read the list again. For the same reason Laden sets the visibility of the
    // ELDA controls itself after its setChecked.
    for (QCheckBox* c : m_filter)
        connect(c, &QCheckBox::clicked, this, [this] { MeldungenAuflisten(); });
    // Ticking deletes nothing by itself; it only tells the clerk how to pick the row. Unticking
    // stays silent.
    connect(m_chkLoeschen, &QCheckBox::clicked, this, [](bool an) {
        if (an)
            vb::MsgBox(QStringLiteral("Doppelklicken Sie bitte jene Zeile, die Sie löschen wollen."), vb::vbExclamation);
    });
    // The box hides the program directory: not one the clerk typed and its field refuses.
    connect(m_chkVersandAnElda, &QCheckBox::clicked, this, [this] {
        if (Feldwert::KlickPruefen(m_chkVersandAnElda, {m_txtEldaProgrammverzeichnis}))
            versandAnEldaGeklickt();
    });
    connect(m_cmdLaufwerkVerzeichnis, &QPushButton::clicked, this, [this] { verzeichnisAendern(false); });
    connect(m_cmdEldaProgrammverzeichnis, &QPushButton::clicked, this, [this] { verzeichnisAendern(true); });
    connect(m_txtDateiname, &OrvTextBox::GotFocus, this, [this] { basEingabe::FeldMarkieren(m_txtDateiname->Text1()); });
    connect(m_txtDateiname, &OrvTextBox::LostFocus, this, [this] {
        // Replaces a name shorter than three characters: "ab" becomes the default, "abc" stays.
        // Before Laden has finished the field may still be empty, so m_geladen keeps the default
        // from being put in too early.
        if (m_geladen && m_txtDateiname->txtText().size() < 3)
            m_txtDateiname->setText(QStringLiteral("Meldungen.Txt"));
    });
    connect(m_txtErstelldatum, &OrvTextBox::GotFocus, this, [this] {
        HinweisSetzen(6);
        basEingabe::FeldMarkieren(m_txtErstelldatum->Text1());
    });
    connect(m_txtErstelldatum, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        // An empty reason means the window has no objection, so leaving the field goes on.
        // Otherwise the reason is attached to the field, so that the clerk sees why the focus
        // stays.
        const QString grund = erstelldatumGrund();
        abbrechen = !grund.isEmpty();
        if (abbrechen)
            m_txtErstelldatum->VerweigerungBegruenden(grund);
    });
    // The date rules of every such field after the window's own (which names the year it admits).
    Fensterpruefung::Datumsfeld(m_txtErstelldatum, true);
    connect(m_txtErstellzeit, &OrvTextBox::GotFocus, this, [this] {
        HinweisSetzen(7);
        basEingabe::FeldMarkieren(m_txtErstellzeit->Text1());
    });
    connect(m_txtErstellzeit, &OrvTextBox::KeyDown, this, [this](int& code, int&) {
        // F5, counted from F1. The key is consumed, the clerk is told about Beleg.txt, and the
        // flag is set that lets the receipt also be written as a text file. It works only while
        // the time field has the focus.
        if (code == vb::vbKeyF1 + 4) {
            code = 0;
            vb::MsgBox(QStringLiteral("Orv-Lohn erstellt gleichzeitig mit dem Ausdruck des Belegs eine Textdatei mit dem Namen "
                                      "Beleg.txt. Die Datei wird im Arbeitsverzeichnis erstellt."),
                       vb::vbExclamation);
            m_belegAlsText = true;
        } else if (code == vb::vbKeyBack) {
            code = 0;  // only digits and the colon are typed here
            signalton();
            m_txtErstellzeit->HinweisMelden(hinweistext(7));
        }
    });
    // Only digits and the colon are typed here. Any other key is refused audibly and stands as
    // typed, marked with the reason ("8:3O", never "8:3", which would look like a time taken); the
    // field takes its text again once the clerk has mended it.
    connect(m_txtErstellzeit, &OrvTextBox::KeyPress, this, [this](int& taste) {
        // Zero means that no key is left to handle, for instance because an earlier handler
        // consumed it.
        if (taste == 0)
            return;
        // Three cases follow. A printable character that the rule for the time refuses, such as
        // the letter O, beeps and is passed on with its reason. Anything else that is neither
        // digit nor colon, so control characters and 127, is dropped without a sound. Digits and
        // the colon go through the general key filter. The limits 32 and 127 keep control keys
        // from being reported as wrong characters.
        if (taste >= 32 && taste != 127 && !Eldadatei::ErstellzeitTasteGrund(QChar(taste)).isEmpty()) {
            signalton();
            m_txtErstellzeit->TasteVerweigerungBegruenden(Eldadatei::ErstellzeitTasteGrund(QChar(taste)), true);
            taste = 0;
        } else if ((taste < '0' || taste > '9') && taste != ':') {
            taste = 0;
        } else {
            basNET::TasteFiltern(taste, m_txtErstellzeit->Text1());
        }
    });
    // KeyPress sees one key at a time; this check judges the whole text by the same kind of
    // character rule, which is how a field holding a refused character can be accepted again after
    // it is corrected.
    m_txtErstellzeit->setTextpruefung([](const QString& text) { return Eldadatei::ErstellzeitZeichenGrund(text); });
    connect(m_txtErstellzeit, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        const QString grund = erstellzeitGrund();
        abbrechen = !grund.isEmpty();
        if (abbrechen)
            m_txtErstellzeit->VerweigerungBegruenden(grund);
    });
    connect(m_cmdDateiHerstellen, &QPushButton::clicked, this, &frmKrankenkasse::dateiHerstellen);
    connect(m_fgr, &vb::FlexGrid::DblClick, this, &frmKrankenkasse::doppelklick);
    FeldHinweisSetzen(m_fgr, hinweistext(4));
    FeldHinweisSetzen(m_cmdDrucken, hinweistext(1));
    inhaltVerbinden();
    connect(m_tabMeldungen, &QTabWidget::currentChanged, this, [this](int tab) {
        // Page changes made while the window is not visible must not touch the hint or the locks,
        // since they are not the clerk's doing.
        if (!isVisible())
            return;
        if (tab == 0) {
            HinweisSetzen(2);
            // Locks the content page whenever the list comes to the front, so that a click on its
            // tab cannot bring up a record drawn earlier for another row. Moving between content
            // and notes leaves it open.
            m_tabMeldungen->setTabEnabled(1, false);
        } else {
            // Code 0 has no text of its own, so the hint shown before stays up.
            HinweisSetzen(0);
        }
    });
    connect(m_tabKrK, &QTabWidget::currentChanged, this, [this](int tab) {
        if (!isVisible())
            return;
        if (tab == 1) {
            HinweisSetzen(3);
        } else {
            // Returning from the output page leads back to the list. If another inner page was
            // open, this call also fires the inner handler, which locks the content page and sets
            // hint 2; hint 5 after it carries the same text, so the result is the same either way.
            m_tabMeldungen->setCurrentIndex(0);
            HinweisSetzen(5);
        }
    });
}

void frmKrankenkasse::showEvent(QShowEvent* e)
{
    OrvFormular::showEvent(e);
    // A window can be shown several times, for example after being hidden. Only the first showing
    // loads, so later ones keep what the clerk has entered.
    if (!m_geladen)
        Laden();
}

void frmKrankenkasse::Laden()
{
    if (m_geladen)
        return;
    // The same number that verzeichnisAendern sets for the output directory; the ELDA program
    // directory uses 12.
    gVerzeichnisAufrufer = 5;
    m_txtVerzeichnis->setText(gVerzeichnisse[basHardwareinformationen::kVerzElda]);
    m_txtEldaProgrammverzeichnis->setText(gVerzeichnisse[basHardwareinformationen::kVerzEldaProgramm]);
    m_chkVersandAnElda->setChecked(gMeldungenUeberELDA);
    m_txtEldaProgrammverzeichnis->setVisible(gMeldungenUeberELDA);
    m_cmdEldaProgrammverzeichnis->setVisible(gMeldungenUeberELDA);
    m_lblEldaProgramm->setVisible(gMeldungenUeberELDA);
    knopfBeschriftung();
    // Fewer than four characters counts as no usable name. closeEvent applies the same limit from
    // the other side and remembers only names longer than three.
    if (gDateinamen[5].size() < 4)
        gDateinamen[5] = kStandardname;
    m_txtDateiname->setText(gDateinamen[5]);
    // The test mode is taken once at loading and goes into the send order from here. A later
    // change of gEldaTestmodus does not affect a window already loaded, so the warning below and
    // the file agree.
    m_testsendung = gEldaTestmodus != 0;
    m_softwarekennung = Eldadatei::Softwarekennung(gProgrammversion);
    m_tabKrK->setCurrentIndex(0);
    m_tabMeldungen->setCurrentIndex(0);
    m_tabMeldungen->setTabEnabled(1, false);
    m_txtErstelldatum->setText(vb::Heute().toString(QStringLiteral("dd.MM.yyyy")));
    m_txtErstellzeit->setText(vb::Jetzt().time().toString(QStringLiteral("hh:mm")));
    // Must be set before the listing below, because MeldungenAuflisten returns at once while it is
    // false and the grid would stay empty.
    m_geladen = true;
    // A send cut off between its file and its marks is completed before the list is read.
    basFehler::Abgesichert(kTitel, [] { Meldungsversand::OffeneDateiAbschliessen(); });
    MeldungenAuflisten();
    // Row 0 holds the headings, so more than one row means at least one notification. With an
    // empty list there is nothing to send and the warning would only disturb.
    if (m_fgr->Rows() > 1 && m_testsendung)
        vb::MsgBox(QStringLiteral("ACHTUNG, Sendungen werden als Testsendungen gekennzeichnet!!!"), vb::vbCritical);
    HinweisSetzen(2);
}

void frmKrankenkasse::HinweisSetzen(uint8_t code)
{
    const QString text = hinweistext(code);
    // Only codes with a text are remembered. The fallback below therefore finds a text even after
    // several calls with code 0; before any hint was set it uses the initial value 2.
    if (!text.isEmpty())
        m_letzterHinweis = code;
    // A code without text shows the hint shown last again, also one a control showed on its focus.
    HinweisZeigen(text.isEmpty() && !Hinweistext.isEmpty() ? Hinweistext : hinweistext(m_letzterHinweis));
}

// Reads the global, not the check box, so a caller has to bring gMeldungenUeberELDA up to date
// first, as versandAnEldaGeklickt does.
void frmKrankenkasse::knopfBeschriftung()
{
    m_cmdDateiHerstellen->setText(gMeldungenUeberELDA ? QStringLiteral("Datei herstellen/versenden u. Meldungen löschen")
                                                      : QStringLiteral("Datei herstellen / Meldungen löschen"));
}

void frmKrankenkasse::versandAnEldaGeklickt()
{
    const bool an = m_chkVersandAnElda->isChecked();
    m_txtEldaProgrammverzeichnis->setVisible(an);
    m_cmdEldaProgrammverzeichnis->setVisible(an);
    m_lblEldaProgramm->setVisible(an);
    gMeldungenUeberELDA = an;
    knopfBeschriftung();
}

// Turns the ticks into a filter, reads the outbox through Meldungsliste and fills the grid anew.
// Every call also invalidates the receipt, so a mere click on a filter box means printing it again
// before a file can be written.
void frmKrankenkasse::MeldungenAuflisten()
{
    if (!m_geladen)
        return;
    Meldungsliste::Filter filter{};
    for (int i = 0; i < Meldungsliste::kAnzahlFilter; ++i)
        filter[size_t(i)] = m_filter[size_t(i)]->isChecked();
    basScrolllisten::ListeVorbereiten(m_fgr, -1);
    // Emptied before the guarded read. If the read fails, the assignment never happens and grid
    // and m_liste are both empty, rather than a blank grid standing over old rows that
    // dateiHerstellen could still pick up.
    m_liste = {};
    basFehler::Abgesichert(kTitel, [&] { m_liste = Meldungsliste::LesenUndBereinigen(filter); });
    std::vector<vb::FlexGrid::NeueZeile> zeilen;
    zeilen.reserve(m_liste.zellen.size());
    // zellen and schluessel run in parallel: cells i belong to key i. The cells are joined with
    // tabs for the grid, and the key travels with the row so that MeldungLoeschen can read it back
    // through RowData.
    for (size_t i = 0; i < m_liste.zellen.size(); ++i)
        zeilen.push_back({m_liste.zellen[i].join(QLatin1Char('\t')), m_liste.schluessel[i]});
    m_fgr->ZeilenAnfuegen(zeilen);
    // Without rows neither a receipt nor a deletion makes sense. As the file depends on the
    // receipt, an empty list also blocks the file.
    const bool daten = !m_liste.zellen.empty();
    m_cmdDrucken->setEnabled(daten);
    m_chkLoeschen->setEnabled(daten);
    // Writing the file waits for a receipt of the list as it stands now (hint 1).
    m_gedruckterBeleg.reset();
    m_cmdDateiHerstellen->setEnabled(false);
    basScrolllisten::ListeAbschliessen(m_fgr, 1);
    // The fund column as wide as its heading, which the layout string's width would cut.
    m_fgr->setColWidth(5, std::max(m_fgr->ColWidth(5), 2500.0));
}

void frmKrankenkasse::MeldungLoeschen()
{
    const int zeile = m_fgr->Row();
    // Row 0 is the heading, so the valid rows are 1 to Rows() - 1. With three rows in the grid,
    // only 1 and 2 can be deleted.
    if (zeile < 1 || zeile >= m_fgr->Rows())
        return;
    const int32_t id = m_fgr->RowData(zeile).toInt();
    // A row without a numeric key also ends here, because toInt gives 0 when it cannot convert.
    if (id == 0)
        return;
    const QString frage = Meldungsversand::LoeschFrage(m_fgr->TextMatrix(zeile, 2), m_fgr->TextMatrix(zeile, 4),
                                                       m_fgr->TextMatrix(zeile, 5));
    // The second button, No, is the default, so an Enter pressed out of habit keeps the
    // notification.
    if (vb::MsgBox(frage, vb::vbYesNo | vb::vbCritical | vb::vbDefaultButton2) != vb::vbYes) {
        m_fgr->setFocus();
        return;
    }
    // The content page may be showing the very record about to be deleted, so the view goes back
    // to the list and that page is locked before the deletion.
    m_tabMeldungen->setCurrentIndex(0);
    m_tabMeldungen->setTabEnabled(1, false);
    basLohn::MauszeigerSetzen(11);
    basFehler::Abgesichert(kTitel, [&] { Meldungsversand::MeldungLoeschen(id); });
    // Runs whether or not the deletion succeeded, so the grid shows what is really stored. It also
    // drops the receipt, which may still have listed the deleted row.
    MeldungenAuflisten();
    basLohn::MauszeigerSetzen(0);
}

void frmKrankenkasse::verzeichnisAendern(bool eldaProgramm)
{
    // Has to come before anything is disabled. Leaving later would keep this window locked with no
    // directory window there to work in.
    if (!Fensterverwaltung::Vorhanden(QStringLiteral("frmVerzeichnis")))
        return;
    QPushButton* knopf = eldaProgramm ? m_cmdEldaProgrammverzeichnis : m_cmdLaufwerkVerzeichnis;
    OrvTextBox* feld = eldaProgramm ? m_txtEldaProgrammverzeichnis : m_txtVerzeichnis;
    knopf->setEnabled(false);
    if (QTextEdit* k = Hilfebox()) {
        k->setPlainText(QStringLiteral("Überprüfe aktuelles Verzeichnis ") + feld->txtText());
        // Paints at once. Otherwise the notice would wait for the event loop, and by then the box
        // has been cleared again.
        k->repaint();
    }
    // The directory window gets its start value and its caller through these globals, so both must
    // be set before it is shown. Caller 5 stands for the output directory, 12 for the ELDA program
    // directory. This window and the button used are still disabled when the method returns.
    gVerzeichnisAuswahl = feld->txtText();
    gVerzeichnisAufrufer = eldaProgramm ? 12 : 5;
    setEnabled(false);
    if (QTextEdit* k = Hilfebox())
        k->clear();
    Fensterverwaltung::Zeigen(QStringLiteral("frmVerzeichnis"));
}

QString frmKrankenkasse::erstelldatumGrund() const
{
    // No value here means that the field itself refuses its text. That also yields an empty
    // reason, so an empty result alone does not prove a good date; ErstellangabenPruefen asks
    // Feldwert::Pruefen afterwards for this reason. erstellzeitGrund works the same way.
    const std::optional<QDate> datum = Feldwert::Datum(m_txtErstelldatum);
    return datum ? Eldadatei::ErstelldatumGrund(*datum, gAbrechnungsjahr) : QString();
}

QString frmKrankenkasse::erstellzeitGrund() const
{
    const std::optional<QString> zeit = Feldwert::Text(m_txtErstellzeit);
    return zeit ? Eldadatei::ErstellzeitGrund(*zeit) : QString();
}

std::optional<Druckstand::Stand> frmKrankenkasse::belegstand() const
{
    const std::optional<QString> datum = Feldwert::Text(m_txtErstelldatum);
    const std::optional<QString> zeit = Feldwert::Text(m_txtErstellzeit);
    const std::optional<QString> datei = Feldwert::Text(m_txtDateiname);
    const std::optional<QString> verzeichnis = Feldwert::Text(m_txtVerzeichnis);
    // All or nothing: a state with one heading missing could be compared wrongly with the printed
    // one. The rows are not part of it, because each listing throws the receipt away anyway.
    if (!datum || !zeit || !datei || !verzeichnis)
        return std::nullopt;
    return Druckstand::Stand{{QStringLiteral("Erstelldatum"), *datum},
                             {QStringLiteral("Erstellzeit"), *zeit},
                             {QStringLiteral("Dateiname"), *datei},
                             {QStringLiteral("Verzeichnis"), *verzeichnis}};
}

bool frmKrankenkasse::ErstellangabenPruefen()
{
    // The field the clerk typed into and has not left gets its check first, as leaving would.
    if (!Feldwert::Pruefen({m_txtErstelldatum, m_txtErstellzeit}))
        return false;
    // The window's own checks of date and time, also where the clerk never typed into the field: a
    // text they refuse stands refused with their reason, as on leaving.
    if (const QString grund = erstelldatumGrund(); !grund.isEmpty())
        basNET::FensterVerweigern(m_txtErstelldatum, grund);
    if (const QString grund = erstellzeitGrund(); !grund.isEmpty())
        basNET::FensterVerweigern(m_txtErstellzeit, grund);
    // Gives the verdict for all four fields. A date or time marked as refused just above fails
    // here, and so does a file name or directory its field does not take.
    return Feldwert::Pruefen({m_txtErstelldatum, m_txtErstellzeit, m_txtDateiname, m_txtVerzeichnis});
}

void frmKrankenkasse::dateiHerstellen()
{
    // The file carries the creation date and time: one their fields do not take is named, and
    // nothing is written, sent or marked.
    if (!ErstellangabenPruefen())
        return;
    // The program directory matters only when the client is to be started; with the box unticked
    // the field is hidden and must not block the file.
    if (m_chkVersandAnElda->isChecked() && !Feldwert::Pruefen(m_txtEldaProgrammverzeichnis))
        return;
    // The file carries what the receipt printed last showed: after a change of its headings the
    // receipt is printed again first (the list itself is printed anew after every listing).
    const std::optional<Druckstand::Stand> jetzt = belegstand();
    // No receipt since the last listing, or a heading that cannot be read: nothing is written.
    if (!m_gedruckterBeleg || !jetzt)
        return;
    // Say the receipt was printed with 08:30 and the time is now 09:15. The change is named, the
    // focus moves to the print button, and the run ends before anything has been written.
    if (const QStringList geaendert = Druckstand::Abweichungen(*m_gedruckterBeleg, *jetzt); !geaendert.isEmpty()) {
        vb::MsgBox(QStringLiteral("Seit dem Ausdruck des Belegs wurde geändert:\n") + geaendert.join(u'\n') + QStringLiteral("\n\n")
                       + hinweistext(1) + QStringLiteral(" Drucken Sie den Beleg bitte erneut."),
                   vb::vbExclamation);
        m_cmdDrucken->setFocus();
        return;
    }
    if (Meldungsversand::AbsenderFehlt()) {
        vb::MsgBox(QString::fromUtf8(Meldungsversand::kFirmendatenFehlen), vb::vbCritical);
        return;
    }
    Meldungsversand::Auftrag auftrag;
    // The rows come from the last listing, so notifications hidden by an unticked filter are not
    // part of this run.
    auftrag.zeilen = m_liste.zeilen;
    auftrag.vorgaben.absender = Eldadatei::AbsenderAusKontext();
    // ErstellangabenPruefen has already accepted date and time, so both values are expected to be
    // present here.
    auftrag.vorgaben.erstelldatum = Feldwert::Geprueft(Feldwert::Datum(m_txtErstelldatum), m_txtErstelldatum);
    auftrag.vorgaben.erstellzeit = Feldwert::Geprueft(Feldwert::Text(m_txtErstellzeit), m_txtErstellzeit);
    auftrag.vorgaben.testmodus = m_testsendung;
    auftrag.vorgaben.softwarekennung = m_softwarekennung;

    // Filled by the call below, together with auftrag.zielpfad. Status 0 continues, 71 puts the
    // focus on the button for changing the directory, and any other value ends the run with
    // nothing written.
    int16_t status = 0;
    uint8_t diskette = 0;
    const QString dateiname = m_txtDateiname->txtText();
    // The send run keeps an earlier file under a dated name beside the new one: the question says so.
    basHardwareinformationen::AusgabeVorbereiten(m_txtVerzeichnis->Text1(), dateiname, status, auftrag.zielpfad, diskette,
                                                 &Dateiablage::BeiseiteNameVon);
    if (status == 71) {
        m_cmdLaufwerkVerzeichnis->setFocus();
        return;
    }
    if (status != 0)
        return;
    // The target as the user agreed to replace it: a file another station writes after this
    // moment is not replaced.
    auftrag.vorgefunden = Dateiablage::StandLesen(auftrag.zielpfad);

    // From here closeEvent refuses to close the window. Every way out of the run has to clear the
    // flag again, or the window could no longer be closed.
    m_dateiWirdErstellt = true;
    m_cmdDateiHerstellen->setEnabled(false);
    basLohn::MauszeigerSetzen(11);
    Meldungsversand::Ergebnis ergebnis;
    const bool geschrieben = basFehler::Abgesichert(kTitel, [&] { ergebnis = Meldungsversand::Schreiben(auftrag); });
    basLohn::MauszeigerSetzen(0);
    if (!geschrieben) {
        m_dateiWirdErstellt = false;
        m_cmdDateiHerstellen->setEnabled(true);
        // Shows what is still queued after the failed run. As this drops the receipt as well, a
        // new attempt begins with printing it again.
        MeldungenAuflisten();
        return;
    }
    const QString verzeichnis = m_txtVerzeichnis->txtText();
    QString datei = auftrag.zielpfad;
    if (diskette) {
        // On a floppy the run has written to zielpfad first and the copy goes to the chosen
        // directory. The two parts are joined without a separator, so the directory text has to
        // end in one.
        datei = verzeichnis + dateiname;
        // The copy takes a 32-bit length, so a larger size is capped instead of wrapping to a
        // negative number: 3,000,000,000 would be passed as 2,147,483,647. If the copy fails, the
        // window stays open with a fresh list.
        if (!basHardwareinformationen::AufDisketteKopieren(auftrag.zielpfad, datei,
                                                           int32_t(std::min<qint64>(ergebnis.laenge, INT32_MAX)))) {
            m_dateiWirdErstellt = false;
            MeldungenAuflisten();
            return;
        }
    }
    const QString beiseite = Meldungsversand::HinweisBeiseite(ergebnis.beiseite);
    // With the box ticked, a client that does not start gives a warning, and one that starts is
    // silent unless an earlier file was set aside. That note is normally appended to another text,
    // hence the trimming when it stands alone.
    if (m_chkVersandAnElda->isChecked()) {
        const QString programm = m_txtEldaProgrammverzeichnis->txtText();
        if (!Meldungsversand::ClientStarten(programm, datei))
            vb::MsgBox(Meldungsversand::WarnungOhneClient(verzeichnis, programm) + beiseite, vb::vbExclamation);
        else if (!beiseite.isEmpty())
            vb::MsgBox(beiseite.trimmed(), vb::vbInformation);
    } else {
        vb::MsgBox(Meldungsversand::WarnungErstellt(verzeichnis) + beiseite, vb::vbExclamation);
    }
    // Must precede close(), since closeEvent would otherwise ignore the request.
    m_dateiWirdErstellt = false;
    close();
}

void frmKrankenkasse::closeEvent(QCloseEvent* e)
{
    if (m_dateiWirdErstellt) {
        e->ignore();
        return;
    }
    using namespace basHardwareinformationen;
    const QString datei = m_txtDateiname->txtText();
    const QString verzeichnis = m_txtVerzeichnis->txtText();
    const QString programm = m_txtEldaProgrammverzeichnis->txtText();
    // Settings are written only if one of the three texts differs from the stored value. The
    // globals are updated first, because EinstellungenSpeichern takes no arguments.
    if (datei != gDateinamen[5] || verzeichnis != gVerzeichnisse[kVerzElda] || programm != gVerzeichnisse[kVerzEldaProgramm]) {
        gVerzeichnisse[kVerzElda] = verzeichnis;
        gVerzeichnisse[kVerzEldaProgramm] = programm;
        // A name of three characters or fewer was good for this run but is not remembered; the
        // previous one stays for the next opening.
        if (datei.size() > 3)
            gDateinamen[5] = datei;
        basFehler::Abgesichert(kTitel, [] { EinstellungenSpeichern(); });
    }
    // Outside the comparison above, so it runs at every close that is not refused, even with
    // unchanged paths. The result of the guarded call is not looked at, and the window goes on
    // closing.
    basFehler::Abgesichert(kTitel, [] { basFirmenstammdaten::FirmenwertSpeichern(4); });
    OrvFormular::closeEvent(e);
}
