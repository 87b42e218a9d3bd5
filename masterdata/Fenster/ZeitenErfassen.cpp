// The entry tab "&Erfassen" of the times window: the employee choice, the line fields, completing,
// correcting and deleting lines, the take-over of another employee's month.
#include "masterdata/Fenster/frmZeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Feldfalle.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <optional>

namespace {

// A number field's whole number; nothing while the field refuses its text (Feldwert).
std::optional<int> zahl(const OrvTextBox* f)
{
    const auto v = Feldwert::Ganzzahl(f);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

// The same where the action checked the field before (Feldwert::Pruefen, Angenommen).
int wert(const OrvTextBox* f) { return Feldwert::Geprueft(zahl(f), f); }


bool teilVon(const QWidget* fokus, const QWidget* w) { return fokus && w && (fokus == w || w->isAncestorOf(fokus)); }

const QString kTitel = QStringLiteral("Zeiten erfassen");

} // namespace

void frmZeiten::seiteErfassen(Formularaufbau& a)
{
    using O = Formularaufbau::Optionen;
    a.Seite(QStringLiteral("&Erfassen"));
    a.Gruppe(QStringLiteral("fraErfassen"), QStringLiteral("Zeiten erfassen:"));
    txtDNNummer = a.Feld(QStringLiteral("txtDNNummer"), QStringLiteral("DN-Nr."), vbEingabeNormal, 40, O{.tag = QStringLiteral("G+")});
    txtBeschaeftigungNummer = a.Feld(QStringLiteral("txtBeschäftigungNummer"), QStringLiteral("Beschäft.Nr."), vbEingabeNormal, 3,
                                     O{.aktiviert = false});
    txtMonat = a.Feld(QStringLiteral("txtMonat"), QStringLiteral("&Monat"), vbEingabeNormal, 2, O{.tag = QStringLiteral("Monat")});
    lblJahr = a.Bezeichnung(QStringLiteral("lblJahr"), QString());
    txtVonTag = a.Feld(QStringLiteral("txtVonTag"), QStringLiteral("von Tag"), vbEingabeNormal, 2, O{.tag = QStringLiteral("Tag")});
    txtBisTag = a.Feld(QStringLiteral("txtBisTag"), QStringLiteral("bis Tag"), vbEingabeNormal, 2, O{.tag = QStringLiteral("Tag")});
    txtLohnart = a.Feld(QStringLiteral("txtLohnart"), QStringLiteral("Lohnart Nr."), vbEingabeNormal, 2, O{.tag = QStringLiteral("Z79")});
    txtBezeichnungLohnart = a.Feld(QStringLiteral("txtBezeichnungLohnart"), QString(), vbEingabeNormal, 0, O{.aktiviert = false});
    txtBezeichnungLohnart->setMaximumWidth(vb::FlexGrid::PixelAusTwips(4500));
    txtMenge = a.Feld(QStringLiteral("txtMenge"), QStringLiteral("Menge"), vbEingabeNormal, 7, O{.tag = QStringLiteral("B9999")});
    txtMenge->setAlignment(1);
    txtKostentraeger = a.Feld(QStringLiteral("txtKostenträger"), QStringLiteral("Kostenträger"), vbEingabeNormal, 4,
                              O{.tag = QStringLiteral("Z")});
    txtSpeichern = a.Feld(QStringLiteral("txtSpeichern"), QStringLiteral("&Speichern"), vbEingabeNormal, 1,
                          O{.aktiviert = false, .tag = QStringLiteral("Nur:JNLT")});
    chkUebernehmen = a.Kontrollkaestchen(QStringLiteral("chkÜbernehmen"), QStringLiteral("In &Abrechnung übernehmen"), O{.wert = true});
    lblAbbrechen = a.Bezeichnung(QStringLiteral("lblAbbrechen"), QStringLiteral("Eingabe / Korrektur abbrechen:"), O{.sichtbar = false});
    lblAbbrechen2 = a.Bezeichnung(QStringLiteral("lblAbbrechen2"), QStringLiteral("ESC betätigen oder in Abfrage DN klicken"),
                                  O{.sichtbar = false});
    // The right half of the frame: the employee list and the pay-type list in one place, each
    // shown only while its field is being filled; the employee's remarks; the delete frame.
    const QString platz = QStringLiteral("#1800<5550<250<6650<#1800<5550<250<6650<");
    fgrDN = a.Gitter(QStringLiteral("fgrDN"), {{QStringLiteral("DN."), 600}, {QStringLiteral("Dienstnehmer"), 2600},
                                                {QStringLiteral("Besch.Nr."), 1100}, {QStringLiteral("Betr."), 500}, {}},
                     O{.tag = QStringLiteral("H1<") + platz});
    fgrLohnarten = a.Gitter(QStringLiteral("fgrLohnarten"), {{QStringLiteral("Nr."), 500}, {QStringLiteral("Bezeichnung"), 2600}, {}},
                            O{.sichtbar = false, .tag = QStringLiteral("H1<") + platz});
    a.Bezeichnung(QStringLiteral("lblInfoTitel"), QStringLiteral("DN-bezogene Hinweise:"),
                  O{.tag = QStringLiteral("#250<5550<2100<6650<#250<5550<2100<6650<")});
    lblInfo = a.Bezeichnung(QStringLiteral("lblInfo"), QString(), O{.tag = QStringLiteral("#450<5550<2350<6650<#450<5550<2350<6650<")});
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fraLoeschen = a.Gruppe(QStringLiteral("fraLöschen"), QStringLiteral("Korrigieren / Löschen:"),
                           O{.aktiviert = false, .tag = QStringLiteral("#2400<5550<2850<6650<#2400<5550<2850<6650<")});
    a.Bezeichnung(QStringLiteral("lblKorrigieren"), QStringLiteral("Korrigieren: zutreffende Zeile doppelklicken"));
    optNichtLoeschen = a.Optionsfeld(QStringLiteral("optNichtLöschen"), QStringLiteral("&nicht löschen"), O{.wert = true});
    optAlleAufzeichnungenLoeschen = a.Optionsfeld(QStringLiteral("optAlleAufzeichnungenLöschen"), QStringLiteral("All&e Aufzeichnungen löschen"));
    optMonatLoeschen = a.Optionsfeld(QStringLiteral("optMonatLöschen"), QStringLiteral("&Ganzen Monat löschen"));
    a.NaechsteSpalte();
    optZeilenLoeschen = a.Optionsfeld(QStringLiteral("optZeilenLöschen"), QStringLiteral("&Lösche Zeile von:"));
    txtLoeschenVonZeile = a.Feld(QStringLiteral("txtLöschenVonZeile"), QString(), vbEingabeNormal, 3,
                                 O{.aktiviert = false, .tag = QStringLiteral("Z")});
    Feldwert::NameSetzen(txtLoeschenVonZeile, QStringLiteral("Lösche Zeile von"));
    txtLoeschenBisZeile = a.Feld(QStringLiteral("txtLöschenBisZeile"), QStringLiteral("bis"), vbEingabeNormal, 3,
                                 O{.aktiviert = false, .tag = QStringLiteral("Z")});
    cmdOKLoeschen = a.Knopf(QStringLiteral("cmdOKLöschen"), QStringLiteral("L&öschen"), O{.aktiviert = false});
    a.Ende();
    a.Ende();
    fgrEingabe = a.Gitter(QStringLiteral("fgrEingabe"),
                          {{QStringLiteral("Fl.Nr."), 600}, {QStringLiteral("v.Tg."), 500}, {QStringLiteral("b.Tg."), 500},
                           {QStringLiteral("Nr."), 400}, {QStringLiteral("Bezeichnung"), 2500}, {QStringLiteral("Menge"), 1100},
                           {QStringLiteral("Ko.Tr."), 0}, {QStringLiteral("Abr."), 500}, {}});
    fraVorgaben = a.Gruppe(QStringLiteral("fraVorgaben"), QString());
    chkTag = a.Kontrollkaestchen(QStringLiteral("chkTag"), QStringLiteral("unter \"bis Tag\" Monatsletzten vorschlagen"));
    a.NaechsteSpalte();
    txtZeitenUebernehmen = a.Feld(QStringLiteral("txtZeitenÜbernehmen"),
                                  QStringLiteral("Zeiten übernehmen: von Dienstnehmer Nr. (nur vor Eingabebeginn!)"),
                                  vbEingabeNormal, 4, O{.aktiviert = false, .tag = QStringLiteral("Z9899")});
    cmdZeitenUebernehmen = a.Knopf(QStringLiteral("cmdZeitenÜbernehmen"), QStringLiteral("Übernehmen"), O{.aktiviert = false});
    a.Ende();
    cmdZeitenAusgeben = a.Knopf(QStringLiteral("cmdZeitenAusgeben"), QStringLiteral("Zeiten in txt-Datei ausgeben"), O{.sichtbar = false});
    cmdJournalDrucken = a.Knopf(QStringLiteral("cmdJournalDrucken"), QStringLiteral("Journal &drucken"), O{.aktiviert = false});
    // Room for the lists placed over the frame's right half.
    fgrDN->parentWidget()->setMinimumWidth(vb::FlexGrid::PixelAusTwips(12300));
    fgrDN->parentWidget()->setMinimumHeight(vb::FlexGrid::PixelAusTwips(5350));
    // Headings and alignment; the widths as the rows gave them.
    const auto format = [](vb::FlexGrid* g, const QString& f) {
        std::vector<double> breiten;
        for (int c = 0; c < g->Cols(); ++c)
            breiten.push_back(g->ColWidth(c));
        g->setFormatString(f);
        for (int c = 0; c < int(breiten.size()) && c < g->Cols(); ++c)
            g->setColWidth(c, breiten[size_t(c)]);
    };
    format(fgrDN, QStringLiteral("<DN.|<Dienstnehmer|<Besch.Nr.|^Betr.|"));
    format(fgrLohnarten, QStringLiteral("^Nr.|<Bezeichnung|"));
    format(fgrEingabe, QStringLiteral("<Fl.Nr.|<v.Tg.|<b.Tg.|>Nr.|<Bezeichnung|>Menge|<Ko.Tr.|^Abr.|"));
}

void frmZeiten::erfassenVerbinden()
{
    for (OrvTextBox* f : {txtDNNummer, txtMonat, txtVonTag, txtBisTag, txtLohnart, txtMenge, txtKostentraeger, txtSpeichern,
                          txtZeitenUebernehmen, txtLoeschenVonZeile, txtLoeschenBisZeile})
        basNET::FilterEinhaengen(f);

    // A click into the employee field cancels the line, as Esc does (its label says so): the
    // window's event filter takes the click; the field's focus drops nothing.
    OrvTextBox::AlsAbbruchKennzeichnen(txtDNNummer);
    connect(txtDNNummer, &OrvTextBox::Change, this, [this] {
        if (!mBereit || !Feldwert::Angenommen(txtDNNummer))
            return;
        QString suchtext = txtDNNummer->txtText();
        basStammdaten::DNListeBeschaeftigungenFuellen(suchtext, fgrDN, 0, mMonat, 0, false, gBetrieb == 0);
    });
    connect(txtDNNummer, &OrvTextBox::LostFocus, this, &frmZeiten::dnFeldVerlassen);
    connect(fgrDN, &vb::FlexGrid::DblClick, this, [this] {
        if (fgrDN->MouseRow() >= 1 || fgrDN->Row() >= 1)
            DienstnehmerAusListe();
    });

    connect(txtMonat, &OrvTextBox::GotFocus, this, [this] {
        basEingabe::FeldMarkieren(txtMonat->Text1());
        HinweisZeigen(39);
    });
    connect(txtMonat, &OrvTextBox::Change, this, [this] {
        mUebernahmeVorbereitet = 0;
        // A new text is judged anew.
        mMonatGenannt.reset();
    });
    // Only a month of the year becomes the window's month: nothing is ever stored for another. The
    // window's check refuses any other as the field refuses a letter, keeps the focus once for it,
    // and runs before an action that reads the month where the clerk has not left the field.
    connect(txtMonat, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        const auto monat = Feldwert::Ganzzahl(txtMonat);
        abbrechen = monat && (*monat < 1 || *monat > 12);
        if (abbrechen)
            txtMonat->VerweigerungBegruenden(QStringLiteral("Bitte geben Sie einen Monat von 1 bis 12 ein."));
    });
    connect(txtMonat, &OrvTextBox::LostFocus, this, &frmZeiten::monatVerlassen);

