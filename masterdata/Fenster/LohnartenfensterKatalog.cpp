// Tab 0 of the pay-type window: the list of the own pay types 1 to 59 and the edit fields.
#include "masterdata/Fenster/frmLohnarten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basLohn.h"
#include "masterdata/LohnartenHinweise.h"
#include "masterdata/Lohnartenkatalog.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Fenster/frmDrucke.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {
// Each "|" ends a column, "^" centres it and "<" aligns it left; the closing "|" adds an empty
// twelfth column. The other methods address cells by fixed index: 1 name, 2 group, 3 group text, 4
// to 9 the six flags, 10 unit. Moving a column here means changing those indexes too.
const QString kListenformat = QStringLiteral("^Nr.|<Bezeichnung|^Gruppe|<Erläuterung zu Gruppe|^LSt.|^SV|^DB|^DZ|^KSt.|^SZ.|<Einh.|");

// Same order and number of entries as kListenformat, because the widths are applied by position.
std::vector<Gitterspalte> listenspalten()
{
    return {{QStringLiteral("Nr."), 500},   {QStringLiteral("Bezeichnung"), 2600}, {QStringLiteral("Gruppe"), 700},
            {QStringLiteral("Erläuterung zu Gruppe"), 3000}, {QStringLiteral("LSt."), 500}, {QStringLiteral("SV"), 500},
            {QStringLiteral("DB"), 500},    {QStringLiteral("DZ"), 500},           {QStringLiteral("KSt."), 500},
            {QStringLiteral("SZ."), 500},   {QStringLiteral("Einh."), 700},        {}};
}
} // namespace

// The format text sets the alignment and sizes the columns to their headers; the widths of the
// columns come back afterwards.
void spaltenbreitenSetzen(vb::FlexGrid* grid, const std::vector<Gitterspalte>& spalten)
{
    // Stops at the shorter of the list and the grid, so a mismatch touches no column that does not
    // exist. A negative width leaves the column as the format text sized it.
    for (int c = 0; c < int(spalten.size()) && c < grid->Cols(); ++c)
        if (spalten[size_t(c)].breite >= 0)
            grid->setColWidth(c, spalten[size_t(c)].breite);
}

// Builds the tab from the top down; the edit group is opened inside the list group, hence the two
// Ende calls. Apart from the number, the edit fields and flags start disabled, as do Save and
// Delete, until lohnartGetippt or lohnartLaden enables them.
void frmLohnarten::katalogAufbauen(Formularaufbau& a)
{
    a.Gruppe(QStringLiteral("fraLohnarten"), QString());
    m_fgrLohnarten = a.Gitter(QStringLiteral("fgrLohnarten"), listenspalten());
    m_fgrLohnarten->setFormatString(kListenformat);
    spaltenbreitenSetzen(m_fgrLohnarten, listenspalten());
    m_lblGruppen = a.Bezeichnung(QStringLiteral("lblGruppen"), Lohnartenkatalog::Gruppenlegende(freibetrag()));
    m_lblInfo = a.Bezeichnung(QStringLiteral("lblInfo"), Lohnartenkatalog::kInfo);
    a.Gruppe(QStringLiteral("fraErgänzen"), QStringLiteral("Lohnarten ergänzen / abändern: "));
    m_txtLohnart = a.Feld(QStringLiteral("txtLohnart"), QStringLiteral("&Nr."), vbEingabeNormal, 2,
                          {.hinweis = LohnartenHinweise::Hinweis(24), .tag = QStringLiteral("Z59")});
    m_txtBezeichnung = a.Feld(QStringLiteral("txtBezeichnung"), QStringLiteral("Bezeichnung"), vbEingabeNormal, 25,
                              {.aktiviert = false, .hinweis = LohnartenHinweise::Hinweis(24), .tag = QStringLiteral("G")});
    m_txtGruppe = a.Feld(QStringLiteral("txtGruppe"), QStringLiteral("Gruppe"), vbEingabeNormal, 1,
                         {.aktiviert = false, .hinweis = LohnartenHinweise::Hinweis(20), .tag = QStringLiteral("Z4")});
    m_txtEinheit = a.Feld(QStringLiteral("txtEinheit"), QStringLiteral("Einheit"), vbEingabeNormal, 4, {.aktiviert = false});
    a.NaechsteSpalte();
    const QString h21 = LohnartenHinweise::Hinweis(21);
    m_chkLohnsteuer = a.Kontrollkaestchen(QStringLiteral("chkLohnsteuer"), QStringLiteral("LSt.pfl."), {.aktiviert = false, .hinweis = h21});
    m_chkSV = a.Kontrollkaestchen(QStringLiteral("chkSV"), QStringLiteral("SV pfl."), {.aktiviert = false, .hinweis = h21});
    m_chkDB = a.Kontrollkaestchen(QStringLiteral("chkDB"), QStringLiteral("DB pfl."), {.aktiviert = false, .hinweis = h21});
    m_chkDZ = a.Kontrollkaestchen(QStringLiteral("chkDZ"), QStringLiteral("DZ pfl."), {.aktiviert = false, .hinweis = h21});
    m_chkKommunalsteuer = a.Kontrollkaestchen(QStringLiteral("chkKommunalsteuer"), QStringLiteral("Kommunalsteuer pfl."),
                                              {.aktiviert = false, .hinweis = h21});
    m_chkSZ = a.Kontrollkaestchen(QStringLiteral("chkSZ"), QStringLiteral("zu SZ hinzurechnen"),
                                  {.aktiviert = false, .hinweis = LohnartenHinweise::Hinweis(22)});
    m_cmdSpeichern = a.Knopf(QStringLiteral("cmdSpeichern"), QStringLiteral("&Speichern"), {.aktiviert = false, .hinweis = QString()});
    m_cmdLoeschen = a.Knopf(QStringLiteral("cmdLöschen"), QStringLiteral("Löschen"),
                            {.aktiviert = false, .hinweis = LohnartenHinweise::Hinweis(23)});
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    a.Ende();
    a.Ende();
}

