// The controls of the payroll run window, page by page, in the order of their rows (the tab
// order). Object names, captions, field types ("Tag") and maximum lengths are the window's.
#include "payroll/Fenster/frmAbrechnung.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basLohnFormular.h"
#include "payroll/Lohnlaufregeln.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollArea>
#include <QLabel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
using O = Formularaufbau::Optionen;

// An amount field.
OrvTextBox* betrag(Formularaufbau& a, const char* name, const char* beschriftung, const O& o = {})
{
    O x = o;
    if (x.tag.isEmpty())
        x.tag = QStringLiteral("B");
    return a.Feld(U(name), U(beschriftung), vbEingabeBetraege, 10, x);
}

// The input format that goes with a field type: amounts "B…", digits "Z…", dates "Datum…", text
// otherwise ("G" or none).
int formatZumTyp(const QString& typ)
{
    if (typ.startsWith(QLatin1String("Datum")))
        return vbEingabeDatum;
    if (typ.startsWith(u'B'))
        return vbEingabeBetraege;
    if (typ.startsWith(u'Z'))
        return vbEingabeNurZiffern;
    return vbEingabeNormal;
}

// The alignment of a grid's columns, from the first on: the month centred, texts left, amounts
// right, as the grid's heading line marks them.
void spaltenAusrichten(vb::FlexGrid* grid, std::initializer_list<int> ausrichtungen)
{
    int c = 0;
    for (int a : ausrichtungen)
        grid->setColAlignment(c++, a);
}

// A field as a row: caption as it is shown, field type (the "Tag" the key filter reads) and maximum
// length. The field puts the caption's colon itself.
OrvTextBox* feld(Formularaufbau& a, const char* name, const char* beschriftung, const char* typ, int laenge, const O& o = {})
{
    O x = o;
    x.tag = U(typ);
    QString b = U(beschriftung);
    if (b.endsWith(u':'))
        b.chop(1);
    return a.Feld(U(name), b, formatZumTyp(x.tag), laenge, x);
}

// A field inside a line of several (the pay-type entry panel, an hours line): no caption of its own,
// but a name for a box that names it where no label before it in its line gives one.
struct Zeilenfeld {
    const char* name;
    const char* typ;
    int laenge;
    bool aktiviert;
    const char* feldname = nullptr;
};
OrvTextBox* zeilenfeld(const Zeilenfeld& f)
{
    auto* feld = new OrvTextBox;
    feld->setObjectName(U(f.name));
    feld->setCaption(QString());
    feld->setEingabeFormat(formatZumTyp(U(f.typ)));
    if (f.laenge > 0)
        feld->setMaxLength(f.laenge);
    if (*f.typ)
        feld->setProperty("Tag", U(f.typ));
    feld->setEnabled(f.aktiviert);
    if (f.feldname)
        Feldwert::NameSetzen(feld, U(f.feldname));
    return feld;
}


// Several controls in one line, in their tab order.
QWidget* reihe(std::initializer_list<QWidget*> teile)
{
    auto* zeile = new QWidget;
    auto* r = new QHBoxLayout(zeile);
    r->setContentsMargins(0, 0, 0, 0);
    QLabel* vorher = nullptr;
    for (QWidget* w : teile) {
        // A caption's access key leads to the control behind it.
        if (vorher && !qobject_cast<QLabel*>(w))
            vorher->setBuddy(w);
        vorher = qobject_cast<QLabel*>(w);
        r->addWidget(w);
    }
    r->addStretch();
    return zeile;
}
QLabel* bez(const QByteArray& name, const char* text)
{
    auto* l = new QLabel(U(text));
    l->setObjectName(QString::fromUtf8(name));
    return l;
}
QCheckBox* kaestchen(const char* name, const char* text)
{
    auto* c = new QCheckBox(U(text));
    c->setObjectName(U(name));
    return c;
}
QRadioButton* option(const char* name, const char* text, bool gewaehlt)
{
    auto* o = new QRadioButton(U(text));
    o->setObjectName(U(name));
    Feldwert::OptionMerken(o);
    o->setChecked(gewaehlt);
    o->setEnabled(false);
    return o;
}

} // namespace

void frmAbrechnung::aufbauen()
{
    Formularaufbau a(this, QStringLiteral("frmAbrechnung"), U("Lohn-/Gehaltsabrechnung"));
    tabAbr = a.Reiter(QStringLiteral("tabAbr"), {}, true);
    seiteDNBezug(a);
    seiteSonstiges(a);
    seiteSZ(a);
    seiteAufrollung(a);
    seiteAbrechnung(a);
    seiteDrucken(a);
    a.Ende();
    a.Hilfebox();
    // The frames that only group other frames take no room of their own.
    for (const char* name : {"fraSeite1", "fraBezugUndLohnarten", "fraSonstiges", "fraSonstigesOben", "fraSZLinks", "fraSZRechts", "fraSonstigesUnten",
                             "fraStundenLinks", "fraStundenRechts", "fraNormaleSZLinks", "fraAufrollungLinks"})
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
}

