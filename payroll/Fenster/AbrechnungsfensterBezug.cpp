// The pay entry of the payroll run window on its first two pages: month pay, days and "nur SZ
// abrechnen", the nine hour lines with their preview sums, partial pay and overtime, the lines of
// the firm's own pay types with the entry panel, the deductions with their checks and the
// messages to the employee. The window shows and collects; the rules are AbrechnungBezug and
// Lohnartenzeilen.
#include "payroll/Fenster/frmAbrechnung.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/Verweigerungsmelder.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basLohn.h"
#include "payroll/AbrechnungBezug.h"
#include "payroll/Lohnartenzeilen.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabWidget>

using AbrechnungBezug::Eigenschaft;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The hour lines with a preview sum: count, rate, sum label, and whether the line prices the
// bad-weather difference as well.
struct Stundenzeilenfelder {
    const char* anzahl;
    const char* satz;
    const char* summe;
    bool schlechtwetter;
};
const Stundenzeilenfelder kStundenzeilen[] = {
    {"txtNormalstunden", "txtBetragNormalstunden", "lblSummeNormalstunden", false},
    {"txtUrlaubsentgelt", "txtBetragUrlaubsentgelt", "lblSummeUrlaubsentgelt", false},
    {"txtKrankheit", "txtBetragKrankheit", "lblSummeKrankheit", false},
    {"txtUnfall", "txtBetragUnfall", "lblSummeUnfall", false},
    {"txtArztBehörden", "txtBetragArztBehörden", "lblSummeArztBehörden", false},
    {"txtSchlechtwetter", "txtBetragSchlechtwetter", "lblSummeSchlechtwetter", true},
    {"txtZeitausgleichVerrechnen", "txtBetragZeitausgleichVerrechnen", "lblSummeZeitausgleichVerrechnen", false},
    {"txtTeilentgelt50Pflichtig", "txtBetragTeilentgelt50Pflichtig", "lblSummeTeilentgelt50pflichtig", false},
};

// The count fields "nur SZ abrechnen" empties: the first eight hour lines, not partial pay.
const char* const kStundenAnzahl[] = {"txtNormalstunden", "txtUrlaubsentgelt", "txtKrankheit", "txtUnfall", "txtArztBehörden",
                                      "txtSchlechtwetter", "txtDiffSchlechtwetter", "txtZeitausgleichVerrechnen"};

// The fields of these pages whose value is rewritten as an amount when they are left.
const char* const kBetragsfelder[] = {
    "txtGehalt", "txtStundenlohn", "txtAnzahlStunden",
    "txtNormalstunden", "txtBetragNormalstunden", "txtUrlaubsentgelt", "txtBetragUrlaubsentgelt", "txtKrankheit", "txtBetragKrankheit",
    "txtUnfall", "txtBetragUnfall", "txtArztBehörden", "txtBetragArztBehörden", "txtSchlechtwetter", "txtBetragSchlechtwetter",
    "txtDiffSchlechtwetter", "txtBetragDiffSchlechtwetter", "txtZeitausgleichVerrechnen", "txtBetragZeitausgleichVerrechnen",
    "txtTeilentgelt50Pflichtig", "txtBetragTeilentgelt50Pflichtig", "txtTeilentgeltAngestelltePfl", "txtTeilentgeltAngestellteFrei",
    "txtÜb50", "txtÜb100pfl", "txtÜb100frei", "txtÜb200pfl", "txtÜb200frei", "txtÜbSonstige",
    "txtÜberstundenpauschalePflichtig", "txtÜberstundenpauschaleFrei", "txtMehrarbeit", "txtMehrarbeitTZ",
    "txtGewerkschaft", "txtBRU", "txtKrankenscheingebühren", "txtMitarbeitervorsorgebeitrag"};

// The sum labels of the hour lines, read into the run and shown from it.
struct Textbindung {
    const char* name;
    QString LohnlaufEingaben::*feld;
};
const Textbindung kSummen[] = {
    {"lblSummeNormalstunden", &LohnlaufEingaben::lblSummeNormalstunden},
    {"lblSummeUrlaubsentgelt", &LohnlaufEingaben::lblSummeUrlaubsentgelt},
    {"lblSummeKrankheit", &LohnlaufEingaben::lblSummeKrankheit},
    {"lblSummeUnfall", &LohnlaufEingaben::lblSummeUnfall},
    {"lblSummeArztBehörden", &LohnlaufEingaben::lblSummeArztBehoerden},
    {"lblSummeSchlechtwetter", &LohnlaufEingaben::lblSummeSchlechtwetter},
    {"lblSummeDiffSchlechtwetter", &LohnlaufEingaben::lblSummeDiffSchlechtwetter},
    {"lblSummeZeitausgleichVerrechnen", &LohnlaufEingaben::lblSummeZeitausgleichVerrechnen},
    {"lblSummeTeilentgelt50pflichtig", &LohnlaufEingaben::lblSummeTeilentgelt50pflichtig},
};