void frmLohnarten::katalogVerbinden()
{
    // Hint 0 (the empty hint) for the save button: an empty .hinweis registers nothing.
    FeldHinweisSetzen(m_cmdSpeichern, QString());
    FeldHinweisSetzen(m_fgrLohnarten, LohnartenHinweise::Hinweis(13));
    for (OrvTextBox* feld : {m_txtLohnart, m_txtBezeichnung, m_txtGruppe, m_txtEinheit}) {
        basNET::FilterEinhaengen(feld);
        connect(feld, &OrvTextBox::GotFocus, this, [feld] { basEingabe::FeldMarkieren(feld->Text1()); });
    }
    // Typing only enables the fields and moves the selection; the stored values are loaded when
    // the field is left, so a half-typed number overwrites nothing.
    connect(m_txtLohnart, &OrvTextBox::Change, this, &frmLohnarten::lohnartGetippt);
    connect(m_txtLohnart, &OrvTextBox::LostFocus, this, &frmLohnarten::LohnartAnzeigen);
    connect(m_txtBezeichnung, &OrvTextBox::Change, this, &frmLohnarten::SpeichernFreigeben);
    connect(m_txtGruppe, &OrvTextBox::Change, this, [this] {
        // A group the field refuses proposes no flags: they stay as they were.
        if (!Feldwert::Angenommen(m_txtGruppe))
            return;
        // m_bereit is false while code fills the fields. Without this test, loading a stored group
        // would replace the stored flags with the proposal for that group.
        if (m_bereit)
            gruppenregel();
        SpeichernFreigeben();
    });
    connect(m_cmdSpeichern, &QPushButton::clicked, this, [this] { LohnartSpeichern(false); });
    connect(m_cmdLoeschen, &QPushButton::clicked, this, [this] { LohnartSpeichern(true); });
    connect(m_cmdDrucken, &QPushButton::clicked, this, [this] { ListeDrucken(false); });
    connect(m_fgrLohnarten, &vb::FlexGrid::DblClick, this, [this] {
        // The row double-clicked is loaded as a number left would be: after the fields and the
        // question; else the number and the fields stay as they were.
        const int nummer = basScrolllisten::SchluesselDerZeile(m_fgrLohnarten);
        // Asked before the number is set, so that a refusal leaves everything untouched.
        // lohnartLaden has to follow the setText: lohnartGetippt, which answers a changed number,
        // enables all six flags, and the loading then narrows them to those the group allows.
        if (!lohnartWechseln(nummer))
            return;
        m_txtLohnart->setText(nummer > 0 ? QString::number(nummer) : QString());
        lohnartLaden(nummer);
        m_txtBezeichnung->setFocus();
    });
}