void frmAbrechnung::groesseBestimmen()
{
    // The pages scroll, so the tab control alone would ask for little room: the window takes
    // the size its largest page needs, once every part has put its controls in; the window
    // manager fits it into the main window's area.
    QSize seite;
    QSize rolle;
    for (int i = 0; i < tabAbr->count(); ++i)
        if (auto* r = qobject_cast<QScrollArea*>(tabAbr->widget(i)); r && r->widget()) {
            seite = seite.expandedTo(r->widget()->minimumSizeHint());
            rolle = rolle.expandedTo(r->minimumSizeHint());
        }
    // The window's smallest size holds the scroll areas at their smallest viewports; the largest
    // page needs that much more.
    const QSize mehr(std::max(0, seite.width() - rolle.width()), std::max(0, seite.height() - rolle.height()));
    resize(Formularaufbau::Mindestgroesse(this) + mehr);
}

void frmAbrechnung::hilfeboxEinpassen()
{
    // The help pane was placed for the window's size when the window was set up; the window
    // manager fits the window into the main window's area before it is shown, which the pane
    // does not follow. It takes its place at the bottom edge for the size shown.
    QTextEdit* box = Hilfebox();
    if (!box || box->height() >= height() / 2)
        return;
    const int32_t hoehe = basLohn::FensterHoehe(this);
    const int32_t breite = basLohn::FensterBreite(this);
    box->setGeometry(vb::FlexGrid::PixelAusTwips(15), vb::FlexGrid::PixelAusTwips(hoehe - 1070),
                     vb::FlexGrid::PixelAusTwips(breite - 170), vb::FlexGrid::PixelAusTwips(540));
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
    // The window of the months up to June 2008 names what typing into the name field does.
    if (z.mRegeln == Lohnlaufregeln::Bis062008)
        a.Bezeichnung(U("lblNächsterDN"), U("suche nächste(n):"));
    lblInfoSZ = a.Bezeichnung(QStringLiteral("lblInfoSZ"), U(" SZ bereits abger.!"), {.sichtbar = false});
    // The switch to a run of special payments only stays usable while the pay frame is closed.
    a.Kontrollkaestchen(QStringLiteral("chkUmfang"), U("nur SZ abrechnen"));
    // The pick list: made here for its place in the tab order; listePlatzieren() lays it over the
    // entry frames, where it lies in front while an employee is chosen.
    fgrDN = a.Gitter(QStringLiteral("fgrDN"), {{U("Nr."), 600}, {U("Dienstnehmer"), 3600}, {U("Betr."), 600},
                                               {U("Abger."), 800}, {}});
    a.Ende();

    // Month pay beside the pay types, the hours below both.
    a.Gruppe(QStringLiteral("fraBezugUndLohnarten"), QString());
    a.Gruppe(QStringLiteral("fraBezug"), U("Monatsbezug und Tage: "), {.aktiviert = false});
    feld(a, "txtGehalt", "Lohn/Gehalt:", "B", 10);
    feld(a, "txtTage", "Tage:", "Z30", 2, {.aktiviert = false});
    feld(a, "txtStundenlohn", "Stundenlohn:", "B999", 6);
    feld(a, "txtAnzahlStunden", "Anzahl Stunden:", "B300", 6);
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraLohnarten"), U("Lohnarten: "), {.aktiviert = false});
    fgrLohnarten = a.Gitter(QStringLiteral("fgrLohnarten"), {{U("Nr."), 400}, {U("Bezeichnung"), 1600}, {U("Menge"), 800},
                                                             {U("E-Preis"), 800}, {U("Summe"), 1000}, {}});
    // The nine lines and the total row in view without scrolling.
    fgrLohnarten->setFixedHeight(11 * fgrLohnarten->verticalHeader()->defaultSectionSize() + 2 * fgrLohnarten->frameWidth() + 2);
    // The entry panel of a pay type in one row below the grid, one field per column and the focus
    // stop behind them.
    auto* pic = new QWidget;
    auto* reihe = new QHBoxLayout(pic);
    reihe->setContentsMargins(0, 0, 0, 0);
    const Zeilenfeld felder[] = {{"txtLohnart", "Z59", 2, true, "Lohnart in Zeile 1"},
                                 {"txtBezeichnung", "", 20, false, "Bezeichnung in Zeile 1"},
                                 {"txtMenge", "B9999", 8, true, "Menge in Zeile 1"},
                                 {"txtEPreis", "B9999", 8, true, "E-Preis in Zeile 1"},
                                 {"txtSumme", "", 11, false, "Summe in Zeile 1"},
                                 {"txtSteuerung", "", 0, true, "Ende der Lohnartenzeile"}};
    for (const auto& f : felder)
        reihe->addWidget(zeilenfeld(f));
    reihe->addStretch();
    a.Steuerelement(pic, QStringLiteral("pic"));
    a.Bezeichnung(QStringLiteral("lblLohnartenliste"), U("F5= Lohnartenliste zeigen (nur unter Lohnart-Abfrage)"));
    a.Ende();
    a.Ende();

    a.Gruppe(QStringLiteral("fraStunden"), U("Stunden: "), {.aktiviert = false});
    // The two columns of the frame stand apart, so a tall row in one does not stretch the other.
    a.Gruppe(QStringLiteral("fraStundenLinks"), QString());
    a.Bezeichnung(QStringLiteral("lblAnzahlBetragSumme"), U("Anzahl:             Betrag:          Summe: "));
    // One line per kind of hours: caption, count, rate and sum; count and rate follow each other in
    // the tab order.
    const char* zeilen[][5] = {
        {"lblNormalstunden", "N&ormalstunden (LA 60):", "txtNormalstunden", "txtBetragNormalstunden", "lblSummeNormalstunden"},
        {"lblUrlaubsentgelt", "Urlaubsentgelt (LA 73):", "txtUrlaubsentgelt", "txtBetragUrlaubsentgelt", "lblSummeUrlaubsentgelt"},
        {"lblKrankheit", "Krankheit (LA 70):", "txtKrankheit", "txtBetragKrankheit", "lblSummeKrankheit"},
        {"lblUnfall", "Unfall (LA 71):", "txtUnfall", "txtBetragUnfall", "lblSummeUnfall"},
        {"lblArztBehörden", "Arzt/Behörden (LA 72):", "txtArztBehörden", "txtBetragArztBehörden", "lblSummeArztBehörden"},
        {"lblSchlechtwetter", "Schlechtwetter:", "txtSchlechtwetter", "txtBetragSchlechtwetter", "lblSummeSchlechtwetter"},
        {"lblDiffSchlechtwetter", "Diff. Schlechtw.:", "txtDiffSchlechtwetter", "txtBetragDiffSchlechtwetter", "lblSummeDiffSchlechtwetter"},
        {"lblZeitausgleichVerrechnen", "Zeitausgl. verrechnen:", "txtZeitausgleichVerrechnen", "txtBetragZeitausgleichVerrechnen",
         "lblSummeZeitausgleichVerrechnen"},
        {"lblTeilentgelt50Pflichtig", "Teilentgelt 50% (SV-pfl.):", "txtTeilentgelt50Pflichtig", "txtBetragTeilentgelt50Pflichtig",
         "lblSummeTeilentgelt50pflichtig"}};
    for (const auto& z : zeilen) {
        auto* zeile = new QWidget;
        auto* r = new QHBoxLayout(zeile);
        r->setContentsMargins(0, 0, 0, 0);
        auto* bez = new QLabel(U(z[1]));
        bez->setObjectName(U(z[0]));
        bez->setMinimumWidth(170);
        r->addWidget(bez);
        OrvTextBox* anzahl = zeilenfeld({z[2], "B300", 6, true});
        // The caption's access key leads to the count.
        bez->setBuddy(anzahl);
        r->addWidget(anzahl);
        OrvTextBox* satz = zeilenfeld({z[3], "B9999", 9, false});
        QString zeilenname = U(z[1]).remove(u'&');
        zeilenname.chop(1);
        Feldwert::NameSetzen(satz, zeilenname + QStringLiteral(", Betrag"));
        r->addWidget(satz);
        auto* summe = new QLabel;
        summe->setObjectName(U(z[4]));
        summe->setMinimumWidth(80);
        r->addWidget(summe);
        r->addStretch();
        a.Steuerelement(zeile, U(z[0]).replace(0, 3, QStringLiteral("fraZeile")));
    }
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraStundenRechts"), QString());
    feld(a, "txtTageTeilentgeltArbeiter", "Tage Teilentgelt:", "Z30", 2, {.aktiviert = false});
    a.Bezeichnung(QStringLiteral("lblTageTeilentgeltArbeiter"), U("(Arbeiter)"), {.aktiviert = false});
    a.Gruppe(QStringLiteral("fraAngestellte"), U("Teilentgelt:                            für Anzahl Tage:"));
    // Each amount with its days in one line, under the frame's two headings.
    const Zeilenfeld teilentgelt[][2] = {{{"txtTeilentgeltAngestelltePfl", "B99999", 8, true},
                                          {"txtTageTeilentgeltAngPfl", "Z", 2, true, "Teilentgelt SV-pfl., Anzahl Tage"}},
                                         {{"txtTeilentgeltAngestellteFrei", "B99999", 8, true},
                                          {"txtTageTeilentgeltAngFrei", "Z", 2, true, "Teilentgelt SV-frei, Anzahl Tage"}}};
    const char* teilentgeltText[] = {"Teilentgelt SV-pfl.", "Teilentgelt SV-frei"};
    for (int i = 0; i < 2; ++i) {
        OrvTextBox* betragFeld = zeilenfeld(teilentgelt[i][0]);
        betragFeld->setCaption(U(teilentgeltText[i]));
        a.Steuerelement(::reihe({betragFeld, zeilenfeld(teilentgelt[i][1])}), QStringLiteral("fraZeileTeilentgelt%1").arg(i));
    }
    a.Ende();
    a.Bezeichnung(U("lblÜberstundenSteuerpflichtig"), U("Überstunden und Mehrarbeit:"));
    a.Bezeichnung(U("lblZuschläge"), U("Zuschläge pflichtig:     frei:"));
    feld(a, "txtÜb50", "&50%*):", "B300", 6);
    feld(a, "txtÜb100pfl", "&100%:", "B99", 6);
    feld(a, "txtÜb100frei", "frei:", "B99", 6);
    feld(a, "txtÜb200pfl", "200%:", "B99", 6);
    feld(a, "txtÜb200frei", "frei:", "B99", 6);
    feld(a, "txtÜbSonstige", "sonst.ÜbSt.*):", "B99", 6);
    feld(a, "txtÜberstundenpauschalePflichtig", "Pauschale:", "B9999", 8);
    feld(a, "txtÜberstundenpauschaleFrei", "frei:", "B9999", 8);
    feld(a, "txtMehrarbeit", "Mehrarbeit*):", "B99", 6, {.aktiviert = false});
    a.Bezeichnung(QStringLiteral("lblMehrarbeit"), U("Std."), {.aktiviert = false});
    feld(a, "txtMehrarbeitTZ", "Mehrarbeit TZ:", "B300", 6, {.aktiviert = false});
    a.Bezeichnung(QStringLiteral("lblMehrarbeitTZ"), U("Std."), {.aktiviert = false});
    a.Kontrollkaestchen(U("chkSonstigeÜberstunden"), U("mehr als 10 So.Üb. frei rechnen"));
    a.Bezeichnung(U("lblHinweiseÜberstunden"),
                  U("*) Zuschläge in Höhe von max. 50% werden für die ersten 10 Stunden lohnsteuerfrei gerechnet."))
        ->setWordWrap(true);
    a.Ende();
    a.Ende();

    a.Ende();  // fraSeite1
}

