// The German collation's comparison. Built into the program's data library and into the loadable
// SQLite extension `orv_deutsch`, so both order texts alike; it uses no SQLite function, since the
// extension reaches SQLite only through the routine table it is handed.
#include "data/KollationDeutsch.h"

#include <QCollator>
#include <QLocale>
#include <QStringView>

void* KollationDeutschAnlegen()
{
    auto* collator = new QCollator(QLocale(QLocale::German, QLocale::Austria));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    collator->setNumericMode(false);
    collator->setIgnorePunctuation(false);
    return collator;
}

void KollationDeutschFreigeben(void* kontext) { delete static_cast<QCollator*>(kontext); }

int KollationDeutschVergleichen(void* kontext, int laenge1, const void* text1, int laenge2, const void* text2)
{
    const auto* collator = static_cast<const QCollator*>(kontext);
    const QStringView a(static_cast<const char16_t*>(text1), laenge1 / 2);
    const QStringView b(static_cast<const char16_t*>(text2), laenge2 / 2);
    const int r = collator->compare(a, b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
