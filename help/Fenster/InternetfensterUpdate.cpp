// The update pages of the internet window: version compare, program and figure store downloads,
// the status display and the protocols. The rules (versions, decision, signatures, unpacking) are
// help/Programmupdate.
#include "help/Fenster/frmAuswahlInternet.h"

#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "help/Programmupdate.h"
#include "help/clsInternetConnection.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Trimming makes an entry of blanks count as empty, so the callers' isEmpty tests also catch that
// case.
QString UpdateEinstellung(const QString& schluessel)
{
    return Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), QStringLiteral("Update"), schluessel).trimmed();
}

// The row count before growing is the index of the new row: with only the heading, the text goes
// to row 1. Making it the current row lets the grid's selection follow the newest entry.
void ZeileAnhaengen(vb::FlexGrid* g, const QString& text)
{
    const int r = g->Rows();
    g->setRows(r + 1);
    g->setTextMatrix(r, 0, text);
    g->setRow(r);
}

// The progress bar takes int while file sizes are 64-bit. 3,000,000,000 bytes become 2,147,483,647
// and a negative size becomes 0, where a plain cast could turn a large file into a negative range.
int Bereich(qint64 wert)
{
    return int(std::clamp<qint64>(wert, 0, std::numeric_limits<int>::max()));
}

} // namespace

// Names the file, section and keys to set, so that the user or his administrator can act on it.
QString KeinUpdateServer()
{
    return QStringLiteral("Es ist kein Server für die Programmaktualisierung eingestellt. Tragen Sie ihn in der "
                          "Einstellungsdatei %1 im Abschnitt [Update] ein: unter \"Webserver\" für die Übertragung "
                          "über HTTP, unter \"FTP-Server\" (mit \"FTP-Benutzer\" und \"FTP-Passwort\") für FTP.")
        .arg(Einstellungsspeicher::Einstellungsdatei(QStringLiteral("Orv")));
}

// The assignment destroys the previous connection object together with its signal connections. So
// the events must be wired again, and settings such as passive mode or the size ceiling must be
// made anew after each call. It must not run while StartTransfer of the old object is still
// active.
void frmAuswahlInternet::neueVerbindung()
{
    mFTP = std::make_unique<clsInternetConnection>();
    verbindungsereignisse();
}

void frmAuswahlInternet::verbindungsereignisse()
{
    clsInternetConnection* c = mFTP.get();
    connect(c, &clsInternetConnection::StatusChanged, this, [this](int32_t status, const QString& info) {
        // The help box can be absent, so it is tested on each use.
        if (QTextEdit* box = Hilfebox())
            box->setPlainText(info);
        // The finished status appears in the help box only; other statuses also get a line in the
        // protocol grid.
        if (status != clsInternetConnection::kFertig)
            ZeileAnhaengen(fgrProtokoll, info);
    });
    // Replies of the server go to a grid of their own with their number in front: 226 gives "(226)
    // " followed by the text.
    connect(c, &clsInternetConnection::ResponseInfo, this, [this](int16_t nummer, const QString& info) {
        ZeileAnhaengen(fgrFTP, QStringLiteral("(%1) ").arg(nummer) + info);
    });
    // The answer goes back through the bool reference, so the handler has to run directly within
    // the emitting call; a queued connection could not return it.
    connect(c, &clsInternetConnection::ProgressChanged, this, [this](bool& abbrechen) {
        // mDownloadAktiv is set only inside uebertragungAnzeigen. The version file's transfer in
        // DownloadDurchfuehren runs without it and so never asks about cancelling.
        if (!mDownloadAktiv)
            return;
        // Answering No has to clear mAbbrechen, otherwise the question would come back with the
        // next progress signal. After Yes it stays set, and the callers recognise by it that the
        // user ended the download and show no failure message.
        if (mAbbrechen) {
            if (vb::MsgBox(QStringLiteral("Möchten Sie den Download wirklich abbrechen?"),
                           vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2)
                == vb::vbYes)
                abbrechen = true;
            else
                mAbbrechen = false;
        }
    });
}

