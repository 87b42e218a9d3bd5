/*
 * Prints the yearly payroll totals or writes them to a tab-separated text file. Both actions take
 * the same path: the firm field is checked, Umfang() collects year, firm and employee group,
 * Jahressummen::Ermitteln builds the tables, and Auswahl() tells the printer or file writer which
 * blocks to put out. The constructor builds the controls, connects them and calls laden() last.
 * From then on, edits to directory or file name set a flag, and closeEvent() stores both texts
 * when it is set.
 */
#include "yearend/Fenster/frmJahressummen.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Ausgabeeinstellungen.h"
#include "data/basFirmenstammdaten.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Drucker.h"
#include "yearend/JahressummenDruck.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Gives a disabled button back on every way out of a run.
class Knopfsperre {
public:
    // Keeps a bare pointer, so the button has to outlive the guard. The destructor enables it
    // whatever its state was before, so use the guard only on a button that was enabled.
    explicit Knopfsperre(QPushButton* k) : m_k(k) { m_k->setEnabled(false); }
    ~Knopfsperre() { m_k->setEnabled(true); }
    Knopfsperre(const Knopfsperre&) = delete;
    Knopfsperre& operator=(const Knopfsperre&) = delete;

private:
    QPushButton* m_k;
};

// Sets pointer 11 for its own lifetime and 0 afterwards, also when an exception leaves the scope.
// It does not remember an earlier pointer, so nested use would reset it at the end of the inner
// scope.
struct Mauszeiger {
    Mauszeiger() { basLohn::MauszeigerSetzen(11); }
    ~Mauszeiger() { basLohn::MauszeigerSetzen(0); }
};

} // namespace

