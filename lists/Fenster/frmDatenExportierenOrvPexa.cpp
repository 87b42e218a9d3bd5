#include "lists/Fenster/frmDatenExportierenOrvPexa.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "lists/DatenExport.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

const QString kSchluessel = QStringLiteral("Exportieren_orvpexa");

QString Hinweis()
{
    return QString::fromUtf8("Hier können Sie für orv®pexa die Firmenstammdaten, Arbeitsstätten, Lohnarten und "
                             "DN-Stammdaten ausgeben. ");
}

} // namespace

frmDatenExportierenOrvPexa::frmDatenExportierenOrvPexa(QWidget* eltern) : OrvFormular(eltern)
{
    using O = Formularaufbau::Optionen;
    Formularaufbau a(this, QStringLiteral("frmDatenExportierenOrvPexa"), QString::fromUtf8("Daten Exportieren für orv®pexa"));
    a.Gruppe(QStringLiteral("fraExport"), QString());
    QLabel* info0 = a.Bezeichnung(QStringLiteral("lblInfo0"),
                                  QString::fromUtf8("ACHTUNG: Wenn Sie Ihre Daten exportieren wollen, muss die orv®pexa  "
                                                    "geschlossen sein!"));
    info0->setWordWrap(true);
    QLabel* info1 = a.Bezeichnung(QStringLiteral("lblInfo1"),
                                  QString::fromUtf8("Bitte wechseln Sie außerdem in den Betrieb Nummer 1, sofern Sie andere "
                                                    "Betriebe angelegt haben!"));
    info1->setWordWrap(true);
    m_txtVerzeichnis = a.Feld(QStringLiteral("txtVerzeichnis"), QStringLiteral("Verzeichnis"), vbEingabeNormal, 100,
                              O{.hinweis = Hinweis(), .tag = QStringLiteral("Verz")});
    m_cmdLaufwerkVerzeichnis = a.Knopf(QStringLiteral("cmdLaufwerkVerzeichnis"), QString::fromUtf8("&Verz. ändern"));
    m_cmdDatenExportieren = a.Knopf(QStringLiteral("cmdDatenExportieren"), QStringLiteral("Daten Exportieren"));
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    setEscapeSchliesst(true);
    Hinweistext = Hinweis();

    connect(m_cmdLaufwerkVerzeichnis, &QPushButton::clicked, this, &frmDatenExportierenOrvPexa::verzeichnisAendern);
    connect(m_cmdDatenExportieren, &QPushButton::clicked, this, &frmDatenExportierenOrvPexa::Exportieren);

    gVerzeichnisAufrufer = 99;
    QString verzeichnis = Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt, kSchluessel, gArbeitsverzeichnis);
    // a floppy drive is no export target any more: the working directory instead
    if (verzeichnis.startsWith(QLatin1String("A:"), Qt::CaseInsensitive) ||
        verzeichnis.startsWith(QLatin1String("B:"), Qt::CaseInsensitive))
        verzeichnis = gArbeitsverzeichnis;
    m_txtVerzeichnis->setText(verzeichnis);
    HinweisZeigen(Hinweis());
}

void frmDatenExportierenOrvPexa::Exportieren()
{
    basLohn::MauszeigerSetzen(11);
    m_cmdDatenExportieren->setEnabled(false);
    if (const auto nein = DatenExport::Verweigerung(gBetrieb)) {
        basLohn::MauszeigerSetzen(0);
        vb::MsgBox(*nein, vb::vbCritical);
        m_cmdDatenExportieren->setEnabled(true);
        return;
    }
    QString name;
    const bool ok = basFehler::Abgesichert(QStringLiteral("Daten exportieren"), [&] {
        try {
            name = DatenExport::Exportieren(m_txtVerzeichnis->txtText());
        } catch (const vb::Laufzeitfehler& f) {
            basLohn::MauszeigerSetzen(0);
            basHardwareinformationen::DateifehlerMelden(int16_t(f.nummer()));
            name.clear();
        }
    });
    basLohn::MauszeigerSetzen(0);
    if (ok && !name.isEmpty())
        vb::MsgBox(DatenExport::Erfolgsmeldung(name), vb::vbInformation);
    m_cmdDatenExportieren->setEnabled(true);
}

void frmDatenExportierenOrvPexa::verzeichnisAendern()
{
    if (!Fensterverwaltung::Vorhanden(QStringLiteral("frmVerzeichnis")))
        return;
    gVerzeichnisAuswahl = m_txtVerzeichnis->txtText();
    gVerzeichnisAufrufer = 99;
    Fensterverwaltung::Zeigen(QStringLiteral("frmVerzeichnis"));
}

void frmDatenExportierenOrvPexa::closeEvent(QCloseEvent* e)
{
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, kSchluessel, m_txtVerzeichnis->txtText());
    OrvFormular::closeEvent(e);
}
