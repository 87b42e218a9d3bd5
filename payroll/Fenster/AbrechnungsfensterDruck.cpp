// The pay slip of the payroll run window and the page of stored runs: the live slip after every
// calculation and on paper in copies, the list of the month's stored runs with its filters, the
// reprint of a stored slip (one as a preview first, or all listed ones in their firms' copies,
// Esc stopping after the current employee), and the deletion of the loaded employee's stored run.
// The slip's lines and page are the modules Abrechnungszeilen and Lohnzettel; the list and the
// deletion GespeicherteAbrechnungen.
#include "payroll/Fenster/frmAbrechnung.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

template <typename T>
T ausIndex(const std::vector<T>& v, int n)
{
    return n >= 0 && n < int(v.size()) ? v[static_cast<size_t>(n)] : T{};
}

} // namespace

int frmAbrechnung::ZettelKopien(int betrieb)
{
    const bool da = betrieb >= 0 && betrieb < int(gFirmenEinstellungen.size());
    return AbrechnungSpeichern::Kopien(da ? gFirmenEinstellungen[static_cast<size_t>(betrieb)] : QString());
}

void frmAbrechnung::druckVerbinden()
{
    dru = findChild<Drucker*>(QStringLiteral("dru"));
    connect(findChild<QPushButton*>(QStringLiteral("cmdLesen")), &QPushButton::clicked, this, [this] { AbrechnungenLesen(); });
    connect(findChild<QCheckBox*>(QStringLiteral("chkAlphabetisch")), &QCheckBox::clicked, this, [this](bool an) {
        GespeicherteAbrechnungen::Sortieren(m_liste, an);
        listeZeigen();
    });
    for (const char* o : {"optNurLfd", "optNurSZ", "optSZundLfd"})
        connect(findChild<QRadioButton*>(U(o)), &QRadioButton::clicked, this, [this] { setzeAktiv(QStringLiteral("cmdLesen"), true); });
    connect(findChild<QComboBox*>(QStringLiteral("comDruckAngestellteArbeiter")), &QComboBox::activated, this,
            [this] { setzeAktiv(QStringLiteral("cmdLesen"), true); });
    for (OrvTextBox* f : {txtMonat, txtBetrieb})
        connect(f, &OrvTextBox::Change, this, [this] {
            // A month or firm the field does not take reads nothing: the button waits until it does.
            const std::optional<qint64> monat = Feldwert::Ganzzahl(txtMonat);
            setzeAktiv(QStringLiteral("cmdLesen"), monat && *monat > 0 && Feldwert::Angenommen(txtBetrieb));

        });
    connect(findChild<QRadioButton*>(U("optAlleMonateLöschen")), &QRadioButton::clicked, this, [this](bool an) {
        if (an)
            setzeAktiv(U("cmdLöschen"), true);
    });
    connect(findChild<QPushButton*>(U("cmdLöschen")), &QPushButton::clicked, this, [this] { cmdLoeschen_Click(); });
    connect(fgrVorgemerkt, &vb::FlexGrid::DblClick, this, [this] { fgrVorgemerkt_DblClick(); });
    connect(findChild<QPushButton*>(QStringLiteral("cmdGesamtdruck")), &QPushButton::clicked, this, [this] { cmdGesamtdruck_Click(); });
    // Page 5 reads the list itself when it shows none.
    connect(tabAbr, &QTabWidget::currentChanged, this, [this] {
        if (tabAbr->isVisible() && tabAbr->currentIndex() == 5 && w.mNachdruckModus == 0
            && fgrVorgemerkt->Rows() <= fgrVorgemerkt->FixedRows())
            AbrechnungenLesen();
    });
    // Esc while a stored slip is shown or the batch print runs.
    m_escNachdruck = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_escNachdruck->setContext(Qt::WindowShortcut);
    m_escNachdruck->setEnabled(false);
    connect(m_escNachdruck, &QShortcut::activated, this, [this] {
        if (w.mNachdruckModus == 2)
            m_druckAbbruch = 1;
        else if (w.mNachdruckModus == 1 && tabAbr->currentIndex() == 4)
            seiteWaehlen(5);
        else if (w.mNachdruckModus == 1) {
            neuBeginnen();
        }
    });
}

