/*
 * Lists the persons announced for the current firm and hands the one picked to an action: the edit
 * dialog, deletion, queueing of a registration or cancellation, or the take-over by the employee
 * window. Each of these reads the person's key from the row's data through gewaehlt(), so neither
 * the cell texts nor the sort order matter to it. The mode flag decides which buttons show and
 * what a double click does; construction leaves the window in management mode, so an opener that
 * wants the take-over sets the property afterwards. In take-over mode closing and destruction both
 * run through freigeben(), which lets the employee window go once.
 */
#include "socialinsurance/Fenster/frmAvisoMeldungen.h"

#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "platform/Datum.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "socialinsurance/AvisoEingaben.h"
#include "socialinsurance/AvisoMeldung.h"
#include "socialinsurance/Fenster/frmAvisomeldungenBearbeiten.h"
#include "socialinsurance/clsAvisoDN.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kTitel = AvisoEingaben::kTitel;
// Compared with the y of MouseUp, which counts in twips: a release at 224 sorts, one at 225 does
// not.
constexpr double kKopfbandTwips = 225;  // a mouse release above this lies on the header row
// Four columns; then the sort column the header click fills, and the hidden fifth cell.
const QString kFormat = QStringLiteral("<Familienname       |<Vorname         |<Vers.Nr.          |<Eintritt        ||");
const QString kSortierung = QStringLiteral("<Sort0/B<Sort3/D#");

} // namespace

// The mode and the first load come last, because both work on the grid and the buttons created
// before them. Either service may be empty; each is tested before it is called.
frmAvisoMeldungen::frmAvisoMeldungen(AvisoFensterDienste dienste, QWidget* eltern)
    : OrvFormular(eltern), m_dienste(std::move(dienste))
{
    Formularaufbau a(this, kName, kTitel, QStringLiteral("4800<8085<#4800<8085<#"));
    m_fgrAvisoDN = a.Gitter(QStringLiteral("fgrAvisoDN"), {}, {.tag = kSortierung});
    m_fgrAvisoDN->setFormatString(kFormat);
    // The list keeps at least 8085 - 2200 = 5885 twips, converted because Qt counts minimum widths
    // in pixels.
    m_fgrAvisoDN->setMinimumWidth(vb::FlexGrid::PixelAusTwips(8085 - 2200));
    a.NaechsteSpalte();
    // The buttons stand in one column right of the list.
    auto* spalte = new QWidget;
    auto* knoepfe = new QVBoxLayout(spalte);
    knoepfe->setContentsMargins(0, 0, 0, 0);
    // Appends to the layout as it creates, so the order of the calls below is the order of the
    // buttons from top to bottom.
    const auto knopf = [&](const QString& name, const QString& text) {
        auto* k = new QPushButton(text, spalte);
        k->setObjectName(name);
        knoepfe->addWidget(k);
        return k;
    };
    m_cmdSchliessen = knopf(QStringLiteral("cmdSchließen"), QStringLiteral("Schließen"));
    m_cmdUebernahme = knopf(QStringLiteral("cmdÜbernahmeInStammdaten"), QStringLiteral("Übernehmen"));
    m_cmdHinzufuegen = knopf(QStringLiteral("cmdHinzufügen"), QStringLiteral("Hinzufügen"));
    m_cmdBearbeiten = knopf(QStringLiteral("cmdBearbeiten"), QStringLiteral("Bearbeiten"));
    m_cmdLoeschen = knopf(QStringLiteral("cmdLöschen"), QStringLiteral("Löschen"));
    m_cmdAnmeldung = knopf(QStringLiteral("cmdAvisoMeldungErstellen"), QStringLiteral("Anmeldung vormerken"));
    m_cmdStorno = knopf(QStringLiteral("cmdStornoMeldungErstellen"), QStringLiteral("Storno-Meldung vormerken"));
    // Takes up the spare height, so the buttons stay together at the top even when the mode hides
    // some of them.
    knoepfe->addStretch();
    a.Steuerelement(spalte, QStringLiteral("fraKnöpfe"));
    a.Hilfebox();
    a.Fertig();
    setWindowTitle(kTitel);
    setEscapeSchliesst(true);

    connect(m_cmdSchliessen, &QPushButton::clicked, this, &QWidget::close);
    // Key 0 opens the dialog for a new person; gewaehlt() uses the same 0 for "no row", which is
    // why bearbeiten() lets only keys above 0 through.
    connect(m_cmdHinzufuegen, &QPushButton::clicked, this, [this] { bearbeitenOeffnen(0); });
    connect(m_cmdBearbeiten, &QPushButton::clicked, this, &frmAvisoMeldungen::bearbeiten);
    connect(m_cmdLoeschen, &QPushButton::clicked, this, &frmAvisoMeldungen::loeschen);
    connect(m_cmdAnmeldung, &QPushButton::clicked, this, [this] { vormerken(false); });
    connect(m_cmdStorno, &QPushButton::clicked, this, [this] { vormerken(true); });
    connect(m_cmdUebernahme, &QPushButton::clicked, this, &frmAvisoMeldungen::uebernehmen);
    connect(m_fgrAvisoDN, &vb::FlexGrid::DblClick, this, &frmAvisoMeldungen::doppelklick);
    connect(m_fgrAvisoDN, &vb::FlexGrid::MouseUp, this, [this](int knopf, int, double x, double y) {
        if (y < kKopfbandTwips)
            basScrolllisten::SpalteSortieren(m_fgrAvisoDN, x, 0, knopf);
    });

    // The flag is already false here; the call is needed for the button visibility and the hint
    // that go with it.
    setVonStammdatenGeoeffnet(false);
    AvisoDienstnehmerLaden();
}

