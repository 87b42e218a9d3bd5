#pragma once
// Starting outside programs (the social-insurance exchange client, the updater, the portal
// uploader). The program and its arguments are always handed over as a list, never through a
// shell, so nothing in a file name or a setting is taken as a command. Where the program comes
// from a setting, the setting holds a command line: the program followed by fixed arguments,
// split into words at blanks (double quotes group words; nothing is expanded or run).
#include <QString>
#include <QStringList>
#include <cstdint>

namespace Programmstart {

struct Befehl {
    QString programm;
    QStringList argumente;
    bool leer() const { return programm.isEmpty(); }
};

// 'prog -a "zwei Wörter"' -> prog, [-a, zwei Wörter]. An empty or blank line gives an empty Befehl.
Befehl BefehlszeileZerlegen(const QString& befehlszeile);

// The command line kept in a setting of the settings store (application, section, value), with
// the default when the value is missing or blank; the caller's arguments follow the fixed ones.
Befehl BefehlAusEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                            const QString& vorgabe, const QStringList& weitereArgumente = {});

// Starts the program without waiting for it, in a normal window. Returns the
// process id, or 0 when it could not be started (missing, not executable).
int64_t Starten(const Befehl& befehl, const QString& arbeitsverzeichnis = QString());

struct Ergebnis {
    bool gestartet = false;
    bool beendet = false;  // false: still running at the time limit (then it was stopped)
    int exitcode = -1;
    QByteArray ausgabe;  // standard output and error, merged
};

// Runs the program and waits at most the given time (milliseconds; -1 = no limit).
Ergebnis Ausfuehren(const Befehl& befehl, int zeitlimitMs = 30000, const QString& arbeitsverzeichnis = QString());

} // namespace Programmstart
