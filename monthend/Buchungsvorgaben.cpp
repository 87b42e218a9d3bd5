/*
 * Switches and cost-centre pairs are kept as plain text in the firm master table, and these
 * functions edit, convert, check and store that text. EinstellungSpeichern changes one character
 * of the stored text and of the copy in memory through MitStelle, then notifies the other
 * stations. KostenstellenText builds the pair text and KostenstellenTextSpeichern stores it
 * unchecked, so KostenstellenPruefen has to run before.
 */
#include "monthend/Buchungsvorgaben.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "data/basFirmenstammdaten.h"

#include <QStringList>

namespace Buchungsvorgaben {

// For example "101" with stelle 5 and wert 1 is padded to "10100" and becomes "10101"; any wert
// other than 0 counts as 1.
QString MitStelle(const QString& text, int stelle, int wert)
{
    if (stelle < 1)
        return text;
    QString t = text;
    if (t.size() < stelle)
        t = t.leftJustified(stelle, u'0');
    t[stelle - 1] = wert ? u'1' : u'0';
    return t;
}

void EinstellungSpeichern(int stelle, int wert)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Starts before the read, so the text is read, changed and written back within one
        // transaction.
        Schreibvorgang s(db);
        const QVariant alt = db.wert(QStringLiteral("SELECT \"Einstellungen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 1"));
        if (!alt.isValid())
            throw DatenbankFehler(QStringLiteral("Die Firmenstammdaten Zeile 1 fehlen in der Datenbank."));
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Einstellungen\" = ? WHERE \"ID\" = 1"),
                      {MitStelle(alt.toString(), stelle, wert)});
        s.bestaetigen();
    }
    // Reached after the store went through, so an exception above leaves memory as it was.
    gFirmenEinstellungen[1] = MitStelle(gFirmenEinstellungen[1], stelle, wert);
    basStart::FirmendatenAenderungAllenMelden();
}

QString KostenstellenText(const KostenstellenPaare& paare)
{
    QString t;
    for (const KostenstellenPaar& p : paare)
        t += p.konto + u'+' + p.satz + u'#';
    return t;
}

KostenstellenPaare KostenstellenAusText(const QString& text)
{
    KostenstellenPaare p{};
    if (!text.contains(u'#'))
        return p;
    // The closing "#" leaves an empty last part, six parts for five pairs, which the limit of 5
    // skips.
    const QStringList teile = text.split(u'#');
    for (int i = 0; i < 5 && i < teile.size(); ++i) {
        const QString& e = teile[i];
        if (!e.contains(u'+'))
            continue;
        const QStringList ks = e.split(u'+');
        p[size_t(i)] = {ks.value(0), ks.value(1)};
    }
    return p;
}

Pruefung KostenstellenPruefen(const KostenstellenPaare& paare)
{
    // This pass covers all pairs before the next starts: a missing rate in pair 4 is reported
    // ahead of a missing account in pair 1.
    for (int i = 0; i < 5; ++i)
        if (!paare[size_t(i)].konto.isEmpty() && paare[size_t(i)].satz.isEmpty())
            return {PaarFehler::KontoOhneSatz, i + 1};
    for (int i = 0; i < 5; ++i)
        if (paare[size_t(i)].konto.isEmpty() && !paare[size_t(i)].satz.isEmpty())
            return {PaarFehler::SatzOhneKonto, i + 1};
    return {};
}

QString PruefungsText(PaarFehler fehler)
{
    switch (fehler) {
    case PaarFehler::KontoOhneSatz:
        return QStringLiteral("Sie haben ein Konto ohne dazugehörigen Steuersatz erfasst!");
    case PaarFehler::SatzOhneKonto:
        return QStringLiteral("Sie haben einen Steuersatz ohne dazugehörigen Konto erfasst!");
    case PaarFehler::Keiner:
        break;
    }
    return {};
}

QString KostenstellenTextLesen()
{
    Datenbank db(gVerbindungOrdnerDB);
    return db.wert(QStringLiteral("SELECT \"Kostenstellen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 5")).toString();
}

void KostenstellenTextSpeichern(const QString& text)
{
    int geaendert = 0;
    {
        Datenbank db(gVerbindungOrdnerDB);
        Schreibvorgang s(db);
        geaendert = db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Kostenstellen\" = ? WHERE \"ID\" = 5"), {text});
        s.bestaetigen();
    }
    // The notice waits until the transaction block is closed and is left out when no row was
    // changed.
    if (geaendert > 0)
        basStart::FirmendatenAenderungAllenMelden();
}

} // namespace Buchungsvorgaben
