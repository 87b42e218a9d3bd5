// The employee window's load: a stored employee into every tab, or a new one prepared. The
// decisions and the values with rules of their own come from masterdata/StammdatenLaden; this file
// only writes them into the controls, in an order that lets the controls' change and click rules
// run as for the user's input.
#include "masterdata/Fenster/frmStammdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/StammdatenArten.h"
#include "masterdata/StammdatenLaden.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "socialinsurance/clsAvisoDN.h"
#include "platform/Feldfalle.h"
#include "platform/Fehler.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Positions in tabStammdaten, counted from 0. DienstnehmerLaden uses kSV and kBeschaeftigungsart
// as the inclusive ends of the range it locks or opens, so inserting or moving a tab means
// adjusting these numbers.
enum Reiter : int { kSV = 0, kMeldungen = 6, kBeschaeftigungsart = 8 };

// A stored number as the fields show it: 0 is an empty field.
QString zahl(double wert) { return wert == 0 ? QString() : vb::CStr(wert); }
QString datum(const QDate& d) { return basLohn::DatumFormatieren(d); }

// A stored switch into its box: 1 ticked, 2 the grey state, anything else empty. The grey state is
// shown as stored (the bonus of level 2 is one), so that saving writes it back unchanged; the user's
// first click leaves it for good.
void wertSetzen(QCheckBox* c, int wert)
{
    // Qt switches a box to three states itself when it is set to partially checked. The clicked
    // signal comes from the user, not from setChecked or setCheckState, so filling the window does
    // not use up the single-shot connection.
    if (wert == 2) {
        c->setCheckState(Qt::PartiallyChecked);
        QObject::connect(c, &QCheckBox::clicked, c, [c] { c->setTristate(false); }, Qt::SingleShotConnection);
    } else {
        // Takes back the three-state mode a previous employee may have left on the same box;
        // otherwise the user could click it into grey again.
        c->setTristate(false);
        c->setChecked(wert == 1);
    }
}

// The value goes in first, so that the enabled state and visibility decided by the load stand over
// whatever a change rule does to the box while it is being set.
void kaestchenSetzen(QCheckBox* c, const StammdatenLaden::Kaestchen& k)
{
    wertSetzen(c, k.wert);
    c->setEnabled(k.aktiv);
    c->setVisible(k.sichtbar);
}

} // namespace

