#pragma once
// The one base of the program's errors. A module throws (or returns); only a handler shows, and
// it shows every error the same way (basFehler::FehlerMelden): "Folgender Fehler ist aufgetreten:"
// with the error's text, the step it belongs to as the box's title. An error whose text is the
// system's own complete message (a refusal the user must read as it stands) carries its box
// style, and is shown as it is.
#include <QString>
#include <stdexcept>
#include <string>

class OrvFehler : public std::runtime_error {
public:
    explicit OrvFehler(const QString& text, const QString& schritt = QString());
    explicit OrvFehler(const char* text) : OrvFehler(QString::fromUtf8(text)) {}
    explicit OrvFehler(const std::string& text) : OrvFehler(QString::fromStdString(text)) {}

    // The cause in the system's words, never SQL or a library's English text.
    const QString& text() const { return m_text; }
    // The step the error belongs to ("Datenbankfehler Allg. Daten"); empty when the handler's own
    // step names it.
    const QString& schritt() const { return m_schritt; }

    // The text is the complete message, shown with this box style (vbCritical, vbExclamation ...).
    bool istMeldung() const { return m_stil >= 0; }
    int stil() const { return m_stil; }

protected:
    void alsMeldung(int stil) { m_stil = stil; }
    void schrittSetzen(const QString& schritt) { m_schritt = schritt; }

private:
    QString m_text;
    QString m_schritt;
    int m_stil = -1;
};

// A complete message of the system, to be shown as it stands.
class OrvMeldung : public OrvFehler {
public:
    OrvMeldung(const QString& text, int stil, const QString& schritt = QString());
};
