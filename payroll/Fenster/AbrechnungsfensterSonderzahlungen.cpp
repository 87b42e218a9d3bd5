// The fields of rare payments (page "&Sonstiges"), special and termination payments (page "S&Z")
// and the reasons of the wage-tax re-roll (page "&Lohnst.-Aufr."): what each field does when it
// changes, is left or double-clicked. The checks and rules themselves are SonderzahlungsRegeln;
// the year's earlier special payments BisherigeSonderzahlungen.
#include "payroll/Fenster/frmAbrechnung.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "payroll/SonderzahlungsRegeln.h"
#include "payroll/basAbrechnungBerechnen.h"
#include "payroll/basAbrechnungHilfen.h"
#include "payroll/basLohnsteuerAufrollung.h"
#include "payroll/basSonderzahlungen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>

using namespace SonderzahlungsRegeln;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The amount fields of these pages that are formatted when left ("#,##0.00", 0 as empty text).
const char* const kBetragsfelder[] = {
    "txtNachzahlungenVergleichssummen", "txtAuslandstätigkeitBis1Monat", "txtAuslandstätigkeitÜber1Monat",
    "txtPar3Abs15", "txtÜbrigePar3", "txtSZAuslandstätigkeit", "txtBetragSachbezug0", "txtBetragSachbezug1",
    "txtBetragSachbezug2", "txtSVBemessungVorher", "txtSZAnteilInsolvenz", "txtAkontoSZ", "txtEinmaligePrämie",
    "txtJubiläumsgeld", "txtUrlaubsablöse", "txtSonstigeSZ", "txtWR", "txtUZ", "txtDiensterfindung",
    "txtUrlaubsentschädigung", "txtSZAnteilUE", "txtKündigungsentschädigung", "txtSZAnteilKÜ",
    "txtFreiwilligeAbfindung", "txtJahresviertel", "txtAbfertigung", "txtDurchschnittMitSZ",
};

const char* const kAufrollgruende[] = {"chkSchwankungen", "chkKircheGewerkschaft", "chkAlleinverdiener",
                                       "chkFreibetragsbescheid", "chkPendlerfreibetrag"};

// Leaving the selected "Nachzlg.," or "Vergleich" sends the focus on to the SV field of the back pay.
class OptionVerlassen : public QObject {
public:
    OptionVerlassen(QRadioButton* option, std::function<void()> weiter) : QObject(option), m_option(option), m_weiter(std::move(weiter))
    {
        option->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && m_option->isChecked()) {
            const auto grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
                m_weiter();
        }
        return false;
    }

private:
    QRadioButton* m_option;
    std::function<void()> m_weiter;
};

} // namespace