    connect(txtVonTag, &OrvTextBox::GotFocus, this, &frmZeiten::vonTagFokus);
    // A day its field refuses stays as typed: the line's save names it.
    connect(txtVonTag, &OrvTextBox::LostFocus, this, [this] {
        if (const auto von = zahl(txtVonTag); von && mDNNummer > 0)
            txtVonTag->setText(QString::number(Zeitenerfassung::VonTagBeimVerlassen(*von)));
    });
    connect(txtBisTag, &OrvTextBox::GotFocus, this, &frmZeiten::bisTagFokus);
    connect(txtBisTag, &OrvTextBox::LostFocus, this, [this] {
        const auto von = zahl(txtVonTag), bis = zahl(txtBisTag);
        if (von && bis && !txtBisTag->txtText().isEmpty())
            txtBisTag->setText(QString::number(Zeitenerfassung::BisTagBeimVerlassen(*von, *bis)));
    });
    connect(txtLohnart, &OrvTextBox::GotFocus, this, &frmZeiten::lohnartFokus);
    connect(txtLohnart, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        // A pay type the employee may not be given keeps the focus, without a message; a number
        // the field itself refuses is its own refusal.
        const auto nr = zahl(txtLohnart);
        abbrechen = nr && !lohnartPruefen() && *nr > 0;
    });
    connect(txtLohnart, &OrvTextBox::LostFocus, this, [this] {
        if (!teilVon(QApplication::focusWidget(), fgrLohnarten))
            fgrLohnarten->hide();
    });
    connect(fgrLohnarten, &vb::FlexGrid::DblClick, this, [this] {
        txtLohnart->setText(QString());
        const int zeile = fgrLohnarten->Row();
        if (zeile >= 1 && !fgrLohnarten->TextMatrix(zeile, 0).isEmpty()) {
            lohnartAusListe();
        }
    });
    connect(txtMenge, &OrvTextBox::GotFocus, this, &frmZeiten::mengeFokus);
    connect(txtMenge, &OrvTextBox::Change, this, &frmZeiten::speichernFreigeben);
    connect(txtMenge, &OrvTextBox::LostFocus, this, [this] { basEingabe::BetragsfeldFormatieren(txtMenge->Text1()); });
    connect(txtKostentraeger, &OrvTextBox::GotFocus, this, [this] { basEingabe::FeldMarkieren(txtKostentraeger->Text1()); });
    connect(txtKostentraeger, &OrvTextBox::Validate, this, &frmZeiten::kostentraegerVerlassen);
    connect(txtSpeichern, &OrvTextBox::GotFocus, this, &frmZeiten::speichernFokus);
    connect(txtSpeichern, &OrvTextBox::LostFocus, this, [this] {
        if (teilVon(QApplication::focusWidget(), txtVonTag) && !mZeileAbgeschlossen && mDNNummer > 0)
            eingabeAbschliessen();
        dnFeldFokusSetzen();
    });

    connect(fgrEingabe, &vb::FlexGrid::DblClick, this, &frmZeiten::korrigieren);
    // The box fills or empties the days and goes into the day, which closes the deleting of lines
    // where there is nothing to delete: not over a text the clerk typed and its field refuses.
    connect(chkTag, &QCheckBox::clicked, this, [this] {
        QList<QWidget*> felder{txtVonTag, txtBisTag};
        if (fraLoeschen->isEnabled() && !loeschenMoeglich())
            felder << txtLoeschenVonZeile << txtLoeschenBisZeile;
        if (Feldwert::KlickPruefen(chkTag, felder))
            tagUmschalten();
    });

    connect(txtZeitenUebernehmen, &OrvTextBox::GotFocus, this, [this] {
        basEingabe::FeldMarkieren(txtZeitenUebernehmen->Text1());
        HinweisZeigen(64);
    });
    connect(txtZeitenUebernehmen, &OrvTextBox::Change, this, &frmZeiten::uebernehmenAendern);
    connect(cmdZeitenUebernehmen, &QPushButton::clicked, this, &frmZeiten::uebernehmen);

    // The kind of deleting empties and greys the line numbers: not one the clerk typed and its field refuses.
    for (QRadioButton* o : {optNichtLoeschen, optAlleAufzeichnungenLoeschen, optMonatLoeschen, optZeilenLoeschen})
        connect(o, &QRadioButton::clicked, this, [this, o] {
            if (Feldwert::KlickPruefen(o, {txtLoeschenVonZeile, txtLoeschenBisZeile}))
                loeschenOption();
        });
    connect(txtLoeschenVonZeile, &OrvTextBox::GotFocus, this, [this] {
        // A number either field refuses stays as typed: nothing is proposed over it.
        if (Feldwert::Text(txtLoeschenVonZeile) == QString() && Feldwert::Angenommen(txtLoeschenBisZeile) && fgrEingabe->Row() >= 1) {
            txtLoeschenVonZeile->setText(fgrEingabe->TextMatrix(fgrEingabe->Row(), 0));
            txtLoeschenBisZeile->setText(txtLoeschenVonZeile->txtText());
        }
        basEingabe::FeldMarkieren(txtLoeschenVonZeile->Text1());
        HinweisZeigen(38);
    });
    connect(txtLoeschenVonZeile, &OrvTextBox::Change, this, &frmZeiten::loeschenVonAendern);
    connect(txtLoeschenVonZeile, &OrvTextBox::Validate, this,
            [this](bool& abbrechen) {
                // A text the field refuses is the field's own refusal: nothing more to judge.
                const auto von = zahl(txtLoeschenVonZeile);
                abbrechen = von && *von > fgrEingabe->Rows() - 1;
            });
    connect(txtLoeschenBisZeile, &OrvTextBox::GotFocus, this, [this] {
        if (Feldwert::Text(txtLoeschenBisZeile) == QString() && Feldwert::Angenommen(txtLoeschenVonZeile)) {
            txtLoeschenBisZeile->setText(txtLoeschenVonZeile->txtText());
            cmdOKLoeschen->setEnabled(true);
        }
        basEingabe::FeldMarkieren(txtLoeschenBisZeile->Text1());
        HinweisZeigen(38);
    });
    connect(txtLoeschenBisZeile, &OrvTextBox::Change, this, &frmZeiten::loeschenBisAendern);
    connect(txtLoeschenBisZeile, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        const auto von = zahl(txtLoeschenVonZeile), bis = zahl(txtLoeschenBisZeile);
        if (!von || !bis)
            return;
        abbrechen = *bis > fgrEingabe->Rows() - 1 || (*bis > 0 && *bis < *von);
    });
    connect(cmdOKLoeschen, &QPushButton::clicked, this, &frmZeiten::loeschen);
    connect(cmdZeitenAusgeben, &QPushButton::clicked, this, [this] {
        if (Dienste().zeitenAusgeben)
            Dienste().zeitenAusgeben(*this);
    });
}

