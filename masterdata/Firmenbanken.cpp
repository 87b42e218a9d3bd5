/*
 * Converts a firm's packed `Diverses` text into bank lines and back, and stores one changed line.
 * Reading goes from the in-memory firm arrays through DiversesFelder, which splits the text into
 * fields, to Zeilenteile, which splits a line into five parts. Saving starts from the database row
 * instead, and brings the arrays into step only after the commit. The remaining functions judge or
 * format parts already split and touch no shared state.
 */
#include "masterdata/Firmenbanken.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Fehler.h"
#include "platform/XmlText.h"
#include "platform/vb.h"

namespace Firmenbanken {

namespace {

// An index outside the arrays falls back to entry 0, so callers can subscript without a check of
// their own.
size_t firmenIndex(int firma)
{
    return (firma < 0 || firma >= kFirmenzeilen) ? 0 : size_t(firma);
}

} // namespace

QStringList DiversesFelder(const QString& diverses, const QString& bank, int32_t blz, const QString& kontonummer)
{
    QStringList felder = diverses.split(u'#');
    while (felder.size() < kDiversesFelder)
        felder << QString();
    // FelderVerbinden ends every field with "#", so its 21 fields split into 22 pieces; the cut
    // drops the empty last one.
    felder = felder.mid(0, kDiversesFelder);
    if (felder[4].isEmpty())
        felder[4] = bank + u'\t' + vb::CStr(double(blz)) + u'\t' + kontonummer + u'\t' + felder[0];
    return felder;
}

QStringList DiversesFelder(int firma)
{
    const size_t i = firmenIndex(firma);
    return DiversesFelder(gFirmaDiverses[i], gFirmaBank[i], gFirmaBLZ[i], gFirmaKontonummer[i]);
}

QString FelderVerbinden(const QStringList& felder)
{
    QString t;
    for (int i = 0; i < kDiversesFelder; ++i)
        t += felder.value(i) + u'#';
    return t;
}

bool ZeileFrei(const QString& zeile)
{
    // The TABs count towards the length: five empty parts make 4 characters, so a cleared line is
    // free.
    return zeile.size() < 11 && !zeile.startsWith(u'Ü');
}

QStringList Zeilenteile(const QString& zeile)
{
    QStringList teile;
    if (!ZeileFrei(zeile))
        teile = zeile.split(u'\t');
    while (teile.size() < 5)
        teile << QString();
    return teile.mid(0, 5);
}

QString Zeile(const QStringList& teile)
{
    QStringList t = teile.mid(0, 5);
    while (t.size() < 5)
        t << QString();
    return t.join(u'\t');
}

std::array<QStringList, 3> Bankzeilen(int firma)
{
    const QStringList felder = DiversesFelder(firma);
    std::array<QStringList, 3> r;
    for (int z = 0; z < 3; ++z)
        r[size_t(z)] = Zeilenteile(felder[4 + z]);
    return r;
}

Bank Bank::AusTeilen(const QStringList& teile)
{
    return {teile.value(0), teile.value(1), teile.value(2), teile.value(3), teile.value(4)};
}

QString Bezeichnung(const Bank& b)
{
    return b.name.isEmpty() ? QString::fromUtf8(kBankNichtGewaehlt) : b.name + QStringLiteral(", Kto. ") + b.kontonummer;
}

bool Verwendbar(const Bank& b)
{
    if (b.name.startsWith(u'Ü'))
        return true;
    return vb::Val(b.blz) >= 10000 && b.name.size() >= 3 && !b.kontonummer.isEmpty();
}

bool BLZUnrichtig(const QString& blz)
{
    const double w = vb::Val(blz);
    return w > 0 && w < 10000;
}

// A line number outside 1 to 3 writes nothing and returns the text as held in memory.
QString ZeileSpeichern(int firma, int n, const QStringList& teile)
{
    if (n < 1 || n > 3)
        return FelderVerbinden(DiversesFelder(firma));
    const size_t i = firmenIndex(firma);
    QString text;
    {
        Datenbank db(gVerbindungOrdnerDB);
        Schreibvorgang s(db);
        Abfrage q(db, QStringLiteral("SELECT \"Bank\", \"BLZ\", \"Kontonummer\", \"Diverses\" FROM \"Firmenstammdaten\" WHERE \"ID\" = ?"));
        q.bind(int(i)).ausfuehren();
        if (!q.naechste())
            throw OrvFehler(QStringLiteral("Die Daten des Betriebs %1 wurden nicht gefunden. Die Bank wurde nicht gespeichert.").arg(i));
        QStringList felder = DiversesFelder(basSubAllg::NullAlsLeer(q.wert(3)), basSubAllg::NullAlsLeer(q.wert(0)),
                                            int32_t(q.wert(1).toLongLong()), basSubAllg::NullAlsLeer(q.wert(2)));
        q.beenden();
        felder[n + 3] = Zeile(teile);
        text = FelderVerbinden(felder);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Bank\" = ?, \"BLZ\" = ?, \"Kontonummer\" = ?, "
                                     "\"Diverses\" = ? WHERE \"ID\" = ?"),
                      {QString(), 0, QString(), text, int(i)});
        s.bestaetigen();
    }
    // Reached only after the commit, since a throw above leaves the arrays untouched.
    gFirmaDiverses[i] = text;
    gFirmaBank[i].clear();
    gFirmaBLZ[i] = 0;
    gFirmaKontonummer[i].clear();
    basStart::AenderungMelden(2);
    return text;
}

QString BankenFuerXml(const std::array<QStringList, 3>& zeilen)
{
    static const char* const kNamen[] = {"Name_Der_Bank", "BLZ", "Kontonummer", "Kennung", "Absenderkennung"};
    QString t;
    for (const QStringList& z : zeilen) {
        // Skips free lines, and also a line with an account number but no name.
        if (z.value(0).isEmpty())
            continue;
        for (int k = 0; k < 5; ++k) {
            const QString name = QString::fromLatin1(kNamen[k]);
            t += u'<' + name + u'>' + XmlText::Maskieren(z.value(k)) + QStringLiteral("</") + name + QStringLiteral(">\r\n");
        }
    }
    return t;
}

} // namespace Firmenbanken
