// libFuzzer target: any bytes as the interface file of the times import (read, separator, split,
// every line checked, rows built) and as the stored settings text. Nothing may crash or throw, and
// no row may come from a faulty line.
#include "masterdata/Zeitenimport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QByteArray bytes(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    Zeitenimport::Vorgaben v = Zeitenimport::VorgabenLesen(QString::fromLatin1(bytes));
    if (Zeitenimport::VorgabenLesen(Zeitenimport::VorgabenText(v)) != v)
        std::abort();
    v.felder = {1, 2, 3, 4, 5};
    v.fremdNr[60] = 1;
    v.ohneKomma = groesse % 2 == 0;
    Zeitenimport::Pruefkontext k;
    k.dnText = [](int dn) { return dn == 12 ? QStringLiteral("0012 Muster Max") : QString(); };
    k.dnZulaessig = [](int) { return true; };
    k.lohnartName = [](int) { return QStringLiteral("Normalstunden"); };
    const QStringList zeilen = Zeitenimport::ZeilenAusBytes(bytes);
    const auto t = Zeitenimport::TrennzeichenErmitteln(zeilen);
    if (!t)
        return 0;
    const Zeitenimport::Rohdaten r = Zeitenimport::Aufteilen(zeilen, *t, groesse % 3 == 0);
    std::vector<Zeitenimport::Pruefzeile> p;
    size_t gute = 0;
    for (const QStringList& w : r.zeilen) {
        p.push_back(Zeitenimport::ZeilePruefen(w, v, k));
        gute += p.back().fehlerhaft() ? 0 : 1;
    }
    const auto rows = Zeitenimport::ZeilenBilden(p, v, 2010, 3, 1, [](int) { return Zeitenimport::DNAngaben{}; });
    if (rows.size() != gute)
        std::abort();
    return 0;
}
