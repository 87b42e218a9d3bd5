/*
 * Lists the declaration files of a directory with a J/N mark each, and merges those marked J into
 * one collective file in the same directory. The directory field drives the list: DateienLesen
 * fills the grid, AlleMarkieren or umschalten set the marks in column 4, and erstellen() and
 * drucken() read their rows back from the grid, which is the only place the selection is held. The
 * directory is loaded from the settings when the window is built and saved when it closes. Both
 * actions first check the date and directory fields and stop if one is refused.
 */
#include "monthend/Fenster/frmKommunalsteuererklaerungenSammeln.h"

#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "monthend/KommunalsteuerSammeln.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/vb.h"
#include "print/Drucker.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <optional>

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
const QString kSchritt = QStringLiteral("Kommunalsteuererklärungen sammeln");
// Read in the constructor and written in closeEvent; both must use the same key or the remembered
// directory is not found again.
const QString kSchluesselVerzeichnis = QStringLiteral("FinanzOnline_Kommst");
} // namespace

// Shown twice by the constructor, in the heading label and in the help box.
QString frmKommunalsteuererklaerungenSammeln::Hinweis()
{
    return U("Datenverarbeiter können mehrere Kommst1 zusammenfassen und in einer Datei an FinanzOnline über- mitteln. "
             "Der Dateiname für die Sammelsendung lautet Kommst.XML");
}

frmKommunalsteuererklaerungenSammeln::frmKommunalsteuererklaerungenSammeln(QWidget* eltern) : OrvFormular(eltern)
{
    gVerzeichnisAufrufer = 11;
    Formularaufbau a(this, U("frmKommunalsteuererklärungenSammeln"), U("Kommunalsteuererklärungen sammeln:"),
                     QStringLiteral("7110<9315<#7110<9315<#"));
    QLabel* ueberschrift = a.Bezeichnung(U("lblÜberschrift"), Hinweis());
    ueberschrift->setWordWrap(true);
    m_txtVerzeichnis = a.Feld(QStringLiteral("txtVerzeichnis"), QStringLiteral("Verzeichnis"), vbEingabeNormal, 60,
                              {.tag = QStringLiteral("Verz#")});
    m_cmdLaufwerkVerzeichnis = a.Knopf(QStringLiteral("cmdLaufwerkVerzeichnis"), U("&Verz. ändern"));
    m_txtSendedatum = a.Feld(QStringLiteral("txtSendedatum"), QStringLiteral("Erstellungsdatum"), vbEingabeNormal, 10,
                             {.tag = QStringLiteral("Datum")});
    m_fgrKommst = a.Gitter(QStringLiteral("fgrKommst"), {}, {.tag = QStringLiteral("<Sort0/B<Sort3/D#")});
    // The column order is relied on further down: column 0 is the file name that erstellen()
    // passes on, columns 1 to 3 are filled by DateienLesen, and column 4 is the J/N mark.
    m_fgrKommst->setFormatString(QStringLiteral("<Bezeichnung der Datei                           |<Steuernummer     "
                                                "|<Erstelldatum         |<Art           | J/N? ||"));
    m_optKommstJa = a.Optionsfeld(QStringLiteral("optKommstJa"), QStringLiteral("Alle auf J stellen"));
    m_optKommstNein = a.Optionsfeld(QStringLiteral("optKommstNein"), QStringLiteral("Alle auf N stellen"));
    m_cmdKommstErstellen = a.Knopf(QStringLiteral("cmdKommstErstellen"), QStringLiteral("Kommst.XML erstellen"));
    m_cmdKommstDrucken = a.Knopf(QStringLiteral("cmdKommstDrucken"), QStringLiteral("&Scrollliste drucken"));
    m_cmdSchliessen = a.Knopf(U("cmdSchließen"), U("Schließen"));
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"), QString(), {.sichtbar = false});
    a.Hilfebox();
    a.Fertig();
    setEscapeSchliesst(true);
    setEnterAlsTab(true);
    basNET::FilterEinhaengen(m_txtSendedatum);

    // Without a stored entry the working directory is the default.
    QString v = Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt, kSchluesselVerzeichnis,
                                                 gArbeitsverzeichnis);
    // A remembered directory on drive A: or B: is replaced by the working directory. The
    // comparison ignores case: "a:\x" gives "A:" and is replaced, "C:\x" is kept.
    const QString laufwerk = v.left(2).toUpper();
    if (laufwerk == QLatin1String("A:") || laufwerk == QLatin1String("B:"))
        v = gArbeitsverzeichnis;
    m_txtVerzeichnis->setText(v);
    m_txtSendedatum->setText(basLohn::DatumFormatieren(vb::Heute()));
    // The Change handler is connected only further down, so setting the text above has not read
    // the directory yet. Marking has to follow reading, because new rows arrive without a mark.
    DateienLesen();
    AlleMarkieren(QStringLiteral("J"));

    // DateienLesen makes the same check itself, but without this one AlleMarkieren would still run
    // and turn every N in the unchanged list back to J.
    connect(m_txtVerzeichnis, &OrvTextBox::Change, this, [this] {
        // A directory its field does not take lists nothing anew: the list stays as it was.
        if (!Feldwert::Angenommen(m_txtVerzeichnis))
            return;
        DateienLesen();
        AlleMarkieren(QStringLiteral("J"));
    });
    connect(m_optKommstJa, &QRadioButton::clicked, this, [this] { AlleMarkieren(QStringLiteral("J")); });
    connect(m_optKommstNein, &QRadioButton::clicked, this, [this] { AlleMarkieren(QStringLiteral("N")); });
    connect(m_fgrKommst, &vb::FlexGrid::DblClick, this, [this] { umschalten(); });
    connect(m_cmdKommstErstellen, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(kSchritt, [this] { erstellen(); }); });
    connect(m_cmdKommstDrucken, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(kSchritt, [this] { drucken(); }); });
    connect(m_cmdLaufwerkVerzeichnis, &QPushButton::clicked, this, [this] { verzeichnisAendern(); });
    connect(m_cmdSchliessen, &QPushButton::clicked, this, [this] { close(); });
    Fensterpruefung::Datumsfeld(m_txtSendedatum, false);
    HinweisZeigen(Hinweis());
}

