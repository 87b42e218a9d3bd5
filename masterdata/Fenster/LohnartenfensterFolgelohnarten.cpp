// Tab 2 of the pay-type window: the follow-up pay types, chosen in the overview and composed in
// the lower frame.
#include "masterdata/Fenster/frmLohnarten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Folgelohnarten.h"
#include "masterdata/LohnartenHinweise.h"
#include "masterdata/basLohnarten.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

using namespace Folgelohnarten;

namespace {
QString lohnartName(int n) { return n >= 0 && n < kLohnartenAnzahl ? gLohnartBezeichnung[size_t(n)] : QString(); }
QString definitionVon(int n) { return n >= 0 && n < kLohnartenAnzahl ? gLohnartFolgelohnarten[size_t(n)] : QString(); }
} // namespace

void frmLohnarten::folgelohnartenAufbauen(Formularaufbau& a)
{
    m_fraUebersicht = a.Gruppe(QStringLiteral("fraFolgelohnartenübersicht"), QStringLiteral("Folgelohnarten: "));
    m_txtFolgelohnart = a.Feld(QStringLiteral("txtFolgelohnart"), QStringLiteral("&Nr."), vbEingabeNormal, 2,
                               {.hinweis = LohnartenHinweise::Hinweis(12), .tag = QStringLiteral("Z73")});
    m_lblBezeichnungFolgelohnart = a.Bezeichnung(QStringLiteral("lblBezeichnungFolgelohnart"), QString());
    m_txtAnzahlMonate = a.Feld(QStringLiteral("txtAnzahlMonate"), QStringLiteral("Durchschnitt aus Anzahl M&onaten"),
                               vbEingabeNormal, 2, {.hinweis = LohnartenHinweise::Hinweis(11), .tag = QStringLiteral("Monat")});
    m_chkStundensatz = a.Kontrollkaestchen(QStringLiteral("chkStundensatz"), QStringLiteral("Satz pro Stunde ermitteln"),
                                           {.hinweis = LohnartenHinweise::Hinweis(15)});
    m_cmdZusammenstellen = a.Knopf(QStringLiteral("cmdZusammenstellen"), QStringLiteral("&Zusammenstellen"),
                                   {.aktiviert = false, .hinweis = LohnartenHinweise::Hinweis(2)});
    m_cmdLoeschenFolgelohnart = a.Knopf(QStringLiteral("cmdLöschenFolgelohnart"), QStringLiteral("L&öschen"),
                                        {.aktiviert = false, .hinweis = LohnartenHinweise::Hinweis(1)});
    a.NaechsteSpalte();
    m_fgrFolgelohnarten = a.Gitter(QStringLiteral("fgrFolgelohnarten"),
                                   {{QStringLiteral("Nr."), 600}, {QStringLiteral("Bezeichnung"), 3300}, {}});
    m_fgrFolgelohnarten->setFormatString(QStringLiteral("<Nr.  |<Bezeichnung                     |"));
    spaltenbreitenSetzen(m_fgrFolgelohnarten, {{QStringLiteral("Nr."), 600}, {QStringLiteral("Bezeichnung"), 3300}, {}});
    a.Ende();
    // The number's rows keep together beside the overview list: sharing the list's rows spread them
    // down the page and pushed the page's buttons below the fold.
    Formularaufbau::ZweiteSpalteFuerSich(m_fraUebersicht);

    m_fraZusammenstellen = a.Gruppe(QStringLiteral("fraZusammenstellen"), QStringLiteral("Folgelohnart zusammenstellen: "),
                                    {.aktiviert = false});
    m_fgrLA = a.Gitter(QStringLiteral("fgrLA"), {{QStringLiteral("Nr."), 600},
                                                 {QStringLiteral("Bezeichnung"), 3000},
                                                 {QStringLiteral("Berechnungsart"), 3000},
                                                 {}},
                       {.hinweis = LohnartenHinweise::Hinweis(9)});
    m_fgrLA->setFormatString(
        QStringLiteral("<Nr.  |<Bezeichnung                          |<Berechnungsart                          |"));
    spaltenbreitenSetzen(m_fgrLA, {{QStringLiteral("Nr."), 600}, {QStringLiteral("Bezeichnung"), 2600}, {QStringLiteral("Berechnungsart"), 2800}, {}});
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraBerechnungsart"), QStringLiteral("Berechnungsart:"));
    const auto grund = OptionenGrundbeschriftungen();
    const QString texte[6] = {grund[0], grund[1], grund[2], Option3Beschriftung(60), QStringLiteral("nach Prozenten"),
                              QStringLiteral("nicht einbeziehen")};
    for (int i = 0; i < 6; ++i)
        m_optBerechnungsart[size_t(i)] = a.Optionsfeld(Arrayname(QStringLiteral("optBerechnungsart"), i), texte[i],
                                                       {.hinweis = LohnartenHinweise::Hinweis(4 + i)});
    m_txtProzentsatz = a.Feld(QStringLiteral("txtProzentsatz"), QStringLiteral("Prozentsatz"), vbEingabeNormal, 6,
                              {.aktiviert = false, .tag = QStringLiteral("B300")});
    a.Ende();
    m_cmdSpeichernFolgelohnart = a.Knopf(QStringLiteral("cmdSpeichernFolgelohnart"), QStringLiteral("S&peichern"),
                                         {.aktiviert = false});
    m_cmdFolgelohnartenAbbrechen = a.Knopf(QStringLiteral("cmdFolgelohnartenAbbrechen"), QStringLiteral("&Abbrechen"),
                                           {.aktiviert = false});
    a.Bezeichnung(QStringLiteral("lblGiltNur"), QStringLiteral("*) gilt nur für Arbeiter"));
    a.Ende();
}