// ---- The live slip -------------------------------------------------------------------------

Lohnzettel::Seitenwerte frmAbrechnung::seitenwerte() const
{
    Lohnzettel::Seitenwerte s;
    const int betrieb = z.mBetrieb >= 0 && z.mBetrieb < kFirmenzeilen ? z.mBetrieb : 0;
    s.mDNNummer = z.mDNNummer;
    s.mMonat = z.mMonat;
    s.jahr = gAbrechnungsjahr;
    s.dnName = z.mDNNummer > 0 ? basStammdaten::DNNameMitTitel(z.mDNNummer, 37, false) : QString();
    s.mDNAnschrift = z.mAnschrift;
    s.firmenname = gFirmenname[betrieb];
    s.dvrNummer = gFirmaDVRNummer[betrieb];
    s.mLohnVorbezuege = z.mVorbezuegeLaufend;
    s.mLohnsteuerpflichtig = z.mLohnsteuerAbziehen;
    // The calculation's SV of running pay as it reduced the running tax base already leaves out
    // the share charged to the special payments' base (premium and holiday buy-out), so the
    // slip's separate deduction of that share (mSVMindertSZBemessung) stays 0.
    s.mSVLohnsteuermindernd = z.mSVLfdAnzeige;
    s.mSummeLohnsteuermindernd = z.mAbzugssumme;
    s.mFreiesFuenftelNachzahlung = z.mNachzahlungSteuerfrei;
    s.mFreiesFuenftelKE = z.mKESteuerfrei;
    s.mBezuegeFesterSteuersatz = z.mFesteSaetzeSumme;
    s.mAktuellesSechstel = z.mSechstel;
    s.mDGAnteilLfd = z.mDGKostenLfd;
    s.mDGAnteilSZ = z.mDGKostenSZ;
    s.freibetragSonstigeBezuege = gFreibetragSonstigeBezuege;
    s.beitragssatzMV = gBeitragssatz[405];
    s.chkUmfang = z.chkUmfang;
    s.chkMitteilenUrlaub = findChild<QCheckBox*>(QStringLiteral("chkMitteilenUrlaub"))->isChecked();
    s.chkMitteilen2Und3 = findChild<QCheckBox*>(QStringLiteral("chkMitteilen2Und3"))->isChecked();
    s.txtMitteilungenUrlaub = z.txtMitteilungenUrlaub;
    s.txtMitteilungenUebStdMehrarbeit = z.txtMitteilungenUebStdMehrarbeit;
    s.txtMitteilungenZeitausgleich = z.txtMitteilungenZeitausgleich;
    s.txtAlleDN = findChild<OrvTextBox*>(QStringLiteral("txtAlleDN"))->Text();
    return s;
}

void frmAbrechnung::AbrechnungDrucken(int modus)
{
    // A run with errors is only ever shown, never printed.
    bool vorschau = modus < 0;
    if (w.mSpeichernGesperrt == -1) {
        vorschau = true;
        cmdSpeichern->setEnabled(false);
    }
    const int kopien = modus < 0 ? 1 : std::max(1, modus);
    for (int k = 1; k <= kopien; ++k) {
        Abrechnungszeilen::Laufwerte lw = Abrechnungszeilen::AusZustand(z);
        lw.txtStundenlohn = findChild<OrvTextBox*>(QStringLiteral("txtStundenlohn"))->Text();
        const Abrechnungszeilen::Zeilentabelle t = Abrechnungszeilen::ZeilenBilden(z.Monat(), lw);
        m_lohnzettel = Lohnzettel::Zusammenstellen(z.Monat(), seitenwerte(), t);
        // The slip shows the previous pay and the annual sixth to the cent, and the run goes on with
        // them so: the stored account row carries the sixth as the slip shows it.
        z.mVorbezuegeLaufend = basLohn::Runden(z.mVorbezuegeLaufend);
        z.mSechstel = basLohn::Runden(z.mSechstel);
        // The store keeps the slip as drawn here, with its payout.
        z.mDruck = m_lohnzettel.druck;
        w.mBruttoGesamt = m_lohnzettel.mBruttoGesamt;
        if (auto* l = findChild<QLabel*>(QStringLiteral("lblNetto"))) {
            l->setText(m_lohnzettel.lblNetto);
            l->raise();
        }
        Lohnzettel::Druckoptionen o;
        o.vorschau = vorschau;
        o.erzwungeneVorschau = vorschau && modus >= 0;
        o.probeabrechnung = z.mProbeabrechnung != 0 && !AbrechnungsfensterRegeln::ProbeMitSpeichern(z);
        o.ecardGebuehr = !z.txtEcardGebuehren.isEmpty();
        o.nurSZ = z.chkUmfang;
        o.dnNummer = z.mDNNummer;
        o.monat = z.mMonat;
        o.jahr = gAbrechnungsjahr;
        o.titel = Lohnzettel::Auftragstitel(z.mDNNummer, m_lohnzettel.druck.mDruckKopf[1], z.mMonat, gAbrechnungsjahr, k);
        if (!dru || !Lohnzettel::AbrechnungstextDrucken(*dru, m_lohnzettel.druck, o) || vorschau)
            break;
    }
}

