/*
 * Shows eight payroll lists of the current month, one per tab, for all employees, salaried staff
 * or workers, and prints the one in front. Tab position, Liste value, caption table and grid array
 * share one index from 0 to 7, which ties the window together. Changing the tab or the group leads
 * to fuellen, which reads the data anew, lets BruttoNettolisten build the table and puts it into
 * the grid. Printing takes the rows from the grid and does not read the database again.
 */
#include "monthend/Fenster/frmBruttoNettolisten.h"

#include "Formulare/Formularaufbau.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/FlexGrid.h"
#include "print/Fenster/frmDrucke.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using BruttoNettolisten::Liste;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kSchritt = QStringLiteral("Brutto- und Nettolisten");

struct Reiterangabe {
    const char* caption;
    const char* rahmen;
    const char* gitter;
};
// The order must match the values of Liste, because the constructor turns the loop index straight
// into one. An entry out of place would put a list under a wrong caption.
const Reiterangabe kReiter[8] = {
    {"&Lfd. Abr.", "fraLfd", "fgrBN"},
    {"&SZ", "fraSZ", "fgrSZ"},
    {"Lo&hnarten", "fraLohnarten", "fgrLohnarten"},
    {"&Einbehalte", "fraEinbehalte", "fgrEinbehalte"},
    {"Sachbezüge", "fraSachbezüge", "fgrSachbezüge"},
    {"Sonst. Einbeh.", "fraSummeEinbehalte", "fgrSummeEinbehalte"},
    {"ALV", "fraALV", "fgrALV"},
    {"Lst-Rollung", "fraLstRollung", "fgrLstRollung"},
};

// Collects all rows first and appends them in one call. The rows carry no row data, hence the
// empty QVariant.
void zeilenEinfuegen(vb::FlexGrid* g, const BruttoNettolisten::Tabelle& t)
{
    std::vector<vb::FlexGrid::NeueZeile> neu;
    neu.reserve(t.size());
    for (const auto& z : t)
        neu.push_back({z.Text(), QVariant()});
    g->ZeilenAnfuegen(neu);
}

} // namespace

// A number without a text gives an empty string, which HilfetextAnzeigen takes as the sign to show
// the general hint instead.
QString frmBruttoNettolisten::HinweisNummer(int nummer)
{
    switch (nummer) {
    case 1:
        return U("Wollen Sie die laufenden Abrechnungen oder die Sonderzahlungen erhalten? Wählen Sie das Register "
                 "\"Lfd. Abr.\" oder \"SZ\". Bei den laufenden Abrechnungen erhalten Sie Lohnarten u. Einbehalte nur in "
                 "Summe. (detaillierte Darstellung über die Register \"Lohnarten\"/\"Einbehalte\").");
    case 2:
        return U("Hier erhalten Sie die Auswertungen aller abgerechneten Sachbezüge");
    case 3:
        return U("Haben Sie eine [Lohnsteueraufrollung] verlangt, so erhalten Sie hier eine übersichtliche Liste, die "
                 "Sie auf Wunsch auch ausdrucken können!");
    default:
        return QString();
    }
}

frmBruttoNettolisten::frmBruttoNettolisten(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, QStringLiteral("frmBruttoNettolisten"), QStringLiteral("Brutto- und Nettolisten: "),
                     QStringLiteral("7400<11000<#8850<14000<#"));
    a.Gruppe(QStringLiteral("fraVorgaben"), QString());
    m_optAlleDN = a.Optionsfeld(QStringLiteral("optAlleDN"), QStringLiteral("&alle DN"), {.wert = true});
    a.NaechsteSpalte();
    m_optAngestellte = a.Optionsfeld(QStringLiteral("optAngestellte"), QStringLiteral("An&gestellte"));
    a.NaechsteSpalte();
    m_optArbeiter = a.Optionsfeld(QStringLiteral("optArbeiter"), QStringLiteral("Ar&beiter"));
    a.NaechsteSpalte();
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    a.Ende();
    m_tabBN = a.Reiter(QStringLiteral("tabBN"));
    for (int i = 0; i < 8; ++i) {
        const Liste l = Liste(i);
        a.Seite(U(kReiter[i].caption));
        m_fra[size_t(i)] = a.Gruppe(U(kReiter[i].rahmen), QString());
        auto* g = a.Gitter(U(kReiter[i].gitter), {});
        // Format and tag come from the list type, so the column layout is defined in
        // BruttoNettolisten and not here.
        g->setFormatString(BruttoNettolisten::Format(l));
        g->setTag(BruttoNettolisten::Tag(l));
        m_fgr[size_t(i)] = g;
        if (l == Liste::Lohnarten) {
            // The print grid: filled per print job, never shown.
            m_fgrLohnartenDruck = a.Gitter(QStringLiteral("fgrLohnartenDruck"), {}, {.sichtbar = false});
            m_fgrLohnartenDruck->setFormatString(BruttoNettolisten::Format(l));
        }
        a.Ende();
    }
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    setMonatsgebunden(true);  // its content belongs to the payroll month
    setEscapeSchliesst(true);

    // The group makes the three buttons exclusive whatever containers they sit in; the window owns
    // it as its parent.
    auto* gruppe = new QButtonGroup(this);
    for (QRadioButton* o : {m_optAlleDN, m_optAngestellte, m_optArbeiter}) {
        gruppe->addButton(o);
        // clicked is used rather than toggled: a switch toggles two buttons and would read the
        // list twice.
        connect(o, &QRadioButton::clicked, this, [this] { WiedergabeAktualisieren(); });
    }
    connect(m_tabBN, &QTabWidget::currentChanged, this, &frmBruttoNettolisten::reiterGewechselt);
    connect(m_cmdDrucken, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(kSchritt, [this] { drucken(); }); });

    // Load: the caption with the firm (21 for the whole enterprise), tab 0 filled, hint 1.
    const int firma = gBetrieb != 0 ? gBetrieb : 21;
    setWindowTitle(QStringLiteral("Brutto- und Nettolisten Firma: ") + gFirmenname[size_t(firma)]);
    // Filled directly, because the handler for tab changes does nothing while the window is not
    // yet visible.
    Wiedergabe();
    m_tabBN->setCurrentIndex(0);
    HilfetextAnzeigen(1);
}

