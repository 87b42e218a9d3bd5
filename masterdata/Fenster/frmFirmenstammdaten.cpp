/*
 * Edits the master data of one company, or of the whole enterprise, held in global arrays with one
 * row each. The constructor builds the five tabs, connects the fields and then loads the globals
 * into them; the municipalities go through working copies in members, so nothing global changes
 * before a save. Saving collects the raw texts for the check, then builds one record from the
 * fields and stores it. mGeladen is 0 while code fills the fields. The flags for cancelled, saved
 * and close-refused tell closeEvent whether to close at once, stay open, or check and save first.
 */
#include "masterdata/Fenster/frmFirmenstammdaten.h"
#include "masterdata/XmlFragmente.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basLohnFormular.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/FirmenstammdatenRegeln.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The literals are UTF-8, so texts and object names with umlauts, and names that come from plain
// char arrays, go through this.
QString U(const char* s) { return QString::fromUtf8(s); }

const QString kTitel = QStringLiteral("Firmenstammdaten");

// A typed field made for a row of several controls (the form builder makes one field a row).
OrvTextBox* neuesFeld(const QString& name, const QString& beschriftung, int laenge, const QString& typ = QString())
{
    // Created without a parent: the row widget that takes the field in becomes its owner.
    auto* f = new OrvTextBox;
    f->setObjectName(name);
    f->setCaption(beschriftung);
    f->setEingabeFormat(vbEingabeNormal);
    f->setMaxLength(laenge);
    // Without a type the property stays unset, as for telephone and fax.
    if (!typ.isEmpty())
        f->setProperty("Tag", typ);
    return f;
}

// Several controls in one row, left to right.
QWidget* reihe(std::initializer_list<QWidget*> teile)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // The layout is already installed on w, so addWidget also makes w the parent of the control
    // and thereby its owner.
    for (QWidget* t : teile)
        l->addWidget(t);
    // Takes up the spare width, so that the controls stay together at the left edge.
    l->addStretch();
    return w;
}

// The caption label of a typed field carries the label name the window's description gives it.
void beschriftungBenennen(OrvTextBox* feld, const char* name)
{
    feld->Label1()->setObjectName(U(name));
}

} // namespace

QString frmFirmenstammdaten::GetXMLFirmenstammdaten() { return XmlFragmente::GetXMLFirmenstammdaten(); }

frmFirmenstammdaten::frmFirmenstammdaten(FirmenfensterDienste dienste, QWidget* eltern)
    : OrvFormular(eltern), m_dienste(std::move(dienste))
{
    // The order is fixed: connecting needs the fields that aufbauen creates, and Form_Load writes
    // into them.
    aufbauen();
    felderVerbinden();
    listenVerbinden();
    Form_Load();
}

frmFirmenstammdaten::~frmFirmenstammdaten() = default;

// Row of the global arrays for the current choice: gBetrieb 7 gives 7, while 0 or 25 gives 21, the
// row of the whole enterprise. The result therefore stays within 1 to 21 and can be used as an
// index without a further check.
int frmFirmenstammdaten::betriebsindex() const { return gBetrieb >= 1 && gBetrieb <= 20 ? gBetrieb : 21; }

