/*
 * Describes the main window's menus and toolbar as tables and works out, from the loaded context,
 * which entries are usable or visible and what they are called. The tables are built once on first
 * use; the functions that return a Zustand only collect settings, and ZustandAnwenden hands them
 * to the hook stored by HakenSetzen. Menu entries and toolbar places share one key, field name
 * plus index, in the tables' lookups and in the settings. In HauptfensterZustand later rules
 * overwrite earlier ones, so their order is part of the logic. The check of free disk space keeps
 * its own flag for a warning already given.
 */
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"

#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "app/basOrdnerOeffnen.h"
#include "app/basStart.h"
#include "data/basFirmenstammdaten.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

namespace Hauptmenue {

namespace {

// The payroll run opens one of two windows, by the period.
const QString kLohnlauffenster = QStringLiteral("frmAbrechnung|frmAbrechnung_Bis_06_2008");

// Takes field and index from the menu point, so a table row cannot pair an index with the wrong
// menu. Without further arguments an entry has no shortcut and no window, is visible and has no
// separator before it.
Eintrag e(const Menuepunkt& p, const QString& beschriftung, const QString& kurztaste = QString(),
          const QString& fenster = QString(), bool sichtbar = true, bool trennerDavor = false)
{
    return Eintrag{p.feld, p.index, beschriftung, kurztaste, fenster, sichtbar, trennerDavor};
}

// Gives the starting captions and visibility. HauptfensterZustand later replaces several of them,
// so a caption changed only here can be overwritten again, as with "&Kopie der Lohnverrechnung".
std::vector<Eintrag> eintraegeAufbauen()
{
    std::vector<Eintrag> v;
    v.push_back(e(Kopf::Ablage, QStringLiteral("&Ablage")));
    v.push_back(e(Kopf::Neubeginn, QStringLiteral("&Neubeginn")));
    v.push_back(e(Kopf::Laufend, QStringLiteral("&Laufend")));
    v.push_back(e(Kopf::Monatsabschluss, QStringLiteral("&Monatsabschluss")));
    v.push_back(e(Kopf::Jahresabschluss, QStringLiteral("&Jahresabschluss")));
    v.push_back(e(Kopf::Sonstiges, QStringLiteral("&Sonstiges")));
    v.push_back(e(Kopf::Hilfe, QStringLiteral("&Hilfe")));

    v.push_back(e(Ablage::Anmeldung, QStringLiteral("&Anmeldung"), {}, QStringLiteral("frmOrdner")));
    v.push_back(e(Ablage::OrdnerDruckerDaten, QStringLiteral("Ordner, Drucker, Daten rückholen"), QStringLiteral("Ctrl+O"),
                  QStringLiteral("frmOrdner")));
    // Has no window name, so nothing here links the entry to a registered window; the same holds
    // for locking the operation and for ending the program.
    v.push_back(e(Ablage::Arbeitsverzeichnis, QStringLiteral("Arbeitsverzeichnis wechseln")));
    v.push_back(e(Ablage::Datenverarbeiter, QStringLiteral("Datenverarbeiter-&Stammdaten"), {},
                  QStringLiteral("frmDatenverarbeiter")));
    v.push_back(e(Ablage::BedienungSperren, QStringLiteral("&Bedienung sperren")));
    v.push_back(e(Ablage::DatenExternSichern, QStringLiteral("Daten e&xtern sichern"), {}, QStringLiteral("frmDatenSichern")));
    // The two flags at the end are visibility and separator. The key is part of the caption only;
    // the shortcut field stays empty.
    v.push_back(e(Ablage::Beenden, QStringLiteral("Orv-&Lohn beenden     Alt/F4"), {}, {}, true, true));

    // These captions are placeholders numbered one above the index; rule 4 of HauptfensterZustand
    // writes the directory names over them.
    for (int i = Arbeitsverzeichnis::Erstes; i <= Arbeitsverzeichnis::Letztes; ++i)
        v.push_back(e(Menuepunkt(kArbeitsverzeichnis, i), QStringLiteral("Arbeitsverzeichnis%1").arg(i + 1)));

    v.push_back(e(Neubeginn::Firmenstammdaten, QStringLiteral("&Firmenstammdaten eingeben"), QStringLiteral("Ctrl+F"),
                  QStringLiteral("frmFirmenstammdaten")));
    v.push_back(e(Neubeginn::Lohnarten, QStringLiteral("&Lohnarten, Lohnartenschlüssel"), QStringLiteral("Ctrl+H"),
                  QStringLiteral("frmLohnarten"), true, true));
    v.push_back(e(Neubeginn::KopieDerLohnverrechnung, QStringLiteral("&Kopie der Lohnverrechnung"), {},
                  QStringLiteral("frmOriginalKopie")));
    v.push_back(e(Neubeginn::Arbeitsstaetten, QStringLiteral("&Arbeitsstätten"), {}, QStringLiteral("frmArbeitsstätten")));

    v.push_back(e(Laufend::AbrechnungsmonatJahrBetrieb, QStringLiteral("&Abrechnungsmonat, Jahr, Betrieb"), QStringLiteral("F9"),
                  QStringLiteral("frmMonatJahrBetrieb")));
    v.push_back(e(Laufend::Stammdaten, QStringLiteral("&Stammdaten"), QStringLiteral("F2"), QStringLiteral("frmStammdaten")));
    // Carries both window names, joined by "|"; whoever reads the window field must split it
    // before looking up a window.
    v.push_back(e(Laufend::Lohnabrechnungen, QStringLiteral("&Lohnabrechnungen"), QStringLiteral("F3"), kLohnlauffenster));
    v.push_back(e(Laufend::Zeiten, QStringLiteral("&Zeiten, Lohnarten und Ansprüche"), QStringLiteral("Ctrl+Z"),
                  QStringLiteral("frmZeiten")));
    v.push_back(e(Laufend::Krankenkassenmeldungen, QStringLiteral("&Krankenkassenmeldungen"), {},
                  QStringLiteral("frmKrankenkasse")));
    v.push_back(e(Laufend::Lohnkonto, QStringLiteral("L&ohnkonto"), QStringLiteral("Ctrl+L"), QStringLiteral("frmLohnkonto")));
    v.push_back(e(Laufend::Dienstzettel, QStringLiteral("&Dienstzettel"), {}, QStringLiteral("frmDZLohnbest")));
    v.push_back(e(Laufend::Lohnbestaetigungen, QStringLiteral("Lohn&bestätigungen"), {}, QStringLiteral("frmDZLohnbest")));
    v.push_back(e(Laufend::LohnzettelFolgedienstgeber, QStringLiteral("Lohnzettel für &Folgedienstgeber"), {},
                  QStringLiteral("frmLohnzettel")));
    v.push_back(e(Laufend::Arbeitsbescheinigungen, QStringLiteral("A&rbeitsbescheinigungen"), QStringLiteral("Ctrl+R"),
                  QStringLiteral("frmArbeitsbescheinigungen")));
    v.push_back(e(Laufend::ArbeitsUndEntgeltbestaetigungen, QStringLiteral("Arbeits- und &Entgeltbestätigungen"), {},
                  QStringLiteral("frmArbeitsUndEntgeltbestätigung")));
    v.push_back(e(Laufend::Dienstnehmerlisten, QStringLiteral("Die&nstnehmerlisten / Datenausgabe"), QStringLiteral("Ctrl+I"),
                  QStringLiteral("frmListen")));
    // Starts hidden, as does the next entry; rule 7 of HauptfensterZustand shows them by firm and
    // by year.
    v.push_back(e(Laufend::MindestangabenAnmeldung, QStringLiteral("&Mindestangaben-Anmeldung/Stammdaten"), {},
                  QStringLiteral("frmAvisoMeldungen"), false));
    v.push_back(e(Laufend::Schwerarbeitszeitraeume, QStringLiteral("Sch&werarbeitszeiträume erfassen"), {},
                  QStringLiteral("frmSchwerarbeitsMeldungen"), false));

    v.push_back(e(Monatsabschluss::Ueberweisen, QStringLiteral("Löhne und Gehälter &überweisen"), QStringLiteral("Ctrl+U"),
                  QStringLiteral("frmÜberweisung")));
    v.push_back(e(Monatsabschluss::LohnabhaengigeSteuern, QStringLiteral("&lohnabhängige Steuern (bis 15.)"),
                  QStringLiteral("Ctrl+S"), QStringLiteral("frmFinanzamt")));
    v.push_back(e(Monatsabschluss::Kommunalsteuer, QStringLiteral("&Kommunalsteuer, UBahn-Abgabe  (bis 15.)"), {},
                  QStringLiteral("frmGemeinde")));
    v.push_back(e(Monatsabschluss::Beitragsnachweisung,
                  QStringLiteral("&Beitragsnachweisung (BGN/Arbeitsstätten u. LZ ausgesch.DN)"), QStringLiteral("Ctrl+B"),
                  QStringLiteral("frmBeitragsnachweis")));
    v.push_back(e(Monatsabschluss::Gewerkschaftsbeitraege, QStringLiteral("Ge&werkschaftsbeiträge, BRU, Zukunftssicherung"),
                  QStringLiteral("Ctrl+G"), QStringLiteral("frmGewerkschaftBRU")));
    v.push_back(e(Monatsabschluss::BruttoNettolisten, QStringLiteral("Br&utto- und Nettolisten"), {},
                  QStringLiteral("frmBruttoNettolisten")));
    v.push_back(e(Monatsabschluss::Buchen, QStringLiteral("L&öhne und Gehälter buchen"), {},
                  QStringLiteral("frmBuchungsbeleg")));
    v.push_back(e(Monatsabschluss::Kostenuebersicht, QStringLiteral("&Kostenübersicht und -vorausschau"), {},
                  QStringLiteral("frmKostenRechnen")));

    // The year in this caption is replaced by the current payroll year in rule 9.
    v.push_back(e(Jahresabschluss::BGNUndLohnzettel, QStringLiteral("&BGN und Lohnzettel für 2003"), {},
                  QStringLiteral("frmBGNundLohnzettel")));
    v.push_back(e(Jahresabschluss::Jahressummen, QStringLiteral("Jahressummen"), {}, QStringLiteral("frmJahressummen")));
    v.push_back(e(Jahresabschluss::Lohnkontendruck, QStringLiteral("Lohn&konten drucken / Daten ausgeben"), {},
                  QStringLiteral("frmLohnkontendruck")));
    v.push_back(e(Jahresabschluss::Kommunalsteuererklaerung, QStringLiteral("K&ommunalsteuererklärung"), {},
                  QStringLiteral("frmGemeinde")));
    v.push_back(e(Jahresabschluss::Dienstgeberabgabeerklaerung, QStringLiteral("Dienstgeberabgabeerklärung (&U-Bahn-Steuer)"),
                  {}, QStringLiteral("frmDienstgeberabgabeerklärung")));
    // This entry and the next stay hidden unless rule 10 shows them, which happens only for a
    // program year after 2006.
    v.push_back(e(Jahresabschluss::StammdatenNeuOrganisieren, QStringLiteral("&Stammdaten neu organisieren"), {},
                  QStringLiteral("frmStammdatenNeu"), false));
    v.push_back(e(Jahresabschluss::KommunalsteuererklaerungenSammeln, QStringLiteral("Ko&mmunalsteuererklärungen sammeln für FON"),
                  {}, QStringLiteral("frmKommunalsteuererklärungenSammeln"), false));
    v.push_back(e(Jahresabschluss::ALVAuswertung, QStringLiteral("ALV-Auswertung"), {}, QStringLiteral("frmALVAuswertung"),
                  false));
    v.push_back(e(Jahresabschluss::Schwerarbeitsmeldungen, QStringLiteral("Sch&werarbeitsmeldungen"), {},
                  QStringLiteral("frmSchwerarbeitJahresMeldungen")));

    v.push_back(e(Sonstiges::BemessungenKrankenkasse, QStringLiteral("Bemessungen &Krankenkasse (WB, KU etc.)"), {},
                  QStringLiteral("frmBemessungenKrK")));
    // The quotation mark stands for a repetition of "Bemessungen" from the entry above, so these
    // three entries belong together in this order.
    v.push_back(e(Sonstiges::BemessungenFinanzamt, QStringLiteral("  \"  &Finanzamt (DB, DZ, Lohnsteuer)"), {},
                  QStringLiteral("frmBemessungenFinanzamt")));
    v.push_back(e(Sonstiges::BemessungenGemeinde, QStringLiteral("  \"  &Gemeinde (Kommunalst., U-Bahn-Abgabe)"), {},
                  QStringLiteral("frmBemessungenGemeinde")));
    v.push_back(e(Sonstiges::Notizen, QStringLiteral("&Notizen zur Lohnverrechnung"), {}, QStringLiteral("frmNotizen")));
    v.push_back(e(Sonstiges::NettoBrutto, QStringLiteral("Netto- / Bruttoberechnung"), {}, QStringLiteral("frmNettoBrutto")));
    v.push_back(e(Sonstiges::Krankenscheine, QStringLiteral("Kranken&scheine"), {}, QStringLiteral("frmKrankenscheine")));
    v.push_back(e(Sonstiges::DatenExportieren, QStringLiteral("Daten für orv®pexa exportieren"), {},
                  QStringLiteral("frmDatenExportierenOrvPexa")));

    v.push_back(e(Hilfe::Programmbeschreibung, QStringLiteral("&Programmbeschreibung"), {},
                  QStringLiteral("frmProgrammbeschreibung")));
    v.push_back(e(Hilfe::Telefon, QStringLiteral("&Orv-Telefonnummer und E-Mail-Adresse"), {}, QStringLiteral("frmTelefon")));
    v.push_back(e(Hilfe::Update, QStringLiteral("&Orv-Lohn-Update (Uploads / Downloads)"), {},
                  QStringLiteral("frmAuswahlInternet")));
    v.push_back(e(Hilfe::Gesetze, QStringLiteral("&Gesetze, Krankenkassen, Behörden, Kammern"), {},
                  QStringLiteral("frmAuswahlInternet")));
    return v;
}

// The numbers are the places on the toolbar. Places 2, 4, 8 and 10 have no text and no window,
// only the flag; they keep the numbering without gaps, and BedienungGesperrtZustand runs over all
// numbers in between.
std::vector<Schaltflaeche> schaltflaechenAufbauen()
{
    using W = Werkzeugleiste::Punkt;
    return {
        {W::Anmelden, QStringLiteral("Anmelden"), QStringLiteral("frmOrdner"), false},
        {2, {}, {}, true},
        {W::DatenSichern, QStringLiteral("Daten sichern"), QStringLiteral("frmDatenSichern"), false},
        {4, {}, {}, true},
        {W::Firmenstammdaten, QStringLiteral("Firmenstammdaten"), QStringLiteral("frmFirmenstammdaten"), false},
        {W::Dienstnehmerstammdaten, QStringLiteral("Dienstnehmerstammdaten"), QStringLiteral("frmStammdaten"), false},
        {W::Abrechnen, QStringLiteral("Löhne/Gehälter abrechnen"), kLohnlauffenster, false},
        {8, {}, {}, true},
        {W::Krankenkasse, QStringLiteral("Daten an Krankenkasse senden (DFÜ)"), QStringLiteral("frmKrankenkasse"), false},
        {10, {}, {}, true},
        {W::Programmbeschreibung, QStringLiteral("Programmbeschreibung"), QStringLiteral("frmProgrammbeschreibung"), false},
    };
}

// Created on first use, so the hooks can be set whatever the order in which the program's static
// objects are initialized.
Fensterhaken& haken()
{
    static Fensterhaken h;
    return h;
}

bool& speicherWarnungGezeigt()
{
    static bool b = false;
    return b;
}

void zuruecksetzen()
{
    speicherWarnungGezeigt() = false;
}
// The constant exists only for its initializer: the comma expression registers the reset function
// while static objects are set up, before anyone has to call into this module.
const bool kRegistriert = (KontextRuecksetzerRegistrieren(&zuruecksetzen), true);

} // namespace

const std::vector<Eintrag>& Menueeintraege()
{
    // Built on the first call and not changed afterwards, so references to it and pointers from
    // EintragSuchen stay valid until the program ends.
    static const std::vector<Eintrag> v = eintraegeAufbauen();
    return v;
}

const std::vector<Schaltflaeche>& Schaltflaechen()
{
    static const std::vector<Schaltflaeche> v = schaltflaechenAufbauen();
    return v;
}

// Compares the field exactly and returns the first match, or nullptr when no entry has this field
// and index; callers have to check for that.
const Eintrag* EintragSuchen(const QString& feld, int index)
{
    for (const Eintrag& x : Menueeintraege())
        if (x.feld == feld && x.index == index)
            return &x;
    return nullptr;
}

void HakenSetzen(Fensterhaken h)
{
    // Replaces all hooks together; a hook left empty in the new set is gone, even if the previous
    // set had it.
    haken() = std::move(h);
}

const Fensterhaken& Haken()
{
    return haken();
}

void ZustandAnwenden(const Zustand& zustand)
{
    // Without a hook the settings are dropped, which lets the rules run without a main window.
    if (haken().zustandAnwenden)
        haken().zustandAnwenden(zustand);
}

// Lets the warning below 20 MB appear once more; the message below 2 MB does not depend on this
// flag.
void SpeicherWarnungZuruecksetzen()
{
    speicherWarnungGezeigt() = false;
}

// True only when less than 2 MB are free. With 1 MB the critical message comes on every call and
// the result is true; with 15 MB the milder warning comes once and the result is false; with 20 MB
// nothing is shown.
bool FestplattePruefen()
{
    // Without a measurement the free space means nothing, so there is neither a message nor a true
    // result.
    if (gFestplatteGemessen == 0)
        return false;
    if (gFestplatteFreiMB < 2) {
        vb::MsgBox(QStringLiteral("Ihre Festplatte könnte während des Arbeitens voll werden. Bitte löschen Sie nicht "
                                  "benötigte Daten oder Programme!"),
                   vb::vbCritical);
        return true;
    }
    if (gFestplatteFreiMB < 20 && !speicherWarnungGezeigt()) {
        // Set before the box opens: the box runs its own event loop, and a check made meanwhile
        // would otherwise show the warning again.
        speicherWarnungGezeigt() = true;
        vb::MsgBox(QStringLiteral("Auf Ihrer Festplatte stehen nur mehr ") + QString::number(gFestplatteFreiMB)
                       + QStringLiteral(" MB zur Verfügung. Bitte sorgen Sie dafür, dass bald mehr Speicherplatz zur "
                                        "Verfügung steht."),
                   vb::vbExclamation);
    }
    return false;
}

void ZuVieleFormen()
{
    vb::MsgBox(QStringLiteral("Sie müssen zuerst Formen schließen, ehe ich Ihnen neue öffnen kann. Zu viele offene Formen "
                              "führen zur Überlastung des internen Speichers!"),
               vb::vbCritical);
}

namespace {

// A rule's setting on one entry; a later setting overrides an earlier one.
void aktiv(Zustand& z, const Menuepunkt& p, bool an)
{
    // The subscript creates the setting when the entry has none yet. Only this one property is
    // written, so a visibility or caption set by another rule is kept.
    z.eintraege[{p.feld, p.index}].aktiviert = an;
}
void sichtbar(Zustand& z, const Menuepunkt& p, bool an)
{
    z.eintraege[{p.feld, p.index}].sichtbar = an;
}
void beschriften(Zustand& z, const Menuepunkt& p, const QString& text)
{
    z.eintraege[{p.feld, p.index}].beschriftung = text;
}

// The five menus that the rights, a lock and a newer program's folder switch as a block.
constexpr Kopf::Punkt kSperrbareMenues[] = {Kopf::Neubeginn, Kopf::Laufend, Kopf::Monatsabschluss, Kopf::Jahresabschluss,
                                            Kopf::Sonstiges};

} // namespace

// Works out the complete state from the globals without touching a widget, so it has to be called
// again and applied after the context changes. Each numbered rule may overwrite what an earlier
// one set: rights come before the trial copy, and the blocks for an outdated or unusable folder
// come after both.
Zustand HauptfensterZustand()
{
    using W = Werkzeugleiste::Punkt;
    Zustand z;
    // The user's rights: characters 1 to 6 of the rights string, "1" barring a block.
    const QString rechte = gBenutzer >= 0 && gBenutzer < static_cast<int>(gBenutzerEinstellungen.size())
                               ? gBenutzerEinstellungen[static_cast<size_t>(gBenutzer)] : QString();
    // Positions count from 1: with "010000" only gesperrt(2) is true. For a string that is too
    // short mid returns an empty text, and then both gesperrt and frei are false; the two are not
    // opposites.
    auto gesperrt = [&rechte](int stelle) { return rechte.mid(stelle - 1, 1) == QLatin1String("1"); };
    auto frei = [&rechte](int stelle) { return rechte.mid(stelle - 1, 1) == QLatin1String("0"); };

    // 1., 2. Period and caption; without a single firm the caption names the whole enterprise.
    z.monat = QStringLiteral("%1/%2").arg(gAbrechnungsmonat, 2, 10, QLatin1Char('0')).arg(gAbrechnungsjahr);
    const int firma = gBetrieb == 0 ? 21 : gBetrieb;
    // One blank between the firm's name and the user, also for a name that ends in blanks or is empty.
    const QString firmenname = firma >= 0 && firma < kFirmenzeilen ? gFirmenname[static_cast<size_t>(firma)].trimmed() : QString();
    const QString benutzername = gBenutzer >= 0 && gBenutzer < static_cast<int>(gBenutzerName.size())
                                     ? gBenutzerName[static_cast<size_t>(gBenutzer)] : QString();
    // With the firm "Muster" the title ends in "für Firma Muster Benutzer: " and the user's name;
    // with an empty firm name it ends in "für Firma Benutzer: " and the name, still with a single
    // blank.
    z.titel = QStringLiteral("Orv-Lohn Version ") + gProgrammversion + QStringLiteral(" für Firma ") + firmenname
              + (firmenname.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("Benutzer: ") + benutzername;

    // While a user is logged in, what only the lock of the operation disables is usable again: the
    // menus "&Neubeginn" and "&Laufend" and the toolbar places that no rule below sets (the other
    // menus and places follow the rules).
    if (gAngemeldet != 0) {
        // Stands before the rules so that rule 16 can still switch both menus off. Without a
        // logged-in user no setting is made here, and a lock applied earlier is not lifted by this
        // block.
        aktiv(z, Kopf::Neubeginn, true);
        aktiv(z, Kopf::Laufend, true);
        for (W platz : {W::DatenSichern, W::Firmenstammdaten, W::Programmbeschreibung})
            aktiv(z, platz, true);
    }

    // 3.
    for (Ablage::Punkt p : {Ablage::OrdnerDruckerDaten, Ablage::Arbeitsverzeichnis, Ablage::Datenverarbeiter,
                            Ablage::BedienungSperren})
        aktiv(z, p, true);

    // 4. Working-directory submenu: one entry per directory k.
    int gezaehlt = 0;
    for (int k = Arbeitsverzeichnis::Erstes; k <= Arbeitsverzeichnis::Letztes; ++k) {
        const Menuepunkt verzeichnis(kArbeitsverzeichnis, k);
        QString eintrag = gArbeitsverzeichnisse[static_cast<size_t>(k)];
        // Fewer than three characters count as no directory.
        if (eintrag.size() < 3)
            eintrag.clear();
        // The first field becomes the name and the second goes into the brackets: "Nord#Test#"
        // gives "Nord (Test)". A missing second field leaves the brackets empty, while an empty
        // first field means the directory is unused.
        const QStringList felder = vb::Split(eintrag, QStringLiteral("#"));
        const QString kurz = felder.value(0);
        if (!kurz.isEmpty()) {
            beschriften(z, verzeichnis, kurz + QStringLiteral(" (") + felder.value(1) + QStringLiteral(")"));
            sichtbar(z, verzeichnis, true);
            ++gezaehlt;
        } else if (k != Arbeitsverzeichnis::Erstes) {
            // Hides an unused directory. The first one is left out and gets no visibility setting,
            // so it is not hidden here even when unused.
            sichtbar(z, verzeichnis, false);
        }
    }
    // Only a count of exactly one disables the first entry; with none, or with two and more, it is
    // usable.
    aktiv(z, Arbeitsverzeichnis::Erstes, gezaehlt != 1);

    // 5.
    beschriften(z, Ablage::OrdnerDruckerDaten, QStringLiteral("&Ordner, Drucker, Daten rückholen"));

    // 6. Rights 1 and 2.
    aktiv(z, Laufend::Stammdaten, !gesperrt(1));
    // Right 1 covers the master data and the payroll run, each as a menu entry and as a toolbar
    // place; changing one without the other would leave a second way into the window.
    aktiv(z, Laufend::Lohnabrechnungen, !gesperrt(1));
    aktiv(z, W::Dienstnehmerstammdaten, !gesperrt(1));
    aktiv(z, W::Abrechnen, !gesperrt(1));
    aktiv(z, Laufend::Zeiten, !gesperrt(2));

    // 7.
    sichtbar(z, Laufend::MindestangabenAnmeldung, gBetrieb != 0);
    // Shown from the payroll year 2007 on.
    sichtbar(z, Laufend::Schwerarbeitszeitraeume, gAbrechnungsjahr > 2006);

    // 8. Rights 3, 4 and 5.
    aktiv(z, Neubeginn::Lohnarten, !gesperrt(3));
    // Right 4 switches two whole menus, right 5 one. The setting is on the menu heading; the
    // entries below it keep their own.
    aktiv(z, Kopf::Monatsabschluss, !gesperrt(4));
    aktiv(z, Kopf::Sonstiges, !gesperrt(4));
    aktiv(z, Kopf::Jahresabschluss, !gesperrt(5));

    // 9.
    beschriften(z, Jahresabschluss::BGNUndLohnzettel, QStringLiteral("BGN und Lohnzettel für ") + QString::number(gAbrechnungsjahr));

    // 10.
    if (gProgrammjahr > 2006) {
        // For earlier program years no setting is made, and both entries keep the hidden state
        // from the table.
        sichtbar(z, Jahresabschluss::StammdatenNeuOrganisieren, true);
        sichtbar(z, Jahresabschluss::KommunalsteuererklaerungenSammeln, gDatenverarbeiterAktiv == -1);
    }

    // 11.
    sichtbar(z, Jahresabschluss::ALVAuswertung, gSonderversion[1].mid(1, 1) == QLatin1String("1") || gAbrechnungsjahr == 2007);

    // 12. Right 6: from "&Krankenkassenmeldungen" to "Die&nstnehmerlisten / Datenausgabe".
    for (int i = Laufend::Krankenkassenmeldungen; i <= Laufend::Dienstnehmerlisten; ++i)
        aktiv(z, Menuepunkt(kLaufend, i), !gesperrt(6));
    // The minimum-data registration queues notifications for the insurer: the same right.
    aktiv(z, Laufend::MindestangabenAnmeldung, !gesperrt(6));

    // 13.
    sichtbar(z, Sonstiges::Krankenscheine, gAbrechnungsjahr < 2006);

    // 14. Trial copy or the real data: the help entries after the program description, and the
    // toolbar places that only the real data show.
    const Hilfe::Punkt hilfeNachBeschreibung[] = {Hilfe::Telefon, Hilfe::Update, Hilfe::Gesetze};
    // These places are hidden in the trial copy, not just disabled, and shown again with the real
    // data.
    const W nurImOriginal[] = {W::Anmelden, W::DatenSichern, W::Krankenkasse};
    // Both branches set the same entries in opposite ways, so that changing between copy and real
    // data leaves nothing behind. The three entries of "&Ablage" disabled only in the copy are
    // enabled for the real data by rule 3.
    if (gInKopie) {
        for (Hilfe::Punkt p : hilfeNachBeschreibung)
            aktiv(z, p, false);
        for (Ablage::Punkt p : {Ablage::Anmeldung, Ablage::OrdnerDruckerDaten, Ablage::Arbeitsverzeichnis,
                                Ablage::BedienungSperren, Ablage::DatenExternSichern})
            aktiv(z, p, false);
        // Overrides rule 12: in the copy even a user with right 6 cannot open the insurer's
        // notifications.
        aktiv(z, Laufend::Krankenkassenmeldungen, false);
        aktiv(z, Monatsabschluss::Ueberweisen, false);
        aktiv(z, Jahresabschluss::BGNUndLohnzettel, false);
        for (W platz : nurImOriginal)
            sichtbar(z, platz, false);
        // In the copy the same entry leads back, so its caption names the original.
        beschriften(z, Neubeginn::KopieDerLohnverrechnung, QStringLiteral("&Original der Lohnverrechnung"));
    } else {
        aktiv(z, Ablage::Anmeldung, true);
        aktiv(z, Ablage::DatenExternSichern, true);
        for (Hilfe::Punkt p : hilfeNachBeschreibung)
            aktiv(z, p, true);
        aktiv(z, Monatsabschluss::Ueberweisen, true);
        aktiv(z, Jahresabschluss::BGNUndLohnzettel, true);
        for (W platz : nurImOriginal)
            sichtbar(z, platz, true);
        // Stricter than rule 12, because frei needs an explicit "0". When the sixth character is
        // missing, rule 12 has enabled the notifications and the next line disables them again;
        // the other entries of rule 12 stay enabled.
        aktiv(z, W::Krankenkasse, frei(6));
        aktiv(z, Laufend::Krankenkassenmeldungen, frei(6));
        beschriften(z, Neubeginn::KopieDerLohnverrechnung, QStringLiteral("&Kopie der Lohnverrechnung"));
    }

    // 15.
    beschriften(z, Laufend::AbrechnungsmonatJahrBetrieb, QStringLiteral("&Abrechnungsmonat, Jahr, Betrieb"));
    z.betriebSichtbar = true;

    // 16. A folder last used by a newer program: only "&Ablage" and "&Hilfe".
    if (gVersionVeraltet == -1)
        for (Kopf::Punkt kopf : kSperrbareMenues)
            aktiv(z, kopf, false);
    // A folder that could not be opened (its upgrade failed, a newer program's database): nothing
    // of it is loaded, so only the way to a stand or a restore ("Ordner, Drucker, Daten
    // rückholen"), the working directories, the login and the end; no backup of the unusable file.
    if (basOrdnerOeffnen::OrdnerGesperrt()) {
        // Comes late on purpose: rights and login have already enabled some of these menus, and an
        // earlier block would be overwritten.
        for (Kopf::Punkt kopf : kSperrbareMenues)
            aktiv(z, kopf, false);
        // Takes back what rule 14 enabled for the real data; the toolbar place below was enabled
        // by the login block.
        aktiv(z, Ablage::DatenExternSichern, false);
        aktiv(z, W::DatenSichern, false);
    }

    // 17.
    aktiv(z, Monatsabschluss::Beitragsnachweisung, true);
    return z;
}

// Sets the five menu headings and nothing else. With true it opens them without looking at rights
// or folder, so the finer rules apply again only through HauptfensterZustand.
Zustand MenuesFreigebenZustand(bool an)
{
    Zustand z;
    for (Kopf::Punkt kopf : kSperrbareMenues)
        aktiv(z, kopf, an);
    return z;
}

// State while the operation is locked. The headings "&Ablage" and "&Hilfe" get no setting, and
// neither does the toolbar's "Anmelden", so the way to log in is not closed from here. After a
// login HauptfensterZustand enables the locked entries again according to its rules.
Zustand BedienungGesperrtZustand()
{
    Zustand z = MenuesFreigebenZustand(false);
    // Runs over the index range, so a new entry of "&Ablage" numbered between these two is locked
    // as well, and one outside the range is not.
    for (int i = Ablage::OrdnerDruckerDaten; i <= Ablage::DatenExternSichern; ++i)
        aktiv(z, Menuepunkt(kAblage, i), false);
    // Every toolbar place after "Anmelden".
    for (int platz = Werkzeugleiste::Anmelden + 1; platz <= Werkzeugleiste::Programmbeschreibung; ++platz)
        aktiv(z, Menuepunkt(kTlb, platz), false);
    // Contains only settings that disable something; entries not named here keep whatever state
    // was applied before.
    return z;
}

} // namespace Hauptmenue
