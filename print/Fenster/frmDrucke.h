#pragma once
// The status window "Orv-Lohn druckt" of the list prints: while a list grid prints as a paged
// table it shows the title, the printer, the page being built and, when many jobs wait, the
// printer's queue. It lives for one print: each call opens a fresh window with its own print
// control (dru) and closes it when the job has been handed over.
#include "platform/Druckflaeche.h"
#include "print/Drucker.h"
#include "print/Listendruck.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;
namespace vb { class FlexGrid; }

class frmDrucke : public QWidget {
    Q_OBJECT
public:
    using Textfeld = std::array<QString, 6>;
    using Auslassen = std::array<uint8_t, 21>;

    // A grid with a layout text (elements 0 to 13).
    static void ScrolllisteNeu(const vb::FlexGrid& fgr, const QStringList& sV);
    static void ScrolllisteNeu(const Listendruck::Rasterquelle& fgr, const QStringList& sV);
    // A grid with a built-in layout by number, carry lines of running sums at every page break.
    static void Scrollliste(const vb::FlexGrid& fgr, uint8_t yNummer, const Textfeld& Ueberschriften,
                            const Textfeld& Folgetexte, uint8_t yTrennungslinie, const Auslassen& yAuslassen,
                            const Textfeld& Ueberschriften2, uint8_t Sonderfall, uint8_t yBetrieb2);
    static void Scrollliste(const Listendruck::Rasterquelle& fgr, uint8_t yNummer, const Textfeld& Ueberschriften,
                            const Textfeld& Folgetexte, uint8_t yTrennungslinie, const Auslassen& yAuslassen,
                            const Textfeld& Ueberschriften2, uint8_t Sonderfall, uint8_t yBetrieb2);

    // The least time the window stays after a quick print, in seconds (1; tests set 0). The
    // window's events run meanwhile.
    static void NachlaufSetzen(double sekunden);
    // Called on the fresh print control of every print before it starts (tests point it at a
    // PDF file); an empty function removes it.
    static void EinrichtungSetzen(std::function<void(Drucker&)> einrichtung);
    // The job of the last print and the texts the window showed (what tests read afterwards).
    static const druck::Druckauftrag& LetzterAuftrag();
    static int LetzteNichtGedruckte();
    static QStringList LetzteAnzeigen();
    static bool Offen();  // a status window exists now

    Drucker* dru() const { return m_dru; }

private:
    explicit frmDrucke(QWidget* eltern = nullptr);
    static void drucken(const Listendruck::Rasterquelle& fgr, const Listendruck::Layout& layout);

    Drucker* m_dru = nullptr;
    QLabel* m_lblFormular = nullptr;
    QLabel* m_lblDrucker = nullptr;
    QLabel* m_lblSeite = nullptr;
    QLabel* m_lblDruckjobs = nullptr;
};
