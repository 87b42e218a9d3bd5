// The folder window: its controls, the opening, the tab switching, the keys and the hints.
#include "admin/Fenster/frmOrdner.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "admin/OrdnerBenutzer.h"
#include "admin/Ordnerverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/FlexGrid.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The tabs of tabOrdner and the pages of tabAdministrator.
enum Reiter : int { kAnmeldung = 0, kOrdner = 1, kDaten = 2, kDrucker = 3, kAdministrator = 4 };

// A note of the window: a label that breaks into lines within the window's width.
QLabel* hinweis(Formularaufbau& a, const QString& name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    return a.Steuerelement(l, name);
}

// Key events arrive at the widget that has the focus, which for a text box or a grid can be a
// child inside it, so comparing with the control alone would miss them. isAncestorOf is false for
// the widget itself, which is why equality is tested separately. An object that is no widget, or a
// null field, gives false.
bool liegtIn(QObject* objekt, QWidget* feld)
{
    auto* w = qobject_cast<QWidget*>(objekt);
    return w && feld && (w == feld || feld->isAncestorOf(w));
}

} // namespace

// The signals are connected before laden fills the controls, so their handlers already run while
// it works. laden holds mBereit at 0 for that time, and reiterGewaehlt, for one, then does nothing
// beyond noting the page.
frmOrdner::frmOrdner(OrdnerfensterDienste dienste, QWidget* eltern) : OrvFormular(eltern), m_dienste(std::move(dienste))
{
    aufbauen();
    anmeldungVerbinden();
    ordnerVerbinden();
    administratorVerbinden();
    druckerVerbinden();
    rueckholenVerbinden();
    verzeichnisseVerbinden();
    laden();
    // The folder's description is the window's typed input: the number, the search and the lists
    // choose the folder.
    EingabeVerfolgen({m_txtBezeichnung});
}

frmOrdner::~frmOrdner()
{
    // A password check still running ends before the window goes.
    ++m_pruefnummer;
    // Threads whose end was not yet reported to the window go with it.
    for (const QPointer<QThread>& t : m_pruefungen)
        if (t) {
            // Destroying a QThread that is still running ends the program, so the destructor
            // blocks until it has finished. A thread already deleted elsewhere has set its
            // QPointer to null and is skipped by the test above.
            t->wait();
            delete t.data();
        }
}