void frmAbrechnung::sonderzahlungenVerbinden()
{
    auto feld = [this](const char* name) { return findChild<OrvTextBox*>(U(name)); };
    auto kaestchen = [this](const char* name) { return findChild<QCheckBox*>(U(name)); };
    auto option = [this](const char* name) { return findChild<QRadioButton*>(U(name)); };

    for (const char* name : kBetragsfelder)
        if (OrvTextBox* f = feld(name))
            connect(f, &OrvTextBox::LostFocus, this, [f] { basEingabe::BetragsfeldFormatieren(f->Text1()); });

    // ---- Rare payments
    connect(feld("txtNachzahlungenVergleichssummen"), &OrvTextBox::Change, this, [this] { NachzahlungFelderAnpassen(0); });
    connect(feld("txtAuslandstätigkeitBis1Monat"), &OrvTextBox::Change, this, [this] { NachzahlungFelderAnpassen(1); });
    connect(feld("txtAuslandstätigkeitÜber1Monat"), &OrvTextBox::Change, this, [this] { NachzahlungFelderAnpassen(2); });
    // The kind hides the insolvency share or the SV retained: not while a text the clerk typed there
    // stands refused.
    for (const char* name : {"optNachzahlungen", "optNachzahlungenVergleich", "optNachzahlungenInsolvenz"})
        connect(option(name), &QRadioButton::toggled, this, [this, option, name](bool an) {
            if (an && Feldwert::KlickPruefen(option(name), {findChild<OrvTextBox*>(QStringLiteral("txtSZAnteilInsolvenz")),
                                                            Arrayelement<OrvTextBox>(this, QStringLiteral("txtSVEinbehalten"), 0)}))
                NachzahlungsartAnzeigen();
        });
    for (const char* name : {"optNachzahlungen", "optNachzahlungenVergleich"})
        new OptionVerlassen(option(name), [this] {
            auto* sv = Arrayelement<OrvTextBox>(this, QStringLiteral("txtSVEinbehalten"), 0);
            if (tabAbr->currentIndex() == 1 && sv && sv->isVisible() && sv->isEnabled())
                sv->setFocus();
        });
    // While the earlier SV base or the insolvency SZ share has the focus the result cannot be shown.
    for (const char* name : {"txtSVBemessungVorher", "txtSZAnteilInsolvenz"})
        connect(feld(name), &OrvTextBox::GotFocus, this, [this] { tabAbr->setTabEnabled(4, false); });
    // The window's limits of these amounts refuse a text as the field refuses a letter: on leaving,
    // and before an action reads it where the clerk has not left the field. The text stands as
    // typed, marked, the focus held once; the result page opens when the field is left with a text
    // the limits take.
    Fensterpruefung::Verbinden(
        feld("txtSVBemessungVorher"),
        [this] {
            auto* vorher = findChild<OrvTextBox*>(QStringLiteral("txtSVBemessungVorher"));
            // Judged only against amounts the fields take.
            const std::optional<double> bemessung = Feldwert::Betrag(vorher);
            const std::optional<double> gehalt = Feldwert::Betrag(findChild<OrvTextBox*>(QStringLiteral("txtGehalt")));
            if (!bemessung || !gehalt)
                return QString();
            const QLabel* lblSumme = findChild<QLabel*>(QStringLiteral("lblSummeNormalstunden"));
            if (SVBemessungVorherZulaessig(*bemessung, *gehalt, lblSumme ? basLohn::ZahlAusText(lblSumme->text()) : 0))
                return QString();
            w.mSpeichernGesperrt = -1;
            return U(kSVBemessungVorherMeldung);
        },
        vb::vbCritical);
    Fensterpruefung::Verbinden(
        feld("txtSZAnteilInsolvenz"),
        [this] {
            auto* anteil = findChild<OrvTextBox*>(QStringLiteral("txtSZAnteilInsolvenz"));
            const std::optional<double> betrag = Feldwert::Betrag(anteil);
            const std::optional<double> nachzahlung =
                Feldwert::Betrag(findChild<OrvTextBox*>(QStringLiteral("txtNachzahlungenVergleichssummen")));
            return betrag && nachzahlung && !SZAnteilInsolvenzZulaessig(*betrag, *nachzahlung) ? U(kSZAnteilInsolvenzMeldung)
                                                                                             : QString();
        },
        vb::vbCritical);
    for (const char* name : {"txtSVBemessungVorher", "txtSZAnteilInsolvenz"})
        connect(feld(name), &OrvTextBox::LostFocus, this, [this] { tabAbr->setTabEnabled(4, true); });

    // ---- Special payments
    for (const char* name : {"txtUZ", "txtWR"})
        connect(feld(name), &OrvTextBox::Change, this, [this] {
            // Only the user's change stops the automatic proposal, not the window's own filling.
            if (z.mEreignisseAktiv == 1)
                z.mUZWRGeaendert = -1;
        });
    connect(feld("txtSonstigeSZ"), &OrvTextBox::DblClick, this, [this] { durchschnittsbezugEinsetzen(QStringLiteral("txtSonstigeSZ"), 0); });
    connect(feld("txtUZ"), &OrvTextBox::DblClick, this, [this] { durchschnittsbezugEinsetzen(QStringLiteral("txtUZ"), 1); });
    connect(feld("txtWR"), &OrvTextBox::DblClick, this, [this] { durchschnittsbezugEinsetzen(QStringLiteral("txtWR"), 2); });
    // The name of the other special payment is entered without its text selected: a typed key
    // adds to the name rather than replacing it.
    if (OrvTextBox* name = feld("txtTextSonstigeSZ"))
        connect(name, &OrvTextBox::GotFocus, this, [name] { name->Text1()->deselect(); });
    connect(feld("txtTextSonstigeSZ"), &OrvTextBox::Change, this, [this] {
        setzeAktiv(QStringLiteral("chkSonstigeSZSVPflichtig"), !findChild<OrvTextBox*>(QStringLiteral("txtTextSonstigeSZ"))->Text().isEmpty());
    });
    Fensterpruefung::Verbinden(
        feld("txtDiensterfindung"),
        [this] {
            const std::optional<double> betrag = Feldwert::Betrag(findChild<OrvTextBox*>(QStringLiteral("txtDiensterfindung")));
            return betrag && !DiensterfindungZulaessig(z, *betrag) ? DiensterfindungMeldung(z.mZusSechstelGrenze) : QString();
        },
        vb::vbCritical);

    // ---- Termination payments
    connect(feld("txtUrlaubsentschädigung"), &OrvTextBox::Change, this, [this] { entschaedigungGeaendert(true); });
    connect(feld("txtKündigungsentschädigung"), &OrvTextBox::Change, this, [this] { entschaedigungGeaendert(false); });
    for (bool urlaub : {true, false}) {
        const char* betrag = urlaub ? "txtUrlaubsentschädigung" : "txtKündigungsentschädigung";
        const char* anteil = urlaub ? "txtSZAnteilUE" : "txtSZAnteilKÜ";
        Fensterpruefung::Verbinden(
            feld(anteil),
            [this, betrag, anteil] {
                const std::optional<double> a = Feldwert::Betrag(findChild<OrvTextBox*>(U(anteil)));
                const std::optional<double> b = Feldwert::Betrag(findChild<OrvTextBox*>(U(betrag)));
                return a && b && !SZAnteilEntschaedigungZulaessig(*a, *b) ? U(kSZAnteilEntschaedigungMeldung) : QString();
            },
            vb::vbCritical);
        for (bool ende : {false, true}) {
            OrvTextBox* datum = feld(urlaub ? (ende ? "txtEndeAnspruchUE" : "txtBeginnAnspruchUE")
                                            : (ende ? "txtEndeAnspruchKÜ" : "txtBeginnAnspruchKÜ"));
            connect(datum, &OrvTextBox::GotFocus, this, [this] { RegisterFreigeben(false); });
            // Its year check first, so a year it refuses is named with its own reason; the leave
            // below then runs only for a date the check took, completed.
            Fensterpruefung::Datumsfeld(datum, true);
            connect(datum, &OrvTextBox::LostFocus, this, [this, urlaub, ende] { datumVerlassen(urlaub, ende); });
            if (ende)
                connect(datum, &OrvTextBox::Validate, this, [this, datum](bool& cancel) {
                    // A refused end keeps the focus without a message.
                    if (z.mEreignisseAktiv == 1 && !EndeAnspruchZulaessig(datum->Text(), z.mAustritt, gAbrechnungsjahr))
                        cancel = true;
                });
        }
    }
    connect(feld("txtWerktage"), &OrvTextBox::LostFocus, this, [this] {
        if (!EingabenLesen())
            return;
        if (PeriodeVollstaendig(z, Entschaedigung::UE))
            RegisterFreigeben(true);
    });
    connect(feld("txtFreiwilligeAbfindung"), &OrvTextBox::Change, this, [this] {
        const std::optional<double> abfindung = Feldwert::Betrag(findChild<OrvTextBox*>(QStringLiteral("txtFreiwilligeAbfindung")));
        if (!abfindung)
            return;
        const bool an = *abfindung > 0;
        auto* aenderung = findChild<QCheckBox*>(U("chkAbänderungErmöglichen"));
        aenderung->setEnabled(an);
        if (!an)
            aenderung->setChecked(false);
    });
    auto jahresviertel = [this] {
        auto* viertel = findChild<OrvTextBox*>(QStringLiteral("txtJahresviertel"));
        if (z.mEreignisseAktiv != 1 || !Feldwert::Angenommen(viertel) || !EingabenLesen())
            return;
        basAbrechnungHilfen::JahresviertelBerechnen(z);
        viertel->setText(z.txtJahresviertel);
    };
    connect(feld("txtFreiwilligeAbfindung"), &OrvTextBox::LostFocus, this, [this, jahresviertel] {
        // Only an amount the field took computes the quarter; a refused text shows its own reason.
        const std::optional<double> abfindung = Feldwert::Betrag(findChild<OrvTextBox*>(QStringLiteral("txtFreiwilligeAbfindung")));
        if (abfindung && *abfindung > 0)
            jahresviertel();

    });
    connect(kaestchen("chkAbänderungErmöglichen"), &QCheckBox::toggled, this, [this, kaestchen, jahresviertel](bool an) {
        if (!Feldwert::KlickPruefen(kaestchen("chkAbänderungErmöglichen"), {findChild<OrvTextBox*>(QStringLiteral("txtJahresviertel"))}))
            return;
        setzeAktiv(QStringLiteral("txtJahresviertel"), an);
        if (!an)
            jahresviertel();
    });
    connect(feld("txtAbfertigung"), &OrvTextBox::GotFocus, this, [this] {
        // A proposal only from entries the fields take, and never over a refused amount.
        auto* abfertigung = findChild<OrvTextBox*>(QStringLiteral("txtAbfertigung"));
        const std::optional<QString> monate = Feldwert::Text(findChild<OrvTextBox*>(QStringLiteral("txtAnzahlMonate")));
        if (!monate || !Feldwert::Angenommen(abfertigung) || !EingabenLesen())
            return;
        QString betrag;
        if (AbfertigungVorschlagen(z, *monate, betrag))
            abfertigung->setText(betrag);
    });
    connect(feld("txtAbfertigung"), &OrvTextBox::LostFocus, this, [this] {
        if (tabAbr->currentIndex() == 2)
            abfertigungBerechnen();
    });
    // The months as they were on entering the field: only a change of them replaces the amount (a
    // text the field did not take on entering counts as empty).
    auto monateBeimBetreten = std::make_shared<std::optional<QString>>();
    connect(feld("txtAnzahlMonate"), &OrvTextBox::GotFocus, this, [this, monateBeimBetreten] {
        *monateBeimBetreten = Feldwert::Text(findChild<OrvTextBox*>(QStringLiteral("txtAnzahlMonate")));
    });
    connect(feld("txtAnzahlMonate"), &OrvTextBox::LostFocus, this, [this, monateBeimBetreten] {
        auto* abfertigung = findChild<OrvTextBox*>(QStringLiteral("txtAbfertigung"));
        const std::optional<QString> monate = Feldwert::Text(findChild<OrvTextBox*>(QStringLiteral("txtAnzahlMonate")));
        if (!monate || !Feldwert::Angenommen(abfertigung) || !EingabenLesen())
            return;
        QString betrag;
        if (AbfertigungNachMonaten(z, monateBeimBetreten->value_or(QString()), *monate, betrag))
            abfertigung->setText(betrag);
    });
    connect(feld("txtLohnsteuerprozentAbfertigung"), &OrvTextBox::LostFocus, this, [this] {
        if (const std::optional<double> prozent =
                Feldwert::Betrag(findChild<OrvTextBox*>(QStringLiteral("txtLohnsteuerprozentAbfertigung"))))
            z.mLohnsteuerprozentAbfertigung = *prozent;
    });
    connect(kaestchen("chkLohnsteuerautomatikAbfertigung"), &QCheckBox::toggled, this, [this, kaestchen](bool an) {
        if (Feldwert::KlickPruefen(kaestchen("chkLohnsteuerautomatikAbfertigung"),
                                   {findChild<OrvTextBox*>(QStringLiteral("txtLohnsteuerprozentAbfertigung"))}))
            setzeAktiv(QStringLiteral("txtLohnsteuerprozentAbfertigung"), an);
    });

    // ---- Re-roll reasons: every change, also one by program, runs the re-roll while the window's
    // events are active (the reset and the load change them with the events off).
    for (const char* name : kAufrollgruende)
        connect(kaestchen(name), &QCheckBox::toggled, this, [this] { LohnsteuerAufrollen(); });
}

