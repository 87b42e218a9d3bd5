/*
 * Keeps the pay-type catalogue as ten parallel arrays that share one index, the pay-type number,
 * and fills them from one query over `Lohnarten`. Loading empties all ten first, so a number
 * without a usable row holds empty texts and group 0 and nothing of an earlier folder shows
 * through. The emptying function is also registered with the context at program start.
 */
#include "masterdata/basLohnarten.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"

Lohnartenarray<QString> gLohnartBezeichnung;
Lohnartenarray<int16_t> gLohnartGruppe{};
Lohnartenarray<QString> gLohnartLohnsteuer;
Lohnartenarray<QString> gLohnartSV;
Lohnartenarray<QString> gLohnartDB;
Lohnartenarray<QString> gLohnartDZ;
Lohnartenarray<QString> gLohnartKommunalsteuer;
Lohnartenarray<QString> gLohnartSZ;
Lohnartenarray<QString> gLohnartEinheit;
Lohnartenarray<QString> gLohnartFolgelohnarten;

namespace {
// The comma expression makes the registration run during static initialisation; the constant's
// value carries no information.
const bool kRegistriert = (KontextRuecksetzerRegistrieren(&basLohnarten::LohnartenLeeren), true);
} // namespace

namespace basLohnarten {

void LohnartenLeeren()
{
    for (auto* a : {&gLohnartBezeichnung, &gLohnartLohnsteuer, &gLohnartSV, &gLohnartDB, &gLohnartDZ,
                    &gLohnartKommunalsteuer, &gLohnartSZ, &gLohnartEinheit, &gLohnartFolgelohnarten})
        a->fill(QString());
    gLohnartGruppe.fill(0);
}

void LohnartenLaden(Datenbank& db)
{
    LohnartenLeeren();
    Abfrage a(db, QStringLiteral("SELECT \"LohnartID\", \"Bezeichnung\", \"Gruppe\", \"Lohnsteuer\", \"SV\", \"DB\", \"DZ\", "
                                 "\"Kommunalsteuer\", \"SZ\", \"Einheit\", \"Folgelohnarten\" FROM \"Lohnarten\""));
    a.ausfuehren();
    while (a.naechste()) {
        // A row without a name is skipped as a whole, even if its other columns are filled, so an
        // empty name marks an unused slot.
        const QString bezeichnung = basSubAllg::NullAlsLeer(a.wert(1));
        if (bezeichnung.isEmpty())
            continue;
        const int id = a.wert(0).toInt();
        // Indexing a std::array is unchecked, so the number is tested before the first write: 73
        // is stored, 74 and -1 are passed over.
        if (id < 0 || id >= kLohnartenAnzahl)
            continue;
        gLohnartBezeichnung[id] = bezeichnung;
        gLohnartGruppe[id] = static_cast<int16_t>(a.wert(2).toInt());
        gLohnartLohnsteuer[id] = basSubAllg::NullAlsLeer(a.wert(3));
        gLohnartSV[id] = basSubAllg::NullAlsLeer(a.wert(4));
        gLohnartDB[id] = basSubAllg::NullAlsLeer(a.wert(5));
        gLohnartDZ[id] = basSubAllg::NullAlsLeer(a.wert(6));
        gLohnartKommunalsteuer[id] = basSubAllg::NullAlsLeer(a.wert(7));
        gLohnartSZ[id] = basSubAllg::NullAlsLeer(a.wert(8));
        gLohnartEinheit[id] = basSubAllg::NullAlsLeer(a.wert(9));
        gLohnartFolgelohnarten[id] = basSubAllg::NullAlsLeer(a.wert(10));
    }
}

} // namespace basLohnarten
