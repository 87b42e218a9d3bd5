// The backup area of the internet window (inner tab "Orv-FTP-Server"): log-on to the configured
// backup server, the list of backups, sending and fetching through admin/FtpSicherung.
#include "help/Fenster/frmAuswahlInternet.h"

#include "Steuerelemente/OrvTextBox.h"
#include "admin/FtpSicherung.h"
#include "admin/Ruecksicherung.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "help/clsInternetConnection.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The index is checked at both ends, so a negative or too large one gives an empty name in the
// protocol request instead of an access outside gFirmenname.
QString Firmenname()
{
    const int i = basSubAllg::BetriebIndex();
    return i >= 0 && i < int(gFirmenname.size()) ? gFirmenname[size_t(i)] : QString();
}

} // namespace

// Builds the controls first and wires them afterwards, because the connects below use the member
// pointers set here. The two direction boxes and cmdDurchfuehren start disabled; cmdAnmeldenKlick
// turns them on once a log-on has succeeded.
void frmAuswahlInternet::seiteSicherung(Formularaufbau& a)
{
    a.Gruppe(QStringLiteral("fraLohnverrechnung"),
             QStringLiteral("Lohnverrechnung von Orv-FTP-Server holen / auf Orv-FTP-Server übertragen: "));
    txtSchutzwort = a.Feld(QStringLiteral("txtSchutzwort"), QStringLiteral("Schutzwort:"), vbEingabeNormal, FtpSicherung::kHoechstlaenge,
                           {.hinweis = QStringLiteral("Das [Passwort] Ihres Kontos am Sicherungsserver; es wird nur gehalten, "
                                                      "solange dieses Fenster offen ist.")});
    txtSchutzwort->setPasswordChar(QStringLiteral("*"));
    cmdAnmelden = a.Knopf(QStringLiteral("cmdAnmelden"), QStringLiteral("Anmelden"));
    a.Bezeichnung(QStringLiteral("lblStatusAmFTPServer2"), QStringLiteral("Status am FTP-Server:"));
    lblStatusAmFTPServer = a.Bezeichnung(QStringLiteral("lblStatusAmFTPServer"), QString());
    chkHolen = a.Kontrollkaestchen(QStringLiteral("chkHolen"), QStringLiteral("Lohnverrechnung vom Orv-FTP-Server  HOLEN"), {.aktiviert = false});
    chkUebertragen = a.Kontrollkaestchen(QStringLiteral("chkÜbertragen"), QStringLiteral("Lohnverrechnung auf Orv-FTP-Server  ÜBERTRAGEN"),
                                         {.aktiviert = false});
    fgrVorhandeneDateien = a.Gitter(QStringLiteral("fgrVorhandeneDateien"), {{QStringLiteral("Dateiname:"), 3000}}, {.sichtbar = false});
    chkSicherungenLoeschen = a.Kontrollkaestchen(
        QStringLiteral("chkSicherungenLöschen"),
        QStringLiteral("Nach Auswählen dieser Checkbox können Sie durch doppelklicken Sicherungen löschen."), {.sichtbar = false});
    txtDateiname = a.Feld(QStringLiteral("txtDateiname"), QStringLiteral("Dateiname:"), vbEingabeNormal, 35, {.sichtbar = false});
    // The label is looked up by its object name because a.Feld hands back the input field.
    // findChild gives null when nothing has that name, hence the test in chkUebertragenKlick.
    lblDateiname = findChild<QLabel*>(QStringLiteral("lblDateiname"));
    txtVerschluesselung = a.Feld(QStringLiteral("txtVerschlüsselung"), QStringLiteral("Verschlüsselung:"), vbEingabeNormal,
                                 FtpSicherung::kHoechstlaenge,
                                 {.hinweis = QStringLiteral("Die [Verschlüsselung] der Sicherung: mindestens acht Zeichen. Nur mit "
                                                            "ihr können Sie die Daten wiederherstellen.")});
    txtVerschluesselung->setPasswordChar(QStringLiteral("*"));
    cmdDurchfuehren = a.Knopf(QStringLiteral("cmdDurchführen"), QStringLiteral("&Durchführen"), {.aktiviert = false});
    a.Ende();

    // Log-on needs at least six characters: "12345" leaves the button off, "123456" turns it on.
    // While a transfer runs the button is left as sicherungsfelderSperren set it.
    connect(txtSchutzwort->Text1(), &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!mUebertragungLaeuft)
            cmdAnmelden->setEnabled(t.size() > 5);
    });
    // A usable name has at least five characters and does not begin with a point: "LohnE3" passes,
    // "Lohn" and ".Lohn1" do not. Before a log-on the text has no influence, so typing cannot turn
    // the button on too early.
    connect(txtDateiname->Text1(), &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_angemeldet && !mUebertragungLaeuft)
            cmdDurchfuehren->setEnabled(!t.startsWith(u'.') && t.size() > 4);
    });
    // Only letters, digits and the point make a file name on the server.
    connect(txtDateiname->Text1(), &QLineEdit::textEdited, this, [this](const QString& t) {
        QString rein;
        for (const QChar c : t)
            if ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'.')
                rein += c;
        // setText raises textChanged but not textEdited, so this handler does not call itself,
        // while the length check above still sees the filtered name. "Löhne 1" becomes "Lhne1":
        // the umlaut lies above 127 and the blank is neither letter nor digit.
        if (rein != t)
            txtDateiname->Text1()->setText(rein);
    });
    connect(cmdAnmelden, &QPushButton::clicked, this, [this] { cmdAnmeldenKlick(); });
    // Either box writes the file name and shows or hides its field: not over a name the clerk typed
    // and its field refuses.
    connect(chkHolen, &QCheckBox::clicked, this, [this] {
        if (Feldwert::KlickPruefen(chkHolen, {txtDateiname}))
            chkHolenKlick();
    });
    connect(chkUebertragen, &QCheckBox::clicked, this, [this] {
        if (Feldwert::KlickPruefen(chkUebertragen, {txtDateiname}))
            chkUebertragenKlick();
    });
    // The cell reported by the signal is dropped; the handler works on the grid's current row.
    connect(fgrVorhandeneDateien, &QTableWidget::cellDoubleClicked, this, [this] { fgrVorhandeneDateienDoppelklick(); });
    connect(cmdDurchfuehren, &QPushButton::clicked, this, [this] { cmdDurchfuehrenKlick(); });
}

