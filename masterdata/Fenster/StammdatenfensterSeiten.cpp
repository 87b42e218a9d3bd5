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

} // namespace

void frmStammdaten::aufbauen()
{
    Formularaufbau a(this, QStringLiteral("frmStammdaten"), QStringLiteral("Dienstnehmer-Stammdaten"));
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
    txtLandeskennzeichen = a.Feld(QStringLiteral("txtLandeskennzeichen"), QStringLiteral("Wohnort"), vbEingabeGrossbuchstaben, 3);
    txtPLZ = a.Feld(QStringLiteral("txtPLZ"), QString(), vbEingabeNurZiffern, 6);
    txtOrt = a.Feld(QStringLiteral("txtOrt"), QString(), vbEingabeNamen, 20);
    txtStaat = grenzen(a.Feld(QStringLiteral("txtStaat"), U("Staatsangehörigkeit"), vbEingabeNurZiffern, 3), 999);
    lblStaatsangehoerigkeit = a.Bezeichnung(U("lblStaatsangehörigkeit"), QString());
    a.NaechsteSpalte();
    lblBeschaeftigungsart = a.Bezeichnung(U("lblBeschäftigungsart"), U("Beschäftigungsart"));
    txtBeschaeftigungsart = grenzen(a.Feld(U("txtBeschäftigungsart"), QStringLiteral("Nummer"), vbEingabeNurZiffern, 2), 28);
    lblHinweisBeschaeftigungsart = a.Bezeichnung(U("lblHinweisBeschäftigungsart"), QString());
    txtVersicherungsnummer = a.Feld(QStringLiteral("txtVersicherungsnummer"), QStringLiteral("Vers.Nr."), vbEingabeNurZiffern, 10);
    txtBetrieb = grenzen(a.Feld(QStringLiteral("txtBetrieb"), QStringLiteral("Betrieb Nr."), vbEingabeNurZiffern, 2), 20);
    a.Gruppe(QStringLiteral("fraZeige"), QStringLiteral("Zeige:"));
    chkZeigen[1] = a.Kontrollkaestchen(Arrayname(QStringLiteral("chkZeigen"), 1), QStringLiteral("Orv-Muster-DN (ab 9900)"));
    chkZeigen[2] = a.Kontrollkaestchen(Arrayname(QStringLiteral("chkZeigen"), 2), QStringLiteral("nur aktuellen Betrieb"));
    a.Bezeichnung(QStringLiteral("lblF6"), QStringLiteral("F6= für Anzeige ausgesch. DN"));
    a.Ende();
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
    cmdOK = a.Knopf(QStringLiteral("cmdOK"), QStringLiteral("&Speichern"));
    cmdAbbrechen = a.Knopf(QStringLiteral("cmdAbbrechen"), QStringLiteral("&Abbrechen (ESC)"));
    cmdLoeschen = a.Knopf(U("cmdLöschen"), U("L&öschen"));

    // ---- The tabs.
    a.NaechsteSpalte();
    tabStammdaten = a.Reiter(QStringLiteral("tabStammdaten"));
    seitenAufbauen(a);
    a.Ende();

    a.Hilfebox();
    a.Fertig();
    rasterEinrichten();
}