QString frmKommunalsteuererklaerungenSammeln::verzeichnis() const
{
    // Read once the field took its text (the callers ask it first).
    return Feldwert::Geprueft(Feldwert::Text(m_txtVerzeichnis), m_txtVerzeichnis);
}

void frmKommunalsteuererklaerungenSammeln::DateienLesen()
{
    // A directory its field refuses (the stored one as well as a typed one) lists nothing: the list
    // stays as it was.
    if (!Feldwert::Angenommen(m_txtVerzeichnis))
        return;
    basScrolllisten::ListeVorbereiten(m_fgrKommst, -1);
    std::vector<vb::FlexGrid::NeueZeile> neu;
    // The fifth cell, the mark, stays empty here. erstellen() takes only rows with exactly "J", so
    // a caller that does not mark the rows afterwards leaves nothing selected.
    for (const auto& d : KommunalsteuerSammeln::DateienLesen(verzeichnis(), gAbrechnungsjahr))
        neu.push_back({QStringList{d.name, d.steuernummer, d.datum, d.art, QString()}.join(u'\t'), QVariant()});
    m_fgrKommst->ZeilenAnfuegen(neu);
    basScrolllisten::ListeAbschliessen(m_fgrKommst, 1);
}

// Overwrites the mark of every file, including those switched singly before. Row 0 is the heading,
// so a list without files is left untouched. Redrawing is off during the loop and must be switched
// on again at the end.
void frmKommunalsteuererklaerungenSammeln::AlleMarkieren(const QString& Wert)
{
    m_fgrKommst->setRedraw(false);
    for (int i = 1; i < m_fgrKommst->Rows(); ++i)
        m_fgrKommst->setTextMatrix(i, 4, Wert);
    m_fgrKommst->setRedraw(true);
}

// Tests only that the date is not empty; whether the field accepts its text is checked by the
// callers beforehand through Feldwert::Pruefen. Meldung is written only when the result is false.
bool frmKommunalsteuererklaerungenSammeln::ErstelldatumPruefen(QString& Meldung) const
{
    if (Feldwert::Geprueft(Feldwert::Text(m_txtSendedatum), m_txtSendedatum).isEmpty()) {

        Meldung = QStringLiteral("Sie müssen ein Erstellungsdatum bekanntgeben.");
        return false;
    }
    return true;
}

// Switches the mark of the current row: J becomes N, while N or an empty mark becomes J. With the
// heading row alone there is nothing to switch.
void frmKommunalsteuererklaerungenSammeln::umschalten()
{
    if (m_fgrKommst->Rows() < 2)
        return;
    // Row 0 is the heading and must not receive a mark, so a smaller row number is raised to 1.
    const int zeile = std::max(1, m_fgrKommst->Row());
    const QString w = m_fgrKommst->TextMatrix(zeile, 4);
    m_fgrKommst->setTextMatrix(zeile, 4, w != QLatin1String("N") && !w.isEmpty() ? QStringLiteral("N") : QStringLiteral("J"));
}