// Creates the controls tab by tab. The tab numbers 0 to 4 follow from the order of the Seite calls
// and are used as plain numbers elsewhere: Form_Load hides tab 3 and disables 1, 2 and 4, and a
// failed check brings 0, 1 or 4 to the front. A tab inserted in between would shift all of these.
void frmFirmenstammdaten::aufbauen()
{
    using O = Formularaufbau::Optionen;
    // A column of frames, one under the other (made flat after the set-up).
    const O kSpalte{};
    Formularaufbau a(this, QStringLiteral("frmFirmenstammdaten"), kTitel);
    tabFStamm = a.Reiter(QStringLiteral("tabFStamm"));

    // ---- 0 "&Allgemeines"
    a.Seite(QStringLiteral("&Allgemeines"));
    // Groups nest: fraAnschrift lies inside this column frame, and each Ende closes the innermost
    // group still open. The two Ende calls before NaechsteSpalte therefore close first the inner
    // frame and then the column.
    a.Gruppe(QStringLiteral("fraAllgemeinesLinks"), QString(), kSpalte);
    fraAnschrift = a.Gruppe(QStringLiteral("fraAnschrift"), QStringLiteral("Name und Anschrift: "));
    txtFirmenname = a.Feld(QStringLiteral("txtFirmenname"), QStringLiteral("&Dienstgeber"), vbEingabeNormal, 30, O{.tag = QStringLiteral("G")});
    txtFirmenname2 = a.Feld(QStringLiteral("txtFirmenname2"), QString(), vbEingabeNormal, 30, O{.tag = QStringLiteral("G")});
    txtBetriebsart = a.Feld(QStringLiteral("txtBetriebsart"), QStringLiteral("&Betriebsart"), vbEingabeNormal, 30, O{.tag = QStringLiteral("G")});
    txtStrasse = a.Feld(U("txtStraße"), U("Straße"), vbEingabeNormal, 30, O{.tag = QStringLiteral("G")});
    txtPLZ = neuesFeld(QStringLiteral("txtPLZ"), QStringLiteral("PLZ / O&rt"), 4, QStringLiteral("PLZ"));
    txtOrt = neuesFeld(QStringLiteral("txtOrt"), QString(), 20, QStringLiteral("G"));
    a.Steuerelement(reihe({txtPLZ, txtOrt}), QStringLiteral("fraPLZOrt"));
    txtBundesland = neuesFeld(QStringLiteral("txtBundesland"), QStringLiteral("Bundesland"), 1, QStringLiteral("Z"));
    txtDVRNummer = neuesFeld(QStringLiteral("txtDVRNummer"), QStringLiteral("DVR-Nummer"), 7, QStringLiteral("DVR"));
    // The code's name beside it, so that a wrong digit (another state's levy rates) is seen.
    lblBundesland = new QLabel;
    lblBundesland->setObjectName(QStringLiteral("lblBundesland"));
    // The width of a long state name is reserved from the start, so that the field to its right
    // does not move when another code brings another name.
    lblBundesland->setMinimumWidth(lblBundesland->fontMetrics().horizontalAdvance(U("Niederösterreich")));
    a.Steuerelement(reihe({txtBundesland, lblBundesland, txtDVRNummer}), QStringLiteral("fraBundeslandDVR"));
    txtTelefon = neuesFeld(QStringLiteral("txtTelefon"), QStringLiteral("Telefon"), 20);
    txtFax = neuesFeld(QStringLiteral("txtFax"), QStringLiteral("Fax"), 20);
    a.Steuerelement(reihe({txtTelefon, txtFax}), QStringLiteral("fraTelefonFax"));
    txtEmail = a.Feld(QStringLiteral("txtEmail"), QStringLiteral("E-Mail"), vbEingabeNormal, 50);
    txtEmail->setMaximumWidth(330);  // as wide as the name fields; the address scrolls in it
    a.Ende();
    fraFinanzamt = a.Gruppe(QStringLiteral("fraFinanzamt"), QStringLiteral("Finanzamt: "));
    txtFinanzamtName = a.Feld(QStringLiteral("txtFinanzamtName"), QStringLiteral("&Name"), vbEingabeNormal, 30, O{.tag = QStringLiteral("G")});
    txtFinanzamtnummer = a.Feld(QStringLiteral("txtFinanzamtnummer"), QStringLiteral("Finanzamt-Nr."), vbEingabeNormal, 2, O{.tag = QStringLiteral("Z")});
    txtSteuernummer = a.Feld(QStringLiteral("txtSteuernummer"), QStringLiteral("Steuer-Nr."), vbEingabeNormal, 7, O{.tag = QStringLiteral("StNr")});
    a.Ende();
    fraPflichten = a.Gruppe(QStringLiteral("fraPflichten"), QStringLiteral("Der Betrieb ist ...:"));
    chkKommunalsteuer = new QCheckBox(QStringLiteral("komm&unalst.pfl."));
    chkKommunalsteuer->setObjectName(QStringLiteral("chkKommunalsteuer"));
    chkDZ = new QCheckBox(QStringLiteral("D&Z-pflichtig"));
    chkDZ->setObjectName(QStringLiteral("chkDZ"));
    chkDB = new QCheckBox(QStringLiteral("DB-&pflichtig"));
    chkDB->setObjectName(QStringLiteral("chkDB"));
    a.Steuerelement(reihe({chkKommunalsteuer, chkDZ, chkDB}), QStringLiteral("fraPflichtenReihe"));
    a.Ende();
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraAllgemeinesRechts"), QString(), kSpalte);
    fraKrankenkassen = a.Gruppe(QStringLiteral("fraKrankenkassen"), QStringLiteral("Krankenkasse(n): "));
    // The last column has width 0: its cells exist for the code, but the clerk does not see them.
    fgrKrankenkassen = a.Gitter(QStringLiteral("fgrKrankenkassen"),
                                {{QStringLiteral("Nr.: "), 500}, {QStringLiteral("Krankenkasse"), 2300},
                                 {QStringLiteral("Kontonummer:"), 1500}, {QStringLiteral("MV-Leitz ."), 1000},
                                 {QStringLiteral("VB"), 450}, {QString(), 0}});
    fgrKrankenkassen->setMinimumHeight(110);
    fgrKrankenkassen->setMaximumHeight(150);
    txtNummerKrankenkasse = neuesFeld(QStringLiteral("txtNummerKrankenkasse"), QStringLiteral("Nr."), 2, QStringLiteral("Z19"));
    txtKrankenkasseKontonummer = neuesFeld(QStringLiteral("txtKrankenkasseKontonummer"), QStringLiteral("KtoNr."), 10, QStringLiteral("G+"));
    txtMVLeitzahl = neuesFeld(QStringLiteral("txtMVLeitzahl"), QStringLiteral("MV"), 5, QStringLiteral("Z"));
    txtVorschreibebetrieb = neuesFeld(QStringLiteral("txtVorschreibebetrieb"), QStringLiteral("VB"), 1, QStringLiteral("Nur:JNL"));
    cmdKrankenkasseOK = new QPushButton(QStringLiteral("OK"));
    cmdKrankenkasseOK->setObjectName(QStringLiteral("cmdKrankenkasseOK"));
    // At first just the number can be typed; the other entries have to be enabled once a fund is
    // chosen. The casts give the braced list one element type, without which the loop would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(txtKrankenkasseKontonummer), static_cast<QWidget*>(txtMVLeitzahl),
                       static_cast<QWidget*>(txtVorschreibebetrieb), static_cast<QWidget*>(cmdKrankenkasseOK)})
        w->setEnabled(false);
    a.Steuerelement(reihe({txtNummerKrankenkasse, txtKrankenkasseKontonummer, txtMVLeitzahl, txtVorschreibebetrieb, cmdKrankenkasseOK}),
                    QStringLiteral("fraKrankenkasseEingabe"));
    a.Ende();
    fraGemeinde = a.Gruppe(QStringLiteral("fraGemeinde"), QStringLiteral("Gemeinde: "));
    txtGemeindeName = a.Feld(QStringLiteral("txtGemeindeName"), QStringLiteral("Na&me"), vbEingabeNormal, 35, O{.tag = QStringLiteral("G")});
    txtGemeindeStrasse = a.Feld(QStringLiteral("txtGemeindeStrasse"), U("Straße"), vbEingabeNormal, 35, O{.tag = QStringLiteral("G")});
    txtGemeindeOrt = a.Feld(QStringLiteral("txtGemeindeOrt"), QStringLiteral("PLZ und Ort"), vbEingabeNormal, 35, O{.tag = QStringLiteral("G")});
    txtGemeindeKontonummer = a.Feld(QStringLiteral("txtGemeindeKontonummer"), QStringLiteral("K&to.Nr. Kom.St."), vbEingabeNormal, 11);
    txtGemeindeKontonummerUBahn = neuesFeld(QStringLiteral("txtGemeindeKontonummerUBahn"), QStringLiteral("&U-Bahn-Abg."), 11);
    {
        auto* nurWien = new QLabel(QStringLiteral("(nur in Wien!)"));
        nurWien->setObjectName(QStringLiteral("lblNurInWien"));
        a.Steuerelement(reihe({txtGemeindeKontonummerUBahn, nurWien}), QStringLiteral("fraUBahn"));
    }
    txtGemeindekennziffer = a.Feld(QStringLiteral("txtGemeindekennziffer"), QStringLiteral("Gemeindekennziffer"), vbEingabeNormal, 5,
                                   O{.tag = QStringLiteral("Z")});
    {
        auto* lehrlinge = new QLabel(QStringLiteral("Lehrlinge:"));
        lehrlinge->setObjectName(QStringLiteral("lblLehrlinge"));
        // Radio buttons exclude each other among the children of one parent. reihe gives this pair
        // a parent of its own, so it stays independent of the four colour buttons on the next tab,
        // which get theirs in the same way.
        optKommunalsteuerpflichtig = new QRadioButton(QStringLiteral("kommunalsteuerpfl."));
        optKommunalsteuerpflichtig->setObjectName(QStringLiteral("optKommunalsteuerpflichtig"));
        optKommunalsteuerfrei = new QRadioButton(QStringLiteral("kommunalsteuerfrei"));
        optKommunalsteuerfrei->setObjectName(QStringLiteral("optKommunalsteuerfrei"));
        a.Steuerelement(reihe({lehrlinge, optKommunalsteuerpflichtig, optKommunalsteuerfrei}), QStringLiteral("fraLehrlinge"));
    }
    // Built hidden; Form_Load shows it when Betrieb 1 is open. speichersatz later uses the hidden
    // state to decide whether a second municipality may be stored.
    chkGemeinde2 = a.Kontrollkaestchen(QStringLiteral("chkGemeinde2"), QStringLiteral("2.Gemeinde in Betrieb 1"), O{.sichtbar = false});
    a.Ende();
    a.Ende();

    // ---- 1 "S&onstiges"
    a.Seite(QStringLiteral("S&onstiges"));
    fraSonstiges = a.Gruppe(QStringLiteral("fraSonstiges"), QStringLiteral("Sonstiges: "));
    txtSonderversion = a.Feld(QStringLiteral("txtSonderversion"), QStringLiteral("Sonderversion Nr."), vbEingabeNormal, 3, O{.tag = QStringLiteral("Z")});
    chkFreibetragKommunalsteuer = a.Kontrollkaestchen(QStringLiteral("chkFreibetragKommunalsteuer"),
                                                      U("Freibeträge Kommunalsteuer ausnahmsw. nicht rechnen"));
    chkGeringfuegig = a.Kontrollkaestchen(U("chkGeringfügig"), U("Geringf. Beschäftigte mit &Krankenk. jährlich verrechnen"));
    chk17Prozent = a.Kontrollkaestchen(QStringLiteral("chk17Prozent"), QStringLiteral("17%-SV-&Pauschalregelung kommt vor"));
    chkKostenstellen = a.Kontrollkaestchen(QStringLiteral("chkKostenstellen"), QStringLiteral("Sie weisen &Dienstnehmer Kostenstellen zu?"));
    chkFamilienbeihilfe = a.Kontrollkaestchen(QStringLiteral("chkFamilienbeihilfe"),
                                              QStringLiteral("Sie sind z.B. eine Gemeinde und zahlen die &Familienbeihilfe aus"));
    chkKVLohn = a.Kontrollkaestchen(QStringLiteral("chkKVLohn"), QStringLiteral("K&V-Lohn in DN-Stammdaten soll bedienbar sein"));
    chkFreibetraegeDBDZ = a.Kontrollkaestchen(U("chkFreibeträgeDBDZ"), U("Freibeträge DB/D&Z ausnahmsweise nicht rechnen"));
    a.Bezeichnung(QStringLiteral("lblFarbe"), QStringLiteral("Hervorgehobene Spalten in Farbe:"));
    optBlau = new QRadioButton(QStringLiteral("blau"));
    optBlau->setObjectName(QStringLiteral("optBlau"));
    optOrange = new QRadioButton(QStringLiteral("orange"));
    optOrange->setObjectName(QStringLiteral("optOrange"));
    optGruen = new QRadioButton(U("grün"));
    optGruen->setObjectName(U("optGrün"));
    optGelb = new QRadioButton(QStringLiteral("gelb"));
    optGelb->setObjectName(QStringLiteral("optGelb"));
    a.Steuerelement(reihe({optBlau, optOrange, optGruen, optGelb}), QStringLiteral("fraFarben"));
    // Hidden until Form_Load finds a company from 2 upwards that has a name; its caption is set
    // there too.
    cmdBetriebLoeschen = a.Knopf(U("cmdBetriebLöschen"), QStringLiteral("Betrieb löschen"), O{.sichtbar = false});
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraSonstigesRechts"), QString(), kSpalte);
    fraAnzahlDrucke = a.Gruppe(QStringLiteral("fraAnzahlDrucke"), QStringLiteral("Anzahl Drucke: "));
    txtAbrechnungen = a.Feld(QStringLiteral("txtAbrechnungen"), QStringLiteral("Abrechnungen"), vbEingabeNormal, 1, O{.tag = QStringLiteral("Z4")});
    txtDienstzettel = a.Feld(QStringLiteral("txtDienstzettel"), QStringLiteral("Dienstzettel"), vbEingabeNormal, 1, O{.tag = QStringLiteral("Z4")});
    txtLohnbestaetigungen = a.Feld(U("txtLohnbestätigungen"), U("Lohnbestätigungen"), vbEingabeNormal, 1, O{.tag = QStringLiteral("Z4")});
    txtArbeitsbescheinigungen = a.Feld(QStringLiteral("txtArbeitsbescheinigungen"), QStringLiteral("Arbeitsbescheinigungen"), vbEingabeNormal, 1,
                                       O{.tag = QStringLiteral("Z4")});
    a.Ende();
    fraUeberstunden = a.Gruppe(U("fraÜberstunden"), U("Teiler Überstunden / Mehrarbeit:"));
    txtTeilerMehrarbeit = a.Feld(QStringLiteral("txtTeilerMehrarbeit"), QStringLiteral("Teiler Mehrarbeit"), vbEingabeNormal, 6,
                                 O{.tag = QStringLiteral("B250")});
    txtTeilerUebStArbeiter = a.Feld(U("txtTeilerÜbStArbeiter"), U("Teiler Überst. Arbeiter"), vbEingabeNormal, 6, O{.tag = QStringLiteral("B250")});
    txtTeilerUebStAngestellte = a.Feld(U("txtTeilerÜbStAngestellte"), U("&Teiler ÜbSt. Angest."), vbEingabeNormal, 6,
                                       O{.tag = QStringLiteral("B250")});
    a.Bezeichnung(QStringLiteral("lblTeilerHinweis"), QStringLiteral("Die Teiler werden in den Dienstnehmerstammdaten als Vorschlag verwendet."))
        ->setWordWrap(true);
    a.Ende();
    fraArbeit = a.Gruppe(QStringLiteral("fraArbeit"), QStringLiteral("Die (meisten) Dienstnehmer arbeiten: "));
    // Starts without entries; ArbeitsstaettenLaden fills it from the table during the load.
    comArbeitsstaette = a.Auswahl(U("comArbeitsstätte"), U("&Arbeitsstätte:"), {});
    txtTurnus = a.Feld(QStringLiteral("txtTurnus"), QStringLiteral("wenn Turnusbetrieb, wieviele"), vbEingabeNormal, 1, O{.tag = QStringLiteral("Z6")});
    txtStundenMonatlich = a.Feld(QStringLiteral("txtStundenMonatlich"), QStringLiteral("Stunden monatlich"), vbEingabeNormal, 6,
                                 O{.tag = QStringLiteral("B300")});
    {
        // The seven weekdays in one row.
        auto* tage = new QWidget;
        // Within this block the layout's name hides the helper reihe, so the helper cannot be
        // called here.
        auto* reihe = new QHBoxLayout(tage);
        reihe->setContentsMargins(0, 0, 0, 0);
        const char* const namen[] = {"chkMontag", "chkDienstag", "chkMittwoch", "chkDonnerstag", "chkFreitag", "chkSamstag", "chkSonntag"};
        const char* const texte[] = {"&Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
        // Index 0 is Monday and 6 is Sunday. Form_Load reads the options by the same index, and
        // speichersatz writes the working days by it, so the two name arrays must keep this order.
        for (int i = 0; i < 7; ++i) {
            chkWochentag[size_t(i)] = new QCheckBox(U(texte[i]), tage);
            chkWochentag[size_t(i)]->setObjectName(U(namen[i]));
            reihe->addWidget(chkWochentag[size_t(i)]);
        }
        reihe->addStretch();
        a.Steuerelement(tage, QStringLiteral("fraWochentage"));
    }
    a.Ende();
    a.Ende();

    // ---- 2 "&Gewerksch./BRU"
    a.Seite(QStringLiteral("&Gewerksch./BRU"));
    fraGewerkschaft = a.Gruppe(QStringLiteral("fraGewerkschaft"), QStringLiteral("Gewerkschaft: "));
    a.Bezeichnung(QStringLiteral("lblGrenzsatz"), U("Der Grenzsatz (= Höchstsatz) beträgt:"));
    txtGrenzsatzArbeiter = a.Feld(QStringLiteral("txtGrenzsatzArbeiter"), U("für A&rbeiter"), vbEingabeNormal, 6, O{.tag = QStringLiteral("B999")});
    txtGrenzsatzAngestellte = a.Feld(QStringLiteral("txtGrenzsatzAngestellte"), U("für An&gestellte"), vbEingabeNormal, 6,
                                     O{.tag = QStringLiteral("B999")});
    chkUeberstundenEinbeziehen = a.Kontrollkaestchen(U("chkÜberstundenEinbeziehen"),
                                                     U("Falls Berechnung nach Prozenten, Überstunden mit einbeziehen?"));
    a.Ende();
    fraBRU = a.Gruppe(QStringLiteral("fraBRU"), QStringLiteral("BRU: "));
    txtBRU = a.Feld(QStringLiteral("txtBRU"), QStringLiteral("B&etrag"), vbEingabeNormal, 6, O{.tag = QStringLiteral("B999")});
    a.Bezeichnung(QStringLiteral("lblBRUHinweis"),
                  QStringLiteral("Der eingegebene Betrag dient als Vorschlag bei Eingabe der Dienstnehmerstammdaten"))
        ->setWordWrap(true);
    a.Ende();

    // ---- 3 "&Kostenstellen"
    a.Seite(QStringLiteral("&Kostenstellen"));
    fraKostenstellen = a.Gruppe(QStringLiteral("fraKostenstellen"), QStringLiteral("Kostenstellen: "));
    fgrKoSt = a.Gitter(QStringLiteral("fgrKoSt"), {{QStringLiteral("Nr.:"), 900}, {QStringLiteral("Bezeichnung:"), 4800}, {QString(), 0}});
    fgrKoSt->setMinimumHeight(200);
    fgrKoSt->setMaximumHeight(300);
    // Four characters allow numbers up to 9999, which is the range speichersatz has room for.
    txtKostenstelle = a.Feld(QStringLiteral("txtKostenstelle"), QStringLiteral("Kostenstelle Nr."), vbEingabeNormal, 4, O{.tag = QStringLiteral("Z")});
    txtBezeichnungKostenstelle = a.Feld(QStringLiteral("txtBezeichnungKostenstelle"), QStringLiteral("Bezeichnung"), vbEingabeNormal, 20,
                                        O{.aktiviert = false, .tag = QStringLiteral("G")});
    // Only receives the focus on its way to the next cost centre: no place of its own to see.
    txtSteuerungKoSt = a.Feld(QStringLiteral("txtSteuerungKoSt"), QString(), vbEingabeNormal, 4);
    txtSteuerungKoSt->setBorderStyle(Kein);
    txtSteuerungKoSt->setFixedSize(1, 1);
    fgrKoSt2 = a.Gitter(QStringLiteral("fgrKoSt2"), {{QStringLiteral("Nr.:"), 600}, {QStringLiteral("Bezeichnung:"), 3600}, {QString(), 0}},
                        O{.sichtbar = false});
    cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    a.Ende();

    // ---- 4 "&Neugründung"
    a.Seite(U("&Neugründung"));
    fraBetriebsneugruendung = a.Gruppe(U("fraBetriebsneugründung"), QString());
    // Of the four period fields this one starts enabled. Form_Load fills all four and then calls
    // neugruendungFreigeben, which needs their contents to be in place.
    txtBetriebsneugruendungVonMonat = a.Feld(U("txtBetriebsneugründungVonMonat"), QStringLiteral("Befreiung wurde genehmigt &von Monat"),
                                             vbEingabeNormal, 2, O{.tag = QStringLiteral("Monat")});
    txtBetriebsneugruendungVonJahr = a.Feld(U("txtBetriebsneugründungVonJahr"), QStringLiteral("Jahr"), vbEingabeNormal, 4,
                                            O{.aktiviert = false, .tag = QStringLiteral("Jahr")});
    txtBetriebsneugruendungBisMonat = a.Feld(U("txtBetriebsneugründungBisMonat"), QStringLiteral("&bis Monat"), vbEingabeNormal, 2,
                                             O{.aktiviert = false, .tag = QStringLiteral("Monat")});
    txtBetriebsneugruendungBisJahr = a.Feld(U("txtBetriebsneugründungBisJahr"), QStringLiteral("Jahr"), vbEingabeNormal, 4,
                                            O{.aktiviert = false, .tag = QStringLiteral("Jahr")});
    a.Bezeichnung(QStringLiteral("lblDBDZ"),
                  QStringLiteral("Achten Sie bitte darauf, dass Sie die DB/DZ-Pflicht unter dem ersten Register NICHT auf frei einstellen!"))
        ->setWordWrap(true);
    a.Bezeichnung(QStringLiteral("lblNeugruendung"),
                  U("Betriebe sind nach Neugründung für die Dauer eines Jahres von der Zahlung des Wohnbauförderungsbeitrages (WB) und "
                    "des Unfallversicherungsbeitrages sowie von der Zahlung von DB/DZ befreit. Voraussetzung für die Befreiung ist jedoch "
                    "die Stellung eines diesbezüglichen Antrages bei der Wirtschaftskammer."))
        ->setWordWrap(true);
    a.Ende();
    a.Ende();  // the tab control

    // Added after the tab control is closed, so the three buttons stay in view whichever tab is in
    // front.
    cmdStammdatenDrucken = a.Knopf(QStringLiteral("cmdStammdatenDrucken"), QStringLiteral("&Drucken"));
    cmdOK = a.Knopf(QStringLiteral("cmdOK"), QStringLiteral("&Speichern"));
    cmdAbbruch = a.Knopf(QStringLiteral("cmdAbbruch"), QStringLiteral("&abbrechen"));
    a.Hilfebox();
    a.Fertig();
    // The print control works unseen: the sheet goes straight to the printer.
    dru = new Drucker(this);
    dru->hide();

    // The fields of a row of several controls, and the fields without caption, start where the
    // other fields of their frame do.
    for (const char* spalte : {"fraAllgemeinesLinks", "fraAllgemeinesRechts", "fraSonstigesRechts"}) {
        // These names must stay equal to the ones given to Gruppe above, because the frame found
        // by name is used at once.
        auto* g = findChild<QGroupBox*>(U(spalte));
        g->setFlat(true);
        // A style sheet also applies to the children of its widget. The name in the selector
        // limits it to the column frame; with a bare QGroupBox the frames inside the column would
        // lose their borders as well.
        g->setStyleSheet(QStringLiteral("QGroupBox#%1 { border: none; margin: 0px; padding: 0px; }").arg(U(spalte)));
        g->layout()->setContentsMargins(0, 0, 0, 0);
    }
    // No taller than its rows need: the window fits the main window's area.
    resize(width(), Formularaufbau::Mindestgroesse(this).height());
    txtFirmenname2->setTextfeldLeft(txtFirmenname->TextfeldLeft());
    txtGemeindeKontonummerUBahn->setTextfeldLeft(txtGemeindeName->TextfeldLeft());
    for (OrvTextBox* erstes : {txtPLZ, txtBundesland, txtTelefon})
        erstes->setTextfeldLeft(txtFirmenname->TextfeldLeft());
    // The text box starts right behind its own short caption instead of lining up with other
    // fields. A caption 20 pixels wide gives (20 + 8) * 15 = 420, passed as text.
    txtNummerKrankenkasse->setTextfeldLeft(QString::number((txtNummerKrankenkasse->Label1()->sizeHint().width() + 8) * 15));

    beschriftungBenennen(txtNummerKrankenkasse, "lblNummerKrankenkasse");
    beschriftungBenennen(txtKrankenkasseKontonummer, "lblKrankenkasseKontonummer");
    beschriftungBenennen(txtMVLeitzahl, "lblMVLeitzahl");
    beschriftungBenennen(txtVorschreibebetrieb, "lblVorschreibebetrieb");
    beschriftungBenennen(txtBezeichnungKostenstelle, "lblBezeichnungKostenstelle");
    beschriftungBenennen(txtGemeindeKontonummerUBahn, "lblGemeindeKontonummerUBahn");
    beschriftungBenennen(txtBetriebsneugruendungVonJahr, "lblBetriebsneugründungVonJahr");
    beschriftungBenennen(txtBetriebsneugruendungBisMonat, "lblBetriebsneugründungBisMonat");
    beschriftungBenennen(txtBetriebsneugruendungBisJahr, "lblBetriebsneugründungBisJahr");

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAbbruch, &QPushButton::clicked, this, &frmFirmenstammdaten::cmdAbbruch_Click);
    OrvTextBox::AlsAbbruchKennzeichnen(cmdAbbruch);
    connect(cmdBetriebLoeschen, &QPushButton::clicked, this, &frmFirmenstammdaten::cmdBetriebLoeschen_Click);
    connect(cmdStammdatenDrucken, &QPushButton::clicked, this, &frmFirmenstammdaten::cmdStammdatenDrucken_Click);
    // activated is sent when the user picks an entry, not when code sets the index. That is why
    // Form_Load calls comArbeitsstaette_Click itself after choosing the stored workplace.
    connect(comArbeitsstaette, qOverload<int>(&QComboBox::activated), this, [this] { comArbeitsstaette_Click(); });
}

