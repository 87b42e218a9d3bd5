// Employee pick lists and name helpers over the employee index.
#include "masterdata/basStammdatenAuswahl.h"

#include "app/Grundlagen/basKontext.h"
#include "app/Grundlagen/basStartWerte.h"
#include "app/Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "platform/FlexGrid.h"
#include "platform/vb.h"

namespace basStammdaten {

namespace {

// The list behaviour of the window layer, registered from above; alone, a list is emptied to its
// header row before it is filled and left as filled.
std::function<void(vb::FlexGrid*, int)> gVorbereiten;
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

int Obergrenze() { return std::min<int>(gMaxDNNummer, kDNAnzahl - 1); }

QString Betrieb(int n) { return gDNBetrieb[n] == 0 ? QStringLiteral("Muster") : QString::number(gDNBetrieb[n]); }

bool MerkerGesetzt(int n) { return n >= 1 && n <= gDNMerker.size() && gDNMerker.at(n - 1) > QLatin1Char('0'); }

// The exit rules: nobody who left before the payroll year, nor before the month asked for.
bool AustrittErlaubt(int n, int monat, int hoechsterMonat)
{
    if (gDNAustritt[n] == 0 || MerkerGesetzt(n))
        return true;
    const QDate austritt = basSubAllg::ZahlAlsDatum(double(gDNAustritt[n]));
    if (austritt.year() < gAbrechnungsjahr)
        return false;
    if (monat >= 1 && monat <= hoechsterMonat && austritt.year() == gAbrechnungsjahr && austritt.month() < monat)
        return false;
    return true;
}

QString AllgemeinFeld(int feld)
{
    const QStringList f = vb::Split(gDNAllgemein, QStringLiteral("#"));
    return feld < f.size() ? f[feld] : QString();
}

void Beschaeftigungen(QString& suchtext, vb::FlexGrid* grid, uint8_t monat, int betrieb)
{
    suchtext = vb::UCase(suchtext);
    Vorbereiten(grid);
    for (int n = 1; n <= Obergrenze(); ++n) {
        if (gDNBeschaeftigungsart[n] == 0 || (betrieb > 0 && gDNBetrieb[n] != betrieb) || !DNSuchtextTrifft(suchtext, n))
            continue;
        if (!AustrittErlaubt(n, monat, 12) || gDNUnterbrechungenJahr[n].isEmpty())
            continue;
        QStringList items = vb::Split(gDNUnterbrechungenJahr[n], QStringLiteral("*"));
        items.removeLast();
        std::vector<QStringList> felder;
        for (const QString& item : items) {
            const QStringList f = vb::Split(item, QStringLiteral("+"));
            if (f.size() >= 3)
                felder.push_back(f);
        }
        for (size_t i = 0; i < felder.size();) {
            const QString nummer = felder[i][0];
            const QDate eintritt = basSubAllg::ZahlAlsDatum(felder[i][1]);
            size_t h = i;
            while (h + 1 < felder.size() && felder[h + 1][0] == nummer)
                ++h;
            const QDate austritt = basSubAllg::ZahlAlsDatum(felder[h][2]);
            const QString von = eintritt.isValid() && eintritt.year() == gAbrechnungsjahr ? vb::Format(eintritt.month(), QStringLiteral("00")) : QStringLiteral("01");
            const QString bis = austritt.isValid() && austritt.year() == gAbrechnungsjahr ? vb::Format(austritt.month(), QStringLiteral("00")) : QStringLiteral("12");
            QString zeile = DNNummerVierstellig(n) + u'\t' + ZunameVorname(n) + u'\t' + nummer + QStringLiteral(" (") + von + u'-' + bis + u')';
            if (monat == 13)
                zeile += u'\t' + (austritt.isValid() ? austritt.toString(QStringLiteral("dd.MM.yyyy")) : QString());
            zeile += u'\t' + Betrieb(n) + u'\t';
            grid->AddItem(zeile);
            grid->setRowData(grid->Rows() - 1, n);
            i = h + 1;
        }
    }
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
        if (suchtext.size() <= 3)
            return QString::number(n).startsWith(suchtext);
        if (suchtext.size() == 4)
            return DNNummerVierstellig(n) == suchtext;
        return true;
    }
    return vb::UCase(gDNZuname[n].left(suchtext.size())) == suchtext;
}

void DNListeFuellen(QString& suchtext, vb::FlexGrid* grid, int, uint8_t monat, int)
{
    suchtext = vb::UCase(suchtext);
    Vorbereiten(grid);
    for (int n = 1; n <= Obergrenze(); ++n) {
        if (gDNBeschaeftigungsart[n] == 0 || (gBetrieb > 0 && gDNBetrieb[n] != gBetrieb) || !DNSuchtextTrifft(suchtext, n))
            continue;
        if (gDNEintritt[n] > gJahresendeTag || !AustrittErlaubt(n, monat, 255))
            continue;
        grid->AddItem(DNNummerVierstellig(n) + u'\t' + ZunameVorname(n) + u'\t' + Betrieb(n));
        grid->setRowData(grid->Rows() - 1, n);
    }
    Abschliessen(grid);
    grid->setColWidth(2, gBetrieb == 0 ? 600 : 0);
    grid->setFixedWidth(vb::FlexGrid::PixelAusTwips(gBetrieb == 0 ? 4250 : 3650));
}

void DNListeBeschaeftigungenFuellen(QString& suchtext, vb::FlexGrid* fgrDN, int, uint8_t monat, int, bool, bool alleBetriebe)
{
    Beschaeftigungen(suchtext, fgrDN, monat, alleBetriebe ? 0 : gBetrieb);
}

void DNListeBeschaeftigungenBetrieb(QString& suchtext, vb::FlexGrid* fgrDN, int, uint8_t monat, int, bool, int betrieb)
{
    Beschaeftigungen(suchtext, fgrDN, monat, betrieb);
}

QString ZunameVorname(int n) { return gDNZuname[n] + u' ' + gDNVorname[n]; }
QString DNNummerVierstellig(int n) { return vb::Format(n, QStringLiteral("0000")); }
QString DNNummerUndName(int n) { return DNNummerVierstellig(n) + u' ' + ZunameVorname(n); }

QString DNNameMitTitel(int n, uint8_t laenge, bool zunameZuerst)
{
    DNDatenEntpacken(int16_t(n));
    const QString titel = AllgemeinFeld(7);
    QString name;
    if (titel.isEmpty())
        name = ZunameVorname(n);
    else if (zunameZuerst)
        name = gDNZuname[n] + u' ' + titel + u' ' + gDNVorname[n];
    else
        name = titel + u' ' + gDNVorname[n] + u' ' + gDNZuname[n];
    return name.left(laenge);
}

QString GeburtsdatumAusVersicherungsnummer(int n)
{
    DNDatenEntpacken(int16_t(n));
    const QString v = AllgemeinFeld(5);
    return v.mid(4, 2) + u'.' + v.mid(6, 2) + QStringLiteral(".19") + v.mid(8, 2);
}

QString GeburtsdatumAchtstellig(int n)
{
    DNDatenEntpacken(int16_t(n));
    const QString v = AllgemeinFeld(5);
    return v.mid(4, 4) + QStringLiteral("19") + v.mid(8, 2);
}

QString Anschrift(int n)
{
    DNDatenEntpacken(int16_t(n));
    QString a = AllgemeinFeld(2) + u' ' + AllgemeinFeld(3);
    if (!AllgemeinFeld(4).isEmpty())
        a += QStringLiteral(", ") + AllgemeinFeld(4);
    return a;
}

} // namespace basStammdaten
