#include "masterdata/StammdatenSatz.h"

namespace StammdatenSatz {

void Satz::Geladen(int nummer, bool neu, const QString& name)
{
    m_nummer = nummer;
    m_neu = neu;
    m_name = neu ? QString() : name.simplified();
}

void Satz::Geleert()
{
    m_nummer = 0;
    m_neu = false;
    m_name.clear();
}

Stand Satz::Zustand(bool eingabeGeaendert) const
{
    if (Leer())
        return Stand::Leer;
    if (m_neu)
        return Stand::Neu;
    return eingabeGeaendert ? Stand::Geaendert : Stand::Geladen;
}

QString Frage(const Satz& satz, const QString& getippterName)
{
    QString wer = QStringLiteral("Dienstnehmer ") + QString::number(satz.Nummer());
    const QString name = satz.Neu() ? getippterName.simplified() : satz.Name();
    if (!name.isEmpty())
        wer += u' ' + name;
    return satz.Neu() ? QStringLiteral("Den neuen ") + wer + QStringLiteral(" speichern?")
                      : QStringLiteral("Die Änderungen am ") + wer + QStringLiteral(" speichern?");
}

QString SpeichernVerweigert(const Satz& satz, int feldNummer, bool nummerVergeben)
{
    if (satz.Leer())
        return QStringLiteral("Es ist kein Dienstnehmer im Fenster: Gespeichert wird nichts.");
    if (feldNummer != satz.Nummer())
        return QStringLiteral("Im Feld 'DN-Nr.' steht %1, das Fenster zeigt aber den %2 Dienstnehmer %3. Gespeichert wird nichts: "
                              "Ein Dienstnehmer wird nur unter seiner eigenen Nummer gespeichert. Rufen Sie den Dienstnehmer %1 "
                              "über das Feld 'DN-Nr.' neu auf.")
            .arg(feldNummer)
            .arg(satz.Neu() ? QStringLiteral("neuen") : QStringLiteral("geladenen"))
            .arg(satz.Nummer());
    if (satz.Neu() && nummerVergeben)
        return QStringLiteral("Die Nummer %1 ist inzwischen an einen anderen Dienstnehmer vergeben. Gespeichert wird nichts: "
                              "Der neue Dienstnehmer überschreibt keinen gespeicherten.")
            .arg(satz.Nummer());
    return {};
}

} // namespace StammdatenSatz