// A field reached by Tab or only by a click.
void tabstopp(OrvTextBox* f, bool an)
{
    const Qt::FocusPolicy p = an ? Qt::StrongFocus : Qt::ClickFocus;
    f->setFocusPolicy(p);
    f->Text1()->setFocusPolicy(p);
}

// The grid's current row as a line of the panel: the header row counts as the first line.
int aktuelleZeile(vb::FlexGrid* g)
{
    if (g->Row() < Lohnartenzeilen::ErsteZeile && g->Rows() > Lohnartenzeilen::ErsteZeile)
        g->setRow(Lohnartenzeilen::ErsteZeile);
    return g->Row();
}

void setzeText(OrvTextBox* f, const QString& text)
{
    if (f && f->Text() != text)
        f->setText(text);
}

} // namespace

// ---- Binding -----------------------------------------------------------------------------

void frmAbrechnung::bezugLesen()
{
    for (const Textbindung& b : kSummen)
        if (auto* l = findChild<QLabel*>(U(b.name)))
            z.*(b.feld) = l->text();
    lohnartenLesen();
}

void frmAbrechnung::bezugZeigen()
{
    for (const Textbindung& b : kSummen)
        if (auto* l = findChild<QLabel*>(U(b.name)); l && l->text() != z.*(b.feld))
            l->setText(z.*(b.feld));
}

void frmAbrechnung::lohnartenLesen()
{
    for (int r = 0; r <= Lohnartenzeilen::Summenzeile && r < fgrLohnarten->Rows(); ++r) {
        LohnartenZeile& zeile = z.fgrLohnarten[size_t(r)];
        zeile.Nummer = fgrLohnarten->TextMatrix(r, 0);
        zeile.Bezeichnung = fgrLohnarten->TextMatrix(r, 1);
        zeile.Menge = fgrLohnarten->TextMatrix(r, 2);
        zeile.Satz = fgrLohnarten->TextMatrix(r, 3);
        zeile.Betrag = fgrLohnarten->TextMatrix(r, 4);
    }
}

void frmAbrechnung::lohnartenZeigen()
{
    for (int r = 1; r <= Lohnartenzeilen::Summenzeile && r < fgrLohnarten->Rows(); ++r) {
        const LohnartenZeile& zeile = z.fgrLohnarten[size_t(r)];
        const QString spalten[] = {zeile.Nummer, zeile.Bezeichnung, zeile.Menge, zeile.Satz, zeile.Betrag};
        for (int c = 0; c < 5; ++c)
            if (fgrLohnarten->TextMatrix(r, c) != spalten[c])
                fgrLohnarten->setTextMatrix(r, c, spalten[c]);
    }
}

// ---- Hours -------------------------------------------------------------------------------

void frmAbrechnung::StundenzeileBerechnen(OrvTextBox* anzahl, OrvTextBox* satz, QLabel* summe, bool schlechtwetter)
{
    if (z.mEreignisseAktiv == 0)
        return;
    // A count or rate its field refuses (above its limit, a refused key) is no figure of the line:
    // the sum waits, and nothing is emptied for a product of it.
    if (!Feldwert::Angenommen(anzahl) || !Feldwert::Angenommen(satz)) {
        summe->setText(QString());
        return;
    }
    const AbrechnungBezug::Stundenzeile e = AbrechnungBezug::StundenzeileBerechnen(anzahl->Text(), satz->Text(), z.mRegeln);
    summe->setText(e.summe);
    // Emptying the rate computes the line once more, with rate 0.
    if (e.satzLeeren)
        satz->setText(QString());
    if (schlechtwetter) {
        const AbrechnungBezug::Schlechtwetterdifferenz d = AbrechnungBezug::SchlechtwetterDifferenz(
            findChild<OrvTextBox*>(QStringLiteral("txtBetragSchlechtwetter"))->Text(),
            findChild<OrvTextBox*>(QStringLiteral("txtSchlechtwetter"))->Text(), z.mRegeln);
        findChild<OrvTextBox*>(QStringLiteral("txtBetragDiffSchlechtwetter"))->setText(d.satz);
        findChild<QLabel*>(QStringLiteral("lblSummeDiffSchlechtwetter"))->setText(d.summe);
    }
    tabstopp(satz, e.satzInTabfolge);
}

void frmAbrechnung::StundensummenLeeren()
{
    for (const Textbindung& b : kSummen)
        if (auto* l = findChild<QLabel*>(U(b.name)))
            l->setText(QString());
}

