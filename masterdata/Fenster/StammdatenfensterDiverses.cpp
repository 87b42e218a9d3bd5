// The tab "&Diverses" of the employee window: the cost-centre split, the overtime and
// additional-hours bases, the benefits in kind and the payment with the bank details.
#include "masterdata/Fenster/frmStammdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Fenster/Fokusereignisse.h"
#include "masterdata/StammdatenReiterRegeln.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
constexpr int kDiverses = 2;

// A white-collar SV group: its kind is above 99.
bool angestellter(int svGruppe)
{
    return svGruppe >= 0 && size_t(svGruppe) < gSVGruppeArt.size() && gSVGruppeArt[size_t(svGruppe)] > 99;
}

QString kostenstellenName(int n)
{
    return n > 0 && size_t(n) < gKostenstellen.size() ? gKostenstellen[size_t(n)] : QString();
}

} // namespace

void frmStammdaten::diversesVerbinden()
{
    // ---- Cost centres.
    hinweisVerbinden(txtKostenstelleNummer, 130, 0, 0);
    connect(txtKostenstelleNummer, &OrvTextBox::Change, this, [this] {
        // A number the field does not take (a refused key left another one) changes nothing, nor
        // is a share the clerk typed and its field refused emptied.
        const std::optional<int> n = ganzzahl(txtKostenstelleNummer);
        if (!n || !Feldwert::Angenommen(txtKostenstelleProzent))
            return;
        const bool nummer = *n > 0;
        txtKostenstelleProzent->setEnabled(nummer);
        if (!nummer)
            txtKostenstelleProzent->setText(QString());
    });
    connect(txtKostenstelleNummer, &OrvTextBox::Validate, this, [this](bool& cancel) {
        const std::optional<int> n = ganzzahl(txtKostenstelleNummer);
        if (n && *n > 0 && kostenstellenName(*n).isEmpty()) {
            QApplication::beep();
            cancel = true;
        }
    });
    connect(txtKostenstelleNummer, &OrvTextBox::LostFocus, this, [this] {
        if (!fokusGingAn(fgrVorhandeneKostenstellen))
            fgrVorhandeneKostenstellen->setVisible(false);
    });
    connect(fgrVorhandeneKostenstellen, &vb::FlexGrid::DblClick, this, [this] {
        const int r = fgrVorhandeneKostenstellen->Row();
        if (fgrVorhandeneKostenstellen->Rows() <= 1 || r < 1)
            return;
        // The pick empties the share: not a share the clerk typed and its field refuses.
        if (!Feldwert::Pruefen(txtKostenstelleProzent))
            return;
        txtKostenstelleNummer->setText(fgrVorhandeneKostenstellen->TextMatrix(r, 0));
        txtKostenstelleProzent->setText(QString());
        txtKostenstelleProzent->setFocus();
    });
    connect(fgrVorhandeneKostenstellen, &vb::FlexGrid::LostFocus, this, [this] { fgrVorhandeneKostenstellen->setVisible(false); });
    connect(fgrKostenstellen, &vb::FlexGrid::DblClick, this, [this] {
        const int r = fgrKostenstellen->Row();
        if (fgrKostenstellen->Rows() <= 1 || r < 1)
            return;
        // The row is not taken over an entry the clerk typed and its field refuses.
        if (!Feldwert::Pruefen({txtKostenstelleNummer, txtKostenstelleProzent}))
            return;
        txtKostenstelleNummer->setText(fgrKostenstellen->TextMatrix(r, 0));
        txtKostenstelleProzent->setText(fgrKostenstellen->TextMatrix(r, 2));
        txtKostenstelleProzent->setFocus();
    });
    connect(txtKostenstelleProzent, &OrvTextBox::LostFocus, this, &frmStammdaten::kostenstelleProzentVerlassen);

    // ---- Overtime and additional hours: the bases are proposed from salary or hourly rate.
    const auto vorschlagen = [this](OrvTextBox* feld, bool mehrarbeit) {
        // The focus coming back to a text the field refused proposes nothing over it.
        if (const std::optional<double> eigene = Feldwert::Betrag(feld); !eigene || *eigene != 0)
            return;
        // Nor from a pay its field refused (left behind when its page gave way to this one).
        const std::optional<double> gehalt = Feldwert::Betrag(txtGehalt);
        const std::optional<double> stundensatz = Feldwert::Betrag(txtStundensatz);
        if (!gehalt || !stundensatz)
            return;
        const double basis = StammdatenReiterRegeln::BasisVorschlag(
            *gehalt, *stundensatz, StammdatenReiterRegeln::Teiler(DNBetrieb, angestellter(SVGruppe), mehrarbeit));
        if (basis > 0)
            feld->setText(basLohn::BetragFormatieren(basis));
    };
    connect(txtBasisUeberstunden, &OrvTextBox::GotFocus, this, [this, vorschlagen] {
        HilfetextAnzeigen(41, 3, 0);
        vorschlagen(txtBasisUeberstunden, false);
    });
    connect(txtBasisMehrarbeit, &OrvTextBox::GotFocus, this, [this, vorschlagen] {
        HilfetextAnzeigen(42, 3, 1);
        vorschlagen(txtBasisMehrarbeit, true);
    });
    // A half-typed text the field does not take changes nothing; it is judged when the field is left.
    connect(txtBasisUeberstunden, &OrvTextBox::Change, this, [this] {
        if (const std::optional<double> basis = Feldwert::Betrag(txtBasisUeberstunden))
            txtSonstigeUeberstunden->setEnabled(*basis != 0);
    });
    connect(txtSonstigeUeberstunden, &OrvTextBox::Change, this, [this] {
        const std::optional<double> sonstige = Feldwert::Betrag(txtSonstigeUeberstunden);
        if (!sonstige)
            return;
        const bool betrag = *sonstige > 0;
        txtDavonSteuerfrei->setEnabled(betrag);
        txtDavonSteuerpflichtig->setEnabled(betrag);
    });
    // No other overtime empties its two parts, but not a part the clerk typed and its field refused.
    connect(txtSonstigeUeberstunden, &OrvTextBox::LostFocus, this, [this] {
        if (txtSonstigeUeberstunden->TextDbl() == 0.0 && Feldwert::Angenommen(txtDavonSteuerfrei)
            && Feldwert::Angenommen(txtDavonSteuerpflichtig)) {
            txtDavonSteuerfrei->setText(QString());
            txtDavonSteuerpflichtig->setText(QString());
        }
    });
    // The parts are compared with the whole only as their fields take them.
    connect(txtDavonSteuerfrei, &OrvTextBox::LostFocus, this, [this] {
        const std::optional<double> sonstige = txtSonstigeUeberstunden->TextDbl(), frei = txtDavonSteuerfrei->TextDbl(),
                                    pflichtig = txtDavonSteuerpflichtig->TextDbl();
        if (!sonstige || !frei || !pflichtig)
            return;
        if (!StammdatenReiterRegeln::SonstigeUeberstundenAufgeteilt(*sonstige, *frei, *pflichtig)) {
            vb::MsgBox(U("Zuschläge ungleich Basis Sonstige Überstunden"), vb::vbCritical);
            fokusNachKasten(txtDavonSteuerpflichtig);
        }
    });
    for (OrvTextBox* f : {txtSonstigeUeberstunden, txtDavonSteuerfrei, txtDavonSteuerpflichtig})
        hinweisVerbinden(f, 0, 3, 0);
    for (OrvTextBox* f : {txtProzentsatzMehrarbeit, txtProzentsatzTZMehrarbeit})
        hinweisVerbinden(f, 79, 3, 1);

    // ---- Benefits in kind.
    for (int i = 0; i <= 2; ++i) {
        hinweisVerbinden(txtBezeichnungSachbezug[i], 45, 3, 4);
        hinweisVerbinden(txtSachbezug[i], 80, 3, 4);
        connect(txtBezeichnungSachbezug[i], &OrvTextBox::LostFocus, this, [this, i] {
            // An unnamed row is skipped when the user tabs into its amount.
            // An amount the clerk typed and its field refused is not emptied.
            if (!fokusGingAn(txtSachbezug[i]) || !txtBezeichnungSachbezug[i]->Text().isEmpty() || !Feldwert::Angenommen(txtSachbezug[i]))
                return;
            txtSachbezug[i]->setText(QString());
            chkSteuerpflichtig[i]->setChecked(false);
            chkSVPflichtig[i]->setChecked(false);
            if (i < 2)
                txtBezeichnungSachbezug[i + 1]->setFocus();
            else
                txtSachbezuegeFuerAnzahlTage->setFocus();
        });
        for (auto [box, hinweis] : {std::pair{chkSteuerpflichtig[i], 12}, std::pair{chkSVPflichtig[i], 19}}) {
            QCheckBox* c = box;
            const int h = hinweis;
            Fokusereignisse::verbinden(
                c,
                [this, c, h, i] {
                    HilfetextAnzeigen(h, 3, 4);
                    c->setStyleSheet(QStringLiteral("QCheckBox { background-color: palette(highlight); }"));
                    // An amount its field does not take is no missing amount: nothing is said.
                    if (txtSachbezug[i]->TextDbl() == 0.0) {
                        vb::MsgBox(U("Sie müssen zum Sachbezug einen Betrag eingeben!"), vb::vbCritical);
                        fokusNachKasten(txtSachbezug[i]);
                    }
                },
                [c] { c->setStyleSheet(QString()); });
        }
    }
    hinweisVerbinden(txtSachbezuegeFuerAnzahlTage, 81, 3, 4);

    // ---- Payment and bank.
    for (QRadioButton* o : optZahlung) {
        hinweisVerbinden(static_cast<QWidget*>(o), 30, 3, 3);
        connect(o, &QRadioButton::toggled, this, [this, o](bool an) {
            // Cash greys the bank's fields: not while one the clerk typed there stands refused.
            if (!an || (EreignisseAktiv == 1 && !Feldwert::KlickPruefen(o, {txtBank, txtBLZ, txtKontonummer})))
                return;
            const bool bank = optZahlung[0]->isChecked();
            for (OrvTextBox* f : {txtBank, txtBLZ, txtKontonummer})
                f->setEnabled(bank);
        });
    }
    hinweisVerbinden(txtBank, 40, 3, 3);
    hinweisVerbinden(txtBLZ, 46, 3, 3);
    hinweisVerbinden(txtKontonummer, 62, 3, 3);
    connect(txtBank, &OrvTextBox::Change, this, &frmStammdaten::bankGeaendert);
    connect(txtBLZ, &OrvTextBox::Change, this, [this] {
        // The code survives while the bank name is deleted and typed again; one its field does not
        // take is not kept.
        if (const std::optional<QString> blz = Feldwert::Text(txtBLZ); blz && !blz->isEmpty())
            txtBLZ->setProperty("TagBLZ", *blz);
    });
    connect(txtKontonummer, &OrvTextBox::LostFocus, this, [this] {
        const QString t = StammdatenReiterRegeln::KontonummerAuffuellen(txtKontonummer->Text());
        if (t != txtKontonummer->Text())
            txtKontonummer->setText(t);
    });
}

