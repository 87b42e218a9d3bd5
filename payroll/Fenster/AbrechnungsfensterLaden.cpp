// The employee load in the payroll run window: the load's phases on the window's state, its
// controls reached by name, and the pages filled from the state at the end.
#include "payroll/Fenster/AbrechnungsfensterLaden.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "Grundlagen/basLohn.h"
#include "payroll/AbrechnungMonatsdaten.h"
#include "payroll/BisherigeSonderzahlungen.h"
#include "payroll/DienstnehmerLadenRest.h"
#include "payroll/LohnlaufOrdner.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "accounts/Kilometergeld.h"
#include "payroll/Folgelohnarten.h"
#include "payroll/basSonderzahlungen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

} // namespace

// The window as the load sees it.
class AbrechnungsfensterAnzeige : public LohnlaufAnzeige {
public:
    explicit AbrechnungsfensterAnzeige(frmAbrechnung& f) : f(f) {}

    int Meldung(const QString& text, int stil) override { return vb::MsgBox(text, stil); }
    void DNListeFreigeben(bool an) override { f.fgrDN->setEnabled(an); }
    void ZunameFreigeben(bool an) override { f.txtZuname->setEnabled(an); }
    void ZunameSetzen(const QString& text) override { f.txtZuname->setText(text); }
    void ZunameFokus() override { f.txtZuname->setFocus(); }
    void AlleDNSetzen(const QString& text) override { TextSetzen(QStringLiteral("txtAlleDN"), text); }
    void MonatsmenueFreigeben(bool an) override
    {
        if (f.m_dienste.monatsmenueFreigeben) f.m_dienste.monatsmenueFreigeben(an);
    }
    void DruckseiteFreigeben(bool an) override { f.tabAbr->setTabEnabled(5, an); }
    void MonatAnzeigen(const QString& monat, const QString& loeschen) override
    {
        f.lblMonat->setText(monat);
        if (auto* o = f.findChild<QRadioButton*>(U("optMonatsabrechnungLöschen"))) o->setText(loeschen);
    }
    void LoeschenFreigeben(bool an) override
    {
        f.setzeAktiv(U("cmdLöschen"), an);
        f.setzeAktiv(U("optMonatsabrechnungLöschen"), an);
    }
    void AufrollungZeigen(const basLohnsteuerAufrollung::Aufrollgitter& g) override
    {
        AbrechnungsfensterLaden::AufrollungZeigen(f, g);
    }
    void AufrollgruendeZeigen(const basLohnsteuerAufrollung::Aufrollgruende& g) override
    {
        KaestchenSetzen(QStringLiteral("chkPendlerfreibetrag"), g.chkPendlerfreibetrag);
        KaestchenSetzen(QStringLiteral("chkFreibetragsbescheid"), g.chkFreibetragsbescheid);
        KaestchenSetzen(QStringLiteral("chkAlleinverdiener"), g.chkAlleinverdiener);
        KaestchenSetzen(QStringLiteral("chkKircheGewerkschaft"), g.chkKircheGewerkschaft);
        KaestchenSetzen(QStringLiteral("chkSchwankungen"), g.chkSchwankungen);
        KaestchenSetzen(QStringLiteral("chkLstNeuberechnungOhneStammdatenAenderungen"),
                        g.chkLstNeuberechnungOhneStammdatenAenderungen);
    }
    void NurSZFreigeben(bool an) override { f.setzeAktiv(QStringLiteral("chkUmfang"), an); }
    void KostenstellenZeigen(const Kostenstellen::Raster& r) override
    {
        std::vector<std::pair<QString, QString>> zeilen;
        for (const Kostenstellen::Zeile& z : r) zeilen.emplace_back(z.kostenstelle, z.prozent);
        f.kostenstellenZeigen(zeilen);
        f.w.mKostenstellenProzent = f.z.mKostenstellenProzent;
    }
    void Par3Abs15Sperren() override
    {
        f.setzeAktiv(QStringLiteral("chkSVPar3Ziff15"), false);
        f.setzeAktiv(QStringLiteral("txtPar3Abs15"), false);
        f.setzeAktiv(Arrayname(QStringLiteral("txtTextEinbehalt"), 5), false);
        f.setzeAktiv(Arrayname(QStringLiteral("txtEinbehalte"), 5), false);
    }
    void MitteilenSetzen(bool urlaub, bool zweiUndDrei) override
    {
        KaestchenSetzen(QStringLiteral("chkMitteilenUrlaub"), urlaub);
        KaestchenSetzen(QStringLiteral("chkMitteilen2Und3"), zweiUndDrei);
    }