void frmAuswahlInternet::SicherungGrundzustand()
{
    // Row 0 is the heading, so one row means an empty list. The log-on and the chosen backup are
    // forgotten with it, since both belong to the list that has just gone.
    fgrVorhandeneDateien->setRows(1);
    m_angemeldet = false;
    m_ausgewaehlteSicherung.clear();
}

// Opens a fresh connection with the password cmdAnmeldenKlick stored in m_ftpPasswort, so a log-on
// must have come before. Log-on, delete and transfer each call this and disconnect again
// themselves. A missing server is reported here; a failed connection is left for the caller to
// report.
bool frmAuswahlInternet::sicherungVerbinden()
{
    const FtpSicherung::Einstellungen e = FtpSicherung::EinstellungenLesen();
    if (e.server.isEmpty()) {
        vb::MsgBox(FtpSicherung::KeinServer(), vb::vbCritical);
        return false;
    }
    // Must come before the settings below: it replaces the mFTP object, and passive mode set on
    // the old one would be lost.
    neueVerbindung();
    QString server = FtpSicherung::Serveradresse(e.server);
    mFTP->setUsePassivFTP(true);
    return mFTP->CreateConnection(true, server, e.konto, m_ftpPasswort);
}

// Unlocking is not the mirror image of locking. First everything is enabled, then the controls
// that depend on a condition are set again: log-on by the password's length, the direction boxes
// and cmdDurchfuehren by m_angemeldet.
void frmAuswahlInternet::sicherungsfelderSperren(bool gesperrt)
{
    // The element type is spelled out because the pointers are of different widget classes, from
    // which a braced list alone could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAnmelden, chkHolen, chkUebertragen, fgrVorhandeneDateien,
                                                      chkSicherungenLoeschen, cmdDurchfuehren, txtSchutzwort})
        w->setEnabled(!gesperrt);
    if (!gesperrt) {
        cmdAnmelden->setEnabled(txtSchutzwort->txtText().size() > 5);
        for (QWidget* w : std::initializer_list<QWidget*>{chkHolen, chkUebertragen, cmdDurchfuehren})
            w->setEnabled(m_angemeldet);
    }
}