namespace {
// The kind of an SV group (gSVGruppeArt), 0 for none.
int svGruppeArt(int gruppe) { return gruppe >= 0 && gruppe < int(gSVGruppeArt.size()) ? gSVGruppeArt[size_t(gruppe)] : 0; }

void anwenden(QWidget* fenster, const AbrechnungBezug::Einstellungen& e)
{
    for (const AbrechnungBezug::Einstellung& x : e)
        if (auto* w = fenster->findChild<QWidget*>(x.steuerelement)) {
            if (x.eigenschaft == Eigenschaft::Aktiv)
                w->setEnabled(x.wert);
            else
                w->setVisible(x.wert);
        }
}
} // namespace

void frmAbrechnung::StundenfelderFreigeben(bool aus)
{
    anwenden(this, AbrechnungBezug::StundenfelderFreigeben(aus, svGruppeArt(z.Monat().SVGruppe), z.Monat().Beschaeftigungsart));
}

void frmAbrechnung::UeberstundenfelderFreigeben(bool& freigeben, bool& aus)
{
    anwenden(this, AbrechnungBezug::UeberstundenfelderFreigeben(freigeben, aus, z.mEinstellung20, DNBeschaeftigungsart(z.mDNNummer),
                                                                z.mSonstigeUeberstunden));
}

void frmAbrechnung::UeberstundenTextErstellen()
{
    EingabenLesen();
    setzeText(findChild<OrvTextBox*>(U("txtMitteilungenÜbStdMehrarbeit")), AbrechnungBezug::UeberstundenTextErstellen(z));
}

// ---- "nur SZ abrechnen" ----------------------------------------------------------------------

void frmAbrechnung::chkUmfang_Click()
{
    if (z.mEreignisseAktiv == 0) {
        setzeAktiv(QStringLiteral("fraLohnarten"), true);
        return;
    }
    auto* kaestchen = findChild<QCheckBox*>(QStringLiteral("chkUmfang"));
    const bool nurSZ = kaestchen->isChecked();
    // The box empties, closes or hides these fields: while one of them does not take its text, the
    // click is undone and the field named, so that nothing the clerk typed is written over or put
    // out of reach (the run would then refuse for a field nobody can mend).
    std::vector<QWidget*> felder;
    const auto dazu = [&felder](QWidget* w) {
        if (!w)
            return;
        if (qobject_cast<OrvTextBox*>(w)) {
            felder.push_back(w);
            return;
        }
        for (OrvTextBox* f : w->findChildren<OrvTextBox*>())
            felder.push_back(f);
    };
    if (nurSZ) {
        for (const char* f : {"txtGehalt", "txtNachzahlungenVergleichssummen", "txtAuslandstätigkeitBis1Monat",
                              "txtAuslandstätigkeitÜber1Monat", "txtPar3Abs15", "txtÜbrigePar3", "txtSZAuslandstätigkeit",
                              "txtSZAnteilInsolvenz", "txtALVRückverrechnung2007"})
            dazu(steuerelement(U(f)));
        for (const char* f : kStundenAnzahl)
            dazu(steuerelement(U(f)));
        for (int i = 0; i <= 5; ++i)
            dazu(steuerelement(Arrayname(QStringLiteral("txtEinbehalte"), i)));
    }
    for (const char* f : {"txtMehrarbeit", "txtBRU", "txtGewerkschaft", "txtMehrarbeitTZ", "txtKrankenscheingebühren",
                          "txtUnbezahlterUrlaub", "txtEcardGebühren", "txtUrlaubsablöse", "txtEinmaligePrämie", "fraLohnarten"})
        dazu(steuerelement(U(f)));
    dazu(steuerelement(Arrayname(QStringLiteral("txtSVEinbehalten"), 0)));
    dazu(tabAbr->widget(1));
    dazu(tabAbr->widget(3));
    {
        bool freigeben = false;
        bool aus = true;
        AbrechnungBezug::Einstellungen e =
            AbrechnungBezug::StundenfelderFreigeben(true, svGruppeArt(z.Monat().SVGruppe), z.Monat().Beschaeftigungsart);
        for (const AbrechnungBezug::Einstellung& x : AbrechnungBezug::UeberstundenfelderFreigeben(
                 freigeben, aus, z.mEinstellung20, DNBeschaeftigungsart(z.mDNNummer), z.mSonstigeUeberstunden))
            e.push_back(x);
        for (const AbrechnungBezug::Einstellung& x : e)
            if (!x.wert)
                dazu(steuerelement(x.steuerelement));
    }
    for (QWidget* f : felder)
        if (!Feldwert::KlickPruefen(kaestchen, {f}))
            return;
    auto leeren = [this](const QString& name) {
        if (auto* f = findChild<OrvTextBox*>(name))
            f->setText(QString());
    };
    if (nurSZ) {
        for (const char* f : {"txtGehalt", "txtNachzahlungenVergleichssummen", "txtAuslandstätigkeitBis1Monat",
                              "txtAuslandstätigkeitÜber1Monat", "txtPar3Abs15", "txtÜbrigePar3", "txtSZAuslandstätigkeit"})
            leeren(U(f));
        for (const char* f : kStundenAnzahl)
            leeren(U(f));
        StundensummenLeeren();
        for (const char* f : {"txtUrlaubsablöse", "txtEinmaligePrämie"})
            leeren(U(f));
        for (int i = 0; i <= 5; ++i)
            leeren(Arrayname(QStringLiteral("txtEinbehalte"), i));
        leeren(QStringLiteral("txtSZAnteilInsolvenz"));
        z.mExekutionVorher = 0;
        leeren(U("txtALVRückverrechnung2007"));
    }
    leeren(QStringLiteral("txtMehrarbeit"));
    z.Monat().StundenMehrarbeit = 0;
    for (const char* f : {"txtBRU", "txtGewerkschaft", "txtMehrarbeitTZ"})
        leeren(U(f));
    z.Monat().StundenTZMehrarbeit = 0;
    for (const char* f : {"txtKrankenscheingebühren", "txtUnbezahlterUrlaub"})
        leeren(U(f));
    leeren(Arrayname(QStringLiteral("txtSVEinbehalten"), 0));
    tabAbr->setTabEnabled(1, false);
    tabAbr->setTabEnabled(3, false);
    leeren(U("txtEcardGebühren"));
    StundenfelderFreigeben(true);
    bool freigeben = false;
    bool aus = true;
    UeberstundenfelderFreigeben(freigeben, aus);
    setzeAktiv(QStringLiteral("fraLohnarten"), false);
    if (nurSZ) {
        seiteWaehlen(2);
        // The page change names a field that refuses its text in a box and puts the focus there:
        // the focus stays in that field, not in the holiday bonus.
        if (!Feldwert::ErstesVerweigertes(this))
            fokus(QStringLiteral("txtUZ"));
    }
    setzeAktiv(U("txtUrlaubsablöse"), false);
    setzeAktiv(U("txtEinmaligePrämie"), false);
    setzeAktiv(QStringLiteral("txtAkontoSZ"), true);
    setzeAktiv(QStringLiteral("lblAkontoSZ"), true);
    if (!nurSZ) {
        seiteWaehlen(0);
        // The employee stays loaded with the fields as the box left them (a new load restores
        // them): the name field's focus starts no next employee.
        txtZuname->setFocus();
    }
}