void frmAbrechnung::NachzahlungFelderAnpassen(int art)
{
    // An amount its field does not take decides nothing: the kinds, the days and the SV field stay
    // as the clerk left them until the amount is mended.
    const std::optional<double> x = Feldwert::Betrag(findChild<OrvTextBox*>(QStringLiteral("txtNachzahlungenVergleichssummen")));
    if (!x)
        return;
    std::optional<double> ueber1Monat;
    if (art == 2 && !(ueber1Monat = Feldwert::Betrag(findChild<OrvTextBox*>(U("txtAuslandstätigkeitÜber1Monat")))))
        return;
    if (art == 0)
        for (const char* name : {"optNachzahlungen", "optNachzahlungenVergleich", "optNachzahlungenInsolvenz"})
            setzeAktiv(U(name), *x > 0);
    if (art == 2) {
        auto* tage = findChild<OrvTextBox*>(U("txtTageAuslandstätigkeit"));
        const bool an = *ueber1Monat != 0;
        // A refused text of its own stays as typed.
        if (!an && Feldwert::Angenommen(tage))
            tage->setText(QString());
        tage->setEnabled(an);
    }
    if (z.mSVManuell != 0)
        return;
    auto* sv = Arrayelement<OrvTextBox>(this, QStringLiteral("txtSVEinbehalten"), 0);
    const bool zeigen = *x > 0 && !findChild<QRadioButton*>(QStringLiteral("optNachzahlungenInsolvenz"))->isChecked();
    sv->setVisible(zeigen);
    if (!zeigen && Feldwert::Angenommen(sv))
        sv->setText(QString());
    setzeSichtbar(Arrayname(QStringLiteral("lbl"), 18), zeigen);
}

