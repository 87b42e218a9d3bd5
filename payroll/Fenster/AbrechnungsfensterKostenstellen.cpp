// The cost-centre panel of the payroll run window (page 1, shown and hidden by F5): the grid of
// the run's split, the number and percentage fields and their take-over. The rules are
// payroll/Kostenstellen; the window shows the rows.
#include "Formulare/Feldwert.h"
#include "payroll/Fenster/frmAbrechnung.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/Kostenstellen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Decodes a literal as UTF-8. The button's object name contains an umlaut, so it is decoded the
// same way where it is set and where findChild looks it up.
QString U(const char* s) { return QString::fromUtf8(s); }

// The messages frame's width with the panel open (6000 twips).
constexpr int kNotizenSchmal = 400;

// Turns the grid's cells back into the rows the Kostenstellen rules work on. Take-over and button
// state both start from what the grid shows, so a row missing from the grid is missing for the
// rules too.
Kostenstellen::Raster RasterAus(const vb::FlexGrid* g)
{
    Kostenstellen::Raster r;
    // Row 0 is the heading. A row with both cells empty is dropped, one with a single filled cell
    // is kept: "0100"/"60" followed by an empty row gives one entry.
    for (int i = 1; i < g->Rows(); ++i)
        if (!g->TextMatrix(i, 0).isEmpty() || !g->TextMatrix(i, 1).isEmpty())
            r.push_back({g->TextMatrix(i, 0), g->TextMatrix(i, 1)});
    return r;
}

} // namespace

// Shows the rows it is handed and leaves the percentage total alone. Callers pass the complete
// split, not just a new row, and set the total themselves.
void frmAbrechnung::kostenstellenZeigen(const std::vector<std::pair<QString, QString>>& zeilen)
{
    basScrolllisten::ListeVorbereiten(fgrKostenstellen, -1);
    // The tab divides the text into the grid's two columns, cost centre first, the order in which
    // RasterAus reads them back.
    for (const auto& [kst, prozent] : zeilen) fgrKostenstellen->AddItem(kst + u'\t' + prozent);
    basScrolllisten::ListeAbschliessen(fgrKostenstellen, zeilen.empty() ? 0 : 1);
}

// Hides the panel without any check. The checks on the fields and the total are made in
// kostenstellenUmschalten before it calls this.
void frmAbrechnung::KostenstellenAusblenden()
{
    setzeSichtbar(QStringLiteral("fraKostenstellen"), false);
    w.kostenstellenSichtbar = false;
    if (QWidget* notizen = steuerelement(QStringLiteral("fraNotizen"))) {
        // QWIDGETSIZE_MAX is Qt's default maximum, so this lifts the width limit set when the
        // panel was opened.
        notizen->setMaximumWidth(QWIDGETSIZE_MAX);
        notizen->setEnabled(true);
    }
}

void frmAbrechnung::kostenstellenUmschalten()
{
    // Either sign counts as open. isVisible() is also false while a parent is hidden, for instance
    // on another page, and the flag covers that case.
    if (w.kostenstellenSichtbar || steuerelement(QStringLiteral("fraKostenstellen"))->isVisible()) {
        // The frame is not hidden over a text the clerk typed and its field refuses.
        if (!Feldwert::AllePruefen(steuerelement(QStringLiteral("fraKostenstellen"))))
            return;
        // The total comes from the state and is not added up from the grid, so it has to be kept
        // in step with the rows shown.
        if (!Kostenstellen::SchliessenErlaubt(z.mKostenstellenProzent)) {
            vb::MsgBox(Kostenstellen::MeldungUngleich100, vb::vbCritical);
            fokus(QStringLiteral("txtKostenstelle"));
            return;
        }
        KostenstellenAusblenden();
        return;
    }
    if (QWidget* notizen = steuerelement(QStringLiteral("fraNotizen"))) {
        notizen->setMaximumWidth(kNotizenSchmal);
        notizen->setEnabled(false);
    }
    setzeSichtbar(QStringLiteral("fraKostenstellen"), true);
    w.kostenstellenSichtbar = true;
    fokus(QStringLiteral("txtKostenstelle"));
}

// Takes the typed number and percentage into the split. The rules work on a local row list and a
// local total, so a refusal returns with grid, state and fields as they were.
void frmAbrechnung::kostenstelleUebernehmen()
{
    auto* nummer = findChild<OrvTextBox*>(QStringLiteral("txtKostenstelle"));
    auto* prozent = findChild<OrvTextBox*>(QStringLiteral("txtKostenstelleProzent"));
    auto* knopf = findChild<QPushButton*>(U("cmdKostenstellenProzentÜbernehmen"));
    if (!Feldwert::Pruefen(nummer) || !Feldwert::Pruefen(prozent))
        return;
    Kostenstellen::Raster raster = RasterAus(fgrKostenstellen);
    double summe = z.mKostenstellenProzent;
    const Kostenstellen::Uebernahme u = Kostenstellen::Uebernehmen(raster, summe, nummer->Text(), prozent->Text(), gKostenstellen);
    if (u.abgelehnt) {
        vb::MsgBox(u.meldung, vb::vbCritical);
        return;
    }
    // The total is held twice: the closing check reads the one in z, and w gets the same value, as
    // it does when the load shows the split.
    z.mKostenstellenProzent = summe;
    w.mKostenstellenProzent = summe;
    std::vector<std::pair<QString, QString>> zeilen;
    for (const Kostenstellen::Zeile& r : raster) zeilen.emplace_back(r.kostenstelle, r.prozent);
    // The grid is refilled before the fields are emptied, because a Change from a field runs
    // kostenstellenKnopf, which reads the rows from the grid.
    kostenstellenZeigen(zeilen);
    knopf->setEnabled(u.knopfAktiv);
    if (u.felderLeeren) {
        nummer->setText(QString());
        prozent->setText(QString());
        nummer->setFocus();
    }
}

