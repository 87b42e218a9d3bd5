// The employee window's controls: the name block, the frame "Eintritt/Bezug:", the buttons and the
// eleven tabs with their frames, each row as the window's field list gives it.
#include "masterdata/Fenster/frmStammdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "platform/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Decodes as UTF-8 because many captions and object names carry umlauts or ß, such as "txtStraße".
// Read as Latin-1, each of those letters would turn into two wrong characters. That would spoil
// the text on screen and also the object name under which a control can be looked up.
QString U(const char* s) { return QString::fromUtf8(s); }

// The design limits of a field: maximum value (none when not above 0) and decimals.
OrvTextBox* grenzen(OrvTextBox* feld, double max, int komma = -1, double min = 0)
{
    // A maximum of 0 is the way to ask for a lower limit alone: txtBLZ passes 0, -1, 10000, so
    // this test fails, the decimals stay untouched and just the minimum of 10000 is set.
    if (max > 0)
        feld->setMaxValue(max);
    // A minimum of 0 is not passed on, so a field built with the default has no lower limit from
    // here. The pay fields need a floor of exactly 0 and therefore get it separately, through
    // setUntergrenze in aufbauen.
    if (min > 0)
        feld->setMinValue(min);
    // The test includes 0, because zero decimals is a real setting. The default of -1 leaves the
    // field's own number of decimals as it was.
    if (komma >= 0)
        feld->setAnzahlKomma(komma);
    // Handing back the same pointer lets the call be wrapped around a.Feld or einzelfeld within
    // one assignment, so a field is made, limited and stored in a single statement.
    return feld;
}

// A typed field for a row of several controls (reihe): the row carries the caption, and the field
// its own name for a box that names it ("Sachbezug 2, Betrag").
OrvTextBox* einzelfeld(const QString& name, int format, int laenge, const QString& feldname)
{
    // The field is made without a parent. It gets an owner when reihe puts it into a row, so a
    // field made here and never placed in a row would stay unowned.
    auto* feld = new OrvTextBox;
    feld->setObjectName(name);
    feld->setCaption(QString());
    // The caption was just emptied because the row shows it. Without a name set here a message
    // about a refused text would have nothing to call the field by, and fields sharing one row
    // could not be told apart.
    Feldwert::NameSetzen(feld, feldname);
    feld->setEingabeFormat(format);
    feld->setMaxLength(laenge);
    return feld;
}

// Several controls side by side as one row of the form.
QWidget* reihe(std::initializer_list<QWidget*> steuerelemente)
{
    // The row has no parent yet. The caller passes it to a.Steuerelement, mostly with an object
    // name and, where the row needs one, a caption.
    auto* zeile = new QWidget;
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : steuerelemente) {
        // Reparenting makes the row the owner of the control, which covers the fields from
        // einzelfeld as well as boxes and labels made on the spot, such as the "des Monats" label
        // written straight into the argument list.
        w->setParent(zeile);
        l->addWidget(w);
    }
    // The stretch at the end takes the spare width, so the controls stay together at the left
    // instead of being spread over the row.
    l->addStretch();
    return zeile;
}

} // namespace

// Builds the window in a fixed order: name block, pay frame, buttons, then the tabs through
// seitenAufbauen, and last the placing in rasterEinrichten. That last step moves widgets by their
// member pointers, so each control it touches has to exist by then. The Gruppe and Ende calls work
// as brackets: a group opened inside another must be closed first, or the controls after it land
// in the wrong frame.
void frmStammdaten::aufbauen()
{
    // Designed to fit the main window's area of the standard layout (1024 x 768 screens).
    Formularaufbau a(this, QStringLiteral("frmStammdaten"), QStringLiteral("Dienstnehmer-Stammdaten"),
                     QStringLiteral("9450<15150<#9450<15150<#"));
    using O = Formularaufbau::Optionen;

    // ---- Name block.
    fraDienstnehmer = a.Gruppe(QStringLiteral("fraDienstnehmer"), QStringLiteral("Name: "));
    // The field takes 1 to 9925, which is more than the range its tool tip names. The numbers from
    // 9900 on are those the box chkZeigen[1] calls sample employees, so cutting the maximum to
    // 9899 would make them impossible to type.
    txtDNNummer = grenzen(a.Feld(QStringLiteral("txtDNNummer"), QStringLiteral("DN-Nr."), vbEingabeNurZiffern, 4), 9925, -1, 1);
    txtDNNummer->setToolTip(U("Jeder DN muß einer Nummer 0001 - 9899 zugeordnet werden"));
    txtZuname = a.Feld(QStringLiteral("txtZuname"), QStringLiteral("Z&uname"), vbEingabeNamen, 25);
    txtVorname = a.Feld(QStringLiteral("txtVorname"), QStringLiteral("V&orname"), vbEingabeNamen, 15);
    txtTitel = a.Feld(QStringLiteral("txtTitel"), QStringLiteral("Titel"), vbEingabeNamen, 20);
    txtHerrFrau = a.Feld(QStringLiteral("txtHerrFrau"), QStringLiteral("(H)err (F)rau"), vbEingabeGrossbuchstaben, 1);
    a.NaechsteSpalte();
    txtStrasse = a.Feld(U("txtStraße"), U("Straße"), vbEingabeNamen, 30);
    // Country code, postcode and place in one row, the country's name beside its key.
    txtLandeskennzeichen = einzelfeld(QStringLiteral("txtLandeskennzeichen"), vbEingabeGrossbuchstaben, 3, U("Landeskennzeichen"));
    txtPLZ = einzelfeld(QStringLiteral("txtPLZ"), vbEingabeNurZiffern, 6, U("Postleitzahl"));
    txtOrt = einzelfeld(QStringLiteral("txtOrt"), vbEingabeNamen, 20, U("Ort"));
    a.Steuerelement(reihe({txtLandeskennzeichen, txtPLZ, txtOrt}), QStringLiteral("fraWohnort"), QStringLiteral("Wohnort:"));
    // The key has at most three digits and 999 as its ceiling. The label beside it starts empty;
    // rasterEinrichten gives it a fixed width, so that filling it later does not push the name
    // block about.
    txtStaat = grenzen(einzelfeld(QStringLiteral("txtStaat"), vbEingabeNurZiffern, 3, U("Staatsangehörigkeit")), 999);
    lblStaatsangehoerigkeit = new QLabel;
    lblStaatsangehoerigkeit->setObjectName(U("lblStaatsangehörigkeit"));
    a.Steuerelement(reihe({txtStaat, lblStaatsangehoerigkeit}), QStringLiteral("fraStaat"), U("Staatsangehörigkeit:"));
    // This frame is nested in the name block and kept as a member because rasterEinrichten takes
    // it out of its cell and puts it back across several rows.
    m_fraZeige = a.Gruppe(QStringLiteral("fraZeige"), QStringLiteral("Zeige:"));
    // The array is used from index 1 here; no box is made for index 0. A loop over chkZeigen
    // therefore has to start at 1, and rasterEinrichten names the two boxes one by one.
    chkZeigen[1] = a.Kontrollkaestchen(Arrayname(QStringLiteral("chkZeigen"), 1), QStringLiteral("Orv-Muster-DN (ab 9900)"));
    chkZeigen[2] = a.Kontrollkaestchen(Arrayname(QStringLiteral("chkZeigen"), 2), QStringLiteral("nur aktuellen Betrieb"));
    a.Bezeichnung(QStringLiteral("lblF6"), QStringLiteral("F6= für Anzeige ausgesch. DN"));
    a.Ende();
    a.NaechsteSpalte();
    lblBeschaeftigungsart = a.Bezeichnung(U("lblBeschäftigungsart"), U("Beschäftigungsart"));
    // The ceiling of 28 is also the highest kind that ohneBonus lists. If a higher kind is ever
    // allowed here, that list needs a look too, since a kind missing from it counts as one with a
    // bonus.
    txtBeschaeftigungsart = grenzen(a.Feld(U("txtBeschäftigungsart"), QStringLiteral("Nummer"), vbEingabeNurZiffern, 2), 28);
    lblHinweisBeschaeftigungsart = a.Bezeichnung(U("lblHinweisBeschäftigungsart"), QString());
    txtVersicherungsnummer = a.Feld(QStringLiteral("txtVersicherungsnummer"), QStringLiteral("Vers.Nr."), vbEingabeNurZiffern, 10);
    txtBetrieb = grenzen(a.Feld(QStringLiteral("txtBetrieb"), QStringLiteral("Betrieb Nr."), vbEingabeNurZiffern, 2), 20);
    a.Ende();

    // ---- Entry and pay, and the buttons.
    a.NaechsteSpalte();
    fraBezug = a.Gruppe(QStringLiteral("fraBezug"), QStringLiteral("Eintritt/Bezug:"));
    txtEintrittsdatum = a.Feld(QStringLiteral("txtEintrittsdatum"), QStringLiteral("Eintritt am"), vbEingabeDatum, 10);
    txtAustrittsdatum = a.Feld(QStringLiteral("txtAustrittsdatum"), QStringLiteral("Austritt am"), vbEingabeDatum, 10);
    txtGehalt = grenzen(a.Feld(QStringLiteral("txtGehalt"), QStringLiteral("&Monatsbezug"), vbEingabeBetraege, 10), 999999, 2);
    txtStundensatz = grenzen(a.Feld(QStringLiteral("txtStundensatz"), QStringLiteral("Std.Satz"), vbEingabeBetraege, 6), 999, 2);
    txtKVLohn = grenzen(a.Feld(QStringLiteral("txtKVLohn"), QStringLiteral("KV-Lohn"), vbEingabeBetraege, 8, O{.sichtbar = false}), 9999, 2);
    txtNeuerBezugAb = a.Feld(QStringLiteral("txtNeuerBezugAb"), QStringLiteral("Neuer Bezug ab"), vbEingabeDatum, 10);
    txtNeuerBezug = grenzen(a.Feld(QStringLiteral("txtNeuerBezug"), QStringLiteral("Betrag"), vbEingabeBetraege, 9, O{.aktiviert = false}), 999999, 2);
    // A pay below nothing is no pay: the run would refuse it month after month, the field refuses it
    // where it is typed.
    for (OrvTextBox* bezug : {txtGehalt, txtStundensatz, txtKVLohn, txtNeuerBezug})
        bezug->setUntergrenze(0.0);
    lblEintritt = a.Bezeichnung(QStringLiteral("lblEintritt"), U("Wiedereintritt noch nicht möglich, weil DN nicht abgerechnet wurde"),
                                 O{.sichtbar = false});
    a.Ende();
    {
        // The three buttons in two rows under the frame, so that the column stays as narrow as it.
        auto* knoepfe = new QWidget;
        // The buttons are given their parent when they are made, so they need no call of reihe.
        // Speichern and Löschen share the first row, and Abbrechen with its longer caption spans
        // both columns of the second.
        auto* g = new QGridLayout(knoepfe);
        g->setContentsMargins(0, 0, 0, 0);
        cmdOK = new QPushButton(QStringLiteral("&Speichern"), knoepfe);
        cmdOK->setObjectName(QStringLiteral("cmdOK"));
        cmdAbbrechen = new QPushButton(QStringLiteral("&Abbrechen (ESC)"), knoepfe);
        cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
        cmdLoeschen = new QPushButton(U("L&öschen"), knoepfe);
        cmdLoeschen->setObjectName(U("cmdLöschen"));
        g->addWidget(cmdOK, 0, 0);
        g->addWidget(cmdLoeschen, 0, 1);
        g->addWidget(cmdAbbrechen, 1, 0, 1, 2);
        a.Steuerelement(knoepfe, QStringLiteral("fraKnoepfe"));
    }

    // ---- The tabs.
    a.NaechsteSpalte();
    // The tab control stays open while seitenAufbauen adds its pages, and the Ende after that call
    // closes it. seitenAufbauen must therefore leave no group of its own open.
    tabStammdaten = a.Reiter(QStringLiteral("tabStammdaten"));
    seitenAufbauen(a);
    a.Ende();

    a.Hilfebox();
    // The window's set-up sizes it by its layout string; the places of the blocks come first.
    rasterEinrichten();
    // Column 5 gets its stretch of 0 twice: once in rasterEinrichten and again after Fertig, so
    // that the value holds whatever Fertig sets for that column. The pointer is tested again
    // because a window without a grid layout is allowed for here as well.
    a.Fertig();
    if (auto* raster = Formularaufbau::Raster(this))
        raster->setColumnStretch(5, 0);
}