// The log-on is a trial connection: connect, list the backups, disconnect. What remains is the
// password in m_ftpPasswort, the filled grid and m_angemeldet; later actions connect anew from
// these.
void frmAuswahlInternet::cmdAnmeldenKlick()
{
    // Stays off after success and failure alike; the next change in the password field turns it on
    // again through textChanged.
    cmdAnmelden->setEnabled(false);
    m_ftpPasswort = txtSchutzwort->txtText();
    if (!sicherungVerbinden()) {
        // sicherungVerbinden has already shown its own message when no server is set. Asking for
        // the server again keeps the clerk from getting a second message about a wrong password.
        if (!FtpSicherung::EinstellungenLesen().server.isEmpty())
            vb::MsgBox(QStringLiteral("Benutzer und / oder Passwort unrichtig"), vb::vbCritical);
        txtSchutzwort->setFocus();
        return;
    }
    // The backups are the "*.LO" files of the account's start directory.
    fgrVorhandeneDateien->setRows(1);
    // If the listing returns false, the grid keeps its heading only, and chkHolenKlick then tells
    // the clerk that there is nothing to fetch.
    if (mFTP->ListFiles(QStringLiteral("*") + FtpSicherung::kEndung)) {
        QStringList namen;
        // The connection counts its files from 1 up to and including FilesCount. A directory that
        // happens to match the pattern is left out, as it cannot be fetched as a backup.
        for (int i = 1; i <= mFTP->FilesCount(); ++i)
            if (mFTP->FileAttributes(i) != clsInternetConnection::kAttributVerzeichnis)
                namen << mFTP->FileName(i);
        namen.sort(Qt::CaseInsensitive);
        for (const QString& n : std::as_const(namen)) {
            // Rows counts the heading too, so the old count is the index of the new row: with only
            // the heading present, r is 1 and the first name lands in row 1.
            const int r = fgrVorhandeneDateien->Rows();
            fgrVorhandeneDateien->setRows(r + 1);
            fgrVorhandeneDateien->setTextMatrix(r, 0, n);
        }
        // Row 1 exists only when at least one backup was found.
        if (fgrVorhandeneDateien->Rows() > 1)
            fgrVorhandeneDateien->setRow(1);
    }
    mFTP->Disconnect(true);
    m_angemeldet = true;
    cmdDurchfuehren->setEnabled(true);
    chkHolen->setEnabled(true);
    chkUebertragen->setEnabled(true);
    lblStatusAmFTPServer->setText(QStringLiteral("Sie können mehrere Ordner/Datenstände am Orv-FTP-Server ablegen."));
}

// The two direction boxes exclude each other. Each handler unticks the other box and calls its
// handler directly, because setChecked does not emit clicked. The mutual call ends after one step:
// with the other box now unticked, the condition in chkUebertragenKlick is false and it does not
// call back.
void frmAuswahlInternet::chkHolenKlick()
{
    if (chkHolen->isChecked() && chkUebertragen->isChecked()) {
        chkUebertragen->setChecked(false);
        chkUebertragenKlick();
    }
    // More than one row means at least one backup below the heading. With none, grid and delete
    // box stay as they are and ticking only brings the message; unticking brings none.
    if (fgrVorhandeneDateien->Rows() > 1) {
        fgrVorhandeneDateien->setVisible(chkHolen->isChecked());
        chkSicherungenLoeschen->setVisible(chkHolen->isChecked());
    } else if (chkHolen->isChecked()) {
        vb::MsgBox(QStringLiteral("Es befinden sich keine Sicherungen in Ihrem FTP-Bereich zum herunterladen."), vb::vbCritical);
    }
}