// Page 1 "&Sonstiges": deductions, rare payments, messages, the cost-centre panel and the deletion
// of the stored run.
void frmAbrechnung::seiteSonstiges(Formularaufbau& a)
{
    a.Seite(U("&Sonstiges"));
    a.Gruppe(QStringLiteral("fraSonstiges"), QString());
    a.Gruppe(QStringLiteral("fraSonstigesOben"), QString());
    a.Gruppe(QStringLiteral("fraEinbehalte"), U("Einbehalte:"));
    feld(a, Arrayname(QStringLiteral("txtEinbehalte"), 0).toUtf8().constData(), "A&konto:", "B", 10);
    feld(a, Arrayname(QStringLiteral("txtEinbehalte"), 1).toUtf8().constData(), "Exekution (Automatik):", "B", 10);
    // The free deductions: their name box stands where the caption would.
    for (int i = 2; i < 6; ++i) {
        const QByteArray name = Arrayname(QStringLiteral("txtTextEinbehalt"), i).toUtf8();
        const QByteArray betrag = Arrayname(QStringLiteral("txtEinbehalte"), i).toUtf8();
        const QByteArray zeile = QStringLiteral("Einbehalt in Zeile %1").arg(i + 1).toUtf8();
        const QByteArray nameZeile = zeile + ", Bezeichnung", betragZeile = zeile + ", Betrag";
        a.Steuerelement(reihe({zeilenfeld({name.constData(), "G", 15, true, nameZeile.constData()}),
                               zeilenfeld({betrag.constData(), "B", 10, true, betragZeile.constData()})}),
                        Arrayname(QStringLiteral("fraZeileEinbehalt"), i));
    }
    feld(a, "txtGewerkschaft", "Gewerkschaft:", "B999", 6);
    feld(a, "txtBRU", "BRU:", "B999", 6);
    feld(a, "txtKrankenscheingebühren", "Krankenscheingeb.:", "B999", 6);
    feld(a, "txtEcardGebühren", "Ecard-Gebühr(en):", "B999", 6);
    feld(a, "txtUnbezahlterUrlaub", "Unbez.Urlaub:", "B99999", 9);
    feld(a, Arrayname(QStringLiteral("txtSVEinbehalten"), 0).toUtf8().constData(), "SV-Beitrag:", "B9999", 8);
    a.Bezeichnung(Arrayname(QStringLiteral("lbl"), 18), U("SV-Beitrag bitte händisch ermitteln und eingeben!"), {.sichtbar = false})
        ->setWordWrap(true);
    feld(a, "txtMitarbeitervorsorgebeitrag", "Mitarb.Vorsorgeb.:", "B9999", 8);
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraSelteneZahlungen"), U("seltene Zahlungen: "));
    // Left: per payment its caption, amount and tax and SV treatment.
    auto l = [](int n) { return Arrayname(QStringLiteral("lbl"), n).toUtf8(); };
    a.Steuerelement(reihe({bez(l(0), "&Nachzlg., Vergleichss.:"), zeilenfeld({"txtNachzahlungenVergleichssummen", "B99999", 9, true})}),
                    QStringLiteral("fraZeileNachzahlungen"));
    a.Steuerelement(reihe({option("optNachzahlungen", "Nachzlg.,", true), option("optNachzahlungenVergleich", "Vergleich", false),
                           option("optNachzahlungenInsolvenz", "Insolv.", false)}),
                    QStringLiteral("fraZeileNachzahlungsart"));
    a.Steuerelement(reihe({bez(l(1), "Auslandstätigkeit (§3):"), zeilenfeld({"txtAuslandstätigkeitBis1Monat", "B99999", 9, true}),
                           bez(l(6), "LSt./DB/DZ/KSt./SV pflichtig")}),
                    QStringLiteral("fraZeileAuslandBis1Monat"));
    a.Steuerelement(reihe({bez(l(2), "''  über 1 Monat   (§3):"), zeilenfeld({"txtAuslandstätigkeitÜber1Monat", "B99999", 9, true, "Auslandstätigkeit über 1 Monat (§3)"}),
                           bez(l(7), "LSt./DB/DZ/KSt. frei, SV-pfl., LSt.Tage:"),
                           zeilenfeld({"txtTageAuslandstätigkeit", "Z30", 2, false, "LSt.Tage der Auslandstätigkeit über 1 Monat"})}),
                    QStringLiteral("fraZeileAuslandUeber1Monat"));
    a.Steuerelement(reihe({bez(l(3), " nach § 3/15a:"), zeilenfeld({"txtPar3Abs15", "B99999", 9, true}), bez(l(8), "LSt./DB/DZ/KSt. frei"),
                           kaestchen("chkSVPar3Ziff15", "SV-pfl.")}),
                    QStringLiteral("fraZeilePar3Abs15"));
    a.Steuerelement(reihe({bez(l(4), "übrige nach § 3:"), zeilenfeld({"txtÜbrigePar3", "B99999", 9, true}), bez(l(9), "LSt./DB/DZ/KSt. frei"),
                           kaestchen("chkSVPflichtigParagraph3", "SV-pfl.")}),
                    QStringLiteral("fraZeileUebrigePar3"));
    a.Steuerelement(reihe({bez(l(5), "SZ Auslandstätigkeit:"), zeilenfeld({"txtSZAuslandstätigkeit", "B99999", 9, true}),
                           bez(l(10), "LSt./DB/DZ/KSt. frei, SV-pfl.")}),
                    QStringLiteral("fraZeileSZAusland"));
    // Below: the benefits in kind (named in the master data) and the rest; beside the payments
    // they made the page wider than the main window's area.
    a.Bezeichnung(U("lblSachbezüge"), U("Sachbezüge:"));
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = (QStringLiteral("txtBezeichnungSachbezug") + QString::number(i)).toUtf8();
        const QByteArray betrag = (QStringLiteral("txtBetragSachbezug") + QString::number(i)).toUtf8();
        const QByteArray zeile = QStringLiteral("Sachbezug %1").arg(i + 1).toUtf8();
        const QByteArray nameZeile = zeile + ", Bezeichnung", betragZeile = zeile + ", Betrag";
        OrvTextBox* bezeichnung = zeilenfeld({name.constData(), "", 15, false, nameZeile.constData()});
        bezeichnung->setText(U("nicht def."));
        a.Steuerelement(reihe({bezeichnung, zeilenfeld({betrag.constData(), "B9999", 8, false, betragZeile.constData()})}),
                        QStringLiteral("fraZeileSachbezug") + QString::number(i));
    }
    a.Bezeichnung(QStringLiteral("lblSonstiges"), U("Sonstiges:"));
    a.Steuerelement(reihe({bez(l(11), "SV-Bem. vorherg. SV-Grp.:"), zeilenfeld({"txtSVBemessungVorher", "B9999", 8, true})}),
                    QStringLiteral("fraZeileSVBemessungVorher"));
    QWidget* insolvenz = reihe({bez(l(12), "SZ-Anteil Insolv.:"), zeilenfeld({"txtSZAnteilInsolvenz", "B9999", 8, true})});
    a.Steuerelement(insolvenz, QStringLiteral("fraZeileSZAnteilInsolvenz"));
    for (QWidget* w : insolvenz->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setVisible(false);
    a.Ende();
    a.Ende();
    a.Gruppe(QStringLiteral("fraSonstigesUnten"), QString());
    a.Gruppe(QStringLiteral("fraNotizen"), U("Mitteilungen an den (die) Dienstnehmer(in): "));
    feld(a, "txtMitteilungenZeitausgleich", "Zeitausgleich:", "G", 100);
    feld(a, "txtMitteilungenÜbStdMehrarbeit", "ÜbStd./Mehrarb.:", "G", 100);
    feld(a, "txtMitteilungenUrlaub", "Urlaub:", "G", 100);
    a.Kontrollkaestchen(QStringLiteral("chkMitteilenUrlaub"), U("DN &mitteilen"));
    a.Kontrollkaestchen(QStringLiteral("chkMitteilen2Und3"), U("DN mitteilen"));
    feld(a, "txtAlleDN", "Mitteilung an alle Dienstnehmer:", "G", 100);
    for (const char* name : {"txtMitteilungenZeitausgleich", "txtMitteilungenÜbStdMehrarbeit", "txtMitteilungenUrlaub", "txtAlleDN"})
        findChild<OrvTextBox*>(U(name))->setMaximumWidth(420);
    a.Ende();
    a.NaechsteSpalte();
    // The deletion of the loaded employee's stored run: on a page that is open while he is
    // loaded (the page of stored runs is closed then).
    a.Gruppe(U("fraLöschen"), U("Abr./SZ löschen:"));
    // The month follows with the employee's load; the window of the months up to June 2008 shows
    // that it is not known before.
    a.Optionsfeld(U("optMonatsabrechnungLöschen"), z.mRegeln == Lohnlaufregeln::Bis062008 ? U("Monat ??") : U("Monat "),
                  {.wert = true});
    a.Optionsfeld(U("optAlleMonateLöschen"), U("alle Monate"));
    a.Knopf(U("cmdLöschen"), U("&Löschen"), {.aktiviert = false});
    a.Ende();
    a.Gruppe(QStringLiteral("fraKostenstellen"), U("Kostenstellen"), {.sichtbar = false});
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
    a.Gruppe(QStringLiteral("fraNormaleSZ"), U(" Bezeichnung:                          Betrag:    In Vormonaten abgerechnet: "),
             {.aktiviert = false});
    a.Gruppe(QStringLiteral("fraNormaleSZLinks"), QString());
    feld(a, "txtUZ", "Urlaubszuschuss:", "B+", 10);
    feld(a, "txtWR", "Weihnachtsremuneration:", "B+", 10);
    // The other special payment is named by the user: its name box stands where the caption would.
    OrvTextBox* textSonstige = zeilenfeld({"txtTextSonstigeSZ", "G", 15, true, "Bezeichnung der sonstigen SZ"});
    textSonstige->setText(U("sonstige SZ"));
    auto* svPflichtig = kaestchen("chkSonstigeSZSVPflichtig", "SV-pfl.");
    svPflichtig->setChecked(true);
    a.Steuerelement(reihe({textSonstige, zeilenfeld({"txtSonstigeSZ", "B+", 10, true, "Betrag der sonstigen SZ"}), svPflichtig}),
                    QStringLiteral("fraZeileSonstigeSZ"));
    feld(a, "txtUrlaubsablöse", "Urlaubsablöse (SV bei Abr.):", "B+", 10);
    feld(a, "txtJubiläumsgeld", "Jubiläumsgeld (SV-frei):", "B+", 10);
    feld(a, "txtEinmaligePrämie", "einmalige Prämie (SV bei Abr.):", "B+", 10);
    feld(a, "txtAkontoSZ", "Akonto zu SZ erhalten:", "B+", 10, {.aktiviert = false});
    feld(a, "txtJahressechstel", "Jahressechstel:", "B", 10, {.aktiviert = false});
    feld(a, "txtSZDurchschnitt", "Durchschn.Bezug:", "B", 10, {.aktiviert = false});
    feld(a, Arrayname(QStringLiteral("txtSVEinbehalten"), 1).toUtf8().constData(), "SV-Beitrag:", "B9999", 8, {.sichtbar = false});
    a.Ende();
    a.NaechsteSpalte();
    vb::FlexGrid* sz = a.Gitter(QStringLiteral("fgrSZ"), {{U("Mo."), 400}, {U("Art"), 1800}, {U("Höhe"), 1000}, {}});
    sz->setMinimumWidth(220);
    spaltenAusrichten(sz, {vb::FlexGrid::flexAlignCenterCenter, vb::FlexGrid::flexAlignLeftCenter, vb::FlexGrid::flexAlignRightCenter});
    a.Bezeichnung(QStringLiteral("lblAutomatisch"), U("*** UZ wird automatisch abgerechnet ***"), {.sichtbar = false});
    a.Ende();
    a.Gruppe(QStringLiteral("fraJahresviertel"), U("Urlaubs-Ersatzleistungen und Kündigungsentschädigungen, freiw. Abfindungen: "),
             {.aktiviert = false});
    a.Bezeichnung(QStringLiteral("lblSZAnteil"), U("davon SZ-Anteil:    Beginn und       Ende Entgeltanspr.    Werktage"));
    // The payment for leave not taken and the notice pay, each with its special-payment share and
    // the period of entitlement.
    a.Steuerelement(reihe({bez("lblUrlaubsentschädigung", "Urlaubs-Ersatzleistung:"), zeilenfeld({"txtUrlaubsentschädigung", "B9", 10, true}),
                           zeilenfeld({"txtSZAnteilUE", "B99999", 9, false, "Urlaubs-Ersatzleistung, davon SZ-Anteil"}),
                           zeilenfeld({"txtBeginnAnspruchUE", "Datum+1", 10, false, "Urlaubs-Ersatzleistung, Beginn Entgeltanspruch"}),
                           zeilenfeld({"txtEndeAnspruchUE", "Datum+1", 10, false, "Urlaubs-Ersatzleistung, Ende Entgeltanspruch"}),
                           zeilenfeld({"txtWerktage", "Z999", 3, false, "Urlaubs-Ersatzleistung, Werktage"})}),
                    QStringLiteral("fraZeileUE"));
    auto* svFrei = kaestchen("chkUrlaubsentschädigungSVFrei", "SV-frei (nur bei Ableben eines DN)");
    svFrei->setEnabled(false);
    a.Steuerelement(svFrei, svFrei->objectName());
    a.Steuerelement(reihe({bez("lblKündigungsentschädigung", "Künd.Entschädigung:"), zeilenfeld({"txtKündigungsentschädigung", "B9", 10, true}),
                           zeilenfeld({"txtSZAnteilKÜ", "B99999", 9, false, "Künd.Entschädigung, davon SZ-Anteil"}),
                           zeilenfeld({"txtBeginnAnspruchKÜ", "Datum+1", 10, false, "Künd.Entschädigung, Beginn Entgeltanspruch"}),
                           zeilenfeld({"txtEndeAnspruchKÜ", "Datum", 10, false, "Künd.Entschädigung, Ende Entgeltanspruch"})}),
                    QStringLiteral("fraZeileKE"));
    feld(a, "txtFreiwilligeAbfindung", "freiwillige Abfindung:", "B", 10);
    feld(a, "txtJahresviertel", "Jahresviertel:", "B", 10, {.aktiviert = false});
    a.Kontrollkaestchen(U("chkAbänderungErmöglichen"), U("Abänderung ermöglichen"), {.aktiviert = false});
    a.Ende();
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraSZRechts"), QString());
    a.Gruppe(QStringLiteral("fraAbfertigung"), U("Gesetzliche Abfertigung: "), {.aktiviert = false});
    feld(a, "txtAbfertigung", "Betrag:", "B", 10);
    feld(a, "txtAnzahlMonate", "Anspruch für Anzahl Monate:", "B60", 4);
    feld(a, "txtDurchschnittMitSZ", "monatl. Durchschnittsbezug zuzügl. SZ-Anteil:", "B", 10);
    feld(a, "txtLohnsteuerprozentAbfertigung", "Lohnst.%-Satz:", "B99", 4, {.aktiviert = false});
    a.Kontrollkaestchen(QStringLiteral("chkLohnsteuerautomatikAbfertigung"), U("keine Automatik"));
    a.Ende();
    a.Gruppe(QStringLiteral("fraZusSechstel"), U("SZ nach zus. Sechstel (§ 67/7)"));
    feld(a, "txtDiensterfindung", "Prämie f.Diensterfind.:", "B", 10);
    a.Ende();
    a.Ende();
}