// ---- The line fields

void frmZeiten::zeilenfelderFreigeben(bool an)
{
    chkUebernehmen->setEnabled(an);
    for (OrvTextBox* f : {txtBisTag, txtLohnart, txtMenge, txtKostentraeger})
        f->setEnabledFeld(an);
    lblAbbrechen->setVisible(an);
    lblAbbrechen2->setVisible(an);
    tabZeiten->setTabEnabled(1, an || mDNNummer > 0);
    for (int tab = 2; tab <= 5; ++tab)
        tabZeiten->setTabEnabled(tab, !an);
    if (!chkKostentraegerJaNein->isChecked())
        tabZeiten->setTabEnabled(3, false);
}

void frmZeiten::vonTagFokus()
{
    if (mDNNummer <= 0) {
        // The box that named the refused month left the focus there: it stays, so that the clerk's
        // correction goes into the month, never into the employee number. A month named before
        // for its text is not named again: the focus goes on to the employee field.
        // The number the clerk typed stands unselected, so that his next key goes behind it.
        if (!DienstnehmerAusListe(false)) {
            if (QApplication::focusWidget() && teilVon(QApplication::focusWidget(), txtVonTag))
                basEingabe::FokusOhneAuswahl(txtDNNummer);
            return;
        }
        if (mDNNummer <= 0) {
            basEingabe::FokusOhneAuswahl(txtDNNummer);
            return;
        }
    }
    zeilenfelderFreigeben(true);
    txtZeitenUebernehmen->setEnabledFeld(true);
    fraLoeschen->setEnabled(loeschenMoeglich());
    fraVorgaben->setEnabled(true);
    basEingabe::FeldMarkieren(txtVonTag->Text1());
    HinweisZeigen(21);
}

