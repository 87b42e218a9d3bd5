// The overviews of the times window: each gathers the window's state and the rows it needs, lets
// masterdata/Zeitenuebersichten build the grid rows and fills the grid.
#include "masterdata/Fenster/ZeitenUebersichten.h"

#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/Fenster/frmZeiten.h"
#include "masterdata/ZeitenAbfragen.h"
#include "masterdata/Zeitenuebersichten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "platform/FlexGrid.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

namespace ZeitenUebersichten {

namespace {

using Zeitenuebersichten::Raster;

// Gives null when the window has no child of that name or the child is of another type. Callers
// have to allow for it, as fuellen and angehakt do.
template <typename T = vb::FlexGrid>
T* element(frmZeiten& f, const QString& name)
{
    return f.findChild<T*>(name);
}
// Looks for QAbstractButton, so check boxes and radio buttons both work. A missing button counts
// as not checked.
bool angehakt(frmZeiten& f, const QString& name)
{
    auto* b = element<QAbstractButton>(f, name);
    return b && b->isChecked();
}
bool nachNamen(frmZeiten& f) { return angehakt(f, QStringLiteral("chkNachNamenSortieren")); }
// Numbers 1 to 20 are a chosen firm; anything else becomes 0, which alleDN takes as no
// restriction. So 20 stays 20 and 21 gives 0.
int betriebGewaehlt() { return gBetrieb > 0 && gBetrieb < 21 ? gBetrieb : 0; }

// Prepares the grid, builds its rows and fills it; a failed read is told once and leaves the grid
// with its heading. With the hourglass where the list runs over all employees.
template <typename F>
void fuellen(vb::FlexGrid* g, const QString& schritt, bool sanduhr, F&& bauen)
{
    // Leaves before the pointer changes and before bauen runs, so a missing grid costs no query
    // either.
    if (!g)
        return;
    if (sanduhr)
        basLohn::MauszeigerSetzen(11);
    // Prepared before the read, so that a failed read does not leave the rows of an earlier month
    // standing as if they were current.
    basScrolllisten::ListeVorbereiten(g, -1);
    Raster r;
    // The rows are taken over only when bauen ran through; after a failure the grid goes straight
    // to the finishing step below.
    if (basFehler::Abgesichert(schritt, [&] { r = bauen(); })) {
        std::vector<vb::FlexGrid::NeueZeile> neu;
        neu.reserve(r.size());
        // Each row becomes one text with tabs between its cells, so {"12", "Huber"} turns into
        // "12", tab, "Huber". A tab inside a cell would push the cells after it one column to the
        // right.
        for (const QStringList& z : r)
            neu.push_back({z.join(u'\t'), {}});
        g->ZeilenAnfuegen(neu);
    }
    // Rows counts the heading, so 1 means an empty list and gives 0, while 2 or more gives row 1,
    // the first data row.
    basScrolllisten::ListeAbschliessen(g, g->Rows() > 1 ? 1 : 0);
    if (sanduhr)
        basLohn::MauszeigerSetzen(0);
}

// The employees the lists of all employees show: in use, of the chosen firm, not left before the
// window's month; `mitDaten` unpacks each for entitlements, options and his employment's dates.
std::vector<Zeitenuebersichten::DNEintrag> alleDN(const frmZeiten& f, bool mitDaten)
{
    std::vector<Zeitenuebersichten::DNEintrag> r;
    // Bounded by the highest number and by the array's last index: with a maximum of 800 and 500
    // entries the loop ends at 499. The other arrays read with n are not measured here and have to
    // be at least as long.
    const int bis = std::min<int>(gMaxDNNummer, int(gDNBeschaeftigungsart.size()) - 1);
    const int betrieb = betriebGewaehlt();
    for (int n = 1; n <= bis; ++n) {
        // An employment kind of 0 marks a number not in use. The firm is compared only when one is
        // chosen.
        if (gDNBeschaeftigungsart[size_t(n)] == 0 || (betrieb > 0 && gDNBetrieb[size_t(n)] != betrieb))
            continue;
        // A stored 0 means no leaving date and is passed on as an invalid QDate, not converted
        // into a day.
        const QDate austritt = gDNAustritt[size_t(n)] != 0 ? basSubAllg::ZahlAlsDatum(double(gDNAustritt[size_t(n)])) : QDate();
        // The marks are one text counted from 0, so employee 1 has character 0. Numbers beyond its
        // end count as '0'.
        const QChar merker = n - 1 < gDNMerker.size() ? gDNMerker[n - 1] : QLatin1Char('0');
        // Judged by the global accounting year together with the window's month; f.mJahr plays no
        // part here.
        if (Anspruchsregeln::DNAusgeschieden(austritt, merker, gAbrechnungsjahr, f.mMonat))
            continue;
        Zeitenuebersichten::DNEintrag e;
        e.nummer = n;
        e.name = gDNZuname[size_t(n)] + u' ' + gDNVorname[size_t(n)];
        e.beschaeftigungNummer = gDNBeschaeftigungNummer[size_t(n)];
        if (mitDaten) {
            // The unpacked data is read back from globals that the next round overwrites, so
            // everything needed is copied into the entry at once. After this loop the globals no
            // longer describe the employee they held before.
            basStammdaten::DNDatenEntpacken(int16_t(n));
            e.ansprueche = gDNAnsprueche;
            const QString einstellungen = gDNAllgemein.section(u'#', 0, 0);
            // mid counts from 0, so these are the 70th and 71st characters of the part before the
            // first '#'. Any digit but 0 switches the calendar year on, for sickness here and for
            // holiday in the next line.
            e.krankheitKalenderjahr = vb::Val(einstellungen.mid(69, 1)) != 0;
            e.urlaubKalenderjahr = vb::Val(einstellungen.mid(70, 1)) != 0;
            // Narrowed to one byte for the call, so the employment number has to lie between 0 and
            // 255.
            uint8_t b = uint8_t(e.beschaeftigungNummer);
            basStammdaten::UnterbrechungenZerlegen(int16_t(n), gDNUnterbrechungen, b, e.eintritt, e.austritt);
        }
        r.push_back(std::move(e));
    }
    return r;
}

// Gathers the holiday inputs of the window's employee. The entitlements are passed as a pointer
// into the window, not as a copy, so the result is meant for immediate use while the window
// exists.
Zeitenuebersichten::UrlaubDN urlaubDN(frmZeiten& f)
{
    Zeitenuebersichten::UrlaubDN d;
    d.tabelle = &f.mAnsprueche;
    d.eintritt = f.mEintrittsdatum;
    d.austritt = f.mAustrittsdatum;
    d.kalenderjahr = f.mUrlaubKalenderjahr;
    d.optArbeitsjahr = angehakt(f, QStringLiteral("optUrlaubNachArbeitsjahr"));
    d.jahr = f.mJahr;
    d.monat = f.mMonat;
    d.abrechnungsjahr = gAbrechnungsjahr;
    return d;
}

// Filled by position: the order of the values has to match the order of the members of AlleDN.
Zeitenuebersichten::AlleDN alle(frmZeiten& f) { return {f.mJahr, f.mMonat, gProgrammjahr, nachNamen(f)}; }

} // namespace

// The window's page handlers test a slot before calling it, so until this has run the pages open
// with their frames but without computed lists.
void Registrieren()
{
    // Set member by member, so the services other modules registered (the month output file)
    // stay as they are.
    frmZeiten::Uebersichten& u = frmZeiten::Dienste();
    u.arbeitszeitenAnzeigen = &ArbeitszeitenFuellen;
    u.urlaubsuebersichtAlle = &UrlaubAlleAufzeichnungen;
    // The slot hands over a flag this list has no use for; the lambda drops it.
    u.urlaubsuebersichtJahr = [](frmZeiten& f, bool) { UrlaubAktuellesJahr(f); };
    u.sonstigeLohnartenLesen = &SonstigeLohnartenAnzeigen;
    u.journalAlle = &JournalAlleFuellen;
    u.urlaubAlleDN = &UrlaubAlleDN;
    u.zeitausgleichDN = &ZeitausgleichDNAnzeigen;
    u.zeitausgleichAlle = &ZeitausgleichAlleAnzeigen;
    u.krankheitDN = &KrankheitDNAnzeigen;
    u.krankheitAlle = &KrankheitAlleAnzeigen;
    // Filling this slot also matters for the button: zeitenAusgebenZeigen keeps cmdZeitenAusgeben
    // hidden as long as the slot is empty.
    u.zeitenAusgeben = [](frmZeiten& f) { f.MonatsdateiAusgeben(); };
}

// Serves two grids through one slot. With tab 1 of tabZeiten in front it fills the single
// employee's grid, on any other tab the grid of all employees, so the caller has to have the right
// page in front before calling.
void ArbeitszeitenFuellen(frmZeiten& f)
{
    auto* tab = element<QTabWidget>(f, QStringLiteral("tabZeiten"));
    const bool einzeln = tab && tab->currentIndex() == 1;
    Zeitenuebersichten::Arbeitszeiten a;
    a.einzelnerDN = einzeln;
    // The sums box belongs to the list of all employees; for a single employee it is ignored even
    // when checked.
    a.summen = !einzeln && angehakt(f, QStringLiteral("chkSummen"));
    a.jahr = f.mJahr;
    a.monat = f.mMonat;
    a.nachNamen = nachNamen(f);
    a.name = [](int n) { return basStammdaten::ZunameVorname(n); };
    // Goes to the query as month 0, just as employee 0 stands for the list of all employees. The
    // box counts for the single employee alone.
    const bool ganzesJahr = einzeln && angehakt(f, QStringLiteral("chkJahresübersicht"));
    auto* g = element(f, einzeln ? QStringLiteral("fgrArbeitszeitenDN") : QStringLiteral("fgrArbeitszeitenAlleDN"));
    fuellen(g, QStringLiteral("Arbeitszeiten"), false, [&] {
        // Opened inside the guarded step, so that a connection that fails is reported like a
        // failed read. It is closed again before the grid is filled.
        Datenbank db(gVerbindungOrdnerDB);
        // The sums-only list keeps the firm condition of the detail list.
        const auto zeilen = a.summen ? ZeitenAbfragen::ArbeitszeitenSummen(db, f.mJahr, f.mMonat, betriebGewaehlt())
                                     : ZeitenAbfragen::Arbeitszeiten(db, f.mJahr, ganzesJahr ? 0 : f.mMonat,
                                                                     einzeln ? f.mDNNummer : 0, f.mBeschaeftigungNummer,
                                                                     betriebGewaehlt());
        // Not a call to itself: Zeitenuebersichten, with a small u, is the namespace that builds
        // the rows, while this function lives in ZeitenUebersichten.
        return Zeitenuebersichten::ArbeitszeitenFuellen(a, zeilen);
    });
}

void JournalAlleFuellen(frmZeiten& f)
{
    // Set before the read, so a call from any place counts as loaded and tabAlle_Click does not
    // compute the list again. That holds after a failed read too, until the flag is cleared.
    f.mAlleGeladen[0] = true;
    if (auto* fra = element<QGroupBox>(f, QStringLiteral("fraJournalAlle")))
        fra->setTitle(QStringLiteral("Monat: %1, Jahr: %2").arg(f.mMonat).arg(f.mJahr));
    // Read once and given to both the query and the row builder, so the two cannot work with
    // different orders.
    const bool sortiert = nachNamen(f);
    fuellen(element(f, QStringLiteral("fgrJournalAlle")), QStringLiteral("Journal"), true, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        const auto zeilen = ZeitenAbfragen::Journal(db, f.mJahr, f.mMonat, betriebGewaehlt(), sortiert);
        return Zeitenuebersichten::JournalAlleFuellen(zeilen, f.mLohnartText, sortiert,
                                                      [](int n) { return basStammdaten::ZunameVorname(n); });
    });
}

