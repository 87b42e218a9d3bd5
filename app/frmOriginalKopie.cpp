/*
 * Runs a two-step dialog and carries out the choice made in it. Choosing the original in the first
 * step finishes at once; choosing the copy locks the first group and opens the second, where an
 * existing copy is continued, replaced or deleted. The file work goes through Originalkopie, and
 * the change of folder that follows goes through umschalten, which turns exceptions into messages.
 * gInKopie decides which option is preselected and whether a return to the original needs a switch
 * at all.
 */
#include "app/frmOriginalKopie.h"

#include "Formulare/Formularaufbau.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "app/Hauptmenue.h"
#include "app/Originalkopie.h"
#include "app/basOrdnerOeffnen.h"
#include "platform/MsgBox.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kTitel = QStringLiteral("Original / Kopie der Lohnverrechnung");

const QString kHinweis1 = QStringLiteral(
    "Wollen Sie zum \"Original\" Ihrer Lohnverrechnung zurückkehren, klicken Sie auf die Schaltfläche \"Weiter\".");
const QString kHinweis2 = QStringLiteral(
    "Um eine Kopie zu erstellen klicken Sie auf \"Weiter\". Anschliessend entscheiden Sie, ob Sie in der bestehenden "
    "Kopie weiterarbeiten oder eine neue erstellen wollen.");
const QString kHinweis3 = QStringLiteral(
    "Wählen Sie die weitere Vorgangsweise. Möchten Sie in die bestehende Kopie wechseln, eine neue anfertigen oder aber "
    "die bestehende Kopie löschen lassen?");

} // namespace

frmOriginalKopie::frmOriginalKopie(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, QStringLiteral("frmOriginalKopie"), kTitel, QStringLiteral("6600<7800<#6900<8200<#"));
    a.Gruppe(QStringLiteral("fraSieMöchtenArbeiten"), QStringLiteral("Sie möchten arbeiten ...: "));
    m_optOriginal = a.Optionsfeld(QStringLiteral("optOriginal"), QStringLiteral("Im &Original Ihrer Lohnverrechnung"),
                                  {.hinweis = kHinweis1});
    m_optInDerKopie = a.Optionsfeld(QStringLiteral("optInDerKopie"), QStringLiteral("In der &Kopie der Lohnverrechnung"),
                                    {.hinweis = kHinweis2});
    m_fraSieMoechten = a.Gruppe(QStringLiteral("fraSieMöchten"), QStringLiteral("Kopie der Lohnverrechnung: "),
                                {.aktiviert = false});
    m_optWeiterarbeiten = a.Optionsfeld(QStringLiteral("optWeiterarbeiten"), QStringLiteral("Weiterarbeiten in &bestehender Kopie"),
                                        {.hinweis = kHinweis3});
    m_optNeueKopie = a.Optionsfeld(QStringLiteral("optNeueKopie"), QStringLiteral("&Neue Kopie der Lohnverrechnung herstellen"),
                                   {.hinweis = kHinweis3});
    m_optKopie = a.Optionsfeld(QStringLiteral("optKopie"), QStringLiteral("&Kopie der Lohnverrechnung löschen"),
                               {.hinweis = kHinweis3});
    // Two buttons carry the caption "Weiter". This one runs the second step and stays off until an
    // option of the second group is switched on; m_cmdWeiter runs the first step.
    m_cmdDatenLesen = a.Knopf(QStringLiteral("cmdDatenLesen"), QStringLiteral("&Weiter"), {.aktiviert = false});
    a.Ende();
    m_cmdWeiter = a.Knopf(QStringLiteral("cmdWeiter"), QStringLiteral("&Weiter"));
    m_cmdAbbrechen = a.Knopf(QStringLiteral("cmdAbbrechen"), QStringLiteral("&Abbrechen"));
    a.Ende();
    a.Bezeichnung(QStringLiteral("lblWichtig"), QStringLiteral("Wichtige Hinweise: "));
    a.Bezeichnung(QStringLiteral("lblHinweis1"),
                  QStringLiteral("1. Stellen Sie nach dem Durchführen von Tests in der Kopie wieder auf Original um!"))
        ->setWordWrap(true);
    a.Bezeichnung(QStringLiteral("lblHinweis2"), QStringLiteral("2. Orv-Lohn stellt bei Neuanwahl automatisch auf Original zurück!"))
        ->setWordWrap(true);
    a.Hilfebox();
    a.Fertig();
    setEscapeSchliesst(true);

    // Without a copy there is nothing to continue or delete, so making a new one is the only
    // choice left in the second group.
    if (!Originalkopie::KopieVorhanden()) {
        m_optWeiterarbeiten->setEnabled(false);
        m_optKopie->setEnabled(false);
    }
    // The chosen option keeps the focus when the window becomes active, so its hint stays.
    QRadioButton* gewaehlt = gInKopie ? m_optOriginal : m_optInDerKopie;
    // The preselection is the opposite of the present state: with gInKopie true the original is
    // offered, otherwise the copy.
    gewaehlt->setChecked(true);
    gewaehlt->setFocus();
    LetztesSteuerelement = gewaehlt;
    HinweisZeigen(gInKopie ? kHinweis1 : kHinweis2);

    for (QRadioButton* option : {m_optWeiterarbeiten, m_optNeueKopie, m_optKopie})
        connect(option, &QRadioButton::toggled, this, [this](bool an) {
            // toggled also fires for the option that is being switched off, so changing from one
            // option to another sends two signals and only the one with an true matters.
            if (an)
                m_cmdDatenLesen->setEnabled(true);
        });
    connect(m_cmdWeiter, &QPushButton::clicked, this, &frmOriginalKopie::ersterSchritt);
    connect(m_cmdDatenLesen, &QPushButton::clicked, this, &frmOriginalKopie::zweiterSchritt);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &QWidget::close);
}

