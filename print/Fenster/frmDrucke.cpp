/*
 * Opens a status window for one list print, runs the print while its labels are kept up to date,
 * and closes it again. The public entry points turn their arguments into a Listendruck::Layout and
 * all end in drucken, which prints before it returns. What outlives the window, the hooks set
 * beforehand and the results read afterwards, sits in one static Zustand. The next print
 * overwrites the results, so they must be read before it.
 */
#include "print/Fenster/frmDrucke.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shared by all prints of the process. nachlauf and einrichtung are inputs that stay until set
// again; drucken writes the other fields.
struct Zustand {
    double nachlauf = 1.0;
    std::function<void(Drucker&)> einrichtung;
    druck::Druckauftrag letzterAuftrag;
    int nichtGedruckt = 0;
    QStringList anzeigen;
    // QPointer turns null by itself when the window is destroyed, so Offen needs no message from
    // the window.
    QPointer<frmDrucke> offen;
};

Zustand& zustand()
{
    static Zustand z;
    return z;
}

// Integer division drops the remainder: 4320 twips give 288 pixels, 100 give 6.
int twips(int t)
{
    return t / 15;  // 15 twips per pixel at the usual 96 dots per inch
}

} // namespace

frmDrucke::frmDrucke(QWidget* eltern) : QWidget(eltern, Qt::Window)
{
    setObjectName(QStringLiteral("frmDrucke"));
    setWindowTitle(QStringLiteral("Orv-Lohn druckt"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto label = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        layout->addWidget(l);
        return l;
    };
    m_lblFormular = label("lblFormular", QStringLiteral("Formular"));
    m_lblDrucker = label("lblDrucker", QStringLiteral("auf"));
    m_lblSeite = label("lblSeite", QStringLiteral(" Seite:"));
    m_lblDruckjobs = label("lblDruckjobs", QStringLiteral("Anzahl Druckjobs"));
    m_lblDruckjobs->hide();
    // The print control works unseen: the window shows only the labels.
    m_dru = new Drucker(this);
    m_dru->hide();
    setGeometry(twips(100), twips(100), twips(4320), twips(1800));
}

void frmDrucke::drucken(const Listendruck::Rasterquelle& fgr, const Listendruck::Layout& layout)
{
    if (!Listendruck::Druckbereit())
        return;  // the window is not opened
    basLohn::MauszeigerSetzen(11);
    QElapsedTimer uhr;
    uhr.start();
    auto* f = new frmDrucke;
    Zustand& z = zustand();
    z.offen = f;
    z.anzeigen.clear();
    f->show();
    // The print runs inside this call, so a paint left to the event loop could come too late to be
    // seen.
    f->repaint();
    if (z.einrichtung)
        z.einrichtung(*f->m_dru);
    // A hidden control has no page to draw on until its job starts, which Beginn does.
    Listendruck::Status status;
    status.formular = [f](const QString& t) { f->m_lblFormular->setText(t); };
    status.drucker = [f](const QString& t) { f->m_lblDrucker->setText(t); };
    status.seite = [f](int s) {
        f->m_lblSeite->setText(QStringLiteral(" Seite: %1").arg(s));
        f->m_lblSeite->repaint();
    };
    status.druckjobs = [f](int n) {
        f->m_lblDruckjobs->setText(QStringLiteral("Anzahl Druckjobs: %1").arg(n));
        f->m_lblDruckjobs->show();
    };
    const bool gedruckt = Listendruck::Drucken(*f->m_dru, fgr, layout, status);
    // The results are copied out while the control still exists; the window deletes itself on
    // close and takes m_dru with it.
    z.letzterAuftrag = f->m_dru->Auftrag();
    z.nichtGedruckt = f->m_dru->NichtGedruckteTexte();
    // The order is form, printer, page, print jobs; the fourth entry is empty when the queue label
    // was not shown.
    z.anzeigen = {f->m_lblFormular->text(), f->m_lblDrucker->text(), f->m_lblSeite->text(),
                  f->m_lblDruckjobs->isVisibleTo(f) ? f->m_lblDruckjobs->text() : QString()};
    if (gedruckt) {
        basLohn::MauszeigerSetzen(11);
        // A quick print leaves the window up for a moment, so that it can be read; events run.
        if (uhr.elapsed() < 2000 && z.nachlauf > 0) {
            QEventLoop schleife;
            // With the default of 1.0 the loop quits after 1000 ms; a print that took 2 seconds or
            // more skips the wait.
            QTimer::singleShot(static_cast<int>(z.nachlauf * 1000), &schleife, &QEventLoop::quit);
            schleife.exec();
        }
    }
    f->close();
    QApplication::processEvents();
    basLohn::MauszeigerSetzen(0);
}

void frmDrucke::ScrolllisteNeu(const Listendruck::Rasterquelle& fgr, const QStringList& sV)
{
    drucken(fgr, Listendruck::LayoutLesen(sV, fgr.Cols()));
}

void frmDrucke::ScrolllisteNeu(const vb::FlexGrid& fgr, const QStringList& sV)
{
    // The temporary FlexGridQuelle lives until this statement ends, which covers the whole print.
    ScrolllisteNeu(Listendruck::FlexGridQuelle(fgr), sV);
}

void frmDrucke::Scrollliste(const Listendruck::Rasterquelle& fgr, uint8_t yNummer, const Textfeld& Ueberschriften,
                            const Textfeld& Folgetexte, uint8_t yTrennungslinie, const Auslassen& yAuslassen,
                            const Textfeld& Ueberschriften2, uint8_t Sonderfall, uint8_t yBetrieb2)
{
    // yTrennungslinie works in the negative: any value but 0 suppresses the rules that row codes
    // ask for. Sonderfall matters for layouts 30, 31 and 32 only.
    drucken(fgr, Listendruck::ScrolllisteLayout(yNummer, fgr.Cols(), Ueberschriften, Folgetexte, yTrennungslinie != 0,
                                                yAuslassen, Ueberschriften2, Sonderfall != 0, yBetrieb2));
}

void frmDrucke::Scrollliste(const vb::FlexGrid& fgr, uint8_t yNummer, const Textfeld& Ueberschriften,
                            const Textfeld& Folgetexte, uint8_t yTrennungslinie, const Auslassen& yAuslassen,
                            const Textfeld& Ueberschriften2, uint8_t Sonderfall, uint8_t yBetrieb2)
{
    Scrollliste(Listendruck::FlexGridQuelle(fgr), yNummer, Ueberschriften, Folgetexte, yTrennungslinie, yAuslassen,
                Ueberschriften2, Sonderfall, yBetrieb2);
}

void frmDrucke::NachlaufSetzen(double sekunden) { zustand().nachlauf = sekunden; }
void frmDrucke::EinrichtungSetzen(std::function<void(Drucker&)> einrichtung) { zustand().einrichtung = std::move(einrichtung); }
const druck::Druckauftrag& frmDrucke::LetzterAuftrag() { return zustand().letzterAuftrag; }
int frmDrucke::LetzteNichtGedruckte() { return zustand().nichtGedruckt; }
QStringList frmDrucke::LetzteAnzeigen() { return zustand().anzeigen; }
bool frmDrucke::Offen() { return !zustand().offen.isNull(); }