// ---- Pay-type lines --------------------------------------------------------------------------

namespace {

Lohnartenzeilen::Eingabezeile panelLesen(const frmAbrechnung& f)
{
    Lohnartenzeilen::Eingabezeile p;
    p.Lohnart = f.findChild<OrvTextBox*>(QStringLiteral("txtLohnart"))->Text();
    p.Bezeichnung = f.findChild<OrvTextBox*>(QStringLiteral("txtBezeichnung"))->Text();
    p.Menge = f.findChild<OrvTextBox*>(QStringLiteral("txtMenge"))->Text();
    auto* preis = f.findChild<OrvTextBox*>(QStringLiteral("txtEPreis"));
    p.EPreis = preis->Text();
    p.EPreisAktiv = preis->isEnabled();
    p.Summe = f.findChild<OrvTextBox*>(QStringLiteral("txtSumme"))->txtText();
    return p;
}

// Whether the entry line's number, quantity and price fields take their texts: a line one of them
// refuses is no line yet, so it goes into no row and no sum, and no other row replaces it in the
// panel (that would put the typed text away unseen).
bool panelAngenommen(const frmAbrechnung& f)
{
    for (const char* name : {"txtLohnart", "txtMenge", "txtEPreis"})
        if (!Feldwert::Angenommen(f.findChild<OrvTextBox*>(QString::fromLatin1(name))))
            return false;
    return true;
}

void panelZeigen(frmAbrechnung& f, const Lohnartenzeilen::Eingabezeile& p)
{
    setzeText(f.findChild<OrvTextBox*>(QStringLiteral("txtLohnart")), p.Lohnart);
    setzeText(f.findChild<OrvTextBox*>(QStringLiteral("txtBezeichnung")), p.Bezeichnung);
    setzeText(f.findChild<OrvTextBox*>(QStringLiteral("txtMenge")), p.Menge);
    setzeText(f.findChild<OrvTextBox*>(QStringLiteral("txtEPreis")), p.EPreis);
    // The sum keeps its leading blank.
    auto* summe = f.findChild<OrvTextBox*>(QStringLiteral("txtSumme"));
    if (summe->txtText() != p.Summe)
        summe->Text1()->setText(p.Summe);
    f.findChild<OrvTextBox*>(QStringLiteral("txtEPreis"))->setEnabled(p.EPreisAktiv);
}

} // namespace

