// The company window's two lists: the company's insurer accounts (grid fgrKrankenkassen with its
// entry fields) and the folder's cost centres (grid fgrKoSt, 9,999 rows), and the print of the
// cost-centre list. The grids are the working copies until the save.
#include "masterdata/Fenster/frmFirmenstammdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/FirmenstammdatenRegeln.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Fenster/frmDrucke.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <set>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QString kassenname(int fonds)
{
    return fonds >= 0 && fonds < int(gKrankenkassenName.size()) ? gKrankenkassenName[size_t(fonds)] : QString();
}

const QString kTab = QStringLiteral("\t");

} // namespace

int frmFirmenstammdaten::krankenkassenDatenzeilen() const { return fgrKrankenkassen->Rows() - 1; }

std::vector<Firmendaten::KrankenkassenZeile> frmFirmenstammdaten::krankenkassenZeilen() const
{
    std::vector<Firmendaten::KrankenkassenZeile> r;
    for (int z = 1; z < fgrKrankenkassen->Rows(); ++z)
        r.push_back({fgrKrankenkassen->TextMatrix(z, 0), fgrKrankenkassen->TextMatrix(z, 2), fgrKrankenkassen->TextMatrix(z, 3),
                     fgrKrankenkassen->TextMatrix(z, 4)});
    return r;
}

void frmFirmenstammdaten::krankenkassenFuellen()
{
    basScrolllisten::ListeVorbereiten(fgrKrankenkassen, -1);
    const bool betrieb = gBetrieb >= 1 && gBetrieb <= 20;
    const basKrankenkassen::KassenDesBetriebs k =
        basKrankenkassen::KrankenkassenDesBetriebs(betrieb ? gBetrieb : 0, gKrankenkassenliste);
    mKrankenkassenSchluessel.clear();
    std::set<std::pair<int, QString>> gesehen;
    for (size_t slot = 1; slot <= 50; ++slot) {
        if (k.Kassen[slot] == 0)
            continue;
        // The whole enterprise: each pair of fund and account once.
        if (!betrieb && !gesehen.insert({k.Kassen[slot], k.Konten[slot]}).second)
            continue;
        const QString zeile = QString::number(k.Kassen[slot]) + kTab + kassenname(k.Kassen[slot]) + kTab + k.Konten[slot] + kTab +
                              k.MVLeitzahlen[slot] + kTab + k.Kennzeichen[slot] + (betrieb ? kTab : QString());
        fgrKrankenkassen->AddItem(zeile);
        mKrankenkassenSchluessel.push_back(QString::number(k.Kassen[slot]) + QLatin1Char('#') + k.Konten[slot]);
    }
    mAnzahlKrankenkassen = uint8_t(krankenkassenDatenzeilen());
    basScrolllisten::ListeAbschliessen(fgrKrankenkassen, 1);
}

void frmFirmenstammdaten::kostenstellenFuellen()
{
    basScrolllisten::ListeVorbereiten(fgrKoSt, -1);
    {
        // 9,999 rows: drawing stays off while they are filled.
        vb::FlexGrid::RedrawPause pause(fgrKoSt);
        fgrKoSt->setRows(10000);
        for (int n = 1; n <= 9999; ++n) {
            fgrKoSt->setTextMatrix(n, 0, QString::number(n));
            if (size_t(n) < gKostenstellen.size() && !gKostenstellen[size_t(n)].isEmpty())
                fgrKoSt->setTextMatrix(n, 1, gKostenstellen[size_t(n)]);
        }
    }
    basScrolllisten::ListeAbschliessen(fgrKoSt, 1);
}

