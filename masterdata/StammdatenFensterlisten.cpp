/*
 * Fills a grid with employees in two ways, walking the employee numbers upwards and testing each
 * against global arrays indexed by that number. Both walks skip unused numbers, weigh the exit day
 * against a cutoff from Stichtag and append a tab-separated row whose RowData carries the number.
 * Rows are only appended, so a caller who wants a fresh list has to empty the grid first. The exit
 * days must be packed the same way as the cutoff, because the two are compared as plain numbers.
 */
#include "masterdata/StammdatenFensterlisten.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/FlexGrid.h"
#include "platform/vb.h"

namespace StammdatenFensterlisten {

namespace {

bool merkerEins(int n) { return n < gDNMerker.size() && gDNMerker.at(n) == QLatin1Char('1'); }

// A number past the end of the vector counts as having no exit day, which is what 0 means to both
// lists.
int16_t tagVon(const std::vector<int16_t>& austrittstag, int n)
{
    return n < int(austrittstag.size()) ? austrittstag[size_t(n)] : int16_t(0);
}

QString zeile(int n)
{
    return basStammdaten::DNNummerVierstellig(n) + u'\t' + basStammdaten::ZunameVorname(n) + u'\t'
           + QString::number(gDNBetrieb[n]);
}

} // namespace

// For May 2006, mode 0 gives 1 May 2006 and mode 1 gives 31 December 2005. A payroll month that is
// not set falls back to 1 January 1900, the same cutoff as for all departed.
int16_t Stichtag(int ausgeschiedene)
{
    const QDate jahrhundert(1900, 1, 1);
    switch (ausgeschiedene) {
    case 0:
        return basSubAllg::DatumAlsZahl(gAbrechnungsmonat >= 1 && gAbrechnungsmonat <= 12
                                            ? QDate(gAbrechnungsjahr, gAbrechnungsmonat, 1) : jahrhundert);
    case 1:
        return basSubAllg::DatumAlsZahl(gAbrechnungsmonat >= 1 ? QDate(gAbrechnungsjahr - 1, 12, 31) : jahrhundert);
    default:
        return basSubAllg::DatumAlsZahl(jahrhundert);
    }
}

void DNListeAnzeigen(const QString& text, vb::FlexGrid* grid, const DNListeOptionen& o,
                     const std::vector<int16_t>& austrittstag)
{
    const QString suchtext = vb::UCase(text);
    if (!suchtext.isEmpty() && suchtext.at(0).isDigit() && suchtext.size() <= 4) {
        const int nummer = int(vb::Val(suchtext));
        // The unused number is offered before the walk, which skips it because its employment kind
        // is 0.
        if (nummer >= 1 && nummer < kDNAnzahl && gDNBeschaeftigungsart[nummer] == 0) {
            grid->AddItem(basStammdaten::DNNummerVierstellig(nummer) + QStringLiteral("\tneuer Dienstnehmer"));
            grid->setRowData(grid->Rows() - 1, nummer);
        }
    }
    const int16_t stichtag = Stichtag(o.ausgeschiedene);
    const int bis = o.musterZeigen ? 9999 : 9899;
    for (int n = 1; n <= bis; ++n) {
        if (gDNBeschaeftigungsart[n] == 0)
            continue;
        if (o.nurBetrieb && n <= 9899 && gDNBetrieb[n] != gBetrieb && gDNBetrieb[n] != 0)
            continue;
        const int16_t austritt = tagVon(austrittstag, n);
        // The marker digit one overrides the cutoff, and an exit exactly on the cutoff day stays
        // listed.
        if (!merkerEins(n) && austritt != 0 && austritt < stichtag)
            continue;
        if (!o.alleEintritte && gDNEintritt[n] > gJahresendeTag)
            continue;
        if (!basStammdaten::DNSuchtextTrifft(suchtext, n))
            continue;
        grid->AddItem(zeile(n));
        // AddItem appends at the end, so the new row is the last one until the next call.
        grid->setRowData(grid->Rows() - 1, n);
    }
}

void DruckListeFuellen(vb::FlexGrid* grid, bool ausgeschiedene, bool nurBetrieb, const std::vector<int16_t>& austrittstag)
{
    const int16_t monatsanfang = Stichtag(0);
    for (int n = 1; n <= gMaxDNNummer && n < kDNAnzahl; ++n) {
        if (gDNBeschaeftigungsart[n] == 0)
            continue;
        const int16_t austritt = tagVon(austrittstag, n);
        // The cutoff matters only while departed employees are not asked for.
        if (austritt != 0 && !ausgeschiedene && austritt < monatsanfang && !merkerEins(n))
            continue;
        if (nurBetrieb && gDNBetrieb[n] != gBetrieb && gDNBetrieb[n] != 0)
            continue;
        grid->AddItem(zeile(n) + QStringLiteral("\tN"));
        grid->setRowData(grid->Rows() - 1, n);
    }
}

} // namespace StammdatenFensterlisten
