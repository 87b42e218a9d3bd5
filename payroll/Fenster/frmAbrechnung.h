#pragma once
// The payroll run window "Lohn-/Gehaltsabrechnung" for periods from July 2008: six pages, the pick
// list of employees with the month's settled marks, the field hints, the reset for the next
// employee and the page flow up to the result page. It shows and collects; the pick list, the
// checks of the page flow and the hint table are plain modules (AbrechnungsfensterRegeln,
// AbrechnungHinweise), the month's stored data AbrechnungMonatsdaten. Its values live in the run's
// state (LohnlaufZustand), which the calculation reads; the window implements AbrechnungDienste.
#include "Formulare/Eingabestand.h"
#include "Formulare/OrvFormular.h"
#include "Formulare/Satzfenster.h"
#include "payroll/AbrechnungDienste.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/GespeicherteAbrechnungen.h"
#include "payroll/Lohnzettel.h"

#include <functional>
#include <optional>

class Formularaufbau;
class OrvTextBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QShortcut;
class Drucker;
namespace vb { class FlexGrid; }

class frmAbrechnung : public OrvFormular, public AbrechnungDienste, public Satzfenster {
    Q_OBJECT
public:
    // What the window reaches of the main window: the enabling of "&Abrechnungsmonat, Jahr,
    // Betrieb" and the month change's refresh, which the window registers while it is open.
    struct Dienste {
        std::function<void(bool)> monatsmenueFreigeben;
        std::function<void(std::function<void(int16_t)>)> monatswechselAnmelden;
    };
    // The employee load: takes the employee of z.mDNNummer into the window (fields, pages, list
    // hidden) or refuses with its own message, setting z.mDNNummer back to 0. It is expected to set
    // mLadenLaeuft and mZunameErsterFokus to -1 while it runs, mLadenLaeuft back to 0 at its end.
    using Lader = std::function<void(frmAbrechnung&)>;
    static void DienstnehmerLadenSetzen(Lader lader);

    explicit frmAbrechnung(Dienste dienste = {}, QWidget* eltern = nullptr);
    ~frmAbrechnung() override;

protected:
    // The window of a period: `regeln` is the rule set it opens with (kept in z.mRegeln until a
    // load sets the rule set of the run's month); the window of the months up to June 2008 is
    // this window opened with Lohnlaufregeln::Bis062008.
    frmAbrechnung(Dienste dienste, const Lohnlaufregeln& regeln, QWidget* eltern);

public:

    uint8_t HilfeKapitel() const override;
    // The window opens at its smallest size, which fits the main window's area.
    QSize sizeHint() const override { return minimumSizeHint(); }
    uint8_t HilfeAbschnitt() const override { return m_hilfeAbschnitt; }
    uint8_t HilfeThema() const override { return m_hilfeThema; }

    // The run's state and the window's own values.
    LohnlaufZustand z;
    AbrechnungsfensterRegeln::Fensterwerte w;

    // The window's record: no run, a run loaded as the load left it, a loaded run the clerk changed
    // (a text typed, a box ticked, a refused text standing). Only the steps below change it: the
    // load, starting anew and discarding (which asks first where the run was changed); no focus
    // event does.
    enum class Satzstand { Leer, Geladen, Geaendert };
    Satzstand Stand() const;
    // The run is named by "Name / DN-Nr." (a number or a name found in the list); loaded is the
    // employee whose run the window holds, by his number.
    QList<QWidget*> Schluesselfelder() const override;
    QString GeladenerSchluessel() const override;