void frmFirmenstammdaten::listenVerbinden()
{
    for (OrvTextBox* feld : {txtNummerKrankenkasse, txtMVLeitzahl, txtVorschreibebetrieb, txtKostenstelle, txtBezeichnungKostenstelle}) {
        basNET::FilterEinhaengen(feld);
        connect(feld, &OrvTextBox::GotFocus, this, [feld] { basEingabe::FeldMarkieren(feld->Text1()); });
    }
    // The account admits digits and letters only, then the filter of its type puts letters in capitals.
    connect(txtKrankenkasseKontonummer, &OrvTextBox::KeyPress, this,
            [](int& keyAscii) { keyAscii = FirmenstammdatenRegeln::KontonummerTaste(keyAscii); });
    basNET::FilterEinhaengen(txtKrankenkasseKontonummer);
    connect(txtKrankenkasseKontonummer, &OrvTextBox::GotFocus, this, [this] {
        if (!mNeuerBetrieb && !mKontoHinweisGezeigt) {
            mKontoHinweisGezeigt = true;
            vb::MsgBox(U("Sie sind im Begriffe, eine Krankenkasse zu ergänzen oder die Kontonummer zu ändern. Bitte beachten Sie, dass "
                         "die Dienstnehmer der zutreffenden Krankenkasse (Kontonummer) VOR DER ABRECHNUNG ")
                           + U("zugeordnet werden müssen! Ändern Sie die Zugehörigkeiten gegebenenfalls unter dem Menü \"Sonstiges\" - "
                               "\"Bemessungen Krankenkasse\" bei den \"Zugehörigkeiten\" ab!"),
                       vb::vbExclamation);
            txtKrankenkasseKontonummer->setFocus();
        }
        basEingabe::FeldMarkieren(txtKrankenkasseKontonummer->Text1());
    });
    connect(txtNummerKrankenkasse, &OrvTextBox::Change, this, [this] {
        krankenkasseFreigaben();
        krankenkasseOKFreigabe();
    });
    connect(txtNummerKrankenkasse, &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        const std::optional<double> n = Feldwert::Betrag(txtNummerKrankenkasse);
        if (!n)
            return;  // the field refuses its text itself: nothing more to judge
        abbrechen = *n >= 1 && *n <= 10;
    });
    connect(txtKrankenkasseKontonummer, &OrvTextBox::Change, this, &frmFirmenstammdaten::krankenkasseOKFreigabe);
    connect(cmdKrankenkasseOK, &QPushButton::clicked, this, &frmFirmenstammdaten::cmdKrankenkasseOK_Click);
    connect(fgrKrankenkassen, &vb::FlexGrid::DblClick, this, &frmFirmenstammdaten::fgrKrankenkassen_DblClick);

    connect(txtKostenstelle, &OrvTextBox::Change, this, &frmFirmenstammdaten::txtKostenstelle_Change);
    connect(txtBezeichnungKostenstelle, &OrvTextBox::Change, this, [this] {
        // A number its field refuses names no row: the name is written nowhere.
        const auto nummer = Feldwert::Ganzzahl(txtKostenstelle);
        if (!nummer)
            return;
        const qint64 n = *nummer;
        if (n > 0 && n < fgrKoSt->Rows())
            fgrKoSt->setTextMatrix(int(n), 1, txtBezeichnungKostenstelle->Text());
    });
    connect(txtSteuerungKoSt, &OrvTextBox::GotFocus, this, [this] {
        // A number the field refuses stays as typed.
        if (Feldwert::Angenommen(txtKostenstelle))
            txtKostenstelle->setText(QString());
        txtKostenstelle->setFocus();
    });
    connect(fgrKoSt, &vb::FlexGrid::DblClick, this, &frmFirmenstammdaten::fgrKoSt_DblClick);
    connect(cmdDrucken, &QPushButton::clicked, this, &frmFirmenstammdaten::cmdDrucken_Click);
    connect(chkKostenstellen, &QCheckBox::clicked, this, [this](bool an) {
        // The page goes with the box: not while a field on it stands refused.
        if (mGeladen == 1 && Feldwert::KlickPruefen(chkKostenstellen, Feldwert::FelderIn(tabFStamm->widget(3))))
            tabFStamm->setTabVisible(3, an);
    });
}

void frmFirmenstammdaten::krankenkasseFreigaben()
{
    // While the fund number refuses its text, the fields stay enabled or disabled as they were.
    const auto nummer = Feldwert::Ganzzahl(txtNummerKrankenkasse);
    if (!nummer)
        return;
    const qint64 n = *nummer;
    const bool an = n > 10 && n < 20;
    for (OrvTextBox* f : {txtKrankenkasseKontonummer, txtMVLeitzahl, txtVorschreibebetrieb})
        f->setEnabledFeld(an);
}

void frmFirmenstammdaten::krankenkasseOKFreigabe()
{
    // While the fund number or the account refuses its text, the button stays as it was.
    const auto nummer = Feldwert::Ganzzahl(txtNummerKrankenkasse);
    const auto konto = Feldwert::Text(txtKrankenkasseKontonummer);
    if (mGeladen != 1 || !nummer || !konto)
        return;
    const qint64 n = *nummer;
    cmdKrankenkasseOK->setEnabled(konto->size() >= 3 && n > 10 && n < 20);
}

