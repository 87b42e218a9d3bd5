// The employee window's "&Speichern" and "L&öschen": the form read into the plain snapshot of the
// checks (masterdata/StammdatenPruefung) and into the input of the write (StammdatenSchreiben),
// the first failed check shown with its page and focus, the fix-ups of the checks applied.
#include "masterdata/Fenster/frmStammdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenPruefung.h"
#include "masterdata/StammdatenSchreiben.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The partly checked state is asked first because a tri-state QCheckBox in that state also answers
// true to isChecked(). Asked the other way round, the 2 would never come out and a grey box would
// be stored as a plain 1.
int an(const QCheckBox* c) { return c->checkState() == Qt::PartiallyChecked ? 2 : (c->isChecked() ? 1 : 0); }

} // namespace

// The form as the save reads it: only after Feldwert::AllePruefen has found every field taking its
// text, so that each typed reader gives its value.
StammdatenPruefung::Schnappschuss frmStammdaten::pruefSchnappschuss() const
{
    // Collects everything the checks need in one value, so that StammdatenPruefung works without
    // widgets. The typed readers return optionals that are dereferenced here without a test; a
    // call before cmdOK_Click has run Feldwert::AllePruefen would dereference an empty one. A
    // field added here must therefore be one which that check covers.
    StammdatenPruefung::Schnappschuss s;
    StammdatenPruefung::KontextEintragen(s);
    const int art = *txtBeschaeftigungsart->TextInt();
    s.modus = Bearbeitungsmodus;
    s.beschaeftigungNummer = BeschaeftigungNummerAktuell;
    s.mvBeginnVorgeschlagen = MVBeginnVorgeschlagen;
    s.kostenstellenAktiv = KostenstellenAktiv != 0;
    s.beschaeftigtenklasse = DienstnehmerKlasse;
    s.svGruppe = SVGruppe;
    // The kind of employment serves as an index, so both ends are guarded before the table is
    // read. With a table of 5 entries, kind 4 reads the last entry, while 5 or -1 gives group 0
    // instead of reading outside the table.
    s.svGruppeDerArt = art >= 0 && size_t(art) < gSVGruppenNummer.size() ? gSVGruppenNummer[size_t(art)] : 0;
    s.geringfuegig = basKrankenkassen::IstGeringfuegig(art);
    // A country counts as known when a name is found for its number; the empty name is the sign
    // for an unknown one.
    s.staatBekannt = !basKrankenkassen::StaatBezeichnung(*txtStaat->TextInt(), 20, false).isEmpty();
    s.dnNummer = *txtDNNummer->TextInt();
    s.vorname = txtVorname->Text();
    s.versicherungsnummer = txtVersicherungsnummer->Text();
    s.beschaeftigungsart = art;
    s.betriebSichtbar = txtBetrieb->isVisibleTo(this);
    s.betrieb = *txtBetrieb->TextInt();
    s.gehalt = *txtGehalt->TextDbl();
    s.stundensatz = *txtStundensatz->TextDbl();
    s.plz = txtPLZ->Text();
    s.ort = txtOrt->Text();
    s.herrFrau = txtHerrFrau->Text();
    s.staat = *txtStaat->TextInt();
    s.eintritt = *txtEintrittsdatum->TextDate();
    s.austritt = *txtAustrittsdatum->TextDate();
    s.austrittAktiv = txtAustrittsdatum->isEnabled();
    // The database is opened only for a stored employment (mode 1) that has a leaving date. In the
    // other cases the flag keeps the default of the snapshot, and the check has to manage with
    // that.
    if (s.modus == 1 && s.austritt.isValid()) {
        Datenbank db(gVerbindungOrdnerDB);
        s.nurSonderzahlungenImAustrittsmonat = StammdatenPruefung::NurSonderzahlungenImAustrittsmonat(db, s.dnNummer, s.austritt);
    }
    s.funktion = txtFunktion->Text();
    s.fallweise = txtFallweiseBeschaeftigt->Text();
    s.stundenMonatlich = *txtStundenMonatlich->TextDbl();
    // A combo box without a selection has the index -1, so 0 is already a real choice.
    s.arbeitsstaetteGewaehlt = comArbeitsstaette->currentIndex() >= 0;
    s.abfertigungNeu = chkAbfertigungNeu->isChecked();
    s.dv = chkDV->isChecked();
    s.mvAb = *txtMitarbeitervorsorgebeitragAb->TextDate();
    s.basisMV = *txtBasisMV->TextDbl();
    // The bonus has no box of its own among the checks: it is the box with index 9 of the row that
    // schreibEingabe stores as a whole in the settings.
    s.bonus = chkSV[9]->isChecked();
    for (size_t i = 0; i < 7; ++i)
        s.tage[i] = chkTage[i]->isChecked();
    s.krankenkasseSichtbar = txtKrankenkasse->isVisibleTo(this);
    s.krankenkasse = *txtKrankenkasse->TextInt();
    for (size_t i = 0; i < 3; ++i) {
        s.ecard[i] = chkEcard[i]->isChecked();
        // Not every one of the three places has its name and number fields, hence the null tests.
        // A place without fields hands an empty text to the checks.
        s.nameEcard[i] = txtNameEcard[i] ? txtNameEcard[i]->Text() : QString();
        s.versNrEcard[i] = txtVersNrEcard[i] ? txtVersNrEcard[i]->Text() : QString();
    }
    s.monatEcard = txtMonatEcardAbrechnung->Text();
    s.alleinverdiener = chkSteuern[0]->isChecked();
    // Row 0 of the grid is its heading: 3 rows mean 2 relatives, and a grid with only the heading
    // gives 0.
    s.angehoerigeZeilen = fgrAngehoerige->Rows() - 1;
    s.festerSteuersatz = chkSteuern[2]->isChecked();
    s.lohnsteuerProzentsatz = *txtLohnsteuerProzentsatz->TextDbl();
    for (size_t i = 0; i < 3; ++i)
        s.altersteilzeit[i] = *txtAltersteilzeit[i]->TextDbl();
    // The cost centres go to the checks as raw text and with every row, also those without a
    // usable number. The conversion and the dropping of such rows happen only in schreibEingabe,
    // so the checks can still judge what was typed.
    for (int r = 1; r < fgrKostenstellen->Rows(); ++r)
        s.kostenstellen.emplace_back(fgrKostenstellen->TextMatrix(r, 0), fgrKostenstellen->TextMatrix(r, 2));
    for (size_t i = 0; i < 3; ++i)
        s.sachbezuege[i] = {txtBezeichnungSachbezug[i]->Text(), *txtSachbezug[i]->TextDbl(), chkSteuerpflichtig[i]->isChecked(),
                            chkSVPflichtig[i]->isChecked()};
    s.sachbezugTage = txtSachbezuegeFuerAnzahlTage->Text();
    s.zahlungBank = optZahlung[0]->isChecked();
    s.blz = *txtBLZ->TextDbl();
    s.bank = txtBank->Text();
    s.kontonummer = txtKontonummer->Text();
    s.sonstigerGrund = txtSonstigerGrund->Text();
    for (int r = 1; r < fgrGruende->Rows(); ++r)
        s.gruende.push_back(fgrGruende->TextMatrix(r, 1));
    s.lehrzeitende = *txtLehrzeitende->TextDate();
    // The first ticked option gives the index from 0 to 4. With none ticked, dauerElement keeps
    // its default from the snapshot.
    for (int i = 0; i < 5; ++i)
        if (optDauerLehrzeit[i]->isChecked()) {
            s.dauerElement = i;
            break;
        }
    s.anspruchHilfsarbeiterlohn = chkLehrlingAnspruchHilfsarbeiterlohn->isChecked();
    return s;
}