bool frmZeiten::loeschenMoeglich() const { return fgrEingabe->Rows() > 1 && mKorrekturZeile == 0; }

void frmZeiten::bisTagFokus()
{
    fgrLohnarten->hide();
    basEingabe::FeldMarkieren(txtBisTag->Text1());
    HinweisZeigen(21);
    fraVorgaben->setEnabled(false);
    fraLoeschen->setEnabled(false);
}

void frmZeiten::leerBisTagSetzen()
{
    // A day the from-field refuses is not proposed.
    if (Feldwert::Text(txtBisTag) == QString() && Feldwert::Angenommen(txtVonTag))
        txtBisTag->setText(txtVonTag->txtText());
}

void frmZeiten::lohnartFokus()
{
    leerBisTagSetzen();
    fgrLohnarten->show();
    fgrLohnarten->raise();
    HinweisZeigen(23);
    basEingabe::FeldMarkieren(txtLohnart->Text1());
    fraVorgaben->setEnabled(false);
    fraLoeschen->setEnabled(false);
    mZeileAbgeschlossen = false;
}

bool frmZeiten::lohnartPruefen()
{
    const auto nr = zahl(txtLohnart);
    if (!nr || !mLohnartenliste.enthaelt(*nr))
        return false;
    txtBezeichnungLohnart->setText(mLohnartText[size_t(*nr)]);
    return true;
}

