// The administrator's sub-page "&Verzeichnisse": the six working directories and the update
// directory, their saving, and the copy of all data of one saved working directory into another.
// The rules are admin/Arbeitsverzeichnisse; the page shows, collects and tells.
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "admin/Arbeitsverzeichnisse.h"
#include "admin/Fenster/frmOrdner.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

using Arbeitsverzeichnisse::kZeilen;
using Arbeitsverzeichnisse::kUpdateZeile;

// A directory's number as its field takes it: every caller asked the field before.
int nummer(const OrvTextBox* feld)
{
    // The 64-bit value is bounded before it is narrowed to int: 40000 would come out as 32767, and
    // -5 as -1.
    return static_cast<int>(std::clamp<qint64>(Feldwert::Geprueft(Feldwert::Ganzzahl(feld), feld), -1, 32767));
}


} // namespace

// Creates the controls and puts them into the window's members. It has to run before
// verzeichnisseVerbinden, which connects these same pointers. The lines sit in a grid widget of
// their own, which is handed to the form builder as a single control.
void frmOrdner::verzeichnisseAufbauen(Formularaufbau& a)
{
    auto notiz = [&](const QString& name, const QString& text) {
        auto* l = new QLabel(text);
        l->setWordWrap(true);
        a.Steuerelement(l, name);
    };
    notiz(QStringLiteral("lblHinweisVerzeichnisse0"),
          U("Das 1.Arbeitsverzeichnis muss LOKAL eingerichtet werden (z.B. C:\\OrvSoftware\\DatenLohn\\), auf welches "
            "Orv-Lohn bei Netzinstallationen zugreift, wenn der Zugriff im Netz im Moment nicht möglich ist!"));
    notiz(QStringLiteral("lblHinweisVerzeichnisse1"),
          U("ACHTEN SIE BITTE DARAUF, dass Sie Arbeitsverzeichnisse NICHT UNTER HAUPTVERZEICHNISSEN (z.B. C:\\, D:\\ oder "
            "S:\\) und für Fibu, Lohn, Fakt/Lager/Kassen GETRENNT einrichten."));

    // Seven numbered lines: option, short name, directory; line 7 the update directory.
    auto* zeilen = new QWidget;
    auto* raster = new QGridLayout(zeilen);
    raster->setContentsMargins(0, 0, 0, 0);
    // Builds a field for a grid cell, with the focus and filter handling that the lines share. The
    // caller keeps the returned pointer in a member and places it in the grid; the parent widget
    // owns the field.
    const auto textfeld = [&](const QString& name, const QString& beschriftung, const QString& typ, int laenge) {
        auto* f = new OrvTextBox(zeilen);
        f->setObjectName(name);
        f->setCaption(beschriftung);
        f->setMaxLength(laenge);
        f->setProperty("Tag", typ);
        basNET::FilterEinhaengen(f);
        // The pointer is captured by value, because the local variable is gone by the time the
        // field gets the focus.
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
        return f;
    };
    // k counts from 0 while the clerk sees numbers from 1: k = 6 gives the label "7." and, lying
    // beyond the directory lines, the update field instead of a name and a path.
    for (int k = 0; k < 7; ++k) {
        auto* nr = new QLabel(QStringLiteral("%1.").arg(k + 1), zeilen);
        raster->addWidget(nr, k, 0);
        m_optAendern[size_t(k)] = new QRadioButton(k == 0 || k == 6 ? U("Ändern") : U("Ergänzen/Ändern"), zeilen);
        m_optAendern[size_t(k)]->setObjectName(U("optÄndern%1").arg(k));
        // Radio buttons with a common parent exclude one another in Qt, and the ticked one then
        // cannot be cleared by setChecked(false). VerzeichnisseAnzeigen has to clear them all, so
        // the exclusion is switched off here and VerzeichniszeileOeffnen keeps a single one
        // ticked.
        m_optAendern[size_t(k)]->setAutoExclusive(false);
        raster->addWidget(m_optAendern[size_t(k)], k, 1);
        if (k < kZeilen) {
            m_txtKurzbezeichnung[size_t(k)] =
                textfeld(QStringLiteral("txtKurzbezeichnung%1").arg(k), QStringLiteral("Kurzbezeichnung"), QStringLiteral("G"), 20);
            m_txtArbeitsverzeichnis[size_t(k)] = textfeld(QStringLiteral("txtArbeitsverzeichnis%1").arg(k),
                                                          QStringLiteral("Verzeichnis"), QStringLiteral("Verzeichnis"), 50);
            raster->addWidget(m_txtKurzbezeichnung[size_t(k)], k, 2);
            raster->addWidget(m_txtArbeitsverzeichnis[size_t(k)], k, 3);
        } else {
            m_txtUpDateVerzeichnis =
                textfeld(QStringLiteral("txtUpDateVerzeichnis"), QStringLiteral("UpDate-Verzeichnis"), QStringLiteral("Verzeichnis"), 50);
            // The update directory has no short name, so its field spans the name and path
            // columns.
            raster->addWidget(m_txtUpDateVerzeichnis, k, 2, 1, 2);
        }
    }
    raster->setColumnStretch(3, 1);
    a.Steuerelement(zeilen, QStringLiteral("fraVerzeichniszeilen"));
    m_cmdLaufwerkVerzeichnis = a.Knopf(QStringLiteral("cmdLaufwerkVerzeichnis"), QStringLiteral("&Laufwerke u.Verzeichnisse zeigen"),
                                       {.aktiviert = false});
    m_cmdVerzeichnisseSpeichern = a.Knopf(QStringLiteral("cmdVerzeichnisseSpeichern"), QStringLiteral("Verzeichnisse speichern"));

    a.Gruppe(QStringLiteral("fraKopieren"), QStringLiteral("Daten kopieren"));
    m_txtQuelleArbeitsverzeichnis = a.Feld(QStringLiteral("txtQuelleArbeitsverzeichnis"),
                                           QStringLiteral("Daten aus Arbeitsverzeichnis Nr."), vbEingabeNormal, 1,
                                           {.tag = QStringLiteral("Z6")});
    m_txtZielArbeitsverzeichnis = a.Feld(QStringLiteral("txtZielArbeitsverzeichnis"), QStringLiteral("in Arbeitsverzeichnis Nr."),
                                         vbEingabeNormal, 1, {.tag = QStringLiteral("Z6")});
    a.Bezeichnung(QStringLiteral("lblKopieren"), QStringLiteral("kopieren"));
    m_cmdKopieren = a.Knopf(QStringLiteral("cmdKopieren"), QStringLiteral("Kopieren"), {.aktiviert = false});
    a.Ende();

    // The update field shows the stored directory and stays locked until VerzeichniszeileOeffnen
    // opens its line.
    m_txtUpDateVerzeichnis->setText(gVerzeichnisse[basHardwareinformationen::kVerzSupport]);
    m_txtUpDateVerzeichnis->setEnabledFeld(false);
}