// ---- Load

void frmFirmenstammdaten::ArbeitsstaettenLaden()
{
    comArbeitsstaette->clear();
    mArbeitsstaetten.clear();
    for (const clsArbeitsstaette& s : ::ArbeitsstaettenLesen()) {
        // The key is "ID" and the number, for example "ID12", while the list entry carries the
        // plain 12 as its data. comArbeitsstaette_Click puts the same key together again, so the
        // two places must agree.
        mArbeitsstaetten[QStringLiteral("ID") + QString::number(s.ID())] = s;
        comArbeitsstaette->addItem(s.PLZ() + QLatin1Char(' ') + s.Ort(), s.ID());
    }
    // A combo box selects its first entry by itself once it gets one. Without this line a company
    // with no workplace would appear to have the first one, and the next save would store it.
    comArbeitsstaette->setCurrentIndex(-1);
}

void frmFirmenstammdaten::comArbeitsstaette_Click()
{
    if (comArbeitsstaette->currentIndex() < 0)
        return;
    // Searched with find, since the index operator would add an empty workplace to the map for an
    // unknown key.
    const auto it = mArbeitsstaetten.find(QStringLiteral("ID") + comArbeitsstaette->currentData().toString());
    if (it == mArbeitsstaetten.end())
        return;
    const clsArbeitsstaette& s = it->second;
    // The list shows postcode and town alone; the tool tip adds street and house number, so that
    // two workplaces in the same town can be told apart.
    comArbeitsstaette->setToolTip(s.PLZ() + QLatin1Char(' ') + s.Ort() + QLatin1Char(' ') + s.Strasse() + QLatin1Char(' ')
                                  + s.HausnummerVon());
}