void frmAbrechnung::LohnartSummeBerechnen()
{
    if (!panelAngenommen(*this))
        return;
    lohnartenLesen();
    Lohnartenzeilen::Eingabezeile p = panelLesen(*this);
    Lohnartenzeilen::LohnartSummeBerechnen(z, p, aktuelleZeile(fgrLohnarten));
    m_lohnartPanelFuellen = true;
    panelZeigen(*this, p);
    m_lohnartPanelFuellen = false;
    lohnartenZeigen();
}

void frmAbrechnung::LohnartenzeileUebertragen(int richtung, bool ohneFokus)
{
    if (!panelAngenommen(*this))
        return;
    lohnartenLesen();
    Lohnartenzeilen::Eingabezeile p = panelLesen(*this);
    int zeile = aktuelleZeile(fgrLohnarten);
    Lohnartenzeilen::LohnartenzeileUebertragen(z, p, zeile, richtung);
    lohnartenZeigen();
    fgrLohnarten->setRow(zeile);
    // The panel's fields have no caption of their own: a message about one of them names its
    // column and the line it stands for ("Menge in Zeile 3").
    for (const auto& [name, spalte] : {std::pair{"txtLohnart", "Lohnart"}, std::pair{"txtBezeichnung", "Bezeichnung"},
                                       std::pair{"txtMenge", "Menge"}, std::pair{"txtEPreis", "E-Preis"}, std::pair{"txtSumme", "Summe"}})
        if (auto* feld = findChild<OrvTextBox*>(U(name)))
            Feldwert::NameSetzen(feld, U(spalte) + QStringLiteral(" in Zeile ") + QString::number(zeile));
    m_lohnartPanelFuellen = true;
    panelZeigen(*this, p);
    m_lohnartPanelFuellen = false;
    if (ohneFokus || liegtIn(QApplication::focusWidget(), steuerelement(QStringLiteral("txtNormalstunden"))))
        return;
    auto* ziel = findChild<OrvTextBox*>(Lohnartenzeilen::LohnartNummer(p.Lohnart) > 0 ? QStringLiteral("txtMenge")
                                                                                        : QStringLiteral("txtLohnart"));
    basEingabe::FeldMarkieren(ziel->Text1());
    ziel->setFocus();
}

void frmAbrechnung::fgrLohnarten_Click()
{
    // Another row chosen while the entry line refuses a text: the line says why and stays.
    if (!Feldwert::Pruefen({steuerelement(QStringLiteral("txtLohnart")), steuerelement(QStringLiteral("txtMenge")),
                            steuerelement(QStringLiteral("txtEPreis"))}))
        return;
    setzeSichtbar(QStringLiteral("pic"), true);
    LohnartenzeileUebertragen(0, false);
}

void frmAbrechnung::lohnartenlisteFuellen()
{
    auto* liste = findChild<vb::FlexGrid*>(QStringLiteral("fgrLohnart"));
    if (!liste)
        return;
    basScrolllisten::ListeVorbereiten(liste, -1);
    for (int n = 1; n <= Lohnartenzeilen::HoechsteLohnart; ++n) {
        const QString name = Lohnartenzeilen::LohnartBezeichnung(n);
        if (!name.isEmpty()) {
            liste->AddItem(QStringLiteral("%1\t%2").arg(n, 2, 10, QLatin1Char('0')).arg(name));
            liste->setRowData(liste->Rows() - 1, n);
        }
    }
    basScrolllisten::ListeAbschliessen(liste, 0);
    liste->setVisible(false);
    liste->raise();
    // The entry panel shows again with the next employee's lines.
    setzeSichtbar(QStringLiteral("pic"), false);
}