void frmLohnarten::folgelohnartenVerbinden()
{
    FeldHinweisSetzen(m_cmdSpeichernFolgelohnart, QString());
    FeldHinweisSetzen(m_cmdFolgelohnartenAbbrechen, QString());
    for (OrvTextBox* feld : {m_txtFolgelohnart, m_txtAnzahlMonate, m_txtProzentsatz}) {
        basNET::FilterEinhaengen(feld);
        connect(feld, &OrvTextBox::GotFocus, this, [feld] { basEingabe::FeldMarkieren(feld->Text1()); });
    }
    connect(m_txtFolgelohnart, &OrvTextBox::Change, this, [this] {
        if (Feldwert::Text(m_txtFolgelohnart) == QString())
            m_lblBezeichnungFolgelohnart->setText(QString());
        folgeKnoepfeAktualisieren();
    });
    // A number no follow-up pay type can have is refused by the window's check, also before
    // "Zusammenstellen" reads it where the clerk has not left the field: it stands as typed, marked.
    Fensterpruefung::Verbinden(m_txtFolgelohnart, [this]() -> std::optional<Fensterpruefung::Befund> {
        const auto nummer = Feldwert::Ganzzahl(m_txtFolgelohnart);
        const auto meldung = nummer ? NummerPruefen(int(*nummer)) : std::nullopt;
        if (!meldung)
            return std::nullopt;
        m_lblBezeichnungFolgelohnart->setText(QString());
        return Fensterpruefung::Befund{.text = meldung->text, .stil = meldung->stil};
    });
    connect(m_txtFolgelohnart, &OrvTextBox::LostFocus, this, &frmLohnarten::folgeNummerVerlassen);
    connect(m_txtAnzahlMonate, &OrvTextBox::Change, this, &frmLohnarten::folgeKnoepfeAktualisieren);
    connect(m_txtProzentsatz, &OrvTextBox::LostFocus, this, &frmLohnarten::prozentsatzVerlassen);
    connect(m_fgrFolgelohnarten, &vb::FlexGrid::DblClick, this, &frmLohnarten::folgeUebersichtGewaehlt);
    connect(m_fgrLA, &vb::FlexGrid::Click, this, &frmLohnarten::laZeileGewaehlt);
    for (int i = 0; i < 6; ++i)
        connect(m_optBerechnungsart[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            // A method empties and greys the percentage: not one the clerk typed and its field refuses.
            if (!m_optionAn || Feldwert::KlickPruefen(m_optBerechnungsart[size_t(i)], {m_txtProzentsatz}))
                methodeGewaehlt(i);
        });
    connect(m_cmdZusammenstellen, &QPushButton::clicked, this, &frmLohnarten::Zusammenstellen);
    connect(m_cmdSpeichernFolgelohnart, &QPushButton::clicked, this, &frmLohnarten::FolgelohnartSpeichern);
    connect(m_cmdFolgelohnartenAbbrechen, &QPushButton::clicked, this, &frmLohnarten::FolgelohnartenZuruecksetzen);
    connect(m_cmdLoeschenFolgelohnart, &QPushButton::clicked, this, &frmLohnarten::FolgelohnartLoeschen);
}