BruttoNettolisten::Gruppe frmBruttoNettolisten::Gruppe() const
{
    if (m_optArbeiter->isChecked())
        return Lohnkontenabfrage::Arbeiter;
    if (m_optAngestellte->isChecked())
        return Lohnkontenabfrage::Angestellte;
    // Also the answer when none of the buttons is checked, so a group is returned in every case.
    return Lohnkontenabfrage::Alle;
}

vb::FlexGrid* frmBruttoNettolisten::gitter(Liste liste) const { return m_fgr[size_t(liste)]; }

void frmBruttoNettolisten::HilfetextAnzeigen(int nummer)
{
    const QString t = HinweisNummer(nummer);
    HinweisZeigen(t.isEmpty() ? Hinweistext : t);
}

void frmBruttoNettolisten::Wiedergabe() { fuellen(Liste::Laufend); }

// Refills the list of its tab without bringing that tab to the front.
void frmBruttoNettolisten::WiedergabeLstAufrollung() { fuellen(Liste::LstAufrollung); }

void frmBruttoNettolisten::WiedergabeAktualisieren() { fuellen(Liste(m_tabBN->currentIndex())); }

void frmBruttoNettolisten::reiterGewechselt(int neu)
{
    // The visibility test skips tab signals during construction; the range test covers -1, which
    // Qt reports when no tab is current, before the number becomes a Liste value and an array
    // index.
    if (!m_tabBN->isVisible() || neu < 0 || neu > 7)
        return;
    // Hint 1 is set for every tab first and replaced after filling for the two tabs that have
    // their own text.
    HilfetextAnzeigen(1);
    fuellen(Liste(neu));
    if (neu == int(Liste::Sachbezuege))
        HilfetextAnzeigen(2);
    else if (neu == int(Liste::LstAufrollung))
        HilfetextAnzeigen(3);
}

// The one place where a list is filled, whatever triggered it. The selection is taken from the
// globals and the option buttons at the moment of the call, so nothing from an earlier filling is
// reused.
void frmBruttoNettolisten::fuellen(Liste liste)
{
    namespace B = BruttoNettolisten;
    const B::Auswahl auswahl{gAbrechnungsjahr, gAbrechnungsmonat, Gruppe(), gBetrieb};
    const auto name = &basStammdaten::DNNummerUndName;
    B::Tabelle tabelle;
    B::Lohnartenmatrix matrix;
    basLohn::MauszeigerSetzen(11);
    // A failed read shows its message; the list stays empty and the window usable.
    const bool gelesen = basFehler::Abgesichert(kSchritt, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        const std::vector<B::Zeile> zeilen = B::Lesen(db, liste, auswahl);
        switch (liste) {
        case Liste::Laufend: tabelle = B::Laufend(zeilen, name); break;
        case Liste::Sonderzahlungen: tabelle = B::Sonderzahlungen(zeilen, name); break;
        case Liste::Lohnarten: matrix = B::Lohnarten(zeilen, name); break;
        case Liste::Einbehalte: tabelle = B::Einbehalte(zeilen, name); break;
        case Liste::Sachbezuege: tabelle = B::Sachbezuege(zeilen, name); break;
        case Liste::SonstigeEinbehalte: tabelle = B::SonstigeEinbehalte(zeilen, name); break;
        case Liste::ALV: tabelle = B::ALV(zeilen, name); break;
        case Liste::LstAufrollung: {
            // The set reduces the rows to distinct employee numbers, so three rows of one employee
            // ask for that person once when the recalculations are read.
            std::set<int> dn;
            for (const auto& z : zeilen)
                dn.insert(z.DNNummer);
            tabelle = B::LstAufrollung(zeilen, B::AufrollungenLesen(db, auswahl.jahr, dn), auswahl.monat, name);
            break;
        }
        }
    });
    vb::FlexGrid* g = gitter(liste);
    // Has to happen before rows are added, as it defines the columns. After a failed read or with
    // an empty matrix the default format applies, and the heading loop has nothing to write if
    // kopf is empty.
    if (liste == Liste::Lohnarten) {
        // The matrix makes its columns at each filling.
        g->setFormatString(gelesen && !matrix.format.isEmpty() ? matrix.format : B::Format(Liste::Lohnarten));
        for (int c = 0; c < matrix.kopf.size(); ++c)
            g->setTextMatrix(0, c, matrix.kopf[c]);
        tabelle = matrix.zeilen;
    }
    // Preparing and finishing enclose the insertion and run even after a failed read, so the grid
    // does not keep rows of the previous month or group.
    basScrolllisten::ListeVorbereiten(g, -1);
    if (gelesen)
        zeilenEinfuegen(g, tabelle);
    basScrolllisten::ListeAbschliessen(g, 1);
    basLohn::MauszeigerSetzen(0);
}