void frmStammdaten::kostenstelleProzentVerlassen()
{
    // A number or share its field does not take goes into no row, and both fields keep their texts.
    const std::optional<int> nummer = ganzzahl(txtKostenstelleNummer), prozent = ganzzahl(txtKostenstelleProzent);
    if (!nummer || !prozent)
        return;
    const int n = *nummer;
    const double p = *prozent;
    const auto zeileVon = [this, n] {
        for (int r = 1; r < fgrKostenstellen->Rows(); ++r)
            if (int(vb::Val(fgrKostenstellen->TextMatrix(r, 0))) == n)
                return r;
        return 0;
    };
    if (p != 0) {
        int r = zeileVon();
        if (r == 0 && fgrKostenstellen->Rows() < 10) {
            fgrKostenstellen->AddItem(QString());
            r = fgrKostenstellen->Rows() - 1;
        }
        if (r != 0) {
            fgrKostenstellen->setTextMatrix(r, 0, *Feldwert::Text(txtKostenstelleNummer));
            fgrKostenstellen->setTextMatrix(r, 1, kostenstellenName(n));
            fgrKostenstellen->setTextMatrix(r, 2, *Feldwert::Text(txtKostenstelleProzent));
        } else {
            vb::MsgBox(QStringLiteral("Pro Dienstnehmer können maximal 9 Kostenstellen hinterlegt werden."), vb::vbCritical);
        }
    } else if (fgrKostenstellen->Rows() > 1) {
        const int r = zeileVon();
        if (r != 0) {
            if (fgrKostenstellen->Rows() == 2)
                fgrKostenstellen->setRows(1);
            else
                fgrKostenstellen->RemoveItem(r);
        }
    }
    txtKostenstelleNummer->setText(QString());
    txtKostenstelleProzent->setText(QString());
    if (tabStammdaten->currentIndex() == kDiverses)
        txtKostenstelleNummer->setFocus();
}

void frmStammdaten::bankGeaendert()
{
    // A bank code the clerk typed and its field refused is neither emptied nor replaced: the fields
    // stay as they are.
    const std::optional<QString> bank = Feldwert::Text(txtBank), blz = Feldwert::Text(txtBLZ);
    if (!bank || !blz)
        return;
    const bool name = !bank->isEmpty();
    txtBLZ->setEnabled(name);
    txtKontonummer->setEnabled(name);
    if (name && blz->isEmpty())
        txtBLZ->setText(txtBLZ->property("TagBLZ").toString());
    else if (!name)
        txtBLZ->setText(QString());
    if (!name)
        txtKontonummer->setText(QString());
}
