/*
 * Turns a command line into a program with an argument list and runs it through QProcess, either
 * detached or waited for with its output collected. Both ways of starting turn an empty Befehl
 * away first, so a blank setting with a blank default starts nothing. Ausfuehren fills Ergebnis
 * stage by stage; a stage not reached keeps its initial value.
 */
#include "platform/Programmstart.h"

#include "platform/Einstellungsspeicher.h"

#include <QProcess>

namespace Programmstart {

Befehl BefehlszeileZerlegen(const QString& befehlszeile)
{
    const QStringList teile = QProcess::splitCommand(befehlszeile);
    if (teile.isEmpty())
        return {};
    return {teile.front(), teile.mid(1)};
}

Befehl BefehlAusEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                            const QString& vorgabe, const QStringList& weitereArgumente)
{
    QString zeile = Einstellungsspeicher::GetSetting(anwendung, abschnitt, schluessel);
    if (zeile.trimmed().isEmpty())
        zeile = vorgabe;
    Befehl b = BefehlszeileZerlegen(zeile);
    if (!b.leer())
        b.argumente << weitereArgumente;
    return b;
}

int64_t Starten(const Befehl& befehl, const QString& arbeitsverzeichnis)
{
    if (befehl.leer())
        return 0;
    QProcess p;
    p.setProgram(befehl.programm);
    p.setArguments(befehl.argumente);
    if (!arbeitsverzeichnis.isEmpty())
        p.setWorkingDirectory(arbeitsverzeichnis);
    qint64 pid = 0;
    if (!p.startDetached(&pid))
        return 0;
    return pid;
}

Ergebnis Ausfuehren(const Befehl& befehl, int zeitlimitMs, const QString& arbeitsverzeichnis)
{
    Ergebnis e;
    if (befehl.leer())
        return e;
    QProcess p;
    p.setProgram(befehl.programm);
    p.setArguments(befehl.argumente);
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!arbeitsverzeichnis.isEmpty())
        p.setWorkingDirectory(arbeitsverzeichnis);
    p.start();
    // Starting has ten seconds of its own, apart from zeitlimitMs.
    if (!p.waitForStarted(10000))
        return e;
    e.gestartet = true;
    // A program that reads its input gets end of file instead of waiting for more.
    p.closeWriteChannel();
    if (!p.waitForFinished(zeitlimitMs)) {
        p.kill();
        // Collects the killed process, so the output it left can still be read.
        p.waitForFinished(5000);
        e.ausgabe = p.readAll();
        return e;
    }
    e.beendet = p.exitStatus() == QProcess::NormalExit;
    e.exitcode = p.exitCode();
    e.ausgabe = p.readAll();
    return e;
}

} // namespace Programmstart