void frmLohnarten::FolgelohnartenUebersichtFuellen()
{
    basScrolllisten::ListeVorbereiten(m_fgrFolgelohnarten, -1);
    for (const Uebersichtszeile& z : Uebersicht())
        m_fgrFolgelohnarten->AddItem(QString::number(z.nummer) + u'\t' + z.name + u'\t');
    basScrolllisten::ListeAbschliessen(m_fgrFolgelohnarten, 1);
}

void frmLohnarten::folgeKnoepfeAktualisieren()
{
    // While the number or the months refuse their text, the buttons stay as they were.
    const auto nummer = Feldwert::Ganzzahl(m_txtFolgelohnart);
    const auto monate = Feldwert::Ganzzahl(m_txtAnzahlMonate);
    if (!nummer || !monate)
        return;
    m_cmdZusammenstellen->setEnabled(false);
    m_cmdLoeschenFolgelohnart->setEnabled(false);
    m_fraZusammenstellen->setEnabled(false);
    const int n = int(*nummer);
    const int m = int(*monate);
    if (n != 0 && m != 0 && !lohnartName(n).isEmpty()) {
        m_cmdZusammenstellen->setEnabled(true);
        m_cmdLoeschenFolgelohnart->setEnabled(IstDefinition(definitionVon(n)));
    }
}

void frmLohnarten::folgeNummerVerlassen()
{
    const auto nummer = Feldwert::Ganzzahl(m_txtFolgelohnart);
    if (!nummer)
        return;
    const int n = int(*nummer);
    if (n == 0) {
        m_lblBezeichnungFolgelohnart->setText(QString());
        return;
    }
    // A number the window's check refused (its Validate) does not come here.
    if (NummerPruefen(n))
        return;
    m_lblBezeichnungFolgelohnart->setText(lohnartName(n));
    // Months the field refuses stay as typed.
    if (IstDefinition(definitionVon(n)) && Feldwert::Angenommen(m_txtAnzahlMonate))
        m_txtAnzahlMonate->setText(MonateAus(definitionVon(n)));
    folgeKnoepfeAktualisieren();
    if (m_cmdZusammenstellen->isEnabled())
        m_cmdZusammenstellen->setFocus();
}

void frmLohnarten::folgeUebersichtGewaehlt()
{
    const int n = basScrolllisten::SchluesselDerZeile(m_fgrFolgelohnarten);
    if (n == 0)
        return;
    // The row's number and months take the place of those typed: a text either field refuses is
    // named first and stays as typed, and nothing is loaded.
    if (!Feldwert::Pruefen({m_txtFolgelohnart, m_txtAnzahlMonate}))
        return;
    m_txtFolgelohnart->setText(QString::number(n));
    m_lblBezeichnungFolgelohnart->setText(m_fgrFolgelohnarten->TextMatrix(m_fgrFolgelohnarten->Row(), 1));
    const QString d = definitionVon(n);
    if (d.split(u'#').size() > 5) {
        m_txtAnzahlMonate->setText(MonateAus(d));
        m_chkStundensatz->setChecked(StundensatzAus(d));
    }
    folgeKnoepfeAktualisieren();
    m_cmdLoeschenFolgelohnart->setEnabled(true);
    if (m_cmdZusammenstellen->isEnabled())
        m_cmdZusammenstellen->setFocus();
}