// ---- The list of stored runs ---------------------------------------------------------------

void frmAbrechnung::AbrechnungenLesen()
{
    // No list is read for a month or firm a field did not take: the field says why (unless the
    // action that brought the page here has named it already: one action, one box).
    for (OrvTextBox* f : {txtMonat, txtBetrieb})
        if (m_feldGenannt ? !Feldwert::Angenommen(f) : !Feldwert::Pruefen(f))
            return;
    GespeicherteAbrechnungen::Filter f;
    f.monat = int(Feldwert::Geprueft(Feldwert::Ganzzahl(txtMonat), txtMonat));
    f.betrieb = gBetrieb == 0 ? int(Feldwert::Geprueft(Feldwert::Ganzzahl(txtBetrieb), txtBetrieb)) : gBetrieb;
    // A reprint is of the month the list was read for, whatever the field shows by then.
    m_listeMonat = f.monat;
    f.umfang = findChild<QRadioButton*>(QStringLiteral("optNurSZ"))->isChecked()    ? GespeicherteAbrechnungen::NurSZ
               : findChild<QRadioButton*>(QStringLiteral("optNurLfd"))->isChecked() ? GespeicherteAbrechnungen::NurLfd
                                                                                   : GespeicherteAbrechnungen::SZundLfd;
    f.gruppe = findChild<QComboBox*>(QStringLiteral("comDruckAngestellteArbeiter"))->currentIndex();
    f.alphabetisch = findChild<QCheckBox*>(QStringLiteral("chkAlphabetisch"))->isChecked();
    setzeAktiv(QStringLiteral("cmdLesen"), false);
    m_liste.clear();
    basFehler::Abgesichert(QString(), [this, &f] {
        Datenbank db(gVerbindungOrdnerDB);
        m_liste = GespeicherteAbrechnungen::AbrechnungenLesen(db, f);
    });
    listeZeigen();
    fgrVorgemerkt->setFocus();
}

void frmAbrechnung::listeZeigen()
{
    basScrolllisten::ListeVorbereiten(fgrVorgemerkt, -1);
    for (const GespeicherteAbrechnungen::Listenzeile& z : m_liste) {
        fgrVorgemerkt->AddItem(z.Spalten().join(u'\t'));
        fgrVorgemerkt->setRowData(fgrVorgemerkt->Rows() - 1, z.dnNummer);
    }
    setzeAktiv(QStringLiteral("cmdGesamtdruck"), !m_liste.empty());
    basScrolllisten::ListeAbschliessen(fgrVorgemerkt, m_liste.empty() ? 0 : 1);
    if (!m_liste.empty())
        fgrVorgemerkt->Auswahl(1, fgrVorgemerkt->Cols() - 1, 1, 0);
}

// ---- Reprint -------------------------------------------------------------------------------

