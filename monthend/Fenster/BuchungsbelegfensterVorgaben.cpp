// The options of the voucher window (tab "&Vorgaben"), the cost-centre accounts, the separator,
// the directory and file name of the export, the filters and the hints.
#include "monthend/Fenster/frmBuchungsbeleg.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basEingabe.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

// Serves the option side of the voucher window: hint texts, option boxes, cost-centre pairs,
// separator, export directory and file name, and the firm filter. vorgabenVerbinden wires the
// controls; a clicked option box first passes a check of the fields it would hide or grey, then
// its Klick method adapts the window, and then EinstellungSpeichern stores the new state or puts
// the box back. m_bereit ties these steps together: while it is not 1, neither option boxes nor
// the separator are stored. The cost-centre pairs are checked and written as one text, and only if
// that text has changed.
QString frmBuchungsbeleg::HinweisNummer(int nummer)
{
    switch (nummer) {
    case 1:
        return QStringLiteral("Daten werden entsprechend Ihrer Vorgaben in eine Datei ausgegeben. Dateiname und Verzeichnis "
                              "entnehmen Sie bitte den Eingabefeldern oberhalb dieser Schaltfläche.");
    case 2: return QStringLiteral("Klicken Sie hier, um einen Beleg für die Buchhaltung auszudrucken.");
    case 3: return QStringLiteral("Klicken Sie auf diese Schaltfläche, so wird das gesamte Buchungsformular gelöscht.");
    case 4: return QStringLiteral("Klicken Sie hier, um das Buchungsformular in der derzeit angezeigten Form zu speichern.");
    case 6:
        return QStringLiteral("Klicken Sie auf 'Ihr Buchungsformular' und geben Sie die Lohnbuchung nach Ihren Wünschen ein. "
                              "Je Zeile erfassen Sie Buchungstext, Kontonummer und S/H, in der Spalte 'Lohnarten' die "
                              "Nummern der Lohnarten, die auf dieser Zeile gebucht werden.");
    case 7:
        return QStringLiteral("Sie erhalten die von Ihnen eingegebene Buchungsmaske dargestellt. Bei Bedarf können Sie "
                              "Änderungen, Erweiterungen etc. vornehmen.");
    case 8:
        return QStringLiteral("Sie erhalten ein Beispiel eines möglichen Buchungsformulars. Anhand des Beispiels sehen Sie, "
                              "wie bei der Eingabe vorzugehen ist.");
    case 9:
        return QStringLiteral("Sie erhalten die fix vorgegebenen 'Lohnarten' (Löhne, Gehälter, div. Sonderzahlungen etc.) auf.");
    case 10:
        return QStringLiteral("Sie erhalten die selbst definierten Lohnarten (über Menü 'Neubeginn', Zeile 'Lohnarten, "
                              "Lohnartenschlüssel') eingeblendet.");
    case 11: return QStringLiteral("Orv-Lohn zeigt Ihnen die zu den Einbehalten gehörenden Nummern.");
    case 15: return QStringLiteral("Die Aufstellung enthält die Beträge ALLER im aktuellen Monat ABGERECHNETEN DIENSTNEHMER.");
    case 16: return QStringLiteral("Obige Buchungsmaske enthält die abgerechneten Beträge ALLER ANGESTELLTEN.");
    case 17: return QStringLiteral("Obige Buchungsmaske enthält die abgerechneten Beträge ALLER ARBEITER.");
    case 18:
        return QStringLiteral("Die Buchungsdaten werden in Form einer ASCII-Datei ausgegeben. Wählen Sie bitte, ob Beistrich "
                              "oder Tabulator als Trennzeichen verwendet werden soll oder ob die Datei mit fixen "
                              "Datensatzlängen erstellt werden soll.");
    case 19: return QStringLiteral("Hier können Sie einen Buchungsbeleg von [einem anderen Ordner übernehmen]!");
    case 20: return QStringLiteral("Geben Sie die zutreffenden Konten ein!");
    default: return QString();
    }
}

// A number HinweisNummer has no text for, such as 5, comes back empty and shows the general
// Hinweistext instead.
void frmBuchungsbeleg::HinweisZeigen(int nummer)
{
    const QString t = HinweisNummer(nummer);
    OrvFormular::HinweisZeigen(t.isEmpty() ? Hinweistext : t);
}