// Adds the eleven pages one after the other. The order of the a.Seite calls is the tab index, so a
// page put in between shifts the numbers of those behind it. The same holds for the inner control
// tabKrk, where fallweiseGeklickt addresses the second page by its index 1. Captions that contain
// a blank label or none at all get a name through Feldwert::NameSetzen where messages need one.
void frmStammdaten::seitenAufbauen(Formularaufbau& a)
{
    using O = Formularaufbau::Optionen;
    // Makes one box of a control array. The index goes into the object name through Arrayname,
    // while the caller stores the pointer at the same index; the two have to agree.
    const auto kaestchen = [&a](const char* name, int i, const QString& text, const O& o = {}) {
        return a.Kontrollkaestchen(Arrayname(U(name), i), text, o);
    };

    // Tab 0 "S&V".
    a.Seite(QStringLiteral("S&V"));
    // Kept as a member because rasterEinrichten reaches the layout of this page through the parent
    // of fraSV.
    fraSV = a.Gruppe(QStringLiteral("fraSV"), QStringLiteral("Sozialversicherung: "));
    // The position in this list is the index in chkSV, and svVerbinden works with the bare
    // numbers: 0 excludes chkLKU, 2 excludes chkFerialpraktikant, 9 runs the bonus check and 10
    // switches casual employment. Its table of hints has eleven rows in the same order. A caption
    // inserted in the middle would put these rules on the wrong boxes, so a new switch belongs at
    // the end.
    const char* sv[] = {"Kammerumlage", "Wohnbauförderungsbeitrag", "Ferialang.", "IESG", "Schlechtwetterregelung",
                        "geringfügig beschäftigt", "Nachtschichtregelung", "SZ 17%-Regelung",
                        "Bauarbeiterurlaubskasse zuständig", "Bonus", "fallw. beschäftigt"};
    for (int i = 0; i <= 10; ++i) {
        // The column break puts 0 to 5 on the left, and 6, 7, 9 and 10 on the right. The fields
        // for casual employment follow in that right column, directly below the box 10 that
        // switches them.
        if (i == 6)
            a.NaechsteSpalte();
        // Index 8 stays unset until its box is made further down. svVerbinden walks over all
        // eleven indices and uses the pointer at 8 too, so it must not run before this method has
        // finished.
        if (i == 8)
            continue;  // in the frame "beschäftigt:"
        chkSV[i] = kaestchen("chkSV", i, U(sv[i]));
    }
    // Starts disabled to match the unticked chkSV[10]. The toggled signal comes with a change of
    // the box and not with its first state, so fallweiseGeklickt does not set this by itself when
    // the window opens. The month runs from 1 to 12; a 0 is below the minimum.
    txtMonatFallweise = grenzen(a.Feld(QStringLiteral("txtMonatFallweise"), QStringLiteral("fallw. besch.im Monat"), vbEingabeNurZiffern, 2,
                                       O{.aktiviert = false}), 12, -1, 1);
    // The days (two digits each, up to 31 days) scroll within a box of the frame's width.
    txtFallweiseBeschaeftigt = einzelfeld(U("txtFallweiseBeschäftigt"), vbEingabeNurZiffern, 62, U("Tage der fallweisen Beschäftigung"));
    // The same starting state as the month: fallweiseGeklickt enables the two fields together and,
    // when the box is cleared, disables and empties them together.
    txtFallweiseBeschaeftigt->setEnabled(false);
    txtFallweiseBeschaeftigt->setMaximumWidth(vb::FlexGrid::PixelAusTwips(1500));
    a.Steuerelement(reihe({txtFallweiseBeschaeftigt}), QStringLiteral("fraFallweiseTage"), QStringLiteral("Tage:"));
    // The box is made even though it is hidden, because svVerbinden connects it with chkSV[0] as
    // an exclusive pair and needs a valid pointer.
    chkLKU = a.Kontrollkaestchen(QStringLiteral("chkLKU"), QStringLiteral("LKU"), O{.sichtbar = false});
    chkFerialpraktikant = a.Kontrollkaestchen(QStringLiteral("chkFerialpraktikant"), QStringLiteral("Ferialpraktikant"));
    a.Ende();
    fraSV2 = a.Gruppe(QStringLiteral("fraSV2"), QStringLiteral("Krankenkasse:"));
    txtKrankenkasse = einzelfeld(QStringLiteral("txtKrankenkasse"), vbEingabeGrossbuchstaben, 2, U("Krankenkasse Nr."));
    // Number and account are disabled because they are filled by choice: KrankenkassenAnzeigen
    // proposes the insurer when the firm has exactly one, and KrankenkasseUebernehmen copies the
    // picked row of the list.
    txtKrankenkasse->setEnabled(false);
    txtKontonummerKrankenkasse = einzelfeld(QStringLiteral("txtKontonummerKrankenkasse"), vbEingabeGrossbuchstaben, 10, U("KtoNr. der Krankenkasse"));
    txtKontonummerKrankenkasse->setEnabled(false);
    auto* ktoText = new QLabel(QStringLiteral("KtoNr."));
    chkKrKAendern = new QCheckBox(QStringLiteral("&Zuordnen"));
    chkKrKAendern->setObjectName(U("chkKrKÄndern"));
    a.Steuerelement(reihe({txtKrankenkasse, ktoText, txtKontonummerKrankenkasse, chkKrKAendern}), QStringLiteral("fraKrankenkasse"),
                    QStringLiteral("Nr.:"));
    // The order of the columns is fixed by KrankenkasseUebernehmen, which reads the insurer from
    // column 0 and the account from column 1. The list starts hidden and is opened by
    // chkKrKAendern when it has more than two rows, that is the heading and at least two insurers.
    fgrKrankenkassen = a.Gitter(QStringLiteral("fgrKrankenkassen"), {{QStringLiteral("KrK"), 500}, {QStringLiteral("Kto.Nr."), 1500}, {}},
                                O{.sichtbar = false});
    // The choice starts without entries. Whatever fills it has to store the workplace's number as
    // item data, because svVerbinden builds the key for the address from it: item data 3 is looked
    // up as "ID3". An entry whose key is not found leaves the tool tip as it was.
    comArbeitsstaette = a.Auswahl(U("comArbeitsstätte"), U("Arbeitsstätte:"), {});
    cmdEcard = a.Knopf(QStringLiteral("cmdEcard"), QStringLiteral("Ecard"));
    // The e-card frame opens within the insurer frame on demand (closed by its "X").
    fraEcard = a.Gruppe(QStringLiteral("fraEcard"), QString(), O{.sichtbar = false});
    lblEcardSchliessen = a.Bezeichnung(QStringLiteral("lblEcardSchliessen"), QStringLiteral("X"));
    lblEcardSchliessen->setCursor(Qt::PointingHandCursor);
    // A label has no clicked signal, so the window watches its events itself. The pointing hand
    // set above is the sign for the clerk that the "X" can be clicked.
    lblEcardSchliessen->installEventFilter(this);
    // Row 0 is the insured person, and rows 1 and 2 are the co-insured. ecardGeklickt writes row 0
    // from the name block, ecardPartnerUebernehmen writes row 1 from the list of relatives, and
    // svVerbinden checks the numbers of rows 1 and 2.
    for (int i = 0; i <= 2; ++i) {
        chkEcard[i] = new QCheckBox;
        chkEcard[i]->setObjectName(Arrayname(QStringLiteral("chkEcard"), i));
        // The length of 41 holds the longest name ecardGeklickt can put together: 25 characters of
        // surname, a blank and 15 of first name. If either field of the name block grows, this
        // length has to grow with it. The name in messages counts from 1, so index 0 is called
        // "Ecard 1, Name".
        txtNameEcard[i] = einzelfeld(Arrayname(QStringLiteral("txtNameEcard"), i), vbEingabeNormal, 41, U("Ecard %1, Name").arg(i + 1));
        txtVersNrEcard[i] = einzelfeld(Arrayname(QStringLiteral("txtVersNrEcard"), i), vbEingabeNurZiffern, 10, U("Ecard %1, Vers.Nr.").arg(i + 1));
        auto* versNr = new QLabel(QStringLiteral("Vers.Nr.:"));
        a.Steuerelement(reihe({chkEcard[i], txtNameEcard[i], versNr, txtVersNrEcard[i]}), QStringLiteral("fraEcardZeile%1").arg(i));
    }
    // Name and number of the insured are copies from the name block, written anew each time
    // ecardGeklickt opens the frame. A change typed here would be lost, so both fields are closed
    // to typing.
    txtNameEcard[0]->setEnabled(false);
    txtVersNrEcard[0]->setEnabled(false);
    txtMonatEcardAbrechnung = grenzen(a.Feld(QStringLiteral("txtMonatEcardAbrechnung"), QStringLiteral("Monat für Ecard Abrechnung"),
                                             vbEingabeNurZiffern, 2), 12);
    // The first Ende closes the e-card frame and the second the insurer frame around it. The
    // column break after them then applies to the page, which puts the employment frame beside
    // both insurance frames.
    a.Ende();
    a.Ende();
    a.NaechsteSpalte();
    fraBeschaeftigt = a.Gruppe(U("fraBeschäftigt"), U("beschäftigt:"));
    txtFunktion = a.Feld(QStringLiteral("txtFunktion"), U("T&ätigkeit"), vbEingabeNamen, 20);
    txtKollektivvertrag = a.Feld(QStringLiteral("txtKollektivvertrag"), QStringLiteral("Kollektivvertrag"), vbEingabeNamen, 20);
    txtStundenMonatlich = grenzen(a.Feld(QStringLiteral("txtStundenMonatlich"), QStringLiteral("A&rbeitsstd. monatl."), vbEingabeBetraege, 6), 300, 2);
    chkTeilzeit = a.Kontrollkaestchen(QStringLiteral("chkTeilzeit"), U("teilzeitbeschäftigt"));
    // This is the index left out of the loop above. It uses the same caption list and the same
    // naming, so the rest of the code can treat it like its neighbours although it stands in
    // another frame.
    chkSV[8] = kaestchen("chkSV", 8, U(sv[8]));
    chkMitDGVerheiratet = a.Kontrollkaestchen(QStringLiteral("chkMitDGVerheiratet"), QStringLiteral("mit DG verheiratet"));
    const char* tage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    {
        auto* zeile = new QWidget;
        auto* l = new QHBoxLayout(zeile);
        l->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i <= 6; ++i) {
            chkTage[i] = new QCheckBox(U(tage[i]), zeile);
            chkTage[i]->setObjectName(Arrayname(QStringLiteral("chkTage"), i));
            l->addWidget(chkTage[i]);
            // After Thursday the row is handed over and a new one begun, which gives Mo to Do in
            // the first row and Fr to So in the second. Both zeile and l are replaced, so the next
            // boxes get the new row as their parent and go into its layout.
            if (i == 3) {
                l->addStretch();
                a.Steuerelement(zeile, QStringLiteral("fraTage"));
                zeile = new QWidget;
                l = new QHBoxLayout(zeile);
                l->setContentsMargins(0, 0, 0, 0);
            }
        }
        // Finishes the second row, which the loop leaves open because its hand-over happens at
        // index 3 alone. Without these two lines Fr, Sa and So would belong to a row that was
        // never placed in the form.
        l->addStretch();
        a.Steuerelement(zeile, QStringLiteral("fraTage2"));
    }
    chkWiedereintritt = a.Kontrollkaestchen(QStringLiteral("chkWiedereintritt"), QStringLiteral("Wiedereintritt"), O{.aktiviert = false});
    chkWiedereintrittLoeschen = a.Kontrollkaestchen(U("chkWiedereintrittLöschen"), U("Wiedereintritt löschen"), O{.aktiviert = false});
    chkDV = a.Kontrollkaestchen(QStringLiteral("chkDV"), QStringLiteral("DV bleibt aufrecht"), O{.aktiviert = false});
    chkDNNichtAnzeigen = a.Kontrollkaestchen(QStringLiteral("chkDNNichtAnzeigen"), QStringLiteral("DN in Abrechnung nicht anzeigen"),
                                             O{.aktiviert = false});
    a.NaechsteSpalte();
    // Nested in the employment frame and kept as a member, since rasterEinrichten later stretches
    // it beside the rows of that frame. It serves to hold its controls together and is meant to be
    // invisible as a frame.
    m_fraUnterbrechungen = a.Gruppe(QStringLiteral("fraUnterbrechungen"), QString());
    m_fraUnterbrechungen->setFlat(true);
    // The selector names the object, so the missing border applies to this box alone and not to
    // group boxes inside it. It has to match the object name given in the line that makes the
    // group; if one is renamed without the other, the frame's border and margins come back.
    m_fraUnterbrechungen->setStyleSheet(QStringLiteral("QGroupBox#fraUnterbrechungen { border: 0; margin: 0; padding: 0; }"));
    a.Bezeichnung(QStringLiteral("lblUnterbrechungen"), QStringLiteral("Ein- und Austritte:"));
    fgrUnterbrechungen = a.Gitter(QStringLiteral("fgrUnterbrechungen"),
                                  {{QStringLiteral("Nr."), 300}, {QStringLiteral("Eintritt:"), 900}, {QStringLiteral("Austritt:"), 900},
                                   {QStringLiteral("ZE *)"), 450}, {QString(), 0}});
    // The long captions break within the grid's width, above their short field.
    a.Bezeichnung(QStringLiteral("lblZeitenAnrechnen"), QStringLiteral("*) Zeiten anrechn. (Abänd.durch Doppelkl.)"))->setWordWrap(true);
    a.Bezeichnung(QStringLiteral("lblVordienstzeiten"), QStringLiteral("Nicht erfasste Vordienstzeiten in Tagen"))->setWordWrap(true);
    txtVordienstzeiten = grenzen(a.Feld(QStringLiteral("txtVordienstzeiten"), QString(), vbEingabeNurZiffern, 4), 30000);
    // The field has no caption because the label above it carries the text. The name is set
    // separately so that a message can still say which field is meant.
    Feldwert::NameSetzen(txtVordienstzeiten, U("Nicht erfasste Vordienstzeiten in Tagen"));
    // altersteilzeitGeaendert reads this box together with the wage equalisation on the page
    // "&Diverses" to decide about txtBasisMV, so the two pages depend on each other.
    chkAbfertigungNeu = a.Kontrollkaestchen(QStringLiteral("chkAbfertigungNeu"), QStringLiteral("Abfertigung Neu:  tri&fft zu"));
    txtMitarbeitervorsorgebeitragAb = einzelfeld(QStringLiteral("txtMitarbeitervorsorgebeitragAb"), vbEingabeDatum, 10, U("Abfertigung Neu rechnen ab"));
    txtMitarbeitervorsorgebeitragAb->setEnabled(false);
    a.Steuerelement(reihe({txtMitarbeitervorsorgebeitragAb}), QStringLiteral("fraMVAb"), QStringLiteral("rechnen ab:"));
    // The provision basis: its caption above the short field, as the previous service's.
    auto* lblBasisMV = a.Bezeichnung(QStringLiteral("lblBasisMV"), U("&Basis für MV (Tagessatz)"));
    // Starts disabled, which fits an unticked chkAbfertigungNeu and no wage equalisation.
    // altersteilzeitGeaendert enables it when the box is ticked and the equalisation is above 0,
    // and disables it when neither is so. If just one of the two holds, it leaves the field as it
    // is: ticked with an equalisation of 0 changes nothing.
    txtBasisMV = grenzen(a.Feld(QStringLiteral("txtBasisMV"), QString(), vbEingabeBetraege, 6, O{.aktiviert = false}), 999, 2);
    // The "&" in the label works as a shortcut only through a buddy. The field itself has no
    // caption, so without this line Alt+B would not lead to it.
    lblBasisMV->setBuddy(txtBasisMV);
    a.Ende();
    a.Ende();

    // Tab 1 "S&teuern".
    a.Seite(QStringLiteral("S&teuern"));
    a.Gruppe(QStringLiteral("fraSteuern"), QString());
    // The position is the index in chkSteuern, as with the insurance switches, so the order has to
    // stay as it is.
    const char* steuern[] = {"&Alleinverdiener/ Alleinerzieher",
                             "Lohnsteuer abziehen (VORSICHT, kein Lohnzettel, wenn nicht aktiviert!)",
                             "Lohnsteuer nach folgendem Prozentsatz:", "Kommunalsteuer rechnen", "DB rechnen", "DZ rechnen",
                             "U-Bahn-abgabepflichtig (nur wenn Arbeitsort Wien!)", "Zulagen über 4940,-- frei", "Landarbeiterfreibetrag"};
    for (int i = 0; i <= 8; ++i) {
        // Box 2 shares its row with the percentage field and is therefore made by hand. The
        // continue keeps the loop from making a second box for the same index.
        if (i == 2) {
            chkSteuern[2] = new QCheckBox(U(steuern[2]));
            chkSteuern[2]->setObjectName(Arrayname(QStringLiteral("chkSteuern"), 2));
            // The ceiling is 20 percent with two decimals; the length of five is just enough for
            // "20,00".
            txtLohnsteuerProzentsatz = grenzen(einzelfeld(QStringLiteral("txtLohnsteuerProzentsatz"), vbEingabeBetraege, 5, U("Lohnsteuer nach folgendem Prozentsatz")), 20, 2);
            txtLohnsteuerProzentsatz->setEnabled(false);
            a.Steuerelement(reihe({chkSteuern[2], txtLohnsteuerProzentsatz}), QStringLiteral("fraSteuern2"));
            continue;
        }
        chkSteuern[i] = kaestchen("chkSteuern", i, U(steuern[i]));
    }
    // The relatives of a sole earner or sole parent.
    fgrAngehoerige = a.Gitter(U("fgrAngehörige"), {{QStringLiteral("Vers.Nr."), 1400}, {QStringLiteral("Zu-/Vorname"), 2300},
                                                    {QStringLiteral("P/K"), 400}, {}});
    // Ten digits, as in the e-card fields. ecardPartnerUebernehmen takes the partner from the grid
    // above by column position, number in 0, name in 1 and the mark "P" in 2, and fills the number
    // up with zeros: 123456789 becomes 0123456789. Moving a column of that grid would break this
    // without any message.
    txtVersNrAngehoeriger = a.Feld(U("txtVersNrAngehöriger"), QStringLiteral("Vers.Nr."), vbEingabeNurZiffern, 10, O{.aktiviert = false});
    txtNameAngehoeriger = a.Feld(U("txtNameAngehöriger"), QStringLiteral("Zu-/Vorname"), vbEingabeNamen, 30, O{.aktiviert = false});
    chkKind = new QCheckBox(QStringLiteral("Kind"));
    chkKind->setObjectName(QStringLiteral("chkKind"));
    chkKind->setEnabled(false);
    cmdVormerkenAngehoerige = new QPushButton(QStringLiteral("vormerken"));
    cmdVormerkenAngehoerige->setObjectName(U("cmdVormerkenAngehörige"));
    // The controls for entering a relative start closed, with Abbrechen hidden.
    // reiterZuruecksetzen goes back to part of this state when the window is cleared: it unticks
    // chkKind, hides Abbrechen, and unticks and disables chkLoeschenAngehoerige. A changed
    // starting state has to be changed there too.
    cmdVormerkenAngehoerige->setEnabled(false);
    cmdAbbrechenAngehoerige = new QPushButton(QStringLiteral("Abbrechen"));
    cmdAbbrechenAngehoerige->setObjectName(U("cmdAbbrechenAngehörige"));
    cmdAbbrechenAngehoerige->setVisible(false);
    a.Steuerelement(reihe({chkKind, cmdVormerkenAngehoerige, cmdAbbrechenAngehoerige}), U("fraAngehörige"));
    chkLoeschenAngehoerige = a.Kontrollkaestchen(U("chkLöschenAngehörige"), U("Löschen ermöglichen"), O{.aktiviert = false});
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(U("fraFreibeträge"), U("Freibeträge: "));
    chkGemeinde = a.Kontrollkaestchen(QStringLiteral("chkGemeinde"), QStringLiteral("2.Gemeinde trifft zu"));
    chkDNNachTabakMonopolGesetz = a.Kontrollkaestchen(QStringLiteral("chkDNNachTabakMonopolGesetz"), QString(), O{.sichtbar = false});
    // No maximum is set for this amount; length and input format are its limits, unlike the
    // allowances below, which go through grenzen.
    txtPendlerfreibetrag = a.Feld(QStringLiteral("txtPendlerfreibetrag"), QStringLiteral("&Pendlerfreibetrag"), vbEingabeBetraege, 8);
    fgrZugehoerigkeit = a.Gitter(U("fgrZugehörigkeit"), {{QStringLiteral("Betrag"), 800}, {QStringLiteral("Pendlerpauschale"), 2700}, {}},
                                 O{.sichtbar = false});
    txtPendlerfreibetragBis = a.Feld(QStringLiteral("txtPendlerfreibetragBis"), QStringLiteral("bis"), vbEingabeDatum, 10, O{.aktiviert = false});
    a.Bezeichnung(QStringLiteral("lblPendlerBis"), U("bis geben Sie bitte nur ein, wenn der Pendlerfreibetrag nicht FÜR DAS GANZE JAHR gilt."))
        ->setWordWrap(true);
    txtFreibetragsbescheid = grenzen(a.Feld(QStringLiteral("txtFreibetragsbescheid"), QStringLiteral("Freibetra&gsbescheid"), vbEingabeBetraege, 9),
                                     99999, 2);
    txtKirchenbeitraege = grenzen(a.Feld(U("txtKirchenbeiträge"), QStringLiteral("Kirchen-/Gew.Beitr."), vbEingabeBetraege, 8), 3000, 2);
    txtFamilienbeihilfe = grenzen(a.Feld(QStringLiteral("txtFamilienbeihilfe"), QStringLiteral("Familienbeihilfe"), vbEingabeBetraege, 8,
                                         O{.sichtbar = false}), 99999, 2);
    txtKinderabsetzbetrag = grenzen(a.Feld(QStringLiteral("txtKinderabsetzbetrag"), QStringLiteral("Kinderabsetzbetrag"), vbEingabeBetraege, 8,
                                           O{.sichtbar = false}), 99999, 2);
    a.Ende();

    // Tab 2 "&Diverses".
    a.Seite(QStringLiteral("&Diverses"));
    a.Gruppe(QStringLiteral("fraAltersteilzeit"), QStringLiteral("Altersteilzeit:"));
    a.Bezeichnung(QStringLiteral("lblAltersteilzeit"), QStringLiteral("SV-Bemessung (Bezug vorher):"));
    // The first field governs the other two. A change in one of the three runs
    // altersteilzeitGeaendert, which reads this one: an amount above 0 opens [1] and [2], and 0
    // closes them without emptying them. While the text is one the field does not take, nothing is
    // switched.
    txtAltersteilzeit[0] = grenzen(a.Feld(Arrayname(QStringLiteral("txtAltersteilzeit"), 0), QStringLiteral("Lohnausgleich"), vbEingabeBetraege, 8), 5000, 2);
    txtAltersteilzeit[1] = grenzen(a.Feld(Arrayname(QStringLiteral("txtAltersteilzeit"), 1), QStringLiteral("lfd. Bezug"), vbEingabeBetraege, 8,
                                          O{.aktiviert = false}), 10000, 2);
    txtAltersteilzeit[2] = grenzen(a.Feld(Arrayname(QStringLiteral("txtAltersteilzeit"), 2), QStringLiteral("SZ"), vbEingabeBetraege, 8,
                                          O{.aktiviert = false}), 8000, 2);
    a.Ende();
    a.Gruppe(U("fraÜberstunden"), U("Überstunden / Mehrarbeit:"));
    txtBasisUeberstunden = grenzen(a.Feld(U("txtBasisÜberstunden"), U("Basis Übe&rstunden"), vbEingabeBetraege, 6), 999, 2);
    txtSonstigeUeberstunden = grenzen(a.Feld(U("txtSonstigeÜberstunden"), U("sonst.Übst. inkl.Zulage"), vbEingabeBetraege, 6,
                                             O{.aktiviert = false}), 9999, 2);
    txtDavonSteuerfrei = grenzen(a.Feld(QStringLiteral("txtDavonSteuerfrei"), U("steuerfreier Teil so.ÜbSt."), vbEingabeBetraege, 6), 500, 2);
    txtDavonSteuerpflichtig = grenzen(a.Feld(QStringLiteral("txtDavonSteuerpflichtig"), U("steuerpfl. Teil sonst.ÜbSt."), vbEingabeBetraege, 6), 999, 2);
    txtBasisMehrarbeit = grenzen(a.Feld(QStringLiteral("txtBasisMehrarbeit"), QStringLiteral("Basis Mehrarbeit"), vbEingabeBetraege, 6,
                                        O{.aktiviert = false}), 999, 2);
    txtProzentsatzMehrarbeit = grenzen(a.Feld(QStringLiteral("txtProzentsatzMehrarbeit"), QStringLiteral("Prozentsatz Mehrarbeit"),
                                              vbEingabeBetraege, 6, O{.aktiviert = false}), 100, 2);
    txtProzentsatzTZMehrarbeit = grenzen(a.Feld(QStringLiteral("txtProzentsatzTZMehrarbeit"), QStringLiteral("Prozentsatz TZ-MA"),
                                                vbEingabeBetraege, 6, O{.aktiviert = false}), 100, 2);
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraKostenstellen"), QStringLiteral("Kostenstellen: "));
    txtKostenstelleNummer = a.Feld(QStringLiteral("txtKostenstelleNummer"), QStringLiteral("Nr."), vbEingabeNurZiffern, 4);
    // Whole percents up to 100, as the field accepts digits and no decimals are set. It starts
    // disabled, while the number of the cost centre can be typed from the start.
    txtKostenstelleProzent = grenzen(a.Feld(QStringLiteral("txtKostenstelleProzent"), QStringLiteral("Prozent"), vbEingabeNurZiffern, 4,
                                            O{.aktiviert = false}), 100);
    // The pick list of the existing cost centres, hidden at first and hidden again by
    // reiterZuruecksetzen. The grid after it is a separate one with a column for the percentage
    // and stays visible.
    fgrVorhandeneKostenstellen = a.Gitter(QStringLiteral("fgrVorhandeneKostenstellen"),
                                          {{QStringLiteral("Kost-Nr."), 700}, {QStringLiteral("Bezeichnung"), 2300}, {}}, O{.sichtbar = false});
    fgrKostenstellen = a.Gitter(QStringLiteral("fgrKostenstellen"),
                                {{QStringLiteral("Nr."), 500}, {QStringLiteral("Bezeichnung"), 1900}, {QStringLiteral("Prozent"), 700}, {}});
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(U("fraSachbezüge"), U("S&achbezüge: "));
    a.Bezeichnung(QStringLiteral("lblSachbezuege"), U("Bezeichnung                           Betrag           steuerpfl.    SV-pfl."));
    // Object names count from 0 and the names shown to the clerk from 1: txtSachbezug with index 1
    // is "Sachbezug 2, Betrag". Keep this in mind when a message is traced back to its field.
    for (int i = 0; i <= 2; ++i) {
        txtBezeichnungSachbezug[i] = einzelfeld(Arrayname(QStringLiteral("txtBezeichnungSachbezug"), i), vbEingabeNormal, 20,
                                                U("Sachbezug %1, Bezeichnung").arg(i + 1));
        txtSachbezug[i] = grenzen(einzelfeld(Arrayname(QStringLiteral("txtSachbezug"), i), vbEingabeBetraege, 9, U("Sachbezug %1, Betrag").arg(i + 1)), 999999, 2);
        // The two boxes have no text of their own, since the heading label above the rows names
        // them. They therefore depend on the fixed width set below to stand under the right word.
        // reiterZuruecksetzen clears both for each of the three rows.
        chkSteuerpflichtig[i] = new QCheckBox;
        chkSteuerpflichtig[i]->setObjectName(Arrayname(QStringLiteral("chkSteuerpflichtig"), i));
        chkSVPflichtig[i] = new QCheckBox;
        chkSVPflichtig[i]->setObjectName(Arrayname(U("chkSVPflichtig"), i));
        // The boxes stand under their column headings.
        chkSteuerpflichtig[i]->setFixedWidth(vb::FlexGrid::PixelAusTwips(1050));
        a.Steuerelement(reihe({txtBezeichnungSachbezug[i], txtSachbezug[i], chkSteuerpflichtig[i], chkSVPflichtig[i]}),
                        QStringLiteral("fraSachbezug%1").arg(i));
    }
    a.Bezeichnung(QStringLiteral("lblSachbezuegeRegel"), U("Es werden nur Sachbezüge mit Betrag und angehakter Steuer- und/oder SV-Pflicht gespeichert!"))
        ->setWordWrap(true);
    txtSachbezuegeFuerAnzahlTage = grenzen(a.Feld(U("txtSachbezügeFürAnzahlTage"), U("Sachbezüge werden bezahlt für Anzahl Tage in der Woche"),
                                                  vbEingabeNurZiffern, 1), 7);
    a.Ende();
    a.Gruppe(QStringLiteral("fraZahlungBezug"), QStringLiteral("Zahlung des Bezuges: "));
    // A day of the month from 1 to 31; the minimum of 1 keeps out a 0.
    txtEntgeltFaellig = grenzen(einzelfeld(U("txtEntgeltFällig"), vbEingabeNurZiffern, 2, U("Entgelt fällig am")), 31, -1, 1);
    a.Steuerelement(reihe({txtEntgeltFaellig, new QLabel(QStringLiteral("des Monats"))}), QStringLiteral("fraEntgeltFaellig"), U("Entgelt fällig am"));
    optZahlung[0] = a.Optionsfeld(Arrayname(QStringLiteral("optZahlung"), 0), U("&über unten angeführte Bank"));
    optZahlung[1] = a.Optionsfeld(Arrayname(QStringLiteral("optZahlung"), 1), QStringLiteral("bar"));
    txtBank = a.Feld(QStringLiteral("txtBank"), QStringLiteral("Name der Bank"), vbEingabeNamen, 20);
    // No maximum is set, but five digits and a minimum of 10000 together leave 10000 to 99999. So
    // 1234 is refused as too small, and so is 01234, whose value is the same.
    txtBLZ = grenzen(a.Feld(QStringLiteral("txtBLZ"), QStringLiteral("Bankleitzahl"), vbEingabeNurZiffern, 5), 0, -1, 10000);
    txtKontonummer = a.Feld(QStringLiteral("txtKontonummer"), QStringLiteral("Kontonummer"), vbEingabeNurZiffern, 11);
    a.Ende();

    // Tab 3 "&Einbeh./Lohnarten".
    a.Seite(QStringLiteral("&Einbeh./Lohnarten"));
    a.Gruppe(QStringLiteral("fraLohnarten"), QStringLiteral("Lohnarten, die IMMER verrechnet werden: "));
    a.Bezeichnung(QStringLiteral("lblLohnartenRegel"),
                  U("Bitte beachten Sie, dass in den Stammdaten nur jene Lohnarten aufgenommen werden, die IMMER in gleicher Menge / "
                    "EPreis verrechnet werden! Die weiteren Lohnarten verwaltet Orv-Lohn automatisch."))
        ->setWordWrap(true);
    auto* lblPauschale = a.Bezeichnung(QStringLiteral("lblUeberstundenpauschale"), U("1. &Überstundenpauschale: "));
    txtUeberstundenpauschale[0] = grenzen(a.Feld(Arrayname(U("txtÜberstundenpauschale"), 0), QStringLiteral("lohnsteuerfrei"), vbEingabeBetraege, 8),
                                          9999, 2);
    txtUeberstundenpauschale[1] = grenzen(a.Feld(Arrayname(U("txtÜberstundenpauschale"), 1), QStringLiteral("lohnsteuerpflichtig"), vbEingabeBetraege, 8),
                                          9999, 2);
    // The heading label holds the shortcut for the whole section and leads to its first field,
    // because a label with "&" needs a buddy to pass the focus to.
    lblPauschale->setBuddy(txtUeberstundenpauschale[0]);
    auto* lblSonstige = a.Bezeichnung(QStringLiteral("lblSonstigeLohnarten"), QStringLiteral("2. Sonsti&ge Lohnarten:"));
    a.Bezeichnung(QStringLiteral("lblLohnartenKopf"), QStringLiteral("Lohnart                                 Menge                E-Preis"));
    for (int i = 0; i <= 2; ++i) {
        // Wage types run from 1 to 59 in these rows. The number is typed, while the name beside it
        // is a plain label, which reiterZuruecksetzen empties for each row.
        txtLohnart[i] = grenzen(einzelfeld(Arrayname(QStringLiteral("txtLohnart"), i), vbEingabeNurZiffern, 2, U("Lohnart in Zeile %1").arg(i + 1)), 59, -1, 1);
        lblBezeichnung[i] = new QLabel;
        lblBezeichnung[i]->setObjectName(Arrayname(QStringLiteral("lblBezeichnung"), i));
        // The fixed width keeps quantity and price in line from row to row. With a width that
        // followed the text, an empty name would let its two fields slide to the left, away from
        // the heading.
        lblBezeichnung[i]->setFixedWidth(vb::FlexGrid::PixelAusTwips(1900));
        txtMenge[i] = grenzen(einzelfeld(Arrayname(QStringLiteral("txtMenge"), i), vbEingabeBetraege, 8, U("Menge in Zeile %1").arg(i + 1)), 9999, 2);
        txtMenge[i]->setAlignment(Rechts);
        txtEPreis[i] = grenzen(einzelfeld(Arrayname(QStringLiteral("txtEPreis"), i), vbEingabeBetraege, 9, U("E-Preis in Zeile %1").arg(i + 1)), 99999, 2);
        txtEPreis[i]->setAlignment(Rechts);
        a.Steuerelement(reihe({txtLohnart[i], lblBezeichnung[i], txtMenge[i], txtEPreis[i]}), QStringLiteral("fraLohnart%1").arg(i));
    }
    lblSonstige->setBuddy(txtLohnart[0]);
    fgrLohnart = a.Gitter(QStringLiteral("fgrLohnart"), {{QStringLiteral("Nr."), 500}, {QStringLiteral("Lohnart"), 2500}, {}}, O{.sichtbar = false});
    a.Bezeichnung(QStringLiteral("lblZukunftssicherung"), U("3. Zuwendungen f.d. Zukunftssicherung  (§3/15a):"));
    // The ceiling is 25 with two decimals, and the five characters are just enough for "25,00".
    txtZukunftssicherung = grenzen(a.Feld(QStringLiteral("txtZukunftssicherung"), QStringLiteral("Betrag Zahlung und Einbehalt (Automatik)"),
                                          vbEingabeBetraege, 5), 25, 2);
    chkZukunftssicherungSVPflichtig = a.Kontrollkaestchen(U("chkZukunftssicherungSVPflichtig"), QStringLiteral("SV-pflichtig"));
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraEinbehalte"), QStringLiteral("Einbeh&alte: "));
    a.Bezeichnung(QStringLiteral("lblEinbehalteKopf"), QStringLiteral("Bezeichnung                 Betrag:           einbeh. bis:"));
    // Four rows, each with text, amount and end date. The names for messages again count from 1,
    // so the last row is "Einbehalt 4", although its index is 3.
    for (int i = 0; i <= 3; ++i) {
        txtTextEinbehalte[i] = einzelfeld(Arrayname(QStringLiteral("txtTextEinbehalte"), i), vbEingabeNamen, 15, U("Einbehalt %1, Bezeichnung").arg(i + 1));
        txtBetragEinbehalte[i] = grenzen(einzelfeld(Arrayname(QStringLiteral("txtBetragEinbehalte"), i), vbEingabeBetraege, 9,
                                                           U("Einbehalt %1, Betrag").arg(i + 1)), 99999, 2);
        txtEinbehalteBis[i] = einzelfeld(Arrayname(QStringLiteral("txtEinbehalteBis"), i), vbEingabeDatum, 10, U("Einbehalt %1, einbeh. bis").arg(i + 1));
        a.Steuerelement(reihe({txtTextEinbehalte[i], txtBetragEinbehalte[i], txtEinbehalteBis[i]}), QStringLiteral("fraEinbehalt%1").arg(i));
    }
    // The texts of the first two rows cannot be typed, while their amounts and dates stay open.
    // The last two rows are free in full.
    txtTextEinbehalte[0]->setEnabled(false);
    txtTextEinbehalte[1]->setEnabled(false);
    const char* exekution[] = {"keine Exekution", "Unterhaltsexekution", "Sonstige Exekution"};
    for (int i = 0; i <= 2; ++i)
        optArtExekution[i] = a.Optionsfeld(Arrayname(QStringLiteral("optArtExekution"), i), QString::fromUtf8(exekution[i]));
    // A second pointer to the option "keine Exekution", not a second control. It has to be set
    // after the loop, since the array element is empty before.
    optArtExekution0 = optArtExekution[0];
    txtPersonenExekution = grenzen(a.Feld(QStringLiteral("txtPersonenExekution"), QStringLiteral("Unterhaltspflicht für Anzahl Personen"),
                                          vbEingabeNurZiffern, 1, O{.aktiviert = false}), 5);
    txtGewerkschaft = grenzen(a.Feld(QStringLiteral("txtGewerkschaft"), QStringLiteral("Gewerkschaft"), vbEingabeBetraege, 7), 999, 2);
    // The ceiling of the firm's proposal (its "B999" takes 999,99), so that every proposal is taken.
    txtBRU = grenzen(einzelfeld(QStringLiteral("txtBRU"), vbEingabeBetraege, 6, U("BRU")), 999.99, 2);
    // Made by hand and not through the builder, so that it can stand in one row with the amount it
    // belongs to. reiterZuruecksetzen unticks it.
    chkProzentsatz = new QCheckBox(QStringLiteral("Prozentsatz"));
    chkProzentsatz->setObjectName(QStringLiteral("chkProzentsatz"));
    a.Steuerelement(reihe({txtBRU, chkProzentsatz}), QStringLiteral("fraBRU"), QStringLiteral("BRU:"));
    a.Ende();

    // Tab 4 "S&Z".
    a.Seite(QStringLiteral("S&Z"));
    a.Gruppe(QStringLiteral("fraUZWR"), QStringLiteral("UZ / WR: "));
    // szVerbinden watches both entitlements while they are typed: above 1.99 it switches from
    // months to weeks, so 1,5 leaves the choice alone and 2 selects weeks. It never switches back;
    // a clerk who corrects 2 to 1 has to select months again. basisSZVerlassen empties both fields
    // when a special base is entered.
    txtUZAnspruch = grenzen(a.Feld(QStringLiteral("txtUZAnspruch"), QStringLiteral("UZ &Anspruch auf"), vbEingabeBetraege, 4), 9, 2);
    txtWRAnspruch = grenzen(a.Feld(QStringLiteral("txtWRAnspruch"), QStringLiteral("&WR Anspruch auf"), vbEingabeBetraege, 4), 9, 2);
    optMonatsbezug = a.Optionsfeld(QStringLiteral("optMonatsbezug"), U("Monatsbezüge"));
    optWochenbezug = a.Optionsfeld(QStringLiteral("optWochenbezug"), U("Wochenbezüge"));
    txtUZAutomatisch = grenzen(a.Feld(QStringLiteral("txtUZAutomatisch"), QStringLiteral("UZ automatisch ausbezahlen mit Monatsbezug"),
                                      vbEingabeNurZiffern, 2), 12);
    txtWRAutomatisch = grenzen(a.Feld(QStringLiteral("txtWRAutomatisch"), QStringLiteral("WR automatisch ausbezahlen mit Monatsbezug"),
                                      vbEingabeNurZiffern, 2), 12);
    // A number of months, typed as the other numbers of the page: a letter ("3O") stands refused.
    txtMonateSZ = a.Feld(QStringLiteral("txtMonateSZ"), QStringLiteral("Höhe berechnen nach Durchschnitt Anzahl Monate"), vbEingabeNurZiffern, 2);
    // Both boxes depend on the number of months above. When that field is left, MonateSZAnwenden
    // enables them for a number such as 3, and for 0 it unticks and disables them. A text the
    // field does not take changes neither.
    chkUeberstundenBeruecksichtigen = a.Kontrollkaestchen(U("chkÜberstundenBerücksichtigen"), U("Überstunden u. Mehrarbeit bei Berechnung berücksichtigen"));
    chkLohnartenBeruecksichtigen = a.Kontrollkaestchen(U("chkLohnartenBerücksichtigen"), U("Lohnarten lt. Lohnartenliste (wenn mit SZ Ja gekennzeichnet) berücksichtigen"));
    chkWRLetzteSZImJahr = a.Kontrollkaestchen(QStringLiteral("chkWRLetzteSZImJahr"),
                                              QStringLiteral("WR ist letzte SZ im Jahr (anderenfalls gilt SZ aus Monat 12 als letzte SZ)"));
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraSonderfallSZ"), QStringLiteral("Sonderfall SZ-Basis:"));
    // Leaving this field with an amount other than 0 makes basisSZVerlassen empty both
    // entitlements and the number of months, untick the two boxes for the average and disable all
    // five. An amount of 0 enables them again but does not bring the emptied values back. If one
    // of the fields holds a text it does not take, nothing is changed at all.
    txtBasisSZ = grenzen(a.Feld(QStringLiteral("txtBasisSZ"), U("Basis für SZ-Berechnung"), vbEingabeBetraege, 9), 99999, 2);
    a.Bezeichnung(QStringLiteral("lblBasisSZ"), QStringLiteral("Nach Eingabe der Basis für die SZ-Berechnung kommen Berechnungen links nicht zum Tragen!"))
        ->setWordWrap(true);
    a.Ende();
    a.Gruppe(U("fraVorbezüge"), U("Vorbez&üge: "));
    // The three amounts of this frame share the ceiling 9999999, and ten characters are enough for
    // it with decimals: "9999999,00".
    txtVorbezuegeLohn = grenzen(a.Feld(U("txtVorbezügeLohn"), QStringLiteral("lfd. Bezug ohne SZ"), vbEingabeBetraege, 10), 9999999, 2);
    txtVorbezuegeSZ = grenzen(a.Feld(U("txtVorbezügeSZ"), QStringLiteral("SZ"), vbEingabeBetraege, 10), 9999999, 2);
    txtVorbezuegeFreiwilligeAbfindungen = grenzen(a.Feld(U("txtVorbezügeFreiwilligeAbfindungen"), QStringLiteral("freiwillige Abfindungen"),
                                                         vbEingabeBetraege, 10), 9999999, 2);
    a.Bezeichnung(QStringLiteral("lblVorbezuege"),
                  U("Vorbezüge NUR IN BESONDERS BEGRÜNDETEN FÄLLEN EINGEBEN (ev. nach Rücksprache mit Orv). SZ-Vorbezug vermindert NUR "
                    "SZ-Freibetrag und SZ-SV-Bemessung. Lfd.Bezug erhöht das Sechstel."))
        ->setWordWrap(true);
    a.Ende();

    // Tab 5 "&Lehrling".
    a.Seite(QStringLiteral("&Lehrling"));
    a.Gruppe(QStringLiteral("fraLehrzeit"), QString());
    a.Bezeichnung(QStringLiteral("lblLehrzeit"), QStringLiteral("Orv-Lohn steuert die Lehrjahre über das Lehrzeitende. Dadurch können Probleme "
                                                                "vermieden werden, die durch Wechsel des Lehrherrn entstehen."))
        ->setWordWrap(true);
    txtLehrzeitende = a.Feld(QStringLiteral("txtLehrzeitende"), QStringLiteral("Die Lehrzeit endet am"), vbEingabeDatum, 10);
    a.Bezeichnung(QStringLiteral("lblDauerLehrzeit"), QStringLiteral("Dauer der Lehrzeit:"));
    const char* dauer[] = {"2 Jahre", "2 1/2 Jahre", "3 Jahre", "3 1/2 Jahre", "4 Jahre"};
    // The five options go up in half years from 2 to 4, so index 1 is 2 1/2 years and index 4 is 4
    // years. fromLatin1 is enough because these captions hold no umlauts. reiterZuruecksetzen has
    // to switch off the automatic exclusion before it can clear them, as a ticked option in such a
    // group cannot otherwise be unticked.
    for (int i = 0; i <= 4; ++i)
        optDauerLehrzeit[i] = a.Optionsfeld(Arrayname(QStringLiteral("optDauerLehrzeit"), i), QString::fromLatin1(dauer[i]), O{.aktiviert = false});
    chkLehrlingAnspruchHilfsarbeiterlohn = a.Kontrollkaestchen(QStringLiteral("chkLehrlingAnspruchHilfsarbeiterlohn"),
                                                               QStringLiteral("Lehrling hat kollektivvertragl. Anspruch auf Hilfsarbeiterlohn (nur für Arbeiterlehrlinge)"),
                                                               O{.aktiviert = false});
    chkLehrlingAnspruchHilfsarbeiterlohn->setStyleSheet(QString());
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraSVGruppenLehrling"), QStringLiteral("SV-Gruppen:"));
    a.Bezeichnung(QStringLiteral("lblSVGruppenLehrling"), QStringLiteral("Orv-Lohn steuert die SV-Gruppen über das Lehrzeitende und die Dauer der Lehrzeit selbsttätig."))
        ->setWordWrap(true);
    fgrLehrling = a.Gitter(QStringLiteral("fgrLehrling"), {{QStringLiteral("SV-Gruppe"), 1000}, {QStringLiteral("von"), 1400},
                                                           {QStringLiteral("bis"), 1400}, {}});
    a.Ende();

    // Tab 6 "Meldungen &KrK.". The notice options and "Meldung erstellen" belong to the notice
    // builder; until it is registered they stay hidden, while the fields' rules run here.
    a.Seite(QStringLiteral("Meldungen &KrK."));
    a.Gruppe(QStringLiteral("fraMeldungen"), QString());
    // A second tab control inside the page. Until its Ende, a.Seite adds pages to this one:
    // Anmeldung is 0, Abmeldung 1, Änderungsmeldung 2 and Familienhospiz 3. fallweiseGeklickt
    // checks the fields of page 1 and disables that page when casual employment is ticked.
    tabKrk = a.Reiter(QStringLiteral("tabKrk"));
    // Makes the button of one notice page, hidden and disabled. The number passed is the page's
    // index in tabKrk, and reiterZuruecksetzen disables the whole array, so each of the four pages
    // has to make its button.
    const auto sammeln = [&a, this](int i) {
        cmdSammeln[i] = a.Knopf(Arrayname(QStringLiteral("cmdSammeln"), i), QStringLiteral("Meldung erstellen"), O{.aktiviert = false, .sichtbar = false});
    };
    a.Seite(QStringLiteral("&Anmeldung"));
    // Just this one option is kept, though its object name carries the index 2. It is hidden, but
    // fallweiseGeklickt still sets its enabled state and needs the pointer.
    optAnmeldung2 = a.Optionsfeld(Arrayname(QStringLiteral("optAnmeldung"), 2), QStringLiteral("Richtigstellung Anmeldung (zuvor Stammdaten richtigstellen)"),
                                  O{.sichtbar = false});
    txtUnrichtigesEintrittsdatum = a.Feld(QStringLiteral("txtUnrichtigesEintrittsdatum"), QStringLiteral("Unrichtiges Eintrittsdatum"), vbEingabeDatum, 10,
                                          O{.aktiviert = false});
    txtSVBemessungAnmeldung = grenzen(a.Feld(QStringLiteral("txtSVBemessungAnmeldung"), QStringLiteral("vereinbarter Bezug"), vbEingabeBetraege, 10),
                                      999999, 2);
    txtAnmeldeDatumAviso = a.Feld(QStringLiteral("txtAnmeldeDatumAviso"), QStringLiteral("Mindestangaben Anmeldedatum"), vbEingabeDatum, 10,
                                  O{.sichtbar = false});
    sammeln(0);
    a.Seite(QStringLiteral("Abmeldun&g"));
    // The list goes into the first column and the fields into the next. rasterEinrichten then lets
    // it run down beside all of those fields, because otherwise it would sit in a single row and
    // push the others down.
    fgrGruende = a.Gitter(U("fgrGründe"), {{U("Grund für die Abmeldung:"), 4000}, {QStringLiteral("Trifft zu:"), 900}, {}});
    a.NaechsteSpalte();
    txtMalusMonat = grenzen(a.Feld(QStringLiteral("txtMalusMonat"), QStringLiteral("Maluszahlung im Monat"), vbEingabeNurZiffern, 2, O{.aktiviert = false}), 12);
    // The year has four digits and 2050 as its ceiling, with no lower limit set here.
    txtMalusJahr = grenzen(a.Feld(QStringLiteral("txtMalusJahr"), QStringLiteral("Jahr"), vbEingabeNurZiffern, 4, O{.aktiviert = false}), 2050);
    txtMalusBetrag = grenzen(a.Feld(QStringLiteral("txtMalusBetrag"), QStringLiteral("Betrag"), vbEingabeBetraege, 8, O{.aktiviert = false}), 9999, 2);
    txtUnrichtigesAustrittsdatum = a.Feld(QStringLiteral("txtUnrichtigesAustrittsdatum"), QStringLiteral("Unrichtiges Austrittsdatum"), vbEingabeDatum, 10,
                                          O{.aktiviert = false});
    txtSVBemessung = grenzen(a.Feld(QStringLiteral("txtSVBemessung"), QStringLiteral("vereinbarter Bezug"), vbEingabeBetraege, 10), 999999, 2);
    txtSonstigerGrund = a.Feld(QStringLiteral("txtSonstigerGrund"), QStringLiteral("Sonstiger Grund"), vbEingabeNamen, 20);
    txtEndeMV = a.Feld(QStringLiteral("txtEndeMV"), QStringLiteral("Ende Mitarbeitervorsorgebeitrag **)"), vbEingabeDatum, 10, O{.sichtbar = false});
    txtEndeEntgeltanspruch = a.Feld(QStringLiteral("txtEndeEntgeltanspruch"), QStringLiteral("Ende Entgeltanspruch *)"), vbEingabeDatum, 10);
    a.Bezeichnung(QStringLiteral("lblAbmeldungHinweis"),
                  QStringLiteral("*) Eingeben, wenn Entgeltanspruch wegen Krankheit verlängert wird **) Eingeben, wenn MV Ende zu Austrittsdatum "
                                 "bzw. Ende Entgelt abweicht   (anderenfalls kann Orv-Lohn Datum selbst ermitteln)"))
        ->setWordWrap(true);
    sammeln(1);
    a.Seite(QStringLiteral("&Änderungsmeldung"));
    fgrAenderungsgruende = a.Gitter(U("fgrÄnderungsgründe"), {{U("Änderungsgrund:"), 3300}, {QStringLiteral("geändert Ja/Nein?"), 1700}, {}});
    a.NaechsteSpalte();
    txtAenderungsdatum = a.Feld(U("txtÄnderungsdatum"), U("Änderung ab"), vbEingabeDatum, 10);
    // Hidden until a former surname is wanted, and hidden again by reiterZuruecksetzen. Its length
    // of 25 is that of txtZuname, so a former surname has the same room as the present one.
    txtZunameVorher = a.Feld(QStringLiteral("txtZunameVorher"), QStringLiteral("Zuname vorher"), vbEingabeNamen, 25, O{.sichtbar = false});
    optVorschreibebetriebe[0] = a.Optionsfeld(Arrayname(QStringLiteral("optVorschreibebetriebe"), 0), QStringLiteral("SV-Bemessung lfd.Bezug"),
                                              O{.sichtbar = false});
    optVorschreibebetriebe[1] = a.Optionsfeld(Arrayname(QStringLiteral("optVorschreibebetriebe"), 1), QStringLiteral("Sonderzahlungsmeldung"),
                                              O{.sichtbar = false});
    txtSonderzahlungsmeldung = grenzen(a.Feld(QStringLiteral("txtSonderzahlungsmeldung"), QStringLiteral("Monat"), vbEingabeNurZiffern, 2,
                                              O{.sichtbar = false}), 12);
    txtBetrag = a.Feld(QStringLiteral("txtBetrag"), QStringLiteral("Betrag"), vbEingabeBetraege, 8, O{.aktiviert = false, .sichtbar = false});
    sammeln(2);
    a.Seite(QStringLiteral("Familienhospiz"));
    txtDatumFamilienhospiz = a.Feld(QStringLiteral("txtDatumFamilienhospiz"), QStringLiteral("An/Abmeldedatum bzw. Änderungsdatum"), vbEingabeDatum, 10);
    txtRichtigesDatum = a.Feld(QStringLiteral("txtRichtigesDatum"), QStringLiteral("Richtiges Datum"), vbEingabeDatum, 10, O{.sichtbar = false});
    txtEntgeltVorAntrittFamilienhospiz = grenzen(a.Feld(QStringLiteral("txtEntgeltVorAntrittFamilienhospiz"),
                                                        QStringLiteral("Entgelt vor Antritt des Familienhospiz-Karenz (monatl.Bruttobetrag)"),
                                                        vbEingabeBetraege, 10), 99999, 2);
    txtEntgeltWaehrendFamilienhospiz = grenzen(a.Feld(U("txtEntgeltWährendFamilienhospiz"),
                                                      U("Entgelt während des Familienhospiz-Karenz (monatl.Bruttobetrag)"),
                                                      vbEingabeBetraege, 10), 99999, 2);
    txtAnmeldungFamilienhospiz = a.Feld(QStringLiteral("txtAnmeldungFamilienhospiz"), QStringLiteral("Angem. am"), vbEingabeDatum, 10);
    txtAbmeldungFamilienhospiz = a.Feld(QStringLiteral("txtAbmeldungFamilienhospiz"), QStringLiteral("Abgem. am"), vbEingabeDatum, 10);
    txtEntgeltFamilienhospiz = grenzen(a.Feld(QStringLiteral("txtEntgeltFamilienhospiz"), U("Entgelt während FH"), vbEingabeBetraege, 10), 999999, 2);
    sammeln(3);
    // The first Ende closes tabKrk and the second the group around it. With one of them missing,
    // the notes page that follows would not become a page of the main tab control.
    a.Ende();
    a.Ende();
    // Tab 7 "&Notizen".
    a.Seite(QStringLiteral("&Notizen"));
    a.Gruppe(QStringLiteral("fraNotizen"), QString());
    txtTelefon = a.Feld(QStringLiteral("txtTelefon"), QStringLiteral("Tele&fon"), vbEingabeNormal, 20);
    txtEMail = a.Feld(QStringLiteral("txtEMail"), QStringLiteral("E-M&ail"), vbEingabeNormal, 30);
    // A plain text edit is no field of the builder's own kind, so it is made here and handed over;
    // the call gives the same widget back for the member. It has neither a length nor a format
    // limit set.
    txtNotizen = a.Steuerelement(new QPlainTextEdit, QStringLiteral("txtNotizen"));
    txtNotizen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    a.Bezeichnung(QStringLiteral("lblNotizen"),
                  U("Eine Notiz in der Form \"*01/2006 Text\" (Monat zweistellig, Schrägstrich, Jahr) wird in der Abrechnung dieses Monats angezeigt."))
        ->setWordWrap(true);
    chkNotizenDrucken = a.Kontrollkaestchen(QStringLiteral("chkNotizenDrucken"), QStringLiteral("Register \"Notizen\" Drucken"),
                                            O{.sichtbar = false});
    a.Ende();

    // Tab 8 "&Beschäftigungsart".
    a.Seite(U("&Beschäftigungsart"));
    a.Gruppe(U("fraBeschäftigungsarten"), QString());
    fgrBeschaeftigungsarten = a.Gitter(U("fgrBeschäftigungsarten"), {{QStringLiteral("Nr."), 400}, {U("Beschäftigungsart"), 5800},
                                                                     {QStringLiteral("1"), 650}, {QStringLiteral("2"), 650},
                                                                     {QStringLiteral("3"), 650}, {QStringLiteral("4"), 650},
                                                                     {QStringLiteral("5"), 650}, {QStringLiteral("6"), 650}, {}});
    a.Ende();

    // Tab 9 "Dienstne&hmer".
    a.Seite(QStringLiteral("Dienstne&hmer"));
    a.Gruppe(QStringLiteral("fraDN"), QString());
    fgrDN = a.Gitter(QStringLiteral("fgrDN"), {{QStringLiteral("DN-Nr.:"), 700}, {QStringLiteral("Dienstnehmer"), 3600},
                                               {QStringLiteral("Betrieb"), 700}, {}});
    a.Ende();

    // Tab 10 "Druck".
    a.Seite(QStringLiteral("Druck"));
    a.Gruppe(QStringLiteral("fraDruck"), QStringLiteral("Stammdaten ausdrucken für: "));
    // These boxes belong to the print page. chkDN[1] has the same caption as chkZeigen[2] in the
    // name block but is a control of its own, so the two can differ.
    chkDN[0] = a.Kontrollkaestchen(Arrayname(QStringLiteral("chkDN"), 0), QStringLiteral("ausgeschiedene DN anzeigen"));
    chkDN[1] = a.Kontrollkaestchen(Arrayname(QStringLiteral("chkDN"), 1), QStringLiteral("nur aktuellen Betrieb"));
    optDruck[0] = a.Optionsfeld(Arrayname(QStringLiteral("optDruck"), 0), QStringLiteral("alle DN mit &J kennzeichnen"));
    optDruck[1] = a.Optionsfeld(Arrayname(QStringLiteral("optDruck"), 1), QStringLiteral("auf &N zurückstellen"));
    // The master-data sheet is not designed yet: the print button stays hidden.
    cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"), O{.aktiviert = false, .sichtbar = false});
    fgrDruck = a.Gitter(QStringLiteral("fgrDruck"), {{QStringLiteral("DN-Nr."), 700}, {QStringLiteral("Dienstnehmer"), 3600},
                                                     {QStringLiteral("Betrieb"), 700}, {QStringLiteral("Druck"), 600}, {}});
    a.Ende();
}

