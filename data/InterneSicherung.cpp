#include "data/InterneSicherung.h"

#include "data/basDatenbanken.h"
#include "platform/ZipArchiv.h"

namespace InterneSicherung {

QString Archivname(int16_t ordner, QChar stand, int16_t jahr)
{
    return QStringLiteral("IntSicherung/") + (jahr == 2001 ? QString() : QStringLiteral("E"))
        + QStringLiteral("%1").arg(ordner, 3, 10, QLatin1Char('0')) + stand + QStringLiteral(".SIC");
}

QString Statusdateiname(int16_t ordner, int16_t jahr)
{
    QString name = basDatenbanken::OrdnerDBDateiname(ordner, jahr);
    name.chop(4);  // ".mdb"
    return name + QStringLiteral(".Dat");
}

void Schreiben(const QString& arbeitsverzeichnis, int16_t ordner, int16_t jahr, QChar stand)
{
    const QString db = basDatenbanken::OrdnerDBDateiname(ordner, jahr);
    const QString status = Statusdateiname(ordner, jahr);
    ZipArchiv::Schreiben(arbeitsverzeichnis + Archivname(ordner, stand, jahr),
                         {{db, arbeitsverzeichnis + db}, {status, arbeitsverzeichnis + status}});
}

} // namespace InterneSicherung
