#include "masterdata/Fenster/frmZeiten.h"

#include "Steuerelemente/AusstehendePruefung.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/VerwerfenFrage.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Zeitenvorgaben.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "platform/Feldfalle.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <utility>

namespace {

bool teilVon(const QWidget* fokus, const QWidget* steuerelement)
{
    return fokus && steuerelement && (fokus == steuerelement || steuerelement->isAncestorOf(fokus));
}

} // namespace

frmZeiten::Uebersichten& frmZeiten::Dienste()
{
    static Uebersichten u;
    return u;
}

void frmZeiten::UebersichtenSetzen(Uebersichten u) { Dienste() = std::move(u); }

bool frmZeiten::Vorpruefung(QString& fehlermeldung)
{
    const QString rechte = gBenutzer >= 0 && gBenutzer < int16_t(gBenutzerEinstellungen.size())
                               ? gBenutzerEinstellungen[size_t(gBenutzer)] : QString();
    // The rights string's area flags: "0" is free, any other digit bars the area.
    const QString stelle = rechte.mid(1, 1);
    if (!stelle.isEmpty() && stelle.at(0).isDigit() && stelle != QLatin1String("0")) {
        fehlermeldung = QStringLiteral("Sie sind nicht berechtigt, Zeiten zu erfassen.");
        return false;
    }
    return true;
}

frmZeiten::frmZeiten(QWidget* eltern) : OrvFormular(eltern)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Formularaufbau a(this, QStringLiteral("frmZeiten"), QStringLiteral("Zeiten und Ansprüche"),
                     QStringLiteral("7380<10830<#8500<12000<#"));
    tabZeiten = a.Reiter(QStringLiteral("tabZeiten"), {}, true);
    seiteErfassen(a);
    seiteEinzelnerDN(a);
    seiteAlleDN(a);
    seiteKostentraeger(a);
    seiteVorgaben(a);
    seiteDatenuebernahme(a);
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    // The print control works unseen: the lists go straight to the printer.
    dru = new Drucker(this);
    dru->hide();
    setHochAlsUmschaltTab(true);
    setEnterAlsTab(true);
    qApp->installEventFilter(this);

    erfassenVerbinden();
    einzelnerDNVerbinden();
    vorgabenVerbinden();
    reiterVerbinden();
    // The entitlements' fields and settings are the input of "Ansprüche" the ways out ask about
    // (with the line, Stand()); the list beside them shows what is stored.
    laden();
    EingabeVerfolgen({findChild<QWidget*>(QStringLiteral("fraAnsprücheKrankheit")), findChild<QWidget*>(QStringLiteral("fraAnsprücheEinstellungen"))},
                     {fgrAnsprueche});
}

frmZeiten::~frmZeiten() { qApp->removeEventFilter(this); }

// ---- Loading

