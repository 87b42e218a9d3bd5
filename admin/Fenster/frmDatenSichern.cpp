/*
 * Writes the open folder's files into one archive in a directory the user picks, and keeps the
 * tape switch in the folder's status file. The constructor builds the controls, works out the
 * archive's name once, proposes a directory and connects the signals only after the fields are
 * filled. From then on a change of drive or directory only refreshes the shown path. Sichern runs
 * its checks from the floppy disk to the write test, each able to end it, and only then hands an
 * order to ExterneSicherung. The path shown, asked about and written comes from Ablage in each
 * case, so the three agree.
 */
#include "admin/Fenster/frmDatenSichern.h"

#include "admin/ExterneSicherung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/Verzeichnisliste.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/InterneSicherung.h"
#include "platform/Ortsrechte.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Fehler.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kInformation0 =
    U("Beachten Sie bitte, dass Orv-Lohn Ihre Lohnverrechnung laufend INTERN (= auf derselben Festplatte) sichert.")
    + U(" Dennoch müssen Sie, weil Ihre Festplatte oder die Lohnverrechnungsdatei defekt werden kann, auch EXTERN sichern.")
    + U(" Extern bedeutet, dass Sie Ihre Lohnverrechnung auf ein Band, eine andere Festplatte, auf Disketten oder Zip-Laufwerke")
    + U(" übertragen MÜSSEN, von wo sie IN AUSNAHMEFÄLLEN wieder rückgeholt werden kann.");
const QString kInformation1 =
    U("Wenn Sie auf einen vorhergehenden Stand zurückgreifen wollen, dann benutzen Sie das Rückholen von")
    + U(" Daten (zu finden im Menü 'Ablage', Zeile 'Drucker, Daten rückholen). Wenn Sie ausnahmsweise auf einen externen "
        "Datenbestand")
    + U(" zurückgreifen müssen, dann wenden Sie sich bitte an eine Fachfrau (Fachmann), falls Sie nicht selbst diese Person "
        "sind.");

// The drive as the drive list shows it ("c:").
QString laufwerkstext(QChar buchstabe)
{
    // Gives "d:" for 'D'. Only the error texts in Sichern use it; the questions about a floppy
    // disk put the upper-case letter and the colon in themselves.
    return QString(buchstabe).toLower() + QLatin1Char(':');
}

} // namespace

