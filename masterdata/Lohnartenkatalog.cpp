/*
 * Holds the rules for the folder's own pay types: what a group means and which flags it sets, when
 * saving is allowed, how a list row looks, and how a pay type is stored. A save runs from
 * LohnartSpeichern through UnterSperre, which takes the lock and opens the connection, to
 * LohnartSchreiben, which updates the row in a transaction. Only then are the global pay-type
 * arrays brought into line and the change announced. Listenzeile reads those same arrays, so the
 * list shows a save only after that step.
 */
#include "masterdata/Lohnartenkatalog.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "masterdata/basLohnarten.h"
#include "platform/vb.h"

namespace Lohnartenkatalog {

QString Gruppenname(int gruppe, double freibetrag)
{
    switch (gruppe) {
    case 1: return QStringLiteral("lohnsteuerpfl. Lohnart");
    case 2: return QStringLiteral("Lohnart lohnst.frei bis ") + basLohn::BetragFormatieren(freibetrag);
    case 3: return QStringLiteral("§26/§3Abs.1Z16b(z.B. Diäten)");
    case 4: return QStringLiteral("Lohnart für DB, DZ, KSt.");
    default: return QString();
    }
}

QString Gruppenlegende(double freibetrag)
{
    return QStringLiteral("Gruppen: 1= lohnst.pfl. Lohnart, 2= lohnst.frei bis ") + basLohn::BetragFormatieren(freibetrag)
           + QStringLiteral(", 3= § 26/§3 Abs.1 Z16b (Diäten, KM-Gelder), 4= Sonstige (f. DB/DZ/KSt.)");
}

// The text is compared exactly, so "01" gives no default although its number is 1.
std::optional<Gruppenvorgabe> GruppenVorgabe(const QString& gruppentext)
{
    Gruppenvorgabe v;
    // Wage tax always follows the group; the others are enabled unless the group says otherwise.
    v.aktiviert = {false, true, true, true, true, true};
    if (gruppentext == QLatin1String("1"))
        v.gesetzt = {true, true, true, true, true, true};
    else if (gruppentext == QLatin1String("2"))
        v.gesetzt = {false, true, true, true, true, true};
    else if (gruppentext == QLatin1String("3")) {
        v.gesetzt = {false, false, false, false, false, false};
        v.aktiviert = {false, false, false, false, false, false};
    } else if (gruppentext == QLatin1String("4")) {
        v.gesetzt = {false, false, true, true, true, false};
        v.aktiviert = {false, false, true, true, true, false};
    } else
        return std::nullopt;
    return v;
}

// The patterns match those in GruppenVorgabe and must be changed together with them. Unlike there,
// an unknown group gets the general pattern here.
std::array<bool, 6> FlagsAktiviert(int gruppe)
{
    if (gruppe == 3)
        return {false, false, false, false, false, false};
    if (gruppe == 4)
        return {false, false, true, true, true, false};
    return {false, true, true, true, true, true};
}

QString AndereNummerMeldung(int gezeigt, int genannt)
{
    const QString felder = gezeigt > 0 ? QStringLiteral("Die Felder zeigen die Lohnart %1").arg(gezeigt)
                                       : QStringLiteral("Die Felder zeigen keine Lohnart");
    // The arg call binds to this literal only. Were the two parts joined first, a single arg would
    // fill every %1 left in the text.
    return felder + QStringLiteral(", das Feld 'Nr.' nennt aber die Lohnart %1. Es wird nichts gespeichert: bitte "
                                   "bestätigen Sie zuerst die Nummer mit der Tabulatortaste.")
                        .arg(genannt);
}

bool SpeichernFreigegeben(const QString& nummer, const QString& gruppe, const QString& bezeichnung)
{
    // The group is compared as text, so an empty field and "0" both fail.
    return vb::Val(nummer) > 0 && QString::compare(gruppe, QLatin1String("0")) > 0 && bezeichnung.size() > 2;
}

QStringList Listenzeile(int n, double freibetrag)
{
    QStringList z;
    z << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    // An empty designation marks a number as unused, which is how a deleted pay type appears. The
    // eleven blanks keep the row at twelve cells.
    if (n < 0 || n >= kLohnartenAnzahl || gLohnartBezeichnung[size_t(n)].isEmpty()) {
        for (int i = 1; i < 12; ++i)
            z << QString();
        return z;
    }
    const auto i = size_t(n);
    z << gLohnartBezeichnung[i] << QString::number(gLohnartGruppe[i]) << Gruppenname(gLohnartGruppe[i], freibetrag)
      << gLohnartLohnsteuer[i] << gLohnartSV[i] << gLohnartDB[i] << gLohnartDZ[i] << gLohnartKommunalsteuer[i]
      << gLohnartSZ[i] << gLohnartEinheit[i] << QString();
    return z;
}

QString LohnartSchreiben(Datenbank& db, int n, const Lohnartwerte& eingabe, bool loeschen)
{
    Lohnartwerte w = eingabe;
    if (loeschen)
        w = Lohnartwerte{};
    // The order must match the placeholders of both statements: designation, unit, group, then the
    // flags in the order of Flag. The number goes last for the UPDATE and first for the INSERT.
    QVariantList werte{w.bezeichnung, w.einheit, w.gruppe};
    for (const QString& f : w.flags)
        werte << f;
    Schreibvorgang t(db);
    QVariantList aendern = werte;
    aendern << n;
    const int geaendert = db.ausfuehren(
        QStringLiteral("UPDATE \"Lohnarten\" SET \"Bezeichnung\" = ?, \"Einheit\" = ?, \"Gruppe\" = ?, \"Lohnsteuer\" = ?, "
                       "\"SV\" = ?, \"DB\" = ?, \"DZ\" = ?, \"Kommunalsteuer\" = ?, \"SZ\" = ? WHERE \"LohnartID\" = ?"),
        aendern);
    if (geaendert == 0) {
        // A folder database without the row of a number (made elsewhere): the pay type gets its row.
        QVariantList neu{n};
        neu << werte;
        db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnarten\" (\"LohnartID\", \"Bezeichnung\", \"Einheit\", \"Gruppe\", "
                                     "\"Lohnsteuer\", \"SV\", \"DB\", \"DZ\", \"Kommunalsteuer\", \"SZ\", \"Folgelohnarten\", "
                                     "\"LohnartVorversion\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 0)"),
                      neu);
    }
    // The UPDATE leaves this column alone, so the definition survives a save or delete. It is read
    // before the commit and belongs to the same transaction; a database null becomes an empty
    // text.
    const QString folge = basSubAllg::NullAlsLeer(
        db.wert(QStringLiteral("SELECT \"Folgelohnarten\" FROM \"Lohnarten\" WHERE \"LohnartID\" = ?"), {n}));
    t.bestaetigen();
    return folge;
}