frmJahressummen::frmJahressummen(QWidget* eltern) : OrvFormular(eltern)
{
    using O = Formularaufbau::Optionen;
    Formularaufbau a(this, QStringLiteral("frmJahressummen"), QStringLiteral("Jahressummen"));
    m_tabJahressummen = a.Reiter(QStringLiteral("tabJahressummen"));
    a.Seite(QStringLiteral("Jahressummen"));
    a.Gruppe(QStringLiteral("fraJahressummen"), QStringLiteral("Umfang der Wiedergabe: "));
    m_optAlleDN = a.Optionsfeld(QStringLiteral("optAlleDN"), QStringLiteral("&Alle Dienstnehmer"), O{.wert = true});
    m_optAngestellte = a.Optionsfeld(QStringLiteral("optAngestellte"), QStringLiteral("&Nur Angestellte"));
    m_optArbeiter = a.Optionsfeld(QStringLiteral("optArbeiter"), QStringLiteral("Nur A&rbeiter"));
    QLabel* info = a.Bezeichnung(QStringLiteral("lblInformationen"),
                                 U("Allfällige Freibeträge DB, DZ und Kommunalsteuer können bei Wiedergabe nach \"nur "
                                   "Angestellte\" oder \"nur Arbeiter\" nicht berücksichtigt werden."));
    info->setWordWrap(true);
    a.NaechsteSpalte();
    m_chkBezuegeUndLohnarten = a.Kontrollkaestchen(U("chkBezügeUndLohnarten"), U("&Bezüge und Lohnarten"), O{.wert = true});
    m_chkBemessungen = a.Kontrollkaestchen(QStringLiteral("chkBemessungen"), QStringLiteral("Be&messungen"), O{.wert = true});
    m_chkEinbehalte = a.Kontrollkaestchen(QStringLiteral("chkEinbehalte"), QStringLiteral("&Einbehalte"), O{.wert = true});
    m_chkSonderzahlungen =
        a.Kontrollkaestchen(QStringLiteral("chkSonderzahlungen"), QStringLiteral("&Sonderzahlungen"), O{.wert = true});
    m_lblBetrieb = a.Bezeichnung(QStringLiteral("lblBetrieb"), QStringLiteral("Betrieb *):"));
    m_txtBetrieb = a.Feld(QStringLiteral("txtBetrieb"), QString(), vbEingabeNormal, 2, O{.tag = QStringLiteral("Betrieb")});
    Feldwert::NameSetzen(m_txtBetrieb, QStringLiteral("Betrieb"));
    m_cmdLesen = a.Knopf(QStringLiteral("cmdLesen"), QStringLiteral("&Drucken"));
    a.Ende();
    m_lblProblematisch = a.Bezeichnung(QStringLiteral("lblProblematisch"),
                                       U("*) ev. problematisch bei betriebsbezogener Auswertung und Berücksichtigung von "
                                         "geringf. Beschäftigten"));
    m_lblProblematisch->setWordWrap(true);

    a.Seite(QStringLiteral("Datenausgabe"));
    a.Gruppe(QStringLiteral("fraDatenausgabe"), QString());
    m_txtDateiname = a.Feld(QStringLiteral("txtDateiname"), QStringLiteral("Dateiname"), vbEingabeNormal, 35,
                            O{.tag = QStringLiteral("Dateiname")});
    m_txtVerzeichnis = a.Feld(QStringLiteral("txtVerzeichnis"), QStringLiteral("Verzeichnis"), vbEingabeNormal, 100,
                              O{.aktiviert = false});
    m_txtVerzeichnis->setMaximumWidth(420);
    m_cmdDatenausgeben = a.Knopf(QStringLiteral("cmdDatenausgeben"), QStringLiteral("&Daten ausgeben"));
    m_cmdLaufwerkVerzeichnis = a.Knopf(QStringLiteral("cmdLaufwerkVerzeichnis"), U("&Verzeichnis ändern"));
    QLabel* erklaerung = a.Bezeichnung(
        QStringLiteral("lblDatenausgabe"),
        U("Jahressummen können in derselben Reihenfolge wie beim Ausdruck ausgegeben werden. Der Datensatz beginnt mit "
          "einer Überschriftszeile. Als Trennzeichen wird der Tabulator verwendet, der Dezimalpunkt als "
          "Tausendermarkierung und der Beistrich als Komma."));
    erklaerung->setWordWrap(true);
    a.Ende();
    a.Ende();
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"), QString(), O{.sichtbar = false});
    a.Hilfebox();
    a.Fertig();
    setEnterAlsTab(true);
    setEscapeSchliesst(true);

    // The signals are connected before laden() runs, so filling the fields there already raises
    // them; m_geladen is still false then and tells that filling apart from an edit.
    connect(m_tabJahressummen, &QTabWidget::currentChanged, this, &frmJahressummen::reiterGewechselt);
    connect(m_cmdLesen, &QPushButton::clicked, this, &frmJahressummen::drucken);
    connect(m_cmdDatenausgeben, &QPushButton::clicked, this, &frmJahressummen::datenAusgeben);
    connect(m_cmdLaufwerkVerzeichnis, &QPushButton::clicked, this, &frmJahressummen::verzeichnisAendern);
    connect(m_txtDateiname, &OrvTextBox::Change, this, [this] {
        // Needs at least three characters: "ab" leaves the button disabled, "abc" enables it.
        m_cmdDatenausgeben->setEnabled(m_txtDateiname->txtText().size() > 2);
        if (m_geladen)
            m_einstellungenGeaendert = true;
    });
    // The field is built disabled, but a text set by code after loading still counts as a change
    // to be stored.
    connect(m_txtVerzeichnis, &OrvTextBox::Change, this, [this] {
        if (m_geladen)
            m_einstellungenGeaendert = true;
    });
    // The directory field is left out because it takes no typing. The lambda copies f, as the loop
    // variable no longer exists when the signal fires.
    for (OrvTextBox* f : {m_txtBetrieb, m_txtDateiname}) {
        basNET::FilterEinhaengen(f);
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
    }
    laden();
}

QString frmJahressummen::Hinweis(int nummer)
{
    switch (nummer) {
    case 1:
        return U("Wählen Sie bitte selbst aus, in welchem Umfang Sie die Jahressummen zu Papier bringen wollen!");
    case 2:
        return U("Bestimmen Sie, wie Ihre Datei benannt werden soll bzw. das Verzeichnis, wo Ihre Datei abgelegt "
                 "werden soll!");
    default:
        return QString();
    }
}

