/*
 * Edits the minimum data of one person: DatenEinlesen() puts a clsAvisoDN record into the fields,
 * Speichern() checks the fields and writes them back through the same record. The opener calls
 * DatenEinlesen() before it shows the dialog. The boxes for workplace and insurance account carry
 * keys into the tables loaded with the person, and saving translates the choice back through them.
 * The input tracking of the base class restarts after loading, is settled by a successful save and
 * is dropped by a cancel, which decides whether closing has anything to ask about.
 */
#include "socialinsurance/Fenster/frmAvisomeldungenBearbeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Datum.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"
#include "socialinsurance/AvisoEingaben.h"
#include "socialinsurance/Fenster/frmAvisoMeldungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

// The object names given here are the keys by which feld(), the load and the save find the fields;
// a renamed field must be renamed there as well.
frmAvisomeldungenBearbeiten::frmAvisomeldungenBearbeiten(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, QStringLiteral("frmAvisomeldungenBearbeiten"), AvisoEingaben::kTitel,
                     QStringLiteral("5265<7635<#5265<7635<#"));
    a.Gruppe(QStringLiteral("fraAviso"), QString());
    // Refers to the builder and is therefore usable only inside the constructor; the focus handler
    // copies the field pointer because it outlives it.
    const auto textfeld = [&](const char* name, const char* beschriftung, const char* typ, int laenge) {
        OrvTextBox* f = a.Feld(QString::fromUtf8(name), QString::fromUtf8(beschriftung), vbEingabeNormal, laenge,
                               {.tag = QString::fromLatin1(typ)});
        basNET::FilterEinhaengen(f);
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
        return f;
    };
    OrvTextBox* name = textfeld("txtFamilienname", "Familienname", "G", 25);
    textfeld("txtVorname", "Vorname", "G", 15);
    m_comGeschlecht = a.Auswahl(QStringLiteral("comGeschlecht"), QStringLiteral("Geschlecht:"),
                                {QStringLiteral("männlich"), QStringLiteral("weiblich")});
    OrvTextBox* vnr = textfeld("txtVersicherungsnummer", "Versicherungsnummer", "Z", 10);
    m_comKonto = a.Auswahl(QStringLiteral("comKrankenkassenkontonummer"), QStringLiteral("KrK / Krankenkassenktonr:"), {});
    m_comArbeitsstaette = a.Auswahl(QStringLiteral("comArbeitsstätte"), QStringLiteral("Arbeitsstätte:"), {});
    m_chkFallweise = a.Kontrollkaestchen(QStringLiteral("chkFallweiseBeschaeftigt"), QStringLiteral("fallweise beschäftigt"));
    OrvTextBox* tage = textfeld("txtFallweise_Beschaeftigungstage", "Beschäftigungstage fallw. Besch.", "Z", 62);
    m_lblTage = tage->Label1();
    OrvTextBox* datum = textfeld("txtAnmeldedatum", "Anmeldedatum", "Datum", 10);
    a.Ende();
    m_cmdOK = a.Knopf(QStringLiteral("cmdOK"), QStringLiteral("Speichern"));
    m_cmdAbbrechen = a.Knopf(QStringLiteral("cmdAbbrechen"), QStringLiteral("Abbrechen"));
    a.Hilfebox();
    a.Fertig();
    setWindowTitle(AvisoEingaben::kTitel);
    setEnterAlsTab(true);
    setEscapeSchliesst(true);
    // Matches the box above, which starts unticked; from then on fallweiseGeklickt() keeps the two
    // in step.
    tage->setEnabled(false);
    FeldHinweisSetzen(name, AvisoEingaben::kHinweisName);
    FeldHinweisSetzen(tage, AvisoEingaben::kHinweisTage);
    FeldHinweisSetzen(datum, AvisoEingaben::kHinweisDatum);

    // Six digits are the birth date alone: stored with "0000" in front.
    connect(vnr, &OrvTextBox::LostFocus, this, [vnr] {
        // "010180" becomes "0000010180", the ten characters of a full number. Any other length
        // stays as typed, and so does a text the field refuses, as it yields no value.
        const std::optional<QString> nummer = Feldwert::Text(vnr);
        if (nummer && nummer->size() == 6)
            vnr->setText(QStringLiteral("0000") + *nummer);
    });
    Fensterpruefung::Datumsfeld(datum, true);
    // The box empties and greys the days: not days the clerk typed and their field refuses.
    connect(m_chkFallweise, &QCheckBox::toggled, this, [this] {
        if (Feldwert::KlickPruefen(m_chkFallweise, {feld("txtFallweise_Beschaeftigungstage")}))
            fallweiseGeklickt();
    });
    connect(m_comArbeitsstaette, &QComboBox::currentIndexChanged, this, &frmAvisomeldungenBearbeiten::arbeitsstaetteGewaehlt);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        // A refused check or a failed write returns false, and the dialog stays open.
        if (Speichern())
            close();
    });
    // The clerk's explicit drop: it asks nothing.
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &frmAvisomeldungenBearbeiten::abbrechen);
    name->Text1()->setFocus();
    // A new person is typed into the empty fields: they are the input from the start (the load
    // follows it anew).
    EingabeVerfolgen();
}

