// The posting mask of the voucher window: the user's mask or the built-in example in the grids of
// tab 0, the switch to the workers' mask and the example's take-over.
#include "monthend/Fenster/frmBuchungsbeleg.h"

#include "Formulare/Feldwert.h"
#include "Formulare/VerwerfenFrage.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "platform/Feldfalle.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

void frmBuchungsbeleg::maskeVerbinden()
{
    connect(optBuchungsformular, &QRadioButton::clicked, this, &frmBuchungsbeleg::optBuchungsformularKlick);
    // The example greys the line editor and the voucher pages; the other group's mask replaces the
    // mask the line editor works on and greys a voucher page: not while a field of them stands refused.
    connect(optOrvBeispiel, &QRadioButton::clicked, this, [this] {
        if (Feldwert::KlickPruefen(optOrvBeispiel, Feldwert::FelderIn(fraBuchungenDefinieren) + voucherseitenfelder()))
            optOrvBeispielKlick();
    });
    connect(chkArbeiter, &QCheckBox::clicked, this, [this] {
        if (Feldwert::KlickPruefen(chkArbeiter, Feldwert::FelderIn(fraBuchungenDefinieren) + voucherseitenfelder()))
            chkArbeiterKlick();
    });
    connect(cmdOrvBeispieleUebernehmen, &QPushButton::clicked, this, &frmBuchungsbeleg::beispielUebernehmen);
    connect(tabLA, &QTabWidget::currentChanged, this, [this](int seite) {
        if (!tabLA->isVisible())
            return;
        if (seite == 0) {
            HinweisZeigen(6);
        } else if (seite == 1) {
            // the levy page opens its editor on the current row, as a click on the grid does
            abgabeneditorOeffnen();
            HinweisZeigen(20);
        } else {
            txtOrdner->Text1()->setFocus();
            HinweisZeigen(19);
            fraOrvBeispieleUebernehmen->setVisible(optOrvBeispiel->isChecked());
        }
    });
}

void frmBuchungsbeleg::maskeZeigen(const Buchungsmaske::Maske& m)
{
    basScrolllisten::ListeVorbereiten(fgrLohnarten, -1);
    for (const auto& z : m.zeilen)
        fgrLohnarten->AddItem(QString::number(z.nummer) + u'\t' + z.text + u'\t' + z.konto + u'\t' + z.sollHaben + u'\t'
                              + z.lohnarten);
    basScrolllisten::ListeAbschliessen(fgrLohnarten, 1);
    const auto& namen = Buchungsmaske::Abgabenbezeichnungen();
    basScrolllisten::ListeVorbereiten(fgrLA, -1);
    m_abgabenVerweigert.clear();  // the cells are filled anew
    for (size_t i = 0; i < namen.size(); ++i)
        fgrLA->AddItem(namen[i] + u'\t' + m.abgaben.soll[i] + u'\t' + m.abgaben.haben[i]);
    basScrolllisten::ListeAbschliessen(fgrLA, 1);
}

void frmBuchungsbeleg::BuchungsmaskeLaden()
{
    const bool arbeiter = chkArbeiter->isChecked();
    if (arbeiter) {
        tabBuchen->setTabEnabled(2, false);
        tabBuchen->setTabEnabled(3, true);
    } else {
        tabBuchen->setTabEnabled(2, true);
        tabBuchen->setTabEnabled(3, !chkZweiterBuchungsbeleg->isChecked());
    }
    Buchungsmaske::Maske m;
    basFehler::Abgesichert(windowTitle(), [&m, arbeiter] {
        Datenbank db(gVerbindungOrdnerDB);
        m = Buchungsmaske::BuchungsmaskeLaden(db, arbeiter);
    });
    if (m.vorhanden)
        m_maskeVorhanden = true;
    m_abgabekonten = m.abgaben;
    cmdListeLoeschen->setEnabled(m_maskeVorhanden);
    maskeZeigen(m);
    m_maskeGespeichert = maskeAusGitter();
    m_abgabenGespeichert = abgabenAusGitter();
}

bool frmBuchungsbeleg::maskeGeaendert() const
{
    return m_eigeneMaskeAngezeigt && maskeAusGitter() != m_maskeGespeichert;
}

