// The list of the program's windows. Here the layers meet: a window's factory gives it what it
// needs from the layers above the one it lives in, so that the window itself includes none of them.
//
// A new window adds one line (the window's name, the factory, the pre-check where the window has
// one). A name with an umlaut is registered in the spelling of its class ("frmUeberweisung"): the
// manager compares names without regard to the spelling of umlauts, so the menu's "frmÜberweisung"
// opens the same window, and the window still carries the system's name as its objectName. E.g.
//   Fensterverwaltung::Registrieren(QStringLiteral("frmStammdaten"), [] { return new frmStammdaten; },
//                                   [](QWidget* w, QString& t) { return static_cast<frmStammdaten*>(w)->VorFormLoad(t); });
#include "app/Fensterliste.h"
#include "Steuerelemente/OrvTextBox.h"
#include "accounts/Fenster/frmDZLohnbest.h"
#include "accounts/Fenster/frmLohnkonto.h"
#include "admin/Fenster/frmDatenSichern.h"
#include "admin/Fenster/frmDatenverarbeiter.h"
#include "admin/Fenster/frmOrdner.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/frmStaatentabelle.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/MonatJahrBetrieb.h"
#include "app/basOrdnerOeffnen.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "app/frmMonatJahrBetrieb.h"
#include "app/frmNotizen.h"
#include "app/frmOriginalKopie.h"
#include "app/frmVerzeichnis.h"
#include "help/Fenster/frmAuswahlInternet.h"
#include "help/Fenster/frmGrafik.h"
#include "help/Fenster/frmProgrammbeschreibung.h"
#include "help/Fenster/frmTelefon.h"
#include "help/Programmbeschreibung.h"
#include "lists/Fenster/frmDatenExportierenOrvPexa.h"
#include "lists/Fenster/frmListen.h"
#include "masterdata/Ansprueche.h"
#include "masterdata/Fenster/frmArbeitsstaetteBearbeiten.h"
#include "masterdata/Fenster/frmArbeitsstaetten.h"
#include "masterdata/Fenster/frmFirmenstammdaten.h"
#include "masterdata/Fenster/frmLohnarten.h"
#include "masterdata/Fenster/frmStammdaten.h"
#include "masterdata/Fenster/frmStammdatenNeu.h"
#include "masterdata/Fenster/frmZeiten.h"
#include "masterdata/Zeitenvorgaben.h"
#include "monthend/Fenster/frmBruttoNettolisten.h"
#include "monthend/Fenster/frmDienstgeberabgabeerklaerung.h"
#include "monthend/Fenster/frmFinanzOnline.h"
#include "monthend/Fenster/frmGemeinde.h"
#include "monthend/Fenster/frmKommunalsteuererklaerungenSammeln.h"
#include "monthend/Fenster/frmFinanzamt.h"
#include "monthend/Fenster/frmBemessungenFinanzamt.h"
#include "monthend/Fenster/frmBemessungenGemeinde.h"
#include "monthend/Fenster/frmBemessungenKrK.h"
#include "monthend/Fenster/frmGewerkschaftBRU.h"
#include "monthend/Fenster/frmBuchungsbeleg.h"
#include "monthend/Fenster/frmZahlbetraege.h"
#include "monthend/Fenster/frmUeberweisung.h"
#include "payroll/Fenster/AbrechnungsfensterLaden.h"
#include "payroll/Fenster/frmKostenRechnen.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "payroll/Fenster/frmAbrechnung_Bis_06_2008.h"
#include "payroll/Fenster/frmNettoBrutto.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "print/Fenster/frmDrucke.h"
#include "socialinsurance/Fenster/frmALVAuswertung.h"
#include "socialinsurance/Fenster/frmArbeitsUndEntgeltbestaetigung.h"
#include "socialinsurance/Fenster/frmArbeitsbescheinigungen.h"
#include "socialinsurance/Fenster/frmAvisoMeldungen.h"
#include "socialinsurance/Fenster/frmAvisomeldungenBearbeiten.h"
#include "socialinsurance/Fenster/frmBeitragsnachweis.h"
#include "socialinsurance/Fenster/frmKrankenkasse.h"
#include "socialinsurance/Fenster/frmKrankenscheine.h"
#include "yearend/Fenster/frmBGNundLohnzettel.h"
#include "yearend/Fenster/frmJahressummen.h"
#include "yearend/Fenster/frmLohnkontendruck.h"
#include "yearend/Fenster/frmLohnzettel.h"