void frmLohnarten::Zusammenstellen()
{
    // The number and the months as their fields take them, and no rate typed and refused is
    // dropped by the new composition; else the field says why.
    if (!Feldwert::Pruefen({m_txtFolgelohnart, m_txtAnzahlMonate, m_txtProzentsatz}))
        return;
    m_methoden.fill(0);
    m_prozente.fill(0);
    const int firma = gBetrieb == 0 ? 1 : gBetrieb;
    const int n = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtFolgelohnart), m_txtFolgelohnart));
    const int m = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtAnzahlMonate), m_txtAnzahlMonate));
    bool vorhanden = false;
    for (int r = 1; r < m_fgrFolgelohnarten->Rows(); ++r)
        vorhanden = vorhanden || int(vb::Val(m_fgrFolgelohnarten->TextMatrix(r, 0))) == n;
    if (!vorhanden)
        m_fgrFolgelohnarten->AddItem(QString::number(n) + u'\t' + lohnartName(n) + u'\t');
    for (const Bestandteil& b : Lesen(definitionVon(n)).bestandteile) {
        if (b.nummer < 1 || b.nummer > kHoechsteNummer)
            continue;
        m_methoden[size_t(b.nummer)] = b.methode;
        if (b.methode == P)
            m_prozente[size_t(b.nummer)] = b.prozent;
    }
    basScrolllisten::ListeVorbereiten(m_fgrLA, -1);
    for (const Kandidat& k : Kandidaten(n, gFirmenEinstellungen[size_t(firma)])) {
        const QString text = k.nummer > 0 && k.nummer <= kHoechsteNummer
                                 ? GelesenerMethodentext(k.nummer, m_methoden[size_t(k.nummer)], m_prozente[size_t(k.nummer)])
                                 : QString();
        m_fgrLA->AddItem(k.nummerText + u'\t' + k.name + u'\t' + text + u'\t');
    }
    basScrolllisten::ListeAbschliessen(m_fgrLA, 1);
    m_laZeile = 0;
    m_fgrLA->setEnabled(true);
    m_fraZusammenstellen->setEnabled(true);
    m_fraUebersicht->setEnabled(false);
    m_cmdSpeichernFolgelohnart->setEnabled(true);
    m_cmdFolgelohnartenAbbrechen->setEnabled(true);
    const auto b = OptionenBeschriftungen(m);
    for (int i = 0; i < 3; ++i)
        m_optBerechnungsart[size_t(i)]->setText(b[size_t(i)]);
    zeileWaehlen(m_fgrLA, 1);
    laZeileGewaehlt();
    m_fgrLA->setFocus();
    // The composition as loaded: what the clerk chooses from here on is asked about before it goes.
    EingabestandFesthalten();
}

int frmLohnarten::laNummer() const
{
    const int r = m_fgrLA->Row();
    return r >= 1 && r < m_fgrLA->Rows() ? int(vb::Val(m_fgrLA->TextMatrix(r, 0))) : 0;
}

void frmLohnarten::optionenAbwaehlen()
{
    for (QRadioButton* o : m_optBerechnungsart)
        o->setAutoExclusive(false);
    for (QRadioButton* o : m_optBerechnungsart)
        o->setChecked(false);
    for (QRadioButton* o : m_optBerechnungsart)
        o->setAutoExclusive(true);
}