void frmStammdaten::seitenAufbauen(Formularaufbau& a)
{
    using O = Formularaufbau::Optionen;
    using S = Formularaufbau::Spalte;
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
    txtKrankenkasse = a.Feld(QStringLiteral("txtKrankenkasse"), QStringLiteral("Nr."), vbEingabeNurZiffern, 2);
    txtKontonummerKrankenkasse = a.Feld(QStringLiteral("txtKontonummerKrankenkasse"), QStringLiteral("KtoNr."), vbEingabeNurZiffern, 10);
    chkKrKAendern = a.Kontrollkaestchen(U("chkKrKÄndern"), QStringLiteral("&Zuordnen"));
    comArbeitsstaette = a.Auswahl(U("comArbeitsstätte"), U("Arbeitsstätte:"), {});
    fraEcard = a.Gruppe(QStringLiteral("fraEcard"), QString());
    for (int i = 0; i <= 2; ++i)
        chkEcard[i] = kaestchen("chkEcard", i, QString());
    txtMonatEcardAbrechnung = grenzen(a.Feld(QStringLiteral("txtMonatEcardAbrechnung"), QStringLiteral("Monat für Ecard Abrechnung"),
                                             vbEingabeNurZiffern, 2), 12);
    a.Ende();
    fgrKrankenkassen = a.Gitter(QStringLiteral("fgrKrankenkassen"), {{QStringLiteral("Nr."), 500}, {QStringLiteral("Krankenkasse"), 2500}},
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
        }
        l->addStretch();
        a.Steuerelement(zeile, QStringLiteral("fraTage"));
    }
    chkWiedereintritt = a.Kontrollkaestchen(QStringLiteral("chkWiedereintritt"), QStringLiteral("Wiedereintritt"), O{.aktiviert = false});
    chkWiedereintrittLoeschen = a.Kontrollkaestchen(U("chkWiedereintrittLöschen"), U("Wiedereintritt löschen"), O{.aktiviert = false});
    chkDV = a.Kontrollkaestchen(QStringLiteral("chkDV"), QStringLiteral("DV bleibt aufrecht"), O{.aktiviert = false});
    chkDNNichtAnzeigen = a.Kontrollkaestchen(QStringLiteral("chkDNNichtAnzeigen"), QStringLiteral("DN in Abrechnung nicht anzeigen"),
                                             O{.aktiviert = false});
    a.NaechsteSpalte();
    a.Bezeichnung(QStringLiteral("lblUnterbrechungen"), QStringLiteral("Ein- und Austritte:"));
    fgrUnterbrechungen = a.Gitter(QStringLiteral("fgrUnterbrechungen"),
                                  {{QStringLiteral("Nr."), 400}, {QStringLiteral("Eintritt:"), 1000}, {QStringLiteral("Austritt:"), 1000},
                                   {QStringLiteral("ZE *)"), 500}, {QString(), 0}});
    a.Bezeichnung(QStringLiteral("lblZeitenAnrechnen"), QStringLiteral("*) Zeiten anrechn. (Abänd.durch Doppelkl.)"));
    txtVordienstzeiten = grenzen(a.Feld(QStringLiteral("txtVordienstzeiten"), QStringLiteral("Nicht erfasste Vordienstzeiten in Tagen"),
                                        vbEingabeNurZiffern, 4), 30000);
    chkAbfertigungNeu = a.Kontrollkaestchen(QStringLiteral("chkAbfertigungNeu"), QStringLiteral("Abfertigung Neu:  tri&fft zu"));
    txtMitarbeitervorsorgebeitragAb = a.Feld(QStringLiteral("txtMitarbeitervorsorgebeitragAb"), QStringLiteral("rechnen ab"), vbEingabeDatum, 10,
                                             O{.aktiviert = false});
    txtBasisMV = grenzen(a.Feld(QStringLiteral("txtBasisMV"), U("&Basis für MV (Tagessatz)"), vbEingabeBetraege, 6, O{.aktiviert = false}), 999, 2);
    txtEndeMV = a.Feld(QStringLiteral("txtEndeMV"), QString(), vbEingabeDatum, 10, O{.sichtbar = false});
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
    chkGemeinde = a.Kontrollkaestchen(QStringLiteral("chkGemeinde"), QStringLiteral("2.Gemeinde trifft zu"));
    chkMitDGVerheiratet = a.Kontrollkaestchen(QStringLiteral("chkMitDGVerheiratet"), QStringLiteral("mit DG verheiratet"));
    chkDNNachTabakMonopolGesetz = a.Kontrollkaestchen(QStringLiteral("chkDNNachTabakMonopolGesetz"), QString());
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(U("fraFreibeträge"), QString());
    txtPendlerfreibetrag = a.Feld(QStringLiteral("txtPendlerfreibetrag"), QStringLiteral("&Pendlerfreibetrag"), vbEingabeBetraege, 9);
    fgrZugehoerigkeit = a.Gitter(U("fgrZugehörigkeit"), {{QStringLiteral("Pendlerpauschale"), 3000}}, O{.sichtbar = false});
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
    fgrKostenstellen = a.Gitter(QStringLiteral("fgrKostenstellen"), {{QStringLiteral("Nr."), 600}, {QStringLiteral("Prozent"), 900}});
    fgrVorhandeneKostenstellen = a.Gitter(QStringLiteral("fgrVorhandeneKostenstellen"),
                                          {{QStringLiteral("Nr."), 600}, {QStringLiteral("Kostenstelle"), 2400}}, O{.sichtbar = false});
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
    fgrLohnart = a.Gitter(QStringLiteral("fgrLohnart"), {{QStringLiteral("Nr."), 500}, {QStringLiteral("Lohnart"), 2500}}, O{.sichtbar = false});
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
    fgrLehrling = a.Gitter(QStringLiteral("fgrLehrling"), {{QStringLiteral("Lehrjahr"), 900}, {QStringLiteral("SV-Gruppe"), 1500}});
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
    fgrGruende = a.Gitter(U("fgrGründe"), {{QStringLiteral("Austrittsgrund"), 4500}, {QString(), 500}});
    a.Seite(QStringLiteral("&Änderungsmeldung"));
    fgrAenderungsgruende = a.Gitter(U("fgrÄnderungsgründe"), {{QStringLiteral("Änderungsgrund"), 3500}, {QString(), 600}});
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
    fgrBeschaeftigungsarten = a.Gitter(U("fgrBeschäftigungsarten"), {{QStringLiteral("Nr."), 400}, {U("Beschäftigungsart"), 7000},
                                                                     {QStringLiteral("1"), 500}, {QStringLiteral("2"), 500},
                                                                     {QStringLiteral("3"), 500}, {QStringLiteral("4"), 500},
                                                                     {QStringLiteral("5"), 500}, {QStringLiteral("6"), 500}});
    a.Ende();

    // Tab 9 "Dienstne&hmer".
    a.Seite(QStringLiteral("Dienstne&hmer"));
    a.Gruppe(QStringLiteral("fraDN"), QString());
    fgrDN = a.Gitter(QStringLiteral("fgrDN"), {{QStringLiteral("DN-Nr.:"), 700}, {QStringLiteral("Dienstnehmer"), 3600},
                                               {QStringLiteral("Betrieb"), 700}});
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
    a.NaechsteSpalte();
    fgrDruck = a.Gitter(QStringLiteral("fgrDruck"), {{QStringLiteral("DN-Nr."), 700}, {QStringLiteral("Dienstnehmer"), 3600},
                                                     {QStringLiteral("Betrieb"), 700}, {QStringLiteral("Druck"), 600}});
    a.Ende();
}

void frmStammdaten::rasterEinrichten()
{
    // The tab control lies below the name block and the frame "Eintritt/Bezug:", over the width of both.
    auto* raster = qobject_cast<QGridLayout*>(layout());
    if (!raster)
        return;
    raster->removeWidget(tabStammdaten);
    raster->addWidget(tabStammdaten, 2, 0, 1, 4);
    raster->setRowStretch(2, 1);
    for (int r = 0; r < 2; ++r)
        raster->setRowStretch(r, 0);
}