void frmZeiten::laden()
{
    mBereit = 0;
    // 1.
    mJahr = gAbrechnungsjahr;
    mMonat = uint8_t(gAbrechnungsmonat);
    uebersichtenVeraltet();
    txtMonat->setText(vb::Format(mMonat, QStringLiteral("00")));
    // 2. The month-end proposal: stored nothing, moves no focus while loading.
    const QString zeiten = Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), QStringLiteral("Lohn"), QStringLiteral("Zeiten"));
    chkTag->setChecked(zeiten.left(1) == QLatin1String("1"));
    tagUmschalten();
    // 3.
    lblJahr->setText(QString::number(mJahr));
    setWindowTitle(QStringLiteral("Zeiten und Ansprüche im Jahr %1 erfassen").arg(mJahr));
    // 5.
    tabZeiten->setCurrentIndex(0);
    tabDN->setCurrentIndex(0);
    tabAlle->setCurrentIndex(0);
    tabKostentraeger->setCurrentIndex(0);
    tabZeiten->setTabEnabled(1, false);
    tabDatenuebernahme->setCurrentIndex(0);
    // 6.
    mLohnartText = Zeitenerfassung::LohnartnamenBilden([](int nr) {
        return nr >= 0 && nr < kLohnartenAnzahl ? gLohnartBezeichnung[size_t(nr)] : QString();
    });
    // 7.
    const QString& e = gFirmenEinstellungen[basSubAllg::BetriebIndex()];
    chkNachNamenSortieren->setChecked(Zeitenvorgaben::An(e, Zeitenvorgaben::NachNamenSortieren));
    chkZeitausgleich->setChecked(Zeitenvorgaben::An(e, Zeitenvorgaben::Zeitausgleich));
    chkDatenuebernahmeJaNein->setChecked(Zeitenvorgaben::An(e, Zeitenvorgaben::Datenuebernahme));
    chkKostentraegerJaNein->setChecked(Zeitenvorgaben::An(e, Zeitenvorgaben::Kostentraeger));
    chkZeitenAusgeben->setChecked(Zeitenvorgaben::An(e, Zeitenvorgaben::ZeitenAusgeben));
    zeitenAusgebenZeigen();
    tabZeiten->setTabVisible(5, chkDatenuebernahmeJaNein->isChecked());
    // 8.
    optMonat->setText(QStringLiteral("Monat ") + vb::Format(mMonat, QStringLiteral("00")));
    optMonat->setChecked(true);
    optGanzesJahr->setText(QStringLiteral("ganzes Jahr %1").arg(mJahr));
    // 9.
    basFehler::Abgesichert(windowTitle(), [this] {
        Datenbank db(gVerbindungOrdnerDB);
        mStammwerte = Zeitenerfassung::StammwerteLesen(db);
    });
    if (mStammwerte.vorschlaege.empty()) {
        mStammwerte.vorschlaege.assign(Zeitenerfassung::kHoechsteDNNummer + 1, {});
        mStammwerte.kostentraeger.assign(Zeitenerfassung::kHoechsteDNNummer + 1, QString());
    }
    mKostentraeger = mStammwerte.kostentraeger;
    // 10.
    if (e.mid(Zeitenvorgaben::Stelle(Zeitenvorgaben::Kostentraeger) - 1, 1) == QLatin1String("0"))
        tabZeiten->setTabEnabled(3, false);
    // 11.
    txtVerzeichnis->setText(gVerzeichnisse[basHardwareinformationen::kVerzZeiten]);
    txtDateiname->setText(gDateinamen[basHardwareinformationen::kVerzZeiten]);
    // 12.
    kostentraegerLayout();
    zeilenfelderFreigeben(false);
    // 13. The field's first focus comes with the window's activation, which is no entry into it:
    // the no-employee state is set here.
    mBereit = 1;
    zuruecksetzen();
    txtDNNummer->setFocus();
    // The window's activation gives the focus back to the control that had it last.
    LetztesSteuerelement = txtDNNummer->Text1();
}

// ---- The next employee

void frmZeiten::zuruecksetzen()
{
    // 1., 2.
    mBereit = 0;
    fgrDN->show();
    fgrDN->raise();
    txtZeitenUebernehmen->setText(QString());
    tabZeiten->setTabEnabled(5, true);
    fraVorgaben->setEnabled(true);
    // 3.
    mDNNummer = 0;
    txtBeschaeftigungNummer->setText(QString());
    mKorrekturZeile = 0;
    fgrEingabe->setEnabled(false);
    HinweisZeigen(40);
    txtDNNummer->setText(QString());
    txtSpeichern->setEnabledFeld(false);
    lblInfo->setText(QString());
    fgrEingabe->setRows(1);
    fgrEingabe->setHighLight(0);
    fgrLohnarten->hide();
    // 4.
    cmdZeitenAusgeben->setEnabled(true);
    cmdJournalDrucken->setEnabled(false);
    zeileLeeren();
    mZeileAbgeschlossen = false;
    // 5.
    for (vb::FlexGrid* g : {fgrZ, fgrArbeitszeitenDN, fgrKrankheit, fgrU, fgrS, fgrAnsprueche})
        g->setRows(1);
    tabDN->setCurrentIndex(0);
    tabAlle->setCurrentIndex(0);
    for (OrvTextBox* f : {txtAnspruchAb, txtKrankheit, txtUnfall, txtArztBehoerden, txtTeilentgelt, txtUrlaub})
        f->setText(QString());
    // 6.
    tabZeiten->setTabEnabled(1, false);
    tabZeiten->setTabText(1, QStringLiteral("Einzelner DN"));
    // 7.
    optNichtLoeschen->setChecked(true);
    fraLoeschen->setEnabled(false);
    txtLoeschenVonZeile->setText(QString());
    txtLoeschenBisZeile->setText(QString());
    optAlleAufzeichnungenLoeschen->setEnabled(true);
    optMonatLoeschen->setEnabled(true);
    txtZeitenUebernehmen->setEnabledFeld(false);
    zeilenfelderFreigeben(false);
    // 8.
    mBereit = 1;
    dnFeldFokusSetzen();
    QString suchtext;
    basStammdaten::DNListeBeschaeftigungenFuellen(suchtext, fgrDN, 0, mMonat, 0, false, gBetrieb == 0);
    basEingabe::FeldMarkieren(txtDNNummer->Text1());
}