// Numbers other than 1 and 2 leave the hint on show as it is, instead of replacing it with the
// empty text Hinweis() returns for them.
void frmJahressummen::HilfetextAnzeigen(int nummer)
{
    if (nummer == 1 || nummer == 2)
        HinweisZeigen(Hinweis(nummer));
}

void frmJahressummen::laden()
{
    m_txtBetrieb->setText(QString::number(gBetrieb));
    // The stored entry holds directory and file name separated by "#": "D:\Daten\#Summen.txt"
    // fills both fields. value() gives an empty string for a missing part, so an entry without "#"
    // causes no access past the end.
    const QStringList felder = gKrankenkassenSpalte[2].split(u'#');
    if (!felder.value(0).isEmpty()) {
        m_txtVerzeichnis->setText(felder.value(0));
        m_txtDateiname->setText(felder.value(1));
    } else {
        // Without a stored directory a stored file name is ignored too, and both defaults apply;
        // for the year 2020 the name becomes "Jahressummen2020.txt".
        m_txtVerzeichnis->setText(gArbeitsverzeichnis);
        m_txtDateiname->setText(QStringLiteral("Jahressummen%1.txt").arg(gAbrechnungsjahr));
    }
    // Set here as well, so that the button is right even if filling the field raised no Change.
    m_cmdDatenausgeben->setEnabled(m_txtDateiname->txtText().size() > 2);
    const bool mehrere = basFirmenstammdaten::MehrereBetriebe();
    m_lblProblematisch->setVisible(mehrere);
    // With a single firm the field is only hidden. It keeps gBetrieb, and the actions still check
    // and read it.
    Feldwert::Verbergen(m_txtBetrieb, !mehrere);
    m_lblBetrieb->setVisible(mehrere);
    m_tabJahressummen->setCurrentIndex(0);
    // Must come after the fields are filled; otherwise merely opening the window would mark the
    // settings as changed.
    m_geladen = true;
    HilfetextAnzeigen(1);
}

Jahressummen::Umfang frmJahressummen::Umfang() const
{
    Jahressummen::Umfang u;
    u.jahr = gAbrechnungsjahr;
    // The actions check the field first (Feldwert::Pruefen).
    u.betriebsfeld = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtBetrieb), m_txtBetrieb));
    // Anything but the two restricted choices falls back to all employees.
    u.gruppe = m_optAngestellte->isChecked() ? Jahressummen::Gruppe::Angestellte
               : m_optArbeiter->isChecked()  ? Jahressummen::Gruppe::Arbeiter
                                             : Jahressummen::Gruppe::Alle;
    return u;
}

JahressummenDatei::Auswahl frmJahressummen::Auswahl() const
{
    // The values are assigned by position, and special payments come second here although their
    // box is last on the form. All four are bool, so a swapped pair would compile and print the
    // wrong blocks.
    return {m_chkBezuegeUndLohnarten->isChecked(), m_chkSonderzahlungen->isChecked(), m_chkBemessungen->isChecked(),
            m_chkEinbehalte->isChecked()};
}

void frmJahressummen::reiterGewechselt(int reiter)
{
    if (reiter == 0) {
        HilfetextAnzeigen(1);
    } else {
        HilfetextAnzeigen(2);
        m_txtDateiname->setFocus();
    }
}

void frmJahressummen::drucken()
{
    // No sums are read for a firm the field did not take: the field says why.
    if (!Feldwert::Pruefen(m_txtBetrieb))
        return;
    Knopfsperre sperre(m_cmdLesen);
    Mauszeiger zeiger;
    basFehler::Abgesichert(QStringLiteral("Jahressummen drucken"), [&] {
        const Jahressummen::Umfang u = Umfang();
        const JahressummenDruck::Kopf k{u.jahr, gOrdner, u.gruppe, u.betriebsfeld};
        // The printer is started before the totals are determined, so an unavailable one ends the
        // run without that work. The return below leaves only the lambda; the two guards then
        // reset button and pointer.
        if (!JahressummenDruck::Beginnen(*m_dru, k)) {
            vb::MsgBox(QStringLiteral("Drucker nicht aktivierbar"), vb::vbCritical);
            return;
        }
        try {
            const Jahressummen::Tabellen t = Jahressummen::Ermitteln(u);
            JahressummenDruck::Zeichnen(*m_dru, t, Auswahl(), k);
        } catch (...) {
            // A job already begun is cancelled before the exception goes on to Abgesichert, so
            // Ende() is reached only after complete drawing.
            m_dru->DruckAbbrechen();
            throw;
        }
        m_dru->Ende();
    });
}