void frmZeiten::lohnartAusListe()
{
    int zeile = -1;
    // A number its field or the window's check refuses (Enter starts this without leaving the field)
    // finds no row: the field says why and keeps the focus.
    if (!Feldwert::Pruefen(txtLohnart))
        return;
    if (Feldwert::Text(txtLohnart) != QString()) {
        const int nr = wert(txtLohnart);
        for (int r = 1; r < fgrLohnarten->Rows(); ++r)
            if (!fgrLohnarten->TextMatrix(r, 0).isEmpty() && int(vb::Val(fgrLohnarten->TextMatrix(r, 0))) == nr) {
                zeile = r;
                break;
            }
    } else if (fgrLohnarten->Row() >= 1 && !fgrLohnarten->TextMatrix(fgrLohnarten->Row(), 0).isEmpty()) {
        zeile = fgrLohnarten->Row();
    }
    if (zeile >= 1) {
        txtLohnart->setText(fgrLohnarten->TextMatrix(zeile, 0));
        txtBezeichnungLohnart->setText(fgrLohnarten->TextMatrix(zeile, 1));
    } else {
        txtLohnart->setText(QString());
        txtBezeichnungLohnart->setText(QString());
    }
    txtMenge->setFocus();
}

void frmZeiten::mengeFokus()
{
    fgrLohnarten->hide();
    // No pay type yet: back to it. One its field refuses has been typed: the clerk moves on.
    if (zahl(txtLohnart) == 0) {
        if (txtLohnart->isEnabled())
            txtLohnart->setFocus();
        return;
    }
    basEingabe::FeldMarkieren(txtMenge->Text1());
    HinweisZeigen(0);
    fraVorgaben->setEnabled(false);
}

void frmZeiten::speichernFreigeben()
{
    // While the pay type or the quantity refuses its text, the answer field stays as it was.
    const auto nr = zahl(txtLohnart);
    const auto menge = Feldwert::Betrag(txtMenge);
    if (!nr || !menge)
        return;
    txtSpeichern->setEnabledFeld(*nr > 0 && *menge != 0);
}

void frmZeiten::kostentraegerVerlassen(bool& abbrechen)
{
    // A number its field refuses is the field's own refusal: nothing more to judge.
    const std::optional<int> nummer = zahl(txtKostentraeger);
    if (!nummer)
        return;
    const int nr = *nummer;
    if (nr > 0 && (nr >= int(mKostentraeger.size()) || mKostentraeger[size_t(nr)].isEmpty())) {
        vb::MsgBox(QStringLiteral("Kostenträger unter Register \"Kostenträger\" nicht bezeichnet."), vb::vbCritical | vb::vbOKOnly);
        txtKostentraeger->setText(QString());
        abbrechen = true;
        // The activation the box gives back returns to the cost unit, where the focus is held.
        LetztesSteuerelement = txtKostentraeger->Text1();
    }
}

void frmZeiten::speichernFokus()
{
    fgrLohnarten->hide();
    txtDNNummer->setFocusPolicy(Qt::NoFocus);
    txtDNNummer->Text1()->setFocusPolicy(Qt::NoFocus);
    leerBisTagSetzen();
    txtSpeichern->setText(mLetzteAntwort.isEmpty() ? QStringLiteral("J") : mLetzteAntwort);
    basEingabe::FeldMarkieren(txtSpeichern->Text1());
    HinweisZeigen(41);
}

