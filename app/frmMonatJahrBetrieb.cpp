#include "frmMonatJahrBetrieb.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/MonatJahrBetrieb.h"
#include "data/basFirmenstammdaten.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace {

// The number a field holds; nothing while it does not take its text.
std::optional<int16_t> wertVon(const OrvTextBox* feld)
{
    if (const std::optional<qint64> wert = Feldwert::Ganzzahl(feld))
        return static_cast<int16_t>(*wert);
    return std::nullopt;
}

// The number of a field the action has asked already (AllePruefen): should the check be left out,
// the trap goes off instead of a number nobody typed being applied.
int16_t geprueft(const OrvTextBox* feld)
{
    return static_cast<int16_t>(Feldwert::Geprueft(Feldwert::Ganzzahl(feld), feld));
}

const QString kTitel = QStringLiteral("Abrechnungsmonat, Jahr und Betrieb");

// The toolbar displays of the main window: the period and the firm (empty for the whole enterprise).
void anzeigenAktualisieren()
{
    Hauptmenue::Zustand z;
    z.monat = MonatJahrBetrieb::Periodentext(gAbrechnungsmonat, gAbrechnungsjahr);
    // The payroll run's entry and toolbar place follow the period (greyed up to June 2008).
    const Hauptmenue::Zustand voll = Hauptmenue::HauptfensterZustand();
    const std::pair<QString, int> eintraege[] = {{Hauptmenue::kLaufend, Hauptmenue::Laufend::Lohnabrechnungen},
                                                 {Hauptmenue::kTlb, Hauptmenue::Werkzeugleiste::Abrechnen}};
    for (const auto& schluessel : eintraege) {
        const auto it = voll.eintraege.find(schluessel);
        if (it != voll.eintraege.end())
            z.eintraege[schluessel] = it->second;
    }
    Hauptmenue::ZustandAnwenden(z);
    if (QMdiArea* bereich = Fensterverwaltung::Hauptbereich())
        if (auto* leiste = bereich->window()->findChild<QToolBar*>())
            if (auto* betrieb = leiste->findChild<OrvTextBox*>(QStringLiteral("txtBetrieb")))
                betrieb->setText(basEingabe::LeerBeiNull(int(gBetrieb)));
}

} // namespace