// Builds the controls without loading the window's data; laden does that afterwards. The builder
// is passed on to rueckholenAufbauen and verzeichnisseAufbauen, which add their controls at the
// place reached so far.
void frmOrdner::aufbauen()
{
    // The fields' own captions end with the colon the box adds.
    Formularaufbau a(this, QStringLiteral("frmOrdner"), U("Ordner, Drucker, Daten rückholen"));
    // The pages must be added in the order of the enum Reiter, since the rest of the window
    // addresses them by index: login 0, folder 1, data 2, printer 3, administrator 4.
    m_tabOrdner = a.Reiter(QStringLiteral("tabOrdner"), {}, true);

    a.Seite(QStringLiteral("&Anmeldung"))->setObjectName(QStringLiteral("fraAnmeldung"));
    m_fgrBenutzer = a.Gitter(QStringLiteral("fgrBenutzer"), {{QStringLiteral("Nr."), 600}, {QStringLiteral("Name"), 3600}, {}});
    m_txtSchutzwort = a.Feld(QStringLiteral("txtSchutzwort"), QStringLiteral("Schutzwort"), vbEingabeNormal, 15,
                             {.tag = QStringLiteral("G+")});
    // Starts disabled. Enter in tasteBehandeln respects this state and presses the button only
    // when it is enabled.
    m_cmdGestatten = a.Knopf(QStringLiteral("cmdGestatten"), QStringLiteral("&Bedienung gestatten"), {.aktiviert = false});
    hinweis(a, QStringLiteral("lblWichtig0"), QStringLiteral("Wichtige Hinweise:"));
    hinweis(a, QStringLiteral("lblWichtig1"),
                  QStringLiteral("1. Ordner und Benutzer sowie der Umfang der Bedienung sind prinzipiell freigegeben. Es können "
                                 "jedoch Einschränkungen durch Ihren Administrator vorgenommen werden."));
    hinweis(a, QStringLiteral("lblWichtig2"),
                  QStringLiteral("2. Der Administrator ist in der Lage Ordner und Benutzer zu erstellen. Zusätzlich kann der "
                                 "Administrator gewisse Einstellungen (z.B. in Bezug auf die externe Datensicherung) vornehmen."));
    hinweis(a, QStringLiteral("lblWichtig3"),
                  QStringLiteral("3. Wenn Sie Ihr Schutzwort vergessen haben, dann wenden Sie sich an Ihren Administrator."));

    a.Seite(QStringLiteral("&Ordner"))->setObjectName(QStringLiteral("fraOrdner"));
    m_txtNummerOrdner = a.Feld(QStringLiteral("txtNummerOrdner"), QStringLiteral("Ordner Nr."), vbEingabeNormal, 3,
                               {.tag = QStringLiteral("Z200")});
    m_txtBezeichnung = a.Feld(QStringLiteral("txtBezeichnung"), QStringLiteral("Bezeichnung"), vbEingabeNormal, 30,
                              {.aktiviert = false, .tag = QStringLiteral("G")});
    m_txtOrdnerSuchen = a.Feld(QStringLiteral("txtOrdnerSuchen"), QStringLiteral("Ordner nach Bezeichnung suchen"),
                               vbEingabeNormal, 30, {.tag = QStringLiteral("G")});
    m_fgrOrdner = a.Gitter(QStringLiteral("fgrOrdner"), {{QStringLiteral("Nr."), 600}, {QStringLiteral("Bezeichnung"), 3600}, {}});
    m_cmdOrdnerWechseln = a.Knopf(QStringLiteral("cmdOrdnerWechseln"), QStringLiteral("zum angegebenen Ordner wechseln"),
                                  {.aktiviert = false});
    m_cmdOrdnerListeDrucken = a.Knopf(QStringLiteral("cmdOrdnerListeDrucken"), QStringLiteral("Ordnerliste drucken"));

    a.Seite(U("&Daten rückholen"))->setObjectName(QStringLiteral("fraDatensicherungen"));
    // From here to the next Ende at this level, Seite adds to the inner tab control. A missing
    // Ende would put the printer page inside the restore tabs and shift the indices of the enum.
    m_tabDatensicherung = a.Reiter(QStringLiteral("tabDatensicherung"));
    a.Seite(QStringLiteral("Informationen"));
    hinweis(a, QStringLiteral("lblBedarfsfall"),
                  U("Orv-Lohn sichert Ihre Lohnverrechnung automatisch über Stand A bzw. B nach Eingabe von Stammdaten")
                      + U(" oder Zeiten bzw. nach Abrechnungen. Wie weit ein weiterer interner Sicherungsstand hergestellt "
                          "werden soll, bestimmen Sie selbst."));
    hinweis(a, U("lblHinweisRücksichern"),
                  U("Arbeiten Sie gemeinsam mit anderen in DERSELBEN Lohnverrechnung, müssen Sie sich vor dem Rückholen von "
                    "Daten UNBEDINGT mit den Mitanwendern besprechen!")
                      + U(" Orv-Lohn läßt nicht rücksichern, so lange Mitanwender den jeweiligen Ordner aktiviert haben!"));
    rueckholenAufbauen(a);
    a.Ende();
    a.Seite(QStringLiteral("&Drucker"))->setObjectName(QStringLiteral("fraDruckerSeite"));
    a.Gruppe(QStringLiteral("fraDrucker"), U("Gerätebezogene(r) Drucker: "));
    m_comDrucker = a.Auswahl(QStringLiteral("comDrucker"), QStringLiteral("Drucker:"), {});
    m_comPapiergroesse = a.Auswahl(U("comPapiergröße"), U("Papiergröße:"), {});
    m_comPapierzufuhr = a.Auswahl(QStringLiteral("comPapierzufuhr"), QStringLiteral("Papierzufuhr:"), {});
    m_chkStriche = a.Kontrollkaestchen(
        QStringLiteral("chkStriche"), QStringLiteral("Senkrechte Striche bei Ausdrucken NICHT drucken (Ausnahmen z.B. bei Abrechnung!)"));
    m_cmdDruckerSpeichern = a.Knopf(QStringLiteral("cmdDruckerSpeichern"), QStringLiteral("&Speichern"));
    a.Ende();
    hinweis(a, QStringLiteral("lblHinweisDrucker"),
            QStringLiteral("Bitte beachten Sie, dass die Ausdrucke in Orv-Lohn in A4-Format (Quer- und Hochformat) hergestellt "
                           "werden. Einstellungen auf kleinere Formate führen zu einer Fehlermeldung."));

    a.Seite(QStringLiteral("A&dministrator"))->setObjectName(QStringLiteral("fraAdministrator"));
    // The inner pages are addressed by index as well: general 0, users 1, delete folder 2,
    // directories 3. HilfeKapitel and HinweisZeigen both test for 3, so a page inserted before the
    // last one means changing them.
    m_tabAdministrator = a.Reiter(QStringLiteral("tabAdministrator"));
    a.Seite(QStringLiteral("All&gemeines"))->setObjectName(QStringLiteral("fraAllgemeines"));
    hinweis(a, QStringLiteral("lblOhneSchutzwort"),
                  QStringLiteral("Wenn Sie auf Schutzwörter keinen besonderen Wert legen, dann können Sie Orv-Lohn OHNE "
                                 "ANMELDUNG bedienen, wenn Sie die anschließende Checkbox anhaken."));
    m_chkOhneSchutzwort = a.Kontrollkaestchen(
        QStringLiteral("chkOhneSchutzwort"), QStringLiteral("Bei Orv-Lohn-Aufruf letzten Benutzer und Ordner ohne Schutzwort aufrufen."));
    hinweis(a, QStringLiteral("lblGeneralschluessel"),
            U("Der Generalschlüssel öffnet die Anmeldung des Administrators, wenn sein Schutzwort vergessen wurde. Bis Sie "
              "einen eigenen festlegen, gilt der mitgelieferte; ein leeres Feld stellt ihn wieder her."));
    m_txtGeneralschluessel = a.Feld(QStringLiteral("txtGeneralschluessel"), U("Generalschlüssel"), vbEingabeNormal, 15,
                                    {.tag = QStringLiteral("G+")});
    m_cmdGeneralschluessel = a.Knopf(QStringLiteral("cmdGeneralschluessel"), U("Generalschlüssel festlegen"));

    a.Seite(QStringLiteral("&Benutzer"))->setObjectName(QStringLiteral("fraBenutzer"));
    m_txtNummerBenutzerAdministrator = a.Feld(QStringLiteral("txtNummerBenutzerAdministrator"), QStringLiteral("Nummer"),
                                              vbEingabeNormal, 2, {.tag = QStringLiteral("Benutzer")});
    m_txtBenutzernameAdministrator = a.Feld(QStringLiteral("txtBenutzernameAdministrator"), QStringLiteral("Name"),
                                            vbEingabeNormal, 30, {.aktiviert = false, .tag = QStringLiteral("G")});
    m_txtHerrFrau = a.Feld(QStringLiteral("txtHerrFrau"), QStringLiteral("(H)err (F)rau"), vbEingabeNormal, 1,
                           {.aktiviert = false, .tag = QStringLiteral("Nur:HF")});
    m_txtSchutzwortvergabe = a.Feld(QStringLiteral("txtSchutzwortvergabe"), QStringLiteral("Schutzwort"), vbEingabeNormal, 15,
                                    {.aktiviert = false, .tag = QStringLiteral("G+")});
    m_fgrBenutzerAdministrator = a.Gitter(QStringLiteral("fgrBenutzerAdministrator"),
                                          {{QStringLiteral("Nr."), 600}, {QStringLiteral("Name"), 3000}, {}});
    m_fraBenutzungsberechtigungen =
        a.Gruppe(QStringLiteral("fraBenutzungsberechtigungen"), U("Nicht bedienbare Programmblöcke:"), {.aktiviert = false});
    // The position counts here, not just the wording. Entry 7, "Drucker zuordnen", is place 8 when
    // counted from one, the place laden asks rechtGesperrt for before it hides the printer page.
    const char* bereiche[] = {"Stammdaten und Abrechnungen", "Zeitenerfassung", "Lohnarten festlegen",
                              "Menüs Monatsabschluss und Sonstiges", "Menü Jahresabschluss", "Auswertungen unter Menü 'Laufend'",
                              "Ordner einrichten", "Drucker zuordnen", "Reserve", "Reserve"};
    // Ten boxes in two columns: 0 to 4 in the first, 5 to 9 in the second. The array of texts must
    // have as many entries as the loop has turns.
    for (int i = 0; i < 10; ++i) {
        if (i == 5)
            a.NaechsteSpalte();
        m_chkUmfang[size_t(i)] = a.Kontrollkaestchen(QStringLiteral("chkUmfang%1").arg(i), U(bereiche[i]));
    }
    a.Ende();
    m_cmdBenutzerSpeichern = a.Knopf(QStringLiteral("cmdBenutzerSpeichern"), QStringLiteral("&Speichern"), {.aktiviert = false});
    m_cmdBenutzerLoeschen = a.Knopf(U("cmdBenutzerLöschen"), U("Benutzer l&öschen"), {.aktiviert = false});

    a.Seite(U("O&rdner löschen"))->setObjectName(U("fraOrdnerLöschen"));
    a.Gruppe(U("fraVorhandeneOrdner"), QStringLiteral("Vorhandene Ordner: "));
    m_fgrOrdnerLoeschen = a.Gitter(U("fgrOrdnerLöschen"), {{QStringLiteral("Nr."), 600},
                                                           {QStringLiteral("Bezeichnung"), 3000},
                                                           {QStringLiteral("zuletzt bearbeitet"), 1800},
                                                           {}});
    a.Ende();
    hinweis(a, QStringLiteral("lblHinweisLoeschen0"), QStringLiteral("Doppelklicken Sie auf jenen Ordner, den Sie löschen wollen!"));
    hinweis(a, QStringLiteral("lblHinweisLoeschen1"), QStringLiteral("Gelöschte Ordner können nicht mehr aktiviert werden!"));
    hinweis(a, QStringLiteral("lblHinweisLoeschen2"),
                  QStringLiteral("Bitte achten Sie darauf, dass der Ordner, den Sie löschen wollen,  nicht auf einem anderen "
                                 "Gerät aktiviert wurde!"));
    hinweis(a, QStringLiteral("lblHinweisLoeschen3"),
                  QStringLiteral("ACHTUNG! Gelöscht werden AUCH abgelaufene Jahre, weil sich alle Jahre in 1 Datenbank befinden!"));
    m_chkLoeschenErlauben = a.Kontrollkaestchen(U("chkLöschenErlauben"), QStringLiteral("Ich bin mir sicher, dass ich Ordner löschen will"));
    m_lblOrdnerLoeschen = a.Steuerelement(new QLabel, U("lblOrdnerLöschen"), QStringLiteral("Ordner Nr.:"));
    m_cmdLoeschen = a.Knopf(U("cmdLöschen"), U("Löschen"), {.aktiviert = false});

    a.Seite(QStringLiteral("&Verzeichnisse"))->setObjectName(QStringLiteral("fraVerzeichnisse"));
    verzeichnisseAufbauen(a);
    a.Ende();  // tabAdministrator
    a.Ende();  // tabOrdner
    a.Hilfebox();
    a.Fertig();

    // Hooks the input filter into the text fields created in this method. A field added here later
    // needs its place in this list too.
    for (OrvTextBox* feld : {m_txtSchutzwort, m_txtNummerOrdner, m_txtBezeichnung, m_txtOrdnerSuchen,
                             m_txtNummerBenutzerAdministrator, m_txtBenutzernameAdministrator, m_txtHerrFrau,
                             m_txtSchutzwortvergabe, m_txtGeneralschluessel})
        basNET::FilterEinhaengen(feld);
    // The three fields that take a password or the master key show asterisks instead of the typed
    // text.
    m_txtSchutzwort->setPasswordChar(QStringLiteral("*"));
    m_txtSchutzwortvergabe->setPasswordChar(QStringLiteral("*"));
    m_txtGeneralschluessel->setPasswordChar(QStringLiteral("*"));

    // Also fires when the program changes the page, so laden and reiterGewaehlt itself run into
    // this handler.
    connect(m_tabOrdner, &QTabWidget::currentChanged, this, &frmOrdner::reiterGewaehlt);
    // The window sees the keys of its controls first (OrvFormular); the F1 topic follows the tab.
    setHochAlsUmschaltTab(false);
    // The base class's own treatment of Up and Enter is switched off because tasteBehandeln
    // decides both by the control that has the focus. Left on, the two would compete for the same
    // key.
    setEnterAlsTab(false);
}