void frmAbrechnung::NachzahlungsartAnzeigen()
{
    const bool insolvenz = findChild<QRadioButton*>(QStringLiteral("optNachzahlungenInsolvenz"))->isChecked();
    auto* anteil = findChild<OrvTextBox*>(QStringLiteral("txtSZAnteilInsolvenz"));
    auto* sv = Arrayelement<OrvTextBox>(this, QStringLiteral("txtSVEinbehalten"), 0);
    anteil->setVisible(insolvenz);
    setzeSichtbar(Arrayname(QStringLiteral("lbl"), 12), insolvenz);
    if (!insolvenz)
        anteil->setText(QString());
    sv->setVisible(!insolvenz);
    setzeSichtbar(Arrayname(QStringLiteral("lbl"), 18), !insolvenz);
    if (tabAbr->currentIndex() == 1)
        (insolvenz ? static_cast<QWidget*>(anteil) : sv)->setFocus();
}

void frmAbrechnung::SVBemessungVorherFreigeben(bool an)
{
    setzeAktiv(QStringLiteral("txtSVBemessungVorher"), an);
    setzeAktiv(Arrayname(QStringLiteral("lbl"), 11), an);
}

void frmAbrechnung::RegisterFreigeben(bool an)
{
    for (int seite : kGesperrteSeiten)
        tabAbr->setTabEnabled(seite, an);
}