// The order is a contract: position i belongs to grid column 4 + i, to w.flags[i] in
// LohnartSpeichern and to entry i of the arrays from Lohnartenkatalog. The tax flag is 0 and sits
// in column 4, the SZ flag is 5 and sits in column 9.
std::array<QCheckBox*, 6> frmLohnarten::flags() const
{
    return {m_chkLohnsteuer, m_chkSV, m_chkDB, m_chkDZ, m_chkKommunalsteuer, m_chkSZ};
}

void frmLohnarten::flagsAktivieren(const std::array<bool, 6>& aktiviert)
{
    const auto f = flags();
    for (size_t i = 0; i < f.size(); ++i)
        f[i]->setEnabled(aktiviert[i]);
}

// Adds the rows in number order without gaps, because the rest of the window uses the pay type
// number directly as the row index below the header row.
void frmLohnarten::listeFuellen()
{
    basScrolllisten::ListeVorbereiten(m_fgrLohnarten, -1);
    for (int n = 1; n <= Lohnartenkatalog::kEigeneLohnarten; ++n)
        m_fgrLohnarten->AddItem(Lohnartenkatalog::Listenzeile(n, freibetrag()).join(u'\t'));
    basScrolllisten::ListeAbschliessen(m_fgrLohnarten, 1);
}

void frmLohnarten::lohnartGetippt()
{
    // While the number refuses its text, the fields and the list stay as they were.
    const auto nummer = Feldwert::Ganzzahl(m_txtLohnart);
    if (!nummer)
        return;
    // Clamped while still 64 bits wide, so that a very large number cannot wrap to a negative one
    // in the cast to int.
    const int n = int(std::min<qint64>(*nummer, m_fgrLohnarten->Rows()));
    const bool gegeben = n > 0;
    for (OrvTextBox* feld : {m_txtBezeichnung, m_txtGruppe, m_txtEinheit})
        feld->setEnabledFeld(gegeben);
    for (QCheckBox* c : flags())
        c->setEnabled(gegeben);
    // Without a number the selection goes back to the first pay type, as row 0 is the header.
    zeileWaehlen(m_fgrLohnarten, gegeben ? n : 1);
    SpeichernFreigeben();
}

void frmLohnarten::LohnartAnzeigen()
{
    const auto nummer = Feldwert::Ganzzahl(m_txtLohnart);
    if (!nummer || !lohnartWechseln(*nummer))
        return;
    lohnartLaden(*nummer);
}

// Fills the edit fields from the list row, not from storage, so the list must be up to date.
// Everything is emptied first; a number outside the list, such as 0, therefore ends with empty
// fields, no flag enabled and 0 noted as the number shown.
void frmLohnarten::lohnartLaden(qint64 n)
{
    m_bereit = false;
    m_txtBezeichnung->setText(QString());
    m_txtGruppe->setText(QString());
    m_txtEinheit->setText(QString());
    for (QCheckBox* c : flags())
        c->setChecked(false);
    // Row 0 holds the headers and Rows() is one past the last row. The test runs on the 64-bit
    // value, which makes the later casts to int lossless.
    const bool gegeben = n > 0 && n < m_fgrLohnarten->Rows();
    if (gegeben) {
        m_txtBezeichnung->setText(m_fgrLohnarten->TextMatrix(int(n), 1));
        m_txtGruppe->setText(m_fgrLohnarten->TextMatrix(int(n), 2));
        m_txtEinheit->setText(m_fgrLohnarten->TextMatrix(int(n), 10));
        const auto f = flags();
        // Only "J" ticks the box; "N" and an empty cell both leave it clear.
        for (int i = 0; i < 6; ++i)
            f[size_t(i)]->setChecked(m_fgrLohnarten->TextMatrix(int(n), 4 + i) == QLatin1String("J"));
    }
    // The stored flags stay as stored; only their enabled state follows the group.
    // A group its field refuses enables no flag, as no pay type does.
    const std::optional<qint64> gruppe = Feldwert::Ganzzahl(m_txtGruppe);
    std::array<bool, 6> aktiviert{};
    if (gegeben && gruppe)
        aktiviert = Lohnartenkatalog::FlagsAktiviert(int(*gruppe));


    flagsAktivieren(aktiviert);
    m_cmdLoeschen->setEnabled(!m_txtBezeichnung->txtText().isEmpty());
    m_bereit = true;
    // Comes last, when the fields and flags hold their loaded values; 0 stands for no pay type.
    lohnartStandMerken(gegeben ? int(n) : 0);
}