// Loads the employee whose number stands in txtDNNummer. A non-zero entry in gDNBeschaeftigungsart
// sends him through gespeichertenLaden; otherwise a new one is prepared with just firm and country
// code. Both ways share the reset before and the common end after. A rejected number returns
// before the reset, a failed read after it and without the common end.
void frmStammdaten::DienstnehmerLaden()
{
    // 1. A number its field does not take loads nobody.
    const std::optional<int> nummerFeld = ganzzahl(txtDNNummer);
    if (!nummerFeld)
        return;
    const int nummer = *nummerFeld;
    // Another employee fills every field as stored.
    const Feldfalle::GanzerSatz laden("the employee window loads an employee");
    // The number indexes gDNBeschaeftigungsart below, so 0, negative numbers and kDNAnzahl itself
    // are turned away here, while the window still shows the previous employee untouched.
    if (nummer < 1 || nummer >= kDNAnzahl)
        return;
    // 2.
    GewaehlteMeldungen.fill(0);
    // The reset has to come before both ways: a new employee sets hardly any of these members, and
    // a stored one sets some of them under conditions, such as LehrzeitDauer for a stored duration
    // of 1 to 5 or DVAufrechtGeladen if w.dv holds. Without it the previous employee's values
    // would carry over.
    DienstnehmerGeladen = -1;
    MVBeginnGespeichert = QDate();
    DVAufrechtGeladen = 0;
    Austrittsgrund = 0;
    LohnartZeile = 0;
    LehrzeitDauer = 0;
    LehrzeitDauerGespeichert = false;
    BeschaeftigungsartGeladen = 0;
    VorgabenArt = 0;
    LetzterAustritt = QDate();
    chkWiedereintritt->setEnabled(false);
    chkWiedereintrittLoeschen->setEnabled(false);
    chkAbfertigungNeu->setChecked(false);
    tabStammdaten->setCurrentIndex(kSV);
    fgrAngehoerige->setRows(1);
    DNBetrieb = StandardBetrieb;
    // 2 is the mode of a new employee. gespeichertenLaden changes it to 1 once the stored row has
    // been read.
    Bearbeitungsmodus = 2;
    m_wieVerwandt.clear();
    m_wieBeteiligt.clear();
    // Values kept for standWerteLaden belong to one load; dropping them here keeps the previous
    // employee's from being applied to this one.
    m_ladeWerte.reset();
    // 3.
    const bool bestehend = gDNBeschaeftigungsart[size_t(nummer)] != 0;
    // The window holds this number's record from now on, whatever is typed into "DN-Nr." later.
    m_satz.Geladen(nummer, !bestehend, QString());
    double stundenGespeichert = 0;
    // What the load writes into the fields it also keeps itself: firm, entry and exit as loaded.
    int betrieb = gBetrieb;
    // For a new employee both stay null dates, and that is how EintrittGeladen and
    // AustrittBeimBetreten receive them below.
    QDate eintritt, austritt;
    if (bestehend) {
        // A failed read is told once; the window keeps what was filled and stays usable.
        if (!basFehler::Abgesichert(QStringLiteral("Dienstnehmer laden"),
                                    [&] { gespeichertenLaden(nummer, stundenGespeichert, betrieb, eintritt, austritt); }))
            return;
    } else {
        // 25.
        txtBetrieb->setText(QString::number(gBetrieb));
        txtLandeskennzeichen->setText(QStringLiteral("A"));
    }
    // 26.
    BetriebBeimBetreten = uint8_t(betrieb);
    // What the load left in the insurer's fields is the program's, not the clerk's.
    kasseStandMerken();
    // A new employee starts from his firm's defaults (levies, weekdays, workplace, insurer), not
    // from what the previous employee left in the boxes, whichever field the user goes to first.
    BetriebsvorgabenAnwenden(bestehend ? 0 : -1);
    // The stored hours are written a second time so that they win over anything the weekday boxes
    // or the firm's defaults put into the field since step 14. 0, for a new employee or when none
    // are stored, leaves the field as it stands.
    if (stundenGespeichert > 0)
        txtStundenMonatlich->setText(vb::CStr(stundenGespeichert));
    // Has to follow BetriebsvorgabenAnwenden, so that the stored provision start and pay types lie
    // on top of the defaults.
    if (bestehend)
        standWerteLaden();
    if (!bestehend) {
        abfertigungNeuVorschlagen();
        PersonendatenFreigeben();
    }
    // Both ends are included: tabs 0 to 8 open for a stored employee and are locked for a new one.
    for (int i = kSV; i <= kBeschaeftigungsart; ++i)
        tabStammdaten->setTabEnabled(i, bestehend);
    // Must come after the loop, which would open this tab again.
    if (DienstnehmerKlasse == 5)
        tabStammdaten->setTabEnabled(kMeldungen, false);
    // The comparison values are taken at the very end, when defaults, stored values and locks are
    // all in place. Taken earlier, the program's own later writes would count as changes.
    EintrittGeladen = eintritt;
    AustrittBeimBetreten = austritt;
    WiedereintrittFreigabeGeladen = chkWiedereintritt->isEnabled();
    // Both stay empty for a new employee, which keeps "nothing stored" apart from a stored state
    // in which every box is off.
    AbgabenGespeichert = bestehend ? std::optional(abgabenstand()) : std::nullopt;
    SVGespeichert = bestehend ? svKaestchen() : std::nullopt;
    // What a close or a new start compares with before it drops the employee, and the name its
    // question gives him.
    m_geladenerStand = eingabestand();
    // Repeats the early call for the same number, now with the name, which the fields hold only
    // after the fill. After a failed read the record keeps the empty name from the first call.
    m_satz.Geladen(nummer, !bestehend, txtZuname->Text() + u' ' + txtVorname->Text());
}