// Shares the grid fgrU with UrlaubAktuellesJahr: whichever ran last determines what it shows. Both
// read the same rows and differ in the rule that builds the list.
void UrlaubAlleAufzeichnungen(frmZeiten& f)
{
    fuellen(element(f, QStringLiteral("fgrU")), QStringLiteral("Urlaub"), false, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        return Zeitenuebersichten::UrlaubAlleAufzeichnungen(urlaubDN(f),
                                                            ZeitenAbfragen::UrlaubDN(db, f.mDNNummer, f.mBeschaeftigungNummer));
    });
}

void UrlaubAktuellesJahr(frmZeiten& f)
{
    fuellen(element(f, QStringLiteral("fgrU")), QStringLiteral("Urlaub"), false, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        return Zeitenuebersichten::UrlaubAktuellesJahr(urlaubDN(f), ZeitenAbfragen::UrlaubDN(db, f.mDNNummer, f.mBeschaeftigungNummer));
    });
}

void UrlaubAlleDN(frmZeiten& f)
{
    fuellen(element(f, QStringLiteral("fgrU2")), QStringLiteral("Urlaub"), true, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        // Read before alleDN runs, so a failed query ends the step without unpacking every
        // employee first.
        const auto zeilen = ZeitenAbfragen::UrlaubAlle(db, f.mJahr);
        return Zeitenuebersichten::UrlaubAlleDN(alleDN(f, true), zeilen, alle(f));
    });
}