void frmLohnarten::laZeileGewaehlt()
{
    // The rate of the row shown and the months decide what the row offers: while one of them
    // refuses its text, the field says why and the list goes back to the row the rate belongs to.
    if (!Feldwert::Pruefen({m_txtProzentsatz, m_txtAnzahlMonate})) {
        zeileWaehlen(m_fgrLA, m_laZeile);
        return;
    }
    m_laZeile = m_fgrLA->Row();
    m_optionAn = false;
    m_txtProzentsatz->setText(QString());
    m_txtProzentsatz->setEnabledFeld(false);
    const int c = laNummer();
    const int m = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtAnzahlMonate), m_txtAnzahlMonate));
    if (c != 0 && c <= kHoechsteNummer) {
        if (m > 0)
            for (int i = 0; i < 3; ++i)
                m_optBerechnungsart[size_t(i)]->setEnabled(true);
        m_optBerechnungsart[3]->setEnabled(c != 61 && c != 62);
        m_optBerechnungsart[3]->setText(Option3Beschriftung(c));
        m_optBerechnungsart[4]->setEnabled(c >= 63 && c <= 69);
        if (c == 63 || c == 64)
            for (int i = 0; i < 3; ++i)
                m_optBerechnungsart[size_t(i)]->setEnabled(false);
        const uint8_t methode = m_methoden[size_t(c)];
        if (methode != Keine) {
            m_optBerechnungsart[size_t(methode - 1)]->setChecked(true);
            if (c >= 63) {
                m_txtProzentsatz->setText(m_prozente[size_t(c)] > 0 ? vb::Format(m_prozente[size_t(c)], QStringLiteral("#,##0.00"))
                                                                   : QString());
                m_txtProzentsatz->setEnabledFeld(true);
            }
        } else {
            m_optBerechnungsart[5]->setChecked(true);
        }
    }
    m_optionAn = true;
}

void frmLohnarten::methodeGewaehlt(int option)
{
    if (!m_optionAn)
        return;
    const int c = laNummer();
    if (c == 0 || c > kHoechsteNummer)
        return;
    m_txtProzentsatz->setText(QString());
    m_txtProzentsatz->setEnabledFeld(false);
    const uint8_t neu = option < 5 ? uint8_t(option + 1) : uint8_t(Keine);
    if (const auto meldung = MethodeWaehlen(m_methoden, neu)) {
        vb::MsgBox(*meldung, vb::vbCritical);
        m_optionAn = false;
        m_optBerechnungsart[5]->setChecked(true);
        m_optionAn = true;
        return;
    }
    m_methoden[size_t(c)] = neu;
    m_fgrLA->setTextMatrix(m_fgrLA->Row(), 2, GewaehlterMethodentext(c, option, m_prozente[size_t(c)] > 0));
    m_prozente[size_t(c)] = 0;
    if (option == 4)
        m_txtProzentsatz->setEnabledFeld(true);
}

void frmLohnarten::prozentsatzVerlassen()
{
    // A text the field does not take is neither reformatted into another rate nor stored.
    if (!Feldwert::Angenommen(m_txtProzentsatz))
        return;
    basEingabe::BetragsfeldFormatieren(m_txtProzentsatz->Text1());
    const double wert = Feldwert::Geprueft(Feldwert::Betrag(m_txtProzentsatz), m_txtProzentsatz);
    const int c = laNummer();
    if (wert <= 0 || c == 0 || c > kHoechsteNummer)
        return;
    m_prozente[size_t(c)] = wert;
    m_fgrLA->setTextMatrix(m_fgrLA->Row(), 2, ProzentMethodentext(c, wert));
}

bool frmLohnarten::FolgelohnartSpeichern()
{
    // Nothing is stored while a field holds a text it does not take (a rate typed and not yet left).
    for (OrvTextBox* f : {m_txtFolgelohnart, m_txtAnzahlMonate, m_txtProzentsatz})
        if (!Feldwert::Pruefen(f))
            return false;
    const int n = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtFolgelohnart), m_txtFolgelohnart));
    std::vector<Zeile> zeilen;
    for (int r = 1; r < m_fgrLA->Rows(); ++r) {
        if (m_fgrLA->TextMatrix(r, 2).isEmpty())
            continue;
        const int c = int(vb::Val(m_fgrLA->TextMatrix(r, 0)));
        if (c < 1 || c > kHoechsteNummer)
            continue;
        zeilen.push_back({c, m_methoden[size_t(c)], m_prozente[size_t(c)]});
    }
    const Zusammenstellung z = Folgelohnarten::Zusammenstellen(zeilen, m_txtAnzahlMonate->txtText(), m_chkStundensatz->isChecked());
    if (!z.text) {
        vb::MsgBox(z.fehler, vb::vbCritical);
        return false;
    }
    bool gespeichert = false;
    basFehler::Abgesichert(QStringLiteral("Lohnarten"), [&] { gespeichert = DefinitionSpeichern(n, *z.text); });
    if (gespeichert)
        FolgelohnartenZuruecksetzen();
    return gespeichert;
}

