#pragma once
// The company master data sheet ("&Drucken" on the company window): one framed portrait page with
// the title, the company name and eight sections, printed straight to the printer. It shows what
// the window shows at that moment, unsaved edits included: the window fills a Blatt from its
// fields and calls Drucken.
#include "masterdata/clsArbeitsstaette.h"

#include <QString>
#include <QtCore/qnamespace.h>

#include <array>
#include <optional>
#include <vector>

class OrvDrucker;
class QWidget;

namespace Firmenstammblatt {

// A municipality set as the window holds it (its working copies).
struct Gemeinde {
    QString name, strasse, plzOrt, kontonummer, kontonummerUBahn;
    int lehrlingeFrei = 0;  // not 0: apprentices are subject to municipal tax
    int kennziffer = 0;
};

// The window's values. Texts as they stand in the fields; check boxes with their state (only a
// ticked box counts, a greyed one does not).
struct Blatt {
    int betrieb = 0;  // the current company gBetrieb; 0 for the whole enterprise
    QString firmenname, firmenname2, betriebsart, strasse, plz, ort, bundesland, dvrNummer;
    QString telefon, fax, email;
    QString finanzamtName, steuernummer, finanzamtnummer;
    std::vector<std::array<QString, 5>> krankenkassen;  // the grid's data rows: fund, name, account, MV code, VB mark
    Gemeinde gemeinde;                                  // the working copy at the company's index
    Gemeinde gemeinde2;                                 // the working copy at index 21
    QString gespeicherterName2;                         // gGemeindeName(21): decides the second municipality
    Qt::CheckState kvLohn = Qt::Unchecked, kostenstellen = Qt::Unchecked, siebzehnProzent = Qt::Unchecked;
    Qt::CheckState freibetraegeDBDZ = Qt::Unchecked, freibetragKommunalsteuer = Qt::Unchecked;
    Qt::CheckState geringfuegig = Qt::Unchecked;
    QString sonderversion;
    Qt::CheckState kommunalsteuer = Qt::Unchecked, dz = Qt::Unchecked, db = Qt::Unchecked;
    QString teilerUebStAngestellte, teilerUebStArbeiter, teilerMehrarbeit;
    std::array<Qt::CheckState, 7> arbeitstage{};        // Monday to Sunday
    QString stundenMonatlich;
    std::optional<clsArbeitsstaette> arbeitsstaette;    // the chosen entry of the workplace list
    QString turnus;
    QString grenzsatzAngestellte, grenzsatzArbeiter, bru;
    QString neuVonMonat, neuVonJahr, neuBisMonat, neuBisJahr;
};

// Draws the sheet on a started job (frame, title, name, headings, lines, boxes, labels, values);
// the page header of the job is not printed.
void Zeichnen(OrvDrucker& dru, const Blatt& b);

// The whole print: starts the job (paper, portrait, "Arial"), draws and sends the page. False when
// the job did not start (no printer: the print layer has shown its warning); nothing is printed.
// The window disables its button on true and enables it again two seconds later.
bool Drucken(OrvDrucker& dru, const Blatt& b);

// The button's whole click: Drucken, then the button disabled until two seconds after the page
// went to the printer, by a single-shot timer, so that the window keeps working meanwhile. When
// nothing was printed the button stays as it was.
bool DruckenMitKnopf(OrvDrucker& dru, const Blatt& b, QWidget* knopf);
// The milliseconds the button stays disabled (2000; tests shorten it).
void KnopfpauseSetzen(int ms);

} // namespace Firmenstammblatt
