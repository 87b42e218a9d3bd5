/*
 * Lets the clerk type in or change one workplace and stores it. The constructor builds the fields
 * from a table, DatenEinlesen fills them from a stored record, and Speichern checks them, writes
 * them back and reloads the list window if it is open. The record object is created by the load or
 * by the first save, so a dialog opened without a load makes a new workplace. The tracking of
 * typed input starts after building and again after loading, and is settled by saving or by the
 * explicit cancel.
 */
#include "masterdata/Fenster/frmArbeitsstaetteBearbeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "masterdata/Arbeitsstaetten.h"
#include "masterdata/Fenster/frmArbeitsstaetten.h"
#include "platform/MsgBox.h"

#include <QPushButton>

frmArbeitsstaetteBearbeiten::frmArbeitsstaetteBearbeiten(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, QStringLiteral("frmArbeitsstaetteBearbeiten"), QStringLiteral("Arbeitsstätte"),
                     QStringLiteral("4710<9075<#4710<9075<#"));
    a.Gruppe(QStringLiteral("fraAviso"), QString());
    struct Zeile {
        const char* name;
        const char* beschriftung;
        const char* typ;
        int laenge;
    };
    // The names are keys: feld looks the boxes up by them, and the check in Speichern names the
    // box to focus in the same way. Renaming one here means changing those places too.
    const Zeile zeilen[] = {
        {"txtStraße", "Straße", "G", 50},          {"txtHausnummerVon", "Hausnummer von", "", 5},
        {"txtHausnummerBis", "bis", "", 5},         {"txtStiege", "Stiege", "", 5},
        {"txtTürTop", "Tür/Top", "", 5},            {"txtPLZ", "PLZ", "", 9},
        {"txtOrt", "Ort", "G", 40},                 {"txtGemeindekennziffer", "Gemeindekennziffer", "Z", 5},
        {"txtPolitischeGemeinde", "Politische Gemeinde", "G", 50},
    };
    // The fields add the colon to their captions.
    for (const Zeile& z : zeilen) {
        // The names and captions contain umlauts and are therefore read as UTF-8; the type letters
        // are plain ASCII.
        OrvTextBox* f = a.Feld(QString::fromUtf8(z.name), QString::fromUtf8(z.beschriftung), vbEingabeNormal, z.laenge,
                               {.tag = QString::fromLatin1(z.typ)});
        basNET::FilterEinhaengen(f);
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
    }
    a.Ende();
    m_cmdOK = a.Knopf(QStringLiteral("cmdOK"), QStringLiteral("Speichern"));
    m_cmdAbbrechen = a.Knopf(QStringLiteral("cmdAbbrechen"), QStringLiteral("Abbrechen"));
    a.Hilfebox();
    a.Fertig();
    setWindowTitle(QStringLiteral("Arbeitsstätte"));
    setEnterAlsTab(true);
    setEscapeSchliesst(true);
    // Once shown, the hint on the statistics office stays the dialog's hint.
    FeldHinweisSetzen(feld("txtGemeindekennziffer"), Arbeitsstaetten::kGemeindeHinweis);
    FeldHinweisSetzen(feld("txtPolitischeGemeinde"), Arbeitsstaetten::kGemeindeHinweis);

    feld("txtStraße")->Text1()->setFocus();
    // A new workplace is typed into the empty fields: they are its input from the start (a stored
    // one's load follows it anew).
    EingabeVerfolgen();

    // Closes only after a successful save. When a check refuses something the dialog stays open
    // with the typed texts.
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        if (Speichern())
            close();
    });
    // The clerk's explicit drop: it asks nothing.
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, [this] {
        // Dropped before closing, so that close finds no open input to ask about.
        EingabeVerwerfen();
        close();
    });
}

// Gives null for an unknown name. The callers use the result without testing it, so the names they
// pass have to match the table in the constructor exactly.
OrvTextBox* frmArbeitsstaetteBearbeiten::feld(const char* name) const
{
    return findChild<OrvTextBox*>(QString::fromUtf8(name));
}

