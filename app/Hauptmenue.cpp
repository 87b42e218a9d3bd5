#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"

#include "app/Grundlagen/basHardwareinformationen.h"
#include "app/Grundlagen/basKontext.h"
#include "app/basStart.h"
#include "data/basFirmenstammdaten.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

namespace Hauptmenue {

namespace {

// The payroll run opens one of two windows, by the period.
const QString kLohnlauffenster = QStringLiteral("frmAbrechnung|frmAbrechnung_Bis_06_2008");

Eintrag e(const QString& feld, int index, const QString& beschriftung, const QString& kurztaste = QString(),
          const QString& fenster = QString(), bool sichtbar = true, bool trennerDavor = false)
{
    return Eintrag{feld, index, beschriftung, kurztaste, fenster, sichtbar, trennerDavor};
}

std::vector<Eintrag> eintraegeAufbauen()
{
    std::vector<Eintrag> v;
    const char* koepfe[] = {"&Ablage", "&Neubeginn", "&Laufend", "&Monatsabschluss", "&Jahresabschluss", "&Sonstiges",
                            "&Hilfe"};
    for (int i = 0; i < 7; ++i)
        v.push_back(e(kMain, i, QString::fromUtf8(koepfe[i])));

    v.push_back(e(kAblage, 0, QStringLiteral("&Anmeldung"), {}, QStringLiteral("frmOrdner")));
    v.push_back(e(kAblage, 1, QStringLiteral("Ordner, Drucker, Daten rückholen"), QStringLiteral("Ctrl+O"),
                  QStringLiteral("frmOrdner")));
    v.push_back(e(kAblage, 2, QStringLiteral("Arbeitsverzeichnis wechseln")));
    v.push_back(e(kAblage, 3, QStringLiteral("Datenverarbeiter-&Stammdaten"), {}, QStringLiteral("frmDatenverarbeiter")));
    v.push_back(e(kAblage, 4, QStringLiteral("&Bedienung sperren")));
    v.push_back(e(kAblage, 5, QStringLiteral("Daten e&xtern sichern"), {}, QStringLiteral("frmDatenSichern")));
    v.push_back(e(kAblage, kAblageBeenden, QStringLiteral("Orv-&Lohn beenden     Alt/F4"), {}, {}, true, true));

    for (int i = 0; i <= 5; ++i)
        v.push_back(e(kArbeitsverzeichnis, i, QStringLiteral("Arbeitsverzeichnis%1").arg(i + 1)));

    // Index 1 of "&Neubeginn" is the separator line above "&Lohnarten, Lohnartenschlüssel".
    v.push_back(e(kNeubeginn, 0, QStringLiteral("&Firmenstammdaten eingeben"), QStringLiteral("Ctrl+F"),
                  QStringLiteral("frmFirmenstammdaten")));
    v.push_back(e(kNeubeginn, 2, QStringLiteral("&Lohnarten, Lohnartenschlüssel"), QStringLiteral("Ctrl+H"),
                  QStringLiteral("frmLohnarten"), true, true));
    v.push_back(e(kNeubeginn, 3, QStringLiteral("&Kopie der Lohnverrechnung"), {}, QStringLiteral("frmOriginalKopie")));
    v.push_back(e(kNeubeginn, 4, QStringLiteral("&Arbeitsstätten"), {}, QStringLiteral("frmArbeitsstätten")));

    v.push_back(e(kLaufend, 0, QStringLiteral("&Abrechnungsmonat, Jahr, Betrieb"), QStringLiteral("F9"),
                  QStringLiteral("frmMonatJahrBetrieb")));
    v.push_back(e(kLaufend, 1, QStringLiteral("&Stammdaten"), QStringLiteral("F2"), QStringLiteral("frmStammdaten")));
    v.push_back(e(kLaufend, 2, QStringLiteral("&Lohnabrechnungen"), QStringLiteral("F3"), kLohnlauffenster));
    v.push_back(e(kLaufend, 3, QStringLiteral("&Zeiten, Lohnarten und Ansprüche"), QStringLiteral("Ctrl+Z"),
                  QStringLiteral("frmZeiten")));
    v.push_back(e(kLaufend, 4, QStringLiteral("&Krankenkassenmeldungen"), {}, QStringLiteral("frmKrankenkasse")));
    v.push_back(e(kLaufend, 5, QStringLiteral("L&ohnkonto"), QStringLiteral("Ctrl+L"), QStringLiteral("frmLohnkonto")));
    v.push_back(e(kLaufend, 6, QStringLiteral("&Dienstzettel"), {}, QStringLiteral("frmDZLohnbest")));
    v.push_back(e(kLaufend, 7, QStringLiteral("Lohn&bestätigungen"), {}, QStringLiteral("frmDZLohnbest")));
    v.push_back(e(kLaufend, 8, QStringLiteral("Lohnzettel für &Folgedienstgeber"), {}, QStringLiteral("frmLohnzettel")));
    v.push_back(e(kLaufend, 9, QStringLiteral("A&rbeitsbescheinigungen"), QStringLiteral("Ctrl+R"),
                  QStringLiteral("frmArbeitsbescheinigungen")));
    v.push_back(e(kLaufend, 10, QStringLiteral("Arbeits- und &Entgeltbestätigungen"), {},
                  QStringLiteral("frmArbeitsUndEntgeltbestätigung")));
    v.push_back(e(kLaufend, 11, QStringLiteral("Die&nstnehmerlisten / Datenausgabe"), QStringLiteral("Ctrl+I"),
                  QStringLiteral("frmListen")));
    v.push_back(e(kLaufend, 12, QStringLiteral("&Mindestangaben-Anmeldung/Stammdaten"), {},
                  QStringLiteral("frmAvisoMeldungen"), false));
    v.push_back(e(kLaufend, 13, QStringLiteral("Sch&werarbeitszeiträume erfassen"), {},
                  QStringLiteral("frmSchwerarbeitsMeldungen"), false));

    v.push_back(e(kMonatsabschluss, 0, QStringLiteral("Löhne und Gehälter &überweisen"), QStringLiteral("Ctrl+U"),
                  QStringLiteral("frmÜberweisung")));
    v.push_back(e(kMonatsabschluss, 1, QStringLiteral("&lohnabhängige Steuern (bis 15.)"), QStringLiteral("Ctrl+S"),
                  QStringLiteral("frmFinanzamt")));
    v.push_back(e(kMonatsabschluss, 2, QStringLiteral("&Kommunalsteuer, UBahn-Abgabe  (bis 15.)"), {},
                  QStringLiteral("frmGemeinde")));
    v.push_back(e(kMonatsabschluss, 3, QStringLiteral("&Beitragsnachweisung (BGN/Arbeitsstätten u. LZ ausgesch.DN)"),
                  QStringLiteral("Ctrl+B"), QStringLiteral("frmBeitragsnachweis")));
    v.push_back(e(kMonatsabschluss, 4, QStringLiteral("Ge&werkschaftsbeiträge, BRU, Zukunftssicherung"),
                  QStringLiteral("Ctrl+G"), QStringLiteral("frmGewerkschaftBRU")));
    v.push_back(e(kMonatsabschluss, 5, QStringLiteral("Br&utto- und Nettolisten"), {},
                  QStringLiteral("frmBruttoNettolisten")));
    v.push_back(e(kMonatsabschluss, 6, QStringLiteral("L&öhne und Gehälter buchen"), {}, QStringLiteral("frmBuchungsbeleg")));
    v.push_back(e(kMonatsabschluss, 7, QStringLiteral("&Kostenübersicht und -vorausschau"), {},
                  QStringLiteral("frmKostenRechnen")));

    v.push_back(e(kJahresabschluss, 0, QStringLiteral("&BGN und Lohnzettel für 2003"), {},
                  QStringLiteral("frmBGNundLohnzettel")));
    v.push_back(e(kJahresabschluss, 1, QStringLiteral("Jahressummen"), {}, QStringLiteral("frmJahressummen")));
    v.push_back(e(kJahresabschluss, 2, QStringLiteral("Lohn&konten drucken / Daten ausgeben"), {},
                  QStringLiteral("frmLohnkontendruck")));
    v.push_back(e(kJahresabschluss, 3, QStringLiteral("K&ommunalsteuererklärung"), {}, QStringLiteral("frmGemeinde")));
    v.push_back(e(kJahresabschluss, 4, QStringLiteral("Dienstgeberabgabeerklärung (&U-Bahn-Steuer)"), {},
                  QStringLiteral("frmDienstgeberabgabeerklärung")));
    v.push_back(e(kJahresabschluss, 5, QStringLiteral("&Stammdaten neu organisieren"), {}, QStringLiteral("frmStammdatenNeu"),
                  false));
    v.push_back(e(kJahresabschluss, 6, QStringLiteral("Ko&mmunalsteuererklärungen sammeln für FON"), {},
                  QStringLiteral("frmKommunalsteuererklärungenSammeln"), false));
    v.push_back(e(kJahresabschluss, 7, QStringLiteral("ALV-Auswertung"), {}, QStringLiteral("frmALVAuswertung"), false));
    v.push_back(e(kJahresabschluss, 8, QStringLiteral("Sch&werarbeitsmeldungen"), {},
                  QStringLiteral("frmSchwerarbeitJahresMeldungen")));

    v.push_back(e(kBemessungen, 0, QStringLiteral("Bemessungen &Krankenkasse (WB, KU etc.)"), {},
                  QStringLiteral("frmBemessungenKrK")));
    v.push_back(e(kBemessungen, 1, QStringLiteral("  \"  &Finanzamt (DB, DZ, Lohnsteuer)"), {},
                  QStringLiteral("frmBemessungenFinanzamt")));
    v.push_back(e(kBemessungen, 2, QStringLiteral("  \"  &Gemeinde (Kommunalst., U-Bahn-Abgabe)"), {},
                  QStringLiteral("frmBemessungenGemeinde")));
    v.push_back(e(kBemessungen, 3, QStringLiteral("&Notizen zur Lohnverrechnung"), {}, QStringLiteral("frmNotizen")));
    v.push_back(e(kBemessungen, 4, QStringLiteral("Netto- / Bruttoberechnung"), {}, QStringLiteral("frmNettoBrutto")));
    v.push_back(e(kBemessungen, 5, QStringLiteral("Kranken&scheine"), {}, QStringLiteral("frmKrankenscheine")));
    v.push_back(e(kBemessungen, 6, QStringLiteral("Daten für orv®pexa exportieren"), {},
                  QStringLiteral("frmDatenExportierenOrvPexa")));

    v.push_back(e(kHilfe, 0, QStringLiteral("&Programmbeschreibung"), {}, QStringLiteral("frmProgrammbeschreibung")));
    v.push_back(e(kHilfe, 1, QStringLiteral("&Orv-Telefonnummer und E-Mail-Adresse"), {}, QStringLiteral("frmTelefon")));
    v.push_back(e(kHilfe, 2, QStringLiteral("&Orv-Lohn-Update (Uploads / Downloads)"), {},
                  QStringLiteral("frmAuswahlInternet")));
    v.push_back(e(kHilfe, 3, QStringLiteral("&Gesetze, Krankenkassen, Behörden, Kammern"), {},
                  QStringLiteral("frmAuswahlInternet")));
    return v;
}

std::vector<Schaltflaeche> schaltflaechenAufbauen()
{
    return {
        {1, QStringLiteral("Anmelden"), QStringLiteral("frmOrdner"), false},
        {2, {}, {}, true},
        {3, QStringLiteral("Daten sichern"), QStringLiteral("frmDatenSichern"), false},
        {4, {}, {}, true},
        {5, QStringLiteral("Firmenstammdaten"), QStringLiteral("frmFirmenstammdaten"), false},
        {6, QStringLiteral("Dienstnehmerstammdaten"), QStringLiteral("frmStammdaten"), false},
        {7, QStringLiteral("Löhne/Gehälter abrechnen"), kLohnlauffenster, false},
        {8, {}, {}, true},
        {9, QStringLiteral("Daten an Krankenkasse senden (DFÜ)"), QStringLiteral("frmKrankenkasse"), false},
        {10, {}, {}, true},
        {11, QStringLiteral("Programmbeschreibung"), QStringLiteral("frmProgrammbeschreibung"), false},
    };
}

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
const bool kRegistriert = (KontextRuecksetzerRegistrieren(&zuruecksetzen), true);

} // namespace

const std::vector<Eintrag>& Menueeintraege()
{
    static const std::vector<Eintrag> v = eintraegeAufbauen();
    return v;
}

const std::vector<Schaltflaeche>& Schaltflaechen()
{
    static const std::vector<Schaltflaeche> v = schaltflaechenAufbauen();
    return v;
}

const Eintrag* EintragSuchen(const QString& feld, int index)
{
    for (const Eintrag& x : Menueeintraege())
        if (x.feld == feld && x.index == index)
            return &x;
    return nullptr;
}

void HakenSetzen(Fensterhaken h)
{
    haken() = std::move(h);
}

const Fensterhaken& Haken()
{
    return haken();
}

void ZustandAnwenden(const Zustand& zustand)
{
    if (haken().zustandAnwenden)
        haken().zustandAnwenden(zustand);
}

void SpeicherWarnungZuruecksetzen()
{
    speicherWarnungGezeigt() = false;
}

bool FestplattePruefen()
{
    if (gFestplatteGemessen == 0)
        return false;
    if (gFestplatteFreiMB < 2) {
        vb::MsgBox(QStringLiteral("Ihre Festplatte könnte während des Arbeitens voll werden. Bitte löschen Sie nicht "
                                  "benötigte Daten oder Programme!"),
                   vb::vbCritical);
        return true;
    }
    if (gFestplatteFreiMB < 20 && !speicherWarnungGezeigt()) {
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
void aktiv(Zustand& z, const QString& feld, int index, bool an)
{
    z.eintraege[{feld, index}].aktiviert = an;
}
void sichtbar(Zustand& z, const QString& feld, int index, bool an)
{
    z.eintraege[{feld, index}].sichtbar = an;
}
void beschriften(Zustand& z, const QString& feld, int index, const QString& text)
{
    z.eintraege[{feld, index}].beschriftung = text;
}

} // namespace

Zustand HauptfensterZustand()
{
    Zustand z;
    // The user's rights: characters 1 to 6 of the rights string, "1" barring a block.
    const QString rechte = gBenutzer >= 0 && gBenutzer < static_cast<int>(gBenutzerEinstellungen.size())
                               ? gBenutzerEinstellungen[static_cast<size_t>(gBenutzer)] : QString();
    auto gesperrt = [&rechte](int stelle) { return rechte.mid(stelle - 1, 1) == QLatin1String("1"); };
    auto frei = [&rechte](int stelle) { return rechte.mid(stelle - 1, 1) == QLatin1String("0"); };

    // 1., 2. Period and caption; without a single firm the caption names the whole enterprise.
    z.monat = QStringLiteral("%1/%2").arg(gAbrechnungsmonat, 2, 10, QLatin1Char('0')).arg(gAbrechnungsjahr);
    const int firma = gBetrieb == 0 ? 21 : gBetrieb;
    const QString firmenname = firma >= 0 && firma < kFirmenzeilen ? gFirmenname[static_cast<size_t>(firma)] : QString();
    const QString benutzername = gBenutzer >= 0 && gBenutzer < static_cast<int>(gBenutzerName.size())
                                     ? gBenutzerName[static_cast<size_t>(gBenutzer)] : QString();
    z.titel = QStringLiteral("Orv-Lohn Version ") + gProgrammversion + QStringLiteral(" für Firma ") + firmenname
              + QStringLiteral(" ") + QStringLiteral("Benutzer: ") + benutzername;

    // While a user is logged in, what only the lock of the operation disables is usable again: the
    // menus "&Neubeginn" and "&Laufend" and the toolbar places that no rule below sets (the other
    // menus and places follow the rules).
    if (gAngemeldet != 0) {
        aktiv(z, kMain, 1, true);
        aktiv(z, kMain, 2, true);
        for (int platz : {3, 5, 11})
            aktiv(z, kTlb, platz, true);
    }

    // 3.
    for (int i = 1; i <= 4; ++i)
        aktiv(z, kAblage, i, true);

    // 4. Working-directory submenu.
    int gezaehlt = 0;
    for (int i = 0; i <= 5; ++i) {
        QString eintrag = gArbeitsverzeichnisse[static_cast<size_t>(i)];
        if (eintrag.size() < 3)
            eintrag.clear();
        const QStringList felder = vb::Split(eintrag, QStringLiteral("#"));
        const QString kurz = felder.value(0);
        if (!kurz.isEmpty()) {
            beschriften(z, kArbeitsverzeichnis, i, kurz + QStringLiteral(" (") + felder.value(1) + QStringLiteral(")"));
            sichtbar(z, kArbeitsverzeichnis, i, true);
            ++gezaehlt;
        } else if (i != 0) {
            sichtbar(z, kArbeitsverzeichnis, i, false);
        }
    }
    aktiv(z, kArbeitsverzeichnis, 0, gezaehlt != 1);

    // 5.
    beschriften(z, kAblage, 1, QStringLiteral("&Ordner, Drucker, Daten rückholen"));

    // 6. Rights 1 and 2.
    aktiv(z, kLaufend, 1, !gesperrt(1));
    aktiv(z, kLaufend, 2, !gesperrt(1));
    aktiv(z, kTlb, 6, !gesperrt(1));
    aktiv(z, kTlb, 7, !gesperrt(1));
    aktiv(z, kLaufend, 3, !gesperrt(2));

    // 7.
    sichtbar(z, kLaufend, 12, gBetrieb != 0);
    sichtbar(z, kLaufend, 13, gAbrechnungsjahr > 2006);

    // 8. Rights 3, 4 and 5.
    aktiv(z, kNeubeginn, 2, !gesperrt(3));
    aktiv(z, kMain, 3, !gesperrt(4));
    aktiv(z, kMain, 5, !gesperrt(4));
    aktiv(z, kMain, 4, !gesperrt(5));

    // 9.
    beschriften(z, kJahresabschluss, 0, QStringLiteral("BGN und Lohnzettel für ") + QString::number(gAbrechnungsjahr));

    // 10.
    if (gProgrammjahr > 2006) {
        sichtbar(z, kJahresabschluss, 5, true);
        sichtbar(z, kJahresabschluss, 6, gDatenverarbeiterAktiv == -1);
    }

    // 11.
    sichtbar(z, kJahresabschluss, 7, gSonderversion[1].mid(1, 1) == QLatin1String("1") || gAbrechnungsjahr == 2007);

    // 12. Right 6.
    for (int i = 4; i <= 11; ++i)
        aktiv(z, kLaufend, i, !gesperrt(6));

    // 13.
    sichtbar(z, kBemessungen, 5, gAbrechnungsjahr < 2006);

    // 14. Trial copy or the real data.
    if (gInKopie) {
        for (int i = 1; i <= 3; ++i)
            aktiv(z, kHilfe, i, false);
        for (int i : {0, 1, 2, 4, 5})
            aktiv(z, kAblage, i, false);
        aktiv(z, kLaufend, 4, false);
        aktiv(z, kMonatsabschluss, 0, false);
        aktiv(z, kJahresabschluss, 0, false);
        for (int platz : {1, 3, 9})
            sichtbar(z, kTlb, platz, false);
        beschriften(z, kNeubeginn, 3, QStringLiteral("&Original der Lohnverrechnung"));
    } else {
        aktiv(z, kAblage, 0, true);
        aktiv(z, kAblage, 5, true);
        for (int i = 1; i <= 3; ++i)
            aktiv(z, kHilfe, i, true);
        aktiv(z, kMonatsabschluss, 0, true);
        aktiv(z, kJahresabschluss, 0, true);
        for (int platz : {1, 3, 9})
            sichtbar(z, kTlb, platz, true);
        aktiv(z, kTlb, 9, frei(6));
        aktiv(z, kLaufend, 4, frei(6));
        beschriften(z, kNeubeginn, 3, QStringLiteral("&Kopie der Lohnverrechnung"));
    }

    // 15.
    beschriften(z, kLaufend, 0, QStringLiteral("&Abrechnungsmonat, Jahr, Betrieb"));
    z.betriebSichtbar = true;

    // 16. A folder last used by a newer program: only "&Ablage" and "&Hilfe".
    if (gVersionVeraltet == -1)
        for (int i = 1; i <= 5; ++i)
            aktiv(z, kMain, i, false);

    // 17.
    aktiv(z, kMonatsabschluss, 3, true);
    return z;
}

Zustand MenuesFreigebenZustand(bool an)
{
    Zustand z;
    for (int i = 1; i <= 5; ++i)
        aktiv(z, kMain, i, an);
    return z;
}

Zustand BedienungGesperrtZustand()
{
    Zustand z = MenuesFreigebenZustand(false);
    for (int i = 1; i <= 5; ++i)
        aktiv(z, kAblage, i, false);
    for (int platz = 2; platz <= 11; ++platz)
        aktiv(z, kTlb, platz, false);
    return z;
}

} // namespace Hauptmenue