// Sets the window up for one of two uses. With an opening mode of 0 only the login is offered, and
// the folder, data and printer tabs are hidden; with any other mode the login and administrator
// tabs are hidden instead. The order matters: general state first, then the mode, then the pages
// noted as current, then mBereit, and last the printer right.
void frmOrdner::laden()
{
    // Stays 0 until the pages and fields are set, so that the handlers can tell the program's
    // changes from the user's.
    mBereit = 0;
    // 2.
    mUebernehmen = gAngemeldet;
    mOrdner = gOrdner;
    mBenutzer = gBenutzer;
    mOeffnungsmodus = gOeffnungsmodus;
    if (m_dienste.hauptfensterSperren)
        m_dienste.hauptfensterSperren();
    // 3.
    mAnmeldungErzwungen = gOhneSchutzwort == 0 && gAngemeldet == 0;
    // Looks at the login alone, while mAnmeldungErzwungen also needs passwords to be required.
    // With gOhneSchutzwort 1 and gAngemeldet 0 the login is neither forced nor done.
    mAnmeldungOk = gAngemeldet != 0;
    // 4.
    for (int i = kOrdner; i <= kAdministrator; ++i)
        m_tabOrdner->setTabEnabled(i, false);
    m_chkOhneSchutzwort->setChecked(gOhneSchutzwort != 0);
    m_tabDatensicherung->setCurrentIndex(0);
    m_tabAdministrator->setCurrentIndex(0);
    // Guarded on its own, and its result is not used: if the list of folders cannot be filled, the
    // window goes on opening.
    basFehler::Abgesichert(windowTitle(), [this] { loeschlisteFuellen(); });

    if (mOeffnungsmodus != 0) {
        // 5.
        m_tabOrdner->setTabVisible(kAnmeldung, false);
        m_tabOrdner->setTabVisible(kAdministrator, false);
        // Enables folder, data and printer. The administrator tab keeps the disabled state from
        // the loop above and is hidden as well.
        for (int i = kOrdner; i <= kDrucker; ++i)
            m_tabOrdner->setTabEnabled(i, true);
        // Emits currentChanged, but with mBereit at 0 reiterGewaehlt proposes no folder, so the
        // number and description of the open folder set below remain.
        m_tabOrdner->setCurrentIndex(kOrdner);
        m_tabOrdner->widget(kAnmeldung)->setEnabled(false);
        m_tabOrdner->widget(kOrdner)->setEnabled(true);
        m_txtNummerOrdner->setText(QString::number(mOrdner));
        // The clamp keeps the index within the folder numbers 0 to 200, whatever mOrdner holds:
        // 250 would read entry 200.
        m_txtBezeichnung->setText(gOrdnerBezeichnung[size_t(std::clamp<int>(mOrdner, 0, 200))]);
        ordnerlisteFuellen(QString());
        BenutzerrechteAnzeigen(mBenutzer);
    } else {
        // 6.
        m_tabOrdner->setCurrentIndex(kAnmeldung);
        // The login page was made current before these tabs are hidden; hiding the current tab
        // would let Qt pick another one. The administrator tab stays visible here, but disabled.
        for (int i : {kOrdner, kDaten, kDrucker})
            m_tabOrdner->setTabVisible(i, false);
        benutzerlisteFuellen();
        // Replaces the title given in aufbauen, so guarded calls that pass windowTitle() from here
        // on carry the new one.
        setWindowTitle(QStringLiteral("Anmeldung"));
    }
    StaendeAnzeigen();
    // The working directories' lines as the window opens, so that choosing their page writes into
    // no field.
    VerzeichnisseAnzeigen();
    // Notes the page each tab control really stands on. Without it the first change by the user
    // could be checked against the wrong page as the one being left.
    for (const QTabWidget* t : {m_tabOrdner, m_tabAdministrator, m_tabDatensicherung})
        m_seiteVorher[t] = t->currentIndex();
    // 9.
    mBereit = 1;
    // 10.
    if (rechtGesperrt(8)) {
        // Comes after the loop that enabled the tabs and applies in both modes, so nothing above
        // can bring the page back for a user without this right.
        m_tabOrdner->setTabVisible(kDrucker, false);
        m_tabOrdner->widget(kDrucker)->setEnabled(false);
    }
}