// Covers a window destroyed without a close event. After a normal close the flag in freigeben()
// turns this into a no-op.
frmAvisoMeldungen::~frmAvisoMeldungen()
{
    freigeben();
}

// The two sets of buttons are exact opposites; only "Schließen" stays visible in both modes.
void frmAvisoMeldungen::setVonStammdatenGeoeffnet(bool an)
{
    m_vonStammdaten = an;
    m_cmdUebernahme->setVisible(an);
    for (QPushButton* k : {m_cmdHinzufuegen, m_cmdBearbeiten, m_cmdLoeschen, m_cmdAnmeldung, m_cmdStorno})
        k->setVisible(!an);
    HinweisZeigen(an ? kHinweisUebernahme : kHinweisVerwaltung);
}

// The list is prepared before and finished after the guarded query, so a failed read still leaves
// a finished list, with the rows read until then.
void frmAvisoMeldungen::AvisoDienstnehmerLaden()
{
    basScrolllisten::ListeVorbereiten(m_fgrAvisoDN, -1);
    basFehler::Abgesichert(QStringLiteral("Mindestangaben-Anmeldung"), [this] {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, QStringLiteral("SELECT \"ID\", \"Familienname\", \"Vorname\", \"Versicherungsnummer\", \"AnmeldeDatum\" "
                                     "FROM \"AvisoDienstnehmer\" WHERE \"Betrieb\" = ? ORDER BY \"ID\""));
        a.bind(int(gBetrieb)).ausfuehren();
        while (a.naechste()) {
            const double serial = a.wert(4).toDouble();
            // A serial of 0 or below means no date, and the cell stays empty.
            const QString datum = serial > 0 ? basLohn::DatumFormatieren(vb::SerialAlsDatum(serial)) : QString();
            const QString t = QStringLiteral("\t");
            m_fgrAvisoDN->AddItem(a.wert(1).toString() + t + a.wert(2).toString() + t + a.wert(3).toString() + t + datum + t);
            // The key belongs to the row just appended, which is the last one: with the header and
            // two persons Rows() is 3 and the key goes to row 2.
            m_fgrAvisoDN->setRowData(m_fgrAvisoDN->Rows() - 1, a.wert(0).toInt());
        }
    });
    basScrolllisten::ListeAbschliessen(m_fgrAvisoDN, 1);
}