// Reads the row, has FormularwerteLesen work out the derived values and writes both into the
// controls step by step. It reports failure by throwing, which the caller catches through
// Abgesichert. The reference parameters hand back what the common end needs; values that must wait
// for the firm's defaults stay in m_ladeWerte.
void frmStammdaten::gespeichertenLaden(int nummer, double& stundenGespeichert, int& betrieb, QDate& eintritt, QDate& austritt)
{
    using namespace StammdatenLaden;
    Datenbank db(gVerbindungOrdnerDB);
    // 4.
    const Abrechnungsstand stand = AbrechnungsstandLesen(db, nummer, gAbrechnungsjahr);
    // 5.
    Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = ? ORDER BY \"ID\" LIMIT 1"));
    // Should several rows carry the same number, the one with the lowest ID is loaded.
    a.bind(nummer).ausfuehren();
    // gDNBeschaeftigungsart is held in memory and can list an employee the table does not have.
    // The throw leaves Bearbeitungsmodus at 2 and the fields unfilled.
    if (!a.naechste())
        throw DatenbankFehler(QStringLiteral("Der Dienstnehmer %1 ist nicht gespeichert.").arg(nummer));
    const StammdatenZeile z = StammdatenZeilen::AusDatensatz(a.q().record());
    // Everything below reads from z, so the query can end here and does not stay open while the
    // controls' rules run.
    a.beenden();
    Bearbeitungsmodus = 1;

    Ladekontext k;
    k.abrechnungsjahr = gAbrechnungsjahr;
    // A firm number outside the table leaves the settings at their default instead of reading past
    // its end. The two lookups below follow the same rule and return an empty name.
    if (z.Betrieb >= 0 && size_t(z.Betrieb) < gFirmenEinstellungen.size())
        k.firmenEinstellungen = gFirmenEinstellungen[size_t(z.Betrieb)];
    k.kostenstellenAktiv = KostenstellenAktiv != 0;
    k.kostenstelleName = [](int n) { return n >= 0 && size_t(n) < gKostenstellen.size() ? gKostenstellen[size_t(n)] : QString(); };
    k.lohnartBezeichnung = [](int n) { return n >= 0 && size_t(n) < gLohnartBezeichnung.size() ? gLohnartBezeichnung[size_t(n)] : QString(); };
    // Kept in a member because standWerteLaden needs part of it after this method has returned. w
    // refers into that object, so m_ladeWerte must not be reset or moved before the end of this
    // method.
    m_ladeWerte = std::make_unique<Formularwerte>(FormularwerteLesen(z, k));
    const Formularwerte& w = *m_ladeWerte;

    txtBetrieb->setText(QString::number(z.Betrieb));
    betrieb = z.Betrieb;
    DNBetrieb = uint8_t(z.Betrieb);
    basStammdaten::DNDatenEntpacken(int16_t(nummer));
    // 6.
    if (k.kostenstellenAktiv) {
        basScrolllisten::ListeVorbereiten(fgrKostenstellen, -1);
        // Each row goes in as one text with tabs between number, name and percentage; the order
        // has to match the grid's columns.
        for (const Kostenstellenzeile& r : w.kostenstellen)
            fgrKostenstellen->AddItem(QString::number(r.nummer) + u'\t' + r.name + u'\t' + vb::CStr(r.prozent));
        basScrolllisten::ListeAbschliessen(fgrKostenstellen, 1);
    }
    // 8.
    if (w.anmeldungFamilienhospiz.isValid())
        txtAnmeldungFamilienhospiz->setText(datum(w.anmeldungFamilienhospiz));
    if (w.abmeldungFamilienhospiz.isValid())
        txtAbmeldungFamilienhospiz->setText(datum(w.abmeldungFamilienhospiz));
    if (!w.entgeltFamilienhospiz.isEmpty())
        txtEntgeltFamilienhospiz->setText(w.entgeltFamilienhospiz);
    // 9.
    txtZuname->setText(z.Zuname);
    txtTitel->setText(z.Titel);
    txtVorname->setText(z.Vorname);
    txtStrasse->setText(z.Strasse);
    txtPLZ->setText(z.PLZ);
    txtOrt->setText(z.Ort);
    txtLandeskennzeichen->setText(z.Landeskennzeichen);
    txtStaat->setText(w.staat);
    lblStaatsangehoerigkeit->setText(basKrankenkassen::StaatBezeichnung(z.Staat, 20, false));
    txtTelefon->setText(z.Telefon);
    txtEMail->setText(z.EMail);
    txtVersicherungsnummer->setText(z.Versicherungsnummer);
    txtBank->setText(z.Bank);
    txtBLZ->setText(zahl(z.BLZ));
    txtKontonummer->setText(z.Kontonummer);
    if (w.ueberweisung)
        optZahlung[0]->setChecked(true);
    // 10.
    txtGehalt->setText(zahl(z.Gehalt));
    txtNeuerBezug->setText(zahl(z.NeuerBezug));
    txtNeuerBezug->setEnabled(w.neuerBezugAktiv);
    txtNeuerBezugAb->setText(datum(z.NeuerBezugAb));
    txtStundensatz->setText(zahl(z.Stundensatz));
    // An empty optional means no decision: the field keeps the enabled state it has. davonAktiv
    // below works the same way.
    if (w.stundensatzAktiv)
        txtStundensatz->setEnabled(*w.stundensatzAktiv);
    txtKVLohn->setText(zahl(z.KVLohn));
    txtBasisUeberstunden->setText(zahl(z.BasisUeberstunden));
    txtBasisMehrarbeit->setText(zahl(z.BasisMehrarbeit));
    txtProzentsatzMehrarbeit->setText(zahl(z.ProzentsatzMehrarbeit));
    txtProzentsatzTZMehrarbeit->setText(zahl(z.ProzentsatzTZMehrarbeit));
    txtSonstigeUeberstunden->setText(zahl(z.SonstigeUeberstunden));
    txtDavonSteuerpflichtig->setText(zahl(z.DavonSteuerpflichtig));
    txtDavonSteuerfrei->setText(zahl(z.DavonSteuerfrei));
    if (w.davonAktiv) {
        txtDavonSteuerpflichtig->setEnabled(*w.davonAktiv);
        txtDavonSteuerfrei->setEnabled(*w.davonAktiv);
    }
    // 11.
    SVGruppe = z.SVGruppe;
    txtZukunftssicherung->setText(zahl(w.zukunftssicherung));
    wertSetzen(chkZukunftssicherungSVPflichtig, w.zukunftssicherungSVPflichtig);
    // 12.
    for (size_t i = 0; i < w.sv.size(); ++i)
        kaestchenSetzen(chkSV[i], w.sv[i]);
    chkAbfertigungNeu->setChecked(w.abfertigungNeu);
    if (w.dv) {
        chkDV->setChecked(true);
        DVAufrechtGeladen = 1;
    }
    // Step 22 can lock the same two fields for a reason of its own. Neither step unlocks them, so
    // one reason is enough.
    if (w.datenGesperrt) {
        txtAustrittsdatum->setEnabled(false);
        txtEintrittsdatum->setEnabled(false);
    }
    chkDNNichtAnzeigen->setChecked(w.dnNichtAnzeigen);
    chkFerialpraktikant->setChecked(w.ferialpraktikant);
    txtFallweiseBeschaeftigt->setEnabled(w.fallweiseAktiv);
    txtMonatFallweise->setEnabled(w.fallweiseAktiv);
    // 13.
    txtBeschaeftigungsart->setText(w.beschaeftigungsart);
    // Assigned after the text, so that both members end on the stored type whatever the field's
    // change rule has done with them.
    BeschaeftigungsartGeladen = uint8_t(z.Beschaeftigungsart);
    VorgabenArt = BeschaeftigungsartGeladen;
    kaestchenSetzen(chkLKU, w.lku);
    // One text steers two boxes: if there is one, it becomes the caption of chkSV[2] and
    // chkFerialpraktikant is shown and enabled; if it is empty, the caption stays and
    // chkFerialpraktikant is hidden and locked, whatever tick step 12 gave it.
    if (!w.ferialBeschriftung.isEmpty())
        chkSV[2]->setText(w.ferialBeschriftung);
    chkFerialpraktikant->setVisible(!w.ferialBeschriftung.isEmpty());
    chkFerialpraktikant->setEnabled(!w.ferialBeschriftung.isEmpty());
    txtKrankenkasse->setText(zahl(z.Krankenkasse));
    txtKontonummerKrankenkasse->setText(z.KontonummerKrankenkasse);
    BeschaeftigungsartEinordnen(z.Beschaeftigungsart);
    // 14.
    wertSetzen(chkMitDGVerheiratet, w.mitDGVerheiratet);
    wertSetzen(chkDNNachTabakMonopolGesetz, w.tabakMonopolGesetz);
    txtFamilienbeihilfe->setText(zahl(z.Familienbeihilfe));
    txtKinderabsetzbetrag->setText(zahl(z.Kinderabsetzbetrag));
    m_wieVerwandt = z.WieVerwandt;
    m_wieBeteiligt = z.WieBeteiligt;
    txtHerrFrau->setText(w.herrFrau);
    lblHinweisBeschaeftigungsart->setText(StammdatenArten::Bezeichnung(z.Beschaeftigungsart, w.herrFrau == QLatin1String("F")));
    wertSetzen(chkLehrlingAnspruchHilfsarbeiterlohn, w.lehrlingAnspruchHilfsarbeiterlohn);
    txtSachbezuegeFuerAnzahlTage->setText(w.sachbezugTage);
    txtEntgeltFaellig->setText(w.entgeltFaellig);
    for (size_t i = 0; i < w.tage.size(); ++i)
        wertSetzen(chkTage[i], w.tage[i]);
    stundenGespeichert = z.StundenMonatlich;
    txtStundenMonatlich->setText(zahl(z.StundenMonatlich));
    basSubAllg::ComboAufItemData(comArbeitsstaette, z.ID_Arbeitsstaette);
    wertSetzen(chkTeilzeit, w.teilzeit);
    // 15.
    EreignisseAktiv = 0;
    // EreignisseAktiv is 0 during this loop, so rules that heed it do not react to a half-filled
    // set of boxes. It is back at 1 before chkSteuern[8] gets its own value, enabled state and
    // visibility.
    for (size_t i = 0; i < w.steuern.size(); ++i)
        wertSetzen(chkSteuern[i], w.steuern[i]);
    cmdEcard->setVisible(w.ecardKnopf);
    EreignisseAktiv = 1;
    kaestchenSetzen(chkSteuern[8], w.steuern8);
    if (!w.lohnsteuerProzentsatz.isEmpty())
        txtLohnsteuerProzentsatz->setText(w.lohnsteuerProzentsatz);
    wertSetzen(chkGemeinde, w.gemeinde);
    txtPendlerfreibetrag->setText(zahl(z.Pendlerfreibetrag));
    txtPendlerfreibetragBis->setText(datum(z.PendlerfreibetragBis));
    // 16.
    const Jahresdaten j = JahresdatenLesen(z.JahresueberschreitendeEintragungen, nummer, gAbrechnungsjahr);
    // These amounts come for the billing year from the row's JahresueberschreitendeEintragungen,
    // not from columns of their own.
    txtFreibetragsbescheid->setText(zahl(j.freibetrag));
    txtKirchenbeitraege->setText(zahl(j.kirchenbeitraege));
    txtVorbezuegeLohn->setText(zahl(j.vorbezuegeLohn));
    txtVorbezuegeSZ->setText(zahl(j.vorbezuegeSZ));
    // From 2005 on this amount is a yearly entry, and a missing one counts as 0 and shows as
    // empty. For 2004 and earlier step 23 fills the same field from the row's column. The two
    // conditions exclude each other, so the field is written once.
    if (gAbrechnungsjahr > 2004)
        txtVorbezuegeFreiwilligeAbfindungen->setText(zahl(j.vorbezuegeFreiwilligeAbfindungen.value_or(0)));
    txtBRU->setText(zahl(z.BRU));
    // The switch is the 27th character of Einstellungen. mid returns an empty text if the string
    // is shorter, which counts as off. A switch of 1 with a BRU of 0 also leaves the box empty.
    chkProzentsatz->setChecked(z.Einstellungen.mid(26, 1) == QLatin1String("1") && z.BRU > 0);
    txtGewerkschaft->setText(zahl(z.Gewerkschaft));
    // 17.
    for (size_t i = 0; i < j.ecard.size(); ++i)
        wertSetzen(chkEcard[i], j.ecard[i]);
    if (!j.monatEcard.isEmpty())
        txtMonatEcardAbrechnung->setText(j.monatEcard);
    // Starts at 1, so entry 0 is not written. Name and number go in as a pair as soon as one of
    // them is present; a name without a number therefore empties the number field.
    for (size_t i = 1; i < 3; ++i) {
        if (!j.nameEcard[i].isEmpty() || !j.versNrEcard[i].isEmpty()) {
            txtNameEcard[i]->setText(j.nameEcard[i]);
            txtVersNrEcard[i]->setText(j.versNrEcard[i]);
        }
    }
    basScrolllisten::ListeVorbereiten(fgrAngehoerige, -1);
    for (const auto& r : j.angehoerige)
        fgrAngehoerige->AddItem(r.versicherungsnummer + u'\t' + r.name + u'\t' + r.art);
    // Overrides step 15: chkSteuern[0] ends up ticked even if its stored value was 0.
    // EreignisseAktiv is 1 here, so the box's rules are not muted as they were in that loop.
    if (j.alleinverdiener) {
        chkLoeschenAngehoerige->setEnabled(true);
        chkSteuern[0]->setChecked(true);
    }
    basScrolllisten::ListeAbschliessen(fgrAngehoerige, 1);
    AngehoerigeVorhanden = j.angehoerigeVorhanden;
    // 18.
    const std::array<double, 4> betraege{z.EinbehaltBetrag0, z.EinbehaltBetrag1, z.EinbehaltBetrag2, z.EinbehaltBetrag3};
    const std::array<QDate, 4> bis{z.EinbehaltBis0, z.EinbehaltBis1, z.EinbehaltBis2, z.EinbehaltBis3};
    // The first two deductions have fixed texts; only the third and fourth take theirs from the
    // row.
    const std::array<QString, 4> texte{QStringLiteral("Akonto"), QStringLiteral("Exekution"), z.EinbehaltText2, z.EinbehaltText3};
    for (size_t i = 0; i < 4; ++i) {
        txtBetragEinbehalte[i]->setText(zahl(betraege[i]));
        txtTextEinbehalte[i]->setText(texte[i]);
        txtEinbehalteBis[i]->setText(datum(bis[i]));
    }
    const std::array<const QString*, 3> sbText{&z.TextSachbezug0, &z.TextSachbezug1, &z.TextSachbezug2};
    const std::array<double, 3> sbBetrag{z.BetragSachbezug0, z.BetragSachbezug1, z.BetragSachbezug2};
    const std::array<const QString*, 3> sbPflichten{&z.PflichtenSachbezug0, &z.PflichtenSachbezug1, &z.PflichtenSachbezug2};
    for (size_t i = 0; i < 3; ++i) {
        txtBezeichnungSachbezug[i]->setText(*sbText[i]);
        txtSachbezug[i]->setText(zahl(sbBetrag[i]));
        // The first character stands for tax and the second for social insurance, so "10" ticks
        // the tax box alone. A missing character counts as off.
        chkSteuerpflichtig[i]->setChecked(sbPflichten[i]->mid(0, 1) == QLatin1String("1"));
        chkSVPflichtig[i]->setChecked(sbPflichten[i]->mid(1, 1) == QLatin1String("1"));
    }
    txtEintrittsdatum->setText(datum(z.Eintrittsdatum));
    txtAustrittsdatum->setText(datum(z.Austrittsdatum));
    eintritt = z.Eintrittsdatum;
    austritt = z.Austrittsdatum;
    // Provisional: step 19 replaces it with the last employment date worked out from the periods.
    // Until then AustrittsgruendeAnzeigen finds the row's exit date here.
    LetzterAustritt = z.Austrittsdatum;
    Austrittsgrund = uint8_t(z.Austrittsgrund);
    if (Austrittsgrund != 0)
        AustrittsgruendeAnzeigen();
    BeschaeftigungNummerAktuell = uint8_t(z.BeschaeftigungNummer);
    // 19.
    EreignisseAktiv = 0;
    const Periodenzeilen perioden = PeriodenZeilenLesen(z.Unterbrechungen, z.Austrittsdatum);
    basScrolllisten::ListeVorbereiten(fgrUnterbrechungen, -1);
    for (const QString& zeile : perioden.zeilen)
        fgrUnterbrechungen->AddItem(zeile);
    basScrolllisten::ListeAbschliessen(fgrUnterbrechungen, 1);
    LetzterAustritt = perioden.letztesBeschaeftigungsdatum;
    // 20.
    chkWiedereintrittLoeschen->setEnabled(WiedereintrittLoeschenMoeglich(PeriodenListen(z.Unterbrechungen), stand.zeilen,
                                                                          z.BeschaeftigungNummer, z.Eintrittsdatum,
                                                                          z.Austrittsdatum, gAbrechnungsjahr));
    EreignisseAktiv = 1;
    // 21.
    if (const auto moeglich = WiedereintrittMoeglich(z.Austrittsdatum, stand.zeilen, z.BeschaeftigungNummer, gAbrechnungsjahr)) {
        // Three outcomes: true enables re-entry and hides lblEintritt, false locks re-entry and
        // shows the label, and both enable chkDV. Without a value nothing changes, and re-entry
        // stays locked from the reset.
        chkDV->setEnabled(true);
        chkWiedereintritt->setEnabled(*moeglich);
        lblEintritt->setVisible(!*moeglich);
    }
    // 22.
    if (AndereJahreGesperrt(z.Eintrittsdatum, z.Austrittsdatum, gAbrechnungsjahr)) {
        // Has to follow steps 20 and 21, because it takes back what they may just have allowed.
        chkWiedereintritt->setEnabled(false);
        chkWiedereintrittLoeschen->setEnabled(false);
        lblEintritt->setVisible(false);
        txtEintrittsdatum->setEnabled(false);
        txtAustrittsdatum->setEnabled(false);
    }
    // 23.
    txtVordienstzeiten->setText(zahl(z.Vordienstzeiten));
    txtMalusMonat->setText(zahl(z.MalusMonat));
    txtMalusJahr->setText(zahl(z.MalusJahr));
    txtMalusBetrag->setText(zahl(z.BetragMalus));
    txtKollektivvertrag->setText(z.Kollektivvertrag);
    txtFallweiseBeschaeftigt->setText(z.FallweiseBeschaeftigt);
    txtMonatFallweise->setText(zahl(z.MonatFallweise));
    // 0 to 2 pick a radio button; any other value leaves the group as it is. The field for the
    // persons is locked for 0 alone.
    if (w.artExekution >= 0 && w.artExekution < 3)
        optArtExekution[w.artExekution]->setChecked(true);
    txtPersonenExekution->setText(w.personenExekution);
    txtPersonenExekution->setEnabled(w.artExekution != 0);
    txtNotizen->setPlainText(w.notizen);
    txtFunktion->setText(z.Funktion);
    txtUZAnspruch->setText(zahl(z.UZAnspruch));
    txtWRAnspruch->setText(zahl(z.WRAnspruch));
    txtMonateSZ->setText(w.monateSZ);
    MonateSZAnwenden();
    txtBasisSZ->setText(zahl(z.BasisSZBerechnung));
    if (gAbrechnungsjahr < 2005)
        txtVorbezuegeFreiwilligeAbfindungen->setText(zahl(z.VorbezuegeFreiwilligeAbfindungen));
    (w.monatsbezug ? optMonatsbezug : optWochenbezug)->setChecked(true);
    wertSetzen(chkLohnartenBeruecksichtigen, w.lohnartenBeruecksichtigen);
    wertSetzen(chkUeberstundenBeruecksichtigen, w.ueberstundenBeruecksichtigen);
    wertSetzen(chkWRLetzteSZImJahr, w.wrLetzteSZImJahr);
    txtUZAutomatisch->setText(w.uzAutomatisch);
    txtWRAutomatisch->setText(w.wrAutomatisch);
    txtLehrzeitende->setText(datum(z.Lehrzeitende));
    // Durations 1 to 5 map to buttons 0 to 4, so a stored 3 checks optDauerLehrzeit[2]. Anything
    // else keeps the 0 and false from the reset and leaves the buttons as they are.
    if (w.lehrzeitGespeichert && w.lehrzeitdauer >= 1 && w.lehrzeitdauer <= 5) {
        LehrzeitDauer = uint8_t(w.lehrzeitdauer);
        EreignisseAktiv = 0;
        LehrzeitDauerGespeichert = true;
        optDauerLehrzeit[w.lehrzeitdauer - 1]->setChecked(true);
        for (QRadioButton* o : optDauerLehrzeit)
            o->setEnabled(false);
        EreignisseAktiv = 1;
        // The button was checked with EreignisseAktiv at 0, so this step is called directly, after
        // LehrzeitDauer is set and events are on again.
        LehrlingsSVGruppenErmitteln();
    }
    if (w.altersteilzeitZeigen) {
        txtAltersteilzeit[0]->setText(zahl(z.AltersteilzeitLohnausgleich));
        txtAltersteilzeit[1]->setText(zahl(z.AltersteilzeitSVVorher));
        txtAltersteilzeit[2]->setText(zahl(z.AltersteilzeitSZVorher));
    }
    // 24.
    AltersteilzeitFreigeben();
    // Decided from the billing state read in step 4, not from the contents of the fields.
    cmdLoeschen->setEnabled(LoeschenErlaubt(stand.abgerechnet, nummer));
}