// Connects the controls made by verzeichnisseAufbauen. Paths react twice: Change locks the copy at
// once, while the checks with their messages wait for LostFocus, when the clerk has finished
// typing.
void frmOrdner::verzeichnisseVerbinden()
{
    for (int k = 0; k < 7; ++k)
        connect(m_optAendern[size_t(k)], &QRadioButton::clicked, this, [this, k] {
            // Opening a line greys the others, and a changed path empties the copy's numbers: not
            // while a path, name or number the clerk typed stands refused.
            QList<QWidget*> felder{m_txtUpDateVerzeichnis, m_txtQuelleArbeitsverzeichnis, m_txtZielArbeitsverzeichnis};
            for (int z = 0; z < kZeilen; ++z)
                felder << m_txtKurzbezeichnung[size_t(z)] << m_txtArbeitsverzeichnis[size_t(z)];
            if (Feldwert::KlickPruefen(m_optAendern[size_t(k)], felder))
                VerzeichniszeileOeffnen(k + 1);
        });
    for (int k = 0; k < kZeilen; ++k) {
        connect(m_txtArbeitsverzeichnis[size_t(k)], &OrvTextBox::Change, this, [this, k] { pfadGeaendert(k + 1); });
        connect(m_txtArbeitsverzeichnis[size_t(k)], &OrvTextBox::LostFocus, this, [this, k] { pfadVerlassen(k + 1); });
    }
    connect(m_txtKurzbezeichnung[0], &OrvTextBox::Change, this, &frmOrdner::kurzbezeichnung1Geaendert);
    connect(m_txtKurzbezeichnung[0], &OrvTextBox::LostFocus, this, [this] {
        if (m_txtKurzbezeichnung[0]->txtText().isEmpty())
            m_txtKurzbezeichnung[0]->setText(QStringLiteral("Lokal"));
    });
    connect(m_txtUpDateVerzeichnis, &OrvTextBox::Change, this, [this] {
        m_cmdVerzeichnisseSpeichern->setEnabled(Arbeitsverzeichnisse::UpdateSpeicherbar(m_txtUpDateVerzeichnis->txtText()));
    });
    connect(m_txtUpDateVerzeichnis, &OrvTextBox::LostFocus, this, &frmOrdner::updateVerlassen);
    connect(m_cmdLaufwerkVerzeichnis, &QPushButton::clicked, this, &frmOrdner::verzeichnisWaehlen);
    connect(m_cmdVerzeichnisseSpeichern, &QPushButton::clicked, this, &frmOrdner::verzeichnisseSpeichern);
    // The source number goes straight to KopierenFreigeben. The target number passes
    // zielnummerGeaendert first, which can refuse it by itself and otherwise ends in
    // KopierenFreigeben too.
    connect(m_txtQuelleArbeitsverzeichnis, &OrvTextBox::Change, this, &frmOrdner::KopierenFreigeben);
    connect(m_txtZielArbeitsverzeichnis, &OrvTextBox::Change, this, &frmOrdner::zielnummerGeaendert);
    for (OrvTextBox* f : {m_txtQuelleArbeitsverzeichnis, m_txtZielArbeitsverzeichnis}) {
        basNET::FilterEinhaengen(f);
        connect(f, &OrvTextBox::GotFocus, this, [this, f] {
            basEingabe::FeldMarkieren(f->Text1());
            HinweisZeigen(35);  // number 3 of the window's list is the restore's
        });
    }
    connect(m_cmdKopieren, &QPushButton::clicked, this, &frmOrdner::kopieren);
}

