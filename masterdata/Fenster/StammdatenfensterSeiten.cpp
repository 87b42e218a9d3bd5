// The employee window's controls: the name block, the frame "Eintritt/Bezug:", the buttons and the
// eleven tabs with their frames, each row as the window's field list gives it.
#include "masterdata/Fenster/frmStammdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "app/Formulare/Formularaufbau.h"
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
#include <QTabWidget>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The design limits of a field: maximum value (none when not above 0) and decimals.
OrvTextBox* grenzen(OrvTextBox* feld, double max, int komma = -1, double min = 0)
{
    if (max > 0)
        feld->setMaxValue(max);
    if (min > 0)
        feld->setMinValue(min);
    if (komma >= 0)
        feld->setAnzahlKomma(komma);
    return feld;
}

// A typed field for a row of several controls (reihe): the row carries the caption.
OrvTextBox* einzelfeld(const QString& name, int format, int laenge)
{
    auto* feld = new OrvTextBox;
    feld->setObjectName(name);
    feld->setCaption(QString());
    feld->setEingabeFormat(format);
    feld->setMaxLength(laenge);
    return feld;
}

// Several controls side by side as one row of the form.
QWidget* reihe(std::initializer_list<QWidget*> steuerelemente)
{
    auto* zeile = new QWidget;
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : steuerelemente) {
        w->setParent(zeile);
        l->addWidget(w);
    }
    l->addStretch();
    return zeile;
}

} // namespace

