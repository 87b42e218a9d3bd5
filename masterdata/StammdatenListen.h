#pragma once
// The separator-packed lists of the employee row: every item and every field is followed by its
// separator, the last one included. The composers take the stored text (where the save keeps part
// of it) and the employee window's values as plain structs, and return the text together with
// what the save applies besides it; the parsers read what the composers write.
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace StammdatenListen {

// ---- Lohnarten: the overtime lump sum and up to three standing pay types

struct LohnartZeile {
    int lohnart = 0;    // txtLohnart, 1 to 59
    double menge = 0;   // txtMenge
    double epreis = 0;  // txtEPreis
    bool operator==(const LohnartZeile&) const = default;
};
struct StehendeLohnarten {
    double pauschaleFrei = 0;        // txtÜberstundenpauschale(0), tax-free part
    double pauschalePflichtig = 0;   // txtÜberstundenpauschale(1), taxable part
    std::vector<LohnartZeile> zeilen;  // up to three; a row without pay type or price is not stored
    bool operator==(const StehendeLohnarten&) const = default;
};
QString LohnartenZusammensetzen(const StehendeLohnarten& l);
StehendeLohnarten LohnartenZerlegen(const QString& text);

// ---- Unterbrechungen: the employment periods, the current one last

struct Periode {
    int beschaeftigungNummer = 0;
    QDate eintritt;
    QDate austritt;     // null while open
    QString zaehlt;     // "J", "N", empty while open
    QString aufrecht;   // "1" when the relationship continued after the exit, else empty
    bool operator==(const Periode&) const = default;
};
struct UnterbrechungenEingabe {
    std::vector<Periode> raster;   // the rows of fgrUnterbrechungen
    QDate eintrittVorher;          // mEintrittVorher
    bool wiedereintritt = false;   // chkWiedereintritt
    QDate eintritt;                // txtEintrittsdatum
    QDate austritt;                // txtAustrittsdatum; null = empty
    bool dv = false;               // chkDV
    int beschaeftigungNummer = 0;  // mBeschaeftigungNummer
    bool neu = false;              // the window holds a new employee
};
struct UnterbrechungenErgebnis {
    QString text;
    int beschaeftigungNummer = 1;  // what the save writes into BeschäftigungNummer
};
UnterbrechungenErgebnis UnterbrechungenZusammensetzen(const UnterbrechungenEingabe& e);
// The periods of a stored text; "*" and the empty text hold none.
std::vector<Periode> UnterbrechungenLesen(const QString& text);

// ---- Ansprüche: entitlements per employment and year, written by the times window

struct Anspruch {
    int beschaeftigungNummer = 0;
    int jahr = 0;
    // sick leave, accident, doctor and authorities, vacation, partial pay, vacation carried over
    std::array<double, 6> werte{};
    bool operator==(const Anspruch&) const = default;
};
// The records in the given order, values times 100 as whole numbers; without records the
// employment number alone ("1<>").
QString AnspruecheZusammensetzen(const std::vector<Anspruch>& ansprueche, int beschaeftigungNummer);
// The records of a stored text; a record without a year (the "1<>" of a new row) holds none.
std::vector<Anspruch> AnspruecheLesen(const QString& text);

// ---- JahresüberschreitendeEintragungen: one entry per year

struct Angehoeriger {
    QString versicherungsnummer;  // "1111111111" for a child without one
    QString name;
    QString art;                  // "P" partner, "K" child
    bool operator==(const Angehoeriger&) const = default;
};
struct JahreseintragEingabe {
    int jahr = 0;                 // gAbrechnungsjahr
    double freibetrag = 0;        // txtFreibetragsbescheid
    double kirchenbeitraege = 0;  // txtKirchenbeiträge
    double vorbezuegeLohn = 0;
    double vorbezuegeSZ = 0;
    double vorbezuegeFreiwilligeAbfindungen = 0;
    std::vector<Angehoeriger> angehoerige;  // the data rows of fgrAngehörige
    bool angehoerigeVorhanden = false;      // mAngehoerigeVorhanden = -1: sole earner without persons listed
    QString zuname, vorname, versicherungsnummer;
    std::array<int, 3> ecard{};                // chkEcard(0..2)
    std::array<QString, 2> nameEcard, versNrEcard;  // txtNameEcard(0..1), txtVersNrEcard(0..1)
    QString monatEcard;                        // txtMonatEcardAbrechnung
    std::optional<QString> gespeichert;        // the stored text of an existing row
};
// Keeps the stored entries of the eight years before the accounting year and of later years up
// to 2050 that carry data, writes the accounting year's entry anew, in ascending year.
QString JahresueberschreitendeZusammensetzen(const JahreseintragEingabe& e);

// One stored year entry as the text holds it. An amount field left empty (fields 6 and 7 before
// 2005) reads as none, so an entry composes back to the same text.
struct EcardPerson {
    QString name;
    QString versicherungsnummer;
    int gebuehr = 0;   // 1: the e-card fee is withheld
    QString monat;     // as typed, empty when not set
    bool operator==(const EcardPerson&) const = default;
};
enum class Alleinverdiener {
    Leer,          // field 5 empty (years before 2004)
    Keine,         // "<<<>": no sole-earner data
    OhnePersonen,  // "L<<<>": sole earner without listed persons
    Personen,      // person records
};
struct Jahreseintrag {
    int jahr = 0;
    std::optional<double> freibetrag, kirchenbeitraege, vorbezuegeLohn, vorbezuegeSZ;  // fields 1 to 4
    Alleinverdiener alleinverdiener = Alleinverdiener::Leer;                            // field 5
    std::vector<Angehoeriger> angehoerige;
    std::optional<double> vorbezuegeFreiwilligeAbfindungen;                              // field 6
    std::vector<EcardPerson> ecard;                                                      // field 7, record 0 the employee
    QString feld8;
    bool operator==(const Jahreseintrag&) const = default;
};
// The entries of a stored text in text order; a last piece without its "#" is no entry.
std::vector<Jahreseintrag> JahreseintraegeLesen(const QString& text);
QString JahreseintraegeVerbinden(const std::vector<Jahreseintrag>& eintraege);

// ---- Diverses: eleven fields

struct Kostenstelle {
    int nummer = 0;
    double anteil = 0;  // percent
};
struct DiversesEingabe {
    std::optional<QString> gespeichert;  // the stored text; none for a new row
    int beschaeftigungNummer = 1;        // of the current employment
    QDate mitarbeitervorsorgeAb;         // txtMitarbeitervorsorgebeitragAb
    bool abfertigungNeu = false;         // chkAbfertigungNeu
    double basisMV = 0;                  // txtBasisMV
    QString sonstigerGrund;              // txtSonstigerGrund
    double zukunftssicherung = 0;        // txtZukunftssicherung
    bool zukunftssicherungSVPflichtig = false;
    bool kostenstellenAktiv = false;     // mKostenstellenAktiv = -1
    std::vector<Kostenstelle> kostenstellen;
    QDate anmeldungFamilienhospiz;
    QDate abmeldungFamilienhospiz;
    double entgeltFamilienhospiz = 0;
};
struct DiversesErgebnis {
    QString text;
    bool abmeldungFamilienhospizGeleert = false;  // the window empties its deregistration field
};
DiversesErgebnis DiversesZusammensetzen(const DiversesEingabe& e);

// The eleven fields of a stored Diverses text (missing ones empty).
QStringList DiversesFelder(const QString& text);

// Field 1, the payment history (masterdata/Zahlungsverlauf): one item per payroll year and month.
// Amounts 2 and 3 are the payroll run's, 4 and 5 the bank transfer's; an empty field is 0.
struct Zahlungsposten {
    int jahr = 0;
    int monat = 0;
    std::array<double, 4> betraege{};  // fields 2 to 5
    bool operator==(const Zahlungsposten&) const = default;
};
std::vector<Zahlungsposten> ZahlungsverlaufLesen(const QString& feld1);
QString ZahlungsverlaufZusammensetzen(const std::vector<Zahlungsposten>& posten);

// ---- Short texts

// The notes as stored: "X" for none.
QString TextZusammensetzen(const QString& notizen);
// A stored text of one character holds no notes.
QString NotizenLesen(const QString& text);
// The days of casual employment as stored: the first 62 characters.
QString FallweiseZusammensetzen(const QString& tage);
// The days of a stored text, two digits each, in text order; an unpaired last character and a
// pair that is no day of a month (0, above 31, not two digits) are left out.
std::vector<int> FallweiseTage(const QString& text);
// The stored text of the days: each as two digits, at most 31 of them.
QString FallweiseTageZusammensetzen(const std::vector<int>& tage);
// Every row the save writes is marked as converted.
inline QString VersNrAngehoerigerGespeichert() { return QStringLiteral("*"); }

} // namespace StammdatenListen