// Fills the lines from gArbeitsverzeichnisse and brings the page to its resting state: lines
// locked, copy numbers empty and open, no option ticked. It leaves mOffeneZeile alone;
// verzeichnisseSpeichern sets that to 0 before calling.
void frmOrdner::VerzeichnisseAnzeigen()
{
    mVerzeichnisseGefuellt = true;
    for (int k = 0; k < kZeilen; ++k) {
        const QString& eintrag = gArbeitsverzeichnisse[size_t(k)];
        if (eintrag.size() <= 2)
            continue;
        // A stored entry carries the short name as part 0 and the directory as part 1.
        m_txtKurzbezeichnung[size_t(k)]->setText(Arbeitsverzeichnisse::Feld(eintrag, 0));
        m_txtArbeitsverzeichnis[size_t(k)]->setText(Arbeitsverzeichnisse::Feld(eintrag, 1));
        m_txtKurzbezeichnung[size_t(k)]->setEnabledFeld(false);
        m_txtArbeitsverzeichnis[size_t(k)]->setEnabledFeld(false);
        if (k == 0)
            mPfadZeile1 = Arbeitsverzeichnisse::Feld(eintrag, 1);
    }
    // This second pass also locks the lines that the loop above passed over because their entry is
    // too short.
    for (int k = 0; k < kZeilen; ++k) {
        m_txtKurzbezeichnung[size_t(k)]->setEnabledFeld(false);
        m_txtArbeitsverzeichnis[size_t(k)]->setEnabledFeld(false);
    }
    // The numbers are opened after the paths are filled: if filling a path runs pfadGeaendert,
    // that locks them, and they would stay locked in the other order.
    m_txtQuelleArbeitsverzeichnis->setEnabledFeld(true);
    m_txtZielArbeitsverzeichnis->setEnabledFeld(true);
    m_txtQuelleArbeitsverzeichnis->setText(QString());
    m_txtZielArbeitsverzeichnis->setText(QString());
    for (QRadioButton* o : m_optAendern)
        o->setChecked(false);
}