void frmZeiten::eingabeAbschliessen()
{
    // An answer its field refuses ends nothing: the line stays as typed (Enter names the field).
    const std::optional<QString> gegeben = Feldwert::Text(txtSpeichern);
    if (!gegeben) {
        if (mEnterInSpeichern)
            Feldwert::Pruefen(txtSpeichern);
        return;
    }
    const QString antwort = gegeben->toUpper();
    // 1.
    txtDNNummer->setEnabledFeld(false);
    // 2.
    if (antwort == QLatin1String("N") && mKorrekturZeile > 0) {
        txtDNNummer->setEnabledFeld(true);
        zuruecksetzen();
        txtDNNummer->setFocus();
        return;
    }
    // 3.
    if (antwort != QLatin1String("N")) {
        // No line of a text its field did not take: the field says why, and the line stays as typed.
        // The month too: a line is stored for the month the field shows, never for another.
        for (OrvTextBox* f : {txtMonat, txtVonTag, txtBisTag, txtLohnart, txtMenge, txtKostentraeger})
            if (!Feldwert::Pruefen(f)) {
                txtDNNummer->setEnabledFeld(true);
                return;
            }
        bool gespeichert = false;
        basFehler::Abgesichert(kTitel, [&] {
            zeileSpeichern();
            gespeichert = true;
        });
        if (!gespeichert) {
            txtDNNummer->setEnabledFeld(true);
            return;
        }
    }
    mZeileAbgeschlossen = true;
    // 4.
    const bool korrektur = mKorrekturZeile > 0;
    if (!korrektur && antwort != QLatin1String("L") && antwort != QLatin1String("T") && antwort != QLatin1String("J")
        && antwort != QLatin1String("N")) {
        zeileLeeren();
        txtDNNummer->setEnabledFeld(true);
        return;
    }
    if (antwort == QLatin1String("J") || antwort == QLatin1String("L") || antwort == QLatin1String("T"))
        mLetzteAntwort = antwort;
    zeileLeeren();
    txtDNNummer->setEnabledFeld(true);
    // 5.
    if (korrektur) {
        mKorrekturZeile = 0;
        txtVonTag->setFocus();
    } else if (antwort == QLatin1String("N") || antwort == QLatin1String("T")) {
        txtVonTag->setFocus();
    } else if (antwort == QLatin1String("J")) {
        // The line saved: the next employee.
        zuruecksetzen();
        txtDNNummer->setFocus();
    } else if (antwort == QLatin1String("L")) {
        zeilenfelderFreigeben(true);
        txtLohnart->setFocus();
    }
}

void frmZeiten::zeileSpeichern()
{
    uebersichtenVeraltet();
    Zeitenerfassung::Zeile z;
    if (mKorrekturZeile > 0)
        z.id = fgrEingabe->RowData(mKorrekturZeile).toInt();
    z.jahr = mJahr;
    z.monat = mMonat;
    z.betrieb = Zeitenerfassung::BetriebDerZeile(gBetrieb, gDNBetrieb[size_t(mDNNummer)]);
    z.dnNummer = mDNNummer;
    z.vonTag = wert(txtVonTag);
    z.bisTag = wert(txtBisTag);
    z.lohnart = wert(txtLohnart);
    z.menge = Feldwert::Geprueft(Feldwert::Betrag(txtMenge), txtMenge);
    z.kostentraeger = wert(txtKostentraeger);
    z.abrechnung = chkUebernehmen->isChecked() ? 0 : 1;
    z.jahrAnsprueche = Zeitenerfassung::JahrAnsprueche(z.lohnart, z.jahr, z.monat, z.vonTag, mEintrittsdatum,
                                                       mKrankheitKalenderjahr, mUrlaubKalenderjahr);
    z.beschaeftigungNummer = mBeschaeftigungNummer;
    {
        Datenbank db(gVerbindungOrdnerDB);
        z.id = Zeitenerfassung::ZeileSpeichern(db, z);
    }
    int zeile = mKorrekturZeile;
    if (zeile == 0) {
        fgrEingabe->AddItem(QString());
        zeile = fgrEingabe->Rows() - 1;
        fgrEingabe->setRowData(zeile, z.id);
        fgrEingabe->setTextMatrix(zeile, 0, QString::number(zeile));
    }
    fgrEingabe->setTextMatrix(zeile, 1, txtVonTag->txtText());
    fgrEingabe->setTextMatrix(zeile, 2, txtBisTag->txtText());
    fgrEingabe->setTextMatrix(zeile, 3, vb::Format(z.lohnart, QStringLiteral("00")));
    fgrEingabe->setTextMatrix(zeile, 4, txtBezeichnungLohnart->txtText());
    fgrEingabe->setTextMatrix(zeile, 5, basLohn::BetragFormatieren(z.menge));
    fgrEingabe->setTextMatrix(zeile, 6, txtKostentraeger->txtText());
    fgrEingabe->setTextMatrix(zeile, 7, chkUebernehmen->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    fgrEingabe->setEnabled(true);
}

void frmZeiten::zeileLeeren()
{
    // The line stored or given up: its fields start anew.
    const Feldfalle::GanzerSatz leeren("the times window empties the line for the next one");
    if (chkTag->isChecked()) {
        txtVonTag->setText(QStringLiteral("1"));
        txtBisTag->setText(QString::number(Zeitenerfassung::Monatsletzter(mJahr, mMonat)));
    } else if (mLetzteAntwort != QLatin1String("L") || mKorrekturZeile > 0) {
        txtVonTag->setText(QString());
        txtBisTag->setText(QString());
    }
    for (OrvTextBox* f : {txtLohnart, txtMenge, txtSpeichern, txtKostentraeger, txtBezeichnungLohnart})
        f->setText(QString());
    txtSpeichern->setEnabledFeld(false);
    zeileMerken();
}

void frmZeiten::monatEinlesen()
{
    std::vector<Zeitenerfassung::Zeile> zeilen;
    basFehler::Abgesichert(kTitel, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        zeilen = Zeitenerfassung::MonatEinlesen(db, mDNNummer, mBeschaeftigungNummer, mJahr, mMonat);
    });
    basScrolllisten::ListeVorbereiten(fgrEingabe, -1);
    int nr = 0;
    for (const auto& z : zeilen) {
        ++nr;
        fgrEingabe->AddItem(QString::number(nr) + u'\t' + QString::number(z.vonTag) + u'\t' + QString::number(z.bisTag) + u'\t'
                            + vb::Format(z.lohnart, QStringLiteral("00")) + u'\t'
                            + (z.lohnart >= 1 && z.lohnart < int(mLohnartText.size()) ? mLohnartText[size_t(z.lohnart)] : QString())
                            + u'\t' + basLohn::BetragFormatieren(z.menge) + u'\t' + basEingabe::LeerBeiNull(z.kostentraeger)
                            + u'\t' + (z.abrechnung != 1 ? QStringLiteral("J") : QStringLiteral("N")));
        fgrEingabe->setRowData(fgrEingabe->Rows() - 1, z.id);
    }
    // A month without lines has nothing to delete: the deleting of lines closes with the last line
    // deleted as it stays closed for such a month, whether or not the focus moves after it.
    fraLoeschen->setEnabled(!zeilen.empty());
    fgrEingabe->setEnabled(true);
    basScrolllisten::ListeAbschliessen(fgrEingabe, 0);
    tabZeiten->setCurrentIndex(0);
}