// The values of the common end that come from the stored row: the provision start and the standing
// pay types (26).
void frmStammdaten::standWerteLaden()
{
    // Nothing is waiting if no stored row was read or the values have already been used.
    if (!m_ladeWerte)
        return;
    // Moving the values out makes this a one-time step: the member is empty before the first field
    // changes, a further call returns at once, and the object is freed at the end.
    const std::unique_ptr<StammdatenLaden::Formularwerte> werte = std::move(m_ladeWerte);
    const StammdatenLaden::Formularwerte& w = *werte;
    // Asks the box rather than w.abfertigungNeu, so a tick changed since step 12 counts. If the
    // condition fails, MVBeginnGespeichert stays the null date from the reset.
    if (chkAbfertigungNeu->isChecked() && w.mv) {
        MVBeginnGespeichert = w.mv->beginn;
        txtMitarbeitervorsorgebeitragAb->setText(datum(w.mv->beginn));
        if (w.mv->basis)
            txtBasisMV->setText(vb::CStr(*w.mv->basis));
    }
    if (w.ueberstundenpauschale) {
        txtUeberstundenpauschale[0]->setText(zahl((*w.ueberstundenpauschale)[0]));
        txtUeberstundenpauschale[1]->setText(zahl((*w.ueberstundenpauschale)[1]));
    }
    // The window has three rows: of five stored pay types the first three appear, and with one the
    // other two rows are left alone. Name, quantity and price follow the pay type, so they stand
    // over whatever its change rule fills in.
    for (size_t r = 0; r < w.lohnarten.size() && r < 3; ++r) {
        txtLohnart[r]->setText(w.lohnarten[r].lohnart);
        lblBezeichnung[r]->setText(w.lohnarten[r].bezeichnung);
        txtMenge[r]->setText(zahl(w.lohnarten[r].menge));
        txtEPreis[r]->setText(zahl(w.lohnarten[r].epreis));
    }
}