// Shows the stored workplace with this number. The getters are read directly after setID, which
// therefore has to come first. The return value is true in every case and says nothing about
// whether a record was found.
bool frmArbeitsstaetteBearbeiten::DatenEinlesen(int32_t id)
{
    m_arbeitsstaette = std::make_unique<clsArbeitsstaette>();
    m_arbeitsstaette->setID(id);
    const clsArbeitsstaette& a = *m_arbeitsstaette;
    feld("txtStraße")->setText(a.Strasse());
    feld("txtHausnummerVon")->setText(a.HausnummerVon());
    feld("txtHausnummerBis")->setText(a.HausnummerBis());
    feld("txtStiege")->setText(a.Stiege());
    feld("txtTürTop")->setText(a.TuerTop());
    feld("txtPLZ")->setText(a.PLZ());
    feld("txtOrt")->setText(a.Ort());
    feld("txtGemeindekennziffer")->setText(a.Gemeindekennziffer());
    feld("txtPolitischeGemeinde")->setText(a.PolitischeGemeinde());
    // Started again after the fields are filled, so the loaded texts are the starting point and do
    // not count as typed changes.
    EingabeVerfolgen();
    return true;
}

QString frmArbeitsstaetteBearbeiten::EingabeBeschreibung() const
{
    return QStringLiteral("Die Änderungen an der Arbeitsstätte sind noch nicht gespeichert.");
}

// Uses the same path as the OK button, so a refused field prevents saving here as well.
bool frmArbeitsstaetteBearbeiten::EingabeSpeichern() { return Speichern(); }

// Returns true only after the record has been handed over for storing. Both checks come before the
// first setter, so a refused input leaves the record object unchanged.
bool frmArbeitsstaetteBearbeiten::Speichern()
{
    if (!Feldwert::AllePruefen(this))
        return false;
    // Created once and kept: a further attempt after a refused check works on the same object.
    if (!m_arbeitsstaette) m_arbeitsstaette = std::make_unique<clsArbeitsstaette>();
    const Arbeitsstaetten::Pruefergebnis p = Arbeitsstaetten::EingabePruefen(
        feld("txtPLZ")->txtText(), feld("txtGemeindekennziffer")->txtText(), feld("txtPolitischeGemeinde")->txtText());
    if (!p.ok()) {
        // The window's own check refuses the field's text: it stands marked with the reason, and
        // nothing reads it until the clerk changes it.
        OrvTextBox* falsch = feld(p.fokus.toUtf8().constData());
        // Marked and focused before the message appears, so the clerk is in the right field once
        // the box is closed.
        basNET::FensterVerweigern(falsch, p.meldung);
        falsch->setFocus();
        vb::MsgBox(p.meldung, vb::vbCritical);
        return false;
    }
    clsArbeitsstaette& a = *m_arbeitsstaette;
    a.setStrasse(feld("txtStraße")->txtText());
    a.setHausnummerVon(feld("txtHausnummerVon")->txtText());
    a.setHausnummerBis(feld("txtHausnummerBis")->txtText());
    a.setStiege(feld("txtStiege")->txtText());
    a.setTuerTop(feld("txtTürTop")->txtText());
    a.setPLZ(feld("txtPLZ")->txtText());
    a.setOrt(feld("txtOrt")->txtText());
    a.setGemeindekennziffer(feld("txtGemeindekennziffer")->txtText());
    a.setPolitischeGemeinde(feld("txtPolitischeGemeinde")->txtText());
    int32_t id = a.ID();
    a.Speichern(id);
    // The list window may not be open; the cast then gives null and the reload is skipped. Its
    // registered name is written with an umlaut, unlike the class name.
    if (auto* liste = qobject_cast<frmArbeitsstaetten*>(Fensterverwaltung::Geladen(QStringLiteral("frmArbeitsstätten"))))
        liste->ArbeitsstaettenLaden();
    // Saved: the step after which nothing typed is left to ask about.
    EingabestandFesthalten();
    return true;
}