void frmJahressummen::datenAusgeben()
{
    if (!Feldwert::Pruefen(m_txtBetrieb))
        return;
    int16_t status = 0;
    QString ziel;
    uint8_t diskette = 0;
    const QString dateiname = m_txtDateiname->txtText();
    // Fills status, target path and the diskette flag. Any status other than 0 ends the run before
    // the button is locked or totals are determined; 71 also moves the focus to the button for
    // changing the directory.
    basHardwareinformationen::AusgabeVorbereiten(m_txtVerzeichnis->Text1(), dateiname, status, ziel, diskette);
    if (status != 0) {
        if (status == 71)
            m_cmdLaufwerkVerzeichnis->setFocus();
        return;
    }
    // enabled again after every run, so a failure does not lock the button until the window is reopened
    Knopfsperre sperre(m_cmdDatenausgeben);
    bool ok = false;
    {
        // The inner block ends the pointer guard before the copy and the closing message.
        Mauszeiger zeiger;
        basFehler::Abgesichert(QStringLiteral("Daten ausgeben"), [&] {
            // Stays outside the inner try, so an error while determining the totals is not
            // reported as a file error.
            const Jahressummen::Tabellen t = Jahressummen::Ermitteln(Umfang());
            try {
                JahressummenDatei::Schreiben(ziel, t, Auswahl());
                ok = true;
            } catch (const vb::Laufzeitfehler& f) {
                // The message comes while the guard is still alive, so the pointer is reset by
                // hand first.
                basLohn::MauszeigerSetzen(0);
                basHardwareinformationen::DateifehlerMelden(int16_t(f.nummer()));
            }
        });
    }
    // With the flag set, the file written to ziel is copied on to the chosen directory, and
    // success now depends on that copy. Directory and name are joined as they stand, without
    // adding a separator.
    if (ok && diskette) {
        const QFileInfo info(ziel);
        ok = basHardwareinformationen::AufDisketteKopieren(ziel, m_txtVerzeichnis->txtText() + dateiname,
                                                           int32_t(info.size()));
    }
    if (ok)
        vb::MsgBox(U("Daten wunschgemäß ausgegeben"), vb::vbExclamation);
}

void frmJahressummen::verzeichnisAendern()
{
    // Checked before anything is disabled; otherwise this window would stay locked with no other
    // one opening.
    if (!Fensterverwaltung::Vorhanden(QStringLiteral("frmVerzeichnis")))
        return;
    m_cmdLaufwerkVerzeichnis->setEnabled(false);
    HinweisZeigen(U("Überprüfe aktuelles Verzeichnis ") + m_txtVerzeichnis->txtText());
    // The current directory and the number 9 are put into globals before frmVerzeichnis is shown.
    gVerzeichnisAuswahl = m_txtVerzeichnis->txtText();
    gVerzeichnisAufrufer = 9;
    setEnabled(false);
    HinweisZeigen(QString());
    Fensterverwaltung::Zeigen(QStringLiteral("frmVerzeichnis"));
}

bool frmJahressummen::eventFilter(QObject* objekt, QEvent* e)
{
    // F4 closes the window from any object this filter is installed on, whatever modifier is held.
    // Returning true keeps the key from the control; other events go to the base class.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4) {
        close();
        return true;
    }
    return OrvFormular::eventFilter(objekt, e);
}

void frmJahressummen::closeEvent(QCloseEvent* e)
{
    if (m_einstellungenGeaendert) {
        basFehler::Abgesichert(QStringLiteral("Einstellungen speichern"), [&] {
            Ausgabeeinstellungen::FelderSpeichern(0, m_txtVerzeichnis->txtText(), m_txtDateiname->txtText());
        });
        // Cleared after the attempt to store, so closing again without a further edit does not
        // write a second time.
        m_einstellungenGeaendert = false;
    }
    OrvFormular::closeEvent(e);
}
