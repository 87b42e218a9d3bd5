// The controls of the payroll run window, page by page, in the order of their rows (the tab
// order). Object names, captions, field types ("Tag") and maximum lengths are the window's.
#include "payroll/Fenster/frmAbrechnung.h"

#include "Steuerelemente/OrvTextBox.h"
#include "app/Formulare/Formularaufbau.h"
#include "platform/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
using O = Formularaufbau::Optionen;

// An amount field, an hours field, a days field and a plain text field.
OrvTextBox* betrag(Formularaufbau& a, const char* name, const char* beschriftung, const O& o = {})
{
    O x = o;
    if (x.tag.isEmpty())
        x.tag = QStringLiteral("B");
    return a.Feld(U(name), U(beschriftung), vbEingabeBetraege, 10, x);
}
OrvTextBox* stunden(Formularaufbau& a, const char* name, const char* beschriftung, const O& o = {})
{
    O x = o;
    x.tag = QStringLiteral("B999");
    return a.Feld(U(name), U(beschriftung), vbEingabeBetraege, 6, x);
}
OrvTextBox* tage(Formularaufbau& a, const char* name, const char* beschriftung, const O& o = {})
{
    O x = o;
    x.tag = QStringLiteral("Z31");
    return a.Feld(U(name), U(beschriftung), vbEingabeNurZiffern, 2, x);
}
OrvTextBox* text(Formularaufbau& a, const char* name, const char* beschriftung, int laenge, const O& o = {})
{
    return a.Feld(U(name), U(beschriftung), vbEingabeNormal, laenge, o);
}

} // namespace

void frmAbrechnung::aufbauen()
{
    Formularaufbau a(this, QStringLiteral("frmAbrechnung"), U("Lohn-/Gehaltsabrechnung"));
    tabAbr = a.Reiter(QStringLiteral("tabAbr"));
    seiteDNBezug(a);
    seiteSonstiges(a);
    seiteSZ(a);
    seiteAufrollung(a);
    seiteAbrechnung(a);
    seiteDrucken(a);
    a.Ende();
    a.Hilfebox();
    // The frames that only group other frames take no room of their own.
    for (const char* name : {"fraSeite1", "fraBezugUndLohnarten", "fraSonstiges", "fraSonstigesOben", "fraSZLinks", "fraSZRechts", "fraSonstigesUnten"})
        if (auto* g = findChild<QGroupBox*>(U(name))) {
            g->setFlat(true);
            g->setStyleSheet(QStringLiteral("QGroupBox#%1 { border: 0; margin: 0; padding: 0; }").arg(U(name)));
            if (g->layout())
                g->layout()->setContentsMargins(0, 0, 0, 0);
        }
    a.Fertig();
    // The pick list does not stay in the choice's frame (it lies over the entry frames), so the
    // frame and page 0 keep their natural heights; what is left goes below the hours.
    for (QWidget* w : {static_cast<QWidget*>(fraDienstnehmer), static_cast<QWidget*>(fraSeite1)})
        if (auto* raster = qobject_cast<QGridLayout*>(w->layout())) {
            for (int r = 0; r < raster->rowCount(); ++r)
                raster->setRowStretch(r, 0);
            raster->setRowStretch(raster->rowCount(), 1);
        }
    fgrLohnarten->setMinimumWidth(210);
    resize(minimumSizeHint());
}