// Places are counted from one: 8 reads element 7 of the unpacked locks. Zero must not be passed,
// because the subtraction would turn it into a huge unsigned index. The user number is held within
// 0 to 100 for the settings array.
bool frmOrdner::rechtGesperrt(int stelle) const
{
    return Benutzerverwaltung::SperrenAus(gBenutzerEinstellungen[size_t(std::clamp<int>(mBenutzer, 0, 100))])[size_t(stelle - 1)];
}

uint8_t frmOrdner::HilfeKapitel() const
{
    // Chapter 0 applies only to the directories page of the administrator tab, chapter 1
    // everywhere else. The pointer test covers a call made before aufbauen has created the tabs.
    return m_tabOrdner && m_tabOrdner->currentIndex() == kAdministrator && m_tabAdministrator->currentIndex() == 3 ? 0 : 1;
}

// Pure lookup from number to text; a number without a text gives an empty string.
QString frmOrdner::Hinweis(int nummer)
{
    switch (nummer) {
    case 2:
    case 29:
        return QStringLiteral("Aktivieren Sie die Abfrage, so wird beim Neustart des Programms kein Schutzwort verlangt. Möchten "
                              "Sie aber, dass Schutzwörter eingegeben werden müssen, dann deaktivieren Sie die Abfrage.");
    case 3:
        return QStringLiteral("Um einen internen Sicherungsstand rückzuholen, klicken Sie auf die Schaltfläche "
                              "\"Wiederherstellen...\" des Standes, der wiederhergestellt werden soll.");
    case 7:
        return QStringLiteral("Der derzeit eingeblendete Benutzer wird gelöscht. Orv-Lohn kann von diesem Benutzer fortan nicht "
                              "mehr benutzt werden.");
    case 8: return QStringLiteral("Vorgenommene Eingaben bzw. Änderungen werden gespeichert.");
    case 9: return QStringLiteral("ACHTUNG !!! - Obiger Ordner wird UNWIDERRUFLICH von der Festplatte gelöscht!");
    case 11: return QStringLiteral("ORV-LOHN wechselt nun in den gewählten Ordner.");
    case 16:
        return QStringLiteral("Wählen Sie bitte den Drucker, auf dem die Drucke von ORV-LOHN ausgegeben werden sollen. Achten "
                              "Sie bitte auf die richtige Einstellung der Papiergröße und Papierzufuhr.");
    case 17:
        return QStringLiteral("Als Administrator haben Sie die Befugnis und die Aufgabe, über die Register \"Benutzer\" sowie "
                              "\"Ordner\" die Berechtigungen der mit Orv-Lohn arbeitenden Personen festzulegen.");
    case 21: return QStringLiteral("Geben Sie die Bezeichnung oder einen Teil der Bezeichnung ein");
    case 24:
        return QStringLiteral("Geben Sie bitte die gewünschte Ordnernummer ein bzw. Doppelklicken Sie auf die gewünschte Zeile im "
                              "Scrollfenster.Klicken Sie dann auf \"zum angegebenen Ordner wechseln\".");
    case 27:
        return QStringLiteral("Geben Sie den Beginn der Bezeichnung ein, nach der gesucht werden soll. ORV-LOHN listet die zur "
                              "jeweiligen Eingabe gefundenen Ordner im Scrollfenster auf.");
    case 28:
        return QStringLiteral("Um einen internen Sicherungsstand rückzuholen, klicken Sie auf \"Wiederherstellen...\" des Standes, "
                              "der wiederhergestellt werden soll. Um eine externe Sicherung rückzuholen aktivieren Sie die "
                              "entsprechende Abfrage.");
    case 31:
        return QStringLiteral("Nennen Sie das Schutzwort, das dem aktuellen Benutzer zugwiesen werden soll. Teilen Sie dem "
                              "Benutzer sein Schutzwort mit. Vergebene Schutzwörter sind nur durch den Administrator abänderbar.");
    case 33:
        return QStringLiteral("Geben Sie das Verzeichnis bekannt, in dem die Datensicherung abgelegt wurde und klicken Sie "
                              "anschließend auf die vorgefundene Datei!");
    case 34:
        return QStringLiteral("Wenn Sie einen <gesamten Ordner aus Ihrer Orv-Lohn entfernen>  wollen, so aktivieren Sie die "
                              "Abfrage, dass Sie sich sicher sind und wählen anschließend den gewünschten Ordner durch Doppelklick "
                              "aus!");
    case 35:
        return QStringLiteral("Wollen Sie ein anderes Arbeitsverzeichnis bearbeiten, so können Sie hier durch Aktivieren von "
                              "\"Ergänzen/Ändern\" ein oder mehrere Arbeitsverzeichnis(se) eingeben. [Belassen Sie in der 1. "
                              "Zeile jedoch Ihr lokales Arbeitsverzeichnis!] Nach dem Speichern können Sie unter der Menüzeile "
                              "\"Ablage\" zu Ihrem gewünschten Verzeichnis wechseln.");
    default: return QString();
    }
}