void frmAvisomeldungenBearbeiten::abbrechen()
{
    // The field left is not checked: the cancel goes whatever it holds.
    const OrvTextBox::Abbruch abbruch;
    // Dropped before close(), which would otherwise ask about unsaved input. The object above has
    // to live until close() has returned, so both stay in one scope.
    EingabeVerwerfen();
    close();
}

bool frmAvisomeldungenBearbeiten::eventFilter(QObject* objekt, QEvent* e)
{
    // Esc is "Abbrechen": the person typed goes without a question. F4, the close box and the
    // program's end ask before it goes (OrvFormular).
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(objekt);
        auto* k = static_cast<QKeyEvent*>(e);
        // Only a plain Esc from this window or one of its children counts; with Ctrl, Alt or Shift
        // it goes on to the base class like any other key.
        if (w && (w == this || isAncestorOf(w)) && vb::KeyCodeAusTaste(k) == vb::vbKeyEscape
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            abbrechen();
            // Consumed, so the base filter does not handle the same Esc a second time in its own
            // way.
            return true;
        }
    }
    return OrvFormular::eventFilter(objekt, e);
}

QString frmAvisomeldungenBearbeiten::EingabeBeschreibung() const
{
    return QStringLiteral("Die Angaben zur Mindestangaben-Anmeldung sind noch nicht gespeichert.");
}

// The same save as the button, so its checks and its false on failure hold here too.
bool frmAvisomeldungenBearbeiten::EingabeSpeichern() { return Speichern(); }

// Gives null for a name no text field bears; the callers use the result unchecked, so the name
// must be one from the constructor.
OrvTextBox* frmAvisomeldungenBearbeiten::feld(const char* name) const
{
    return findChild<OrvTextBox*>(QString::fromUtf8(name));
}

// Runs on a click and from the load. Ticking only enables the days; unticking disables and also
// empties them.
void frmAvisomeldungenBearbeiten::fallweiseGeklickt()
{
    const bool an = m_chkFallweise->isChecked();
    OrvTextBox* tage = feld("txtFallweise_Beschaeftigungstage");
    tage->setEnabled(an);
    if (m_lblTage)
        m_lblTage->setEnabled(an);
    // Days the field refuses stay as typed (the save does not read them while the box is off).
    if (!an && Feldwert::Angenommen(tage))
        tage->setText(QString());
}

// The entries show postcode and place only; the tooltip adds street and house number, which tells
// apart two workplaces in the same place.
void frmAvisomeldungenBearbeiten::arbeitsstaetteGewaehlt()
{
    // Emptying the box and taking back its selection during the load also arrive here, with index
    // -1.
    if (m_comArbeitsstaette->currentIndex() < 0)
        return;
    const auto it = m_arbeitsstaetten.find(m_comArbeitsstaette->currentData().toInt());
    if (it == m_arbeitsstaetten.end())
        return;
    const clsArbeitsstaette& w = it->second;
    m_comArbeitsstaette->setToolTip(w.PLZ() + QLatin1Char(' ') + w.Ort() + QLatin1Char(' ') + w.Strasse() + QLatin1Char(' ')
                                    + w.HausnummerVon());
}