void frmZeiten::korrigieren()
{
    if (fgrEingabe->Rows() <= 1 || fgrEingabe->Row() < 1 || mDNNummer <= 0)
        return;
    // The stored line is not loaded over a line the clerk typed and a field of it refuses.
    if (!Feldwert::Pruefen({txtVonTag, txtBisTag, txtLohnart, txtMenge, txtKostentraeger}))
        return;
    const int zeile = fgrEingabe->Row();
    // Nor over one typed and not saved, unless the clerk lets it go.
    if (!zeileVerwerfen(QStringLiteral("die Zeile %1 korrigieren").arg(zeile)))
        return;
    mKorrekturZeile = zeile;
    txtVonTag->setText(fgrEingabe->TextMatrix(zeile, 1));
    txtBisTag->setText(fgrEingabe->TextMatrix(zeile, 2));
    txtLohnart->setText(fgrEingabe->TextMatrix(zeile, 3));
    txtBezeichnungLohnart->setText(fgrEingabe->TextMatrix(zeile, 4));
    txtMenge->setText(fgrEingabe->TextMatrix(zeile, 5));
    txtKostentraeger->setText(fgrEingabe->TextMatrix(zeile, 6));
    chkUebernehmen->setChecked(fgrEingabe->TextMatrix(zeile, 7) == QLatin1String("J"));
    txtSpeichern->setText(QStringLiteral("J"));
    zeileMerken();
    speichernFreigeben();
    zeilenfelderFreigeben(true);
    txtVonTag->setFocus();
    vonTagFokus();
    fraLoeschen->setEnabled(false);
}

void frmZeiten::tagUmschalten()
{
    if (chkTag->isChecked()) {
        txtVonTag->setText(QStringLiteral("1"));
        txtBisTag->setText(QString::number(Zeitenerfassung::Monatsletzter(mJahr, mMonat)));
        txtBisTag->setFocusPolicy(Qt::ClickFocus);
        txtBisTag->Text1()->setFocusPolicy(Qt::ClickFocus);
    } else {
        txtVonTag->setText(QString());
        txtBisTag->setText(QString());
        txtBisTag->setFocusPolicy(Qt::StrongFocus);
        txtBisTag->Text1()->setFocusPolicy(Qt::StrongFocus);
    }
    if (!mBereit)
        return;
    if (mDNNummer > 0)
        txtVonTag->setFocus();
    else
        basEingabe::FokusOhneAuswahl(txtDNNummer);
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Lohn"), QStringLiteral("Zeiten"),
                                      (chkTag->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral("0000"));
}

// ---- Deleting

void frmZeiten::loeschenOption()
{
    if (optNichtLoeschen->isChecked()) {
        cmdOKLoeschen->setEnabled(false);
        txtLoeschenVonZeile->setText(QString());
        txtLoeschenVonZeile->setEnabledFeld(false);
        txtLoeschenBisZeile->setEnabledFeld(false);
        if (mDNNummer > 0)
            txtVonTag->setFocus();
    } else if (optZeilenLoeschen->isChecked()) {
        txtLoeschenVonZeile->setEnabledFeld(true);
        txtLoeschenBisZeile->setEnabledFeld(true);
        cmdOKLoeschen->setEnabled(false);
        txtLoeschenVonZeile->setFocus();
    } else {
        cmdOKLoeschen->setEnabled(true);
    }
}

void frmZeiten::loeschenVonAendern()
{
    // While either line number refuses its text, the other fields and the button stay as they are.
    const auto vonWert = zahl(txtLoeschenVonZeile);
    if (!mBereit || !vonWert || !Feldwert::Angenommen(txtLoeschenBisZeile))
        return;
    const int von = *vonWert;
    if (von == 0 || txtLoeschenVonZeile->txtText() != txtLoeschenBisZeile->txtText())
        txtLoeschenBisZeile->setText(QString());
    const int bis = wert(txtLoeschenBisZeile);
    cmdOKLoeschen->setEnabled(von > 0 && bis > 0 && bis >= von);
    optAlleAufzeichnungenLoeschen->setEnabled(von == 0);
    optMonatLoeschen->setEnabled(von == 0);
    txtLoeschenBisZeile->setEnabledFeld(von > 0);
}