void frmStammdaten::aufbauen()
{
    // Designed to fit the main window's area of the standard layout (1024 x 768 screens).
    Formularaufbau a(this, QStringLiteral("frmStammdaten"), QStringLiteral("Dienstnehmer-Stammdaten"),
                     QStringLiteral("9450<15150<#9450<15150<#"));
    using O = Formularaufbau::Optionen;

    // ---- Name block.
    fraDienstnehmer = a.Gruppe(QStringLiteral("fraDienstnehmer"), QStringLiteral("Name: "));
    txtDNNummer = grenzen(a.Feld(QStringLiteral("txtDNNummer"), QStringLiteral("DN-Nr."), vbEingabeNurZiffern, 4), 9925, -1, 1);
    txtDNNummer->setToolTip(U("Jeder DN muß einer Nummer 0001 - 9899 zugeordnet werden"));
    txtZuname = a.Feld(QStringLiteral("txtZuname"), QStringLiteral("Z&uname"), vbEingabeNamen, 25);
    txtVorname = a.Feld(QStringLiteral("txtVorname"), QStringLiteral("V&orname"), vbEingabeNamen, 15);
    txtTitel = a.Feld(QStringLiteral("txtTitel"), QStringLiteral("Titel"), vbEingabeNamen, 20);
    txtHerrFrau = a.Feld(QStringLiteral("txtHerrFrau"), QStringLiteral("(H)err (F)rau"), vbEingabeGrossbuchstaben, 1);
    a.NaechsteSpalte();
    txtStrasse = a.Feld(U("txtStraße"), U("Straße"), vbEingabeNamen, 30);
    // Country code, postcode and place in one row, the country's name beside its key.
    txtLandeskennzeichen = einzelfeld(QStringLiteral("txtLandeskennzeichen"), vbEingabeGrossbuchstaben, 3);
    txtPLZ = einzelfeld(QStringLiteral("txtPLZ"), vbEingabeNurZiffern, 6);
    txtOrt = einzelfeld(QStringLiteral("txtOrt"), vbEingabeNamen, 20);
    a.Steuerelement(reihe({txtLandeskennzeichen, txtPLZ, txtOrt}), QStringLiteral("fraWohnort"), QStringLiteral("Wohnort:"));
    txtStaat = grenzen(einzelfeld(QStringLiteral("txtStaat"), vbEingabeNurZiffern, 3), 999);
    lblStaatsangehoerigkeit = new QLabel;
    lblStaatsangehoerigkeit->setObjectName(U("lblStaatsangehörigkeit"));
    a.Steuerelement(reihe({txtStaat, lblStaatsangehoerigkeit}), QStringLiteral("fraStaat"), U("Staatsangehörigkeit:"));
    m_fraZeige = a.Gruppe(QStringLiteral("fraZeige"), QStringLiteral("Zeige:"));
    chkZeigen[1] = a.Kontrollkaestchen(Arrayname(QStringLiteral("chkZeigen"), 1), QStringLiteral("Orv-Muster-DN (ab 9900)"));
    chkZeigen[2] = a.Kontrollkaestchen(Arrayname(QStringLiteral("chkZeigen"), 2), QStringLiteral("nur aktuellen Betrieb"));
    a.Bezeichnung(QStringLiteral("lblF6"), QStringLiteral("F6= für Anzeige ausgesch. DN"));
    a.Ende();
    a.NaechsteSpalte();
    lblBeschaeftigungsart = a.Bezeichnung(U("lblBeschäftigungsart"), U("Beschäftigungsart"));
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
    lblEintritt = a.Bezeichnung(QStringLiteral("lblEintritt"), QString(), O{.sichtbar = false});
    a.Ende();
    {
        // The three buttons in two rows under the frame, so that the column stays as narrow as it.
        auto* knoepfe = new QWidget;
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
    tabStammdaten = a.Reiter(QStringLiteral("tabStammdaten"));
    seitenAufbauen(a);
    a.Ende();

    a.Hilfebox();
    // The window's set-up sizes it by its layout string; the places of the blocks come first.
    rasterEinrichten();
    a.Fertig();
    if (auto* raster = qobject_cast<QGridLayout*>(layout()))
        raster->setColumnStretch(5, 0);
}

void frmStammdaten::seitenAufbauen(Formularaufbau& a)
{
    using O = Formularaufbau::Optionen;
    const auto kaestchen = [&a](const char* name, int i, const QString& text, const O& o = {}) {
        return a.Kontrollkaestchen(Arrayname(U(name), i), text, o);
    };

    // Tab 0 "S&V".
    a.Seite(QStringLiteral("S&V"));
    fraSV = a.Gruppe(QStringLiteral("fraSV"), QStringLiteral("Sozialversicherung: "));
    const char* sv[] = {"Kammerumlage", "Wohnbauförderungsbeitrag", "Ferialang.", "IESG", "Schlechtwetterregelung",
                        "geringfügig beschäftigt", "Nachtschichtregelung", "SZ 17%-Regelung",
                        "Bauarbeiterurlaubskasse zuständig", "Bonus", "fallw. beschäftigt"};
    for (int i = 0; i <= 10; ++i) {
        if (i == 6)
            a.NaechsteSpalte();
        chkSV[i] = kaestchen("chkSV", i, U(sv[i]));
    }
    chkLKU = a.Kontrollkaestchen(QStringLiteral("chkLKU"), QStringLiteral("LKU"), O{.sichtbar = false});
    chkFerialpraktikant = a.Kontrollkaestchen(QStringLiteral("chkFerialpraktikant"), QStringLiteral("Ferialpraktikant"));
    a.Ende();
    fraSV2 = a.Gruppe(QStringLiteral("fraSV2"), QStringLiteral("Krankenkasse:"));
    txtKrankenkasse = einzelfeld(QStringLiteral("txtKrankenkasse"), vbEingabeNurZiffern, 2);
    txtKontonummerKrankenkasse = einzelfeld(QStringLiteral("txtKontonummerKrankenkasse"), vbEingabeNurZiffern, 10);
    auto* ktoText = new QLabel(QStringLiteral("KtoNr.:"));
    a.Steuerelement(reihe({txtKrankenkasse, ktoText, txtKontonummerKrankenkasse}), QStringLiteral("fraKrankenkasse"), QStringLiteral("Nr.:"));
    chkKrKAendern = a.Kontrollkaestchen(U("chkKrKÄndern"), QStringLiteral("&Zuordnen"));
    comArbeitsstaette = a.Auswahl(U("comArbeitsstätte"), U("Arbeitsstätte:"), {});
    // The e-card frame opens over the tab on demand (closed by its "X").
    fraEcard = a.Gruppe(QStringLiteral("fraEcard"), QString(), O{.sichtbar = false});
    for (int i = 0; i <= 2; ++i)
        chkEcard[i] = kaestchen("chkEcard", i, QString());
    txtMonatEcardAbrechnung = grenzen(a.Feld(QStringLiteral("txtMonatEcardAbrechnung"), QStringLiteral("Monat für Ecard Abrechnung"),
                                             vbEingabeNurZiffern, 2), 12);
    a.Ende();
    fgrKrankenkassen = a.Gitter(QStringLiteral("fgrKrankenkassen"), {{QStringLiteral("Nr."), 500}, {QStringLiteral("Krankenkasse"), 2500}, {}},
                                O{.sichtbar = false});
    a.Ende();
    a.NaechsteSpalte();
    fraBeschaeftigt = a.Gruppe(U("fraBeschäftigt"), U("beschäftigt:"));
    txtFunktion = a.Feld(QStringLiteral("txtFunktion"), U("T&ätigkeit"), vbEingabeNamen, 20);
    txtKollektivvertrag = a.Feld(QStringLiteral("txtKollektivvertrag"), QStringLiteral("Kollektivvertrag"), vbEingabeNamen, 20);
    txtStundenMonatlich = grenzen(a.Feld(QStringLiteral("txtStundenMonatlich"), QStringLiteral("A&rbeitsstd. monatl."), vbEingabeBetraege, 6), 300, 2);
    chkTeilzeit = a.Kontrollkaestchen(QStringLiteral("chkTeilzeit"), U("teilzeitbeschäftigt"));
    const char* tage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    {
        auto* zeile = new QWidget;
        auto* l = new QHBoxLayout(zeile);
        l->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i <= 6; ++i) {
            chkTage[i] = new QCheckBox(U(tage[i]), zeile);
            chkTage[i]->setObjectName(Arrayname(QStringLiteral("chkTage"), i));
            l->addWidget(chkTage[i]);
            if (i == 3) {
                l->addStretch();
                a.Steuerelement(zeile, QStringLiteral("fraTage"));
                zeile = new QWidget;
                l = new QHBoxLayout(zeile);
                l->setContentsMargins(0, 0, 0, 0);
            }
        }
        l->addStretch();
        a.Steuerelement(zeile, QStringLiteral("fraTage2"));
    }
    chkWiedereintritt = a.Kontrollkaestchen(QStringLiteral("chkWiedereintritt"), QStringLiteral("Wiedereintritt"), O{.aktiviert = false});
    chkWiedereintrittLoeschen = a.Kontrollkaestchen(U("chkWiedereintrittLöschen"), U("Wiedereintritt löschen"), O{.aktiviert = false});
    chkDV = a.Kontrollkaestchen(QStringLiteral("chkDV"), QStringLiteral("DV bleibt aufrecht"), O{.aktiviert = false});
    chkDNNichtAnzeigen = a.Kontrollkaestchen(QStringLiteral("chkDNNichtAnzeigen"), QStringLiteral("DN in Abrechnung nicht anzeigen"),
                                             O{.aktiviert = false});
    a.NaechsteSpalte();
    m_fraUnterbrechungen = a.Gruppe(QStringLiteral("fraUnterbrechungen"), QString());
    m_fraUnterbrechungen->setFlat(true);
    m_fraUnterbrechungen->setStyleSheet(QStringLiteral("QGroupBox#fraUnterbrechungen { border: 0; margin: 0; padding: 0; }"));
    a.Bezeichnung(QStringLiteral("lblUnterbrechungen"), QStringLiteral("Ein- und Austritte:"));
    fgrUnterbrechungen = a.Gitter(QStringLiteral("fgrUnterbrechungen"),
                                  {{QStringLiteral("Nr."), 300}, {QStringLiteral("Eintritt:"), 900}, {QStringLiteral("Austritt:"), 900},
                                   {QStringLiteral("ZE *)"), 450}, {QString(), 0}});
    // The long captions break within the grid's width, above their short field.
    a.Bezeichnung(QStringLiteral("lblZeitenAnrechnen"), QStringLiteral("*) Zeiten anrechn. (Abänd.durch Doppelkl.)"))->setWordWrap(true);
    a.Bezeichnung(QStringLiteral("lblVordienstzeiten"), QStringLiteral("Nicht erfasste Vordienstzeiten in Tagen"))->setWordWrap(true);
    txtVordienstzeiten = grenzen(a.Feld(QStringLiteral("txtVordienstzeiten"), QString(), vbEingabeNurZiffern, 4), 30000);
    chkAbfertigungNeu = a.Kontrollkaestchen(QStringLiteral("chkAbfertigungNeu"), QStringLiteral("Abfertigung Neu:  tri&fft zu"));
    txtMitarbeitervorsorgebeitragAb = einzelfeld(QStringLiteral("txtMitarbeitervorsorgebeitragAb"), vbEingabeDatum, 10);
    txtMitarbeitervorsorgebeitragAb->setEnabled(false);
    a.Steuerelement(reihe({txtMitarbeitervorsorgebeitragAb}), QStringLiteral("fraMVAb"), QStringLiteral("rechnen ab:"));
    // The provision basis: its caption above the short field, as the previous service's.
    auto* lblBasisMV = a.Bezeichnung(QStringLiteral("lblBasisMV"), U("&Basis für MV (Tagessatz)"));
    txtBasisMV = grenzen(a.Feld(QStringLiteral("txtBasisMV"), QString(), vbEingabeBetraege, 6, O{.aktiviert = false}), 999, 2);
    lblBasisMV->setBuddy(txtBasisMV);
    txtEndeMV = a.Feld(QStringLiteral("txtEndeMV"), QString(), vbEingabeDatum, 10, O{.sichtbar = false});
    a.Ende();
    a.Ende();

    // Tab 1 "S&teuern".
    a.Seite(QStringLiteral("S&teuern"));
    a.Gruppe(QStringLiteral("fraSteuern"), QString());
    const char* steuern[] = {"&Alleinverdiener/ Alleinerzieher",
                             "Lohnsteuer abziehen (VORSICHT, kein Lohnzettel, wenn nicht aktiviert!)",
                             "Lohnsteuer nach folgendem Prozentsatz:", "Kommunalsteuer rechnen", "DB rechnen", "DZ rechnen",
                             "U-Bahn-abgabepflichtig (nur wenn Arbeitsort Wien!)", "Zulagen über 4940,-- frei", "Landarbeiterfreibetrag"};
    for (int i = 0; i <= 8; ++i)
        chkSteuern[i] = kaestchen("chkSteuern", i, U(steuern[i]));
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(U("fraFreibeträge"), QString());
    chkGemeinde = a.Kontrollkaestchen(QStringLiteral("chkGemeinde"), QStringLiteral("2.Gemeinde trifft zu"));
    chkMitDGVerheiratet = a.Kontrollkaestchen(QStringLiteral("chkMitDGVerheiratet"), QStringLiteral("mit DG verheiratet"));
    chkDNNachTabakMonopolGesetz = a.Kontrollkaestchen(QStringLiteral("chkDNNachTabakMonopolGesetz"), QString(), O{.sichtbar = false});
    txtPendlerfreibetrag = a.Feld(QStringLiteral("txtPendlerfreibetrag"), QStringLiteral("&Pendlerfreibetrag"), vbEingabeBetraege, 9);
    fgrZugehoerigkeit = a.Gitter(U("fgrZugehörigkeit"), {{QStringLiteral("Pendlerpauschale"), 3000}, {}}, O{.sichtbar = false});
    a.Ende();

    // Tab 2 "&Diverses".
    a.Seite(QStringLiteral("&Diverses"));
    a.Gruppe(QStringLiteral("fraAltersteilzeit"), QStringLiteral("Altersteilzeit:"));
    a.Ende();
    a.Gruppe(U("fraÜberstunden"), QString());
    chkUeberstundenBeruecksichtigen = a.Kontrollkaestchen(U("chkÜberstundenBerücksichtigen"), U("Überstunden u. Mehrarbeit bei Berechnung berücksichtigen"));
    txtDavonSteuerpflichtig = a.Feld(QStringLiteral("txtDavonSteuerpflichtig"), U("steuerpfl. Teil sonst.ÜbSt."), vbEingabeBetraege, 6);
    txtDavonSteuerfrei = a.Feld(QStringLiteral("txtDavonSteuerfrei"), U("steuerfreier Teil so.ÜbSt."), vbEingabeBetraege, 6);
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraKostenstellen"), QStringLiteral("Kostenstellen"));
    txtKostenstelleNummer = a.Feld(QStringLiteral("txtKostenstelleNummer"), QStringLiteral("Nr."), vbEingabeNurZiffern, 4);
    fgrKostenstellen = a.Gitter(QStringLiteral("fgrKostenstellen"), {{QStringLiteral("Nr."), 600}, {QStringLiteral("Prozent"), 900}, {}});
    fgrVorhandeneKostenstellen = a.Gitter(QStringLiteral("fgrVorhandeneKostenstellen"),
                                          {{QStringLiteral("Nr."), 600}, {QStringLiteral("Kostenstelle"), 2400}, {}}, O{.sichtbar = false});
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(U("fraSachbezüge"), QString());
    a.Ende();
    a.Gruppe(QStringLiteral("fraZahlungBezug"), QStringLiteral("Zahlung des Bezuges: "));
    txtEntgeltFaellig = grenzen(a.Feld(U("txtEntgeltFällig"), U("Entgelt fällig am"), vbEingabeNurZiffern, 2), 31, -1, 1);
    optZahlung[0] = a.Optionsfeld(Arrayname(QStringLiteral("optZahlung"), 0), U("&über unten angeführte Bank"));
    optZahlung[1] = a.Optionsfeld(Arrayname(QStringLiteral("optZahlung"), 1), QStringLiteral("bar"));
    txtBLZ = a.Feld(QStringLiteral("txtBLZ"), QStringLiteral("Bankleitzahl"), vbEingabeNurZiffern, 5);
    a.Ende();

    // Tab 3 "&Einbeh./Lohnarten".
    a.Seite(QStringLiteral("&Einbeh./Lohnarten"));
    a.Gruppe(QStringLiteral("fraLohnarten"), QString());
    chkLohnartenBeruecksichtigen = a.Kontrollkaestchen(U("chkLohnartenBerücksichtigen"), U("Lohnarten lt. Lohnartenliste (wenn mit SZ Ja gekennzeichnet) berücksichtigen"));
    fgrLohnart = a.Gitter(QStringLiteral("fgrLohnart"), {{QStringLiteral("Nr."), 500}, {QStringLiteral("Lohnart"), 2500}, {}}, O{.sichtbar = false});
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraEinbehalte"), QString());
    txtTextEinbehalte[0] = a.Feld(Arrayname(QStringLiteral("txtTextEinbehalte"), 0), QString(), vbEingabeNamen, 15, O{.aktiviert = false});
    txtTextEinbehalte[1] = a.Feld(Arrayname(QStringLiteral("txtTextEinbehalte"), 1), QString(), vbEingabeNamen, 15, O{.aktiviert = false});
    optArtExekution0 = a.Optionsfeld(Arrayname(QStringLiteral("optArtExekution"), 0), QStringLiteral("keine Exekution"));
    txtPersonenExekution = a.Feld(QStringLiteral("txtPersonenExekution"), QStringLiteral("Unterhaltspflicht für Anzahl Personen"), vbEingabeNurZiffern, 2);
    a.Ende();

    // Tab 4 "S&Z".
    a.Seite(QStringLiteral("S&Z"));
    a.Gruppe(QStringLiteral("fraUZWR"), QString());
    optMonatsbezug = a.Optionsfeld(QStringLiteral("optMonatsbezug"), U("Monatsbezüge"));
    optWochenbezug = a.Optionsfeld(QStringLiteral("optWochenbezug"), U("Wochenbezüge"));
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(U("fraVorbezüge"), QString());
    a.Ende();

    // Tab 5 "&Lehrling".
    a.Seite(QStringLiteral("&Lehrling"));
    a.Gruppe(QStringLiteral("fraSVGruppenLehrling"), QString());
    fgrLehrling = a.Gitter(QStringLiteral("fgrLehrling"), {{QStringLiteral("Lehrjahr"), 900}, {QStringLiteral("SV-Gruppe"), 1500}, {}});
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraLehrzeit"), QString());
    chkLehrlingAnspruchHilfsarbeiterlohn = a.Kontrollkaestchen(QStringLiteral("chkLehrlingAnspruchHilfsarbeiterlohn"),
                                                               QStringLiteral("Lehrling hat kollektivvertragl. Anspruch auf Hilfsarbeiterlohn (nur für Arbeiterlehrlinge)"));
    a.Ende();

    // Tab 6 "Meldungen &KrK.".
    a.Seite(QStringLiteral("Meldungen &KrK."));
    a.Gruppe(QStringLiteral("fraMeldungen"), QString());
    tabKrk = a.Reiter(QStringLiteral("tabKrk"));
    a.Seite(QStringLiteral("&Anmeldung"));
    a.Seite(QStringLiteral("Abmeldun&g"));
    fgrGruende = a.Gitter(U("fgrGründe"), {{QStringLiteral("Austrittsgrund"), 4500}, {QString(), 500}, {}});
    a.Seite(QStringLiteral("&Änderungsmeldung"));
    fgrAenderungsgruende = a.Gitter(U("fgrÄnderungsgründe"), {{QStringLiteral("Änderungsgrund"), 3500}, {QString(), 600}, {}});
    a.Seite(QStringLiteral("Familienhospiz"));
    a.Ende();
    a.Ende();

    // Tab 7 "&Notizen".
    a.Seite(QStringLiteral("&Notizen"));
    a.Gruppe(QStringLiteral("fraNotizen"), QString());
    txtTelefon = a.Feld(QStringLiteral("txtTelefon"), QStringLiteral("Tele&fon"), vbEingabeNormal, 20);
    txtEMail = a.Feld(QStringLiteral("txtEMail"), QStringLiteral("E-M&ail"), vbEingabeNormal, 30);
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

void frmStammdaten::rasterEinrichten()
{
    // Grids keep to a few rows' height; the tab pages stay within the window's design height.
    for (vb::FlexGrid* g : {fgrKostenstellen, fgrVorhandeneKostenstellen, fgrLehrling, fgrUnterbrechungen, fgrKrankenkassen,
                            fgrZugehoerigkeit, fgrLohnart})
        g->setMaximumHeight(vb::FlexGrid::PixelAusTwips(1400));
    // The tab control lies below the name block and the frame "Eintritt/Bezug:", over the width of both.
    auto* raster = qobject_cast<QGridLayout*>(layout());
    if (!raster)
        return;
    // Long fields show their text scrolled within a narrower box, so that the name block, the frame
    // "Eintritt/Bezug:" and the pages fit the window's width.
    for (OrvTextBox* t : {txtZuname, txtTitel, txtStrasse, txtEMail, txtTelefon})
        t->setMaximumWidth(vb::FlexGrid::PixelAusTwips(3300));
    txtOrt->setMaximumWidth(vb::FlexGrid::PixelAusTwips(1500));
    // The labels beside the nationality and the employment kind keep the width of their longest
    // text (20 and 17 characters), so that the name block does not shift when they are filled.
    lblStaatsangehoerigkeit->setFixedWidth(lblStaatsangehoerigkeit->fontMetrics().horizontalAdvance(QStringLiteral("Vereinigtes Königrei")));
    lblHinweisBeschaeftigungsart->setFixedWidth(
        lblHinweisBeschaeftigungsart->fontMetrics().horizontalAdvance(QStringLiteral("leitend.Angestell")));
    for (OrvTextBox* t : {txtFunktion, txtKollektivvertrag})
        t->setMaximumWidth(vb::FlexGrid::PixelAusTwips(3600));
    // The display options lie beside title and salutation; Tab goes from the nationality on to
    // the employment kind, as in the field list.
    for (QCheckBox* c : {chkZeigen[1], chkZeigen[2]})
        c->setFocusPolicy(Qt::ClickFocus);
    if (auto* g = qobject_cast<QGridLayout*>(fraDienstnehmer->layout())) {
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        g->getItemPosition(g->indexOf(m_fraZeige), &zeile, &spalte, &zeilen, &spalten);
        const int zeilenDaneben = g->rowCount();
        g->removeWidget(m_fraZeige);
        g->addWidget(m_fraZeige, zeile, spalte, zeilenDaneben - zeile + 1, spalten, Qt::AlignTop);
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
        g->addWidget(m_fraUnterbrechungen, 0, spalte, zeilenDaneben + 1, spalten, Qt::AlignTop);
        for (int r = 0; r < zeilenDaneben; ++r)
            g->setRowStretch(r, 0);
        g->setRowStretch(zeilenDaneben, 1);
    }
    // A page whose frames need more height than the window gives scrolls instead of cutting them.
    for (int i = 0; i < tabStammdaten->count(); ++i) {
        QWidget* seite = tabStammdaten->widget(i);
        const QString text = tabStammdaten->tabText(i);
        tabStammdaten->removeTab(i);
        auto* rolle = new QScrollArea;
        rolle->setObjectName(QStringLiteral("Seite%1").arg(i));
        rolle->setFrameShape(QFrame::NoFrame);
        rolle->setWidgetResizable(true);
        rolle->setWidget(seite);
        tabStammdaten->insertTab(i, rolle, text);
    }
    tabStammdaten->setCurrentIndex(0);

    // The name block spans the rows of the frame "Eintritt/Bezug:" and of the buttons beside it.
    raster->removeWidget(fraDienstnehmer);
    raster->addWidget(fraDienstnehmer, 0, 0, 2, 2);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 0);
    raster->removeWidget(tabStammdaten);
    raster->addWidget(tabStammdaten, 2, 0, 1, 4);
    raster->setRowStretch(2, 1);
    for (int r = 0; r < 2; ++r)
        raster->setRowStretch(r, 0);
    raster->setColumnStretch(5, 0);
    raster->setColumnMinimumWidth(4, 0);
}