    // The reset for the next employee (pages 0 and 5, the list's frame, empty fields).
    void FormularZuruecksetzen() override;
    // The settled marks of `monat` (the month change calls it while the window is open).
    void AbgerechneteDN(int monat);
    // The pick list for a search text and kind (0 all, 1 clerks, 2 workers, 3 by number).
    void DienstnehmerlisteFuellen(QString suchtext, int art);
    // Enter in the name field: confirms the selected row, or reports a miss.
    void DienstnehmerSuchen();
    // Hands the employee of z.mDNNummer to the employee load.
    void DienstnehmerLaden();
    // The sick-note fees of the run's month, counted into z.mKrankenscheingebuehren.
    void KrankenscheingebuehrenZaehlen();
    // The hint `nummer` with its help topic (0: the page's default).
    void HilfetextAnzeigen(int nummer, uint8_t thema);
    // Controls <-> run state. EingabenLesen takes only texts the fields take: false when a field
    // refuses (its entry in the run keeps what was taken before).
    bool EingabenLesen();
    void EingabenZeigen();

    // AbrechnungDienste.
    int Meldung(const QString& text, int stil) override;
    bool EingabenUebernehmen() override;
    void UZWRAutomatischAbrechnen() override;
    void AbrechnungDrucken(int modus) override;
    void AbrechnungSpeichern() override;
    int DNBeschaeftigungsart(int dnNummer) const override;

    // Controls the rules and the tests reach.
    QTabWidget* tabAbr = nullptr;
    QGroupBox* fraSeite1 = nullptr;
    QGroupBox* fraDienstnehmer = nullptr;
    OrvTextBox* txtZuname = nullptr;
    QPushButton* cmdDNNummer = nullptr;
    QPushButton* cmdArbeiter = nullptr;
    QPushButton* cmdAngestellte = nullptr;
    QPushButton* cmdAndererDN = nullptr;
    QLabel* lblMonat = nullptr;
    QLabel* lblInfoSZ = nullptr;
    vb::FlexGrid* fgrDN = nullptr;
    vb::FlexGrid* fgrLohnarten = nullptr;
    vb::FlexGrid* fgrVorgemerkt = nullptr;
    QPushButton* cmdDrucken = nullptr;
    QPushButton* cmdSpeichern = nullptr;
    OrvTextBox* txtBetrieb = nullptr;
    QLabel* lblBetrieb = nullptr;
    OrvTextBox* txtMonat = nullptr;
    // Escape during the batch print ("Alle ausdrucken"): the print stops after the current slip.
    bool GesamtdruckAbbruch() const { return m_druckAbbruch != 0; }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The activation a box gives back returns the focus to where the window's step put it while
    // the box held the activation (a field named, a locked page's reason, a run discarded).
    void Aktiviert() override;
    void showEvent(QShowEvent* e) override;

private:
    void aufbauen();
    // The window's size for its largest page, after every part has built its controls; the help
    // pane placed for the size shown.
    void groesseBestimmen();
    void hilfeboxEinpassen();
    void listePlatzieren();
    void seiteDNBezug(Formularaufbau& a);
    void seiteSonstiges(Formularaufbau& a);
    void seiteSZ(Formularaufbau& a);
    void seiteAufrollung(Formularaufbau& a);
    void seiteAbrechnung(Formularaufbau& a);
    void seiteDrucken(Formularaufbau& a);
    void verbinden();
    void seiteGewechselt(int neu);
    void seitenwechsel(int neu, int vorher);
    // Whether every field of the window takes its text; else the first that does not is named
    // (once for an action: a page change that naming it brought names nothing more).
    bool felderPruefen();
    bool m_feldGenannt = false;
    void seiteWaehlen(int seite);
    void fokus(const QString& name);
    // ---- The record's steps.
    // Start anew: the window emptied, the pick list offered, the focus in the name field.
    void neuBeginnen();
    // Discard: true when the run may go ("danach" ends the question: what follows), after the
    // question where the clerk changed it; "Nein" keeps every text.
    bool laufVerwerfen(const QString& danach);
    // Esc, "A&nderer DN (ESC)" and a click into the name field of a loaded run: the run is
    // discarded (asked first where it was changed) and the window starts anew.
    void andererDienstnehmer();
    // The name field ready for a choice (a tab stop, the list buttons, the list filled) or kept
    // out of the focus chain while a run is loaded.
    void namensfeldVorbereiten();
    void namensfeldSperren();
    Eingabestand laufEingaben() const;
    bool m_laufGeladen = false;
    std::optional<Eingabestand> m_geladenerStand;
    // A click on a page the lock keeps: the reason, or the page where none is left.
    void gesperrteSeiteGeklickt(int seite);
    void zunameFokus();
    void zunameVerlassen(QWidget* neu);
    bool zunameTaste(int keyCode);
    QWidget* steuerelement(const QString& name) const;
    // True when `o` is `w` or one of its descendants (false without a `w`).
    static bool liegtIn(const QObject* o, const QWidget* w);
    void setzeAktiv(const QString& name, bool an);
    void setzeSichtbar(const QString& name, bool an);