// Page 0 "&DN/Bezug": the employee choice with its pick list, month pay, hours and pay types.
void frmAbrechnung::seiteDNBezug(Formularaufbau& a)
{
    a.Seite(U("&DN/Bezug"));
    fraSeite1 = a.Gruppe(QStringLiteral("fraSeite1"), QString());
    fraDienstnehmer = a.Gruppe(QStringLiteral("fraDienstnehmer"), U("Dienstnehmer:"));
    txtZuname = a.Feld(QStringLiteral("txtZuname"), U("Name / DN-Nr."), vbEingabeNormal, 25);
    cmdDNNummer = a.Knopf(QStringLiteral("cmdDNNummer"), U("&DN-Nr."));
    cmdArbeiter = a.Knopf(QStringLiteral("cmdArbeiter"), U("A&rbeiter"));
    cmdAngestellte = a.Knopf(QStringLiteral("cmdAngestellte"), U("An&gest."));
    cmdAndererDN = a.Knopf(QStringLiteral("cmdAndererDN"), U("A&nderer DN (ESC)"), {.aktiviert = false});
    a.NaechsteSpalte();
    lblMonat = a.Bezeichnung(QStringLiteral("lblMonat"), QString());
    lblInfoSZ = a.Bezeichnung(QStringLiteral("lblInfoSZ"), U(" SZ bereits abger.!"), {.sichtbar = false});
    a.Kontrollkaestchen(QStringLiteral("chkUmfang"), U("nur SZ abrechnen"));
    // The pick list: made here for its place in the tab order; listePlatzieren() lays it over the
    // entry frames, where it lies in front while an employee is chosen.
    fgrDN = a.Gitter(QStringLiteral("fgrDN"), {{U("Nr."), 600}, {U("Dienstnehmer"), 3600}, {U("Betr."), 600},
                                               {U("Abger."), 800}, {}});
    a.Ende();

    // Month pay beside the pay types, the hours below both.
    a.Gruppe(QStringLiteral("fraBezugUndLohnarten"), QString());
    a.Gruppe(QStringLiteral("fraBezug"), U("Bezug:"), {.aktiviert = false});
    betrag(a, "txtGehalt", "&Gehalt");
    stunden(a, "txtAnzahlStunden", "Anzahl Stunden", {.aktiviert = false});
    betrag(a, "txtStundenlohn", "Stundenlohn");
    tage(a, "txtTage", "Tage");
    a.NaechsteSpalte();
    tage(a, "txtUnbezahlterUrlaub", "unbez. Urlaub");
    tage(a, "txtTageTeilentgeltArbeiter", "Tage Teilentgelt", {.aktiviert = false});
    a.Bezeichnung(QStringLiteral("lblTageTeilentgeltArbeiter"), U("(Arbeiter)"), {.aktiviert = false});
    a.NaechsteSpalte();
    betrag(a, "txtTeilentgeltAngestelltePfl", "Teilentgelt SV-pfl.");
    tage(a, "txtTageTeilentgeltAngPfl", "Tage");
    betrag(a, "txtTeilentgeltAngestellteFrei", "Teilentgelt SV-frei");
    tage(a, "txtTageTeilentgeltAngFrei", "Tage");
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraLohnarten"), U("Lohnarten:"), {.aktiviert = false});
    fgrLohnarten = a.Gitter(QStringLiteral("fgrLohnarten"), {{U("LA"), 350}, {U("Bezeichnung"), 1400}, {U("Menge"), 600},
                                                             {U("Satz"), 600}, {U("Betrag"), 800}, {}});
    fgrLohnarten->setMaximumHeight(100);
    // The entry line of a pay type in one row below the grid: number, quantity, rate and the
    // focus stop behind them.
    auto* zeile = new QWidget;
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    const struct { const char* name; const char* beschriftung; int format; int laenge; const char* typ; } felder[] = {
        {"txtLohnart", "Lohnart", vbEingabeNurZiffern, 2, "Z59"}, {"txtMenge", "Menge", vbEingabeBetraege, 6, "B999"},
        {"txtEPreis", "Satz", vbEingabeBetraege, 10, "B"}, {"txtSteuerung", "", vbEingabeNormal, 1, ""}};
    for (const auto& f : felder) {
        auto* feld = new OrvTextBox;
        feld->setObjectName(U(f.name));
        feld->setCaption(U(f.beschriftung));
        feld->setEingabeFormat(f.format);
        feld->setMaxLength(f.laenge);
        if (*f.typ)
            feld->setProperty("Tag", U(f.typ));
        reihe->addWidget(feld);
    }
    reihe->addStretch();
    a.Steuerelement(zeile, QStringLiteral("fraLohnartZeile"));
    a.Ende();
    a.Ende();

    a.Gruppe(QStringLiteral("fraStunden"), U("Stunden:"), {.aktiviert = false});
    const char* arten[][3] = {{"txtNormalstunden", "txtBetragNormalstunden", "Normalstunden"},
                              {"txtUrlaubsentgelt", "txtBetragUrlaubsentgelt", "Urlaubsentgelt"},
                              {"txtKrankheit", "txtBetragKrankheit", "Krankheit"},
                              {"txtUnfall", "txtBetragUnfall", "Unfall"},
                              {"txtArztBehörden", "txtBetragArztBehörden", "Arzt/Behörden"}};
    for (const auto& z : arten)
        stunden(a, z[0], z[2]);
    a.NaechsteSpalte();
    for (const auto& z : arten)
        betrag(a, z[1], "Satz");
    a.NaechsteSpalte();
    const char* arten2[][3] = {{"txtSchlechtwetter", "txtBetragSchlechtwetter", "Schlechtw.Entsch."},
                               {"txtDiffSchlechtwetter", "txtBetragDiffSchlechtwetter", "Diff. Schlechtw."},
                               {"txtZeitausgleichVerrechnen", "txtBetragZeitausgleichVerrechnen", "Zeitausgleich"}};
    for (const auto& z : arten2)
        stunden(a, z[0], z[2]);
    stunden(a, "txtÜb50", "Üb. 50%");
    stunden(a, "txtÜb100pfl", "Üb. 100% pfl.");
    a.NaechsteSpalte();
    for (const auto& z : arten2)
        betrag(a, z[1], "Satz");
    stunden(a, "txtÜb100frei", "Üb. 100% frei");
    stunden(a, "txtÜbSonstige", "sonst. Üb.");
    a.NaechsteSpalte();
    stunden(a, "txtMehrarbeit", "Mehrarbeit", {.aktiviert = false});
    a.Bezeichnung(QStringLiteral("lblMehrarbeit"), U("Std."), {.aktiviert = false});
    a.Kontrollkaestchen(U("chkSonstigeÜberstunden"), U("mehr als 10 So.Üb. frei rechnen"));
    a.Bezeichnung(U("lblHinweiseÜberstunden"),
                  U("*) Zuschläge in Höhe von max. 50% werden für die ersten 10 Stunden lohnsteuerfrei gerechnet."))
        ->setWordWrap(true);
    a.Ende();

    a.Ende();  // fraSeite1
}

