#pragma once
// The notices for free service contracts (employment kinds 12 to 15): per person the year's fee,
// the SV share and the provision contribution, and the 980-character record "W". The batch has the
// header of the wage slips (Jahreslohnzettel::Stapel) and holds the notices in ascending employee
// number.
#include <QString>
#include <cstdint>
#include <vector>

class Datenbank;
namespace Jahresmerkmale { struct Stand; }
namespace Jahreslohnzettel { struct Auftrag; }

namespace Mitteilungen109 {

struct Vertragszeile {
    double Gehalt = 0, LohnartenSteuerpflichtig = 0, BruttoSZ = 0, SVLfd = 0, Ecard = 0;
    double SachbezugLohnsteuerpflichtig = 0, Mitarbeitervorsorgebeitrag = 0, SVSZ = 0;
    QString Lohnarten;
};

struct Betraege {
    double entgelt = 0;        // the fee, the provision contribution included
    double svAnteil = 0;       // the employee's SV share
    double vorsorgebeitrag = 0;  // the contribution to the provision fund (1.53 % of its base)
};
Betraege BetraegeBerechnen(const std::vector<Vertragszeile>& zeilen);

struct Satzangaben {
    int jahr = 0;
    int dnNummer = 0;
    QString versicherungsnummer, zunameVorname, titel, strasse, plz, ort;
    int finanzamt = 0;
    int32_t steuernummer = 0;
    QString telefon, fax;  // of the firm
    bool korrektur = false;
    bool storno = false;
    int dvFinanzamt = 0;
    int32_t dvSteuernummer = 0;
    int32_t dvDVRNummer = 0;
};
QString Satz(const Satzangaben& a, const Betraege& b);

// The records of the employees with "Ja" in the notices column and the chosen pair in their marks,
// read under the folder's lock. Throws DatenbankFehler.
std::vector<QString> SaetzeErstellen(Datenbank& db, const Jahresmerkmale::Stand& s, const Jahreslohnzettel::Auftrag& a);
QString StapelErstellen(Datenbank& db, const Jahresmerkmale::Stand& s, const Jahreslohnzettel::Auftrag& a);

} // namespace Mitteilungen109