#include <QMdiArea>
#include <QMetaObject>
#include <QToolBar>

namespace {

// What the folder window reaches of the main window.
OrdnerfensterDienste ordnerfensterDienste()
{
    using namespace Hauptmenue;
    OrdnerfensterDienste d;
    // While it is open it behaves like a dialog: the menus and the toolbar are off.
    d.hauptfensterSperren = [] {
        Zustand z = MenuesFreigebenZustand(false);
        for (int i = Ablage::Anmeldung; i <= Ablage::Beenden; ++i)
            z.eintraege[{kAblage, i}].aktiviert = false;
        for (int platz = Werkzeugleiste::Anmelden; platz <= Werkzeugleiste::Programmbeschreibung; ++platz)
            z.eintraege[{kTlb, platz}].aktiviert = false;
        ZustandAnwenden(z);
    };
    // "&Anmeldung" comes back with the rest: toolbar place 1, which repeats it, must reach the
    // login again after "&Bedienung sperren".
    d.hauptfensterFreigeben = [](bool eingeschraenkt) {
        Zustand z;
        for (int i = Ablage::Anmeldung; i <= Ablage::Beenden; ++i)
            z.eintraege[{kAblage, i}].aktiviert = !(eingeschraenkt && i >= Ablage::OrdnerDruckerDaten && i <= Ablage::Datenverarbeiter);
        for (int platz = Werkzeugleiste::Anmelden; platz <= Werkzeugleiste::Programmbeschreibung; ++platz)
            z.eintraege[{kTlb, platz}].aktiviert = true;
        ZustandAnwenden(z);
    };
    d.ordnerOeffnen = [] { basOrdnerOeffnen::OrdnerNeuOeffnenOderBeenden(); };
    d.nachAnmeldung = [] {
        Zustand frei = BedienungGesperrtZustand();
        for (auto& [schl, z] : frei.eintraege)
            z.aktiviert = true;
        ZustandAnwenden(frei);
        basHardwareinformationen::LaufwerkeErmitteln(1);
        basStart::HauptfensterAnpassen();
        if (Haken().hintergrundbild)
            Haken().hintergrundbild();
    };
    d.hintergrundbild = [] {
        basHardwareinformationen::LaufwerkeErmitteln(1);
        if (Haken().hintergrundbild)
            Haken().hintergrundbild();
    };
    d.programmBeenden = [] {
        if (Haken().beenden)
            Haken().beenden();
    };
    d.programmEndet = [] { return !frmInhalt::instanz() || frmInhalt::instanz()->Endet(); };
    d.andereStationenImVerzeichnis = [](const QString& verzeichnis) {
        return int(basSubAllg::AndereStationenImVerzeichnis(verzeichnis));
    };
    d.angemeldeteImOrdner = [] { return int(basSubAllg::AngemeldeteImOrdner()); };
    d.andereStationenImOrdner = [](int16_t ordner) { return int(basSubAllg::AndereStationenImOrdner(ordner)); };
    d.verzeichnisAnlegen = [](const QString& verzeichnis) { return basStart::VerzeichnisAnlegen(verzeichnis, 0); };
    // The folder list prints as every list grid does, through the print layer's status window.
    d.listeDrucken = [](vb::FlexGrid* grid, const QStringList& optionen) {
        if (grid)
            frmDrucke::ScrolllisteNeu(*grid, optionen);
    };
    return d;
}

// What the company window reaches of the main window.
FirmenfensterDienste firmenfensterDienste()
{
    FirmenfensterDienste d;
    // A cancelled new company: the toolbar's firm field shows company 1, the background is redrawn.
    d.betriebZurueckgesetzt = [] {
        if (QMdiArea* bereich = Fensterverwaltung::Hauptbereich())
            if (auto* leiste = bereich->window()->findChild<QToolBar*>())
                if (auto* betrieb = leiste->findChild<OrvTextBox*>(QStringLiteral("txtBetrieb")))
                    betrieb->setText(QStringLiteral("1"));
        if (Hauptmenue::Haken().hintergrundbild)
            Hauptmenue::Haken().hintergrundbild();
    };
    // The saved name shows in the caption and under "Name:" of the background at once.
    d.gespeichert = [] {
        basStart::HauptfensterAnpassen();
        if (Hauptmenue::Haken().hintergrundbild)
            Hauptmenue::Haken().hintergrundbild();
    };
    return d;
}

} // namespace

