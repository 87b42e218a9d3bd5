/*
 * Packs the window's entries into one "#"-separated text and unpacks it again, and reads or writes
 * that text in a single database column. Verbinden and Zerlegen agree by position alone, so the
 * order of fields in one must match the index numbers in the other. Lesen and Schreiben move the
 * text as it is and know nothing of its fields.
 */
#include "payroll/NettoBruttoEingaben.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "platform/vb.h"

#include <QStringList>

namespace NettoBruttoEingaben {

namespace {

QString cent(const QString& text) { return QString::number(basLohn::TextInCent(text)); }
QString ziffer(bool an) { return an ? QStringLiteral("1") : QStringLiteral("0"); }
QString ohneTrenner(QString text) { return text.replace(QLatin1Char('#'), QLatin1Char(' ')); }
bool eins(const QString& f) { return f == QLatin1String("1"); }

} // namespace

QString Verbinden(const Felder& f)
{
    QStringList t;
    // Not selected is written as an empty field here, unlike the "0" of the check boxes; both read
    // back as false because eins accepts "1" alone.
    t << (f.angestellte ? QStringLiteral("1") : QString()) << ziffer(f.KU) << ziffer(f.WB) << ziffer(f.schlechtwetter)
      << cent(f.sachbezugSV) << cent(f.sachbezugLohnsteuer) << ziffer(f.steuern) << cent(f.pendlerfreibetrag)
      << cent(f.freibetragsbescheid);
    for (const QString& l : f.lohnarten)
        t << cent(l);
    for (const QString& u : f.ueberstunden)
        t << cent(u);
    t << cent(f.arbeitszeit) << cent(f.prozentMehrarbeit) << cent(f.mehrarbeit) << cent(f.netto) << ohneTrenner(f.dn)
      << ohneTrenner(f.kinder);
    // The list holds 24 entries, positions 0 to 23; the last index passed, 30, makes the joined
    // text reach the full number of fields.
    return basLohn::FelderVerbinden(t, kFelder - 1, QStringLiteral("#"));
}

std::optional<Felder> Zerlegen(const QString& text)
{
    if (text.size() <= 15)
        return std::nullopt;
    const QStringList t = text.split(QLatin1Char('#'));
    // QStringList::value gives an empty string for an index beyond the end, so a shorter text
    // cannot cause an out-of-range access.
    auto feld = [&t](int i) { return t.value(i); };
    auto betrag = [&feld](int i) { return basLohn::CentFormatieren(feld(i)); };
    Felder f;
    f.angestellte = eins(feld(0));
    f.KU = eins(feld(1));
    f.WB = eins(feld(2));
    f.schlechtwetter = eins(feld(3));
    f.sachbezugSV = betrag(4);
    f.sachbezugLohnsteuer = betrag(5);
    // Read as a number, so a value other than 1 also counts as set, while the boxes above need
    // exactly "1".
    f.steuern = vb::Val(feld(6)) != 0;
    f.pendlerfreibetrag = betrag(7);
    f.freibetragsbescheid = betrag(8);
    for (int i = 0; i < 4; ++i)
        f.lohnarten[size_t(i)] = betrag(9 + i);
    for (int i = 0; i < 5; ++i)
        f.ueberstunden[size_t(i)] = betrag(13 + i);
    f.arbeitszeit = betrag(18);
    f.prozentMehrarbeit = betrag(19);
    f.mehrarbeit = betrag(20);
    f.netto = betrag(21);
    f.dn = feld(22);
    f.kinder = feld(23);
    return f;
}

QString Lesen()
{
    Datenbank db(gVerbindungOrdnerDB);
    return basSubAllg::NullAlsLeer(
        db.wert(QStringLiteral("SELECT \"Kostenstellen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = ?"), {3}));
}

void Schreiben(const QString& text)
{
    Datenbank db(gVerbindungOrdnerDB);
    // The write operation is opened before the UPDATE and confirmed after it, so an exception in
    // between leaves the function without a confirmation.
    Schreibvorgang s(db);
    db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Kostenstellen\" = ? WHERE \"ID\" = ?"), {text, 3});
    s.bestaetigen();
}

} // namespace NettoBruttoEingaben
