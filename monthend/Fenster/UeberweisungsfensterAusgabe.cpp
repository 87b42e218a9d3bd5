// The bank-transfer window's way to the payment-order file: the transfer list in the preview and
// on paper, the fields of the file (directory, name, issue and debit date), the run itself, and
// the cash list's print.
#include "monthend/Fenster/frmUeberweisung.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basEingabe.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/Ueberweisungsliste.h"
#include "monthend/Ueberweisungsvorgaben.h"
#include "monthend/Zahlungsauftrag.h"
#include "monthend/Zahlungslauf.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <optional>

using Zahlungsempfaenger::Liste;

namespace {

QString U(const char* t) { return QString::fromUtf8(t); }

const QString kAusgabeSchritt = U("Überweisungsdatei erstellen");

} // namespace

void frmUeberweisung::ausgabeVerbinden()
{
    connect(m_cmdListeDrucken, &QPushButton::clicked, this, &frmUeberweisung::listeDruckenKlick);
    connect(m_cmdAusgeben, &QPushButton::clicked, this, &frmUeberweisung::ausgeben);
    connect(m_cmdDrucken, &QPushButton::clicked, this, &frmUeberweisung::barlisteDrucken);
    connect(m_txtDateiname, &OrvTextBox::Change, this, [this] {
        // A name the field does not take enables and disables nothing: the print asks the field.
        if (!Feldwert::Angenommen(m_txtDateiname))
            return;
        const QString n = m_txtDateiname->txtText();
        m_cmdListeDrucken->setEnabled(n.size() > 2 && !n.endsWith(u'.'));
    });
    datumVerbinden(m_txtAusstellungsdatum, 13);
    datumVerbinden(m_txtAbbuchungsdatum, 9);
    connect(m_chkAbrechnungInEDIAusgeben, &QCheckBox::clicked, this, [this](bool an) {
        // The statements leave the firm unencrypted: the user is told before the file is made.
        if (an && m_fensterBereit)
            vb::MsgBox(U(Ueberweisungsvorgaben::kAbrechnungUnverschluesselt), vb::vbInformation);
    });
}

void frmUeberweisung::datumVerbinden(OrvTextBox* feld, int hinweis)
{
    connect(feld, &OrvTextBox::GotFocus, this, [this, feld, hinweis] {
        basEingabe::FeldMarkieren(feld->Text1());
        HinweisZeigen(hinweis);
    });
    connect(feld, &OrvTextBox::Validate, this, [feld](bool& abbrechen) {
        const std::optional<QString> text = Feldwert::Text(feld);
        if (!text)
            return;
        const int jahr = basLohn::JahrAusDatumstext(*text);
        if (jahr < gAbrechnungsjahr - 1 || jahr > gAbrechnungsjahr + 1) {
            feld->VerweigerungBegruenden(Ueberweisungsvorgaben::DatumsbereichText(gAbrechnungsjahr));
            abbrechen = true;
        }
    });
    Fensterpruefung::Datumsfeld(feld, false);
}

std::vector<Ueberweisungsliste::Zeile> frmUeberweisung::Listenzeilen() const
{
    std::vector<Ueberweisungsliste::Zeile> r;
    r.reserve(size_t(std::max(0, m_fgrUeberw->Rows() - 1)));
    for (int i = 1; i < m_fgrUeberw->Rows(); ++i) {
        Ueberweisungsliste::Zeile z;
        z.dnText = m_fgrUeberw->TextMatrix(i, 0);
        z.name = m_fgrUeberw->TextMatrix(i, 1);
        z.anschrift = m_fgrUeberw->TextMatrix(i, 2);
        z.betrag = m_fgrUeberw->TextMatrix(i, 3);
        z.zweck = m_fgrUeberw->TextMatrix(i, 4);
        z.mark = m_fgrUeberw->TextMatrix(i, 5);
        const int dn = m_fgrUeberw->RowData(i).toInt();
        z.blz = m_offen.blz(dn);
        z.kontonummer = m_offen.kontonummer(dn);
        r.push_back(z);
    }
    return r;
}

bool frmUeberweisung::kopfPruefen()
{
    return Feldwert::Pruefen({m_txtAusstellungsdatum, m_txtAbbuchungsdatum, m_txtVerwendungszweck, m_txtDateiname});
}

std::optional<Ueberweisungsliste::Kopf> frmUeberweisung::listenkopf() const
{
    const std::optional<QString> ausstellungsdatum = Feldwert::Text(m_txtAusstellungsdatum);
    const std::optional<QString> abbuchungsdatum = Feldwert::Text(m_txtAbbuchungsdatum);
    const std::optional<QString> dateiname = Feldwert::Text(m_txtDateiname);
    const std::optional<QString> verwendungszweck = Feldwert::Text(m_txtVerwendungszweck);
    if (!ausstellungsdatum || !abbuchungsdatum || !dateiname || !verwendungszweck)
        return std::nullopt;
    Ueberweisungsliste::Kopf k;
    k.bank = m_gewaehlteBank;
    k.ausstellungsdatum = *ausstellungsdatum;
    k.abbuchungsdatum = *abbuchungsdatum;
    k.dateiname = *dateiname;
    k.verwendungszweck = *verwendungszweck;
    k.firma = basSubAllg::BetriebIndex();
    return k;
}

