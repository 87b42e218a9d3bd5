/*
 * Holds the table definitions of the general database and the code that creates the file and
 * brings an older one up to the current schema. A new file is built under a temporary name in one
 * transaction and then renamed into place. An existing file is probed and its stored version read;
 * the upgrade steps then run in ascending order, each in a transaction that stamps the version
 * last. Passwords in clear are hashed after the upgrade. The creating code addresses
 * kAllgemeinSchema by index, so the order of that array matters.
 */
#include "data/basStartAllgemeineDB.h"

#include "data/basSchutzwort.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"

#include <QFile>
#include <QFileInfo>

using namespace basDatenbanken;

namespace basStart {

namespace {

// Schutzwort holds a password hash (about 100 characters), so its size is 128 instead of 40.
const SpaltenDef kOrdnerBenutzer[] = {
    {"ID", dbLong, 0, IndexArt::Primaer, true},
    {"Bezeichnung", dbText, 30},
    {"Benutzer", dbText, 100},
    {"Verzeichnis", dbText, 40},
    {"Zuname", dbText, 40},
    {"Schutzwort", dbText, 128},
    {"Einstellungen", dbText, 30},
    {"Diverses", dbText, 50},
    {"Allgemeines", dbInteger, 0},
    {"Generalschluessel", dbText, 128},  // version 2, row 1: the hash of the master login word
};

const SpaltenDef kDatenverarbeiter[] = {
    {"DatenverarbeiterJaNein", dbText, 1},
    {"Firmenwortlaut", dbText, 40},
    {"Straße", dbText, 40},
    {"PLZ", dbInteger, 0},
    {"Ort", dbText, 20},
    {"Telefon", dbText, 25},
    {"DVRNummer", dbLong, 0},
    {"Finanzamtnummer", dbInteger, 0},
    {"Steuernummer", dbLong, 0},
};

const SpaltenDef kDatenausgabe[] = {
    {"ID", dbLong, 0, IndexArt::Primaer, true},
    {"Ordner", dbInteger, 0},
    {"Betrieb", dbInteger, 0},
    {"DNNummer", dbInteger, 0},
    {"DNName", dbText, 40},
    {"Monat", dbInteger, 0},
    {"Satzart", dbInteger, 0},
    {"Gruppe", dbInteger, 0},
    {"Krankenkasse", dbInteger, 0},
    {"Kontonummer", dbText, 10},
    {"Datensatz", dbMemo, 0},
    {"Jahr", dbInteger, 0},            // version 1
    {"KZSchwerarbeit", dbInteger, 0},  // version 1
    {"SchwerarbeitDNNr", dbInteger, 0},  // version 1
};

const SpaltenDef kDBVersion[] = {
    {"ID", dbLong, 0, IndexArt::Primaer, true},
    {"DBVersion", dbInteger, 0},
};

// The creating functions use these entries by position: AllgemeineDBAnlegen takes 0 to 2 and
// TabelleDBVersionAnlegen takes 3. A new table put in front of DBVersion shifts that index.
const TabellenSchema kAllgemeinSchema[] = {
    {"OrdnerBenutzer", kOrdnerBenutzer},
    {"Datenverarbeiter", kDatenverarbeiter},
    {"Datenausgabe", kDatenausgabe},
    {"DBVersion", kDBVersion},
};

const QString kAnpassungFehlgeschlagen =
    QStringLiteral("Die Datenbank-Anpassung der Allgemeinen_DB ist fehlgeschlagen bitte starten Sie Orv-Lohn nochmals!");

// Writes 200 rows: row 1 is the administrator with the hashed default password and Allgemeines 1,
// the other 199 are blank places with Allgemeines 0. It opens no transaction and relies on the one
// of AllgemeineDBAnlegen; an exception from the hashing ends in the clean-up there.
void ordnerBenutzerSchreiben(Datenbank& db)
{
    // These strings fill their columns exactly: 99 + 1 = 100 characters for Benutzer, and 20 + 1 +
    // 9 = 30 or 19 + 11 = 30 for Einstellungen.
    const QString benutzer = QString(99, QLatin1Char('0')) + QLatin1Char('1');
    const QString einstellungen = QString(20, QLatin1Char('0')) + QLatin1Char('H') + QString(9, QLatin1Char('0'));
    const QString einstellungen1 = QString(19, QLatin1Char('0')) + QStringLiteral("1H100100000");
    const QString leer = QLatin1String("");
    Abfrage a(db, QStringLiteral("INSERT INTO \"OrdnerBenutzer\" (\"Bezeichnung\", \"Benutzer\", \"Verzeichnis\", \"Zuname\", "
                                 "\"Schutzwort\", \"Einstellungen\", \"Diverses\", \"Allgemeines\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= 200; ++i) {
        if (i == 1)
            a.bind({QStringLiteral("Rechenzentrum Lumbra"), benutzer, leer, QStringLiteral("Administrator(in)"),
                    basSchutzwort::SchutzwortVerschluesseln(basSchutzwort::StandardSchutzwortAdministrator()),
                    einstellungen1, leer, 1});
        else
            a.bind({leer, benutzer, leer, leer, leer, einstellungen, leer, 0});
        a.ausfuehren();
    }
}

// Passwords that an older file still holds in clear become hashes; empty ones stay empty.
void schutzwoerterVerschluesseln(Datenbank& db)
{
    // The rows are gathered first and the query object ends with the inner block, so no SELECT is
    // still open on the table when the updates start.
    std::vector<std::pair<QVariant, QString>> klar;
    {
        Abfrage a(db, QStringLiteral("SELECT \"ID\", \"Schutzwort\" FROM \"OrdnerBenutzer\" WHERE \"Schutzwort\" <> ''"));
        a.ausfuehren();
        while (a.naechste()) {
            const QString s = a.wert(1).toString();
            // Values that are hashes already are left out; hashing them again at the next start
            // would lock their users out.
            if (!basSchutzwort::IstSchutzwortHash(s))
                klar.emplace_back(a.wert(0), s);
        }
    }
    if (klar.empty())
        return;
    Transaktion t(db);
    for (const auto& [id, wort] : klar)
        db.ausfuehren(QStringLiteral("UPDATE \"OrdnerBenutzer\" SET \"Schutzwort\" = ? WHERE \"ID\" = ?"),
                      {basSchutzwort::SchutzwortVerschluesseln(wort), id});
    t.bestaetigen();
}

} // namespace

std::span<const TabellenSchema> AllgemeinSchema() { return kAllgemeinSchema; }

// A new database is stamped with the current version, since its tables already have the columns of
// both upgrade steps; an older file gets 0 so that both steps run.
void TabelleDBVersionAnlegen(Datenbank& db, bool neu)
{
    TabelleAusSchemaAnlegen(db, kAllgemeinSchema[3]);
    db.ausfuehren(QStringLiteral("INSERT INTO \"DBVersion\" (\"DBVersion\") VALUES (?)"), {neu ? int(kAllgemeineDBVersion) : 0});
}

void AllgemeineDBAnlegen(const QString& pfad)
{
    // Every name of it through the handle the working directory is held by.
    if (Ortsrechte::Vorhanden(pfad))
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 ist bereits vorhanden.").arg(pfad));
    TemporaereDateienEntfernen(pfad);
    const QString tmp = TemporaereDateiNeben(pfad);
    // Connection and transaction live inside the try block, so both are gone before the file is
    // removed in the catch block or renamed further down.
    try {
        Datenbank db(tmp, Datenbank::Modus::Neu, pfad);
        Transaktion t(db);
        TabelleAusSchemaAnlegen(db, kAllgemeinSchema[0]);
        TabelleAusSchemaAnlegen(db, kAllgemeinSchema[1]);
        TabelleAusSchemaAnlegen(db, kAllgemeinSchema[2]);
        TabelleDBVersionAnlegen(db, true);
        Haltepunkt(QStringLiteral("AllgemeineDB:OrdnerBenutzer"));
        ordnerBenutzerSchreiben(db);
        t.bestaetigen();
    } catch (...) {
        QFile::remove(Ortsrechte::Durchgriff(tmp));
        QFile::remove(Ortsrechte::Durchgriff(tmp + QStringLiteral("-journal")));
        throw;
    }
    // The rename does not replace an existing file. If another station has put its database there
    // meanwhile, this copy is dropped and the other one stands; an error is thrown only when pfad
    // is still absent.
    if (!Pfade::UmbenennenOhneErsetzen(tmp, pfad)) {
        QFile::remove(Ortsrechte::Durchgriff(tmp));
        if (!Ortsrechte::Vorhanden(pfad))
            throw DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht angelegt werden.").arg(pfad));
    }
}

bool AllgemeineDBVersion1(Datenbank& db, int16_t gespeicherteVersion)
{
    if (gespeicherteVersion >= 1)
        return true;
    try {
        Transaktion t(db);
        TabellenDefinition tdf = TabellenDefinition::ausDatenbank(db, QStringLiteral("Datenausgabe"));
        for (const char* spalte : {"Jahr", "KZSchwerarbeit", "SchwerarbeitDNNr"}) {
            const QString s = QString::fromUtf8(spalte);
            if (FeldVorhanden(tdf, s))
                continue;
            FeldAnfuegen(tdf, s, dbInteger, 0);
            db.ausfuehren(QStringLiteral("UPDATE \"Datenausgabe\" SET %1 = 0").arg(Bezeichner(s)));
        }
        Haltepunkt(QStringLiteral("AllgemeineDB:Version1"));
        // The stamp needs the one row; a table without it gets it here.
        if (!db.wert(QStringLiteral("SELECT COUNT(*) FROM \"DBVersion\"")).toInt())
            db.ausfuehren(QStringLiteral("INSERT INTO \"DBVersion\" (\"DBVersion\") VALUES (0)"));
        db.ausfuehren(QStringLiteral("UPDATE \"DBVersion\" SET \"DBVersion\" = 1"));
        t.bestaetigen();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// gespeicherteVersion is the value read before step 1, so a file that started at 0 still passes 0
// here, and the step runs because the test is against 2. The stamp is a plain UPDATE and needs the
// row that step 1 makes sure of.
bool AllgemeineDBVersion2(Datenbank& db, int16_t gespeicherteVersion)
{
    if (gespeicherteVersion >= 2)
        return true;
    try {
        Transaktion t(db);
        TabellenDefinition tdf = TabellenDefinition::ausDatenbank(db, QStringLiteral("OrdnerBenutzer"));
        if (!FeldVorhanden(tdf, QStringLiteral("Generalschluessel")))
            FeldAnfuegen(tdf, QStringLiteral("Generalschluessel"), dbText, 128);
        db.ausfuehren(QStringLiteral("UPDATE \"DBVersion\" SET \"DBVersion\" = 2"));
        t.bestaetigen();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool AllgemeineDBPruefen(const QString& pfad)
{
    // A damaged or empty file gets nothing written into it (not even a missing DBVersion). The probe
    // does not wait for another station: a file it finds busy is opened below as always, and read
    // there before anything is written.
    if (DatenbankPruefen(pfad, 0) == Datenbankzustand::Beschaedigt)
        throw DatenbankFehler(BeschaedigtText(pfad), Datenbankursache::Beschaedigt);
    Datenbank db(pfad);
    // Zero stands for a missing table, a table without rows and a NULL value alike; all three go
    // through both steps.
    int16_t version = 0;
    if (db.tabelleVorhanden(QStringLiteral("DBVersion"))) {
        const QVariant v = db.wert(QStringLiteral("SELECT \"DBVersion\" FROM \"DBVersion\" ORDER BY \"ID\" LIMIT 1"));
        if (v.isValid() && !v.isNull())
            version = static_cast<int16_t>(v.toInt());
    } else {
        TabelleDBVersionAnlegen(db, false);
    }
    // Version 0 runs step 1 and then step 2, version 1 runs step 2, version 2 or higher runs
    // neither. If step 1 succeeds and step 2 fails, the file stays at 1 and the next start resumes
    // with step 2.
    if ((version <= 0 && !AllgemeineDBVersion1(db, version)) || (version <= 1 && !AllgemeineDBVersion2(db, version))) {
        vb::MsgBox(kAnpassungFehlgeschlagen, vb::vbCritical);
        return false;
    }
    schutzwoerterVerschluesseln(db);
    return true;
}

} // namespace basStart
