// Employee pick lists and name helpers over the employee index.
#include "masterdata/basStammdatenAuswahl.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "platform/FlexGrid.h"
#include "platform/vb.h"

namespace basStammdaten {

namespace {

// The list behaviour of the window layer, registered from above; alone, a list is emptied to its
// header row before it is filled and left as filled.
std::function<void(vb::FlexGrid*, int)> gVorbereiten;
// Both functions are empty until ListendiensteSetzen is called, so they are tested before use.
std::function<void(vb::FlexGrid*, int)> gAbschliessen;

void Vorbereiten(vb::FlexGrid* grid)
{
    if (gVorbereiten)
        gVorbereiten(grid, -1);
    else
        grid->setRows(grid->FixedRows());
}

void Abschliessen(vb::FlexGrid* grid)
{
    if (gAbschliessen)
        gAbschliessen(grid, 1);
}

// The cap at 9999 keeps the loops inside the index even if gMaxDNNummer is larger.
int Obergrenze() { return std::min<int>(gMaxDNNummer, kDNAnzahl - 1); }

QString Betrieb(int n) { return gDNBetrieb[n] == 0 ? QStringLiteral("Muster") : QString::number(gDNBetrieb[n]); }

// The marker of number n is at n - 1. Any character above "0" counts as set.
bool MerkerGesetzt(int n) { return n >= 1 && n <= gDNMerker.size() && gDNMerker.at(n - 1) > QLatin1Char('0'); }

// The exit rules: nobody who left before the payroll year, nor before the month asked for.
bool AustrittErlaubt(int n, int monat, int hoechsterMonat)
{
    // An employee with no exit or with a set marker passes whatever month is asked for.
    if (gDNAustritt[n] == 0 || MerkerGesetzt(n))
        return true;
    const QDate austritt = basSubAllg::ZahlAlsDatum(double(gDNAustritt[n]));
    if (austritt.year() < gAbrechnungsjahr)
        return false;
    // `hoechsterMonat` decides what month 13 means. With 12 it switches the month test off; with
    // 255 it is compared like a month, and every exit within the payroll year is then too early.
    // Month 0 asks for no month in either case.
    if (monat >= 1 && monat <= hoechsterMonat && austritt.year() == gAbrechnungsjahr && austritt.month() < monat)
        return false;
    return true;
}

QString AllgemeinFeld(int feld)
{
    // Reads the texts of the employee unpacked last, so DNDatenEntpacken has to run before this.
    const QStringList f = vb::Split(gDNAllgemein, QStringLiteral("#"));
    return feld < f.size() ? f[feld] : QString();
}

// Two digits of a month 1 to 12.
QString ZweiStellen(int m) { return QString::number(m).rightJustified(2, u'0'); }

void Beschaeftigungen(QString& suchtext, vb::FlexGrid* grid, uint8_t monat, int betrieb)
{
    // The search text is changed in the caller's variable too. The name comparison needs capitals,
    // as it compares with a name in capitals.
    suchtext = vb::UCase(suchtext);
    Vorbereiten(grid);
    std::vector<vb::FlexGrid::NeueZeile> zeilen;
    BeschaeftigungenDurchgehen(suchtext, monat, betrieb, [&](const Beschaeftigung& b) {
        const int n = b.dnNummer;
        // A start or end outside the payroll year is shown as the year's own limit: an entry in
        // March of an earlier year and an exit in June of this one give "(01-06)".
        const QString von = b.eintritt.isValid() && b.eintritt.year() == gAbrechnungsjahr ? ZweiStellen(b.eintritt.month()) : QStringLiteral("01");
        const QString bis = b.austritt.isValid() && b.austritt.year() == gAbrechnungsjahr ? ZweiStellen(b.austritt.month()) : QStringLiteral("12");
        QString zeile = DNNummerVierstellig(n) + u'\t' + ZunameVorname(n) + u'\t';
        zeile += b.nummer;
        zeile += QStringLiteral(" (") + von + u'-' + bis + u')';
        // Month 13 adds a column with the exit date before the firm, so the firm moves one column
        // to the right in that list.
        if (monat == 13)
            zeile += u'\t' + (b.austritt.isValid() ? b.austritt.toString(QStringLiteral("dd.MM.yyyy")) : QString());
        zeile += u'\t' + Betrieb(n) + u'\t';
        zeilen.push_back({std::move(zeile), n});
    });
    grid->ZeilenAnfuegen(zeilen);
    Abschliessen(grid);
}

} // namespace

void ListendiensteSetzen(std::function<void(vb::FlexGrid*, int)> vorbereiten, std::function<void(vb::FlexGrid*, int)> abschliessen)
{
    gVorbereiten = std::move(vorbereiten);
    gAbschliessen = std::move(abschliessen);
}

bool DNSuchtextTrifft(const QString& suchtext, int n)
{
    if (suchtext.isEmpty())
        return true;
    const QChar erstes = suchtext.at(0);
    if (erstes >= QLatin1Char('0') && erstes <= QLatin1Char('9')) {
        // Up to three digits match the beginning of the number without leading zeros: "12" finds
        // 12, 120 and 1234. Four digits mean exactly one number, "0012" just 12. A longer text
        // that starts with a digit does not restrict the list.
        if (suchtext.size() <= 3)
            return QString::number(n).startsWith(suchtext);
        if (suchtext.size() == 4)
            return DNNummerVierstellig(n) == suchtext;
        return true;
    }
    // The name is cut to the length of the search text before the comparison, which makes this a
    // search by the beginning of the surname.
    return vb::UCase(gDNZuname[n].left(suchtext.size())) == suchtext;
}

void DNListeFuellen(QString& suchtext, vb::FlexGrid* grid, int, uint8_t monat, int)
{
    suchtext = vb::UCase(suchtext);
    Vorbereiten(grid);
    std::vector<vb::FlexGrid::NeueZeile> zeilen;
    for (int n = 1; n <= Obergrenze(); ++n) {
        // Kind 0 marks an unused number. gBetrieb 0 stands for all firms, so the firm is compared
        // only above 0.
        if (gDNBeschaeftigungsart[n] == 0 || (gBetrieb > 0 && gDNBetrieb[n] != gBetrieb) || !DNSuchtextTrifft(suchtext, n))
            continue;
        if (gDNEintritt[n] > gJahresendeTag || !AustrittErlaubt(n, monat, 255))
            continue;
        zeilen.push_back({DNNummerVierstellig(n) + u'\t' + ZunameVorname(n) + u'\t' + Betrieb(n), n});
    }
    grid->ZeilenAnfuegen(zeilen);
    Abschliessen(grid);
    // With a single firm chosen, the firm column would repeat the same value in every row, so it
    // gets width 0 and the list is made narrower to match.
    grid->setColWidth(2, gBetrieb == 0 ? 600 : 0);
    // The list's own width, or more where the columns want it: a list that scrolls sideways hides
    // the firm of every row.
    grid->setFixedWidth(std::max(vb::FlexGrid::PixelAusTwips(gBetrieb == 0 ? 4250 : 3650), grid->sizeHint().width()));
}

void DNListeBeschaeftigungenFuellen(QString& suchtext, vb::FlexGrid* fgrDN, int, uint8_t monat, int, bool, bool alleBetriebe)
{
    Beschaeftigungen(suchtext, fgrDN, monat, alleBetriebe ? 0 : gBetrieb);
}

void BeschaeftigungenDurchgehen(const QString& suchtext, uint8_t monat, int betrieb,
                                const std::function<void(const Beschaeftigung&)>& je)
{
    struct Posten {
        // The number is a view into the employee's year list, so the callback must not change that
        // list while the rows are being passed on. The dates are copies.
        QStringView nummer;
        QString eintritt, austritt;
    };
    std::vector<Posten> posten;
    for (int n = 1; n <= Obergrenze(); ++n) {
        if (gDNBeschaeftigungsart[n] == 0 || (betrieb > 0 && gDNBetrieb[n] != betrieb) || !DNSuchtextTrifft(suchtext, n))
            continue;
        // Without year entries there is nothing to group, and the employee yields no row.
        if (!AustrittErlaubt(n, monat, 12) || gDNUnterbrechungenJahr[n].isEmpty())
            continue;
        // The items before the last "*", each with at least three "+" fields.
        posten.clear();
        const QString& jahr = gDNUnterbrechungenJahr[n];
        qsizetype anfang = 0;
        for (qsizetype stern = jahr.indexOf(u'*'); stern >= 0; anfang = stern + 1, stern = jahr.indexOf(u'*', anfang)) {
            const QStringView item = QStringView(jahr).mid(anfang, stern - anfang);
            const qsizetype p1 = item.indexOf(u'+');
            const qsizetype p2 = p1 < 0 ? -1 : item.indexOf(u'+', p1 + 1);
            // An item with fewer than two "+" is left out; the loop header still moves on to the
            // next "*". "3+100+200" has them at 1 and 5 and gives "3", "100" and "200".
            if (p2 < 0)
                continue;
            const qsizetype p3 = item.indexOf(u'+', p2 + 1);
            posten.push_back({item.left(p1), item.mid(p1 + 1, p2 - p1 - 1).toString(),
                              item.mid(p2 + 1, p3 < 0 ? -1 : p3 - p2 - 1).toString()});
        }
        // Periods of one employment that follow one another make one row.
        for (size_t i = 0; i < posten.size();) {
            const QStringView nummer = posten[i].nummer;
            size_t h = i;
            // "3+100+200*3+201+0*4+300+0*" gives two rows: employment 3 with the entry of its
            // first period, 100, and the exit of its last, and then employment 4. Only neighbours
            // are joined, so a number that returns after another one gets a row of its own.
            while (h + 1 < posten.size() && posten[h + 1].nummer == nummer)
                ++h;
            je({n, nummer.toString(), basSubAllg::ZahlAlsDatum(posten[i].eintritt), basSubAllg::ZahlAlsDatum(posten[h].austritt)});
            i = h + 1;
        }
    }
}

void DNListeBeschaeftigungenBetrieb(QString& suchtext, vb::FlexGrid* fgrDN, int, uint8_t monat, int, bool, int betrieb)
{
    Beschaeftigungen(suchtext, fgrDN, monat, betrieb);
}

// The index is not checked here; `n` has to be within 0 to 9999.
QString ZunameVorname(int n) { return gDNZuname[n] + u' ' + gDNVorname[n]; }
QString DNNummerVierstellig(int n)
{
    // Every employee number has at most four digits; only other numbers take the general format.
    if (n >= 0 && n <= 9999)
        return QString::number(n).rightJustified(4, u'0');
    return vb::Format(n, QStringLiteral("0000"));
}
QString DNNummerUndName(int n) { return DNNummerVierstellig(n) + u' ' + ZunameVorname(n); }

QString DNNameMitTitel(int n, uint8_t laenge, bool zunameZuerst)
{
    // Unpacking replaces the current employee's shared texts. A caller that still needs those of
    // another employee has to unpack them again; the same goes for the birth date and address
    // functions below.
    DNDatenEntpacken(int16_t(n));
    const QString titel = AllgemeinFeld(7);
    QString name;
    if (titel.isEmpty())
        name = ZunameVorname(n);
    else if (zunameZuerst)
        name = gDNZuname[n] + u' ' + titel + u' ' + gDNVorname[n];
    else
        name = titel + u' ' + gDNVorname[n] + u' ' + gDNZuname[n];
    // The cut comes last and counts title and spaces, so a long name loses its end.
    return name.left(laenge);
}

QString GeburtsdatumAusVersicherungsnummer(int n)
{
    DNDatenEntpacken(int16_t(n));
    const QString v = AllgemeinFeld(5);
    // The date digits start at the fifth character: "1234150380" gives "15.03.1980".
    return v.mid(4, 2) + u'.' + v.mid(6, 2) + QStringLiteral(".19") + v.mid(8, 2);
}

QString GeburtsdatumAchtstellig(int n)
{
    DNDatenEntpacken(int16_t(n));
    const QString v = AllgemeinFeld(5);
    // The same digits without dots: "1234150380" gives "15031980".
    return v.mid(4, 4) + QStringLiteral("19") + v.mid(8, 2);
}

QString Anschrift(int n)
{
    DNDatenEntpacken(int16_t(n));
    QString a = AllgemeinFeld(2) + u' ' + AllgemeinFeld(3);
    // The comma is written together with the street, so an address without one ends after the
    // town.
    if (!AllgemeinFeld(4).isEmpty())
        a += QStringLiteral(", ") + AllgemeinFeld(4);
    return a;
}

} // namespace basStammdaten