// Takes a line from 1 to kUpdateZeile. Everything is locked first and then the one line opened, so
// no two lines are open together. mOffeneZeile tells the duplicate check and the directory chooser
// which line is meant.
void frmOrdner::VerzeichniszeileOeffnen(int zeile)
{
    // The page's own hint: number 27 of the window's list is the folder search's.
    HinweisZeigen(35);
    for (int k = 0; k < kZeilen; ++k) {
        m_txtKurzbezeichnung[size_t(k)]->setEnabledFeld(false);
        m_txtArbeitsverzeichnis[size_t(k)]->setEnabledFeld(false);
    }
    m_txtUpDateVerzeichnis->setEnabledFeld(false);
    mOffeneZeile = zeile;
    for (int k = 0; k < 7; ++k)
        m_optAendern[size_t(k)]->setChecked(k == zeile - 1);
    if (zeile == kUpdateZeile) {
        m_txtUpDateVerzeichnis->setEnabledFeld(true);
    } else {
        m_txtKurzbezeichnung[size_t(zeile - 1)]->setEnabledFeld(true);
        m_txtArbeitsverzeichnis[size_t(zeile - 1)]->setEnabledFeld(true);
        m_txtKurzbezeichnung[size_t(zeile - 1)]->setFocus();
    }
    m_cmdLaufwerkVerzeichnis->setEnabled(true);
}

// Copies the fields into mKurzbezeichnungen and mVerzeichnisse. Those arrays do not follow the
// typing, so whoever compares or saves them has to call this first.
void frmOrdner::VerzeichnisseUebernehmen()
{
    for (int k = 0; k < kZeilen; ++k) {
        mKurzbezeichnungen[size_t(k)] = m_txtKurzbezeichnung[size_t(k)]->txtText();
        mVerzeichnisse[size_t(k)] = m_txtArbeitsverzeichnis[size_t(k)]->txtText();
    }
}

// Returns true when the open line repeats another directory, the opposite sense to
// VerzeichnisPruefen, where true means accepted. The line comes from mOffeneZeile, not from the
// caller.
bool frmOrdner::VerzeichnisDoppeltPruefen()
{
    // With no line open (0) or the update line open, there is no working directory to compare.
    if (mOffeneZeile < 1 || mOffeneZeile > kZeilen)
        return false;
    VerzeichnisseUebernehmen();
    if (!Arbeitsverzeichnisse::Doppelt(mVerzeichnisse, mOffeneZeile))
        return false;
    vb::MsgBox(Arbeitsverzeichnisse::kDoppelt, vb::vbCritical);
    // The repeated path is emptied after the message, so it cannot be saved if the clerk simply
    // goes on.
    m_txtArbeitsverzeichnis[size_t(mOffeneZeile - 1)]->setText(QString());
    return true;
}

// Returns true when PfadPruefen accepts the path. A refused working directory is emptied, while a
// refused update directory goes back to the stored one; moving the focus is left to the caller.
bool frmOrdner::VerzeichnisPruefen(int zeile)
{
    VerzeichnisseUebernehmen();
    OrvTextBox* feld = zeile == kUpdateZeile ? m_txtUpDateVerzeichnis : m_txtArbeitsverzeichnis[size_t(zeile - 1)];
    const auto p = Arbeitsverzeichnisse::PfadPruefen(zeile, feld->txtText(), gProgrammverzeichnis);
    // PfadPruefen may hand back a changed path. It is written only when it differs, so leaving an
    // unchanged field gives pfadGeaendert no cause to empty the copy's numbers.
    if (p.pfad != feld->txtText())
        feld->setText(p.pfad);
    if (p.urteil == Arbeitsverzeichnisse::Pfadurteil::Angenommen)
        return true;
    vb::MsgBox(p.meldung, vb::vbCritical);
    feld->setText(zeile == kUpdateZeile ? gVerzeichnisse[basHardwareinformationen::kVerzSupport] : QString());
    return false;
}

