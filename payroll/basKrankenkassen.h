#pragma once
// Social-insurance law of the accounting year: limits and fees, the contribution groups and their
// rates (code index 0 to 431), the employment kinds of the employee window, the apprentice
// schedules, the exchange record classes, the funds' names and the termination reasons; and the
// look-ups that ask them about one employee and one month, and the country table.
//
// The values of a year live in one value object (SVWerte). SVWerteLaden replaces it as a whole
// for gAbrechnungsjahr, so nothing of a year loaded earlier survives. The names g... are the
// values every reader indexes directly (basKrankenkassen::gBeitragssatz[i] or unqualified).
#include <QDate>
#include <QString>
#include <array>
#include <functional>

namespace basKrankenkassen {

// Short designations of the employment kinds: row r (1 to 28) in the female form at r, in the male
// form at r + 31; (r, 0) and (r, 1) name the same two entries.
struct SVGruppenBezeichnungen {
    std::array<QString, 62> werte;
    QString& operator[](int i) { return werte.at(i); }
    const QString& operator[](int i) const { return werte.at(i); }
    QString& operator()(int zeile, int form) { return werte.at(zeile + (form ? 31 : 0)); }
    const QString& operator()(int zeile, int form) const { return werte.at(zeile + (form ? 31 : 0)); }
    bool operator==(const SVGruppenBezeichnungen&) const = default;
};

// Apprentice schedule texts: [row 0 or 1][length 1 to 5] (index 0 empty).
using Lehrlingsplan = std::array<std::array<QString, 6>, 2>;

struct SVWerte {
    // limits and fees of the year (2001 in Schilling)
    double GeringfuegigkeitsgrenzeMonat = 0;
    double GeringfuegigkeitsgrenzeTag = 0;
    double GrenzeGeringfuegigDG = 0;
    double HoechstbeitragsgrundlageTag = 0;
    double Krankenscheingebuehr = 0;
    double ALVMinderungGrenze1 = 0;
    double ALVMinderungGrenze2 = 0;
    double ALVMinderungGrenze3 = 0;
    // rates in percent and fees
    double UVSatz = 0;
    double KUSatz = 0;
    double LKSatz = 0;
    double NBSatz = 0;
    double IESGSatz = 0;
    std::array<double, 3> WohnbaufoerderungSatz{};  // 1 employee share, 2 total
    std::array<double, 3> SchlechtwetterSatz{};     // 1 employee share, 2 total
    double ProzentsatzN44 = 0;
    double ProzentsatzN63 = 0;
    double ProzentsatzN69 = 0;
    double ProzentsatzN97 = 0;
    double EcardGebuehr = 0;
    // names and texts
    std::array<QString, 20> KrankenkassenName;  // by fund number (11 to 19)
    std::array<QString, 30> Austrittsgruende;   // by reason number (1 to 29)
    std::array<QString, 14> EldaKlasse;         // by record class `Gruppe`
    std::array<QString, 14> EldaVersion;
    std::array<int, 14> EldaSatzlaenge{};
    // contribution codes and rates by code index
    std::array<QString, 432> Beitragsgruppe;
    std::array<double, 432> Beitragssatz{};
    std::array<double, 100> BeitragssatzDN{};
    std::array<double, 432> BeitragssatzDNCode{};
    std::array<bool, 432> BeitragsgruppeMitAV{};
    std::array<int, 100> SVGruppeArt{};        // 1 worker, 100 salaried, 2 accident insurance only
    std::array<int, 100> SVGruppeLehrling{};   // apprentice mark 1 or 2
    // employment kinds of the employee window (rows 1 to 28)
    int SVGruppenAnzahl = 0;
    std::array<QString, 31> SVGruppenZeile;
    std::array<int, 31> SVGruppenNummer{};
    std::array<QString, 31> SVGruppenKennung;
    SVGruppenBezeichnungen SVGruppenBezeichnung;
    // apprentice schedules
    Lehrlingsplan LehrlingsgruppenA;
    Lehrlingsplan LehrlingsgruppenB;
    Lehrlingsplan LehrlingsgruppenC;
    bool operator==(const SVWerte&) const = default;
};

// The values of a year, built fresh (no state).
SVWerte SVWerteFuerJahr(int jahr);

// The values of the year last loaded.
extern SVWerte gSVWerte;

inline auto& gGeringfuegigkeitsgrenzeMonat = gSVWerte.GeringfuegigkeitsgrenzeMonat;
inline auto& gGeringfuegigkeitsgrenzeTag = gSVWerte.GeringfuegigkeitsgrenzeTag;
inline auto& gGrenzeGeringfuegigDG = gSVWerte.GrenzeGeringfuegigDG;
inline auto& gHoechstbeitragsgrundlageTag = gSVWerte.HoechstbeitragsgrundlageTag;
inline auto& gKrankenscheingebuehr = gSVWerte.Krankenscheingebuehr;
inline auto& gALVMinderungGrenze1 = gSVWerte.ALVMinderungGrenze1;
inline auto& gALVMinderungGrenze2 = gSVWerte.ALVMinderungGrenze2;
inline auto& gALVMinderungGrenze3 = gSVWerte.ALVMinderungGrenze3;
inline auto& gUVSatz = gSVWerte.UVSatz;
inline auto& gKUSatz = gSVWerte.KUSatz;
inline auto& gLKSatz = gSVWerte.LKSatz;
inline auto& gNBSatz = gSVWerte.NBSatz;
inline auto& gIESGSatz = gSVWerte.IESGSatz;
inline auto& gWohnbaufoerderungSatz = gSVWerte.WohnbaufoerderungSatz;
inline auto& gSchlechtwetterSatz = gSVWerte.SchlechtwetterSatz;
inline auto& gProzentsatzN44 = gSVWerte.ProzentsatzN44;
inline auto& gProzentsatzN63 = gSVWerte.ProzentsatzN63;
inline auto& gProzentsatzN69 = gSVWerte.ProzentsatzN69;
inline auto& gProzentsatzN97 = gSVWerte.ProzentsatzN97;
inline auto& gEcardGebuehr = gSVWerte.EcardGebuehr;
inline auto& gKrankenkassenName = gSVWerte.KrankenkassenName;
inline auto& gAustrittsgruende = gSVWerte.Austrittsgruende;
inline auto& gEldaKlasse = gSVWerte.EldaKlasse;
inline auto& gEldaVersion = gSVWerte.EldaVersion;
inline auto& gEldaSatzlaenge = gSVWerte.EldaSatzlaenge;
inline auto& gBeitragsgruppe = gSVWerte.Beitragsgruppe;
inline auto& gBeitragssatz = gSVWerte.Beitragssatz;
inline auto& gBeitragssatzDN = gSVWerte.BeitragssatzDN;
inline auto& gBeitragssatzDNCode = gSVWerte.BeitragssatzDNCode;
inline auto& gBeitragsgruppeMitAV = gSVWerte.BeitragsgruppeMitAV;
inline auto& gSVGruppeArt = gSVWerte.SVGruppeArt;
inline auto& gSVGruppeLehrling = gSVWerte.SVGruppeLehrling;
inline auto& gSVGruppenAnzahl = gSVWerte.SVGruppenAnzahl;
inline auto& gSVGruppenZeile = gSVWerte.SVGruppenZeile;
inline auto& gSVGruppenNummer = gSVWerte.SVGruppenNummer;
inline auto& gSVGruppenKennung = gSVWerte.SVGruppenKennung;
inline auto& gSVGruppenBezeichnung = gSVWerte.SVGruppenBezeichnung;
inline auto& gLehrlingsgruppenA = gSVWerte.LehrlingsgruppenA;
inline auto& gLehrlingsgruppenB = gSVWerte.LehrlingsgruppenB;
inline auto& gLehrlingsgruppenC = gSVWerte.LehrlingsgruppenC;

// Loads the values of gAbrechnungsjahr; every value is replaced.
void SVWerteLaden();

// Gives the creation of a folder database the contribution groups of its year, on which the
// sample employees rest (the start does this once; so do the tests).
void OrdnerAnlageVerbinden();

// One exchange record class: class code, version and record length (empty and 0 for a `Gruppe`
// without class or outside 0 to 13).
struct MeldungsklasseDaten {
    QString Klasse;
    QString Version;
    int Satzlaenge = 0;
};
MeldungsklasseDaten Meldungsklasse(int gruppe);

// The contribution groups whose running pay pays no wage tax ("M2r"/"L2r", the free employment
// contracts up to 2007); the code of the SV group is compared without regard to case.
bool IstGruppeOhneLohnsteuer(int svGruppe);

// ---- look-ups of one employee and one month -------------------------------------------------

bool IstLehrlingsgruppe(int gruppe);
bool IstBonusgruppe(int gruppe);
bool IstGeringfuegig(int beschaeftigungsart);
int BonusSVGruppe(int bonusstufe, int svGruppe);
void BonusstufeErmitteln(int& bonusstufe, const QString& versicherungsnummer, int monat,
                         const QDate& eintritt);
bool Alter56AmStichtag2008(const QDate& geburt);
bool Alter57AmStichtag2009(const QDate& geburt);

// The birth date of a ten-digit SV number (positions 5 to 10 ddmmyy, the year as 19yy; days and
// months beyond their range carry over as the BASIC runtime's DateSerial does); null when not numeric.
QDate GeburtsdatumAusVersicherungsnummer(const QString& versicherungsnummer);

// What the age rules need of an employee: the stored SV group and the general data text of the
// packed master data (settings in field 0 with the sex at position 53, the SV number in field 5).
struct DNAngaben {
    int svGruppe = 0;
    QString daten;
};
// The employee index registers where the look-ups find an employee by number.
using DNAngabenQuelle = std::function<DNAngaben(int dnNummer)>;
void DNAngabenQuelleSetzen(DNAngabenQuelle quelle);

// The SV group in force in the month by the employee's age: group + 100, 200 or 300 or the group.
// Year 0 is the accounting year, month 0 the accounting month.
int SVGruppeNachAlter(int dnNummer, int svGruppe, int monat = 0, int jahr = 0);
int SVGruppeNachAlterAlt(int dnNummer, int svGruppe, int monat, int jahr, int flag1, int flag2,
                         int = 0);
// The same for given employee data (no look-up in the employee index).
int SVGruppeNachAlter(const DNAngaben& dn, int svGruppe, int monat, int jahr);
int SVGruppeNachAlterAlt(const DNAngaben& dn, int svGruppe, int monat, int jahr, int flag1, int flag2);

// The apprentice group of the month by the schedule (the last character of `lehrzeitdauerUndGruppe`
// names the schedule kind, the first the length); 0 when the schedule names none.
int Lehrlingsgruppe(const QDate& lehrzeitende, const QString& lehrzeitdauerUndGruppe, int monat,
                    int jahr);
// Replaces `aktuelleSVGruppe` by the apprentice group of the month when there is one.
void LehrlingsgruppeErmitteln(const QDate& lehrzeitende, const QString& lehrzeitdauerUndGruppe,
                              int monat, int jahr, int& aktuelleSVGruppe);

// The folder's list of fund accounts (records ended by "#", fields by "*": firm, fund, account,
// MV code, prescribed-contribution mark) is passed in; the folder opening keeps it.
int BetriebZuBeitragskonto(const QString& kontonummer, int kassennummer, const QString& krankenkassenliste);
struct KassenDesBetriebs {
    std::array<int, 51> Kassen{};            // 1 to 50; 0 = unused
    std::array<QString, 51> Konten;
    std::array<QString, 51> MVLeitzahlen;
    std::array<QString, 51> Kennzeichen;
};
KassenDesBetriebs KrankenkassenDesBetriebs(int betrieb, const QString& krankenkassenliste);
bool IstVorschreibebetrieb(int kassennummer, const QString& kontonummer, const QString& krankenkassenliste);

// The condition selecting workers (1) or salaried employees (2), appended to the SQL text; other
// kinds append nothing. The condition is a constant of the program.
void DNGruppeFilterAnfuegen(int art, QString& sql);

// The reduction of the unemployment-insurance contribution for a low income; `band` is set to
// 1 to 3 where a band applies and left as it was otherwise.
double ALVMinderung(int beitragsindex, double bemessung, double einkommen, int& band, int svGruppe);
double ALVMinderungProzent(int band);

// ---- country table ---------------------------------------------------------------------------

// The name of a country number (cut to `laenge` characters when above 0) or, with `code`, its
// three-letter code; the empty text for a number the table does not hold.
QString StaatBezeichnung(int nummer, int laenge, bool code);

} // namespace basKrankenkassen