// Copies the globals of the chosen row into the fields. A single company gets all its data; the
// whole enterprise gets the address, print counts, funds, cost centres and colour, and the parts
// that do not apply to it are disabled. Text changes made here are not the user's input, which is
// why mGeladen has to be 0 up to the end.
void frmFirmenstammdaten::Form_Load()
{
    mGeladen = 0;
    // 1.
    basFehler::Abgesichert(kTitel, [this] { ArbeitsstaettenLaden(); });
    // 2., 3.
    const int i = betriebsindex();
    const bool betrieb = gBetrieb >= 1 && gBetrieb <= 20;
    if (!betrieb)
        txtNummerKrankenkasse->setEnabledFeld(false);
    const int farbe = gFirmaFarbe[size_t(i)];
    // 5.
    if (betrieb) {
        setWindowTitle(QStringLiteral("Firmenstammdaten Betrieb ") + QString::number(gBetrieb));
        // A name is taken as the sign that the company exists, and company 1 cannot be deleted.
        // With gBetrieb 3 and a name the button reads "Betrieb 3 löschen"; with an empty name it
        // stays hidden.
        if (!gFirmenname[size_t(i)].isEmpty() && gBetrieb > 1) {
            cmdBetriebLoeschen->setText(QStringLiteral("Betrieb ") + QString::number(gBetrieb) + U(" löschen"));
            cmdBetriebLoeschen->setVisible(true);
        }
    } else {
        setWindowTitle(QStringLiteral("Firmenstammdaten Gesamtbetrieb"));
    }
    // 6.
    const QString& einstellungen = gFirmenEinstellungen[size_t(i)];
    txtAbrechnungen->setText(einstellungen.mid(Firmendaten::Stelle::Abrechnungen - 1, 1));
    txtDienstzettel->setText(einstellungen.mid(Firmendaten::Stelle::Dienstzettel - 1, 1));
    txtLohnbestaetigungen->setText(einstellungen.mid(Firmendaten::Stelle::Lohnbestaetigungen - 1, 1));
    txtArbeitsbescheinigungen->setText(einstellungen.mid(Firmendaten::Stelle::Arbeitsbescheinigungen - 1, 1));
    txtSonderversion->setText(einstellungen.mid(Firmendaten::Stelle::Sonderversion - 1, 3));
    // 7.
    txtDVRNummer->setText(vb::Format(gFirmaDVRNummer[size_t(i)], QStringLiteral("0000000")));
    txtFirmenname->setText(gFirmenname[size_t(i)]);
    txtFirmenname2->setText(gFirmenname2[size_t(i)]);
    txtBetriebsart->setText(gFirmaBetriebsart[size_t(i)]);
    txtPLZ->setText(gFirmaPLZ[size_t(i)]);
    txtOrt->setText(gFirmaOrt[size_t(i)]);
    txtStrasse->setText(gFirmaStrasse[size_t(i)]);
    txtTelefon->setText(gFirmaTelefon[size_t(i)]);
    txtFax->setText(gFirmaFax[size_t(i)]);
    txtEmail->setText(gFirmaEMail[size_t(i)]);
    // 8.
    for (size_t z = 1; z <= 21; ++z) {
        mGemeindeName[z] = gGemeindeName[z];
        mGemeindeStrasse[z] = gGemeindeStrasse[z];
        mGemeindePLZOrt[z] = gGemeindePLZOrt[z];
        mGemeindeKontonummer[z] = gGemeindeKontonummer[z];
        mGemeindeKontonummerUBahn[z] = gGemeindeKontonummerUBahn[z];
        mGemeindekennziffer[z] = gGemeindekennziffer[z];
        mGemeindeLehrlingeFrei[z] = gGemeindeLehrlingeFrei[z];
    }
    // 9. to 12.
    if (betrieb) {
        // An empty tax office name marks a company that has not been filled in yet.
        mNeuerBetrieb = gFinanzamtName[size_t(i)].isEmpty() ? 1 : 0;
        mGemeindeIndex = uint8_t(gBetrieb);
        if (gBetrieb == 1)
            chkGemeinde2->setVisible(true);
        // Selecting by code sends no activated signal, so the tool tip has to be set by the
        // explicit call that follows.
        basSubAllg::ComboAufItemData(comArbeitsstaette, gFirmaArbeitsstaette[size_t(i)]);
        comArbeitsstaette_Click();
        txtStundenMonatlich->setText(basLohn::BetragFormatieren(gFirmaStundenMonatlich[size_t(i)]));
        txtTeilerUebStAngestellte->setText(basLohn::BetragFormatieren(gFirmaTeilerUebStAngestellte[size_t(i)]));
        txtTeilerUebStArbeiter->setText(basLohn::BetragFormatieren(gFirmaTeilerUebStArbeiter[size_t(i)]));
        txtTeilerMehrarbeit->setText(basLohn::BetragFormatieren(gFirmaTeilerMehrarbeit[size_t(i)]));
        txtGrenzsatzAngestellte->setText(basLohn::BetragFormatieren(gFirmaGrenzbeitragAngestellte[size_t(i)]));
        txtGrenzsatzArbeiter->setText(basLohn::BetragFormatieren(gFirmaGrenzbeitragArbeiter[size_t(i)]));
        txtBRU->setText(basLohn::BetragFormatieren(gFirmaBRU[size_t(i)]));
        const int finanzamt = gFinanzamtnummer[size_t(i)];
        // Zero means that no number is stored and leaves the field empty; 7 is shown as 07. The
        // tax number below follows the same pattern with seven digits.
        txtFinanzamtnummer->setText(finanzamt ? vb::Format(finanzamt, QStringLiteral("00")) : QString());
        txtFinanzamtName->setText(gFinanzamtName[size_t(i)]);
        txtSteuernummer->setText(gSteuernummer[size_t(i)] ? vb::Format(gSteuernummer[size_t(i)], QStringLiteral("0000000")) : QString());
        // Remembers the tax office and tax number as they were loaded. After a save the key is
        // handed to HinweiseNachDemSpeichern together with the new record. It is built from the
        // padded text of the field, so the field has to be filled first.
        if (gSteuernummer[size_t(i)] > 0)
            mFinanzamtSchluessel = Firmendaten::FinanzamtSchluessel(finanzamt, txtSteuernummer->Text());
        krankenkassenFuellen();
        GemeindeAnzeigen(i);
        mGeladen = 0;  // still loading: the fields below are not the user's input
        // The counterpart for the municipality, taken from the globals as loaded. Without a
        // postcode and town no key is formed and the member keeps its initial value.
        if (!gGemeindePLZOrt[size_t(i)].isEmpty())
            mGemeindeSchluessel = Firmendaten::GemeindeSchluessel(gGemeindePLZOrt[size_t(i)], gGemeindeKontonummer[size_t(i)]);
        txtBetriebsneugruendungVonMonat->setText(basEingabe::LeerBeiNull(int(gNeugruendungVonMonat)));
        txtBetriebsneugruendungVonJahr->setText(basEingabe::LeerBeiNull(int(gNeugruendungVonJahr)));
        txtBetriebsneugruendungBisMonat->setText(basEingabe::LeerBeiNull(int(gNeugruendungBisMonat)));
        txtBetriebsneugruendungBisJahr->setText(basEingabe::LeerBeiNull(int(gNeugruendungBisJahr)));
        neugruendungFreigeben();
        // Reads one option as a yes or no at its position, counted from 1, in the option string of
        // the row that is open.
        auto an = [&einstellungen](int stelle) { return basLohn::SchalterAnStelle(einstellungen, uint8_t(stelle)) != 0; };
        using namespace Firmendaten::Stelle;
        chkUeberstundenEinbeziehen->setChecked(an(UeberstundenEinbeziehen));
        // Relies on the seven weekday positions following one another: Sunday is read at Montag +
        // 6.
        for (int t = 0; t < 7; ++t)
            chkWochentag[size_t(t)]->setChecked(an(Montag + t));
        chkKVLohn->setChecked(an(KVLohn));
        chkKostenstellen->setChecked(an(Kostenstellen));
        // Without cost centres their tab is hidden, not removed, so the numbers of the tabs behind
        // it stay valid.
        if (!chkKostenstellen->isChecked())
            tabFStamm->setTabVisible(3, false);
        // The loaded code is kept beside the field because the check before a save receives both,
        // the old one and the one now typed. An empty position gives 0, which is shown as an empty
        // field.
        mBundeslandGeladen = uint8_t(vb::Val(einstellungen.mid(Bundesland - 1, 1)));
        txtBundesland->setText(basEingabe::LeerBeiNull(int(mBundeslandGeladen)));
        chkKommunalsteuer->setChecked(an(Kommunalsteuer));
        chkDZ->setChecked(an(DZ));
        chkDB->setChecked(an(DB));
        chk17Prozent->setChecked(an(SiebzehnProzent));
        chkFamilienbeihilfe->setChecked(einstellungen.mid(Familienbeihilfe - 1, 1) == QLatin1String("1"));
        txtTurnus->setText(einstellungen.mid(Schichtanzahl - 1, 1));
        chkFreibetraegeDBDZ->setChecked(an(FreibetraegeDBDZ));
        // Read from row 1 whichever company is open: this option is kept once for all companies,
        // in the string of company 1.
        chkFreibetragKommunalsteuer->setChecked(basLohn::SchalterAnStelle(gFirmenEinstellungen[1], uint8_t(FreibetragKommunalsteuer)) != 0);
        chkGeringfuegig->setChecked(an(Geringfuegig));
    } else {
        // For the whole enterprise the funds are still listed, but tax office, municipality,
        // duties and tabs 1, 2 and 4 are closed. The cost centre tab is left open and is filled
        // below for both cases.
        krankenkassenFuellen();
        fraFinanzamt->setEnabled(false);
        fraGemeinde->setEnabled(false);
        fraPflichten->setEnabled(false);
        tabFStamm->setTabEnabled(1, false);
        tabFStamm->setTabEnabled(2, false);
        tabFStamm->setTabEnabled(4, false);
    }
    // 13.
    kostenstellenFuellen();
    // 14.
    QRadioButton* farben[] = {optBlau, optOrange, optGruen, optGelb};
    // The stored number is the index into this list: 0 blue, 1 orange, 2 green, 3 yellow. Any
    // other number, for example 7, falls back to blue. speichersatz writes the same numbers.
    farben[farbe >= 0 && farbe <= 3 ? farbe : 0]->setChecked(true);
    // 15.
    tabFStamm->setCurrentIndex(0);
    // From here on changes count as the user's. The first tab was brought to the front before
    // this, because the company name lies on it and has to be visible to take the focus.
    mGeladen = 1;
    txtFirmenname->setFocus();
}