// The same: after the save's check of every field.
StammdatenSchreiben::Eingabe frmStammdaten::schreibEingabe(const StammdatenPruefung::Ergebnis& p) const
{
    // Reads the form a second time, now for the write. The fix-ups of cmdOK_Click must already
    // stand in the fields, or the old values would be stored. What the checks decided themselves
    // (SV group, reason for leaving, length of the apprenticeship, number of the employment) is
    // taken from their result p and not from the window.
    StammdatenSchreiben::Eingabe e;
    e.dnNummer = *txtDNNummer->TextInt();
    e.betrieb = *txtBetrieb->TextInt();
    e.zuname = txtZuname->Text();
    e.vorname = txtVorname->Text();
    e.titel = txtTitel->Text();
    e.strasse = txtStrasse->Text();
    e.plz = txtPLZ->Text();
    e.ort = txtOrt->Text();
    e.lku = chkLKU->isChecked();
    e.familienbeihilfe = *txtFamilienbeihilfe->TextDbl();
    e.kinderabsetzbetrag = *txtKinderabsetzbetrag->TextDbl();
    e.lehrzeitende = *txtLehrzeitende->TextDate();
    e.lehrzeitdauerUndGruppe = p.lehrzeitdauerUndGruppe;
    e.telefon = txtTelefon->Text();
    e.email = txtEMail->Text();
    e.versicherungsnummer = txtVersicherungsnummer->Text();
    e.funktion = txtFunktion->Text();
    e.zahlungBank = optZahlung[0]->isChecked();
    e.bank = txtBank->Text();
    e.blz = *txtBLZ->TextLng();
    e.kontonummer = txtKontonummer->Text();
    e.gehalt = *txtGehalt->TextDbl();
    e.neuerBezug = *txtNeuerBezug->TextDbl();
    e.neuerBezugAb = *txtNeuerBezugAb->TextDate();
    e.stundensatz = *txtStundensatz->TextDbl();
    e.kvLohn = *txtKVLohn->TextDbl();
    e.landeskennzeichen = txtLandeskennzeichen->Text();
    e.staat = *txtStaat->TextInt();
    e.basisUeberstunden = *txtBasisUeberstunden->TextDbl();
    e.basisMehrarbeit = *txtBasisMehrarbeit->TextDbl();
    e.prozentsatzMehrarbeit = *txtProzentsatzMehrarbeit->TextDbl();
    e.prozentsatzTZMehrarbeit = *txtProzentsatzTZMehrarbeit->TextDbl();
    e.sonstigeUeberstunden = *txtSonstigeUeberstunden->TextDbl();
    e.davonSteuerpflichtig = *txtDavonSteuerpflichtig->TextDbl();
    e.davonSteuerfrei = *txtDavonSteuerfrei->TextDbl();
    e.svGruppe = p.svGruppe;
    e.beschaeftigungsart = *txtBeschaeftigungsart->TextInt();
    e.krankenkasse = *txtKrankenkasse->TextInt();
    e.kontonummerKrankenkasse = txtKontonummerKrankenkasse->Text();
    // No field of the window shows them: what is stored stays.
    e.wieVerwandt = m_wieVerwandt;
    // These two values only pass through the window: they come from members and go back unchanged,
    // since leaving them out here would write the defaults of the input over the stored ones.
    e.wieBeteiligt = m_wieBeteiligt;
    e.stundenMonatlich = *txtStundenMonatlich->TextDbl();
    // The place of work is stored by the data attached to the entry, not by its position in the
    // list. Without a selection the default of the input stays.
    if (comArbeitsstaette->currentIndex() >= 0)
        e.arbeitsstaette = comArbeitsstaette->currentData().toInt();
    e.pendlerfreibetrag = *txtPendlerfreibetrag->TextDbl();
    e.pendlerfreibetragBis = *txtPendlerfreibetragBis->TextDate();
    e.bru = *txtBRU->TextDbl();
    e.gewerkschaft = *txtGewerkschaft->TextDbl();
    e.notizen = txtNotizen->toPlainText();
    for (size_t i = 0; i < 4; ++i) {
        e.einbehaltBetrag[i] = *txtBetragEinbehalte[i]->TextDbl();
        e.einbehaltBis[i] = *txtEinbehalteBis[i]->TextDate();
    }
    // Amount and end date exist for all four deductions, a free text only for the last two; index
    // 2 and 3 of the window become 0 and 1 of the input.
    e.einbehaltText = {txtTextEinbehalte[2]->Text(), txtTextEinbehalte[3]->Text()};
    for (size_t i = 0; i < 3; ++i)
        e.sachbezuege[i] = {txtBezeichnungSachbezug[i]->Text(), *txtSachbezug[i]->TextDbl(), chkSteuerpflichtig[i]->isChecked(),
                            chkSVPflichtig[i]->isChecked()};
    e.eintritt = *txtEintrittsdatum->TextDate();
    e.austritt = *txtAustrittsdatum->TextDate();
    e.austrittsgrund = p.austrittsgrund;
    e.vordienstzeiten = *txtVordienstzeiten->TextInt();
    e.malusMonat = *txtMalusMonat->TextInt();
    e.malusJahr = *txtMalusJahr->TextInt();
    e.malusBetrag = *txtMalusBetrag->TextDbl();
    e.kollektivvertrag = txtKollektivvertrag->Text();
    e.monatFallweise = *txtMonatFallweise->TextInt();
    e.fallweise = txtFallweiseBeschaeftigt->Text();
    e.uzAnspruch = *txtUZAnspruch->TextDbl();
    e.wrAnspruch = *txtWRAnspruch->TextDbl();
    e.basisSZ = *txtBasisSZ->TextDbl();
    e.vorbezuegeFreiwilligeAbfindungen = *txtVorbezuegeFreiwilligeAbfindungen->TextDbl();
    for (size_t i = 0; i < 3; ++i)
        e.altersteilzeit[i] = *txtAltersteilzeit[i]->TextDbl();

    // A reference into e, as are u, b, d and j further down: what is set through it is part of the
    // returned input, and a copy would lose it.
    StammdatenOptionen::EinstellungenEingabe& o = e.einstellungen;
    // Most boxes of the settings go through an() so that the grey state is kept as 2. Where
    // isChecked() is used instead, as for the periods below, a grey box counts as ticked.
    for (size_t i = 0; i < 11; ++i)
        o.sv[i] = an(chkSV[i]);
    for (int i = 0; i < 3; ++i)
        if (optArtExekution[i]->isChecked())
            o.artExekution = i;
    o.personenExekution = *txtPersonenExekution->TextInt();
    o.dnNichtAnzeigen = an(chkDNNichtAnzeigen);
    o.ferialpraktikant = an(chkFerialpraktikant);
    o.lohnsteuerProzentsatz = *txtLohnsteuerProzentsatz->TextDbl();
    o.beschaeftigtenklasse = DienstnehmerKlasse;
    o.keineUeberstunden = KeineUeberstunden ? 1 : 0;
    o.keineMehrarbeit = KeineMehrarbeit ? 1 : 0;
    o.prozentsatz = an(chkProzentsatz);
    o.bru = *txtBRU->TextDbl();
    o.lehrlingAnspruchHilfsarbeiterlohn = an(chkLehrlingAnspruchHilfsarbeiterlohn);
    for (size_t i = 0; i < 9; ++i)
        o.steuern[i] = an(chkSteuern[i]);
    // Taken from e and not read again, so the employee's record and his settings carry the same
    // kind of employment.
    o.beschaeftigungsart = e.beschaeftigungsart;
    o.gemeinde = an(chkGemeinde);
    o.teilzeit = an(chkTeilzeit);
    o.herrFrau = txtHerrFrau->Text();
    o.sachbezuegeTage = *txtSachbezuegeFuerAnzahlTage->TextInt();
    o.mitDGVerheiratet = an(chkMitDGVerheiratet);
    o.tabakMonopolGesetz = an(chkDNNachTabakMonopolGesetz);
    for (size_t i = 0; i < 7; ++i)
        o.tage[i] = an(chkTage[i]);
    o.entgeltFaellig = *txtEntgeltFaellig->TextInt();
    o.abfertigungNeu = an(chkAbfertigungNeu);
    o.dv = an(chkDV);

    StammdatenOptionen::UZWREingabe& u = e.uzwr;
    u.monatsbezug = optMonatsbezug->isChecked();
    u.monateSZ = *txtMonateSZ->TextInt();
    u.uzAutomatisch = *txtUZAutomatisch->TextInt();
    u.wrAutomatisch = *txtWRAutomatisch->TextInt();
    u.wrLetzteSZImJahr = an(chkWRLetzteSZImJahr);
    u.lohnartenBeruecksichtigen = an(chkLohnartenBeruecksichtigen);
    u.ueberstundenBeruecksichtigen = an(chkUeberstundenBeruecksichtigen);

    e.lohnarten.pauschaleFrei = *txtUeberstundenpauschale[0]->TextDbl();
    e.lohnarten.pauschalePflichtig = *txtUeberstundenpauschale[1]->TextDbl();
    // All three wage lines are handed over, empty ones too, so the position in the list stays the
    // number of the line in the window.
    for (size_t r = 0; r < 3; ++r)
        e.lohnarten.zeilen.push_back({*txtLohnart[r]->TextInt(), *txtMenge[r]->TextDbl(), *txtEPreis[r]->TextDbl()});

    StammdatenListen::UnterbrechungenEingabe& b = e.unterbrechungen;
    // Turns each row below the heading into a period. An empty first column gives the employment
    // number 0 by way of Val, and such a row is still handed over.
    for (int r = 1; r < fgrUnterbrechungen->Rows(); ++r) {
        StammdatenListen::Periode pe;
        pe.beschaeftigungNummer = int(vb::Val(fgrUnterbrechungen->TextMatrix(r, 0)));
        pe.eintritt = unterbrechungsDatum(r, 1);
        pe.austritt = unterbrechungsDatum(r, 2);
        const QString zaehlt = fgrUnterbrechungen->TextMatrix(r, 3);
        // An entry in the column is kept as it stands. Only an empty one is filled in: a period
        // with a leaving date gets "N", one still open stays empty. A row with an empty column and
        // the leaving date 31 March thus becomes "N".
        pe.zaehlt = !zaehlt.isEmpty() ? zaehlt : (pe.austritt.isValid() ? QStringLiteral("N") : QString());
        // The column is reduced to two values: a number other than 0 becomes "1", while "0", an
        // empty cell and plain text become empty.
        pe.aufrecht = int(vb::Val(fgrUnterbrechungen->TextMatrix(r, 4))) != 0 ? QStringLiteral("1") : QString();
        b.raster.push_back(pe);
    }
    // The entry date as loaded travels beside the one now in the form, so the write has both sides
    // when the clerk has moved the date.
    b.eintrittVorher = EintrittGeladen;
    b.wiedereintritt = chkWiedereintritt->isChecked();
    b.eintritt = e.eintritt;
    b.austritt = e.austritt;
    b.dv = chkDV->isChecked();
    b.beschaeftigungNummer = p.beschaeftigungNummer;
    // Mode 1 is the editing of a stored employment; every other mode is written as a new one.
    b.neu = Bearbeitungsmodus != 1;

    StammdatenListen::DiversesEingabe& d = e.diverses;
    d.beschaeftigungNummer = p.beschaeftigungNummer;
    d.mitarbeitervorsorgeAb = *txtMitarbeitervorsorgebeitragAb->TextDate();
    d.abfertigungNeu = chkAbfertigungNeu->isChecked();
    d.basisMV = *txtBasisMV->TextDbl();
    d.sonstigerGrund = txtSonstigerGrund->Text();
    d.zukunftssicherung = *txtZukunftssicherung->TextDbl();
    d.zukunftssicherungSVPflichtig = chkZukunftssicherungSVPflichtig->isChecked();
    d.kostenstellenAktiv = KostenstellenAktiv != 0;
    for (int r = 1; r < fgrKostenstellen->Rows(); ++r) {
        const int n = int(vb::Val(fgrKostenstellen->TextMatrix(r, 0)));
        // Rows without a positive number are no cost centre and are left out. The comma is turned
        // into a point because Val knows only the point as decimal sign: "12,5" would otherwise be
        // read as 12 instead of 12.5.
        if (n > 0)
            d.kostenstellen.push_back({n, vb::Val(fgrKostenstellen->TextMatrix(r, 2).replace(u',', u'.'))});
    }
    d.anmeldungFamilienhospiz = *txtAnmeldungFamilienhospiz->TextDate();
    d.abmeldungFamilienhospiz = *txtAbmeldungFamilienhospiz->TextDate();
    d.entgeltFamilienhospiz = *txtEntgeltFamilienhospiz->TextDbl();

    StammdatenListen::JahreseintragEingabe& j = e.jahreseintrag;
    // The yearly entry belongs to the accounting year the program is set to at the moment of
    // saving, not to a year named in this window.
    j.jahr = gAbrechnungsjahr;
    j.freibetrag = *txtFreibetragsbescheid->TextDbl();
    j.kirchenbeitraege = *txtKirchenbeitraege->TextDbl();
    j.vorbezuegeLohn = *txtVorbezuegeLohn->TextDbl();
    j.vorbezuegeSZ = *txtVorbezuegeSZ->TextDbl();
    j.vorbezuegeFreiwilligeAbfindungen = *txtVorbezuegeFreiwilligeAbfindungen->TextDbl();
    // The whole list is rebuilt from the grid. If steuernGeklickt has cut the grid down to its
    // heading, the list handed over here is empty.
    for (int r = 1; r < fgrAngehoerige->Rows(); ++r)
        j.angehoerige.push_back(
            {fgrAngehoerige->TextMatrix(r, 0), fgrAngehoerige->TextMatrix(r, 1), fgrAngehoerige->TextMatrix(r, 2)});
    j.angehoerigeVorhanden = AngehoerigeVorhanden;
    for (size_t i = 0; i < 3; ++i)
        j.ecard[i] = an(chkEcard[i]);
    // The ticks exist for three places, names and numbers are stored only for the last two, hence
    // the shift: stored index 0 comes from field 1 and index 1 from field 2. Field 0 is the one
    // that must not be relied on here; pruefSchnappschuss tests for missing fields.
    for (size_t i = 0; i < 2; ++i) {
        j.nameEcard[i] = txtNameEcard[i + 1]->Text();
        j.versNrEcard[i] = txtVersNrEcard[i + 1]->Text();
    }
    j.monatEcard = txtMonatEcardAbrechnung->Text();
    return e;
}

