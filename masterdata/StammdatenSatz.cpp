/*
 * Remembers which employee the window holds and derives from it the texts shown before a save, a
 * delete or a change of employee. Geladen and Geleert are the steps that change the record; the
 * free functions only read it. Number 0 means that no employee is held, and this is tested before
 * anything else wherever the state matters. The refusal functions return an empty text when the
 * action may go ahead.
 */
#include "masterdata/StammdatenSatz.h"

namespace StammdatenSatz {

// A new employee's name is dropped here because Frage takes the typed one. Number 0 must not be
// passed for a loaded employee, since Leer would then report an empty window.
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

// The order decides: a new employee stays Neu whether or not the input changed, so the flag only
// matters for a stored one.
Stand Satz::Zustand(bool eingabeGeaendert) const
{
    if (Leer())
        return Stand::Leer;
    if (m_neu)
        return Stand::Neu;
    return eingabeGeaendert ? Stand::Geaendert : Stand::Geladen;
}

// For stored employee 12 named "Muster Anna" it asks "Die Änderungen am Dienstnehmer 12 Muster
// Anna speichern?". Without a name the number stands alone, with no extra blank.
QString Frage(const Satz& satz, const QString& getippterName)
{
    QString wer = QStringLiteral("Dienstnehmer ") + QString::number(satz.Nummer());
    const QString name = satz.Neu() ? getippterName.simplified() : satz.Name();
    if (!name.isEmpty())
        wer += u' ' + name;
    return satz.Neu() ? QStringLiteral("Den neuen ") + wer + QStringLiteral(" speichern?")
                      : QStringLiteral("Die Änderungen am ") + wer + QStringLiteral(" speichern?");
}

namespace {

// The field names another number than the record the window holds: the action `was` ("Gespeichert",
// "Gelöscht") does nothing, and the clerk is told how to reach the other one.
QString andereNummer(const Satz& satz, int feldNummer, const QString& was, const QString& regel)
{
    // %1 occurs twice and the first arg fills both places with the field's number; the last call
    // fills %4 and %5 together.
    return QStringLiteral("Im Feld 'DN-Nr.' steht %1, das Fenster zeigt aber den %2 Dienstnehmer %3. %4 wird nichts: %5 Rufen Sie "
                          "den Dienstnehmer %1 über das Feld 'DN-Nr.' neu auf.")
        .arg(feldNummer)
        .arg(satz.Neu() ? QStringLiteral("neuen") : QStringLiteral("geladenen"))
        .arg(satz.Nummer())
        .arg(was, regel);
}

} // namespace

QString SpeichernVerweigert(const Satz& satz, int feldNummer, bool nummerVergeben)
{
    if (satz.Leer())
        return QStringLiteral("Es ist kein Dienstnehmer im Fenster: Gespeichert wird nichts.");
    if (feldNummer != satz.Nummer())
        return andereNummer(satz, feldNummer, QStringLiteral("Gespeichert"),
                            QStringLiteral("Ein Dienstnehmer wird nur unter seiner eigenen Nummer gespeichert."));
    // Asked only for a new employee: a stored one's number is naturally in use, by himself.
    if (satz.Neu() && nummerVergeben)
        return QStringLiteral("Die Nummer %1 ist inzwischen an einen anderen Dienstnehmer vergeben. Gespeichert wird nichts: "
                              "Der neue Dienstnehmer überschreibt keinen gespeicherten.")
            .arg(satz.Nummer());
    return {};
}

QString LoeschenVerweigert(const Satz& satz, int feldNummer)
{
    // A new employee has no stored row yet, so there is nothing to delete even if the field shows
    // his number.
    if (satz.Leer() || satz.Neu())
        return QStringLiteral("Es ist kein gespeicherter Dienstnehmer im Fenster: Gelöscht wird nichts.");
    if (feldNummer != satz.Nummer())
        return andereNummer(satz, feldNummer, QStringLiteral("Gelöscht"),
                            QStringLiteral("Gelöscht wird nur der Dienstnehmer, den das Fenster zeigt."));
    return {};
}

} // namespace StammdatenSatz
