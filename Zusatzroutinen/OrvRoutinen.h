#pragma once
// The utility routines of the extra routines library: fields of a separated text, the numeric value
// of a text, the exchange of two values, e-mail with an attachment, whole-row selection in a grid,
// the ANSI/OEM character-set conversion and a keyed text scrambler.
//
// The routines need no object of their own: the stateless ones are static, and the one that keeps
// state (the re-entry guard of grdEineZeileMarkieren) is reached through Instanz(), the shared
// object; further objects behave alike. Errors are thrown as exceptions (std::invalid_argument for
// a bad argument, OrvRoutinen::EMailFehler for a mail that could not be sent).
#include "platform/Fehler.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>
#include <utility>

class QObject;

class OrvRoutinen {
public:
    // The shared object that callers use instead of creating their own.
    static OrvRoutinen& Instanz();

    // --- e-mail -----------------------------------------------------------------------------------
    // Where and as whom a message is sent. Server is a URL such as "smtp://mail.firma.at:25" or
    // "smtps://mail.firma.at"; Absender the sender address. The password is never stored by this
    // library: the caller hands it in when the server needs a login.
    struct EMailKonto {
        QString server;
        QString absender;
        QString benutzer;
        QString passwort;
        bool tlsErzwingen = false;  // STARTTLS required on a plain smtp:// connection
        int zeitlimitSekunden = 60;
    };
    class EMailFehler : public OrvFehler {
    public:
        using OrvFehler::OrvFehler;
    };
    // The account from the settings: section "EMail", keys "Server", "Absender", "Benutzer",
    // "TLS" (no password: a server that needs one gets it from the caller).
    static EMailKonto EMailKontoAusEinstellungen();
    // Sends one message at once, without showing it: to An (several addresses separated by ";" or
    // ","), subject Betreff, body Text followed by two line breaks, and the file Datei attached
    // when it is not empty. Throws EMailFehler when no server or sender is set, an address is
    // refused, the file cannot be read or the server fails.
    static void EMailSenden(const QString& An, const QString& Betreff, const QString& Text,
                            const QString& Datei = QString());
    static void EMailSenden(const EMailKonto& konto, const QString& An, const QString& Betreff,
                            const QString& Text, const QString& Datei = QString());
    // The complete message (headers and MIME body) as it goes to the server; for the tests.
    static QByteArray EMailNachricht(const EMailKonto& konto, const QStringList& empfaenger,
                                     const QString& Betreff, const QString& Text, const QString& Datei);

    // --- grid helpers ---------------------------------------------------------------------------------
    // The grid is a vb::FlexGrid (platform/FlexGrid.h); any other object is ignored: these
    // helpers report no error.
    // Whole-row selection (SelectionMode 1), selection always shown (HighLight 1), no focus
    // rectangle (FocusRect 0).
    static void grdEineZeile(QObject* grd);
    // Reduces a selection over several rows to the whole row where it ended (RowSel), from the
    // first column that is not fixed to the last. A selection within one row is left as it is.
    // The grid's own notifications may call it again meanwhile; such calls return at once.
    void grdEineZeileMarkieren(QObject* grd);
    bool beschaeftigt() const { return m_beschaeftigt; }

    // --- text scrambler (not for secrets: the key travels with the caller) ---------------------
    // The result is two hex digits of a random start value, then two per character.
    static QString Verschluesseln(const QString& Schluessel, const QString& Text);
    // The same with a given start value (1 to 255); for the tests.
    static QString Verschluesseln(const QString& Schluessel, const QString& Text, int startwert);
    static QString Entschluesseln(const QString& Schluessel, const QString& Text);

    // --- character sets: Windows-1252 (ANSI) and code page 850 (OEM) -------------------------------
    // AnsiOEM: the text's OEM bytes read back as ANSI characters; OEMAnsi the reverse.
    static QString AnsiOEM(const QString& Text);
    static QString OEMAnsi(const QString& Text);

    // --- fields of a separated text ----------------------------------------------------------------
    // AnzahlSpalten consecutive fields from field VonSpalte (counted from 1), joined by their
    // separators; the empty text when the field does not exist; all fields to the end of the text
    // when there are fewer. Throws std::invalid_argument for AnzahlSpalten < 1 on an existing field.
    static QString GetTabRegion(const QString& Text, int VonSpalte, int AnzahlSpalten,
                                QChar Zeichen = QChar(u'\t'));

    // --- values -----------------------------------------------------------------------------------------
    // Exchanges two values completely, type included.
    static void Swap(QVariant& Var1, QVariant& Var2) { Var1.swap(Var2); }
    template <typename T>
    static void Swap(T& Var1, T& Var2) { using std::swap; swap(Var1, Var2); }
    // The number a text stands for under the Austrian number format ("1.234,5" is 1234.5); 0 for
    // the empty text and for any text that is no number.
    static double cWert(const QString& Variable);

private:
    bool m_beschaeftigt = false;
};
