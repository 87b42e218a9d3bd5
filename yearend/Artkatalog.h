#pragma once
// The Art codes of the payroll-account data file: the caption of each code (1 to 59 the firm's pay
// types, 60 to 450 the fixed catalogue), the group whose box switches it on, the catalogue listing
// of the output tab, and the row step that fills a `Lohnkonten` row's amount and quantity tables
// for the switched-on groups.
//
// Groups: Bezüge und Lohnarten 1 to 149, Sonderzahlungen 150 to 161, Einbehalte 200 to 235,
// Bemessungen 240 to 262 and 400/401, Diverse Hinweise 280 to 301, Netto 450.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace Artkatalog {

inline constexpr int kArten = 461;  // codes 0 to 460
using Bezeichnungen = std::array<QString, kArten>;

// The captions: 1 to 59 from gLohnartBezeichnung, the catalogue from 60 on.
Bezeichnungen BezeichnungenFuellen();
// The 115 fixed captions of Art 60 to 450 (every other element empty).
const Bezeichnungen& Katalog();

// The rows of the catalogue listing: per group a heading row ("", heading), the codes with a
// caption ascending (code, caption), and an empty row after every group but the last.
std::vector<QStringList> Gitterzeilen(const Bezeichnungen& b);

struct Gruppen {
    bool bezuegeUndLohnarten = true;
    bool sonderzahlungen = true;
    bool einbehalte = true;
    bool bemessungen = true;
    bool diverses = true;
    bool netto = true;
};

// One `Lohnkonten` row as far as the data file reads it; a Null amount reads 0.
struct Zeile {
    int DNNummer = 0, Monat = 0, BeschaeftigungNummer = 0, Betrieb = 0, SVGruppe = 0, Programmversion = 0;
    QString Einstellungen, Lohnarten;
    std::array<QString, 3> PflichtenSachbezug;
    double SVTage = 0, LohnsteuerTage = 0;
    double Gehalt = 0, Kuendigungsentschaedigung = 0, SZAnteilKuendigungsentschaedigung = 0;
    double Urlaubsentschaedigung = 0, SZAnteilUrlaubsentschaedigung = 0;
    double MehrarbeitFrei = 0, MehrarbeitPflichtig = 0, MehrarbeitTZPflichtig = 0, StundenMehrarbeit = 0;
    double StundenTZMehrarbeit = 0, BasisMehrarbeit = 0, ProzentsatzMehrarbeit = 0, ProzentsatzTZMehrarbeit = 0;
    double UeberstundenFrei = 0, UeberstundenPflichtig = 0, BasisUeberstunden = 0, BasisSoUebSt = 0;
    double SteuerfreieZuschlaege = 0, UnbezahlterUrlaub = 0;
    double UZ = 0, WR = 0, sonstigeSZ = 0, Urlaubsabloese = 0, Jubilaeumsgeld = 0, einmaligePraemie = 0;
    double freiwilligeAbfindung = 0, Abfertigung = 0, Diensterfindung = 0, SZAuslandstaetigkeit = 0;
    double LohnsteuerLfd = 0, LohnsteuerAufrollung = 0, LohnsteuerNormaleSZ = 0, LohnsteuerAbfindungen = 0;
    double LohnsteuerAbfertigung = 0, LohnsteuerDiensterfindung = 0, SVLfd = 0, SVSZ = 0;
    double Gewerkschaft = 0, BRU = 0, Mitarbeitervorsorgebeitrag = 0, Krankenscheingebuehren = 0, UBahn = 0;
    std::array<double, 6> EinbehaltBetrag{};
    double Ecard = 0, ALVRueckverrechnung2007 = 0;
    std::array<double, 6> N25{};  // a, b, c running, then a, b, c special payments
    double BemessungSVlfd = 0, BemessungSVVorher = 0, BemessungSVSZ = 0, BemessungLohnsteuerLfd = 0;
    double SechstelNormaleSZBenutzt = 0, FreiwilligeAbfindungenBenutzt = 0, zusSechstelBenutzt = 0;
    double BemessungDB = 0, BemessungDZ = 0, BemessungKommunalsteuer = 0, BemessungKammerumlage = 0;
    double BemessungLandarbeiterkammerumlage = 0, BemessungWB = 0, BemessungIESG = 0, BemessungNachtschicht = 0;
    double BemessungSchlechtwetter = 0, BemessungDifferenzSchlechtwetter = 0;
    double SVBemessungLfdJahresueberschreitend = 0, SVBemessungSZJahresueberschreitend = 0;
    double Pendlerfreibetrag = 0, Freibetragsbescheid = 0, Landarbeiterfreibetrag = 0;
    double SVAuslandstaetigkeit = 0, SVSZAuslandstaetigkeit = 0, SVMindertBemessungLohnsteuerlfd = 0;
    double SVausFreiemFuenftel = 0, SVAusKuendigungsentschaedigung = 0, SVAusPraemienUndUA = 0, SVLohnausgleich = 0;
    double FuerSechstel = 0, AktuellesSechstel = 0, zuLohnNormaleSZ = 0, zuLohnFreiwilligeAbfindungen = 0;
    double FreiesFuenftel = 0, Netto = 0, NettoSZ = 0;
    // read for the printed account
    int Beschaeftigungsart = 0;
    QString Aufrollung;
    double Paragraph3 = 0, Paragraph26 = 0, Auslandstaetigkeit = 0, LohnartenSteuerpflichtig = 0;
    double BruttoLfd = 0, BruttoSZ = 0, NormaleSZBrutto = 0, Freibetrag = 0, AkontoSZ = 0;
};

// The two value tables of one row, indexed by Art code.
struct Werte {
    std::array<double, kArten> betrag{};
    std::array<double, kArten> menge{};
};

// The row step: the values of the switched-on groups. `kirchenbeitrag` is the employee's church
// contribution of the year (Art 286, only in the row of month 12).
Werte Zerlegen(const Zeile& z, const Gruppen& g, double kirchenbeitrag);

} // namespace Artkatalog