void frmAbrechnung::BisherigeSZZeigen(const QStringList& zeilen)
{
    auto* grid = findChild<vb::FlexGrid*>(QStringLiteral("fgrSZ"));
    basScrolllisten::ListeVorbereiten(grid, -1);
    for (const QString& zeile : zeilen)
        grid->AddItem(zeile);
    basScrolllisten::ListeAbschliessen(grid, 1);
}

void frmAbrechnung::entschaedigungGeaendert(bool urlaub)
{
    const QString betrag = urlaub ? U("txtUrlaubsentschädigung") : U("txtKündigungsentschädigung");
    const QString beginn = urlaub ? QStringLiteral("txtBeginnAnspruchUE") : U("txtBeginnAnspruchKÜ");
    QStringList felder = {beginn, urlaub ? QStringLiteral("txtEndeAnspruchUE") : U("txtEndeAnspruchKÜ"),
                          urlaub ? QStringLiteral("txtSZAnteilUE") : U("txtSZAnteilKÜ")};
    if (urlaub)
        felder << QStringLiteral("txtWerktage");
    // An amount its field does not take decides nothing: the period, the days and the SZ share
    // keep their texts and their enabling until the amount is mended.
    const std::optional<double> wert = Feldwert::Betrag(findChild<OrvTextBox*>(betrag));
    if (!wert)
        return;
    const bool an = *wert != 0;
    // A field that does not take its own text keeps it as typed.
    auto* beginnFeld = findChild<OrvTextBox*>(beginn);
    if (!an) {
        for (const QString& f : felder)
            if (auto* feld = findChild<OrvTextBox*>(f); Feldwert::Angenommen(feld))
                feld->setText(QString());
    } else if (const std::optional<QString> bisher = Feldwert::Text(beginnFeld);
               bisher && (z.mEreignisseAktiv == 1 || bisher->isEmpty())) {
        // The window's own filling (a stored month read back) keeps a stored begin.
        beginnFeld->setText(BeginnAnspruch(z.mAustritt));
    }
    if (urlaub)
        felder << U("chkUrlaubsentschädigungSVFrei");
    // A field that refuses its text stays open, so the clerk can mend it: it is never greyed.
    for (const QString& f : felder)
        if (an || Feldwert::Angenommen(steuerelement(f)))
            setzeAktiv(f, an);
    // A cleared amount leaves no period to complete: the pages come free unless the other kind is
    // still incomplete.
    if (!an && z.mEreignisseAktiv == 1 && EingabenLesen()) {
        if (SperreNachLoeschenAufheben(z))
            RegisterFreigeben(true);
    }
}

