// The tab "Meldungen &KrK." of the employee window: the input fields of registration,
// deregistration, change notice and family hospice, their year windows and the two reason grids.
// The notice options and "Meldung erstellen" belong to the notice builder.
#include "masterdata/Fenster/frmStammdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "masterdata/StammdatenReiterRegeln.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kNichtBelegt = 28;  // "derzeit nicht belegt"

} // namespace

void frmStammdaten::meldungenVerbinden()
{
    using StammdatenReiterRegeln::Jahresfenster;
    hinweisVerbinden(txtUnrichtigesEintrittsdatum, 91, 1, 13);
    for (OrvTextBox* f : {txtMalusMonat, txtMalusJahr, txtUnrichtigesAustrittsdatum})
        hinweisVerbinden(f, 0, 1, 13);
    // The hint while typing gives way to the reason of a text the field does not take.
    connect(txtMalusBetrag, &OrvTextBox::KeyPress, this, [this](int&) {
        if (!txtMalusBetrag->TasteVerweigert())
            HilfetextAnzeigen(0, 1, 13);
    });
    hinweisVerbinden(txtEndeMV, 128, 0, 0);
    hinweisVerbinden(txtEndeEntgeltanspruch, 127, 0, 0);
    hinweisVerbinden(txtAenderungsdatum, 37, 1, 14);
    for (QPushButton* k : cmdSammeln)
        hinweisVerbinden(static_cast<QWidget*>(k), 24, 1, 13);
    hinweisVerbinden(static_cast<QWidget*>(fgrAenderungsgruende), 31, 0, 0);

    // Year windows: a date outside keeps the focus, without a message.
    const std::pair<OrvTextBox*, Jahresfenster> fenster[] = {
        {txtUnrichtigesEintrittsdatum, Jahresfenster::A}, {txtEndeEntgeltanspruch, Jahresfenster::A},
        {txtUnrichtigesAustrittsdatum, Jahresfenster::B}, {txtDatumFamilienhospiz, Jahresfenster::C},
        {txtRichtigesDatum, Jahresfenster::C},            {txtAnmeldungFamilienhospiz, Jahresfenster::C},
        {txtAbmeldungFamilienhospiz, Jahresfenster::C}};
    for (auto [feld, f] : fenster) {
        OrvTextBox* t = feld;
        const Jahresfenster j = f;
        connect(t, &OrvTextBox::Validate, this, [t, j](bool& cancel) {
            if (const std::optional<QDate> datum = t->TextDate())
                cancel = !StammdatenReiterRegeln::DatumImFenster(*datum, j, gAbrechnungsjahr, gProgrammjahr);
        });
    }
    connect(txtMalusMonat, &OrvTextBox::Validate, this, [this](bool& cancel) {
        if (const std::optional<int> monat = ganzzahl(txtMalusMonat))
            cancel = *monat > 12;
    });
    connect(txtMalusJahr, &OrvTextBox::Validate, this, [this](bool& cancel) {
        if (const std::optional<int> jahr = ganzzahl(txtMalusJahr))
            cancel = !StammdatenReiterRegeln::MalusJahrZulaessig(*jahr, gAbrechnungsjahr);
    });

    for (OrvTextBox* f : {txtDatumFamilienhospiz, txtEntgeltVorAntrittFamilienhospiz, txtEntgeltWaehrendFamilienhospiz, txtRichtigesDatum})
        connect(f, &OrvTextBox::Change, this, &frmStammdaten::FamilienhospizMeldungFreigeben);

    // A date the field does not take leaves the button as it is.
    connect(txtAenderungsdatum, &OrvTextBox::Change, this, [this] {
        const std::optional<QDate> ab = txtAenderungsdatum->TextDate();
        if (ab && EreignisseAktiv == 1 && Bearbeitungsmodus == 1)
            cmdSammeln[2]->setEnabled(ab->year() == gAbrechnungsjahr);
    });
    connect(txtBetrag, &OrvTextBox::Change, this, [this] {
        // An amount the field does not take (yet) changes nothing; it is judged when the field is left.
        // Nor is a date the clerk typed and its field refused emptied.
        const std::optional<double> summe = Feldwert::Betrag(txtBetrag);
        if (!summe || !Feldwert::Angenommen(txtAenderungsdatum))
            return;
        const bool betrag = *summe > 0;
        cmdSammeln[2]->setEnabled(betrag);
        if (betrag)
            txtAenderungsdatum->setText(QString());
        txtAenderungsdatum->setEnabled(!betrag);
    });
    connect(txtSonderzahlungsmeldung, &OrvTextBox::Change, this, [this] {
        // A month the field does not take (a refused key left another one) leaves the choice and the
        // amount as they are; so does an amount the clerk typed and its field refused.
        const std::optional<int> monat = ganzzahl(txtSonderzahlungsmeldung);
        if (!monat || !Feldwert::Angenommen(txtBetrag))
            return;
        EreignisseAktiv = 0;
        txtBetrag->setText(QString());
        for (QRadioButton* o : optVorschreibebetriebe) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
            o->setEnabled(*monat > 0);
        }
        EreignisseAktiv = 1;
    });
    connect(fgrAenderungsgruende, &vb::FlexGrid::DblClick, this, &frmStammdaten::aenderungsgrundDoppelklick);
    connect(fgrGruende, &vb::FlexGrid::DblClick, this, [this] {
        const int r = fgrGruende->Row();
        if (r < 1 || r >= fgrGruende->Rows() || r == kNichtBelegt)
            return;
        for (int z = 1; z < fgrGruende->Rows(); ++z)
            fgrGruende->setTextMatrix(z, 1, z == r ? QStringLiteral("Ja") : QString());
    });
}

