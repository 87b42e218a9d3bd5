// The payroll run window: "&Drucken und Speichern" and "&Speichern" on the result page, the store
// of the run through AbrechnungSpeichern, the message to all employees, and the emptying of a
// month. The window reads its controls into the run's state and shows what the store hands back;
// the store itself writes.
#include "payroll/Fenster/frmAbrechnung.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/Kostenstellen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const char* const kSicherungshinweis = "Bitte sichern Sie die Lohnverrechnung EXTERN so rasch als möglich!";

} // namespace

void frmAbrechnung::speichernVerbinden()
{
    connect(cmdDrucken, &QPushButton::clicked, this, [this] { cmdDrucken_Click(); });
    connect(cmdSpeichern, &QPushButton::clicked, this, [this] { cmdSpeichern_Click(); });
}

// The controls the store reads beyond those the calculation has taken into the state. The state's
// own fields are not read again: the calculation may have written results into them (the
// garnishment, the severance rate) that the controls show only after it, and an employee of
// employment kind 23 is stored from within the calculation.
void frmAbrechnung::speicherwerteLesen()
{
    for (int i = 0; i < 3; ++i)
        if (auto* f = findChild<OrvTextBox*>(QStringLiteral("txtBezeichnungSachbezug") + QString::number(i)))
            z.txtBezeichnungSachbezug[size_t(i)] = f->Text();
    auto kaestchen = [this](const char* name) {
        const auto* c = findChild<QCheckBox*>(U(name));
        return c && c->isChecked();
    };
    z.chkMitteilenUrlaub = kaestchen("chkMitteilenUrlaub");
    z.chkMitteilen2Und3 = kaestchen("chkMitteilen2Und3");
    z.chkAlleinverdiener = kaestchen("chkAlleinverdiener");
    z.chkSchwankungen = kaestchen("chkSchwankungen");
    z.chkLstNeuberechnungOhneStammdatenAenderungen = kaestchen("chkLstNeuberechnungOhneStammdatenAenderungen");
    if (auto* f = findChild<OrvTextBox*>(QStringLiteral("txtAlleDN")))
        z.txtAlleDN = f->Text();
    // The cost-centre rows as the grid shows them; without the grid, as the employee's split holds them.
    z.fgrKostenstellen.clear();
    if (auto* g = findChild<vb::FlexGrid*>(QStringLiteral("fgrKostenstellen"))) {
        for (int r = 1; r < g->Rows(); ++r)
            if (!g->TextMatrix(r, 0).isEmpty())
                z.fgrKostenstellen.push_back({g->TextMatrix(r, 0), g->TextMatrix(r, 1)});
    } else {
        double summe = 0;
        z.fgrKostenstellen = Kostenstellen::Anzeigen(z.mKostenstellen, {}, summe);
    }
}

// Stores the run; false when nothing was stored (the lock was refused, which the lock has told,
// or the store failed, which is told here). The result page then stays as it is.
bool frmAbrechnung::laufSpeichern()
{
    speicherwerteLesen();
    AbrechnungSpeichern::Ergebnis e;
    basLohn::MauszeigerSetzen(11);
    bool durch = basFehler::Abgesichert(QStringLiteral("Abrechnung speichern"), [&] {
        e = AbrechnungSpeichern::Speichern(z, w, w.mSicherungshinweisZaehler);
    });
    // Another station stored the month since it was loaded: replaced only when the user agrees.
    while (durch && !e.gespeichert && e.fremderStand) {
        basLohn::MauszeigerSetzen(0);
        if (vb::MsgBox(e.rueckfrage, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2) != vb::vbYes)
            return false;
        z.mMonatsstand = *e.fremderStand;
        basLohn::MauszeigerSetzen(11);
        durch = basFehler::Abgesichert(QStringLiteral("Abrechnung speichern"), [&] {
            e = AbrechnungSpeichern::Speichern(z, w, w.mSicherungshinweisZaehler);
        });
    }
    basLohn::MauszeigerSetzen(0);
    if (!durch || !e.gespeichert)
        return false;
    if (!e.archivFehler.isEmpty())
        vb::MsgBox(U("Die Abrechnung wurde gespeichert, die interne Datensicherung konnte aber nicht geschrieben werden: ")
                       + e.archivFehler,
                   vb::vbExclamation);
    if (e.erinnern)
        vb::MsgBox(U(kSicherungshinweis), vb::vbCritical);
    return true;
}

void frmAbrechnung::AbrechnungSpeichern() { laufSpeichern(); }

void frmAbrechnung::mitteilungAlleDNSpeichern()
{
    const auto* f = findChild<OrvTextBox*>(QStringLiteral("txtAlleDN"));
    const QString text = f ? f->Text() : QString();
    basFehler::Abgesichert(QStringLiteral("Mitteilung an alle Dienstnehmer"),
                           [&] { AbrechnungSpeichern::MitteilungSpeichern(text); });
}

void frmAbrechnung::MonatLeeren(uint8_t monat) { AbrechnungSpeichern::MonatLeeren(z, monat); }

void frmAbrechnung::cmdDrucken_Click()
{
    const int dn = z.mDNNummer;
    const int betrieb = dn >= 0 && size_t(dn) < gDNBetrieb.size() ? gDNBetrieb[size_t(dn)] : 0;
    const int kopien = ZettelKopien(betrieb);

    // A stored slip shown from the list of stored runs is printed again and the window goes back
    // to the list; while the list's batch print runs the button does nothing. Nothing is stored.
    if (w.mNachdruckModus == 1) {
        if (Feldwert::Pruefen(txtMonat))
            nachdruckDrucken();
        return;
    }
    if (w.mNachdruckModus != 0)
        return;
    // Printed and stored is what the fields took: one that does not take its text is named first,
    // in one box (the page it brings to the front names it no more).
    if (!felderPruefen())
        return;

    cmdDrucken->setEnabled(false);
    cmdSpeichern->setEnabled(false);
    AbrechnungDrucken(kopien);
    // A trial run that is not stored leaves the message to all employees as it was.
    const bool speichern = AbrechnungSpeichern::SpeichernErlaubt(z);
    if (speichern)
        mitteilungAlleDNSpeichern();
    if (speichern && !laufSpeichern()) {
        cmdDrucken->setEnabled(true);
        cmdSpeichern->setEnabled(AbrechnungSpeichern::SpeichernErlaubt(z));
        return;
    }
    // The slip is a finished job of the print surface: no pause for a spooler before the reset.
    QApplication::processEvents();
    neuBeginnen();
}

void frmAbrechnung::cmdSpeichern_Click()
{
    // The page flow keeps the button disabled in a trial run; the rule holds here as well.
    if (!AbrechnungSpeichern::SpeichernErlaubt(z) || !felderPruefen())
        return;
    mitteilungAlleDNSpeichern();
    if (!laufSpeichern())
        return;
    QApplication::processEvents();
    neuBeginnen();
}
