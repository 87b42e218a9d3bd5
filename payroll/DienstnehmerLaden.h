#pragma once
// The employee load of the payroll run: the chosen employee's month taken into the run state in
// one pass, from the stored master data and payroll accounts, without a window. It refuses an
// employee who cannot be settled in the month, asks whether a settled month is settled anew or
// read back, and leaves the working values of the load for the rest of it (days, pay, rates,
// times and panels), which continues on the same connection through `Umgebung::fortsetzen`.
//
// The controls that are no fields of the state (enabling, the name field, the re-roll grid and
// its boxes, the cost-centre grid, the menu item) go through LohnlaufAnzeige, which the payroll
// window implements; messages go through its Meldung, which the window shows with vb::MsgBox.
// The load reads on one connection of its own, with a fixed number of statements whatever the
// number of months or pay lines, and writes nothing.
#include "payroll/Kostenstellen.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basLohnsteuerAufrollung.h"
#include "masterdata/StammdatenZeile.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class AbrechnungDienste;
class Datenbank;

// What the payroll window shows for the load besides the fields of the state.
class LohnlaufAnzeige {
public:
    virtual ~LohnlaufAnzeige() = default;
    // A message of the load (vb::MsgBox style); returns the answer.
    virtual int Meldung(const QString& text, int stil) = 0;
    virtual void DNListeFreigeben(bool an) = 0;              // fgrDN
    virtual void ZunameFreigeben(bool an) = 0;               // txtZuname
    virtual void ZunameSetzen(const QString& text) = 0;      // txtZuname's text
    virtual void ZunameFokus() = 0;                          // the focus into txtZuname
    virtual void AlleDNSetzen(const QString& text) = 0;      // txtAlleDN
    virtual void MonatsmenueFreigeben(bool an) = 0;          // "&Abrechnungsmonat, Jahr, Betrieb"
    virtual void DruckseiteFreigeben(bool an) = 0;           // page 5 "D&rucken" of tabAbr
    // lblMonat ("03/2010") and the caption of optMonatsabrechnungLöschen ("Monat 03").
    virtual void MonatAnzeigen(const QString& lblMonat, const QString& optMonatsabrechnungLoeschen) = 0;
    virtual void LoeschenFreigeben(bool an) = 0;             // cmdLöschen, optMonatsabrechnungLöschen
    virtual void AufrollungZeigen(const basLohnsteuerAufrollung::Aufrollgitter& gitter) = 0;  // fgrAufrollung
    virtual void AufrollgruendeZeigen(const basLohnsteuerAufrollung::Aufrollgruende& gruende) = 0;
    virtual void NurSZFreigeben(bool an) = 0;                // chkUmfang "nur SZ abrechnen"
    virtual void KostenstellenZeigen(const Kostenstellen::Raster& raster) = 0;  // fgrKostenstellen, row 1 selected
    // chkSVPar3Ziff15, txtPar3Abs15, txtTextEinbehalt(5), txtEinbehalte(5) disabled.
    virtual void Par3Abs15Sperren() = 0;
    virtual void MitteilenSetzen(bool urlaub, bool zweiUndDrei) = 0;  // chkMitteilenUrlaub, chkMitteilen2Und3

    // ---- The rest of the load (days, pay, rates, times, pages): controls by object name that
    // are no fields of the state. A window that shows nothing of them keeps the empty defaults.
    virtual void Freigeben(const QString& /*name*/, bool /*an*/) {}     // enabled / disabled
    virtual void Sichtbar(const QString& /*name*/, bool /*an*/) {}      // shown / hidden
    virtual void TextSetzen(const QString& /*name*/, const QString& /*text*/) {}  // text or caption
    virtual void KaestchenSetzen(const QString& /*name*/, bool /*an*/) {}  // a check box ticked
    virtual void SeiteFreigeben(int /*seite*/, bool /*an*/) {}          // a page of tabAbr
    virtual void SeiteWaehlen(int /*seite*/) {}                         // the page shown
    // The hours fields of page 0 by the kind of the month's SV group (all off for a run of
    // special payments only, `aus`), and the overtime fields (`freigeben`: an overtime base is
    // recorded). The defaults enable the controls by name; a window with its own enablers of
    // these fields calls them instead.
    virtual void StundenfelderFreigeben(const LohnlaufZustand& z, bool aus);
    virtual void UeberstundenfelderFreigeben(const LohnlaufZustand& z, bool freigeben);
    // The fields of the state shown in their controls (the pay-type grid included), then the
    // line sums and totals of the pay-type grid computed.
    virtual void ZustandZeigen() {}
    // The end of the load: the caption, the pay-type entry line shown with the current grid row,
    // and the focus into `fokus`, or into the pay-type grid (its click) when `lohnarten` is set.
    virtual void LadenAbschliessen(const QString& /*titel*/, const QString& /*fokus*/, bool /*lohnarten*/) {}
};