// Runs while the path is being typed, so it checks nothing. A path without a short name gets a
// placeholder name, and the copy is locked until the directories are saved.
void frmOrdner::pfadGeaendert(int zeile)
{
    OrvTextBox* kurz = m_txtKurzbezeichnung[size_t(zeile - 1)];
    if (!m_txtArbeitsverzeichnis[size_t(zeile - 1)]->txtText().isEmpty() && kurz->txtText().isEmpty())
        kurz->setText(QStringLiteral("Kurzbezeichnung"));
    // Data are copied only between saved directories: saving enables the numbers again.
    m_txtQuelleArbeitsverzeichnis->setText(QString());
    m_txtZielArbeitsverzeichnis->setText(QString());
    m_txtQuelleArbeitsverzeichnis->setEnabledFeld(false);
    m_txtZielArbeitsverzeichnis->setEnabledFeld(false);
    // Switched off last, since emptying the numbers above may run KopierenFreigeben, which sets
    // this button itself.
    m_cmdKopieren->setEnabled(false);
}

void frmOrdner::kurzbezeichnung1Geaendert()
{
    const bool leer = m_txtKurzbezeichnung[0]->txtText().isEmpty();
    // The path of the directory the program runs in cannot be changed through line 1.
    const bool laufend = Arbeitsverzeichnisse::Feld(gArbeitsverzeichnisse[0], 1).toUpper() == gArbeitsverzeichnis.toUpper();
    // Both sides were compared in capitals, so "C:\Daten\" and "c:\daten\" count as the same
    // directory and lock the path.
    m_txtArbeitsverzeichnis[0]->setEnabledFeld(!leer && !laufend);
}

void frmOrdner::pfadVerlassen(int zeile)
{
    OrvTextBox* feld = m_txtArbeitsverzeichnis[size_t(zeile - 1)];
    QString pfad = feld->txtText();
    if (!pfad.isEmpty()) {
        // Completed before the comparison, so that the duplicate check and PfadPruefen work on the
        // finished text and not on what was typed.
        basLohn::BackslashAnfuegen(pfad);
        if (pfad != feld->txtText())
            feld->setText(pfad);
    }
    const bool doppelt = VerzeichnisDoppeltPruefen();
    if (zeile > 1) {
        if (!doppelt && VerzeichnisPruefen(zeile))
            return;
        feld->setFocus();
        return;
    }
    if (doppelt)
        return;
    if (!Arbeitsverzeichnisse::LokalZulaessig(feld->txtText())) {
        vb::MsgBox(Arbeitsverzeichnisse::kNichtLokal, vb::vbCritical);
        feld->setText(mPfadZeile1);
        return;
    }
    if (!VerzeichnisPruefen(1))
        feld->setFocus();
}

// Two checks in turn: the rules for the update directory alone, then the general path check. Both
// put the stored directory back on refusal, so the result of the second needs no handling here.
void frmOrdner::updateVerlassen()
{
    const QString meldung = Arbeitsverzeichnisse::UpdateVerzeichnisPruefen(m_txtUpDateVerzeichnis->txtText(), gProgrammverzeichnis);
    if (!meldung.isEmpty()) {
        vb::MsgBox(meldung, vb::vbCritical);
        m_txtUpDateVerzeichnis->setText(gVerzeichnisse[basHardwareinformationen::kVerzSupport]);
        return;
    }
    VerzeichnisPruefen(kUpdateZeile);
}