// Page 1 "&Sonstiges": deductions, rare payments, messages and the cost-centre panel.
void frmAbrechnung::seiteSonstiges(Formularaufbau& a)
{
    a.Seite(U("&Sonstiges"));
    a.Gruppe(QStringLiteral("fraSonstiges"), QString());
    a.Gruppe(QStringLiteral("fraSonstigesOben"), QString());
    a.Gruppe(QStringLiteral("fraEinbehalte"), U("Einbehalte:"));
    const char* einbehalte[] = {"A&konto", "Exekution", "Vorschuss", "Darlehen", "Einbehalt 1", "Einbehalt 2"};
    for (int i = 0; i < 6; ++i)
        betrag(a, Arrayname(QStringLiteral("txtEinbehalte"), i).toUtf8().constData(), einbehalte[i]);
    for (int i = 4; i < 6; ++i)
        text(a, Arrayname(QStringLiteral("txtTextEinbehalt"), i).toUtf8().constData(), "Text", 25);
    betrag(a, "txtKrankenscheingebühren", "Krankenscheingeb.");
    betrag(a, "txtEcardGebühren", "E-Card-Gebühr");
    betrag(a, "txtBetragSachbezug0", "Sachbezug");
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraSeltene"), U("Seltene Bezüge:"));
    betrag(a, "txtNachzahlungenVergleichssummen", "Nachzahlungen");
    a.Optionsfeld(QStringLiteral("optNachzahlungen"), U("Vorjahre"), {.wert = true});
    a.Optionsfeld(QStringLiteral("optNachzahlungenVergleich"), U("Vergleich"));
    a.Optionsfeld(QStringLiteral("optNachzahlungenInsolvenz"), U("Insolv."));
    betrag(a, Arrayname(QStringLiteral("txtSVEinbehalten"), 0).toUtf8().constData(), "SV-Beitrag");
    a.NaechsteSpalte();
    betrag(a, "txtAuslandstätigkeitBis1Monat", "Ausland bis 1 Monat");
    betrag(a, "txtAuslandstätigkeitÜber1Monat", "Ausland über 1 Monat");
    tage(a, "txtTageAuslandstätigkeit", "Tage Ausland", {.aktiviert = false});
    betrag(a, "txtSZAuslandstätigkeit", "SZ Ausland");
    betrag(a, "txtPar3Abs15", "§ 3 Abs. 1 Z 15");
    a.Kontrollkaestchen(QStringLiteral("chkSVPar3Ziff15"), U("SV-pflichtig"));
    betrag(a, "txtÜbrigePar3", "übrige nach § 3");
    a.Kontrollkaestchen(QStringLiteral("chkSVPflichtigParagraph3"), U("SV-pflichtig"));
    betrag(a, "txtSVBemessungVorher", "SV-Gruppe vorher", {.aktiviert = false});
    betrag(a, "txtMitarbeitervorsorgebeitrag", "MV-Bemessung");
    a.Ende();
    a.Ende();
    a.Gruppe(QStringLiteral("fraSonstigesUnten"), QString());
    a.Gruppe(QStringLiteral("fraMitteilungen"), U("Mitteilungen:"));
    for (OrvTextBox* t : {text(a, "txtMitteilungenUrlaub", "Urlaub", 60), text(a, "txtMitteilungenÜbStdMehrarbeit", "Üb.Std./Mehrarbeit", 60),
                          text(a, "txtMitteilungenZeitausgleich", "Zeitausgleich", 60), text(a, "txtAlleDN", "an alle DN", 120)})
        t->setMaximumWidth(420);
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraKostenstellen"), U("Kostenstellen:"), {.sichtbar = false});
    a.Feld(QStringLiteral("txtKostenstelle"), U("Kostenstelle"), vbEingabeNurZiffern, 4);
    a.Ende();
    a.Gruppe(U("fraALVRückverrechnung2007"), U("ALV:"), {.sichtbar = false});
    betrag(a, "txtALVRückverrechnung2007", "ALV");
    a.Ende();
    a.Ende();
    a.Ende();
}