// Shows one row of the working copies in the municipality fields: the company's own row, or 21 for
// the second municipality. mGeladen is 0 during the filling and is set to 1 at the end whatever it
// was before, so a caller that is still loading has to set it back to 0, as Form_Load does.
void frmFirmenstammdaten::GemeindeAnzeigen(int zeile)
{
    mGeladen = 0;
    const size_t z = size_t(zeile);
    txtGemeindeName->setText(mGemeindeName[z]);
    txtGemeindeKontonummer->setText(mGemeindeKontonummer[z]);
    // Padded to five digits, since a leading zero belongs to the number: 1234 is shown as 01234.
    txtGemeindekennziffer->setText(vb::Format(mGemeindekennziffer[z], QStringLiteral("00000")));
    txtGemeindeStrasse->setText(mGemeindeStrasse[z]);
    txtGemeindeOrt->setText(mGemeindePLZOrt[z]);
    txtGemeindeKontonummerUBahn->setText(mGemeindeKontonummerUBahn[z]);
    if (mGemeindeLehrlingeFrei[z] != 0)
        optKommunalsteuerpflichtig->setChecked(true);
    else
        optKommunalsteuerfrei->setChecked(true);
    mGeladen = 1;
}

// ---- Keys

void frmFirmenstammdaten::zeigeReiterUndFokus(int reiter, QWidget* fokus)
{
    // The tab comes first, because a control on a page that is not in front cannot take the focus
    // right away.
    tabFStamm->setCurrentIndex(reiter);
    if (fokus)
        fokus->setFocus();
}