// Everything that can fail in the guarded block is read before the first field is touched, so
// false means the fields are unchanged. The list passes 0 for a new person.
bool frmAvisomeldungenBearbeiten::DatenEinlesen(int32_t id)
{
    m_person = std::make_unique<clsAvisoDN>();
    m_arbeitsstaetten.clear();
    bool gelesen = false;
    basFehler::Abgesichert(AvisoEingaben::kTitel, [&] {
        m_person->setID(id);
        for (clsArbeitsstaette& w : ArbeitsstaettenLesen())
            m_arbeitsstaetten.emplace(w.ID(), w);
        // Reached only when both reads went through; an error in either leaves the flag false.
        gelesen = true;
    });
    if (!gelesen)
        return false;
    const clsAvisoDN& p = *m_person;

    const auto kassen = basKrankenkassen::KrankenkassenDesBetriebs(gBetrieb, gKrankenkassenliste);
    m_kassen = kassen.Kassen;
    m_konten = kassen.Konten;
    m_comGeschlecht->setCurrentIndex(0);
    // The workplaces, sorted by their text.
    std::vector<std::pair<QString, int32_t>> eintraege;
    for (const auto& [schluessel, w] : m_arbeitsstaetten)
        eintraege.emplace_back(w.PLZ() + QLatin1Char(' ') + w.Ort(), schluessel);
    // The text starts with the postcode, so that decides first. Entries with equal text keep the
    // order in which they were collected.
    std::stable_sort(eintraege.begin(), eintraege.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    m_comArbeitsstaette->clear();
    for (const auto& [text, schluessel] : eintraege)
        m_comArbeitsstaette->addItem(text, schluessel);
    // Qt selects the first entry added to an empty box by itself. Taking that back keeps an
    // arbitrary workplace from passing as chosen when the save tests for an index of 0 or more.
    m_comArbeitsstaette->setCurrentIndex(-1);
    // The firm's workplace is the default; the range test protects the access to the table.
    if (gBetrieb >= 0 && gBetrieb < kFirmenzeilen)
        basSubAllg::ComboAufItemData(m_comArbeitsstaette, gFirmaArbeitsstaette[size_t(gBetrieb)]);

    feld("txtFamilienname")->setText(p.Familienname);
    feld("txtVorname")->setText(p.Vorname);
    // 1 selects the first entry, any other positive value the second; without a positive value the
    // first entry set above stays. The save writes the reverse, "1" or "2".
    if (vb::Val(p.Geschlecht) > 0)
        m_comGeschlecht->setCurrentIndex(vb::Val(p.Geschlecht) == 1 ? 0 : 1);
    feld("txtVersicherungsnummer")->setText(p.Versicherungsnummer);
    // The person's own workplace replaces the firm's, but only if the box still offers it;
    // otherwise the default stands.
    if (p.ID_Arbeitsstaette > 0 && m_comArbeitsstaette->findData(p.ID_Arbeitsstaette) >= 0)
        basSubAllg::ComboAufItemData(m_comArbeitsstaette, p.ID_Arbeitsstaette);
    feld("txtAnmeldedatum")->setText(basLohn::DatumFormatieren(p.Anmeldedatum));

    m_comKonto->clear();
    // Slots with fund number 0 are unused and skipped. The entry keeps its slot number as data,
    // since the positions shift: with slots 1 and 3 in use, the second entry has index 1 but data
    // 3.
    for (int i = 1; i <= 50; ++i) {
        if (m_kassen[size_t(i)] == 0)
            continue;
        m_comKonto->addItem(QString::number(m_kassen[size_t(i)]) + QLatin1Char(' ') + m_konten[size_t(i)], i);
        // One fund may have several accounts, so number and account must both match.
        if (m_konten[size_t(i)] == p.KrankenkasseKontonummer && m_kassen[size_t(i)] == p.Krankenkasse)
            m_comKonto->setCurrentIndex(m_comKonto->count() - 1);
    }
    if (m_comKonto->count() > 0 && m_comKonto->currentIndex() < 0)
        m_comKonto->setCurrentIndex(0);

    m_chkFallweise->setChecked(p.FallweiseBeschaeftigt);
    // setChecked() signals only a change, so a box that keeps its state needs this direct call.
    // The days are set after it, because an unticked box empties them.
    fallweiseGeklickt();
    feld("txtFallweise_Beschaeftigungstage")->setText(p.Fallweise_Beschaeftigungstage);
    // Only after the last field is filled: the loaded values become the state against which later
    // typing counts as input.
    EingabeVerfolgen();
    return true;
}

// Works in three stages: each field by itself, the fields together, then the record and the
// database. False from any of them means nothing was saved.
bool frmAvisomeldungenBearbeiten::Speichern()
{
    if (!Feldwert::AllePruefen(this))
        return false;
    // Without a preceding load the input goes into a new record.
    if (!m_person)
        m_person = std::make_unique<clsAvisoDN>();
    OrvTextBox* vnr = feld("txtVersicherungsnummer");
    AvisoEingaben::Eingaben e;
    const auto text = [this](const char* name) { return Feldwert::Geprueft(Feldwert::Text(feld(name)), feld(name)); };

    e.familienname = text("txtFamilienname");
    e.vorname = text("txtVorname");
    e.versicherungsnummer = text("txtVersicherungsnummer");
    e.arbeitsstaetteGewaehlt = m_comArbeitsstaette->currentIndex() >= 0;
    e.anmeldedatum = text("txtAnmeldedatum");
    e.fallweise = m_chkFallweise->isChecked();
    // With the box off, the days are saved empty even if the field still shows a text it refused.
    e.tage = e.fallweise ? text("txtFallweise_Beschaeftigungstage") : QString();
    e.kontoVorhanden = m_comKonto->count() > 0;
    const AvisoEingaben::Pruefung p = AvisoEingaben::EingabenPruefen(e, gAbrechnungsjahr);
    if (p.ok) {
        // The check returns the number in the form to be stored; the field shows it, and the
        // record takes it from the result instead of the text typed.
        vnr->setText(p.versicherungsnummer);
    } else {
        // The check names the field by its object name. It may be a text field or another control
        // such as a selection box, which can only receive the focus.
        QWidget* ziel = findChild<QWidget*>(p.fokus);
        // A text field is emptied if the check says so; otherwise a text in it is marked as
        // refused. An empty one has nothing to mark and just gets the focus.
        if (auto* f = qobject_cast<OrvTextBox*>(ziel)) {
            // The window's check refuses the text: it stands refused with the reason until mended.
            if (p.feldLeeren)
                f->setText(QString());
            else if (const std::optional<QString> t = Feldwert::Text(f); !t || !t->isEmpty())
                basNET::FensterVerweigern(f, p.meldung);
            f->Text1()->setFocus();
        } else if (ziel) {
            ziel->setFocus();
        }
        vb::MsgBox(p.meldung, vb::vbCritical);
        return false;
    }
    // The record is touched only from here on, so a refused check leaves it as it was loaded.
    clsAvisoDN& a = *m_person;
    a.Familienname = e.familienname;
    a.Vorname = e.vorname;
    a.Versicherungsnummer = p.versicherungsnummer;
    a.Anmeldedatum = basLohn::DatumAusText(e.anmeldedatum);
    a.ID_Arbeitsstaette = m_comArbeitsstaette->currentData().toInt();
    a.Geschlecht = m_comGeschlecht->currentIndex() == 0 ? QStringLiteral("1") : QStringLiteral("2");
    // With no account selected, the record keeps the fund and account it had.
    if (m_comKonto->currentIndex() >= 0) {
        // The slot number stored with the entry, not its position in the box, leads back to fund
        // and account; the limits are those of the loop that filled it.
        const int platz = m_comKonto->currentData().toInt();
        if (platz >= 1 && platz <= 50) {
            a.Krankenkasse = int16_t(m_kassen[size_t(platz)]);
            a.KrankenkasseKontonummer = m_konten[size_t(platz)];
        }
    }
    a.FallweiseBeschaeftigt = e.fallweise;
    a.Fallweise_Beschaeftigungstage = e.tage;
    // A failed write is reported and the dialog stays open with what was typed.
    if (!basFehler::Abgesichert(AvisoEingaben::kTitel, [&] { a.DienstnehmerSpeichern(a.ID()); }))
        return false;
    // The cast gives null when the list is not loaded, and the refresh is skipped.
    if (auto* liste = qobject_cast<frmAvisoMeldungen*>(Fensterverwaltung::Geladen(QStringLiteral("frmAvisoMeldungen"))))
        liste->AvisoDienstnehmerLaden();
    // Saved: the step after which nothing typed is left to ask about.
    EingabestandFesthalten();
    return true;
}