std::optional<Druckstand::Stand> frmUeberweisung::druckstand(Druck d) const
{
    if (!m_verweigert.empty())
        return std::nullopt;
    if (d == Druck::Liste) {
        const std::optional<Ueberweisungsliste::Kopf> k = listenkopf();
        return k ? std::optional(Ueberweisungsliste::Stand(Listenzeilen(), *k)) : std::nullopt;
    }
    // The slips print no dates and no file name.
    const std::optional<QString> verwendungszweck = Feldwert::Text(m_txtVerwendungszweck);
    if (!verwendungszweck)
        return std::nullopt;
    Ueberweisungsliste::Kopf k;
    k.bank = m_gewaehlteBank;
    k.verwendungszweck = *verwendungszweck;
    return Ueberweisungsliste::Stand(Listenzeilen(), k, false);
}

bool frmUeberweisung::druckGilt(Druck d)
{
    const bool liste = d == Druck::Liste;
    if (liste ? !kopfPruefen() : !Feldwert::Pruefen(m_txtVerwendungszweck))
        return false;
    if (!zeilenPruefen(false))
        return false;
    const std::optional<Druckstand::Stand>& gedruckt = m_gedruckt[size_t(d)];
    const std::optional<Druckstand::Stand> jetzt = druckstand(d);
    if (!gedruckt || !jetzt)
        return false;
    const QStringList abweichungen = Druckstand::Abweichungen(*gedruckt, *jetzt);
    if (abweichungen.isEmpty())
        return true;
    vb::MsgBox(Ueberweisungsliste::NeuerDruckText(!liste, abweichungen), vb::vbExclamation, kAusgabeSchritt);
    return false;
}

bool frmUeberweisung::UeberweisungslisteDrucken(bool vorschau)
{
    // The list's head prints the dates, the purpose and the file name as the fields take them; a
    // field that does not take its text prints nothing (the callers have named it).
    const std::optional<Ueberweisungsliste::Kopf> k = listenkopf();
    if (!k)
        return false;
    basLohn::MauszeigerSetzen(11);
    double summe = 0;
    bool gedruckt = false;
    basFehler::Abgesichert(kAusgabeSchritt, [&] { gedruckt = Ueberweisungsliste::Drucken(*m_dru, vorschau, Listenzeilen(), *k, summe); });
    if (gedruckt)
        m_cmdListeDrucken->setEnabled(summe > 0);
    basLohn::MauszeigerSetzen(0);
    return gedruckt;
}

void frmUeberweisung::listeDruckenKlick()
{
    // Nothing is printed with a date or a name its field did not take: the field is named.
    if (!kopfPruefen() || !zeilenPruefen(false))
        return;
    // The file may be made once its list went to the printer (a bank "Ü" prints the list only).
    if (UeberweisungslisteDrucken(false) && m_gewaehlteBank.name != U("Ü")) {
        // The file carries what this print showed.
        m_gedruckt[size_t(Druck::Liste)] = druckstand(Druck::Liste);
        m_cmdAusgeben->setEnabled(true);
        m_chkAbrechnungInEDIAusgeben->setEnabled(true);
    }
}