// The boxes are wired to clicked, which Qt emits for the user's click but not for setChecked. Code
// that sets a box itself therefore has to call the matching Klick method as well, as the methods
// below do.
void frmBuchungsbeleg::vorgabenVerbinden()
{
    // The two cost-centre boxes hide each other's fields: not while one of them stands refused.
    const auto kostenstellenfelder = [this] { return Feldwert::FelderIn(fraKontonummernKostenstellen) << txtKostenstelle; };
    connect(chkKostenstellenGesamt, &QCheckBox::clicked, this, [this, kostenstellenfelder] {
        if (!Feldwert::KlickPruefen(chkKostenstellenGesamt, kostenstellenfelder()))
            return;
        // The window follows the box before the state is stored. If storing fails,
        // EinstellungSpeichern turns the box back and runs the same Klick method again, which
        // undoes this step.
        chkKostenstellenGesamtKlick();
        EinstellungSpeichern(chkKostenstellenGesamt, Buchungsvorgaben::kStelleKostenstellenGesamt);
    });
    connect(chkKostenstellen, &QCheckBox::clicked, this, [this, kostenstellenfelder] {
        if (m_bereit == 0 || !Feldwert::KlickPruefen(chkKostenstellen, kostenstellenfelder()))
            return;
        chkKostenstellenKlick();
        EinstellungSpeichern(chkKostenstellen, Buchungsvorgaben::kStelleEineKostenstelle);
    });
    connect(chkZweiterBuchungsbeleg, &QCheckBox::clicked, this, [this] {
        // The box greys voucher pages.
        if (!Feldwert::KlickPruefen(chkZweiterBuchungsbeleg, voucherseitenfelder()))
            return;
        chkZweiterBuchungsbelegKlick();
        EinstellungSpeichern(chkZweiterBuchungsbeleg, Buchungsvorgaben::kStelleZweiterBeleg);
    });
    // The code passed here is what gets stored for the separator: 0 tab, 1 comma, 2 fixed record
    // length.
    connect(optTabulator, &QRadioButton::clicked, this, [this] { trennzeichenGewaehlt(0); });
    connect(optBeistrich, &QRadioButton::clicked, this, [this] { trennzeichenGewaehlt(1); });
    connect(optFixeDatensatzlaenge, &QRadioButton::clicked, this, [this] { trennzeichenGewaehlt(2); });
    connect(cmdLaufwerkVerzeichnis, &QPushButton::clicked, this, &frmBuchungsbeleg::verzeichnisAendern);
    connect(txtDateiname, &OrvTextBox::Change, this, &frmBuchungsbeleg::dateinameGeaendert);
    connect(txtDateiname, &OrvTextBox::LostFocus, this, &frmBuchungsbeleg::dateinameVerlassen);
    connect(txtBetrieb, &OrvTextBox::GotFocus, this, [this] { basEingabe::FeldMarkieren(txtBetrieb->Text1()); });
    connect(txtBetrieb, &OrvTextBox::LostFocus, this, &frmBuchungsbeleg::betriebVerlassen);
    // Only a text that yields a whole number changes m_gewaehlteKostenstelle; with any other text
    // the last number stays.
    connect(txtKostenstelle, &OrvTextBox::Change, this, [this] {
        if (const std::optional<qint64> k = Feldwert::Ganzzahl(txtKostenstelle))
            m_gewaehlteKostenstelle = int(*k);
    });
    // The inner lambda copies the pointer f, as the loop variable is gone by the time a field gets
    // the focus.
    for (size_t i = 0; i < 5; ++i)
        for (OrvTextBox* f : {txtKontonummerKostenstellen[i], txtSteuersatzKostenstellen[i]})
            connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
}

// This method and chkKostenstellenKlick call each other, since at most one of the two boxes may be
// on. The other box is unchecked before its method is called, so that method takes its "off"
// branch and does not call back.
void frmBuchungsbeleg::chkKostenstellenGesamtKlick()
{
    if (chkKostenstellenGesamt->isChecked()) {
        if (chkKostenstellen->isChecked()) {
            chkKostenstellen->setChecked(false);
            chkKostenstellenKlick();
            EinstellungSpeichern(chkKostenstellen, Buchungsvorgaben::kStelleEineKostenstelle);
        }
        fraKontonummernKostenstellen->setVisible(true);
    } else {
        // The frame is hidden in any case, but the ten fields are emptied only while m_bereit is
        // 1. When a failed store turns the box off again, m_bereit is 0 and the accounts and rates
        // typed stay.
        fraKontonummernKostenstellen->setVisible(false);
        // A field that does not take its text keeps it as typed: the program writes nothing over it.
        if (m_bereit == 1)
            for (size_t i = 0; i < 5; ++i)
                for (OrvTextBox* f : {txtKontonummerKostenstellen[i], txtSteuersatzKostenstellen[i]})
                    if (Feldwert::Angenommen(f))
                        f->setText(QString());
    }
    gitterZeigen();  // which grid shows follows the box (on the voucher tabs)
}