    Dienste m_dienste;
    uint8_t m_hilfeAbschnitt = 0;
    uint8_t m_hilfeThema = 1;
    int m_seite = 0;
    bool m_gezeigt = false;

    // ---- Pay slip, reprint and the stored runs of the month (AbrechnungsfensterDruck.cpp) ----
    enum class Nachdruck { KeinText, Gedruckt, Abgelehnt };
    void druckVerbinden();
    Lohnzettel::Seitenwerte seitenwerte() const;
    void AbrechnungenLesen();
    void listeZeigen();
    void fgrVorgemerkt_DblClick();
    void cmdGesamtdruck_Click();
    void gesamtdruckSperren(bool sperren);
    Nachdruck GespeicherteAbrechnungDrucken(int art, int kopie = 1);
    bool AbrechnungstextDrucken(bool vorschau, int kopie = 1);
    void nachdruckDrucken();
    // The copies of a slip of firm `betrieb` (1 without a valid firm).
    static int ZettelKopien(int betrieb);
    void cmdLoeschen_Click();
    Drucker* dru = nullptr;
    QShortcut* m_escNachdruck = nullptr;
    Lohnzettel::Ergebnis m_lohnzettel;         // the live slip drawn last
    Abrechnungsdruck m_gelesen;                // the stored slip read last
    std::vector<GespeicherteAbrechnungen::Listenzeile> m_liste;
    int m_listeDNNummer = 0;                   // mListeDNNummer
    int m_listeBeschaeftigung = 0;             // the employment of the chosen line's slip (0: the current)
    int m_listeMonat = 0;                      // the month the list of stored slips was read for
    // Takes the employee and employment of line `zeile` of the list of stored runs.
    void listenzeileWaehlen(int zeile);
    int m_druckAbbruch = 0;                    // mDruckAbbruch
    // ---- Rare, special and termination payments, re-roll reasons ---------------------------
    //      (AbrechnungsfensterSonderzahlungen.cpp)
public:
    // Back pay and work abroad (art 0 the back pay, 1 and 2 the two work-abroad amounts): the kinds
    // of back pay, the wage-tax days abroad and the SV field of back pay.
    void NachzahlungFelderAnpassen(int art);
    // The selected kind of back pay: the insolvency SZ share or the SV field of back pay.
    void NachzahlungsartAnzeigen();
    // The earlier SV base of the month and its caption (the load opens it on a group change).
    void SVBemessungVorherFreigeben(bool an);
    // The pages 0, 1, 3 and 4 (locked while a UE or KE period is incomplete).
    void RegisterFreigeben(bool an);
    // The list of earlier special payments (rows of BisherigeSonderzahlungen, selected row 1).
    void BisherigeSZZeigen(const QStringList& zeilen);
    // The wage-tax re-roll for the checked reasons, into fgrAufrollung and its total.
    void LohnsteuerAufrollen();
    // The re-roll frame as the run's rule set has it: the print button and the sum row 13 only
    // where the period has the sum row (from 07/2008).
    void AufrollungsrahmenEinrichten();

private:
    void sonderzahlungenVerbinden();
    void entschaedigungGeaendert(bool urlaub);
    void datumVerlassen(bool urlaub, bool ende);
    void durchschnittsbezugEinsetzen(const QString& feld, int art);
    // The note of the automatic special payments (or the base and days of a proposal) as the run's
    // state has it.
    void automatischZeigen();
    void abfertigungBerechnen();
    // ---- The employee load, the keys, the cost-centre panel and the small handlers
    // (AbrechnungsfensterLaden.cpp, AbrechnungsfensterTasten.cpp, AbrechnungsfensterKostenstellen.cpp)
    friend struct AbrechnungsfensterLaden;
    friend class AbrechnungsfensterAnzeige;
    // The one connecting call of the constructor: the cost-centre panel built into its frame, its
    // handlers, and the handlers of the re-roll print and the two amount fields.
    void ladenUndTastenVerbinden();
    // The window's key handler after the name field's own keys: the keys of the focused control,
    // then the window-wide keys. True: the key is swallowed.
    bool abrechnungTaste(QObject* objekt, int keyCode);
    bool lohnartTaste(int& keyCode);
    void lohnartzeileVerlassen(int keyCode);
    void probeabrechnungUmschalten();
    void escapeTaste();
    void kostenstellenUmschalten();
    void KostenstellenAusblenden();
    void kostenstellenZeigen(const std::vector<std::pair<QString, QString>>& zeilen);
    void kostenstelleUebernehmen();
    void kostenstellenKnopf(bool nachNummer);
    void lstRollungDrucken();
    void tastenUndHandlerVerbinden();
    // The pay-type grid after the load: its line sums and total, the entry line shown with the
    // current row, the entry into the grid (its click).
    void lohnartenSummen();
    void lohnartenzeileZeigen();
    void lohnartenEintreten();
    vb::FlexGrid* fgrKostenstellen = nullptr;
    // ---- Pay entry of pages "&DN/Bezug" and "&Sonstiges": month pay, hours, pay-type lines,
    // deductions and messages (AbrechnungsfensterBezug.cpp; the rules in AbrechnungBezug and
    // Lohnartenzeilen) ----
    void bezugVerbinden();
    void bezugZuruecksetzen();
    void bezugLesen();
    void bezugZeigen();
    // An hour line's preview sum after a change of its count or rate.
    void StundenzeileBerechnen(OrvTextBox* anzahl, OrvTextBox* satz, QLabel* summe, bool schlechtwetter);
    // The hour lines by the month's SV group and employment kind; `aus` switches them off.
    void StundenfelderFreigeben(bool aus);
    // The overtime fields (both arguments come back as the rule leaves them).
    void UeberstundenfelderFreigeben(bool& freigeben, bool& aus);
    void StundensummenLeeren();
    // The overtime message of the pay slip (txtMitteilungenÜbStdMehrarbeit).
    void UeberstundenTextErstellen();
    // "nur SZ abrechnen" clicked or set.
    void chkUmfang_Click();
    // The pay-type panel's line sum and the transfer between the panel and the grid's rows
    // (richtung 0 load, 1 store and down, 2 store and up; ohneFokus leaves the focus alone).
    void LohnartSummeBerechnen();
    void LohnartenzeileUebertragen(int richtung, bool ohneFokus);
    void fgrLohnarten_Click();
    // The pick list of the firm's pay types (fgrLohnart, shown and hidden by F5 in txtLohnart):
    // filled when the name field gets the focus; a pick puts its number into txtLohnart.
    void lohnartenlisteFuellen();
    void LohnartAusListeUebernehmen();
    // The grid fgrLohnarten and the run state's rows z.fgrLohnarten, one into the other.
    void lohnartenLesen();
    void lohnartenZeigen();
    bool m_lohnartPanelFuellen = false;   // the panel is filled by the program: its handlers wait
    // ---- Storing the run: the two buttons of the result page, the message to all employees
    // and the emptying of a month (AbrechnungsfensterSpeichern.cpp).
public:
    void cmdDrucken_Click();
    void cmdSpeichern_Click();
    void MonatLeeren(uint8_t monat);

private:
    void speichernVerbinden();
    void speicherwerteLesen();
    bool laufSpeichern();
    void mitteilungAlleDNSpeichern();
};