void ZeitausgleichDNAnzeigen(frmZeiten& f)
{
    fuellen(element(f, QStringLiteral("fgrZ")), QStringLiteral("Zeitausgleich"), false, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        return Zeitenuebersichten::ZeitausgleichDNAnzeigen(
            ZeitenAbfragen::ZeitausgleichDN(db, f.mDNNummer, f.mBeschaeftigungNummer, f.mJahr), f.mJahr, f.mMonat);
    });
}

void ZeitausgleichAlleAnzeigen(frmZeiten& f)
{
    vb::FlexGrid* g = element(f, QStringLiteral("fgrZeitausgleichAlle"));
    fuellen(g, QStringLiteral("Zeitausgleich"), true, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        // Called without the unpacking, so entitlements, options and employment dates of the
        // entries stay at their defaults. The query is limited by year alone; the firm and the
        // leavers are sorted out through the list of employees.
        return Zeitenuebersichten::ZeitausgleichAlleAnzeigen(alleDN(f, false), ZeitenAbfragen::ZeitausgleichAlle(db, f.mJahr),
                                                             f.mJahr, f.mMonat, nachNamen(f));
    });
    // The list takes the focus, its first row selected.
    if (g && g->isVisible())
        g->setFocus();
}

void KrankheitDNAnzeigen(frmZeiten& f)
{
    Zeitenuebersichten::KrankheitDN d;
    d.tabelle = &f.mAnsprueche;
    d.eintritt = f.mEintrittsdatum;
    d.austritt = f.mAustrittsdatum;
    d.kalenderjahr = f.mKrankheitKalenderjahr;
    d.jahr = f.mJahr;
    d.monat = f.mMonat;
    Zeitenuebersichten::KrankheitRaster k;
    // One read supplies two grids, so it runs before the fills and not within one of them. Inside
    // fuellen it would run twice and a failure would be told twice.
    const bool gelesen = basFehler::Abgesichert(QStringLiteral("Krankheit"), [&] {
        Datenbank db(gVerbindungOrdnerDB);
        k = Zeitenuebersichten::KrankheitDNAnzeigen(d, ZeitenAbfragen::KrankheitDN(db, f.mDNNummer, f.mBeschaeftigungNummer));
    });
    // The read is told once; both grids then keep their headings.
    fuellen(element(f, QStringLiteral("fgrKrankheit")), QString(), false, [&] { return gelesen ? k.krankheit : Raster{}; });
    // Gets an empty step name because the lambda merely hands over finished rows; the reading was
    // already guarded above.
    fuellen(element(f, QStringLiteral("fgrTeilentgelt")), QString(), false, [&] { return gelesen ? k.teilentgelt : Raster{}; });
}