// Does nothing without an open line or without the chooser window. This is tested before the
// window is disabled, otherwise it would stay locked with nothing to choose from.
void frmOrdner::verzeichnisWaehlen()
{
    // The directory chooser gets the open line's path and writes its choice back into that line.
    if (mOffeneZeile < 1 || !Fensterverwaltung::Vorhanden(QStringLiteral("frmVerzeichnis")))
        return;
    gVerzeichnisAuswahl = mOffeneZeile == kUpdateZeile ? m_txtUpDateVerzeichnis->txtText()
                                                       : m_txtArbeitsverzeichnis[size_t(mOffeneZeile - 1)]->txtText();
    gVerzeichnisZeile = static_cast<uint8_t>(mOffeneZeile - 1);
    gVerzeichnisAufrufer = 255;
    // The window takes no input while the chooser is open. This method does not enable it again,
    // so that has to happen when the chooser is done.
    setEnabled(false);
    Fensterverwaltung::Zeigen(QStringLiteral("frmVerzeichnis"));
}

// The checks come first and each one returns before anything is written. Afterwards the page is
// shown anew from the stored entries.
void frmOrdner::verzeichnisseSpeichern()
{
    // Saving shows the lines anew and empties the copy's numbers: a number typed there that its
    // field refuses is named first, and nothing is saved.
    if (!Feldwert::Pruefen({m_txtQuelleArbeitsverzeichnis, m_txtZielArbeitsverzeichnis}))
        return;
    if (VerzeichnisDoppeltPruefen())
        return;
    // Needed although the duplicate check also collects the fields: that check returns early when
    // no working directory line is open, and the arrays would then hold older texts.
    VerzeichnisseUebernehmen();
    std::array<Arbeitsverzeichnisse::Zeile, kZeilen> zeilen;
    for (size_t k = 0; k < size_t(kZeilen); ++k)
        zeilen[k] = {mKurzbezeichnungen[k], mVerzeichnisse[k]};
    const QString update = m_txtUpDateVerzeichnis->txtText();
    if (Arbeitsverzeichnisse::UpdateGleichArbeitsverzeichnis(update, zeilen)) {
        vb::MsgBox(Arbeitsverzeichnisse::kUpdateGleich, vb::vbCritical);
        return;
    }
    std::array<QString, kZeilen> gespeichert;
    // std::copy does not look at the room in the target, so gArbeitsverzeichnisse may hold at most
    // kZeilen entries.
    std::copy(gArbeitsverzeichnisse.begin(), gArbeitsverzeichnisse.end(), gespeichert.begin());
    Arbeitsverzeichnisse::Speichern(Arbeitsverzeichnisse::EintraegeZumSpeichern(zeilen, gespeichert), update);
    vb::MsgBox(U("Verzeichnisse wunschgemäß gespeichert"), vb::vbExclamation);
    // Saving closed the gaps: the lines show the stored order again, so that the numbers typed for
    // copying name the directories they show.
    mOffeneZeile = 0;
    // The chooser needs an open line, and there is none now; VerzeichniszeileOeffnen enables the
    // button again.
    m_cmdLaufwerkVerzeichnis->setEnabled(false);
    m_txtUpDateVerzeichnis->setEnabledFeld(false);
    VerzeichnisseAnzeigen();
}

void frmOrdner::zielnummerGeaendert()
{
    // A number the field refuses is checked by nobody: the field says why, the copy names it.
    if (!Feldwert::Angenommen(m_txtZielArbeitsverzeichnis))
        return;
    std::array<QString, kZeilen> gespeichert;
    std::copy(gArbeitsverzeichnisse.begin(), gArbeitsverzeichnisse.end(), gespeichert.begin());
    // A directory that cannot be copied into: the number stands as typed, refused with the reason,
    // until the clerk changes it; the copy names it.
    const QString meldung = Arbeitsverzeichnisse::ZielnummerPruefen(nummer(m_txtZielArbeitsverzeichnis), gespeichert);
    if (!meldung.isEmpty()) {
        basNET::FensterVerweigern(m_txtZielArbeitsverzeichnis, meldung);
        // The button may still be on from an earlier pair: after 1 and 2 were accepted, changing
        // the target to a refused number would otherwise leave it on, because KopierenFreigeben is
        // not reached.
        m_cmdKopieren->setEnabled(false);
        return;
    }
    KopierenFreigeben();
}