// Checks the fields, asks before overwriting, merges in memory and writes last, so a refusal or a
// failed merge leaves an existing collective file as it was.
void frmKommunalsteuererklaerungenSammeln::erstellen()
{
    // Nothing is made from a directory or with a date its field did not take: the field is named.
    if (!Feldwert::Pruefen({m_txtSendedatum, m_txtVerzeichnis}))
        return;
    QString meldung;
    if (!ErstelldatumPruefen(meldung)) {
        vb::MsgBox(meldung, vb::vbCritical);
        return;
    }
    // Taken once, so that the existence test, the merge and the writing all use the same
    // directory.
    const QString v = verzeichnis();
    // The directory may be the working directory: the file there is looked for through the held handle.
    if (QFileInfo::exists(Ortsrechte::Durchgriff(QDir(v).filePath(QLatin1String(KommunalsteuerSammeln::kSammeldatei)))) &&
        vb::MsgBox(KommunalsteuerSammeln::Ueberschreibfrage(), vb::vbQuestion | vb::vbYesNo) == vb::vbNo)
        return;
    // Collects the names in the order the grid shows them: marks J, N, J pass on the first and
    // third file. With no J the list is empty, and the status returned by the merge decides what
    // happens.
    QStringList dateien;
    for (int i = 1; i < m_fgrKommst->Rows(); ++i)
        if (m_fgrKommst->TextMatrix(i, 4) == QLatin1String("J"))
            dateien << m_fgrKommst->TextMatrix(i, 0);
    const auto z = KommunalsteuerSammeln::Zusammenfuegen(v, dateien);
    if (z.status != KommunalsteuerSammeln::Zusammenfassung::Fertig) {
        vb::MsgBox(KommunalsteuerSammeln::Meldung(z), vb::vbCritical);
        return;
    }
    // A file error is reported here by its number, and the return keeps the success message from
    // appearing. Other exceptions pass on to the guard around the button's handler.
    try {
        KommunalsteuerSammeln::Schreiben(v, z.text);
    } catch (const Pfade::Dateifehler& f) {
        basHardwareinformationen::DateifehlerMelden(int16_t(f.nummer()));
        return;
    }
    vb::MsgBox(KommunalsteuerSammeln::Erfolgsmeldung(), vb::vbInformation);
}

void frmKommunalsteuererklaerungenSammeln::drucken()
{
    // The list prints its date and directory as the fields take them, else the field is named and
    // nothing is printed.
    if (!Feldwert::Pruefen({m_txtSendedatum, m_txtVerzeichnis}))
        return;
    // Both values are optional and are dereferenced at the end, so an empty optional has to leave
    // the method before that.
    const std::optional<QString> datum = Feldwert::Text(m_txtSendedatum);
    const std::optional<QString> verzeichnisText = Feldwert::Text(m_txtVerzeichnis);
    if (!datum || !verzeichnisText)
        return;
    QString meldung;
    if (!ErstelldatumPruefen(meldung)) {
        vb::MsgBox(meldung, vb::vbCritical);
        return;
    }
    // Prints every listed file, not just those marked J; the mark goes along as the fifth cell.
    std::vector<QStringList> zeilen;
    for (int i = 1; i < m_fgrKommst->Rows(); ++i) {
        QStringList z;
        for (int s = 0; s < 5; ++s)
            z << m_fgrKommst->TextMatrix(i, s);
        zeilen.push_back(z);
    }
    basLohn::MauszeigerSetzen(11);
    m_cmdKommstDrucken->setEnabled(false);
    // Restores button and pointer together, also when printing throws. No return may be put
    // between setting the pointer and creating this object, or both would stay changed.
    struct Freigabe {
        QPushButton* k;
        ~Freigabe()
        {
            k->setEnabled(true);
            basLohn::MauszeigerSetzen(0);
        }
    } freigabe{m_cmdKommstDrucken};
    KommunalsteuerSammeln::ListeDrucken(*m_dru, *datum, *verzeichnisText, zeilen);
}

// Hands the current directory and the caller number to the selection window through globals, which
// must therefore be set before the window is shown. Nothing opens if that window is not available
// or the field refuses its text.
void frmKommunalsteuererklaerungenSammeln::verzeichnisAendern()
{
    if (Hilfebox())
        Hilfebox()->clear();
    if (!Fensterverwaltung::Vorhanden(QStringLiteral("frmVerzeichnis")) || !Feldwert::Pruefen(m_txtVerzeichnis))
        return;
    gVerzeichnisAuswahl = m_txtVerzeichnis->txtText();
    // Set again although the constructor did so, because the variable is global and may have
    // changed since then.
    gVerzeichnisAufrufer = 11;
    Fensterverwaltung::Zeigen(QStringLiteral("frmVerzeichnis"));
}

// Saving runs in its own guarded step and the base class gets the event afterwards in either case,
// whether or not the directory was accepted.
void frmKommunalsteuererklaerungenSammeln::closeEvent(QCloseEvent* e)
{
    // A directory its field does not take is not remembered: the one before stays.
    if (Feldwert::Angenommen(m_txtVerzeichnis))
        basFehler::Abgesichert(kSchritt, [this] {
            Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, kSchluesselVerzeichnis,
                                              m_txtVerzeichnis->txtText());
        });
    OrvFormular::closeEvent(e);
}