// Decides anew whether the take-over button can be pressed. nachNummer tells which field changed:
// the number's rule consults gKostenstellen, the percentage's rule starts from the button's
// present state.
void frmAbrechnung::kostenstellenKnopf(bool nachNummer)
{
    auto* nummer = findChild<OrvTextBox*>(QStringLiteral("txtKostenstelle"));
    auto* prozent = findChild<OrvTextBox*>(QStringLiteral("txtKostenstelleProzent"));
    auto* knopf = findChild<QPushButton*>(U("cmdKostenstellenProzentÜbernehmen"));
    // A number or share its field does not take decides nothing: the button stays as it was (its
    // click names the field).
    const std::optional<QString> n = Feldwert::Text(nummer);
    const std::optional<QString> p = Feldwert::Text(prozent);
    if (!n || !p)
        return;
    const Kostenstellen::Raster raster = RasterAus(fgrKostenstellen);
    knopf->setEnabled(nachNummer ? Kostenstellen::KnopfNachNummer(raster, *n, *p, gKostenstellen)
                                 : Kostenstellen::KnopfNachProzent(raster, *n, *p, knopf->isEnabled()));
}

// The panel's controls join the frame that the page built with the number field.
void frmAbrechnung::ladenUndTastenVerbinden()
{
    auto* rahmen = findChild<QGroupBox*>(QStringLiteral("fraKostenstellen"));
    auto* nummer = findChild<OrvTextBox*>(QStringLiteral("txtKostenstelle"));
    // Without the frame or its number field none of the panel's controls are created, yet the
    // handlers at the end are still connected.
    if (rahmen && nummer) {
        auto* raster = qobject_cast<QGridLayout*>(rahmen->layout());
        auto* prozent = new OrvTextBox;
        // The take-over and the button logic find the field by this name, so it must match theirs.
        prozent->setObjectName(QStringLiteral("txtKostenstelleProzent"));
        prozent->setCaption(U("Prozent"));
        prozent->setEingabeFormat(vbEingabeNurZiffern);
        prozent->setProperty("Tag", QStringLiteral("Z100"));
        prozent->setMaxLength(6);
        auto* knopf = new QPushButton(QStringLiteral("OK"));
        knopf->setObjectName(U("cmdKostenstellenProzentÜbernehmen"));
        // Disabled until a Change in one of the two fields lets the rules enable it.
        knopf->setEnabled(false);
        fgrKostenstellen = new vb::FlexGrid;
        fgrKostenstellen->setObjectName(QStringLiteral("fgrKostenstellen"));
        fgrKostenstellen->setFormatString(QStringLiteral("<Kostenstelle        |>Prozent |"));
        fgrKostenstellen->setMinimumHeight(120);
        auto* ausblenden = new QLabel(U("F5= ausblenden"));
        ausblenden->setObjectName(QStringLiteral("lblKostenstellenAusblenden"));
        if (raster) {
            // The controls go below the rows already there, each across the full width. With a
            // rowCount of 2 the percentage lands in row 2, the button in 3, the grid in 4 and the
            // label in 5.
            int r = raster->rowCount();
            raster->addWidget(prozent, r++, 0, 1, -1);
            raster->addWidget(knopf, r++, 0, 1, -1);
            raster->addWidget(fgrKostenstellen, r++, 0, 1, -1);
            raster->addWidget(ausblenden, r, 0, 1, -1);
        } else if (rahmen->layout()) {
            for (QWidget* x : std::initializer_list<QWidget*>{prozent, knopf, fgrKostenstellen, ausblenden})
                rahmen->layout()->addWidget(x);
        }
        nummer->setCaption(U("Kostenstelle"));
        basNET::FilterEinhaengen(prozent);
        connect(prozent, &OrvTextBox::GotFocus, this, [this, nummer, prozent] {
            // An empty number sends the focus back to it (a refused one is no empty number).
            if (const std::optional<QString> n = Feldwert::Text(nummer); n && n->isEmpty())
                nummer->setFocus();
            else
                basEingabe::FeldMarkieren(prozent->Text1());
        });
        connect(nummer, &OrvTextBox::Change, this, [this] { kostenstellenKnopf(true); });
        connect(prozent, &OrvTextBox::Change, this, [this] { kostenstellenKnopf(false); });
        // The signal asks whether to cancel leaving the field, the rule whether leaving is
        // allowed, hence the negation.
        connect(nummer, &OrvTextBox::Validate, this,
                [nummer](bool& abbrechen) { abbrechen = !Kostenstellen::NummerVerlassenErlaubt(nummer->Text(), gKostenstellen); });
        connect(knopf, &QPushButton::clicked, this, [this] { kostenstelleUebernehmen(); });
        connect(fgrKostenstellen, &vb::FlexGrid::DblClick, this, [this, nummer, prozent] {
            const int r = fgrKostenstellen->Row();
            // Only data rows can be picked: with Rows() at 3 these are rows 1 and 2, and the
            // heading does nothing.
            if (r < 1 || r >= fgrKostenstellen->Rows()) return;
            // The number field gets the cell's first four characters, so "1234 Lager" becomes
            // "1234". The row itself stays in the grid.
            nummer->setText(fgrKostenstellen->TextMatrix(r, 0).left(4));
            prozent->setText(fgrKostenstellen->TextMatrix(r, 1));
        });
    }
    tastenUndHandlerVerbinden();
}