// Sets the help topic from the current tab and only then shows the hint. The topic does not depend
// on the number passed, so even a hint without a text brings the topic up to date.
void frmOrdner::HinweisZeigen(int nummer)
{
    switch (m_tabOrdner->currentIndex()) {
    case kAnmeldung: mHilfeAbschnitt = 0; mHilfeThema = 0; break;
    case kOrdner: mHilfeAbschnitt = 1; mHilfeThema = 1; break;
    case kDaten: mHilfeAbschnitt = 1; mHilfeThema = 7; break;
    case kDrucker: mHilfeAbschnitt = 1; mHilfeThema = 5; break;
    default: {
        const int seite = m_tabAdministrator->currentIndex();
        mHilfeAbschnitt = 1;
        // Within the administrator tab, general gives topic 0, directories 3, and both users and
        // delete folder give 1.
        mHilfeThema = seite == 0 ? 0 : seite == 3 ? 3 : 1;
        break;
    }
    }
    // The qualified name selects the base class's version, which takes the finished text instead
    // of a number.
    OrvFormular::HinweisZeigen(Hinweis(nummer));
}

// currentChanged comes when the page has already changed, so this judges the page just left, and a
// refusal has to be dealt with afterwards. It returns false when a field there refuses its
// content, and also for a change of page that happens while that field is being handled.
bool frmOrdner::seitenwechselErlaubt(QTabWidget* reiter, int seite)
{
    if (m_seiteZurueck)
        return false;
    // A reference into the map, kept across the call of Feldwert::Pruefen. That holds because a
    // nested call returns at the flag above before it touches m_seiteVorher.
    int& vorher = m_seiteVorher[reiter];
    // While the window loads, its pages are set by the program.
    QWidget* verlassen = mBereit && vorher != seite ? reiter->widget(vorher) : nullptr;
    // Example: going from folder 1 to printer 3 with a refused number leaves vorher at 1 and hands
    // the field to Pruefen. The flag is up for just that call, so a page change it triggers is
    // neither checked nor recorded.
    if (QWidget* feld = verlassen ? Feldwert::ErstesVerweigertes(verlassen) : nullptr) {
        m_seiteZurueck = true;
        Feldwert::Pruefen(feld);
        m_seiteZurueck = false;
        return false;
    }
    // Recorded even while the window loads, so the note follows the pages the program sets.
    vorher = seite;
    return true;
}