// The save runs in a fixed order: texts of the fields, identity of the record, snapshot and
// checks, fix-ups, warnings, first error, questions, write. Each return before the write leaves
// the input in the window and nothing stored. A new check belongs before the members are set, and
// one that changes a field before schreibEingabe reads the form.
void frmStammdaten::cmdOK_Click()
{
    basFehler::Abgesichert(QStringLiteral("Dienstnehmer speichern"), [this] {
        // Nothing is stored from a text a field did not take: the field says why.
        if (!Feldwert::AllePruefen(this))
            return;
        // Stored is only the employee the window loaded, under his own number, or the new one begun
        // under it: never another's data under a number typed since.
        const int satzNummer = m_satz.Nummer();
        // A number is taken when its entry in the table is not 0. The range is tested first, so a
        // record without a number (0) or one beyond the end of the table counts as free and never
        // indexes it.
        const bool vergeben = satzNummer > 0 && satzNummer < int(gDNBeschaeftigungsart.size()) && gDNBeschaeftigungsart[size_t(satzNummer)] != 0;
        // An empty answer means that saving is allowed; otherwise the text is the reason shown.
        // The number can be dereferenced because AllePruefen has already accepted the field.
        if (const QString nein = StammdatenSatz::SpeichernVerweigert(m_satz, *ganzzahl(txtDNNummer), vergeben); !nein.isEmpty()) {
            vb::MsgBox(nein, vb::vbCritical);
            return;
        }
        // The snapshot is const, so the callbacks cannot correct this one. They write to the
        // snapshot t that Pruefen hands them, while the form itself carries the change on to
        // schreibEingabe.
        const StammdatenPruefung::Schnappschuss s = pruefSchnappschuss();
        StammdatenPruefung::Rueckrufe rueck;
        rueck.mvBeginnPruefen = [this](StammdatenPruefung::Schnappschuss& t) {
            // A new employee's box starts ticked before his entry and kind are known: a start the
            // window has not proposed yet is proposed before it is checked, as on the way to the pay.
            if (!txtMitarbeitervorsorgebeitragAb->TextDate()->isValid() && !MVBeginnVorgeschlagen)
                MitarbeitervorsorgeBeginnErmitteln();
            const bool gut = MVBeginnPruefen();
            // Proposing and checking work on the form and may leave another date there. Reading
            // the field again keeps the snapshot in step, so the checks that follow do not judge
            // the old date.
            t.mvAb = *txtMitarbeitervorsorgebeitragAb->TextDate();
            return gut;
        };
        rueck.mvBeginnVorschlagen = [this](StammdatenPruefung::Schnappschuss& t) {
            MitarbeitervorsorgeBeginnErmitteln();
            t.mvAb = *txtMitarbeitervorsorgebeitragAb->TextDate();
        };
        // Pruefen knows the window only through the two callbacks. Everything else it wants
        // changed comes back as flags in p and is carried out below.
        const StammdatenPruefung::Ergebnis p = StammdatenPruefung::Pruefen(s, rueck);
        // The fix-ups stand even when a later check stops the save.
        if (p.altersteilzeitGeleert) {
            txtAltersteilzeit[1]->setText(QString());
            txtAltersteilzeit[2]->setText(QString());
        }
        // The field is set and not just the snapshot, because schreibEingabe takes the firm from
        // the field.
        if (p.betriebEins)
            txtBetrieb->setText(QStringLiteral("1"));
        if (p.krankenkasseZuordnen) {
            chkKrKAendern->setChecked(true);
            fraSV2->setEnabled(true);
        }
        if (p.kostenstellenRahmenAktiv)
            if (auto* rahmen = findChild<QGroupBox*>(QStringLiteral("fraKostenstellen")))
                rahmen->setEnabled(true);
        // This page is opened before the error is dealt with, so that a failed check naming a page
        // of its own has the last word.
        if (p.seiteSV)
            tabStammdaten->setCurrentIndex(StammdatenPruefung::kSeiteSV);
        // Warnings do not stop the save. They are shown before the error, so they also appear when
        // the save ends there.
        for (const StammdatenPruefung::Meldung& w : p.warnungen)
            vb::MsgBox(w.text, w.stil);
        if (p.fehler) {
            const StammdatenPruefung::Meldung& m = *p.fehler;
            if (!m.text.isEmpty())
                vb::MsgBox(m.text, m.stil);
            // The page comes before the focus, because a field on a hidden page cannot take it.
            // The parts of a message are independent: an empty text shows no box, a negative page
            // stays where it is, and an empty name moves no focus.
            if (m.seite >= 0)
                tabStammdaten->setCurrentIndex(m.seite);
            if (!m.fokus.isEmpty())
                if (auto* w = findChild<QWidget*>(m.fokus); w && (!m.fokusNurWennAktiv || w->isEnabled()))
                    fokusNachKasten(w);
            return;
        }
        // The runs compute the contributions by the boxes: boxes that contradict the kind are asked
        // about before they are stored.
        if (!svWiderspruchBestaetigt())
            return;
        // The runs leave out a levy whose box is not ticked: a firm liable to it is told.
        if (const QString w = abgabenWarnung(); !w.isEmpty())
            vb::MsgBox(w, vb::vbExclamation);
        // The window takes over the decided values only once no check or question can stop the
        // save any more. The casts keep one byte, so the three numbers have to lie between 0 and
        // 255.
        SVGruppe = p.svGruppe;
        BeschaeftigungNummerAktuell = uint8_t(p.beschaeftigungNummer);
        Austrittsgrund = uint8_t(p.austrittsgrund);
        LehrzeitDauer = uint8_t(p.lehrzeitdauer);
        // A refused lock throws its message: the input stays.
        StammdatenSchreiben::Speichern(schreibEingabe(p));
        // Reached only when the write has returned normally; an exception from it skips this step,
        // which is what keeps the input.
        NeuBeginnen();
    });
}