void KrankheitAlleAnzeigen(frmZeiten& f)
{
    fuellen(element(f, QStringLiteral("fgrK")), QStringLiteral("Krankheit"), true, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        const auto zeilen = ZeitenAbfragen::KrankheitAlle(db, f.mJahr);
        return Zeitenuebersichten::KrankheitAlleAnzeigen(alleDN(f, true), zeilen, alle(f));
    });
}

// Does not use fuellen, because the number of columns depends on the data and has to be set
// between preparing the grid and adding the rows. Without a chosen employee the grid stays as it
// is.
void SonstigeLohnartenAnzeigen(frmZeiten& f)
{
    if (f.mDNNummer < 1)
        return;
    auto* g = element(f, QStringLiteral("fgrS"));
    if (!g)
        return;
    const bool ganzesJahr = angehakt(f, QStringLiteral("optGanzesJahr"));
    Zeitenuebersichten::SonstigeLohnarten s;
    const bool gelesen = basFehler::Abgesichert(QStringLiteral("Sonstige Lohnarten"), [&] {
        Datenbank db(gVerbindungOrdnerDB);
        // Month 0 asks for the whole year. The lookup gives an empty text for a wage type number
        // outside the table instead of reading past its end.
        s = Zeitenuebersichten::SonstigeLohnartenAnzeigen(
            ZeitenAbfragen::SonstigeLohnarten(db, f.mDNNummer, f.mBeschaeftigungNummer, f.mJahr, ganzesJahr ? 0 : f.mMonat),
            [&f](int n) { return n >= 1 && n < int(f.mLohnartText.size()) ? f.mLohnartText[size_t(n)] : QString(); });
    });
    basScrolllisten::ListeVorbereiten(g, -1);
    if (gelesen) {
        const int n = int(s.ueberschriften.size());
        // Two leading columns, one for each heading and one last column: three headings give 6
        // columns, with the headings in columns 2 to 4. The count comes first because the loop
        // writes into columns that must already exist.
        g->setCols(n + 3);
        for (int i = 0; i < n; ++i) {
            g->setTextMatrix(0, 2 + i, s.ueberschriften[i]);
            g->setColWidth(2 + i, s.spaltenbreite);
            g->setColAlignment(2 + i, vb::FlexGrid::flexAlignRightTop);
        }
        // The last column stays in the grid with width 0: its cells are filled from the rows but
        // not seen.
        g->setColWidth(n + 2, 0);
        std::vector<vb::FlexGrid::NeueZeile> neu;
        for (const QStringList& z : s.zeilen)
            neu.push_back({z.join(u'\t'), {}});
        g->ZeilenAnfuegen(neu);
    }
    basScrolllisten::ListeAbschliessen(g, g->Rows() > 1 ? 1 : 0);
}

} // namespace ZeitenUebersichten

void fgrWiederholungenEntfernen(vb::FlexGrid* fgr, int spalte)
{
    // Row 0 is the heading, so fewer than two rows means there is no data to compare.
    if (!fgr || fgr->Rows() < 2)
        return;
    Zeitenuebersichten::Raster zeilen;
    // Copies the one column into a raster of its own, so grid row i is raster row i - 1 and the
    // column to clean is 0, whatever `spalte` is. The way back relies on the row count staying the
    // same.
    for (int i = 1; i < fgr->Rows(); ++i)
        zeilen.push_back({fgr->TextMatrix(i, spalte)});
    Zeitenuebersichten::WiederholungenEntfernen(zeilen, 0);
    for (int i = 1; i < fgr->Rows(); ++i)
        fgr->setTextMatrix(i, spalte, zeilen[size_t(i - 1)][0]);
}