// Handles the keys of the whole window and returns true when the key is used up; eventFilter then
// keeps it from the control that has the focus. A false lets the key go on as usual.
bool frmFirmenstammdaten::Form_KeyDown(int keyCode, bool umschalt)
{
    // While the fields are being filled no key may move the focus or close the window.
    if (mGeladen == 0)
        return false;
    QWidget* fokus = QApplication::focusWidget();
    // The focus usually sits in the edit line inside a typed field, not on the field itself, so a
    // field also counts as focused when it contains the focused widget.
    const auto hat = [fokus](QWidget* feld) { return fokus && (fokus == feld || feld->isAncestorOf(fokus)); };
    const bool eigenerFokus = fokus && (fokus == this || isAncestorOf(fokus)) && fokus != this;
    switch (keyCode) {
    case vb::vbKeyReturn:
        if (umschalt)
            return false;
        // Enter moves on to the next control by sending a Tab. Shift+Enter was let through above.
        basSubAllg::TasteSenden(vb::vbKeyTab, 0);
        return true;
    case vb::vbKeyEscape:
        // The first Esc goes back to the company name, from a field that refuses its text as from
        // any other (the text stays as typed, marked): only the second one cancels, so that one
        // key does not drop every page typed.
        if (!eigenerFokus || hat(txtFirmenname)) {
            const OrvTextBox::Abbruch abbruch;
            cmdAbbruch_Click();
        } else {
            tabFStamm->setCurrentIndex(0);
            txtFirmenname->setFocus();
        }
        return true;
    case vb::vbKeyUp:
        if (umschalt)
            return false;
        // Up goes one control back: Tab is sent with -1 where Enter sends 0. In the first entry
        // field of tabs 0, 3 and 4 there is no step back, yet the key is used up all the same.
        if (!hat(txtFirmenname) && !hat(txtKostenstelle) && !hat(txtBetriebsneugruendungVonMonat))
            basSubAllg::TasteSenden(vb::vbKeyTab, -1);
        return true;
    case vb::vbKeyF1 + 3:  // F4: as the close box
        // Inside the main window the form sits in an MDI frame. Closing that frame also asks the
        // form's closeEvent, while closing the form alone could leave the empty frame behind.
        if (auto* u = qobject_cast<QMdiSubWindow*>(parentWidget()))
            u->close();
        else
            close();
        return true;
    default:
        return false;  // F1 and F10: the window frame's help pane
    }
}