void frmAuswahlInternet::chkUebertragenKlick()
{
    txtDateiname->setVisible(chkUebertragen->isChecked());
    if (lblDateiname)
        lblDateiname->setVisible(chkUebertragen->isChecked());
    // Each click writes the proposal anew, replacing an earlier name: folder 12 gives "LohnE12".
    // This setText also raises textChanged, so the check for cmdDurchfuehren runs on the proposal.
    txtDateiname->setText(QStringLiteral("LohnE") + QString::number(gOrdner));
    if (chkUebertragen->isChecked() && chkHolen->isChecked()) {
        chkHolen->setChecked(false);
        chkHolenKlick();
    }
}

// A double-click has two meanings, decided by chkSicherungenLoeschen: unticked, it only remembers
// the name for cmdDurchfuehrenKlick; ticked, it deletes that backup on the server and then brings
// the grid into line.
void frmAuswahlInternet::fgrVorhandeneDateienDoppelklick()
{
    if (fgrVorhandeneDateien->Rows() <= 1 || mUebertragungLaeuft)
        return;
    const int zeile = fgrVorhandeneDateien->Row();
    if (zeile < 1)
        return;
    // Read before the row is removed, because the protocol request and the comparison at the end
    // still need the name.
    const QString name = fgrVorhandeneDateien->TextMatrix(zeile, 0);
    if (!chkSicherungenLoeschen->isChecked()) {
        m_ausgewaehlteSicherung = name;
        return;
    }
    if (!sicherungVerbinden())
        return;
    const bool geloescht = mFTP->DeleteFile(name);
    mFTP->Disconnect(true);
    // The record and the row's removal follow a delete that took place only.
    if (!geloescht)
        return;
    const FtpSicherung::Einstellungen e = FtpSicherung::EinstellungenLesen();
    // A delete moves no data, so -1 stands where the calls for sending and fetching pass the byte
    // count, and the company name is left empty.
    FtpSicherung::ProtokollSenden(FtpSicherung::ProtokollAnfrage(e.protokolldienst, e.konto, name, QString(), QStringLiteral("7"), -1));
    // Two rows are the heading and the deleted backup, so the list goes back to the heading alone.
    // Otherwise the one row is taken out and the grid is told its new row count.
    if (fgrVorhandeneDateien->Rows() == 2) {
        fgrVorhandeneDateien->setRows(1);
    } else {
        fgrVorhandeneDateien->removeRow(zeile);
        fgrVorhandeneDateien->setRows(fgrVorhandeneDateien->rowCount());
    }
    // Without this, cmdDurchfuehrenKlick would go on to fetch a file that no longer exists; with
    // it, the clerk is asked to choose again.
    if (m_ausgewaehlteSicherung == name)
        m_ausgewaehlteSicherung.clear();
}