    void Freigeben(const QString& name, bool an) override
    {
        if (QWidget* s = steuerelement(name)) s->setEnabled(an);
    }
    void Sichtbar(const QString& name, bool an) override
    {
        if (name == QLatin1String("fgrDN") && !an) {
            basScrolllisten::ListeVorbereiten(f.fgrDN, -1);
            f.fgrDN->setVisible(false);
            f.fraSeite1->update();
            return;
        }
        if (QWidget* s = steuerelement(name)) s->setVisible(an);
    }
    void TextSetzen(const QString& name, const QString& text) override
    {
        // The caption of a deduction is its field's own caption, which puts the colon itself.
        if (name.startsWith(QLatin1String("lblEinbehalte("))) {
            const QString feld = QStringLiteral("txtEinbehalte") + name.mid(13);
            if (auto* t = f.findChild<OrvTextBox*>(feld)) t->setCaption(text.endsWith(u':') ? text.chopped(1) : text);
            return;
        }
        QWidget* s = steuerelement(name);
        if (auto* t = qobject_cast<OrvTextBox*>(s))
            t->setText(text);
        else if (auto* l = qobject_cast<QLabel*>(s))
            l->setText(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(s))
            b->setText(text);
    }
    void KaestchenSetzen(const QString& name, bool an) override
    {
        if (auto* c = f.findChild<QCheckBox*>(name)) c->setChecked(an);
        if (name == QLatin1String("chkKircheGewerkschaft")) f.w.chkKircheGewerkschaft = an;
    }
    void SeiteFreigeben(int seite, bool an) override { f.tabAbr->setTabEnabled(seite, an); }
    void SeiteWaehlen(int seite) override
    {
        // The load chooses the page without the page change's checks: they would read the
        // fields into the state before the load has shown it.
        const QSignalBlocker b(f.tabAbr);
        f.tabAbr->setCurrentIndex(seite);
        f.m_seite = seite;
    }
    void ZustandZeigen() override
    {
        LohnlaufZustand& z = f.z;
        f.EingabenZeigen();
        for (int i = 0; i < 6; ++i)
            TextSetzen(Arrayname(QStringLiteral("txtTextEinbehalt"), i), z.txtTextEinbehalt[static_cast<std::size_t>(i)]);
        TextSetzen(Arrayname(QStringLiteral("txtSVEinbehalten"), 1), z.txtSVEinbehalten[1]);
        for (int j = 0; j < 3; ++j)
            TextSetzen(QStringLiteral("txtBetragSachbezug") + QString::number(j), z.txtBetragSachbezug[static_cast<std::size_t>(j)]);
        for (int r = 1; r <= 9; ++r) {
            const LohnartenZeile& l = z.fgrLohnarten[static_cast<std::size_t>(r)];
            const QString zellen[] = {l.Nummer, l.Bezeichnung, l.Menge, l.Satz, l.Betrag};
            for (int c = 0; c < 5; ++c) f.fgrLohnarten->setTextMatrix(r, c, zellen[c]);
        }
        f.fgrLohnarten->setRow(1);
        f.fgrLohnarten->setCol(0);
        f.fgrLohnarten->setColSel(f.fgrLohnarten->Cols() - 1);
        f.lohnartenSummen();
    }
    void LadenAbschliessen(const QString& titel, const QString& fokus, bool lohnarten) override
    {
        f.setWindowTitle(titel);
        f.lohnartenzeileZeigen();
        f.cmdAngestellte->setEnabled(false);
        f.cmdArbeiter->setEnabled(false);
        f.cmdDNNummer->setEnabled(false);
        f.namensfeldSperren();
        if (lohnarten)
            f.lohnartenEintreten();
        else
            f.fokus(fokus);
    }

private:
    // A control by name; a caption that its field carries itself has no control of its own and
    // follows the field.
    QWidget* steuerelement(const QString& name) const { return f.steuerelement(name); }

    frmAbrechnung& f;
};

void AbrechnungsfensterLaden::AufrollungZeigen(frmAbrechnung& f, const basLohnsteuerAufrollung::Aufrollgitter& g)
{
    auto* gitter = f.findChild<vb::FlexGrid*>(QStringLiteral("fgrAufrollung"));
    if (!gitter) return;
    basScrolllisten::ListeVorbereiten(gitter, -1);
    bool gefuellt = false;
    for (std::size_t r = 1; r < g.Zellen.size(); ++r)
        for (const QString& s : g.Zellen[r]) gefuellt = gefuellt || !s.isEmpty();
    // Up to 06/2008 the grid has the twelve month rows only.
    const std::size_t zeilen = f.z.mRegeln.AufrollungSummenzeile ? g.Zellen.size() : std::min<std::size_t>(13, g.Zellen.size());
    if (gefuellt)
        for (std::size_t r = 1; r < zeilen; ++r)
            gitter->AddItem(QStringList(g.Zellen[r].begin(), g.Zellen[r].end()).join(u'\t'));
    basScrolllisten::ListeAbschliessen(gitter, 1);
    if (auto* l = f.findChild<QLabel*>(QStringLiteral("lblLohnsteuerAufrollung"))) l->setText(g.lblLohnsteuerAufrollung);
}

