/*
 * Lets the user pick a drive and directory and writes the accepted text into a box of the calling
 * window. The caller's code and row are copied from globals at construction and looked up again in
 * Verzeichnisauswahl's table for returning the text, releasing the caller and handling the menus.
 * laden fills the lists; afterwards laufwerkGewaehlt and verzeichnisGewaehlt carry list choices
 * into the text box, and ok returns its content. closeEvent releases caller and menus whether or
 * not OK was pressed.
 */
#include "app/frmVerzeichnis.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/Verzeichnisbaum.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "app/Verzeichnisauswahl.h"
#include "app/basStart.h"
#include "platform/MsgBox.h"
#include "platform/Pfade.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QTextEdit>

namespace {

constexpr uint8_t kSanduhr = 11;
constexpr uint8_t kStandardzeiger = 0;

// Gives a null QChar for network paths, for paths starting with a backslash and for paths on no
// known drive, so callers must expect a result without a letter.
QChar laufwerkDes(const QString& pfad)
{
    if (Pfade::IstNetzpfad(pfad) || pfad.startsWith(QLatin1Char('\\')))
        return {};
    const auto l = Pfade::LaufwerkDesPfads(pfad);
    return l ? l->buchstabe : QChar();
}

// A path of this file system without its final separator (the root stays "/").
QString lokal(const QString& pfad)
{
    QString p = Pfade::LokalerPfad(pfad);
    // Several trailing separators are removed as well: "/daten//" becomes "/daten". The size test
    // keeps "/" from turning into an empty string.
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

} // namespace

frmVerzeichnis::frmVerzeichnis(QWidget* eltern) : OrvFormular(eltern)
{
    // Kept as members because closeEvent may put a different code into the global, while this
    // window must go on answering for its own caller.
    m_code = gVerzeichnisAufrufer;
    m_zeile = gVerzeichnisZeile;
    if (const auto a = Verzeichnisauswahl::AufruferZuCode(m_code, m_zeile))
        m_aufrufer = Fensterverwaltung::Geladen(a->fenster);

    Formularaufbau a(this, QStringLiteral("frmVerzeichnis"), QStringLiteral("Laufwerk / Verzeichnis abändern"));
    m_drv = a.Auswahl(QStringLiteral("drv"), QStringLiteral("&Laufwerk:"), {});
    m_path = a.Steuerelement(new Verzeichnisbaum, QStringLiteral("path"), QStringLiteral("&Ordner:"));
    m_txtLeer = a.Steuerelement(new QTextEdit, QStringLiteral("txtLeer"), QString(), {.sichtbar = false});
    m_txtLeer->setReadOnly(true);
    m_txt = a.Feld(QStringLiteral("txt"), QString(), vbEingabeNormal, 0);
    m_lblHinweise = a.Bezeichnung(QStringLiteral("lblHinweise"), QString(), {.sichtbar = false});
    m_lblHinweise->setWordWrap(true);
    m_cmdOK = a.Knopf(QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    a.Hilfebox();
    a.Fertig();
    setEscapeSchliesst(true);

    connect(m_drv, &QComboBox::currentIndexChanged, this, &frmVerzeichnis::laufwerkGewaehlt);
    connect(m_path, &Verzeichnisbaum::Gewaehlt, this, &frmVerzeichnis::verzeichnisGewaehlt);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmVerzeichnis::ok);
    laden();
}

QString frmVerzeichnis::Verzeichnisliste() const { return m_path->Verzeichnis(); }

QChar frmVerzeichnis::laufwerkInDerListe() const
{
    const QVariant b = m_drv->currentData();
    // Each entry's data is a one-letter string, so at(0) is valid as soon as an entry is selected.
    return b.isValid() ? b.toString().at(0) : QChar();
}

void frmVerzeichnis::laufwerkZeigen(QChar buchstabe)
{
    const int index = m_drv->findData(QString(buchstabe));
    // A letter that is not listed, including the null one from laufwerkDes, leaves the selection
    // as it is.
    if (index < 0)
        return;
    // Without the blocker the new index would run laufwerkGewaehlt, which resets the tree and the
    // text box to the top of the drive.
    const QSignalBlocker sperre(m_drv);
    m_drv->setCurrentIndex(index);
}

void frmVerzeichnis::verzeichnisZeigen(const QString& pfad)
{
    const QString ziel = lokal(pfad);
    if (ziel.isEmpty())
        return;
    // The tree starts at the drive's mount point, or at "/" when the path belongs to no known
    // drive.
    QString wurzel = QStringLiteral("/");
    if (const auto l = Pfade::LaufwerkDesPfads(ziel))
        wurzel = l->einhaengepunkt;
    m_path->Zeigen(ziel, wurzel);
}

void frmVerzeichnis::laden()
{
    basLohn::MauszeigerSetzen(kSanduhr);
    // The drives of the drive table, as the start found them.
    if (gLaufwerke[0].isEmpty())
        basHardwareinformationen::LaufwerkeErmitteln(0);
    {
        // Adding the first entry to an empty QComboBox makes it current and would signal a choice
        // nobody made.
        const QSignalBlocker sperre(m_drv);
        // The table is a space-separated text whose parts begin with the drive letter. Empty parts
        // are dropped, which keeps at(0) valid. A part starting with C is shown as "c:  " plus its
        // mount point and stored as "C".
        for (const QString& eintrag : gLaufwerke[0].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QChar b = eintrag.at(0);
            const auto l = Pfade::LaufwerkZuBuchstabe(b);
            m_drv->addItem(QString(b).toLower() + QStringLiteral(":  ") + (l ? l->einhaengepunkt : QString()), QString(b));
        }
    }
    // The lists start on the program's current directory, the working directory.
    const QChar arbeitslaufwerk = laufwerkDes(gArbeitsverzeichnis);
    laufwerkZeigen(arbeitslaufwerk);
    verzeichnisZeigen(gArbeitsverzeichnis);

    const QString auswahl = gVerzeichnisAuswahl;
    m_txt->setText(auswahl);
    m_letzterPfad = auswahl;
    m_gemerktesLaufwerk = laufwerkInDerListe();

    const QChar b = laufwerkDes(auswahl);
    const auto l = b.isNull() ? std::nullopt : Pfade::LaufwerkZuBuchstabe(b);
    // Only a known drive from C to Z that is no CD is tried. A network path has no letter and
    // skips the block: the text box keeps it while the lists stay on the working directory.
    if (l && b >= QLatin1Char('C') && b <= QLatin1Char('Z') && l->art != Pfade::Laufwerksart::CD) {
        // The drive is tested before the directory, so an unreachable drive gets the hint, whereas
        // a missing directory on a reachable drive falls back to the working directory without
        // one.
        if (basHardwareinformationen::LaufwerkErreichbar(auswahl)) {
            laufwerkZeigen(b);
            if (basHardwareinformationen::VerzeichnisVorhanden(auswahl)) {
                verzeichnisZeigen(auswahl);
            } else {
                laufwerkZeigen(arbeitslaufwerk);
                m_txt->setText(gArbeitsverzeichnis);
                verzeichnisZeigen(gArbeitsverzeichnis);
            }
        } else {
            m_lblHinweise->setText(QString::fromUtf8(Verzeichnisauswahl::kHinweisNichtAktivierbar));
            m_lblHinweise->setVisible(true);
            laufwerkZeigen(arbeitslaufwerk);
            verzeichnisZeigen(gArbeitsverzeichnis);
            m_txt->setText(gArbeitsverzeichnis);
            m_letzterPfad = gArbeitsverzeichnis;
            m_gemerktesLaufwerk = laufwerkInDerListe();
        }
    }
    // While the chooser is open the main menus other than "&Ablage" are off.
    if (menuesSchalten()) {
        // 0 turns the menus off; closeEvent passes -1 to turn them on again.
        int16_t aus = 0;
        basStart::MenuesFreigeben(aus);
    }
    // Until here both list slots return at once, so filling the lists cannot overwrite the
    // caller's directory in the text box.
    m_geladen = true;
    basLohn::MauszeigerSetzen(kStandardzeiger);
}

void frmVerzeichnis::laufwerkGewaehlt(int index)
{
    if (!m_geladen || index < 0)
        return;
    const QChar b = m_drv->itemData(index).toString().at(0);
    const QString L = QString(b).toUpper() + QLatin1Char(':');
    const auto l = Pfade::LaufwerkZuBuchstabe(b);
    if (l && l->art == Pfade::Laufwerksart::CD) {
        vb::MsgBox(QString::fromUtf8(Verzeichnisauswahl::kCDLaufwerk), vb::vbCritical);
        // The list already shows the refused drive and has to be set back; laufwerkZeigen does so
        // without triggering this slot again.
        laufwerkZeigen(m_gemerktesLaufwerk);
        return;
    }
    if (b == QLatin1Char('A') || b == QLatin1Char('B')) {
        if (m_code == Verzeichnisauswahl::kOrdnerfenster) {
            vb::MsgBox(QString::fromUtf8(Verzeichnisauswahl::kDisketteOrdner), vb::vbCritical);
            laufwerkZeigen(m_gemerktesLaufwerk);
            return;
        }
        // A and B are not tested for access. The tree gives way to an explanatory text and the box
        // receives just the drive, such as "A:".
        m_path->setVisible(false);
        m_txtLeer->setPlainText(QString::fromUtf8(Verzeichnisauswahl::kDiskettenlaufwerk));
        m_txtLeer->setVisible(true);
        m_txt->setText(L);
        return;
    }
    basLohn::MauszeigerSetzen(kSanduhr);
    if (!l || !basHardwareinformationen::LaufwerkErreichbar(L)) {
        // The pointer is reset before the message, since this early return would otherwise leave
        // the hourglass on.
        basLohn::MauszeigerSetzen(kStandardzeiger);
        vb::MsgBox(QString::fromUtf8(Verzeichnisauswahl::kKeinZugriff), vb::vbCritical);
        laufwerkZeigen(m_gemerktesLaufwerk);
        return;
    }
    verzeichnisZeigen(l->einhaengepunkt);
    // Brings the tree back in case A or B was selected before.
    m_path->setVisible(true);
    m_txtLeer->setVisible(false);
    m_txt->setText(Pfade::MitTrennzeichen(l->einhaengepunkt));
    basLohn::MauszeigerSetzen(kStandardzeiger);
}

void frmVerzeichnis::verzeichnisGewaehlt()
{
    if (!m_geladen)
        return;
    const QString pfad = Verzeichnisliste();
    if (pfad.isEmpty())
        return;
    if (Verzeichnisauswahl::Unerlaubt(pfad, m_code, m_zeile)) {
        vb::MsgBox(QString::fromUtf8(Verzeichnisauswahl::kUnerlaubt), vb::vbCritical);
        // Only the tree moves back to the last accepted path; the text box was not yet changed.
        verzeichnisZeigen(m_letzterPfad);
        return;
    }
    m_txt->setText(Pfade::MitTrennzeichen(pfad));
    m_letzterPfad = m_txt->txtText();
}

void frmVerzeichnis::ok()
{
    // The text box decides, not the tree: after choosing A or B it holds a bare drive that the
    // tree does not show.
    const QString text = m_txt->txtText();
    if (Verzeichnisauswahl::ZuLang(text)) {
        vb::MsgBox(QString::fromUtf8(Verzeichnisauswahl::kZuLang), vb::vbCritical);
        return;
    }
    const auto a = Verzeichnisauswahl::AufruferZuCode(m_code, m_zeile);
    // A caller closed meanwhile (or closed and opened anew) gets nothing.
    if (a && !a->textfeld.isEmpty() && m_aufrufer && Fensterverwaltung::Geladen(a->fenster) == m_aufrufer) {
        if (QWidget* feld = m_aufrufer->findChild<QWidget*>(a->textfeld)) {
            // Writing through the Qt user property, which is text for a QLineEdit, spares this
            // window from knowing the type of the caller's box.
            const QMetaProperty wert = feld->metaObject()->userProperty();
            if (wert.isValid())
                wert.write(feld, Verzeichnisauswahl::Rueckgabetext(text));
        }
    }
    close();
}

void frmVerzeichnis::closeEvent(QCloseEvent* e)
{
    OrvFormular::closeEvent(e);
    // An ignored event means the chooser stays open, so the caller must stay locked and the menus
    // off.
    if (!e->isAccepted())
        return;
    if (const auto a = Verzeichnisauswahl::AufruferZuCode(m_code, m_zeile)) {
        if (a->freigeben && m_aufrufer && Fensterverwaltung::Geladen(a->fenster) == m_aufrufer) {
            m_aufrufer->setEnabled(true);
            if (auto* knopf = m_aufrufer->findChild<QWidget*>(a->knopf))
                knopf->setEnabled(true);
        }
        if (a->codeDanach != 0)
            gVerzeichnisAufrufer = a->codeDanach;
    }
    if (menuesSchalten()) {
        int16_t an = -1;
        basStart::MenuesFreigeben(an);
        basStart::HauptfensterAnpassen();
    }
}

bool frmVerzeichnis::menuesSchalten() const
{
    const auto a = Verzeichnisauswahl::AufruferZuCode(m_code, m_zeile);
    // Asked at loading and again at closing. If a caller that handles the menus itself disappears
    // in between, m_aufrufer is null, the answer becomes true and closeEvent turns the menus on.
    return !(a && a->menuesSelbst && m_aufrufer);
}

