// The company window's single fields: key filters, what entering and leaving a field does, the
// municipality working sets, the new-foundation period, the tab switch and the hints.
#include "masterdata/Fenster/frmFirmenstammdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basLohnFormular.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basKontext.h"
#include "masterdata/FirmenstammdatenRegeln.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The help topic of each tab.
constexpr uint8_t kReiterThema[] = {0, 1, 9, 10, 11};

} // namespace

void frmFirmenstammdaten::hinweisFuer(QWidget* w, uint8_t code, uint8_t thema) { m_hinweise[w] = {code, thema}; }

void frmFirmenstammdaten::HinweisZeigen(uint8_t code, uint8_t thema)
{
    if (thema == 0) {
        const int reiter = tabFStamm->currentIndex();
        thema = reiter >= 0 && reiter < 5 ? kReiterThema[reiter] : 0;
    }
    mHinweis = FirmenstammdatenRegeln::Hinweis(code);
    mHilfeThema = thema;
    OrvFormular::HinweisZeigen(mHinweis);
}

void frmFirmenstammdaten::felderVerbinden()
{
    // Every text field selects its text on entry and filters its keys by its type.
    const std::vector<OrvTextBox*> felder = {
        txtFirmenname, txtFirmenname2, txtBetriebsart, txtStrasse, txtPLZ, txtOrt, txtBundesland, txtDVRNummer, txtTelefon, txtFax,
        txtEmail, txtFinanzamtName, txtFinanzamtnummer, txtSteuernummer, txtGemeindeName, txtGemeindeStrasse, txtGemeindeOrt,
        txtGemeindeKontonummer, txtGemeindeKontonummerUBahn, txtGemeindekennziffer, txtSonderversion, txtAbrechnungen,
        txtDienstzettel, txtLohnbestaetigungen, txtArbeitsbescheinigungen, txtTeilerMehrarbeit, txtTeilerUebStAngestellte,
        txtTeilerUebStArbeiter, txtTurnus, txtStundenMonatlich, txtGrenzsatzAngestellte, txtGrenzsatzArbeiter, txtBRU,
        txtBetriebsneugruendungVonMonat, txtBetriebsneugruendungVonJahr, txtBetriebsneugruendungBisMonat,
        txtBetriebsneugruendungBisJahr};
    for (OrvTextBox* feld : felder) {
        basNET::FilterEinhaengen(feld);
        connect(feld, &OrvTextBox::GotFocus, this, [feld] { basEingabe::FeldMarkieren(feld->Text1()); });
    }
    for (OrvTextBox* betrag : {txtTeilerMehrarbeit, txtTeilerUebStAngestellte, txtTeilerUebStArbeiter, txtStundenMonatlich,
                               txtGrenzsatzAngestellte, txtGrenzsatzArbeiter, txtBRU})
        connect(betrag, &OrvTextBox::LostFocus, this, [betrag] { basEingabe::BetragsfeldFormatieren(betrag->Text1()); });

    // Hints: code and help topic.
    for (OrvTextBox* f : {txtFirmenname, txtFirmenname2, txtBetriebsart, txtStrasse})
        hinweisFuer(f, 41, 0);
    hinweisFuer(txtPLZ, 38, 0);
    hinweisFuer(txtOrt, 37, 0);
    hinweisFuer(txtBundesland, 19, 0);
    hinweisFuer(txtDVRNummer, 20, 0);
    hinweisFuer(txtTelefon, 46, 0);
    hinweisFuer(txtFinanzamtName, 23, 1);
    hinweisFuer(txtFinanzamtnummer, 24, 1);
    hinweisFuer(txtSteuernummer, 23, 1);
    for (OrvTextBox* f : {txtGemeindeName, txtGemeindeStrasse, txtGemeindeOrt, txtGemeindeKontonummer})
        hinweisFuer(f, 30, 3);
    hinweisFuer(txtGemeindeKontonummerUBahn, 29, 3);
    hinweisFuer(txtGemeindekennziffer, 50, 3);
    hinweisFuer(txtNummerKrankenkasse, 34, 0);
    hinweisFuer(txtSonderversion, 40, 4);
    hinweisFuer(txtTeilerMehrarbeit, 43, 6);
    hinweisFuer(txtTeilerUebStAngestellte, 44, 6);
    hinweisFuer(txtTeilerUebStArbeiter, 45, 6);
    hinweisFuer(txtTurnus, 47, 1);
    hinweisFuer(txtStundenMonatlich, 42, 5);
    hinweisFuer(txtGrenzsatzAngestellte, 33, 9);
    hinweisFuer(txtBRU, 18, 9);
    for (OrvTextBox* f : {txtBetriebsneugruendungVonMonat, txtBetriebsneugruendungVonJahr, txtBetriebsneugruendungBisMonat,
                          txtBetriebsneugruendungBisJahr})
        hinweisFuer(f, 14, 11);
    for (QCheckBox* c : {chkKommunalsteuer, chkDZ, chkDB})
        hinweisFuer(c, 1, 1);
    hinweisFuer(chkGemeinde2, 49, 3);
    hinweisFuer(optKommunalsteuerpflichtig, 11, 3);
    hinweisFuer(optKommunalsteuerfrei, 11, 3);
    hinweisFuer(chkFamilienbeihilfe, 2, 4);
    hinweisFuer(chkKVLohn, 6, 4);
    hinweisFuer(chkKostenstellen, 5, 4);
    hinweisFuer(chk17Prozent, 0, 4);
    hinweisFuer(chkFreibetraegeDBDZ, 3, 4);
    hinweisFuer(chkFreibetragKommunalsteuer, 3, 4);
    hinweisFuer(chkGeringfuegig, 4, 4);
    for (QRadioButton* o : {optGelb, optGruen, optOrange, optBlau})
        hinweisFuer(o, 10, 8);
    for (QCheckBox* c : chkWochentag)
        hinweisFuer(c, 8, 5);
    hinweisFuer(chkUeberstundenEinbeziehen, 9, 9);

    // Leaving the number fields pads them.
    connect(txtDVRNummer, &OrvTextBox::LostFocus, this,
            [this] { txtDVRNummer->setText(FirmenstammdatenRegeln::SiebenstelligAuffuellen(txtDVRNummer->Text())); });
    connect(txtSteuernummer, &OrvTextBox::LostFocus, this,
            [this] { txtSteuernummer->setText(FirmenstammdatenRegeln::SiebenstelligAuffuellen(txtSteuernummer->Text())); });
    connect(txtFinanzamtnummer, &OrvTextBox::LostFocus, this,
            [this] { txtFinanzamtnummer->setText(FirmenstammdatenRegeln::FinanzamtnummerAuffuellen(txtFinanzamtnummer->Text())); });
    connect(txtSonderversion, &OrvTextBox::LostFocus, this,
            [this] { txtSonderversion->setText(FirmenstammdatenRegeln::SonderversionAnzeigen(txtSonderversion->Text())); });

    // The federal state proposed from the postcode when the field is entered empty.
    // The state's name shows nothing while its number refuses its text.
    connect(txtBundesland, &OrvTextBox::Change, this, [this] {
        const auto land = Feldwert::Text(txtBundesland);
        lblBundesland->setText(land ? FirmenstammdatenRegeln::BundeslandName(*land) : QString());
    });
    // No proposal over a number the field refuses, nor from a postcode its field refuses.
    connect(txtBundesland, &OrvTextBox::GotFocus, this, [this] {
        const auto plz = Feldwert::Text(txtPLZ);
        if (Feldwert::Text(txtBundesland) != QString() || !plz)
            return;
        txtBundesland->setText(FirmenstammdatenRegeln::BundeslandVorschlag(*plz));
        basEingabe::FeldMarkieren(txtBundesland->Text1());
        HinweisZeigen(19, 0);
    });

    // The municipality fields write into the working set of the row shown, at any time.
    const auto gemeindeFeld = [this](OrvTextBox* feld, std::array<QString, 22>& satz) {
        connect(feld, &OrvTextBox::Change, this, [this, feld, &satz] { satz[mGemeindeIndex] = feld->Text(); });
    };
    gemeindeFeld(txtGemeindeName, mGemeindeName);
    gemeindeFeld(txtGemeindeStrasse, mGemeindeStrasse);
    gemeindeFeld(txtGemeindeOrt, mGemeindePLZOrt);
    gemeindeFeld(txtGemeindeKontonummer, mGemeindeKontonummer);
    gemeindeFeld(txtGemeindeKontonummerUBahn, mGemeindeKontonummerUBahn);
    // The code goes into the working set only as the field takes it: a refused key leaves the set
    // as it was, and a text confirmed by leaving the field (no change of its text) is written then.
    const auto kennzifferMerken = [this] {
        if (const auto kennziffer = Feldwert::Ganzzahl(txtGemeindekennziffer))
            mGemeindekennziffer[mGemeindeIndex] = int32_t(*kennziffer);
    };
    connect(txtGemeindekennziffer, &OrvTextBox::Change, this, kennzifferMerken);
    connect(txtGemeindekennziffer, &OrvTextBox::LostFocus, this, kennzifferMerken);
    connect(optKommunalsteuerpflichtig, &QRadioButton::clicked, this, [this] {
        if (mGeladen == 1)
            mGemeindeLehrlingeFrei[mGemeindeIndex] = 1;
    });
    connect(optKommunalsteuerfrei, &QRadioButton::clicked, this, [this] {
        if (mGeladen == 1)
            mGemeindeLehrlingeFrei[mGemeindeIndex] = 0;
    });
    connect(txtGemeindeOrt, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        if (mGeladen != 1 || FirmenstammdatenRegeln::GemeindeOrtGueltig(txtGemeindeOrt->Text()))
            return;
        vb::MsgBox(QStringLiteral("Bitte beginnen Sie mit der Postleitzahl!"), vb::vbCritical);
        txtGemeindeOrt->setText(QString());
        abbrechen = true;
    });
    connect(chkGemeinde2, &QCheckBox::clicked, this, &frmFirmenstammdaten::chkGemeinde2_Click);

    connect(chkGeringfuegig, &QCheckBox::clicked, this, [this](bool an) {
        if (mGeladen == 1 && an)
            vb::MsgBox(U("Bitte beachten Sie, dass Sie, wenn Sie schon Dienstnehmer im Vorjahr abgerechnet haben, zuerst die "
                         "Beitragsnachweisung für das Vorjahr erstellen müssen, bevor Sie auf die jährliche Verrechnung umstellen"),
                       vb::vbCritical);
    });

    // The new-foundation period.
    for (OrvTextBox* f : {txtBetriebsneugruendungVonMonat, txtBetriebsneugruendungVonJahr, txtBetriebsneugruendungBisMonat,
                          txtBetriebsneugruendungBisJahr})
        connect(f, &OrvTextBox::Change, this, [this] {
            if (mGeladen == 1)
                mNeugruendungGeaendert = true;
        });
    connect(txtBetriebsneugruendungVonMonat, &OrvTextBox::Change, this, &frmFirmenstammdaten::neugruendungFreigeben);
    // No month empties the period; a field of it that refuses its text stays as typed.
    connect(txtBetriebsneugruendungVonMonat, &OrvTextBox::LostFocus, this, [this] {
        if (Feldwert::Ganzzahl(txtBetriebsneugruendungVonMonat) == 0)
            for (OrvTextBox* f : {txtBetriebsneugruendungVonJahr, txtBetriebsneugruendungBisMonat, txtBetriebsneugruendungBisJahr})
                if (Feldwert::Angenommen(f))
                    f->setText(QString());
    });
    connect(txtBetriebsneugruendungVonJahr, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        abbrechen = !FirmenstammdatenRegeln::VonJahrVerlassbar(txtBetriebsneugruendungVonJahr->Text(), gAbrechnungsjahr);
    });
    // Against a from-year its field refuses there is nothing to compare: the save names that field.
    connect(txtBetriebsneugruendungBisJahr, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        const auto von = Feldwert::Text(txtBetriebsneugruendungVonJahr);
        if (!von)
            return;
        abbrechen = !FirmenstammdatenRegeln::BisJahrVerlassbar(*von, txtBetriebsneugruendungBisJahr->Text());
    });

    connect(tabFStamm, &QTabWidget::currentChanged, this, &frmFirmenstammdaten::tabFStamm_Click);
}

