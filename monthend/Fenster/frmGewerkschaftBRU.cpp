/*
 * Fills one grid with the list picked by tab and employee group, and prints those same rows. A
 * change of tab or a click on an option button runs ListeFuellen, which asks Liste() and Gruppe()
 * for the choice, reads the rows for the accounting month, year and firm held in globals, and
 * keeps the finished table in m_zeilen. drucken() takes m_zeilen as it stands and does not read
 * again, so a fill has to come first; the constructor does one at its end.
 */
#include "monthend/Fenster/frmGewerkschaftBRU.h"

#include "Formulare/Formularaufbau.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kSchritt = QStringLiteral("Gewerkschaftsbeiträge, BRU, Zukunftssicherung");

} // namespace

frmGewerkschaftBRU::frmGewerkschaftBRU(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, QStringLiteral("frmGewerkschaftBRU"),
                     U("Gewerkschafts- und BRU-Listen, Zahlungen Zukunftssicherung"),
                     QStringLiteral("6400<10500<#7600<12500<#"));
    m_tabGB = a.Reiter(QStringLiteral("tabGB"));
    a.Seite(QStringLiteral("&Gewerkschaft"));
    a.Seite(QStringLiteral("&BRU"));
    a.Seite(QStringLiteral("&Zukunftssicherung"));
    a.Ende();
    // The tabs only choose the list: the one grid lies below them, so the pages take no room.
    m_tabGB->setMaximumHeight(m_tabGB->tabBar()->sizeHint().height() + 2);
    a.Gruppe(QStringLiteral("fra"), QString());
    m_fgr = a.Gitter(QStringLiteral("fgr"), {});
    m_fgr->setFormatString(Gewerkschaftslisten::kFormat);
    m_fgr->setTag(Gewerkschaftslisten::kTag);
    a.Gruppe(QStringLiteral("fraVorgaben"), QStringLiteral("Vorgaben: "));
    m_optAlleDN = a.Optionsfeld(QStringLiteral("optAlleDN"), QStringLiteral("&alle DN"), {.wert = true});
    a.NaechsteSpalte();
    m_optArbeiter = a.Optionsfeld(QStringLiteral("optArbeiter"), QStringLiteral("nur A&rbeiter"));
    a.NaechsteSpalte();
    m_optAngestellte = a.Optionsfeld(QStringLiteral("optAngestellte"), QStringLiteral("nur A&ngestellte"));
    a.NaechsteSpalte();
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    a.Ende();
    a.Ende();
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"), QString(), {.sichtbar = false});
    a.Hilfebox();
    a.Fertig();
    setMonatsgebunden(true);  // its content belongs to the payroll month
    setEscapeSchliesst(true);

    auto* gruppe = new QButtonGroup(this);
    for (QRadioButton* o : {m_optAlleDN, m_optArbeiter, m_optAngestellte}) {
        gruppe->addButton(o);
        connect(o, &QRadioButton::clicked, this, [this] { ListeFuellen(); });
    }
    // The tab index counts from 0 and the hint numbers from 1: the BRU tab has index 1 and shows
    // hint 2.
    connect(m_tabGB, &QTabWidget::currentChanged, this, [this](int t) {
        HinweisZeigen(Gewerkschaftslisten::Hinweis(t + 1));
        ListeFuellen();
    });
    connect(m_cmdDrucken, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(kSchritt, [this] { drucken(); }); });

    // QTabWidget emits currentChanged only when the index really changes, so selecting tab 0 while
    // it is already current fills nothing. The list and the hint are therefore set explicitly.
    m_tabGB->setCurrentIndex(0);
    ListeFuellen();
    HinweisZeigen(Gewerkschaftslisten::Hinweis(1));
}

Gewerkschaftslisten::Liste frmGewerkschaftBRU::Liste() const
{
    // currentIndex() is -1 while no page is current; the clamp turns that into 0. The cast relies
    // on the enum values following the order in which the pages were added.
    return Gewerkschaftslisten::Liste(std::clamp(m_tabGB->currentIndex(), 0, 2));
}

Lohnkontenabfrage::Gruppe frmGewerkschaftBRU::Gruppe() const
{
    // Two buttons are asked; with neither checked the result is all employees, which also covers
    // the state before any click.
    if (m_optArbeiter->isChecked())
        return Lohnkontenabfrage::Arbeiter;
    if (m_optAngestellte->isChecked())
        return Lohnkontenabfrage::Angestellte;
    return Lohnkontenabfrage::Alle;
}

void frmGewerkschaftBRU::ListeFuellen()
{
    basLohn::MauszeigerSetzen(11);
    std::vector<Gewerkschaftslisten::Zeile> zeilen;
    // A failed read shows its message once; the list then holds the sum row alone.
    basFehler::Abgesichert(kSchritt, [&] {
        // The database is opened inside the guarded step, so a failed open is handled like a
        // failed read, and the connection object ends with the lambda.
        Datenbank db(gVerbindungOrdnerDB);
        zeilen = Gewerkschaftslisten::Lesen(db, Liste(), gAbrechnungsjahr, gAbrechnungsmonat, Gruppe(), gBetrieb);
    });
    // Kept as a member because drucken() prints this table: paper and grid show the same rows.
    m_zeilen = Gewerkschaftslisten::Tabelle(zeilen, &Gewerkschaftslisten::Namenszelle,
                                            &Gewerkschaftslisten::Anschriftszelle);
    basScrolllisten::ListeVorbereiten(m_fgr, -1);
    std::vector<vb::FlexGrid::NeueZeile> neu;
    neu.reserve(m_zeilen.size());
    // One string per row with tabs between the cells, in column order.
    for (const QStringList& z : m_zeilen)
        neu.push_back({z.join(u'\t'), QVariant()});
    m_fgr->ZeilenAnfuegen(neu);
    basScrolllisten::ListeAbschliessen(m_fgr, 1);
    m_fgr->setColWidth(0, 3300);
    m_fgr->setColWidth(1, 3400);
    basLohn::MauszeigerSetzen(0);
}

void frmGewerkschaftBRU::drucken()
{
    m_cmdDrucken->setEnabled(false);
    // The destructor enables the button again on every way out, also when printing throws.
    struct Freigabe {
        QPushButton* k;
        ~Freigabe() { k->setEnabled(true); }
    } freigabe{m_cmdDrucken};
    Gewerkschaftslisten::Drucken(*m_dru, m_zeilen,
                                 Gewerkschaftslisten::Titel(Liste(), gAbrechnungsmonat, gAbrechnungsjahr, Gruppe()));
}