frmMonatJahrBetrieb::frmMonatJahrBetrieb(QWidget* eltern) : OrvFormular(eltern)
{
    m_betriebBeimLaden = gBetrieb;
    Formularaufbau a(this, QStringLiteral("frmMonatJahrBetrieb"), QStringLiteral("Abrechnungsmonat, Jahr, Betrieb"),
                     QStringLiteral("4620<7365<#4850<7450<#"));
    m_tabJahre = a.Reiter(QStringLiteral("tabJahre"));
    a.Seite(QStringLiteral("Aktueller Abrechnungsmonat"))->setObjectName(QStringLiteral("fraJahre"));
    // Two digits without the month type's limit: a thirteenth month is typed and refused with its
    // reason, where the key filter would drop the 3 and leave the month 1 to be applied.
    m_txtMonat = a.Feld(QStringLiteral("txtMonat"), QStringLiteral("&Monat"), vbEingabeNormal, 2, {.tag = QStringLiteral("Z")});
    m_txtJahr = a.Feld(QStringLiteral("txtJahr"), QStringLiteral("&Jahr"), vbEingabeNormal, 4,
                       {.aktiviert = false, .tag = QStringLiteral("Jahr")});
    m_txtBetrieb = a.Feld(QStringLiteral("txtBetrieb"), QStringLiteral("Betrieb Nr."), vbEingabeNormal, 2, {.tag = QStringLiteral("Z20")});
    a.Ende();
    m_cmdWeiter = a.Knopf(QStringLiteral("cmdWeiter"), QStringLiteral("&OK "));
    m_cmdAbbrechen = a.Knopf(QStringLiteral("cmdAbbrechen"), QStringLiteral("&Abbrechen"));
    m_chkJahr = a.Kontrollkaestchen(QStringLiteral("chkJahr"), QStringLiteral("&Jahr-Änderung zulassen"));
    m_lblHinweise = a.Bezeichnung(QStringLiteral("lblHinweise"), MonatJahrBetrieb::Hinweistext());
    m_lblHinweise->setWordWrap(true);
    a.Hilfebox();
    a.Fertig();
    setWindowTitle(kTitel);
    m_tabJahre->setCurrentIndex(0);

    m_txtJahr->setText(QString::number(gAbrechnungsjahr));
    m_txtBetrieb->setText(basEingabe::LeerBeiNull(int(m_betriebBeimLaden)));
    m_txtMonat->setText(QString::number(gAbrechnungsmonat));
    m_chkJahr->setEnabled(true);
    OrvFormular::SperrgrundSetzen(m_txtJahr, QStringLiteral("Um in ein anderes Jahr zu wechseln, kreuzen Sie bitte "
                                                            "\"Jahr-Änderung zulassen\" an."));

    // With another window open only the month may change: the main window, its drawing surface and
    // this dialog are the three that always count.
    const int geladen = Fensterverwaltung::AnzahlGeladen() + (Fensterverwaltung::Geladen(objectName()) == this ? 0 : 1);
    if (geladen > 3) {
        m_chkJahr->setEnabled(false);
        m_txtBetrieb->setEnabledFeld(false);
        const QString grund = QStringLiteral("Solange andere Fenster geöffnet sind, kann nur der Monat gewechselt werden. "
                                             "Schließen Sie bitte zuerst die anderen Fenster, um den Betrieb oder das Jahr zu wechseln.");
        OrvFormular::SperrgrundSetzen(m_txtBetrieb, grund);
        OrvFormular::SperrgrundSetzen(m_txtJahr, grund);
    }

    setEnterAlsTab(true);
    setHochAlsUmschaltTab(true);
    setEscapeSchliesst(true);

    const std::pair<OrvTextBox*, uint8_t> felder[] = {{m_txtMonat, 3}, {m_txtJahr, 2}, {m_txtBetrieb, 1}};
    for (const auto& [feld, nummer] : felder) {
        basNET::FilterEinhaengen(feld);
        connect(feld, &OrvTextBox::GotFocus, this, [this, feld, nummer] {
            basEingabe::FeldMarkieren(feld->Text1());
            HinweisSetzen(nummer);
        });
    }
    // A refused value keeps the focus in its field; the month says why in the help pane.
    // The checks of leaving run only for a text the field takes (a refused one is never checked).
    connect(m_txtMonat, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        const std::optional<int16_t> monat = wertVon(m_txtMonat);
        if (!monat)
            return;
        const QString fehler = MonatJahrBetrieb::MonatFehler(*monat);
        abbrechen = !fehler.isEmpty();
        if (abbrechen)
            m_txtMonat->VerweigerungBegruenden(fehler);
    });
    connect(m_txtJahr, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        if (const std::optional<int16_t> jahr = wertVon(m_txtJahr))
            abbrechen = !MonatJahrBetrieb::JahrGueltig(*jahr);
    });
    connect(m_txtBetrieb, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        if (const std::optional<int16_t> betrieb = wertVon(m_txtBetrieb))
            abbrechen = !MonatJahrBetrieb::BetriebGueltig(*betrieb);
    });
    // A firm number the field does not take decides nothing: the year's box stays as it was.
    connect(m_txtBetrieb, &OrvTextBox::Change, this, [this] {
        const std::optional<int16_t> betrieb = wertVon(m_txtBetrieb);
        if (betrieb && m_txtBetrieb->Enabled())
            m_chkJahr->setEnabled(*betrieb == gBetrieb);
    });
    connect(m_txtBetrieb, &OrvTextBox::LostFocus, this, &frmMonatJahrBetrieb::betriebVerlassen);
    // The box puts back the firm or the year and greys its field: not over a number the clerk typed
    // there and its field refuses.
    connect(m_chkJahr, &QCheckBox::clicked, this, [this] {
        if (Feldwert::KlickPruefen(m_chkJahr, {m_txtBetrieb, m_txtJahr}))
            jahrUmschalten();
    });
    connect(m_cmdWeiter, &QPushButton::clicked, this, [this] {
        if (AuswahlUebernehmen())
            close();
    });
    m_cmdWeiter->installEventFilter(this);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &QWidget::close);
    // The dialog is not shown yet, so the focus set here reaches no field: the activation gives
    // it to the month, where the first digit typed belongs.
    m_txtMonat->setFocus();
    LetztesSteuerelement = m_txtMonat->Text1();
}

