#pragma once
// Employer levies of the accounting year: employer contribution DB, its surcharge DZ by federal
// state (1 Wien ... 9 Kärnten), municipal tax with their monthly allowances, and the Vienna
// employer levy (2001 in Schilling). One value object per year; the loader replaces it whole.
#include <array>

namespace basDBDZKomSt {

struct DBDZKomStWerte {
    double DBSatz = 0;
    std::array<double, 10> DZSatz{};  // 1 to 9 by federal state
    int KommunalsteuerSatz = 0;
    double UBahnAbgabe = 0;           // per employee and week
    int DBFreibetrag = 0;
    int DBFreibetragGrenze = 0;
    int KommunalsteuerFreibetrag = 0;
    int KommunalsteuerFreibetragGrenze = 0;
    bool operator==(const DBDZKomStWerte&) const = default;
};

DBDZKomStWerte DBDZKomStWerteFuerJahr(int jahr);

extern DBDZKomStWerte gDBDZKomStWerte;

inline auto& gDBSatz = gDBDZKomStWerte.DBSatz;
inline auto& gDZSatz = gDBDZKomStWerte.DZSatz;
inline auto& gKommunalsteuerSatz = gDBDZKomStWerte.KommunalsteuerSatz;
inline auto& gUBahnAbgabe = gDBDZKomStWerte.UBahnAbgabe;
inline auto& gDBFreibetrag = gDBDZKomStWerte.DBFreibetrag;
inline auto& gDBFreibetragGrenze = gDBDZKomStWerte.DBFreibetragGrenze;
inline auto& gKommunalsteuerFreibetrag = gDBDZKomStWerte.KommunalsteuerFreibetrag;
inline auto& gKommunalsteuerFreibetragGrenze = gDBDZKomStWerte.KommunalsteuerFreibetragGrenze;

// Loads the values of gAbrechnungsjahr; every value is replaced.
void DBDZKomStWerteLaden();

} // namespace basDBDZKomSt

using basDBDZKomSt::gDBFreibetrag;
using basDBDZKomSt::gDBFreibetragGrenze;
using basDBDZKomSt::gDBSatz;
using basDBDZKomSt::gDZSatz;
using basDBDZKomSt::gKommunalsteuerFreibetrag;
using basDBDZKomSt::gKommunalsteuerFreibetragGrenze;
using basDBDZKomSt::gKommunalsteuerSatz;
using basDBDZKomSt::gUBahnAbgabe;