// Applies the proposal for a group just typed: which flags may be changed and which are set.
// lohnartLaden does not use it, since there the stored flags have to survive.
void frmLohnarten::gruppenregel()
{
    m_bereit = false;
    const auto vorgabe = Lohnartenkatalog::GruppenVorgabe(m_txtGruppe->txtText());
    // With no proposal for the text, the tax flag is locked, the other five are open, and the
    // ticks stay as they are.
    flagsAktivieren(vorgabe ? vorgabe->aktiviert : std::array<bool, 6>{false, true, true, true, true, true});
    if (vorgabe) {
        const auto f = flags();
        for (size_t i = 0; i < f.size(); ++i)
            f[i]->setChecked(vorgabe->gesetzt[i]);
    }
    m_bereit = true;
    SpeichernFreigeben();
}

void frmLohnarten::SpeichernFreigeben()
{
    // While the number or the group refuses its text, the button stays as it was.
    const auto nummer = Feldwert::Text(m_txtLohnart), gruppe = Feldwert::Text(m_txtGruppe);
    if (!nummer || !gruppe)
        return;
    m_cmdSpeichern->setEnabled(Lohnartenkatalog::SpeichernFreigegeben(*nummer, *gruppe, m_txtBezeichnung->txtText()));
}

// Writes or deletes the pay type in the number field and returns true only if the storage call
// reported success. The list row is changed first and put back on failure. A caller that has
// already altered the row passes its earlier cells in vorher, as the row read here would no longer
// be the old state.
bool frmLohnarten::LohnartSpeichern(bool loeschen, const QStringList* vorher)
{
    // The number and the group as their fields take them (the take-over of an example sets both
    // itself); else the field says why and nothing is written.
    for (OrvTextBox* f : {m_txtLohnart, m_txtGruppe})
        if (!Feldwert::Pruefen(f))
            return false;
    const int n = int(std::min<qint64>(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtLohnart), m_txtLohnart), m_fgrLohnarten->Rows()));
    // Row 0 is the header, so the smallest number is 1. The upper limit is checked against the
    // catalogue and against the rows really present, because n is used as a row index below.
    if (n < 1 || n > Lohnartenkatalog::kEigeneLohnarten || n >= m_fgrLohnarten->Rows())
        return false;
    // Only the pay type the fields show is written: a number typed and not yet taken (the button
    // clicked without leaving the field) would store them under another pay type.
    if (n != m_angezeigteNummer) {
        vb::MsgBox(Lohnartenkatalog::AndereNummerMeldung(m_angezeigteNummer, n), vb::vbExclamation, QStringLiteral("Lohnarten"));
        Feldwert::Zeigen(m_txtLohnart);
        return false;
    }
    QStringList zeileVorher;
    for (int c = 0; c < m_fgrLohnarten->Cols(); ++c)
        zeileVorher << m_fgrLohnarten->TextMatrix(n, c);
    if (vorher)
        zeileVorher = *vorher;
    const QString bezeichnungVorher = m_txtBezeichnung->txtText();
    const QString gruppeVorher = m_txtGruppe->txtText();
    const QString einheitVorher = m_txtEinheit->txtText();

    // Only on tab 0 do the fields go into the list. From another tab the row is taken as it
    // stands, so the caller must have filled its flag columns 4 to 9, which are read back below.
    if (m_tabLohnarten->currentIndex() == 0) {
        if (loeschen) {
            // Held false so that emptying the group does not run gruppenregel and change the
            // flags.
            m_bereit = false;
            m_txtBezeichnung->setText(QString());
            m_txtEinheit->setText(QString());
            m_txtGruppe->setText(QString());
            m_bereit = true;
            m_cmdLoeschen->setEnabled(false);
        }
        m_fgrLohnarten->setTextMatrix(n, 1, m_txtBezeichnung->txtText());
        m_fgrLohnarten->setTextMatrix(n, 2, m_txtGruppe->txtText());
        m_fgrLohnarten->setTextMatrix(n, 3, Lohnartenkatalog::Gruppenname(int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtGruppe), m_txtGruppe)), freibetrag()));
        m_fgrLohnarten->setTextMatrix(n, 10, m_txtEinheit->txtText());
        const auto f = flags();
        for (int i = 0; i < 6; ++i)
            m_fgrLohnarten->setTextMatrix(n, 4 + i, loeschen ? QString()
                                                              : (f[size_t(i)]->isChecked() ? QStringLiteral("J") : QStringLiteral("N")));
        // Empties columns 1 to 10 once more, including the group text just written to column 3.
        // The number in column 0 stays, so the row remains as a free slot.
        if (loeschen)
            for (int c = 1; c <= 10; ++c)
                m_fgrLohnarten->setTextMatrix(n, c, QString());
    }
    Lohnartenkatalog::Lohnartwerte w;
    w.bezeichnung = m_txtBezeichnung->txtText();
    w.einheit = m_txtEinheit->txtText();
    w.gruppe = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtGruppe), m_txtGruppe));
    // The flags come from the row, not from the check boxes, which makes this work for both tabs;
    // after a deletion on tab 0 they are empty texts.
    for (int i = 0; i < 6; ++i)
        w.flags[size_t(i)] = m_fgrLohnarten->TextMatrix(n, 4 + i);

    // Starts as false, so a save that breaks off before the assignment is handled like one that
    // reports failure.
    bool geschrieben = false;
    basFehler::Abgesichert(QStringLiteral("Lohnarten"), [&] { geschrieben = Lohnartenkatalog::LohnartSpeichern(n, w, loeschen); });
    if (!geschrieben) {
        // Nothing was written: the list row and the fields as before.
        for (int c = 0; c < zeileVorher.size() && c < m_fgrLohnarten->Cols(); ++c)
            m_fgrLohnarten->setTextMatrix(n, c, zeileVorher[c]);
        // The check boxes need no restoring, because a deletion empties only the three text
        // fields. The group is set back with m_bereit false, or its proposal would overwrite them.
        m_bereit = false;
        m_txtBezeichnung->setText(bezeichnungVorher);
        m_txtGruppe->setText(gruppeVorher);
        m_txtEinheit->setText(einheitVorher);
        m_bereit = true;
        m_cmdLoeschen->setEnabled(!m_fgrLohnarten->TextMatrix(n, 1).isEmpty());
        return false;
    }
    // The fields are emptied before the row is selected: clearing the number can send the
    // selection to row 1 through lohnartGetippt, and the saved row should end up selected.
    EingabefelderLeeren();
    zeileWaehlen(m_fgrLohnarten, n);
    return true;
}