// Moves and sizes what the two building methods have made, working from the inside out: first the
// frames, then the pages, which are wrapped in scroll areas, and last the blocks of the window
// itself. It is meant to run once, after the pages exist and before Fertig. A second run would add
// further empty rows to the frames and wrap the scroll areas once more.
void frmStammdaten::rasterEinrichten()
{
    // Grids keep to a few rows' height; the tab pages stay within the window's design height.
    for (vb::FlexGrid* g : {fgrKostenstellen, fgrVorhandeneKostenstellen, fgrLehrling, fgrUnterbrechungen, fgrKrankenkassen,
                            fgrZugehoerigkeit, fgrLohnart})
        g->setMaximumHeight(vb::FlexGrid::PixelAusTwips(1400));
    // The tab control lies below the name block and the frame "Eintritt/Bezug:", over the width of both.
    auto* raster = Formularaufbau::Raster(this);
    // Without a grid layout the method ends here. The height limits set above remain, but the
    // pages get no scroll areas and the blocks stay where the builder put them.
    if (!raster)
        return;
    // Long fields show their text scrolled within a narrower box, so that the name block, the frame
    // "Eintritt/Bezug:" and the pages fit the window's width.
    for (OrvTextBox* t : {txtZuname, txtTitel, txtStrasse, txtEMail, txtTelefon})
        t->setMaximumWidth(vb::FlexGrid::PixelAusTwips(3300));
    // Narrower than the fields above because it shares its row with country code and postcode.
    // Twips are counted 1440 to the inch, so 1500 is slightly more than one inch.
    txtOrt->setMaximumWidth(vb::FlexGrid::PixelAusTwips(1500));
    // The labels beside the nationality and the employment kind keep the width of their longest
    // text (20 and 17 characters), so that the name block does not shift when they are filled.
    lblStaatsangehoerigkeit->setFixedWidth(lblStaatsangehoerigkeit->fontMetrics().horizontalAdvance(QStringLiteral("Vereinigtes Königrei")));
    // The width is measured once, in the font the label has at this moment. A longer text is cut
    // off and does not widen the label, so a longer name for an employment kind needs a longer
    // sample here.
    lblHinweisBeschaeftigungsart->setFixedWidth(
        lblHinweisBeschaeftigungsart->fontMetrics().horizontalAdvance(QStringLiteral("leitend.Angestell")));
    for (OrvTextBox* t : {txtFunktion, txtKollektivvertrag})
        t->setMaximumWidth(vb::FlexGrid::PixelAusTwips(3600));
    // The fields of the tabs whose length exceeds what their frame shows scroll their text.
    for (OrvTextBox* t : txtNameEcard)
        t->setMaximumWidth(vb::FlexGrid::PixelAusTwips(2400));
    for (vb::FlexGrid* g : {fgrAngehoerige, fgrLohnart})
        g->setMaximumHeight(vb::FlexGrid::PixelAusTwips(1400));
    // The display options lie beside title and salutation; Tab goes from the nationality on to
    // the employment kind, as in the field list.
    for (QCheckBox* c : {chkZeigen[1], chkZeigen[2]})
        c->setFocusPolicy(Qt::ClickFocus);
    if (auto* g = qobject_cast<QGridLayout*>(fraDienstnehmer->layout())) {
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        // The position has to be read before the widget is removed, since the layout forgets it
        // then. removeWidget takes the frame out of the layout but does not delete it, so it can
        // be added again.
        g->getItemPosition(g->indexOf(m_fraZeige), &zeile, &spalte, &zeilen, &spalten);
        const int zeilenDaneben = g->rowCount();
        g->removeWidget(m_fraZeige);
        // The span reaches from the frame's own row to one row past the last. With 6 rows and the
        // frame in row 4 it is 6 - 4 + 1 = 3, that is rows 4, 5 and the new row 6.
        g->addWidget(m_fraZeige, zeile, spalte, zeilenDaneben - zeile + 1, spalten, Qt::AlignTop);
        // The existing rows get no stretch and the new empty one gets it all. The height the frame
        // needs beyond its neighbours then goes into that last row, and the fields beside it stay
        // close together.
        for (int r = 0; r < zeilenDaneben; ++r)
            g->setRowStretch(r, 0);
        g->setRowStretch(zeilenDaneben, 1);
    }
    fgrUnterbrechungen->setMaximumWidth(vb::FlexGrid::PixelAusTwips(3300));
    fgrUnterbrechungen->setMaximumHeight(vb::FlexGrid::PixelAusTwips(1100));
    m_fraUnterbrechungen->setMaximumWidth(vb::FlexGrid::PixelAusTwips(3150));
    // The entries and exits lie beside all rows of the employment frame.
    if (auto* g = qobject_cast<QGridLayout*>(fraBeschaeftigt->layout())) {
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        g->getItemPosition(g->indexOf(m_fraUnterbrechungen), &zeile, &spalte, &zeilen, &spalten);
        // One empty row more takes what the block needs beyond the rows beside it.
        const int zeilenDaneben = g->rowCount();
        g->removeWidget(m_fraUnterbrechungen);
        // The same method as for the display options, but starting at row 0, so that the block
        // stands at the top beside the whole frame. With 9 rows it spans 10, and the tenth is the
        // empty one that takes the stretch below.
        g->addWidget(m_fraUnterbrechungen, 0, spalte, zeilenDaneben + 1, spalten, Qt::AlignTop);
        for (int r = 0; r < zeilenDaneben; ++r)
            g->setRowStretch(r, 0);
        g->setRowStretch(zeilenDaneben, 1);
    }
    // A click on a tab takes the focus first, so that a control of the page left behind does not
    // hand the focus on along the chain (to the number field, which would clear the window).
    for (QTabWidget* t : {tabStammdaten, tabKrk})
        t->tabBar()->setFocusPolicy(Qt::StrongFocus);
    lblEcardSchliessen->setAlignment(Qt::AlignRight);
    // The pick lists lie hidden over their frames: while hidden their rows take no extra height,
    // the frame's rows keep to the top (so do the apprentice's groups under their label).
    for (vb::FlexGrid* liste : {fgrZugehoerigkeit, fgrKrankenkassen, fgrLohnart, fgrVorhandeneKostenstellen, fgrLehrling}) {
        auto* g = qobject_cast<QGridLayout*>(liste->parentWidget()->layout());
        // The index is -1 when the parent has no grid layout or the list does not lie directly in
        // it. Such a list is passed over and keeps its place.
        const int i = g ? g->indexOf(liste) : -1;
        if (i < 0)
            continue;
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        g->getItemPosition(i, &zeile, &spalte, &zeilen, &spalten);
        g->setRowStretch(zeile, 0);
        // rowCount is one past the last row, so this adds an empty row that takes the spare
        // height. Each of these five lists lies in a frame of its own, so each frame gets one such
        // row.
        g->setRowStretch(g->rowCount(), 1);
    }
    // The reason lists of the notices lie beside all fields of their page.
    for (vb::FlexGrid* liste : {fgrGruende, fgrAenderungsgruende}) {
        auto* g = qobject_cast<QGridLayout*>(liste->parentWidget()->layout());
        const int i = g ? g->indexOf(liste) : -1;
        if (i < 0)
            continue;
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        g->getItemPosition(i, &zeile, &spalte, &zeilen, &spalten);
        // Counted before the list is taken out and added again, because the wider span itself adds
        // a row. The loop below has to cover the old rows alone.
        const int zeilenDaneben = g->rowCount();
        g->removeWidget(liste);
        // No alignment is given here, unlike with the frames above, so the list fills the height
        // it spans and can show more of its rows.
        g->addWidget(liste, 0, spalte, zeilenDaneben + 1, spalten);
        for (int r = 0; r < zeilenDaneben; ++r)
            g->setRowStretch(r, 0);
        g->setRowStretch(zeilenDaneben, 1);
        liste->setMinimumHeight(vb::FlexGrid::PixelAusTwips(3000));
    }
    // The two captioned columns take 4000 + 900 = 4900 twips, so 5400 leaves 500 for the rest of
    // the grid beside them.
    fgrGruende->setMinimumWidth(vb::FlexGrid::PixelAusTwips(5400));
    // The employment frame lies beside both insurance frames, which keep their own heights.
    if (auto* g = qobject_cast<QGridLayout*>(fraSV->parentWidget()->layout())) {
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        g->getItemPosition(g->indexOf(fraBeschaeftigt), &zeile, &spalte, &zeilen, &spalten);
        g->removeWidget(fraBeschaeftigt);
        // The insurance frames are in rows 0 and 1 of the page. The employment frame spans these
        // and an empty row 2, which alone may grow, so a tall employment frame does not pull the
        // other two apart. A third frame in the left column would need both numbers raised.
        g->addWidget(fraBeschaeftigt, 0, spalte, 3, spalten, Qt::AlignTop);
        for (int r = 0; r < 2; ++r)
            g->setRowStretch(r, 0);
        g->setRowStretch(2, 1);
    }
    // A page whose frames need more height than the window gives scrolls instead of cutting them.
    for (int i = 0; i < tabStammdaten->count(); ++i) {
        // Page and text are fetched before removeTab, because afterwards the index stands for the
        // next page. Removing a tab does not delete its page.
        QWidget* seite = tabStammdaten->widget(i);
        const QString text = tabStammdaten->tabText(i);
        tabStammdaten->removeTab(i);
        auto* rolle = new QScrollArea;
        rolle->setObjectName(QStringLiteral("Seite%1").arg(i));
        rolle->setFrameShape(QFrame::NoFrame);
        // The page grows with the window as long as there is room and keeps its smallest size
        // below that, which is when the scroll bars appear. Without this the page would stay at
        // its own size and not fill the tab.
        rolle->setWidgetResizable(true);
        rolle->setWidget(seite);
        // Put back at the same index, so the numbering of the pages and the loop's count stay
        // right. From here on tabStammdaten->widget(i) is the scroll area, and the page itself is
        // found through its widget(). The pages of tabKrk are not wrapped, so fallweiseGeklickt
        // can take its page there directly.
        tabStammdaten->insertTab(i, rolle, text);
    }
    // Taking out the current tab makes the control select another, so after the loop the selected
    // page is a matter of chance. This brings the window back to "S&V".
    tabStammdaten->setCurrentIndex(0);

    // The name block spans the rows of the frame "Eintritt/Bezug:" and of the buttons beside it.
    raster->removeWidget(fraDienstnehmer);
    // Rows 0 and 1, columns 0 and 1. Column 1 gets the spare width and column 3 none, so the name
    // block grows with the window while the pay frame and the buttons keep their width.
    raster->addWidget(fraDienstnehmer, 0, 0, 2, 2);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 0);
    raster->removeWidget(tabStammdaten);
    // Row 2 across the four columns 0 to 3, below both blocks. It is the one row with a stretch,
    // so added height goes to the tabs and not to the name block.
    raster->addWidget(tabStammdaten, 2, 0, 1, 4);
    raster->setRowStretch(2, 1);
    for (int r = 0; r < 2; ++r)
        raster->setRowStretch(r, 0);
    // aufbauen sets this stretch once more after Fertig; a changed value has to be changed in both
    // places.
    raster->setColumnStretch(5, 0);
    raster->setColumnMinimumWidth(4, 0);
}