void frmAbrechnung::datumVerlassen(bool urlaub, bool ende)
{
    const QString name = urlaub ? (ende ? QStringLiteral("txtEndeAnspruchUE") : QStringLiteral("txtBeginnAnspruchUE"))
                                : (ende ? U("txtEndeAnspruchKÜ") : U("txtBeginnAnspruchKÜ"));
    // Runs only for a date the field and its year check took (a refused one stands as typed).
    auto* feld = findChild<OrvTextBox*>(name);
    if (ende && gAbrechnungsjahr > 2004)
        basAbrechnungHilfen::EcardGebuehrPruefen(z, feld->Text(), DNBeschaeftigungsart(z.mDNNummer));
    if (!EingabenLesen())
        return;
    // Its period complete, or no period left waiting (an amount emptied while a date refused:
    // the date mended opens the pages).
    if (PeriodeVollstaendig(z, urlaub ? Entschaedigung::UE : Entschaedigung::KE) || SperreNachLoeschenAufheben(z))
        RegisterFreigeben(true);
}

void frmAbrechnung::gesperrteSeiteGeklickt(int seite)
{
    // The lock says why it keeps the page: a field that refuses its text is named (the box puts
    // the focus into it); else the period that waits, with the focus where it is to be completed.
    if (QWidget* feld = Feldwert::ErstesVerweigertes(this)) {
        Feldwert::Pruefen(feld);
        return;
    }
    EingabenLesen();
    if (const std::optional<Sperrgrund> grund = SperrgrundErmitteln(z)) {
        vb::MsgBox(grund->meldung, vb::vbExclamation);
        if (auto* f = findChild<OrvTextBox*>(grund->feld); f && f->isEnabled()) {
            f->setFocus();
            // The activation the box gives back returns here.
            LetztesSteuerelement = f->Text1();
        }
        return;
    }
    // Nothing waits any more (the lock of a date field the clerk is still in): the page opens.
    RegisterFreigeben(true);
    seiteWaehlen(seite);
}

void frmAbrechnung::durchschnittsbezugEinsetzen(const QString& name, int art)
{
    basFehler::Abgesichert(QString(), [&] {
        basSonderzahlungen::SZDurchschnittsbezugErmitteln(z, art);
        findChild<OrvTextBox*>(name)->setText(basLohn::BetragFormatieren(z.mSZBetrag));
        automatischZeigen();
    });
}