// Page 3 "&Lohnst.-Aufr.": the reasons of the wage-tax re-roll and its result per month.
void frmAbrechnung::seiteAufrollung(Formularaufbau& a)
{
    a.Seite(U("&Lohnst.-Aufr."));
    a.Gruppe(QStringLiteral("fraLohnsteueraufrollung"), U("Lohnsteuer-Aufrollung: "));
    a.Gruppe(QStringLiteral("fraAufrollungLinks"), QString());
    a.Bezeichnung(QStringLiteral("lblInfoAufrollung2"), U("Zuerst Änderung in den Stammdaten eintragen, dann aufrollen!"));
    a.Bezeichnung(QStringLiteral("lblAufrollgrund"), U("Aufrollgrund:"));
    a.Kontrollkaestchen(QStringLiteral("chkSchwankungen"),
                        U("Schwankungen ausgleichen (nicht bei Ein- tritt im lfd. Jahr aktivieren u. möglicherweise problematisch bei "
                          "Wiedereintritten!)"));
    a.Kontrollkaestchen(QStringLiteral("chkKircheGewerkschaft"), U("Kirche/Gewerkschaft (nur im Dezember!)"));
    a.Kontrollkaestchen(QStringLiteral("chkAlleinverdiener"), U("Alleinverdiener"));
    a.Kontrollkaestchen(QStringLiteral("chkFreibetragsbescheid"), U("Freibetragsbescheid"));
    a.Kontrollkaestchen(QStringLiteral("chkPendlerfreibetrag"), U("Pendlerfreibetrag"));
    a.Kontrollkaestchen(QStringLiteral("chkLstNeuberechnungOhneStammdatenAenderungen"),
                        U("Lohnsteuerneuberechnung nach Steuerreform 2009"), {.sichtbar = false});
    a.Ende();
    // The months' grid below the reasons, whose long captions need the page's width.
    vb::FlexGrid* aufrollung =
        a.Gitter(QStringLiteral("fgrAufrollung"), {{U("Mo."), 400}, {U("Bemessung alt"), 1500}, {U("Bemessung neu"), 1500},
                                                   {U("Lohnst. alt"), 1200}, {U("Lohnst. neu"), 1200}, {U("Differenz"), 1100}, {}});
    aufrollung->setMinimumWidth(480);
    spaltenAusrichten(aufrollung, {vb::FlexGrid::flexAlignCenterCenter, vb::FlexGrid::flexAlignRightCenter,
                                   vb::FlexGrid::flexAlignRightCenter, vb::FlexGrid::flexAlignRightCenter,
                                   vb::FlexGrid::flexAlignRightCenter, vb::FlexGrid::flexAlignRightCenter});
    a.Bezeichnung(QStringLiteral("lblSummeAufrollung"), U("Lohnsteuer aus Aufrollung:"));
    a.Bezeichnung(QStringLiteral("lblLohnsteuerAufrollung"), QString());
    a.Knopf(QStringLiteral("cmdLstRollungDrucken"), U("Drucken"));
    a.Ende();
}