void frmMonatJahrBetrieb::HinweisSetzen(uint8_t feld)
{
    switch (feld) {
    case 1:
        HinweisZeigen(QStringLiteral("Geben Sie bitte die Nummer jenes Betriebes ein, in dem Sie arbeiten möchten."));
        break;
    case 2:
        HinweisZeigen(QStringLiteral("Welches Jahr möchten Sie bedienen?"));
        break;
    case 3:
        HinweisZeigen(QStringLiteral("Geben Sie jenes Monat ein, für das Sie Abrechnungen vornehmen möchten. Um in ein anderes "
                                     "Jahr wechseln zu können, aktivieren Sie bitte die Einstellung \"Jahr-Änderung zulassen\"."));
        break;
    default:
        HinweisZeigen(Hinweistext);
        break;
    }
}

void frmMonatJahrBetrieb::jahrUmschalten()
{
    if (m_chkJahr->isChecked()) {
        m_txtBetrieb->setEnabledFeld(false);
        OrvFormular::SperrgrundSetzen(m_txtBetrieb, QStringLiteral("Solange \"Jahr-Änderung zulassen\" angekreuzt ist, bleibt "
                                                                   "der Betrieb, wie er ist. Nehmen Sie das Häkchen weg, um den "
                                                                   "Betrieb zu wechseln."));
        m_txtBetrieb->setText(basEingabe::LeerBeiNull(int(gBetrieb)));
        m_txtJahr->setEnabledFeld(true);
        m_txtJahr->setFocus();
    } else {
        m_txtJahr->setEnabledFeld(false);
        m_txtBetrieb->setEnabledFeld(true);
        m_txtJahr->setText(QString::number(gAbrechnungsjahr));
    }
}

bool frmMonatJahrBetrieb::neuerBetriebGewaehlt() const
{
    const std::optional<int16_t> betrieb = wertVon(m_txtBetrieb);
    return betrieb && *betrieb >= 1 && *betrieb <= 21 && !m_chkJahr->isChecked() && gFirmenname[*betrieb].isEmpty();
}

void frmMonatJahrBetrieb::betriebVerlassen()
{
    if (m_neuerBetriebFragt || !neuerBetriebGewaehlt())
        return;
    // Left for OK: a click on it (or its access key) asks as it is pressed, a key that only moves
    // there asks when the focus arrives. Asked here as well, a click would ask twice, or apply the
    // emptied field after "Nein".
    if (QApplication::focusWidget() == m_cmdWeiter) {
        m_frageBeimOK = true;
        return;
    }
    NeuerBetrieb();
}

bool frmMonatJahrBetrieb::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == m_cmdWeiter && e->type() == QEvent::FocusIn && m_frageBeimOK) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund != Qt::MouseFocusReason && grund != Qt::ShortcutFocusReason) {
            m_frageBeimOK = false;
            if (neuerBetriebGewaehlt())
                NeuerBetrieb();
        }
    } else if (objekt == m_cmdWeiter && e->type() == QEvent::FocusOut) {
        m_frageBeimOK = false;
    }
    return OrvFormular::eventFilter(objekt, e);
}