// Row 0 is the header, so a list with one row holds no person. The 0 returned then makes every
// caller skip its action.
int32_t frmAvisoMeldungen::gewaehlt() const
{
    if (m_fgrAvisoDN->Rows() <= 1 || m_fgrAvisoDN->Row() < 1)
        return 0;
    return m_fgrAvisoDN->RowData(m_fgrAvisoDN->Row()).toInt();
}

// The list is disabled only after the dialog has read its data; a failed read unloads the dialog
// and leaves the list usable.
void frmAvisoMeldungen::bearbeitenOeffnen(int32_t id)
{
    const QString name = QStringLiteral("frmAvisomeldungenBearbeiten");
    auto* dialog = qobject_cast<frmAvisomeldungenBearbeiten*>(Fensterverwaltung::Laden(name));
    if (!dialog)
        return;
    if (!dialog->DatenEinlesen(id)) {
        Fensterverwaltung::Entladen(name);
        return;
    }
    setEnabled(false);
    QPointer<frmAvisoMeldungen> liste(this);
    // Tied to the dialog's destruction, so saving, cancelling and closing need no handling of
    // their own; merely hiding the dialog would leave the list disabled.
    connect(dialog, &QObject::destroyed, this, [liste] {
        if (liste)
            liste->setEnabled(true);
    });
    Fensterverwaltung::Zeigen(name);
}

void frmAvisoMeldungen::bearbeiten()
{
    if (const int32_t id = gewaehlt(); id > 0)
        bearbeitenOeffnen(id);
}

// Without a selected person the question is not asked. The reload runs in every case, also after a
// "No" or a failed deletion.
void frmAvisoMeldungen::loeschen()
{
    if (const int32_t id = gewaehlt(); id > 0 && vb::MsgBox(kLoeschFrage, vb::vbYesNo) == vb::vbYes)
        basFehler::Abgesichert(kTitel, [id] { clsAvisoDN::DienstnehmerLoeschen(id); });
    AvisoDienstnehmerLaden();
}

void frmAvisoMeldungen::vormerken(bool storno)
{
    const int32_t id = gewaehlt();
    if (id <= 0)
        return;
    basFehler::Abgesichert(kTitel, [&] {
        clsAvisoDN person;
        person.setID(id);
        if (person.ID() != id)
            return;  // another station deleted the person meanwhile
        const AvisoMeldung::Ergebnis e = person.AvisoMeldungVormerken(storno);
        // The notice does not depend on the outcome: a queued message with a notice shows two
        // boxes, a refused one at most this one.
        if (!e.hinweis.isEmpty())
            vb::MsgBox(e.hinweis, vb::vbOKOnly);
        if (e.ausgang != AvisoMeldung::Ausgang::Abgelehnt)
            vb::MsgBox(AvisoMeldung::kVorgemerkt, vb::vbInformation);
    });
}

void frmAvisoMeldungen::uebernehmen()
{
    const int32_t id = gewaehlt();
    if (id <= 0)
        return;
    // The employee window unloads this list while it takes the person over: the call runs after
    // the click that started it has ended.
    QPointer<frmAvisoMeldungen> selbst(this);
    QTimer::singleShot(0, this, [selbst, id] {
        if (!selbst)
            return;
        // A copy, because the call may destroy this window and m_dienste with it while the
        // function is still running.
        const auto uebernahme = selbst->m_dienste.uebernehmen;
        if (uebernahme)
            uebernahme(id);
        // Still here after the call, for instance without a service set: then the employee window
        // is released and the list closed from this side.
        if (selbst) {
            selbst->freigeben();
            selbst->close();
        }
    });
}

void frmAvisoMeldungen::doppelklick()
{
    if (m_vonStammdaten)
        uebernehmen();
    else
        bearbeiten();
}

void frmAvisoMeldungen::freigeben()
{
    if (!m_vonStammdaten || m_freigegeben)
        return;
    // Set before the call, so that a close or destruction set off by the callback cannot release a
    // second time.
    m_freigegeben = true;
    if (m_dienste.stammdatenFreigeben)
        m_dienste.stammdatenFreigeben();
}

void frmAvisoMeldungen::closeEvent(QCloseEvent* e)
{
    freigeben();
    OrvFormular::closeEvent(e);
}