// seitenwechselErlaubt must stand first in the condition: it also records the page, and that has
// to happen while loading and before the window is visible. The work for the chosen page is done
// only when all three tests pass.
void frmOrdner::reiterGewaehlt(int reiter)
{
    if (!seitenwechselErlaubt(m_tabOrdner, reiter) || !mBereit || !m_tabOrdner->isVisible())
        return;
    switch (reiter) {
    case kOrdner: {
        // The last folder is proposed, not written over a number the field refuses.
        // Nor over a description typed and not stored: the folder it was typed for stays.
        const int letzter = OrdnerBenutzer::LetzterOrdner(gBenutzerEinstellungen[size_t(std::clamp<int>(mBenutzer, 0, 100))]);
        // A stored number outside 1 to 200 means there is nothing to propose, and the array of
        // descriptions is then not read.
        if (letzter >= 1 && letzter <= 200 && Feldwert::Angenommen(m_txtNummerOrdner) && !EingabeGeaendert()) {
            // The fields are filled by the program here, so mBereit goes down as it does in laden.
            // It must come up again after both branches, or the window would stop reacting to the
            // user.
            mBereit = 0;
            // A described folder is loaded as shown; a free one is only proposed by its number (the
            // description then stores nothing until the number is taken).
            if (!gOrdnerBezeichnung[size_t(letzter)].isEmpty()) {
                ordnerZeigen(letzter);
            } else {
                m_txtNummerOrdner->setText(QString::number(letzter));
                m_txtBezeichnung->setText(QString());
                // Takes the emptied description as the new starting point. Otherwise the program's
                // own change could pass for typed input, and the test of EingabeGeaendert above
                // would block the next proposal.
                EingabestandFesthalten();
            }
            mBereit = 1;
        }
        // The focus goes to the number whether or not a folder was proposed.
        basEingabe::FokusOhneAuswahl(m_txtNummerOrdner);
        break;
    }
    case kDaten:
        // The restore's folder follows the folder number only as its field takes it.
        if (Feldwert::Angenommen(m_txtNummerOrdner) && Feldwert::Angenommen(m_txtOrdnerRueckholen))
            m_txtOrdnerRueckholen->setText(m_txtNummerOrdner->txtText());
        HinweisZeigen(28);
        break;
    case kDrucker:
        HinweisZeigen(16);
        // Runs at each visit to the page, not once on opening, so the list is rebuilt every time
        // the tab is chosen.
        druckerlisteFuellen();
        break;
    case kAdministrator:
        // The tab is reached only with the administrator's password: a check still running decides.
        AnmeldungPruefenAbwarten();
        if (!m_freigabe) {
            // Changing the page here emits currentChanged again while this call is still running.
            // The inner call finds nothing to do for the login page, and the return keeps the
            // administrator's controls untouched.
            m_tabOrdner->setCurrentIndex(kAnmeldung);
            return;
        }
        m_tabAdministrator->setCurrentIndex(0);
        HinweisZeigen(29);
        // Once the administrator is in, the login tab can no longer be chosen. This happens only
        // after the check above has passed, because the way back for a refused entry needs that
        // tab.
        m_tabOrdner->setTabEnabled(kAnmeldung, false);
        m_chkOhneSchutzwort->setFocus();
        break;
    default: break;
    }
}