void frmFirmenstammdaten::cmdKrankenkasseOK_Click()
{
    // A row only of what the fields took; else the field says why and the grid stays as it is.
    for (OrvTextBox* f : {txtNummerKrankenkasse, txtKrankenkasseKontonummer, txtMVLeitzahl, txtVorschreibebetrieb})
        if (!Feldwert::Pruefen(f))
            return;
    // 1. The target row: the row taken over by a double-click, else the row of the same fund and
    // account, else a new row at the end.
    int ziel = mKrankenkassenZeile;
    if (ziel == 0 || ziel >= fgrKrankenkassen->Rows()) {
        std::vector<FirmenstammdatenRegeln::Kontozeile> zeilen;
        for (int z = 1; z < fgrKrankenkassen->Rows(); ++z)
            zeilen.push_back({fgrKrankenkassen->TextMatrix(z, 0), fgrKrankenkassen->TextMatrix(z, 2)});
        ziel = FirmenstammdatenRegeln::KontozeileFinden(zeilen, txtNummerKrankenkasse->Text(), txtKrankenkasseKontonummer->Text());
        if (ziel == 0) {
            fgrKrankenkassen->AddItem(QString());
            ziel = fgrKrankenkassen->Rows() - 1;
        }
    }
    if (txtVorschreibebetrieb->Text() != QLatin1String("L")) {
        // 2.
        fgrKrankenkassen->setTextMatrix(ziel, 0, txtNummerKrankenkasse->Text());
        fgrKrankenkassen->setTextMatrix(ziel, 1, kassenname(int(Feldwert::Geprueft(Feldwert::Ganzzahl(txtNummerKrankenkasse), txtNummerKrankenkasse)))
);
        fgrKrankenkassen->setTextMatrix(ziel, 2, txtKrankenkasseKontonummer->Text());
        fgrKrankenkassen->setTextMatrix(ziel, 3, txtMVLeitzahl->Text());
        fgrKrankenkassen->setTextMatrix(ziel, 4, txtVorschreibebetrieb->Text());
        fgrKrankenkassen->setHighLight(vb::FlexGrid::flexHighlightAlways);
    } else if (krankenkassenDatenzeilen() == 1) {
        // 3. "L" removes the account; the last one leaves an empty grid.
        fgrKrankenkassen->setRows(1);
        fgrKrankenkassen->setHighLight(vb::FlexGrid::flexHighlightNever);
    } else {
        fgrKrankenkassen->RemoveItem(ziel);
    }
    // 4.
    mKrankenkassenZeile = 0;
    // The fund number last: its change disables the other three once they are empty.
    for (OrvTextBox* f : {txtVorschreibebetrieb, txtMVLeitzahl, txtKrankenkasseKontonummer, txtNummerKrankenkasse})
        f->setText(QString());
    txtNummerKrankenkasse->setFocus();
}

void frmFirmenstammdaten::fgrKrankenkassen_DblClick()
{
    const int zeile = fgrKrankenkassen->Row();
    if (zeile <= 0 || krankenkassenDatenzeilen() < 1 || gBetrieb < 1 || gBetrieb > 20)
        return;
    // The row is not taken over an entry the clerk typed and its field refuses: the field says why.
    if (!Feldwert::Pruefen({txtNummerKrankenkasse, txtKrankenkasseKontonummer, txtMVLeitzahl, txtVorschreibebetrieb}))
        return;
    txtNummerKrankenkasse->setText(fgrKrankenkassen->TextMatrix(zeile, 0));
    txtKrankenkasseKontonummer->setText(fgrKrankenkassen->TextMatrix(zeile, 2));
    txtMVLeitzahl->setText(fgrKrankenkassen->TextMatrix(zeile, 3));
    txtVorschreibebetrieb->setText(fgrKrankenkassen->TextMatrix(zeile, 4));
    mKrankenkassenZeile = uint8_t(std::min(zeile, 255));
    txtNummerKrankenkasse->setFocus();
}

void frmFirmenstammdaten::txtKostenstelle_Change()
{
    // While the number refuses its text, the name field and the list stay as they were.
    const auto nummer = Feldwert::Ganzzahl(txtKostenstelle);
    if (!nummer)
        return;
    const int n = int(std::clamp<qint64>(*nummer, -1, fgrKoSt->Rows()));
    const bool an = n > 0 && n < fgrKoSt->Rows();
    txtBezeichnungKostenstelle->setEnabledFeld(an);
    if (an) {
        fgrKoSt->setTopRow(n);
    } else {
        txtBezeichnungKostenstelle->setText(QString());
        fgrKoSt->setTopRow(1);
    }
}

void frmFirmenstammdaten::fgrKoSt_DblClick()
{
    if (fgrKoSt->Rows() <= 1 || fgrKoSt->Row() <= 0)
        return;
    if (!Feldwert::Pruefen({txtKostenstelle, txtBezeichnungKostenstelle}))
        return;
    const int zeile = fgrKoSt->Row();
    txtKostenstelle->setText(fgrKoSt->TextMatrix(zeile, 0));
    txtBezeichnungKostenstelle->setText(fgrKoSt->TextMatrix(zeile, 1));
    txtKostenstelle->setFocus();
}

void frmFirmenstammdaten::cmdDrucken_Click()
{
    // 1. The named cost centres as they stand in the grid, also unsaved ones.
    fgrKoSt2->setRows(1);
    for (int n = 1; n < fgrKoSt->Rows(); ++n)
        if (!fgrKoSt->TextMatrix(n, 1).isEmpty())
            fgrKoSt2->AddItem(fgrKoSt->TextMatrix(n, 0) + kTab + fgrKoSt->TextMatrix(n, 1));
    // 2.
    if (fgrKoSt2->Rows() <= 1)
        return;
    // 3.
    frmDrucke::Textfeld ueberschriften{};
    ueberschriften[0] = QStringLiteral("Kostenstellen, Stand ") + vb::Format(vb::Heute(), QStringLiteral("dd.mm.yyyy"));
    cmdDrucken->setEnabled(false);
    frmDrucke::Scrollliste(*fgrKoSt2, 6, ueberschriften, frmDrucke::Textfeld{}, 0, frmDrucke::Auslassen{}, frmDrucke::Textfeld{}, 0,
                           uint8_t(gBetrieb));
    cmdDrucken->setEnabled(true);
    // 4.
    if (tabFStamm->currentIndex() == 3)
        fgrKoSt->setFocus();
}