void frmLohnarten::FolgelohnartLoeschen()
{
    // Only the pay type the field took is deleted; the months and the rate, which the deletion
    // empties, are not written over while they refuse their text.
    if (!Feldwert::Pruefen({m_txtFolgelohnart, m_txtAnzahlMonate, m_txtProzentsatz}))
        return;
    const int n = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtFolgelohnart), m_txtFolgelohnart));
    bool geloescht = false;
    basFehler::Abgesichert(QStringLiteral("Lohnarten"), [&] { geloescht = DefinitionLoeschen(n); });
    if (!geloescht)
        return;
    FolgelohnartenUebersichtFuellen();
    m_cmdLoeschenFolgelohnart->setEnabled(false);
    FolgelohnartenZuruecksetzen();
}

void frmLohnarten::FolgelohnartenZuruecksetzen()
{
    m_fgrLA->setRows(1);
    m_fgrLA->setHighLight(vb::FlexGrid::flexHighlightNever);
    m_fraZusammenstellen->setEnabled(false);
    m_cmdSpeichernFolgelohnart->setEnabled(false);
    m_cmdFolgelohnartenAbbrechen->setEnabled(false);
    m_fraUebersicht->setEnabled(true);
    m_txtFolgelohnart->setText(QString());
    m_lblBezeichnungFolgelohnart->setText(QString());
    m_txtAnzahlMonate->setText(QString());
    m_cmdZusammenstellen->setEnabled(false);
    optionenAbwaehlen();
    for (QRadioButton* o : m_optBerechnungsart)
        o->setEnabled(true);
    m_txtProzentsatz->setText(QString());
    const auto grund = OptionenGrundbeschriftungen();
    for (int i = 0; i < 3; ++i)
        m_optBerechnungsart[size_t(i)]->setText(grund[size_t(i)]);
    m_txtFolgelohnart->setFocus();
    // Saved, deleted or given up: no composition is left to ask about.
    EingabestandFesthalten();
}

bool frmLohnarten::prozentsatzGetippt() const
{
    // The field shows the rate of its row (none for a method other than "nach Prozenten"); a text
    // it refuses, or a rate other than the row's, is typed and not yet taken.
    if (!Feldwert::Angenommen(m_txtProzentsatz))
        return true;
    const int c = laNummer();
    const double zeile = c >= 1 && c <= kHoechsteNummer ? m_prozente[size_t(c)] : 0.0;
    // An empty field names no rate: typed only where the row has one.
    const std::optional<double> satz = Feldwert::Betrag(m_txtProzentsatz);
    if (!satz)
        return std::abs(zeile) >= 0.005;
    return std::abs(*satz - zeile) >= 0.005;
}

bool frmLohnarten::EingabeGeaendert() const
{
    // The composition's rows carry each method chosen and each rate taken.
    return OrvFormular::EingabeGeaendert() || (m_fgrLA->Rows() > 1 && prozentsatzGetippt());
}

QString frmLohnarten::EingabeBeschreibung() const
{
    const auto n = Feldwert::Ganzzahl(m_txtFolgelohnart);
    return n && *n > 0 ? QStringLiteral("Die Zusammenstellung der Folgelohnart %1 ist noch nicht gespeichert.").arg(*n)
                       : QStringLiteral("Die Zusammenstellung der Folgelohnart ist noch nicht gespeichert.");
}

QString frmLohnarten::EingabeSpeichernFrage() const { return QStringLiteral("Soll sie gespeichert werden?"); }

bool frmLohnarten::EingabeSpeichern()
{
    // A rate typed and not left is taken into its row first, as leaving the field for "S&peichern" does.
    prozentsatzVerlassen();
    return FolgelohnartSpeichern();
}

void frmLohnarten::EingabeVerwerfen() { FolgelohnartenZuruecksetzen(); }

QWidget* frmLohnarten::EingabeVerweigertesFeld() const
{
    return m_fgrLA->Rows() > 1 && !Feldwert::Angenommen(m_txtProzentsatz) ? m_txtProzentsatz : nullptr;
}