// Decides on the pair of numbers as stored, not on the paths in the fields, and runs on a change
// of either number. The decision sets the button both ways, so a pair that no longer fits switches
// it off.
void frmOrdner::KopierenFreigeben()
{
    // While either number refuses its text, the button stays as it was.
    if (!Feldwert::Angenommen(m_txtQuelleArbeitsverzeichnis) || !Feldwert::Angenommen(m_txtZielArbeitsverzeichnis))
        return;
    std::array<QString, kZeilen> gespeichert;
    std::copy(gArbeitsverzeichnisse.begin(), gArbeitsverzeichnisse.end(), gespeichert.begin());
    const auto f = Arbeitsverzeichnisse::KopierenFreigeben(nummer(m_txtQuelleArbeitsverzeichnis),
                                                          nummer(m_txtZielArbeitsverzeichnis), gespeichert);
    if (!f.meldung.isEmpty())
        vb::MsgBox(f.meldung, vb::vbCritical);
    m_cmdKopieren->setEnabled(f.frei);
}

// Runs the copy in this call and keeps the window alive through the progress callback. An empty
// message from Kopieren means success; after a failure the numbers stay, and the button stays off
// until a changed number frees it again.
void frmOrdner::kopieren()
{
    // Only between the directories the number fields took; else the field says why.
    for (OrvTextBox* f : {m_txtQuelleArbeitsverzeichnis, m_txtZielArbeitsverzeichnis})
        if (!Feldwert::Pruefen(f))
            return;
    // Switched off before the copy starts, because the callback below processes events while
    // copying and a second click must not start another copy.
    m_cmdKopieren->setEnabled(false);
    std::array<QString, kZeilen> gespeichert;
    std::copy(gArbeitsverzeichnisse.begin(), gArbeitsverzeichnisse.end(), gespeichert.begin());
    // The total is not known yet, so the range starts as 0 to 1 and the callback sets the real
    // one. The dialog lives in this method, which the callback refers to; it must not be called
    // after the method has returned.
    QProgressDialog fortschritt(QStringLiteral("Daten werden kopiert ..."), QStringLiteral("&Abbrechen"), 0, 1, this);
    fortschritt.setWindowTitle(QStringLiteral("Daten kopieren"));
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(300);
    Arbeitsverzeichnisse::Kopierdienste dienste;
    dienste.andereStationen = m_dienste.andereStationenImVerzeichnis;
    dienste.verzeichnisAnlegen = m_dienste.verzeichnisAnlegen;
    dienste.fortschritt = [&](int erledigt, int gesamt) {
        // At least 1, because Qt shows a range of 0 to 0 as a busy bar without progress. The
        // maximum is set before the value, so the value falls within the new range.
        fortschritt.setMaximum(std::max(gesamt, 1));
        fortschritt.setValue(erledigt);
        // Lets a click on the cancel button arrive before it is asked for in the next line; the
        // callback then returns false.
        QApplication::processEvents();
        return !fortschritt.wasCanceled();
    };
    basLohn::MauszeigerSetzen(11);
    const QString meldung = Arbeitsverzeichnisse::Kopieren(nummer(m_txtQuelleArbeitsverzeichnis),
                                                           nummer(m_txtZielArbeitsverzeichnis), gespeichert, dienste);
    basLohn::MauszeigerSetzen(0);
    // Closes the dialog also when the copy ended before the total was reached, so it does not
    // stand beside the message that follows.
    fortschritt.reset();
    if (!meldung.isEmpty()) {
        vb::MsgBox(meldung, vb::vbCritical);
        return;
    }
    vb::MsgBox(U("Daten wunschgemäß kopiert"), vb::vbExclamation);
    // Emptied after success, so the same copy is not offered again without typing the numbers
    // anew.
    m_txtQuelleArbeitsverzeichnis->setText(QString());
    m_txtZielArbeitsverzeichnis->setText(QString());
}