void frmAuswahlInternet::StatusZuruecksetzen()
{
    for (QLabel* l : {lblStatus1, lblStatus2, lblStatus3, lblStatus4, lblFile})
        l->clear();
    // StatusAnzeigen colours the background of lblStatus4 by speed. The neighbouring label is
    // never coloured there, so its palette serves to restore the normal look.
    lblStatus4->setPalette(lblStatus3->palette());
    proStatusTotal->setMinimum(0);
    proStatusTotal->setValue(0);
    if (QTextEdit* box = Hilfebox())
        box->clear();
    // Releases the tab that cmdVergleichenKlick and DateiHolen lock for the duration of their run.
    tabAuswahl->setTabEnabled(2, true);
}

// The help box shows just the latest text, while the grid collects the lines until the next
// download empties it.
void frmAuswahlInternet::ProtokollZeileSchreiben(const QString& text)
{
    if (QTextEdit* box = Hilfebox())
        box->setPlainText(text);
    ZeileAnhaengen(fgrProtokoll, text);
}

// Does nothing outside a transfer shown by uebertragungAnzeigen, so a late call cannot overwrite
// labels that have been reset or use a missing connection.
void frmAuswahlInternet::StatusAnzeigen()
{
    if (!mDownloadAktiv || !mFTP)
        return;
    proStatusTotal->setValue(Bereich(mFTP->TotalFileBytesSent()));
    // The palette is copied, changed in one colour and set back, which leaves the label's other
    // colours as they were.
    QPalette p = lblStatus4->palette();
    p.setColor(QPalette::Window, Programmupdate::Geschwindigkeitsfarbe(mFTP->SpeedKB()));
    lblStatus4->setPalette(p);
    lblStatus1->setText(Programmupdate::UebertragenText(mFTP->TotalFileBytesSent(), mFTP->TotalFileSize()));
    // The remaining time is rounded to whole seconds before formatting: 59.6 becomes 60.
    lblStatus2->setText(QStringLiteral("Geschätzte Dauer: ") + Programmupdate::DauerAlsText(qint64(std::llround(mFTP->TimeLeft()))));
    lblStatus3->setText(QStringLiteral("Geschwindigkeit:"));
    lblStatus4->setText(Programmupdate::GeschwindigkeitText(mFTP->SpeedKB()));
    mGeschwindigkeit = QString::number(qint64(std::llround(mFTP->Speed())));
    lblFile->setText(QStringLiteral("Bearbeite Datei: ") + mFTP->ActiveFile());
}

// Passive mode concerns FTP only. Choosing HTTP also unticks it, and going back to FTP leaves it
// unticked until the user sets it again.
void frmAuswahlInternet::optFtpHttpKlick()
{
    chkPassivFTP->setEnabled(optFTP->isChecked());
    if (!optFTP->isChecked())
        chkPassivFTP->setChecked(false);
}

// Reports a failure itself, so its callers simply return on false without a message of their own.
bool frmAuswahlInternet::SupportverzeichnisPruefen()
{
    if (Programmupdate::SupportverzeichnisPruefen(gVerzeichnisse[basHardwareinformationen::kVerzSupport]))
        return true;
    vb::MsgBox(QStringLiteral("Kann das Supportverzeichnis nicht vorfinden bzw. einrichten"), vb::vbCritical);
    return false;
}

// Runs the files already entered with AddFile and returns when StartTransfer is through; the
// backup area and the update both use it. It gives no result, so the caller has to read LastStatus
// afterwards, before disconnecting.
void frmAuswahlInternet::uebertragungAnzeigen()
{
    proStatusTotal->setMaximum(Bereich(mFTP->TotalFileSize()));
    // A cancel left over from an earlier download must be cleared before the start, or the first
    // progress signal would ask about it.
    mAbbrechen = false;
    mDownloadAktiv = true;
    Timer1->start();
    // While this is set, the text handlers of the backup area leave their buttons alone and a
    // double-click on its list is ignored.
    mUebertragungLaeuft = true;
    mFTP->StartTransfer();
    mUebertragungLaeuft = false;
    Timer1->stop();
    // One last refresh shows the final figures after the timer has stopped. It must come before
    // mDownloadAktiv is cleared, because StatusAnzeigen returns at once without it.
    StatusAnzeigen();
    mDownloadAktiv = false;
}