// Page 2 "S&Z": the special payments, the quarter year, severance and the additional sixth.
void frmAbrechnung::seiteSZ(Formularaufbau& a)
{
    a.Seite(U("S&Z"));
    a.Gruppe(QStringLiteral("fraSZLinks"), QString());
    a.Gruppe(QStringLiteral("fraNormaleSZ"), U("Sonderzahlungen:"), {.aktiviert = false});
    betrag(a, "txtUZ", "&UZ");
    betrag(a, "txtWR", "&WR");
    text(a, "txtTextSonstigeSZ", "Text", 20, {.wert = U("sonstige SZ")});
    betrag(a, "txtSonstigeSZ", "sonstige SZ");
    a.Kontrollkaestchen(QStringLiteral("chkSonstigeSZSVPflichtig"), U("SV-pflichtig"), {.wert = true});
    betrag(a, "txtAkontoSZ", "Akonto SZ", {.aktiviert = false});
    a.NaechsteSpalte();
    betrag(a, "txtUrlaubsablöse", "Urlaubsablöse");
    betrag(a, "txtJubiläumsgeld", "Jubiläumsgeld");
    betrag(a, "txtEinmaligePrämie", "einmalige Prämie");
    betrag(a, "txtDiensterfindung", "Diensterfindung");
    a.Ende();
    a.Gruppe(QStringLiteral("fraJahresviertel"), U("Jahresviertel:"), {.aktiviert = false});
    betrag(a, "txtJahresviertel", "Jahresviertel");
    a.Ende();
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraSZRechts"), QString());
    a.Gruppe(QStringLiteral("fraAbfertigung"), U("Abfertigung:"), {.aktiviert = false});
    betrag(a, "txtAbfertigung", "Abfertigung");
    a.Feld(QStringLiteral("txtAnzahlMonate"), U("Monate"), vbEingabeNurZiffern, 2);
    a.Kontrollkaestchen(QStringLiteral("chkLohnsteuerautomatikAbfertigung"), U("Lohnst.-% ändern"));
    betrag(a, "txtLohnsteuerprozentAbfertigung", "Lohnst.-%");
    betrag(a, "txtFreiwilligeAbfindung", "freiw. Abfindung");
    a.NaechsteSpalte();
    betrag(a, "txtUrlaubsentschädigung", "Urlaubsentsch.");
    betrag(a, "txtSZAnteilUE", "SZ-Anteil");
    a.Kontrollkaestchen(U("chkUrlaubsentschädigungSVFrei"), U("SV-frei"));
    betrag(a, "txtKündigungsentschädigung", "Kündigungsentsch.");
    betrag(a, "txtSZAnteilKÜ", "SZ-Anteil");
    a.Ende();
    a.Gruppe(QStringLiteral("fraZusSechstel"), U("zus. Sechstel:"));
    betrag(a, "txtDurchschnittMitSZ", "Durchschnitt");
    a.Ende();
    a.Ende();
}

