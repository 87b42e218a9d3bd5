/*
 * Answers a payroll run's questions about pay types and firms from the global arrays of the open
 * folder. One stateless object implements the interface, and its methods look the value up at each
 * call, so nothing has to be refreshed after a folder change. Numbers outside an array yield a
 * neutral default instead of an invalid access.
 */
#include "payroll/LohnlaufOrdner.h"

#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basLohnarten.h"

namespace LohnlaufOrdner {

namespace {

// Only an exact capital "J" counts as yes; an empty entry or a number outside the catalogue is no.
bool Ja(const Lohnartenarray<QString>& spalte, int lohnart)
{
    return lohnart >= 0 && lohnart < kLohnartenAnzahl && spalte[static_cast<std::size_t>(lohnart)] == QLatin1String("J");
}

// The default also stands in for a negative firm row; for the limits it is 0.0, which the
// interface defines as no limit.
template <typename T>
T Firma(const T& standard, int betrieb, const Firmenarray<T>& spalte)
{
    return betrieb >= 0 && static_cast<std::size_t>(betrieb) < spalte.size() ? spalte[static_cast<std::size_t>(betrieb)] : standard;
}

class OffenerOrdner : public LohnlaufOrdnerwerte {
public:
    int LohnartGruppe(int n) const override
    {
        return n >= 0 && n < kLohnartenAnzahl ? gLohnartGruppe[static_cast<std::size_t>(n)] : 0;
    }
    bool LohnartSV(int n) const override { return Ja(gLohnartSV, n); }
    bool LohnartLohnsteuer(int n) const override { return Ja(gLohnartLohnsteuer, n); }
    bool LohnartDB(int n) const override { return Ja(gLohnartDB, n); }
    bool LohnartDZ(int n) const override { return Ja(gLohnartDZ, n); }
    bool LohnartKommunalsteuer(int n) const override { return Ja(gLohnartKommunalsteuer, n); }
    bool LohnartSZ(int n) const override { return Ja(gLohnartSZ, n); }
    QString FirmenEinstellungen(int b) const override { return Firma(QString(), b, gFirmenEinstellungen); }
    double FirmaGrenzbeitragAngestellte(int b) const override { return Firma(0.0, b, gFirmaGrenzbeitragAngestellte); }
    double FirmaGrenzbeitragArbeiter(int b) const override { return Firma(0.0, b, gFirmaGrenzbeitragArbeiter); }
    double FirmaBRU(int b) const override { return Firma(0.0, b, gFirmaBRU); }
    // The type is named because the literal 0 would be deduced as int and conflict with the
    // array's element type.
    int GemeindeLehrlingeFrei(int b) const override { return Firma<uint8_t>(0, b, gGemeindeLehrlingeFrei); }
    int Betriebsneugruendung() const override { return gBetriebsneugruendung; }
};

} // namespace

const LohnlaufOrdnerwerte& Geoeffnet()
{
    // Created on the first call and kept until the program ends, so a run's state may hold a
    // pointer to it.
    static const OffenerOrdner ordner;
    return ordner;
}

} // namespace LohnlaufOrdner