void frmAbrechnung::LohnartAusListeUebernehmen()
{
    auto* liste = findChild<vb::FlexGrid*>(QStringLiteral("fgrLohnart"));
    const int n = liste ? basScrolllisten::SchluesselDerZeile(liste) : 0;
    findChild<OrvTextBox*>(QStringLiteral("txtLohnart"))->setText(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
}

// ---- Reset -------------------------------------------------------------------------------

void frmAbrechnung::bezugZuruecksetzen()
{
    StundensummenLeeren();
    bool freigeben = false;
    bool aus = true;
    UeberstundenfelderFreigeben(freigeben, aus);
    lohnartenLesen();
}

// ---- Handlers ----------------------------------------------------------------------------

void frmAbrechnung::bezugVerbinden()
{
    auto feld = [this](const char* name) { return findChild<OrvTextBox*>(U(name)); };
    auto listeVerbergen = [this] { setzeSichtbar(QStringLiteral("fgrLohnart"), false); };

    // Leave: the value rewritten as an amount, 0 as an empty text.
    for (const char* name : kBetragsfelder)
        if (OrvTextBox* f = feld(name))
            connect(f, &OrvTextBox::LostFocus, this, [f] { basEingabe::BetragsfeldFormatieren(f->Text1()); });
    for (int i = 0; i <= 5; ++i)
        if (auto* f = Arrayelement<OrvTextBox>(this, QStringLiteral("txtEinbehalte"), i))
            connect(f, &OrvTextBox::LostFocus, this, [f] { basEingabe::BetragsfeldFormatieren(f->Text1()); });

    // Month pay and days.
    // The month pay follows the hours and the hourly wage. A wage typed while the hours are closed
    // (an employee paid by the month) leaves the typed month pay alone.
    for (const char* name : {"txtAnzahlStunden", "txtStundenlohn"})
        connect(feld(name), &OrvTextBox::Change, this, [this, feld] {
            OrvTextBox* stunden = feld("txtAnzahlStunden");
            OrvTextBox* lohn = feld("txtStundenlohn");
            OrvTextBox* gehalt = feld("txtGehalt");
            if (z.mEreignisseAktiv != 1 || !stunden->isEnabled())
                return;
            // Hours or a wage their field refuses make no month pay: the month pay stays as it was
            // until they are taken, and a refused month pay keeps what was typed.
            if (!Feldwert::Angenommen(stunden) || !Feldwert::Angenommen(lohn) || !Feldwert::Angenommen(gehalt))
                return;
            gehalt->setText(AbrechnungBezug::MonatsbezugAusStunden(lohn->Text(), stunden->Text()));
        });
    OrvTextBox* tage = feld("txtTage");
    connect(tage, &OrvTextBox::GotFocus, this, [this] { tabAbr->setTabEnabled(4, false); });
    connect(tage, &OrvTextBox::Validate, this, [tage](bool& cancel) {
        if (!AbrechnungBezug::TageZulaessig(tage->Text()))
            cancel = true;
    });
    connect(tage, &OrvTextBox::LostFocus, this, [this, tage] {
        tabAbr->setTabEnabled(4, true);
        tage->setText(AbrechnungBezug::TageUebernehmen(z, tage->Text()));
    });
    connect(findChild<QCheckBox*>(QStringLiteral("chkUmfang")), &QCheckBox::toggled, this, [this] { chkUmfang_Click(); });

    // Hour lines.
    for (const Stundenzeilenfelder& s : kStundenzeilen) {
        OrvTextBox* anzahl = feld(s.anzahl);
        OrvTextBox* satz = feld(s.satz);
        auto* summe = findChild<QLabel*>(U(s.summe));
        const bool sw = s.schlechtwetter;
        auto zeile = [this, anzahl, satz, summe, sw] { StundenzeileBerechnen(anzahl, satz, summe, sw); };
        connect(anzahl, &OrvTextBox::Change, this, zeile);
        connect(satz, &OrvTextBox::Change, this, zeile);
        // A refused key changes no text: the sum computed before it ("17" of "17O") goes.
        connect(Verweigerungsmelder::Von(anzahl), &Verweigerungsmelder::Geaendert, this, zeile);
        connect(Verweigerungsmelder::Von(satz), &Verweigerungsmelder::Geaendert, this, zeile);
    }
    for (const char* name : {"txtNormalstunden", "txtBetragNormalstunden", "txtÜb50"})
        connect(feld(name), &OrvTextBox::GotFocus, this, listeVerbergen);

    // Partial pay: the worker's days with an amount of partial pay, the clerk's with their amount.
    OrvTextBox* teilentgelt = feld("txtTeilentgelt50Pflichtig");
    connect(teilentgelt, &OrvTextBox::Change, this, [this, teilentgelt, feld] {
        // An amount the field refuses opens and empties nothing: the days stay as they were.
        const std::optional<double> betrag = Feldwert::Betrag(teilentgelt);
        if (!betrag)
            return;
        const bool an = *betrag > 0;
        setzeAktiv(QStringLiteral("txtTageTeilentgeltArbeiter"), an);
        setzeAktiv(QStringLiteral("lblTageTeilentgeltArbeiter"), an);
        // Days the field does not take stay as typed.
        if (OrvTextBox* tage = feld("txtTageTeilentgeltArbeiter"); !an && Feldwert::Angenommen(tage))
            tage->setText(QString());
    });
    connect(teilentgelt, &OrvTextBox::Validate, this, [teilentgelt](bool& cancel) {
        // A text the field refuses is the field's own refusal: nothing more to judge.
        const std::optional<double> betrag = Feldwert::Betrag(teilentgelt);
        if (betrag && *betrag < 0)
            cancel = true;
    });
    const std::pair<const char*, const char*> angestellte[] = {{"txtTeilentgeltAngestelltePfl", "txtTageTeilentgeltAngPfl"},
                                                             {"txtTeilentgeltAngestellteFrei", "txtTageTeilentgeltAngFrei"}};
    for (const auto& [betrag, tageFeld] : angestellte) {
        OrvTextBox* b = feld(betrag);
        OrvTextBox* t = feld(tageFeld);
        // An amount the field does not take opens or closes nothing.
        connect(b, &OrvTextBox::Change, this, [b, t] {
            if (const std::optional<QString> text = Feldwert::Text(b))
                t->setEnabled(!text->isEmpty());
        });
    }

    // Other overtime: its check box only with hours.
    OrvTextBox* sonstige = feld("txtÜbSonstige");
    connect(sonstige, &OrvTextBox::Change, this, [this, sonstige] {
        // Hours the field refuses change nothing: the check box stays as it was.
        const std::optional<double> stunden = Feldwert::Betrag(sonstige);
        if (!stunden)
            return;
        auto* c = findChild<QCheckBox*>(U("chkSonstigeÜberstunden"));
        if (*stunden == 0) {
            c->setChecked(false);
            c->setEnabled(false);
        } else {
            c->setEnabled(true);
        }
    });

    // The pay-type panel.
    OrvTextBox* lohnart = feld("txtLohnart");
    OrvTextBox* menge = feld("txtMenge");
    OrvTextBox* preis = feld("txtEPreis");
    connect(lohnart, &OrvTextBox::Change, this, [this, lohnart, feld] {
        if (m_lohnartPanelFuellen)
            return;
        // A number the field refuses names no pay type: the name stays empty until it is taken.
        setzeText(feld("txtBezeichnung"),
                  Feldwert::Angenommen(lohnart)
                      ? Lohnartenzeilen::LohnartBezeichnung(Lohnartenzeilen::LohnartNummer(lohnart->Text()))
                      : QString());
    });
    connect(lohnart, &OrvTextBox::Validate, this, [lohnart](bool& cancel) {
        if (!Lohnartenzeilen::LohnartZulaessig(lohnart->Text()))
            cancel = true;
    });
    connect(lohnart, &OrvTextBox::LostFocus, this, [this, lohnart, listeVerbergen] {
        setzeText(lohnart, Lohnartenzeilen::LohnartFormatieren(lohnart->Text()));
        if (!liegtIn(QApplication::focusWidget(), steuerelement(QStringLiteral("fgrLohnart"))))
            listeVerbergen();
    });
    connect(menge, &OrvTextBox::GotFocus, this, [this, lohnart, listeVerbergen] {
        // A number its field does not take names no pay type: no line is begun under it, the field
        // stays marked, and the calculation names it. The same for a quantity or price the focus
        // comes back to while it refuses.
        if (!Feldwert::Angenommen(lohnart) || !panelAngenommen(*this)) {
            listeVerbergen();
            return;
        }
        lohnartenLesen();
        Lohnartenzeilen::ZeilenkopfSchreiben(z, panelLesen(*this), aktuelleZeile(fgrLohnarten));
        lohnartenZeigen();
        listeVerbergen();
    });
    connect(preis, &OrvTextBox::GotFocus, this, listeVerbergen);
    for (OrvTextBox* f : {menge, preis}) {
        // A quantity or price its field refuses is no figure of the line: its sum and row stay as
        // they were until the field takes its text.
        connect(f, &OrvTextBox::Change, this, [this, menge, preis] {
            if (!m_lohnartPanelFuellen && Feldwert::Angenommen(menge) && Feldwert::Angenommen(preis))
                LohnartSummeBerechnen();
        });
        connect(f, &OrvTextBox::LostFocus, this, [this, f] {
            const int bereit = z.mEreignisseAktiv;
            z.mEreignisseAktiv = 0;
            basEingabe::BetragsfeldFormatieren(f->Text1());
            z.mEreignisseAktiv = bereit == 0 ? 0 : 1;
        });
    }
    connect(feld("txtSteuerung"), &OrvTextBox::GotFocus, this, [this, lohnart, menge, preis] {
        // The line goes into its row only whole: a quantity or price its field does not take is
        // named, and the line stays in the panel with the focus at that field.
        const std::optional<QString> nummer = Feldwert::Text(lohnart);
        if (nummer && !nummer->isEmpty() && Feldwert::Pruefen(menge) && Feldwert::Pruefen(preis))
            LohnartenzeileUebertragen(1, false);
    });
    connect(fgrLohnarten, &vb::FlexGrid::Click, this, [this] { fgrLohnarten_Click(); });

    // The pick list of the pay types, below the lines of the frame, hidden until F5 shows it.
    auto* liste = new vb::FlexGrid;
    liste->setObjectName(QStringLiteral("fgrLohnart"));
    liste->setCols(3);
    liste->setTextMatrix(0, 0, QStringLiteral("Nr."));
    liste->setTextMatrix(0, 1, QStringLiteral("Lohnart"));
    liste->setColWidth(0, 500);
    liste->setColWidth(1, 2800);
    if (auto* rahmen = findChild<QWidget*>(QStringLiteral("fraLohnarten")); rahmen && rahmen->layout()) {
        if (auto* raster = qobject_cast<QGridLayout*>(rahmen->layout()))
            raster->addWidget(liste, raster->rowCount(), 0, 1, std::max(1, raster->columnCount()));
        else
            rahmen->layout()->addWidget(liste);
    } else {
        liste->setParent(fgrLohnarten->parentWidget());
    }
    liste->setVisible(false);
    connect(txtZuname, &OrvTextBox::GotFocus, this, [this] { lohnartenlisteFuellen(); });
    connect(liste, &vb::FlexGrid::DblClick, this, [this, liste, menge] {
        LohnartAusListeUebernehmen();
        liste->setVisible(false);
        menge->setFocus();
    });
    connect(liste, &vb::FlexGrid::KeyDown, this, [this](int&, int) { LohnartAusListeUebernehmen(); });

    // Deductions: the automatic garnishment amount is not typed over.
    for (int i = 0; i <= 5; ++i) {
        auto* f = Arrayelement<OrvTextBox>(this, QStringLiteral("txtEinbehalte"), i);
        if (!f)
            continue;
        connect(f, &OrvTextBox::GotFocus, this, [this, f, i] {
            if (z.mExekution != 0 && i == 1)
                if (const std::optional<double> betrag = Feldwert::Betrag(f))
                    z.mEinbehaltAlt = *betrag;
        });
        connect(f, &OrvTextBox::Change, this, [this, f, i] {
            const bool getippt = liegtIn(QApplication::focusWidget(), f);
            if (!AbrechnungBezug::ExekutionAenderungAbweisen(tabAbr->currentIndex(), getippt, w.mExekutionGewarnt, i, z.mExekution))
                return;
            w.mExekutionGewarnt = 1;
            vb::MsgBox(U(AbrechnungBezug::kExekutionMeldung), vb::vbCritical);
            f->setText(basLohn::BetragFormatieren(z.mEinbehaltAlt));
        });
    }
    OrvTextBox* urlaub = feld("txtUnbezahlterUrlaub");
    connect(urlaub, &OrvTextBox::Validate, this, [this, urlaub](bool& cancel) {
        if (!AbrechnungBezug::UnbezahlterUrlaubZulaessig(z, urlaub->Text()))
            cancel = true;
    });
    connect(urlaub, &OrvTextBox::LostFocus, this, [urlaub] {
        basEingabe::BetragsfeldFormatieren(urlaub->Text1());
        // Only days the field took are told about; a refused text shows its own reason.
        if (const std::optional<double> tage = Feldwert::Betrag(urlaub); tage && *tage > 0)
            vb::MsgBox(U(AbrechnungBezug::kUnbezahlterUrlaubMeldung), vb::vbInformation);

    });
    auto* sv0 = Arrayelement<OrvTextBox>(this, QStringLiteral("txtSVEinbehalten"), 0);
    for (int i = 0; i <= 1; ++i) {
        auto* sv = Arrayelement<OrvTextBox>(this, QStringLiteral("txtSVEinbehalten"), i);
        if (!sv)
            continue;
        connect(sv, &OrvTextBox::LostFocus, this, [this, sv, sv0, feld] {
            basEingabe::BetragsfeldFormatieren(sv->Text1());
            // The hint of a back pay shows its page's state, whichever page is in front.
            QWidget* hinweis = steuerelement(Arrayname(QStringLiteral("lbl"), 18));
            if (!hinweis || hinweis->isHidden() || !sv0)
                return;
            // Judged only against amounts the fields take.
            const std::optional<QString> betrag = Feldwert::Text(sv0);
            const std::optional<QString> nachzahlung = Feldwert::Text(feld("txtNachzahlungenVergleichssummen"));
            if (!betrag || !nachzahlung || !AbrechnungBezug::SVZuHoch(*betrag, *nachzahlung))
                return;
            vb::MsgBox(U(AbrechnungBezug::kSVZuHochMeldung), vb::vbCritical);
            sv0->setText(QString());
            seiteWaehlen(1);
            sv0->setFocus();
        });
    }
}