// The list of minimum-data registrations hands over the one the user picked: his data into the
// window as the user would type them, the registration deleted on request.
void frmStammdaten::AvisoDienstnehmerAusgewaehlt(int32_t id)
{
    if (id <= 0)
        return;
    basFehler::Abgesichert(QStringLiteral("Mindestangaben übernehmen"), [&] {
        clsAvisoDN aviso;
        {
            // The connection lives only as long as this block, so it is closed before the question
            // waits for an answer and before the deletion takes the write lock.
            Datenbank db(gVerbindungOrdnerDB);
            aviso.setID(db, id);
        }
        const AvisoUebernahme::Werte w = AvisoUebernahme::Uebernehmen(aviso);
        // Comes before the fields because in Qt the children of a disabled window report
        // themselves as disabled, and a rule asking isEnabled would find everything locked.
        setEnabled(true);
        txtZuname->setText(w.zuname);
        txtVorname->setText(w.vorname);
        txtVersicherungsnummer->setText(w.versicherungsnummer);
        txtHerrFrau->setText(w.herrFrau);
        txtEintrittsdatum->setText(datum(w.eintritt));
        basSubAllg::ComboAufItemData(comArbeitsstaette, w.arbeitsstaette);
        kasseSchreiben(w.krankenkasse, w.kontonummerKrankenkasse);
        // Set just around chkSV[10] and its days, so that a rule can tell this takeover from the
        // user's click. The fields above are written without the flag, like typed input.
        AvisoUebernahmeLaeuft = true;
        chkSV[10]->setChecked(w.fallweise);
        if (w.fallweise)
            txtFallweiseBeschaeftigt->setText(w.fallweiseTage);
        AvisoUebernahmeLaeuft = false;
        AvisoFensterOffen = 0;
        // The same two calls that finish a new employee's load, made again now that the fields
        // hold his name, insurance number and entry date.
        abfertigungNeuVorschlagen();
        PersonendatenFreigeben();
        // Asked last, when all fields are filled: after a No, or if the deletion fails, the data
        // taken over is still in the window.
        if (vb::MsgBox(AvisoUebernahme::kLoeschenFrage, vb::vbYesNo) == vb::vbYes)
            clsAvisoDN::DienstnehmerLoeschen(id);  // under the folder's write lock
    });
    // Repeated outside the guarded block because a failure inside can skip the lines there. Either
    // way the flags are cleared, the window is usable again and the list is unloaded.
    AvisoUebernahmeLaeuft = false;
    AvisoFensterOffen = 0;
    setEnabled(true);
    Fensterverwaltung::Entladen(QStringLiteral("frmAvisoMeldungen"));
}
