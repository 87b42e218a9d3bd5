/*
 * Collects what the report windows need around a print job: usable printers, the bins and sizes
 * for two combo boxes, and the common job start with its header text. DruckBeginnen is the main
 * path: it checks for a printer, hands the installation's settings to the control, starts the job
 * and only then stores the result of Kopfzeile in gDruckKopfzeile. Kopfzeile depends on the
 * current folder and firm and on a firm field reached through a registered callback, so the
 * callback must be set before the first job if the firm is to show.
 */
#include "print/basDrucker.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Druckflaeche.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QComboBox>

// Written only after a successful start and emptied by the context reset. A refused start
// therefore leaves the text of the previous job in place.
QString gDruckKopfzeile;

namespace basDrucker {

namespace {

// The function-local static is built on first use, so a registration works whatever the
// initialisation order of the source files is.
std::function<Betriebsfeld()>& betriebsfeldQuelle()
{
    static std::function<Betriebsfeld()> q;
    return q;
}

void ruecksetzen()
{
    gDruckKopfzeile.clear();
}

// The comma expression runs the registration during static initialisation; the constant itself
// only gives that call a place.
const bool registriert = (KontextRuecksetzerRegistrieren(&ruecksetzen), true);

// Fills one list; the entry with the code `aktuell` is selected, else the first.
void listeFuellen(QComboBox* liste, const std::vector<druck::Druckgeraete::Angebot>& angebote, int aktuell)
{
    if (!liste)
        return;
    int gewaehlt = -1;
    for (const auto& a : angebote) {
        // The name is cut at its first NUL, so no padding behind it reaches the list.
        const qsizetype null = a.name.indexOf(QChar(u'\0'));
        liste->addItem(null >= 0 ? a.name.left(null) : a.name, a.code);
        // The first entry with the wanted code wins if a code occurs twice; -1 means no match so
        // far.
        if (a.code == aktuell && gewaehlt < 0)
            gewaehlt = liste->count() - 1;
    }
    if (liste->count() > 0)
        liste->setCurrentIndex(gewaehlt >= 0 ? gewaehlt : 0);
}

} // namespace

bool DruckerVerwendbar(const QString& druckername)
{
    const QString wert = Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt,
                                                          QStringLiteral("PrinterTerminalBug"));
    if (vb::Val(wert) != 1)
        return true;
    return druck::Druckgeraete::PapierformatLesen(druckername) != 0;
}

void SchaechteUndFormateFuellen(const QString& druckername, QComboBox* schaechte, QComboBox* formate)
{
    // Both lists are emptied before the printer is looked up, so an unknown printer cannot leave
    // another printer's entries behind. Either pointer may be null.
    if (schaechte)
        schaechte->clear();
    if (formate)
        formate->clear();
    const QString geraet = druck::Druckgeraete::Suchen(druckername);
    if (geraet.isEmpty())
        return;  // the printer cannot be opened
    listeFuellen(schaechte, druck::Druckgeraete::Papierfaecher(geraet), druck::Druckgeraete::AktuellesPapierfach(geraet));
    listeFuellen(formate, druck::Druckgeraete::Papierformate(geraet), druck::Druckgeraete::PapierformatLesen(geraet));
}

void BetriebsfeldQuelleSetzen(std::function<Betriebsfeld()> quelle)
{
    betriebsfeldQuelle() = std::move(quelle);
}

Betriebsfeld BetriebsfeldLesen()
{
    if (!betriebsfeldQuelle())
        return {};
    try {
        return betriebsfeldQuelle()();
    } catch (...) {
        return {};  // a field that cannot be read counts as hidden
    }
}

QString Kopfzeile()
{
    // Firm 0 takes its name from slot 21. An index outside the array or an empty name falls back
    // to the name in slot 1.
    const int index = gBetrieb == 0 ? 21 : gBetrieb;
    QString name = index >= 0 && index < kFirmenzeilen ? gFirmenname[static_cast<size_t>(index)] : QString();
    if (name.isEmpty())
        name = gFirmenname[1];
    const Betriebsfeld feld = BetriebsfeldLesen();
    // The field only decides which form the text takes; the number printed is gBetrieb. With
    // folder 2 and firm 3 the result is "Ordner: 2, Betrieb: 3, " and the name, with folder 1 it
    // is "Betrieb: 3 " and the name, and with the field hidden in folder 2 it is "Ordner: 2, " and
    // the name.
    const bool betriebGewaehlt = feld.sichtbar && feld.wert > 0;
    if (betriebGewaehlt && gOrdner > 1) {
        QString k = QStringLiteral("Ordner: %1, Betrieb: %2").arg(gOrdner).arg(gBetrieb);
        if (gBetrieb != 0)
            k += QStringLiteral(", ");
        return k + name;
    }
    if (betriebGewaehlt)
        return QStringLiteral("Betrieb: %1 ").arg(gBetrieb) + name;
    return QStringLiteral("Ordner: %1, ").arg(gOrdner) + name;
}

bool DruckBeginnen(OrvDrucker& dru, bool bVorschau, uint8_t yAusrichtung, uint8_t ySchriftart, uint8_t& yDarstellung,
                   uint8_t, uint8_t)
{
    // 1. No printer set up.
    if (gDruckername.isEmpty() || druck::Druckgeraete::Namen().isEmpty()) {
        vb::MsgBox(QStringLiteral("Sie haben keinen Drucker installiert und können daher zahlreiche Auswertungen bzw. "
                                  "Drucke nicht aktivieren!"),
                   vb::vbExclamation);
        return false;
    }
    // 2.-4. The printer of the installation; the platform names no port, so it stays empty.
    dru.setDeviceName(gDruckername);
    dru.setPort(QString());
    // A stored size or bin of 0 or less is not passed on, so the control keeps its own value.
    if (gDruckPapiergroesse > 0)
        dru.setPaperSize(gDruckPapiergroesse);
    if (gDruckPapierzufuhr > 0)
        dru.setPaperBin(gDruckPapierzufuhr);
    dru.setVorschau(bVorschau);
    if (yAusrichtung == 0)
        dru.setAusrichtung(OrvDrucker::Hochformat);
    else if (yAusrichtung == 1)
        dru.setAusrichtung(OrvDrucker::Querformat);
    // 5.-6. The preview size.
    if (!bVorschau && yDarstellung == 0)
        yDarstellung = 1;
    // The chain has no final else on purpose of the range 2 to 50, which touches nothing. A value
    // of 75 sets the user-defined mode at 75 percent.
    if (yDarstellung == 0) {
        dru.setGroesseDarstellung(OrvDrucker::vbSeitenbreite);
    } else if (yDarstellung == 1 || yDarstellung == 51) {
        dru.setGroesseDarstellung(OrvDrucker::vbOriginal);
    } else if (yDarstellung >= 52) {
        dru.setGroesseDarstellung(OrvDrucker::vbBenutzerbezogen);
        dru.setProzentDarstellung(yDarstellung);
    }
    // 7.
    if (!dru.Beginn())
        return false;
    // 8.
    if (ySchriftart == 0)
        dru.setFontName(QStringLiteral("Arial"));
    else if (ySchriftart == 1)
        dru.setFontName(QStringLiteral("Times"));
    dru.setAutoLinefeed(false);
    dru.setDrawWidth(3);
    dru.setFontSize(10);
    // 9.
    gDruckKopfzeile = Kopfzeile();
    return true;
}

} // namespace basDrucker