void frmZeiten::loeschenBisAendern()
{
    const auto von = zahl(txtLoeschenVonZeile), bis = zahl(txtLoeschenBisZeile);
    if (!mBereit || !von || !bis)
        return;
    cmdOKLoeschen->setEnabled(*von <= *bis);
}

void frmZeiten::loeschen()
{
    // Lines are deleted only by numbers their fields took, and those of a month only for the month
    // the field shows; else the field says why.
    if (optZeilenLoeschen->isChecked() && !Feldwert::Pruefen({txtMonat, txtLoeschenVonZeile, txtLoeschenBisZeile}))
        return;
    if (optMonatLoeschen->isChecked() && !Feldwert::Pruefen(txtMonat))
        return;
    const bool alle = optAlleAufzeichnungenLoeschen->isChecked();
    const QString frage = alle ? QStringLiteral("Sind Sie sicher, dass Sie alle Jahre löschen wollen?")
                               : QStringLiteral("Sind Sie sicher, dass Sie Journalzeilen LÖSCHEN wollen?");
    if (vb::MsgBox(frage, vb::vbYesNo | vb::vbCritical | vb::vbDefaultButton2) != vb::vbYes)
        return;
    cmdOKLoeschen->setEnabled(false);
    txtLoeschenVonZeile->setEnabledFeld(false);
    txtLoeschenBisZeile->setEnabledFeld(false);
    // The line numbers only for a delete of lines, which checked them.
    const bool zeilen = optZeilenLoeschen->isChecked();
    const int von = zeilen ? wert(txtLoeschenVonZeile) : 0;
    const int bis = zeilen ? wert(txtLoeschenBisZeile) : 0;

    basFehler::Abgesichert(kTitel, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        if (optMonatLoeschen->isChecked()) {
            Zeitenerfassung::MonatLoeschen(db, mDNNummer, mBeschaeftigungNummer, mJahr, mMonat);
        } else if (alle) {
            Zeitenerfassung::AlleLoeschen(db, mDNNummer);
        } else if (optZeilenLoeschen->isChecked()) {
            std::vector<int> ids;
            for (int r = 1; r < fgrEingabe->Rows(); ++r) {
                const int nr = int(vb::Val(fgrEingabe->TextMatrix(r, 0)));
                if (nr >= von && nr <= bis)
                    ids.push_back(fgrEingabe->RowData(r).toInt());
            }
            Zeitenerfassung::ZeilenLoeschen(db, ids);
        }
    });
    mBereit = 0;
    optNichtLoeschen->setChecked(true);
    txtLoeschenVonZeile->setText(QString());
    txtLoeschenBisZeile->setText(QString());
    optAlleAufzeichnungenLoeschen->setEnabled(true);
    optMonatLoeschen->setEnabled(true);
    mBereit = 1;
    monatEinlesen();
    uebersichtenVeraltet();
    txtVonTag->setFocus();
}

// ---- Taking over another employee's month

void frmZeiten::uebernehmenAendern()
{
    // While the number refuses its text, the button and the delete frame stay as they are.
    const auto von = zahl(txtZeitenUebernehmen);
    if (!von)
        return;
    const int nr = *von;
    const bool an = fgrEingabe->Rows() <= 1 && nr > 0 && nr < kDNAnzahl && !gDNZuname[size_t(nr)].isEmpty();
    cmdZeitenUebernehmen->setEnabled(an);
    // A month without lines has nothing to delete, whatever number stands here.
    fraLoeschen->setEnabled(!an && loeschenMoeglich());
}

void frmZeiten::uebernehmen()
{
    // Only the employee number the field took, into the month the field shows: else the field says
    // why and nothing is taken over. The month read anew closes the deleting of lines where it
    // stays without a line: not over a line number the clerk typed and its field refuses.
    QList<QWidget*> felder{txtMonat, txtZeitenUebernehmen};
    if (fraLoeschen->isEnabled())
        felder << txtLoeschenVonZeile << txtLoeschenBisZeile;
    for (QWidget* f : felder)
        if (!Feldwert::Pruefen(f))
            return;
    txtDNNummer->setEnabledFeld(false);
    cmdZeitenUebernehmen->setEnabled(false);
    basLohn::MauszeigerSetzen(11);
    Zeitenerfassung::Uebernahme u;
    u.von = wert(txtZeitenUebernehmen);
    u.dnNummer = mDNNummer;
    u.beschaeftigungNummer = mBeschaeftigungNummer;
    u.betrieb = Zeitenerfassung::BetriebDerZeile(gBetrieb, gDNBetrieb[size_t(mDNNummer)]);
    u.jahr = mJahr;
    u.monat = mMonat;
    u.kostentraeger = chkKostentraegerJaNein->isChecked();
    basFehler::Abgesichert(kTitel, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        Zeitenerfassung::Uebernehmen(db, u);
    });
    uebersichtenVeraltet();
    monatEinlesen();
    txtDNNummer->setEnabledFeld(true);
    basLohn::MauszeigerSetzen(0);
}
