/*
 * Asks the user a question, or has it answered without a window, and returns the BASIC runtime's
 * answer code. MsgBox counts the call, then hands it to an installed responder; without one it
 * returns the default answer if no application object exists, and otherwise runs a QMessageBox.
 * The list from knoepfe ties each button to its code and serves both the real box and
 * MsgBoxStandardantwort, so the two agree on the default.
 */
#include "platform/MsgBox.h"
#include "platform/MsgBoxAnzahl.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vb {
namespace {
MsgBoxResponder& responder()
{
    static MsgBoxResponder r;
    return r;
}

struct Knopf {
    QMessageBox::StandardButton knopf;
    int antwort;
};

// The captions of the system's message boxes, whatever translations the machine has installed.
QString Beschriftung(QMessageBox::StandardButton knopf)
{
    switch (knopf) {
    case QMessageBox::Ok: return QStringLiteral("OK");
    case QMessageBox::Cancel: return QStringLiteral("Abbrechen");
    case QMessageBox::Abort: return QStringLiteral("&Abbrechen");
    case QMessageBox::Retry: return QStringLiteral("&Wiederholen");
    case QMessageBox::Ignore: return QStringLiteral("&Ignorieren");
    case QMessageBox::Yes: return QStringLiteral("&Ja");
    case QMessageBox::No: return QStringLiteral("&Nein");
    default: return QString();
    }
}

// The order matters: the default button is picked by index, and the last entry serves as escape
// button and fallback answer. Unknown codes give OK alone, so the list is never empty.
std::vector<Knopf> knoepfe(int buttons)
{
    switch (buttons) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}
} // namespace

int MsgBoxStandardantwort(int stil)
{
    const auto k = knoepfe(stil & 0x0F);
    // vbYesNo + vbDefaultButton2 is 260: index 1, so vbNo. An index past the list falls back to
    // the first button.
    const auto i = static_cast<size_t>((stil & 0x300) >> 8);
    return k[i < k.size() ? i : 0].antwort;
}

MsgBoxResponder MsgBoxResponderSetzen(MsgBoxResponder r)
{
    // The old responder is moved out before the slot is overwritten, so the caller can put it back
    // later.
    MsgBoxResponder alt = std::move(responder());
    responder() = std::move(r);
    return alt;
}

namespace {
unsigned long gMeldungen = 0;
} // namespace

unsigned long MsgBoxAnzahl() { return gMeldungen; }

int MsgBox(const QString& text, int stil, const QString& titel)
{
    // Counted before the branches, so messages answered by a responder or without an application
    // count too.
    ++gMeldungen;
    MsgBoxAufruf aufruf{text, stil, titel};
    if (responder())
        return responder()(aufruf);
    if (!qApp)
        return MsgBoxStandardantwort(stil);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titel.isEmpty() ? QStringLiteral("Orv-Lohn") : titel);
    box.setText(text);
    switch (aufruf.icon()) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const auto k = knoepfe(aufruf.buttons());
    // Replaces Qt's own caption, which would follow the installed translation.
    for (const auto& e : k)
        box.addButton(e.knopf)->setText(Beschriftung(e.knopf));
    const auto i = static_cast<size_t>(aufruf.standardButton());
    box.setDefaultButton(k[i < k.size() ? i : 0].knopf);
    // In these sets the last button is Cancel or the only one, so Escape gives its answer.
    if (k.size() == 1 || aufruf.buttons() == vbOKCancel || aufruf.buttons() == vbYesNoCancel
        || aufruf.buttons() == vbRetryCancel)
        box.setEscapeButton(k.back().knopf);
    const auto gedrueckt = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& e : k)
        if (e.knopf == gedrueckt)
            return e.antwort;
    // Reached when exec returns none of the listed buttons.
    return k.back().antwort;
}

} // namespace vb