void frmMonatJahrBetrieb::NeuerBetrieb()
{
    // The new firm takes the dialog's month and year with it: a field that does not take its text
    // is named first, and neither the question nor the switch comes before it is mended.
    if (!Feldwert::AllePruefen(this))
        return;
    m_neuerBetriebFragt = true;
    const int antwort = vb::MsgBox(
        QStringLiteral("Ist es richtig, dass Sie mit der Lohnabrechnung eines neuen Betriebes beginnen wollen? (Wenn Sie die "
                       "Frage bejahen, wechsle ich sofort zu den Firmenstammdaten, damit Sie diese für den neuen Betrieb "
                       "erfassen!"),
        vb::vbCritical | vb::vbYesNo);
    m_neuerBetriebFragt = false;
    if (antwort == vb::vbYes) {
        const int16_t betrieb = geprueft(m_txtBetrieb);
        if (!basFehler::Abgesichert(kTitel, [&] { MonatJahrBetrieb::NeuenBetriebSpeichern(betrieb); }))
            return;
        anzeigenAktualisieren();
        close();
        if (Fensterverwaltung::Vorhanden(QStringLiteral("frmFirmenstammdaten")))
            Fensterverwaltung::Zeigen(QStringLiteral("frmFirmenstammdaten"));
    } else {
        m_txtBetrieb->setText(QString());
        m_txtBetrieb->setFocus();
    }
}

bool frmMonatJahrBetrieb::AuswahlUebernehmen()
{
    // Nothing is applied from a text a field refuses (a key it dropped left another number): the
    // field says why.
    if (!Feldwert::AllePruefen(this))
        return false;
    // The field checks run when the focus leaves a field; a value the user never left is checked here.
    const MonatJahrBetrieb::Auswahl auswahl{geprueft(m_txtMonat), geprueft(m_txtJahr), geprueft(m_txtBetrieb)};
    if (const QString fehler = MonatJahrBetrieb::MonatFehler(auswahl.monat); !fehler.isEmpty()) {
        // The dialog stays open with the month to be corrected; OK never applies another month.
        vb::MsgBox(fehler, vb::vbExclamation, kTitel);
        m_txtMonat->setFocus();
        return false;
    }
    if (!MonatJahrBetrieb::JahrGueltig(auswahl.jahr)) {
        m_txtJahr->setFocus();
        return false;
    }
    if (!MonatJahrBetrieb::BetriebGueltig(auswahl.betrieb)) {
        m_txtBetrieb->setFocus();
        return false;
    }
    // A firm without firm data is a new firm: OK asks as leaving the field does, and the answer
    // decides (Yes switches to it and opens its firm data, No empties the field); nothing else is
    // applied.
    m_frageBeimOK = false;
    if (neuerBetriebGewaehlt()) {
        NeuerBetrieb();
        return false;
    }
    MonatJahrBetrieb::Ergebnis ergebnis;
    const MonatJahrBetrieb::Dienste dienste{
        .hinweisZeigen = [this](const QString& text) {
            HinweisZeigen(text);
            repaint();
        },
        .anzeigenAktualisieren = anzeigenAktualisieren};
    if (basFehler::Abgesichert(kTitel, [&] { ergebnis = MonatJahrBetrieb::Uebernehmen(auswahl, dienste); })
        && ergebnis.neuGeoeffnet)
        anzeigenAktualisieren();  // the reopening's refresh shows firm 0 as "0"; the dialog shows it empty
    if (!ergebnis.komprimierungsfehler.isEmpty())
        basFehler::FehlerMelden(OrvFehler(ergebnis.komprimierungsfehler), kTitel);
    if (!ergebnis.archivfehler.isEmpty())
        basFehler::FehlerMelden(OrvFehler(ergebnis.archivfehler), kTitel);
    return true;
}