void frmAuswahlInternet::cmdVergleichenKlick()
{
    // Set before the download starts, since DownloadDurchfuehren takes the file name and the
    // decision from it.
    mDownloadArt = Programmupdate::kProgramm;
    tabAuswahl->setTabEnabled(1, true);
    tabAuswahl->setTabEnabled(2, false);
    cmdDrucken->setEnabled(false);
    if (!SupportverzeichnisPruefen())
        return;
    // The general message is for failures nobody has explained yet: it is left out when the user
    // cancelled or when DownloadDurchfuehren has marked in the property that it already showed a
    // message.
    if (!DownloadDurchfuehren(true) && !mAbbrechen && !property("meldungGezeigt").toBool())
        vb::MsgBox(QStringLiteral("Konnte keinen Versionsvergleich durchführen!"), vb::vbExclamation);
    StatusZuruecksetzen();
}

// Same course as cmdVergleichenKlick, but art chooses the archive and the download may go on after
// the comparison.
void frmAuswahlInternet::DateiHolen(int art)
{
    mDownloadArt = art;
    tabAuswahl->setTabEnabled(1, true);
    tabAuswahl->setTabEnabled(2, false);
    cmdDrucken->setEnabled(false);
    if (!SupportverzeichnisPruefen())
        return;
    if (!DownloadDurchfuehren(false) && !mAbbrechen && !property("meldungGezeigt").toBool())
        vb::MsgBox(QStringLiteral("Neue Version konnte nicht heruntergeladen werden!"), vb::vbExclamation);
    StatusZuruecksetzen();
}