using basKrankenkassen::gALVMinderungGrenze1;
using basKrankenkassen::gALVMinderungGrenze2;
using basKrankenkassen::gALVMinderungGrenze3;
using basKrankenkassen::gAustrittsgruende;
using basKrankenkassen::gBeitragsgruppe;
using basKrankenkassen::gBeitragsgruppeMitAV;
using basKrankenkassen::gBeitragssatz;
using basKrankenkassen::gBeitragssatzDN;
using basKrankenkassen::gBeitragssatzDNCode;
using basKrankenkassen::gEcardGebuehr;
using basKrankenkassen::gEldaKlasse;
using basKrankenkassen::gEldaSatzlaenge;
using basKrankenkassen::gEldaVersion;
using basKrankenkassen::gGeringfuegigkeitsgrenzeMonat;
using basKrankenkassen::gGeringfuegigkeitsgrenzeTag;
using basKrankenkassen::gGrenzeGeringfuegigDG;
using basKrankenkassen::gHoechstbeitragsgrundlageTag;
using basKrankenkassen::gIESGSatz;
using basKrankenkassen::gKrankenkassenName;
using basKrankenkassen::gKrankenscheingebuehr;
using basKrankenkassen::gKUSatz;
using basKrankenkassen::gLehrlingsgruppenA;
using basKrankenkassen::gLehrlingsgruppenB;
using basKrankenkassen::gLehrlingsgruppenC;
using basKrankenkassen::gLKSatz;
using basKrankenkassen::gNBSatz;
using basKrankenkassen::gProzentsatzN44;
using basKrankenkassen::gProzentsatzN63;
using basKrankenkassen::gProzentsatzN69;
using basKrankenkassen::gProzentsatzN97;
using basKrankenkassen::gSchlechtwetterSatz;
using basKrankenkassen::gSVGruppeArt;
using basKrankenkassen::gSVGruppeLehrling;
using basKrankenkassen::gSVGruppenAnzahl;
using basKrankenkassen::gSVGruppenBezeichnung;
using basKrankenkassen::gSVGruppenKennung;
using basKrankenkassen::gSVGruppenNummer;
using basKrankenkassen::gSVGruppenZeile;
using basKrankenkassen::gUVSatz;
using basKrankenkassen::gWohnbaufoerderungSatz;
