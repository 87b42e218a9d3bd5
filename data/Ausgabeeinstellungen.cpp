/*
 * Stores a directory and a file name as two neighbouring fields of the "#"-separated text that
 * company record 2 keeps in "Krankenkassen". The text is read, changed and written back under one
 * Schreibvorgang, so the other fields keep their stored values. The copy in gKrankenkassenSpalte
 * follows only after the confirmation, so a write that fails with an exception leaves it as it
 * was.
 */
#include "data/Ausgabeeinstellungen.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "data/basFirmenstammdaten.h"

#include <QStringList>

namespace Ausgabeeinstellungen {

void FelderSpeichern(int erstesFeld, const QString& verzeichnis, const QString& dateiname)
{
    // The file name goes into the field after erstesFeld, so 19 is the highest start among fields
    // 0 to 20; other values change nothing.
    if (erstesFeld < 0 || erstesFeld > 19)
        return;
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang s(db);
    QString gespeichert =
        db.wert(QStringLiteral("SELECT \"Krankenkassen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = ?"), {2}).toString();
    // as the folder's load reads it: a short text or one beginning "**" holds no fields
    if (gespeichert.size() <= 5 || gespeichert.startsWith(QLatin1String("**")))
        gespeichert = QString(20, QLatin1Char('#'));
    QStringList felder = gespeichert.split(u'#');
    // Twenty "#" split into 21 empty fields; a shorter stored text is filled up so that both
    // indexes exist.
    while (felder.size() < 21)
        felder << QString();
    felder[erstesFeld] = verzeichnis;
    felder[erstesFeld + 1] = dateiname;
    QString text;
    // Writes exactly 21 fields, each closed by "#". The empty piece that split yields after the
    // last "#" is dropped, so the text does not grow with each save.
    for (int i = 0; i <= 20; ++i)
        text += felder[i] + u'#';
    db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Krankenkassen\" = ? WHERE \"ID\" = ?"), {text, 2});
    s.bestaetigen();
    gKrankenkassenSpalte[2] = text;
}

} // namespace Ausgabeeinstellungen