// Page 3 "&Lohnst.-Aufr.": the reasons of the wage-tax re-roll.
void frmAbrechnung::seiteAufrollung(Formularaufbau& a)
{
    a.Seite(U("&Lohnst.-Aufr."));
    a.Gruppe(QStringLiteral("fraLohnsteueraufrollung"), U("Lohnsteueraufrollung:"));
    a.Kontrollkaestchen(QStringLiteral("chkPendlerfreibetrag"), U("Pendlerpauschale"));
    a.Kontrollkaestchen(QStringLiteral("chkFreibetragsbescheid"), U("Freibetragsbescheid"));
    a.Kontrollkaestchen(QStringLiteral("chkAlleinverdiener"), U("Alleinverdiener"));
    a.Kontrollkaestchen(QStringLiteral("chkKircheGewerkschaft"), U("Kirche / Gewerkschaft"));
    a.Kontrollkaestchen(QStringLiteral("chkSchwankungen"), U("Schwankungen"));
    a.Kontrollkaestchen(QStringLiteral("chkLstNeuberechnungOhneStammdatenAenderungen"),
                        U("Lohnsteuer neu berechnen (ohne Stammdatenänderungen)"), {.sichtbar = false});
    a.Bezeichnung(QStringLiteral("lblLohnsteuerAufrollung"), QString());
    a.Ende();
}

// Page 4 "&Abrechnung": the pay-slip preview and the buttons.
void frmAbrechnung::seiteAbrechnung(Formularaufbau& a)
{
    a.Seite(U("&Abrechnung"));
    auto* vorschau = new QLabel;
    vorschau->setMinimumHeight(120);
    a.Steuerelement(vorschau, QStringLiteral("dru"), QString(), {.sichtbar = false});
    a.Bezeichnung(QStringLiteral("picDruck"), QString(), {.sichtbar = false});
    cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), U("&Drucken und Speichern"), {.sichtbar = false});
    cmdSpeichern = a.Knopf(QStringLiteral("cmdSpeichern"), U("&Speichern"), {.sichtbar = false});
}

// Page 5 "D&rucken": the stored runs of the month and the deletion of a stored run.
void frmAbrechnung::seiteDrucken(Formularaufbau& a)
{
    a.Seite(U("D&rucken"));
    a.Gruppe(QStringLiteral("fraGesamtdruck"), U("Abgerechnete Dienstnehmer: "));
    txtMonat = a.Feld(QStringLiteral("txtMonat"), U("Monat"), vbEingabeNurZiffern, 2, {.tag = QStringLiteral("Monat")});
    txtBetrieb = a.Feld(QStringLiteral("txtBetrieb"), U("Betrieb"), vbEingabeNurZiffern, 2, {.tag = QStringLiteral("Betrieb")});
    lblBetrieb = a.Bezeichnung(QStringLiteral("lblBetrieb"), U("(0 = alle Betriebe)"));
    a.Optionsfeld(QStringLiteral("optNurLfd"), U("nur lfd. Abrechnungen"));
    a.Optionsfeld(QStringLiteral("optNurSZ"), U("nur Sonderzahlungen"));
    a.Optionsfeld(QStringLiteral("optSZundLfd"), U("SZ und lfd."), {.wert = true});
    a.Auswahl(QStringLiteral("comDruckAngestellteArbeiter"), U("Dienstnehmer:"),
              {U("alle Dienstnehmer"), U("Arbeiter"), U("Angestellte")});
    a.Kontrollkaestchen(QStringLiteral("chkAlphabetisch"), U("alph. anzeigen und drucken"));
    a.Knopf(QStringLiteral("cmdLesen"), U("Dienstnehmer lesen"), {.aktiviert = false});
    fgrVorgemerkt = a.Gitter(QStringLiteral("fgrVorgemerkt"), {{U("DN-Nr."), 700}, {U("Zu- und Vorname"), 3000},
                                                               {U("Anm."), 500}, {U("Betrieb"), 700}, {}});
    a.Ende();
    a.Gruppe(U("fraLöschen"), U("Abr./SZ löschen:"));
    a.Optionsfeld(U("optMonatsabrechnungLöschen"), U("Monat "), {.wert = true});
    a.Optionsfeld(U("optAlleMonateLöschen"), U("alle Monate"));
    a.Knopf(U("cmdLöschen"), U("&Löschen"), {.aktiviert = false});
    a.Ende();
}