void frmAbrechnung::listenzeileWaehlen(int zeile)
{
    m_listeDNNummer = fgrVorgemerkt->RowData(zeile).toInt();
    // The grid shows the list's lines in their order, one per row below the heading.
    const int i = zeile - fgrVorgemerkt->FixedRows();
    const bool passt = i >= 0 && i < int(m_liste.size()) && m_liste[size_t(i)].dnNummer == m_listeDNNummer;
    m_listeBeschaeftigung = passt ? m_liste[size_t(i)].beschaeftigungNummer : 0;
}

void frmAbrechnung::fgrVorgemerkt_DblClick()
{
    if (fgrVorgemerkt->Rows() <= fgrVorgemerkt->FixedRows())
        return;
    // The stored slip is read for the month of the field: only one it took.
    if (!Feldwert::Pruefen(txtMonat))
        return;
    const int zeile = fgrVorgemerkt->Row();
    listenzeileWaehlen(zeile);
    if (m_listeDNNummer == 0)
        return;
    w.mNachdruckModus = 1;
    m_escNachdruck->setEnabled(true);
    GespeicherteAbrechnungDrucken(fgrVorgemerkt->TextMatrix(zeile, 2) == u"SZ" ? 1 : 0);
}

frmAbrechnung::Nachdruck frmAbrechnung::GespeicherteAbrechnungDrucken(int art, int kopie)
{
    QString text;
    basFehler::Abgesichert(QString(), [&] {
        Datenbank db(gVerbindungOrdnerDB);
        text = GespeicherteAbrechnungen::GespeicherterText(db, m_listeDNNummer, gAbrechnungsjahr, m_listeMonat,
                                                           art == 1,
                                                           m_listeBeschaeftigung > 0 ? m_listeBeschaeftigung
                                                                                     : ausIndex(gDNBeschaeftigungNummer, m_listeDNNummer));
    });
    m_gelesen.mDruckWerte = {};
    m_gelesen.mDruckKopf = {};
    if (!Abrechnungstext::InhaltLesen(text, m_gelesen))
        return Nachdruck::KeinText;
    if (w.mNachdruckModus != 1)
        return AbrechnungstextDrucken(false, kopie) ? Nachdruck::Gedruckt : Nachdruck::Abgelehnt;
    const bool gezeigt = AbrechnungstextDrucken(true);
    tabAbr->setTabEnabled(4, true);
    seiteWaehlen(4);
    cmdDrucken->setText(QStringLiteral("&Drucken"));
    cmdDrucken->setVisible(true);
    cmdDrucken->setEnabled(true);
    return gezeigt ? Nachdruck::Gedruckt : Nachdruck::Abgelehnt;
}

bool frmAbrechnung::AbrechnungstextDrucken(bool vorschau, int kopie)
{
    if (!dru)
        return false;
    const int monat = m_listeMonat;
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblNetto"))) {
        l->setText(m_gelesen.mDruckKopf[5] + u' ' + basLohn::BetragFormatieren(m_gelesen.mDruckWerte[9]));
        l->raise();
    }
    setzeSichtbar(QStringLiteral("picDruck"), true);
    Lohnzettel::Druckoptionen o;
    o.vorschau = vorschau;
    o.nachdruck = true;
    o.dnNummer = m_listeDNNummer;
    o.monat = monat;
    o.jahr = gAbrechnungsjahr;
    o.titel = Lohnzettel::Auftragstitel(m_listeDNNummer, m_gelesen.mDruckKopf[1], monat, gAbrechnungsjahr, kopie);
    return Lohnzettel::AbrechnungstextDrucken(*dru, m_gelesen, o);
}

void frmAbrechnung::nachdruckDrucken()
{
    AbrechnungstextDrucken(false);
    seiteWaehlen(5);
    tabAbr->setTabEnabled(4, false);
    w.mNachdruckModus = 0;
    m_escNachdruck->setEnabled(false);
}

void frmAbrechnung::gesamtdruckSperren(bool sperren)
{
    for (const char* s : {"cmdGesamtdruck", "fgrVorgemerkt", "optSZundLfd", "optNurSZ", "optNurLfd", "txtMonat"})
        setzeAktiv(U(s), !sperren);
    if (sperren)
        setzeAktiv(QStringLiteral("cmdLesen"), false);
    tabAbr->setTabEnabled(0, !sperren);
    if (sperren)
        tabAbr->setTabEnabled(4, false);
    if (const auto& h = GespeicherteAbrechnungen::Registrierte().hauptfensterFreigeben)
        h(!sperren);
}