void frmStammdaten::aenderungsgrundDoppelklick()
{
    const int r = fgrAenderungsgruende->Row();
    if (r < 1 || r >= fgrAenderungsgruende->Rows())
        return;
    const bool ja = !fgrAenderungsgruende->TextMatrix(r, 1).startsWith(u'J');
    const int code = int(vb::Val(fgrAenderungsgruende->TextMatrix(r, 0).left(2)));
    // The reason of the marginal employment is judged by the kind: a kind its field does not take
    // is pointed at, and the row stays as it is.
    if (code == 23 && ja && !Feldwert::Pruefen(txtBeschaeftigungsart))
        return;
    fgrAenderungsgruende->setTextMatrix(r, 1, ja ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    if (r == 1) {
        txtZunameVorher->setVisible(ja);
        txtZunameVorher->setText(ja ? ZunameGeladen : QString());
    } else {
        txtZunameVorher->setVisible(false);
    }
    if (code == 23 && ja) {
        const int art = *ganzzahl(txtBeschaeftigungsart);
        if (art != 5 && art != 6 && art != 14 && art != 15)
            vb::MsgBox(QStringLiteral("Sie haben den Dienstnehmer noch nicht auf geringfügig beschäftigt eingestellt"), vb::vbCritical);
    }
    bool markiert = false;
    for (int z = 1; z < fgrAenderungsgruende->Rows(); ++z)
        markiert = markiert || fgrAenderungsgruende->TextMatrix(z, 1).startsWith(u'J');
    // A date its field does not take leaves the button as it is.
    if (const std::optional<QDate> ab = txtAenderungsdatum->TextDate())
        cmdSammeln[2]->setEnabled(markiert && ab->year() == gAbrechnungsjahr);
}

void frmStammdaten::FamilienhospizMeldungFreigeben()
{
    // The kind of notice is chosen by the notice builder's options; until one is chosen the button
    // stays disabled.
    // A pay its field does not take (yet) leaves the button as it is.
    const std::optional<double> vorAntritt = Feldwert::Betrag(txtEntgeltVorAntrittFamilienhospiz);
    const std::optional<double> waehrend = Feldwert::Betrag(txtEntgeltWaehrendFamilienhospiz);
    const std::optional<QDate> datumFeld = txtDatumFamilienhospiz->TextDate();
    if (!vorAntritt || !waehrend || !datumFeld)
        return;
    const QDate datum = *datumFeld;
    const bool komplett = FamilienhospizMeldeart != 0 && datum.isValid() && datum.year() >= 2003 && datum.year() == gAbrechnungsjahr
                          && *vorAntritt >= 1 && *waehrend >= 1;
    cmdSammeln[3]->setEnabled(komplett);
}