void frmBruttoNettolisten::drucken()
{
    namespace B = BruttoNettolisten;
    // The tab is remembered for the whole job; at the end it tells whether the clerk is still on
    // the same list.
    const int reiter = m_tabBN->currentIndex();
    if (reiter < 0 || reiter > 7)
        return;
    const Liste liste = Liste(reiter);
    const B::Druckauftrag a = B::Druck(liste, Gruppe(), gAbrechnungsmonat, gAbrechnungsjahr);
    const frmDrucke::Textfeld leer{};
    const frmDrucke::Auslassen keine{};
    // The button stays disabled while a job prints, so that a second click cannot start another.
    m_cmdDrucken->setEnabled(false);
    struct Freigabe {
        QPushButton* k;
        ~Freigabe() { k->setEnabled(true); }
    } freigabe{m_cmdDrucken};
    // These lists go through the other print routine with a layout text of their own. The early
    // return still enables the button through freigabe.
    if (a.neu) {
        frmDrucke::ScrolllisteNeu(*gitter(liste), a.layouttext);
        return;
    }
    if (liste == Liste::Lohnarten) {
        const vb::FlexGrid* g = gitter(liste);
        const int cols = g->Cols() - 1;  // without the hidden code column
        QStringList kopf;
        for (int c = 0; c < cols; ++c)
            kopf << g->TextMatrix(0, c);
        std::vector<QStringList> zeilen;
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList z;
            for (int c = 0; c < cols; ++c)
                z << g->TextMatrix(r, c);
            zeilen.push_back(z);
        }
        // As many jobs as the columns need, one after another without a pause.
        for (const B::Lohnartendruck& d : B::LohnartenDruckgitter(kopf, zeilen)) {
            // Drops the rows of the previous job and leaves the heading row, to which the new
            // format and headings are then applied.
            m_fgrLohnartenDruck->setRows(1);
            m_fgrLohnartenDruck->setFormatString(d.format);
            // Entry 0 holds the tab-separated headings and the data start at 1: four entries make
            // one heading and three rows. value(0) gives an empty text instead of failing when
            // there are no entries.
            const QStringList ueber = d.zeilen.value(0).split(u'\t');
            for (int c = 0; c < ueber.size() && c < m_fgrLohnartenDruck->Cols(); ++c)
                m_fgrLohnartenDruck->setTextMatrix(0, c, ueber[c]);
            // The last column is given no width, so it does not show on paper; this must be
            // repeated per job because setFormatString lays out the columns anew.
            m_fgrLohnartenDruck->setColWidth(m_fgrLohnartenDruck->Cols() - 1, 0);
            std::vector<vb::FlexGrid::NeueZeile> neu;
            for (qsizetype i = 1; i < d.zeilen.size(); ++i)
                neu.push_back({d.zeilen[i], QVariant()});
            m_fgrLohnartenDruck->ZeilenAnfuegen(neu);
            frmDrucke::Scrollliste(*m_fgrLohnartenDruck, a.layout, a.ueberschriften, leer, 0, keine, leer, 0, 0);
        }
    } else {
        frmDrucke::Scrollliste(*gitter(liste), a.layout, a.ueberschriften, leer, 0, keine, leer, 0, 0);
    }
    // If another tab has come to the front in the meantime, the focus is left alone.
    if (m_tabBN->currentIndex() == reiter)
        gitter(liste)->setFocus();
}