void frmAbrechnung::cmdGesamtdruck_Click()
{
    const int zeilen = fgrVorgemerkt->Rows() - fgrVorgemerkt->FixedRows();
    if (zeilen <= 0)
        return;
    if (!Feldwert::Pruefen(txtMonat))
        return;
    gesamtdruckSperren(true);
    m_druckAbbruch = 0;
    m_escNachdruck->setEnabled(true);
    bool abgelehnt = false;
    for (int i = 1; i <= zeilen && !abgelehnt; ++i) {
        fgrVorgemerkt->setRow(i);
        listenzeileWaehlen(i);
        w.mNachdruckModus = 2;
        // Esc pressed meanwhile is taken here; no fixed waits: each slip is a job of its own.
        QApplication::processEvents();
        const int art = fgrVorgemerkt->TextMatrix(i, 2) == u"SZ" ? 1 : 0;
        const int kopien = ZettelKopien(ausIndex(gDNBetrieb, m_listeDNNummer));
        for (int k = 1; k <= kopien; ++k)
            if (GespeicherteAbrechnungDrucken(art, k) == Nachdruck::Abgelehnt) {
                // No printer: said once, then the batch stops.
                abgelehnt = true;
                break;
            }
        QApplication::processEvents();
        if (m_druckAbbruch)
            break;
    }
    w.mNachdruckModus = 0;
    m_druckAbbruch = 0;
    m_escNachdruck->setEnabled(false);
    gesamtdruckSperren(false);
    setzeAktiv(QStringLiteral("cmdLesen"), false);
}

// ---- Deleting a stored run -----------------------------------------------------------------

void frmAbrechnung::cmdLoeschen_Click()
{
    const bool alle = findChild<QRadioButton*>(U("optAlleMonateLöschen"))->isChecked();
    const QString name = txtZuname->Text();
    const QString frage = alle ? U("Sind Sie sicher, dass Sie  A L L E  Abrechnungen des Dienstnehmers ") + name + U(" LÖSCHEN wollen?")
                               : U("Sind Sie sicher, dass Sie die Abrechnung des Dienstnehmers ") + name + U(" aus Monat ")
                                     + QString::number(z.mMonat) + U(" LÖSCHEN wollen?");
    if (vb::MsgBox(frage, vb::vbYesNo + vb::vbCritical + vb::vbDefaultButton2) != vb::vbYes)
        return;
    auto* knopf = findChild<QPushButton*>(U("cmdLöschen"));
    knopf->setEnabled(false);
    const int bereit = z.mEreignisseAktiv;
    z.mEreignisseAktiv = 0;
    GespeicherteAbrechnungen::Loeschauftrag a;
    a.dnNummer = z.mDNNummer;
    a.jahr = gAbrechnungsjahr;
    a.monat = z.mMonat;
    a.alleMonate = alle;
    a.eintritt = z.mEintritt;
    a.beschaeftigungNummer = ausIndex(gDNBeschaeftigungNummer, z.mDNNummer);
    const bool geloescht = basFehler::Abgesichert(QString(), [&] {
        Datenbank db(gVerbindungOrdnerDB);
        GespeicherteAbrechnungen::AbrechnungLoeschen(db, a);
    });
    z.mEreignisseAktiv = bereit;
    if (!geloescht) {
        knopf->setEnabled(true);
        return;
    }
    if (z.mDNNummer >= 0 && z.mDNNummer < int(z.mAbgerechnet.size()))
        z.mAbgerechnet[static_cast<size_t>(z.mDNNummer)] = 0;
    vb::MsgBox(U("Daten wunschgemäß vom Lohnkonto entfernt. Beachten Sie die Hinweise betreffend die Korrektur der "
                 "lohnabhängigen Abgaben!"),
               vb::vbExclamation);
    neuBeginnen();
}
