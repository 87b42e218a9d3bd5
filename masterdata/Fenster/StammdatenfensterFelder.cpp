// The employee window's field rules: the name block and the insurance number, the employment
// kind, entry, exit, re-entry and provision, and the pay basis. The checks are the plain rules of
// masterdata/StammdatenRegeln; here they meet the controls and the messages.
#include "masterdata/Fenster/frmStammdaten.h"

#include "Steuerelemente/AusstehendePruefung.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basScrolllisten.h"
#include "Formulare/frmStaatentabelle.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/StammdatenArten.h"
#include "masterdata/StammdatenRegeln.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <QFocusEvent>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

enum Reiter : int { kSV = 0, kMeldungen = 6, kBeschaeftigungsart = 8, kDienstnehmer = 9, kDruck = 10 };

} // namespace

void frmStammdaten::felderVerbinden()
{
    // Hints on focus (number, section, topic).
    hinweisVerbinden(txtTitel, 89, 0, 2);
    hinweisVerbinden(txtHerrFrau, 58, 0, 2);
    hinweisVerbinden(txtStrasse, 0, 0, 2);
    hinweisVerbinden(txtLandeskennzeichen, 66, 0, 2);
    hinweisVerbinden(txtPLZ, 77, 0, 2);
    hinweisVerbinden(txtOrt, 73, 0, 2);
    hinweisVerbinden(txtVersicherungsnummer, 94, 1, 0);
    hinweisVerbinden(txtTelefon, 88, 0, 6);
    hinweisVerbinden(txtEMail, 49, 0, 8);
    hinweisVerbinden(static_cast<QWidget*>(txtNotizen), 72, 0, 8);
    hinweisVerbinden(txtAustrittsdatum, 39, 0, 5);
    hinweisVerbinden(txtBasisMV, 129, 0, 0);
    hinweisVerbinden(txtVordienstzeiten, 132, 1, 13);
    hinweisVerbinden(static_cast<QWidget*>(chkAbfertigungNeu), 123, 1, 16);
    hinweisVerbinden(static_cast<QWidget*>(chkDV), 124, 0, 0);
    hinweisVerbinden(static_cast<QWidget*>(chkWiedereintritt), 0, 0, 5);
    hinweisVerbinden(static_cast<QWidget*>(chkWiedereintrittLoeschen), 0, 0, 5);
    hinweisVerbinden(txtKVLohn, 0, 0, 6);
    hinweisVerbinden(txtFunktion, 55, 1, 11);
    hinweisVerbinden(txtKollektivvertrag, 61, 1, 11);
    for (QCheckBox* c : chkTage)
        hinweisVerbinden(static_cast<QWidget*>(c), 20, 1, 11);
    hinweisVerbinden(static_cast<QWidget*>(chkTeilzeit), 125, 0, 0);
    hinweisVerbinden(static_cast<QWidget*>(fgrBeschaeftigungsarten), 32, 0, 0);
    hinweisVerbinden(static_cast<QWidget*>(cmdOK), 0, 0, 0);
    hinweisVerbinden(static_cast<QWidget*>(cmdLoeschen), 23, 3, 5);
    hinweisVerbinden(static_cast<QWidget*>(chkZeigen[1]), 0, 0, 7);
    hinweisVerbinden(static_cast<QWidget*>(chkZeigen[2]), 0, 0, 7);

    // ---- Number and surname: the list and the choice.
    connect(txtDNNummer, &OrvTextBox::GotFocus, this, &frmStammdaten::nummerfeldBekommtFokus);
    connect(txtDNNummer, &OrvTextBox::Change, this, [this] {
        // A number the field does not take changes neither the list nor the print page.
        const std::optional<QString> nummer = Feldwert::Text(txtDNNummer);
        if (!nummer)
            return;
        if (EreignisseAktiv == 1)
            DNListeAnzeigen(*nummer);
        tabStammdaten->setTabEnabled(kDruck, nummer->isEmpty());
    });
    connect(txtDNNummer, &OrvTextBox::KeyDown, this, [this](int& code, int& shift) {
        // Tab with no list to choose from loads the typed number.
        if (code == vb::vbKeyTab && !shift && EreignisseAktiv == 1 && Bearbeitungsmodus == 0) {
            DienstnehmerLaden();
            if (Bearbeitungsmodus == 1)
                PersonendatenFreigeben();
        }
    });
    connect(txtZuname, &OrvTextBox::GotFocus, this, [this] {
        // The first focus of the window belongs to the number field; once an employee is chosen
        // (F5, the list) the surname field keeps it.
        if (ErsteAktivierung == 1) {
            ErsteAktivierung = 0;
            if (Bearbeitungsmodus == 0) {
                txtDNNummer->setFocus();
                return;
            }
        }
        if (HilfeAusNummernfeld == -1) {
            HilfeAusNummernfeld = 0;
            return;
        }
        HilfetextAnzeigen(0, 0, 2);
    });
    connect(txtZuname, &OrvTextBox::Change, this, [this] {
        if (EreignisseAktiv != 1 || Bearbeitungsmodus != 0)
            return;
        const std::optional<QString> nummer = Feldwert::Text(txtDNNummer), zuname = Feldwert::Text(txtZuname);
        if (nummer && zuname && nummer->isEmpty())
            DNListeAnzeigen(*zuname);
    });
    connect(fgrDN, &vb::FlexGrid::DblClick, this, [this] {
        if (fgrDN->Row() >= fgrDN->FixedRows() && fgrDN->Rows() > fgrDN->FixedRows())
            dnListeUebernehmen();
    });
    for (QCheckBox* c : {chkZeigen[1], chkZeigen[2]})
        connect(c, &QCheckBox::toggled, this, [this, c] { zeigenGeklickt(c); });
    connect(cmdAbbrechen, &QPushButton::clicked, this, [this] { FormularZuruecksetzen(-1); });
    OrvTextBox::AlsAbbruchKennzeichnen(cmdAbbrechen);
    connect(tabStammdaten, &QTabWidget::currentChanged, this, &frmStammdaten::reiterGewechselt);
    // The notes hold at most 20,000 characters.
    connect(txtNotizen, &QPlainTextEdit::textChanged, this, [this] {
        if (txtNotizen->document()->characterCount() - 1 > 20000) {
            QTextCursor c(txtNotizen->document());
            c.setPosition(20000);
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
    });


    // ---- The print selection.
    for (QCheckBox* c : chkDN)
        connect(c, &QCheckBox::toggled, this, [this] {
            if (EreignisseAktiv == 1)
                DruckListeFuellen();
        });
    for (int i = 0; i <= 1; ++i)
        connect(optDruck[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (!an)
                return;
            for (int r = fgrDruck->FixedRows(); r < fgrDruck->Rows(); ++r)
                fgrDruck->setTextMatrix(r, 3, i == 0 ? QStringLiteral("J") : QStringLiteral("N"));
            cmdDrucken->setEnabled(i == 0);
        });
    connect(fgrDruck, &vb::FlexGrid::DblClick, this, [this] {
        const int r = fgrDruck->Row();
        if (r < fgrDruck->FixedRows() || r >= fgrDruck->Rows())
            return;
        fgrDruck->setTextMatrix(r, 3, fgrDruck->TextMatrix(r, 3) == QLatin1String("J") ? QStringLiteral("N") : QStringLiteral("J"));
        cmdDrucken->setEnabled(true);
    });
    // The commuter-allowance pick list.
    connect(fgrZugehoerigkeit, &vb::FlexGrid::DblClick, this, [this] {
        const int r = fgrZugehoerigkeit->Row();
        double betrag = r >= 2 && r <= 8 ? gPendlerpauschale[size_t(r - 1)] : 0.0;
        txtPendlerfreibetrag->setText(betrag != 0 ? basLohn::BetragFormatieren(betrag) : QString());
        fgrZugehoerigkeit->setVisible(false);
    });

    // ---- Name block.
    connect(txtHerrFrau, &OrvTextBox::Validate, this, [this](bool& cancel) {
        const QString t = txtHerrFrau->Text();
        cancel = !(t.isEmpty() || t == QLatin1String("F") || t == QLatin1String("H"));
    });
    connect(txtHerrFrau, &OrvTextBox::LostFocus, this, &frmStammdaten::herrFrauVerlassen);
    connect(txtLandeskennzeichen, &OrvTextBox::LostFocus, this, [this] {
        if (txtLandeskennzeichen->Text().isEmpty())
            txtLandeskennzeichen->setText(QStringLiteral("A"));
    });
    // A field that refuses its text takes the focus back, which is no new entry into it: nothing is
    // proposed or remembered from the refused text.
    connect(txtStaat, &OrvTextBox::GotFocus, this, [this] {
        HilfetextAnzeigen(85, 0, 3);
        if (ganzzahl(txtStaat) == 0 && Bearbeitungsmodus != 1)
            txtStaat->setText(QStringLiteral("1"));
    });
    // A key of no state is refused by the window's check, also before the save reads it where the
    // clerk has not left the field: it stands as typed, marked, never emptied.
    Fensterpruefung::Verbinden(
        txtStaat,
        [this] {
            const std::optional<int> staat = ganzzahl(txtStaat);
            return staat && basKrankenkassen::StaatBezeichnung(*staat, 20, false).size() <= 1
                       ? U("Sie haben einen unrichtigen Staatenschlüssel eingegeben! (wenn nicht zuordenbar, 999 eingeben)")
                       : QString();
        },
        vb::vbExclamation);
    connect(txtStaat, &OrvTextBox::LostFocus, this, &frmStammdaten::staatVerlassen);
    connect(txtBetrieb, &OrvTextBox::GotFocus, this, [this] {
        HilfetextAnzeigen(44, 0, 7);
        if (const std::optional<int> b = ganzzahl(txtBetrieb))
            BetriebBeimBetreten = uint8_t(*b);
    });
    connect(txtBetrieb, &OrvTextBox::Validate, this, [this](bool& cancel) {
        if (const std::optional<int> b = ganzzahl(txtBetrieb))
            cancel = *b != 0 && !StammdatenRegeln::BetriebVorhanden(*b);
    });
    connect(txtBetrieb, &OrvTextBox::LostFocus, this, &frmStammdaten::betriebVerlassen);
    connect(txtVersicherungsnummer, &OrvTextBox::Change, this, [this] { cmdOK->setEnabled(false); });
    // An insurance number of the wrong length, birth year or check digit is refused by the window's
    // check: it stands as typed, marked, never emptied. The way back to the employment kind is no leave.
    Fensterpruefung::Verbinden(
        txtVersicherungsnummer,
        [this] {
            const std::optional<QString> s = Feldwert::Text(txtVersicherungsnummer);
            if (fokusGingAn(txtBeschaeftigungsart) || !s)
                return QString();
            switch (StammdatenRegeln::VersicherungsnummerPruefen(*s, gAbrechnungsjahr).befund) {
            case StammdatenRegeln::VersNrBefund::LaengeFalsch:
                return QStringLiteral("Bitte geben Sie die Versicherungsnummer sechs- bzw. zehnstellig ein!");
            case StammdatenRegeln::VersNrBefund::GeburtsjahrUngueltig:
                return U("Geburtsjahr ungültig!");
            case StammdatenRegeln::VersNrBefund::PruefzifferFalsch:
                return U("Versicherungsnummer (Prüfsumme) unrichtig!");
            default:
                return QString();
            }
        },
        vb::vbCritical);
    connect(txtVersicherungsnummer, &OrvTextBox::LostFocus, this, &frmStammdaten::versicherungsnummerVerlassen);

    // ---- Employment kind.
    connect(txtBeschaeftigungsart, &OrvTextBox::GotFocus, this, [this] {
        HilfetextAnzeigen(82, 0, 0);
        tabStammdaten->setTabVisible(kBeschaeftigungsart, true);
        tabStammdaten->setCurrentIndex(kBeschaeftigungsart);
    });
    connect(txtBeschaeftigungsart, &OrvTextBox::KeyDown, this, [this](int& code, int&) {
        if (code == vb::vbKeyUp) {
            if (fgrBeschaeftigungsarten->Row() <= fgrBeschaeftigungsarten->FixedRows())
                txtStaat->setFocus();
            else
                fgrBeschaeftigungsarten->setRow(fgrBeschaeftigungsarten->Row() - 1);
            code = 0;
        } else if (code == vb::vbKeyDown) {
            if (fgrBeschaeftigungsarten->Row() + 1 < fgrBeschaeftigungsarten->Rows())
                fgrBeschaeftigungsarten->setRow(fgrBeschaeftigungsarten->Row() + 1);
            code = 0;
        }
    });
    // A kind missing while a nationality is given, or one the table lacks, is refused by the window's
    // check: it stands as typed with the reason, the box comes once for it, and an action that reads
    // the kind where the clerk has not left the field asks it. The kind's presets stay on leaving.
    Fensterpruefung::Verbinden(txtBeschaeftigungsart, [this] { return beschaeftigungsartFehler(); }, vb::vbCritical);
    connect(txtBeschaeftigungsart, &OrvTextBox::LostFocus, this, &frmStammdaten::beschaeftigungsartVerlassen);
    connect(fgrBeschaeftigungsarten, &vb::FlexGrid::KeyDown, this, [this](int& code, int) {
        if (code == vb::vbKeyReturn && fgrBeschaeftigungsarten->Row() >= fgrBeschaeftigungsarten->FixedRows()) {
            beschaeftigungsartUebernehmen(fgrBeschaeftigungsarten->Row());
            txtBeschaeftigungsart->setFocus();
            code = 0;
        }
    });
    connect(fgrBeschaeftigungsarten, &vb::FlexGrid::DblClick, this, [this] {
        if (fgrBeschaeftigungsarten->Row() >= fgrBeschaeftigungsarten->FixedRows()
            && fgrBeschaeftigungsarten->Rows() > fgrBeschaeftigungsarten->FixedRows()) {
            beschaeftigungsartUebernehmen(fgrBeschaeftigungsarten->Row());
            txtBeschaeftigungsart->setFocus();
        }
    });

    // ---- Entry, exit, re-entry, provision.
    connect(txtEintrittsdatum, &OrvTextBox::GotFocus, this, &frmStammdaten::eintrittBekommtFokus);
    connect(txtEintrittsdatum, &OrvTextBox::Change, this, [this] {
        // An entry the field does not take ("5.3x") is no new entry: nothing is to be proposed anew.
        if (!Feldwert::Angenommen(txtEintrittsdatum))
            return;
        MVBeginnVorgeschlagen = false;
        MVBeginnManuell = false;
        EingabeRahmenFreigeben();
    });
    connect(txtEintrittsdatum, &OrvTextBox::Validate, this, [this](bool& cancel) {
        // Judged against the insurance number only while that field takes its text.
        const std::optional<QDate> eintritt = txtEintrittsdatum->TextDate();
        const std::optional<QString> versicherungsnummer = Feldwert::Text(txtVersicherungsnummer);
        if (eintritt && versicherungsnummer)
            cancel = !StammdatenRegeln::EintrittsdatumZulaessig(*eintritt, *versicherungsnummer, gAbrechnungsjahr);
    });
    // A re-entry before the last exit, and an entry moved before the exit of the employment before,
    // are refused by the window's check, also before the save reads the entry where the clerk has
    // not left the field: the date stands as typed, marked, never emptied or put back.
    Fensterpruefung::Verbinden(
        txtEintrittsdatum,
        [this] {
            const std::optional<QDate> eintrag = txtEintrittsdatum->TextDate();
            if (EreignisseAktiv != 1 || !eintrag || !eintrag->isValid())
                return QString();
            const QDate eintritt = *eintrag;
            if (chkWiedereintritt->isChecked() && LetzterAustritt.isValid() && eintritt <= LetzterAustritt)
                return QStringLiteral("Der Wiedereintritt kann erst nach dem letzten Austritt erfolgen!");
            const int zeilen = fgrUnterbrechungen->Rows();
            if (eintritt != EintrittGeladen && zeilen > 2
                && !StammdatenRegeln::EintrittNachVorigemAustritt(eintritt, fgrUnterbrechungen->TextMatrix(zeilen - 2, 2)))
                return QStringLiteral("Sie haben das Eintrittsdatum unzulässig verändert");
            return QString();
        },
        vb::vbCritical);
    connect(txtEintrittsdatum, &OrvTextBox::LostFocus, this, &frmStammdaten::eintrittVerlassen);
    // The focus coming back to an exit the field refused remembers nothing of it.
    connect(txtAustrittsdatum, &OrvTextBox::GotFocus, this, [this] {
        if (const std::optional<QDate> austritt = txtAustrittsdatum->TextDate())
            AustrittBeimBetreten = *austritt;
    });
    connect(txtAustrittsdatum, &OrvTextBox::Change, this, &frmStammdaten::austrittGeaendert);
    connect(txtAustrittsdatum, &OrvTextBox::Validate, this, [this](bool& cancel) {
        if (EreignisseAktiv != 1)
            return;
        // Against an entry its field does not take the exit is not judged.
        const std::optional<QDate> austritt = txtAustrittsdatum->TextDate(), eintritt = txtEintrittsdatum->TextDate();
        if (!austritt || !eintritt)
            return;
        // The field says why it keeps the focus, in the words the save uses.
        const QString fehler = StammdatenRegeln::AustrittsdatumFehler(*austritt, *eintritt, gAbrechnungsjahr);
        cancel = !fehler.isEmpty();
        if (cancel)
            txtAustrittsdatum->VerweigerungBegruenden(fehler);
    });
    connect(txtAustrittsdatum, &OrvTextBox::LostFocus, this, &frmStammdaten::austrittVerlassen);
    connect(chkWiedereintritt, &QCheckBox::toggled, this, &frmStammdaten::wiedereintrittGeklickt);
    connect(chkWiedereintrittLoeschen, &QCheckBox::toggled, this, &frmStammdaten::wiedereintrittLoeschenGeklickt);
    connect(chkDV, &QCheckBox::toggled, this, &frmStammdaten::dvGeklickt);
    connect(chkAbfertigungNeu, &QCheckBox::toggled, this, &frmStammdaten::abfertigungNeuGeklickt);
    connect(fgrUnterbrechungen, &vb::FlexGrid::DblClick, this, [this] {
        const int r = fgrUnterbrechungen->Row();
        if (EreignisseAktiv != 1 || fgrUnterbrechungen->Rows() <= 1 || r < 1)
            return;
        if (fgrUnterbrechungen->TextMatrix(r, 2).isEmpty())
            fgrUnterbrechungen->setTextMatrix(r, 3, QString());
        else
            fgrUnterbrechungen->setTextMatrix(r, 3, fgrUnterbrechungen->TextMatrix(r, 3) == QLatin1String("J") ? QStringLiteral("N")
                                                                                                               : QStringLiteral("J"));
    });
    connect(txtMitarbeitervorsorgebeitragAb, &OrvTextBox::GotFocus, this, [this] {
        HilfetextAnzeigen(123, 1, 16);
        if (!MVBeginnVorgeschlagen)
            MitarbeitervorsorgeBeginnErmitteln();
    });
    connect(txtMitarbeitervorsorgebeitragAb, &OrvTextBox::LostFocus, this, &frmStammdaten::mvBeginnVerlassen);
    connect(txtMitarbeitervorsorgebeitragAb, &OrvTextBox::Validate, this, [this](bool& cancel) {
        if (const std::optional<QDate> mv = txtMitarbeitervorsorgebeitragAb->TextDate())
            cancel = !StammdatenRegeln::MVBeginnJahrZulaessig(*mv, gAbrechnungsjahr);
    });

    // ---- Pay basis.
    connect(txtGehalt, &OrvTextBox::Change, this, &frmStammdaten::gehaltGeaendert);
    connect(txtStundensatz, &OrvTextBox::Change, this, &frmStammdaten::stundensatzGeaendert);
    connect(txtGehalt, &OrvTextBox::LostFocus, this, &frmStammdaten::gehaltGeaendert);
    connect(txtStundensatz, &OrvTextBox::LostFocus, this, &frmStammdaten::stundensatzGeaendert);
    for (auto [feld, nummer] : {std::pair{txtGehalt, 56}, std::pair{txtStundensatz, 87}})
        connect(feld, &OrvTextBox::GotFocus, this, [this, nummer] {
            HilfetextAnzeigen(nummer, 0, 6);
            if (!MVBeginnVorgeschlagen)
                MitarbeitervorsorgeBeginnErmitteln();
        });
    for (auto [feld, nummer] : {std::pair{txtNeuerBezug, 70}, std::pair{txtNeuerBezugAb, 71}})
        connect(feld, &OrvTextBox::GotFocus, this, [this, nummer] {
            HilfetextAnzeigen(nummer, 0, 6);
            tabStammdaten->setCurrentIndex(kSV);
        });
    // A date the field does not take leaves the new pay as it is.
    connect(txtNeuerBezugAb, &OrvTextBox::Change, this, [this] {
        if (const std::optional<QDate> ab = txtNeuerBezugAb->TextDate())
            txtNeuerBezug->setEnabled(ab->isValid());
    });
    connect(txtStundenMonatlich, &OrvTextBox::GotFocus, this, [this] {
        const std::optional<QString> stunden = Feldwert::Text(txtStundenMonatlich);
        if (stunden && stunden->isEmpty() && gBetrieb >= 0
            && size_t(gBetrieb) < gFirmaStundenMonatlich.size())
            txtStundenMonatlich->setText(basLohn::BetragFormatieren(gFirmaStundenMonatlich[size_t(gBetrieb)]));
        HilfetextAnzeigen(86, 1, 11);
    });
    connect(txtStundenMonatlich, &OrvTextBox::LostFocus, this, &frmStammdaten::stundenMonatlichVerlassen);
    connect(txtEntgeltFaellig, &OrvTextBox::GotFocus, this, [this] {
        HilfetextAnzeigen(50, 3, 3);
        if (ganzzahl(txtEntgeltFaellig) == 0)
            txtEntgeltFaellig->setText(QStringLiteral("30"));
    });

    // ---- The tabs.
    svVerbinden();
    diversesVerbinden();
    lohnartenVerbinden();
    szVerbinden();
    steuernVerbinden();
    lehrlingVerbinden();
    meldungenVerbinden();
}

void frmStammdaten::zeigenGeklickt(QCheckBox* kaestchen)
{
    if (EreignisseAktiv != 1)
        return;
    // The list made anew starts again in the number field, which puts the loaded employee away: a
    // text a field refuses is named first, an edit is asked about as the close does, and the box
    // goes back to its state before while the clerk stays with the employee.
    if (Bearbeitungsmodus != 0) {
        if (!Feldwert::KlickPruefen(kaestchen, Feldwert::FelderIn(this)))
            return;
        if (!AenderungenKlaeren()) {
            const QSignalBlocker still(kaestchen);
            kaestchen->setChecked(!kaestchen->isChecked());
            return;
        }
    }
    // The list is made anew for the number typed (not for one the field does not take), and the
    // clerk goes on in the number field.
    if (const std::optional<QString> nummer = Feldwert::Text(txtDNNummer))
        DNListeAnzeigen(*nummer);
    if (!fokusGingAn(txtDNNummer))
        basEingabe::FokusOhneAuswahl(txtDNNummer);
}

void frmStammdaten::steuern8Zeigen()
{
    // A page can be changed while the kind's field holds a number it does not take, or one its check
    // has not judged yet (a page tab leaves the focus in the field): the box stays, and the kind's
    // leave sets it.
    if (AusstehendePruefung::Ausstehend(txtBeschaeftigungsart))
        return;
    if (const std::optional<int> art = ganzzahl(txtBeschaeftigungsart))
        chkSteuern[8]->setVisible(*art == 4 || *art == 7 || *art == 24 || *art == 26);
}

// The tab change: the pages' frames follow the employee class and the firm's settings.
void frmStammdaten::reiterGewechselt(int reiter)
{
    fgrZugehoerigkeit->setVisible(false);
    LohnartZeile = 0;
    const auto frame = [this](const char* name) { return findChild<QWidget*>(U(name)); };
    steuern8Zeigen();
    switch (reiter) {
    case 1: {  // "S&teuern"
        const int zeile = gBetrieb == 0 ? 21 : gBetrieb;
        const QString einstellungen = size_t(zeile) < gFirmenEinstellungen.size() ? gFirmenEinstellungen[size_t(zeile)] : QString();
        for (int i = 0; i <= 2; ++i)
            if (einstellungen.mid(13 + i, 1) == QLatin1String("0")) {
                chkSteuern[3 + i]->setChecked(false);
                chkSteuern[3 + i]->setEnabled(false);
            } else {
                chkSteuern[3 + i]->setEnabled(true);
            }
        if (DienstnehmerKlasse == 5) {
            for (int i = 2; i <= 7; ++i) {
                chkSteuern[i]->setChecked(false);
                chkSteuern[i]->setEnabled(false);
            }
            chkSteuern[1]->setChecked(true);
            chkSteuern[1]->setEnabled(false);
        } else if (QWidget* f = frame("fraFreibeträge")) {
            f->setEnabled(true);
        }
        break;
    }
    case 2:  // "&Diverses": the additional-hours fields; the cost centres when the folder uses them
        for (OrvTextBox* t : {txtBasisMehrarbeit, txtProzentsatzMehrarbeit, txtProzentsatzTZMehrarbeit})
            t->setEnabled(!KeineMehrarbeit);
        if (QWidget* f = frame("fraKostenstellen"))
            f->setEnabled(KostenstellenAktiv != 0);
        break;
    case 3:  // "&Einbeh./Lohnarten"
        if (QWidget* f = frame("fraLohnarten"))
            f->setEnabled(DienstnehmerKlasse != 5);
        break;
    case 4:  // "S&Z"
        if (QWidget* f = frame("fraVorbezüge"))
            f->setEnabled(DienstnehmerKlasse != 5);
        break;
    case 5:  // "&Lehrling": apprentices are salaried employees or workers
        for (const char* name : {"fraSVGruppenLehrling", "fraLehrzeit"})
            if (QWidget* f = frame(name))
                f->setEnabled(DienstnehmerKlasse == 1 || DienstnehmerKlasse == 2);
        if (txtLehrzeitende->isEnabled())
            txtLehrzeitende->setFocus();
        break;
    default:
        break;
    }
    if (DienstnehmerKlasse == 6)
        for (int i = 0; i <= 2; ++i) {
            chkSteuern[i]->setChecked(false);
            chkSteuern[i]->setEnabled(false);
        }
}

// F8 in the surname field of a new number: the minimum-data registrations choose the employee.
void frmStammdaten::avisoOeffnen()
{
    // The registrations are chosen for the number typed: one its field does not take is named.
    if (!Feldwert::Pruefen({txtDNNummer, txtZuname}))
        return;
    const int nummer = *ganzzahl(txtDNNummer);
    if (nummer <= 0 || nummer >= kDNAnzahl || gDNBeschaeftigungsart[nummer] != 0 || !Feldwert::Text(txtZuname)->isEmpty())
        return;
    const QString name = QStringLiteral("frmAvisoMeldungen");
    if (!Fensterverwaltung::Vorhanden(name))
        return;
    QWidget* aviso = Fensterverwaltung::Laden(name);
    if (!aviso)
        return;
    setEnabled(false);
    aviso->setProperty("VonStammdatenGeoeffnet", true);
    AvisoFensterOffen = -1;
    Fensterverwaltung::Zeigen(name);
}

// ---- Name block.

void frmStammdaten::herrFrauVerlassen()
{
    const std::optional<int> art = ganzzahl(txtBeschaeftigungsart);
    const std::optional<bool> frau = weiblich();
    if (art && frau && *art != 0)
        lblHinweisBeschaeftigungsart->setText(StammdatenArten::Bezeichnung(*art, *frau));
}

void frmStammdaten::staatVerlassen()
{
    const std::optional<int> staat = ganzzahl(txtStaat);
    if (!staat)
        return;
    const int nummer = *staat;
    const QString name = basKrankenkassen::StaatBezeichnung(nummer, 20, false);
    // A key of no state was refused by the window's check before the leave.
    if (name.size() <= 1)
        return;
    txtStaat->setText(vb::Format(nummer, QStringLiteral("000")));
    lblStaatsangehoerigkeit->setText(name);
    tabStammdaten->setCurrentIndex(kSV);
}

void frmStammdaten::staatentabelleOeffnen()
{
    if (!Feldwert::Pruefen(txtStaat))
        return;
    if (!Feldwert::Text(txtStaat)->isEmpty() && basKrankenkassen::StaatBezeichnung(*ganzzahl(txtStaat), 20, false).size() < 3)
        return;
    auto* tabelle = qobject_cast<frmStaatentabelle*>(Fensterverwaltung::Laden(QStringLiteral("frmStaatentabelle")));
    if (!tabelle)
        return;
    connect(tabelle, &frmStaatentabelle::StaatAusgewaehlt, this, [this](int& staat) {
        txtStaat->setText(QString::number(staat));
        staatVerlassen();
    });
    tabelle->exec();
    Fensterverwaltung::Entladen(QStringLiteral("frmStaatentabelle"));
}

void frmStammdaten::betriebVerlassen()
{
    if (EreignisseAktiv != 1)
        return;
    // The firm and the kind decide the defaults: while one of their fields does not take its text
    // nothing is confirmed or applied (the entry's focus asks again).
    const std::optional<int> betrieb = ganzzahl(txtBetrieb);
    if (!betrieb || !Feldwert::Angenommen(txtBeschaeftigungsart))
        return;
    BetriebBestaetigt = -1;
    if (!StammdatenRegeln::BetriebVorhanden(*betrieb)) {
        txtBetrieb->setText(QString::number(DNBetrieb));
        if (DNBetrieb == 0)
            txtBetrieb->setText(QStringLiteral("1"));
    }
    if (fokusGingAn(txtVersicherungsnummer))
        return;
    const int b = *ganzzahl(txtBetrieb);
    if (Bearbeitungsmodus != 1) {
        DNBetrieb = uint8_t(b);
        BetriebsvorgabenAnwenden(-1);
        return;
    }
    if (b == BetriebBeimBetreten)
        return;
    DNBetrieb = uint8_t(b);
    // Another firm of a stored employee brings its own insurer: the one shown goes on purpose.
    kasseSchreiben(QString(), QString());
    BetriebsvorgabenAnwenden(-1);
    if (chkKrKAendern->isChecked())
        chkKrKAendern->setChecked(false);
    chkKrKAendern->setChecked(true);
    vb::MsgBox(U("Bitte beachten Sie, dass einige Stammdaten (insbesondere Beschäftigungsort, Beschäftigungstage, "
                 "DB/DZ/Kommunalsteuerpflicht) entsprechend den Firmenstammdaten zu Betrieb ")
                   + QString::number(b) + U(" abgeändert wurden!") + U(" Bitte überprüfen Sie die Einstellungen (insbesondere bei Invaliden)!"),
               vb::vbCritical);
}

void frmStammdaten::versicherungsnummerVerlassen()
{
    EingabeRahmenFreigeben();
    if (fokusGingAn(txtBeschaeftigungsart))
        return;
    const QString s = txtVersicherungsnummer->Text();
    const StammdatenRegeln::VersNrPruefung p = StammdatenRegeln::VersicherungsnummerPruefen(s, gAbrechnungsjahr);
    // A number the window's check refused does not come here (its Validate): a six-digit number is
    // completed, and the duplicates are looked for.
    switch (p.befund) {
    case StammdatenRegeln::VersNrBefund::LaengeFalsch:
    case StammdatenRegeln::VersNrBefund::GeburtsjahrUngueltig:
    case StammdatenRegeln::VersNrBefund::PruefzifferFalsch:
        return;
    default:
        if (p.feldtext != s)
            txtVersicherungsnummer->setText(p.feldtext);
        break;
    }
    AltersteilzeitFreigeben();
    const std::optional<int> nummer = ganzzahl(txtDNNummer);
    if (p.doppeltSuchen && nummer && m_doppelteVersNrGemeldet != std::pair{*nummer, s}
        && StammdatenRegeln::DoppelteVersicherungsnummer(s, *nummer) != 0) {
        m_doppelteVersNrGemeldet = {*nummer, s};
        vb::MsgBox(U("Dienstnehmer unter derselben Versicherungsnummer bereits gespeichert. Bitte beachten Sie die Hinweise unter "
                     "Register Aus-/Wiedereintritte, vor allem aber, dass Sie denselben Dienstnehmer im Normalfall unter derselben "
                     "DN-Nummer verwalten sollen!"),
                   vb::vbExclamation);
    }
}

// ---- Employment kind.

void frmStammdaten::beschaeftigungsartUebernehmen(int zeile)
{
    // The kind chosen takes the place of the number the clerk typed: a number the field refuses
    // stays, and the box names it.
    if (!Feldwert::Pruefen(txtBeschaeftigungsart))
        return;
    const int art = fgrBeschaeftigungsarten->RowData(zeile).toInt();
    txtBeschaeftigungsart->setText(vb::Format(art, QStringLiteral("00")));
    // A salutation its field does not take names no kind.
    const std::optional<bool> frau = weiblich();
    lblHinweisBeschaeftigungsart->setText(frau ? StammdatenArten::Bezeichnung(art, *frau) : QString());
    tabStammdaten->setCurrentIndex(kSV);
    txtVersicherungsnummer->setFocus();
}

bool frmStammdaten::beschaeftigungsartWartet(int art) const
{
    // The grid is where the kind is chosen: the choice brings the focus back into the field. A step
    // back to the nationality or the number waits while the kind is none or the one the rules last
    // ran for; a click there is an ordinary next step.
    if (fokusGingAn(fgrBeschaeftigungsarten))
        return true;
    return (fokusGingAn(txtStaat) || fokusGingAn(txtDNNummer)) && ArtVerlassenGrund != Qt::MouseFocusReason
           && (art == 0 || art == VorgabenArt);
}

QString frmStammdaten::beschaeftigungsartFehler() const
{
    if (EreignisseAktiv == 0)
        return QString();
    // A nationality its field refuses decides nothing: that field says why.
    const std::optional<int> art = ganzzahl(txtBeschaeftigungsart), staat = ganzzahl(txtStaat);
    if (!art || !staat || beschaeftigungsartWartet(*art))
        return QString();
    if (*art == 0)
        return *staat > 0 ? QStringLiteral("Bitte geben Sie die Beschäftigungsart ein!") : QString();
    if (!StammdatenArten::Gueltig(*art))
        return QStringLiteral("Sie haben eine unrichtige Nummer eingegeben!");
    return QString();
}

void frmStammdaten::beschaeftigungsartVerlassen()
{
    if (EreignisseAktiv == 0)
        return;
    // The kind's presets read the kind alone: a nationality or salutation whose field refuses its
    // text stops none of them (else a kind typed beside a refused nationality would be stored without
    // its boxes and its e-card fee). Only the designation waits for the salutation; its own leave
    // writes it when it is mended.
    const std::optional<int> art = ganzzahl(txtBeschaeftigungsart);
    const std::optional<bool> frau = weiblich();
    if (!art)
        return;
    tabStammdaten->setTabVisible(kDienstnehmer, false);
    steuern8Zeigen();
    const int k = *art;
    // A changed kind gets its presets however the field is left, but for the steps that wait
    // (else the employee would be stored with another kind's boxes). No kind, or one the table
    // lacks, gets none: the window's check refused it (beschaeftigungsartFehler).
    if (beschaeftigungsartWartet(k) || k == 0 || !StammdatenArten::Gueltig(k))
        return;
    bool umgestellt = false;
    if (Bearbeitungsmodus == 1 && k != BeschaeftigungsartGeladen) {
        tabStammdaten->setCurrentIndex(kBeschaeftigungsart);
        const int antwort = vb::MsgBox(U("Sind Sie sicher, dass Sie den Dienstnehmer ") + txtZuname->Text()
                                           + U(" auf eine andere Beschäftigungsart umstellen wollen?"),
                                       vb::vbYesNo | vb::vbDefaultButton2 | vb::vbCritical);
        if (antwort != vb::vbYes) {
            EreignisseAktiv = 0;
            txtBeschaeftigungsart->setText(QString::number(BeschaeftigungsartGeladen));
            EreignisseAktiv = 1;
            VorgabenArt = BeschaeftigungsartGeladen;
            return;
        }
        txtVersicherungsnummer->setFocus();
        umgestellt = true;
    }
    const bool vorgaben = Bearbeitungsmodus == 2 || umgestellt;
    if (Bearbeitungsmodus == 2 && StammdatenRegeln::EcardVorgabe(k)) {
        chkEcard[0]->setChecked(true);
        txtMonatEcardAbrechnung->setText(QStringLiteral("11"));
    }
    if (frau)
        lblHinweisBeschaeftigungsart->setText(StammdatenArten::Bezeichnung(k, *frau));
    SVGruppe = StammdatenArten::Gruppe(k);
    if (vorgaben) {
        const QString v = StammdatenArten::Vorgaben(k);
        for (int i = 0; i <= 5; ++i)
            chkSV[i]->setChecked(v.mid(i, 1) == QLatin1String("1"));
        for (int i = 2; i <= 5; ++i)
            chkSV[i]->setEnabled(false);
    }
    chkSV[3]->setEnabled(true);
    chkSV[6]->setEnabled(k == 2 || k == 3);
    if (vorgaben) {
        if (k == 4)
            chkSteuern[8]->setChecked(false);
        if (k == 7 || k == 24 || k == 26)
            chkSteuern[8]->setChecked(true);
    }
    if ((k == 5 || k == 6 || k == 28) && chkSV[9]->isChecked())
        chkSV[9]->setChecked(false);
    if (k == 12 || k == 13) {
        for (int i : {1, 2, 4, 5, 6, 7, 8, 10}) {
            chkSV[i]->setChecked(false);
            chkSV[i]->setEnabled(false);
        }
        chkLKU->setVisible(true);
        if (!umgestellt) {
            vb::MsgBox(U("Bitte beachten Sie bei DN mit freiem Dienstvertrag, dass die Höchstbemessung erhöht wird, wenn kein "
                         "UZ-Anspruch eingetragen ist."),
                       vb::vbExclamation);
            fokusNachKasten(txtVersicherungsnummer);
        }
    } else {
        chkLKU->setVisible(false);
    }
    if (k >= 12 && k <= 15)
        chkSteuern[1]->setChecked(false);
    chkSV[2]->setVisible(false);
    chkSV[2]->setEnabled(false);
    chkFerialpraktikant->setVisible(false);
    chkFerialpraktikant->setEnabled(false);
    if (k == 1 || k == 4 || k == 5 || k == 2 || k == 3 || k == 6 || k == 7) {
        chkSV[2]->setText(k == 1 || k == 4 || k == 5 ? QStringLiteral("Ferialang.") : QStringLiteral("Ferialarb."));
        for (QCheckBox* c : {chkSV[2], chkFerialpraktikant}) {
            c->setVisible(true);
            c->setEnabled(true);
        }
    }
    const int klasseVorher = DienstnehmerKlasse;
    BeschaeftigungsartEinordnen(k);
    if (SVGruppe == 0)
        for (int i = 0; i <= 9; ++i) {
            chkSV[i]->setChecked(false);
            chkSV[i]->setEnabled(false);
        }
    if (klasseVorher != 0 && klasseVorher != DienstnehmerKlasse) {
        const int zeile = gBetrieb == 0 ? 21 : gBetrieb;
        const QString einstellungen = size_t(zeile) < gFirmenEinstellungen.size() ? gFirmenEinstellungen[size_t(zeile)] : QString();
        for (int i = 0; i <= 2; ++i) {
            const bool faellig = einstellungen.mid(13 + i, 1) != QLatin1String("0");
            chkSteuern[3 + i]->setEnabled(faellig);
            chkSteuern[3 + i]->setChecked(faellig && !(k >= 12 && k <= 15));
        }
        chkSteuern[0]->setEnabled(true);
        chkSteuern[1]->setChecked(true);
        chkSteuern[1]->setEnabled(true);
        chkSteuern[2]->setEnabled(true);
        chkSteuern[7]->setEnabled(true);
        if (DienstnehmerKlasse == 5) {
            for (int i = 2; i <= 7; ++i) {
                chkSteuern[i]->setChecked(false);
                chkSteuern[i]->setEnabled(false);
            }
            chkSteuern[1]->setEnabled(false);
        } else if (DienstnehmerKlasse == 6) {
            for (int i = 0; i <= 2; ++i) {
                chkSteuern[i]->setChecked(false);
                chkSteuern[i]->setEnabled(false);
            }
        }
    }
    if (umgestellt) {
        BetriebsvorgabenAnwenden(0);
        vb::MsgBox(U("Überprüfen Sie nun bitte, ob die Einstellungen (insbesondere betreffend SV, Steuern und Ecard-Gebühren!) noch "
                     "alle zutreffen (einige Werte wurden automatisch verändert)!"),
                   vb::vbCritical);
        fokusNachKasten(txtVersicherungsnummer);
        BeschaeftigungsartGeladen = uint8_t(k);
    }
    chkSV[8]->setVisible(k == 2 || k == 6);
    abfertigungNeuVorschlagen();
    tabStammdaten->setCurrentIndex(kSV);
    VorgabenArt = uint8_t(k);
}

// ---- Entry, exit, re-entry, provision.

void frmStammdaten::eintrittBekommtFokus()
{
    if (BetriebBestaetigt == 0)
        betriebVerlassen();
    HilfetextAnzeigen(84, 0, 5);
    // Today is proposed into an empty field, never over a text the field does not take.
    const std::optional<QDate> eintritt = txtEintrittsdatum->TextDate();
    if (eintritt && !eintritt->isValid() && vb::Heute().year() == gAbrechnungsjahr)
        txtEintrittsdatum->setText(basLohn::DatumFormatieren(vb::Heute()));
}

void frmStammdaten::eintrittVerlassen()
{
    // The rules read the entry, the provision start and the kind: while one of their fields does
    // not take its text nothing is ticked, emptied or said.
    const std::optional<QDate> eintrag = txtEintrittsdatum->TextDate(), mvFeld = txtMitarbeitervorsorgebeitragAb->TextDate();
    const std::optional<bool> pflichtig = MVPflichtig();
    if (!eintrag || !mvFeld || !pflichtig)
        return;
    const QDate eintritt = *eintrag;
    if (EreignisseAktiv != 1 || !eintritt.isValid())
        return;
    // A date the window's check refused (its Validate) does not come here.
    if (chkWiedereintritt->isChecked() && LetzterAustritt.isValid() && eintritt <= LetzterAustritt)
        return;
    if (eintritt == EintrittGeladen)
        return;
    if (eintritt.year() > 2002 && *pflichtig) {
        if (!chkDV->isChecked())
            chkAbfertigungNeu->setChecked(true);
        if (WiedereintrittBegonnen) {
            if (DVAufrechtVorWiedereintritt)
                chkAbfertigungNeu->setChecked(AbfertigungNeuVorWiedereintritt);
            else if (!chkDV->isChecked())
                chkAbfertigungNeu->setChecked(true);
        }
    }
    const int zeilen = fgrUnterbrechungen->Rows();
    if (zeilen > 2 && !StammdatenRegeln::EintrittNachVorigemAustritt(eintritt, fgrUnterbrechungen->TextMatrix(zeilen - 2, 2)))
        return;
    const QDate mv = *mvFeld;
    if (mv.isValid() && eintritt > mv && chkAbfertigungNeu->isChecked())
        txtMitarbeitervorsorgebeitragAb->setText(chkDV->isChecked() && MVBeginnGespeichert.isValid()
                                                     ? basLohn::DatumFormatieren(MVBeginnGespeichert) : QString());
    if (EintrittGeladen.isValid() && !chkWiedereintritt->isChecked())
        vb::MsgBox(U("Bitte beachten Sie, dass Sie neue Beschäftigungen UNBEDINGT über \"Wiedereintritt\" erfassen müssen. Wenn Sie "
                     "dies nicht tun, gehen Ihnen wahrscheinlich Daten verloren."),
                   vb::vbCritical);
}

void frmStammdaten::austrittGeaendert()
{
    // An exit the field does not take ("5.3x") is no exit: the notice page and the re-entry box stay
    // as they were.
    const std::optional<QDate> datum = txtAustrittsdatum->TextDate();
    if (!datum)
        return;
    const QDate austritt = *datum;
    if (tabStammdaten->currentIndex() == kMeldungen && EreignisseAktiv == 1)
        tabKrk->setTabEnabled(1, !chkSV[10]->isChecked() && austritt.isValid() && austritt.year() >= gAbrechnungsjahr);
    chkWiedereintritt->setEnabled(austritt.isValid() && austritt.year() == gAbrechnungsjahr && WiedereintrittFreigabeGeladen);
    if (Feldwert::Text(txtAustrittsdatum)->isEmpty())
        tabKrk->setTabEnabled(1, false);
    MVBeginnVorgeschlagen = false;
}

void frmStammdaten::austrittVerlassen()
{
    if (fokusGingAn(cmdAbbrechen))
        return;
    const std::optional<QDate> datum = txtAustrittsdatum->TextDate();
    if (!datum)
        return;
    const QDate austritt = *datum;
    if (austritt.isValid() && austritt != AustrittBeimBetreten) {
        chkDV->setEnabled(true);
        chkWiedereintrittLoeschen->setEnabled(false);
    }
    QString meldung;
    if (!EcardGebuehrPruefen(meldung))
        vb::MsgBox(meldung, vb::vbInformation);
}

void frmStammdaten::wiedereintrittGeklickt(bool an)
{
    if (EreignisseAktiv == 0)
        return;
    if (!an) {
        vb::MsgBox(U("Der Wiedereintritt wird zurückgestellt. Rufen Sie den Dienstnehmer anschließend allenfalls neu auf!"),
                   vb::vbExclamation);
        NeuBeginnen();
        return;
    }
    // The re-entry empties the dates of the employment: not over a date the clerk typed and its field
    // refuses.
    if (!Feldwert::KlickPruefen(chkWiedereintritt, {txtEintrittsdatum, txtAustrittsdatum, txtMitarbeitervorsorgebeitragAb, txtBasisMV}))
        return;
    const int antwort = vb::MsgBox(
        U("Sind Sie sicher, dass Sie den Wiedereintritt des Dienstnehmers eingeben wollen? ACHTUNG! Abrechnungen aus dem "
          "vorhergehenden Dienstverhältnis können nach Eingabe des Wiedereintritts NICHT MEHR AUFGERUFEN UND ABGEÄNDERT werden!"),
        vb::vbYesNo | vb::vbDefaultButton2 | vb::vbCritical);
    if (antwort != vb::vbYes) {
        EreignisseAktiv = 0;
        chkWiedereintritt->setChecked(false);
        chkDV->setChecked(DVAufrechtGeladen == 1);
        chkDV->setEnabled(true);
        EreignisseAktiv = 1;
        return;
    }
    QApplication::processEvents();
    WiedereintrittBegonnen = true;
    DVAufrechtVorWiedereintritt = chkDV->isChecked();
    AbfertigungNeuVorWiedereintritt = chkAbfertigungNeu->isChecked();
    txtEintrittsdatum->setText(QString());
    txtAustrittsdatum->setText(QString());
    chkDV->setChecked(false);
    txtMitarbeitervorsorgebeitragAb->setText(QString());
    txtEintrittsdatum->setEnabled(true);
    EreignisseAktiv = 0;
    chkDV->setEnabled(false);
    EreignisseAktiv = 1;
    txtEintrittsdatum->setFocus();
}

void frmStammdaten::wiedereintrittLoeschenGeklickt(bool an)
{
    if (EreignisseAktiv == 0 || !an)
        return;
    // The previous employment's dates come back, greyed: not over a date the clerk typed.
    if (!Feldwert::KlickPruefen(chkWiedereintrittLoeschen, {txtEintrittsdatum, txtAustrittsdatum, txtBasisMV}))
        return;
    if (txtEintrittsdatum->isEnabled())
        txtEintrittsdatum->setFocus();
    const int antwort = vb::MsgBox(QStringLiteral("Sind Sie sicher, dass Sie einen Wiedereintritt des Dienstnehmers stornieren wollen?"),
                                   vb::vbYesNo | vb::vbDefaultButton2 | vb::vbCritical);
    if (antwort != vb::vbYes) {
        EreignisseAktiv = 0;
        chkWiedereintrittLoeschen->setChecked(false);
        EreignisseAktiv = 1;
        return;
    }
    chkWiedereintritt->setEnabled(false);
    chkWiedereintrittLoeschen->setEnabled(false);
    // The window writes the previous employment's dates itself: disabling the focused entry
    // date must not check them as if the user had typed them.
    EreignisseAktiv = 0;
    const int vorige = fgrUnterbrechungen->Rows() - 2;
    if (vorige >= 1) {
        BeschaeftigungNummerAktuell = uint8_t(vb::Val(fgrUnterbrechungen->TextMatrix(vorige, 0)));
        txtEintrittsdatum->setText(fgrUnterbrechungen->TextMatrix(vorige, 1));
        txtAustrittsdatum->setText(fgrUnterbrechungen->TextMatrix(vorige, 2));
        LetzterAustritt = QDate();
        txtEintrittsdatum->setEnabled(false);
        txtAustrittsdatum->setEnabled(false);
        chkDV->setChecked(vb::Val(fgrUnterbrechungen->TextMatrix(vorige, 4)) != 0);
        fgrUnterbrechungen->RemoveItem(fgrUnterbrechungen->Rows() - 1);
    }
    EreignisseAktiv = 1;
    vb::MsgBox(U("Ein- und Austrittsdatum wurden auf die vorhergehende Beschäftigung zurückgestellt. Überprüfen Sie die Stammdaten, "
                 "insbesondere auch die Eingaben unter 'Abfertigung Neu', (damit diese auf die vorhergehende Beschäftigung abgestimmt "
                 "sind) und drücken Sie anschließend die Schaltfläche 'Speichern'"),
               vb::vbExclamation);
    cmdOK->setFocus();
}

void frmStammdaten::dvGeklickt(bool an)
{
    // The employment greys its dates or the provision fund's base: not one the clerk typed and its
    // field refuses.
    if (EreignisseAktiv == 1 && !Feldwert::KlickPruefen(chkDV, {txtEintrittsdatum, txtAustrittsdatum, txtBasisMV}))
        return;
    if (an) {
        if (chkAbfertigungNeu->isChecked())
            txtBasisMV->setEnabled(true);
        txtEintrittsdatum->setEnabled(false);
        txtAustrittsdatum->setEnabled(false);
        chkDNNichtAnzeigen->setEnabled(true);
    } else {
        txtBasisMV->setEnabled(false);
        if (!chkWiedereintrittLoeschen->isChecked()) {
            txtEintrittsdatum->setEnabled(true);
            txtAustrittsdatum->setEnabled(true);
            txtBasisMV->setText(QString());
        }
        chkDNNichtAnzeigen->setChecked(false);
        chkDNNichtAnzeigen->setEnabled(false);
    }
}

void frmStammdaten::abfertigungNeuGeklickt(bool an)
{
    if (EreignisseAktiv == 1 && !Feldwert::KlickPruefen(chkAbfertigungNeu, {txtMitarbeitervorsorgebeitragAb, txtBasisMV}))
        return;
    txtMitarbeitervorsorgebeitragAb->setEnabled(an);
    if (an) {
        if (chkDV->isChecked())
            txtBasisMV->setEnabled(true);
    } else {
        txtMitarbeitervorsorgebeitragAb->setText(QString());
    }
}

// A new employee who enters after 2002 in an employment kind under the provision fund falls under
// the new severance scheme: the box starts ticked (unticked for a kind outside it), whichever way
// the entry date and the kind came into the window (typed, taken over with F8, chosen by mouse).
// Before the kind is chosen the entry date alone decides. A stored employee keeps his box.
void frmStammdaten::abfertigungNeuVorschlagen()
{
    if (Bearbeitungsmodus != 2 || chkDV->isChecked())
        return;
    // An entry or kind its field does not take proposes nothing: the box stays as it is.
    const std::optional<QDate> eintritt = txtEintrittsdatum->TextDate();
    const std::optional<int> art = txtBeschaeftigungsart->TextInt();
    const std::optional<bool> pflichtig = MVPflichtig();
    if (!eintritt || !art || !pflichtig)
        return;
    const int jahr = eintritt->isValid() ? eintritt->year() : gAbrechnungsjahr;
    chkAbfertigungNeu->setChecked(jahr > 2002 && (*art == 0 || *pflichtig));
}

bool frmStammdaten::MVBeginnPruefen()
{
    if (!chkAbfertigungNeu->isChecked())
        return true;
    if (chkDV->isChecked() && chkWiedereintritt->isChecked()) {
        txtMitarbeitervorsorgebeitragAb->setText(MVBeginnGespeichert.isValid() ? basLohn::DatumFormatieren(MVBeginnGespeichert) : QString());
        return true;
    }
    // Entry and start are compared only as their fields take them: a refused one is named.
    if (!Feldwert::Pruefen({txtEintrittsdatum, txtMitarbeitervorsorgebeitragAb}))
        return false;
    const QDate eintritt = *txtEintrittsdatum->TextDate();
    if (StammdatenRegeln::MVBeginnZulaessig(*txtMitarbeitervorsorgebeitragAb->TextDate(), eintritt))
        return true;
    vb::MsgBox(U("Sie haben ein unrichtiges MV-Datum eingegeben (bei Beginn der Mitarbeitervorsorge im Monat des Eintritts muss das "
                 "Datum mit dem Eintritt übereinstimmen)"),
               vb::vbCritical);
    txtMitarbeitervorsorgebeitragAb->setText(eintritt.isValid() ? basLohn::DatumFormatieren(eintritt) : QString());
    MVBeginnManuell = true;
    return false;
}

void frmStammdaten::mvBeginnVerlassen()
{
    // Nor is a start compared with an entry its field does not take.
    const std::optional<QDate> mv = txtMitarbeitervorsorgebeitragAb->TextDate();
    if (EreignisseAktiv != 1 || !mv || !mv->isValid() || !Feldwert::Angenommen(txtEintrittsdatum))
        return;
    if (MVBeginnPruefen())
        MVBeginnManuell = true;
    else if (tabStammdaten->currentIndex() == kSV)
        txtMitarbeitervorsorgebeitragAb->setFocus();
}

// ---- Pay basis.

void frmStammdaten::EingabeRahmenFreigeben()
{
    if (EreignisseAktiv == 0)
        return;
    // An entry or pay the field does not take (yet) leaves the frames as they are: "5.3x" is no
    // missing entry.
    const std::optional<double> gehalt = Feldwert::Betrag(txtGehalt), satz = Feldwert::Betrag(txtStundensatz);
    const std::optional<QDate> eintritt = txtEintrittsdatum->TextDate();
    const std::optional<int> art = ganzzahl(txtBeschaeftigungsart);
    if (!gehalt || !satz || !eintritt || !art)
        return;
    const bool komplett = StammdatenRegeln::EingabeKomplett(*eintritt, *gehalt, *satz);
    for (QWidget* w : {static_cast<QWidget*>(fraSV), static_cast<QWidget*>(fraSV2), static_cast<QWidget*>(fraBeschaeftigt),
                       static_cast<QWidget*>(cmdOK)})
        w->setEnabled(komplett);
    cmdOK->setFocusPolicy(komplett ? Qt::StrongFocus : Qt::NoFocus);
    if (*art == 21)
        fraSV->setEnabled(false);
}

void frmStammdaten::gehaltGeaendert()
{
    // A text the field does not take (a comma typed into the middle of "1.952") is no pay of 0:
    // nothing changes until the field is left, where the text is refused with its reason.
    const std::optional<double> gehalt = Feldwert::Betrag(txtGehalt);
    if (!gehalt)
        return;
    // Nor is an hourly rate the clerk typed and its field refused emptied by a salary.
    if (*gehalt > 0 && !Feldwert::Angenommen(txtStundensatz))
        return;
    if (*gehalt > 0) {
        txtStundensatz->setEnabled(false);
        txtStundensatz->setText(QString());
        reiterFreigeben(kSV, kBeschaeftigungsart, true);
    } else {
        txtStundensatz->setEnabled(true);
    }
    EingabeRahmenFreigeben();
}

void frmStammdaten::stundensatzGeaendert()
{
    const std::optional<double> satz = Feldwert::Betrag(txtStundensatz);
    if (!satz)
        return;
    if (*satz > 0)
        reiterFreigeben(kSV, kBeschaeftigungsart, true);
    EingabeRahmenFreigeben();
}

void frmStammdaten::stundenMonatlichVerlassen()
{
    if (Bearbeitungsmodus != 2 || DNBetrieb >= gGemeindeKontonummerUBahn.size() || gGemeindeKontonummerUBahn[DNBetrieb].isEmpty())
        return;
    if (const std::optional<double> stunden = txtStundenMonatlich->TextDbl())
        chkSteuern[6]->setChecked(StammdatenRegeln::UBahnPflichtig(*stunden));
}