bool frmBuchungsbeleg::abgabenGeaendert() const
{
    // A cell the editor holds refused is a change the clerk typed; it is not read to compare.
    return m_eigeneMaskeAngezeigt && (!m_abgabenVerweigert.empty() || abgabenAusGitter() != m_abgabenGespeichert);
}

bool frmBuchungsbeleg::ungespeicherteMaskeKlaeren(bool schliesst)
{
    return ungespeicherteMaskeFragen(schliesst) != Maskenantwort::Abgebrochen;
}

bool frmBuchungsbeleg::zeileUngemerkt() const
{
    // A text a field of the editor refuses is part of the line too; the others are read only then.
    for (const OrvTextBox* f : {txtLohnart, txtBuchungstext, txtKontonummer, txtSollHaben})
        if (!Feldwert::Angenommen(f))
            return true;
    for (const OrvTextBox* f : txtLohnartN)
        if (!Feldwert::Angenommen(f))
            return true;
    Buchungsmaske::Editorzeile z;
    z.nummer = int(Feldwert::Ganzzahl(txtLohnart).value_or(0));
    z.text = txtBuchungstext->txtText();
    z.konto = txtKontonummer->txtText();
    z.sollHaben = txtSollHaben->txtText();
    z.lohnarten = lohnartfelder();
    return Buchungsmaske::ZeileUngemerkt(maskeAusGitter(), z);
}

void frmBuchungsbeleg::zeileVerwerfen()
{
    // The clerk's "Nein" drops the line typed, refused texts with it: the editor starts empty.
    const Feldfalle::GanzerSatz leeren("the clerk discarded the line typed");
    m_bereit = 0;
    for (OrvTextBox* f : txtLohnartN)
        f->setText(QString());
    for (OrvTextBox* f : {txtBuchungstext, txtSollHaben, txtKontonummer, txtLohnart})
        f->setText(QString());
    m_bereit = 1;
}

frmBuchungsbeleg::Maskenantwort frmBuchungsbeleg::ungespeicherteMaskeFragen(bool schliesst)
{
    // The line editor keeps its line when another mask comes into the grid; only the window's
    // close takes it away.
    const bool zeile = schliesst && m_eigeneMaskeAngezeigt && zeileUngemerkt();
    const bool maske = zeile || maskeGeaendert();
    const bool abgaben = abgabenGeaendert();
    if (!maske && !abgaben)
        return Maskenantwort::Unveraendert;
    // A line typed in the editor and not noted yet goes with the mask: "Ja" notes it and stores the
    // mask, "Nein" drops it with the mask's changes, "Abbrechen" keeps both.
    const QString frage = zeile ? QStringLiteral("Die eingegebene Buchungszeile ist noch nicht vorgemerkt und die Buchungsmaske "
                                                 "nicht gespeichert. Soll die Zeile vorgemerkt und die Buchungsmaske gespeichert "
                                                 "werden?")
                                : QStringLiteral("Die Buchungsmaske wurde geändert und ist noch nicht gespeichert. "
                                                 "Sollen die Änderungen gespeichert werden?");
    // A field of the line editor that does not take its text is named first, as the mask's save
    // would name it: "Ja" cannot save past it.
    QWidget* verweigert = nullptr;
    for (OrvTextBox* f : {txtLohnart, txtBuchungstext, txtKontonummer, txtSollHaben})
        if (!verweigert && !Feldwert::Angenommen(f))
            verweigert = f;
    for (OrvTextBox* f : txtLohnartN)
        if (!verweigert && !Feldwert::Angenommen(f))
            verweigert = f;
    const int antwort = Feldwert::SpeichernFragen(frage, verweigert, windowTitle());
    if (antwort == vb::vbCancel) {
        if (zeile && !verweigert) {
            QWidget* zeigen = Feldwert::ErstesVerweigertes(fraBuchungenDefinieren);
            Feldwert::Zeigen(zeigen ? zeigen : txtBuchungstext->isEnabled() ? txtBuchungstext : txtLohnart);
        }
        return Maskenantwort::Abgebrochen;
    }
    if (antwort == vb::vbYes) {
        if (zeile) {
            if (!zeilenfelderPruefen())
                return Maskenantwort::Abgebrochen;
            zeileInsGitter();
            const Feldfalle::GanzerSatz leeren("the line is noted in the mask");
            LohnartFelderLeeren();
            txtLohnart->setText(QString());
        }
        return (!maske || BuchungsmaskeSpeichern(false)) && (!abgaben || AbgabenmaskeSpeichern(false))
                   ? Maskenantwort::Gespeichert
                   : Maskenantwort::Abgebrochen;
    }
    if (zeile)
        zeileVerwerfen();
    return Maskenantwort::Verworfen;
}