// Does two things in turn: shows the hint for a button that gets the focus, without consuming the
// event, and offers key presses to tasteBehandeln before the base class sees them. Only widgets
// inside this window count; for an object that is no widget the cast gives null and isAncestorOf
// is false.
bool frmOrdner::eventFilter(QObject* objekt, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && mBereit) {
        if (objekt == m_cmdOrdnerWechseln)
            HinweisZeigen(11);
        else if (objekt == m_cmdBenutzerSpeichern)
            HinweisZeigen(8);
        else if (objekt == m_cmdBenutzerLoeschen)
            HinweisZeigen(7);
        else if (objekt == m_cmdLoeschen)
            HinweisZeigen(9);
    }
    if (e->type() == QEvent::KeyPress && isAncestorOf(qobject_cast<QWidget*>(objekt))
        && tasteBehandeln(objekt, static_cast<QKeyEvent*>(e)))
        return true;
    return OrvFormular::eventFilter(objekt, e);
}

// Returns true when the key is used up and must go no further. The fields with a list beside them
// come first, then Enter, Up and Escape for the window as a whole; an earlier rule therefore
// overrides a later one.
bool frmOrdner::tasteBehandeln(QObject* objekt, QKeyEvent* e)
{
    const int taste = e->key();
    const bool enter = taste == Qt::Key_Return || taste == Qt::Key_Enter;
    const bool ohneZusatz = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Combinations with Ctrl or Alt are left to the base class. Shift is not tested, so Shift and
    // Enter act like Enter.
    if (!ohneZusatz)
        return false;
    // Stays 0 for any key but the four that move in a list, and the branches below use code != 0
    // as the test for these.
    int code = taste == Qt::Key_Up ? vb::vbKeyUp : taste == Qt::Key_Down ? vb::vbKeyDown : taste == Qt::Key_PageUp ? vb::vbKeyPageUp
             : taste == Qt::Key_PageDown ? vb::vbKeyPageDown : 0;

    if (liegtIn(objekt, m_txtNummerOrdner)) {
        // An empty number takes the list's row; one the field refuses stays as typed.
        if ((taste == Qt::Key_Tab || enter) && Feldwert::Ganzzahl(m_txtNummerOrdner) == 0 && m_fgrOrdner->Row() >= 1) {
            // The row's description takes the field's place only after the question about one typed.
            if (!bezeichnungGehenLassen())
                return true;
            // Val reads the leading number from the cell's text, so the field receives plain
            // digits: "007" becomes "7".
            m_txtNummerOrdner->setText(QString::number(int(vb::Val(m_fgrOrdner->TextMatrix(m_fgrOrdner->Row(), 0)))));
            m_txtBezeichnung->setText(m_fgrOrdner->TextMatrix(m_fgrOrdner->Row(), 1));
            // There is no return after this, on purpose for both keys: Tab runs to the end and
            // lets Qt move the focus, Enter goes on to the general rule below.
            EingabestandFesthalten();
        } else if (code != 0) {
            // Moves the selection in the list while the focus stays in the number field. The
            // return matters for Up, which would otherwise go back a field further down.
            basScrolllisten::TastenNavigation(m_fgrOrdner, code);
            return true;
        }
    } else if (liegtIn(objekt, m_txtNummerBenutzerAdministrator)) {
        if (code != 0) {
            basScrolllisten::TastenNavigation(m_fgrBenutzerAdministrator, code);
            return true;
        }
        // Tab on an empty user number loads the user of the selected row and is then used up, so
        // Qt makes no focus step of its own. Without a usable row it moves on as usual. Enter is
        // not covered here and follows the general rule below.
        if (taste == Qt::Key_Tab && Feldwert::Ganzzahl(m_txtNummerBenutzerAdministrator) == 0) {
            const int n = basScrolllisten::SchluesselDerZeile(m_fgrBenutzerAdministrator);
            if (n > 0) {
                BenutzerLaden(n);
                return true;
            }
            return false;
        }
    }

    if (enter) {
        // Enter in the users list is swallowed, so it neither presses the button nor moves the
        // focus.
        if (liegtIn(objekt, m_fgrBenutzer))
            return true;
        // The dynamic property marks the button as the one Enter presses; if it was never set, it
        // reads as false. A running password check is awaited first, because its outcome decides
        // whether the button is enabled. If it stays disabled, Enter only moves on.
        if (m_cmdGestatten->property("standard").toBool()) {
            AnmeldungPruefenAbwarten();
            if (m_cmdGestatten->isEnabled()) {
                gestattenGeklickt();
                return true;
            }
        }
        // Takes over the selected hit of the search, unless the number field holds something it
        // refuses. The focus is put on the number first, so that focusNextChild below counts from
        // there and not from the search field.
        if (liegtIn(objekt, m_txtOrdnerSuchen) && m_fgrOrdner->Row() >= 1) {
            if (Feldwert::Angenommen(m_txtNummerOrdner))
                m_txtNummerOrdner->setText(QString::number(int(vb::Val(m_fgrOrdner->TextMatrix(m_fgrOrdner->Row(), 0)))));
            basEingabe::FokusOhneAuswahl(m_txtNummerOrdner);
        }
        focusNextChild();
        return true;
    }
    // Up goes back a field; in a list it moves the selection, so that the users list can be
    // walked with the keys.
    if (taste == Qt::Key_Up) {
        // Climbs from the focused widget through its parents, since the key may arrive at a part
        // of the grid and not at the grid itself.
        for (QObject* o = objekt; o; o = o->parent())
            if (qobject_cast<vb::FlexGrid*>(o))
                return false;
        focusPreviousChild();
        return true;
    }
    // Closes the window except on the login page and in the description field. In those two cases
    // the key is still used up, so a plain Escape does not reach the base class.
    if (taste == Qt::Key_Escape) {
        if (m_tabOrdner->currentIndex() != kAnmeldung && !liegtIn(objekt, m_txtBezeichnung))
            close();
        return true;
    }
    return false;
}

// Asks schliessenDurchfuehren only if the window is not already closing and the program is not
// ending; either of these lets it go without a question. The service may be empty and then counts
// as "not ending".
void frmOrdner::closeEvent(QCloseEvent* e)
{
    const bool endet = m_dienste.programmEndet && m_dienste.programmEndet();
    if (m_schliesstSchon || endet || schliessenDurchfuehren()) {
        // Set before the base class is called, so that a second close event is accepted without
        // running schliessenDurchfuehren again.
        m_schliesstSchon = true;
        e->accept();
        OrvFormular::closeEvent(e);
        return;
    }
    // The closing was turned down, so the event is refused and the window stays open with its
    // input.
    e->ignore();
}