// Works in three stages: checks that change nothing, the transfer under locked controls, and for a
// fetch the restore. Sending builds the backup before connecting; fetching asks for consent only
// after the file has arrived, since the question needs the folder number from its header.
void frmAuswahlInternet::cmdDurchfuehrenKlick()
{
    const QString schluessel = txtVerschluesselung->txtText();
    // The key is tested only when a direction is ticked, so that with no box ticked the message
    // about choosing one appears instead of one about the key.
    if ((chkHolen->isChecked() || chkUebertragen->isChecked()) && !FtpSicherung::SchluesselGueltig(schluessel)) {
        vb::MsgBox(FtpSicherung::kSchluesselZuKurz, vb::vbCritical);
        txtVerschluesselung->setFocus();
        return;
    }
    if (!chkHolen->isChecked() && !chkUebertragen->isChecked()) {
        vb::MsgBox(QStringLiteral("Sie müssen entweder 'Holen' oder 'Übertragen' auswählen"), vb::vbCritical);
        return;
    }
    // Read once and used to the end, so that the direction stays the same throughout the run.
    const bool holen = chkHolen->isChecked();
    const QString arbeitsverzeichnis = Pfade::MitTrennzeichen(Pfade::LokalerPfad(gArbeitsverzeichnis));
    const FtpSicherung::Einstellungen einst = FtpSicherung::EinstellungenLesen();
    QString name;
    if (holen) {
        // A fetched backup replaces the folder's data: the same right as every other restore.
        if (!Ruecksicherung::DarfRueckholen(gBenutzer)) {
            vb::MsgBox(Ruecksicherung::kKeinRecht, vb::vbExclamation);
            return;
        }
        // The name comes from a double-click with the delete box unticked; ticking chkHolen alone
        // does not choose a backup.
        if (m_ausgewaehlteSicherung.isEmpty()) {
            vb::MsgBox(QStringLiteral("Sie müssen zuerst eine Datei durch doppelklicken auswählen die Sie herunterladen wollen"),
                       vb::vbInformation);
            return;
        }
        // A restore replaces the folder's data: refused while other stations work in it.
        if (m_dienste.andereStationenImOrdner && m_dienste.andereStationenImOrdner(gOrdner) > 0) {
            vb::MsgBox(QStringLiteral("Ersuchen Sie zuerst die Mitanwender, den vorliegenden Ordner zu verlassen!"), vb::vbCritical);
            return;
        }
        name = m_ausgewaehlteSicherung;
    } else {
        name = FtpSicherung::Sicherungsname(txtDateiname->txtText());
        // Only the grid's side is converted to upper case, so the comparison relies on
        // Sicherungsname returning its name in upper case.
        bool vorhanden = false;
        for (int r = 1; r < fgrVorhandeneDateien->Rows(); ++r)
            vorhanden = vorhanden || fgrVorhandeneDateien->TextMatrix(r, 0).toUpper() == name;
        // The question comes only for a name already in the list. Any answer but Yes returns to
        // the name field before anything has been locked or written.
        if (vorhanden
            && vb::MsgBox(QStringLiteral("Es existiert bereits eine Sicherung mit diesem Dateinamen soll diese überschrieben werden?"),
                          vb::vbYesNo + vb::vbExclamation)
                   != vb::vbYes) {
            txtDateiname->setFocus();
            return;
        }
    }

    // From here on every way out has to go through aufraeumen; a return without it would leave the
    // fields locked, the pointer changed and the work file in the working directory.
    sicherungsfelderSperren(true);
    basLohn::MauszeigerSetzen(11);
    // The file sent or fetched lies in the working directory: reached through the held handle.
    const QString lokal = Ortsrechte::Durchgriff(QDir(arbeitsverzeichnis).filePath(name));
    // Usable at every later stage: it disconnects only an open connection, and QFile::remove
    // merely returns false when there is no file yet. The local file goes after sending as well as
    // after fetching, as it is only the carrier of the transfer.
    const auto aufraeumen = [&] {
        if (mFTP && mFTP->Connected())
            mFTP->Disconnect(true);
        QFile::remove(lokal);
        basLohn::MauszeigerSetzen(0);
        sicherungsfelderSperren(false);
    };
    if (!holen) {
        // Set only after SicherungErstellen has returned, so a failure that leaves the block early
        // keeps it false and nothing is sent.
        bool erstellt = false;
        basFehler::Abgesichert(windowTitle(), [&] {
            FtpSicherung::SicherungErstellen(arbeitsverzeichnis, gOrdner, gAbrechnungsjahr, name, schluessel, vb::Heute());
            erstellt = true;
        });
        if (!erstellt) {
            aufraeumen();
            return;
        }
    }
    // Connecting comes after the backup has been built, so no connection stands idle during that
    // work and a failed build never reaches the server.
    if (!sicherungVerbinden()) {
        aufraeumen();
        return;
    }
    mFTP->SetLocalDirectory(QFile::decodeName(Ortsrechte::Verzeichnispfad(arbeitsverzeichnis)));
    mFTP->InitFiles();
    // AddFile gets a copy, so name stays unchanged for the protocol and the messages, whatever the
    // call does with its argument.
    QString datei = name;
    // The fetch is bounded as the update's download is: a file announced or sent above the
    // ceiling is refused before it fills the working directory.
    if (holen)
        mFTP->setHoechstgroesse(FtpSicherung::Hoechstgroesse());
    mFTP->AddFile(holen ? clsInternetConnection::kDownload : clsInternetConnection::kUpload, datei);
    if (mFTP->LastStatus() != clsInternetConnection::kFertig) {
        aufraeumen();
        return;
    }
    // Size and status are both taken before Disconnect, so they describe the transfer and not the
    // state after it.
    const qint64 bytes = mFTP->TotalFileSize();
    uebertragungAnzeigen();
    const bool uebertragen = mFTP->LastStatus() == clsInternetConnection::kFertig;
    mFTP->Disconnect(true);
    if (!uebertragen) {
        aufraeumen();
        return;
    }
    if (!holen) {
        FtpSicherung::ProtokollSenden(
            FtpSicherung::ProtokollAnfrage(einst.protokolldienst, einst.konto, name, Firmenname(), QStringLiteral("5"), bytes));
        aufraeumen();
        vb::MsgBox(QStringLiteral("Die Sicherung %1 wurde verschlüsselt auf den Server übertragen.").arg(name), vb::vbInformation);
        close();
        return;
    }

    FtpSicherung::Kopf kopf;
    // The header is read without the key and supplies the folder number for the question below. A
    // file whose header cannot be read ends here, before the folder's data is touched.
    if (!FtpSicherung::KopfLesen(lokal, kopf)) {
        aufraeumen();
        vb::MsgBox(FtpSicherung::kSchluesselFalsch, vb::vbCritical);
        return;
    }
    // The second button is preset, so pressing Enter answers No and the folder keeps its data.
    if (vb::MsgBox(FtpSicherung::Rueckholfrage(name, kopf.ordner, gOrdner), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2)
        != vb::vbYes) {
        aufraeumen();
        return;
    }
    FtpSicherung::Rueckholung r;
    // The result starts as a write error. If Zurueckholen breaks off before it can return a value,
    // the switch below therefore reports a failure and not a finished restore.
    r.art = FtpSicherung::Rueckholung::Art::Wiederherstellung;
    r.ergebnis = Ruecksicherung::Ergebnis::Schreibfehler;
    basFehler::Abgesichert(windowTitle(), [&] {
        r = FtpSicherung::Zurueckholen(lokal, schluessel, arbeitsverzeichnis, gAbrechnungsjahr, gOrdner);
    });
    // Only now may the local file go, since Zurueckholen reads from it. The fields are free again
    // before any of the messages below appears.
    aufraeumen();
    switch (r.art) {
    case FtpSicherung::Rueckholung::Art::SchluesselFalsch:
    case FtpSicherung::Rueckholung::Art::KeineSicherung:
        vb::MsgBox(FtpSicherung::kSchluesselFalsch, vb::vbCritical);
        return;
    case FtpSicherung::Rueckholung::Art::Wiederherstellung:
        vb::MsgBox(Ruecksicherung::Fehlermeldung(r.ergebnis, name, r.archivOrdner, r.nichtErsetzt)
                       + (r.dateifehler != 0 ? QStringLiteral("\n\n%1.").arg(Pfade::Fehlertext(r.dateifehler)) : QString()),
                   vb::vbCritical, QStringLiteral("Orv-Lohn"));
        return;
    // The only case that leaves the switch and goes on; the others have shown their message and
    // returned, so the protocol records completed restores only.
    case FtpSicherung::Rueckholung::Art::Fertig:
        break;
    }
    FtpSicherung::ProtokollSenden(
        FtpSicherung::ProtokollAnfrage(einst.protokolldienst, einst.konto, name, Firmenname(), QStringLiteral("6"), bytes));
    vb::MsgBox(QStringLiteral("Die Sicherung %1 wurde in den Ordner %2 zurückgeholt.").arg(name).arg(gOrdner), vb::vbInformation);
    close();
    // The data under the open folder has just been replaced, so it is opened again. The callback
    // may be unset and is tested first.
    if (m_dienste.ordnerNeuOeffnen)
        m_dienste.ordnerNeuOeffnen();
}