// Leaving the severance amount on its page computes the month, so its wage-tax rate is shown.
void frmAbrechnung::abfertigungBerechnen()
{
    // Computed only from entries the fields take: a refused one waits for its page's check.
    if (!z.ordnerwerte || z.mEreignisseAktiv != 1 || !EingabenLesen())
        return;
    basFehler::Abgesichert(QString(), [this] {
        z.FokusSteuerelement.clear();
        const bool berechnet = basAbrechnungBerechnen::AbrechnungBerechnen(z, *this);
        EingabenZeigen();
        // A refused entry (its message is out) is shown where the refusal points.
        if (!berechnet && !z.FokusSteuerelement.isEmpty()) {
            seiteWaehlen(z.tabAbr);
            fokus(z.FokusSteuerelement);
        }
    });
}

void frmAbrechnung::LohnsteuerAufrollen()
{
    // Re-rolled only from entries the fields take: the grid stays as it was meanwhile.
    if (z.mEreignisseAktiv != 1 || !z.ordnerwerte || !EingabenLesen())
        return;
    auto* grid = findChild<vb::FlexGrid*>(QStringLiteral("fgrAufrollung"));
    auto* summe = findChild<QLabel*>(QStringLiteral("lblLohnsteuerAufrollung"));
    auto* pendler = findChild<QCheckBox*>(QStringLiteral("chkPendlerfreibetrag"));
    basLohnsteuerAufrollung::Aufrollgruende g;
    g.chkSchwankungen = findChild<QCheckBox*>(QStringLiteral("chkSchwankungen"))->isChecked();
    g.chkKircheGewerkschaft = findChild<QCheckBox*>(QStringLiteral("chkKircheGewerkschaft"))->isChecked();
    g.chkAlleinverdiener = findChild<QCheckBox*>(QStringLiteral("chkAlleinverdiener"))->isChecked();
    g.chkFreibetragsbescheid = findChild<QCheckBox*>(QStringLiteral("chkFreibetragsbescheid"))->isChecked();
    g.chkPendlerfreibetrag = pendler->isChecked();
    g.chkLstNeuberechnungOhneStammdatenAenderungen =
        findChild<QCheckBox*>(QStringLiteral("chkLstNeuberechnungOhneStammdatenAenderungen"))->isChecked();
    // The grid as the load left it: rows 1 to 12 the months, 13 the sum.
    basLohnsteuerAufrollung::Aufrollgitter gitter;
    for (int r = 1; r < 14 && r < grid->Rows(); ++r)
        for (int c = 0; c < 6 && c < grid->Cols(); ++c)
            gitter.Zellen[r][c] = grid->TextMatrix(r, c);
    gitter.lblLohnsteuerAufrollung = summe->text();

    bool abgelehnt = false;
    basFehler::Abgesichert(QString(), [&] {
        abgelehnt = !basLohnsteuerAufrollung::LohnsteuerAufrollen(z, g, gitter, *this, DNBeschaeftigungsart(z.mDNNummer));
        const int zeilen = z.mRegeln.AufrollungSummenzeile ? 14 : 13;
        if (grid->Rows() < zeilen)
            grid->setRows(zeilen);
        for (int r = 1; r < zeilen; ++r)
            for (int c = 0; c < 6 && c < grid->Cols(); ++c)
                grid->setTextMatrix(r, c, gitter.Zellen[r][c]);
        summe->setText(gitter.lblLohnsteuerAufrollung);
    });
    // The commuter reason refused: unchecking it runs the re-roll again without it.
    if (abgelehnt && !g.chkPendlerfreibetrag)
        pendler->setChecked(false);
}

void frmAbrechnung::AufrollungsrahmenEinrichten()
{
    const bool summenzeile = z.mRegeln.AufrollungSummenzeile;
    setzeSichtbar(QStringLiteral("cmdLstRollungDrucken"), summenzeile);
    auto* grid = findChild<vb::FlexGrid*>(QStringLiteral("fgrAufrollung"));
    if (grid && !summenzeile && grid->Rows() > 13)
        grid->setRows(13);
}