bool frmOriginalKopie::umschalten(bool inKopie)
{
    try {
        Originalkopie::Umschalten(inKopie);
        return true;
    } catch (const basOrdnerOeffnen::ProgrammBeenden& ende) {
        // This exception gets its own handler because after the message the program is also ended
        // through the main menu's hook. The hook may be unset and is tested before the call.
        basFehler::FehlerMelden(ende);
        if (Hauptmenue::Haken().beenden)
            Hauptmenue::Haken().beenden();
    } catch (const std::exception& fehler) {
        basFehler::FehlerMelden(fehler, kTitel);
    }
    return false;
}

void frmOriginalKopie::ersterSchritt()
{
    if (m_optOriginal->isChecked()) {
        // Already in the original there is nothing to switch, and the dialog just closes.
        if (gInKopie)
            umschalten(false);
        close();
        return;
    }
    if (m_optInDerKopie->isChecked()) {
        // Qt reports a widget inside a disabled group as disabled, so the group has to be enabled
        // before the loop below looks for an option that can take the focus.
        m_fraSieMoechten->setEnabled(true);
        m_cmdWeiter->setEnabled(false);
        m_optOriginal->setEnabled(false);
        m_optInDerKopie->setEnabled(false);
        // The first usable option gets the focus: m_optWeiterarbeiten when a copy exists,
        // otherwise m_optNeueKopie, because the constructor switched the other two off.
        for (QRadioButton* option : {m_optWeiterarbeiten, m_optNeueKopie, m_optKopie})
            if (option->isEnabled()) {
                option->setFocus();
                break;
            }
    }
}

void frmOriginalKopie::zweiterSchritt()
{
    // Asked once, so that the refusal and the overwrite question rest on the same answer.
    const bool kopieVorhanden = Originalkopie::KopieVorhanden();
    // The copy is not replaced or deleted under another station: refused before the question.
    const bool ersetzt = (m_optNeueKopie->isChecked() && kopieVorhanden) || m_optKopie->isChecked();
    // Making a first copy replaces nothing and passes this test even with another station in the
    // folder. A refusal leaves the dialog open, so another option can be taken.
    if (ersetzt && Originalkopie::AndereStationImOrdner()) {
        vb::MsgBox(QString::fromUtf8(Originalkopie::kAndereStation), vb::vbExclamation);
        return;
    }
    if (m_optNeueKopie->isChecked()) {
        // The question comes up only when a copy would be lost, and vbDefaultButton2 puts the
        // default on No, so a quick Enter overwrites nothing.
        if (kopieVorhanden
            && vb::MsgBox(QStringLiteral("Eine Kopie der Lohnverrechnung existiert bereits. Sind Sie sicher, dass Sie diese "
                                         "ÜBERSCHREIBEN wollen?"),
                          vb::vbCritical | vb::vbYesNo | vb::vbDefaultButton2)
                   == vb::vbNo) {
            m_optWeiterarbeiten->setFocus();
            return;
        }
        // If the copying fails, the step ends here: the switch below must not lead into a copy
        // that was not completed.
        if (!basFehler::Abgesichert(kTitel, [] { Originalkopie::NeueKopieHerstellen(); }))
            return;
        umschalten(true);
    } else if (m_optKopie->isChecked()) {
        if (vb::MsgBox(QStringLiteral("Sind Sie sicher, dass Sie die Kopie die Lohnverrechnung LÖSCHEN wollen?"),
                       vb::vbCritical | vb::vbYesNo | vb::vbDefaultButton2)
            == vb::vbNo) {
            m_optWeiterarbeiten->setFocus();
            return;
        }
        if (!basFehler::Abgesichert(kTitel, [] { Originalkopie::KopieLoeschen(); }))
            return;
        // The deleted copy can no longer be the working folder, so the original is selected after
        // every successful deletion, whatever gInKopie says.
        umschalten(false);
    } else {
        // The button works only after an option was switched on, so the remaining case is
        // m_optWeiterarbeiten.
        umschalten(true);
    }
    close();
}