bool UnterSperre(const std::function<void(Datenbank&)>& schreiben)
{
    // The lock is declared before the connection, so it is destroyed after it, also when
    // `schreiben` throws.
    Ordnersperre sperre;
    Datenbank db(gVerbindungOrdnerDB);
    schreiben(db);
    return true;
}

bool LohnartSpeichern(int n, const Lohnartwerte& eingabe, bool loeschen)
{
    if (n < 1 || n > kEigeneLohnarten)
        return false;
    // A delete is resolved into empty values here, so the row and the arrays below get the same
    // content; LohnartSchreiben is therefore called with false.
    const Lohnartwerte w = loeschen ? Lohnartwerte{} : eingabe;
    QString folge;
    if (!UnterSperre([&](Datenbank& db) { folge = LohnartSchreiben(db, n, w, false); }))
        return false;
    // A database error leaves the function before this point, so the arrays keep their old values.
    const auto i = size_t(n);
    gLohnartBezeichnung[i] = w.bezeichnung;
    gLohnartGruppe[i] = static_cast<int16_t>(w.gruppe);
    gLohnartLohnsteuer[i] = w.flags[Lohnsteuer];
    gLohnartSV[i] = w.flags[SV];
    gLohnartDB[i] = w.flags[DB];
    gLohnartDZ[i] = w.flags[DZ];
    gLohnartKommunalsteuer[i] = w.flags[Kommunalsteuer];
    gLohnartSZ[i] = w.flags[SZ];
    gLohnartEinheit[i] = w.einheit;
    gLohnartFolgelohnarten[i] = folge;
    // Announced last, when all fields of the slot are already set.
    basStart::FirmendatenAenderungAllenMelden();
    return true;
}

} // namespace Lohnartenkatalog
