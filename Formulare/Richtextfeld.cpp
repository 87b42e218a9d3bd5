/*
 * Hands the clipboard and drag formats of a QTextEdit to basRichtext by overriding Qt's three MIME
 * hooks.
 */
#include "Formulare/Richtextfeld.h"

#include "Formulare/basRichtext.h"

#include <QMimeData>

Richtextfeld::Richtextfeld(QWidget* eltern) : QTextEdit(eltern)
{
    setAcceptRichText(true);
}

QMimeData* Richtextfeld::createMimeDataFromSelection() const
{
    return basRichtext::AuswahlAlsMimeDaten(textCursor());
}

bool Richtextfeld::canInsertFromMimeData(const QMimeData* quelle) const
{
    return basRichtext::MimeDatenLesbar(quelle);
}

void Richtextfeld::insertFromMimeData(const QMimeData* quelle)
{
    // textCursor() returns a copy, so the box's own cursor is set back after an insertion; when
    // nothing was inserted, it stays untouched.
    QTextCursor c = textCursor();
    if (basRichtext::MimeDatenEinfuegen(c, quelle)) {
        setTextCursor(c);
        ensureCursorVisible();
    }
}