// The tab's hint replaces the hint of the control the focus went to, also when the focus arrives
// only after the click on the tab has been handled; not the reason a refusing field gives meanwhile
// (the save that brought its page to the front points at it).
void frmFirmenstammdaten::tabHinweis(uint8_t code, uint8_t thema)
{
    HinweisZeigen(code, thema);
    QTimer::singleShot(0, this, [this, code, thema, reiter = tabFStamm->currentIndex()] {
        if (tabFStamm->currentIndex() == reiter && !basLohn::VerweigerungAngezeigt(this))
            HinweisZeigen(code, thema);
    });
}

void frmFirmenstammdaten::neugruendungFreigeben()
{
    // While the month refuses its text, the period's fields stay enabled or disabled as they were.
    const auto monat = Feldwert::Ganzzahl(txtBetriebsneugruendungVonMonat);
    if (!monat)
        return;
    const bool an = *monat > 0;
    for (OrvTextBox* f : {txtBetriebsneugruendungVonJahr, txtBetriebsneugruendungBisMonat, txtBetriebsneugruendungBisJahr})
        f->setEnabledFeld(an);
}

void frmFirmenstammdaten::chkGemeinde2_Click()
{
    // The box shows the other municipality's lines in the same fields: a line the clerk typed and
    // its field refuses would be written over (and the working set keeps its stored value).
    if (!Feldwert::KlickPruefen(chkGemeinde2, {txtGemeindeName, txtGemeindeStrasse, txtGemeindeOrt, txtGemeindekennziffer,
                                               txtGemeindeKontonummer, txtGemeindeKontonummerUBahn}))
        return;
    txtGemeindeKontonummerUBahn->setEnabledFeld(true);
    if (chkGemeinde2->isChecked()) {
        mGemeindeIndex = 21;
        txtGemeindeKontonummerUBahn->setText(QString());
        txtGemeindeKontonummerUBahn->setEnabledFeld(false);
    } else {
        mGemeindeIndex = uint8_t(gBetrieb);
        txtGemeindeKontonummerUBahn->setText(mGemeindeKontonummerUBahn[mGemeindeIndex]);
    }
    GemeindeAnzeigen(mGemeindeIndex);
    mGemeinde2Geaendert = true;
}

void frmFirmenstammdaten::tabFStamm_Click(int reiter)
{
    if (!tabFStamm->isVisible() || mGeladen != 1)
        return;
    const bool betrieb = gBetrieb != 0;
    for (QWidget* f : {static_cast<QWidget*>(fraFinanzamt), static_cast<QWidget*>(fraKrankenkassen),
                       static_cast<QWidget*>(fraGemeinde), static_cast<QWidget*>(fraPflichten)})
        f->setEnabled(reiter == 0 && betrieb);
    switch (reiter) {
    case 0:
        txtFirmenname->setFocus();
        break;
    case 1:
        chkFamilienbeihilfe->setFocus();
        tabHinweis(0, 1);
        break;
    case 2:
        txtGrenzsatzAngestellte->setFocus();
        tabHinweis(21, 9);
        break;
    case 3:
        HinweisZeigen(22, 10);
        txtKostenstelle->setFocus();
        break;
    case 4:
        txtBetriebsneugruendungVonMonat->setFocus();
        break;
    default:
        break;
    }
}