namespace DienstnehmerLaden {

enum class Ausgang {
    Geladen,      // the run state holds the employee's month
    Abgelehnt,    // he cannot be settled in the month: mDNNummer is 0
    Abgebrochen,  // a later re-roll, or Cancel to the already-settled question: mDNNummer kept
};

// The working values of the load, which pass from phase to phase and on to the rest of the load.
struct Ladewerte {
    StammdatenZeile stamm;        // the master-data row: the columns later phases read by name
    int KopfBetrieb = 0;          // the firm the caption names (21 for the whole enterprise)
    int TagEintritt = 0;
    int TagAustritt = 0;
    QDate MonatsBeginn, MonatsEnde, PeriodeBeginn, PeriodeEnde, AbrechnungsEnde;
    int Unterbrechung = 0;        // -1: the last period carries code 1
    int MVBasisTage = 0;
    double MVTagesbasis = 0;
    QStringList DiverseFelder;    // at least 11 items
    QStringList LohnartenFelder;  // at least 4 items
    std::array<QString, 3> SachbezugText{}, SachbezugPflichten{};
    std::array<double, 3> SachbezugBetrag{};
    std::array<double, 4> EinbehaltBetragDN{};
    std::array<QDate, 4> EinbehaltBisDN{};
    std::array<QString, 4> EinbehaltTextDN{};  // 2 and 3 only
    QString InfoText;
    QString EinstellungenLauf, EinstellungenGespeichert, BearbeitungsartGespeichert;
    int Bonusstufe = 0, Einstellung71 = 0;
    QDate Geburtstag60;
    std::array<std::array<double, 60>, 13> SatzVorjahr{};  // [month][own pay type]
    basLohnsteuerAufrollung::Aufrollgruende Aufrollgruende;
    bool AufrollgrundIrgendeiner = false;
    int AufrollungFolgemonat = 0;
    basLohnsteuerAufrollung::Aufrollgitter Aufrollgitter;
};

struct Ergebnis {
    Ausgang ausgang = Ausgang::Geladen;
    Ladewerte werte;
};

struct Umgebung {
    explicit Umgebung(LohnlaufAnzeige& a) : anzeige(a) {}
    LohnlaufAnzeige& anzeige;
    // The sick-note fees of the month by employee number, counted on the load's connection (the
    // run window's count); empty: not counted.
    std::function<std::vector<int>(Datenbank& db, int monat)> krankenscheingebuehrenZaehlen;
    // The month calculation's services, for the re-roll of a stored run read back (may be null:
    // then the re-roll is left to the window).
    AbrechnungDienste* dienste = nullptr;
    // The rest of the load (days, pay, rates, times, panels), run on the same connection after
    // the run switches; returns how it ended. Empty: the load ends after the switches.
    std::function<Ausgang(LohnlaufZustand&, Ladewerte&, Datenbank&)> fortsetzen;
};

// The payroll window calls it where the employee choice hands over (its double click on the
// list and its search), with its state and an implementation of LohnlaufAnzeige over its
// controls, inside its error guard (payroll/Fenster/AbrechnungsfensterLaden.cpp):
//
//     FensterAnzeige anzeige(fenster);                 // LohnlaufAnzeige, Meldung via vb::MsgBox
//     DienstnehmerLaden::Umgebung u(anzeige);
//     u.krankenscheingebuehrenZaehlen = <the window's count on a given connection>;
//     u.dienste = &fenster;                            // AbrechnungDienste, for a read-back re-roll
//     u.fortsetzen = <DienstnehmerLadenRest::Fortsetzen with the window's display and services>;
//     basFehler::Abgesichert(QString(), [&] { DienstnehmerLaden::Laden(fenster.z, u); });
//
// Loads employee z.mDNNummer for gAbrechnungsmonat of gAbrechnungsjahr from gVerbindungOrdnerDB.
// A database error clears the employee from the state, puts the window back into the
// no-employee state (list, name field, page 5, menu item enabled) and is thrown on as
// DatenbankFehler for the caller to tell once.
Ergebnis Laden(LohnlaufZustand& z, Umgebung& u);

// The month record cleared: every amount 0, every text empty, every date none.
void MonatLeeren(LohnlaufZustand& z, int monat);

// The settled-month question's four texts joined.
QString FrageBereitsAbgerechnet();

inline const QString MeldungVormonat = QStringLiteral("Dienstnehmer in einem der Vormonate ausgeschieden");
inline const QString MeldungSpaeterEingetreten = QStringLiteral("Dienstnehmer ist erst in einem späteren Monat eingetreten!");

} // namespace DienstnehmerLaden