frmDatenSichern::frmDatenSichern(QWidget* eltern)
    : OrvFormular(eltern)
{
    // Each Gruppe or Reiter opened on the builder stays open until its Ende, and Seite starts the
    // next page of the open tab control. The two Ende calls in a row further down therefore close
    // first the group and then the tabs; a control added after them would stand outside both.
    Formularaufbau a(this, QStringLiteral("frmDatenSichern"), QStringLiteral("Daten extern sichern"));
    m_tabSichern = a.Reiter(QStringLiteral("tabSichern"));
    a.Seite(QStringLiteral("&Informationen"));
    a.Gruppe(QStringLiteral("fraInformationen"), QStringLiteral("Wichtige Informationen: "));
    a.Bezeichnung(QStringLiteral("lblInformationen0"), kInformation0)->setWordWrap(true);
    a.Bezeichnung(QStringLiteral("lblInformationen1"), kInformation1)->setWordWrap(true);
    a.Ende();
    m_chkBand = a.Kontrollkaestchen(QStringLiteral("chkBand"), U("Daten werden automatisch täglich auf ein &Band gesichert"));
    a.Seite(QStringLiteral("&Daten extern sichern"));
    a.Gruppe(QStringLiteral("fraExternSichern"), QString());
    m_verzeichnisse = a.Steuerelement(new Verzeichnisliste, QStringLiteral("Verzeichnisliste"));
    a.Bezeichnung(QStringLiteral("lbl"), QStringLiteral("Ablage der externen Datensicherung unter:"));
    m_lblAblage = a.Bezeichnung(QStringLiteral("lblAblage_Sicherung"), QString());
    m_lblAblage->setWordWrap(true);
    // Built hidden; Sichern shows it for the length of one backup and hides it again.
    m_pb = a.Steuerelement(new QProgressBar, QStringLiteral("pb"), QString(), {.sichtbar = false});
    m_cmdSichern = a.Knopf(QStringLiteral("cmdSichern"), QStringLiteral("&Sichern"));
    a.Ende();
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    setEscapeSchliesst(true);

    // 1. The tape switch as the folder's status file holds it (the loaded flag is still off).
    basFehler::Abgesichert(windowTitle(), [&] { m_chkBand->setChecked(ExterneSicherung::Bandsicherung(statusdatei())); });
    // 2.
    m_tabSichern->setCurrentIndex(0);
    // The name is held in m_archivname from here on, so the path on the label and the path written
    // cannot drift apart while the window is open.
    m_archivname = ExterneSicherung::Archivname(gDateipraefix, gOrdner, vb::Heute());
    // 3. to 6. The directory of the last backup when its drive is a fixed one from C on and the
    // directory still exists; otherwise the user's own directory (the program's is not writable).
    m_verzeichnisse->LaufwerkeFuellen();
    // Sichern stores this value after a successful backup, with native separators and no trailing
    // one. It is empty until a first backup has succeeded.
    const QString gemerkt =
        Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("ExterneDatensicherung"));
    // The first character is read only from a non-empty text, because at(0) on an empty QString is
    // not allowed. Upper case lets "d:\..." and "D:\..." pass the same range test.
    const QChar b = gemerkt.isEmpty() ? QChar() : gemerkt.at(0).toUpper();
    const auto l = b.isNull() ? std::nullopt : Pfade::LaufwerkZuBuchstabe(b);
    // The home directory stands unless one of the two tests replaces it. "D:\Sicherung" gives b =
    // 'D' and is taken if D is known, not removable and the directory is there. "A:\" lies below
    // 'C' and falls back to home. "/mnt/sicherung" gives b = '/', fails the letter range and is
    // taken by the second test if it is a directory.
    QString vorschlag = QDir::homePath();
    if (b >= QLatin1Char('C') && b <= QLatin1Char('Z') && l && l->art != Pfade::Laufwerksart::Wechsel
        && basHardwareinformationen::VerzeichnisVorhanden(gemerkt))
        vorschlag = gemerkt;
    else if (gemerkt.startsWith(QLatin1Char('/')) && QFileInfo(gemerkt).isDir())
        vorschlag = gemerkt;
    // The directory may lie on no known drive; then the drive list is left as it is and only the
    // directory is shown. The list's signals are not connected yet, which is why AblageAnzeigen is
    // called by hand afterwards.
    if (const auto lw = Pfade::LaufwerkDesPfads(Pfade::LokalerPfad(vorschlag)))
        m_verzeichnisse->LaufwerkZeigen(lw->buchstabe);
    m_verzeichnisse->VerzeichnisZeigen(vorschlag);
    // 7.
    AblageAnzeigen();
    m_geladen = true;
    HinweisSetzen(1);

    // Only the page with index 1 changes the hint.
    connect(m_tabSichern, &QTabWidget::currentChanged, this, [this](int seite) {
        if (m_geladen && seite == 1)
            HinweisSetzen(2);
    });
    // Qt emits clicked for the user's action but not for setChecked, so reading the switch from
    // the status file never writes it back.
    connect(m_chkBand, &QCheckBox::clicked, this, [this](bool an) {
        if (m_geladen)
            basFehler::Abgesichert(windowTitle(), [&] { ExterneSicherung::BandsicherungSetzen(statusdatei(), an); });
    });
    connect(m_verzeichnisse, &Verzeichnisliste::LaufwerkGewechselt, this, &frmDatenSichern::laufwerkGewechselt);
    connect(m_verzeichnisse, &Verzeichnisliste::VerzeichnisGewechselt, this, &frmDatenSichern::AblageAnzeigen);
    // A refused check or a caught error returns false and leaves the window open, so that the user
    // can choose another directory and try again.
    connect(m_cmdSichern, &QPushButton::clicked, this, [this] {
        if (Sichern())
            close();
    });
}

// The number 1 selects the text for the information page; any other number gives the one for the
// backup page.
void frmDatenSichern::HinweisSetzen(int nummer)
{
    HinweisZeigen(nummer == 1 ? QStringLiteral("Wird in Ihrem Betrieb automatisch gesichert, so wählen Sie die entsprechende "
                                               "Einstellung anderenfalls wechseln Sie zu 'Daten extern sichern'.")
                              : QStringLiteral("Wählen Sie bitte das Laufwerk sowie die gewünschten Verzeichnisse und klicken "
                                               "Sie sodann auf 'Sichern' um einen Sicherungsstand des aktuellen "
                                               "Lohnverrechnungsordners zu erstellen."));
}

// The result ends in a separator, which statusdatei relies on when it appends the file name
// directly.
QString frmDatenSichern::ordnerverzeichnis() const
{
    // The directory of the open folder database: the working directory, or its copy while in a trial copy.
    return Pfade::MitTrennzeichen(QFileInfo(gVerbindungOrdnerDB).absolutePath());
}