void frmZeiten::andererDienstnehmer()
{
    // Whatever a field of the line holds goes with it: the field left is not checked.
    const OrvTextBox::Abbruch abbruch;
    tabZeiten->setCurrentIndex(0);
    zuruecksetzen();
    txtDNNummer->setFocus();
    // The activation coming back (after a box) gives the focus to the employee field.
    LetztesSteuerelement = txtDNNummer->Text1();
    EingabestandFesthalten();
}

void frmZeiten::anderenDienstnehmerWaehlen()
{
    if (EingabeGehenLassen(QStringLiteral("einen anderen Dienstnehmer wählen")))
        andererDienstnehmer();
}

void frmZeiten::dnFeldFokusSetzen()
{
    // A loaded employee's number is no stop of Tab: its focus would drop nothing and show a number
    // the clerk could type over. A click into it asks for the next employee (the event filter).
    const Qt::FocusPolicy p = mDNNummer > 0 ? Qt::NoFocus : Qt::StrongFocus;
    txtDNNummer->setFocusPolicy(p);
    txtDNNummer->Text1()->setFocusPolicy(p);
}

QStringList frmZeiten::zeilenwerte() const
{
    QStringList w;
    // A field the clerk is typing into, whose check has not run yet, is not read (the check may
    // still refuse its text): it stands for a text typed, unlike any the line began with.
    for (const OrvTextBox* f : {txtLohnart, txtMenge, txtKostentraeger, txtVonTag, txtBisTag}) {
        if (AusstehendePruefung::Ausstehend(f))
            w << QStringLiteral("\u2026");
        else
            w << Feldwert::Text(f).value_or(QStringLiteral("\u2260"));
    }
    w << (chkUebernehmen->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    return w;
}

void frmZeiten::zeileMerken() { mZeileBegonnen = zeilenwerte(); }

bool frmZeiten::zeileGetippt() const
{
    if (mDNNummer <= 0)
        return false;
    for (const OrvTextBox* f : {txtVonTag, txtBisTag, txtLohnart, txtMenge, txtKostentraeger})
        if (!Feldwert::Angenommen(f))
            return true;
    const QStringList jetzt = zeilenwerte();
    if (jetzt.size() != mZeileBegonnen.size())
        return false;
    // A new line is typed once it has a pay type, a quantity or a cost unit: the days alone are
    // what the window proposes and completes on leaving. A stored line under correction is
    // changed by any of its fields.
    const int bis = mKorrekturZeile > 0 ? int(jetzt.size()) : 3;
    for (int i = 0; i < bis; ++i)
        if (jetzt[i] != mZeileBegonnen[i])
            return true;
    return false;
}

frmZeiten::Satzstand frmZeiten::Stand() const
{
    if (mDNNummer <= 0)
        return Satzstand::Leer;
    return zeileGetippt() ? Satzstand::Geaendert : Satzstand::Geladen;
}

QList<QWidget*> frmZeiten::Schluesselfelder() const { return {txtDNNummer}; }

QString frmZeiten::GeladenerSchluessel() const { return mDNNummer > 0 ? QString::number(mDNNummer) : QString(); }

QString frmZeiten::zeileBeschreibung() const
{
    const QString zeile = mKorrekturZeile > 0 ? QStringLiteral("Die Korrektur der Zeile %1").arg(mKorrekturZeile)
                                              : QStringLiteral("Die eingegebene Zeile");
    return QStringLiteral("%1 des Dienstnehmers %2 ist noch nicht gespeichert.").arg(zeile, basStammdaten::DNNummerUndName(mDNNummer));
}

QWidget* frmZeiten::verweigerteZeilenfeld() const
{
    for (OrvTextBox* f : {txtMonat, txtVonTag, txtBisTag, txtLohnart, txtMenge, txtKostentraeger})
        if (!Feldwert::Angenommen(f))
            return f;
    return nullptr;
}

bool frmZeiten::zeileVerwerfen(const QString& danach)
{
    if (Stand() != Satzstand::Geaendert)
        return true;
    return Feldwert::VerwerfenFragen(zeileBeschreibung() + QStringLiteral(" Wollen Sie sie verwerfen und %1?").arg(danach),
                                     verweigerteZeilenfeld(), windowTitle());
}

bool frmZeiten::EingabeGeaendert() const
{
    return (!mNurAnsprueche && Stand() == Satzstand::Geaendert) || OrvFormular::EingabeGeaendert();
}

QString frmZeiten::EingabeBeschreibung() const
{
    if (!mNurAnsprueche && Stand() == Satzstand::Geaendert)
        return zeileBeschreibung();
    return QStringLiteral("Die Ansprüche des Dienstnehmers %1 sind noch nicht gespeichert.").arg(basStammdaten::DNNummerUndName(mDNNummer));
}

QString frmZeiten::SchliessenBeschreibung() const { return QStringLiteral("die Zeiten und Ansprüche schließen"); }

QWidget* frmZeiten::EingabeVerweigertesFeld() const
{
    if (!mNurAnsprueche && Stand() == Satzstand::Geaendert)
        return verweigerteZeilenfeld();
    return OrvFormular::EingabeVerweigertesFeld();
}

bool frmZeiten::DienstnehmerAusListe(bool aktion)
{
    // The employee's lines are those of the month the field shows: while it refuses its text, no
    // employee is loaded. The clerk's request names the field each time; a focus move names it
    // once for its text, so that Tab and clicks through the window bring no box after box.
    if (fgrDN->Rows() > 1 && fgrDN->Row() >= 1 && !Feldwert::Angenommen(txtMonat)) {
        // The field's message names its text and why: the same message, the same text.
        const QString text = Feldwert::Meldung(txtMonat);
        if (aktion || mMonatGenannt != text) {
            mMonatGenannt = text;
            Feldwert::Pruefen(txtMonat);
        }
        return false;
    }
    if (fgrDN->Rows() > 1 && fgrDN->Row() >= 1) {
        mDNNummer = int16_t(fgrDN->RowData(fgrDN->Row()).toInt());
        const QString besch = fgrDN->TextMatrix(fgrDN->Row(), 2);
        txtBeschaeftigungNummer->setText(besch.left(std::max<qsizetype>(0, besch.indexOf(QStringLiteral(" (")))));
    }
    if (mDNNummer > 0)
        DienstnehmerLaden(true);
    return true;
}

void frmZeiten::DienstnehmerLaden(bool interaktiv)
{
    // 1.
    if (mDNNummer <= 0) {
        basEingabe::FokusOhneAuswahl(txtDNNummer);
        return;
    }
    // 2.
    const Feldfalle::GanzerSatz laden("the times window loads an employee");
    mBereit = 0;
    uebersichtenVeraltet();
    // The employment the chosen row wrote into its field, which the clerk cannot type into: it
    // holds a number (none: the first).
    mBeschaeftigungNummer = uint8_t(Feldwert::Geprueft(Feldwert::Ganzzahl(txtBeschaeftigungNummer), txtBeschaeftigungNummer));

    tabZeiten->setTabEnabled(5, false);
    // 3.
    basStammdaten::DNDatenEntpacken(mDNNummer);
    mDNEinstellungen = gDNAllgemein.section(u'#', 0, 0);
    mEintrittsdatum = {};
    mAustrittsdatum = {};
    basStammdaten::UnterbrechungenZerlegen(mDNNummer, gDNUnterbrechungen, mBeschaeftigungNummer, mEintrittsdatum,
                                           mAustrittsdatum);
    txtBeschaeftigungNummer->setText(QString::number(mBeschaeftigungNummer));
    mKrankheitKalenderjahr = basLohn::SchalterAnStelle(mDNEinstellungen, 70) != 0;
    mUrlaubKalenderjahr = basLohn::SchalterAnStelle(mDNEinstellungen, 71) != 0;
    // 4., 5.
    QString meldung = Zeitenerfassung::ArtPruefen(mDNEinstellungen);
    if (meldung.isEmpty() && interaktiv
        && !Zeitenerfassung::BeschaeftigungImMonat(mEintrittsdatum, mAustrittsdatum, mJahr, mMonat))
        meldung = Zeitenerfassung::kAusserhalbBeschaeftigung;
    if (!meldung.isEmpty()) {
        vb::MsgBox(meldung, vb::vbCritical | vb::vbOKOnly);
        mDNNummer = 0;
        mBereit = 1;
        txtDNNummer->setText(QString());
        QString suchtext;
        basStammdaten::DNListeBeschaeftigungenFuellen(suchtext, fgrDN, 0, mMonat, 0, false, gBetrieb == 0);
        if (interaktiv) {
            // Nothing of the employee stays (nor of one loaded before, for a month changed): the
            // window starts anew at once, whenever the box gives its focus back.
            zuruecksetzen();
            txtDNNummer->setFocus();
        }
        return;
    }
    // 6.
    mLohnartenliste = Zeitenerfassung::LohnartenlisteBilden(mStammwerte.vorschlaege[size_t(mDNNummer)], mLohnartText,
                                                            gDNSVGruppe[size_t(mDNNummer)]);
    basScrolllisten::ListeVorbereiten(fgrLohnarten, -1);
    for (const QString& z : mLohnartenliste.zeilen)
        fgrLohnarten->AddItem(z);
    basScrolllisten::ListeAbschliessen(fgrLohnarten, 1);
    lblInfo->setText(mLohnartenliste.hinweise);
    // 7.
    txtDNNummer->setText(basStammdaten::DNNummerUndName(mDNNummer));
    // 8.
    const Ansprueche::Optionen o = Ansprueche::OptionenAus(mDNEinstellungen);
    (o.krankheitKalenderjahr ? optKalenderjahr : optArbeitsjahr)->setChecked(true);
    (o.urlaubKalenderjahr ? optUrlaubNachKalenderjahr : optUrlaubNachArbeitsjahr)->setChecked(true);
    (o.urlaubInStunden ? optUrlaubInStunden : optUrlaubInTagen)->setChecked(true);
    chkAnspruch->setChecked(o.anspruch);
    chkNurArbeitstage->setChecked(o.nurArbeitstage);
    // 9.
    monatEinlesen();
    cmdJournalDrucken->setEnabled(true);
    tabZeiten->setTabEnabled(1, true);
    tabZeiten->setTabText(1, txtDNNummer->txtText().left(12));
    // 10.
    if (interaktiv) {
        fgrDN->setRows(1);
        fgrDN->hide();
    }
    // 11.
    anspruecheLaden();
    mLetztesAnspruchsjahr = mAustrittsdatum.isValid() ? int16_t(mAustrittsdatum.year()) : gProgrammjahr;
    // 12.
    mBereit = 1;
    dnFeldFokusSetzen();
    if (interaktiv)
        txtVonTag->setFocus();
}

void frmZeiten::dnFeldVerlassen()
{
    QWidget* neu = QApplication::focusWidget();
    // A focus that went to another window (or to none, the window closing) takes no employee and
    // is not taken back: the clerk's keys go where he sent them.
    if (!mBereit || !neu || !isAncestorOf(neu))
        return;
    // 1.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDNNummer, fgrDN, txtZeitenUebernehmen, txtMonat, chkTag, fgrEingabe})
        if (teilVon(neu, w)) {
            cmdZeitenAusgeben->setEnabled(false);
            return;
        }
    // 2.
    if (teilVon(neu, cmdZeitenAusgeben) || teilVon(neu, tabZeiten->tabBar()) || mDNNummer > 0)
        return;
    // 3.
    fraVorgaben->setEnabled(false);
    cmdZeitenAusgeben->setEnabled(false);
    if (tabZeiten->currentIndex() == 0) {
        // After the box that named the month the focus stays there: the clerk's correction must
        // not land in the employee number.
        if (DienstnehmerAusListe(false) && mDNNummer <= 0)
            basEingabe::FokusOhneAuswahl(txtDNNummer);
    }
}

void frmZeiten::monatVerlassen()
{
    // A month the field or the window's check refuses (above 12, a key it does not take) stays as
    // typed and never becomes the window's month: every action that stores a line names the field
    // until it is mended.
    const auto wert = Feldwert::Ganzzahl(txtMonat);
    if (!wert || *wert < 1 || *wert > 12)
        return;
    const int monat = int(*wert);
    const bool geaendert = monat != mMonat;
    mMonat = uint8_t(monat);
    optMonat->setText(QStringLiteral("Monat ") + vb::Format(mMonat, QStringLiteral("00")));
    optMonat->setChecked(true);
    tabDN->setCurrentIndex(0);
    fgrS->setRows(1);
    uebersichtenVeraltet();
    // The grid must show the month that saves and deletes act on: the chosen employee is loaded
    // again for the new month, with his checks.
    if (geaendert && mDNNummer > 0)
        DienstnehmerLaden(true);
}

// ---- Keys

bool frmZeiten::tasteFeld(QWidget* fokus, int code, bool umschalt)
{
    if (umschalt)
        return false;
    const bool navigation = code == vb::vbKeyUp || code == vb::vbKeyDown || code == vb::vbKeyPageUp || code == vb::vbKeyPageDown;
    auto liste = [&](vb::FlexGrid* grid, QWidget* davor) {
        if (code == vb::vbKeyUp && grid->Row() <= 1) {
            davor->setFocus();
            return true;
        }
        int k = code;
        basScrolllisten::TastenNavigation(grid, k);
        return true;
    };
    if (teilVon(fokus, txtDNNummer)) {
        if (navigation)
            return liste(fgrDN, txtMonat);
        if (code == vb::vbKeyReturn) {
            DienstnehmerAusListe();
            return true;
        }
    } else if (teilVon(fokus, txtVonTag)) {
        // Up on the first line goes back to the choice of the employee, after the question about
        // a line typed or corrected.
        if (code == vb::vbKeyUp && fgrEingabe->Row() <= 1 && mDNNummer > 0) {
            anderenDienstnehmerWaehlen();
            return true;
        }
        if (navigation)
            return liste(fgrEingabe, txtDNNummer);
    } else if (teilVon(fokus, txtLohnart)) {
        if (navigation)
            return liste(fgrLohnarten, txtBisTag);
        if (code == vb::vbKeyReturn) {
            lohnartAusListe();
            return true;
        }
    } else if (teilVon(fokus, txtSpeichern)) {
        if (code == vb::vbKeyReturn) {
            mEnterInSpeichern = true;
            eingabeAbschliessen();
            mEnterInSpeichern = false;
            return true;
        }
    } else if (teilVon(fokus, txtMenge)) {
        // Enter goes no further from a quantity of nought; one the field refuses moves on as typed.
        if (code == vb::vbKeyReturn && Feldwert::Betrag(txtMenge) == 0.0)
            return true;
    }
    return false;
}

bool frmZeiten::eventFilter(QObject* objekt, QEvent* e)
{
    // A click into the employee field of a loaded employee starts anew (its label says so) after
    // the question about a line typed or corrected: the step runs on the click, not on the focus
    // it would bring.
    if (e->type() == QEvent::MouseButtonPress && mBereit && mDNNummer > 0 && objekt->isWidgetType()
        && teilVon(static_cast<QWidget*>(objekt), txtDNNummer) && txtDNNummer->isEnabled()) {
        anderenDienstnehmerWaehlen();
        return true;
    }
    if (e->type() == QEvent::FocusIn && mBereit) {
        // Buttons and boxes show their hint on entry.
        const std::pair<QWidget*, uint8_t> hinweise[] = {{cmdOKLoeschen, 13}, {chkZeitausgleich, 65}, {chkSummen, 0},
                                                         {cmdAnspruecheSpeichern, 0}, {optMonat, 20}, {optGanzesJahr, 20}};
        for (const auto& [w, nummer] : hinweise)
            if (objekt == w)
                HinweisZeigen(nummer);
        // The cost-unit and import pages' fields, by name.
        static const std::pair<const char*, uint8_t> namen[] = {
            {"cmdKostenträger", 9},         {"cmdKostenträgerJournal", 10}, {"cmdKostenträgerLöschen", 11},
            {"txtDienstnehmerJournal", 31}, {"txtDienstnehmerSummen", 32},  {"txtJournalVonMonat", 33},
            {"txtJournalBisMonat", 33},     {"txtKostenträgerBezeichnung", 34}, {"txtKostenträgerJournal", 35},
            {"txtKostenträgerSummen", 36},  {"txtLohnartJournal", 37},      {"txtKostenträgerEingabe", 59},
            {"txtMonatDatenübernahme", 61}, {"fgrFremddatei", 63},          {"fgrDatenübernahme", 63}};
        const auto nummerVon = [this](QWidget* w) -> int {
            for (QWidget* p = w; p && p != this; p = p->parentWidget())
                for (const auto& [name, nummer] : namen)
                    if (p->objectName() == QString::fromUtf8(name))
                        return nummer;
            return -1;
        };
        if (auto* w = qobject_cast<QWidget*>(objekt); w && isAncestorOf(w))
            if (const int nummer = nummerVon(w); nummer >= 0)
                HinweisZeigen(uint8_t(nummer));
    }
    if (e->type() == QEvent::KeyPress && objekt->isWidgetType() && isAncestorOf(static_cast<QWidget*>(objekt))) {
        auto* k = static_cast<QKeyEvent*>(e);
        QWidget* fokus = QApplication::focusWidget();
        const int code = vb::KeyCodeAusTaste(k);
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (tasteFeld(fokus, code, k->modifiers().testFlag(Qt::ShiftModifier)))
                return true;
            if (code == vb::vbKeyEscape) {
                auto* bezeichnung = findChild<QWidget*>(QStringLiteral("txtKostenträgerBezeichnung"));
                if (teilVon(fokus, bezeichnung)) {
                    if (auto* eingabe = findChild<QWidget*>(QStringLiteral("txtKostenträgerEingabe")))
                        eingabe->setFocus();
                    return true;
                }
                // Back to the employee field: the employee and any line are dropped, as the label
                // says; entitlements typed and not stored are asked about first.
                if (!(tabZeiten->currentIndex() == 0 && teilVon(fokus, txtDNNummer))) {
                    mNurAnsprueche = true;
                    const bool gehen = EingabeGehenLassen(QStringLiteral("einen anderen Dienstnehmer wählen"));
                    mNurAnsprueche = false;
                    if (gehen)
                        andererDienstnehmer();
                }
                return true;
            }
            if (code == vb::vbKeyF1 + 3) {  // F4
                close();
                return true;
            }
        }
    }
    return OrvFormular::eventFilter(objekt, e);
}

// ---- Closing

void frmZeiten::closeEvent(QCloseEvent* e)
{
    // F4, the close box and the program's end asked before a typed line or entitlements went
    // (the form base's question, before this).
    const auto slot = basHardwareinformationen::kVerzZeiten;
    if (txtVerzeichnis->txtText() != gVerzeichnisse[slot] || txtDateiname->txtText() != gDateinamen[slot]) {
        gVerzeichnisse[slot] = txtVerzeichnis->txtText();
        if (txtDateiname->txtText().size() > 3)
            gDateinamen[slot] = txtDateiname->txtText();
        basFehler::Abgesichert(windowTitle(), [] { basHardwareinformationen::EinstellungenSpeichern(); });
    }
    OrvFormular::closeEvent(e);
}