// Page 4 "&Abrechnung": the pay-slip preview and the buttons.
void frmAbrechnung::seiteAbrechnung(Formularaufbau& a)
{
    a.Seite(U("&Abrechnung"));
    auto* vorschau = new Drucker;
    vorschau->setMinimumHeight(120);
    a.Steuerelement(vorschau, QStringLiteral("dru"), QString(), {.sichtbar = false, .streckt = true});
    a.Bezeichnung(QStringLiteral("picDruck"), QString(), {.sichtbar = false});
    a.Bezeichnung(QStringLiteral("lblNetto"), QString());
    cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), U("&Drucken und Speichern"), {.sichtbar = false});
    cmdSpeichern = a.Knopf(QStringLiteral("cmdSpeichern"), U("&Speichern"), {.sichtbar = false});
}

// Page 5 "D&rucken": the stored runs of the month.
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
    a.Knopf(QStringLiteral("cmdGesamtdruck"), U("Alle ausdrucken"), {.aktiviert = false});
    a.Bezeichnung(QStringLiteral("lblGesamtdruckHinweis"), U("Einzelne DN mit Doppelklicken aufrufbar. Abbruch mit ESC möglich."));
    fgrVorgemerkt = a.Gitter(QStringLiteral("fgrVorgemerkt"), {{U("DN-Nr."), 700}, {U("Zu- und Vorname"), 3000},
                                                               {U("Anm."), 500}, {U("Betrieb"), 700}, {}});
    spaltenAusrichten(fgrVorgemerkt, {vb::FlexGrid::flexAlignRightCenter, vb::FlexGrid::flexAlignLeftCenter,
                                      vb::FlexGrid::flexAlignLeftCenter, vb::FlexGrid::flexAlignCenterCenter});
    a.Ende();
}
