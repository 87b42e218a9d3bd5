/*
 * Asks in a message box before unsaved input goes and, depending on the answer, brings a field to
 * the front; an empty Meldung counts as no refusal.
 */
#include "Formulare/VerwerfenFrage.h"

#include "Formulare/Feldwert.h"
#include "platform/MsgBox.h"

namespace Feldwert {

namespace {
// The field's message in front of the question, when it does not take its text.
QString mitFeld(const QString& frage, const QString& meldung)
{
    return meldung.isEmpty() ? frage : meldung + QStringLiteral("\n\n") + frage;
}
} // namespace

bool VerwerfenFragen(const QString& frage, QWidget* zeigen, const QString& titel)
{
    const QString meldung = zeigen ? Meldung(zeigen) : QString();
    // Enter alone answers "Nein", which keeps the work.
    if (vb::MsgBox(mitFeld(frage, meldung), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, titel) == vb::vbYes)
        return true;
    if (zeigen)
        Zeigen(zeigen);
    return false;
}

int SpeichernFragen(const QString& frage, QWidget* verweigert, const QString& titel)
{
    const QString meldung = verweigert ? Meldung(verweigert) : QString();
    int antwort = vb::MsgBox(mitFeld(frage, meldung), vb::vbYesNoCancel | vb::vbQuestion, titel);
    // A null `verweigert` leaves here too, so Zeigen below has a field.
    if (meldung.isEmpty())
        return antwort;
    // Must precede the next test: "Ja" turned into vbCancel then shows the field, while "Nein"
    // passes both unchanged.
    if (antwort == vb::vbYes)
        antwort = vb::vbCancel;
    if (antwort == vb::vbCancel)
        Zeigen(verweigert);
    return antwort;
}

} // namespace Feldwert