void FensterRegistrieren()
{
    using Fensterverwaltung::Registrieren;

    // "&Hilfe" → "&Programmbeschreibung" (toolbar place 11), the figure window of the help texts
    // and "&Orv-Telefonnummer und E-Mail-Adresse". The help's services (F10 and the figure look-up
    // of every window) reach the browser and the figure window through the window manager.
    Registrieren(QStringLiteral("frmProgrammbeschreibung"), [] { return new frmProgrammbeschreibung; });
    Registrieren(QStringLiteral("frmGrafik"), [] { return new frmGrafik; });
    Registrieren(QStringLiteral("frmTelefon"), [] { return new frmTelefon; });
    Programmbeschreibung::FensterdiensteSetzen({
        [] { return Fensterverwaltung::Laden(QStringLiteral("frmProgrammbeschreibung")) != nullptr; },
        [] { Fensterverwaltung::Entladen(QStringLiteral("frmProgrammbeschreibung")); },
        [](int32_t nummer, const QImage& bild) {
            if (auto* g = qobject_cast<frmGrafik*>(Fensterverwaltung::Zeigen(QStringLiteral("frmGrafik"))))
                g->Zeigen(nummer, bild);
        },
        [] { Fensterverwaltung::Entladen(QStringLiteral("frmGrafik")); },
    });

    // "&Hilfe" → "&Orv-Lohn-Update (Uploads / Downloads)" (open mode 1) and "&Gesetze, Krankenkassen,
    // Behörden, Kammern" (open mode 2). The update layout is refused while the operation is locked.
    // A fetched backup reopens the folder; a fetch is refused while other stations work in it.
    Registrieren(QStringLiteral("frmAuswahlInternet"),
                 [] {
                     InternetfensterDienste d;
                     d.ordnerNeuOeffnen = [] { basOrdnerOeffnen::OrdnerNeuOeffnenOderBeenden(); };
                     d.andereStationenImOrdner = [](int16_t ordner) { return int(basSubAllg::AndereStationenImOrdner(ordner)); };
                     return new frmAuswahlInternet(std::move(d));
                 },
                 &frmAuswahlInternet::Vorpruefung);

    // "&Sonstiges" → "&Notizen zur Lohnverrechnung".
    Registrieren(QStringLiteral("frmNotizen"), [] { return new frmNotizen; });
    // "&Sonstiges" → "Netto- / Bruttoberechnung" (refused before 2002 by the menu); it keeps its
    // entries in the folder and stores nothing of the payroll.
    Registrieren(QStringLiteral("frmNettoBrutto"), [] { return new frmNettoBrutto; });
    // "&Zeiten, Lohnarten und Ansprüche" (Ctrl+Z), refused to a user without the right to capture
    // times. Its stores take the folder's write lock and tell the other stations through the
    // change counters: the entitlements the employee data, the options the firm data.
    Registrieren(QStringLiteral("frmZeiten"), [] { return new frmZeiten; },
                 [](QWidget*, QString& meldung) { return frmZeiten::Vorpruefung(meldung); });

    // The country picker of the nationality field: its opener loads it (Fensterverwaltung::Laden),
    // connects StaatAusgewaehlt, shows it modally and unloads it again. The names are those of the
    // statutory country table.
    Registrieren(QStringLiteral("frmStaatentabelle"), [] {
        return new frmStaatentabelle([](int nummer, int laenge) {
            return basKrankenkassen::StaatBezeichnung(nummer, laenge, false);
        });
    });

    // "&Monatsabschluss" → "&Kostenübersicht und -vorausschau", modeless, one instance.
    Registrieren(QStringLiteral("frmKostenRechnen"), [] { return new frmKostenRechnen; });

    // "&Jahresabschluss" - "BGN und Lohnzettel für <year>" (the menu refuses years before 2003).
    Registrieren(QStringLiteral("frmBGNundLohnzettel"), [] { return new frmBGNundLohnzettel; });
    // "&Jahresabschluss" -> "Jahressummen": the annual sums printed or written out.
    Registrieren(QStringLiteral("frmJahressummen"), [] { return new frmJahressummen; });
    // "&Jahresabschluss" -> "Lohn&konten drucken / Daten ausgeben": the pick list and the data file.
    Registrieren(QStringLiteral("frmLohnkontendruck"), [] { return new frmLohnkontendruck; });
    Registrieren(QStringLiteral("frmLohnzettel"), [] { return new frmLohnzettel; });
    // "&Jahresabschluss" - "&Stammdaten neu organisieren", modeless.
    Registrieren(QStringLiteral("frmStammdatenNeu"), [] { return new frmStammdatenNeu; });

    // The login and the folder window; the open mode is gOeffnungsmodus at its opening.
    Registrieren(QStringLiteral("frmOrdner"), [] { return new frmOrdner(ordnerfensterDienste()); });

    // "&Ablage" → "Datenverarbeiter-&Stammdaten": the save refreshes the main window.
    Registrieren(QStringLiteral("frmDatenverarbeiter"), [] {
        return new frmDatenverarbeiter({[] { basStart::HauptfensterAnpassen(); }});
    });

    // "&Ablage" → "Daten e&xtern sichern" and toolbar place 3.
    Registrieren(QStringLiteral("frmDatenSichern"), [] { return new frmDatenSichern; });

    // "&Abrechnungsmonat, Jahr, Betrieb" (F9).
    Registrieren(QStringLiteral("frmMonatJahrBetrieb"), [] { return new frmMonatJahrBetrieb; });

    // "&Laufend" - "L&ohnkonto" (Ctrl+L).
    Registrieren(QStringLiteral("frmLohnkonto"), [] { return new frmLohnkonto; });
    Registrieren(QStringLiteral("frmDZLohnbest"), [] { return new frmDZLohnbest; });

    // "&Neubeginn" - "&Kopie der Lohnverrechnung".
    Registrieren(QStringLiteral("frmOriginalKopie"), [] { return new frmOriginalKopie; });

    // The directory chooser of the windows with an output directory; the caller hands its
    // directory over in gVerzeichnisAuswahl and its code in gVerzeichnisAufrufer.
    Registrieren(QStringLiteral("frmVerzeichnis"), [] { return new frmVerzeichnis; });
    // "&Monatsabschluss" - "L&öhne und Gehälter buchen".
    Registrieren(QStringLiteral("frmBuchungsbeleg"), [] { return new frmBuchungsbeleg; });
    // The payment-amount list, opened only by the voucher window's "Zahlbetragsliste".
    Registrieren(QStringLiteral("frmZahlbetraege"), [] { return new frmZahlbetraege; });
    // "&Monatsabschluss" - "Br&utto- und Nettolisten": the month's lists, read only; no pre-check.
    Registrieren(QStringLiteral("frmBruttoNettolisten"), [] { return new frmBruttoNettolisten; });
    // "&Monatsabschluss" - "&Kommunalsteuer, UBahn-Abgabe  (bis 15.)" (open mode 0) and "&Jahresabschluss" -
    // "K&ommunalsteuererklärung" (open mode 1): the menu handler sets gOeffnungsmodus; no pre-check.
    Registrieren(QStringLiteral("frmGemeinde"), [] { return new frmGemeinde; });
    // "&Jahresabschluss" - "Ko&mmunalsteuererklärungen sammeln für FON" (only with an acting data
    // processor) and the login dialog of the municipal tax window's upload.
    Registrieren(QStringLiteral("frmKommunalsteuererklaerungenSammeln"), [] { return new frmKommunalsteuererklaerungenSammeln; });
    Registrieren(QStringLiteral("frmFinanzOnline"), [] { return new frmFinanzOnline; });
    // "&Monatsabschluss" - "&lohnabhängige Steuern (bis 15.)" (Ctrl+S): DB, DZ and wage tax per tax
    // office of the month, read only; no pre-check.
    Registrieren(QStringLiteral("frmFinanzamt"), [] { return new frmFinanzamt; });
    // "&Sonstiges" - "Bemessungen" - "&Finanzamt (DB, DZ, Lohnsteuer)": the bases per employee and,
    // on "Zugehörigkeiten", the move of the year's months to another tax office and tax number
    // (the right and the folder's lock are checked by monthend/Zugehoerigkeiten); no pre-check.
    Registrieren(QStringLiteral("frmBemessungenFinanzamt"), [] { return new frmBemessungenFinanzamt; });
    // "&Sonstiges" - "Bemessungen &Krankenkasse (WB, KU etc.)": the SV bases per employee, firm and SV
    // group of one insurer and account; the move of months with a wrong pair (right, question and
    // the folder's lock in monthend/Zugehoerigkeiten); the read takes no lock; no pre-check.
    Registrieren(QStringLiteral("frmBemessungenKrK"), [] { return new frmBemessungenKrK; });
    // "&Sonstiges" - "Bemessungen" - "&Gemeinde (Kommunalst., U-Bahn-Abgabe)": the municipal bases,
    // the apprentice exemption and the move of accounts (monthend/Zugehoerigkeiten), the month's
    // leasing records (saved on closing under the folder's lock, with the firm-data change notice);
    // no pre-check.
    Registrieren(QStringLiteral("frmBemessungenGemeinde"), [] { return new frmBemessungenGemeinde; });
    // "&Monatsabschluss" - "Ge&werkschaftsbeiträge, BRU, Zukunftssicherung" (Ctrl+G): read only; no pre-check.
    Registrieren(QStringLiteral("frmGewerkschaftBRU"), [] { return new frmGewerkschaftBRU; });
    // "&Jahresabschluss" - "Dienstgeberabgabeerklärung (&U-Bahn-Steuer)": the year's Vienna levy; no pre-check.
    Registrieren(QStringLiteral("frmDienstgeberabgabeerklaerung"), [] { return new frmDienstgeberabgabeerklaerung; });
    // "&Monatsabschluss" - "Löhne und Gehälter &überweisen" (Ctrl+U): the month's payees, the paid
    // marks and the firm's bank lines; no pre-check.
    Registrieren(QStringLiteral("frmUeberweisung"), [] { return new frmUeberweisung; });
    // "&Neubeginn" - "&Firmenstammdaten eingeben" (Ctrl+F) and toolbar place 5.
    Registrieren(QStringLiteral("frmFirmenstammdaten"), [] { return new frmFirmenstammdaten(firmenfensterDienste()); });
    // "&Sonstiges" -> "Daten für orv®pexa exportieren": the export file for the other payroll product.
    Registrieren(QStringLiteral("frmDatenExportierenOrvPexa"), [] { return new frmDatenExportierenOrvPexa; });
    // "&Laufend" -> "Die&nstnehmerlisten / Datenausgabe" (Ctrl+I): lists, text output, cost centres, e-card.
    Registrieren(QStringLiteral("frmListen"), [] { return new frmListen; });
    // "&Neubeginn" -> "&Arbeitsstätten" and its edit dialog, which the list opens.
    Registrieren(QStringLiteral("frmArbeitsstaetten"), [] { return new frmArbeitsstaetten; });
    Registrieren(QStringLiteral("frmArbeitsstaetteBearbeiten"), [] { return new frmArbeitsstaetteBearbeiten; });
    // "&Stammdaten" (F2) and its toolbar button: the window opens only when the folder has a workplace.
    Registrieren(QStringLiteral("frmStammdaten"), [] { return new frmStammdaten; },
                 [](QWidget* w, QString& t) { return static_cast<frmStammdaten*>(w)->VorFormLoad(t); });
    // "&Lohnarten, Lohnartenschlüssel" (Ctrl+H); a user barred by position 3 of the rights is
    // refused here, not only by the greyed menu entry.
    Registrieren(QStringLiteral("frmLohnarten"), [] { return new frmLohnarten; },
                 [](QWidget*, QString& meldung) { return frmLohnarten::Vorpruefung(meldung); });
    // "&Laufend" -> "&Krankenkassenmeldungen" and toolbar place "Daten an Krankenkasse senden (DFÜ)": both
    // ways in run the year rule of its pre-check.
    Registrieren(QStringLiteral("frmKrankenkasse"), [] { return new frmKrankenkasse; },
                 [](QWidget*, QString& meldung) { return frmKrankenkasse::Vorpruefung(meldung); });
    // "&Monatsabschluss" -> "&Beitragsnachweisung (BGN/Arbeitsstätten u. LZ ausgesch.DN)" (Ctrl+B).
    Registrieren(QStringLiteral("frmBeitragsnachweis"), [] { return new frmBeitragsnachweis; });
    // "&Laufend" -> "&Mindestangaben-Anmeldung/Stammdaten", and F8 in the surname of a new employee
    // (take-over mode): the employee window takes the chosen person over and is enabled again
    // when the list closes. The edit dialog is opened by the list.
    Registrieren(QStringLiteral("frmAvisoMeldungen"), [] {
        AvisoFensterDienste d;
        d.uebernehmen = [](int32_t id) {
            if (auto* s = qobject_cast<frmStammdaten*>(Fensterverwaltung::Geladen(QStringLiteral("frmStammdaten"))))
                s->AvisoDienstnehmerAusgewaehlt(id);
        };
        d.stammdatenFreigeben = [] {
            if (QWidget* s = Fensterverwaltung::Geladen(QStringLiteral("frmStammdaten")))
                s->setEnabled(true);
        };
        return new frmAvisoMeldungen(std::move(d));
    });
    Registrieren(QStringLiteral("frmAvisomeldungenBearbeiten"), [] { return new frmAvisomeldungenBearbeiten; });
    // "&Sonstiges" -> "Kranken&scheine" (payroll years 2002 to 2005; the menu refuses 2001).
    Registrieren(QStringLiteral("frmKrankenscheine"), [] { return new frmKrankenscheine; });
    // "&Laufend" -> "Arbeits- und &Entgeltbestätigungen" (the menu refuses a payroll year before the
    // program year minus 1): closing unloads it, so every opening starts afresh.
    Registrieren(QStringLiteral("frmArbeitsUndEntgeltbestaetigung"), [] { return new frmArbeitsUndEntgeltbestaetigung; });
    // "&Jahresabschluss" -> "ALV-Auswertung", in the higher display mode only (the menu's check).
    Registrieren(QStringLiteral("frmALVAuswertung"), [] { return new frmALVAuswertung; });
    // "&Laufend" -> "A&rbeitsbescheinigungen" (Ctrl+R).
    Registrieren(QStringLiteral("frmArbeitsbescheinigungen"), [] { return new frmArbeitsbescheinigungen; });
    // "&Laufend" -> "&Lohnabrechnungen" (F3) and toolbar place 7, periods from July 2008: while it is
    // open the month dialog's entry is off and a month change refreshes its month and settled list.
    const auto abrechnungsdienste = [] {
        frmAbrechnung::Dienste d;
        d.monatsmenueFreigeben = [](bool an) {
            Hauptmenue::Zustand z;
            z.eintraege[{Hauptmenue::kLaufend, Hauptmenue::Laufend::AbrechnungsmonatJahrBetrieb}].aktiviert = an;
            Hauptmenue::ZustandAnwenden(z);
        };
        d.monatswechselAnmelden = [](std::function<void(int16_t)> f) { MonatJahrBetrieb::AbrechnungsfensterSetzen(std::move(f)); };
        frmAbrechnung::DienstnehmerLadenSetzen(&AbrechnungsfensterLaden::Laden);
        return d;
    };
    Registrieren(QStringLiteral("frmAbrechnung"), [abrechnungsdienste] { return new frmAbrechnung(abrechnungsdienste()); });
    // The same entries for periods up to June 2008: the same window with the rule set of that period.
    Registrieren(QStringLiteral("frmAbrechnung_Bis_06_2008"),
                 [abrechnungsdienste] { return new frmAbrechnung_Bis_06_2008(abrechnungsdienste()); });
}