void frmBuchungsbeleg::chkKostenstellenKlick()
{
    if (chkKostenstellen->isChecked()) {
        txtKostenstelle->setVisible(true);
        if (chkKostenstellenGesamt->isChecked()) {
            chkKostenstellenGesamt->setChecked(false);
            chkKostenstellenGesamtKlick();
            EinstellungSpeichern(chkKostenstellenGesamt, Buchungsvorgaben::kStelleKostenstellenGesamt);
        }
    } else {
        txtKostenstelle->setVisible(false);
        if (Feldwert::Angenommen(txtKostenstelle))
            txtKostenstelle->setText(QString());
        // Set by hand, because the Change handler of the field leaves the number alone when the
        // text yields none.
        m_gewaehlteKostenstelle = 0;
    }
}

// With the second voucher on, tab 1 is closed and chkArbeiter picks between the other two: checked
// opens tab 3, unchecked tab 2. With it off, tabs 1 to 3 open together, except while the example
// is shown, which keeps them closed.
void frmBuchungsbeleg::chkZweiterBuchungsbelegKlick()
{
    const bool an = chkZweiterBuchungsbeleg->isChecked();
    chkArbeiter->setVisible(an);
    if (an) {
        tabBuchen->setTabEnabled(1, false);
        tabBuchen->setTabEnabled(3, chkArbeiter->isChecked());
        tabBuchen->setTabEnabled(2, !chkArbeiter->isChecked());
    } else if (!optOrvBeispiel->isChecked()) {
        for (int t = 1; t <= 3; ++t)
            tabBuchen->setTabEnabled(t, true);
    }
}

void frmBuchungsbeleg::EinstellungSpeichern(QCheckBox* box, int stelle)
{
    // Also stops the nested calls the Klick methods make while the rollback below runs with
    // m_bereit at 0.
    if (m_bereit != 1)
        return;
    const bool an = box->isChecked();
    const bool ok = basFehler::Abgesichert(windowTitle(), [stelle, an] { Buchungsvorgaben::EinstellungSpeichern(stelle, an ? 1 : 0); });
    if (!ok) {
        // Nothing was stored: the box shows the stored state again.
        m_bereit = 0;
        // The click has already changed the box, so the stored state is the opposite of an.
        // setChecked emits no clicked signal, hence the direct call of the Klick method that
        // belongs to the box.
        box->setChecked(!an);
        if (box == chkKostenstellenGesamt)
            chkKostenstellenGesamtKlick();
        else if (box == chkKostenstellen)
            chkKostenstellenKlick();
        else
            chkZweiterBuchungsbelegKlick();
        // Back to 1 without remembering the old value, as the check at the top lets nothing else
        // through.
        m_bereit = 1;
    }
}

Buchungsvorgaben::KostenstellenPaare frmBuchungsbeleg::KostenstellenPaare() const
{
    // Read once the fields took their texts (the callers ask them first).
    Buchungsvorgaben::KostenstellenPaare p{};
    for (size_t i = 0; i < 5; ++i)
        p[i] = {Feldwert::Geprueft(Feldwert::Text(txtKontonummerKostenstellen[i]), txtKontonummerKostenstellen[i]),
                Feldwert::Geprueft(Feldwert::Text(txtSteuersatzKostenstellen[i]), txtSteuersatzKostenstellen[i])};
    return p;
}