// Goes through fixed stages: test the directory, remove old files, connect, fetch and check the
// version file, decide, fetch the archive, install it. The result is false only for a failure or a
// cancel; "nothing to load" counts as success. The property "meldungGezeigt" tells the callers
// whether a message has already been shown.
bool frmAuswahlInternet::DownloadDurchfuehren(bool NurVergleichen)
{
    setProperty("meldungGezeigt", false);
    // Returns false so that reporting, cleaning up and leaving fit into one expression: return
    // ende(meldung(text)).
    const auto meldung = [this](const QString& text) {
        ProtokollZeileSchreiben(text);
        vb::MsgBox(text, vb::vbCritical);
        setProperty("meldungGezeigt", true);
        return false;
    };
    neueVerbindung();
    const QString datei = Programmupdate::Dateiname(mDownloadArt);
    const QString version = Programmupdate::kVersionsdatei;
    const QString sig = Programmupdate::kSignaturendung;

    QString verzeichnis = txtUpDateVerzeichnis->text();
    {
        // Creating a real file shows whether the directory can be written to, which its mere
        // existence would not. The probe lives in a block of its own, so QTemporaryFile deletes it
        // at the closing brace, before the download begins.
        QDir().mkpath(verzeichnis);
        QTemporaryFile probe(QDir(verzeichnis).filePath(QStringLiteral("Test-XXXXXX.dat")));
        if (!probe.open()) {
            vb::MsgBox(QStringLiteral("Kann auf das UpDate-Verzeichnis nicht zugreifen!"), vb::vbCritical);
            setProperty("meldungGezeigt", true);
            return false;
        }
    }
    // Trailing separators of both kinds are cut off: "orv/support//" becomes "orv/support". The
    // size test keeps a lone "/" from turning into an empty path.
    while (verzeichnis.size() > 1 && (verzeichnis.endsWith(u'/') || verzeichnis.endsWith(u'\\')))
        verzeichnis.chop(1);
    const QDir support(verzeichnis);
    if (mDownloadArt == Programmupdate::kProgramm) {
        QFile::remove(support.filePath(version));
        QFile::remove(support.filePath(version + sig));
    }
    // An archive and signature of an earlier run go first, so that they are not taken for the
    // result of this one.
    QFile::remove(support.filePath(datei));
    QFile::remove(support.filePath(datei + sig));

    fgrProtokoll->setRows(1);
    fgrFTP->setRows(1);
    if (optHTTP->isChecked()) {
        ZeileAnhaengen(fgrProtokoll, QStringLiteral("Download über HTTP"));
    } else {
        ZeileAnhaengen(fgrProtokoll, QStringLiteral("Download über FTP"));
        ZeileAnhaengen(fgrProtokoll, QStringLiteral("Passiv FTP: ") + (chkPassivFTP->isChecked() ? QStringLiteral("Ja") : QStringLiteral("Nein")));
    }
    lblFile->setText(QStringLiteral("Lade Informationen über Version"));
    lblFile->repaint();
    // The number is for comparing, the text for showing; both come from the same three constants,
    // and the server's version is split in the same way below.
    const qint64 eigen = Programmupdate::EigeneVersionsnummer(kHauptversion, kNebenversion, kRevision);
    const QString eigenText = Programmupdate::EigenerVersionstext(kHauptversion, kNebenversion, kRevision);
    proStatusTotal->setMinimum(0);

    // Every return below goes through this: it closes an open connection, gives back the print
    // button the callers disabled, and passes the result on unchanged.
    const auto ende = [this](bool ergebnis) {
        if (mFTP && mFTP->Connected())
            mFTP->Disconnect(true);
        cmdDrucken->setEnabled(true);
        return ergebnis;
    };

    // The servers are settings; the update server is read anonymously unless an account is set.
    QString server;
    if (optHTTP->isChecked()) {
        server = UpdateEinstellung(QStringLiteral("Webserver"));
        if (server.isEmpty())
            return ende(meldung(KeinUpdateServer()));
        // The path is added only after the test for an empty setting; added earlier, it would make
        // a missing server look configured.
        server += QStringLiteral("/ftp");
        mFTP->CreateConnection(false, server, QString(), QString());
    } else {
        server = UpdateEinstellung(QStringLiteral("FTP-Server"));
        if (server.isEmpty())
            return ende(meldung(KeinUpdateServer()));
        mFTP->setUsePassivFTP(chkPassivFTP->isChecked());
        mFTP->CreateConnection(true, server, UpdateEinstellung(QStringLiteral("FTP-Benutzer")),
                               UpdateEinstellung(QStringLiteral("FTP-Passwort")));
    }
    // Covers both branches, as neither looks at what CreateConnection returned.
    if (!mFTP->Connected())
        return ende(false);
    // The ceiling belongs to the connection object, which is used for the version file and later
    // for the archive, so setting it once is enough for both.
    mFTP->setHoechstgroesse(Programmupdate::Hoechstgroesse());

    // Without a key the version file is still fetched and compared, just without its signature;
    // the archive is refused further down.
    const bool mitSchluessel = !Programmupdate::Pruefschluessel().isEmpty();
    mFTP->SetLocalDirectory(verzeichnis);
    mFTP->InitFiles();
    QString v = version;
    mFTP->AddFile(clsInternetConnection::kDownload, v);
    QString vs = version + sig;
    // The second file is added only if the first went well. Otherwise its status could hide the
    // first error from the test that follows.
    if (mFTP->LastStatus() != clsInternetConnection::kFehler && mitSchluessel)
        mFTP->AddFile(clsInternetConnection::kDownload, vs);
    if (mFTP->LastStatus() == clsInternetConnection::kFehler)
        return ende(false);
    proStatusTotal->setMaximum(Bereich(mFTP->TotalFileSize()));
    // Started directly and not through uebertragungAnzeigen, so the speed display stays off. The
    // running flag still has to be set and cleared around the call by hand.
    mUebertragungLaeuft = true;
    mFTP->StartTransfer();
    mUebertragungLaeuft = false;
    if (mFTP->LastStatus() == clsInternetConnection::kFehler || mFTP->LastStatus() == clsInternetConnection::kAbbruch)
        return ende(false);
    if (mitSchluessel) {
        // The signature is checked before the file's content is read, so an unconfirmed version
        // number never enters the decision. On failure both files are deleted and do not stay
        // behind in the directory.
        const Programmupdate::Pruefung p = Programmupdate::SignaturPruefen(support.filePath(version));
        if (p != Programmupdate::Pruefung::Gueltig) {
            QFile::remove(support.filePath(version));
            QFile::remove(support.filePath(version + sig));
            return ende(meldung(Programmupdate::Pruefmeldung(p, version)));
        }
    }
    QString serverVersion;
    if (!Programmupdate::VersionsdateiLesen(support.filePath(version), serverVersion))
        return ende(false);
    lblFile->clear();

    const Programmupdate::Entscheidung e =
        Programmupdate::Entscheiden(mDownloadArt, NurVergleichen, eigen, Programmupdate::ServerVersionsnummer(serverVersion),
                                    eigenText, Programmupdate::ServerVersionstext(serverVersion));
    // The decision's own value holds unless a question is asked; then the user's answer replaces
    // it. If Yes is not preset, the second button becomes the default, so Enter declines.
    bool laden = e.laden;
    if (e.meldung == Programmupdate::Entscheidung::Meldung::Information) {
        vb::MsgBox(e.text, vb::vbInformation);
    } else if (e.meldung == Programmupdate::Entscheidung::Meldung::Frage) {
        laden = vb::MsgBox(e.text, vb::vbYesNo + vb::vbQuestion + (e.jaVorgewaehlt ? 0 : vb::vbDefaultButton2)) == vb::vbYes;
    }
    // Still a success: the comparison has been made, and false would bring up the callers' failure
    // message.
    if (!laden)
        return ende(true);

    // An archive is only fetched when its signature can be checked.
    if (!mitSchluessel)
        return ende(meldung(Programmupdate::kKeinSchluessel));

    mFTP->InitFiles();
    QString d = datei, ds = datei + sig;
    mFTP->AddFile(clsInternetConnection::kDownload, d);
    if (mFTP->LastStatus() != clsInternetConnection::kFehler)
        mFTP->AddFile(clsInternetConnection::kDownload, ds);
    // The window stays responsive during the transfer, for the display and for cancelling. A click
    // on one of these buttons could start a second run whose neueVerbindung would destroy the
    // connection still in use.
    for (QPushButton* b : {cmdInfo, cmdVergleichen, cmdVersionHolen, cmdBilderHolen})
        b->setEnabled(false);
    cmdDownloadAbbrechen->setEnabled(true);
    // If adding a file failed, the transfer is skipped but the buttons are still put back; the
    // error is then picked up from the status below.
    if (mFTP->LastStatus() != clsInternetConnection::kFehler)
        uebertragungAnzeigen();
    for (QPushButton* b : {cmdInfo, cmdVergleichen, cmdVersionHolen, cmdBilderHolen})
        b->setEnabled(true);
    cmdDownloadAbbrechen->setEnabled(false);
    // Taken before Disconnect, so that the test below judges the transfer itself.
    const int32_t status = mFTP->LastStatus();
    mFTP->Disconnect(true);
    if (mAbbrechen || status == clsInternetConnection::kFehler || status == clsInternetConnection::kAbbruch)
        return ende(false);

    // The reset comes before the new line, because it clears the help box and would wipe out the
    // text. The same order is kept for "Fertig" below.
    StatusZuruecksetzen();
    ProtokollZeileSchreiben(mDownloadArt == Programmupdate::kProgramm ? QStringLiteral("Programm dekomprimieren")
                                                                        : QStringLiteral("Hilfe-Datenbank dekomprimieren"));
    // The bar's maximum is still the transfer's byte count, which StatusZuruecksetzen does not
    // touch; without a new one, 100 would hardly show.
    proStatusTotal->setMaximum(100);
    QString grund;
    // On failure, grund carries the reason out and becomes the text of the message.
    if (!Programmupdate::ArchivInstallieren(verzeichnis, datei, grund))
        return ende(meldung(grund));
    proStatusTotal->setValue(100);
    StatusZuruecksetzen();
    ProtokollZeileSchreiben(QStringLiteral("Fertig"));
    if (mDownloadArt == Programmupdate::kProgramm) {
        // A non-empty setting means an update program is configured and will take over at the next
        // start; otherwise the user is referred to the system's package management.
        const bool updater = !Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt,
                                                               QStringLiteral("Aktualisierungsprogramm"))
                                  .trimmed()
                                  .isEmpty();
        vb::MsgBox(QStringLiteral("Falls keine Fehler angezeigt wurden, wurde die aktuelle Version heruntergeladen und in das "
                                  "Support-Verzeichnis kopiert. \n")
                       + (updater ? QStringLiteral("Beim nächsten Start des Programms wird Ihre Version aktualisiert!")
                                  : QStringLiteral("Die Installation übernimmt die Paketverwaltung Ihres Systems.")),
                   vb::vbInformation);
    } else {
        vb::MsgBox(QStringLiteral("Falls keine Fehler angezeigt wurden, wurde die aktuelle Bilder-Datenbank heruntergeladen und in "
                                  "das Support-Verzeichnis kopiert."),
                   vb::vbInformation);
    }
    return ende(true);
}
