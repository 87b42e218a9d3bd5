/*
 * Builds one UPDATE from just the columns whose arguments differ from their "unchanged" marker,
 * and reads or replaces a three-digit folder number inside the fixed-position settings string.
 */
#include "admin/OrdnerBenutzer.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "platform/vb.h"

#include <QStringList>
#include <QVariantList>

namespace OrdnerBenutzer {

QString StandardEinstellungen()
{
    return QString(20, QLatin1Char('0')) + QLatin1Char('H') + QString(9, QLatin1Char('0'));
}

QString StandardZugriff()
{
    return QLatin1Char('1') + QString(99, QLatin1Char('0'));
}

void OrdnerBenutzerSchreiben(int id, const QString& bezeichnung, const QString& zuname, const QString& schutzwort,
                             const QString& einstellungen, int16_t allgemeines)
{
    QStringList spalten;
    QVariantList werte;
    // Column and value are appended together, so the nth placeholder matches the nth bound value.
    const auto setzen = [&](const char* spalte, const QVariant& wert) {
        spalten << QStringLiteral("\"%1\" = ?").arg(QString::fromUtf8(spalte));
        werte << wert;
    };
    // An empty text is written and clears the column; a lone "-" cannot be stored this way.
    if (bezeichnung != kUnveraendert)
        setzen("Bezeichnung", bezeichnung);
    if (zuname != kUnveraendert)
        setzen("Zuname", zuname);
    if (schutzwort != kUnveraendert)
        setzen("Schutzwort", schutzwort);
    if (einstellungen != kUnveraendert)
        setzen("Einstellungen", einstellungen);
    if (allgemeines != kAllgemeinesUnveraendert)
        setzen("Allgemeines", allgemeines);
    // An empty SET list would be invalid SQL, so this returns before a connection is opened.
    if (spalten.isEmpty())
        return;
    // Bound last because the WHERE placeholder follows those of the SET list.
    werte << id;
    Datenbank db(gVerbindungAllgemeinDB);
    db.ausfuehren(QStringLiteral("UPDATE \"OrdnerBenutzer\" SET ") + spalten.join(QStringLiteral(", "))
                      + QStringLiteral(" WHERE \"ID\" = ?"),
                  werte);
}

int LetzterOrdner(const QString& einstellungen)
{
    return int(vb::Val(einstellungen.mid(22, 3)));
}

QString MitLetztemOrdner(QString einstellungen, int ordner)
{
    // Padding comes first: QString::replace does nothing when the index lies beyond the end.
    while (einstellungen.size() < 25)
        einstellungen += QLatin1Char('0');
    // Folder 7 becomes "007"; four digits would shift everything behind them.
    einstellungen.replace(22, 3, QStringLiteral("%1").arg(ordner, 3, 10, QLatin1Char('0')));
    return einstellungen;
}

} // namespace OrdnerBenutzer