// Returns true when the pairs are stored or were unchanged, false when a field, a pair or the
// write failed. The single fields come first, because KostenstellenPaare reads them on the premise
// that they took their texts.
bool frmBuchungsbeleg::KostenstellenKontenSpeichern()
{
    // An account or rate its field does not take is stored by no pair: the field is named.
    for (size_t i = 0; i < 5; ++i)
        for (OrvTextBox* f : {txtKontonummerKostenstellen[i], txtSteuersatzKostenstellen[i]})
            if (!Feldwert::Pruefen(f))
                return false;
    const auto paare = KostenstellenPaare();
    const Buchungsvorgaben::Pruefung p = Buchungsvorgaben::KostenstellenPruefen(paare);
    if (p.fehler != Buchungsvorgaben::PaarFehler::Keiner) {
        // The flag is up only while the program itself switches to tab 4, the page with the faulty
        // pair. m_letzterReiter is then set by hand, and the page is in front before the message
        // appears.
        m_reiterWechselAktiv = true;
        tabBuchen->setMaximumHeight(QWIDGETSIZE_MAX);
        tabBuchen->setCurrentIndex(4);
        m_reiterWechselAktiv = false;
        m_letzterReiter = 4;
        fra->setVisible(false);
        vb::MsgBox(Buchungsvorgaben::PruefungsText(p.fehler), vb::vbCritical);
        // p.paar counts from 1, the field arrays from 0: an account without a rate in pair 3 leads
        // to txtSteuersatzKostenstellen[2]. Other errors lead to the account field of the pair.
        OrvTextBox* feld = p.fehler == Buchungsvorgaben::PaarFehler::KontoOhneSatz ? txtSteuersatzKostenstellen[size_t(p.paar - 1)]
                                                                                   : txtKontonummerKostenstellen[size_t(p.paar - 1)];
        feld->setFocus();
        return false;
    }
    const QString text = Buchungsvorgaben::KostenstellenText(paare);
    if (text == m_kostenstellenGespeichert)
        return true;  // nothing changed: no write
    const bool ok = basFehler::Abgesichert(windowTitle(), [&text] { Buchungsvorgaben::KostenstellenTextSpeichern(text); });
    // Remembered only after a successful write, so that after a failure the next call sees a
    // difference and tries again.
    if (ok)
        m_kostenstellenGespeichert = text;
    return ok;
}

// The choice goes into the shared gDivDaten first, then the settings are saved. While m_bereit is
// not 1 a choice leaves both untouched.
void frmBuchungsbeleg::trennzeichenGewaehlt(int code)
{
    if (m_bereit != 1)
        return;
    gDivDaten[10] = QString::number(code);
    basHardwareinformationen::EinstellungenSpeichern();
}

void frmBuchungsbeleg::verzeichnisAendern()
{
    if (!Fensterverwaltung::Vorhanden(QStringLiteral("frmVerzeichnis")) || !Feldwert::Pruefen(txtVerzeichnis))
        return;
    cmdLaufwerkVerzeichnis->setEnabled(false);
    if (QTextEdit* k = Hilfebox()) {
        k->setPlainText(QStringLiteral("Überprüfe aktuelles Verzeichnis ") + txtVerzeichnis->txtText());
        // Paints at once: the box is cleared again further down, before control returns to the
        // event loop, so the text would otherwise never be seen.
        k->repaint();
    }
    // Directory and caller number are handed over in globals, so both must be set before
    // frmVerzeichnis is shown.
    gVerzeichnisAuswahl = txtVerzeichnis->txtText();
    gVerzeichnisAufrufer = 1;
    setEnabled(false);
    if (QTextEdit* k = Hilfebox())
        k->clear();
    Fensterverwaltung::Zeigen(QStringLiteral("frmVerzeichnis"));
}

// Runs on every change of the text. The name must be longer than a four-character ending: ".txt"
// alone leaves the button disabled, "a.txt" enables it.
void frmBuchungsbeleg::dateinameGeaendert()
{
    // A name its field does not take enables and disables nothing: the button names the field.
    if (const std::optional<QString> name = Feldwert::Text(txtDateiname))
        cmdBuchen->setEnabled(txtDateiname->txtText().size() > 4);
}

void frmBuchungsbeleg::dateinameVerlassen()
{
    const std::optional<QString> name = Feldwert::Text(txtDateiname);
    if (!name)
        return;
    // Upper case makes the comparison ignore case, so "beleg.Txt" passes. A name shorter than four
    // characters is compared whole and brings the hint. The hint is advice only: the name stays as
    // typed.
    const QString ende = name->right(4).toUpper();
    if (ende != QLatin1String(".TXT") && ende != QLatin1String(".ASC"))
        vb::MsgBox(QStringLiteral("Hinweis: Der Dateiname muss mit .txt oder .asc enden, wenn Sie die Datei in Orv-Fibu "
                                  "einlesen lassen wollen!"),
                   vb::vbInformation);
}

// Recalculates only when there is something new to show: with filter 2 and a voucher present,
// leaving the field with 2 does nothing, with 3 it recalculates. This applies on the voucher tabs
// 1 to 3 only, and a text that yields no whole number is passed over.
void frmBuchungsbeleg::betriebVerlassen()
{
    const std::optional<qint64> betrieb = Feldwert::Ganzzahl(txtBetrieb);
    // A firm mended after it refused brings the voucher back, even where it is the firm of the
    // voucher lost by the refusal.
    if (betrieb && (*betrieb != m_betriebFilter || !m_beleg) && tabBuchen->currentIndex() >= 1 && tabBuchen->currentIndex() <= 3)
        BuchungsbelegBerechnen();
}