// Put together from the globals at each call, so the tape switch is read from and written to the
// file of the folder and year that are open at that moment.
QString frmDatenSichern::statusdatei() const
{
    return ordnerverzeichnis() + InterneSicherung::Statusdateiname(gOrdner, gAbrechnungsjahr);
}

// The name is appended without a separator, so this relies on Verzeichnis() ending in one.
QString frmDatenSichern::Ablage() const
{
    return m_verzeichnisse->Verzeichnis() + m_archivname;
}

void frmDatenSichern::AblageAnzeigen()
{
    m_lblAblage->setText(QDir::toNativeSeparators(Ablage()));
}

// The list has to change the drive first, since the label is made from the directory the list then
// stands on.
void frmDatenSichern::laufwerkGewechselt(QChar buchstabe)
{
    m_verzeichnisse->LaufwerkWechseln(buchstabe);
    AblageAnzeigen();
}

bool frmDatenSichern::Sichern()
{
    const QString verzeichnis = m_verzeichnisse->Verzeichnis();
    const auto lw = Pfade::LaufwerkDesPfads(verzeichnis);
    // A path without a recognised drive counts as 'C'. That keeps diskette false for it, so lw is
    // certain to hold a value wherever the floppy branch reads lw->einhaengepunkt.
    const QChar buchstabe = lw ? lw->buchstabe : QChar(u'C');
    const QString laufwerk = laufwerkstext(buchstabe);
    const bool diskette = buchstabe == QLatin1Char('A') || buchstabe == QLatin1Char('B');

    // A floppy disk must be empty: its files may be deleted first.
    if (diskette) {
        const QDir wurzel(lw->einhaengepunkt);
        // Names only the ordinary files of the root, whereas leer also counts subdirectories,
        // hidden and system files. A disk holding nothing but a subdirectory is thus "not empty"
        // with an empty list under the message.
        const auto inhalt = [&] {
            QString liste = QStringLiteral("\nInhalt von Laufwerk '") + buchstabe + QStringLiteral(":\\':\n");
            for (const QString& n : wurzel.entryList(QDir::Files))
                liste += QStringLiteral("     ") + n + QLatin1Char('\n');
            return liste;
        };
        const auto leer = [&] { return wurzel.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty(); };
        if (!leer()) {
            if (vb::MsgBox(QStringLiteral("Die Diskette im Laufwerk '") + buchstabe
                               + QStringLiteral(":' ist nicht leer. Eine Sicherung ist nur auf leere Disketten möglich. ")
                               + QStringLiteral("\n\nSoll ich die Diskette jetzt löschen?\n") + inhalt(),
                           vb::vbQuestion + vb::vbYesNo)
                != vb::vbYes)
                return false;
            // Deletes the same files the question listed and nothing else. The result of each
            // remove is not looked at, because the second call of leer decides: anything left,
            // such as a subdirectory or a file on a protected disk, ends the backup with the next
            // message.
            for (const QString& n : wurzel.entryList(QDir::Files))
                QFile::remove(wurzel.filePath(n));
            if (!leer()) {
                vb::MsgBox(QStringLiteral("Bitte legen Sie eine LEERE/FORMATIERTE Diskette in das Laufwerk '") + buchstabe
                               + QStringLiteral(":' ein und wiederholen Sie die Sicherung.\n") + inhalt(),
                           vb::vbInformation);
                return false;
            }
        }
    }
    // An empty answer means the directory may be used; otherwise the returned text goes into the
    // message.
    const QString verboten = ExterneSicherung::VerbotenerOrdner(verzeichnis);
    if (!verboten.isEmpty()) {
        vb::MsgBox(ExterneSicherung::VerbotenMeldung(verboten), vb::vbInformation);
        return false;
    }
    const QString archiv = Ablage();
    // The question comes only when the file is there, and anything but Yes leaves the existing
    // archive untouched.
    if (QFileInfo::exists(archiv)
        && vb::MsgBox(QStringLiteral("Die Sicherung '") + QDir::toNativeSeparators(archiv)
                          + QStringLiteral("' existiert bereits in diesem Verzeichnis. Soll diese überschrieben werden?"),
                      vb::vbQuestion + vb::vbYesNo)
               != vb::vbYes)
        return false;

    // Turns an error number into a text, puts the window back and returns false, so a caller can
    // end with "return fehler(...)". The order of the tests matters: 70 on drive D is caught by
    // the first and names the directory, while 70 on drive A falls to the second and speaks of the
    // disk.
    const auto fehler = [&](int nummer, const QString& beschreibung) {
        QString text;
        if (!diskette && (nummer == 61 || nummer == 70 || nummer == 71 || nummer == 75 || nummer == 76))
            // A directory of a hard disk or network drive: which one, and why it takes no backup.
            text = ExterneSicherung::ZielNichtBeschreibbar(verzeichnis, nummer);
        else if (nummer == 52 || nummer == 70 || nummer == 75)
            text = QStringLiteral("Es befindet sich keine Diskette im Laufwerk '") + laufwerk
                   + QStringLiteral("' oder der Schreibschutz ist aktiviert.");
        else if (nummer == 71)
            text = QStringLiteral("Diskette im Laufwerk '") + laufwerk + QStringLiteral("' ist schreibgeschützt.");
        else
            text = QString::number(nummer) + QLatin1Char('/') + beschreibung
                   + QStringLiteral("\n\nDie Sicherung konnte nicht korrekt abgeschlossen werden!");
        basLohn::MauszeigerSetzen(0);
        m_pb->setVisible(false);
        AblageAnzeigen();
        vb::MsgBox(text, vb::vbCritical);
        return false;
    };
    // Tried before the bar and the pointer change, so an unusable target is reported without a
    // backup being started. Zero means the test passed.
    if (const int nummer = ExterneSicherung::Schreibtest(verzeichnis); nummer != 0)
        return fehler(nummer, Pfade::Fehlertext(nummer));

    ExterneSicherung::Auftrag auftrag;
    auftrag.arbeitsverzeichnis = ordnerverzeichnis();
    auftrag.ordner = gOrdner;
    auftrag.jahr = gAbrechnungsjahr;
    auftrag.archiv = archiv;
    // Called back from inside ExterneSicherung::Sichern. A share of 0.42 sets the bar to 42; 1.0
    // leaves it where it stands. repaint draws at once, since control does not return to the event
    // loop meanwhile. User input is kept out of processEvents, otherwise a click could start a
    // second backup or close the window during the first.
    auftrag.fortschritt = [this](double anteil) {
        if (anteil < 1.0) {
            m_pb->setValue(static_cast<int>(anteil * 100));
            m_pb->repaint();
        }
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
    m_pb->setRange(0, 100);
    m_pb->setValue(0);
    m_pb->setVisible(true);
    // The label holds this text only for the duration; AblageAnzeigen puts the path back on the
    // ways out below.
    m_lblAblage->setText(QStringLiteral("Sichere: "));
    basLohn::MauszeigerSetzen(11);
    ExterneSicherung::Ergebnis e;
    try {
        e = ExterneSicherung::Sichern(auftrag);
    } catch (const vb::Laufzeitfehler& f) {
        // An error with a number of its own goes through the choice of texts in fehler.
        return fehler(f.nummer(), f.text());
    } catch (const OrvFehler& f) {
        if (f.istMeldung()) {
            // Another station keeps the folder: its message as it stands, nothing was saved.
            basFehler::FehlerMelden(f);
            m_pb->setVisible(false);
            AblageAnzeigen();
            return false;
        }
        // OrvFehler is passed on under 3000, which none of the tests in fehler matches, so the
        // user reads "3000/" followed by the error's own text.
        return fehler(3000, f.text());
    }
    basLohn::MauszeigerSetzen(0);
    // The archive can also fail without an exception, so the result has to be compared as well.
    const bool gut = e.archiv == ZipArchiv::Ergebnis::Fertig;
    // Only a directory that has taken a complete backup is remembered, so a failed target is not
    // proposed next time. cleanPath drops the trailing separator, turning "D:/Sicherung/" into
    // "D:/Sicherung".
    if (gut)
        Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("ExterneDatensicherung"),
                                          QDir::toNativeSeparators(QDir::cleanPath(verzeichnis)));
    QString text = gut ? QStringLiteral("Die Datensicherung wurde wie gewünscht durchgeführt!")
                       : QStringLiteral("Während der Datensicherung ist ein Fehler aufgetreten. Bitte beheben Sie ihn und "
                                        "wiederholen Sie sodann den Vorgang.");
    // A target directory refused as not to be trusted is named with the reason (its owner, a
    // directory above it that others may change): the clerk cannot mend what he is not told.
    if (e.archiv == ZipArchiv::Ergebnis::FremdesVerzeichnis)
        text = QStringLiteral("Die Datensicherung wird nicht geschrieben: %1.").arg(ZipArchiv::FremdesVerzeichnisGrund(auftrag.archiv));
    vb::MsgBox(text, vb::vbInformation);
    m_pb->setVisible(false);
    AblageAnzeigen();
    return true;
}
