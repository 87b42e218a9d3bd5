/*
 * Puts the receipt together and stores it: Text turns the list rows into finished Windows-1252
 * bytes, and Schreiben writes those bytes unchanged.
 */
#include "socialinsurance/Meldungsbeleg.h"

#include "platform/Fehler.h"
#include "platform/Pfade.h"
#include "platform/Zeichensatz.h"

namespace Meldungsbeleg {

std::array<QString, 2> Ueberschriften(const QString& datum, const QString& zeit, const QString& dateiname,
                                      const QString& verzeichnis)
{
    return {QStringLiteral("Krankenkassenmeldungen, Erstelldatum: ") + datum + QStringLiteral(", Erstellzeit: ") + zeit,
            QStringLiteral("Name der Ausgabedatei: ") + dateiname + QStringLiteral(", Verzeichnis: ") + verzeichnis};
}

QByteArray Text(const std::vector<QStringList>& zeilen)
{
    QString s;
    for (const QStringList& z : zeilen) {
        // value(c) gives an empty text for a missing cell, so a short row still gets its six tabs
        // and the columns stay aligned.
        for (int c = 0; c < 6; ++c)
            s += z.value(c) + QLatin1Char('\t');
        s += QStringLiteral("\r\n");
    }
    return vb::TextKodieren(s, vb::Zeichensatz::Windows1252);
}

void Schreiben(const QString& verzeichnis, const QByteArray& text)
{
    // No separator is inserted between directory and file name.
    const QString datei = verzeichnis + QString::fromUtf8(kDateiname);
    // The receipt names persons in clear, hence the owner-only protection. Any result other than 0
    // becomes an exception.
    if (Pfade::DateiSchreiben(datei, text, Pfade::Dateischutz::NurEigentuemer) != 0)
        throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(datei),
                        QStringLiteral("Beleg schreiben"));
}

} // namespace Meldungsbeleg