void frmUeberweisung::ausgeben()
{
    // No file is written and no payment marked with a date, a purpose, a name or a directory its
    // field did not take (the file would carry another execution date than the one typed): the
    // field is named first. No payee is paid another amount than typed, nor left out without a word.
    // The histories are marked for the month the field names and the list was read for, and the
    // file carries what the list printed last showed (after a change it is printed again first).
    if (!monatPruefen(Liste::Ueberweisung)
        || !Feldwert::Pruefen({m_txtAusstellungsdatum, m_txtAbbuchungsdatum, m_txtVerwendungszweck, m_txtDateiname,
                               m_txtVerzeichnis, m_bankfelder[4]})
        || !zeilenPruefen(true) || !druckGilt(Druck::Liste))
        return;
    const std::optional<QDate> ausstellungsdatum = Feldwert::Datum(m_txtAusstellungsdatum);
    const std::optional<QDate> abbuchungsdatum = Feldwert::Datum(m_txtAbbuchungsdatum);
    const std::optional<QString> verwendungszweck = Feldwert::Text(m_txtVerwendungszweck);
    if (!ausstellungsdatum || !abbuchungsdatum || !verwendungszweck)
        return;
    const QString dateiname = m_txtDateiname->txtText();
    if (dateiname.contains(u'/') || dateiname.contains(u'\\')) {
        vb::MsgBox(U("Der Dateiname darf kein Verzeichnis enthalten. Wählen Sie das Verzeichnis mit \"Verzeichnis ändern\"."),
                   vb::vbCritical);
        m_txtDateiname->setFocus();
        return;
    }
    // The run closes the window: a bank line typed and not noted is asked about before it starts.
    if (!EingabeGehenLassen(SchliessenBeschreibung()))
        return;
    int16_t status = 0;
    QString zielpfad;
    uint8_t diskette = 0;
    // The payment run keeps an earlier file under a dated name beside the new one: the question says so.
    basHardwareinformationen::AusgabeVorbereiten(m_txtVerzeichnis->Text1(), dateiname, status, zielpfad, diskette,
                                                 &Dateiablage::BeiseiteNameVon);
    if (status == 71) {
        m_cmdLaufwerkVerzeichnis->setFocus();
        return;
    }
    if (status != 0)
        return;
    // The sender field of the bank line, when empty, shows the firm's name as a proposal.
    if (m_bankfelder[4]->txtText().isEmpty()) {
        m_bankfelder[4]->setText(gFirmenname[1].left(10));
        // The program's proposal, not the clerk's input: the close after the run asks nothing for it.
        EingabestandFesthalten();
    }

    Zahlungslauf::Auftrag a;
    for (const Ueberweisungsliste::Zeile& z : Listenzeilen())
        a.zeilen.push_back({0, z.dnText, z.name, z.anschrift, z.betrag, z.zweck, z.mark});
    for (int i = 1; i < m_fgrUeberw->Rows(); ++i)
        a.zeilen[size_t(i - 1)].dn = m_fgrUeberw->RowData(i).toInt();
    a.jahr = gAbrechnungsjahr;
    // The month the list and its open amounts were read for, whatever the month field shows now.
    a.monat = m_gelesenerMonat[size_t(Liste::Ueberweisung)];
    a.ausstellungsdatum = *ausstellungsdatum;
    a.abbuchungsdatum = *abbuchungsdatum;
    a.verwendungszweck = *verwendungszweck;
    a.bank = m_gewaehlteBank;
    a.mai2003 = m_chkVersion->isChecked();
    a.abrechnung = m_chkAbrechnungInEDIAusgeben->isChecked();
    a.optionen.nurSZ = m_chkNurSZ->isChecked();
    a.optionen.nurLaufend = m_chkAbrechnungen->isChecked();
    a.ordner = gOrdner;
    a.firma = basSubAllg::BetriebIndex();
    a.firmenname = Zahlungsauftrag::Firmenname(gBetrieb);
    a.zielpfad = zielpfad;
    // The target as the user agreed to replace it: a file another station writes after this
    // moment is not replaced.
    a.vorgefunden = Dateiablage::StandLesen(zielpfad);
    a.jetzt = vb::Jetzt();

    basLohn::MauszeigerSetzen(11);
    Zahlungslauf::Ergebnis erg;
    const bool ok = basFehler::Abgesichert(kAusgabeSchritt, [&] { erg = Zahlungslauf::Ausfuehren(a, m_offen); });
    if (!ok) {
        basLohn::MauszeigerSetzen(0);
        return;
    }
    Dateitag = erg.zaehler.tag;
    Dateizaehler = erg.zaehler.zaehler;
    DiversesFelder = erg.firmaDiverses.split(u'#').mid(0, 21);
    if (diskette == 1) {
        const QString ziel = m_txtVerzeichnis->txtText() + dateiname;
        if (!basHardwareinformationen::AufDisketteKopieren(zielpfad, ziel, int32_t(erg.laenge))) {
            basLohn::MauszeigerSetzen(0);
            return;
        }
    }
    basLohn::MauszeigerSetzen(0);
    // A plain success informs; payees left out of the file are a warning.
    vb::MsgBox(Zahlungslauf::Abschlussmeldung(erg), vb::vbExclamation);
    close();
}

void frmUeberweisung::barlisteDrucken()
{
    // The cash list is a part of the payout the window prepares: it goes to paper only while the
    // month it is read for and the payout's dates stand as their fields take them (a list printed
    // beside a refused month or date would be taken for the one typed).
    if (!Feldwert::Pruefen({m_txtMonat, m_txtAusstellungsdatum, m_txtAbbuchungsdatum}))
        return;
    frmDrucke::Textfeld titel{};
    titel[0] = Ueberweisungsliste::Bartitel(gAbrechnungsmonat, gAbrechnungsjahr);
    basFehler::Abgesichert(kAusgabeSchritt, [&] { frmDrucke::Scrollliste(*m_fgrBar, 3, titel, {}, 0, {}, {}, 0, 0); });
}
