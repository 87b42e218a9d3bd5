// The month output file of the times window (the click of "Zeiten in txt-Datei ausgeben") and the
// XML of the vacation entitlements for the export.
#include "masterdata/Fenster/frmZeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basEingabe.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "masterdata/XmlFragmente.h"
#include "masterdata/ZeitenMonatsdatei.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QPushButton>

void frmZeiten::MonatsdateiAusgeben()
{
    // The file is named by the month the field took; else the field says why and nothing is written.
    if (!Feldwert::Pruefen(txtMonat))
        return;
    cmdZeitenAusgeben->setEnabled(false);
    basLohn::MauszeigerSetzen(11);
    QString meldung;
    int zeilen = 0;
    basFehler::Abgesichert(QStringLiteral("Zeiten ausgeben"), [&] {
        const QString datei = ZeitenMonatsdatei::Dateiname(gArbeitsverzeichnis, int(Feldwert::Geprueft(Feldwert::Ganzzahl(txtMonat), txtMonat)));
        QByteArray inhalt;
        {
            Datenbank db(gVerbindungOrdnerDB);
            inhalt = ZeitenMonatsdatei::Inhalt(db, mJahr, mMonat, &zeilen);
        }
        // No row still empties the file, so no earlier month's lines are left under this name.
        ZeitenMonatsdatei::Schreiben(datei, inhalt);
        meldung = zeilen == 0 ? ZeitenMonatsdatei::KeineZeiten(Feldwert::Geprueft(Feldwert::Text(txtMonat), txtMonat)) : ZeitenMonatsdatei::kAusgegeben;
    });
    basLohn::MauszeigerSetzen(0);
    // A month without times is a warning; a written file is reported as done.
    if (!meldung.isEmpty())
        vb::MsgBox(meldung, vb::vbExclamation | vb::vbOKOnly);
    basEingabe::FokusOhneAuswahl(txtDNNummer);
    // The activation the box gives back returns to the employee field.
    LetztesSteuerelement = txtDNNummer->Text1();
    cmdZeitenAusgeben->setEnabled(true);
}

QString frmZeiten::GetXMLZeiten() { return XmlFragmente::GetXMLZeiten(gAbrechnungsjahr, gAbrechnungsmonat); }