void AbrechnungsfensterLaden::Laden(frmAbrechnung& f)
{
    LohnlaufZustand& z = f.z;
    // The state's fields start from what the reset window shows.
    LohnlaufEingaben leer;
    leer.mProbeabrechnung = z.mProbeabrechnung;
    leer.mEreignisseAktiv = z.mEreignisseAktiv;
    leer.mLadenLaeuft = z.mLadenLaeuft;
    leer.mZunameErsterFokus = z.mZunameErsterFokus;
    z.Eingaben() = leer;
    f.EingabenLesen();
    // The intake and the calculation read the open folder's catalogue and firm data.
    z.ordnerwerte = &LohnlaufOrdner::Geoeffnet();

    AbrechnungsfensterAnzeige anzeige(f);
    DienstnehmerLadenRest::Dienste dienste;
    dienste.uzwrAutomatisch = [&f](LohnlaufZustand&) { f.UZWRAutomatischAbrechnen(); };
    // The rates of follow-up pay types and mileage lines are decided where the entry decides them.
    dienste.folgelohnartSatz = [&f](int lohnart, double& satz) {
        if (lohnart > 0 && static_cast<std::size_t>(lohnart) < gLohnartFolgelohnarten.size())
            satz = Folgelohnarten::FolgelohnartSatzErmitteln(gLohnartFolgelohnarten[static_cast<std::size_t>(lohnart)], f.z);
    };
    dienste.kilometersatz = [](const QString& bezeichnung, double& satz, QString& satzText) {
        if (!Kilometergeld::Kilometerlohnart(bezeichnung))
            return false;
        const double anzeige = Kilometergeld::Anzeigesatz(bezeichnung, satz);
        const double rechnen = Kilometergeld::Rechensatz(bezeichnung, anzeige);
        if (rechnen == anzeige)
            return false;
        satz = rechnen;
        satzText = basLohn::BetragFormatieren(anzeige);
        return true;
    };
    dienste.bisherigeSZAnzeigen = [&f](LohnlaufZustand& zz) { f.BisherigeSZZeigen(BisherigeSonderzahlungen::BisherigeSZAnzeigen(zz)); };
    DienstnehmerLadenRest::Werte werte;
    DienstnehmerLaden::Umgebung u(anzeige);
    u.krankenscheingebuehrenZaehlen = [](Datenbank& db, int monat) {
        return AbrechnungMonatsdaten::KrankenscheingebuehrenZaehlen(db, monat);
    };
    u.dienste = &f;
    u.fortsetzen = [&](LohnlaufZustand& zz, DienstnehmerLaden::Ladewerte& w, Datenbank& db) {
        return DienstnehmerLadenRest::Fortsetzen(zz, w, db, anzeige, dienste, werte);
    };
    DienstnehmerLaden::Ausgang ausgang = DienstnehmerLaden::Ausgang::Abgelehnt;
    basFehler::Abgesichert(QString(), [&] { ausgang = DienstnehmerLaden::Laden(z, u).ausgang; });
    if (ausgang == DienstnehmerLaden::Ausgang::Geladen) {
        // What page "S&Z" opens by: the frames of holiday and notice compensation and of the legal
        // severance, for an exit in the run month that ends the employment (the load's severance
        // release: no interruption); and a run free to be stored until a check blocks it.
        f.w.mAustrittImMonat = z.mAbfertigungFreigegeben == 1 ? 1 : 0;
        f.w.mAbfertigungsanspruch = z.mAbfertigungFreigegeben == 1 ? 1 : 0;
        f.w.mSpeichernGesperrt = 0;
    }
    // The load set the period's rule set: the re-roll frame follows it. Refused or abandoned, no
    // employee is the window's (an abandoned load keeps his number): the window starts anew as
    // soon as the load returns (frmAbrechnung::DienstnehmerLaden).
    f.AufrollungsrahmenEinrichten();
    if (ausgang != DienstnehmerLaden::Ausgang::Geladen)
        z.mDNNummer = 0;
}

// ---- The pay-type grid after the load ----------------------------------------------------------

void frmAbrechnung::lohnartenSummen() { LohnartSummeBerechnen(); }

// The entry panel shows the grid's current row.
void frmAbrechnung::lohnartenzeileZeigen()
{
    setzeSichtbar(QStringLiteral("pic"), true);
    LohnartenzeileUebertragen(0, true);
}

void frmAbrechnung::lohnartenEintreten() { fgrLohnarten_Click(); }
