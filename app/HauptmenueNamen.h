#pragma once
// The names of the main window's menu arrays and toolbar, and of every entry in them, shared by
// the menu tables, their rules and handlers and the main window. The rules address an entry by
// its array and its index there; the index is the system's (menu order from 0, a separator line
// counting where the menu has one as an entry), so it is written once, here.
#include <QString>

namespace Hauptmenue {

inline const QString kAblage = QStringLiteral("mnuAblage");
inline const QString kArbeitsverzeichnis = QStringLiteral("mnuArbeitsverzeichnis");
inline const QString kNeubeginn = QStringLiteral("mnuNeubeginn");
inline const QString kLaufend = QStringLiteral("mnuLaufend");
inline const QString kMonatsabschluss = QStringLiteral("mnuMonatsabschluß");
inline const QString kJahresabschluss = QStringLiteral("mnuJahresabschluß");
inline const QString kBemessungen = QStringLiteral("mnuBemessungen");
inline const QString kHilfe = QStringLiteral("mnuHilfe");
inline const QString kMain = QStringLiteral("mnuMain");
inline const QString kTlb = QStringLiteral("tlb");

// "mnuMain": the seven menu heads.
namespace Kopf {
enum Punkt : int { Ablage = 0, Neubeginn = 1, Laufend = 2, Monatsabschluss = 3, Jahresabschluss = 4, Sonstiges = 5, Hilfe = 6 };
}
// "mnuAblage".
namespace Ablage {
enum Punkt : int {
    Anmeldung = 0,
    OrdnerDruckerDaten = 1,   // "Ordner, Drucker, Daten rückholen"
    Arbeitsverzeichnis = 2,   // the submenu "mnuArbeitsverzeichnis"
    Datenverarbeiter = 3,
    BedienungSperren = 4,
    DatenExternSichern = 5,
    Beenden = 6,
};
}
// "mnuArbeitsverzeichnis": one entry per working directory, index = the directory's number.
namespace Arbeitsverzeichnis {
enum Punkt : int { Erstes = 0, Letztes = 5 };
}
// "mnuNeubeginn"; index 1 is the separator line above "&Lohnarten, Lohnartenschlüssel".
namespace Neubeginn {
enum Punkt : int { Firmenstammdaten = 0, Lohnarten = 2, KopieDerLohnverrechnung = 3, Arbeitsstaetten = 4 };
}
// "mnuLaufend".
namespace Laufend {
enum Punkt : int {
    AbrechnungsmonatJahrBetrieb = 0,
    Stammdaten = 1,
    Lohnabrechnungen = 2,
    Zeiten = 3,
    Krankenkassenmeldungen = 4,
    Lohnkonto = 5,
    Dienstzettel = 6,
    Lohnbestaetigungen = 7,
    LohnzettelFolgedienstgeber = 8,
    Arbeitsbescheinigungen = 9,
    ArbeitsUndEntgeltbestaetigungen = 10,
    Dienstnehmerlisten = 11,
    MindestangabenAnmeldung = 12,
    Schwerarbeitszeitraeume = 13,
};
}
// "mnuMonatsabschluß".
namespace Monatsabschluss {
enum Punkt : int {
    Ueberweisen = 0,
    LohnabhaengigeSteuern = 1,
    Kommunalsteuer = 2,
    Beitragsnachweisung = 3,
    Gewerkschaftsbeitraege = 4,
    BruttoNettolisten = 5,
    Buchen = 6,
    Kostenuebersicht = 7,
};
}
// "mnuJahresabschluß".
namespace Jahresabschluss {
enum Punkt : int {
    BGNUndLohnzettel = 0,
    Jahressummen = 1,
    Lohnkontendruck = 2,
    Kommunalsteuererklaerung = 3,
    Dienstgeberabgabeerklaerung = 4,
    StammdatenNeuOrganisieren = 5,
    KommunalsteuererklaerungenSammeln = 6,
    ALVAuswertung = 7,
    Schwerarbeitsmeldungen = 8,
};
}
// "mnuBemessungen", the menu "&Sonstiges".
namespace Sonstiges {
enum Punkt : int {
    BemessungenKrankenkasse = 0,
    BemessungenFinanzamt = 1,
    BemessungenGemeinde = 2,
    Notizen = 3,
    NettoBrutto = 4,
    Krankenscheine = 5,
    DatenExportieren = 6,
};
}
// "mnuHilfe".
namespace Hilfe {
enum Punkt : int { Programmbeschreibung = 0, Telefon = 1, Update = 2, Gesetze = 3 };
}
// "tlb": the toolbar places, numbered from 1; 2, 4, 8 and 10 are separators.
namespace Werkzeugleiste {
enum Punkt : int {
    Anmelden = 1,
    DatenSichern = 3,
    Firmenstammdaten = 5,
    Dienstnehmerstammdaten = 6,
    Abrechnen = 7,
    Krankenkasse = 9,
    Programmbeschreibung = 11,
};
}

// An entry of a menu array or a toolbar place: its array and index. Made from a named entry
// (Laufend::Stammdaten) or, where the index is a number of its own (a working directory), from both.
struct Menuepunkt {
    QString feld;
    int index = -1;

    Menuepunkt(const QString& f, int i) : feld(f), index(i) {}
    Menuepunkt(Kopf::Punkt p) : feld(kMain), index(p) {}
    Menuepunkt(Ablage::Punkt p) : feld(kAblage), index(p) {}
    Menuepunkt(Arbeitsverzeichnis::Punkt p) : feld(kArbeitsverzeichnis), index(p) {}
    Menuepunkt(Neubeginn::Punkt p) : feld(kNeubeginn), index(p) {}
    Menuepunkt(Laufend::Punkt p) : feld(kLaufend), index(p) {}
    Menuepunkt(Monatsabschluss::Punkt p) : feld(kMonatsabschluss), index(p) {}
    Menuepunkt(Jahresabschluss::Punkt p) : feld(kJahresabschluss), index(p) {}
    Menuepunkt(Sonstiges::Punkt p) : feld(kBemessungen), index(p) {}
    Menuepunkt(Hilfe::Punkt p) : feld(kHilfe), index(p) {}
    Menuepunkt(Werkzeugleiste::Punkt p) : feld(kTlb), index(p) {}
};

// The head in "mnuMain" of a menu array (the working directories lie under "&Ablage"); -1 for none.
inline int KopfIndex(const QString& feld)
{
    if (feld == kAblage || feld == kArbeitsverzeichnis)
        return Kopf::Ablage;
    if (feld == kNeubeginn)
        return Kopf::Neubeginn;
    if (feld == kLaufend)
        return Kopf::Laufend;
    if (feld == kMonatsabschluss)
        return Kopf::Monatsabschluss;
    if (feld == kJahresabschluss)
        return Kopf::Jahresabschluss;
    if (feld == kBemessungen)
        return Kopf::Sonstiges;
    if (feld == kHilfe)
        return Kopf::Hilfe;
    return -1;
}

} // namespace Hauptmenue