// Returns the edit area to the state without a pay type. Save is judged again only after all
// fields are empty, and 0 is noted last so that the emptied fields count as the current state.
void frmLohnarten::EingabefelderLeeren()
{
    m_bereit = false;
    m_txtLohnart->setText(QString());
    m_txtBezeichnung->setText(QString());
    m_txtGruppe->setText(QString());
    m_txtEinheit->setText(QString());
    for (QCheckBox* c : flags())
        c->setChecked(false);
    m_bereit = true;
    m_cmdLoeschen->setEnabled(false);
    SpeichernFreigeben();
    lohnartStandMerken(0);
}

// Prints the example list or the own list, depending on beispiele; only the title of the own list
// carries today's date.
void frmLohnarten::ListeDrucken(bool beispiele)
{
    frmDrucke::Textfeld titel{};
    titel[0] = beispiele ? QStringLiteral("Lohnarten Orv-Beispiele")
                         : QStringLiteral("Lohnartenliste Stand ") + basLohn::DatumFormatieren(vb::Heute());
    basFehler::Abgesichert(QStringLiteral("Lohnarten"), [&] {
        frmDrucke::Scrollliste(beispiele ? *m_fgrBeispiele : *m_fgrLohnarten, 1, titel, {}, 0, {}, {}, 0, 0);
    });
}