bool frmFirmenstammdaten::eventFilter(QObject* objekt, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(objekt);
    // isAncestorOf looks no further than the same window, so keys typed in a message box or
    // another window are not taken over here.
    const bool eigenes = w && (w == this || isAncestorOf(w));
    if (eigenes && e->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(e);
        // Combinations with Ctrl or Alt go on untouched, so the underlined letters of the
        // captions, such as Alt+S for "&Speichern", keep working.
        if (!(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && Form_KeyDown(vb::KeyCodeAusTaste(taste), taste->modifiers().testFlag(Qt::ShiftModifier)))
            return true;
    } else if (eigenes && w != this && e->type() == QEvent::FocusIn) {
        // The focus arrives at the innermost widget, while the hints are registered for fields.
        // The walk goes up through the parents and takes the nearest one with a hint. Without a
        // match the hint shown so far stays.
        for (QWidget* feld = w; feld && feld != this; feld = feld->parentWidget()) {
            const auto it = m_hinweise.find(feld);
            if (it != m_hinweise.end()) {
                HinweisZeigen(it->second.first, it->second.second);
                break;
            }
        }
    }
    // A focus change is just observed; it goes on to the base class like the other events that
    // were not used up.
    return OrvFormular::eventFilter(objekt, e);
}

// ---- Save, cancel, close

Firmendaten::PruefEingabe frmFirmenstammdaten::pruefeingabe() const
{
    Firmendaten::PruefEingabe e;
    e.betriebGewaehlt = gBetrieb >= 1 && gBetrieb <= 20;
    // Two counts are passed: all data lines of the fund grid, and below the ones that pass as
    // valid. With three lines of which one is incomplete the check receives 3 and 2.
    e.krankenkassenZeilen = krankenkassenDatenzeilen();
    for (const auto& z : krankenkassenZeilen())
        if (Firmendaten::KrankenkassenZeileGueltig(z))
            ++e.krankenkassenKonten;
    e.firmenname = txtFirmenname->Text();
    e.plz = txtPLZ->Text();
    e.ort = txtOrt->Text();
    e.neuVonMonat = txtBetriebsneugruendungVonMonat->Text();
    e.neuVonJahr = txtBetriebsneugruendungVonJahr->Text();
    e.neuBisMonat = txtBetriebsneugruendungBisMonat->Text();
    e.neuBisJahr = txtBetriebsneugruendungBisJahr->Text();
    e.geringfuegig = chkGeringfuegig->isChecked();
    e.abrechnungsjahr = gAbrechnungsjahr;
    // The code typed now and the one found at loading go in together, so that the check can tell a
    // change from an old value.
    e.bundesland = txtBundesland->Text();
    e.bundeslandGeladen = mBundeslandGeladen;
    e.gemeindeKontonummerUBahn = txtGemeindeKontonummerUBahn->Text();
    e.finanzamtnummer = txtFinanzamtnummer->Text();
    e.finanzamtName = txtFinanzamtName->Text();
    e.steuernummer = txtSteuernummer->Text();
    e.kommunalsteuer = chkKommunalsteuer->isChecked();
    e.gemeindeName = txtGemeindeName->Text();
    e.gemeindeOrt = txtGemeindeOrt->Text();
    e.gemeindeKontonummer = txtGemeindeKontonummer->Text();
    e.gemeindekennziffer = txtGemeindekennziffer->Text();
    e.stundenMonatlich = txtStundenMonatlich->Text();
    e.dvrNummer = txtDVRNummer->Text();
    e.telefon = txtTelefon->Text();
    return e;
}

// Builds the record to be stored. It expects that the fields have passed AllePruefen and
// SpeichernPruefen, and it is not const because it may empty the period fields on the new-business
// tab. For the whole enterprise it stops early, after address, colour and cost centres.
Firmendaten::Speichersatz frmFirmenstammdaten::speichersatz()
{
    Firmendaten::Speichersatz s;
    const int i = betriebsindex();
    s.zeile = i;
    s.firmenname = txtFirmenname->Text();
    s.firmenname2 = txtFirmenname2->Text();
    s.betriebsart = txtBetriebsart->Text();
    s.strasse = txtStrasse->Text();
    s.plz = txtPLZ->Text();
    s.ort = txtOrt->Text();
    // The numbers and amounts as their fields take them (the save checked every field before).
    s.dvrNummer = int(Feldwert::Geprueft(Feldwert::Ganzzahl(txtDVRNummer), txtDVRNummer));
    s.telefon = txtTelefon->Text();
    s.fax = txtFax->Text();
    s.email = txtEmail->Text();
    // Blue is the fallback 0, the same numbering that Form_Load uses to choose the button.
    s.farbe = optOrange->isChecked() ? 1 : optGruen->isChecked() ? 2 : optGelb->isChecked() ? 3 : 0;
    // The index is the cost centre number itself: 1 to 9999 are used and 0 stays empty, hence
    // 10000 entries. Row n of the grid belongs to number n. With 51 rows the loop fills 1 to 50,
    // and the numbers beyond the grid keep an empty name.
    s.kostenstellen.assign(10000, QString());
    for (int n = 1; n <= 9999 && n < fgrKoSt->Rows(); ++n)
        s.kostenstellen[size_t(n)] = fgrKoSt->TextMatrix(n, 1);
    if (!s.betriebGewaehlt()) {
        // The whole enterprise shows no options: row 1's position 11 stays as it is.
        s.freibetragKommunalsteuer = basLohn::SchalterAnStelle(gFirmenEinstellungen[1], Firmendaten::Stelle::FreibetragKommunalsteuer) != 0;
        return s;
    }
    // Takes month and year texts together with the flag that the user touched them, and returns
    // the period as numbers. Note the order of the arguments: both months first, then both years.
    const Firmendaten::Neugruendung n = Firmendaten::NeugruendungAusFeldern(
        txtBetriebsneugruendungVonMonat->Text(), txtBetriebsneugruendungBisMonat->Text(), txtBetriebsneugruendungVonJahr->Text(),
        txtBetriebsneugruendungBisJahr->Text(), mNeugruendungGeaendert);
    // An end year of 0 means there is no period to keep. The four fields are emptied too, so that
    // the window does not go on showing a part of one.
    if (n.bisJahr == 0) {
        txtBetriebsneugruendungVonMonat->setText(QString());
        txtBetriebsneugruendungVonJahr->setText(QString());
        txtBetriebsneugruendungBisMonat->setText(QString());
        txtBetriebsneugruendungBisJahr->setText(QString());
    }
    s.neugruendungGeaendert = n.geaendert;
    s.neuVonMonat = n.vonMonat;
    s.neuBisMonat = n.bisMonat;
    s.neuVonJahr = n.vonJahr;
    s.neuBisJahr = n.bisJahr;
    // With no entry selected the record keeps its default. This relies on ArbeitsstaettenLaden
    // having cleared the automatic selection.
    if (comArbeitsstaette->currentIndex() >= 0)
        s.arbeitsstaette = comArbeitsstaette->currentData().toInt();
    s.stundenMonatlich = Feldwert::Geprueft(Feldwert::Betrag(txtStundenMonatlich), txtStundenMonatlich);
    s.grenzbeitragAngestellte = Feldwert::Geprueft(Feldwert::Betrag(txtGrenzsatzAngestellte), txtGrenzsatzAngestellte);
    s.grenzbeitragArbeiter = Feldwert::Geprueft(Feldwert::Betrag(txtGrenzsatzArbeiter), txtGrenzsatzArbeiter);
    s.bru = Feldwert::Geprueft(Feldwert::Betrag(txtBRU), txtBRU);
    s.teilerUebStAngestellte = Feldwert::Geprueft(Feldwert::Betrag(txtTeilerUebStAngestellte), txtTeilerUebStAngestellte);
    s.teilerUebStArbeiter = Feldwert::Geprueft(Feldwert::Betrag(txtTeilerUebStArbeiter), txtTeilerUebStArbeiter);
    s.teilerMehrarbeit = Feldwert::Geprueft(Feldwert::Betrag(txtTeilerMehrarbeit), txtTeilerMehrarbeit);
    // Reads the working copies and not the fields, because the fields show one municipality at a
    // time. Whatever was typed has to be in the copies before this runs.
    auto gemeinde = [this](size_t z) {
        Firmendaten::Gemeinde g;
        g.name = mGemeindeName[z];
        g.strasse = mGemeindeStrasse[z];
        g.plzOrt = mGemeindePLZOrt[z];
        g.kontonummer = mGemeindeKontonummer[z];
        g.kontonummerUBahn = mGemeindeKontonummerUBahn[z];
        g.lehrlingeFrei = mGemeindeLehrlingeFrei[z];
        g.kennziffer = mGemeindekennziffer[z];
        return g;
    };
    s.gemeinde = gemeinde(size_t(i));
    // The second municipality is stored when it was changed, its check box is offered and company
    // 1 is open. isHidden asks whether the box itself was hidden; isVisible would also be false
    // whenever its tab or window is not showing.
    if (mGemeinde2Geaendert && !chkGemeinde2->isHidden() && i == 1)
        s.gemeinde2 = gemeinde(21);
    s.finanzamtnummer = int(Feldwert::Geprueft(Feldwert::Ganzzahl(txtFinanzamtnummer), txtFinanzamtnummer));
    s.finanzamtName = txtFinanzamtName->Text();
    s.steuernummer = int(Feldwert::Geprueft(Feldwert::Ganzzahl(txtSteuernummer), txtSteuernummer));
    Firmendaten::OptionWerte& o = s.optionen;
    o.kvLohn = chkKVLohn->isChecked();
    o.kostenstellen = chkKostenstellen->isChecked();
    o.bundesland = txtBundesland->Text();
    o.freibetraegeDBDZ = chkFreibetraegeDBDZ->isChecked();
    o.ueberstundenEinbeziehen = chkUeberstundenEinbeziehen->isChecked();
    o.familienbeihilfe = chkFamilienbeihilfe->isChecked();
    o.kommunalsteuer = chkKommunalsteuer->isChecked();
    o.db = chkDB->isChecked();
    o.dz = chkDZ->isChecked();
    o.schichtanzahl = txtTurnus->Text();
    o.geringfuegig = chkGeringfuegig->isChecked();
    o.siebzehnProzent = chk17Prozent->isChecked();
    // Index 0 is Monday, as in the row of check boxes.
    for (size_t t = 0; t < 7; ++t)
        o.arbeitstage[t] = chkWochentag[t]->isChecked();
    o.abrechnungen = txtAbrechnungen->Text();
    o.dienstzettel = txtDienstzettel->Text();
    o.lohnbestaetigungen = txtLohnbestaetigungen->Text();
    o.arbeitsbescheinigungen = txtArbeitsbescheinigungen->Text();
    o.sonderversion = txtSonderversion->Text();
    s.freibetragKommunalsteuer = chkFreibetragKommunalsteuer->isChecked();
    // The funds are read from the grid, so a fund typed below it counts once it has been taken
    // over into a line.
    s.krankenkassen = krankenkassenZeilen();
    return s;
}

// The save button: true when the data was stored and the window was told to close.
// pruefenUndSpeichern has set mGespeichert by then, so closeEvent does not check and save a second
// time.
bool frmFirmenstammdaten::cmdOK_Click()
{
    if (!pruefenUndSpeichern())
        return false;
    fensterSchliessen();
    return true;
}

// The common path of the button and of closing the window: field check, rule check, record, store,
// notices. A false means nothing was reported as stored and the window has to stay open; closing
// is left to the caller.
bool frmFirmenstammdaten::pruefenUndSpeichern()
{
    // The first tab's frames (tax office, funds, municipality) are open only while it is in front:
    // it comes first, so that the check below sees their fields too.
    tabFStamm->setCurrentIndex(0);
    // Nothing is stored from a text a field did not take: the field says why.
    if (!Feldwert::AllePruefen(this))
        return false;
    // 1.
    mSchliessenVerhindern = false;
    repaint();
    const Firmendaten::PruefErgebnis r = Firmendaten::SpeichernPruefen(pruefeingabe());
    // Has to happen before speichersatz reads the check box, so that the cleared option is what
    // gets stored.
    if (r.geringfuegigLoeschen)
        chkGeringfuegig->setChecked(false);
    // A notice without effect on the result: the save goes on after it.
    if (r.wienHinweis)
        vb::MsgBox(Firmendaten::kWienHinweis, vb::vbExclamation);
    if (!r.ok()) {
        vb::MsgBox(r.meldung, vb::vbCritical);
        // Turns the area named by the check into the tab number: the new-business page is 4, the
        // miscellaneous page is 1, and anything else leads to the first tab.
        const int reiter = r.reiter == Firmendaten::Reiter::Neugruendung ? 4 : r.reiter == Firmendaten::Reiter::Sonstiges ? 1 : 0;
        tabFStamm->setCurrentIndex(reiter);
        // The field the check names gets the focus, also once the box gives the activation back.
        if (!r.fokus.isEmpty())
            if (auto* feld = findChild<OrvTextBox*>(r.fokus))
                Feldwert::Zeigen(feld);
        return false;
    }
    Firmendaten::Speichersatz s = speichersatz();
    // Starts as false, so that an error which ends the block before the assignment counts as not
    // stored.
    bool gespeichert = false;
    basFehler::Abgesichert(kTitel, [&] { gespeichert = Firmendaten::FirmendatenSpeichern(s); });
    if (!gespeichert)
        return false;  // the window keeps its entries
    // Set after the store has succeeded and not earlier, since closeEvent skips its check and save
    // once this is true.
    mGespeichert = true;
    // The callback is optional. It runs before the notices, so the rest of the program learns of
    // the new data without waiting for the clerk to answer the boxes.
    if (m_dienste.gespeichert)
        m_dienste.gespeichert();
    // Compares with the keys remembered at loading. The data is already stored, so these notices
    // cannot undo the save or change the result.
    for (const QString& hinweis :
         Firmendaten::HinweiseNachDemSpeichern(s, txtSteuernummer->Text(), mFinanzamtSchluessel, mGemeindeSchluessel))
        vb::MsgBox(hinweis, vb::vbExclamation);
    return true;
}

void frmFirmenstammdaten::fensterSchliessen()
{
    if (auto* u = qobject_cast<QMdiSubWindow*>(parentWidget()))
        u->close();
    else
        close();
}

void frmFirmenstammdaten::cmdAbbruch_Click()
{
    // A refused cancel leaves the window open; otherwise closeEvent finds mAbgebrochen set and
    // closes without checking or saving.
    if (abbrechen())
        fensterSchliessen();
}

// Decides whether the window may be left without saving; true means yes. Complete data passes at
// once. Incomplete data sends a company above 1 back to company 1, while company 1 itself is
// refused a single time. The whole enterprise, with gBetrieb 0, meets neither branch and passes.
bool frmFirmenstammdaten::abbrechen()
{
    mAbgebrochen = true;
    mSchliessenVerhindern = false;
    // A tax-office number its field refuses is none, as an empty field.
    const std::optional<qint64> finanzamt = Feldwert::Ganzzahl(txtFinanzamtnummer);
    // Incomplete means one of four things: the tax office number is not readable or is 0, the grid
    // has no fund line, or the municipality has no name.
    const bool unvollstaendig =
        !finanzamt || *finanzamt == 0 || krankenkassenDatenzeilen() == 0 || txtGemeindeName->Text().isEmpty();

    if (gBetrieb > 1 && unvollstaendig) {
        vb::MsgBox(U("Sie haben einen neuen Betrieb ausgesucht, aber die Firmenstammdaten unvollständig ausgefüllt. Ich stelle daher "
                     "auf  Betrieb  1 zurück!"),
                   vb::vbCritical);
        // The callback depends on both conditions in this order: the reset must have gone through
        // without an error, and a receiver must have been given. The window closes in either case,
        // since the method goes on to return true.
        if (basFehler::Abgesichert(kTitel, [] { Firmendaten::BetriebZuruecksetzen(); }) && m_dienste.betriebZurueckgesetzt)
            m_dienste.betriebZurueckgesetzt();
    } else if (gBetrieb == 1 && unvollstaendig && !mAbbruchVerweigert) {
        // Refused once; the next cancel closes without saving, else the window and the program
        // could never be closed.
        vb::MsgBox(U("Sie haben die Firmenstammdaten nicht vollständig ausgefüllt!"), vb::vbCritical);
        // closeEvent ignores every attempt to close while this is set. The next cancel or the next
        // save clears it again.
        mSchliessenVerhindern = true;
        mAbbruchVerweigert = true;
        return false;
    }
    mSchliessenVerhindern = false;
    return true;
}

// Returns the first field whose text is not accepted, or null when there is none. closeEvent uses
// it to ask about that field before it tries to save.
QWidget* frmFirmenstammdaten::verweigerndesFeld() const
{
    for (QWidget* w : findChildren<QWidget*>()) {
        // Typed fields are tested as a whole, and plain edit lines when they stand alone. The edit
        // line directly inside a typed field is passed over, so that the field itself is reported,
        // with its caption.
        if (!qobject_cast<OrvTextBox*>(w) && !(qobject_cast<QLineEdit*>(w) && !qobject_cast<OrvTextBox*>(w->parentWidget())))
            continue;
        // Disabled fields cannot be corrected and are left out. isHidden is true for a field that
        // was hidden itself, not for one on a tab in the background, so the fields of the other
        // tabs are tested too.
        if (w->isEnabled() && !w->isHidden() && !Feldwert::Angenommen(w))
            return w;
    }
    return nullptr;
}

void frmFirmenstammdaten::closeEvent(QCloseEvent* e)
{
    // Set by a refused cancel, whose message has already been shown, so the close is turned down
    // here without another box.
    if (mSchliessenVerhindern) {
        e->ignore();
        return;
    }
    // After a cancel or a successful save there is nothing left to ask or store, and the window
    // goes straight to the base class.
    if (!mAbgebrochen && !mGespeichert) {
        // A field that does not take its text: that text is never stored, and the clerk is not
        // kept in the window for it either. Asked, the window closes as "&abbrechen" does (nothing
        // stored), or stays with the focus at the field. The first tab comes first, as for the
        // save, so that the fields of its frames are asked too.
        tabFStamm->setCurrentIndex(0);
        if (QWidget* feld = verweigerndesFeld()) {
            QString name;
            // Climbs from the refusing widget to the nearest typed field with a caption. A field
            // without one, such as the town beside the postcode, leaves the name empty and the
            // question speaks of a field in general.
            for (QWidget* w = feld; w && name.isEmpty(); w = w->parentWidget())
                if (auto* box = qobject_cast<OrvTextBox*>(w))
                    name = box->Caption();
            // Drops the mark for the underlined letter, then the spaces and a closing colon: "PLZ
            // / O&rt" becomes "PLZ / Ort".
            name.remove(u'&');
            name = name.trimmed();
            if (name.endsWith(u':'))
                name = name.chopped(1).trimmed();
            const QString frage = (name.isEmpty() ? U("Ein Feld nimmt seine Eingabe nicht an")
                                                  : U("Das Feld '") + name + U("' nimmt seine Eingabe nicht an"))
                                  + U(": ") + Feldwert::Grund(feld)
                                  + U("\n\nWollen Sie die Firmenstammdaten schließen, ohne zu speichern?");
            // "Nein" is the default button, so an Enter pressed by habit keeps the window and the
            // entries. abbrechen runs after a "Ja" and can still refuse; it has then shown its own
            // message, and the focus is not moved to the field.
            if (vb::MsgBox(frage, vb::vbYesNo | vb::vbDefaultButton2 | vb::vbQuestion, kTitel) == vb::vbYes
                && abbrechen()) {
                OrvFormular::closeEvent(e);
                return;
            }
            // The question named the field and its reason: "Nein" keeps the window with the
            // focus at the field, without a second box.
            if (!mSchliessenVerhindern)
                Feldwert::Zeigen(feld);
            // Covers both "Nein" and a refused cancel: the window stays open with its texts.
            e->ignore();
            return;
        }
        // Any other way of closing saves as "&Speichern" does; a failed check keeps the window.
        if (!pruefenUndSpeichern()) {
            e->ignore();
            return;
        }
    }
    OrvFormular::closeEvent(e);
}