QList<QWidget*> frmStammdaten::Schluesselfelder() const { return {txtDNNummer}; }

// Deleting takes its number from the loaded record throughout; the field serves only for
// comparison. The window is reset only after a deletion that succeeded.
void frmStammdaten::cmdLoeschen_Click()
{
    basFehler::Abgesichert(QStringLiteral("Dienstnehmer löschen"), [this] {
        // A number its field refuses is named first.
        if (!Feldwert::Pruefen(txtDNNummer))
            return;
        // Deleted is the employee the window loaded, and only while "DN-Nr." names him: never the
        // number typed since.
        if (const QString nein = StammdatenSatz::LoeschenVerweigert(m_satz, *ganzzahl(txtDNNummer)); !nein.isEmpty()) {
            vb::MsgBox(nein, vb::vbCritical);
            return;
        }
        const int nummer = m_satz.Nummer();
        const QString nummerText = QString::number(nummer);
        // "No" is the default button, so a hasty Enter deletes nothing. Closing the box in any way
        // other than "Yes" ends here too.
        if (vb::MsgBox(StammdatenSchreiben::LoeschFrage(nummerText), vb::vbYesNo | vb::vbCritical | vb::vbDefaultButton2) != vb::vbYes)
            return;
        switch (StammdatenSchreiben::Loeschen(nummer)) {
        case StammdatenSchreiben::Loeschergebnis::Geloescht:
            vb::MsgBox(StammdatenSchreiben::LoeschMeldung(nummerText), vb::vbExclamation);
            FormularZuruecksetzen(-1);
            break;
        case StammdatenSchreiben::Loeschergebnis::Abgerechnet:
            vb::MsgBox(StammdatenSchreiben::kInzwischenAbgerechnet, vb::vbExclamation);
            // The employee has been settled in the meantime and stays loaded. The button is
            // switched off because another try would end the same way.
            cmdLoeschen->setEnabled(false);
            break;
        }
    });
}