void frmBuchungsbeleg::BeispielmaskeAnzeigen()
{
    const Buchungsmaske::Maske m = Buchungsmaske::BeispielmaskeAnzeige();
    maskeZeigen(m);
    cmdListeLoeschen->setEnabled(false);
}

std::vector<Buchungsmaske::Maskenzeile> frmBuchungsbeleg::maskeAusGitter() const
{
    std::vector<Buchungsmaske::Maskenzeile> r;
    for (int i = 1; i < fgrLohnarten->Rows(); ++i)
        r.push_back({fgrLohnarten->TextMatrix(i, 0).toInt(), fgrLohnarten->TextMatrix(i, 1), fgrLohnarten->TextMatrix(i, 2),
                     fgrLohnarten->TextMatrix(i, 3), fgrLohnarten->TextMatrix(i, 4)});
    return r;
}

void frmBuchungsbeleg::optBuchungsformularKlick()
{
    // A click on the option already chosen stays chosen, and would reload the stored mask over
    // the one typed.
    optBuchungsformular->setChecked(true);
    if (m_eigeneMaskeAngezeigt && !ungespeicherteMaskeKlaeren())
        return;
    BuchungsmaskeLaden();
    m_eigeneMaskeAngezeigt = true;
    cmdSpeichern->setEnabled(true);
    cmdSpeichernLA->setEnabled(true);
    fraBuchungsformular->setEnabled(true);
    fraBuchungenDefinieren->setEnabled(true);
    chkArbeiter->setEnabled(true);
    voucherReiterFreigeben();
    optBuchungsformular2->setChecked(true);
}

void frmBuchungsbeleg::optOrvBeispielKlick()
{
    if (!ungespeicherteMaskeKlaeren()) {
        optBuchungsformular->setChecked(true);
        optBuchungsformular2->setChecked(true);
        return;
    }
    m_eigeneMaskeAngezeigt = false;
    BeispielmaskeAnzeigen();
    cmdSpeichern->setEnabled(false);
    cmdSpeichernLA->setEnabled(false);
    for (int t = 1; t <= 3; ++t)
        tabBuchen->setTabEnabled(t, false);
    optOrvBeispiel2->setChecked(true);
    chkArbeiter->setEnabled(false);
    // The example is read only: no line editor, no levy editor.
    fraBuchungenDefinieren->setEnabled(false);
    pic->hide();
}

QList<QWidget*> frmBuchungsbeleg::voucherseitenfelder() const
{
    QList<QWidget*> felder;
    for (int t = 1; t <= 3; ++t)
        felder += Feldwert::FelderIn(tabBuchen->widget(t));
    return felder;
}

void frmBuchungsbeleg::voucherReiterFreigeben()
{
    if (optOrvBeispiel->isChecked())
        return;
    if (!chkZweiterBuchungsbeleg->isChecked()) {
        for (int t = 1; t <= 3; ++t)
            tabBuchen->setTabEnabled(t, true);
    } else {
        tabBuchen->setTabEnabled(1, false);
        tabBuchen->setTabEnabled(2, !chkArbeiter->isChecked());
        tabBuchen->setTabEnabled(3, chkArbeiter->isChecked());
    }
}

void frmBuchungsbeleg::chkArbeiterKlick()
{
    // The mask on screen is the other group's: it is saved (if asked) under that group.
    const bool arbeiter = chkArbeiter->isChecked();
    chkArbeiter->setChecked(!arbeiter);
    if (!ungespeicherteMaskeKlaeren())
        return;
    chkArbeiter->setChecked(arbeiter);
    BuchungsmaskeLaden();
    tabLA->setTabEnabled(2, !chkArbeiter->isChecked());
}

void frmBuchungsbeleg::beispielUebernehmen()
{
    if (vb::MsgBox(Buchungsmaske::BeispielFrage(), vb::vbOKCancel | vb::vbQuestion) != vb::vbOK)
        return;
    basFehler::Abgesichert(windowTitle(), [] { Buchungsmaske::BeispielBuchungsgrundlageSchreiben(); });
}
